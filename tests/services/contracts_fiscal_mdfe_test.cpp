// The generic contract checks over the contracts of services/fiscal/MDFeContracts.h.
#include "services/fiscal/MDFeContracts.h"
#include "services/fiscal/NFeContracts.h"
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using FiscalMDFe =
    ContractList<CIOT, WebService::MDFe::MDFe, MDFeManual, ProtocoloMDFeManual, MDFeAquaviario, PaginacaoOfMDFeUBGeyIFJ,
                 RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU, RetornoOfMDFeUBGeyIFJ, RetornoOfProtocoloMDFeManualUBGeyIFJ,
                 RetornoOfStatusMDFeCgwIm_SdB>;

// The constant only forces Cover() to run during static initialization, ahead of the tests.
const bool FiscalMDFeCovered = FiscalMDFe::Cover();
// One EveryContract instance per MDFe type listed, named under the FiscalMDFe prefix.
INSTANTIATE_TYPED_TEST_SUITE_P(FiscalMDFe, EveryContract, FiscalMDFe::Types);

} // namespace

} // namespace kelda::services::testing
