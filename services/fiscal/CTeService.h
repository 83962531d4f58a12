#pragma once
// The CT-e endpoint `ICTe` of the transport-management service: its registration with the SOAP runtime.

#include "platform/soap/contract.h"
#include "platform/soap/type_info.h"

#include <span>

namespace kelda::services {

// Registers the endpoint ICTe and then its types with the runtime's registries, once per load of the library.
void RegisterCTeService();
// The module's finalization: restores the load counter; nothing is unregistered.
void FinalizeCTeService();

// The endpoint's type registrations in their fixed order.
std::span<const soap::TypeRegistration> CTeTypes();
// The endpoint's interface information.
const soap::InterfaceInfo& CTeInterface();

} // namespace kelda::services
