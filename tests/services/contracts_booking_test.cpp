// The generic contract checks over the contracts of services/cargo/CargasBooking.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Booking = ContractList<BookingPortage, BookingContainer, BookingContainerDetails, BookingStatusMaritme,
                             BookingStatusAir, PortoViagem, NavioViagem, InLand, ViaTransporte, Especie, Despachante,
                             EmbarqueContainer, CodigosIntegracao, CargaIntegracaoCompleta>;

const bool BookingCovered = Booking::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(Booking, EveryContract, Booking::Types);

} // namespace

} // namespace kelda::services::testing
