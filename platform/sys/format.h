#pragma once
// Number and date formatting and parsing with the original runtime's rules: FormatFloat's mask language,
// FormatDateTime's format letters, Format's "%" specifiers and the Str* conversions that raise EConvertError
// with the runtime's messages. Every routine reads the process-wide FormatSettings unless given its own.

#include "platform/sys/currency.h"
#include "platform/sys/datetime.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace kelda {

class Variant;

struct TFormatSettings {
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
  std::string ShortTimeFormat = "hh:nn";
  std::string LongTimeFormat = "hh:nn:ss";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::string CurrencyString = "R$";
  // The runtime's codes: CurrencyFormat 2 is "R$ 1", NegCurrFormat 9 is "-R$ 1".
  int CurrencyFormat = 2;
  int NegCurrFormat = 9;
  int CurrencyDecimals = 2;
  // Two-digit years fall within this many years before the current one and the rest of the century after.
  int TwoDigitYearCenturyWindow = 50;
  std::array<std::string, 12> ShortMonthNames{"jan", "fev", "mar", "abr", "mai", "jun",
                                              "jul", "ago", "set", "out", "nov", "dez"};
  std::array<std::string, 12> LongMonthNames{"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                             "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
  // Indexed from Sunday.
  std::array<std::string, 7> ShortDayNames{"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
  std::array<std::string, 7> LongDayNames{"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                          "quinta-feira", "sexta-feira",   "sábado"};
};

// The process-wide settings: decimal ",", thousands ".", short date "dd/mm/yyyy".
extern TFormatSettings FormatSettings;

// --- numbers to text -------------------------------------------------------------------------------------------

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
using enum TFloatFormat;

std::string IntToStr(std::int64_t value);
// Shortest form with up to 15 significant digits: "12,5", "0,0001", "1E-5", "1E20".
std::string FloatToStr(double value, const TFormatSettings& fs = FormatSettings);
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& fs = FormatSettings);
std::string CurrToStr(Currency value, const TFormatSettings& fs = FormatSettings);
std::string CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& fs = FormatSettings);

// The mask language: "0" digit, "#" optional digit, "." decimal point, "," thousands grouping, text in quotes
// literally, up to three sections "positive;negative;zero". Values round half away from zero on their
// decimal digits (15 significant digits for a double), so 1.005 with "0.00" gives "1,01".
std::string FormatFloat(std::string_view format, double value, const TFormatSettings& fs = FormatSettings);
std::string FormatCurr(std::string_view format, Currency value, const TFormatSettings& fs = FormatSettings);

// --- date-times to text ----------------------------------------------------------------------------------------

// The runtime's letters, in either case: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right after an
// hour), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, am/pm a/p ampm, "/" and ":" as the separators, text in
// quotes literally. An empty format is "c".
std::string FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& fs = FormatSettings);
std::string DateToStr(TDateTime value, const TFormatSettings& fs = FormatSettings);
std::string TimeToStr(TDateTime value, const TFormatSettings& fs = FormatSettings);
std::string DateTimeToStr(TDateTime value, const TFormatSettings& fs = FormatSettings);

// --- text to numbers and date-times --------------------------------------------------------------------------

// Integers: leading blanks, a sign, decimal digits or hexadecimal after "$" or "0x"; nothing after them.
bool TryStrToInt(std::string_view text, int& value);
int StrToInt(std::string_view text);
int StrToIntDef(std::string_view text, int fallback);
bool TryStrToInt64(std::string_view text, std::int64_t& value);
std::int64_t StrToInt64(std::string_view text);
std::int64_t StrToInt64Def(std::string_view text, std::int64_t fallback);

// Decimals: blanks around, a sign, digits with the settings' decimal separator, an optional exponent.
bool TryStrToFloat(std::string_view text, double& value, const TFormatSettings& fs = FormatSettings);
double StrToFloat(std::string_view text, const TFormatSettings& fs = FormatSettings);
double StrToFloatDef(std::string_view text, double fallback, const TFormatSettings& fs = FormatSettings);
bool TryStrToCurr(std::string_view text, Currency& value, const TFormatSettings& fs = FormatSettings);
Currency StrToCurr(std::string_view text, const TFormatSettings& fs = FormatSettings);
Currency StrToCurrDef(std::string_view text, Currency fallback, const TFormatSettings& fs = FormatSettings);

// Dates in the order of ShortDateFormat with DateSeparator ("31/12/2024", "31/12/24", "31/12" of this year);
// times as h:n[:s[.z]] with an optional AM/PM.
bool TryStrToDate(std::string_view text, TDateTime& value, const TFormatSettings& fs = FormatSettings);
TDateTime StrToDate(std::string_view text, const TFormatSettings& fs = FormatSettings);
TDateTime StrToDateDef(std::string_view text, TDateTime fallback, const TFormatSettings& fs = FormatSettings);
bool TryStrToTime(std::string_view text, TDateTime& value, const TFormatSettings& fs = FormatSettings);
TDateTime StrToTime(std::string_view text, const TFormatSettings& fs = FormatSettings);
bool TryStrToDateTime(std::string_view text, TDateTime& value, const TFormatSettings& fs = FormatSettings);
TDateTime StrToDateTime(std::string_view text, const TFormatSettings& fs = FormatSettings);

// --- Format ------------------------------------------------------------------------------------------------------

// One argument of Format, as the runtime's "array of const" holds it. Texts are referred to, not copied:
// an argument lives as long as the call.
class FormatArg {
public:
  enum class Kind { Integer, Float, Currency, Text, Variant };

  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T value)
      : kind_(Kind::Integer), int_(static_cast<std::int64_t>(value)), is64_(sizeof(T) > 4) {}
  FormatArg(double value) : kind_(Kind::Float), float_(value) {}
  FormatArg(float value) : kind_(Kind::Float), float_(value) {}
  FormatArg(Currency value) : kind_(Kind::Currency), currency_(value) {}
  FormatArg(char value) : kind_(Kind::Text), char_(value), is_char_(true) {}
  FormatArg(const char* value) : kind_(Kind::Text), text_(value) {}
  FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
  FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
  FormatArg(const Variant& value) : kind_(Kind::Variant), variant_(&value) {}
  FormatArg(bool) = delete; // the runtime refuses Booleans for every specifier

  Kind kind() const { return kind_; }
  std::int64_t integer() const { return int_; }
  bool is64() const { return is64_; }
  double floating() const { return float_; }
  Currency currency() const { return currency_; }
  std::string_view text() const { return is_char_ ? std::string_view(&char_, 1) : text_; }
  const Variant& variant() const { return *variant_; }

private:
  Kind kind_;
  std::int64_t int_ = 0;
  bool is64_ = false;
  double float_ = 0;
  Currency currency_;
  char char_ = 0;
  bool is_char_ = false;
  std::string_view text_;
  const Variant* variant_ = nullptr;
};

// Specifiers "%[index:][-][width][.precision]type" with d u x (upper-case hexadecimal) f n g e m s and "%%";
// "*" takes a width or precision from the arguments. A wrong or missing argument raises EConvertError.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args,
                       const TFormatSettings& fs = FormatSettings);

inline std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  return FormatArgs(format, std::span<const FormatArg>(args.begin(), args.size()));
}

template <class... Args> std::string Format(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatArgs(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatArgs(format, list);
  }
}

} // namespace kelda
