#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sys/exceptions.h"
#include "platform/sys/printers.h"
#include "platform/textreport/rdprint.h"
#include "platform/vcl/dialogs.h"
#include "tests/fixtures/external_tools.h"
#include "tests/fixtures/picture_ink.h"
#include "tests/fixtures/print_server.h"

using namespace kelda;
using kelda::fixtures::HaveTool;
using kelda::fixtures::RunCommand;

namespace {

struct ErrorLog {
  std::vector<std::pair<int, std::string>> entries;
  void Attach(TRDprint& r) {
    r.OnError = [this](TObject*, int code, const std::string& text) { entries.emplace_back(code, text); };
  }
};

// The certificate form's main component as the host stores it: 44 lines of 136 columns at 17 cpi.
void CertificateGeometry(TRDprint& r) {
  r.TamanhoQteLinhas = 44;
  r.TamanhoQteColunas = 136;
  r.TamanhoQteLPP = TLinhasPorPolegada::Seis;
  r.FonteTamanhoPadrao = TFonteTamanho::S17cpp;
  r.Acentuacao = TAcentuacao::SemAcento;
}

std::string Line(const TRDprint& r, int page, int line) {
  return r.PageLines(page).at(static_cast<std::size_t>(line - 1));
}

std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("kelda_textreport_" + std::to_string(::getpid()) + "_" + name);
}

TEST(TRDprintPages, OpenAndNewPageRaiseThePageEventWithTheirNumbers) {
  TRDprint r(nullptr);
  CertificateGeometry(r);
  std::vector<int> seen;
  r.OnNewPage = [&](TObject* sender, int page) {
    EXPECT_EQ(sender, &r);
    seen.push_back(page);
    r.PrintTextStyled(1, 1, "CABECALHO " + std::to_string(page), rdstyle::Comp17); // the host's page header
  };
  r.Open();
  EXPECT_EQ(r.CurrentPage(), 1);
  EXPECT_EQ(r.NewPage(), 2);
  EXPECT_EQ(r.NewPage(), 3);
  r.Close();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(r.PageCount(), 3);
  EXPECT_EQ(Line(r, 3, 1), "CABECALHO 3");
  EXPECT_FALSE(r.IsOpen());

  // Opening again starts a fresh report.
  r.Open();
  EXPECT_EQ(r.PageCount(), 1);
}

TEST(TRDprintPages, WithoutAnOpenReportPagesAndTextsAreRefusedThroughTheErrorEvent) {
  TRDprint r(nullptr);
  ErrorLog log;
  log.Attach(r);
  EXPECT_EQ(r.NewPage(), -1);
  EXPECT_FALSE(r.PrintText(1, 1, "A"));
  EXPECT_FALSE(r.PrintTextStyled(1, 1, "A", rdstyle::Comp17));
  r.Open();
  r.Close();
  EXPECT_EQ(r.NewPage(), -1); // closed again
  ASSERT_EQ(log.entries.size(), 4u);
  EXPECT_EQ(log.entries[0], std::make_pair(4, std::string("Erro #04 - (NOVA PÁGINA) Relatório não foi aberto...")));
  EXPECT_EQ(log.entries[1], std::make_pair(6, std::string("Erro #06 - (IMP/IMPF) Relatório não foi aberto...")));
  EXPECT_EQ(log.entries[2].first, 6);
  EXPECT_EQ(log.entries[3].first, 4);
  EXPECT_EQ(r.PageCount(), 1);
}

TEST(TRDprintPages, WithoutAnErrorEventAReportNotOpenShowsAnErrorBoxAndTheRoutineGoesOn) {
  TInteractionScript script;
  script.Answer(mrOk, "Erro #04").Answer(mrOk, "Erro #06");
  TRDprint r(nullptr);
  EXPECT_EQ(r.NewPage(), -1);
  EXPECT_FALSE(r.PrintTextStyled(3, 3, "X", rdstyle::Comp17));
  ASSERT_EQ(script.Dialogs().size(), 2u);
  EXPECT_EQ(script.Dialogs()[0].Text, "Erro #04 - (NOVA PÁGINA) Relatório não foi aberto...");
  EXPECT_EQ(script.Dialogs()[0].Type, mtError);
  EXPECT_TRUE(script.Dialogs()[0].Buttons == (TMsgDlgButtons{mbOK}));
  EXPECT_EQ(script.Dialogs()[1].Text, "Erro #06 - (IMP/IMPF) Relatório não foi aberto...");
}

