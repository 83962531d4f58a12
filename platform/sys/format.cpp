/*
 * Turns doubles, Currency values and TDateTime values into text under a TFormatSettings, and
 * parses text back into integers, floats, Currency and TDateTime. Numbers first become a
 * DecimalRec of significant digits and a decimal exponent. FloatToText renders the fixed styles
 * from that record, and FormatNumber renders the mask styles. Dates are decoded into DateParts
 * once and written token by token by DateTimeWriter, whose named formats recurse through
 * AppendDateTime one level deep. FormatArgs drives a FormatReader that walks "%" directives and
 * hands out arguments in order, so a width or precision given by "*" consumes an argument before
 * the value does. Date parsing reads the current year from Date() for two-digit and missing years.
 */
#include "platform/sys/format.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/sys/variant.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace kelda {

// Initialised before any other static object of the process, so that start-up code of other modules may
// already format.
__attribute__((init_priority(101))) TFormatSettings FormatSettings;

namespace {

// --- decimal digits of a value --------------------------------------------------------------------------------

// value = 0.d1d2d3... * 10^exponent; digits has no leading or trailing zeros and is empty for zero.
struct DecimalRec {
  bool negative = false;
  std::string digits;
  // Example: 123.45 is digits "12345" with exponent 3, and 0.005 is digits "5" with exponent -2.
  int exponent = 0;

  bool zero() const { return digits.empty(); }
};

// Restores the no-trailing-zeros rule after digits are cut or carried; when nothing is left it
// also resets the exponent to 0, so every zero has one form and zero() is the only test needed.
void StripTrailingZeros(DecimalRec& rec) {
  while (!rec.digits.empty() && rec.digits.back() == '0')
    rec.digits.pop_back();
  if (rec.digits.empty())
    rec.exponent = 0;
}

// Keeps the digits down to 10^-decimals, rounding half away from zero on the decimal digits.
void RoundTo(DecimalRec& rec, int decimals) {
  if (rec.zero())
    return;
  // keep is how many leading digits survive: 123.45 ("12345", exponent 3) to 1 decimal gives keep
  // 4, and the dropped '5' rounds up to "1235", i.e. 123.5. With 9.995 ("9995", exponent 1) to 2
  // decimals the carry runs through the nines and yields "1", exponent 2, i.e. 10.
  const int keep = rec.exponent + decimals;
  if (keep >= static_cast<int>(rec.digits.size()))
    return;
  // keep below 0 means the value is under a tenth of the last kept unit, so it rounds to zero;
  // keep 0 still reaches the rounding below, where 0.6 to 0 decimals becomes "1" with exponent 1.
  if (keep < 0) {
    rec.digits.clear();
    rec.exponent = 0;
    return;
  }
  const bool up = rec.digits[static_cast<std::size_t>(keep)] >= '5';
  rec.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && rec.digits[static_cast<std::size_t>(i)] == '9')
      rec.digits[static_cast<std::size_t>(i--)] = '0';
    // Every kept digit was a nine and is now a zero: a leading 1 and one more power of ten turn
    // 999.5 into 1000 before the zeros are stripped.
    if (i < 0) {
      rec.digits.insert(rec.digits.begin(), '1');
      ++rec.exponent;
    } else {
      ++rec.digits[static_cast<std::size_t>(i)];
    }
  }
  StripTrailingZeros(rec);
}

// Turns a count of significant digits into decimals: with exponent 3, precision 4 means 1 decimal,
// so 123.45 becomes 123.5.
void RoundToSignificant(DecimalRec& rec, int precision) {
  if (!rec.zero())
    RoundTo(rec, precision - rec.exponent);
}

// A double or a Currency: the runtime formats both through one path, a Currency with its exact digits.
struct Number {
  // Only the member selected by is_currency carries the value; the other stays at its default.
  bool is_currency = false;
  double d = 0;
  Currency c;

  static Number Of(double v) { return {false, v, {}}; }
  static Number Of(Currency v) { return {true, 0, v}; }

  bool nan() const { return !is_currency && std::isnan(d); }
  bool inf() const { return !is_currency && std::isinf(d); }
  // A double's minus zero counts as not negative, so it prints no sign.
  bool negative() const { return is_currency ? c.Raw() < 0 : std::signbit(d) && d != 0; }

  // The significant digits, at most `precision` of them; a double carries 15 meaningful ones.
  DecimalRec Digits(int precision) const {
    DecimalRec rec;
    rec.negative = negative();
    if (is_currency) {
      const std::int64_t raw = c.Raw();
      // Negating in unsigned arithmetic also gives the magnitude of the most negative raw value,
      // which int64 negation could not hold.
      const std::uint64_t magnitude = raw < 0 ? ~static_cast<std::uint64_t>(raw) + 1 : static_cast<std::uint64_t>(raw);
      if (magnitude == 0)
        return rec;
      rec.digits = std::to_string(magnitude);
      // The raw value counts ten-thousandths: raw 12345 gives "12345" with exponent 1, i.e.
      // 1.2345.
      rec.exponent = static_cast<int>(rec.digits.size()) - 4;
      StripTrailingZeros(rec);
      RoundToSignificant(rec, precision);
      return rec;
    }
    if (d == 0)
      return rec;
    // A double is asked for at most 15 significant digits, even when callers pass up to 18.
    const int p = std::clamp(precision, 1, 15);
    char buf[64];
    // Scientific form with p - 1 decimals yields exactly p significant digits, e.g. 123.456 with p
    // 15 gives "1.23456000000000e+02"; the loop keeps only its digits and stops at 'e'.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific, p - 1);
    const char* s = buf;
    for (; s != res.ptr && *s != 'e'; ++s)
      if (*s >= '0' && *s <= '9')
        rec.digits.push_back(*s);
    int exponent = 0;
    if (s != res.ptr)
      std::from_chars(s + (s[1] == '+' ? 2 : 1), res.ptr, exponent);
    rec.exponent = exponent + 1;
    // Leading zeros cannot occur ("%e" normalises), trailing ones are dropped.
    StripTrailingZeros(rec);
    return rec;
  }
};

// Non-positive counts give an empty string, which callers rely on when a field is already wide
// enough.
std::string Zeros(int n) {
  return n > 0 ? std::string(static_cast<std::size_t>(n), '0') : std::string();
}

// Integer digits of a record (empty below one) and its fraction digits.
std::string IntegerDigits(const DecimalRec& rec) {
  // Digits before the point: "12" with exponent 4 gives "1200" and "12345" with exponent 3 gives
  // "123"; exponent 0 or less gives nothing, so each caller decides whether to show "0".
  if (rec.exponent <= 0)
    return {};
  const auto e = static_cast<std::size_t>(rec.exponent);
  if (rec.digits.size() >= e)
    return rec.digits.substr(0, e);
  return rec.digits + Zeros(static_cast<int>(e - rec.digits.size()));
}

// Digits after the point: "5" with exponent -2 gives "005", and "12345" with exponent 3 gives
// "45".
std::string FractionDigits(const DecimalRec& rec) {
  if (rec.zero())
    return {};
  if (rec.exponent < 0)
    return Zeros(-rec.exponent) + rec.digits;
  const auto e = static_cast<std::size_t>(rec.exponent);
  return rec.digits.size() > e ? rec.digits.substr(e) : std::string();
}

