#pragma once
// The slip form of bank 021: the general form with the bank's own logo in every band and the ASBACE
// key line under each slip body's instructions.

#include "bank_slips/forms/bkBoleto.h"

namespace kelda {

class TBoleto021 : public TBoleto {
public:
  explicit TBoleto021(TComponent* AOwner);
  const char* ClassName() const override { return "TBoleto021"; }
};

} // namespace kelda
