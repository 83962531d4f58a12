/*
 * Exercises declarative data contracts: a contract lists typed members with flags, and the class
 * deriving from DataContract gets typed Get and Set by member name. It also gets per-member stored
 * tracking, published member info and ownership of object and array members. Enumerations, arrays
 * and element classes built from the same declarations are checked for names, ordinals,
 * inheritance and creation. Traced subclasses log their tag into the shared freed list from their
 * destructors. This lets tests check what a setter frees, what it hands back and in which order
 * destroying a tree releases its parts.
 */
#include "platform/soap/contract.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelda::soap {
namespace {

constexpr std::string_view ContratosNs = "http://schemas.datacontract.org/2004/07/Teste.Contratos";
constexpr std::string_view ArraysNs = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

// Ordinals follow declaration order, so Azul is 0, Poupança 1 and verde 2. Wire names keep their
// exact case and accents.
inline constexpr auto CorDecl = DeclareEnumeration("Cor", ContratosNs, {"Azul", "Poupança", "verde"});
using Cor = Enumeration<CorDecl>;

// Forward declarations let the arrays be declared before their item classes, which No needs
// because its contract holds an array of No itself.
class Folha;
class No;
inline constexpr ArrayDecl ArrayOfFolhaDecl{"ArrayOfFolha", ContratosNs, "Folha"};
using ArrayOfFolha = ArrayOf<Folha, ArrayOfFolhaDecl>;
// The fourth field gives this array a qualified name besides its XML name.
inline constexpr ArrayDecl ArrayOfNoDecl{"ArrayOfNo", ContratosNs, "No", "Teste.ArrayOfNo"};
using ArrayOfNo = ArrayOf<No, ArrayOfNoDecl>;
// Plain strings use the serialization arrays namespace with the item name "string".
inline constexpr ArrayDecl ArrayOfstringDecl{"ArrayOfstring", ArraysNs, "string"};
using ArrayOfstring = ArrayOf<std::string, ArrayOfstringDecl>;
inline constexpr ArrayDecl ArrayOfCorDecl{"ArrayOfCor", ContratosNs, "Cor"};
using ArrayOfCor = ArrayOf<Cor, ArrayOfCorDecl>;

inline constexpr auto FolhaContract = Contract("Folha", ContratosNs,                  //
                                               Member<TXSDateTime>("Data", Optional), //
                                               Member<TXSDecimal>("Valor", Optional), //
                                               Member<std::string>("Nome", Optional | Nillable));
// The class passes itself and its contract to DataContract, which supplies typed access by member
// name.
class Folha : public DataContract<Folha, FolhaContract> {};

// A node of a tree: arrays of its own kind and of leaves, a nested leaf and values of every plain kind.
inline constexpr auto NoContract =
    Contract("No", ContratosNs,                                                                                   //
             Member<bool>("Ativo", Optional),                                                                     //
             Member<ArrayOfCor>("Cores", Optional | Nillable),                                                    //
             Member<Variant>("Extra", Optional | Nillable),                                                       //
             Member<ArrayOfNo>("Filhos", Optional | Nillable),                                                    //
             Member<ArrayOfFolha>("Folhas", Optional | Nillable),                                                 //
             Member<ArrayOfstring>("Lacres", Optional | Nillable, "Lacre"), Member<TXSDecimal>("Peso", Optional), //
             Member<Folha>("Principal", Optional | Nillable),                                                     //
             Member<double>("Quantidade", Optional),                                                              //
             Member<Cor>("Tom", Optional),                                                                        //
             Member<std::int64_t>("Total", Optional),                                                             //
             Member<std::string>("Descricao", Optional | Nillable),                                               //
             Member<int>("Codigo", Optional));
class No : public DataContract<No, NoContract> {};
using NoBase = DataContract<No, NoContract>;

// Required members carry no presence flag: they are always written.
inline constexpr auto ReservaContract = Contract("Reserva", ContratosNs,                                 //
                                                 Member<std::string>("Referencia", Required | Nillable), //
                                                 Member<TXSDateTime>("Quando", Required),                //
                                                 Member<int>("Numero", Required));
class Reserva : public DataContract<Reserva, ReservaContract> {};

// Objects that note when they are freed, and check that their holder's slot was cleared first.
std::vector<std::string> freed;

// The holder pointer is not owned. When one is given, the destructor checks that the holder's
// Principal slot no longer points at this object.
class TracedFolha : public Folha {
public:
  TracedFolha(std::string tag, const NoBase* holder = nullptr) : tag_(std::move(tag)), holder_(holder) {}
  ~TracedFolha() override {
    freed.push_back(tag_);
    if (holder_ != nullptr) {
      // Get on Principal yields the raw held pointer, so this passes only if the holder cleared
      // its slot before deleting the leaf.
      EXPECT_NE(holder_->Get<"Principal">(), this) << tag_ << " freed while its holder still held it";
    }
  }

private:
  std::string tag_;
  const NoBase* holder_;
};

class TracedNo : public No {
public:
  explicit TracedNo(std::string tag) : tag_(std::move(tag)) {}
  ~TracedNo() override { freed.push_back(tag_); }

private:
  std::string tag_;
};

class TracedDecimal : public TXSDecimal {
public:
  // Constructed with the value "1.5"; the tests look only at its tag.
  explicit TracedDecimal(std::string tag) : TXSDecimal("1.5"), tag_(std::move(tag)) {}
  ~TracedDecimal() override { freed.push_back(tag_); }

private:
  std::string tag_;
};

class TracedDateTime : public TXSDateTime {
public:
  explicit TracedDateTime(std::string tag) : tag_(std::move(tag)) {}
  ~TracedDateTime() override { freed.push_back(tag_); }

private:
  std::string tag_;
};

class ContractTest : public ::testing::Test {
protected:
  // freed is global and shared by every test, so each test starts from an empty log.
  void SetUp() override { freed.clear(); }
};

// A fresh contract gives each member its type's default: false, an empty variant, an empty array,
// a null object, the first enumeration value, zero and an empty string. None of the members is
// marked stored.
TEST_F(ContractTest, NewContractHoldsDefaultsAndNoMemberIsStored) {
  No no;
  EXPECT_FALSE(no.Get<"Ativo">());
  EXPECT_TRUE(no.Get<"Extra">().IsEmpty());
  EXPECT_TRUE(no.Get<"Filhos">().empty());
  EXPECT_EQ(no.Get<"Peso">(), nullptr);
  EXPECT_EQ(no.Get<"Principal">(), nullptr);
  EXPECT_EQ(no.Get<"Tom">(), Cor("Azul"));
  EXPECT_EQ(no.Get<"Total">(), 0);
  EXPECT_EQ(no.Get<"Descricao">(), "");
  EXPECT_EQ(no.Get<"Codigo">(), 0);
  for (const MemberInfo& member : No::StaticClass().Members)
    EXPECT_FALSE(member.Stored(no)) << member.Name;
}

// Stored state is tracked per write, not per value: writing a default, a null or an empty array
// still marks the member.
TEST_F(ContractTest, AnyWriteMarksTheMemberStoredEvenOfEmptyValues) {
  No no;
  no.Set<"Descricao">("");
  no.Set<"Codigo">(0);
  no.Set<"Ativo">(false);
  no.Set<"Quantidade">(0.0);
  no.Set<"Tom">(Cor());
  no.Set<"Extra">(Variant::Null());
  no.Set<"Principal">(nullptr);
  no.Set<"Lacres">({});
  no.Set<"Filhos">({});
  for (std::string_view name :
       {"Descricao", "Codigo", "Ativo", "Quantidade", "Tom", "Extra", "Principal", "Lacres", "Filhos"}) {
    bool stored = false;
    for (const MemberInfo& member : No::StaticClass().Members)
      if (member.Name == name)
        stored = member.Stored(no);
    EXPECT_TRUE(stored) << name;
  }
  // The members never written stay out of the message, and reading does not change that.
  EXPECT_FALSE(no.IsStored<"Total">());
  // The cast discards the value read; the read alone must leave Total unstored.
  static_cast<void>(no.Get<"Total">());
  EXPECT_FALSE(no.IsStored<"Total">());
  EXPECT_FALSE(no.IsStored<"Peso">());
  EXPECT_TRUE(no.IsStored<"Principal">());
}

TEST_F(ContractTest, ValuesReadBackAsWritten) {
  No no;
  no.Set<"Descricao">("Caminhão baú");
  no.Set<"Codigo">(-7);
  // Nine billion exceeds the 32-bit int range, so this checks that the int64 member keeps the full
  // value.
  no.Set<"Total">(9'000'000'000LL);
  no.Set<"Tom">(Cor("Poupança"));
  no.Set<"Lacres">({"L1", "L2"});
  no.Set<"Cores">({Cor("verde"), Cor("Azul")});
  no.Set<"Extra">(Variant(3));
  EXPECT_EQ(no.Get<"Descricao">(), "Caminhão baú");
  EXPECT_EQ(no.Get<"Codigo">(), -7);
  EXPECT_EQ(no.Get<"Total">(), 9'000'000'000LL);
  EXPECT_EQ(no.Get<"Tom">().WireName(), "Poupança");
  // Poupança is the second declared value, so its ordinal is 1.
  EXPECT_EQ(no.Get<"Tom">().Ordinal(), 1u);
  EXPECT_EQ(no.Get<"Lacres">(), (std::vector<std::string>{"L1", "L2"}));
  EXPECT_EQ(no.Get<"Cores">().front().WireName(), "verde");
  EXPECT_EQ(no.Get<"Extra">().AsInteger(), 3);
}

// Required members report stored from construction, before any write.
TEST_F(ContractTest, RequiredMembersAreAlwaysStored) {
  Reserva reserva;
  EXPECT_TRUE(reserva.IsStored<"Referencia">());
  EXPECT_TRUE(reserva.IsStored<"Quando">());
  EXPECT_TRUE(reserva.IsStored<"Numero">());
  reserva.Set<"Numero">(12);
  EXPECT_EQ(reserva.Get<"Numero">(), 12);
  // Members[1] is Quando, and its flags are exactly Required, with no Optional bit added.
  EXPECT_EQ(Reserva::StaticClass().Members[1].Flags, Required);
}

TEST_F(ContractTest, PublishedMembersFollowTheDeclaration) {
  // Indices follow declaration order: 0 Ativo, 3 Filhos, 4 Folhas, 6 Peso, 7 Principal, 9 Tom, 12
  // Codigo.
  const auto members = No::StaticClass().Members;
  ASSERT_EQ(members.size(), 13u);
  EXPECT_EQ(members[0].Name, "Ativo");
  EXPECT_EQ(&members[0].Type(), &xs::Boolean());
  EXPECT_EQ(members[3].Name, "Filhos");
  EXPECT_EQ(members[3].Type().Kind, TypeKind::Array);
  // An array member's type info names its item type; the items of Filhos are No itself.
  EXPECT_EQ(&static_cast<const ArrayTypeInfo&>(members[3].Type()).Item(), &No::StaticClass());
  EXPECT_EQ(&members[6].Type(), &TXSDecimal::StaticClass());
  EXPECT_EQ(&members[7].Type(), &Folha::StaticClass());
  EXPECT_EQ(&members[9].Type(), &Cor::Type());
  EXPECT_EQ(members[12].Name, "Codigo");
  EXPECT_EQ(members[4].Flags, Optional | Nillable);
  EXPECT_EQ(members[12].Flags, Optional);
  // The element class declares nothing: its members are its data class's.
  EXPECT_TRUE(Element<No>::StaticClass().Members.empty());
  EXPECT_EQ(Element<No>::StaticClass().Parent, &No::StaticClass());
  EXPECT_EQ(No::StaticClass().Parent, &TRemotable::StaticClass());
}

TEST_F(ContractTest, EnumerationValuesByNameAndOrdinal) {
  // FromName returns an empty optional for an unknown name, while FromOrdinal throws for 3, one
  // past the last of the three values.
  EXPECT_EQ(Cor::Count, 3u);
  EXPECT_EQ(Cor::FromOrdinal(2).WireName(), "verde");
  EXPECT_EQ(Cor::FromName("Poupança"), Cor("Poupança"));
  EXPECT_EQ(Cor::FromName("Verde"), std::nullopt); // names compare exactly
  EXPECT_THROW(Cor::FromOrdinal(3), EConvertError);
  const EnumTypeInfo& type = Cor::Type();
  EXPECT_EQ(type.Name, "Cor");
  ASSERT_EQ(type.Values.size(), 3u);
  EXPECT_EQ(type.Values[1], "Poupança");
}

// The object setter takes ownership of the new object and returns the one it replaced instead of
// freeing it. The first write returns null because the slot was empty.
TEST_F(ContractTest, ObjectSetterTakesOverAndHandsBackThePreviousObject) {
  auto no = std::make_unique<No>();
  auto first = std::make_unique<TracedFolha>("primeira");
  Folha* firstPtr = first.get();
  EXPECT_EQ(no->Set<"Principal">(std::move(first)), nullptr);
  EXPECT_EQ(no->Get<"Principal">(), firstPtr);

  std::unique_ptr<Folha> previous = no->Set<"Principal">(std::make_unique<TracedFolha>("segunda"));
  EXPECT_EQ(previous.get(), firstPtr);
  EXPECT_TRUE(freed.empty()); // the write frees nothing

  // Setting the object already held keeps it.
  Folha* second = no->Get<"Principal">();
  // The setter recognises the object it already holds and returns null. Had it handed the pointer
  // back, the returned temporary would delete the object still in the slot.
  EXPECT_EQ(no->Set<"Principal">(std::unique_ptr<Folha>(second)), nullptr);
  EXPECT_EQ(no->Get<"Principal">(), second);

  // Destroying the holder frees only what it holds; the handed-back first leaf lives until
  // previous is reset.
  no.reset();
  EXPECT_EQ(freed, std::vector<std::string>{"segunda"});
  previous.reset();
  EXPECT_EQ(freed, (std::vector<std::string>{"segunda", "primeira"}));
}

// The array setter works like the object setter: it returns the previous vector with its items
// intact, and they are freed only when the caller drops them.
TEST_F(ContractTest, ArraySetterHandsBackThePreviousItems) {
  No no;
  std::vector<std::unique_ptr<Folha>> items;
  items.push_back(std::make_unique<TracedFolha>("a"));
  no.Set<"Folhas">(std::move(items));
  std::vector<std::unique_ptr<Folha>> replacement;
  replacement.push_back(std::make_unique<TracedFolha>("b"));
  auto previous = no.Set<"Folhas">(std::move(replacement));
  ASSERT_EQ(previous.size(), 1u);
  EXPECT_TRUE(freed.empty());
  previous.clear();
  EXPECT_EQ(freed, std::vector<std::string>{"a"});
}

TEST_F(ContractTest, DestroyingTheRootFreesTheWholeTreeInMemberOrder) {
  auto root = std::make_unique<TracedNo>("raiz");
  // Given to the principal leaf so that its destructor can check that the root cleared Principal
  // before freeing it.
  const NoBase* rootBase = root.get();

  auto child = std::make_unique<TracedNo>("filho 1");
  child->Set<"Peso">(std::make_unique<TracedDecimal>("peso do filho 1"));
  std::vector<std::unique_ptr<Folha>> grandLeaves;
  auto grandLeaf = std::make_unique<TracedFolha>("folha do filho 1");
  grandLeaf->Set<"Data">(std::make_unique<TracedDateTime>("data da folha do filho 1"));
  grandLeaf->Set<"Valor">(std::make_unique<TracedDecimal>("valor da folha do filho 1"));
  grandLeaves.push_back(std::move(grandLeaf));
  child->Set<"Folhas">(std::move(grandLeaves));

  std::vector<std::unique_ptr<No>> children;
  children.push_back(std::move(child));
  children.push_back(nullptr); // a null item is skipped
  children.push_back(std::make_unique<TracedNo>("filho 2"));
  root->Set<"Filhos">(std::move(children));

  std::vector<std::unique_ptr<Folha>> leaves;
  leaves.push_back(std::make_unique<TracedFolha>("folha 1"));
  leaves.push_back(std::make_unique<TracedFolha>("folha 2"));
  root->Set<"Folhas">(std::move(leaves));
  root->Set<"Principal">(std::make_unique<TracedFolha>("principal", rootBase));
  root->Set<"Peso">(std::make_unique<TracedDecimal>("peso"));

  // Each traced destructor logs before its base destructor frees the members, so a node's tag
  // comes before its contents. Filhos (member 3) is freed before Folhas (member 4), then Peso (6)
  // before Principal (7). Inside filho 1, its leaves array, with the leaf's Data and Valor, goes
  // before its Peso.
  root.reset();
  const std::vector<std::string> expected{
      "raiz",
      // first the contract items of the arrays, member by member, each array from its first item
      "filho 1", "folha do filho 1", "data da folha do filho 1", "valor da folha do filho 1", "peso do filho 1",
      "filho 2", "folha 1", "folha 2",
      // then the object members in member order
      "peso", "principal"};
  EXPECT_EQ(freed, expected);
}

// Objects created while a DataContextScope is active are counted by the context. The scope ending
// does not drop them, but freeing the tree that owns them does, bringing the count back to zero.
TEST_F(ContractTest, ATreeBuiltInADataContextLeavesItWhenFreed) {
  TDataContext context;
  auto root = std::make_unique<No>();
  {
    DataContextScope scope(context);
    auto leaf = std::make_unique<Folha>();
    leaf->Set<"Valor">(std::make_unique<TXSDecimal>("2.5"));
    root->Set<"Principal">(std::move(leaf));
    std::vector<std::unique_ptr<No>> children;
    children.push_back(std::make_unique<No>());
    root->Set<"Filhos">(std::move(children));
  }
  EXPECT_EQ(context.Count(), 3u);             // the leaf, its decimal and the child
  EXPECT_FALSE(context.Contains(root.get())); // created before the context was active
  root.reset();
  EXPECT_EQ(context.Count(), 0u);
}

// An element class frees the members its data class declares, in member order, Data before Valor.
// ClassName reports the data class's name.
TEST_F(ContractTest, ElementClassFreesWhatItsDataClassOwns) {
  {
    Element<Folha> element;
    element.Set<"Data">(std::make_unique<TracedDateTime>("data"));
    element.Set<"Valor">(std::make_unique<TracedDecimal>("valor"));
    EXPECT_EQ(element.ClassName(), "Folha");
  }
  EXPECT_EQ(freed, (std::vector<std::string>{"data", "valor"}));
}

// Create builds a new object of the exact class it is called on. Element<No> inherits from No, but
// not the reverse.
TEST_F(ContractTest, CreateMakesAFreshInstanceOfTheClass) {
  std::unique_ptr<TRemotable> object = Element<No>::StaticClass().Create();
  EXPECT_EQ(&object->ClassType(), &Element<No>::StaticClass());
  EXPECT_TRUE(object->ClassType().InheritsFrom(No::StaticClass()));
  EXPECT_FALSE(No::StaticClass().InheritsFrom(Element<No>::StaticClass()));
}

} // namespace

} // namespace kelda::soap
