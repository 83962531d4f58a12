// The generic contract checks over the contracts of services/cargo/CargasPedido.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Pedido =
    ContractList<PropostaComercial, CargaPedidoProduto, Transbordo, CargaAtualizacaoRolagem, WebService::Carga::Pedido>;

const bool PedidoCovered = Pedido::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(Pedido, EveryContract, Pedido::Types);

} // namespace

} // namespace kelda::services::testing
