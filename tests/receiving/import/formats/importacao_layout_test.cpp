// The readers of the layouts a user defines: the layout's fields, the delimited, fixed and JSON readers, and
// what they store.
#include "importacao_fixture.h"
#include "linhas.h"

#include "platform/db/client_dataset.h"
#include "platform/db/query.h"
#include "platform/sys/child_process.h"
#include "receiving/import/formats/U_ImportacaoArquivoLayout.h"
#include "tests/fixtures/heavy.h"

#include <sys/resource.h>

#include <fstream>

#include <gmock/gmock.h>

using namespace kelda;
using namespace kelda::testing_receiving;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using TCampos = std::vector<std::pair<std::string, std::string>>;

// Carnes do Sul (202) reading its files by a layout of the test's own.
class ImportacaoLayout : public Importacao {
public:
  // The tests expect the Demo seed to supply supplier 202 and a product that file code PIC10
  // reaches. The last test's boxes and products come from it.
  ImportacaoLayout() : Importacao(Semente::Demo) {}
  // A layout of the format with its fields (code, mask; an empty mask is none), registered as the supplier's.
  int Layout(const std::string& formato, const TCampos& campos) {
    // Ids start at 901 and go up by one per call. Each new layout is then made supplier 202's by
    // Dados, so a test that calls Layout in a loop imports each file under the layout made just
    // before it.
    const int id = ++ultimo;
    Insere(session,
           LinhaLayout{.id = id, .descricao = "Teste", .formato = formato, .campos = campos, .fornecedor = 202});
    Dados(202, id);
    return id;
  }

  // A column of the box stored under that number, as text.
  std::string Guardado(const std::string& caixa, const std::string& coluna) {
    // Box and column are pasted into the SQL as they are, so the column can be an expression such
    // as TO_CHAR(...). Numbers come back in the database's text form with a decimal comma ("0,5"),
    // and a column not filled comes back as "".
    return Value("SELECT " + coluna + " FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA = '" + caixa + "'")
        .AsString();
  }

  // An exact match against each whole dialog text the operator saw; tests that only know part of a
  // message use HasSubstr on operador.Texts() instead.
  bool Mostrou(const std::string& texto) const {
    const std::vector<std::string> textos = operador.Texts();
    return std::find(textos.begin(), textos.end(), texto) != textos.end();
  }

  // Tests compare the layout id an import recorded with this value, which is the id of the last
  // layout made.
  int ultimo = 900;
};

// Box, product, production and expiry dates, net and gross weight with their points, pieces.
const TCampos Simples = {{"NUMERO_CAIXA", "XXXXXXXXXX"},  {"CODIGO_PRODUTO", "XXXXX"}, {"DATA_PRODUCAO", "DD/MM/YYYY"},
                         {"DATA_VALIDADE", "DD/MM/YYYY"}, {"PESO", "000000.000"},      {"PESO_BRUTO", "000000.000"},
                         {"QTDE_PC_CX", "000000"}};

// ---- the layout's fields ------------------------------------------------------------------------------------

TEST_F(ImportacaoLayout, FieldsOfTheLayoutWithTheAttributesOfTheirMasks) {
  // Mask lengths become Tamanho, and the character positions, separators left out, become
  // QtdeFixo: "000000.000" gives 10 and 9, "000,00" 6 and 5, "FM999,999.999" 13 and 11. A date or
  // time code counts as its digits: "HH24:MI:SS" gives 8 and "HH24MISS" 6.
  const int id = Layout("F", {{"HORA_GERACAO_VOLUME", "HH24:MI:SS"},
                              {"HORA_GERACAO_VOLUME", "HH24MISS"},
                              {"TMV", "HHMISS"},
                              {"PESO", "000000.000"},
                              {"TARA_CAIXA", "000,00"},
                              {"PESO_BRUTO", "FM999,999.999"},
                              {"DATA_PRODUCAO", "DD/MM/YYYY"},
                              {"DATA_VALIDADE", "DDMMYYYY"},
                              {"CAMPO_DESCONHECIDO", "XXX"}, // not read at all
                              {"SEXO", "X"},
                              {"QTDE_PC_CX", "000000"}, // digits only: no character, counted as "0"
                              {"BRANCOS", ""}});
  std::vector<std::string> linhas;
  // Iterates the fields as the reader loads them for this layout id, then builds one "code column
  // order size fixed type count format" string per field.
  for (const TCampoLayout& c : LeCamposLayout(Tela(), id)) {
    // The screen's layout query is read while the fields are walked; every row expects the format
    // F given to Layout.
    TQuery& q = *Tela().Q_CamposLayout;
    // CampoTabela() starting with a NUL character means no table column, printed as "-".
    linhas.push_back(c.CampoLayout + " " + (c.CampoTabela()[0] ? c.CampoTabela() : "-") + " " +
                     std::to_string(c.Ordem) + " " + std::to_string(c.Tamanho) + " " + std::to_string(c.QtdeFixo) +
                     " " + c.TipoFormato + " " + std::to_string(c.QtdCampo) + " " +
                     q.FieldByName("FORMATO_LAYOUT")->AsString());
  }
  // CAMPO_DESCONHECIDO is not listed, but its order 9 is still used up, so SEXO is 10. QtdCampo is
  // 2 on both HORA_GERACAO_VOLUME rows because that code appears twice. PESO and TARA_CAIXA map to
  // PESO_LIQUIDO and TARA_EXTERNA. Only their plain masks are REAL: the FM mask of PESO_BRUTO
  // stays STRING. The empty mask of BRANCOS gives 0 and 0.
  EXPECT_THAT(linhas, ElementsAre("HORA_GERACAO_VOLUME - 1 8 8 STRING 2 F", "HORA_GERACAO_VOLUME - 2 6 6 STRING 2 F",
                                  "TMV - 3 6 6 STRING 1 F", "PESO PESO_LIQUIDO 4 10 9 REAL 1 F",
                                  "TARA_CAIXA TARA_EXTERNA 5 6 5 REAL 1 F", "PESO_BRUTO PESO_BRUTO 6 13 11 STRING 1 F",
                                  "DATA_PRODUCAO DATA_PRODUCAO 7 10 10 DATA 1 F",
                                  "DATA_VALIDADE DATA_VALIDADE 8 8 8 DATA 1 F", "SEXO SEXO 10 1 1 STRING 1 F",
                                  "QTDE_PC_CX QUANTIDADE 11 6 6 STRING 1 F", "BRANCOS - 12 0 0 STRING 1 F"));
}

// ---- the field readers ----------------------------------------------------------------------------------------

TEST(LeitoresLayout, DelimitedValuesStopAtTheSeparatorOrAControlCharacter) {
  TLinhaLayout l;
  // Delimited reading starts at position 0; the fixed-reader test below starts at 1.
  l.Inicia("a;;b c\td;e", 0);
  std::vector<std::string> valores;
  // Six reads of a five-field line: the last one runs past the end and must give "", not fail.
  for (int i = 0; i < 6; ++i)
    valores.push_back(l.LeProximoCampoPontoVirgula());
  // The tab ends "b c", and the next read carries on after it with "d". The empty field between
  // ";;" stays "".
  EXPECT_THAT(valores, ElementsAre("a", "", "b c", "d", "e", ""));
  // Inicia resets the reader on a new line, so one TLinhaLayout serves both readers.
  l.Inicia("1,5,x", 0);
  EXPECT_EQ(l.LeProximoCampoVirgula(), "1");
  EXPECT_EQ(l.LeProximoCampoVirgula(), "5");
  // A layout with no known field needs -1 separators: every line falls short.
  EXPECT_EQ(PosicaoDelimitador(-1, "a;b", ";"), 0);
}

