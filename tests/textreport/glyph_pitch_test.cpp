// What the PDF and the page picture draw of a page, read from the drawing itself: every character at its own
// text's pitch from its column, inside its room, whole when it fits, never clipped nor over another; a number
// the page would cut or cover refuses the print; an accent typed after its letter is that letter.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/report/raster_image.h"
#include "platform/sys/exceptions.h"
#include "platform/textreport/rdprint.h"
#include "tests/fixtures/pdf_glyphs.h"
#include "tests/fixtures/text_report_pages.h"

using namespace kelda;
using ::testing::HasSubstr;

namespace {

std::filesystem::path GlyphTempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("kelda_glyphs_" + std::to_string(::getpid()) + "_" + name);
}

// The component's pages as its placed texts, drawn: the faults the page rules find on each.
std::vector<std::string> DrawnFaults(const TRDprint& r) {
  const auto pdf = GlyphTempFile("page.pdf"), png = GlyphTempFile("page.png");
  r.SaveToPDF(pdf.string());
  const std::vector<test::pdf::Page> drawn = test::pdf::ReadPdf(pdf);
  std::vector<std::string> faults;
  EXPECT_EQ(drawn.size(), static_cast<std::size_t>(r.PageCount()));
  for (int n = 1; n <= r.PageCount() && n <= static_cast<int>(drawn.size()); ++n) {
    std::vector<test::text_report::Placed> placed;
    for (const TRDTextItem& item : r.Page(n).Items)
      placed.push_back({n, item.Line, item.Column, item.Style, item.Text});
    r.SavePageToPNG(n, png.string(), 96);
    TRasterImage picture;
    picture.LoadFromFile(png.string());
    const TRDPage& page = r.Page(n);
    const test::text_report::Geometry geometry{PitchOf(page.DefaultPitch), LinesPerInchOf(page.LPP)};
    for (const std::string& fault : test::text_report::CheckPage(placed, drawn[n - 1], geometry, &picture))
      faults.push_back("page " + std::to_string(n) + ": " + fault);
  }
  std::filesystem::remove(pdf);
  std::filesystem::remove(png);
  return faults;
}

const test::pdf::Glyph* GlyphAt(const std::vector<test::pdf::Glyph>& glyphs, const std::string& text, int nth) {
  for (const test::pdf::Glyph& g : glyphs)
    if (g.Text == text && nth-- == 0)
      return &g;
  return nullptr;
}

