// Family M certificates on the test host: Tavrel (RDprint1, footer on every page, totals on the last),
// Tavrel Para (RDprint2, three observation lines at fixed places) and Harvoni (its own page, the billing
// date, "DIVERSOS"), with positions and texts taken from the layouts' descriptions.

#include "erp/routines/routines.h"
#include "platform/sys/format.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Harvoni.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Tavrel.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Tavrel_Para.h"
#include "tests/printing/host_certificado.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

class FamiliaM : public HostCertificado {
protected:
  FamiliaM() {
    Empresa("FRIGORIFICO TAVREL", "Lajeado - RS", 0);
    Pedido("");
    form->QuantidadePedidos = 1;
    form->RDprint2->OnError = form->RDprint1->OnError;
    // Room for every column of the layouts that print on RDprint2.
    form->RDprint2->TamanhoQteColunas = 136;
  }

  // The current order of the host's order grid, with its certificate observation.
  void Pedido(const std::string& observacao) {
    Abre(*form->Q_Pedidos, "SELECT 1 SEQUENCIAL_PEDIDO, " +
                               (observacao.empty() ? std::string("CAST(NULL AS VARCHAR2(1000))") : Texto(observacao)) +
                               " OBSERVACAO_CERTIFICADO FROM DUAL");
  }

  // n report rows: "PRODUTO i" of weight 10 i and quantity i.
  void Linhas(int n, const std::function<void(int, Linha&)>& ajuste = {}) {
    std::vector<Linha> linhas;
    for (int i = 1; i <= std::max(n, 1); ++i) {
      Linha l{{"DESCRICAO", Texto("PRODUTO " + std::to_string(i))},
              {"PESO", std::to_string(10 * i)},
              {"QUANTIDADE", std::to_string(i)},
              {"NATUREZA_VOLUME", "'CAIXAS'"},
              {"NOTAS", "'1001'"},
              {"CONSIGNATARIO", "'CLIENTE'"},
              {"DESTINO", "'CIDADE - RS'"},
              {"REMETENTE", "'REMETENTE'"},
              {"EMBARCADOR", "'EMBARCADOR'"},
              {"PONTO_EMBARQUE", "'LAJEADO - RIO GRANDE DO SUL'"},
              {"ESTABELECIMENTO_ORIGEM", "'ORIGEM'"},
              {"NOME_FANTASIA", "'TAVREL'"},
              {"SIF_EMPRESA", "'1234'"},
              {"SIF", "'4321'"},
              {"CODIGO_EMPRESA", "1"},
              {"PLACA_VEICULO", "'ABC1D23'"},
              {"NUMERO_LACRE", "'0045'"},
              {"DATA_EMISSAO", "TO_DATE('14/12/2026', 'DD/MM/YYYY')"}};
      if (ajuste)
        ajuste(i, l);
      linhas.push_back(std::move(l));
    }
    Abre(*form->Q_Relatorio, SelecaoLiteral(linhas) + (n == 0 ? " WHERE 1 = 0" : ""));
  }

  void Imprime(void (*rotina)(TF_CertificadoInspecao&)) {
    form->RDprint1->Open();
    form->RDprint2->Open();
    rotina(*form);
  }

  // The print as the host makes it: the reports begun, the export, then the host ends the reports.
  void ImprimeEFecha(void (*rotina)(TF_CertificadoInspecao&)) {
    Imprime(rotina);
    R1().Close();
    R2().Close();
  }
  // The characters of a page's text from a cell on (0 the first), as many as asked.
  static std::string Celulas(const TRDprint& r, int pagina, int linha, std::size_t celula, std::size_t n) {
    const std::string texto = r.PageLines(pagina).at(static_cast<std::size_t>(linha - 1));
    return celula < texto.size() ? texto.substr(celula, n) : std::string();
  }

