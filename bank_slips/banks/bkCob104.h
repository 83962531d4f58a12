#pragma once
// Bank 104: issuer code and the seventeen-digit slip number interleaved, with a final check digit; the
// remittance and return files of 240 and of 400 positions.

#include <string>

#include "bank_slips/model/bkModuloBanco.h"

namespace kelda {

class TbkBanco104 : public TbkModuloBanco {
public:
  const char* ClassName() const override { return "TbkBanco104"; }
  std::string GetNomeBanco() const override;
  std::string GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const override;
  std::string CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const override;
  void FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                      std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override;
  // The layout of the component chooses the writer: CNAB 240 or 400; any other writes nothing (false).
  bool GerarRemessa(TbkCobranca& ACobranca, TStringList& Remessa) const override;
  // The length of the first line chooses the reader.
  bool LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const override;
  bool LerRetornoLinhas(TbkCobranca& ACobranca, const TbkLinhasRetorno& Retorno) const override;

private:
  bool GerarRemessaCNAB240(TbkCobranca& ACobranca, TStringList& Remessa) const;
  bool LerRetornoCNAB240(TbkCobranca& ACobranca, const TbkLinhasRetorno& Retorno) const;
  bool GerarRemessaCNAB400(TbkCobranca& ACobranca, TStringList& Remessa) const;
  bool LerRetornoCNAB400(TbkCobranca& ACobranca, const TbkLinhasRetorno& Retorno) const;
};

} // namespace kelda
