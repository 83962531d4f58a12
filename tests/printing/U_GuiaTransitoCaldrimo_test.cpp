// The selected-orders transit guide (Caldrimo) on a load of three orders and one of twenty products: the key list from
// the grid's selection, its own report statement, the invoice block at a change of invoice, the page footer and the
// memo's observation; and the standalone guide on the standalone-document form. Positions and texts are those of the
// guides' descriptions.

#include "printing/U_CertificadoInspecaoAvulsa.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Avulso_Caldrimo.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Caldrimo.h"
#include "tests/printing/host_certificado.h"
#include "tests/printing/pedidos.h"

#include <gtest/gtest.h>

#include <set>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

// Lines primeira to ultima of a page at column 5: "I" an item, "R" the asterisk rule, "L" the label, "X" a
// row of 126 "X", else the text; "" for an empty line.
std::vector<std::string> CorpoCaldrimo(const TRDprint& relatorio, int pagina, int primeira, int ultima) {
  std::vector<std::string> corpo;
  for (int l = primeira; l <= ultima; ++l) {
    // Only an item that starts exactly at column 5 is read. Text placed elsewhere on the line,
    // such as the observation text at column 9, leaves the entry empty unless something also sits
    // at column 5.
    const TRDTextItem* item = relatorio.ItemAt(pagina, l, 5);
    std::string t = item == nullptr ? std::string() : item->Text;
    // rfind with position 0 is a starts-with test. Item texts differ from line to line, so every
    // text starting with either prefix folds to the one marker and only item placement is
    // compared.
    if (t.rfind("CARNE BOVINA", 0) == 0 || t.rfind("ITEM ", 0) == 0)
      t = "I";
    else if (t == std::string(74, '*'))
      t = "R";
    else if (t == "OBS:")
      t = "L";
    else if (t == std::string(126, 'X'))
      t = "X";
    // Unrecognised texts, such as the standalone guide's observation lines, are kept whole so a
    // case can compare them character for character.
    corpo.push_back(t);
  }
  return corpo;
}

// Every test starts from the seeded base with both loads inserted. Load 1 serves the selection of
// orders 5001 and 5003, and load 2 serves order 5101 with invoice 7101 and its products.
class GuiaCaldrimo : public HostCertificado {
protected:
  GuiaCaldrimo() {
    erp::SeedBase(erp.session);
    InsereCargaDeTresPedidos(erp.session);
    InsereCargaDeVinteProdutos(erp.session);
    // The guide writes as far as column 128 and puts 126-character observation lines from column
    // 9, which ends at 135. The page therefore needs at least this width.
    form->RDprint2->TamanhoQteColunas = 136;
  }

  // Load 2's invoice keeps its first n products.
  void Produtos(int n) {
    // Invoice 7101's products are numbered from 101, so keeping n means deleting every sequence
    // above 100 + n; n = 16 keeps 101 to 116. Deletes cannot be undone within a test, so loops
    // must call this with a non-increasing n.
    erp.Run("DELETE KELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 7101 AND SEQUENCIAL_PRODUTO > " +
            std::to_string(100 + n));
  }
  // A second invoice of order 5101, of one product.
  void SegundaNota() {
    // Invoice 7102 belongs to the same order 5101 and load 2, with number 120502. Ordering by
    // NOTAS places it after 120501, so the print meets a change of invoice.
    erp.Run("INSERT INTO KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
            "CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, DATA_EMISSAO, MARCA, SITUACAO) "
            "VALUES (7102, 1, 120502, '1', 101, 5101, 2, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 'VALE', 'I')");
    // One product, 120, with 3 boxes of 18.25 kg, which gives the 54.75 kg weight and the 3,00
    // total that the invoice-change test checks.
    erp.Run("INSERT INTO KELDA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (71021, 7102, 120, 3, 54.75)");
  }
  // The host's form on the load, its orders in the grid, the given ones selected.
  void Seleciona(int romaneio, const std::vector<int>& pedidos) {
    // This prepares the form for the given load so that Q_Pedidos lists that load's orders; rows
    // can only be selected after this.
    form->PreparaImpressao(1, romaneio, {}, 77, *form->RDprint1);
    TQuery& q = *form->Q_Pedidos;
    // The loop walks the grid's query and marks the current row when its order is among those
    // asked for. An empty list selects nothing, which the key-zero test uses to print an empty
    // guide.
    for (q.First(); !q.Eof(); q.Next())
      for (int p : pedidos)
        if (q.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger() == p)
          form->DBGrid2->SelectedRows().SetCurrentRowSelected(true);
    q.First();
    // RDprint2 is opened before each print, and tests that print several times in a loop rely on
    // this before reading PageCount.
    form->RDprint2->Open();
  }
  void Imprime() { ImprimeGuiaTransitoCaldrimo(*form); }
  // This reads back the order numbers the print stored under key 0. A multiset is used so that an
  // order stored twice would appear twice and fail the equality.
  std::multiset<int> Chave0() {
    std::multiset<int> numeros;
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL()->Add("SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE = 0");
    for (q.Open(); !q.Eof(); q.Next())
      numeros.insert(q.FieldByName("NUMERO")->AsInteger());
    return numeros;
  }
  std::vector<std::string> Corpo(int pagina, int primeira = 12, int ultima = 26) const {
    return CorpoCaldrimo(*form->RDprint2, pagina, primeira, ultima);
  }
  std::string Em(int pagina, int linha, int coluna) const {
    return testing_printing::Em(*form->RDprint2, pagina, linha, coluna);
  }
};

