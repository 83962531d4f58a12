// Family A transit guides on the test host: Quelmar (edible and other geometry), Quelmar Salbrino, Quelmar
// Vaduna and Felstona, their item areas, observation bands, page blocks and batch marking, with positions
// and texts taken from the guides' descriptions.

#include "printing/transit_guides/U_ImpressaoGuiaTransitoQuelmarVaduna.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Felstona.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Quelmar.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Quelmar_Salbrino.h"
#include "tests/printing/host_certificado.h"
#include "tests/printing/pedidos.h"

#include <gtest/gtest.h>

#include <map>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

// Fixture for the family A guides. It builds two invoiced orders: order 1, whose product has
// COMESTIVEL 1, and order 2, whose product has COMESTIVEL 0. Each case then picks the edible or
// the other geometry by the order number it prints.
class GuiaFamiliaA : public HostCertificado {
protected:
  GuiaFamiliaA() {
    Faturado(1, 1);
    Faturado(2, 0);
    // The third argument 0 keeps the year at column 150 on every page; the year test passes 1 and
    // expects column 148 on the final page of an edible guide.
    Empresa("FRIGORIFICO", "Lajeado - RS", 0);
    form->QuantidadePedidos = 1;
    form->NumeroCertificado = 77;
    // Radio item 0 is the choice that the load test maps to the document kind "G".
    form->AdrockRadioGroup1->SetItemIndex(0);
    // Wide enough for the year at column 150.
    form->RDprint1->TamanhoQteColunas = 160;
  }

  // An order with one invoiced product of that edibility.
  void Faturado(int pedido, int comestivel) {
    // One number serves as product, product code, invoice and order, so invoice n of company 1
    // belongs to order n and lists product n only.
    const std::string n = std::to_string(pedido);
    erp.Run("INSERT INTO KELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, COMESTIVEL) VALUES (" + n + ", '" + n +
            "', " + std::to_string(comestivel) + ")");
    // The invoice ties the order to company 1. An order with no invoice, such as order 3, has no
    // products to print.
    erp.Run("INSERT INTO KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (" + n +
            ", 1, " + n + ")");
    // The item line links invoice n to product n. The product check reads the edibility through
    // it.
    erp.Run("INSERT INTO KELDA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PRODUTO) VALUES (" +
            n + ", " + n + ", " + n + ")");
  }

  // n report rows of the order: "PRODUTO i" of weight 10 i and quantity i.
  void Linhas(int n, int pedido = 1) {
    // Values are SQL expressions, not plain text: quoted literals, a TO_DATE and a typed NULL, so
    // each column gets its type in the report statement.
    std::vector<Linha> linhas;
    for (int i = 1; i <= n; ++i)
      linhas.push_back({{"SEQUENCIAL_PEDIDO", std::to_string(pedido)},
                        {"SEQUENCIAL_PRODUTO", std::to_string(i)},
                        {"DESCRICAO", Texto("PRODUTO " + std::to_string(i))},
                        {"PESO", std::to_string(10 * i)},
                        {"QUANTIDADE", std::to_string(i)},
                        {"NATUREZA_VOLUME", "'CAIXAS'"},
                        {"NOTAS", "'1001'"},
                        {"CONSIGNATARIO", "'CLIENTE'"},
                        {"DESTINO", "'CIDADE - RS'"},
                        {"REMETENTE", "'REMETENTE'"},
                        {"EMBARCADOR", "'EMBARCADOR'"},
                        {"PONTO_EMBARQUE", "'LAJEADO - RS'"},
                        {"MARCA", "'MARCA'"},
                        {"ESTABELECIMENTO_ORIGEM", "'ORIGEM'"},
                        {"SIF", "'1234'"},
                        {"PLACA_VEICULO", "'ABC1D23'"},
                        {"PLACAS", "'ABC1D23/XYZ9W87'"},
                        {"NUMERO_LACRE", "'0045'"},
                        {"DATA_EMISSAO", "TO_DATE('14/11/2026', 'DD/MM/YYYY')"},
                        {"OBSERVACAO_CERTIFICADO", "CAST(NULL AS VARCHAR2(1000))"}});
    // Every row carries the same parties, plates and date, 14/11/2026. Only the order, product,
    // description, weight and quantity vary with i, e.g. row 3 is "PRODUTO 3" with PESO 30 and
    // QUANTIDADE 3.
    Relatorio(linhas);
  }

