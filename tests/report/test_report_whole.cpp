// Numbers and codes on banded pages: a value that must print whole is drawn whole inside its box, or the report is
// refused before anything is drawn, naming the field, its value, the record and what the report prints. Texts
// still end at their box.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/report/report.h"
#include "platform/report/report_design.h"
#include "report_fixtures.h"
#include "tests/fixtures/banded_glyphs.h"

using namespace kelda;
using namespace kelda::test;

namespace {

namespace fs = std::filesystem;

// The exact width of the text in the label's font: a box of it holds the text, a box a pixel narrower does not.
double Exact(const std::string& text, const TRFont& font) {
  return report_detail::TextWidth(text, font);
}

TRLabel* Label(TReportBand* band, const std::string& name, const std::string& caption, double width,
               TRAlignment alignment) {
  auto* label = new TRLabel(band);
  label->SetName(name);
  label->Caption = caption;
  label->Left = 20;
  label->Top = 10;
  label->Width = width;
  label->Height = 15;
  label->Font.Size = 8;
  label->Alignment = alignment;
  label->Whole = true;
  return label;
}

TEST(ReportWhole, ANumberWiderThanItsBoxRefusesTheReportWhateverItsAlignment) {
  const std::string number = "2026000123456789012345678";
  TRFont font;
  font.Size = 8;
  const double exact = Exact(number, font);
  struct Case {
    TRAlignment Alignment;
    double Width;
    bool Fits;
  };
  const Case cases[] = {{TRAlignment::Left, exact, true},        {TRAlignment::Center, exact, true},
                        {TRAlignment::Right, exact, true},       {TRAlignment::Left, exact - 1, false},
                        {TRAlignment::Center, exact - 1, false}, {TRAlignment::Right, exact - 1, false},
                        {TRAlignment::Center, 103, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.Alignment)) + " in " + std::to_string(c.Width));
    TReport report(nullptr);
    auto* band = report.CreateBand(TBandType::Title, "Titulo", 100);
    Label(band, "txtNumeroDocumento", number, c.Width, c.Alignment)->Description = "Número do Documento";
    if (c.Fits) {
      report.Prepare();
      ASSERT_EQ(report.PageCount(), 1);
      EXPECT_EQ(report.Page(1).Items[0].Text, number);
      EXPECT_TRUE(report.Page(1).Items[0].Whole);
      continue;
    }
    try {
      report.Prepare();
      ADD_FAILURE() << "printed a number its box cuts";
    } catch (const EReportCut& e) {
      EXPECT_EQ(e.Field, "Número do Documento");
      EXPECT_EQ(e.Value, number);
      EXPECT_EQ(e.Message, "O valor \"" + number +
                               "\" não cabe inteiro no campo \"Número do Documento\" (um número ou código nunca é "
                               "impresso cortado)");
    }
    EXPECT_FALSE(report.Prepared());
    EXPECT_EQ(report.PageCount(), 0);
  }
}