  TRDprint& R1() { return *form->RDprint1; }
  TRDprint& R2() { return *form->RDprint2; }
  static std::string Em(const TRDprint& r, int pagina, int linha, int coluna) {
    const TRDTextItem* item = r.ItemAt(pagina, linha, coluna);
    return item == nullptr ? std::string("<nada>") : item->Text;
  }
  static int Estilo(const TRDprint& r, int pagina, int linha, int coluna) {
    const TRDTextItem* item = r.ItemAt(pagina, linha, coluna);
    return item == nullptr ? -1 : item->Style;
  }
  // Every text of the page at its place, text and style, and nothing else.
  static void Confirma(const TRDprint& r, int pagina, const std::vector<Impresso>& esperados) {
    const TRDPage& page = r.Page(pagina);
    std::vector<std::string> impressos;
    for (const TRDTextItem& item : page.Items)
      impressos.push_back(std::to_string(item.Line) + "," + std::to_string(item.Column) + " '" + item.Text + "'");
    EXPECT_EQ(page.Items.size(), esperados.size()) << ::testing::PrintToString(impressos);
    for (const Impresso& e : esperados) {
      EXPECT_EQ(Em(r, pagina, e.Linha, e.Coluna), e.Texto) << "at " << e.Linha << "," << e.Coluna;
      EXPECT_EQ(Estilo(r, pagina, e.Linha, e.Coluna), e.Estilo) << "style at " << e.Linha << "," << e.Coluna;
    }
  }
};

// Eleven rows: the page breaks before row 11 with a footer without totals and "CONTINUA..." on the last item
// line; page 2 holds row 11, the closing line, the temperature line and the final footer with row 11's totals.
TEST_F(FamiliaM, TavrelPagesFooterAndTotalsOfTheLastPage) {
  Linhas(11);
  form->edVias->SetText("3");
  form->AdrockDateTimeEdit3->SetTime(EncodeTime(14, 5, 0, 0));
  Imprime(ImprimeCertificadoSanitarioTavrel);
  ASSERT_EQ(R1().PageCount(), 2);
  EXPECT_TRUE(R2().Page(1).Items.empty());

  std::vector<Impresso> rodape = {
      {25, 22, "1001"},
      {25, 52, "0"},
      {27, 90, "1234 - REMETENTE"},
      {28, 90, "CLIENTE"},
      {28, 28, "TAVREL - S.I.F.: 1234"},
      {29, 35, "ORIGEM"},
      {29, 90, "1234 - REMETENTE"}, // the shipper is the sender column
      {30, 52, "ABC1D23"},
      {30, 90, "CIDADE - RS"},
      {31, 35, "14:05:00"},
      {31, 90, "0045"},
      {33, 71, "03", 0},
      {35, 54, "LAJEADO - RIO GRANDE ", N},
      {35, 92, "14", N},
      {35, 102, "Dezembro", N},
      {35, 132, "26", N},
  };
  std::vector<Impresso> pagina1 = rodape;
  for (int i = 1; i <= 10; ++i) {
    const int l = 14 + i;
    pagina1.push_back({l, 6, "PRODUTO " + std::to_string(i)});
    pagina1.push_back({l, 68, "         " + std::to_string(10 * i) + ",000"});
    pagina1.push_back({l, 92, std::string(i == 10 ? 5 : 6, ' ') + std::to_string(i) + ",00"});
    pagina1.push_back({l, 110, "CAIXAS"});
  }
  for (auto& e : pagina1)
    if (e.Linha == 24 && e.Coluna == 68)
      e.Texto = "        100,000";
  pagina1.push_back({24, 124, "CONTINUA..."});
  Confirma(R1(), 1, pagina1);

  std::vector<Impresso> pagina2 = rodape;
  pagina2.insert(pagina2.end(), {{15, 6, "PRODUTO 11"},
                                 {15, 68, "        110,000"},
                                 {15, 92, "     11,00"},
                                 {15, 110, "CAIXAS"},
                                 {16, 6, std::string(73, '*'), N},
                                 {17, 6, "Temp.: 0 GRAUS"},
                                 {25, 68, "        110,000"},
                                 {25, 92, "     11,00"}});
  Confirma(R1(), 2, pagina2);
}

