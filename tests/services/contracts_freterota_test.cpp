// The generic contract checks over the contracts of services/cargo/CargasFreteRota.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using FreteRota = ContractList<FreteRota, Componente, ComponenteAdicional>;

const bool FreteRotaCovered = FreteRota::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(FreteRota, EveryContract, FreteRota::Types);

} // namespace

} // namespace kelda::services::testing
