#pragma once
// Internal to the engine (namespace kelda::engine): the rest of kelda uses session.h, routines.h and
// oracle_error.h only.
// Numbers as Oracle's decimals, held in doubles: every value the engine makes is the double nearest its
// decimal on 15 significant digits (the canonical double), so equal decimals are equal doubles and
// comparisons, grouping and indexes need no guard. Integers stay exact 64-bit; sums are kept exact in
// decimal and rounded once.

#include "platform/engine/internal/oracle_format.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace kelda::engine {

// The decimal a double stands for on 15 significant digits: coefficient * 10^exponent, the coefficient
// below 10^15 and without trailing zeros (0 for zero).
struct Decimal15 {
  long long coefficient = 0;
  int exponent = 0;
};
Decimal15 DecimalOf(double value);

// The canonical double of a value: its first 15 significant digits, rounded half away from zero. An integral
// double below 10^15 and a value that is not finite come back unchanged.
double CanonicalOfAny(double value);
// Inline for the common values, whole numbers and amounts of up to four decimals (already their decimal's
// double): every bound double passes here, so neither test calls the math library: a whole number is told by
// a conversion, and the nearest whole number found by adding and taking away 1.5 * 2^52 (exact below 2^51,
// rounded as nearbyint rounds).
inline double Canonical(double value) {
  if (const double a = std::fabs(value); a < 1e15 && static_cast<double>(static_cast<long long>(a)) == a)
    return value;
  if (const double scaled = value * 1e4; std::fabs(scaled) < 1e15) {
    const double tenThousandths = (scaled + 0x1.8p52) - 0x1.8p52;
    if (std::fabs(tenThousandths) < 1e15 && tenThousandths / 1e4 == value)
      return value;
  }
  return CanonicalOfAny(value);
}
inline bool IsCanonical(double value) {
  return Canonical(value) == value;
}

[[noreturn, gnu::cold]] void RaiseNotFinite(double value);

// A double bound by the program: the decimal it holds, its first 15 significant digits (all a double
// keeps faithfully); what lies past them is the binary error of the program's own arithmetic (1999 * 0.01
// is 19.990000000000002), not digits it can have meant.
// A NaN or an infinity, which no NUMBER holds, is refused (ORA-01426) naming it, never stored as another value.
inline double HandedInDouble(double value) {
  if (!std::isfinite(value)) [[unlikely]]
    RaiseNotFinite(value);
  return Canonical(value);
}
// A fixed-point amount of four decimals holds its digits exactly: one of more than 15 significant digits that
// is no integer would be changed, so it is refused (ORA-01426) naming it. Else its canonical double.
double HandedInCurrency(std::int64_t raw);

// An exact integer an operation made (a sum, a product, a SUM): itself within 64 bits; past them the double of
// its decimal when 15 significant digits hold it all (10^20), else refused (ORA-01426) naming it, as an integer
// handed in is: a double would change it.
OracleNumber IntegerResult(__int128 value);

// The shortest text that reads back as the double ("99999999999999.98"), for messages.
std::string ShortestText(double value);

// An exact sum of numbers (SUM, AVG, and their windows, which also take values away): integers and decimals
// of at most 15 digits add without error; only a sum that mixes magnitudes past 38 digits falls back to a
// long double. Zero-filled memory is an empty sum (SQLite hands an aggregate zeroed memory).
class ExactSum {
public:
  void Add(long long value);
  void Add(double value);
  void Remove(long long value);
  void Remove(double value);
  long long Count() const { return count_; }
  // The sum: an integer when it is one and fits 64 bits, else its canonical double.
  OracleNumber Total() const;
  // The sum divided by the count, rounded to 15 significant digits.
  OracleNumber Average() const;

private:
  void AddDecimal(Decimal15 d, bool negate);
  void FallBack();
  bool Exact(__int128& total) const;

  __int128 integers_; // the integer values
  __int128 decimals_; // the other values, in units of 10^-scale_
  int scale_;
  long long count_;
  bool inexact_;
  long double approximate_; // once inexact: the whole sum
};

} // namespace kelda::engine
