// The generic contract checks over the contracts of services/cargo/CargasEnvelopes.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Envelopes = ContractList<
    PaginacaoOfint, PaginacaoOfProtocolosoGuvdyq5, PaginacaoOfValePedagioVQbIXuKl,
    PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H, PaginacaoOfModeloVeicularYCIsJlsP, PaginacaoOfTipoOperacaoYCIsJlsP,
    PaginacaoOfProtocolosVQbIXuKl, PaginacaoOfTipoCargaEmbarcadorYCIsJlsP, PaginacaoOfCarregamentoYCIsJlsP,
    RetornoOfboolean, RetornoOfint, RetornoOfstring, RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX,
    RetornoOfProtocolosVQbIXuKl, RetornoOfCargaVQbIXuKl, RetornoOfCargapqvO6z3K, RetornoOfCargaCancelamentoVQbIXuKl,
    RetornoOfAgrupamentoCargaYCIsJlsP, RetornoOfCarregamentoPreCargaYCIsJlsP, RetornoOfArrayOfCargaVQbIXuKl,
    RetornoOfArrayOfCargaIntegracaoVQbIXuKl, RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl,
    RetornoOfArrayOfCargaSituacaoVQbIXuKl, RetornoOfArrayOfCargaCancelamentog6I2ue_Sm,
    RetornoOfArrayOfDocumentacaooGuvdyq5, RetornoOfArrayOfstringuHEDJ7Dj, RetornoOfArrayOfProtocolosVQbIXuKl,
    RetornoOfArrayOfRateioFreteProdutoknUzgH84, RetornoOfArrayOfEDINotfisYCIsJlsP,
    RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU, RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU,
    RetornoOfPaginacaoOfint51p1vPsU, RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU,
    RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU, RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU,
    RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU, RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU,
    RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU>;

const bool covered = Envelopes::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(Envelopes, EveryContract, Envelopes::Types);

} // namespace
} // namespace kelda::services::testing
