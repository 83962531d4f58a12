/*
 * Checks and reads numbers typed with the format settings' separators, and counts the decimals and
 * whole digits of a double. TryReadTypedNumber rebuilds the text in the plain form std::from_chars
 * reads (no separators, a dot, only a minus sign) while counting digits. DecimalPlaces and
 * IntegerDigits both take the 15-significant-digit form from Significant and read their counts
 * from its digit count and exponent.
 */
#include "platform/sys/typed_number.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kelda {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The 15 significant digits of a nonzero finite double, trailing zeros aside, and the exponent of the first.
void Significant(double value, int& digits, int& exponent) {
  char buffer[32];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
  const std::string_view text(buffer, ec == std::errc() ? static_cast<std::size_t>(end - buffer) : 0);
  const std::size_t e = text.find('e');
  std::string_view mantissa = text.substr(0, e);
  while (mantissa.size() > 1 && (mantissa.back() == '0' || mantissa.back() == '.'))
    mantissa.remove_suffix(1);
  digits = static_cast<int>(mantissa.size()) - (mantissa.size() > 1 ? 1 : 0);
  exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view power = text.substr(e + 1);
    // std::from_chars does not accept a leading plus sign.
    if (!power.empty() && power[0] == '+')
      power.remove_prefix(1);
    std::from_chars(power.data(), power.data() + power.size(), exponent);
  }
}

} // namespace

bool TryReadTypedNumber(std::string_view text, TTypedNumber& number, const TFormatSettings& fs) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  std::string plain;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    if (text[0] == '-')
      plain += '-';
    // from_chars rejects a plus sign, so only a minus is carried into plain.
    text.remove_prefix(1);
  }
  const std::size_t point = text.find(fs.DecimalSeparator);
  std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() && fraction.empty())
    return false;
  // Thousands separators only between groups of three digits, the first group of one to three.
  std::size_t group = 0;
  bool first = true;
  // i runs one past the end so the last group is checked too. "1.234" has a first group of one
  // digit and then three, and is accepted. "12.34" fails on its last group of two. "1234" has no
  // separator and gets no group check.
  for (std::size_t i = 0; i <= whole.size(); ++i) {
    if (i < whole.size() && IsDigit(whole[i])) {
      plain += whole[i];
      ++group;
      continue;
    }
    const bool separator = i < whole.size() && whole[i] == fs.ThousandSeparator;
    if (i < whole.size() && !separator)
      return false;
    const bool grouped = separator || !first;
    if (grouped && (first ? group < 1 || group > 3 : group != 3))
      return false;
    first = false;
    group = 0;
  }
  for (const char c : fraction)
    if (!IsDigit(c))
      return false;
  if (plain.empty() || plain == "-")
    plain += '0';
  std::string_view decimals = fraction;
  while (!decimals.empty() && decimals.back() == '0')
    decimals.remove_suffix(1);
  std::string_view digits = std::string_view(plain).substr(plain[0] == '-' ? 1 : 0);
  while (digits.size() > 1 && digits.front() == '0')
    digits.remove_prefix(1);
  // Example: "-007,50" gives digits "7", so IntegerDigits is 1 and Decimals is 1, while Value
  // keeps every written decimal.
  number.IntegerDigits = digits == "0" ? 0 : static_cast<int>(digits.size());
  number.Decimals = static_cast<int>(decimals.size());
  if (!fraction.empty())
    plain += "." + std::string(fraction);
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), number.Value);
  // A value beyond the range of double makes from_chars fail, so such text is no number.
  return ec == std::errc() && end == plain.data() + plain.size();
}

int DecimalPlaces(double value) {
  if (value == 0 || !std::isfinite(value))
    return 0;
  int digits = 0, exponent = 0;
  Significant(value, digits, exponent);
  // 10.4 gives 3 - 1 - 1 = 1 decimal; 1e-5 gives mantissa "1" and exponent -5, so 1 - 1 + 5 = 5.
  return std::max(0, digits - 1 - exponent);
}

int IntegerDigits(double value) {
  if (value == 0 || !std::isfinite(value))
    return 0;
  int digits = 0, exponent = 0;
  Significant(value, digits, exponent);
  // 123456 has exponent 5, hence six whole digits; 0.5 has exponent -1 and none.
  return std::max(0, exponent + 1);
}

} // namespace kelda
