#pragma once
// Data contracts, enumerations and array types declared once, as data.
//
// A contract is one constant declaration (XML name, namespace, members in wire order with type and flags) and
// a class that names it; a class referred to before its own declaration (a member of its own kind, or of a
// contract declared further on) is declared ahead:
//
//   class Transbordo;
//   inline constexpr auto TransbordoContract = soap::Contract("Transbordo", ns::EmbarcadorCarga,
//       soap::Member<int>("CodigoIntegracao", soap::Optional),
//       soap::Member<Navio>("Navio", soap::Optional | soap::Nillable), ...);
//   class Transbordo : public soap::DataContract<Transbordo, TransbordoContract> {};
//
// Everything else follows from the declaration: the member fields, the presence flags of the optional members
// (set by every write, whatever the value), the ownership of nested contracts, date-times, decimals and the
// contract items of arrays (freed when the contract is destroyed), the published member list, the element class
// soap::Element<Transbordo>, and the registration entries (soap::XSClass, soap::XSElement, soap::XSInfo).
// Members are reached by name, checked when compiling: c.Get<"Navio">(), c.Set<"Sequencia">(2),
// c.IsStored<"Sequencia">(). Setting an object or an array of contracts hands back what the member held before.
//
// Enumerations and arrays are declared the same way:
//
//   inline constexpr auto DiaSemanaDecl = soap::DeclareEnumeration("DiaSemana", ns::EmbarcadorEnumeradores,
//                                                                  {"Domingo", "Segunda", ...});
//   using DiaSemana = soap::Enumeration<DiaSemanaDecl>;          // DiaSemana("Segunda").Ordinal() == 1
//   inline constexpr soap::ArrayDecl ArrayOfTransbordoDecl{"ArrayOfTransbordo", ns::EmbarcadorCarga, "Transbordo"};
//   using ArrayOfTransbordo = soap::ArrayOf<Transbordo, ArrayOfTransbordoDecl>;
//
// An array declared without an item name registers none for the members that hold it: its items travel under
// their type's XML name. A text type of a name of its own is declared as
//
//   inline constexpr soap::NamedTextDecl ObterDadosNFeResultDecl{"ObterDadosNFeResult", ns::ServiceDefault};
//   using ObterDadosNFeResult = soap::NamedText<ObterDadosNFeResultDecl>;     // held as a std::string
//
// and a member that holds a whole XML document is of type soap::IXMLDocument, a reference shared with whoever
// else holds the document: the contract drops its hold when it is destroyed.

#include "platform/soap/remotable.h"
#include "platform/soap/type_registry.h"
#include "platform/soap/xml_document.h"
#include "platform/soap/xs_types.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/variant.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelda::soap {

// A string literal usable as a template argument: the member names of Get, Set and IsStored.
template <std::size_t N> struct FixedString {
  char Text[N]{};
  constexpr FixedString(const char (&text)[N]) { std::copy_n(text, N, Text); }
  constexpr std::string_view View() const { return {Text, N - 1}; }
};

namespace detail {
// A flat list of values reached by index. Unlike std::tuple it is not built by recursion, which keeps contracts
// of a few hundred members cheap to compile.
template <std::size_t I, class T> struct Indexed { T Value{}; };

template <class Seq, class... T> struct IndexedList;
template <std::size_t... I, class... T> struct IndexedList<std::index_sequence<I...>, T...> : Indexed<I, T>... {
  constexpr IndexedList() = default;
  constexpr IndexedList(std::in_place_t, T... values) : Indexed<I, T>{std::move(values)}... {}
};

template <std::size_t I, class T> constexpr T& At(Indexed<I, T>& item) {
  return item.Value;
}
template <std::size_t I, class T> constexpr const T& At(const Indexed<I, T>& item) {
  return item.Value;
}
template <std::size_t I, class T> T TypeAt(const Indexed<I, T>&); // only named in decltype
} // namespace detail

template <class... T> using IndexedList = detail::IndexedList<std::index_sequence_for<T...>, T...>;

namespace detail {
template <class F, std::size_t... I> constexpr void CallForEach(F& f, std::index_sequence<I...>) {
  (f(std::integral_constant<std::size_t, I>{}), ...);
}
} // namespace detail

