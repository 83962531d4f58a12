// The generic contract checks over the contracts of services/cargo/CargasAgrupamento.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Agrupamento = ContractList<PedidoAgrupamento, Roteirizacao, Stage>;

const bool AgrupamentoCovered = Agrupamento::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(Agrupamento, EveryContract, Agrupamento::Types);

} // namespace

} // namespace kelda::services::testing
