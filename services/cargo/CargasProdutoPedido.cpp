/*
 * Defines, once for the program, the DataContract base for each order-side record: product
 * sub-records, delivery and sales channels, load blocks, volumes, an accounting invoice and an
 * order change. The compiled base code for each therefore lives in this one file.
 */
#include "services/cargo/CargasProdutoPedido.h"

#include "services/cargo/CargasPessoas.h"
#include "services/cargo/CargasReferencias.h"

namespace kelda::soap {
// The first seven types listed are those Produto names as nested records or array elements, for
// which CargasProdutoOperacao.cpp includes this file's header.
template class DataContract<services::FinalidadeProduto, services::FinalidadeProdutoContract>;
template class DataContract<services::MarcaProduto, services::MarcaProdutoContract>;
template class DataContract<services::LinhaSeparacao, services::LinhaSeparacaoContract>;
template class DataContract<services::EnderecoProduto, services::EnderecoProdutoContract>;
template class DataContract<services::Filiais, services::FiliaisContract>;
template class DataContract<services::Organizacao, services::OrganizacaoContract>;
template class DataContract<services::Lote, services::LoteContract>;
template class DataContract<services::CanalEntrega, services::CanalEntregaContract>;
template class DataContract<services::CanalVenda, services::CanalVendaContract>;
template class DataContract<services::TipoCargaEmbarcador, services::TipoCargaEmbarcadorContract>;
template class DataContract<services::BlocosPedidosCarregamento, services::BlocosPedidosCarregamentoContract>;
// BlocoCarregamento sits in the nested namespace Embarcador::Carga::MontagemCarga, so both the
// class and its contract need the full path. BlocosPedidosCarregamento, just above, lives directly
// in services.
template class DataContract<services::Embarcador::Carga::MontagemCarga::BlocoCarregamento,
                            services::Embarcador::Carga::MontagemCarga::BlocoCarregamentoContract>;
template class DataContract<services::Volume, services::VolumeContract>;
template class DataContract<services::NotaFiscalContabilizacao, services::NotaFiscalContabilizacaoContract>;
template class DataContract<services::AlteracaoPedido, services::AlteracaoPedidoContract>;
} // namespace kelda::soap
