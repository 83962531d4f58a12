/*
 * Declares one compile-time contract per delivery-monitoring record, plus an empty class that
 * derives from DataContract with that contract, so each record's members, names and presence flags
 * live in its contract alone. The records in the nested WSIntegracaoRavex namespace also carry a
 * dotted name through Named; Transportadora and the query results do not. RetornoDevolucao and
 * Anomalia each hold an item array, ArrayOfItemDevolucao and ArrayOfItemAnomalia. The extern
 * template block at the end leaves every instantiation to RavexCadastros.cpp.
 */
#pragma once
// The delivery-monitoring service's master data (people, drivers, customers, carriers, products) and what its
// queries return: returns of goods, anomalies, delivered invoices and indicators.

#include "services/partners/RavexTypes.h"

#include <cstdint>

namespace kelda::services::Ravex {

namespace WSIntegracaoRavex {

// Person record: all six members are strings and all are Optional. Named adds
// "WSIntegracaoRavex.Pessoa" alongside the contract name "Pessoa", both under the shared
// Namespace.
inline constexpr auto PessoaContract = soap::Contract("Pessoa", Namespace,                                   //
                                                      soap::Member<soap::String>("Cargo", soap::Optional),   //
                                                      soap::Member<soap::String>("Celular", soap::Optional), //
                                                      soap::Member<soap::String>("Codigo", soap::Optional),  //
                                                      soap::Member<soap::String>("Email", soap::Optional),   //
                                                      soap::Member<soap::String>("Fone", soap::Optional),    //
                                                      soap::Member<soap::String>("Nome", soap::Optional))
                                           .Named("WSIntegracaoRavex.Pessoa");
// The body is empty; every member and all behaviour come from the DataContract base, which
// receives this class and its contract.
class Pessoa : public soap::DataContract<Pessoa, PessoaContract> {};

// Driver record: the strings are Optional, the five date-times are Nillable, and the two value
// members, Ativo and TempoServico, are Required. LicencaMotoristaVencimento, DataLicenca and
// DataValidadeCNH join the admission and dismissal dates among those five.
inline constexpr auto MotoristaContract =
    soap::Contract("Motorista", Namespace,                                                        //
                   soap::Member<soap::String>("Apelido", soap::Optional),                         //
                   soap::Member<soap::String>("Nome", soap::Optional),                            //
                   soap::Member<soap::String>("Endereco", soap::Optional),                        //
                   soap::Member<soap::String>("Complemento", soap::Optional),                     //
                   soap::Member<soap::String>("Cep", soap::Optional),                             //
                   soap::Member<soap::String>("Cidade", soap::Optional),                          //
                   soap::Member<soap::String>("Estado", soap::Optional),                          //
                   soap::Member<soap::String>("RG", soap::Optional),                              //
                   soap::Member<soap::String>("CPF", soap::Optional),                             //
                   soap::Member<soap::String>("CNH", soap::Optional),                             //
                   soap::Member<soap::String>("Categoria", soap::Optional),                       //
                   soap::Member<soap::String>("TelefoneCasa", soap::Optional),                    //
                   soap::Member<soap::String>("Celular", soap::Optional),                         //
                   soap::Member<soap::String>("Email", soap::Optional),                           //
                   soap::Member<soap::TXSDateTime>("DataAdmissao", soap::Nillable),               //
                   soap::Member<soap::TXSDateTime>("DataDemissao", soap::Nillable),               //
                   soap::Member<bool>("Ativo", soap::Required),                                   //
                   soap::Member<soap::TXSDateTime>("LicencaMotoristaVencimento", soap::Nillable), //
                   soap::Member<soap::TXSDateTime>("DataLicenca", soap::Nillable),                //
                   soap::Member<soap::String>("NomePai", soap::Optional),                         //
                   soap::Member<soap::String>("NomeMae", soap::Optional),                         //
                   soap::Member<int>("TempoServico", soap::Required),                             //
                   soap::Member<soap::TXSDateTime>("DataValidadeCNH", soap::Nillable),            //
                   soap::Member<soap::String>("TelefoneTrabalho", soap::Optional))
        .Named("WSIntegracaoRavex.Motorista");
// Like Pessoa, this derives from DataContract over its own contract and adds nothing.
class Motorista : public soap::DataContract<Motorista, MotoristaContract> {};

// Customer record: Latitude and Longitude are Required decimals, unlike the Nillable decimals in
// Produto, and the eight strings are Optional.
inline constexpr auto ClienteContract = soap::Contract("Cliente", Namespace,                                        //
                                                       soap::Member<soap::TXSDecimal>("Latitude", soap::Required),  //
                                                       soap::Member<soap::TXSDecimal>("Longitude", soap::Required), //
                                                       soap::Member<soap::String>("Nome", soap::Optional),          //
                                                       soap::Member<soap::String>("Cidade", soap::Optional),        //
                                                       soap::Member<soap::String>("Codigo", soap::Optional),        //
                                                       soap::Member<soap::String>("Endereco", soap::Optional),      //
                                                       soap::Member<soap::String>("Email", soap::Optional),         //
                                                       soap::Member<soap::String>("Telefone", soap::Optional),      //
                                                       soap::Member<soap::String>("Cep", soap::Optional),           //
                                                       soap::Member<soap::String>("Bairro", soap::Optional))
                                            .Named("WSIntegracaoRavex.Cliente");
// An empty class over ClienteContract; the closing brace below ends the first WSIntegracaoRavex
// block.
class Cliente : public soap::DataContract<Cliente, ClienteContract> {};

} // namespace WSIntegracaoRavex

// Carrier record, declared directly in Ravex. It has no Named call, so it keeps only the contract
// name "Transportadora". Its eighteen strings are Optional, and the flags Unidade and Cooperativa
// are Required.
inline constexpr auto TransportadoraContract =
    soap::Contract("Transportadora", Namespace,                                //
                   soap::Member<soap::String>("Nome", soap::Optional),         //
                   soap::Member<soap::String>("NomeFantasia", soap::Optional), //
                   soap::Member<soap::String>("CNPJ", soap::Optional),         //
                   soap::Member<soap::String>("Endereco", soap::Optional),     //
                   soap::Member<soap::String>("Complemento", soap::Optional),  //
                   soap::Member<soap::String>("CEP", soap::Optional),          //
                   soap::Member<soap::String>("Cidade", soap::Optional),       //
                   soap::Member<soap::String>("Estado", soap::Optional),       //
                   soap::Member<soap::String>("Fone", soap::Optional),         //
                   soap::Member<soap::String>("Fax", soap::Optional),          //
                   soap::Member<soap::String>("Celular", soap::Optional),      //
                   soap::Member<soap::String>("Fone2", soap::Optional),        //
                   soap::Member<soap::String>("Email", soap::Optional),        //
                   soap::Member<soap::String>("Skype", soap::Optional),        //
                   soap::Member<soap::String>("Email2", soap::Optional),       //
                   soap::Member<soap::String>("EmailsPanico", soap::Optional), //
                   soap::Member<soap::String>("Observacoes", soap::Optional),  //
                   soap::Member<soap::String>("Website", soap::Optional),      //
                   soap::Member<bool>("Unidade", soap::Required),              //
                   soap::Member<bool>("Cooperativa", soap::Required));
// An empty class over TransportadoraContract, qualified as Ravex::Transportadora wherever it is
// instantiated.
class Transportadora : public soap::DataContract<Transportadora, TransportadoraContract> {};

namespace WSIntegracaoRavex {

// Product record, back in the nested namespace and therefore Named "WSIntegracaoRavex.Produto".
// Peso, Cubagem and Valor are Nillable decimals, and Status is a Required int.
inline constexpr auto ProdutoContract = soap::Contract("Produto", Namespace,                                      //
                                                       soap::Member<soap::String>("Codigo", soap::Optional),      //
                                                       soap::Member<soap::String>("Descricao", soap::Optional),   //
                                                       soap::Member<soap::TXSDecimal>("Peso", soap::Nillable),    //
                                                       soap::Member<soap::TXSDecimal>("Cubagem", soap::Nillable), //
                                                       soap::Member<soap::TXSDecimal>("Valor", soap::Nillable),   //
                                                       soap::Member<soap::String>("Unidade", soap::Optional),     //
                                                       soap::Member<int>("Status", soap::Required))
                                            .Named("WSIntegracaoRavex.Produto");
// An empty class over ProdutoContract; the brace below ends the second WSIntegracaoRavex block.
class Produto : public soap::DataContract<Produto, ProdutoContract> {};

} // namespace WSIntegracaoRavex

// Return-of-goods result: TipoRetorno and IdViagem are Required ints, the seven strings are
// Optional, and ItensDevolvidos is an Optional ArrayOfItemDevolucao.
inline constexpr auto RetornoDevolucaoContract =
    soap::Contract("RetornoDevolucao", Namespace,                               //
                   soap::Member<int>("TipoRetorno", soap::Required),            //
                   soap::Member<soap::String>("SenhaControle", soap::Optional), //
                   soap::Member<soap::String>("CodigoMotivo", soap::Optional),  //
                   soap::Member<soap::String>("Motivo", soap::Optional),        //
                   soap::Member<soap::String>("NumeroViagem", soap::Optional),  //
                   soap::Member<soap::String>("CNPJUnidade", soap::Optional),   //
                   soap::Member<soap::String>("NumeroNF", soap::Optional),      //
                   soap::Member<soap::String>("Placa", soap::Optional),         //
                   soap::Member<int>("IdViagem", soap::Required),               //
                   soap::Member<ArrayOfItemDevolucao>("ItensDevolvidos", soap::Optional));
// Derives all behaviour from DataContract; the item record follows below.
class RetornoDevolucao : public soap::DataContract<RetornoDevolucao, RetornoDevolucaoContract> {};

// One returned item: Codigo and the two return-NF strings are Optional, while the five decimals
// for quantity, value, gross and net weight and volume are Nillable.
inline constexpr auto ItemDevolucaoContract =
    soap::Contract("ItemDevolucao", Namespace,                                             //
                   soap::Member<soap::String>("Codigo", soap::Optional),                   //
                   soap::Member<soap::TXSDecimal>("QtdeDevolvida", soap::Nillable),        //
                   soap::Member<soap::TXSDecimal>("ValorDevolvido", soap::Nillable),       //
                   soap::Member<soap::TXSDecimal>("PesoBrutoDevolvido", soap::Nillable),   //
                   soap::Member<soap::TXSDecimal>("PesoLiquidoDevolvido", soap::Nillable), //
                   soap::Member<soap::TXSDecimal>("CubagemDevolida", soap::Nillable),      //
                   soap::Member<soap::String>("NFDevolucao", soap::Optional),              //
                   soap::Member<soap::String>("SerieNFDevolucao", soap::Optional));
// An empty class over ItemDevolucaoContract, declared after RetornoDevolucaoContract even though
// that contract already names ArrayOfItemDevolucao.
class ItemDevolucao : public soap::DataContract<ItemDevolucao, ItemDevolucaoContract> {};

// Anomaly result: it starts like RetornoDevolucao with TipoRetorno, SenhaControle, CodigoMotivo
// and Motivo, then adds sector, area, observation, user and operator members, SerieNF and the flag
// DevolucaoContabil. Its six ints and one bool are Required, and its strings are Optional.
inline constexpr auto AnomaliaContract =
    soap::Contract("Anomalia", Namespace,                                       //
                   soap::Member<int>("TipoRetorno", soap::Required),            //
                   soap::Member<soap::String>("SenhaControle", soap::Optional), //
                   soap::Member<soap::String>("CodigoMotivo", soap::Optional),  //
                   soap::Member<soap::String>("Motivo", soap::Optional),        //
                   soap::Member<int>("IdSetor", soap::Required),                //
                   soap::Member<soap::String>("Setor", soap::Optional),         //
                   soap::Member<int>("IdArea", soap::Required),                 //
                   soap::Member<soap::String>("Area", soap::Optional),          //
                   soap::Member<soap::String>("Observacao", soap::Optional),    //
                   soap::Member<int>("IdUsuario", soap::Required),              //
                   soap::Member<int>("IdOperador", soap::Required),             //
                   soap::Member<soap::String>("LoginUsuario", soap::Optional),  //
                   soap::Member<soap::String>("Operador", soap::Optional),      //
                   soap::Member<soap::String>("NumeroViagem", soap::Optional),  //
                   soap::Member<soap::String>("CNPJUnidade", soap::Optional),   //
                   soap::Member<soap::String>("NumeroNF", soap::Optional),      //
                   soap::Member<soap::String>("SerieNF", soap::Optional),       //
                   soap::Member<soap::String>("Placa", soap::Optional),         //
                   soap::Member<int>("IdViagem", soap::Required),               //
                   soap::Member<bool>("DevolucaoContabil", soap::Required),     //
                   soap::Member<ArrayOfItemAnomalia>("ItensDevolvidos", soap::Optional));
// An empty class over AnomaliaContract. Its ItensDevolvidos member uses ArrayOfItemAnomalia, not
// the ArrayOfItemDevolucao of RetornoDevolucao, although both members share a name.
class Anomalia : public soap::DataContract<Anomalia, AnomaliaContract> {};

// Anomaly item: it shares Codigo, QtdeDevolvida, the two weights and the two return-NF strings
// with ItemDevolucao but has no value or volume member. It adds motive, sector and area, with
// IdSetor and IdArea Required.
inline constexpr auto ItemAnomaliaContract =
    soap::Contract("ItemAnomalia", Namespace,                                              //
                   soap::Member<soap::String>("Codigo", soap::Optional),                   //
                   soap::Member<soap::TXSDecimal>("QtdeDevolvida", soap::Nillable),        //
                   soap::Member<soap::TXSDecimal>("PesoBrutoDevolvido", soap::Nillable),   //
                   soap::Member<soap::TXSDecimal>("PesoLiquidoDevolvido", soap::Nillable), //
                   soap::Member<soap::String>("NFDevolucao", soap::Optional),              //
                   soap::Member<soap::String>("SerieNFDevolucao", soap::Optional),         //
                   soap::Member<soap::String>("CodigoMotivo", soap::Optional),             //
                   soap::Member<soap::String>("Motivo", soap::Optional),                   //
                   soap::Member<int>("IdSetor", soap::Required),                           //
                   soap::Member<soap::String>("Setor", soap::Optional),                    //
                   soap::Member<int>("IdArea", soap::Required),                            //
                   soap::Member<soap::String>("Area", soap::Optional));
// An empty class over ItemAnomaliaContract. The Optional string Area sits beside the Required
// IdArea, as Setor sits beside IdSetor.
class ItemAnomalia : public soap::DataContract<ItemAnomalia, ItemAnomaliaContract> {};

// Delivered invoice: unlike the Nillable dates in Motorista, InicioEntrega and ConclusaoEntrega
// are Required date-times. The ints IdViagem, Serie and IdOperador and the bool EntregaManual are
// Required too. Serie is an int here, while the other records hold series as strings.
inline constexpr auto NotaEntregueContract =
    soap::Contract("NotaEntregue", Namespace,                                           //
                   soap::Member<soap::String>("Identificador", soap::Optional),         //
                   soap::Member<int>("IdViagem", soap::Required),                       //
                   soap::Member<soap::String>("Placa", soap::Optional),                 //
                   soap::Member<soap::String>("NotaFiscal", soap::Optional),            //
                   soap::Member<int>("Serie", soap::Required),                          //
                   soap::Member<soap::TXSDateTime>("InicioEntrega", soap::Required),    //
                   soap::Member<soap::TXSDateTime>("ConclusaoEntrega", soap::Required), //
                   soap::Member<bool>("EntregaManual", soap::Required),                 //
                   soap::Member<int>("IdOperador", soap::Required),                     //
                   soap::Member<soap::String>("Operador", soap::Optional));
// An empty class over NotaEntregueContract; the Optional Operador string sits beside the Required
// IdOperador, as in Anomalia.
class NotaEntregue : public soap::DataContract<NotaEntregue, NotaEntregueContract> {};

// Per-trip indicators keyed by TripId: all six decimals are Required, which leaves Motivo as the
// only Optional member.
inline constexpr auto IndicadoresContract =
    soap::Contract("Indicadores", Namespace,                                               //
                   soap::Member<int>("TripId", soap::Required),                            //
                   soap::Member<soap::TXSDecimal>("EfetividadeNF", soap::Required),        //
                   soap::Member<soap::TXSDecimal>("Devolucao", soap::Required),            //
                   soap::Member<soap::TXSDecimal>("Reentrega", soap::Required),            //
                   soap::Member<soap::TXSDecimal>("ViagensAprovadasFrio", soap::Required), //
                   soap::Member<soap::TXSDecimal>("Homologacao", soap::Required),          //
                   soap::Member<soap::TXSDecimal>("Largada", soap::Required),              //
                   soap::Member<soap::String>("Motivo", soap::Optional));
// An empty class over IndicadoresContract, the last of the eleven records declared here.
class Indicadores : public soap::DataContract<Indicadores, IndicadoresContract> {};

} // namespace kelda::services::Ravex

