/*
 * Provides the single explicit instantiation of DataContract for each CT-e companion class,
 * matching the extern declarations in the header.
 */
#include "services/cargo/CargasCTeComplementos.h"

namespace kelda::soap {
template class DataContract<services::DocumentosCTe, services::DocumentosCTeContract>;
template class DataContract<services::CTeAnterior, services::CTeAnteriorContract>;
template class DataContract<services::CTeAnteriorNota, services::CTeAnteriorNotaContract>;
template class DataContract<services::ContaContabil, services::ContaContabilContract>;
template class DataContract<services::Embarcador::ConfiguracaoContabil::CentroResultado,
                            services::Embarcador::ConfiguracaoContabil::CentroResultadoContract>;
// This services::CTe::Observacao is a different class from the Embarcador::CTe::Observacao
// instantiated in CargasCTe.cpp.
template class DataContract<services::CTe::Observacao, services::CTe::ObservacaoContract>;
} // namespace kelda::soap
