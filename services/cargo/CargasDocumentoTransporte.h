/*
 * Declares six contracts spread over four XML namespaces, with their DataContract classes and
 * extern template declarations. DocumentoTransporte holds the short Rest Veiculo directly, and
 * holds its drivers and orders through the Rest and Rest.Unilever array types. The Rest Veiculo in
 * turn refers back to vehicles through its Reboques array. Agrupador stands apart under its own
 * namespace and reuses the full shipper company and vehicle contracts instead of the short forms,
 * and AtualizacaoStatusEtapa has a namespace of its own too.
 */
#pragma once
// The arguments of the transport-document, cargo-grouping and yard-status operations, with the short forms of
// vehicle, driver and order that only they use.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// The transport document. DocumentoGlobalizado is the only member flagged just Optional, so it
// alone can be omitted but never nil. All the others are nillable, including the three dates kept
// as strings and TipoCargaEmbarcador, TipoDT and TipoOperacao. Pedido has a singular name but
// holds a Rest.Unilever array, and ExternalID1 and ExternalID2 are strings independent of
// NumeroCarga.
inline constexpr auto DocumentoTransporteContract = soap::Contract(
    "DocumentoTransporte", ns::WebServiceRest,                                                             //
    soap::Member<soap::String>("DataCriacaoCarga", soap::Optional | soap::Nillable),                       //
    soap::Member<soap::String>("DataInicioCarregamento", soap::Optional | soap::Nillable),                 //
    soap::Member<soap::String>("DataTerminoCarregamento", soap::Optional | soap::Nillable),                //
    soap::Member<bool>("DocumentoGlobalizado", soap::Optional),                                            //
    soap::Member<soap::String>("ExternalID1", soap::Optional | soap::Nillable),                            //
    soap::Member<soap::String>("ExternalID2", soap::Optional | soap::Nillable),                            //
    soap::Member<ObjetosDeValor::Filial>("Filial", soap::Optional | soap::Nillable),                       //
    soap::Member<InformacoesAdicionais>("InformacoesAdicionais", soap::Optional | soap::Nillable),         //
    soap::Member<ArrayOfstring>("Lacres", soap::Optional | soap::Nillable),                                //
    soap::Member<WebService::Rest::ArrayOfMotorista>("Motoristas", soap::Optional | soap::Nillable),       //
    soap::Member<soap::String>("NumeroCarga", soap::Optional | soap::Nillable),                            //
    soap::Member<WebService::Rest::Unilever::ArrayOfPedido>("Pedido", soap::Optional | soap::Nillable),    //
    soap::Member<TipoCargaEmbarcador>("TipoCargaEmbarcador", soap::Optional | soap::Nillable),             //
    soap::Member<TipoDT>("TipoDT", soap::Optional | soap::Nillable),                                       //
    soap::Member<TipoOperacao>("TipoOperacao", soap::Optional | soap::Nillable),                           //
    soap::Member<Embarcador::Pessoas::Empresa>("TransportadoraEmitente", soap::Optional | soap::Nillable), //
    soap::Member<UnidadeNegocio>("UnidadeNegocio", soap::Optional | soap::Nillable),                       //
    soap::Member<WebService::Rest::Veiculo>("Veiculo", soap::Optional | soap::Nillable));
class DocumentoTransporte : public soap::DataContract<DocumentoTransporte, DocumentoTransporteContract> {};

namespace WebService::Rest {
// Only a plate and a trailer list. Reboques is nillable, so a vehicle with no trailers can leave
// the element out or send it as nil.
inline constexpr auto VeiculoContract =
    soap::Contract("Veiculo", ns::WebServiceRest,                                        //
                   soap::Member<soap::String>("Placa", soap::Optional | soap::Nillable), //
                   soap::Member<WebService::Rest::ArrayOfVeiculo>("Reboques", soap::Optional | soap::Nillable))
        .Named("WebService.Rest.Veiculo");
class Veiculo : public soap::DataContract<Veiculo, VeiculoContract> {};
} // namespace WebService::Rest

