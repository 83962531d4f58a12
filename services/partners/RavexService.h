#pragma once
// The delivery-monitoring service: its registration with the SOAP runtime, first of the library's services.

#include "platform/soap/contract.h"
#include "platform/soap/type_info.h"

#include <span>

namespace kelda::services {

// Registers the SOAP, HTTP GET and HTTP POST bindings and then the service's types, once per load.
void RegisterRavexService();
// The module's finalization: restores the load counter; nothing is unregistered.
void FinalizeRavexService();

// The service's type registrations in their fixed order.
std::span<const soap::TypeRegistration> RavexTypes();
// The three bindings, in registration order.
std::span<const soap::InterfaceInfo* const> RavexInterfaces();

} // namespace kelda::services
