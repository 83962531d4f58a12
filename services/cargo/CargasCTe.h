/*
 * Declares the shipper CT-e contract in ns::EmbarcadorCTe and the smaller contracts it embeds,
 * each paired with an empty class that passes itself and its contract to soap::DataContract.
 * CTeContract comes first and names CTeAnulacao, CTeSubstituicao, Duplicata and InformacaoCarga
 * before their classes appear. Those names resolve through the included types header, found from
 * inside Embarcador::CTe by lookup into the enclosing kelda::services. Contracts declared inside
 * the nested Embarcador::CTe namespace also get a dotted name through Named, while those at
 * services level do not. The matching explicit instantiations are in CargasCTe.cpp.
 */
#pragma once
// The shipper CT-e document with its annulment, complement, substitution, duplicates, cargo information and
// observations.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

namespace Embarcador::CTe {
// Members are listed in byte-wise name order, where capitals sort before lower case:
// CTeSubstituicao comes before Chave, and NFEs before NaturezaOP. A new member belongs at its
// sorted position. Most value members (CFOP, Codigo, Numero, PesoTotal, Retira, DataEmissao,
// IndicadorGlobalizado and the Tipo enums) carry Optional alone, while strings, records and arrays
// add Nillable. DataCancelamento and IndicadorIETomador are the value members that also carry
// Nillable.
inline constexpr auto CTeContract =
    soap::Contract(
        "CTe", ns::EmbarcadorCTe,                                                                                     //
        soap::Member<int>("CFOP", soap::Optional),                                                                    //
        soap::Member<CTeAnulacao>("CTeAnulacao", soap::Optional | soap::Nillable),                                    //
        soap::Member<Embarcador::CTe::CTeComplementar>("CTeComplementar", soap::Optional | soap::Nillable),           //
        soap::Member<CTeSubstituicao>("CTeSubstituicao", soap::Optional | soap::Nillable),                            //
        soap::Member<soap::String>("Chave", soap::Optional | soap::Nillable),                                         //
        soap::Member<soap::String>("ChaveCTEReferenciado", soap::Optional | soap::Nillable),                          //
        soap::Member<soap::String>("ChaveCTeComplementado", soap::Optional | soap::Nillable),                         //
        soap::Member<int>("Codigo", soap::Optional),                                                                  //
        soap::Member<int>("CodigoDuplicado", soap::Optional),                                                         //
        soap::Member<ArrayOfModalAquaviarioContainer>("Containers", soap::Optional | soap::Nillable),                 //
        soap::Member<soap::TXSDateTime>("DataCancelamento", soap::Optional | soap::Nillable),                         //
        soap::Member<soap::TXSDateTime>("DataEmissao", soap::Optional),                                               //
        soap::Member<Pessoa>("Destinatario", soap::Optional | soap::Nillable),                                        //
        soap::Member<soap::String>("DetalhesRetira", soap::Optional | soap::Nillable),                                //
        soap::Member<ArrayOfDocumentoAnterior>("DocumentosAnteriores", soap::Optional | soap::Nillable),              //
        soap::Member<ArrayOfDocumentoAnteriorPapel>("DocumentosAnterioresDePapel", soap::Optional | soap::Nillable),  //
        soap::Member<Duplicata>("Duplicata", soap::Optional | soap::Nillable),                                        //
        soap::Member<Embarcador::Pessoas::Empresa>("Emitente", soap::Optional | soap::Nillable),                      //
        soap::Member<Pessoa>("Expedidor", soap::Optional | soap::Nillable),                                           //
        soap::Member<OpcaoSimNao>("IndicadorGlobalizado", soap::Optional),                                            //
        soap::Member<IndicadorIE>("IndicadorIETomador", soap::Optional | soap::Nillable),                             //
        soap::Member<soap::String>("InformacaoAdicionalContribuinte", soap::Optional | soap::Nillable),               //
        soap::Member<soap::String>("InformacaoAdicionalFisco", soap::Optional | soap::Nillable),                      //
        soap::Member<InformacaoCarga>("InformacaoCarga", soap::Optional | soap::Nillable),                            //
        soap::Member<InformacaoModal>("InformacaoModal", soap::Optional | soap::Nillable),                            //
        soap::Member<Localidade>("LocalidadeFimPrestacao", soap::Optional | soap::Nillable),                          //
        soap::Member<Localidade>("LocalidadeInicioPrestacao", soap::Optional | soap::Nillable),                       //
        soap::Member<soap::String>("MensagemRetornoSefaz", soap::Optional | soap::Nillable),                          //
        soap::Member<ModalAereo>("ModalAereo", soap::Optional | soap::Nillable),                                      //
        soap::Member<ModalAquaviario>("ModalAquaviario", soap::Optional | soap::Nillable),                            //
        soap::Member<ModalDutoviario>("ModalDutoviario", soap::Optional | soap::Nillable),                            //
        soap::Member<ModalFerroviario>("ModalFerroviario", soap::Optional | soap::Nillable),                          //
        soap::Member<ModalMultimodal>("ModalMultimodal", soap::Optional | soap::Nillable),                            //
        soap::Member<ModalRodoviario>("ModalRodoviario", soap::Optional | soap::Nillable),                            //
        soap::Member<ArrayOfNFe>("NFEs", soap::Optional | soap::Nillable),                                            //
        soap::Member<soap::String>("NaturezaOP", soap::Optional | soap::Nillable),                                    //
        soap::Member<Embarcador::CTe::ArrayOfNotaFiscal>("NotasFiscais", soap::Optional | soap::Nillable),            //
        soap::Member<int>("Numero", soap::Optional),                                                                  //
        soap::Member<soap::String>("NumeroPedido", soap::Optional | soap::Nillable),                                  //
        soap::Member<soap::String>("NumeroRomaneio", soap::Optional | soap::Nillable),                                //
        soap::Member<soap::String>("NumeroViagem", soap::Optional | soap::Nillable),                                  //
        soap::Member<Embarcador::CTe::ArrayOfObservacao>("ObservacoesContribuinte", soap::Optional | soap::Nillable), //
        soap::Member<Embarcador::CTe::ArrayOfObservacao>("ObservacoesFisco", soap::Optional | soap::Nillable),        //
        soap::Member<Embarcador::CTe::Observacao>("ObservacoesGeral", soap::Optional | soap::Nillable),               //
        soap::Member<ArrayOfOutroDocumento>("OutrosDocumentos", soap::Optional | soap::Nillable),                     //
        soap::Member<soap::TXSDecimal>("PesoTotal", soap::Optional),                                                  //
        soap::Member<ArrayOfProdutoPerigoso>("ProdutosPerigosos", soap::Optional | soap::Nillable),                   //
        soap::Member<soap::String>("Protocolo", soap::Optional | soap::Nillable),                                     //
        soap::Member<soap::String>("ProtocoloCancelamentoInutilizacao", soap::Optional | soap::Nillable),             //
        soap::Member<ArrayOfQuantidadeCarga>("QuantidadesCarga", soap::Optional | soap::Nillable),                    //
        soap::Member<Pessoa>("Recebedor", soap::Optional | soap::Nillable),                                           //
        soap::Member<Pessoa>("Remetente", soap::Optional | soap::Nillable),                                           //
        soap::Member<bool>("Retira", soap::Optional),                                                                 //
        soap::Member<ArrayOfSeguro>("Seguros", soap::Optional | soap::Nillable),                                      //
        soap::Member<soap::String>("Serie", soap::Optional | soap::Nillable),                                         //
        soap::Member<SituacaoCTeSefaz>("SituacaoCTeSefaz", soap::Optional),                                           //
        soap::Member<TipoAmbiente>("TipoAmbiente", soap::Optional),                                                   //
        soap::Member<TipoCTE>("TipoCTE", soap::Optional),                                                             //
        soap::Member<TipoImpressao>("TipoImpressao", soap::Optional),                                                 //
        soap::Member<TipoModal>("TipoModal", soap::Optional),                                                         //
        soap::Member<TipoPagamento>("TipoPagamento", soap::Optional),                                                 //
        soap::Member<TipoServico>("TipoServico", soap::Optional),                                                     //
        soap::Member<TipoTomador>("TipoTomador", soap::Optional),                                                     //
        soap::Member<Pessoa>("Tomador", soap::Optional | soap::Nillable),                                             //
        soap::Member<FreteValor>("ValorFrete", soap::Optional | soap::Nillable),                                      //
        soap::Member<soap::String>("Versao", soap::Optional | soap::Nillable),                                        //
        soap::Member<soap::String>("Xml", soap::Optional | soap::Nillable))
        .Named("Embarcador.CTe.CTe");
// The class shares the last part of its namespace's name, so from outside it is written
// Embarcador::CTe::CTe. A separate services::CTe namespace also exists in CargasCTeComplementos.h.
// The Named string spells out the full path.
class CTe : public soap::DataContract<CTe, CTeContract> {};
} // namespace Embarcador::CTe

