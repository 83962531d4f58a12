/*
 * Registers the NF-e recipient-manifest interface and then its record and array types when the
 * load counter admits entry, and exposes the same type table and interface info.
 */
#include "services/common/LoadCounter.h"
#include "services/partners/IVKR.h"
#include "services/partners/PartnerRegistration.h"
#include "services/partners/PartnerServices.h"

#include <string>

namespace kelda::soap {
// The one explicit instantiation matching the extern declaration in IVKR.h.
template class DataContract<services::NFeStruct, services::NFeStructContract>;
} // namespace kelda::soap

namespace kelda::services {

namespace {
LoadCounter loadCounter;
// The class registration for the record comes before the info entry for its array.
constexpr soap::TypeRegistration mdeTypes[] = {soap::XSClass<NFeStruct>, soap::XSInfo<NFeStructArray>};
} // namespace

void RegisterMDEService() {
  if (!loadCounter.Enter())
    return;
  RegisterPartnerInterface(soap::InvRegistry(), IVKR::Info, MDE::Namespace, "utf-8",
                           std::string(MDE::Namespace) + "#%operationName%", soap::ioDefault);
  soap::RegisterTypes(soap::RemTypeRegistry(), mdeTypes);
}

void FinalizeMDEService() {
  loadCounter.Restore();
}

std::span<const soap::TypeRegistration> MDETypes() {
  return mdeTypes;
}

const soap::InterfaceInfo& MDEInterface() {
  return IVKR::Info;
}

} // namespace kelda::services
