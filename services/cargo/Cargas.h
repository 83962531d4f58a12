#pragma once
// The cargo endpoint `ICargas` of the transport-management service: its registration with the SOAP runtime.

#include "platform/soap/contract.h"
#include "platform/soap/type_info.h"

#include <span>

namespace kelda::services {

// Registers the endpoint ICargas and then its types with the runtime's registries, once per load of the library.
void RegisterCargasService();
// The module's finalization: restores the load counter; nothing is unregistered.
void FinalizeCargasService();

// The endpoint's type registrations in their fixed order.
std::span<const soap::TypeRegistration> CargasTypes();
// The endpoint's interface information.
const soap::InterfaceInfo& CargasInterface();

} // namespace kelda::services