// Every pitch the layouts use, on each page geometry they use: a 120-character text at every pitch, its
// characters each 72/pitch points after the one before, from the column's place; 17 cpi at 4.235 points a
// character, not the 4.00 of glyph positions rounded to whole points.
TEST(TRDprintGlyphs, EveryCharacterAdvancesByItsOwnPitch) {
  struct Caso {
    TFonteTamanho Default;
    TLinhasPorPolegada Lpp;
    int Style;
    double Pitch;
  };
  const Caso casos[] = {
      {TFonteTamanho::S17cpp, TLinhasPorPolegada::Seis, rdstyle::Comp17, 17},
      {TFonteTamanho::S17cpp, TLinhasPorPolegada::Seis, rdstyle::Normal, 10},
      {TFonteTamanho::S17cpp, TLinhasPorPolegada::Seis, rdstyle::Comp20, 20},
      {TFonteTamanho::S17cpp, TLinhasPorPolegada::Seis, rdstyle::Expandido, 8.5},
      {TFonteTamanho::S17cpp, TLinhasPorPolegada::Oito, rdstyle::Normal, 10},
      {TFonteTamanho::S10cpp, TLinhasPorPolegada::Seis, rdstyle::Comp17, 17},
      {TFonteTamanho::S10cpp, TLinhasPorPolegada::Seis, 0, 10},
      {TFonteTamanho::S12cpp, TLinhasPorPolegada::Seis, 0, 12},
      {TFonteTamanho::S20cpp, TLinhasPorPolegada::Oito, rdstyle::Comp17, 17},
  };
  std::string text;
  for (int i = 0; i < 120; ++i)
    text += static_cast<char>('A' + i % 26);
  for (const Caso& caso : casos) {
    SCOPED_TRACE("style " + std::to_string(caso.Style) + " at " + std::to_string(caso.Pitch) + " cpi");
    TRDprint r(nullptr);
    r.TamanhoQteLinhas = 20;
    r.TamanhoQteColunas = 300;
    r.FonteTamanhoPadrao = caso.Default;
    r.TamanhoQteLPP = caso.Lpp;
    r.AmpliaPagina = true;
    r.Open();
    r.PrintTextStyled(3, 5, text, caso.Style);
    r.PrintTextStyled(5, 1, "1.234.567,125", caso.Style | rdstyle::Negrito);
    r.Close();
    EXPECT_THAT(DrawnFaults(r), ::testing::IsEmpty());

    const auto pdf = GlyphTempFile("pitch.pdf");
    r.SaveToPDF(pdf.string());
    const std::vector<test::pdf::Glyph> glyphs = test::pdf::ReadPdf(pdf).at(0).Glyphs;
    std::filesystem::remove(pdf);
    const test::pdf::Glyph* first = GlyphAt(glyphs, "A", 0);
    const test::pdf::Glyph* last = GlyphAt(glyphs, "P", 4); // the 120th character
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // Where the column lies: its columns count at the default pitch, or at the denser text's.
    const double columns = std::min(PitchOf(caso.Default), caso.Pitch);
    EXPECT_NEAR(first->X, 10 * 72 / 25.4 + 4 * 72 / columns, 0.01);
    EXPECT_NEAR(last->X - first->X, 119 * 72 / caso.Pitch, 0.0005 * 119 * 72 / caso.Pitch);
    EXPECT_NEAR(first->Advance, 72 / caso.Pitch, 0.01);
    EXPECT_FALSE(first->Clipped);
  }
}

// A page's columns count in its texts' pitch when none of them is at its default (Quisbel's 20 cpi page of
// 17 cpi texts): the 13 columns before the seal time hold "ROD: RST4U55" and its blank, and the 72 before the
// weight a 72-character description; on paper and as text each text is whole.
TEST(TRDprintGlyphs, ColumnsHoldTheirCountOfTheTextsCharacters) {
  TRDprint r(nullptr);
  r.TamanhoQteLinhas = 57;
  r.TamanhoQteColunas = 155;
  r.TamanhoQteLPP = TLinhasPorPolegada::Oito;
  r.FonteTamanhoPadrao = TFonteTamanho::S20cpp;
  r.AmpliaPagina = true;
  r.Open();
  const std::string descricao(72, 'D');
  r.PrintTextStyled(20, 8, descricao, rdstyle::Comp17);
  r.PrintTextStyled(20, 80, "      1.234,500", rdstyle::Comp17);
  r.PrintTextStyled(44, 36, "ROD: RST4U55", rdstyle::Comp17);
  r.PrintTextStyled(44, 106, "DIVERSOS", rdstyle::Comp17);
  r.PrintTextStyled(44, 49, "23:45:00", rdstyle::Comp17);
  r.Close();
  EXPECT_THAT(DrawnFaults(r), ::testing::IsEmpty());
  EXPECT_EQ(r.PageLines(1).at(19), "       " + descricao + "      1.234,500");
  EXPECT_EQ(r.PageLines(1).at(43), std::string(35, ' ') + "ROD: RST4U55 23:45:00" + std::string(49, ' ') + "DIVERSOS");
}

