#pragma once
// Result envelopes and pages of the cargo endpoint. Every operation answers with an envelope ("RetornoOf...")
// carrying a status, a message code and text, the date of the answer and the result in `Objeto`; a paged query
// puts a page ("PaginacaoOf...") into `Objeto`, with the items and the total number of records. Each layout is
// declared once and instantiated per type with its XML name and type argument.

#include "services/cargo/CargasContracts.h"
#include "services/cargo/CargasEnumerations.h"
#include "services/cargo/CargasNamespaces.h"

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

template <soap::FixedString XmlName, class Result>
inline constexpr auto
    RetornoContract = soap::Contract(XmlName.View(), ns::ZEVWebService,                                         //
                                     soap::Member<int>("CodigoMensagem", soap::Optional),                       //
                                     soap::Member<std::string>("DataRetorno", soap::Optional | soap::Nillable), //
                                     soap::Member<std::string>("Mensagem", soap::Optional | soap::Nillable),    //
                                     soap::Member<Result>("Objeto", detail::ObjetoFlags<Result>),               //
                                     soap::Member<bool>("Status", soap::Optional));

template <soap::FixedString XmlName, class Result>
class Retorno : public soap::DataContract<Retorno<XmlName, Result>, RetornoContract<XmlName, Result>> {};

template <soap::FixedString XmlName, class Items>
inline constexpr auto PaginacaoContract = soap::Contract(XmlName.View(), ns::ZEVWebService, //
                                                         soap::Member<Items>("Itens",
                                                                             soap::Optional | soap::Nillable), //
                                                         soap::Member<int>("NumeroTotalDeRegistro", soap::Optional));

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
using RetornoOfstring = Retorno<"RetornoOfstring", std::string>;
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
