// The Tessalca and Mirandol Norte transit guides on a load of one order of twenty products and one
// invoice: item area, page totals, asterisk rule and the memo's lines under "OBS:", with positions and texts
// taken from the guides' descriptions.

#include "erp/routines/receiving_routines.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_MirandolNorte.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Tessalca.h"
#include "tests/printing/host_certificado.h"
#include "tests/printing/pedidos.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

// The text with every run of blanks made one blank, without blanks at its ends.
std::string Junta(const std::string& texto) {
  // Junta keeps a blank only when r already ends in a non-blank, so leading blanks and repeated
  // blanks are dropped as they arrive; "  A  B " becomes "A B " here.
  std::string r;
  for (char c : texto)
    if (c != ' ' || (!r.empty() && r.back() != ' '))
      r += c;
  // The loop can leave one trailing blank ("A B " becomes "A B"); an all-blank input ends as "".
  while (!r.empty() && r.back() == ' ')
    r.pop_back();
  return r;
}

// Each test starts from the base seed plus a load of order 5101 whose invoice 7101 holds products
// with sequences 101 to 120. The print under test goes to RDprint2.
class GuiaMemo : public HostCertificado {
protected:
  GuiaMemo() {
    erp::SeedBase(erp.session);
    InsereCargaDeVinteProdutos(erp.session);
    // Footer texts reach column 128 on Mirandol Norte and column 127 on Tessalca, so a narrower
    // page would not hold them.
    form->RDprint2->TamanhoQteColunas = 136; // room for every column of the layouts
  }

  // The invoice keeps its first n products.
  void Produtos(int n) {
    // Rows are only deleted, never restored, so within one test n can only shrink. For example,
    // Produtos(13) keeps products 101 to 113.
    erp.Run("DELETE KELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 7101 AND SEQUENCIAL_PRODUTO > " +
            std::to_string(100 + n));
  }
  void SemObservacaoCertificado() {
    // Tessalca appends this observation to the memo, so clearing it leaves only the memo's own
    // lines.
    erp.Run("UPDATE KELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = NULL WHERE SEQUENCIAL_PEDIDO = 5101");
  }
  // The load is prepared on RDprint1 and RDprint2 is opened afresh before each routine call. The
  // routine then prints onto RDprint2, which every check below reads.
  void Imprime(void (*rotina)(TF_CertificadoInspecao&)) {
    form->PreparaImpressao(1, 2, {5101}, 77, *form->RDprint1);
    form->RDprint2->Open();
    rotina(*form);
  }