TEST_F(GuiaCaldrimo, KeyZeroHoldsExactlyTheSelectedOrders) {
  Seleciona(1, {5001, 5003});
  // The grid cursor is left on the last order, so the key must come from the selection and not
  // from the current row.
  form->Q_Pedidos->Last();
  Imprime();
  // Only the selected orders are stored, each exactly once.
  EXPECT_EQ(Chave0(), (std::multiset<int>{5001, 5003}));
  // The statement has 75 lines. The last one, at index 74, sorts by invoice and then by product
  // code, which groups the items of each invoice together.
  EXPECT_EQ(form->Q_Relatorio->SQL()->Count(), 75);
  EXPECT_EQ(form->Q_Relatorio->SQL()->Strings(74), " ORDER BY NOTAS, CODIGO_PRODUTO");
  // Invoices 120451 (two products) and 120453 (one): the block of the first, then a page for the second.
  ASSERT_EQ(form->RDprint2->PageCount(), 2);
  // Page 1 holds the two products of invoice 120451 and then empty lines.
  EXPECT_EQ(Corpo(1, 12, 14), (std::vector<std::string>{"I", "I", ""}));
  EXPECT_EQ(Em(1, 24, 22), "120451");
  // The item of invoice 120453 starts page 2. Its text begins with SEBO, so Corpo would not fold
  // it to I; the prefix is checked directly here.
  EXPECT_EQ(Em(2, 12, 5).rfind("SEBO", 0), 0u) << Em(2, 12, 5);
  EXPECT_EQ(Em(2, 27, 18), "120453");

  // With no selection the key stays empty, and a single page prints with an empty body, the footer
  // and a zero weight total.
  Seleciona(1, {});
  Imprime();
  EXPECT_TRUE(Chave0().empty());
  ASSERT_EQ(form->RDprint2->PageCount(), 1);
  EXPECT_EQ(Corpo(1), Rep(15, ""));
  EXPECT_EQ(Em(1, 31, 28), "CARIMBO OFICIAL");
  EXPECT_EQ(Em(1, 27, 76), "          0,000");
}

TEST_F(GuiaCaldrimo, ItemAreaFooterAndRule) {
  struct Caso {
    int Linhas;
    std::string Memo;
    std::vector<std::vector<std::string>> Paginas; // lines 12 to 26
  };
  // With 16 items, the sixteenth and the rule go to page 2. With exactly 15 and no memo, the items
  // fit on one page and no rule is drawn. With 15 and a memo, the OBS label moves to page 2. With
  // 3, the rule follows right after them.
  const Caso casos[] = {
      {16, "", {Rep(15, "I"), Rep(1, "I") + Rep(1, "R") + Rep(13, "")}},
      {15, "", {Rep(15, "I")}},
      {15, "MANTER REFRIGERADO", {Rep(15, "I"), Rep(1, "L") + Rep(14, "")}},
      {3, "", {Rep(3, "I") + Rep(1, "R") + Rep(11, "")}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Linhas);
    // The cases run in non-increasing order of item count because each call can only delete
    // products.
    Produtos(caso.Linhas);
    form->Memo1->SetText(caso.Memo);
    Seleciona(2, {5101});
    Imprime();
    ASSERT_EQ(form->RDprint2->PageCount(), static_cast<int>(caso.Paginas.size()));
    for (std::size_t p = 0; p < caso.Paginas.size(); ++p)
      EXPECT_EQ(Corpo(static_cast<int>(p) + 1), caso.Paginas[p]) << "page " << p + 1;
  }
}

