// The small-block transit guides (Ternil, Renvolt, Vaduna, Ternil Norvada) on the test host: body lines,
// page breaks, the page block each page gets, the running fields, the memo, and the batch marking on a
// load of three orders; positions and texts from the layouts' descriptions.

#include "printing/transit_guides/U_ImpressaoGuiaTransitoTernil.h"
#include "printing/transit_guides/U_ImpressaoGuiaTransitoTernilNorvada.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Renvolt.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Vaduna.h"
#include "tests/printing/host_guia.h"

#include <gtest/gtest.h>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

class GuiaBlocoPequeno : public HostGuia {
protected:
  GuiaBlocoPequeno() { Campos(); }
  void Imprime(Rotina rotina) { HostGuia::Imprime(rotina, Relatorio1()); }
  // Body lines from the first at the three columns of a layout: items, closing row, memo text.
  std::vector<std::string> Corpo(int pagina, int primeira, int linhas, int colItem, int colFecho) const {
    std::vector<std::string> itens = HostGuia::Corpo(Relatorio1(), pagina, colItem, primeira, linhas);
    std::vector<std::string> fecho = HostGuia::Corpo(Relatorio1(), pagina, colFecho, primeira, linhas);
    std::vector<std::string> obs = HostGuia::Corpo(Relatorio1(), pagina, 6, primeira, linhas);
    for (std::size_t i = 0; i < itens.size(); ++i) {
      if (itens[i].empty() && fecho[i] == "*")
        itens[i] = fecho[i];
      if (itens[i].empty() && obs[i].rfind("      ", 0) == 0) {
        const bool rotulo = Tem(Relatorio1(), pagina, primeira + static_cast<int>(i), 6, "OBS : ");
        itens[i] = (rotulo ? "OBS " : "") + obs[i].substr(6);
      }
    }
    return itens;
  }
};

// Ternil: twelve items a page from line 11, the closing row of 73 asterisks at column 8, the memo lines
// with "OBS : " on the first of the memo and of every page. The full common block prints the series at
// line 23, column 55, once on every page, from the row the query stands on.
TEST_F(GuiaBlocoPequeno, TernilBodyAndPageBreaks) {
  struct Caso {
    const char* Nome;
    int Itens;
    std::string Memo;
    std::vector<std::vector<std::string>> Paginas;
    std::vector<std::string> NotasDoBloco; // NOTAS of the row each page's block saw
  };
  const Caso casos[] = {
      {"empty", 0, "", {Rep(12, "")}, {""}},
      {"empty with two memo lines", 0, "A\r\nB", {std::vector<std::string>{"OBS A", "B"} + Rep(10, "")}, {""}},
      {"twelve items", 12, "", {Itens(1, 12)}, {"N12"}},
      {"twelve items and a memo line",
       12,
       "A",
       {Itens(1, 12), std::vector<std::string>{"OBS A"} + Rep(11, "")},
       {"N12", "N12"}},
      {"thirteen items",
       13,
       "A\r\nB",
       {Itens(1, 12), Itens(13, 13) + Rep(1, "*") + std::vector<std::string>{"OBS A", "B"} + Rep(8, "")},
       {"N13", "N13"}},
      {"three items", 3, "", {Itens(1, 3) + Rep(1, "*") + Rep(8, "")}, {"N3"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    Linhas(caso.Itens);
    form->Memo1->SetText(caso.Memo);
    Imprime(ImprimeGuiaTransitoTernil);
    ASSERT_EQ(Relatorio1().PageCount(), static_cast<int>(caso.Paginas.size()));
    for (int p = 1; p <= Relatorio1().PageCount(); ++p) {
      EXPECT_EQ(Corpo(p, 11, 12, 10, 8), caso.Paginas[p - 1]) << "page " << p;
      EXPECT_EQ(Em(Relatorio1(), p, 23, 55), "1") << "page " << p;
      const std::string notas = caso.NotasDoBloco[p - 1];
      EXPECT_EQ(Em(Relatorio1(), p, 23, 25), notas.empty() ? "<nada>" : notas) << "page " << p;
    }
    EXPECT_EQ(form->Memo1->Text(), caso.Memo);
  }
}

TEST_F(GuiaBlocoPequeno, TernilItemLineAndClosingRow) {
  Linhas(1, [](int, Linha& l) { Troca(l, "PESO", "1234.5"); });
  Imprime(ImprimeGuiaTransitoTernil);
  EXPECT_EQ(Em(Relatorio1(), 1, 11, 10), "PRODUTO 1");
  EXPECT_EQ(Em(Relatorio1(), 1, 11, 68), Direita("1.234,500", 15));
  EXPECT_EQ(Em(Relatorio1(), 1, 11, 92), Direita("1,00", 9));
  EXPECT_EQ(Em(Relatorio1(), 1, 11, 108), "CAIXAS");
  EXPECT_EQ(Estilo(Relatorio1(), 1, 11, 10), rdstyle::Comp17);
  EXPECT_EQ(Em(Relatorio1(), 1, 12, 8), Estrelas(73));
  EXPECT_EQ(Estilo(Relatorio1(), 1, 12, 8), N);
}

// IMPRIME_DADOS_CERTIFICADO 1 with SOMA_FRETE_NOTA 0 gives the compact block (its place of loading at line 25);
// any other pair the layout's full block (Ternil line 24, Renvolt line 26).
TEST_F(GuiaBlocoPequeno, BlockChoice) {
  struct Caso {
    Rotina Guia;
    int Imprime, Soma;
    int LinhaEmbarque;
  };
  const Caso casos[] = {
      {ImprimeGuiaTransitoTernil, 1, 0, 25},  {ImprimeGuiaTransitoTernil, 1, 1, 24},
      {ImprimeGuiaTransitoTernil, 0, 0, 24},  {ImprimeGuiaTransitoTernil, 0, 1, 24},
      {ImprimeGuiaTransitoRenvolt, 1, 0, 25}, {ImprimeGuiaTransitoRenvolt, 1, 1, 26},
      {ImprimeGuiaTransitoRenvolt, 0, 0, 26},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.Imprime) + "," + std::to_string(caso.Soma) + " line " +
                 std::to_string(caso.LinhaEmbarque));
    Linhas(13);
    Parametros(caso.Imprime, caso.Soma);
    Imprime(caso.Guia);
    for (int p = 1; p <= Relatorio1().PageCount(); ++p) {
      EXPECT_EQ(Em(Relatorio1(), p, caso.LinhaEmbarque, 31), "LAJEADO - RS") << "page " << p;
      for (int outra : {24, 25, 26}) {
        if (outra != caso.LinhaEmbarque) {
          EXPECT_NE(Em(Relatorio1(), p, outra, 31), "LAJEADO - RS") << "page " << p;
        }
      }
    }
  }
}

