// The fixed-coordinate transit guides (Tavrel, Tavrel Para, Lumbeto) on the test host's RDprint2: bodies,
// the footer of every page, the observation lines, the memo given back on every exit, and Lumbeto's billing
// date; positions and texts from the layouts' descriptions.

#include "erp/routines/routines.h"
#include "framework/U_RotinasTexto.h"
#include "platform/engine/routines.h"
#include "platform/sys/scope.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Lumbeto.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Tavrel.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Tavrel_Para.h"
#include "tests/printing/host_guia.h"

#include <gtest/gtest.h>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

class GuiaCoordenadas : public HostGuia {
protected:
  GuiaCoordenadas() { Campos(); }
  TRDprint& R() const { return *form->RDprint2; }
  void Imprime(Rotina rotina) { HostGuia::Imprime(rotina, R()); }
  std::string Em(int pagina, int linha, int coluna) const { return testing_printing::Em(R(), pagina, linha, coluna); }
  // Body lines: "I<n>" items at the item column, "*" the closing row, "OBS <text>" or "<text>" the memo's.
  std::vector<std::string> Corpo(int pagina, int primeira, int linhas, int colItem, int colObs, int colTexto) const {
    std::vector<std::string> corpo = HostGuia::Corpo(R(), pagina, colItem, primeira, linhas);
    for (int i = 0; i < linhas; ++i) {
      const int l = primeira + i;
      if (!corpo[i].empty() && corpo[i] != "OBS:")
        continue;
      if (Em(pagina, l, colObs) == Estrelas(74))
        corpo[i] = "*";
      else if (const std::string t = Em(pagina, l, colTexto); t != "<nada>")
        corpo[i] = (Tem(R(), pagina, l, colObs, "OBS:") ? "OBS" : "") + t;
    }
    return corpo;
  }
  static std::string Linhas(int n, const char* prefixo) {
    std::string memo;
    for (int i = 1; i <= n; ++i)
      memo += (i > 1 ? "\r\n" : "") + std::string(prefixo) + std::to_string(i);
    return memo;
  }
  using HostGuia::Linhas;
};

