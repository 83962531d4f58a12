#include "platform/textreport/rdprint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/sys/exceptions.h"
#include "platform/textreport/rdprint_detail.h"

namespace kelda {

namespace {

const char* const kErro04 = "Erro #04 - (NOVA PÁGINA) Relatório não foi aberto...";
const char* const kErro06 = "Erro #06 - (IMP/IMPF) Relatório não foi aberto...";

} // namespace

double PitchOf(TFonteTamanho pitch) {
  switch (pitch) {
  case TFonteTamanho::S10cpp:
    return 10;
  case TFonteTamanho::S12cpp:
    return 12;
  case TFonteTamanho::S17cpp:
    return 17;
  case TFonteTamanho::S20cpp:
    return 20;
  }
  return 10;
}

double LinesPerInchOf(TLinhasPorPolegada lpp) {
  return lpp == TLinhasPorPolegada::Oito ? 8 : 6;
}

std::string RemoveAcentos(const std::string& text) {
  // Latin-1 letters U+00C0..U+00FF (two-byte UTF-8 sequences C3 80..C3 BF) and their bare letters; '\0'
  // keeps the character (×, ÷, Æ, ß ...).
  static const char kBare[64] = {'A', 'A', 'A', 'A', 'A', 'A', 0,   'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',
                                 'D', 'N', 'O', 'O', 'O', 'O', 'O', 0,   'O', 'U', 'U', 'U', 'U', 'Y', 0,   0,
                                 'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
                                 'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   'y'};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == 0xC3 && i + 1 < text.size()) {
      auto n = static_cast<unsigned char>(text[i + 1]);
      if (n >= 0x80 && n <= 0xBF && kBare[n - 0x80] != 0) {
        out += kBare[n - 0x80];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

TRDprint::TRDprint(TComponent* AOwner) : TComponent(AOwner) {}

std::string TRDprint::ErrorText09(int Linha, int Coluna) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "Erro #09 - (POSIÇÃO INVÁLIDA) Linha %d, Coluna %d", Linha, Coluna);
  return buffer;
}

void TRDprint::Open() {
  if (FOpen)
    Close();
  FPages.clear();
  FOpen = true;
  StartPage();
}

void TRDprint::Close() {
  if (!FOpen)
    return;
  EndCurrentPage();
  FOpen = false;
}

int TRDprint::NewPage() {
  if (!FOpen) {
    ReportError(4, kErro04, true);
    return -1;
  }
  EndCurrentPage();
  StartPage();
  return PageCount();
}

void TRDprint::StartPage() {
  TRDPage page;
  page.Number = PageCount() + 1;
  FPages.push_back(std::move(page));
  EndCurrentPage(); // the new page carries the present geometry until a text is placed on it
  if (OnNewPage)
    OnNewPage(this, PageCount());
}

void TRDprint::TakeGeometry(TRDPage& page) const {
  page.Lines = TamanhoQteLinhas;
  page.Columns = TamanhoQteColunas;
  page.LPP = TamanhoQteLPP;
  page.DefaultPitch = FonteTamanhoPadrao;
}

// A page keeps the geometry its last text was placed on: what the host or a layout sets after that (a layout
// giving the host's page back before the host ends the report) is for the pages to come.
void TRDprint::EndCurrentPage() {
  if (!FPages.empty() && FPages.back().Items.empty())
    TakeGeometry(FPages.back());
}

void TRDprint::ReportError(int code, const std::string& message, bool boxWhenUnhandled) {
  if (OnError)
    OnError(this, code, message);
  else if (boxWhenUnhandled)
    rdprint_detail::ShowErrorBox(message);
}

double TRDprint::ResolvePitch(int style, bool& expanded) const {
  double pitch = PitchOf(FonteTamanhoPadrao);
  if (style & rdstyle::Normal)
    pitch = 10;
  else if (style & rdstyle::Comp12)
    pitch = 12;
  else if (style & rdstyle::Comp17)
    pitch = 17;
  else if (style & rdstyle::Comp20)
    pitch = 20;
  expanded = (style & rdstyle::Expandido) != 0;
  return expanded ? pitch / 2 : pitch;
}

bool TRDprint::PrintText(int Linha, int Coluna, const std::string& Texto, std::uint32_t Cor) {
  return PrintTextStyled(Linha, Coluna, Texto, 0, Cor);
}

bool TRDprint::PrintFieldStyled(int Linha, int Coluna, const std::string& Texto, int Estilo, int ProximoCampo) {
  if (!PrintTextStyled(Linha, Coluna, Texto, Estilo))
    return false;
  if (!Texto.empty() && ProximoCampo > Coluna)
    FPages.back().Items.back().NextField = ProximoCampo;
  return true;
}

bool TRDprint::PrintTextStyled(int Linha, int Coluna, const std::string& Texto, int Estilo, std::uint32_t Cor) {
  if (!FOpen) {
    ReportError(6, kErro06, true);
    return false;
  }
  if (Linha < 1 || Linha > 999 || Coluna < 1 || Coluna > 999 || Coluna > TamanhoQteColunas) {
    ReportError(9, ErrorText09(Linha, Coluna), false);
    return false;
  }
  if (Texto.empty())
    return true;
  TRDTextItem item;
  item.Line = Linha;
  item.Column = Coluna;
  item.Text = Acentuacao == TAcentuacao::SemAcento ? RemoveAcentos(Texto) : Texto;
  item.Style = Estilo;
  item.Pitch = ResolvePitch(Estilo, item.Expanded);
  item.GridPitch = PitchOf(FonteTamanhoPadrao);
  item.Bold = (Estilo & rdstyle::Negrito) != 0;
  item.Italic = (Estilo & rdstyle::Italico) != 0;
  item.Underline = (Estilo & rdstyle::Sublinhado) != 0;
  item.Color = Cor;
  FPages.back().Items.push_back(std::move(item));
  TakeGeometry(FPages.back());
  return true;
}

const TRDPage& TRDprint::Page(int number) const {
  if (number < 1 || number > PageCount())
    throw EListError("Página inexistente: " + std::to_string(number));
  return FPages[static_cast<std::size_t>(number - 1)];
}

const TRDTextItem* TRDprint::ItemAt(int number, int Linha, int Coluna) const {
  const auto& items = Page(number).Items;
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->Line == Linha && it->Column == Coluna)
      return &*it;
  return nullptr;
}

TRDPage TRDprint::SnapshotPage(int number) const {
  TRDPage page = Page(number);
  if (FOpen && number == PageCount() && page.Items.empty())
    TakeGeometry(page);
  return page;
}

std::vector<std::string> TRDprint::PageLines(int number) const {
  return rdprint_detail::LayPageOnGrid(SnapshotPage(number));
}

std::string TRDprint::PageText(int number) const {
  std::string out;
  for (const std::string& line : PageLines(number)) {
    out += line;
    out += '\n';
  }
  return out;
}

std::string TRDprint::ReportText() const {
  std::string out;
  for (int n = 1; n <= PageCount(); ++n) {
    if (n > 1)
      out += '\f';
    out += PageText(n);
  }
  return out;
}

void TRDprint::SaveToPDF(const std::string& path) const {
  std::vector<TRDPage> pages;
  pages.reserve(FPages.size());
  for (int n = 1; n <= PageCount(); ++n)
    pages.push_back(SnapshotPage(n));
  rdprint_detail::TRenderSettings settings{Margens, Orientacao, AjustaPagina, AmpliaPagina};
  rdprint_detail::WritePDF(pages, settings, path);
}

void TRDprint::SavePageToPNG(int number, const std::string& path, double dpi) const {
  rdprint_detail::TRenderSettings settings{Margens, Orientacao, AjustaPagina, AmpliaPagina};
  rdprint_detail::WritePNG(SnapshotPage(number), settings, dpi, path);
}

namespace rdprint_detail {

std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> chars;
  chars.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
      ++n;
    // A control character (a line break left in a text) occupies its cell as a blank.
    chars.push_back(static_cast<unsigned char>(text[i]) < 0x20 ? std::string(" ") : text.substr(i, n));
    i += n;
  }
  return chars;
}