TEST(TRDprintPositions, PositionChecks) {
  struct Case {
    int line, column;
    bool printed;
  };
  const Case cases[] = {
      {1, 1, true},     {999, 136, true}, {60, 5, true}, // a line beyond the page's 44 lines is accepted
      {1000, 1, false}, {0, 5, false},    {5, 0, false}, {5, 137, false}, {-3, -4, false},
  };
  for (const Case& c : cases) {
    TRDprint r(nullptr);
    CertificateGeometry(r);
    ErrorLog log;
    log.Attach(r);
    r.Open();
    r.PrintText(2, 2, "FICA");
    EXPECT_EQ(r.PrintTextStyled(c.line, c.column, "X", rdstyle::Comp17), c.printed) << c.line << "," << c.column;
    const auto& items = r.Page(1).Items;
    EXPECT_EQ(items.size(), c.printed ? 2u : 1u);
    EXPECT_EQ(items.front().Text, "FICA"); // the rest of the page is unaffected
    if (c.printed) {
      EXPECT_TRUE(log.entries.empty());
    } else {
      ASSERT_EQ(log.entries.size(), 1u);
      EXPECT_EQ(log.entries[0].first, 9);
      EXPECT_EQ(log.entries[0].second, "Erro #09 - (POSIÇÃO INVÁLIDA) Linha " + std::to_string(c.line) + ", Coluna " +
                                           std::to_string(c.column));
    }
  }
}

TEST(TRDprintPositions, PositionErrorsWithoutAnEventAreSilentAndEmptyTextsPrintNothing) {
  TRDprint r(nullptr);
  CertificateGeometry(r);
  r.Open();
  EXPECT_FALSE(r.PrintText(1000, 1, "X"));
  EXPECT_TRUE(r.PrintText(3, 3, ""));
  EXPECT_TRUE(r.Page(1).Items.empty());
}

TEST(TRDprintPositions, TheColumnBoundIsTheColumnCountInForceAtTheCall) {
  TRDprint r(nullptr);
  CertificateGeometry(r);
  r.Open();
  EXPECT_FALSE(r.PrintTextStyled(10, 150, "24", rdstyle::Comp17));
  // A layout that sizes the page itself after the host began the report.
  r.TamanhoQteLinhas = 57;
  r.TamanhoQteColunas = 155;
  r.TamanhoQteLPP = TLinhasPorPolegada::Oito;
  r.FonteTamanhoPadrao = TFonteTamanho::S20cpp;
  EXPECT_TRUE(r.PrintTextStyled(10, 150, "24", rdstyle::Comp20));
  r.Close();
  const TRDPage& page = r.Page(1);
  EXPECT_EQ(page.Lines, 57);
  EXPECT_EQ(page.Columns, 155);
  EXPECT_EQ(page.LPP, TLinhasPorPolegada::Oito);
  EXPECT_EQ(page.DefaultPitch, TFonteTamanho::S20cpp);
  EXPECT_EQ(r.PageLines(1).size(), 57u);
  EXPECT_EQ(Line(r, 1, 10), std::string(149, ' ') + "24");
}

