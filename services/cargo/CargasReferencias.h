/*
 * Defines twelve small reference records, each a constexpr soap::Contract paired with an empty
 * class that derives DataContract from itself and that contract. They fall into groups by
 * namespace. ns::WebService covers InformacoesAdicionais through MesoRegiao, and
 * ns::EmbarcadorPessoas covers Certificado, Banco and GrupoPessoa. ns::EmbarcadorFinanceiro covers
 * CentroResultado, PlanoDeConta and Justificativa, and ns::EmbarcadorDocumentos covers the
 * Protocolo number. Larger contracts use these classes as member types, as FinalidadeProduto does
 * with two PlanoDeConta members.
 */
#pragma once
// Small reference records held by larger contracts: of the transport document, of persons and companies,
// of finance, and the documentation service's protocol.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// Holds one Optional | Nillable string, GlobalStatus. It and the next four contracts use the plain
// ns::WebService namespace rather than a WebService sub-namespace.
inline constexpr auto InformacoesAdicionaisContract =
    soap::Contract("InformacoesAdicionais", ns::WebService, //
                   soap::Member<soap::String>("GlobalStatus", soap::Optional | soap::Nillable));
class InformacoesAdicionais : public soap::DataContract<InformacoesAdicionais, InformacoesAdicionaisContract> {};

// TipoDT, UnidadeNegocio and MesoRegiao share the CodigoIntegracao and Descricao pair.
// TipoPercurso, between them, replaces the string code with an int Codigo that is Optional only.
inline constexpr auto TipoDTContract =
    soap::Contract("TipoDT", ns::WebService,                                                        //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class TipoDT : public soap::DataContract<TipoDT, TipoDTContract> {};

inline constexpr auto UnidadeNegocioContract =
    soap::Contract("UnidadeNegocio", ns::WebService,                                                //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class UnidadeNegocio : public soap::DataContract<UnidadeNegocio, UnidadeNegocioContract> {};

inline constexpr auto TipoPercursoContract =
    soap::Contract("TipoPercurso", ns::WebService,              //
                   soap::Member<int>("Codigo", soap::Optional), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class TipoPercurso : public soap::DataContract<TipoPercurso, TipoPercursoContract> {};

inline constexpr auto MesoRegiaoContract =
    soap::Contract("MesoRegiao", ns::WebService,                                                    //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class MesoRegiao : public soap::DataContract<MesoRegiao, MesoRegiaoContract> {};

// Has no string members: an Optional bool, CertificadoAtivo, and two TXSDateTime bounds,
// DataInicio and DataFim, none of them Nillable. The contract sets no order between the two dates.
inline constexpr auto CertificadoContract =
    soap::Contract("Certificado", ns::EmbarcadorPessoas,                       //
                   soap::Member<bool>("CertificadoAtivo", soap::Optional),     //
                   soap::Member<soap::TXSDateTime>("DataFim", soap::Optional), //
                   soap::Member<soap::TXSDateTime>("DataInicio", soap::Optional));
class Certificado : public soap::DataContract<Certificado, CertificadoContract> {};

// CodigoBanco is typed as a string, not an int.
inline constexpr auto BancoContract =
    soap::Contract("Banco", ns::EmbarcadorPessoas,                                             //
                   soap::Member<soap::String>("CodigoBanco", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NomeBanco", soap::Optional | soap::Nillable));
class Banco : public soap::DataContract<Banco, BancoContract> {};

// Carries two list members, ArrayOfModeloVeicular and ArrayOfTipoOperacao, both Optional |
// Nillable. The element names are the strings given here, not the C++ type names.
inline constexpr auto GrupoPessoaContract =
    soap::Contract("GrupoPessoa", ns::EmbarcadorPessoas,                                                      //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),                  //
                   soap::Member<ArrayOfModeloVeicular>("ModelosVeiculares", soap::Optional | soap::Nillable), //
                   soap::Member<ArrayOfTipoOperacao>("TiposOperacaoes", soap::Optional | soap::Nillable));
class GrupoPessoa : public soap::DataContract<GrupoPessoa, GrupoPessoaContract> {};

namespace Embarcador::Financeiro {
// Holds an int Codigo and a Descricao. Named gives it the Embarcador.Financeiro path because the
// class sits in a nested namespace, while PlanoDeConta and Justificativa share
// ns::EmbarcadorFinanceiro but stay at top level without Named.
inline constexpr auto CentroResultadoContract =
    soap::Contract("CentroResultado", ns::EmbarcadorFinanceiro, //
                   soap::Member<int>("Codigo", soap::Optional), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable))
        .Named("Embarcador.Financeiro.CentroResultado");
class CentroResultado : public soap::DataContract<CentroResultado, CentroResultadoContract> {};
} // namespace Embarcador::Financeiro

// Carries both an int Codigo and a string CodigoIntegracao, plus Plano. FinalidadeProduto uses
// this record for PlanoContaCredito and PlanoContaDebito.
inline constexpr auto PlanoDeContaContract =
    soap::Contract("PlanoDeConta", ns::EmbarcadorFinanceiro,                                        //
                   soap::Member<int>("Codigo", soap::Optional),                                     //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::String>("Plano", soap::Optional | soap::Nillable));
class PlanoDeConta : public soap::DataContract<PlanoDeConta, PlanoDeContaContract> {};

// Has the same int Codigo and Descricao as CentroResultado, plus a string member whose element
// name is CodigoIntegradao.
inline constexpr auto JustificativaContract =
    soap::Contract("Justificativa", ns::EmbarcadorFinanceiro,                                       //
                   soap::Member<int>("Codigo", soap::Optional),                                     //
                   soap::Member<soap::String>("CodigoIntegradao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class Justificativa : public soap::DataContract<Justificativa, JustificativaContract> {};

namespace Embarcador::Documentos {
// This is the only std::int64_t member in these headers, so Protocolo spans a wider range than the
// int protocol members of WebService::Carga::Protocolos. Named separates the two contracts that
// share the element name Protocolos.
inline constexpr auto ProtocolosContract = soap::Contract("Protocolos", ns::EmbarcadorDocumentos, //
                                                          soap::Member<std::int64_t>("Protocolo", soap::Optional))
                                               .Named("Embarcador.Documentos.Protocolos");
class Protocolos : public soap::DataContract<Protocolos, ProtocolosContract> {};
} // namespace Embarcador::Documentos

} // namespace kelda::services

namespace kelda::soap {
// Keep these twelve extern declarations and the instantiations in CargasReferencias.cpp in step
// whenever a record is added or removed.
extern template class DataContract<services::InformacoesAdicionais, services::InformacoesAdicionaisContract>;
extern template class DataContract<services::TipoDT, services::TipoDTContract>;
extern template class DataContract<services::UnidadeNegocio, services::UnidadeNegocioContract>;
extern template class DataContract<services::TipoPercurso, services::TipoPercursoContract>;
extern template class DataContract<services::MesoRegiao, services::MesoRegiaoContract>;
extern template class DataContract<services::Certificado, services::CertificadoContract>;
extern template class DataContract<services::Banco, services::BancoContract>;
extern template class DataContract<services::GrupoPessoa, services::GrupoPessoaContract>;
extern template class DataContract<services::Embarcador::Financeiro::CentroResultado,
                                   services::Embarcador::Financeiro::CentroResultadoContract>;
extern template class DataContract<services::PlanoDeConta, services::PlanoDeContaContract>;
extern template class DataContract<services::Justificativa, services::JustificativaContract>;
extern template class DataContract<services::Embarcador::Documentos::Protocolos,
                                   services::Embarcador::Documentos::ProtocolosContract>;
} // namespace kelda::soap
