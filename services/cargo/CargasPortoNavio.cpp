/*
 * Holds the one explicit instantiation of DataContract for each contract declared in
 * CargasPortoNavio.h, answering the extern template declarations there. The extra includes bring
 * in headers for types those contracts name as members. For example, Pessoa and
 * Embarcador::Pessoas::Empresa come from CargasPessoas.h, which the header itself does not
 * include.
 */
#include "services/cargo/CargasPortoNavio.h"

#include "services/cargo/CargasFrota.h"
#include "services/cargo/CargasLocalidade.h"
#include "services/cargo/CargasPessoas.h"
#include "services/cargo/CargasProdutoOperacao.h"
#include "services/cargo/CargasProdutoPedido.h"
#include "services/cargo/CargasVeiculoMotorista.h"

namespace kelda::soap {
// Follows the header's order; each line here must have its extern twin there.
template class DataContract<services::Porto, services::PortoContract>;
template class DataContract<services::TerminalPorto, services::TerminalPortoContract>;
template class DataContract<services::Navio, services::NavioContract>;
template class DataContract<services::Viagem, services::ViagemContract>;
template class DataContract<services::Schedule, services::ScheduleContract>;
template class DataContract<services::TipoContainer, services::TipoContainerContract>;
template class DataContract<services::Container, services::ContainerContract>;
// Nested names need the full services::Embarcador::Carga path because this block sits in
// kelda::soap.
template class DataContract<services::Embarcador::Carga::Carregamento,
                            services::Embarcador::Carga::CarregamentoContract>;
template class DataContract<services::Embarcador::Carga::BlocoCarregamento,
                            services::Embarcador::Carga::BlocoCarregamentoContract>;
template class DataContract<services::Doca, services::DocaContract>;
template class DataContract<services::Distribuicao, services::DistribuicaoContract>;
template class DataContract<services::Anexo, services::AnexoContract>;
template class DataContract<services::MotoristaContato, services::MotoristaContatoContract>;
template class DataContract<services::CentroCusto, services::CentroCustoContract>;
template class DataContract<services::TipoDetalhe, services::TipoDetalheContract>;
template class DataContract<services::FaixaTemperatura, services::FaixaTemperaturaContract>;
template class DataContract<services::EmpresaResponsavel, services::EmpresaResponsavelContract>;
} // namespace kelda::soap
