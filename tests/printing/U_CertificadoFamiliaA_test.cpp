// Family A certificates on the test host: the Quelmar layout (edible and other geometry) and the Quelmar
// Salbrino layout, their item areas, observation bands, page breaks, closing pass and page blocks, with
// positions and texts taken from the layouts' descriptions.

#include "framework/U_RotinasBanco.h"
#include "printing/certificates/U_CertificadoFamiliaA.h"
#include "printing/certificates/U_ImpressaoCertificadoSanitarioQuelmarVaduna.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Dolvera.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar_Merolva.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar_Salbrino.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quisbel.h"
#include "tests/printing/host_certificado.h"
#include "tests/printing/pedidos.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

// Corpo reports an item whose text equals these 120 x's as "x", so Xs(n) in the expected areas
// stands for n filler lines of this text.
const std::string kX(120, 'x');

// A text of n characters without blanks whose 120-character pieces differ.
std::string Observacao(int n) {
  return Letras(n, 120);
}
// Piece k, counted from 1, of a text cut into 120-character lines. For k = 2 it is characters 120
// to 239. substr shortens the last piece, so piece 2 of a 121-character text is its final
// character alone.
std::string Pedaco(const std::string& texto, int k) {
  return texto.substr(static_cast<std::size_t>(k - 1) * 120, 120);
}

// A Rota pairs the name used in the traces (Nome) with the print routine that Imprime calls. The
// case tables hold pointers to these namespace-scope objects.
const Rota Quelmar{"Quelmar", ImprimeCertificadoSanitarioQuelmar};
const Rota Salbrino{"QuelmarSalbrino", ImprimeCertificadoSanitarioQuelmarSalbrino};
const Rota Vaduna{"QuelmarVaduna", ImprimeCertificadoSanitarioQuelmarVaduna};
const Rota Merolva{"QuelmarMerolva", ImprimeCertificadoSanitarioQuelmarMerolva};
const Rota Dolvera{"Dolvera", ImprimeCertificadoSanitarioDolvera};
const Rota Quisbel{"Quisbel", ImprimeCertificadoSanitarioQuisbel};

// Sets up the single-order cases. Order 1 has an edible product and order 2 another product.
// Company 1 has print parameter 0, and the certificate number is 77. The expected pages below rely
// on these values.
class FamiliaA : public HostCertificado {
protected:
  FamiliaA() {
    Faturado(1, 1);
    Faturado(2, 0);
    Empresa("FRIGORIFICO", "Lajeado - RS", 0);
    // One order keeps the several-orders DIVERSOS rule from applying; the tests that need that
    // rule raise the count themselves.
    form->QuantidadePedidos = 1;
    form->NumeroCertificado = 77;
  }

  // An order with one invoiced product of that edibility.
  void Faturado(int pedido, int comestivel) {
    // Order, note, item and product all share the number n, and the note belongs to company 1. So
    // Faturado(2, 0) links note 2 to order 2 and to product 2, of edibility 0.
    const std::string n = std::to_string(pedido);
    erp.Run("INSERT INTO KELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, COMESTIVEL) VALUES (" + n + ", '" + n +
            "', " + std::to_string(comestivel) + ")");
    erp.Run("INSERT INTO KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (" + n +
            ", 1, " + n + ")");
    erp.Run("INSERT INTO KELDA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PRODUTO) VALUES (" +
            n + ", " + n + ", " + n + ")");
  }

  // n report rows: "PRODUTO i" of weight 10 i and quantity i; `ajuste` changes a row's columns.
  void Linhas(int n, int pedido = 1, const std::function<void(int, Linha&)>& ajuste = {}) {
    // Each column value is an SQL expression, not a plain value: strings come quoted, the date
    // comes from TO_DATE and the observation is a typed NULL. Anything ajuste puts in must be SQL
    // as well. Row i weighs 10 i and counts i, so rows 1 to 17 weigh 10 × 153 = 1530.
    std::vector<Linha> linhas;
    for (int i = 1; i <= n; ++i) {
      Linha l{{"SEQUENCIAL_PEDIDO", std::to_string(pedido)},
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
              {"CODIGO_EMPRESA", "1"},
              {"DATA_EMISSAO", "TO_DATE('14/12/2026', 'DD/MM/YYYY')"},
              {"OBSERVACAO_CERTIFICADO", "CAST(NULL AS VARCHAR2(1000))"}};
      // ajuste runs after the defaults are filled in, so it can overwrite or erase any column of
      // the row.
      if (ajuste)
        ajuste(i, l);
      linhas.push_back(std::move(l));
    }
    Relatorio(linhas);
  }
  // Replaces the value of every column with that name. A name the row lacks leaves the row
  // unchanged; no column is added.
  static void Troca(Linha& l, const std::string& coluna, const std::string& valor) {
    for (auto& [nome, texto] : l)
      if (nome == coluna)
        texto = valor;
  }

  // Opens the report before the route prints, and hands the route the host form through variavel.
  // A test that recreates form must point variavel at the new form first.
  void Imprime(const Rota& rota) {
    AbreRelatorio();
    rota.Imprime(FormularioHost(&variavel));
  }

  // The item area of a page as the layout filled it: "I<n>" for the item line of row n, "x" for a filler
  // line, the observation text of a line, "" for a line left empty.
  std::vector<std::string> Corpo(int pagina, int primeira, int linhas, int coluna = 8) const {
    std::vector<std::string> corpo;
    // Reads `linhas` lines starting at `primeira` in one column. An item text "PRODUTO 12" becomes
    // "I12" by dropping its first 8 characters, which matches the Itens(...) expectations.
    for (int l = primeira; l < primeira + linhas; ++l) {
      const TRDTextItem* item = form->RDprint1->ItemAt(pagina, l, coluna);
      // A position where nothing was printed reads as "", so a line left empty compares equal to
      // Um("").
      std::string texto = item == nullptr ? std::string() : item->Text;
      if (texto.rfind("PRODUTO ", 0) == 0)
        texto = "I" + texto.substr(8);
      else if (texto == kX)
        texto = "x";
      corpo.push_back(texto);
    }
    return corpo;
  }
  // Returns the text at one page position, or "<nada>" when nothing was printed there; the
  // expected maps use that sentinel.
  std::string Em(int pagina, int linha, int coluna) const {
    const TRDTextItem* item = form->RDprint1->ItemAt(pagina, linha, coluna);
    return item == nullptr ? std::string("<nada>") : item->Text;
  }
};

// Xs and Um build pieces of an expected item area, joined with + into one vector per page.
std::vector<std::string> Xs(int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), "x");
}
std::vector<std::string> Um(const std::string& texto) {
  return {texto};
}

// Right-aligned widths of the weight column (15) and the quantity column (10). "10,000" becomes
// nine blanks followed by its six characters, as in the expected item lines.
std::string Peso(const std::string& texto) {
  return Direita(texto, 15);
}
std::string Quantidade(const std::string& texto) {
  return Direita(texto, 10);
}

// --- whole pages: every text of the page at its place ------------------------------------------------------

struct PaginaCertificadoA {
  const char* Caso;
  const Rota* Layout;
  int Pedido; // 1 edible, 2 other
  // The item area starts at PrimeiraLinha and spans LinhasItens lines. With one row printed, every
  // line after the first is expected to hold filler.
  int PrimeiraLinha, LinhasItens;
  std::vector<Impresso> Item;  // the one row's item line
  std::vector<Impresso> Bloco; // the page block
  const char* AnoRecusado;     // the refusal of the year beyond the page's 136 columns
  int ColunaCorpo = 8;         // of the description, filler lines and observation
};

