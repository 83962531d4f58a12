/*
 * Holds the explicit DataContract instantiation of each of the eight trip, delivery, invoice,
 * item, planned-trip and route classes from RavexViagem.h. The header's matching extern template
 * declarations stop other including files from instantiating them again.
 */
#include "services/partners/RavexViagem.h"

namespace kelda::soap {
template class DataContract<services::Ravex::WSIntegracaoRavex::Viagem,
                            services::Ravex::WSIntegracaoRavex::ViagemContract>;
template class DataContract<services::Ravex::Entrega, services::Ravex::EntregaContract>;
template class DataContract<services::Ravex::WSIntegracaoRavex::NotaFiscal,
                            services::Ravex::WSIntegracaoRavex::NotaFiscalContract>;
template class DataContract<services::Ravex::Item, services::Ravex::ItemContract>;
template class DataContract<services::Ravex::ViagemPlanejada, services::Ravex::ViagemPlanejadaContract>;
template class DataContract<services::Ravex::EntregaPlanejada, services::Ravex::EntregaPlanejadaContract>;
template class DataContract<services::Ravex::RoteiroViagem, services::Ravex::RoteiroViagemContract>;
template class DataContract<services::Ravex::CoordenadaRoteiro, services::Ravex::CoordenadaRoteiroContract>;
} // namespace kelda::soap
