#include "platform/engine/internal/decimal.h"

#include "platform/engine/oracle_error.h"
#include "platform/sys/c_locale.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace kelda::engine {

namespace {

constexpr long long Digits15 = 1000000000000000LL; // 10^15

// 10^n as an exact 128-bit integer, n in 0..38.
__int128 Power128(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i)
    p *= 10;
  return p;
}

// The decimal exponent of a positive finite value: 10^e <= a < 10^(e+1).
int DecimalExponent(double a) {
  int e = static_cast<int>(std::floor(std::log10(a)));
  if (PowerOfTen(e) > a) // log10 may land one off near a power of ten
    --e;
  else if (PowerOfTen(e + 1) <= a)
    ++e;
  return e;
}

Decimal15 Normalized(long long coefficient, int exponent) {
  if (coefficient == 0)
    return {};
  while (coefficient % 10 == 0) {
    coefficient /= 10;
    ++exponent;
  }
  return {coefficient, exponent};
}

// The slow road, on the exact binary value printed out: 15 digits rounded half away from zero.
Decimal15 DecimalByText(double a) {
  // d.ddd...e+XX, exact for the digits that matter
  const std::string text = CFormatDouble(a, std::chars_format::scientific, 40);
  const char* buf = text.c_str();
  long long coefficient = 0;
  int taken = 0;
  const char* p = buf;
  for (; *p && *p != 'e' && taken < 15; ++p)
    if (*p >= '0' && *p <= '9') {
      coefficient = coefficient * 10 + (*p - '0');
      ++taken;
    }
  while (*p == '.')
    ++p;
  bool up = *p >= '5' && *p <= '9';
  const char* e = std::strchr(buf, 'e');
  int exponent = (e ? std::atoi(e + 1) : 0) - 14;
  if (up && ++coefficient == Digits15) {
    coefficient /= 10;
    ++exponent;
  }
  return Normalized(coefficient, exponent);
}

// coefficient * 10^exponent as the nearest double (coefficient below 2^53).
double Compose(long long coefficient, int exponent) {
  double c = static_cast<double>(coefficient);
  if (exponent >= 0 && exponent <= 22)
    return c * PowerOfTen(exponent); // both exact: one correctly rounded operation
  if (exponent < 0 && exponent >= -22)
    return c / PowerOfTen(-exponent);
  return CStrToDouble((std::to_string(coefficient) + "e" + std::to_string(exponent)).c_str());
}

} // namespace

Decimal15 DecimalOf(double value) {
  if (value == 0 || !std::isfinite(value))
    return {};
  double a = std::fabs(value);
  int shift = 14 - DecimalExponent(a); // decimals kept
  Decimal15 d;
  if (shift >= -22 && shift <= 22) {
    double m = shift >= 0 ? a * PowerOfTen(shift) : a / PowerOfTen(-shift);
    double r = std::floor(m);
    double fraction = m - r;
    if (std::fabs(fraction - 0.5) < 0.07) { // m itself may be off by a rounding: decide on the exact value
      d = DecimalByText(a);
    } else {
      long long c = static_cast<long long>(r) + (fraction > 0.5 ? 1 : 0);
      int exponent = -shift;
      if (c == Digits15) {
        c /= 10;
        ++exponent;
      }
      d = Normalized(c, exponent);
    }
  } else {
    d = DecimalByText(a);
  }
  if (value < 0)
    d.coefficient = -d.coefficient;
  return d;
}

double CanonicalOfAny(double value) {
  double a = std::fabs(value);
  if (!std::isfinite(value) || (a < 1e15 && a == std::floor(a)))
    return value;
  // Most values are amounts and weights of up to four decimals, already their decimal's double.
  const double tenThousandths = std::nearbyint(value * 1e4);
  if (std::fabs(tenThousandths) < 1e15 && tenThousandths / 1e4 == value)
    return value;
  Decimal15 d = DecimalOf(value);
  return Compose(d.coefficient, d.exponent);
}