// A separator follows each digit that still has a positive multiple of three digits after it:
// "1234567" becomes "1,234,567" with ','.
std::string GroupThousands(const std::string& digits, char separator) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(digits[i]);
    const std::size_t rest = n - 1 - i;
    if (rest > 0 && rest % 3 == 0)
      out.push_back(separator);
  }
  return out;
}

// The magnitude is padded with zeros to min_digits: -5 with 3 gives "E-005", and 2 with plus and 2
// gives "E+02".
std::string ExponentText(int exponent, int min_digits, bool plus) {
  std::string out = "E";
  if (exponent < 0)
    out.push_back('-');
  else if (plus)
    out.push_back('+');
  std::string num = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(num.size()) < min_digits)
    num.insert(0, static_cast<std::size_t>(min_digits) - num.size(), '0');
  return out + num;
}

std::string GeneralText(const DecimalRec& rec, int precision, int exp_digits, const TFormatSettings& fs) {
  if (rec.zero())
    return "0";
  std::string out = rec.negative ? "-" : "";
  // Scientific form is used when the integer part needs more digits than the precision, or the
  // value is under 0.0001. 0.0001 (exponent -3) stays "0.0001", while 0.00001 (exponent -4)
  // becomes "1E-5" with exp_digits 0.
  if (rec.exponent > precision || rec.exponent < -3) {
    out.push_back(rec.digits[0]);
    if (rec.digits.size() > 1) {
      out.push_back(fs.DecimalSeparator);
      out.append(rec.digits, 1);
    }
    return out + ExponentText(rec.exponent - 1, exp_digits, false);
  }
  const std::string integer = IntegerDigits(rec);
  // A value below one gets a leading "0".
  out += integer.empty() ? "0" : integer;
  const std::string fraction = FractionDigits(rec);
  if (!fraction.empty()) {
    out.push_back(fs.DecimalSeparator);
    out += fraction;
  }
  return out;
}

// Positive formats 0, 1 and 3 put the symbol before, after, or after a blank; any other value puts
// it before with a blank. Negative codes choose among fifteen placements of sign, parentheses and
// blank, and any code not listed, 9 among them, gives minus, symbol, blank, amount.
std::string ApplyCurrencyFormat(const std::string& amount, bool negative, const TFormatSettings& fs) {
  const std::string& c = fs.CurrencyString;
  if (!negative) {
    switch (fs.CurrencyFormat) {
    case 0:
      return c + amount;
    case 1:
      return amount + c;
    case 3:
      return amount + " " + c;
    default:
      return c + " " + amount;
    }
  }
  switch (fs.NegCurrFormat) {
  case 0:
    return "(" + c + amount + ")";
  case 1:
    return "-" + c + amount;
  case 2:
    return c + "-" + amount;
  case 3:
    return c + amount + "-";
  case 4:
    return "(" + amount + c + ")";
  case 5:
    return "-" + amount + c;
  case 6:
    return amount + "-" + c;
  case 7:
    return amount + c + "-";
  case 8:
    return "-" + amount + " " + c;
  case 10:
    return amount + " " + c + "-";
  case 11:
    return c + " " + amount + "-";
  case 12:
    return c + " -" + amount;
  case 13:
    return amount + "- " + c;
  case 14:
    return "(" + c + " " + amount + ")";
  case 15:
    return "(" + amount + " " + c + ")";
  default:
    return "-" + c + " " + amount;
  }
}

std::string FloatToText(const Number& n, TFloatFormat format, int precision, int digits, const TFormatSettings& fs) {
  if (n.nan())
    return "NAN";
  if (n.inf())
    return n.negative() ? "-INF" : "INF";
  // Precision is significant digits: doubles are capped at 18 here and at 15 again in Digits,
  // while a Currency may use all 19 of its digits. digits is the count of decimals in the fixed
  // styles and the least exponent width in the others.
  precision = std::clamp(precision, 1, n.is_currency ? 19 : 18);
  digits = std::max(digits, 0);
  DecimalRec rec = n.Digits(precision);
  switch (format) {
  case ffGeneral:
    return GeneralText(rec, precision, digits, fs);
  case ffExponent: {
    std::string out = rec.negative && !rec.zero() ? "-" : "";
    // The mantissa is padded with zeros to exactly precision digits: 1500 with precision 3 and
    // digits 2 gives "1.50E+03", and zero gives "0.00E+00".
    const std::string mantissa =
        rec.zero() ? Zeros(precision) : rec.digits + Zeros(precision - static_cast<int>(rec.digits.size()));
    out.push_back(mantissa[0]);
    if (mantissa.size() > 1) {
      out.push_back(fs.DecimalSeparator);
      out.append(mantissa, 1);
    }
    return out + ExponentText(rec.zero() ? 0 : rec.exponent - 1, std::min(digits, 4), true);
  }
  case ffFixed:
  case ffNumber:
  case ffCurrency: {
    // An integer part with more digits than the precision cannot be shown in fixed form and falls
    // back to general, e.g. 1E20 for a double under "%f".
    if (rec.exponent > precision)
      return GeneralText(rec, precision, 0, fs);
    digits = std::min(digits, 18);
    // Rounds a second time, now to the decimals asked for, on digits already cut to the precision.
    RoundTo(rec, digits);
    std::string integer = IntegerDigits(rec);
    if (integer.empty())
      integer = "0";
    std::string out = format == ffFixed ? integer : GroupThousands(integer, fs.ThousandSeparator);
    if (digits > 0) {
      const std::string fraction = FractionDigits(rec);
      out.push_back(fs.DecimalSeparator);
      out += fraction + Zeros(digits - static_cast<int>(fraction.size()));
    }
    // The sign is decided after rounding, so -0.001 with 2 decimals prints "0.00" with no sign.
    const bool negative = rec.negative && !rec.zero();
    if (format == ffCurrency)
      return ApplyCurrencyFormat(out, negative, fs);
    return negative ? "-" + out : out;
  }
  }
  return {};
}

// --- FormatFloat's masks ----------------------------------------------------------------------------------------

// The sections of a mask, split at ";" outside quoted text; at most three count.
struct Sections {
  // Holds views into the caller's format, valid only while that text lives; SplitSections never
  // pushes a fourth.
  std::array<std::string_view, 3> items;
  std::size_t count = 0;

  std::size_t size() const { return count; }
  std::string_view operator[](std::size_t i) const { return items[i]; }
  void push_back(std::string_view s) { items[count++] = s; }
};

Sections SplitSections(std::string_view format) {
  Sections sections;
  std::size_t start = 0;
  char quote = 0;
  // A quote lasts until the same mark comes again, so a ';' inside 'a;b' or "a;b" does not split.
  // After the third section the rest is ignored: "a;b;c;d" keeps "a", "b" and "c".
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char ch = format[i];
    if (quote) {
      if (ch == quote)
        quote = 0;
    } else if (ch == '\'' || ch == '"') {
      quote = ch;
    } else if (ch == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
      if (sections.size() == 3)
        return sections;
    }
  }
  sections.push_back(format.substr(start));
  return sections;
}

