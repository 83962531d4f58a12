// Family S certificates on the test host: Tivrano (edible and other geometry, its footer), Zembrato and
// Ostravel (the block on every page), with positions and texts taken from the layouts' descriptions; the
// batch marking over all orders of the print and the product check on a load of three orders.

#include "printing/certificates/U_CertificadoFamiliaS.h"
#include "printing/certificates/U_ImpressaoCertificadoSanitarioBrenhaus.h"
#include "printing/certificates/U_ImpressaoCertificadoSanitarioOstravel.h"
#include "printing/certificates/U_ImpressaoCertificadoSanitarioZembrato.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Renvolt.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Tivrano.h"
#include "tests/printing/host_certificado.h"
#include "tests/printing/pedidos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

const Rota Tivrano{"Tivrano", ImprimeCertificadoSanitarioTivrano};
const Rota Zembrato{"Zembrato", ImprimeCertificadoSanitarioZembrato};
const Rota Ostravel{"Ostravel", ImprimeCertificadoSanitarioOstravel};
const Rota Brenhaus{"Brenhaus", ImprimeCertificadoSanitarioBrenhaus};
const Rota Renvolt{"Renvolt", ImprimeCertificadoSanitarioRenvolt};

class FamiliaS : public HostCertificado {
protected:
  FamiliaS() {
    Faturado(1, 1);
    Faturado(2, 0);
    Empresa("FRIGORIFICO", "Lajeado - RS", 0);
    form->QuantidadePedidos = 1;
    form->NumeroCertificado = 77;
  }

  // An order with one invoiced product of that edibility.
  void Faturado(int pedido, int comestivel) {
    const std::string n = std::to_string(pedido);
    erp.Run("INSERT INTO KELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, COMESTIVEL) VALUES (" + n + ", '" + n +
            "', " + std::to_string(comestivel) + ")");
    erp.Run("INSERT INTO KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (" + n +
            ", 1, " + n + ")");
    erp.Run("INSERT INTO KELDA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PRODUTO) VALUES (" +
            n + ", " + n + ", " + n + ")");
  }

  // n report rows of the order (key 0): "PRODUTO i" of weight 10 i and quantity i.
  void Linhas(int n, int pedido = 1, const std::function<void(int, Linha&)>& ajuste = {}) {
    erp.Run("DELETE KELDA.CLAUSULA_IN WHERE CHAVE = 0");
    erp.Run("INSERT INTO KELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + std::to_string(pedido) + ")");
    std::vector<Linha> linhas;
    for (int i = 1; i <= std::max(n, 1); ++i) {
      Linha l{{"SEQUENCIAL_PEDIDO", std::to_string(pedido)},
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
              {"placa_veiculo", "'ABC1D23'"},
              {"NUMERO_LACRE", "'0045'"},
              {"MEIO_TRANSPORTE", "'RODOVIARIO'"},
              {"CIDADE", "'Lajeado'"},
              {"producao_validade_produto", "CAST(NULL AS VARCHAR2(20))"},
              {"DATA_EMISSAO", "TO_DATE('14/12/2026', 'DD/MM/YYYY')"},
              {"OBSERVACAO_CERTIFICADO", "CAST(NULL AS VARCHAR2(1000))"}};
      if (ajuste)
        ajuste(i, l);
      linhas.push_back(std::move(l));
    }
    if (n == 0) { // an empty report query of the same columns
      Abre(*form->Q_Relatorio, SelecaoLiteral(linhas) + " WHERE 1 = 0");
      return;
    }
    Relatorio(linhas);
  }
  static void Troca(Linha& l, const std::string& coluna, const std::string& valor) {
    for (auto& [nome, texto] : l)
      if (nome == coluna)
        texto = valor;
  }

  void Imprime(const Rota& rota) {
    AbreRelatorio();
    rota.Imprime(FormularioHost(&variavel));
  }
  void Campos() {
    form->edSerie->SetText("1");
    form->edGrau1->SetText("2");
    form->edGrau2->SetText("3");
    form->edVias->SetText("2");
    form->AdrockDateTimeEdit3->SetText("08:15");
  }

  // The lines of a page at a column: "I<n>" for the item line of row n, "*" for a filler line, the text
  // otherwise, "" for nothing.
  std::vector<std::string> Corpo(int pagina, int coluna, int primeira, int linhas) const {
    std::vector<std::string> corpo;
    for (int l = primeira; l < primeira + linhas; ++l) {
      const TRDTextItem* item = form->RDprint1->ItemAt(pagina, l, coluna);
      std::string texto = item == nullptr ? std::string() : item->Text;
      if (texto.rfind("PRODUTO ", 0) == 0)
        texto = "I" + texto.substr(8);
      else if (!texto.empty() && texto.find_first_not_of('*') == std::string::npos)
        texto = "*";
      corpo.push_back(texto);
    }
    return corpo;
  }
  std::string Em(int pagina, int linha, int coluna) const {
    const TRDTextItem* item = form->RDprint1->ItemAt(pagina, linha, coluna);
    return item == nullptr ? std::string("<nada>") : item->Text;
  }
};

// n filler lines, as the body reads them.
std::vector<std::string> Enchimento(int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), "*");
}

// --- whole pages: every text at its place ------------------------------------------------------------------

