/*
 * Holds the one explicit instantiation of the DataContract base for each of the eight fleet
 * classes that its header declares extern. The extra headers bring in person, port, reference and
 * vehicle-driver types, so those definitions are visible where the template members are
 * instantiated.
 */
#include "services/cargo/CargasFrota.h"

#include "services/cargo/CargasPessoas.h"
#include "services/cargo/CargasPortoNavio.h"
#include "services/cargo/CargasReferencias.h"
#include "services/cargo/CargasVeiculoMotorista.h"

namespace kelda::soap {
template class DataContract<services::Embarcador::Frota::Veiculo, services::Embarcador::Frota::VeiculoContract>;
template class DataContract<services::Proprietario, services::ProprietarioContract>;
template class DataContract<services::Modelo, services::ModeloContract>;
template class DataContract<services::Marca, services::MarcaContract>;
template class DataContract<services::SegmentoVeiculo, services::SegmentoVeiculoContract>;
template class DataContract<services::TecnologiaRastreador, services::TecnologiaRastreadorContract>;
template class DataContract<services::TipoComunicacaoRastreador, services::TipoComunicacaoRastreadorContract>;
template class DataContract<services::Equipamento, services::EquipamentoContract>;
} // namespace kelda::soap
