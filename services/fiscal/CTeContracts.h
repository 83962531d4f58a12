/*
 * Declares the CT-e endpoint's data contracts. Each constexpr soap::Contract gives an XML name, a
 * schema namespace and members with their flags, and an empty class derived from
 * soap::DataContract<Class, Contract> carries it. Contracts nest in several ways: CamposCCe and
 * CCe hold ArrayOfCampoCCe members, FaturasCTe holds ArrayOfFaturas, ApoliceSeguro holds a
 * Seguradora, DadosAverbacao holds an ApoliceSeguro, and CTeComplementar holds an Ocorrencia.
 * Namespaces vary by contract, from ns::WebServiceCTe to ns::EmbarcadorCTe,
 * ns::EmbarcadorEscrituracao and ns::WebServiceOcorrencia. The closing extern template block pairs
 * with the explicit instantiations in CTeContracts.cpp.
 */
#pragma once
// The CT-e endpoint's own contracts: correction letters, invoices, titles and payment answers, insurance
// endorsement, occurrences and complementary CT-es, status checks, previous CT-es, annulment requests and
// Mercante data. Members are in the ordinal order of their names, so `CTe` comes before `ChaveCTe`.

#include "services/fiscal/FiscalTypes.h"

namespace kelda::services {

// Correction letters.
inline constexpr auto CamposCCeContract =
    soap::Contract("CamposCCe", ns::WebServiceCTe, //
                   soap::Member<ArrayOfCampoCCe>("CampoCCe", soap::Optional | soap::Nillable));
// The wrapper's only member is an ArrayOfCampoCCe named CampoCCe, the same element name CCe uses
// for its field array.
class CamposCCe : public soap::DataContract<CamposCCe, CamposCCeContract> {};

// Only the four strings (Descricao, GrupoCampo, NomeCampo and ValorAlterado) are Nillable. The
// ints, the bool IndicadorRepeticao and the TipoCampoCCe member can only be present or left out.
// Following ordinal order, QuantidadeDecimais precedes QuantidadeInteiros.
inline constexpr auto CampoCCeContract =
    soap::Contract("CampoCCe", ns::WebServiceCTe,                                             //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("GrupoCampo", soap::Optional | soap::Nillable), //
                   soap::Member<bool>("IndicadorRepeticao", soap::Optional),                  //
                   soap::Member<soap::String>("NomeCampo", soap::Optional | soap::Nillable),  //
                   soap::Member<int>("NumeroItemAlterado", soap::Optional),                   //
                   soap::Member<int>("QuantidadeCaracteres", soap::Optional),                 //
                   soap::Member<int>("QuantidadeDecimais", soap::Optional),                   //
                   soap::Member<int>("QuantidadeInteiros", soap::Optional),                   //
                   soap::Member<TipoCampoCCe>("TipoCampo", soap::Optional),                   //
                   soap::Member<soap::String>("ValorAlterado", soap::Optional | soap::Nillable));
class CampoCCe : public soap::DataContract<CampoCCe, CampoCCeContract> {};

// DataEmissao and DataRetornoSefaz are soap::TXSDateTime and Nillable. CodigoErroSefaz,
// CodigoIntegrador, NumeroSequencialEvento and Status are Optional only. Protocolo is a string
// here, unlike the int Protocolo of FaturasCTe and CTeAverbacao.
inline constexpr auto CCeContract =
    soap::Contract("CCe", ns::WebServiceCTe,                                                             //
                   soap::Member<ArrayOfCampoCCe>("CampoCCe", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::String>("ChaveCTe", soap::Optional | soap::Nillable),              //
                   soap::Member<int>("CodigoErroSefaz", soap::Optional),                                 //
                   soap::Member<int>("CodigoIntegrador", soap::Optional),                                //
                   soap::Member<soap::TXSDateTime>("DataEmissao", soap::Optional | soap::Nillable),      //
                   soap::Member<soap::TXSDateTime>("DataRetornoSefaz", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Log", soap::Optional | soap::Nillable),                   //
                   soap::Member<soap::String>("MensagemRetornoSefaz", soap::Optional | soap::Nillable),  //
                   soap::Member<int>("NumeroSequencialEvento", soap::Optional),                          //
                   soap::Member<soap::String>("Protocolo", soap::Optional | soap::Nillable),             //
                   soap::Member<StatusCCe>("Status", soap::Optional));
class CCe : public soap::DataContract<CCe, CCeContract> {};

// Invoices, titles and payment answers.
inline constexpr auto FaturasContract =
    soap::Contract("Faturas", ns::WebServiceCTe,                                                              //
                   soap::Member<soap::TXSDateTime>("DataEmissaoFatura", soap::Optional | soap::Nillable),     //
                   soap::Member<soap::String>("DataEmissaoFaturaFormatado", soap::Optional | soap::Nillable), //
                   soap::Member<int>("NumeroFaturaAgrupado", soap::Optional),                                 //
                   soap::Member<soap::String>("PDFFatura", soap::Optional | soap::Nillable),                  //
                   soap::Member<SituacaoFatura>("SituacaoFatura", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::TXSDecimal>("ValorAgrupado", soap::Optional));
// The issue date appears twice, as DataEmissaoFatura in soap::TXSDateTime and as the
// DataEmissaoFaturaFormatado string, and the contract keeps them as separate members.
// SituacaoFatura is Nillable, unlike the int and decimal aggregate values.
class Faturas : public soap::DataContract<Faturas, FaturasContract> {};

// Dates here are plain strings with Formatado companions, unlike the TXSDateTime issue date of
// Faturas, which this contract lists under the Faturas element. Numero, NumeroFaturaIndividual and
// Protocolo are ints, and Desconto, ValorIndividual and ValorTotal are decimals, all Optional
// only.
inline constexpr auto FaturasCTeContract =
    soap::Contract("FaturasCTe", ns::WebServiceCTe,                                                        //
                   soap::Member<soap::String>("Banco", soap::Optional | soap::Nillable),                   //
                   soap::Member<soap::String>("Chave", soap::Optional | soap::Nillable),                   //
                   soap::Member<soap::String>("DataEmissao", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("DataEmissaoFormatado", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::String>("DataVencimento", soap::Optional | soap::Nillable),          //
                   soap::Member<soap::String>("DataVencimentoFormatado", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDecimal>("Desconto", soap::Optional),                             //
                   soap::Member<Embarcador::Pessoas::Empresa>("Empresa", soap::Optional | soap::Nillable), //
                   soap::Member<ArrayOfFaturas>("Faturas", soap::Optional | soap::Nillable),               //
                   soap::Member<Pessoa>("Favorecido", soap::Optional | soap::Nillable),                    //
                   soap::Member<int>("Numero", soap::Optional),                                            //
                   soap::Member<soap::String>("NumeroBoleto", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("NumeroControle", soap::Optional | soap::Nillable),          //
                   soap::Member<int>("NumeroFaturaIndividual", soap::Optional),                            //
                   soap::Member<soap::String>("PDFBoleto", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("PDFCTe", soap::Optional | soap::Nillable),                  //
                   soap::Member<int>("Protocolo", soap::Optional),                                         //
                   soap::Member<soap::TXSDecimal>("ValorIndividual", soap::Optional),                      //
                   soap::Member<soap::TXSDecimal>("ValorTotal", soap::Optional),                           //
                   soap::Member<Viagem>("Viagem", soap::Optional | soap::Nillable));
class FaturasCTe : public soap::DataContract<FaturasCTe, FaturasCTeContract> {};

// This contract flattens FaturasCTe and Faturas into one record. Its members are those of
// FaturasCTe without the Faturas array, plus the six members of Faturas, merged in ordinal order;
// for example, DataEmissaoFatura falls between DataEmissao and DataEmissaoFaturaFormatado. The
// member lists are independent, so a member added to FaturasCTe or Faturas shows up here only if
// it is added here too.
inline constexpr auto CTeFaturaContract =
    soap::Contract("CTeFatura", ns::WebServiceCTe,                                                            //
                   soap::Member<soap::String>("Banco", soap::Optional | soap::Nillable),                      //
                   soap::Member<soap::String>("Chave", soap::Optional | soap::Nillable),                      //
                   soap::Member<soap::String>("DataEmissao", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::TXSDateTime>("DataEmissaoFatura", soap::Optional | soap::Nillable),     //
                   soap::Member<soap::String>("DataEmissaoFaturaFormatado", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("DataEmissaoFormatado", soap::Optional | soap::Nillable),       //
                   soap::Member<soap::String>("DataVencimento", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("DataVencimentoFormatado", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::TXSDecimal>("Desconto", soap::Optional),                                //
                   soap::Member<Embarcador::Pessoas::Empresa>("Empresa", soap::Optional | soap::Nillable),    //
                   soap::Member<Pessoa>("Favorecido", soap::Optional | soap::Nillable),                       //
                   soap::Member<int>("Numero", soap::Optional),                                               //
                   soap::Member<soap::String>("NumeroBoleto", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("NumeroControle", soap::Optional | soap::Nillable),             //
                   soap::Member<int>("NumeroFaturaAgrupado", soap::Optional),                                 //
                   soap::Member<int>("NumeroFaturaIndividual", soap::Optional),                               //
                   soap::Member<soap::String>("PDFBoleto", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("PDFCTe", soap::Optional | soap::Nillable),                     //
                   soap::Member<soap::String>("PDFFatura", soap::Optional | soap::Nillable),                  //
                   soap::Member<int>("Protocolo", soap::Optional),                                            //
                   soap::Member<SituacaoFatura>("SituacaoFatura", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::TXSDecimal>("ValorAgrupado", soap::Optional),                           //
                   soap::Member<soap::TXSDecimal>("ValorIndividual", soap::Optional),                         //
                   soap::Member<soap::TXSDecimal>("ValorTotal", soap::Optional),                              //
                   soap::Member<Viagem>("Viagem", soap::Optional | soap::Nillable));
class CTeFatura : public soap::DataContract<CTeFatura, CTeFaturaContract> {};

// The CT-e member is typed WebService::CTe::CTe, a different type from the Embarcador::CTe::CTe
// that DadosAverbacao embeds. The payment status travels as StatusPagamento, typed StatusTitulo
// and Optional only. DataPagamento and DataVencimento are strings.
inline constexpr auto TituloContract =
    soap::Contract("Titulo", ns::WebServiceCTe,                                                   //
                   soap::Member<WebService::CTe::CTe>("CTe", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::String>("DataPagamento", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("DataVencimento", soap::Optional | soap::Nillable), //
                   soap::Member<StatusTitulo>("StatusPagamento", soap::Optional),                 //
                   soap::Member<soap::TXSDecimal>("ValorTitulo", soap::Optional));
class Titulo : public soap::DataContract<Titulo, TituloContract> {};

// This contract uses ns::EmbarcadorEscrituracao, not the CT-e namespaces of its neighbours. The
// element name ProtolocoIntegracao is sent exactly as spelled. Renaming it to match the Protocolo
// members elsewhere would change the element the other side sees.
inline constexpr auto RetornoIntegracaoPagamentoContract =
    soap::Contract("RetornoIntegracaoPagamento", ns::EmbarcadorEscrituracao,                       //
                   soap::Member<soap::String>("MensagemRetorno", soap::Optional | soap::Nillable), //
                   soap::Member<bool>("ProcessadoSucesso", soap::Optional),                        //
                   soap::Member<int>("ProtolocoIntegracao", soap::Optional));
class RetornoIntegracaoPagamento
    : public soap::DataContract<RetornoIntegracaoPagamento, RetornoIntegracaoPagamentoContract> {};

// Insurance endorsement.
inline constexpr auto SeguradoraContract =
    soap::Contract("Seguradora", ns::EmbarcadorCTe,                                            //
                   soap::Member<Pessoa>("ClienteSeguradora", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Nome", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::String>("Observacao", soap::Optional | soap::Nillable));
// The client (a Pessoa), Nome and Observacao are all Nillable. The contract sits in
// ns::EmbarcadorCTe like ApoliceSeguro and DadosAverbacao, while CTeAverbacao uses
// ns::WebServiceCTe.
class Seguradora : public soap::DataContract<Seguradora, SeguradoraContract> {};

// InicioVigencia and FimVigencia are soap::TXSDateTime marked Optional alone, while
// DataUltimoAlerta is also Nillable. The Seguradora member embeds the contract above. The separate
// SeguradoraAverbacao member is typed SeguradoraAverbacao and Responsavel is typed
// ResponsavelSeguro, and neither is Nillable.
inline constexpr auto ApoliceSeguroContract =
    soap::Contract("ApoliceSeguro", ns::EmbarcadorCTe,                                                     //
                   soap::Member<soap::TXSDateTime>("DataUltimoAlerta", soap::Optional | soap::Nillable),   //
                   soap::Member<Embarcador::Pessoas::Empresa>("Empresa", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDateTime>("FimVigencia", soap::Optional),                         //
                   soap::Member<GrupoPessoa>("GrupoPessoa", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::TXSDateTime>("InicioVigencia", soap::Optional),                      //
                   soap::Member<soap::String>("NumeroApolice", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::String>("NumeroAverbacao", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("Observacao", soap::Optional | soap::Nillable),              //
                   soap::Member<Pessoa>("Pessoa", soap::Optional | soap::Nillable),                        //
                   soap::Member<ResponsavelSeguro>("Responsavel", soap::Optional),                         //
                   soap::Member<Seguradora>("Seguradora", soap::Optional | soap::Nillable),                //
                   soap::Member<SeguradoraAverbacao>("SeguradoraAverbacao", soap::Optional),               //
                   soap::Member<soap::TXSDecimal>("ValorLimiteApolice", soap::Optional));
class ApoliceSeguro : public soap::DataContract<ApoliceSeguro, ApoliceSeguroContract> {};

// The SeguradoraAverbacao member has the same element name as ApoliceSeguro's but is typed
// IntegradoraAverbacao, so the two are not interchangeable. The policy travels as an ApoliceSeguro
// under ApoliceSeguroAverbacao. The CT-e travels both as Embarcador::CTe::CTe and as the ChaveCTe
// string. Percentual is the one decimal marked Nillable; Adicional, Desconto and IOF are Optional
// only. NummeroBooking and the lower-case tentativasIntegracao, which ordinal order puts last, are
// sent as spelled.
inline constexpr auto DadosAverbacaoContract =
    soap::Contract("DadosAverbacao", ns::EmbarcadorCTe,                                                    //
                   soap::Member<soap::TXSDecimal>("Adicional", soap::Optional),                            //
                   soap::Member<ApoliceSeguro>("ApoliceSeguroAverbacao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Averbacao", soap::Optional | soap::Nillable),               //
                   soap::Member<Embarcador::CTe::CTe>("CTe", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("ChaveCTe", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("ChaveNFe", soap::Optional | soap::Nillable),                //
                   soap::Member<int>("CodigoIntegracao", soap::Optional),                                  //
                   soap::Member<soap::String>("CodigoRetorno", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::TXSDateTime>("DataRetorno", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::TXSDecimal>("Desconto", soap::Optional),                             //
                   soap::Member<FormaAverbacaoCTE>("Forma", soap::Optional),                               //
                   soap::Member<soap::TXSDecimal>("IOF", soap::Optional),                                  //
                   soap::Member<soap::String>("MensagemRetorno", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("NumeroCarga", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("NumeroOS", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("NummeroBooking", soap::Optional | soap::Nillable),          //
                   soap::Member<soap::TXSDecimal>("Percentual", soap::Optional | soap::Nillable),          //
                   soap::Member<soap::String>("Protocolo", soap::Optional | soap::Nillable),               //
                   soap::Member<IntegradoraAverbacao>("SeguradoraAverbacao", soap::Optional),              //
                   soap::Member<SituacaoAverbacaoFechamento>("SituacaoFechamento", soap::Optional),        //
                   soap::Member<StatusAverbacaoCTe>("Status", soap::Optional),                             //
                   soap::Member<TipoAverbacaoCTe>("Tipo", soap::Optional),                                 //
                   soap::Member<int>("tentativasIntegracao", soap::Optional));
class DadosAverbacao : public soap::DataContract<DadosAverbacao, DadosAverbacaoContract> {};

// Both endorsement XML documents, XMLAverbacaoProvisoria and XMLAverbacaoDefinitiva, are
// soap::String members. Numero and Protocolo are ints and Optional only.
inline constexpr auto CTeAverbacaoContract =
    soap::Contract("CTeAverbacao", ns::WebServiceCTe,                                                     //
                   soap::Member<soap::String>("Chave", soap::Optional | soap::Nillable),                  //
                   soap::Member<int>("Numero", soap::Optional),                                           //
                   soap::Member<soap::String>("NumeroControle", soap::Optional | soap::Nillable),         //
                   soap::Member<int>("Protocolo", soap::Optional),                                        //
                   soap::Member<soap::String>("XMLAverbacaoDefinitiva", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("XMLAverbacaoProvisoria", soap::Optional | soap::Nillable));
class CTeAverbacao : public soap::DataContract<CTeAverbacao, CTeAverbacaoContract> {};

// Occurrences and complementary CT-es.
namespace WebService::Ocorrencia {
// The XML name Pedido is shared with WebService::Carregamento::EncaixeRetira::Pedido, but this
// contract has different members and the namespace ns::WebServiceOcorrencia. Named sets it apart
// with the dotted name WebService.Ocorrencia.Pedido.
inline constexpr auto PedidoContract =
    soap::Contract("Pedido", ns::WebServiceOcorrencia,                                              //
                   soap::Member<soap::String>("NumeroEmbarcador", soap::Optional | soap::Nillable), //
                   soap::Member<int>("Protocolo", soap::Optional))
        .Named("WebService.Ocorrencia.Pedido");
class Pedido : public soap::DataContract<Pedido, PedidoContract> {};
} // namespace WebService::Ocorrencia

// Pedidos is typed WebService::Ocorrencia::ArrayOfPedido, which names this endpoint's Pedido and
// not the cargo one. Protocolo, ProtocoloCarga and NumeroOcorrencia are ints and Optional only.
// The responsible person's CPF and name and the codes are strings that may be nil.
inline constexpr auto OcorrenciaContract =
    soap::Contract("Ocorrencia", ns::WebServiceOcorrencia,                                                          //
                   soap::Member<soap::String>("CPFResponsavel", soap::Optional | soap::Nillable),                   //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),                        //
                   soap::Member<soap::String>("NomeResponsavel", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("NumeroCargaEmbarcador", soap::Optional | soap::Nillable),            //
                   soap::Member<int>("NumeroOcorrencia", soap::Optional),                                           //
                   soap::Member<WebService::Ocorrencia::ArrayOfPedido>("Pedidos", soap::Optional | soap::Nillable), //
                   soap::Member<int>("Protocolo", soap::Optional),                                                  //
                   soap::Member<int>("ProtocoloCarga", soap::Optional));
class Ocorrencia : public soap::DataContract<Ocorrencia, OcorrenciaContract> {};

namespace WebService::CTe {
// The member type is written services::Ocorrencia for a lookup reason. Inside WebService::CTe, an
// unqualified Ocorrencia is found first as the namespace WebService::Ocorrencia declared above,
// which is not a type, so the member would not compile. The element is still named Ocorrencia. The
// CTe member uses this namespace's own WebService::CTe::CTe.
inline constexpr auto CTeComplementarContract =
    soap::Contract("CTeComplementar", ns::WebServiceCTe,                                              //
                   soap::Member<WebService::CTe::CTe>("CTe", soap::Optional | soap::Nillable),        //
                   soap::Member<services::Ocorrencia>("Ocorrencia", soap::Optional | soap::Nillable), //
                   soap::Member<int>("ProtocoloCTeComplementado", soap::Optional))
        .Named("WebService.CTe.CTeComplementar");
// Code outside WebService::CTe reaches this class as WebService::CTe::CTeComplementar.
class CTeComplementar : public soap::DataContract<CTeComplementar, CTeComplementarContract> {};
} // namespace WebService::CTe

// Status checks, previous CT-es, annulment and Mercante data.
inline constexpr auto SituacaoCTeContract =
    soap::Contract("SituacaoCTe", ns::WebServiceCTe,                                        //
                   soap::Member<soap::String>("ChaveCTe", soap::Optional | soap::Nillable), //
                   soap::Member<int>("ProtocoloCTe", soap::Optional),                       //
                   soap::Member<SituacaoDocumento>("SituacaoDocumento", soap::Optional));
// The CT-e is identified twice, by the ChaveCTe string and the int ProtocoloCTe. SituacaoDocumento
// is Optional only.
class SituacaoCTe : public soap::DataContract<SituacaoCTe, SituacaoCTeContract> {};

inline constexpr auto DadosCTesContract =
    soap::Contract("DadosCTes", ns::WebServiceCTe,                                                         //
                   soap::Member<Embarcador::CTe::ArrayOfCTe>("ListaCte", soap::Optional | soap::Nillable), //
                   soap::Member<int>("ProtocoloDaCarga", soap::Optional));
// ListaCte is typed Embarcador::CTe::ArrayOfCTe and sits beside the int ProtocoloDaCarga. These
// element names are spelled differently from ChaveCTe and ProtocoloCarga elsewhere and are sent as
// written.
class DadosCTes : public soap::DataContract<DadosCTes, DadosCTesContract> {};

inline constexpr auto TokenCteContract =
    soap::Contract("TokenCte", ns::EmbarcadorCTe, //
                   soap::Member<soap::String>("Token", soap::Optional | soap::Nillable));
// The single Token string is Nillable. The contract uses ns::EmbarcadorCTe, while the contracts
// around it use ns::WebServiceCTe.
class TokenCte : public soap::DataContract<TokenCte, TokenCteContract> {};

// The key element is spelled ChaveCte, with a lower-case te, unlike ChaveCTe in CCe and
// SituacaoCTe. XML element names are case-sensitive, so the two spellings are different elements.
inline constexpr auto RequestAnulacaoGerencialContract =
    soap::Contract("RequestAnulacaoGerencial", ns::WebServiceCTe,                           //
                   soap::Member<soap::String>("ChaveCte", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Motivo", soap::Optional | soap::Nillable),   //
                   soap::Member<int>("ProtocoloCarga", soap::Optional));
class RequestAnulacaoGerencial : public soap::DataContract<RequestAnulacaoGerencial, RequestAnulacaoGerencialContract> {
};

// This contract also spells its key ChaveCte. NumeroCe, NumeroManifesto and
// NumeroManifestoTransbordo are nillable strings.
inline constexpr auto DadosDoMercanteContract =
    soap::Contract("DadosDoMercante", ns::WebServiceCTe,                                           //
                   soap::Member<soap::String>("ChaveCte", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::String>("NumeroCe", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::String>("NumeroManifesto", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NumeroManifestoTransbordo", soap::Optional | soap::Nillable));
class DadosDoMercante : public soap::DataContract<DadosDoMercante, DadosDoMercanteContract> {};

} // namespace kelda::services

namespace kelda::soap {
// Each extern declaration keeps including units from instantiating the specialization and leaves
// it to the explicit instantiation with the same arguments in CTeContracts.cpp. The two lists must
// name the same classes.
extern template class DataContract<services::CamposCCe, services::CamposCCeContract>;
extern template class DataContract<services::CampoCCe, services::CampoCCeContract>;
extern template class DataContract<services::CCe, services::CCeContract>;
extern template class DataContract<services::Faturas, services::FaturasContract>;
extern template class DataContract<services::FaturasCTe, services::FaturasCTeContract>;
extern template class DataContract<services::CTeFatura, services::CTeFaturaContract>;
extern template class DataContract<services::Titulo, services::TituloContract>;
extern template class DataContract<services::RetornoIntegracaoPagamento, services::RetornoIntegracaoPagamentoContract>;
extern template class DataContract<services::Seguradora, services::SeguradoraContract>;
extern template class DataContract<services::ApoliceSeguro, services::ApoliceSeguroContract>;
extern template class DataContract<services::DadosAverbacao, services::DadosAverbacaoContract>;
extern template class DataContract<services::CTeAverbacao, services::CTeAverbacaoContract>;
extern template class DataContract<services::WebService::Ocorrencia::Pedido,
                                   services::WebService::Ocorrencia::PedidoContract>;
extern template class DataContract<services::Ocorrencia, services::OcorrenciaContract>;
extern template class DataContract<services::WebService::CTe::CTeComplementar,
                                   services::WebService::CTe::CTeComplementarContract>;
extern template class DataContract<services::SituacaoCTe, services::SituacaoCTeContract>;
extern template class DataContract<services::DadosCTes, services::DadosCTesContract>;
extern template class DataContract<services::TokenCte, services::TokenCteContract>;
extern template class DataContract<services::RequestAnulacaoGerencial, services::RequestAnulacaoGerencialContract>;
extern template class DataContract<services::DadosDoMercante, services::DadosDoMercanteContract>;
} // namespace kelda::soap
