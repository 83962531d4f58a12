/*
 * Declares the SOAP contracts for each transport mode's details and for the nested records they
 * hold, all in ns::EmbarcadorCTe, each bound to an empty class through DataContract. Parents reach
 * children through ArrayOf member types. For example, ModalMultimodal holds
 * ArrayOfModalMultimodalContainer, and each container in it holds
 * ArrayOfModalMultimodalContainerDocumento. Every member in this header is Optional. Nillable is
 * added to most strings, arrays and object members, and left off most enums, bools and ints. The
 * extern template block at the end mirrors the explicit instantiations in CargasModais.cpp.
 */
#pragma once
// The modal information of a CT-e: road, air, waterway, rail, pipeline and multimodal, with their vehicles,
// handling, barges, containers and railways.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// Each of the nine int place members has a Nillable string partner with the same suffix after
// CodigoDocumentacao: PortoOrigem, PortoDestino, the five PortoPassagem members, TerminalOrigem
// and TerminalDestino. The ints are Optional without Nillable. Members are sorted by element name,
// which is why PortoPassagemCinco precedes PortoPassagemDois.
inline constexpr auto InformacaoModalContract = soap::Contract(
    "InformacaoModal", ns::EmbarcadorCTe,                                                                 //
    soap::Member<soap::String>("CodigoDocumentacaoPortoDestino", soap::Optional | soap::Nillable),        //
    soap::Member<soap::String>("CodigoDocumentacaoPortoOrigem", soap::Optional | soap::Nillable),         //
    soap::Member<soap::String>("CodigoDocumentacaoPortoPassagemCinco", soap::Optional | soap::Nillable),  //
    soap::Member<soap::String>("CodigoDocumentacaoPortoPassagemDois", soap::Optional | soap::Nillable),   //
    soap::Member<soap::String>("CodigoDocumentacaoPortoPassagemQuatro", soap::Optional | soap::Nillable), //
    soap::Member<soap::String>("CodigoDocumentacaoPortoPassagemTres", soap::Optional | soap::Nillable),   //
    soap::Member<soap::String>("CodigoDocumentacaoPortoPassagemUm", soap::Optional | soap::Nillable),     //
    soap::Member<soap::String>("CodigoDocumentacaoTerminalDestino", soap::Optional | soap::Nillable),     //
    soap::Member<soap::String>("CodigoDocumentacaoTerminalOrigem", soap::Optional | soap::Nillable),      //
    soap::Member<soap::String>("DescricaoCarrier", soap::Optional | soap::Nillable),                      //
    soap::Member<soap::String>("DescricaoViagem", soap::Optional | soap::Nillable),                       //
    soap::Member<soap::String>("NumeroBooking", soap::Optional | soap::Nillable),                         //
    soap::Member<soap::String>("NumeroControle", soap::Optional | soap::Nillable),                        //
    soap::Member<bool>("OcorreuSinistroAvaria", soap::Optional),                                          //
    soap::Member<int>("PortoDestino", soap::Optional),                                                    //
    soap::Member<int>("PortoOrigem", soap::Optional),                                                     //
    soap::Member<int>("PortoPassagemCinco", soap::Optional),                                              //
    soap::Member<int>("PortoPassagemDois", soap::Optional),                                               //
    soap::Member<int>("PortoPassagemQuatro", soap::Optional),                                             //
    soap::Member<int>("PortoPassagemTres", soap::Optional),                                               //
    soap::Member<int>("PortoPassagemUm", soap::Optional),                                                 //
    soap::Member<int>("TerminalDestino", soap::Optional),                                                 //
    soap::Member<int>("TerminalOrigem", soap::Optional),                                                  //
    soap::Member<TipoPropostaFeeder>("TipoPropostaFeeder", soap::Optional),                               //
    soap::Member<int>("Viagem", soap::Optional));
class InformacaoModal : public soap::DataContract<InformacaoModal, InformacaoModalContract> {};

