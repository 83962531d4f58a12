/*
 * Declares the SOAP contracts for an invoice record carried with a load and for its delivery
 * receipt, both in ns::EmbarcadorNFe, each bound to an empty class through DataContract.
 * NotaFiscal sits in the nested Embarcador::NFe namespace and gets a dotted name through Named.
 * Canhoto stays directly in kelda::services, and NotaFiscal embeds a Canhoto member, so a receipt
 * can travel inside its invoice. Every member of both contracts is Optional. The extern template
 * block at the end matches the explicit instantiations in CargasNFe.cpp.
 */
#pragma once
// The NF-e as the service carries it with a load, and its delivery receipt.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

namespace Embarcador::NFe {
// Every TXSDecimal member is Optional without Nillable: the ICMS rate and bases, weights, volumes,
// and the Valor* freight and tax parts. Strings, parties and nested objects add Nillable. Dates
// such as DataEmissao and DataPrevisao are strings, and so is PesoMiligrama. Destinatario,
// Emitente, Expedidor, Recebedor and Tomador use Pessoa, while Transportador uses
// Embarcador::Pessoas::Empresa. Members follow ordinal order of element names, uppercase before
// lowercase, so CFOPPredominante precedes Canhoto and ValorST precedes ValorSeguro. Named adds the
// dotted name Embarcador.NFe.NotaFiscal to this contract.
inline constexpr auto NotaFiscalContract =
    soap::Contract("NotaFiscal", ns::EmbarcadorNFe,                                                               //
                   soap::Member<soap::TXSDecimal>("AliquotaICMS", soap::Optional),                                //
                   soap::Member<soap::TXSDecimal>("BaseCalculoICMS", soap::Optional),                             //
                   soap::Member<soap::TXSDecimal>("BaseCalculoST", soap::Optional),                               //
                   soap::Member<soap::String>("CFOPPredominante", soap::Optional | soap::Nillable),               //
                   soap::Member<Canhoto>("Canhoto", soap::Optional | soap::Nillable),                             //
                   soap::Member<soap::String>("Chave", soap::Optional | soap::Nillable),                          //
                   soap::Member<soap::String>("ChaveCTe", soap::Optional | soap::Nillable),                       //
                   soap::Member<ClassificacaoNFe>("ClassificacaoNFe", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::String>("CodigoIntegracaoCliente", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::String>("CodigoProduto", soap::Optional | soap::Nillable),                  //
                   soap::Member<NotaFiscalContabilizacao>("Contabilizacao", soap::Optional | soap::Nillable),     //
                   soap::Member<ArrayOfContainer>("Containeres", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::TXSDecimal>("Cubagem", soap::Optional),                                     //
                   soap::Member<soap::String>("DataEmissao", soap::Optional | soap::Nillable),                    //
                   soap::Member<soap::String>("DataEmissaoDT", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("DataHoraCriacaoEmbrcador", soap::Optional | soap::Nillable),       //
                   soap::Member<soap::String>("DataPrevisao", soap::Optional | soap::Nillable),                   //
                   soap::Member<soap::String>("DescricaoMercadoria", soap::Optional | soap::Nillable),            //
                   soap::Member<Pessoa>("Destinatario", soap::Optional | soap::Nillable),                         //
                   soap::Member<bool>("DocumentoRecebidoViaNOTFIS", soap::Optional),                              //
                   soap::Member<Pessoa>("Emitente", soap::Optional | soap::Nillable),                             //
                   soap::Member<Pessoa>("Expedidor", soap::Optional | soap::Nillable),                            //
                   soap::Member<soap::String>("GrauRisco", soap::Optional | soap::Nillable),                      //
                   soap::Member<soap::String>("IBGEInicioPrestacao", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("InformacoesComplementares", soap::Optional | soap::Nillable),      //
                   soap::Member<soap::TXSDecimal>("KMRota", soap::Optional),                                      //
                   soap::Member<soap::String>("MasterBL", soap::Optional | soap::Nillable),                       //
                   soap::Member<soap::TXSDecimal>("MetroCubico", soap::Optional),                                 //
                   soap::Member<ModalidadePagamentoFrete>("ModalidadeFrete", soap::Optional),                     //
                   soap::Member<soap::String>("Modelo", soap::Optional | soap::Nillable),                         //
                   soap::Member<soap::String>("ModeloVeicular", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("NCMPredominante", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("NaturezaOP", soap::Optional | soap::Nillable),                     //
                   soap::Member<int>("Numero", soap::Optional),                                                   //
                   soap::Member<soap::String>("NumeroCanhoto", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("NumeroCarregamento", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("NumeroControleCliente", soap::Optional | soap::Nillable),          //
                   soap::Member<soap::String>("NumeroDT", soap::Optional | soap::Nillable),                       //
                   soap::Member<soap::String>("NumeroDocumentoEmbarcador", soap::Optional | soap::Nillable),      //
                   soap::Member<soap::String>("NumeroOutroDocumento", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::String>("NumeroPedido", soap::Optional | soap::Nillable),                   //
                   soap::Member<soap::String>("NumeroReferenciaEDI", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("NumeroRomaneio", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("NumeroSolicitacao", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("NumeroTransporte", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("ObsPlaca", soap::Optional | soap::Nillable),                       //
                   soap::Member<soap::String>("ObsTransporte", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("Observacao", soap::Optional | soap::Nillable),                     //
                   soap::Member<soap::String>("PINSuframa", soap::Optional | soap::Nillable),                     //
                   soap::Member<soap::TXSDecimal>("PesoAferido", soap::Optional),                                 //
                   soap::Member<soap::TXSDecimal>("PesoBruto", soap::Optional),                                   //
                   soap::Member<soap::TXSDecimal>("PesoLiquido", soap::Optional),                                 //
                   soap::Member<soap::String>("PesoMiligrama", soap::Optional | soap::Nillable),                  //
                   soap::Member<Embarcador::Pedido::ArrayOfProduto>("Produtos", soap::Optional | soap::Nillable), //
                   soap::Member<int>("Protocolo", soap::Optional),                                                //
                   soap::Member<soap::TXSDecimal>("QuantidadePallets", soap::Optional),                           //
                   soap::Member<Pessoa>("Recebedor", soap::Optional | soap::Nillable),                            //
                   soap::Member<soap::String>("Rota", soap::Optional | soap::Nillable),                           //
                   soap::Member<soap::String>("Serie", soap::Optional | soap::Nillable),                          //
                   soap::Member<SituacaoNFeSefaz>("SituacaoNFeSefaz", soap::Optional),                            //
                   soap::Member<soap::String>("SubRota", soap::Optional | soap::Nillable),                        //
                   soap::Member<TipoCargaEmbarcador>("TipoCarga", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("TipoDeCarga", soap::Optional | soap::Nillable),                    //
                   soap::Member<soap::String>("TipoDocumento", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("TipoOperacao", soap::Optional | soap::Nillable),                   //
                   soap::Member<TipoOperacaoNotaFiscal>("TipoOperacaoNotaFiscal", soap::Optional),                //
                   soap::Member<Pessoa>("Tomador", soap::Optional | soap::Nillable),                              //
                   soap::Member<Embarcador::Pessoas::Empresa>("Transportador", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("Ultimos7DigitosNumeroPedido", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::TXSDecimal>("Valor", soap::Optional),                                       //
                   soap::Member<soap::TXSDecimal>("ValorCOFINS", soap::Optional),                                 //
                   soap::Member<soap::TXSDecimal>("ValorComponenteAdValorem", soap::Optional),                    //
                   soap::Member<soap::TXSDecimal>("ValorComponenteAdicionalEntrega", soap::Optional),             //
                   soap::Member<soap::TXSDecimal>("ValorComponenteDescarga", soap::Optional),                     //
                   soap::Member<soap::TXSDecimal>("ValorComponenteFreteCrossDocking", soap::Optional),            //
                   soap::Member<soap::TXSDecimal>("ValorComponentePedagio", soap::Optional),                      //
                   soap::Member<soap::TXSDecimal>("ValorDesconto", soap::Optional),                               //
                   soap::Member<soap::TXSDecimal>("ValorFrete", soap::Optional),                                  //
                   soap::Member<soap::TXSDecimal>("ValorFreteLiquido", soap::Optional),                           //
                   soap::Member<soap::TXSDecimal>("ValorICMS", soap::Optional),                                   //
                   soap::Member<soap::TXSDecimal>("ValorIPI", soap::Optional),                                    //
                   soap::Member<soap::TXSDecimal>("ValorImpostoImportacao", soap::Optional),                      //
                   soap::Member<soap::TXSDecimal>("ValorOutros", soap::Optional),                                 //
                   soap::Member<soap::TXSDecimal>("ValorPIS", soap::Optional),                                    //
                   soap::Member<soap::TXSDecimal>("ValorST", soap::Optional),                                     //
                   soap::Member<soap::TXSDecimal>("ValorSeguro", soap::Optional),                                 //
                   soap::Member<soap::TXSDecimal>("ValorTotalProdutos", soap::Optional),                          //
                   soap::Member<Embarcador::Frota::Veiculo>("Veiculo", soap::Optional | soap::Nillable),          //
                   soap::Member<ArrayOfVolume>("Volumes", soap::Optional | soap::Nillable),                       //
                   soap::Member<soap::TXSDecimal>("VolumesTotal", soap::Optional))
        .Named("Embarcador.NFe.NotaFiscal");
// Because this class lives in Embarcador::NFe, code outside that namespace has to qualify it, as
// CargasNFe.cpp and the extern declaration below do. A NotaFiscal named elsewhere without that
// path is a different name.
class NotaFiscal : public soap::DataContract<NotaFiscal, NotaFiscalContract> {};
} // namespace Embarcador::NFe

// ImagemCanhotoBase64 is a plain Nillable string, so encoding the image is left to the code that
// fills it, and NomeImagemCanhoto carries its file name alongside. Latitude and Longitude are
// strings rather than decimals. Protocolo is an int, and the three typed members SituacaoCanhoto,
// SituacaoDigitalizacaoCanhoto and TipoCanhoto are Optional without Nillable, while the strings
// are all Nillable.
inline constexpr auto CanhotoContract =
    soap::Contract("Canhoto", ns::EmbarcadorNFe,                                                               //
                   soap::Member<soap::String>("ChaveAcesso", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("DataEntregaNota", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("DataEnvioCanhoto", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("ImagemCanhotoBase64", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("Latitude", soap::Optional | soap::Nillable),                    //
                   soap::Member<soap::String>("Longitude", soap::Optional | soap::Nillable),                   //
                   soap::Member<soap::String>("NomeImagemCanhoto", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::String>("Observacao", soap::Optional | soap::Nillable),                  //
                   soap::Member<int>("Protocolo", soap::Optional),                                             //
                   soap::Member<SituacaoCanhoto>("SituacaoCanhoto", soap::Optional),                           //
                   soap::Member<SituacaoDigitalizacaoCanhoto>("SituacaoDigitalizacaoCanhoto", soap::Optional), //
                   soap::Member<TipoCanhoto>("TipoCanhoto", soap::Optional));
// NotaFiscalContract already names Canhoto as a member type before this definition, so the name
// Canhoto must be declared by the time that contract is parsed. This class supplies the full
// definition through its DataContract base.
class Canhoto : public soap::DataContract<Canhoto, CanhotoContract> {};

} // namespace kelda::services

namespace kelda::soap {
// The extern declaration spells out the nested Embarcador::NFe path for both the class and its
// contract. This must match the explicit instantiation in CargasNFe.cpp exactly for includers to
// use that instantiation.
extern template class DataContract<services::Embarcador::NFe::NotaFiscal,
                                   services::Embarcador::NFe::NotaFiscalContract>;
// Pairs with the Canhoto instantiation in CargasNFe.cpp, so code that embeds or uses Canhoto does
// not instantiate its base again.
extern template class DataContract<services::Canhoto, services::CanhotoContract>;
} // namespace kelda::soap
