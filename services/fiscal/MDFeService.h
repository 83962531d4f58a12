#pragma once
// The MDF-e endpoint `IMDFe` of the transport-management service: its registration with the SOAP runtime.

#include "platform/soap/contract.h"
#include "platform/soap/type_info.h"

#include <span>

namespace kelda::services {

// Registers the endpoint IMDFe and then its types with the runtime's registries, once per load of the library.
void RegisterMDFeService();
// The module's finalization: restores the load counter; nothing is unregistered.
void FinalizeMDFeService();

// The endpoint's type registrations in their fixed order.
std::span<const soap::TypeRegistration> MDFeTypes();
// The endpoint's interface information.
const soap::InterfaceInfo& MDFeInterface();

} // namespace kelda::services
