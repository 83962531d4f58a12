// The generic contract checks over the envelopes of an array of services/cargo/CargasEnvelopes.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using EnvelopesDeArrays =
    ContractList<RetornoOfArrayOfCargaVQbIXuKl, RetornoOfArrayOfCargaIntegracaoVQbIXuKl,
                 RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl, RetornoOfArrayOfCargaSituacaoVQbIXuKl,
                 RetornoOfArrayOfCargaCancelamentog6I2ue_Sm, RetornoOfArrayOfDocumentacaooGuvdyq5,
                 RetornoOfArrayOfstringuHEDJ7Dj, RetornoOfArrayOfProtocolosVQbIXuKl,
                 RetornoOfArrayOfRateioFreteProdutoknUzgH84, RetornoOfArrayOfEDINotfisYCIsJlsP>;

// Cover() inserts the StaticClass() of each of the ten array envelopes into Covered(). The bool's
// value, always true, is not otherwise used here.
const bool EnvelopesDeArraysCovered = EnvelopesDeArrays::Cover();
// The ten envelopes each run every EveryContract test, 50 tests in all, including the check that
// each array member is registered under its bracketed item name.
INSTANTIATE_TYPED_TEST_SUITE_P(EnvelopesDeArrays, EveryContract, EnvelopesDeArrays::Types);

} // namespace

} // namespace kelda::services::testing
