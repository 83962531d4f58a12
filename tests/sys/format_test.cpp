/*
 * Pins down number, date and text conversions under the default settings: a decimal comma, a dot
 * for thousands, "R$" and Portuguese day and month names. FormatFloat, FormatCurr and the
 * FloatToStr family build text from masks and formats. StrToInt, StrToFloat, StrToCurr and the
 * date and time readers parse text back, raising EConvertError with a fixed message on bad input,
 * which ExpectConvertError checks. Format is covered for its specifiers, argument indexes and
 * Variant arguments. A TFormatSettings passed explicitly overrides the default separators.
 */
#include "platform/sys/format.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/variant.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kelda;

namespace {

struct FloatCase {
  const char* mask;
  double value;
  const char* expected;
};

// A comma anywhere before the decimal point turns on grouping, so ",0.000" and "Total:,0" both
// group by thousands. "00" sets only a minimum, so 123 keeps all three digits.
TEST(FormatFloat, MasksOfTheLibrary) {
  const FloatCase cases[] = {
      {",0.000", 1234.5, "1.234,500"},
      {",0.000", 0, "0,000"},
      {",0.000", -1234.5678, "-1.234,568"},
      {",0.000", 0.0005, "0,001"},
      {",0.00", 1234567.891, "1.234.567,89"},
      {",0.00", 12, "12,00"},
      {"00", 5, "05"},
      {"00", 123, "123"},
      {"00", 0, "00"},
      {"0000000000", 12345, "0000012345"},
      {"0000000000", 1234567890123.0, "1234567890123"},
      {"#,##0.00", 0, "0,00"},
      {"#,##0.00", 999.999, "1.000,00"},
      {"#,##0.00", 1234567, "1.234.567,00"},
      {"R$ #,##0.00", 1234.5, "R$ 1.234,50"},
      {"###,###,##0.000", 1234567.5, "1.234.567,500"},
      {"###,###,##0.000", 0.5, "0,500"},
      {"###,###,##0", 1234567890, "1.234.567.890"},
      {"Total:,0", 1234, "Total:1.234"},
      {",#0.000", 5, "5,000"},
      {"0", 0.4, "0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

// Rounding follows the shortest decimal form of the double, not its binary value. 2.675 is stored
// slightly below 2.675 yet gives "2,68", and halves go away from zero, so -2.5 gives "-3".
TEST(FormatFloat, RoundsHalfAwayFromZeroOnTheDecimalValue) {
  const FloatCase cases[] = {
      {"0", 0.5, "1"},
      {"0", 1.5, "2"},
      {"0", 2.5, "3"},
      {"0", -0.5, "-1"},
      {"0", -2.5, "-3"},
      {"00", 4.5, "05"},
      {"0.00", 1.005, "1,01"},
      {"0.00", 2.675, "2,68"},
      {"0.00", -2.675, "-2,68"},
      {"0.00", 0.005, "0,01"},
      {"0.00", 1.115, "1,12"},
      {",0.000", 1.0005, "1,001"},
      {"0.00", 0.1 + 0.2, "0,30"},
      {"0.0", 0.95, "1,0"},
      {"#,##0", 999.5, "1.000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

// Unquoted ';' splits a mask into positive, negative and zero sections. An empty negative section
// falls back to the first section with a minus sign. A value that rounds to zero, such as -0.001,
// takes the zero section, or prints with no sign when there is none.
TEST(FormatFloat, OptionalDigitsLiteralsAndSections) {
  const FloatCase cases[] = {
      {"#", 0, ""},
      {"#.##", 0.5, ",5"},
      {"0.##", 1, "1"},
      {"0.##", 1.5, "1,5"},
      {"0.0#", 1.257, "1,26"},
      {"0.0#", 1.2, "1,2"},
      {"'Qtd:' 0", 7, "Qtd: 7"},
      {"\"kg\" 0.0", 7, "kg 7,0"},
      {"000-000", 123456, "123-456"},
      {"0.00 kg", -3, "-3,00 kg"},
      {"0.00;(0.00)", -5, "(5,00)"},
      {"0.00;(0.00)", 5, "5,00"},
      {"0.00;(0.00);'zero'", 0, "zero"},
      {"0.00;;'zero'", -7, "-7,00"},
      {"0.00;(0.00);'zero'", -0.001, "zero"},
      {"0.00", -0.004, "0,00"},
      {"0.00;(0.00)", -0.001, "0,00"},
      {"'a;b' 0", 3, "a;b 3"},
      {"", 1.5, "1,5"},
      {",0", 1e20, "1E20"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

TEST(FormatFloat, FollowsTheGivenSettings) {
  TFormatSettings us;
  us.DecimalSeparator = '.';
  us.ThousandSeparator = ',';
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, us), "1,234.50");
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
}

// Raw amounts are ten-thousandths: 12345678 is 1234.5678, rounded to "1.234,57". Raw 50 is exactly
// half a cent and rounds up, while raw 49 rounds down. The INT64 extremes format without overflow,
// with .5807 and .5808 both rounding to ,58.
TEST(FormatCurr, UsesTheExactAmount) {
  EXPECT_EQ(FormatCurr(",0.00", Currency::FromRaw(12345678)), "1.234,57");
  EXPECT_EQ(FormatCurr("0.00", Currency::FromRaw(50)), "0,01");   // 0,005
  EXPECT_EQ(FormatCurr("0.00", Currency::FromRaw(-50)), "-0,01"); // -0,005
  EXPECT_EQ(FormatCurr("0.00", Currency::FromRaw(49)), "0,00");
  EXPECT_EQ(FormatCurr("#,##0.00", Currency::FromRaw(INT64_MAX)), "922.337.203.685.477,58");
  EXPECT_EQ(FormatCurr("#,##0.00", Currency::FromRaw(INT64_MIN)), "-922.337.203.685.477,58");
}

// Up to 15 significant digits are kept: 1/3 gives fifteen threes. 123456789012345 stays plain,
// while 1E15 and 0.00001 switch to exponent form.
TEST(FloatToStr, ShortestFormWithTheDecimalSeparator) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},           {1.5, "1,5"},
      {-0.25, "-0,25"},   {100, "100"},
      {0.1 + 0.2, "0,3"}, {1.0 / 3, "0,333333333333333"},
      {0.0001, "0,0001"}, {0.00001, "1E-5"},
      {1.5e-7, "1,5E-7"}, {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},     {-2.5e20, "-2,5E20"},
  };
  for (const auto& [value, expected] : cases)
    EXPECT_EQ(FloatToStr(value), expected) << value;
  EXPECT_EQ(FloatToStr(std::nan("")), "NAN");
  EXPECT_EQ(FloatToStr(-INFINITY), "-INF");
  EXPECT_EQ(CurrToStr(Currency::FromRaw(125000)), "12,5");
  EXPECT_EQ(IntToStr(-42), "-42");
  EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
}

// Precision counts significant digits and the last argument counts decimals, so ffExponent with
// precision 5 gives "1,2345E+03". ffCurrency puts "R$ " before the number, with any minus sign
// before that.
TEST(FloatToStrF, FixedNumberCurrencyAndExponent) {
  EXPECT_EQ(FloatToStrF(1234.5, ffFixed, 15, 2), "1234,50");
  EXPECT_EQ(FloatToStrF(1234.5, ffNumber, 15, 2), "1.234,50");
  EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2), "R$ 1.234,50");
  EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), "-R$ 1.234,50");
  EXPECT_EQ(FloatToStrF(1234.5, ffExponent, 5, 2), "1,2345E+03");
  EXPECT_EQ(FloatToStrF(0.5, ffFixed, 15, 0), "1");
  EXPECT_EQ(FloatToStrF(-0.001, ffFixed, 15, 2), "0,00");
}

// 31/12/2024 was a Tuesday.
const TDateTime kLastSecond = EncodeDateTime(2024, 12, 31, 23, 59, 58, 500);

// Upper- and lower-case codes are the same. "MM" means minutes only right after an hour code;
// otherwise it is the month.
TEST(FormatDateTime, FormatsOfTheLibrary) {
  const std::pair<const char*, const char*> cases[] = {
      {"dd/mm/yyyy", "31/12/2024"},
      {"DD/MM/YYYY", "31/12/2024"},
      {"DD", "31"},
      {"MM", "12"},
      {"YY", "24"},
      {"YYYY", "2024"},
      {"hh:nn:ss", "23:59:58"},
      {"YYMMDD", "241231"},
      {"ddmmyy", "311224"},
      {"ddmmyyyy", "31122024"},
      {"DDMMYYYY", "31122024"},
      {"hhmmss", "235958"},
      {"dd/mm/yyyy hh:nn", "31/12/2024 23:59"},
      {"DD/MM/YYYY HH:MM", "31/12/2024 23:59"}, // "MM" right after an hour is the minute
      {"hh:nn:ss.zzz", "23:59:58.500"},
      {"HH", "23"},
      {"SS", "58"},
  };
  for (const auto& [format, expected] : cases)
    EXPECT_EQ(FormatDateTime(format, kLastSecond), expected) << format;
}

// "c" omits a midnight time. Text in single or double quotes is copied literally, so the quoted
// 'hh' stays "hh".
TEST(FormatDateTime, NamesClocksLiteralsAndCompositeFormats) {
  const TDateTime morning = EncodeDateTime(2024, 3, 5, 9, 7, 0, 0);
  const std::tuple<const char*, TDateTime, const char*> cases[] = {
      {"d/m/yy", morning, "5/3/24"},
      {"h:n", morning, "9:7"},
      {"dddd", kLastSecond, "terça-feira"},
      {"ddd", kLastSecond, "ter"},
      {"mmmm", morning, "março"},
      {"mmm", kLastSecond, "dez"},
      {"h:nn am/pm", kLastSecond, "11:59 pm"},
      {"h:nn AM/PM", morning, "9:07 AM"},
      {"hh a/p", kLastSecond, "11 p"},
      {"hh ampm", morning, "09 AM"},
      {"'Data:' dd \"de\" mmmm", morning, "Data: 05 de março"},
      {"dd 'hh' mm", morning, "05 hh 03"},
      {"c", kLastSecond, "31/12/2024 23:59:58"},
      {"c", EncodeDate(2024, 3, 5), "05/03/2024"},
      {"", morning, "05/03/2024 09:07:00"},
      {"ddddd", morning, "05/03/2024"},
      {"dddddd", morning, "terça-feira, 5 de março de 2024"},
      {"t", morning, "09:07"},
      {"tt", morning, "09:07:00"},
      {"dd.mm.yyyy", morning, "05.03.2024"},
  };
  for (const auto& [format, value, expected] : cases)
    EXPECT_EQ(FormatDateTime(format, value), expected) << format;
  EXPECT_EQ(DateToStr(morning), "05/03/2024");
  EXPECT_EQ(TimeToStr(morning), "09:07:00");
  EXPECT_EQ(DateTimeToStr(kLastSecond), "31/12/2024 23:59:58");
}

// The '/' and ':' in a format stand for the settings' separators, not for literal characters.
TEST(FormatDateTime, SeparatorsComeFromTheSettings) {
  TFormatSettings fs;
  fs.DateSeparator = '-';
  fs.TimeSeparator = '.';
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", kLastSecond, fs), "31-12-2024 23.59");
}

// Fails the test when f returns normally. An exception of any other type escapes to the test
// framework.
template <class F> void ExpectConvertError(F f, const std::string& message) {
  try {
    f();
    ADD_FAILURE() << "no EConvertError, expected: " << message;
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, message);
  }
}

