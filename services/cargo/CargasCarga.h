/*
 * Describes the SOAP contracts of the cargo service as constexpr data. Each soap::Contract names
 * an XML element, its XML namespace and its typed members, and a class passes itself and that
 * contract to the soap::DataContract base, which supplies all of the class's behaviour. Classes
 * placed in a nested namespace also call .Named with a dotted path equal to their C++ path, so the
 * two NotaFiscal contracts in the cargo headers carry different names. The closing extern template
 * block keeps every includer from instantiating DataContract for these classes, so one explicit
 * instantiation definition of each must exist in a single translation unit.
 */
#pragma once
// Requests and answers of the operations on loads, orders and their freight: the load, its invoices,
// transport data, situation and grouping, cancellation state, date adjustment, booking callback, order change,
// freight pre-calculation, route and toll voucher.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

namespace WebService::Carga {
// The load exchanged with the cargo endpoint. Members are listed in ordinal name order, one per
// line, and the empty trailing // stops automatic formatting from joining them. A member flagged
// Optional alone, such as CargaDePreCarga or Protocolo, may be left out but never sent as nil. The
// strings and nested contracts add Nillable, so they may also be sent as an explicit nil. The two
// dates are plain strings, so they may be nil, unlike the TXSDateTime date of NotaFiscal.
// TipoCarga is Nillable as well.
inline constexpr auto CargaContract =
    soap::Contract("Carga", ns::WebServiceCarga,                                                                     //
                   soap::Member<bool>("CargaDePreCarga", soap::Optional),                                            //
                   soap::Member<soap::String>("DataCriacaoCarga", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("DataPrevisaoEntrega", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("Destino", soap::Optional | soap::Nillable),                           //
                   soap::Member<soap::String>("FilialOrigem", soap::Optional | soap::Nillable),                      //
                   soap::Member<Embarcador::Carga::ArrayOfMotorista>("Motoristas", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NumeroCarga", soap::Optional | soap::Nillable),                       //
                   soap::Member<soap::String>("Origem", soap::Optional | soap::Nillable),                            //
                   soap::Member<WebService::Carga::ArrayOfPedido>("Pedidos", soap::Optional | soap::Nillable),       //
                   soap::Member<int>("Protocolo", soap::Optional),                                                   //
                   soap::Member<TipoCargaEmbarcador>("TipoCarga", soap::Optional | soap::Nillable),                  //
                   soap::Member<Embarcador::Pessoas::Empresa>("Transportador", soap::Optional | soap::Nillable),     //
                   soap::Member<Embarcador::Frota::Veiculo>("Veiculo", soap::Optional | soap::Nillable))
        .Named("WebService.Carga.Carga");
// Carga declares nothing itself. Everything it offers comes from DataContract instantiated with
// Carga and CargaContract, so adding or changing a member happens in the contract alone.
class Carga : public soap::DataContract<Carga, CargaContract> {};
} // namespace WebService::Carga

namespace WebService::Carga {
// The invoice inside a load. DataEmissao is a TXSDateTime flagged only Optional, so a missing date
// can only be expressed by leaving the element out, never by nil. Numero is an int and Serie a
// string, while Peso, Valor and ValorFrete are TXSDecimal. The three Possui flags are separate
// bools, each optional on its own. Emitente and Destinatario share the Pessoa contract.
inline constexpr auto NotaFiscalContract =
    soap::Contract("NotaFiscal", ns::WebServiceCarga,                                                             //
                   soap::Member<soap::String>("Chave", soap::Optional | soap::Nillable),                          //
                   soap::Member<soap::TXSDateTime>("DataEmissao", soap::Optional),                                //
                   soap::Member<Pessoa>("Destinatario", soap::Optional | soap::Nillable),                         //
                   soap::Member<Pessoa>("Emitente", soap::Optional | soap::Nillable),                             //
                   soap::Member<int>("Numero", soap::Optional),                                                   //
                   soap::Member<soap::TXSDecimal>("Peso", soap::Optional),                                        //
                   soap::Member<bool>("PossuiCTe", soap::Optional),                                               //
                   soap::Member<bool>("PossuiNFS", soap::Optional),                                               //
                   soap::Member<bool>("PossuiNFSManual", soap::Optional),                                         //
                   soap::Member<Embarcador::Pedido::ArrayOfProduto>("Produtos", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Serie", soap::Optional | soap::Nillable),                          //
                   soap::Member<TipoOperacaoNotaFiscal>("TipoOperacaoNotaFiscal", soap::Optional),                //
                   soap::Member<soap::TXSDecimal>("Valor", soap::Optional),                                       //
                   soap::Member<soap::TXSDecimal>("ValorFrete", soap::Optional),                                  //
                   soap::Member<int>("Volumes", soap::Optional))
        .Named("WebService.Carga.NotaFiscal");
class NotaFiscal : public soap::DataContract<NotaFiscal, NotaFiscalContract> {};
} // namespace WebService::Carga

// Transport data of one load, named both by the string NumeroCarga and by the int ProtocoloCarga.
// Veiculo, Reboque1 and Reboque2 all use Embarcador.Frota.Veiculo, so the contract has room for
// exactly two trailers besides the vehicle, and each of them may be omitted or nil on its own.
// Because it is declared directly in kelda::services, it has no .Named path.
inline constexpr auto DadosTransporteContract =
    soap::Contract("DadosTransporte", ns::WebServiceCarga,                                                           //
                   soap::Member<Embarcador::Carga::ArrayOfMotorista>("Motoristas", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NumeroCarga", soap::Optional | soap::Nillable),                       //
                   soap::Member<int>("ProtocoloCarga", soap::Optional),                                              //
                   soap::Member<Embarcador::Frota::Veiculo>("Reboque1", soap::Optional | soap::Nillable),            //
                   soap::Member<Embarcador::Frota::Veiculo>("Reboque2", soap::Optional | soap::Nillable),            //
                   soap::Member<Embarcador::Pessoas::Empresa>("Transportador", soap::Optional | soap::Nillable),     //
                   soap::Member<Embarcador::Frota::Veiculo>("Veiculo", soap::Optional | soap::Nillable));
class DadosTransporte : public soap::DataContract<DadosTransporte, DadosTransporteContract> {};

// A load's situation. SituacaoCarga is flagged only Optional, so it can be omitted but not sent as
// nil, while the free-text Mensagem and NumeroCarga may be nil.
inline constexpr auto CargaSituacaoContract =
    soap::Contract("CargaSituacao", ns::WebServiceCarga,                                       //
                   soap::Member<soap::String>("Mensagem", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::String>("NumeroCarga", soap::Optional | soap::Nillable), //
                   soap::Member<int>("ProtocoloCarga", soap::Optional),                        //
                   soap::Member<SituacaoCarga>("SituacaoCarga", soap::Optional));
class CargaSituacao : public soap::DataContract<CargaSituacao, CargaSituacaoContract> {};

// A grouped load awaiting integration. ProtocoloCarga names the group and CargasFilhas lists its
// children. The child contract declared next describes each child by a single ProtocoloCarga
// member.
inline constexpr auto CargaAgrupadaAguardandoIntegracaoContract = soap::Contract(
    "CargaAgrupadaAguardandoIntegracao", ns::WebServiceCarga,                                             //
    soap::Member<ArrayOfCargaFilhaAguardandoIntegracao>("CargasFilhas", soap::Optional | soap::Nillable), //
    soap::Member<int>("ProtocoloCarga", soap::Optional));
class CargaAgrupadaAguardandoIntegracao
    : public soap::DataContract<CargaAgrupadaAguardandoIntegracao, CargaAgrupadaAguardandoIntegracaoContract> {};

inline constexpr auto CargaFilhaAguardandoIntegracaoContract =
    soap::Contract("CargaFilhaAguardandoIntegracao", ns::WebServiceCarga, //
                   soap::Member<int>("ProtocoloCarga", soap::Optional));
class CargaFilhaAguardandoIntegracao
    : public soap::DataContract<CargaFilhaAguardandoIntegracao, CargaFilhaAguardandoIntegracaoContract> {};

namespace WebService::Carga {
// Cancellation state of a load. The situation is a RetornoSolicitacaoCancelamento flagged only
// Optional. The date, the cancellation reason, the separate rejection reason and the two user
// fields UsuarioERP and UsuarioZododidizuzad are nillable strings, so each can be absent or nil
// independently of the others.
inline constexpr auto CargaCancelamentoContract =
    soap::Contract("CargaCancelamento", ns::WebServiceCarga,                                                  //
                   soap::Member<soap::String>("DataCancelamento", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::String>("MotivoCancelamento", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("MotivoRejeicaoCancelamento", soap::Optional | soap::Nillable), //
                   soap::Member<RetornoSolicitacaoCancelamento>("SituacaoCancelamento", soap::Optional),      //
                   soap::Member<soap::String>("UsuarioERP", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("UsuarioZododidizuzad", soap::Optional | soap::Nillable))
        .Named("WebService.Carga.CargaCancelamento");
class CargaCancelamento : public soap::DataContract<CargaCancelamento, CargaCancelamentoContract> {};
} // namespace WebService::Carga

// Date change for one order, addressed by the int ProtocoloPedido. DataPrevisaoEntrega and
// DataValidade are nillable strings, so either date can be left out while the other is sent.
inline constexpr auto AjusteDatasPedidoContract =
    soap::Contract("AjusteDatasPedido", ns::WebServiceCarga,                                           //
                   soap::Member<soap::String>("DataPrevisaoEntrega", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("DataValidade", soap::Optional | soap::Nillable),        //
                   soap::Member<int>("ProtocoloPedido", soap::Optional));
class AjusteDatasPedido : public soap::DataContract<AjusteDatasPedido, AjusteDatasPedidoContract> {};

// Booking answer. Status is a bool and CodigoMensagem an int, both only Optional.
// ProtocoloReferencia is a string, unlike the int protocol members elsewhere in this header.
inline constexpr auto RetornoBookingContract =
    soap::Contract("RetornoBooking", ns::WebServiceCarga,                                              //
                   soap::Member<int>("CodigoMensagem", soap::Optional),                                //
                   soap::Member<soap::String>("Mensagem", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("ProtocoloReferencia", soap::Optional | soap::Nillable), //
                   soap::Member<bool>("Status", soap::Optional));
class RetornoBooking : public soap::DataContract<RetornoBooking, RetornoBookingContract> {};

// Answer to an order change. Its XML namespace is ns::WebServicePedido rather than
// ns::WebServiceCarga, so its element is written under the order service namespace although it is
// declared with the cargo contracts. Situacao, a SituacaoAlteracaoPedido, is Optional only, and
// MotivoRejeicao is a nillable string.
inline constexpr auto RetornoAlteracaoPedidoContract =
    soap::Contract("RetornoAlteracaoPedido", ns::WebServicePedido,                                //
                   soap::Member<soap::String>("MotivoRejeicao", soap::Optional | soap::Nillable), //
                   soap::Member<int>("ProtocoloIntegracaoPedido", soap::Optional),                //
                   soap::Member<SituacaoAlteracaoPedido>("Situacao", soap::Optional));
class RetornoAlteracaoPedido : public soap::DataContract<RetornoAlteracaoPedido, RetornoAlteracaoPedidoContract> {};

// Input of freight pre-calculation for one load, named by the int ProtocoloCarga, with its
// operation type given as the string ProtocoloTipoOperacao. DadosPedidos is the nillable list of
// per-order data. The per-order contract declared next pairs an int ProtocoloPedido with a decimal
// PesoCargaPedido.
inline constexpr auto CargaPreCalculoFreteContract = soap::Contract(
    "CargaPreCalculoFrete", ns::WebServiceCarga,                                                           //
    soap::Member<ArrayOfCargaPreCalculoFreteDadosPedido>("DadosPedidos", soap::Optional | soap::Nillable), //
    soap::Member<int>("ProtocoloCarga", soap::Optional),                                                   //
    soap::Member<soap::String>("ProtocoloTipoOperacao", soap::Optional | soap::Nillable));
class CargaPreCalculoFrete : public soap::DataContract<CargaPreCalculoFrete, CargaPreCalculoFreteContract> {};

// Both members are flagged only Optional, so neither the weight nor the order protocol can be sent
// as nil.
inline constexpr auto CargaPreCalculoFreteDadosPedidoContract =
    soap::Contract("CargaPreCalculoFreteDadosPedido", ns::WebServiceCarga,            //
                   soap::Member<soap::TXSDecimal>("PesoCargaPedido", soap::Optional), //
                   soap::Member<int>("ProtocoloPedido", soap::Optional));
class CargaPreCalculoFreteDadosPedido
    : public soap::DataContract<CargaPreCalculoFreteDadosPedido, CargaPreCalculoFreteDadosPedidoContract> {};

// Route of a load. Polilinha is a nillable string, and TempoViagemMinutos is an int count of
// minutes, so a 2 h 30 min trip is 150. TipoUltimoPontoRoteirizacao carries Nillable, unlike the
// int members beside it.
inline constexpr auto CargaRotaFreteContract = soap::Contract(
    "CargaRotaFrete", ns::WebServiceCarga,                                    //
    soap::Member<soap::String>("Polilinha", soap::Optional | soap::Nillable), //
    soap::Member<int>("ProtocoloCarga", soap::Optional),                      //
    soap::Member<int>("TempoViagemMinutos", soap::Optional),                  //
    soap::Member<TipoUltimoPontoRoteirizacao>("TipoUltimoPontoRoteirizacao", soap::Optional | soap::Nillable));
class CargaRotaFrete : public soap::DataContract<CargaRotaFrete, CargaRotaFreteContract> {};

namespace WebService::Carga {
// Toll voucher of a load. ValorTotalValePedagio is a decimal total, and PracasValePedagio lists
// the plazas, whose contract below holds a Valor for each plaza. Nothing in these contracts ties
// the total to the sum of plaza values. QuantidadeEixos is an int and CompraComEixosSuspensos a
// bool, both only Optional. TipoIntegradora has the type TipoIntegracao, so its member name and
// type name differ.
inline constexpr auto ValePedagioContract =
    soap::Contract("ValePedagio", ns::WebServiceCarga,                                                          //
                   soap::Member<bool>("CompraComEixosSuspensos", soap::Optional),                               //
                   soap::Member<soap::String>("NumeroValePedagio", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("Observacao", soap::Optional | soap::Nillable),                   //
                   soap::Member<ArrayOfPracaValePedagio>("PracasValePedagio", soap::Optional | soap::Nillable), //
                   soap::Member<int>("ProtocoloCarga", soap::Optional),                                         //
                   soap::Member<int>("QuantidadeEixos", soap::Optional),                                        //
                   soap::Member<TipoIntegracao>("TipoIntegradora", soap::Optional),                             //
                   soap::Member<soap::TXSDecimal>("ValorTotalValePedagio", soap::Optional))
        .Named("WebService.Carga.ValePedagio");
class ValePedagio : public soap::DataContract<ValePedagio, ValePedagioContract> {};
} // namespace WebService::Carga

// One toll plaza. It holds int codes for the plaza and its concessionaire, nillable strings for
// their names and the road name, and the decimal Valor, which is Optional only.
inline constexpr auto PracaValePedagioContract =
    soap::Contract("PracaValePedagio", ns::WebServiceCarga,                                           //
                   soap::Member<int>("CodigoPraca", soap::Optional),                                  //
                   soap::Member<int>("ConcessionariaCodigo", soap::Optional),                         //
                   soap::Member<soap::String>("ConcessionariaNome", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NomePraca", soap::Optional | soap::Nillable),          //
                   soap::Member<soap::String>("NomeRodovia", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::TXSDecimal>("Valor", soap::Optional));
class PracaValePedagio : public soap::DataContract<PracaValePedagio, PracaValePedagioContract> {};

} // namespace kelda::services

namespace kelda::soap {
// Explicit instantiation declarations for the fifteen classes above. Includers use these
// DataContract specializations without instantiating their non-inline members, so each line needs
// one matching explicit instantiation definition, or code using that class fails to link.
extern template class DataContract<services::WebService::Carga::Carga, services::WebService::Carga::CargaContract>;
extern template class DataContract<services::WebService::Carga::NotaFiscal,
                                   services::WebService::Carga::NotaFiscalContract>;
extern template class DataContract<services::DadosTransporte, services::DadosTransporteContract>;
extern template class DataContract<services::CargaSituacao, services::CargaSituacaoContract>;
extern template class DataContract<services::CargaAgrupadaAguardandoIntegracao,
                                   services::CargaAgrupadaAguardandoIntegracaoContract>;
extern template class DataContract<services::CargaFilhaAguardandoIntegracao,
                                   services::CargaFilhaAguardandoIntegracaoContract>;
extern template class DataContract<services::WebService::Carga::CargaCancelamento,
                                   services::WebService::Carga::CargaCancelamentoContract>;
extern template class DataContract<services::AjusteDatasPedido, services::AjusteDatasPedidoContract>;
extern template class DataContract<services::RetornoBooking, services::RetornoBookingContract>;
extern template class DataContract<services::RetornoAlteracaoPedido, services::RetornoAlteracaoPedidoContract>;
extern template class DataContract<services::CargaPreCalculoFrete, services::CargaPreCalculoFreteContract>;
extern template class DataContract<services::CargaPreCalculoFreteDadosPedido,
                                   services::CargaPreCalculoFreteDadosPedidoContract>;
extern template class DataContract<services::CargaRotaFrete, services::CargaRotaFreteContract>;
extern template class DataContract<services::WebService::Carga::ValePedagio,
                                   services::WebService::Carga::ValePedagioContract>;
extern template class DataContract<services::PracaValePedagio, services::PracaValePedagioContract>;
} // namespace kelda::soap
