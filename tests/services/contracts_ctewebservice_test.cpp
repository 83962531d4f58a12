// The generic contract checks over the contracts of services/cargo/CargasCTeWebService.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using CTeWebService = ContractList<WebService::CTe::CTe, CargaDocumentos>;

const bool CTeWebServiceCovered = CTeWebService::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(CTeWebService, EveryContract, CTeWebService::Types);

} // namespace

} // namespace kelda::services::testing
