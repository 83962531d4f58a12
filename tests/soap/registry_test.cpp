/*
 * Tests two registries. The type registry maps classes, arrays and enumerations to a namespace and
 * wire name in both directions, starting from ten built-in XML Schema entries. It keeps the first
 * registration for a type or name, records array item names as external member names and keeps its
 * own copy of every text. The invokable registry stores, for each interface, its namespace,
 * encoding, default SOAP action pattern, invoke options, and method and parameter entries. It
 * ignores settings given before the interface is registered or after a first value.
 */
#include "platform/soap/contract.h"
#include "platform/soap/interface.h"
#include "platform/soap/invoke_registry.h"
#include "platform/soap/type_registry.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace kelda::soap {
namespace {

constexpr std::string_view RegistroNs = "http://schemas.datacontract.org/2004/07/Teste.Registro";
constexpr std::string_view OtherNs = "http://schemas.datacontract.org/2004/07/Teste.Outro";

class Item;
// The same XML name, ArrayOfItem, exists in two namespaces; the second carries a qualified name
// that keeps the two apart in the registry.
inline constexpr ArrayDecl ArrayOfItemDecl{"ArrayOfItem", RegistroNs, "Item"};
using ArrayOfItem = ArrayOf<Item, ArrayOfItemDecl>;
inline constexpr ArrayDecl QualifiedArrayDecl{"ArrayOfItem", OtherNs, "Item", "Outro.ArrayOfItem"};
using QualifiedArray = ArrayOf<Item, QualifiedArrayDecl>;

inline constexpr auto ItemContract = Contract("Item", RegistroNs, Member<int>("Codigo", Optional));
class Item : public DataContract<Item, ItemContract> {};

// Reservas overrides the item name with Reserva, while Itens keeps the array's own item name,
// Item.
inline constexpr auto ListaContract = Contract("Lista", RegistroNs,                               //
                                               Member<ArrayOfItem>("Itens", Optional | Nillable), //
                                               Member<int>("Total", Optional),                    //
                                               Member<ArrayOfItem>("Reservas", Optional | Nillable, "Reserva"));
class Lista : public DataContract<Lista, ListaContract> {};

// The same XML name in another namespace, told apart by its qualified name.
inline constexpr auto OutraListaContract =
    Contract("Lista", OtherNs, Member<QualifiedArray>("Itens", Optional | Nillable)).Named("Outro.Lista");
class OutraLista : public DataContract<OutraLista, OutraListaContract> {};

// A plain sequence of bytes: neither its members nor its parameters register an item name.
inline constexpr ArrayDecl BytesDecl{"Bytes", OtherNs, ""};
using Bytes = ArrayOf<std::uint8_t, BytesDecl>;
// Conteudo uses the byte sequence, whose item name is empty; Itens is an ordinary array, so only
// Itens yields an item-name entry.
inline constexpr auto ArquivoContract = Contract("Arquivo", RegistroNs,                          //
                                                 Member<Bytes>("Conteudo", Optional | Nillable), //
                                                 Member<ArrayOfItem>("Itens", Optional));
class Arquivo : public DataContract<Arquivo, ArquivoContract> {};

inline constexpr auto SituacaoDecl = DeclareEnumeration("Situacao", RegistroNs, {"Aberta", "Fechada"});
using Situacao = Enumeration<SituacaoDecl>;

// A new registry already holds ten entries for the XML Schema types, so the first type a test
// registers lands at index 10. dateTime and decimal map to classes, and decimal is marked scalar.
TEST(TypeRegistry, KnowsTheXmlSchemaTypesFromTheStart) {
  TRemotableTypeRegistry registry;
  auto name = registry.InfoToURI(xs::String());
  ASSERT_TRUE(name);
  EXPECT_EQ(name->URI, xs::SchemaNamespace);
  EXPECT_EQ(name->Name, "string");
  EXPECT_EQ(registry.URIToInfo(xs::SchemaNamespace, "unsignedByte"), &xs::UnsignedByte());
  EXPECT_EQ(registry.URIToClass(xs::SchemaNamespace, "dateTime"), &TXSDateTime::StaticClass());
  EXPECT_EQ(registry.URIToClass(xs::SchemaNamespace, "decimal"), &TXSDecimal::StaticClass());
  EXPECT_TRUE(registry.ClassToURI(TXSDecimal::StaticClass())->IsScalar);
  EXPECT_EQ(registry.Entries().size(), 10u);
}

TEST(TypeRegistry, DataAndElementClassShareNamespaceAndXmlName) {
  TRemotableTypeRegistry registry;
  const TypeRegistration types[] = {XSClass<Item>, XSClass<Lista>, XSInfo<ArrayOfItem>, XSElement<Item>,
                                    XSElement<Lista>};
  // Registered in array order: Item at 10, Lista at 11, ArrayOfItem at 12, Element<Item> at 13 and
  // Element<Lista> at 14.
  RegisterTypes(registry, types);

  for (const TRemotableClass* cls : {&Lista::StaticClass(), &Element<Lista>::StaticClass()}) {
    const auto name = registry.ClassToURI(*cls);
    ASSERT_TRUE(name) << cls->Name;
    EXPECT_EQ(name->URI, RegistroNs);
    EXPECT_EQ(name->Name, "Lista");
    EXPECT_FALSE(name->IsScalar);
  }
  // The data class was registered first, so the wire name finds it, never its element class.
  EXPECT_EQ(registry.URIToClass(RegistroNs, "Lista"), &Lista::StaticClass());
  EXPECT_EQ(registry.URIToClass(RegistroNs, "ArrayOfItem"), nullptr); // an array type is no class
  EXPECT_EQ(registry.URIToInfo(RegistroNs, "ArrayOfItem"), &ArrayOfItem::Type());
  // OtherNs has no Lista here because OutraLista was not registered.
  EXPECT_EQ(registry.URIToClass(OtherNs, "Lista"), nullptr);

  const auto entries = registry.Entries();
  // The data class's entry has an ExtName equal to its XML name and the default multi-reference
  // option; the element class's entry at 13 has an empty ExtName.
  const XSRegistration& data = entries[10];
  EXPECT_EQ(data.Name, "Item");
  EXPECT_EQ(data.ExtName, "Item");
  EXPECT_EQ(data.MultiRefOpt, ocDefault);
  const XSRegistration& element = entries[13];
  EXPECT_EQ(element.Info, &Element<Item>::StaticClass());
  EXPECT_EQ(element.Name, "Item");
  EXPECT_EQ(element.ExtName, "");
}

TEST(TypeRegistry, ItemNamesOfArrayMembersAreFoundFromTheElementClass) {
  TRemotableTypeRegistry registry;
  const TypeRegistration types[] = {XSClass<Lista>, XSElement<Lista>};
  RegisterTypes(registry, types);
  EXPECT_EQ(registry.GetExternalPropName(Lista::StaticClass(), "Itens"), "[ArrayItemName=\"Item\"]");
  // Only the data class's array members are recorded, yet a lookup through the element class still
  // finds them.
  EXPECT_EQ(registry.GetExternalPropName(Element<Lista>::StaticClass(), "Itens"), "[ArrayItemName=\"Item\"]");
  EXPECT_EQ(registry.GetExternalPropName(Element<Lista>::StaticClass(), "Reservas"), "[ArrayItemName=\"Reserva\"]");
  // A member with no external name travels under its own.
  EXPECT_EQ(registry.GetExternalPropName(Element<Lista>::StaticClass(), "Total"), "Total");
  // One entry per array member, right after its class and in member order.
  const auto names = registry.ExternalPropNames();
  // There are two entries although both Lista and its element class were registered, so the
  // element class adds none of its own.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].InternalName, "Itens");
  EXPECT_EQ(names[1].InternalName, "Reservas");
}

// Bytes has an empty item name, so Conteudo gets no entry and Itens is the only one.
TEST(TypeRegistry, AnArrayWithoutItemNameRegistersNoneForItsMembersOrParameters) {
  TRemotableTypeRegistry registry;
  const TypeRegistration types[] = {XSInfo<Bytes>, XSClass<Arquivo>};
  RegisterTypes(registry, types);
  const auto names = registry.ExternalPropNames();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].InternalName, "Itens");
  EXPECT_EQ(registry.GetExternalPropName(Arquivo::StaticClass(), "Conteudo"), "Conteudo");
  EXPECT_EQ(registry.URIToInfo(OtherNs, "Bytes"), &Bytes::Type());
  // NamespaceAttribute adds ArrayItemName only when the array has an item name.
  EXPECT_EQ(NamespaceAttribute<Bytes>(), "[Namespace=\"" + std::string(OtherNs) + "\"]");
  EXPECT_EQ(NamespaceAttribute<ArrayOfItem>(),
            "[Namespace=\"" + std::string(RegistroNs) + "\", ArrayItemName=\"Item\"]");
}