struct SectionInfo {
  int integer_places = 0;  // "0" and "#" before the decimal point
  int fraction_places = 0; // ... and after it
  int integer_min = 0;     // integer digits always shown: from the first "0" to the point
  int fraction_min = 0;    // decimals always shown: up to the last "0" after the point
  // Set by a ',' anywhere outside quotes; grouping then applies to the whole integer part.
  bool thousands = false;
};

// Example: "#,#00.0#" gives 4 integer places with integer_min 2, 2 fraction places with
// fraction_min 1, and thousands set. Quoted text is skipped up to its closing mark, or to the end
// when unclosed.
SectionInfo ScanSection(std::string_view section) {
  SectionInfo info;
  int first_zero = -1;
  bool after_point = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char ch = section[i];
    if (ch == '\'' || ch == '"') {
      const std::size_t close = section.find(ch, i + 1);
      i = close == std::string_view::npos ? section.size() : close;
    } else if (ch == '0' || ch == '#') {
      if (after_point) {
        ++info.fraction_places;
        if (ch == '0')
          info.fraction_min = info.fraction_places;
      } else {
        if (ch == '0' && first_zero < 0)
          first_zero = info.integer_places;
        ++info.integer_places;
      }
    } else if (ch == '.') {
      after_point = true;
    } else if (ch == ',') {
      info.thousands = true;
    }
  }
  if (first_zero >= 0)
    info.integer_min = info.integer_places - first_zero;
  return info;
}

std::string RenderSection(std::string_view section, const SectionInfo& info, const DecimalRec& rec, bool sign,
                          const TFormatSettings& fs) {
  // Zero padding to the minimums comes first, so "00.0" shows 5 as "05.0".
  std::string integer = IntegerDigits(rec);
  if (static_cast<int>(integer.size()) < info.integer_min)
    integer.insert(0, static_cast<std::size_t>(info.integer_min) - integer.size(), '0');
  std::string fraction = FractionDigits(rec);
  if (static_cast<int>(fraction.size()) < info.fraction_min)
    fraction.append(static_cast<std::size_t>(info.fraction_min) - fraction.size(), '0');

  const int n = static_cast<int>(integer.size());
  const int excess = n - info.integer_places; // digits beyond the placeholders go to the first one
  std::string out = sign ? "-" : "";
  auto put_integer_digit = [&](int j) {
    out.push_back(integer[static_cast<std::size_t>(j)]);
    const int rest = n - 1 - j;
    if (info.thousands && rest > 0 && rest % 3 == 0)
      out.push_back(fs.ThousandSeparator);
  };

  int integer_seen = 0;
  int fraction_seen = 0;
  bool after_point = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char ch = section[i];
    if (ch == '\'' || ch == '"') {
      const std::size_t close = section.find(ch, i + 1);
      const std::size_t end = close == std::string_view::npos ? section.size() : close;
      out.append(section.substr(i + 1, end - i - 1));
      i = end;
    } else if (ch == '0' || ch == '#') {
      if (after_point) {
        if (fraction_seen < static_cast<int>(fraction.size()))
          out.push_back(fraction[static_cast<std::size_t>(fraction_seen)]);
        ++fraction_seen;
      } else {
        const int k = integer_seen++;
        // Example: "12345" under "#,##0" has excess 1, so the first placeholder writes "12" and
        // the others write 3, 4 and 5, giving "12,345". With "7" the excess is -3 and only the
        // last placeholder writes. Separators go by each digit's distance from the end, not by
        // where ',' stands.
        if (k == 0 && excess > 0) {
          for (int j = 0; j <= excess; ++j)
            put_integer_digit(j);
        } else if (k + excess >= 0) {
          put_integer_digit(k + excess);
        }
      }
    } else if (ch == '.') {
      if (!after_point) {
        after_point = true;
        // With no placeholders before the point, the whole integer part is written here. The
        // separator appears only when fraction digits exist, so "0.##" shows 5 as "5".
        if (info.integer_places == 0)
          for (int j = 0; j < n; ++j)
            put_integer_digit(j);
        if (!fraction.empty())
          out.push_back(fs.DecimalSeparator);
      }
    } else if (ch != ',') {
      out.push_back(ch);
    }
  }
  return out;
}

std::string FormatNumber(std::string_view format, const Number& n, const TFormatSettings& fs) {
  if (n.nan() || n.inf())
    return FloatToText(n, ffGeneral, 15, 0, fs);
  const int general_precision = n.is_currency ? 19 : 15;
  if (format.empty())
    return FloatToText(n, ffGeneral, general_precision, 0, fs);
  const Sections sections = SplitSections(format);
  auto present = [&](std::size_t i) { return i < sections.size() && !sections[i].empty(); };

  // The section is chosen from the value at full precision. Zero takes the third section if
  // present, negative the second, everything else the first. An empty section counts as absent,
  // and an empty chosen section means general format.
  const DecimalRec exact = n.Digits(general_precision);
  std::size_t index = 0;
  if (exact.zero())
    index = present(2) ? 2 : 0;
  else if (exact.negative)
    index = present(1) ? 1 : 0;
  if (!present(index))
    return FloatToText(n, ffGeneral, general_precision, 0, fs);

  SectionInfo info = ScanSection(sections[index]);
  DecimalRec rec = exact;
  RoundTo(rec, info.fraction_places);
  // Integer parts beyond 18 digits are not rendered through the mask.
  if (rec.exponent > 18)
    return FloatToText(n, ffGeneral, general_precision, 0, fs);
  if (rec.zero() && index != 2) {
    // A value that rounds to nothing is written as zero: by the zero section if there is one, unsigned.
    rec.negative = false;
    const std::size_t zero_index = present(2) ? 2 : 0;
    if (zero_index != index) {
      index = zero_index;
      info = ScanSection(sections[index]);
    }
  }
  // Only the first section adds a '-' of its own; a negative section supplies its own sign text,
  // so "0;(0)" shows -5 as "(5)".
  return RenderSection(sections[index], info, rec, rec.negative && index == 0, fs);
}

// --- FormatDateTime ---------------------------------------------------------------------------------------------

bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix) {
  // pos is checked first because substr throws past the end of the text.
  return pos <= text.size() && SameText(text.substr(pos, prefix.size()), prefix);
}

// Pads with leading zeros to at least digits characters and never cuts: Padded(7, 2) is "07", and
// Padded(123, 2) is "123".
std::string Padded(int value, int digits) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < digits)
    s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
  return s;
}

// day_of_week is 1-based; callers subtract one to index the day-name tables.
struct DateParts {
  int year, month, day, hour, minute, second, msec, day_of_week;
};

// Whether an am/pm marker follows before the next hour letter: then hours run on a 12-hour clock.
bool TwelveHourClock(std::string_view format, std::size_t from) {
  // Searches forward from just after an hour token, skipping quoted text. The next 'h' ends the
  // search, and the first 'a' decides: only "AM/PM", "A/P" or "AMPM" there means 12 hours. So
  // "hh:nn am/pm" is 12-hour, while "hh 'am'" stays 24-hour.
  char quote = 0;
  for (std::size_t i = from; i < format.size(); ++i) {
    const char ch = format[i];
    if (quote) {
      if (ch == quote)
        quote = 0;
    } else if (ch == '\'' || ch == '"') {
      quote = ch;
    } else if (ch == 'h' || ch == 'H') {
      return false;
    } else if (ch == 'a' || ch == 'A') {
      return StartsWithNoCase(format, i, "AM/PM") || StartsWithNoCase(format, i, "A/P") ||
             StartsWithNoCase(format, i, "AMPM");
    }
  }
  return false;
}

