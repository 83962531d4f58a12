/*
 * Explicitly instantiates the DataContract bases of the five sea-freight classes. These answer the
 * extern template declarations in CargasMaritimo.h, so code that includes the header links against
 * these instantiations instead of producing its own.
 */
#include "services/cargo/CargasMaritimo.h"

#include "services/cargo/CargasPortoNavio.h"

namespace kelda::soap {
template class DataContract<services::DadosTransporteMaritimo, services::DadosTransporteMaritimoContract>;
template class DataContract<services::BookingPortageFreight, services::BookingPortageFreightContract>;
template class DataContract<services::BookingPortageRoutingInformation,
                            services::BookingPortageRoutingInformationContract>;
template class DataContract<services::BookingPortageCargoDetails, services::BookingPortageCargoDetailsContract>;
template class DataContract<services::Documentacao, services::DocumentacaoContract>;
} // namespace kelda::soap