TEST_F(GuiaCaldrimo, TheFooterCarriesThePagesTotalsAndTheRowsData) {
  Produtos(16);
  // Series 1, grade 4 and zero copies appear in the footer as "1", "4 GRAUS" and "00".
  form->edSerie->SetText("1");
  form->edGrau1->SetText("4");
  form->edVias->SetText("0");
  Seleciona(2, {5101});
  Imprime();
  ASSERT_EQ(form->RDprint2->PageCount(), 2);
  const std::vector<Impresso> rodape = {
      {27, 18, "120501"},
      {27, 58, "1"},
      {27, 122, "4 GRAUS"},
      {29, 28, "Lajeado - RS"},
      {29, 84, "Frigorífico Vale do Taquari Ltda"},
      {31, 28, "CARIMBO OFICIAL"},
      {31, 84, "Supermercados Serra Gaúcha S.A."},
      {32, 35, "FRIGORIFICO VALE DO TAQUARI"},
      {32, 86, "Frigorífico Vale do Taquari Ltda"},
      {34, 33, "CAMINHAO BAU FRIGORIFICO VOLVO FH 460 PLACA: IKS4B21"},
      {34, 84, "Caxias do Sul - RS"},
      {35, 35, "00:00:00"},
      {37, 74, "00"},
      {39, 98, "15", rdstyle::Normal},
      {39, 110, "Dezembro", rdstyle::Normal},
      {39, 128, "2026", rdstyle::Normal},
  };
  // Both pages carry the same footer texts; only the totals at row 27 change from page to page.
  for (int pagina : {1, 2})
    ConfereTextos(*form->RDprint2, pagina, rodape);
  // Row 35 starts with the origin establishment followed by its S.I.F. Only the prefix is checked.
  EXPECT_EQ(Em(1, 35, 84).rfind("0045902 / S.I.F ", 0), 0u);
  // 4 + MOD(n, 9) boxes of 18.25 kg: 123 boxes for products 101 to 115, 12 for 116.
  EXPECT_EQ(Em(1, 27, 96), "   123,00");
  // Page 1's weight is its 123 boxes times 18.25 kg, which is 2.244,750.
  EXPECT_EQ(Em(1, 27, 76), "      2.244,750");
  // Page 2 holds only product 116: 4 + 116 mod 9 = 4 + 8 = 12 boxes, and its item line shows 12 ×
  // 18.25 = 219,000.
  EXPECT_EQ(Em(2, 27, 96), "    12,00");
  EXPECT_EQ(Em(2, 12, 76), "        219,000");

  // An empty origin gives the S.I.F. of the product.
  erp.Run("UPDATE KELDA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL");
  erp.Run("UPDATE KELDA_VEN.PRODUTO SET SIF = 4321");
  Seleciona(2, {5101});
  Imprime();
  // Without an origin, row 32 prints "S.I.F " followed by the product's S.I.F. instead of the
  // establishment.
  EXPECT_EQ(Em(1, 32, 35), "S.I.F 4321");
}

