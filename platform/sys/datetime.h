#pragma once
// Date-times as the original runtime keeps them: a double counting days since 1899-12-30, the time of day
// as the fraction. Now, Date and Time read an injectable clock so that tests and bank rules (the current
// year, the processing date) can fix "today".

#include <cstdint>
#include <memory>

namespace kelda {

using TDateTime = double;

inline constexpr double HoursPerDay = 24.0;
inline constexpr double MinsPerDay = 24.0 * 60.0;
inline constexpr double SecsPerDay = 24.0 * 60.0 * 60.0;
inline constexpr double MSecsPerDay = SecsPerDay * 1000.0;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);

bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result);
// Raise EConvertError on values out of range, as the runtime does.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);

// Decoding rounds to the nearest millisecond first, so 23:59:59.9996 is the next day's midnight.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);

TDateTime DateOf(TDateTime value); // the date part, time 00:00
TDateTime TimeOf(TDateTime value); // the time part on day 0
int DayOfWeek(TDateTime value);    // 1 = Sunday ... 7 = Saturday
int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);
int HourOf(TDateTime value);
int MinuteOf(TDateTime value);
int SecondOf(TDateTime value);
int MilliSecondOf(TDateTime value);
TDateTime IncDay(TDateTime value, int days = 1);
// Keeps the time of day; a day beyond the new month's end becomes its last day (31/01 + 1 = 28/02).
TDateTime IncMonth(TDateTime value, int months = 1);
TDateTime IncYear(TDateTime value, int years = 1);

// The source of "now". The default reads the system clock in local time.
class Clock {
public:
  virtual ~Clock() = default;
  virtual TDateTime Now() const = 0;
};

class FixedClock : public Clock {
public:
  explicit FixedClock(TDateTime now) : now_(now) {}
  TDateTime Now() const override { return now_; }
  void Set(TDateTime now) { now_ = now; }

private:
  TDateTime now_;
};

// Replaces the process clock; nullptr restores the system clock.
void SetClock(std::shared_ptr<const Clock> clock);
const Clock& CurrentClock();

// Fixes the clock for a scope (tests), restoring the previous one on exit.
class ScopedClock {
public:
  explicit ScopedClock(TDateTime now);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

private:
  std::shared_ptr<const Clock> previous_;
};

TDateTime Now();
TDateTime Date();
TDateTime Time();

} // namespace kelda
