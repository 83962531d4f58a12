/*
 * These tests check how the cargo endpoint's types land in a SOAP type registry and how its
 * envelopes and pages behave at run time. Most tests build a private registry from CargasTypes()
 * through the fixture. They check that each envelope and page is registered twice under one
 * namespace, that arrays resolve in their own namespaces, and that array item names appear in
 * registration order. Other tests read member layouts and flags, track which members are stored,
 * and follow the ownership of nested pages and items through their destructors. The service test
 * works on the global registry, so it finalizes before and after to leave no registrations behind.
 */
#include "platform/soap/invoke_registry.h"
#include "services/RegisterServices.h"
#include "services/cargo/Cargas.h"
#include "services/cargo/CargasAll.h"
#include "services/cargo/ICargas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kelda::services {
namespace {

// Every envelope and page registers under this URI, and the registration tests filter and look up
// entries with it.
constexpr std::string_view ZevNs = "http://schemas.datacontract.org/2004/07/ZEV.WebService";
// Arrays of plain XML types such as int live here. A case with an empty clr resolves to this URI.
constexpr std::string_view ArraysNs = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
// A data-contract namespace is this base followed by a CLR namespace; for example, Base plus
// "Dominio.Enumeradores" gives the ns::Enumeradores value checked at the end.
constexpr std::string_view Base = "http://schemas.datacontract.org/2004/07/";

// The envelope and page types of the cargo endpoint's answers.
const std::vector<std::string> envelopesAndPages = {
    "PaginacaoOfCarregamentoYCIsJlsP",
    "PaginacaoOfint",
    "PaginacaoOfModeloVeicularYCIsJlsP",
    "PaginacaoOfProtocolosoGuvdyq5",
    "PaginacaoOfProtocolosVQbIXuKl",
    "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H",
    "PaginacaoOfTipoCargaEmbarcadorYCIsJlsP",
    "PaginacaoOfTipoOperacaoYCIsJlsP",
    "PaginacaoOfValePedagioVQbIXuKl",
    "RetornoOfAgrupamentoCargaYCIsJlsP",
    "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl",
    "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm",
    "RetornoOfArrayOfCargaIntegracaoVQbIXuKl",
    "RetornoOfArrayOfCargaSituacaoVQbIXuKl",
    "RetornoOfArrayOfCargaVQbIXuKl",
    "RetornoOfArrayOfDocumentacaooGuvdyq5",
    "RetornoOfArrayOfEDINotfisYCIsJlsP",
    "RetornoOfArrayOfProtocolosVQbIXuKl",
    "RetornoOfArrayOfRateioFreteProdutoknUzgH84",
    "RetornoOfArrayOfstringuHEDJ7Dj",
    "RetornoOfboolean",
    "RetornoOfCargaCancelamentoVQbIXuKl",
    "RetornoOfCargapqvO6z3K",
    "RetornoOfCargaVQbIXuKl",
    "RetornoOfCarregamentoPreCargaYCIsJlsP",
    "RetornoOfint",
    "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU",
    "RetornoOfPaginacaoOfint51p1vPsU",
    "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU",
    "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU",
    "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU",
    "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU",
    "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU",
    "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU",
    "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU",
    "RetornoOfProtocolosVQbIXuKl",
    "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
    "RetornoOfstring",
};

// Each TEST_F gets a new registry that holds only the cargo endpoint's types, so the counts below
// do not depend on the global registry or on earlier tests.
class CargasRegistration : public ::testing::Test {
protected:
  // The member registry is constructed before this body runs, so it can be filled here.
  CargasRegistration() { soap::RegisterTypes(registry, CargasTypes()); }
  soap::TRemotableTypeRegistry registry;
};

// The list names 9 pages and 29 envelopes, so the ZEV namespace must hold exactly 76 entries, each
// name twice.
TEST_F(CargasRegistration, EveryEnvelopeAndPageIsRegisteredAsDataAndElementClass) {
  // A multiset is needed because the data class and the element class share one wire name; a set
  // would collapse the pair and hide a missing half.
  std::multiset<std::string> registered;
  std::vector<std::string> dataClasses;
  for (const auto& entry : registry.Entries()) {
    // Arrays and other contracts live in other namespaces and are not counted here.
    if (entry.URI != ZevNs)
      continue;
    // Each envelope and page must be a non-scalar class with the default multi-reference option.
    EXPECT_EQ(entry.Info->Kind, soap::TypeKind::Class) << entry.Name;
    EXPECT_FALSE(entry.IsScalar);
    EXPECT_EQ(entry.MultiRefOpt, soap::ocDefault);
    registered.insert(entry.WireName());
    // Only data classes carry an external name. Counting them separates the 38 data classes from
    // their 38 element classes.
    if (!entry.ExtName.empty())
      dataClasses.push_back(entry.WireName());
  }
  // The exact total also rules out any extra ZEV-namespace entry that is not in the list.
  EXPECT_EQ(registered.size(), 2 * envelopesAndPages.size());
  for (const std::string& name : envelopesAndPages)
    EXPECT_EQ(registered.count(name), 2u) << name;
  // Data classes carry the XML name as external name and come first; their element classes follow.
  EXPECT_EQ(dataClasses.size(), envelopesAndPages.size());
}

// The data class and its element class must both map back to the same namespace and XML name.
TEST_F(CargasRegistration, LookupsFindTheDataClassUnderItsNamespaceAndXmlName) {
  for (const soap::TRemotableClass* cls :
       {&RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU::StaticClass(),
        &soap::Element<RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU>::StaticClass()}) {
    const auto name = registry.ClassToURI(*cls);
    // Stops this iteration's test before the result is dereferenced when the class is unknown.
    ASSERT_TRUE(name);
    EXPECT_EQ(name->URI, ZevNs);
    EXPECT_EQ(name->Name, "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU");
  }
  // The reverse lookup of a name shared by two entries must return the data class, not the element
  // class.
  EXPECT_EQ(registry.URIToClass(ZevNs, "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm"),
            &RetornoOfArrayOfCargaCancelamentog6I2ue_Sm::StaticClass());
  EXPECT_EQ(registry.URIToClass(ZevNs, "PaginacaoOfint"), &PaginacaoOfint::StaticClass());
}

// Each array type must resolve from its namespace and XML name and must report the expected item
// type.
TEST_F(CargasRegistration, ArrayTypesLiveInTheirOwnNamespaces) {
  struct Case {
    std::string clr; // empty: the serialization-arrays namespace
    const char* xmlName;
    const soap::TypeInfo* type;
    const soap::TypeInfo* item;
  };
  // Each case gives the array's namespace suffix, its XML name, the expected type and the expected
  // item type.
  const Case cases[] = {
      {"", "ArrayOfint", &ArrayOfint::Type(), &soap::xs::Int()},
      {"Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfCarga", &ArrayOfCarga::Type(),
       &WebService::Carga::Carga::StaticClass()},
      {"Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfCargaIntegracao", &ArrayOfCargaIntegracao::Type(),
       &CargaIntegracao::StaticClass()},
      {"Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfCargaAgrupadaAguardandoIntegracao",
       &ArrayOfCargaAgrupadaAguardandoIntegracao::Type(), &CargaAgrupadaAguardandoIntegracao::StaticClass()},
      {"Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfCargaSituacao", &ArrayOfCargaSituacao::Type(),
       &CargaSituacao::StaticClass()},
      {"Dominio.ObjetosDeValor.WebService.CargaCancelamento", "ArrayOfCargaCancelamento",
       &ArrayOfCargaCancelamento::Type(), &WebService::CargaCancelamento::CargaCancelamento::StaticClass()},
      {"Dominio.ObjetosDeValor.Embarcador.Documentos", "ArrayOfDocumentacao", &ArrayOfDocumentacao::Type(),
       &Documentacao::StaticClass()},
      {"Dominio.ObjetosDeValor.WebService.Pedido", "ArrayOfRetornoAlteracaoPedido",
       &ArrayOfRetornoAlteracaoPedido::Type(), &RetornoAlteracaoPedido::StaticClass()},
      {"Dominio.ObjetosDeValor.Embarcador.Documentos", "ArrayOfProtocolos",
       &Embarcador::Documentos::ArrayOfProtocolos::Type(), &Embarcador::Documentos::Protocolos::StaticClass()},
      {"Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfValePedagio", &WebService::Carga::ArrayOfValePedagio::Type(),
       &WebService::Carga::ValePedagio::StaticClass()},
      // One XML name in two namespaces: each is found in its own.
      {"Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfProtocolos", &WebService::Carga::ArrayOfProtocolos::Type(),
       &WebService::Carga::Protocolos::StaticClass()},
  };
  for (const Case& c : cases) {
    // For example, "Dominio.ObjetosDeValor.WebService.Carga" becomes Base plus that suffix, and ""
    // becomes ArraysNs.
    const std::string uri = c.clr.empty() ? std::string(ArraysNs) : std::string(Base) + c.clr;
    EXPECT_EQ(registry.URIToInfo(uri, c.xmlName), c.type) << c.xmlName;
    // The cast presumes that every expected type is an array type; Item() is then compared by
    // identity with the expected item type.
    EXPECT_EQ(&static_cast<const soap::ArrayTypeInfo*>(c.type)->Item(), c.item) << c.xmlName;
  }
  // A qualified array keeps its own name and travels under its XML name.
  const auto entries = registry.Entries();
  const auto qualified = std::find_if(entries.begin(), entries.end(), [](const auto& e) {
    return e.Info == &Embarcador::Documentos::ArrayOfProtocolos::Type();
  });
  // Guards the dereferences below against a missing entry.
  ASSERT_NE(qualified, entries.end());
  EXPECT_EQ(qualified->Name, "Embarcador.Documentos.ArrayOfProtocolos");
  EXPECT_EQ(qualified->ExtName, "ArrayOfProtocolos");
}

// Every array member registers its item name right after its data class, in the order of the registration table.
TEST_F(CargasRegistration, ArrayMembersRegisterTheirItemNames) {
  // Each case is a class, one of its array members and the item element name expected for that
  // member.
  struct Case {
    const soap::TRemotableClass* cls;
    const char* member;
    const char* item;
  };
  // The order of this table must match the order in which the names are registered, because the
  // loop compares entries by index.
  const Case cases[] = {
      {&GrupoPessoa::StaticClass(), "ModelosVeiculares", "ModeloVeicular"},
      {&GrupoPessoa::StaticClass(), "TiposOperacaoes", "TipoOperacao"},
      {&WebService::Rest::Veiculo::StaticClass(), "Reboques", "Veiculo"},
      {&WebService::Rest::Unilever::Pedido::StaticClass(), "Stage", "Stage"},
      {&Agrupador::StaticClass(), "Pedidos", "PedidoAgrupamento"},
      {&Agrupador::StaticClass(), "Roteirizacao", "Roteirizacao"},
      {&CargaIntegracaoCompleta::StaticClass(), "Pedidos", "Pedido"},
      {&TipoCargaEmbarcador::StaticClass(), "CNPJsDoTipoCargaNoEmbarcador", "string"},
      {&DocumentoTransporte::StaticClass(), "Lacres", "string"},
      {&DocumentoTransporte::StaticClass(), "Motoristas", "Motorista"},
      {&DocumentoTransporte::StaticClass(), "Pedido", "Pedido"},
      {&Embarcador::Frota::Veiculo::StaticClass(), "Anexos", "Anexo"},
      {&Embarcador::Frota::Veiculo::StaticClass(), "Equipamentos", "Equipamento"},
      {&Embarcador::Frota::Veiculo::StaticClass(), "Motoristas", "Motorista"},
      {&Embarcador::Frota::Veiculo::StaticClass(), "Reboques", "Veiculo"},
      {&BlocosPedidosCarregamento::StaticClass(), "BlocosCarregamento", "BlocoCarregamento"},
      {&PaginacaoOfProtocolosoGuvdyq5::StaticClass(), "Itens", "Protocolos"},
      {&PaginacaoOfint::StaticClass(), "Itens", "int"},
      {&RetornoOfArrayOfDocumentacaooGuvdyq5::StaticClass(), "Objeto", "Documentacao"},
      {&PaginacaoOfModeloVeicularYCIsJlsP::StaticClass(), "Itens", "ModeloVeicular"},
      {&RetornoOfArrayOfCargaSituacaoVQbIXuKl::StaticClass(), "Objeto", "CargaSituacao"},
      {&RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl::StaticClass(), "Objeto",
       "CargaAgrupadaAguardandoIntegracao"},
      {&RetornoOfArrayOfCargaIntegracaoVQbIXuKl::StaticClass(), "Objeto", "CargaIntegracao"},
      {&PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H::StaticClass(), "Itens", "RetornoAlteracaoPedido"},
      {&PaginacaoOfValePedagioVQbIXuKl::StaticClass(), "Itens", "ValePedagio"},
      {&RetornoOfArrayOfstringuHEDJ7Dj::StaticClass(), "Objeto", "string"},
      {&RetornoOfArrayOfCargaCancelamentog6I2ue_Sm::StaticClass(), "Objeto", "CargaCancelamento"},
      {&EnvioCancelamentoCarga::StaticClass(), "AverbacaoCTes", "EnvioCancelamentoAverbacaoCTe"},
      {&EnvioCancelamentoCarga::StaticClass(), "CTes", "EnvioCancelamentoCTe"},
      {&WebService::Carga::Resumo::Carga::StaticClass(), "Pedidos", "Pedido"},
      {&WebService::Carga::Resumo::Pedido::StaticClass(), "CTe", "Documento"},
      {&WebService::Carga::Resumo::Pedido::StaticClass(), "NFSe", "Documento"},
      {&RetornoOfArrayOfCargaVQbIXuKl::StaticClass(), "Objeto", "Carga"},
      {&PaginacaoOfTipoOperacaoYCIsJlsP::StaticClass(), "Itens", "TipoOperacao"},
      {&PedidoAgrupamento::StaticClass(), "NotasFiscal", "NotaFiscal"},
      {&CargaAgrupadaAguardandoIntegracao::StaticClass(), "CargasFilhas", "CargaFilhaAguardandoIntegracao"},
      {&CargaPreCalculoFrete::StaticClass(), "DadosPedidos", "CargaPreCalculoFreteDadosPedido"},
      {&WebService::Carga::ValePedagio::StaticClass(), "PracasValePedagio", "PracaValePedagio"},
      {&DadosTransporte::StaticClass(), "Motoristas", "Motorista"},
      {&WebService::Carga::Carga::StaticClass(), "Motoristas", "Motorista"},
      {&WebService::Carga::Carga::StaticClass(), "Pedidos", "Pedido"},
      {&WebService::Carga::NotaFiscal::StaticClass(), "Produtos", "Produto"},
      {&Cliente::StaticClass(), "Cidades", "anyType"},
      {&Cliente::StaticClass(), "Subareas", "SubareaCliente"},
      {&Embarcador::NFe::NotaFiscal::StaticClass(), "Containeres", "Container"},
      {&Embarcador::NFe::NotaFiscal::StaticClass(), "Produtos", "Produto"},
      {&Embarcador::NFe::NotaFiscal::StaticClass(), "Volumes", "Volume"},
      {&ModalAquaviarioContainer::StaticClass(), "Documentos", "ModalAquaviarioContainerDocumento"},
      {&ModalRodoviario::StaticClass(), "Motoristas", "Motorista"},
      {&ModalRodoviario::StaticClass(), "Veiculos", "Veiculo"},
      {&Embarcador::CTe::CTe::StaticClass(), "Containers", "ModalAquaviarioContainer"},
      {&Embarcador::CTe::CTe::StaticClass(), "DocumentosAnteriores", "DocumentoAnterior"},
      {&Embarcador::CTe::CTe::StaticClass(), "DocumentosAnterioresDePapel", "DocumentoAnteriorPapel"},
      {&Embarcador::CTe::CTe::StaticClass(), "NFEs", "NFe"},
      {&Embarcador::CTe::CTe::StaticClass(), "NotasFiscais", "NotaFiscal"},
      {&Embarcador::CTe::CTe::StaticClass(), "ObservacoesContribuinte", "Observacao"},
      {&Embarcador::CTe::CTe::StaticClass(), "ObservacoesFisco", "Observacao"},
      {&Embarcador::CTe::CTe::StaticClass(), "OutrosDocumentos", "OutroDocumento"},
      {&Embarcador::CTe::CTe::StaticClass(), "ProdutosPerigosos", "ProdutoPerigoso"},
      {&Embarcador::CTe::CTe::StaticClass(), "QuantidadesCarga", "QuantidadeCarga"},
      {&Embarcador::CTe::CTe::StaticClass(), "Seguros", "Seguro"},
      {&CTeAnterior::StaticClass(), "Notas", "CTeAnteriorNota"},
      {&CargaDocumentos::StaticClass(), "Conhecimentos", "CTe"},
      {&WebService::CTe::CTe::StaticClass(), "Containeres", "Container"},
      {&WebService::CTe::CTe::StaticClass(), "ContasContabeis", "ContaContabil"},
      {&WebService::CTe::CTe::StaticClass(), "Documentos", "DocumentosCTe"},
      {&WebService::CTe::CTe::StaticClass(), "DocumentosAnterior", "CTeAnterior"},
      {&WebService::CTe::CTe::StaticClass(), "Motoristas", "Motorista"},
      {&WebService::CTe::CTe::StaticClass(), "ObservacoesContribuinte", "Observacao"},
      {&WebService::CTe::CTe::StaticClass(), "ProtocolosDePedidos", "int"},
      {&PaginacaoOfProtocolosVQbIXuKl::StaticClass(), "Itens", "Protocolos"},
      {&RetornoOfArrayOfProtocolosVQbIXuKl::StaticClass(), "Objeto", "Protocolos"},
      {&ModalMultimodal::StaticClass(), "Containers", "ModalMultimodalContainer"},
      {&ModalMultimodalContainer::StaticClass(), "Documentos", "ModalMultimodalContainerDocumento"},
      {&ModalFerroviario::StaticClass(), "Ferrovias", "ModalFerroviarioFerrovia"},
      {&ModalAereo::StaticClass(), "Manuseios", "ModalAereoManuseio"},
      {&ModalAquaviario::StaticClass(), "Balsas", "ModalAquaviarioBalsa"},
      {&CargaAtualizacaoRolagem::StaticClass(), "Transbordo", "Transbordo"},
      {&WebService::Carga::Pedido::StaticClass(), "CNPJsDestinatariosNaoAutorizados", "string"},
      {&WebService::Carga::Pedido::StaticClass(), "NotasFiscais", "NotaFiscal"},
      {&WebService::Carga::Pedido::StaticClass(), "Produtos", "CargaPedidoProduto"},
      {&WebService::Carga::Pedido::StaticClass(), "ProdutosPedido", "Produto"},
      {&WebService::Carga::Pedido::StaticClass(), "Transbordo", "Transbordo"},
      {&Embarcador::Carga::Carregamento::StaticClass(), "BlocosPedidosCarregamento", "BlocosPedidosCarregamento"},
      {&Embarcador::Carga::Carregamento::StaticClass(), "ProtocolosPedidos", "int"},
      {&Viagem::StaticClass(), "Schedules", "Schedule"},
      {&CargaIntegracao::StaticClass(), "BlocosCarregamento", "BlocoCarregamento"},
      {&CargaIntegracao::StaticClass(), "CNPJsDestinatariosNaoAutorizados", "string"},
      {&CargaIntegracao::StaticClass(), "CTes", "CTe"},
      {&CargaIntegracao::StaticClass(), "ChavesCTes", "string"},
      {&CargaIntegracao::StaticClass(), "DiasRestricaoEntrega", "DiaSemana"},
      {&CargaIntegracao::StaticClass(), "Distribuicoes", "Distribuicao"},
      {&CargaIntegracao::StaticClass(), "Lacres", "string"},
      {&CargaIntegracao::StaticClass(), "Motoristas", "Motorista"},
      {&CargaIntegracao::StaticClass(), "NotasFiscais", "NotaFiscal"},
      {&CargaIntegracao::StaticClass(), "Produtos", "Produto"},
      {&CargaIntegracao::StaticClass(), "Transbordo", "Transbordo"},
      {&PaginacaoOfTipoCargaEmbarcadorYCIsJlsP::StaticClass(), "Itens", "TipoCargaEmbarcador"},
      {&TipoOperacao::StaticClass(), "CNPJsDaOperacao", "string"},
      {&TipoOperacao::StaticClass(), "CNPJsDestinatariosNaoAutorizados", "string"},
      {&RateioFreteProduto::StaticClass(), "ListaRateioComponentes", "RateioFreteProdutoComponentes"},
      {&Embarcador::Pedido::Produto::StaticClass(), "Filiais", "Filiais"},
      {&Embarcador::Pedido::Produto::StaticClass(), "Organizacao", "Organizacao"},
      {&Embarcador::Pedido::Produto::StaticClass(), "ProdutoDivisoesCapacidade", "ProdutoDivisaoCapacidade"},
      {&Embarcador::Pedido::Produto::StaticClass(), "ProdutoLotes", "Lote"},
      {&RetornoOfArrayOfRateioFreteProdutoknUzgH84::StaticClass(), "Objeto", "RateioFreteProduto"},
      {&ModeloVeicular::StaticClass(), "DivisaoCapacidade", "DivisaoCapacidadeModeloVeicular"},
      {&Embarcador::Carga::Motorista::StaticClass(), "ListaContatos", "MotoristaContato"},
      {&Embarcador::Carga::Motorista::StaticClass(), "ListaDadosBancarios", "DadosBancarios"},
      {&FreteValor::StaticClass(), "ComponentesAdicionais", "ComponenteAdicional"},
      {&WebService::Carregamento::EncaixeRetira::Carregamento::StaticClass(), "Pedidos", "Pedido"},
      {&WebService::Carregamento::EncaixeRetira::Pedido::StaticClass(), "Produtos", "Produto"},
      {&AgrupamentoCarga::StaticClass(), "ProtocoloCargasAgrupadas", "int"},
      {&RetornoOfArrayOfEDINotfisYCIsJlsP::StaticClass(), "Objeto", "EDINotfis"},
      {&FreteNegociado::StaticClass(), "Aprovadores", "FreteNegociadoAprovador"},
      {&CarregamentoPreCarga::StaticClass(), "Motoristas", "Motorista"},
      {&PaginacaoOfCarregamentoYCIsJlsP::StaticClass(), "Itens", "Carregamento"},
  };
  // The registry's external property names come back in registration order, one entry for each
  // class and member pair.
  const auto names = registry.ExternalPropNames();
  // Equal sizes mean that no member is registered without a case and no case is left unregistered.
  ASSERT_EQ(names.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // For example, GrupoPessoa's ModelosVeiculares member expects the text
    // [ArrayItemName="ModeloVeicular"].
    const std::string expected = std::string("[ArrayItemName=\"") + c.item + "\"]";
    EXPECT_EQ(names[i].Info, c.cls) << c.cls->Name; // in registration order
    // Looking up by class and member must return the same annotation the entry holds.
    EXPECT_EQ(registry.GetExternalPropName(*c.cls, c.member), expected) << c.cls->Name;
  }
  // The element class finds the names of its data class; an envelope of a page has no array of its own.
  EXPECT_EQ(registry.GetExternalPropName(soap::Element<PaginacaoOfint>::StaticClass(), "Itens"),
            "[ArrayItemName=\"int\"]");
  // Objeto holds a page, not an array, so no annotation exists and the lookup returns the member
  // name unchanged.
  EXPECT_EQ(registry.GetExternalPropName(RetornoOfPaginacaoOfint51p1vPsU::StaticClass(), "Objeto"), "Objeto");
}

// Members are listed in alphabetical wire order. Only the message code and the status are
// non-nillable.
TEST(CargasEnvelopes, LayoutsHaveTheirMembersInWireOrder) {
  // Members is read from the static class description, so no instance is needed.
  const auto envelope = RetornoOfCargaVQbIXuKl::StaticClass().Members;
  ASSERT_EQ(envelope.size(), 5u);
  const char* names[] = {"CodigoMensagem", "DataRetorno", "Mensagem", "Objeto", "Status"};
  const soap::MemberFlags flags[] = {soap::Optional, soap::Optional | soap::Nillable, soap::Optional | soap::Nillable,
                                     soap::Optional | soap::Nillable, soap::Optional};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(envelope[i].Name, names[i]);
    EXPECT_EQ(envelope[i].Flags, flags[i]) << names[i];
  }
  // DataRetorno is typed as xs:string and not as a date type.
  EXPECT_EQ(&envelope[1].Type(), &soap::xs::String()); // the date of the answer travels as text
  // Objeto points at the Carga contract class itself.
  EXPECT_EQ(&envelope[3].Type(), &WebService::Carga::Carga::StaticClass());