namespace WebService::Rest {
// A driver reduced to CPF and Nome, both nillable strings. The load contract in CargasCarga.h uses
// Embarcador::Carga::ArrayOfMotorista instead.
inline constexpr auto MotoristaContract =
    soap::Contract("Motorista", ns::WebServiceRest,                                    //
                   soap::Member<soap::String>("CPF", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Nome", soap::Optional | soap::Nillable))
        .Named("WebService.Rest.Motorista");
class Motorista : public soap::DataContract<Motorista, MotoristaContract> {};
} // namespace WebService::Rest

namespace WebService::Rest::Unilever {
// ProtocoloPedido is a string here, while AjusteDatasPedido and CargaPreCalculoFreteDadosPedido
// carry it as an int, so values cannot pass between them without conversion. Its XML namespace is
// ns::WebServiceRestUnilever, not the ns::WebServiceRest of the two contracts above.
inline constexpr auto PedidoContract =
    soap::Contract("Pedido", ns::WebServiceRestUnilever,                                           //
                   soap::Member<soap::String>("ProtocoloPedido", soap::Optional | soap::Nillable), //
                   soap::Member<ArrayOfStage>("Stage", soap::Optional | soap::Nillable),           //
                   soap::Member<TipoPercurso>("TipoPercurso", soap::Optional | soap::Nillable))
        .Named("WebService.Rest.Unilever.Pedido");
class Pedido : public soap::DataContract<Pedido, PedidoContract> {};
} // namespace WebService::Rest::Unilever

// A cargo grouping named by the string CodigoAgrupador. Every member is Optional and Nillable,
// including the planned start date, which like the other dates in these contracts is a string.
// Transportadora and Veiculo use the full Embarcador contracts, not the Rest Veiculo above.
inline constexpr auto AgrupadorContract =
    soap::Contract("Agrupador", ns::WebServiceCargaAgrupamento,                                                   //
                   soap::Member<soap::String>("CodigoAgrupador", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("DataPrevisaoInicioViagem", soap::Optional | soap::Nillable),       //
                   soap::Member<ArrayOfPedidoAgrupamento>("Pedidos", soap::Optional | soap::Nillable),            //
                   soap::Member<ArrayOfRoteirizacao>("Roteirizacao", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("TipoViagem", soap::Optional | soap::Nillable),                     //
                   soap::Member<Embarcador::Pessoas::Empresa>("Transportadora", soap::Optional | soap::Nillable), //
                   soap::Member<Embarcador::Frota::Veiculo>("Veiculo", soap::Optional | soap::Nillable));
class Agrupador : public soap::DataContract<Agrupador, AgrupadorContract> {};

// The stage date and time travel as two separate strings, and Status is a string as well. All
// three are nillable.
inline constexpr auto AtualizacaoStatusEtapaContract =
    soap::Contract("AtualizacaoStatusEtapa", ns::WebServiceGestaoPatio,                 //
                   soap::Member<soap::String>("Data", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Hora", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Status", soap::Optional | soap::Nillable));
class AtualizacaoStatusEtapa : public soap::DataContract<AtualizacaoStatusEtapa, AtualizacaoStatusEtapaContract> {};

} // namespace kelda::services

namespace kelda::soap {
// Matches the explicit instantiations in CargasDocumentoTransporte.cpp entry for entry.
extern template class DataContract<services::DocumentoTransporte, services::DocumentoTransporteContract>;
extern template class DataContract<services::WebService::Rest::Veiculo, services::WebService::Rest::VeiculoContract>;
extern template class DataContract<services::WebService::Rest::Motorista,
                                   services::WebService::Rest::MotoristaContract>;
extern template class DataContract<services::WebService::Rest::Unilever::Pedido,
                                   services::WebService::Rest::Unilever::PedidoContract>;
extern template class DataContract<services::Agrupador, services::AgrupadorContract>;
extern template class DataContract<services::AtualizacaoStatusEtapa, services::AtualizacaoStatusEtapaContract>;
} // namespace kelda::soap
