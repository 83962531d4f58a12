// The delivery-monitoring service as the library registers it: its three bindings, its type table in the
// service's order, the types that share XML names with the transport-management service, and its contracts'
// members, shared schema documents and trees of owned objects.
#include "services/partners/RavexService.h"
#include "services/partners/VuvudeFullWebService.h"
#include "tests/services/contract_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelda::services::testing {
namespace {

using namespace Ravex;

// Kept as a std::string so the namespace can be joined with "/%operationName%" and "/Autenticar"
// by operator+.
const std::string ServiceNamespace(Ravex::Namespace);

class RavexService : public ::testing::Test {
protected:
  // Finalizes before registering so this suite starts from the state FinalizeServices leaves, and
  // finalizes again after its last test.
  static void SetUpTestSuite() {
    FinalizeServices();
    RegisterServices();
  }
  static void TearDownTestSuite() { FinalizeServices(); }
};

TEST_F(RavexService, TheSoapBindingIsDocumentStyleAndTheHttpBindingsCarryAnEmptyAction) {
  const auto& registry = soap::InvRegistry();
  // Each row gives a binding's info, its operation count, its default SOAP action pattern and its
  // invoke options. The SOAP binding uses document style with a namespace-based pattern; both HTTP
  // bindings use default options and an empty pattern.
  const struct {
    const soap::InterfaceInfo& info;
    std::size_t operations;
    std::string pattern;
    soap::TIntfInvokeOptions options;
  } bindings[] = {
      {VuvudeFullWebServiceSoap::Info, 27, ServiceNamespace + "/%operationName%", soap::ioDocument},
      {VuvudeFullWebServiceHttpGet::Info, 11, "", soap::ioDefault},
      {VuvudeFullWebServiceHttpPost::Info, 11, "", soap::ioDefault},
  };
  for (const auto& b : bindings) {
    SCOPED_TRACE(b.info.Name);
    const auto entry = registry.GetInterface(b.info);
    ASSERT_TRUE(entry);
    EXPECT_EQ(b.info.Methods.size(), b.operations);
    EXPECT_EQ(entry->Namespace, ServiceNamespace);
    EXPECT_EQ(entry->WSDLEncoding, "utf-8");
    EXPECT_EQ(entry->Documentation, "");
    EXPECT_EQ(entry->ExternalName, "");
    EXPECT_TRUE(entry->HasDefaultSOAPAction);
    EXPECT_EQ(entry->DefaultSOAPAction, b.pattern);
    EXPECT_EQ(entry->InvokeOptions, b.options);
    // None of the three bindings carries per-method or per-parameter registrations.
    EXPECT_TRUE(entry->Methods.empty());
    EXPECT_TRUE(entry->Params.empty());
    // All three bindings register the same return parameter names, "Result;Return", as one
    // semicolon-separated text.
    EXPECT_EQ(registry.GetReturnParamNames(b.info), "Result;Return");
  }
  // The SOAP binding's action is namespace, "/" and the operation name. For example, "Autenticar"
  // gives ServiceNamespace + "/Autenticar".
  EXPECT_EQ(registry.GetActionURIOfInfo(VuvudeFullWebServiceSoap::Info, "Autenticar"),
            ServiceNamespace + "/Autenticar");
  EXPECT_EQ(registry.GetActionURIOfInfo(VuvudeFullWebServiceSoap::Info, "sgrRetornaReservasCliente"),
            ServiceNamespace + "/sgrRetornaReservasCliente");
  // With an empty default registered, the runtime does not fall back to namespace, "#" and the name.
  EXPECT_EQ(registry.GetActionURIOfInfo(VuvudeFullWebServiceHttpGet::Info, "sgrRetornaReservasCliente"), "");
  EXPECT_EQ(registry.GetActionURIOfInfo(VuvudeFullWebServiceHttpPost::Info, "Autenticar"), "");
}

// The HTTP bindings offer the SOAP binding's operations 2, 4, 5, 12, 16, 17, 20, 21, 22, 23 and 26 with the same
// parameter names, every one a text, and return the element classes and the HTTP forms of the arrays.
TEST_F(RavexService, TheHttpBindingsOfferElevenOperationsWithTextParametersAndElementResults) {
  // Position i of each HTTP binding corresponds to SOAP slot slots[i]. For example, HTTP operation
  // 0 must mirror SOAP operation 2, and HTTP operation 10 must mirror SOAP operation 26.
  const std::size_t slots[] = {2, 4, 5, 12, 16, 17, 20, 21, 22, 23, 26};
  const auto& soapMethods = VuvudeFullWebServiceSoap::Info.Methods;
  // Both HTTP bindings are held to the same mapping, so GET and POST must declare the same eleven
  // operations in the same order.
  for (const soap::InterfaceInfo* http : {&VuvudeFullWebServiceHttpGet::Info, &VuvudeFullWebServiceHttpPost::Info}) {
    SCOPED_TRACE(http->Name);
    ASSERT_EQ(http->Methods.size(), std::size(slots));
    for (std::size_t i = 0; i < std::size(slots); ++i) {
      const soap::MethodInfo& method = http->Methods[i];
      const soap::MethodInfo& original = soapMethods[slots[i]];
      EXPECT_EQ(method.Name, original.Name);
      // ASSERT stops this test on a length mismatch, before the name comparison indexes the SOAP
      // parameter list.
      ASSERT_EQ(method.Params.size(), original.Params.size()) << method.Name;
      for (std::size_t p = 0; p < method.Params.size(); ++p) {
        EXPECT_EQ(method.Params[p].Name, original.Params[p].Name) << method.Name;
        EXPECT_EQ(&method.Params[p].Type(), &soap::xs::String()) << method.Name << "." << method.Params[p].Name;
      }
      // An operation without a result on the SOAP side must have none on the HTTP side either. The
      // loop skips the result checks for it.
      if (original.Result == nullptr) {
        EXPECT_EQ(method.Result, nullptr) << method.Name; // GravarLog
        continue;
      }
      const soap::TypeInfo& result = method.Result();
      const soap::TypeInfo& soapResult = original.Result();
      // The HTTP result is always a different type info from the SOAP one.
      EXPECT_NE(&result, &soapResult) << method.Name;
      // A class result must derive directly from the SOAP result class. Any other result, an
      // array, must be registered under the same XML name as its SOAP counterpart. Both lookups
      // are dereferenced, so both types must be registered.
      if (result.Kind == soap::TypeKind::Class)
        EXPECT_EQ(static_cast<const soap::TRemotableClass&>(result).Parent, &soapResult) << method.Name;
      else
        EXPECT_EQ(soap::RemTypeRegistry().InfoToURI(result)->Name, soap::RemTypeRegistry().InfoToURI(soapResult)->Name);
    }
  }
  // SOAP slot 12, which is HTTP slot 3, is the operation without a result.
  EXPECT_EQ(soapMethods[12].Name, "GravarLog");
  EXPECT_EQ(soapMethods[12].Result, nullptr);
  // The schedule operations.
  EXPECT_EQ(&soapMethods[0].Result(), &sgrAdicionarProgramacaoResult::StaticClass());
  EXPECT_EQ(&soapMethods[1].Result(), &sgrAdicionarProgramacaoResult::StaticClass());
  EXPECT_EQ(&soapMethods[3].Result(), &sgrEditarProgramacaoResult::StaticClass());
  // The SOAP binding types what the HTTP bindings send as text.
  const soap::MethodInfo& reservas = soapMethods[4];
  EXPECT_EQ(&reservas.Params[3].Type(), &soap::xs::Int());
  EXPECT_EQ(&reservas.Params[4].Type(), &soap::TXSDateTime::StaticClass());
  EXPECT_EQ(&soapMethods[16].Params[3].Type(), &soap::xs::Boolean());
  EXPECT_EQ(&soapMethods[17].Params[2].Type(), &soap::xs::Int());
}

TEST_F(RavexService, ParameterListsAreSpelledAsTheServiceSpellsThem) {
  using Names = std::vector<std::string_view>;
  // Searches the SOAP binding by operation name. On a miss it records a failure naming the
  // operation and returns an empty list, so the comparison that follows fails as well.
  auto names = [](std::string_view operation) {
    for (const soap::MethodInfo& method : VuvudeFullWebServiceSoap::Info.Methods)
      if (method.Name == operation) {
        Names list;
        for (const soap::ParamInfo& param : method.Params)
          list.push_back(param.Name);
        return list;
      }
    ADD_FAILURE() << operation;
    return Names{};
  };
  EXPECT_EQ(names("RetornarViagemDevolucao"),
            (Names{"Login", "Senha", "CNPJEmissor", "viagemFechadas", "viagensCanceladas", "periodoHoras"}));
  // Both operations take the identical list, compared as a whole.
  EXPECT_EQ(names("RetornarAnomalias"), names("RetornarViagemDevolucao"));
  EXPECT_EQ(names("RetornarNFsEntregues"), (Names{"Login", "Senha", "CNPJEmissor", "viagemFechadas", "periodoHoras"}));
  EXPECT_EQ(names("CancelarViagem"), (Names{"Login", "Senha", "IdViagem", "Identificador", "Cnpj", "Anomalia"}));
  EXPECT_EQ(names("sgrAdicionarProgramacao"), (Names{"Login", "Senha", "CNPJUnidade", "IdUnidade", "programacao"}));
  EXPECT_EQ(names("ConsultaIndicadores"),
            (Names{"Login", "Senha", "IdUnidade", "TipoRetorno", "CNPJTransportadora", "InicioPeriodo", "FimPeriodo"}));
  // Each operation of the SOAP and HTTP GET bindings must start with "Login" and "Senha". The
  // first two parameters are indexed without a size check, so every such operation needs at least
  // two.
  for (const soap::InterfaceInfo* info : {&VuvudeFullWebServiceSoap::Info, &VuvudeFullWebServiceHttpGet::Info})
    for (const soap::MethodInfo& method : info->Methods)
      EXPECT_EQ((Names{method.Params[0].Name, method.Params[1].Name}), (Names{"Login", "Senha"})) << method.Name;
}

// The registrations in the service's order: every complex type, element class and array type, and the item
// names, each right after its class.
TEST_F(RavexService, TypesAreRegisteredInTheServicesOrder) {
  // A fresh local registry rather than the process-wide one, so only RavexTypes' registrations are
  // counted.
  soap::TRemotableTypeRegistry registry;
  // The entries present before registration are the built-ins. Everything past that count comes
  // from RavexTypes, in registration order.
  const std::size_t builtIns = registry.Entries().size();
  soap::RegisterTypes(registry, RavexTypes());
  // Each row gives the expected kind, the internal name and the XML name. The two names differ
  // where a type shares a wire name: "ReturnDataset2" is sent as "ReturnDataset",
  // "WSIntegracaoRavex.Viagem" as "Viagem", and the "...Http" arrays under their SOAP array's
  // name.
  const struct {
    const char* kind;
    const char* name; // internal name
    const char* xml;
  } expected[] = {
      {"class", "sgrRetornaReservasClienteResult", "sgrRetornaReservasClienteResult"},
      {"class", "ReturnDataset", "ReturnDataset"},
      {"class", "ReturnDataset2", "ReturnDataset"},
      {"array", "ArrayOfEntrega", "ArrayOfEntrega"},
      {"array", "ArrayOfTable1", "ArrayOfTable1"},
      {"class", "sgrRetornaReservasCliente", "sgrRetornaReservasCliente"},
      {"element", "sgrRetornaReservasClienteResult", "sgrRetornaReservasClienteResult"},
      {"array", "ArrayOfDestinatarioProgramacao", "ArrayOfDestinatarioProgramacao"},
      {"class", "sgrAdicionarProgramacaoResult", "sgrAdicionarProgramacaoResult"},
      {"class", "Retorno", "Retorno"},
      {"element", "Retorno", "Retorno"},
      {"class", "Table1", "Table1"},
      {"class", "sgrCancelaProgramacaoResult", "sgrCancelaProgramacaoResult"},
      {"element", "sgrCancelaProgramacaoResult", "sgrCancelaProgramacaoResult"},
      {"class", "sgrEditarProgramacaoResult", "sgrEditarProgramacaoResult"},
      {"class", "programacao", "programacao"},
      {"class", "DestinatarioProgramacao", "DestinatarioProgramacao"},
      {"class", "WSIntegracaoRavex.Viagem", "Viagem"},
      {"array", "ArrayOfAnomalia", "ArrayOfAnomalia"},
      {"array", "ArrayOfAnomaliaHttp", "ArrayOfAnomalia"},
      {"array", "ArrayOfItemAnomalia", "ArrayOfItemAnomalia"},
      {"class", "Anomalia", "Anomalia"},
      {"class", "CoordenadaRoteiro", "CoordenadaRoteiro"},
      {"class", "Indicadores", "Indicadores"},
      {"array", "ArrayOfCoordenadaRoteiro", "ArrayOfCoordenadaRoteiro"},
      {"class", "RoteiroViagem", "RoteiroViagem"},
      {"array", "ArrayOfEntregaPlanejada", "ArrayOfEntregaPlanejada"},
      {"class", "ViagemPlanejada", "ViagemPlanejada"},
      {"class", "EntregaPlanejada", "EntregaPlanejada"},
      {"class", "StatusVeiculo", "StatusVeiculo"},
      {"element", "StatusVeiculo", "StatusVeiculo"},
      {"class", "ItemAnomalia", "ItemAnomalia"},
      {"array", "ArrayOfNotaEntregue", "ArrayOfNotaEntregue"},
      {"array", "ArrayOfNotaEntregueHttp", "ArrayOfNotaEntregue"},
      {"class", "NotaEntregue", "NotaEntregue"},
      {"array", "ArrayOfIndicadores", "ArrayOfIndicadores"},
      {"class", "WSIntegracaoRavex.Pessoa", "Pessoa"},
      {"class", "WSIntegracaoRavex.Motorista", "Motorista"},
      {"class", "Item", "Item"},
      {"array", "WSIntegracaoRavex.ArrayOfNotaFiscal", "ArrayOfNotaFiscal"},
      {"class", "Entrega", "Entrega"},
      {"array", "ArrayOfItem", "ArrayOfItem"},
      {"class", "WSIntegracaoRavex.NotaFiscal", "NotaFiscal"},
      {"array", "ArrayOfItemDevolucao", "ArrayOfItemDevolucao"},
      {"class", "RetornoDevolucao", "RetornoDevolucao"},
      {"class", "ItemDevolucao", "ItemDevolucao"},
      {"array", "ArrayOfRetornoDevolucao", "ArrayOfRetornoDevolucao"},
      {"array", "ArrayOfRetornoDevolucaoHttp", "ArrayOfRetornoDevolucao"},
      {"class", "WSIntegracaoRavex.Cliente", "Cliente"},
      {"class", "Transportadora", "Transportadora"},
      {"class", "WSIntegracaoRavex.Produto", "Produto"},
  };
  const auto entries = registry.Entries();
  // ASSERT stops this test on a count mismatch, before the loop indexes past the registered
  // entries.
  ASSERT_EQ(entries.size() - builtIns, std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& entry = entries[builtIns + i];
    // The kind is derived from the entry. An array type reads "array". A class whose parent is
    // TRemotable itself reads "class", while a class deriving from another class reads "element",
    // as the second "sgrRetornaReservasClienteResult" does.
    std::string kind = entry.Info->Kind == soap::TypeKind::Array ? "array" : "class";
    if (entry.Info->Kind == soap::TypeKind::Class &&
        static_cast<const soap::TRemotableClass*>(entry.Info)->Parent != &soap::TRemotable::StaticClass())
      kind = "element";
    // The failure message shows the 1-based position in the table, so a shifted registration
    // points at the first row out of place.
    EXPECT_EQ(kind, expected[i].kind) << i + 1;
    EXPECT_EQ(entry.Name, expected[i].name) << i + 1;
    EXPECT_EQ(entry.WireName(), expected[i].xml) << i + 1;
    EXPECT_EQ(entry.URI, ServiceNamespace) << i + 1;
    // No class entry may be registered as scalar, and every entry uses the default multi-reference
    // option.
    EXPECT_FALSE(entry.Info->Kind == soap::TypeKind::Class && entry.IsScalar) << i + 1;
    EXPECT_EQ(entry.MultiRefOpt, soap::ocDefault) << i + 1;
  }
  // Only six members register their item name; the three others and the results use the item type's XML name.
  const std::vector<std::tuple<const soap::TypeInfo*, std::string, std::string>> itemNames = {
      {&sgrRetornaReservasCliente::StaticClass(), "Table", "[ArrayItemName=\"Table1\"]"},
      {&programacao::StaticClass(), "destinatarios", "[ArrayItemName=\"DestinatarioProgramacao\"]"},
      {&Anomalia::StaticClass(), "ItensDevolvidos", "[ArrayItemName=\"ItemAnomalia\"]"},
      {&RoteiroViagem::StaticClass(), "Coordenadas", "[ArrayItemName=\"CoordenadaRoteiro\"]"},
      {&ViagemPlanejada::StaticClass(), "Entregas", "[ArrayItemName=\"EntregaPlanejada\"]"},
      {&RetornoDevolucao::StaticClass(), "ItensDevolvidos", "[ArrayItemName=\"ItemDevolucao\"]"},
  };
  // ExternalPropNames are collected in registration order and compared as a whole vector, so both
  // their count and their order are checked.
  std::vector<std::tuple<const soap::TypeInfo*, std::string, std::string>> registered;
  for (const auto& name : registry.ExternalPropNames())
    registered.emplace_back(name.Info, name.InternalName, name.ExternalName);
  EXPECT_EQ(registered, itemNames);
  // These arrays register no item name, so their items travel under the item type's XML name. For
  // example, ArrayOfEntrega's items travel as "Entrega".
  EXPECT_EQ(ArrayOfEntrega::WireItemName(), "Entrega");
  EXPECT_EQ(WSIntegracaoRavex::ArrayOfNotaFiscal::WireItemName(), "NotaFiscal");
  EXPECT_EQ(ArrayOfItem::WireItemName(), "Item");
  EXPECT_EQ(ArrayOfAnomaliaHttp::WireItemName(), "Anomalia");
  EXPECT_EQ(ArrayOfTable1::WireItemName(), "Table1");
}

// The types whose XML names the transport-management service uses too are the service's own: each is found in
// its namespace, the transport-management type in its own, and neither registration takes the other's place.
TEST_F(RavexService, TypesSharingXmlNamesWithTheTransportServiceResolveByNamespace) {
  const auto& registry = Registry(); // every service, in the load order
  // The six classes and the one array whose XML names the transport-management service registers
  // too.
  const soap::TypeInfo* shared[] = {
      &WSIntegracaoRavex::Viagem::StaticClass(),     &WSIntegracaoRavex::NotaFiscal::StaticClass(),
      &WSIntegracaoRavex::Pessoa::StaticClass(),     &WSIntegracaoRavex::Motorista::StaticClass(),
      &WSIntegracaoRavex::Cliente::StaticClass(),    &WSIntegracaoRavex::Produto::StaticClass(),
      &WSIntegracaoRavex::ArrayOfNotaFiscal::Type(),
  };
  // Collects the internal names registered under any namespace starting with ns::DataContractBase,
  // the transport-management side.
  std::set<std::string> transportNames;
  for (const auto& entry : registry.Entries())
    if (entry.URI.starts_with(ns::DataContractBase))
      transportNames.insert(entry.Name);
  for (const soap::TypeInfo* ravex : shared) {
    const auto own = registry.InfoToURI(*ravex);
    ASSERT_TRUE(own) << ravex->Name;
    EXPECT_EQ(own->URI, ServiceNamespace);
    EXPECT_EQ(registry.URIToInfo(ServiceNamespace, own->Name), ravex);
    // The Ravex type's internal name must not be among the transport-management internal names, so
    // the two registrations are told apart by their internal names as well as their namespaces.
    EXPECT_FALSE(transportNames.contains(std::string(ravex->Name))) << ravex->Name;
    std::size_t others = 0;
    // Every other entry with the same XML name but a different namespace must resolve, within its
    // own namespace, to a different type that maps back to that namespace.
    for (const auto& entry : registry.Entries()) {
      if (entry.WireName() != own->Name || entry.URI == ServiceNamespace)
        continue;
      ++others;
      const soap::TypeInfo* found = registry.URIToInfo(entry.URI, own->Name);
      ASSERT_NE(found, nullptr);
      EXPECT_NE(found, ravex);
      EXPECT_EQ(registry.InfoToURI(*found)->URI, entry.URI);
    }
    // At least one such entry must exist, so the test fails if the overlap it checks stops
    // existing.
    EXPECT_GT(others, 0u) << own->Name << " is used by the transport-management service too";
  }
}

TEST(RavexContracts, MembersFlagsAndTypesFollowTheService) {
  // 200 optional members across the service's contracts, each with its presence flag.
  std::size_t optional = 0;
  for (const auto* cls : {&programacao::StaticClass(),
                          &DestinatarioProgramacao::StaticClass(),
                          &sgrAdicionarProgramacaoResult::StaticClass(),
                          &sgrEditarProgramacaoResult::StaticClass(),
                          &ReturnDataset::StaticClass(),
                          &sgrCancelaProgramacaoResult::StaticClass(),
                          &sgrRetornaReservasClienteResult::StaticClass(),
                          &sgrRetornaReservasCliente::StaticClass(),
                          &Table1::StaticClass(),
                          &Ravex::Retorno::StaticClass(),
                          &WSIntegracaoRavex::Viagem::StaticClass(),
                          &Entrega::StaticClass(),
                          &WSIntegracaoRavex::NotaFiscal::StaticClass(),
                          &Item::StaticClass(),
                          &ViagemPlanejada::StaticClass(),
                          &EntregaPlanejada::StaticClass(),
                          &RoteiroViagem::StaticClass(),
                          &CoordenadaRoteiro::StaticClass(),
                          &WSIntegracaoRavex::Pessoa::StaticClass(),
                          &WSIntegracaoRavex::Motorista::StaticClass(),
                          &WSIntegracaoRavex::Cliente::StaticClass(),
                          &Transportadora::StaticClass(),
                          &WSIntegracaoRavex::Produto::StaticClass(),
                          &RetornoDevolucao::StaticClass(),
                          &ItemDevolucao::StaticClass(),
                          &Anomalia::StaticClass(),
                          &ItemAnomalia::StaticClass(),
                          &NotaEntregue::StaticClass(),
                          &StatusVeiculo::StaticClass(),
                          &Indicadores::StaticClass()})
    for (const soap::MemberInfo& member : cls->Members) {
      // IsOptional yields a flag counted as 0 or 1. The total over all thirty contracts must be
      // exactly 200.
      optional += soap::IsOptional(member.Flags);
      // No member of these contracts may be unbounded or unqualified.
      EXPECT_EQ(member.Flags & (soap::Unbounded | soap::Unqualified), 0u) << cls->Name << "." << member.Name;
    }
  EXPECT_EQ(optional, 200u);

  // A trip with nothing assigned writes its 18 required members, 13 of them nillable, and no optional one.
  const WSIntegracaoRavex::Viagem viagem;
  std::size_t stored = 0, nillable = 0;
  for (const soap::MemberInfo& member : WSIntegracaoRavex::Viagem::StaticClass().Members)
    if (member.Stored(viagem)) {
      ++stored;
      nillable += (member.Flags & soap::Nillable) != 0;
    }
  EXPECT_EQ(stored, 18u);
  EXPECT_EQ(nillable, 13u);
  // 32 members with 18 stored leaves 14 optional members that an unassigned trip does not write.
  EXPECT_EQ(WSIntegracaoRavex::Viagem::MemberCount, 32u);
  EXPECT_EQ(WSIntegracaoRavex::Viagem::StaticClass().Members[0].Name, "Identificador"); // the service's order
  // Unassigned nillable members dump as nil, while the integer "Orderm", spelled as the service
  // spells it, dumps as 0. The members appear in declaration order.
  EXPECT_EQ(soap::DumpObject(CoordenadaRoteiro()), "Latitude = nil\nLongitude = nil\nOrderm = 0\n");

  // Types as the service gives them.
  EXPECT_EQ(&Item::StaticClass().Members[0].Type(), &soap::xs::UnsignedByte());
  EXPECT_EQ(&Entrega::StaticClass().Members[0].Type(), &soap::xs::Short());
  EXPECT_EQ(&WSIntegracaoRavex::NotaFiscal::StaticClass().Members[0].Type(), &soap::xs::Short());
  // Serie is nillable in NotaFiscal but required in NotaEntregue. The same element name carries
  // different flags in different contracts.
  EXPECT_EQ(WSIntegracaoRavex::NotaFiscal::StaticClass().Members[2].Flags, soap::Nillable); // Serie
  EXPECT_EQ(NotaEntregue::StaticClass().Members[4].Flags, soap::Required);                  // Serie
  EXPECT_EQ(&NotaEntregue::StaticClass().Members[3].Type(), &soap::xs::String());           // NotaFiscal
  EXPECT_EQ(&Anomalia::StaticClass().Members[16].Type(), &soap::xs::String());              // SerieNF
  std::vector<std::string_view> controls;
  // Keeps the text after the 21-character prefix "NRCONTROLEPROGRAMACAO". The expected suffixes 1,
  // 2, 3, 4 and 6 pin which numbered members exist, with no 5.
  for (const soap::MemberInfo& member : Table1::StaticClass().Members)
    if (member.Name.starts_with("NRCONTROLEPROGRAMACAO"))
      controls.push_back(member.Name.substr(21));
  EXPECT_EQ(controls, (std::vector<std::string_view>{"1", "2", "3", "4", "6"}));
  // The dataset's first member holds a reference to an XML document, flagged Reference and nothing
  // else.
  const soap::MemberInfo& schema = ReturnDataset::StaticClass().Members[0];
  EXPECT_EQ(schema.Name, "schema");
  EXPECT_EQ(schema.Flags, soap::Reference);
  EXPECT_EQ(schema.Type().Kind, soap::TypeKind::XmlDocument);
}

// Both schedule results hold a dataset of their own declaration, the same type on the wire; a schema document
// is shared by whoever holds it and released with its last holder.
TEST(RavexContracts, ScheduleResultsShareTheirSchemaDocument) {
  const auto& registry = Registry();
  // The two dataset declarations are distinct classes, yet both are registered under the same XML
  // name and namespace.
  EXPECT_EQ(registry.ClassToURI(ReturnDataset2::StaticClass())->Name,
            registry.ClassToURI(ReturnDataset::StaticClass())->Name);
  EXPECT_EQ(registry.ClassToURI(ReturnDataset2::StaticClass())->URI,
            registry.ClassToURI(ReturnDataset::StaticClass())->URI);

  // The document is held through a shared handle. The weak_ptr below observes it without keeping
  // it alive, so it reports when the last holder lets go.
  soap::IXMLDocument schema = soap::LoadXMLData(
      "<xs:schema id=\"NewDataSet\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"Table\"/>"
      "</xs:schema>");
  const std::weak_ptr<soap::TXMLDocument> watch = schema;
  auto added = std::make_unique<sgrAdicionarProgramacaoResult>();
  auto edited = std::make_unique<sgrEditarProgramacaoResult>();
  EXPECT_FALSE(added->IsStored<"ReturnDataset">());
  auto dataset = std::make_unique<ReturnDataset>();
  // Copying the handle makes the first dataset a second holder. The second dataset then takes the
  // original handle by move, so the two datasets are the document's holders.
  dataset->Set<"schema">(schema);
  auto dataset2 = std::make_unique<ReturnDataset2>();
  dataset2->Set<"schema">(std::move(schema));
  // A reference member counts as stored as soon as it holds a document.
  EXPECT_TRUE(dataset2->IsStored<"schema">()); // a reference member is always written
  added->Set<"ReturnDataset">(std::move(dataset));
  edited->Set<"ReturnDataset">(std::move(dataset2));
  // The dump names the document by its root element, and the edited result's dataset dumps the
  // same because it holds the same document.
  EXPECT_EQ(soap::DumpObject(*added->Get<"ReturnDataset">()), "schema = IXMLDocument <xs:schema>\n");
  EXPECT_EQ(soap::DumpObject(*edited->Get<"ReturnDataset">()), soap::DumpObject(*added->Get<"ReturnDataset">()));
  // Destroying the first result frees its dataset, but the document stays alive through the second
  // result's dataset.
  added.reset();
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ(watch.lock()->DocumentElementName(), "xs:schema");
  // Releasing the last holder frees the document, so the weak_ptr expires.
  edited.reset();
  EXPECT_TRUE(watch.expired());
}

// Freeing a trip frees the whole tree below it: two deliveries, each with one invoice of three items, with every
// decimal and date-time value among them, each once, each holder before what it holds.
TEST(RavexContracts, FreeingATripFreesItsDeliveriesInvoicesItemsAndValues) {
  // Cleared first so only the objects destroyed by this test are compared. Each Traced object's
  // address is expected to appear in Freed() once it is destroyed.
  Freed().clear();
  // Collects addresses in the order they must be freed: the trip, then for each delivery the
  // delivery, its invoice, each item followed by its quantity and its expiry, the invoice's weight
  // and the delivery's latitude, and last the trip's start estimate. That is 1 + 2 × 13 + 1 = 28
  // entries.
  std::vector<const void*> expected;
  auto viagem = std::make_unique<Traced<WSIntegracaoRavex::Viagem>>();
  expected.push_back(viagem.get());
  std::vector<std::unique_ptr<Entrega>> entregas;
  for (int e = 0; e < 2; ++e) {
    auto entrega = std::make_unique<Traced<Entrega>>();
    expected.push_back(entrega.get());
    auto nota = std::make_unique<Traced<WSIntegracaoRavex::NotaFiscal>>();
    expected.push_back(nota.get());
    std::vector<std::unique_ptr<Item>> itens;
    // Holds the invoice-level values only, added after the items so the weight follows the
    // invoice's items in the expected order.
    std::vector<const void*> values;
    for (int i = 0; i < 3; ++i) {
      auto item = std::make_unique<Traced<Item>>();
      expected.push_back(item.get());
      auto quantidade = std::make_unique<Traced<soap::TXSDecimal>>();
      auto validade = std::make_unique<Traced<soap::TXSDateTime>>();
      expected.push_back(quantidade.get());
      expected.push_back(validade.get());
      itens.push_back(std::move(item));
      // Set's return value is discarded. The item takes ownership of both values moved into it.
      static_cast<void>(itens.back()->Set<"Quantidade">(std::move(quantidade)));
      static_cast<void>(itens.back()->Set<"ValidoAte">(std::move(validade)));
    }
    // The items move into the invoice before its weight is set, matching the order expected for
    // their freeing.
    static_cast<void>(nota->Set<"Itens">(std::move(itens)));
    auto peso = std::make_unique<Traced<soap::TXSDecimal>>();
    values.push_back(peso.get());
    static_cast<void>(nota->Set<"Peso">(std::move(peso)));
    expected.insert(expected.end(), values.begin(), values.end());
    std::vector<std::unique_ptr<WSIntegracaoRavex::NotaFiscal>> notas;
    notas.push_back(std::move(nota));
    static_cast<void>(entrega->Set<"NotasFiscais">(std::move(notas)));
    auto latitude = std::make_unique<Traced<soap::TXSDecimal>>();
    expected.push_back(latitude.get());
    static_cast<void>(entrega->Set<"Latitude">(std::move(latitude)));
    entregas.push_back(std::move(entrega));
  }
  // The whole tree is now owned by the trip alone; every other unique_ptr has been moved from.
  static_cast<void>(viagem->Set<"Entregas">(std::move(entregas)));
  auto inicio = std::make_unique<Traced<soap::TXSDateTime>>();
  expected.push_back(inicio.get());
  static_cast<void>(viagem->Set<"EstimativaInicio">(std::move(inicio)));
  EXPECT_TRUE(viagem->IsStored<"Entregas">());
  // Destroying the trip must free every object below it, so the 28 freed addresses must match
  // expected in order.
  viagem.reset();
  EXPECT_EQ(Freed(), expected);
}

} // namespace

} // namespace kelda::services::testing
