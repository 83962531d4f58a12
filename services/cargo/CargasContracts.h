#pragma once
// Contracts and arrays of the cargo endpoint that its result envelopes and pages carry. A contract declared
// here with no members is known so far by its XML name and namespace only; its members are declared here, in
// wire order, as its own declaration gains them.

#include "services/cargo/CargasNamespaces.h"

#include <string>

namespace kelda::services {

namespace WebService::Carga {
inline constexpr auto ProtocolosContract =
    soap::Contract("Protocolos", ns::WebServiceCarga).Named("WebService.Carga.Protocolos");
class Protocolos : public soap::DataContract<Protocolos, ProtocolosContract> {};

inline constexpr auto CargaContract = soap::Contract("Carga", ns::WebServiceCarga).Named("WebService.Carga.Carga");
class Carga : public soap::DataContract<Carga, CargaContract> {};

inline constexpr auto CargaCancelamentoContract =
    soap::Contract("CargaCancelamento", ns::WebServiceCarga).Named("WebService.Carga.CargaCancelamento");
class CargaCancelamento : public soap::DataContract<CargaCancelamento, CargaCancelamentoContract> {};

inline constexpr auto ValePedagioContract =
    soap::Contract("ValePedagio", ns::WebServiceCarga).Named("WebService.Carga.ValePedagio");
class ValePedagio : public soap::DataContract<ValePedagio, ValePedagioContract> {};
} // namespace WebService::Carga

inline constexpr auto CargaIntegracaoContract = soap::Contract("CargaIntegracao", ns::WebServiceCarga);
class CargaIntegracao : public soap::DataContract<CargaIntegracao, CargaIntegracaoContract> {};

inline constexpr auto CargaAgrupadaAguardandoIntegracaoContract =
    soap::Contract("CargaAgrupadaAguardandoIntegracao", ns::WebServiceCarga);
class CargaAgrupadaAguardandoIntegracao
    : public soap::DataContract<CargaAgrupadaAguardandoIntegracao, CargaAgrupadaAguardandoIntegracaoContract> {};

inline constexpr auto CargaSituacaoContract = soap::Contract("CargaSituacao", ns::WebServiceCarga);
class CargaSituacao : public soap::DataContract<CargaSituacao, CargaSituacaoContract> {};

namespace WebService::Carga::Resumo {
inline constexpr auto CargaContract =
    soap::Contract("Carga", ns::WebServiceCargaResumo).Named("WebService.Carga.Resumo.Carga");
class Carga : public soap::DataContract<Carga, CargaContract> {};
} // namespace WebService::Carga::Resumo

namespace WebService::CargaCancelamento {
inline constexpr auto CargaCancelamentoContract = soap::Contract("CargaCancelamento", ns::WebServiceCargaCancelamento)
                                                      .Named("WebService.CargaCancelamento.CargaCancelamento");
class CargaCancelamento : public soap::DataContract<CargaCancelamento, CargaCancelamentoContract> {};
} // namespace WebService::CargaCancelamento

inline constexpr auto RetornoAlteracaoPedidoContract = soap::Contract("RetornoAlteracaoPedido", ns::WebServicePedido);
class RetornoAlteracaoPedido : public soap::DataContract<RetornoAlteracaoPedido, RetornoAlteracaoPedidoContract> {};

namespace Embarcador::Documentos {
inline constexpr auto ProtocolosContract =
    soap::Contract("Protocolos", ns::EmbarcadorDocumentos).Named("Embarcador.Documentos.Protocolos");
class Protocolos : public soap::DataContract<Protocolos, ProtocolosContract> {};
} // namespace Embarcador::Documentos

inline constexpr auto DocumentacaoContract = soap::Contract("Documentacao", ns::EmbarcadorDocumentos);
class Documentacao : public soap::DataContract<Documentacao, DocumentacaoContract> {};

inline constexpr auto AgrupamentoCargaContract = soap::Contract("AgrupamentoCarga", ns::EmbarcadorCarga);
class AgrupamentoCarga : public soap::DataContract<AgrupamentoCarga, AgrupamentoCargaContract> {};

inline constexpr auto CarregamentoPreCargaContract = soap::Contract("CarregamentoPreCarga", ns::EmbarcadorCarga);
class CarregamentoPreCarga : public soap::DataContract<CarregamentoPreCarga, CarregamentoPreCargaContract> {};

inline constexpr auto ModeloVeicularContract = soap::Contract("ModeloVeicular", ns::EmbarcadorCarga);
class ModeloVeicular : public soap::DataContract<ModeloVeicular, ModeloVeicularContract> {};

inline constexpr auto TipoOperacaoContract = soap::Contract("TipoOperacao", ns::EmbarcadorCarga);
class TipoOperacao : public soap::DataContract<TipoOperacao, TipoOperacaoContract> {};

namespace Embarcador::Carga {
inline constexpr auto CarregamentoContract =
    soap::Contract("Carregamento", ns::EmbarcadorCarga).Named("Embarcador.Carga.Carregamento");
class Carregamento : public soap::DataContract<Carregamento, CarregamentoContract> {};
} // namespace Embarcador::Carga

inline constexpr auto TipoCargaEmbarcadorContract = soap::Contract("TipoCargaEmbarcador", ns::EmbarcadorCarga);
class TipoCargaEmbarcador : public soap::DataContract<TipoCargaEmbarcador, TipoCargaEmbarcadorContract> {};

inline constexpr auto EDINotfisContract = soap::Contract("EDINotfis", ns::EmbarcadorCarga);
class EDINotfis : public soap::DataContract<EDINotfis, EDINotfisContract> {};

inline constexpr auto RateioFreteProdutoContract = soap::Contract("RateioFreteProduto", ns::EmbarcadorPedido);
class RateioFreteProduto : public soap::DataContract<RateioFreteProduto, RateioFreteProdutoContract> {};

// Arrays: item type and the element name of each item.

inline constexpr soap::ArrayDecl ArrayOfintDecl{"ArrayOfint", ns::SerializationArrays, "int"};
using ArrayOfint = soap::ArrayOf<int, ArrayOfintDecl>;

inline constexpr soap::ArrayDecl ArrayOfstringDecl{"ArrayOfstring", ns::SerializationArrays, "string"};
using ArrayOfstring = soap::ArrayOf<std::string, ArrayOfstringDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaDecl{"ArrayOfCarga", ns::WebServiceCarga, "Carga"};
using ArrayOfCarga = soap::ArrayOf<WebService::Carga::Carga, ArrayOfCargaDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaIntegracaoDecl{"ArrayOfCargaIntegracao", ns::WebServiceCarga,
                                                            "CargaIntegracao"};
using ArrayOfCargaIntegracao = soap::ArrayOf<CargaIntegracao, ArrayOfCargaIntegracaoDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaAgrupadaAguardandoIntegracaoDecl{
    "ArrayOfCargaAgrupadaAguardandoIntegracao", ns::WebServiceCarga, "CargaAgrupadaAguardandoIntegracao"};
using ArrayOfCargaAgrupadaAguardandoIntegracao =
    soap::ArrayOf<CargaAgrupadaAguardandoIntegracao, ArrayOfCargaAgrupadaAguardandoIntegracaoDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaSituacaoDecl{"ArrayOfCargaSituacao", ns::WebServiceCarga, "CargaSituacao"};
using ArrayOfCargaSituacao = soap::ArrayOf<CargaSituacao, ArrayOfCargaSituacaoDecl>;

namespace WebService::Carga {
inline constexpr soap::ArrayDecl ArrayOfValePedagioDecl{"ArrayOfValePedagio", ns::WebServiceCarga, "ValePedagio",
                                                        "WebService.Carga.ArrayOfValePedagio"};
using ArrayOfValePedagio = soap::ArrayOf<WebService::Carga::ValePedagio, ArrayOfValePedagioDecl>;

inline constexpr soap::ArrayDecl ArrayOfProtocolosDecl{"ArrayOfProtocolos", ns::WebServiceCarga, "Protocolos",
                                                       "WebService.Carga.ArrayOfProtocolos"};
using ArrayOfProtocolos = soap::ArrayOf<WebService::Carga::Protocolos, ArrayOfProtocolosDecl>;
} // namespace WebService::Carga

inline constexpr soap::ArrayDecl ArrayOfCargaCancelamentoDecl{"ArrayOfCargaCancelamento",
                                                              ns::WebServiceCargaCancelamento, "CargaCancelamento"};
using ArrayOfCargaCancelamento =
    soap::ArrayOf<WebService::CargaCancelamento::CargaCancelamento, ArrayOfCargaCancelamentoDecl>;

inline constexpr soap::ArrayDecl ArrayOfRetornoAlteracaoPedidoDecl{"ArrayOfRetornoAlteracaoPedido",
                                                                   ns::WebServicePedido, "RetornoAlteracaoPedido"};
using ArrayOfRetornoAlteracaoPedido = soap::ArrayOf<RetornoAlteracaoPedido, ArrayOfRetornoAlteracaoPedidoDecl>;

inline constexpr soap::ArrayDecl ArrayOfDocumentacaoDecl{"ArrayOfDocumentacao", ns::EmbarcadorDocumentos,
                                                         "Documentacao"};
using ArrayOfDocumentacao = soap::ArrayOf<Documentacao, ArrayOfDocumentacaoDecl>;

namespace Embarcador::Documentos {
inline constexpr soap::ArrayDecl ArrayOfProtocolosDecl{"ArrayOfProtocolos", ns::EmbarcadorDocumentos, "Protocolos",
                                                       "Embarcador.Documentos.ArrayOfProtocolos"};
using ArrayOfProtocolos = soap::ArrayOf<Embarcador::Documentos::Protocolos, ArrayOfProtocolosDecl>;
} // namespace Embarcador::Documentos

inline constexpr soap::ArrayDecl ArrayOfModeloVeicularDecl{"ArrayOfModeloVeicular", ns::EmbarcadorCarga,
                                                           "ModeloVeicular"};
using ArrayOfModeloVeicular = soap::ArrayOf<ModeloVeicular, ArrayOfModeloVeicularDecl>;

inline constexpr soap::ArrayDecl ArrayOfTipoOperacaoDecl{"ArrayOfTipoOperacao", ns::EmbarcadorCarga, "TipoOperacao"};
using ArrayOfTipoOperacao = soap::ArrayOf<TipoOperacao, ArrayOfTipoOperacaoDecl>;

inline constexpr soap::ArrayDecl ArrayOfCarregamentoDecl{"ArrayOfCarregamento", ns::EmbarcadorCarga, "Carregamento"};
using ArrayOfCarregamento = soap::ArrayOf<Embarcador::Carga::Carregamento, ArrayOfCarregamentoDecl>;

inline constexpr soap::ArrayDecl ArrayOfTipoCargaEmbarcadorDecl{"ArrayOfTipoCargaEmbarcador", ns::EmbarcadorCarga,
                                                                "TipoCargaEmbarcador"};
using ArrayOfTipoCargaEmbarcador = soap::ArrayOf<TipoCargaEmbarcador, ArrayOfTipoCargaEmbarcadorDecl>;

inline constexpr soap::ArrayDecl ArrayOfEDINotfisDecl{"ArrayOfEDINotfis", ns::EmbarcadorCarga, "EDINotfis"};
using ArrayOfEDINotfis = soap::ArrayOf<EDINotfis, ArrayOfEDINotfisDecl>;

inline constexpr soap::ArrayDecl ArrayOfRateioFreteProdutoDecl{"ArrayOfRateioFreteProduto", ns::EmbarcadorPedido,
                                                               "RateioFreteProduto"};
using ArrayOfRateioFreteProduto = soap::ArrayOf<RateioFreteProduto, ArrayOfRateioFreteProdutoDecl>;

} // namespace kelda::services
