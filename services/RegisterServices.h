#pragma once
// The service modules' registrations with the SOAP runtime, run by the library's load before its start-up.

#include "platform/soap/contract.h"
#include "platform/soap/type_info.h"

#include <span>
#include <string_view>

namespace kelda::services {

// One service module: its registration routine, its finalization, and what it registers.
struct ServiceModule {
  std::string_view Service; // what the service is
  void (*Register)();
  void (*Finalize)();
  std::span<const soap::TypeRegistration> (*Types)(); // in registration order
  std::span<const soap::InterfaceInfo* const> Interfaces;
};

// Every service module, in the load order.
std::span<const ServiceModule> ServiceModules();

// Runs every service module's registration in the load order; a second run within one load does nothing.
void RegisterServices();

// The modules' finalization at unload: each restores its load counter. The runtime's registries live in the
// platform library, which outlives the plug-in, so their entries (which point into the plug-in) are discarded
// here, as the runtime's own finalization discards them.
void FinalizeServices();

} // namespace kelda::services