TEST(TRDprintStyles, StyleWordsChooseThePitchAndEmphasis) {
  struct Case {
    int style;
    double pitch;
    bool expanded, bold;
  };
  const Case cases[] = {
      {0, 17, false, false},                                 // PrintText: the default pitch
      {rdstyle::Comp17, 17, false, false},                   // 64
      {rdstyle::Normal, 10, false, false},                   // 16
      {rdstyle::Comp20, 20, false, false},                   // 128
      {rdstyle::Comp12, 12, false, false},                   // 32
      {rdstyle::Expandido, 8.5, true, false},                // 8: double width at the default pitch
      {rdstyle::Negrito | rdstyle::Normal, 10, false, true}, // bold
      {rdstyle::Normal | rdstyle::Comp17, 10, false, false}, // the lowest pitch flag counts
      {rdstyle::Pitch5, 17, false, false},                   // a pitch the component does not offer
  };
  for (const Case& c : cases) {
    TRDprint r(nullptr);
    CertificateGeometry(r);
    r.Open();
    r.PrintTextStyled(1, 1, "A", c.style, 0x0000FF);
    const TRDTextItem& item = r.Page(1).Items.at(0);
    EXPECT_DOUBLE_EQ(item.Pitch, c.pitch) << c.style;
    EXPECT_EQ(item.Expanded, c.expanded) << c.style;
    EXPECT_EQ(item.Bold, c.bold) << c.style;
    EXPECT_EQ(item.Color, 0x0000FFu);
  }
}

// As text, a text of another pitch reads whole from the cell of its column, its characters one a cell: 10 cpi
// and expanded text on a 17 cpi page, where on paper each of their characters takes 1.7 and 2 columns.
TEST(TRDprintStyles, TextsOfOtherPitchesReadWholeFromTheirColumn) {
  TRDprint r(nullptr);
  CertificateGeometry(r); // 17 cpi grid
  r.Open();
  r.PrintTextStyled(1, 1, "1234567890", rdstyle::Comp17);
  r.PrintTextStyled(2, 1, "ABCDE", rdstyle::Normal);
  r.PrintTextStyled(3, 5, "OBS", rdstyle::Expandido);
  r.PrintTextStyled(4, 11, "XY", rdstyle::Normal);
  EXPECT_EQ(Line(r, 1, 1), "1234567890");
  EXPECT_EQ(Line(r, 1, 2), "ABCDE");
  EXPECT_EQ(Line(r, 1, 3), "    OBS");
  EXPECT_EQ(Line(r, 1, 4), "          XY");
}

// A page that holds text denser than its default pitch is laid on a grid of the denser pitch: each of its
// characters keeps a cell of its own at its physical place, and the room before the next field is the room
// on paper. Harvoni's footer line 34: its 10 cpi page, the place of shipment's 21 characters at 17 cpi from
// column 47, the day at column 66.
TEST(TRDprintGrid, TextDenserThanThePageKeepsItsPitch) {
  TRDprint r(nullptr);
  r.TamanhoQteLinhas = 44;
  r.TamanhoQteColunas = 94;
  r.FonteTamanhoPadrao = TFonteTamanho::S10cpp;
  r.Open();
  const std::string lugar = "SAO JOAO DO OESTE - S";
  r.PrintFieldStyled(34, 47, lugar, rdstyle::Comp17, 66);
  r.PrintText(34, 66, "05");
  r.PrintText(24, 12, "1001");
  r.Close();
  // Cells of 1/17 inch: column c of the 10 cpi page starts at cell (c - 1) * 1.7, rounded.
  auto cell = [](int column) { return static_cast<std::size_t>((column - 1) * 17 / 10.0 + 0.5); };
  std::string esperada = std::string(cell(47), ' ') + lugar;
  esperada += std::string(cell(66) - esperada.size(), ' ') + "05";
  EXPECT_EQ(Line(r, 1, 34), esperada);
  // 10 cpi text: 1.7 cells a character, from its column's cell.
  const std::string notas = Line(r, 1, 24);
  EXPECT_EQ(notas.find_first_not_of(' '), cell(12));
  std::string tinta = notas;
  std::erase(tinta, ' ');
  EXPECT_EQ(tinta, "1001");
  EXPECT_LE(notas.size(), cell(12) + 7); // four characters of 1/10 inch: 6.8 cells
  EXPECT_EQ(r.Page(1).DefaultPitch, TFonteTamanho::S10cpp);

  // Without denser text the grid is the default pitch's.
  r.Open();
  r.PrintText(34, 66, "05");
  EXPECT_EQ(Line(r, 1, 34), std::string(65, ' ') + "05");
}

