// "kelda-host print" and what its pages show: long texts beside the next field of their line, numbers wider
// than their field, the block totals the host leaves, and prints written whole or not at all.

#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>
#include <vector>

#include "tests/fixtures/external_tools.h"
#include "tests/fixtures/picture_ink.h"

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;

namespace {

// 100 characters, the column's size: longer than the room any layout gives a description.
const std::string kDescricao =
    "CARNE BOVINA RESFRIADA SEM OSSO EMBALADA A VACUO SOB INSPECAO FEDERAL PARA EXPORTACAO LOTE ESPECIAL.";
// 65 characters: a long company name (the sender and shipper of every print).
const std::string kRemetente = "FRIGORIFICO VALE DO TAQUARI INDUSTRIA E COMERCIO DE CARNES LIMITAD";

struct Texto {
  int Page = 0, Line = 0, Column = 0, Style = 0;
  std::string Text;
};

class PrintPages : public HostProgram {
protected:
  PrintPages() : HostProgram("print-pages") {}

  Outcome Print(const std::string& layout, const std::string& orders, std::vector<std::string> more = {}) const {
    std::vector<std::string> args = {"print", "--db", Db(), "--layout", layout, "--orders", orders, "--out", Out()};
    args.insert(args.end(), more.begin(), more.end());
    return Host(args);
  }
  fs::path Output(const std::string& name) const { return fs::path(Out()) / name; }
  std::vector<Texto> Placed(const std::string& layout) const {
    std::vector<Texto> texts;
    std::istringstream in(ReadFile(Output(layout + ".tsv")));
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      Texto t;
      char tab = 0;
      fields >> t.Page >> t.Line >> t.Column >> t.Style;
      fields.get(tab);
      std::getline(fields, t.Text);
      texts.push_back(t);
    }
    return texts;
  }
  std::string BatchesWithDocument(int number) const {
    Session session(Db());
    std::ostringstream out, err;
    host_tool::RunSql(
        session, "SELECT COUNT(*) N FROM KELDA_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO = " + std::to_string(number),
        out, err);
    return out.str();
  }
};

// The nearest text placed to the right of t on its page and line: the next field.
const Texto* NextField(const std::vector<Texto>& texts, const Texto& t) {
  const Texto* next = nullptr;
  for (const Texto& o : texts)
    if (o.Page == t.Page && o.Line == t.Line && o.Column > t.Column && (next == nullptr || o.Column < next->Column))
      next = &o;
  return next;
}

