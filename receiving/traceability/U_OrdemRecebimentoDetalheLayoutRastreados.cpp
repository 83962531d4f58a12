/*
 * Builds a printable instruction page that tells the user how to lay out the traced-items
 * spreadsheet. The page has a fixed title band: a title, a rule, an instructions memo and an
 * observation memo. Below it sits a four-column table generated from the Colunas array.
 * ConstroiLayoutRastreados sets up the paper, copies the fixed design, appends a bold header row
 * and then one row per spreadsheet column, and passes the whole list to ConstroiRelatorio.
 * ColunasPlanilhaRastreados exposes the same array, so the page and its other readers share one
 * column list.
 */
#include "receiving/traceability/U_OrdemRecebimentoDetalheLayoutRastreados.h"

#include "platform/report/report.h"
#include "platform/report/report_design.h"

#include <deque>
#include <string>
#include <vector>

namespace kelda {

namespace {

using C = TColunaPlanilhaRastreados;

// Each description is a list of memo lines, and a table row is as tall as its list is long, so
// Sequencia's two lines give it a two-line row.
inline constexpr const char* DescricaoSequencia[] = {"Deverá iniciar do 1, sequencial e não", "poderá ser repetido"};
inline constexpr const char* DescricaoBanda[] = {"Número da Banda"};
inline constexpr const char* DescricaoProduto[] = {"Código do Produto"};
inline constexpr const char* DescricaoSif[] = {"Número do SIF"};
inline constexpr const char* DescricaoDataAbate[] = {"Data do Abate (dd/mm/yyyy)"};
inline constexpr const char* DescricaoEspecie[] = {"Descrição da Espécie conforme cadastro"};
inline constexpr const char* DescricaoIdade[] = {"Descrição da Idade conforme cadastro"};
inline constexpr const char* DescricaoRaca[] = {"Descrição da Raça conforme cadastro"};
inline constexpr const char* DescricaoSexo[] = {"F ou M"};
inline constexpr const char* DescricaoDia[] = {"Campo descritivo"};
inline constexpr const char* DescricaoDesclassificacao[] = {
    "Descrição do Motivo de Desclassificação conforme cadastro"};

// The entries are in the file's column order. PH and Maturação have an empty description, and
// every entry but Sequencia keeps the empty default restriction.
inline constexpr C Colunas[] = {
    {"Sequencia", "Numérico", DescricaoSequencia, "Obrigatório"},
    {"Banda", "Numérico", DescricaoBanda},
    {"Produto", "Numérico", DescricaoProduto},
    {"SIF", "Numérico", DescricaoSif},
    {"Data Abate", "Data", DescricaoDataAbate},
    {"Espécie", "Alfa-Numérico", DescricaoEspecie},
    {"Idade", "Alfa-Numérico", DescricaoIdade},
    {"PH", "Numérico", {}},
    {"Raça", "Alfa-Numérico", DescricaoRaca},
    {"Sexo", "Alfa-Numérico(1)", DescricaoSexo},
    {"DIA", "Alfa-Numérico", DescricaoDia},
    {"Maturação", "Numérico", {}},
    {"Desclassificação", "Numérico", DescricaoDesclassificacao},
};

inline constexpr const char* Instrucoes[] = {
    "O arquivo deverá ser uma Planinha Excel e possuir Dados dos Itens Rastreados",
    "organizados conforme tabela abaixo."};
inline constexpr const char* Observacao[] = {
    "Observação: os campos Alfa-Numéricos deverão possuir as mesmas descrições dos cadastros do Morvelin ERP e a "
    "coluna Produto deverá possuir o código do produto cadastrado, pois ambos são utilizados como chave de pesquisa."};

// Property lists attached to components: Centro centres the title, and Celula frames every table
// cell on all sides.
inline constexpr TPropriedadeDesenho Centro[] = {{"Alignment", "Center"}};
inline constexpr TPropriedadeDesenho Celula[] = {{"Frame", "All"}};
constexpr TFonteDesenho Titulo{.Tamanho = 14, .Estilo = static_cast<unsigned>(TFontStyle::fsBold)};
constexpr TFonteDesenho Negrito{.Tamanho = 9, .Estilo = static_cast<unsigned>(TFontStyle::fsBold)};
constexpr TFonteDesenho Normal{.Tamanho = 9};

// The table's columns: the heading's caption, left edge and width (pixels).
struct TCelula {
  const char* Titulo;
  int Esquerda;
  int Largura;
};
// The cells abut: each left edge is the previous left plus its width (0+110=110, 110+110=220,
// 220+360=580), and the last one ends at 580+138=718, the width used by the title and the memos.
inline constexpr TCelula Celulas[] = {
    {"Coluna", 0, 110}, {"Tipo", 110, 110}, {"Descrição", 220, 360}, {"Restrição", 580, 138}};
// The table starts just below the observation memo, which ends at 84+36=120.
constexpr int TopoTabela = 132;
constexpr int AlturaLinha = 18;

// clang-format off
inline constexpr TComponenteDesenho DesenhoPagina[] = {
    {.Classe = Banda<TBandType::Title>, .Nome = "Pagina", .Limites = TLimites{0, 0, 0, 520}},
    {.Classe = Elemento<TRLabel>, .Nome = "lblTitulo", .Pai = "Pagina", .Limites = TLimites{0, 0, 718, 24}, .Caption = "Layout Importação Itens Rastreados", .Fonte = Titulo, .Propriedades = Centro},
    {.Classe = Elemento<TRShape>, .Nome = "linhaTitulo", .Pai = "Pagina", .Limites = TLimites{0, 28, 718, 4}, .Propriedades = LinhaHorizontal},
    {.Classe = Elemento<TRMemo>, .Nome = "mmoInstrucoes", .Pai = "Pagina", .Limites = TLimites{0, 40, 718, 36}, .Fonte = Normal, .Linhas = Instrucoes},
    {.Classe = Elemento<TRMemo>, .Nome = "mmoObservacao", .Pai = "Pagina", .Limites = TLimites{0, 84, 718, 36}, .Fonte = Normal, .Linhas = Observacao, .WordWrap = true},
};
// clang-format on

} // namespace

// Returns a view over the static array, which lives for the whole program.
std::span<const TColunaPlanilhaRastreados> ColunasPlanilhaRastreados() {
  return Colunas;
}

void ConstroiLayoutRastreados(TReport& Relatorio) {
  // Fixes the paper before the components are built.
  Relatorio.PaperSize = TRPaperSize::A4;
  Relatorio.Orientation = TROrientation::Portrait;
  Relatorio.Margins = TRMargins{10, 10, 10, 10};
  Relatorio.ReportTitle = "Layout Importação Itens Rastreados";

  // The table is one row of cells per column of the spreadsheet, the rows as tall as their description.
  std::vector<TComponenteDesenho> desenho(std::begin(DesenhoPagina), std::end(DesenhoPagina));
  // A deque, because emplace_back on a deque never moves existing elements, so the c_str()
  // pointers stored in earlier components stay valid; a vector could reallocate and leave them
  // dangling. The names must also outlive the ConstroiRelatorio call below.
  std::deque<std::string> nomes;
  auto celula = [&](const std::string& nome, const TCelula& c, int topo, int linhas, const char* texto,
                    std::span<const char* const> memo, const TFonteDesenho& fonte) {
    // Height is lines × 18 + 2; for example, one line gives 20 and two lines give 38.
    const TLimites limites{c.Esquerda, topo, c.Largura, linhas * AlturaLinha + 2};
    TComponenteDesenho d{.Nome = nomes.emplace_back(nome).c_str(),
                         .Pai = "Pagina",
                         .Limites = limites,
                         .Fonte = fonte,
                         .Propriedades = Celula};
    // An empty memo makes a label showing texto; otherwise the cell is a memo showing the lines.
    // PH's description cell therefore becomes a label with an empty caption.
    if (memo.empty()) {
      d.Classe = Elemento<TRLabel>;
      d.Caption = texto;
    } else {
      d.Classe = Elemento<TRMemo>;
      d.Linhas = memo;
    }
    desenho.push_back(d);
  };
  // Header row: one line tall, bold, with names such as "lblTituloColuna" built from the caption.
  for (const TCelula& c : Celulas)
    celula(std::string("lblTitulo") + c.Titulo, c, TopoTabela, 1, c.Titulo, {}, Negrito);
  // The first data row starts under the header: 132 + 18 + 2 = 152.
  int topo = TopoTabela + AlturaLinha + 2;
  int numero = 0;
  for (const C& coluna : Colunas) {
    // Zero or one description line gives one line; Sequencia gives two.
    const int linhas = coluna.Descricao.size() > 1 ? static_cast<int>(coluna.Descricao.size()) : 1;
    // A 1-based suffix keeps the component names unique across rows, for example lblColuna1,
    // lblTipo1 and so on.
    const std::string sufixo = std::to_string(++numero);
    celula("lblColuna" + sufixo, Celulas[0], topo, linhas, coluna.Coluna, {}, Normal);
    celula("lblTipo" + sufixo, Celulas[1], topo, linhas, coluna.Tipo, {}, Normal);
    celula("mmoDescricao" + sufixo, Celulas[2], topo, linhas, "", coluna.Descricao, Normal);
    celula("lblRestricao" + sufixo, Celulas[3], topo, linhas, coluna.Restricao, {}, Normal);
    // The next row starts where this one ends; after Sequencia that is 152 + 38 = 190.
    topo += linhas * AlturaLinha + 2;
  }
  // The "Pagina" band comes first in the list, ahead of every component that names it as parent.
  ConstroiRelatorio(Relatorio, desenho);
}

} // namespace kelda
