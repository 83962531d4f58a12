/*
 * Declares the namespace tags, enumeration types, forward-declared contract classes and array
 * types used by the NF-e, CT-e and MDF-e endpoints, on top of those the included cargo header
 * provides. Each enumeration is a constexpr declaration of name, namespace tag and labels, which
 * its Enumeration type takes as a template argument. Each array pairs an element class with a
 * constexpr ArrayDecl of array name, namespace tag and item name in the same way. The classes are
 * only declared here, so the arrays can name them before they are defined.
 */
#pragma once
// The NF-e, CT-e and MDF-e endpoints' own enumerations, contract classes declared ahead and array types, beside
// the cargo endpoint's, which these endpoints share.

#include "services/cargo/CargasTypes.h"

#include <cstdint>

namespace kelda::services {

namespace ns {
// These are the namespace tags added for these endpoints. Apart from the literal Message tag, each
// is produced by DataContract from a dotted name. All are string_view constants usable in the
// constexpr declarations below.
inline constexpr std::string_view Message = "http://schemas.microsoft.com/Message";
inline constexpr std::string_view MDFe = DataContract<"Dominio.ObjetosDeValor.MDFe">;
inline constexpr std::string_view EmbarcadorEscrituracao =
    DataContract<"Dominio.ObjetosDeValor.Embarcador.Escrituracao">;
inline constexpr std::string_view WebServiceMDFe = DataContract<"Dominio.ObjetosDeValor.WebService.MDFe">;
inline constexpr std::string_view WebServiceNFe = DataContract<"Dominio.ObjetosDeValor.WebService.NFe">;
inline constexpr std::string_view WebServiceOcorrencia = DataContract<"Dominio.ObjetosDeValor.WebService.Ocorrencia">;
} // namespace ns

// ---------------------------------------------------------------------------------------------------------------
// Enumerations.

inline constexpr auto StatusNfeDecl =
    soap::DeclareEnumeration("StatusNfe", ns::EmbarcadorEnumeradores, {"Autorizado", "Cancelado"});
using StatusNfe = soap::Enumeration<StatusNfeDecl>;

// Each Decl is constexpr because Enumeration takes it as a non-type template argument. Two
// enumerations with the same labels but a different name or tag are therefore distinct types.
inline constexpr auto TipoNotaFiscalIntegradaDecl =
    soap::DeclareEnumeration("TipoNotaFiscalIntegrada", ns::EmbarcadorEnumeradores, {"Faturamento", "RemessaPallet"});
using TipoNotaFiscalIntegrada = soap::Enumeration<TipoNotaFiscalIntegradaDecl>;

// This enumeration and TipoCampoCCe, StatusCCe and IntegradoraAverbacao take the ns::Enumeradores
// tag; the rest in this section take ns::EmbarcadorEnumeradores.
inline constexpr auto TipoCompraValePedagioDecl =
    soap::DeclareEnumeration("TipoCompraValePedagio", ns::Enumeradores, {"Nenhum", "Cartao", "Tag", "Cupom"});
using TipoCompraValePedagio = soap::Enumeration<TipoCompraValePedagioDecl>;

inline constexpr auto TipoCampoCCeDecl =
    soap::DeclareEnumeration("TipoCampoCCe", ns::Enumeradores, {"Texto", "Inteiro", "Decimal", "Selecao", "Data"});
using TipoCampoCCe = soap::Enumeration<TipoCampoCCeDecl>;

inline constexpr auto StatusCCeDecl = soap::DeclareEnumeration(
    "StatusCCe", ns::Enumeradores, {"EmDigitacao", "Pendente", "Enviado", "Autorizado", "Rejeicao"});
using StatusCCe = soap::Enumeration<StatusCCeDecl>;

inline constexpr auto SituacaoFaturaDecl =
    soap::DeclareEnumeration("SituacaoFatura", ns::EmbarcadorEnumeradores,
                             {"EmAntamento", "Fechado", "Cancelado", "Liquidado", "EmFechamento", "EmCancelamento",
                              "SemRegraAprovacao", "AguardandoAprovacao", "AprovacaoRejeitada"});
using SituacaoFatura = soap::Enumeration<SituacaoFaturaDecl>;

inline constexpr auto StatusTituloDecl =
    soap::DeclareEnumeration("StatusTitulo", ns::EmbarcadorEnumeradores,
                             {"Todos", "EmAberto", "Atrazada", "Quitada", "Cancelado", "EmNegociacao", "Bloqueado"});
using StatusTitulo = soap::Enumeration<StatusTituloDecl>;

// IntegradoraAverbacao and SeguradoraAverbacao below share five of their six labels at the same
// positions and differ only in the third. They also differ in tag, and they are distinct types.
inline constexpr auto IntegradoraAverbacaoDecl = soap::DeclareEnumeration(
    "IntegradoraAverbacao", ns::Enumeradores, {"NaoDefinido", "ATM", "Quorum", "PortoSeguro", "ELT", "Senig"});
using IntegradoraAverbacao = soap::Enumeration<IntegradoraAverbacaoDecl>;

inline constexpr auto SeguradoraAverbacaoDecl =
    soap::DeclareEnumeration("SeguradoraAverbacao", ns::EmbarcadorEnumeradores,
                             {"NaoDefinido", "ATM", "Bradesco", "PortoSeguro", "ELT", "Senig"});
using SeguradoraAverbacao = soap::Enumeration<SeguradoraAverbacaoDecl>;

inline constexpr auto SituacaoAverbacaoFechamentoDecl = soap::DeclareEnumeration(
    "SituacaoAverbacaoFechamento", ns::EmbarcadorEnumeradores, {"Todas", "EmAberto", "EmFechamento", "Finalizada"});
using SituacaoAverbacaoFechamento = soap::Enumeration<SituacaoAverbacaoFechamentoDecl>;

inline constexpr auto ResponsavelSeguroDecl =
    soap::DeclareEnumeration("ResponsavelSeguro", ns::EmbarcadorEnumeradores, {"Transportador", "Embarcador"});
using ResponsavelSeguro = soap::Enumeration<ResponsavelSeguroDecl>;

inline constexpr auto SituacaoDocumentoDecl = soap::DeclareEnumeration(
    "SituacaoDocumento", ns::EmbarcadorEnumeradores, {"NaoLocalizado", "Aprovado", "Rejeitado", "Inconsistente"});
using SituacaoDocumento = soap::Enumeration<SituacaoDocumentoDecl>;

inline constexpr auto TipoDocumentoRetornoDecl =
    soap::DeclareEnumeration("TipoDocumentoRetorno", ns::EmbarcadorEnumeradores, {"Nenhum", "PDF", "XML", "Todos"});
using TipoDocumentoRetorno = soap::Enumeration<TipoDocumentoRetornoDecl>;

inline constexpr auto TipoModalMDFeDecl =
    soap::DeclareEnumeration("TipoModalMDFe", ns::EmbarcadorEnumeradores, {"Todos", "Rodoviario", "Aquaviario"});
using TipoModalMDFe = soap::Enumeration<TipoModalMDFeDecl>;

// ---------------------------------------------------------------------------------------------------------------
// Contract classes.

class ApoliceSeguro;
class CCe;
class CIOT;
class CTeAverbacao;
class CTeFatura;
class CampoCCe;
class CamposCCe;
class CanhotoAvulso;
class CanhotoNotaFiscal;
class DadosAverbacao;
class DadosCTes;
class DadosDoMercante;
class DadosNotaFiscal;
class Faturas;
class FaturasCTe;
class MDFeAquaviario;
class MDFeManual;
class NotaFiscalChave;
class Ocorrencia;
class ProtocoloMDFeManual;
class RequestAnulacaoGerencial;
class RetornoIntegracaoPagamento;
class Seguradora;
class SituacaoCTe;
class Titulo;
class TokenCte;
class TokenNF;
namespace MDFe {
// ValePedagio sits in services::MDFe, a namespace separate from WebService::MDFe below.
// ArrayOfValePedagio, declared inside the same namespace near the end, names it unqualified.
class ValePedagio;
} // namespace MDFe
namespace WebService::CTe {
// CTeComplementar lives in WebService::CTe, so ArrayOfCTeComplementar must name it with that
// qualification from the enclosing services namespace.
class CTeComplementar;
} // namespace WebService::CTe
// The MDF-e record: its own C++ namespace keeps the class apart from the namespace tag MDFe.
namespace WebService::MDFe {
class MDFe;
} // namespace WebService::MDFe
namespace WebService::Ocorrencia {
// Pedido is named unqualified only from inside WebService::Ocorrencia, where ArrayOfPedido is
// declared.
class Pedido;
} // namespace WebService::Ocorrencia

// ---------------------------------------------------------------------------------------------------------------
// Array types.

// The bytes of an uploaded file, in order; its uses register no item name.
inline constexpr soap::ArrayDecl StreamBodyDecl{"StreamBody", ns::Message, ""};
using StreamBody = soap::ArrayOf<std::uint8_t, StreamBodyDecl>;

// In each declaration from here on, the array name is ArrayOf followed by the item name, and the
// item name is the element class's unqualified name. For example, ArrayOfCanhoto holds Canhoto
// items under the EmbarcadorNFe tag.
inline constexpr soap::ArrayDecl ArrayOfCanhotoDecl{"ArrayOfCanhoto", ns::EmbarcadorNFe, "Canhoto"};
using ArrayOfCanhoto = soap::ArrayOf<Canhoto, ArrayOfCanhotoDecl>;
inline constexpr soap::ArrayDecl ArrayOfCanhotoAvulsoDecl{"ArrayOfCanhotoAvulso", ns::EmbarcadorNFe, "CanhotoAvulso"};
using ArrayOfCanhotoAvulso = soap::ArrayOf<CanhotoAvulso, ArrayOfCanhotoAvulsoDecl>;
// Unlike its NF-e neighbours, which use ns::EmbarcadorNFe, this array takes ns::WebServiceNFe.
inline constexpr soap::ArrayDecl ArrayOfDadosNotaFiscalDecl{"ArrayOfDadosNotaFiscal", ns::WebServiceNFe,
                                                            "DadosNotaFiscal"};
using ArrayOfDadosNotaFiscal = soap::ArrayOf<DadosNotaFiscal, ArrayOfDadosNotaFiscalDecl>;
inline constexpr soap::ArrayDecl ArrayOfNotaFiscalChaveDecl{"ArrayOfNotaFiscalChave", ns::EmbarcadorNFe,
                                                            "NotaFiscalChave"};
using ArrayOfNotaFiscalChave = soap::ArrayOf<NotaFiscalChave, ArrayOfNotaFiscalChaveDecl>;
inline constexpr soap::ArrayDecl ArrayOfTokenNFDecl{"ArrayOfTokenNF", ns::EmbarcadorNFe, "TokenNF"};
using ArrayOfTokenNF = soap::ArrayOf<TokenNF, ArrayOfTokenNFDecl>;

inline constexpr soap::ArrayDecl ArrayOfCTeAverbacaoDecl{"ArrayOfCTeAverbacao", ns::WebServiceCTe, "CTeAverbacao"};
using ArrayOfCTeAverbacao = soap::ArrayOf<CTeAverbacao, ArrayOfCTeAverbacaoDecl>;
inline constexpr soap::ArrayDecl ArrayOfCTeComplementarDecl{"ArrayOfCTeComplementar", ns::WebServiceCTe,
                                                            "CTeComplementar"};
using ArrayOfCTeComplementar = soap::ArrayOf<WebService::CTe::CTeComplementar, ArrayOfCTeComplementarDecl>;
inline constexpr soap::ArrayDecl ArrayOfCTeFaturaDecl{"ArrayOfCTeFatura", ns::WebServiceCTe, "CTeFatura"};
using ArrayOfCTeFatura = soap::ArrayOf<CTeFatura, ArrayOfCTeFaturaDecl>;
inline constexpr soap::ArrayDecl ArrayOfCampoCCeDecl{"ArrayOfCampoCCe", ns::WebServiceCTe, "CampoCCe"};
using ArrayOfCampoCCe = soap::ArrayOf<CampoCCe, ArrayOfCampoCCeDecl>;
// The DadosAverbacao array and, below, the TokenCte array take ns::EmbarcadorCTe, while the other
// CT-e arrays here take ns::WebServiceCTe.
inline constexpr soap::ArrayDecl ArrayOfDadosAverbacaoDecl{"ArrayOfDadosAverbacao", ns::EmbarcadorCTe,
                                                           "DadosAverbacao"};
using ArrayOfDadosAverbacao = soap::ArrayOf<DadosAverbacao, ArrayOfDadosAverbacaoDecl>;
inline constexpr soap::ArrayDecl ArrayOfFaturasDecl{"ArrayOfFaturas", ns::WebServiceCTe, "Faturas"};
using ArrayOfFaturas = soap::ArrayOf<Faturas, ArrayOfFaturasDecl>;
inline constexpr soap::ArrayDecl ArrayOfSituacaoCTeDecl{"ArrayOfSituacaoCTe", ns::WebServiceCTe, "SituacaoCTe"};
using ArrayOfSituacaoCTe = soap::ArrayOf<SituacaoCTe, ArrayOfSituacaoCTeDecl>;
inline constexpr soap::ArrayDecl ArrayOfTituloDecl{"ArrayOfTitulo", ns::WebServiceCTe, "Titulo"};
using ArrayOfTitulo = soap::ArrayOf<Titulo, ArrayOfTituloDecl>;
inline constexpr soap::ArrayDecl ArrayOfTokenCteDecl{"ArrayOfTokenCte", ns::EmbarcadorCTe, "TokenCte"};
using ArrayOfTokenCte = soap::ArrayOf<TokenCte, ArrayOfTokenCteDecl>;
namespace WebService::Ocorrencia {
// Only the two arrays declared inside nested C++ namespaces, this one and ArrayOfValePedagio, pass
// a fourth argument: a dotted name that prefixes the array name with that namespace path.
inline constexpr soap::ArrayDecl ArrayOfPedidoDecl{"ArrayOfPedido", ns::WebServiceOcorrencia, "Pedido",
                                                   "WebService.Ocorrencia.ArrayOfPedido"};
using ArrayOfPedido = soap::ArrayOf<Pedido, ArrayOfPedidoDecl>;
} // namespace WebService::Ocorrencia

// The MDF-e arrays mix tags: CIOT and ValePedagio use ns::MDFe, the MDFe record uses
// ns::WebServiceMDFe, and TerminalPorto uses ns::EmbarcadorCarga.
inline constexpr soap::ArrayDecl ArrayOfCIOTDecl{"ArrayOfCIOT", ns::MDFe, "CIOT"};
using ArrayOfCIOT = soap::ArrayOf<CIOT, ArrayOfCIOTDecl>;
// The element must be written as WebService::MDFe::MDFe, because an unqualified MDFe inside
// services names the namespace that holds ValePedagio.
inline constexpr soap::ArrayDecl ArrayOfMDFeDecl{"ArrayOfMDFe", ns::WebServiceMDFe, "MDFe"};
using ArrayOfMDFe = soap::ArrayOf<WebService::MDFe::MDFe, ArrayOfMDFeDecl>;
inline constexpr soap::ArrayDecl ArrayOfTerminalPortoDecl{"ArrayOfTerminalPorto", ns::EmbarcadorCarga, "TerminalPorto"};
using ArrayOfTerminalPorto = soap::ArrayOf<TerminalPorto, ArrayOfTerminalPortoDecl>;
namespace MDFe {
// The fourth argument repeats the services::MDFe namespace path, matching the namespace the
// element is declared in.
inline constexpr soap::ArrayDecl ArrayOfValePedagioDecl{"ArrayOfValePedagio", ns::MDFe, "ValePedagio",
                                                        "MDFe.ArrayOfValePedagio"};
using ArrayOfValePedagio = soap::ArrayOf<ValePedagio, ArrayOfValePedagioDecl>;
} // namespace MDFe

} // namespace kelda::services
