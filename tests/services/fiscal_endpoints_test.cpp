// The NF-e, CT-e and MDF-e endpoints as wholes: what each registration adds to fresh registries, the parameter
// entries that follow from the parameter types, SOAP actions and return elements, operations of near-identical
// names, the types they share with the cargo endpoint, and names spelled as the service spells them.
#include "services/RegisterServices.h"
#include "services/cargo/TransportRegistration.h"
#include "services/fiscal/ICTe.h"
#include "services/fiscal/IMDFe.h"
#include "services/fiscal/INFe.h"
#include "tests/services/contract_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace kelda::services::testing {
namespace {

// Checks the three fiscal endpoints against freshly built registries and against the process-wide
// ones. The endpoint table pairs each name with its type table, its interface registration
// function and its interface info. Most tests loop over that table, register into a local
// TInvokableClassRegistry or TRemotableTypeRegistry, and compare counts, namespaces, flags and
// names with literal expectations. The helpers below build the exact attribute strings the
// registry stores, so comparisons are textual. ArraysAttribute is left open, and each case
// completes it with an ArrayItemName and a closing bracket.
const std::string ArraysAttribute = "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", ";

// Builds the namespace attribute alone, as stored for enumeration, stream and single-contract
// parameters.
std::string Namespaced(std::string_view ns) {
  return "[Namespace=\"" + std::string(ns) + "\"]";
}
// Adds an ArrayItemName to the namespace attribute. For example, ns EmbarcadorNFe and item
// "TokenNF" give the attribute expected for IntegrarNotasFiscais.TokensXMLNotasFiscais.
std::string Namespaced(std::string_view ns, std::string_view item) {
  return "[Namespace=\"" + std::string(ns) + "\", ArrayItemName=\"" + std::string(item) + "\"]";
}

// Bundles what each test needs about one endpoint. The name doubles as the SCOPED_TRACE label and
// as the path segment in the expected default SOAP action.
struct Endpoint {
  const char* name;
  std::span<const soap::TypeRegistration> types;
  void (*registerInterface)(soap::TInvokableClassRegistry&);
  // Held by reference to the interface's static info, so tests can compare it by identity with
  // what the registry returns.
  const soap::InterfaceInfo& info;
};

// The order NFe, CTe, MDFe fixes which row of expected counts belongs to which endpoint, and it is
// the order in which the shared-type test registers the tables.
const Endpoint endpoints[] = {
    {"INFe", NFeTypes(), &RegisterTransportInterface<INFeDecl>, INFe::Info},
    {"ICTe", CTeTypes(), &RegisterTransportInterface<ICTeDecl>, ICTe::Info},
    {"IMDFe", MDFeTypes(), &RegisterTransportInterface<IMDFeDecl>, IMDFe::Info},
};

// The counts of each endpoint's tables: operations and parameter entries (parameters and return elements) of
// its interface, and enumerations, arrays, complex types (each as data and element class) and item names of its
// type table, counted row by row and item name by item name.
TEST(FiscalEndpoints, EachRegistersExactlyTheEntriesItsTablesList) {
  // One row of expected counts per endpoint. Data and element classes share one count because each
  // complex type is registered in both forms.
  struct Expected {
    std::size_t methods, params, enumerations, arrays, classes, itemNames;
  };
  // Rows follow the endpoints array. For INFe that means 34 methods, 82 parameter entries, 50
  // enumerations, 30 arrays, 87 data and 87 element classes, and 32 item names.
  const Expected expected[] = {{34, 82, 50, 30, 87, 32}, {42, 110, 62, 49, 119, 53}, {11, 28, 32, 17, 47, 21}};
  for (std::size_t e = 0; e < std::size(endpoints); ++e) {
    const Endpoint& endpoint = endpoints[e];
    SCOPED_TRACE(endpoint.name);
    soap::TInvokableClassRegistry invokable;
    // A fresh registry per endpoint, so each count covers only that endpoint's registration.
    endpoint.registerInterface(invokable);
    const auto entry = invokable.GetInterface(endpoint.info);
    ASSERT_TRUE(entry);
    // Checks the static interface table first, then the registry's copy, so a mismatch shows
    // whether the table or the registration lost a method.
    EXPECT_EQ(endpoint.info.Methods.size(), expected[e].methods);
    EXPECT_EQ(entry->Methods.size(), expected[e].methods);
    EXPECT_EQ(entry->Params.size(), expected[e].params);

    soap::TRemotableTypeRegistry registry;
    // The registry starts out holding built-in entries. Their count is kept so the loop below
    // tallies only the rows this endpoint adds.
    const std::size_t builtIns = registry.Entries().size();
    soap::RegisterTypes(registry, endpoint.types);
    std::map<std::string, std::size_t> kinds;
    const auto entries = registry.Entries();
    for (std::size_t i = builtIns; i < entries.size(); ++i) {
      const soap::TypeInfo* info = entries[i].Info;
      // A class whose parent is TRemotable itself counts as a data class. Any other class counts
      // as an element class.
      if (info->Kind == soap::TypeKind::Enumeration)
        ++kinds["enumeration"];
      else if (info->Kind == soap::TypeKind::Array)
        ++kinds["array"];
      else if (static_cast<const soap::TRemotableClass*>(info)->Parent == &soap::TRemotable::StaticClass())
        ++kinds["data class"];
      else
        ++kinds["element class"];
    }
    // Comparing whole maps also catches a kind that appears when none was expected, since std::map
    // equality needs the same keys.
    EXPECT_EQ(kinds, (std::map<std::string, std::size_t>{{"array", expected[e].arrays},
                                                         {"data class", expected[e].classes},
                                                         {"element class", expected[e].classes},
                                                         {"enumeration", expected[e].enumerations}}));
    EXPECT_EQ(entries.size() - builtIns, endpoint.types.size()); // no row of the table is a repeat
    // Item names live in a separate table of external property names, so they are counted apart
    // from type entries.
    EXPECT_EQ(registry.ExternalPropNames().size(), expected[e].itemNames);
  }
}

// Every interface must carry the same namespace, encoding, document style and action pattern.
// Every operation needs a return element named after it, registered as a nillable entry in the
// shared return namespace.
TEST(FiscalEndpoints, InterfacesAreRegisteredWithTheirNamespaceActionPatternStyleAndReturnElements) {
  const std::string zev = Namespaced(ns::ZEVWebService);
  for (const Endpoint& endpoint : endpoints) {
    SCOPED_TRACE(endpoint.name);
    soap::TInvokableClassRegistry registry;
    endpoint.registerInterface(registry);
    const auto entry = registry.GetInterface(endpoint.info);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Namespace, "http://tempuri.org/");
    EXPECT_EQ(entry->WSDLEncoding, "utf-8");
    // The action pattern keeps %operationName% as a placeholder, which the registry fills in per
    // operation (see the actions table below).
    EXPECT_EQ(entry->DefaultSOAPAction, "http://tempuri.org/" + std::string(endpoint.name) + "/%operationName%");
    EXPECT_EQ(entry->InvokeOptions, soap::ioDocument);
    for (const soap::MethodInfo& method : endpoint.info.Methods) {
      // For example, operation "EnviarCTe" gives the return element "EnviarCTeResult".
      const std::string result = std::string(method.Name) + "Result";
      const auto info = registry.GetMethodInfo(endpoint.info, method.Name);
      ASSERT_TRUE(info) << method.Name;
      // An empty external name means the wire name is the method name unchanged.
      EXPECT_EQ(info->ExternalName, "");
      EXPECT_EQ(info->ReturnName, "[ReturnName=\"" + result + "\"]");
      EXPECT_EQ(info->XMLOptions, soap::Optional | soap::Nillable);
      // The return element is looked up like a parameter because it is registered as one of the
      // operation's parameter entries.
      const auto element = registry.GetParamInfo(endpoint.info, method.Name, result);
      ASSERT_TRUE(element) << method.Name;
      EXPECT_EQ(element->Namespace, zev);
      EXPECT_EQ(element->XMLOptions, soap::Nillable);
      // The return element's entry comes last among the operation's entries.
      const soap::ParamRegistration* last = nullptr;
      // Keeps the last entry whose method name matches, so the check below holds only if the
      // return element was registered after every parameter.
      for (const auto& param : entry->Params)
        if (param.MethodName == method.Name)
          last = &param;
      EXPECT_EQ(last->InternalName, result);
    }
  }
  // Operations of long or near-identical names, whose actions must come out as the pattern with
  // the full operation name substituted.
  const struct {
    const soap::InterfaceInfo& info;
    const char* operation;
    const char* action;
  } actions[] = {
      {INFe::Info, "VincularNotaFiscal", "http://tempuri.org/INFe/VincularNotaFiscal"},
      {INFe::Info, "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
       "http://tempuri.org/INFe/ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario"},
      {ICTe::Info, "EnviarCTe", "http://tempuri.org/ICTe/EnviarCTe"},
      {IMDFe::Info, "EnviarMDFeAquaviario", "http://tempuri.org/IMDFe/EnviarMDFeAquaviario"},
      {IMDFe::Info, "BuscarMDFes", "http://tempuri.org/IMDFe/BuscarMDFes"},
      {IMDFe::Info, "BuscarMDFesPorCarga", "http://tempuri.org/IMDFe/BuscarMDFesPorCarga"},
  };
  // A single registry holds all three interfaces here, to show their action lookups do not
  // interfere with each other.
  soap::TInvokableClassRegistry registry;
  for (const Endpoint& endpoint : endpoints)
    endpoint.registerInterface(registry);
  for (const auto& a : actions)
    EXPECT_EQ(registry.GetActionURIOfInfo(a.info, a.operation), a.action);
}