struct PaginaCertificadoS {
  const char* Caso;
  const Rota* Layout;
  int Pedido; // 1 edible, 2 other
  int Primeira, Linhas, ColunaCorpo, Largura;
  std::vector<Impresso> Resto; // the item line of the one row and the footer
};

std::vector<PaginaCertificadoS> PaginasCertificadoS() {
  const std::string peso = Direita("10,000", 15);
  return {
      {"Tivrano edible",
       &Tivrano,
       1,
       15,
       10,
       4,
       132,
       {{15, 4, "PRODUTO 1"},
        {15, 72, peso},
        {15, 92, Direita("1,00", 9)},
        {15, 109, "CAIXAS"},
        {25, 22, "1001"},
        {25, 55, "1"},
        {25, 72, peso},
        {25, 92, Direita("1,000", 9)},
        {25, 109, "2 3"},
        {27, 33, "LAJEADO - RS"},
        {28, 33, "MARCA"},
        {29, 33, "ORIGEM"},
        {30, 33, "RODOVIARIO - ABC1D23"},
        {31, 33, "08:15:00"},
        {31, 89, "0045"},
        {27, 89, "REMETENTE"},
        {28, 89, "CLIENTE"},
        {29, 89, "EMBARCADOR"},
        {30, 89, "CIDADE - RS"},
        {33, 71, "02"},
        {35, 62, Direita("Lajeado - RS,", 30)},
        {35, 94, "15", N},
        {35, 107, "Dezembro", N},
        {35, 130, "26", N}}},
      // One line lower from a shorter area, no shipment lines, copies nor city.
      {"Tivrano other",
       &Tivrano,
       2,
       12,
       12,
       4,
       132,
       {{12, 4, "PRODUTO 1"},
        {12, 76, peso},
        {12, 96, Direita("1,00", 9)},
        {12, 113, "CAIXAS"},
        {25, 22, "1001"},
        {25, 55, "1"},
        {25, 76, peso},
        {25, 96, Direita("1,000", 9)},
        {25, 113, "2 3"},
        {31, 33, "08:15:00"},
        {31, 89, "0045"},
        {27, 89, "REMETENTE"},
        {28, 89, "CLIENTE"},
        {29, 89, "EMBARCADOR"},
        {30, 89, "CIDADE - RS"},
        {35, 75, "15", N},
        {35, 103, "Dezembro", N},
        {35, 121, "26", N}}},
      {"Zembrato",
       &Zembrato,
       2,
       14,
       10,
       5,
       132,
       {{14, 5, "PRODUTO 1"},
        {14, 78, peso},
        {14, 95, Direita("1,00", 9)},
        {14, 111, "CAIXAS"},
        {24, 20, "1001"},
        {24, 54, "1"},
        {24, 78, peso},
        {24, 95, Direita("1,000", 9)},
        {24, 111, "2 3"},
        {26, 25, "LAJEADO - RS"},
        {26, 93, "REMETENTE"},
        {27, 24, "MARCA"},
        {27, 94, "CLIENTE"},
        {28, 28, "ORIGEM"},
        {28, 93, "EMBARCADOR"},
        {29, 25, "RODOVIARIO - ABC1D23"},
        {29, 92, "CIDADE - RS"},
        {30, 29, "08:15:00"},
        {30, 93, "0045"},
        {31, 61, "02"},
        {33, 95, "15", N},
        {33, 105, "Dezembro", N},
        {33, 134, "26", N}}},
      {"Ostravel",
       &Ostravel,
       1,
       12,
       11,
       7,
       130,
       {{12, 7, "PRODUTO 1"},
        {12, 75, peso},
        {12, 95, Direita("1,00", 9)},
        {12, 120, "CAIXAS"},
        {24, 25, "1001"},
        {24, 55, "1"},
        {24, 75, peso},
        {24, 95, Direita("1,000", 9)},
        {24, 120, "2 3"},
        {26, 25, "LAJEADO - RS"},
        {26, 87, "REMETENTE"},
        {27, 23, "MARCA"},
        {27, 89, "CLIENTE"},
        {28, 32, "ORIGEM"},
        {28, 88, "EMBARCADOR"},
        {29, 25, "RODOVIARIO - ABC1D23"},
        {29, 84, "CIDADE - RS"},
        {30, 32, "08:15:00"},
        {30, 87, "0045"},
        {31, 64, "02"},
        {34, 87, "15", N},
        {34, 95, "Dezembro", N},
        {34, 132, "26", N}}},
  };
}

TEST_F(FamiliaS, EachLayoutPrintsItsItemLineFillerLinesAndBlockAtTheirPlaces) {
  for (const PaginaCertificadoS& caso : PaginasCertificadoS()) {
    SCOPED_TRACE(caso.Caso);
    Campos();
    Linhas(1, caso.Pedido);
    erros.clear();
    Imprime(*caso.Layout);
    std::vector<Impresso> esperados = caso.Resto;
    for (int l = caso.Primeira + 1; l < caso.Primeira + caso.Linhas; ++l)
      esperados.push_back({l, caso.ColunaCorpo, Estrelas(caso.Largura)});
    ConfirmaPagina(esperados);
    EXPECT_EQ(form->RDprint1->PageCount(), 1);
    EXPECT_TRUE(erros.empty()) << ::testing::PrintToString(erros);
    EXPECT_EQ(form->UltimoConsignatario, "CLIENTE");
    EXPECT_EQ(form->UltimoDestino, "CIDADE - RS");
    EXPECT_EQ(form->QuantidadeAcumulada, 1);
    EXPECT_EQ(form->PesoAcumulado, 10);
  }
}

