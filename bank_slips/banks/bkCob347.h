/*
 * Declares bank 347 over TbkModuloBanco, overriding the name, check digit, free field, printed
 * fields and both file entry points. The digit and species helpers stay private to its source
 * file.
 */
#pragma once
// Bank 347: agency, issuer code, a modulo-10 digit and a thirteen-digit slip number.

#include <string>

#include "bank_slips/model/bkModuloBanco.h"

namespace kelda {

class TbkBanco347 : public TbkModuloBanco {
public:
  const char* ClassName() const override { return "TbkBanco347"; }
  std::string GetNomeBanco() const override;
  std::string GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const override;
  std::string CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const override;
  void FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                      std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override;
  bool LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const override;
  bool GerarRemessa(TbkCobranca& ACobranca, TStringList& Remessa) const override;
};

} // namespace kelda
