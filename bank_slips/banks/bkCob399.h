#pragma once
// Bank 399: registered and unregistered billing.

#include <string>

#include "bank_slips/model/bkModuloBanco.h"
#include "platform/sys/datetime.h"

namespace kelda {

class TbkBanco399 : public TbkModuloBanco {
public:
  const char* ClassName() const override { return "TbkBanco399"; }
  std::string GetNomeBanco() const override;
  std::string GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const override;
  std::string CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const override;
  void FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                      std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override;
  bool LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const override;
  bool GerarRemessa(TbkCobranca& ACobranca, TStringList& Remessa) const override;

  // The day of the year and the last digit of the year (DDDA), the date form of unregistered billing.
  int DataJuliano(TDateTime DT) const;
};

} // namespace kelda
