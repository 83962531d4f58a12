// The seven partner services as the library registers them: each interface's namespace, encoding exactly as
// written, SOAP action, invocation style and entries; parameter directions, variants and results; their types.
#include "platform/soap/invoke_registry.h"
#include "services/RegisterServices.h"
#include "services/partners/ATMWebSvrPortType.h"
#include "services/partners/IVKR.h"
#include "services/partners/IVKRCep.h"
#include "services/partners/InvoiceCareServicesSoap.h"
#include "services/partners/LeitorCarnesWS.h"
#include "services/partners/VisiLog_Rotas_PRO_WSSoap.h"
#include "services/partners/WSTransacional.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelda::services {
namespace {

// The library loaded: every service registered, in the process's registries.
class PartnerServices : public ::testing::Test {
protected:
  // Runs once before the suite's tests: finalizing before registering means RegisterServices
  // starts from whatever state FinalizeServices leaves, whatever an earlier suite registered.
  // TearDownTestSuite finalizes again so the next suite gets the same start.
  static void SetUpTestSuite() {
    FinalizeServices();
    RegisterServices();
  }
  static void TearDownTestSuite() { FinalizeServices(); }

  // Both accessors hand out the process-wide registries that RegisterServices filled, read-only,
  // so the tests inspect the live registrations instead of building their own.
  static const soap::TInvokableClassRegistry& Interfaces() { return soap::InvRegistry(); }
  static const soap::TRemotableTypeRegistry& Types() { return soap::RemTypeRegistry(); }
};

// Finds an operation by name with a linear search over the interface's declared methods. On a miss
// it records a non-fatal failure naming the interface and the operation, then returns the first
// method so the caller still has a reference to check against. That fallback needs the interface
// to have at least one method.
const soap::MethodInfo& Method(const soap::InterfaceInfo& info, std::string_view name) {
  for (const soap::MethodInfo& method : info.Methods)
    if (method.Name == name)
      return method;
  ADD_FAILURE() << info.Name << " has no operation " << name;
  return info.Methods.front();
}

// Collects the parameter names in declared order, so a whole parameter list is compared with one
// EXPECT_EQ and any reordering or misspelling shows in the failure message.
std::vector<std::string_view> MethodParamNames(const soap::MethodInfo& method) {
  std::vector<std::string_view> names;
  for (const soap::ParamInfo& param : method.Params)
    names.push_back(param.Name);
  return names;
}

TEST_F(PartnerServices, EachInterfaceHasItsNamespaceEncodingActionAndStyle) {
  // Each row holds an interface's info, its namespace, its WSDL encoding exactly as spelled
  // ("UTF-8", "utf-8", "ISO-8859-1" or empty), its default SOAP action pattern, its invoke
  // options, its operation count, and one operation with the action it must resolve to.
  const struct {
    const soap::InterfaceInfo& info;
    std::string_view ns, encoding, pattern;
    soap::TIntfInvokeOptions options;
    std::size_t operations;
    const char* operation;
    const char* action;
  } expected[] = {
      {LeitorCarnesWS::Info, SafeTrace::Namespace, "UTF-8", "", soap::ioDocument, 1, "xml", ""},
      {IVKRCep::Info, "urn:U_VKR-IVKRCep", "utf-8", "urn:U_VKR-IVKRCep#%operationName%", soap::ioDefault, 9,
       "ConsultaCep", "urn:U_VKR-IVKRCep#ConsultaCep"},
      {InvoiceCareServicesSoap::Info, "http://tempuri.org/", "utf-8", "http://tempuri.org/%operationName%",
       soap::ioDocument, 2, "ObterDadosNFe", "http://tempuri.org/ObterDadosNFe"},
      {IVKR::Info, "urn:U_VKR-IVKR", "utf-8", "urn:U_VKR-IVKR#%operationName%", soap::ioDefault, 9, "XmlArmazenado",
       "urn:U_VKR-IVKR#XmlArmazenado"},
      {VisiLog_Rotas_PRO_WSSoap::Info, "http://tempuri.org/", "utf-8", "http://tempuri.org/%operationName%",
       soap::ioDocument, 3, "getRotas", "http://tempuri.org/getRotas"},
      {WSTransacional::Info, PamCard::Namespace, "", "", soap::ioDocument, 1, "execute", ""},
      {ATMWebSvrPortType::Info, "urn:ATMWebSvr", "ISO-8859-1", "urn:ATMWebSvr#%operationName%", soap::ioDefault, 7,
       "averbaATM", "urn:ATMWebSvr#averbaATM"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.info.Name);
    // ASSERT_TRUE returns from the whole test, so a missing registry entry also ends the checks of
    // the rows after it.
    const auto entry = Interfaces().GetInterface(e.info);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Namespace, e.ns);
    EXPECT_EQ(entry->WSDLEncoding, e.encoding);
    EXPECT_EQ(entry->Documentation, "");
    EXPECT_EQ(entry->ExternalName, "");
    EXPECT_TRUE(entry->HasDefaultSOAPAction); // an empty action too: the runtime makes none up
    EXPECT_EQ(entry->DefaultSOAPAction, e.pattern);
    EXPECT_EQ(entry->InvokeOptions, e.options); // RPC: no option, SOAP encoding; never SOAP 1.2
    EXPECT_EQ(e.info.Methods.size(), e.operations);
    EXPECT_EQ(Interfaces().GetActionURIOfInfo(e.info, e.operation), e.action);
    // The same namespace must also be reachable through the interface's GUID, not only through its
    // info.
    EXPECT_EQ(Interfaces().GetNamespaceByGUID(e.info.GUID), e.ns);
    // WSTransacional is the one row whose entry carries per-method and per-parameter
    // registrations, checked in the next test. Every other interface must register none.
    if (&e.info != &WSTransacional::Info) {
      EXPECT_TRUE(entry->Methods.empty());
      EXPECT_TRUE(entry->Params.empty());
    }
  }
}

