#include "platform/sys/currency.h"

#include "platform/sys/exceptions.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kelda {
namespace {

// n / d rounded to the nearest integer, ties to even.
std::int64_t DivideHalfEven(__int128 n, __int128 d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  __int128 q = n / d;
  __int128 r = n % d;
  if (r < 0) {
    r = -r;
  }
  const __int128 twice = 2 * r;
  // The remainder is compared doubled, so no fraction is formed: 25/10 gives q 2 and r 5, a tie
  // with q even, so 2 stays; 35/10 steps to 4; -6/10 steps from 0 to -1.
  if (twice > d || (twice == d && (q % 2 != 0))) {
    q += n < 0 ? -1 : 1;
  }
  return static_cast<std::int64_t>(q);
}

} // namespace

Currency::Currency(double value) {
  // nearbyint rounds under the current rounding mode, half to even by default; the range test
  // below is also false for NaN.
  const double scaled = std::nearbyint(value * Scale);
  // Beyond the 64-bit range (and NaN) there is no amount; the runtime's FPU raises there as well.
  if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
    throw EInvalidArgument("Invalid floating point operation");
  raw_ = static_cast<std::int64_t>(scaled);
}

Currency Currency::Parse(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  unsigned __int128 units = 0;
  std::int64_t frac = 0;
  int frac_digits = 0;
  bool any = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, any = true) {
    units = units * 10 + static_cast<unsigned>(text[i] - '0');
    // One unit past the positive limit is let through so that -922337203685477.5808 still parses;
    // the final check decides.
    if (units > static_cast<unsigned __int128>(INT64_MAX / Scale) + 1)
      throw EConvertError("'" + text + "' is not a valid currency value");
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, any = true) {
      if (frac_digits == 4)
        throw EConvertError("'" + text + "' is not a valid currency value");
      frac = frac * 10 + (text[i] - '0');
      ++frac_digits;
    }
  }
  // There must be a digit on at least one side of the dot: ".5" and "5." parse, while "." and ""
  // do not.
  if (!any || i != text.size())
    throw EConvertError("'" + text + "' is not a valid currency value");
  // The fraction is padded to four places: "-12.34" gives frac 3400, raw 123400, negated to
  // -123400.
  for (; frac_digits < 4; ++frac_digits)
    frac *= 10;
  const unsigned __int128 raw = units * Scale + static_cast<unsigned __int128>(frac);
  const unsigned __int128 limit = static_cast<unsigned __int128>(INT64_MAX) + (negative ? 1 : 0);
  if (raw > limit)
    throw EConvertError("'" + text + "' is not a valid currency value");
  const auto magnitude = static_cast<std::uint64_t>(raw);
  return FromRaw(negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude));
}

std::int64_t Currency::Cents() const {
  // The magnitude is taken in unsigned arithmetic so that INT64_MIN has one. Adding 50 rounds half
  // away from zero: raw 12350 gives 124 cents and raw -12349 gives -123.
  const std::uint64_t magnitude = raw_ < 0 ? 0 - static_cast<std::uint64_t>(raw_) : static_cast<std::uint64_t>(raw_);
  const auto cents = static_cast<std::int64_t>((magnitude + 50) / 100);
  return raw_ < 0 ? -cents : cents;
}

Currency Currency::RoundToCents() const {
  return FromRaw(Cents() * 100);
}

std::string Currency::ToString() const {
  const std::uint64_t magnitude = raw_ < 0 ? 0 - static_cast<std::uint64_t>(raw_) : static_cast<std::uint64_t>(raw_);
  std::string frac = std::to_string(magnitude % Scale);
  frac.insert(0, 4 - frac.size(), '0');
  return (raw_ < 0 ? "-" : "") + std::to_string(magnitude / Scale) + "." + frac;
}

Currency operator*(Currency a, Currency b) {
  // Each raw carries the scale once, so one division by Scale restores it: 1.5 * 2.5 is 15000 *
  // 25000 / 10000 = 37500, which is 3.75.
  return Currency::FromRaw(DivideHalfEven(static_cast<__int128>(a.raw_) * b.raw_, Currency::Scale));
}

Currency operator/(Currency a, std::int64_t n) {
  if (n == 0)
    throw EInvalidArgument("Division by zero");
  return Currency::FromRaw(DivideHalfEven(a.raw_, n));
}

double operator/(Currency a, Currency b) {
  if (b.raw_ == 0)
    throw EInvalidArgument("Division by zero");
  // The scales cancel, so the ratio of the raws is the answer.
  return static_cast<double>(a.raw_) / static_cast<double>(b.raw_);
}

} // namespace kelda