// Registers all three interfaces into one registry, so cases from different endpoints can be
// checked side by side.
class FiscalParameters : public ::testing::Test {
protected:
  FiscalParameters() {
    for (const Endpoint& endpoint : endpoints)
      endpoint.registerInterface(registry);
  }
  // The names of an operation's parameter entries, in registration order.
  std::vector<std::string> Entries(const soap::InterfaceInfo& info, std::string_view method) const {
    // Reads the registry's entries, not the interface table. A parameter that got no entry is
    // absent, and the return element is included.
    std::vector<std::string> names;
    const auto entry = registry.GetInterface(info);
    for (const auto& param : entry->Params)
      if (param.MethodName == method)
        names.push_back(param.InternalName);
    return names;
  }
  soap::TInvokableClassRegistry registry;
};

// A parameter's entry follows from its type: none for int and decimal, nor for a date-time the endpoint sends
// with the runtime's defaults; flags 0 with a namespace for an enumeration or a stream body.
TEST_F(FiscalParameters, EntriesFollowFromTheParameterTypes) {
  // When registered is false the case expects no entry at all, and its namespace and flags are not
  // checked.
  struct Case {
    const soap::InterfaceInfo& info;
    const char* method;
    const char* param;
    bool registered;
    std::string ns;
    soap::MemberFlags flags;
  };
  const Case cases[] = {
      {INFe::Info, "EnvioNFeColeta", "numeroOS", true, "", soap::Nillable},
      {INFe::Info, "EnvioNFeColeta", "numeroContainer", true, "", soap::Nillable},
      {INFe::Info, "EnvioNFeColeta", "taraContainer", false, "", 0},
      {INFe::Info, "EnvioNFeColeta", "listaLacres", true, ArraysAttribute + "ArrayItemName=\"string\"]",
       soap::Nillable},
      {INFe::Info, "EnvioNFeColeta", "listaChaves", true, ArraysAttribute + "ArrayItemName=\"string\"]",
       soap::Nillable},
      {INFe::Info, "EnviarImagemCanhoto", "usuario", false, "", 0},
      {INFe::Info, "EnviarImagemCanhoto", "numeroNota", false, "", 0},
      {INFe::Info, "EnviarImagemCanhoto", "dataEntregaNotaCliente", true, "", soap::Nillable},
      {INFe::Info, "EnviarStreamImagemCanhoto", "imagem", true, Namespaced(ns::Message), 0},
      {INFe::Info, "EnviarXMLNotaFiscal", "arquivo", true, Namespaced(ns::Message), 0},
      {INFe::Info, "IntegrarNotasFiscais", "TokensXMLNotasFiscais", true, Namespaced(ns::EmbarcadorNFe, "TokenNF"),
       soap::Nillable},
      {INFe::Info, "IntegrarNotasFiscaisComAverbacaoeValePedagio", "Averbacao", true, Namespaced(ns::EmbarcadorCarga),
       soap::Nillable},
      {INFe::Info, "IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio", true, Namespaced(ns::MDFe),
       soap::Nillable},
      {INFe::Info, "RemoverNotaFiscal", "notaFiscal", true, Namespaced(ns::WebServiceCarga), soap::Nillable},
      {INFe::Info, "InformarDadosContabeisNotaFiscal", "notasFiscais", true,
       Namespaced(ns::EmbarcadorNFe, "NotaFiscal"), soap::Nillable},
      {INFe::Info, "VincularNotaFiscal", "listaNotasFiscaisChaves", true,
       Namespaced(ns::EmbarcadorNFe, "NotaFiscalChave"), soap::Nillable},
      {ICTe::Info, "BuscarCTes", "tipoDocumentoRetorno", true, Namespaced(ns::EmbarcadorEnumeradores), 0},
      {ICTe::Info, "BuscarCTes", "inicio", false, "", 0},
      {ICTe::Info, "QuitarTituloCTe", "valorAcrescimo", false, "", 0},
      {ICTe::Info, "AnularCTe", "valorCTeSustituicao", false, "", 0},
      {ICTe::Info, "AnularCTe", "observacaoCTeSustituicao", true, "", soap::Nillable},
      {ICTe::Info, "VerificarSituacaoCTe", "chavesCTe", true, ArraysAttribute + "ArrayItemName=\"string\"]",
       soap::Nillable},
      {ICTe::Info, "IntegrarDadosCTesAnteriores", "Ctes", true, Namespaced(ns::EmbarcadorCTe, "CTe"), soap::Nillable},
      {ICTe::Info, "IntegrarCTesAnteriores", "TokensXMLCtes", true, Namespaced(ns::EmbarcadorCTe, "TokenCte"),
       soap::Nillable},
      {ICTe::Info, "RetornarIntegracaoPagamento", "retornoIntegracaoPagamento", true,
       Namespaced(ns::EmbarcadorEscrituracao), soap::Nillable},
      {ICTe::Info, "EnviarDadosAverbacao", "dadosAverbacao", true, Namespaced(ns::EmbarcadorCTe), soap::Nillable},
      {ICTe::Info, "IntegrarDadosCTeAnteriores", "dadosCtes", true, Namespaced(ns::WebServiceCTe), soap::Nillable},
      {ICTe::Info, "EnviarArquivoXMLCTe", "arquivo", true, Namespaced(ns::Message), 0},
      {IMDFe::Info, "BuscarMDFes", "tipoDocumentoRetorno", true, Namespaced(ns::EmbarcadorEnumeradores), 0},
      {IMDFe::Info, "AtualizarSituacaoMDFeAquaviario", "statusMDFe", true, Namespaced(ns::Enumeradores), 0},
      {IMDFe::Info, "AtualizarSituacaoMDFeAquaviario", "dataEvento", false, "", 0},
      {IMDFe::Info, "SolicitarEmissaoMDFe", "mdfeManual", true, Namespaced(ns::WebServiceMDFe), soap::Nillable},
      {IMDFe::Info, "EnviarArquivoXMLMDFe", "arquivo", true, Namespaced(ns::Message), 0},
  };
  // Each case is looked up by interface, method and parameter name in the fixture's shared
  // registry.
  for (const Case& c : cases) {
    const auto param = registry.GetParamInfo(c.info, c.method, c.param);
    // ASSERT stops at a registration mismatch because the checks after it dereference the entry.
    ASSERT_EQ(param.has_value(), c.registered) << c.method << "." << c.param;
    if (!param)
      continue;
    EXPECT_EQ(param->ExternalName, "") << c.param;
    EXPECT_EQ(param->Namespace, c.ns) << c.method << "." << c.param;
    EXPECT_EQ(param->XMLOptions, c.flags) << c.method << "." << c.param;
  }
  // dataEvento is missing between motivo and the result because a date-time with default settings
  // gets no entry. The return element still comes last.
  EXPECT_EQ(Entries(IMDFe::Info, "AtualizarSituacaoMDFeAquaviario"),
            (std::vector<std::string>{"chaveMDFe", "statusMDFe", "protocolo", "mensagemRetornoSefaz", "motivo",
                                      "AtualizarSituacaoMDFeAquaviarioResult"}));
}

