/*
 * Keeps the delivery-monitoring service's type registrations and its three binding descriptors in
 * constant tables, and exposes each as a read-only span. RegisterRavexService checks the load
 * counter, then registers the three bindings through RegisterPartnerInterface, each with the
 * service namespace and UTF-8. Only after that does it hand the type table to the remotable type
 * registry. FinalizeRavexService does nothing but call Restore on the same counter.
 */
#include "services/partners/RavexService.h"

#include "services/common/LoadCounter.h"
#include "services/partners/PartnerRegistration.h"
#include "services/partners/VuvudeFullWebService.h"

#include <array>
#include <string>

namespace kelda::services {

namespace {

using namespace Ravex;

// Shared by both entry points: registration proceeds only when Enter returns true, and
// FinalizeRavexService calls Restore.
LoadCounter loadCounter;

// The service's own order; each data class registers the item names of its array members right after itself.
constexpr soap::TypeRegistration ravexTypes[] = {
    soap::XSClass<sgrRetornaReservasClienteResult>,
    soap::XSClass<ReturnDataset>,
    soap::XSClass<ReturnDataset2>,
    soap::XSInfo<ArrayOfEntrega>,
    soap::XSInfo<ArrayOfTable1>,
    soap::XSClass<sgrRetornaReservasCliente>,
    soap::XSElement<sgrRetornaReservasClienteResult>,
    soap::XSInfo<ArrayOfDestinatarioProgramacao>,
    soap::XSClass<sgrAdicionarProgramacaoResult>,
    soap::XSClass<Retorno>,
    soap::XSElement<Retorno>,
    soap::XSClass<Table1>,
    soap::XSClass<sgrCancelaProgramacaoResult>,
    soap::XSElement<sgrCancelaProgramacaoResult>,
    soap::XSClass<sgrEditarProgramacaoResult>,
    soap::XSClass<programacao>,
    soap::XSClass<DestinatarioProgramacao>,
    soap::XSClass<WSIntegracaoRavex::Viagem>,
    soap::XSInfo<ArrayOfAnomalia>,
    soap::XSInfo<ArrayOfAnomaliaHttp>,
    soap::XSInfo<ArrayOfItemAnomalia>,
    soap::XSClass<Anomalia>,
    soap::XSClass<CoordenadaRoteiro>,
    soap::XSClass<Indicadores>,
    soap::XSInfo<ArrayOfCoordenadaRoteiro>,
    soap::XSClass<RoteiroViagem>,
    soap::XSInfo<ArrayOfEntregaPlanejada>,
    soap::XSClass<ViagemPlanejada>,
    soap::XSClass<EntregaPlanejada>,
    soap::XSClass<StatusVeiculo>,
    soap::XSElement<StatusVeiculo>,
    soap::XSClass<ItemAnomalia>,
    soap::XSInfo<ArrayOfNotaEntregue>,
    soap::XSInfo<ArrayOfNotaEntregueHttp>,
    soap::XSClass<NotaEntregue>,
    soap::XSInfo<ArrayOfIndicadores>,
    soap::XSClass<WSIntegracaoRavex::Pessoa>,
    soap::XSClass<WSIntegracaoRavex::Motorista>,
    soap::XSClass<Item>,
    soap::XSInfo<WSIntegracaoRavex::ArrayOfNotaFiscal>,
    soap::XSClass<Entrega>,
    soap::XSInfo<ArrayOfItem>,
    soap::XSClass<WSIntegracaoRavex::NotaFiscal>,
    soap::XSInfo<ArrayOfItemDevolucao>,
    soap::XSClass<RetornoDevolucao>,
    soap::XSClass<ItemDevolucao>,
    soap::XSInfo<ArrayOfRetornoDevolucao>,
    soap::XSInfo<ArrayOfRetornoDevolucaoHttp>,
    soap::XSClass<WSIntegracaoRavex::Cliente>,
    soap::XSClass<Transportadora>,
    soap::XSClass<WSIntegracaoRavex::Produto>,
};

constexpr std::array<const soap::InterfaceInfo*, 3> ravexInterfaces{
    &VuvudeFullWebServiceSoap::Info, &VuvudeFullWebServiceHttpGet::Info, &VuvudeFullWebServiceHttpPost::Info};

} // namespace

// The span views a namespace-scope constexpr table with static storage, so a caller may keep it
// for the life of the program.
std::span<const soap::TypeRegistration> RavexTypes() {
  return ravexTypes;
}

std::span<const soap::InterfaceInfo* const> RavexInterfaces() {
  return ravexInterfaces;
}

void RegisterRavexService() {
  // A false Enter skips all registration below, bindings and types alike.
  if (!loadCounter.Enter())
    return;
  soap::TInvokableClassRegistry& registry = soap::InvRegistry();
  // The HTTP bindings register an empty SOAP action, so that the runtime does not make one up. No binding
  // registers an operation, a parameter or a return name.
  RegisterPartnerInterface(registry, VuvudeFullWebServiceSoap::Info, Ravex::Namespace, "utf-8",
                           std::string(Ravex::Namespace) + "/%operationName%", soap::ioDocument);
  // The SOAP binding is registered with ioDocument and an action built from the namespace followed
  // by /%operationName%. The GET and POST bindings instead use ioDefault.
  RegisterPartnerInterface(registry, VuvudeFullWebServiceHttpGet::Info, Ravex::Namespace, "utf-8", "", soap::ioDefault);
  RegisterPartnerInterface(registry, VuvudeFullWebServiceHttpPost::Info, Ravex::Namespace, "utf-8", "",
                           soap::ioDefault);
  // Types are registered after all three bindings, in the table's order, into the remotable type
  // registry rather than the invokable registry used above.
  soap::RegisterTypes(soap::RemTypeRegistry(), ravexTypes);
}

void FinalizeRavexService() {
  loadCounter.Restore();
}

} // namespace kelda::services
