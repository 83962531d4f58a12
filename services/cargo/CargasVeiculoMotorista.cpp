/*
 * Provides the one explicit instantiation of soap::DataContract for each contract class declared
 * in CargasVeiculoMotorista.h. The header ends with matching extern template declarations, so
 * every other unit that includes it uses these instantiations instead of building the
 * specializations itself.
 */
#include "services/cargo/CargasVeiculoMotorista.h"

#include "services/cargo/CargasFreteRota.h"
#include "services/cargo/CargasFrota.h"
#include "services/cargo/CargasLocalidade.h"
#include "services/cargo/CargasPessoas.h"
#include "services/cargo/CargasPortoNavio.h"
#include "services/cargo/CargasProdutoOperacao.h"
#include "services/cargo/CargasProdutoPedido.h"

namespace kelda::soap {
// Each line is an explicit instantiation definition, which instantiates the members of one
// DataContract specialization in this unit. The list pairs one for one with the extern template
// list at the end of the header. A class declared extern there but left out here leaves including
// units without its DataContract members at link time. A second explicit instantiation definition
// of the same specialization elsewhere in the program is not allowed.
template class DataContract<services::ModeloVeicular, services::ModeloVeicularContract>;
template class DataContract<services::DivisaoCapacidadeModeloVeicular,
                            services::DivisaoCapacidadeModeloVeicularContract>;
template class DataContract<services::Embarcador::Carga::Motorista, services::Embarcador::Carga::MotoristaContract>;
template class DataContract<services::FreteValor, services::FreteValorContract>;
template class DataContract<services::ICMS, services::ICMSContract>;
template class DataContract<services::ISS, services::ISSContract>;
template class DataContract<services::WebService::Carregamento::EncaixeRetira::Carregamento,
                            services::WebService::Carregamento::EncaixeRetira::CarregamentoContract>;
template class DataContract<services::WebService::Carregamento::EncaixeRetira::Pedido,
                            services::WebService::Carregamento::EncaixeRetira::PedidoContract>;
template class DataContract<services::WebService::Carregamento::EncaixeRetira::Produto,
                            services::WebService::Carregamento::EncaixeRetira::ProdutoContract>;
template class DataContract<services::AgrupamentoCarga, services::AgrupamentoCargaContract>;
template class DataContract<services::EDINotfis, services::EDINotfisContract>;
template class DataContract<services::FreteNegociado, services::FreteNegociadoContract>;
template class DataContract<services::FreteNegociadoAprovador, services::FreteNegociadoAprovadorContract>;
template class DataContract<services::CarregamentoPreCarga, services::CarregamentoPreCargaContract>;
template class DataContract<services::Funcionario, services::FuncionarioContract>;
template class DataContract<services::PerfilAcesso, services::PerfilAcessoContract>;
} // namespace kelda::soap
