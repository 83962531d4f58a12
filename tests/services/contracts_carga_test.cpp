// The generic contract checks over the contracts of services/cargo/CargasCarga.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Carga = ContractList<WebService::Carga::Carga, WebService::Carga::NotaFiscal, DadosTransporte, CargaSituacao,
                           CargaAgrupadaAguardandoIntegracao, CargaFilhaAguardandoIntegracao,
                           WebService::Carga::CargaCancelamento, AjusteDatasPedido, RetornoBooking,
                           RetornoAlteracaoPedido, CargaPreCalculoFrete, CargaPreCalculoFreteDadosPedido,
                           CargaRotaFrete, WebService::Carga::ValePedagio, PracaValePedagio>;

// Cover() records these fifteen data classes in the shared Covered() set before main runs,
// alongside the classes the other test units record.
const bool CargaCovered = Carga::Cover();
// Each of the fifteen types gets its own copy of the five EveryContract tests, 75 in all, prefixed
// Carga.
INSTANTIATE_TYPED_TEST_SUITE_P(Carga, EveryContract, Carga::Types);

} // namespace

} // namespace kelda::services::testing
