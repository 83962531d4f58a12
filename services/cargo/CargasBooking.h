/*
 * Describes each booking and cargo record as a compile-time contract and pairs it with an empty
 * class that passes itself and that contract to soap::DataContract, so all behaviour of these
 * classes comes from that base. A contract holds an XML type name, the ns::WebServiceCarga
 * namespace and an ordered list of named, flagged members. Contracts refer to one another through
 * member types, so a record can embed another record whose class appears later. The extern block
 * at the end pairs with the explicit instantiations in the matching source.
 */
#pragma once
// The maritime side of a cargo and the keys by which a cargo is looked up: the parts of a shipping booking
// (members always written, in the service's own order), the port, voyage, inland, route, species and broker
// records, the container shipment, the integration codes and a whole cargo with its orders.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// All three members are Required and Nillable. Their order (Freight, RoutingInformation,
// CargoDetails) is not alphabetical, unlike the Optional contracts further down. Their types are
// not defined in this header, so they must be declared through the included types header.
inline constexpr auto BookingPortageContract = soap::Contract(
    "BookingPortage", ns::WebServiceCarga,                                                                 //
    soap::Member<BookingPortageFreight>("Freight", soap::Required | soap::Nillable),                       //
    soap::Member<BookingPortageRoutingInformation>("RoutingInformation", soap::Required | soap::Nillable), //
    soap::Member<BookingPortageCargoDetails>("CargoDetails", soap::Required | soap::Nillable));
// The class passes its own type as the first template argument, together with the contract, and
// adds nothing of its own. Renaming it means changing both the extern line below and the
// instantiation in the source.
class BookingPortage : public soap::DataContract<BookingPortage, BookingPortageContract> {};

// BookingContainerDetails is used here before its class is defined just below, so at this point it
// is visible only through a declaration from the included types header.
inline constexpr auto BookingContainerContract =
    soap::Contract("BookingContainer", ns::WebServiceCarga, //
                   soap::Member<BookingContainerDetails>("ContainerDetails", soap::Required | soap::Nillable));
class BookingContainer : public soap::DataContract<BookingContainer, BookingContainerContract> {};

// The three TXSDateTime members are flagged Required alone, while the three strings are Required
// and Nillable. Only the text members carry the nil flag, and a new member should follow the split
// for its kind.
inline constexpr auto BookingContainerDetailsContract =
    soap::Contract("BookingContainerDetails", ns::WebServiceCarga,                                 //
                   soap::Member<soap::TXSDateTime>("EmptyGate", soap::Required),                   //
                   soap::Member<soap::String>("TerminalName", soap::Required | soap::Nillable),    //
                   soap::Member<soap::TXSDateTime>("ContainerAtCY", soap::Required),               //
                   soap::Member<soap::String>("ContainerNumber", soap::Required | soap::Nillable), //
                   soap::Member<soap::String>("SealNumber", soap::Required | soap::Nillable),      //
                   soap::Member<soap::TXSDateTime>("EmptyGateInDestination", soap::Required));
class BookingContainerDetails : public soap::DataContract<BookingContainerDetails, BookingContainerDetailsContract> {};

// The first four members, with their names, types and flags, repeat in BookingStatusAir below,
// which lacks only StatusRemarks. The two are separate types, so editing a shared member in one
// leaves the other unchanged.
inline constexpr auto BookingStatusMaritmeContract =
    soap::Contract("BookingStatusMaritme", ns::WebServiceCarga,                                      //
                   soap::Member<soap::String>("StatusCode", soap::Required | soap::Nillable),        //
                   soap::Member<soap::TXSDateTime>("StatusDateTime", soap::Required),                //
                   soap::Member<soap::String>("UTCTimeDifference", soap::Required | soap::Nillable), //
                   soap::Member<soap::String>("StatusLocation", soap::Required | soap::Nillable),    //
                   soap::Member<soap::String>("StatusRemarks", soap::Required | soap::Nillable));
class BookingStatusMaritme : public soap::DataContract<BookingStatusMaritme, BookingStatusMaritmeContract> {};

inline constexpr auto BookingStatusAirContract =
    soap::Contract("BookingStatusAir", ns::WebServiceCarga,                                          //
                   soap::Member<soap::String>("StatusCode", soap::Required | soap::Nillable),        //
                   soap::Member<soap::TXSDateTime>("StatusDateTime", soap::Required),                //
                   soap::Member<soap::String>("UTCTimeDifference", soap::Required | soap::Nillable), //
                   soap::Member<soap::String>("StatusLocation", soap::Required | soap::Nillable));
class BookingStatusAir : public soap::DataContract<BookingStatusAir, BookingStatusAirContract> {};