// --- item area, observation, page breaks ----------------------------------------------------------------------

struct AreaCertificadoS {
  const char* Caso;
  const Rota* Layout;
  int Pedido;
  int Linhas;
  std::string Observacao; // of Memo1
  int Coluna, Primeira, Tamanho;
  std::vector<std::vector<std::string>> Paginas;
  int LinhaContinua, ColunaContinua; // of page 1; 0: none
};

TEST_F(FamiliaS, ItemAreaObservationAndPageBreaks) {
  const std::string obs140 = "OBS: " + Letras(135, 100);
  const std::vector<AreaCertificadoS> casos = {
      {"Tivrano, 10 edible items", &Tivrano, 1, 10, "", 4, 15, 10, {Itens(1, 10)}, 0, 0},
      {"Tivrano, 11 edible items",
       &Tivrano,
       1,
       11,
       "",
       4,
       15,
       10,
       {Itens(1, 10), Itens(11, 11) + Enchimento(9)},
       25,
       124},
      {"Tivrano, 13 other items",
       &Tivrano,
       2,
       13,
       "",
       4,
       12,
       12,
       {Itens(1, 12), Itens(13, 13) + Enchimento(11)},
       25,
       124},
      {"Tivrano, 300 characters of observation",
       &Tivrano,
       1,
       2,
       Letras(295, 100),
       4,
       15,
       10,
       {Itens(1, 2) +
        std::vector<std::string>{("OBS: " + Letras(295, 100)).substr(0, 132),
                                 ("OBS: " + Letras(295, 100)).substr(132, 132),
                                 ("OBS: " + Letras(295, 100)).substr(264) + Estrelas(96)} +
        Enchimento(5)},
       0,
       0},
      {"Zembrato, 3 items", &Zembrato, 1, 3, "", 5, 14, 10, {Itens(1, 3) + Enchimento(7)}, 0, 0},
      {"Zembrato, 10 items and an observation",
       &Zembrato,
       1,
       10,
       "MANTER",
       5,
       14,
       10,
       {Itens(1, 10), std::vector<std::string>{"OBS: MANTER" + Estrelas(121)} + Enchimento(9)},
       25,
       125},
      {"Zembrato, 11 items and 140 characters",
       &Zembrato,
       1,
       11,
       Letras(135, 100),
       5,
       14,
       10,
       {Itens(1, 10), Itens(11, 11) +
                          std::vector<std::string>{obs140.substr(0, 132), obs140.substr(132) + Estrelas(124)} +
                          Enchimento(7)},
       25,
       125},
      {"Ostravel, 11 items and an observation",
       &Ostravel,
       1,
       11,
       "MANTER",
       7,
       12,
       11,
       {Itens(1, 11), std::vector<std::string>{"OBS: MANTER" + Estrelas(119)} + Enchimento(10)},
       25,
       125},
  };
  for (const AreaCertificadoS& caso : casos) {
    SCOPED_TRACE(caso.Caso);
    Linhas(caso.Linhas, caso.Pedido);
    form->Memo1->SetText(caso.Observacao);
    Imprime(*caso.Layout);
    ASSERT_EQ(form->RDprint1->PageCount(), static_cast<int>(caso.Paginas.size()));
    for (std::size_t p = 0; p < caso.Paginas.size(); ++p)
      EXPECT_EQ(Corpo(static_cast<int>(p) + 1, caso.Coluna, caso.Primeira, caso.Tamanho), caso.Paginas[p])
          << "page " << p + 1;
    const int ultima = form->RDprint1->PageCount();
    for (int p = 1; p <= ultima; ++p) {
      int continua = 0;
      for (const TRDTextItem& item : form->RDprint1->Page(p).Items)
        if (item.Text == "CONTINUA...") {
          ++continua;
          EXPECT_EQ(item.Line, caso.LinhaContinua);
          EXPECT_EQ(item.Column, caso.ColunaContinua);
        }
      EXPECT_EQ(continua, p < ultima ? 1 : 0) << "page " << p;
    }
  }
}

// Every page's block shows the totals of the items of that page only, and the form keeps the last page's.
TEST_F(FamiliaS, EachPagesBlockCarriesItsOwnTotals) {
  struct Caso {
    const Rota* Layout;
    int Linha, ColunaPeso, ColunaQuantidade;
  };
  for (const Caso& caso : {Caso{&Tivrano, 25, 72, 92}, Caso{&Zembrato, 24, 78, 95}}) {
    SCOPED_TRACE(caso.Layout->Nome);
    Linhas(11, 1, [](int i, Linha& l) {
      if (i == 11)
        Troca(l, "QUANTIDADE", "12.5");
    });
    Imprime(*caso.Layout);
    ASSERT_EQ(form->RDprint1->PageCount(), 2);
    EXPECT_EQ(Em(1, caso.Linha, caso.ColunaPeso), Direita("550,000", 15));
    EXPECT_EQ(Em(1, caso.Linha, caso.ColunaQuantidade), Direita("55,000", 9));
    EXPECT_EQ(Em(2, caso.Linha, caso.ColunaPeso), Direita("110,000", 15));
    EXPECT_EQ(Em(2, caso.Linha, caso.ColunaQuantidade), Direita("12,500", 9));
    EXPECT_EQ(form->QuantidadeAcumulada, 12.5);
    EXPECT_EQ(form->PesoAcumulado, 110);
  }
}

