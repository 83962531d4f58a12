// What the cargo contracts single out beyond the generic checks: the coverage of those checks, lookups of every
// registered type, nested namespaces, types that share an XML name or a member name, chains of owned objects,
// enumeration values spelled as the service spells them, and masked passwords.
#include "tests/services/contract_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelda::services::testing {
namespace {

// Counts data classes: classes outside the XML Schema namespace whose parent is TRemotable itself.
// Each one must be in Covered(), and equal sizes mean Covered holds no other class, provided each
// data class is listed once.
TEST(CargoContracts, TheGenericChecksCoverEveryRegisteredDataClass) {
  std::size_t dataClasses = 0;
  for (const auto& entry : Registry().Entries()) {
    // Classes in the XML Schema namespace are skipped; they are never counted as data classes.
    if (entry.Info->Kind != soap::TypeKind::Class || entry.URI == soap::xs::SchemaNamespace)
      continue;
    const auto* cls = static_cast<const soap::TRemotableClass*>(entry.Info);
    if (cls->Parent != &soap::TRemotable::StaticClass())
      continue; // an element class
    ++dataClasses;
    EXPECT_TRUE(Covered().contains(cls)) << cls->Name;
  }
  EXPECT_EQ(Covered().size(), dataClasses);
}

// Round trip for every entry: namespace plus wire name must lead to the expected type, and the
// type must lead back to the same namespace and wire name.
TEST(CargoContracts, EveryTypeIsFoundByNamespaceAndWireNameAndBack) {
  for (const auto& entry : Registry().Entries()) {
    const soap::TypeInfo* found = Registry().URIToInfo(entry.URI, entry.WireName());
    // The expected result starts as FirstDeclaration of the entry's type and is replaced below for
    // element classes.
    const soap::TypeInfo* expected = &FirstDeclaration(*entry.Info);
    // An element class shares its data class's namespace and XML name; the lookup yields the data class.
    if (entry.Info->Kind == soap::TypeKind::Class &&
        static_cast<const soap::TRemotableClass*>(entry.Info)->Parent != &soap::TRemotable::StaticClass() &&
        entry.URI != soap::xs::SchemaNamespace)
      expected = static_cast<const soap::TRemotableClass*>(entry.Info)->Parent;
    // The failure message gives the namespace and wire name, since one XML name can occur in
    // several namespaces.
    EXPECT_EQ(found, expected) << entry.URI << " " << entry.WireName();
    // The reverse lookup goes from the entry's own type, element classes included. The ASSERT
    // stops the loop before back is dereferenced when no mapping exists.
    const auto back = Registry().InfoToURI(*entry.Info);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->URI, entry.URI);
    EXPECT_EQ(back->Name, entry.WireName());
  }
}

// Returns a reference, so it cannot signal a miss with null. It records a failure and returns
// AnyType instead; AnyType compares unequal to the expected types, and the calling test goes on.
const soap::TypeInfo& MemberType(const soap::TRemotableClass& cls, std::string_view name) {
  for (const soap::MemberInfo& member : cls.Members)
    if (member.Name == name)
      return member.Type();
  ADD_FAILURE() << cls.Name << " has no member " << name;
  return soap::xs::AnyType();
}

// Endereco is in EmbarcadorLocalidade, its Cidade type Localidade is in ObjetosDeValor, and
// Localidade's Pais and Regiao are back in EmbarcadorLocalidade. Each nested type keeps its own
// namespace, not its container's.
TEST(CargoContracts, NestedContractsKeepTheirOwnNamespace) {
  const auto& registry = Registry();
  const auto& cidade = MemberType(Endereco::StaticClass(), "Cidade");
  EXPECT_EQ(&cidade, &Localidade::StaticClass());
  EXPECT_EQ(registry.InfoToURI(Endereco::StaticClass())->URI, ns::EmbarcadorLocalidade);
  EXPECT_EQ(registry.InfoToURI(cidade)->URI, ns::ObjetosDeValor);
  EXPECT_EQ(registry.InfoToURI(MemberType(Localidade::StaticClass(), "Pais"))->URI, ns::EmbarcadorLocalidade);
  EXPECT_EQ(registry.InfoToURI(MemberType(Localidade::StaticClass(), "Regiao"))->URI, ns::EmbarcadorLocalidade);
  // Stage::Namespace is compared as one full string, so any change in its dotted suffix fails.
  EXPECT_EQ(Stage::Namespace,
            "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Rest.Unilever");
}