  // A page has only the item array and the total count. The array may be nil; the count may only
  // be absent.
  const auto page = PaginacaoOfValePedagioVQbIXuKl::StaticClass().Members;
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0].Name, "Itens");
  EXPECT_EQ(page[0].Flags, soap::Optional | soap::Nillable);
  EXPECT_EQ(&page[0].Type(), &WebService::Carga::ArrayOfValePedagio::Type());
  EXPECT_EQ(page[1].Name, "NumeroTotalDeRegistro");
  EXPECT_EQ(page[1].Flags, soap::Optional);
}

// Index 3 is Objeto in the layout above. Ints, booleans and the cancellation enum cannot be nil,
// while strings, arrays and pages can.
TEST(CargasEnvelopes, ResultOfAPlainValueIsNeverNil) {
  auto objeto = [](const soap::TRemotableClass& cls) { return cls.Members[3].Flags; };
  EXPECT_EQ(objeto(RetornoOfint::StaticClass()), soap::Optional);
  EXPECT_EQ(objeto(RetornoOfboolean::StaticClass()), soap::Optional);
  EXPECT_EQ(objeto(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX::StaticClass()), soap::Optional);
  EXPECT_EQ(objeto(RetornoOfstring::StaticClass()), soap::Optional | soap::Nillable);
  EXPECT_EQ(objeto(RetornoOfArrayOfstringuHEDJ7Dj::StaticClass()), soap::Optional | soap::Nillable);
  EXPECT_EQ(objeto(RetornoOfPaginacaoOfint51p1vPsU::StaticClass()), soap::Optional | soap::Nillable);
  // The cancellation envelope's Objeto is the enumeration type, which is why it is not nillable.
  EXPECT_EQ(&RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX::StaticClass().Members[3].Type(),
            &RetornoSolicitacaoCancelamento::Type());
}