// Dark pixels of columns [from, to) of a line of a page picture at 96 dpi inside 10 mm margins.
int InkOfColumns(const fs::path& png, int line, int from, int to, double gridPitch) {
  TRasterImage picture;
  picture.LoadFromFile(png.string());
  const double dot = 96.0 / 72.0, margin = 10 * 72.0 / 25.4, height = 12;
  auto x = [&](int column) { return static_cast<int>(std::lround((margin + (column - 1) * 72.0 / gridPitch) * dot)); };
  const int y0 = static_cast<int>((margin + (line - 1) * height) * dot);
  return test::Ink(picture, x(from) + 1, y0, x(to) - 1, static_cast<int>(y0 + height * dot));
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

std::string PdfText(const fs::path& pdf) {
  return fixtures::RunCommand("pdftotext -layout " + Quoted(pdf.string()) + " -");
}

// The pitch of a placed text from its style word (Part styles: 16 normal, 64 and 128 compressed, 8 expanded);
// without a pitch flag the page's default.
double TextPitch(int style, double grid) {
  const double pitch = (style & 16) ? 10 : (style & 64) ? 17 : (style & 128) ? 20 : grid;
  return (style & 8) ? pitch / 2 : pitch;
}

// A long description beside its weight and a long sender beside the next field of its line, on a layout of
// each family: the page shows each field whole from its column, the long text ending where the next field
// begins (on paper: as many of its characters as its pitch puts before that column), in the text file, on
// the page picture (no ink between the text's end and the field's first digit) and in the PDF's text. The
// text file's cells are those of the page's densest pitch: on a 10 cpi page that holds compressed text a
// cell is 1/17 inch, and a text of another pitch than the cells' is checked in the PDF's text.
TEST_F(PrintPages, ALongTextEndsWhereTheNextFieldOfItsLineBegins) {
  InitDemo();
  Sql("UPDATE KELDA_VEN.PRODUTO SET DESCRICAO_CERTIFICADO = '" + kDescricao + "' WHERE SEQUENCIAL_PRODUTO = 1");
  Sql("UPDATE KELDA_FIS.EMPRESA SET RAZAO_SOCIAL = '" + kRemetente + "'");
  struct Caso {
    const char* Layout;
    const char* Orders;
    double Grid;  // the pitch its columns count in
    double Cells; // the pitch of the page's densest text
    std::vector<std::string> More;
  };
  const Caso casos[] = {
      {"ex_impressao_certificado_sanitario_quelmar", "5001,5002,5003", 17, 17, {}},               // family A
      {"ex_impressao_guia_transito_quelmar", "5001,5002,5003", 17, 17, {"--document-kind", "G"}}, // family A guide
      {"ex_impressao_certificado_sanitario_tavrel", "5001", 17, 17, {}},                          // family M
      {"ex_impressao_certificado_sanitario_tavrel_para", "5001", 17, 17, {}},
      {"ex_impressao_certificado_sanitario_zembrato", "5001,5002,5003", 17, 17, {}}, // family S
      {"ex_impressao_certificado_sanitario_renvolt", "5001,5002,5003", 17, 17, {}},
      {"ex_ImpressaoGuiaTransitoTernil", "5001,5002,5003", 17, 17, {"--document-kind", "G"}}, // small block
      {"ex_impressao_guia_transito_renvolt", "5001,5002,5003", 17, 17, {"--document-kind", "G"}},
      {"ex_impressao_guia_transito_zembrato", "5001,5002,5003", 17, 17, {"--document-kind", "G"}}, // framed page
      {"ex_impressao_guia_transito_tavrel", "5001", 17, 17, {"--document-kind", "G"}},             // coordinates
      {"ex_impressao_certificado_sanitario_caldrimo", "5001", 10, 17, {}},                         // RDprint2
      {"ex_impressao_certificado_sanitario_harvoni", "5101", 10, 17, {}},                          // its own page
      {"ex_impressao_certificado_sanitario_mirandol", "5001", 10, 17, {}},                         // family BB
      {"ex_impressao_guia_transito_mirandol", "5001", 10, 17, {"--document-kind", "G"}},
      {"ex_impressao_guia_transito_tessalca", "5001", 17, 20, {"--document-kind", "G"}},
      {"ex_impressao_guia_transito_caldrimorimo", "5001", 10, 17, {"--document-kind", "G"}},   // selected orders
      {"ex_ImpressaoGuiaTransitoTivrano", "5001,5002,5003", 17, 17, {"--document-kind", "G"}}, // family S guide
      {"ex_impressao_guia_transito_lumbeto", "5001", 17, 17, {"--document-kind", "G"}},
      {"ex_impressao_guia_transito_ternil_norvada", "5001,5002,5003", 17, 17, {"--document-kind", "G"}},
      {"ex_impressao_guia_transito_brenhaus", "5001,5002,5003", 17, 17, {"--document-kind", "G"}},
      {"ex_impressao_guia_transito_avulso_caldrimo", "5001", 17, 17, {"--set", "Edit8=120501"}}, // standalone
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Layout);
    const Outcome run = Print(caso.Layout, caso.Orders, caso.More);
    ASSERT_EQ(run.Code, 0) << run.Err;
    const std::vector<Page> pages = Pages(ReadFile(Output(std::string(caso.Layout) + ".txt")));
    const std::vector<Texto> texts = Placed(caso.Layout);
    const std::string pdf =
        fixtures::HaveTool("pdftotext") ? PdfText(Output(std::string(caso.Layout) + ".pdf")) : std::string();
    // The cell a column of the layout starts at, 0 the first.
    auto cell = [&](int column) { return static_cast<int>(std::floor((column - 1) / caso.Grid * caso.Cells + 0.5)); };
    int checked = 0;
    bool cut = false;
    for (const Texto& t : texts) {
      const bool longText = t.Text == kDescricao || t.Text.find(kRemetente) != std::string::npos;
      const Texto* next = longText ? NextField(texts, t) : nullptr;
      if (next == nullptr)
        continue;
      SCOPED_TRACE(t.Text + " before " + next->Text + " at line " + std::to_string(t.Line));
      ++checked;
      const double pitch = TextPitch(t.Style, caso.Grid);
      const bool inCells = pitch == caso.Cells && TextPitch(next->Style, caso.Grid) == caso.Cells;
      const int room = inCells ? cell(next->Column) - cell(t.Column)
                               : static_cast<int>((next->Column - t.Column) / caso.Grid * pitch + 1e-9);
      const std::string shown = t.Text.substr(0, static_cast<std::size_t>(room));
      cut = cut || (t.Text == kDescricao && shown.size() < t.Text.size());
      if (!inCells) {
        if (pdf.empty())
          continue;
        const std::size_t at = pdf.find(TrimRight(next->Text.substr(next->Text.find_first_not_of(' '))));
        ASSERT_NE(at, std::string::npos) << pdf;
        const std::size_t start = pdf.rfind('\n', at) + 1;
        const std::string line = pdf.substr(start, pdf.find('\n', at) - start);
        EXPECT_THAT(line, HasSubstr(TrimRight(shown))) << pdf;
        if (shown.size() < t.Text.size()) {
          EXPECT_THAT(line, ::testing::Not(HasSubstr(t.Text))) << pdf;
        }
        continue;
      }
      ExpectPlaced(pages, {{t.Page, t.Line, cell(t.Column) + 1, TrimRight(shown)},
                           {t.Page, t.Line, cell(next->Column) + 1, next->Text}});
      const std::size_t blanks = next->Text.find_first_not_of(' ');
      if (blanks != std::string::npos && blanks > 0 && caso.Grid == 17 && caso.Cells == 17) {
        const fs::path png = Output(std::string(caso.Layout) + "-" + std::to_string(t.Page) + ".png");
        EXPECT_EQ(InkOfColumns(png, t.Line, next->Column, next->Column + static_cast<int>(blanks), caso.Grid), 0)
            << "nothing of the long text under the field's leading blanks";
        EXPECT_GT(InkOfColumns(png, t.Line, next->Column + static_cast<int>(blanks),
                               next->Column + static_cast<int>(next->Text.size()), caso.Grid),
                  20);
      }
    }
    EXPECT_GT(checked, 0) << "a long text beside another field";
    if (cut && !pdf.empty()) {
      EXPECT_THAT(pdf, ::testing::Not(HasSubstr(kDescricao))) << "the description runs into the weight";
    }
  }
}

