#pragma once
// Internals of the text-mode report component shared by its source files.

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

// A cell of a page's character grid: the character it shows and the text that put it there.
struct TGridCell {
  std::string Char = " ";
  int Item = -1;    // the text (its index among the page's items) that holds the cell; -1: none
  int Index = -1;   // which character of that text
  bool Own = false; // the character stands here; the further cells its wide glyph covers are not its own
};
using TGridRow = std::vector<TGridCell>;

// Characters of UTF-8 text (code points with their continuation bytes); a control character is a blank.
std::vector<std::string> Characters(const std::string& text);
// The physical span of character k of a text in cells of the grid: where its cell is, after the characters
// before it (a denser text than the grid gets one cell a character), and the cell after its glyph.
struct TCellSpan {
  std::size_t Cell = 0, End = 0;
};
std::vector<TCellSpan> CellSpans(const TRDTextItem& item, std::size_t count, double grid);
// The pitch of a page's character grid: its default pitch, or the pitch of its densest text, so that every
// character of every text has a cell of its own at its physical place.
double CellPitch(const TRDPage& page);
// The page laid on its grid, one row a line (at least the page's line count).
std::vector<TGridRow> LayPageCells(const TRDPage& page);
std::vector<std::string> LayPageOnGrid(const TRDPage& page);
void WritePDF(const std::vector<TRDPage>& pages, const TRenderSettings& settings, const std::string& path);
void WritePNG(const TRDPage& page, const TRenderSettings& settings, double dpi, const std::string& path);
void ShowErrorBox(const std::string& message);

} // namespace kelda::rdprint_detail