  // Lines primeira to ultima of a page, each as what stands in its first columns (up to column 20): "I" an
  // item, "R" the asterisk rule, "L" the label, "O" an observation line; "" for an empty line.
  std::vector<std::string> Corpo(int pagina, int primeira, int ultima) const {
    std::vector<std::string> corpo(static_cast<std::size_t>(ultima - primeira + 1));
    std::vector<const TRDTextItem*> itens;
    for (const TRDTextItem& item : form->RDprint2->Page(pagina).Items)
      if (item.Line >= primeira && item.Line <= ultima && item.Column <= 20)
        itens.push_back(&item);
    // The sort is stable and by column, so a line's codes read left to right. On Mirandol Norte
    // the label at column 9 precedes its text at column 13, giving "LO".
    std::stable_sort(itens.begin(), itens.end(), [](auto* a, auto* b) { return a->Column < b->Column; });
    for (const TRDTextItem* item : itens) {
      const std::string& t = item->Text;
      std::string& linha = corpo[static_cast<std::size_t>(item->Line - primeira)];
      // The first match wins. Anything unexpected becomes "?" plus its text, so a failing
      // comparison shows what stood there.
      linha += t.rfind("CARNE BOVINA", 0) == 0                 ? "I"
               : t.find_first_not_of('*') == std::string::npos ? "R"
               : t == "OBS:"                                   ? "L"
               : t.rfind(' ', 0) == 0                          ? "O"
                                                               : "?" + t;
    }
    return corpo;
  }
  std::string Em(int pagina, int linha, int coluna) const {
    const TRDTextItem* item = form->RDprint2->ItemAt(pagina, linha, coluna);
    // A missing item yields "<nada>" rather than a null dereference, so tests can assert that a
    // place is empty.
    return item == nullptr ? std::string("<nada>") : item->Text;
  }
  // The observation lines of the pages, in order, each with its blanks joined.
  std::vector<std::string> Observacoes(int primeira, int ultima, int colunaRotulo, int coluna) const {
    std::vector<std::string> linhas;
    for (int p = 1; p <= form->RDprint2->PageCount(); ++p)
      for (int l = primeira; l <= ultima; ++l) {
        // The text column is tried first, because on the label's line the observation starts after
        // "OBS:". Other observation lines sit at the label column. Only texts starting with a
        // blank count, which excludes items, rules and the label itself.
        const TRDTextItem* item = form->RDprint2->ItemAt(p, l, colunaRotulo);
        if (item == nullptr)
          item = form->RDprint2->ItemAt(p, l, coluna);
        if (item != nullptr && item->Text.rfind(' ', 0) == 0)
          linhas.push_back(Junta(item->Text));
      }
    return linhas;
  }
  std::vector<std::string> Paginas() const {
    std::vector<std::string> paginas;
    // Each page becomes "line,column text" rows in item order, so two prints can be compared
    // whole.
    for (int p = 1; p <= form->RDprint2->PageCount(); ++p) {
      std::string texto;
      for (const TRDTextItem& item : form->RDprint2->Page(p).Items)
        texto += std::to_string(item.Line) + "," + std::to_string(item.Column) + " " + item.Text + "\n";
      paginas.push_back(texto);
    }
    return paginas;
  }
};

// --- Mirandol Norte --------------------------------------------------------------------------------------

using GuiaMirandolNorte = GuiaMemo;

TEST_F(GuiaMirandolNorte, ItemAreaRuleAndEightObservationLines) {
  struct Caso {
    int Linhas;
    std::vector<std::vector<std::string>> Paginas; // lines 11 to 22
  };
  const Caso casos[] = {
      {13, {Rep(12, "I"), Rep(1, "I") + Rep(1, "R") + Rep(1, "LO") + Rep(7, "O") + Rep(2, "")}},
      {12, {Rep(12, "I"), Rep(1, "LO") + Rep(7, "O") + Rep(4, "")}},
      {4, {Rep(4, "I") + Rep(1, "R") + Rep(1, "LO") + Rep(6, "O"), Rep(1, "LO") + Rep(11, "")}},
      {3, {Rep(3, "I") + Rep(1, "R") + Rep(1, "LO") + Rep(7, "O")}},
  };
  form->Memo1->SetText("MANTER REFRIGERADO");
  // The cases run in falling product counts (13, 12, 4, 3) because Produtos can only remove
  // products.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Linhas);
    Produtos(caso.Linhas);
    Imprime(ImprimeGuiaTransitoMirandolNorte);
    // The assertion stops the case before Corpo reads a page that was never printed.
    ASSERT_EQ(form->RDprint2->PageCount(), static_cast<int>(caso.Paginas.size()));
    for (std::size_t p = 0; p < caso.Paginas.size(); ++p)
      EXPECT_EQ(Corpo(static_cast<int>(p) + 1, 11, 22), caso.Paginas[p]) << "page " << p + 1;
  }
}

