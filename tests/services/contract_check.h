#pragma once
// The checks that every contract of every service passes, whatever its members: type-parameterized suites,
// instantiated by each test unit for the contracts of one header, so that no unit compiles them all. The
// transport-management endpoints' contracts pass EveryContract; the partner services' contracts, which keep their
// service's member order and have element classes only where their service lists them, pass EveryPartnerContract.
//
// The templates only read and write each member by its index and build the typed objects; the expectations and
// their messages are compiled once, in contract_check.cpp, from what the templates hand over. An assertion
// inlined per member of some 330 contracts, a few of hundreds of members, was most of the suites' compile time.

#include "services/RegisterServices.h"
#include "services/cargo/Cargas.h"
#include "services/cargo/CargasAll.h"
#include "services/fiscal/CTeService.h"
#include "services/fiscal/MDFeService.h"
#include "services/fiscal/NFeService.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelda::services::testing {

// The data classes some instantiation of the suite covers.
std::set<const soap::TRemotableClass*>& Covered();

template <class... T> struct ContractList {
  using Types = ::testing::Types<T...>;
  static bool Cover() {
    (Covered().insert(&T::StaticClass()), ...);
    return true;
  }
};

// The objects freed while a check watches, in the order they went.
std::vector<const void*>& Freed();

// An object of a member's type that notes when it is freed.
template <class M> class Traced final : public M {
public:
  ~Traced() override { Freed().push_back(this); }
};

// Every service's types as the library registers them, in its load order.
const soap::TRemotableTypeRegistry& Registry();

// The first type declared under a namespace and XML name, which a lookup finds: the type itself but for a second
// declaration of the same wire type.
const soap::TypeInfo& FirstDeclaration(const soap::TypeInfo& type);

// What a check learnt of one contract class, for the expectations of contract_check.cpp.
struct ContractFacts {
  const soap::TRemotableClass& Data;
  const soap::TRemotableClass& ElementClass;
  std::string_view Name;
  std::string_view Namespace;
  std::string_view XmlName;
  std::size_t MemberCount;
};

// A member as its contract declares it: the item name is the declaration's alone.
struct DeclaredMember {
  std::string_view Name;
  std::string_view ItemName;
};

// What the destruction check set into a contract.
struct DestructionWatch {
  std::vector<const void*> Expected; // the traced objects, in the order they are to be freed
  std::vector<std::weak_ptr<soap::TXMLDocument>> Documents;
  bool HandedBack = false; // some write into an empty member handed something back
};

void ExpectFresh(const ContractFacts& facts, const soap::TRemotable& contract, std::span<const bool> isDefault);
void ExpectOnlyWrittenStored(const ContractFacts& facts, const soap::TRemotable& contract, std::size_t written);
void ExpectDestruction(const ContractFacts& facts, std::unique_ptr<soap::TRemotable> contract,
                       const DestructionWatch& watch);
void ExpectRegistryFinds(const ContractFacts& facts);
void ExpectOrdinalOrder(const ContractFacts& facts);
void ExpectPartnerRegistryFinds(const ContractFacts& facts, std::span<const DeclaredMember> members);

template <class T> ContractFacts FactsOf() {
  return {T::StaticClass(), soap::Element<T>::StaticClass(), T::Name, T::Namespace, T::XmlName, T::MemberCount};
}

template <class T, std::size_t I> constexpr const auto& DeclAt() {
  return soap::detail::At<I>(T::Declaration.Members);
}
template <class T, std::size_t I> using StorageAt = typename T::template MemberStorage<I>;
template <class T, std::size_t I> constexpr bool ObjectAt() {
  return soap::ValueTraits<typename T::template MemberType<I>>::IsObject;
}
template <class T, std::size_t I> constexpr bool ContractItemsAt() {
  using Traits = soap::ValueTraits<typename T::template MemberType<I>>;
  if constexpr (Traits::IsArray)
    return Traits::HoldsObjects;
  else
    return false;
}

template <class T, std::size_t I> bool DefaultAt(const T& contract) {
  if constexpr (ObjectAt<T, I>())
    return contract.template GetAt<I>() == nullptr;
  else
    return contract.template GetAt<I>() == StorageAt<T, I>{};
}

// A new object holds the defaults (empty text, 0, false, the first enumeration value, no object, no item, no
// document), and writes its required members only.
template <class T, std::size_t... I> void CheckFreshObject(std::index_sequence<I...>) {
  const T contract;
  const bool isDefault[] = {DefaultAt<T, I>(contract)..., true}; // one past the members: no array of none
  ExpectFresh(FactsOf<T>(), contract, std::span(isDefault, sizeof...(I)));
}
template <class T> void CheckFreshObject() {
  CheckFreshObject<T>(std::make_index_sequence<T::MemberCount>{});
}

template <class T, std::size_t I> void WriteEmptyAt(T& contract) {
  static_cast<void>(contract.template SetAt<I>(StorageAt<T, I>{}));
}

// Writing an empty value ("", 0, false, no object, no item, the first enumeration value) stores that member and
// no other.
template <class T, std::size_t... I> void CheckEachWrite(std::index_sequence<I...>) {
  using Write = void (*)(T&);
  static constexpr Write writes[] = {&WriteEmptyAt<T, I>..., nullptr};
  for (std::size_t i = 0; i < sizeof...(I); ++i) {
    T contract;
    writes[i](contract);
    ExpectOnlyWrittenStored(FactsOf<T>(), contract, i);
  }
}
template <class T> void CheckEachWrite() {
  CheckEachWrite<T>(std::make_index_sequence<T::MemberCount>{});
}