// An external name given before its class is registered is discarded rather than kept for later,
// so the lookup falls back to the member name.
TEST(TypeRegistry, ExternalNameForAClassNotYetRegisteredIsDropped) {
  TRemotableTypeRegistry registry;
  registry.RegisterExternalPropName(Lista::StaticClass(), "Itens", "[ArrayItemName=\"Antes\"]");
  registry.RegisterXSClass(Lista::StaticClass(), RegistroNs, "Lista", "Lista");
  EXPECT_EQ(registry.GetExternalPropName(Lista::StaticClass(), "Itens"), "Itens");
  EXPECT_TRUE(registry.ExternalPropNames().empty());
}

// The second class registration and the second external name for the same member are both ignored.
TEST(TypeRegistry, FirstRegistrationWins) {
  TRemotableTypeRegistry registry;
  registry.RegisterXSClass(Lista::StaticClass(), RegistroNs, "Lista", "Lista");
  registry.RegisterXSClass(Lista::StaticClass(), OtherNs, "Outra", "Outra");
  registry.RegisterExternalPropName(Lista::StaticClass(), "Itens", "[ArrayItemName=\"Item\"]");
  registry.RegisterExternalPropName(Lista::StaticClass(), "Itens", "[ArrayItemName=\"Outro\"]");
  const auto name = registry.ClassToURI(Lista::StaticClass());
  EXPECT_EQ(name->URI, RegistroNs);
  EXPECT_EQ(name->Name, "Lista");
  EXPECT_EQ(registry.URIToClass(OtherNs, "Outra"), nullptr);
  EXPECT_EQ(registry.GetExternalPropName(Lista::StaticClass(), "Itens"), "[ArrayItemName=\"Item\"]");
  // Another class under a namespace and wire name already taken does not shadow the first.
  registry.RegisterXSClass(Item::StaticClass(), RegistroNs, "Lista", "Lista");
  EXPECT_EQ(registry.URIToClass(RegistroNs, "Lista"), &Lista::StaticClass());
  // Twelve entries: the ten built-ins, Lista, and Item, which still gets an entry although its
  // wire name was already taken.
  EXPECT_EQ(registry.Entries().size(), 12u);
}

