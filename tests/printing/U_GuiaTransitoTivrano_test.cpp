// The Tivrano transit guide, a family S routine: its item line, block and "CONTINUA..." at their places, the
// observation of the three sources joined with nothing between them, today's date, its product check and
// the batches marked "G".

#include "printing/transit_guides/U_ImpressaoGuiaTransitoTivrano.h"
#include "tests/printing/host_certificado.h"
#include "tests/printing/pedidos.h"

#include <gtest/gtest.h>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

// Both loads are seeded: the three orders used by the batch-marking test and the twenty-product
// invoice used by the others.
class GuiaTivrano : public HostCertificado {
protected:
  GuiaTivrano() {
    erp::SeedBase(erp.session);
    InsereCargaDeTresPedidos(erp.session);
    InsereCargaDeVinteProdutos(erp.session);
  }

  // As on the other guides, rows are only deleted, so n can only shrink within one test.
  void Produtos(int n) {
    erp.Run("DELETE KELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 7101 AND SEQUENCIAL_PRODUTO > " +
            std::to_string(100 + n));
  }
  void Observacao(const std::string& certificado) {
    // An empty argument stores NULL; any other text goes through Texto into the statement.
    erp.Run("UPDATE KELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = " +
            (certificado.empty() ? std::string("NULL") : Texto(certificado)) + " WHERE SEQUENCIAL_PEDIDO = 5101");
  }
  void Imprime() {
    // Tivrano prints onto RDprint1, the printer PreparaImpressao receives, and no second printer
    // is opened.
    form->PreparaImpressao(1, 2, {5101}, 77, *form->RDprint1);
    ImprimeGuiaTransitoTivrano(*form);
  }
  std::string Em(int pagina, int linha, int coluna) const {
    const TRDTextItem* item = form->RDprint1->ItemAt(pagina, linha, coluna);
    return item == nullptr ? std::string("<nada>") : item->Text;
  }
};

TEST_F(GuiaTivrano, TenItemsWithoutObservationFillOnePage) {
  Observacao("");
  Produtos(10);
  form->edit_data_emissao->SetText("01/03/2027"); // no effect: the guide is dated today
  form->edVias->SetText("0");
  Imprime();
  ASSERT_EQ(form->RDprint1->PageCount(), 1);
  for (int linha = 15; linha <= 24; ++linha)
    EXPECT_EQ(Em(1, linha, 5).rfind("CARNE BOVINA", 0), 0u) << linha;
  // Product 101 has 4 + MOD(101, 9) = 6 boxes, and 6 × 18.25 = 109.500. The ten items sum to 78
  // boxes, giving 1,423.500.
  EXPECT_EQ(Em(1, 15, 77), "        109,500"); // product 101: 6 boxes of 18.25 kg
  EXPECT_EQ(Em(1, 15, 97), "     6,00");
  EXPECT_EQ(Em(1, 15, 114), "CAIXAS");
  EXPECT_EQ(Em(1, 25, 5), "<nada>") << "no filler line";
  EXPECT_EQ(Em(1, 26, 125), "<nada>") << "no CONTINUA...";
  const std::vector<Impresso> bloco = {
      {26, 20, "120501"},
      {26, 77, "      1.423,500"}, // 78 boxes
      {26, 97, "   78,000"},
      {28, 34, "Lajeado - RS"},
      {28, 90, "Frigorifico Vale do Taquari Ltda"},
      {29, 90, "Supermercados Serra Gaucha S.A."},
      {30, 34, "FRIGORIFICO VALE DO TAQUARI"},
      {30, 90, "Frigorifico Vale do Taquari Ltda"},
      {31, 34, "RODOVIARIO - IKS4B21"},
      {31, 90, "Caxias do Sul - RS"},
      {32, 90, "0045902"},
      {34, 70, "00"},
      {36, 95, "15", rdstyle::Normal},
      {36, 108, "Dezembro", rdstyle::Normal},
      {36, 131, "26", rdstyle::Normal},
  };
  // RDprint1 prints without accents.
  ConfereTextos(*form->RDprint1, 1, bloco);
  EXPECT_EQ(Em(1, 32, 34), "<nada>") << "no seal time";
}

TEST_F(GuiaTivrano, AConsigneeEditOfBlanksLeavesTheReportsConsignee) {
  Observacao("");
  Produtos(1);
  // A consignee of blanks only counts as empty, while one with text prints with its blanks kept.
  form->edit_consignatario->SetText("   ");
  Imprime();
  EXPECT_EQ(Em(1, 29, 90), "Supermercados Serra Gaucha S.A.");
  form->edit_consignatario->SetText(" OUTRO ");
  Imprime();
  EXPECT_EQ(Em(1, 29, 90), " OUTRO ") << "a typed consignee prints as typed";
}

TEST_F(GuiaTivrano, AnObservationAfterTenItemsStartsPageTwoAfterContinua) {
  Observacao("ABC");
  Produtos(10);
  form->Memo1->SetText(" DEF ");
  Imprime();
  ASSERT_EQ(form->RDprint1->PageCount(), 2);
  EXPECT_EQ(Em(1, 26, 125), "CONTINUA...");
  // The certificate's "ABC" and the trimmed memo's "DEF" join with no separator. Asterisks pad the
  // row to 132 characters: 11 + 121.
  EXPECT_EQ(Em(2, 15, 5), "OBS: ABCDEF" + std::string(121, '*'));
  EXPECT_EQ(Em(2, 16, 5), std::string(132, '*'));
  EXPECT_EQ(Em(2, 26, 125), "<nada>");
  // Page 2 carries no items, so its own totals are zero rather than page 1's.
  EXPECT_EQ(Em(2, 26, 77), "          0,000") << "the last page's own totals";
}

TEST_F(GuiaTivrano, ChecksTheProductsWithItsTagAndMarksTheBatchesG) {
  form->AdrockRadioGroup1->SetItemIndex(0);
  // Three orders are prepared with the radio group at index 0. All three batches must end up
  // marked "G" with document 77.
  form->PreparaImpressao(1, 1, {5001, 5002, 5003}, 77, *form->RDprint1);
  const std::size_t marca = Marca();
  ImprimeGuiaTransitoTivrano(*form);
  bool verificou = false;
  for (const std::string& sql : Enviados(marca))
    verificou = verificou || sql.rfind("SELECT /*PRG#8637*/ DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL ", 0) == 0;
  EXPECT_TRUE(verificou);
  // The count reads the database directly through a fresh query, independently of the form.
  TQuery q(nullptr);
  q.SetDatabaseName("Data_Base");
  q.SQL()->Add("SELECT COUNT(*) N FROM KELDA_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = 'G' AND NUMERO_DOCUMENTO = 77");
  q.Open();
  EXPECT_EQ(q.FieldByName("N")->AsInteger(), 3);
}

} // namespace
