// The Mirandol transit guide on a load of one order of twenty products and one invoice: its own
// report statement, item area, observation lines of 126 characters, asterisk rule and page footer, with
// positions and texts taken from the guide's description.

#include "printing/transit_guides/U_Impressao_Guia_Transito_Mirandol.h"
#include "tests/printing/host_certificado.h"
#include "tests/printing/pedidos.h"

#include <gtest/gtest.h>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

class GuiaMirandol : public HostCertificado {
protected:
  GuiaMirandol() {
    erp::SeedBase(erp.session);
    InsereCargaDeVinteProdutos(erp.session);
    // Room for every column of the layout.
    form->RDprint2->TamanhoQteColunas = 136;
  }

  // The invoice keeps its first n products.
  void Produtos(int n) {
    erp.Run("DELETE KELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 7101 AND SEQUENCIAL_PRODUTO > " +
            std::to_string(100 + n));
  }
  void Imprime() {
    form->PreparaImpressao(1, 2, {5101}, 77, *form->RDprint1);
    form->RDprint2->Open();
    ImprimeGuiaTransitoMirandol(*form);
  }

  // Lines 12 to 26 of a page at column 5: "I" for an item line, "*" for the 126 asterisks, "R" for the
  // asterisk rule, "X" for a row of 126 "X", else the text; "" for an empty line.
  std::vector<std::string> Corpo(int pagina) const {
    std::vector<std::string> corpo;
    for (int l = 12; l <= 26; ++l) {
      const TRDTextItem* item = form->RDprint2->ItemAt(pagina, l, 5);
      std::string texto = item == nullptr ? std::string() : item->Text;
      if (texto.rfind("CARNE BOVINA", 0) == 0)
        texto = "I";
      else if (texto == kAsteriscos)
        texto = "*";
      else if (texto == std::string(74, '*'))
        texto = "R";
      else if (texto == kXs)
        texto = "X";
      corpo.push_back(texto);
    }
    return corpo;
  }
  std::string Em(int pagina, int linha, int coluna) const {
    const TRDTextItem* item = form->RDprint2->ItemAt(pagina, linha, coluna);
    return item == nullptr ? std::string("<nada>") : item->Text;
  }
};

const std::string kMemo10 = "MANTER 0-4";
const std::string kObs10 = "Obs:" + kMemo10 + std::string(112, 'X');

