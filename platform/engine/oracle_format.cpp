/*
 * Converts numbers and dates between values and text the way Oracle SQL does, raising the matching
 * ORA- errors through RaiseOracle. Doubles go through Decimal, their 15 significant digits, so
 * rounding, truncating and mask formatting work on decimal digits rather than binary fractions,
 * while integers keep all their digits. A number mask is parsed into a NumberModel and printed as
 * integer part, fraction, then sign. A date mask is parsed into a list of Elements, and the
 * DateSteps table, indexed by DateElement, gives each element a DateReader step for reading and a
 * DateWriter step for writing; the reader only collects fields and composes them at the end. A
 * small UTF-8 walker backs OracleInitCap.
 */
#include "platform/engine/internal/oracle_format.h"

#include "platform/engine/internal/decimal.h"

#include "platform/engine/internal/sql_lexer.h"
#include "platform/engine/oracle_error.h"
#include "platform/sys/c_locale.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace kelda::engine {

namespace {

// The date reader's own refusals.
constexpr int DayOfWeekConflict = 1835;      // ORA-01835
constexpr int DayOfYearOutOfRange = 1848;    // ORA-01848
constexpr int SecondsInDayOutOfRange = 1853; // ORA-01853

// A double as its 15 significant decimal digits: value = 0.d1d2d3... * 10^exponent.
struct Decimal {
  // Worked values: 123.45 holds digits "12345" and exponent 3, 0.05 holds "5" and exponent -1, and
  // zero holds no digits at all.
  bool negative = false;
  std::string digits; // no leading zeros; empty for zero
  int exponent = 0;   // position of the point relative to the digits
};

// Takes the digits from the scientific form with 14 places after the point, which is 15
// significant digits, then drops trailing zeros; the exponent is one more than the printed one
// because the point moves in front of the first digit. Example: 123.45 prints as
// 1.23450000000000e+02, giving digits "12345" and exponent 3. Zero, the infinities and NaN all
// come back as the empty decimal.
Decimal ToDecimal(double value) {
  Decimal d;
  if (value == 0 || !std::isfinite(value))
    return d;
  d.negative = value < 0;
  const std::string text = CFormatDouble(std::fabs(value), std::chars_format::scientific, 14); // d.ddd...de+XX
  std::string mantissa;
  const char* p = text.c_str();
  for (; *p && *p != 'e'; ++p)
    if (IsAsciiDigit(*p))
      mantissa += *p;
  int exp = *p == 'e' ? std::atoi(p + 1) : 0;
  while (!mantissa.empty() && mantissa.back() == '0')
    mantissa.pop_back();
  d.digits = mantissa;
  d.exponent = exp + 1;
  return d;
}

// Rebuilds the value by parsing text such as "0.12345e3", so the digits are read back in decimal;
// no digits means zero.
double FromDecimal(const Decimal& d) {
  if (d.digits.empty())
    return 0;
  const std::string text = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
  return CStrToDouble(text.c_str());
}

// Rounds the digits to keep `keep` of them (half away from zero); may carry into a new digit.
void RoundDigits(Decimal& d, int keep) {
  // Example: digits "12345" keeping 3 gives "123", and keeping 4 sees the '5' and gives "1235". A
  // negative keep means the value rounds to zero at this position.
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  if (static_cast<int>(d.digits.size()) <= keep)
    return;
  // Only the first dropped digit decides, so a tie rounds up in magnitude, half away from zero for
  // either sign.
  bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') {
      d.digits[i] = '0';
      --i;
    }
    // Every kept digit was 9, or none were kept: the carry becomes a new leading 1 and the point
    // moves one place right. So "9996" keeping 3 becomes "1" with exponent one higher, and 0.6
    // rounded to no places becomes 1.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    } else {
      ++d.digits[i];
    }
  }
  // Carrying can leave zeros at the end, and the digits keep no trailing zeros.
  while (!d.digits.empty() && d.digits.back() == '0')
    d.digits.pop_back();
}

// The integer and fraction digits of a decimal, plain.
void Split(const Decimal& d, std::string& integer, std::string& fraction) {
  // Example: digits "12345" with exponent 3 give integer "123" and fraction "45"; exponent -1
  // gives fraction "012345"; exponent 7 gives integer "1234500". A part with no digits stays empty
  // rather than "0".
  integer.clear();
  fraction.clear();
  if (d.digits.empty())
    return;
  if (d.exponent <= 0) {
    fraction = std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
  } else if (d.exponent >= static_cast<int>(d.digits.size())) {
    integer = d.digits + std::string(static_cast<std::size_t>(d.exponent - static_cast<int>(d.digits.size())), '0');
  } else {
    integer = d.digits.substr(0, static_cast<std::size_t>(d.exponent));
    fraction = d.digits.substr(static_cast<std::size_t>(d.exponent));
  }
}

} // namespace

std::string OracleNumberText(long long value) {
  return std::to_string(value);
}

// Writes the full plain form without an exponent, so 1e20 comes out as 1 followed by 20 zeros. A
// value below one starts with the point: 0.5 gives ".5" when the decimal character is '.'.
std::string OracleNumberText(double value, NumericChars chars) {
  if (std::isnan(value))
    return "Nan";
  if (std::isinf(value))
    return value < 0 ? "-~" : "~";
  Decimal d = ToDecimal(value);
  if (d.digits.empty())
    return "0";
  std::string integer, fraction;
  Split(d, integer, fraction);
  std::string out = d.negative ? "-" : "";
  out += integer;
  if (!fraction.empty()) {
    out += chars.decimal;
    out += fraction;
  }
  return out;
}

namespace {

// The integral value of checked number text ("-0012.50e3", point '.', exponent 'e'), exact; nullopt when
// it holds a fraction or needs a double. An integer past 64 bits with more digits than a double keeps is
// refused.
std::optional<long long> ExactInteger(std::string_view clean, std::string_view given) {
  // Example: "-0012.50e3" has its first nonzero digit '1' and its last '5'. The exponent 3, less
  // the one digit after the point, gives scale 2. The three digits 1, 2, 5 build 125, two more
  // tens give 12500, and the result is -12500. With no point, point equals end and trailing zeros
  // count into scale: "1200" reads "12" with scale 2.
  std::size_t start = clean[0] == '+' || clean[0] == '-' ? 1 : 0;
  std::size_t end = std::min(clean.find('e'), clean.size());
  std::size_t point = std::min(clean.find('.'), end);
  std::size_t first = clean.find_first_of("123456789", start);
  // No nonzero digit before the exponent: the value is zero whatever its exponent.
  if (first >= end)
    return 0;
  std::size_t last = clean.find_last_of("123456789", end - 1);
  long long scale = 0;
  if (end < clean.size()) { // the exponent, held within a range that cannot overflow
    bool negative = clean[end + 1] == '-';
    for (std::size_t i = end + 1; i < clean.size(); ++i)
      if (clean[i] != '+' && clean[i] != '-')
        scale = std::min(scale * 10 + (clean[i] - '0'), 1000000LL);
    scale = negative ? -scale : scale;
  }
  // Scale counts the zeros between the last nonzero digit and the point, or, when that digit lies
  // after the point, minus the fraction digits up to it; a negative scale means a nonzero fraction
  // remains.
  scale += last < point ? static_cast<long long>(point - last - 1) : -static_cast<long long>(last - point);
  long long digits = static_cast<long long>(last - first + 1) - (first < point && point < last ? 1 : 0);
  // A nonzero digit still after the point once the exponent is applied makes the value a fraction,
  // which is left to the double path.
  if (scale < 0)
    return std::nullopt;
  unsigned long long magnitude = 0;
  // More than 19 digits cannot fit in 64 bits, so the loops are skipped; otherwise each step
  // checks for unsigned overflow.
  bool over = digits + scale > 19;
  for (std::size_t i = first; i <= last && !over; ++i)
    if (clean[i] != '.')
      over = __builtin_mul_overflow(magnitude, 10ULL, &magnitude) ||
             __builtin_add_overflow(magnitude, static_cast<unsigned long long>(clean[i] - '0'), &magnitude);
  for (long long k = 0; k < scale && !over; ++k)
    over = __builtin_mul_overflow(magnitude, 10ULL, &magnitude);
  // Negative values may reach one past LLONG_MAX, because the unsigned magnitude 2^63 negates to
  // LLONG_MIN.
  const unsigned long long limit = 9223372036854775807ULL + (clean[0] == '-' ? 1 : 0);
  if (!over && magnitude <= limit)
    return clean[0] == '-' ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
  // Too large for long long: with at most 15 significant digits a double holds it exactly, so
  // nullopt sends it to the double path; more digits would be changed by that path and are
  // refused.
  if (digits > 15)
    RaiseOracle(ora::NumericOverflow, "numeric overflow: " + std::string(given) + " is an integer past 64 bits");
  return std::nullopt;
}

// The significant digits of checked number text, from its first non-zero digit to its last.
int SignificantDigits(std::string_view clean) {
  // Example: "0012.50" counts from '1' to '5', four places less the point between them, giving 3;
  // text with only zeros gives 0.
  std::string_view mantissa = clean.substr(0, std::min(clean.find('e'), clean.size()));
  std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos)
    return 0;
  std::size_t last = mantissa.find_last_of("123456789");
  std::size_t point = mantissa.find('.');
  return static_cast<int>(last - first + 1) - (point != std::string_view::npos && first < point && point < last);
}

} // namespace

