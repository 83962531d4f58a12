/*
 * Declares the NF-e record contract, its array type and the IVKR interface, all as compile-time
 * constants, and leaves instantiation of the record's data contract to the unit that registers the
 * service.
 */
#pragma once
// The NF-e recipient manifest of the VKR server: the data-provider operations, then whether an NF-e's XML is
// stored and the NF-es addressed to a CNPJ, both by group. RPC style with SOAP encoding.

#include "services/partners/DataProviderOperations.h"

#include <cstdint>
#include <string_view>

namespace kelda::services {

namespace MDE {
// MDEService.cpp builds the default SOAP action from this namespace followed by #%operationName%.
inline constexpr std::string_view Namespace = "urn:U_VKR-IVKR";
// The record and array types live in this separate namespace, not in the interface's.
inline constexpr std::string_view TypesNamespace = "urn:U_VKR";
} // namespace MDE

// One NF-e record; its members have no presence flag and are always written.
inline constexpr auto NFeStructContract =
    soap::Contract("NFeStruct", MDE::TypesNamespace,                               //
                   soap::Member<soap::String>("chave", soap::Required),            //
                   soap::Member<soap::String>("situacao", soap::Required),         //
                   soap::Member<soap::String>("serie", soap::Required),            //
                   soap::Member<soap::String>("dtautorizacao", soap::Required),    //
                   soap::Member<soap::String>("dtemissao", soap::Required),        //
                   soap::Member<soap::String>("dtcancelamento", soap::Required),   //
                   soap::Member<soap::String>("docdestinatario", soap::Required),  //
                   soap::Member<soap::String>("nomedestinatario", soap::Required), //
                   soap::Member<soap::String>("cnpj", soap::Required),             //
                   soap::Member<int>("nnf", soap::Required),                       //
                   soap::Member<int>("codnf", soap::Required),                     //
                   soap::Member<soap::String>("xmldestinatario", soap::Required),  //
                   soap::Member<int>("eventos", soap::Required),                   //
                   soap::Member<soap::String>("email", soap::Required));
// The body is empty: the fields and all behaviour come from DataContract, which is parameterized
// by this class and the contract above.
class NFeStruct : public soap::DataContract<NFeStruct, NFeStructContract> {};

// Names the array type NFeStructArray in the types namespace; ConsultaNotasDestinadas answers with
// it.
inline constexpr soap::ArrayDecl NFeStructArrayDecl{"NFeStructArray", MDE::TypesNamespace, ""};
using NFeStructArray = soap::ArrayOf<NFeStruct, NFeStructArrayDecl>;

// The own operations follow the seven provider ones, so XmlArmazenado is slot 7 and
// ConsultaNotasDestinadas is slot 8. The first answers with one byte. The second takes a group, a
// CNPJ, two date strings, a limit and a custom where text.
inline constexpr auto IVKRDecl = DataProviderInterface(
    "IVKR", "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}",
    soap::Operation<std::uint8_t>("XmlArmazenado", soap::Param<soap::String>("grupo"),
                                  soap::Param<soap::String>("chave")),
    soap::Operation<NFeStructArray>("ConsultaNotasDestinadas", soap::Param<soap::String>("grupo"),
                                    soap::Param<soap::String>("cnpj"), soap::Param<soap::String>("datainicial"),
                                    soap::Param<soap::String>("datafinal"), soap::Param<int>("limit"),
                                    soap::Param<soap::String>("customwhere")));
using IVKR = soap::Invokable<IVKRDecl>;

} // namespace kelda::services

namespace kelda::soap {
// Suppresses implicit instantiation in every includer; MDEService.cpp provides the explicit
// instantiation.
extern template class DataContract<services::NFeStruct, services::NFeStructContract>;
} // namespace kelda::soap