TEST_F(PartnerServices, TheCardServiceRegistersItsOperationUnqualifiedWithFieldsAsItems) {
  const auto entry = Interfaces().GetInterface(WSTransacional::Info);
  ASSERT_TRUE(entry);
  // ASSERT guards the index into Methods that follows.
  ASSERT_EQ(entry->Methods.size(), 1u);
  EXPECT_EQ(entry->Methods[0].InternalName, "execute");
  EXPECT_EQ(entry->Methods[0].ExternalName, "");
  // The return name is kept as an attribute string in ReturnName, not as a bare element name.
  EXPECT_EQ(entry->Methods[0].ReturnName, "[ReturnName=\"return\"]");
  EXPECT_EQ(entry->Methods[0].XMLOptions, 9u); // optional, unqualified
  // Two parameter registrations: the request argument and the returned value, both with the same
  // XML options.
  ASSERT_EQ(entry->Params.size(), 2u);
  EXPECT_EQ(entry->Params[0].InternalName, "arg0");
  EXPECT_EQ(entry->Params[0].Namespace, "");
  EXPECT_EQ(entry->Params[0].XMLOptions, 8u);
  EXPECT_EQ(entry->Params[1].InternalName, "return");
  // The item-name attribute of the returned array is held in the parameter's Namespace field, so
  // that field holds no namespace here.
  EXPECT_EQ(entry->Params[1].Namespace, "[ArrayItemName=\"fields\"]");
  EXPECT_EQ(entry->Params[1].XMLOptions, 8u);

  // The request's fields travel unqualified as repeated "fields" elements; never assigned, none is written.
  EXPECT_EQ(Types().GetExternalPropName(requestTO::StaticClass(), "fields"), "[ArrayItemName=\"fields\"]");
  // Every request member is checked, so a member added without the Unqualified flag would be sent
  // qualified and fail here.
  for (const soap::MemberInfo& member : requestTO::StaticClass().Members)
    EXPECT_TRUE(member.Flags & soap::Unqualified) << member.Name;
  EXPECT_EQ(requestTO::StaticClass().Members[1].Flags, 15u);
  for (const soap::MemberInfo& member : fieldTO::StaticClass().Members)
    EXPECT_EQ(member.Flags, 9u) << member.Name;
  // A fresh request reports its fields as not stored. Only after Set takes the vector, moved in
  // with one owned field, does IsStored turn true.
  requestTO request;
  EXPECT_FALSE(request.IsStored<"fields">());
  std::vector<std::unique_ptr<fieldTO>> fields;
  fields.push_back(std::make_unique<fieldTO>());
  fields.back()->Set<"key">("viagem.id");
  request.Set<"fields">(std::move(fields));
  EXPECT_TRUE(request.IsStored<"fields">());
  // Response items travel under the same "fields" name as the request's array items.
  EXPECT_EQ(responseTO::WireItemName(), "fields");
  // Type infos are compared by address, so the result must be the very type registered for
  // responseTO, not an equal copy.
  EXPECT_EQ(&Method(WSTransacional::Info, "execute").Result(), &responseTO::Type());
}