// Where texts meet: a 10 cpi label before a text at its column six columns later keeps its colon over the
// text's leading blank (Tavrel Para's "OBS:"); a long description ends before the weight's column, at a whole
// character, nothing of it under the weight's blanks; a denser page block text runs whole up to the next field.
TEST(TRDprintGlyphs, TextsMeetingOnALineAreDrawnWholeInTheirRoom) {
  TRDprint r(nullptr);
  r.TamanhoQteLinhas = 51;
  r.TamanhoQteColunas = 156;
  r.FonteTamanhoPadrao = TFonteTamanho::S17cpp;
  r.AmpliaPagina = true;
  r.Open();
  r.PrintTextStyled(17, 4, "OBS:", rdstyle::Normal);
  r.PrintTextStyled(17, 10, " PRODUTO MANTIDO SOB REFRIGERACAO", rdstyle::Normal);
  const std::string descricao = "CARNE BOVINA RESFRIADA SEM OSSO EMBALADA A VACUO SOB INSPECAO FEDERAL PARA EXPORTACAO";
  r.PrintFieldStyled(15, 4, descricao, rdstyle::Comp17, 66);
  r.PrintFieldStyled(15, 66, "        100,375", rdstyle::Comp17, 85);
  const std::string meio = "CAMINHAO BAU FRIGORIFICO VOLVO FH 460 PLACA: RST4U55"; // 52 at 20 cpi in 58 columns
  r.PrintTextStyled(48, 26, meio, rdstyle::Comp20);
  r.PrintTextStyled(48, 84, "SAO JOAO DO OESTE - SC", rdstyle::Comp20);
  r.Close();
  EXPECT_THAT(DrawnFaults(r), ::testing::IsEmpty());
  EXPECT_THAT(r.PageLines(1).at(16), HasSubstr("OBS:"));
  const auto pdf = GlyphTempFile("meet.pdf");
  r.SaveToPDF(pdf.string());
  const std::vector<test::pdf::Glyph> glyphs = test::pdf::ReadPdf(pdf).at(0).Glyphs;
  std::filesystem::remove(pdf);
  // What is drawn, blanks aside.
  auto bare = [](std::string text) {
    std::erase(text, ' ');
    return text;
  };
  std::string drawn;
  for (const test::pdf::Glyph& g : glyphs)
    drawn += g.Text;
  drawn = bare(drawn);
  EXPECT_THAT(drawn, HasSubstr("OBS:PRODUTO"));
  EXPECT_THAT(drawn, HasSubstr(bare(descricao.substr(0, 62)) + "100,375"));
  EXPECT_THAT(drawn, ::testing::Not(HasSubstr(bare(descricao.substr(0, 63)))));
  EXPECT_THAT(drawn, HasSubstr("PLACA:RST4U55SAOJOAO"));
}

