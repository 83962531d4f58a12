/*
 * Gives bank 212 its printed name; every other rule comes from bank 246.
 */
#include "bank_slips/banks/bkCob212.h"

namespace kelda {

std::string TbkBanco212::GetNomeBanco() const {
  return " Banco Original S/A";
}

} // namespace kelda