// Entries by index: ArrayOfItem 10, QualifiedArray 11, Lista 12, OutraLista 13, Situacao 14,
// Element<OutraLista> 15. Qualified types register under the qualified name with the XML name as
// ExtName, so each Lista class is found in its own namespace.
TEST(TypeRegistry, QualifiedTypesTravelUnderTheirXmlNameInTheirOwnNamespace) {
  TRemotableTypeRegistry registry;
  const TypeRegistration types[] = {XSInfo<ArrayOfItem>, XSInfo<QualifiedArray>, XSClass<Lista>,
                                    XSClass<OutraLista>, XSInfo<Situacao>,       XSElement<OutraLista>};
  RegisterTypes(registry, types);
  EXPECT_EQ(registry.URIToInfo(RegistroNs, "ArrayOfItem"), &ArrayOfItem::Type());
  EXPECT_EQ(registry.URIToInfo(OtherNs, "ArrayOfItem"), &QualifiedArray::Type());
  EXPECT_EQ(registry.URIToClass(OtherNs, "Lista"), &OutraLista::StaticClass());
  const auto entries = registry.Entries();
  EXPECT_EQ(entries[11].Name, "Outro.ArrayOfItem");
  EXPECT_EQ(entries[11].ExtName, "ArrayOfItem");
  EXPECT_EQ(entries[10].ExtName, ""); // an array under its own name has no external name
  EXPECT_EQ(entries[13].Name, "Outro.Lista");
  EXPECT_EQ(entries[13].ExtName, "Lista");
  EXPECT_EQ(entries[15].Name, "Lista"); // the element class under the bare XML name
  EXPECT_EQ(entries[15].ExtName, "");
  // The element class takes its data class's namespace, OtherNs, though its entry uses the bare
  // name.
  EXPECT_EQ(registry.ClassToURI(Element<OutraLista>::StaticClass())->URI, OtherNs);
  EXPECT_EQ(registry.URIToClass(OtherNs, "Lista"), &OutraLista::StaticClass());
  EXPECT_EQ(registry.URIToInfo(RegistroNs, "Situacao"), &Situacao::Type());
  EXPECT_EQ(registry.InfoToURI(Situacao::Type())->Name, "Situacao");
}