  // Opens the report before the routine runs, so the routine reads the rows that Linhas just
  // stored. The routine gets a host form wrapping the fixture's variable.
  void Imprime(Rotina rotina) {
    AbreRelatorio();
    rotina(FormularioHost(&variavel));
  }

  // The item area of a page: "I<n>" for row n's item line, "x" for a filler line, "O<k>" for observation
  // piece k, "" for an empty line.
  std::vector<std::string> Corpo(int pagina, int primeira, int linhas, int coluna, const std::string& obs,
                                 int largura) const {
    // Reads line by line from primeira. A position with no item gives "", the same code as an
    // empty text.
    std::vector<std::string> corpo;
    for (int l = primeira; l < primeira + linhas; ++l) {
      const TRDTextItem* item = form->RDprint1->ItemAt(pagina, l, coluna);
      std::string texto = item == nullptr ? std::string() : item->Text;
      // "PRODUTO 12" becomes "I12": the eight characters of "PRODUTO " are cut off.
      if (texto.rfind("PRODUTO ", 0) == 0)
        texto = "I" + texto.substr(8);
      else if (texto == std::string(static_cast<std::size_t>(largura), 'x'))
        texto = "x";
      else
        for (std::size_t k = 0; k * largura < obs.size(); ++k)
          if (!texto.empty() && texto == obs.substr(k * largura, largura))
            texto = "O" + std::to_string(k + 1);
      // Observation pieces are the largura-wide slices of obs. For obs of 200 characters and
      // largura 120, slice 1 is characters 0 to 119 and slice 2 is 120 to 199; the loop stops at k
      // = 2 because 240 is not below 200. Texts that match nothing stay as they are, so a
      // misplaced text shows up in the comparison.
      corpo.push_back(texto);
    }
    return corpo;
  }
  // Returns "<nada>" for a position with no item, so tests can tell an absent text from a printed
  // empty one.
  std::string Em(int pagina, int linha, int coluna) const {
    const TRDTextItem* item = form->RDprint1->ItemAt(pagina, linha, coluna);
    return item == nullptr ? std::string("<nada>") : item->Text;
  }
};

// --- the whole page of each guide ---------------------------------------------------------------------------

struct PaginaGuia {
  const char* Caso;
  Rotina Imprime;
  int Pedido; // 1 edible, 2 other
  // PrimeiraLinha is the first item line and LinhasItens the height of the item area. ColunaObs
  // and Largura are the column and width of the filler and observation lines.
  int PrimeiraLinha, LinhasItens, ColunaObs, Largura;
  // Item holds the texts of the first item line; Bloco holds the page block below the item area.
  // Each is a list of line, column and text.
  std::vector<Impresso> Item;
  std::vector<Impresso> Bloco;
};