// Builds the whole-page cases. The last entries are copied by position, so the first entry must
// stay the Quelmar edible page and the third the Salbrino edible page.
std::vector<PaginaCertificadoA> PaginasCertificadoA() {
  std::vector<PaginaCertificadoA> paginas = {
      {"QuelmarEdible",
       &Quelmar,
       1,
       16,
       18,
       {{16, 8, "PRODUTO 1"}, {16, 80, "         10,000"}, {16, 103, "      1,00"}, {16, 122, "CAIXAS"}},
       {{35, 30, "1001"},
        {35, 60, "1"},
        {35, 80, "         10,000"},
        {35, 103, "      1,00"},
        {35, 122, "5 GRAUS"},
        {37, 37, "LAJEADO - RS"},
        {37, 106, "REMETENTE"},
        {39, 37, "MARCA"},
        {39, 106, "CLIENTE"},
        {41, 49, "ORIGEM"},
        {41, 106, "EMBARCADOR"},
        {43, 36, "ROD: ABC1D23/XYZ9W87"},
        {43, 106, "CIDADE - RS"},
        {45, 49, "18:30:00"},
        {45, 106, "0045"},
        {47, 99, "03"},
        {50, 64, kCidade30},
        {50, 101, "14"},
        {50, 115, "Dezembro"}},
       "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 50, Coluna 150"},
      {"QuelmarOther",
       &Quelmar,
       2,
       19,
       14,
       {{19, 8, "PRODUTO 1"}, {19, 78, "         10,000"}, {19, 100, "      1,00"}, {19, 119, "CAIXAS"}},
       {{34, 30, "1001"},
        {34, 60, "1"},
        {34, 78, "         10,000"},
        {34, 100, "      1,00"},
        {34, 120, "5 GRAUS"},
        {36, 37, "LAJEADO - RS"},
        {36, 106, "REMETENTE"},
        {38, 37, "MARCA"},
        {38, 106, "CLIENTE"},
        {40, 49, "ORIGEM"},
        {40, 106, "EMBARCADOR"},
        {42, 36, "ROD: ABC1D23/XYZ9W87"},
        {42, 106, "CIDADE - RS"},
        {45, 49, "18:30:00"},
        {45, 106, "0045"},
        {47, 95, "03"},
        {49, 62, kCidade30},
        {49, 101, "14"},
        {49, 115, "Dezembro"}},
       "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 49, Coluna 150"},
      // Quelmar Salbrino dates the certificate today (15/12/2026) when no date is typed.
      {"SalbrinoEdible",
       &Salbrino,
       1,
       17,
       12,
       {{17, 8, "PRODUTO 1"}, {17, 85, "         10,000"}, {17, 106, "      1,00"}, {17, 130, "CAIXAS"}},
       {{29, 30, "1001"},
        {29, 60, "1"},
        {29, 85, "         10,000"},
        {29, 106, "      1,00"},
        {29, 132, "5 GRAUS"},
        {33, 37, "LAJEADO - RS"},
        {33, 106, "REMETENTE"},
        {35, 37, "MARCA"},
        {35, 106, "CLIENTE"},
        {37, 40, "ORIGEM"},
        {37, 106, "EMBARCADOR"},
        {39, 34, "ROD: ABC1D23"},
        {39, 106, "CIDADE - RS"},
        {41, 49, "18:30:00"},
        {41, 106, "0045"},
        {43, 85, "03"},
        {47, 64, kCidade30},
        {47, 101, "15"},
        {47, 117, "Dezembro"}},
       "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 47, Coluna 150"},
      // Quelmar Merolva's only page is the final block: an edible order moves destination and seal number to 115.
      {"MerolvaEdible",
       &Merolva,
       1,
       20,
       16,
       {{20, 8, "PRODUTO 1"}, {20, 77, "         10,000"}, {20, 100, "      1,00"}, {20, 130, "CAIXAS"}},
       {{38, 30, "1001"},
        {38, 60, "1"},
        {38, 77, "         10,000"},
        {38, 100, "      1,00"},
        {38, 132, "5 GRAUS"},
        {40, 37, "LAJEADO - RS"},
        {40, 110, "REMETENTE"},
        {42, 37, "MARCA"},
        {42, 112, "CLIENTE"},
        {44, 40, "ORIGEM"},
        {44, 112, "EMBARCADOR"},
        {46, 34, "ROD: ABC1D23/XYZ9W87"},
        {46, 115, "CIDADE - RS"},
        {48, 49, "18:30:00"},
        {48, 115, "0045"},
        {50, 90, "03"},
        {53, 64, kCidade30},
        {53, 101, "15"},
        {53, 117, "Dezembro"}},
       "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 53, Coluna 150"},
      // Other products: degrees at 130, the city at 62, the consignee moved to 115 in the final block.
      {"MerolvaOther",
       &Merolva,
       2,
       20,
       16,
       {{20, 8, "PRODUTO 1"}, {20, 77, "         10,000"}, {20, 100, "      1,00"}, {20, 130, "CAIXAS"}},
       {{38, 30, "1001"},
        {38, 60, "1"},
        {38, 77, "         10,000"},
        {38, 100, "      1,00"},
        {38, 130, "5 GRAUS"},
        {40, 37, "LAJEADO - RS"},
        {40, 110, "REMETENTE"},
        {42, 37, "MARCA"},
        {42, 115, "CLIENTE"},
        {44, 40, "ORIGEM"},
        {44, 112, "EMBARCADOR"},
        {46, 34, "ROD: ABC1D23/XYZ9W87"},
        {46, 112, "CIDADE - RS"},
        {48, 49, "18:30:00"},
        {48, 112, "0045"},
        {50, 90, "03"},
        {53, 62, kCidade30},
        {53, 101, "15"},
        {53, 117, "Dezembro"}},
       "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 53, Coluna 150"},
      // Dolvera prints every column 4 right of the Quelmar edible page's, the date line moved to line 49 and
      // dated today by the company's print parameters (0).
      {"DolveraEdible",
       &Dolvera,
       1,
       18,
       16,
       {{18, 12, "PRODUTO 1"}, {18, 84, "         10,000"}, {18, 107, "      1,00"}, {18, 126, "CAIXAS"}},
       {{35, 34, "1001"},
        {35, 64, "1"},
        {35, 84, "         10,000"},
        {35, 107, "      1,00"},
        {35, 126, "5 GRAUS"},
        {37, 41, "LAJEADO - RS"},
        {37, 110, "REMETENTE"},
        {39, 41, "MARCA"},
        {39, 110, "CLIENTE"},
        {41, 53, "ORIGEM"},
        {41, 110, "EMBARCADOR"},
        {43, 40, "ROD: ABC1D23/XYZ9W87"},
        {43, 110, "CIDADE - RS"},
        {45, 53, "18:30:00"},
        {45, 110, "0045"},
        {47, 103, "03"},
        {49, 57, kCidade30},
        {49, 96, "15"},
        {49, 112, "Dezembro"}},
       "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 49, Coluna 146",
       12},
      {"DolveraOther",
       &Dolvera,
       2,
       18,
       14,
       {{18, 12, "PRODUTO 1"}, {18, 82, "         10,000"}, {18, 104, "      1,00"}, {18, 123, "CAIXAS"}},
       {{34, 34, "1001"},
        {34, 64, "1"},
        {34, 82, "         10,000"},
        {34, 104, "      1,00"},
        {34, 124, "5 GRAUS"},
        {36, 41, "LAJEADO - RS"},
        {36, 110, "REMETENTE"},
        {38, 41, "MARCA"},
        {38, 110, "CLIENTE"},
        {40, 53, "ORIGEM"},
        {40, 110, "EMBARCADOR"},
        {42, 40, "ROD: ABC1D23/XYZ9W87"},
        {42, 110, "CIDADE - RS"},
        {45, 53, "18:30:00"},
        {45, 110, "0045"},
        {47, 99, "03"},
        {49, 66, kCidade30},
        {49, 105, "15"},
        {49, 119, "Dezembro"}},
       "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 49, Coluna 154",
       12},
  };
  // Quelmar Salbrino's other geometry moves only the company's city, to column 62.
  PaginaCertificadoA outra = paginas[2];
  // SalbrinoOther is the Salbrino edible page with order 2 and the company's city moved from
  // column 64 to 62; every other position stays as copied.
  outra.Caso = "SalbrinoOther";
  outra.Pedido = 2;
  for (Impresso& i : outra.Bloco)
    if (i.Linha == 47 && i.Coluna == 64)
      i.Coluna = 62;
  paginas.push_back(outra);
  // Quelmar Vaduna prints the Quelmar edible page for either kind of products, dated today.
  for (const auto& [caso, pedido] : {std::pair{"VadunaEdible", 1}, std::pair{"VadunaOther", 2}}) {
    // Each Vaduna case copies the Quelmar edible page and changes only the day at (50, 101), to
    // 15. It does so for both kinds of order.
    PaginaCertificadoA vaduna = paginas.front();
    vaduna.Caso = caso;
    vaduna.Layout = &Vaduna;
    vaduna.Pedido = pedido;
    for (Impresso& i : vaduna.Bloco)
      if (i.Linha == 50 && i.Coluna == 101)
        i.Texto = "15";
    paginas.push_back(vaduna);
  }
  return paginas;
}