TEST(LeitoresLayout, FixedRealsWithAndWithoutTheirSeparator) {
  TCampoLayout real;
  // The mask has ten positions but nine digits (QtdeFixo). The reader takes nine digits as
  // thousandths, or ten characters when the line has a separator where the mask has its point.
  real.Formato = "000000.000";
  real.Tamanho = 10;
  real.QtdeFixo = 9;
  real.TipoFormato = "REAL";
  TCampoLayout texto;
  // A two-character text field read right after the real shows where the real stopped.
  texto.Tamanho = texto.QtdeFixo = 2;
  struct Caso {
    std::string Linha;
    std::string Texto;
    double Numero;
    int Posicao; // after the real
  } casos[] = {
      {"001234567XX", "001234567", 1234.567, 10},   // nine digits: thousandths
      {"001234,567XX", "001234,567", 1234.567, 11}, // ten characters with a separator: the number they write
      {"001234.567XX", "001234.567", 1234.567, 11},
  };
  for (const Caso& c : casos) {
    TLinhaLayout l;
    // Fixed positions start at 1: after nine digits the reader is at 10, after ten characters at
    // 11.
    l.Inicia(c.Linha, 1);
    // The reader returns the raw text and, for a REAL field, the number scaled by the mask:
    // "001234567" / 1000 = 1234.567.
    const TValorLido lido = l.LeProximoCampoFixo(real);
    EXPECT_EQ(lido.Texto, c.Texto) << c.Linha;
    ASSERT_TRUE(lido.Numero.has_value()) << c.Linha;
    EXPECT_NEAR(*lido.Numero, c.Numero, 1e-9) << c.Linha;
    EXPECT_EQ(l.Posicao(), c.Posicao) << c.Linha;
    // Reading "XX" next proves the real took neither more nor fewer characters than the expected
    // position says.
    EXPECT_EQ(l.LeProximoCampoFixo(texto).Texto, "XX") << c.Linha;
  }
  // The text field takes all of "12", so the real starts at the end of the line.
  TLinhaLayout curta;
  curta.Inicia("12", 1);
  curta.LeProximoCampoFixo(texto);
  // A real read past the end has no number at all, rather than a zero.
  EXPECT_FALSE(curta.LeProximoCampoFixo(real).Numero.has_value()); // the line ended: nothing to scale
  EXPECT_EQ(curta.LeProximoCampoFixo(texto).Texto, "");
  // Each mask position after the separator is a decimal place: "000000,00" has two, giving 0.01. A
  // mask with no separator scales by 1.
  EXPECT_DOUBLE_EQ(EscalaMascara("000000,00"), 0.01);
  EXPECT_DOUBLE_EQ(EscalaMascara("000"), 1);
}

// ---- the delimited readers --------------------------------------------------------------------------------------

TEST_F(ImportacaoLayout, SemicolonFileIsStoredWithEveryValueOfItsColumnsType) {
  // Format P is the semicolon reader. Eleven fields need ten separators on each line, and both
  // lines have exactly ten.
  Layout("P", {{"NUMERO_CAIXA", "XXXXXXXXXX"},
               {"CODIGO_PRODUTO", "XXXXX"},
               {"CNPJ_FORNECEDOR", "XXXXXXXXXXXXXX"},
               {"SEXO", "X"},
               {"DATA_PRODUCAO", "DD/MM/YYYY"},
               {"DATA_VALIDADE", "DDMMYYYY"},
               {"PESO", "000000,00"}, // implied hundredths
               {"PESO_BRUTO", "000000.000"},
               {"TARA_CAIXA", "00000"},
               {"BRANCOS", "XX"},
               {"QTDE_PC_CX", "000000"}});
  // The first line's PESO "2051" under the hundredths mask becomes 20.51. Its PESO_BRUTO "21,010"
  // under a point mask is still read with the comma as decimal separator, giving 21.01.
  const int id = ImportaNovo(
      Arquivo("SUL.txt", {"0000077001;PIC10;01234567000189;M;01/12/2026;31122026;2051;21,010;;  ;12",
                          "0000077002;COS20;01234567000189;F;02/12/2026;01012027;1999;20.5;0.5;xx;1\tobs"}));
  // On failure the grid and the dialogs are printed, so the cause shows in the test output.
  ASSERT_EQ(Itens(id), 2) << ::testing::PrintToString(Grade()) << ::testing::PrintToString(operador.Texts());
  EXPECT_EQ(Guardado("0000077001", "CNPJ_FORNECEDOR"), "01234567000189");
  EXPECT_EQ(Guardado("0000077001", "SEXO"), "M");
  EXPECT_EQ(Guardado("0000077001", "CODIGO_PRODUTO_ARQUIVO"), "PIC10");
  // The file's product code is kept as written in CODIGO_PRODUTO_ARQUIVO. The product it resolves
  // to is expected to be the one with material code 1001.
  EXPECT_EQ(Guardado("0000077001", "SEQUENCIAL_PRODUTO"), Value("SELECT SEQUENCIAL_PRODUTO FROM KELDA_VEN.PRODUTO "
                                                                "WHERE CODIGO_MATERIAL = 1001")
                                                              .AsString());
  EXPECT_EQ(Guardado("0000077001", "TO_CHAR(DATA_PRODUCAO, 'DD/MM/YYYY')"), "01/12/2026");
  EXPECT_EQ(Guardado("0000077001", "TO_CHAR(DATA_VALIDADE, 'DD/MM/YYYY')"), "31/12/2026");
  // The layout code PESO fills the PESO_LIQUIDO column.
  EXPECT_DOUBLE_EQ(Value("SELECT PESO_LIQUIDO FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA = "
                         "'0000077001'")
                       .AsFloat(),
                   20.51);
  EXPECT_DOUBLE_EQ(
      Value("SELECT PESO_BRUTO FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA = '0000077001'").AsFloat(),
      21.01);
  EXPECT_EQ(Guardado("0000077001", "TARA_EXTERNA"), "0"); // an empty field stands for 0
  EXPECT_EQ(Guardado("0000077002", "TARA_EXTERNA"), "0,5");
  EXPECT_EQ(Guardado("0000077002", "QUANTIDADE"), "1"); // the tab ended the field
  EXPECT_EQ(Guardado("0000077001", "SERIE"), "");       // not in the layout
  // P is the status of an import whose items were stored; refused imports below end in D.
  EXPECT_EQ(Status(id), "P");
  // The file row records which layout read it: the one made last by Layout.
  EXPECT_EQ(Value("SELECT ID_LAYOUT_ARQUIVO_EXP_REC FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE "
                  "ID_IMPORTACAO_PRODUTO = " +
                  std::to_string(id))
                .AsInteger(),
            ultimo);
}

