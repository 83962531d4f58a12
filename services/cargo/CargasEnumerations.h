#pragma once
// Enumerations of the cargo endpoint: values in ordinal order, spelled as the wire spells them.

#include "services/cargo/CargasNamespaces.h"

namespace kelda::services {

inline constexpr auto RetornoSolicitacaoCancelamentoDecl =
    soap::DeclareEnumeration("RetornoSolicitacaoCancelamento", ns::EmbarcadorEnumeradores,
                             {"Cancelada", "EmCancelamento", "CancelamentoRejeitado", "AguardandoAprovacao"});
using RetornoSolicitacaoCancelamento = soap::Enumeration<RetornoSolicitacaoCancelamentoDecl>;

inline constexpr auto TipoVeiculoDecl =
    soap::DeclareEnumeration("TipoVeiculo", ns::EmbarcadorEnumeradores, {"Tracao", "Reboque"});
using TipoVeiculo = soap::Enumeration<TipoVeiculoDecl>;

inline constexpr auto TipoCarroceriaDecl = soap::DeclareEnumeration(
    "TipoCarroceria", ns::EmbarcadorEnumeradores,
    {"NaoAplicavel", "Aberta", "FechadaBau", "Graneleira", "PortaContainer", "Utilitario", "Sider", "Todos"});
using TipoCarroceria = soap::Enumeration<TipoCarroceriaDecl>;

inline constexpr auto TipoRodadoDecl =
    soap::DeclareEnumeration("TipoRodado", ns::EmbarcadorEnumeradores,
                             {"NaoAplicavel", "Truck", "Toco", "CavaloMecanico", "VAN", "Utilitario", "Outros"});
using TipoRodado = soap::Enumeration<TipoRodadoDecl>;

inline constexpr auto TipoPropriedadeVeiculoDecl =
    soap::DeclareEnumeration("TipoPropriedadeVeiculo", ns::EmbarcadorEnumeradores, {"Proprio", "Terceiros"});
using TipoPropriedadeVeiculo = soap::Enumeration<TipoPropriedadeVeiculoDecl>;

inline constexpr auto TipoProprietarioVeiculoDecl =
    soap::DeclareEnumeration("TipoProprietarioVeiculo", ns::Enumeradores, {"TACAgregado", "TACIndependente", "Outros"});
using TipoProprietarioVeiculo = soap::Enumeration<TipoProprietarioVeiculoDecl>;

inline constexpr auto ModoCompraValePedagioTargetDecl =
    soap::DeclareEnumeration("ModoCompraValePedagioTarget", ns::EmbarcadorEnumeradores,
                             {"CartaoTarget", "PedagioTagViaFacil", "PedagioTagVeloe", "PedagioTagMoveMais"});
using ModoCompraValePedagioTarget = soap::Enumeration<ModoCompraValePedagioTargetDecl>;

inline constexpr auto SituacaoFilialDecl = soap::DeclareEnumeration(
    "SituacaoFilial", ns::EmbarcadorEnumeradores,
    {"SemSitaucao", "RecibidoDeMRDR", "RequisitoDeCompra", "PrecoPadraoEstimado", "ProntoTodosUsuarios",
     "IntencaoDescontinuar", "EmDescontinuacao", "Descontinuado", "DesativadoCriadoComErro"});
using SituacaoFilial = soap::Enumeration<SituacaoFilialDecl>;

inline constexpr auto UsoMaterialDecl = soap::DeclareEnumeration(
    "UsoMaterial", ns::EmbarcadorEnumeradores, {"Revenda", "ContinuacaoProcessamento", "Consumo", "Imobilizado"});
using UsoMaterial = soap::Enumeration<UsoMaterialDecl>;

inline constexpr auto SituacaoCancelamentoCargaDecl = soap::DeclareEnumeration(
    "SituacaoCancelamentoCarga", ns::EmbarcadorEnumeradores,
    {"AgConfirmacao", "EmCancelamento", "Cancelada", "RejeicaoCancelamento", "Anulada", "Reprovada",
     "AgCancelamentoMDFe", "AgCancelamentoAverbacaoMDFe", "AgCancelamentoCTe", "AgCancelamentoAverbacaoCTe",
     "AgIntegracao", "FinalizandoCancelamento", "AgAprovacaoSolicitacao", "SolicitacaoReprovada"});
using SituacaoCancelamentoCarga = soap::Enumeration<SituacaoCancelamentoCargaDecl>;

inline constexpr auto SituacaoCargaDecl = soap::DeclareEnumeration(
    "SituacaoCarga", ns::EmbarcadorEnumeradores,
    {"NaLogistica", "Nova", "CalculoFrete", "AgTransportador", "AgNFe", "PendeciaDocumentos", "AgImpressaoDocumentos",
     "ProntoTransporte", "EmTransporte", "LiberadoPagamento", "Encerrada", "Cancelada", "AgIntegracao", "EmTransbordo",
     "Anulada", "Todas", "PermiteCTeManual"});
using SituacaoCarga = soap::Enumeration<SituacaoCargaDecl>;

inline constexpr auto TipoCancelamentoCargaDecl =
    soap::DeclareEnumeration("TipoCancelamentoCarga", ns::EmbarcadorEnumeradores, {"Cancelamento", "Anulacao"});
using TipoCancelamentoCarga = soap::Enumeration<TipoCancelamentoCargaDecl>;

inline constexpr auto StatusAverbacaoCTeDecl = soap::DeclareEnumeration(
    "StatusAverbacaoCTe", ns::Enumeradores,
    {"Pendente", "Sucesso", "Cancelado", "Enviado", "AgEmissao", "AgCancelamento", "Rejeicao", "Todos"});
using StatusAverbacaoCTe = soap::Enumeration<StatusAverbacaoCTeDecl>;

inline constexpr auto TipoAverbacaoCTeDecl =
    soap::DeclareEnumeration("TipoAverbacaoCTe", ns::Enumeradores, {"Autorizacao", "Cancelamento"});
using TipoAverbacaoCTe = soap::Enumeration<TipoAverbacaoCTeDecl>;

inline constexpr auto TipoTipoSubareaClienteDecl =
    soap::DeclareEnumeration("TipoTipoSubareaCliente", ns::EmbarcadorEnumeradores,
                             {"Portaria", "Patio", "Estacionamento", "Balanca", "Carregamento", "Descarregamento"});
using TipoTipoSubareaCliente = soap::Enumeration<TipoTipoSubareaClienteDecl>;

inline constexpr auto RegimeTributarioDecl = soap::DeclareEnumeration(
    "RegimeTributario", ns::EmbarcadorEnumeradores, {"NaoInformado", "SimplesNacional", "LucroReal", "LucroPresumido"});
using RegimeTributario = soap::Enumeration<RegimeTributarioDecl>;

inline constexpr auto TipoContaBancoDecl = soap::DeclareEnumeration("TipoContaBanco", ns::EmbarcadorEnumeradores,
                                                                    {"Nenhum", "Corrente", "Poupança", "Salario"});
using TipoContaBanco = soap::Enumeration<TipoContaBancoDecl>;

inline constexpr auto TipoInclusaoPedagioBaseCalculoICMSDecl = soap::DeclareEnumeration(
    "TipoInclusaoPedagioBaseCalculoICMS", ns::EmbarcadorEnumeradores, {"UsarPadrao", "SempreIncluir", "NuncaIncluir"});
using TipoInclusaoPedagioBaseCalculoICMS = soap::Enumeration<TipoInclusaoPedagioBaseCalculoICMSDecl>;

inline constexpr auto TipoFilialDecl =
    soap::DeclareEnumeration("TipoFilial", ns::EmbarcadorEnumeradores, {"Filial", "Matriz", "Agencia"});
using TipoFilial = soap::Enumeration<TipoFilialDecl>;

inline constexpr auto IndicadorIEDecl = soap::DeclareEnumeration(
    "IndicadorIE", ns::EmbarcadorEnumeradores, {"ContribuinteICMS", "ContribuinteIsento", "NaoContribuinte"});
using IndicadorIE = soap::Enumeration<IndicadorIEDecl>;

inline constexpr auto ParametroRateioFormulaDecl = soap::DeclareEnumeration(
    "ParametroRateioFormula", ns::EmbarcadorEnumeradores,
    {"todos", "peso", "distancia", "porNotaFiscal", "ValorMercadoria", "porCTe", "porValorCTe", "MetroCubico",
     "porFracionadaTonelada", "porFracionadaMetroCubico", "PesoLiquido", "Volume"});
using ParametroRateioFormula = soap::Enumeration<ParametroRateioFormulaDecl>;

inline constexpr auto TipoEmissaoCTeDocumentosDecl = soap::DeclareEnumeration(
    "TipoEmissaoCTeDocumentos", ns::EmbarcadorEnumeradores,
    {"NaoInformado", "EmitePorPedidoAgrupado", "EmitePorNotaFiscalAgrupada", "EmitePorNotaFiscalIndividual",
     "EmitePorPedidoIndividual", "EmitePorNotaFiscalAgrupadaEntrePedidos"});
using TipoEmissaoCTeDocumentos = soap::Enumeration<TipoEmissaoCTeDocumentosDecl>;

inline constexpr auto TipoFavorecidoCIOTDecl =
    soap::DeclareEnumeration("TipoFavorecidoCIOT", ns::EmbarcadorEnumeradores, {"Transportador", "Motorista"});
using TipoFavorecidoCIOT = soap::Enumeration<TipoFavorecidoCIOTDecl>;

inline constexpr auto TipoPagamentoCIOTDecl = soap::DeclareEnumeration(
    "TipoPagamentoCIOT", ns::EmbarcadorEnumeradores, {"SemPgto", "Cartao", "Deposito", "Transferencia"});
using TipoPagamentoCIOT = soap::Enumeration<TipoPagamentoCIOTDecl>;

inline constexpr auto TipoPessoaDecl = soap::DeclareEnumeration("TipoPessoa", ns::Enumeradores, {"Fisica", "Juridica"});
using TipoPessoa = soap::Enumeration<TipoPessoaDecl>;

inline constexpr auto TipoAreaDecl =
    soap::DeclareEnumeration("TipoArea", ns::EmbarcadorEnumeradores, {"Raio", "Poligono", "Ponto"});
using TipoArea = soap::Enumeration<TipoAreaDecl>;

inline constexpr auto ClassificacaoNFeDecl =
    soap::DeclareEnumeration("ClassificacaoNFe", ns::EmbarcadorEnumeradores,
                             {"Todos", "SemClassificacao", "Revenda", "NaoRevenda", "NFEletronicos", "GrandesVolumes",
                              "MateriaPrima", "Retira", "VM"});
using ClassificacaoNFe = soap::Enumeration<ClassificacaoNFeDecl>;

inline constexpr auto ModalidadePagamentoFreteDecl = soap::DeclareEnumeration(
    "ModalidadePagamentoFrete", ns::EmbarcadorEnumeradores, {"Pago", "A_Pagar", "Outros", "NaoDefinido"});
using ModalidadePagamentoFrete = soap::Enumeration<ModalidadePagamentoFreteDecl>;

inline constexpr auto SituacaoNFeSefazDecl =
    soap::DeclareEnumeration("SituacaoNFeSefaz", ns::EmbarcadorEnumeradores, {"Autorizada", "Cancelada", "Denegada"});
using SituacaoNFeSefaz = soap::Enumeration<SituacaoNFeSefazDecl>;

inline constexpr auto TipoOperacaoNotaFiscalDecl =
    soap::DeclareEnumeration("TipoOperacaoNotaFiscal", ns::EmbarcadorEnumeradores, {"Entrada", "Saida"});
using TipoOperacaoNotaFiscal = soap::Enumeration<TipoOperacaoNotaFiscalDecl>;

inline constexpr auto SituacaoCanhotoDecl =
    soap::DeclareEnumeration("SituacaoCanhoto", ns::EmbarcadorEnumeradores,
                             {"Todas", "Pendente", "Justificado", "RecebidoFisicamente", "Extraviado",
                              "EntregueMotorista", "EnviadoCliente", "RecebidoCliente", "Cancelado"});
using SituacaoCanhoto = soap::Enumeration<SituacaoCanhotoDecl>;

inline constexpr auto SituacaoDigitalizacaoCanhotoDecl = soap::DeclareEnumeration(
    "SituacaoDigitalizacaoCanhoto", ns::EmbarcadorEnumeradores,
    {"Todas", "PendenteDigitalizacao", "AgAprovocao", "Digitalizado", "DigitalizacaoRejeitada", "Cancelada"});
using SituacaoDigitalizacaoCanhoto = soap::Enumeration<SituacaoDigitalizacaoCanhotoDecl>;

inline constexpr auto TipoCanhotoDecl = soap::DeclareEnumeration(
    "TipoCanhoto", ns::EmbarcadorEnumeradores, {"Todos", "NFe", "Avulso", "CTeSubcontratacao", "CTe"});
using TipoCanhoto = soap::Enumeration<TipoCanhotoDecl>;

inline constexpr auto TipoUltimoPontoRoteirizacaoDecl =
    soap::DeclareEnumeration("TipoUltimoPontoRoteirizacao", ns::EmbarcadorEnumeradores,
                             {"Todos", "Retornando", "AteOrigem", "PontoMaisDistante"});
using TipoUltimoPontoRoteirizacao = soap::Enumeration<TipoUltimoPontoRoteirizacaoDecl>;

inline constexpr auto SituacaoAlteracaoPedidoDecl =
    soap::DeclareEnumeration("SituacaoAlteracaoPedido", ns::EmbarcadorEnumeradores,
                             {"AguardandoAprovacao", "AguardandoAprovacaoTransportador", "Aprovada", "Reprovada"});
using SituacaoAlteracaoPedido = soap::Enumeration<SituacaoAlteracaoPedidoDecl>;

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

inline constexpr auto VazioDecl =
    soap::DeclareEnumeration("Vazio", ns::EmbarcadorEnumeradores, {"Todos", "Ida", "Volta"});
using Vazio = soap::Enumeration<VazioDecl>;

inline constexpr auto FretePrepaidDecl =
    soap::DeclareEnumeration("FretePrepaid", ns::EmbarcadorEnumeradores, {"Collect", "Prepaid", "PrepaidAbroad"});
using FretePrepaid = soap::Enumeration<FretePrepaidDecl>;

inline constexpr auto SituacaoTrackingDocumentacaoDecl = soap::DeclareEnumeration(
    "SituacaoTrackingDocumentacao", ns::EmbarcadorEnumeradores, {"Todos", "SemRegistros", "TodosRegistros"});
using SituacaoTrackingDocumentacao = soap::Enumeration<SituacaoTrackingDocumentacaoDecl>;

inline constexpr auto TipoIMODecl =
    soap::DeclareEnumeration("TipoIMO", ns::EmbarcadorEnumeradores, {"Todos", "ApenasIMO", "TodosDocumentos"});
using TipoIMO = soap::Enumeration<TipoIMODecl>;

inline constexpr auto TipoTrackingDocumentacaoDecl =
    soap::DeclareEnumeration("TipoTrackingDocumentacao", ns::EmbarcadorEnumeradores, {"Todos", "Cabotagem", "Feeder"});
using TipoTrackingDocumentacao = soap::Enumeration<TipoTrackingDocumentacaoDecl>;

} // namespace kelda::services
