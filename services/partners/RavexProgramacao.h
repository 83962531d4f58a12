/*
 * Pairs each wire type with a constexpr contract giving its XML name, namespace and members, and
 * with a class that takes that contract as its DataContract base and adds nothing. Schedules nest
 * their recipients through ArrayOfDestinatarioProgramacao. The add and edit results each carry a
 * dataset, and the reservations result wraps a list of Table1 rows. The extern template block at
 * the end pairs with RavexProgramacao.cpp, which holds the instantiations. RavexService.cpp
 * registers every class here, and registers four of them a second time as global elements.
 */
#pragma once
// The delivery-monitoring service's load schedules and their results, the reservations query, and the general
// result of authentication, imports and cancellations. Members travel in the order the service gives them.

#include "services/partners/RavexTypes.h"

namespace kelda::services::Ravex {

// Scalar members are never Optional: the three dates are Required, the decimal vlPeso is Nillable,
// and the strings and the recipients array are Optional. The other contracts in this file keep the
// same split, apart from ReturnDataset's Reference member.
inline constexpr auto programacaoContract =
    soap::Contract("programacao", Namespace,                                                //
                   soap::Member<soap::String>("nrProgramacao", soap::Optional),             //
                   soap::Member<soap::String>("cdProduto", soap::Optional),                 //
                   soap::Member<soap::TXSDecimal>("vlPeso", soap::Nillable),                //
                   soap::Member<soap::String>("cdTipoCarga", soap::Optional),               //
                   soap::Member<soap::String>("nrCGCCPFLocalCarregamento", soap::Optional), //
                   soap::Member<soap::TXSDateTime>("dtPrevIniCarreg", soap::Required),      //
                   soap::Member<soap::TXSDateTime>("dtPrevFimCarreg", soap::Required),      //
                   soap::Member<soap::TXSDateTime>("dtConfirmacao", soap::Required),        //
                   soap::Member<ArrayOfDestinatarioProgramacao>("destinatarios", soap::Optional));
// Has no members or methods of its own. Everything it reads and writes comes from
// programacaoContract through the DataContract base, so a field is added by changing the contract.
class programacao : public soap::DataContract<programacao, programacaoContract> {};

// Each recipient of a schedule, held in programacao's destinatarios through
// ArrayOfDestinatarioProgramacao, whose declaration names each item DestinatarioProgramacao.
// dtPrevChegada is the one Required member, and vlProdutoDestinatario is Nillable.
inline constexpr auto DestinatarioProgramacaoContract =
    soap::Contract("DestinatarioProgramacao", Namespace,                                    //
                   soap::Member<soap::String>("nrCGCCPFLocalDescarga", soap::Optional),     //
                   soap::Member<soap::String>("dsCliDestino", soap::Optional),              //
                   soap::Member<soap::String>("cdCidDestino", soap::Optional),              //
                   soap::Member<soap::TXSDateTime>("dtPrevChegada", soap::Required),        //
                   soap::Member<soap::String>("cdProdutoDestinatario", soap::Optional),     //
                   soap::Member<soap::TXSDecimal>("vlProdutoDestinatario", soap::Nillable), //
                   soap::Member<soap::String>("nrControleProgramacao1", soap::Optional),    //
                   soap::Member<soap::String>("Observacao", soap::Optional),                //
                   soap::Member<soap::String>("flTrocaNota", soap::Optional));
class DestinatarioProgramacao : public soap::DataContract<DestinatarioProgramacao, DestinatarioProgramacaoContract> {};

// The dataset returned with a schedule result: only its schema, a whole XML document written as a reference to
// the global element "schema". Each of the two results declares a dataset of its own; both are the same type on
// the wire.
inline constexpr auto ReturnDatasetContract =
    soap::Contract("ReturnDataset", Namespace, soap::Member<soap::IXMLDocument>("schema", soap::Reference));
// Held by sgrAdicionarProgramacaoResult as its ReturnDataset member.
class ReturnDataset : public soap::DataContract<ReturnDataset, ReturnDatasetContract> {};

// Named copies ReturnDatasetContract, with the same schema member, under the name ReturnDataset2.
// A change to the first contract therefore reaches both classes. sgrEditarProgramacaoResult still
// holds it under the element name ReturnDataset.
inline constexpr auto ReturnDataset2Contract = ReturnDatasetContract.Named("ReturnDataset2");
class ReturnDataset2 : public soap::DataContract<ReturnDataset2, ReturnDataset2Contract> {};

// Result of adding a schedule. ReturnID is its only Required member, and the text and the dataset
// may be absent.
inline constexpr auto sgrAdicionarProgramacaoResultContract =
    soap::Contract("sgrAdicionarProgramacaoResult", Namespace,                      //
                   soap::Member<int>("ReturnID", soap::Required),                   //
                   soap::Member<soap::String>("ReturnDescription", soap::Optional), //
                   soap::Member<ReturnDataset>("ReturnDataset", soap::Optional));
class sgrAdicionarProgramacaoResult
    : public soap::DataContract<sgrAdicionarProgramacaoResult, sgrAdicionarProgramacaoResultContract> {};

// Matches the add result member for member except for the dataset type, ReturnDataset2. Code
// reading either result finds ReturnID and ReturnDescription under the same names.
inline constexpr auto sgrEditarProgramacaoResultContract =
    soap::Contract("sgrEditarProgramacaoResult", Namespace,                         //
                   soap::Member<int>("ReturnID", soap::Required),                   //
                   soap::Member<soap::String>("ReturnDescription", soap::Optional), //
                   soap::Member<ReturnDataset2>("ReturnDataset", soap::Optional));
class sgrEditarProgramacaoResult
    : public soap::DataContract<sgrEditarProgramacaoResult, sgrEditarProgramacaoResultContract> {};

// Uses Codigo and Mensagem instead of the ReturnID and ReturnDescription pair and carries no
// dataset. RavexService.cpp also registers it as a global element.
inline constexpr auto sgrCancelaProgramacaoResultContract =
    soap::Contract("sgrCancelaProgramacaoResult", Namespace,    //
                   soap::Member<int>("Codigo", soap::Required), //
                   soap::Member<soap::String>("Mensagem", soap::Optional));
class sgrCancelaProgramacaoResult
    : public soap::DataContract<sgrCancelaProgramacaoResult, sgrCancelaProgramacaoResultContract> {};

// Its member type is only named ahead in RavexTypes.h at this point, and that type's contract
// follows just below. The element name equals the type name. It is registered both as a class and
// as a global element.
inline constexpr auto sgrRetornaReservasClienteResultContract =
    soap::Contract("sgrRetornaReservasClienteResult", Namespace,
                   soap::Member<sgrRetornaReservasCliente>("sgrRetornaReservasCliente", soap::Optional));
class sgrRetornaReservasClienteResult
    : public soap::DataContract<sgrRetornaReservasClienteResult, sgrRetornaReservasClienteResultContract> {};

// The rows travel in the element Table, while ArrayOfTable1Decl gives each row the item name
// Table1.
inline constexpr auto sgrRetornaReservasClienteContract =
    soap::Contract("sgrRetornaReservasCliente", Namespace, soap::Member<ArrayOfTable1>("Table", soap::Optional));
class sgrRetornaReservasCliente
    : public soap::DataContract<sgrRetornaReservasCliente, sgrRetornaReservasClienteContract> {};

// One reservation row. There is no control number 5.
inline constexpr auto Table1Contract =
    soap::Contract("Table1", Namespace,                                                  //
                   soap::Member<soap::String>("CDMONIT", soap::Optional),                //
                   soap::Member<soap::String>("CDPROGRAMACAO", soap::Optional),          //
                   soap::Member<soap::String>("NRPLACA", soap::Optional),                //
                   soap::Member<soap::String>("CARRETA1", soap::Optional),               //
                   soap::Member<soap::String>("NRCPFMOT", soap::Optional),               //
                   soap::Member<soap::String>("DSMOT", soap::Optional),                  //
                   soap::Member<soap::String>("FLSITUACAO", soap::Optional),             //
                   soap::Member<soap::String>("DSFLSITUACAO", soap::Optional),           //
                   soap::Member<soap::String>("CDCIDORIG", soap::Optional),              //
                   soap::Member<soap::String>("DSNOMECIDORIG", soap::Optional),          //
                   soap::Member<soap::String>("CDCIDDEST", soap::Optional),              //
                   soap::Member<soap::String>("DSNOMECIDDEST", soap::Optional),          //
                   soap::Member<soap::String>("NRCONTROLEPROGRAMACAO1", soap::Optional), //
                   soap::Member<soap::String>("NRCONTROLEPROGRAMACAO2", soap::Optional), //
                   soap::Member<soap::String>("NRCONTROLEPROGRAMACAO3", soap::Optional), //
                   soap::Member<soap::String>("NRCONTROLEPROGRAMACAO4", soap::Optional), //
                   soap::Member<soap::String>("NRCONTROLEPROGRAMACAO6", soap::Optional), //
                   soap::Member<soap::TXSDateTime>("DTINCL", soap::Required),            //
                   soap::Member<soap::String>("CARACTERISTICAVEICULO", soap::Optional),  //
                   soap::Member<soap::String>("DSNOMEDESTINATARIO", soap::Optional),     //
                   soap::Member<soap::TXSDateTime>("DTPREVORIG", soap::Required),        //
                   soap::Member<soap::TXSDateTime>("DTPREVCHEGADA", soap::Required),     //
                   soap::Member<soap::TXSDateTime>("DTULTPOS", soap::Required),          //
                   soap::Member<soap::String>("PROGRAMADORINCLUSAO", soap::Optional));
// Only DTINCL, DTPREVORIG, DTPREVCHEGADA and DTULTPOS are Required, all of them date-times. The
// other twenty members are Optional strings.
class Table1 : public soap::DataContract<Table1, Table1Contract> {};

// A Required integer Id with an optional message and identifier. It is registered as a class and
// as a global element, and no contract in this file holds it.
inline constexpr auto RetornoContract = soap::Contract("Retorno", Namespace,                                   //
                                                       soap::Member<int>("Id", soap::Required),                //
                                                       soap::Member<soap::String>("Mensagem", soap::Optional), //
                                                       soap::Member<soap::String>("Identificador", soap::Optional));
class Retorno : public soap::DataContract<Retorno, RetornoContract> {};

// Pairs a plate and a status text with the Required integer CodigoStatus. Like Retorno, it is
// registered as a global element as well as a class, and no contract here holds it.
inline constexpr auto StatusVeiculoContract = soap::Contract("StatusVeiculo", Namespace,                           //
                                                             soap::Member<soap::String>("Placa", soap::Optional),  //
                                                             soap::Member<soap::String>("Status", soap::Optional), //
                                                             soap::Member<int>("CodigoStatus", soap::Required));
class StatusVeiculo : public soap::DataContract<StatusVeiculo, StatusVeiculoContract> {};

} // namespace kelda::services::Ravex

