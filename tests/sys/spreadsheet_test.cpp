#include "platform/sys/spreadsheet.h"

#include "platform/sys/exceptions.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <zip.h>

#include "platform/sys/child_process.h"

#include <sys/resource.h>

#include <filesystem>

using namespace kelda;

namespace {

std::string Fixture(const char* name) {
  return std::string(std::getenv("KELDA_FIXTURES")) + "/sys/" + name;
}

using Rows = std::vector<std::vector<std::string>>;

// Both files hold the same first sheet (tests/fixtures/sys/make_spreadsheets.py).
TEST(Spreadsheet, ReadsTheFirstSheetOfAnXlsmAsTexts) {
  const TSpreadsheet sheet = TSpreadsheet::Load(Fixture("traceability.xlsm"));
  EXPECT_EQ(sheet.Rows(), (Rows{
                              {"SEQUENCIA", "Espécie"},
                              {"1", " Bovina ", "6,25", "31/12/2024", "31/12/2024 12:00:00", "30/12/1899 18:00:00",
                               "2,5", "True", "Maçã", "calc", "#N/A"},
                              {},
                              {"3", "-0,5"},
                          }));
  EXPECT_EQ(sheet.RowCount(), 4);
  EXPECT_EQ(sheet.ColCount(), 11);
  EXPECT_EQ(sheet.Cell(2, 4), "31/12/2024");
  EXPECT_EQ(sheet.Cell(3, 1), "");
  EXPECT_EQ(sheet.Cell(9, 9), "");
  EXPECT_EQ(sheet.Cell(0, 1), "");
}

TEST(Spreadsheet, ReadsTheFirstSheetOfAnXls) {
  const TSpreadsheet sheet = TSpreadsheet::Load(Fixture("traceability.xls"));
  EXPECT_EQ(sheet.Rows(), (Rows{
                              {"SEQUENCIA", "Espécie"},
                              {"1", " Bovina ", "6,25", "31/12/2024", "31/12/2024 12:00:00", "30/12/1899 18:00:00"},
                              {},
                              {"3", "-0,5"},
                          }));
}

TEST(Spreadsheet, RefusesWhatIsNoSpreadsheet) {
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-kelda_not_a_sheet.xls";
  std::ofstream(path) << "SEQUENCIA;BANDA\n1;2\n";
  EXPECT_THROW(TSpreadsheet::Load(path), EInOutError);
  std::ofstream(path, std::ios::trunc) << "PK\x03\x04 broken";
  EXPECT_THROW(TSpreadsheet::Load(path), EInOutError);
  std::ofstream(path, std::ios::trunc) << "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 broken";
  EXPECT_THROW(TSpreadsheet::Load(path), EInOutError);
  std::remove(path.c_str());
  EXPECT_THROW(TSpreadsheet::Load(Fixture("missing.xlsm")), EInOutError);
}

// A minimal workbook whose first sheet is the given sheetData, with the given shared strings (<si> items).
std::string WriteXlsx(const std::string& name, const std::string& sheet_data, const std::string& shared = {},
                      const std::string& styles = {}) {
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-" + name;
  std::remove(path.c_str());
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  const auto add = [zip](const char* part, const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size()));
    std::memcpy(copy, text.data(), text.size());
    zip_file_add(zip, part, zip_source_buffer(zip, copy, text.size(), 1), ZIP_FL_OVERWRITE);
  };
  add("xl/workbook.xml", "<workbook><sheets><sheet name=\"A\" sheetId=\"1\"/></sheets></workbook>");
  add("xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + sheet_data + "</sheetData></worksheet>");
  if (!shared.empty())
    add("xl/sharedStrings.xml", "<sst>" + shared + "</sst>");
  if (!styles.empty())
    add("xl/styles.xml", "<styleSheet>" + styles + "</styleSheet>");
  zip_close(zip);
  return path;
}

