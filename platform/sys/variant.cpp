/*
 * Implements Variant's conversions, its equality and the names of its type codes. Each conversion
 * switches on Type() and takes the stored alternative directly where it matches. Most other cases
 * go through the double conversion, and text is parsed with the library's format settings.
 * Failures throw through CastError or OverflowError, whose messages carry VarTypeName of the
 * source type and the target's name.
 */
#include "platform/sys/variant.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kelda {
namespace {

// Text to a number: the settings' decimal separator, else a dot; blanks and tabs around are allowed.
bool ParseFloatText(const std::string& text, double& out) {
  const std::size_t b = text.find_first_not_of(" \t");
  if (b == std::string::npos)
    return false;
  const std::size_t e = text.find_last_not_of(" \t");
  const std::string_view t = std::string_view(text).substr(b, e - b + 1);
  // Text the settings reject is tried once more with a copy of the settings whose decimal
  // separator is a dot.
  if (TryStrToFloat(t, out))
    return true;
  TFormatSettings dot = FormatSettings;
  dot.DecimalSeparator = '.';
  return TryStrToFloat(t, out, dot);
}

} // namespace

const char* VarTypeName(TVarType type) {
  switch (type) {
  case varEmpty:
    return "Empty";
  case varNull:
    return "Null";
  case varInteger:
    return "Integer";
  case varDouble:
    return "Double";
  case varCurrency:
    return "Currency";
  case varDate:
    return "Date";
  case varBoolean:
    return "Boolean";
  case varInt64:
    return "Int64";
  case varString:
    return "String";
  }
  return "Unknown";
}

bool Variant::IsNumeric() const {
  const TVarType t = Type();
  // Date and Boolean are not numeric here, which keeps them out of the by-value comparison in
  // operator==.
  return t == varInteger || t == varInt64 || t == varDouble || t == varCurrency;
}

void Variant::CastError(const char* target) const {
  throw EVariantError(std::string("Could not convert variant of type (") + VarTypeName(Type()) + ") into type (" +
                      target + ")");
}

void Variant::OverflowError(const char* target) const {
  throw EVariantOverflowError(std::string("Variant overflow while converting variant of type (") + VarTypeName(Type()) +
                              ") into type (" + target + ")");
}

std::string Variant::AsString() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(NullTag) const { return {}; }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(std::int32_t v) const { return std::to_string(v); }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const { return FloatToStr(v); }
    std::string operator()(Currency v) const { return CurrToStr(v); }
    std::string operator()(DateTag v) const { return DateTimeToStr(v.value); }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value_);
}

double Variant::ConvertToFloat() const {
  switch (Type()) {
  case varEmpty:
    return 0;
  case varBoolean:
    // True converts to -1, as the runtime's boolean does.
    return std::get<bool>(value_) ? -1 : 0;
  case varInteger:
    return std::get<std::int32_t>(value_);
  case varInt64:
    return static_cast<double>(std::get<std::int64_t>(value_));
  case varDouble:
    return std::get<double>(value_);
  case varCurrency:
    return std::get<Currency>(value_).ToDouble();
  case varDate:
    return std::get<DateTag>(value_).value;
  case varString: {
    double v = 0;
    if (ParseFloatText(std::get<std::string>(value_), v))
      return v;
    break;
  }
  case varNull:
    break;
  }
  // Null and text that is no number leave the switch and reach this error.
  CastError("Double");
}

std::int64_t Variant::ConvertToInt64() const {
  switch (Type()) {
  case varInteger:
    return std::get<std::int32_t>(value_);
  case varInt64:
    return std::get<std::int64_t>(value_);
  case varCurrency: {
    // Rounds half to even, as the runtime does on a cast to an integer.
    return static_cast<std::int64_t>(std::nearbyint(std::get<Currency>(value_).ToDouble()));
  }
  default: {
    // Example: 2.5 gives 2 and 3.5 gives 4 under the default rounding mode; Empty gives 0.
    const double r = std::nearbyint(AsFloat());
    // 2^63 itself is already out of range; NaN fails both comparisons.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
      OverflowError("Int64");
    return static_cast<std::int64_t>(r);
  }
  }
}

std::int32_t Variant::AsInteger() const {
  const std::int64_t v = AsInt64();
  // A value outside the 32-bit range raises the cast error here, not the overflow error.
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    CastError("Integer");
  return static_cast<std::int32_t>(v);
}

Currency Variant::AsCurrency() const {
  switch (Type()) {
  case varCurrency:
    return std::get<Currency>(value_);
  case varInteger:
    return Currency::FromUnits(std::get<std::int32_t>(value_));
  case varInt64: {
    const std::int64_t units = std::get<std::int64_t>(value_);
    // Rejects any count whose product with Currency::Scale would leave the 64-bit range.
    if (units > std::numeric_limits<std::int64_t>::max() / Currency::Scale ||
        units < std::numeric_limits<std::int64_t>::min() / Currency::Scale)
      OverflowError("Currency");
    return Currency::FromUnits(units);
  }
  default:
    // Every other type goes through the double conversion, so Null and unparsable text throw
    // there.
    return Currency(AsFloat());
  }
}

TDateTime Variant::ConvertToDateTime() const {
  switch (Type()) {
  case varDate:
    return std::get<DateTag>(value_).value;
  case varString: {
    TDateTime v = 0;
    if (TryStrToDateTime(std::get<std::string>(value_), v))
      return v;
    // CastError never returns, so no case falls through to the next.
    CastError("Date");
  }
  case varNull:
    CastError("Date");
  default:
    // Any other type takes its double value as the date.
    return AsFloat();
  }
}

bool Variant::AsBoolean() const {
  switch (Type()) {
  case varBoolean:
    return std::get<bool>(value_);
  case varString: {
    const std::string& s = std::get<std::string>(value_);
    std::string lower;
    for (char c : s)
      lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower == "true")
      return true;
    if (lower == "false")
      return false;
    double v = 0;
    // Text that is a number gives whether it is nonzero: "0" is false, "2,5" true.
    if (ParseFloatText(s, v))
      return v != 0;
    CastError("Boolean");
  }
  case varNull:
    CastError("Boolean");
  default:
    // Empty gives false, since it converts to 0.
    return AsFloat() != 0;
  }
}

bool operator==(const Variant& a, const Variant& b) {
  if (a.IsNumeric() && b.IsNumeric()) {
    // Two Currency values compare exactly, without passing through double.
    if (a.Type() == varCurrency && b.Type() == varCurrency)
      return a.AsCurrency() == b.AsCurrency();
    if ((a.Type() == varInteger || a.Type() == varInt64) && (b.Type() == varInteger || b.Type() == varInt64))
      return a.AsInt64() == b.AsInt64();
    return a.AsFloat() == b.AsFloat();
  }
  // Otherwise the alternatives must match: Empty differs from Null, the text "1" from the number
  // 1, and a Date from a Double of the same value.
  return a.value_ == b.value_;
}

} // namespace kelda
