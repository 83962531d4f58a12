/*
 * Registers the NF-e retrieval interface as a document-style service and then its two named-text
 * result types, but only when the load counter admits entry. It also exposes the type table and
 * the interface info.
 */
#include "services/common/LoadCounter.h"
#include "services/partners/InvoiceCareServicesSoap.h"
#include "services/partners/PartnerRegistration.h"
#include "services/partners/PartnerServices.h"

#include <string>

namespace kelda::services {

namespace {
LoadCounter loadCounter;
// Both results are named text, so each needs only an XSInfo entry and no class registration.
constexpr soap::TypeRegistration invoiceCareTypes[] = {soap::XSInfo<ObterDadosNFeResult>,
                                                       soap::XSInfo<ObterListagemNFeResult>};
} // namespace

void RegisterInvoiceCareService() {
  if (!loadCounter.Enter())
    return;
  // Because ioDocument differs from ioDefault, RegisterPartnerInterface also registers it as the
  // invoke option.
  RegisterPartnerInterface(soap::InvRegistry(), InvoiceCareServicesSoap::Info, ns::ServiceDefault, "utf-8",
                           std::string(ns::ServiceDefault) + "%operationName%", soap::ioDocument);
  soap::RegisterTypes(soap::RemTypeRegistry(), invoiceCareTypes);
}

void FinalizeInvoiceCareService() {
  loadCounter.Restore();
}

std::span<const soap::TypeRegistration> InvoiceCareTypes() {
  return invoiceCareTypes;
}

const soap::InterfaceInfo& InvoiceCareInterface() {
  return InvoiceCareServicesSoap::Info;
}

} // namespace kelda::services
