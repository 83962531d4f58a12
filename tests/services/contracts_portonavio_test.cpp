// The generic contract checks over the contracts of services/cargo/CargasPortoNavio.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using PortoNavio =
    ContractList<Porto, TerminalPorto, Navio, Viagem, Schedule, TipoContainer, Container,
                 Embarcador::Carga::Carregamento, Embarcador::Carga::BlocoCarregamento, Doca, Distribuicao, Anexo,
                 MotoristaContato, CentroCusto, TipoDetalhe, FaixaTemperatura, EmpresaResponsavel>;

// The constant exists so that Cover() runs during static initialization.
const bool PortoNavioCovered = PortoNavio::Cover();
// One EveryContract instance for each of the seventeen port and vessel contracts.
INSTANTIATE_TYPED_TEST_SUITE_P(PortoNavio, EveryContract, PortoNavio::Types);

} // namespace

} // namespace kelda::services::testing
