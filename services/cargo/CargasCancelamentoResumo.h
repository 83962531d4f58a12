/*
 * Declares contracts for two areas. The cancellation records use ns::WebServiceCargaCancelamento.
 * Of these, EnvioCancelamentoCarga holds ArrayOfEnvioCancelamentoCTe and
 * ArrayOfEnvioCancelamentoAverbacaoCTe members and a JustificativaCancelamento record, while
 * WebService::CargaCancelamento::CargaCancelamento is a shorter record built around protocol
 * numbers. The summary records use ns::WebServiceCargaResumo. Resumo::Carga holds an
 * ArrayOfPedido, and each Resumo::Pedido holds CTe and NFSe members typed ArrayOfDocumento. Every
 * class only binds itself to its contract through soap::DataContract, and the extern declarations
 * at the end match the instantiations in CargasCancelamentoResumo.cpp.
 */
#pragma once
// The cancellation of a cargo, with the outcome for each CT-e and insurance endorsement, and the summary of a
// cargo with its orders and their documents.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// Unlike WebService::CTe::CTe, this record types DataCancelamento as soap::TXSDateTime rather than
// text. It carries two reason members: Justificativa of type Justificativa, and
// JustificativaCancelamento of the type declared below. It also carries two differently typed
// states: Situacao as SituacaoCancelamentoCarga and SituacaoCargaNoCancelamento as SituacaoCarga.
// Nillable marks only the arrays, strings, the date and the nested records.
inline constexpr auto EnvioCancelamentoCargaContract = soap::Contract(
    "EnvioCancelamentoCarga", ns::WebServiceCargaCancelamento,                                             //
    soap::Member<ArrayOfEnvioCancelamentoAverbacaoCTe>("AverbacaoCTes", soap::Optional | soap::Nillable),  //
    soap::Member<ArrayOfEnvioCancelamentoCTe>("CTes", soap::Optional | soap::Nillable),                    //
    soap::Member<bool>("CancelarDocumentosEmitidosNoEmbarcador", soap::Optional),                          //
    soap::Member<soap::TXSDateTime>("DataCancelamento", soap::Optional | soap::Nillable),                  //
    soap::Member<bool>("DuplicarCarga", soap::Optional),                                                   //
    soap::Member<bool>("EnviouAverbacoesCTesParaCancelamento", soap::Optional),                            //
    soap::Member<Justificativa>("Justificativa", soap::Optional | soap::Nillable),                         //
    soap::Member<JustificativaCancelamento>("JustificativaCancelamento", soap::Optional | soap::Nillable), //
    soap::Member<bool>("LiberarPedidosParaMontagemCarga", soap::Optional),                                 //
    soap::Member<soap::String>("MotivoCancelamento", soap::Optional | soap::Nillable),                     //
    soap::Member<soap::String>("OperadorResponsavel", soap::Optional | soap::Nillable),                    //
    soap::Member<int>("ProtocoloCarga", soap::Optional),                                                   //
    soap::Member<SituacaoCancelamentoCarga>("Situacao", soap::Optional),                                   //
    soap::Member<SituacaoCarga>("SituacaoCargaNoCancelamento", soap::Optional),                            //
    soap::Member<TipoCancelamentoCarga>("Tipo", soap::Optional),                                           //
    soap::Member<soap::String>("Usuario", soap::Optional | soap::Nillable));
// Declares no members, so all data access comes from the DataContract base.
class EnvioCancelamentoCarga : public soap::DataContract<EnvioCancelamentoCarga, EnvioCancelamentoCargaContract> {};