// Reset drops the registered types and external names, going back to the ten built-ins.
TEST(TypeRegistry, ResetKeepsOnlyTheBuiltInTypes) {
  TRemotableTypeRegistry registry;
  const TypeRegistration types[] = {XSClass<Lista>};
  RegisterTypes(registry, types);
  registry.Reset();
  EXPECT_FALSE(registry.IsRegistered(Lista::StaticClass()));
  EXPECT_TRUE(registry.ExternalPropNames().empty());
  EXPECT_EQ(registry.Entries().size(), 10u);
}

// The registry keeps its own copies of the texts it is given: namespaces, names and member names built for the
// call and gone after it, over enough types that its storage grows many times, are all still found.
TEST(TypeRegistry, KeepsTextsThatDoNotOutliveTheCall) {
  TRemotableTypeRegistry registry;
  std::vector<TypeInfo> types;
  std::deque<std::string> internalNames;
  // A deque keeps each string at a fixed address as more are added, so the names the TypeInfo
  // values were built from stay in place. types is filled completely before any registration, so
  // later pushes cannot move the entries the registry points to.
  for (int i = 0; i < 600; ++i)
    types.push_back({TypeKind::Enumeration, internalNames.emplace_back("Tipo" + std::to_string(i))});
  for (int i = 0; i < 600; ++i) {
    // The namespace, external name and member texts are temporaries destroyed after each call. i %
    // 7 spreads the types over seven namespaces; for example, type 37 goes to RegistroNs plus
    // ".2".
    registry.RegisterXSInfo(types[i], std::string(RegistroNs) + "." + std::to_string(i % 7), {},
                            "NomeExterno" + std::to_string(i));
    registry.RegisterExternalPropName(types[i], "Membro" + std::to_string(i), "[Nome=\"" + std::to_string(i) + "\"]");
  }
  // A step of 37 samples 17 types, from 0 through 592.
  for (int i = 0; i < 600; i += 37) {
    const std::string uri = std::string(RegistroNs) + "." + std::to_string(i % 7);
    EXPECT_EQ(registry.URIToInfo(uri, "NomeExterno" + std::to_string(i)), &types[i]) << i;
    EXPECT_EQ(registry.URIToInfo(uri, "Tipo" + std::to_string(i)), nullptr) << i; // travels under its external name
    EXPECT_EQ(registry.InfoToURI(types[i])->URI, uri);
    EXPECT_EQ(registry.GetExternalPropName(types[i], "Membro" + std::to_string(i)),
              "[Nome=\"" + std::to_string(i) + "\"]");
    // Only Membro<i> was registered for type i, so Membro<i+1> falls back to its own text.
    EXPECT_EQ(registry.GetExternalPropName(types[i], "Membro" + std::to_string(i + 1)),
              "Membro" + std::to_string(i + 1));
  }
  // A text longer than any block the registry fills.
  const TypeInfo longNamed{TypeKind::Enumeration, "Longo"};
  // Forty thousand characters, longer than any block the registry fills.
  const std::string longName(40000, 'x');
  registry.RegisterXSInfo(longNamed, RegistroNs, {}, std::string(longName));
  EXPECT_EQ(registry.URIToInfo(RegistroNs, longName), &longNamed);
  EXPECT_EQ(registry.InfoToURI(types[0])->Name, "NomeExterno0");
  // 611 entries: ten built-ins, the 600 generated types and the long-named one. There are 600
  // external names, one per generated type.
  EXPECT_EQ(registry.Entries().size(), 611u);
  EXPECT_EQ(registry.ExternalPropNames().size(), 600u);
}