TEST_F(GuiaMirandol, ItemAreaObservationAndAsteriskRule) {
  struct Caso {
    const char* Nome;
    int Linhas;
    std::string Memo;
    std::vector<std::vector<std::string>> Paginas;
  };
  // Cases from the most rows to the fewest: each removes products from the invoice.
  const Caso casos[] = {
      {"TwentyRowsMemoOf10",
       20,
       kMemo10,
       {Rep(13, "I") + Rep(1, "*") + Rep(1, kObs10), Rep(7, "I") + Rep(1, "*") + Rep(1, kObs10) + Rep(6, "X")}},
      {"SixteenRowsNoMemo", 16, "", {Rep(15, "I"), Rep(1, "I") + Rep(1, "R") + Rep(13, "")}},
      {"FifteenRowsNoMemo", 15, "", {Rep(15, "I")}},
      {"ThirteenRowsMemoOf10", 13, kMemo10, {Rep(13, "I") + Rep(1, "*") + Rep(1, kObs10)}},
      {"ThreeRowsMemoOf10", 3, kMemo10, {Rep(3, "I") + Rep(1, "*") + Rep(1, kObs10) + Rep(10, "X")}},
      // A memo of one character prints no closing observation and no rule.
      {"ThreeRowsMemoOf1", 3, "A", {Rep(3, "I") + Rep(12, "")}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    Produtos(caso.Linhas);
    form->Memo1->SetText(caso.Memo);
    Imprime();
    ASSERT_EQ(form->RDprint2->PageCount(), static_cast<int>(caso.Paginas.size()));
    for (std::size_t p = 0; p < caso.Paginas.size(); ++p)
      EXPECT_EQ(Corpo(static_cast<int>(p) + 1), caso.Paginas[p]) << "page " << p + 1;
  }
}

// The observation text is 126 asterisks, "Obs:" and the memo: with a memo of 123 characters it is one
// character longer than two lines, and that character is printed too, on a third line completed with "X".
TEST_F(GuiaMirandol, ObservationsArePrintedWhole) {
  for (int tamanho : {123, 126, 127}) {
    SCOPED_TRACE(tamanho);
    std::string memo;
    for (int i = 0; i < tamanho; ++i)
      memo += static_cast<char>('A' + i % 26);
    const std::string texto = "Obs:" + memo;
    const int n = (126 + static_cast<int>(texto.size()) + 125) / 126; // the lines reserved
    Produtos(15 - n);
    form->Memo1->SetText(memo);
    Imprime();
    ASSERT_EQ(form->RDprint2->PageCount(), 1);
    std::vector<std::string> esperado = Rep(15 - n, "I") + Rep(1, "*");
    for (std::size_t i = 0; i < texto.size(); i += 126) {
      std::string linha = texto.substr(i, 126);
      esperado.push_back(linha.size() == 126 ? linha : linha + std::string(126 - linha.size(), 'X'));
    }
    EXPECT_EQ(Corpo(1), esperado);
  }
}

TEST_F(GuiaMirandol, TheFooterOfEachPageCarriesItsTotalsAndTheNextRowsData) {
  Produtos(16);
  form->edSerie->SetText("1");
  form->edGrau1->SetText("4");
  form->edVias->SetText("2");
  form->AdrockDateTimeEdit3->SetText("06:15");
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
      {35, 35, "06:15:00"},
      {35, 84, "0045902 / S.I.F 1234"},
      {37, 74, "02"},
      {39, 72, "Lajeado"},
      {39, 98, "15", rdstyle::Normal},
      {39, 110, "Dezembro", rdstyle::Normal},
      {39, 128, "2026", rdstyle::Normal},
  };
  for (int pagina : {1, 2})
    ConfereTextos(*form->RDprint2, pagina, rodape);
  // Product n has 4 + MOD(n, 9) boxes of 18.25 kg: 123 boxes for products 101 to 115, 12 for 116.
  EXPECT_EQ(Em(1, 27, 76), "      2.244,750");
  EXPECT_EQ(Em(1, 27, 96), "   123,00");
  EXPECT_EQ(Em(2, 27, 76), "        219,000");
  EXPECT_EQ(Em(2, 27, 96), "    12,00");
  EXPECT_EQ(Em(2, 12, 5), "CARNE BOVINA RESFRIADA - PICANHA");
}

TEST_F(GuiaMirandol, TheCompositionGivesTheDescriptionAndTheQuantityAndWeightShares) {
  erp.Run("INSERT INTO KELDA_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO, DESCRICAO, QUANTIDADE, PERCENTUAL) "
          "VALUES (101, 'ACEM EM PECAS', 2, 50)");
  Produtos(2);
  Imprime();
  // Product 101: 6 boxes, 109.5 kg; the composition doubles the quantity and takes half the weight.
  EXPECT_EQ(Em(1, 12, 5), "ACEM EM PECAS");
  EXPECT_EQ(Em(1, 12, 76), "         54,750");
  EXPECT_EQ(Em(1, 12, 96), "    12,00");
  EXPECT_EQ(Em(1, 13, 5), "CARNE BOVINA RESFRIADA - ALCATRA");
  EXPECT_EQ(Em(1, 13, 96), "     7,00");
}