// Every NFe parameter entry is nillable except these stream bodies. The list is in registration
// order, so it also pins where each sits among the interface's operations.
TEST_F(FiscalParameters, OnlyTheStreamBodiesOfTheNFeEndpointAreNotNillable) {
  std::vector<std::string> notNillable;
  const auto entry = registry.GetInterface(INFe::Info);
  for (const auto& param : entry->Params)
    if ((param.XMLOptions & soap::Nillable) == 0)
      notNillable.push_back(param.MethodName + "." + param.InternalName);
  EXPECT_EQ(notNillable,
            (std::vector<std::string>{"EnviarStreamImagemCanhoto.imagem", "EnviarArquivoXMLNFe.arquivo",
                                      "EnviarStreamImagemOcorrencia.imagem", "EnviarXMLNotaFiscal.arquivo"}));
}

// Reads the static interface table rather than the registry. It therefore lists every declared
// parameter, including int, decimal and date-time ones that get no entry, and it leaves out the
// return element.
std::vector<std::string_view> InterfaceParamNames(const soap::InterfaceInfo& info, std::string_view method) {
  std::vector<std::string_view> names;
  // If several methods had the same name their parameters would be concatenated. The exact lists
  // expected below rule that out for these names.
  for (const soap::MethodInfo& m : info.Methods)
    if (m.Name == method)
      for (const soap::ParamInfo& p : m.Params)
        names.push_back(p.Name);
  return names;
}

