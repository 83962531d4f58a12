/*
 * Defines the XML data contracts for result envelopes and pages as variable templates keyed by a
 * compile-time name and a type, then fixes one type alias per name. Retorno and Paginacao are
 * empty class templates that pass themselves and their contract object to soap::DataContract, so
 * all reading and writing lives in that base and each XML name yields its own distinct type.
 * Envelopes of a page nest one contract inside another: Retorno's Objeto is a Paginacao whose
 * Itens is an array. The extern template declarations at the end keep including files from
 * instantiating these bases, and CargasEnvelopes.cpp holds the matching definitions.
 */
#pragma once
// Result envelopes and pages of the cargo endpoint. Every operation answers with an envelope ("RetornoOf...")
// carrying a status, a message code and text, the date of the answer and the result in `Objeto`; a paged query
// puts a page ("PaginacaoOf...") into `Objeto`, with the items and the total number of records. Each layout is
// declared once and instantiated per type with its XML name and type argument.

#include "services/cargo/CargasTypes.h"

#include <string>
#include <type_traits>

namespace kelda::services {

namespace detail {
// A result of a plain integer, Boolean or enumeration value may be absent but is never nil.
template <class Result>
inline constexpr soap::MemberFlags ObjetoFlags =
    std::is_same_v<Result, int> || std::is_same_v<Result, bool> || soap::IsEnumeration<Result>
        ? soap::Optional
        : soap::Optional | soap::Nillable;
} // namespace detail

// Builds one Contract object at compile time for each pair of XML name and result type, in the
// ns::ZEVWebService namespace, with members listed in alphabetical order of their XML names.
// Objeto takes its flags from detail::ObjetoFlags. For RetornoOfint, Result is int, so Objeto is
// only Optional: it may be absent but is not written as nil. For RetornoOfstring, or for any
// array, page or contract result, it is Optional and Nillable. CodigoMensagem and Status are
// Optional only. DataRetorno, a plain string rather than a date type, and Mensagem may also be
// nil.
template <soap::FixedString XmlName, class Result>
inline constexpr auto
    RetornoContract = soap::Contract(XmlName.View(), ns::ZEVWebService,                                          //
                                     soap::Member<int>("CodigoMensagem", soap::Optional),                        //
                                     soap::Member<soap::String>("DataRetorno", soap::Optional | soap::Nillable), //
                                     soap::Member<soap::String>("Mensagem", soap::Optional | soap::Nillable),    //
                                     soap::Member<Result>("Objeto", detail::ObjetoFlags<Result>),                //
                                     soap::Member<bool>("Status", soap::Optional));

// Retorno has no members of its own. It passes itself as the first DataContract argument and
// RetornoContract as the second, so every envelope type gets its behavior from the base. Because
// XmlName is a template argument, two envelopes with the same Result but different names would be
// different types. The string literals in the aliases are converted to soap::FixedString at
// compile time.
template <soap::FixedString XmlName, class Result>
class Retorno : public soap::DataContract<Retorno<XmlName, Result>, RetornoContract<XmlName, Result>> {};

// Page layout: Itens is both Optional and Nillable, so a page that is present may still carry no
// item array at all, while NumeroTotalDeRegistro is Optional only. In every alias below, Items is
// an ArrayOf type, never a single element. Each XmlName gets its own contract object, as with
// RetornoContract.
template <soap::FixedString XmlName, class Items>
inline constexpr auto PaginacaoContract = soap::Contract(XmlName.View(), ns::ZEVWebService, //
                                                         soap::Member<Items>("Itens",
                                                                             soap::Optional | soap::Nillable), //
                                                         soap::Member<int>("NumeroTotalDeRegistro", soap::Optional));

// Follows the same pattern as Retorno: an empty class that is the first argument of its own
// DataContract. So PaginacaoOfint and PaginacaoOfCarregamentoYCIsJlsP, for example, share no base
// type and cannot be mixed up.
template <soap::FixedString XmlName, class Items>
class Paginacao : public soap::DataContract<Paginacao<XmlName, Items>, PaginacaoContract<XmlName, Items>> {};

// Pages.
using PaginacaoOfint = Paginacao<"PaginacaoOfint", ArrayOfint>;
using PaginacaoOfProtocolosoGuvdyq5 =
    Paginacao<"PaginacaoOfProtocolosoGuvdyq5", Embarcador::Documentos::ArrayOfProtocolos>;
using PaginacaoOfValePedagioVQbIXuKl =
    Paginacao<"PaginacaoOfValePedagioVQbIXuKl", WebService::Carga::ArrayOfValePedagio>;
using PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H =
    Paginacao<"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H", ArrayOfRetornoAlteracaoPedido>;
using PaginacaoOfModeloVeicularYCIsJlsP = Paginacao<"PaginacaoOfModeloVeicularYCIsJlsP", ArrayOfModeloVeicular>;
using PaginacaoOfTipoOperacaoYCIsJlsP = Paginacao<"PaginacaoOfTipoOperacaoYCIsJlsP", ArrayOfTipoOperacao>;
using PaginacaoOfProtocolosVQbIXuKl = Paginacao<"PaginacaoOfProtocolosVQbIXuKl", WebService::Carga::ArrayOfProtocolos>;
using PaginacaoOfTipoCargaEmbarcadorYCIsJlsP =
    Paginacao<"PaginacaoOfTipoCargaEmbarcadorYCIsJlsP", ArrayOfTipoCargaEmbarcador>;
using PaginacaoOfCarregamentoYCIsJlsP = Paginacao<"PaginacaoOfCarregamentoYCIsJlsP", ArrayOfCarregamento>;

// Envelopes of plain values.
using RetornoOfboolean = Retorno<"RetornoOfboolean", bool>;
using RetornoOfint = Retorno<"RetornoOfint", int>;
using RetornoOfstring = Retorno<"RetornoOfstring", soap::String>;
using RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX =
    Retorno<"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", RetornoSolicitacaoCancelamento>;

// Envelopes of one contract.
using RetornoOfProtocolosVQbIXuKl = Retorno<"RetornoOfProtocolosVQbIXuKl", WebService::Carga::Protocolos>;
using RetornoOfCargaVQbIXuKl = Retorno<"RetornoOfCargaVQbIXuKl", WebService::Carga::Carga>;
using RetornoOfCargapqvO6z3K = Retorno<"RetornoOfCargapqvO6z3K", WebService::Carga::Resumo::Carga>;
using RetornoOfCargaCancelamentoVQbIXuKl =
    Retorno<"RetornoOfCargaCancelamentoVQbIXuKl", WebService::Carga::CargaCancelamento>;
using RetornoOfAgrupamentoCargaYCIsJlsP = Retorno<"RetornoOfAgrupamentoCargaYCIsJlsP", AgrupamentoCarga>;
using RetornoOfCarregamentoPreCargaYCIsJlsP = Retorno<"RetornoOfCarregamentoPreCargaYCIsJlsP", CarregamentoPreCarga>;

// Envelopes of an array.
using RetornoOfArrayOfCargaVQbIXuKl = Retorno<"RetornoOfArrayOfCargaVQbIXuKl", ArrayOfCarga>;
using RetornoOfArrayOfCargaIntegracaoVQbIXuKl =
    Retorno<"RetornoOfArrayOfCargaIntegracaoVQbIXuKl", ArrayOfCargaIntegracao>;
using RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl =
    Retorno<"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl", ArrayOfCargaAgrupadaAguardandoIntegracao>;
using RetornoOfArrayOfCargaSituacaoVQbIXuKl = Retorno<"RetornoOfArrayOfCargaSituacaoVQbIXuKl", ArrayOfCargaSituacao>;
using RetornoOfArrayOfCargaCancelamentog6I2ue_Sm =
    Retorno<"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", ArrayOfCargaCancelamento>;
using RetornoOfArrayOfDocumentacaooGuvdyq5 = Retorno<"RetornoOfArrayOfDocumentacaooGuvdyq5", ArrayOfDocumentacao>;
using RetornoOfArrayOfstringuHEDJ7Dj = Retorno<"RetornoOfArrayOfstringuHEDJ7Dj", ArrayOfstring>;
using RetornoOfArrayOfProtocolosVQbIXuKl =
    Retorno<"RetornoOfArrayOfProtocolosVQbIXuKl", WebService::Carga::ArrayOfProtocolos>;
using RetornoOfArrayOfRateioFreteProdutoknUzgH84 =
    Retorno<"RetornoOfArrayOfRateioFreteProdutoknUzgH84", ArrayOfRateioFreteProduto>;
using RetornoOfArrayOfEDINotfisYCIsJlsP = Retorno<"RetornoOfArrayOfEDINotfisYCIsJlsP", ArrayOfEDINotfis>;

// Envelopes of a page.
using RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU", PaginacaoOfProtocolosVQbIXuKl>;
using RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU =
    Retorno<"RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU", PaginacaoOfProtocolosoGuvdyq5>;
using RetornoOfPaginacaoOfint51p1vPsU = Retorno<"RetornoOfPaginacaoOfint51p1vPsU", PaginacaoOfint>;
using RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU", PaginacaoOfValePedagioVQbIXuKl>;
using RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU", PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H>;
using RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU", PaginacaoOfCarregamentoYCIsJlsP>;
using RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU", PaginacaoOfTipoCargaEmbarcadorYCIsJlsP>;
using RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU", PaginacaoOfModeloVeicularYCIsJlsP>;
using RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU", PaginacaoOfTipoOperacaoYCIsJlsP>;

} // namespace kelda::services

