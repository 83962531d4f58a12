/*
 * Explicit instantiation definitions for the NF-e contracts, one for each of the fifteen extern
 * template declarations in NFeContracts.h and in the same order. Every other unit that includes
 * the header links to the DataContract members compiled here instead of instantiating its own.
 */
#include "services/fiscal/NFeContracts.h"

#include "services/cargo/CargasAll.h"

namespace kelda::soap {
// An explicit instantiation definition instantiates every member of the class, so each type a
// contract names, such as Averbacao or Pessoa, must be complete in this unit.
template class DataContract<services::TokenNF, services::TokenNFContract>;
template class DataContract<services::NotaFiscalChave, services::NotaFiscalChaveContract>;
template class DataContract<services::CanhotoNotaFiscal, services::CanhotoNotaFiscalContract>;
template class DataContract<services::CanhotoAvulso, services::CanhotoAvulsoContract>;
template class DataContract<services::DadosNotaFiscal, services::DadosNotaFiscalContract>;
// MDFe::ValePedagio is instantiated here, although the MDF-e endpoint's list and MDFeManual also
// use it, so its single definition serves both endpoints.
template class DataContract<services::MDFe::ValePedagio, services::MDFe::ValePedagioContract>;
// Page and envelope pairs must repeat the header's strings and element types exactly. An
// instantiation with a different string would define a separate specialization and leave the
// extern one without a definition.
template class DataContract<
    services::PaginacaoOfNotaFiscal6G1AQy_Sx,
    services::PaginacaoContract<"PaginacaoOfNotaFiscal6G1AQy_Sx", services::Embarcador::NFe::ArrayOfNotaFiscal>>;
template class DataContract<services::PaginacaoOfCanhoto6G1AQy_Sx,
                            services::PaginacaoContract<"PaginacaoOfCanhoto6G1AQy_Sx", services::ArrayOfCanhoto>>;
template class DataContract<
    services::PaginacaoOfCanhotoAvulso6G1AQy_Sx,
    services::PaginacaoContract<"PaginacaoOfCanhotoAvulso6G1AQy_Sx", services::ArrayOfCanhotoAvulso>>;
template class DataContract<
    services::PaginacaoOfDadosNotaFiscalgj5B5PAD,
    services::PaginacaoContract<"PaginacaoOfDadosNotaFiscalgj5B5PAD", services::ArrayOfDadosNotaFiscal>>;
template class DataContract<services::RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU,
                            services::RetornoContract<"RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU",
                                                      services::PaginacaoOfNotaFiscal6G1AQy_Sx>>;
template class DataContract<
    services::RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU,
    services::RetornoContract<"RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU", services::PaginacaoOfCanhoto6G1AQy_Sx>>;
template class DataContract<services::RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU,
                            services::RetornoContract<"RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU",
                                                      services::PaginacaoOfCanhotoAvulso6G1AQy_Sx>>;
template class DataContract<services::RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU,
                            services::RetornoContract<"RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU",
                                                      services::PaginacaoOfDadosNotaFiscalgj5B5PAD>>;
template class DataContract<
    services::RetornoOfCanhotoNotaFiscal6G1AQy_Sx,
    services::RetornoContract<"RetornoOfCanhotoNotaFiscal6G1AQy_Sx", services::CanhotoNotaFiscal>>;
} // namespace kelda::soap