TEST_F(FiscalParameters, OperationsOfNearIdenticalNamesStayApart) {
  using Names = std::vector<std::string_view>;
  // The two operations differ by one letter and take different parameters. Each must keep its own
  // list.
  EXPECT_EQ(InterfaceParamNames(ICTe::Info, "IntegrarDadosCTesAnteriores"), (Names{"protocolo", "Ctes"}));
  EXPECT_EQ(InterfaceParamNames(ICTe::Info, "IntegrarDadosCTeAnteriores"), (Names{"dadosCtes"}));
  // Pins the positions of the two near-identical names in the method table, showing they are
  // separate rows.
  EXPECT_EQ(ICTe::Info.Methods[30].Name, "IntegrarDadosCTesAnteriores");
  EXPECT_EQ(ICTe::Info.Methods[39].Name, "IntegrarDadosCTeAnteriores");
  // The token and period variants list the same names in different orders. The comparisons pin the
  // declared order.
  EXPECT_EQ(InterfaceParamNames(ICTe::Info, "BuscarCTesTk"),
            (Names{"protocolo", "tipoDocumentoRetorno", "token", "inicio", "limite"}));
  EXPECT_EQ(InterfaceParamNames(ICTe::Info, "BuscarCTesPorPeriodoTk"),
            (Names{"dataInicial", "dataFinal", "tipoDocumentoRetorno", "inicio", "limite", "codigoTipoOperacao",
                   "situacao", "token"}));
  EXPECT_EQ(InterfaceParamNames(ICTe::Info, "BuscarTitulosPorPeriodo"),
            (Names{"inicio", "limite", "dataInicial", "dataFinal"}));
  // BuscarMDFes and BuscarMDFesPorCarga take the same parameters and, per the next check, share
  // their result. Only the return element names keep their entries apart.
  EXPECT_EQ(InterfaceParamNames(IMDFe::Info, "BuscarMDFes"), InterfaceParamNames(IMDFe::Info, "BuscarMDFesPorCarga"));
  // Methods 0 and 1 of the MDFe table are expected to have equal result accessors.
  EXPECT_EQ(IMDFe::Info.Methods[0].Result, IMDFe::Info.Methods[1].Result);
  EXPECT_EQ(Entries(IMDFe::Info, "BuscarMDFes"),
            (std::vector<std::string>{"tipoDocumentoRetorno", "BuscarMDFesResult"}));
  EXPECT_EQ(Entries(IMDFe::Info, "BuscarMDFesPorCarga"),
            (std::vector<std::string>{"tipoDocumentoRetorno", "BuscarMDFesPorCargaResult"}));
  // Only the upload operations answer with text, and one integration with an integer.
  std::vector<std::string_view> text, integer;
  for (const soap::MethodInfo& method : INFe::Info.Methods) {
    // Compares type identity by address, so a different class with the same name would not match.
    if (&method.Result() == &RetornoOfstring::StaticClass())
      text.push_back(method.Name);
    if (&method.Result() == &RetornoOfint::StaticClass())
      integer.push_back(method.Name);
  }
  EXPECT_EQ(text, (Names{"EnviarStreamImagemCanhoto", "EnviarArquivoXMLNFe", "EnviarStreamImagemOcorrencia",
                         "EnviarXMLNotaFiscal"}));
  EXPECT_EQ(integer, (Names{"IntegrarNotaFiscal"}));
}

