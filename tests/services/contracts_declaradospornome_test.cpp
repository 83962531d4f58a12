// The generic contract checks over the contracts of services/cargo/CargasContracts.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using DeclaradosPorNome =
    ContractList<WebService::Carga::Protocolos, WebService::Carga::Pedido, CargaIntegracao, AgrupamentoCarga, Anexo,
                 CarregamentoPreCarga, Container, EDINotfis, Embarcador::Carga::Carregamento,
                 Embarcador::Carga::Motorista, ModeloVeicular, Porto, TipoOperacao, Viagem, Embarcador::CTe::NotaFiscal,
                 Embarcador::Pedido::Produto, RateioFreteProduto>;

// Embarcador::CTe::NotaFiscal is also listed by the DocumentosCTe unit. Because Covered() is a
// set, the second insert leaves one entry.
const bool covered = DeclaradosPorNome::Cover();
// The seventeen listed types each run the five EveryContract tests, 85 tests under the
// DeclaradosPorNome prefix.
INSTANTIATE_TYPED_TEST_SUITE_P(DeclaradosPorNome, EveryContract, DeclaradosPorNome::Types);

} // namespace
} // namespace kelda::services::testing
