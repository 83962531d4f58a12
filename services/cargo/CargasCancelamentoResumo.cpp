/*
 * Explicitly instantiates each DataContract specialization that CargasCancelamentoResumo.h
 * declares extern, compiling them once in this translation unit. CargasReferencias.h is included
 * only here and not in that header.
 */
#include "services/cargo/CargasCancelamentoResumo.h"

#include "services/cargo/CargasReferencias.h"

namespace kelda::soap {
template class DataContract<services::EnvioCancelamentoCarga, services::EnvioCancelamentoCargaContract>;
template class DataContract<services::EnvioCancelamentoCTe, services::EnvioCancelamentoCTeContract>;
template class DataContract<services::EnvioCancelamentoAverbacaoCTe, services::EnvioCancelamentoAverbacaoCTeContract>;
template class DataContract<services::JustificativaCancelamento, services::JustificativaCancelamentoContract>;
// This is the WebService::CargaCancelamento record, not the WebService::Carga::CargaCancelamento
// instantiated in CargasCarga.cpp.
template class DataContract<services::WebService::CargaCancelamento::CargaCancelamento,
                            services::WebService::CargaCancelamento::CargaCancelamentoContract>;
template class DataContract<services::WebService::Carga::Resumo::Carga,
                            services::WebService::Carga::Resumo::CargaContract>;
template class DataContract<services::WebService::Carga::Resumo::Pedido,
                            services::WebService::Carga::Resumo::PedidoContract>;
template class DataContract<services::Documento, services::DocumentoContract>;
} // namespace kelda::soap