TEST_F(FamiliaA, EachGeometryPrintsTheItemLineFillerLinesAndPageBlockAtItsPlaces) {
  for (const PaginaCertificadoA& caso : PaginasCertificadoA()) {
    SCOPED_TRACE(caso.Caso);
    // These edits give the series, the degrees (5 GRAUS), the copies (03) and the seal time
    // (18:30:00) that the blocks expect. They stay set from case to case because the form is never
    // recreated here.
    form->edSerie->SetText("1");
    form->edGrau1->SetText("5");
    form->edVias->SetText("3");
    form->AdrockDateTimeEdit3->SetText("18:30");
    Linhas(1, caso.Pedido);
    // Cleared after Linhas and before the print, so only this case's refused position is compared.
    erros.clear();
    Imprime(*caso.Layout);
    std::vector<Impresso> esperados = caso.Item;
    for (int l = caso.PrimeiraLinha + 1; l < caso.PrimeiraLinha + caso.LinhasItens; ++l)
      esperados.push_back({l, caso.ColunaCorpo, kX});
    esperados.insert(esperados.end(), caso.Bloco.begin(), caso.Bloco.end());
    ConfirmaPagina(esperados);
    // A single row never breaks the page.
    EXPECT_EQ(form->RDprint1->PageCount(), 1);
    // The year stands beyond the 136 columns of the host's page: the component refuses it.
    EXPECT_EQ(erros, std::vector<std::string>{caso.AnoRecusado});
  }
}

