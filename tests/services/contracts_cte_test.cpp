// The generic contract checks over the contracts of services/cargo/CargasCTe.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using CTe = ContractList<Embarcador::CTe::CTe, CTeAnulacao, Embarcador::CTe::CTeComplementar, CTeSubstituicao,
                         Duplicata, InformacaoCarga, Embarcador::CTe::Observacao>;

const bool covered = CTe::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(CTe, EveryContract, CTe::Types);

} // namespace
} // namespace kelda::services::testing
