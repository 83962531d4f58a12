// The generic contract checks over the contracts of services/cargo/CargasFrota.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Frota = ContractList<Embarcador::Frota::Veiculo, Proprietario, Modelo, Marca, SegmentoVeiculo,
                           TecnologiaRastreador, TipoComunicacaoRastreador, Equipamento>;

const bool FrotaCovered = Frota::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(Frota, EveryContract, Frota::Types);

} // namespace

} // namespace kelda::services::testing
