/*
 * Explicitly instantiates the four DataContract specialisations that CargasQuantidadeCarga.h
 * declares extern, so their definitions are emitted in this unit.
 */
#include "services/cargo/CargasQuantidadeCarga.h"

namespace kelda::soap {
template class DataContract<services::QuantidadeCarga, services::QuantidadeCargaContract>;
template class DataContract<services::Embarcador::CTe::UnidadeMedida, services::Embarcador::CTe::UnidadeMedidaContract>;
template class DataContract<services::ProdutoPerigoso, services::ProdutoPerigosoContract>;
template class DataContract<services::Seguro, services::SeguroContract>;
} // namespace kelda::soap
