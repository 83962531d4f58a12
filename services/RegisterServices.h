#pragma once
// The service modules' registrations with the SOAP runtime, run by the library's load before its start-up.

namespace kelda::services {

// Runs every service module's registration in the load order; a second run within one load does nothing.
void RegisterServices();

// The modules' finalization at unload: each restores its load counter. The runtime's registries live in the
// platform library, which outlives the plug-in, so their entries (which point into the plug-in) are discarded
// here, as the runtime's own finalization discards them.
void FinalizeServices();

} // namespace kelda::services