// One case per guide geometry. Edible Quelmar has 18 item lines against 17 for the other, so its
// block starts one line lower (36 against 35). Felstona prints at column 1 with width 131 and
// takes the day and month from the row's 14/11/2026.
std::vector<PaginaGuia> PaginasGuiaA() {
  return {
      {"QuelmarEdible",
       ImprimeGuiaTransitoQuelmar,
       1,
       17,
       18,
       8,
       120,
       {{17, 8, "PRODUTO 1"}, {17, 80, "         10,000"}, {17, 103, "      1,00"}, {17, 122, "CAIXAS"}},
       {{36, 30, "1001"},         {36, 60, "1"},           {36, 80, "         10,000"},
        {36, 103, "      1,00"},  {36, 122, "5 GRAUS"},    {38, 37, "LAJEADO - RS"},
        {38, 107, "REMETENTE"},   {40, 37, "MARCA"},       {40, 107, "CLIENTE"},
        {42, 49, "ORIGEM"},       {42, 107, "EMBARCADOR"}, {44, 37, "ROD: ABC1D23/XYZ9W87"},
        {44, 107, "CIDADE - RS"}, {47, 49, "18:30:00"},    {47, 107, "0045"},
        {49, 104, "03"},          {51, 64, kCidade30},     {51, 101, "15"},
        {51, 115, "Dezembro"},    {51, 150, "2026"}}},
      {"QuelmarOther",
       ImprimeGuiaTransitoQuelmar,
       2,
       17,
       17,
       8,
       120,
       {{17, 8, "PRODUTO 1"}, {17, 80, "         10,000"}, {17, 103, "      1,00"}, {17, 122, "CAIXAS"}},
       {{35, 30, "1001"},         {35, 60, "1"},           {35, 80, "         10,000"},
        {35, 103, "      1,00"},  {35, 122, "5 GRAUS"},    {37, 37, "LAJEADO - RS"},
        {37, 107, "REMETENTE"},   {39, 37, "MARCA"},       {39, 107, "CLIENTE"},
        {42, 49, "ORIGEM"},       {42, 107, "EMBARCADOR"}, {44, 36, "ROD: ABC1D23/XYZ9W87"},
        {44, 107, "CIDADE - RS"}, {46, 49, "18:30:00"},    {46, 107, "0045"},
        {48, 104, "03"},          {50, 64, kCidade30},     {50, 101, "15"},
        {50, 115, "Dezembro"},    {50, 150, "2026"}}},
      {"SalbrinoEdible",
       ImprimeGuiaTransitoQuelmarSalbrino,
       1,
       17,
       12,
       8,
       120,
       {{17, 8, "PRODUTO 1"}, {17, 85, "         10,000"}, {17, 106, "      1,00"}, {17, 130, "CAIXAS"}},
       {{29, 30, "1001"},         {29, 60, "1"},           {29, 85, "         10,000"},
        {29, 106, "      1,00"},  {29, 132, "5 GRAUS"},    {33, 37, "LAJEADO - RS"},
        {33, 107, "REMETENTE"},   {35, 37, "MARCA"},       {35, 107, "CLIENTE"},
        {37, 40, "ORIGEM"},       {37, 107, "EMBARCADOR"}, {39, 34, "ROD: ABC1D23"},
        {39, 107, "CIDADE - RS"}, {41, 49, "18:30:00"},    {41, 107, "0045"},
        {43, 85, "03"},           {47, 64, kCidade30},     {47, 101, "15"},
        {47, 117, "Dezembro"},    {47, 150, "2026"}}},
      {"VadunaOther",
       ImprimeGuiaTransitoQuelmarVaduna,
       2,
       16,
       18,
       8,
       120,
       {{16, 8, "PRODUTO 1"}, {16, 80, "         10,000"}, {16, 103, "      1,00"}, {16, 122, "CAIXAS"}},
       {{35, 30, "1001"},         {35, 60, "1"},           {35, 80, "         10,000"},
        {35, 103, "      1,00"},  {35, 122, "5 GRAUS"},    {37, 37, "LAJEADO - RS"},
        {37, 106, "REMETENTE"},   {39, 37, "MARCA"},       {39, 106, "CLIENTE"},
        {41, 49, "ORIGEM"},       {41, 106, "EMBARCADOR"}, {43, 36, "ROD: ABC1D23/XYZ9W87"},
        {43, 106, "CIDADE - RS"}, {45, 49, "18:30:00"},    {45, 106, "0045"},
        {47, 99, "03"},           {50, 64, kCidade30},     {50, 101, "15"},
        {50, 115, "Dezembro"},    {50, 150, "2026"}}},
      // Felstona prints 7 columns left of its form's columns and dates the guide by the first row.
      {"FelstonaOther",
       ImprimeGuiaTransitoFelstona,
       2,
       17,
       14,
       1,
       131,
       {{17, 1, "PRODUTO 1"}, {17, 68, "         10,000"}, {17, 86, "      1,00"}, {17, 108, "CAIXAS"}},
       {{33, 18, "1001"},        {33, 41, "1"},          {33, 68, "         10,000"},
        {33, 86, "      1,00"},  {33, 115, "5 GRAUS"},   {36, 22, "LAJEADO - RS"},
        {36, 83, "REMETENTE"},   {38, 22, "MARCA"},      {38, 83, "CLIENTE"},
        {40, 32, "ORIGEM"},      {40, 83, "EMBARCADOR"}, {42, 25, "ROD: ABC1D23/XYZ9W87"},
        {42, 83, "CIDADE - RS"}, {44, 42, "18:30:00"},   {44, 83, "0045"},
        {46, 81, "03"},          {49, 33, kCidade30},    {49, 73, "14"},
        {49, 83, "Novembro"},    {49, 123, "2026"}}},
  };
}

