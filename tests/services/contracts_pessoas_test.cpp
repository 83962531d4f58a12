// The generic contract checks over the contracts of services/cargo/CargasPessoas.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Pessoas = ContractList<Pessoa, DadosBancarios, Embarcador::Pessoas::Empresa, ObjetosDeValor::Empresa, Cliente,
                             ObjetosDeValor::Filial, Embarcador::Filial::Filial, ObjetosDeValor::Motorista>;

const bool PessoasCovered = Pessoas::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(Pessoas, EveryContract, Pessoas::Types);

} // namespace

} // namespace kelda::services::testing
