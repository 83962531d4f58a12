// The generic contract checks over the contracts of services/cargo/CargasCTeComplementos.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using CTeComplementos = ContractList<DocumentosCTe, CTeAnterior, CTeAnteriorNota, ContaContabil,
                                     Embarcador::ConfiguracaoContabil::CentroResultado, CTe::Observacao>;

const bool CTeComplementosCovered = CTeComplementos::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(CTeComplementos, EveryContract, CTeComplementos::Types);

} // namespace

} // namespace kelda::services::testing
