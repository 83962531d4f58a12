/*
 * Tests the report layout engine. Bands are created on a TReport and elements are added to them,
 * then Prepare lays the report out into TPreparedPage objects. Each page holds the bands it
 * printed and the items drawn, at absolute pixel positions. A4 is 794 x 1123 px, and 10 mm margins
 * take 38 px. Prepare may be called again after settings change, and each call rebuilds the pages,
 * which several tests use to compare two layouts of one report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/report.h"
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "report_fixtures.h"

using namespace kelda;
using kelda::test::TRowsDataSet;

namespace {

// Passes the band to the element's constructor and sets its name and bounds in band pixels. The
// pointer is not freed here.
template <class T>
T* Add(TReportBand* band, const std::string& name, double left, double top, double width, double height) {
  auto* e = new T(band);
  e->SetName(name);
  e->Left = left;
  e->Top = top;
  e->Width = width;
  e->Height = height;
  return e;
}

// Builds rows numbered from 1 with names "Cliente n". A count of 0 gives no rows.
std::vector<std::pair<int, std::string>> Rows(int count) {
  std::vector<std::pair<int, std::string>> rows;
  for (int i = 1; i <= count; ++i)
    rows.emplace_back(i, "Cliente " + std::to_string(i));
  return rows;
}

// A listing: page header with a title, column header, one detail line per row, page footer with the page
// number. Margins 10 mm: 38 px; the page is 1123 px high.
struct Listing {
  // Band heights are 50 for the page header, 20 for the column header, 17 for the detail and 30
  // for the footer; the page arithmetic in the tests below uses them. The dataset is opened before
  // being attached to the report.
  explicit Listing(int rows) : data(Rows(rows)) {
    data.Open();
    report.DataSet = &data;
    report.ReportTitle = "Listagem";
    header = report.CreateBand(TBandType::PageHeader, "QRBand2", 50);
    Add<TRLabel>(header, "QRLabel1", 400, 10, 300, 20)->Caption = "Relação de Clientes";
    columns = report.CreateBand(TBandType::ColumnHeader, "ColumnHeaderBand1", 20);
    Add<TRLabel>(columns, "lblNome", 1, 2, 200, 16)->Caption = "Nome";
    detail = report.CreateBand(TBandType::Detail, "DetailBand1", 17);
    auto* name = Add<TRDBText>(detail, "txtNome", 1, 0, 200, 16);
    name->DataSet = &data;
    name->DataField = "NOME";
    footer = report.CreateBand(TBandType::PageFooter, "QRBand4", 30);
    auto* page = Add<TRSysData>(footer, "QRSysData2", 600, 5, 100, 16);
    page->Data = TRSysDataKind::PageNumber;
    page->Text = "Página: ";
  }
  // Declared before report, so the dataset exists before the report is constructed.
  TRowsDataSet data;
  TReport report{nullptr};
  TReportBand *header, *columns, *detail, *footer;
};

// Collects the detail texts of a page in the order they were laid out.
std::vector<std::string> DetailTexts(const TPreparedPage& page) {
  std::vector<std::string> texts;
  for (const TPageItem& item : page.Items)
    if (item.ElementName == "txtNome")
      texts.push_back(item.Text);
  return texts;
}

TEST(ReportGeometry, A4PagesInPixelsWithMarginsInMillimetres) {
  TReport report(nullptr);
  // 794 - 2 × 38 = 718 px portrait; landscape swaps the sides, giving 1123 - 76 = 1047.
  EXPECT_EQ(report.PageWidth(), 794);
  EXPECT_EQ(report.PageHeight(), 1123);
  EXPECT_EQ(report.PrintableWidth(), 718); // 10 mm margins
  report.Orientation = TROrientation::Landscape;
  EXPECT_EQ(report.PageWidth(), 1123);
  EXPECT_EQ(report.PageHeight(), 794);
  EXPECT_EQ(report.PrintableWidth(), 1047);
}

TEST(ReportLayout, ListingWithHeaderDetailRowsAndPageNumbersInTheFooter) {
  // Body height per page: 1123 - 38 - 38 - 30 (footer) - 50 - 20 = 947 px, 55 detail lines of 17 px.
  Listing listing(60);
  listing.report.Prepare();
  ASSERT_EQ(listing.report.PageCount(), 2);
  const TPreparedPage& first = listing.report.Page(1);
  const TPreparedPage& second = listing.report.Page(2);

  std::vector<std::string> expected;
  // 947 / 17 = 55.7, so 55 whole lines fit on page 1 and the remaining 5 rows go to page 2.
  for (int i = 1; i <= 55; ++i)
    expected.push_back("Cliente " + std::to_string(i));
  EXPECT_EQ(DetailTexts(first), expected);
  EXPECT_EQ(DetailTexts(second),
            (std::vector<std::string>{"Cliente 56", "Cliente 57", "Cliente 58", "Cliente 59", "Cliente 60"}));

  for (const TPreparedPage* page : {&first, &second}) {
    ASSERT_NE(page->FindBand("QRBand2"), nullptr);
    // The page header starts at the top margin, 38, and the column header starts below it, at 38 +
    // 50 = 88.
    EXPECT_EQ(page->FindBand("QRBand2")->Top, 38);
    EXPECT_EQ(page->FindBand("ColumnHeaderBand1")->Top, 88);
    EXPECT_EQ(page->FindBand("QRBand4")->Top, 1123 - 38 - 30); // at the foot of the page
    ASSERT_NE(page->FindText("Relação de Clientes"), nullptr);
  }
  const TPageItem* number = second.FindText("Página: 2");
  ASSERT_NE(number, nullptr);
  // The element's left offset is added to the left margin.
  EXPECT_EQ(number->X, 38 + 600);
  EXPECT_EQ(number->Y, 1123 - 38 - 30 + 5);
  EXPECT_NE(first.FindText("Página: 1"), nullptr);
  // The first detail line starts right below the column header; the text carries its band offset.
  const TPageItem* firstRow = first.FindText("Cliente 1");
  // 38 + 1 for the element's left. 88 + 20 = 108, just below the column header.
  EXPECT_EQ(firstRow->X, 39);
  EXPECT_EQ(firstRow->Y, 108);
  EXPECT_EQ(first.FindText("Cliente 55")->Y, 108 + 54 * 17);
  // Preparing walks the dataset to its end; on failure the stream prints its position and state.
  EXPECT_TRUE(listing.data.Eof()) << listing.data.RecNo() << " " << listing.data.Active() << " "
                                  << listing.data.RecordCount();
}

TEST(ReportLayout, DisabledBandsAndBeforePrintDecisions) {
  Listing listing(3);
  listing.columns->Enabled = false;
  int asked = 0;
  // The detail is asked once for each of the three rows, and row 2 is suppressed.
  listing.detail->BeforePrint = [&](TReportBand* band, bool& print) {
    EXPECT_EQ(band, listing.detail);
    ++asked;
    print = listing.data.FieldByName("CODIGO")->AsInteger() != 2;
  };
  // The handler runs before the header prints, so the changed caption is the one laid out.
  listing.header->BeforePrint = [&](TReportBand*, bool&) {
    listing.report.Element<TRLabel>("QRLabel1")->Caption = "Título trocado";
  };
  listing.report.Prepare();
  ASSERT_EQ(listing.report.PageCount(), 1);
  const TPreparedPage& page = listing.report.Page(1);
  EXPECT_EQ(page.FindBand("ColumnHeaderBand1"), nullptr);
  // 38 + 50: the detail moves up into the room the disabled column header would have taken.
  EXPECT_EQ(page.FindBand("DetailBand1")->Top, 88); // the disabled band takes no room
  EXPECT_EQ(DetailTexts(page), (std::vector<std::string>{"Cliente 1", "Cliente 3"}));
  EXPECT_EQ(asked, 3);
  EXPECT_NE(page.FindText("Título trocado"), nullptr);

  bool reportAsked = false;
  // Vetoing the whole report yields no pages, even though the band handlers are still set.
  listing.report.BeforePrint = [&](TReport*, bool& print) {
    reportAsked = true;
    print = false;
  };
  listing.report.Prepare();
  EXPECT_TRUE(reportAsked);
  EXPECT_EQ(listing.report.PageCount(), 0);
}

TEST(ReportLayout, EmptyDatasetPrintsTheFrameOnlyWhenPrintIfEmpty) {
  Listing listing(0);
  // With no rows, the page frame still prints (headers and footer) and no detail lines do.
  listing.report.Prepare();
  ASSERT_EQ(listing.report.PageCount(), 1);
  EXPECT_TRUE(DetailTexts(listing.report.Page(1)).empty());
  EXPECT_NE(listing.report.Page(1).FindBand("QRBand4"), nullptr);
  listing.report.PrintIfEmpty = false;
  listing.report.Prepare();
  EXPECT_EQ(listing.report.PageCount(), 0);
}

TEST(ReportLayout, HeaderAndFooterOptionsOfTheFirstAndLastPage) {
  Listing listing(60);
  listing.report.Options.FirstPageHeader = false;
  listing.report.Options.LastPageFooter = false;
  listing.report.Prepare();
  ASSERT_EQ(listing.report.PageCount(), 2);
  EXPECT_EQ(listing.report.Page(1).FindBand("QRBand2"), nullptr);
  // With the first page header off, the column header moves up to the top margin.
  EXPECT_EQ(listing.report.Page(1).FindBand("ColumnHeaderBand1")->Top, 38);
  EXPECT_NE(listing.report.Page(1).FindBand("QRBand4"), nullptr);
  EXPECT_NE(listing.report.Page(2).FindBand("QRBand2"), nullptr);
  EXPECT_EQ(listing.report.Page(2).FindBand("QRBand4"), nullptr);
}

TEST(ReportLayout, LandscapePagesHoldFewerRows) {
  Listing listing(60);
  listing.report.Orientation = TROrientation::Landscape;
  listing.report.Prepare();
  // 794 - 76 - 30 - 70 = 618 px of body: 36 rows per page.
  ASSERT_EQ(listing.report.PageCount(), 2);
  // The page width follows the orientation.
  EXPECT_EQ(listing.report.Page(1).Width, 1123);
  EXPECT_EQ(DetailTexts(listing.report.Page(1)).size(), 36u);
  EXPECT_EQ(listing.report.Page(2).FindBand("QRBand4")->Top, 794 - 38 - 30);
}

// The bank slip's form: four bands stacked from a 5 mm top margin with no bottom margin; a band that does
// not fit moves to the next page.
struct SlipForm {
  SlipForm() {
    report.Margins = {5, 0, 10, 10};
    delivery = report.CreateBand(TBandType::Title, "QRBandComprovanteEntrega", 187);
    receipt = report.CreateBand(TBandType::SubDetail, "QRSubDetail1", 367);
    registration = report.CreateBand(TBandType::SubDetail, "QRFichaRegistro", 339);
    compensation = report.CreateBand(TBandType::Summary, "bandDetalhe", 378);
  }
  TReport report{nullptr};
  TReportBand *delivery, *receipt, *registration, *compensation;
};

TEST(ReportLayout, ABandThatDoesNotFitMovesToANewPage) {
  struct Case {
    bool delivery, registration;
    std::vector<std::vector<std::pair<std::string, double>>> pages;
  };
  // With all bands enabled: 19, 19 + 187 = 206, 206 + 367 = 573, and 573 + 339 = 912. Then 912 +
  // 378 = 1290 passes 1123, so bandDetalhe starts page 2 at 19. Without delivery the last band
  // ends at 725 + 378 = 1103, which fits. Without registration it ends at 573 + 378 = 951.
  const Case cases[] = {
      {true,
       true,
       {{{"QRBandComprovanteEntrega", 19}, {"QRSubDetail1", 206}, {"QRFichaRegistro", 573}}, {{"bandDetalhe", 19}}}},
      {false, true, {{{"QRSubDetail1", 19}, {"QRFichaRegistro", 386}, {"bandDetalhe", 725}}}},
      {true, false, {{{"QRBandComprovanteEntrega", 19}, {"QRSubDetail1", 206}, {"bandDetalhe", 573}}}},
  };
  for (const Case& c : cases) {
    SlipForm slip;
    slip.delivery->Enabled = c.delivery;
    slip.registration->Enabled = c.registration;
    slip.report.Prepare();
    ASSERT_EQ(slip.report.PageCount(), static_cast<int>(c.pages.size()));
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
      const auto& bands = slip.report.Page(static_cast<int>(p + 1)).Bands;
      ASSERT_EQ(bands.size(), c.pages[p].size());
      for (std::size_t b = 0; b < bands.size(); ++b) {
        EXPECT_EQ(bands[b].Name, c.pages[p][b].first);
        EXPECT_EQ(bands[b].Top, c.pages[p][b].second) << bands[b].Name;
      }
    }
  }
}

TEST(ReportElements, ZOrderVisibilityAndFramesOnThePage) {
  TReport report(nullptr);
  auto* band = report.CreateBand(TBandType::Title, "Titulo", 100);
  auto* name = Add<TRLabel>(band, "txtNomeBanco", 0, 0, 136, 30);
  name->Caption = "BANCO";
  name->Frame.DrawLeft = name->Frame.DrawRight = true;
  auto* logo = Add<TRImage>(band, "imgLogo", 0, 0, 136, 30);
  logo->Picture = TRasterImage(4, 4, 0xFF0000FF);
  logo->Stretch = true;
  auto* hidden = Add<TRLabel>(band, "txtOculto", 0, 50, 100, 15);
  hidden->Caption = "OCULTO";
  hidden->Visible = false;
  auto* blank = Add<TRImage>(band, "imgVazia", 0, 60, 10, 10); // an empty picture prints nothing
  (void)blank;
  auto* line = Add<TRShape>(band, "QRShape2", 0, 80, 718, 2);
  line->Shape = TRShapeType::HorLine;
  line->Dotted = true;

  auto kinds = [&] {
    report.Prepare();
    std::vector<std::string> names;
    for (const TPageItem& item : report.Page(1).Items)
      names.push_back(item.ElementName);
    return names;
  };
  // The label with left and right frames yields three items, while the hidden label and the empty
  // picture yield none. Items follow the z-order, which starts as creation order.
  EXPECT_EQ(kinds(), (std::vector<std::string>{"txtNomeBanco", "txtNomeBanco", "txtNomeBanco", "imgLogo", "QRShape2"}));
  // Bringing the label to the front moves its items to the end of the list. Sending it back puts
  // them first again.
  name->BringToFront();
  EXPECT_EQ(kinds(), (std::vector<std::string>{"imgLogo", "QRShape2", "txtNomeBanco", "txtNomeBanco", "txtNomeBanco"}));
  name->SendToBack();
  EXPECT_EQ(kinds().front(), "txtNomeBanco");

  const auto& items = report.Page(1).Items;
  const TPageItem& shape = items.back();
  EXPECT_EQ(shape.kind, TPageItem::Kind::Line);
  EXPECT_TRUE(shape.Dotted);
  EXPECT_EQ(shape.Y, 38 + 80 + 1); // a horizontal line runs along the middle of its element
  EXPECT_EQ(shape.W, 718);
  // The name lookup ignores case, and Element<T> also checks the element's type, returning null
  // when it does not match.
  EXPECT_EQ(report.FindElement("TXTNOMEBANCO"), name);
  EXPECT_EQ(report.Element<TRImage>("txtNomeBanco"), nullptr);
}

TEST(ReportElements, AutoSizeLabelsAndStretchingMemosGrowTheirBand) {
  TReport report(nullptr);
  auto* band = report.CreateBand(TBandType::Detail, "Detalhe", 20);
  auto* label = Add<TRLabel>(band, "lbl", 10, 0, 5, 15);
  label->Caption = "Texto que cresce";
  label->AutoSize = true;
  auto* memo = Add<TRMemo>(band, "memo", 10, 0, 200, 15);
  memo->Font.Size = 8;
  for (int i = 0; i < 10; ++i)
    memo->Lines.Add("Linha " + std::to_string(i + 1));
  auto* after = report.CreateBand(TBandType::Summary, "Resumo", 10);
  (void)after;

  report.Prepare();
  // A memo without AutoStretch keeps the band at 20 px, so Resumo follows at 38 + 20.
  const double fixed = report.Page(1).FindBand("Resumo")->Top;
  EXPECT_EQ(fixed, 38 + 20);
  const TPageItem* text = report.Page(1).FindText("Texto que cresce");
  ASSERT_NE(text, nullptr);
  // The AutoSize label grows from 5 px to the width of its text.
  EXPECT_GT(text->W, 60);
  EXPECT_LT(text->W, 150);

  memo->AutoStretch = true;
  report.Prepare();
  const double stretched = report.Page(1).FindBand("Detalhe")->Height;
  EXPECT_GT(stretched, 10 * 10); // ten lines of 8 pt
  // The band grows to fit the ten lines, and the band after it moves down by the same amount.
  EXPECT_EQ(report.Page(1).FindBand("Resumo")->Top, 38 + stretched);
}

TEST(ReportElements, SystemDataPrintsTheDateTimeOfPrintingAndTheTitle) {
  // The clock is fixed so the printed date and time can be compared exactly.
  ScopedClock clock(EncodeDateTime(2024, 1, 5, 14, 3, 9, 0));
  TReport report(nullptr);
  report.ReportTitle = "Inconsistências";
  auto* band = report.CreateBand(TBandType::PageFooter, "Rodape", 20);
  auto* when = Add<TRSysData>(band, "QRSysData1", 0, 0, 200, 15);
  when->Data = TRSysDataKind::DateTime;
  auto* date = Add<TRSysData>(band, "data", 0, 0, 200, 15);
  date->Data = TRSysDataKind::Date;
  date->Text = "Emissão: ";
  auto* title = Add<TRSysData>(band, "titulo", 0, 0, 200, 15);
  title->Data = TRSysDataKind::ReportTitle;
  report.Prepare();
  // DateTime prints date and seconds, Date prints date only after its Text prefix, and ReportTitle
  // prints the report's title. Texts follow element order.
  EXPECT_EQ(report.Page(1).Texts(),
            (std::vector<std::string>{"05/01/2024 14:03:09", "Emissão: 05/01/2024", "Inconsistências"}));
}

TEST(ReportElements, SystemDataTakesADateMaskAndCheckBoxesAreCrossedWhenChecked) {
  ScopedClock clock(EncodeDateTime(2024, 1, 5, 14, 3, 9, 0));
  TReport report(nullptr);
  auto* band = report.CreateBand(TBandType::PageFooter, "Rodape", 20);
  auto* when = Add<TRSysData>(band, "quando", 0, 0, 200, 15);
  // The mask cuts the seconds. The element's Data is left at its default, which here prints the
  // date and time.
  when->DisplayFormat = "dd/mm/yyyy hh:nn";
  auto* page = Add<TRSysData>(band, "pagina", 0, 0, 200, 15);
  page->Data = TRSysDataKind::PageNumber;
  page->DisplayFormat = "dd/mm/yyyy"; // only dates and times take it
  auto* yes = Add<TRCheckBox>(band, "sim", 300, 2, 100, 14);
  yes->Caption = "Recepção";
  yes->Checked = true;
  auto* no = Add<TRCheckBox>(band, "nao", 420, 2, 100, 14);
  no->Caption = "Expedição";
  report.Prepare();
  const TPreparedPage& p = report.Page(1);
  // The page number ignores the date mask and prints "1".
  EXPECT_EQ(p.Texts(), (std::vector<std::string>{"05/01/2024 14:03", "1", "Recepção", "Expedição"}));
  auto count = [&](const std::string& name, TPageItem::Kind kind) {
    return std::count_if(p.Items.begin(), p.Items.end(),
                         [&](const TPageItem& i) { return i.ElementName == name && i.kind == kind; });
  };
  // Each box is one rectangle, and a checked box adds two crossing lines.
  EXPECT_EQ(count("sim", TPageItem::Kind::Rectangle), 1);
  EXPECT_EQ(count("sim", TPageItem::Kind::Line), 2);
  EXPECT_EQ(count("nao", TPageItem::Kind::Rectangle), 1);
  EXPECT_EQ(count("nao", TPageItem::Kind::Line), 0);
  // The caption stands after the box, inside the element.
  const TPageItem* box = nullptr;
  for (const TPageItem& i : p.Items)
    if (i.ElementName == "sim" && i.kind == TPageItem::Kind::Rectangle)
      box = &i;
  const TPageItem* caption = p.FindText("Recepção");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(caption, nullptr);
  // MarginPixels(10) converts the 10 mm left margin, so the box starts at the element's left.
  EXPECT_NEAR(box->X, report.MarginPixels(10) + 300, 1);
  EXPECT_LE(box->H, 14);
  EXPECT_GT(caption->X, box->X + box->W);
  // The caption lies past the box's right edge and within the element's 100 px width.
  EXPECT_LE(caption->X + caption->W, box->X + 100);
}

TEST(ReportElements, DataTextsFollowTheirDatasetAndMissingFieldsFail) {
  TRowsDataSet data({{7, "Frigorífico"}});
  data.Open();
  TReport report(nullptr);
  auto* band = report.CreateBand(TBandType::Title, "Titulo", 20);
  auto* code = Add<TRDBText>(band, "codigo", 0, 0, 50, 15);
  code->DataSet = &data;
  code->DataField = "CODIGO";
  code->Alignment = TRAlignment::Right;
  report.Prepare();
  EXPECT_EQ(report.Page(1).Texts(), (std::vector<std::string>{"7"}));
  EXPECT_EQ(report.Page(1).FindText("7")->Alignment, TRAlignment::Right);
  // The missing field is found only when Prepare runs, not when DataField is set.
  code->DataField = "INEXISTENTE";
  EXPECT_THROW(report.Prepare(), EDatabaseError);
}

TEST(ReportElements, SubDetailBandsWalkTheirRowsForEveryRecordOfTheReport) {
  TRowsDataSet items({{1, "Item A"}, {2, "Item B"}});
  items.Open();
  TReport report(nullptr);
  auto* sub = report.CreateBand(TBandType::SubDetail, "Itens", 20);
  sub->DataSet = &items;
  auto* text = Add<TRDBText>(sub, "item", 0, 0, 100, 15);
  text->DataSet = &items;
  text->DataField = "NOME";
  // With no report dataset the report has a single record, so the sub-detail walks its two rows
  // once.
  report.Prepare(); // no report dataset: one record
  EXPECT_EQ(report.Page(1).Texts(), (std::vector<std::string>{"Item A", "Item B"}));

  TRowsDataSet none({});
  none.Open();
  sub->DataSet = &none;
  text->DataSet = &none;
  report.Prepare();
  // An empty sub-detail still prints its band once unless PrintIfEmpty is off.
  EXPECT_EQ(report.Page(1).Bands.size(), 1u); // prints once when empty
  sub->PrintIfEmpty = false;
  report.Prepare();
  EXPECT_TRUE(report.Page(1).Bands.empty());
}

TEST(ReportElements, EveryPageShowsTheSameTimeOfPrinting) {
  // A clock that moves a minute at every reading.
  struct Ticking : Clock {
    mutable TDateTime now = EncodeDateTime(2024, 1, 5, 14, 0, 0, 0);
    // Every reading moves the clock forward one minute, so the first reading is 14:01:00.
    TDateTime Now() const override { return now += 1.0 / MinsPerDay; }
  };
  SetClock(std::make_shared<Ticking>());
  Listing listing(60);
  auto* when = Add<TRSysData>(listing.footer, "QRSysData1", 300, 5, 200, 16);
  when->Data = TRSysDataKind::DateTime;
  listing.report.Prepare();
  // Clears the ticking clock before the checks.
  SetClock(nullptr);
  ASSERT_EQ(listing.report.PageCount(), 2);
  // Both pages show the first reading, so the time of printing is taken once per Prepare and
  // shared by every page.
  EXPECT_NE(listing.report.Page(1).FindText("05/01/2024 14:01:00"), nullptr);
  EXPECT_NE(listing.report.Page(2).FindText("05/01/2024 14:01:00"), nullptr);
}

} // namespace