// Each endpoint registers again the types it shares with the ones before it; the first registration stays, so
// the shared types are found once, as the cargo endpoint registered them.
TEST(FiscalEndpoints, SharedTypesAreRegisteredOnceByTheirFirstRegistration) {
  soap::TRemotableTypeRegistry registry;
  soap::RegisterTypes(registry, CargasTypes());
  const std::size_t afterCargo = registry.Entries().size();
  const std::size_t namesAfterCargo = registry.ExternalPropNames().size();
  // Registers the three fiscal tables after the cargo table into the same registry. Each repeat of
  // an already registered type is expected to leave the first entry in place.
  for (auto types : {NFeTypes(), CTeTypes(), MDFeTypes()})
    soap::RegisterTypes(registry, types);
  std::map<std::pair<std::string, std::string>, std::size_t> byWireName;
  // Element classes are left out of the tally. Enumerations, arrays and data classes are keyed by
  // namespace and wire name, and each key must occur exactly once.
  for (const auto& entry : registry.Entries())
    if (entry.Info->Kind != soap::TypeKind::Class ||
        static_cast<const soap::TRemotableClass*>(entry.Info)->Parent == &soap::TRemotable::StaticClass())
      ++byWireName[{entry.URI, entry.WireName()}];
  for (const auto& [name, count] : byWireName)
    EXPECT_EQ(count, 1u) << name.first << " " << name.second;
  // Shared types resolve to the cargo endpoint's classes, which confirms the first registration is
  // the one kept.
  EXPECT_EQ(registry.URIToClass(ns::ZEVWebService, "RetornoOfboolean"), &RetornoOfboolean::StaticClass());
  EXPECT_EQ(registry.URIToClass(ns::EmbarcadorCarga, "Viagem"), &Viagem::StaticClass());
  // What the three endpoints add: their own 15, 36 and 10 contracts (data and element classes), 3, 10 and 1
  // enumerations, 6, 10 and 4 arrays, and the 4, 12 and 9 item names of their own contracts.
  EXPECT_EQ(registry.Entries().size() - afterCargo, (15 + 36 + 10) * 2u + (3 + 10 + 1) + (6 + 10 + 4));
  EXPECT_EQ(registry.ExternalPropNames().size() - namesAfterCargo, 4u + 12 + 9);
}

