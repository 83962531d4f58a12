#include "platform/sys/spreadsheet.h"

#include "platform/sys/exceptions.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <zip.h>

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
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-" + "kelda_not_a_sheet.xls";
  std::ofstream(path) << "SEQUENCIA;BANDA\n1;2\n";
  EXPECT_THROW(TSpreadsheet::Load(path), EInOutError);
  std::ofstream(path, std::ios::trunc) << "PK\x03\x04 broken";
  EXPECT_THROW(TSpreadsheet::Load(path), EInOutError);
  std::ofstream(path, std::ios::trunc) << "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 broken";
  EXPECT_THROW(TSpreadsheet::Load(path), EInOutError);
  std::remove(path.c_str());
  EXPECT_THROW(TSpreadsheet::Load(Fixture("missing.xlsm")), EInOutError);
}

// A minimal workbook whose first sheet is the given sheetData.
std::string WriteXlsx(const std::string& name, const std::string& sheet_data) {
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
      EXPECT_NE(std::string(e.Message).find("The file is damaged."), std::string::npos) << e.Message;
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
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-" + "kelda_damaged.xls";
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

} // namespace
