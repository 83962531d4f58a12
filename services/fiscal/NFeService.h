#pragma once
// The NF-e endpoint `INFe` of the transport-management service: its registration with the SOAP runtime.

#include "platform/soap/contract.h"
#include "platform/soap/type_info.h"

#include <span>

namespace kelda::services {

// Registers the endpoint INFe and then its types with the runtime's registries, once per load of the library.
void RegisterNFeService();
// The module's finalization: restores the load counter; nothing is unregistered.
void FinalizeNFeService();

// The endpoint's type registrations in their fixed order.
std::span<const soap::TypeRegistration> NFeTypes();
// The endpoint's interface information.
const soap::InterfaceInfo& NFeInterface();

} // namespace kelda::services