// Declared directly in kelda::services although it uses the ns::EmbarcadorCTe XML namespace, and
// it has no Named call. DataAnulacao is Optional without Nillable, so it is never flagged as
// allowed to be nil.
inline constexpr auto CTeAnulacaoContract =
    soap::Contract("CTeAnulacao", ns::EmbarcadorCTe,                                               //
                   soap::Member<soap::String>("ChaveCTeAnulado", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDateTime>("DataAnulacao", soap::Optional));
class CTeAnulacao : public soap::DataContract<CTeAnulacao, CTeAnulacaoContract> {};

namespace Embarcador::CTe {
// Its only member repeats the ChaveCTeComplementado key that CTeContract also carries directly, so
// a CT-e can hold that key in two places. The contracts do not link the two.
inline constexpr auto CTeComplementarContract =
    soap::Contract("CTeComplementar", ns::EmbarcadorCTe, //
                   soap::Member<soap::String>("ChaveCTeComplementado", soap::Optional | soap::Nillable))
        .Named("Embarcador.CTe.CTeComplementar");
class CTeComplementar : public soap::DataContract<CTeComplementar, CTeComplementarContract> {};
} // namespace Embarcador::CTe

// Members follow the same byte-wise name order as CTeContract. Numero is a string here, whereas
// CTeContract declares Numero as int, so copying between the two needs a conversion.
inline constexpr auto CTeSubstituicaoContract =
    soap::Contract("CTeSubstituicao", ns::EmbarcadorCTe,                                               //
                   soap::Member<soap::String>("Chave", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("ChaveCTeSubstituido", soap::Optional | soap::Nillable), //
                   soap::Member<OpcaoSimNao>("ContribuinteICMS", soap::Optional),                      //
                   soap::Member<soap::TXSDateTime>("DataEmissao", soap::Optional),                     //
                   soap::Member<double>("Emitente", soap::Optional),                                   //
                   soap::Member<int>("ModeloDocumentoFiscal", soap::Optional),                         //
                   soap::Member<soap::String>("Numero", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("Serie", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("Subserie", soap::Optional | soap::Nillable),            //
                   soap::Member<TipoDocumentoAnulacao>("Tipo", soap::Optional),                        //
                   soap::Member<soap::TXSDecimal>("Valor", soap::Optional));
class CTeSubstituicao : public soap::DataContract<CTeSubstituicao, CTeSubstituicaoContract> {};

// All three members are value types flagged Optional alone, so none is nillable. CTeContract
// embeds one Duplicata rather than an array, so a CT-e carries a single Parcela entry through this
// member.
inline constexpr auto DuplicataContract =
    soap::Contract("Duplicata", ns::EmbarcadorCTe,                                   //
                   soap::Member<soap::TXSDateTime>("DataDuplicata", soap::Optional), //
                   soap::Member<int>("Parcela", soap::Optional),                     //
                   soap::Member<soap::TXSDecimal>("ValorDuplicata", soap::Optional));
class Duplicata : public soap::DataContract<Duplicata, DuplicataContract> {};

// DataEntregaContainer and the two decimals are Optional only; the six strings are Optional and
// Nillable. Container and NumeroLacreContainer are plain strings here, not entries of the
// Containers array that CTeContract holds.
inline constexpr auto InformacaoCargaContract =
    soap::Contract("InformacaoCarga", ns::EmbarcadorCTe,                                                    //
                   soap::Member<soap::String>("CaracteristicaServico", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::String>("CaracteristicaTransporte", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Container", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::TXSDateTime>("DataEntregaContainer", soap::Optional),                 //
                   soap::Member<soap::String>("NumeroLacreContainer", soap::Optional | soap::Nillable),     //
                   soap::Member<soap::String>("OutrasCaracteristicas", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::String>("ProdutoPredominante", soap::Optional | soap::Nillable),      //
                   soap::Member<soap::TXSDecimal>("ValorCargaAverbacao", soap::Optional),                   //
                   soap::Member<soap::TXSDecimal>("ValorTotalCarga", soap::Optional));
class InformacaoCarga : public soap::DataContract<InformacaoCarga, InformacaoCargaContract> {};

namespace Embarcador::CTe {
// A Campo and Texto pair. CTeContract uses it both in arrays (ObservacoesContribuinte,
// ObservacoesFisco) and alone (ObservacoesGeral). Its XML type name is also used by
// services::CTe::Observacao, which has other members and another namespace. The two contracts
// differ in their Named strings.
inline constexpr auto ObservacaoContract =
    soap::Contract("Observacao", ns::EmbarcadorCTe,                                      //
                   soap::Member<soap::String>("Campo", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Texto", soap::Optional | soap::Nillable))
        .Named("Embarcador.CTe.Observacao");
class Observacao : public soap::DataContract<Observacao, ObservacaoContract> {};
} // namespace Embarcador::CTe

} // namespace kelda::services

namespace kelda::soap {
// Each declaration mirrors one explicit instantiation in CargasCTe.cpp with the same fully
// qualified arguments. A class added above but left out of both lists would be instantiated
// implicitly in every unit that uses it.
extern template class DataContract<services::Embarcador::CTe::CTe, services::Embarcador::CTe::CTeContract>;
extern template class DataContract<services::CTeAnulacao, services::CTeAnulacaoContract>;
extern template class DataContract<services::Embarcador::CTe::CTeComplementar,
                                   services::Embarcador::CTe::CTeComplementarContract>;
extern template class DataContract<services::CTeSubstituicao, services::CTeSubstituicaoContract>;
extern template class DataContract<services::Duplicata, services::DuplicataContract>;
extern template class DataContract<services::InformacaoCarga, services::InformacaoCargaContract>;
extern template class DataContract<services::Embarcador::CTe::Observacao,
                                   services::Embarcador::CTe::ObservacaoContract>;
} // namespace kelda::soap
