/*
 * Registers the cargo endpoint's types with the SOAP runtime once per load of the library, and
 * exposes the same fixed table to the module list. RegisterCargasService passes the table to the
 * remotable type registry only when the load counter admits the call. FinalizeCargasService
 * restores that counter and leaves the registry's entries for FinalizeServices to discard. The
 * table has three runs: array-type information first, then the data classes, then the element
 * classes, and the last two name the same types in the same order.
 */
#include "services/cargo/Cargas.h"

#include "services/LoadCounter.h"
#include "services/cargo/CargasContracts.h"
#include "services/cargo/CargasEnumerations.h"
#include "services/cargo/CargasEnvelopes.h"

namespace kelda::services {

namespace {

// Shared by RegisterCargasService and FinalizeCargasService: Enter gates registration, so a
// repeated call within one load returns before touching the registry, and Restore at finalization
// sets the counter back for the next load.
LoadCounter loadCounter;

using soap::XSClass;
using soap::XSElement;
using soap::XSInfo;

// Each data class comes before its element class, and the item names of its array members come with it.
constexpr soap::TypeRegistration cargasTypes[] = {
    XSInfo<RetornoSolicitacaoCancelamento>,
    XSInfo<ArrayOfint>,
    XSInfo<ArrayOfstring>,
    XSInfo<ArrayOfCarga>,
    XSInfo<ArrayOfCargaIntegracao>,
    XSInfo<ArrayOfCargaAgrupadaAguardandoIntegracao>,
    XSInfo<ArrayOfCargaSituacao>,
    XSInfo<WebService::Carga::ArrayOfValePedagio>,
    XSInfo<WebService::Carga::ArrayOfProtocolos>,
    XSInfo<ArrayOfCargaCancelamento>,
    XSInfo<ArrayOfRetornoAlteracaoPedido>,
    XSInfo<ArrayOfDocumentacao>,
    XSInfo<Embarcador::Documentos::ArrayOfProtocolos>,
    XSInfo<ArrayOfModeloVeicular>,
    XSInfo<ArrayOfTipoOperacao>,
    XSInfo<ArrayOfCarregamento>,
    XSInfo<ArrayOfTipoCargaEmbarcador>,
    XSInfo<ArrayOfEDINotfis>,
    XSInfo<ArrayOfRateioFreteProduto>,

    XSClass<PaginacaoOfProtocolosoGuvdyq5>,
    XSClass<PaginacaoOfint>,
    XSClass<RetornoOfArrayOfDocumentacaooGuvdyq5>,
    XSClass<PaginacaoOfModeloVeicularYCIsJlsP>,
    XSClass<RetornoOfArrayOfCargaSituacaoVQbIXuKl>,
    XSClass<RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl>,
    XSClass<RetornoOfArrayOfCargaIntegracaoVQbIXuKl>,
    XSClass<PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H>,
    XSClass<PaginacaoOfValePedagioVQbIXuKl>,
    XSClass<RetornoOfArrayOfstringuHEDJ7Dj>,
    XSClass<RetornoOfArrayOfCargaCancelamentog6I2ue_Sm>,
    XSClass<RetornoOfArrayOfCargaVQbIXuKl>,
    XSClass<PaginacaoOfTipoOperacaoYCIsJlsP>,
    XSClass<PaginacaoOfProtocolosVQbIXuKl>,
    XSClass<RetornoOfArrayOfProtocolosVQbIXuKl>,
    XSClass<PaginacaoOfTipoCargaEmbarcadorYCIsJlsP>,
    XSClass<RetornoOfArrayOfRateioFreteProdutoknUzgH84>,
    XSClass<RetornoOfArrayOfEDINotfisYCIsJlsP>,
    XSClass<PaginacaoOfCarregamentoYCIsJlsP>,
    XSClass<RetornoOfboolean>,
    XSClass<RetornoOfint>,
    XSClass<RetornoOfstring>,
    XSClass<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX>,
    XSClass<RetornoOfProtocolosVQbIXuKl>,
    XSClass<RetornoOfCargaVQbIXuKl>,
    XSClass<RetornoOfCargapqvO6z3K>,
    XSClass<RetornoOfCargaCancelamentoVQbIXuKl>,
    XSClass<RetornoOfAgrupamentoCargaYCIsJlsP>,
    XSClass<RetornoOfCarregamentoPreCargaYCIsJlsP>,
    XSClass<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU>,
    XSClass<RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU>,
    XSClass<RetornoOfPaginacaoOfint51p1vPsU>,
    XSClass<RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU>,
    XSClass<RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU>,
    XSClass<RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU>,
    XSClass<RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU>,
    XSClass<RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU>,
    XSClass<RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU>,

    XSElement<PaginacaoOfProtocolosoGuvdyq5>,
    XSElement<PaginacaoOfint>,
    XSElement<RetornoOfArrayOfDocumentacaooGuvdyq5>,
    XSElement<PaginacaoOfModeloVeicularYCIsJlsP>,
    XSElement<RetornoOfArrayOfCargaSituacaoVQbIXuKl>,
    XSElement<RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl>,
    XSElement<RetornoOfArrayOfCargaIntegracaoVQbIXuKl>,
    XSElement<PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H>,
    XSElement<PaginacaoOfValePedagioVQbIXuKl>,
    XSElement<RetornoOfArrayOfstringuHEDJ7Dj>,
    XSElement<RetornoOfArrayOfCargaCancelamentog6I2ue_Sm>,
    XSElement<RetornoOfArrayOfCargaVQbIXuKl>,
    XSElement<PaginacaoOfTipoOperacaoYCIsJlsP>,
    XSElement<PaginacaoOfProtocolosVQbIXuKl>,
    XSElement<RetornoOfArrayOfProtocolosVQbIXuKl>,
    XSElement<PaginacaoOfTipoCargaEmbarcadorYCIsJlsP>,
    XSElement<RetornoOfArrayOfRateioFreteProdutoknUzgH84>,
    XSElement<RetornoOfArrayOfEDINotfisYCIsJlsP>,
    XSElement<PaginacaoOfCarregamentoYCIsJlsP>,
    XSElement<RetornoOfboolean>,
    XSElement<RetornoOfint>,
    XSElement<RetornoOfstring>,
    XSElement<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX>,
    XSElement<RetornoOfProtocolosVQbIXuKl>,
    XSElement<RetornoOfCargaVQbIXuKl>,
    XSElement<RetornoOfCargapqvO6z3K>,
    XSElement<RetornoOfCargaCancelamentoVQbIXuKl>,
    XSElement<RetornoOfAgrupamentoCargaYCIsJlsP>,
    XSElement<RetornoOfCarregamentoPreCargaYCIsJlsP>,
    XSElement<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU>,
    XSElement<RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU>,
    XSElement<RetornoOfPaginacaoOfint51p1vPsU>,
    XSElement<RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU>,
    XSElement<RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU>,
    XSElement<RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU>,
    XSElement<RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU>,
    XSElement<RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU>,
    XSElement<RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU>,
};

} // namespace

// Views the same constexpr table that RegisterCargasService hands to RegisterTypes, so the order
// ServiceModules reports is the order of registration; the table holds two ArrayOfProtocolos, one
// from WebService::Carga and one from Embarcador::Documentos, told apart only by their namespaces.
std::span<const soap::TypeRegistration> CargasTypes() {
  return cargasTypes;
}

void RegisterCargasService() {
  // When Enter fails, the call is a repeat within the same load and returns without registering,
  // so no type goes into the registry twice.
  if (!loadCounter.Enter())
    return;
  // Registers in array order, so the array information comes first and each data class is in the
  // registry before its element class.
  soap::RegisterTypes(soap::RemTypeRegistry(), cargasTypes);
}

void FinalizeCargasService() {
  // Only the counter is touched; the types registered above stay in the registry until
  // FinalizeServices discards the registries after every module has finalized.
  loadCounter.Restore();
}

} // namespace kelda::services
