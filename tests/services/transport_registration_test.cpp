/*
 * Checks that a declared SOAP interface reports its name, GUID, operations and parameter types in
 * declaration order. It also checks that registering the interface as a transport interface fills
 * an invokable registry with its namespace, encoding, document invocation, action URIs, method
 * entries and per-parameter entries. The declaration holds one operation per kind of parameter, so
 * the expected entry list shows which kinds earn a registry entry and which attribute text each
 * receives.
 */
#include "services/cargo/CargasAll.h"
#include "services/cargo/TransportRegistration.h"

#include <gtest/gtest.h>

namespace kelda::services {
namespace {

// A few operations of the cargo endpoint, one of each kind of parameter.
inline constexpr auto ICargasDecl = soap::Interface(
    "ICargas", "{84AE44A1-D31A-3469-0250-07F89224BC94}",
    soap::Operation<RetornoOfboolean>("ConfirmarFrete",
                                      soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("InformarSeparacaoMercadoria", soap::Param<int>("protocolo"),
                                      soap::Param<int>("percentualSeparacao"),
                                      soap::Param<bool>("separacaoMercadoriaConfirmada")),
    soap::Operation<RetornoOfboolean>("AlterarQuantidadeContainerBooking", soap::Param<int>("novaQuantidade"),
                                      soap::Param<std::string>("numeroBooking", soap::Nillable)),
    soap::Operation<RetornoOfArrayOfCargaVQbIXuKl>("BuscarCargasPorTransportador"),
    soap::Operation<RetornoOfint>("AgruparCargas", soap::Param<ArrayOfint>("ProtocoloCargas", soap::Nillable)),
    soap::Operation<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX>(
        "Cancelar", soap::Param<RetornoSolicitacaoCancelamento>("situacao")));
using ICargas = soap::Invokable<ICargasDecl>;

// Namespace attribute that every operation's result entry carries, whatever type the operation
// returns.
constexpr std::string_view ZevAttribute = "[Namespace=\"http://schemas.datacontract.org/2004/07/ZEV.WebService\"]";

// Methods are indexed in declaration order: 0 is ConfirmarFrete, 1 InformarSeparacaoMercadoria and
// 3 BuscarCargasPorTransportador, which takes no parameters. Types are compared by address, so
// each type must resolve to a single info object.
TEST(TransportRegistration, InterfaceInformationFollowsTheDeclaration) {
  const soap::InterfaceInfo& info = ICargas::Info;
  EXPECT_EQ(info.Name, "ICargas");
  EXPECT_EQ(info.GUID, "{84AE44A1-D31A-3469-0250-07F89224BC94}");
  ASSERT_EQ(info.Methods.size(), 6u);
  EXPECT_EQ(info.Methods[1].Name, "InformarSeparacaoMercadoria");
  ASSERT_EQ(info.Methods[1].Params.size(), 3u);
  EXPECT_EQ(info.Methods[1].Params[2].Name, "separacaoMercadoriaConfirmada");
  // A bool parameter resolves to the XML Schema boolean type info, not to a class.
  EXPECT_EQ(&info.Methods[1].Params[2].Type(), &soap::xs::Boolean());
  EXPECT_EQ(&info.Methods[0].Params[0].Type(), &WebService::Carga::Protocolos::StaticClass());
  EXPECT_EQ(&info.Methods[3].Result(), &RetornoOfArrayOfCargaVQbIXuKl::StaticClass());
  EXPECT_TRUE(info.Methods[3].Params.empty());
}

TEST(TransportRegistration, RegistersActionsReturnElementsAndParameters) {
  soap::TInvokableClassRegistry registry;
  RegisterTransportInterface<ICargasDecl>(registry);
  const auto entry = registry.GetInterface(ICargas::Info);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Namespace, "http://tempuri.org/");
  EXPECT_EQ(entry->WSDLEncoding, "utf-8");
  EXPECT_EQ(entry->InvokeOptions, soap::ioDocument); // SOAP 1.1, document style
  // The action URI is the namespace followed by the interface name and the operation name.
  EXPECT_EQ(registry.GetActionURIOfInfo(ICargas::Info, "ConfirmarFrete"), "http://tempuri.org/ICargas/ConfirmarFrete");

  ASSERT_EQ(entry->Methods.size(), 6u);
  EXPECT_EQ(entry->Methods[0].InternalName, "ConfirmarFrete");
  EXPECT_EQ(entry->Methods[0].ExternalName, "");
  // The return name is an attribute text built from the operation name plus "Result". An
  // XMLOptions of 5 is the same value an Optional | Nillable method registration yields.
  EXPECT_EQ(entry->Methods[0].ReturnName, "[ReturnName=\"ConfirmarFreteResult\"]");
  EXPECT_EQ(entry->Methods[0].XMLOptions, 5u);

  // One expected parameter entry: the owning method, the parameter or result name, the Namespace
  // attribute text and the XML flags.
  struct Expected {
    const char* method;
    const char* param;
    std::string attribute;
    soap::MemberFlags flags;
  };
  // Entries follow operation order, with each operation's parameters before its result entry. Ints
  // and bools are skipped, and a nillable string gets an entry with an empty attribute. An array
  // parameter adds its item name to its namespace, and every result gets ZevAttribute. Flag 4
  // appears on each nillable parameter and on every result, and 0 on the non-nillable enumeration
  // parameter.
  const Expected expected[] = {
      {"ConfirmarFrete", "protocolo",
       "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\"]", 4},
      {"ConfirmarFrete", "ConfirmarFreteResult", std::string(ZevAttribute), 4},
      // Plain integers and Booleans get no entry of their own.
      {"InformarSeparacaoMercadoria", "InformarSeparacaoMercadoriaResult", std::string(ZevAttribute), 4},
      {"AlterarQuantidadeContainerBooking", "numeroBooking", "", 4},
      {"AlterarQuantidadeContainerBooking", "AlterarQuantidadeContainerBookingResult", std::string(ZevAttribute), 4},
      {"BuscarCargasPorTransportador", "BuscarCargasPorTransportadorResult", std::string(ZevAttribute), 4},
      {"AgruparCargas", "ProtocoloCargas",
       "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", ArrayItemName=\"int\"]", 4},
      {"AgruparCargas", "AgruparCargasResult", std::string(ZevAttribute), 4},
      // An enumeration names its namespace and carries no flag.
      {"Cancelar", "situacao",
       "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores\"]", 0},
      {"Cancelar", "CancelarResult", std::string(ZevAttribute), 4},
  };
  // Checking the count first keeps the loop from indexing past Params when entries are missing.
  ASSERT_EQ(entry->Params.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& param = entry->Params[i];
    // Streaming the index into each failure shows which of the ten entries mismatched.
    EXPECT_EQ(param.MethodName, expected[i].method) << i;
    EXPECT_EQ(param.InternalName, expected[i].param) << i;
    EXPECT_EQ(param.ExternalName, "") << i;
    EXPECT_EQ(param.Namespace, expected[i].attribute) << i;
    EXPECT_EQ(param.XMLOptions, expected[i].flags) << i;
  }
}

} // namespace

} // namespace kelda::services
