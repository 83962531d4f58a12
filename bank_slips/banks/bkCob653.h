/*
 * Declares the bank-653 module. Besides the slip hooks, it overrides LerRetornoLinhas, which the
 * list-based LerRetorno forwards to.
 */
#pragma once
// Bank 653: slip number and the company code at the bank; the 400-position files of bank 341.

#include <string>

#include "bank_slips/model/bkModuloBanco.h"

namespace kelda {

class TbkBanco653 : public TbkModuloBanco {
public:
  const char* ClassName() const override { return "TbkBanco653"; }
  std::string GetNomeBanco() const override;
  std::string GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const override;
  std::string CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const override;
  void FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                      std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override;
  bool LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const override;
  // Entry point for input already in TbkLinhasRetorno form. It hands the lines to the bank-341
  // reader with code 653.
  bool LerRetornoLinhas(TbkCobranca& ACobranca, const TbkLinhasRetorno& Retorno) const override;
  bool GerarRemessa(TbkCobranca& ACobranca, TStringList& Remessa) const override;
};

} // namespace kelda