// Interface infos built by hand, without the declaration helpers.
constexpr MethodInfo methods[] = {{"AdicionarCarga", {}, nullptr}, {"BuscarCarga", {}, nullptr}};
constexpr InterfaceInfo ICargasTeste{
    {TypeKind::Interface, "ICargasTeste"}, "{84AE44A1-D31A-3469-0250-07F89224BC94}", methods};
constexpr InterfaceInfo IOutro{{TypeKind::Interface, "IOutro"}, "{00000000-0000-0000-0000-00000000000A}", {}};

TEST(InvokableRegistry, SoapActionReplacesEveryOperationNameMacro) {
  TInvokableClassRegistry registry;
  registry.RegisterInterface(ICargasTeste, "http://tempuri.org/", "utf-8", "", "");
  registry.RegisterDefaultSOAPAction(ICargasTeste, "http://tempuri.org/ICargas/%operationName%");
  registry.RegisterInvokeOptions(ICargasTeste, ioDocument);
  // Optional | Nillable gives an XMLOptions of 5, as checked below.
  registry.RegisterMethodInfo(ICargasTeste, "AdicionarCarga", "", "[ReturnName=\"AdicionarCargaResult\"]",
                              Optional | Nillable);
  registry.RegisterParamInfo(ICargasTeste, "AdicionarCarga", "cargaIntegracao", "",
                             "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio\"]", Nillable);

  EXPECT_EQ(registry.GetActionURIOfInfo(ICargasTeste, "AdicionarCarga"), "http://tempuri.org/ICargas/AdicionarCarga");
  EXPECT_EQ(registry.GetInvokeOptions(ICargasTeste), ioDocument);
  // The GUID lookup ignores letter case: the lowercase form finds the namespace registered under
  // the uppercase one.
  EXPECT_EQ(registry.GetNamespaceByGUID("{84ae44a1-d31a-3469-0250-07f89224bc94}"), "http://tempuri.org/");
  EXPECT_EQ(registry.GetInterfaceByGUID("{84AE44A1-D31A-3469-0250-07F89224BC94}"), &ICargasTeste);
  const auto method = registry.GetMethodInfo(ICargasTeste, "AdicionarCarga");
  ASSERT_TRUE(method);
  EXPECT_EQ(method->ReturnName, "[ReturnName=\"AdicionarCargaResult\"]");
  EXPECT_EQ(method->XMLOptions, 5u);
  const auto param = registry.GetParamInfo(ICargasTeste, "AdicionarCarga", "cargaIntegracao");
  ASSERT_TRUE(param);
  EXPECT_EQ(param->XMLOptions, Nillable);
  // Parameter entries are keyed by method as well as by name, so the same name under BuscarCarga
  // is not found.
  EXPECT_FALSE(registry.GetParamInfo(ICargasTeste, "BuscarCarga", "cargaIntegracao"));

  // Patterns with the macro twice, with an external operation name, and an empty pattern.
  registry.RegisterInterface(IOutro, "urn:outro", "UTF-8");
  // Every occurrence of the macro is replaced. A registered external name replaces the operation
  // name, and an operation with no method entry uses the name passed in.
  registry.RegisterDefaultSOAPAction(IOutro, "urn:%operationName%#%operationName%");
  registry.RegisterMethodInfo(IOutro, "Consulta", "consultaExterna", "", 0);
  EXPECT_EQ(registry.GetActionURIOfInfo(IOutro, "Consulta"), "urn:consultaExterna#consultaExterna");
  EXPECT_EQ(registry.GetActionURIOfInfo(IOutro, "Outra"), "urn:Outra#Outra");
  // IOutro had no invoke options registered, so it reports ioDefault; its return parameter names
  // come back as Result;Return.
  EXPECT_EQ(registry.GetInvokeOptions(IOutro), ioDefault);
  EXPECT_EQ(registry.GetReturnParamNames(IOutro), "Result;Return");
}