// Accepts optional ASCII blanks around an optional sign, digits with at most one chars.decimal,
// and an optional e or E exponent with at least one digit. Anything else, or no mantissa digit,
// gives nullopt. The text is copied into clean with '.' as its point and 'e' as its exponent mark,
// which ExactInteger and CStrToDouble then read. Integers that fit long long come back exact.
// Other values become a double, refused with ORA-01426 when they carry more than 15 significant
// digits or overflow.
std::optional<OracleNumber> ParseOracleNumber(std::string_view text, NumericChars chars) {
  std::size_t i = 0, n = text.size();
  while (i < n && IsAsciiSpace(text[i]))
    ++i;
  while (n > i && IsAsciiSpace(text[n - 1]))
    --n;
  if (i == n)
    return std::nullopt;
  const std::string_view given = text.substr(i, n - i);
  std::string clean;
  if (text[i] == '+' || text[i] == '-')
    clean += text[i++];
  bool digits = false, point = false;
  // A lone point has no digit and is refused below, while ".5" and "5." both pass.
  while (i < n && (IsAsciiDigit(text[i]) || text[i] == chars.decimal)) {
    if (text[i] == chars.decimal) {
      if (point)
        return std::nullopt;
      point = true;
      clean += '.';
    } else {
      digits = true;
      clean += text[i];
    }
    ++i;
  }
  if (!digits)
    return std::nullopt;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    clean += 'e';
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
      clean += text[i++];
    bool expDigits = false;
    while (i < n && IsAsciiDigit(text[i])) {
      clean += text[i++];
      expDigits = true;
    }
    if (!expDigits)
      return std::nullopt;
  }
  if (i != n)
    return std::nullopt;
  OracleNumber number;
  if (auto exact = ExactInteger(clean, given)) {
    number.integer = true;
    number.i = *exact;
    return number;
  }
  if (SignificantDigits(clean) > 15) // a double would change it
    RaiseOracle(ora::NumericOverflow,
                "numeric overflow: " + std::string(given) + " needs more than 15 significant digits");
  number.d = CStrToDouble(clean.c_str());
  if (std::isinf(number.d)) // past NUMBER's range (about 1e126 here, where a double ends)
    RaiseOracle(ora::NumericOverflow, "numeric overflow");
  return number;
}

// Integral and non-finite values pass through unchanged; only values with a fraction go to
// Canonical.
double Significant15(double value) {
  if (!std::isfinite(value) || value == std::floor(value))
    return value;
  return Canonical(value);
}

double PowerOfTenOutsideTable(int n) {
  return std::pow(10.0, n);
}

// A precision of zero or less sets no limit. Example: NUMBER(5,2) allows 3 integer digits, so
// 999.99 passes and 1000 raises ORA-01438; a negative scale counts as 0 here.
void CheckPrecision(double value, int precision, int scale) {
  if (precision <= 0)
    return;
  // NUMBER(p,s) holds p - s digits before the point.
  if (std::fabs(value) >= PowerOfTen(precision - std::max(scale, 0)))
    RaiseOracle(ora::ValueTooPrecise, "value larger than specified precision allowed for this column");
}

// Example: NUMBER(4,1) leaves room 3, so 999 fits and 1000 does not; NUMBER(2,3) leaves no room,
// and only zero fits.
bool IntegerFitsPrecision(long long value, int precision, int scale) {
  static constexpr unsigned long long Powers[] = {1ULL,
                                                  10ULL,
                                                  100ULL,
                                                  1000ULL,
                                                  10000ULL,
                                                  100000ULL,
                                                  1000000ULL,
                                                  10000000ULL,
                                                  100000000ULL,
                                                  1000000000ULL,
                                                  10000000000ULL,
                                                  100000000000ULL,
                                                  1000000000000ULL,
                                                  10000000000000ULL,
                                                  100000000000000ULL,
                                                  1000000000000000ULL,
                                                  10000000000000000ULL,
                                                  100000000000000000ULL,
                                                  1000000000000000000ULL};
  int room = precision - std::max(scale, 0); // digits before the point
  if (precision <= 0 || room >= 19)          // every 64-bit integer has at most 19 digits
    return true;
  // Negating in unsigned arithmetic also handles LLONG_MIN, whose magnitude long long cannot hold.
  unsigned long long magnitude = value < 0 ? 0 - static_cast<unsigned long long>(value) : value;
  return room > 0 ? magnitude < Powers[room] : magnitude == 0;
}

void CheckIntegerPrecision(long long value, int precision, int scale) {
  if (!IntegerFitsPrecision(value, precision, scale))
    RaiseOracle(ora::ValueTooPrecise, "value larger than specified precision allowed for this column");
}

double DecimalRound(double value, int places) {
  // Most values already have at most `places` decimals, or are far from a half: binary rounding agrees.
  if (places >= 0 && places <= 9 && std::fabs(value) < 1e12) {
    static constexpr double powers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    double scaled = value * powers[places];
    double rounded = std::round(scaled);
    // distance is how far the scaled value's fraction lies from exactly .5; a tiny distance means
    // a binary error may sit on the wrong side of the half.
    double distance = std::fabs(std::fabs(scaled - rounded) - 0.5);
    if (scaled == rounded)
      return value;
    if (distance > 1e-6)
      return rounded / powers[places];
  }
  Decimal d = ToDecimal(value);
  if (d.digits.empty())
    return 0;
  // The digits to keep are those before the point plus places: 1234 with places -1 keeps 3 digits
  // and becomes 1230.
  RoundDigits(d, d.exponent + places);
  return FromDecimal(d);
}

