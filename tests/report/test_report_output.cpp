/*
 * Tests that a report built from bands and items comes out right as page pictures, image files,
 * PDF files, previews and print jobs. Most tests build a report in memory, call Prepare or an
 * output method that prepares first, then use Ink to count dark pixels in rectangles of a 96 dpi
 * page picture. At that resolution an A4 page is 794 x 1123 px, and the 10 mm margins put each
 * band's origin at (38, 38). Checks that need pdftoppm, pdfinfo or pdffonts run only when HaveTool
 * finds the tool. The print tests point the spool and TMPDIR at temporary folders, restore them
 * afterwards and call Printer().Refresh() around the change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/report/report.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/printers.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/graphics.h"
#include "report_fixtures.h"
#include "tests/fixtures/picture_ink.h"
#include "tests/fixtures/print_server.h"

using namespace kelda;
using namespace kelda::test;

namespace {

// A two-page report: a black box and a caption on page 1, a second summary band forced to page 2.
struct TwoPages {
  // The 1000 px title band plus the 200 px summary band come to 1200 px, more than the 1123 - 76 =
  // 1047 px between the margins, so the summary lands on page 2.
  TwoPages() {
    auto* title = report.CreateBand(TBandType::Title, "Titulo", 1000);
    auto* box = new TRShape(title);
    box->SetName("caixa");
    box->Left = 100;
    box->Top = 100;
    box->Width = 200;
    box->Height = 100;
    // With the brush not clear the box is filled solid, so every pixel inside it counts as ink.
    box->BrushClear = false;
    box->BrushColor = kRBlack;
    auto* caption = new TRLabel(title);
    caption->SetName("legenda");
    caption->Left = 100;
    caption->Top = 400;
    caption->Width = 400;
    caption->Height = 30;
    // The accented caption makes the text drawing handle characters outside ASCII.
    caption->Caption = "Relação Inconsistências Contabilização";
    caption->Font.Size = 14;
    caption->Font.Bold = true;
    auto* summary = report.CreateBand(TBandType::Summary, "Resumo", 200);
    auto* last = new TRLabel(summary);
    last->Caption = "Fim";
  }
  TReport report{nullptr};
};

TEST(ReportPictures, PagePictureShowsTheItemsWhereTheLayoutPutThem) {
  TwoPages doc;
  doc.report.Prepare();
  ASSERT_EQ(doc.report.PageCount(), 2);
  // Pages are numbered from 1, and the default resolution is 96 dpi: 210 mm gives 794 px and 297
  // mm gives 1123 px.
  const TRasterImage picture = doc.report.PagePicture(1);
  EXPECT_EQ(picture.Width(), 794);
  EXPECT_EQ(picture.Height(), 1123);
  // The box lies 100 px inside the band, whose corner sits at the 10 mm margins (38, 38).
  EXPECT_EQ(Ink(picture, 140, 140, 336, 236), 196 * 96);
  // Nothing is drawn above the box.
  EXPECT_EQ(Ink(picture, 0, 0, 794, 130), 0);
  // The caption's ink stays inside its rectangle.
  EXPECT_GT(Ink(picture, 138, 438, 538, 468), 300);
  EXPECT_EQ(Ink(picture, 540, 430, 794, 480), 0);

  // At 192 dpi both sides double: 794 * 2 = 1588 and 1123 * 2 = 2246.
  const TRasterImage twice = doc.report.PagePicture(1, 192);
  EXPECT_EQ(twice.Width(), 1588);
  EXPECT_EQ(twice.Height(), 2246);
  // The report has only two pages, so page 3 is out of range.
  EXPECT_THROW(doc.report.PagePicture(3), EListError);
}

TEST(ReportPictures, AStretchedPictureKeepsItsProportionsWhenAsked) {
  // A black picture twice as high as wide in a square frame at (100, 100) of the band (138, 138 on the page).
  TReport report(nullptr);
  auto* band = report.CreateBand(TBandType::Title, "Titulo", 400);
  auto* image = new TRImage(band);
  image->Left = 100;
  image->Top = 100;
  image->Width = 200;
  image->Height = 200;
  image->Stretch = true;
  // The image is 10 x 20 and fully opaque black, so it is twice as high as it is wide.
  image->Picture = TRasterImage(10, 20, 0xFF000000);
  report.Prepare();
  const TRasterImage distorted = report.PagePicture(1);
  // When only Stretch is set, the picture fills the whole 200 x 200 frame and ignores its 1:2
  // shape.
  EXPECT_GT(Ink(distorted, 140, 140, 336, 336), 190 * 190) << "stretched over the whole frame";

  // When the aspect ratio is kept, the 200 px height limits the scale to 10x, so the picture is
  // 100 x 200; Center then moves it (200 - 100) / 2 = 50 px right, from 138 + 50 = 188 to 288.
  image->MaintainAspectRatio = true;
  image->Center = true;
  report.Prepare();
  const TRasterImage kept = report.PagePicture(1);
  // 100 x 200 in the middle of the frame: x 188 to 288.
  EXPECT_GT(Ink(kept, 192, 140, 284, 336), 90 * 190);
  // The 50 px strips on either side of the centred picture must stay blank.
  EXPECT_EQ(Ink(kept, 138, 138, 184, 338), 0);
  EXPECT_EQ(Ink(kept, 292, 138, 338, 338), 0);
}

TEST(ReportPictures, ASharpPictureKeepsEveryBarsWidthAtPrinterResolutions) {
  // Bars of 1 and 3 pixels with gaps of 1 and 3, stretched to twice their size.
  const std::vector<int> elements = {1, 1, 3, 1, 1, 3, 3, 3, 1, 1, 1, 1, 3, 1, 1};
  int width = 0;
  for (int e : elements)
    width += e;
  TRasterImage bars(width, 10);
  // x adds up the widths of the elements already drawn; the inner loop runs only when i is even,
  // so gaps stay white.
  for (std::size_t i = 0, x = 0; i < elements.size(); x += static_cast<std::size_t>(elements[i++]))
    for (int k = 0; k < elements[i] && i % 2 == 0; ++k)
      for (int y = 0; y < 10; ++y)
        bars.SetPixel(static_cast<int>(x) + k, y, 0xFF000000);
  TReport report(nullptr);
  auto* band = report.CreateBand(TBandType::Title, "Titulo", 400);
  auto* image = new TRImage(band);
  image->Left = 100;
  image->Top = 100;
  // A frame of 2 * 25 = 50 px stretches each element to exactly twice its width.
  image->Width = 2 * width;
  image->Height = 40;
  image->Stretch = true;
  image->Sharp = true;
  image->Picture = bars;
  report.Prepare();
  // The bars' row, and the frame with room on each side, in page pixels: the band starts at the margin (38).
  const int row = 158, left = 120, right = 140 + 2 * width + 20;
  // Each run of ink must match its bar at 2x scale, within one pixel; for example, a 3 px bar at
  // 600 dpi should measure 3 * 2 * 600 / 96 = 37.5 px.
  auto check = [&](const TRasterImage& picture, double dpi, int y) {
    SCOPED_TRACE(dpi);
    const std::vector<double> runs = InkedWidths(picture, y);
    ASSERT_EQ(runs.size(), (elements.size() + 1) / 2);
    for (std::size_t i = 0; i < runs.size(); ++i)
      EXPECT_NEAR(runs[i], elements[2 * i] * 2 * dpi / 96, 1) << "bar " << i;
  };
  // Integer arithmetic gives 158 * 600 / 96 = 987, the same row at 600 dpi.
  check(report.PagePicture(1, 600), 600, row * 600 / 96);
  // The rendered-PDF checks below need pdftoppm; without it the test ends after the raster check.
  if (!HaveTool("pdftoppm"))
    return;
  const auto pdf = TempPath("sharp.pdf");
  report.SaveToPDF(pdf.string());
  for (int dpi : {600, 1200})
    check(RenderedPdf(pdf, dpi, left, row - 2, right - left, 4), dpi, 2 * dpi / 96);
  std::filesystem::remove(pdf);
}

TEST(ReportPictures, OnePixelRulesStayOnePixelWide) {
  TReport report(nullptr);
  auto* band = report.CreateBand(TBandType::Title, "Titulo", 400);
  // Each call adds one line shape to the band.
  auto rule = [&](TRShapeType type, double left, double top, double width, double height) {
    auto* shape = new TRShape(band);
    shape->Shape = type;
    shape->Left = left;
    shape->Top = top;
    shape->Width = width;
    shape->Height = height;
  };
  rule(TRShapeType::HorLine, 0, 36, 717, 1);  // an odd height: the middle falls inside a pixel
  rule(TRShapeType::HorLine, 0, 100, 717, 2); // an even one: on the boundary between two
  rule(TRShapeType::VertLine, 512, 37, 1, 216);
  report.Prepare();
  // The same checks must hold on the colour picture and after conversion to monochrome.
  for (const TRasterImage& page : {report.PagePicture(1), report.PagePicture(1).ToMonochrome()}) {
    // The band starts at 38: the first rule is row 74, the second row 139, the upright one column 550.
    EXPECT_EQ(Ink(page, 0, 0, 794, 74), 0);
    // Row 74 is inked across the rule's full 717 px width, from x 38 to 755.
    EXPECT_EQ(Ink(page, 38, 74, 755, 75), 717);
    // Any single column across rows 70..80 holds exactly one inked pixel, so the rule is one row
    // thick.
    EXPECT_EQ(Ink(page, 100, 70, 101, 80), 1);
    // Across rows 73..76, columns 38..549 (511 of them) each hold one pixel, so the odd-height
    // rule does not spread into a neighbouring row.
    EXPECT_EQ(Ink(page, 38, 73, 549, 76), 511);
    // The 2 px high rule also comes out as a single row, 511 pixels in columns 38..549.
    EXPECT_EQ(Ink(page, 38, 136, 549, 142), 511);
    // The upright rule sits at 38 + 512 = 550; rows 80..290 give 210 pixels.
    EXPECT_EQ(Ink(page, 550, 80, 551, 290), 210); // the upright rule, one pixel wide
    // Of columns 549..551, only 550 is inked: 15 rows give 15 pixels.
    EXPECT_EQ(Ink(page, 549, 80, 552, 95), 15);
  }
}

TEST(ReportPictures, AlignmentAndJustificationOnThePage) {
  // Columns of ink in a row band of the picture: the leftmost and rightmost inked x.
  auto extent = [](const TRasterImage& page, int y0, int y1) {
    int first = page.Width(), last = -1;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < page.Width(); ++x)
        if (Ink(page, x, y, x + 1, y + 1)) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    return std::make_pair(first, last);
  };
  TReport report(nullptr);
  auto* band = report.CreateBand(TBandType::Title, "Titulo", 400);
  auto label = [&](double top, TRAlignment alignment) {
    auto* l = new TRLabel(band);
    l->Left = 100;
    l->Top = top;
    l->Width = 300;
    l->Height = 20;
    l->Caption = "Vencimento";
    l->Alignment = alignment;
  };
  label(0, TRAlignment::Left);
  label(30, TRAlignment::Right);
  label(60, TRAlignment::Center);
  const std::string text = "Após o vencimento cobrar multa de 2,00% e juros de mora de R$ 0,33 ao dia, a partir do "
                           "primeiro dia de atraso.";
  for (bool justify : {false, true}) {
    auto* memo = new TRMemo(band);
    memo->Left = 100;
    memo->Top = justify ? 200 : 100;
    memo->Width = 300;
    memo->Height = 60;
    memo->Font.Size = 8;
    memo->Justify = justify;
    memo->Lines.Add(text);
  }
  report.Prepare();
  const TRasterImage page = report.PagePicture(1);
  // Every label and memo frame spans page x 138..438.
  const int left = 38 + 100, right = 38 + 400;
  // Rows 38..58 hold the left-aligned label (top 0, height 20); the next two ranges hold the
  // labels at tops 30 and 60.
  const auto [l0, l1] = extent(page, 38, 58);
  const auto [r0, r1] = extent(page, 68, 88);
  const auto [c0, c1] = extent(page, 98, 118);
  EXPECT_LE(l0 - left, 2);
  EXPECT_LE(right - r1, 2);
  // The right-aligned caption must start past 288, the middle of the frame, so the word really
  // sits on the right.
  EXPECT_GT(r0, left + 150);
  EXPECT_NEAR((c0 + c1) / 2.0, (left + right) / 2.0, 2);
  // All three labels show the same caption, so the right-aligned ink must be exactly as wide as
  // the left-aligned ink.
  EXPECT_EQ(r1 - r0, l1 - l0);
  // The first line of the justified memo runs to the right edge; the ragged one stops short of it.
  const auto [j0, j1] = extent(page, 38 + 200, 38 + 210);
  const auto [g0, g1] = extent(page, 38 + 100, 38 + 110);
  EXPECT_GE(j1, right - 3);
  EXPECT_LT(g1, right - 5);
  EXPECT_LE(j0 - left, 2);
  EXPECT_LE(g0 - left, 2);
}

TEST(ReportPictures, MonochromeConversionAndCropOfAPagePicture) {
  // The image is 4 x 2 and all white; the first row then gets one test colour per pixel.
  TRasterImage picture(4, 2, 0xFFFFFFFF);
  picture.SetPixel(0, 0, 0xFF202020); // dark grey
  picture.SetPixel(1, 0, 0xFFA0A0A0); // light grey
  picture.SetPixel(2, 0, 0x00000000); // transparent
  picture.SetPixel(3, 0, 0xFF0000FF); // pure blue: dark
  // Dark colours become black, while light grey and the fully transparent pixel become white.
  const TRasterImage mono = picture.ToMonochrome();
  EXPECT_TRUE(mono.Monochrome());
  EXPECT_EQ(mono.Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(mono.Pixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(mono.Pixel(2, 0), 0xFFFFFFFFu);
  EXPECT_EQ(mono.Pixel(3, 0), 0xFF000000u);
  // After conversion, every pixel must be pure black or pure white.
  for (std::uint32_t p : mono.Pixels())
    EXPECT_TRUE(p == 0xFF000000u || p == 0xFFFFFFFFu);

  // The compensation slip cut from the slip's picture: x 35..762, y 720..H, stretched to W x (H - 719).
  TwoPages doc;
  doc.report.Prepare();
  const TRasterImage page = doc.report.PagePicture(1).ToMonochrome();
  // CopyStretched takes source corners and a target size: the rectangle 35..762 by 720..1123 is
  // scaled to 794 x (1123 - 719) = 404.
  const TRasterImage cut = page.CopyStretched(35, 720, 762, page.Height(), page.Width(), page.Height() - 719);
  EXPECT_EQ(cut.Width(), 794);
  EXPECT_EQ(cut.Height(), 404);
  EXPECT_TRUE(cut.Monochrome());
  // A copy at the same size must keep the box's ink count unchanged.
  const TRasterImage top = page.CopyStretched(0, 0, 794, 300, 794, 300);
  EXPECT_EQ(Ink(top, 140, 140, 336, 236), Ink(page, 140, 140, 336, 236));
}

TEST(ReportPictures, ImagesStretchedOwnSizeUnscaledAndCentred) {
  TReport report(nullptr);
  auto* band = report.CreateBand(TBandType::Title, "Titulo", 300);
  // A 10 x 10 black image gives 100 pixels of ink wherever it is drawn at its own size.
  TRasterImage black(10, 10, 0xFF000000);
  auto place = [&](const char* name, double left, double top, double width, double height) {
    auto* image = new TRImage(band);
    image->SetName(name);
    image->Left = left;
    image->Top = top;
    image->Width = width;
    image->Height = height;
    image->Picture = black;
    return image;
  };
  // Stretched over a 40 x 20 frame, the picture fills 800 pixels and nothing outside them.
  place("esticada", 0, 0, 40, 20)->Stretch = true;
  // With AutoSize, the frame shrinks to the picture's 10 x 10 size.
  place("propria", 100, 0, 60, 60)->AutoSize = true;
  // Without stretching or centring, the picture sits unscaled at the frame's top-left corner.
  place("natural", 200, 0, 60, 60);
  // Centred in a 60 px frame, the picture is offset (60 - 10) / 2 = 25 px on each axis, so it
  // covers 325..335.
  place("centrada", 300, 0, 60, 60)->Center = true;
  report.Prepare();
  const TRasterImage picture = report.PagePicture(1);
  const int x = 38, y = 38;
  EXPECT_EQ(Ink(picture, x, y, x + 40, y + 20), 800);
  EXPECT_EQ(Ink(picture, x + 40, y, x + 60, y + 30), 0);
  EXPECT_EQ(Ink(picture, x + 100, y, x + 160, y + 60), 100);
  EXPECT_EQ(Ink(picture, x + 200, y, x + 210, y + 10), 100);
  EXPECT_EQ(Ink(picture, x + 200, y, x + 260, y + 60), 100); // nothing beyond the picture in its frame
  EXPECT_EQ(Ink(picture, x + 325, y + 25, x + 335, y + 35), 100);
  EXPECT_EQ(Ink(picture, x + 300, y, x + 360, y + 60), 100);
  EXPECT_EQ(report.Page(1).Items[1].W, 10); // own size: the frame takes the picture's size
}

TEST(ReportPictures, PicturesLoadFromPngAndBmpFiles) {
  // A 3 x 2 BMP of 24 bits, bottom-up, rows padded to 12 bytes.
  std::string bmp = "BM";
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](std::uint16_t v) {
    bmp += static_cast<char>(v & 0xFF);
    bmp += static_cast<char>(v >> 8);
  };
  // The file size is the 54 header bytes plus 2 rows of 12 bytes, 78 in all. The next fields are
  // reserved, data offset, header size, width 3, height 2, 1 plane, 24 bits, no compression, 24
  // data bytes, 2835 px/m twice, and no palette.
  u32(54 + 24);
  u32(0);
  u32(54);
  u32(40);
  u32(3);
  u32(2);
  u16(1);
  u16(24);
  u32(0);
  u32(24);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  // The bottom row is stored first, and each pixel is in blue, green, red order, so these are red,
  // green and blue. Three zero bytes pad the 9 bytes of pixels up to 12.
  const std::string bottom = std::string("\x00\x00\xFF", 3) + std::string("\x00\xFF\x00", 3) +
                             std::string("\xFF\x00\x00", 3) + std::string(3, '\0');
  const std::string top = std::string(9, '\xFF') + std::string(3, '\0');
  bmp += bottom + top;
  TRasterImage image;
  image.LoadFromBytes(bmp);
  ASSERT_EQ(image.Width(), 3);
  ASSERT_EQ(image.Height(), 2);
  // Row 1 of the decoded image is the bottom row, which comes first in the bottom-up file.
  EXPECT_EQ(image.Pixel(0, 1), 0xFFFF0000u); // red, bottom row
  EXPECT_EQ(image.Pixel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(image.Pixel(2, 1), 0xFF0000FFu);
  EXPECT_EQ(image.Pixel(0, 0), 0xFFFFFFFFu);

  const auto png = TempPath("roundtrip.png");
  image.SaveToPNG(png.string());
  TRasterImage back;
  back.LoadFromFile(png.string());
  EXPECT_EQ(back, image);
  std::filesystem::remove(png);

  // An unknown format, a 60-byte cut of the 78-byte file and a missing path must all raise
  // EInOutError.
  EXPECT_THROW(back.LoadFromBytes("GIF89a"), EInOutError);
  EXPECT_THROW(back.LoadFromBytes(bmp.substr(0, 60)), EInOutError); // truncated
  EXPECT_THROW(back.LoadFromFile("/nonexistent/logo.png"), EInOutError);
}

TEST(ReportFiles, PdfOfA4SheetsWithEveryPageRenderedBack) {
  TwoPages doc;
  const auto pdf = TempPath("two.pdf");
  doc.report.SaveToPDF(pdf.string()); // prepares first
  EXPECT_EQ(ReadFile(pdf).rfind("%PDF-", 0), 0u);
  if (HaveTool("pdfinfo")) {
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    // A4 at 72 points per inch measures 595 x 842 pts.
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
  }
  if (HaveTool("pdffonts")) {
    // Arial is drawn with its metric twin, embedded.
    const std::string fonts = RunCommand("pdffonts '" + pdf.string() + "'");
    EXPECT_NE(fonts.find("LiberationSans-Bold"), std::string::npos) << fonts;
  }
  if (HaveTool("pdftoppm")) {
    const auto base = TempPath("back");
    // pdftoppm adds a page suffix to the base name, so the loop finds the output by its prefix.
    RunCommand("pdftoppm -f 1 -l 1 -r 96 -png '" + pdf.string() + "' '" + base.string() + "'");
    std::filesystem::path rendered;
    for (const auto& entry : std::filesystem::directory_iterator(base.parent_path()))
      if (entry.path().filename().string().rfind(base.filename().string(), 0) == 0)
        rendered = entry.path();
    ASSERT_FALSE(rendered.empty());
    TRasterImage page;
    page.LoadFromFile(rendered.string());
    EXPECT_NEAR(page.Width(), 794, 1);
    EXPECT_NEAR(page.Height(), 1123, 1);
    EXPECT_GT(Ink(page, 142, 142, 334, 234), 190 * 90); // the box, a pixel in from its edges
    EXPECT_EQ(Ink(page, 0, 0, 794, 130), 0);
    EXPECT_GT(Ink(page, 138, 438, 538, 468), 300); // the caption as vector text
    std::filesystem::remove(rendered);
  }
  std::filesystem::remove(pdf);

  // In landscape the sheet's sides swap, so the PDF reports 842 x 595 pts.
  doc.report.Orientation = TROrientation::Landscape;
  doc.report.Prepare();
  doc.report.SaveToPDF(pdf.string());
  if (HaveTool("pdfinfo")) {
    EXPECT_NE(RunCommand("pdfinfo '" + pdf.string() + "'").find("842 x 595 pts"), std::string::npos);
  }
  std::filesystem::remove(pdf);
  EXPECT_THROW(doc.report.SaveToPDF("/nonexistent-folder/r.pdf"), EInOutError);
}

TEST(ReportFiles, PngOfAPageAtAChosenResolution) {
  TwoPages doc;
  const auto png = TempPath("page2.png");
  // At 48 dpi the page is half size: 794 / 2 = 397 and 1123 / 2 = 561.5, which becomes 562.
  doc.report.SavePageToPNG(2, png.string(), 48);
  TRasterImage page;
  page.LoadFromFile(png.string());
  EXPECT_EQ(page.Width(), 397);
  EXPECT_EQ(page.Height(), 562);
  std::filesystem::remove(png);
}

TEST(ReportOutput, PreviewGoesToTheInteractionDriverWithThePreparedPages) {
  TInteractionScript script;
  int seenPages = -1;
  // The callback reads the page count while the preview request is made, so it sees the report
  // already prepared.
  script.OnPreview(
      [&](const PreviewRequest& request) { seenPages = static_cast<TReport*>(request.Report)->PageCount(); });
  TwoPages doc;
  doc.report.ReportTitle = "Boleto";
  doc.report.Preview();
  ASSERT_EQ(script.Previews().size(), 1u);
  EXPECT_EQ(script.Previews()[0].Caption, "Boleto");
  EXPECT_EQ(script.Previews()[0].PageCount, 2);
  EXPECT_EQ(seenPages, 2);
}

// To a laser printer's queue on a print server, the report goes as a PDF for the queue's driver to convert: the
// printer gets its own language (PCL here), never the PDF's source.
TEST(ReportOutput, AQueueWithADriverGetsTheReportInThePrintersLanguage) {
  testing_print::PrintServer server;
  KELDA_REQUIRE_PRINT_SERVER(server);
  // The queue gets a PCL driver; the two Printer().Refresh() calls make the printer list pick up
  // the new queue and then drop it.
  testing_print::Listener& laser = server.AddQueue("Laser", "drv:///sample.drv/generpcl.ppd");
  Printer().Refresh();
  TwoPages doc;
  doc.report.ReportTitle = "Relação Inconsistências Contabilização";
  doc.report.PrinterName = "Laser";
  doc.report.Print();
  testing_print::ExpectOneJobInPcl(server, laser);
  Printer().Refresh();
}

// The document travels through the user's own temporary folder, which no one else may enter, and is gone after
// the print, sent or refused.
TEST(ReportOutput, PrintSendsEachCopyAsAPdfJobToTheNamedPrinter) {
  // Each printer is a folder named after it inside the spool folder set in KELDA_PRINT_SPOOL.
  const auto spool = TempPath("spool");
  std::filesystem::create_directories(spool / "PDF Creator");
  ::setenv("KELDA_PRINT_SPOOL", spool.string().c_str(), 1);
  const auto tmp = TempPath("tmp");
  std::filesystem::create_directories(tmp);
  // The old TMPDIR is saved so it can be restored at the end.
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string earlier = tmpdir != nullptr ? tmpdir : "";
  ::setenv("TMPDIR", tmp.string().c_str(), 1);
  Printer().Refresh();
  TwoPages doc;
  doc.report.ReportTitle = "Boleto";
  doc.report.PrinterName = "PDF Creator";
  // Two copies must produce two separate job files, each holding the whole document.
  doc.report.Copies = 2;
  doc.report.Print();
  std::vector<std::string> jobs;
  for (const auto& entry : std::filesystem::directory_iterator(spool / "PDF Creator"))
    jobs.push_back(ReadFile(entry.path()));
  ASSERT_EQ(jobs.size(), 2u);
  for (const std::string& job : jobs) {
    EXPECT_EQ(job.rfind("%PDF-", 0), 0u);
    // A page count of 2 in the PDF shows that both pages are in each job.
    EXPECT_NE(job.find("/Count 2"), std::string::npos); // both pages
  }
  doc.report.PrinterName.clear();
  // With the name cleared, the printer is chosen by its index in the printer list, which adds a
  // third job.
  doc.report.PrinterIndex = Printer().Printers().IndexOf("PDF Creator");
  doc.report.Copies = 1;
  doc.report.Print();
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(spool / "PDF Creator"), std::filesystem::directory_iterator()),
      3);
  doc.report.PrinterName = "Inexistente";
  EXPECT_THROW(doc.report.Print(), EPrinterError);
  // Each user has a temporary folder named after their effective user id. It must be open to its
  // owner only, and empty once the jobs are sent and the unknown printer has been refused.
  const auto own = tmp / ("kelda-" + std::to_string(::geteuid()));
  EXPECT_EQ(std::filesystem::status(own).permissions(), std::filesystem::perms::owner_all);
  EXPECT_TRUE(std::filesystem::is_empty(own)) << "no document is left";
  // TMPDIR is put back as it was, or removed if it was not set before.
  if (tmpdir != nullptr)
    ::setenv("TMPDIR", earlier.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  ::unsetenv("KELDA_PRINT_SPOOL");
  Printer().Refresh();
  std::filesystem::remove_all(spool);
  std::filesystem::remove_all(tmp);
}

TEST(ReportPictures, APictureKeptAsFileBytesDecodesBack) {
  TRasterImage image(3, 3, 0xFF00FF00);
  image.SetPixel(1, 1, 0xFF000000);
  TPicture picture;
  // TPicture stores the PNG bytes together with their format, and Data hands back bytes that
  // decode to the same image.
  picture.LoadFromData(image.SaveToPNGBytes(), "png");
  TRasterImage back;
  back.LoadFromBytes(picture.Data());
  EXPECT_EQ(back, image);
}

} // namespace