// A weight or quantity wider than its field is never cut: the print is refused naming the field, the order
// and the number, writes nothing, and the batches it marked are rolled back with the host's transaction.
TEST_F(PrintPages, ANumberWiderThanItsFieldRefusesThePrint) {
  InitDemo();
  Sql("UPDATE KELDA_VEN.ITEM_SAIDA_PRODUTO SET PESO = 9876543.125 WHERE SEQUENCIAL_PRODUTO = 1");
  const Outcome harvoni = Print("ex_impressao_certificado_sanitario_harvoni", "5001");
  EXPECT_EQ(harvoni.Code, 1);
  EXPECT_THAT(harvoni.Err, HasSubstr("Impressão recusada: peso do pedido 5001 ("));
  EXPECT_THAT(harvoni.Err, HasSubstr(") não cabe nas 10 posições do seu campo.\n"));
  EXPECT_EQ(harvoni.Err.find('\n'), harvoni.Err.size() - 1) << "one line";
  EXPECT_FALSE(fs::exists(Output("ex_impressao_certificado_sanitario_harvoni.txt")));

  Sql("UPDATE KELDA_VEN.ITEM_SAIDA_PRODUTO SET PESO = 1, QUANTIDADE = 1234567 WHERE SEQUENCIAL_PRODUTO = 1");
  const Outcome ternil = Print("ex_ImpressaoGuiaTransitoTernil", "5001,5002,5003", {"--document-kind", "G"});
  EXPECT_EQ(ternil.Code, 1);
  EXPECT_THAT(ternil.Err, HasSubstr("quantidade do pedido 5001 ("));
  EXPECT_THAT(ternil.Err, HasSubstr(") não cabe nas 9 posições"));
  EXPECT_EQ(ternil.Err.find('\n'), ternil.Err.size() - 1) << "one line";
  EXPECT_TRUE(!fs::exists(Out()) || fs::is_empty(Out()));
  EXPECT_EQ(BatchesWithDocument(1), "N\n0\n") << "the marking was rolled back";
}