TEST(CargasEnvelopes, OnlyTheMembersWrittenAreStored) {
  RetornoOfint envelope;
  // Writing a value marks the member stored even when the value is false.
  envelope.Set<"Status">(false);
  EXPECT_TRUE(envelope.IsStored<"Status">());
  // Members 0 to 3 (CodigoMensagem to Objeto) must stay unstored after only Status was written.
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_FALSE(envelope.StaticClass().Members[i].Stored(envelope)) << envelope.StaticClass().Members[i].Name;
  // A zero value still counts as written.
  envelope.Set<"Objeto">(0);
  EXPECT_TRUE(envelope.IsStored<"Objeto">());
  EXPECT_EQ(envelope.Get<"Objeto">(), 0);

  RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX cancelamento;
  // Reading an unset enum member returns a default value without marking the member stored.
  EXPECT_EQ(cancelamento.Get<"Objeto">().WireName(), "Cancelada");
  EXPECT_FALSE(cancelamento.IsStored<"Objeto">());
  // Setting by wire name selects the enumerator, and its ordinal is then read back.
  cancelamento.Set<"Objeto">(RetornoSolicitacaoCancelamento("AguardandoAprovacao"));
  EXPECT_EQ(cancelamento.Get<"Objeto">().Ordinal(), 3u);
}

