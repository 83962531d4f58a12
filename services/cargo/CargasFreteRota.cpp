/*
 * Explicitly instantiates the DataContract bases of FreteRota, Componente and ComponenteAdicional
 * once, matching the extern declarations in its header.
 */
#include "services/cargo/CargasFreteRota.h"

namespace kelda::soap {
template class DataContract<services::FreteRota, services::FreteRotaContract>;
template class DataContract<services::Componente, services::ComponenteContract>;
template class DataContract<services::ComponenteAdicional, services::ComponenteAdicionalContract>;
} // namespace kelda::soap
