// The generic contract checks over the contracts of services/cargo/CargasNFe.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using NFe = ContractList<Embarcador::NFe::NotaFiscal, Canhoto>;

const bool covered = NFe::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(NFe, EveryContract, NFe::Types);

} // namespace
} // namespace kelda::services::testing
