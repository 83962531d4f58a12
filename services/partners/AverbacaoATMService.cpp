/*
 * Registers the cargo-insurance endorsement interface with the invocation registry, but only when
 * the load counter's Enter succeeds, and reports that interface with an empty type list because no
 * types of its own are registered.
 */
#include "services/common/LoadCounter.h"
#include "services/partners/ATMWebSvrPortType.h"
#include "services/partners/PartnerRegistration.h"
#include "services/partners/PartnerServices.h"

#include <string>

namespace kelda::services {

namespace {
LoadCounter loadCounter;
} // namespace

void RegisterAverbacaoATMService() {
  if (!loadCounter.Enter())
    return;
  RegisterPartnerInterface(soap::InvRegistry(), ATMWebSvrPortType::Info, AverbacaoATM::Namespace, "ISO-8859-1",
                           std::string(AverbacaoATM::Namespace) + "#%operationName%", soap::ioDefault);
}

void FinalizeAverbacaoATMService() {
  loadCounter.Restore();
}

std::span<const soap::TypeRegistration> AverbacaoATMTypes() {
  return {};
}

const soap::InterfaceInfo& AverbacaoATMInterface() {
  return ATMWebSvrPortType::Info;
}

} // namespace kelda::services