// Calls f with std::integral_constant<std::size_t, I> for each I from 0 to N - 1, in order.
template <std::size_t N, class F> constexpr void ForEachIndex(F&& f) {
  detail::CallForEach(f, std::make_index_sequence<N>{});
}

template <class T> struct ValueTraits;

template <class T> const TypeInfo& TypeOf() {
  return ValueTraits<T>::Type();
}

// ---------------------------------------------------------------------------------------------------------------
// Enumerations: values in ordinal order, spelled exactly as the wire spells them.

template <std::size_t N> struct EnumerationDecl {
  std::string_view XmlName;
  std::string_view Namespace;
  std::array<std::string_view, N> Values;
  std::string_view Name; // the internal name, where it differs from the XML name
};

template <std::size_t N>
consteval EnumerationDecl<N> DeclareEnumeration(std::string_view xmlName, std::string_view ns,
                                                const std::string_view (&values)[N], std::string_view name = {}) {
  EnumerationDecl<N> decl{xmlName, ns, {}, name.empty() ? xmlName : name};
  std::copy_n(values, N, decl.Values.begin());
  return decl;
}

namespace detail {
// Not constant: reaching it while compiling reports a value name that the enumeration does not have.
inline void UnknownEnumerationValue() {}
} // namespace detail

// A value of the enumeration that Decl declares; a new value holds the first one.
template <const auto& Decl> class Enumeration {
public:
  static constexpr std::string_view XmlName = Decl.XmlName;
  static constexpr std::string_view Namespace = Decl.Namespace;
  static constexpr std::string_view Name = Decl.Name;
  static constexpr std::size_t Count = Decl.Values.size();

  constexpr Enumeration() = default;
  // Enumeration("Poupança"): a name the enumeration lacks does not compile.
  consteval explicit Enumeration(std::string_view name) : ordinal_(static_cast<std::uint16_t>(IndexOf(name))) {
    if (ordinal_ == Count)
      detail::UnknownEnumerationValue();
  }

  static Enumeration FromOrdinal(std::size_t ordinal) {
    if (ordinal >= Count)
      throw EConvertError("Valor " + std::to_string(ordinal) + " fora da enumeração " + std::string(XmlName));
    Enumeration value;
    value.ordinal_ = static_cast<std::uint16_t>(ordinal);
    return value;
  }
  // The value of a wire name, compared exactly; none for a name the enumeration lacks.
  static std::optional<Enumeration> FromName(std::string_view name) {
    const std::size_t ordinal = IndexOf(name);
    return ordinal == Count ? std::nullopt : std::optional(FromOrdinal(ordinal));
  }

  constexpr std::size_t Ordinal() const { return ordinal_; }
  constexpr std::string_view WireName() const { return Decl.Values[ordinal_]; }
  friend constexpr bool operator==(Enumeration, Enumeration) = default;

  static const EnumTypeInfo& Type() { return TypeInfoObject; }

private:
  static constexpr std::size_t IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < Count; ++i)
      if (Decl.Values[i] == name)
        return i;
    return Count;
  }
  static constexpr EnumTypeInfo TypeInfoObject{{TypeKind::Enumeration, Decl.Name}, Decl.Values};

  std::uint16_t ordinal_ = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// Array types: a sequence of items of one type. The item name is the element name of each item on the wire;
// the members holding the array register it, unless a member gives its own. Without one, nothing is registered
// and the items travel under the XML name of their type.

struct ArrayDecl {
  std::string_view XmlName;
  std::string_view Namespace;
  std::string_view ItemName;
  std::string_view Name = {}; // the internal name, where it differs from the XML name
};

// The type of an array member; its value is a std::vector of the items (owning pointers for contract items).
template <class Item, const ArrayDecl& Decl> struct ArrayOf {
  using ItemType = Item;
  static constexpr std::string_view XmlName = Decl.XmlName;
  static constexpr std::string_view Namespace = Decl.Namespace;
  static constexpr std::string_view Name = Decl.Name.empty() ? Decl.XmlName : Decl.Name;
  static constexpr std::string_view ItemName = Decl.ItemName;

  ArrayOf() = delete;

  // The element name of each item on the wire: the registered item name, else the item type's XML name.
  static std::string_view WireItemName() {
    if (!ItemName.empty())
      return ItemName;
    if constexpr (requires { Item::XmlName; })
      return Item::XmlName;
    else
      return TypeOf<Item>().Name;
  }

  static const ArrayTypeInfo& Type() {
    static constexpr ArrayTypeInfo info{{TypeKind::Array, Name}, &TypeOf<Item>};
    return info;
  }
};

