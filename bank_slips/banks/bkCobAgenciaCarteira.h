#pragma once
// The banks whose free field is agency, portfolio, agreement and slip number (707, 224, 246, 212, 643 and
// 604): one check digit and one free field, each bank with its own printed texts.

#include "bank_slips/model/bkModuloBanco.h"

namespace kelda {

class TbkBancoAgenciaCarteira : public TbkModuloBanco {
public:
  // CodigoAgencia:4 + Carteira:3 + CodigoConvenio:7 + NossoNumero:10 + DV.
  std::string GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const override;
  // Modulo 10 of CodigoAgencia:4 + Carteira:3 + NossoNumero:10.
  std::string CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const override;
};

} // namespace kelda
