#pragma once
// The XML Schema value classes of the runtime: a date-time and a decimal, each an object that a data contract
// owns through its member, and each with the lexical form the value travels in.

#include "platform/soap/remotable.h"
#include "platform/sys/datetime.h"

#include <string>
#include <string_view>

namespace kelda::soap {

// An xs:dateTime. The value is the wall-clock time the text gives; a time zone the text carries is kept
// beside it and written back, never applied to the value.
class TXSDateTime : public TRemotable {
public:
  TXSDateTime() = default;
  explicit TXSDateTime(TDateTime value) : value_(value) {}

  TDateTime AsDateTime() const { return value_; }
  // A native date-time has no zone: the one of an earlier read goes with the old value.
  void SetAsDateTime(TDateTime value) {
    value_ = value;
    hasTimeZone_ = false;
    timeZoneOffset_ = 0;
  }
  bool HasTimeZone() const { return hasTimeZone_; }
  int TimeZoneOffset() const { return timeZoneOffset_; } // minutes east of UTC

  // "2026-12-15T21:08:39", with ".250" when there are milliseconds and "Z" or "-03:00" when a zone is known.
  std::string NativeToXS() const;
  // Reads the xs:dateTime lexical form; raises EConvertError for any other text.
  void XSToNative(std::string_view text);

  static const TRemotableClass& StaticClass();
  const TRemotableClass& ClassType() const override { return StaticClass(); }

private:
  TDateTime value_ = 0;
  bool hasTimeZone_ = false;
  int timeZoneOffset_ = 0;
};

// An xs:decimal, kept as its text so that no digit is lost to binary floating point.
class TXSDecimal : public TRemotable {
public:
  TXSDecimal() = default;
  // Raises EConvertError when the text is not an xs:decimal.
  explicit TXSDecimal(std::string_view text) { XSToNative(text); }

  const std::string& DecimalString() const { return text_; }
  void SetDecimalString(std::string_view text) { XSToNative(text); }

  std::string NativeToXS() const { return text_; }
  void XSToNative(std::string_view text);

  static const TRemotableClass& StaticClass();
  const TRemotableClass& ClassType() const override { return StaticClass(); }

private:
  std::string text_ = "0";
};

} // namespace kelda::soap
