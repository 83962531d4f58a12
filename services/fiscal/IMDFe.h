/*
 * Declares the IMDFe service contract as the compile-time value IMDFeDecl and the callable type
 * IMDFe, which is built from that value, so any edit to an operation's name, result type,
 * parameters or flags yields a different IMDFe. String and class parameters are marked
 * soap::Nillable. Int, enum, date-time and StreamBody parameters are not.
 */
#pragma once
// The MDF-e endpoint IMDFe: its operations in slot order, each answering with a result envelope, with their
// parameters and the flags each parameter is registered with. Its one date-time parameter, dataEvento, is sent
// with the runtime's defaults.

#include "platform/soap/interface.h"
#include "services/cargo/CargasAll.h"
#include "services/fiscal/MDFeContracts.h"

namespace kelda::services {

// Operations occupy slots in the order listed, so inserting or moving one shifts every later slot.
// BuscarMDFes and BuscarMDFesPorCarga have the same parameter list and result type and differ only
// by name. Each paged query ends with inicio, limite and answers with the MDF-e paging envelope.
// StatusMDFe is both an unflagged parameter of AtualizarSituacaoMDFeAquaviario and the payload
// that ConsultaStatusMDFePorChaveCTe returns. Here protocolo is a string, unlike the int
// protocoloMDFe of BuscarMDFePorProtocolo.
inline constexpr auto IMDFeDecl = soap::Interface(
    "IMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}", //
    soap::Operation<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU>("BuscarMDFes",
                                                              soap::Param<int>("protocoloIntegracaoCarga"),
                                                              soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"),
                                                              soap::Param<int>("inicio"), soap::Param<int>("limite")),
    soap::Operation<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU>("BuscarMDFesPorCarga",
                                                              soap::Param<int>("protocoloIntegracaoCarga"),
                                                              soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"),
                                                              soap::Param<int>("inicio"), soap::Param<int>("limite")),
    soap::Operation<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU>("BuscarMDFesPorPeriodo",
                                                              soap::Param<soap::String>("dataInicial", soap::Nillable),
                                                              soap::Param<soap::String>("dataFinal", soap::Nillable),
                                                              soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"),
                                                              soap::Param<int>("inicio"), soap::Param<int>("limite")),
    soap::Operation<RetornoOfMDFeUBGeyIFJ>("BuscarMDFePorProtocolo", soap::Param<int>("protocoloMDFe"),
                                           soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno")),
    soap::Operation<RetornoOfboolean>("SolicitarEncerramentoMDFePorChaveCTe",
                                      soap::Param<soap::String>("chaveCTe", soap::Nillable)),
    soap::Operation<RetornoOfstring>("EnviarArquivoXMLMDFe", soap::Param<StreamBody>("arquivo")),
    soap::Operation<RetornoOfStatusMDFeCgwIm_SdB>("ConsultaStatusMDFePorChaveCTe",
                                                  soap::Param<soap::String>("chaveCTe", soap::Nillable)),
    soap::Operation<RetornoOfProtocoloMDFeManualUBGeyIFJ>("SolicitarEmissaoMDFe",
                                                          soap::Param<MDFeManual>("mdfeManual", soap::Nillable)),
    soap::Operation<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU>("BuscarMDFesPorMDFeManual",
                                                              soap::Param<int>("protocoloIntegracaoMDFeManual"),
                                                              soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"),
                                                              soap::Param<int>("inicio"), soap::Param<int>("limite")),
    soap::Operation<RetornoOfboolean>("EnviarMDFeAquaviario",
                                      soap::Param<MDFeAquaviario>("mdfeAquaviario", soap::Nillable)),
    soap::Operation<RetornoOfboolean>(
        "AtualizarSituacaoMDFeAquaviario", soap::Param<soap::String>("chaveMDFe", soap::Nillable),
        soap::Param<StatusMDFe>("statusMDFe"), soap::Param<soap::String>("protocolo", soap::Nillable),
        soap::Param<soap::TXSDateTime>("dataEvento"), soap::Param<soap::String>("mensagemRetornoSefaz", soap::Nillable),
        soap::Param<soap::String>("motivo", soap::Nillable)));
using IMDFe = soap::Invokable<IMDFeDecl>;

} // namespace kelda::services