// A page keeps the grid its texts were placed on: the Tavrel Para certificate sets 17 cpi on the host's
// 10 cpi component, prints, and gives the host's pitch back before the host ends the report; its weights
// and descriptions stay whole from their columns, on every page. A page without text takes the geometry in
// force when it ends.
TEST(TRDprintGrid, APageKeepsTheGridItsTextsWerePlacedOn) {
  TRDprint r(nullptr);
  r.TamanhoQteLinhas = 51;
  r.TamanhoQteColunas = 156;
  r.FonteTamanhoPadrao = TFonteTamanho::S10cpp; // RDprint2 as the host began it
  r.Open();
  r.FonteTamanhoPadrao = TFonteTamanho::S17cpp; // the layout's pitch
  const std::string descricao = "CARNE BOVINA RESFRIADA SEM OSSO EMBALADA A VACUO SOB INSPECAO FEDERAL"; // 69
  for (int pagina = 1; pagina <= 2; ++pagina) {
    if (pagina > 1)
      r.NewPage();
    r.PrintFieldStyled(15, 4, descricao, rdstyle::Comp17, 66);
    r.PrintFieldStyled(15, 66, "        100,375", rdstyle::Comp17, 85);
    r.PrintFieldStyled(30, 66, "        601,125", rdstyle::Comp17, 85);
    r.PrintFieldStyled(40, 75, "14", rdstyle::Normal, 98);
  }
  r.FonteTamanhoPadrao = TFonteTamanho::S10cpp; // given back after the print
  r.TamanhoQteColunas = 92;
  r.Close();
  for (int pagina = 1; pagina <= 2; ++pagina) {
    SCOPED_TRACE(pagina);
    EXPECT_EQ(r.Page(pagina).DefaultPitch, TFonteTamanho::S17cpp);
    EXPECT_EQ(r.Page(pagina).Columns, 156);
    EXPECT_EQ(Line(r, pagina, 15), "   " + descricao.substr(0, 62) + "        100,375");
    EXPECT_EQ(Line(r, pagina, 30), std::string(65, ' ') + "        601,125");
  }

  r.Open();
  r.PrintText(1, 1, "A");
  r.NewPage();
  r.FonteTamanhoPadrao = TFonteTamanho::S17cpp;
  r.Close();
  EXPECT_EQ(r.Page(1).DefaultPitch, TFonteTamanho::S10cpp);
  EXPECT_EQ(r.Page(2).DefaultPitch, TFonteTamanho::S17cpp);
}

// Nothing of a text shows after a later field of its line, whichever was placed first: the Renvolt
// certificate's packing text at column 137 and its end-of-page marks at 140 on the last item line.
TEST(TRDprintGrid, NothingOfATextShowsAfterALaterField) {
  const struct {
    const char* Marca;
    bool MarcaPrimeiro;
    const char* Linha;
  } casos[] = {
      {"CONTINUA...", false, "CAICONTINUA..."},
      {"FINALIZADO   ", false, "CAIFINALIZADO"},
      {"CONTINUA...", true, "CAICONTINUA..."},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.Marca) + (caso.MarcaPrimeiro ? " first" : ""));
    TRDprint r(nullptr);
    CertificateGeometry(r);
    r.TamanhoQteColunas = 156;
    r.Open();
    if (caso.MarcaPrimeiro)
      r.PrintTextStyled(21, 140, caso.Marca, rdstyle::Comp17);
    r.PrintTextStyled(21, 137, "CAIXA PAPELAO", rdstyle::Comp17);
    if (!caso.MarcaPrimeiro)
      r.PrintTextStyled(21, 140, caso.Marca, rdstyle::Comp17);
    EXPECT_EQ(Line(r, 1, 21), std::string(136, ' ') + caso.Linha);
    EXPECT_EQ(r.ItemAt(1, 21, 137)->Text, "CAIXA PAPELAO"); // placed whole
  }
}