// Each layout tags its batch-marking block: the cursor line, and for some the update line too.
TEST_F(FamiliaA, EachLayoutTagsItsBatchMarking) {
  struct Caso {
    const Rota* Layout;
    const char* Selecao;
    const char* Atualizacao;
  };
  const Caso casos[] = {
      {&Salbrino, "\nFOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA\n", "\n   UPDATE KELDA_PCP.LOTE_ENTRADA\n"},
      {&Vaduna, "\nFOR REG IN (SELECT /*PRG# 8274*/ LE.ID_LOTE_ENTRADA\n",
       "\n   UPDATE /*PRG# 8274*/ KELDA_PCP.LOTE_ENTRADA\n"},
      {&Dolvera, "\nFOR REG IN (SELECT /*PRG# 8159*/ LE.ID_LOTE_ENTRADA\n", "\n   UPDATE KELDA_PCP.LOTE_ENTRADA\n"},
      {&Quisbel, "\nFOR REG IN (SELECT /*PRG# 8165*/ LE.ID_LOTE_ENTRADA\n", "\n   UPDATE KELDA_PCP.LOTE_ENTRADA\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Layout->Nome);
    Linhas(1);
    // Marca takes the current position in the log of sent SQL, so Enviados returns only what this
    // print sent. Statements that start with BEGIN are the PL/SQL blocks, and each route must send
    // exactly one.
    const std::size_t marca = Marca();
    Imprime(*caso.Layout);
    int blocos = 0;
    for (const std::string& sql : Enviados(marca))
      if (sql.rfind("BEGIN", 0) == 0) {
        ++blocos;
        EXPECT_NE(sql.find(caso.Selecao), std::string::npos) << sql;
        EXPECT_NE(sql.find(caso.Atualizacao), std::string::npos) << sql;
      }
    EXPECT_EQ(blocos, 1);
  }
}

// --- item area, observation band, page breaks ----------------------------------------------------------------

struct AreaCertificadoA {
  const char* Caso;
  const Rota* Layout;
  int Pedido;
  int Linhas;
  int Observacao; // characters typed in Memo1
  int PrimeiraLinha, LinhasItens;
  std::vector<std::vector<std::string>> Paginas; // each page's item area, "O<k>" for observation piece k
  int Coluna = 8;                                // of the description, filler lines and observation
};

// Worked case Salbrino21RowsClosingPassOverAThirdPage, with a 121-character observation that needs
// two lines. Page 1 holds rows 1 to 10 plus both pieces, 12 lines in all. Page 2 holds rows 11 to
// 21, and only piece 1 fits after them. Piece 2 goes to page 3 after 10 fillers, and its last line
// stays empty. At 1000 characters there are 9 pieces, and 3 + 9 fills exactly 12 lines.
const AreaCertificadoA kAreasCertificadoA[] = {
    {"Quelmar17EdibleWithObservation", &Quelmar, 1, 17, 100, 16, 18, {Itens(1, 17) + Um("O1")}},
    {"Quelmar3EdibleWithObservation", &Quelmar, 1, 3, 100, 16, 18, {Itens(1, 3) + Xs(14) + Um("O1")}},
    {"Quelmar3EdibleNoObservation", &Quelmar, 1, 3, 0, 16, 18, {Itens(1, 3) + Xs(15)}},
    {"Quelmar20EdibleWithObservation",
     &Quelmar,
     1,
     20,
     100,
     16,
     18,
     {Itens(1, 17) + Um("O1"), Itens(18, 20) + Xs(14) + Um("O1")}},
    {"QuelmarInedibleFromLine19", &Quelmar, 2, 3, 0, 19, 14, {Itens(1, 3) + Xs(11)}},
    {"QuelmarInedible14Lines", &Quelmar, 2, 15, 0, 19, 14, {Itens(1, 14), Itens(15, 15) + Xs(13)}},
    {"Salbrino12NoObservation", &Salbrino, 1, 12, 0, 17, 12, {Itens(1, 12)}},
    {"Salbrino13NoObservation", &Salbrino, 1, 13, 0, 17, 12, {Itens(1, 12), Itens(13, 13) + Xs(11)}},
    {"SalbrinoObservationOf1", &Salbrino, 1, 3, 1, 17, 12, {Itens(1, 3) + Xs(8) + Um("O1")}},
    {"SalbrinoObservationOf121", &Salbrino, 1, 3, 121, 17, 12, {Itens(1, 3) + Xs(7) + Um("O1") + Um("O2")}},
    {"SalbrinoObservationAfterRow10", &Salbrino, 1, 10, 121, 17, 12, {Itens(1, 10) + Um("O1") + Um("O2")}},
    {"Salbrino21RowsClosingPassOverAThirdPage",
     &Salbrino,
     1,
     21,
     121,
     17,
     12,
     {Itens(1, 10) + Um("O1") + Um("O2"), Itens(11, 21) + Um("O1"), Xs(10) + Um("O2") + Um("")}},
    {"Vaduna18NoObservation", &Vaduna, 1, 18, 0, 16, 18, {Itens(1, 18)}},
    {"Vaduna19NoObservation", &Vaduna, 1, 19, 0, 16, 18, {Itens(1, 18), Itens(19, 19) + Xs(17)}},
    {"VadunaObservationOf300", &Vaduna, 1, 5, 300, 16, 18, {Itens(1, 5) + Xs(10) + Um("O1") + Um("O2") + Um("O3")}},
    {"VadunaOtherObservationOf300",
     &Vaduna,
     2,
     5,
     300,
     16,
     18,
     {Itens(1, 5) + Xs(10) + Um("O1") + Um("O2") + Um("O3")}},
    {"VadunaObservationAfterRow15", &Vaduna, 1, 15, 300, 16, 18, {Itens(1, 15) + Um("O1") + Um("O2") + Um("O3")}},
    {"Merolva16NoObservation", &Merolva, 1, 16, 0, 20, 16, {Itens(1, 16)}},
    {"Merolva17NoObservation", &Merolva, 1, 17, 0, 20, 16, {Itens(1, 16), Itens(17, 17) + Xs(15)}},
    {"MerolvaObservationOf200", &Merolva, 1, 3, 200, 20, 16, {Itens(1, 3) + Xs(11) + Um("O1") + Um("O2")}},
    {"MerolvaOtherObservationOf200", &Merolva, 2, 3, 200, 20, 16, {Itens(1, 3) + Xs(11) + Um("O1") + Um("O2")}},
    {"MerolvaObservationAfterRow14", &Merolva, 1, 14, 200, 20, 16, {Itens(1, 14) + Um("O1") + Um("O2")}},
    {"Dolvera16NoObservation", &Dolvera, 1, 16, 0, 18, 16, {Itens(1, 16)}, 12},
    {"DolveraOther15NoObservation", &Dolvera, 2, 15, 0, 18, 14, {Itens(1, 14), Itens(15, 15) + Xs(13)}, 12},
    {"DolveraObservationOf121", &Dolvera, 1, 3, 121, 18, 16, {Itens(1, 3) + Xs(11) + Um("O1") + Um("O2")}, 12},
    {"DolveraOtherObservationOf121", &Dolvera, 2, 3, 121, 18, 14, {Itens(1, 3) + Xs(9) + Um("O1") + Um("O2")}, 12},
    {"Quisbel16NoObservation", &Quisbel, 1, 16, 0, 20, 16, {Itens(1, 16)}},
    {"QuisbelOther11NoObservation", &Quisbel, 2, 11, 0, 24, 11, {Itens(1, 11)}},
    {"QuisbelOther12NoObservation", &Quisbel, 2, 12, 0, 24, 11, {Itens(1, 11), Itens(12, 12) + Xs(10)}},
    {"QuisbelOtherObservationAfterRow9", &Quisbel, 2, 9, 121, 24, 11, {Itens(1, 9) + Um("O1") + Um("O2")}},
    {"QuisbelOther10RowsObservationAgainOnPage2",
     &Quisbel,
     2,
     10,
     121,
     24,
     11,
     {Itens(1, 9) + Um("O1") + Um("O2"), Itens(10, 10) + Xs(8) + Um("O1") + Um("O2")}},
    // Longer than 960 characters no band is reserved: the pieces follow the items, none is lost.
    {"SalbrinoObservationOf1000",
     &Salbrino,
     1,
     3,
     1000,
     17,
     12,
     {Itens(1, 3) + Um("O1") + Um("O2") + Um("O3") + Um("O4") + Um("O5") + Um("O6") + Um("O7") + Um("O8") + Um("O9")}},
};

// Each "O<k>" entry is replaced by the real piece k of the typed text before comparing. The report
// query must end at Eof, which proves every row was printed.
TEST_F(FamiliaA, ItemAreaObservationBandAndPageBreaks) {
  for (const AreaCertificadoA& caso : kAreasCertificadoA) {
    SCOPED_TRACE(caso.Caso);
    const std::string observacao = Observacao(caso.Observacao);
    form->Memo1->SetText(observacao);
    Linhas(caso.Linhas, caso.Pedido);
    Imprime(*caso.Layout);
    ASSERT_EQ(form->RDprint1->PageCount(), static_cast<int>(caso.Paginas.size()));
    for (std::size_t p = 0; p < caso.Paginas.size(); ++p) {
      std::vector<std::string> esperado = caso.Paginas[p];
      for (std::string& linha : esperado)
        if (linha.size() > 1 && linha[0] == 'O')
          linha = Pedaco(observacao, std::stoi(linha.substr(1)));
      EXPECT_EQ(Corpo(static_cast<int>(p) + 1, caso.PrimeiraLinha, caso.LinhasItens, caso.Coluna), esperado)
          << "page " << p + 1;
    }
    EXPECT_TRUE(form->Q_Relatorio->Eof());
  }
}

// Each page block carries the totals of its own page's rows, read at the page's place in the block.
TEST_F(FamiliaA, EachPageBlockCarriesItsPagesTotals) {
  // Quelmar edible keeps 17 item lines and one observation line. Page 1 totals rows 1 to 17: 10 ×
  // 153 = 1530 in weight and 153 in quantity. Page 2 totals rows 18 to 20: 10 × 57 = 570 and 57.
  form->Memo1->SetText(Observacao(100));
  Linhas(20);
  Imprime(Quelmar);
  EXPECT_EQ(Em(1, 35, 80), Peso("1.530,000")); // rows 1 to 17
  EXPECT_EQ(Em(1, 35, 103), Quantidade("153,00"));
  EXPECT_EQ(Em(2, 35, 80), Peso("570,000")); // rows 18 to 20
  EXPECT_EQ(Em(2, 35, 103), Quantidade("57,00"));

  // Salbrino with two observation lines fits 10 rows on page 1 (sum 55, so 550) and 11 rows on
  // page 2 (sum 176, so 1760). The closing pass's third page has no rows, so its block shows
  // zeros.
  form->Memo1->SetText(Observacao(121));
  Linhas(21);
  Imprime(Salbrino);
  ASSERT_EQ(form->RDprint1->PageCount(), 3);
  EXPECT_EQ(Em(1, 29, 85), Peso("550,000"));   // rows 1 to 10
  EXPECT_EQ(Em(2, 29, 85), Peso("1.760,000")); // rows 11 to 21
  EXPECT_EQ(Em(2, 29, 106), Quantidade("176,00"));
  EXPECT_EQ(Em(3, 29, 85), Peso("0,000"));
  EXPECT_EQ(Em(3, 29, 106), Quantidade("0,00"));
}

// The observation printed at the foot of the last page is the last row's: the user's text and that order's.
TEST_F(FamiliaA, TheClosingPassPrintsTheLastRowsObservation) {
  // The memo's leading blanks and line break are dropped. The last row's observation, "PEDIDO 3",
  // follows after one blank; the observations of rows 1 and 2 do not print.
  form->Memo1->SetText("  MANTER REFRIGERADO\r\n");
  Linhas(3, 1, [](int i, Linha& l) { Troca(l, "OBSERVACAO_CERTIFICADO", Texto("PEDIDO " + std::to_string(i))); });
  Imprime(Salbrino);
  EXPECT_EQ(Corpo(1, 17, 12), Itens(1, 3) + Xs(8) + Um("MANTER REFRIGERADO PEDIDO 3"));
}

// A text the first row did not announce (no band was reserved) still ends the print: the closing pass keeps
// lines for it on the next page instead of filling pages with "x" for ever.
TEST_F(FamiliaA, AnObservationWithoutBandGoesOnOverANewPageAndThePrintEnds) {
  // Only row 13 carries 300 characters, which makes three pieces. Pages 1 and 2 fill with rows and
  // fillers. Page 3 holds 9 fillers and then the three pieces, and its block totals zero.
  const std::string ultima = Observacao(300);
  Linhas(13, 1, [&](int i, Linha& l) {
    if (i == 13)
      Troca(l, "OBSERVACAO_CERTIFICADO", Texto(ultima));
  });
  Imprime(Salbrino);
  ASSERT_EQ(form->RDprint1->PageCount(), 3);
  EXPECT_EQ(Corpo(1, 17, 12), Itens(1, 12));
  EXPECT_EQ(Corpo(2, 17, 12), Itens(13, 13) + Xs(11));
  EXPECT_EQ(Corpo(3, 17, 12), Xs(9) + Um(Pedaco(ultima, 1)) + Um(Pedaco(ultima, 2)) + Um(Pedaco(ultima, 3)));
  EXPECT_EQ(Em(3, 29, 85), Peso("0,000")) << "the last page block";
}

TEST_F(FamiliaA, APrintBeyondThePageBoundStopsWithAnError) {
  // The text is one character more than kLimitePaginasFamiliaA pages of 12 lines of 120
  // characters. It cannot fit even with every line holding a piece, so the print must stop at the
  // limit with EInvalidOperation.
  form->Memo1->SetText(Observacao(kLimitePaginasFamiliaA * 12 * 120 + 1));
  Linhas(1);
  AbreRelatorio();
  try {
    // Called with *form directly, after AbreRelatorio, rather than through Imprime.
    ImprimeCertificadoSanitarioQuelmarSalbrino(*form);
    FAIL() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message, "A impressão ultrapassa o limite de 1000 páginas.");
  }
  // The pages printed before the stop remain, up to exactly the limit.
  EXPECT_EQ(form->RDprint1->PageCount(), kLimitePaginasFamiliaA);
}

