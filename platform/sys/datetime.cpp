/*
 * The calendar of TDateTime. Dates become day numbers through the days-from-1970 algorithms
 * shifted by kEpochOffset, and every decoder goes through ToStamp, which rounds a value to the
 * millisecond and splits it into a day number and a non-negative time of day. Before day 0 the
 * time is a positive fraction counted away from zero, so encoding subtracts it there. Now, Date
 * and Time read a process-wide clock held in a slot that clock_mutex guards; SetClock and
 * ScopedClock replace it.
 */
#include "platform/sys/datetime.h"

#include "platform/sys/c_locale.h"
#include "platform/sys/exceptions.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <string>

namespace kelda {
namespace {

// Days from 1970-01-01 for a proleptic Gregorian date, and back (Hinnant's algorithms).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counting the year from March puts the leap day last, so the month offset in doy needs no leap
  // test.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

// 1899-12-30 is day 0 of TDateTime.
constexpr std::int64_t kEpochOffset = -DaysFromCivil(1899, 12, 30);
constexpr std::int64_t kMSecsPerDay = 86400000;

struct Stamp {
  std::int64_t days;  // TDateTime day number
  std::int64_t msecs; // time of day, 0 .. 86399999
};

[[noreturn]] void InvalidDateTime(double value) {
  throw EConvertError("'" + CFormatDouble(value, std::chars_format::general, 6) + "' is not a valid date and time");
}

// Past this many days either side the millisecond count leaves 64 bits; no calendar date lies there.
constexpr double kMaxStampDays = 1e11;

Stamp ToStamp(TDateTime value) {
  // The negated comparison rejects NaN as well.
  if (!(std::fabs(value) < kMaxStampDays))
    InvalidDateTime(value);
  // The whole part is the day on both sides of day 0, the fraction's size its time; a time that rounds to a whole
  // day is the calendar's next day's midnight, whichever side.
  const double whole = std::trunc(value);
  // For -1.25 the whole part -1 is 1899-12-29, and the fraction's size 0.25 is its 06:00.
  Stamp stamp{static_cast<std::int64_t>(whole),
              static_cast<std::int64_t>(std::llround(std::fabs(value - whole) * MSecsPerDay))};
  // For example, 0.99999999999 rounds to 86400000 ms and becomes day 1 at 00:00.
  if (stamp.msecs == kMSecsPerDay) {
    ++stamp.days;
    stamp.msecs = 0;
  }
  return stamp;
}

class SystemClock : public Clock {
public:
  TDateTime Now() const override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm holds whole seconds only, so the milliseconds are taken from the epoch count.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec, static_cast<int>(ms));
  }
};