// Tags are appended by the traced destructors below. Each test that reads this log clears it
// first, because it is shared global state.
std::vector<std::string> freed;

// Because of the override, ValePedagio's destructor is virtual, so deleting through a base pointer
// still logs this tag.
class TracedValePedagio : public WebService::Carga::ValePedagio {
public:
  explicit TracedValePedagio(std::string tag) : tag_(std::move(tag)) {}
  ~TracedValePedagio() override { freed.push_back(tag_); }

private:
  std::string tag_;
};

// Logs "página" when the page is destroyed, ahead of its own members.
class TracedPage : public PaginacaoOfValePedagioVQbIXuKl {
public:
  ~TracedPage() override { freed.push_back("página"); }
};

// The envelope owns the page and the page owns the items, so one reset must release all three
// levels.
TEST(CargasEnvelopes, DestroyingAnEnvelopeOfAPageFreesThePageAndEveryItem) {
  freed.clear();
  auto page = std::make_unique<TracedPage>();
  // Base-class pointers to traced objects check that the destructor runs through the virtual call.
  std::vector<std::unique_ptr<WebService::Carga::ValePedagio>> items;
  items.push_back(std::make_unique<TracedValePedagio>("vale 1"));
  items.push_back(std::make_unique<TracedValePedagio>("vale 2"));
  page->Set<"Itens">(std::move(items));
  page->Set<"NumeroTotalDeRegistro">(2);
  auto envelope = std::make_unique<RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU>();
  // Ownership of the page moves into the envelope, so the local page pointer is empty from here
  // on.
  envelope->Set<"Objeto">(std::move(page));
  envelope->Set<"Mensagem">("");
  // Confirms that both items reached the page through the envelope before anything is freed.
  ASSERT_EQ(envelope->Get<"Objeto">()->Get<"Itens">().size(), 2u);
  // Destroys the envelope, which destroys the page it owns, which destroys the items.
  envelope.reset();
  // The page's destructor body runs before its members are destroyed, so "página" comes first,
  // then the items in the order they were added.
  EXPECT_EQ(freed, (std::vector<std::string>{"página", "vale 1", "vale 2"}));
}

