/*
 * Registers the route-planning interface with the SOAP invocation registry under the default
 * namespace, in document style. Its SOAP action is built from that namespace and the
 * %operationName% placeholder. It exposes the interface with no extra type registrations.
 */
#include "services/cargo/CargasNamespaces.h"
#include "services/common/LoadCounter.h"
#include "services/partners/PartnerRegistration.h"
#include "services/partners/PartnerServices.h"
#include "services/partners/VisiLog_Rotas_PRO_WSSoap.h"

#include <string>

namespace kelda::services {

namespace {
LoadCounter loadCounter;
} // namespace

void RegisterVisiLogService() {
  // Nothing is registered when Enter returns false, so the registry keeps whatever it already
  // held.
  if (!loadCounter.Enter())
    return;
  RegisterPartnerInterface(soap::InvRegistry(), VisiLog_Rotas_PRO_WSSoap::Info, ns::ServiceDefault, "utf-8",
                           std::string(ns::ServiceDefault) + "%operationName%", soap::ioDocument);
}

void FinalizeVisiLogService() {
  loadCounter.Restore();
}

std::span<const soap::TypeRegistration> VisiLogTypes() {
  return {};
}

const soap::InterfaceInfo& VisiLogInterface() {
  return VisiLog_Rotas_PRO_WSSoap::Info;
}

} // namespace kelda::services