// From here to the end of the header, every member is Optional and Nillable, and members are
// listed in alphabetical name order (Codigo, Descricao, Pais, SiglaPais). Inserting a new member
// at its sorted place keeps that pattern.
inline constexpr auto PortoViagemContract =
    soap::Contract("PortoViagem", ns::WebServiceCarga,                                       //
                   soap::Member<soap::String>("Codigo", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Pais", soap::Optional | soap::Nillable),      //
                   soap::Member<soap::String>("SiglaPais", soap::Optional | soap::Nillable));
class PortoViagem : public soap::DataContract<PortoViagem, PortoViagemContract> {};

// Both deadline members are strings, not TXSDateTime like the booking dates above, so the contract
// attaches no date type to them.
inline constexpr auto NavioViagemContract =
    soap::Contract("NavioViagem", ns::WebServiceCarga,                                            //
                   soap::Member<soap::String>("Codigo", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("DataDeadLCarga", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("DataDeadLine", soap::Optional | soap::Nillable),   //
                   soap::Member<soap::String>("Nome", soap::Optional | soap::Nillable));
class NavioViagem : public soap::DataContract<NavioViagem, NavioViagemContract> {};

// InLand, ViaTransporte, Especie and Despachante all have the same Codigo and Descricao shape.
// They stay distinct classes, each with its own XML type name.
inline constexpr auto InLandContract =
    soap::Contract("InLand", ns::WebServiceCarga,                                         //
                   soap::Member<soap::String>("Codigo", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class InLand : public soap::DataContract<InLand, InLandContract> {};

inline constexpr auto ViaTransporteContract =
    soap::Contract("ViaTransporte", ns::WebServiceCarga,                                  //
                   soap::Member<soap::String>("Codigo", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class ViaTransporte : public soap::DataContract<ViaTransporte, ViaTransporteContract> {};

inline constexpr auto EspecieContract =
    soap::Contract("Especie", ns::WebServiceCarga,                                        //
                   soap::Member<soap::String>("Codigo", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class Especie : public soap::DataContract<Especie, EspecieContract> {};

inline constexpr auto DespachanteContract =
    soap::Contract("Despachante", ns::WebServiceCarga,                                    //
                   soap::Member<soap::String>("Codigo", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class Despachante : public soap::DataContract<Despachante, DespachanteContract> {};

// DataEmbarque is a string here as well, not a TXSDateTime.
inline constexpr auto EmbarqueContainerContract =
    soap::Contract("EmbarqueContainer", ns::WebServiceCarga,                                                 //
                   soap::Member<soap::String>("CodigoIntegracaoContainer", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("DataEmbarque", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class EmbarqueContainer : public soap::DataContract<EmbarqueContainer, EmbarqueContainerContract> {};

// NumeroCarga appears both here and on CargaIntegracaoCompleta below, each as an Optional,
// Nillable string. Nothing in the contracts ties the two values together.
inline constexpr auto CodigosIntegracaoContract =
    soap::Contract("CodigosIntegracao", ns::WebServiceCarga,                                              //
                   soap::Member<soap::String>("CodigoIntegracaoFilial", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NumeroCarga", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("NumeroPedidoEmbarcador", soap::Optional | soap::Nillable));
class CodigosIntegracao : public soap::DataContract<CodigosIntegracao, CodigosIntegracaoContract> {};

// The bool is flagged Nillable like the strings, so it is marked as allowed to be nil as well as
// true or false. Filial and Pedidos use types from other nested namespaces, written as paths
// relative to kelda::services.
inline constexpr auto CargaIntegracaoCompletaContract =
    soap::Contract("CargaIntegracaoCompleta", ns::WebServiceCarga,                                      //
                   soap::Member<soap::String>("DataCriacaoCarga", soap::Optional | soap::Nillable),     //
                   soap::Member<bool>("FecharCargaAutomaticamente", soap::Optional | soap::Nillable),   //
                   soap::Member<Embarcador::Filial::Filial>("Filial", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NumeroCarga", soap::Optional | soap::Nillable),          //
                   soap::Member<soap::String>("NumeroPreCarga", soap::Optional | soap::Nillable),       //
                   soap::Member<WebService::Carga::ArrayOfPedido>("Pedidos", soap::Optional | soap::Nillable));
class CargaIntegracaoCompleta : public soap::DataContract<CargaIntegracaoCompleta, CargaIntegracaoCompletaContract> {};

} // namespace kelda::services

namespace kelda::soap {
// These explicit instantiation declarations make any unit that includes this header use the
// specialisations defined in CargasBooking.cpp instead of instantiating their non-inline members
// itself. Each class above appears once here and once in the source.
extern template class DataContract<services::BookingPortage, services::BookingPortageContract>;
extern template class DataContract<services::BookingContainer, services::BookingContainerContract>;
extern template class DataContract<services::BookingContainerDetails, services::BookingContainerDetailsContract>;
extern template class DataContract<services::BookingStatusMaritme, services::BookingStatusMaritmeContract>;
extern template class DataContract<services::BookingStatusAir, services::BookingStatusAirContract>;
extern template class DataContract<services::PortoViagem, services::PortoViagemContract>;
extern template class DataContract<services::NavioViagem, services::NavioViagemContract>;
extern template class DataContract<services::InLand, services::InLandContract>;
extern template class DataContract<services::ViaTransporte, services::ViaTransporteContract>;
extern template class DataContract<services::Especie, services::EspecieContract>;
extern template class DataContract<services::Despachante, services::DespachanteContract>;
extern template class DataContract<services::EmbarqueContainer, services::EmbarqueContainerContract>;
extern template class DataContract<services::CodigosIntegracao, services::CodigosIntegracaoContract>;
extern template class DataContract<services::CargaIntegracaoCompleta, services::CargaIntegracaoCompletaContract>;
} // namespace kelda::soap