TEST_F(GuiaMirandolNorte, TheObservationIsTheMemoFilledWithXAsTheMemoWrapsItAndTheMemoStaysAsTyped) {
  Produtos(3);
  // The leading and trailing blanks and the CRLF check that the printed lines are trimmed and
  // split while the memo itself is left untouched.
  const std::string typed = "  MANTER REFRIGERADO\r\nDE 0 A 4 GRAUS  ";
  form->Memo1->SetText(typed);
  Imprime(ImprimeGuiaTransitoMirandolNorte);
  // Mirandol Norte puts the label at column 9 and the first line's text at column 13.
  const std::vector<std::string> obs = Observacoes(11, 22, 13, 9);
  ASSERT_EQ(obs.size(), 8u);
  EXPECT_EQ(obs[0], "MANTER REFRIGERADO");
  EXPECT_EQ(obs[1].rfind("DE 0 A 4 GRAUS X X X", 0), 0u) << obs[1];
  for (std::size_t i = 2; i < obs.size(); ++i) {
    EXPECT_EQ(obs[i].find_first_not_of("X "), std::string::npos) << obs[i];
    // The joined length is compared with 61 because Junta can shorten the padding of a
    // 63-character memo line.
    EXPECT_GE(obs[i].size(), 61u) << "a line of the memo's 63 characters";
  }
  // The label at column 9 and the line's text after it; the other lines at column 9.
  EXPECT_EQ(Em(1, 15, 9), "OBS:");
  EXPECT_EQ(Em(1, 15, 13).substr(0, 7), " MANTER");
  EXPECT_EQ(form->RDprint2->ItemAt(1, 15, 9)->Style, rdstyle::Normal);
  EXPECT_EQ(Em(1, 14, 9), std::string(74, '*'));
  EXPECT_EQ(form->Memo1->Text(), typed);
  const std::vector<std::string> primeira = Paginas();

  // A second print from the same form prints the same guide.
  Imprime(ImprimeGuiaTransitoMirandolNorte);
  EXPECT_EQ(Paginas(), primeira);
  EXPECT_EQ(form->Memo1->Text(), typed);
}

TEST_F(GuiaMirandolNorte, AnEmptyMemoPrintsTheLabelAndEightRowsOfX) {
  Produtos(3);
  Imprime(ImprimeGuiaTransitoMirandolNorte);
  const std::vector<std::string> obs = Observacoes(11, 22, 13, 9);
  ASSERT_EQ(obs.size(), 8u);
  EXPECT_EQ(obs[0].rfind("X X X", 0), 0u);
  EXPECT_EQ(form->Memo1->Text(), "");
}

TEST_F(GuiaMirandolNorte, FootersCarryTheirPageTotalsAndTheOriginMovesAtTheItemsPageBreak) {
  // With 13 products the guide runs to two pages, and each footer below must appear on both.
  Produtos(13);
  form->edSerie->SetText("1");
  form->edGrau1->SetText("4");
  form->edVias->SetText("0");
  Imprime(ImprimeGuiaTransitoMirandolNorte);
  ASSERT_EQ(form->RDprint2->PageCount(), 2);
  const std::vector<Impresso> rodape = {
      {24, 22, "120501"},
      {24, 52, "1"},
      {24, 116, "4 GRAUS"},
      {26, 86, "Frigorífico Vale do Taquari Ltda"},
      {27, 86, "Supermercados Serra Gaúcha S.A."},
      {28, 86, "Frigorífico Vale do Taquari Ltda"},
      {29, 28, "CAMINHAO BAU FRIGORIFICO VOLVO FH 460 PLACA: IKS4B21"},
      {29, 86, "Caxias do Sul - RS"},
      {30, 30, "00:00:00"}, // also when no time is set
      {31, 61, "00"},
      {34, 78, "15", rdstyle::Normal},
      {34, 88, "Dezembro", rdstyle::Normal},
      {34, 128, "26", rdstyle::Normal},
  };
  for (int pagina : {1, 2})
    ConfereTextos(*form->RDprint2, pagina, rodape);
  // The footer's name stands at column 24 on page 1 but at column 30 on page 2. Each test asserts
  // that the other column is empty.
  EXPECT_EQ(Em(1, 30, 86).rfind("0045902 / S.I.F ", 0), 0u);
  EXPECT_EQ(Em(1, 28, 24), "FRIGORIFICO VALE DO TAQUARI");
  EXPECT_EQ(Em(1, 28, 30), "<nada>");
  EXPECT_EQ(Em(2, 28, 30), "FRIGORIFICO VALE DO TAQUARI");
  EXPECT_EQ(Em(2, 28, 24), "<nada>");
  // Product n has 4 + MOD(n, 9) boxes of 18.25 kg: 93 boxes for products 101 to 112, 9 for 113.
  EXPECT_EQ(Em(1, 24, 96), "     93,00");
  EXPECT_EQ(Em(1, 24, 76), "      1.697,250");
  EXPECT_EQ(Em(2, 24, 96), "      9,00");
  EXPECT_EQ(Em(2, 11, 9), "CARNE BOVINA RESFRIADA - PALETA");
  // The item's own quantity prints at column 97, one column right of the footer total.
  EXPECT_EQ(Em(2, 11, 97), "     9,00");
}

