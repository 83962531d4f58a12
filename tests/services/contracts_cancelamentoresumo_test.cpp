// The generic contract checks over the contracts of services/cargo/CargasCancelamentoResumo.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using CancelamentoResumo = ContractList<EnvioCancelamentoCarga, EnvioCancelamentoCTe, EnvioCancelamentoAverbacaoCTe,
                                        JustificativaCancelamento, WebService::CargaCancelamento::CargaCancelamento,
                                        WebService::Carga::Resumo::Carga, WebService::Carga::Resumo::Pedido, Documento>;

// Cover() inserts each listed data class into Covered() during static initialization. The bool
// exists only so the call can run at namespace scope.
const bool CancelamentoResumoCovered = CancelamentoResumo::Cover();
// This runs the five EveryContract tests for each of the eight listed types, 40 tests in all,
// named under the CancelamentoResumo prefix.
INSTANTIATE_TYPED_TEST_SUITE_P(CancelamentoResumo, EveryContract, CancelamentoResumo::Types);

} // namespace

} // namespace kelda::services::testing