// Declared ahead because DateTimeWriter::Nested calls it, and it in turn builds a writer.
void AppendDateTime(std::string& out, std::string_view format, const DateParts& t, const TFormatSettings& fs,
                    int level);

// Writes one date-time format: each letter run is a token, read by the step of its family.
class DateTimeWriter {
public:
  DateTimeWriter(std::string& out, std::string_view format, const DateParts& t, const TFormatSettings& fs, int level)
      : out_(out), format_(format), t_(t), fs_(fs), level_(level) {}

  void Write() {
    char last_token = ' ';
    while (i_ < format_.size()) {
      starter_ = format_[i_++];
      if (static_cast<unsigned char>(starter_) >= 0x80) {
        out_.push_back(starter_); // part of a UTF-8 sequence: literal text
        continue;
      }
      // Letters are compared upper-cased, so 'm' and 'M' are both token M. An M whose previous
      // letter token was H means minutes, so "hh:mm" prints the minute; ':' and other non-letters
      // leave last_token unchanged.
      char token = starter_ >= 'a' && starter_ <= 'z' ? static_cast<char>(starter_ - 32) : starter_;
      if (token >= 'A' && token <= 'Z') {
        if (token == 'M' && last_token == 'H')
          token = 'N';
        last_token = token;
      }
      if (!DateToken(token) && !TimeToken(token))
        OtherToken(token);
    }
  }

private:
  // The length of the run of the starting letter, consumed.
  int Count() {
    // Counts only repeats of the exact starting character, so case matters here: "Mm" is two runs
    // of one.
    int c = 1;
    while (i_ < format_.size() && format_[i_] == starter_) {
      ++i_;
      ++c;
    }
    return c;
  }

  void Nested(std::string_view format) { AppendDateTime(out_, format, t_, fs_, level_ + 1); }

  // d and dd are the day number, ddd and dddd the short and long day names, ddddd the short date
  // format, and six or more the long date format.
  void Day(int c) {
    if (c <= 2)
      out_ += Padded(t_.day, c);
    else if (c == 3)
      out_ += fs_.ShortDayNames[static_cast<std::size_t>(t_.day_of_week - 1)];
    else if (c == 4)
      out_ += fs_.LongDayNames[static_cast<std::size_t>(t_.day_of_week - 1)];
    else
      Nested(c == 5 ? fs_.ShortDateFormat : fs_.LongDateFormat);
  }

  bool DateToken(char token) {
    switch (token) {
    case 'Y': {
      const int c = Count();
      // One or two y give the last two digits; three or more give the year padded to four.
      out_ += c <= 2 ? Padded(t_.year % 100, 2) : Padded(t_.year, 4);
      return true;
    }
    case 'E':
      out_ += Padded(t_.year, Count());
      return true;
    case 'G':
      Count(); // era names are empty in the Gregorian calendar
      return true;
    case 'M': {
      const int c = Count();
      // m and mm are numbers, mmm the short name, and four or more the long name; month is
      // 1-based, hence the -1.
      if (c <= 2)
        out_ += Padded(t_.month, c);
      else if (c == 3)
        out_ += fs_.ShortMonthNames[static_cast<std::size_t>(t_.month - 1)];
      else
        out_ += fs_.LongMonthNames[static_cast<std::size_t>(t_.month - 1)];
      return true;
    }
    case 'D':
      Day(Count());
      return true;
    default:
      return false;
    }
  }

  // Writes at most two digits. On a 12-hour clock 0 shows as 12 and 13 to 23 as 1 to 11, while 12
  // stays 12.
  void Hour() {
    const int c = std::min(Count(), 2);
    int hour = t_.hour;
    if (TwelveHourClock(format_, i_)) {
      if (hour == 0)
        hour = 12;
      else if (hour > 12)
        hour -= 12;
    }
    out_ += Padded(hour, c);
  }

  bool TimeToken(char token) {
    switch (token) {
    case 'H':
      Hour();
      return true;
    // Runs of n, s and z are capped at 2, 2 and 3 digits.
    case 'N':
      out_ += Padded(t_.minute, std::min(Count(), 2));
      return true;
    case 'S':
      out_ += Padded(t_.second, std::min(Count(), 2));
      return true;
    case 'Z':
      out_ += Padded(t_.msec, std::min(Count(), 3));
      return true;
    // t is the short time format; tt or longer is the long time format.
    case 'T':
      Nested(Count() == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat);
      return true;
    // c writes the short date and adds the long time only when hours, minutes or seconds are
    // nonzero; milliseconds do not count.
    case 'C':
      Count();
      Nested(fs_.ShortDateFormat);
      if (t_.hour != 0 || t_.minute != 0 || t_.second != 0) {
        out_.push_back(' ');
        Nested(fs_.LongTimeFormat);
      }
      return true;
    default:
      return false;
    }
  }

  // at is the marker's first character, which Write has already consumed. "AM/PM" copies the AM or
  // PM half of the format's own text, keeping its case, so "am/pm" writes "pm" after noon. "A/P"
  // copies one letter the same way, "AMPM" uses the settings' strings, and any other 'a' is
  // literal.
  void AmPm() {
    const std::size_t at = i_ - 1;
    if (StartsWithNoCase(format_, at, "AM/PM")) {
      out_.append(format_.substr(t_.hour >= 12 ? at + 3 : at, 2));
      i_ = at + 5;
    } else if (StartsWithNoCase(format_, at, "A/P")) {
      out_.push_back(format_[t_.hour >= 12 ? at + 2 : at]);
      i_ = at + 3;
    } else if (StartsWithNoCase(format_, at, "AMPM")) {
      out_ += t_.hour >= 12 ? fs_.TimePMString : fs_.TimeAMString;
      i_ = at + 4;
    } else {
      out_.push_back(starter_);
    }
  }

  // Copies up to the matching mark and steps past it; an unclosed quote copies the rest of the
  // format.
  void QuotedText() {
    const std::size_t close = format_.find(starter_, i_);
    const std::size_t end = close == std::string_view::npos ? format_.size() : close;
    out_.append(format_.substr(i_, end - i_));
    i_ = end == format_.size() ? end : end + 1;
  }

  void OtherToken(char token) {
    switch (token) {
    case 'A':
      AmPm();
      break;
    // Separators come from the settings; a zero character writes nothing.
    case '/':
      if (fs_.DateSeparator)
        out_.push_back(fs_.DateSeparator);
      break;
    case ':':
      if (fs_.TimeSeparator)
        out_.push_back(fs_.TimeSeparator);
      break;
    case '\'':
    case '"':
      QuotedText();
      break;
    default:
      out_.push_back(starter_);
      break;
    }
  }

  // The writer appends to the caller's string and reads the caller's parts and settings by
  // reference, so it must not outlive one AppendDateTime call.
  std::string& out_;
  std::string_view format_;
  const DateParts& t_;
  const TFormatSettings& fs_;
  int level_;
  std::size_t i_ = 0;
  char starter_ = 0;
};

