// The generic contract checks over the delivery-monitoring service's contracts.
#include "services/partners/RavexCadastros.h"
#include "services/partners/RavexProgramacao.h"
#include "services/partners/RavexViagem.h"
#include "tests/services/contract_check.h"

namespace kelda::services::testing {

const soap::TypeInfo& FirstDeclaration(const soap::TypeInfo& type) {
  // Both schedule results declare a dataset of their own, and the HTTP bindings return arrays of their own: the
  // wire knows one type of each name.
  const std::pair<const soap::TypeInfo*, const soap::TypeInfo*> seconds[] = {
      {&Ravex::ReturnDataset2::StaticClass(), &Ravex::ReturnDataset::StaticClass()},
      {&Ravex::ArrayOfAnomaliaHttp::Type(), &Ravex::ArrayOfAnomalia::Type()},
      {&Ravex::ArrayOfNotaEntregueHttp::Type(), &Ravex::ArrayOfNotaEntregue::Type()},
      {&Ravex::ArrayOfRetornoDevolucaoHttp::Type(), &Ravex::ArrayOfRetornoDevolucao::Type()},
  };
  for (const auto& [second, first] : seconds)
    if (&type == second)
      return *first;
  return type;
}

namespace {

using namespace Ravex;

using RavexContracts =
    ContractList<programacao, DestinatarioProgramacao, sgrAdicionarProgramacaoResult, sgrEditarProgramacaoResult,
                 ReturnDataset, ReturnDataset2, sgrCancelaProgramacaoResult, sgrRetornaReservasClienteResult,
                 sgrRetornaReservasCliente, Table1, Ravex::Retorno, StatusVeiculo, WSIntegracaoRavex::Viagem, Entrega,
                 WSIntegracaoRavex::NotaFiscal, Item, ViagemPlanejada, EntregaPlanejada, RoteiroViagem,
                 CoordenadaRoteiro, WSIntegracaoRavex::Pessoa, WSIntegracaoRavex::Motorista, WSIntegracaoRavex::Cliente,
                 Transportadora, WSIntegracaoRavex::Produto, RetornoDevolucao, ItemDevolucao, Anomalia, ItemAnomalia,
                 NotaEntregue, Indicadores>;

const bool RavexContractsCovered = RavexContracts::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(Ravex, EveryPartnerContract, RavexContracts::Types);

} // namespace

} // namespace kelda::services::testing
