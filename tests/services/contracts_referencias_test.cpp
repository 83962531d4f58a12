// The generic contract checks over the contracts of services/cargo/CargasReferencias.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Referencias = ContractList<InformacoesAdicionais, TipoDT, UnidadeNegocio, TipoPercurso, MesoRegiao, Certificado,
                                 Banco, GrupoPessoa, Embarcador::Financeiro::CentroResultado, PlanoDeConta,
                                 Justificativa, Embarcador::Documentos::Protocolos>;

// Cover() is called during static initialization through this unread constant.
const bool ReferenciasCovered = Referencias::Cover();
// EveryContract runs over each reference contract, under the Referencias prefix.
INSTANTIATE_TYPED_TEST_SUITE_P(Referencias, EveryContract, Referencias::Types);

} // namespace

} // namespace kelda::services::testing
