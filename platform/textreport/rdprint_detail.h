#pragma once
// Internals of the text-mode report component shared by its source files.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/textreport/rdprint.h"

namespace kelda::rdprint_detail {

struct TRenderSettings {
  TRDMargens Margens;
  TOrientacao Orientacao = TOrientacao::poPortrait;
  bool AjustaPagina = false;
  bool AmpliaPagina = false;
};

// Characters of UTF-8 text, each a code point with its continuation bytes and the combining accents typed after
// it (one character, one cell); a control character is a blank.
std::vector<std::string> Characters(const std::string& text);

// The pitch a page's columns count in: its default pitch, or, when every text on it is sparser (Quisbel's 20 cpi
// page of 17 cpi texts), the pitch of its densest text, so that N columns before the next field hold N of the
// text's characters.
double ColumnPitch(const TRDPage& page);
// The pitch of the cells of the text rendering: the densest of the columns and the page's texts, so that every
// character a text shows has a cell of its own, in its order.
double CellPitch(const TRDPage& page);
// Where a column starts, in inches from the page grid's left edge.
inline double ColumnX(double columnPitch, int column) {
  return (column - 1) / columnPitch;
}

// A text as its page shows it. It starts at its column and each character advances by its own pitch; it shows
// the characters that start before the next field of its line (the nearest text starting to its right, whichever
// was placed first, or the field the layout gave as its next) and whose glyphs end before that text's first ink;
// of texts that start at one column, a later text's character hides an earlier one's it would be drawn over.
struct TLaidText {
  std::vector<std::string> Chars;
  double X = 0; // inches from the grid's left edge
  double Pitch = 10;
  std::size_t Shown = 0;    // the characters before the next field
  std::vector<bool> Hidden; // under a later text's character
  int BoundBy = -1;         // the text (its index among the page's items) that ended it; -1: none or the field
  int HiddenBy = -1;        // the later text that covers a character of it

  double Start(std::size_t k) const { return X + static_cast<double>(k) / Pitch; }
  double End(std::size_t k) const { return X + static_cast<double>(k + 1) / Pitch; }
  bool Visible(std::size_t k) const { return k < Shown && !Hidden[k] && Chars[k] != " "; }
};

struct TPageLayout {
  double Columns = 10;          // the pitch of the page's columns
  double Cells = 10;            // the pitch of the text rendering's cells
  int Lines = 0;                // the page's line count, or its last text's line when that is further down
  std::vector<TLaidText> Texts; // one for each of the page's items, in their order
};

TPageLayout LayPage(const TRDPage& page);
// The page as text, one string a line: each text from the cell its column starts at, the characters it shows one
// a cell, a later character over an earlier one.
std::vector<std::string> LayPageOnGrid(const TRDPage& page);
// A number (digits, with their separators and sign, between blanks) that the page cuts or covers, refused naming
// it, where it stands and what cuts or covers it.
void RefuseCoveredNumbers(const TRDPage& page);

void WritePDF(const std::vector<TRDPage>& pages, const TRenderSettings& settings, const std::string& path);
void WritePNG(const TRDPage& page, const TRenderSettings& settings, double dpi, const std::string& path);
void ShowErrorBox(const std::string& message);

} // namespace kelda::rdprint_detail
