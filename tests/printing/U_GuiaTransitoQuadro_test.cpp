// The framed-page transit guides (Zembrato short and long, Ostravel, Brenhaus) on the test host: bodies
// filled to the frame, "CONTINUA...", the observation pieces, Brenhaus's validity lines, and the layouts'
// own page blocks; positions and texts from the layouts' descriptions.

#include "printing/transit_guides/U_ImpressaoGuiaTransitoBrenhaus.h"
#include "printing/transit_guides/U_ImpressaoGuiaTransitoOstravel.h"
#include "printing/transit_guides/U_ImpressaoGuiaTransitoZembrato.h"
#include "tests/printing/host_guia.h"

#include <gtest/gtest.h>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

class GuiaQuadro : public HostGuia {
protected:
  GuiaQuadro() { Campos(); }
  void Imprime(Rotina rotina) { HostGuia::Imprime(rotina, Relatorio1()); }
  std::vector<std::string> Corpo(int pagina, int coluna, int primeira, int linhas) const {
    return HostGuia::Corpo(Relatorio1(), pagina, coluna, primeira, linhas);
  }
  std::string Em(int pagina, int linha, int coluna) const {
    return testing_printing::Em(Relatorio1(), pagina, linha, coluna);
  }
  // Where "CONTINUA..." stands on the page: "line,column", or "" for nowhere.
  std::string Continua(int pagina) const {
    for (const TRDTextItem& item : Relatorio1().Page(pagina).Items)
      if (item.Text == "CONTINUA...")
        return std::to_string(item.Line) + "," + std::to_string(item.Column);
    return {};
  }
};