TEST_F(GuiaCaldrimo, AnInvoiceChangePrintsTheBlockOnAPageOfItsOwnWhenTheItemsReachIt) {
  SegundaNota();
  // Three copies print as "03" in the invoice block at row 31.
  form->edVias->SetText("3");
  // With 13 items, the block of invoice 120501 gets a page of its own; with 3 it fits on the
  // items' page. 13 runs first because items can only be deleted.
  for (int linhas : {13, 3}) {
    SCOPED_TRACE(linhas);
    erp.Run("DELETE KELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 7101 AND SEQUENCIAL_PRODUTO > " +
            std::to_string(100 + linhas));
    form->edSerie->SetText("1");
    Seleciona(2, {5101});
    Imprime();
    const int bloco = linhas > 12 ? 2 : 1; // the page that carries the block
    ASSERT_EQ(form->RDprint2->PageCount(), bloco + 1);
    EXPECT_EQ(Corpo(1), Rep(linhas, "I") + Rep(15 - linhas, ""));
    const std::vector<Impresso> blocoNota = {
        {24, 22, "120501"},
        {24, 52, "1"},
        {26, 86, "Frigorífico Vale do Taquari Ltda"},
        {27, 86, "Supermercados Serra Gaúcha S.A."},
        {28, 86, "Frigorífico Vale do Taquari Ltda"},
        {29, 29, "CAMINHAO BAU FRIGORIFICO VOLVO FH 460 PLACA: IKS4B21"},
        {29, 86, "Caxias do Sul - RS"},
        {30, 30, "00:00:00"},
        {30, 86, "0045902"},
        {31, 61, "03"},
        {34, 76, "15", rdstyle::Normal},
        {34, 86, "Dezembro", rdstyle::Normal},
        {34, 126, "26", rdstyle::Normal},
    };
    ConfereTextos(*form->RDprint2, bloco, blocoNota);
    // The block's box total: products 101 to 113 give 52 + 50 = 102, and products 101 to 103 give
    // 12 + 2 + 3 + 4 = 21.
    EXPECT_EQ(Em(bloco, 24, 97), linhas > 12 ? "    102,00" : "     21,00");
    if (linhas > 12) {
      EXPECT_EQ(Em(1, 24, 22), "<nada>") << "the items' page carries no block";
      EXPECT_EQ(Corpo(2), Rep(15, "")) << "the block's page carries no item";
    }
    // The page after the block starts with invoice 120502's single product, followed directly by
    // the rule.
    EXPECT_EQ(Corpo(bloco + 1, 12, 13), (std::vector<std::string>{"I", "R"}));
    EXPECT_EQ(Em(bloco + 1, 27, 18), "120502");
    // 3,00 is the 3 boxes of product 120.
    EXPECT_EQ(Em(bloco + 1, 27, 96), "     3,00");
  }
}

TEST_F(GuiaCaldrimo, TenObservationLinesTextOnTheFirstFiveAndTheMemoStaysAsTyped) {
  Produtos(1);
  const std::string typed = "  MANTER REFRIGERADO  ";
  form->Memo1->SetText(typed);
  Seleciona(2, {5101});
  Imprime();
  ASSERT_EQ(form->RDprint2->PageCount(), 1);
  EXPECT_EQ(Corpo(1), Rep(1, "I") + Rep(1, "R") + Rep(1, "L") + Rep(12, ""));
  // This rebuilds the expected text: the memo without its outer spaces, followed by repeated " X".
  // The 2016 pairs are far more than the 630 columns of five lines can use.
  std::string fill = "MANTER REFRIGERADO";
  for (int i = 0; i < 2016; ++i)
    fill += " X";
  for (int k = 0; k < 10; ++k) {
    const int linha = 14 + k;
    const TRDTextItem* item = form->RDprint2->ItemAt(1, linha, 9);
    if (k < 5) {
      ASSERT_NE(item, nullptr) << linha;
      // Line k shows the k-th 126-character slice with its leading and trailing spaces trimmed;
      // for k = 0 that begins "MANTER REFRIGERADO X X".
      std::string esperado = fill.substr(static_cast<std::size_t>(k) * 126, 126);
      while (!esperado.empty() && esperado.back() == ' ')
        esperado.pop_back();
      while (!esperado.empty() && esperado.front() == ' ')
        esperado.erase(0, 1);
      EXPECT_EQ(item->Text, esperado) << linha;
      EXPECT_EQ(item->Style, rdstyle::Normal);
    } else {
      EXPECT_EQ(item, nullptr) << linha;
    }
  }
  // The OBS: label at column 5 is compressed, while the text at column 9 is Normal.
  EXPECT_EQ(form->RDprint2->ItemAt(1, 14, 5)->Style, rdstyle::Comp17);
  // Printing leaves the memo's surrounding spaces untouched.
  EXPECT_EQ(form->Memo1->Text(), typed);
}

// Starting with 12 or more lines of the page in use, the observation breaks the page first.
TEST_F(GuiaCaldrimo, AnObservationStartingPastLine12BeginsANewPage) {
  // With 13, 12 or 11 items, the observation still starts page 2. Page 1 keeps the items and the
  // rule, padded to fifteen lines; with 13 that is 13 + 1 + 1.
  for (int linhas : {13, 12, 11}) {
    SCOPED_TRACE(linhas);
    erp.Run("DELETE KELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 7101 AND SEQUENCIAL_PRODUTO > " +
            std::to_string(100 + linhas));
    form->Memo1->SetText("MANTER REFRIGERADO");
    Seleciona(2, {5101});
    Imprime();
    ASSERT_EQ(form->RDprint2->PageCount(), 2);
    EXPECT_EQ(Corpo(1), Rep(linhas, "I") + Rep(1, "R") + Rep(14 - linhas, ""));
    EXPECT_EQ(Corpo(2), Rep(1, "L") + Rep(14, ""));
    EXPECT_EQ(Em(2, 12, 9).rfind("MANTER REFRIGERADO X X", 0), 0u);
    EXPECT_EQ(Em(1, 27, 18), "120501") << "a footer closes the items' page";
  }
}