// Transfer: every footer prints the five transfer edits; consignee and destination stay.
TEST_F(FamiliaM, TavrelTransferEditsReplaceTheirItems) {
  Linhas(1);
  form->CheckBox2->SetChecked(true);
  form->edtRemetente->SetText("REM T");
  form->edtMarca->SetText("MARCA T");
  form->edtEstabelecimentoOrigem->SetText("ORIGEM T");
  form->edtEmbarcador->SetText("EMB T");
  form->edtPontoEmbarque->SetText("PONTO T");
  Imprime(ImprimeCertificadoSanitarioTavrel);
  EXPECT_EQ(Em(R1(), 1, 27, 90), "REM T");
  EXPECT_EQ(Em(R1(), 1, 28, 28), "MARCA T");
  EXPECT_EQ(Em(R1(), 1, 29, 35), "ORIGEM T");
  EXPECT_EQ(Em(R1(), 1, 29, 90), "EMB T");
  EXPECT_EQ(Em(R1(), 1, 35, 54), "PONTO T");
  EXPECT_EQ(Em(R1(), 1, 28, 90), "CLIENTE");
  EXPECT_EQ(Em(R1(), 1, 30, 90), "CIDADE - RS");
  // No copies, no seal time at zero.
  EXPECT_EQ(Em(R1(), 1, 33, 71), "<nada>");
  EXPECT_EQ(Em(R1(), 1, 31, 35), "<nada>");
}

// The issue date: the date edit, else the first row's, else today (an empty report, or no date on the row)
// rather than the zero date.
TEST_F(FamiliaM, TavrelIssueDate) {
  const struct {
    const char* Nome;
    int Linhas;
    const char* Edit;
    bool SemData;
    const char* Dia;
    const char* Mes;
  } casos[] = {
      {"edit", 1, "05/03/2027", false, "05", "Marco"}, // RDprint1 prints without accents
      {"row", 1, "", false, "14", "Dezembro"},
      {"row without a date", 1, "", true, "15", "Dezembro"},
      {"empty report", 0, "", false, "15", "Dezembro"},
      {"empty report and the edit", 0, "05/03/2027", false, "05", "Marco"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    Linhas(caso.Linhas, [&](int, Linha& l) {
      if (caso.SemData)
        for (auto& [nome, valor] : l)
          if (nome == "DATA_EMISSAO")
            valor = "CAST(NULL AS DATE)";
    });
    form->edit_data_emissao->SetText(caso.Edit);
    Imprime(ImprimeCertificadoSanitarioTavrel);
    EXPECT_EQ(Em(R1(), 1, 35, 92), caso.Dia);
    EXPECT_EQ(Em(R1(), 1, 35, 102), caso.Mes);
  }
}

// The observation is consumed 126 characters a line, each rest trimmed; an empty report starts it at line 15.
TEST_F(FamiliaM, TavrelObservationLines) {
  for (const int tamanho : {1, 126, 127}) {
    SCOPED_TRACE(tamanho);
    Linhas(0);
    form->Memo1->SetText(Letras(tamanho));
    Imprime(ImprimeCertificadoSanitarioTavrel);
    const std::string texto = Letras(tamanho);
    EXPECT_EQ(Em(R1(), 1, 15, 6), texto.substr(0, 126));
    if (tamanho > 126) {
      EXPECT_EQ(Em(R1(), 1, 16, 6), texto.substr(126));
      EXPECT_EQ(Em(R1(), 1, 17, 6), "Temp.: 0 GRAUS");
    } else {
      EXPECT_EQ(Em(R1(), 1, 16, 6), "Temp.: 0 GRAUS");
    }
    EXPECT_EQ(Em(R1(), 1, 25, 68), "          0,000");
  }
  // The order's observation follows the memo after a blank.
  Linhas(0);
  form->Memo1->SetText("MANTER");
  Pedido("REFRIGERADO");
  Imprime(ImprimeCertificadoSanitarioTavrel);
  EXPECT_EQ(Em(R1(), 1, 15, 6), "MANTER REFRIGERADO");
}

// Ten rows and a memo line: the page breaks after the last item and the observation starts page 2.
TEST_F(FamiliaM, TavrelFullPageAndAMemoBreakBeforeTheClosingLine) {
  Linhas(10);
  form->Memo1->SetText("MANTER REFRIGERADO");
  Imprime(ImprimeCertificadoSanitarioTavrel);
  ASSERT_EQ(R1().PageCount(), 2);
  EXPECT_EQ(Em(R1(), 1, 24, 124), "CONTINUA...");
  EXPECT_EQ(Em(R1(), 1, 25, 68), "<nada>");
  EXPECT_EQ(Em(R1(), 2, 15, 6), "MANTER REFRIGERADO");
  EXPECT_EQ(Em(R1(), 2, 16, 6), "Temp.: 0 GRAUS");
  EXPECT_EQ(Em(R1(), 2, 25, 68), "          0,000");
  // Without a memo the page holds the ten rows, no closing line, the temperature line on line 25.
  Linhas(10);
  form->Memo1->SetText("");
  Imprime(ImprimeCertificadoSanitarioTavrel);
  ASSERT_EQ(R1().PageCount(), 1);
  EXPECT_EQ(Em(R1(), 1, 25, 6), "Temp.: 0 GRAUS");
  EXPECT_EQ(Em(R1(), 1, 25, 68), "        550,000");
}

// Tavrel Para on RDprint2: fourteen item lines from 15, totals in every footer, the observation at fixed
// places in at most three lines, the degrees line after the third.
TEST_F(FamiliaM, TavrelParaObservationAtFixedPlaces) {
  const struct {
    int Tamanho;
    int Linhas;
  } casos[] = {{252, 2}, {253, 3}, {400, 3}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Tamanho);
    Linhas(1);
    const std::string texto = Letras(caso.Tamanho);
    form->Memo1->SetText(texto);
    Imprime(ImprimeCertificadoSanitarioTavrelPara);
    EXPECT_TRUE(R1().Page(1).Items.empty());
    EXPECT_EQ(Em(R2(), 1, 15, 4), "PRODUTO 1");
    EXPECT_EQ(Em(R2(), 1, 16, 4), std::string(73, '*'));
    EXPECT_EQ(Em(R2(), 1, 17, 4), texto.substr(0, 126));
    EXPECT_EQ(Em(R2(), 1, 18, 4), texto.substr(126, 126));
    if (caso.Linhas == 3) {
      EXPECT_EQ(Em(R2(), 1, 19, 4), texto.substr(252, 126)); // cut after the 378th character
      EXPECT_EQ(Em(R2(), 1, 20, 4), "0 GRAUS");
      EXPECT_EQ(Em(R2(), 1, 21, 4), "Temp.: 0 GRAUS");
    } else {
      EXPECT_EQ(Em(R2(), 1, 19, 4), "Temp.: 0 GRAUS");
    }
    EXPECT_EQ(Em(R2(), 1, 30, 23), "1001");
    EXPECT_EQ(Em(R2(), 1, 30, 66), "         10,000");
    EXPECT_EQ(Em(R2(), 1, 40, 125), "2026");
    EXPECT_EQ(Estilo(R2(), 1, 40, 125), N);
  }
}

