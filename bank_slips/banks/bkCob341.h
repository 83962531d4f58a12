/*
 * Declares bank 341 over TbkModuloBanco with its name, digit, free field, printed fields and file
 * entry points. It overrides LerRetornoLinhas as well as LerRetorno, so a return can be read from
 * a string list or from return lines.
 */
#pragma once
// Bank 341: portfolio, slip number, agency and account in the free field; the 400-position files.

#include "bank_slips/model/bkModuloBanco.h"

namespace kelda {

class TbkBanco341 : public TbkModuloBanco {
public:
  const char* ClassName() const override { return "TbkBanco341"; }
  std::string GetNomeBanco() const override;
  std::string GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const override;
  std::string CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const override;
  void FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                      std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override;
  bool LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const override;
  bool LerRetornoLinhas(TbkCobranca& ACobranca, const TbkLinhasRetorno& Retorno) const override;
  bool GerarRemessa(TbkCobranca& ACobranca, TStringList& Remessa) const override;
};

} // namespace kelda