TEST(TRDprintStyles, ALaterTextEndsTheEarlierOneAndAWideTextBlanksTheCellsItCovers) {
  TRDprint r(nullptr);
  CertificateGeometry(r);
  r.Open();
  r.PrintTextStyled(1, 1, "**********", rdstyle::Comp17);
  r.PrintTextStyled(1, 3, "AB", rdstyle::Expandido);
  EXPECT_EQ(Line(r, 1, 1), "**AB"); // nothing of the asterisks after the later text's column
  ASSERT_NE(r.ItemAt(1, 1, 3), nullptr);
  EXPECT_EQ(r.ItemAt(1, 1, 3)->Text, "AB");
  EXPECT_EQ(r.ItemAt(1, 1, 3)->Style, rdstyle::Expandido);
  EXPECT_EQ(r.ItemAt(1, 1, 2), nullptr);
}

TEST(TRDprintAccents, TheAccentRuleOfTheComponent) {
  TRDprint removed(nullptr), kept(nullptr);
  removed.Acentuacao = TAcentuacao::SemAcento;
  kept.Acentuacao = TAcentuacao::Transliterate;
  for (TRDprint* r : {&removed, &kept}) {
    r->Open();
    r->PrintText(1, 1, "INSPEÇÃO São Tomé nº 5");
  }
  EXPECT_EQ(Line(removed, 1, 1), "INSPECAO Sao Tome nº 5");
  EXPECT_EQ(Line(kept, 1, 1), "INSPEÇÃO São Tomé nº 5");
  EXPECT_EQ(RemoveAcentos("àáâãäçèéêëìíîïñòóôõöùúûüýÿ ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ ß×"),
            "aaaaaceeeeiiiinooooouuuuyy AAAAACEEEEIIIINOOOOOUUUUY ß×");
}

TEST(TRDprintText, PageTextOfACertificatePage) {
  TRDprint r(nullptr);
  CertificateGeometry(r);
  r.TamanhoQteLinhas = 6;
  r.Open();
  r.PrintTextStyled(2, 4, "DESCRICAO", rdstyle::Comp17);
  r.PrintTextStyled(2, 20, "1.234,500", rdstyle::Comp17);
  r.PrintTextStyled(4, 1, "Ação", rdstyle::Normal);
  r.PrintText(6, 30, "FIM\r\n!"); // a line break left in a text stays on its line
  EXPECT_EQ(r.PageText(1), "\n"
                           "   DESCRICAO       1.234,500\n"
                           "\n"
                           "Acao\n"
                           "\n"
                           "                             FIM  !\n");
  r.NewPage();
  r.Close();
  EXPECT_EQ(r.ReportText(), r.PageText(1) + "\f" + r.PageText(2));
  EXPECT_THROW(r.PageLines(3), EListError);
}

TEST(TRDprintOutput, PdfHasOneA4PageForEveryReportPageAndShowsTheTextWhereTheGridPutsIt) {
  TRDprint r(nullptr);
  CertificateGeometry(r);
  r.Open();
  r.PrintTextStyled(1, 1, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", rdstyle::Comp17 | rdstyle::Negrito); // 2 inches
  r.NewPage();
  r.PrintTextStyled(44, 1, "ULTIMA LINHA", rdstyle::Normal);
  r.NewPage();
  r.Close();
  const auto pdf = TempFile("three.pdf");
  r.SaveToPDF(pdf.string());
  std::ifstream in(pdf, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);

  if (HaveTool("pdfinfo")) {
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
  }
  if (HaveTool("pdffonts")) {
    const std::string fonts = RunCommand("pdffonts '" + pdf.string() + "'");
    EXPECT_NE(fonts.find("LiberationMono-Bold"), std::string::npos) << fonts; // the bold line of page 1
    EXPECT_NE(fonts.find("LiberationMono "), std::string::npos) << fonts;
  }
  if (HaveTool("pdftoppm")) {
    // Render page 1 back at 72 dpi (1 px = 1 pt) in grey and look for ink.
    const auto base = TempFile("page");
    RunCommand("pdftoppm -f 1 -l 1 -r 72 -gray '" + pdf.string() + "' '" + base.string() + "'");
    std::filesystem::path pgm;
    for (const auto& entry : std::filesystem::directory_iterator(base.parent_path()))
      if (entry.path().filename().string().rfind(base.filename().string(), 0) == 0)
        pgm = entry.path();
    ASSERT_FALSE(pgm.empty());
    std::ifstream img(pgm, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    img >> magic >> width >> height >> maxval;
    img.get();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height));
    img.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
      int dark = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          dark += pixels[static_cast<std::size_t>(y * width + x)] < 128;
      return dark;
    };
    EXPECT_EQ(magic, "P5");
    EXPECT_NEAR(width, 595, 1);
    EXPECT_NEAR(height, 842, 1);
    // Line 1 begins at the 10 mm margin (28.3 pt) and spans 12 pt; 34 characters at 17 cpi end at 2 in.
    EXPECT_GT(inkIn(30, 29, 168, 40), 200);
    EXPECT_EQ(inkIn(175, 29, 595, 40), 0);
    EXPECT_EQ(inkIn(0, 45, 595, 842), 0);
    std::filesystem::remove(pgm);
  }
  std::filesystem::remove(pdf);
}

