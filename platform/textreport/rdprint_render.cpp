// PDF and PNG output of the text-mode report, drawn from the page's character grid (what the text rendering
// shows): each character the grid shows in Liberation Mono (metric-compatible with Courier New) at its own
// text's pitch and style, clipped to cells that hold nothing of another text, inside the margins of the
// sheet.

#include "platform/sys/font_leak_suppressions.h"
#include "platform/sys/graphics_libraries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/sys/whole_file.h"
#include "platform/textreport/rdprint_detail.h"

namespace kelda::rdprint_detail {

namespace {

constexpr double kPointsPerMM = 72.0 / 25.4;
constexpr double kA4Width = 210 * kPointsPerMM;
constexpr double kA4Height = 297 * kPointsPerMM;
constexpr const char* kFontFamily = "Liberation Mono";

template <class T> using Ptr = sys::GraphicsPtr<T>;

// Where a character that the grid shows ends, in inches from the grid's left edge.
double CharacterEnd(const TRDTextItem& item, std::size_t k) {
  return item.X() + static_cast<double>(k + 1) / item.Pitch;
}

// The sheet of a page: A4 in the component's orientation, grown under AmpliaPagina to the page's grid and
// the far end of every character the grid shows, inside the margins.
void PageSize(const TRenderSettings& settings, const TRDPage& page, const std::vector<TGridRow>& rows, double& width,
              double& height) {
  width = kA4Width;
  height = kA4Height;
  if (settings.Orientacao == TOrientacao::poLandscape)
    std::swap(width, height);
  if (!settings.AmpliaPagina)
    return;
  double inches = page.Columns / PitchOf(page.DefaultPitch);
  for (const TGridRow& row : rows)
    for (const TGridCell& cell : row)
      if (cell.Own)
        inches = std::max(inches, CharacterEnd(page.Items[static_cast<std::size_t>(cell.Item)],
                                               static_cast<std::size_t>(cell.Index)));
  const int lines = std::max(page.Lines, static_cast<int>(rows.size()));
  const TRDMargens& m = settings.Margens;
  width = std::max(width, std::ceil((m.Esquerda + m.Direita) * kPointsPerMM + inches * 72.0));
  height =
      std::max(height, std::ceil((m.Superior + m.Inferior) * kPointsPerMM + lines * 72.0 / LinesPerInchOf(page.LPP)));
}

Ptr<PangoLayout> CreateLayout(cairo_t* cr) {
  const auto& cairo = sys::Cairo();
  const auto& pango = sys::Pango();
  Ptr<PangoLayout> layout(pango.cairo_create_layout(cr));
  // Unhinted metrics keep every advance at the font's design width, so columns stay on the grid.
  Ptr<cairo_font_options_t> options(cairo.font_options_create());
  cairo.font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo.font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  pango.cairo_context_set_font_options(pango.layout_get_context(layout.get()), options.get());
  pango.layout_context_changed(layout.get());
  return layout;
}

// The advance of one character of the monospace font, as a fraction of its size.
double AdvancePerPoint(PangoLayout* layout) {
  const auto& pango = sys::Pango();
  static double advance = 0;
  if (advance > 0)
    return advance;
  Ptr<PangoFontDescription> font(pango.font_description_from_string(kFontFamily));
  pango.font_description_set_absolute_size(font.get(), 1000.0 * PANGO_SCALE);
  pango.layout_set_font_description(layout, font.get());
  pango.layout_set_text(layout, "0000000000", -1);
  int width = 0, height = 0;
  pango.layout_get_size(layout, &width, &height);
  advance = width > 0 ? width / static_cast<double>(PANGO_SCALE) / 10000.0 : 0.6;
  return advance;
}

// Where a page is drawn on its sheet: its grid's origin, cell sizes and the shrink of AjustaPagina.
struct TSheetGrid {
  double Left = 0, Top = 0, LineHeight = 0, Scale = 1, Pitch = 10; // Pitch: of the cells
};

TSheetGrid SheetGrid(const TRDPage& page, const TRenderSettings& settings, double pageWidth, double pageHeight) {
  TSheetGrid g;
  g.Left = settings.Margens.Esquerda * kPointsPerMM;
  g.Top = settings.Margens.Superior * kPointsPerMM;
  g.Pitch = CellPitch(page);
  g.LineHeight = 72.0 / LinesPerInchOf(page.LPP);
  const double printableWidth = pageWidth - g.Left - settings.Margens.Direita * kPointsPerMM;
  const double printableHeight = pageHeight - g.Top - settings.Margens.Inferior * kPointsPerMM;
  const double gridWidth = page.Columns * 72.0 / PitchOf(page.DefaultPitch);
  const double gridHeight = page.Lines * g.LineHeight;
  if (settings.AjustaPagina && gridWidth > 0 && gridHeight > 0)
    g.Scale = std::min({1.0, printableWidth / gridWidth, printableHeight / gridHeight});
  return g;
}

// The characters of one text on one line of the grid, and how they are drawn.
class TTextOnLine {
public:
  TTextOnLine(const TRDPage& page, const TGridRow& row, int index, double grid)
      : FItem(page.Items[static_cast<std::size_t>(index)]), FRow(row), FIndex(index), FGrid(grid),
        FChars(Characters(FItem.Text)), FSpans(CellSpans(FItem, FChars.size(), grid)) {}