// The data-provider operations of both VKR interfaces: variants, and parameters sent and read back (in/out) or
// only read back (out).
TEST_F(PartnerServices, DataProviderOperationsCarryVariantsAndParameterDirections) {
  using soap::ParamDirection;
  // Each row gives an operation, its ordered parameters as name, type info and direction, and
  // whether it returns the schema's anyType (a variant) or nothing at all.
  const struct {
    const char* operation;
    std::vector<std::tuple<std::string_view, const soap::TypeInfo*, ParamDirection>> params;
    bool returnsVariant;
  } expected[] = {
      {"AS_ApplyUpdates",
       {{"ProviderName", &soap::xs::String(), ParamDirection::In},
        {"Delta", &soap::xs::AnyType(), ParamDirection::In},
        {"MaxErrors", &soap::xs::Int(), ParamDirection::In},
        {"OwnerData", &soap::xs::AnyType(), ParamDirection::InOut},
        {"ErrorCount", &soap::xs::Int(), ParamDirection::Out}},
       true},
      {"AS_GetRecords",
       {{"ProviderName", &soap::xs::String(), ParamDirection::In},
        {"Count", &soap::xs::Int(), ParamDirection::In},
        {"Options", &soap::xs::Int(), ParamDirection::In},
        {"CommandText", &soap::xs::String(), ParamDirection::In},
        {"Params", &soap::xs::AnyType(), ParamDirection::InOut},
        {"OwnerData", &soap::xs::AnyType(), ParamDirection::InOut},
        {"RecsOut", &soap::xs::Int(), ParamDirection::Out}},
       true},
      {"AS_DataRequest",
       {{"ProviderName", &soap::xs::String(), ParamDirection::In}, {"Data", &soap::xs::AnyType(), ParamDirection::In}},
       true},
      {"AS_GetProviderNames", {}, true},
      {"AS_GetParams",
       {{"ProviderName", &soap::xs::String(), ParamDirection::In},
        {"OwnerData", &soap::xs::AnyType(), ParamDirection::InOut}},
       true},
      {"AS_RowRequest",
       {{"ProviderName", &soap::xs::String(), ParamDirection::In},
        {"Row", &soap::xs::AnyType(), ParamDirection::In},
        {"RequestType", &soap::xs::Int(), ParamDirection::In},
        {"OwnerData", &soap::xs::AnyType(), ParamDirection::InOut}},
       true},
      {"AS_Execute",
       {{"ProviderName", &soap::xs::String(), ParamDirection::In},
        {"CommandText", &soap::xs::String(), ParamDirection::In},
        {"Params", &soap::xs::AnyType(), ParamDirection::InOut},
        {"OwnerData", &soap::xs::AnyType(), ParamDirection::InOut}},
       false},
  };
  // The same seven rows are checked against both VKR interfaces by slot, so the first seven
  // operations of each must be exactly these, in this order.
  for (const soap::InterfaceInfo* info : {&IVKRCep::Info, &IVKR::Info})
    for (std::size_t slot = 0; slot < std::size(expected); ++slot) {
      const auto& e = expected[slot];
      SCOPED_TRACE(std::string(info->Name) + "." + e.operation);
      // The method is picked by position, not by name, so an operation moved to another slot fails
      // the name check.
      const soap::MethodInfo& method = info->Methods[slot];
      EXPECT_EQ(method.Name, e.operation);
      // ASSERT keeps the loop below from indexing past a shorter parameter list.
      ASSERT_EQ(method.Params.size(), e.params.size());
      for (std::size_t i = 0; i < e.params.size(); ++i) {
        EXPECT_EQ(method.Params[i].Name, std::get<0>(e.params[i]));
        EXPECT_EQ(&method.Params[i].Type(), std::get<1>(e.params[i])) << method.Params[i].Name;
        EXPECT_EQ(method.Params[i].Direction, std::get<2>(e.params[i])) << method.Params[i].Name;
      }
      // AS_Execute is the only row without a variant result: its Result pointer must be null.
      if (e.returnsVariant)
        EXPECT_EQ(&method.Result(), &soap::xs::AnyType());
      else
        EXPECT_EQ(method.Result, nullptr);
    }
  // Operations past the seventh slot are looked up by name. XmlArmazenado returns unsignedByte,
  // and the two lookup operations return their struct arrays.
  EXPECT_EQ(&Method(IVKR::Info, "XmlArmazenado").Result(), &soap::xs::UnsignedByte());
  EXPECT_EQ(&Method(IVKR::Info, "ConsultaNotasDestinadas").Result(), &NFeStructArray::Type());
  EXPECT_EQ(&Method(IVKRCep::Info, "ConsultaEndereco").Result(), &CepStructArray::Type());
}

