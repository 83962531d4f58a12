/*
 * Emits the member code of each of the eleven delivery-monitoring data contracts in this unit
 * only, pairing with the extern declarations at the end of RavexCadastros.h. A contract added
 * there needs a matching instantiation here as well, or its non-inline members have no definition.
 */
#include "services/partners/RavexCadastros.h"

namespace kelda::soap {
// Types declared inside WSIntegracaoRavex need that nested qualifier; Transportadora and the query
// results below sit directly in Ravex.
template class DataContract<services::Ravex::WSIntegracaoRavex::Pessoa,
                            services::Ravex::WSIntegracaoRavex::PessoaContract>;
template class DataContract<services::Ravex::WSIntegracaoRavex::Motorista,
                            services::Ravex::WSIntegracaoRavex::MotoristaContract>;
template class DataContract<services::Ravex::WSIntegracaoRavex::Cliente,
                            services::Ravex::WSIntegracaoRavex::ClienteContract>;
template class DataContract<services::Ravex::Transportadora, services::Ravex::TransportadoraContract>;
template class DataContract<services::Ravex::WSIntegracaoRavex::Produto,
                            services::Ravex::WSIntegracaoRavex::ProdutoContract>;
// The return and anomaly results are instantiated alongside the item records whose arrays they
// hold.
template class DataContract<services::Ravex::RetornoDevolucao, services::Ravex::RetornoDevolucaoContract>;
template class DataContract<services::Ravex::ItemDevolucao, services::Ravex::ItemDevolucaoContract>;
template class DataContract<services::Ravex::Anomalia, services::Ravex::AnomaliaContract>;
template class DataContract<services::Ravex::ItemAnomalia, services::Ravex::ItemAnomaliaContract>;
template class DataContract<services::Ravex::NotaEntregue, services::Ravex::NotaEntregueContract>;
template class DataContract<services::Ravex::Indicadores, services::Ravex::IndicadoresContract>;
} // namespace kelda::soap
