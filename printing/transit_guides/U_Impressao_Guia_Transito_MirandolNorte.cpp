/*
 * Prints the Mirandol Norte transit guide through the shared memo-guide printer. Item rows take
 * their columns from the report query, and footer entries sit at fixed line and column, each
 * filled by a small function of the page state. The entry point rewinds the query, caches the
 * consignee from the first row, builds an eight-line observation from a padded copy of Memo1 and
 * passes page state, layout, observation flag and lines to ImprimeGuiaMemo. Where two entries
 * carry opposite conditions, as the two origin positions do, each footer prints exactly one of
 * them.
 */
#include "printing/transit_guides/U_Impressao_Guia_Transito_MirandolNorte.h"
#include "printing/certificates/U_RotinasInspecao.h"

#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/transit_guides/U_GuiaTransitoObservacaoMemo.h"

namespace kelda {

namespace {

namespace guia_mirandol_norte {

using namespace guia_memo;

// Lines kept from the padded memo copy, indices 0 through 7.
constexpr int LinhasObservacao = 8;

std::string QuantidadeItem(const TPaginaGuiaMemo& p) {
  // Formats the current row's QUANTIDADE with the ",0.00" mask into a nine-character field.
  return NumeroNoCampo(p.F.Q_Relatorio->FieldByName("QUANTIDADE")->AsFloat(), ",0.00", 9, "quantidade",
                       p.F.Q_Relatorio);
}
std::string NaturezaVolume(const TPaginaGuiaMemo& p) {
  return Coluna(p.F, "NATUREZA_VOLUME");
}
std::string Remetente(const TPaginaGuiaMemo& p) {
  return Coluna(p.F, "REMETENTE");
}
std::string Consignatario(const TPaginaGuiaMemo& p) {
  // Read from the page state, which is filled once from the first report row, so every footer
  // repeats that consignee.
  return p.Consignatario;
}
std::string Origem(const TPaginaGuiaMemo& p) {
  return Coluna(p.F, "ESTABELECIMENTO_ORIGEM");
}
// The origin stands further left in the footer of a page that the items filled.
bool OrigemNaQuebra(const TPaginaGuiaMemo& p) {
  return p.QuebraDosItens;
}
// Complement of OrigemNaQuebra, so the origin prints at column 24 or at column 30, never both.
bool OrigemNoFim(const TPaginaGuiaMemo& p) {
  return !p.QuebraDosItens;
}
std::string Embarcador(const TPaginaGuiaMemo& p) {
  return Coluna(p.F, "EMBARCADOR");
}
std::string Destino(const TPaginaGuiaMemo& p) {
  return Coluna(p.F, "DESTINO");
}
std::string Regra(const TPaginaGuiaMemo&) {
  return ReplicaCaractere('*', 74);
}
// The footer's date is today, read as the footer prints.
std::string DiaHoje(const TPaginaGuiaMemo& p) {
  return Dia({.F = p.F, .Emissao = Date()});
}
std::string MesHoje(const TPaginaGuiaMemo& p) {
  return Mes({.F = p.F, .Emissao = Date()});
}
std::string AnoHoje(const TPaginaGuiaMemo&) {
  // Two-digit year of today's date.
  return FormatDateTime("YY", Date());
}

constexpr TEntradaGuiaMemo Item[] = {
    {.Coluna = 9, .Valor = Descricao},
    {.Coluna = 76, .Valor = PesoItem},
    {.Coluna = 97, .Valor = QuantidadeItem},
    {.Coluna = 110, .Valor = NaturezaVolume},
};

constexpr TEntradaGuiaMemo Rodape[] = {
    {.Linha = 24, .Coluna = 22, .Valor = Notas},
    {.Linha = 24, .Coluna = 52, .Valor = Serie},
    {.Linha = 24, .Coluna = 116, .Valor = Graus},
    {.Linha = 24, .Coluna = 76, .Valor = PesoPagina},
    {.Linha = 24, .Coluna = 96, .Valor = VolumesPagina10},
    {.Linha = 26, .Coluna = 86, .Valor = Remetente},
    {.Linha = 27, .Coluna = 86, .Valor = Consignatario},
    {.Linha = 28, .Coluna = 24, .Valor = Origem, .Quando = OrigemNaQuebra},
    {.Linha = 28, .Coluna = 30, .Valor = Origem, .Quando = OrigemNoFim},
    {.Linha = 28, .Coluna = 86, .Valor = Embarcador},
    {.Linha = 29, .Coluna = 28, .Valor = MeioTransporte},
    {.Linha = 29, .Coluna = 86, .Valor = Destino},
    {.Linha = 30, .Coluna = 30, .Valor = HoraLacre},
    {.Linha = 30, .Coluna = 86, .Valor = Lacre},
    {.Linha = 31, .Coluna = 61, .Valor = Vias},
    {.Linha = 34, .Coluna = 78, .Valor = DiaHoje, .Estilo = rdstyle::Normal},
    {.Linha = 34, .Coluna = 88, .Valor = MesHoje, .Estilo = rdstyle::Normal},
    {.Linha = 34, .Coluna = 128, .Valor = AnoHoje, .Estilo = rdstyle::Normal},
};

// The label and the text both stand at column 9; on the label's line the text follows the label.
constexpr TLayoutGuiaMemo Layout{
    .Itens = {.Primeira = 11, .Linhas = 12},
    .LinhaItem = Item,
    .Rodape = Rodape,
    .ColunaVolumes = "QUANTIDADE",
    .Regra = {.Coluna = 9, .Valor = Regra, .Estilo = rdstyle::Normal},
    .Rotulo = {.Coluna = 9, .Texto = "OBS:", .Estilo = rdstyle::Normal},
    .ColunaObservacao = 9,
    .ColunaObservacaoRotulo = 13,
    .EstiloObservacao = rdstyle::Normal,
};

} // namespace guia_mirandol_norte

} // namespace

void ImprimeGuiaTransitoMirandolNorte(TF_CertificadoInspecao& Form) {
  TQuery& q = *Form.Q_Relatorio;
  // Rewinds the query so that both the consignee read next and the printing start at the first
  // row.
  q.First();
  TPaginaGuiaMemo pagina{.F = Form};
  pagina.Consignatario = Coluna(pagina.F, "CONSIGNATARIO");
  // Tested on Memo1 itself, because the padded copy always has text and its line count would
  // always be above zero.
  const bool comObservacao = Form.Memo1->Lines().Count() > 0;

  // The memo's text filled with " X" and cut to its first eight lines as the memo shows them, on a copy:
  // what the user typed stays as typed.
  const auto copia = CopiaMemo(*Form.Memo1);
  // The 584 repetitions append 1168 characters, which the memo wraps into lines after the trimmed
  // text.
  copia->SetText(Trim(copia->Text()) + ReplicaTexto(" X", 584));
  TLineList& linhas = copia->Lines();
  // Deletes from the last line downwards so the indices stay valid. With 20 lines, indices 19 to 8
  // go and 0 to 7 remain; with eight or fewer lines the loop does not run.
  for (int i = linhas.Count() - 1; i >= guia_mirandol_norte::LinhasObservacao; --i)
    linhas.Delete(i);
  ImprimeGuiaMemo(pagina, guia_mirandol_norte::Layout, comObservacao, linhas.Lines());
}

} // namespace kelda