TEST(TRDprintOutput, PngOfAPageAtTheChosenResolution) {
  TRDprint r(nullptr);
  r.Open();
  r.PrintText(1, 1, "PAGINA");
  const auto png = TempFile("page.png");
  r.SavePageToPNG(1, png.string(), 96);
  std::ifstream in(png, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 794); // A4 at 96 dpi
  EXPECT_EQ(be32(20), 1123);
  std::filesystem::remove(png);

  EXPECT_THROW(r.SaveToPDF("/nonexistent-folder/x.pdf"), EInOutError);
  EXPECT_THROW(r.SavePageToPNG(1, "/nonexistent-folder/x.png"), EInOutError);
}

TEST(TRDprintOutput, TheHostEndsAReportWithItsPreviewOrAPrintJob) {
  TRDprint r(nullptr);
  r.Titulo = "Certificado Sanitário";
  r.Open();
  r.PrintText(1, 1, "A");
  r.NewPage();
  r.Close();
  {
    TInteractionScript script;
    r.ShowPreview();
    ASSERT_EQ(script.Previews().size(), 1u);
    EXPECT_EQ(script.Previews()[0].Caption, "Certificado Sanitário");
    EXPECT_EQ(script.Previews()[0].PageCount, 2);
  }
  const auto spool = TempFile("spool");
  std::filesystem::create_directories(spool / "Matricial");
  ::setenv("KELDA_PRINT_SPOOL", spool.string().c_str(), 1);
  Printer().Refresh();
  r.Impressora = "Matricial";
  r.Copias = 3;
  r.Print();
  int jobs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(spool / "Matricial")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    ++jobs;
  }
  EXPECT_EQ(jobs, 3);
  r.Impressora = "Outra";
  EXPECT_THROW(r.Print(), EPrinterError);
  ::unsetenv("KELDA_PRINT_SPOOL");
  Printer().Refresh();
  std::filesystem::remove_all(spool);
}

// To a laser printer's queue on a print server, the text print goes as a PDF for the queue's driver to convert:
// the printer gets its own language (PCL here), never the PDF's source, in one job of the copies.
TEST(TRDprintOutput, AQueueWithADriverGetsThePrintInThePrintersLanguage) {
  testing_print::PrintServer server;
  KELDA_REQUIRE_PRINT_SERVER(server);
  testing_print::Listener& laser = server.AddQueue("Laser", "drv:///sample.drv/generpcl.ppd");
  Printer().Refresh();
  TRDprint r(nullptr);
  r.Titulo = "Certificado Sanitário";
  r.Open();
  r.PrintText(1, 1, "CERTIFICADO SANITÁRIO");
  r.NewPage();
  r.PrintText(2, 1, "Lote 1");
  r.Close();
  r.Impressora = "Laser";
  r.Copias = 2;
  r.Print();
  testing_print::ExpectOneJobInPcl(server, laser);
  Printer().Refresh();
}

