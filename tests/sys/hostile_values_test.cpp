// Values no form produces but a damaged file or a stray computation can: each is refused with the runtime's
// own error instead of a wrapped number, garbage text or a huge allocation.
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

using namespace kelda;

namespace {

TEST(HostileDates, DecodingAndFormattingOutOfRangeValuesRaise) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each value is NaN, an infinity or a magnitude beyond the decodable range, so every decoder and
  // formatter must raise EConvertError rather than return a wrapped date.
  for (const double v : {nan, inf, -inf, 1e11, -1e11, 1e300}) {
    SCOPED_TRACE(v);
    int a, b, c, d;
    EXPECT_THROW(DecodeDate(v, a, b, c), EConvertError);
    EXPECT_THROW(DecodeTime(v, a, b, c, d), EConvertError);
    EXPECT_THROW(DateOf(v), EConvertError);
    EXPECT_THROW(DayOfWeek(v), EConvertError);
    EXPECT_THROW(HourOf(v), EConvertError);
    EXPECT_THROW(FormatDateTime("dd/mm/yyyy hh:nn", v), EConvertError);
    EXPECT_THROW(DateToStr(v), EConvertError);
  }
  // The edge of the range still decodes.
  int y, m, d;
  // The last instant of 31 December 9999 (plus 0.999 of a day) still decodes, so the refusal
  // starts only past it.
  DecodeDate(EncodeDate(9999, 12, 31) + 0.999, y, m, d);
  EXPECT_EQ(y, 9999);
}

TEST(HostileDates, IncMonthPastTheCalendarRaises) {
  const TDateTime start = EncodeDate(2024, 1, 31);
  // Adding 12*8000 months to 2024 passes year 9999, and subtracting 12*2100 goes before year 1;
  // the int extremes must not wrap into an in-range month.
  for (const int months : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 12 * 8000, -12 * 2100})
    EXPECT_THROW(IncMonth(start, months), EConvertError) << months;
  // January 31 plus one month clamps to the last day of February, which is the 29th in 2024.
  EXPECT_EQ(IncMonth(start, 1), EncodeDate(2024, 2, 29));
  EXPECT_EQ(IncMonth(start, -24), EncodeDate(2022, 1, 31));
}

TEST(HostileVariants, ConversionsPastTheTargetRangeRaiseOverflow) {
  const std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
  const std::function<void()> cases[] = {
      [&] { Variant(max64).AsCurrency(); },
      [&] { Variant(std::numeric_limits<std::int64_t>::min()).AsCurrency(); },
      [&] { Variant(max64 / Currency::Scale + 1).AsCurrency(); },
      [] { Variant(9223372036854775808.0).AsInt64(); },
      [] { Variant(-1e19).AsInt64(); },
      [] { Variant(std::nan("")).AsInt64(); },
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_THROW(cases[i](), EVariantOverflowError) << i;
  // The largest whole amount, max64 / Currency::Scale, still converts; one more overflows once
  // scaled.
  EXPECT_EQ(Variant(max64 / Currency::Scale).AsCurrency(), Currency::FromUnits(max64 / Currency::Scale));
  // -2^63 is exactly representable as a double and equals int64's minimum.
  EXPECT_EQ(Variant(-9223372036854775808.0).AsInt64(), std::numeric_limits<std::int64_t>::min());
}

TEST(HostileFormats, WidthsAndPrecisionsHaveALimit) {
  EXPECT_THROW(Format("%*d", 1 << 30, 1), EConvertError);
  EXPECT_THROW(Format("%.*d", 1 << 30, 1), EConvertError);
  EXPECT_THROW(Format("%99999999999s", "x"), EConvertError);
  EXPECT_THROW(Format("%.99999999999s", "x"), EConvertError);
  EXPECT_EQ(Format("%400s", "x").size(), 400u);
  // Per the expected "7", a negative width taken from the arguments adds no padding.
  EXPECT_EQ(Format("%*d", -5, 7), "7");
}

} // namespace
