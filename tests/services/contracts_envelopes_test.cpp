// The generic contract checks over the envelopes of a plain value or a contract of services/cargo/CargasEnvelopes.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Envelopes = ContractList<RetornoOfboolean, RetornoOfint, RetornoOfstring,
                               RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX, RetornoOfProtocolosVQbIXuKl,
                               RetornoOfCargaVQbIXuKl, RetornoOfCargapqvO6z3K, RetornoOfCargaCancelamentoVQbIXuKl,
                               RetornoOfAgrupamentoCargaYCIsJlsP, RetornoOfCarregamentoPreCargaYCIsJlsP>;

const bool EnvelopesCovered = Envelopes::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(Envelopes, EveryContract, Envelopes::Types);

} // namespace

} // namespace kelda::services::testing
