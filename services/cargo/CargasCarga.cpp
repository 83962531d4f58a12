/*
 * Explicitly instantiates soap::DataContract for fifteen type and contract pairs, from
 * WebService::Carga::Carga down to PracaValePedagio, so each specialization is compiled once in
 * this translation unit. The headers included above are needed only here.
 */
#include "services/cargo/CargasCarga.h"

#include "services/cargo/CargasFrota.h"
#include "services/cargo/CargasPedido.h"
#include "services/cargo/CargasPessoas.h"
#include "services/cargo/CargasProdutoOperacao.h"
#include "services/cargo/CargasProdutoPedido.h"
#include "services/cargo/CargasVeiculoMotorista.h"

namespace kelda::soap {
// WebService::Carga::Carga is a separate type from WebService::Carga::Resumo::Carga, which is
// instantiated in CargasCancelamentoResumo.cpp.
template class DataContract<services::WebService::Carga::Carga, services::WebService::Carga::CargaContract>;
template class DataContract<services::WebService::Carga::NotaFiscal, services::WebService::Carga::NotaFiscalContract>;
template class DataContract<services::DadosTransporte, services::DadosTransporteContract>;
template class DataContract<services::CargaSituacao, services::CargaSituacaoContract>;
template class DataContract<services::CargaAgrupadaAguardandoIntegracao,
                            services::CargaAgrupadaAguardandoIntegracaoContract>;
template class DataContract<services::CargaFilhaAguardandoIntegracao, services::CargaFilhaAguardandoIntegracaoContract>;
// This is WebService::Carga::CargaCancelamento, distinct from
// WebService::CargaCancelamento::CargaCancelamento, which is instantiated in
// CargasCancelamentoResumo.cpp.
template class DataContract<services::WebService::Carga::CargaCancelamento,
                            services::WebService::Carga::CargaCancelamentoContract>;
template class DataContract<services::AjusteDatasPedido, services::AjusteDatasPedidoContract>;
template class DataContract<services::RetornoBooking, services::RetornoBookingContract>;
template class DataContract<services::RetornoAlteracaoPedido, services::RetornoAlteracaoPedidoContract>;
template class DataContract<services::CargaPreCalculoFrete, services::CargaPreCalculoFreteContract>;
template class DataContract<services::CargaPreCalculoFreteDadosPedido,
                            services::CargaPreCalculoFreteDadosPedidoContract>;
template class DataContract<services::CargaRotaFrete, services::CargaRotaFreteContract>;
template class DataContract<services::WebService::Carga::ValePedagio, services::WebService::Carga::ValePedagioContract>;
template class DataContract<services::PracaValePedagio, services::PracaValePedagioContract>;
} // namespace kelda::soap