TEST(InvokableRegistry, EmptyDefaultActionDiffersFromNone) {
  TInvokableClassRegistry registry;
  // Without a default pattern the runtime's own rule applies: the namespace, "#" and the operation.
  registry.RegisterInterface(IOutro, "urn:U_VKR-IVKRCep", "utf-8");
  EXPECT_EQ(registry.GetActionURIOfInfo(IOutro, "ConsultaCep"), "urn:U_VKR-IVKRCep#ConsultaCep");
  // A default registered empty gives every operation an empty action.
  registry.RegisterInterface(ICargasTeste, "urn:servico", "utf-8");
  // An empty pattern counts as a registered default and yields empty actions. The later pattern is
  // ignored because the first default wins, so the action stays empty.
  registry.RegisterDefaultSOAPAction(ICargasTeste, "");
  EXPECT_EQ(registry.GetActionURIOfInfo(ICargasTeste, "BuscarCarga"), "");
  registry.RegisterDefaultSOAPAction(ICargasTeste, "urn:servico/%operationName%");
  EXPECT_EQ(registry.GetActionURIOfInfo(ICargasTeste, "BuscarCarga"), "");
}

TEST(InvokableRegistry, RepeatedAndPrematureRegistrationsAreIgnored) {
  TInvokableClassRegistry registry;
  // Nothing can be said of an interface before it is registered.
  registry.RegisterDefaultSOAPAction(ICargasTeste, "antes/%operationName%");
  registry.RegisterMethodInfo(ICargasTeste, "BuscarCarga", "", "[ReturnName=\"Antes\"]", 0);
  registry.RegisterInterface(ICargasTeste, "http://tempuri.org/", "utf-8");
  // A second interface registration changes neither the namespace nor the encoding.
  registry.RegisterInterface(ICargasTeste, "urn:outro", "ISO-8859-1");
  EXPECT_EQ(registry.GetActionURIOfInfo(ICargasTeste, "BuscarCarga"), "http://tempuri.org/#BuscarCarga");
  EXPECT_FALSE(registry.GetMethodInfo(ICargasTeste, "BuscarCarga"));
  const auto entry = registry.GetInterface(ICargasTeste);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Namespace, "http://tempuri.org/");
  EXPECT_EQ(entry->WSDLEncoding, "utf-8");

  registry.RegisterMethodInfo(ICargasTeste, "BuscarCarga", "", "[ReturnName=\"BuscarCargaResult\"]", 5);
  // The second method registration is ignored and adds no entry, so Methods holds one.
  registry.RegisterMethodInfo(ICargasTeste, "BuscarCarga", "", "[ReturnName=\"Outro\"]", 0);
  EXPECT_EQ(registry.GetMethodInfo(ICargasTeste, "BuscarCarga")->ReturnName, "[ReturnName=\"BuscarCargaResult\"]");
  EXPECT_EQ(registry.GetInterface(ICargasTeste)->Methods.size(), 1u);
  // Interfaces counts one interface despite the two RegisterInterface calls.
  EXPECT_EQ(registry.Interfaces().size(), 1u);
}

} // namespace

} // namespace kelda::soap