// An element-class envelope that holds a real item and a null item must free the one and skip the
// other.
TEST(CargasEnvelopes, EnvelopeOfAnArrayFreesItsContractItems) {
  freed.clear();
  {
    // The element class wraps the envelope and owns the same Objeto member.
    soap::Element<RetornoOfArrayOfCargaVQbIXuKl> envelope;
    std::vector<std::unique_ptr<WebService::Carga::Carga>> cargas;
    cargas.push_back(std::make_unique<WebService::Carga::Carga>());
    // A null slot must survive both storage and destruction.
    cargas.push_back(nullptr);
    envelope.Set<"Objeto">(std::move(cargas));
    // Plain items are values: the envelope of strings and the page of integers hold no objects.
    RetornoOfArrayOfstringuHEDJ7Dj strings;
    strings.Set<"Objeto">({"recibo 1", "recibo 2"});
    PaginacaoOfint integers;
    integers.Set<"Itens">({1, 2, 3});
    EXPECT_EQ(integers.Get<"Itens">().back(), 3);
  }
  SUCCEED(); // the sanitizer build proves that nothing leaked and nothing was freed twice
}

// The global registry is shared by every test in the binary. This test finalizes first and last,
// so counts start from the built-ins and no registrations outlive it.
TEST(CargasService, RegistersOncePerLoad) {
  FinalizeServices();
  // Entries that remain after finalizing form the baseline that service registration adds to.
  const std::size_t builtIns = soap::RemTypeRegistry().Entries().size();
  RegisterServices();
  const std::size_t afterFirst = soap::RemTypeRegistry().Entries().size();
  const std::size_t namesAfterFirst = soap::RemTypeRegistry().ExternalPropNames().size();
  // The cargo types are at least part of what is added; the other services add more.
  EXPECT_GE(afterFirst - builtIns, CargasTypes().size()); // the cargo endpoint's types, then the other services'
  EXPECT_TRUE(soap::RemTypeRegistry().IsRegistered(Enumeradores::UnidadeMedida::Type()));
  EXPECT_EQ(soap::RemTypeRegistry().URIToClass(ZevNs, "RetornoOfboolean"), &RetornoOfboolean::StaticClass());

  // A second full registration and a direct cargo registration must add neither entries nor
  // item-name annotations.
  RegisterServices();
  RegisterCargasService();
  EXPECT_EQ(soap::RemTypeRegistry().Entries().size(), afterFirst);
  EXPECT_EQ(soap::RemTypeRegistry().ExternalPropNames().size(), namesAfterFirst);

  // Unloading discards the registrations; the next load registers anew.
  FinalizeServices();
  // After unloading, a name that resolved before must no longer resolve.
  EXPECT_EQ(soap::RemTypeRegistry().URIToClass(ZevNs, "RetornoOfboolean"), nullptr);
  RegisterServices();
  // Reloading must give exactly the count of the first load.
  EXPECT_EQ(soap::RemTypeRegistry().Entries().size(), afterFirst);
  FinalizeServices();
}

// Each data-contract namespace constant must equal Base plus its CLR namespace. The service
// default namespace and the arrays namespace stand apart from that base.
TEST(CargasNamespaces, DataContractNamespacesFollowTheBase) {
  EXPECT_EQ(ns::ZEVWebService, ZevNs);
  EXPECT_EQ(ns::EmbarcadorCarga, "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga");
  EXPECT_EQ(ns::Enumeradores, "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores");
  EXPECT_EQ(ns::ServiceDefault, "http://tempuri.org/");
  EXPECT_EQ(ArrayOfint::Namespace, ArraysNs);
}

} // namespace

} // namespace kelda::services