TEST_F(GuiaMirandol, PartiesFromTheEditsTheDunmarelSenderAndTheTransfer) {
  struct Caso {
    const char* Nome;
    std::function<void(TF_CertificadoInspecao&, fixtures::ErpDatabase&)> Ajusta;
    std::string Remetente, Consignatario, Embarcador, Origem;
  };
  const std::string empresa = "Frigorífico Vale do Taquari Ltda";
  const std::vector<Caso> casos = {
      {"ConsigneeEditOfBlanksIsIgnored",
       [](TF_CertificadoInspecao& f, fixtures::ErpDatabase&) { f.edit_consignatario->SetText("   "); }, empresa,
       "Supermercados Serra Gaúcha S.A.", empresa, "FRIGORIFICO VALE DO TAQUARI"},
      {"Edits",
       [](TF_CertificadoInspecao& f, fixtures::ErpDatabase&) {
         f.edit_consignatario->SetText("OUTRO");
         f.edit_remetente->SetText("REM");
         f.edit_embarcador->SetText("EMB");
       },
       "REM", "OUTRO", "EMB", "FRIGORIFICO VALE DO TAQUARI"},
      {"NoOriginPrintsTheSif",
       [](TF_CertificadoInspecao&, fixtures::ErpDatabase& e) {
         e.Run("UPDATE KELDA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL");
       },
       empresa, "Supermercados Serra Gaúcha S.A.", empresa, "S.I.F 1234"},
      {"Transfer",
       [](TF_CertificadoInspecao& f, fixtures::ErpDatabase&) {
         f.CheckBox2->SetChecked(true);
         f.edtRemetente->SetText("T REM");
         f.edtEmbarcador->SetText("T EMB");
       },
       "T REM", "Supermercados Serra Gaúcha S.A.", "T EMB", "<nada>"},
      // After the case above: the origin is gone.
      {"Dunmarel",
       [](TF_CertificadoInspecao& f, fixtures::ErpDatabase& e) {
         e.Run("UPDATE KELDA_FIS.EMPRESA SET RAZAO_SOCIAL = 'DUNMAREL' WHERE CODIGO_EMPRESA = 1");
         e.Run("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF, SIF) "
               "VALUES (3, 'DUNMAREL NORTE', 'Sinop', 'MT', 5555)");
         f.edit_remetente->SetText("REM");
       },
       "DUNMAREL NORTE", "Supermercados Serra Gaúcha S.A.", "FRIGORIFICO MIRANDOL LTDA", "S.I.F 1234"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    caso.Ajusta(*form, erp);
    Produtos(1);
    Imprime();
    EXPECT_EQ(Em(1, 29, 84), caso.Remetente);
    EXPECT_EQ(Em(1, 31, 84), caso.Consignatario);
    EXPECT_EQ(Em(1, 32, 86), caso.Embarcador);
    EXPECT_EQ(Em(1, 32, 35), caso.Origem);
    // A new form for the next case; the database changes add up, the sender of DUNMAREL comes last.
    form.reset(Create<TF_CertificadoInspecao>(nullptr));
    form->RDprint2->TamanhoQteColunas = 136;
  }
}

TEST_F(GuiaMirandol, NoCopiesAtZeroAndTheIssueDateEditOrToday) {
  Produtos(1);
  Imprime();
  EXPECT_EQ(Em(1, 37, 74), "<nada>");
  EXPECT_EQ(Em(1, 39, 98), "15");
  form->edit_data_emissao->SetText("03/02/2027");
  Imprime();
  EXPECT_EQ(Em(1, 39, 98), "03");
  EXPECT_EQ(Em(1, 39, 110), "Fevereiro");
}

// Without rows: one page, the memo's observation from line 12, and a footer of zero totals.
TEST_F(GuiaMirandol, AStatementWithoutRowsStillPrintsOnePage) {
  erp.Run("UPDATE KELDA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 7101");
  form->Memo1->SetText(kMemo10);
  Imprime();
  ASSERT_EQ(form->RDprint2->PageCount(), 1);
  EXPECT_EQ(Corpo(1), Rep(1, "*") + Rep(1, kObs10) + Rep(13, "X"));
  EXPECT_EQ(Em(1, 27, 76), "          0,000");
  EXPECT_EQ(Em(1, 31, 28), "CARIMBO OFICIAL");
  EXPECT_TRUE(form->Q_Relatorio->Active());
}

} // namespace
