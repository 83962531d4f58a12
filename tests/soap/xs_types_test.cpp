/*
 * Tests the XML Schema value wrappers and the data context that tracks remotable objects.
 * TXSDateTime reads the xs:dateTime form with XSToNative into a TDateTime plus an optional zone
 * offset in minutes, and writes it back with NativeToXS. TXSDecimal keeps a decimal as its own
 * digit string. Both refuse bad text with EConvertError and keep their earlier value. A
 * TDataContext collects the objects built while a DataContextScope makes it active, and an object
 * withdraws from its context when destroyed.
 */
#include "platform/soap/remotable.h"
#include "platform/soap/xs_types.h"
#include "platform/sys/exceptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace kelda::soap {
namespace {

TEST(XSDateTime, ReadsAndWritesTheLexicalForm) {
  struct Case {
    const char* text;
    TDateTime value;
    const char* written;
    bool zone;
    int offset;
  };
  // The fraction is kept to the millisecond. ".25" is written as ".250", ".0004" rounds to zero
  // and is omitted, and "-03:00" is an offset of -180 minutes. Surrounding spaces are ignored, and
  // 24:00:00 becomes the next day's midnight.
  const Case cases[] = {
      {"2026-12-15T21:08:39", EncodeDateTime(2026, 12, 15, 21, 8, 39, 0), "2026-12-15T21:08:39", false, 0},
      {"2026-01-02T03:04:05.25", EncodeDateTime(2026, 1, 2, 3, 4, 5, 250), "2026-01-02T03:04:05.250", false, 0},
      {"2026-01-02T03:04:05.0004", EncodeDateTime(2026, 1, 2, 3, 4, 5, 0), "2026-01-02T03:04:05", false, 0},
      {"2026-01-02T03:04:05Z", EncodeDateTime(2026, 1, 2, 3, 4, 5, 0), "2026-01-02T03:04:05Z", true, 0},
      {" 2026-01-02T03:04:05-03:00 ", EncodeDateTime(2026, 1, 2, 3, 4, 5, 0), "2026-01-02T03:04:05-03:00", true, -180},
      {"2024-02-29T24:00:00", EncodeDate(2024, 3, 1), "2024-03-01T00:00:00", false, 0},
      {"1899-12-29T06:00:00", -1.25, "1899-12-29T06:00:00", false, 0},
      // A fraction that rounds up to midnight is the next day, on either side of day 0.
      {"1899-12-29T23:59:59.9996", 0, "1899-12-30T00:00:00", false, 0},
      {"1899-12-28T23:59:59.9999", -1, "1899-12-29T00:00:00", false, 0},
      {"1800-01-01T23:59:59.9995", EncodeDate(1800, 1, 2), "1800-01-02T00:00:00", false, 0},
      {"2026-12-31T23:59:59.9999", EncodeDate(2027, 1, 1), "2027-01-01T00:00:00", false, 0},
  };
  for (const Case& c : cases) {
    TXSDateTime value;
    value.XSToNative(c.text);
    EXPECT_NEAR(value.AsDateTime(), c.value, 1e-9) << c.text;
    EXPECT_EQ(value.NativeToXS(), c.written) << c.text;
    EXPECT_EQ(value.HasTimeZone(), c.zone) << c.text;
    EXPECT_EQ(value.TimeZoneOffset(), c.offset) << c.text;
  }
}

TEST(XSDateTime, ASetValueHasNoZoneOfAnEarlierRead) {
  TXSDateTime value;
  value.XSToNative("2026-01-02T03:04:05-03:00");
  // SetAsDateTime clears the zone taken from the previous read, so nothing after the seconds is
  // written.
  value.SetAsDateTime(EncodeDateTime(2026, 5, 6, 7, 8, 9, 0));
  EXPECT_FALSE(value.HasTimeZone());
  EXPECT_EQ(value.TimeZoneOffset(), 0);
  EXPECT_EQ(value.NativeToXS(), "2026-05-06T07:08:09");
  // Half a millisecond short of midnight before day 0 is written as the next day's midnight.
  value.SetAsDateTime(EncodeDate(1850, 6, 15) - 86399999.6 / 86400000);
  EXPECT_EQ(value.NativeToXS(), "1850-06-16T00:00:00");
}

TEST(XSDateTime, RejectsAnyOtherText) {
  for (const char* text : {"", "2026-12-15", "2026-12-15 21:08:39", "2026-02-30T00:00:00", "2026-12-15T25:00:00",
                           "2026-12-15T24:00:01", "2026-12-15T21:60:00", "2026-12-15T21:08:39.",
                           "2026-12-15T21:08:39+3", "2026-12-15T21:08:39Zx", "0000-01-01T00:00:00", "15/12/2026"}) {
    // A known start value shows that a refused read leaves the value unchanged.
    TXSDateTime value(EncodeDate(2020, 1, 1));
    EXPECT_THROW(value.XSToNative(text), EConvertError) << text;
    EXPECT_EQ(value.AsDateTime(), EncodeDate(2020, 1, 1)) << "a failed read changed the value: " << text;
  }
}

TEST(XSDecimal, KeepsEveryDigitOfAValidDecimal) {
  EXPECT_EQ(TXSDecimal().DecimalString(), "0");
  // Signs, leading and trailing points, and long digit runs are written back exactly as given, not
  // normalised.
  for (const char* text : {"0", "-1.5", "+12", "123456789012345678901234567890.000000001", ".5", "5."}) {
    TXSDecimal value(text);
    EXPECT_EQ(value.NativeToXS(), text);
  }
  TXSDecimal value;
  value.XSToNative(" 42.10 ");
  EXPECT_EQ(value.DecimalString(), "42.10");
  // Each of these is refused and leaves the earlier "42.10" in place.
  for (const char* text : {"", ".", "-", "1,5", "1e5", "1.2.3", "abc", "--1"}) {
    EXPECT_THROW(value.SetDecimalString(text), EConvertError) << text;
    EXPECT_EQ(value.DecimalString(), "42.10");
  }
}

TEST(DataContext, ObjectsEnrolWhileAContextIsActiveAndWithdrawWhenFreed) {
  TDataContext context;
  // Built before any scope is active, so it belongs to no context.
  auto outside = std::make_unique<TXSDecimal>();
  std::unique_ptr<TXSDecimal> first, second;
  {
    DataContextScope scope(context);
    EXPECT_EQ(ActiveDataContext(), &context);
    first = std::make_unique<TXSDecimal>();
    second = std::make_unique<TXSDecimal>();
  }
  EXPECT_EQ(ActiveDataContext(), nullptr);
  EXPECT_FALSE(context.Contains(outside.get()));
  // Enrolment keeps creation order, and destroying an object removes it from the list.
  EXPECT_EQ(context.Objects(), (std::vector<TRemotable*>{first.get(), second.get()}));
  first.reset();
  EXPECT_EQ(context.Objects(), std::vector<TRemotable*>{second.get()});
  // An object taken over by a caller no longer belongs to the context.
  context.RemoveObjectToDestroy(second.get());
  EXPECT_EQ(context.Count(), 0u);
}

TEST(DataContext, ScopesNestAndObjectsMayOutliveTheirContext) {
  std::unique_ptr<TXSDateTime> survivor;
  {
    TDataContext outer;
    DataContextScope outerScope(outer);
    {
      TDataContext inner;
      // Only the innermost active context collects new objects; outer stays empty and becomes
      // active again when the inner scope ends.
      DataContextScope innerScope(inner);
      survivor = std::make_unique<TXSDateTime>();
      EXPECT_TRUE(inner.Contains(survivor.get()));
    }
    EXPECT_EQ(ActiveDataContext(), &outer);
    EXPECT_EQ(outer.Count(), 0u);
  }
  survivor.reset(); // withdraws from nothing: its context is gone
  EXPECT_EQ(ActiveDataContext(), nullptr);
}

} // namespace

} // namespace kelda::soap
