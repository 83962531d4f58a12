// The cargo endpoint as a whole: what its registration adds to fresh registries, the interface ICargas with
// its operations and parameter entries, the arrays that share an XML name, and the enumeration values spelled
// as the service spells them.
#include "services/RegisterServices.h"
#include "services/cargo/ICargas.h"
#include "services/cargo/TransportRegistration.h"
#include "tests/services/contract_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kelda::services::testing {
namespace {

// The attribute text every ICargas return element carries; the registration test compares each
// result parameter's Namespace against it character for character.
constexpr std::string_view CargasNamespaceAttribute =
    "[Namespace=\"http://schemas.datacontract.org/2004/07/ZEV.WebService\"]";

// 91 enumerations and 89 arrays by RegisterXSInfo, 234 data classes and 234 element classes by RegisterXSClass,
// 117 item names by RegisterExternalPropName.
TEST(CargasEndpoint, RegistersExactlyTheEndpointsTypesInfosAndItemNames) {
  // A fresh registry, so anything in it before RegisterTypes is built in; counting from that point
  // isolates the endpoint's own entries.
  soap::TRemotableTypeRegistry registry;
  // The loop starts at this index, so built-in entries are never counted as enumerations, arrays
  // or classes.
  const std::size_t builtIns = registry.Entries().size();
  soap::RegisterTypes(registry, CargasTypes());
  // Comparing the whole map at the end fails on an unexpected kind label as well as on a wrong
  // count.
  std::map<std::string, std::size_t> kinds;
  const auto entries = registry.Entries();
  for (std::size_t i = builtIns; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    // The order of the tests matters: Kind settles enumerations and arrays first, and anything
    // else is cast to TRemotableClass. A direct child of TRemotable counts as a data class; any
    // other parent marks an element class.
    if (entry.Info->Kind == soap::TypeKind::Enumeration)
      ++kinds["enumeration"];
    else if (entry.Info->Kind == soap::TypeKind::Array)
      ++kinds["array"];
    else if (static_cast<const soap::TRemotableClass*>(entry.Info)->Parent == &soap::TRemotable::StaticClass())
      ++kinds["data class"];
    else
      ++kinds["element class"];
    // A scalar entry must not be of class kind; the entry name is streamed so that a failure names
    // the type.
    EXPECT_FALSE(entry.IsScalar && entry.Info->Kind == soap::TypeKind::Class) << entry.Name;
  }
  // The four counts total 89 + 234 + 234 + 91 = 648 new entries.
  EXPECT_EQ(kinds, (std::map<std::string, std::size_t>{
                       {"array", 89}, {"data class", 234}, {"element class", 234}, {"enumeration", 91}}));
  // The counts are equal only when each item of CargasTypes added exactly one entry to the
  // registry.
  EXPECT_EQ(entries.size() - builtIns, CargasTypes().size()); // no entry of the list is a repeat
  // This is counted over the whole registry rather than from builtIns, so the 117 includes
  // whatever a fresh registry holds before registration.
  EXPECT_EQ(registry.ExternalPropNames().size(), 117u);
}

// Each case pairs a namespace and an XML name with an array type and its item class; one XML name
// used in several namespaces must resolve to a distinct type in each.
TEST(CargasEndpoint, ArraysOfOneXmlNameAreFoundEachInItsOwnNamespace) {
  struct Case {
    std::string_view ns;
    std::string_view xmlName;
    const soap::TypeInfo* type;
    const soap::TypeInfo* item;
  };
  const Case cases[] = {
      {ns::WebServiceCarga, "ArrayOfPedido", &WebService::Carga::ArrayOfPedido::Type(),
       &WebService::Carga::Pedido::StaticClass()},
      {ns::WebServiceCargaResumo, "ArrayOfPedido", &WebService::Carga::Resumo::ArrayOfPedido::Type(),
       &WebService::Carga::Resumo::Pedido::StaticClass()},
      {ns::WebServiceRestUnilever, "ArrayOfPedido", &WebService::Rest::Unilever::ArrayOfPedido::Type(),
       &WebService::Rest::Unilever::Pedido::StaticClass()},
      {ns::WebServiceCarregamentoEncaixeRetira, "ArrayOfPedido",
       &WebService::Carregamento::EncaixeRetira::ArrayOfPedido::Type(),
       &WebService::Carregamento::EncaixeRetira::Pedido::StaticClass()},
      {ns::EmbarcadorCarga, "ArrayOfMotorista", &Embarcador::Carga::ArrayOfMotorista::Type(),
       &Embarcador::Carga::Motorista::StaticClass()},
      {ns::ObjetosDeValor, "ArrayOfMotorista", &ObjetosDeValor::ArrayOfMotorista::Type(),
       &ObjetosDeValor::Motorista::StaticClass()},
      {ns::WebServiceRest, "ArrayOfMotorista", &WebService::Rest::ArrayOfMotorista::Type(),
       &WebService::Rest::Motorista::StaticClass()},
      {ns::EmbarcadorNFe, "ArrayOfNotaFiscal", &Embarcador::NFe::ArrayOfNotaFiscal::Type(),
       &Embarcador::NFe::NotaFiscal::StaticClass()},
      {ns::EmbarcadorCTe, "ArrayOfNotaFiscal", &Embarcador::CTe::ArrayOfNotaFiscal::Type(),
       &Embarcador::CTe::NotaFiscal::StaticClass()},
      {ns::WebServiceCarga, "ArrayOfNotaFiscal", &WebService::Carga::ArrayOfNotaFiscal::Type(),
       &WebService::Carga::NotaFiscal::StaticClass()},
      {ns::EmbarcadorCTe, "ArrayOfObservacao", &Embarcador::CTe::ArrayOfObservacao::Type(),
       &Embarcador::CTe::Observacao::StaticClass()},
      {ns::CTe, "ArrayOfObservacao", &CTe::ArrayOfObservacao::Type(), &CTe::Observacao::StaticClass()},
      {ns::EmbarcadorCTe, "ArrayOfCTe", &Embarcador::CTe::ArrayOfCTe::Type(), &Embarcador::CTe::CTe::StaticClass()},
      {ns::WebServiceCTe, "ArrayOfCTe", &WebService::CTe::ArrayOfCTe::Type(), &WebService::CTe::CTe::StaticClass()},
      {ns::EmbarcadorCarga, "ArrayOfBlocoCarregamento", &Embarcador::Carga::ArrayOfBlocoCarregamento::Type(),
       &Embarcador::Carga::BlocoCarregamento::StaticClass()},
      {ns::EmbarcadorCargaMontagemCarga, "ArrayOfBlocoCarregamento",
       &Embarcador::Carga::MontagemCarga::ArrayOfBlocoCarregamento::Type(),
       &Embarcador::Carga::MontagemCarga::BlocoCarregamento::StaticClass()},
      {ns::EmbarcadorPedido, "ArrayOfProduto", &Embarcador::Pedido::ArrayOfProduto::Type(),
       &Embarcador::Pedido::Produto::StaticClass()},
      {ns::WebServiceCarregamentoEncaixeRetira, "ArrayOfProduto",
       &WebService::Carregamento::EncaixeRetira::ArrayOfProduto::Type(),
       &WebService::Carregamento::EncaixeRetira::Produto::StaticClass()},
      {ns::SerializationArrays, "ArrayOfanyType", &ArrayOfanyType::Type(), &soap::xs::AnyType()},
      {ns::EmbarcadorEnumeradores, "ArrayOfDiaSemana", &ArrayOfDiaSemana::Type(), &DiaSemana::Type()},
  };
  // Each case gets two checks. URIToInfo must give the registered array, and that array's Item
  // must be the item class of the same namespace. For example, ArrayOfPedido in
  // WebServiceCargaResumo holds Resumo::Pedido, not WebService::Carga::Pedido.
  for (const Case& c : cases) {
    EXPECT_EQ(Registry().URIToInfo(c.ns, c.xmlName), c.type) << c.ns << " " << c.xmlName;
    // The cast assumes c.type is an array type, which holds for every row of the table above.
    EXPECT_EQ(&static_cast<const soap::ArrayTypeInfo*>(c.type)->Item(), c.item) << c.xmlName;
  }
  // Two types of one XML name among the enumerations and contracts as well.
  EXPECT_EQ(Registry().URIToInfo(ns::Enumeradores, "UnidadeMedida"), &Enumeradores::UnidadeMedida::Type());
  // The same XML name gives an enumeration in Enumeradores and a class in EmbarcadorCTe, so the
  // namespace chooses even the kind of type.
  EXPECT_EQ(Registry().URIToInfo(ns::EmbarcadorCTe, "UnidadeMedida"), &Embarcador::CTe::UnidadeMedida::StaticClass());
}

// The type lambda searches by member name and returns nullptr when no member matches, so a missing
// member fails the comparison instead of dereferencing anything.
TEST(CargasEndpoint, MembersOfOneNameTakeTheTypeOfTheirContract) {
  auto type = [](const soap::TRemotableClass& cls, std::string_view name) -> const soap::TypeInfo* {
    for (const soap::MemberInfo& member : cls.Members)
      if (member.Name == name)
        return &member.Type();
    return nullptr;
  };
  // UnidadeMedida is a class in QuantidadeCarga, an enumeration in UnidadeDeMedida and a plain
  // string in Pedido::Produto: one member name, three types.
  EXPECT_EQ(type(QuantidadeCarga::StaticClass(), "UnidadeMedida"), &Embarcador::CTe::UnidadeMedida::StaticClass());
  EXPECT_EQ(type(UnidadeDeMedida::StaticClass(), "UnidadeMedida"), &Enumeradores::UnidadeMedida::Type());
  EXPECT_EQ(type(Embarcador::Pedido::Produto::StaticClass(), "UnidadeMedida"), &soap::xs::String());
  EXPECT_EQ(type(NFe::StaticClass(), "Volumes"), &soap::TXSDecimal::StaticClass());
  EXPECT_EQ(type(ProdutoPerigoso::StaticClass(), "Volumes"), &soap::xs::String());
  EXPECT_EQ(type(CargaIntegracao::StaticClass(), "Averbacao"), &Averbacao::StaticClass());
  EXPECT_EQ(type(Seguro::StaticClass(), "Averbacao"), &soap::xs::String());
  // Protocolo is a string in the Embarcador CTe but an int in the WebService CTe, so the two CTe
  // classes are checked separately.
  EXPECT_EQ(type(Embarcador::CTe::CTe::StaticClass(), "Protocolo"), &soap::xs::String());
  EXPECT_EQ(type(WebService::CTe::CTe::StaticClass(), "Protocolo"), &soap::xs::Int());
  EXPECT_EQ(type(WebService::CTe::CTe::StaticClass(), "Serie"), &soap::xs::Int());
  EXPECT_EQ(type(CTeAnterior::StaticClass(), "Serie"), &soap::xs::String());
  // Tipo resolves to a different enumeration in each contract.
  EXPECT_EQ(type(CTeSubstituicao::StaticClass(), "Tipo"), &TipoDocumentoAnulacao::Type());
  EXPECT_EQ(type(OutroDocumento::StaticClass(), "Tipo"), &TipoOutroDocumento::Type());
}

// A default-constructed enumeration holds its first value, so its wire name is the first listed
// name.
TEST(CargasEndpoint, EnumerationValuesAreExchangedExactlyAsListed) {
  EXPECT_EQ(TipoEmbarcacao().WireName(), "Nenhum");
  EXPECT_EQ(TipoEmbarcacao::Count, 56u);
  // The name is split into two literals because a hex escape takes in every hex digit that follows
  // it. Without the split, the letter after the escape would become part of the escape.
  const auto lancamento = TipoEmbarcacao::FromName("Lan\xc3\xa7"
                                                   "amentoDeLinhas");
  // FromName returns an empty optional for an unknown name; the ASSERT keeps the dereference on
  // the next line from running on an empty result.
  ASSERT_TRUE(lancamento);
  EXPECT_EQ(lancamento->WireName(), "Lan\xc3\xa7"
                                    "amentoDeLinhas");
  // Ordinals count from zero, so FromOrdinal(2) is the third listed value.
  EXPECT_EQ(TipoContaBanco::FromOrdinal(2).WireName(), "Poupan\xc3\xa7"
                                                       "a");
  // Case tells values apart.
  EXPECT_NE(TipoPropostaMultimodal("TakePayFeeder"), TipoPropostaMultimodal("TAkePayCabotagem"));
  // The listed value is spelled "TAkePayCabotagem", so this lookup with a different letter case
  // finds nothing: names are matched exactly.
  EXPECT_EQ(TipoPropostaMultimodal::FromName("TakePayCabotagem"), std::nullopt);
  EXPECT_EQ(TipoComponenteFrete().WireName(), "TODOS");
  // Ordinals follow the listing order: ValorKM at ordinal 8 is the ninth value of
  // TipoComponenteFrete.
  EXPECT_EQ(TipoComponenteFrete::FromName("ValorKM")->Ordinal(), 8u);
  EXPECT_EQ(TipoCalculoCargaFracionada::FromName("MetroCubito")->Ordinal(), 2u);
  EXPECT_EQ(TipoModal().WireName(), "Todos");
  EXPECT_EQ(Enumeradores::UnidadeMedida::FromOrdinal(6).WireName(), "M3_ST");
  // Name is the qualified type name; XmlName is the bare name used on the wire, without the
  // Enumeradores prefix.
  EXPECT_EQ(Enumeradores::UnidadeMedida::Name, "Enumeradores.UnidadeMedida");
  EXPECT_EQ(Enumeradores::UnidadeMedida::XmlName, "UnidadeMedida");
  // The same value name in two enumerations is a value of each.
  EXPECT_EQ(TipoModal("Todos").Ordinal(), 0u);
  EXPECT_EQ(OpcaoSimNao("Todos").Ordinal(), 2u);
}

// Each test gets its own TInvokableClassRegistry with ICargasDecl registered in the constructor,
// so these checks never touch the process-wide registry.
class ICargasRegistration : public ::testing::Test {
protected:
  ICargasRegistration() { RegisterTransportInterface<ICargasDecl>(registry); }
  // An empty optional from Param means the registry holds no parameter entry for that method and
  // name.
  std::optional<soap::ParamRegistration> Param(std::string_view method, std::string_view name) const {
    return registry.GetParamInfo(ICargas::Info, method, name);
  }
  soap::TInvokableClassRegistry registry;
};

// Checks the interface entry itself, then walks every method of ICargas::Info against its method
// info and its return element.
TEST_F(ICargasRegistration, InterfaceIsRegisteredWithItsNamespaceActionPatternAndStyle) {
  const auto entry = registry.GetInterface(ICargas::Info);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Namespace, "http://tempuri.org/");
  EXPECT_EQ(entry->WSDLEncoding, "utf-8");
  EXPECT_EQ(entry->DefaultSOAPAction, "http://tempuri.org/ICargas/%operationName%");
  EXPECT_EQ(entry->InvokeOptions, soap::ioDocument);
  // The GUID is compared exactly as ICargas::Info declares it.
  EXPECT_EQ(ICargas::Info.GUID, "{84AE44A1-D31A-3469-0250-07F89224BC94}");
  ASSERT_EQ(ICargas::Info.Methods.size(), 101u);
  EXPECT_EQ(entry->Methods.size(), 101u);
  EXPECT_EQ(entry->Params.size(), 187u); // 86 parameters and 101 return elements
  EXPECT_EQ(ICargas::Info.Methods[0].Name, "GerarEncaixeRetira");
  EXPECT_EQ(ICargas::Info.Methods[100].Name, "AtualizarPrevisaoEntrega");
  // The action URI is DefaultSOAPAction with %operationName% replaced by the method name.
  EXPECT_EQ(registry.GetActionURIOfInfo(ICargas::Info, "AdicionarCarga"), "http://tempuri.org/ICargas/AdicionarCarga");
  std::size_t params = 0;
  std::map<std::string_view, std::size_t> answers;
  // Each method's return element is named after the method plus "Result" (AdicionarCarga gives
  // AdicionarCargaResult). It carries only Nillable, while the method info carries Optional |
  // Nillable.
  for (const soap::MethodInfo& method : ICargas::Info.Methods) {
    params += method.Params.size();
    // answers counts methods by result type name. 54 + 5 + 5 = 64 of the 101 methods return one of
    // the three types checked below; the other 37 return other types.
    ++answers[method.Result().Name];
    const auto info = registry.GetMethodInfo(ICargas::Info, method.Name);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ReturnName, "[ReturnName=\"" + std::string(method.Name) + "Result\"]");
    EXPECT_EQ(info->XMLOptions, soap::Optional | soap::Nillable);
    const auto result = Param(method.Name, std::string(method.Name) + "Result");
    ASSERT_TRUE(result) << method.Name;
    EXPECT_EQ(result->Namespace, CargasNamespaceAttribute);
    EXPECT_EQ(result->XMLOptions, soap::Nillable);
  }
  // 157 parameters are declared across the methods, but only 86 get an entry in Params, so 71
  // declared parameters have none.
  EXPECT_EQ(params, 157u);
  EXPECT_EQ(answers["RetornoOfboolean"], 54u);
  EXPECT_EQ(answers["RetornoOfint"], 5u);
  EXPECT_EQ(answers["RetornoOfstring"], 5u);
}