std::mutex clock_mutex;
// The slot is made on first use. Every read or replacement of it holds clock_mutex.
std::shared_ptr<const Clock>& ClockSlot() {
  static std::shared_ptr<const Clock> slot = std::make_shared<SystemClock>();
  return slot;
}

} // namespace

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInAMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12)
    return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  // Only years 1 to 9999 encode, and the day is checked against its month, so 2023-02-29 fails.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
    return false;
  result =
      static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochOffset);
  return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result) {
  if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
    return false;
  // The time is built in milliseconds and then scaled: 12:00 is 43200000 / 86400000 = 0.5.
  result = (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / MSecsPerDay;
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime result = 0;
  if (!TryEncodeDate(year, month, day, result))
    throw EConvertError("Invalid argument to date encode");
  return result;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  TDateTime result = 0;
  if (!TryEncodeTime(hour, min, sec, msec, result))
    throw EConvertError("Invalid argument to time encode");
  return result;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec) {
  const TDateTime date = EncodeDate(year, month, day);
  const TDateTime time = EncodeTime(hour, min, sec, msec);
  // Before day 0 the time counts away from zero, as the runtime stores it.
  return date < 0 ? date - time : date + time;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  CivilFromDays(ToStamp(value).days - kEpochOffset, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) {
  std::int64_t ms = ToStamp(value).msecs;
  msec = static_cast<int>(ms % 1000);
  ms /= 1000;
  sec = static_cast<int>(ms % 60);
  ms /= 60;
  min = static_cast<int>(ms % 60);
  hour = static_cast<int>(ms / 60);
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec) {
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, min, sec, msec);
}

TDateTime DateOf(TDateTime value) {
  return static_cast<double>(ToStamp(value).days);
}
TDateTime TimeOf(TDateTime value) {
  return static_cast<double>(ToStamp(value).msecs) / MSecsPerDay;
}

int DayOfWeek(TDateTime value) {
  // Day 0 (1899-12-30) was a Saturday.
  const std::int64_t days = ToStamp(value).days;
  // C++'s % keeps the sign of days, so 7 is added before the shift by 6: day 0 gives 7 (Saturday),
  // day 1 gives 1 (Sunday) and day -1 gives 6.
  return static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
}

int YearOf(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return y;
}
int MonthOf(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return m;
}
int DayOf(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return d;
}
int HourOf(TDateTime value) {
  // The hour is read from the rounded msecs, so a value that rounds to midnight gives 0, as
  // DecodeTime does.
  return static_cast<int>(ToStamp(value).msecs / 3600000);
}
int MinuteOf(TDateTime value) {
  return static_cast<int>(ToStamp(value).msecs / 60000 % 60);
}
int SecondOf(TDateTime value) {
  return static_cast<int>(ToStamp(value).msecs / 1000 % 60);
}
int MilliSecondOf(TDateTime value) {
  return static_cast<int>(ToStamp(value).msecs % 1000);
}

TDateTime IncDay(TDateTime value, int days) {
  return value + days;
}

TDateTime IncMonth(TDateTime value, int months) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  // Months are counted from year 0 so that a shift of either sign carries into the year: 2024-11
  // plus 3 is 24301, which is year 2025, month 2.
  const std::int64_t total = std::int64_t{y} * 12 + (m - 1) + months;
  // This keeps the result within the years 1 to 9999 that EncodeDate accepts.
  if (total < 12 || total >= 10000 * 12)
    throw EConvertError("Invalid argument to date encode");
  y = static_cast<int>(total / 12);
  m = static_cast<int>(total % 12) + 1;
  d = std::min(d, DaysInAMonth(y, m));
  const TDateTime date = EncodeDate(y, m, d);
  const TDateTime time = TimeOf(value);
  // The time is put back under the same sign rule as EncodeDateTime.
  return date < 0 ? date - time : date + time;
}

TDateTime IncYear(TDateTime value, int years) {
  return IncMonth(value, years * 12);
}

void SetClock(std::shared_ptr<const Clock> clock) {
  std::lock_guard lock(clock_mutex);
  // A null clock puts a fresh system clock back, so the slot never holds null.
  ClockSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

const Clock& CurrentClock() {
  std::lock_guard lock(clock_mutex);
  return *ClockSlot();
}

ScopedClock::ScopedClock(TDateTime now) {
  std::lock_guard lock(clock_mutex);
  // The previous clock is kept alive here and restored at destruction, so nested scopes must end
  // in reverse order.
  previous_ = ClockSlot();
  ClockSlot() = std::make_shared<FixedClock>(now);
}

ScopedClock::~ScopedClock() {
  std::lock_guard lock(clock_mutex);
  ClockSlot() = previous_;
}

TDateTime Now() {
  // The pointer is copied under the lock and the clock is read after the lock is released. A clock
  // replaced meanwhile stays alive for this call, and its Now never runs while clock_mutex is
  // held.
  std::shared_ptr<const Clock> clock;
  {
    std::lock_guard lock(clock_mutex);
    clock = ClockSlot();
  }
  return clock->Now();
}
TDateTime Date() {
  return DateOf(Now());
}
TDateTime Time() {
  return TimeOf(Now());
}

} // namespace kelda
