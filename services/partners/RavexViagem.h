/*
 * Defines a constexpr contract and an empty DataContract subclass for each wire type, so every
 * member list lives in a contract. Trips hold deliveries, deliveries hold invoices, and invoices
 * hold items, each level through an array type from RavexTypes.h. Planned trips hold planned
 * deliveries, and routes hold coordinates, in the same way. Viagem and NotaFiscal sit in the
 * WSIntegracaoRavex namespace and take dotted names through Named. The extern template block at
 * the end pairs with RavexViagem.cpp, which holds one instantiation of each class.
 */
#pragma once
// The delivery-monitoring service's trips with their deliveries, invoices and items, planned trips with their
// deliveries, and trip routes. Members travel in the order the service gives them, not alphabetically.

#include "services/partners/RavexTypes.h"

#include <cstdint>

namespace kelda::services::Ravex {

namespace WSIntegracaoRavex {

// Scalars are never Optional here. EstimativaInicio, EstimativaFim, ViagemPrioritaria, QtdCaixas
// and PossuiOrdemEspecial are Required. Every Id member, both temperatures, Peso, Valor, Cubagem
// and the three closing date-times are Nillable. ViagemPrioritaria is an int, unlike the bool
// PossuiOrdemEspecial.
inline constexpr auto ViagemContract =
    soap::Contract("Viagem", Namespace,                                                   //
                   soap::Member<soap::String>("Identificador", soap::Optional),           //
                   soap::Member<soap::TXSDateTime>("EstimativaInicio", soap::Required),   //
                   soap::Member<soap::TXSDateTime>("EstimativaFim", soap::Required),      //
                   soap::Member<int>("IdCliente", soap::Nillable),                        //
                   soap::Member<int>("IdEmbarcador", soap::Nillable),                     //
                   soap::Member<int>("IdUnidade", soap::Nillable),                        //
                   soap::Member<soap::String>("CNPJUnidade", soap::Optional),             //
                   soap::Member<int>("IdCooperativa", soap::Nillable),                    //
                   soap::Member<int>("IdTransportadora", soap::Nillable),                 //
                   soap::Member<soap::String>("CodigoOrigem", soap::Optional),            //
                   soap::Member<soap::String>("Origem", soap::Optional),                  //
                   soap::Member<soap::String>("CodigoDestino", soap::Optional),           //
                   soap::Member<soap::String>("Destino", soap::Optional),                 //
                   soap::Member<int>("TemperaturaMinima", soap::Nillable),                //
                   soap::Member<int>("TemperaturaMaxima", soap::Nillable),                //
                   soap::Member<soap::String>("Produto", soap::Optional),                 //
                   soap::Member<soap::String>("Observacoes", soap::Optional),             //
                   soap::Member<soap::String>("Motorista", soap::Optional),               //
                   soap::Member<soap::String>("Placa", soap::Optional),                   //
                   soap::Member<soap::String>("FoneMotorista", soap::Optional),           //
                   soap::Member<soap::String>("Tipo", soap::Optional),                    //
                   soap::Member<soap::TXSDecimal>("Peso", soap::Nillable),                //
                   soap::Member<soap::TXSDecimal>("Valor", soap::Nillable),               //
                   soap::Member<soap::TXSDecimal>("Cubagem", soap::Nillable),             //
                   soap::Member<int>("ViagemPrioritaria", soap::Required),                //
                   soap::Member<ArrayOfEntrega>("Entregas", soap::Optional),              //
                   soap::Member<soap::String>("NumeroOrdemCarregamento", soap::Optional), //
                   soap::Member<int>("QtdCaixas", soap::Required),                        //
                   soap::Member<bool>("PossuiOrdemEspecial", soap::Required),             //
                   soap::Member<soap::TXSDateTime>("InicioCarregamento", soap::Nillable), //
                   soap::Member<soap::TXSDateTime>("FimCarregamento", soap::Nillable),    //
                   soap::Member<soap::TXSDateTime>("InicioPreFrio", soap::Nillable))
        .Named("WSIntegracaoRavex.Viagem");
// Its Entregas member uses ArrayOfEntrega, whose declaration gives no item name, so each delivery
// is written under the item type's XML name, Entrega.
class Viagem : public soap::DataContract<Viagem, ViagemContract> {};

} // namespace WSIntegracaoRavex

// Sequencia is a std::int16_t, so a position must fit in -32768..32767, and a delivery numbered
// 40000 cannot be held. The four receiving-window members are plain strings, so no date-time
// conversion applies to them. Latitude and Longitude are Nillable here but Required in
// CoordenadaRoteiro.
inline constexpr auto EntregaContract =
    soap::Contract("Entrega", Namespace,                                                               //
                   soap::Member<std::int16_t>("Sequencia", soap::Required),                            //
                   soap::Member<soap::String>("Codigo", soap::Optional),                               //
                   soap::Member<soap::String>("Referencia", soap::Optional),                           //
                   soap::Member<soap::TXSDecimal>("Latitude", soap::Nillable),                         //
                   soap::Member<soap::TXSDecimal>("Longitude", soap::Nillable),                        //
                   soap::Member<soap::TXSDateTime>("EstimativaInicio", soap::Required),                //
                   soap::Member<soap::TXSDateTime>("EstimativaFim", soap::Required),                   //
                   soap::Member<soap::TXSDecimal>("Peso", soap::Nillable),                             //
                   soap::Member<soap::TXSDecimal>("Cubagem", soap::Nillable),                          //
                   soap::Member<soap::TXSDecimal>("Valor", soap::Nillable),                            //
                   soap::Member<soap::String>("Endereco", soap::Optional),                             //
                   soap::Member<soap::String>("Bairro", soap::Optional),                               //
                   soap::Member<soap::String>("Cidade", soap::Optional),                               //
                   soap::Member<soap::String>("TipoCliente", soap::Optional),                          //
                   soap::Member<WSIntegracaoRavex::ArrayOfNotaFiscal>("NotasFiscais", soap::Optional), //
                   soap::Member<int>("QtdCaixas", soap::Required),                                     //
                   soap::Member<int>("TempoEntrega", soap::Nillable),                                  //
                   soap::Member<soap::String>("IniRecebManha", soap::Optional),                        //
                   soap::Member<soap::String>("FimRecebManha", soap::Optional),                        //
                   soap::Member<soap::String>("IniRecebTarde", soap::Optional),                        //
                   soap::Member<soap::String>("FimRecebTarde", soap::Optional));
// Held by Viagem's Entregas. ViagemPlanejada uses the same element name, Entregas, for
// EntregaPlanejada items instead.
class Entrega : public soap::DataContract<Entrega, EntregaContract> {};

namespace WSIntegracaoRavex {

// Numero is a string, while Serie and NumeroPedido are Nillable ints, and Sequencia is an int16_t
// as in Entrega. QtdCaixas and OrdemEspecial are Required, and DivisaoEmpresarial is Nillable. The
// dotted name given by Named carries the same WSIntegracaoRavex prefix as the fourth argument of
// ArrayOfNotaFiscalDecl.
inline constexpr auto NotaFiscalContract =
    soap::Contract("NotaFiscal", Namespace,                                             //
                   soap::Member<std::int16_t>("Sequencia", soap::Required),             //
                   soap::Member<soap::String>("Numero", soap::Optional),                //
                   soap::Member<int>("Serie", soap::Nillable),                          //
                   soap::Member<soap::String>("TipoOperacao", soap::Optional),          //
                   soap::Member<soap::String>("Referencia", soap::Optional),            //
                   soap::Member<soap::TXSDateTime>("EstimativaInicio", soap::Required), //
                   soap::Member<soap::TXSDateTime>("EstimativaFim", soap::Required),    //
                   soap::Member<soap::TXSDecimal>("Peso", soap::Nillable),              //
                   soap::Member<soap::TXSDecimal>("PesoLiquido", soap::Nillable),       //
                   soap::Member<soap::TXSDecimal>("Cubagem", soap::Nillable),           //
                   soap::Member<soap::TXSDecimal>("Valor", soap::Nillable),             //
                   soap::Member<soap::String>("Observacoes", soap::Optional),           //
                   soap::Member<soap::String>("CodigoVendedor", soap::Optional),        //
                   soap::Member<soap::String>("CodigoPromotor", soap::Optional),        //
                   soap::Member<soap::String>("CodigoSupervisor", soap::Optional),      //
                   soap::Member<soap::String>("CodigoGerente", soap::Optional),         //
                   soap::Member<soap::String>("IdVendedor", soap::Optional),            //
                   soap::Member<soap::String>("NomeVendedor", soap::Optional),          //
                   soap::Member<soap::String>("FoneVendedor", soap::Optional),          //
                   soap::Member<soap::String>("EmailVendedor", soap::Optional),         //
                   soap::Member<soap::String>("NomeSupervisor", soap::Optional),        //
                   soap::Member<soap::String>("FoneSupervisor", soap::Optional),        //
                   soap::Member<soap::String>("EmailSupervisor", soap::Optional),       //
                   soap::Member<soap::String>("IdPromotor", soap::Optional),            //
                   soap::Member<soap::String>("NomePromotor", soap::Optional),          //
                   soap::Member<soap::String>("FonePromotor", soap::Optional),          //
                   soap::Member<soap::String>("EmailPromotor", soap::Optional),         //
                   soap::Member<soap::String>("IdGerente", soap::Optional),             //
                   soap::Member<soap::String>("NomeGerente", soap::Optional),           //
                   soap::Member<soap::String>("FoneGerente", soap::Optional),           //
                   soap::Member<soap::String>("EmailGerente", soap::Optional),          //
                   soap::Member<ArrayOfItem>("Itens", soap::Optional),                  //
                   soap::Member<int>("DivisaoEmpresarial", soap::Nillable),             //
                   soap::Member<soap::String>("NumeroOrdem", soap::Optional),           //
                   soap::Member<int>("QtdCaixas", soap::Required),                      //
                   soap::Member<bool>("OrdemEspecial", soap::Required),                 //
                   soap::Member<int>("NumeroPedido", soap::Nillable))
        .Named("WSIntegracaoRavex.NotaFiscal");
// Held by Entrega's NotasFiscais through WSIntegracaoRavex::ArrayOfNotaFiscal, whose declaration
// gives no item name. Each invoice is therefore written under the item type's XML name.
class NotaFiscal : public soap::DataContract<NotaFiscal, NotaFiscalContract> {};

} // namespace WSIntegracaoRavex

// Sequencia is a std::uint8_t, so positions run from 0 to 255, and an item numbered 256 does not
// fit. Every decimal is Required here, unlike the Nillable decimals of Entrega and NotaFiscal.
// Only ValidoAte and FabricadoEm are Nillable.
inline constexpr auto ItemContract =
    soap::Contract("Item", Namespace,                                                     //
                   soap::Member<std::uint8_t>("Sequencia", soap::Required),               //
                   soap::Member<soap::String>("Codigo", soap::Optional),                  //
                   soap::Member<soap::String>("Descricao", soap::Optional),               //
                   soap::Member<soap::String>("Unidade", soap::Optional),                 //
                   soap::Member<soap::TXSDecimal>("Quantidade", soap::Required),          //
                   soap::Member<soap::TXSDecimal>("ValorUnitario", soap::Required),       //
                   soap::Member<soap::TXSDecimal>("PesoUnitario", soap::Required),        //
                   soap::Member<soap::TXSDecimal>("PesoTotalBruto", soap::Required),      //
                   soap::Member<soap::TXSDecimal>("PesoTotalLiquido", soap::Required),    //
                   soap::Member<soap::TXSDecimal>("PesoLiquidoUnitario", soap::Required), //
                   soap::Member<soap::TXSDecimal>("CubagemUnitaria", soap::Required),     //
                   soap::Member<soap::String>("Lote", soap::Optional),                    //
                   soap::Member<soap::TXSDateTime>("ValidoAte", soap::Nillable),          //
                   soap::Member<soap::TXSDateTime>("FabricadoEm", soap::Nillable),        //
                   soap::Member<int>("DiasValidade", soap::Required));
// Held by NotaFiscal's Itens through ArrayOfItem, which gives no item name either.
class Item : public soap::DataContract<Item, ItemContract> {};

// Unlike Viagem, the totals, the counts, IdVeiculo and Status are Required. Only DataConfirmacao
// and the four ids IdEmbarcador, IdUnidade, IdCooperativa and IdTransportadora are Nillable.
// QtdEntregas is a separate member, and nothing in the contract ties it to the length of Entregas.
inline constexpr auto ViagemPlanejadaContract =
    soap::Contract("ViagemPlanejada", Namespace,                                       //
                   soap::Member<int>("Id", soap::Required),                            //
                   soap::Member<soap::String>("Identificador", soap::Optional),        //
                   soap::Member<soap::TXSDateTime>("DataCriacao", soap::Required),     //
                   soap::Member<soap::TXSDateTime>("DataEstimada", soap::Required),    //
                   soap::Member<soap::String>("CodigoRota", soap::Optional),           //
                   soap::Member<int>("IdVeiculo", soap::Required),                     //
                   soap::Member<soap::TXSDecimal>("PesoTotal", soap::Required),        //
                   soap::Member<soap::TXSDecimal>("PesoLiquidoTotal", soap::Required), //
                   soap::Member<soap::TXSDecimal>("CubagemTotal", soap::Required),     //
                   soap::Member<soap::TXSDecimal>("ValorTotal", soap::Required),       //
                   soap::Member<int>("QtdCaixas", soap::Required),                     //
                   soap::Member<int>("QtdEntregas", soap::Required),                   //
                   soap::Member<soap::TXSDateTime>("DataConfirmacao", soap::Nillable), //
                   soap::Member<soap::String>("Observacoes", soap::Optional),          //
                   soap::Member<int>("IdEmbarcador", soap::Nillable),                  //
                   soap::Member<int>("IdUnidade", soap::Nillable),                     //
                   soap::Member<int>("IdCooperativa", soap::Nillable),                 //
                   soap::Member<int>("IdTransportadora", soap::Nillable),              //
                   soap::Member<int>("Status", soap::Required),                        //
                   soap::Member<soap::String>("Placa", soap::Optional),                //
                   soap::Member<soap::String>("CNPJUnidade", soap::Optional),          //
                   soap::Member<soap::String>("OrdemEmbarque", soap::Optional),        //
                   soap::Member<soap::String>("Doca", soap::Optional),                 //
                   soap::Member<ArrayOfEntregaPlanejada>("Entregas", soap::Optional));
// Shares member names such as Identificador, Placa, CNPJUnidade and Entregas with Viagem, but
// shares no contract or base with it.
class ViagemPlanejada : public soap::DataContract<ViagemPlanejada, ViagemPlanejadaContract> {};

// Every scalar is Required, so no member is Nillable. Sequencia is an int here, wider than the
// int16_t of Entrega.
inline constexpr auto EntregaPlanejadaContract =
    soap::Contract("EntregaPlanejada", Namespace,                                       //
                   soap::Member<int>("Id", soap::Required),                             //
                   soap::Member<soap::TXSDateTime>("DataCriacao", soap::Required),      //
                   soap::Member<soap::String>("CodigoCliente", soap::Optional),         //
                   soap::Member<int>("IdReferencia", soap::Required),                   //
                   soap::Member<soap::TXSDecimal>("PesoTotal", soap::Required),         //
                   soap::Member<soap::TXSDecimal>("PesoLiquidoTotal", soap::Required),  //
                   soap::Member<soap::TXSDecimal>("CubagemTotal", soap::Required),      //
                   soap::Member<soap::TXSDecimal>("ValorTotal", soap::Required),        //
                   soap::Member<int>("QtdCaixas", soap::Required),                      //
                   soap::Member<int>("Sequencia", soap::Required),                      //
                   soap::Member<soap::String>("Observacoes", soap::Optional),           //
                   soap::Member<int>("Status", soap::Required),                         //
                   soap::Member<soap::TXSDateTime>("EstimativaInicio", soap::Required), //
                   soap::Member<soap::TXSDateTime>("EstimativaFim", soap::Required));
// Held by ViagemPlanejada's Entregas through ArrayOfEntregaPlanejada, whose declaration names each
// item EntregaPlanejada.
class EntregaPlanejada : public soap::DataContract<EntregaPlanejada, EntregaPlanejadaContract> {};

// Identifies a route by the strings Identificador and Placa, and holds its points in Coordenadas
// through ArrayOfCoordenadaRoteiro, whose declaration names each point CoordenadaRoteiro.
inline constexpr auto RoteiroViagemContract =
    soap::Contract("RoteiroViagem", Namespace,                                            //
                   soap::Member<soap::String>("Identificador", soap::Optional),           //
                   soap::Member<soap::String>("Placa", soap::Optional),                   //
                   soap::Member<ArrayOfCoordenadaRoteiro>("Coordenadas", soap::Optional), //
                   soap::Member<soap::String>("Observacoes", soap::Optional));
class RoteiroViagem : public soap::DataContract<RoteiroViagem, RoteiroViagemContract> {};

// All three members are Required, so a route point carries no nil coordinate, unlike Entrega,
// where Latitude and Longitude are Nillable.
inline constexpr auto CoordenadaRoteiroContract =
    soap::Contract("CoordenadaRoteiro", Namespace,                              //
                   soap::Member<soap::TXSDecimal>("Latitude", soap::Required),  //
                   soap::Member<soap::TXSDecimal>("Longitude", soap::Required), //
                   soap::Member<int>("Orderm", soap::Required));
// Held by RoteiroViagem's Coordenadas.
class CoordenadaRoteiro : public soap::DataContract<CoordenadaRoteiro, CoordenadaRoteiroContract> {};

} // namespace kelda::services::Ravex

namespace kelda::soap {
// These explicit instantiation declarations match the eight definitions in RavexViagem.cpp. A
// class added above needs an entry both here and there, so the two lists keep naming the same
// classes.
extern template class DataContract<services::Ravex::WSIntegracaoRavex::Viagem,
                                   services::Ravex::WSIntegracaoRavex::ViagemContract>;
extern template class DataContract<services::Ravex::Entrega, services::Ravex::EntregaContract>;
extern template class DataContract<services::Ravex::WSIntegracaoRavex::NotaFiscal,
                                   services::Ravex::WSIntegracaoRavex::NotaFiscalContract>;
extern template class DataContract<services::Ravex::Item, services::Ravex::ItemContract>;
extern template class DataContract<services::Ravex::ViagemPlanejada, services::Ravex::ViagemPlanejadaContract>;
extern template class DataContract<services::Ravex::EntregaPlanejada, services::Ravex::EntregaPlanejadaContract>;
extern template class DataContract<services::Ravex::RoteiroViagem, services::Ravex::RoteiroViagemContract>;
extern template class DataContract<services::Ravex::CoordenadaRoteiro, services::Ravex::CoordenadaRoteiroContract>;
} // namespace kelda::soap
