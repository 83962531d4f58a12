#pragma once
// The meat-traceability reader: one operation that sends an XML document with the company's code and password
// and answers with text. Document style, every call with an empty SOAP action.

#include "platform/soap/interface.h"

#include <string_view>

namespace kelda::services {

namespace SafeTrace {
// The reader's own namespace.
inline constexpr std::string_view Namespace = "urn:LeitorCarnesWS";
} // namespace SafeTrace

inline constexpr auto LeitorCarnesWSDecl = soap::Interface(
    "LeitorCarnesWS", "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}",
    soap::Operation<soap::String>("xml", soap::Param<soap::String>("xml"), soap::Param<soap::String>("codigoEmpresa"),
                                  soap::Param<soap::String>("senha")));
using LeitorCarnesWS = soap::Invokable<LeitorCarnesWSDecl>;

} // namespace kelda::services
