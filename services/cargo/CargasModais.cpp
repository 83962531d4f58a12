/*
 * Explicitly instantiates the DataContract bases of the fourteen modal classes declared in
 * CargasModais.h, answering the extern template declarations there. The two extra includes are
 * only in this file, so what they declare is visible to these instantiations without being pulled
 * into every includer of the header.
 */
#include "services/cargo/CargasModais.h"

#include "services/cargo/CargasFrota.h"
#include "services/cargo/CargasPessoas.h"

namespace kelda::soap {
// Each line must name the same class and contract pair as its extern declaration in the header. A
// different pair is a different specialization and would leave that declaration unmatched.
template class DataContract<services::InformacaoModal, services::InformacaoModalContract>;
template class DataContract<services::ModalRodoviario, services::ModalRodoviarioContract>;
template class DataContract<services::ModalAereo, services::ModalAereoContract>;
template class DataContract<services::ModalAereoManuseio, services::ModalAereoManuseioContract>;
template class DataContract<services::ModalAquaviario, services::ModalAquaviarioContract>;
template class DataContract<services::ModalAquaviarioBalsa, services::ModalAquaviarioBalsaContract>;
template class DataContract<services::ModalAquaviarioContainer, services::ModalAquaviarioContainerContract>;
template class DataContract<services::ModalAquaviarioContainerDocumento,
                            services::ModalAquaviarioContainerDocumentoContract>;
template class DataContract<services::ModalFerroviario, services::ModalFerroviarioContract>;
template class DataContract<services::ModalFerroviarioFerrovia, services::ModalFerroviarioFerroviaContract>;
template class DataContract<services::ModalDutoviario, services::ModalDutoviarioContract>;
template class DataContract<services::ModalMultimodal, services::ModalMultimodalContract>;
template class DataContract<services::ModalMultimodalContainer, services::ModalMultimodalContainerContract>;
template class DataContract<services::ModalMultimodalContainerDocumento,
                            services::ModalMultimodalContainerDocumentoContract>;
} // namespace kelda::soap