TEST_F(GuiaFamiliaA, EachGuidePrintsItsItemLineFillerLinesAndPageBlockAtItsPlaces) {
  for (const PaginaGuia& caso : PaginasGuiaA()) {
    SCOPED_TRACE(caso.Caso);
    // Series 1, degree 5, copies 3 and time 18:30 appear in the block as "1", "5 GRAUS", "03" and
    // "18:30:00".
    form->edSerie->SetText("1");
    form->edGrau1->SetText("5");
    form->edVias->SetText("3");
    form->AdrockDateTimeEdit3->SetText("18:30");
    // Felstona sets 136 columns for itself, as the empty-order test shows. Resetting to 160 for
    // every case keeps the year at column 150 printable whatever the case order.
    form->RDprint1->TamanhoQteColunas = 160;
    Linhas(1, caso.Pedido);
    Imprime(caso.Imprime);
    std::vector<Impresso> esperados = caso.Item;
    for (int l = caso.PrimeiraLinha + 1; l < caso.PrimeiraLinha + caso.LinhasItens; ++l)
      esperados.push_back({l, caso.ColunaObs, std::string(static_cast<std::size_t>(caso.Largura), 'x')});
    esperados.insert(esperados.end(), caso.Bloco.begin(), caso.Bloco.end());
    ConfirmaPagina(esperados);
    // One row fits, so each guide must print exactly one page.
    EXPECT_EQ(form->RDprint1->PageCount(), 1);
  }
}

// --- item area, observation bands, page breaks ----------------------------------------------------------------

struct AreaGuiaA {
  const char* Caso;
  Rotina Imprime;
  // Observacao is the length of the memo in characters; Paginas is the expected item area of each
  // page, in Corpo's codes.
  int Pedido, Linhas, Observacao;
  int PrimeiraLinha, LinhasItens, Coluna, Largura;
  std::vector<std::vector<std::string>> Paginas;
};

