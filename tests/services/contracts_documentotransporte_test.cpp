// The generic contract checks over the contracts of services/cargo/CargasDocumentoTransporte.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using DocumentoTransporte = ContractList<DocumentoTransporte, WebService::Rest::Veiculo, WebService::Rest::Motorista,
                                         WebService::Rest::Unilever::Pedido, Agrupador, AtualizacaoStatusEtapa>;

const bool DocumentoTransporteCovered = DocumentoTransporte::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(DocumentoTransporte, EveryContract, DocumentoTransporte::Types);

} // namespace

} // namespace kelda::services::testing
