// The generic contract checks over the pages and envelopes of services/fiscal/CTeEnvelopes.h.
#include "services/fiscal/CTeContracts.h"
#include "services/fiscal/CTeEnvelopes.h"
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using FiscalCTeEnvelopes =
    ContractList<PaginacaoOfCTeAverbacaopIzbOyUQ, PaginacaoOfCTeComplementarpIzbOyUQ, PaginacaoOfCTeFaturapIzbOyUQ,
                 PaginacaoOfCTepIzbOyUQ, PaginacaoOfTitulopIzbOyUQ, RetornoOfArrayOfDadosAverbacao_S2VakUsz,
                 RetornoOfArrayOfSituacaoCTepIzbOyUQ, RetornoOfCTe_S2VakUsz, RetornoOfCTepIzbOyUQ,
                 RetornoOfDocumentosCTepIzbOyUQ, RetornoOfFaturasCTepIzbOyUQ,
                 RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU, RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU,
                 RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU, RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU,
                 RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU>;

// Cover() is called from the initializer of a namespace-scope constant, so it runs while this
// file's globals are initialized, before any test starts; nothing in this file reads the flag.
const bool FiscalCTeEnvelopesCovered = FiscalCTeEnvelopes::Cover();
// Instantiates the typed suite EveryContract once for each of the sixteen page and envelope types
// above, in list order. The FiscalCTeEnvelopes prefix keeps these test names apart from the other
// files' instantiations of the same suite.
INSTANTIATE_TYPED_TEST_SUITE_P(FiscalCTeEnvelopes, EveryContract, FiscalCTeEnvelopes::Types);

} // namespace

} // namespace kelda::services::testing
