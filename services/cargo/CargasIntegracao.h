/*
 * Declares CargaIntegracao, the widest record in these files: a single constexpr soap::Contract
 * that passes ns::WebServiceCarga as its namespace. Its members range over text codes, dates,
 * flags, counts, decimal amounts and nested contracts from the other cargo headers, such as
 * FreteRota, Embarcador::Frota::Veiculo, Pessoa and Embarcador::CTe::ArrayOfCTe. As with the fleet
 * and freight records, the class is an empty DataContract over itself, so the descriptor is the
 * whole definition. Only CargasTypes.h is included, so every nested type must be declared through
 * it. Dates and times such as DataColeta, ETA and HoraPrevisaoEntrega are soap::String, not a date
 * type.
 */
#pragma once
// The cargo integration record: one cargo or order for integration with the service.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// Members are in ordinal name order with capitals first, so IDLoteTrizy and IMOClasse precede
// IdAutorizacao, and ETA precedes Embarcador; a new member belongs at its sorted place. Every int,
// bool and TXSDecimal member carries Optional alone, except ExecaoCab, the one bool that also
// carries Nillable. ProtocoloCotacao is the only std::int64_t, whereas an int would stop at
// 2147483647. NumeroPaletes is an int, while NumeroPaletesFracionado, NumeroPaletesPagos,
// NumeroSemiPaletes and NumeroCombis are TXSDecimal, so a count such as 2.5 fits only those.
// SenhaAgendamentoEntrega is the only member chained with AsSecret().
inline constexpr auto CargaIntegracaoContract = soap::Contract(
    "CargaIntegracao", ns::WebServiceCarga,                                                                           //
    soap::Member<AcondicionamentoCarga>("AcondicionamentoCarga", soap::Optional | soap::Nillable),                    //
    soap::Member<soap::String>("Adicional1", soap::Optional | soap::Nillable),                                        //
    soap::Member<soap::String>("Adicional2", soap::Optional | soap::Nillable),                                        //
    soap::Member<soap::String>("Adicional3", soap::Optional | soap::Nillable),                                        //
    soap::Member<soap::String>("Adicional4", soap::Optional | soap::Nillable),                                        //
    soap::Member<soap::String>("Adicional5", soap::Optional | soap::Nillable),                                        //
    soap::Member<soap::String>("Adicional6", soap::Optional | soap::Nillable),                                        //
    soap::Member<soap::String>("Adicional7", soap::Optional | soap::Nillable),                                        //
    soap::Member<bool>("AntecipacaoICMS", soap::Optional),                                                            //
    soap::Member<Averbacao>("Averbacao", soap::Optional | soap::Nillable),                                            //
    soap::Member<Embarcador::Carga::ArrayOfBlocoCarregamento>("BlocosCarregamento", soap::Optional | soap::Nillable), //
    soap::Member<int>("CFOP", soap::Optional),                                                                        //
    soap::Member<ArrayOfstring>("CNPJsDestinatariosNaoAutorizados", soap::Optional | soap::Nillable),                 //
    soap::Member<Embarcador::CTe::ArrayOfCTe>("CTes", soap::Optional | soap::Nillable),                               //
    soap::Member<CanalEntrega>("CanalEntrega", soap::Optional | soap::Nillable),                                      //
    soap::Member<CanalVenda>("CanalVenda", soap::Optional | soap::Nillable),                                          //
    soap::Member<bool>("CargaDePreCarga", soap::Optional),                                                            //
    soap::Member<bool>("CargaPaletizada", soap::Optional),                                                            //
    soap::Member<bool>("CargaRefrigeradaPrecisaEnergia", soap::Optional),                                             //
    soap::Member<CentroCusto>("CentroCusto", soap::Optional | soap::Nillable),                                        //
    soap::Member<ArrayOfstring>("ChavesCTes", soap::Optional | soap::Nillable),                                       //
    soap::Member<Pessoa>("ClienteAdicional", soap::Optional | soap::Nillable),                                        //
    soap::Member<Pessoa>("ClienteDonoContainer", soap::Optional | soap::Nillable),                                    //
    soap::Member<Pessoa>("ClientePropostaComercial", soap::Optional | soap::Nillable),                                //
    soap::Member<soap::String>("ClusterRota", soap::Optional | soap::Nillable),                                       //
    soap::Member<soap::String>("CodigoAgrupamento", soap::Optional | soap::Nillable),                                 //
    soap::Member<soap::String>("CodigoAgrupamentoCarregamento", soap::Optional | soap::Nillable),                     //
    soap::Member<int>("CodigoBooking", soap::Optional),                                                               //
    soap::Member<soap::String>("CodigoIntegracaoRota", soap::Optional | soap::Nillable),                              //
    soap::Member<int>("CodigoOrdemServico", soap::Optional),                                                          //
    soap::Member<soap::String>("CodigoPedidoCliente", soap::Optional | soap::Nillable),                               //
    soap::Member<soap::String>("Companhia", soap::Optional | soap::Nillable),                                         //
    soap::Member<soap::String>("CondicaoExpedicao", soap::Optional | soap::Nillable),                                 //
    soap::Member<Container>("Container", soap::Optional | soap::Nillable),                                            //
    soap::Member<bool>("ContainerADefinir", soap::Optional),                                                          //
    soap::Member<bool>("ContemCargaPerigosa", soap::Optional),                                                        //
    soap::Member<bool>("ContemCargaRefrigerada", soap::Optional),                                                     //
    soap::Member<soap::TXSDecimal>("CubagemTotal", soap::Optional),                                                   //
    soap::Member<DadosTransporteMaritimo>("DadosTransporteMaritimo", soap::Optional | soap::Nillable),                //
    soap::Member<soap::String>("DataAgendamento", soap::Optional | soap::Nillable),                                   //
    soap::Member<soap::String>("DataAnulacaoCarga", soap::Optional | soap::Nillable),                                 //
    soap::Member<soap::String>("DataCancelamentoCarga", soap::Optional | soap::Nillable),                             //
    soap::Member<soap::String>("DataColeta", soap::Optional | soap::Nillable),                                        //
    soap::Member<soap::String>("DataCriacaoCarga", soap::Optional | soap::Nillable),                                  //
    soap::Member<soap::String>("DataCriacaoRemessa", soap::Optional | soap::Nillable),                                //
    soap::Member<soap::String>("DataCriacaoVenda", soap::Optional | soap::Nillable),                                  //
    soap::Member<soap::String>("DataEstufagem", soap::Optional | soap::Nillable),                                     //
    soap::Member<soap::String>("DataFinalAcerto", soap::Optional | soap::Nillable),                                   //
    soap::Member<soap::String>("DataFinalCarregamento", soap::Optional | soap::Nillable),                             //
    soap::Member<soap::String>("DataInclusaoBooking", soap::Optional | soap::Nillable),                               //
    soap::Member<soap::String>("DataInclusaoPCP", soap::Optional | soap::Nillable),                                   //
    soap::Member<soap::String>("DataInicialAcerto", soap::Optional | soap::Nillable),                                 //
    soap::Member<soap::String>("DataInicioCarregamento", soap::Optional | soap::Nillable),                            //
    soap::Member<soap::String>("DataInicioViagem", soap::Optional | soap::Nillable),                                  //
    soap::Member<soap::String>("DataPrevisaoChegadaDestinatario", soap::Optional | soap::Nillable),                   //
    soap::Member<soap::String>("DataPrevisaoEntrega", soap::Optional | soap::Nillable),                               //
    soap::Member<soap::String>("DataPrevisaoInicioViagem", soap::Optional | soap::Nillable),                          //
    soap::Member<soap::String>("DataSeparacaoMercadoria", soap::Optional | soap::Nillable),                           //
    soap::Member<soap::String>("DataTerminoCarregamento", soap::Optional | soap::Nillable),                           //
    soap::Member<soap::String>("DataUltimaLiberacao", soap::Optional | soap::Nillable),                               //
    soap::Member<soap::String>("DataValidade", soap::Optional | soap::Nillable),                                      //
    soap::Member<soap::String>("DeliveryTerm", soap::Optional | soap::Nillable),                                      //
    soap::Member<Deposito>("Deposito", soap::Optional | soap::Nillable),                                              //
    soap::Member<soap::String>("DescricaoCarrierNavioViagem", soap::Optional | soap::Nillable),                       //
    soap::Member<soap::String>("DescricaoRota", soap::Optional | soap::Nillable),                                     //
    soap::Member<soap::String>("DescricaoTipoPropostaFeeder", soap::Optional | soap::Nillable),                       //
    soap::Member<Despachante>("Despachante", soap::Optional | soap::Nillable),                                        //
    soap::Member<Pessoa>("Destinatario", soap::Optional | soap::Nillable),                                            //
    soap::Member<Endereco>("Destino", soap::Optional | soap::Nillable),                                               //
    soap::Member<TipoDetalhe>("DetalheEntrega", soap::Optional | soap::Nillable),                                     //
    soap::Member<int>("DiasItinerario", soap::Optional),                                                              //
    soap::Member<ArrayOfDiaSemana>("DiasRestricaoEntrega", soap::Optional | soap::Nillable),                          //
    soap::Member<int>("DiasUteisPrazoTransportador", soap::Optional),                                                 //
    soap::Member<soap::TXSDecimal>("Distancia", soap::Optional),                                                      //
    soap::Member<ArrayOfDistribuicao>("Distribuicoes", soap::Optional | soap::Nillable),                              //
    soap::Member<Doca>("Doca", soap::Optional | soap::Nillable),                                                      //
    soap::Member<soap::String>("ETA", soap::Optional | soap::Nillable),                                               //
    soap::Member<soap::String>("ETS", soap::Optional | soap::Nillable),                                               //
    soap::Member<Pessoa>("Embarcador", soap::Optional | soap::Nillable),                                              //
    soap::Member<soap::String>("Embarque", soap::Optional | soap::Nillable),                                          //
    soap::Member<EmpresaResponsavel>("EmpresaResponsavel", soap::Optional | soap::Nillable),                          //
    soap::Member<bool>("EntregaAgendada", soap::Optional),                                                            //
    soap::Member<Especie>("Especie", soap::Optional | soap::Nillable),                                                //
    soap::Member<bool>("ExecaoCab", soap::Optional | soap::Nillable),                                                 //
    soap::Member<Pessoa>("Expedidor", soap::Optional | soap::Nillable),                                               //
    soap::Member<FaixaTemperatura>("FaixaTemperatura", soap::Optional | soap::Nillable),                              //
    soap::Member<bool>("FecharCargaAutomaticamente", soap::Optional),                                                 //
    soap::Member<Embarcador::Filial::Filial>("Filial", soap::Optional | soap::Nillable),                              //
    soap::Member<Embarcador::Filial::Filial>("FilialVenda", soap::Optional | soap::Nillable),                         //
    soap::Member<FormaAverbacaoCTE>("FormaAverbacaoCTE", soap::Optional | soap::Nillable),                            //
    soap::Member<int>("FreeDeten", soap::Optional),                                                                   //
    soap::Member<FreteNegociado>("FreteNegociado", soap::Optional | soap::Nillable),                                  //
    soap::Member<FreteRota>("FreteRota", soap::Optional | soap::Nillable),                                            //
    soap::Member<Fronteira>("Fronteira", soap::Optional | soap::Nillable),                                            //
    soap::Member<Funcionario>("FuncionarioGerente", soap::Optional | soap::Nillable),                                 //
    soap::Member<Funcionario>("FuncionarioSupervisor", soap::Optional | soap::Nillable),                              //
    soap::Member<Funcionario>("FuncionarioVendedor", soap::Optional | soap::Nillable),                                //
    soap::Member<soap::String>("GrupoFreteMaterial", soap::Optional | soap::Nillable),                                //
    soap::Member<soap::String>("HoraPrevisaoEntrega", soap::Optional | soap::Nillable),                               //
    soap::Member<TipoDetalhe>("HorarioEntrega", soap::Optional | soap::Nillable),                                     //
    soap::Member<int>("IDLoteTrizy", soap::Optional),                                                                 //
    soap::Member<int>("IDPropostaTrizy", soap::Optional),                                                             //
    soap::Member<soap::String>("IMOClasse", soap::Optional | soap::Nillable),                                         //
    soap::Member<soap::String>("IMOSequencia", soap::Optional | soap::Nillable),                                      //
    soap::Member<soap::String>("IMOUnidade", soap::Optional | soap::Nillable),                                        //
    soap::Member<soap::String>("IdAutorizacao", soap::Optional | soap::Nillable),                                     //
    soap::Member<soap::String>("IdentificacaoAdicional", soap::Optional | soap::Nillable),                            //
    soap::Member<soap::String>("ImpressoraNumero", soap::Optional | soap::Nillable),                                  //
    soap::Member<InLand>("InLand", soap::Optional | soap::Nillable),                                                  //
    soap::Member<soap::String>("IndicadorPOF", soap::Optional | soap::Nillable),                                      //
    soap::Member<IndicativoColetaEntrega>("IndicativoColetaEntrega", soap::Optional),                                 //
    soap::Member<soap::TXSDecimal>("KMAsfaltoAteDestino", soap::Optional),                                            //
    soap::Member<soap::TXSDecimal>("KMChaoAteDestino", soap::Optional),                                               //
    soap::Member<ArrayOfstring>("Lacres", soap::Optional | soap::Nillable),                                           //
    soap::Member<soap::String>("MasterBL", soap::Optional | soap::Nillable),                                          //
    soap::Member<ModeloVeicular>("ModeloVeicular", soap::Optional | soap::Nillable),                                  //
    soap::Member<Embarcador::Carga::ArrayOfMotorista>("Motoristas", soap::Optional | soap::Nillable),                 //
    soap::Member<bool>("NaoAtualizarDadosDoPedido", soap::Optional),                                                  //
    soap::Member<bool>("NaoGlobalizarPedido", soap::Optional),                                                        //
    soap::Member<soap::String>("Navio", soap::Optional | soap::Nillable),                                             //
    soap::Member<NavioViagem>("NavioViagem", soap::Optional | soap::Nillable),                                        //
    soap::Member<bool>("NecessarioAjudante", soap::Optional),                                                         //
    soap::Member<bool>("NecessitaAverbacao", soap::Optional),                                                         //
    soap::Member<Embarcador::NFe::ArrayOfNotaFiscal>("NotasFiscais", soap::Optional | soap::Nillable),                //
    soap::Member<int>("NumeroAcerto", soap::Optional),                                                                //
    soap::Member<soap::String>("NumeroAutorizacaoColetaEntrega", soap::Optional | soap::Nillable),                    //
    soap::Member<soap::String>("NumeroBL", soap::Optional | soap::Nillable),                                          //
    soap::Member<soap::String>("NumeroBooking", soap::Optional | soap::Nillable),                                     //
    soap::Member<soap::String>("NumeroCE", soap::Optional | soap::Nillable),                                          //
    soap::Member<soap::String>("NumeroCIOT", soap::Optional | soap::Nillable),                                        //
    soap::Member<soap::String>("NumeroCarga", soap::Optional | soap::Nillable),                                       //
    soap::Member<soap::TXSDecimal>("NumeroCombis", soap::Optional),                                                   //
    soap::Member<soap::TXSDecimal>("NumeroCombisPagas", soap::Optional),                                              //
    soap::Member<soap::String>("NumeroControlePedido", soap::Optional | soap::Nillable),                              //
    soap::Member<soap::String>("NumeroDIEmbarque", soap::Optional | soap::Nillable),                                  //
    soap::Member<soap::String>("NumeroEXP", soap::Optional | soap::Nillable),                                         //
    soap::Member<int>("NumeroEntregasFinais", soap::Optional),                                                        //
    soap::Member<soap::String>("NumeroLacre1", soap::Optional | soap::Nillable),                                      //
    soap::Member<soap::String>("NumeroLacre2", soap::Optional | soap::Nillable),                                      //
    soap::Member<soap::String>("NumeroLacre3", soap::Optional | soap::Nillable),                                      //
    soap::Member<soap::String>("NumeroOSMae", soap::Optional | soap::Nillable),                                       //
    soap::Member<soap::String>("NumeroOrdem", soap::Optional | soap::Nillable),                                       //
    soap::Member<soap::String>("NumeroOrdemServico", soap::Optional | soap::Nillable),                                //
    soap::Member<soap::String>("NumeroPager", soap::Optional | soap::Nillable),                                       //
    soap::Member<int>("NumeroPaletes", soap::Optional),                                                               //
    soap::Member<soap::TXSDecimal>("NumeroPaletesFracionado", soap::Optional),                                        //
    soap::Member<soap::TXSDecimal>("NumeroPaletesPagos", soap::Optional),                                             //
    soap::Member<soap::String>("NumeroPedidoCliente", soap::Optional | soap::Nillable),                               //
    soap::Member<soap::String>("NumeroPedidoDevolucao", soap::Optional | soap::Nillable),                             //
    soap::Member<soap::String>("NumeroPedidoEmbarcador", soap::Optional | soap::Nillable),                            //
    soap::Member<soap::String>("NumeroPedidoICT", soap::Optional | soap::Nillable),                                   //
    soap::Member<soap::String>("NumeroPedidoProvisorio", soap::Optional | soap::Nillable),                            //
    soap::Member<soap::String>("NumeroPedidoTrocaNota", soap::Optional | soap::Nillable),                             //
    soap::Member<soap::String>("NumeroPreCarga", soap::Optional | soap::Nillable),                                    //
    soap::Member<soap::String>("NumeroRastreioCorreios", soap::Optional | soap::Nillable),                            //
    soap::Member<soap::TXSDecimal>("NumeroSemiPaletes", soap::Optional),                                              //
    soap::Member<soap::TXSDecimal>("NumeroSemiPaletesPagos", soap::Optional),                                         //
    soap::Member<soap::String>("Observacao", soap::Optional | soap::Nillable),                                        //
    soap::Member<soap::String>("ObservacaoCTe", soap::Optional | soap::Nillable),                                     //
    soap::Member<soap::String>("ObservacaoInterna", soap::Optional | soap::Nillable),                                 //
    soap::Member<soap::String>("ObservacaoLocalEntrega", soap::Optional | soap::Nillable),                            //
    soap::Member<soap::String>("ObservacaoProposta", soap::Optional | soap::Nillable),                                //
    soap::Member<soap::String>("ObservacaoTransportador", soap::Optional | soap::Nillable),                           //
    soap::Member<soap::String>("Onda", soap::Optional | soap::Nillable),                                              //
    soap::Member<soap::String>("OperadorCargaCPF", soap::Optional | soap::Nillable),                                  //
    soap::Member<soap::String>("OperadorCargaEmail", soap::Optional | soap::Nillable),                                //
    soap::Member<soap::String>("OperadorCargaNome", soap::Optional | soap::Nillable),                                 //
    soap::Member<soap::String>("Ordem", soap::Optional | soap::Nillable),                                             //
    soap::Member<int>("OrdemColeta", soap::Optional),                                                                 //
    soap::Member<int>("OrdemColetaProgramada", soap::Optional),                                                       //
    soap::Member<int>("OrdemEntrega", soap::Optional),                                                                //
    soap::Member<Endereco>("Origem", soap::Optional | soap::Nillable),                                                //
    soap::Member<PagamentoMaritimo>("PagamentoMaritimo", soap::Optional | soap::Nillable),                            //
    soap::Member<soap::String>("ParametroIdentificacaoCliente", soap::Optional | soap::Nillable),                     //
    soap::Member<bool>("PedidoDeDevolucao", soap::Optional),                                                          //
    soap::Member<bool>("PedidoDeSVMTerceiro", soap::Optional),                                                        //
    soap::Member<bool>("PedidoPallet", soap::Optional),                                                               //
    soap::Member<bool>("PedidoTrocaNota", soap::Optional),                                                            //
    soap::Member<soap::TXSDecimal>("PercentualADValorem", soap::Optional),                                            //
    soap::Member<TipoDetalhe>("PeriodoEntrega", soap::Optional | soap::Nillable),                                     //
    soap::Member<bool>("PermiteQuebraPedidoMultiplosCarregamentos", soap::Optional),                                  //
    soap::Member<soap::TXSDecimal>("PesoBruto", soap::Optional),                                                      //
    soap::Member<soap::TXSDecimal>("PesoLiquido", soap::Optional),                                                    //
    soap::Member<soap::TXSDecimal>("PesoTotalPaletes", soap::Optional),                                               //
    soap::Member<Pessoa>("PontoPartida", soap::Optional | soap::Nillable),                                            //
    soap::Member<soap::String>("PortoChegada", soap::Optional | soap::Nillable),                                      //
    soap::Member<Porto>("PortoDestino", soap::Optional | soap::Nillable),                                             //
    soap::Member<Porto>("PortoOrigem", soap::Optional | soap::Nillable),                                              //
    soap::Member<soap::String>("PortoSaida", soap::Optional | soap::Nillable),                                        //
    soap::Member<PortoViagem>("PortoViagemDestino", soap::Optional | soap::Nillable),                                 //
    soap::Member<PortoViagem>("PortoViagemOrigem", soap::Optional | soap::Nillable),                                  //
    soap::Member<bool>("PossuiGenset", soap::Optional),                                                               //
    soap::Member<bool>("PossuiPendenciaRoteirizacao", soap::Optional),                                                //
    soap::Member<soap::String>("PrevisaoEntregaTransportador", soap::Optional | soap::Nillable),                      //
    soap::Member<TipoDetalhe>("ProcessamentoEspecial", soap::Optional | soap::Nillable),                              //
    soap::Member<Embarcador::Pedido::Produto>("ProdutoPredominante", soap::Optional | soap::Nillable),                //
    soap::Member<bool>("ProdutoVolumoso", soap::Optional),                                                            //
    soap::Member<Embarcador::Pedido::ArrayOfProduto>("Produtos", soap::Optional | soap::Nillable),                    //
    soap::Member<PropostaComercial>("PropostaComercial", soap::Optional | soap::Nillable),                            //
    soap::Member<int>("ProtocoloCarga", soap::Optional),                                                              //
    soap::Member<std::int64_t>("ProtocoloCotacao", soap::Optional),                                                   //
    soap::Member<int>("ProtocoloPedido", soap::Optional),                                                             //
    soap::Member<Pessoa>("ProvedorOS", soap::Optional | soap::Nillable),                                              //
    soap::Member<int>("QuantidadeConhecimentosTaxaDocumentacao", soap::Optional),                                     //
    soap::Member<int>("QuantidadeContainerBooking", soap::Optional),                                                  //
    soap::Member<int>("QuantidadeTipoContainerReserva", soap::Optional),                                              //
    soap::Member<int>("QuantidadeVolumes", soap::Optional),                                                           //
    soap::Member<bool>("RealizarCobrancaTaxaDocumentacao", soap::Optional),                                           //
    soap::Member<Pessoa>("Recebedor", soap::Optional | soap::Nillable),                                               //
    soap::Member<soap::String>("RefEXPTransferencia", soap::Optional | soap::Nillable),                               //
    soap::Member<Regiao>("RegiaoDestino", soap::Optional | soap::Nillable),                                           //
    soap::Member<Pessoa>("Remetente", soap::Optional | soap::Nillable),                                               //
    soap::Member<soap::String>("Reserva", soap::Optional | soap::Nillable),                                           //
    soap::Member<soap::String>("RestricaoEntrega", soap::Optional | soap::Nillable),                                  //
    soap::Member<soap::String>("Resumo", soap::Optional | soap::Nillable),                                            //
    soap::Member<soap::String>("RotaEmbarcador", soap::Optional | soap::Nillable),                                    //
    soap::Member<soap::String>("SenhaAgendamentoEntrega", soap::Optional | soap::Nillable).AsSecret(),                //
    soap::Member<SituacaoCarga>("SituacaoCarga", soap::Optional),                                                     //
    soap::Member<StatusEXP>("StatusEXP", soap::Optional | soap::Nillable),                                            //
    soap::Member<StatusPedidoEmbarcador>("StatusPedidoEmbarcador", soap::Optional | soap::Nillable),                  //
    soap::Member<int>("TaraContainer", soap::Optional),                                                               //
    soap::Member<soap::String>("Temperatura", soap::Optional | soap::Nillable),                                       //
    soap::Member<soap::String>("TemperaturaObservacao", soap::Optional | soap::Nillable),                             //
    soap::Member<TerminalPorto>("TerminalPortoDestino", soap::Optional | soap::Nillable),                             //
    soap::Member<TerminalPorto>("TerminalPortoOrigem", soap::Optional | soap::Nillable),                              //
    soap::Member<TipoCalculoCargaFracionada>("TipoCalculoCargaFracionada", soap::Optional | soap::Nillable),          //
    soap::Member<TipoCargaEmbarcador>("TipoCargaEmbarcador", soap::Optional | soap::Nillable),                        //
    soap::Member<TipoContainer>("TipoContainerReserva", soap::Optional | soap::Nillable),                             //
    soap::Member<TipoDocumentoAverbacao>("TipoDocumentoAverbacao", soap::Optional | soap::Nillable),                  //
    soap::Member<soap::String>("TipoEmbarque", soap::Optional | soap::Nillable),                                      //
    soap::Member<TipoOperacao>("TipoOperacao", soap::Optional | soap::Nillable),                                      //
    soap::Member<TipoPagamento>("TipoPagamento", soap::Optional),                                                     //
    soap::Member<TipoPedido>("TipoPedido", soap::Optional | soap::Nillable),                                          //
    soap::Member<TipoProbe>("TipoProbe", soap::Optional | soap::Nillable),                                            //
    soap::Member<TipoPropostaFeeder>("TipoPropostaFeeder", soap::Optional | soap::Nillable),                          //
    soap::Member<TipoRateioProdutos>("TipoRateioProdutos", soap::Optional),                                           //
    soap::Member<soap::String>("TipoSeguro", soap::Optional | soap::Nillable),                                        //
    soap::Member<soap::String>("TipoServico", soap::Optional | soap::Nillable),                                       //
    soap::Member<TipoServicoCarga>("TipoServicoCarga", soap::Optional | soap::Nillable),                              //
    soap::Member<TipoTomador>("TipoTomador", soap::Optional),                                                         //
    soap::Member<Pessoa>("Tomador", soap::Optional | soap::Nillable),                                                 //
    soap::Member<ArrayOfTransbordo>("Transbordo", soap::Optional | soap::Nillable),                                   //
    soap::Member<Embarcador::Pessoas::Empresa>("TransportadoraEmitente", soap::Optional | soap::Nillable),            //
    soap::Member<bool>("UsarOutroEnderecoDestino", soap::Optional),                                                   //
    soap::Member<bool>("UsarOutroEnderecoOrigem", soap::Optional),                                                    //
    soap::Member<soap::String>("UsuarioCriacaoRemessa", soap::Optional | soap::Nillable),                             //
    soap::Member<bool>("UtilizarTipoTomadorInformado", soap::Optional),                                               //
    soap::Member<bool>("ValidarNumeroContainer", soap::Optional),                                                     //
    soap::Member<soap::TXSDecimal>("ValorCusteioSVM", soap::Optional),                                                //
    soap::Member<soap::TXSDecimal>("ValorCustoFrete", soap::Optional),                                                //
    soap::Member<soap::TXSDecimal>("ValorDescarga", soap::Optional),                                                  //
    soap::Member<FreteValor>("ValorFrete", soap::Optional | soap::Nillable),                                          //
    soap::Member<bool>("ValorFreteCalculado", soap::Optional),                                                        //
    soap::Member<soap::TXSDecimal>("ValorFreteCobradoCliente", soap::Optional),                                       //
    soap::Member<FreteValor>("ValorFreteFilialEmissora", soap::Optional | soap::Nillable),                            //
    soap::Member<soap::TXSDecimal>("ValorFreteInformativo", soap::Optional),                                          //
    soap::Member<soap::TXSDecimal>("ValorPedagio", soap::Optional),                                                   //
    soap::Member<soap::TXSDecimal>("ValorTaxaDocumento", soap::Optional),                                             //
    soap::Member<soap::TXSDecimal>("ValorTaxaFeeder", soap::Optional),                                                //
    soap::Member<soap::TXSDecimal>("ValorTotalPaletes", soap::Optional),                                              //
    soap::Member<soap::TXSDecimal>("ValorTotalPedido", soap::Optional),                                               //
    soap::Member<Embarcador::Frota::Veiculo>("Veiculo", soap::Optional | soap::Nillable),                             //
    soap::Member<Embarcador::Frota::Veiculo>("VeiculoDaNota", soap::Optional | soap::Nillable),                       //
    soap::Member<soap::String>("Vendedor", soap::Optional | soap::Nillable),                                          //
    soap::Member<ViaTransporte>("ViaTransporte", soap::Optional | soap::Nillable),                                    //
    soap::Member<Viagem>("Viagem", soap::Optional | soap::Nillable),                                                  //
    soap::Member<bool>("ViagemJaFoiFinalizada", soap::Optional),                                                      //
    soap::Member<Viagem>("ViagemLongoCurso", soap::Optional | soap::Nillable),                                        //
    soap::Member<TipoDetalhe>("ZonaTransporte", soap::Optional | soap::Nillable));
// One nested type often fills several roles. Pessoa serves Remetente, Destinatario, Expedidor,
// Recebedor, Tomador, Embarcador and others, and Endereco serves Origem and Destino. Porto and
// TerminalPorto serve both origin and destination, while PortoChegada and PortoSaida are plain
// strings. TipoDetalhe backs five delivery and processing members. FreteValor backs ValorFrete and
// ValorFreteFilialEmissora, unlike the TXSDecimal Valor members, and Viagem backs both Viagem and
// ViagemLongoCurso. The member named Embarcador is only a string name holding a Pessoa and does
// not refer to the C++ namespace Embarcador.
class CargaIntegracao : public soap::DataContract<CargaIntegracao, CargaIntegracaoContract> {};

} // namespace kelda::services

namespace kelda::soap {
// Pairs with the explicit instantiation in CargasIntegracao.cpp. Files that include this header
// therefore use that single instantiation of the many-membered base instead of instantiating it
// themselves.
extern template class DataContract<services::CargaIntegracao, services::CargaIntegracaoContract>;
} // namespace kelda::soap