// Each case gives the exact attribute text and flags expected for one parameter entry; an empty ns
// string means the entry has no namespace attribute.
TEST_F(ICargasRegistration, ParameterEntriesAreThoseTheEndpointLists) {
  const std::string base = "http://schemas.datacontract.org/2004/07/Dominio.";
  const std::string arrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
  struct Case {
    const char* method;
    const char* param;
    std::string ns; // empty: no namespace
    soap::MemberFlags flags;
  };
  // Array parameters carry Namespace and ArrayItemName in one attribute string, while the
  // enumeration parameter forma has a namespace and no flags.
  const Case cases[] = {
      {"AverbarCarga", "forma", "[Namespace=\"" + base + "Enumeradores\"]", 0},
      {"AverbarCarga", "numeroBooking", "", soap::Nillable},
      {"AtualizarFaixaTemperatura", "faixaInicial", "", soap::Nillable},
      {"AtualizarFaixaTemperatura", "faixaFinal", "", soap::Nillable},
      {"AgruparCargas", "ProtocoloCargas", "[Namespace=\"" + arrays + "\", ArrayItemName=\"int\"]", soap::Nillable},
      {"ConfirmarIntegracaoCargasAgrupadas", "ListaProtocoloCarga",
       "[Namespace=\"" + arrays + "\", ArrayItemName=\"int\"]", soap::Nillable},
      {"ConfirmarConsultaAlteracoesPedidosFinalizadas", "protocolosIntegracaoPedido",
       "[Namespace=\"" + arrays + "\", ArrayItemName=\"int\"]", soap::Nillable},
      {"AtualizarStatusPreCarga", "etapas",
       "[Namespace=\"" + base + "ObjetosDeValor.WebService.GestaoPatio\", ArrayItemName=\"AtualizacaoStatusEtapa\"]",
       soap::Nillable},
      {"VincularCargas", "protocolos",
       "[Namespace=\"" + base + "ObjetosDeValor.WebService.Carga\", ArrayItemName=\"Protocolos\"]", soap::Nillable},
      {"GerarEncaixeRetira", "carregamentoIntegracao",
       "[Namespace=\"" + base + "ObjetosDeValor.WebService.Carregamento.EncaixeRetira\"]", soap::Nillable},
      {"AdicionarAgrupamentoDeCargas", "Agrupador",
       "[Namespace=\"" + base + "ObjetosDeValor.WebService.Carga.Agrupamento\"]", soap::Nillable},
      {"EncerrarCarga", "ObservacaoEncerramento", "", soap::Nillable},
      {"InformarInicioViagemCarga", "dataHora", "", soap::Nillable},
  };
  // ASSERT stops at the first missing entry, since param is dereferenced right after; the streamed
  // names identify the failing method and parameter.
  for (const Case& c : cases) {
    const auto param = Param(c.method, c.param);
    ASSERT_TRUE(param) << c.method << "." << c.param;
    EXPECT_EQ(param->Namespace, c.ns) << c.method << "." << c.param;
    EXPECT_EQ(param->XMLOptions, c.flags) << c.method << "." << c.param;
  }
  // Plain int, boolean and decimal parameters without flags get no entry.
  for (auto [method, param] : std::initializer_list<std::pair<const char*, const char*>>{
           {"AverbarCarga", "novoValorMercadoria"},
           {"AverbarCarga", "codigoBooking"},
           {"CriarFaixaTemperatura", "faixaInicial"},
           {"CriarFaixaTemperatura", "faixaFinal"},
           {"InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada"},
       })
    EXPECT_FALSE(Param(method, param)) << method << "." << param;
  // An operation without parameters has its return element only.
  for (const char* method : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                             "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}) {
    // Adding a bool counts the Params entries whose MethodName matches. A parameterless operation
    // must give exactly 1, its return element.
    std::size_t entries = 0;
    const auto entry = registry.GetInterface(ICargas::Info);
    for (const auto& param : entry->Params)
      entries += param.MethodName == method;
    EXPECT_EQ(entries, 1u) << method;
  }
}

