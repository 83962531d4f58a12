/*
 * Collects the service modules into one static table and drives their lifecycle from it.
 * RegisterServices walks the table in order, calling each module's registration, and
 * FinalizeServices walks it again, calling each finalization before discarding the SOAP runtime's
 * registries. A macro builds each entry from the module's base name, except the
 * delivery-monitoring entry, whose interface list comes from its own function.
 */
#include "services/RegisterServices.h"

#include "platform/soap/invoke_registry.h"
#include "services/cargo/Cargas.h"
#include "services/fiscal/CTeService.h"
#include "services/fiscal/MDFeService.h"
#include "services/fiscal/NFeService.h"
#include "services/partners/PartnerServices.h"
#include "services/partners/RavexService.h"

namespace kelda::services {

namespace {

// Wraps one interface in a one-element static array, so a module with a single interface can give
// the table a span whose storage outlives the call.
template <const soap::InterfaceInfo& (*Interface)()> struct One {
  static inline const soap::InterfaceInfo* const List[] = {&Interface()};
};

#define KELDA_SERVICE_MODULE(Text, Name)                                                                               \
  ServiceModule {                                                                                                      \
    Text, &Register##Name##Service, &Finalize##Name##Service, &Name##Types, One<&Name##Interface>::List                \
  }

} // namespace

std::span<const ServiceModule> ServiceModules() {
  // Static, so the returned span views storage built once; its order is the order both loops below
  // follow.
  static const ServiceModule modules[] = {
      {"delivery monitoring", &RegisterRavexService, &FinalizeRavexService, &RavexTypes, RavexInterfaces()},
      KELDA_SERVICE_MODULE("meat-traceability reader", SafeTrace),
      KELDA_SERVICE_MODULE("postal-code lookup", Cep),
      KELDA_SERVICE_MODULE("cargo", Cargas),
      KELDA_SERVICE_MODULE("NF-e", NFe),
      KELDA_SERVICE_MODULE("CT-e", CTe),
      KELDA_SERVICE_MODULE("MDF-e", MDFe),
      KELDA_SERVICE_MODULE("NF-e retrieval", InvoiceCare),
      KELDA_SERVICE_MODULE("NF-e recipient manifest", MDE),
      KELDA_SERVICE_MODULE("route planning", VisiLog),
      KELDA_SERVICE_MODULE("freight-payment card transactions", PamCard),
      KELDA_SERVICE_MODULE("cargo-insurance endorsement", AverbacaoATM),
  };
  return modules;
}

#undef KELDA_SERVICE_MODULE

void RegisterServices() {
  for (const ServiceModule& module : ServiceModules())
    module.Register();
}

void FinalizeServices() {
  for (const ServiceModule& module : ServiceModules())
    module.Finalize();
  soap::DiscardRegistries();
}

} // namespace kelda::services