// Nesting stops at level 2. FormatDateTime starts at 0 and a named format runs at 1, so a named
// format that names another, or itself, writes nothing for it instead of recursing.
void AppendDateTime(std::string& out, std::string_view format, const DateParts& t, const TFormatSettings& fs,
                    int level) {
  if (level >= 2)
    return;
  DateTimeWriter(out, format, t, fs, level).Write();
}

// --- parsing -------------------------------------------------------------------------------------------------

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// The message quotes the text, e.g. 'abc' is not a valid integer value.
[[noreturn]] void ConvertError(std::string_view text, const char* what) {
  throw EConvertError(Quoted(text) + " is not a valid " + what);
}

bool ParseInteger(std::string_view s, std::int64_t& value, bool bits32) {
  std::size_t i = 0;
  // Leading blanks are skipped but trailing ones are not: any character after the digits fails.
  while (i < s.size() && s[i] == ' ')
    ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+'))
    negative = s[i++] == '-';
  // Hexadecimal is chosen by "$", "x" or "0x" after the sign, so "-$FF" is -255.
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A sign or prefix with no digits is rejected, as is empty text.
  if (i >= s.size())
    return false;
  // Decimal text is limited to the signed range; hexadecimal text may fill every bit ("$FFFFFFFF" is -1).
  const unsigned __int128 limit = base == 16 ? (bits32 ? 0xFFFFFFFFull : ~0ull)
                                             : (bits32 ? (negative ? 0x80000000ull : 0x7FFFFFFFull)
                                                       : (negative ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull));
  unsigned __int128 acc = 0;
  for (; i < s.size(); ++i) {
    const char ch = s[i];
    int digit;
    if (ch >= '0' && ch <= '9')
      digit = ch - '0';
    else if (base == 16 && ch >= 'a' && ch <= 'f')
      digit = ch - 'a' + 10;
    else if (base == 16 && ch >= 'A' && ch <= 'F')
      digit = ch - 'A' + 10;
    else
      return false;
    // Checking after every digit keeps acc below limit * 16 + 16, far inside 128 bits.
    acc = acc * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (acc > limit)
      return false;
  }
  std::int64_t v;
  // 32-bit hexadecimal is read as a signed 32-bit value before the sign is applied.
  if (base == 16 && bits32)
    v = static_cast<std::int32_t>(static_cast<std::uint32_t>(acc));
  else
    v = static_cast<std::int64_t>(static_cast<std::uint64_t>(acc));
  // The negation runs in unsigned arithmetic, so "-9223372036854775808", whose acc equals the
  // negative limit, gives the minimum without signed overflow.
  value = negative ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(v)) : v;
  return true;
}

// The digits of a decimal text in the runtime's float syntax.
struct DecimalText {
  bool negative = false;
  std::string digits; // mantissa digits without the separator, leading zeros dropped
  int exponent = 0;   // value = digits * 10^exponent
};

bool ScanDecimal(std::string_view s, char decimal_separator, DecimalText& out) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ')
    ++i;
  if (i < s.size() && (s[i] == '-' || s[i] == '+'))
    out.negative = s[i++] == '-';
  bool any = false;
  int fraction = 0;
  // Leading zeros are dropped from the digits, but every fraction digit, kept or not, lowers the
  // exponent: "0.050" gives digits "50" and exponent -3.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, any = true)
    if (!(out.digits.empty() && s[i] == '0'))
      out.digits.push_back(s[i]);
  if (i < s.size() && s[i] == decimal_separator) {
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, any = true) {
      if (!(out.digits.empty() && s[i] == '0'))
        out.digits.push_back(s[i]);
      ++fraction;
    }
  }
  // At least one digit must appear before or after the separator: "." and "-" fail, while "5." and
  // ".5" pass.
  if (!any)
    return false;
  long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negative_exponent = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
      negative_exponent = s[i++] == '-';
    bool exponent_digits = false;
    // Every exponent digit is consumed, but accumulation stops once the value reaches 100000, so
    // long exponents cannot overflow long.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, exponent_digits = true)
      if (exponent < 100000)
        exponent = exponent * 10 + (s[i] - '0');
    if (!exponent_digits)
      return false;
    if (negative_exponent)
      exponent = -exponent;
  }
  while (i < s.size() && s[i] == ' ')
    ++i;
  // Only blanks may follow the number.
  if (i != s.size())
    return false;
  out.exponent = static_cast<int>(exponent) - fraction;
  return true;
}

// Always true, so it can stand in a chain of scan steps.
bool ScanBlanks(std::string_view s, std::size_t& pos) {
  while (pos < s.size() && s[pos] == ' ')
    ++pos;
  return true;
}

bool ScanNumber(std::string_view s, std::size_t& pos, int& number, int& length) {
  ScanBlanks(s, pos);
  const std::size_t start = pos;
  int n = 0;
  // Blanks before the number are skipped. Reading stops once the value reaches 1000, so "12345"
  // consumes "1234" and leaves "5" unconsumed.
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && n < 1000)
    n = n * 10 + (s[pos++] - '0');
  if (pos == start)
    return false;
  number = n;
  length = static_cast<int>(pos - start);
  return true;
}

// Blanks before the character are skipped even when it does not match, and pos keeps that advance.
bool ScanChar(std::string_view s, std::size_t& pos, char ch) {
  ScanBlanks(s, pos);
  if (pos < s.size() && s[pos] == ch) {
    ++pos;
    return true;
  }
  return false;
}

// An empty text never matches, so an empty AM or PM string in the settings cannot match
// everywhere; matching ignores case.
bool ScanText(std::string_view s, std::size_t& pos, std::string_view text) {
  if (text.empty() || !StartsWithNoCase(s, pos, text))
    return false;
  pos += text.size();
  return true;
}

enum class DateOrder { DMY, MDY, YMD };

// The first d, m or y letter of the short date format decides the order; a format with none reads
// as day-month-year.
DateOrder OrderOf(std::string_view format) {
  for (char ch : format) {
    switch (ch) {
    case 'd':
    case 'D':
      return DateOrder::DMY;
    case 'm':
    case 'M':
      return DateOrder::MDY;
    case 'y':
    case 'Y':
      return DateOrder::YMD;
    default:
      break;
    }
  }
  return DateOrder::DMY;
}

