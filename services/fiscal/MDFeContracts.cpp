/*
 * Explicitly instantiates the soap::DataContract specialisations that bind each type here to its
 * contract, so their member definitions are compiled in this translation unit. They cover the
 * plain types, the MDF-e paging type and the result envelopes that IMDFe returns.
 */
#include "services/fiscal/MDFeContracts.h"

#include "services/cargo/CargasAll.h"
#include "services/fiscal/NFeContracts.h"

namespace kelda::soap {
template class DataContract<services::CIOT, services::CIOTContract>;
template class DataContract<services::WebService::MDFe::MDFe, services::WebService::MDFe::MDFeContract>;
template class DataContract<services::MDFeManual, services::MDFeManualContract>;
template class DataContract<services::ProtocoloMDFeManual, services::ProtocoloMDFeManualContract>;
template class DataContract<services::MDFeAquaviario, services::MDFeAquaviarioContract>;
// The string literal names the contract and matches the C++ type's name; the paging contract wraps
// ArrayOfMDFe.
template class DataContract<services::PaginacaoOfMDFeUBGeyIFJ,
                            services::PaginacaoContract<"PaginacaoOfMDFeUBGeyIFJ", services::ArrayOfMDFe>>;
// Wraps the paging type instantiated just above in a result envelope.
template class DataContract<
    services::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU,
    services::RetornoContract<"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", services::PaginacaoOfMDFeUBGeyIFJ>>;
template class DataContract<services::RetornoOfMDFeUBGeyIFJ,
                            services::RetornoContract<"RetornoOfMDFeUBGeyIFJ", services::WebService::MDFe::MDFe>>;
template class DataContract<
    services::RetornoOfProtocoloMDFeManualUBGeyIFJ,
    services::RetornoContract<"RetornoOfProtocoloMDFeManualUBGeyIFJ", services::ProtocoloMDFeManual>>;
// StatusMDFe is the payload here, the same type IMDFe takes as an unflagged parameter.
template class DataContract<services::RetornoOfStatusMDFeCgwIm_SdB,
                            services::RetornoContract<"RetornoOfStatusMDFeCgwIm_SdB", services::StatusMDFe>>;
} // namespace kelda::soap