// Pairs of rows give one XML name in two or three namespaces; each pair must resolve to a
// different type.
TEST(CargoContracts, TypesOfOneXmlNameAreResolvedByNamespace) {
  struct Case {
    std::string_view ns;
    std::string_view xmlName;
    const soap::TypeInfo* type;
  };
  const Case cases[] = {
      {ns::EmbarcadorNFe, "NotaFiscal", &Embarcador::NFe::NotaFiscal::StaticClass()},
      {ns::WebServiceCarga, "NotaFiscal", &WebService::Carga::NotaFiscal::StaticClass()},
      {ns::EmbarcadorCTe, "NotaFiscal", &Embarcador::CTe::NotaFiscal::StaticClass()},
      {ns::EmbarcadorFrota, "Veiculo", &Embarcador::Frota::Veiculo::StaticClass()},
      {ns::WebServiceRest, "Veiculo", &WebService::Rest::Veiculo::StaticClass()},
      {ns::ObjetosDeValor, "Filial", &ObjetosDeValor::Filial::StaticClass()},
      {ns::EmbarcadorFilial, "Filial", &Embarcador::Filial::Filial::StaticClass()},
      {ns::EmbarcadorPessoas, "Empresa", &Embarcador::Pessoas::Empresa::StaticClass()},
      {ns::ObjetosDeValor, "Empresa", &ObjetosDeValor::Empresa::StaticClass()},
      {ns::WebServiceCarga, "Carga", &WebService::Carga::Carga::StaticClass()},
      {ns::WebServiceCargaResumo, "Carga", &WebService::Carga::Resumo::Carga::StaticClass()},
      {ns::WebServiceCarga, "CargaCancelamento", &WebService::Carga::CargaCancelamento::StaticClass()},
      {ns::WebServiceCargaCancelamento, "CargaCancelamento",
       &WebService::CargaCancelamento::CargaCancelamento::StaticClass()},
      {ns::WebServiceCarga, "ArrayOfPedido", &WebService::Carga::ArrayOfPedido::Type()},
      {ns::WebServiceCargaResumo, "ArrayOfPedido", &WebService::Carga::Resumo::ArrayOfPedido::Type()},
      {ns::WebServiceRestUnilever, "ArrayOfPedido", &WebService::Rest::Unilever::ArrayOfPedido::Type()},
      {ns::EmbarcadorCarga, "ArrayOfMotorista", &Embarcador::Carga::ArrayOfMotorista::Type()},
      {ns::WebServiceRest, "ArrayOfMotorista", &WebService::Rest::ArrayOfMotorista::Type()},
  };
  // The streamed namespace and name identify which of several rows with the same XML name failed.
  for (const Case& c : cases)
    EXPECT_EQ(Registry().URIToInfo(c.ns, c.xmlName), c.type) << c.ns << " " << c.xmlName;
  // Each array names the item type of its own namespace.
  EXPECT_EQ(&static_cast<const soap::ArrayTypeInfo&>(Embarcador::NFe::ArrayOfNotaFiscal::Type()).Item(),
            &Embarcador::NFe::NotaFiscal::StaticClass());
  // PedidoAgrupamento's NotasFiscal member uses the NFe array, whose item type is the NFe
  // NotaFiscal checked just above.
  EXPECT_EQ(&MemberType(PedidoAgrupamento::StaticClass(), "NotasFiscal"), &Embarcador::NFe::ArrayOfNotaFiscal::Type());
}

