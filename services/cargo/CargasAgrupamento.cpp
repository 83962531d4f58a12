/*
 * Explicitly instantiates the three grouping contracts' DataContract templates, the single
 * instantiation that the header's extern template declarations rely on, so including units don't
 * instantiate them.
 */
#include "services/cargo/CargasAgrupamento.h"

#include "services/cargo/CargasNFe.h"
#include "services/cargo/CargasPessoas.h"
#include "services/cargo/CargasProdutoPedido.h"
#include "services/cargo/CargasVeiculoMotorista.h"

namespace kelda::soap {
template class DataContract<services::PedidoAgrupamento, services::PedidoAgrupamentoContract>;
template class DataContract<services::Roteirizacao, services::RoteirizacaoContract>;
template class DataContract<services::Stage, services::StageContract>;
} // namespace kelda::soap
