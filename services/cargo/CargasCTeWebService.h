/*
 * Declares the SOAP shapes of a CT-e returned by the service and of the CargaDocumentos record,
 * whose Conhecimentos member is an array typed WebService::CTe::ArrayOfCTe. Each shape is a
 * constexpr member list. A class passes itself and that list to soap::DataContract and declares
 * nothing else, so all of its behaviour comes from the base working over the contract. The CT-e
 * contract uses ns::WebServiceCTe and the wrapper uses ns::WebServiceCarga. Both specializations
 * are declared extern at the end of this header and explicitly instantiated once in
 * CargasCTeWebService.cpp, which also includes headers that this one does not.
 */
#pragma once
// The CT-e as the service returns it, and the cargo documents that carry a list of them.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

namespace WebService::CTe {
// Each entry gives an element name, its C++ type and its flags. Members run in ordinal,
// case-sensitive order of their names, so put a new member at its sorted place. For example,
// AliquotaISS comes before AliquotaIcmsDestinatario because 'S' sorts before 'c', and
// NumeroCTeAnulacao comes before NumeroCarga. Every member is Optional. Nillable is added on
// strings, arrays and nested records, but not on bool, int, soap::TXSDecimal or the Situacao*,
// Status* and Tipo* types, except TipoOperacao. Dates such as DataEmissao are soap::String, so any
// parsing of them is left to the caller.
inline constexpr auto CTeContract =
    soap::Contract(
        "CTe", ns::WebServiceCTe,                                                   //
        soap::Member<bool>("Afretamento", soap::Optional),                          //
        soap::Member<soap::TXSDecimal>("AliquotaCofins", soap::Optional),           //
        soap::Member<soap::TXSDecimal>("AliquotaISS", soap::Optional),              //
        soap::Member<soap::TXSDecimal>("AliquotaIcmsDestinatario", soap::Optional), //
        soap::Member<soap::TXSDecimal>("AliquotaIcmsPobreza", soap::Optional),      //
        soap::Member<soap::TXSDecimal>("AliquotaIcmsRemetente", soap::Optional),    //
        soap::Member<soap::TXSDecimal>("AliquotaPis", soap::Optional),              //
        soap::Member<int>("CFOP", soap::Optional),                                  //
        soap::Member<bool>("CTeFaturadoExclusivamente", soap::Optional),            //
        soap::Member<Embarcador::ConfiguracaoContabil::CentroResultado>("CentroResultado",
                                                                        soap::Optional | soap::Nillable), //
        soap::Member<Embarcador::ConfiguracaoContabil::CentroResultado>("CentroResultadoDestinatario",
                                                                        soap::Optional | soap::Nillable), //
        soap::Member<Embarcador::ConfiguracaoContabil::CentroResultado>("CentroResultadoEscrituracao",
                                                                        soap::Optional | soap::Nillable),           //
        soap::Member<soap::String>("Chave", soap::Optional | soap::Nillable),                                       //
        soap::Member<soap::String>("ChaveCTeVinculado", soap::Optional | soap::Nillable),                           //
        soap::Member<ArrayOfContainer>("Containeres", soap::Optional | soap::Nillable),                             //
        soap::Member<ArrayOfContaContabil>("ContasContabeis", soap::Optional | soap::Nillable),                     //
        soap::Member<soap::String>("DataAnulacao", soap::Optional | soap::Nillable),                                //
        soap::Member<soap::String>("DataAutorizacao", soap::Optional | soap::Nillable),                             //
        soap::Member<soap::String>("DataCancelamento", soap::Optional | soap::Nillable),                            //
        soap::Member<soap::String>("DataColeta", soap::Optional | soap::Nillable),                                  //
        soap::Member<soap::String>("DataETA", soap::Optional | soap::Nillable),                                     //
        soap::Member<soap::String>("DataEmbarque", soap::Optional | soap::Nillable),                                //
        soap::Member<soap::String>("DataEmissao", soap::Optional | soap::Nillable),                                 //
        soap::Member<soap::String>("DataEmissaoBoleto", soap::Optional | soap::Nillable),                           //
        soap::Member<soap::String>("DataEmissaoFatura", soap::Optional | soap::Nillable),                           //
        soap::Member<soap::String>("DataEmissaoMDFeVinculado", soap::Optional | soap::Nillable),                    //
        soap::Member<soap::String>("DataEntrega", soap::Optional | soap::Nillable),                                 //
        soap::Member<soap::String>("DataPreviaVencimento", soap::Optional | soap::Nillable),                        //
        soap::Member<soap::String>("DataPrevisaoEntrega", soap::Optional | soap::Nillable),                         //
        soap::Member<Pessoa>("Destinatario", soap::Optional | soap::Nillable),                                      //
        soap::Member<bool>("DocumentoGlobalizado", soap::Optional),                                                 //
        soap::Member<ArrayOfDocumentosCTe>("Documentos", soap::Optional | soap::Nillable),                          //
        soap::Member<ArrayOfCTeAnterior>("DocumentosAnterior", soap::Optional | soap::Nillable),                    //
        soap::Member<Pessoa>("Expedidor", soap::Optional | soap::Nillable),                                         //
        soap::Member<bool>("FlagDebitoIcms", soap::Optional),                                                       //
        soap::Member<bool>("FlagDebitoPisCofins", soap::Optional),                                                  //
        soap::Member<bool>("FlagIsendoContribuicoes", soap::Optional),                                              //
        soap::Member<bool>("FlagIsentoIcms", soap::Optional),                                                       //
        soap::Member<bool>("FlagIsentoPisCofins", soap::Optional),                                                  //
        soap::Member<bool>("InticativoRetencaoIss", soap::Optional),                                                //
        soap::Member<soap::String>("ItemServico", soap::Optional | soap::Nillable),                                 //
        soap::Member<Localidade>("LocalidadeFimPrestacao", soap::Optional | soap::Nillable),                        //
        soap::Member<Localidade>("LocalidadeInicioPrestacao", soap::Optional | soap::Nillable),                     //
        soap::Member<bool>("Lotacao", soap::Optional),                                                              //
        soap::Member<soap::String>("MensagemRetornoSefaz", soap::Optional | soap::Nillable),                        //
        soap::Member<soap::String>("Modelo", soap::Optional | soap::Nillable),                                      //
        soap::Member<soap::String>("MotivoCancelamento", soap::Optional | soap::Nillable),                          //
        soap::Member<Embarcador::Carga::ArrayOfMotorista>("Motoristas", soap::Optional | soap::Nillable),           //
        soap::Member<soap::String>("MunicipioColeta", soap::Optional | soap::Nillable),                             //
        soap::Member<soap::String>("MunicipioEntrega", soap::Optional | soap::Nillable),                            //
        soap::Member<soap::String>("MunicipioRemetente", soap::Optional | soap::Nillable),                          //
        soap::Member<soap::String>("NaturezaOperacao", soap::Optional | soap::Nillable),                            //
        soap::Member<soap::String>("NaturezaServico", soap::Optional | soap::Nillable),                             //
        soap::Member<int>("Numero", soap::Optional),                                                                //
        soap::Member<soap::String>("NumeroBoleto", soap::Optional | soap::Nillable),                                //
        soap::Member<soap::String>("NumeroCEFEEDER", soap::Optional | soap::Nillable),                              //
        soap::Member<soap::String>("NumeroCEMercante", soap::Optional | soap::Nillable),                            //
        soap::Member<soap::String>("NumeroCTeAnulacao", soap::Optional | soap::Nillable),                           //
        soap::Member<soap::String>("NumeroCTeComplementar", soap::Optional | soap::Nillable),                       //
        soap::Member<soap::String>("NumeroCTeDuplicado", soap::Optional | soap::Nillable),                          //
        soap::Member<soap::String>("NumeroCTeOriginal", soap::Optional | soap::Nillable),                           //
        soap::Member<soap::String>("NumeroCTeSubstituto", soap::Optional | soap::Nillable),                         //
        soap::Member<soap::String>("NumeroCarga", soap::Optional | soap::Nillable),                                 //
        soap::Member<soap::String>("NumeroControle", soap::Optional | soap::Nillable),                              //
        soap::Member<soap::String>("NumeroControleCTeAnulacao", soap::Optional | soap::Nillable),                   //
        soap::Member<soap::String>("NumeroControleCTeComplementar", soap::Optional | soap::Nillable),               //
        soap::Member<soap::String>("NumeroControleCTeDuplicado", soap::Optional | soap::Nillable),                  //
        soap::Member<soap::String>("NumeroControleCTeOriginal", soap::Optional | soap::Nillable),                   //
        soap::Member<soap::String>("NumeroControleCTeSubstituto", soap::Optional | soap::Nillable),                 //
        soap::Member<soap::String>("NumeroMDFeVinculado", soap::Optional | soap::Nillable),                         //
        soap::Member<soap::String>("NumeroManifesto", soap::Optional | soap::Nillable),                             //
        soap::Member<soap::String>("NumeroManifestoFEEDER", soap::Optional | soap::Nillable),                       //
        soap::Member<soap::String>("NumeroManifestoTransbordo", soap::Optional | soap::Nillable),                   //
        soap::Member<soap::String>("NumeroNFSePrefeitura", soap::Optional | soap::Nillable),                        //
        soap::Member<soap::String>("NumeroProtocoloANTAQ", soap::Optional | soap::Nillable),                        //
        soap::Member<int>("NumeroTitulo", soap::Optional),                                                          //
        soap::Member<services::CTe::ArrayOfObservacao>("ObservacoesContribuinte", soap::Optional | soap::Nillable), //
        soap::Member<bool>("OcorreuSinistroAvaria", soap::Optional),                                                //
        soap::Member<soap::String>("PDF", soap::Optional | soap::Nillable),                                         //
        soap::Member<soap::String>("PDFBoleto", soap::Optional | soap::Nillable),                                   //
        soap::Member<soap::TXSDecimal>("PercentualIcmsDestinatario", soap::Optional),                               //
        soap::Member<soap::TXSDecimal>("PercentualIcmsRemetente", soap::Optional),                                  //
        soap::Member<soap::TXSDecimal>("Peso", soap::Optional),                                                     //
        soap::Member<soap::TXSDecimal>("PesoCubado", soap::Optional),                                               //
        soap::Member<soap::TXSDecimal>("PesoFaturado", soap::Optional),                                             //
        soap::Member<bool>("PossuiCTeComplementar", soap::Optional),                                                //
        soap::Member<soap::String>("PrazoPgtoCliente", soap::Optional | soap::Nillable),                            //
        soap::Member<soap::String>("PrazoPgtoSacado", soap::Optional | soap::Nillable),                             //
        soap::Member<soap::String>("ProdutoPredominante", soap::Optional | soap::Nillable),                         //
        soap::Member<int>("Protocolo", soap::Optional),                                                             //
        soap::Member<soap::String>("ProtocoloAutorizacao", soap::Optional | soap::Nillable),                        //
        soap::Member<soap::String>("ProtocoloCancelamentoInutilizacao", soap::Optional | soap::Nillable),           //
        soap::Member<int>("ProtocoloCarga", soap::Optional),                                                        //
        soap::Member<ArrayOfint>("ProtocolosDePedidos", soap::Optional | soap::Nillable),                           //
        soap::Member<Pessoa>("Recebedor", soap::Optional | soap::Nillable),                                         //
        soap::Member<Pessoa>("Remetente", soap::Optional | soap::Nillable),                                         //
        soap::Member<soap::String>("SFCSacado", soap::Optional | soap::Nillable),                                   //
        soap::Member<int>("Serie", soap::Optional),                                                                 //
        soap::Member<SituacaoCTeSefaz>("SituacaoCTeSefaz", soap::Optional),                                         //
        soap::Member<StatusMDFe>("StatusMDFeVinculado", soap::Optional),                                            //
        soap::Member<TipoCTE>("TipoCTE", soap::Optional),                                                           //
        soap::Member<soap::String>("TipoDocumentoFiscal", soap::Optional | soap::Nillable),                         //
        soap::Member<soap::String>("TipoIcms", soap::Optional | soap::Nillable),                                    //
        soap::Member<TipoModal>("TipoModal", soap::Optional),                                                       //
        soap::Member<TipoOperacao>("TipoOperacao", soap::Optional | soap::Nillable),                                //
        soap::Member<TipoServico>("TipoServico", soap::Optional),                                                   //
        soap::Member<TipoTomador>("TipoTomador", soap::Optional),                                                   //
        soap::Member<Pessoa>("Tomador", soap::Optional | soap::Nillable),                                           //
        soap::Member<Embarcador::Pessoas::Empresa>("TransportadoraEmitente", soap::Optional | soap::Nillable),      //
        soap::Member<soap::TXSDecimal>("ValorBaseIcms", soap::Optional),                                            //
        soap::Member<soap::TXSDecimal>("ValorBaseIcmsDestinatario", soap::Optional),                                //
        soap::Member<soap::TXSDecimal>("ValorBaseIcmsPobreza", soap::Optional),                                     //
        soap::Member<soap::TXSDecimal>("ValorBaseIcmsRemetente", soap::Optional),                                   //
        soap::Member<FreteValor>("ValorFrete", soap::Optional | soap::Nillable),                                    //
        soap::Member<soap::TXSDecimal>("ValorIcmsDestinatario", soap::Optional),                                    //
        soap::Member<soap::TXSDecimal>("ValorIcmsPobreza", soap::Optional),                                         //
        soap::Member<soap::TXSDecimal>("ValorIcmsReduzido", soap::Optional),                                        //
        soap::Member<soap::TXSDecimal>("ValorIcmsRemetente", soap::Optional),                                       //
        soap::Member<soap::TXSDecimal>("ValorIss", soap::Optional),                                                 //
        soap::Member<soap::TXSDecimal>("ValorReducao", soap::Optional),                                             //
        soap::Member<soap::TXSDecimal>("ValorTaxaFeeder", soap::Optional),                                          //
        soap::Member<soap::TXSDecimal>("ValorTotalMercadoria", soap::Optional),                                     //
        soap::Member<Embarcador::Frota::Veiculo>("Veiculo", soap::Optional | soap::Nillable),                       //
        soap::Member<soap::String>("VersaoCTE", soap::Optional | soap::Nillable),                                   //
        soap::Member<soap::String>("XML", soap::Optional | soap::Nillable),                                         //
        soap::Member<soap::String>("XMLAutorizacao", soap::Optional | soap::Nillable),                              //
        soap::Member<soap::String>("XMLCancelamento", soap::Optional | soap::Nillable))
        .Named("WebService.CTe.CTe");
// Pairs the class WebService::CTe::CTe with CTeContract. In the contract above,
// ObservacoesContribuinte spells services::CTe::ArrayOfObservacao in full because inside this
// namespace an unqualified CTe resolves to WebService::CTe. The contract ends with Named and the
// dotted path of its namespace plus class name. That pattern holds for every contract declared
// inside a WebService namespace in these headers and for none declared directly in services.
class CTe : public soap::DataContract<CTe, CTeContract> {};
} // namespace WebService::CTe