// "$" and "0x" mark hexadecimal, and leading blanks are allowed but trailing ones are not. Decimal
// text must fit in 32 bits, whereas "$FFFFFFFF" wraps to -1 and nine hex digits are refused.
TEST(StrToInt, AcceptsTheRuntimeSyntax) {
  const std::pair<const char*, int> good[] = {
      {"123", 123},
      {" 42", 42},
      {"-7", -7},
      {"+7", 7},
      {"$FF", 255},
      {"0x10", 16},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"007", 7},
  };
  for (const auto& [text, value] : good)
    EXPECT_EQ(StrToInt(text), value) << text;
  for (const char* bad : {"", " ", "-", "12 ", "1.5", "abc", "2147483648", "-2147483649", "$", "1e3", "$1FFFFFFFF"})
    ExpectConvertError([&] { StrToInt(bad); }, "'" + std::string(bad) + "' is not a valid integer value");
  EXPECT_EQ(StrToIntDef("x", 9), 9);
  EXPECT_EQ(StrToIntDef("10", 9), 10);
  EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64("4294967296"), 4294967296LL);
  EXPECT_EQ(StrToInt64Def("9223372036854775808", -1), -1);
}

// Only the comma is a decimal point, so "1.5" and blank-grouped thousands fail. Surrounding blanks
// are allowed. Underflow becomes 0, but overflow is an error.
TEST(StrToFloat, UsesTheDecimalSeparatorOnly) {
  const std::pair<const char*, double> good[] = {
      {"1,5", 1.5}, {" -2,25 ", -2.25}, {"1,5E3", 1500}, {",5", 0.5},   {"5,", 5},
      {"+3", 3},    {"1e-2", 0.01},     {"0", 0},        {"1E-400", 0},
  };
  for (const auto& [text, value] : good)
    EXPECT_DOUBLE_EQ(StrToFloat(text), value) << text;
  for (const char* bad : {"", "1.5", "1,2,3", "1e", "abc", ",", "1E400", "1 000"})
    ExpectConvertError([&] { StrToFloat(bad); }, "'" + std::string(bad) + "' is not a valid floating point value");
  EXPECT_DOUBLE_EQ(StrToFloatDef("x", 2.5), 2.5);
}

