/*
 * Registers the postal-code lookup interface and then its record and array types, both only when
 * the load counter's Enter succeeds, and exposes the same type table and interface info through
 * the two accessors.
 */
#include "services/common/LoadCounter.h"
#include "services/partners/IVKRCep.h"
#include "services/partners/PartnerRegistration.h"
#include "services/partners/PartnerServices.h"

#include <string>

namespace kelda::soap {
// The one explicit instantiation matching the extern declaration in IVKRCep.h.
template class DataContract<services::CepStruct, services::CepStructContract>;
} // namespace kelda::soap

namespace kelda::services {

namespace {
LoadCounter loadCounter;
constexpr soap::TypeRegistration cepTypes[] = {soap::XSClass<CepStruct>, soap::XSInfo<CepStructArray>};
} // namespace

void RegisterCepService() {
  if (!loadCounter.Enter())
    return;
  RegisterPartnerInterface(soap::InvRegistry(), IVKRCep::Info, Cep::Namespace, "utf-8",
                           std::string(Cep::Namespace) + "#%operationName%", soap::ioDefault);
  soap::RegisterTypes(soap::RemTypeRegistry(), cepTypes);
}

void FinalizeCepService() {
  loadCounter.Restore();
}

std::span<const soap::TypeRegistration> CepTypes() {
  return cepTypes;
}

const soap::InterfaceInfo& CepInterface() {
  return IVKRCep::Info;
}

} // namespace kelda::services