std::vector<TCellSpan> CellSpans(const TRDTextItem& item, std::size_t count, double grid) {
  auto cellOf = [&](std::size_t k) {
    double x = (item.X() + static_cast<double>(k) / item.Pitch) * grid;
    return static_cast<std::size_t>(std::floor(x + 0.5 + 1e-9));
  };
  std::vector<TCellSpan> spans(count);
  std::size_t next = 0;
  for (std::size_t k = 0; k < count; ++k) {
    // Denser text than the grid keeps every character, one cell each, from its physical start.
    spans[k].Cell = std::max(cellOf(k), next);
    spans[k].End = std::max(cellOf(k + 1), spans[k].Cell + 1);
    next = spans[k].End;
  }
  return spans;
}

double CellPitch(const TRDPage& page) {
  double pitch = PitchOf(page.DefaultPitch);
  for (const TRDTextItem& item : page.Items)
    pitch = std::max(pitch, item.Pitch);
  return pitch;
}

namespace {

std::size_t CellOf(double inches, double grid) {
  return static_cast<std::size_t>(std::max(0.0, std::floor(inches * grid + 0.5 + 1e-9)));
}

// Where a text's characters end on its line: before the next field of the line, the nearest text that starts
// to its right (whichever was placed first), and before the column its layout gave as its next field.
std::size_t LimitOf(const TRDPage& page, std::size_t index, const std::vector<std::size_t>& line, double grid) {
  const TRDTextItem& item = page.Items[index];
  const std::size_t start = CellOf(item.X(), grid);
  std::size_t limit = std::numeric_limits<std::size_t>::max();
  if (item.NextField > 0)
    limit = CellOf((item.NextField - 1) / item.GridPitch, grid);
  for (std::size_t other : line) {
    const std::size_t cell = CellOf(page.Items[other].X(), grid);
    if (other != index && cell > start)
      limit = std::min(limit, cell);
  }
  return limit;
}

void LayItem(TGridRow& row, const TRDTextItem& item, int index, double grid, std::size_t limit) {
  const std::vector<std::string> chars = Characters(item.Text);
  const std::vector<TCellSpan> spans = CellSpans(item, chars.size(), grid);
  for (std::size_t k = 0; k < chars.size(); ++k) {
    const TCellSpan& span = spans[k];
    if (span.End > limit)
      break; // the rest would reach into the next field
    if (chars[k] == " ")
      continue; // a blank puts no ink on the page: what lies under it stays
    if (row.size() < span.End)
      row.resize(span.End);
    row[span.Cell] = {chars[k], index, static_cast<int>(k), true};
    // A glyph wider than a cell covers the cells up to the next character.
    for (std::size_t c = span.Cell + 1; c < span.End; ++c)
      row[c] = {" ", index, static_cast<int>(k), false};
  }
}

} // namespace