// A page break right before the third observation line names the plant's S.I.F. and company as the
// shipper; the page-break footer carries the page's totals.
TEST_F(FamiliaM, TavrelParaBreakBeforeTheThirdLine) {
  Linhas(11);
  form->Memo1->SetText(Letras(300));
  Imprime(ImprimeCertificadoSanitarioTavrelPara);
  ASSERT_EQ(R2().PageCount(), 2);
  EXPECT_EQ(Em(R2(), 1, 26, 4), std::string(73, '*'));
  EXPECT_EQ(Em(R2(), 1, 28, 4), Letras(300).substr(126, 126));
  EXPECT_EQ(Em(R2(), 1, 25, 122), "CONTINUA...");
  EXPECT_EQ(Em(R2(), 1, 34, 88), "1234 - FRIGORIFICO TAVREL");
  EXPECT_EQ(Em(R2(), 1, 30, 66), "        660,000");
  EXPECT_EQ(Em(R2(), 2, 15, 4), Letras(300).substr(252));
  EXPECT_EQ(Em(R2(), 2, 34, 88), "1234 - REMETENTE");
  EXPECT_EQ(Em(R2(), 2, 30, 66), "          0,000");
}

// The pages keep the 17 cpi grid the layout printed on after it gives the host's 10 cpi back and the host ends
// the report: on a one-page and a three-page certificate each weight and page total shows whole at column 66
// and each description its first 62 characters, up to the weight's column.
TEST_F(FamiliaM, TavrelParaWeightsAndTotalsOnTheLayoutsGrid) {
  const std::string descricao = "CARNE BOVINA RESFRIADA SEM OSSO EMBALADA A VACUO SOB INSPECAO FEDERAL"; // 69
  for (const int linhas : {3, 30}) {
    SCOPED_TRACE(linhas);
    Linhas(linhas, [&](int i, Linha& l) {
      l[0].second = Texto(descricao);
      l[1].second = std::to_string(100 * i) + ".375"; // 100,375 200,375 ...
    });
    ImprimeEFecha(ImprimeCertificadoSanitarioTavrelPara);
    const int paginas = (linhas + 13) / 14;
    ASSERT_EQ(R2().PageCount(), paginas);
    for (int pagina = 1; pagina <= paginas; ++pagina) {
      SCOPED_TRACE(pagina);
      double total = 0;
      for (int i = 14 * (pagina - 1) + 1; i <= std::min(linhas, 14 * pagina); ++i) {
        const int linha = 15 + (i - 1) % 14;
        EXPECT_EQ(Celulas(R2(), pagina, linha, 3, 62), descricao.substr(0, 62));
        EXPECT_EQ(Celulas(R2(), pagina, linha, 65, 15), Direita(FormatFloat(",0.000", 100 * i + 0.375), 15));
        total += 100 * i + 0.375;
      }
      EXPECT_EQ(Celulas(R2(), pagina, 30, 65, 15), Direita(FormatFloat(",0.000", total), 15));
    }
  }
}