template <class T, std::size_t I> void SetTracedItems(T& contract, DestructionWatch& watch) {
  if constexpr (ContractItemsAt<T, I>()) {
    using Item = typename T::template MemberType<I>::ItemType;
    StorageAt<T, I> items;
    for (int k = 0; k < 3; ++k) {
      items.push_back(k == 1 ? nullptr : std::make_unique<Traced<Item>>());
      if (items.back() != nullptr)
        watch.Expected.push_back(items.back().get());
    }
    watch.HandedBack |= !contract.template SetAt<I>(std::move(items)).empty();
  }
}
template <class T, std::size_t I> void SetTracedObject(T& contract, DestructionWatch& watch) {
  if constexpr (ObjectAt<T, I>()) {
    auto object = std::make_unique<Traced<typename T::template MemberType<I>>>();
    watch.Expected.push_back(object.get());
    watch.HandedBack |= contract.template SetAt<I>(std::move(object)) != nullptr;
  } else if constexpr (std::is_same_v<StorageAt<T, I>, soap::IXMLDocument>) {
    soap::IXMLDocument document = soap::NewXMLDocument();
    watch.Documents.push_back(document);
    contract.template SetAt<I>(std::move(document));
  }
}

// Destroying the object frees each contract item of its arrays (member by member, each array from its first
// item, null items skipped) and then each object member in member order, each once, and drops its hold on each
// document; the write of an object or of items into an empty member hands nothing back.
template <class T, std::size_t... I> void CheckDestruction(std::index_sequence<I...>) {
  Freed().clear();
  auto contract = std::make_unique<T>();
  DestructionWatch watch;
  (SetTracedItems<T, I>(*contract, watch), ...);
  (SetTracedObject<T, I>(*contract, watch), ...);
  ExpectDestruction(FactsOf<T>(), std::move(contract), watch);
}
template <class T> void CheckDestruction() {
  CheckDestruction<T>(std::make_index_sequence<T::MemberCount>{});
}

template <class T> class EveryContract : public ::testing::Test {};
TYPED_TEST_SUITE_P(EveryContract);

TYPED_TEST_P(EveryContract, FreshObjectHoldsDefaultsAndStoresOnlyRequiredMembers) {
  CheckFreshObject<TypeParam>();
}
TYPED_TEST_P(EveryContract, EachWriteStoresExactlyThatMember) {
  CheckEachWrite<TypeParam>();
}
TYPED_TEST_P(EveryContract, DestructionFreesEveryOwnedObjectOnceInDeclaredOrder) {
  CheckDestruction<TypeParam>();
}

// The registry finds the data class under its namespace and XML name, and answers both back for the data class
// and its element class; the element class finds the item names of the data class's arrays.
TYPED_TEST_P(EveryContract, RegistryFindsTheClassByNamespaceAndXmlNameAndBack) {
  ExpectRegistryFinds(FactsOf<TypeParam>());
}

// Members travel in the ordinal order of their names, upper case before lower case; the booking contracts keep
// an order of their own.
TYPED_TEST_P(EveryContract, MembersAreInOrdinalOrderOfTheirNames) {
  ExpectOrdinalOrder(FactsOf<TypeParam>());
}

REGISTER_TYPED_TEST_SUITE_P(EveryContract, FreshObjectHoldsDefaultsAndStoresOnlyRequiredMembers,
                            EachWriteStoresExactlyThatMember, DestructionFreesEveryOwnedObjectOnceInDeclaredOrder,
                            RegistryFindsTheClassByNamespaceAndXmlNameAndBack, MembersAreInOrdinalOrderOfTheirNames);

template <class T, std::size_t... I> constexpr auto DeclaredMembers(std::index_sequence<I...>) {
  return std::array<DeclaredMember, sizeof...(I)>{DeclaredMember{DeclAt<T, I>().Name, DeclAt<T, I>().ItemName}...};
}

template <class T> class EveryPartnerContract : public ::testing::Test {};
TYPED_TEST_SUITE_P(EveryPartnerContract);

TYPED_TEST_P(EveryPartnerContract, FreshObjectHoldsDefaultsAndStoresOnlyRequiredMembers) {
  CheckFreshObject<TypeParam>();
}
TYPED_TEST_P(EveryPartnerContract, EachWriteStoresExactlyThatMember) {
  CheckEachWrite<TypeParam>();
}
TYPED_TEST_P(EveryPartnerContract, DestructionFreesEveryOwnedObjectOnceInDeclaredOrder) {
  CheckDestruction<TypeParam>();
}

// The registry answers the class's namespace and XML name, for its element class too where it has one, and finds
// by them the data class (the first declaration of the wire type). Item names are registered for the array
// members that declare one and for no other member.
TYPED_TEST_P(EveryPartnerContract, RegistryFindsTheClassByNamespaceAndXmlNameAndBack) {
  static constexpr auto members = DeclaredMembers<TypeParam>(std::make_index_sequence<TypeParam::MemberCount>{});
  ExpectPartnerRegistryFinds(FactsOf<TypeParam>(), members);
}

REGISTER_TYPED_TEST_SUITE_P(EveryPartnerContract, FreshObjectHoldsDefaultsAndStoresOnlyRequiredMembers,
                            EachWriteStoresExactlyThatMember, DestructionFreesEveryOwnedObjectOnceInDeclaredOrder,
                            RegistryFindsTheClassByNamespaceAndXmlNameAndBack);

} // namespace kelda::services::testing
