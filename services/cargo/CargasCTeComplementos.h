/*
 * Describes each record as a compile-time contract paired with an empty DataContract subclass. The
 * document and previous-CT-e records use ns::WebServiceCTe, the two accounting records use
 * ns::EmbarcadorConfiguracaoContabil, and the observation uses ns::CTe. Only the contracts placed
 * in nested C++ namespaces call Named with a dotted path; the rest go by their plain XML type
 * name.
 */
#pragma once
// Companions of the web-service CT-e: its documents, previous CT-es with their invoices, accounting accounts,
// result centres and observations.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// Every member is an Optional, Nillable string, listed in name order. The EDI reference is called
// NumeroReferenciaEDI here but ReferenciaEDI in CTeAnteriorNota, so mapping between the two
// records cannot go by member name alone.
inline constexpr auto DocumentosCTeContract =
    soap::Contract("DocumentosCTe", ns::WebServiceCTe,                                                   //
                   soap::Member<soap::String>("ChaveNFe", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("CodigoProduto", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("NCMPredominante", soap::Optional | soap::Nillable),       //
                   soap::Member<soap::String>("Numero", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("NumeroCanhoto", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("NumeroControleCliente", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NumeroReferenciaEDI", soap::Optional | soap::Nillable),   //
                   soap::Member<soap::String>("PINSuframa", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("Serie", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("XML", soap::Optional | soap::Nillable));
class DocumentosCTe : public soap::DataContract<DocumentosCTe, DocumentosCTeContract> {};

// DataHoraEmissao is a string rather than a TXSDateTime, while Numero is an int and the totals are
// decimals flagged Optional only. Notas embeds the previous CT-e's invoices as an array of the
// contract that follows.
inline constexpr auto CTeAnteriorContract =
    soap::Contract("CTeAnterior", ns::WebServiceCTe,                                               //
                   soap::Member<soap::String>("CNPJCPF", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("ChaveCTe", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::String>("DataHoraEmissao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("IERG", soap::Optional | soap::Nillable),            //
                   soap::Member<ArrayOfCTeAnteriorNota>("Notas", soap::Optional | soap::Nillable), //
                   soap::Member<int>("Numero", soap::Optional),                                    //
                   soap::Member<soap::TXSDecimal>("PesoTotal", soap::Optional),                    //
                   soap::Member<soap::String>("Serie", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::String>("TipoDocumento", soap::Optional | soap::Nillable),   //
                   soap::Member<soap::TXSDecimal>("ValorMercadoria", soap::Optional),              //
                   soap::Member<soap::TXSDecimal>("ValorTotal", soap::Optional));
class CTeAnterior : public soap::DataContract<CTeAnterior, CTeAnteriorContract> {};

// Numero is a string here but an int in CTeAnterior above, so the two numbers are not
// interchangeable without a conversion.
inline constexpr auto CTeAnteriorNotaContract =
    soap::Contract("CTeAnteriorNota", ns::WebServiceCTe,                                           //
                   soap::Member<soap::String>("ChaveNFe", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::String>("CodigoProduto", soap::Optional | soap::Nillable),   //
                   soap::Member<soap::String>("NCMPredominante", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Numero", soap::Optional | soap::Nillable),          //
                   soap::Member<soap::String>("PINSuframa", soap::Optional | soap::Nillable),      //
                   soap::Member<soap::String>("ReferenciaEDI", soap::Optional | soap::Nillable),   //
                   soap::Member<soap::String>("Serie", soap::Optional | soap::Nillable));
class CTeAnteriorNota : public soap::DataContract<CTeAnteriorNota, CTeAnteriorNotaContract> {};

// Sits directly in kelda::services with no Named call, even though it shares its XML namespace
// with CentroResultado, which is nested and named.
inline constexpr auto ContaContabilContract =
    soap::Contract("ContaContabil", ns::EmbarcadorConfiguracaoContabil, //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable));
class ContaContabil : public soap::DataContract<ContaContabil, ContaContabilContract> {};

namespace Embarcador::ConfiguracaoContabil {
// Adds a decimal Valor, flagged Optional only, to the same CodigoIntegracao key that ContaContabil
// carries.
inline constexpr auto CentroResultadoContract =
    soap::Contract("CentroResultado", ns::EmbarcadorConfiguracaoContabil,                           //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDecimal>("Valor", soap::Optional))
        .Named("Embarcador.ConfiguracaoContabil.CentroResultado");
class CentroResultado : public soap::DataContract<CentroResultado, CentroResultadoContract> {};
} // namespace Embarcador::ConfiguracaoContabil

namespace CTe {
// Uses ns::CTe and a Descricao and Identificador pair, unlike the Campo and Texto of
// Embarcador::CTe::Observacao in ns::EmbarcadorCTe. Inside this namespace, an unqualified
// Observacao means this class.
inline constexpr auto ObservacaoContract =
    soap::Contract("Observacao", ns::CTe,                                                    //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Identificador", soap::Optional | soap::Nillable))
        .Named("CTe.Observacao");
class Observacao : public soap::DataContract<Observacao, ObservacaoContract> {};
} // namespace CTe

} // namespace kelda::services

namespace kelda::soap {
// These match the six instantiations in CargasCTeComplementos.cpp. CentroResultado and Observacao
// need their nested namespaces written out to pick the intended classes.
extern template class DataContract<services::DocumentosCTe, services::DocumentosCTeContract>;
extern template class DataContract<services::CTeAnterior, services::CTeAnteriorContract>;
extern template class DataContract<services::CTeAnteriorNota, services::CTeAnteriorNotaContract>;
extern template class DataContract<services::ContaContabil, services::ContaContabilContract>;
extern template class DataContract<services::Embarcador::ConfiguracaoContabil::CentroResultado,
                                   services::Embarcador::ConfiguracaoContabil::CentroResultadoContract>;
extern template class DataContract<services::CTe::Observacao, services::CTe::ObservacaoContract>;
} // namespace kelda::soap