// A 20-position pallet id holds more digits than a double: it is read and stored as the integer it is.
TEST_F(ImportacaoLayout, PalletsThatDifferInTheLastDigitStayTwo) {
  // The pallet mask is 20 positions wide, and both values differ only in their last digit.
  Layout("P", {{"NUMERO_CAIXA", "XXXXXXXXXX"}, {"CODIGO_PRODUTO", "XXXXX"}, {"ID_PALLET", "XXXXXXXXXXXXXXXXXXXX"}});
  const int id = ImportaNovo(
      Arquivo("SUL.txt", {"0000077001;PIC10;00378901234567890123", "0000077002;PIC10;00378901234567890124"}));
  ASSERT_EQ(Itens(id), 2) << ::testing::PrintToString(Grade()) << ::testing::PrintToString(operador.Texts());
  // Leading zeros are dropped: the value is stored as an integer, "00378901234567890123" becoming
  // the 18-digit 378901234567890123.
  EXPECT_EQ(Guardado("0000077001", "ID_PALLET"), "378901234567890123");
  EXPECT_EQ(Guardado("0000077002", "ID_PALLET"), "378901234567890124");
  // Beyond 64 bits: refused with its digits, nothing stored.
  const int longo = ImportaNovo(Arquivo("LONGO.txt", {"0000077003;PIC10;99999999999999999999"}));
  // 99999999999999999999 is larger than the signed 64-bit maximum 9223372036854775807, so the
  // whole file yields no item. The message numbers lines from 0.
  EXPECT_EQ(Itens(longo), 0);
  EXPECT_THAT(operador.Texts(),
              Contains(HasSubstr("Erro: O valor '99999999999999999999' do campo ID_PALLET é maior que o "
                                 "campo permite, linha do arquivo número: 0\r")));
}

// Simples has seven known fields, so every line needs exactly six separators. Each case lists the
// grid row and the dialog the refusal is expected to give.
TEST_F(ImportacaoLayout, DelimitedLinesNeedOneSeparatorFewerThanTheFields) {
  struct Caso {
    std::string Formato;
    std::string Linha;
    std::string Grade;
    std::string Dialogo;
  } casos[] = {
      {"P", "0000077001", " Layout fora do Padrão. Náo encontrado Delimitador \";\" ",
       "Layout fora do Padrão. Náo encontrado Delimitador \";\""},
      {"P", "0000077001;PIC10;01/12/2026;31/12/2026;20.5;21",
       " Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (6) ",
       "Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (6)"},
      {"P", "0000077001;PIC10;01/12/2026;31/12/2026;20.5;21;1;",
       " Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (6) ",
       "Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (6)"},
      {"T", "0000077001;PIC10;01/12/2026;31/12/2026;20.5;21;1",
       " Layout fora do Padrão. Náo encontrado Delimitador \",\" ",
       "Layout fora do Padrão. Náo encontrado Delimitador \",\""},
      // A decimal comma splits the value in a comma file.
      {"T", "0000077001,PIC10,01/12/2026,31/12/2026,20,5,21,1",
       " Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (6) ",
       "Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (6)"},
  };
  // Each case makes a new layout of its format and imports a good line followed by the same bad
  // line twice.
  for (const Caso& caso : casos) {
    // Dialogs are cleared so Mostrou only sees this case's messages.
    operador.ClearDialogs();
    Layout(caso.Formato, Simples);
    const std::string sep = caso.Formato == "P" ? ";" : ",";
    // The good line uses the case's separator and has exactly six of them.
    const std::string boa =
        "0000077009" + sep + "PIC10" + sep + "01/12/2026" + sep + "31/12/2026" + sep + "20.5" + sep + "21" + sep + "1";
    // The first line is good, yet the file is refused whole. The check stops at the first bad
    // line, index 1, so the repeat at index 2 never reaches the grid.
    const int id = ImportaNovo(Arquivo("D.TXT", {boa, caso.Linha, caso.Linha}));
    EXPECT_EQ(Itens(id), 0);
    EXPECT_EQ(Status(id), "D");
    // The grid row is line, field, value and message; the message there has a space on each side
    // that the dialog text lacks.
    EXPECT_THAT(Grade(), ElementsAre("1\tPadrão\t\t" + caso.Grade)) << caso.Linha; // lines from 0, stop at once
    EXPECT_TRUE(Mostrou(caso.Dialogo)) << ::testing::PrintToString(operador.Texts());
    // After the structure message the import is also expected to show "Operation aborted".
    EXPECT_TRUE(Mostrou("Operation aborted"));
  }
  // One known field needs no separator, and a line must have one: every line is refused, as with none known.
  for (const TCampos& campos : {TCampos{{"NUMERO_CAIXA", "XXXXXXXXXX"}}, TCampos{{"DESCONHECIDO", "X"}}}) {
    // With a single field, "0000077001;x" has one separator too many. A line without any separator
    // is also refused, so no one-field delimited file can be read.
    Layout("P", campos);
    ImportaNovo(Arquivo("U.TXT", {"0000077001;x"}));
    EXPECT_THAT(Grade(), ElementsAre(HasSubstr("Layout fora do Padrão. Quantidade de Delimitador")));
    ImportaNovo(Arquivo("U.TXT", {"0000077001"}));
    EXPECT_THAT(Grade(), ElementsAre(HasSubstr("Náo encontrado Delimitador")));
  }
}

// An accented day text, one byte in Windows-1252 and two in UTF-8, is read whole and stored as written: the
// line keeps its separators and every field after it is read by each delimited reader.
TEST_F(ImportacaoLayout, AccentedLinesAreReadByEveryDelimitedReaderInEitherEncoding) {
  TCampos campos = Simples;
  // DIA goes in third, between product and production date, so every field after the accented text
  // must still be found by its separator.
  campos.insert(campos.begin() + 2, {"DIA", "XXXXXXXXXX"});
  struct Caso {
    const char* Formato;
    const char* Separador;
    const char* Arquivo;
    std::string Dia;
    std::string Guardado; // the day as stored
  } casos[] = {
      {"P", ";", "A.TXT",
       "Ter\xE7"
       "a",
       "Terça"},
      {"P", ";", "B.TXT",
       "Ter\xC3\xA7"
       "a",
       "Terça"},
      {"E", ";", "C.CSV",
       "S\xE1"
       "bado",
       "Sábado"},
      {"E", ";", "D.CSV",
       "S\xC3\xA1"
       "bado",
       "Sábado"},
      {"T", ",", "E.TXT", "\xC9\xC7\xC3\xD5", "ÉÇÃÕ"},
      {"T", ",", "F.TXT",
       "S\xC3\xA1"
       "b\xC3\xA1"
       "do",
       "Sábádo"},
  };
  // Box numbers 77101 onward, each padded with "00000" to the mask's ten characters, so no two
  // cases share a box.
  int caixa = 77100;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Arquivo);
    Layout(caso.Formato, campos);
    const std::string s = caso.Separador;
    const std::string numero = "00000" + std::to_string(++caixa);
    // The fields follow the layout's order: box, product, day, dates, net and gross weight,
    // pieces.
    const int id = ImportaNovo(Arquivo(caso.Arquivo, {numero + s + "PIC10" + s + caso.Dia + s + "01/12/2026" + s +
                                                      "31/12/2026" + s + "20.5" + s + "21" + s + "3"}));
    ASSERT_EQ(Itens(id), 1) << ::testing::PrintToString(Grade()) << ::testing::PrintToString(operador.Texts());
    EXPECT_EQ(Guardado(numero, "CODIGO_PRODUTO_ARQUIVO"), "PIC10");
    // Whatever the file's encoding, the day is stored as the same text; the P and E cases each
    // write one day in both byte forms.
    EXPECT_EQ(Guardado(numero, "DIA"), caso.Guardado);
    EXPECT_EQ(Guardado(numero, "TO_CHAR(DATA_PRODUCAO, 'DD/MM/YYYY')"), "01/12/2026");
    // The last field reading 3 shows the accented bytes did not shift any separator.
    EXPECT_EQ(Guardado(numero, "QUANTIDADE"), "3");
  }
}