// Below the line, a line break, wrapping: each would cut the number, so each refuses; a text in the same box
// prints and ends at its box.
TEST(ReportWhole, ANumberIsNeverCutBelowNorBrokenOverLinesWhileATextEndsAtItsBox) {
  struct Case {
    const char* Name;
    std::string Caption;
    double Height;
    bool WordWrap;
    bool Fits;
  };
  const Case cases[] = {
      {"one line in its height", "12345", 15, false, true},
      {"a box lower than its line", "12345", 9, false, false},
      {"a line break", "12345\n678", 15, false, false},
      {"wrapped where it does not fit", "123456789012345678901234567890", 30, true, false},
      {"a wrapping label that fits on one line", "12345", 15, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (bool whole : {true, false}) {
      TReport report(nullptr);
      auto* band = report.CreateBand(TBandType::Title, "Titulo", 100);
      TRLabel* label = Label(band, "txtValor", c.Caption, 60, TRAlignment::Left);
      label->Height = c.Height;
      label->WordWrap = c.WordWrap;
      label->Whole = whole;
      if (!whole || c.Fits) {
        report.Prepare();
        EXPECT_EQ(report.Page(1).Items[0].Text, c.Caption);
      } else {
        EXPECT_THROW(report.Prepare(), EReportCut);
      }
    }
  }
}

// A data text of a number or a date field, and the date, time and page number of printing, print whole without
// being told; a text field and the report's title are texts.
TEST(ReportWhole, NumberAndDateFieldsAndTheSystemsNumbersAreWholeWithoutBeingTold) {
  TRowsDataSet rows({{1, "A"}});
  rows.Open();
  TReport report(nullptr);
  auto* band = report.CreateBand(TBandType::Title, "Titulo", 100);
  auto* codigo = new TRDBText(band);
  codigo->DataSet = &rows;
  codigo->DataField = "CODIGO";
  auto* nome = new TRDBText(band);
  nome->DataSet = &rows;
  nome->DataField = "NOME";
  auto* sys = new TRSysData(band);
  auto* titulo = new TRSysData(band);
  titulo->Data = TRSysDataKind::ReportTitle;
  EXPECT_TRUE(codigo->DrawnWhole());
  EXPECT_EQ(codigo->FieldTitle(), "CODIGO");
  EXPECT_FALSE(nome->DrawnWhole());
  for (TRSysDataKind kind :
       {TRSysDataKind::DateTime, TRSysDataKind::Date, TRSysDataKind::Time, TRSysDataKind::PageNumber}) {
    sys->Data = kind;
    EXPECT_TRUE(sys->DrawnWhole());
  }
  EXPECT_FALSE(titulo->DrawnWhole());
  nome->Whole = true;
  EXPECT_TRUE(nome->DrawnWhole());
}

// The refusal names the line of the report's records that does not fit (or what the report says of it) and
// what the report prints; the first lines that fit are no excuse, the last ones are not reached.
TEST(ReportWhole, ARefusalNamesTheRecordAndWhatTheReportPrints) {
  TRowsDataSet rows({{7, "A"}, {12345678, "B"}, {9, "C"}});
  rows.Open();
  for (bool described : {false, true}) {
    TReport report(nullptr);
    report.DataSet = &rows;
    report.Subject = "ordem de recebimento 502";
    if (described)
      report.DescribeRecord = [&] { return "produto " + rows.FieldByName("NOME")->AsString(); };
    auto* detail = report.CreateBand(TBandType::Detail, "Detalhe", 18);
    auto* codigo = new TRDBText(detail);
    codigo->DataSet = &rows;
    codigo->DataField = "CODIGO";
    codigo->Width = 30;
    codigo->Description = "Código";
    try {
      report.Prepare();
      ADD_FAILURE() << "printed a code its column cuts";
    } catch (const EReportCut& e) {
      EXPECT_EQ(e.Message, std::string("O valor \"12345678\" não cabe inteiro no campo \"Código\" (um número ou "
                                       "código nunca é impresso cortado) - ordem de recebimento 502, ") +
                               (described ? "produto B" : "linha 2"));
    }
    EXPECT_EQ(report.PageCount(), 0);
  }
}

TEST(ReportWhole, ASubDetailRowIsNamedByItsPlaceAndALongValueByItsStart) {
  TRowsDataSet master({{1, "A"}});
  master.Open();
  TRowsDataSet rows({{1, "A"}, {2, std::string(200, '9')}});
  rows.Open();
  TReport report(nullptr);
  report.DataSet = &master;
  auto* sub = report.CreateBand(TBandType::SubDetail, "Itens", 18);
  sub->DataSet = &rows;
  auto* nome = new TRDBText(sub);
  nome->DataSet = &rows;
  nome->DataField = "NOME";
  nome->Whole = true;
  try {
    report.Prepare();
    ADD_FAILURE() << "printed a code its column cuts";
  } catch (const EReportCut& e) {
    EXPECT_EQ(e.Message, "O valor \"" + std::string(40, '9') +
                             "... (200 caracteres)\" não cabe inteiro no campo \"NOME\" (um número ou código nunca é "
                             "impresso cortado) - linha 2");
    EXPECT_EQ(e.Value, std::string(200, '9'));
  }
}

// On the PDF itself, every glyph of a number that just fits its box lies inside the box's clip, whatever the
// alignment; a text ends at its box, and a number printed as a text would be is seen cut.
TEST(ReportWhole, ANumberThatFitsIsDrawnWholeInThePdf) {
  const std::string number = "99.999.999,99";
  TRFont font;
  font.Size = 8;
  TReport report(nullptr);
  auto* band = report.CreateBand(TBandType::Title, "Titulo", 200);
  TRLabel* left = Label(band, "esquerda", number, Exact(number, font), TRAlignment::Left);
  TRLabel* centre = Label(band, "centro", number, Exact(number, font), TRAlignment::Center);
  centre->Top = 40;
  TRLabel* right = Label(band, "direita", number, Exact(number, font), TRAlignment::Right);
  right->Top = 70;
  TRLabel* text = Label(band, "texto", "MERCADO BOA VISTA LTDA", 40, TRAlignment::Left);
  text->Top = 100;
  text->Whole = false;
  // What the engine drew before: a number taken for a text, centred in a box narrower than it, both ends cut.
  TRLabel* cut = Label(band, "cortado", "2026000123456789012345678", 103, TRAlignment::Center);
  cut->Top = 130;
  cut->Whole = false;
  (void)left;
  const fs::path pdf = TempPath("whole.pdf");
  report.SaveToPDF(pdf.string());
  const std::vector<pdf::Page> pages = pdf::ReadPdf(pdf);
  fs::remove(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(banded::TimesWhole(pages[0], number), 3);
  EXPECT_EQ(banded::TimesWhole(pages[0], "MERCADO BOA VISTA LTDA"), 0);
  EXPECT_EQ(banded::CutNumbers(pages[0]), std::vector<std::string>{"2026000123456789012345678"});
}

// A page changed after it was laid out is refused as it is drawn, before the file is given its name.
TEST(ReportWhole, APageChangedAfterItsLayoutIsRefusedAsItIsDrawnAndNoFileIsWritten) {
  TReport report(nullptr);
  auto* band = report.CreateBand(TBandType::Title, "Titulo", 100);
  Label(band, "txtValor", "12345", 60, TRAlignment::Right);
  report.Prepare();
  const_cast<TPreparedPage&>(report.Page(1)).Items[0].Text = "1234567890123456789012345";
  const fs::path pdf = TempPath("changed.pdf");
  EXPECT_THROW(report.SaveToPDF(pdf.string()), EReportCut);
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_THROW((void)report.PagePicture(1), EReportCut);
}

TEST(ReportWhole, ADesignMarksANumberAndNamesIt) {
  static constexpr TPropriedadeDesenho Codigo[] = {{"Whole", "True"}, {"Description", "Código do produto"}};
  const TComponenteDesenho desenho[] = {
      {.Classe = Banda<TBandType::Title>, .Nome = "Titulo", .Limites = TLimites{0, 0, 0, 40}},
      {.Classe = Elemento<TRDBText>,
       .Nome = "dbCodigo",
       .Pai = "Titulo",
       .Limites = TLimites{0, 2, 90, 14},
       .Propriedades = Codigo}};
  TReport report(nullptr);
  ConstroiRelatorio(report, desenho);
  auto* codigo = report.Element<TRDBText>("dbCodigo");
  ASSERT_NE(codigo, nullptr);
  EXPECT_TRUE(codigo->Whole);
  EXPECT_EQ(codigo->FieldTitle(), "Código do produto");
}

} // namespace