// Several contracts share an XML name across namespaces. The global registry must return the right
// type for each namespace and name pair.
TEST(FiscalEndpoints, TypesOfOneXmlNameAreResolvedByNamespace) {
  struct Case {
    std::string_view ns;
    std::string_view xmlName;
    const soap::TypeInfo* type;
  };
  const Case cases[] = {
      {ns::MDFe, "ValePedagio", &MDFe::ValePedagio::StaticClass()},
      {ns::WebServiceCarga, "ValePedagio", &WebService::Carga::ValePedagio::StaticClass()},
      {ns::MDFe, "ArrayOfValePedagio", &MDFe::ArrayOfValePedagio::Type()},
      {ns::WebServiceCarga, "ArrayOfValePedagio", &WebService::Carga::ArrayOfValePedagio::Type()},
      {ns::WebServiceCTe, "CTeComplementar", &WebService::CTe::CTeComplementar::StaticClass()},
      {ns::EmbarcadorCTe, "CTeComplementar", &Embarcador::CTe::CTeComplementar::StaticClass()},
      {ns::WebServiceOcorrencia, "Pedido", &WebService::Ocorrencia::Pedido::StaticClass()},
      {ns::WebServiceCarga, "Pedido", &WebService::Carga::Pedido::StaticClass()},
      {ns::WebServiceOcorrencia, "ArrayOfPedido", &WebService::Ocorrencia::ArrayOfPedido::Type()},
      {ns::WebServiceMDFe, "MDFe", &WebService::MDFe::MDFe::StaticClass()},
      {ns::WebServiceMDFe, "ArrayOfMDFe", &ArrayOfMDFe::Type()},
      {ns::Message, "StreamBody", &StreamBody::Type()},
      {ns::EmbarcadorEnumeradores, "SeguradoraAverbacao", &SeguradoraAverbacao::Type()},
      {ns::Enumeradores, "IntegradoraAverbacao", &IntegradoraAverbacao::Type()},
  };
  // Uses the process-wide registry, so this test relies on the services having registered these
  // types before it runs.
  for (const Case& c : cases)
    EXPECT_EQ(Registry().URIToInfo(c.ns, c.xmlName), c.type) << c.ns << " " << c.xmlName;
  // The MDFe vale-pedágio class carries a qualified name while the web-service MDFe class carries
  // the bare one. The test pins both names.
  EXPECT_EQ(MDFe::ValePedagio::Name, "MDFe.ValePedagio");
  EXPECT_EQ(WebService::MDFe::MDFe::Name, "MDFe");
  EXPECT_EQ(ns::Message, "http://schemas.microsoft.com/Message");
  EXPECT_EQ(ns::WebServiceMDFe, "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.MDFe");
}

// Returns the first member of that name. It gives nullptr when none exists, so the checks below
// can test for presence.
const soap::TypeInfo* FindMemberType(const soap::TRemotableClass& cls, std::string_view name) {
  for (const soap::MemberInfo& member : cls.Members)
    if (member.Name == name)
      return &member.Type();
  return nullptr;
}
// Returns 255 when no member of that name exists, so a missing member fails the flag comparisons
// instead of matching a real flag set.
soap::MemberFlags MemberFlagsOf(const soap::TRemotableClass& cls, std::string_view name) {
  for (const soap::MemberInfo& member : cls.Members)
    if (member.Name == name)
      return member.Flags;
  return 255;
}

