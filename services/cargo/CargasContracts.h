/*
 * Declares seventeen contracts with no members, their DataContract classes, and then their extern
 * template declarations. Most use ns::EmbarcadorCarga. Protocolos, Pedido and CargaIntegracao use
 * ns::WebServiceCarga, Embarcador.CTe.NotaFiscal uses ns::EmbarcadorCTe, and Produto and
 * RateioFreteProduto use ns::EmbarcadorPedido. Exactly the types inside nested namespaces also get
 * a dotted .Named path equal to their C++ path.
 */
#pragma once
// Contracts of the cargo endpoint known so far by their XML name and namespace only; each gains its members
// in wire order with its own declaration.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

namespace WebService::Carga {
// Protocolos and Pedido sit in WebService::Carga, so their Named paths begin with
// WebService.Carga, the same prefix as the load contracts in CargasCarga.h.
inline constexpr auto ProtocolosContract =
    soap::Contract("Protocolos", ns::WebServiceCarga).Named("WebService.Carga.Protocolos");
class Protocolos : public soap::DataContract<Protocolos, ProtocolosContract> {};
} // namespace WebService::Carga

namespace WebService::Carga {
inline constexpr auto PedidoContract = soap::Contract("Pedido", ns::WebServiceCarga).Named("WebService.Carga.Pedido");
class Pedido : public soap::DataContract<Pedido, PedidoContract> {};
} // namespace WebService::Carga

// Types declared directly in kelda::services, as from here on, have only an element name and a
// namespace, with no Named path.
inline constexpr auto CargaIntegracaoContract = soap::Contract("CargaIntegracao", ns::WebServiceCarga);
class CargaIntegracao : public soap::DataContract<CargaIntegracao, CargaIntegracaoContract> {};

inline constexpr auto AgrupamentoCargaContract = soap::Contract("AgrupamentoCarga", ns::EmbarcadorCarga);
class AgrupamentoCarga : public soap::DataContract<AgrupamentoCarga, AgrupamentoCargaContract> {};

inline constexpr auto AnexoContract = soap::Contract("Anexo", ns::EmbarcadorCarga);
class Anexo : public soap::DataContract<Anexo, AnexoContract> {};

inline constexpr auto CarregamentoPreCargaContract = soap::Contract("CarregamentoPreCarga", ns::EmbarcadorCarga);
class CarregamentoPreCarga : public soap::DataContract<CarregamentoPreCarga, CarregamentoPreCargaContract> {};

inline constexpr auto ContainerContract = soap::Contract("Container", ns::EmbarcadorCarga);
class Container : public soap::DataContract<Container, ContainerContract> {};

inline constexpr auto EDINotfisContract = soap::Contract("EDINotfis", ns::EmbarcadorCarga);
class EDINotfis : public soap::DataContract<EDINotfis, EDINotfisContract> {};

namespace Embarcador::Carga {
// Carregamento and Motorista are the only ns::EmbarcadorCarga types in a nested namespace, and so
// the only Named ones among them.
inline constexpr auto CarregamentoContract =
    soap::Contract("Carregamento", ns::EmbarcadorCarga).Named("Embarcador.Carga.Carregamento");
class Carregamento : public soap::DataContract<Carregamento, CarregamentoContract> {};
} // namespace Embarcador::Carga

namespace Embarcador::Carga {
// Shares the element name Motorista with WebService.Rest.Motorista of CargasDocumentoTransporte.h,
// but differs from it in both Named path and XML namespace.
inline constexpr auto MotoristaContract =
    soap::Contract("Motorista", ns::EmbarcadorCarga).Named("Embarcador.Carga.Motorista");
class Motorista : public soap::DataContract<Motorista, MotoristaContract> {};
} // namespace Embarcador::Carga

inline constexpr auto ModeloVeicularContract = soap::Contract("ModeloVeicular", ns::EmbarcadorCarga);
class ModeloVeicular : public soap::DataContract<ModeloVeicular, ModeloVeicularContract> {};

inline constexpr auto PortoContract = soap::Contract("Porto", ns::EmbarcadorCarga);
class Porto : public soap::DataContract<Porto, PortoContract> {};

inline constexpr auto TipoOperacaoContract = soap::Contract("TipoOperacao", ns::EmbarcadorCarga);
class TipoOperacao : public soap::DataContract<TipoOperacao, TipoOperacaoContract> {};

inline constexpr auto ViagemContract = soap::Contract("Viagem", ns::EmbarcadorCarga);
class Viagem : public soap::DataContract<Viagem, ViagemContract> {};

namespace Embarcador::CTe {
inline constexpr auto NotaFiscalContract =
    soap::Contract("NotaFiscal", ns::EmbarcadorCTe).Named("Embarcador.CTe.NotaFiscal");
class NotaFiscal : public soap::DataContract<NotaFiscal, NotaFiscalContract> {};
} // namespace Embarcador::CTe

namespace Embarcador::Pedido {
// Of the two ns::EmbarcadorPedido contracts, only Produto is in a nested namespace, so only it is
// Named.
inline constexpr auto ProdutoContract =
    soap::Contract("Produto", ns::EmbarcadorPedido).Named("Embarcador.Pedido.Produto");
class Produto : public soap::DataContract<Produto, ProdutoContract> {};
} // namespace Embarcador::Pedido

inline constexpr auto RateioFreteProdutoContract = soap::Contract("RateioFreteProduto", ns::EmbarcadorPedido);
class RateioFreteProduto : public soap::DataContract<RateioFreteProduto, RateioFreteProdutoContract> {};

} // namespace kelda::services

namespace kelda::soap {
// Matches the explicit instantiations in CargasContracts.cpp entry for entry, so a class added
// above needs a line in both places.
extern template class DataContract<services::WebService::Carga::Protocolos,
                                   services::WebService::Carga::ProtocolosContract>;
extern template class DataContract<services::WebService::Carga::Pedido, services::WebService::Carga::PedidoContract>;
extern template class DataContract<services::CargaIntegracao, services::CargaIntegracaoContract>;
extern template class DataContract<services::AgrupamentoCarga, services::AgrupamentoCargaContract>;
extern template class DataContract<services::Anexo, services::AnexoContract>;
extern template class DataContract<services::CarregamentoPreCarga, services::CarregamentoPreCargaContract>;
extern template class DataContract<services::Container, services::ContainerContract>;
extern template class DataContract<services::EDINotfis, services::EDINotfisContract>;
extern template class DataContract<services::Embarcador::Carga::Carregamento,
                                   services::Embarcador::Carga::CarregamentoContract>;
extern template class DataContract<services::Embarcador::Carga::Motorista,
                                   services::Embarcador::Carga::MotoristaContract>;
extern template class DataContract<services::ModeloVeicular, services::ModeloVeicularContract>;
extern template class DataContract<services::Porto, services::PortoContract>;
extern template class DataContract<services::TipoOperacao, services::TipoOperacaoContract>;
extern template class DataContract<services::Viagem, services::ViagemContract>;
extern template class DataContract<services::Embarcador::CTe::NotaFiscal,
                                   services::Embarcador::CTe::NotaFiscalContract>;
extern template class DataContract<services::Embarcador::Pedido::Produto,
                                   services::Embarcador::Pedido::ProdutoContract>;
extern template class DataContract<services::RateioFreteProduto, services::RateioFreteProdutoContract>;
} // namespace kelda::soap
