#pragma once
// A value of one of the runtime's variant types. Null (a database null) and Empty (never assigned) are
// distinct. Routines dispatch on VarType, and conversions follow the runtime: numbers and dates turn into
// text with the library's format settings (decimal ","), text turns into numbers and dates the same way.

#include "platform/sys/currency.h"
#include "platform/sys/datetime.h"

#include <cstdint>
#include <string>
#include <variant>

namespace kelda {

// The runtime's variant type codes.
enum TVarType : std::uint16_t {
  varEmpty = 0x0000,
  varNull = 0x0001,
  varInteger = 0x0003,
  varDouble = 0x0005,
  varCurrency = 0x0006,
  varDate = 0x0007,
  varBoolean = 0x000B,
  varInt64 = 0x0014,
  varString = 0x0100,
};

class Variant {
public:
  Variant() = default; // Empty
  Variant(bool value) : value_(value) {}
  Variant(int value) : value_(static_cast<std::int32_t>(value)) {}
  Variant(std::int64_t value) : value_(value) {}
  Variant(double value) : value_(value) {}
  Variant(Currency value) : value_(value) {}
  Variant(std::string value) : value_(std::move(value)) {}
  Variant(const char* value) : value_(std::string(value)) {}

  static Variant Null() {
    Variant v;
    v.value_ = NullTag{};
    return v;
  }
  static Variant Empty() { return Variant(); }
  static Variant FromDateTime(TDateTime value) {
    Variant v;
    v.value_ = DateTag{value};
    return v;
  }

  TVarType Type() const;
  bool IsNull() const { return std::holds_alternative<NullTag>(value_); }
  bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
  // Null or Empty.
  bool IsNullOrEmpty() const { return IsNull() || IsEmpty(); }
  bool IsNumeric() const;

  // Text of the value; Null and Empty give "" (the runtime's VarToStr).
  std::string AsString() const;
  // The text a text variant holds, without copying it; nullptr for any other type.
  const std::string* TextPointer() const { return std::get_if<std::string>(&value_); }
  // Numeric conversions: Empty gives 0; Null and text that is no number raise EVariantError.
  double AsFloat() const;
  std::int32_t AsInteger() const;
  std::int64_t AsInt64() const;
  Currency AsCurrency() const;
  TDateTime AsDateTime() const;
  bool AsBoolean() const;

  // The same type and value; numbers of different types compare by value.
  friend bool operator==(const Variant& a, const Variant& b);

private:
  struct NullTag {
    bool operator==(const NullTag&) const = default;
  };
  struct DateTag {
    TDateTime value;
    bool operator==(const DateTag&) const = default;
  };
  [[noreturn]] void CastError(const char* target) const;
  [[noreturn]] void OverflowError(const char* target) const;

  std::variant<std::monostate, NullTag, bool, std::int32_t, std::int64_t, double, Currency, DateTag, std::string>
      value_;
};

inline TVarType VarType(const Variant& v) {
  return v.Type();
}
inline bool VarIsNull(const Variant& v) {
  return v.IsNull();
}
inline bool VarIsEmpty(const Variant& v) {
  return v.IsEmpty();
}
inline std::string VarToStr(const Variant& v) {
  return v.AsString();
}
inline Variant Null() {
  return Variant::Null();
}
inline Variant Unassigned() {
  return Variant();
}
// The runtime's name of a type code, as its conversion errors print it ("String", "Null", "Double").
const char* VarTypeName(TVarType type);

} // namespace kelda
