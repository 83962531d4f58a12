// The generic contract checks over the contracts of services/cargo/CargasLocalidade.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Localidade =
    ContractList<Endereco, EnderecoDadosComplementares, Localidade, Regiao, Pais, Fronteira, SubareaCliente>;

const bool LocalidadeCovered = Localidade::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(Localidade, EveryContract, Localidade::Types);

} // namespace

} // namespace kelda::services::testing
