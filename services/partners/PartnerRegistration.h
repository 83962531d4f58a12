#pragma once
// What a partner service registers of its interface: its namespace, its WSDL encoding as the service states it
// (or none), no documentation and no external name, its default SOAP action (an empty one included) and, for a
// document-style service, that option; an RPC-style service registers no option and keeps the runtime's default.

#include "platform/soap/invoke_registry.h"

#include <string_view>

namespace kelda::services {

inline void RegisterPartnerInterface(soap::TInvokableClassRegistry& registry, const soap::InterfaceInfo& info,
                                     std::string_view ns, std::string_view wsdlEncoding,
                                     std::string_view defaultSOAPAction, soap::TIntfInvokeOptions invokeOptions) {
  registry.RegisterInterface(info, ns, wsdlEncoding, "", "");
  registry.RegisterDefaultSOAPAction(info, defaultSOAPAction);
  if (invokeOptions != soap::ioDefault)
    registry.RegisterInvokeOptions(info, invokeOptions);
}

} // namespace kelda::services