TEST(Spreadsheet, CellsPastTheSheetLimitsAreADamagedFile) {
  for (const char* data : {
           R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)",
           R"(<row r="1"><c r="AAAAAAAAAAAAAAAAAAAAAAAA1"><v>1</v></c></row>)",
           R"(<row r="1"><c r="A1048577"><v>1</v></c></row>)",
           R"(<row r="1"><c r="A99999999999999999999999"><v>1</v></c></row>)",
           R"(<row r="99999999999999999999999"><c><v>1</v></c></row>)",
           R"(<row r="1048577"><c><v>1</v></c></row>)",
           R"(<c><v>1</v></c>)",
       }) {
    SCOPED_TRACE(data);
    const std::string path = WriteXlsx("kelda_limits.xlsx", data);
    try {
      TSpreadsheet::Load(path);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message, "Não foi possível ler a planilha \"" + path + "\": o arquivo está danificado.");
    }
  }
  // The last cell a sheet can hold is read.
  const TSpreadsheet sheet =
      TSpreadsheet::Load(WriteXlsx("kelda_limits.xlsx", R"(<row r="3"><c r="XFD3" t="str"><v>x</v></c></row>)"));
  EXPECT_EQ(sheet.Cell(3, 16384), "x");
  EXPECT_EQ(sheet.RowCount(), 3);
}

