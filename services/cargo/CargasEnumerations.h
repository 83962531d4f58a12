/*
 * Builds a compile-time table of the cargo service's enumerated types. Each entry pairs a wire
 * type name, an XML namespace constant from CargasNamespaces.h and an ordered list of value
 * strings in one soap::DeclareEnumeration call, and a using-alias turns that declaration into a
 * C++ type through soap::Enumeration. The entries fall into three groups by namespace constant:
 * ns::Enumeradores first, then ns::EmbarcadorEnumeradores, and ns::Enumerador for the last entry
 * alone. No declaration refers to another and nothing here holds mutable state, so entries can be
 * added or moved within the file without affecting the others.
 */
#pragma once
// Enumerations of the cargo endpoint: values in ordinal order, spelled as the wire spells them.

#include "services/cargo/CargasNamespaces.h"

namespace kelda::services {

namespace Enumeradores {
// The only entry nested in a C++ namespace, so callers write Enumeradores::UnidadeMedida. It is
// also the only DeclareEnumeration call with a fourth argument, a dotted
// "Enumeradores.UnidadeMedida" string; entries that copy this one must not copy that argument
// unless they need it too. Positions run from M3 at 0 to M3_ST at 6, so the two cubic-metre
// spellings are distinct values six places apart.
inline constexpr auto UnidadeMedidaDecl = soap::DeclareEnumeration(
    "UnidadeMedida", ns::Enumeradores, {"M3", "KG", "TON", "UN", "LT", "MMBTU", "M3_ST"}, "Enumeradores.UnidadeMedida");
using UnidadeMedida = soap::Enumeration<UnidadeMedidaDecl>;
} // namespace Enumeradores

// The type-name string is passed separately from the C++ identifier, so renaming the alias never
// changes the wire name. Here the string ends in "CTE" in capitals, while StatusAverbacaoCTe and
// TipoAverbacaoCTe below end in "CTe"; each string must stay exactly as written.
inline constexpr auto FormaAverbacaoCTEDecl =
    soap::DeclareEnumeration("FormaAverbacaoCTE", ns::Enumeradores, {"Definitiva", "Provisoria"});
using FormaAverbacaoCTE = soap::Enumeration<FormaAverbacaoCTEDecl>;

inline constexpr auto OpcaoSimNaoDecl =
    soap::DeclareEnumeration("OpcaoSimNao", ns::Enumeradores, {"Nao", "Sim", "Todos"});
using OpcaoSimNao = soap::Enumeration<OpcaoSimNaoDecl>;

inline constexpr auto StatusAverbacaoCTeDecl = soap::DeclareEnumeration(
    "StatusAverbacaoCTe", ns::Enumeradores,
    {"Pendente", "Sucesso", "Cancelado", "Enviado", "AgEmissao", "AgCancelamento", "Rejeicao", "Todos"});
using StatusAverbacaoCTe = soap::Enumeration<StatusAverbacaoCTeDecl>;

inline constexpr auto StatusMDFeDecl = soap::DeclareEnumeration(
    "StatusMDFe", ns::Enumeradores,
    {"Todos", "EmDigitacao", "Pendente", "Enviado", "Autorizado", "EmEncerramento", "Encerrado", "EmCancelamento",
     "Cancelado", "Rejeicao", "EmitidoContingencia", "AguardandoCompraValePedagio", "EventoInclusaoMotoristaEnviado"});
using StatusMDFe = soap::Enumeration<StatusMDFeDecl>;

// Nenhum holds position 0, so a value that has never been set sits there, and Producao and
// Homologacao take 1 and 2.
inline constexpr auto TipoAmbienteDecl =
    soap::DeclareEnumeration("TipoAmbiente", ns::Enumeradores, {"Nenhum", "Producao", "Homologacao"});
using TipoAmbiente = soap::Enumeration<TipoAmbienteDecl>;

// Two values only: Autorizacao at 0 and Cancelamento at 1. This list is independent of
// FormaAverbacaoCTE even though both describe the same averbacao records.
inline constexpr auto TipoAverbacaoCTeDecl =
    soap::DeclareEnumeration("TipoAverbacaoCTe", ns::Enumeradores, {"Autorizacao", "Cancelamento"});
using TipoAverbacaoCTe = soap::Enumeration<TipoAverbacaoCTeDecl>;

inline constexpr auto TipoCTEDecl =
    soap::DeclareEnumeration("TipoCTE", ns::Enumeradores, {"Todos", "Normal", "Complemento", "Anulacao", "Substituto"});
using TipoCTE = soap::Enumeration<TipoCTEDecl>;

// NFe is at 0 both here and in TipoDocumentoCTe below, but the second and third values differ (CTe
// and CTouNF here, NF and Outros there), so these two lists cannot be swapped for one another by
// position.
inline constexpr auto TipoDocumentoAnulacaoDecl =
    soap::DeclareEnumeration("TipoDocumentoAnulacao", ns::Enumeradores, {"NFe", "CTe", "CTouNF"});
using TipoDocumentoAnulacao = soap::Enumeration<TipoDocumentoAnulacaoDecl>;

inline constexpr auto TipoDocumentoAverbacaoDecl =
    soap::DeclareEnumeration("TipoDocumentoAverbacao", ns::Enumeradores, {"Conhecimento", "OrdemServico"});
using TipoDocumentoAverbacao = soap::Enumeration<TipoDocumentoAverbacaoDecl>;

// NF at position 1 is a separate value from NFe at 0; the wire strings differ only by the final
// letter.
inline constexpr auto TipoDocumentoCTeDecl =
    soap::DeclareEnumeration("TipoDocumentoCTe", ns::Enumeradores, {"NFe", "NF", "Outros"});
using TipoDocumentoCTe = soap::Enumeration<TipoDocumentoCTeDecl>;

// Two page orientations at positions 0 and 1, with no neutral value; every value of this type is
// one of the two.
inline constexpr auto TipoImpressaoDecl =
    soap::DeclareEnumeration("TipoImpressao", ns::Enumeradores, {"Retrato", "Paisagem"});
using TipoImpressao = soap::Enumeration<TipoImpressaoDecl>;

// Pago 0, A_Pagar 1, Outros 2. ModalidadePagamentoFrete repeats these three at the same positions
// and adds NaoDefinido at 3, so the two types agree on the first three positions but not on the
// fourth.
inline constexpr auto TipoPagamentoDecl =
    soap::DeclareEnumeration("TipoPagamento", ns::Enumeradores, {"Pago", "A_Pagar", "Outros"});
using TipoPagamento = soap::Enumeration<TipoPagamentoDecl>;

// Two values only, Fisica at 0 and Juridica at 1, with no neutral value.
inline constexpr auto TipoPessoaDecl = soap::DeclareEnumeration("TipoPessoa", ns::Enumeradores, {"Fisica", "Juridica"});
using TipoPessoa = soap::Enumeration<TipoPessoaDecl>;

// Outros is the final value at position 3. New values placed after it keep the existing positions,
// while inserting before it moves Outros to a new position.
inline constexpr auto TipoPropostaFeederDecl =
    soap::DeclareEnumeration("TipoPropostaFeeder", ns::Enumeradores, {"Mercosul", "Alianca", "HSBR", "Outros"});
using TipoPropostaFeeder = soap::Enumeration<TipoPropostaFeederDecl>;

// Both TAC values come first, at 0 and 1, and Outros is at 2.
inline constexpr auto TipoProprietarioVeiculoDecl =
    soap::DeclareEnumeration("TipoProprietarioVeiculo", ns::Enumeradores, {"TACAgregado", "TACIndependente", "Outros"});
using TipoProprietarioVeiculo = soap::Enumeration<TipoProprietarioVeiculoDecl>;

// Nenhum at 0 marks no apportionment; Peso at 1 and Valor at 2 are the two bases. Compare
// ParametroRateioFormula, which has a separate, longer list of apportionment bases with different
// spelling.
inline constexpr auto TipoRateioProdutosDecl =
    soap::DeclareEnumeration("TipoRateioProdutos", ns::Enumeradores, {"Nenhum", "Peso", "Valor"});
using TipoRateioProdutos = soap::Enumeration<TipoRateioProdutosDecl>;

// Remetente is at 0 here but at 1 in TipoTomador, which starts with NaoInformado. Example:
// Destinatario is 3 here and 4 there, so a position copied from one type into the other picks a
// different party.
inline constexpr auto TipoSeguroDecl = soap::DeclareEnumeration(
    "TipoSeguro", ns::Enumeradores,
    {"Remetente", "Expedidor", "Recebedor", "Destinatario", "Emitente_CTE", "Tomador_Servico"});
using TipoSeguro = soap::Enumeration<TipoSeguroDecl>;

// Values 0 to 4 are freight service types and 5 to 7 are passenger, valuables and baggage
// services, all in one list. Redespacho is at 2 here, at 3 in TipoServicoCarga and at 6 in
// TipoServicoMultimodal.
inline constexpr auto TipoServicoDecl =
    soap::DeclareEnumeration("TipoServico", ns::Enumeradores,
                             {"Normal", "SubContratacao", "Redespacho", "RedIntermediario", "ServVinculadoMultimodal",
                              "TransporteDePessoas", "TransporteDeValores", "ExcessoDeBagagem"});
using TipoServico = soap::Enumeration<TipoServicoDecl>;

// NaoInformado at 0 and Outros at 6 bracket the five party roles. Intermediario at 5 has no
// counterpart in TipoSeguro, so not every value here has a match there.
inline constexpr auto TipoTomadorDecl = soap::DeclareEnumeration(
    "TipoTomador", ns::Enumeradores,
    {"NaoInformado", "Remetente", "Expedidor", "Recebedor", "Destinatario", "Intermediario", "Outros"});
using TipoTomador = soap::Enumeration<TipoTomadorDecl>;

// First entry under ns::EmbarcadorEnumeradores; from here down to VazioDecl every declaration uses
// that namespace constant instead of ns::Enumeradores. NaoDefinido at 0 and Outros at 5 are the
// fallback values.
inline constexpr auto AcondicionamentoCargaDecl =
    soap::DeclareEnumeration("AcondicionamentoCarga", ns::EmbarcadorEnumeradores,
                             {"NaoDefinido", "Paletizado", "Estivado", "Pendurado", "Granel", "Outros"});
using AcondicionamentoCarga = soap::Enumeration<AcondicionamentoCargaDecl>;

inline constexpr auto ClassificacaoNFeDecl =
    soap::DeclareEnumeration("ClassificacaoNFe", ns::EmbarcadorEnumeradores,
                             {"Todos", "SemClassificacao", "Revenda", "NaoRevenda", "NFEletronicos", "GrandesVolumes",
                              "MateriaPrima", "Retira", "VM"});
using ClassificacaoNFe = soap::Enumeration<ClassificacaoNFeDecl>;

// Domingo at 0 through Sabado at 6, the same Sunday-first order as tm_wday in the C library, so a
// weekday index counted that way lines up with these positions.
inline constexpr auto DiaSemanaDecl = soap::DeclareEnumeration(
    "DiaSemana", ns::EmbarcadorEnumeradores, {"Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado"});
using DiaSemana = soap::Enumeration<DiaSemanaDecl>;

inline constexpr auto DirecaoViagemMultimodalDecl = soap::DeclareEnumeration(
    "DirecaoViagemMultimodal", ns::EmbarcadorEnumeradores, {"Todos", "Norte", "Sul", "Leste", "Oeste"});
using DirecaoViagemMultimodal = soap::Enumeration<DirecaoViagemMultimodalDecl>;

// Positions run from SemInstrucaoFormal at 0 to Doutorado at 6; any comparison of two values by
// position depends on this order, so new levels must go where they belong and not simply be
// appended.
inline constexpr auto EscolaridadeDecl =
    soap::DeclareEnumeration("Escolaridade", ns::EmbarcadorEnumeradores,
                             {"SemInstrucaoFormal", "EnsinoFundamental", "EnsinoMedio", "EnsinoSuperior",
                              "PosGraduacao", "Mestrado", "Doutorado"});
using Escolaridade = soap::Enumeration<EscolaridadeDecl>;

// Outros is first here, at position 0, unlike most lists in this file where Outros is last.
inline constexpr auto EstadoCivilDecl = soap::DeclareEnumeration(
    "EstadoCivil", ns::EmbarcadorEnumeradores, {"Outros", "Solteiro", "Casado", "Divorciado", "Desquitado", "Viuvo"});
using EstadoCivil = soap::Enumeration<EstadoCivilDecl>;

// Two values: FerroviaOrigem at 0 and FerroviaDestino at 1.
inline constexpr auto FerroviaResponsavelDecl =
    soap::DeclareEnumeration("FerroviaResponsavel", ns::EmbarcadorEnumeradores, {"FerroviaOrigem", "FerroviaDestino"});
using FerroviaResponsavel = soap::Enumeration<FerroviaResponsavelDecl>;

// Collect is at 0 here but at 1 in PagamentoMaritimo, which puts NaoDefinido first. Example:
// PrepaidAbroad is 2 here and 3 there, although the wire string is the same.
inline constexpr auto FretePrepaidDecl =
    soap::DeclareEnumeration("FretePrepaid", ns::EmbarcadorEnumeradores, {"Collect", "Prepaid", "PrepaidAbroad"});
using FretePrepaid = soap::Enumeration<FretePrepaidDecl>;

// Three values: ContribuinteICMS at 0, ContribuinteIsento at 1 and NaoContribuinte at 2.
inline constexpr auto IndicadorIEDecl = soap::DeclareEnumeration(
    "IndicadorIE", ns::EmbarcadorEnumeradores, {"ContribuinteICMS", "ContribuinteIsento", "NaoContribuinte"});
using IndicadorIE = soap::Enumeration<IndicadorIEDecl>;

// Coleta is at 1 and Entrega at 2 here, after NaoInformado at 0; TipoPedido below puts Entrega at
// 0 and Coleta at 1, so the two types order the same words differently.
inline constexpr auto IndicativoColetaEntregaDecl = soap::DeclareEnumeration(
    "IndicativoColetaEntrega", ns::EmbarcadorEnumeradores, {"NaoInformado", "Coleta", "Entrega"});
using IndicativoColetaEntrega = soap::Enumeration<IndicativoColetaEntregaDecl>;

// Im01 to Im15 take positions 0 to 14 and Im99 takes 15, so the number in the string equals the
// position plus one only up to Im15. A value added between Im15 and Im99 would move Im99 to a new
// position.
inline constexpr auto InformacaoManuseioDecl =
    soap::DeclareEnumeration("InformacaoManuseio", ns::EmbarcadorEnumeradores,
                             {"Im01", "Im02", "Im03", "Im04", "Im05", "Im06", "Im07", "Im08", "Im09", "Im10", "Im11",
                              "Im12", "Im13", "Im14", "Im15", "Im99"});
using InformacaoManuseio = soap::Enumeration<InformacaoManuseioDecl>;

// Same first three values and positions as TipoPagamento, with NaoDefinido appended at 3 instead
// of leading the list.
inline constexpr auto ModalidadePagamentoFreteDecl = soap::DeclareEnumeration(
    "ModalidadePagamentoFrete", ns::EmbarcadorEnumeradores, {"Pago", "A_Pagar", "Outros", "NaoDefinido"});
using ModalidadePagamentoFrete = soap::Enumeration<ModalidadePagamentoFreteDecl>;

// The four route values are pairs of the same two words in different order: PortoPorta 1,
// PortaPorto 2, PortaPorta 3, PortoPorto 4, with Nenhum at 0. Check which word comes first when
// matching a string.
inline constexpr auto ModalPropostaMultimodalDecl =
    soap::DeclareEnumeration("ModalPropostaMultimodal", ns::EmbarcadorEnumeradores,
                             {"Nenhum", "PortoPorta", "PortaPorto", "PortaPorta", "PortoPorto"});
using ModalPropostaMultimodal = soap::Enumeration<ModalPropostaMultimodalDecl>;

// Two values: NFModelo01Avulsa at 0 and Produtor at 1.
inline constexpr auto ModeloNotaFiscalDecl =
    soap::DeclareEnumeration("ModeloNotaFiscal", ns::EmbarcadorEnumeradores, {"NFModelo01Avulsa", "Produtor"});
using ModeloNotaFiscal = soap::Enumeration<ModeloNotaFiscalDecl>;

// Four purchase modes at positions 0 to 3, with no neutral value, so every value of this type
// names a specific mode.
inline constexpr auto ModoCompraValePedagioTargetDecl =
    soap::DeclareEnumeration("ModoCompraValePedagioTarget", ns::EmbarcadorEnumeradores,
                             {"CartaoTarget", "PedagioTagViaFacil", "PedagioTagVeloe", "PedagioTagMoveMais"});
using ModoCompraValePedagioTarget = soap::Enumeration<ModoCompraValePedagioTargetDecl>;

// NaoDefinido at 0 shifts each value of FretePrepaid up by one, so the same wire strings carry
// different positions in the two types.
inline constexpr auto PagamentoMaritimoDecl = soap::DeclareEnumeration(
    "PagamentoMaritimo", ns::EmbarcadorEnumeradores, {"NaoDefinido", "Collect", "Prepaid", "PrepaidAbroad"});
using PagamentoMaritimo = soap::Enumeration<PagamentoMaritimoDecl>;

inline constexpr auto ParametroRateioFormulaDecl = soap::DeclareEnumeration(
    "ParametroRateioFormula", ns::EmbarcadorEnumeradores,
    {"todos", "peso", "distancia", "porNotaFiscal", "ValorMercadoria", "porCTe", "porValorCTe", "MetroCubico",
     "porFracionadaTonelada", "porFracionadaMetroCubico", "PesoLiquido", "Volume"});
using ParametroRateioFormula = soap::Enumeration<ParametroRateioFormulaDecl>;

// NaoInformado at 0 is followed by the three tax regimes, SimplesNacional at 1 through
// LucroPresumido at 3.
inline constexpr auto RegimeTributarioDecl = soap::DeclareEnumeration(
    "RegimeTributario", ns::EmbarcadorEnumeradores, {"NaoInformado", "SimplesNacional", "LucroReal", "LucroPresumido"});
using RegimeTributario = soap::Enumeration<RegimeTributarioDecl>;

// Cancelada at 0, EmCancelamento at 1, CancelamentoRejeitado at 2 and AguardandoAprovacao at 3.
// SituacaoCancelamentoCarga below also has EmCancelamento at 1 but Cancelada at 2, so the two
// types agree on one of these positions and not the other.
inline constexpr auto RetornoSolicitacaoCancelamentoDecl =
    soap::DeclareEnumeration("RetornoSolicitacaoCancelamento", ns::EmbarcadorEnumeradores,
                             {"Cancelada", "EmCancelamento", "CancelamentoRejeitado", "AguardandoAprovacao"});
using RetornoSolicitacaoCancelamento = soap::Enumeration<RetornoSolicitacaoCancelamentoDecl>;

// AguardandoAprovacao is at 0 here and at 3 in RetornoSolicitacaoCancelamento; the string is the
// same in both types but the position is not.
inline constexpr auto SituacaoAlteracaoPedidoDecl =
    soap::DeclareEnumeration("SituacaoAlteracaoPedido", ns::EmbarcadorEnumeradores,
                             {"AguardandoAprovacao", "AguardandoAprovacaoTransportador", "Aprovada", "Reprovada"});
using SituacaoAlteracaoPedido = soap::Enumeration<SituacaoAlteracaoPedidoDecl>;

// States 0 to 5 are outcomes and waiting steps, 6 to 11 name the waits on individual documents and
// integration, and 12 and 13 cover approval of the request. New states go after
// SolicitacaoReprovada at 13 so that existing positions are kept.
inline constexpr auto SituacaoCancelamentoCargaDecl = soap::DeclareEnumeration(
    "SituacaoCancelamentoCarga", ns::EmbarcadorEnumeradores,
    {"AgConfirmacao", "EmCancelamento", "Cancelada", "RejeicaoCancelamento", "Anulada", "Reprovada",
     "AgCancelamentoMDFe", "AgCancelamentoAverbacaoMDFe", "AgCancelamentoCTe", "AgCancelamentoAverbacaoCTe",
     "AgIntegracao", "FinalizandoCancelamento", "AgAprovacaoSolicitacao", "SolicitacaoReprovada"});
using SituacaoCancelamentoCarga = soap::Enumeration<SituacaoCancelamentoCargaDecl>;

// Todas at 0 is a filter value ahead of the eight states, so Pendente is at 1 and Cancelado at 8.
inline constexpr auto SituacaoCanhotoDecl =
    soap::DeclareEnumeration("SituacaoCanhoto", ns::EmbarcadorEnumeradores,
                             {"Todas", "Pendente", "Justificado", "RecebidoFisicamente", "Extraviado",
                              "EntregueMotorista", "EnviadoCliente", "RecebidoCliente", "Cancelado"});
using SituacaoCanhoto = soap::Enumeration<SituacaoCanhotoDecl>;

// Todas is not at the start of this list: it sits at 15, between Anulada at 14 and
// PermiteCTeManual at 16. Code that expects a leading "all" value, as in SituacaoCanhoto, would be
// off here. The string PendeciaDocumentos at 5 is the wire spelling and must be matched exactly.
inline constexpr auto SituacaoCargaDecl = soap::DeclareEnumeration(
    "SituacaoCarga", ns::EmbarcadorEnumeradores,
    {"NaLogistica", "Nova", "CalculoFrete", "AgTransportador", "AgNFe", "PendeciaDocumentos", "AgImpressaoDocumentos",
     "ProntoTransporte", "EmTransporte", "LiberadoPagamento", "Encerrada", "Cancelada", "AgIntegracao", "EmTransbordo",
     "Anulada", "Todas", "PermiteCTeManual"});
using SituacaoCarga = soap::Enumeration<SituacaoCargaDecl>;

// Autorizada, Cancelada and Denegada hold positions 0, 1 and 2, the same as in SituacaoNFeSefaz,
// which has only those three values. Values from 3 up exist only in this type, ending with
// AnuladoGerencialmente.
inline constexpr auto SituacaoCTeSefazDecl =
    soap::DeclareEnumeration("SituacaoCTeSefaz", ns::EmbarcadorEnumeradores,
                             {"Autorizada", "Cancelada", "Denegada", "Rejeitada", "Pendente", "Enviada", "Inutilizada",
                              "EmDigitacao", "EmCancelamento", "EmInutilizacao", "Anulado", "AguardandoAssinatura",
                              "AguardandoAssinaturaCancelamento", "AguardandoAssinaturaInutilizacao",
                              "AguardandoEmissaoEmail", "AguardandoNFSe", "ContingenciaFSDA", "AnuladoGerencialmente"});
using SituacaoCTeSefaz = soap::Enumeration<SituacaoCTeSefazDecl>;

// The strings AgAprovocao at 2 and Todas at 0 are written exactly as the wire spells them;
// changing a spelling here changes what is sent and accepted. Cancelada at 5 uses the feminine
// ending, while SituacaoCanhoto uses Cancelado.
inline constexpr auto SituacaoDigitalizacaoCanhotoDecl = soap::DeclareEnumeration(
    "SituacaoDigitalizacaoCanhoto", ns::EmbarcadorEnumeradores,
    {"Todas", "PendenteDigitalizacao", "AgAprovocao", "Digitalizado", "DigitalizacaoRejeitada", "Cancelada"});
using SituacaoDigitalizacaoCanhoto = soap::Enumeration<SituacaoDigitalizacaoCanhotoDecl>;

// SemSitaucao at 0 and RecibidoDeMRDR at 1 are wire spellings and must stay as written; the
// remaining values run to DesativadoCriadoComErro at 8.
inline constexpr auto SituacaoFilialDecl = soap::DeclareEnumeration(
    "SituacaoFilial", ns::EmbarcadorEnumeradores,
    {"SemSitaucao", "RecibidoDeMRDR", "RequisitoDeCompra", "PrecoPadraoEstimado", "ProntoTodosUsuarios",
     "IntencaoDescontinuar", "EmDescontinuacao", "Descontinuado", "DesativadoCriadoComErro"});
using SituacaoFilial = soap::Enumeration<SituacaoFilialDecl>;

// A three-value list that matches the first three positions of SituacaoCTeSefaz.
inline constexpr auto SituacaoNFeSefazDecl =
    soap::DeclareEnumeration("SituacaoNFeSefaz", ns::EmbarcadorEnumeradores, {"Autorizada", "Cancelada", "Denegada"});
using SituacaoNFeSefaz = soap::Enumeration<SituacaoNFeSefazDecl>;

inline constexpr auto SituacaoRetornoFreteRotaDecl =
    soap::DeclareEnumeration("SituacaoRetornoFreteRota", ns::EmbarcadorEnumeradores,
                             {"Todos", "FreteValido", "TabelaNaoEncontrada", "NaoEncontrouTipoCarga",
                              "NaoEncontrouModeloVeicularCarga", "MaisQueUmaTabelaParaRota"});
using SituacaoRetornoFreteRota = soap::Enumeration<SituacaoRetornoFreteRotaDecl>;

inline constexpr auto SituacaoTrackingDocumentacaoDecl = soap::DeclareEnumeration(
    "SituacaoTrackingDocumentacao", ns::EmbarcadorEnumeradores, {"Todos", "SemRegistros", "TodosRegistros"});
using SituacaoTrackingDocumentacao = soap::Enumeration<SituacaoTrackingDocumentacaoDecl>;

// NaoDefinido at 0, then seven status values ending with PVGerado at 7; EXPEXPParcialDistrib at 5
// repeats EXP in its wire spelling.
inline constexpr auto StatusEXPDecl =
    soap::DeclareEnumeration("StatusEXP", ns::EmbarcadorEnumeradores,
                             {"NaoDefinido", "AguardandoDistrib", "PEGerado", "EXPCancelada", "PEParcialGerado",
                              "EXPEXPParcialDistrib", "Distrib", "PVGerado"});
using StatusEXP = soap::Enumeration<StatusEXPDecl>;

inline constexpr auto StatusPedidoEmbarcadorDecl =
    soap::DeclareEnumeration("StatusPedidoEmbarcador", ns::EmbarcadorEnumeradores,
                             {"Todos", "NaoDefinido", "Aberto", "BloqueadoPorRegra", "BloqueadoPorVerba",
                              "AguardandoSalesForce", "Liberado", "Encerrado"});
using StatusPedidoEmbarcador = soap::Enumeration<StatusPedidoEmbarcadorDecl>;

// Three area shapes, Raio 0, Poligono 1 and Ponto 2, with no neutral value.
inline constexpr auto TipoAreaDecl =
    soap::DeclareEnumeration("TipoArea", ns::EmbarcadorEnumeradores, {"Raio", "Poligono", "Ponto"});
using TipoArea = soap::Enumeration<TipoAreaDecl>;

// Nenhum at 0, Tonelada at 1 and MetroCubito at 2; the last string is the wire spelling, which
// differs from MetroCubico in ParametroRateioFormula.
inline constexpr auto TipoCalculoCargaFracionadaDecl = soap::DeclareEnumeration(
    "TipoCalculoCargaFracionada", ns::EmbarcadorEnumeradores, {"Nenhum", "Tonelada", "MetroCubito"});
using TipoCalculoCargaFracionada = soap::Enumeration<TipoCalculoCargaFracionadaDecl>;

// Two values: Cancelamento at 0 and Anulacao at 1.
inline constexpr auto TipoCancelamentoCargaDecl =
    soap::DeclareEnumeration("TipoCancelamentoCarga", ns::EmbarcadorEnumeradores, {"Cancelamento", "Anulacao"});
using TipoCancelamentoCarga = soap::Enumeration<TipoCancelamentoCargaDecl>;

// NFe at 1 and CTe at 4 are separate values, and CTeSubcontratacao at 3 also starts with CTe, so
// matching on a prefix would be ambiguous.
inline constexpr auto TipoCanhotoDecl = soap::DeclareEnumeration(
    "TipoCanhoto", ns::EmbarcadorEnumeradores, {"Todos", "NFe", "Avulso", "CTeSubcontratacao", "CTe"});
using TipoCanhoto = soap::Enumeration<TipoCanhotoDecl>;

inline constexpr auto TipoCarroceriaDecl = soap::DeclareEnumeration(
    "TipoCarroceria", ns::EmbarcadorEnumeradores,
    {"NaoAplicavel", "Aberta", "FechadaBau", "Graneleira", "PortaContainer", "Utilitario", "Sider", "Todos"});
using TipoCarroceria = soap::Enumeration<TipoCarroceriaDecl>;

// The letter case of the CTe prefix varies: CTeRodoviario at 3 and CTeMultimodal at 4 against
// CTEAquaviario at 5; each string must keep its own case.
inline constexpr auto TipoCobrancaMultimodalDecl = soap::DeclareEnumeration(
    "TipoCobrancaMultimodal", ns::EmbarcadorEnumeradores,
    {"Nenhum", "BLLongoCurso", "NotaFiscalServico", "CTeRodoviario", "CTeMultimodal", "CTEAquaviario"});
using TipoCobrancaMultimodal = soap::Enumeration<TipoCobrancaMultimodalDecl>;

// NaoComercial at 0, then eight roles; values from 1 up each name a role, so 0 is the only value
// that means no commercial role.
inline constexpr auto TipoComercialDecl =
    soap::DeclareEnumeration("TipoComercial", ns::EmbarcadorEnumeradores,
                             {"NaoComercial", "Vendedor", "Gerente", "Supervisor", "GerenteNacional", "GerenteRede",
                              "GerenteArea", "Promotor", "SupervisorDanone"});
using TipoComercial = soap::Enumeration<TipoComercialDecl>;

inline constexpr auto TipoComponenteFreteDecl =
    soap::DeclareEnumeration("TipoComponenteFrete", ns::EmbarcadorEnumeradores,
                             {"TODOS", "ICMS", "PEDAGIO", "DESCARGA", "FRETE", "ADVALOREM", "ISS", "OUTROS", "ValorKM",
                              "ValorKMExcedente", "CLIENTE", "PISCONFIS", "INCONSISTENTE"});
using TipoComponenteFrete = soap::Enumeration<TipoComponenteFreteDecl>;

// Poupança at 2 contains a non-ASCII character, so the bytes of that literal depend on the file's
// encoding and the compiler's execution character set; keep both unchanged or the wire spelling
// changes.
inline constexpr auto TipoContaBancoDecl = soap::DeclareEnumeration("TipoContaBanco", ns::EmbarcadorEnumeradores,
                                                                    {"Nenhum", "Corrente", "Poupança", "Salario"});
using TipoContaBanco = soap::Enumeration<TipoContaBancoDecl>;

// Nenhum is at 0 and Outros is at 38 with more values after it, so the list is neither sorted nor
// closed by Outros; append new hull types after Psv to keep every existing position.
// LançamentoDeLinhas holds a non-ASCII character and depends on the source encoding like Poupança
// above.
inline constexpr auto TipoEmbarcacaoDecl = soap::DeclareEnumeration("TipoEmbarcacao", ns::EmbarcadorEnumeradores,
                                                                    {"Nenhum",
                                                                     "Alvarenga",
                                                                     "Barcaca",
                                                                     "BarcacaPropulsada",
                                                                     "Cargueiro",
                                                                     "CatamaraMisto",
                                                                     "CatamaraPassageiros",
                                                                     "ChataCargueira",
                                                                     "ChataGraneleira",
                                                                     "ChataMista",
                                                                     "ChataTanque",
                                                                     "Empurrador",
                                                                     "Estimulacao",
                                                                     "FerryBoat",
                                                                     "Flotel",
                                                                     "Flutuante",
                                                                     "CabreaGuindaste",
                                                                     "LanchaMista",
                                                                     "LanchaPassageiros",
                                                                     "LanchaPratico",
                                                                     "ManuseioDeEspias",
                                                                     "Pesquisa",
                                                                     "Rebocador",
                                                                     "Suprimento",
                                                                     "Transbordador",
                                                                     "CargaPesada",
                                                                     "Frigorifico",
                                                                     "Glp",
                                                                     "Graneleiro",
                                                                     "MineroPetroleiro",
                                                                     "MultiProposito",
                                                                     "NavioCisterna",
                                                                     "Passageiros",
                                                                     "Petroleiro",
                                                                     "PortaConteiner",
                                                                     "TanqueQuimico",
                                                                     "RoRo",
                                                                     "Draga",
                                                                     "Outros",
                                                                     "Balsa",
                                                                     "Dsv",
                                                                     "Swath",
                                                                     "Rov",
                                                                     "Ahts",
                                                                     "Ut4000",
                                                                     "Ut750",
                                                                     "Rsv",
                                                                     "TanqueGlp",
                                                                     "PatrolVessel",
                                                                     "TanqueGnl",
                                                                     "LançamentoDeLinhas",
                                                                     "BarcoAMotor",
                                                                     "BalsaMotorizada",
                                                                     "Mpsv",
                                                                     "Pesqueiro",
                                                                     "Psv"});
using TipoEmbarcacao = soap::Enumeration<TipoEmbarcacaoDecl>;

// NaoInformado at 0 is followed by five emission modes, which mix grouped and individual emission
// by order or by invoice; EmitePorNotaFiscalAgrupadaEntrePedidos at 5 is the newest position.
inline constexpr auto TipoEmissaoCTeDocumentosDecl = soap::DeclareEnumeration(
    "TipoEmissaoCTeDocumentos", ns::EmbarcadorEnumeradores,
    {"NaoInformado", "EmitePorPedidoAgrupado", "EmitePorNotaFiscalAgrupada", "EmitePorNotaFiscalIndividual",
     "EmitePorPedidoIndividual", "EmitePorNotaFiscalAgrupadaEntrePedidos"});
using TipoEmissaoCTeDocumentos = soap::Enumeration<TipoEmissaoCTeDocumentosDecl>;

// Two values: Transportador at 0 and Motorista at 1.
inline constexpr auto TipoFavorecidoCIOTDecl =
    soap::DeclareEnumeration("TipoFavorecidoCIOT", ns::EmbarcadorEnumeradores, {"Transportador", "Motorista"});
using TipoFavorecidoCIOT = soap::Enumeration<TipoFavorecidoCIOTDecl>;

// Filial is at 0 and Matriz at 1, so the head office is not the first value.
inline constexpr auto TipoFilialDecl =
    soap::DeclareEnumeration("TipoFilial", ns::EmbarcadorEnumeradores, {"Filial", "Matriz", "Agencia"});
using TipoFilial = soap::Enumeration<TipoFilialDecl>;

inline constexpr auto TipoIMODecl =
    soap::DeclareEnumeration("TipoIMO", ns::EmbarcadorEnumeradores, {"Todos", "ApenasIMO", "TodosDocumentos"});
using TipoIMO = soap::Enumeration<TipoIMODecl>;

// UsarPadrao at 0 defers to a default, while SempreIncluir at 1 and NuncaIncluir at 2 force the
// choice either way.
inline constexpr auto TipoInclusaoPedagioBaseCalculoICMSDecl = soap::DeclareEnumeration(
    "TipoInclusaoPedagioBaseCalculoICMS", ns::EmbarcadorEnumeradores, {"UsarPadrao", "SempreIncluir", "NuncaIncluir"});
using TipoInclusaoPedagioBaseCalculoICMS = soap::Enumeration<TipoInclusaoPedagioBaseCalculoICMSDecl>;

// NaoInformada at 0 and NaoPossuiIntegracao at 1 come before the integration targets; the
// remaining values are in no alphabetical order, so append new ones after the last value to keep
// every existing position.
inline constexpr auto TipoIntegracaoDecl = soap::DeclareEnumeration("TipoIntegracao", ns::EmbarcadorEnumeradores,
                                                                    {"NaoInformada",
                                                                     "NaoPossuiIntegracao",
                                                                     "Avior",
                                                                     "FTP",
                                                                     "Email",
                                                                     "Avon",
                                                                     "Natura",
                                                                     "OpenTech",
                                                                     "AngelLira",
                                                                     "SemParar",
                                                                     "BrasilRisk",
                                                                     "Buonny",
                                                                     "NOX",
                                                                     "Carrefour",
                                                                     "GoldenService",
                                                                     "GPA",
                                                                     "CIOT",
                                                                     "BuonnyRNTRC",
                                                                     "Ortec",
                                                                     "APIGoogle",
                                                                     "VovedOvuvezuverCIOT",
                                                                     "Magalog",
                                                                     "MundialRisk",
                                                                     "DiariaMotoristaProprio",
                                                                     "Piracanjuba",
                                                                     "OnixSat",
                                                                     "Trafegus",
                                                                     "Marfrig",
                                                                     "Minerva",
                                                                     "Sascar",
                                                                     "Logiun",
                                                                     "InteliPost",
                                                                     "GPAMDFe",
                                                                     "Target",
                                                                     "Raster",
                                                                     "GPAEscrituracaoCTe",
                                                                     "VovedOvuvezuver",
                                                                     "MagalogMDFe",
                                                                     "Omnilink",
                                                                     "Autotrac",
                                                                     "UnileverFourKites",
                                                                     "Digibee",
                                                                     "Sighra",
                                                                     "Telerisco",
                                                                     "Krona",
                                                                     "CargoX",
                                                                     "BrasilRiskGestao",
                                                                     "PH",
                                                                     "Infolog",
                                                                     "Ravex",
                                                                     "SmartTracking",
                                                                     "MagalogEscrituracao",
                                                                     "Riachuelo",
                                                                     "Boticario",
                                                                     "MercadoLivre",
                                                                     "Repom",
                                                                     "MixTelematics",
                                                                     "SaintGobain",
                                                                     "Toledo",
                                                                     "A52",
                                                                     "Intercement",
                                                                     "Adagio",
                                                                     "PagBem",
                                                                     "Trizy",
                                                                     "ANTT",
                                                                     "Qbit",
                                                                     "AX",
                                                                     "Sefaz",
                                                                     "Positron",
                                                                     "Ultragaz",
                                                                     "GVSAT",
                                                                     "Kaboo",
                                                                     "SAD",
                                                                     "Correios",
                                                                     "SystemSat",
                                                                     "Getrak",
                                                                     "Michelin",
                                                                     "KuehneNagel",
                                                                     "Dansales",
                                                                     "DBTrans",
                                                                     "Emillenium",
                                                                     "DTe",
                                                                     "MicDta",
                                                                     "VTEX",
                                                                     "TelhaNorte",
                                                                     "Vtrack",
                                                                     "QualP",
                                                                     "CadastrosMulti",
                                                                     "Totvs",
                                                                     "Gadle",
                                                                     "Cobasi",
                                                                     "A2",
                                                                     "Pamcard",
                                                                     "Onetrust",
                                                                     "MarfrigOrdemEmbarque",
                                                                     "InforDoc",
                                                                     "Sintegra",
                                                                     "Isis",
                                                                     "Magalu",
                                                                     "GSW",
                                                                     "DPA",
                                                                     "DPACiot",
                                                                     "CTASmart",
                                                                     "Havan",
                                                                     "Frota162",
                                                                     "Dexco",
                                                                     "Spytruck",
                                                                     "Intercab",
                                                                     "Link",
                                                                     "RastreamentoCSX",
                                                                     "Traffilog",
                                                                     "Protheus",
                                                                     "Unilever",
                                                                     "NSTech",
                                                                     "Simonetti",
                                                                     "Marisa",
                                                                     "Deca"});
using TipoIntegracao = soap::Enumeration<TipoIntegracaoDecl>;

inline constexpr auto TipoModalDecl =
    soap::DeclareEnumeration("TipoModal", ns::EmbarcadorEnumeradores,
                             {"Todos", "Rodoviario", "Aereo", "Aquaviario", "Ferroviario", "Dutoviario", "Multimodal"});
using TipoModal = soap::Enumeration<TipoModalDecl>;

inline constexpr auto TipoModeloVeicularCargaDecl =
    soap::DeclareEnumeration("TipoModeloVeicularCarga", ns::EmbarcadorEnumeradores,
                             {"SemModeloVeicular", "Todos", "Geral", "Reboque", "Tracao"});
using TipoModeloVeicularCarga = soap::Enumeration<TipoModeloVeicularCargaDecl>;

inline constexpr auto TipoMotoristaDecl =
    soap::DeclareEnumeration("TipoMotorista", ns::EmbarcadorEnumeradores, {"Todos", "Proprio", "Terceiro"});
using TipoMotorista = soap::Enumeration<TipoMotoristaDecl>;

// Two values: Entrada at 0 and Saida at 1.
inline constexpr auto TipoOperacaoNotaFiscalDecl =
    soap::DeclareEnumeration("TipoOperacaoNotaFiscal", ns::EmbarcadorEnumeradores, {"Entrada", "Saida"});
using TipoOperacaoNotaFiscal = soap::Enumeration<TipoOperacaoNotaFiscalDecl>;

// Declaracao 0, Dutoviario 1, Outros 2.
inline constexpr auto TipoOutroDocumentoDecl =
    soap::DeclareEnumeration("TipoOutroDocumento", ns::EmbarcadorEnumeradores, {"Declaracao", "Dutoviario", "Outros"});
using TipoOutroDocumento = soap::Enumeration<TipoOutroDocumentoDecl>;

// SemPgto at 0 means no payment; the three payment means follow at 1 to 3.
inline constexpr auto TipoPagamentoCIOTDecl = soap::DeclareEnumeration(
    "TipoPagamentoCIOT", ns::EmbarcadorEnumeradores, {"SemPgto", "Cartao", "Deposito", "Transferencia"});
using TipoPagamentoCIOT = soap::Enumeration<TipoPagamentoCIOTDecl>;

// Nenhum at 0 and Outro at 1, singular here unlike the Outros used in many other lists, come
// before the kinship values, which end with Esposo at 17.
inline constexpr auto TipoParentescoDecl =
    soap::DeclareEnumeration("TipoParentesco", ns::EmbarcadorEnumeradores,
                             {"Nenhum", "Outro", "Pai", "Mae", "Filhos", "Irmao", "Avo", "Neto", "Tio", "Sobrinho",
                              "Bisavo", "Bisneto", "Primo", "Trisavo", "Trineto", "TioAvo", "SobrinhoNeto", "Esposo"});
using TipoParentesco = soap::Enumeration<TipoParentescoDecl>;

// Entrega at 0, Coleta at 1 and Reentrega at 2; see IndicativoColetaEntrega for the opposite order
// of the first two words.
inline constexpr auto TipoPedidoDecl =
    soap::DeclareEnumeration("TipoPedido", ns::EmbarcadorEnumeradores, {"Entrega", "Coleta", "Reentrega"});
using TipoPedido = soap::Enumeration<TipoPedidoDecl>;

// NaoDefinido at 0, Probe at 1 and Termografo at 2.
inline constexpr auto TipoProbeDecl =
    soap::DeclareEnumeration("TipoProbe", ns::EmbarcadorEnumeradores, {"NaoDefinido", "Probe", "Termografo"});
using TipoProbe = soap::Enumeration<TipoProbeDecl>;

// TakePayFeeder at 5 and TAkePayCabotagem at 6 differ in the case of their second letter; keep
// each exactly as written, since each is its own wire string.
inline constexpr auto TipoPropostaMultimodalDecl =
    soap::DeclareEnumeration("TipoPropostaMultimodal", ns::EmbarcadorEnumeradores,
                             {"Nenhum", "CargaFechada", "CargaFracionada", "Feeder", "VAS", "TakePayFeeder",
                              "TAkePayCabotagem", "NoShowCabotagem", "FaturamentoContabilidade"});
using TipoPropostaMultimodal = soap::Enumeration<TipoPropostaMultimodalDecl>;

// Nenhum at 0, Proprio at 1 and Soc at 2.
inline constexpr auto TipoPropriedadeContainerDecl =
    soap::DeclareEnumeration("TipoPropriedadeContainer", ns::EmbarcadorEnumeradores, {"Nenhum", "Proprio", "Soc"});
using TipoPropriedadeContainer = soap::Enumeration<TipoPropriedadeContainerDecl>;

// Two values with no neutral one: Proprio at 0 and Terceiros at 1.
inline constexpr auto TipoPropriedadeVeiculoDecl =
    soap::DeclareEnumeration("TipoPropriedadeVeiculo", ns::EmbarcadorEnumeradores, {"Proprio", "Terceiros"});
using TipoPropriedadeVeiculo = soap::Enumeration<TipoPropriedadeVeiculoDecl>;

// NaoAplicavel at 0 and Outros at 6; VAN at 4 is the only value here written in capitals.
inline constexpr auto TipoRodadoDecl =
    soap::DeclareEnumeration("TipoRodado", ns::EmbarcadorEnumeradores,
                             {"NaoAplicavel", "Truck", "Toco", "CavaloMecanico", "VAN", "Utilitario", "Outros"});
using TipoRodado = soap::Enumeration<TipoRodadoDecl>;

// NaoInformado is last here, at 8, unlike TipoTomador and TipoEmissaoCTeDocumentos, which put it
// at 0. Redespacho at 3 and RedespachoIntermediario at 4 are separate values with a shared prefix.
inline constexpr auto TipoServicoCargaDecl =
    soap::DeclareEnumeration("TipoServicoCarga", ns::EmbarcadorEnumeradores,
                             {"Normal", "SubContratada", "NormalESubContratada", "Redespacho",
                              "RedespachoIntermediario", "SVMProprio", "SVMTerceiro", "Feeder", "NaoInformado"});
using TipoServicoCarga = soap::Enumeration<TipoServicoCargaDecl>;

// Nenhum at 0 shifts Normal to 1, while Normal is at 0 in TipoServico and TipoServicoCarga.
// Redespacho comes last at 6, after RedespachoIntermediario at 3.
inline constexpr auto TipoServicoMultimodalDecl =
    soap::DeclareEnumeration("TipoServicoMultimodal", ns::EmbarcadorEnumeradores,
                             {"Nenhum", "Normal", "Subcontratacao", "RedespachoIntermediario",
                              "VinculadoMultimodalTerceiro", "VinculadoMultimodalProprio", "Redespacho"});
using TipoServicoMultimodal = soap::Enumeration<TipoServicoMultimodalDecl>;

// Six sub-area kinds from Portaria at 0 to Descarregamento at 5, with no neutral value.
inline constexpr auto TipoTipoSubareaClienteDecl =
    soap::DeclareEnumeration("TipoTipoSubareaCliente", ns::EmbarcadorEnumeradores,
                             {"Portaria", "Patio", "Estacionamento", "Balanca", "Carregamento", "Descarregamento"});
using TipoTipoSubareaCliente = soap::Enumeration<TipoTipoSubareaClienteDecl>;

inline constexpr auto TipoTrackingDocumentacaoDecl =
    soap::DeclareEnumeration("TipoTrackingDocumentacao", ns::EmbarcadorEnumeradores, {"Todos", "Cabotagem", "Feeder"});
using TipoTrackingDocumentacao = soap::Enumeration<TipoTrackingDocumentacaoDecl>;

// Four traffic kinds from Proprio at 0 to Rodoviario at 3, with no neutral value.
inline constexpr auto TipoTrafegoDecl = soap::DeclareEnumeration("TipoTrafego", ns::EmbarcadorEnumeradores,
                                                                 {"Proprio", "Mutuo", "Rodoferroviario", "Rodoviario"});
using TipoTrafego = soap::Enumeration<TipoTrafegoDecl>;

inline constexpr auto TipoUltimoPontoRoteirizacaoDecl =
    soap::DeclareEnumeration("TipoUltimoPontoRoteirizacao", ns::EmbarcadorEnumeradores,
                             {"Todos", "Retornando", "AteOrigem", "PontoMaisDistante"});
using TipoUltimoPontoRoteirizacao = soap::Enumeration<TipoUltimoPontoRoteirizacaoDecl>;

// Tracao at 0 and Reboque at 1, the reverse of their order in TipoModeloVeicularCarga, where
// Reboque is 3 and Tracao 4.
inline constexpr auto TipoVeiculoDecl =
    soap::DeclareEnumeration("TipoVeiculo", ns::EmbarcadorEnumeradores, {"Tracao", "Reboque"});
using TipoVeiculo = soap::Enumeration<TipoVeiculoDecl>;

// Kilograms are written Quilograma here and KG in Enumeradores::UnidadeMedida, so values of the
// two unit types do not share strings. TI at 3 is kept as the wire writes it.
inline constexpr auto UnidadeDeMedidaCTeAereoDecl =
    soap::DeclareEnumeration("UnidadeDeMedidaCTeAereo", ns::EmbarcadorEnumeradores,
                             {"Quilograma", "QuilogramaBruto", "Litros", "TI", "Unidades"});
using UnidadeDeMedidaCTeAereo = soap::Enumeration<UnidadeDeMedidaCTeAereoDecl>;

// Revenda at 0 here and at 2 in ClassificacaoNFe; the same string has a different position in the
// two types.
inline constexpr auto UsoMaterialDecl = soap::DeclareEnumeration(
    "UsoMaterial", ns::EmbarcadorEnumeradores, {"Revenda", "ContinuacaoProcessamento", "Consumo", "Imobilizado"});
using UsoMaterial = soap::Enumeration<UsoMaterialDecl>;

inline constexpr auto VazioDecl =
    soap::DeclareEnumeration("Vazio", ns::EmbarcadorEnumeradores, {"Todos", "Ida", "Volta"});
using Vazio = soap::Enumeration<VazioDecl>;

// The only entry that uses ns::Enumerador, a separate constant from ns::Enumeradores above, so it
// belongs to whatever namespace that constant names. Nenhum at 0 is followed by issuer codes up to
// SEJUSP at 16; SJ at 13 and SJS at 12 are separate values with a shared prefix.
inline constexpr auto OrgaoEmissorRGDecl =
    soap::DeclareEnumeration("OrgaoEmissorRG", ns::Enumerador,
                             {"Nenhum", "SSP", "CNH", "MMA", "DIC", "POF", "IFP", "POM", "IPF", "SES", "MAE", "MEX",
                              "SJS", "SJ", "SPTC", "SECC", "SEJUSP"});
using OrgaoEmissorRG = soap::Enumeration<OrgaoEmissorRGDecl>;

} // namespace kelda::services
