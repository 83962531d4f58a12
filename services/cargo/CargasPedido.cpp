/*
 * Explicitly instantiates the soap::DataContract bases of the five contracts declared in
 * CargasPedido.h. These are the instances that the extern template declarations there refer to,
 * which every file including that header links against.
 */
#include "services/cargo/CargasPedido.h"

#include "services/cargo/CargasCarga.h"
#include "services/cargo/CargasLocalidade.h"
#include "services/cargo/CargasPessoas.h"
#include "services/cargo/CargasPortoNavio.h"
#include "services/cargo/CargasProdutoOperacao.h"
#include "services/cargo/CargasProdutoPedido.h"
#include "services/cargo/CargasVeiculoMotorista.h"

namespace kelda::soap {
template class DataContract<services::PropostaComercial, services::PropostaComercialContract>;
template class DataContract<services::CargaPedidoProduto, services::CargaPedidoProdutoContract>;
template class DataContract<services::Transbordo, services::TransbordoContract>;
template class DataContract<services::CargaAtualizacaoRolagem, services::CargaAtualizacaoRolagemContract>;
template class DataContract<services::WebService::Carga::Pedido, services::WebService::Carga::PedidoContract>;
} // namespace kelda::soap
