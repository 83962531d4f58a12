/*
 * Turns contract member values into debug text. The ValueText overloads format plain, variant and
 * document values, and ObjectText formats object members. DumpObject walks an object's class chain
 * and writes one line per stored member, using each member's own text function.
 */
#include "platform/soap/contract.h"

#include "platform/sys/c_locale.h"

namespace kelda::soap {

namespace detail {

std::string ValueText(double value) {
  // 17 significant digits are enough for a double to read back as the same value.
  return CFormatDouble(value, std::chars_format::general, 17);
}

std::string ValueText(const Variant& value) {
  if (value.IsNull())
    return "null";
  // Null and empty variants get distinct words instead of a blank.
  if (value.IsEmpty())
    return "empty";
  return value.AsString();
}

std::string ObjectText(const TRemotable* object) {
  if (object == nullptr)
    return "nil";
  // Date-times and decimals print their XML text, and any other object prints its class name.
  if (const auto* dateTime = dynamic_cast<const TXSDateTime*>(object))
    return dateTime->NativeToXS();
  if (const auto* decimal = dynamic_cast<const TXSDecimal*>(object))
    return decimal->NativeToXS();
  return std::string(object->ClassName());
}

std::string ValueText(const IXMLDocument& document) {
  if (document == nullptr)
    return "nil";
  return document->IsEmpty() ? std::string("IXMLDocument") : "IXMLDocument <" + document->DocumentElementName() + ">";
}

} // namespace detail

std::string DumpObject(const TRemotable& object) {
  std::string text;
  // An element class declares no member of its own: its members are its data class's.
  for (const TRemotableClass* cls = &object.ClassType(); cls != nullptr; cls = cls->Parent)
    for (const MemberInfo& member : cls->Members) {
      // An optional member that was never set is left out, just as the stored test leaves it
      // unwritten.
      if (!member.Stored(object))
        continue;
      text += member.Name;
      text += " = ";
      text += member.Secret ? "********" : member.Text(object);
      text += '\n';
    }
  return text;
}

} // namespace kelda::soap
