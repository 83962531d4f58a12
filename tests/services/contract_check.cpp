// The expectations of the generic contract checks, compiled once for every contract: contract_check.h's templates
// hand over what they read and wrote, by member index.
#include "tests/services/contract_check.h"

#include <gtest/gtest.h>

#include <string>

namespace kelda::services::testing {

// A function-local static is built on first call, so the namespace-scope Cover() calls in the test
// units can fill it during static initialization, whatever order those units are initialized in.
std::set<const soap::TRemotableClass*>& Covered() {
  static std::set<const soap::TRemotableClass*> covered;
  return covered;
}

// Traced destructors append their own address here, and CheckDestruction clears it before it sets
// anything up, so it holds only the frees of one check.
std::vector<const void*>& Freed() {
  static std::vector<const void*> freed;
  return freed;
}

const soap::TRemotableTypeRegistry& Registry() {
  // The registry is built once, on the first call, by registering each module's types in the order
  // ServiceModules() yields them. It is allocated and never deleted, so the reference returned
  // stays valid until the process ends.
  static soap::TRemotableTypeRegistry* registry = [] {
    auto* r = new soap::TRemotableTypeRegistry;
    for (const ServiceModule& module : ServiceModules())
      soap::RegisterTypes(*r, module.Types());
    return r;
  }();
  return *registry;
}

void ExpectFresh(const ContractFacts& facts, const soap::TRemotable& contract, std::span<const bool> isDefault) {
  const auto members = facts.Data.Members;
  // ASSERT_EQ returns from the function on failure, so members[i] below is indexed only when
  // members has as many entries as isDefault.
  ASSERT_EQ(members.size(), facts.MemberCount);
  std::vector<std::string_view> notDefault;
  for (std::size_t i = 0; i < isDefault.size(); ++i)
    if (!isDefault[i])
      notDefault.push_back(members[i].Name);
  // gtest evaluates the streamed message only when the expectation fails, so front() runs only on
  // a non-empty vector. Only the first non-default member is named.
  EXPECT_TRUE(notDefault.empty()) << facts.Name << "." << notDefault.front();
  for (const soap::MemberInfo& member : members)
    EXPECT_EQ(member.Stored(contract), !soap::IsOptional(member.Flags)) << facts.Name << "." << member.Name;
}

void ExpectOnlyWrittenStored(const ContractFacts& facts, const soap::TRemotable& contract, std::size_t written) {
  const auto members = facts.Data.Members;
  for (std::size_t j = 0; j < members.size(); ++j)
    EXPECT_EQ(members[j].Stored(contract), written == j || !soap::IsOptional(members[j].Flags))
        << facts.Name << ": after writing " << members[written].Name << ", " << members[j].Name;
}

void ExpectDestruction(const ContractFacts& facts, std::unique_ptr<soap::TRemotable> contract,
                       const DestructionWatch& watch) {
  // HandedBack is set when a SetAt into an empty member returned previous contents.
  EXPECT_FALSE(watch.HandedBack);
  // Freed was cleared before the setup writes, so an entry here means some write already freed a
  // traced object.
  EXPECT_TRUE(Freed().empty());
  for (const auto& document : watch.Documents)
    EXPECT_FALSE(document.expired()) << facts.Name << ": the contract holds its document";
  // Destroying the contract runs each Traced destructor, which appends its address to Freed.
  contract.reset();
  // Vector equality compares both the order and the count, so an extra free, a missing free or a
  // different order all fail.
  EXPECT_EQ(Freed(), watch.Expected);
  for (const auto& document : watch.Documents)
    EXPECT_TRUE(document.expired()) << facts.Name << ": the document outlived its only holder";
}

void ExpectRegistryFinds(const ContractFacts& facts) {
  const auto& registry = Registry();
  // The lookup by namespace and XML name must give the data class, never its element class.
  EXPECT_EQ(registry.URIToClass(facts.Namespace, facts.XmlName), &facts.Data);
  for (const soap::TRemotableClass* cls : {&facts.Data, &facts.ElementClass}) {
    const auto name = registry.ClassToURI(*cls);
    // ASSERT_TRUE returns from the whole function, so name is dereferenced only when the registry
    // answered.
    ASSERT_TRUE(name) << cls->Name;
    EXPECT_EQ(name->URI, facts.Namespace);
    EXPECT_EQ(name->Name, facts.XmlName);
  }
  EXPECT_EQ(facts.ElementClass.Parent, &facts.Data);
  for (const soap::MemberInfo& member : facts.Data.Members) {
    const std::string name = registry.GetExternalPropName(facts.ElementClass, member.Name);
    // An array member is expected to be registered under the bracketed ArrayItemName form. Any
    // other member keeps its own name.
    if (member.Type().Kind == soap::TypeKind::Array)
      EXPECT_TRUE(name.starts_with("[ArrayItemName=\"") && name.ends_with("\"]")) << facts.Name << "." << member.Name;
    else
      EXPECT_EQ(name, member.Name) << facts.Name;
  }
}

void ExpectOrdinalOrder(const ContractFacts& facts) {
  if (facts.XmlName.starts_with("Booking"))
    return; // the booking contracts keep the service's order
  const auto members = facts.Data.Members;
  for (std::size_t i = 1; i < members.size(); ++i)
    EXPECT_LT(members[i - 1].Name, members[i].Name) << facts.Name;
}

void ExpectPartnerRegistryFinds(const ContractFacts& facts, std::span<const DeclaredMember> members) {
  const auto& registry = Registry();
  EXPECT_EQ(registry.URIToClass(facts.Namespace, facts.XmlName), &FirstDeclaration(facts.Data));
  std::vector<const soap::TRemotableClass*> classes{&facts.Data};
  // A partner class's element class is checked only when the registry has it.
  if (registry.IsRegistered(facts.ElementClass))
    classes.push_back(&facts.ElementClass);
  for (const soap::TRemotableClass* cls : classes) {
    const auto name = registry.ClassToURI(*cls);
    ASSERT_TRUE(name) << cls->Name;
    EXPECT_EQ(name->URI, facts.Namespace);
    EXPECT_EQ(name->Name, facts.XmlName);
  }
  for (const DeclaredMember& member : members) {
    const std::string expected =
        member.ItemName.empty() ? std::string(member.Name) : "[ArrayItemName=\"" + std::string(member.ItemName) + "\"]";
    for (const soap::TRemotableClass* cls : classes)
      EXPECT_EQ(registry.GetExternalPropName(*cls, member.Name), expected) << facts.Name << "." << member.Name;
  }
}

} // namespace kelda::services::testing
