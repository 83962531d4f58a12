/*
 * Tests reading numbers typed with a decimal comma and points only as thousands separators, and
 * counting a double's decimals and integer digits. TryReadTypedNumber fills a TTypedNumber and
 * returns false on text it refuses. DecimalPlaces and IntegerDigits work on the double alone.
 */
#include "platform/sys/typed_number.h"

#include <gtest/gtest.h>

using namespace kelda;

namespace {

TEST(TypedNumber, ReadsNumbersAsTheClerkWritesThem) {
  struct Case {
    const char* Text;
    double Value;
    int Decimals, IntegerDigits;
  };
  // Leading zeros add no integer digits ("007" has 1, "0" and ",5" have 0), and trailing zeros
  // after the comma add no decimals ("10,40" has 1).
  const Case read[] = {
      {"1.234,5", 1234.5, 1, 4},
      {"1234,5", 1234.5, 1, 4},
      {" -12 ", -12, 0, 2},
      {"0,4", 0.4, 1, 0},
      {"10,40", 10.4, 1, 2},
      {"+7", 7, 0, 1},
      {"1.234.567", 1234567, 0, 7},
      {",5", 0.5, 1, 0},
      {"5,", 5, 0, 1},
      {"0,0004", 0.0004, 4, 0},
      {"007", 7, 0, 1},
      {"0", 0, 0, 0},
      {"99999,9999", 99999.9999, 4, 5},
  };
  for (const Case& c : read) {
    SCOPED_TRACE(c.Text);
    TTypedNumber n;
    ASSERT_TRUE(TryReadTypedNumber(c.Text, n));
    EXPECT_DOUBLE_EQ(n.Value, c.Value);
    EXPECT_EQ(n.Decimals, c.Decimals);
    EXPECT_EQ(n.IntegerDigits, c.IntegerDigits);
  }
  // A point that is no thousands separator in its place, two decimal separators, an exponent, letters.
  for (const char* text : {"1.5", "12.34", "1234.567", "1.2345", ".123", "1.", "1,2,3", "1e5", "abc", "", "-", ",",
                           "1 234", "--1", "1-"}) {
    TTypedNumber n;
    EXPECT_FALSE(TryReadTypedNumber(text, n)) << text;
  }
}

TEST(TypedNumber, DecimalsAndDigitsOfADoubleAreThoseOfItsFifteenDigitDecimal) {
  struct Case {
    double Value;
    int Decimals, IntegerDigits;
  };
  // 0.1 + 0.2 is not exactly 0.3 as a double, but its fifteen-digit decimal is 0.3, so it counts
  // one decimal; 1.5e20 counts 21 integer digits.
  const Case cases[] = {
      {10.4, 1, 2}, {0.1 + 0.2, 1, 0}, {1e-5, 5, 0},     {123456, 0, 6},  {0.5, 1, 0},        {-24.6, 1, 2},
      {0, 0, 0},    {5.999, 3, 1},     {100000.0, 0, 6}, {1.5e20, 0, 21}, {99999.9999, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(DecimalPlaces(c.Value), c.Decimals);
    EXPECT_EQ(IntegerDigits(c.Value), c.IntegerDigits);
  }
}

} // namespace
