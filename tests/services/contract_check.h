#pragma once
// The checks that every contract of every service passes, whatever its members: type-parameterized suites,
// instantiated by each test unit for the contracts of one header, so that no unit compiles them all. The
// transport-management endpoints' contracts pass EveryContract; the partner services' contracts, which keep their
// service's member order and have element classes only where their service lists them, pass EveryPartnerContract.

#include "services/RegisterServices.h"
#include "services/cargo/Cargas.h"
#include "services/cargo/CargasAll.h"
#include "services/fiscal/CTeService.h"
#include "services/fiscal/MDFeService.h"
#include "services/fiscal/NFeService.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace kelda::services::testing {

// The data classes some instantiation of the suite covers.
inline std::set<const soap::TRemotableClass*>& Covered() {
  static std::set<const soap::TRemotableClass*> covered;
  return covered;
}

template <class... T> struct ContractList {
  using Types = ::testing::Types<T...>;
  static bool Cover() {
    (Covered().insert(&T::StaticClass()), ...);
    return true;
  }
};

// The objects freed while a check watches, in the order they went.
inline std::vector<const void*>& Freed() {
  static std::vector<const void*> freed;
  return freed;
}

// An object of a member's type that notes when it is freed.
template <class M> class Traced final : public M {
public:
  ~Traced() override { Freed().push_back(this); }
};

// Every service's types as the library registers them, in its load order.
inline const soap::TRemotableTypeRegistry& Registry() {
  static soap::TRemotableTypeRegistry* registry = [] {
    auto* r = new soap::TRemotableTypeRegistry;
    for (const ServiceModule& module : ServiceModules())
      soap::RegisterTypes(*r, module.Types());
    return r;
  }();
  return *registry;
}