namespace kelda::soap {
// Each extern declaration stops files that include this header from instantiating the named
// DataContract themselves. Each must match its definition in CargasEnvelopes.cpp exactly: the same
// derived type and the same contract, with the same name string and type. Otherwise files that use
// the type link against an instantiation that nothing defines.
extern template class DataContract<services::PaginacaoOfint,
                                   services::PaginacaoContract<"PaginacaoOfint", services::ArrayOfint>>;
// Two pages hold an ArrayOfProtocolos: this one from Embarcador::Documentos, and the one with the
// VQbIXuKl suffix from WebService::Carga. Their names and item types must stay paired as they are
// in the aliases.
extern template class DataContract<
    services::PaginacaoOfProtocolosoGuvdyq5,
    services::PaginacaoContract<"PaginacaoOfProtocolosoGuvdyq5", services::Embarcador::Documentos::ArrayOfProtocolos>>;
extern template class DataContract<
    services::PaginacaoOfValePedagioVQbIXuKl,
    services::PaginacaoContract<"PaginacaoOfValePedagioVQbIXuKl", services::WebService::Carga::ArrayOfValePedagio>>;
extern template class DataContract<
    services::PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H,
    services::PaginacaoContract<"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H", services::ArrayOfRetornoAlteracaoPedido>>;
extern template class DataContract<
    services::PaginacaoOfModeloVeicularYCIsJlsP,
    services::PaginacaoContract<"PaginacaoOfModeloVeicularYCIsJlsP", services::ArrayOfModeloVeicular>>;
extern template class DataContract<
    services::PaginacaoOfTipoOperacaoYCIsJlsP,
    services::PaginacaoContract<"PaginacaoOfTipoOperacaoYCIsJlsP", services::ArrayOfTipoOperacao>>;
extern template class DataContract<
    services::PaginacaoOfProtocolosVQbIXuKl,
    services::PaginacaoContract<"PaginacaoOfProtocolosVQbIXuKl", services::WebService::Carga::ArrayOfProtocolos>>;
extern template class DataContract<
    services::PaginacaoOfTipoCargaEmbarcadorYCIsJlsP,
    services::PaginacaoContract<"PaginacaoOfTipoCargaEmbarcadorYCIsJlsP", services::ArrayOfTipoCargaEmbarcador>>;
extern template class DataContract<
    services::PaginacaoOfCarregamentoYCIsJlsP,
    services::PaginacaoContract<"PaginacaoOfCarregamentoYCIsJlsP", services::ArrayOfCarregamento>>;
// Envelopes of plain values: detail::ObjetoFlags makes Objeto Optional only for bool and int, and
// Optional and Nillable for soap::String.
extern template class DataContract<services::RetornoOfboolean, services::RetornoContract<"RetornoOfboolean", bool>>;
extern template class DataContract<services::RetornoOfint, services::RetornoContract<"RetornoOfint", int>>;
extern template class DataContract<services::RetornoOfstring,
                                   services::RetornoContract<"RetornoOfstring", soap::String>>;
extern template class DataContract<services::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX,
                                   services::RetornoContract<"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
                                                             services::RetornoSolicitacaoCancelamento>>;
extern template class DataContract<
    services::RetornoOfProtocolosVQbIXuKl,
    services::RetornoContract<"RetornoOfProtocolosVQbIXuKl", services::WebService::Carga::Protocolos>>;
extern template class DataContract<
    services::RetornoOfCargaVQbIXuKl,
    services::RetornoContract<"RetornoOfCargaVQbIXuKl", services::WebService::Carga::Carga>>;
// Two envelopes wrap a type named Carga: RetornoOfCargaVQbIXuKl holds WebService::Carga::Carga,
// and this one holds the Resumo variant. Only the namespace and the name suffix separate them.
extern template class DataContract<
    services::RetornoOfCargapqvO6z3K,
    services::RetornoContract<"RetornoOfCargapqvO6z3K", services::WebService::Carga::Resumo::Carga>>;
extern template class DataContract<
    services::RetornoOfCargaCancelamentoVQbIXuKl,
    services::RetornoContract<"RetornoOfCargaCancelamentoVQbIXuKl", services::WebService::Carga::CargaCancelamento>>;
extern template class DataContract<
    services::RetornoOfAgrupamentoCargaYCIsJlsP,
    services::RetornoContract<"RetornoOfAgrupamentoCargaYCIsJlsP", services::AgrupamentoCarga>>;
extern template class DataContract<
    services::RetornoOfCarregamentoPreCargaYCIsJlsP,
    services::RetornoContract<"RetornoOfCarregamentoPreCargaYCIsJlsP", services::CarregamentoPreCarga>>;
// Envelopes of an array: Objeto is an array type, so detail::ObjetoFlags makes it Optional and
// Nillable.
extern template class DataContract<services::RetornoOfArrayOfCargaVQbIXuKl,
                                   services::RetornoContract<"RetornoOfArrayOfCargaVQbIXuKl", services::ArrayOfCarga>>;
extern template class DataContract<
    services::RetornoOfArrayOfCargaIntegracaoVQbIXuKl,
    services::RetornoContract<"RetornoOfArrayOfCargaIntegracaoVQbIXuKl", services::ArrayOfCargaIntegracao>>;
extern template class DataContract<
    services::RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl,
    services::RetornoContract<"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl",
                              services::ArrayOfCargaAgrupadaAguardandoIntegracao>>;
extern template class DataContract<
    services::RetornoOfArrayOfCargaSituacaoVQbIXuKl,
    services::RetornoContract<"RetornoOfArrayOfCargaSituacaoVQbIXuKl", services::ArrayOfCargaSituacao>>;
extern template class DataContract<
    services::RetornoOfArrayOfCargaCancelamentog6I2ue_Sm,
    services::RetornoContract<"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", services::ArrayOfCargaCancelamento>>;
extern template class DataContract<
    services::RetornoOfArrayOfDocumentacaooGuvdyq5,
    services::RetornoContract<"RetornoOfArrayOfDocumentacaooGuvdyq5", services::ArrayOfDocumentacao>>;
extern template class DataContract<
    services::RetornoOfArrayOfstringuHEDJ7Dj,
    services::RetornoContract<"RetornoOfArrayOfstringuHEDJ7Dj", services::ArrayOfstring>>;
extern template class DataContract<
    services::RetornoOfArrayOfProtocolosVQbIXuKl,
    services::RetornoContract<"RetornoOfArrayOfProtocolosVQbIXuKl", services::WebService::Carga::ArrayOfProtocolos>>;
extern template class DataContract<
    services::RetornoOfArrayOfRateioFreteProdutoknUzgH84,
    services::RetornoContract<"RetornoOfArrayOfRateioFreteProdutoknUzgH84", services::ArrayOfRateioFreteProduto>>;
extern template class DataContract<
    services::RetornoOfArrayOfEDINotfisYCIsJlsP,
    services::RetornoContract<"RetornoOfArrayOfEDINotfisYCIsJlsP", services::ArrayOfEDINotfis>>;
// Page envelopes nest two levels that may each be empty. Objeto may be absent or nil, and inside a
// page that is present, Itens may again be absent or nil, so code that reads the items must check
// both. The inner page types are declared above, so their DataContract bases are named before
// these outer ones.
extern template class DataContract<services::RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU,
                                   services::RetornoContract<"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU",
                                                             services::PaginacaoOfProtocolosVQbIXuKl>>;
extern template class DataContract<services::RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU,
                                   services::RetornoContract<"RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU",
                                                             services::PaginacaoOfProtocolosoGuvdyq5>>;
// The only page envelope whose items are plain integers, through PaginacaoOfint and ArrayOfint.
extern template class DataContract<
    services::RetornoOfPaginacaoOfint51p1vPsU,
    services::RetornoContract<"RetornoOfPaginacaoOfint51p1vPsU", services::PaginacaoOfint>>;
extern template class DataContract<services::RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU,
                                   services::RetornoContract<"RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU",
                                                             services::PaginacaoOfValePedagioVQbIXuKl>>;
extern template class DataContract<
    services::RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU,
    services::RetornoContract<"RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU",
                              services::PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H>>;
extern template class DataContract<services::RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU,
                                   services::RetornoContract<"RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU",
                                                             services::PaginacaoOfCarregamentoYCIsJlsP>>;
extern template class DataContract<services::RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU,
                                   services::RetornoContract<"RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU",
                                                             services::PaginacaoOfTipoCargaEmbarcadorYCIsJlsP>>;
extern template class DataContract<services::RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU,
                                   services::RetornoContract<"RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU",
                                                             services::PaginacaoOfModeloVeicularYCIsJlsP>>;
// The last declaration. A new page envelope that follows this scheme has its inner Paginacao
// declared above it here, and is defined in CargasEnvelopes.cpp with the same arguments.
extern template class DataContract<services::RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU,
                                   services::RetornoContract<"RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU",
                                                             services::PaginacaoOfTipoOperacaoYCIsJlsP>>;
} // namespace kelda::soap
