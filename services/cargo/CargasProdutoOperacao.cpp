/*
 * Defines, once for the program, the DataContract base for every record declared in the header,
 * matching its extern declarations. The second include supplies classes such as EnderecoProduto
 * that Produto's members name.
 */
#include "services/cargo/CargasProdutoOperacao.h"

#include "services/cargo/CargasProdutoPedido.h"

namespace kelda::soap {
// Each line pairs with an extern declaration at the end of the header, so a type added to one list
// belongs in the other too.
template class DataContract<services::Averbacao, services::AverbacaoContract>;
template class DataContract<services::TipoOperacao, services::TipoOperacaoContract>;
template class DataContract<services::RateioFreteProduto, services::RateioFreteProdutoContract>;
template class DataContract<services::RateioFreteProdutoComponentes, services::RateioFreteProdutoComponentesContract>;
template class DataContract<services::Embarcador::Pedido::Produto, services::Embarcador::Pedido::ProdutoContract>;
template class DataContract<services::ProdutoDivisaoCapacidade, services::ProdutoDivisaoCapacidadeContract>;
template class DataContract<services::TipoEmbalagem, services::TipoEmbalagemContract>;
template class DataContract<services::UnidadeDeMedida, services::UnidadeDeMedidaContract>;
template class DataContract<services::Deposito, services::DepositoContract>;
} // namespace kelda::soap
