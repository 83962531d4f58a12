#pragma once
// The slip form of unregistered bank-399 billing: the four parts of the general form laid out with the
// "Cedente" and "Sacado" vocabulary, an instalment cell beside the due date, the issuer's two address
// lines on the payer's receipt, no CIP column and only two bank logos.

#include "bank_slips/forms/bkBoleto.h"

namespace kelda {

class TBoletoSemRegistro : public TBoleto {
public:
  explicit TBoletoSemRegistro(TComponent* AOwner);
  const char* ClassName() const override { return "TBoletoSemRegistro"; }
};

} // namespace kelda