// Describes the CargaDocumentos element: the Conhecimentos array of CT-e records, the PesoBruto
// and PesoLiquido weights, ProtocoloCarga and the Valor* amounts. Only Conhecimentos adds
// Nillable; the int and decimal members carry Optional alone. No Named call follows, since this
// contract sits directly in services. The same ordinal ordering applies, which is why
// ValorFreteLiquido comes before ValorICMS ('F' sorts before 'I').
inline constexpr auto CargaDocumentosContract =
    soap::Contract("CargaDocumentos", ns::WebServiceCarga,                                                      //
                   soap::Member<WebService::CTe::ArrayOfCTe>("Conhecimentos", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDecimal>("PesoBruto", soap::Optional),                                 //
                   soap::Member<soap::TXSDecimal>("PesoLiquido", soap::Optional),                               //
                   soap::Member<int>("ProtocoloCarga", soap::Optional),                                         //
                   soap::Member<soap::TXSDecimal>("ValorFrete", soap::Optional),                                //
                   soap::Member<soap::TXSDecimal>("ValorFreteAPagar", soap::Optional),                          //
                   soap::Member<soap::TXSDecimal>("ValorFreteEmbarcador", soap::Optional),                      //
                   soap::Member<soap::TXSDecimal>("ValorFreteLiquido", soap::Optional),                         //
                   soap::Member<soap::TXSDecimal>("ValorICMS", soap::Optional));
// Binds CargaDocumentos to its contract in the same way CTe is bound. The empty body leaves the
// class as nothing more than that pairing. It is reached as services::CargaDocumentos, the form
// used in the instantiation in CargasCTeWebService.cpp.
class CargaDocumentos : public soap::DataContract<CargaDocumentos, CargaDocumentosContract> {};

} // namespace kelda::services

namespace kelda::soap {
// The extern declaration stops each includer from instantiating this specialization itself, so
// they all share the explicit instantiation in CargasCTeWebService.cpp. The template arguments
// here must match those in that file exactly.
extern template class DataContract<services::WebService::CTe::CTe, services::WebService::CTe::CTeContract>;
// Same arrangement for CargaDocumentos. The Complementos, Frota, Localidade, Pessoas, PortoNavio,
// ProdutoOperacao and VeiculoMotorista headers are included only in the .cpp, so files that
// include this header do not pull them in.
extern template class DataContract<services::CargaDocumentos, services::CargaDocumentosContract>;
} // namespace kelda::soap
