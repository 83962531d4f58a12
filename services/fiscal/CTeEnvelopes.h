/*
 * Gives each CT-e page and result envelope a named alias over the shared Paginacao and Retorno
 * templates, then declares their soap::DataContract instantiations extern. In every alias the
 * string argument repeats the alias's own name. The result envelopes take as payload an array, a
 * single record or one of the page aliases defined just above them. Units that include this header
 * skip instantiating the non-inline members of the declared specializations and link to the
 * definitions in CTeEnvelopes.cpp, which must list the same set with identical arguments.
 */
#pragma once
// Pages and result envelopes of the CT-e endpoint: the layouts of the cargo endpoint's, with the CT-e payloads.

#include "services/cargo/CargasEnvelopes.h"
#include "services/fiscal/FiscalTypes.h"

namespace kelda::services {

// Pages.
using PaginacaoOfCTeAverbacaopIzbOyUQ = Paginacao<"PaginacaoOfCTeAverbacaopIzbOyUQ", ArrayOfCTeAverbacao>;
using PaginacaoOfCTeComplementarpIzbOyUQ = Paginacao<"PaginacaoOfCTeComplementarpIzbOyUQ", ArrayOfCTeComplementar>;
using PaginacaoOfCTeFaturapIzbOyUQ = Paginacao<"PaginacaoOfCTeFaturapIzbOyUQ", ArrayOfCTeFatura>;
using PaginacaoOfCTepIzbOyUQ = Paginacao<"PaginacaoOfCTepIzbOyUQ", WebService::CTe::ArrayOfCTe>;
using PaginacaoOfTitulopIzbOyUQ = Paginacao<"PaginacaoOfTitulopIzbOyUQ", ArrayOfTitulo>;

// Envelopes.
using RetornoOfArrayOfDadosAverbacao_S2VakUsz =
    Retorno<"RetornoOfArrayOfDadosAverbacao_S2VakUsz", ArrayOfDadosAverbacao>;
using RetornoOfArrayOfSituacaoCTepIzbOyUQ = Retorno<"RetornoOfArrayOfSituacaoCTepIzbOyUQ", ArrayOfSituacaoCTe>;
using RetornoOfCTe_S2VakUsz = Retorno<"RetornoOfCTe_S2VakUsz", Embarcador::CTe::CTe>;
using RetornoOfCTepIzbOyUQ = Retorno<"RetornoOfCTepIzbOyUQ", WebService::CTe::CTe>;
using RetornoOfDocumentosCTepIzbOyUQ = Retorno<"RetornoOfDocumentosCTepIzbOyUQ", DocumentosCTe>;
using RetornoOfFaturasCTepIzbOyUQ = Retorno<"RetornoOfFaturasCTepIzbOyUQ", FaturasCTe>;
using RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU", PaginacaoOfCTeAverbacaopIzbOyUQ>;
using RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU", PaginacaoOfCTeComplementarpIzbOyUQ>;
using RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU", PaginacaoOfCTeFaturapIzbOyUQ>;
using RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", PaginacaoOfCTepIzbOyUQ>;
using RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU", PaginacaoOfTitulopIzbOyUQ>;

} // namespace kelda::services

namespace kelda::soap {
// These declarations come after the aliases because they name them. Each one pairs an alias with a
// contract that carries the same name string and payload as that alias.
extern template class DataContract<
    services::PaginacaoOfCTeAverbacaopIzbOyUQ,
    services::PaginacaoContract<"PaginacaoOfCTeAverbacaopIzbOyUQ", services::ArrayOfCTeAverbacao>>;
extern template class DataContract<
    services::PaginacaoOfCTeComplementarpIzbOyUQ,
    services::PaginacaoContract<"PaginacaoOfCTeComplementarpIzbOyUQ", services::ArrayOfCTeComplementar>>;
extern template class DataContract<
    services::PaginacaoOfCTeFaturapIzbOyUQ,
    services::PaginacaoContract<"PaginacaoOfCTeFaturapIzbOyUQ", services::ArrayOfCTeFatura>>;
extern template class DataContract<
    services::PaginacaoOfCTepIzbOyUQ,
    services::PaginacaoContract<"PaginacaoOfCTepIzbOyUQ", services::WebService::CTe::ArrayOfCTe>>;
extern template class DataContract<services::PaginacaoOfTitulopIzbOyUQ,
                                   services::PaginacaoContract<"PaginacaoOfTitulopIzbOyUQ", services::ArrayOfTitulo>>;
// An envelope added to this list without its matching definition in CTeEnvelopes.cpp leaves the
// declared members undefined for any unit that uses them.
extern template class DataContract<
    services::RetornoOfArrayOfDadosAverbacao_S2VakUsz,
    services::RetornoContract<"RetornoOfArrayOfDadosAverbacao_S2VakUsz", services::ArrayOfDadosAverbacao>>;
extern template class DataContract<
    services::RetornoOfArrayOfSituacaoCTepIzbOyUQ,
    services::RetornoContract<"RetornoOfArrayOfSituacaoCTepIzbOyUQ", services::ArrayOfSituacaoCTe>>;
// The CTe payload here is the Embarcador::CTe class, while the next envelope carries the
// WebService::CTe class of the same short name; the two name strings differ only after
// "RetornoOfCTe".
extern template class DataContract<services::RetornoOfCTe_S2VakUsz,
                                   services::RetornoContract<"RetornoOfCTe_S2VakUsz", services::Embarcador::CTe::CTe>>;
extern template class DataContract<services::RetornoOfCTepIzbOyUQ,
                                   services::RetornoContract<"RetornoOfCTepIzbOyUQ", services::WebService::CTe::CTe>>;
extern template class DataContract<
    services::RetornoOfDocumentosCTepIzbOyUQ,
    services::RetornoContract<"RetornoOfDocumentosCTepIzbOyUQ", services::DocumentosCTe>>;
extern template class DataContract<services::RetornoOfFaturasCTepIzbOyUQ,
                                   services::RetornoContract<"RetornoOfFaturasCTepIzbOyUQ", services::FaturasCTe>>;
// For the nested envelopes the inner page alias is itself declared extern above, so both layers
// resolve to instantiations in CTeEnvelopes.cpp.
extern template class DataContract<services::RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU,
                                   services::RetornoContract<"RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU",
                                                             services::PaginacaoOfCTeAverbacaopIzbOyUQ>>;
extern template class DataContract<services::RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU,
                                   services::RetornoContract<"RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU",
                                                             services::PaginacaoOfCTeComplementarpIzbOyUQ>>;
extern template class DataContract<
    services::RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU,
    services::RetornoContract<"RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU", services::PaginacaoOfCTeFaturapIzbOyUQ>>;
extern template class DataContract<
    services::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU,
    services::RetornoContract<"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", services::PaginacaoOfCTepIzbOyUQ>>;
// This is the last of the list; its payload, PaginacaoOfTitulopIzbOyUQ, wraps ArrayOfTitulo from
// FiscalTypes.h.
extern template class DataContract<
    services::RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU,
    services::RetornoContract<"RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU", services::PaginacaoOfTitulopIzbOyUQ>>;
} // namespace kelda::soap