// Each row fixes the type of one member name in one contract. For example, Protocolo is long in
// Documentacao and in Protocolos but int in Canhoto.
TEST(CargoContracts, MembersOfOneNameTakeTheTypeOfTheirContract) {
  struct Case {
    const soap::TRemotableClass* cls;
    std::string_view member;
    const soap::TypeInfo* type;
  };
  const Case cases[] = {
      {&BookingPortageFreight::StaticClass(), "PortOfLoading", &soap::xs::String()},
      {&BookingPortageRoutingInformation::StaticClass(), "PortOfLoading", &soap::TXSDateTime::StaticClass()},
      {&BookingPortageFreight::StaticClass(), "VoyageNo", &soap::xs::String()},
      {&BookingPortageRoutingInformation::StaticClass(), "VoyageNo", &soap::xs::Int()},
      {&Embarcador::NFe::NotaFiscal::StaticClass(), "DataEmissao", &soap::xs::String()},
      {&WebService::Carga::NotaFiscal::StaticClass(), "DataEmissao", &soap::TXSDateTime::StaticClass()},
      {&Documentacao::StaticClass(), "Protocolo", &soap::xs::Long()},
      {&Canhoto::StaticClass(), "Protocolo", &soap::xs::Int()},
      {&Embarcador::Documentos::Protocolos::StaticClass(), "Protocolo", &soap::xs::Long()},
      {&Cliente::StaticClass(), "Codigo", &soap::xs::Double()},
      {&Cliente::StaticClass(), "Latitude", &soap::xs::Double()},
      {&Endereco::StaticClass(), "Latitude", &soap::xs::String()},
      {&SubareaCliente::StaticClass(), "CodigoCliente", &soap::xs::Double()},
      {&PedidoAgrupamento::StaticClass(), "Expedidor", &Pessoa::StaticClass()},
      {&Stage::StaticClass(), "Expedidor", &Cliente::StaticClass()},
      {&Stage::StaticClass(), "TipoPercurso", &Vazio::Type()},
      {&WebService::Rest::Unilever::Pedido::StaticClass(), "TipoPercurso", &TipoPercurso::StaticClass()},
      {&EnvioCancelamentoCTe::StaticClass(), "Cancelado", &soap::xs::String()},
  };
  // MemberType never returns null, so &MemberType is always a valid address to compare, even for a
  // missing member.
  for (const Case& c : cases)
    EXPECT_EQ(&MemberType(*c.cls, c.member), c.type) << c.cls->Name << "." << c.member;
}

// Members are compared in declaration order, with each name exactly as it stands, since the order
// and spelling are what goes on the wire.
TEST(CargoContracts, BookingPartsKeepTheServiceOrderAndAlwaysWriteTheirMembers) {
  std::vector<std::string_view> names;
  for (const auto& member : BookingPortageRoutingInformation::StaticClass().Members)
    names.push_back(member.Name);
  EXPECT_EQ(names, (std::vector<std::string_view>{"RoutingCode", "VoyageNo", "VesselName", "PortOfoadingLocation",
                                                  "PortOfLoading", "PortOfDischargLocation", "PortOfDischarge"}));
  // A freshly constructed BookingPortageFreight already reports BookingNumber and BookingDate as
  // stored, holding 0 and nullptr, so both are written even when never set.
  BookingPortageFreight freight;
  EXPECT_TRUE(freight.IsStored<"BookingNumber">());
  EXPECT_EQ(freight.Get<"BookingNumber">(), 0);
  EXPECT_TRUE(freight.IsStored<"BookingDate">());
  EXPECT_EQ(freight.Get<"BookingDate">(), nullptr);
  // The air status has the maritime status's members but the remarks.
  EXPECT_EQ(BookingStatusMaritme::StaticClass().Members.size(), 5u);
  EXPECT_EQ(BookingStatusAir::StaticClass().Members.size(), 4u);
}