// Motoristas and Veiculos take array types from the ObjetosDeValor and Embarcador::Frota
// namespaces and are Nillable. DataEntrega is a string, not TXSDateTime. Lotacao is the only bool
// and, unlike the rest, has no Nillable flag.
inline constexpr auto ModalRodoviarioContract =
    soap::Contract("ModalRodoviario", ns::EmbarcadorCTe,                                                          //
                   soap::Member<soap::String>("CIOT", soap::Optional | soap::Nillable),                           //
                   soap::Member<soap::String>("DataEntrega", soap::Optional | soap::Nillable),                    //
                   soap::Member<bool>("Lotacao", soap::Optional),                                                 //
                   soap::Member<ObjetosDeValor::ArrayOfMotorista>("Motoristas", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("RNTRC", soap::Optional | soap::Nillable),                          //
                   soap::Member<Embarcador::Frota::ArrayOfVeiculo>("Veiculos", soap::Optional | soap::Nillable));
class ModalRodoviario : public soap::DataContract<ModalRodoviario, ModalRodoviarioContract> {};

// DataPrevistaEntrega is a TXSDateTime that is Optional but not Nillable. The two int64 numbers
// and the TXSDecimal ValorTarifa are Optional and Nillable. Manuseios nests ModalAereoManuseio
// records through ArrayOfModalAereoManuseio.
inline constexpr auto ModalAereoContract =
    soap::Contract("ModalAereo", ns::EmbarcadorCTe,                                                                   //
                   soap::Member<soap::String>("ClasseTarifa", soap::Optional | soap::Nillable),                       //
                   soap::Member<soap::String>("CodigoTarifa", soap::Optional | soap::Nillable),                       //
                   soap::Member<soap::TXSDateTime>("DataPrevistaEntrega", soap::Optional),                            //
                   soap::Member<soap::String>("Dimensao", soap::Optional | soap::Nillable),                           //
                   soap::Member<ArrayOfModalAereoManuseio>("Manuseios", soap::Optional | soap::Nillable),             //
                   soap::Member<std::int64_t>("NumeroMinuta", soap::Optional | soap::Nillable),                       //
                   soap::Member<std::int64_t>("NumeroOperacionalConhecimentoAereo", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDecimal>("ValorTarifa", soap::Optional | soap::Nillable));
class ModalAereo : public soap::DataContract<ModalAereo, ModalAereoContract> {};

// Each item of ModalAereo's Manuseios array wraps one Optional, non-Nillable InformacaoManuseio.
inline constexpr auto ModalAereoManuseioContract =
    soap::Contract("ModalAereoManuseio", ns::EmbarcadorCTe, //
                   soap::Member<InformacaoManuseio>("InformacaoManuseio", soap::Optional));
class ModalAereoManuseio : public soap::DataContract<ModalAereoManuseio, ModalAereoManuseioContract> {};

// Balsas lists ModalAquaviarioBalsa items. Navio is an Optional int without Nillable, while both
// AFRMM values are Nillable TXSDecimal members.
inline constexpr auto ModalAquaviarioContract =
    soap::Contract("ModalAquaviario", ns::EmbarcadorCTe,                                                   //
                   soap::Member<ArrayOfModalAquaviarioBalsa>("Balsas", soap::Optional | soap::Nillable),   //
                   soap::Member<soap::String>("Direcao", soap::Optional | soap::Nillable),                 //
                   soap::Member<int>("Navio", soap::Optional),                                             //
                   soap::Member<soap::String>("NumeroViagem", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::TXSDecimal>("ValorAdicionalAfrmm", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDecimal>("ValorPrestacaoAfrmm", soap::Optional | soap::Nillable));
class ModalAquaviario : public soap::DataContract<ModalAquaviario, ModalAquaviarioContract> {};

// Each barge entry carries a single Nillable string.
inline constexpr auto ModalAquaviarioBalsaContract =
    soap::Contract("ModalAquaviarioBalsa", ns::EmbarcadorCTe, //
                   soap::Member<soap::String>("Balsa", soap::Optional | soap::Nillable));
class ModalAquaviarioBalsa : public soap::DataContract<ModalAquaviarioBalsa, ModalAquaviarioBalsaContract> {};

// Matches ModalMultimodalContainerContract member for member, plus the trailing NumeroContainer
// string. Documentos uses its own ArrayOfModalAquaviarioContainerDocumento, so the two container
// kinds remain distinct types.
inline constexpr auto ModalAquaviarioContainerContract = soap::Contract(
    "ModalAquaviarioContainer", ns::EmbarcadorCTe,                                                         //
    soap::Member<int>("Container", soap::Optional),                                                        //
    soap::Member<ArrayOfModalAquaviarioContainerDocumento>("Documentos", soap::Optional | soap::Nillable), //
    soap::Member<soap::String>("Lacre1", soap::Optional | soap::Nillable),                                 //
    soap::Member<soap::String>("Lacre2", soap::Optional | soap::Nillable),                                 //
    soap::Member<soap::String>("Lacre3", soap::Optional | soap::Nillable),                                 //
    soap::Member<soap::String>("NumeroContainer", soap::Optional | soap::Nillable));
class ModalAquaviarioContainer : public soap::DataContract<ModalAquaviarioContainer, ModalAquaviarioContainerContract> {
};

// Holds the same five members as ModalMultimodalContainerDocumentoContract under a different
// element name. TipoDocumento and the TXSDecimal UnidadeMedidaRateada are Optional without
// Nillable.
inline constexpr auto ModalAquaviarioContainerDocumentoContract =
    soap::Contract("ModalAquaviarioContainerDocumento", ns::EmbarcadorCTe,                //
                   soap::Member<soap::String>("Chave", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("Numero", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Serie", soap::Optional | soap::Nillable),  //
                   soap::Member<TipoDocumentoCTe>("TipoDocumento", soap::Optional),       //
                   soap::Member<soap::TXSDecimal>("UnidadeMedidaRateada", soap::Optional));
class ModalAquaviarioContainerDocumento
    : public soap::DataContract<ModalAquaviarioContainerDocumento, ModalAquaviarioContainerDocumentoContract> {};

// FerroviaEmitente and ResponsavelFaturamento share the FerroviaResponsavel type and are both
// Nillable. ValorFrete has no Nillable flag, unlike the TXSDecimal tariffs of the air and pipeline
// contracts.
inline constexpr auto ModalFerroviarioContract =
    soap::Contract("ModalFerroviario", ns::EmbarcadorCTe,                                                        //
                   soap::Member<soap::String>("ChaveCTeFerroviaOrigem", soap::Optional | soap::Nillable),        //
                   soap::Member<FerroviaResponsavel>("FerroviaEmitente", soap::Optional | soap::Nillable),       //
                   soap::Member<ArrayOfModalFerroviarioFerrovia>("Ferrovias", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("NumeroFluxoFerroviario", soap::Optional | soap::Nillable),        //
                   soap::Member<FerroviaResponsavel>("ResponsavelFaturamento", soap::Optional | soap::Nillable), //
                   soap::Member<TipoTrafego>("TipoTrafego", soap::Optional),                                     //
                   soap::Member<soap::TXSDecimal>("ValorFrete", soap::Optional));
class ModalFerroviario : public soap::DataContract<ModalFerroviario, ModalFerroviarioContract> {};

// The railway entry holds a double, not the int or string used for codes elsewhere in this header,
// and it is not Nillable.
inline constexpr auto ModalFerroviarioFerroviaContract =
    soap::Contract("ModalFerroviarioFerrovia", ns::EmbarcadorCTe, //
                   soap::Member<double>("Ferrovia", soap::Optional));
class ModalFerroviarioFerrovia : public soap::DataContract<ModalFerroviarioFerrovia, ModalFerroviarioFerroviaContract> {
};

// Both service dates are Nillable TXSDateTime members, unlike ModalAereo's DataPrevistaEntrega,
// which has no Nillable flag.
inline constexpr auto ModalDutoviarioContract =
    soap::Contract("ModalDutoviario", ns::EmbarcadorCTe,                                                           //
                   soap::Member<soap::TXSDateTime>("DataFimPrestacaoServico", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::TXSDateTime>("DataInicioPrestacaoServico", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDecimal>("ValorTarifa", soap::Optional | soap::Nillable));
class ModalDutoviario : public soap::DataContract<ModalDutoviario, ModalDutoviarioContract> {};

// IndicadorNegociavel is an OpcaoSimNao marked Nillable rather than a bool, so it has a nil state
// besides its own values.
inline constexpr auto ModalMultimodalContract =
    soap::Contract("ModalMultimodal", ns::EmbarcadorCTe,                                                         //
                   soap::Member<ArrayOfModalMultimodalContainer>("Containers", soap::Optional | soap::Nillable), //
                   soap::Member<OpcaoSimNao>("IndicadorNegociavel", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("NumeroCOTM", soap::Optional | soap::Nillable));
class ModalMultimodal : public soap::DataContract<ModalMultimodal, ModalMultimodalContract> {};

// Same layout as the waterway container contract minus NumeroContainer; Container is an Optional
// int without Nillable.
inline constexpr auto ModalMultimodalContainerContract = soap::Contract(
    "ModalMultimodalContainer", ns::EmbarcadorCTe,                                                         //
    soap::Member<int>("Container", soap::Optional),                                                        //
    soap::Member<ArrayOfModalMultimodalContainerDocumento>("Documentos", soap::Optional | soap::Nillable), //
    soap::Member<soap::String>("Lacre1", soap::Optional | soap::Nillable),                                 //
    soap::Member<soap::String>("Lacre2", soap::Optional | soap::Nillable),                                 //
    soap::Member<soap::String>("Lacre3", soap::Optional | soap::Nillable));
class ModalMultimodalContainer : public soap::DataContract<ModalMultimodalContainer, ModalMultimodalContainerContract> {
};

// Each document contract is its own constexpr object, so editing this one does not change
// ModalAquaviarioContainerDocumentoContract even though the two list the same members.
inline constexpr auto ModalMultimodalContainerDocumentoContract =
    soap::Contract("ModalMultimodalContainerDocumento", ns::EmbarcadorCTe,                //
                   soap::Member<soap::String>("Chave", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("Numero", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Serie", soap::Optional | soap::Nillable),  //
                   soap::Member<TipoDocumentoCTe>("TipoDocumento", soap::Optional),       //
                   soap::Member<soap::TXSDecimal>("UnidadeMedidaRateada", soap::Optional));
class ModalMultimodalContainerDocumento
    : public soap::DataContract<ModalMultimodalContainerDocumento, ModalMultimodalContainerDocumentoContract> {};

} // namespace kelda::services

namespace kelda::soap {
// Every class declared above appears here once. Each line must be matched by an explicit
// instantiation in CargasModais.cpp, or non-inline base members can be left undefined at link
// time.
extern template class DataContract<services::InformacaoModal, services::InformacaoModalContract>;
extern template class DataContract<services::ModalRodoviario, services::ModalRodoviarioContract>;
extern template class DataContract<services::ModalAereo, services::ModalAereoContract>;
extern template class DataContract<services::ModalAereoManuseio, services::ModalAereoManuseioContract>;
extern template class DataContract<services::ModalAquaviario, services::ModalAquaviarioContract>;
extern template class DataContract<services::ModalAquaviarioBalsa, services::ModalAquaviarioBalsaContract>;
extern template class DataContract<services::ModalAquaviarioContainer, services::ModalAquaviarioContainerContract>;
extern template class DataContract<services::ModalAquaviarioContainerDocumento,
                                   services::ModalAquaviarioContainerDocumentoContract>;
extern template class DataContract<services::ModalFerroviario, services::ModalFerroviarioContract>;
extern template class DataContract<services::ModalFerroviarioFerrovia, services::ModalFerroviarioFerroviaContract>;
extern template class DataContract<services::ModalDutoviario, services::ModalDutoviarioContract>;
extern template class DataContract<services::ModalMultimodal, services::ModalMultimodalContract>;
extern template class DataContract<services::ModalMultimodalContainer, services::ModalMultimodalContainerContract>;
extern template class DataContract<services::ModalMultimodalContainerDocumento,
                                   services::ModalMultimodalContainerDocumentoContract>;
} // namespace kelda::soap
