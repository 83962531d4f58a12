// The generic contract checks over the contracts of services/cargo/CargasProdutoPedido.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using ProdutoPedido = ContractList<FinalidadeProduto, MarcaProduto, LinhaSeparacao, EnderecoProduto, Filiais,
                                   Organizacao, Lote, CanalEntrega, CanalVenda, TipoCargaEmbarcador,
                                   BlocosPedidosCarregamento, Embarcador::Carga::MontagemCarga::BlocoCarregamento,
                                   Volume, NotaFiscalContabilizacao, AlteracaoPedido>;

// Initializing this constant calls Cover() before any test of the binary runs.
const bool ProdutoPedidoCovered = ProdutoPedido::Cover();
// The suite runs once per product and order contract, each instance numbered by its position in
// the list.
INSTANTIATE_TYPED_TEST_SUITE_P(ProdutoPedido, EveryContract, ProdutoPedido::Types);

} // namespace

} // namespace kelda::services::testing
