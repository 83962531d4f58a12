#pragma once
// Numbers as a clerk writes them on the library's screens, "1.234,5" (the format settings' thousands separator
// between groups of three digits, its decimal separator), and how many decimals and whole digits a number has,
// for the checks that a value fits a column before it is written. Nothing here reads the process's locale.

#include "platform/sys/format.h"

#include <string_view>

namespace kelda {

struct TTypedNumber {
  double Value = 0;
  int Decimals = 0;      // after the decimal separator, trailing zeros aside: "10,40" has 1
  int IntegerDigits = 0; // before it, leading zeros aside: "0,4" has none, "1.234" four
};

// Blanks around, an optional sign, digits (with thousands separators between groups of three, or none) and an
// optional decimal separator with decimals; nothing else ("1.5" and "12.34,5" are no number a clerk writes).
bool TryReadTypedNumber(std::string_view text, TTypedNumber& number, const TFormatSettings& fs = FormatSettings);

// A double's decimals and whole digits as its decimal of 15 significant digits writes it: 10.4 has one decimal, so
// has 0.1 + 0.2; 1e-5 has five; 123456 has six whole digits and 0.5 none.
int DecimalPlaces(double value);
int IntegerDigits(double value);

} // namespace kelda