// Harvoni's 10 cpi page holds its place of shipment in compressed text: all of its 21 characters show
// before the day's column, on every page, after the host's page comes back and the host ends the report.
TEST_F(FamiliaM, HarvoniPlaceOfShipmentWholeOnEveryPage) {
  Linhas(11, [](int, Linha& l) {
    for (auto& [nome, valor] : l)
      if (nome == "PONTO_EMBARQUE")
        valor = "'SAO JOAO DO OESTE - SC'";
  });
  form->edit_data_emissao->SetText("05/03/2027");
  ImprimeEFecha(ImprimeCertificadoSanitarioHarvoni);
  ASSERT_EQ(R1().PageCount(), 2);
  // Cells of 1/17 inch on the page of 10 characters per inch: column c begins at cell (c - 1) * 1.7.
  auto celula = [](int coluna) { return static_cast<std::size_t>((coluna - 1) * 1.7 + 0.5); };
  for (int pagina : {1, 2}) {
    SCOPED_TRACE(pagina);
    EXPECT_EQ(Celulas(R1(), pagina, 34, celula(47), celula(66) - celula(47)),
              "SAO JOAO DO OESTE - S" + std::string(celula(66) - celula(47) - 21, ' '));
    EXPECT_EQ(Celulas(R1(), pagina, 34, celula(66), 1), "0"); // the day, 05
  }
}

// Harvoni: its page, item columns and footer, "DIVERSOS" for several clients.
TEST_F(FamiliaM, HarvoniPageAndFooter) {
  Linhas(1, [](int, Linha& l) { l[0].second = Texto(std::string(60, 'D')); });
  form->edit_data_emissao->SetText("05/03/2027");
  form->edVias->SetText("2");
  form->Memo1->SetText("MANTER");
  Imprime(ImprimeCertificadoSanitarioHarvoni);
  ASSERT_EQ(R1().PageCount(), 1);
  Confirma(R1(), 1,
           {{12, 4, std::string(50, 'D')},
            {12, 55, "    10,000", 0},
            {12, 66, "   1,00", 0},
            {12, 78, "CAIXAS", 0},
            {13, 3, std::string(90, '*'), 0},
            {14, 4, "MANTER", 0},
            {24, 12, "1001", 0},
            {24, 45, "0", 0},
            {24, 75, "0 GRAUS", 0},
            {26, 18, "REMETENTE", 0},
            {26, 56, "CLIENTE", 0},
            {27, 17, "HARVONI - SIF 4321", 0},
            {28, 23, "HARVONI", 0},
            {28, 56, "FRIGORIFICO TAVREL", 0},
            {29, 18, "ABC1D23", 0},
            {29, 53, "CIDADE - RS", 0},
            {31, 13, "0045", 0},
            {32, 55, "2", 0},
            {34, 47, "LAJEADO - RIO GRANDE "},
            {34, 66, "05", 0},
            {34, 71, "Marco", 0},
            {34, 89, "27", 0}});

  form->Diversos = true;
  form->DiversosVerificado = true;
  Linhas(11);
  form->Memo1->SetText("");
  Imprime(ImprimeCertificadoSanitarioHarvoni);
  ASSERT_EQ(R1().PageCount(), 2);
  for (int pagina : {1, 2}) {
    EXPECT_EQ(Em(R1(), pagina, 26, 56), "DIVERSOS");
    EXPECT_EQ(Em(R1(), pagina, 29, 53), "DIVERSOS");
  }
  EXPECT_EQ(Em(R1(), 1, 22, 4), "CONTINUA...");
  EXPECT_EQ(Em(R1(), 2, 12, 4), "PRODUTO 11");
}