TEST_F(GuiaMirandolNorte, AFailingPrintLeavesTheMemoAsTyped) {
  form->Memo1->SetText("MANTER REFRIGERADO");
  form->PreparaImpressao(1, 2, {5101}, 77, *form->RDprint1);
  // This replaces the report query with a single row of five columns after preparation. The
  // routine throws on this row, and the memo must still read as typed.
  Abre(*form->Q_Relatorio,
       "SELECT 'A' DESCRICAO, 1 PESO, 1 QUANTIDADE, 'CX' NATUREZA_VOLUME, 'C' CONSIGNATARIO FROM DUAL");
  form->RDprint2->Open();
  EXPECT_THROW(ImprimeGuiaTransitoMirandolNorte(*form), Exception);
  EXPECT_EQ(form->Memo1->Text(), "MANTER REFRIGERADO");
}

// --- Tessalca --------------------------------------------------------------------------------------------

using GuiaTessalca = GuiaMemo;

TEST_F(GuiaTessalca, ItemAreaRuleAndTheMemosLines) {
  struct Caso {
    int Linhas;
    std::string Memo;
    std::vector<std::vector<std::string>> Paginas; // lines 19 to 37
  };
  const Caso casos[] = {
      {20, "", {Rep(19, "I"), Rep(1, "I") + Rep(1, "R") + Rep(17, "")}},
      {19, "", {Rep(19, "I")}},
      {19, "UMA LINHA", {Rep(19, "I"), Rep(1, "LO") + Rep(18, "")}},
      {15,
       "L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6",
       {Rep(15, "I") + Rep(1, "R") + Rep(1, "LO") + Rep(2, "O"), Rep(1, "LO") + Rep(2, "O") + Rep(16, "")}},
  };
  // Clearing once covers all cases, since nothing in the loop restores the certificate
  // observation.
  SemObservacaoCertificado();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Linhas);
    Produtos(caso.Linhas);
    form->Memo1->SetText(caso.Memo);
    Imprime(ImprimeGuiaTransitoTessalca);
    ASSERT_EQ(form->RDprint2->PageCount(), static_cast<int>(caso.Paginas.size()));
    for (std::size_t p = 0; p < caso.Paginas.size(); ++p)
      EXPECT_EQ(Corpo(static_cast<int>(p) + 1, 19, 37), caso.Paginas[p]) << "page " << p + 1;
  }
  EXPECT_EQ(Em(2, 19, 4), "OBS:");
  EXPECT_EQ(Em(2, 19, 8), " L4");
  EXPECT_EQ(Em(1, 34, 2), std::string(78, '*'));
  EXPECT_EQ(form->RDprint2->ItemAt(1, 34, 2)->Style, rdstyle::Normal);
  EXPECT_EQ(form->RDprint2->TamanhoQteLinhas, 68);
  EXPECT_EQ(form->RDprint2->TamanhoQteLPP, TLinhasPorPolegada::Oito);
  EXPECT_EQ(form->RDprint2->FonteTamanhoPadrao, TFonteTamanho::S17cpp);
}

