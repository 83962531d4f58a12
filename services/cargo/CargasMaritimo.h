/*
 * Declares compile-time SOAP contracts for the sea-freight records of a load, and binds each one
 * to a class through DataContract, which takes the class itself and its contract as arguments.
 * Each contract gives an element name, an XML namespace and typed members. Each member is marked
 * Required or Optional, sometimes also Nillable, with the flags combined by bitwise or. The
 * classes have empty bodies, so all they do comes from the base. The extern template block at the
 * end pairs with the explicit instantiations in CargasMaritimo.cpp.
 */
#pragma once
// The sea-freight side of a load: its maritime data, the three booking-portage parts (members always written,
// in the service's own order) and the documentation tracking.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// Every member is Optional, and all but FretePrepaid are Nillable strings. Even the Data* dates
// and deadlines are plain strings, not TXSDateTime, so their format is whatever text the caller
// puts in. FretePrepaid is the one typed member and has no Nillable flag. Members are sorted by
// element name, unlike the booking-portage contracts below.
inline constexpr auto DadosTransporteMaritimoContract = soap::Contract(
    "DadosTransporteMaritimo", ns::WebServiceCarga,                                                      //
    soap::Member<soap::String>("CodigoContratoFOB", soap::Optional | soap::Nillable),                    //
    soap::Member<soap::String>("CodigoIdentificacaoCarga", soap::Optional | soap::Nillable),             //
    soap::Member<soap::String>("CodigoNCM", soap::Optional | soap::Nillable),                            //
    soap::Member<soap::String>("CodigoPortoCarregamentoTransbordo", soap::Optional | soap::Nillable),    //
    soap::Member<soap::String>("CodigoPortoDestinoTransbordo", soap::Optional | soap::Nillable),         //
    soap::Member<soap::String>("CodigoRota", soap::Optional | soap::Nillable),                           //
    soap::Member<soap::String>("CodigoViagem", soap::Optional | soap::Nillable),                         //
    soap::Member<soap::String>("DataBooking", soap::Optional | soap::Nillable),                          //
    soap::Member<soap::String>("DataDepositoContainer", soap::Optional | soap::Nillable),                //
    soap::Member<soap::String>("DataETADestino", soap::Optional | soap::Nillable),                       //
    soap::Member<soap::String>("DataETADestinoFinal", soap::Optional | soap::Nillable),                  //
    soap::Member<soap::String>("DataETASegundaOrigem", soap::Optional | soap::Nillable),                 //
    soap::Member<soap::String>("DataETASegundoDestino", soap::Optional | soap::Nillable),                //
    soap::Member<soap::String>("DataETATransbordo", soap::Optional | soap::Nillable),                    //
    soap::Member<soap::String>("DataETSTransbordo", soap::Optional | soap::Nillable),                    //
    soap::Member<soap::String>("DataRetiradaContainerDestino", soap::Optional | soap::Nillable),         //
    soap::Member<soap::String>("DescricaoIdentificacaoCarga", soap::Optional | soap::Nillable),          //
    soap::Member<soap::String>("DescricaoPortoCarregamentoTransbordo", soap::Optional | soap::Nillable), //
    soap::Member<soap::String>("DescricaoPortoDestinoTransbordo", soap::Optional | soap::Nillable),      //
    soap::Member<FretePrepaid>("FretePrepaid", soap::Optional),                                          //
    soap::Member<soap::String>("Halal", soap::Optional | soap::Nillable),                                //
    soap::Member<soap::String>("Incoterm", soap::Optional | soap::Nillable),                             //
    soap::Member<soap::String>("MensagemTransbordo", soap::Optional | soap::Nillable),                   //
    soap::Member<soap::String>("MetragemCarga", soap::Optional | soap::Nillable),                        //
    soap::Member<soap::String>("NomeNavioTransbordo", soap::Optional | soap::Nillable),                  //
    soap::Member<soap::String>("NumeroBL", soap::Optional | soap::Nillable),                             //
    soap::Member<soap::String>("NumeroViagem", soap::Optional | soap::Nillable),                         //
    soap::Member<soap::String>("NumeroViagemTransbordo", soap::Optional | soap::Nillable),               //
    soap::Member<soap::String>("SegundaDataDeadLineCarga", soap::Optional | soap::Nillable),             //
    soap::Member<soap::String>("SegundaDataDeadLineDraf", soap::Optional | soap::Nillable),              //
    soap::Member<soap::String>("TipoEnvio", soap::Optional | soap::Nillable),                            //
    soap::Member<soap::String>("Transbordo", soap::Optional | soap::Nillable));
class DadosTransporteMaritimo : public soap::DataContract<DadosTransporteMaritimo, DadosTransporteMaritimoContract> {};

