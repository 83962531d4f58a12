#pragma once
// Money as the original runtime keeps it: a signed 64-bit count of ten-thousandths, so sums of amounts are
// exact. Conversions from double round to the nearest ten-thousandth (half to even, as the runtime's FPU).

#include <compare>
#include <cstdint>
#include <string>

namespace kelda {

class Currency {
public:
  static constexpr std::int64_t Scale = 10000;

  constexpr Currency() = default;
  constexpr Currency(int units) : raw_(static_cast<std::int64_t>(units) * Scale) {}
  explicit Currency(double value);

  static constexpr Currency FromRaw(std::int64_t raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  static constexpr Currency FromUnits(std::int64_t units) { return FromRaw(units * Scale); }
  static Currency FromDouble(double value) { return Currency(value); }
  // Parses "1234.56" or "-0.5" (a dot, up to four decimals, no grouping); raises EConvertError otherwise.
  static Currency Parse(const std::string& text);

  constexpr std::int64_t Raw() const { return raw_; }
  double ToDouble() const { return static_cast<double>(raw_) / Scale; }
  // Whole units, cut toward zero, and the amount in cents rounded half away from zero.
  constexpr std::int64_t Trunc() const { return raw_ / Scale; }
  std::int64_t Cents() const;
  // Rounded to two decimals, half away from zero, as amounts are printed and sent to banks.
  Currency RoundToCents() const;
  // Plain text with a dot and four decimals: "-12.3400".
  std::string ToString() const;

  constexpr Currency operator-() const { return FromRaw(-raw_); }
  constexpr Currency& operator+=(Currency other) {
    raw_ += other.raw_;
    return *this;
  }
  constexpr Currency& operator-=(Currency other) {
    raw_ -= other.raw_;
    return *this;
  }
  friend constexpr Currency operator+(Currency a, Currency b) { return FromRaw(a.raw_ + b.raw_); }
  friend constexpr Currency operator-(Currency a, Currency b) { return FromRaw(a.raw_ - b.raw_); }
  friend constexpr Currency operator*(Currency a, std::int64_t n) { return FromRaw(a.raw_ * n); }
  friend constexpr Currency operator*(std::int64_t n, Currency a) { return FromRaw(a.raw_ * n); }
  // Products and quotients round to the nearest ten-thousandth, half to even.
  friend Currency operator*(Currency a, Currency b);
  friend Currency operator/(Currency a, std::int64_t n);
  friend double operator/(Currency a, Currency b);

  friend constexpr bool operator==(Currency a, Currency b) = default;
  friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
  std::int64_t raw_ = 0;
};

} // namespace kelda