// A number is never cut nor covered: a later text over it at its column, a text placed to its right within its
// digits (whichever was placed first) or its field's next column refuses the print when the page ends, naming
// the number, where it stands and what covers it. Other texts end at the next field as before.
TEST(TRDprintGlyphs, ANumberCutOrCoveredRefusesThePrint) {
  struct Caso {
    const char* Nome;
    void (*Imprime)(TRDprint&);
    const char* Mensagem;
  };
  const Caso casos[] = {
      {"a later text at its column",
       [](TRDprint& r) {
         r.PrintTextStyled(22, 92, "     8,00", rdstyle::Comp17);
         r.PrintTextStyled(22, 92, "   157,00", rdstyle::Comp17);
       },
       "Impressão recusada: o número 8,00 (página 1, linha 22, coluna 92) ficaria sob o texto \"157,00\", "
       "impresso depois na coluna 92."},
      {"a later text within its digits",
       [](TRDprint& r) {
         r.PrintTextStyled(22, 68, "        146,000", rdstyle::Comp17);
         r.PrintTextStyled(22, 71, "      2.865,250", rdstyle::Comp17);
       },
       "Impressão recusada: o número 146,000 (página 1, linha 22, coluna 68) não cabe antes do texto \"2.865,250\" "
       "da coluna 71."},
      {"an earlier text within its digits",
       [](TRDprint& r) {
         r.PrintTextStyled(22, 80, "X", rdstyle::Comp17);
         r.PrintTextStyled(22, 68, "     9.876.543,125", rdstyle::Comp17);
       },
       "não cabe antes do texto \"X\" da coluna 80."},
      {"its field's next column", [](TRDprint& r) { r.PrintFieldStyled(22, 68, "9.876.543,125", rdstyle::Comp17, 75); },
       "o número 9.876.543,125 (página 1, linha 22, coluna 68) não cabe antes do campo da coluna 75."},
      {"a 10 cpi year on a 17 cpi page, two columns before the next text",
       [](TRDprint& r) {
         r.PrintTextStyled(30, 66, "        100,375", rdstyle::Comp17);
         r.PrintTextStyled(40, 75, "2026", rdstyle::Normal);
         r.PrintTextStyled(40, 79, "FIM", rdstyle::Normal);
       },
       "o número 2026 (página 1, linha 40, coluna 75) não cabe antes do texto \"FIM\" da coluna 79."},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    TRDprint r(nullptr);
    r.TamanhoQteLinhas = 44;
    r.TamanhoQteColunas = 156;
    r.FonteTamanhoPadrao = TFonteTamanho::S17cpp;
    r.Open();
    caso.Imprime(r);
    try {
      r.NewPage();
      ADD_FAILURE() << "the page that covers a number ended";
    } catch (const EConvertError& e) {
      EXPECT_THAT(e.Message, HasSubstr(caso.Mensagem));
    }
    // The host's end of the report refuses it as well.
    TRDprint fim(nullptr);
    fim.TamanhoQteColunas = 156;
    fim.FonteTamanhoPadrao = TFonteTamanho::S17cpp;
    fim.Open();
    caso.Imprime(fim);
    EXPECT_THROW(fim.Close(), EConvertError);
  }

  // A text that is no number ends where the next field begins; a number that fits prints.
  TRDprint r(nullptr);
  r.TamanhoQteColunas = 156;
  r.FonteTamanhoPadrao = TFonteTamanho::S17cpp;
  r.Open();
  r.PrintTextStyled(1, 1, "RESFRIADA SEM OSSO", rdstyle::Comp17);
  r.PrintTextStyled(1, 10, "        146,000", rdstyle::Comp17);
  r.PrintTextStyled(2, 1, "IKS4B21", rdstyle::Comp17);
  r.PrintTextStyled(2, 4, "07:30", rdstyle::Comp17);
  EXPECT_NO_THROW(r.Close());
  EXPECT_EQ(r.PageLines(1).at(0), "RESFRIADA        146,000");
  EXPECT_EQ(r.PageLines(1).at(1), "IKS07:30");
}

// An accent typed as a character of its own after its letter (text pasted from some documents) is that
// letter: one cell, drawn on it, and taken off it by the accent rule.
TEST(TRDprintGlyphs, AnAccentTypedAfterItsLetterIsThatLetter) {
  const std::string decomposta = "JOA\xCC\x83O E\xCC\x81 SA\xCC\x83O"; // JOA~O E' SA~O with U+0303, U+0301
  struct Caso {
    TAcentuacao Regra;
    const char* Texto;
  };
  for (const Caso& caso : {Caso{TAcentuacao::Transliterate, "JO\xC3\x83O \xC3\x89 S\xC3\x83O"},
                           Caso{TAcentuacao::SemAcento, "JOAO E SAO"}}) {
    TRDprint r(nullptr);
    r.TamanhoQteColunas = 136;
    r.FonteTamanhoPadrao = TFonteTamanho::S17cpp;
    r.Acentuacao = caso.Regra;
    r.Open();
    r.PrintTextStyled(1, 1, decomposta, rdstyle::Comp17);
    r.PrintTextStyled(1, 12, "X", rdstyle::Comp17);
    r.Close();
    EXPECT_EQ(r.Page(1).Items.at(0).Text, caso.Texto);
    EXPECT_EQ(r.PageLines(1).at(0), std::string(caso.Texto) + " X");
    EXPECT_THAT(DrawnFaults(r), ::testing::IsEmpty());
  }
  EXPECT_EQ(ComposeAcentos("c\xCC\xA7"
                           "a\xCC\x83o"),
            "\xC3\xA7\xC3\xA3o");
  EXPECT_EQ(ComposeAcentos("\xCC\x81"
                           "a"),
            "\xCC\x81"
            "a")
      << "an accent before any letter stays";
  EXPECT_EQ(RemoveAcentos("q\xCC\x83"
                          "u\xC5\xA1"),
            "qus")
      << "an accent no letter takes goes under the rule";
}

} // namespace