// Drops digits instead of rounding them, on the same 15-digit decimal form. Example: 1.999 with
// places 2 keeps "199" and gives 1.99, while 0.004 with places 1 has exponent -2, so keep is -1
// and the result is 0.
double DecimalTrunc(double value, int places) {
  Decimal d = ToDecimal(value);
  if (d.digits.empty())
    return 0;
  int keep = d.exponent + places;
  if (keep < 0)
    return 0;
  if (static_cast<int>(d.digits.size()) > keep)
    d.digits.resize(static_cast<std::size_t>(keep));
  return FromDecimal(d);
}

// ---------------------------------------------------------------------------------------------------------
// Number masks

bool IsNumberMask(std::string_view mask) {
  // Accepts, case-insensitively and after an optional FM, a mask made only of number-mask
  // characters and the two-letter MI and PR, with at least one 9 or 0: "FM$9,990.99" passes and
  // "YYYY" does not.
  std::string m = UpperCase(mask);
  if (m.rfind("FM", 0) == 0)
    m = m.substr(2);
  bool digit = false;
  for (std::size_t i = 0; i < m.size(); ++i) {
    char c = m[i];
    if (c == '9' || c == '0') {
      digit = true;
      continue;
    }
    if (c == ',' || c == '.' || c == 'G' || c == 'D' || c == '$' || c == 'S' || c == 'B' || c == 'L' || c == 'V')
      continue;
    if (m.compare(i, 2, "MI") == 0 || m.compare(i, 2, "PR") == 0) {
      ++i;
      continue;
    }
    return false;
  }
  return digit;
}

namespace {

// An integer's own digits, all of them (a double's are its first 15).
Decimal IntegerDecimal(long long value) {
  // Example: 1200 gives digits "12" and exponent 4, in the same form as ToDecimal. LLONG_MIN also
  // works, because the '-' is cut from its decimal text rather than negated.
  Decimal d;
  if (value == 0)
    return d;
  d.negative = value < 0;
  d.digits = std::to_string(value).substr(d.negative ? 1 : 0);
  d.exponent = static_cast<int>(d.digits.size());
  while (d.digits.back() == '0')
    d.digits.pop_back();
  return d;
}

// A number mask taken apart: its modifiers, and the digits on each side of its point.
struct NumberModel {
  // Each flag records a modifier removed from the mask before body is built: FM at the front, MI
  // at the end, S at either end, and $ or B wherever it stands.
  bool fm = false, trailingMinus = false, leadingS = false, trailingS = false, dollar = false;
  bool blank = false; // B: a zero integer part shows as blanks
  std::string body;   // digits, separators and the point
  // Index in body of the first '.' or 'D', or npos when the mask has no point.
  std::size_t point = std::string::npos;
  // The two masks are body on either side of point, and the digit counts count only their 9s and
  // 0s, so "9,990.99" has 4 and 2.
  std::string intMask, fracMask;
  int intDigits = 0, fracDigits = 0;
};

int MaskDigits(std::string_view mask) {
  return static_cast<int>(std::count_if(mask.begin(), mask.end(), [](char c) { return c == '9' || c == '0'; }));
}

// Example: "FM$9,990.99MI" sets fm, trailingMinus and dollar, leaving body "9,990.99". Any
// character other than 9, 0, ',', '.', G and D left after the modifiers are taken raises
// ORA-01481.
NumberModel ParseNumberModel(std::string_view maskText) {
  NumberModel model;
  std::string mask = UpperCase(maskText);
  if (mask.rfind("FM", 0) == 0) {
    model.fm = true;
    mask = mask.substr(2);
  }
  if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, "MI") == 0) {
    model.trailingMinus = true;
    mask.resize(mask.size() - 2);
  }
  if (!mask.empty() && mask.front() == 'S') {
    model.leadingS = true;
    mask.erase(0, 1);
  } else if (!mask.empty() && mask.back() == 'S') {
    model.trailingS = true;
    mask.pop_back();
  }
  for (char c : mask) {
    if (c == '$') {
      model.dollar = true;
      continue;
    }
    if (c == 'B') {
      model.blank = true;
      continue;
    }
    if (c != '9' && c != '0' && c != ',' && c != '.' && c != 'G' && c != 'D')
      RaiseOracle(ora::InvalidNumberFormat, "invalid number format model");
    model.body += c;
  }
  model.point = model.body.find_first_of(".D");
  model.intMask = model.point == std::string::npos ? model.body : model.body.substr(0, model.point);
  model.fracMask = model.point == std::string::npos ? std::string() : model.body.substr(model.point + 1);
  model.intDigits = MaskDigits(model.intMask);
  model.fracDigits = MaskDigits(model.fracMask);
  return model;
}

// The integer part, right to left; zeros show from the leftmost '0' of the mask on.
std::string MaskedInteger(const NumberModel& model, const std::string& integer, NumericChars chars) {
  // Works right to left, so the integer's last digit meets the mask's last digit place. Places
  // with no digit left become '0' at or right of the leftmost mask '0', and blanks otherwise.
  // Example: in "9,990", integer "1234" gives "1,234", "5" gives "    5", and an empty integer
  // gives "    0".
  const std::string& intMask = model.intMask;
  std::size_t firstZero = intMask.find('0');
  std::string out;
  int di = static_cast<int>(integer.size()) - 1;
  // Zero with no fraction digits still shows one "0".
  bool forceZero = integer.empty() && model.fracDigits == 0;
  for (int i = static_cast<int>(intMask.size()) - 1; i >= 0; --i) {
    char c = intMask[static_cast<std::size_t>(i)];
    if (c == ',' || c == 'G') {
      // a separator prints only with a digit on its left
      bool digitLeft = di >= 0 || (firstZero != std::string::npos && static_cast<std::size_t>(i) > firstZero);
      // A group separator with nothing printed on its left becomes a blank so the field keeps its
      // width; ',' stays itself and G becomes chars.group.
      out.insert(out.begin(), digitLeft ? (c == ',' ? ',' : chars.group) : ' ');
      continue;
    }
    if (di >= 0) {
      out.insert(out.begin(), integer[static_cast<std::size_t>(di--)]);
    } else if ((firstZero != std::string::npos && static_cast<std::size_t>(i) >= firstZero) || forceZero) {
      out.insert(out.begin(), '0');
      forceZero = false;
    } else {
      out.insert(out.begin(), ' ');
    }
  }
  return out;
}

// The point and the fraction's digits, already as many as the mask has.
std::string MaskedFraction(const NumberModel& model, const std::string& fraction, NumericChars chars) {
  assert(model.point != std::string::npos);
  // Copies one fraction digit for each 9 or 0 of fracMask, in order, and a group character for any
  // separator there.
  std::string frac;
  std::size_t fi = 0;
  for (char c : model.fracMask) {
    if (c == '9' || c == '0') {
      assert(fi < fraction.size()); // the caller gives the fraction as many digits as the mask has
      frac += fraction[fi++];
    } else {
      frac += c == ',' ? ',' : chars.group;
    }
  }
  if (model.fm) {
    // fill mode drops trailing zeros that stand on a '9'
    std::size_t keep = frac.size();
    std::size_t mi = model.fracMask.size();
    // Example: fracMask "999" with "500" keeps "5", while "990" with "500" keeps all three digits
    // because the last zero stands on a '0'.
    while (keep > 0 && frac[keep - 1] == '0' && model.fracMask[mi - 1] == '9') {
      --keep;
      --mi;
    }
    frac.resize(keep);
  }
  // A '.' in the mask prints as '.', and a D prints as chars.decimal.
  return (model.body[model.point] == '.' ? '.' : chars.decimal) + frac;
}

