/*
 * Holds the single explicit instantiation of soap::DataContract for each CT-e contract class in
 * CTeContracts.h. It is compiled together with the cargo contracts from CargasAll.h. The header's
 * extern template block makes all other includers use these instantiations.
 */
#include "services/fiscal/CTeContracts.h"

#include "services/cargo/CargasAll.h"

namespace kelda::soap {
// Each line instantiates one DataContract specialization in this unit, one for one and in the same
// order as the extern list at the end of CTeContracts.h. A contract class added to the header
// without a line here leaves includers without its members at link time.
template class DataContract<services::CamposCCe, services::CamposCCeContract>;
template class DataContract<services::CampoCCe, services::CampoCCeContract>;
template class DataContract<services::CCe, services::CCeContract>;
template class DataContract<services::Faturas, services::FaturasContract>;
template class DataContract<services::FaturasCTe, services::FaturasCTeContract>;
template class DataContract<services::CTeFatura, services::CTeFaturaContract>;
template class DataContract<services::Titulo, services::TituloContract>;
template class DataContract<services::RetornoIntegracaoPagamento, services::RetornoIntegracaoPagamentoContract>;
template class DataContract<services::Seguradora, services::SeguradoraContract>;
template class DataContract<services::ApoliceSeguro, services::ApoliceSeguroContract>;
template class DataContract<services::DadosAverbacao, services::DadosAverbacaoContract>;
template class DataContract<services::CTeAverbacao, services::CTeAverbacaoContract>;
template class DataContract<services::WebService::Ocorrencia::Pedido, services::WebService::Ocorrencia::PedidoContract>;
template class DataContract<services::Ocorrencia, services::OcorrenciaContract>;
template class DataContract<services::WebService::CTe::CTeComplementar,
                            services::WebService::CTe::CTeComplementarContract>;
template class DataContract<services::SituacaoCTe, services::SituacaoCTeContract>;
template class DataContract<services::DadosCTes, services::DadosCTesContract>;
template class DataContract<services::TokenCte, services::TokenCteContract>;
template class DataContract<services::RequestAnulacaoGerencial, services::RequestAnulacaoGerencialContract>;
template class DataContract<services::DadosDoMercante, services::DadosDoMercanteContract>;
} // namespace kelda::soap