// The three sources are joined with one blank, the empty ones left out; nothing at all gives no line.
TEST_F(FamiliaS, TheObservationJoinsItsSourcesWithOneBlank) {
  struct Caso {
    const char *DBMemo, *Memo, *Geral, *Esperada;
  };
  for (const Caso& caso :
       {Caso{" CARNE\r\nRESFRIADA ", "MANTER", " A 0 GRAUS", "OBS: CARNE RESFRIADA MANTER A 0 GRAUS"},
        Caso{"CARNE", "", "GRAUS", "OBS: CARNE GRAUS"}, Caso{"", "  ", "GRAUS", "OBS: GRAUS"}, Caso{"", " ", "", ""}}) {
    SCOPED_TRACE(caso.Esperada);
    form->DBMemo1->SetText(caso.DBMemo);
    form->Memo1->SetText(caso.Memo);
    form->edObsGeral->SetText(caso.Geral);
    EXPECT_EQ(ObservacaoFamiliaS(*form), caso.Esperada);
  }
  form->Memo1->SetText("");
  form->DBMemo1->SetText("");
  form->edObsGeral->SetText("");
  Linhas(10, 1);
  Imprime(Zembrato);
  EXPECT_EQ(form->RDprint1->PageCount(), 1);
}

// The consignee and destination follow the form: the typed edit, else "DIVERSOS" when the print has
// several, else the report's. A consignee edit of blanks is not typed.
TEST_F(FamiliaS, TheDiversosChoiceFollowsTheForm) {
  struct Caso {
    const Rota* Layout;
    int LinhaConsignatario, ColunaConsignatario, LinhaDestino, ColunaDestino;
  };
  for (const Caso& caso :
       {Caso{&Tivrano, 28, 89, 30, 89}, Caso{&Zembrato, 27, 94, 29, 92}, Caso{&Ostravel, 27, 89, 29, 84}}) {
    SCOPED_TRACE(caso.Layout->Nome);
    for (const char* edit : {"", "   "}) {
      form->edit_consignatario->SetText(edit);
      for (int pedidos : {1, 2}) {
        form->QuantidadePedidos = pedidos;
        form->Diversos = form->DiversosVerificado = false;
        Linhas(1, 1);
        Imprime(*caso.Layout);
        EXPECT_EQ(Em(1, caso.LinhaConsignatario, caso.ColunaConsignatario), pedidos == 2 ? "DIVERSOS" : "CLIENTE")
            << "edit '" << edit << "'";
        EXPECT_EQ(Em(1, caso.LinhaDestino, caso.ColunaDestino), pedidos == 2 ? "DIVERSOS" : "CIDADE - RS");
      }
    }
    form->edit_consignatario->SetText("OUTRO CLIENTE");
    form->edit_destino->SetText("OUTRA CIDADE");
    form->Diversos = form->DiversosVerificado = false;
    Linhas(1, 1);
    Imprime(*caso.Layout);
    EXPECT_EQ(Em(1, caso.LinhaConsignatario, caso.ColunaConsignatario), "OUTRO CLIENTE");
    EXPECT_EQ(Em(1, caso.LinhaDestino, caso.ColunaDestino), "OUTRA CIDADE");
    form->QuantidadePedidos = 1;
    form->edit_consignatario->SetText("");
    form->edit_destino->SetText("");
  }
}

// Tivrano reads its sender and shipper from the row; Zembrato takes the typed edits once, at the first
// row, and the issue date from its edit. CheckBox2 puts the transfer edits in place, even empty.
TEST_F(FamiliaS, HeaderEditsDateAndTransferEdits) {
  form->edit_remetente->SetText("REMETENTE DIGITADO");
  form->edit_embarcador->SetText("  ");
  form->edit_data_emissao->SetDate(EncodeDate(2025, 3, 9));
  Linhas(1, 1);
  Imprime(Tivrano);
  EXPECT_EQ(Em(1, 27, 89), "REMETENTE");
  EXPECT_EQ(Em(1, 35, 94), "15");
  Linhas(1, 1);
  Imprime(Zembrato);
  EXPECT_EQ(Em(1, 26, 93), "REMETENTE DIGITADO");
  EXPECT_EQ(Em(1, 28, 93), "EMBARCADOR");
  EXPECT_EQ(Em(1, 33, 95), "09");
  EXPECT_EQ(Em(1, 33, 105), "Marco"); // the component prints without accents
  EXPECT_EQ(Em(1, 33, 134), "25");
  // No copies, no seal time.
  EXPECT_TRUE(Vazio(31, 61));
  EXPECT_TRUE(Vazio(30, 29));

  form->CheckBox2->SetChecked(true);
  Linhas(1, 1);
  Imprime(Zembrato);
  for (auto [linha, coluna] : {std::pair{26, 25}, {26, 93}, {27, 24}, {28, 28}, {28, 93}})
    EXPECT_TRUE(Vazio(linha, coluna)) << linha << "," << coluna;
  form->edtMarca->SetText("MARCA DIGITADA");
  Linhas(1, 1);
  Imprime(Tivrano);
  EXPECT_EQ(Em(1, 28, 33), "MARCA DIGITADA");
}

