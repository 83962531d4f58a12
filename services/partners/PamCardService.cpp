/*
 * Registers the card-transaction interface as a document-style service with an empty encoding and
 * an empty default SOAP action. It then refines the method and parameter info of the single
 * operation and finally registers the types, all only when the load counter admits entry.
 */
#include "services/common/LoadCounter.h"
#include "services/partners/PartnerRegistration.h"
#include "services/partners/PartnerServices.h"
#include "services/partners/WSTransacional.h"

#include <string>

namespace kelda::soap {
// Instantiates both data contracts in this unit.
template class DataContract<services::fieldTO, services::fieldTOContract>;
template class DataContract<services::requestTO, services::requestTOContract>;
} // namespace kelda::soap

namespace kelda::services {

namespace {
LoadCounter loadCounter;
// The two structured types get class registrations; the response gets only an info entry.
constexpr soap::TypeRegistration pamCardTypes[] = {soap::XSClass<requestTO>, soap::XSClass<fieldTO>,
                                                   soap::XSInfo<responseTO>};
} // namespace

void RegisterPamCardService() {
  if (!loadCounter.Enter())
    return;
  soap::TInvokableClassRegistry& registry = soap::InvRegistry();
  const soap::InterfaceInfo& info = WSTransacional::Info;
  RegisterPartnerInterface(registry, info, PamCard::Namespace, "", "", soap::ioDocument);
  // The one operation's return element "return" and its parameter travel unqualified, the result's items as
  // "fields".
  registry.RegisterMethodInfo(info, "execute", "", "[ReturnName=\"return\"]", soap::Optional | soap::Unqualified);
  registry.RegisterParamInfo(info, "execute", "arg0", "", "", soap::Unqualified);
  // The attribute string is assembled at run time around responseTO::ItemName, giving
  // [ArrayItemName="…"] with the name inside escaped quotes.
  registry.RegisterParamInfo(info, "execute", "return", "",
                             "[ArrayItemName=\"" + std::string(responseTO::ItemName) + "\"]", soap::Unqualified);
  // The types are registered last, after the interface and its method details.
  soap::RegisterTypes(soap::RemTypeRegistry(), pamCardTypes);
}

void FinalizePamCardService() {
  loadCounter.Restore();
}

std::span<const soap::TypeRegistration> PamCardTypes() {
  return pamCardTypes;
}

const soap::InterfaceInfo& PamCardInterface() {
  return WSTransacional::Info;
}

} // namespace kelda::services
