#pragma once
// Bank 212: the rules of bank 246 under its own code and name.

#include "bank_slips/banks/bkCob246.h"

namespace kelda {

class TbkBanco212 : public TbkBanco246 {
public:
  const char* ClassName() const override { return "TbkBanco212"; }
  std::string GetNomeBanco() const override;
};

} // namespace kelda
