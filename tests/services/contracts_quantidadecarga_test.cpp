// The generic contract checks over the contracts of services/cargo/CargasQuantidadeCarga.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using QuantidadeCarga = ContractList<QuantidadeCarga, Embarcador::CTe::UnidadeMedida, ProdutoPerigoso, Seguro>;

const bool QuantidadeCargaCovered = QuantidadeCarga::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(QuantidadeCarga, EveryContract, QuantidadeCarga::Types);

} // namespace

} // namespace kelda::services::testing
