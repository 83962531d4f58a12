/*
 * Declares three SOAP data contracts, each passing ns::EmbarcadorFrete as the namespace argument:
 * a route's freight values, a freight component, and an additional component that wraps a
 * Componente together with two booleans and a decimal value. Each contract is a constexpr
 * descriptor built by soap::Contract from named members and their flags. Each class derives from
 * soap::DataContract over itself and its descriptor and adds nothing, so all behaviour comes from
 * that template. Their instantiations are declared extern at the bottom and defined once in
 * CargasFreteRota.cpp.
 */
#pragma once
// The freight of a route with its components and additional components.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// Members run in ordinal name order, capitals before lower case, which is why rotaSemFrete,
// situacao and tabelas come after ValorPedagio; a new member belongs at its sorted place. The six
// TXSDecimal amounts and situacao carry Optional alone, while the strings and the two Variant
// members also carry Nillable.
inline constexpr auto FreteRotaContract =
    soap::Contract("FreteRota", ns::EmbarcadorFrete,                                                   //
                   soap::Member<soap::String>("Codigo", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("DescricaoDestinos", soap::Optional | soap::Nillable),   //
                   soap::Member<soap::String>("Destino", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("ModeloVeicularCarga", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Origem", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("Tabela", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("TipoCarga", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::TXSDecimal>("ValorFrete", soap::Optional),                       //
                   soap::Member<soap::TXSDecimal>("ValorFreteAPagar", soap::Optional),                 //
                   soap::Member<soap::TXSDecimal>("ValorFreteLeilao", soap::Optional),                 //
                   soap::Member<soap::TXSDecimal>("ValorFreteOperador", soap::Optional),               //
                   soap::Member<soap::TXSDecimal>("ValorFreteTabelaFrete", soap::Optional),            //
                   soap::Member<soap::TXSDecimal>("ValorPedagio", soap::Optional),                     //
                   soap::Member<Variant>("rotaSemFrete", soap::Optional | soap::Nillable),             //
                   soap::Member<SituacaoRetornoFreteRota>("situacao", soap::Optional),                 //
                   soap::Member<Variant>("tabelas", soap::Optional | soap::Nillable));
class FreteRota : public soap::DataContract<FreteRota, FreteRotaContract> {};

inline constexpr auto ComponenteContract =
    soap::Contract("Componente", ns::EmbarcadorFrete,                                               //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),        //
                   soap::Member<TipoComponenteFrete>("TipoComponenteFrete", soap::Optional));
// Componente has to be defined before ComponenteAdicionalContract, which names it as the type of a
// member.
class Componente : public soap::DataContract<Componente, ComponenteContract> {};

// The nested Componente member carries Nillable as well as Optional, while the two bools and the
// TXSDecimal ValorComponente carry Optional alone.
inline constexpr auto ComponenteAdicionalContract =
    soap::Contract("ComponenteAdicional", ns::EmbarcadorFrete,                              //
                   soap::Member<Componente>("Componente", soap::Optional | soap::Nillable), //
                   soap::Member<bool>("DescontarValorTotalAReceber", soap::Optional),       //
                   soap::Member<bool>("IncluirBaseCalculoICMS", soap::Optional),            //
                   soap::Member<soap::TXSDecimal>("ValorComponente", soap::Optional));
class ComponenteAdicional : public soap::DataContract<ComponenteAdicional, ComponenteAdicionalContract> {};

} // namespace kelda::services

namespace kelda::soap {
// An extern template declaration stops each file that includes this header from instantiating
// these three bases itself. The one explicit instantiation of each lives in CargasFreteRota.cpp,
// and the two lists have to stay in step.
extern template class DataContract<services::FreteRota, services::FreteRotaContract>;
extern template class DataContract<services::Componente, services::ComponenteContract>;
extern template class DataContract<services::ComponenteAdicional, services::ComponenteAdicionalContract>;
} // namespace kelda::soap