// Parsing is decimal and exact to four places, with a fifth-place half resolved to even.
// "1234,56785" rounds to raw 12345678 (8 is even), and "0,00015" rounds up to raw 2. Unlike
// FormatFloat, this is not half away from zero.
TEST(StrToCurr, ParsesExactlyToTenThousandths) {
  EXPECT_EQ(StrToCurr("1234,56").Raw(), 12345600);
  EXPECT_EQ(StrToCurr("-0,0001").Raw(), -1);
  EXPECT_EQ(StrToCurr("1234,56785").Raw(), 12345678); // half to even
  EXPECT_EQ(StrToCurr("0,00015").Raw(), 2);
  EXPECT_EQ(StrToCurr("0,000151").Raw(), 2);
  EXPECT_EQ(StrToCurr("1,5E2").Raw(), 1500000);
  EXPECT_EQ(StrToCurr("922337203685477,5807").Raw(), INT64_MAX);
  ExpectConvertError([] { StrToCurr("922337203685477,5808"); },
                     "'922337203685477,5808' is not a valid floating point value");
  ExpectConvertError([] { StrToCurr("12.5"); }, "'12.5' is not a valid floating point value");
  EXPECT_EQ(StrToCurrDef("", Currency(3)).Raw(), 30000);
}

TEST(StrToDate, ReadsTheShortDateOrder) {
  // Pins today to 15 June 2026. "31/12" takes the current year, and two-digit years are placed
  // relative to it: 80 becomes 1980 and 75 becomes 2075.
  ScopedClock clock(EncodeDateTime(2026, 6, 15, 10, 0, 0, 0));
  const std::pair<const char*, TDateTime> good[] = {
      {"31/12/2024", EncodeDate(2024, 12, 31)},  {"1/2/2024", EncodeDate(2024, 2, 1)},
      {"01/02/24", EncodeDate(2024, 2, 1)},      {"1/2/80", EncodeDate(1980, 2, 1)},
      {"1/2/75", EncodeDate(2075, 2, 1)},        {"31/12", EncodeDate(2026, 12, 31)},
      {" 29/02/2024 ", EncodeDate(2024, 2, 29)},
  };
  for (const auto& [text, value] : good)
    EXPECT_EQ(StrToDate(text), value) << text;
  for (const char* bad : {"", "31/02/2024", "2024-12-31", "31/12/2024 10:00", "abc", "31", "0/1/2024", "29/02/2023"})
    ExpectConvertError([&] { StrToDate(bad); }, "'" + std::string(bad) + "' is not a valid date");
  EXPECT_EQ(StrToDateDef("x", 7), 7);
}