// --- page block rules ------------------------------------------------------------------------------------------

TEST_F(FamiliaA, PageBlockRulesOfTheEditsAndCheckBoxes) {
  struct Caso {
    const char* Nome;
    std::function<void(TF_CertificadoInspecao&)> Ajusta;
    std::map<std::pair<int, int>, std::string> Esperado; // "<nada>" for nothing printed there
  };
  // Each case starts from a recreated form, so its own Ajusta is the only change from the
  // defaults. The positions are those of Salbrino's page 1. With no series typed, 0 prints where
  // the whole-page cases print 1.
  const std::vector<Caso> casos = {
      {"DefaultsPrintNoDegreesCopiesOrSealTime",
       [](TF_CertificadoInspecao&) {},
       {{{29, 132}, "<nada>"}, {{43, 85}, "<nada>"}, {{41, 49}, "<nada>"}, {{41, 106}, "0045"}, {{29, 60}, "0"}}},
      {"EmptyDegreesValuePrintsABlankAndTheWord",
       [](TF_CertificadoInspecao& f) { f.edGrau1->SetText(""); },
       {{{29, 132}, " GRAUS"}}},
      {"TransferWithEmptyEditsPrintsNothingAtItsFivePlaces",
       [](TF_CertificadoInspecao& f) { f.CheckBox2->SetChecked(true); },
       {{{33, 37}, "<nada>"},
        {{33, 106}, "<nada>"},
        {{35, 37}, "<nada>"},
        {{37, 40}, "<nada>"},
        {{37, 106}, "<nada>"}}},
      {"TransferEdits",
       [](TF_CertificadoInspecao& f) {
         f.CheckBox2->SetChecked(true);
         f.edtPontoEmbarque->SetText("PONTO T");
         f.edtRemetente->SetText("REMETENTE T");
         f.edtMarca->SetText("MARCA T");
         f.edtEstabelecimentoOrigem->SetText("ORIGEM T");
         f.edtEmbarcador->SetText("EMBARCADOR T");
       },
       {{{33, 37}, "PONTO T"},
        {{33, 106}, "REMETENTE T"},
        {{35, 37}, "MARCA T"},
        {{37, 40}, "ORIGEM T"},
        {{37, 106}, "EMBARCADOR T"}}},
      {"OverrideEdits",
       [](TF_CertificadoInspecao& f) {
         f.edit_notas->SetText("9 a 12");
         f.edit_consignatario->SetText("OUTRO CLIENTE");
         f.edit_remetente->SetText("OUTRO REMETENTE");
         f.edit_embarcador->SetText("OUTRO EMBARCADOR");
         f.edit_destino->SetText("OUTRO DESTINO");
         f.edit_data_emissao->SetText("01/03/2027");
       },
       {{{29, 30}, "9 a 12"},
        {{35, 106}, "OUTRO CLIENTE"},
        {{33, 106}, "OUTRO REMETENTE"},
        {{37, 106}, "OUTRO EMBARCADOR"},
        {{39, 106}, "OUTRO DESTINO"},
        {{47, 101}, "01"},
        {{47, 117}, "Marco"}}}, // RDprint1 drops accents
      // An edit of blanks is no consignee, for the capture and for the block alike.
      {"ConsigneeEditOfBlanks",
       [](TF_CertificadoInspecao& f) { f.edit_consignatario->SetText("   "); },
       {{{35, 106}, "CLIENTE"}}},
      {"ConsigneeEditOfBlanksWithSeveralConsignees",
       [](TF_CertificadoInspecao& f) {
         f.edit_consignatario->SetText("   ");
         f.Diversos = true;
         f.DiversosVerificado = true;
       },
       {{{35, 106}, "DIVERSOS"}}},
      {"ConsigneeEditWithATrailingBlankPrintsAsTyped",
       [](TF_CertificadoInspecao& f) { f.edit_consignatario->SetText("OUTRO CLIENTE "); },
       {{{35, 106}, "OUTRO CLIENTE "}}},
      {"OriginFallsBackToTheSifEditThenTheRowsSif",
       [](TF_CertificadoInspecao& f) { f.EdtSIF->SetText("4321"); },
       {{{37, 40}, "SIF - 4321"}}},
      {"DiversosReplacesConsigneeAndDestination",
       [](TF_CertificadoInspecao& f) {
         f.Diversos = true;
         f.DiversosVerificado = true;
       },
       {{{35, 106}, "DIVERSOS"}, {{39, 106}, "DIVERSOS"}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    // A fresh form per case keeps edits from earlier cases out. variavel must follow the new form
    // because Imprime passes &variavel. Empresa and QuantidadePedidos are set again, as the
    // fixture constructor did.
    form.reset(Create<TF_CertificadoInspecao>(nullptr));
    variavel = form.get();
    Empresa("FRIGORIFICO", "Lajeado - RS", 0);
    form->QuantidadePedidos = 1;
    caso.Ajusta(*form);
    // Only the Origin case empties the row's ESTABELECIMENTO_ORIGEM, so there the origin falls
    // back to the S.I.F. edit. Every other case keeps the row's origin.
    const bool semOrigem = std::string(caso.Nome).rfind("Origin", 0) == 0;
    Linhas(1, 1, [&](int, Linha& l) {
      if (semOrigem)
        Troca(l, "ESTABELECIMENTO_ORIGEM", "CAST(NULL AS VARCHAR2(10))");
    });
    Imprime(Salbrino);
    for (const auto& [posicao, texto] : caso.Esperado)
      EXPECT_EQ(Em(1, posicao.first, posicao.second), texto) << posicao.first << "," << posicao.second;
  }
}

// Quelmar Merolva moves the consignee, destination and seal number from 112 to 115 in some page blocks: 30
// rows and an observation of two bands give a row-loop break (page 1), a closing-pass break (page 2) and
// the final block (page 3).
TEST_F(FamiliaA, MerolvaMovesColumnsByTheKindOfPageBlock) {
  struct Caso {
    const char* Nome;
    int Pedido;
    bool Diversos;
    std::vector<std::map<std::pair<int, int>, std::string>> Paginas; // "<nada>" for nothing printed there
  };
  // Pages 1 and 2 keep column 112. On page 3, the final block moves the destination and seal of an
  // edible order, or the consignee of another order, to 115. On page 1 the seal of an Other order
  // already stands at 115. The Diversos cases check page 3 only.
  const std::vector<Caso> casos = {
      {"Edible",
       1,
       false,
       {{{{42, 112}, "CLIENTE"}, {{46, 112}, "CIDADE - RS"}, {{48, 112}, "0045"}, {{48, 115}, "<nada>"}},
        {{{42, 112}, "CLIENTE"}, {{46, 112}, "CIDADE - RS"}, {{48, 112}, "0045"}},
        {{{42, 112}, "CLIENTE"}, {{46, 115}, "CIDADE - RS"}, {{48, 115}, "0045"}, {{46, 112}, "<nada>"}}}},
      {"Other",
       2,
       false,
       {{{{42, 112}, "CLIENTE"}, {{46, 112}, "CIDADE - RS"}, {{48, 115}, "0045"}, {{48, 112}, "<nada>"}},
        {{{42, 112}, "CLIENTE"}, {{46, 112}, "CIDADE - RS"}, {{48, 112}, "0045"}},
        {{{42, 115}, "CLIENTE"}, {{46, 112}, "CIDADE - RS"}, {{48, 112}, "0045"}, {{42, 112}, "<nada>"}}}},
      {"EdibleDiversos", 1, true, {{}, {}, {{{42, 112}, "DIVERSOS"}, {{46, 115}, "DIVERSOS"}}}},
      {"OtherDiversos", 2, true, {{}, {}, {{{42, 115}, "DIVERSOS"}, {{46, 112}, "DIVERSOS"}}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    // 200 characters make two observation lines. Page 1 holds rows 1 to 14 plus both pieces in 16
    // lines, page 2 holds rows 15 to 30, and page 3 is the closing pass.
    form->Memo1->SetText(Observacao(200));
    form->Diversos = form->DiversosVerificado = caso.Diversos;
    Linhas(30, caso.Pedido);
    Imprime(Merolva);
    ASSERT_EQ(form->RDprint1->PageCount(), 3);
    EXPECT_EQ(Corpo(2, 20, 16), Itens(15, 30));
    for (std::size_t p = 0; p < caso.Paginas.size(); ++p)
      for (const auto& [posicao, texto] : caso.Paginas[p])
        EXPECT_EQ(Em(static_cast<int>(p) + 1, posicao.first, posicao.second), texto)
            << "page " << p + 1 << " at " << posicao.first << "," << posicao.second;
  }
}

// A typed consignee stays at 112 in every block; the consignee is cut to 36 characters, "DIVERSOS" is
// whole; a seal without time prints "XXXXXX"; the year has two digits.
TEST_F(FamiliaA, MerolvaConsigneeSealAndYear) {
  // 40 characters make the cut to 36 visible; the size is asserted so the text cannot drift from
  // that count.
  const std::string quarenta = "CONSIGNATARIO DE NOME MUITO LONGO LTDA 4";
  ASSERT_EQ(quarenta.size(), 40u);
  form->edit_data_emissao->SetText("01/03/2024");
  form->edit_consignatario->SetText(quarenta);
  Linhas(1, 2);
  Imprime(Merolva);
  EXPECT_EQ(Em(1, 42, 112), quarenta.substr(0, 36));
  EXPECT_EQ(Em(1, 48, 49), "XXXXXX");
  EXPECT_EQ(Em(1, 53, 101), "01");
  // With the host's 136 columns, the two-digit year at column 150 is refused and logged as exactly
  // one error.
  EXPECT_EQ(Em(1, 53, 150), "<nada>") << "refused beyond the host's 136 columns";
  EXPECT_EQ(erros, std::vector<std::string>{"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 53, Coluna 150"});

  // On the second print the long name comes from the row instead of the edit, and 160 columns let
  // column 150 print. The issue-date edit still holds the earlier value, so the year reads 24.
  form->edit_consignatario->SetText("");
  Linhas(1, 1, [&](int, Linha& l) { Troca(l, "CONSIGNATARIO", Texto(quarenta)); });
  erros.clear();
  form->RDprint1->TamanhoQteColunas = 160;
  Imprime(Merolva);
  EXPECT_EQ(Em(1, 42, 112), quarenta.substr(0, 36));
  EXPECT_EQ(Em(1, 53, 150), "24");
}

// Dolvera's orders of other products from companies 2 and 6 name a fixed shipper, on every page block.
TEST_F(FamiliaA, DolveraShipperByCompanyCode) {
  struct Caso {
    int Pedido, Empresa;
    bool Transferencia;
    std::pair<int, int> Posicao;
    const char* Esperado;
  };
  const Caso casos[] = {
      {2, 2, false, {40, 110}, "FRIGORIFICO VESTRANO S/A"},
      {2, 6, false, {40, 110}, "IND. COM. ALIM. BRISOLETA LTDA"},
      {2, 3, false, {40, 110}, "DIGITADO"},
      {2, 2, true, {40, 110}, "TRANSFERIDO"},
      {1, 2, false, {41, 110}, "DIGITADO"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.Pedido) + "/" + std::to_string(caso.Empresa));
    form->edit_embarcador->SetText("DIGITADO");
    form->CheckBox2->SetChecked(caso.Transferencia);
    form->edtEmbarcador->SetText("TRANSFERIDO");
    // 15 rows give an order-2 print two pages of 14 item lines, so the check covers more than one
    // page block. Order 1, with 16 item lines, stays on one page.
    Linhas(15, caso.Pedido, [&](int, Linha& l) { Troca(l, "CODIGO_EMPRESA", std::to_string(caso.Empresa)); });
    Imprime(Dolvera);
    for (int pagina = 1; pagina <= form->RDprint1->PageCount(); ++pagina)
      EXPECT_EQ(Em(pagina, caso.Posicao.first, caso.Posicao.second), caso.Esperado) << "page " << pagina;
  }
}

// Dolvera dates the place-and-date line by IMPRIME_DADOS_CERTIFICADO and keeps the memo's line break.
TEST_F(FamiliaA, DolveraDateLineAndUntrimmedMemo) {
  Empresa("FRIGORIFICO", "Lajeado - RS", 1);
  form->Memo1->SetText("abc\r\n");
  Linhas(1, 1, [](int, Linha& l) { Troca(l, "OBSERVACAO_CERTIFICADO", "'def'"); });
  Imprime(Dolvera);
  EXPECT_EQ(Em(1, 49, 96), "14") << "DATA_EMISSAO of the first row";
  EXPECT_EQ(Em(1, 33, 12), "abc   def");

  // With parameter 0 the date line shows day 15, the day the host takes as today, and its month,
  // even though an issue date is typed.
  Empresa("FRIGORIFICO", "Lajeado - RS", 0);
  form->edit_data_emissao->SetText("01/03/2027");
  Linhas(1);
  Imprime(Dolvera);
  EXPECT_EQ(Em(1, 49, 96), "15") << "today";
  EXPECT_EQ(Em(1, 49, 112), "Dezembro");
}

// Quisbel prints on the page it sets (57 lines of 155 columns, 8 lines per inch, 20 characters per inch) and
// gives the host its own page back, after a print and after a failing one.
TEST_F(FamiliaA, QuisbelSetsItsPageAndRestoresTheHosts) {
  // Captures the line count, column count, lines per inch and default font size before any print,
  // so they can be compared after each print.
  TRDprint& r = *form->RDprint1;
  const auto configuracao = [&] {
    return std::tuple{r.TamanhoQteLinhas, r.TamanhoQteColunas, r.TamanhoQteLPP, r.FonteTamanhoPadrao};
  };
  const auto antes = configuracao();
  Linhas(1);
  Imprime(Quisbel);
  // Column 150 lies inside Quisbel's page, so the four-digit year prints and nothing is refused.
  EXPECT_EQ(Em(1, 53, 150), "2026") << "column 150 lies inside the page of 155 columns";
  EXPECT_TRUE(erros.empty());
  EXPECT_EQ(configuracao(), antes);

  // Removing NUMERO_LACRE leaves the report without that field, which makes the print throw. The
  // page settings must still be given back.
  Linhas(1, 1, [](int, Linha& l) { std::erase_if(l, [](const auto& c) { return c.first == "NUMERO_LACRE"; }); });
  EXPECT_ANY_THROW(Imprime(Quisbel));
  EXPECT_EQ(configuracao(), antes);
}

// Quisbel: the plant is the sender, the origin ignores the S.I.F. edit, and an edible page that breaks is
// dated by the company's print parameters while the last page shows the issue date.
TEST_F(FamiliaA, QuisbelSenderOriginAndDateLine) {
  // 17 edible rows over 16 item lines break onto a second page. Parameter 1 dates the broken page
  // by the row (14) and parameter 0 by today (15). In both cases the last page shows 14.
  for (const int imprimeDados : {0, 1}) {
    SCOPED_TRACE(imprimeDados);
    Empresa("FRIGORIFICO", "Lajeado - RS", imprimeDados);
    form->edit_remetente->SetText("DIGITADO");
    form->EdtSIF->SetText("999");
    // The row's origin is emptied while EdtSIF holds 999, yet the expected origin is the row's SIF
    // 1234, so Quisbel ignores the edit.
    Linhas(17, 1, [](int, Linha& l) { Troca(l, "ESTABELECIMENTO_ORIGEM", "CAST(NULL AS VARCHAR2(10))"); });
    Imprime(Quisbel);
    ASSERT_EQ(form->RDprint1->PageCount(), 2);
    EXPECT_EQ(Em(1, 53, 101), imprimeDados == 1 ? "14" : "15");
    EXPECT_EQ(Em(2, 53, 101), "14");
    // The sender is a fixed name, not the typed DIGITADO.
    EXPECT_EQ(Em(2, 40, 106), "FRIGORIFICO QUISBEL LTDA");
    EXPECT_EQ(Em(2, 43, 49), "SIF - 1234");
  }
  // Other products show the issue date on every page.
  Empresa("FRIGORIFICO", "Lajeado - RS", 0);
  // 12 other rows over 11 item lines make two pages, and both show day 14 at column 86.
  Linhas(12, 2);
  Imprime(Quisbel);
  EXPECT_EQ(Em(1, 53, 86), "14");
  EXPECT_EQ(Em(2, 53, 86), "14");
}

// Under either billing method, several consignees and destinations print DIVERSOS at each layout's places;
// a consignee edit of blanks makes the same choice.
TEST_F(FamiliaA, DiversosAtEachLayoutsPlacesUnderBothBillingMethods) {
  struct Caso {
    const Rota* Layout;
    std::pair<int, int> Consignatario, Destino;
  };
  // The page-1 positions of the consignee and the destination for each layout.
  const Caso casos[] = {{&Vaduna, {39, 106}, {43, 106}},
                        {&Merolva, {42, 112}, {46, 115}},
                        {&Dolvera, {39, 110}, {43, 110}},
                        {&Quisbel, {41, 110}, {44, 106}}};
  for (const char* metodo : {"METODO_A", "METODO_C"})
    for (const Caso& caso : casos) {
      SCOPED_TRACE(std::string(metodo) + " " + caso.Layout->Nome);
      // Both billing methods must reach the same DIVERSOS choice.
      MetodoFaturamento(metodo);
      form->QuantidadePedidos = 2;
      form->Diversos = form->DiversosVerificado = false;
      // The previous and last consignee and destination are preset to row 1's values, and row 2
      // differs in both. A consignee edit of one blank counts as no consignee, so DIVERSOS prints
      // at both places.
      form->ConsignatarioAnterior = form->UltimoConsignatario = "CLIENTE";
      form->DestinoAnterior = form->UltimoDestino = "CIDADE - RS";
      form->edit_consignatario->SetText(" ");
      Linhas(2, 1, [&](int i, Linha& l) {
        if (i == 2) {
          Troca(l, "CONSIGNATARIO", "'ACOUGUE BOM CORTE'");
          Troca(l, "DESTINO", "'PASSO FUNDO - RS'");
        }
      });
      Imprime(*caso.Layout);
      EXPECT_EQ(Em(1, caso.Consignatario.first, caso.Consignatario.second), "DIVERSOS");
      EXPECT_EQ(Em(1, caso.Destino.first, caso.Destino.second), "DIVERSOS");
    }
}

TEST_F(FamiliaA, TheOriginOfAnEmptySifEditOfBlanksIsTheRowsSif) {
  // Blanks in the S.I.F. edit count as empty. With no row origin, the row's SIF 1234 prints.
  form->EdtSIF->SetText("  ");
  Linhas(1, 1, [](int, Linha& l) { Troca(l, "ESTABELECIMENTO_ORIGEM", "CAST(NULL AS VARCHAR2(10))"); });
  Imprime(Salbrino);
  EXPECT_EQ(Em(1, 37, 40), "SIF - 1234");
}

TEST_F(FamiliaA, AWeightWithThousandsPrintsBrazilianSeparatorsRightAligned) {
  // PESO 1234.5 prints with a dot for thousands, a comma and three decimals, right-aligned in 15
  // columns. It appears both on the item line (17) and in the block total (29).
  Linhas(1, 1, [](int, Linha& l) { Troca(l, "PESO", "1234.5"); });
  Imprime(Salbrino);
  EXPECT_EQ(Em(1, 29, 85), "      1.234,500");
  EXPECT_EQ(Em(1, 17, 85), "      1.234,500");
}

// --- several orders: the consignee and destination DIVERSOS rule ----------------------------------------------

TEST_F(FamiliaA, SeveralOrdersWithOtherConsigneeAndDestinationPrintDiversos) {
  struct Caso {
    const char* Nome;
    const char* DestinoSegundo;
    int Pedidos;
    const char* Consignatario;
    const char* Destino;
  };
  // DIVERSOS needs more than one order and both values differing. A shared destination keeps
  // CLIENTE and CIDADE - RS. A single order prints CLIENTE with row 2's destination.
  const Caso casos[] = {
      {"BothDiffer", "'PASSO FUNDO - RS'", 2, "DIVERSOS", "DIVERSOS"},
      {"SameDestination", "'CIDADE - RS'", 2, "CLIENTE", "CIDADE - RS"},
      {"OneOrder", "'PASSO FUNDO - RS'", 1, "CLIENTE", "PASSO FUNDO - RS"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    form->QuantidadePedidos = caso.Pedidos;
    form->Diversos = form->DiversosVerificado = false;
    // Only the previous values are preset here; row 2 supplies the differing consignee and the
    // case's destination.
    form->ConsignatarioAnterior = "CLIENTE";
    form->DestinoAnterior = "CIDADE - RS";
    Linhas(2, 1, [&](int i, Linha& l) {
      if (i == 2) {
        Troca(l, "CONSIGNATARIO", "'ACOUGUE BOM CORTE'");
        Troca(l, "DESTINO", caso.DestinoSegundo);
      }
    });
    Imprime(Salbrino);
    EXPECT_EQ(Em(1, 35, 106), caso.Consignatario);
    EXPECT_EQ(Em(1, 39, 106), caso.Destino);
  }
}

// --- on a load of three orders: the host's own report query, the batches, the product check -------------------

class FamiliaACarga : public HostCertificado {
protected:
  FamiliaACarga() {
    // Seeds the base data and a load of three orders, the orders 5001 to 5003 that the tests pass
    // to Prepara.
    erp::SeedBase(erp.session);
    InsereCargaDeTresPedidos(erp.session);
  }

  // Prepares the form for those orders with 77 as the certificate number and the host's printer.
  // The routes then print from the host's own report query.
  void Prepara(const std::vector<int>& pedidos) { form->PreparaImpressao(1, 1, pedidos, 77, *form->RDprint1); }
  // Maps each batch that has a document to TIPO_DOCUMENTO || NUMERO_DOCUMENTO, such as C77.
  // Batches without a document type are left out, so an empty map means nothing was marked.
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
  // The item descriptions of the first page, from line 16 on.
  std::vector<std::string> Corpo(int linhas = 5) const {
    std::vector<std::string> corpo;
    for (int l = 16; l < 16 + linhas; ++l) {
      const TRDTextItem* item = form->RDprint1->ItemAt(1, l, 8);
      corpo.push_back(item == nullptr ? std::string() : item->Text);
    }
    return corpo;
  }

  // Scripted dialog answers. It also records the dialogs shown, which the abort test inspects.
  TInteractionScript script;
};

// Every printed row marks the batches of its own order and product, and only those produced under the
// S.I.F. of the order's company: the branch's batch 904 and the outside plant's 905 stay unmarked.
TEST_F(FamiliaACarga, EveryPrintedOrderAndProductMarksItsCompanysBatches) {
  for (const Rota* rota : {&Quelmar, &Salbrino}) {
    SCOPED_TRACE(rota->Nome);
    // Clears every mark before each route, so each route is judged only by what it marks itself.
    erp.Run("UPDATE KELDA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
    Prepara({5001, 5002, 5003});
    rota->Imprime(*form);
    EXPECT_EQ(Marcados(), (std::map<int, std::string>{{901, "C77"}, {902, "C77"}, {903, "C77"}}));
  }
  // Item 0 of the radio group changes the document letter. Reprinting only order 5002 marks batch
  // 903 as G77, while 901 and 902 keep the C77 left by the loop.
  form->AdrockRadioGroup1->SetItemIndex(0); // "Guia de Trânsito"
  Prepara({5002});
  ImprimeCertificadoSanitarioQuelmar(*form);
  EXPECT_EQ(Marcados(), (std::map<int, std::string>{{901, "C77"}, {902, "C77"}, {903, "G77"}}));
}

TEST_F(FamiliaACarga, TheLoadPrintsOnTheHostsReportQuery) {
  Prepara({5001, 5002, 5003});
  ImprimeCertificadoSanitarioQuelmar(*form);
  // Five item rows fit on one page.
  ASSERT_EQ(form->RDprint1->PageCount(), 1);
  EXPECT_EQ(Corpo(),
            (std::vector<std::string>{"CARNE BOVINA RESFRIADA - PICANHA", "CARNE BOVINA RESFRIADA - CONTRAFILE",
                                      "CARNE BOVINA RESFRIADA - CONTRAFILE", "COSTELA SUINA CONGELADA",
                                      "SEBO BOVINO NAO COMESTIVEL"}));
  // Three clients in different cities: DIVERSOS; the first invoice's date; the load's plates.
  EXPECT_EQ(form->RDprint1->ItemAt(1, 39, 106)->Text, "DIVERSOS");
  EXPECT_EQ(form->RDprint1->ItemAt(1, 43, 106)->Text, "DIVERSOS");
  EXPECT_EQ(form->RDprint1->ItemAt(1, 43, 36)->Text, "ROD: IKS4B21/IKT7C32");
  // The notes of the load print as a range, from the first number to the last.
  EXPECT_EQ(form->RDprint1->ItemAt(1, 35, 30)->Text, "120451 a 120453");
  EXPECT_EQ(form->RDprint1->ItemAt(1, 50, 101)->Text, "14");
}

TEST_F(FamiliaACarga, AnOrderWithoutInvoicedProductsShowsTheMessageAndAbortsSilently) {
  // Order 5004 has no invoice note and so no products. Both routes must show the error and abort.
  erp.Run("INSERT INTO KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (5004, 1, 1)");
  for (const Rota* rota : {&Quelmar, &Salbrino}) {
    SCOPED_TRACE(rota->Nome);
    // The OK answer is queued before the print, so the error dialog is answered when it appears.
    script.Answer(mrOk, "Não há produtos para imprimir!");
    Prepara({5004});
    EXPECT_THROW(rota->Imprime(*form), EAbort);
    ASSERT_FALSE(script.Dialogs().empty());
    EXPECT_EQ(script.Dialogs().back().Type, mtError);
    EXPECT_EQ(script.Dialogs().back().Buttons, TMsgDlgButtons{mbOK});
    // The abort leaves a single page with no items on it.
    EXPECT_TRUE(form->RDprint1->Page(1).Items.empty());
    EXPECT_EQ(form->RDprint1->PageCount(), 1);
  }
  // Neither aborted print marked any batch.
  EXPECT_TRUE(Marcados().empty());
}

} // namespace
