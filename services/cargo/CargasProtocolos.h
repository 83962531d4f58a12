/*
 * Each record is a constexpr soap::Contract bound to ns::WebServiceCarga, paired with an empty
 * class that derives DataContract from itself and that contract. Booking holds a BookingStatus,
 * which in turn holds the maritime and air status records, so a booking carries its whole status
 * tree. The trailing extern template block pairs with the explicit instantiations in
 * CargasProtocolos.cpp.
 */
#pragma once
// The protocols of a cargo and of an order, the booking with its status, and the postal postings.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

namespace WebService::Carga {
// Members are in ordinal name order, capitals before lower case, so the two lowercase protocol
// ints come last. Its Named string differs from that of Embarcador::Documentos::Protocolos, the
// other contract whose element name is Protocolos.
inline constexpr auto ProtocolosContract =
    soap::Contract("Protocolos", ns::WebServiceCarga,                                                            //
                   soap::Member<Pessoa>("Destinatario", soap::Optional | soap::Nillable),                        //
                   soap::Member<soap::String>("ParametroIdentificacaoCliente", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("RastreamentoPedido", soap::Optional | soap::Nillable),            //
                   soap::Member<Pessoa>("Remetente", soap::Optional | soap::Nillable),                           //
                   soap::Member<int>("protocoloIntegracaoCarga", soap::Optional),                                //
                   soap::Member<int>("protocoloIntegracaoPedido", soap::Optional))
        .Named("WebService.Carga.Protocolos");
class Protocolos : public soap::DataContract<Protocolos, ProtocolosContract> {};
} // namespace WebService::Carga

// Booking and BookingStatus are the only contracts in these headers whose members are all
// Required. String and record members add Nillable, while ModeOfTransport and TypeOfTransport are
// Required ints. Unlike most contracts here, the members are not in name order.
inline constexpr auto BookingContract =
    soap::Contract("Booking", ns::WebServiceCarga,                                                              //
                   soap::Member<soap::String>("ProtocolReferenceIntegration", soap::Required | soap::Nillable), //
                   soap::Member<soap::String>("ClientReference", soap::Required | soap::Nillable),              //
                   soap::Member<soap::String>("Reference", soap::Required | soap::Nillable),                    //
                   soap::Member<int>("ModeOfTransport", soap::Required),                                        //
                   soap::Member<int>("TypeOfTransport", soap::Required),                                        //
                   soap::Member<BookingStatus>("Status", soap::Required | soap::Nillable),                      //
                   soap::Member<BookingPortage>("Portage", soap::Required | soap::Nillable),                    //
                   soap::Member<BookingContainer>("Container", soap::Required | soap::Nillable));
class Booking : public soap::DataContract<Booking, BookingContract> {};

// ShipmentStatus is a Required int, and both nested status records are Required | Nillable.
// StatusMaritme is listed before StatusAir, not in name order.
inline constexpr auto BookingStatusContract =
    soap::Contract("BookingStatus", ns::WebServiceCarga,                                                 //
                   soap::Member<int>("ShipmentStatus", soap::Required),                                  //
                   soap::Member<BookingStatusMaritme>("StatusMaritme", soap::Required | soap::Nillable), //
                   soap::Member<BookingStatusAir>("StatusAir", soap::Required | soap::Nillable));
class BookingStatus : public soap::DataContract<BookingStatus, BookingStatusContract> {};

// Returns to the usual pattern: NumeroEtiqueta, NumeroPedidoEmbarcador and PLP are all Optional |
// Nillable strings.
inline constexpr auto PostagemCorreiosContract =
    soap::Contract("PostagemCorreios", ns::WebServiceCarga,                                               //
                   soap::Member<soap::String>("NumeroEtiqueta", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("NumeroPedidoEmbarcador", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("PLP", soap::Optional | soap::Nillable));
class PostagemCorreios : public soap::DataContract<PostagemCorreios, PostagemCorreiosContract> {};

} // namespace kelda::services

namespace kelda::soap {
// Must list the same four specialisations that CargasProtocolos.cpp instantiates.
extern template class DataContract<services::WebService::Carga::Protocolos,
                                   services::WebService::Carga::ProtocolosContract>;
extern template class DataContract<services::Booking, services::BookingContract>;
extern template class DataContract<services::BookingStatus, services::BookingStatusContract>;
extern template class DataContract<services::PostagemCorreios, services::PostagemCorreiosContract>;
} // namespace kelda::soap
