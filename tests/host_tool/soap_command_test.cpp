/*
 * Tests the host tool's SOAP listings. The first two tests build small registries in the test
 * itself and compare the exact tab-separated text that PrintTypes and PrintInterfaces write. The
 * rest run the built program through a shell and check how it lists the library's own
 * registrations. Those checks cover order, flags, secret members, the final totals line, and that
 * the output is the same on every run. The declarations below cover an enumeration, an array, two
 * classes and one interface, which gives each kind of listed entry an instance.
 */
#include "tools/kelda-host/soap_command.h"

#include "platform/soap/contract.h"
#include "platform/soap/interface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace kelda::host_tool {
namespace {

// Every declaration below uses this namespace, so it appears as the third column of each type line
// in the expected text.
constexpr std::string_view Ns = "http://exemplo.test/Contratos";

// The values are listed one per line in declaration order, and the non-ASCII "Poupança" is
// expected back byte for byte.
inline constexpr auto CorDecl = soap::DeclareEnumeration("Cor", Ns, {"Azul", "Poupança"});
using Cor = soap::Enumeration<CorDecl>;
// Needed because ArrayOfItem names Item as its element type before Item's contract can be
// declared.
class Item;
// The last field is the name the listing shows first ("Teste.ArrayOfItem"), while "ArrayOfItem" is
// its fourth column. "Item" appears as [ArrayItemName="Item"] on any member of this type and
// counts as the single item name in the totals.
inline constexpr soap::ArrayDecl ArrayOfItemDecl{"ArrayOfItem", Ns, "Item", "Teste.ArrayOfItem"};
using ArrayOfItem = soap::ArrayOf<Item, ArrayOfItemDecl>;
// One required int member, listed as "Codigo - int required".
inline constexpr auto ItemContract = soap::Contract("Item", Ns, soap::Member<int>("Codigo", soap::Required));
class Item : public soap::DataContract<Item, ItemContract> {};
// The four members give the expected member lines in this order. Their flags are listed
// comma-joined, AsSecret adds the trailing "password" column, and Named makes the listed name
// "Teste.Caixa".
inline constexpr auto CaixaContract =
    soap::Contract("Caixa", Ns,                                                                     //
                   soap::Member<Cor>("Cor", soap::Optional),                                        //
                   soap::Member<ArrayOfItem>("Itens", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("Senha", soap::Optional | soap::Nillable).AsSecret(), //
                   soap::Member<soap::TXSDateTime>("Quando", soap::Optional))
        .Named("Teste.Caixa");
class Caixa : public soap::DataContract<Caixa, CaixaContract> {};

// One operation returning Caixa, taking a nillable Caixa and an int without flags.
inline constexpr auto IServicoDecl = soap::Interface(
    "IServico", "{00000000-0000-0000-0000-000000000001}",
    soap::Operation<Caixa>("Guardar", soap::Param<Caixa>("caixa", soap::Nillable), soap::Param<int>("quantidade")));
using IServico = soap::Invokable<IServicoDecl>;

TEST(SoapCommand, TypesListEveryEntryWithItsMembersValuesAndTotals) {
  soap::TRemotableTypeRegistry types;
  // The expected entries follow this order: enum, array, both classes, then the element. Members
  // total 4 from Caixa plus 1 from Item, which is 5.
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
                               "totals: 10 xs, 2 classes, 1 elements, 1 enumerations, 1 arrays, 0 texts, 5 members, 1 "
                               "item names\n";
  // The xs lines come before the first enum line. This test checks only that one of them is
  // present, and compares everything from the first "enum\t" line exactly.
  ASSERT_NE(text.find("xs\tdecimal\thttp://www.w3.org/2001/XMLSchema\tdecimal\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.find("enum\t")), expected);
}

TEST(SoapCommand, InterfacesListOperationsActionsParametersAndReturns) {
  soap::TRemotableTypeRegistry types;
  // PrintInterfaces takes this registry, and the parameter and return rows show the Named name
  // "Teste.Caixa" for the Caixa type.
  soap::RegisterTypes(types, std::span<const soap::TypeRegistration>{{soap::XSClass<Caixa>}});
  soap::TInvokableClassRegistry interfaces;
  const soap::InterfaceInfo& info = IServico::Info;
  interfaces.RegisterInterface(info, "http://exemplo.test/", "utf-8");
  // The interface line keeps the template, while each operation line shows it with %operationName%
  // replaced, here ".../IServico/Guardar".
  interfaces.RegisterDefaultSOAPAction(info, "http://exemplo.test/IServico/%operationName%");
  // Listed as "document, literal, SOAP 1.1".
  interfaces.RegisterInvokeOptions(info, soap::ioDocument);
  // The ReturnName text is what the operation line shows in its last column.
  interfaces.RegisterMethodInfo(info, "Guardar", "", "[ReturnName=\"GuardarResult\"]", soap::Optional | soap::Nillable);
  // A parameter with registered info shows its flags as a number (4 here) and its info text.
  // "quantidade" has none and shows "-" in both columns.
  interfaces.RegisterParamInfo(info, "Guardar", "caixa", "", "[Namespace=\"http://exemplo.test/Contratos\"]",
                               soap::Nillable);
  // Registered under the return's name, it is listed as a "return" row rather than a parameter.
  // The totals count only caixa and quantidade as parameters.
  interfaces.RegisterParamInfo(info, "Guardar", "GuardarResult", "", "[Namespace=\"http://exemplo.test/Contratos\"]",
                               soap::Nillable);
  std::ostringstream out;
  PrintInterfaces(interfaces, types, out);
  EXPECT_EQ(out.str(), "interface\tIServico\thttp://exemplo.test/\thttp://exemplo.test/IServico/%operationName%\t"
                       "document, literal, SOAP 1.1\tutf-8\n"
                       "operation\tGuardar\thttp://exemplo.test/IServico/Guardar\t[ReturnName=\"GuardarResult\"]\n"
                       "\tparam\tcaixa\tTeste.Caixa\t4\t[Namespace=\"http://exemplo.test/Contratos\"]\n"
                       "\tparam\tquantidade\tint\t-\t-\n"
                       "\treturn\tGuardarResult\tTeste.Caixa\t4\t[Namespace=\"http://exemplo.test/Contratos\"]\n"
                       "\treturn names\tResult;Return\n"
                       "totals: 1 interfaces, 1 operations, 2 parameters\n");
}

// Runs the built program through the shell with stderr merged into the returned text. The program
// path is single-quoted, but args is pasted unquoted so the shell splits it into words. The exit
// status goes to code, and is -1 when the program did not exit normally.
std::string RunHost(const std::string& args, int& code) {
  std::string output;
  FILE* pipe = ::popen((std::string("'") + KELDA_HOST_PROGRAM + "' " + args + " 2>&1").c_str(), "r");
  char buffer[4096];
  std::size_t n;
  // Reads in 4 KiB chunks until fread returns 0 at end of stream.
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    output.append(buffer, n);
  // pclose waits for the shell and returns its wait status, which WIFEXITED and WEXITSTATUS
  // decode.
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
  // Checks that the totals line is the last line. For "a\ntotals: 1\n" (size 12), rfind('\n', 10)
  // gives 1, so the last line starts at 2, which is where "totals: " is found.
  EXPECT_EQ(first.rfind("totals: ", std::string::npos), first.rfind('\n', first.size() - 2) + 1);
  // A second run must produce identical bytes, so the listing order cannot vary between runs.
  EXPECT_EQ(RunHost("soap types", code), first);
  // An unknown soap subcommand must end with exit code 2 and just the one usage line.
  const std::string usage = RunHost("soap everything", code);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(usage, "kelda-host: soap precisa de types ou interfaces\n");
}

TEST(SoapCommand, TheProgramShowsTheTransportEndpointsWhole) {
  int code = 0;
  const std::string text = RunHost("soap interfaces", code);
  ASSERT_EQ(code, 0) << text;
  // The leading "\n" makes the match start at a line beginning, not inside a longer interface
  // name.
  EXPECT_NE(text.find("\ninterface\tICargas\thttp://tempuri.org/\thttp://tempuri.org/ICargas/%operationName%\t"
                      "document, literal, SOAP 1.1\tutf-8\n"
                      "operation\tGerarEncaixeRetira\thttp://tempuri.org/ICargas/GerarEncaixeRetira\t"
                      "[ReturnName=\"GerarEncaixeRetiraResult\"]\n"),
            std::string::npos);
  // Parameters with registered info show flags 0 or 4 and a namespace. novoValorMercadoria has
  // none, so it shows "-" twice.
  EXPECT_NE(text.find("\tparam\tforma\tFormaAverbacaoCTE\t0\t"
                      "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.Enumeradores\"]\n"
                      "\tparam\tnovoValorMercadoria\tdecimal\t-\t-\n"
                      "\treturn\tAverbarCargaResult\tRetornoOfboolean\t4\t"
                      "[Namespace=\"http://schemas.datacontract.org/2004/07/ZEV.WebService\"]\n"),
            std::string::npos);
  // The NF-e, CT-e and MDF-e endpoints follow the cargo endpoint.
  for (const char* name : {"INFe", "ICTe", "IMDFe"})
    EXPECT_NE(text.find("\ninterface\t" + std::string(name) + "\thttp://tempuri.org/\thttp://tempuri.org/" + name +
                        "/%operationName%\tdocument, literal, SOAP 1.1\tutf-8\n"),
              std::string::npos)
        << name;
  // The "imagem" parameter is checked with its StreamBody type and its namespace.
  EXPECT_NE(text.find("\tparam\timagem\tStreamBody\t0\t[Namespace=\"http://schemas.microsoft.com/Message\"]\n"),
            std::string::npos);
}

// Every service the library registers at load, in the load order: the delivery-monitoring bindings first, the
// partner services with their encodings, actions and styles, their parameter directions and their types.
TEST(SoapCommand, TheProgramListsEveryService) {
  int code = 0;
  const std::string text = RunHost("soap interfaces", code);
  ASSERT_EQ(code, 0) << text;
  const std::string ravex = "http://www.ravex.com.br/WSIntegracaoRavex";
  // These are in the expected load order. The four shortened entries pin only the interface name,
  // since their full lines are checked in the previous test.
  const std::string interfaces[] = {
      "interface\tVuvudeFullWebServiceSoap\t" + ravex + "\t" + ravex +
          "/%operationName%\tdocument, literal, SOAP 1.1\t"
          "utf-8\n",
      "interface\tVuvudeFullWebServiceHttpGet\t" + ravex + "\t\"\"\trpc, encoded, SOAP 1.1\tutf-8\n",
      "interface\tVuvudeFullWebServiceHttpPost\t" + ravex + "\t\"\"\trpc, encoded, SOAP 1.1\tutf-8\n",
      "interface\tLeitorCarnesWS\turn:LeitorCarnesWS\t\"\"\tdocument, literal, SOAP 1.1\tUTF-8\n",
      "interface\tIVKRCep\turn:U_VKR-IVKRCep\turn:U_VKR-IVKRCep#%operationName%\trpc, encoded, SOAP 1.1\tutf-8\n",
      "interface\tICargas\t",
      "interface\tINFe\t",
      "interface\tICTe\t",
      "interface\tIMDFe\t",
      "interface\tInvoiceCareServicesSoap\thttp://tempuri.org/\thttp://tempuri.org/%operationName%\tdocument, literal, "
      "SOAP 1.1\tutf-8\n",
      "interface\tIVKR\turn:U_VKR-IVKR\turn:U_VKR-IVKR#%operationName%\trpc, encoded, SOAP 1.1\tutf-8\n",
      "interface\tVisiLog_Rotas_PRO_WSSoap\thttp://tempuri.org/\thttp://tempuri.org/%operationName%\tdocument, "
      "literal, "
      "SOAP 1.1\tutf-8\n",
      "interface\tWSTransacional\turn:WSTransacional\t\"\"\tdocument, literal, SOAP 1.1\t-\n",
      "interface\tATMWebSvrPortType\turn:ATMWebSvr\turn:ATMWebSvr#%operationName%\trpc, encoded, SOAP "
      "1.1\tISO-8859-1\n",
  };
  // Each search starts after the previous match, so the entries must appear in the array's order,
  // not just somewhere in the text.
  std::size_t at = 0;
  for (const std::string& line : interfaces) {
    const std::size_t found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << line;
    // A match must start a line, so an entry cannot match the tail of a longer interface line.
    EXPECT_TRUE(found == 0 || text[found - 1] == '\n') << line;
    at = found + line.size();
  }
  // These lines only need to appear somewhere. Their order is not checked.
  for (const std::string& line : std::initializer_list<std::string>{
           "operation\tAutenticar\t" + ravex + "/Autenticar\t-\n\tparam\tLogin\tstring\t-\t-\n",
           std::string("operation\tsgrRetornaReservasCliente\t\"\"\t-\n"),
           std::string("operation\txml\t\"\"\t-\n"),
           std::string("operation\tAS_GetRecords\turn:U_VKR-IVKRCep#AS_GetRecords\t-\n"),
           std::string("\tparam in/out\tOwnerData\tanyType\t-\t-\n\tparam out\tRecsOut\tint\t-\t-\n"),
           std::string("\treturn\tXmlArmazenadoResult\tunsignedByte\t-\t-\n"),
           std::string("operation\texecute\t\"\"\t[ReturnName=\"return\"]\n\tparam\targ0\trequestTO\t8\t-\n"
                       "\treturn\treturn\tresponseTO\t8\t[ArrayItemName=\"fields\"]\n"),
           std::string("operation\tgetRotas\thttp://tempuri.org/getRotas\t-\n"),
           std::string("\treturn\tObterDadosNFeResult\tObterDadosNFeResult\t-\t-\n"),
       })
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // The last two lines must be the final interface's return names followed by the totals. On
  // failure the message shows everything from the last "totals".
  EXPECT_TRUE(text.ends_with("\treturn names\tResult;Return\ntotals: 14 interfaces, 269 operations, 767 parameters\n"))
      << text.substr(text.rfind("totals"));

  // Type lines listed by the same build. These checks cover reference members, "text" entries,
  // unqualified unbounded members, and the tail totals line.
  const std::string types = RunHost("soap types", code);
  ASSERT_EQ(code, 0) << types;
  for (const std::string& line : std::initializer_list<std::string>{
           "class\tWSIntegracaoRavex.Viagem\t" + ravex +
               "\tViagem\n\tIdentificador\t-\tstring\toptional\n"
               "\tEstimativaInicio\t-\tdateTime\trequired\n",
           "class\tReturnDataset2\t" + ravex + "\tReturnDataset\n\tschema\t-\tIXMLDocument\trequired, reference\n",
           "array\tArrayOfAnomaliaHttp\t" + ravex + "\tArrayOfAnomalia\n",
           "element\tRetorno\t" + ravex + "\tRetorno\n",
           "\tTable\t[ArrayItemName=\"Table1\"]\tArrayOfTable1\toptional\n",
           "\tEntregas\t-\tArrayOfEntrega\toptional\n",
           std::string("class\tCepStruct\turn:ActionWebService\tCepStruct\n"),
           std::string("text\tObterDadosNFeResult\thttp://tempuri.org/\tObterDadosNFeResult\n"),
           std::string(
               "\tfields\t[ArrayItemName=\"fields\"]\tresponseTO\toptional, unbounded, nillable, unqualified\n"),
       })
    EXPECT_NE(types.find(line), std::string::npos) << line;
  // The transport-management types as before, and the partner services': 31 and 4 classes, 4 element classes,
  // 19 arrays, 2 text types, 370 members and 7 item names more.
  EXPECT_TRUE(types.ends_with("totals: 10 xs, 330 classes, 299 elements, 105 enumerations, 128 arrays, 2 texts, "
                              "2909 members, 149 item names\n"))
      << types.substr(types.rfind("totals"));
}

} // namespace

} // namespace kelda::host_tool
