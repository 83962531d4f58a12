// The generic contract checks over the contracts of services/fiscal/NFeContracts.h.
#include "services/fiscal/NFeContracts.h"
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using FiscalNFe =
    ContractList<TokenNF, NotaFiscalChave, CanhotoNotaFiscal, CanhotoAvulso, DadosNotaFiscal, MDFe::ValePedagio,
                 PaginacaoOfNotaFiscal6G1AQy_Sx, PaginacaoOfCanhoto6G1AQy_Sx, PaginacaoOfCanhotoAvulso6G1AQy_Sx,
                 PaginacaoOfDadosNotaFiscalgj5B5PAD, RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU,
                 RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU, RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU,
                 RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU, RetornoOfCanhotoNotaFiscal6G1AQy_Sx>;

// Cover() runs at static initialization because it initializes this constant; the value is never
// read here.
const bool FiscalNFeCovered = FiscalNFe::Cover();
// Each of the fifteen NFe contracts and pages gets its own EveryContract instance, numbered in
// list order under the FiscalNFe prefix.
INSTANTIATE_TYPED_TEST_SUITE_P(FiscalNFe, EveryContract, FiscalNFe::Types);

} // namespace

} // namespace kelda::services::testing
