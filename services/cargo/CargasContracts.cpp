/*
 * Explicitly instantiates DataContract for the seventeen member-less contracts of
 * CargasContracts.h. This provides the definitions that the header's extern template declarations
 * hold back from every other translation unit.
 */
#include "services/cargo/CargasContracts.h"

namespace kelda::soap {
// The entries follow the header's extern list one for one and in the same order. A type declared
// extern there but missing here leaves its DataContract members undefined at link time.
template class DataContract<services::WebService::Carga::Protocolos, services::WebService::Carga::ProtocolosContract>;
template class DataContract<services::WebService::Carga::Pedido, services::WebService::Carga::PedidoContract>;
template class DataContract<services::CargaIntegracao, services::CargaIntegracaoContract>;
template class DataContract<services::AgrupamentoCarga, services::AgrupamentoCargaContract>;
template class DataContract<services::Anexo, services::AnexoContract>;
template class DataContract<services::CarregamentoPreCarga, services::CarregamentoPreCargaContract>;
template class DataContract<services::Container, services::ContainerContract>;
template class DataContract<services::EDINotfis, services::EDINotfisContract>;
template class DataContract<services::Embarcador::Carga::Carregamento,
                            services::Embarcador::Carga::CarregamentoContract>;
template class DataContract<services::Embarcador::Carga::Motorista, services::Embarcador::Carga::MotoristaContract>;
template class DataContract<services::ModeloVeicular, services::ModeloVeicularContract>;
template class DataContract<services::Porto, services::PortoContract>;
template class DataContract<services::TipoOperacao, services::TipoOperacaoContract>;
template class DataContract<services::Viagem, services::ViagemContract>;
template class DataContract<services::Embarcador::CTe::NotaFiscal, services::Embarcador::CTe::NotaFiscalContract>;
template class DataContract<services::Embarcador::Pedido::Produto, services::Embarcador::Pedido::ProdutoContract>;
template class DataContract<services::RateioFreteProduto, services::RateioFreteProdutoContract>;
} // namespace kelda::soap
