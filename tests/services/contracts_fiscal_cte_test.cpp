// The generic contract checks over the contracts of services/fiscal/CTeContracts.h.
#include "services/fiscal/CTeContracts.h"
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using FiscalCTe = ContractList<CamposCCe, CampoCCe, CCe, Faturas, FaturasCTe, CTeFatura, Titulo,
                               RetornoIntegracaoPagamento, Seguradora, ApoliceSeguro, DadosAverbacao, CTeAverbacao,
                               WebService::Ocorrencia::Pedido, Ocorrencia, WebService::CTe::CTeComplementar,
                               SituacaoCTe, DadosCTes, TokenCte, RequestAnulacaoGerencial, DadosDoMercante>;

// Cover() adds these twenty data classes to Covered(); their declarations come from
// CTeContracts.h, which this unit includes ahead of the check header.
const bool FiscalCTeCovered = FiscalCTe::Cover();
// The twenty types each run the five EveryContract tests, 100 tests named under the FiscalCTe
// prefix.
INSTANTIATE_TYPED_TEST_SUITE_P(FiscalCTe, EveryContract, FiscalCTe::Types);

} // namespace

} // namespace kelda::services::testing