  // The character stands in its cell.
  bool Shown(std::size_t k) const {
    const std::size_t c = FSpans[k].Cell;
    return c < FRow.size() && FRow[c].Own && FRow[c].Item == FIndex && FRow[c].Index == static_cast<int>(k);
  }
  // No other text holds the cell.
  bool Free(std::size_t c) const { return c >= FRow.size() || FRow[c].Item == -1 || FRow[c].Item == FIndex; }
  // A blank over nothing of another text: it belongs to the run of characters around it.
  bool OpenBlank(std::size_t k) const {
    if (FChars[k] != " ")
      return false;
    for (std::size_t c = FSpans[k].Cell; c < FSpans[k].End; ++c)
      if (!Free(c))
        return false;
    return true;
  }
  double X(std::size_t k) const { return FItem.X() + static_cast<double>(k) / FItem.Pitch; }
  // Text at the grid's pitch or sparser stands where it belongs; denser text does where the cells its
  // characters physically take hold nothing of another text, else each character is drawn in its cell.
  bool Physical() const {
    if (FItem.Pitch <= FGrid + 1e-9)
      return true;
    for (std::size_t k = 0; k < FChars.size(); ++k)
      if (Shown(k))
        for (std::size_t c = FirstCell(X(k)); c < EndCell(X(k) + 1 / FItem.Pitch); ++c)
          if (!Free(c))
            return false;
    return true;
  }
  std::size_t FirstCell(double x) const {
    return static_cast<std::size_t>(std::max(0.0, std::floor(x * FGrid + 1e-6)));
  }
  std::size_t EndCell(double x) const { return static_cast<std::size_t>(std::max(0.0, std::ceil(x * FGrid - 1e-6))); }

  const TRDTextItem& Item() const { return FItem; }
  const std::vector<std::string>& Chars() const { return FChars; }
  const TCellSpan& Span(std::size_t k) const { return FSpans[k]; }

private:
  const TRDTextItem& FItem;
  const TGridRow& FRow;
  int FIndex;
  double FGrid;
  std::vector<std::string> FChars;
  std::vector<TCellSpan> FSpans;
};

class TPageDrawer {
public:
  TPageDrawer(cairo_t* cr, const TSheetGrid& grid) : FCr(cr), FGrid(grid), FLayout(CreateLayout(cr)) {
    FAdvance = AdvancePerPoint(FLayout.get());
    FFont.reset(sys::Pango().font_description_from_string(kFontFamily));
  }

  void DrawLine(const TRDPage& page, const TGridRow& row, int line);

private:
  void DrawRuns(const TTextOnLine& text);
  void DrawInCells(const TTextOnLine& text);
  void Style(const TRDTextItem& item);
  // Draws text from x (inches from the grid's left edge) on the item's line, clipped to [clipLeft, clipRight).
  void Show(const TRDTextItem& item, const std::string& text, double x, double clipLeft, double clipRight);

