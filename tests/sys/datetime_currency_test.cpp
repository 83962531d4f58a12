/*
 * Tests the calendar helpers on TDateTime, a day count from 1899-12-30 whose time of day is a
 * fraction. Before day 0 the time is subtracted from the day, so -1.25 is 1899-12-29 06:00. It
 * also tests the replaceable clock behind Now, and Currency, a fixed-point amount kept as a 64-bit
 * count of ten-thousandths. Encoders validate ranges (years 1 to 9999) and either return false or
 * throw EConvertError. Currency operations round half to even and reject division by zero and
 * values out of range.
 */
#include "platform/sys/currency.h"
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

using namespace kelda;

namespace {

// Unpacks a value into year, month, day, hour, minute, second and millisecond, in that order, for
// comparison in one assertion.
std::array<int, 7> Parts(TDateTime v) {
  std::array<int, 7> p{};
  DecodeDateTime(v, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
  return p;
}

TEST(DateTimeCalendar, RangesLeapYearsAndMonthLengths) {
  TDateTime v = 0;
  EXPECT_TRUE(TryEncodeDate(1, 1, 1, v));
  EXPECT_EQ(Parts(v), (std::array<int, 7>{1, 1, 1, 0, 0, 0, 0}));
  EXPECT_TRUE(TryEncodeDate(9999, 12, 31, v));
  EXPECT_EQ(Parts(v), (std::array<int, 7>{9999, 12, 31, 0, 0, 0, 0}));
  for (const auto& [y, m, d] : {std::array{0, 1, 1},
                                {10000, 1, 1},
                                {2024, 0, 1},
                                {2024, 13, 1},
                                {2024, 4, 31},
                                {1900, 2, 29},
                                {2023, 2, 29},
                                {2024, 1, 0}})
    EXPECT_FALSE(TryEncodeDate(y, m, d, v)) << y << "-" << m << "-" << d;
  EXPECT_TRUE(TryEncodeDate(2000, 2, 29, v));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_EQ(DaysInAMonth(2024, 2), 29);
  EXPECT_EQ(DaysInAMonth(2023, 2), 28);
  EXPECT_EQ(DaysInAMonth(2023, 11), 30);
  EXPECT_TRUE(TryEncodeTime(23, 59, 59, 999, v));
  EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, v));
  EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, v));
  EXPECT_FALSE(TryEncodeTime(-1, 0, 0, 0, v));
  try {
    EncodeDate(2023, 2, 29);
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "Invalid argument to date encode");
  }
}

TEST(DateTimeCalendar, PartsOfADateTime) {
  const TDateTime v = EncodeDateTime(2024, 12, 31, 23, 59, 58, 500);
  EXPECT_EQ(Parts(v), (std::array<int, 7>{2024, 12, 31, 23, 59, 58, 500}));
  EXPECT_EQ(DateOf(v), EncodeDate(2024, 12, 31));
  EXPECT_NEAR(TimeOf(v), EncodeTime(23, 59, 58, 500), 1e-12);
  EXPECT_EQ((std::array{YearOf(v), MonthOf(v), DayOf(v), HourOf(v), MinuteOf(v), SecondOf(v), MilliSecondOf(v)}),
            (std::array{2024, 12, 31, 23, 59, 58, 500}));
  // 1 = Sunday ... 7 = Saturday, on both sides of day 0.
  const std::pair<TDateTime, int> days[] = {{EncodeDate(1899, 12, 30), 7}, {EncodeDate(1899, 12, 29), 6},
                                            {EncodeDate(1899, 12, 24), 1}, {EncodeDate(2024, 12, 29), 1},
                                            {EncodeDate(2025, 1, 1), 4},   {EncodeDate(1, 1, 1), 2}};
  for (const auto& [date, day] : days)
    EXPECT_EQ(DayOfWeek(date), day) << date;
  // Before day 0 the time still counts forward within the day.
  const TDateTime old = EncodeDateTime(1899, 12, 1, 18, 0, 0, 0);
  EXPECT_EQ(Parts(old), (std::array<int, 7>{1899, 12, 1, 18, 0, 0, 0}));
  EXPECT_EQ(DateOf(old), EncodeDate(1899, 12, 1));
}

// A time within half a millisecond of midnight is the calendar's next day at 00:00, on both sides of day 0; one
// just short of it stays on its own day.
TEST(DateTimeCalendar, ATimeThatRoundsToMidnightIsTheNextDayOnBothSidesOfDayZero) {
  // At ms precision, .9996 rounds up to 86400000 ms, a full day, while .9994 rounds down to 999
  // ms.
  const double late = 86399999.6 / 86400000;  // 23:59:59.9996
  const double early = 86399999.4 / 86400000; // 23:59:59.9994
  // Before day 0 a value is its day less its time of day.
  const auto at = [](int y, int m, int d, double time) {
    const TDateTime date = EncodeDate(y, m, d);
    // Below day 0 the time is subtracted: 1850-06-15 minus late, rounded, lands on 1850-06-16.
    return date < 0 ? date - time : date + time;
  };
  struct Case {
    TDateTime value;
    std::array<int, 7> parts;
  };
  const Case cases[] = {
      {at(1850, 6, 15, late), {1850, 6, 16, 0, 0, 0, 0}},
      {at(2024, 6, 15, late), {2024, 6, 16, 0, 0, 0, 0}},
      {at(1899, 12, 29, late), {1899, 12, 30, 0, 0, 0, 0}},
      {at(1899, 12, 30, late), {1899, 12, 31, 0, 0, 0, 0}},
      {at(1850, 6, 15, early), {1850, 6, 15, 23, 59, 59, 999}},
      {at(2024, 6, 15, early), {2024, 6, 15, 23, 59, 59, 999}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parts(c.value), c.parts) << c.value;
    EXPECT_EQ(DateOf(c.value), EncodeDate(c.parts[0], c.parts[1], c.parts[2])) << c.value;
  }
}

