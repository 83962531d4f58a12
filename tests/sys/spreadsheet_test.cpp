#include "platform/sys/spreadsheet.h"

#include "platform/sys/exceptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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
  const std::string path = ::testing::TempDir() + "kelda_not_a_sheet.xls";
  std::ofstream(path) << "SEQUENCIA;BANDA\n1;2\n";
  EXPECT_THROW(TSpreadsheet::Load(path), EInOutError);
  std::ofstream(path, std::ios::trunc) << "PK\x03\x04 broken";
  EXPECT_THROW(TSpreadsheet::Load(path), EInOutError);
  std::ofstream(path, std::ios::trunc) << "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 broken";
  EXPECT_THROW(TSpreadsheet::Load(path), EInOutError);
  std::remove(path.c_str());
  EXPECT_THROW(TSpreadsheet::Load(Fixture("missing.xlsm")), EInOutError);
}

} // namespace
