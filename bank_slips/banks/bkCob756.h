/*
 * Declares the bank-756 module, whose slip-number digit goes through the private
 * CalcularDigitoSicoob. Return reading and remittance are declared but return false.
 */
#pragma once
// Bank 756: the 3-1-9-7 check digit and the installment number.

#include <string>

#include "bank_slips/model/bkModuloBanco.h"

namespace kelda {

class TbkBanco756 : public TbkModuloBanco {
public:
  const char* ClassName() const override { return "TbkBanco756"; }
  std::string GetNomeBanco() const override;
  std::string GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const override;
  // Assembles the three pieces passed to CalcularDigitoSicoob. Both the free field and the printed
  // slip number take its result.
  std::string CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const override;
  void FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                      std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override;
  bool LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const override;
  bool GerarRemessa(TbkCobranca& ACobranca, TStringList& Remessa) const override;

private:
  // Weights 3, 1, 9, 7 over agency (4) + issuer code with its digit (10) + slip number (7).
  std::string CalcularDigitoSicoob(const std::string& AAgencia, const std::string& ACedente,
                                   const std::string& ANossoNumero) const;
};

} // namespace kelda