bool ScanDate(std::string_view s, std::size_t& pos, TDateTime& value, const TFormatSettings& fs) {
  int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
  if (!(ScanNumber(s, pos, n1, l1) && ScanChar(s, pos, fs.DateSeparator) && ScanNumber(s, pos, n2, l2)))
    return false;
  const DateOrder order = OrderOf(fs.ShortDateFormat);
  int y, m, d;
  // With a third number the order maps positions to fields, and the year's digit count decides the
  // century handling below.
  if (ScanChar(s, pos, fs.DateSeparator)) {
    if (!ScanNumber(s, pos, n3, l3))
      return false;
    int year_length;
    switch (order) {
    case DateOrder::MDY:
      y = n3, year_length = l3, m = n1, d = n2;
      break;
    case DateOrder::YMD:
      y = n1, year_length = l1, m = n2, d = n3;
      break;
    default:
      y = n3, year_length = l3, m = n2, d = n1;
      break;
    }
    // One- or two-digit years are placed in a window: pivot is the current year minus
    // TwoDigitYearCenturyWindow, and the year takes the pivot's century. With a positive window a
    // year under the pivot moves up a century: with pivot 1980, "25" gives 1925 then 2025, while
    // "85" gives 1985.
    if (year_length <= 2) {
      const int pivot = YearOf(Date()) - fs.TwoDigitYearCenturyWindow;
      y += pivot / 100 * 100;
      if (fs.TwoDigitYearCenturyWindow > 0 && y < pivot)
        y += 100;
    }
  } else {
    // With only two numbers the current year is used; the day comes first only in day-month-year
    // order, the month first otherwise.
    y = YearOf(Date());
    if (order == DateOrder::DMY)
      d = n1, m = n2;
    else
      m = n1, d = n2;
  }
  // A trailing separator and blanks are allowed; TryEncodeDate checks the fields' ranges.
  ScanChar(s, pos, fs.DateSeparator);
  ScanBlanks(s, pos);
  return TryEncodeDate(y, m, d, value);
}

bool ScanTime(std::string_view s, std::size_t& pos, TDateTime& value, const TFormatSettings& fs) {
  // An AM or PM marker is sought before the hour and, if none was found there, after the last
  // number. The settings' strings are tried first, then literal "AM" and "PM", ignoring case.
  auto scan_marker = [&](int& base) {
    if (ScanText(s, pos, fs.TimeAMString) || ScanText(s, pos, "AM"))
      base = 0;
    else if (ScanText(s, pos, fs.TimePMString) || ScanText(s, pos, "PM"))
      base = 12;
  };
  ScanBlanks(s, pos);
  int base = -1;
  scan_marker(base);
  int hour = 0, minute = 0, second = 0, msec = 0, length = 0;
  if (!ScanNumber(s, pos, hour, length))
    return false;
  if (ScanChar(s, pos, fs.TimeSeparator)) {
    if (!ScanNumber(s, pos, minute, length))
      return false;
    if (ScanChar(s, pos, fs.TimeSeparator)) {
      if (!ScanNumber(s, pos, second, length))
        return false;
      // Milliseconds follow the seconds after the decimal separator.
      if (ScanChar(s, pos, fs.DecimalSeparator) && !ScanNumber(s, pos, msec, length))
        return false;
    }
  }
  if (base < 0) {
    ScanBlanks(s, pos);
    scan_marker(base);
  }
  if (base >= 0) {
    // With a marker the hour must be 1 to 12, and 12 maps to 0: 12 AM is 0, 12 PM is 12, and 3 PM
    // is 15.
    if (hour == 0 || hour > 12)
      return false;
    hour = (hour == 12 ? 0 : hour) + base;
  }
  ScanBlanks(s, pos);
  // Only the leading parts need be present, so "7" alone reads as 7:00:00; TryEncodeTime checks
  // the ranges.
  return TryEncodeTime(hour, minute, second, msec, value);
}

} // namespace

// --- public routines ------------------------------------------------------------------------------------------

std::string IntToStr(std::int64_t value) {
  return std::to_string(value);
}

std::string FloatToStr(double value, const TFormatSettings& fs) {
  // General format with 15 significant digits, the most Digits keeps for a double.
  return FloatToText(Number::Of(value), ffGeneral, 15, 0, fs);
}

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs) {
  return FloatToText(Number::Of(value), format, precision, digits, fs);
}

std::string CurrToStr(Currency value, const TFormatSettings& fs) {
  // A Currency has at most 19 digits, so 19 shows it without rounding.
  return FloatToText(Number::Of(value), ffGeneral, 19, 0, fs);
}

std::string CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& fs) {
  return FloatToText(Number::Of(value), format, 19, digits, fs);
}

std::string FormatFloat(std::string_view format, double value, const TFormatSettings& fs) {
  return FormatNumber(format, Number::Of(value), fs);
}

std::string FormatCurr(std::string_view format, Currency value, const TFormatSettings& fs) {
  return FormatNumber(format, Number::Of(value), fs);
}

std::string FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& fs) {
  DateParts t{};
  DecodeDateTime(value, t.year, t.month, t.day, t.hour, t.minute, t.second, t.msec);
  t.day_of_week = DayOfWeek(value);
  std::string out;
  // An empty format means "c": the short date plus any time of day.
  AppendDateTime(out, format.empty() ? std::string_view("c") : format, t, fs, 0);
  return out;
}

std::string DateToStr(TDateTime value, const TFormatSettings& fs) {
  return FormatDateTime(fs.ShortDateFormat, value, fs);
}

std::string TimeToStr(TDateTime value, const TFormatSettings& fs) {
  return FormatDateTime(fs.LongTimeFormat, value, fs);
}

std::string DateTimeToStr(TDateTime value, const TFormatSettings& fs) {
  return FormatDateTime("c", value, fs);
}

bool TryStrToInt(std::string_view text, int& value) {
  std::int64_t v = 0;
  if (!ParseInteger(text, v, true))
    return false;
  value = static_cast<int>(v);
  return true;
}

int StrToInt(std::string_view text) {
  int v = 0;
  if (!TryStrToInt(text, v))
    ConvertError(text, "integer value");
  return v;
}

int StrToIntDef(std::string_view text, int fallback) {
  int v = 0;
  return TryStrToInt(text, v) ? v : fallback;
}

bool TryStrToInt64(std::string_view text, std::int64_t& value) {
  // Same parser with 64-bit limits, where hexadecimal may fill all 64 bits.
  return ParseInteger(text, value, false);
}

std::int64_t StrToInt64(std::string_view text) {
  std::int64_t v = 0;
  if (!TryStrToInt64(text, v))
    ConvertError(text, "integer value");
  return v;
}

std::int64_t StrToInt64Def(std::string_view text, std::int64_t fallback) {
  std::int64_t v = 0;
  return TryStrToInt64(text, v) ? v : fallback;
}

bool TryStrToFloat(std::string_view text, double& value, const TFormatSettings& fs) {
  DecimalText dec;
  if (!ScanDecimal(text, fs.DecimalSeparator, dec))
    return false;
  // from_chars only knows '.', so the scanned digits are rebuilt as "digits e exponent": "1,5"
  // with ',' as separator becomes "15e-1". Input such as "0.00" leaves no digits and is written as
  // "0".
  const std::string canonical = (dec.negative ? "-" : "") + (dec.digits.empty() ? std::string("0") : dec.digits) + "e" +
                                std::to_string(dec.exponent);
  double v = 0;
  const auto [end, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Underflow is zero; overflow is no valid number.
    if (dec.exponent + static_cast<int>(dec.digits.size()) > 0)
      return false;
    v = 0;
  } else if (ec != std::errc() || end != canonical.data() + canonical.size()) {
    return false;
  }
  value = v;
  return true;
}

double StrToFloat(std::string_view text, const TFormatSettings& fs) {
  double v = 0;
  if (!TryStrToFloat(text, v, fs))
    ConvertError(text, "floating point value");
  return v;
}

double StrToFloatDef(std::string_view text, double fallback, const TFormatSettings& fs) {
  double v = 0;
  return TryStrToFloat(text, v, fs) ? v : fallback;
}