// ---------------------------------------------------------------------------------------------------------------
// What each member type is held as. A class type that is neither an enumeration nor an array is a contract
// (or TXSDateTime, TXSDecimal): an owned object, null by default.

template <class T> struct ValueTraits {
  using Storage = std::unique_ptr<T>;
  static constexpr bool IsObject = true;
  static constexpr bool IsArray = false;
  static const TypeInfo& Type() { return T::StaticClass(); }
};

template <class T, TypeRef XS> struct PlainValue {
  using Storage = T;
  static constexpr bool IsObject = false;
  static constexpr bool IsArray = false;
  static const TypeInfo& Type() { return XS(); }
};

// The declared type of an xs:string member, held as a std::string. Declarations name it rather than std::string,
// whose ABI tag the compiler would otherwise carry, inconsistently between units, into the names of the
// declarations' instantiations.
struct String {};
template <> struct ValueTraits<String> : PlainValue<std::string, &xs::String> {};
template <> struct ValueTraits<std::string> : PlainValue<std::string, &xs::String> {};
template <> struct ValueTraits<std::int32_t> : PlainValue<std::int32_t, &xs::Int> {};
template <> struct ValueTraits<std::int64_t> : PlainValue<std::int64_t, &xs::Long> {};
template <> struct ValueTraits<std::int16_t> : PlainValue<std::int16_t, &xs::Short> {};
template <> struct ValueTraits<std::uint8_t> : PlainValue<std::uint8_t, &xs::UnsignedByte> {};
template <> struct ValueTraits<bool> : PlainValue<bool, &xs::Boolean> {};
template <> struct ValueTraits<double> : PlainValue<double, &xs::Double> {};
template <> struct ValueTraits<Variant> : PlainValue<Variant, &xs::AnyType> {};

template <const auto& Decl> struct ValueTraits<Enumeration<Decl>> {
  using Storage = Enumeration<Decl>;
  static constexpr bool IsObject = false;
  static constexpr bool IsArray = false;
  static const TypeInfo& Type() { return Enumeration<Decl>::Type(); }
};

template <class Item, const ArrayDecl& Decl> struct ValueTraits<ArrayOf<Item, Decl>> {
  using Storage = std::vector<typename ValueTraits<Item>::Storage>;
  static constexpr bool IsObject = false;
  static constexpr bool IsArray = true;
  static constexpr bool HoldsObjects = ValueTraits<Item>::IsObject;
  static const TypeInfo& Type() { return ArrayOf<Item, Decl>::Type(); }
};

// A whole XML document, held by a reference shared with its other holders.
template <> struct ValueTraits<IXMLDocument> {
  using Storage = IXMLDocument;
  static constexpr bool IsObject = false;
  static constexpr bool IsArray = false;
  static const TypeInfo& Type() { return XMLDocumentType(); }
};

// ---------------------------------------------------------------------------------------------------------------
// Text types of a name of their own: the value is text, the type travels under its own namespace and name.

struct NamedTextDecl {
  std::string_view XmlName;
  std::string_view Namespace;
};

template <const NamedTextDecl& Decl> struct NamedText {
  static constexpr std::string_view XmlName = Decl.XmlName;
  static constexpr std::string_view Namespace = Decl.Namespace;
  static constexpr std::string_view Name = Decl.XmlName;

  NamedText() = delete;

  static const TypeInfo& Type() {
    static constexpr TypeInfo info{TypeKind::String, Decl.XmlName};
    return info;
  }
};

template <const NamedTextDecl& Decl>
struct ValueTraits<NamedText<Decl>> : PlainValue<std::string, &NamedText<Decl>::Type> {};

template <class T> inline constexpr bool IsEnumeration = false;
template <const auto& Decl> inline constexpr bool IsEnumeration<Enumeration<Decl>> = true;

// ---------------------------------------------------------------------------------------------------------------
// Contract declarations.

template <class T> struct MemberDecl {
  using Type = T;
  std::string_view Name;
  MemberFlags Flags;
  std::string_view ItemName; // arrays: the element name of each item
  bool Secret = false;       // a password: debug output shows it masked

  // The same member, marked as carrying a password.
  consteval MemberDecl AsSecret() const {
    MemberDecl decl = *this;
    decl.Secret = true;
    return decl;
  }
};