// Members of one name with different types keep each its own, and the service's spellings are kept.
TEST(FiscalContracts, MembersKeepTheTypesFlagsAndSpellingsOfTheService) {
  // The same member name is bound to two different enumerations in two contracts.
  EXPECT_EQ(FindMemberType(DadosAverbacao::StaticClass(), "SeguradoraAverbacao"), &IntegradoraAverbacao::Type());
  EXPECT_EQ(FindMemberType(ApoliceSeguro::StaticClass(), "SeguradoraAverbacao"), &SeguradoraAverbacao::Type());
  // Ordinal 2 maps to a different wire name in each of the two enumerations, so mixing them up
  // would change what is written.
  EXPECT_EQ(IntegradoraAverbacao::FromOrdinal(2).WireName(), "Quorum");
  EXPECT_EQ(SeguradoraAverbacao::FromOrdinal(2).WireName(), "Bradesco");
  // The same member name refers to two different Empresa classes depending on the contract.
  EXPECT_EQ(FindMemberType(WebService::MDFe::MDFe::StaticClass(), "TransportadoraEmitente"),
            &Embarcador::Pessoas::Empresa::StaticClass());
  EXPECT_EQ(FindMemberType(MDFeAquaviario::StaticClass(), "TransportadoraEmitente"),
            &ObjetosDeValor::Empresa::StaticClass());
  // DataEmissao is carried as plain text while DataEmissaoFatura is a date-time. The two must not
  // be unified.
  EXPECT_EQ(FindMemberType(CTeFatura::StaticClass(), "DataEmissao"), &soap::xs::String());
  EXPECT_EQ(FindMemberType(CTeFatura::StaticClass(), "DataEmissaoFatura"), &soap::TXSDateTime::StaticClass());
  // These member names are spelled as the service spells them. Respelling one would drop it from
  // the wire contract and fail these presence checks.
  for (const char* name : {"NummeroBooking", "tentativasIntegracao"})
    EXPECT_NE(FindMemberType(DadosAverbacao::StaticClass(), name), nullptr) << name;
  EXPECT_NE(FindMemberType(RetornoIntegracaoPagamento::StaticClass(), "ProtolocoIntegracao"), nullptr);
  EXPECT_NE(FindMemberType(DadosDoMercante::StaticClass(), "ChaveCte"), nullptr);
  EXPECT_NE(FindMemberType(RequestAnulacaoGerencial::StaticClass(), "ChaveCte"), nullptr);
  EXPECT_NE(FindMemberType(ProtocoloMDFeManual::StaticClass(), "protocoloMDFeManual"), nullptr);
  // Enumeration wire names are pinned exactly as the service spells them.
  EXPECT_EQ(StatusTitulo::FromOrdinal(2).WireName(), "Atrazada");
  // A default-constructed enumeration takes the wire name checked here.
  EXPECT_EQ(SituacaoFatura().WireName(), "EmAntamento");
  // Nillable, unlike every other enumeration and decimal member of the CT-e contracts.
  EXPECT_EQ(MemberFlagsOf(CTeFatura::StaticClass(), "SituacaoFatura"), soap::Optional | soap::Nillable);
  EXPECT_EQ(MemberFlagsOf(Faturas::StaticClass(), "SituacaoFatura"), soap::Optional | soap::Nillable);
  EXPECT_EQ(MemberFlagsOf(DadosAverbacao::StaticClass(), "Percentual"), soap::Optional | soap::Nillable);
  // Some members carry Optional only, so the flags are pinned per contract and per member.
  EXPECT_EQ(MemberFlagsOf(ApoliceSeguro::StaticClass(), "FimVigencia"), soap::Optional);
  EXPECT_EQ(MemberFlagsOf(MDFe::ValePedagio::StaticClass(), "TipoCompra"), soap::Optional | soap::Nillable);
  // Two envelopes differ only in whether their Objeto member is nillable.
  EXPECT_EQ(MemberFlagsOf(RetornoOfStatusMDFeCgwIm_SdB::StaticClass(), "Objeto"), soap::Optional);
  EXPECT_EQ(MemberFlagsOf(RetornoOfMDFeUBGeyIFJ::StaticClass(), "Objeto"), soap::Optional | soap::Nillable);
  // The items of both terminal lists are written as "TerminalPorto", those of the CT-e protocols as "int".
  const auto& registry = Registry();
  // Item names are looked up per class and member in the global registry's external property
  // names.
  EXPECT_EQ(registry.GetExternalPropName(MDFeAquaviario::StaticClass(), "TerminaisOrigem"),
            "[ArrayItemName=\"TerminalPorto\"]");
  EXPECT_EQ(registry.GetExternalPropName(MDFeAquaviario::StaticClass(), "TerminaisDestino"),
            "[ArrayItemName=\"TerminalPorto\"]");
  EXPECT_EQ(registry.GetExternalPropName(WebService::MDFe::MDFe::StaticClass(), "ProtocolosDeCTe"),
            "[ArrayItemName=\"int\"]");
  EXPECT_EQ(registry.GetExternalPropName(MDFeManual::StaticClass(), "ListaValePedagio"),
            "[ArrayItemName=\"ValePedagio\"]");
}