bool TryStrToCurr(std::string_view text, Currency& value, const TFormatSettings& fs) {
  DecimalText dec;
  if (!ScanDecimal(text, fs.DecimalSeparator, dec))
    return false;
  // raw = digits * 10^(exponent + 4), rounded half to even as the runtime's FPU does.
  const int shift = dec.exponent + 4;
  const unsigned __int128 max = static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) + 1;
  unsigned __int128 raw = 0;
  // keep is how many digits form whole ten-thousandths; the rest are rounded away. "1.23456" has
  // digits "123456", exponent -5, shift -1 and keep 5: raw 12345, and the dropped "6" rounds it up
  // to 12346, i.e. 1.2346.
  const int keep = static_cast<int>(dec.digits.size()) + std::min(shift, 0);
  for (int i = 0; i < keep; ++i) {
    raw = raw * 10 + static_cast<unsigned>(dec.digits[static_cast<std::size_t>(i)] - '0');
    if (raw > max)
      return false;
  }
  // A positive shift appends zeros; the loop ends as soon as raw is zero or overflows, so a huge
  // exponent costs little.
  for (int i = 0; i < shift && raw != 0; ++i) {
    raw *= 10;
    if (raw > max)
      return false;
  }
  if (keep >= 0 && keep < static_cast<int>(dec.digits.size())) {
    const std::string_view rest = std::string_view(dec.digits).substr(static_cast<std::size_t>(keep));
    // more says whether any nonzero digit follows the first dropped one. A lone 5 rounds to even:
    // "0.00015" gives raw 1, rounded to 2, while "0.00025" stays at 2.
    const bool more = rest.find_first_not_of('0', 1) != std::string_view::npos;
    if (rest[0] > '5' || (rest[0] == '5' && (more || raw % 2 == 1)))
      ++raw;
  } else if (keep < 0) {
    raw = 0; // far below a ten-thousandth
  }
  // max is 2^63: the most negative Currency may reach it, but a positive value must stay below it.
  if (raw > max || (raw == max && !dec.negative))
    return false;
  const std::int64_t signed_raw =
      dec.negative ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(raw)) : static_cast<std::int64_t>(raw);
  value = Currency::FromRaw(signed_raw);
  return true;
}

Currency StrToCurr(std::string_view text, const TFormatSettings& fs) {
  Currency v;
  if (!TryStrToCurr(text, v, fs))
    ConvertError(text, "floating point value");
  return v;
}

Currency StrToCurrDef(std::string_view text, Currency fallback, const TFormatSettings& fs) {
  Currency v;
  return TryStrToCurr(text, v, fs) ? v : fallback;
}

bool TryStrToDate(std::string_view text, TDateTime& value, const TFormatSettings& fs) {
  std::size_t pos = 0;
  TDateTime v = 0;
  // The whole text must be consumed, so anything after the date fails.
  if (!ScanDate(text, pos, v, fs) || pos != text.size())
    return false;
  value = v;
  return true;
}

TDateTime StrToDate(std::string_view text, const TFormatSettings& fs) {
  TDateTime v = 0;
  if (!TryStrToDate(text, v, fs))
    ConvertError(text, "date");
  return v;
}

TDateTime StrToDateDef(std::string_view text, TDateTime fallback, const TFormatSettings& fs) {
  TDateTime v = 0;
  return TryStrToDate(text, v, fs) ? v : fallback;
}

bool TryStrToTime(std::string_view text, TDateTime& value, const TFormatSettings& fs) {
  std::size_t pos = 0;
  TDateTime v = 0;
  if (!ScanTime(text, pos, v, fs) || pos != text.size())
    return false;
  value = v;
  return true;
}

TDateTime StrToTime(std::string_view text, const TFormatSettings& fs) {
  TDateTime v = 0;
  if (!TryStrToTime(text, v, fs))
    ConvertError(text, "time");
  return v;
}

bool TryStrToDateTime(std::string_view text, TDateTime& value, const TFormatSettings& fs) {
  std::size_t pos = 0;
  TDateTime date = 0;
  TDateTime time = 0;
  // Reads a date with an optional time; for a negative date the time is subtracted rather than
  // added. Failing that, the whole text is tried as a time alone.
  if (ScanDate(text, pos, date, fs) && (pos == text.size() || (ScanTime(text, pos, time, fs) && pos == text.size()))) {
    value = date >= 0 ? date + time : date - time;
    return true;
  }
  return TryStrToTime(text, value, fs);
}

TDateTime StrToDateTime(std::string_view text, const TFormatSettings& fs) {
  TDateTime v = 0;
  if (!TryStrToDateTime(text, v, fs))
    ConvertError(text, "date and time");
  return v;
}

// Widths and precisions past this are a broken format, not a column: refusing them keeps a stray "%*d" from
// asking for gigabytes of blanks.
constexpr int kMaxFormatWidth = 1 << 16;

namespace {

// One "%[index:][-][width][.precision]type" directive, as read.
struct FormatSpec {
  // -1 marks width and precision as absent; type is stored lower-cased.
  int width = -1;
  bool left = false;
  int precision = -1;
  char type = 0;
};

// Reads the directives of a format and takes their arguments in turn.
class FormatReader {
public:
  // next_ is the index of the next argument to take and i_ the read position in the format; Take
  // advances next_, and an index prefix resets it.
  FormatReader(std::string_view format, std::span<const FormatArg> args) : format_(format), args_(args) {}

  EConvertError Invalid() const {
    return EConvertError("Format " + Quoted(format_) + " invalid or incompatible with argument");
  }

  // Throws when the format asks for more arguments than were given.
  const FormatArg& Take() {
    if (next_ >= args_.size())
      throw EConvertError("No argument for format " + Quoted(format_));
    return args_[next_++];
  }

  // Copies literal text (and "%%") to out; false at the end of the format, true at a directive's start.
  bool CopyLiteral(std::string& out) {
    // A '%' at the very end also returns true; ReadSpec then finds no type and throws.
    while (i_ < format_.size()) {
      const char ch = format_[i_++];
      if (ch != '%') {
        out.push_back(ch);
      } else if (i_ < format_.size() && format_[i_] == '%') {
        out.push_back('%');
        ++i_;
      } else {
        return true;
      }
    }
    return false;
  }

  FormatSpec ReadSpec() {
    FormatSpec spec;
    spec.width = ReadNumber();
    // A number followed by ':' was an argument index, not a width: "%1:s" makes argument 1 the
    // next one and reads the width afresh. A missing or negative index means 0.
    if (Skip(':')) {
      next_ = static_cast<std::size_t>(std::max(spec.width, 0));
      spec.width = -1;
    }
    spec.left = Skip('-');
    if (spec.width < 0)
      spec.width = ReadNumber();
    if (Skip('.'))
      spec.precision = std::max(ReadNumber(), 0);
    if (i_ >= format_.size())
      throw Invalid();
    spec.type = format_[i_++];
    // Types match case-insensitively because they are lower-cased here.
    if (spec.type >= 'A' && spec.type <= 'Z')
      spec.type = static_cast<char>(spec.type + 32);
    return spec;
  }

private:
  bool Skip(char ch) {
    if (i_ < format_.size() && format_[i_] == ch) {
      ++i_;
      return true;
    }
    return false;
  }