template <class T> consteval MemberDecl<T> Member(std::string_view name, MemberFlags flags) {
  if constexpr (ValueTraits<T>::IsArray)
    return {name, flags, T::ItemName, false};
  else
    return {name, flags, {}, false};
}

// An array member whose items travel under a name of the member's own.
template <class T> consteval MemberDecl<T> Member(std::string_view name, MemberFlags flags, std::string_view itemName) {
  static_assert(ValueTraits<T>::IsArray, "only an array member has an item name");
  return {name, flags, itemName, false};
}

template <class... M> struct ContractDecl {
  std::string_view XmlName;
  std::string_view Namespace;
  std::string_view Name; // the data class's own name: the XML name, or the name qualified by its namespace tag
  IndexedList<MemberDecl<M>...> Members;
  static constexpr std::size_t Count = sizeof...(M);

  // The same contract under a name of its own (`WebService.Carga.Pedido` for the XML name "Pedido").
  consteval ContractDecl Named(std::string_view name) const {
    ContractDecl decl = *this;
    decl.Name = name;
    return decl;
  }
};

template <class... M>
consteval ContractDecl<M...> Contract(std::string_view xmlName, std::string_view ns, MemberDecl<M>... members) {
  return {xmlName, ns, xmlName, IndexedList<MemberDecl<M>...>{std::in_place, members...}};
}

// ---------------------------------------------------------------------------------------------------------------
// The text of a member's value in debug output.

namespace detail {
inline std::string ValueText(const std::string& value) {
  return '"' + value + '"';
}
inline std::string ValueText(bool value) {
  return value ? "true" : "false";
}
template <class T>
requires std::is_integral_v<T> std::string ValueText(T value) {
  return std::to_string(value);
}
std::string ValueText(double value);
std::string ValueText(const Variant& value);
template <const auto& Decl> std::string ValueText(Enumeration<Decl> value) {
  return std::string(value.WireName());
}
std::string ObjectText(const TRemotable* object);
std::string ValueText(const IXMLDocument& document);
template <class T> std::string ValueText(const std::unique_ptr<T>& object) {
  return ObjectText(object.get());
}
template <class T> std::string ValueText(const std::vector<T>& items) {
  return "[" + std::to_string(items.size()) + (items.size() == 1 ? " item]" : " items]");
}
} // namespace detail

// ---------------------------------------------------------------------------------------------------------------
// The data class of a contract.
//
// A class's type information, destructor and registration are compiled once, in the unit that instantiates it
// explicitly (template class soap::DataContract<Marca, MarcaContract>;). Its header declares that instantiation
// (extern template class ...;), so that the units using the class compile neither those nor, through them, the
// classes of its members.

