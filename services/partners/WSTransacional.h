#pragma once
// The freight-payment card service: one operation that sends a request of named fields and answers with a list
// of named fields. Document style, every call with an empty SOAP action; the parameter, the result and every
// member are unqualified, and the fields travel as repeated "fields" elements.

#include "platform/soap/interface.h"

#include <string_view>

namespace kelda::services {

namespace PamCard {
// The service's own namespace, of the interface and of its types.
inline constexpr std::string_view Namespace = "urn:WSTransacional";
} // namespace PamCard

class fieldTO;

inline constexpr soap::ArrayDecl responseTODecl{"responseTO", PamCard::Namespace, "fields"};
using responseTO = soap::ArrayOf<fieldTO, responseTODecl>;

// One named field.
inline constexpr auto fieldTOContract =
    soap::Contract("fieldTO", PamCard::Namespace,                                         //
                   soap::Member<soap::String>("key", soap::Optional | soap::Unqualified), //
                   soap::Member<soap::String>("value", soap::Optional | soap::Unqualified));
class fieldTO : public soap::DataContract<fieldTO, fieldTOContract> {};

// The request: a context text and the fields, which it owns.
inline constexpr auto requestTOContract = soap::Contract(
    "requestTO", PamCard::Namespace,                                           //
    soap::Member<soap::String>("context", soap::Optional | soap::Unqualified), //
    soap::Member<responseTO>("fields", soap::Optional | soap::Unbounded | soap::Nillable | soap::Unqualified));
class requestTO : public soap::DataContract<requestTO, requestTOContract> {};

inline constexpr auto WSTransacionalDecl =
    soap::Interface("WSTransacional", "{A6A849BF-5D18-B19D-674A-39B261FB9539}",
                    soap::Operation<responseTO>("execute", soap::Param<requestTO>("arg0", soap::Unqualified)));
using WSTransacional = soap::Invokable<WSTransacionalDecl>;

} // namespace kelda::services

namespace kelda::soap {
extern template class DataContract<services::fieldTO, services::fieldTOContract>;
extern template class DataContract<services::requestTO, services::requestTOContract>;
} // namespace kelda::soap