  // A number or "*" (taken from the arguments); -1 when absent.
  int ReadNumber() {
    // '*' takes an integer argument, in order before the value it applies to; a negative one
    // counts as absent.
    if (Skip('*')) {
      const FormatArg& a = Take();
      if (a.kind() != FormatArg::Kind::Integer || a.integer() > kMaxFormatWidth)
        throw Invalid();
      return a.integer() < 0 ? -1 : static_cast<int>(a.integer());
    }
    if (i_ >= format_.size() || format_[i_] < '0' || format_[i_] > '9')
      return -1;
    int n = 0;
    // Accumulation saturates at one past the limit, so long digit runs cannot overflow int and
    // still fail the check below.
    while (i_ < format_.size() && format_[i_] >= '0' && format_[i_] <= '9')
      n = std::min(n * 10 + (format_[i_++] - '0'), kMaxFormatWidth + 1);
    if (n > kMaxFormatWidth)
      throw Invalid();
    return n;
  }

  std::string_view format_;
  std::span<const FormatArg> args_;
  std::size_t next_ = 0;
  std::size_t i_ = 0;
};

// is64 tells whether the value came from a 64-bit source, which decides the width used by %u and
// %x.
bool IntegerValue(const FormatArg& arg, std::int64_t& v, bool& is64) {
  if (arg.kind() == FormatArg::Kind::Integer) {
    v = arg.integer();
    is64 = arg.is64();
    return true;
  }
  if (arg.kind() == FormatArg::Kind::Variant) {
    const TVarType t = arg.variant().Type();
    if (t == varInteger || t == varInt64) {
      v = arg.variant().AsInt64();
      is64 = t == varInt64;
      return true;
    }
  }
  return false;
}

// A Currency, direct or in a variant, keeps its exact ten-thousandths, while other numeric
// variants go through double; integer arguments are not accepted here.
bool FloatValue(const FormatArg& arg, Number& n) {
  switch (arg.kind()) {
  case FormatArg::Kind::Float:
    n = Number::Of(arg.floating());
    return true;
  case FormatArg::Kind::Currency:
    n = Number::Of(arg.currency());
    return true;
  case FormatArg::Kind::Variant:
    if (arg.variant().Type() == varCurrency) {
      n = Number::Of(arg.variant().AsCurrency());
      return true;
    }
    if (arg.variant().IsNumeric()) {
      n = Number::Of(arg.variant().AsFloat());
      return true;
    }
    return false;
  default:
    return false;
  }
}

// "%d", "%u", "%x": the precision is the least number of digits.
std::string FormatIntegerArg(const FormatArg& arg, const FormatSpec& spec, const FormatReader& reader) {
  std::int64_t v = 0;
  bool is64 = false;
  if (!IntegerValue(arg, v, is64))
    throw reader.Invalid();
  std::string digits;
  bool negative = false;
  if (spec.type == 'd') {
    negative = v < 0;
    // The magnitude is taken in unsigned arithmetic, so the minimum int64 prints correctly.
    digits = std::to_string(negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
  } else {
    // For 32-bit sources %u and %x read the bits as unsigned 32-bit, so -1 prints as "4294967295"
    // or "FFFFFFFF"; hexadecimal is upper-case.
    const std::uint64_t u = is64 ? static_cast<std::uint64_t>(v) : static_cast<std::uint32_t>(v);
    char buf[32];
    std::snprintf(buf, sizeof buf, spec.type == 'u' ? "%llu" : "%llX", static_cast<unsigned long long>(u));
    digits = buf;
  }
  // Zeros go after the sign: -5 with "%.3d" gives "-005".
  if (spec.precision > static_cast<int>(digits.size()))
    digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

// "%e", "%g" (precision: significant digits), "%f", "%n", "%m" (precision: decimals).
std::string FormatFloatArg(const FormatArg& arg, const FormatSpec& spec, const FormatReader& reader,
                           const TFormatSettings& fs) {
  Number n;
  if (!FloatValue(arg, n))
    throw reader.Invalid();
  const int precision = spec.precision;
  switch (spec.type) {
  case 'e':
    // %e and %g treat precision as significant digits, default 15, with at least three exponent
    // digits: 1500 with "%.3e" gives "1.50E+003".
    return FloatToText(n, ffExponent, precision < 0 ? 15 : precision, 3, fs);
  case 'g':
    return FloatToText(n, ffGeneral, precision < 0 ? 15 : precision, 3, fs);
  case 'f':
    // %f, %n and %m treat precision as decimals over 18 significant digits; %m defaults to the
    // settings' CurrencyDecimals.
    return FloatToText(n, ffFixed, 18, precision < 0 ? 2 : precision, fs);
  case 'n':
    return FloatToText(n, ffNumber, 18, precision < 0 ? 2 : precision, fs);
  default:
    return FloatToText(n, ffCurrency, 18, precision < 0 ? fs.CurrencyDecimals : precision, fs);
  }
}

// "%s": the precision is the most characters kept.
std::string FormatTextArg(const FormatArg& arg, const FormatSpec& spec, const FormatReader& reader) {
  std::string_view s;
  std::string holder;
  if (arg.kind() == FormatArg::Kind::Text) {
    s = arg.text();
  } else if (arg.kind() == FormatArg::Kind::Variant) {
    // The variant's text is held in holder, so the view s stays valid until the result is built.
    holder = arg.variant().AsString();
    s = holder;
  } else {
    throw reader.Invalid();
  }
  // The precision cuts at the offset Utf8Offset gives for that many characters.
  return spec.precision >= 0 ? std::string(s.substr(0, Utf8Offset(s, static_cast<std::size_t>(spec.precision))))
                             : std::string(s);
}

std::string FormatDirective(FormatReader& reader, const FormatSpec& spec, const TFormatSettings& fs) {
  switch (spec.type) {
  case 'd':
  case 'u':
  case 'x':
    return FormatIntegerArg(reader.Take(), spec, reader);
  case 'e':
  case 'f':
  case 'g':
  case 'n':
  case 'm':
    return FormatFloatArg(reader.Take(), spec, reader, fs);
  case 's':
    return FormatTextArg(reader.Take(), spec, reader);
  default:
    // An unknown type still consumes an argument before the error is thrown.
    reader.Take();
    throw reader.Invalid();
  }
}

// The width is measured with Utf8Length rather than in bytes. '-' puts the blanks after the text,
// otherwise they go before; text already that wide is left as it is.
void AppendPadded(std::string& out, std::string text, const FormatSpec& spec) {
  const std::size_t length = Utf8Length(text);
  if (spec.width > 0 && static_cast<std::size_t>(spec.width) > length) {
    const std::size_t pad = static_cast<std::size_t>(spec.width) - length;
    text.insert(spec.left ? text.size() : 0, pad, ' ');
  }
  out += text;
}

} // namespace

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args, const TFormatSettings& fs) {
  FormatReader reader(format, args);
  std::string out;
  // Each directive reads its spec, which may take '*' arguments, before FormatDirective takes its
  // value, so arguments are consumed in format order; unused arguments are not reported.
  while (reader.CopyLiteral(out)) {
    const FormatSpec spec = reader.ReadSpec();
    AppendPadded(out, FormatDirective(reader, spec, fs), spec);
  }
  return out;
}

} // namespace kelda