// The small-block guides print the block totals that the host leaves in QuantidadeBloco and PesoBloco: the
// print's weight and quantity, not zero.
TEST_F(PrintPages, TheSmallBlockGuidesPrintTheHostsBlockTotals) {
  InitDemo();
  for (const char* layout :
       {"ex_ImpressaoGuiaTransitoTernil", "ex_impressao_guia_transito_renvolt", "ex_impressao_guia_transito_vaduna"}) {
    SCOPED_TRACE(layout);
    const Outcome run = Print(layout, "5001,5002,5003", {"--document-kind", "G"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const std::vector<Texto> texts = Placed(layout);
    auto placed = [&](const std::string& text) {
      return std::any_of(texts.begin(), texts.end(), [&](const Texto& t) { return t.Text == text; });
    };
    EXPECT_TRUE(placed("     11.809,150")) << "the print's weight in 15";
    EXPECT_TRUE(placed("   117,00")) << "the print's quantity in 9";
    EXPECT_FALSE(placed("          0,000"));
  }
}

// A print that cannot be written whole (the disk fills while its pictures are written) leaves the earlier
// print's outputs byte for byte, and rolls back the batches it marked.
TEST_F(PrintPages, AFailedReprintLeavesTheEarlierPrintAsItWas) {
  InitDemo();
  const std::string layout = "ex_ImpressaoGuiaTransitoTernil";
  ASSERT_EQ(Print(layout, "5101", {"--document-kind", "G"}).Code, 0);
  std::vector<std::pair<fs::path, std::string>> earlier;
  for (const fs::directory_entry& entry : fs::directory_iterator(Out()))
    earlier.emplace_back(entry.path(), ReadFile(entry.path()));
  ASSERT_GE(earlier.size(), 4u);

  // The second print, of other orders, in a child whose files may not grow past 32 KiB (64 blocks of 512 bytes):
  // room for the database's log of the batch marking, none for the page pictures. The disk is full.
  std::string command = "trap '' XFSZ; ulimit -f 64; exec " + Quoted(KELDA_HOST_PROGRAM);
  for (const std::string& arg :
       {std::string("print"), std::string("--db"), Db(), std::string("--layout"), layout, std::string("--orders"),
        std::string("5001,5002,5003"), std::string("--document-kind"), std::string("G"), std::string("--out"), Out()})
    command += " " + Quoted(arg);
  const fs::path err = dir_ / "full-disk.err";
  const int status = std::system(("sh -c " + Quoted(command) + " 2>" + Quoted(err.string())).c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << ReadFile(err);
  const std::string message = ReadFile(err);
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_THAT(message, HasSubstr("Não foi possível gravar")) << "the outputs, not the database, failed";

  std::size_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(Out())) {
    ++files;
    const auto found =
        std::find_if(earlier.begin(), earlier.end(), [&](const auto& e) { return e.first == entry.path(); });
    ASSERT_NE(found, earlier.end()) << entry.path() << " is new";
    EXPECT_EQ(ReadFile(entry.path()), found->second) << entry.path();
  }
  EXPECT_EQ(files, earlier.size());
  EXPECT_EQ(BatchesWithDocument(2), "N\n0\n");
}

// A reprint whose batch marking cannot be written (the file-size limit reached on the database's files) fails
// with one line naming the database file and the system's cause, and leaves the earlier print as it was.
TEST_F(PrintPages, AReprintThatCannotWriteTheDatabaseNamesTheFileAndTheCause) {
  InitDemo();
  const std::string layout = "ex_ImpressaoGuiaTransitoTernil";
  ASSERT_EQ(Print(layout, "5101", {"--document-kind", "G"}).Code, 0);
  const std::string earlier = ReadFile(Output(layout + ".txt"));
  std::string command = "trap '' XFSZ; ulimit -f 8; exec " + Quoted(KELDA_HOST_PROGRAM);
  for (const std::string& arg :
       {std::string("print"), std::string("--db"), Db(), std::string("--layout"), layout, std::string("--orders"),
        std::string("5001,5002,5003"), std::string("--document-kind"), std::string("G"), std::string("--out"), Out()})
    command += " " + Quoted(arg);
  const fs::path err = dir_ / "limited.err";
  const int status = std::system(("sh -c " + Quoted(command) + " 2>" + Quoted(err.string())).c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string message = ReadFile(err);
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_THAT(message, ::testing::StartsWith("kelda-host: ORA-01114: não há espaço para gravar no banco " + Db() +
                                             "/kelda.db (o arquivo passou do tamanho máximo que o sistema permite "
                                             "a este usuário (ulimit -f))"))
      << message;
  EXPECT_EQ(ReadFile(Output(layout + ".txt")), earlier);
  EXPECT_EQ(BatchesWithDocument(2), "N\n0\n");
}

// What a control would not take is refused before anything prints, naming the control.
TEST_F(PrintPages, AValueAControlWouldNotTakeIsRefused) {
  InitDemo();
  ExpectRefusals({"print", "--db", Db(), "--out", Out()},
                 {
                     {{"--layout", "ex_ImpressaoGuiaTransitoTernil", "--orders", "5001", "--set", "edVias=abc"},
                      1,
                      "edVias (TNumEdit) takes a number with 0 decimals, not 'abc'"},
                     {{"--layout", "ex_ImpressaoGuiaTransitoTernil", "--orders", "5001", "--set", "edVias=-1"},
                      1,
                      "edVias (TNumEdit) takes a number from 1 to 99, not '-1'"},
                     {{"--layout", "ex_ImpressaoGuiaTransitoTernil", "--orders", "5001", "--set", "edVias=0"},
                      1,
                      "edVias (TNumEdit) takes a number from 1 to 99, not '0'"},
                     {{"--layout", "ex_impressao_guia_transito_avulso_caldrimo", "--orders", "5101", "--set",
                       "Edit12=" + std::string(20000, 'P')},
                      1,
                      "Edit12 (TEdit) holds 20000 characters: a line of the report holds at most 156"},
                 },
                 Output("ex_impressao_guia_transito_avulso_caldrimo.pdf"));
  EXPECT_FALSE(fs::exists(Output("ex_ImpressaoGuiaTransitoTernil.txt")));
}

} // namespace
