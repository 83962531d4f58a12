/*
 * Declares SOAP data contracts for a cargo order, its product lines, a commercial proposal,
 * transhipment legs and a cargo roll-over update. Each contract is a constexpr descriptor built by
 * soap::Contract from a type name, a namespace from CargasNamespaces.h and an ordered list of
 * typed, flagged members. An empty class then derives from soap::DataContract with itself and that
 * descriptor, so all of its behaviour comes from the base template. PropostaComercial is declared
 * before Pedido, which names it as a member type. The extern template declarations at the end stop
 * includers from instantiating these bases themselves.
 */
#pragma once
// The cargo order as the service takes it, its product lines, commercial proposal and transhipment legs, and
// the roll-over of a cargo.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// Every member list in this file keeps ordinal alphabetical order of element names, the order
// data-contract serialization gives members without an explicit order, so a new member goes where
// that order places it rather than at the end. Int, bool and decimal members carry Optional only,
// with one exception in Pedido; strings and nested types carry Optional | Nillable, so they may be
// absent or sent as nil.
inline constexpr auto PropostaComercialContract =
    soap::Contract("PropostaComercial", ns::EmbarcadorCarga,              //
                   soap::Member<int>("CodigoIntegracao", soap::Optional), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
// The class body is empty; the descriptor can be passed to the base as a template argument only
// because it is a constexpr object.
class PropostaComercial : public soap::DataContract<PropostaComercial, PropostaComercialContract> {};

// Weights, quantities and amounts are TXSDecimal rather than floating point, while the product and
// the lot number are plain strings, not nested contracts.
inline constexpr auto CargaPedidoProdutoContract =
    soap::Contract("CargaPedidoProduto", ns::EmbarcadorCarga,                                                  //
                   soap::Member<soap::String>("NumeroLotePedidoProdutoLote", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDecimal>("PesoTotalEmbalagem", soap::Optional),                       //
                   soap::Member<soap::TXSDecimal>("PesoUnitario", soap::Optional),                             //
                   soap::Member<soap::String>("Produto", soap::Optional | soap::Nillable),                     //
                   soap::Member<soap::TXSDecimal>("Quantidade", soap::Optional),                               //
                   soap::Member<soap::TXSDecimal>("QuantidadePlanejada", soap::Optional),                      //
                   soap::Member<soap::TXSDecimal>("Valor", soap::Optional),                                    //
                   soap::Member<soap::TXSDecimal>("ValorUnitario", soap::Optional));
class CargaPedidoProduto : public soap::DataContract<CargaPedidoProduto, CargaPedidoProdutoContract> {};

// Shares ns::EmbarcadorCarga with the two contracts above, whereas CargaAtualizacaoRolagem and
// Pedido live in ns::WebServiceCarga; the namespace qualifies the type in the XML, so moving a
// contract between them changes what it matches on the wire.
inline constexpr auto TransbordoContract =
    soap::Contract("Transbordo", ns::EmbarcadorCarga,                                        //
                   soap::Member<int>("CodigoIntegracao", soap::Optional),                    //
                   soap::Member<Navio>("Navio", soap::Optional | soap::Nillable),            //
                   soap::Member<Porto>("Porto", soap::Optional | soap::Nillable),            //
                   soap::Member<int>("Sequencia", soap::Optional),                           //
                   soap::Member<TerminalPorto>("Terminal", soap::Optional | soap::Nillable), //
                   soap::Member<Viagem>("Viagem", soap::Optional | soap::Nillable));
// CodigoIntegracao and Sequencia are plain ints that can only be left out; Navio, Porto, Terminal
// and Viagem are nested types that may also arrive as nil.
class Transbordo : public soap::DataContract<Transbordo, TransbordoContract> {};

// The Transbordo member holds an ArrayOfTransbordo under the singular element name, and the three
// seal numbers are separate string members rather than an array.
inline constexpr auto CargaAtualizacaoRolagemContract =
    soap::Contract("CargaAtualizacaoRolagem", ns::WebServiceCarga,                                       //
                   soap::Member<Container>("Container", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("Lacre1", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("Lacre2", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("Lacre3", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("NumeroCarga", soap::Optional | soap::Nillable),           //
                   soap::Member<Porto>("PortoDestino", soap::Optional | soap::Nillable),                 //
                   soap::Member<Porto>("PortoOrigem", soap::Optional | soap::Nillable),                  //
                   soap::Member<int>("ProtocoloCarga", soap::Optional),                                  //
                   soap::Member<TerminalPorto>("TerminalPortoDestino", soap::Optional | soap::Nillable), //
                   soap::Member<TerminalPorto>("TerminalPortoOrigem", soap::Optional | soap::Nillable),  //
                   soap::Member<ArrayOfTransbordo>("Transbordo", soap::Optional | soap::Nillable),       //
                   soap::Member<Viagem>("Viagem", soap::Optional | soap::Nillable));
// ProtocoloCarga is the only plain value here; every other member is a string or nested type, and
// origin and destination each pair a Porto with a TerminalPorto.
class CargaAtualizacaoRolagem : public soap::DataContract<CargaAtualizacaoRolagem, CargaAtualizacaoRolagemContract> {};

namespace WebService::Carga {
// Ordinal order puts CNPJsDestinatariosNaoAutorizados before CargaRefrigeradaPrecisaEnergia,
// because uppercase N sorts before lowercase a. ExecaoCap is the only bool marked Nillable, so
// unlike the other flags it can arrive as nil. Element names need not match member types:
// TipoRateio holds a TipoEmissaoCTeDocumentos. EmpresaResponsavel and TransportadoraEmitente use
// ObjetosDeValor::Empresa, while TransportadoraEmitentePedido uses Embarcador::Pessoas::Empresa.
// Loading dates are carried as strings.
inline constexpr auto PedidoContract =
    soap::Contract(
        "Pedido", ns::WebServiceCarga,                                                                               //
        soap::Member<ArrayOfstring>("CNPJsDestinatariosNaoAutorizados", soap::Optional | soap::Nillable),            //
        soap::Member<bool>("CargaRefrigeradaPrecisaEnergia", soap::Optional),                                        //
        soap::Member<CentroCusto>("CentroCusto", soap::Optional | soap::Nillable),                                   //
        soap::Member<int>("CodigoBooking", soap::Optional),                                                          //
        soap::Member<int>("CodigoOrdemServico", soap::Optional),                                                     //
        soap::Member<Container>("Container", soap::Optional | soap::Nillable),                                       //
        soap::Member<bool>("ContainerADefinir", soap::Optional),                                                     //
        soap::Member<bool>("ContemCargaPerigosa", soap::Optional),                                                   //
        soap::Member<bool>("ContemCargaRefrigerada", soap::Optional),                                                //
        soap::Member<soap::TXSDecimal>("CubagemTotal", soap::Optional),                                              //
        soap::Member<soap::String>("DataFinalCarregamento", soap::Optional | soap::Nillable),                        //
        soap::Member<soap::String>("DataInicioCarregamento", soap::Optional | soap::Nillable),                       //
        soap::Member<soap::String>("DataPrevisaoEntrega", soap::Optional | soap::Nillable),                          //
        soap::Member<soap::String>("DescricaoCarrierNavioViagem", soap::Optional | soap::Nillable),                  //
        soap::Member<soap::String>("DescricaoTipoPropostaFeeder", soap::Optional | soap::Nillable),                  //
        soap::Member<Pessoa>("Destinatario", soap::Optional | soap::Nillable),                                       //
        soap::Member<Endereco>("Destino", soap::Optional | soap::Nillable),                                          //
        soap::Member<Pessoa>("Embarcador", soap::Optional | soap::Nillable),                                         //
        soap::Member<ObjetosDeValor::Empresa>("EmpresaResponsavel", soap::Optional | soap::Nillable),                //
        soap::Member<bool>("ExecaoCap", soap::Optional | soap::Nillable),                                            //
        soap::Member<Pessoa>("Expedidor", soap::Optional | soap::Nillable),                                          //
        soap::Member<FormaAverbacaoCTE>("FormaAverbacaoCTE", soap::Optional),                                        //
        soap::Member<bool>("NecessitaAverbacao", soap::Optional),                                                    //
        soap::Member<WebService::Carga::ArrayOfNotaFiscal>("NotasFiscais", soap::Optional | soap::Nillable),         //
        soap::Member<soap::String>("NumeroBL", soap::Optional | soap::Nillable),                                     //
        soap::Member<soap::String>("NumeroBooking", soap::Optional | soap::Nillable),                                //
        soap::Member<soap::String>("NumeroLacre1", soap::Optional | soap::Nillable),                                 //
        soap::Member<soap::String>("NumeroLacre2", soap::Optional | soap::Nillable),                                 //
        soap::Member<soap::String>("NumeroLacre3", soap::Optional | soap::Nillable),                                 //
        soap::Member<soap::String>("NumeroOrdemServico", soap::Optional | soap::Nillable),                           //
        soap::Member<soap::String>("NumeroPedido", soap::Optional | soap::Nillable),                                 //
        soap::Member<soap::String>("NumeroPedidoEmbarcador", soap::Optional | soap::Nillable),                       //
        soap::Member<soap::String>("Observacao", soap::Optional | soap::Nillable),                                   //
        soap::Member<soap::String>("ObservacaoLocalEntrega", soap::Optional | soap::Nillable),                       //
        soap::Member<soap::String>("ObservacaoProposta", soap::Optional | soap::Nillable),                           //
        soap::Member<soap::String>("Ordem", soap::Optional | soap::Nillable),                                        //
        soap::Member<Endereco>("Origem", soap::Optional | soap::Nillable),                                           //
        soap::Member<soap::String>("PalletAgrupamento", soap::Optional | soap::Nillable),                            //
        soap::Member<bool>("PedidoCancelado", soap::Optional),                                                       //
        soap::Member<soap::TXSDecimal>("PercentualADValorem", soap::Optional),                                       //
        soap::Member<soap::TXSDecimal>("PesoBruto", soap::Optional),                                                 //
        soap::Member<Porto>("PortoDestino", soap::Optional | soap::Nillable),                                        //
        soap::Member<Porto>("PortoOrigem", soap::Optional | soap::Nillable),                                         //
        soap::Member<bool>("PossuiCTe", soap::Optional),                                                             //
        soap::Member<bool>("PossuiNFS", soap::Optional),                                                             //
        soap::Member<bool>("PossuiNFSManual", soap::Optional),                                                       //
        soap::Member<ArrayOfCargaPedidoProduto>("Produtos", soap::Optional | soap::Nillable),                        //
        soap::Member<Embarcador::Pedido::ArrayOfProduto>("ProdutosPedido", soap::Optional | soap::Nillable),         //
        soap::Member<PropostaComercial>("PropostaComercial", soap::Optional | soap::Nillable),                       //
        soap::Member<int>("Protocolo", soap::Optional),                                                              //
        soap::Member<Pessoa>("ProvedorOS", soap::Optional | soap::Nillable),                                         //
        soap::Member<int>("QuantidadeConhecimentosTaxaDocumentacao", soap::Optional),                                //
        soap::Member<int>("QuantidadeContainerBooking", soap::Optional),                                             //
        soap::Member<int>("QuantidadeTipoContainerReserva", soap::Optional),                                         //
        soap::Member<int>("QuantidadeVolumes", soap::Optional),                                                      //
        soap::Member<bool>("RealizarCobrancaTaxaDocumentacao", soap::Optional),                                      //
        soap::Member<Pessoa>("Recebedor", soap::Optional | soap::Nillable),                                          //
        soap::Member<Pessoa>("Remetente", soap::Optional | soap::Nillable),                                          //
        soap::Member<int>("TaraContainer", soap::Optional),                                                          //
        soap::Member<soap::String>("Temperatura", soap::Optional | soap::Nillable),                                  //
        soap::Member<soap::String>("TemperaturaObservacao", soap::Optional | soap::Nillable),                        //
        soap::Member<TerminalPorto>("TerminalPortoDestino", soap::Optional | soap::Nillable),                        //
        soap::Member<TerminalPorto>("TerminalPortoOrigem", soap::Optional | soap::Nillable),                         //
        soap::Member<TipoCargaEmbarcador>("TipoCargaEmbarcador", soap::Optional | soap::Nillable),                   //
        soap::Member<TipoContainer>("TipoContainerReserva", soap::Optional | soap::Nillable),                        //
        soap::Member<TipoDocumentoAverbacao>("TipoDocumentoAverbacao", soap::Optional),                              //
        soap::Member<TipoOperacao>("TipoOperacao", soap::Optional | soap::Nillable),                                 //
        soap::Member<TipoPagamento>("TipoPagamento", soap::Optional),                                                //
        soap::Member<TipoPropostaFeeder>("TipoPropostaFeeder", soap::Optional),                                      //
        soap::Member<TipoEmissaoCTeDocumentos>("TipoRateio", soap::Optional),                                        //
        soap::Member<TipoServicoCarga>("TipoServicoCarga", soap::Optional | soap::Nillable),                         //
        soap::Member<TipoTomador>("TipoTomador", soap::Optional),                                                    //
        soap::Member<Pessoa>("Tomador", soap::Optional | soap::Nillable),                                            //
        soap::Member<ArrayOfTransbordo>("Transbordo", soap::Optional | soap::Nillable),                              //
        soap::Member<ObjetosDeValor::Empresa>("TransportadoraEmitente", soap::Optional | soap::Nillable),            //
        soap::Member<Embarcador::Pessoas::Empresa>("TransportadoraEmitentePedido", soap::Optional | soap::Nillable), //
        soap::Member<bool>("UsarOutroEnderecoDestino", soap::Optional),                                              //
        soap::Member<bool>("UsarOutroEnderecoOrigem", soap::Optional),                                               //
        soap::Member<bool>("ValidarNumeroContainer", soap::Optional),                                                //
        soap::Member<soap::TXSDecimal>("ValorDescarga", soap::Optional),                                             //
        soap::Member<FreteValor>("ValorFrete", soap::Optional | soap::Nillable),                                     //
        soap::Member<bool>("ValorFreteCalculado", soap::Optional),                                                   //
        soap::Member<soap::TXSDecimal>("ValorPedagio", soap::Optional),                                              //
        soap::Member<soap::TXSDecimal>("ValorTaxaDocumento", soap::Optional),                                        //
        soap::Member<soap::TXSDecimal>("ValorTotalPaletes", soap::Optional),                                         //
        soap::Member<Viagem>("Viagem", soap::Optional | soap::Nillable),                                             //
        soap::Member<bool>("ViagemJaFoiFinalizada", soap::Optional),                                                 //
        soap::Member<Viagem>("ViagemLongoCurso", soap::Optional | soap::Nillable))
        .Named("WebService.Carga.Pedido");
// Sits in namespace WebService::Carga, apart from the Embarcador::Pedido namespace whose
// ArrayOfProduto fills ProdutosPedido. Named gives its descriptor the qualified name
// WebService.Carga.Pedido, which none of the other four contracts sets. Three members share the
// Viagem type: Viagem, ViagemLongoCurso, and the one inside each transhipment leg.
class Pedido : public soap::DataContract<Pedido, PedidoContract> {};
} // namespace WebService::Carga

} // namespace kelda::services

namespace kelda::soap {
// Each line matches an explicit instantiation in CargasPedido.cpp, so adding a contract to this
// header needs a line in both places or includers will instantiate the base on their own.
extern template class DataContract<services::PropostaComercial, services::PropostaComercialContract>;
extern template class DataContract<services::CargaPedidoProduto, services::CargaPedidoProdutoContract>;
extern template class DataContract<services::Transbordo, services::TransbordoContract>;
extern template class DataContract<services::CargaAtualizacaoRolagem, services::CargaAtualizacaoRolagemContract>;
extern template class DataContract<services::WebService::Carga::Pedido, services::WebService::Carga::PedidoContract>;
} // namespace kelda::soap
