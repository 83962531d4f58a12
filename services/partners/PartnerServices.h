#pragma once
// The partner services' registrations with the SOAP runtime. Each runs once per load; its finalization only
// restores its load counter. The traceability reader and the postal-code lookup register after the
// delivery-monitoring service, the others after the MDF-e endpoint, in this order.

#include "platform/soap/contract.h"
#include "platform/soap/type_info.h"

#include <span>

namespace kelda::services {

#define KELDA_PARTNER_SERVICE(Name)                                                                                    \
  void Register##Name##Service();                                                                                      \
  void Finalize##Name##Service();                                                                                      \
  /* The service's type registrations in their order (none for a service without types). */                            \
  std::span<const soap::TypeRegistration> Name##Types();                                                               \
  const soap::InterfaceInfo& Name##Interface();

KELDA_PARTNER_SERVICE(SafeTrace)    // meat-traceability reader LeitorCarnesWS
KELDA_PARTNER_SERVICE(Cep)          // postal-code lookup IVKRCep
KELDA_PARTNER_SERVICE(InvoiceCare)  // NF-e retrieval InvoiceCareServicesSoap
KELDA_PARTNER_SERVICE(MDE)          // NF-e recipient manifest IVKR
KELDA_PARTNER_SERVICE(VisiLog)      // route planning VisiLog_Rotas_PRO_WSSoap
KELDA_PARTNER_SERVICE(PamCard)      // freight-payment card transactions WSTransacional
KELDA_PARTNER_SERVICE(AverbacaoATM) // cargo-insurance endorsement ATMWebSvrPortType

#undef KELDA_PARTNER_SERVICE

} // namespace kelda::services