// An origin left empty is the brand and the S.I.F.
TEST_F(FamiliaS, AnEmptyOriginIsTheBrandAndTheSif) {
  Linhas(1, 1, [](int, Linha& l) { Troca(l, "ESTABELECIMENTO_ORIGEM", "CAST(NULL AS VARCHAR2(10))"); });
  Imprime(Zembrato);
  EXPECT_EQ(Em(1, 28, 28), "MARCA - S.I.F 1234");
}

// Ostravel keeps 34 characters of the consignee, typed or from the report, in the block and on the form.
TEST_F(FamiliaS, OstravelCutsTheConsigneeTo34Characters) {
  const std::string longo = Letras(40, 100);
  for (bool digitado : {false, true}) {
    SCOPED_TRACE(digitado);
    form->edit_consignatario->SetText(digitado ? longo : "");
    Linhas(1, 1, [&](int, Linha& l) { Troca(l, "CONSIGNATARIO", Texto(longo)); });
    Imprime(Ostravel);
    EXPECT_EQ(Em(1, 27, 89), longo.substr(0, 34));
    EXPECT_EQ(form->UltimoConsignatario, longo.substr(0, 34));
  }
}

// An empty report query with products found: nothing marked, no item, the block with zero totals.
TEST_F(FamiliaS, AnEmptyReportPrintsFillerLinesAndTheBlock) {
  Linhas(0, 1);
  const std::size_t marca = Marca();
  Imprime(Zembrato);
  EXPECT_EQ(Corpo(1, 5, 14, 10), Enchimento(10));
  EXPECT_EQ(Em(1, 24, 78), Direita("0,000", 15));
  for (const std::string& sql : Enviados(marca))
    EXPECT_EQ(sql.find("LOTE_ENTRADA"), std::string::npos) << sql;
}

// --- Brenhaus: the long item area, validity lines, the block at fixed lines ----------------------------------

TEST_F(FamiliaS, BrenhausPrintsItsItemLineFillerLinesAndBlockAtTheirPlaces) {
  MetodoFaturamento("METODO_C");
  Campos();
  Linhas(1, 1);
  Imprime(Brenhaus);
  const std::string peso = Direita("10,000", 15);
  std::vector<Impresso> esperados = {{15, 7, "PRODUTO 1"},
                                     {15, 93, peso},
                                     {15, 113, Direita("1,00", 12)},
                                     {15, 130, "CAIXAS"},
                                     {38, 20, "1001"},
                                     {38, 78, "1"},
                                     {38, 93, peso},
                                     {38, 130, "2 3"},
                                     {41, 29, "LAJEADO - RS"},
                                     {41, 96, "REMETENTE"},
                                     {42, 28, "MARCA"},
                                     {42, 98, "CLIENTE"},
                                     {43, 35, "ORIGEM"},
                                     {43, 95, "EMBARCADOR"},
                                     {44, 28, "RODOVIARIO"},
                                     {44, 93, "CIDADE - RS"},
                                     {45, 43, "08:15:00"},
                                     {46, 25, "0045"},
                                     {47, 94, "02"},
                                     {51, 67, Direita("Lajeado", 24), N},
                                     {51, 115, "15", N},
                                     {51, 124, "Dezembro", N}};
  for (int l = 16; l <= 36; ++l)
    esperados.push_back({l, 7, Estrelas(150)});
  ConfirmaPagina(esperados);
  // The year at column 152 lies beyond the host's page: the component refuses it.
  EXPECT_EQ(erros.size(), 1u);
}

