/*
 * Declares the INFe service contract as the compile-time value INFeDecl and the callable type
 * INFe, which is built from that value, so any change to a name, result type, parameter or flag
 * here yields a different INFe. String, array and class parameters are marked soap::Nillable, and
 * int, TXSDecimal and StreamBody parameters are not. The one date-time parameter,
 * dataEntregaNotaCliente, is marked as well, unlike dataEvento in IMDFe. Every StreamBody
 * operation takes that body as its only parameter and answers with RetornoOfstring.
 */
#pragma once
// The NF-e endpoint INFe: its operations in slot order, each answering with a result envelope, with their
// parameters and the flags each parameter is registered with.

#include "platform/soap/interface.h"
#include "services/cargo/CargasAll.h"
#include "services/fiscal/NFeContracts.h"

namespace kelda::services {

// Operations occupy slots in the listed order, so inserting or moving one shifts every later slot.
// The name protocolo has the type WebService::Carga::Protocolos in most operations that take it,
// but it is a plain int in ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais and BuscarCanhoto.
// IntegrarNotasFiscaisComAverbacaoeValePedagio repeats IntegrarNotasFiscais's two parameters and
// appends Averbacao and ValePedagio. ExcluirNotaFiscalPorChave and ExcluirNotaFiscal both start
// with protocolo, then take chaveNFe as a string or protocoloNotaFiscal as an int.
// IntegrarNotaFiscal alone answers with RetornoOfint.
inline constexpr auto INFeDecl = soap::Interface(
    "INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", //
    soap::Operation<RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU>(
        "BuscarNotasFiscaisVinculadas", soap::Param<int>("protocoloCarga"), soap::Param<int>("protocoloPedido"),
        soap::Param<soap::String>("chaveCTe", soap::Nillable), soap::Param<int>("inicio"), soap::Param<int>("limite")),
    soap::Operation<RetornoOfstring>("EnviarStreamImagemCanhoto", soap::Param<StreamBody>("imagem")),
    soap::Operation<RetornoOfboolean>("EnviarImagemCanhotoLeituraOCR", soap::Param<int>("usuario"),
                                      soap::Param<soap::String>("tokenImagem", soap::Nillable)),
    soap::Operation<RetornoOfboolean>(
        "EnviarImagemCanhoto", soap::Param<soap::String>("latitude", soap::Nillable),
        soap::Param<soap::String>("longitude", soap::Nillable), soap::Param<int>("usuario"),
        soap::Param<int>("canhoto"), soap::Param<soap::String>("tokenImagem", soap::Nillable),
        soap::Param<soap::TXSDateTime>("dataEntregaNotaCliente", soap::Nillable),
        soap::Param<soap::String>("chaveNFe", soap::Nillable), soap::Param<int>("numeroNota"),
        soap::Param<int>("serieNota"), soap::Param<soap::String>("cnpjCpfEmissor", soap::Nillable)),
    soap::Operation<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU>(
        "BuscarCargasAguardandoNotasFiscais", soap::Param<int>("inicio"), soap::Param<int>("limite"),
        soap::Param<soap::String>("codigoTipoOperacao", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("ConfirmarRecebimentoCargaAguardandoNotasFiscais",
                                      soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable)),
    soap::Operation<RetornoOfstring>("EnviarArquivoXMLNFe", soap::Param<StreamBody>("arquivo")),
    soap::Operation<RetornoOfboolean>("IntegrarNotasFiscais",
                                      soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable),
                                      soap::Param<ArrayOfTokenNF>("TokensXMLNotasFiscais", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("IntegrarNotasFiscaisComAverbacaoeValePedagio",
                                      soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable),
                                      soap::Param<ArrayOfTokenNF>("TokensXMLNotasFiscais", soap::Nillable),
                                      soap::Param<Averbacao>("Averbacao", soap::Nillable),
                                      soap::Param<MDFe::ValePedagio>("ValePedagio", soap::Nillable)),
    soap::Operation<RetornoOfint>("IntegrarNotaFiscal", soap::Param<TokenNF>("tokenXML", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("InformarCancelamentoNotaFiscal", soap::Param<int>("protocoloNFe")),
    soap::Operation<RetornoOfboolean>("IntegrarNotaFiscalPorPedido",
                                      soap::Param<WebService::Carga::Pedido>("Pedido", soap::Nillable),
                                      soap::Param<TokenNF>("TokenXMLNotaFiscal", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("SolicitarNotasFiscais", soap::Param<int>("protocoloCarga")),
    soap::Operation<RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU>(
        "BuscarCanhotosAvulsos", soap::Param<int>("protocoloIntegracaoCarga"), soap::Param<int>("inicio"),
        soap::Param<int>("limite")),
    soap::Operation<RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU>(
        "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario", soap::Param<int>("inicio"),
        soap::Param<int>("limite")),
    soap::Operation<RetornoOfboolean>("ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
                                      soap::Param<int>("protocoloNFe")),
    soap::Operation<RetornoOfboolean>("ExcluirNotaFiscalPorChave",
                                      soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable),
                                      soap::Param<soap::String>("chaveNFe", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("ExcluirNotaFiscal",
                                      soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable),
                                      soap::Param<int>("protocoloNotaFiscal")),
    soap::Operation<RetornoOfboolean>("RemoverNotaFiscal",
                                      soap::Param<WebService::Carga::NotaFiscal>("notaFiscal", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("InformarNotasFiscaisPorNumeroControle",
                                      soap::Param<Embarcador::NFe::ArrayOfNotaFiscal>("notasFiscais", soap::Nillable),
                                      soap::Param<soap::String>("NumeroControle", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("InformarDadosContabeisNotaFiscal",
                                      soap::Param<Embarcador::NFe::ArrayOfNotaFiscal>("notasFiscais", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("IntegrarDadosNotasFiscais",
                                      soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable),
                                      soap::Param<Embarcador::NFe::ArrayOfNotaFiscal>("notasFiscais", soap::Nillable)),
    soap::Operation<RetornoOfstring>("EnviarStreamImagemOcorrencia", soap::Param<StreamBody>("imagem")),
    soap::Operation<RetornoOfboolean>("EnviarDigitalizacaoCanhoto",
                                      soap::Param<Canhoto>("canhotoIntegracao", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("EnviarImagemOcorrencia", soap::Param<int>("usuario"),
                                      soap::Param<int>("ocorrencia"),
                                      soap::Param<soap::String>("tokenImagem", soap::Nillable)),
    soap::Operation<RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU>(
        "BuscarCanhotosNotasFiscaisDigitalizados", soap::Param<int>("inicio"), soap::Param<int>("limite")),
    soap::Operation<RetornoOfboolean>("ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais",
                                      soap::Param<int>("protocolo")),
    soap::Operation<RetornoOfCanhotoNotaFiscal6G1AQy_Sx>("BuscarCanhoto", soap::Param<int>("protocolo")),
    soap::Operation<RetornoOfCanhotoNotaFiscal6G1AQy_Sx>("BuscarCanhotoPorChaveNFe",
                                                         soap::Param<soap::String>("chaveNFe", soap::Nillable)),
    soap::Operation<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX>(
        "SolicitarCancelamentoDoPedido", soap::Param<int>("protocoloIntegracaoPedido"),
        soap::Param<soap::String>("motivoDoCancelamento", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("EnvioNFeColeta", soap::Param<soap::String>("numeroOS", soap::Nillable),
                                      soap::Param<soap::String>("numeroContainer", soap::Nillable),
                                      soap::Param<soap::TXSDecimal>("taraContainer"),
                                      soap::Param<ArrayOfstring>("listaLacres", soap::Nillable),
                                      soap::Param<ArrayOfstring>("listaChaves", soap::Nillable)),
    soap::Operation<RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU>(
        "BuscarNotasPorNumeroCarga", soap::Param<ArrayOfstring>("numerosCarga", soap::Nillable),
        soap::Param<soap::String>("dataCriacaoCargaInicial", soap::Nillable),
        soap::Param<soap::String>("dataCriacaoCargaFinal", soap::Nillable),
        soap::Param<soap::String>("codigoIntegracaoFilial", soap::Nillable),
        soap::Param<soap::String>("destinatario", soap::Nillable),
        soap::Param<soap::String>("codigoTipoOperacao", soap::Nillable)),
    soap::Operation<RetornoOfstring>("EnviarXMLNotaFiscal", soap::Param<StreamBody>("arquivo")),
    soap::Operation<RetornoOfboolean>("VincularNotaFiscal",
                                      soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable),
                                      soap::Param<ArrayOfNotaFiscalChave>("listaNotasFiscaisChaves", soap::Nillable)));
using INFe = soap::Invokable<INFeDecl>;

} // namespace kelda::services
