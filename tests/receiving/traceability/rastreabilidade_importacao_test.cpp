#include "rastreabilidade_fixture.h"

#include "platform/sys/textfile.h"
#include "receiving/traceability/U_OrdemRecebimentoDetalheRastreabilidadeImportacao.h"

#include <unistd.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <zip.h>

using namespace kelda;
using namespace kelda::testing_receiving;
using ::testing::HasSubstr;

namespace {

using LinhaPlanilha = std::vector<std::string>;

std::string Fixture(const char* name) {
  const char* pasta = std::getenv("KELDA_FIXTURES");
  return std::string(pasta != nullptr ? pasta : KELDA_TEST_FIXTURES) + "/receiving/" + name;
}

std::string Xml(const std::string& texto) {
  std::string saida;
  for (char c : texto)
    saida += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
  return saida;
}

// A workbook whose first sheet holds the rows as texts (an empty text leaves the cell out), as the plant's own
// spreadsheet software writes typed cells.
std::string Planilha(const std::string& nome, const std::vector<LinhaPlanilha>& linhas) {
  std::string dados;
  for (std::size_t r = 0; r < linhas.size(); ++r) {
    dados += "<row r=\"" + std::to_string(r + 1) + "\">";
    for (std::size_t c = 0; c < linhas[r].size(); ++c)
      if (!linhas[r][c].empty())
        dados += "<c r=\"" + std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1) +
                 "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + Xml(linhas[r][c]) + "</t></is></c>";
    dados += "</row>";
  }
  // Of this process alone: another run of the suite may be writing the same name.
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-" + nome;
  std::remove(path.c_str());
  int erro = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  const auto add = [zip](const char* parte, const std::string& texto) {
    char* copia = static_cast<char*>(std::malloc(texto.size()));
    std::memcpy(copia, texto.data(), texto.size());
    zip_file_add(zip, parte, zip_source_buffer(zip, copia, texto.size(), 1), ZIP_FL_OVERWRITE);
  };
  add("xl/workbook.xml", "<workbook><sheets><sheet name=\"Rastreados\" sheetId=\"1\"/></sheets></workbook>");
  add("xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + dados + "</sheetData></worksheet>");
  zip_close(zip);
  return path;
}

LinhaPlanilha Titulos() {
  return LinhaPlanilha(TitulosPlanilhaRastreados.begin(), TitulosPlanilhaRastreados.end());
}

// A piece as the supplier sends it: sequence, band, product, SIF, date, species, age, pH, breed, sex, day,
// maturation, disqualification.
LinhaPlanilha Peca(const std::string& sequencia) {
  return {sequencia, "1",     "3001", "2222",  "30/12/2024", "Boi",     "Até 24 meses",
          "5,7",     "Angus", "M",    "DIA-1", "24",         "Contusão"};
}
LinhaPlanilha Peca(const std::string& sequencia, std::size_t coluna, const std::string& valor) {
  LinhaPlanilha linha = Peca(sequencia);
  linha[coluna - 1] = valor;
  return linha;
}

class ImportacaoRastreados : public AbaRastreabilidade {
public:
  ImportacaoRastreados() { unsetenv(ConfiguracaoSoftwarePlanilha); }
  ~ImportacaoRastreados() override { unsetenv(ConfiguracaoSoftwarePlanilha); }

  void SetUp() override {
    AbaRastreabilidade::SetUp();
    Monta(502);
  }

