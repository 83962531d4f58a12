/*
 * Explicitly instantiates DataContract for the five CT-e document contracts of
 * CargasDocumentosCTe.h. This gives the definitions that the header's extern template declarations
 * hold back from other translation units.
 */
#include "services/cargo/CargasDocumentosCTe.h"

#include "services/cargo/CargasPessoas.h"

namespace kelda::soap {
template class DataContract<services::NFe, services::NFeContract>;
template class DataContract<services::Embarcador::CTe::NotaFiscal, services::Embarcador::CTe::NotaFiscalContract>;
template class DataContract<services::OutroDocumento, services::OutroDocumentoContract>;
template class DataContract<services::DocumentoAnterior, services::DocumentoAnteriorContract>;
template class DataContract<services::DocumentoAnteriorPapel, services::DocumentoAnteriorPapelContract>;
} // namespace kelda::soap
