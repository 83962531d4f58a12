// What the declaration scheme says beyond plain contracts: a member that holds a whole XML document shared with
// its other holders, text types of a name of their own, and arrays whose holders register no item name.
#include "platform/soap/contract.h"
#include "platform/soap/interface.h"

#include <gtest/gtest.h>

#include <string>

namespace kelda::soap {
namespace {

// Namespace under which every type in this file is declared; it is the value the
// NamespaceAttribute checks below expect to see.
constexpr std::string_view ServicoNs = "http://exemplo.test/Servico";

// Declared ahead because ArrayOfLinha names Linha as its item type before Linha's contract exists.
class Linha;
// The empty third field means no item name is declared. ArrayOfCodigoDecl declares "Codigo"
// instead, and the registry and wire tests below compare the two.
inline constexpr ArrayDecl ArrayOfLinhaDecl{"ArrayOfLinha", ServicoNs, ""};
using ArrayOfLinha = ArrayOf<Linha, ArrayOfLinhaDecl>;
inline constexpr ArrayDecl ArrayOfCodigoDecl{"ArrayOfCodigo", ServicoNs, "Codigo"};
using ArrayOfCodigo = ArrayOf<int, ArrayOfCodigoDecl>;
// Also declared without an item name, so its int items take the name "int" on the wire.
inline constexpr ArrayDecl ArrayOfintDecl{"ArrayOfint", ServicoNs, ""};
using ArrayOfint = ArrayOf<int, ArrayOfintDecl>;

inline constexpr auto LinhaContract = Contract("Linha", ServicoNs, Member<String>("Texto", Optional));
class Linha : public DataContract<Linha, LinhaContract> {};

inline constexpr NamedTextDecl ProtocoloDecl{"Protocolo", ServicoNs};
using Protocolo = NamedText<ProtocoloDecl>;

// One member of each extension. Tests reach members by position: Members[0] must stay the XML
// document and Members[4] the Protocolo text.
inline constexpr auto ConjuntoContract = Contract("Conjunto", ServicoNs,                      //
                                                  Member<IXMLDocument>("schema", Reference),  //
                                                  Member<ArrayOfLinha>("Linhas", Optional),   //
                                                  Member<ArrayOfCodigo>("Codigos", Optional), //
                                                  Member<ArrayOfint>("Contagens", Optional),  //
                                                  Member<Protocolo>("Protocolo", Optional));
class Conjunto : public DataContract<Conjunto, ConjuntoContract> {};

// A single root element. XML() must return this text byte for byte, so any change here also
// changes what the assertions below compare against.
constexpr const char* Schema = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"T\"/>"
                               "</xs:schema>";

TEST(XMLDocument, LoadsWellFormedTextAndRefusesTheRest) {
  const IXMLDocument document = LoadXMLData(Schema);
  EXPECT_EQ(document->DocumentElementName(), "xs:schema");
  EXPECT_EQ(document->XML(), Schema);
  EXPECT_FALSE(document->IsEmpty());
  EXPECT_TRUE(NewXMLDocument()->IsEmpty());

  // The inputs are an empty text, an unclosed element, a mismatched end tag, plain text and two
  // roots. Each must raise EXMLDocError with the Portuguese line-number message.
  for (const char* text : {"", "<a>", "<a></b>", "texto", "<a/><b/>"}) {
    SCOPED_TRACE(text);
    try {
      document->LoadFromXML(text);
      ADD_FAILURE() << "accepted";
    } catch (const EXMLDocError& e) {
      EXPECT_TRUE(std::string(e.Message).starts_with("Documento XML inválido (linha ")) << e.Message;
    }
    // A failed LoadFromXML must leave the document it replaces untouched.
    EXPECT_EQ(document->XML(), Schema); // the earlier document stays
  }
}

// The encoding a document declares is the one it is read in; without a declaration it is UTF-8.
TEST(XMLDocument, ReadsADocumentInTheEncodingItDeclares) {
  struct Case {
    std::string text;
    const char* root;
  };
  // DocumentElementName is compared with the same UTF-8 bytes in the last three cases, whatever
  // the source encoding. XML() must still return each text exactly as loaded.
  const Case cases[] = {
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><nota>S\xE3o Jo\xE3o</nota>", "nota"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a\xE7\xE3o/>", "a\xC3\xA7\xC3\xA3o"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a\xC3\xA7\xC3\xA3o/>", "a\xC3\xA7\xC3\xA3o"},
      {"<a\xC3\xA7\xC3\xA3o/>", "a\xC3\xA7\xC3\xA3o"},
  };
  for (const Case& c : cases) {
    const IXMLDocument document = LoadXMLData(c.text);
    EXPECT_EQ(document->DocumentElementName(), c.root) << c.text;
    EXPECT_EQ(document->XML(), c.text);
  }
  // Bytes that are not of the declared encoding are still refused.
  EXPECT_THROW(LoadXMLData("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nota>S\xE3o</nota>"), EXMLDocError);
  EXPECT_THROW(LoadXMLData("<nota>S\xE3o</nota>"), EXMLDocError);
}

TEST(XMLDocument, AMemberSharesItsDocumentAndDropsItsHoldWhenFreed) {
  const MemberInfo& member = Conjunto::StaticClass().Members[0];
  EXPECT_EQ(member.Type().Kind, TypeKind::XmlDocument);
  // Every XML document member shares one TypeInfo, so the check compares addresses, not contents.
  EXPECT_EQ(&member.Type(), &XMLDocumentType());
  EXPECT_EQ(member.Flags, Reference);

  auto first = std::make_unique<Conjunto>();
  auto second = std::make_unique<Conjunto>();
  // With the Reference flag the member counts as stored even while it is null, so it is always
  // written.
  EXPECT_TRUE(first->IsStored<"schema">()); // a reference is no optional member: always written
  EXPECT_EQ(first->Get<"schema">(), nullptr);
  EXPECT_EQ(DumpObject(*first), "schema = nil\n");

  IXMLDocument document = LoadXMLData(Schema);
  // The weak_ptr observes the holders without adding a hold, which lets use_count count only the
  // two Conjunto objects.
  const std::weak_ptr<TXMLDocument> watch = document;
  first->Set<"schema">(document);
  second->Set<"schema">(document);
  first->Set<"schema">(document); // the same document again: still one hold
  document.reset();
  // Two holds, first and second; the repeated Set on first did not add a third.
  EXPECT_EQ(watch.use_count(), 2);
  EXPECT_EQ(DumpObject(*first), "schema = IXMLDocument <xs:schema>\n");
  first.reset();
  // second still holds the document, so freeing first alone must not free it.
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(second->Get<"schema">()->DocumentElementName(), "xs:schema");
  second.reset();
  EXPECT_TRUE(watch.expired());
}

TEST(NamedText, IsTextRegisteredUnderItsOwnNamespaceAndName) {
  Conjunto conjunto;
  conjunto.Set<"Protocolo">("12345");
  EXPECT_EQ(conjunto.Get<"Protocolo">(), "12345");
  // Protocolo is text in kind but carries its own name, and the member at index 4 uses that very
  // TypeInfo.
  const TypeInfo& type = Protocolo::Type();
  EXPECT_EQ(type.Kind, TypeKind::String);
  EXPECT_EQ(type.Name, "Protocolo");
  EXPECT_EQ(&Conjunto::StaticClass().Members[4].Type(), &type);

  TRemotableTypeRegistry registry;
  // Registering Protocolo files it under ServicoNs/Protocolo, while xs:string stays under the
  // schema namespace.
  RegisterTypes(registry, std::span<const TypeRegistration>{{XSInfo<Protocolo>}});
  EXPECT_EQ(registry.URIToInfo(ServicoNs, "Protocolo"), &type);
  EXPECT_EQ(registry.URIToInfo(xs::SchemaNamespace, "string"), &xs::String());
  EXPECT_EQ(NamespaceAttribute<Protocolo>(), "[Namespace=\"http://exemplo.test/Servico\"]");
}

// Without an item name, a holding member registers none and its items travel under their type's XML name; a
// parameter of such an array names only its namespace.
TEST(ArrayWithoutItemName, RegistersNoItemNameAndTravelsUnderTheItemTypesName) {
  TRemotableTypeRegistry registry;
  // Registering Conjunto records an external name only for array members whose declaration has an
  // item name. Of the three arrays, only Codigos qualifies.
  RegisterTypes(registry, std::span<const TypeRegistration>{{XSClass<Conjunto>}});
  ASSERT_EQ(registry.ExternalPropNames().size(), 1u);
  EXPECT_EQ(registry.ExternalPropNames()[0].InternalName, "Codigos");
  // A member with no recorded external name is returned under its own name.
  EXPECT_EQ(registry.GetExternalPropName(Conjunto::StaticClass(), "Linhas"), "Linhas");
  EXPECT_EQ(registry.GetExternalPropName(Conjunto::StaticClass(), "Codigos"), "[ArrayItemName=\"Codigo\"]");
  // With no item name, the wire name falls back to the item type's XML name: the contract name
  // "Linha", or "int".
  EXPECT_EQ(ArrayOfLinha::WireItemName(), "Linha");
  EXPECT_EQ(ArrayOfint::WireItemName(), "int");
  EXPECT_EQ(ArrayOfCodigo::WireItemName(), "Codigo");
  // ArrayItemName is added to the attribute only when the array declares one.
  EXPECT_EQ(NamespaceAttribute<ArrayOfLinha>(), "[Namespace=\"http://exemplo.test/Servico\"]");
  EXPECT_EQ(NamespaceAttribute<ArrayOfCodigo>(),
            "[Namespace=\"http://exemplo.test/Servico\", ArrayItemName=\"Codigo\"]");
}

} // namespace

} // namespace kelda::soap