TEST_F(GuiaTessalca, TheCertificateObservationFollowsTheMemoForThePrintOnly) {
  Produtos(3);
  form->Memo1->SetText("  MANTER REFRIGERADO  ");
  Imprime(ImprimeGuiaTransitoTessalca);
  // Tessalca prints both the label and its lines at column 8.
  const std::vector<std::string> obs = Observacoes(19, 37, 8, 8);
  ASSERT_GE(obs.size(), 2u);
  // The trimmed memo comes first and the order's certificate observation follows it on the same
  // line.
  EXPECT_EQ(obs[0].rfind("MANTER REFRIGERADO CARGA DESTINADA", 0), 0u) << obs[0];
  // The print trims the memo itself, unlike Mirandol Norte, which leaves it as typed.
  EXPECT_EQ(form->Memo1->Text(), "MANTER REFRIGERADO") << "set back, trimmed";
}

TEST_F(GuiaTessalca, TheFooterOfEachPageCarriesItsTotalsTheNextRowAndDiversos) {
  // Twenty products split 19 items on page 1 and 1 on page 2.
  SemObservacaoCertificado();
  Produtos(20);
  form->edSerie->SetText("1");
  form->edVias->SetText("0");
  form->edit_data_emissao->SetText("10/12/2026");
  Imprime(ImprimeGuiaTransitoTessalca);
  ASSERT_EQ(form->RDprint2->PageCount(), 2);
  const std::vector<Impresso> rodape = {
      {39, 19, "120501"},
      {39, 56, "1"},
      {42, 23, "Lajeado - RS", rdstyle::Comp20},
      {42, 84, "Frigorífico Vale do Taquari Ltda", rdstyle::Comp20},
      {44, 23, "TESSALCA", rdstyle::Comp20},
      {44, 88, "Supermercados Serra Gaúcha S.A.", rdstyle::Comp20},
      {46, 88, "Frigorífico Vale do Taquari Ltda", rdstyle::Comp20},
      {48, 26, "CAMINHAO BAU FRIGORIFICO VOLVO FH 460 PLACA: IKS4B21", rdstyle::Comp20},
      {48, 84, "Caxias do Sul - RS", rdstyle::Comp20},
      {51, 71, "00"},
      {54, 66, "Lajeado"},
      {54, 97, "10"},
      {54, 107, "Dezembro"},
      {54, 127, "2026"},
  };
  for (int pagina : {1, 2})
    ConfereTextos(*form->RDprint2, pagina, rodape);
  EXPECT_EQ(Em(1, 46, 33).rfind("S.I.F.: ", 0), 0u);
  EXPECT_EQ(Em(1, 50, 23), "<nada>") << "no seal time";
  EXPECT_EQ(Em(1, 50, 84).rfind("0045902 / S.I.F ", 0), 0u);
  EXPECT_EQ(Em(2, 19, 4), "CARNE BOVINA RESFRIADA - MIOLO DA ALCATRA");
  // 4 + MOD(n, 9) boxes of 18.25 kg: 150 boxes for products 101 to 119, 7 for 120.
  EXPECT_EQ(Em(1, 39, 95), "    150,00");
  EXPECT_EQ(Em(1, 39, 73), "      2.737,500");
  EXPECT_EQ(Em(2, 39, 95), "      7,00");
  EXPECT_EQ(Em(2, 39, 73), "        127,750");
  // A print with one order leaves both Diversos flags false.
  EXPECT_FALSE(form->Diversos);
  EXPECT_FALSE(form->DiversosVerificado);
}