std::vector<TGridRow> LayPageCells(const TRDPage& page) {
  const double grid = CellPitch(page);
  int rows = std::max(page.Lines, 0);
  for (const TRDTextItem& item : page.Items)
    rows = std::max(rows, item.Line);
  std::vector<TGridRow> cells(static_cast<std::size_t>(rows));
  std::vector<std::vector<std::size_t>> lines(static_cast<std::size_t>(rows)); // the texts of each line
  for (std::size_t i = 0; i < page.Items.size(); ++i)
    lines[static_cast<std::size_t>(page.Items[i].Line - 1)].push_back(i);
  for (std::size_t i = 0; i < page.Items.size(); ++i) {
    const std::size_t line = static_cast<std::size_t>(page.Items[i].Line - 1);
    LayItem(cells[line], page.Items[i], static_cast<int>(i), grid, LimitOf(page, i, lines[line], grid));
  }
  return cells;
}

std::vector<std::string> LayPageOnGrid(const TRDPage& page) {
  std::vector<TGridRow> cells = LayPageCells(page);
  std::vector<std::string> lines;
  lines.reserve(cells.size());
  for (TGridRow& row : cells) {
    while (!row.empty() && row.back().Char == " ")
      row.pop_back();
    std::string line;
    for (const TGridCell& c : row)
      line += c.Char;
    lines.push_back(std::move(line));
  }
  return lines;
}

} // namespace rdprint_detail

} // namespace kelda