TEST_F(GuiaBlocoPequeno, RenvoltTenItems) {
  Linhas(10);
  Imprime(ImprimeGuiaTransitoRenvolt);
  ASSERT_EQ(Relatorio1().PageCount(), 2);
  EXPECT_EQ(Corpo(1, 13, 9, 10, 8), Itens(1, 9));
  EXPECT_EQ(Corpo(2, 13, 9, 10, 8), Itens(10, 10) + Rep(1, "*") + Rep(7, ""));
  EXPECT_EQ(Em(Relatorio1(), 1, 13, 71), Direita("10,000", 15));
  // The Renvolt block's totals line (line 23) on both pages.
  EXPECT_EQ(Em(Relatorio1(), 1, 23, 49), "1");
  EXPECT_EQ(Em(Relatorio1(), 2, 23, 49), "1");
}

// The print's consignee (UltimoConsignatario) and the page totals written after every item.
TEST_F(GuiaBlocoPequeno, RunningFieldsOfTheForm) {
  struct Caso {
    Rotina Guia;
    const char* Edit;
    const char* Esperado;
  };
  const Caso casos[] = {
      {ImprimeGuiaTransitoTernil, "  NOME  ", "PRIMEIRO"},        {ImprimeGuiaTransitoRenvolt, "   ", "PRIMEIRO"},
      {ImprimeGuiaTransitoRenvolt, "  NOME  ", "  NOME  "},       {ImprimeGuiaTransitoVaduna, "  NOME  ", "NOME"},
      {ImprimeGuiaTransitoTernilNorvada, "  NOME  ", "  NOME  "},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Edit);
    Linhas(13, [](int i, Linha& l) { Troca(l, "CONSIGNATARIO", i == 1 ? "'PRIMEIRO'" : "'OUTRO'"); });
    form->edit_consignatario->SetText(caso.Edit);
    Imprime(caso.Guia);
    EXPECT_EQ(form->UltimoConsignatario, caso.Esperado);
    EXPECT_EQ(form->UltimoDestino, "CIDADE - RS");
  }
  // Ternil's thirteenth item is alone on its page: the form holds that page's totals.
  form->edit_consignatario->SetText("");
  Linhas(13);
  Imprime(ImprimeGuiaTransitoTernil);
  EXPECT_DOUBLE_EQ(form->PesoAcumulado, 130);
  EXPECT_DOUBLE_EQ(form->QuantidadeAcumulada, 13);
}