// The sign sits just before the first non-blank character, or after the number for MI and a trailing S.
void PlaceSign(const NumberModel& model, bool negative, std::string& out) {
  // A plain mask puts '-' or a blank before the first non-blank character, so -12.5 in "99.99"
  // gives "-12.50" and 12.5 gives " 12.50". A leading S writes '+' or '-' there instead, MI and a
  // trailing S append the sign, and $ follows whatever leading sign there is.
  std::size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos)
    first = out.size();
  std::string sign;
  if (model.leadingS)
    sign = negative ? "-" : "+";
  else if (!model.trailingMinus && !model.trailingS)
    sign = negative ? "-" : " ";
  if (model.dollar)
    sign += "$";
  out.insert(first, sign);
  if (model.trailingMinus)
    out += negative ? "-" : " ";
  if (model.trailingS)
    out += negative ? "-" : "+";
}

std::string FormatDecimalMask(Decimal d, std::string_view maskText, NumericChars chars) {
  // Rounds to the mask's fraction digits first, so the width test and the sign see the rounded
  // value: -0.001 in "9.99" rounds to zero and shows no '-'. Example: 1234.5 in "9,999.99" splits
  // into "1234" and "50" and prints " 1,234.50".
  NumberModel model = ParseNumberModel(maskText);
  RoundDigits(d, d.exponent + model.fracDigits);
  bool negative = d.negative && !d.digits.empty();
  std::string integer, fraction;
  Split(d, integer, fraction);
  // Pads the fraction with zeros to exactly fracDigits, which MaskedFraction relies on; after
  // rounding it is never longer.
  fraction.resize(static_cast<std::size_t>(model.fracDigits), '0');
  if (static_cast<int>(integer.size()) > model.intDigits) {
    // Too wide for the mask: Oracle fills the field with '#'.
    std::size_t width = model.body.size() + 1 + (model.dollar ? 1 : 0);
    return std::string(width, '#');
  }
  if (model.blank && integer.empty()) { // B: zero is all blanks; a fraction shows without the integer's zeros
    if (d.digits.empty())
      return model.fm ? std::string() : std::string(model.body.size() + 1 + (model.dollar ? 1 : 0), ' ');
    // Turning the mask's 0s into 9s lets 0.5 in "B90.99" print "   .50" rather than "  0.50".
    std::replace(model.intMask.begin(), model.intMask.end(), '0', '9');
  }
  std::string out = MaskedInteger(model, integer, chars);
  if (model.point != std::string::npos)
    out += MaskedFraction(model, fraction, chars);
  PlaceSign(model, negative, out);
  // FM trims the blanks on both sides, including the blank sign column of a positive number.
  if (model.fm) {
    std::size_t lead = out.find_first_not_of(' ');
    out = lead == std::string::npos ? std::string() : out.substr(lead);
    while (!out.empty() && out.back() == ' ')
      out.pop_back();
  }
  return out;
}

} // namespace

std::string FormatNumberMask(double value, std::string_view mask, NumericChars chars) {
  return FormatDecimalMask(ToDecimal(value), mask, chars);
}

// Integers bypass ToDecimal, so all their digits reach the mask, not only 15.
std::string FormatNumberMask(long long value, std::string_view mask, NumericChars chars) {
  return FormatDecimalMask(IntegerDecimal(value), mask, chars);
}

std::optional<OracleNumber> ParseNumberMask(std::string_view text, std::string_view maskText, NumericChars chars) {
  // Reduces the text to plain number text and lets ParseOracleNumber read it. '$' is always
  // dropped, group characters only when the mask has ',' or G, and chars.decimal becomes '.' only
  // when the mask has D. A trailing '-' moves to the front, so "1,234.50-" with "9,999.99MI"
  // becomes "-1234.50" before it is read.
  std::string mask = UpperCase(maskText);
  bool commaGroups = mask.find(',') != std::string::npos;
  bool gGroups = mask.find('G') != std::string::npos;
  bool dPoint = mask.find('D') != std::string::npos;
  std::string clean;
  for (char c : text) {
    if (c == '$')
      continue;
    if ((commaGroups && c == ',') || (gGroups && c == chars.group))
      continue;
    if (dPoint && c == chars.decimal) {
      clean += '.';
      continue;
    }
    clean += c;
  }
  if (!clean.empty() && clean.back() == '-') { // MI
    clean.pop_back();
    clean.insert(clean.begin(), '-');
  }
  return ParseOracleNumber(clean);
}

// ---------------------------------------------------------------------------------------------------------
// Date masks

