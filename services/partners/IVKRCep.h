#pragma once
// The postal-code lookup of the VKR server: the data-provider operations, then the look-up of addresses by postal
// code and of postal codes by address, each answering with postal-code records. RPC style with SOAP encoding.

#include "services/partners/DataProviderOperations.h"

#include <string_view>

namespace kelda::services {

namespace Cep {
inline constexpr std::string_view Namespace = "urn:U_VKR-IVKRCep";
inline constexpr std::string_view TypesNamespace = "urn:ActionWebService";
} // namespace Cep

// One postal-code record; its members have no presence flag and are always written.
inline constexpr auto CepStructContract = soap::Contract("CepStruct", Cep::TypesNamespace,                         //
                                                         soap::Member<soap::String>("cod_munic", soap::Required),  //
                                                         soap::Member<soap::String>("cep", soap::Required),        //
                                                         soap::Member<soap::String>("endereco", soap::Required),   //
                                                         soap::Member<soap::String>("uf", soap::Required),         //
                                                         soap::Member<soap::String>("nome_munic", soap::Required), //
                                                         soap::Member<soap::String>("bairro", soap::Required));
class CepStruct : public soap::DataContract<CepStruct, CepStructContract> {};

inline constexpr soap::ArrayDecl CepStructArrayDecl{"CepStructArray", Cep::TypesNamespace, ""};
using CepStructArray = soap::ArrayOf<CepStruct, CepStructArrayDecl>;

inline constexpr auto IVKRCepDecl = DataProviderInterface(
    "IVKRCep", "{FBC15975-7967-BAC4-3087-4AD43087F34B}",
    soap::Operation<CepStructArray>("ConsultaCep", soap::Param<soap::String>("pHashAut"),
                                    soap::Param<soap::String>("cep"), soap::Param<soap::String>("pInfo")),
    soap::Operation<CepStructArray>("ConsultaEndereco", soap::Param<soap::String>("pHashAut"),
                                    soap::Param<soap::String>("endereco"), soap::Param<soap::String>("bairro"),
                                    soap::Param<soap::String>("nome_munic"), soap::Param<soap::String>("uf"),
                                    soap::Param<int>("limit"), soap::Param<soap::String>("pInfo")));
using IVKRCep = soap::Invokable<IVKRCepDecl>;

} // namespace kelda::services

namespace kelda::soap {
extern template class DataContract<services::CepStruct, services::CepStructContract>;
} // namespace kelda::soap
