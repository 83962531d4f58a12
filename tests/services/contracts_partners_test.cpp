// The generic contract checks over the contracts of the postal-code lookup, the recipient manifest and the
// freight-payment card service.
#include "services/partners/IVKR.h"
#include "services/partners/IVKRCep.h"
#include "services/partners/WSTransacional.h"
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using PartnerContracts = ContractList<CepStruct, NFeStruct, requestTO, fieldTO>;

const bool PartnerContractsCovered = PartnerContracts::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(Partners, EveryPartnerContract, PartnerContracts::Types);

} // namespace

} // namespace kelda::services::testing