// A chain of owned objects goes from the outside in: each holder frees what it holds before it is gone itself.
TEST(CargoContracts, ChainsOfOwnedObjectsAreFreedFromTheOutsideIn) {
  // Freed() records addresses in the order objects are destroyed. Clearing it before each block
  // lets each expected list be compared on its own.
  Freed().clear();
  {
    auto account = std::make_unique<Traced<DadosBancarios>>();
    auto holder = std::make_unique<Traced<Pessoa>>();
    auto innerAccount = std::make_unique<Traced<DadosBancarios>>();
    innerAccount->Set<"Banco">(std::make_unique<Traced<Banco>>());
    // Addresses are taken before the moves below empty the unique_ptrs. The expected order runs
    // outer to inner, so each Traced object must record itself before what it owns is freed.
    const std::vector<const void*> expected{account.get(), holder.get(), innerAccount.get(),
                                            innerAccount->Get<"Banco">()};
    // The inner link is set first: innerAccount goes into holder before holder goes into account.
    holder->Set<"DadosBancarios">(std::move(innerAccount));
    account->Set<"PortadorConta">(std::move(holder));
    // Only account is reset; by now it owns the other three, so this single reset frees all four
    // objects.
    account.reset();
    EXPECT_EQ(Freed(), expected);
  }
  Freed().clear();
  {
    // Fronteira holds another Fronteira, so one type forms a three-level chain.
    auto border = std::make_unique<Traced<Fronteira>>();
    auto other = std::make_unique<Traced<Fronteira>>();
    auto third = std::make_unique<Traced<Fronteira>>();
    const std::vector<const void*> expected{border.get(), other.get(), third.get()};
    // The links are again built from the innermost outward, so that each object is still owned by
    // its local pointer until it is moved.
    other->Set<"FronteiraOutroLado">(std::move(third));
    border->Set<"FronteiraOutroLado">(std::move(other));
    border.reset();
    EXPECT_EQ(Freed(), expected);
  }
  Freed().clear();
  {
    // A tractor unit owns its trailers, and each trailer its own.
    auto tractor = std::make_unique<Traced<Embarcador::Frota::Veiculo>>();
    auto trailer = std::make_unique<Traced<Embarcador::Frota::Veiculo>>();
    auto second = std::make_unique<Traced<Embarcador::Frota::Veiculo>>();
    second->Set<"Modelo">(std::make_unique<Traced<Modelo>>());
    // The pointers, including the Modelo owned by second, are read before second is moved into the
    // vector.
    const std::vector<const void*> expected{tractor.get(), trailer.get(), second.get(), second->Get<"Modelo">()};
    // Reboques takes a vector of owning pointers, so a trailer in that vector is freed along with
    // the vehicle that holds it.
    std::vector<std::unique_ptr<Embarcador::Frota::Veiculo>> trailers;
    trailers.push_back(std::move(second));
    trailer->Set<"Reboques">(std::move(trailers));
    std::vector<std::unique_ptr<Embarcador::Frota::Veiculo>> tractorTrailers;
    tractorTrailers.push_back(std::move(trailer));
    tractor->Set<"Reboques">(std::move(tractorTrailers));
    // The expected order is tractor, trailer, second trailer, then its Modelo: each vehicle comes
    // before its trailers.
    tractor.reset();
    EXPECT_EQ(Freed(), expected);
  }
}

