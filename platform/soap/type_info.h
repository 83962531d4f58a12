#pragma once
// Type information of the SOAP runtime: what the registries, and a serializer built on them, know of every
// type that can travel in a message. Each type is described by one constant object whose address is its
// identity; the registries key their entries by it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kelda::soap {

class TRemotable;

enum class TypeKind : std::uint8_t {
  String,
  Integer,      // xs:int, 32-bit
  Int64,        // xs:long
  Short,        // xs:short
  UnsignedByte, // xs:unsignedByte
  Boolean,
  Double,
  Variant,     // xs:anyType
  Enumeration, // travels as the name of its value
  Array,       // a sequence of items of one type
  Class,       // a remotable class: a data contract, its element class, TXSDateTime, TXSDecimal
  Interface,   // an invokable interface
  XmlDocument, // a whole XML document, held by reference
};

struct TypeInfo {
  TypeKind Kind;
  std::string_view Name; // the runtime's own name of the type, the internal name it is registered under by default
};

// Resolves a type lazily, so that declarations may name types that are completed further on.
using TypeRef = const TypeInfo& (*)();

// Member flags of the runtime, also used for the return element and the parameters of an operation.
using MemberFlags = unsigned;
inline constexpr MemberFlags Required = 0;    // always written, no presence flag
inline constexpr MemberFlags Optional = 1;    // may be absent: written only once it was assigned
inline constexpr MemberFlags Unbounded = 2;   // may repeat
inline constexpr MemberFlags Nillable = 4;    // may be sent as nil
inline constexpr MemberFlags Unqualified = 8; // element name without namespace
inline constexpr MemberFlags Reference = 128; // written as a reference to the global element of the same name

constexpr bool IsOptional(MemberFlags flags) {
  return (flags & Optional) != 0;
}

struct EnumTypeInfo : TypeInfo {
  std::span<const std::string_view> Values; // wire names in ordinal order
};

struct ArrayTypeInfo : TypeInfo {
  TypeRef Item;
};

// One published member of a remotable class, in wire order.
struct MemberInfo {
  std::string_view Name; // the element name
  TypeRef Type;
  MemberFlags Flags;
  bool (*Stored)(const TRemotable&);      // the stored test: the presence flag of an optional member, true otherwise
  bool Secret;                            // a password: debug output shows it masked
  std::string (*Text)(const TRemotable&); // the value as debug output shows it
};

class TRemotableClass : public TypeInfo {
public:
  constexpr TRemotableClass(std::string_view name, const TRemotableClass* parent, std::span<const MemberInfo> members,
                            std::unique_ptr<TRemotable> (*create)())
      : TypeInfo{TypeKind::Class, name}, Parent(parent), Members(members), Create(create) {}

  const TRemotableClass* Parent;           // null for TRemotable itself
  std::span<const MemberInfo> Members;     // the members the class declares itself (an element class declares none)
  std::unique_ptr<TRemotable> (*Create)(); // a new instance with every member at its default

  bool InheritsFrom(const TRemotableClass& ancestor) const {
    for (const TRemotableClass* c = this; c != nullptr; c = c->Parent)
      if (c == &ancestor)
        return true;
    return false;
  }
};

enum class ParamDirection : std::uint8_t { In, InOut, Out };

struct ParamInfo {
  std::string_view Name;
  TypeRef Type;
  ParamDirection Direction = ParamDirection::In;
};

struct MethodInfo {
  std::string_view Name;
  std::span<const ParamInfo> Params;
  TypeRef Result = nullptr; // null: the operation returns nothing
};

struct InterfaceInfo : TypeInfo {
  std::string_view GUID;               // "{84AE44A1-D31A-3469-0250-07F89224BC94}"
  std::span<const MethodInfo> Methods; // in slot order
};

// The XML Schema types built into the runtime.
namespace xs {
inline constexpr std::string_view SchemaNamespace = "http://www.w3.org/2001/XMLSchema";
const TypeInfo& String();
const TypeInfo& Int();
const TypeInfo& Long();
const TypeInfo& Short();
const TypeInfo& UnsignedByte();
const TypeInfo& Boolean();
const TypeInfo& Double();
const TypeInfo& AnyType();
} // namespace xs

} // namespace kelda::soap
