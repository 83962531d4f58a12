/*
 * Instantiates the DataContract bases of the CT-e classes once for the program. The extra includes
 * bring in the headers named for the records these contracts embed.
 */
#include "services/cargo/CargasCTe.h"

#include "services/cargo/CargasDocumentosCTe.h"
#include "services/cargo/CargasLocalidade.h"
#include "services/cargo/CargasModais.h"
#include "services/cargo/CargasPessoas.h"
#include "services/cargo/CargasQuantidadeCarga.h"
#include "services/cargo/CargasVeiculoMotorista.h"

namespace kelda::soap {
// The Embarcador::CTe classes must be written with their nested namespace, while CTeAnulacao,
// CTeSubstituicao, Duplicata and InformacaoCarga sit directly in services.
template class DataContract<services::Embarcador::CTe::CTe, services::Embarcador::CTe::CTeContract>;
template class DataContract<services::CTeAnulacao, services::CTeAnulacaoContract>;
template class DataContract<services::Embarcador::CTe::CTeComplementar,
                            services::Embarcador::CTe::CTeComplementarContract>;
template class DataContract<services::CTeSubstituicao, services::CTeSubstituicaoContract>;
template class DataContract<services::Duplicata, services::DuplicataContract>;
template class DataContract<services::InformacaoCarga, services::InformacaoCargaContract>;
template class DataContract<services::Embarcador::CTe::Observacao, services::Embarcador::CTe::ObservacaoContract>;
} // namespace kelda::soap
