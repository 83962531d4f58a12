/*
 * Explicitly instantiates the four DataContract specialisations that CargasProtocolos.h declares
 * extern, giving including units the definitions they defer to.
 */
#include "services/cargo/CargasProtocolos.h"

#include "services/cargo/CargasBooking.h"
#include "services/cargo/CargasPessoas.h"

namespace kelda::soap {
template class DataContract<services::WebService::Carga::Protocolos, services::WebService::Carga::ProtocolosContract>;
template class DataContract<services::Booking, services::BookingContract>;
template class DataContract<services::BookingStatus, services::BookingStatusContract>;
template class DataContract<services::PostagemCorreios, services::PostagemCorreiosContract>;
} // namespace kelda::soap