// The billing date: the routine's for the first row's company, bound; today when it gives none or the
// print has no row; a database error reaches the caller.
TEST_F(FamiliaM, HarvoniBillingDate) {
  // Company 1 billed on 20/11/2026; company 2 has an invoice that was not issued.
  erp.Run("INSERT INTO KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, DATA_EMISSAO, SITUACAO) "
          "VALUES (1, 1, TO_DATE('20/11/2026', 'DD/MM/YYYY'), 'I')");
  erp.Run("INSERT INTO KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, DATA_EMISSAO) "
          "VALUES (2, 2, NULL)");
  const struct {
    const char* Nome;
    int Linhas;
    const char* Empresa;
    const char* Dia;
    const char* Mes;
  } casos[] = {
      {"from the routine", 1, "1", "20", "Novembro"},
      {"null", 1, "2", "15", "Dezembro"},
      {"no company", 1, "9", "15", "Dezembro"},
      {"no row", 0, "1", "15", "Dezembro"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    Linhas(caso.Linhas, [&](int, Linha& l) {
      for (auto& [nome, valor] : l)
        if (nome == "CODIGO_EMPRESA")
          valor = caso.Empresa;
    });
    const std::size_t marca = Marca();
    Imprime(ImprimeCertificadoSanitarioHarvoni);
    EXPECT_EQ(Em(R1(), 1, 34, 66), caso.Dia);
    EXPECT_EQ(Em(R1(), 1, 34, 71), caso.Mes);
    bool enviado = false;
    for (const std::string& sql : Enviados(marca))
      enviado =
          enviado || sql.find("data_faturamento(:CODIGO_EMPRESA) Data_Faturamento FROM dual") != std::string::npos;
    EXPECT_TRUE(enviado) << ::testing::PrintToString(Enviados(marca));
  }

  Linhas(1);
  erp.Run("DROP TABLE KELDA_MAT.NOTA_SAIDA");
  EXPECT_THROW(Imprime(ImprimeCertificadoSanitarioHarvoni), EDatabaseError);
  EXPECT_TRUE(R1().Page(1).Items.empty());
}

// Every layout gives the host its report components' page settings back, after a print and after a
// failing one.
TEST_F(FamiliaM, TheReportSettingsAreRestored) {
  const auto configuracao = [this] {
    return std::tuple{R1().TamanhoQteLinhas, R1().TamanhoQteColunas, R1().TamanhoQteLPP, R1().FonteTamanhoPadrao,
                      R2().TamanhoQteLinhas, R2().TamanhoQteColunas, R2().TamanhoQteLPP, R2().FonteTamanhoPadrao};
  };
  const auto antes = configuracao();
  for (auto rotina :
       {ImprimeCertificadoSanitarioTavrel, ImprimeCertificadoSanitarioTavrelPara, ImprimeCertificadoSanitarioHarvoni}) {
    Linhas(2);
    Imprime(rotina);
    EXPECT_EQ(configuracao(), antes);
    Linhas(2, [](int, Linha& l) { l.erase(l.begin() + 1); }); // no PESO
    EXPECT_ANY_THROW(Imprime(rotina));
    EXPECT_EQ(configuracao(), antes);
  }
  // Harvoni prints on its own page: column 89 lies inside its 94 columns, on a page of 10 characters per inch.
  Linhas(1);
  R1().TamanhoQteColunas = 80;
  form->edit_data_emissao->SetText("05/03/2027");
  Imprime(ImprimeCertificadoSanitarioHarvoni);
  EXPECT_EQ(Em(R1(), 1, 34, 89), "27");
  EXPECT_EQ(R1().Page(1).Items.front().GridPitch, 10);
  EXPECT_EQ(R1().TamanhoQteColunas, 80);
}

} // namespace
