#pragma once
// The slip form of bank 104: the general form without the CIP column, with the bank's captions, the
// typeable line always on the payer's receipt and the bank's service lines at its foot.

#include "bank_slips/forms/bkBoleto.h"

namespace kelda {

class TBoleto104 : public TBoleto {
public:
  explicit TBoleto104(TComponent* AOwner);
  const char* ClassName() const override { return "TBoleto104"; }
};

} // namespace kelda