// Vaduna: items from line 15, the closing row at column 6, the seal-time block from line 27; past twelve
// body lines the guide goes on on a new page instead of printing over the block.
TEST_F(GuiaBlocoPequeno, VadunaBodyAndPages) {
  struct Caso {
    const char* Nome;
    int Itens;
    std::string Memo;
    std::vector<std::vector<std::string>> Paginas;
  };
  const Caso casos[] = {
      {"eight items", 8, "", {Itens(1, 8) + Rep(1, "*") + Rep(3, "")}},
      {"nine items, empty memo", 9, "", {Itens(1, 9) + Rep(3, "")}},
      {"nine items and a memo", 9, "A", {Itens(1, 9) + std::vector<std::string>{"*", "OBS A", ""}}},
      {"twelve items", 12, "", {Itens(1, 12)}},
      {"thirteen items", 13, "", {Itens(1, 12), Itens(13, 13) + Rep(1, "*") + Rep(10, "")}},
      {"twelve items and two memo lines",
       12,
       "A\r\nB",
       {Itens(1, 12), std::vector<std::string>{"OBS A", "B"} + Rep(10, "")}},
      {"empty", 0, "A", {std::vector<std::string>{"OBS A"} + Rep(11, "")}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    Linhas(caso.Itens);
    form->Memo1->SetText(caso.Memo);
    Imprime(ImprimeGuiaTransitoVaduna);
    ASSERT_EQ(Relatorio1().PageCount(), static_cast<int>(caso.Paginas.size()));
    for (int p = 1; p <= Relatorio1().PageCount(); ++p) {
      EXPECT_EQ(Corpo(p, 15, 12, 7, 6), caso.Paginas[p - 1]) << "page " << p;
      EXPECT_EQ(Em(Relatorio1(), p, 27, 53), "1") << "page " << p; // the block's series
    }
  }
  // The page totals start again on the new page.
  Linhas(13);
  Imprime(ImprimeGuiaTransitoVaduna);
  EXPECT_DOUBLE_EQ(form->PesoAcumulado, 130);
}

// Vaduna joins the order's certificate observation to the memo's last line for the print, and the memo
// gets back exactly the text the user typed, line breaks and blanks included, also when the print fails.
TEST_F(GuiaBlocoPequeno, VadunaMemoComesBackExactly) {
  const std::string memo = " LINHA 1 \r\nLINHA 2  ";
  Linhas(1, [](int, Linha& l) { Troca(l, "OBSERVACAO_CERTIFICADO", "'CERT'"); });
  form->Memo1->SetText(memo);
  Imprime(ImprimeGuiaTransitoVaduna);
  EXPECT_EQ(Corpo(1, 15, 4, 7, 6), (std::vector<std::string>{"I1", "*", "OBS LINHA 1 ", "LINHA 2 CERT"}));
  EXPECT_EQ(form->Memo1->Text(), memo);

  // The block reads a column the query lacks: the print fails after the memo was merged.
  Abre(*form->Q_Relatorio, "SELECT 'P' DESCRICAO, 1 PESO, 1 QUANTIDADE, 'C' NATUREZA_VOLUME, 'X' CONSIGNATARIO, "
                           "'D' DESTINO, 'CERT' OBSERVACAO_CERTIFICADO FROM DUAL");
  form->RDprint1->Open();
  EXPECT_THROW(ImprimeGuiaTransitoVaduna(*form), EDatabaseError);
  EXPECT_EQ(form->Memo1->Text(), memo);
}

// Ternil Norvada: the Ternil body at its own columns, and its own block from line 24 by billing method.
TEST_F(GuiaBlocoPequeno, TernilNorvadaBlockUnderEitherBillingMethod) {
  Linhas(12, [](int, Linha& l) { Troca(l, "OBSERVACAO_CERTIFICADO", Texto(std::string(82, 'A') + "B")); });
  form->edit_remetente->SetText("MEU REMETENTE");
  Imprime(ImprimeGuiaTransitoTernilNorvada);
  ASSERT_EQ(Relatorio1().PageCount(), 1);
  EXPECT_EQ(Corpo(1, 11, 12, 2, 2), Itens(1, 12));
  EXPECT_EQ(NaLinha(Relatorio1(), 1, 23), 0);
  const std::vector<Impresso> comum = {
      {24, 20, "N12"},
      {24, 50, "1"},
      {24, 68, Direita("780,000", 15)},
      {24, 91, Direita("78,00", 9)},
      {24, 107, "2 GRAUS"},
      {26, 21, "LAJEADO - RS"},
      {26, 84, "MEU REMETENTE"},
      {27, 20, "MARCA"},
      {27, 85, "CLIENTE"},
      {28, 22, "ORIGEM"},
      {28, 47, ",1001"},
      {28, 52, ",1002"},
      {28, 57, ",1003"},
      {28, 84, "EMBARCADOR 1"},
      {29, 20, "CAMINHAO"},
      {29, 79, "CIDADE - RS"},
      {30, 83, "0045"},
      {30, 31, "08:15:00"},
      {31, 59, "02"},
      {35, 40, Direita("Lajeado", 24), N},
      {35, 81, "15", N},
      {35, 91, "Dezembro", N},
      {36, 120, "2026", N},
  };
  for (const Impresso& e : comum) {
    EXPECT_EQ(Em(Relatorio1(), 1, e.Linha, e.Coluna), e.Texto) << e.Linha << "," << e.Coluna;
    EXPECT_EQ(Estilo(Relatorio1(), 1, e.Linha, e.Coluna), e.Estilo) << e.Linha << "," << e.Coluna;
  }

  MetodoFaturamento("METODO_C");
  Imprime(ImprimeGuiaTransitoTernilNorvada);
  EXPECT_EQ(Em(Relatorio1(), 1, 28, 22), "<nada>");
  EXPECT_EQ(Em(Relatorio1(), 1, 28, 28), "S.I.F.");
  EXPECT_EQ(Em(Relatorio1(), 1, 28, 33), " 1001");
  EXPECT_EQ(Em(Relatorio1(), 1, 28, 43), " 1003");
  EXPECT_EQ(Em(Relatorio1(), 1, 28, 84), "EMBARCADOR 1"); // after the list, at the block's own column
  EXPECT_EQ(Em(Relatorio1(), 1, 31, 55), "02");
  EXPECT_EQ(Em(Relatorio1(), 1, 32, 10), std::string(82, 'A'));
  EXPECT_EQ(Em(Relatorio1(), 1, 33, 10), "B");
  EXPECT_EQ(Em(Relatorio1(), 1, 34, 20), Direita("Lajeado", 24));
  EXPECT_EQ(Em(Relatorio1(), 1, 34, 70), "15");
  EXPECT_EQ(Em(Relatorio1(), 1, 34, 115), "26");
  EXPECT_EQ(NaLinha(Relatorio1(), 1, 35) + NaLinha(Relatorio1(), 1, 36), 0);
}

// Under billing method C a block after a page break in the memo lines prints the form's running totals,
// which still hold the last page with items; under the other method it prints the page's own, zero.
TEST_F(GuiaBlocoPequeno, TernilNorvadaTotalsAfterABreakInTheMemo) {
  std::string memo;
  for (int i = 1; i <= 13; ++i)
    memo += (i > 1 ? "\r\n" : "") + std::string("L") + std::to_string(i);
  for (const char* metodo : {"METODO_C", "METODO_A"}) {
    SCOPED_TRACE(metodo);
    MetodoFaturamento(metodo);
    Linhas(12);
    form->Memo1->SetText(memo);
    Imprime(ImprimeGuiaTransitoTernilNorvada);
    ASSERT_EQ(Relatorio1().PageCount(), 3);
    EXPECT_EQ(Em(Relatorio1(), 1, 24, 68), Direita("780,000", 15));
    const std::string esperado = std::string(metodo) == "METODO_C" ? "780,000" : "0,000";
    EXPECT_EQ(Em(Relatorio1(), 2, 24, 68), Direita(esperado, 15));
    EXPECT_EQ(Em(Relatorio1(), 3, 24, 68), Direita(esperado, 15));
    EXPECT_EQ(Em(Relatorio1(), 2, 11, 6), "      L1");
    EXPECT_TRUE(Tem(Relatorio1(), 3, 11, 6, "OBS : "));
    EXPECT_EQ(Em(Relatorio1(), 3, 11, 6), "      L13");
  }
}

// --- on a load of three orders: one block marks the batches of every order of the print ---------------------

using GuiaBlocoPequenoCarga = HostGuiaCarga;

TEST_F(GuiaBlocoPequenoCarga, TheBatchesOfThePrintAreMarkedOnce) {
  for (Rotina rotina : {ImprimeGuiaTransitoTernil, ImprimeGuiaTransitoRenvolt, ImprimeGuiaTransitoVaduna,
                        ImprimeGuiaTransitoTernilNorvada}) {
    for (int documento : {0, 1}) {
      erp.Run("UPDATE KELDA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
      form->AdrockRadioGroup1->SetItemIndex(documento);
      Prepara({5001, 5002, 5003});
      const std::size_t marca = Marca();
      rotina(*form);
      const std::string tipo = documento == 0 ? "G77" : "C77";
      EXPECT_EQ(Marcados(), (std::map<int, std::string>{{901, tipo}, {902, tipo}, {903, tipo}}));
      EXPECT_EQ(BlocosDeMarcacao(marca), 1);
    }
  }
  // No rows, no marking.
  erp.Run("INSERT INTO KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (5004, 1, 1)");
  Prepara({5004});
  const std::size_t marca = Marca();
  ImprimeGuiaTransitoTernil(*form);
  EXPECT_EQ(BlocosDeMarcacao(marca), 0);
  EXPECT_EQ(form->RDprint1->PageCount(), 1);
}

} // namespace