// Cases trace how rows and bands share the item area. With 20 rows and 200 characters at width 120
// there are two bands. Page 1 holds rows 1 to 16 plus O1 and O2, which is 18 lines. Page 2 holds
// rows 17 to 20, then 12 fillers and the bands again, again 18 lines. Felstona fits 13 rows and
// one band of 131 characters in its 14 lines. A 14th row therefore opens page 2: row 14, 12
// fillers and the band.
const AreaGuiaA kAreasGuiaA[] = {
    {"QuelmarEdible18Rows", ImprimeGuiaTransitoQuelmar, 1, 18, 0, 17, 18, 8, 120, {Itens(1, 18)}},
    {"QuelmarEdible19Rows",
     ImprimeGuiaTransitoQuelmar,
     1,
     19,
     0,
     17,
     18,
     8,
     120,
     {Itens(1, 18), Itens(19, 19) + Rep(17, "x")}},
    {"QuelmarOther17Rows",
     ImprimeGuiaTransitoQuelmar,
     2,
     18,
     0,
     17,
     17,
     8,
     120,
     {Itens(1, 17), Itens(18, 18) + Rep(16, "x")}},
    // The observation on page 1 below row 16, and again, rebuilt from the last row, at the foot of page 2.
    {"QuelmarEdible200CharsAnd20Rows",
     ImprimeGuiaTransitoQuelmar,
     1,
     20,
     200,
     17,
     18,
     8,
     120,
     {Itens(1, 16) + Rep(1, "O1") + Rep(1, "O2"), Itens(17, 20) + Rep(12, "x") + Rep(1, "O1") + Rep(1, "O2")}},
    {"QuelmarEdible200CharsAnd34Rows",
     ImprimeGuiaTransitoQuelmar,
     1,
     34,
     200,
     17,
     18,
     8,
     120,
     {Itens(1, 16) + Rep(1, "O1") + Rep(1, "O2"), Itens(17, 34), Rep(16, "x") + Rep(1, "O1") + Rep(1, "O2")}},
    {"Salbrino130CharsAnd10Rows",
     ImprimeGuiaTransitoQuelmarSalbrino,
     1,
     10,
     130,
     17,
     12,
     8,
     120,
     {Itens(1, 10) + Rep(1, "O1") + Rep(1, "O2")}},
    {"Salbrino130CharsAnd11Rows",
     ImprimeGuiaTransitoQuelmarSalbrino,
     1,
     11,
     130,
     17,
     12,
     8,
     120,
     {Itens(1, 10) + Rep(1, "O1") + Rep(1, "O2"), Itens(11, 11) + Rep(9, "x") + Rep(1, "O1") + Rep(1, "O2")}},
    {"Vaduna1BandAnd17Rows",
     ImprimeGuiaTransitoQuelmarVaduna,
     2,
     17,
     100,
     16,
     18,
     8,
     120,
     {Itens(1, 17) + Rep(1, "O1")}},
    {"Vaduna19Rows",
     ImprimeGuiaTransitoQuelmarVaduna,
     1,
     19,
     0,
     16,
     18,
     8,
     120,
     {Itens(1, 18), Itens(19, 19) + Rep(17, "x")}},
    {"Felstona15Rows",
     ImprimeGuiaTransitoFelstona,
     1,
     15,
     0,
     17,
     14,
     1,
     131,
     {Itens(1, 14), Itens(15, 15) + Rep(13, "x")}},
    {"Felstona131CharsIsOneBand",
     ImprimeGuiaTransitoFelstona,
     1,
     13,
     131,
     17,
     14,
     1,
     131,
     {Itens(1, 13) + Rep(1, "O1")}},
    {"Felstona132CharsAreTwoBands",
     ImprimeGuiaTransitoFelstona,
     1,
     3,
     132,
     17,
     14,
     1,
     131,
     {Itens(1, 3) + Rep(9, "x") + Rep(1, "O1") + Rep(1, "O2")}},
    {"Felstona1BandAnd14Rows",
     ImprimeGuiaTransitoFelstona,
     1,
     14,
     131,
     17,
     14,
     1,
     131,
     {Itens(1, 13) + Rep(1, "O1"), Itens(14, 14) + Rep(12, "x") + Rep(1, "O1")}},
};

TEST_F(GuiaFamiliaA, ItemAreaObservationBandsAndPageBreaks) {
  for (const AreaGuiaA& caso : kAreasGuiaA) {
    SCOPED_TRACE(caso.Caso);
    // The same memo is given to Corpo, so each printed piece can be matched to its slice.
    const std::string obs = Letras(caso.Observacao, caso.Largura);
    form->Memo1->SetText(obs);
    Linhas(caso.Linhas, caso.Pedido);
    Imprime(caso.Imprime);
    // ASSERT ends the test on a wrong page count before Paginas[p] is compared against a page that
    // was not printed.
    ASSERT_EQ(form->RDprint1->PageCount(), static_cast<int>(caso.Paginas.size()));
    for (std::size_t p = 0; p < caso.Paginas.size(); ++p)
      EXPECT_EQ(Corpo(static_cast<int>(p) + 1, caso.PrimeiraLinha, caso.LinhasItens, caso.Coluna, obs, caso.Largura),
                caso.Paginas[p])
          << "page " << p + 1;
  }
}

// --- the positions that depend on the page block being printed -------------------------------------------------