TEST(DateTimeCalendar, MonthAndYearArithmetic) {
  const TDateTime noon = EncodeTime(12, 0, 0, 0);
  // The day is clamped to the target month's length and the time is kept: Jan 31 plus one month is
  // Feb 29 in 2024. The count defaults to one.
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31) + noon), EncodeDate(2024, 2, 29) + noon);
  EXPECT_EQ(IncMonth(EncodeDate(2024, 12, 15), 1), EncodeDate(2025, 1, 15));
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 15), -1), EncodeDate(2023, 12, 15));
  EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 31), -13), EncodeDate(2023, 2, 28));
  EXPECT_EQ(IncYear(EncodeDate(2024, 2, 29)), EncodeDate(2025, 2, 28));
  EXPECT_EQ(IncDay(EncodeDate(2024, 2, 28), 2), EncodeDate(2024, 3, 1));
  EXPECT_EQ(IncDay(EncodeDate(2024, 3, 1), -1), EncodeDate(2024, 2, 29));
}

TEST(DateTimeClock, ScopesNestAndRestore) {
  const TDateTime a = EncodeDateTime(2025, 1, 1, 8, 0, 0, 0);
  const TDateTime b = EncodeDateTime(2026, 6, 30, 23, 59, 59, 0);
  {
    ScopedClock outer(a);
    {
      // Nested ScopedClocks override Now in turn, and each restores the previous clock when it
      // ends.
      ScopedClock inner(b);
      EXPECT_EQ(Now(), b);
      EXPECT_EQ(Date(), EncodeDate(2026, 6, 30));
      EXPECT_NEAR(Time(), EncodeTime(23, 59, 59, 0), 1e-9);
    }
    EXPECT_EQ(Now(), a);
  }
  auto fixed = std::make_shared<FixedClock>(a);
  SetClock(fixed);
  fixed->Set(b);
  EXPECT_EQ(Now(), b);
  // With no clock set, Now reads real time, so it is only checked against a fixed past date.
  SetClock(nullptr);
  EXPECT_GT(Now(), EncodeDate(2020, 1, 1));
}

TEST(CurrencyMoney, ConversionsAndRounding) {
  // The raw value is in ten-thousandths: 0.00016 is 1.6 raw, which rounds to 2, and 1234.56 is
  // 12345600.
  EXPECT_EQ(Currency(0.00004).Raw(), 0);
  EXPECT_EQ(Currency(0.00016).Raw(), 2);
  EXPECT_EQ(Currency(-1.23456).Raw(), -12346);
  EXPECT_EQ(Currency(1234.56).Raw(), 12345600);
  EXPECT_EQ(Currency::FromRaw(-12345).Cents(), -123);
  // -12350 raw is -123.5 cents, which rounds to even, -124. Trunc instead cuts toward zero, so
  // -1.5 becomes -1.
  EXPECT_EQ(Currency::FromRaw(-12350).Cents(), -124);
  EXPECT_EQ(Currency::FromRaw(12349).Cents(), 123);
  EXPECT_EQ(Currency::FromRaw(-5).Trunc(), 0);
  EXPECT_EQ(Currency::FromRaw(-15000).Trunc(), -1);
  EXPECT_EQ(Currency(-7) / 2, Currency::FromRaw(-35000));
  // Half-raw results go to even: 0.5 becomes 0 and 1.5 becomes 2.
  EXPECT_EQ(Currency::FromRaw(1) / 2, Currency::FromRaw(0));
  EXPECT_EQ(Currency::FromRaw(3) / 2, Currency::FromRaw(2));
  EXPECT_EQ(Currency::FromRaw(5) * Currency::FromRaw(5000), Currency::FromRaw(2)); // 0,00025 to even
  EXPECT_DOUBLE_EQ(Currency(3) / Currency(4), 0.75);
  EXPECT_THROW(Currency(1) / 0, EInvalidArgument);
  EXPECT_THROW(Currency(1) / Currency(0), EInvalidArgument);
  EXPECT_EQ(Currency::FromRaw(INT64_MIN).ToString(), "-922337203685477.5808");
  EXPECT_EQ(Currency::FromRaw(INT64_MAX).ToString(), "922337203685477.5807");
  EXPECT_EQ(Currency::FromRaw(-1).ToString(), "-0.0001");
  EXPECT_EQ(Currency::Parse("0.5").Raw(), 5000);
  EXPECT_EQ(Currency::Parse("+3").Raw(), 30000);
  // Parse takes at most four decimals, no spaces or commas, and a magnitude that fits in 64 bits.
  for (const char* bad : {"", "-", "1.23456", "1,5", "1.2.3", " 1", "abc", "99999999999999999999"})
    EXPECT_THROW(Currency::Parse(bad), EConvertError) << bad;
  EXPECT_THROW(Currency(1e300), Exception);
  EXPECT_THROW(Currency(std::nan("")), Exception);
}

} // namespace