TEST_F(FamiliaS, BrenhausItemAreaValidityLinesAndPageBreaks) {
  struct Caso {
    const char* Nome;
    int Linhas;
    bool Validade;     // CheckBox1
    int LinhaValidade; // the row with a validity of 10 characters; 0: none
    std::vector<std::vector<std::string>> Paginas;
    int LinhaContinua;
  };
  const std::string validade = "VAL 122027" + Estrelas(140); // trimmed: 10 characters
  const std::vector<Caso> casos = {
      {"22 items", 22, true, 0, {Itens(1, 22)}, 0},
      {"23 items", 23, true, 0, {Itens(1, 23 - 1), Itens(23, 23) + Enchimento(21)}, 36},
      {"a validity line under line 36", 23, true, 22, {Itens(1, 22), Itens(23, 23) + Enchimento(21)}, 37},
      {"a validity line", 2, true, 1, {std::vector<std::string>{"I1", validade, "I2"} + Enchimento(19)}, 0},
      {"CheckBox1 unchecked", 2, false, 1, {Itens(1, 2) + Enchimento(20)}, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    form->CheckBox1->SetChecked(caso.Validade);
    Linhas(caso.Linhas, 1, [&](int i, Linha& l) {
      if (i == caso.LinhaValidade)
        Troca(l, "producao_validade_produto", "' VAL 122027 '");
    });
    Imprime(Brenhaus);
    ASSERT_EQ(form->RDprint1->PageCount(), static_cast<int>(caso.Paginas.size()));
    for (std::size_t p = 0; p < caso.Paginas.size(); ++p)
      EXPECT_EQ(Corpo(static_cast<int>(p) + 1, 7, 15, 22), caso.Paginas[p]) << "page " << p + 1;
    if (caso.LinhaContinua != 0) {
      EXPECT_EQ(Em(1, caso.LinhaContinua, 135), "CONTINUA...");
      EXPECT_EQ(Em(2, 38, 93), Direita("230,000", 15));
    }
    if (caso.LinhaValidade == 22) {
      EXPECT_EQ(Em(1, 37, 7), validade);
    }
  }
}

// Brenhaus reads only Memo1 for its observation, in lines of 150 from line 15 of a fresh page.
TEST_F(FamiliaS, BrenhausObservationIsMemo1Alone) {
  form->DBMemo1->SetText("NAO IMPRESSO");
  form->edObsGeral->SetText("NEM ESTE");
  form->Memo1->SetText("MANTER");
  Linhas(22, 1);
  Imprime(Brenhaus);
  ASSERT_EQ(form->RDprint1->PageCount(), 2);
  EXPECT_EQ(Em(1, 37, 135), "CONTINUA..."); // the next free line while the observation runs
  EXPECT_EQ(Corpo(2, 7, 15, 2), (std::vector<std::string>{"OBS: MANTER" + Estrelas(139), "*"}));
}

// The origin's report values print only under billing method C; the transfer edit under either.
TEST_F(FamiliaS, BrenhausOriginFollowsTheBillingMethod) {
  for (const char* metodo : {"METODO_C", "METODO_A"}) {
    SCOPED_TRACE(metodo);
    MetodoFaturamento(metodo);
    form->CheckBox2->SetChecked(false);
    Linhas(1, 1, [](int, Linha& l) { Troca(l, "ESTABELECIMENTO_ORIGEM", "CAST(NULL AS VARCHAR2(10))"); });
    Imprime(Brenhaus);
    EXPECT_EQ(Em(1, 43, 35), std::string(metodo) == "METODO_C" ? "MARCA - S.I.F 1234" : "<nada>");
    EXPECT_EQ(Em(1, 43, 95), "EMBARCADOR");
    form->CheckBox2->SetChecked(true);
    form->edtEstabelecimentoOrigem->SetText("ORIGEM DIGITADA");
    Linhas(1, 1);
    Imprime(Brenhaus);
    EXPECT_EQ(Em(1, 43, 35), "ORIGEM DIGITADA");
  }
}

// --- Renvolt: separator, "FINALIZADO", three observation lines, the form's common block ----------------------

TEST_F(FamiliaS, RenvoltItemAreaSeparatorObservationAndPageBreaks) {
  // Under billing method C every column is ten to the left, so "CONTINUA..." and "FINALIZADO" (column 140
  // otherwise, beyond the host's 136) stand on the page.
  MetodoFaturamento("METODO_C");
  struct Caso {
    const char* Nome;
    int Linhas;
    std::string Memo;
    std::vector<std::vector<std::string>> Paginas; // lines 12 to 21 at column 15 or 20
    int LinhaFinalizado;                           // 0: none
  };
  const std::string m253 = Letras(253, 100);
  const std::vector<Caso> casos = {
      {"9 items", 9, "", {Itens(1, 9) + std::vector<std::string>{"*"}}, 0},
      {"10 items", 10, "", {Itens(1, 10)}, 21},
      {"10 items and a memo", 10, "MANTER", {Itens(1, 10), {"MANTER", "", "", "", "", "", "", "", "", ""}}, 21},
      {"15 items",
       15,
       "MANTER",
       {Itens(1, 10), Itens(11, 15) + std::vector<std::string>{"*", "MANTER", "", "", ""}},
       16},
      {"253 characters",
       1,
       m253,
       {std::vector<std::string>{"I1", "*", m253.substr(0, 126), m253.substr(126, 126), m253.substr(252), "", "", "",
                                 "", ""}},
       0},
      {"one character", 1, "Z", {std::vector<std::string>{"I1", "*", "Z", "", "", "", "", "", "", ""}}, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    form->Memo1->SetText(caso.Memo);
    Linhas(caso.Linhas, 1);
    Imprime(Renvolt);
    ASSERT_EQ(form->RDprint1->PageCount(), static_cast<int>(caso.Paginas.size()));
    for (std::size_t p = 0; p < caso.Paginas.size(); ++p) {
      std::vector<std::string> corpo = Corpo(static_cast<int>(p) + 1, 10, 12, 10);
      const std::vector<std::string> obs = Corpo(static_cast<int>(p) + 1, 5, 12, 10);
      for (std::size_t l = 0; l < corpo.size(); ++l)
        if (corpo[l].empty())
          corpo[l] = obs[l];
      EXPECT_EQ(corpo, caso.Paginas[p]) << "page " << p + 1;
    }
    const int ultima = form->RDprint1->PageCount();
    // The marks at column 130 of each page, in print order.
    std::vector<std::vector<std::string>> marcas(static_cast<std::size_t>(ultima));
    for (int p = 1; p <= ultima; ++p)
      for (const TRDTextItem& item : form->RDprint1->Page(p).Items)
        if (item.Column == 130)
          marcas[static_cast<std::size_t>(p - 1)].push_back(std::to_string(item.Line) + " " + item.Text);
    std::vector<std::vector<std::string>> esperadas(static_cast<std::size_t>(ultima));
    const std::string finalizado = std::to_string(caso.LinhaFinalizado) + " FINALIZADO   ";
    if (caso.LinhaFinalizado != 0)
      esperadas[caso.Linhas > 10 ? 1 : 0].push_back(finalizado);
    if (ultima > 1)
      esperadas[0].push_back("21 CONTINUA...");
    EXPECT_EQ(marcas, esperadas);
    for (const TRDTextItem& item : form->RDprint1->Page(ultima).Items)
      EXPECT_NE(item.Text, "CONTINUA...");
  }
}

// The last item line of a page under its marks: the packing text at column 137 ends where "CONTINUA..." or
// "FINALIZADO   " begins at column 140, and nothing of it shows after them, on the page as the host sizes it.
TEST_F(FamiliaS, RenvoltPackingTextEndsWhereTheMarksBegin) {
  struct Caso {
    const char* Nome;
    int Linhas;
    const char* Memo;
    std::vector<std::pair<int, int>> Linhas21; // page and line of each last item line under a mark
    std::vector<std::string> Marcas;
  };
  const Caso casos[] = {
      {"15 items", 15, "MANTER", {{1, 21}, {2, 16}}, {"CAICONTINUA...", "CAIFINALIZADO"}},
      {"10 items and a memo", 10, "MANTER", {{1, 21}}, {"CAICONTINUA..."}}, // both marks on line 21
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    form->RDprint1->TamanhoQteColunas = 156;
    form->Memo1->SetText(caso.Memo);
    Linhas(caso.Linhas, 1, [](int, Linha& l) {
      for (auto& [nome, valor] : l)
        if (nome == "NATUREZA_VOLUME")
          valor = "'CAIXA PAPELAO'";
    });
    Imprime(Renvolt);
    for (std::size_t i = 0; i < caso.Linhas21.size(); ++i) {
      const auto [pagina, linha] = caso.Linhas21[i];
      const std::string texto = form->RDprint1->PageLines(pagina).at(static_cast<std::size_t>(linha - 1));
      ASSERT_GE(texto.size(), 136u) << pagina << "," << linha;
      EXPECT_EQ(texto.substr(136), caso.Marcas[i]) << pagina << "," << linha;
    }
    // A line without a mark keeps its packing text whole.
    EXPECT_EQ(form->RDprint1->PageLines(1).at(11).substr(136), "CAIXA PAPELAO");
  }
}

// Every page's block shows its own totals, a page without items zero (not the page before's); under billing
// method C the routine's columns move ten to the left.
TEST_F(FamiliaS, RenvoltTotalsPerPageAndTheBillingMethodsColumns) {
  MetodoFaturamento("METODO_C");
  form->Memo1->SetText("MANTER");
  Linhas(10, 1);
  Imprime(Renvolt);
  ASSERT_EQ(form->RDprint1->PageCount(), 2);
  EXPECT_EQ(Em(1, 12, 10), "PRODUTO 1");
  EXPECT_EQ(Em(1, 21, 130), "CONTINUA...");
  EXPECT_EQ(Em(1, 22, 88), Direita("550,000", 15));
  EXPECT_EQ(Em(2, 12, 5), "MANTER");
  EXPECT_EQ(Em(2, 22, 88), Direita("0,000", 15));

  Linhas(15, 1);
  Imprime(Renvolt);
  ASSERT_EQ(form->RDprint1->PageCount(), 2);
  EXPECT_EQ(Em(2, 22, 88), Direita("650,000", 15));
  EXPECT_EQ(form->PesoAcumulado, 650);

  MetodoFaturamento("METODO_A");
  Linhas(1, 1);
  Imprime(Renvolt);
  EXPECT_EQ(Em(1, 12, 20), "PRODUTO 1");
  EXPECT_EQ(Em(1, 12, 98), Direita("10,000", 15)); // the package at column 137 lies beyond the page
  EXPECT_EQ(Em(1, 13, 15), Estrelas(89));
  EXPECT_EQ(form->RDprint1->ItemAt(1, 13, 15)->Style, rdstyle::Normal);
}

// The block shows each page's own totals whatever the billing method, not what the form held before.
TEST_F(FamiliaS, RenvoltBlockShowsThePagesTotalsUnderBothBillingMethods) {
  struct Caso {
    const char* Metodo;
    int Linha, ColunaPeso, ColunaQuantidade;
    std::size_t LarguraQuantidade;
  };
  for (const Caso& caso : {Caso{"METODO_A", 23, 77, 97, 10}, Caso{"METODO_C", 22, 88, 107, 12}}) {
    SCOPED_TRACE(caso.Metodo);
    MetodoFaturamento(caso.Metodo);
    form->QuantidadeBloco = form->PesoBloco = 999; // left by an earlier print
    Linhas(15, 1);
    Imprime(Renvolt);
    ASSERT_EQ(form->RDprint1->PageCount(), 2);
    EXPECT_EQ(Em(1, caso.Linha, caso.ColunaPeso), Direita("550,000", 15)); // items 1 to 10
    EXPECT_EQ(Em(1, caso.Linha, caso.ColunaQuantidade), Direita("55,00", caso.LarguraQuantidade));
    EXPECT_EQ(Em(2, caso.Linha, caso.ColunaPeso), Direita("650,000", 15)); // items 11 to 15
    EXPECT_EQ(Em(2, caso.Linha, caso.ColunaQuantidade), Direita("65,00", caso.LarguraQuantidade));
  }
}

// --- on a load of three orders: the batches of every order, the product check -----------------------------

class FamiliaSCarga : public HostCertificado {
protected:
  FamiliaSCarga() {
    erp::SeedBase(erp.session);
    InsereCargaDeTresPedidos(erp.session);
  }

  void Prepara(const std::vector<int>& pedidos) { form->PreparaImpressao(1, 1, pedidos, 77, *form->RDprint1); }
  std::map<int, std::string> Marcados() {
    std::map<int, std::string> marcados;
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL()->Add("SELECT ID_LOTE_ENTRADA, TIPO_DOCUMENTO || NUMERO_DOCUMENTO DOCUMENTO FROM KELDA_PCP.LOTE_ENTRADA");
    q.SQL()->Add(" WHERE TIPO_DOCUMENTO IS NOT NULL");
    for (q.Open(); !q.Eof(); q.Next())
      marcados[q.FieldByName("ID_LOTE_ENTRADA")->AsInteger()] = q.FieldByName("DOCUMENTO")->AsString();
    return marcados;
  }

  TInteractionScript script;
};

// One block marks the batches of every order of the print, only those of the company's S.I.F.
TEST_F(FamiliaSCarga, OneBlockMarksTheBatchesOfEveryOrderOfThePrint) {
  for (const Rota* rota : {&Tivrano, &Zembrato, &Ostravel}) {
    SCOPED_TRACE(rota->Nome);
    erp.Run("UPDATE KELDA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
    Prepara({5001, 5002, 5003});
    const std::size_t marca = Marca();
    rota->Imprime(*form);
    EXPECT_EQ(Marcados(), (std::map<int, std::string>{{901, "C77"}, {902, "C77"}, {903, "C77"}}));
    int blocos = 0;
    for (const std::string& sql : Enviados(marca))
      blocos += sql.rfind("BEGIN", 0) == 0 && sql.find("LOTE_ENTRADA") != std::string::npos;
    EXPECT_EQ(blocos, 1);
  }
  form->AdrockRadioGroup1->SetItemIndex(0);
  Prepara({5002});
  ImprimeCertificadoSanitarioZembrato(*form);
  EXPECT_EQ(Marcados(), (std::map<int, std::string>{{901, "C77"}, {902, "C77"}, {903, "G77"}}));
}

// Brenhaus checks no product: an order without invoiced products prints, and its marking block carries its tag.
TEST_F(FamiliaSCarga, BrenhausAndRenvoltPrintWithoutProductCheck) {
  erp.Run("INSERT INTO KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (5004, 1, 1)");
  for (const Rota* rota : {&Brenhaus, &Renvolt}) {
    SCOPED_TRACE(rota->Nome);
    erp.Run("UPDATE KELDA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
    Prepara({5004});
    const std::size_t marca = Marca();
    rota->Imprime(*form);
    EXPECT_TRUE(script.Dialogs().empty());
    EXPECT_FALSE(form->RDprint1->Page(1).Items.empty());
    for (const std::string& sql : Enviados(marca))
      EXPECT_EQ(sql.find("COMESTIVEL"), std::string::npos) << sql;
    Prepara({5001, 5002, 5003});
    const std::size_t marca2 = Marca();
    rota->Imprime(*form);
    EXPECT_EQ(Marcados(), (std::map<int, std::string>{{901, "C77"}, {902, "C77"}, {903, "C77"}}));
    bool marcou = false;
    for (const std::string& sql : Enviados(marca2))
      marcou = marcou || sql.find("FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA") != std::string::npos;
    EXPECT_TRUE(marcou);
  }
}

TEST_F(FamiliaSCarga, NoInvoicedProductShowsTheMessageAndAbortsSilently) {
  erp.Run("INSERT INTO KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (5004, 1, 1)");
  for (const Rota* rota : {&Tivrano, &Zembrato, &Ostravel}) {
    SCOPED_TRACE(rota->Nome);
    script.Answer(mrOk, "Não há produtos para imprimir!");
    Prepara({5004});
    const std::size_t marca = Marca();
    EXPECT_THROW(rota->Imprime(*form), EAbort);
    ASSERT_FALSE(script.Dialogs().empty());
    EXPECT_EQ(script.Dialogs().back().Type, mtError);
    EXPECT_TRUE(form->RDprint1->Page(1).Items.empty());
    const std::vector<std::string> enviados = Enviados(marca);
    ASSERT_FALSE(enviados.empty());
    EXPECT_NE(enviados.front().find(rota == &Tivrano    ? "/*PRG#8641*/"
                                    : rota == &Zembrato ? "/*PRG#8936*/"
                                                        : "/*PRG#8992*/"),
              std::string::npos);
  }
  EXPECT_TRUE(Marcados().empty());
}

} // namespace