// An .xls cut short or with its streams scrambled is reported, and the host goes on reading the next one.
TEST(Spreadsheet, DamagedXlsIsReportedAndTheHostCarriesOn) {
  std::ifstream in(Fixture("traceability.xls"), std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-kelda_damaged.xls";
  for (const std::size_t keep : {good.size() / 2, std::size_t{600}, std::size_t{512}}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << good.substr(0, keep);
    EXPECT_THROW(TSpreadsheet::Load(path), EInOutError) << keep;
  }
  std::string scrambled = good;
  for (std::size_t i = 512; i < scrambled.size(); i += 7)
    scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << scrambled;
  EXPECT_THROW(TSpreadsheet::Load(path), EInOutError);
  std::remove(path.c_str());
  EXPECT_EQ(TSpreadsheet::Load(Fixture("traceability.xls")).Cell(1, 1), "SEQUENCIA");
}

// What LibreOffice Calc wrote (tests/fixtures/sys/make_calc_cells.py), one cell a row after its label: each as
// the cell's value turned into text, a formula as the result Calc calculated and saved with it, an error value
// as its error, the second (active) sheet only when asked.
TEST(Spreadsheet, EveryKindOfCellCalcWritesIsReadAsItsValue) {
  const Rows expected = {
      {"texto", "Maçã com açúcar"},
      {"inteiro", "42"},
      {"decimal", "6,25"},
      {"negativo", "-0,5"},
      {"data", "30/12/2024"},
      {"data e hora", "30/12/2024 12:00:00"},
      {"hora", "30/12/1899 18:00:00"},
      {"fórmula número", "2222"},
      {"fórmula texto", "SEGUNDA"},
      {"fórmula data", "31/12/2024"},
      {"fórmula lógica", "True"},
      {"fórmula vazia"},
      {"outra planilha", "154"},
      {"divisão por zero", "#DIV/0!"},
      {"não disponível", "#N/A"},
      {"valor inválido", "#VALUE!"},
      {"lógico", "0"}, // Calc saves a typed FALSE as the number 0
      {"percentual", "0,125"},
      {"com milhar", "1234567,891"},
      {"vários", "1", "2", "3"},
  };
  for (const char* file : {"calc_cells.xls", "calc_cells.xlsx"}) {
    SCOPED_TRACE(file);
    const TSpreadsheet sheet = TSpreadsheet::Load(Fixture(file));
    EXPECT_EQ(sheet.Rows(), expected);
    for (int row = 1; row <= sheet.RowCount(); ++row)
      EXPECT_EQ(sheet.State(row, 2), row >= 14 && row <= 16 ? TCellState::Error : TCellState::Value) << row;
    EXPECT_EQ(TSpreadsheet::Load(Fixture(file), TSheetChoice::Active).Rows(), (Rows{{"ativa", "77"}}));
    // Only the columns asked for are kept; a cell further right still counts as a row.
    const TSpreadsheet narrow = TSpreadsheet::Load(Fixture(file), TSheetChoice::First, 2);
    EXPECT_EQ(narrow.ColCount(), 2);
    EXPECT_EQ(narrow.Cell(20, 2), "1");
    EXPECT_EQ(narrow.Cell(20, 3), "");
    EXPECT_EQ(narrow.RowCount(), 20);
  }
}

// Cells as libraries that generate workbooks write them: a formula without its result (whose value nothing in the
// file tells), ISO date cells, the format's escapes of control characters, an error value.
TEST(Spreadsheet, WhatGeneratingLibrariesWriteIsReadAsTheApplicationShowsIt) {
  const std::string path =
      WriteXlsx("kelda_generated.xlsx",
                R"(<row r="1"><c r="A1"><f>2000+222</f></c><c r="B1" t="str"><f>"A"&amp;"B"</f></c>)"
                R"(<c r="C1"><f>1+1</f><v>2</v></c><c r="D1" t="str"><f>""</f><v></v></c></row>)"
                R"(<row r="2"><c r="A2" t="d"><v>2024-12-30T00:00:00</v></c>)"
                R"(<c r="B2" t="d"><v>2024-12-30T10:15:30.000Z</v></c>)"
                R"(<c r="C2" t="d"><v>1899-12-31</v></c><c r="D2" t="d"><v>T18:00</v></c></row>)"
                R"(<row r="3"><c r="A3" t="s"><v>0</v></c><c r="B3" t="s"><v>1</v></c>)"
                R"(<c r="C3" t="inlineStr"><is><t>a_x0009_b</t></is></c>)"
                R"(<c r="D3" t="str"><f>"x"</f><v>x_x000a_y_x00G1_</v></c></row>)"
                R"(<row r="4"><c r="A4" t="e"><v>#N/A</v></c></row>)",
                "<si><t>linha 1_x000D_\nlinha 2</t></si><si><t>_x005F_x000D_</t></si>");
  const TSpreadsheet sheet = TSpreadsheet::Load(path);
  EXPECT_EQ(sheet.Rows(), (Rows{{"", "", "2"},
                                {"30/12/2024", "30/12/2024 10:15:30", "31/12/1899", "30/12/1899 18:00:00"},
                                {"linha 1\r\nlinha 2", "_x000D_", "a\tb", "x\ny_x00G1_"},
                                {"#N/A"}}));
  EXPECT_EQ(sheet.State(1, 1), TCellState::NoResult);
  EXPECT_EQ(sheet.State(1, 2), TCellState::NoResult);
  EXPECT_EQ(sheet.State(1, 3), TCellState::Value);
  EXPECT_EQ(sheet.State(1, 4), TCellState::Value);
  EXPECT_EQ(sheet.State(4, 1), TCellState::Error);
}

// A number formatted as a date past the calendar shows no date in the spreadsheet program either: the file is
// refused naming the cell, never read as some other text. Columns not read are not looked at.
TEST(Spreadsheet, ADateCellPastTheCalendarIsRefusedNamingTheCell) {
  const std::string styles = R"(<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs>)";
  const std::string path =
      WriteXlsx("kelda_dates.xlsx",
                R"(<row r="1"><c r="A1" s="1"><v>45656</v></c><c r="AB1" s="1"><v>1e300</v></c></row>)", {}, styles);
  try {
    TSpreadsheet::Load(path);
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message, "Não foi possível ler a planilha \"" + path +
                             "\": a célula AB1 tem o número 1E300 num formato de data, e não há data com esse número.");
  }
  const TSpreadsheet first = TSpreadsheet::Load(path, TSheetChoice{}, 2);
  EXPECT_EQ(first.Cell(1, 1), "30/12/2024");
}

// Excel's dimensions record is a hint its writers may get wrong: the cells themselves are read.
TEST(Spreadsheet, AnXlsWhoseDimensionsUnderstateItsCellsIsReadWhole) {
  std::ifstream in(Fixture("traceability.xls"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = bytes.find(std::string("\x00\x02\x0E\x00", 4));
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at + 4, 14, std::string("\0\0\0\0\x01\0\0\0\0\0\x01\0\0\0", 14));
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-kelda_dimensions.xls";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_EQ(TSpreadsheet::Load(path).Rows(), TSpreadsheet::Load(Fixture("traceability.xls")).Rows());
  EXPECT_EQ(TSpreadsheet::Load(path).RowCount(), 4);
}

TEST(Spreadsheet, RefusalsNameTheFileInPortuguese) {
  const std::string missing = Fixture("missing.xlsm");
  try {
    TSpreadsheet::Load(missing);
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message, "Não foi possível ler a planilha \"" + missing + "\": o arquivo ou a pasta não existe.");
  }
  const std::string text = ::testing::TempDir() + std::to_string(::getpid()) + "-kelda_text.xls";
  std::ofstream(text) << "SEQUENCIA;BANDA\n";
  try {
    TSpreadsheet::Load(text);
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message, "Não foi possível ler a planilha \"" + text +
                             "\": o arquivo não é uma planilha do Excel (.xls, .xlsx ou .xlsm).");
  }
}

