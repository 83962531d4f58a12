// The generic contract checks over the contracts of services/cargo/CargasMaritimo.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Maritimo = ContractList<DadosTransporteMaritimo, BookingPortageFreight, BookingPortageRoutingInformation,
                              BookingPortageCargoDetails, Documentacao>;

const bool MaritimoCovered = Maritimo::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(Maritimo, EveryContract, Maritimo::Types);

} // namespace

} // namespace kelda::services::testing
