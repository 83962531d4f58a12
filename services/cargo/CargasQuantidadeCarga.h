/*
 * Declares four contracts bound to ns::EmbarcadorCTe, each an empty DataContract subclass over its
 * constexpr contract. QuantidadeCarga refers to two different unit types:
 * Enumeradores::UnidadeMedida, and the record Embarcador::CTe::UnidadeMedida defined right after
 * it. The extern template block at the end matches the instantiations in
 * CargasQuantidadeCarga.cpp.
 */
#pragma once
// Inside the shipper CT-e: how much cargo travels and in which unit, its dangerous goods and its insurance.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// Unidade and UnidadeMedida share a base type name but are different types. Unidade uses
// Enumeradores::UnidadeMedida and is Optional only, while UnidadeMedida is the Embarcador::CTe
// record and is Optional | Nillable. Medida is a separate string.
inline constexpr auto QuantidadeCargaContract =
    soap::Contract("QuantidadeCarga", ns::EmbarcadorCTe,                                  //
                   soap::Member<soap::String>("Medida", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDecimal>("Quantidade", soap::Optional),          //
                   soap::Member<Enumeradores::UnidadeMedida>("Unidade", soap::Optional),  //
                   soap::Member<Embarcador::CTe::UnidadeMedida>("UnidadeMedida", soap::Optional | soap::Nillable));
class QuantidadeCarga : public soap::DataContract<QuantidadeCarga, QuantidadeCargaContract> {};

namespace Embarcador::CTe {
// Named gives the dotted Embarcador.CTe path, so this record also differs by name, not only by
// type, from Enumeradores::UnidadeMedida.
inline constexpr auto UnidadeMedidaContract =
    soap::Contract("UnidadeMedida", ns::EmbarcadorCTe,          //
                   soap::Member<int>("Codigo", soap::Optional), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable))
        .Named("Embarcador.CTe.UnidadeMedida");
class UnidadeMedida : public soap::DataContract<UnidadeMedida, UnidadeMedidaContract> {};
} // namespace Embarcador::CTe

// QuantidadeTotal is the only TXSDecimal in these headers flagged Nillable. Quantidade and Volumes
// are strings, and NumeroONU is an int flagged Optional only.
inline constexpr auto ProdutoPerigosoContract =
    soap::Contract("ProdutoPerigoso", ns::EmbarcadorCTe,                                                      //
                   soap::Member<soap::String>("ClasseRisco", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("Grupo", soap::Optional | soap::Nillable),                      //
                   soap::Member<soap::String>("NomeApropriado", soap::Optional | soap::Nillable),             //
                   soap::Member<int>("NumeroONU", soap::Optional),                                            //
                   soap::Member<soap::String>("PontoFulgor", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("Quantidade", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::TXSDecimal>("QuantidadeTotal", soap::Optional | soap::Nillable),        //
                   soap::Member<UnidadeDeMedidaCTeAereo>("UnidadeDeMedida", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Volumes", soap::Optional | soap::Nillable));
class ProdutoPerigoso : public soap::DataContract<ProdutoPerigoso, ProdutoPerigosoContract> {};

// ResponsavelSeguro, typed TipoSeguro, and Valor, a TXSDecimal, are Optional only. Apolice,
// Averbacao, CNPJSeguradora and Seguradora are Optional | Nillable strings.
inline constexpr auto SeguroContract =
    soap::Contract("Seguro", ns::EmbarcadorCTe,                                                   //
                   soap::Member<soap::String>("Apolice", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::String>("Averbacao", soap::Optional | soap::Nillable),      //
                   soap::Member<soap::String>("CNPJSeguradora", soap::Optional | soap::Nillable), //
                   soap::Member<TipoSeguro>("ResponsavelSeguro", soap::Optional),                 //
                   soap::Member<soap::String>("Seguradora", soap::Optional | soap::Nillable),     //
                   soap::Member<soap::TXSDecimal>("Valor", soap::Optional));
class Seguro : public soap::DataContract<Seguro, SeguroContract> {};

} // namespace kelda::services

namespace kelda::soap {
extern template class DataContract<services::QuantidadeCarga, services::QuantidadeCargaContract>;
extern template class DataContract<services::Embarcador::CTe::UnidadeMedida,
                                   services::Embarcador::CTe::UnidadeMedidaContract>;
extern template class DataContract<services::ProdutoPerigoso, services::ProdutoPerigosoContract>;
extern template class DataContract<services::Seguro, services::SeguroContract>;
} // namespace kelda::soap