template <class T, std::size_t I> constexpr const auto& DeclAt() {
  return soap::detail::At<I>(T::Declaration.Members);
}
template <class T, std::size_t I> constexpr bool OptionalAt() {
  return soap::IsOptional(DeclAt<T, I>().Flags);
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

// A new object holds the defaults (empty text, 0, false, the first enumeration value, no object, no item, no
// document), and writes its required members only.
template <class T> void CheckFreshObject() {
  const T contract;
  const auto members = T::StaticClass().Members;
  ASSERT_EQ(members.size(), T::MemberCount);
  std::vector<std::string_view> notDefault;
  soap::ForEachIndex<T::MemberCount>([&](auto i) {
    constexpr std::size_t I = decltype(i)::value;
    bool isDefault;
    if constexpr (ObjectAt<T, I>())
      isDefault = contract.template GetAt<I>() == nullptr;
    else
      isDefault = contract.template GetAt<I>() == StorageAt<T, I>{};
    if (!isDefault)
      notDefault.push_back(members[I].Name);
  });
  EXPECT_TRUE(notDefault.empty()) << T::Name << "." << notDefault.front();
  for (const soap::MemberInfo& member : members)
    EXPECT_EQ(member.Stored(contract), !soap::IsOptional(member.Flags)) << T::Name << "." << member.Name;
}

// Writing an empty value ("", 0, false, no object, no item, the first enumeration value) stores that member and
// no other.
template <class T> void CheckEachWrite() {
  const auto members = T::StaticClass().Members;
  soap::ForEachIndex<T::MemberCount>([&](auto i) {
    constexpr std::size_t I = decltype(i)::value;
    T contract;
    static_cast<void>(contract.template SetAt<I>(StorageAt<T, I>{}));
    for (std::size_t j = 0; j < members.size(); ++j)
      EXPECT_EQ(members[j].Stored(contract), I == j || !soap::IsOptional(members[j].Flags))
          << T::Name << ": after writing " << members[I].Name << ", " << members[j].Name;
  });
}

// Destroying the object frees each contract item of its arrays (member by member, each array from its first
// item, null items skipped) and then each object member in member order, each once, and drops its hold on each
// document; the write of an object or of items into an empty member hands nothing back.
template <class T> void CheckDestruction() {
  Freed().clear();
  auto contract = std::make_unique<T>();
  std::vector<const void*> expected;
  std::vector<std::weak_ptr<soap::TXMLDocument>> documents;
  bool handedBack = false;
  soap::ForEachIndex<T::MemberCount>([&](auto i) {
    constexpr std::size_t I = decltype(i)::value;
    if constexpr (ContractItemsAt<T, I>()) {
      using Item = typename T::template MemberType<I>::ItemType;
      StorageAt<T, I> items;
      for (int k = 0; k < 3; ++k) {
        items.push_back(k == 1 ? nullptr : std::make_unique<Traced<Item>>());
        if (items.back() != nullptr)
          expected.push_back(items.back().get());
      }
      handedBack |= !contract->template SetAt<I>(std::move(items)).empty();
    }
  });
  soap::ForEachIndex<T::MemberCount>([&](auto i) {
    constexpr std::size_t I = decltype(i)::value;
    if constexpr (ObjectAt<T, I>()) {
      auto object = std::make_unique<Traced<typename T::template MemberType<I>>>();
      expected.push_back(object.get());
      handedBack |= contract->template SetAt<I>(std::move(object)) != nullptr;
    } else if constexpr (std::is_same_v<StorageAt<T, I>, soap::IXMLDocument>) {
      soap::IXMLDocument document = soap::NewXMLDocument();
      documents.push_back(document);
      contract->template SetAt<I>(std::move(document));
    }
  });
  EXPECT_FALSE(handedBack);
  EXPECT_TRUE(Freed().empty());
  for (const auto& document : documents)
    EXPECT_FALSE(document.expired()) << T::Name << ": the contract holds its document";
  contract.reset();
  EXPECT_EQ(Freed(), expected);
  for (const auto& document : documents)
    EXPECT_TRUE(document.expired()) << T::Name << ": the document outlived its only holder";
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
  using T = TypeParam;
  const auto& registry = Registry();
  EXPECT_EQ(registry.URIToClass(T::Namespace, T::XmlName), &T::StaticClass());
  for (const soap::TRemotableClass* cls : {&T::StaticClass(), &soap::Element<T>::StaticClass()}) {
    const auto name = registry.ClassToURI(*cls);
    ASSERT_TRUE(name) << cls->Name;
    EXPECT_EQ(name->URI, T::Namespace);
    EXPECT_EQ(name->Name, T::XmlName);
  }
  EXPECT_EQ(soap::Element<T>::StaticClass().Parent, &T::StaticClass());
  for (const soap::MemberInfo& member : T::StaticClass().Members) {
    const std::string name = registry.GetExternalPropName(soap::Element<T>::StaticClass(), member.Name);
    if (member.Type().Kind == soap::TypeKind::Array)
      EXPECT_TRUE(name.starts_with("[ArrayItemName=\"") && name.ends_with("\"]")) << T::Name << "." << member.Name;
    else
      EXPECT_EQ(name, member.Name) << T::Name;
  }
}

// Members travel in the ordinal order of their names, upper case before lower case; the booking contracts keep
// an order of their own.
TYPED_TEST_P(EveryContract, MembersAreInOrdinalOrderOfTheirNames) {
  using T = TypeParam;
  if (std::string_view(T::XmlName).starts_with("Booking"))
    return; // the booking contracts keep the service's order
  const auto members = T::StaticClass().Members;
  for (std::size_t i = 1; i < members.size(); ++i)
    EXPECT_LT(members[i - 1].Name, members[i].Name) << T::Name;
}

REGISTER_TYPED_TEST_SUITE_P(EveryContract, FreshObjectHoldsDefaultsAndStoresOnlyRequiredMembers,
                            EachWriteStoresExactlyThatMember, DestructionFreesEveryOwnedObjectOnceInDeclaredOrder,
                            RegistryFindsTheClassByNamespaceAndXmlNameAndBack, MembersAreInOrdinalOrderOfTheirNames);

// The first type declared under a namespace and XML name, which a lookup finds: the type itself but for a second
// declaration of the same wire type.
const soap::TypeInfo& FirstDeclaration(const soap::TypeInfo& type);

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
  using T = TypeParam;
  const auto& registry = Registry();
  EXPECT_EQ(registry.URIToClass(T::Namespace, T::XmlName), &FirstDeclaration(T::StaticClass()));
  std::vector<const soap::TRemotableClass*> classes{&T::StaticClass()};
  if (registry.IsRegistered(soap::Element<T>::StaticClass()))
    classes.push_back(&soap::Element<T>::StaticClass());
  for (const soap::TRemotableClass* cls : classes) {
    const auto name = registry.ClassToURI(*cls);
    ASSERT_TRUE(name) << cls->Name;
    EXPECT_EQ(name->URI, T::Namespace);
    EXPECT_EQ(name->Name, T::XmlName);
  }
  soap::ForEachIndex<T::MemberCount>([&](auto i) {
    constexpr std::size_t I = decltype(i)::value;
    constexpr auto& member = DeclAt<T, I>();
    const std::string expected =
        member.ItemName.empty() ? std::string(member.Name) : "[ArrayItemName=\"" + std::string(member.ItemName) + "\"]";
    for (const soap::TRemotableClass* cls : classes)
      EXPECT_EQ(registry.GetExternalPropName(*cls, member.Name), expected) << T::Name << "." << member.Name;
  });
}

REGISTER_TYPED_TEST_SUITE_P(EveryPartnerContract, FreshObjectHoldsDefaultsAndStoresOnlyRequiredMembers,
                            EachWriteStoresExactlyThatMember, DestructionFreesEveryOwnedObjectOnceInDeclaredOrder,
                            RegistryFindsTheClassByNamespaceAndXmlNameAndBack);

} // namespace kelda::services::testing