// Unlike structure errors, content errors do not stop at the first line: every bad value of every
// line is listed, each with its raw value.
TEST_F(ImportacaoLayout, ContentErrorsAreAllCollectedOnTheRawValues) {
  Layout("P", Simples);
  const int id =
      ImportaNovo(Arquivo("SUL.TXT", {";PIC10;01/12/2026;31/12/2026;20.5;21;1", "0000077002;;;31/12/2026;;21;",
                                      "0000077003;XYZ;01/12/2026;31/12/2026;20.5;21;1",
                                      "0000077003;PIC10;01/12/2026;31/12/2026;20.5;21;1\tobs"}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_EQ(Status(id), "D");
  // The second column holds the field label cut to ten characters; the third holds the value as
  // the file wrote it, empty when missing.
  EXPECT_THAT(Grade(),
              ElementsAre("0\tNúmero Cai\t\tNúmero da Caixa não informado",
                          "1\tCód. Produ\t\tCódigo do Produto não informado",
                          "1\tData Produ\t\tData Produção não informado", "1\tPeso Líqui\t\tPeso Líquido não informado",
                          "1\tQuantidade\t\tQuantidade não informada ou deve ser maior do que ZERO",
                          "2\tCód. Produ\tXYZ\tProduto (XYZ) não configurado para o fornecedor (Cadastro "
                          "de Materiais -> Aba Compra -> Grupo Fornecedores)!  Linha (2)",
                          // the same box twice in one file
                          "3\tNúmero Cai\t0000077003\tA Caixa número (0000077003) está repetida no arquivo "
                          "(SUL.TXT): linhas (2) e (3)"));
  // A file with content errors is cancelled with this single dialog instead of the structure
  // messages.
  EXPECT_TRUE(Mostrou("Existem inconsistências no arquivo.\rProcessamento Cancelado !"));
  // The whole set of content errors is expected to give a single preview.
  EXPECT_EQ(Previews(), 1);
}

// A box number longer than the reception keeps is refused at import, its line and number named; a weight wider than
// its column is echoed as the file writes it, with the layout's field code.
TEST_F(ImportacaoLayout, ALongBoxAndAWideWeightAreRefusedAsTheFileWritesThem) {
  TCampos campos = Simples;
  // The box mask is widened to 40 positions so the reader takes the whole long number.
  campos[0].second = std::string(40, 'X');
  Layout("P", campos);
  // 39 zeros and a 1 make 40 characters, ten more than the reception's 30.
  const std::string longa = std::string(39, '0') + "1";
  int id = ImportaNovo(Arquivo("LONGA.TXT", {"0000077001;PIC10;01/12/2026;31/12/2026;20.5;21;1",
                                             longa + ";PIC10;01/12/2026;31/12/2026;20.5;21;1"}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_EQ(Status(id), "D");
  // The grid's value column shows only the first 30 characters, while the message quotes all 40
  // and the length.
  EXPECT_THAT(Grade(), ElementsAre("1\tNúmero Cai\t" + longa.substr(0, 30) + "\tNúmero da Caixa (" + longa +
                                   ") com 40 caracteres: a recepção aceita no máximo 30"));

  operador.ClearDialogs();
  // Back to the ten-position box mask for the weight case.
  Layout("P", Simples);
  // 123456789012345 has 15 integer digits. NUMBER(15,3) leaves 15 - 3 = 12 for the integer part,
  // so it cannot be stored.
  id = ImportaNovo(Arquivo("LARGO.TXT", {"0000077002;PIC10;01/12/2026;31/12/2026;123456789012345.123;21;1"}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_EQ(Status(id), "D");
  // The message names the column and, in parentheses, the layout code it came from, and quotes the
  // value as written, not as parsed.
  EXPECT_TRUE(Mostrou("Falha ao importar o arquivo. Verifique se o arquivo possui cabeçalho!\rErro: O valor "
                      "'123456789012345.123' do campo PESO_LIQUIDO (PESO no layout) é maior que o campo permite (12 "
                      "dígitos inteiros), linha do arquivo número: 0\rProcessamento Cancelado !"))
      << ::testing::PrintToString(operador.Texts()) << ::testing::PrintToString(Grade());
}

TEST_F(ImportacaoLayout, AHeaderLineOrAConversionThatFailsEndsTheTextReaders) {
  Layout("P", Simples);
  const std::string pedido = "Falha ao importar o arquivo. Verifique se o arquivo possui cabeçalho!\rErro: ";
  // The header line puts text where dates and numbers are expected. Its failed conversion ends the
  // import even though the next line is good.
  int id = ImportaNovo(Arquivo("SUL.TXT", {"CAIXA;PRODUTO;PRODUCAO;VALIDADE;PESO;BRUTO;PECAS",
                                           "0000077001;PIC10;01/12/2026;31/12/2026;20.5;21;1"}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_EQ(Status(id), "D");
  EXPECT_THAT(operador.Texts(), Contains(HasSubstr(pedido)));
  EXPECT_THAT(operador.Texts(), Contains(HasSubstr("\rProcessamento Cancelado !")));
  // A number that is none.
  operador.ClearDialogs();
  // "doze" in the pieces field fails the number conversion and cancels the import the same way.
  id = ImportaNovo(Arquivo("SUL.TXT", {"0000077001;PIC10;01/12/2026;31/12/2026;20.5;21;doze"}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_THAT(operador.Texts(), Contains(HasSubstr(pedido)));
}

// A date or number a layout's reader cannot convert names the record and the field, in Portuguese, after the
// reader's own opening words (the JSON reader has none of its own).
TEST_F(ImportacaoLayout, ABadDateOrNumberOfEachReaderNamesItsLineAndField) {
  const std::string cabecalho = "Falha ao importar o arquivo. Verifique se o arquivo possui cabeçalho!\rErro: ";
  const std::string cancelado = "\rProcessamento Cancelado !";
  const std::string boaP = "0000077001;PIC10;01/12/2026;31/12/2026;20.5;21;1";
  // Fixed masks without separators for the F cases. PESO takes nine digits and QTDE_PC_CX three.
  const TCampos fixos = {{"NUMERO_CAIXA", "XXXXXXXXXX"}, {"CODIGO_PRODUTO", "XXXXX"}, {"DATA_PRODUCAO", "DDMMYYYY"},
                         {"DATA_VALIDADE", "DDMMYYYY"},  {"PESO", "000000.000"},      {"QTDE_PC_CX", "000"}};
  // One JSON object of the simple layout's seven fields, by position.
  const auto objeto = [](const std::string& caixa, const std::string& producao, const std::string& peso) {
    // The keys a to g are arbitrary: the JSON reader fills columns by member position, in the
    // order of Simples.
    return "{\"a\": \"" + caixa + "\", \"b\": \"PIC10\", \"c\": \"" + producao +
           "\", \"d\": \"31/12/2026\", \"e\": \"" + peso + "\", \"f\": \"21\", \"g\": \"1\"}";
  };
  struct Caso {
    const char* Formato;
    const char* Arquivo;
    TCampos Campos;
    std::vector<std::string> Linhas;
    // The expected dialog text in full. Text readers number lines from 0 and wrap the message in
    // the reading-failure words; the JSON reader numbers objects from 1 and adds neither.
    std::string Mensagem;
  } casos[] = {
      {"P",
       "D.TXT",
       Simples,
       {boaP, "0000077002;PIC10;31/02/2026;31/12/2026;20.5;21;1"},
       cabecalho +
           "O valor '31/02/2026' do campo DATA_PRODUCAO não é uma data válida (DD/MM/YYYY), linha do "
           "arquivo número: 1" +
           cancelado},
      {"P",
       "N.TXT",
       Simples,
       {boaP, boaP, "0000077003;PIC10;01/12/2026;31/12/2026;20.5;2x1;1"},
       cabecalho + "O valor '2x1' do campo PESO_BRUTO não é um número válido, linha do arquivo número: 2" + cancelado},
      {"E",
       "D.CSV",
       Simples,
       {"0000077004;PIC10;01/13/2026;31/12/2026;20.5;21;1"},
       cabecalho +
           "O valor '01/13/2026' do campo DATA_PRODUCAO não é uma data válida (DD/MM/YYYY), linha do "
           "arquivo número: 0" +
           cancelado},
      {"E",
       "N.CSV",
       Simples,
       {boaP, "0000077005;PIC10;01/12/2026;31/12/2026;12a.5;21;1"},
       cabecalho +
           "O valor '12a.5' do campo PESO_LIQUIDO (PESO no layout) não é um número válido, linha do arquivo número: 1" +
           cancelado},
      {"T",
       "D.TXT",
       Simples,
       {"0000077006,PIC10,01/12/2026,30/02/2027,20.5,21,1"},
       cabecalho +
           "O valor '30/02/2027' do campo DATA_VALIDADE não é uma data válida (DD/MM/YYYY), linha do "
           "arquivo número: 0" +
           cancelado},
      {"T",
       "N.TXT",
       Simples,
       {"0000077007,PIC10,01/12/2026,31/12/2026,20.5,21,1", "0000077008,PIC10,01/12/2026,31/12/2026,20.5,21,1",
        "0000077009,PIC10,01/12/2026,31/12/2026,12a.5,21,1"},
       cabecalho +
           "O valor '12a.5' do campo PESO_LIQUIDO (PESO no layout) não é um número válido, linha do arquivo número: 2" +
           cancelado},
      {"F",
       "D.TXT",
       fixos,
       {"0000077010PIC103102202631122026000020500012"},
       cabecalho +
           "O valor '31022026' do campo DATA_PRODUCAO não é uma data válida (DDMMYYYY), linha do arquivo "
           "número: 0" +
           cancelado},
      {"F",
       "N.TXT",
       fixos,
       {"0000077011PIC100112202631122026000020500012", "0000077012PIC100112202631122026000a20500012"},
       cabecalho +
           "O valor '000a20500' do campo PESO_LIQUIDO (PESO no layout) não é um número válido, linha do arquivo "
           "número: 1" +
           cancelado},
      {"J",
       "D.JSON",
       Simples,
       {"[" + objeto("0000077013", "01/12/2026", "20.5") + ",", " " + objeto("0000077014", "32/12/2026", "20.5") + "]"},
       "O valor '32/12/2026' do campo DATA_PRODUCAO não é uma data válida (DD/MM/YYYY), objeto do arquivo número: 2"},
      // A two-digit year under a four-digit-year mask does not fit its mask.
      {"P",
       "A.TXT",
       Simples,
       {boaP, "0000077016;PIC10;15/12/26;31/12/2026;20.5;21;1"},
       cabecalho +
           "O valor '15/12/26' do campo DATA_PRODUCAO não é uma data válida (DD/MM/YYYY), linha do "
           "arquivo número: 1" +
           cancelado},
      {"T",
       "A.TXT",
       Simples,
       {"0000077017,PIC10,01/12/2026,14/01/27,20.5,21,1"},
       cabecalho +
           "O valor '14/01/27' do campo DATA_VALIDADE não é uma data válida (DD/MM/YYYY), linha do "
           "arquivo número: 0" +
           cancelado},
      {"E",
       "A.CSV",
       Simples,
       {boaP, "0000077018;PIC10;01/12/2026;31/12/27;20.5;21;1"},
       cabecalho +
           "O valor '31/12/27' do campo DATA_VALIDADE não é uma data válida (DD/MM/YYYY), linha do "
           "arquivo número: 1" +
           cancelado},
      {"P",
       "B.TXT",
       fixos,
       {"0000077020;PIC10;151226;31122026;20.5;1"},
       cabecalho +
           "O valor '151226' do campo DATA_PRODUCAO não é uma data válida (DDMMYYYY), linha do arquivo "
           "número: 0" +
           cancelado},
      {"J",
       "A.JSON",
       Simples,
       {"[" + objeto("0000077019", "15/12/26", "20.5") + "]"},
       "O valor '15/12/26' do campo DATA_PRODUCAO não é uma data válida (DD/MM/YYYY), objeto do arquivo número: 1"},
      {"J",
       "N.JSON",
       Simples,
       {"[" + objeto("0000077015", "01/12/2026", "vinte") + "]"},
       "O valor 'vinte' do campo PESO_LIQUIDO (PESO no layout) não é um número válido, objeto do arquivo número: 1"},
  };
  // Each case gets its own layout and file. Every one must store nothing and end in status D.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.Formato) + " " + caso.Arquivo);
    // Cleared so one case's message cannot satisfy the next case's check.
    operador.ClearDialogs();
    Layout(caso.Formato, caso.Campos);
    const int id = ImportaNovo(Arquivo(caso.Arquivo, caso.Linhas));
    EXPECT_EQ(Itens(id), 0);
    EXPECT_EQ(Status(id), "D");
    EXPECT_TRUE(Mostrou(caso.Mensagem)) << ::testing::PrintToString(operador.Texts());
  }
}

// A value with more decimals than its column keeps (NUMBER(15,3)), or a decimal in a whole-number column, would be
// rounded by the database: each reader refuses it naming the field and the record, and stores nothing. A value of
// the column's decimals, trailing zeros aside, is stored as the file writes it.
TEST_F(ImportacaoLayout, AValueTheColumnWouldRoundIsRefusedByEveryReader) {
  const std::string leitura = "Falha ao importar o arquivo. Verifique se o arquivo possui cabeçalho!\rErro: ";
  const std::string cancelado = "\rProcessamento Cancelado !";
  TCampos comBanda = Simples;
  // Mask "0" has no decimal positions, so BANDA is read as a whole-number column.
  comBanda.emplace_back("BANDA", "0");
  // PESO here has four decimal positions in the mask, so the reader yields a fourth decimal that
  // the three-decimal column must refuse.
  const TCampos fixos = {{"NUMERO_CAIXA", "XXXXXXXXXX"}, {"CODIGO_PRODUTO", "XXXXX"}, {"DATA_PRODUCAO", "DDMMYYYY"},
                         {"DATA_VALIDADE", "DDMMYYYY"},  {"PESO", "000000.0000"},     {"QTDE_PC_CX", "000"}};
  // As above, members are taken by position; only the weight changes between objects.
  const auto objeto = [](const std::string& caixa, const std::string& peso) {
    return "{\"a\": \"" + caixa + "\", \"b\": \"PIC10\", \"c\": \"01/12/2026\", \"d\": \"31/12/2026\", \"e\": \"" +
           peso + "\", \"f\": \"21\", \"g\": \"1\"}";
  };
  struct Caso {
    const char* Formato;
    const char* Arquivo;
    TCampos Campos;
    std::vector<std::string> Linhas;
    // An empty message marks a case that must be stored with weight 20.505.
    std::string Mensagem; // empty: stored
  } casos[] = {
      {"P",
       "D.TXT",
       Simples,
       {"0000078001;PIC10;01/12/2026;31/12/2026;20.5;21;1", "0000078002;PIC10;01/12/2026;31/12/2026;20.5005;21;1"},
       leitura +
           "O valor '20.5005' do campo PESO_LIQUIDO (PESO no layout) tem mais de 3 casas decimais, linha do arquivo "
           "número: 1" +
           cancelado},
      {"P", "Z.TXT", Simples, {"0000078003;PIC10;01/12/2026;31/12/2026;20.5050000;21;1"}, ""},
      {"T",
       "D.TXT",
       Simples,
       {"0000078004,PIC10,01/12/2026,31/12/2026,20.5,21,0.0004"},
       leitura +
           "O valor '0.0004' do campo QUANTIDADE (QTDE_PC_CX no layout) tem mais de 3 casas decimais, linha do "
           "arquivo número: 0" +
           cancelado},
      {"E",
       "B.CSV",
       comBanda,
       {"0000078005;PIC10;01/12/2026;31/12/2026;20.5;21;1;1.5"},
       leitura + "O valor '1.5' do campo BANDA não é um número inteiro, linha do arquivo número: 0" + cancelado},
      {"F",
       "D.TXT",
       fixos,
       {"0000078006PIC1001122026311220260000205005012"},
       leitura +
           "O valor '0000205005' do campo PESO_LIQUIDO (PESO no layout) tem mais de 3 casas decimais, linha do "
           "arquivo número: 0" +
           cancelado},
      {"F", "Z.TXT", fixos, {"0000078007PIC1001122026311220260000205050012"}, ""},
      {"J",
       "D.JSON",
       Simples,
       {"[" + objeto("0000078008", "20.5") + ", " + objeto("0000078009", "20.0001") + "]"},
       "O valor '20.0001' do campo PESO_LIQUIDO (PESO no layout) tem mais de 3 casas decimais, objeto do arquivo "
       "número: 2"},
  };
  // Cases without a message check the stored weight; all others check the refusal.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.Formato) + " " + caso.Arquivo);
    operador.ClearDialogs();
    Layout(caso.Formato, caso.Campos);
    const int id = ImportaNovo(Arquivo(caso.Arquivo, caso.Linhas));
    // Trailing zeros do not count as decimals: "20.5050000" and "0000205050" (20.5050) both keep
    // only three.
    if (caso.Mensagem.empty()) {
      ASSERT_EQ(Itens(id), 1) << ::testing::PrintToString(operador.Texts());
      // The weight is looked up through this import's file rows rather than by box, and must come
      // back as "20,505", unrounded.
      EXPECT_EQ(Value("SELECT PESO_LIQUIDO FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO "
                      "IN (SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE "
                      "ID_IMPORTACAO_PRODUTO = " +
                      std::to_string(id) + ")")
                    .AsString(),
                "20,505");
      continue;
    }
    EXPECT_EQ(Itens(id), 0);
    EXPECT_EQ(Status(id), "D");
    // QUANTIDADE is held to three decimals as well ("0.0004" is refused), and BANDA refuses any
    // decimal.
    EXPECT_TRUE(Mostrou(caso.Mensagem)) << ::testing::PrintToString(operador.Texts());
  }
}

TEST_F(ImportacaoLayout, TwoFieldsOfOneColumnAreRefused) {
  TCampos campos = Simples;
  // TARA_CAIXA already fills TARA_EXTERNA, so adding TARA_EXTERNA maps two layout fields onto one
  // column.
  campos.emplace_back("TARA_CAIXA", "000.000");
  campos.emplace_back("TARA_EXTERNA", "000.000");
  Layout("P", campos);
  const int id = ImportaNovo(Arquivo("SUL.TXT", {"0000077001;PIC10;01/12/2026;31/12/2026;20.5;21;1;0.5;0.5"}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_EQ(Status(id), "D");
  // The clash surfaces as the dataset's duplicate-name error for the column, and the import ends
  // in D.
  EXPECT_THAT(operador.Texts(), Contains(HasSubstr("Duplicate field name 'TARA_EXTERNA'")));
}

// E takes .csv, P and T take .txt, and J takes .json, in any letter case; F refuses .csv.
TEST_F(ImportacaoLayout, EachFormatTakesItsOwnExtension) {
  struct Caso {
    std::string Formato;
    std::string Arquivo;
    bool Aceito;
  } casos[] = {{"E", "S.csv", true}, {"E", "S.TXT", false}, {"P", "S.Txt", true},  {"P", "S.CSV", false},
               {"T", "S.txt", true}, {"F", "S.csv", false}, {"J", "S.Json", true}, {"J", "S.TXT", false}};
  // Each case gets a fresh box, so a stored box cannot make a later case a repeat.
  int caixa = 77100;
  for (const Caso& c : casos) {
    operador.ClearDialogs();
    const std::string numero = "00000" + std::to_string(++caixa);
    std::string linha;
    if (c.Formato == "J") {
      // JSON values are not cut by masks, so one-position masks still hold a ten-character box.
      Layout("J", {{"NUMERO_CAIXA", "X"}, {"CODIGO_PRODUTO", "X"}});
      linha = "[{\"c\": \"" + numero + "\", \"p\": \"PIC10\"}]";
    } else {
      const std::string sep = c.Formato == "T" ? "," : ";";
      Layout(c.Formato, {{"NUMERO_CAIXA", "XXXXXXXXXX"}, {"CODIGO_PRODUTO", "XXXXX"}});
      // A fixed line has no separators: box and product are cut at ten and five characters.
      linha = c.Formato == "F" ? numero + "PIC10" : numero + sep + "PIC10";
    }
    const int id = ImportaNovo(Arquivo(c.Arquivo, {linha}));
    EXPECT_EQ(Itens(id), c.Aceito ? 1 : 0) << c.Formato << " " << c.Arquivo;
    // A wrong extension shows this dialog and stores nothing; a right one shows no such dialog.
    EXPECT_EQ(Mostrou("Extensão de arquivo inválida!"), !c.Aceito) << c.Formato << " " << c.Arquivo;
  }
}

// ---- the fixed reader ---------------------------------------------------------------------------------------

TEST_F(ImportacaoLayout, FixedLinesAreCutByTheMasksAndAShortLineGivesZeros) {
  // Fields are cut in mask order. BRANCOS takes two positions that are skipped, and TARA_CAIXA's
  // "000.000" reads six digits as thousandths.
  Layout("F", {{"NUMERO_CAIXA", "XXXXXXXXXX"},
               {"BRANCOS", "XX"},
               {"CODIGO_PRODUTO", "XXXXX"},
               {"DATA_PRODUCAO", "DDMMYYYY"},
               {"DATA_VALIDADE", "DDMMYYYY"},
               {"PESO", "000000.000"},
               {"QTDE_PC_CX", "000"},
               {"TARA_CAIXA", "000.000"}});
  // Two blanks for BRANCOS, then the product and both dates with no separators.
  const std::string inicio = "  PIC100112202631122026";
  const int id = ImportaNovo(Arquivo("SERRA.TXT", {"0000077001" + inicio + "000020500" + "012" + "000510",
                                                   "0000077002" + inicio + "000020.500" + "012",
                                                   "0000077003" + inicio + "000002050" + "012" + "05"}));
  ASSERT_EQ(Itens(id), 3) << ::testing::PrintToString(Grade()) << ::testing::PrintToString(operador.Texts());
  auto numero = [&](const char* caixa, const char* coluna) {
    return Value(std::string("SELECT ") + coluna + " FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA = '" +
                 caixa + "'")
        .AsFloat();
  };
  EXPECT_DOUBLE_EQ(numero("0000077001", "PESO_LIQUIDO"), 20.5); // nine digits, thousandths
  EXPECT_DOUBLE_EQ(numero("0000077001", "QUANTIDADE"), 12);
  // "000510" / 1000 = 0.51.
  EXPECT_DOUBLE_EQ(numero("0000077001", "TARA_EXTERNA"), 0.51);
  EXPECT_DOUBLE_EQ(numero("0000077002", "PESO_LIQUIDO"), 20.5); // ten characters with the point
  EXPECT_DOUBLE_EQ(numero("0000077002", "QUANTIDADE"), 12);
  EXPECT_DOUBLE_EQ(numero("0000077002", "TARA_EXTERNA"), 0); // the line ended before it
  EXPECT_DOUBLE_EQ(numero("0000077003", "PESO_LIQUIDO"), 2.05);
  // The two remaining characters "05" are still scaled by thousandths: 5 / 1000 = 0.005.
  EXPECT_DOUBLE_EQ(numero("0000077003", "TARA_EXTERNA"), 0.005); // what the line still had
  EXPECT_EQ(Guardado("0000077003", "CODIGO_PRODUTO_ARQUIVO"), "PIC10");
  EXPECT_EQ(Guardado("0000077001", "TO_CHAR(DATA_VALIDADE, 'DD/MM/YYYY')"), "31/12/2026");
}

// ---- damaged files ------------------------------------------------------------------------------------------

// A megabyte of blank lines fails on every line: the grid lists its first rows and one that counts the lines
// after them, the file is refused whole, and all of it within 300 MB of address space. The import runs in a
// child process that has that limit (the sanitizer's shadow memory alone is larger, so there it runs without,
// on 64 KB of them).
TEST_F(ImportacaoLayout, ABlankFileOfAMegabyteIsRefusedWithinBoundedMemory) {
  Layout("F", Simples);
  const std::string caminho = (pasta / "BRANCO.TXT").string();
  // One newline per line, 1 << 20 in a normal build.
  const int linhas = test::HeavySize(1 << 20, 1 << 16);
  {
    // Binary mode keeps each newline a single byte, so the file holds exactly that many lines.
    std::ofstream arquivo(caminho, std::ios::binary);
    arquivo << std::string(static_cast<std::size_t>(linhas), '\n');
  }
  const std::string resultado = RunInChildProcess(
      [&] {
#if !defined(__SANITIZE_ADDRESS__)
        // 300L << 20 bytes is 300 MB, set as both the soft and the hard limit of the child's
        // address space, which the test process never shares.
        const rlimit limite{300L << 20, 300L << 20};
        setrlimit(RLIMIT_AS, &limite);
#endif
        // The file is imported from its path, since it was written here rather than through
        // Arquivo.
        const int id = ImportaNovo(caminho);
        const std::vector<std::string> grade = Grade();
        // The child reports items, status, grid size and the grid's last row as one string for the
        // parent to check.
        return std::to_string(Itens(id)) + " " + Status(id) + " " + std::to_string(grade.size()) + "\n" + grade.back();
      },
      "the import ended the child");
  // 1001 rows: the first 1000 lines' rows plus the one that counts the rest.
  EXPECT_THAT(resultado, ::testing::StartsWith("0 D 1001\n"));
  EXPECT_THAT(resultado, HasSubstr("linha(s) com inconsistências"));
  // Lines count from 0, so the last is linhas - 1.
  EXPECT_THAT(resultado, HasSubstr("até a linha " + std::to_string(linhas - 1)));
}

// ---- the JSON reader ----------------------------------------------------------------------------------------

TEST_F(ImportacaoLayout, JsonMembersFillTheColumnsByPosition) {
  // Five fields, filled from each object's members in this order.
  Layout("J", {{"NUMERO_CAIXA", "XXXXXXXXXX"},
               {"CODIGO_PRODUTO", "XXXXX"},
               {"PESO", "000000.000"},
               {"DATA_PRODUCAO", "DD/MM/YYYY"},
               {"SEXO", "X"}});
  // Names are not looked at: the first object's are those of other fields, the second's are none.
  const int bom = ImportaNovo(
      Arquivo("BOA.JSON",
              {"[{\"SEXO\": \"0000077011\", \"PESO\": \"PIC10\", \"NUMERO_CAIXA\": 20.125, \"x\": \"01/12/2026\", "
               "\"CODIGO_PRODUTO\": \"M\"},",
               " {\"a\": \"0000077012\", \"b\": \"COS20\", \"c\": \"1,5\", \"d\": \"02/12/2026\", \"e\": \"F\"}]"}));
  // Both objects give items, although neither uses the layout's codes as member names.
  ASSERT_EQ(Itens(bom), 2) << ::testing::PrintToString(Grade()) << ::testing::PrintToString(operador.Texts());
  // The third member of the first object is a JSON number, 20.125, and it goes to PESO_LIQUIDO
  // because of its position.
  EXPECT_DOUBLE_EQ(Value("SELECT PESO_LIQUIDO FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA = "
                         "'0000077011'")
                       .AsFloat(),
                   20.125);
  // The text "1,5" is read with its comma as decimal separator: 1.5.
  EXPECT_DOUBLE_EQ(Value("SELECT PESO_LIQUIDO FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA = "
                         "'0000077012'")
                       .AsFloat(),
                   1.5);
  EXPECT_EQ(Guardado("0000077011", "SEXO"), "M");
  EXPECT_EQ(Guardado("0000077011", "CODIGO_PRODUTO_ARQUIVO"), "PIC10");
  EXPECT_EQ(Guardado("0000077012", "SEXO"), "F");
  // The reading dataset's first column is expected to be 70 wide, even though the box mask has ten
  // positions.
  EXPECT_EQ(Tela().cdsLeituraArquivo->Fields(0)->Size(), 70);
}

// The file's own text is parsed, however its lines run: one line for the whole array, one object a line, values
// that hold blanks, a pallet id as a number of eighteen digits.
TEST_F(ImportacaoLayout, JsonIsReadFromTheFilesTextWhateverItsLines) {
  // A pallet mask of 20 positions, as in the delimited test, holding pallet ids written here as
  // JSON numbers.
  Layout("J", {{"NUMERO_CAIXA", "XXXXXXXXXX"}, {"CODIGO_PRODUTO", "XXXXX"}, {"ID_PALLET", "XXXXXXXXXXXXXXXXXXXX"}});
  auto objeto = [](int caixa, const std::string& pallet) {
    // Box values contain blanks, and pallets are unquoted JSON numbers.
    return "{\"caixa\": \"CX " + std::to_string(caixa) + " A B C\", \"produto\": \"PIC10\", \"pallet\": " + pallet +
           "}";
  };
  struct Caso {
    const char* Nome;
    std::vector<std::string> Linhas;
  } casos[] = {
      {"compacto",
       {"[" + objeto(1, "378901234567890123") + "," + objeto(2, "378901234567890124") + "," + objeto(3, "7") + "]"}},
      {"por linha",
       {"[", objeto(1, "378901234567890123") + ",", objeto(2, "378901234567890124") + ",", objeto(3, "7"), "]"}},
  };
  for (const Caso& c : casos) {
    operador.ClearDialogs();
    const int id = ImportaNovo(Arquivo(std::string(c.Nome) + ".JSON", c.Linhas));
    ASSERT_EQ(Itens(id), 3) << c.Nome << ::testing::PrintToString(operador.Texts());
    // The 18-digit numbers must be stored exactly, each differing from the other in the last
    // digit.
    EXPECT_EQ(Guardado("CX 1 A B C", "ID_PALLET"), "378901234567890123") << c.Nome;
    EXPECT_EQ(Guardado("CX 2 A B C", "ID_PALLET"), "378901234567890124") << c.Nome;
    EXPECT_EQ(Guardado("CX 3 A B C", "CODIGO_PRODUTO_ARQUIVO"), "PIC10") << c.Nome;
    Run("UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'C'"); // the boxes may come again
    // Without clearing, the second case's boxes would meet the first case's stored ones.
    Run("DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM");
  }
}

// JSON is UTF-8 by its standard: without a byte-order mark, valid UTF-8 is read as such; bytes that are not
// UTF-8 are Windows-1252, as in the other formats.
TEST_F(ImportacaoLayout, JsonWithoutAByteOrderMarkIsUtf8WhenValidElseWindows1252) {
  Layout("J", {{"NUMERO_CAIXA", "XXXXXXXXXX"}, {"CODIGO_PRODUTO", "XXXXX"}});
  // \xC3\x87 is a valid UTF-8 sequence, so the box is stored with those two bytes.
  const int utf8 = ImportaNovo(Arquivo("U.JSON", {"[{\"c\": \"CX\xC3\x87-0001\", \"p\": \"PIC10\"}]"}));
  ASSERT_EQ(Itens(utf8), 1) << ::testing::PrintToString(operador.Texts());
  EXPECT_EQ(Value("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA = 'CX\xC3\x87-0001'")
                .AsInteger(),
            1);
  // The lone byte \xC7 is not valid UTF-8, so the file is read as Windows-1252. The box is then
  // looked up by the same two-byte UTF-8 form as the first case.
  const int ansi = ImportaNovo(Arquivo("A.JSON", {"[{\"c\": \"CX\xC7-0002\", \"p\": \"PIC10\"}]"}));
  ASSERT_EQ(Itens(ansi), 1) << ::testing::PrintToString(operador.Texts());
  EXPECT_EQ(Value("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA = 'CX\xC3\x87-0002'")
                .AsInteger(),
            1);
}

TEST_F(ImportacaoLayout, JsonStructureErrorsEndTheImportThroughTheFailurePath) {
  // Two fields, so every object must have exactly two members.
  Layout("J", {{"NUMERO_CAIXA", "X"}, {"CODIGO_PRODUTO", "X"}});
  struct Caso {
    std::vector<std::string> Linhas;
    std::string Mensagem;
    std::vector<std::string> Grade;
  } casos[] = {
      {{"[{\"c\": \"1\", \"p\": \"PIC10\"},", "{\"c\": \"2\"}]"},
       "Layout fora do Padrão. Quantidade de Campos Fora do Layout.",
       {"1\tPadrão\t\t Layout fora do Padrão. Quantidade de Campos Fora do Layout "}},
      {{"[{\"c\": \"1\", \"p\": \"PIC10\"}"}, "ERRO! O arquivo não contém um JSON válido", {}},
      {{"{\"c\": \"1\", \"p\": \"PIC10\"}"}, "ERRO! O arquivo não contém um JSON válido", {}},
      {{"[[\"1\", \"PIC10\"]]"}, "ERRO! O arquivo não contém um JSON válido", {}},
  };
  for (const Caso& c : casos) {
    operador.ClearDialogs();
    const int id = ImportaNovo(Arquivo("S.JSON", c.Linhas));
    EXPECT_EQ(Itens(id), 0);
    EXPECT_EQ(Status(id), "D");
    // Only the first case reaches the grid; a file that is not an array of objects gets just the
    // dialog.
    EXPECT_THAT(operador.Texts(), Contains(HasSubstr(c.Mensagem))) << c.Linhas[0];
    EXPECT_EQ(Grade(), c.Grade) << c.Linhas[0];
  }
  // One code twice: refused before any object is read.
  operador.ClearDialogs();
  // The same code twice maps two fields onto one column; the message names the column,
  // CODIGO_PRODUTO_ARQUIVO.
  Layout("J", {{"NUMERO_CAIXA", "X"}, {"CODIGO_PRODUTO", "X"}, {"CODIGO_PRODUTO", "X"}});
  const int id = ImportaNovo(Arquivo("S.JSON", {"[{\"c\": \"1\", \"p\": \"PIC10\", \"q\": \"PIC10\"}]"}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_TRUE(Mostrou("Campo CODIGO_PRODUTO_ARQUIVO está duplicado! Verifique o Layout de Importação!"));
  // As with the delimited structure errors, "Operation aborted" follows the message.
  EXPECT_TRUE(Mostrou("Operation aborted"));
}

} // namespace
