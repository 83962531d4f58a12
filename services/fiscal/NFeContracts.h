/*
 * Each NF-e contract is a constexpr member list (XML name, namespace and typed members) bound to
 * an empty class that derives from DataContract with itself and that list. TokenNF and
 * NotaFiscalChave share the TipoNotaFiscalIntegrada enumeration; TokenNF nests an Averbacao and
 * CanhotoAvulso nests a Pessoa. The page aliases wrap arrays of these records, and each envelope
 * wraps one page or a single CanhotoNotaFiscal. The extern template block at the end declares
 * every one of these pairs, and NFeContracts.cpp holds the matching definitions.
 */
#pragma once
// The NF-e endpoint's own contracts: the tokens and keys by which invoices are integrated and linked, the
// delivery-receipt stubs, the invoice data of a search by load numbers, the toll voucher sent with an
// integration (also the MDF-e endpoint's), and the pages and envelopes of its answers.

#include "services/cargo/CargasEnvelopes.h"
#include "services/fiscal/FiscalTypes.h"

namespace kelda::services {

// The enumeration member is Optional only, so unlike AverbacaoNF and Token it is not marked
// Nillable.
inline constexpr auto TokenNFContract =
    soap::Contract("TokenNF", ns::EmbarcadorNFe,                                                     //
                   soap::Member<Averbacao>("AverbacaoNF", soap::Optional | soap::Nillable),          //
                   soap::Member<TipoNotaFiscalIntegrada>("TipoNotaFiscalIntegrada", soap::Optional), //
                   soap::Member<soap::String>("Token", soap::Optional | soap::Nillable));
class TokenNF : public soap::DataContract<TokenNF, TokenNFContract> {};

// Status uses StatusNfe, not StatusMDFe, and, like TipoNotaFiscalIntegrada, it is Optional only.
// ChaveNFe and NumeroFatura are Nillable text.
inline constexpr auto NotaFiscalChaveContract =
    soap::Contract("NotaFiscalChave", ns::EmbarcadorNFe,                                        //
                   soap::Member<soap::String>("ChaveNFe", soap::Optional | soap::Nillable),     //
                   soap::Member<soap::String>("NumeroFatura", soap::Optional | soap::Nillable), //
                   soap::Member<StatusNfe>("Status", soap::Optional),                           //
                   soap::Member<TipoNotaFiscalIntegrada>("TipoNotaFiscalIntegrada", soap::Optional));
class NotaFiscalChave : public soap::DataContract<NotaFiscalChave, NotaFiscalChaveContract> {};

// Both members are soap::String, Optional | Nillable. The contract has no binary member, so
// whatever Arquivo holds travels as text.
inline constexpr auto CanhotoNotaFiscalContract =
    soap::Contract("CanhotoNotaFiscal", ns::EmbarcadorNFe,                                 //
                   soap::Member<soap::String>("Arquivo", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Extensao", soap::Optional | soap::Nillable));
class CanhotoNotaFiscal : public soap::DataContract<CanhotoNotaFiscal, CanhotoNotaFiscalContract> {};

// Numero is an int and SituacaoCanhoto an enumeration, both Optional only. DataEmissao is text
// rather than a date type, as in the MDF-e record.
inline constexpr auto CanhotoAvulsoContract =
    soap::Contract("CanhotoAvulso", ns::EmbarcadorNFe,                                         //
                   soap::Member<soap::String>("DataEmissao", soap::Optional | soap::Nillable), //
                   soap::Member<Pessoa>("Destinatario", soap::Optional | soap::Nillable),      //
                   soap::Member<int>("Numero", soap::Optional),                                //
                   soap::Member<soap::String>("PDF", soap::Optional | soap::Nillable),         //
                   soap::Member<SituacaoCanhoto>("SituacaoCanhoto", soap::Optional));
class CanhotoAvulso : public soap::DataContract<CanhotoAvulso, CanhotoAvulsoContract> {};

// DadosNotaFiscal is in ns::WebServiceNFe, while the other NF-e contracts here use
// ns::EmbarcadorNFe. Its Numero is an int but its Serie is text, whereas the MDF-e record carries
// Serie as an int.
inline constexpr auto DadosNotaFiscalContract =
    soap::Contract("DadosNotaFiscal", ns::WebServiceNFe,                                                        //
                   soap::Member<soap::String>("Chave", soap::Optional | soap::Nillable),                        //
                   soap::Member<soap::String>("CodigoIntegracaoDestinatario", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("CodigoIntegracaoEmitente", soap::Optional | soap::Nillable),     //
                   soap::Member<int>("Numero", soap::Optional),                                                 //
                   soap::Member<soap::String>("NumeroCarga", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("Serie", soap::Optional | soap::Nillable));
class DadosNotaFiscal : public soap::DataContract<DadosNotaFiscal, DadosNotaFiscalContract> {};

namespace MDFe {
// The one enumeration member of these contracts that may also be nil: TipoCompra.
inline constexpr auto ValePedagioContract =
    soap::Contract("ValePedagio", ns::MDFe,                                                               //
                   soap::Member<soap::String>("CNPJFornecedor", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("CNPJResponsavel", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::String>("CodigoAgendamentoPorto", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NumeroComprovante", soap::Optional | soap::Nillable),      //
                   soap::Member<int>("QuantidadeEixos", soap::Optional),                                  //
                   soap::Member<TipoCompraValePedagio>("TipoCompra", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::TXSDecimal>("ValorValePedagio", soap::Optional))
        .Named("MDFe.ValePedagio");
// Named gives the contract the dotted name MDFe.ValePedagio, which matches its C++ path, while the
// contract name itself stays the bare ValePedagio; no other contract in these files gets such a
// name. The voucher sits in ns::MDFe with CIOT, and ValorValePedagio is a decimal, Optional only.
class ValePedagio : public soap::DataContract<ValePedagio, ValePedagioContract> {};
} // namespace MDFe

// Pages.
using PaginacaoOfNotaFiscal6G1AQy_Sx = Paginacao<"PaginacaoOfNotaFiscal6G1AQy_Sx", Embarcador::NFe::ArrayOfNotaFiscal>;
using PaginacaoOfCanhoto6G1AQy_Sx = Paginacao<"PaginacaoOfCanhoto6G1AQy_Sx", ArrayOfCanhoto>;
using PaginacaoOfCanhotoAvulso6G1AQy_Sx = Paginacao<"PaginacaoOfCanhotoAvulso6G1AQy_Sx", ArrayOfCanhotoAvulso>;
using PaginacaoOfDadosNotaFiscalgj5B5PAD = Paginacao<"PaginacaoOfDadosNotaFiscalgj5B5PAD", ArrayOfDadosNotaFiscal>;

// Envelopes.
using RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU", PaginacaoOfNotaFiscal6G1AQy_Sx>;
using RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU", PaginacaoOfCanhoto6G1AQy_Sx>;
using RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU", PaginacaoOfCanhotoAvulso6G1AQy_Sx>;
using RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU =
    Retorno<"RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU", PaginacaoOfDadosNotaFiscalgj5B5PAD>;
using RetornoOfCanhotoNotaFiscal6G1AQy_Sx = Retorno<"RetornoOfCanhotoNotaFiscal6G1AQy_Sx", CanhotoNotaFiscal>;

} // namespace kelda::services

namespace kelda::soap {
// Each declaration keeps every unit that includes this header from instantiating that DataContract
// specialization. NFeContracts.cpp holds the matching definition for each, in the same order.
extern template class DataContract<services::TokenNF, services::TokenNFContract>;
extern template class DataContract<services::NotaFiscalChave, services::NotaFiscalChaveContract>;
extern template class DataContract<services::CanhotoNotaFiscal, services::CanhotoNotaFiscalContract>;
extern template class DataContract<services::CanhotoAvulso, services::CanhotoAvulsoContract>;
extern template class DataContract<services::DadosNotaFiscal, services::DadosNotaFiscalContract>;
extern template class DataContract<services::MDFe::ValePedagio, services::MDFe::ValePedagioContract>;
// For a page, the class is the Paginacao alias and the contract is PaginacaoContract with the same
// string and array type. The strings must match character for character, since a different string
// makes a different specialization.
extern template class DataContract<
    services::PaginacaoOfNotaFiscal6G1AQy_Sx,
    services::PaginacaoContract<"PaginacaoOfNotaFiscal6G1AQy_Sx", services::Embarcador::NFe::ArrayOfNotaFiscal>>;
extern template class DataContract<
    services::PaginacaoOfCanhoto6G1AQy_Sx,
    services::PaginacaoContract<"PaginacaoOfCanhoto6G1AQy_Sx", services::ArrayOfCanhoto>>;
extern template class DataContract<
    services::PaginacaoOfCanhotoAvulso6G1AQy_Sx,
    services::PaginacaoContract<"PaginacaoOfCanhotoAvulso6G1AQy_Sx", services::ArrayOfCanhotoAvulso>>;
extern template class DataContract<
    services::PaginacaoOfDadosNotaFiscalgj5B5PAD,
    services::PaginacaoContract<"PaginacaoOfDadosNotaFiscalgj5B5PAD", services::ArrayOfDadosNotaFiscal>>;
// Envelopes follow the same rule with RetornoContract, whose second argument is a page alias or,
// in the last pair, CanhotoNotaFiscal itself.
extern template class DataContract<services::RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU,
                                   services::RetornoContract<"RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU",
                                                             services::PaginacaoOfNotaFiscal6G1AQy_Sx>>;
extern template class DataContract<
    services::RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU,
    services::RetornoContract<"RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU", services::PaginacaoOfCanhoto6G1AQy_Sx>>;
extern template class DataContract<services::RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU,
                                   services::RetornoContract<"RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU",
                                                             services::PaginacaoOfCanhotoAvulso6G1AQy_Sx>>;
extern template class DataContract<services::RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU,
                                   services::RetornoContract<"RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU",
                                                             services::PaginacaoOfDadosNotaFiscalgj5B5PAD>>;
extern template class DataContract<
    services::RetornoOfCanhotoNotaFiscal6G1AQy_Sx,
    services::RetornoContract<"RetornoOfCanhotoNotaFiscal6G1AQy_Sx", services::CanhotoNotaFiscal>>;
} // namespace kelda::soap