// Every page's body is full: items, observation pieces, asterisk rows; a page that goes on is marked.
TEST_F(GuiaQuadro, ZembratoBodies) {
  struct Caso {
    const char* Nome;
    bool Longa;
    int Itens;
    std::string Memo;
    std::vector<std::vector<std::string>> Paginas;
    std::vector<std::string> Continua;
  };
  const std::string obs200 = Letras(200);
  const Caso casos[] = {
      {"short, empty", false, 0, "", {Rep(9, "*")}, {""}},
      {"short, ten items", false, 10, "", {Itens(1, 9), Itens(10, 10) + Rep(8, "*")}, {"26,125", ""}},
      {"long, twelve items and 200 characters",
       true,
       12,
       obs200,
       {Itens(1, 12),
        std::vector<std::string>{"OBS: " + obs200.substr(0, 123), obs200.substr(123) + Estrelas(51)} + Rep(10, "*")},
       {"30,125", ""}},
      {"short, 128 characters after the label",
       false,
       0,
       Letras(128),
       {std::vector<std::string>{"OBS: " + Letras(123), Letras(128).substr(123) + Estrelas(123)} + Rep(7, "*")},
       {""}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    form->PaginaLonga = caso.Longa;
    Linhas(caso.Itens);
    form->Memo1->SetText(caso.Memo);
    Imprime(ImprimeGuiaTransitoZembrato);
    ASSERT_EQ(Relatorio1().PageCount(), static_cast<int>(caso.Paginas.size()));
    const int primeira = caso.Longa ? 16 : 15;
    for (int p = 1; p <= Relatorio1().PageCount(); ++p) {
      EXPECT_EQ(Corpo(p, 8, primeira, caso.Longa ? 12 : 9), caso.Paginas[p - 1]) << "page " << p;
      EXPECT_EQ(Continua(p), caso.Continua[p - 1]) << "page " << p;
      EXPECT_EQ(Em(p, primeira + (caso.Longa ? 13 : 10), caso.Longa ? 63 : 57), "1") << "series, page " << p;
    }
    EXPECT_EQ(form->Memo1->Text(), caso.Memo);
  }
  // Every row of asterisks is 128 wide, at 17 cpi.
  EXPECT_EQ(Em(1, 20, 8), Estrelas(128));
  EXPECT_EQ(Estilo(Relatorio1(), 1, 20, 8), rdstyle::Comp17);
}

// The three texts run together without a blank, lines joined by one blank.
TEST_F(GuiaQuadro, ObservationTextsRunTogether) {
  Linhas(0);
  form->Memo1->SetText(" FIM DA\r\nLINHA ");
  form->edObsGeral->SetText("GERAL");
  Imprime(ImprimeGuiaTransitoZembrato);
  EXPECT_EQ(Em(1, 15, 8), "OBS: FIM DA LINHAGERAL" + Estrelas(106));
  Imprime(ImprimeGuiaTransitoBrenhaus); // Brenhaus reads the memo only
  EXPECT_EQ(Em(1, 15, 7), "OBS: FIM DA LINHA" + Estrelas(133));
}

// The short Zembrato block at the last page: relative to line 24, year last on line 35.
TEST_F(GuiaQuadro, ZembratoShortBlock) {
  Linhas(1);
  form->edit_remetente->SetText("MEU REMETENTE");
  form->edit_embarcador->SetText("MEU EMBARCADOR");
  Imprime(ImprimeGuiaTransitoZembrato);
  const std::vector<Impresso> bloco = {
      {25, 25, "N1"},
      {25, 57, "1"},
      {25, 70, Direita("10,000", 15)},
      {25, 90, Direita("1,000", 9)},
      {25, 110, "2 GRAUS"},
      {27, 32, "LAJEADO - RS"},
      {27, 92, "MEU REMETENTE"},
      {28, 30, "MARCA"},
      {28, 97, "CLIENTE"},
      {29, 37, "ORIGEM"},
      {29, 95, "EMBARCADOR 1"},
      {30, 30, "RODOVIARIO"},
      {30, 55, "MEU EMBARCADOR"},
      {30, 90, "CIDADE - RS"},
      {31, 39, "08:15:00"},
      {31, 92, "0045"},
      {33, 78, "02"},
      {35, 50, Direita("Lajeado,", 24), N},
      {35, 95, "15", N},
      {35, 108, "Dezembro", N},
      {35, 134, "26", N},
  };
  for (const Impresso& e : bloco) {
    EXPECT_EQ(Em(1, e.Linha, e.Coluna), e.Texto) << e.Linha << "," << e.Coluna;
    EXPECT_EQ(Estilo(Relatorio1(), 1, e.Linha, e.Coluna), e.Estilo) << e.Linha << "," << e.Coluna;
  }
  int blocos = 0;
  for (int l = 24; l <= 40; ++l)
    blocos += NaLinha(Relatorio1(), 1, l);
  EXPECT_EQ(blocos, static_cast<int>(bloco.size()));
  EXPECT_EQ(Relatorio1().Page(1).Items.back().Text, "26");
}

// Ostravel prints alike on either page kind; its block begins on the line the body ends on (24).
TEST_F(GuiaQuadro, OstravelPageAndBlock) {
  Linhas(13);
  form->edit_consignatario->SetText(std::string(34, 'C') + "ABCDEF");
  Imprime(ImprimeGuiaTransitoOstravel);
  const std::string curta = Relatorio1().ReportText();
  form->PaginaLonga = true;
  Imprime(ImprimeGuiaTransitoOstravel);
  EXPECT_EQ(Relatorio1().ReportText(), curta);

  ASSERT_EQ(Relatorio1().PageCount(), 2);
  EXPECT_EQ(Corpo(1, 13, 12, 12), Itens(1, 12));
  EXPECT_EQ(Corpo(2, 13, 12, 12), Itens(13, 13) + Rep(11, "*"));
  EXPECT_EQ(Em(2, 13, 13), Estrelas(125));
  EXPECT_EQ(Continua(1), "24,125");
  const std::vector<Impresso> bloco = {
      {24, 33, "N13"},
      {24, 64, "1"},
      {24, 75, Direita("780,000", 15)},
      {24, 95, Direita("78,000", 9)},
      {24, 119, "2 GRAUS"},
      {25, 36, "LAJEADO - RS"},
      {25, 100, "REMETENTE 1"},
      {26, 34, "MARCA"},
      {26, 104, std::string(34, 'C')},
      {27, 44, "ORIGEM"},
      {27, 102, "EMBARCADOR 1"},
      {28, 36, "RODOVIARIO - ABC1D23"},
      {28, 97, "CIDADE - RS"},
      {29, 45, "08:15:00"},
      {29, 101, "0045"},
      {30, 87, "02"},
      {33, 38, Direita("Lajeado,", 24), N},
      {33, 84, "15", N},
      {33, 95, "Dezembro", N},
      {33, 132, "26", N},
  };
  for (const Impresso& e : bloco)
    EXPECT_EQ(Em(1, e.Linha, e.Coluna), e.Texto) << e.Linha << "," << e.Coluna;

  // Ticked transfer: the brand at column 30, and empty edits print nothing.
  form->CheckBox2->SetChecked(true);
  form->edtMarca->SetText("OUTRA");
  Imprime(ImprimeGuiaTransitoOstravel);
  EXPECT_EQ(Em(2, 26, 30), "OUTRA");
  EXPECT_EQ(Em(2, 26, 34), "<nada>");
  for (auto [linha, coluna] : {std::pair{25, 36}, {25, 100}, {27, 44}, {27, 102}})
    EXPECT_EQ(Em(2, linha, coluna), "<nada>") << linha << "," << coluna;
}

// Brenhaus: with CheckBox1 and a validity on every row an item takes two lines, eleven a page; without it,
// twenty-one a page. "CONTINUA..." goes on the line the page ended on, at column 135.
TEST_F(GuiaQuadro, BrenhausValidityLines) {
  const auto comValidade = [](int i, Linha& l) {
    Troca(l, "producao_validade_produto", Texto(" VAL " + std::to_string(i) + " "));
  };
  Linhas(12, comValidade);
  form->CheckBox1->SetChecked(true);
  Imprime(ImprimeGuiaTransitoBrenhaus);
  ASSERT_EQ(Relatorio1().PageCount(), 2);
  std::vector<std::string> pagina1;
  for (int i = 1; i <= 11; ++i) {
    pagina1.push_back("I" + std::to_string(i));
    pagina1.push_back("VAL " + std::to_string(i) + Estrelas(150 - static_cast<int>(4 + std::to_string(i).size())));
  }
  EXPECT_EQ(Corpo(1, 7, 15, 22), pagina1);
  EXPECT_EQ(Continua(1), "37,135");
  EXPECT_EQ(Corpo(2, 7, 15, 3), (std::vector<std::string>{"I12", "VAL 12" + Estrelas(144), "*"}));
  EXPECT_EQ(Continua(2), "");

  form->CheckBox1->SetChecked(false);
  Linhas(22, comValidade);
  Imprime(ImprimeGuiaTransitoBrenhaus);
  ASSERT_EQ(Relatorio1().PageCount(), 2);
  EXPECT_EQ(Corpo(1, 7, 15, 22), Itens(1, 21) + Rep(1, ""));
  EXPECT_EQ(Continua(1), "36,135");
  EXPECT_EQ(Corpo(2, 7, 15, 22), Itens(22, 22) + Rep(21, "*"));

  // A validity longer than the row prints whole.
  form->CheckBox1->SetChecked(true);
  Linhas(1, [](int, Linha& l) { Troca(l, "producao_validade_produto", Texto(std::string(160, 'V'))); });
  Imprime(ImprimeGuiaTransitoBrenhaus);
  EXPECT_EQ(Em(1, 16, 7), std::string(160, 'V'));
}

// The Brenhaus block at its fixed lines, by billing method; "DIVERSOS" where the form says so.
TEST_F(GuiaQuadro, BrenhausBlock) {
  Linhas(1);
  form->edVias->SetText("0");
  form->AdrockDateTimeEdit3->SetText("");
  Imprime(ImprimeGuiaTransitoBrenhaus);
  const std::vector<Impresso> bloco = {
      {38, 20, "N1"},
      {38, 78, "1"},
      {38, 93, Direita("10,000", 15)},
      {38, 130, "2 GRAUS"},
      {41, 29, "LAJEADO - RS"},
      {41, 96, "REMETENTE 1"},
      {42, 28, "MARCA"},
      {42, 98, "CLIENTE"},
      {43, 35, "ORIGEM"},
      {43, 95, "EMBARCADOR 1"},
      {44, 28, "CAMINHAO"},
      {44, 93, "CIDADE - RS"},
      {46, 25, "0045"},
      {51, 67, Direita("Lajeado", 24), N},
      {51, 115, "15", N},
      {51, 124, "Dezembro", N},
      {51, 152, "2026", N},
  };
  for (const Impresso& e : bloco)
    EXPECT_EQ(Em(1, e.Linha, e.Coluna), e.Texto) << e.Linha << "," << e.Coluna;
  int naoCorpo = 0;
  for (int l = 37; l <= 60; ++l)
    naoCorpo += NaLinha(Relatorio1(), 1, l);
  EXPECT_EQ(naoCorpo, static_cast<int>(bloco.size())); // no seal time, no copies

  MetodoFaturamento("METODO_C");
  form->Diversos = true;
  form->DiversosVerificado = true;
  form->edit_destino->SetText("");
  Imprime(ImprimeGuiaTransitoBrenhaus);
  EXPECT_EQ(Em(1, 43, 35), "<nada>");
  EXPECT_EQ(Em(1, 42, 98), "DIVERSOS");
  EXPECT_EQ(Em(1, 44, 93), "DIVERSOS");
  form->edit_destino->SetText("PORTO");
  Imprime(ImprimeGuiaTransitoBrenhaus);
  EXPECT_EQ(Em(1, 44, 93), "PORTO");
}

// --- on a load of three orders: one block marks the batches of every order of the print ---------------------

using GuiaQuadroCarga = HostGuiaCarga;

TEST_F(GuiaQuadroCarga, TheBatchesOfThePrintAreMarkedOnce) {
  for (Rotina rotina : {ImprimeGuiaTransitoZembrato, ImprimeGuiaTransitoOstravel, ImprimeGuiaTransitoBrenhaus}) {
    erp.Run("UPDATE KELDA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
    form->AdrockRadioGroup1->SetItemIndex(0);
    Prepara({5001, 5002, 5003});
    const std::size_t marca = Marca();
    rotina(*form);
    EXPECT_EQ(Marcados(), (std::map<int, std::string>{{901, "G77"}, {902, "G77"}, {903, "G77"}}));
    EXPECT_EQ(BlocosDeMarcacao(marca), 1);
  }
}

} // namespace