  cairo_t* FCr;
  TSheetGrid FGrid;
  Ptr<PangoLayout> FLayout;
  Ptr<PangoFontDescription> FFont;
  double FAdvance = 0.6;
  double FSize = 0;
};

void TPageDrawer::DrawLine(const TRDPage& page, const TGridRow& row, int line) {
  for (std::size_t i = 0; i < page.Items.size(); ++i) {
    if (page.Items[i].Line != line)
      continue;
    const TTextOnLine text(page, row, static_cast<int>(i), FGrid.Pitch);
    if (text.Physical())
      DrawRuns(text);
    else
      DrawInCells(text);
  }
}

// Runs of the characters the grid shows, with the blanks between them, each drawn at its physical place and
// clipped to the cells that hold nothing of another text.
void TPageDrawer::DrawRuns(const TTextOnLine& text) {
  const std::size_t n = text.Chars().size();
  const double cell = 1 / FGrid.Pitch;
  std::size_t k = 0;
  while (k < n) {
    if (!text.Shown(k)) {
      ++k;
      continue;
    }
    std::size_t last = k;
    std::string run = text.Chars()[k];
    std::string pending;
    for (std::size_t j = k + 1; j < n && (text.Shown(j) || text.OpenBlank(j)); ++j) {
      pending += text.Chars()[j];
      if (text.Shown(j)) {
        run += pending;
        pending.clear();
        last = j;
      }
    }
    std::size_t lo = std::min(text.FirstCell(text.X(k)), text.Span(k).Cell);
    if (!text.Free(lo))
      lo = text.Span(k).Cell;
    if (lo > 0 && text.Free(lo - 1))
      --lo;
    std::size_t hi = std::max(text.EndCell(text.X(last) + 1 / text.Item().Pitch), text.Span(last).End);
    while (hi > text.Span(last).End && !text.Free(hi - 1))
      --hi;
    if (text.Free(hi))
      ++hi;
    Show(text.Item(), run, text.X(k), static_cast<double>(lo) * cell, static_cast<double>(hi) * cell);
    k = last + 1;
  }
}

// Denser text whose characters would stand over another text's cells: each character in its own cell.
void TPageDrawer::DrawInCells(const TTextOnLine& text) {
  const double cell = 1 / FGrid.Pitch;
  for (std::size_t k = 0; k < text.Chars().size(); ++k)
    if (text.Shown(k)) {
      const double start = static_cast<double>(text.Span(k).Cell) * cell;
      Show(text.Item(), text.Chars()[k], start, start, static_cast<double>(text.Span(k).End) * cell);
    }
}

void TPageDrawer::Style(const TRDTextItem& item) {
  const auto& pango = sys::Pango();
  // A dot-matrix printer keeps the glyph height of the base pitch and stretches expanded text sideways.
  const double basePitch = item.Expanded ? item.Pitch * 2 : item.Pitch;
  FSize = std::min(72.0 / (FAdvance * basePitch), FGrid.LineHeight);
  pango.font_description_set_absolute_size(FFont.get(), FSize * PANGO_SCALE);
  pango.font_description_set_weight(FFont.get(), item.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango.font_description_set_style(FFont.get(), item.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango.layout_set_font_description(FLayout.get(), FFont.get());
  if (item.Underline) {
    Ptr<PangoAttrList> attrs(pango.attr_list_new());
    pango.attr_list_insert(attrs.get(), pango.attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango.layout_set_attributes(FLayout.get(), attrs.get());
  } else {
    pango.layout_set_attributes(FLayout.get(), nullptr);
  }
}

void TPageDrawer::Show(const TRDTextItem& item, const std::string& text, double x, double clipLeft, double clipRight) {
  const auto& cairo = sys::Cairo();
  const auto& pango = sys::Pango();
  Style(item);
  pango.layout_set_text(FLayout.get(), text.data(), static_cast<int>(text.size()));
  const double s = FGrid.Scale;
  const double horizontal = (72.0 / item.Pitch) / (FAdvance * FSize);
  const double cellTop = FGrid.Top + (item.Line - 1) * FGrid.LineHeight * s;
  // Letters sit centred in their line: the baseline lies a third of the size below the cell's middle.
  const double baseline = cellTop + (FGrid.LineHeight / 2 + FSize * 0.35) * s;
  const double layoutBaseline = pango.layout_get_baseline(FLayout.get()) / static_cast<double>(PANGO_SCALE);

  cairo.save(FCr);
  cairo.rectangle(FCr, FGrid.Left + clipLeft * 72.0 * s, cellTop, (clipRight - clipLeft) * 72.0 * s,
                  FGrid.LineHeight * s);
  cairo.clip(FCr);
  if (item.Color == kRDDefaultColor)
    cairo.set_source_rgb(FCr, 0, 0, 0);
  else
    cairo.set_source_rgb(FCr, (item.Color & 0xFF) / 255.0, ((item.Color >> 8) & 0xFF) / 255.0,
                         ((item.Color >> 16) & 0xFF) / 255.0);
  cairo.translate(FCr, FGrid.Left + x * 72.0 * s, baseline);
  cairo.scale(FCr, horizontal * s, s);
  cairo.translate(FCr, 0, -layoutBaseline);
  pango.cairo_show_layout(FCr, FLayout.get());
  cairo.restore(FCr);
}

void DrawPage(cairo_t* cr, const TRDPage& page, const std::vector<TGridRow>& rows, const TRenderSettings& settings) {
  double pageWidth = 0, pageHeight = 0;
  PageSize(settings, page, rows, pageWidth, pageHeight);
  TPageDrawer drawer(cr, SheetGrid(page, settings, pageWidth, pageHeight));
  for (std::size_t r = 0; r < rows.size(); ++r)
    drawer.DrawLine(page, rows[r], static_cast<int>(r + 1));
}

void CheckWritten(cairo_status_t status, const std::string& path) {
  const auto& cairo = sys::Cairo();
  if (status != CAIRO_STATUS_SUCCESS)
    throw EInOutError("Não foi possível gravar o arquivo \"" + path + "\": " + cairo.status_to_string(status));
}

} // namespace

void WritePDF(const std::vector<TRDPage>& pages, const TRenderSettings& settings, const std::string& path) {
  const auto& cairo = sys::Cairo();
  double width = 0, height = 0;
  const TRDPage first = pages.empty() ? TRDPage{} : pages.front();
  PageSize(settings, first, LayPageCells(first), width, height);
  WriteWholeFileWith(
      path,
      [&](const std::string& temporary) {
        Ptr<cairo_surface_t> surface(cairo.pdf_surface_create(temporary.c_str(), width, height));
        CheckWritten(cairo.surface_status(surface.get()), path);
        {
          Ptr<cairo_t> cr(cairo.create(surface.get()));
          for (const TRDPage& page : pages) {
            const std::vector<TGridRow> rows = LayPageCells(page);
            PageSize(settings, page, rows, width, height);
            cairo.pdf_surface_set_size(surface.get(), width, height);
            DrawPage(cr.get(), page, rows, settings);
            cairo.show_page(cr.get());
          }
        }
        cairo.surface_finish(surface.get());
        CheckWritten(cairo.surface_status(surface.get()), path);
      },
      "Não foi possível gravar o arquivo");
}

void WritePNG(const TRDPage& page, const TRenderSettings& settings, double dpi, const std::string& path) {
  const auto& cairo = sys::Cairo();
  double width = 0, height = 0;
  const std::vector<TGridRow> rows = LayPageCells(page);
  PageSize(settings, page, rows, width, height);
  const double zoom = dpi / 72.0;
  Ptr<cairo_surface_t> surface(cairo.image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(width * zoom)),
                                                          static_cast<int>(std::ceil(height * zoom))));
  CheckWritten(cairo.surface_status(surface.get()), path);
  {
    Ptr<cairo_t> cr(cairo.create(surface.get()));
    cairo.set_source_rgb(cr.get(), 1, 1, 1);
    cairo.paint(cr.get());
    cairo.scale(cr.get(), zoom, zoom);
    DrawPage(cr.get(), page, rows, settings);
  }
  WriteWholeFileWith(
      path,
      [&](const std::string& temporary) {
        CheckWritten(cairo.surface_write_to_png(surface.get(), temporary.c_str()), path);
      },
      "Não foi possível gravar o arquivo");
}

} // namespace kelda::rdprint_detail