// Works on the process-wide registries. FinalizeServices first gives a known starting state
// whatever ran before. Then registering again, through RegisterServices and through
// RegisterCargasService directly, must leave the counts of interfaces, parameter entries and types
// unchanged.
TEST(CargasEndpoint, RegistrationRunsOncePerLoad) {
  FinalizeServices();
  RegisterServices();
  const auto interfaces = soap::InvRegistry().Interfaces();
  ASSERT_FALSE(interfaces.empty());
  // The first of the transport-management endpoints, after the delivery-monitoring, traceability and postal-code
  // services.
  ASSERT_GE(interfaces.size(), 6u);
  // Index 5 makes the cargo interface the sixth one registered; the ASSERT above keeps this index
  // in range.
  EXPECT_EQ(interfaces[5], &CargasInterface());
  const std::size_t params = soap::InvRegistry().GetInterface(CargasInterface())->Params.size();
  const std::size_t types = soap::RemTypeRegistry().Entries().size();
  RegisterServices();
  RegisterCargasService();
  EXPECT_EQ(soap::InvRegistry().Interfaces().size(), interfaces.size());
  EXPECT_EQ(soap::InvRegistry().GetInterface(CargasInterface())->Params.size(), params);
  EXPECT_EQ(soap::RemTypeRegistry().Entries().size(), types);
  // Calls FinalizeServices again, matching the call at the start, so later tests do not inherit
  // this test's registration.
  FinalizeServices();
}

} // namespace

} // namespace kelda::services::testing
