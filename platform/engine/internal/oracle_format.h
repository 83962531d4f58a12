#pragma once
// Internal to the engine (namespace kelda::engine): the rest of kelda uses session.h, routines.h and
// oracle_error.h only.
// Oracle's conversions between numbers, dates and text: TO_CHAR and TO_DATE format models, the default
// text of a number, and decimal rounding as the server does it (half away from zero, on the decimal
// digits, so ROUND(2.675, 2) is 2.68).

#include "platform/sys/datetime.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelda::engine {

struct NumericChars {
  char decimal = '.';
  char group = ',';
};

// The text Oracle gives a number without a mask: "12", "3.5", ".5", "-.25".
std::string OracleNumberText(double value, NumericChars chars = {});
std::string OracleNumberText(long long value);

// A number as the engine holds it: an integer that fits 64 bits exactly, any other value as a double.
struct OracleNumber {
  bool integer = false;
  long long i = 0;
  double d = 0;
  double Value() const { return integer ? static_cast<double>(i) : d; }
};

// Parses text as Oracle's implicit conversion does (blanks around, sign, digits, point, exponent). An
// integral value that fits 64 bits comes back exact ("00378901234567890124", "1.5E1"); one past 64 bits is
// refused with ORA-01426 naming it unless a double holds it exactly (at most 15 significant digits), and so
// is any other value of more than 15 significant digits, which a double would change.
std::optional<OracleNumber> ParseOracleNumber(std::string_view text, NumericChars chars = {});

// Rounds or truncates to `places` decimals (negative places round to tens, hundreds...).
double DecimalRound(double value, int places);
double DecimalTrunc(double value, int places);

// 10^n for a digit count (whole powers from a table, inline: every bound number meets it; n outside 0..22
// through pow).
double PowerOfTenOutsideTable(int n);
inline double PowerOfTen(int n) {
  static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return n >= 0 && n <= 22 ? Powers[n] : PowerOfTenOutsideTable(n);
}
// A number read from a row on its first 15 significant digits (an integral value as it is).
double Significant15(double value);
// Raises ORA-01438 when a value rounded for NUMBER(precision, scale) has more digits than the column holds;
// precision <= 0 holds any.
void CheckPrecision(double value, int precision, int scale);
// The same for an integer, on its exact digits.
bool IntegerFitsPrecision(long long value, int precision, int scale);
void CheckIntegerPrecision(long long value, int precision, int scale);

// Whether a format model is one of numbers ("FM999G990D00", "09") rather than of dates.
bool IsNumberMask(std::string_view mask);

// TO_CHAR(number, mask). Raises EOracleError ORA-01481 on a model it does not know.
std::string FormatNumberMask(double value, std::string_view mask, NumericChars chars = {});
std::string FormatNumberMask(long long value, std::string_view mask, NumericChars chars = {});
// TO_NUMBER(text, mask): the mask tells which characters group and which one is the decimal point.
std::optional<OracleNumber> ParseNumberMask(std::string_view text, std::string_view mask, NumericChars chars = {});

// Raises ORA-01841 for a day number outside the years 1 to 9999 (a number that is no date).
void CheckDateRange(TDateTime value);

// TO_CHAR(date, mask).
std::string FormatDateMask(TDateTime value, std::string_view mask);
// TO_DATE(text, mask). `now` supplies the year and month a mask leaves out. Raises EOracleError
// (ORA-01843 month, ORA-01847 day, ORA-01858 non-numeric, ORA-01830 text left over, ORA-01861 mismatch).
TDateTime ParseDateMask(std::string_view text, std::string_view mask, TDateTime now);

// TRUNC(date, 'MM') and ROUND(date, 'MM') style units.
TDateTime TruncDate(TDateTime value, std::string_view unit);
TDateTime RoundDate(TDateTime value, std::string_view unit);
TDateTime AddMonths(TDateTime value, int months);
TDateTime LastDay(TDateTime value);
double MonthsBetween(TDateTime a, TDateTime b);

// Each word's first letter in upper case and the rest in lower, accented Latin letters included (UPPER and
// LOWER are AnsiUpperCase and AnsiLowerCase).
std::string OracleInitCap(std::string_view text);

} // namespace kelda::engine