TEST_F(GuiaFamiliaA, TheFinalBlockOfAnEdibleGuideMovesTheYearWhenTheCompanyPrintsItsData) {
  struct Caso {
    const char* Nome;
    Rotina Imprime;
    int Pedido, Linhas, Linha;
    // Pagina1 and Pagina2 are the year's column on the first and on the final page.
    int Pagina1, Pagina2; // the year's column on each page
  };
  // Each row count exceeds the item area by one to force two pages. For example, 19 rows for the
  // 18 lines of edible Quelmar and 13 for Salbrino's 12. Only the edible guides other than
  // Felstona move the year to 148 on page 2.
  const Caso casos[] = {
      {"QuelmarEdible", ImprimeGuiaTransitoQuelmar, 1, 19, 51, 150, 148},
      {"QuelmarOther", ImprimeGuiaTransitoQuelmar, 2, 18, 50, 150, 150},
      {"SalbrinoEdible", ImprimeGuiaTransitoQuelmarSalbrino, 1, 13, 47, 150, 148},
      {"SalbrinoOther", ImprimeGuiaTransitoQuelmarSalbrino, 2, 13, 47, 150, 150},
      {"VadunaEdible", ImprimeGuiaTransitoQuelmarVaduna, 1, 19, 50, 150, 148},
      {"VadunaOther", ImprimeGuiaTransitoQuelmarVaduna, 2, 19, 50, 150, 150},
      {"FelstonaEdible", ImprimeGuiaTransitoFelstona, 1, 15, 49, 123, 123},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    // Company flag 1 is what moves the year; it is set again in each case.
    Empresa("FRIGORIFICO", "Lajeado - RS", 1);
    form->RDprint1->TamanhoQteColunas = 160;
    Linhas(caso.Linhas, caso.Pedido);
    Imprime(caso.Imprime);
    ASSERT_EQ(form->RDprint1->PageCount(), 2);
    EXPECT_EQ(Em(1, caso.Linha, caso.Pagina1), "2026");
    EXPECT_EQ(Em(2, caso.Linha, caso.Pagina2), "2026");
    // The year must not also appear at the other of the two columns, 150 or 148, on page 2.
    EXPECT_EQ(Em(2, caso.Linha, caso.Pagina2 == 148 ? 150 : 148), "<nada>");
  }
}

