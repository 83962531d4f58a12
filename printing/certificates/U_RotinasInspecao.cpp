/*
 * Holds the helpers that the certificate layouts share and the five data blocks printed at the
 * foot of a guide or certificate page. Each block is a constexpr table of entries built by Campo,
 * Fixo and Lista. ImprimeBloco hands one table and a Contexto (form, billing method, company-data
 * flag, date) to ImprimeTabela together with the form's column offset. Values come from the report
 * query's current row, the form's edits or its company query, so Q_Relatorio must already sit on
 * the row being printed. Under billing method C the guide and certificate blocks first copy the
 * running totals into the block totals.
 */
#include "printing/certificates/U_RotinasInspecao.h"
#include "platform/sys/scope.h"

#include "framework/U_RotinasBanco.h"
#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/U_CertificadoInspecaoAvulsa.h"
#include "printing/certificates/U_TabelaImpressao.h"

#include <span>

namespace kelda {

namespace {

// Whose a refused number is: the row's order, or the orders of the print (key 0 of KELDA.CLAUSULA_IN).
std::string DeQuem(const TDataSet* Linha) {
  // A row without a SEQUENCIAL_PEDIDO column, or with it null, is named by its record number
  // instead.
  if (Linha != nullptr) {
    if (const TField* pedido = Linha->FindField("SEQUENCIAL_PEDIDO"); pedido != nullptr && !pedido->IsNull())
      return "do pedido " + pedido->AsString();
    return "da linha " + std::to_string(Linha->RecNo());
  }
  // Without a row the number is a total, so the print's orders are listed ascending and
  // comma-separated, as in "dos pedidos 12, 15"; no rows gives "da impressão".
  auto pedidos = NovaConsulta({"SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"});
  std::string lista;
  for (pedidos->Open(); !pedidos->Eof(); pedidos->Next())
    lista += (lista.empty() ? "" : ", ") + pedidos->FieldByName("NUMERO")->AsString();
  return lista.empty() ? std::string("da impressão") : "dos pedidos " + lista;
}

} // namespace

// The width counts UTF-8 characters, not bytes: with width 9, a formatted text of 10 characters
// throws, and one of 7 is padded on the left to 9.
std::string NumeroNoCampo(double Valor, const char* Mascara, int Largura, const char* Campo, const TDataSet* Linha) {
  const std::string numero = FormatFloat(Mascara, Valor);
  if (Utf8Length(numero) > static_cast<std::size_t>(Largura))
    throw EConvertError("Impressão recusada: " + std::string(Campo) + " " + DeQuem(Linha) + " (" + numero +
                        ") não cabe nas " + std::to_string(Largura) + " posições do seu campo.");
  return AlinhaDireita(numero, Largura);
}

std::string Coluna(const TF_CertificadoInspecao& Form, const char* Nome) {
  return Form.Q_Relatorio->FieldByName(Nome)->AsString();
}

std::string EditOuColuna(const TF_CertificadoInspecao& Form, const TEdit* Edit, const char* NomeColuna) {
  // Blankness is judged on the trimmed text, but a non-blank edit is returned as typed,
  // surrounding blanks included.
  const std::string texto = Edit->Text();
  return Trim(texto).empty() ? Coluna(Form, NomeColuna) : texto;
}

std::string RazaoSocialEmpresa3() {
  // Queried afresh on each call; a missing company gives an empty string rather than an error.
  auto query = NovaConsulta({"Select Razao_Social", "  from kelda_fis.empresa", " where codigo_empresa = 3"});
  query->Open();
  return query->IsEmpty() ? std::string() : query->FieldByName("Razao_Social")->AsString();
}

bool MetodoFaturamentoC() {
  return LeConfiguracao("calculo_faturamento").AsString() == "METODO_C";
}

// Under method C the previous pair is taken from the form's last-seen UltimoConsignatario and
// UltimoDestino; otherwise the previous values stay as they were.
void VerificaDiversos(TF_CertificadoInspecao& Form) {
  if (MetodoFaturamentoC()) {
    Form.ConsignatarioAnterior = Form.UltimoConsignatario;
    Form.DestinoAnterior = Form.UltimoDestino;
  }
  Form.ConsignatarioAtual = Form.Q_Relatorio->FieldByName("CONSIGNATARIO")->AsString();
  Form.DestinoAtual = Form.Q_Relatorio->FieldByName("DESTINO")->AsString();
  // Diversos is decided only on the first call while DiversosVerificado is false. It holds when
  // both the consignee and the destination differ from the previous ones and the print covers at
  // least two orders. Later calls refresh the current pair and leave it alone.
  if (Form.DiversosVerificado)
    return;
  Form.Diversos = Form.ConsignatarioAnterior != Form.ConsignatarioAtual && Form.DestinoAnterior != Form.DestinoAtual &&
                  Form.QuantidadePedidos >= 2;
  Form.DiversosVerificado = true;
}

std::string RemoveQuebrasLinha(std::string_view Texto) {
  // n counts the characters of the trimmed text, while the scan below starts at the untrimmed
  // text's first byte; callers here pass text already trimmed, so the scan covers it all.
  const std::size_t n = Utf8Length(Trim(Texto));
  std::string resultado(Texto);
  // CR and LF are single bytes, so the first n characters end at a byte offset of their own.
  const std::size_t fim = Utf8Offset(resultado, n);
  for (std::size_t i = 0; i < fim; ++i)
    if (resultado[i] == '\r' || resultado[i] == '\n')
      resultado[i] = ' ';
  return resultado;
}

// Copy is 1-based. A 200-character observation gives characters 1–82 as piece 1 and 83–164 as
// piece 2, and 165–200 are dropped. Any Parte other than 2 acts as piece 1.
std::string ParteObservacaoCertificado(std::string_view Texto, int Parte) {
  std::string texto(Texto);
  if (Trim(texto).empty())
    return {};
  if (Parte == 2) {
    texto = Copy(texto, 83, Length(texto));
    if (Trim(texto).empty())
      return {};
  }
  return RemoveQuebrasLinha(Trim(Copy(texto, 1, 82)));
}

// The form arguments are ignored; both overloads return what the form-free version does.
std::string RemoveQuebrasLinha(TF_CertificadoInspecao& /*Form*/, std::string_view Texto) {
  return RemoveQuebrasLinha(Texto);
}

std::string RemoveQuebrasLinha(TF_CertificadoInspecaoAvulsa& /*Form*/, std::string_view Texto) {
  return RemoveQuebrasLinha(Texto);
}

namespace {

namespace blocos {

// Each data block is a table of entries: where it prints, what it prints and when. One printer walks the
// tables, so a block's geometry reads as the table it is.

struct Contexto {
  // The form whose edits, queries and printer every value function and the S.I.F. list use.
  TF_CertificadoInspecao& F;
  // Fixed once per block print, so every condition in one table sees the same billing method.
  bool MetodoC = false;
  // Only the certificate block sets it, from IMPRIME_DADOS_CERTIFICADO; guide contexts leave it
  // false.
  bool DadosEmpresa = false;
  TDateTime Data = 0; // the date of the place-and-date line
};

using Entrada = TEntradaImpressao<Contexto>;
using Fonte = Entrada::TValor;
using Condicao = Entrada::TCondicao;

// The four conditions come in opposite pairs, so for any context one of each pair holds, and a
// table can list both variants of a field.
bool SoMetodoC(const Contexto& c) {
  return c.MetodoC;
}
bool SoMetodoComum(const Contexto& c) {
  return !c.MetodoC;
}
bool ComDadosEmpresa(const Contexto& c) {
  return c.DadosEmpresa;
}
bool SemDadosEmpresa(const Contexto& c) {
  return !c.DadosEmpresa;
}

// Declared ahead because Lista stores its address in constexpr entries built before its
// definition.
void ImprimeListaSIF(const Contexto& c, const Entrada& e, int deslocamento);

// The entry's members in order are line, column, value source, fixed text, custom printer, style,
// condition and, for Lista only, prefix. Campo leaves fixed text and printer null.
constexpr Entrada Campo(int linha, int coluna, Fonte valor, int estilo = rdstyle::Comp17, Condicao quando = nullptr) {
  return {linha, coluna, valor, nullptr, nullptr, estilo, quando};
}
// Lets a condition be given without restating the Comp17 style.
constexpr Entrada Campo(int linha, int coluna, Fonte valor, Condicao quando) {
  return {linha, coluna, valor, nullptr, nullptr, rdstyle::Comp17, quando};
}
constexpr Entrada Fixo(int linha, int coluna, const char* texto, Condicao quando = nullptr) {
  return {linha, coluna, nullptr, texto, nullptr, rdstyle::Comp17, quando};
}
// The S.I.F. list, each number after the prefix.
constexpr Entrada Lista(int linha, int coluna, const char* prefixo, Condicao quando = nullptr) {
  return {linha, coluna, nullptr, nullptr, ImprimeListaSIF, rdstyle::Comp17, quando, prefixo};
}

// --- values -------------------------------------------------------------------------------------------------

std::string Transferencia(const Contexto& c, const TEdit* edit, const char* coluna) {
  // With CheckBox2 checked the edit wins even when empty; unchecked, the report column is used.
  return c.F.CheckBox2->Checked() ? edit->Text() : Coluna(c.F, coluna);
}

std::string Notas(const Contexto& c) {
  const std::string texto = c.F.edit_notas->Text();
  // Unlike EditOuColuna, nothing is trimmed here, so an edit of blanks alone still replaces the
  // report's NOTAS.
  return texto.empty() ? Coluna(c.F, "NOTAS") : texto;
}
std::string Serie(const Contexto& c) {
  return c.F.edSerie->Text();
}
std::string Peso(const Contexto& c) {
  // No row is passed, so an overflow names the orders of the whole print as the total's owners.
  return NumeroNoCampo(c.F.PesoBloco, ",0.000", 15, "peso total");
}
// The width is per block: 9 in the guides, 10 in the common certificate and 12 in the method C
// certificate.
template <int Largura> std::string Quantidade(const Contexto& c) {
  return NumeroNoCampo(c.F.QuantidadeBloco, ",0.00", Largura, "quantidade total");
}
std::string Graus(const Contexto& c) {
  return c.F.edGrau1->Text() + " " + c.F.edGrau2->Text();
}
std::string Consignatario(const Contexto& c) {
  std::string texto = c.F.edit_consignatario->Text();
  if (!texto.empty())
    return texto;
  // An empty edit falls back to "DIVERSOS" or to the previous consignee, not the current row's;
  // Destino below falls back to the current row's DESTINO instead.
  return c.F.Diversos ? "DIVERSOS" : c.F.ConsignatarioAnterior;
}
std::string Destino(const Contexto& c) {
  std::string texto = c.F.edit_destino->Text();
  if (!texto.empty())
    return texto;
  return c.F.Diversos ? "DIVERSOS" : Coluna(c.F, "DESTINO");
}
std::string PontoEmbarqueTransf(const Contexto& c) {
  return Transferencia(c, c.F.edtPontoEmbarque, "PONTO_EMBARQUE");
}
std::string MarcaTransf(const Contexto& c) {
  return Transferencia(c, c.F.edtMarca, "MARCA");
}
std::string OrigemTransf(const Contexto& c) {
  return Transferencia(c, c.F.edtEstabelecimentoOrigem, "ESTABELECIMENTO_ORIGEM");
}
std::string RemetenteTransf(const Contexto& c) {
  return Transferencia(c, c.F.edtRemetente, "REMETENTE");
}
std::string EmbarcadorTransf(const Contexto& c) {
  return Transferencia(c, c.F.edtEmbarcador, "EMBARCADOR");
}
template <const char* Nome> std::string DoRelatorio(const Contexto& c) {
  return Coluna(c.F, Nome);
}
std::string HoraLacre(const Contexto& c) {
  const TDateTime hora = c.F.AdrockDateTimeEdit3->Time();
  // A zero time counts as not typed and prints nothing.
  return hora != 0 ? TimeToStr(hora) : std::string();
}
std::string Vias(const Contexto& c) {
  // Two digits at least: 3 copies print as "03".
  return FormatFloat("00", c.F.edVias->Value());
}
std::string ViasPositivas(const Contexto& c) {
  // A count of zero or less leaves the field blank.
  return c.F.edVias->Value() > 0 ? Vias(c) : std::string();
}
std::string LacreSIF(const Contexto& c) {
  return Coluna(c.F, "NUMERO_LACRE") + " / S.I.F " + Coluna(c.F, "SIF");
}

// The origin establishment, or a text made of what else says where the goods come from.
std::string OrigemOu(const Contexto& c, const std::string& alternativa) {
  // With ESTABELECIMENTO_ORIGEM empty and SIF 1234, OrigemCompacto gives "RENVOLT - S.I.F 1234",
  // and OrigemLacre gives " - S.I.F 1234".
  const std::string origem = Coluna(c.F, "ESTABELECIMENTO_ORIGEM");
  return origem.empty() ? alternativa + Coluna(c.F, "SIF") : origem;
}
std::string OrigemGuia(const Contexto& c) {
  // Under the common method the guide prints the fixed "S.I.F." and the list in this area instead,
  // so the origin is left empty.
  if (c.F.CheckBox2->Checked())
    return c.F.edtEstabelecimentoOrigem->Text();
  return c.MetodoC ? OrigemOu(c, Coluna(c.F, "MARCA") + " - S.I.F ") : std::string();
}
std::string OrigemCompacto(const Contexto& c) {
  return OrigemOu(c, "RENVOLT - S.I.F ");
}
std::string OrigemLacre(const Contexto& c) {
  return OrigemOu(c, " - S.I.F ");
}

// The order's certificate observation in two lines of 82 characters; the rest is not printed.
template <int Parte> std::string Observacao(const Contexto& c) {
  return ParteObservacaoCertificado(Coluna(c.F, "OBSERVACAO_CERTIFICADO"), Parte);
}

std::string CidadeRelatorio(const Contexto& c) {
  // Padded to 24 characters, so shorter city names end at the same column.
  return AlinhaDireita(Coluna(c.F, "CIDADE"), 24);
}
std::string CidadeEmpresa(const Contexto& c) {
  return c.F.Q_Empresa->FieldByName("CIDADE")->AsString();
}
std::string NomeEmpresa(const Contexto& c) {
  return c.F.Q_Empresa->FieldByName("NOME_EMPRESA")->AsString();
}
std::string Dia(const Contexto& c) {
  return FormatDateTime("DD", c.Data);
}
std::string Mes(const Contexto& c) {
  TDataHora partes;
  DecompoeDataHora(partes, c.Data);
  // The month is printed by name, from the month part of the context date.
  return NomeMes(partes.Mes);
}
std::string Ano(const Contexto& c) {
  return FormatDateTime("YYYY", c.Data);
}
std::string AnoDoisDigitos(const Contexto& c) {
  // Drops the first two characters of the four-digit year.
  return Ano(c).substr(2);
}

std::string MemoPedido(const Contexto& c) {
  return c.F.DBMemo1->Text();
}
std::string SIFRelatorio(const Contexto& c) {
  return "S.I.F. " + Coluna(c.F, "SIF");
}
std::string RodoviarioMeioTransporte(const Contexto& c) {
  return "Rodoviário - " + Coluna(c.F, "MEIO_TRANSPORTE");
}
std::string RemetenteCertificado(const Contexto& c) {
  if (c.F.CheckBox2->Checked())
    return c.F.edtRemetente->Text();
  // Blanks are no sender: the edit replaces the load's only when it holds something.
  const std::string texto = c.F.edit_remetente->Text();
  return Trim(texto).empty() ? Coluna(c.F, "REMETENTE") : texto;
}
std::string MarcaCertificado(const Contexto& c) {
  // Outside transfers the brand is the fixed text, not a report column.
  return c.F.CheckBox2->Checked() ? c.F.edtMarca->Text() : std::string("RENVOLT");
}

// A string literal cannot be a template argument, so DoRelatorio takes these named arrays, whose
// addresses have static storage.
constexpr char kMeioTransporte[] = "MEIO_TRANSPORTE";
constexpr char kNumeroLacre[] = "NUMERO_LACRE";
constexpr char kHoraLacre[] = "HORA_LACRE";
constexpr char kPontoEmbarque[] = "PONTO_EMBARQUE";
constexpr char kRemetente[] = "REMETENTE";
constexpr char kEmbarcador[] = "EMBARCADOR";
// Named sources for columns that several tables print, so each table entry reads as a plain value.
constexpr Fonte MeioTransporte = DoRelatorio<kMeioTransporte>;
constexpr Fonte NumeroLacre = DoRelatorio<kNumeroLacre>;

// --- the printer --------------------------------------------------------------------------------------------

// Q_SIF is read afresh; each number moves the rest of the list 5 columns on. The form's offset is given
// back on every exit, so an error while reading the list leaves no later print shifted.
void ImprimeListaSIF(const Contexto& c, const Entrada& e, int deslocamento) {
  TF_CertificadoInspecao& f = c.F;
  ScopeExit restaura([&f, deslocamento] { f.DeslocamentoColuna = deslocamento; });
  // Closing and reopening re-runs the query, so the list matches the data now and starts from its
  // first row.
  f.Q_SIF->Close();
  f.Q_SIF->Open();
  // With SIFs 10 and 20, prefix ",", entry column 52 and offset 0, ",10" prints at column 52 and
  // ",20" at column 57.
  for (f.Q_SIF->First(); !f.Q_SIF->Eof(); f.Q_SIF->Next()) {
    f.RDprint1->PrintTextStyled(e.Linha, e.Coluna + f.DeslocamentoColuna,
                                e.Prefixo + f.Q_SIF->FieldByName("SIF")->AsString(), e.Estilo);
    f.DeslocamentoColuna += 5;
  }
}

void ImprimeBloco(const Contexto& c, std::span<const Entrada> tabela) {
  // The form's current offset shifts every column of the table.
  ImprimeTabela(*c.F.RDprint1, c, tabela, c.F.DeslocamentoColuna);
}

// Under billing method C the blocks print the form's running totals.
void CopiaTotais(TF_CertificadoInspecao& f) {
  // The block prints these block totals, so without the copy it would show whatever an earlier
  // print left in them.
  f.QuantidadeBloco = f.QuantidadeAcumulada;
  f.PesoBloco = f.PesoAcumulado;
}

// --- the blocks ---------------------------------------------------------------------------------------------

constexpr Entrada DadosGuia[] = {
    Campo(23, 25, Notas),
    Campo(23, 55, Serie),
    Campo(23, 71, Peso),
    Campo(23, 92, Quantidade<9>),
    Campo(23, 107, Graus),
    Campo(24, 31, PontoEmbarqueTransf),
    Campo(24, 95, RemetenteTransf),
    Campo(25, 28, MarcaTransf),
    Campo(25, 98, Consignatario),
    Campo(26, 39, OrigemGuia),
    Lista(26, 52, ",", SoMetodoC),
    Fixo(26, 45, "S.I.F.", SoMetodoComum),
    Lista(26, 50, " ", SoMetodoComum),
    Campo(26, 97, EmbarcadorTransf),
    Campo(27, 30, MeioTransporte),
    Campo(27, 92, Destino),
    Campo(28, 96, NumeroLacre),
    Campo(28, 40, HoraLacre),
    Campo(29, 80, Vias, SoMetodoC),
    Campo(29, 75, Vias, SoMetodoComum),
    Campo(30, 15, Observacao<1>, SoMetodoC),
    Campo(31, 15, Observacao<2>, SoMetodoC),
    Campo(32, 25, CidadeRelatorio, rdstyle::Normal, SoMetodoC),
    Campo(32, 77, Dia, rdstyle::Normal, SoMetodoC),
    Campo(32, 95, Mes, rdstyle::Normal, SoMetodoC),
    Campo(32, 126, Ano, rdstyle::Normal, SoMetodoC),
    Campo(33, 45, CidadeRelatorio, rdstyle::Normal, SoMetodoComum),
    Campo(33, 86, Dia, rdstyle::Normal, SoMetodoComum),
    Campo(33, 96, Mes, rdstyle::Normal, SoMetodoComum),
    Campo(34, 125, Ano, rdstyle::Normal, SoMetodoComum),
};

// Carries DadosGuia's fields, mostly two lines lower from the transfer lines on, with the series
// at column 49 and the common method's S.I.F. text and list at columns 52 and 58.
constexpr Entrada DadosGuiaRenvolt[] = {
    Campo(23, 25, Notas),
    Campo(23, 49, Serie),
    Campo(23, 71, Peso),
    Campo(23, 92, Quantidade<9>),
    Campo(23, 107, Graus),
    Campo(26, 31, PontoEmbarqueTransf),
    Campo(26, 95, RemetenteTransf),
    Campo(27, 28, MarcaTransf),
    Campo(27, 98, Consignatario),
    Campo(28, 39, OrigemGuia),
    Lista(28, 52, ",", SoMetodoC),
    Fixo(28, 52, "S.I.F.", SoMetodoComum),
    Lista(28, 58, " ", SoMetodoComum),
    Campo(28, 97, EmbarcadorTransf),
    Campo(29, 30, MeioTransporte),
    Campo(29, 92, Destino),
    Campo(30, 96, NumeroLacre),
    Campo(31, 40, HoraLacre),
    Campo(31, 80, Vias, SoMetodoC),
    Campo(32, 75, Vias, SoMetodoComum),
    Campo(32, 15, Observacao<1>, SoMetodoC),
    Campo(33, 15, Observacao<2>, SoMetodoC),
    Campo(34, 45, CidadeRelatorio, rdstyle::Normal, SoMetodoC),
    Campo(34, 90, Dia, rdstyle::Normal, SoMetodoC),
    Campo(34, 100, Mes, rdstyle::Normal, SoMetodoC),
    Campo(34, 130, Ano, rdstyle::Normal, SoMetodoC),
    Campo(33, 45, CidadeRelatorio, rdstyle::Normal, SoMetodoComum),
    Campo(33, 86, Dia, rdstyle::Normal, SoMetodoComum),
    Campo(33, 96, Mes, rdstyle::Normal, SoMetodoComum),
    Campo(34, 125, Ano, rdstyle::Normal, SoMetodoComum),
};

constexpr Entrada DadosGuiaCompacto[] = {
    Campo(22, 25, Notas),
    Campo(22, 49, Serie),
    Campo(22, 71, Peso),
    Campo(22, 92, Quantidade<9>),
    Campo(22, 107, Graus),
    Campo(25, 31, DoRelatorio<kPontoEmbarque>),
    Campo(25, 95, DoRelatorio<kRemetente>),
    Fixo(26, 31, "RENVOLT"),
    Campo(26, 95, Consignatario),
    Campo(28, 31, OrigemCompacto),
    Campo(28, 95, DoRelatorio<kEmbarcador>),
    Campo(29, 30, MeioTransporte),
    Campo(29, 95, Destino),
    Campo(30, 40, DoRelatorio<kHoraLacre>),
    Campo(31, 40, HoraLacre),
    Campo(31, 96, LacreSIF),
    Campo(33, 71, Vias),
    Campo(36, 48, CidadeRelatorio, rdstyle::Normal),
    Campo(36, 92, Dia, rdstyle::Normal),
    Campo(36, 104, Mes, rdstyle::Normal),
    Campo(36, 134, AnoDoisDigitos, rdstyle::Normal),
};

// Takes the compact layout's sources, lower on the page and further right, but with the brand from
// MarcaTransf and the origin from OrigemLacre.
constexpr Entrada DadosGuiaLacre[] = {
    Campo(27, 26, Notas),
    Campo(27, 53, Serie),
    Campo(27, 80, Peso),
    Campo(27, 101, Quantidade<9>),
    Campo(27, 116, Graus),
    Campo(29, 40, DoRelatorio<kPontoEmbarque>),
    Campo(29, 104, DoRelatorio<kRemetente>),
    Campo(30, 40, MarcaTransf),
    Campo(30, 104, Consignatario),
    Campo(31, 40, OrigemLacre),
    Campo(31, 104, DoRelatorio<kEmbarcador>),
    Campo(32, 39, MeioTransporte),
    Campo(32, 104, Destino),
    Campo(33, 49, DoRelatorio<kHoraLacre>),
    Campo(33, 49, HoraLacre), // the typed time, when there is one, is laid over the load's
    Campo(33, 105, LacreSIF),
    Campo(34, 89, Vias),
    Campo(40, 49, CidadeRelatorio, rdstyle::Normal),
    Campo(40, 99, Dia, rdstyle::Normal),
    Campo(40, 113, Mes, rdstyle::Normal),
    Campo(40, 143, AnoDoisDigitos, rdstyle::Normal),
};

// DadosEmpresa switches between the company's city and name with "Rodoviário - " transport and the
// bare transport column. The place line's company city prints only without company data, while the
// day, month and year always print. The S.I.F. list at 28,52 has no condition.
constexpr Entrada DadosCertificadoComum[] = {
    Campo(23, 30, Notas),
    Campo(23, 60, Serie),
    Campo(23, 77, Peso),
    Campo(23, 97, Quantidade<10>),
    Campo(23, 113, Graus),
    Campo(25, 15, MemoPedido, rdstyle::Expandido),
    Campo(26, 37, CidadeEmpresa, ComDadosEmpresa),
    Campo(26, 103, NomeEmpresa, ComDadosEmpresa),
    Campo(27, 33, MarcaTransf),
    Campo(27, 103, Consignatario),
    Campo(28, 47, SIFRelatorio, ComDadosEmpresa),
    Campo(28, 103, NomeEmpresa, ComDadosEmpresa),
    Lista(28, 52, " "),
    Campo(29, 35, MeioTransporte, SemDadosEmpresa),
    Campo(29, 39, RodoviarioMeioTransporte, ComDadosEmpresa),
    Campo(29, 96, Destino),
    Campo(30, 47, HoraLacre),
    Campo(30, 100, NumeroLacre),
    Campo(31, 87, ViasPositivas),
    Campo(34, 55, CidadeEmpresa, rdstyle::Normal, SemDadosEmpresa),
    Campo(34, 94, Dia, rdstyle::Normal),
    Campo(34, 106, Mes, rdstyle::Normal),
    Campo(34, 135, Ano, rdstyle::Normal),
};

constexpr Entrada DadosCertificadoMetodoC[] = {
    Fixo(22, 80, "Totais"),
    Campo(22, 88, Peso),
    Campo(22, 107, Quantidade<12>),
    Campo(23, 25, Notas),
    Campo(23, 75, Serie),
    Campo(23, 129, Graus),
    Campo(24, 5, MemoPedido, rdstyle::Expandido),
    Campo(25, 28, PontoEmbarqueTransf),
    Campo(25, 92, RemetenteCertificado),
    Campo(26, 37, CidadeEmpresa, ComDadosEmpresa),
    Campo(26, 27, MarcaCertificado),
    Campo(26, 96, Consignatario),
    Campo(27, 36, OrigemTransf),
    Campo(27, 93, EmbarcadorTransf),
    Campo(28, 47, SIFRelatorio, ComDadosEmpresa),
    Fixo(27, 52, "S.I.F."),
    Lista(27, 58, " "),
    Campo(28, 27, MeioTransporte),
    Campo(28, 88, Destino),
    Campo(29, 74, Observacao<1>),
    Campo(30, 74, Observacao<2>),
    Campo(29, 39, HoraLacre),
    Campo(30, 20, NumeroLacre),
    Campo(31, 93, ViasPositivas),
    Campo(33, 71, CidadeEmpresa, rdstyle::Normal, SemDadosEmpresa),
    Campo(33, 109, Dia, rdstyle::Normal, SemDadosEmpresa),
    Campo(33, 121, Mes, rdstyle::Normal, SemDadosEmpresa),
    Campo(33, 150, Ano, rdstyle::Normal, SemDadosEmpresa),
    Campo(34, 84, Dia, rdstyle::Normal, ComDadosEmpresa),
    Campo(34, 96, Mes, rdstyle::Normal, ComDadosEmpresa),
    Campo(34, 125, Ano, rdstyle::Normal, ComDadosEmpresa),
};

// The guide blocks under billing method C copy the running totals before they print.
void ImprimeGuia(TF_CertificadoInspecao& Form, std::span<const Entrada> tabela) {
  // Guides are dated today; only the certificate takes a typed or stored emission date.
  Contexto c{Form, MetodoFaturamentoC(), false, Date()};
  if (c.MetodoC)
    CopiaTotais(Form);
  ImprimeBloco(c, tabela);
}

} // namespace blocos

} // namespace

void ImprimeDadosGuia(TF_CertificadoInspecao& Form) {
  blocos::ImprimeGuia(Form, blocos::DadosGuia);
}

void ImprimeDadosGuiaRenvolt(TF_CertificadoInspecao& Form) {
  blocos::ImprimeGuia(Form, blocos::DadosGuiaRenvolt);
}

void ImprimeDadosGuiaCompacto(TF_CertificadoInspecao& Form) {
  // Compact and seal guides fix MetodoC false, so no totals are copied and the block totals stay
  // as the caller left them.
  blocos::ImprimeBloco(blocos::Contexto{Form, false, false, Date()}, blocos::DadosGuiaCompacto);
}

int PrimeiraLinhaDadosGuia() {
  // Derived from the very table the block prints, so moving a table's entries moves where the item
  // area must end.
  return PrimeiraLinha<blocos::Contexto>(blocos::DadosGuia);
}

int PrimeiraLinhaDadosGuiaRenvolt() {
  return PrimeiraLinha<blocos::Contexto>(blocos::DadosGuiaRenvolt);
}

int PrimeiraLinhaDadosGuiaCompacto() {
  return PrimeiraLinha<blocos::Contexto>(blocos::DadosGuiaCompacto);
}

int PrimeiraLinhaDadosGuiaLacre() {
  return PrimeiraLinha<blocos::Contexto>(blocos::DadosGuiaLacre);
}

void ImprimeDadosGuiaLacre(TF_CertificadoInspecao& Form) {
  blocos::ImprimeBloco(blocos::Contexto{Form, false, false, Date()}, blocos::DadosGuiaLacre);
}

void ImprimeDadosCertificado(TF_CertificadoInspecao& Form) {
  blocos::Contexto c{Form, MetodoFaturamentoC(), false, 0};
  const TDateTime emissao = Form.edit_data_emissao->Date();
  // A typed emission date is used when positive; otherwise the report row's DATA_EMISSAO.
  c.Data = emissao > 0 ? emissao : Form.Q_Relatorio->FieldByName("DATA_EMISSAO")->AsDateTime();
  // Company data prints only when the flag is exactly 1, read from Q_Verifica_Imprime_Dados's
  // current row.
  c.DadosEmpresa = Form.Q_Verifica_Imprime_Dados->FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsInteger() == 1;
  // Under method C the running totals are copied before the method C table prints, as the guides
  // do.
  if (c.MetodoC) {
    blocos::CopiaTotais(Form);
    blocos::ImprimeBloco(c, blocos::DadosCertificadoMetodoC);
  } else {
    blocos::ImprimeBloco(c, blocos::DadosCertificadoComum);
  }
}

} // namespace kelda