TEST_F(PartnerServices, NamesAreSentExactlyAsTheServicesSpellThem) {
  using Names = std::vector<std::string_view>;
  // Case is kept as each service spells it: "userName" beside "Password", "nome_munic" with an
  // underscore, "SeacAut".
  EXPECT_EQ(MethodParamNames(Method(InvoiceCareServicesSoap::Info, "ObterDadosNFe")),
            (Names{"userName", "Password", "chaveNFe"}));
  EXPECT_EQ(MethodParamNames(Method(IVKRCep::Info, "ConsultaEndereco")),
            (Names{"pHashAut", "endereco", "bairro", "nome_munic", "uf", "limit", "pInfo"}));
  EXPECT_EQ(MethodParamNames(Method(LeitorCarnesWS::Info, "xml")), (Names{"xml", "codigoEmpresa", "senha"}));
  EXPECT_EQ(MethodParamNames(Method(VisiLog_Rotas_PRO_WSSoap::Info, "getRotasPer")),
            (Names{"SeacAut", "Lote", "status", "codRota", "dateI", "dateF"}));

  // Collects every ATM operation name in declared order, while checking each operation's shared
  // prefix, its text parameters and its text result.
  Names atm;
  for (const soap::MethodInfo& method : ATMWebSvrPortType::Info.Methods) {
    atm.push_back(method.Name);
    const Names params = MethodParamNames(method);
    // ASSERT guards the three-element slice taken on the next step, which needs at least three
    // parameters.
    ASSERT_GE(params.size(), 3u) << method.Name;
    EXPECT_EQ(Names(params.begin(), params.begin() + 3), (Names{"usuario", "senha", "codatm"})) << method.Name;
    for (const soap::ParamInfo& param : method.Params)
      EXPECT_EQ(&param.Type(), &soap::xs::String()) << method.Name << "." << param.Name;
    EXPECT_EQ(&method.Result(), &soap::xs::String()) << method.Name;
  }
  // The declared order of the seven ATM operations, "AddBackMail" with its capitals included.
  EXPECT_EQ(atm,
            (Names{"averbaCTe", "averbaCTe20", "averbaNFe", "averbaNFe20", "averbaATM", "listaErros", "AddBackMail"}));
  const Names averba = MethodParamNames(Method(ATMWebSvrPortType::Info, "averbaATM"));
  // averbaATM takes 49 parameters. The spot checks pin positions 3 and 33 and the last one, so an
  // insertion or removal anywhere before them fails. "ValorContainner" keeps the service's
  // spelling.
  ASSERT_EQ(averba.size(), 49u);
  EXPECT_EQ(averba[3], "Serie");
  EXPECT_EQ(averba[33], "ValorContainner");
  EXPECT_EQ(averba.back(), "TipoDeViagem");
  EXPECT_EQ(MethodParamNames(Method(ATMWebSvrPortType::Info, "AddBackMail")).size(), 10u);
}