// Quelmar Salbrino without edible products: the vehicle at 37 in the row loop's and the final page block,
// at 34 in a page block of the closing pass; with edible products always at 34.
TEST_F(GuiaFamiliaA, SalbrinoVehicleColumnsByGeometryAndPageBlock) {
  struct Caso {
    const char* Nome;
    int Pedido, Linhas, Observacao;
    std::vector<int> Colunas; // the vehicle's column on each page
  };
  // 13 rows against Salbrino's 12 item lines give two pages without an observation.
  const Caso casos[] = {
      {"OtherTwoPages", 2, 13, 0, {37, 37}},
      {"EdibleTwoPages", 1, 13, 0, {34, 34}},
      // 21 rows and two bands: page 2 closes in the closing pass, whose block puts the vehicle at 34.
      {"OtherClosingPassBreak", 2, 21, 130, {37, 34, 37}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    // Width 120 matches Salbrino's observation width, so 130 characters make two bands.
    form->Memo1->SetText(Letras(caso.Observacao, 120));
    Linhas(caso.Linhas, caso.Pedido);
    Imprime(ImprimeGuiaTransitoQuelmarSalbrino);
    ASSERT_EQ(form->RDprint1->PageCount(), static_cast<int>(caso.Colunas.size()));
    for (std::size_t p = 0; p < caso.Colunas.size(); ++p) {
      const int pagina = static_cast<int>(p) + 1;
      EXPECT_EQ(Em(pagina, 39, caso.Colunas[p]), "ROD: ABC1D23") << "page " << pagina;
      // The vehicle must be printed at one column only, 37 or 34.
      EXPECT_EQ(Em(pagina, 39, caso.Colunas[p] == 34 ? 37 : 34), "<nada>") << "page " << pagina;
    }
  }
}

TEST_F(GuiaFamiliaA, AnEmptyPlatesColumnPrintsRodAlone) {
  // The report's PLACAS replaced by an empty one.
  Abre(*form->Q_Relatorio,
       "SELECT 1 SEQUENCIAL_PEDIDO, 1 SEQUENCIAL_PRODUTO, 'PRODUTO 1' DESCRICAO, 10 PESO, "
       "1 QUANTIDADE, 'CAIXAS' NATUREZA_VOLUME, '1001' NOTAS, 'CLIENTE' CONSIGNATARIO, "
       "'CIDADE' DESTINO, 'R' REMETENTE, 'E' EMBARCADOR, 'P' PONTO_EMBARQUE, 'M' MARCA, "
       "'O' ESTABELECIMENTO_ORIGEM, '1234' SIF, 'ABC' PLACA_VEICULO, "
       "CAST(NULL AS VARCHAR2(20)) PLACAS, '1' NUMERO_LACRE, TO_DATE('14/11/2026', 'DD/MM/YYYY') DATA_EMISSAO, "
       "CAST(NULL AS VARCHAR2(10)) OBSERVACAO_CERTIFICADO FROM DUAL");
  Imprime(ImprimeGuiaTransitoQuelmar);
  // With PLACAS NULL, the vehicle text is the prefix "ROD: " alone.
  EXPECT_EQ(Em(1, 44, 37), "ROD: ");
}

// --- Felstona's own rules ----------------------------------------------------------------------------------------

TEST_F(GuiaFamiliaA, FelstonaSetsItsPageEvenWhenThereIsNothingToPrint) {
  // The script answers the message box that the routine shows when the product check finds
  // nothing.
  TInteractionScript script;
  script.Answer(mrOk, "Não há produtos para imprimir!");
  // Order 3 has no invoice, so the product check returns no rows and the routine aborts with
  // EAbort.
  Linhas(1, 3); // order 3 has no invoice
  EXPECT_THROW(Imprime(ImprimeGuiaTransitoFelstona), EAbort);
  // The page settings are in place before the abort: 8 lines per inch, 48 lines, 136 columns and
  // the 17 cpp font. Page 1 is still empty.
  EXPECT_EQ(form->RDprint1->TamanhoQteLPP, TLinhasPorPolegada::Oito);
  EXPECT_EQ(form->RDprint1->TamanhoQteLinhas, 48);
  EXPECT_EQ(form->RDprint1->TamanhoQteColunas, 136);
  EXPECT_EQ(form->RDprint1->FonteTamanhoPadrao, TFonteTamanho::S17cpp);
  EXPECT_TRUE(form->RDprint1->Page(1).Items.empty());
}

TEST_F(GuiaFamiliaA, FelstonaDatesTheGuideByTheTypedDateElseTheFirstRow) {
  Linhas(1);
  Imprime(ImprimeGuiaTransitoFelstona);
  // With no typed date, the first row's 14/11/2026 gives "14", "Novembro" and "2026".
  EXPECT_EQ(Em(1, 49, 73), "14");
  EXPECT_EQ(Em(1, 49, 83), "Novembro");
  EXPECT_EQ(Em(1, 49, 123), "2026");

  // A typed date takes precedence over the row: 02/03/2027 gives day "02" and year "2027".
  form->edit_data_emissao->SetText("02/03/2027");
  Imprime(ImprimeGuiaTransitoFelstona);
  EXPECT_EQ(Em(1, 49, 73), "02");
  EXPECT_EQ(Em(1, 49, 123), "2027");
  // Every text lies within the 136 columns the guide sets: nothing refused.
  EXPECT_TRUE(erros.empty()) << ::testing::PrintToString(erros);
}

// --- the statements ---------------------------------------------------------------------------------------------

TEST_F(GuiaFamiliaA, TheVadunaGuideTagsItsStatementsAndTheOthersDoNot) {
  // Each routine is paired with whether its statements must carry the tag.
  const std::pair<Rotina, bool> casos[] = {{ImprimeGuiaTransitoQuelmarVaduna, true},
                                           {ImprimeGuiaTransitoQuelmar, false},
                                           {ImprimeGuiaTransitoQuelmarSalbrino, false},
                                           {ImprimeGuiaTransitoFelstona, false}};
  for (auto [rotina, tag] : casos) {
    // Two rows of order 1 with products 1 and 2 give two marking blocks.
    Linhas(2);
    // The mark bounds the statement log, so Enviados returns only what this routine sent.
    const std::size_t marca = Marca();
    Imprime(rotina);
    const std::vector<std::string> enviados = Enviados(marca);
    // At least three statements are needed: the product check and two blocks.
    ASSERT_GE(enviados.size(), 3u);
    // The product check, then one marking block per printed order and product, before any print.
    EXPECT_EQ(enviados[0].rfind(tag ? "SELECT /*PRG# 8273*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "
                                    : "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
                                0),
              0u)
        << enviados[0];
    int blocos = 0;
    for (const std::string& sql : enviados) {
      // Only statements opening with BEGIN are marking blocks; other statements are skipped.
      if (sql.rfind("BEGIN", 0) != 0)
        continue;
      ++blocos;
      EXPECT_EQ(sql.find("FOR REG IN (SELECT /*PRG# 8273*/ LE.ID_LOTE_ENTRADA") != std::string::npos, tag);
      EXPECT_EQ(sql.find("   UPDATE /*PRG# 8273*/ KELDA_PCP.LOTE_ENTRADA") != std::string::npos, tag);
      // No guide sends a statement containing "PRG# 6111".
      EXPECT_EQ(sql.find("PRG# 6111"), std::string::npos);
    }
    EXPECT_EQ(blocos, 2);
  }
}

// --- on a load of three orders: the batches of every printed order and product ---------------------------------

class GuiaFamiliaACarga : public HostCertificado {
protected:
  // Seeds the base and inserts a load of three orders, 5001 to 5003.
  GuiaFamiliaACarga() {
    erp::SeedBase(erp.session);
    InsereCargaDeTresPedidos(erp.session);
  }

  // Maps every batch whose document kind is set to its kind followed by its number, e.g. 901 to
  // "G77".
  std::map<int, std::string> Marcados() {
    std::map<int, std::string> marcados;
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL()->Add("SELECT ID_LOTE_ENTRADA, TIPO_DOCUMENTO || NUMERO_DOCUMENTO DOCUMENTO FROM KELDA_PCP.LOTE_ENTRADA");
    // Unmarked batches are left out, so a batch that must stay unmarked, such as 904 or 905, would
    // show up as an extra entry.
    q.SQL()->Add(" WHERE TIPO_DOCUMENTO IS NOT NULL");
    for (q.Open(); !q.Eof(); q.Next())
      marcados[q.FieldByName("ID_LOTE_ENTRADA")->AsInteger()] = q.FieldByName("DOCUMENTO")->AsString();
    return marcados;
  }
};

// The guide marks every printed order and product, not the first row's alone; the radio item decides the
// kind. Batches 904 (a branch's) and 905 (an outside plant's) are not under the order's company S.I.F.
TEST_F(GuiaFamiliaACarga, EveryPrintedOrderAndProductIsMarkedWithTheDocumentKind) {
  for (Rotina rotina : {ImprimeGuiaTransitoQuelmar, ImprimeGuiaTransitoQuelmarSalbrino,
                        ImprimeGuiaTransitoQuelmarVaduna, ImprimeGuiaTransitoFelstona}) {
    for (int item : {0, 1, 2}) {
      // Clears every mark, so marks from the previous routine or radio item cannot satisfy this
      // run.
      erp.Run("UPDATE KELDA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
      form->AdrockRadioGroup1->SetItemIndex(item);
      // The 77 passed here is the number that follows the kind letter in each mark.
      form->PreparaImpressao(1, 1, {5001, 5002, 5003}, 77, *form->RDprint1);
      rotina(*form);
      // Radio item 0 marks with "G"; items 1 and 2 both mark with "C".
      const std::string kind = item == 0 ? "G77" : "C77";
      // Exact equality: batches 901 to 903 are marked and no other batch is.
      EXPECT_EQ(Marcados(), (std::map<int, std::string>{{901, kind}, {902, kind}, {903, kind}})) << item;
    }
  }
}

} // namespace
