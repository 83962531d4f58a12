/*
 * Declares the ICTe service contract as one compile-time value, ICTeDecl, and the callable type
 * ICTe, which soap::Invokable builds from that value, so any change to a name, result type,
 * parameter or flag here yields a different ICTe. Each operation pairs a name with a result
 * envelope type and an ordered parameter list. String, array and class parameters are marked
 * soap::Nillable. Int, TipoDocumentoRetorno, TXSDecimal and StreamBody parameters carry no flag.
 * EnviarArquivoXMLCTe takes its StreamBody as its only parameter and answers with RetornoOfstring.
 */
#pragma once
// The CT-e endpoint ICTe: its operations in slot order, each answering with a result envelope, with their
// parameters and the flags each parameter is registered with.

#include "platform/soap/interface.h"
#include "services/cargo/CargasAll.h"
#include "services/fiscal/CTeContracts.h"
#include "services/fiscal/CTeEnvelopes.h"

namespace kelda::services {

// The value must stay a constant expression because ICTe takes it as a template argument, and
// inline lets every file that includes this header share one definition. Operations sit in slot
// order, so inserting or moving one shifts every later slot. Paged queries mostly end with inicio,
// limite. BuscarCTesPorPeriodo follows those two with codigoTipoOperacao and situacao, and
// BuscarTitulosPorPeriodo puts inicio, limite before its dates. BuscarCTesTk puts token third,
// giving five parameters against BuscarCTes's four, while BuscarCTesPorPeriodoTk appends token as
// its eighth. IntegrarDadosCTesAnteriores and IntegrarDadosCTeAnteriores are separate operations
// with different parameters.
inline constexpr auto ICTeDecl = soap::Interface(
    "ICTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", //
    soap::Operation<RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU>(
        "BuscarAverbacaoCTes", soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable),
        soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"), soap::Param<int>("inicio"),
        soap::Param<int>("limite")),
    soap::Operation<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>(
        "BuscarCTes", soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable),
        soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"), soap::Param<int>("inicio"),
        soap::Param<int>("limite")),
    soap::Operation<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>(
        "BuscarCTesTk", soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable),
        soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"), soap::Param<soap::String>("token", soap::Nillable),
        soap::Param<int>("inicio"), soap::Param<int>("limite")),
    soap::Operation<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>("BuscarCTesPorCarga",
                                                             soap::Param<int>("protocoloIntegracaoCarga"),
                                                             soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"),
                                                             soap::Param<int>("inicio"), soap::Param<int>("limite")),
    soap::Operation<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>("BuscarCTesPorOcorrencia",
                                                             soap::Param<int>("protocoloIntegracaoOcorrencia"),
                                                             soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"),
                                                             soap::Param<int>("inicio"), soap::Param<int>("limite")),
    soap::Operation<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>(
        "BuscarCTesPorBoleto", soap::Param<soap::String>("nossoNumeroBoleto", soap::Nillable),
        soap::Param<soap::String>("numeroBanco", soap::Nillable),
        soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"), soap::Param<int>("inicio"),
        soap::Param<int>("limite")),
    soap::Operation<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>(
        "BuscarCTesPorPeriodo", soap::Param<soap::String>("dataInicial", soap::Nillable),
        soap::Param<soap::String>("dataFinal", soap::Nillable),
        soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"), soap::Param<int>("inicio"),
        soap::Param<int>("limite"), soap::Param<soap::String>("codigoTipoOperacao", soap::Nillable),
        soap::Param<soap::String>("situacao", soap::Nillable)),
    soap::Operation<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>(
        "BuscarCTesPorPeriodoTk", soap::Param<soap::String>("dataInicial", soap::Nillable),
        soap::Param<soap::String>("dataFinal", soap::Nillable),
        soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"), soap::Param<int>("inicio"),
        soap::Param<int>("limite"), soap::Param<soap::String>("codigoTipoOperacao", soap::Nillable),
        soap::Param<soap::String>("situacao", soap::Nillable), soap::Param<soap::String>("token", soap::Nillable)),
    soap::Operation<RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU>(
        "BuscarCTesComplementaresAguardandoIntegracao", soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"),
        soap::Param<soap::String>("codificarUTF8", soap::Nillable), soap::Param<int>("inicio"),
        soap::Param<int>("limite")),
    soap::Operation<RetornoOfboolean>("ConfirmarIntegracaoCTeComplementar", soap::Param<int>("protocoloCTe")),
    soap::Operation<RetornoOfboolean>("GerarCCe", soap::Param<CamposCCe>("camposCCe", soap::Nillable),
                                      soap::Param<int>("protocoloCTe")),
    soap::Operation<RetornoOfboolean>("EnviarCCe", soap::Param<CCe>("cce", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("ConfirmarRecebimentoCancelamentoCTeComplementar",
                                      soap::Param<int>("protocoloCTe")),
    soap::Operation<RetornoOfCTepIzbOyUQ>("BuscarCTePorProtocolo", soap::Param<int>("protocoloCTe"),
                                          soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno")),
    soap::Operation<RetornoOfboolean>("InformarPrevisaoPagamentoCTe", soap::Param<int>("protocoloCTe"),
                                      soap::Param<soap::String>("dataPrevisaoPagamento", soap::Nillable),
                                      soap::Param<soap::String>("observacao", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("ConfirmarPagamentoCTe", soap::Param<int>("protocoloCTe"),
                                      soap::Param<soap::String>("dataPagamento", soap::Nillable),
                                      soap::Param<soap::String>("observacao", soap::Nillable)),
    soap::Operation<RetornoOfPaginacaoOfint51p1vPsU>("BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta",
                                                     soap::Param<int>("inicio"), soap::Param<int>("limite")),
    soap::Operation<RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU>(
        "BuscarTitulosPorPeriodo", soap::Param<int>("inicio"), soap::Param<int>("limite"),
        soap::Param<soap::String>("dataInicial", soap::Nillable),
        soap::Param<soap::String>("dataFinal", soap::Nillable)),
    soap::Operation<RetornoOfCTepIzbOyUQ>("BuscarCTeCanceladoPorProtocolo", soap::Param<int>("protocoloCTe"),
                                          soap::Param<soap::String>("statusCTe", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("ConfirmarConsultaCTeCancelado", soap::Param<int>("protocoloCTe")),
    soap::Operation<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>("BuscarOutrosDocsPorPeriodo",
                                                             soap::Param<soap::String>("dataInicial", soap::Nillable),
                                                             soap::Param<soap::String>("dataFinal", soap::Nillable),
                                                             soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"),
                                                             soap::Param<int>("inicio"), soap::Param<int>("limite")),
    soap::Operation<RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU>(
        "BuscarFaturaCTes", soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable),
        soap::Param<TipoDocumentoRetorno>("tipoDocumentoRetorno"), soap::Param<int>("inicio"),
        soap::Param<int>("limite")),
    soap::Operation<RetornoOfboolean>(
        "QuitarTituloCTe", soap::Param<int>("codigoTitulo"), soap::Param<soap::String>("dataPagamento", soap::Nillable),
        soap::Param<soap::String>("observacao", soap::Nillable), soap::Param<soap::TXSDecimal>("valorAcrescimo"),
        soap::Param<soap::TXSDecimal>("valorDesconto")),
    soap::Operation<RetornoOfFaturasCTepIzbOyUQ>("BuscarFaturasCTePorProtocolo", soap::Param<int>("protocoloCTe")),
    soap::Operation<RetornoOfDocumentosCTepIzbOyUQ>("BuscarNotaFiscal",
                                                    soap::Param<soap::String>("chaveNFe", soap::Nillable)),
    soap::Operation<RetornoOfPaginacaoOfint51p1vPsU>("BuscarCTesFaturadosPendenteDeIntegracao",
                                                     soap::Param<int>("inicio"), soap::Param<int>("limite")),
    soap::Operation<RetornoOfboolean>("ConfirmarIntegracaoCTeFaturado", soap::Param<int>("protocoloCTe")),
    soap::Operation<RetornoOfArrayOfSituacaoCTepIzbOyUQ>("VerificarSituacaoCTe",
                                                         soap::Param<ArrayOfstring>("chavesCTe", soap::Nillable)),
    soap::Operation<RetornoOfstring>("EnviarArquivoXMLCTe", soap::Param<StreamBody>("arquivo")),
    soap::Operation<RetornoOfboolean>(
        "AnularCTe", soap::Param<int>("protocoloCTe"), soap::Param<soap::String>("dataEventoDesacordo", soap::Nillable),
        soap::Param<soap::TXSDecimal>("valorCTeSustituicao"), soap::Param<soap::String>("cnpjTomador", soap::Nillable),
        soap::Param<soap::String>("observacaoCTeAnulacao", soap::Nillable),
        soap::Param<soap::String>("observacaoCTeSustituicao", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("IntegrarDadosCTesAnteriores",
                                      soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable),
                                      soap::Param<Embarcador::CTe::ArrayOfCTe>("Ctes", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("IntegrarCTesAnteriores",
                                      soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable),
                                      soap::Param<ArrayOfTokenCte>("TokensXMLCtes", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("ReemitirCTesRejeitados", soap::Param<int>("protocoloCarga")),
    soap::Operation<RetornoOfboolean>("RetornarIntegracaoPagamento", soap::Param<RetornoIntegracaoPagamento>(
                                                                         "retornoIntegracaoPagamento", soap::Nillable)),
    soap::Operation<RetornoOfCTe_S2VakUsz>("BuscarCTePorChave", soap::Param<soap::String>("chaveCTe", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("EnviarCTeAnterior", soap::Param<Embarcador::CTe::CTe>("cte", soap::Nillable),
                                      soap::Param<soap::String>("numeroCarga", soap::Nillable),
                                      soap::Param<soap::String>("numeroBooking", soap::Nillable),
                                      soap::Param<soap::String>("numeroOS", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("EnviarDadosAverbacao",
                                      soap::Param<DadosAverbacao>("dadosAverbacao", soap::Nillable),
                                      soap::Param<soap::String>("numeroCarga", soap::Nillable),
                                      soap::Param<soap::String>("numeroBooking", soap::Nillable),
                                      soap::Param<soap::String>("numeroOS", soap::Nillable)),
    soap::Operation<RetornoOfArrayOfDadosAverbacao_S2VakUsz>("BuscarDadosAverbacao",
                                                             soap::Param<soap::String>("chaveCTe", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("SalvarDadosDoMercante",
                                      soap::Param<DadosDoMercante>("dadosDoMercante", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("IntegrarDadosCTeAnteriores",
                                      soap::Param<DadosCTes>("dadosCtes", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("RealizarAnulacaoGerencial",
                                      soap::Param<RequestAnulacaoGerencial>("requestAnulacao", soap::Nillable)),
    soap::Operation<RetornoOfboolean>("EnviarCTe", soap::Param<Embarcador::CTe::CTe>("cte", soap::Nillable),
                                      soap::Param<int>("protocoloCarga")));
using ICTe = soap::Invokable<ICTeDecl>;

} // namespace kelda::services