// The address space the process has now, to give a child a bound above it.
std::size_t AddressSpace() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmSize:"))
      return std::stoul(line.substr(7)) * 1024;
  return 0;
}

// Small files that inflate to much more, read in a child process with 100 MB of address space above what it has
// (in the release build: the sanitizer's shadow memory alone is larger): each is read or refused by name.
TEST(Spreadsheet, SmallHostileFilesAreReadWithinBoundedMemoryOrRefusedByName) {
  std::string cells;
  for (int i = 1; i <= 400; ++i)
    cells += "<row r=\"" + std::to_string(i) + "\"><c r=\"A" + std::to_string(i) + "\" t=\"s\"><v>0</v></c></row>";
  std::string right;
  for (int i = 1; i <= 1500; ++i)
    right += "<row r=\"" + std::to_string(i) + "\"><c r=\"XFD" + std::to_string(i) +
             "\" t=\"inlineStr\"><is><t>x</t></is></c></row>";
  // Each part within its bound, the two together past what is kept.
  std::string many, inline_cells;
  for (int i = 0; i < 700; ++i) {
    many += "<si><t>" + std::to_string(i) + std::string(30000, 'A') + "</t></si>";
    inline_cells += "<row r=\"" + std::to_string(i + 1) + "\"><c r=\"A" + std::to_string(i + 1) +
                    "\" t=\"inlineStr\"><is><t>" + std::string(30000, 'B') + "</t></is></c></row>";
  }
  struct Case {
    const char* Name;
    std::string Path;
    int Columns;
    const char* Outcome; // what the child reports, or the end of the refusal
  };
  const Case cases[] = {
      {"one huge shared string in 400 cells",
       WriteXlsx("kelda_huge_string.xlsx", cells, "<si><t>" + std::string(12 << 20, 'A') + "</t></si>"), 13,
       "um texto da planilha passa de 32767 caracteres, mais do que uma célula comporta; o arquivo está danificado."},
      {"a cell in column XFD on each of 1500 rows", WriteXlsx("kelda_xfd.xlsx", right), 13, "1500 rows, 0 columns"},
      {"the same, every column kept", WriteXlsx("kelda_xfd.xlsx", right), 0, "1500 rows, 16384 columns"},
      {"a sheet that inflates past its bound",
       WriteXlsx("kelda_inflates.xlsx", std::string(33 << 20, ' ') + "<row r=\"1\"/>"), 13,
       "o conteúdo de xl/worksheets/sheet1.xml passa de 32 MB descompactado, mais do que se lê de uma planilha."},
      {"shared strings past the bound", WriteXlsx("kelda_many.xlsx", inline_cells, many), 13,
       "os textos e as células da planilha passam de 32 MB, mais do que se lê de uma planilha."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_LT(std::filesystem::file_size(c.Path), 150u * 1024);
    [[maybe_unused]] const std::size_t bound = AddressSpace() + (std::size_t{100} << 20);
    std::string outcome;
    try {
      outcome = RunInChildProcess(
          [&] {
#if !defined(__SANITIZE_ADDRESS__)
            const rlimit limit{bound, bound};
            setrlimit(RLIMIT_AS, &limit);
#endif
            const TSpreadsheet sheet = TSpreadsheet::Load(c.Path, TSheetChoice::First, c.Columns);
            return std::to_string(sheet.RowCount()) + " rows, " + std::to_string(sheet.ColCount()) + " columns";
          },
          "the reader ended the child");
    } catch (const EInOutError& e) {
      outcome = e.Message;
    }
    EXPECT_TRUE(outcome.ends_with(c.Outcome)) << outcome;
  }
}

} // namespace
