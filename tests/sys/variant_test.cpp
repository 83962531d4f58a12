/*
 * Tests the date, currency and Variant types. Dates are day numbers counted from 30 December 1899,
 * with the time of day as the fraction. ScopedClock fixes what Now and Date return. Currency is a
 * fixed-point amount with four decimal places. Variant keeps empty and null apart and converts to
 * and from text with a decimal comma and day/month/year dates.
 */
#include "platform/sys/currency.h"
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/variant.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelda;

TEST(DateTime, EncodesDayNumbersFromTheRuntimeEpoch) {
  // Day 0 is 1899-12-30, so 1900-01-01 is day 2 and earlier dates are negative.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(2000, 7, 3), 36710.0);
  EXPECT_EQ(EncodeDate(1899, 12, 29), -1.0);
  // 2023 is no leap year and hour 24 is out of range, so both raise EConvertError.
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
}

TEST(DateTime, DecodesWithMillisecondRoundingAndNegativeDays) {
  int y, m, d, h, n, s, ms;
  DecodeDateTime(EncodeDateTime(2026, 12, 15, 13, 45, 7, 250), y, m, d, h, n, s, ms);
  EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, ms}), (std::vector<int>{2026, 12, 15, 13, 45, 7, 250}));
  // Less than half a millisecond before midnight rounds into the next day.
  DecodeDateTime(EncodeDate(2024, 2, 28) + (MSecsPerDay - 0.4) / MSecsPerDay, y, m, d, h, n, s, ms);
  EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, ms}), (std::vector<int>{2024, 2, 29, 0, 0, 0, 0}));
  // Before day 0 the time counts away from zero: -1.25 is 29/12/1899 06:00.
  DecodeDateTime(-1.25, y, m, d, h, n, s, ms);
  EXPECT_EQ((std::vector<int>{y, m, d, h}), (std::vector<int>{1899, 12, 29, 6}));
  // DayOfWeek counts Sunday as 1, so a Tuesday is 3.
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 15)), 3); // a Tuesday
  // A month from 31 January lands on the last day of February, as February has no 31st.
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31)), EncodeDate(2024, 2, 29));
}

TEST(DateTime, ClockCanBeFixedForAScope) {
  const TDateTime fixed = EncodeDateTime(2025, 2, 22, 10, 30, 0, 0);
  {
    // The fixed time holds only while clock lives; once it is gone, Now reads the real clock
    // again.
    ScopedClock clock(fixed);
    EXPECT_EQ(Now(), fixed);
    EXPECT_EQ(Date(), EncodeDate(2025, 2, 22));
  }
  EXPECT_NE(Now(), fixed);
}

TEST(Currency, IsExactAndRoundsAsMoney) {
  Currency total;
  for (int i = 0; i < 10; ++i)
    total += Currency(0.1);
  EXPECT_EQ(total, Currency(1));
  EXPECT_EQ(Currency(2.5) * Currency(1.1), Currency(2.75));
  EXPECT_EQ(Currency::FromRaw(12345).RoundToCents(), Currency(1.23));
  // FromRaw(12350) is 1.2350, and its half cent rounds away from zero, to 1.24 and -1.24.
  EXPECT_EQ(Currency::FromRaw(12350).RoundToCents(), Currency(1.24));
  EXPECT_EQ(Currency::FromRaw(-12350).RoundToCents(), Currency(-1.24));
  // 10 / 3 keeps four decimals, 3.3333.
  EXPECT_EQ(Currency(10) / 3, Currency::FromRaw(33333));
  EXPECT_EQ(Currency::Parse("-12.34").ToString(), "-12.3400");
  // Parse takes only a dot as the decimal separator.
  EXPECT_THROW(Currency::Parse("12,34"), EConvertError);
}

TEST(Variant, NullAndEmptyAreDistinct) {
  const Variant empty, null = Variant::Null();
  EXPECT_EQ(VarType(empty), varEmpty);
  EXPECT_EQ(VarType(null), varNull);
  EXPECT_FALSE(empty == null);
  EXPECT_EQ(empty.AsString(), "");
  EXPECT_EQ(null.AsString(), "");
  EXPECT_EQ(empty.AsFloat(), 0.0);
  EXPECT_THROW(null.AsFloat(), EVariantError);
}

TEST(Variant, ConvertsWithTheLibrarySettings) {
  struct Case {
    Variant value;
    std::string text;
  } cases[] = {
      {Variant(1.5), "1,5"},
      {Variant(3.0), "3"},
      {Variant(1e20), "1E20"},
      {Variant(0.00001), "1E-5"},
      {Variant(-42), "-42"},
      {Variant(std::int64_t{12345678901}), "12345678901"},
      {Variant(true), "True"},
      {Variant(Currency(12.5)), "12,5"},
      {Variant::FromDateTime(EncodeDate(2026, 1, 5)), "05/01/2026"},
      {Variant::FromDateTime(EncodeDateTime(2026, 1, 5, 8, 3, 9, 0)), "05/01/2026 08:03:09"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.value.AsString(), c.text);

  EXPECT_DOUBLE_EQ(Variant("1,25").AsFloat(), 1.25);
  EXPECT_EQ(Variant("  7 ").AsInteger(), 7);
  EXPECT_EQ(Variant("05/01/2026").AsDateTime(), EncodeDate(2026, 1, 5));
  EXPECT_TRUE(Variant("True").AsBoolean());
  EXPECT_THROW(Variant("abc").AsFloat(), EVariantError);
  EXPECT_THROW(Variant("31/02/2026").AsDateTime(), EVariantError);
  // Numbers compare by value across integer and double, but text never equals a number.
  EXPECT_TRUE(Variant(2) == Variant(2.0));
  EXPECT_FALSE(Variant("2") == Variant(2));
}

TEST(Variant, TextFollowsTheRuntimeFormatting) {
  // Amounts keep all their digits; a date-time with only milliseconds past midnight shows as a date.
  EXPECT_EQ(Variant(Currency::FromRaw(INT64_MAX)).AsString(), "922337203685477,5807");
  EXPECT_EQ(Variant(Currency::FromRaw(-12345678)).AsString(), "-1234,5678");
  EXPECT_EQ(Variant::FromDateTime(EncodeDateTime(2026, 1, 5, 0, 0, 0, 400)).AsString(), "05/01/2026");
  EXPECT_EQ(Variant(0.1 + 0.2).AsString(), "0,3");
  // Text to numbers: the decimal comma, else a dot; nothing else that the C library would take.
  EXPECT_DOUBLE_EQ(Variant("\t2.5 ").AsFloat(), 2.5);
  EXPECT_DOUBLE_EQ(Variant("-1,5E2").AsFloat(), -150);
  for (const char* bad : {"0x10", "inf", "nan", "1,5.2", "1 2", ""})
    EXPECT_THROW(Variant(bad).AsFloat(), EVariantError) << bad;
  // Text to dates: the short date order with the two-digit-year window, and nothing after the value.
  ScopedClock clock(EncodeDate(2026, 6, 1));
  EXPECT_EQ(Variant("05/01/26").AsDateTime(), EncodeDate(2026, 1, 5));
  EXPECT_EQ(Variant("05/01/2026 10:30").AsDateTime(), EncodeDateTime(2026, 1, 5, 10, 30, 0, 0));
  EXPECT_THROW(Variant("05/01/2026xyz").AsDateTime(), EVariantError);
  // 1e300 lies outside what Currency can hold, and it raises EInvalidArgument, not EVariantError.
  EXPECT_THROW(Variant(1e300).AsCurrency(), EInvalidArgument);
}
