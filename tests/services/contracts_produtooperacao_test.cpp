// The generic contract checks over the contracts of services/cargo/CargasProdutoOperacao.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using ProdutoOperacao =
    ContractList<Averbacao, TipoOperacao, RateioFreteProduto, RateioFreteProdutoComponentes,
                 Embarcador::Pedido::Produto, ProdutoDivisaoCapacidade, TipoEmbalagem, UnidadeDeMedida, Deposito>;

const bool ProdutoOperacaoCovered = ProdutoOperacao::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(ProdutoOperacao, EveryContract, ProdutoOperacao::Types);

} // namespace

} // namespace kelda::services::testing
