#include "tools/kelda-host/soap_command.h"

#include "platform/soap/contract.h"
#include "platform/soap/interface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace kelda::host_tool {
namespace {

constexpr std::string_view Ns = "http://exemplo.test/Contratos";

inline constexpr auto CorDecl = soap::DeclareEnumeration("Cor", Ns, {"Azul", "Poupança"});
using Cor = soap::Enumeration<CorDecl>;
class Item;
inline constexpr soap::ArrayDecl ArrayOfItemDecl{"ArrayOfItem", Ns, "Item", "Teste.ArrayOfItem"};
using ArrayOfItem = soap::ArrayOf<Item, ArrayOfItemDecl>;
inline constexpr auto ItemContract = soap::Contract("Item", Ns, soap::Member<int>("Codigo", soap::Required));
class Item : public soap::DataContract<Item, ItemContract> {};
inline constexpr auto CaixaContract =
    soap::Contract("Caixa", Ns,                                                                     //
                   soap::Member<Cor>("Cor", soap::Optional),                                        //
                   soap::Member<ArrayOfItem>("Itens", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("Senha", soap::Optional | soap::Nillable).AsSecret(), //
                   soap::Member<soap::TXSDateTime>("Quando", soap::Optional))
        .Named("Teste.Caixa");
class Caixa : public soap::DataContract<Caixa, CaixaContract> {};

inline constexpr auto IServicoDecl = soap::Interface(
    "IServico", "{00000000-0000-0000-0000-000000000001}",
    soap::Operation<Caixa>("Guardar", soap::Param<Caixa>("caixa", soap::Nillable), soap::Param<int>("quantidade")));
using IServico = soap::Invokable<IServicoDecl>;

TEST(SoapCommand, TypesListEveryEntryWithItsMembersValuesAndTotals) {
  soap::TRemotableTypeRegistry types;
  const soap::TypeRegistration registrations[] = {soap::XSInfo<Cor>, soap::XSInfo<ArrayOfItem>, soap::XSClass<Caixa>,
                                                  soap::XSClass<Item>, soap::XSElement<Caixa>};
  soap::RegisterTypes(types, registrations);
  std::ostringstream out;
  PrintTypes(types, out);
  const std::string text = out.str();
  const std::string expected = "enum\tCor\thttp://exemplo.test/Contratos\tCor\n"
                               "\tAzul\n"
                               "\tPoupança\n"
                               "array\tTeste.ArrayOfItem\thttp://exemplo.test/Contratos\tArrayOfItem\n"
                               "class\tTeste.Caixa\thttp://exemplo.test/Contratos\tCaixa\n"
                               "\tCor\t-\tCor\toptional\n"
                               "\tItens\t[ArrayItemName=\"Item\"]\tTeste.ArrayOfItem\toptional, nillable\n"
                               "\tSenha\t-\tstring\toptional, nillable\tpassword\n"
                               "\tQuando\t-\tdateTime\toptional\n"
                               "class\tItem\thttp://exemplo.test/Contratos\tItem\n"
                               "\tCodigo\t-\tint\trequired\n"
                               "element\tCaixa\thttp://exemplo.test/Contratos\tCaixa\n"
                               "totals: 10 xs, 2 classes, 1 elements, 1 enumerations, 1 arrays, 5 members, 1 item "
                               "names\n";
  ASSERT_NE(text.find("xs\tdecimal\thttp://www.w3.org/2001/XMLSchema\tdecimal\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.find("enum\t")), expected);
}

TEST(SoapCommand, InterfacesListOperationsActionsParametersAndReturns) {
  soap::TRemotableTypeRegistry types;
  soap::RegisterTypes(types, std::span<const soap::TypeRegistration>{{soap::XSClass<Caixa>}});
  soap::TInvokableClassRegistry interfaces;
  const soap::InterfaceInfo& info = IServico::Info;
  interfaces.RegisterInterface(info, "http://exemplo.test/", "utf-8");
  interfaces.RegisterDefaultSOAPAction(info, "http://exemplo.test/IServico/%operationName%");
  interfaces.RegisterInvokeOptions(info, soap::ioDocument);
  interfaces.RegisterMethodInfo(info, "Guardar", "", "[ReturnName=\"GuardarResult\"]", soap::Optional | soap::Nillable);
  interfaces.RegisterParamInfo(info, "Guardar", "caixa", "", "[Namespace=\"http://exemplo.test/Contratos\"]",
                               soap::Nillable);
  interfaces.RegisterParamInfo(info, "Guardar", "GuardarResult", "", "[Namespace=\"http://exemplo.test/Contratos\"]",
                               soap::Nillable);
  std::ostringstream out;
  PrintInterfaces(interfaces, types, out);
  EXPECT_EQ(out.str(), "interface\tIServico\thttp://exemplo.test/\thttp://exemplo.test/IServico/%operationName%\t"
                       "document, literal, SOAP 1.1\n"
                       "operation\tGuardar\thttp://exemplo.test/IServico/Guardar\t[ReturnName=\"GuardarResult\"]\n"
                       "\tparam\tcaixa\tTeste.Caixa\t4\t[Namespace=\"http://exemplo.test/Contratos\"]\n"
                       "\tparam\tquantidade\tint\t-\t-\n"
                       "\treturn\tGuardarResult\tTeste.Caixa\t4\t[Namespace=\"http://exemplo.test/Contratos\"]\n"
                       "\treturn names\tResult;Return\n"
                       "totals: 1 interfaces, 1 operations, 2 parameters\n");
}

std::string RunHost(const std::string& args, int& code) {
  std::string output;
  FILE* pipe = ::popen((std::string("'") + KELDA_HOST_PROGRAM + "' " + args + " 2>&1").c_str(), "r");
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    output.append(buffer, n);
  const int status = ::pclose(pipe);
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

TEST(SoapCommand, TheProgramListsTheLibrarysRegistrationsTheSameWayEachTime) {
  int code = 0;
  const std::string first = RunHost("soap types", code);
  ASSERT_EQ(code, 0) << first;
  EXPECT_NE(first.find("class\tEmbarcador.Frota.Veiculo\thttp://schemas.datacontract.org/2004/07/"
                       "Dominio.ObjetosDeValor.Embarcador.Frota\tVeiculo\n"
                       "\tAnexos\t[ArrayItemName=\"Anexo\"]\tArrayOfAnexo\toptional, nillable\n"),
            std::string::npos);
  EXPECT_NE(first.find("\tSenhaCertificado\t-\tstring\toptional, nillable\tpassword\n"), std::string::npos);
  EXPECT_EQ(first.rfind("totals: ", std::string::npos), first.rfind('\n', first.size() - 2) + 1);
  EXPECT_EQ(RunHost("soap types", code), first);
  const std::string usage = RunHost("soap everything", code);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(usage, "kelda-host: soap needs one of: types, interfaces\n");
}

TEST(SoapCommand, TheProgramShowsTheTransportEndpointsWhole) {
  int code = 0;
  const std::string text = RunHost("soap interfaces", code);
  ASSERT_EQ(code, 0) << text;
  EXPECT_EQ(text.find("interface\tICargas\thttp://tempuri.org/\thttp://tempuri.org/ICargas/%operationName%\t"
                      "document, literal, SOAP 1.1\n"
                      "operation\tGerarEncaixeRetira\thttp://tempuri.org/ICargas/GerarEncaixeRetira\t"
                      "[ReturnName=\"GerarEncaixeRetiraResult\"]\n"),
            0u);
  EXPECT_NE(text.find("\tparam\tforma\tFormaAverbacaoCTE\t0\t"
                      "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.Enumeradores\"]\n"
                      "\tparam\tnovoValorMercadoria\tdecimal\t-\t-\n"
                      "\treturn\tAverbarCargaResult\tRetornoOfboolean\t4\t"
                      "[Namespace=\"http://schemas.datacontract.org/2004/07/ZEV.WebService\"]\n"),
            std::string::npos);
  // The NF-e, CT-e and MDF-e endpoints follow the cargo endpoint.
  for (const char* name : {"INFe", "ICTe", "IMDFe"})
    EXPECT_NE(text.find("\ninterface\t" + std::string(name) + "\thttp://tempuri.org/\thttp://tempuri.org/" + name +
                        "/%operationName%\tdocument, literal, SOAP 1.1\n"),
              std::string::npos)
        << name;
  EXPECT_NE(text.find("\tparam\timagem\tStreamBody\t0\t[Namespace=\"http://schemas.microsoft.com/Message\"]\n"),
            std::string::npos);
  EXPECT_TRUE(text.ends_with("\treturn names\tResult;Return\ntotals: 4 interfaces, 188 operations, 378 parameters\n"));
  const std::string types = RunHost("soap types", code);
  EXPECT_TRUE(types.ends_with("totals: 10 xs, 295 classes, 295 elements, 105 enumerations, 109 arrays, 2539 members, "
                              "142 item names\n"));
}

} // namespace
} // namespace kelda::host_tool