namespace {

// Full names in upper case and in calendar order; readers compare upper-cased text against them,
// and writers case them through Cased.
const char* const MonthNames[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                  "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Index 0 is Sunday, which is DayOfWeek minus one.
const char* const DayNames[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

// The elements of a date model, longest first: the model matches "MONTH" before "MON". `Literal` is text of
// the model's own (punctuation, "quoted").
enum class DateElement : unsigned char {
  // Each enumerator's value is its row in DateSteps, as the static_asserts below check.
  SSSSS,
  YYYY,
  RRRR,
  HH24,
  HH12,
  Month,
  YYY,
  DDD,
  Mon,
  Day,
  AMDots,
  PMDots,
  YY,
  RR,
  MM,
  DD,
  DY,
  HH,
  MI,
  SS,
  AM,
  PM,
  Q,
  WW,
  W,
  J,
  D,
  Y,
  FM,
  FX,
  Literal
};
// Literal is last, so its value is the count of real elements and the size DateSteps must have.
constexpr std::size_t DateElementCount = static_cast<std::size_t>(DateElement::Literal);

struct Element {
  // With id Literal the element is the text in literal; otherwise id names the model element.
  DateElement id = DateElement::Literal;
  std::string literal;
  bool lower = false; // "Mon", "mon": case of names follows the model
  bool capital = false;
};

// Example: an element written "Mon" gives "Jan", "mon" gives "jan", and any other spelling keeps
// the upper-case name. Names padded to 9 characters are cased after padding, which leaves the
// blanks unchanged.
std::string Cased(std::string name, const Element& e) {
  if (e.lower)
    return AnsiLowerCase(name);
  if (e.capital && !name.empty())
    return name.substr(0, 1) + AnsiLowerCase(name.substr(1));
  return name;
}

std::string ZeroPadded(long long value, int width) {
  char buf[32];
  // The width is a minimum: 7 with width 2 gives "07", while 12345 with width 3 stays "12345".
  std::snprintf(buf, sizeof buf, "%0*lld", width, value);
  return buf;
}

// Reads a text against a date model, element by element; what the model leaves out takes its default.
class DateReader {
public:
  // A year and month missing from the text default to those of now; the day defaults to 1 and the
  // time to midnight through the field initializers.
  DateReader(std::string_view text, TDateTime now) : text_(text) {
    int nowD;
    DecodeDate(now, nowY_, nowM_, nowD);
    y_ = nowY_;
    m_ = nowM_;
  }

  TDateTime Read(const std::vector<Element>& model);

  // The steps of the elements, one each (DateSteps).
  void FullYear(const Element&) { y_ = ReadInt(4); }
  void RoundedYear(const Element& e);
  void LastYearDigits(const Element& e);
  void MonthNumber(const Element&) { m_ = ReadTwoDigits(1, 12, ora::InvalidMonth, "not a valid month"); }
  void MonthName(const Element& e) {
    m_ = ReadName(MonthNames, 12, e.id == DateElement::Mon, ora::InvalidMonth, "not a valid month") + 1;
  }
  void DayOfMonth(const Element&) {
    d_ = ReadTwoDigits(1, 31, ora::DayOfMonthOutOfRange, "day of month must be between 1 and last day of month");
  }
  void DayOfYear(const Element&);
  void DayName(const Element& e) {
    // weekday_ only checks the composed date in Compose; it never moves it.
    weekday_ = ReadName(DayNames, 7, e.id == DateElement::DY, ora::InvalidDayOfWeek, "not a valid day of the week");
  }
  // D is read only to move past its digit; its value does not enter the date.
  void WeekdayNumber(const Element&) { ReadNumber(1); }
  void Hour24(const Element&) { h_ = ReadTwoDigits(0, 23, ora::Hour24OutOfRange, "hour must be between 0 and 23"); }
  void Hour12(const Element&) {
    h_ = ReadTwoDigits(1, 12, ora::Hour12OutOfRange, "hour must be between 1 and 12");
    twelve_ = true;
  }
  void Minutes(const Element&) {
    mi_ = ReadTwoDigits(0, 59, ora::MinutesOutOfRange, "minutes must be between 0 and 59");
  }
  void Seconds(const Element&) {
    s_ = ReadTwoDigits(0, 59, ora::SecondsOutOfRange, "seconds must be between 0 and 59");
  }
  void SecondsOfDay(const Element&);
  void Meridian(const Element&);
  // A Julian day is the whole date.
  void Julian(const Element&) { julian_ = static_cast<double>(ReadNumber(7) - 2415019); }
  void Nothing(const Element&) {}

private:
  void SkipBlanks() {
    while (i_ < text_.size() && text_[i_] == ' ')
      ++i_;
  }

  // Reads at most maxDigits digits after blanks, so "YYYYMMDD" takes four, two and two digits from
  // one unbroken run. A sign is accepted only for elements of four or more digits: the years,
  // SSSSS and J. read_ keeps the count of digits taken, which RoundedYear uses, and no digit at
  // all raises ORA-01858.
  long long ReadNumber(int maxDigits) {
    SkipBlanks();
    long long v = 0;
    read_ = 0;
    bool negative = false;
    if (i_ < text_.size() && (text_[i_] == '-' || text_[i_] == '+') && maxDigits >= 4) {
      negative = text_[i_] == '-';
      ++i_;
    }
    while (i_ < text_.size() && read_ < maxDigits && IsAsciiDigit(text_[i_])) {
      v = v * 10 + (text_[i_] - '0');
      ++i_;
      ++read_;
    }
    if (read_ == 0)
      RaiseOracle(ora::NonNumericCharacter, "a non-numeric character was found where a numeric was expected");
    return negative ? -v : v;
  }

  int ReadInt(int maxDigits) { return static_cast<int>(ReadNumber(maxDigits)); }

  // A month, day, hour, minute or second, refused outside [low, high].
  int ReadTwoDigits(int low, int high, int code, std::string_view message) {
    int v = ReadInt(2);
    if (v < low || v > high)
      RaiseOracle(code, message);
    return v;
  }

  // The index of the name (or its first three letters) the text holds.
  int ReadName(const char* const* names, int count, bool abbreviated, int code, std::string_view message) {
    // For each name in order, tries the full name and then its first three letters,
    // case-insensitively; an abbreviated element tries only the three letters, and the first match
    // wins. Example: "Jun" under MONTH fails "JUNE", matches "JUN" and gives 5. When nothing
    // matches, the given code is raised.
    SkipBlanks();
    for (int k = 0; k < count; ++k) {
      std::string full = names[k];
      std::string candidates[2] = {full, full.substr(0, 3)};
      for (int c = abbreviated ? 1 : 0; c < 2; ++c) {
        const std::string& cand = candidates[c];
        if (i_ + cand.size() <= text_.size() && UpperCase(text_.substr(i_, cand.size())) == cand) {
          i_ += cand.size();
          return k;
        }
      }
    }
    RaiseOracle(code, message);
  }

  // punctuation in the model matches any punctuation or blank in the text
  void MatchLiteral(std::string_view lit) {
    // Example: under model "YYYY-MM-DD" a '/' or a blank is read for '-', up to as many
    // punctuation characters as the literal has. When the text has a letter or digit where the
    // model has punctuation, nothing is consumed and the next element reads on. A literal of
    // letters or digits must match the text case-insensitively, or ORA-01861 is raised. Read calls
    // this only while text remains, so text_[i_] exists.
    if (!IsAsciiAlnum(text_[i_])) {
      ++i_;
      while (lit.size() > 1 && i_ < text_.size() && !IsAsciiAlnum(text_[i_]))
        ++i_, lit.remove_prefix(1);
    } else if (!lit.empty() && IsAsciiAlnum(lit[0])) {
      if (UpperCase(text_.substr(i_, lit.size())) != UpperCase(lit))
        RaiseOracle(ora::DateFormatMismatch, "literal does not match format string");
      i_ += lit.size();
    }
  }

  TDateTime Compose();

  std::string_view text_;
  std::size_t i_ = 0;
  int read_ = 0; // digits the last number had
  int nowY_ = 0, nowM_ = 0;
  // These start at the defaults Compose uses when the model or the text leaves a field out.
  int y_ = 0, m_ = 0, d_ = 1, h_ = 0, mi_ = 0, s_ = 0;
  int dayOfYear_ = 0; // DDD, when the model has it
  int weekday_ = -1;  // DY or DAY: 0 for Sunday
  // twelve_ marks HH or HH12 and meridian_ an AM/PM element; either makes Compose treat h_ as a
  // 12-hour value.
  bool pm_ = false, meridian_ = false, twelve_ = false;
  // Set only by J, after which Read returns it without calling Compose.
  std::optional<TDateTime> julian_;
};

// Writes a date-time against a date model; FM switches the padding of numbers and names off and on again.
class DateWriter {
public:
  // All fields come from decoding value once; the steps for weekdays, day of year and weeks work
  // from value_ itself.
  explicit DateWriter(TDateTime value) : value_(value) {
    int ms;
    DecodeDateTime(value, y_, m_, d_, h_, mi_, s_, ms);
  }

  std::string Write(const std::vector<Element>& model);

  // The steps of the elements, one each (DateSteps).
  void YearDigits(const Element& e);
  void MonthNumber(const Element&) { Number(m_, 2); }
  void MonthName(const Element& e) { Name(MonthNames[m_ - 1], e); }
  void MonthAbbreviation(const Element& e) { out_ += Cased(std::string(MonthNames[m_ - 1]).substr(0, 3), e); }
  void DayOfMonth(const Element&) { Number(d_, 2); }
  // The year's first day is day 1, and floor drops the time of day before counting.
  void DayOfYear(const Element&) { Number(static_cast<long long>(std::floor(value_) - EncodeDate(y_, 1, 1)) + 1, 3); }
  void WeekdayNumber(const Element&) { Number(DayOfWeek(value_), 1); }
  void DayName(const Element& e) { Name(DayNames[DayOfWeek(value_) - 1], e); }
  void DayAbbreviation(const Element& e) {
    out_ += Cased(std::string(DayNames[DayOfWeek(value_) - 1]).substr(0, 3), e);
  }
  void Hour24(const Element&) { Number(h_, 2); }
  // Hours 0 and 12 both print as 12.
  void Hour12(const Element&) { Number(h_ % 12 == 0 ? 12 : h_ % 12, 2); }
  void Minutes(const Element&) { Number(mi_, 2); }
  void Seconds(const Element&) { Number(s_, 2); }
  void SecondsOfDay(const Element&) { Number(h_ * 3600 + mi_ * 60 + s_, 5); }
  void Meridian(const Element& e) { out_ += Cased(h_ < 12 ? "AM" : "PM", e); }
  void MeridianDots(const Element& e) { out_ += Cased(h_ < 12 ? "A.M." : "P.M.", e); }
  void Quarter(const Element&) { Number((m_ - 1) / 3 + 1, 1); }
  void WeekOfYear(const Element&) {
    // Weeks count in 7-day blocks from the year's first day rather than from a weekday, so days 1
    // to 7 are week 1; the week of the month does the same from the 1st.
    Number(static_cast<long long>(std::floor(value_) - EncodeDate(y_, 1, 1)) / 7 + 1, 2);
  }
  void WeekOfMonth(const Element&) { Number((d_ - 1) / 7 + 1, 1); }
  void Julian(const Element&) { Number(static_cast<long long>(std::floor(value_)) + 2415019, 7); }
  // Each FM toggles, so a second FM in the model turns padding back on.
  void FillMode(const Element&) { fm_ = !fm_; }
  void Nothing(const Element&) {}

private:
  // Outside FM, numbers are zero-padded to the element's width; in FM they print bare, so month 3
  // gives "03" or "3".
  void Number(long long v, int width) { out_ += fm_ ? std::to_string(v) : ZeroPadded(v, width); }
  // A month's or a day's full name, blank-padded to the longest unless in fill mode.
  void Name(std::string name, const Element& e) {
    // 9 is the length of the longest month and day names, so padded names line up.
    if (!fm_)
      name.resize(9, ' ');
    out_ += Cased(name, e);
  }

  TDateTime value_;
  int y_ = 0, m_ = 0, d_ = 0, h_ = 0, mi_ = 0, s_ = 0;
  bool fm_ = false;
  std::string out_;
};

// What each element of a date model is, read and written; indexed by DateElement.
struct DateStep {
  // name is the upper-case spelling that ModelElement matches; read and write are called through
  // member pointers on the DateReader or DateWriter that holds the fields.
  DateElement id;
  std::string_view name;
  void (DateReader::*read)(const Element&); // nullptr: TO_DATE does not take the element
  void (DateWriter::*write)(const Element&);
};

using R = DateReader;
using W = DateWriter;
using E = DateElement;
// The rows for Q, WW and W have no read step, so a model using them cannot be read and raises
// ORA-01821. AM, PM and their dotted forms share one read step, which accepts either spelling of
// either meridian.
constexpr DateStep DateSteps[] = {
    {E::SSSSS, "SSSSS", &R::SecondsOfDay, &W::SecondsOfDay},
    {E::YYYY, "YYYY", &R::FullYear, &W::YearDigits},
    {E::RRRR, "RRRR", &R::RoundedYear, &W::YearDigits},
    {E::HH24, "HH24", &R::Hour24, &W::Hour24},
    {E::HH12, "HH12", &R::Hour12, &W::Hour12},
    {E::Month, "MONTH", &R::MonthName, &W::MonthName},
    {E::YYY, "YYY", &R::LastYearDigits, &W::YearDigits},
    {E::DDD, "DDD", &R::DayOfYear, &W::DayOfYear},
    {E::Mon, "MON", &R::MonthName, &W::MonthAbbreviation},
    {E::Day, "DAY", &R::DayName, &W::DayName},
    {E::AMDots, "A.M.", &R::Meridian, &W::MeridianDots},
    {E::PMDots, "P.M.", &R::Meridian, &W::MeridianDots},
    {E::YY, "YY", &R::LastYearDigits, &W::YearDigits},
    {E::RR, "RR", &R::RoundedYear, &W::YearDigits},
    {E::MM, "MM", &R::MonthNumber, &W::MonthNumber},
    {E::DD, "DD", &R::DayOfMonth, &W::DayOfMonth},
    {E::DY, "DY", &R::DayName, &W::DayAbbreviation},
    {E::HH, "HH", &R::Hour12, &W::Hour12},
    {E::MI, "MI", &R::Minutes, &W::Minutes},
    {E::SS, "SS", &R::Seconds, &W::Seconds},
    {E::AM, "AM", &R::Meridian, &W::Meridian},
    {E::PM, "PM", &R::Meridian, &W::Meridian},
    {E::Q, "Q", nullptr, &W::Quarter},
    {E::WW, "WW", nullptr, &W::WeekOfYear},
    {E::W, "W", nullptr, &W::WeekOfMonth},
    {E::J, "J", &R::Julian, &W::Julian},
    {E::D, "D", &R::WeekdayNumber, &W::WeekdayNumber},
    {E::Y, "Y", &R::LastYearDigits, &W::YearDigits},
    {E::FM, "FM", &R::Nothing, &W::FillMode},
    {E::FX, "FX", &R::Nothing, &W::Nothing},
};
static_assert(std::size(DateSteps) == DateElementCount, "one row for each element of a date model");
// Checked at compile time. Each row's id must equal its index, so StepOf can index directly. No
// row may come before a longer name that begins with its own, so the first prefix match in
// ModelElement is the longest: "MON" after "MONTH" and "HH" after "HH24" pass.
static_assert(
    [] {
      for (std::size_t k = 0; k < DateElementCount; ++k) {
        if (DateSteps[k].id != static_cast<DateElement>(k))
          return false;
        for (std::size_t later = k + 1; later < DateElementCount; ++later) // longest first
          if (DateSteps[later].name.size() > DateSteps[k].name.size() &&
              DateSteps[later].name.starts_with(DateSteps[k].name))
            return false;
      }
      return true;
    }(),
    "the rows stand in the order of DateElement, none after a shorter name it begins with");

const DateStep& StepOf(const Element& e) {
  assert(e.id != DateElement::Literal);
  return DateSteps[static_cast<std::size_t>(e.id)];
}

// The power of ten of the last digits of the year an element names (100 for YY).
int YearDigitsUnit(const Element& e) {
  // Ten raised to the length of the element's name: YYYY gives 10000, YY 100 and Y 10.
  int unit = 1;
  for (std::size_t k = 0; k < StepOf(e).name.size(); ++k)
    unit *= 10;
  return unit;
}

TDateTime DateReader::Read(const std::vector<Element>& model) {
  for (const Element& e : model) {
    // A model longer than its text: the rest takes its defaults.
    if (i_ >= text_.size())
      break;
    if (e.id == DateElement::Literal) {
      MatchLiteral(e.literal);
      continue;
    }
    auto read = StepOf(e).read;
    if (read == nullptr)
      RaiseOracle(ora::DateFormatNotRecognized, "date format not recognized");
    (this->*read)(e);
    // J sets julian_ and ends reading at once, so later elements and any trailing text are not
    // examined.
    if (julian_)
      return *julian_;
  }
  // Trailing blanks are allowed; any other leftover text raises ORA-01830.
  SkipBlanks();
  if (i_ < text_.size())
    RaiseOracle(ora::DateFormatEndsEarly, "date format picture ends before converting entire input string");
  return Compose();
}

// RR and RRRR: two digits choose the century nearest the current year.
void DateReader::RoundedYear(const Element& e) {
  // With at most two digits read, the century comes from the current year. If the current year's
  // last two digits are under 50, values 0 to 49 stay in this century and 50 to 99 go to the
  // previous one. If they are 50 or more, 0 to 49 go to the next century and 50 to 99 stay. Three
  // or four digits under RRRR are the year as written.
  long long v = ReadNumber(e.id == DateElement::RR ? 2 : 4);
  if (read_ <= 2) {
    int century = nowY_ / 100, yy = nowY_ % 100;
    int base = v < 50 ? (yy < 50 ? century : century + 1) : (yy < 50 ? century - 1 : century);
    y_ = static_cast<int>(base * 100 + v);
  } else {
    y_ = static_cast<int>(v);
  }
}

// YYY, YY, Y: the digits before them are the current year's.
void DateReader::LastYearDigits(const Element& e) {
  // The current year keeps its digits above unit, and the read digits replace the rest, so Y
  // reading 7 gives the current decade's year ending in 7.
  int unit = YearDigitsUnit(e);
  y_ = nowY_ / unit * unit + ReadInt(static_cast<int>(StepOf(e).name.size()));
}

void DateReader::DayOfYear(const Element&) {
  // 366 passes here; Compose refuses it outside leap years once the year is known.
  dayOfYear_ = ReadInt(3);
  if (dayOfYear_ < 1 || dayOfYear_ > 366)
    RaiseOracle(DayOfYearOutOfRange, "day of year must be between 1 and 365 (366 for leap year)");
}

void DateReader::SecondsOfDay(const Element&) {
  // Example: 3725 gives 1 hour, 2 minutes and 5 seconds.
  long long v = ReadNumber(5);
  if (v > 86399)
    RaiseOracle(SecondsInDayOutOfRange, "seconds in day must be between 0 and 86399");
  h_ = static_cast<int>(v / 3600);
  mi_ = static_cast<int>(v / 60 % 60);
  s_ = static_cast<int>(v % 60);
}

void DateReader::Meridian(const Element&) {
  SkipBlanks();
  // Looks at up to four characters and accepts PM, P.M., AM or A.M. whichever of the four elements
  // the model has; a '.' as the second character means the dotted form, and four characters are
  // consumed.
  std::string rest = UpperCase(text_.substr(i_, 4));
  meridian_ = true;
  if (rest.rfind("PM", 0) == 0 || rest.rfind("P.M.", 0) == 0)
    pm_ = true;
  else if (!(rest.rfind("AM", 0) == 0 || rest.rfind("A.M.", 0) == 0))
    RaiseOracle(ora::AmPmRequired, "AM/A.M. or PM/P.M. required");
  i_ += rest[1] == '.' ? 4 : 2;
}

TDateTime DateReader::Compose() {
  // Example: 12 AM gives 0, 12 PM gives 12, and 3 PM gives 15.
  if (twelve_ || meridian_) {
    if (h_ == 12)
      h_ = 0;
    if (pm_)
      h_ += 12;
  }
  if (y_ < 1 || y_ > 9999)
    RaiseOracle(ora::YearOutOfRange, "(full) year must be between -4713 and +9999, and not be 0");
  TDateTime day = 0;
  // DDD wins over any month and day the model also read.
  if (dayOfYear_ > 0) {
    if (dayOfYear_ > (IsLeapYear(y_) ? 366 : 365))
      RaiseOracle(DayOfYearOutOfRange, "day of year must be between 1 and 365 (366 for leap year)");
    day = EncodeDate(y_, 1, 1) + (dayOfYear_ - 1);
  } else {
    if (d_ > DaysInAMonth(y_, m_))
      RaiseOracle(ora::DayNotValidForMonth, "date not valid for month specified");
    day = EncodeDate(y_, m_, d_);
  }
  // DayOfWeek counts Sunday as 1, while weekday_ counts it as 0.
  if (weekday_ >= 0 && DayOfWeek(day) != weekday_ + 1)
    RaiseOracle(DayOfWeekConflict,
                std::string("day of week conflicts with Julian date: the date is no ") + DayNames[weekday_]);
  // The time of day is added as a fraction of one day.
  return day + (h_ * 3600 + mi_ * 60 + s_) / SecsPerDay;
}

std::string DateWriter::Write(const std::vector<Element>& model) {
  for (const Element& e : model) {
    if (e.id == DateElement::Literal)
      out_ += e.literal;
    else
      (this->*StepOf(e).write)(e);
  }
  return out_;
}

// YYYY and RRRR the whole year, YYY, YY and RR, Y its last digits.
void DateWriter::YearDigits(const Element& e) {
  // Example: for a year ending in 05, YY prints "05" and Y prints "5"; YYYY and RRRR take y_
  // modulo 10000, which is the whole year up to 9999.
  Number(y_ % YearDigitsUnit(e), static_cast<int>(StepOf(e).name.size()));
}

// The element of the model at i, by the longest name it begins with; nullopt for none.
std::optional<Element> ModelElement(std::string_view mask, std::size_t i) {
  // Scans DateSteps in table order and takes the first name matching at i, case-insensitively; the
  // table's order makes that the longest. Casing: "Mon" sets capital, "mon" or "mON" sets lower,
  // and "MON" sets neither.
  for (const DateStep& step : DateSteps) {
    std::size_t len = step.name.size();
    if (i + len <= mask.size() && UpperCase(mask.substr(i, len)) == step.name) {
      Element e;
      e.id = step.id;
      e.capital = IsAsciiUpper(mask[i]) && len > 1 && IsAsciiLower(mask[i + 1]);
      e.lower = IsAsciiLower(mask[i]);
      return e;
    }
  }
  return std::nullopt;
}

// Splits the mask left to right. Text in double quotes becomes one literal, running to the end of
// the mask when unclosed. A recognized element is taken by its longest name, and any other letter
// or digit raises ORA-01821. Each remaining character becomes a one-character literal. Example:
// "DD-Mon-YYYY" gives DD, "-", Mon, "-", YYYY.
std::vector<Element> ParseModel(std::string_view mask) {
  std::vector<Element> out;
  std::size_t i = 0;
  while (i < mask.size()) {
    char c = mask[i];
    if (c == '"') {
      std::size_t end = mask.find('"', i + 1);
      Element e;
      e.literal = std::string(mask.substr(i + 1, (end == std::string_view::npos ? mask.size() : end) - i - 1));
      out.push_back(e);
      i = end == std::string_view::npos ? mask.size() : end + 1;
      continue;
    }
    if (std::optional<Element> e = ModelElement(mask, i)) {
      i += StepOf(*e).name.size();
      out.push_back(std::move(*e));
      continue;
    }
    if (IsAsciiAlnum(c))
      RaiseOracle(ora::DateFormatNotRecognized, "date format not recognized");
    Element e;
    e.literal = std::string(1, c);
    out.push_back(e);
    ++i;
  }
  return out;
}

} // namespace

// NaN fails both comparisons and is refused as well.
void CheckDateRange(TDateTime value) {
  // 0001-01-01 is day -693593 and 9999-12-31 day 2958465
  if (!(value >= -693593.0 && value < 2958466.0))
    RaiseOracle(ora::YearOutOfRange, "(full) year must be between -4713 and +9999, and not be 0");
}

std::string FormatDateMask(TDateTime value, std::string_view mask) {
  // The range is checked first, so DateWriter only decodes values within it.
  CheckDateRange(value);
  return DateWriter(value).Write(ParseModel(mask));
}

TDateTime ParseDateMask(std::string_view text, std::string_view mask, TDateTime now) {
  std::vector<Element> model = ParseModel(mask);
  return DateReader(text, now).Read(model);
}

TDateTime TruncDate(TDateTime value, std::string_view unitText) {
  // Decodes once and rebuilds the start of the unit; HH and MI keep the whole hours or minutes of
  // the same day. D, DAY and DY go back to the last Sunday, and IW to the last Monday: (DayOfWeek
  // + 5) % 7 is 0 on a Monday and 6 on a Sunday. Any other unit raises ORA-01898.
  CheckDateRange(value);
  std::string unit = UpperCase(unitText);
  int y, m, d, h, mi, s, ms;
  DecodeDateTime(value, y, m, d, h, mi, s, ms);
  if (unit == "DD" || unit == "DDD" || unit == "J")
    return EncodeDate(y, m, d);
  if (unit == "MM" || unit == "MON" || unit == "MONTH" || unit == "RM")
    return EncodeDate(y, m, 1);
  if (unit == "YYYY" || unit == "YEAR" || unit == "YY" || unit == "Y" || unit == "YYY" || unit == "RRRR" ||
      unit == "RR" || unit == "SYYYY" || unit == "SYEAR")
    return EncodeDate(y, 1, 1);
  if (unit == "Q")
    return EncodeDate(y, (m - 1) / 3 * 3 + 1, 1);
  if (unit == "HH" || unit == "HH24" || unit == "HH12")
    return EncodeDate(y, m, d) + h / HoursPerDay;
  if (unit == "MI")
    return EncodeDate(y, m, d) + (h * 60 + mi) / MinsPerDay;
  if (unit == "D" || unit == "DAY" || unit == "DY") // the week's first day, Sunday
    return EncodeDate(y, m, d) - (DayOfWeek(value) - 1);
  if (unit == "IW") // ISO week: Monday
    return EncodeDate(y, m, d) - ((DayOfWeek(value) + 5) % 7);
  RaiseOracle(ora::TooManyPrecisionSpecifiers, "too many precision specifiers");
}

TDateTime RoundDate(TDateTime value, std::string_view unitText) {
  // DD rounds at noon to the nearest midnight. Months round up from the 16th, years from July, and
  // hours and minutes to the nearest. Every other unit, such as Q, D or IW, falls back to
  // TruncDate and its check of the unit.
  CheckDateRange(value);
  std::string unit = UpperCase(unitText);
  int y, m, d, h, mi, s, ms;
  DecodeDateTime(value, y, m, d, h, mi, s, ms);
  if (unit == "DD" || unit == "DDD" || unit == "J")
    return std::floor(value + 0.5);
  if (unit == "MM" || unit == "MON" || unit == "MONTH")
    return d >= 16 ? AddMonths(EncodeDate(y, m, 1), 1) : EncodeDate(y, m, 1);
  if (unit == "YYYY" || unit == "YEAR" || unit == "YY" || unit == "Y" || unit == "RRRR")
    return m >= 7 ? EncodeDate(y + 1, 1, 1) : EncodeDate(y, 1, 1);
  if (unit == "HH" || unit == "HH24")
    return std::floor(value * HoursPerDay + 0.5) / HoursPerDay;
  if (unit == "MI")
    return std::floor(value * MinsPerDay + 0.5) / MinsPerDay;
  return TruncDate(value, unit);
}

TDateTime AddMonths(TDateTime value, int months) {
  // Works on a month count, year times 12 plus month minus one, so carrying into other years needs
  // no special case. The last day of a month stays the last day, and a day past the end of the
  // target month is clipped: a 31st plus one month gives the last day of a shorter month. The 28th
  // of a 28-day February plus one month gives the 31st. The time of day is kept.
  CheckDateRange(value);
  int y, m, d;
  DecodeDate(value, y, m, d);
  double time = value - std::floor(value);
  bool lastDay = d == DaysInAMonth(y, m);
  long long sum = static_cast<long long>(y) * 12 + (m - 1) + months;
  // A count below 12 is year 0, and 120000 or more is year 10000, both outside the allowed years.
  if (sum < 12 || sum >= 120000)
    RaiseOracle(ora::YearOutOfRange, "(full) year must be between -4713 and +9999, and not be 0");
  int total = static_cast<int>(sum);
  int ny = total / 12, nm = total % 12 + 1;
  if (total < 12 || ny > 9999)
    RaiseOracle(ora::YearOutOfRange, "(full) year must be between -4713 and +9999, and not be 0");
  int last = DaysInAMonth(ny, nm);
  int nd = lastDay || d > last ? last : d;
  return EncodeDate(ny, nm, nd) + time;
}

TDateTime LastDay(TDateTime value) {
  CheckDateRange(value);
  int y, m, d;
  DecodeDate(value, y, m, d);
  // The time of day of value is kept on the last day.
  return EncodeDate(y, m, DaysInAMonth(y, m)) + (value - std::floor(value));
}

double MonthsBetween(TDateTime a, TDateTime b) {
  // The same day of month, or both days the last of their months, gives a whole number. Otherwise
  // the day and time difference counts in 31ths of a month. Example: the 15th against the 1st two
  // months earlier gives 2 + 14/31, about 2.45. The result is negative when a is earlier.
  CheckDateRange(a);
  CheckDateRange(b);
  int y1, m1, d1, y2, m2, d2;
  DecodeDate(a, y1, m1, d1);
  DecodeDate(b, y2, m2, d2);
  double months = (y1 - y2) * 12 + (m1 - m2);
  bool bothLast = d1 == DaysInAMonth(y1, m1) && d2 == DaysInAMonth(y2, m2);
  if (d1 == d2 || bothLast)
    return months;
  double fa = d1 + (a - std::floor(a)), fb = d2 + (b - std::floor(b));
  return months + (fa - fb) / 31.0;
}

// ---------------------------------------------------------------------------------------------------------
// Case

namespace {

// Decodes one UTF-8 code point at i (advancing i); invalid bytes pass as themselves.
unsigned Next(std::string_view s, std::size_t& i) {
  // A lead byte of the form 110xxxxx, 1110xxxx or 11110xxx starts a 2-, 3- or 4-byte sequence. A
  // stray continuation byte, any other lead byte, or a sequence cut off by the end comes back
  // tagged with bit 31, so Put writes that byte back unchanged.
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
  if (len == 1 || i + static_cast<std::size_t>(len) > s.size()) {
    ++i;
    return 0x80000000u | c;
  }
  // 0x7F >> len keeps the payload bits of the lead byte: 5 for two bytes, 4 for three and 3 for
  // four.
  unsigned cp = c & (0x7F >> len);
  for (int k = 1; k < len; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
  i += static_cast<std::size_t>(len);
  return cp;
}

void Put(std::string& out, unsigned cp) {
  // Encodes a code point back to one to four UTF-8 bytes, the inverse of Next.
  if (cp & 0x80000000u) {
    out += static_cast<char>(cp & 0xFF);
  } else if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsLetterOrDigit(unsigned cp) {
  // ASCII letters and digits, and U+00C0 to U+024F except the multiplication and division signs;
  // every other character separates words.
  return (cp < 0x80 && IsAsciiAlnum(cp)) || (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7);
}

} // namespace

std::string OracleInitCap(std::string_view text) {
  // Each letter or digit after a non-letter starts a word and is upper-cased, and the rest of the
  // word is lower-cased; everything else passes through and starts a new word. Example: "hELLO
  // o'nEIL" gives "Hello O'Neil", and since digits count as word characters, "1ST" gives "1st".
  std::string out;
  out.reserve(text.size());
  bool start = true;
  for (std::size_t i = 0; i < text.size();) {
    unsigned cp = Next(text, i);
    bool letter = IsLetterOrDigit(cp);
    Put(out, letter ? (start ? AnsiUpperChar(cp) : AnsiLowerChar(cp)) : cp);
    start = !letter;
  }
  return out;
}

} // namespace kelda::engine
