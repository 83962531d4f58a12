/*
 * Declares the bank 001 module: overrides of the bank name, barcode free field, slip-number check
 * digit and printed slip fields, plus the remittance and return entry points.
 */
#pragma once
// Bank 001: the seventeen-digit slip number of the seven-character agreements, else agency and issuer code.

#include <string>

#include "bank_slips/model/bkModuloBanco.h"

namespace kelda {

class TbkBanco001 : public TbkModuloBanco {
public:
  const char* ClassName() const override { return "TbkBanco001"; }
  std::string GetNomeBanco() const override;
  std::string GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const override;
  std::string CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const override;
  // Each of the five reference parameters is overwritten with its printed text.
  void FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                      std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override;
  bool LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const override;
  bool GerarRemessa(TbkCobranca& ACobranca, TStringList& Remessa) const override;
};

} // namespace kelda
