// The generic contract checks over the contracts of services/cargo/CargasIntegracao.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Integracao = ContractList<CargaIntegracao>;

const bool IntegracaoCovered = Integracao::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(Integracao, EveryContract, Integracao::Types);

} // namespace

} // namespace kelda::services::testing