// Every member is Required. The string members add Nillable, so they can be present with a nil
// value. BookingNumber, ShipmentMovement and the ten TXSDateTime members carry no Nillable flag.
// The list follows the service's order rather than a sort, so a member added here has to be placed
// by that order, not alphabetically.
inline constexpr auto BookingPortageFreightContract =
    soap::Contract("BookingPortageFreight", ns::WebServiceCarga,                                        //
                   soap::Member<soap::TXSDateTime>("BookingDate", soap::Required),                      //
                   soap::Member<int>("BookingNumber", soap::Required),                                  //
                   soap::Member<soap::String>("Despachante", soap::Required | soap::Nillable),          //
                   soap::Member<soap::String>("PortOfLoading", soap::Required | soap::Nillable),        //
                   soap::Member<soap::TXSDateTime>("PortOfLoadingETS", soap::Required),                 //
                   soap::Member<soap::TXSDateTime>("PortOfDischargeETA", soap::Required),               //
                   soap::Member<soap::TXSDateTime>("RevisionOfDeparture", soap::Required),              //
                   soap::Member<soap::TXSDateTime>("Departure", soap::Required),                        //
                   soap::Member<soap::TXSDateTime>("RevisionArrival", soap::Required),                  //
                   soap::Member<soap::TXSDateTime>("FinalArrival", soap::Required),                     //
                   soap::Member<soap::TXSDateTime>("GateOutDestination", soap::Required),               //
                   soap::Member<soap::String>("ShippingLineSCACCode", soap::Required | soap::Nillable), //
                   soap::Member<soap::String>("OceanBLNo", soap::Required | soap::Nillable),            //
                   soap::Member<soap::String>("VoyageNo", soap::Required | soap::Nillable),             //
                   soap::Member<soap::String>("VesselName", soap::Required | soap::Nillable),           //
                   soap::Member<int>("ShipmentMovement", soap::Required),                               //
                   soap::Member<soap::TXSDateTime>("CargoDeadline", soap::Required),                    //
                   soap::Member<soap::TXSDateTime>("DraftDeadline", soap::Required));
class BookingPortageFreight : public soap::DataContract<BookingPortageFreight, BookingPortageFreightContract> {};

// VoyageNo is an int here, while BookingPortageFreight declares a member of the same name as a
// Nillable string, so a value moved between the two needs converting. PortOfLoading and
// PortOfDischarge are Required TXSDateTime members without Nillable. The Nillable string members
// next to them have element names of their own.
inline constexpr auto BookingPortageRoutingInformationContract =
    soap::Contract("BookingPortageRoutingInformation", ns::WebServiceCarga,                               //
                   soap::Member<int>("RoutingCode", soap::Required),                                      //
                   soap::Member<int>("VoyageNo", soap::Required),                                         //
                   soap::Member<soap::String>("VesselName", soap::Required | soap::Nillable),             //
                   soap::Member<soap::String>("PortOfoadingLocation", soap::Required | soap::Nillable),   //
                   soap::Member<soap::TXSDateTime>("PortOfLoading", soap::Required),                      //
                   soap::Member<soap::String>("PortOfDischargLocation", soap::Required | soap::Nillable), //
                   soap::Member<soap::TXSDateTime>("PortOfDischarge", soap::Required));
class BookingPortageRoutingInformation
    : public soap::DataContract<BookingPortageRoutingInformation, BookingPortageRoutingInformationContract> {};

// Holds a single Required, non-Nillable int; the class adds no further fields.
inline constexpr auto BookingPortageCargoDetailsContract =
    soap::Contract("BookingPortageCargoDetails", ns::WebServiceCarga, //
                   soap::Member<int>("TotalNumberOfPackages", soap::Required));
class BookingPortageCargoDetails
    : public soap::DataContract<BookingPortageCargoDetails, BookingPortageCargoDetailsContract> {};

// Unlike the other contracts in this header, this one uses ns::EmbarcadorDocumentos instead of
// ns::WebServiceCarga. Protocolo is a 64-bit integer and CargaIMO a bool. These two and the three
// typed status members are Optional without Nillable. The strings and the Porto and Viagem object
// members are Optional and Nillable.
inline constexpr auto DocumentacaoContract =
    soap::Contract("Documentacao", ns::EmbarcadorDocumentos,                                                        //
                   soap::Member<soap::String>("CPFOperadorCarga", soap::Optional | soap::Nillable),                 //
                   soap::Member<bool>("CargaIMO", soap::Optional),                                                  //
                   soap::Member<soap::String>("DataGeracao", soap::Optional | soap::Nillable),                      //
                   soap::Member<soap::String>("EmailOperadorCarga", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("EmailOperadorTrakingDocumentacao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NomeOperadorCarga", soap::Optional | soap::Nillable),                //
                   soap::Member<Porto>("PortoDestino", soap::Optional | soap::Nillable),                            //
                   soap::Member<Porto>("PortoOrigem", soap::Optional | soap::Nillable),                             //
                   soap::Member<std::int64_t>("Protocolo", soap::Optional),                                         //
                   soap::Member<SituacaoTrackingDocumentacao>("SituacaoTrackingDocumentacao", soap::Optional),      //
                   soap::Member<TipoIMO>("TipoIMO", soap::Optional),                                                //
                   soap::Member<TipoTrackingDocumentacao>("TipoTrackingDocumentacao", soap::Optional),              //
                   soap::Member<Viagem>("Viagem", soap::Optional | soap::Nillable));
class Documentacao : public soap::DataContract<Documentacao, DocumentacaoContract> {};

} // namespace kelda::services

namespace kelda::soap {
// These explicit instantiation declarations stop each includer from instantiating these bases
// implicitly, so every line needs a matching explicit instantiation in CargasMaritimo.cpp. A class
// listed here without one can leave non-inline base members undefined at link time.
extern template class DataContract<services::DadosTransporteMaritimo, services::DadosTransporteMaritimoContract>;
extern template class DataContract<services::BookingPortageFreight, services::BookingPortageFreightContract>;
extern template class DataContract<services::BookingPortageRoutingInformation,
                                   services::BookingPortageRoutingInformationContract>;
extern template class DataContract<services::BookingPortageCargoDetails, services::BookingPortageCargoDetailsContract>;
extern template class DataContract<services::Documentacao, services::DocumentacaoContract>;
} // namespace kelda::soap