namespace kelda::soap {
// Explicit instantiation declarations: each includer uses these DataContract specializations
// without instantiating them, and RavexCadastros.cpp supplies the matching definitions, one per
// record above.
extern template class DataContract<services::Ravex::WSIntegracaoRavex::Pessoa,
                                   services::Ravex::WSIntegracaoRavex::PessoaContract>;
extern template class DataContract<services::Ravex::WSIntegracaoRavex::Motorista,
                                   services::Ravex::WSIntegracaoRavex::MotoristaContract>;
extern template class DataContract<services::Ravex::WSIntegracaoRavex::Cliente,
                                   services::Ravex::WSIntegracaoRavex::ClienteContract>;
// Transportadora and the result types that follow are named directly under Ravex, without
// WSIntegracaoRavex.
extern template class DataContract<services::Ravex::Transportadora, services::Ravex::TransportadoraContract>;
extern template class DataContract<services::Ravex::WSIntegracaoRavex::Produto,
                                   services::Ravex::WSIntegracaoRavex::ProdutoContract>;
extern template class DataContract<services::Ravex::RetornoDevolucao, services::Ravex::RetornoDevolucaoContract>;
extern template class DataContract<services::Ravex::ItemDevolucao, services::Ravex::ItemDevolucaoContract>;
extern template class DataContract<services::Ravex::Anomalia, services::Ravex::AnomaliaContract>;
extern template class DataContract<services::Ravex::ItemAnomalia, services::Ravex::ItemAnomaliaContract>;
extern template class DataContract<services::Ravex::NotaEntregue, services::Ravex::NotaEntregueContract>;
extern template class DataContract<services::Ravex::Indicadores, services::Ravex::IndicadoresContract>;
} // namespace kelda::soap