TEST(StrToTime, ReadsHoursMinutesSecondsAndMarkers) {
  // With an AM/PM marker the hour must be 1 to 12, and 12 AM is midnight. Fractions of a second
  // follow the decimal comma.
  const std::pair<const char*, TDateTime> good[] = {
      {"23:59:58", EncodeTime(23, 59, 58, 0)}, {"10:30", EncodeTime(10, 30, 0, 0)},
      {"10:30 PM", EncodeTime(22, 30, 0, 0)},  {"12:00 AM", EncodeTime(0, 0, 0, 0)},
      {"12", EncodeTime(12, 0, 0, 0)},         {"23:59:58,500", EncodeTime(23, 59, 58, 500)},
  };
  for (const auto& [text, value] : good)
    EXPECT_DOUBLE_EQ(StrToTime(text), value) << text;
  for (const char* bad : {"", "25:00", "10:60", "13:00 PM", "10:", "x"})
    ExpectConvertError([&] { StrToTime(bad); }, "'" + std::string(bad) + "' is not a valid time");
}

TEST(StrToDateTime, DateWithOptionalTime) {
  EXPECT_DOUBLE_EQ(StrToDateTime("31/12/2024 23:59:58"), EncodeDateTime(2024, 12, 31, 23, 59, 58, 0));
  EXPECT_DOUBLE_EQ(StrToDateTime("31/12/2024"), EncodeDate(2024, 12, 31));
  EXPECT_DOUBLE_EQ(StrToDateTime("10:30"), EncodeTime(10, 30, 0, 0));
  ExpectConvertError([] { StrToDateTime("31/12/2024 x"); }, "'31/12/2024 x' is not a valid date and time");
}

