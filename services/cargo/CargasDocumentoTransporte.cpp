/*
 * Explicitly instantiates DataContract for the six contracts of CargasDocumentoTransporte.h. This
 * gives the definitions that the header's extern template declarations hold back, and the further
 * cargo headers included beside it are in scope for these instantiations.
 */
#include "services/cargo/CargasDocumentoTransporte.h"

#include "services/cargo/CargasAgrupamento.h"
#include "services/cargo/CargasFrota.h"
#include "services/cargo/CargasPessoas.h"
#include "services/cargo/CargasProdutoOperacao.h"
#include "services/cargo/CargasProdutoPedido.h"
#include "services/cargo/CargasReferencias.h"

namespace kelda::soap {
// Lists the same six specializations, in the same order, as the header's extern list. Dropping one
// leaves its extern declaration without a definition, so code using that class would fail to link.
template class DataContract<services::DocumentoTransporte, services::DocumentoTransporteContract>;
template class DataContract<services::WebService::Rest::Veiculo, services::WebService::Rest::VeiculoContract>;
template class DataContract<services::WebService::Rest::Motorista, services::WebService::Rest::MotoristaContract>;
template class DataContract<services::WebService::Rest::Unilever::Pedido,
                            services::WebService::Rest::Unilever::PedidoContract>;
template class DataContract<services::Agrupador, services::AgrupadorContract>;
template class DataContract<services::AtualizacaoStatusEtapa, services::AtualizacaoStatusEtapaContract>;
} // namespace kelda::soap
