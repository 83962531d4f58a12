// The banded pages a person reaches through kelda-host, read from the PDF's own glyphs and clips: the listing,
// the pre-receiving report, the file-layout and traced-items reports and the slips of the demo never cut a
// number; the listing's numbers and codes at the widest their table columns hold print whole; the pre-receiving
// report prints its codes at their widest whole, or is refused naming the order, the product and the field, with
// no PDF written.

#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fixtures/banded_glyphs.h"

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;

namespace {

class BandedPages : public HostProgram {
protected:
  BandedPages() : HostProgram("banded") {}

  // How often the value shows whole over the PDF's pages, and every number cut on them.
  static int TimesWhole(const std::vector<test::pdf::Page>& pages, const std::string& value) {
    int times = 0;
    for (const test::pdf::Page& page : pages)
      times += test::banded::TimesWhole(page, value);
    return times;
  }
  static std::vector<std::string> CutNumbers(const std::vector<test::pdf::Page>& pages) {
    std::vector<std::string> cut;
    for (const test::pdf::Page& page : pages)
      for (const std::string& number : test::banded::CutNumbers(page))
        cut.push_back(number);
    return cut;
  }
  Outcome PreReceiving(const std::string& pdf) const {
    return Host({"receiving", "--db", Db(), "--order", "502", "--action", "pre-recebimento", "--out", pdf});
  }
};

TEST_F(BandedPages, TheDemosPagesCutNoNumber) {
  InitDemo();
  const std::string out = Out();
  ASSERT_EQ(Host({"listing", "--db", Db(), "--out", out + "/listagem.pdf"}).Code, 0);
  ASSERT_EQ(PreReceiving(out + "/pre-recebimento.pdf").Code, 0);
  ASSERT_EQ(Host({"receiving", "--db", Db(), "--order", "502", "--action", "layout-rastreados", "--out",
                  out + "/rastreados.pdf"})
                .Code,
            0);
  // Order 501's supplier with a layout of fields, whose report the "Layout" button opens.
  Sql("UPDATE KELDA_MAT.FORNECEDOR SET ID_LAYOUT_ARQUIVO_EXP_REC = 7 WHERE CODIGO_FORNECEDOR = 201");
  ASSERT_EQ(
      Host({"receiving", "--db", Db(), "--order", "501", "--action", "layout", "--out", out + "/layout.pdf"}).Code, 0);
  const char* source = std::getenv("KELDA_SOURCE_DIR");
  const std::string boletos = std::string(source != nullptr ? source : ".") + "/erp/demo/boletos/";
  for (const char* bank : {"104", "341", "001"}) {
    const Outcome run =
        Host({"slips", "--bank", bank, "--titles", boletos + "titulos-" + bank + ".json", "--pdf", out + "/boletos"});
    ASSERT_EQ(run.Code, 0) << run.Err;
  }
  int pdfs = 0, numbers = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(out)) {
    if (e.path().extension() != ".pdf")
      continue;
    SCOPED_TRACE(e.path().string());
    ++pdfs;
    const std::vector<test::pdf::Page> pages = test::pdf::ReadPdf(e.path());
    EXPECT_EQ(CutNumbers(pages), std::vector<std::string>{});
    for (const test::pdf::Page& page : pages)
      for (const test::banded::Run& run : test::banded::Runs(page))
        numbers += run.Text.find_first_of("0123456789") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(pdfs, 10);
  EXPECT_GT(numbers, 200);
}

// The sequence of NUMBER(10), the code of VARCHAR2(20) in digits and the S.I.F. of NUMBER(6), at their widest
// and their most negative: every one prints whole, the page turning to landscape to hold the columns.
TEST_F(BandedPages, TheListingPrintsItsTablesWidestNumbersAndCodesWhole) {
  InitDemo();
  Sql("UPDATE KELDA_VEN.PRODUTO SET SEQUENCIAL_PRODUTO = -9999999999, CODIGO_PRODUTO = '88888888888888888888', "
      "SIF = -999999 WHERE CODIGO_PRODUTO = '1001'");
  Sql("UPDATE KELDA_VEN.PRODUTO SET SEQUENCIAL_PRODUTO = 9999999999, CODIGO_PRODUTO = '00000000000000000000', "
      "SIF = 999999 WHERE CODIGO_PRODUTO = '1002'");
  const std::string pdf = Out() + "/listagem.pdf";
  const Outcome run = Host({"listing", "--db", Db(), "--out", pdf});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_THAT(run.Out, HasSubstr(": 28 products, 1 page(s)"));
  const std::vector<test::pdf::Page> pages = test::pdf::ReadPdf(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_GT(pages[0].Width, pages[0].Height);
  for (const char* value :
       {"-9999999999", "9999999999", "88888888888888888888", "00000000000000000000", "-999999", "999999"}) {
    SCOPED_TRACE(value);
    EXPECT_GE(TimesWhole(pages, value), 1);
  }
  EXPECT_EQ(CutNumbers(pages), std::vector<std::string>{});
}

// The document (a NUMBER(10) and a series of three digits, as the order's look-ups take it) and the plate
// (VARCHAR2(10)) at their widest fit their boxes whole; a product code longer than its column holds refuses the report
// with the order, the product and the field, and nothing is written.
TEST_F(BandedPages, ThePreReceivingReportPrintsItsCodesWholeOrIsRefusedNamingThem) {
  InitDemo();
  Sql("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET NUMERO_NOTA_ENTRADA = -9999999999, SERIE = '888', "
      "PLACA_VEICULO = 'WWWWWWWWWW' WHERE ID_RECEPCAO_PRODUTO = 502");
  Sql("UPDATE KELDA_VEN.PRODUTO SET CODIGO_PRODUTO = '888888888888888' WHERE CODIGO_PRODUTO = '3001'");
  const std::string pdf = (dir_ / "pre-recebimento.pdf").string();
  const Outcome whole = PreReceiving(pdf);
  ASSERT_EQ(whole.Code, 0) << whole.Err;
  const std::vector<test::pdf::Page> pages = test::pdf::ReadPdf(pdf);
  for (const char* value : {"-9999999999 - 888", "WWWWWWWWWW", "888888888888888"}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(TimesWhole(pages, value), 1);
  }
  EXPECT_EQ(CutNumbers(pages), std::vector<std::string>{});

  fs::remove(pdf);
  Sql("UPDATE KELDA_VEN.PRODUTO SET CODIGO_PRODUTO = '12345678901234567890' WHERE CODIGO_PRODUTO = '3002'");
  const Outcome refused = PreReceiving(pdf);
  EXPECT_EQ(refused.Code, 1);
  EXPECT_EQ(refused.Err, "kelda-host: Falha na geração do Relatório. (O valor \"12345678901234567890\" não cabe "
                         "inteiro no campo \"Código do produto\" (um número ou código nunca é impresso cortado) - "
                         "ordem de recebimento 502, produto 12345678901234567890).\n");
  EXPECT_FALSE(fs::exists(pdf));
}

} // namespace
