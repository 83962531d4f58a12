/*
 * Provides the one explicit instantiation definition of DataContract for each page and envelope
 * alias in CargasEnvelopes.h, which declares the same instantiations extern so that files
 * including it compile none of them themselves. Each entry names an alias and the contract object
 * that the alias's class template passes to its DataContract base, with the same XML name and type
 * argument. The entries follow the header's grouping: pages first, then envelopes of plain values,
 * of one contract, of an array and of a page.
 */
#include "services/cargo/CargasEnvelopes.h"

#include "services/cargo/CargasAll.h"
namespace kelda::soap {
// The second argument must be the very contract object that the alias's class passes to its base.
// For PaginacaoOfint that is PaginacaoContract with "PaginacaoOfint" and ArrayOfint. If the name
// string or the type differs from the header's extern declaration, that declaration names an
// instantiation that no file defines, and other files fail to link.
template class DataContract<services::PaginacaoOfint,
                            services::PaginacaoContract<"PaginacaoOfint", services::ArrayOfint>>;
// This page and PaginacaoOfProtocolosVQbIXuKl both hold an ArrayOfProtocolos, from
// Embarcador::Documentos here and from WebService::Carga there. Swapping the namespaces would
// instantiate pairs that the header's extern declarations don't name.
template class DataContract<
    services::PaginacaoOfProtocolosoGuvdyq5,
    services::PaginacaoContract<"PaginacaoOfProtocolosoGuvdyq5", services::Embarcador::Documentos::ArrayOfProtocolos>>;
template class DataContract<
    services::PaginacaoOfValePedagioVQbIXuKl,
    services::PaginacaoContract<"PaginacaoOfValePedagioVQbIXuKl", services::WebService::Carga::ArrayOfValePedagio>>;
template class DataContract<
    services::PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H,
    services::PaginacaoContract<"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H", services::ArrayOfRetornoAlteracaoPedido>>;
template class DataContract<
    services::PaginacaoOfModeloVeicularYCIsJlsP,
    services::PaginacaoContract<"PaginacaoOfModeloVeicularYCIsJlsP", services::ArrayOfModeloVeicular>>;
template class DataContract<
    services::PaginacaoOfTipoOperacaoYCIsJlsP,
    services::PaginacaoContract<"PaginacaoOfTipoOperacaoYCIsJlsP", services::ArrayOfTipoOperacao>>;
template class DataContract<
    services::PaginacaoOfProtocolosVQbIXuKl,
    services::PaginacaoContract<"PaginacaoOfProtocolosVQbIXuKl", services::WebService::Carga::ArrayOfProtocolos>>;
template class DataContract<
    services::PaginacaoOfTipoCargaEmbarcadorYCIsJlsP,
    services::PaginacaoContract<"PaginacaoOfTipoCargaEmbarcadorYCIsJlsP", services::ArrayOfTipoCargaEmbarcador>>;
template class DataContract<
    services::PaginacaoOfCarregamentoYCIsJlsP,
    services::PaginacaoContract<"PaginacaoOfCarregamentoYCIsJlsP", services::ArrayOfCarregamento>>;
// For the bool and int envelopes, detail::ObjetoFlags in the header gives Objeto only Optional,
// while the soap::String one below gets Optional and Nillable. The flags are fixed inside the
// contract object, so these entries need nothing beyond the name and the type.
template class DataContract<services::RetornoOfboolean, services::RetornoContract<"RetornoOfboolean", bool>>;
template class DataContract<services::RetornoOfint, services::RetornoContract<"RetornoOfint", int>>;
template class DataContract<services::RetornoOfstring, services::RetornoContract<"RetornoOfstring", soap::String>>;
template class DataContract<services::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX,
                            services::RetornoContract<"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
                                                      services::RetornoSolicitacaoCancelamento>>;
template class DataContract<
    services::RetornoOfProtocolosVQbIXuKl,
    services::RetornoContract<"RetornoOfProtocolosVQbIXuKl", services::WebService::Carga::Protocolos>>;
template class DataContract<services::RetornoOfCargaVQbIXuKl,
                            services::RetornoContract<"RetornoOfCargaVQbIXuKl", services::WebService::Carga::Carga>>;
// RetornoOfCargaVQbIXuKl and this envelope both wrap a type named Carga, from WebService::Carga
// and WebService::Carga::Resumo. Only the namespace and the suffix of the XML name tell them
// apart.
template class DataContract<
    services::RetornoOfCargapqvO6z3K,
    services::RetornoContract<"RetornoOfCargapqvO6z3K", services::WebService::Carga::Resumo::Carga>>;
template class DataContract<
    services::RetornoOfCargaCancelamentoVQbIXuKl,
    services::RetornoContract<"RetornoOfCargaCancelamentoVQbIXuKl", services::WebService::Carga::CargaCancelamento>>;
template class DataContract<services::RetornoOfAgrupamentoCargaYCIsJlsP,
                            services::RetornoContract<"RetornoOfAgrupamentoCargaYCIsJlsP", services::AgrupamentoCarga>>;
template class DataContract<
    services::RetornoOfCarregamentoPreCargaYCIsJlsP,
    services::RetornoContract<"RetornoOfCarregamentoPreCargaYCIsJlsP", services::CarregamentoPreCarga>>;
// Envelopes of an array start here. Their Objeto is an array type, so it is Optional and Nillable,
// and a response may send it as nil.
template class DataContract<services::RetornoOfArrayOfCargaVQbIXuKl,
                            services::RetornoContract<"RetornoOfArrayOfCargaVQbIXuKl", services::ArrayOfCarga>>;
template class DataContract<
    services::RetornoOfArrayOfCargaIntegracaoVQbIXuKl,
    services::RetornoContract<"RetornoOfArrayOfCargaIntegracaoVQbIXuKl", services::ArrayOfCargaIntegracao>>;
template class DataContract<services::RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl,
                            services::RetornoContract<"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl",
                                                      services::ArrayOfCargaAgrupadaAguardandoIntegracao>>;
template class DataContract<
    services::RetornoOfArrayOfCargaSituacaoVQbIXuKl,
    services::RetornoContract<"RetornoOfArrayOfCargaSituacaoVQbIXuKl", services::ArrayOfCargaSituacao>>;
template class DataContract<
    services::RetornoOfArrayOfCargaCancelamentog6I2ue_Sm,
    services::RetornoContract<"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", services::ArrayOfCargaCancelamento>>;
template class DataContract<
    services::RetornoOfArrayOfDocumentacaooGuvdyq5,
    services::RetornoContract<"RetornoOfArrayOfDocumentacaooGuvdyq5", services::ArrayOfDocumentacao>>;
template class DataContract<services::RetornoOfArrayOfstringuHEDJ7Dj,
                            services::RetornoContract<"RetornoOfArrayOfstringuHEDJ7Dj", services::ArrayOfstring>>;
template class DataContract<
    services::RetornoOfArrayOfProtocolosVQbIXuKl,
    services::RetornoContract<"RetornoOfArrayOfProtocolosVQbIXuKl", services::WebService::Carga::ArrayOfProtocolos>>;
template class DataContract<
    services::RetornoOfArrayOfRateioFreteProdutoknUzgH84,
    services::RetornoContract<"RetornoOfArrayOfRateioFreteProdutoknUzgH84", services::ArrayOfRateioFreteProduto>>;
template class DataContract<services::RetornoOfArrayOfEDINotfisYCIsJlsP,
                            services::RetornoContract<"RetornoOfArrayOfEDINotfisYCIsJlsP", services::ArrayOfEDINotfis>>;
// Envelopes of a page nest one DataContract in another: the outer Objeto holds a Paginacao whose
// own instantiation appears earlier in this file. Each outer XML name is the inner page's name
// with a fixed suffix appended, and it must match the string in the header's alias character for
// character.
template class DataContract<services::RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU,
                            services::RetornoContract<"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU",
                                                      services::PaginacaoOfProtocolosVQbIXuKl>>;
template class DataContract<services::RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU,
                            services::RetornoContract<"RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU",
                                                      services::PaginacaoOfProtocolosoGuvdyq5>>;
// This envelope wraps PaginacaoOfint, the only page here whose items are a plain array of int.
template class DataContract<services::RetornoOfPaginacaoOfint51p1vPsU,
                            services::RetornoContract<"RetornoOfPaginacaoOfint51p1vPsU", services::PaginacaoOfint>>;
template class DataContract<services::RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU,
                            services::RetornoContract<"RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU",
                                                      services::PaginacaoOfValePedagioVQbIXuKl>>;
template class DataContract<services::RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU,
                            services::RetornoContract<"RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU",
                                                      services::PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H>>;
template class DataContract<services::RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU,
                            services::RetornoContract<"RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU",
                                                      services::PaginacaoOfCarregamentoYCIsJlsP>>;
template class DataContract<services::RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU,
                            services::RetornoContract<"RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU",
                                                      services::PaginacaoOfTipoCargaEmbarcadorYCIsJlsP>>;
template class DataContract<services::RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU,
                            services::RetornoContract<"RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU",
                                                      services::PaginacaoOfModeloVeicularYCIsJlsP>>;
// The last entry. A new alias that follows this scheme gets an extern declaration in the header
// and a matching definition here; with neither, each file that uses it instantiates DataContract
// on its own.
template class DataContract<services::RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU,
                            services::RetornoContract<"RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU",
                                                      services::PaginacaoOfTipoOperacaoYCIsJlsP>>;
} // namespace kelda::soap
