#pragma once
// Bank 237: the free field and check digit follow the correspondent bank of the account.

#include <string>
#include <string_view>

#include "bank_slips/model/bkModuloBanco.h"

namespace kelda {

// The check digit of modulo 11, base 7, remainder form: "0" for the remainder 0, "P" for 1, else 11 - r.
std::string CalcularDigitoModulo11P(std::string_view ABase);

class TbkBanco237 : public TbkModuloBanco {
public:
  const char* ClassName() const override { return "TbkBanco237"; }
  std::string GetNomeBanco() const override;
  std::string GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const override;
  std::string CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const override;
  void FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                      std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override;
  bool LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const override;
  bool GerarRemessa(TbkCobranca& ACobranca, TStringList& Remessa) const override;
};

} // namespace kelda