// --- the standalone guide --------------------------------------------------------------------------------

class GuiaAvulsa : public HostCertificado {
protected:
  GuiaAvulsa() : avulsa(Create<TF_CertificadoInspecaoAvulsa>(nullptr)) {
    // Q_Empresa is opened on a single city row, so the form has a company record to read.
    Abre(*avulsa->Q_Empresa, "SELECT 'Lajeado - RS' DESCRICAO_CIDADE FROM DUAL");
    avulsa->Edit8->SetText("120501");
    avulsa->Edit12->SetText("Lajeado - RS");
    avulsa->Edit13->SetText("Frigorifico Vale");
    avulsa->Edit2->SetText("Mercado Serra");
    avulsa->Edit14->SetText("SIF 1234");
    avulsa->Edit15->SetText("Transportes Sul");
    avulsa->Edit3->SetText("PLACA: IKS4B21");
    avulsa->Edit4->SetText("Caxias do Sul - RS");
    avulsa->Edit6->SetText("0045902");
  }

  void Itens(int n) {
    std::vector<Linha> linhas;
    // Every item weighs 10.5 and has volume 2, so page totals are the item count times these. For
    // example, 15 items give 157,500 and 30,00.
    for (int i = 1; i <= n; ++i)
      linhas.push_back({{"DESCRICAO", Texto("ITEM " + std::to_string(i))},
                        {"PESO", "10.5"},
                        {"VOLUME", "2"},
                        {"NATUREZA", Texto("CAIXAS")}});
    // An empty load still needs a query with the four columns, so the statement selects them under
    // a false condition and returns no rows.
    if (linhas.empty())
      Abre(*avulsa->Q_Certificado_Avulsa, "SELECT 'A' DESCRICAO, 0 PESO, 0 VOLUME, 'A' NATUREZA FROM DUAL WHERE 1 = 0");
    else
      Abre(*avulsa->Q_Certificado_Avulsa, SelecaoLiteral(linhas));
  }
  void Imprime() {
    // RDprint1 is reopened before each print so every case counts its own pages.
    avulsa->RDprint1->Open();
    ImprimeGuiaTransitoAvulsoCaldrimo(*avulsa);
  }
  std::vector<std::string> Corpo(int pagina) const { return CorpoCaldrimo(*avulsa->RDprint1, pagina, 12, 26); }
  std::string Em(int pagina, int linha, int coluna) const {
    return testing_printing::Em(*avulsa->RDprint1, pagina, linha, coluna);
  }

  Owned<TF_CertificadoInspecaoAvulsa> avulsa;
};

// The text is 200 letters cycling A to Z, long enough to overflow one 126-column observation line.
std::string Texto200() {
  std::string t;
  for (int i = 0; i < 200; ++i)
    t += static_cast<char>('A' + i % 26);
  return t;
}

