/*
 * Instantiates the DataContract base of each booking and cargo-lookup class once, in this one
 * translation unit, so that the header's extern template declarations can stop every other
 * includer from instantiating them again.
 */
#include "services/cargo/CargasBooking.h"

#include "services/cargo/CargasMaritimo.h"
#include "services/cargo/CargasPedido.h"
#include "services/cargo/CargasPessoas.h"

namespace kelda::soap {
// Each line pairs a class with the exact contract object its base receives. If a pair differs from
// the header's extern line, or a new class gets only one of the two lines, some unit may fail to
// link.
template class DataContract<services::BookingPortage, services::BookingPortageContract>;
template class DataContract<services::BookingContainer, services::BookingContainerContract>;
template class DataContract<services::BookingContainerDetails, services::BookingContainerDetailsContract>;
template class DataContract<services::BookingStatusMaritme, services::BookingStatusMaritmeContract>;
template class DataContract<services::BookingStatusAir, services::BookingStatusAirContract>;
template class DataContract<services::PortoViagem, services::PortoViagemContract>;
template class DataContract<services::NavioViagem, services::NavioViagemContract>;
template class DataContract<services::InLand, services::InLandContract>;
template class DataContract<services::ViaTransporte, services::ViaTransporteContract>;
template class DataContract<services::Especie, services::EspecieContract>;
template class DataContract<services::Despachante, services::DespachanteContract>;
template class DataContract<services::EmbarqueContainer, services::EmbarqueContainerContract>;
template class DataContract<services::CodigosIntegracao, services::CodigosIntegracaoContract>;
template class DataContract<services::CargaIntegracaoCompleta, services::CargaIntegracaoCompletaContract>;
} // namespace kelda::soap