// A wide page seen whole: the sheet grows past A4 to the grid and to a text running past the grid, at full
// size even where the form shrinks pages to the sheet; each page of the PDF takes its own sheet.
TEST(TRDprintOutput, AWidenedSheetHoldsTheGridAndEveryText) {
  TRDprint r(nullptr);
  r.TamanhoQteLinhas = 51;
  r.TamanhoQteColunas = 156;
  r.FonteTamanhoPadrao = TFonteTamanho::S10cpp;
  r.AjustaPagina = true;
  r.AmpliaPagina = true;
  r.Open();
  r.PrintTextStyled(51, 150, "ANO", rdstyle::Normal);               // 14.9 in from the grid's left edge
  r.PrintTextStyled(2, 156, std::string(17, 'W'), rdstyle::Comp17); // one inch past the grid's 15.6 in
  r.NewPage();
  r.TamanhoQteColunas = 60;
  r.PrintText(1, 1, "A4");
  r.Close();

  const auto png = TempFile("wide.png");
  r.SavePageToPNG(1, png.string(), 72);
  TRasterImage page;
  page.LoadFromFile(png.string());
  // 10 mm margins (28.35 pt) either side of the W's end at 16.5 in; A4's height holds 51 lines of 12 pt.
  EXPECT_EQ(page.Width(), 1245);
  EXPECT_EQ(page.Height(), 842);
  // Line 51 is 600 pt below the top margin; "ANO" spans 0.3 in from 14.9 in, at full size.
  EXPECT_GT(test::Ink(page, 1101, 629, 1123, 640), 20);
  EXPECT_EQ(test::Ink(page, 1130, 600, 1245, 700), 0);
  // The W's run from 15.5 in to 16.5 in on line 2: ink in their last tenth of an inch.
  EXPECT_GT(test::Ink(page, 1209, 41, 1216, 52), 3);

  r.SavePageToPNG(2, png.string(), 72);
  page.LoadFromFile(png.string());
  EXPECT_EQ(page.Width(), 596); // 60 columns at 10 cpi fit A4
  EXPECT_EQ(page.Height(), 842);

  const auto pdf = TempFile("wide.pdf");
  r.SaveToPDF(pdf.string());
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("/MediaBox [ 0 0 1245 841.889764 ]"), std::string::npos);
  EXPECT_NE(bytes.find("/MediaBox [ 0 0 595.275591 841.889764 ]"), std::string::npos);

  // Without it the sheet stays A4.
  r.AmpliaPagina = false;
  r.SavePageToPNG(1, png.string(), 72);
  page.LoadFromFile(png.string());
  EXPECT_EQ(page.Width(), 596);
  std::filesystem::remove(png);
  std::filesystem::remove(pdf);
}

// How texts that meet on a line combine on the grid: a blank puts nothing on the page, so a label stays in
// front of a text printed at its column after blanks; a text ends where the next text of its line begins,
// and a field bounded by the next one ends before that field's column, whatever the order of printing.
TEST(TRDprintGrid, TextsMeetingOnALine) {
  TRDprint r(nullptr);
  CertificateGeometry(r);
  r.Open();
  r.PrintTextStyled(1, 6, "OBS : ", rdstyle::Normal);
  r.PrintTextStyled(1, 6, "      MANTER", rdstyle::Normal); // 10 cpi on the 17 cpi grid
  r.PrintTextStyled(2, 1, "ABCDEF", rdstyle::Comp17);
  r.PrintTextStyled(2, 3, "x y", rdstyle::Comp17);
  const std::string descricao = "CARNE BOVINA RESFRIADA SEM OSSO EMBALADA A VACUO SOB INSPECAO F"; // 63
  r.PrintFieldStyled(3, 10, descricao, rdstyle::Comp17, 68);
  r.PrintFieldStyled(3, 68, "  9.876.543,125", rdstyle::Comp17, 92);
  r.PrintFieldStyled(4, 68, "        500,375", rdstyle::Comp17, 92); // the weight first
  r.PrintFieldStyled(4, 10, descricao, rdstyle::Comp17, 68);
  r.PrintFieldStyled(5, 1, "ABCDEFGHIJ", rdstyle::Normal, 8); // 10 cpi: 1.7 columns a character
  r.PrintFieldStyled(5, 8, "Z", rdstyle::Comp17, 0);
  EXPECT_EQ(Line(r, 1, 1), "     OBS : MANTER");
  EXPECT_EQ(Line(r, 1, 2), "ABx y"); // nothing of the earlier text after the later one's column
  EXPECT_EQ(Line(r, 1, 3), "         " + descricao.substr(0, 58) + "  9.876.543,125");
  EXPECT_EQ(Line(r, 1, 4), "         " + descricao.substr(0, 58) + "        500,375");
  EXPECT_EQ(Line(r, 1, 5), "ABCD   Z"); // four characters of 1/10 inch before 7/17 inch
  // What was placed is kept whole.
  EXPECT_EQ(r.ItemAt(1, 3, 10)->Text, descricao);
}