// Outcome for one CT-e. Cancelado and Status are soap::String rather than bool or a dedicated
// type, so their values reach callers as text. The three Data* members are soap::TXSDateTime.
inline constexpr auto EnvioCancelamentoCTeContract =
    soap::Contract("EnvioCancelamentoCTe", ns::WebServiceCargaCancelamento,                                          //
                   soap::Member<soap::String>("Cancelado", soap::Optional | soap::Nillable),                         //
                   soap::Member<soap::String>("ChaveCTe", soap::Optional | soap::Nillable),                          //
                   soap::Member<soap::TXSDateTime>("DataAnulacao", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::TXSDateTime>("DataCancelamento", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::TXSDateTime>("DataRetornoSefaz", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("MensagemRetornoSefaz", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("ObservacaoCancelamento", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("ProtocoloCancelamentoInutilizacao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Status", soap::Optional | soap::Nillable));
class EnvioCancelamentoCTe : public soap::DataContract<EnvioCancelamentoCTe, EnvioCancelamentoCTeContract> {};

// Result for one endorsement cancellation. Here Status is typed StatusAverbacaoCTe, unlike the
// string Status of EnvioCancelamentoCTe, and Protocolo is a string while CodigoIntegracao is an
// int.
inline constexpr auto EnvioCancelamentoAverbacaoCTeContract =
    soap::Contract("EnvioCancelamentoAverbacaoCTe", ns::WebServiceCargaCancelamento,                //
                   soap::Member<soap::String>("ChaveCTe", soap::Optional | soap::Nillable),         //
                   soap::Member<int>("CodigoIntegracao", soap::Optional),                           //
                   soap::Member<soap::String>("CodigoRetorno", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::TXSDateTime>("DataRetorno", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("MensagemRetorno", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("Protocolo", soap::Optional | soap::Nillable),        //
                   soap::Member<StatusAverbacaoCTe>("Status", soap::Optional),                      //
                   soap::Member<TipoAverbacaoCTe>("Tipo", soap::Optional));
class EnvioCancelamentoAverbacaoCTe
    : public soap::DataContract<EnvioCancelamentoAverbacaoCTe, EnvioCancelamentoAverbacaoCTeContract> {};

// Codigo is an int, while CodigoIntegradao and Descricao are Nillable strings.
inline constexpr auto JustificativaCancelamentoContract =
    soap::Contract("JustificativaCancelamento", ns::WebServiceCargaCancelamento,                    //
                   soap::Member<int>("Codigo", soap::Optional),                                     //
                   soap::Member<soap::String>("CodigoIntegradao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class JustificativaCancelamento
    : public soap::DataContract<JustificativaCancelamento, JustificativaCancelamentoContract> {};

namespace WebService::CargaCancelamento {
// Shares DataCancelamento, MotivoCancelamento and ProtocoloCarga with EnvioCancelamentoCarga and
// adds ProtocoloCancelamento and PossuiDocumentoCancelado. A separate
// WebService::Carga::CargaCancelamento is instantiated in CargasCarga.cpp, so take care to pick
// the right namespace when naming this type.
inline constexpr auto CargaCancelamentoContract =
    soap::Contract("CargaCancelamento", ns::WebServiceCargaCancelamento,                                 //
                   soap::Member<soap::TXSDateTime>("DataCancelamento", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("MotivoCancelamento", soap::Optional | soap::Nillable),    //
                   soap::Member<bool>("PossuiDocumentoCancelado", soap::Optional),                       //
                   soap::Member<int>("ProtocoloCancelamento", soap::Optional),                           //
                   soap::Member<int>("ProtocoloCarga", soap::Optional))
        .Named("WebService.CargaCancelamento.CargaCancelamento");
// Reached as WebService::CargaCancelamento::CargaCancelamento, where the name is repeated once for
// the namespace and once for the class.
class CargaCancelamento : public soap::DataContract<CargaCancelamento, CargaCancelamentoContract> {};
} // namespace WebService::CargaCancelamento

namespace WebService::Carga::Resumo {
// Top of the summary: one cargo with its Pedidos array, its number and Situacao as text. It is a
// different type from WebService::Carga::Carga, which CargasCarga.cpp instantiates with its own
// contract.
inline constexpr auto CargaContract =
    soap::Contract(
        "Carga", ns::WebServiceCargaResumo,                                                                 //
        soap::Member<soap::String>("NumeroCarga", soap::Optional | soap::Nillable),                         //
        soap::Member<WebService::Carga::Resumo::ArrayOfPedido>("Pedidos", soap::Optional | soap::Nillable), //
        soap::Member<int>("Protocolo", soap::Optional),                                                     //
        soap::Member<soap::String>("Situacao", soap::Optional | soap::Nillable))
        .Named("WebService.Carga.Resumo.Carga");
class Carga : public soap::DataContract<Carga, CargaContract> {};
} // namespace WebService::Carga::Resumo

namespace WebService::Carga::Resumo {
// CTe and NFSe are both ArrayOfDocumento, so entries of either kind carry the same four Documento
// members. Protocolo is an int and NumeroPedidoEmbarcador a string.
inline constexpr auto PedidoContract =
    soap::Contract("Pedido", ns::WebServiceCargaResumo,                                                   //
                   soap::Member<ArrayOfDocumento>("CTe", soap::Optional | soap::Nillable),                //
                   soap::Member<ArrayOfDocumento>("NFSe", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("NumeroPedidoEmbarcador", soap::Optional | soap::Nillable), //
                   soap::Member<int>("Protocolo", soap::Optional))
        .Named("WebService.Carga.Resumo.Pedido");
class Pedido : public soap::DataContract<Pedido, PedidoContract> {};
} // namespace WebService::Carga::Resumo

// Declared directly in services, so it has no Named call, yet it uses ns::WebServiceCargaResumo
// like the Resumo records that hold it. All four members are Nillable strings, Status included.
inline constexpr auto DocumentoContract =
    soap::Contract("Documento", ns::WebServiceCargaResumo,                                        //
                   soap::Member<soap::String>("ChaveCTe", soap::Optional | soap::Nillable),       //
                   soap::Member<soap::String>("CodigoMensagem", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Mensagem", soap::Optional | soap::Nillable),       //
                   soap::Member<soap::String>("Status", soap::Optional | soap::Nillable));
class Documento : public soap::DataContract<Documento, DocumentoContract> {};

} // namespace kelda::services

namespace kelda::soap {
// One extern declaration per class above, so includers share the instantiations compiled in
// CargasCancelamentoResumo.cpp. Keep each pair identical to the one in that file.
extern template class DataContract<services::EnvioCancelamentoCarga, services::EnvioCancelamentoCargaContract>;
extern template class DataContract<services::EnvioCancelamentoCTe, services::EnvioCancelamentoCTeContract>;
extern template class DataContract<services::EnvioCancelamentoAverbacaoCTe,
                                   services::EnvioCancelamentoAverbacaoCTeContract>;
extern template class DataContract<services::JustificativaCancelamento, services::JustificativaCancelamentoContract>;
extern template class DataContract<services::WebService::CargaCancelamento::CargaCancelamento,
                                   services::WebService::CargaCancelamento::CargaCancelamentoContract>;
extern template class DataContract<services::WebService::Carga::Resumo::Carga,
                                   services::WebService::Carga::Resumo::CargaContract>;
extern template class DataContract<services::WebService::Carga::Resumo::Pedido,
                                   services::WebService::Carga::Resumo::PedidoContract>;
extern template class DataContract<services::Documento, services::DocumentoContract>;
} // namespace kelda::soap
