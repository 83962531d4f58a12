// The generic contract checks over the contracts of services/cargo/CargasModais.h.
#include "tests/services/contract_check.h"

namespace kelda::services::testing {
namespace {

using Modais = ContractList<InformacaoModal, ModalRodoviario, ModalAereo, ModalAereoManuseio, ModalAquaviario,
                            ModalAquaviarioBalsa, ModalAquaviarioContainer, ModalAquaviarioContainerDocumento,
                            ModalFerroviario, ModalFerroviarioFerrovia, ModalDutoviario, ModalMultimodal,
                            ModalMultimodalContainer, ModalMultimodalContainerDocumento>;

// The Cover() call runs while globals are initialized, before gtest starts any test.
const bool ModaisCovered = Modais::Cover();
// Runs EveryContract for each modal contract, including the container and document sub-contracts.
INSTANTIATE_TYPED_TEST_SUITE_P(Modais, EveryContract, Modais::Types);

} // namespace

} // namespace kelda::services::testing