// The page picture and the PDF draw the grid: the description ends before the weight's column, nothing of
// it lies under the weight's leading blanks, the weight's digits are inked in their own cells, and the PDF's
// text holds what the text rendering shows.
TEST(TRDprintOutput, PicturesDrawTheGridAndNoTextOverAnother) {
  TRDprint r(nullptr);
  CertificateGeometry(r);
  r.Open();
  const std::string descricao = "CARNE BOVINA RESFRIADA SEM OSSO EMBALADA A VACUO SOB INSPECAO F";
  r.PrintFieldStyled(3, 10, descricao, rdstyle::Comp17 | rdstyle::Negrito, 68);
  r.PrintFieldStyled(3, 68, "        500,375", rdstyle::Comp17, 92);
  r.PrintTextStyled(3, 92, "   40,00", rdstyle::Comp17);
  r.PrintTextStyled(5, 6, "OBS : ", rdstyle::Normal);
  r.PrintTextStyled(5, 6, "      MANTER REFRIGERADO", rdstyle::Normal);
  r.Close();

  // 170 dpi: a 17 cpi cell is 10 dots, a line 28.3; the grid starts at the 10 mm margin (66.9 dots).
  const auto png = TempFile("grid.png");
  r.SavePageToPNG(1, png.string(), 170);
  TRasterImage page;
  page.LoadFromFile(png.string());
  auto cells = [&](int line, int from, int to) {
    const int y0 = static_cast<int>(66.93 + (line - 1) * 170.0 / 6);
    return test::Ink(page, static_cast<int>(66.93 + (from - 1) * 10) + 1, y0,
                     static_cast<int>(66.93 + (to - 1) * 10) - 1, static_cast<int>(y0 + 170.0 / 6));
  };
  EXPECT_GT(cells(3, 10, 68), 1000); // the description's 58 characters
  EXPECT_EQ(cells(3, 68, 76), 0);    // the weight's blanks: nothing of the description
  EXPECT_GT(cells(3, 76, 83), 100);  // "500,375"
  EXPECT_EQ(cells(3, 83, 95), 0);    // the description does not come back after the weight
  EXPECT_GT(cells(5, 6, 16), 40);    // the label, in front of the memo text
  EXPECT_GT(cells(5, 16, 50), 200);
  std::filesystem::remove(png);

  if (HaveTool("pdftotext")) {
    const auto pdf = TempFile("grid.pdf");
    r.SaveToPDF(pdf.string());
    const std::string text = RunCommand("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_NE(text.find(descricao.substr(0, 58)), std::string::npos) << text;
    EXPECT_EQ(text.find(descricao.substr(0, 59)), std::string::npos) << text;
    EXPECT_NE(text.find("500,375"), std::string::npos) << text;
    EXPECT_NE(text.find("OBS :"), std::string::npos) << text;
    EXPECT_NE(text.find("MANTER REFRIGERADO"), std::string::npos) << text;
    std::filesystem::remove(pdf);
  }
}

} // namespace