  // The import button on the file, answering yes to the questions asked first (the overwrite too).
  // The error dialog expected at the end, when given.
  void Importa(const std::string& arquivo, bool sobrepor = false, const std::string& erro = {}) {
    script.Answer(mrYes, "Deseja fazer a Importação dos Itens de Rastreabilidade de Abate?");
    script.AnswerFile(arquivo);
    if (sobrepor)
      script.Answer(mrYes, "Deseja sobrepor informações do Grid?");
    if (!erro.empty())
      script.Answer(mrOk, erro);
    tab->Btn_ImportaExcelClick(tab->Btn_ImportaExcel);
  }
  // The message of an import that fails.
  std::string Falha(const std::string& arquivo, bool sobrepor = false, const std::string& erro = {}) {
    try {
      Importa(arquivo, sobrepor, erro);
    } catch (const EAbort&) {
      return "(abort)";
    } catch (const Exception& e) {
      return e.Message;
    }
    return "";
  }
  int Importados() {
    return Value("SELECT COUNT(*) FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE ORIGEM = 'I' AND ID_RECEPCAO_PRODUTO = "
                 "502")
        .AsInteger();
  }
  std::string Item(int sequencia, const char* colunas) {
    return Value(std::string("SELECT ") + colunas +
                 " FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE ORIGEM = 'I' AND ID_RECEPCAO_PRODUTO = 502 AND "
                 "SEQUENCIA_ABATE = " +
                 std::to_string(sequencia))
        .AsString();
  }
  bool ArquivoGravado() {
    return !Value(
                "SELECT USUARIO_IMPORTACAO_RASTREADOS FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 502")
                .IsNullOrEmpty();
  }
};

const char* const Colunas = "BANDA || '|' || SEQUENCIAL_PRODUTO || '|' || SIF || '|' || TO_CHAR(DATA_ABATE, "
                            "'DD/MM/YYYY') || '|' || ID_ESPECIE || '|' || ID_IDADE || '|' || VALOR_PH || '|' || "
                            "ID_RACA || '|' || SEXO || '|' || DIA || '|' || MATURACAO_SANITARIA || '|' || "
                            "MOTIVO_DESCLASSIFICACAO || '|' || ORIGEM";

TEST_F(ImportacaoRastreados, ARealXlsAndARealXlsxAreImportedWithTheFileRecorded) {
  for (const char* arquivo : {"rastreados.xls", "rastreados.xlsx"}) {
    SCOPED_TRACE(arquivo);
    Importa(Fixture(arquivo), Importados() > 0);
    EXPECT_EQ(Importados(), 2);
    EXPECT_EQ(Item(101, Colunas), "1|5|3456|31/12/2024|1|1|5.8|1|M|DIA-0901|24|HEM|I");
    // The empty S.I.F. takes the order's; the small f is read as F; no disqualification.
    EXPECT_EQ(Item(102, Colunas), "2|6|3456|31/12/2024|2|3|6.25|3|F|DIA-0902|12||I");
    EXPECT_EQ(
        Value("SELECT ARQUIVO_RASTREADOS FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 502").AsString(),
        ReadFileBytes(Fixture(arquivo)));
    EXPECT_TRUE(ArquivoGravado());
    EXPECT_EQ(Itens(502), 6); // the four typed pieces stay
    EXPECT_EQ(Q().RecordCount(), 6);
  }
}

TEST_F(ImportacaoRastreados, TitlesDifferingOnlyInPlainLettersCaseAreAccepted) {
  struct Caso {
    const char* Nome;
    std::size_t Coluna;
    const char* Titulo; // null: the column is left out
    bool Aceito;
  };
  const Caso casos[] = {
      {"espécie em minúsculas", 6, "espécie", true},
      {"ESPéCIE", 6, "ESPéCIE", true},
      {"É maiúsculo", 6, "ESPÉCIE", false},
      {"branco no fim", 6, "Espécie ", false},
      {"RAÇA", 9, "RAÇA", false},
      {"maturação sem acento", 12, "Maturacao", false},
      {"DESCLASSIFICAçãO MANUAL", 13, "DESCLASSIFICAçãO MANUAL", true},
      {"doze títulos", 13, nullptr, false},
      {"ordem trocada", 1, "BANDA", false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    LinhaPlanilha titulos = Titulos();
    if (caso.Titulo == nullptr)
      titulos.pop_back();
    else
      titulos[caso.Coluna - 1] = caso.Titulo;
    const std::string arquivo = Planilha("kelda_titulos.xlsx", {titulos, Peca("7")});
    const std::string erro =
        caso.Aceito ? "" : "Arquivo \"" + arquivo + "\" está fora do padrão, verifique as colunas.";
    const std::string falha = Falha(arquivo, Importados() > 0, erro);
    EXPECT_EQ(falha, caso.Aceito ? "" : "(abort)");
    EXPECT_EQ(Importados(), caso.Aceito ? 1 : 0);
    Run("DELETE FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE ORIGEM = 'I'");
  }
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

TEST_F(ImportacaoRastreados, EveryRowRuleRefusesTheWholeFileWithItsLine) {
  struct Caso {
    const char* Nome;
    LinhaPlanilha Segunda; // line 3 of the sheet; line 2 is a sound piece
    const char* Mensagem;
  };
  const Caso casos[] = {
      {"banda 3", Peca("8", 2, "3"), "Banda inválida, linha do arquivo número: 3"},
      {"banda 01", Peca("8", 2, "01"), "Banda inválida, linha do arquivo número: 3"},
      {"sexo com branco", Peca("8", 10, " m"), "Sexo inválido, deve ser F ou M"},
      {"sexo X", Peca("8", 10, "X"), "Sexo inválido, deve ser F ou M"},
      {"sequência repetida", Peca("7"), "Campo sequencial 7 não pode ser repetido, linha do arquivo número: 3"},
      {"sem sequência", Peca("", 3, "3001"), "Campo Obrigatório, informe a sequência, linha do arquivo número: 3"},
      {"produto que não é CCO", Peca("8", 3, "8001"), "Produto 8001 inválido ou não cadastrado no Morvelin"},
      {"produto inexistente", Peca("8", 3, "9999"), "Produto 9999 inválido ou não cadastrado no Morvelin"},
      {"espécie", Peca("8", 6, "Búfalo"), "Espécie Búfalo inválida ou não cadastrada no Morvelin"},
      {"idade", Peca("8", 7, "Bezerro"), "Idade Bezerro inválida ou não cadastrada no Morvelin"},
      {"raça", Peca("8", 9, "Zebu"), "Raça Zebu inválida ou não cadastrada no Morvelin"},
      {"desclassificação inativa", Peca("8", 13, "Abscesso vacinal"),
       "Desclassificação Abscesso vacinal inválida ou não cadastrada no Morvelin"},
      {"pH que não é número", Peca("8", 8, "ácido"), "ácido"},
      {"data que não é data", Peca("8", 5, "ontem"), "ontem"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    const std::string falha = Falha(Planilha("kelda_regras.xlsx", {Titulos(), Peca("7"), caso.Segunda, Peca("9")}));
    EXPECT_THAT(falha, HasSubstr("Falha ao realizar a Importação dos Itens Rastreados.\rErro: "));
    EXPECT_THAT(falha, HasSubstr(caso.Mensagem));
    EXPECT_EQ(Importados(), 0);
    EXPECT_FALSE(ArquivoGravado());
  }
}

// A cell wider than its column is refused naming the sheet's line and column, with nothing stored; the widest
// values that fit are stored.
TEST_F(ImportacaoRastreados, ACellTooWideForItsColumnIsRefusedByLineAndColumn) {
  struct Caso {
    LinhaPlanilha Terceira; // line 4 of the sheet
    const char* Mensagem;
  };
  const Caso casos[] = {
      {Peca("9", 4, "1234567"), "Valor 1234567 maior que o permitido (6 dígitos), linha do arquivo número: 4, coluna 4 "
                                "(SIF)"},
      {Peca("9", 8, "1234,5"), "Valor 1234,5 maior que o permitido (3 dígitos inteiros), linha do arquivo número: 4, "
                               "coluna 8 (PH)"},
      {Peca("9", 8, "999,996"), "Valor 999,996 com mais de 2 casas decimais, linha do arquivo número: 4, coluna 8 "
                                "(PH)"},
      {Peca("12345678901"), "Valor 12345678901 maior que o permitido (10 dígitos), linha do arquivo número: 4, coluna "
                            "1 (SEQUENCIA)"},
      {Peca("9", 12, "123456"), "Valor 123456 maior que o permitido (5 dígitos), linha do arquivo número: 4, coluna "
                                "12 (Maturação)"},
      {Peca("9", 11, "DIA-123456789012345678"), "Texto DIA-123456789012345678 maior que o permitido (20 caracteres), "
                                                "linha do arquivo número: 4, coluna 11 (DIA)"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Mensagem);
    const std::string falha =
        Falha(Planilha("kelda_largura.xlsx", {Titulos(), Peca("7"), Peca("8"), caso.Terceira, Peca("10")}));
    EXPECT_EQ(falha, std::string("Falha ao realizar a Importação dos Itens Rastreados.\rErro: ") + caso.Mensagem);
    EXPECT_EQ(Importados(), 0);
    EXPECT_FALSE(ArquivoGravado());
  }
  Importa(Planilha("kelda_cabe.xlsx", {Titulos(), Peca("9999999999", 4, "999999"), Peca("8", 8, "999,99"),
                                       Peca("9", 12, "99999"), Peca("10", 11, "DIA-1234567890123456")}));
  EXPECT_EQ(Importados(), 4);
  EXPECT_EQ(Item(8, "VALOR_PH"), "999,99");
}

TEST_F(ImportacaoRastreados, TheSheetsCellsAreReadAsTheRulesSayAndAnEmptyCellStoresNull) {
  const LinhaPlanilha vazia = {"11", "", "", "", "", "", "", "", "", "", "", "", ""};
  Importa(Planilha("kelda_leitura.xlsx", {Titulos(), Peca("10", 10, "m"), vazia}));
  EXPECT_EQ(Item(10, Colunas), "1|5|2222|30/12/2024|1|1|5.7|1|M|DIA-1|24|CON|I");
  // Nothing of the row before stays in the empty cells; the S.I.F. is the order's.
  EXPECT_EQ(Item(11, Colunas), "||3456||||||||||I");
}

TEST_F(ImportacaoRastreados, ExcelReadsToTheLastUsedRowAndOpenOfficeStopsAtTheFirstEmptyOne) {
  const std::vector<LinhaPlanilha> linhas = {Titulos(), Peca("1"), LinhaPlanilha(13, ""), Peca("2")};
  EXPECT_THAT(Falha(Planilha("kelda_linhas.xlsx", linhas)),
              HasSubstr("Campo Obrigatório, informe a sequência, linha do arquivo número: 3"));
  EXPECT_EQ(Importados(), 0);

  setenv(ConfiguracaoSoftwarePlanilha, "OpenOffice", 1);
  EXPECT_EQ(tab->RetornaSoftwarePlanilha(), "OpenOffice");
  Importa(Planilha("kelda_linhas.xlsx", linhas));
  EXPECT_EQ(Importados(), 1);
  // Its band message is its own.
  EXPECT_THAT(Falha(Planilha("kelda_banda.xlsx", {Titulos(), Peca("5", 2, "01")}), true),
              HasSubstr("Banda inválida para a linha do arquivo número: 2"));
  EXPECT_EQ(Importados(), 1);
}

TEST_F(ImportacaoRastreados, ARefusedOverwriteKeepsThePreviousImportAndItsFile) {
  Importa(Fixture("rastreados.xlsx"));
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET USUARIO_IMPORTACAO_RASTREADOS = 'ANTERIOR' WHERE ID_RECEPCAO_PRODUTO = "
      "502");
  EXPECT_THAT(Falha(Planilha("kelda_ruim.xlsx", {Titulos(), Peca("1"), Peca("2", 10, "X"), Peca("3")}), true),
              HasSubstr("Sexo inválido"));
  EXPECT_EQ(Importados(), 2);
  EXPECT_EQ(Item(101, "ORIGEM"), "I");
  EXPECT_EQ(
      Value("SELECT USUARIO_IMPORTACAO_RASTREADOS FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 502")
          .AsString(),
      "ANTERIOR");

  // Declining the overwrite changes nothing; accepting it replaces the imported pieces and keeps the typed ones.
  script.Answer(mrYes).AnswerFile(Planilha("kelda_bom.xlsx", {Titulos(), Peca("1")})).Answer(mrNo);
  EXPECT_THROW(tab->Btn_ImportaExcelClick(nullptr), EAbort);
  EXPECT_EQ(Importados(), 2);
  Importa(Planilha("kelda_bom.xlsx", {Titulos(), Peca("1")}), true);
  EXPECT_EQ(Importados(), 1);
  EXPECT_EQ(Itens(502), 5);
}

TEST_F(ImportacaoRastreados, WithoutSequenceAndBandOrSoftwareNothingIsRead) {
  Lista().Edit();
  Lista().FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA")->SetAsInteger(0);
  script.Answer(mrOk, "O campo Identificar peça por Seq/Banda deve estar marcado. Por favor, verifique!");
  EXPECT_THROW(tab->Btn_ImportaExcelClick(nullptr), EAbort);
  // The header was saved first, as the button does before any item is written.
  EXPECT_EQ(Value("SELECT UTILIZA_SEQUENCIA_PECA_BANDA FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 502")
                .AsInteger(),
            0);
  Lista().FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA")->SetAsInteger(1);
  Lista().Post();

  setenv(ConfiguracaoSoftwarePlanilha, "NENHUM", 1);
  script.Answer(mrYes).AnswerFile(Fixture("rastreados.xls")).Answer(IDOK, "Não existe nenhum Software necessário");
  tab->Btn_ImportaExcelClick(nullptr);
  EXPECT_EQ(script.Dialogs().back().Caption, ".:: Advertência ::.");
  EXPECT_EQ(Importados(), 0);

  // Cancelling the file dialog ends it too.
  script.Answer(mrYes).Cancel();
  tab->Btn_ImportaExcelClick(nullptr);
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

// A value with more decimals than its column keeps is refused by its line and column, never stored rounded: a
// sequence 10,4 would be a second piece 10 that the repeat check never saw.
TEST_F(ImportacaoRastreados, ADecimalInAWholeNumberColumnIsRefusedByLineAndColumn) {
  struct Caso {
    LinhaPlanilha Terceira; // line 3 of the sheet
    const char* Mensagem;
  };
  const Caso casos[] = {
      {Peca("10,4"), "Valor 10,4 não é um número inteiro, linha do arquivo número: 3, coluna 1 (SEQUENCIA)"},
      {Peca("0,4"), "Valor 0,4 não é um número inteiro, linha do arquivo número: 3, coluna 1 (SEQUENCIA)"},
      {Peca("11", 4, "2222,5"), "Valor 2222,5 não é um número inteiro, linha do arquivo número: 3, coluna 4 (SIF)"},
      {Peca("11", 12, "24,6"), "Valor 24,6 não é um número inteiro, linha do arquivo número: 3, coluna 12 (Maturação)"},
      {Peca("11", 8, "5,999"), "Valor 5,999 com mais de 2 casas decimais, linha do arquivo número: 3, coluna 8 (PH)"},
      {Peca("11", 8, "6.5"), "Valor 6.5 não é um número válido, linha do arquivo número: 3, coluna 8 (PH)"},
      {Peca("11", 5, "31/02/2024"), "Data 31/02/2024 não é uma data válida, linha do arquivo número: 3, coluna 5 "
                                    "(DATA ABATE)"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Mensagem);
    EXPECT_EQ(Falha(Planilha("kelda_decimais.xlsx", {Titulos(), Peca("10"), caso.Terceira})),
              std::string("Falha ao realizar a Importação dos Itens Rastreados.\rErro: ") + caso.Mensagem);
    EXPECT_EQ(Importados(), 0);
    EXPECT_FALSE(ArquivoGravado());
  }
  // Trailing zeros are no decimals: 10,0 is the piece 10.
  Importa(Planilha("kelda_inteiros.xlsx", {Titulos(), Peca("10,0", 12, "24,00")}));
  EXPECT_EQ(Item(10, "MATURACAO_SANITARIA"), "24");
  // The same from the numbers Calc saves, in either kind of file.
  for (const char* arquivo : {"rastreados_decimais.xls", "rastreados_decimais.xlsx"}) {
    SCOPED_TRACE(arquivo);
    EXPECT_EQ(
        Falha(Fixture(arquivo), true),
        "Falha ao realizar a Importação dos Itens Rastreados.\rErro: Valor 10,4 não é um número inteiro, linha do "
        "arquivo número: 3, coluna 1 (SEQUENCIA)");
    EXPECT_EQ(Item(10, "SEQUENCIA_ABATE"), "10");
    EXPECT_EQ(Importados(), 1);
  }
}

// Sheets as Calc saves them, each stored as the program shows it or refused by line and column with nothing of the
// file stored and the earlier import left in place.
TEST_F(ImportacaoRastreados, FormulasErrorValuesAndTheActiveSheetAsTheProgramShowsThem) {
  for (const char* tipo : {".xls", ".xlsx"}) {
    SCOPED_TRACE(tipo);
    const auto arquivo = [tipo](const char* nome) { return Fixture((std::string(nome) + tipo).c_str()); };
    Run("DELETE FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE ORIGEM = 'I'");
    // A template made of formulas over a second sheet imports the results it shows; an empty result is an empty
    // cell (the order's S.I.F.).
    Importa(arquivo("rastreados_formulas"));
    EXPECT_EQ(Importados(), 2);
    EXPECT_EQ(Item(201, Colunas), "1|5|2222|30/12/2024|1|1|5.7|1|M|DIA-1|24|CON|I");
    EXPECT_EQ(Item(202, Colunas), "2|5|3456|31/12/2024|2|1|6.25|1|F|DIA-2|12||I");

    // An error value is refused by its cell; the pieces imported before stay.
    EXPECT_EQ(Falha(arquivo("rastreados_erro"), true),
              "Falha ao realizar a Importação dos Itens Rastreados.\rErro: A célula tem o erro #DIV/0! da planilha, "
              "linha do arquivo número: 3, coluna 8 (PH)");
    EXPECT_EQ(Importados(), 2);
    EXPECT_EQ(Item(201, "ORIGEM"), "I");
    EXPECT_EQ(Item(301, "ORIGEM"), "");

    // Excel reads the first worksheet, OpenOffice the one that was active.
    Importa(arquivo("rastreados_ativa"), true);
    EXPECT_EQ(Importados(), 1);
    EXPECT_EQ(Item(401, "ORIGEM"), "I");
    setenv(ConfiguracaoSoftwarePlanilha, "OpenOffice", 1);
    Importa(arquivo("rastreados_ativa"), true);
    unsetenv(ConfiguracaoSoftwarePlanilha);
    EXPECT_EQ(Importados(), 2);
    EXPECT_EQ(Item(501, "ORIGEM") + Item(502, "ORIGEM"), "II");
  }
}

// A formula written without its result (as some generating libraries do) has no value the program would show
// that the file tells: refused by its cell, with either reader, never taken for an empty cell.
TEST_F(ImportacaoRastreados, AFormulaSavedWithoutItsResultIsRefusedByItsCell) {
  const std::string arquivo = ::testing::TempDir() + std::to_string(::getpid()) + "-kelda_sem_resultado.xlsx";
  {
    std::string dados = "<row r=\"1\">";
    for (std::size_t c = 0; c < TitulosPlanilhaRastreados.size(); ++c)
      dados += "<c t=\"inlineStr\"><is><t>" + Xml(TitulosPlanilhaRastreados[c]) + "</t></is></c>";
    dados += "</row><row r=\"2\"><c><v>7</v></c><c><f>1</f></c></row>";
    std::remove(arquivo.c_str());
    int erro = 0;
    zip_t* zip = zip_open(arquivo.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    const auto add = [zip](const char* parte, const std::string& texto) {
      char* copia = static_cast<char*>(std::malloc(texto.size()));
      std::memcpy(copia, texto.data(), texto.size());
      zip_file_add(zip, parte, zip_source_buffer(zip, copia, texto.size(), 1), ZIP_FL_OVERWRITE);
    };
    add("xl/workbook.xml", "<workbook><sheets><sheet name=\"Rastreados\" sheetId=\"1\"/></sheets></workbook>");
    add("xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + dados + "</sheetData></worksheet>");
    zip_close(zip);
  }
  for (const char* leitor : {"Excel", "OpenOffice"}) {
    SCOPED_TRACE(leitor);
    setenv(ConfiguracaoSoftwarePlanilha, leitor, 1);
    EXPECT_EQ(Falha(arquivo), "Falha ao realizar a Importação dos Itens Rastreados.\rErro: A fórmula da célula foi "
                              "salva sem o seu resultado (abra a planilha no programa de planilhas e salve-a de novo), "
                              "linha do arquivo número: 2, coluna 2 (BANDA)");
    EXPECT_EQ(Importados(), 0);
    EXPECT_FALSE(ArquivoGravado());
  }
}

} // namespace
