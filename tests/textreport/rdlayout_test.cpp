// Positioned-text tables: a base page block and a layout given as its differences, item lines in an area
// that breaks pages. The positions are those of a family of certificate layouts: the reference block and a
// plant's block that moves its items and changes the source of one.

#include "platform/textreport/rdlayout.h"

#include "platform/classes/owned.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelda;

namespace {

struct Bloco {
  std::string Notas = "120451";
  std::string Grau = "5";
  std::string PlacaVeiculo = "ABC1D23";
  std::string Placas = "ABC1D23/XYZ9W87";
  std::string Ano = "2026";
  double Peso = 0;
};

std::string Notas(const Bloco& b) {
  return b.Notas;
}
std::string Graus(const Bloco& b) {
  return b.Grau + " GRAUS";
}
bool ComGraus(const Bloco& b) {
  return b.Grau != "0";
}
std::string RodPlaca(const Bloco& b) {
  return "ROD: " + b.PlacaVeiculo;
}
std::string RodPlacas(const Bloco& b) {
  return "ROD: " + b.Placas;
}
std::string Ano(const Bloco& b) {
  return b.Ano;
}

using Entrada = TEntradaTexto<Bloco>;
using Diferenca = TDiferencaTexto<Bloco>;

constexpr Entrada Referencia[] = {
    {.Linha = 29, .Coluna = 30, .Valor = Notas, .Item = 1},
    {.Linha = 29, .Coluna = 132, .Valor = Graus, .Quando = ComGraus, .Item = 5},
    {.Linha = 39, .Coluna = 34, .Valor = RodPlaca, .Item = 12},
    {.Linha = 47, .Coluna = 150, .Valor = Ano, .Item = 20},
};

constexpr Diferenca Variante[] = {
    {.Item = 1, .Linha = 35},                                    // moves down, same column and source
    {.Item = 5, .Coluna = 122, .Sempre = true},                  // moves right, printed whatever the degree
    {.Item = 12, .Linha = 43, .Coluna = 36, .Valor = RodPlacas}, // another source
    {.Item = 20, .Remove = true},
    {.Item = 21, .Linha = 50, .Coluna = 150, .Valor = Ano, .Estilo = rdstyle::Normal}, // an item of its own
};

struct Impresso {
  int Linha;
  int Coluna;
  std::string Texto;
  int Estilo = rdstyle::Comp17;
  bool operator==(const Impresso&) const = default;
};

std::vector<Impresso> Pagina(const TRDprint& r, int numero) {
  std::vector<Impresso> itens;
  for (const TRDTextItem& i : r.Page(numero).Items)
    itens.push_back({i.Line, i.Column, i.Text, i.Style});
  return itens;
}

Owned<TRDprint> Relatorio() {
  Owned<TRDprint> r(new TRDprint(nullptr));
  r->TamanhoQteLinhas = 66;
  r->TamanhoQteColunas = 160;
  r->FonteTamanhoPadrao = TFonteTamanho::S17cpp; // the grid of the compressed texts: a column a cell
  r->Open();
  return r;
}

TEST(TabelaTexto, PrintsTheBaseAndTheDifferencesOverIt) {
  auto base = Relatorio();
  ImprimeTabela(*base, Bloco{.Grau = "0"}, Referencia);
  EXPECT_EQ(Pagina(*base, 1), (std::vector<Impresso>{{29, 30, "120451"}, {39, 34, "ROD: ABC1D23"}, {47, 150, "2026"}}));

  auto variante = Relatorio();
  ImprimeTabela(*variante, Bloco{.Grau = "0"}, Referencia, Variante, 2);
  EXPECT_EQ(Pagina(*variante, 1), (std::vector<Impresso>{{35, 32, "120451"},
                                                         {29, 124, "0 GRAUS"},
                                                         {43, 38, "ROD: ABC1D23/XYZ9W87"},
                                                         {50, 152, "2026", rdstyle::Normal}}));
}

TEST(TabelaTexto, ItemLinesFillTheAreaAndBreakPages) {
  auto r = Relatorio();
  std::vector<int> blocos; // the page each page block closed
  TAreaItens area(*r, {.Primeira = 17, .Linhas = 12}, [&] { blocos.push_back(r->CurrentPage()); });
  constexpr Entrada LinhaItem[] = {{.Coluna = 8, .Valor = Notas}, {.Coluna = 85, .Texto = "KG"}};
  for (int i = 1; i <= 13; ++i)
    ImprimeTabela(*r, Bloco{.Notas = "item " + std::to_string(i)}, LinhaItem, 0, area.Proxima());

  EXPECT_EQ(blocos, std::vector<int>{1});
  ASSERT_EQ(r->PageCount(), 2);
  EXPECT_EQ(r->ItemAt(1, 17, 8)->Text, "item 1");
  EXPECT_EQ(r->ItemAt(1, 28, 8)->Text, "item 12");
  EXPECT_EQ(r->ItemAt(1, 28, 85)->Text, "KG");
  EXPECT_EQ(r->ItemAt(2, 17, 8)->Text, "item 13");
  EXPECT_EQ(area.Linha(), 18);
  EXPECT_EQ(area.Usadas(), 1);
  EXPECT_EQ(area.Ultima(), 28);
}

// A line that belongs to the last item may overrun the area; the next item then breaks the page.
TEST(TabelaTexto, ALineBelongingToTheLastItemOverrunsTheArea) {
  auto r = Relatorio();
  int blocos = 0;
  TAreaItens area(*r, {.Primeira = 17, .Linhas = 2}, [&] { ++blocos; });
  EXPECT_EQ(area.Proxima(), 17);
  EXPECT_EQ(area.Proxima(), 18);
  EXPECT_EQ(area.Seguinte(), 19);
  EXPECT_TRUE(area.Cheia());
  EXPECT_EQ(blocos, 0);
  EXPECT_EQ(area.Proxima(), 17);
  EXPECT_EQ(blocos, 1);
  EXPECT_EQ(r->PageCount(), 2);
}

// A plant given as another plant's differences: only what the second table gives changes.
constexpr TDiferencaTexto<Bloco> Primeira[] = {
    {.Item = 1, .Linha = 35, .Coluna = 30},
    {.Item = 5, .Linha = 35, .Coluna = 122, .Valor = Graus, .Quando = ComGraus},
    {.Item = 12, .Linha = 43, .Coluna = 36, .Valor = RodPlacas},
};
constexpr TDiferencaTexto<Bloco> Segunda[] = {
    {.Item = 1, .Coluna = 31}, {.Item = 5, .Sempre = true}, {.Item = 12, .Valor = RodPlaca}};
TEST(Sobrepoe, ChangesOnlyWhatTheSecondTableGives) {
  const auto Sobreposta = Sobrepoe(Primeira, Segunda);
  ASSERT_EQ(Sobreposta.size(), 3u);
  EXPECT_EQ(Sobreposta[0].Linha, 35);
  EXPECT_EQ(Sobreposta[0].Coluna, 31);
  EXPECT_EQ(Sobreposta[1].Linha, 35);
  EXPECT_EQ(Sobreposta[1].Coluna, 122);
  EXPECT_EQ(Sobreposta[1].Valor, Graus);
  EXPECT_EQ(Sobreposta[1].Quando, nullptr);
  EXPECT_TRUE(Sobreposta[1].Sempre);
  EXPECT_EQ(Sobreposta[2].Linha, 43);
  EXPECT_EQ(Sobreposta[2].Coluna, 36);
  EXPECT_EQ(Sobreposta[2].Valor, RodPlaca);
}

std::string Descricao(const Bloco& b) {
  return b.Notas;
}

// The entries of a table on one line are its fields: each ends before the nearest field in force to its
// right (shifted with the table); a field whose condition fails bounds nothing; entries at one column
// overprint; another line is no bound.
TEST(TabelaTexto, AFieldEndsBeforeTheNextFieldOfItsLine) {
  constexpr Entrada Linha[] = {
      {.Linha = 1, .Coluna = 10, .Valor = Descricao},
      {.Linha = 1, .Coluna = 20, .Texto = "9,500"},
      {.Linha = 1, .Coluna = 15, .Texto = "X", .Quando = ComGraus},
      {.Linha = 2, .Coluna = 10, .Valor = Descricao},
      {.Linha = 3, .Coluna = 1, .Texto = "OBS : "},
      {.Linha = 3, .Coluna = 1, .Texto = "      NOTA"},
  };
  auto r = Relatorio();
  ImprimeTabela(*r, Bloco{.Notas = "DESCRICAO LONGA DEMAIS", .Grau = "0"}, Linha, 3);
  EXPECT_EQ(r->PageLines(1)[0], std::string(12, ' ') + "DESCRICAO " + "9,500");
  EXPECT_EQ(r->PageLines(1)[1], std::string(12, ' ') + "DESCRICAO LONGA DEMAIS");
  EXPECT_EQ(r->PageLines(1)[2], "   OBS : NOTA");
  EXPECT_EQ(r->ItemAt(1, 1, 13)->Text, "DESCRICAO LONGA DEMAIS"); // placed whole

  auto comGraus = Relatorio();
  ImprimeTabela(*comGraus, Bloco{.Notas = "DESCRICAO LONGA DEMAIS", .Grau = "5"}, Linha);
  EXPECT_EQ(comGraus->PageLines(1)[0], std::string(9, ' ') + "DESCRX    9,500");
}

} // namespace