TEST_F(GuiaAvulsa, ItemsRuleObservationAndXRows) {
  const std::string obs = "OBS:" + Texto200();
  const std::string linha2 = obs.substr(126) + std::string(48, 'X');
  struct Caso {
    const char* Nome;
    int Itens;
    std::string Memo;
    std::vector<std::vector<std::string>> Paginas; // lines 12 to 26
  };
  // Observation lines not used after the rule are filled with rows of X, and the last of the
  // fifteen body lines stays empty; for example, 5 + 1 + 8 + 1 = 15.
  const Caso casos[] = {
      {"FiveEmpty", 5, "", {Rep(5, "I") + Rep(1, "R") + Rep(8, "X") + Rep(1, "")}},
      {"Five200",
       5,
       Texto200(),
       {Rep(5, "I") + Rep(1, "R") + Rep(1, obs.substr(0, 126)) + Rep(1, linha2) + Rep(6, "X") + Rep(1, "")}},
      {"FifteenWithText",
       15,
       "MANTER",
       {Rep(15, "I"), Rep(1, "OBS:MANTER" + std::string(116, 'X')) + Rep(13, "X") + Rep(1, "")}},
      {"FifteenEmpty", 15, "", {Rep(15, "I")}},
      // The rule takes the last observation line of the page, so the observation begins the next one.
      {"Fourteen",
       14,
       "MANTER",
       {Rep(14, "I") + Rep(1, "R"), Rep(1, "OBS:MANTER" + std::string(116, 'X')) + Rep(13, "X") + Rep(1, "")}},
      {"Thirteen",
       13,
       "MANTER",
       {Rep(13, "I") + Rep(1, "R") + Rep(1, ""),
        Rep(1, "OBS:MANTER" + std::string(116, 'X')) + Rep(13, "X") + Rep(1, "")}},
      {"ThirteenEmpty", 13, "", {Rep(13, "I") + Rep(1, "R") + Rep(1, "")}},
      {"Twelve200",
       12,
       Texto200(),
       {Rep(12, "I") + Rep(1, "R") + Rep(1, obs.substr(0, 126)) + Rep(1, ""),
        Rep(1, linha2) + Rep(13, "X") + Rep(1, "")}},
      {"Sixteen", 16, "", {Rep(15, "I"), Rep(1, "I") + Rep(1, "R") + Rep(12, "X") + Rep(1, "")}},
      {"NoItems", 0, "", {Rep(14, "X") + Rep(1, "")}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    Itens(caso.Itens);
    avulsa->Memo1->SetText(caso.Memo);
    Imprime();
    ASSERT_EQ(avulsa->RDprint1->PageCount(), static_cast<int>(caso.Paginas.size()));
    for (std::size_t p = 0; p < caso.Paginas.size(); ++p)
      EXPECT_EQ(Corpo(static_cast<int>(p) + 1), caso.Paginas[p]) << "page " << p + 1;
    // Only the footer of the page the items filled, when the observation follows, has no city.
    const bool semCidade = caso.Itens == 15 && !caso.Memo.empty();
    // "<nada>" is what Em returns where nothing is printed at that position.
    EXPECT_EQ(Em(1, 39, 72), semCidade ? "<nada>" : "Lajeado - RS");
    EXPECT_EQ(Em(avulsa->RDprint1->PageCount(), 39, 72), "Lajeado - RS");
    // The memo is left exactly as it was set.
    EXPECT_EQ(avulsa->Memo1->Text(), caso.Memo);
  }
}

TEST_F(GuiaAvulsa, EveryFooterPrintsTheTypedDataAndItsPagesTotals) {
  Itens(16);
  Imprime();
  ASSERT_EQ(avulsa->RDprint1->PageCount(), 2);
  const std::vector<Impresso> rodape = {
      {27, 18, "120501"},
      {27, 58, "1"},
      {27, 122, "0 GRAUS"},
      {29, 28, "Lajeado - RS"},
      {29, 84, "Frigorifico Vale"},
      {31, 28, "CARIMBO OFICIAL"},
      {31, 84, "Mercado Serra"},
      {32, 35, "SIF 1234"},
      {32, 86, "Transportes Sul"},
      {34, 33, "PLACA: IKS4B21"},
      {34, 84, "Caxias do Sul - RS"},
      {35, 35, "00:00:00"},
      {35, 84, "0045902 / SIF 1234"},
      {37, 74, "03"},
      {39, 72, "Lajeado - RS"},
      {39, 98, "15", rdstyle::Normal},
      {39, 110, "Dezembro", rdstyle::Normal},
      {39, 128, "2026", rdstyle::Normal},
  };
  for (int pagina : {1, 2})
    ConfereTextos(*avulsa->RDprint1, pagina, rodape);
  EXPECT_EQ(Em(1, 27, 76), "        157,500");
  EXPECT_EQ(Em(1, 27, 96), "    30,00");
  EXPECT_EQ(Em(2, 27, 76), "         10,500");
  EXPECT_EQ(Em(2, 27, 96), "     2,00");
  // Each item line shows its own weight, volume and nature, as well as the page totals at row 27.
  EXPECT_EQ(Em(1, 12, 76), "         10,500");
  EXPECT_EQ(Em(1, 12, 96), "     2,00");
  EXPECT_EQ(Em(1, 12, 115), "CAIXAS");
  // Nothing starts at column 17 on row 27, so the invoice number begins exactly at column 18.
  EXPECT_EQ(avulsa->RDprint1->ItemAt(1, 27, 17), nullptr);
}

} // namespace