// IsStored tracks assignment, not value. A member read at its default stays unstored, and setting
// it, even to the value it already had, marks it stored.
TEST(FiscalContracts, AnEnumerationMemberIsWrittenOnlyOnceAssignedWhateverItsValue) {
  NotaFiscalChave chave;
  // Reading the default value gives "Autorizado" but does not store it.
  EXPECT_EQ(chave.Get<"Status">().WireName(), "Autorizado");
  EXPECT_FALSE(chave.IsStored<"Status">());
  chave.Set<"Status">(StatusNfe("Autorizado"));
  EXPECT_TRUE(chave.IsStored<"Status">());
  EXPECT_FALSE(chave.IsStored<"TipoNotaFiscalIntegrada">());

  MDFe::ValePedagio vale;
  EXPECT_FALSE(vale.IsStored<"TipoCompra">());
  vale.Set<"TipoCompra">(TipoCompraValePedagio("Nenhum"));
  EXPECT_TRUE(vale.IsStored<"TipoCompra">());
  // The dump lists only stored members, so after one assignment it has exactly one line.
  EXPECT_EQ(soap::DumpObject(vale), "TipoCompra = Nenhum\n");

  RetornoOfCanhotoNotaFiscal6G1AQy_Sx envelope;
  envelope.Set<"Status">(true);
  // An empty string still counts as assigned, while the never-set Objeto stays unstored.
  envelope.Set<"Mensagem">("");
  EXPECT_FALSE(envelope.IsStored<"Objeto">());
  EXPECT_TRUE(envelope.IsStored<"Mensagem">());
}

// Freeing an envelope frees its page, each item of the page and what each item owns.
TEST(FiscalContracts, FreeingAnEnvelopeFreesThePageItsItemsAndWhatTheyOwn) {
  // Freed() is a shared log, so it is cleared first to keep entries from earlier tests out of the
  // comparison.
  Freed().clear();
  // Each traced object notes its end as its own destruction begins, before it frees what it owns: the page
  // first, then each item, in order, followed by its recipient.
  auto envelope = std::make_unique<RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU>();
  auto page = std::make_unique<Traced<PaginacaoOfCanhotoAvulso6G1AQy_Sx>>();
  // Expected order: the page, then for each of the three items the item followed by its recipient.
  std::vector<const void*> expected{page.get()};
  std::vector<std::unique_ptr<CanhotoAvulso>> items;
  for (int i = 0; i < 3; ++i) {
    auto item = std::make_unique<Traced<CanhotoAvulso>>();
    auto pessoa = std::make_unique<Traced<Pessoa>>();
    expected.push_back(item.get());
    expected.push_back(pessoa.get());
    item->Set<"Destinatario">(std::move(pessoa));
    items.push_back(std::move(item));
  }
  // Ownership moves down the chain: the items go into the page, the page goes into the envelope,
  // and only the envelope is still held here.
  page->Set<"Itens">(std::move(items));
  page->Set<"NumeroTotalDeRegistro">(3);
  envelope->Set<"Objeto">(std::move(page));
  // Destroying the envelope alone must set off every traced destruction in the expected order.
  envelope.reset();
  EXPECT_EQ(Freed(), expected);
}

// Works on the process-wide registries. It finalizes first so that earlier registrations do not
// affect the interface order or the counts.
TEST(FiscalServices, RegistrationRunsOncePerLoadInTheLoadOrder) {
  FinalizeServices();
  RegisterServices();
  const auto interfaces = soap::InvRegistry().Interfaces();
  const auto cargo = std::find(interfaces.begin(), interfaces.end(), &CargasInterface());
  // Makes sure four interfaces follow the cargo one before the slice below is taken.
  ASSERT_LE(cargo + 4, interfaces.end());
  // The cargo interface and the three fiscal ones must be contiguous and in this load order.
  const std::vector<const soap::InterfaceInfo*> transport(cargo, cargo + 4);
  EXPECT_EQ(transport, (std::vector<const soap::InterfaceInfo*>{&CargasInterface(), &NFeInterface(), &CTeInterface(),
                                                                &MDFeInterface()}));
  // Counts taken after one full registration. Registering each service again, and then all of
  // them, must leave every count unchanged.
  const std::size_t types = soap::RemTypeRegistry().Entries().size();
  const std::size_t names = soap::RemTypeRegistry().ExternalPropNames().size();
  const std::size_t params = soap::InvRegistry().GetInterface(CTeInterface())->Params.size();
  RegisterNFeService();
  RegisterCTeService();
  RegisterMDFeService();
  RegisterServices();
  EXPECT_EQ(soap::InvRegistry().Interfaces().size(), interfaces.size());
  EXPECT_EQ(soap::InvRegistry().GetInterface(CTeInterface())->Params.size(), params);
  EXPECT_EQ(soap::RemTypeRegistry().Entries().size(), types);
  EXPECT_EQ(soap::RemTypeRegistry().ExternalPropNames().size(), names);
  // Finalizes again so the global registries are left empty for any later test.
  FinalizeServices();
}

} // namespace

} // namespace kelda::services::testing
