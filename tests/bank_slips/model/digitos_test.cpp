/*
 * Pins the check-digit routines and the due-date factor to known numbers. Each routine is a free
 * function that takes a digit string or a date, so the cases are tables or single lines, and any
 * non-digit character raises EConvertError.
 */
#include <gtest/gtest.h>

#include "bank_slips/model/bkDigitos.h"
#include "platform/sys/exceptions.h"

namespace kelda {
namespace {

// Weights alternate 2 and 1 from the rightmost digit, and a product above 9 counts as its digit
// sum. The result is 10 minus the sum mod 10, with 10 becoming 0: for 261533 the products 6, 3, 1,
// 1, 3, 2 sum to 16, and 10 - 6 = 4.
TEST(CheckDigits, Modulo10) {
  const std::pair<std::string, std::string> casos[] = {
      {"", "0"},       {"0", "0"},           {"9", "1"}, // 9 x 2 = 18 counts 1 + 8
      {"261533", "4"}, {"01230067896", "3"}, {"005712345", "7"}, {"0057123451091234567", "1"},
  };
  for (const auto& [valor, esperado] : casos)
    EXPECT_EQ(CalcularModulo10(valor), esperado) << valor;
}

TEST(CheckDigits, Modulo11DigitAndRemainderForms) {
  EXPECT_EQ(CalcularModulo11(""), "0");
  // Weights 2 to 9 from the right give 6 + 9 + 20 + 5 + 36 + 14 = 90, remainder 2. The digit form
  // gives 11 - 2 = 9; the remainder form returns the 2 itself.
  EXPECT_EQ(CalcularModulo11("261533"), "9");
  EXPECT_EQ(CalcularModulo11("261533", 9, true), "2");
  // Remainders 0 and 1 give the digit 0.
  EXPECT_EQ(CalcularModulo11("14"), "0");
  EXPECT_EQ(CalcularModulo11("6"), "0");
  EXPECT_EQ(CalcularModulo11("6", 9, true), "1");
  // The remainder form gives two digits for 10.
  EXPECT_EQ(CalcularModulo11("5", 9, true), "10");
  // Base 7: weights 2 to 7, then again from 2.
  EXPECT_EQ(CalcularModulo11("0900000000002", 7, true), "1");
  EXPECT_EQ(CalcularModulo11("0912345678901", 7, true), "0");
  EXPECT_EQ(CalcularModulo11("11111111", 7, true), "10"); // 2+3+4+5+6+7+2+3 = 32
  // Weights restart after the base: with base 3, "1111" weighs 2 + 3 + 2 + 3.
  EXPECT_EQ(CalcularModulo11("1111", 3, true), "10");
  // The bank code check digits.
  EXPECT_EQ(CalcularModulo11("237"), "2");
  EXPECT_EQ(CalcularModulo11("001"), "9");
  EXPECT_EQ(CalcularModulo11("104"), "0");
}

TEST(CheckDigits, Modulo11Variant) {
  // Unlike CalcularModulo11, remainder 0 gives 1 here; remainder 1 still gives 0.
  EXPECT_EQ(CalcularModulo11Variante(""), "1");   // remainder 0
  EXPECT_EQ(CalcularModulo11Variante("14"), "1"); // remainder 0
  EXPECT_EQ(CalcularModulo11Variante("6"), "0");  // remainder 1
  EXPECT_EQ(CalcularModulo11Variante("261533"), "9");
  EXPECT_EQ(CalcularModulo11Variante("261533", 9, true), "2");
}

// The result is the weighted sum modulo 10 itself, not its complement.
TEST(CheckDigits, Weights1973) {
  // 1234 12 1234567 8 7654321: the weighted sum mod 10 is 2.
  EXPECT_EQ(CalcularDigitoPesos1973("123412123456787654321"), "2");
  EXPECT_EQ(CalcularDigitoPesos1973("000000000000000000000"), "0");
  // The first weight is 0, the second 1.
  EXPECT_EQ(CalcularDigitoPesos1973("900000000000000000000"), "0");
  EXPECT_EQ(CalcularDigitoPesos1973("070000000000000000000"), "7");
  EXPECT_EQ(CalcularDigitoPesos1973("003000000000000000000"), "7"); // 3 x 9 = 27
}

TEST(CheckDigits, NonDigitRaisesTheConversionError) {
  EXPECT_THROW(CalcularModulo10("12A4"), EConvertError);
  EXPECT_THROW(CalcularModulo11("12 4"), EConvertError);
  EXPECT_THROW(CalcularModulo11Variante("-1"), EConvertError);
  EXPECT_THROW(CalcularDigitoPesos1973("1ã"), EConvertError);
  // The message quotes the offending character whole, even a multi-byte one.
  try {
    CalcularModulo10("12ã4");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'ã' is not a valid integer value");
  }
}

// Day 0 is 1997-10-07, and earlier days stay negative. From 2025-02-22 the factor restarts at 1000
// and repeats every 9000 days. A zero date is not special-cased and gives -35710.
TEST(DueDateFactor, CountsDaysFrom19971007AndStartsAgainAt1000) {
  const struct {
    TDateTime data;
    std::string fator;
  } casos[] = {
      {EncodeDate(1997, 10, 7), "0"},
      {EncodeDate(1997, 10, 6), "-1"},
      {EncodeDate(2000, 7, 3), "1000"},
      {EncodeDate(2000, 7, 3) + 0.75, "1000"}, // the time of day is cut
      {EncodeDate(2025, 2, 21), "9999"},
      {EncodeDate(2025, 2, 22), "1000"},
      {EncodeDate(2025, 2, 23), "1001"},
      {EncodeDate(2026, 12, 15), "1661"},
      {EncodeDate(2025, 2, 22) + 8999, "9999"},
      {EncodeDate(2025, 2, 22) + 9000, "1000"},
      {0, "-35710"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(CalcularFatorVencimento(c.data), c.fator) << c.data;
}

} // namespace

} // namespace kelda