template <class Self, const auto& Decl> class DataContract : public TRemotable {
  static constexpr std::size_t Count = std::remove_cvref_t<decltype(Decl)>::Count;

  template <std::size_t I> static constexpr const auto& MemberAt() { return detail::At<I>(Decl.Members); }
  template <std::size_t I> using TypeAt = typename decltype(detail::TypeAt<I>(Decl.Members))::Type;
  template <std::size_t I> using TraitsAt = ValueTraits<TypeAt<I>>;
  template <std::size_t I> static constexpr bool OwnsItemsAt() {
    if constexpr (TraitsAt<I>::IsArray)
      return TraitsAt<I>::HoldsObjects;
    else
      return false;
  }

  static consteval std::size_t IndexOf(std::string_view name) {
    std::size_t index = Count;
    ForEachIndex<Count>([&](auto i) {
      if (index == Count && MemberAt<decltype(i)::value>().Name == name)
        index = decltype(i)::value;
    });
    return index;
  }
  template <FixedString Name> static consteval std::size_t Index() {
    constexpr std::size_t index = IndexOf(Name.View());
    static_assert(index < Count, "the contract has no member of this name");
    return index;
  }

  template <class Seq> struct FieldsOf;
  template <std::size_t... I> struct FieldsOf<std::index_sequence<I...>> {
    using Type = IndexedList<typename TraitsAt<I>::Storage...>;
  };

public:
  static constexpr std::string_view XmlName = Decl.XmlName;
  static constexpr std::string_view Namespace = Decl.Namespace;
  static constexpr std::string_view Name = Decl.Name;
  static constexpr const auto& Declaration = Decl;
  static constexpr std::size_t MemberCount = Count;
  // The declared type of the member at an index, and what it is held as.
  template <std::size_t I> using MemberType = TypeAt<I>;
  template <std::size_t I> using MemberStorage = typename TraitsAt<I>::Storage;

  static const TRemotableClass ClassInfo;
  static const TRemotableClass& StaticClass() { return ClassInfo; }
  const TRemotableClass& ClassType() const override { return ClassInfo; }

  // The member's value: the text, number, Boolean, variant or enumeration value; the object (null when none) of
  // a contract, date-time or decimal member; the items of an array. Reading never changes a presence flag.
  template <FixedString Name> decltype(auto) Get() const { return GetAt<Index<Name>()>(); }
  template <FixedString Name> decltype(auto) Get() { return GetAt<Index<Name>()>(); }
  template <std::size_t I> decltype(auto) GetAt() const {
    if constexpr (TraitsAt<I>::IsObject)
      return static_cast<const TypeAt<I>*>(detail::At<I>(fields_).get());
    else
      return static_cast<const MemberStorage<I>&>(detail::At<I>(fields_));
  }
  template <std::size_t I> decltype(auto) GetAt() {
    if constexpr (TraitsAt<I>::IsObject)
      return detail::At<I>(fields_).get();
    else
      return static_cast<const MemberStorage<I>&>(detail::At<I>(fields_));
  }

  // Stores the value and marks an optional member present, whatever the value. The contract takes over an object
  // or an array; the object or the contract items it held before go back to the caller, and the same object set
  // again stays where it is.
  template <FixedString Name> auto Set(MemberStorage<Index<Name>()> value) {
    return SetAt<Index<Name>()>(std::move(value));
  }
  template <std::size_t I> auto SetAt(MemberStorage<I> value) {
    specified_.set(I);
    auto& field = detail::At<I>(fields_);
    if constexpr (TraitsAt<I>::IsObject) {
      if (value != nullptr && value.get() == field.get()) {
        static_cast<void>(value.release()); // already ours
        return MemberStorage<I>{};
      }
      return std::exchange(field, std::move(value));
    } else if constexpr (OwnsItemsAt<I>()) {
      return std::exchange(field, std::move(value));
    } else {
      field = std::move(value);
    }
  }

  // The stored test: whether the member is written. An optional member is written once it was set; a required one
  // always.
  template <FixedString Name> bool IsStored() const { return StoredAt<Index<Name>()>(*this); }
  template <std::size_t I> bool IsStoredAt() const { return StoredAt<I>(*this); }

  // The registration of the data class, with the item names of its array members right after it, and of its
  // element class.
  static void RegisterDataClass(TRemotableTypeRegistry& registry);
  static void RegisterElementClass(TRemotableTypeRegistry& registry);

protected:
  DataContract() = default;
  // Frees what the contract owns: first the contract items of each array, in member order and each array from
  // its first item to its last, then each object member in member order (a shared document only loses this
  // contract's hold); every slot is cleared before its object is freed.
  ~DataContract() override;

private:
  template <std::size_t I> void FreeItems() {
    if constexpr (OwnsItemsAt<I>()) {
      auto& items = detail::At<I>(fields_);
      for (auto& slot : items) {
        auto item = std::move(slot);
        item.reset();
      }
      items.clear();
    }
  }
  template <std::size_t I> void FreeObject() {
    if constexpr (TraitsAt<I>::IsObject || std::is_same_v<MemberStorage<I>, IXMLDocument>)
      detail::At<I>(fields_).reset(); // a shared document: only this contract's hold
  }

  template <std::size_t I> static bool StoredAt(const TRemotable& object) {
    if constexpr (IsOptional(MemberAt<I>().Flags))
      return static_cast<const DataContract&>(object).specified_.test(I);
    else
      return true;
  }
  template <std::size_t I> static std::string TextAt(const TRemotable& object) {
    return detail::ValueText(detail::At<I>(static_cast<const DataContract&>(object).fields_));
  }

  template <std::size_t... I> static constexpr std::array<MemberInfo, Count> MemberTable(std::index_sequence<I...>) {
    return {{MemberInfo{MemberAt<I>().Name, &TypeOf<TypeAt<I>>, MemberAt<I>().Flags, &StoredAt<I>, MemberAt<I>().Secret,
                        &TextAt<I>}...}};
  }
  static const std::array<MemberInfo, Count> PublishedMembers;

  static std::unique_ptr<TRemotable> Create() { return std::make_unique<Self>(); }

  typename FieldsOf<std::make_index_sequence<Count>>::Type fields_{};
  std::bitset<Count> specified_{}; // the presence flags; only those of optional members are read
};