// All comparisons are exact byte for byte: accents, letter case and the listed spellings must
// match.
TEST(CargoContracts, EnumerationValuesAreSpelledAsTheServiceSpellsThem) {
  EXPECT_EQ(TipoContaBanco("Poupança").WireName(), "Poupan\xc3\xa7"
                                                   "a");
  EXPECT_EQ(TipoContaBanco::FromName("Poupan\xc3\xa7"
                                     "a")
                ->Ordinal(),
            2u);
  // The spelling without the accent finds nothing; no accent folding is done on lookup.
  EXPECT_EQ(TipoContaBanco::FromName("Poupanca"), std::nullopt);
  // Wire names are compared exactly as the service lists them, with each spelling as it stands.
  EXPECT_EQ(SituacaoFilial().WireName(), "SemSitaucao");
  EXPECT_EQ(SituacaoCarga("PendeciaDocumentos").Ordinal(), 5u);
  EXPECT_EQ(SituacaoDigitalizacaoCanhoto("AgAprovocao").Ordinal(), 2u);
  EXPECT_EQ(ParametroRateioFormula().WireName(), "todos");
  EXPECT_EQ(ParametroRateioFormula::FromName("Todos"), std::nullopt);
  EXPECT_EQ(TipoIntegracao::Count, 117u);
  EXPECT_EQ(TipoIntegracao().WireName(), "NaoInformada");
  // Ordinal 116 is the last of the 117 values.
  EXPECT_EQ(TipoIntegracao::FromOrdinal(116).WireName(), "Deca");
  for (std::string_view value : {"NOX", "PH", "A52", "Frota162", "VovedOvuvezuverCIOT"})
    EXPECT_TRUE(TipoIntegracao::FromName(value)) << value;
  // "NOX" resolves above while "Nox" does not, so letter case separates these two names.
  EXPECT_EQ(TipoIntegracao::FromName("Nox"), std::nullopt);
  // A member never written holds the first value and is not sent; writing that value sends it.
  EnvioCancelamentoCarga envio;
  EXPECT_EQ(envio.Get<"Situacao">().WireName(), "AgConfirmacao");
  EXPECT_EQ(envio.Get<"SituacaoCargaNoCancelamento">().WireName(), "NaLogistica");
  EXPECT_EQ(envio.Get<"Tipo">().WireName(), "Cancelamento");
  EXPECT_FALSE(envio.IsStored<"Situacao">());
  envio.Set<"Situacao">(SituacaoCancelamentoCarga());
  EXPECT_TRUE(envio.IsStored<"Situacao">());
}

// The dump shows a string in quotes, an integer bare and the certificate password as asterisks.
TEST(CargoContracts, DebugOutputMasksTheCertificatePassword) {
  ObjetosDeValor::Empresa empresa;
  empresa.Set<"SenhaCertificado">("segredo-123");
  empresa.Set<"RazaoSocial">("Frigorífico Modelo");
  empresa.Set<"CodigoIBGECidade">(4106902);
  const std::string dump = soap::DumpObject(empresa);
  // Searching the whole dump catches the secret anywhere in the output, not only on its own line.
  EXPECT_EQ(dump.find("segredo"), std::string::npos);
  EXPECT_EQ(dump, "CodigoIBGECidade = 4106902\nRazaoSocial = \"Frigorífico Modelo\"\nSenhaCertificado = ********\n");
  // The element class wrapping Empresa masks the password the same way.
  soap::Element<ObjetosDeValor::Empresa> element;
  element.Set<"SenhaCertificado">("segredo-123");
  EXPECT_EQ(soap::DumpObject(element), "SenhaCertificado = ********\n");
}

// Each member of the dump is shown briefly. A nested object appears by class name, a null pointer
// as nil and the decimal as its string "12.500" with trailing zeros. An empty array appears as "[0
// items]" and the enumeration by its wire name. Numero appears with 0 because it was set.
TEST(CargoContracts, DebugOutputShowsNestedObjectsDatesAndArraysBriefly) {
  WebService::Carga::NotaFiscal nota;
  nota.Set<"Numero">(0);
  nota.Set<"Peso">(std::make_unique<soap::TXSDecimal>("12.500"));
  nota.Set<"Emitente">(std::make_unique<Pessoa>());
  nota.Set<"Produtos">({});
  nota.Set<"TipoOperacaoNotaFiscal">(TipoOperacaoNotaFiscal("Saida"));
  nota.Set<"Destinatario">(nullptr);
  EXPECT_EQ(soap::DumpObject(nota), "Destinatario = nil\nEmitente = Pessoa\nNumero = 0\nPeso = 12.500\n"
                                    "Produtos = [0 items]\nTipoOperacaoNotaFiscal = Saida\n");
}

} // namespace

} // namespace kelda::services::testing
