/*
 * Declares the delivery-monitoring service's interfaces as compile-time constant descriptions,
 * each turned into a callable client type by soap::Invokable. The SOAP description lists its
 * operations in order, each with a result type and named, typed parameters drawn from the Ravex
 * contract headers. HttpBinding builds one operation list from a name and a GUID. The GET and POST
 * declarations both call it, so the two bindings can differ only in those two values. No state is
 * kept between calls: credentials and data all travel as parameters.
 */
#pragma once
// The three bindings of the delivery-monitoring service: the SOAP binding with its 27 operations, and the HTTP GET
// and HTTP POST bindings with 11 of them each, every parameter of those two a text. Every operation takes the
// caller's account (Login, Senha) first, supplied on each call. The SOAP binding returns the data contracts and
// the SOAP forms of the arrays; the HTTP bindings return the element classes and the HTTP forms.

#include "platform/soap/interface.h"
#include "services/partners/RavexCadastros.h"
#include "services/partners/RavexProgramacao.h"
#include "services/partners/RavexViagem.h"

namespace kelda::services::Ravex {

// Each operation's position in this list is its slot, counted from zero, and the comment above
// HttpBinding names operations by these slots, so inserting or moving one shifts that mapping.
// Every operation with a composite parameter (programacao, Viagem, Pessoa, Motorista, Cliente,
// Transportadora, Produto, RoteiroViagem, ViagemPlanejada) is absent from the HTTP bindings, as is
// ConsultaIndicadores. Near-twins differ: sgrImportarProgramacao and sgrAdicionarProgramacao share
// one signature and result type, RetornarNFsEntregues has no viagensCanceladas, and
// CancelarViagemPlanejada has no Cnpj, so copying one entry to make another needs checking.
// GravarLog alone returns nothing.
inline constexpr auto VuvudeFullWebServiceSoapDecl = soap::Interface(
    "VuvudeFullWebServiceSoap", "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}", //
    soap::Operation<sgrAdicionarProgramacaoResult>(
        "sgrImportarProgramacao", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
        soap::Param<soap::String>("CNPJUnidade"), soap::Param<int>("IdUnidade"),
        soap::Param<programacao>("programacao")),
    soap::Operation<sgrAdicionarProgramacaoResult>(
        "sgrAdicionarProgramacao", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
        soap::Param<soap::String>("CNPJUnidade"), soap::Param<int>("IdUnidade"),
        soap::Param<programacao>("programacao")),
    soap::Operation<sgrCancelaProgramacaoResult>(
        "sgrCancelaProgramacao", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
        soap::Param<soap::String>("CNPJUnidade"), soap::Param<int>("IdUnidade"),
        soap::Param<soap::String>("cdProgramacao"), soap::Param<soap::String>("cdMotivoCancelaProg"),
        soap::Param<soap::String>("dsDetalhamentoCancela"), soap::Param<soap::String>("dsEmail")),
    soap::Operation<sgrEditarProgramacaoResult>("sgrEditarProgramacao", soap::Param<soap::String>("Login"),
                                                soap::Param<soap::String>("Senha"),
                                                soap::Param<soap::String>("CNPJUnidade"), soap::Param<int>("IdUnidade"),
                                                soap::Param<programacao>("programacao")),
    soap::Operation<sgrRetornaReservasClienteResult>(
        "sgrRetornaReservasCliente", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
        soap::Param<soap::String>("CNPJUnidade"), soap::Param<int>("IdUnidade"),
        soap::Param<soap::TXSDateTime>("dtInicial"), soap::Param<soap::TXSDateTime>("dtFinal")),
    soap::Operation<Retorno>("Autenticar", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha")),
    soap::Operation<Retorno>("ImportarViagem", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
                             soap::Param<WSIntegracaoRavex::Viagem>("Viagem")),
    soap::Operation<Retorno>("ImportarVendedor", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
                             soap::Param<WSIntegracaoRavex::Pessoa>("Vendedor")),
    soap::Operation<Retorno>("ImportarGerente", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
                             soap::Param<WSIntegracaoRavex::Pessoa>("Gerente")),
    soap::Operation<Retorno>("ImportarSupervisor", soap::Param<soap::String>("Login"),
                             soap::Param<soap::String>("Senha"), soap::Param<WSIntegracaoRavex::Pessoa>("Supervisor")),
    soap::Operation<Retorno>("ImportarPromotor", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
                             soap::Param<WSIntegracaoRavex::Pessoa>("Promotor")),
    soap::Operation<Retorno>("ImportarMotorista", soap::Param<soap::String>("Login"),
                             soap::Param<soap::String>("Senha"),
                             soap::Param<WSIntegracaoRavex::Motorista>("Motorista")),
    soap::Operation<void>("GravarLog", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
                          soap::Param<soap::String>("Texto"), soap::Param<soap::String>("Arquivo")),
    soap::Operation<Retorno>("ImportarCliente", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
                             soap::Param<WSIntegracaoRavex::Cliente>("Cliente")),
    soap::Operation<Retorno>("ImportarTransportadora", soap::Param<soap::String>("Login"),
                             soap::Param<soap::String>("Senha"), soap::Param<Transportadora>("Transportadora")),
    soap::Operation<Retorno>("ImportarProduto", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
                             soap::Param<WSIntegracaoRavex::Produto>("Produto")),
    soap::Operation<ArrayOfRetornoDevolucao>(
        "RetornarViagemDevolucao", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
        soap::Param<soap::String>("CNPJEmissor"), soap::Param<bool>("viagemFechadas"),
        soap::Param<bool>("viagensCanceladas"), soap::Param<int>("periodoHoras")),
    soap::Operation<Retorno>("CancelarViagem", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
                             soap::Param<int>("IdViagem"), soap::Param<soap::String>("Identificador"),
                             soap::Param<soap::String>("Cnpj"), soap::Param<soap::String>("Anomalia")),
    soap::Operation<ArrayOfIndicadores>(
        "ConsultaIndicadores", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
        soap::Param<int>("IdUnidade"), soap::Param<soap::String>("TipoRetorno"),
        soap::Param<soap::String>("CNPJTransportadora"), soap::Param<soap::TXSDateTime>("InicioPeriodo"),
        soap::Param<soap::TXSDateTime>("FimPeriodo")),
    soap::Operation<Retorno>("ImportarRoteiroViagem", soap::Param<soap::String>("Login"),
                             soap::Param<soap::String>("Senha"), soap::Param<RoteiroViagem>("Roteiro")),
    soap::Operation<ArrayOfAnomalia>("RetornarAnomalias", soap::Param<soap::String>("Login"),
                                     soap::Param<soap::String>("Senha"), soap::Param<soap::String>("CNPJEmissor"),
                                     soap::Param<bool>("viagemFechadas"), soap::Param<bool>("viagensCanceladas"),
                                     soap::Param<int>("periodoHoras")),
    soap::Operation<ArrayOfNotaEntregue>("RetornarNFsEntregues", soap::Param<soap::String>("Login"),
                                         soap::Param<soap::String>("Senha"), soap::Param<soap::String>("CNPJEmissor"),
                                         soap::Param<bool>("viagemFechadas"), soap::Param<int>("periodoHoras")),
    soap::Operation<StatusVeiculo>("RetornarStatusVeiculo", soap::Param<soap::String>("Login"),
                                   soap::Param<soap::String>("Senha"), soap::Param<soap::String>("Placa")),
    soap::Operation<StatusVeiculo>("ConsultarPlacaDisponivel", soap::Param<soap::String>("Login"),
                                   soap::Param<soap::String>("Senha"), soap::Param<soap::String>("Placa")),
    soap::Operation<Retorno>("ImportarViagemFaturada", soap::Param<soap::String>("Login"),
                             soap::Param<soap::String>("Senha"), soap::Param<WSIntegracaoRavex::Viagem>("Viagem")),
    soap::Operation<Retorno>("ImportarViagemPlanejada", soap::Param<soap::String>("Login"),
                             soap::Param<soap::String>("Senha"), soap::Param<ViagemPlanejada>("ViagemPlanejada")),
    soap::Operation<Retorno>("CancelarViagemPlanejada", soap::Param<soap::String>("Login"),
                             soap::Param<soap::String>("Senha"), soap::Param<int>("IdViagem"),
                             soap::Param<soap::String>("Identificador"), soap::Param<soap::String>("Anomalia")));
using VuvudeFullWebServiceSoap = soap::Invokable<VuvudeFullWebServiceSoapDecl>;

// The operations of the SOAP binding's slots 2, 4, 5, 12, 16, 17, 20, 21, 22, 23 and 26, alike on both HTTP bindings.
consteval auto HttpBinding(std::string_view name, std::string_view guid) {
  // The operations keep their SOAP order, but every parameter becomes text, so SOAP's int, bool
  // and date values are passed as strings: CancelarViagem's IdViagem of 42 goes as "42", and
  // RetornarAnomalias' viagemFechadas goes as text rather than a bool. Single results are wrapped
  // in soap::Element, the three array results use the Http array forms, and GravarLog stays
  // without a result. Because the function is consteval, it runs only at compile time, so name and
  // guid must be constant expressions, as the two string literals below are; a change here reaches
  // both HTTP bindings at once.
  return soap::Interface(
      name, guid, //
      soap::Operation<soap::Element<sgrCancelaProgramacaoResult>>(
          "sgrCancelaProgramacao", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
          soap::Param<soap::String>("CNPJUnidade"), soap::Param<soap::String>("IdUnidade"),
          soap::Param<soap::String>("cdProgramacao"), soap::Param<soap::String>("cdMotivoCancelaProg"),
          soap::Param<soap::String>("dsDetalhamentoCancela"), soap::Param<soap::String>("dsEmail")),
      soap::Operation<soap::Element<sgrRetornaReservasClienteResult>>(
          "sgrRetornaReservasCliente", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
          soap::Param<soap::String>("CNPJUnidade"), soap::Param<soap::String>("IdUnidade"),
          soap::Param<soap::String>("dtInicial"), soap::Param<soap::String>("dtFinal")),
      soap::Operation<soap::Element<Retorno>>("Autenticar", soap::Param<soap::String>("Login"),
                                              soap::Param<soap::String>("Senha")),
      soap::Operation<void>("GravarLog", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
                            soap::Param<soap::String>("Texto"), soap::Param<soap::String>("Arquivo")),
      soap::Operation<ArrayOfRetornoDevolucaoHttp>(
          "RetornarViagemDevolucao", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
          soap::Param<soap::String>("CNPJEmissor"), soap::Param<soap::String>("viagemFechadas"),
          soap::Param<soap::String>("viagensCanceladas"), soap::Param<soap::String>("periodoHoras")),
      soap::Operation<soap::Element<Retorno>>("CancelarViagem", soap::Param<soap::String>("Login"),
                                              soap::Param<soap::String>("Senha"), soap::Param<soap::String>("IdViagem"),
                                              soap::Param<soap::String>("Identificador"),
                                              soap::Param<soap::String>("Cnpj"), soap::Param<soap::String>("Anomalia")),
      soap::Operation<ArrayOfAnomaliaHttp>(
          "RetornarAnomalias", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
          soap::Param<soap::String>("CNPJEmissor"), soap::Param<soap::String>("viagemFechadas"),
          soap::Param<soap::String>("viagensCanceladas"), soap::Param<soap::String>("periodoHoras")),
      soap::Operation<ArrayOfNotaEntregueHttp>(
          "RetornarNFsEntregues", soap::Param<soap::String>("Login"), soap::Param<soap::String>("Senha"),
          soap::Param<soap::String>("CNPJEmissor"), soap::Param<soap::String>("viagemFechadas"),
          soap::Param<soap::String>("periodoHoras")),
      soap::Operation<soap::Element<StatusVeiculo>>("RetornarStatusVeiculo", soap::Param<soap::String>("Login"),
                                                    soap::Param<soap::String>("Senha"),
                                                    soap::Param<soap::String>("Placa")),
      soap::Operation<soap::Element<StatusVeiculo>>("ConsultarPlacaDisponivel", soap::Param<soap::String>("Login"),
                                                    soap::Param<soap::String>("Senha"),
                                                    soap::Param<soap::String>("Placa")),
      soap::Operation<soap::Element<Retorno>>("CancelarViagemPlanejada", soap::Param<soap::String>("Login"),
                                              soap::Param<soap::String>("Senha"), soap::Param<soap::String>("IdViagem"),
                                              soap::Param<soap::String>("Identificador"),
                                              soap::Param<soap::String>("Anomalia")));
}

// The GET binding is the shared operation list under its own interface name and GUID, the only
// inputs that tell it apart from the POST binding. The declaration is a constant so that it can
// serve as the template argument of soap::Invokable. Changing an operation means changing
// HttpBinding, which also changes POST.
inline constexpr auto VuvudeFullWebServiceHttpGetDecl =
    HttpBinding("VuvudeFullWebServiceHttpGet", "{B967EE7D-5068-8102-A688-E873E4CF59D9}");
using VuvudeFullWebServiceHttpGet = soap::Invokable<VuvudeFullWebServiceHttpGetDecl>;

// The POST binding has the same operation list as GET under its own name and GUID. Like GET's
// client type, it is declared over the eleven operations of HttpBinding, all with text parameters,
// not the twenty-seven of the SOAP binding. Code moving a call from the SOAP binding to either
// HTTP binding must therefore convert typed values to text.
inline constexpr auto VuvudeFullWebServiceHttpPostDecl =
    HttpBinding("VuvudeFullWebServiceHttpPost", "{6C49A10C-1583-6431-6EDC-3E776CC236E0}");
using VuvudeFullWebServiceHttpPost = soap::Invokable<VuvudeFullWebServiceHttpPostDecl>;

} // namespace kelda::services::Ravex