template <class Self, const auto& Decl>
constinit const std::array<MemberInfo, DataContract<Self, Decl>::Count> DataContract<Self, Decl>::PublishedMembers =
    DataContract<Self, Decl>::MemberTable(std::make_index_sequence<Count>{});

template <class Self, const auto& Decl>
constinit const TRemotableClass DataContract<Self, Decl>::ClassInfo{
    Decl.Name, &TRemotable::ClassInfo, DataContract<Self, Decl>::PublishedMembers, &DataContract<Self, Decl>::Create};

template <class Self, const auto& Decl> DataContract<Self, Decl>::~DataContract() {
  ForEachIndex<Count>([this](auto i) { FreeItems<decltype(i)::value>(); });
  ForEachIndex<Count>([this](auto i) { FreeObject<decltype(i)::value>(); });
}

// The element class of a contract: derived from its data class, with nothing of its own, registered under the
// same namespace and XML name.
template <class Data> class Element final : public Data {
public:
  static const TRemotableClass ClassInfo;
  static const TRemotableClass& StaticClass() { return ClassInfo; }
  const TRemotableClass& ClassType() const override { return ClassInfo; }

private:
  static std::unique_ptr<TRemotable> Create() { return std::make_unique<Element>(); }
};

template <class Data>
constinit const TRemotableClass Element<Data>::ClassInfo{Data::XmlName, &Data::ClassInfo, {}, &Element<Data>::Create};

template <class Self, const auto& Decl>
void DataContract<Self, Decl>::RegisterDataClass(TRemotableTypeRegistry& registry) {
  registry.RegisterXSClass(ClassInfo, Namespace, Name, XmlName, false, ocDefault);
  // A name for a class not yet known would be dropped: the item names come right after the class. An array member
  // without an item name registers none.
  ForEachIndex<Count>([&](auto i) {
    if constexpr (TraitsAt<decltype(i)::value>::IsArray)
      if (!MemberAt<decltype(i)::value>().ItemName.empty())
        registry.RegisterExternalPropName(ClassInfo, MemberAt<decltype(i)::value>().Name,
                                          "[ArrayItemName=\"" + std::string(MemberAt<decltype(i)::value>().ItemName) +
                                              "\"]");
  });
}

template <class Self, const auto& Decl>
void DataContract<Self, Decl>::RegisterElementClass(TRemotableTypeRegistry& registry) {
  registry.RegisterXSClass(Element<Self>::StaticClass(), Namespace, XmlName, {}, false, ocDefault);
}

// ---------------------------------------------------------------------------------------------------------------
// Registration: a module's types are one ordered list of entries, each registering one class or type.

using TypeRegistration = void (*)(TRemotableTypeRegistry&);

namespace detail {
template <class T> void RegisterTypeInfo(TRemotableTypeRegistry& registry) {
  registry.RegisterXSInfo(T::Type(), T::Namespace, T::Name, T::Name == T::XmlName ? std::string_view{} : T::XmlName);
}
} // namespace detail

// The data class of a contract, with the item names of its array members.
template <class T> inline constexpr TypeRegistration XSClass = &T::RegisterDataClass;
// The element class of a contract.
template <class T> inline constexpr TypeRegistration XSElement = &T::RegisterElementClass;
// An enumeration or an array type.
template <class T> inline constexpr TypeRegistration XSInfo = &detail::RegisterTypeInfo<T>;

inline void RegisterTypes(TRemotableTypeRegistry& registry, std::span<const TypeRegistration> types) {
  for (TypeRegistration registration : types)
    registration(registry);
}

// The stored members of an object, one "Name = value" line each, for debug output: nested objects by their class
// name, date-times and decimals by their text, arrays by their length; a password shows as "********".
std::string DumpObject(const TRemotable& object);

} // namespace kelda::soap
