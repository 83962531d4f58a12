/*
 * Provides the one explicit instantiation of soap::DataContract for each CT-e page and result
 * envelope that CTeEnvelopes.h declares extern. Units that include that header link to these
 * instead of instantiating the non-inline members themselves. The header is included first, so its
 * extern declarations come before the definitions below, which the language requires when both
 * appear in one unit.
 */
#include "services/fiscal/CTeEnvelopes.h"

#include "services/cargo/CargasAll.h"
#include "services/fiscal/CTeContracts.h"

namespace kelda::soap {
// Each definition must name exactly the same two arguments as its extern counterpart in the
// header: the alias, and a contract carrying that alias's own name string and payload. A different
// string or payload makes another specialization and leaves the declared one undefined.
template class DataContract<
    services::PaginacaoOfCTeAverbacaopIzbOyUQ,
    services::PaginacaoContract<"PaginacaoOfCTeAverbacaopIzbOyUQ", services::ArrayOfCTeAverbacao>>;
template class DataContract<
    services::PaginacaoOfCTeComplementarpIzbOyUQ,
    services::PaginacaoContract<"PaginacaoOfCTeComplementarpIzbOyUQ", services::ArrayOfCTeComplementar>>;
template class DataContract<services::PaginacaoOfCTeFaturapIzbOyUQ,
                            services::PaginacaoContract<"PaginacaoOfCTeFaturapIzbOyUQ", services::ArrayOfCTeFatura>>;
template class DataContract<
    services::PaginacaoOfCTepIzbOyUQ,
    services::PaginacaoContract<"PaginacaoOfCTepIzbOyUQ", services::WebService::CTe::ArrayOfCTe>>;
template class DataContract<services::PaginacaoOfTitulopIzbOyUQ,
                            services::PaginacaoContract<"PaginacaoOfTitulopIzbOyUQ", services::ArrayOfTitulo>>;
// Every member is instantiated here, so each payload type named in these arguments, such as
// ArrayOfDadosAverbacao, must be a complete type in this unit.
template class DataContract<
    services::RetornoOfArrayOfDadosAverbacao_S2VakUsz,
    services::RetornoContract<"RetornoOfArrayOfDadosAverbacao_S2VakUsz", services::ArrayOfDadosAverbacao>>;
template class DataContract<
    services::RetornoOfArrayOfSituacaoCTepIzbOyUQ,
    services::RetornoContract<"RetornoOfArrayOfSituacaoCTepIzbOyUQ", services::ArrayOfSituacaoCTe>>;
// Two different classes named CTe, Embarcador::CTe::CTe and WebService::CTe::CTe, back this
// envelope and the next one, and they are not interchangeable.
template class DataContract<services::RetornoOfCTe_S2VakUsz,
                            services::RetornoContract<"RetornoOfCTe_S2VakUsz", services::Embarcador::CTe::CTe>>;
template class DataContract<services::RetornoOfCTepIzbOyUQ,
                            services::RetornoContract<"RetornoOfCTepIzbOyUQ", services::WebService::CTe::CTe>>;
template class DataContract<services::RetornoOfDocumentosCTepIzbOyUQ,
                            services::RetornoContract<"RetornoOfDocumentosCTepIzbOyUQ", services::DocumentosCTe>>;
template class DataContract<services::RetornoOfFaturasCTepIzbOyUQ,
                            services::RetornoContract<"RetornoOfFaturasCTepIzbOyUQ", services::FaturasCTe>>;
// From here on the payload is itself one of the page aliases instantiated above, giving a result
// envelope that holds a page.
template class DataContract<services::RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU,
                            services::RetornoContract<"RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU",
                                                      services::PaginacaoOfCTeAverbacaopIzbOyUQ>>;
template class DataContract<services::RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU,
                            services::RetornoContract<"RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU",
                                                      services::PaginacaoOfCTeComplementarpIzbOyUQ>>;
template class DataContract<
    services::RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU,
    services::RetornoContract<"RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU", services::PaginacaoOfCTeFaturapIzbOyUQ>>;
template class DataContract<
    services::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU,
    services::RetornoContract<"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", services::PaginacaoOfCTepIzbOyUQ>>;
template class DataContract<
    services::RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU,
    services::RetornoContract<"RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU", services::PaginacaoOfTitulopIzbOyUQ>>;
} // namespace kelda::soap