namespace kelda::soap {
// These explicit instantiation declarations make every includer use the definitions in
// RavexProgramacao.cpp instead of its own. A class added above needs an entry both here and there.
extern template class DataContract<services::Ravex::programacao, services::Ravex::programacaoContract>;
extern template class DataContract<services::Ravex::DestinatarioProgramacao,
                                   services::Ravex::DestinatarioProgramacaoContract>;
extern template class DataContract<services::Ravex::ReturnDataset, services::Ravex::ReturnDatasetContract>;
extern template class DataContract<services::Ravex::ReturnDataset2, services::Ravex::ReturnDataset2Contract>;
extern template class DataContract<services::Ravex::sgrAdicionarProgramacaoResult,
                                   services::Ravex::sgrAdicionarProgramacaoResultContract>;
extern template class DataContract<services::Ravex::sgrEditarProgramacaoResult,
                                   services::Ravex::sgrEditarProgramacaoResultContract>;
extern template class DataContract<services::Ravex::sgrCancelaProgramacaoResult,
                                   services::Ravex::sgrCancelaProgramacaoResultContract>;
extern template class DataContract<services::Ravex::sgrRetornaReservasClienteResult,
                                   services::Ravex::sgrRetornaReservasClienteResultContract>;
extern template class DataContract<services::Ravex::sgrRetornaReservasCliente,
                                   services::Ravex::sgrRetornaReservasClienteContract>;
extern template class DataContract<services::Ravex::Table1, services::Ravex::Table1Contract>;
extern template class DataContract<services::Ravex::Retorno, services::Ravex::RetornoContract>;
extern template class DataContract<services::Ravex::StatusVeiculo, services::Ravex::StatusVeiculoContract>;
} // namespace kelda::soap