std::string ShortestText(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

void RaiseNotFinite(double value) {
  RaiseOracle(ora::NumericOverflow, std::string("numeric overflow: ") +
                                        (std::isnan(value) ? "NaN"
                                         : value < 0       ? "-Infinity"
                                                           : "Infinity") +
                                        " is no number");
}

double HandedInCurrency(std::int64_t raw) {
  long long c = raw;
  int exponent = -4;
  while (c != 0 && c % 10 == 0) {
    c /= 10;
    ++exponent;
  }
  if (exponent < 0 && (c >= Digits15 || c <= -Digits15)) {
    unsigned long long magnitude = raw < 0 ? 0 - static_cast<unsigned long long>(raw) : raw;
    std::string digits = std::to_string(magnitude / 10000);
    std::string fraction = std::to_string(magnitude % 10000 + 10000).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
      fraction.pop_back();
    RaiseOracle(ora::NumericOverflow, "numeric overflow: " + std::string(raw < 0 ? "-" : "") + digits + "." + fraction +
                                          " needs more than 15 significant digits");
  }
  return Compose(c, exponent);
}

OracleNumber IntegerResult(__int128 value) {
  OracleNumber n;
  if (value >= std::numeric_limits<long long>::min() && value <= std::numeric_limits<long long>::max()) {
    n.integer = true;
    n.i = static_cast<long long>(value);
    return n;
  }
  unsigned __int128 magnitude = value < 0 ? static_cast<unsigned __int128>(0) - static_cast<unsigned __int128>(value)
                                          : static_cast<unsigned __int128>(value);
  std::string digits;
  for (; magnitude != 0; magnitude /= 10)
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
  // Read as the text of an integer, by the rule for integers past 64 bits.
  return *ParseOracleNumber((value < 0 ? "-" : "") + digits);
}

// --- ExactSum

void ExactSum::FallBack() {
  __int128 total = 0;
  long double value = 0;
  if (Exact(total))
    value = static_cast<long double>(total) / std::pow(10.0L, scale_);
  else
    value = static_cast<long double>(integers_) + static_cast<long double>(decimals_) / std::pow(10.0L, scale_);
  inexact_ = true;
  approximate_ = value;
}

void ExactSum::AddDecimal(Decimal15 d, bool negate) {
  int decimals = -d.exponent;
  if (decimals > scale_) { // finer than what is held: the held decimals move to the finer unit
    __int128 grown = 0;
    if (decimals > 38 || __builtin_mul_overflow(decimals_, Power128(decimals - scale_), &grown))
      return FallBack();
    decimals_ = grown;
    scale_ = decimals;
  }
  __int128 units = 0;
  int up = scale_ - decimals;
  if (up > 38 || __builtin_mul_overflow(static_cast<__int128>(d.coefficient), Power128(up), &units))
    return FallBack();
  if (negate)
    units = -units;
  if (__builtin_add_overflow(decimals_, units, &decimals_))
    FallBack();
}

void ExactSum::Add(long long value) {
  ++count_;
  if (inexact_)
    approximate_ += static_cast<long double>(value);
  else
    integers_ += value; // 2^63 values of 2^63 fit 127 bits
}

void ExactSum::Remove(long long value) {
  --count_;
  if (inexact_)
    approximate_ -= static_cast<long double>(value);
  else
    integers_ -= value;
}

void ExactSum::Add(double value) {
  ++count_;
  if (inexact_) {
    approximate_ += static_cast<long double>(value);
    return;
  }
  // Most values are decimals of the scale already held (a column's scale): one multiplication and a check.
  if (scale_ <= 22) {
    double m = std::nearbyint(value * PowerOfTen(scale_));
    if (std::fabs(m) < 1e15 && m / PowerOfTen(scale_) == value) {
      decimals_ += static_cast<long long>(m);
      return;
    }
  }
  if (!std::isfinite(value))
    RaiseOracle(ora::NumericOverflow, "numeric overflow");
  Decimal15 d = DecimalOf(value);
  if (d.exponent >= 0 && d.exponent <= 18 && std::fabs(value) < 9.0e18) // an integral double
    integers_ += static_cast<long long>(d.coefficient * static_cast<long long>(PowerOfTen(d.exponent)));
  else
    AddDecimal(d, false);
}

void ExactSum::Remove(double value) {
  --count_;
  if (inexact_) {
    approximate_ -= static_cast<long double>(value);
    return;
  }
  Decimal15 d = DecimalOf(value);
  if (d.exponent >= 0 && d.exponent <= 18 && std::fabs(value) < 9.0e18)
    integers_ -= static_cast<long long>(d.coefficient * static_cast<long long>(PowerOfTen(d.exponent)));
  else
    AddDecimal(d, true);
}

bool ExactSum::Exact(__int128& total) const {
  __int128 whole = 0;
  if (scale_ > 38 || __builtin_mul_overflow(integers_, Power128(scale_), &whole))
    return false;
  return !__builtin_add_overflow(whole, decimals_, &total);
}

namespace {

int DigitCount(unsigned __int128 v) {
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

// magnitude * 10^exponent (plus a little more when `sticky`) on 15 digits, half away from zero.
OracleNumber Rounded(unsigned __int128 magnitude, int exponent, bool negative, bool sticky) {
  OracleNumber n;
  if (magnitude == 0)
    return n.integer = true, n;
  // Integral and within 64 bits: exact, whatever its digits.
  if (!sticky && exponent >= -38) {
    unsigned __int128 m = magnitude;
    int e = exponent;
    while (e < 0 && m % 10 == 0) {
      m /= 10;
      ++e;
    }
    if (e >= 0 && e <= 18 &&
        m <= std::numeric_limits<long long>::max() / static_cast<unsigned long long>(Power128(e))) {
      long long i = static_cast<long long>(m * static_cast<unsigned long long>(Power128(e)));
      n.integer = true;
      n.i = negative ? -i : i;
      return n;
    }
  }
  int extra = DigitCount(magnitude) - 15;
  if (extra > 0) {
    unsigned __int128 unit = static_cast<unsigned __int128>(Power128(extra));
    unsigned __int128 rest = magnitude % unit;
    magnitude /= unit;
    exponent += extra;
    if (rest >= unit / 2) // half away from zero; a remainder past the digits only adds to it
      ++magnitude;
    if (magnitude == static_cast<unsigned __int128>(Digits15)) {
      magnitude /= 10;
      ++exponent;
    }
  }
  Decimal15 d = Normalized(static_cast<long long>(magnitude), exponent);
  double value = Compose(d.coefficient, d.exponent);
  n.d = negative ? -value : value;
  if (d.exponent >= 0 && std::fabs(n.d) < 9.0e15) {
    n.integer = true;
    n.i = static_cast<long long>(n.d);
  }
  return n;
}

unsigned __int128 Magnitude(__int128 v) {
  return v < 0 ? static_cast<unsigned __int128>(0) - static_cast<unsigned __int128>(v)
               : static_cast<unsigned __int128>(v);
}

OracleNumber FromLongDouble(long double value) {
  OracleNumber n;
  n.d = Canonical(static_cast<double>(value));
  if (!std::isfinite(n.d))
    RaiseOracle(ora::NumericOverflow, "numeric overflow");
  return n;
}

} // namespace

OracleNumber ExactSum::Total() const {
  __int128 total = 0;
  if (inexact_ || !Exact(total))
    return FromLongDouble(inexact_ ? approximate_
                                   : static_cast<long double>(integers_) +
                                         static_cast<long double>(decimals_) / std::pow(10.0L, scale_));
  // A whole sum is exact, and refused past 64 bits when a double would change it.
  if (const __int128 unit = Power128(scale_); total % unit == 0)
    return IntegerResult(total / unit);
  return Rounded(Magnitude(total), -scale_, total < 0, false);
}

OracleNumber ExactSum::Average() const {
  __int128 total = 0;
  if (count_ <= 0)
    return {};
  if (inexact_ || !Exact(total))
    return FromLongDouble((inexact_ ? approximate_
                                    : static_cast<long double>(integers_) +
                                          static_cast<long double>(decimals_) / std::pow(10.0L, scale_)) /
                          static_cast<long double>(count_));
  // Widened to about 37 digits before the division, so the quotient has digits to spare for its rounding.
  unsigned __int128 magnitude = Magnitude(total);
  int exponent = -scale_;
  const unsigned __int128 limit = static_cast<unsigned __int128>(Power128(36));
  while (magnitude != 0 && magnitude < limit) {
    magnitude *= 10;
    --exponent;
  }
  unsigned long long count = static_cast<unsigned long long>(count_);
  bool sticky = magnitude % count != 0;
  return Rounded(magnitude / count, exponent, total < 0, sticky);
}

} // namespace kelda::engine
