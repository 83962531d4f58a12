// The generic contract checks over the contracts of services/cargo/CargasDocumentosCTe.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using DocumentosCTe =
    ContractList<NFe, Embarcador::CTe::NotaFiscal, OutroDocumento, DocumentoAnterior, DocumentoAnteriorPapel>;

const bool DocumentosCTeCovered = DocumentosCTe::Cover();
INSTANTIATE_TYPED_TEST_SUITE_P(DocumentosCTe, EveryContract, DocumentosCTe::Types);

} // namespace

} // namespace kelda::services::testing
