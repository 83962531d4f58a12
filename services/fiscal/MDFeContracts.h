/*
 * Each contract is a constexpr list of an XML name, a namespace and typed members, and the class
 * after it derives from DataContract with itself and that list, which ties the C++ type to its
 * contract at compile time. The contracts nest. MDFeAquaviario carries a whole
 * WebService::MDFe::MDFe record with ports, terminals and a trip, and MDFeManual carries arrays of
 * CIOT records, toll vouchers and drivers plus one vehicle. The page and envelope aliases wrap the
 * MDF-e array, the record, the manual protocol and StatusMDFe. The extern template block at the
 * end repeats every class-and-contract pair and must stay in step with the declarations above it.
 */
#pragma once
// The MDF-e endpoint's own contracts: the MDF-e record, the request for a manual MDF-e with its CIOT records, the
// waterway MDF-e, the protocol of a manual request, and the page and envelopes of its answers.

#include "services/cargo/CargasEnvelopes.h"
#include "services/fiscal/FiscalTypes.h"

namespace kelda::services {

// CIOT is in ns::MDFe, the namespace of MDFe::ValePedagio, not in ns::WebServiceMDFe like the
// other contracts in this file. Both of its members are text marked Optional | Nillable.
inline constexpr auto CIOTContract =
    soap::Contract("CIOT", ns::MDFe,                                                                  //
                   soap::Member<soap::String>("CNPJCPFResponsavel", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Numero", soap::Optional | soap::Nillable));
// The class body is empty, so its whole shape is CIOTContract, passed to DataContract alongside
// the class itself.
class CIOT : public soap::DataContract<CIOT, CIOTContract> {};

namespace WebService::MDFe {
// The record is nested in WebService::MDFe because at services scope the name MDFe already names
// the namespace that holds ValePedagio, and a class may not share its name with a namespace in the
// same scope; outside this namespace it must be written WebService::MDFe::MDFe. Scalars (the three
// ints, the authorization date and StatusMDFe) are Optional only, while text, arrays and the
// issuing company are also Nillable. DataEmissao travels as text, whereas DataAutorizacao is a
// TXSDateTime.
inline constexpr auto MDFeContract = soap::Contract(
    "MDFe", ns::WebServiceMDFe,                                                                            //
    soap::Member<soap::String>("Chave", soap::Optional | soap::Nillable),                                  //
    soap::Member<ArrayOfstring>("ChavesDeCTe", soap::Optional | soap::Nillable),                           //
    soap::Member<soap::TXSDateTime>("DataAutorizacao", soap::Optional),                                    //
    soap::Member<soap::String>("DataEmissao", soap::Optional | soap::Nillable),                            //
    soap::Member<int>("Numero", soap::Optional),                                                           //
    soap::Member<soap::String>("PDF", soap::Optional | soap::Nillable),                                    //
    soap::Member<int>("Protocolo", soap::Optional),                                                        //
    soap::Member<soap::String>("ProtocoloAutorizacao", soap::Optional | soap::Nillable),                   //
    soap::Member<ArrayOfint>("ProtocolosDeCTe", soap::Optional | soap::Nillable),                          //
    soap::Member<int>("Serie", soap::Optional),                                                            //
    soap::Member<StatusMDFe>("StatusMDFe", soap::Optional),                                                //
    soap::Member<Embarcador::Pessoas::Empresa>("TransportadoraEmitente", soap::Optional | soap::Nillable), //
    soap::Member<soap::String>("UFDestino", soap::Optional | soap::Nillable),                              //
    soap::Member<soap::String>("UFOrigem", soap::Optional | soap::Nillable),                               //
    soap::Member<soap::String>("XML", soap::Optional | soap::Nillable),                                    //
    soap::Member<soap::String>("XMLAutorizacao", soap::Optional | soap::Nillable));
class MDFe : public soap::DataContract<MDFe, MDFeContract> {};
} // namespace WebService::MDFe

// From kelda::services, MDFe::ArrayOfValePedagio resolves to the toll voucher's MDFe namespace,
// not to WebService::MDFe. All five members are Optional | Nillable arrays or records.
inline constexpr auto MDFeManualContract =
    soap::Contract("MDFeManual", ns::WebServiceMDFe,                                                                 //
                   soap::Member<ArrayOfCIOT>("ListaCIOT", soap::Optional | soap::Nillable),                          //
                   soap::Member<MDFe::ArrayOfValePedagio>("ListaValePedagio", soap::Optional | soap::Nillable),      //
                   soap::Member<Embarcador::Carga::ArrayOfMotorista>("Motoristas", soap::Optional | soap::Nillable), //
                   soap::Member<ArrayOfint>("ProtocolosDasCargas", soap::Optional | soap::Nillable),                 //
                   soap::Member<Embarcador::Frota::Veiculo>("Veiculo", soap::Optional | soap::Nillable));
class MDFeManual : public soap::DataContract<MDFeManual, MDFeManualContract> {};

// The element name of the single member, protocoloMDFeManual, starts in lowercase, unlike the
// contract name ProtocoloMDFeManual. XML names are case-sensitive, so the two spellings are not
// interchangeable.
inline constexpr auto ProtocoloMDFeManualContract =
    soap::Contract("ProtocoloMDFeManual", ns::WebServiceMDFe, //
                   soap::Member<int>("protocoloMDFeManual", soap::Optional));
class ProtocoloMDFeManual : public soap::DataContract<ProtocoloMDFeManual, ProtocoloMDFeManualContract> {};

// This TransportadoraEmitente is an ObjetosDeValor::Empresa, while the nested record's member of
// the same name is an Embarcador::Pessoas::Empresa. Like every contract here, the members run in
// ordinal order of their element names.
inline constexpr auto MDFeAquaviarioContract =
    soap::Contract("MDFeAquaviario", ns::WebServiceMDFe,                                                             //
                   soap::Member<Localidade>("Destino", soap::Optional | soap::Nillable),                             //
                   soap::Member<WebService::MDFe::MDFe>("MDFe", soap::Optional | soap::Nillable),                    //
                   soap::Member<Localidade>("Origem", soap::Optional | soap::Nillable),                              //
                   soap::Member<Porto>("PortoDesembarque", soap::Optional | soap::Nillable),                         //
                   soap::Member<Porto>("PortoEmbarque", soap::Optional | soap::Nillable),                            //
                   soap::Member<ArrayOfTerminalPorto>("TerminaisDestino", soap::Optional | soap::Nillable),          //
                   soap::Member<ArrayOfTerminalPorto>("TerminaisOrigem", soap::Optional | soap::Nillable),           //
                   soap::Member<TipoModalMDFe>("TipoModalMDFe", soap::Optional),                                     //
                   soap::Member<ObjetosDeValor::Empresa>("TransportadoraEmitente", soap::Optional | soap::Nillable), //
                   soap::Member<bool>("UsarDadosCTe", soap::Optional),                                               //
                   soap::Member<bool>("UsarSeguroCTe", soap::Optional),                                              //
                   soap::Member<Viagem>("Viagem", soap::Optional | soap::Nillable));
class MDFeAquaviario : public soap::DataContract<MDFeAquaviario, MDFeAquaviarioContract> {};

// The page and the envelopes.
using PaginacaoOfMDFeUBGeyIFJ = Paginacao<"PaginacaoOfMDFeUBGeyIFJ", ArrayOfMDFe>;
using RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", PaginacaoOfMDFeUBGeyIFJ>;
using RetornoOfMDFeUBGeyIFJ = Retorno<"RetornoOfMDFeUBGeyIFJ", WebService::MDFe::MDFe>;
using RetornoOfProtocoloMDFeManualUBGeyIFJ = Retorno<"RetornoOfProtocoloMDFeManualUBGeyIFJ", ProtocoloMDFeManual>;
using RetornoOfStatusMDFeCgwIm_SdB = Retorno<"RetornoOfStatusMDFeCgwIm_SdB", StatusMDFe>;

} // namespace kelda::services

namespace kelda::soap {
// These are explicit instantiation declarations: a unit that includes this header does not
// instantiate these DataContract specializations itself but links to a single explicit
// instantiation definition. Each pair here must therefore match that definition and the class
// declaration exactly.
extern template class DataContract<services::CIOT, services::CIOTContract>;
extern template class DataContract<services::WebService::MDFe::MDFe, services::WebService::MDFe::MDFeContract>;
extern template class DataContract<services::MDFeManual, services::MDFeManualContract>;
extern template class DataContract<services::ProtocoloMDFeManual, services::ProtocoloMDFeManualContract>;
extern template class DataContract<services::MDFeAquaviario, services::MDFeAquaviarioContract>;
// For an alias the pair is written out in full, with the same string and element type as in the
// alias. If the string is changed in only one place, it names a different specialization, which
// this declaration no longer covers.
extern template class DataContract<services::PaginacaoOfMDFeUBGeyIFJ,
                                   services::PaginacaoContract<"PaginacaoOfMDFeUBGeyIFJ", services::ArrayOfMDFe>>;
extern template class DataContract<
    services::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU,
    services::RetornoContract<"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", services::PaginacaoOfMDFeUBGeyIFJ>>;
extern template class DataContract<
    services::RetornoOfMDFeUBGeyIFJ,
    services::RetornoContract<"RetornoOfMDFeUBGeyIFJ", services::WebService::MDFe::MDFe>>;
extern template class DataContract<
    services::RetornoOfProtocoloMDFeManualUBGeyIFJ,
    services::RetornoContract<"RetornoOfProtocoloMDFeManualUBGeyIFJ", services::ProtocoloMDFeManual>>;
extern template class DataContract<services::RetornoOfStatusMDFeCgwIm_SdB,
                                   services::RetornoContract<"RetornoOfStatusMDFeCgwIm_SdB", services::StatusMDFe>>;
} // namespace kelda::soap
