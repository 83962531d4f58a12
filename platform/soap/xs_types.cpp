/*
 * Converts TXSDateTime and TXSDecimal to and from their XML Schema text. Parsing trims blanks,
 * walks a position through the text with ReadDigits and Expect, and throws EConvertError at the
 * first mismatch. The date parse writes value_ and the zone fields only after every check has
 * passed.
 */
#include "platform/soap/xs_types.h"

#include "platform/sys/exceptions.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace kelda::soap {

namespace {

template <class T> std::unique_ptr<TRemotable> CreateInstance() {
  return std::make_unique<T>();
}

// Both classes derive directly from TRemotable and declare no members.
constexpr TRemotableClass dateTimeClass{"TXSDateTime", &TRemotable::ClassInfo, {}, &CreateInstance<TXSDateTime>};
constexpr TRemotableClass decimalClass{"TXSDecimal", &TRemotable::ClassInfo, {}, &CreateInstance<TXSDecimal>};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos)
    return {};
  const auto last = text.find_last_not_of(blanks);
  // Example: "  12 \n" gives "12"; an all-blank text gives an empty view, which then fails the
  // parsers.
  return text.substr(first, last - first + 1);
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
  // The length is checked before reading, so a short text fails instead of being read past its
  // end.
  if (pos + count > text.size())
    return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (!IsDigit(c))
      return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c)
    return false;
  ++pos;
  return true;
}

[[noreturn]] void InvalidDateTime(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' não é uma data e hora válida");
}

} // namespace

const TRemotableClass& TXSDateTime::StaticClass() {
  return dateTimeClass;
}

const TRemotableClass& TXSDecimal::StaticClass() {
  return decimalClass;
}

std::string TXSDateTime::NativeToXS() const {
  int year, month, day, hour, min, sec, msec;
  DecodeDateTime(value_, year, month, day, hour, min, sec, msec);
  char buffer[48];
  int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, min, sec);
  std::string text(buffer, static_cast<std::size_t>(n));
  // Whole seconds are written without a fraction; otherwise always with three digits, so 5 ms
  // becomes ".005".
  if (msec != 0) {
    n = std::snprintf(buffer, sizeof buffer, ".%03d", msec);
    text.append(buffer, static_cast<std::size_t>(n));
  }
  if (hasTimeZone_) {
    if (timeZoneOffset_ == 0) {
      text += 'Z';
    } else {
      const int offset = std::abs(timeZoneOffset_);
      // Example: an offset of -210 minutes writes "-03:30", taking the sign from the offset and
      // the digits from its magnitude.
      n = std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", timeZoneOffset_ < 0 ? '-' : '+', offset / 60,
                        offset % 60);
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  return text;
}

void TXSDateTime::XSToNative(std::string_view original) {
  const std::string_view text = TrimBlanks(original);
  std::size_t pos = 0;
  int year, month, day, hour, min, sec;
  if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
      !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, min) ||
      !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, sec))
    InvalidDateTime(original);

  // Fractions beyond the millisecond are rounded to it.
  double fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const std::size_t start = pos;
    double scale = 0.1;
    // Any number of fraction digits is accepted; ".25" gives 2 × 0.1 + 5 × 0.01.
    while (pos < text.size() && IsDigit(text[pos])) {
      fraction += (text[pos] - '0') * scale;
      scale /= 10;
      ++pos;
    }
    if (pos == start)
      InvalidDateTime(original);
  }

  bool hasZone = false;
  int zone = 0;
  if (pos < text.size()) {
    hasZone = true;
    if (text[pos] == 'Z') {
      ++pos;
    } else if (text[pos] == '+' || text[pos] == '-') {
      const bool negative = text[pos] == '-';
      ++pos;
      int zoneHour, zoneMin;
      // Offsets run up to ±14:00, so "+14:30" and "+05:60" are rejected.
      if (!ReadDigits(text, pos, 2, zoneHour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, zoneMin) ||
          zoneHour > 14 || zoneMin > 59 || (zoneHour == 14 && zoneMin != 0))
        InvalidDateTime(original);
      zone = (zoneHour * 60 + zoneMin) * (negative ? -1 : 1);
    }
    // Trailing text after the zone, or a character that is neither Z nor a sign, leaves pos short
    // of the end.
    if (pos != text.size())
      InvalidDateTime(original);
  }

  // 24:00:00 is the first instant of the next day.
  const bool endOfDay = hour == 24 && min == 0 && sec == 0 && fraction == 0;
  TDateTime date;
  // Year 0 and below are rejected here; month and day go through TryEncodeDate.
  if (year < 1 || !TryEncodeDate(year, month, day, date) || min > 59 || sec > 59 || (hour > 23 && !endOfDay))
    InvalidDateTime(original);
  // The time of day in whole milliseconds: a fraction that rounds up to midnight is the next day, whichever
  // side of day 0 the date lies.
  long msecs = ((endOfDay ? 0 : hour) * 60L + min) * 60L * 1000 + sec * 1000L + std::lround(fraction * 1000);
  TDateTime dayNumber = date + (endOfDay ? 1 : 0);
  if (msecs >= static_cast<long>(MSecsPerDay)) {
    msecs -= static_cast<long>(MSecsPerDay);
    dayNumber += 1;
  }
  const double dayFraction = static_cast<double>(msecs) / MSecsPerDay;
  // Before 1899-12-30 the day number is negative and the time of day still counts forward from it.
  value_ = dayNumber < 0 ? dayNumber - dayFraction : dayNumber + dayFraction;
  hasTimeZone_ = hasZone;
  timeZoneOffset_ = zone;
}

void TXSDecimal::XSToNative(std::string_view original) {
  // [+-]? digits [. digits], with at least one digit on either side of the point.
  const std::string_view text = TrimBlanks(original);
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
    ++pos;
  std::size_t digits = 0;
  while (pos < text.size() && IsDigit(text[pos]))
    ++pos, ++digits;
  // Digits on both sides of the point count together, so "5.", ".5" and "+.5" pass, while "." or
  // "-" alone fail.
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && IsDigit(text[pos]))
      ++pos, ++digits;
  }
  if (digits == 0 || pos != text.size())
    throw EConvertError("'" + std::string(original) + "' não é um número decimal válido");
  // The trimmed text is kept as written, sign and leading zeros included.
  text_ = std::string(text);
}

} // namespace kelda::soap
