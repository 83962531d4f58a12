// The generic contract checks over the contracts of services/cargo/CargasProtocolos.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Protocolos = ContractList<WebService::Carga::Protocolos, Booking, BookingStatus, PostagemCorreios>;

const bool ProtocolosCovered = Protocolos::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(Protocolos, EveryContract, Protocolos::Types);

} // namespace

} // namespace kelda::services::testing
