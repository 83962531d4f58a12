// The generic contract checks over the contracts of services/cargo/CargasCTe.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using CargasCTe = ContractList<Embarcador::CTe::CTe, CTeAnulacao, Embarcador::CTe::CTeComplementar, CTeSubstituicao,
                               Duplicata, InformacaoCarga, Embarcador::CTe::Observacao>;

const bool CTeCovered = CargasCTe::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(CTe, EveryContract, CargasCTe::Types);

} // namespace

} // namespace kelda::services::testing