TEST_F(GuiaTessalca, DiversosAndTheCityCutTo20Characters) {
  SemObservacaoCertificado();
  Produtos(3);
  erp.Run("UPDATE KELDA_FIS.EMPRESA SET CIDADE = 'SANTA CRUZ DO SUL DO NORTE' WHERE CODIGO_EMPRESA = 1");
  form->edit_data_emissao->SetText("10/12/2026");
  // Imprime is bypassed because these fields are set between PreparaImpressao and opening
  // RDprint2.
  form->PreparaImpressao(1, 2, {5101}, 77, *form->RDprint1);
  form->ConsignatarioAnterior = "OUTRO CLIENTE";
  form->DestinoAnterior = "OUTRA CIDADE";
  form->QuantidadePedidos = 2;
  form->RDprint2->Open();
  form->AdrockDateTimeEdit3->SetText("06:15");
  ImprimeGuiaTransitoTessalca(*form);
  EXPECT_EQ(Em(1, 44, 88), "DIVERSOS");
  EXPECT_EQ(Em(1, 48, 84), "DIVERSOS");
  // "SANTA CRUZ DO SUL DO NORTE" cut to 20 characters ends after the second "DO".
  EXPECT_EQ(Em(1, 54, 66), "SANTA CRUZ DO SUL DO");
  // The typed time "06:15" prints with seconds as "06:15:00".
  EXPECT_EQ(Em(1, 50, 23), "06:15:00");
  EXPECT_FALSE(form->Diversos);
}

TEST_F(GuiaTessalca, WithoutATypedDateTheBillingDateOrTodayAndDatabaseErrorsReachTheCaller) {
  SemObservacaoCertificado();
  Produtos(3);
  // The routine's date: the company's latest invoice (the load's invoice of 15/12/2026 and an older one).
  Imprime(ImprimeGuiaTransitoTessalca);
  EXPECT_EQ(Em(1, 54, 97), "15");
  EXPECT_EQ(Em(1, 54, 107), "Dezembro");

  // The company code is bound, not glued into the statement.
  const std::size_t marca = Marca();
  Imprime(ImprimeGuiaTransitoTessalca);
  bool ligada = false;
  for (const std::string& sql : Enviados(marca))
    if (sql.find("data_faturamento") != std::string::npos) {
      EXPECT_NE(sql.find("(:CODIGO_EMPRESA)"), std::string::npos) << sql;
      ligada = true;
    }
  EXPECT_TRUE(ligada);

  // A null date (no invoice of the company) prints today, not 30/12/1899.
  erp.Run("UPDATE KELDA_MAT.NOTA_SAIDA SET DATA_EMISSAO = NULL");
  Imprime(ImprimeGuiaTransitoTessalca);
  EXPECT_EQ(Em(1, 54, 97), "15");
  EXPECT_EQ(Em(1, 54, 127), "2026");

  // Every invoice now has this date, so the routine's latest date becomes 03/11/2026.
  erp.Run("UPDATE KELDA_MAT.NOTA_SAIDA SET DATA_EMISSAO = TO_DATE('03/11/2026', 'DD/MM/YYYY')");
  Imprime(ImprimeGuiaTransitoTessalca);
  EXPECT_EQ(Em(1, 54, 97), "03");
  EXPECT_EQ(Em(1, 54, 107), "Novembro");

  // A database error is the host's, and the memo is set back, trimmed.
  erp::SetRoutineFailure(erp.session, "KELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", "Faturamento bloqueado");
  form->Memo1->SetText(" MANTER REFRIGERADO ");
  // With a certificate observation present, the memo would have something appended to it. The
  // final check shows it is still restored trimmed after the failure.
  erp.Run("UPDATE KELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'CARGA X' WHERE SEQUENCIAL_PEDIDO = 5101");
  try {
    Imprime(ImprimeGuiaTransitoTessalca);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("Faturamento bloqueado"), std::string::npos) << e.what();
  }
  EXPECT_EQ(form->Memo1->Text(), "MANTER REFRIGERADO");
}

} // namespace