// Tavrel: ten items a page from line 15, the 74 asterisks at column 6, "OBS:" at 6 and the justified memo
// line at 12; a footer on every page with that page's totals.
TEST_F(GuiaCoordenadas, TavrelBodiesAndFooters) {
  struct Caso {
    const char* Nome;
    int Itens;
    std::string Memo;
    std::vector<std::vector<std::string>> Paginas;
    std::vector<std::string> Pesos;
  };
  const std::string l1 = " " + JustificaTexto("L1", 72);
  const Caso casos[] = {
      {"empty", 0, "", {Rep(10, "")}, {"0,000"}},
      {"ten items", 10, "", {Itens(1, 10)}, {"550,000"}},
      {"ten items and a memo line",
       10,
       "L1",
       {Itens(1, 10), std::vector<std::string>{"OBS" + l1} + Rep(9, "")},
       {"550,000", "0,000"}},
      {"eleven items",
       11,
       "L1",
       {Itens(1, 10), Itens(11, 11) + std::vector<std::string>{"*", "OBS" + l1} + Rep(7, "")},
       {"550,000", "110,000"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    Linhas(caso.Itens);
    form->Memo1->SetText(caso.Memo);
    Imprime(ImprimeGuiaTransitoTavrel);
    EXPECT_EQ(R().FonteTamanhoPadrao, TFonteTamanho::S17cpp);
    ASSERT_EQ(R().PageCount(), static_cast<int>(caso.Paginas.size()));
    for (int p = 1; p <= R().PageCount(); ++p) {
      EXPECT_EQ(Corpo(p, 15, 10, 6, 6, 12), caso.Paginas[p - 1]) << "page " << p;
      EXPECT_EQ(Em(p, 25, 70), Direita(caso.Pesos[p - 1], 15)) << "page " << p;
      EXPECT_EQ(Em(p, 25, 52), "1") << "page " << p;
    }
  }
  EXPECT_EQ(Em(1, 25, 90), Direita("55,00", 9));
  EXPECT_EQ(Em(1, 15, 70), Direita("10,000", 15));
  EXPECT_EQ(HostGuia::Estilo(R(), 1, 15, 6), C);
  EXPECT_EQ(HostGuia::Estilo(R(), 2, 16, 6), N);
}

// A memo longer than the body: a footer and a new page after ten lines, "OBS:" again on line 15.
TEST_F(GuiaCoordenadas, TavrelObservationLongerThanTheBody) {
  Linhas(0);
  form->Memo1->SetText(Linhas(12, "L"));
  Imprime(ImprimeGuiaTransitoTavrel);
  ASSERT_EQ(R().PageCount(), 2);
  EXPECT_TRUE(Tem(R(), 1, 15, 6, "OBS:"));
  EXPECT_FALSE(Tem(R(), 1, 16, 6, "OBS:"));
  EXPECT_EQ(Em(1, 24, 12), " " + JustificaTexto("L10", 72));
  EXPECT_TRUE(Tem(R(), 2, 15, 6, "OBS:"));
  EXPECT_EQ(Em(2, 16, 12), " " + JustificaTexto("L12", 72));
  EXPECT_EQ(Em(2, 25, 52), "1");
}

TEST_F(GuiaCoordenadas, TavrelFooter) {
  Linhas(1);
  form->edit_consignatario->SetText("  NOVO  ");
  form->edit_remetente->SetText("   ");
  Imprime(ImprimeGuiaTransitoTavrel);
  const std::vector<Impresso> rodape = {
      {25, 22, "N1"},
      {25, 52, "1"},
      {25, 70, Direita("10,000", 15)},
      {25, 90, Direita("1,00", 9)},
      {25, 110, "Temp.: 2 GRAUS"},
      {27, 90, "4321 - REMETENTE 1"},
      {28, 25, "FANTASIA - S.I.F.: 4321"},
      {28, 90, "  NOVO  "},
      {29, 35, "ORIGEM"},
      {29, 90, "4321 - EMBARCADOR 1"},
      {30, 50, "ABC1D23"},
      {30, 90, "CIDADE - RS"},
      {31, 35, "08:15:00"},
      {31, 90, "0045 / S.I.F 1234"},
      {35, 54, "LAJEADO - RS", N},
      {35, 91, "05", N},
      {35, 103, "Dezembro", N},
      {35, 132, "24", N},
  };
  for (const Impresso& e : rodape) {
    EXPECT_EQ(Em(1, e.Linha, e.Coluna), e.Texto) << e.Linha << "," << e.Coluna;
    EXPECT_EQ(HostGuia::Estilo(R(), 1, e.Linha, e.Coluna), e.Estilo) << e.Linha << "," << e.Coluna;
  }
  int textos = 0;
  for (int l = 25; l <= 40; ++l)
    textos += NaLinha(R(), 1, l);
  EXPECT_EQ(textos, static_cast<int>(rodape.size()));

  // Ticked transfer edits win even when empty; "DIVERSOS" as the form says; no seal time when zero.
  form->CheckBox2->SetChecked(true);
  form->edtPontoEmbarque->SetText("PONTO DE EMBARQUE COMPRIDO");
  form->Diversos = form->DiversosVerificado = true;
  form->AdrockDateTimeEdit3->SetText("");
  Imprime(ImprimeGuiaTransitoTavrel);
  for (auto [linha, coluna] : {std::pair{27, 90}, {28, 25}, {29, 35}, {29, 90}, {31, 35}})
    EXPECT_EQ(Em(1, linha, coluna), "<nada>") << linha << "," << coluna;
  EXPECT_EQ(Em(1, 28, 90), "DIVERSOS");
  EXPECT_EQ(Em(1, 30, 90), "DIVERSOS");
  EXPECT_EQ(Em(1, 35, 54), "PONTO DE EMBARQUE COM");
}

// The certificate observation joins the memo while printing; the memo gets its text back afterwards, and
// also when the print fails.
TEST_F(GuiaCoordenadas, MemoComesBackOnEveryExit) {
  const std::string memo = " PRIMEIRA\r\nSEGUNDA ";
  for (Rotina rotina : {ImprimeGuiaTransitoTavrel, ImprimeGuiaTransitoLumbeto}) {
    Linhas(1, [](int, Linha& l) { Troca(l, "OBSERVACAO_CERTIFICADO", "'CERT'"); });
    form->Memo1->SetText(memo);
    Imprime(rotina);
    const int linha = rotina == ImprimeGuiaTransitoTavrel ? 18 : 17; // after the item and the asterisks
    EXPECT_EQ(Em(1, linha, 12), " " + (rotina == ImprimeGuiaTransitoTavrel ? JustificaTexto("SEGUNDA CERT", 72)
                                                                           : std::string("SEGUNDA CERT")));
    EXPECT_EQ(form->Memo1->Text(), memo);

    // The footer reads a column the query lacks.
    Abre(*form->Q_Relatorio, "SELECT 'P' DESCRICAO, 1 PESO, 1 QUANTIDADE, 'C' NATUREZA_VOLUME, 'X' CONSIGNATARIO, "
                             "'R' REMETENTE, 'E' EMBARCADOR, 'D' DESTINO, 'CERT' OBSERVACAO_CERTIFICADO, "
                             "SYSDATE data_emissao, 1 CODIGO_EMPRESA FROM DUAL");
    R().Open();
    EXPECT_THROW(rotina(*form), EDatabaseError);
    EXPECT_EQ(form->Memo1->Text(), memo);
  }
}

// Tavrel Para: fourteen lines from 15, its own columns, the footer's invoices and series elsewhere at a
// break inside the memo lines, a four-digit year, the memo back trimmed.
TEST_F(GuiaCoordenadas, TavrelPara) {
  Linhas(14);
  Imprime(ImprimeGuiaTransitoTavrelPara);
  ASSERT_EQ(R().PageCount(), 1);
  EXPECT_EQ(Corpo(1, 15, 14, 4, 4, 10), Itens(1, 14));
  EXPECT_EQ(Em(1, 15, 66), Direita("10,000", 15));
  EXPECT_EQ(Em(1, 30, 85), Direita("105,00", 10));
  EXPECT_EQ(Em(1, 40, 75), "05");
  EXPECT_EQ(Em(1, 40, 98), "Dezembro");
  EXPECT_EQ(Em(1, 40, 125), "2024");

  Linhas(15);
  form->Memo1->SetText("  " + Linhas(13, "L") + "  ");
  Imprime(ImprimeGuiaTransitoTavrelPara);
  ASSERT_EQ(R().PageCount(), 3);
  const std::vector<std::string> pagina2 =
      Itens(15, 15) + std::vector<std::string>{"*", "OBS " + JustificaTexto("  L1", 72)};
  EXPECT_EQ(Corpo(2, 15, 3, 4, 4, 10), pagina2);
  EXPECT_EQ(HostGuia::Estilo(R(), 2, 17, 10), N);
  // Page 1 broke among the items, page 2 among the memo lines, page 3 is the last.
  EXPECT_EQ(Em(1, 30, 23), "N15");
  EXPECT_EQ(Em(1, 30, 53), "1");
  EXPECT_EQ(Em(2, 30, 27), "N15");
  EXPECT_EQ(Em(2, 30, 50), "1");
  EXPECT_EQ(Em(2, 30, 23), "<nada>");
  EXPECT_EQ(Em(3, 30, 23), "N15");
  EXPECT_EQ(Em(3, 30, 53), "1");
  EXPECT_EQ(form->Memo1->Text(), Linhas(13, "L"));
}

// Lumbeto's guide date is the company's billing date, the function's argument bound; a null falls back to
// today; an error of the statement reaches the caller.
TEST_F(GuiaCoordenadas, LumbetoBillingDate) {
  const auto data = [this] { return Em(1, 35, 88) + " " + Em(1, 35, 99) + " " + Em(1, 35, 126); };
  Linhas(1);
  const std::size_t marca = Marca();
  Imprime(ImprimeGuiaTransitoLumbeto); // no invoice of the company: null
  EXPECT_EQ(data(), "15 Dezembro 26");
  bool ligado = false;
  for (const std::string& sql : Enviados(marca))
    ligado = ligado || sql.find("data_faturamento(:CODIGO_EMPRESA)") != std::string::npos;
  EXPECT_TRUE(ligado);

  erp.Run("INSERT INTO KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, DATA_EMISSAO, SITUACAO) "
          "VALUES (1, 1, TO_DATE('03/11/2025', 'DD/MM/YYYY'), 'I')");
  Imprime(ImprimeGuiaTransitoLumbeto);
  EXPECT_EQ(data(), "03 Novembro 25");

  RoutineRegistry::Global().Unregister("KELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO");
  ScopeExit devolve([] { erp::RegisterRoutines(); });
  R().Open();
  EXPECT_THROW(ImprimeGuiaTransitoLumbeto(*form), EDatabaseError);
}

TEST_F(GuiaCoordenadas, LumbetoBodyAndFooter) {
  Linhas(12);
  // A memo line longer than 72 characters (a memo that does not wrap it) prints its first 72 only.
  form->Memo1->SetWordWrap(false);
  form->Memo1->SetText(std::string(72, 'M') + "RESTO");
  Imprime(ImprimeGuiaTransitoLumbeto);
  ASSERT_EQ(R().PageCount(), 2);
  EXPECT_EQ(Corpo(1, 14, 10, 6, 6, 12), Itens(1, 10));
  EXPECT_EQ(Corpo(2, 14, 3, 6, 6, 12), Itens(11, 12) + std::vector<std::string>{"*"});
  EXPECT_EQ(Em(2, 17, 12), " " + std::string(72, 'M'));
  EXPECT_TRUE(Tem(R(), 2, 17, 6, "OBS:"));
  // Each footer shows the sender and shipper of its own footer row.
  EXPECT_EQ(Em(1, 27, 90), "REMETENTE 11");
  EXPECT_EQ(Em(2, 27, 90), "REMETENTE 12");
  EXPECT_EQ(Em(2, 29, 90), "EMBARCADOR 12");
  const std::vector<Impresso> rodape = {
      {24, 25, "N12"},
      {24, 52, "1"},
      {24, 70, Direita("230,000", 15)},
      {24, 90, Direita("23,00", 9)},
      {24, 110, "Temp.: 2 GRAUS"},
      {27, 31, "LAJEADO - RS"},
      {28, 25, "LUMBETO - S.I.F.: 1847"},
      {28, 90, "CLIENTE"},
      {29, 35, "ORIGEM"},
      {30, 50, "ABC1D23"},
      {30, 90, "CIDADE - RS"},
      {31, 39, "08:15:00"},
      {31, 90, "0045 / S.I.F 1234"},
      {32, 80, "2"},
      {35, 33, Direita("Lajeado - RS", 30), N},
  };
  for (const Impresso& e : rodape) {
    EXPECT_EQ(Em(2, e.Linha, e.Coluna), e.Texto) << e.Linha << "," << e.Coluna;
    EXPECT_EQ(HostGuia::Estilo(R(), 2, e.Linha, e.Coluna), e.Estilo) << e.Linha << "," << e.Coluna;
  }

  // The transfer edits replace only when ticked and filled.
  form->CheckBox2->SetChecked(true);
  form->edtRemetente->SetText("TRANSFERIDO");
  Imprime(ImprimeGuiaTransitoLumbeto);
  EXPECT_EQ(Em(2, 27, 90), "TRANSFERIDO");
  EXPECT_EQ(Em(2, 28, 25), "LUMBETO - S.I.F.: 1847");
  EXPECT_EQ(Em(2, 29, 90), "EMBARCADOR 12");
}

} // namespace
