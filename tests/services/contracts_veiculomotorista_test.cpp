// The generic contract checks over the contracts of services/cargo/CargasVeiculoMotorista.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using VeiculoMotorista =
    ContractList<ModeloVeicular, DivisaoCapacidadeModeloVeicular, Embarcador::Carga::Motorista, FreteValor, ICMS, ISS,
                 WebService::Carregamento::EncaixeRetira::Carregamento, WebService::Carregamento::EncaixeRetira::Pedido,
                 WebService::Carregamento::EncaixeRetira::Produto, AgrupamentoCarga, EDINotfis, FreteNegociado,
                 FreteNegociadoAprovador, CarregamentoPreCarga, Funcionario, PerfilAcesso>;

// The initializer forces Cover() to run at load time; the flag is not read afterwards.
const bool VeiculoMotoristaCovered = VeiculoMotorista::Cover();
// Instantiates EveryContract for each vehicle, driver and freight contract, including the three
// nested EncaixeRetira types.
INSTANTIATE_TYPED_TEST_SUITE_P(VeiculoMotorista, EveryContract, VeiculoMotorista::Types);

} // namespace

} // namespace kelda::services::testing
