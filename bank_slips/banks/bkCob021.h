#pragma once
// Bank 021: a two-digit check digit and the ASBACE key at the end of the free field.

#include <string>
#include <string_view>

#include "bank_slips/model/bkModuloBanco.h"

namespace kelda {

// The two digits of the ASBACE key of the 23 first characters of the free field.
std::string CalcularDigito1Asbace(std::string_view ACampo);
// The second digit; it may raise the first by one, so both come back: d1 followed by d2.
std::string CalcularDigito2Asbace(std::string_view ACampo, int ADigito1);
std::string CalcularChaveAsbace(std::string_view ACampo);

class TbkBanco021 : public TbkModuloBanco {
public:
  const char* ClassName() const override { return "TbkBanco021"; }
  std::string GetNomeBanco() const override;
  std::string GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const override;
  std::string CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const override;
  void FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                      std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override;
  bool LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const override;
  bool GerarRemessa(TbkCobranca& ACobranca, TStringList& Remessa) const override;
};

} // namespace kelda
