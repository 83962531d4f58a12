/*
 * Declares bank 246 over TbkBancoAgenciaCarteira, overriding its name, the printed slip fields and
 * the two file entry points. TbkBanco212 derives from this class and replaces only ClassName and
 * the name.
 */
#pragma once
// Bank 246: agency, portfolio and agreement in the free field.

#include "bank_slips/banks/bkCobAgenciaCarteira.h"

namespace kelda {

class TbkBanco246 : public TbkBancoAgenciaCarteira {
public:
  const char* ClassName() const override { return "TbkBanco246"; }
  std::string GetNomeBanco() const override;
  void FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                      std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override;
  bool LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const override;
  bool GerarRemessa(TbkCobranca& ACobranca, TStringList& Remessa) const override;
};

} // namespace kelda