// %u and %x treat a negative int as 32 bits unsigned, so -1 becomes 4294967295 or FFFFFFFF. A
// precision on %d is a minimum digit count, giving "-005".
TEST(Format, Specifiers) {
  EXPECT_EQ(Format("%d", 42), "42");
  EXPECT_EQ(Format("%5d|", 42), "   42|");
  EXPECT_EQ(Format("%-5d|", 42), "42   |");
  EXPECT_EQ(Format("%.3d", -5), "-005");
  EXPECT_EQ(Format("%d", INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(Format("%u", -1), "4294967295");
  EXPECT_EQ(Format("%x", 255), "FF");
  EXPECT_EQ(Format("%.4x", 255), "00FF");
  EXPECT_EQ(Format("%x", -1), "FFFFFFFF");
  EXPECT_EQ(Format("%s", "abc"), "abc");
  EXPECT_EQ(Format("%s", std::string("abc")), "abc");
  EXPECT_EQ(Format("%s%s", 'a', 'b'), "ab");
  EXPECT_EQ(Format("%-10s|", "abc"), "abc       |");
  EXPECT_EQ(Format("%-6s|", "Março"), "Março |");
  EXPECT_EQ(Format("%.2s", "abcdef"), "ab");
  EXPECT_EQ(Format("%f", 1.5), "1,50");
  EXPECT_EQ(Format("%.2f", 2.675), "2,68");
  EXPECT_EQ(Format("%.0f", 0.5), "1");
  EXPECT_EQ(Format("%.2f", Currency::FromRaw(12345)), "1,23");
  EXPECT_EQ(Format("%n", 1234567.891), "1.234.567,89");
  EXPECT_EQ(Format("%m", 1234.5), "R$ 1.234,50");
  EXPECT_EQ(Format("%m", -1234.5), "-R$ 1.234,50");
  EXPECT_EQ(Format("%g", 1.5), "1,5");
  EXPECT_EQ(Format("%e", 1234.5), "1,23450000000000E+003");
  EXPECT_EQ(Format("100%%"), "100%");
  // After the indexed %1:s and %0:s, the plain %s takes the argument after the last index used,
  // index 1, which is "b".
  EXPECT_EQ(Format("%1:s %0:s %s", "a", "b"), "b a b");
  // Each * takes a width from the argument list: 4 for the value 7, then 3 for the value 8.
  EXPECT_EQ(Format("%*d|%-*d|", 4, 7, 3, 8), "   7|8  |");
  EXPECT_EQ(Format("%8.3f", 3.14159), "   3,142");
  EXPECT_EQ(Format("Erro #09 - (POSIÇÃO INVÁLIDA) Linha %d, Coluna %d", 3, 120),
            "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 3, Coluna 120");
  EXPECT_EQ(Format("%d-%s", {7, "x"}), "7-x");
}

TEST(Format, VariantArguments) {
  // Variant arguments are converted to the specifier's type when possible. Null prints as an empty
  // string, but %d rejects a string Variant.
  EXPECT_EQ(Format("%s", Variant(5)), "5");
  EXPECT_EQ(Format("%d", Variant(5)), "5");
  EXPECT_EQ(Format("%.2f", Variant(1.5)), "1,50");
  EXPECT_EQ(Format("[%s]", Variant::Null()), "[]");
  ExpectConvertError([] { Format("%d", Variant("5")); }, "Format '%d' invalid or incompatible with argument");
}

TEST(Format, WrongOrMissingArgumentsRaise) {
  ExpectConvertError([] { Format("%d", "x"); }, "Format '%d' invalid or incompatible with argument");
  ExpectConvertError([] { Format("%f", 5); }, "Format '%f' invalid or incompatible with argument");
  ExpectConvertError([] { Format("%s", 5); }, "Format '%s' invalid or incompatible with argument");
  ExpectConvertError([] { Format("%q", 1); }, "Format '%q' invalid or incompatible with argument");
  ExpectConvertError([] { Format("abc %", 1); }, "Format 'abc %' invalid or incompatible with argument");
  ExpectConvertError([] { Format("%d %d", 1); }, "No argument for format '%d %d'");
}

} // namespace
