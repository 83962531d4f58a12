// The generic contract checks over the pages and the envelopes of a page of services/cargo/CargasEnvelopes.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Paginas = ContractList<
    PaginacaoOfint, PaginacaoOfProtocolosoGuvdyq5, PaginacaoOfValePedagioVQbIXuKl,
    PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H, PaginacaoOfModeloVeicularYCIsJlsP, PaginacaoOfTipoOperacaoYCIsJlsP,
    PaginacaoOfProtocolosVQbIXuKl, PaginacaoOfTipoCargaEmbarcadorYCIsJlsP, PaginacaoOfCarregamentoYCIsJlsP,
    RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU, RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU,
    RetornoOfPaginacaoOfint51p1vPsU, RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU,
    RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU, RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU,
    RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU, RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU,
    RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU>;

// The initializer makes Cover() run at load time, before the suite below executes.
const bool PaginasCovered = Paginas::Cover();
// Instantiates EveryContract over the nine pages and the nine envelopes that each wrap one of
// those pages, under the Paginas prefix.
INSTANTIATE_TYPED_TEST_SUITE_P(Paginas, EveryContract, Paginas::Types);

} // namespace

} // namespace kelda::services::testing
