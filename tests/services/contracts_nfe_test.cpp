// The generic contract checks over the contracts of services/cargo/CargasNFe.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using CargasNFe = ContractList<Embarcador::NFe::NotaFiscal, Canhoto>;

const bool NFeCovered = CargasNFe::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(NFe, EveryContract, CargasNFe::Types);

} // namespace

} // namespace kelda::services::testing
