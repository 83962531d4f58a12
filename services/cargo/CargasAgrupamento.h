/*
 * Each type pairs a constexpr Contract, which gives the XML type name, its namespace and its
 * members with their flags, with an empty class deriving from DataContract over itself and that
 * contract, so all reading and writing comes from the template. Members are listed in alphabetical
 * order of name. Members of int, bool, TXSDecimal, TipoModal and Vazio carry only Optional; every
 * other member is both Optional and Nillable.
 */
#pragma once
// How orders are grouped into a load and delivered: an order of a grouping, a stop of its route, and a
// delivery stage of a customer order.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// An order within a grouping: its dates are strings, and Expedidor and Recebedor are Pessoa,
// whereas Stage's parties of the same names are Cliente.
inline constexpr auto PedidoAgrupamentoContract =
    soap::Contract("PedidoAgrupamento", ns::WebServiceCargaAgrupamento,                                              //
                   soap::Member<soap::String>("DataCarregamento", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("DataPrevisaoEntrega", soap::Optional | soap::Nillable),               //
                   soap::Member<Pessoa>("Expedidor", soap::Optional | soap::Nillable),                               //
                   soap::Member<int>("IDIntegracao", soap::Optional),                                                //
                   soap::Member<Embarcador::NFe::ArrayOfNotaFiscal>("NotasFiscal", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NumeroCarga", soap::Optional | soap::Nillable),                       //
                   soap::Member<soap::String>("NumeroPedido", soap::Optional | soap::Nillable),                      //
                   soap::Member<bool>("PedidoDeEncaixe", soap::Optional),                                            //
                   soap::Member<Pessoa>("Recebedor", soap::Optional | soap::Nillable),                               //
                   soap::Member<bool>("Reentrega", soap::Optional));
// Adds no members of its own; every behaviour comes from DataContract through
// PedidoAgrupamentoContract.
class PedidoAgrupamento : public soap::DataContract<PedidoAgrupamento, PedidoAgrupamentoContract> {};

// A stop on a grouping's route, in the same namespace as PedidoAgrupamento; Sequencia and
// TempoDescarregamentoMinutos are plain ints without the Nillable flag.
inline constexpr auto RoteirizacaoContract =
    soap::Contract("Roteirizacao", ns::WebServiceCargaAgrupamento,                                           //
                   soap::Member<soap::String>("DataInicioDescarregamento", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("DataPrevisaoChegada", soap::Optional | soap::Nillable),       //
                   soap::Member<Pessoa>("Destinatario", soap::Optional | soap::Nillable),                    //
                   soap::Member<soap::String>("IdEntrega", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("JanelaDeRecebimento", soap::Optional | soap::Nillable),       //
                   soap::Member<int>("Sequencia", soap::Optional),                                           //
                   soap::Member<int>("TempoDescarregamentoMinutos", soap::Optional));
class Roteirizacao : public soap::DataContract<Roteirizacao, RoteirizacaoContract> {};

// Declared in a namespace of its own, unlike the grouping namespace the other two contracts share,
// so its elements are qualified differently. Distancia is the only decimal member in this header.
inline constexpr auto StageContract =
    soap::Contract("Stage", ns::WebServiceRestUnilever,                                             //
                   soap::Member<soap::String>("Agrupamento", soap::Optional | soap::Nillable),      //
                   soap::Member<CanalEntrega>("CanalEntrega", soap::Optional | soap::Nillable),     //
                   soap::Member<CanalVenda>("CanalVenda", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::TXSDecimal>("Distancia", soap::Optional),                     //
                   soap::Member<Cliente>("Expedidor", soap::Optional | soap::Nillable),             //
                   soap::Member<ModeloVeicular>("ModeloVeicular", soap::Optional | soap::Nillable), //
                   soap::Member<bool>("NaoPossuiValePedagio", soap::Optional),                      //
                   soap::Member<soap::String>("NumeroStage", soap::Optional | soap::Nillable),      //
                   soap::Member<int>("NumeroVeiculo", soap::Optional),                              //
                   soap::Member<int>("OrdemEntrega", soap::Optional),                               //
                   soap::Member<Cliente>("Recebedor", soap::Optional | soap::Nillable),             //
                   soap::Member<bool>("RelevanciaCusto", soap::Optional),                           //
                   soap::Member<TipoModal>("TipoModal", soap::Optional),                            //
                   soap::Member<Vazio>("TipoPercurso", soap::Optional));
class Stage : public soap::DataContract<Stage, StageContract> {};

} // namespace kelda::services

namespace kelda::soap {
// Suppresses implicit instantiation in every including unit; the matching explicit instantiations
// are in CargasAgrupamento.cpp, which must keep all three or the link fails.
extern template class DataContract<services::PedidoAgrupamento, services::PedidoAgrupamentoContract>;
extern template class DataContract<services::Roteirizacao, services::RoteirizacaoContract>;
extern template class DataContract<services::Stage, services::StageContract>;
} // namespace kelda::soap
