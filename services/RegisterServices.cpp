#include "services/RegisterServices.h"

#include "platform/soap/invoke_registry.h"
#include "services/cargo/Cargas.h"
#include "services/fiscal/CTeService.h"
#include "services/fiscal/MDFeService.h"
#include "services/fiscal/NFeService.h"

namespace kelda::services {

void RegisterServices() {
  // Load order: delivery monitoring, traceability reader and postal-code lookup; the cargo, NF-e, CT-e and
  // MDF-e endpoints; then NF-e retrieval, recipient manifest, route planning, freight-payment card and
  // cargo-insurance endorsement.
  RegisterCargasService();
  RegisterNFeService();
  RegisterCTeService();
  RegisterMDFeService();
}

void FinalizeServices() {
  FinalizeCargasService();
  FinalizeNFeService();
  FinalizeCTeService();
  FinalizeMDFeService();
  soap::DiscardRegistries();
}

} // namespace kelda::services