TEST_F(PartnerServices, TypesAreRegisteredInTheirServicesNamespacesUnderTheirOwnNames) {
  const struct {
    const soap::TypeInfo& info;
    std::string_view ns, name;
  } expected[] = {
      {CepStruct::StaticClass(), "urn:ActionWebService", "CepStruct"},
      {CepStructArray::Type(), "urn:ActionWebService", "CepStructArray"},
      {NFeStruct::StaticClass(), "urn:U_VKR", "NFeStruct"},
      {NFeStructArray::Type(), "urn:U_VKR", "NFeStructArray"},
      {ObterDadosNFeResult::Type(), "http://tempuri.org/", "ObterDadosNFeResult"},
      {ObterListagemNFeResult::Type(), "http://tempuri.org/", "ObterListagemNFeResult"},
      {requestTO::StaticClass(), PamCard::Namespace, "requestTO"},
      {fieldTO::StaticClass(), PamCard::Namespace, "fieldTO"},
      {responseTO::Type(), PamCard::Namespace, "responseTO"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    // InfoToURI yields the namespace and XML name a type is registered under. URIToInfo must map
    // that pair back to the same info address, so the registration works in both directions.
    const auto name = Types().InfoToURI(e.info);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->URI, e.ns);
    EXPECT_EQ(name->Name, e.name);
    EXPECT_EQ(Types().URIToInfo(e.ns, e.name), &e.info);
  }
  // The named text types are texts of their own name, not the schema's string.
  EXPECT_EQ(ObterDadosNFeResult::Type().Kind, soap::TypeKind::String);
  // The named text type has the string kind but is its own type info, so it is registered and
  // resolved under its own name.
  EXPECT_NE(&ObterDadosNFeResult::Type(), &soap::xs::String());
  EXPECT_EQ(&Method(InvoiceCareServicesSoap::Info, "ObterListagemNFe").Result(), &ObterListagemNFeResult::Type());
  // The RPC arrays register no item name: their items travel under the record's XML name.
  EXPECT_EQ(CepStructArray::ItemName, "");
  // With no item name registered, the wire item name falls back to the record's XML name:
  // CepStructArray's items travel as "CepStruct".
  EXPECT_EQ(CepStructArray::WireItemName(), "CepStruct");
  // The element forms of the two RPC records stay out of the type registry.
  EXPECT_FALSE(Types().IsRegistered(soap::Element<CepStruct>::StaticClass()));
  EXPECT_FALSE(Types().IsRegistered(soap::Element<NFeStruct>::StaticClass()));
}

// Members without a presence flag are always written, an empty text included.
TEST_F(PartnerServices, RecordMembersAreAlwaysWritten) {
  // Default-constructed records: nothing assigned to any member.
  const CepStruct cep;
  const NFeStruct nfe;
  // DumpObject writes one "name = value" per member in declaration order. Every CepStruct member
  // appears with an empty text "", so an unassigned text is still written.
  EXPECT_EQ(soap::DumpObject(cep), "cod_munic = \"\"\ncep = \"\"\nendereco = \"\"\nuf = \"\"\nnome_munic = \"\"\n"
                                   "bairro = \"\"\n");
  EXPECT_EQ(NFeStruct::MemberCount, 14u);
  // Each of NFeStruct's 14 members counts as stored on a default object, since none has a presence
  // flag that could suppress it.
  for (const soap::MemberInfo& member : NFeStruct::StaticClass().Members)
    EXPECT_TRUE(member.Stored(nfe)) << member.Name;
}

} // namespace

} // namespace kelda::services
