/*
 * Registers the LeitorCarnesWS interface with the SOAP invocation registry under the SafeTrace
 * namespace, in document style with UTF-8 and an empty SOAP action. It exposes that interface,
 * with no extra type registrations.
 */
#include "services/common/LoadCounter.h"
#include "services/partners/LeitorCarnesWS.h"
#include "services/partners/PartnerRegistration.h"
#include "services/partners/PartnerServices.h"

namespace kelda::services {

namespace {
LoadCounter loadCounter;
} // namespace

void RegisterSafeTraceService() {
  // Nothing is registered when Enter returns false.
  if (!loadCounter.Enter())
    return;
  RegisterPartnerInterface(soap::InvRegistry(), LeitorCarnesWS::Info, SafeTrace::Namespace, "UTF-8", "",
                           soap::ioDocument);
}

void FinalizeSafeTraceService() {
  loadCounter.Restore();
}

std::span<const soap::TypeRegistration> SafeTraceTypes() {
  return {};
}

const soap::InterfaceInfo& SafeTraceInterface() {
  return LeitorCarnesWS::Info;
}

} // namespace kelda::services
