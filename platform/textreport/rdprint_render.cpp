// PDF and PNG output of the text-mode report, drawn from the page's layout (what the text rendering shows): each
// character the page shows in Liberation Mono (metric-compatible with Courier New) at its own text's pitch and
// style, where it stands on paper, inside the margins of the sheet. Nothing is clipped: the layout leaves every
// glyph drawn whole and none over another.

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

// The sheet of a page: A4 in the component's orientation, grown under AmpliaPagina to the page's grid and
// the far end of every character the page shows, inside the margins.
void PageSize(const TRenderSettings& settings, const TRDPage& page, const TPageLayout& layout, double& width,
              double& height) {
  width = kA4Width;
  height = kA4Height;
  if (settings.Orientacao == TOrientacao::poLandscape)
    std::swap(width, height);
  if (!settings.AmpliaPagina)
    return;
  double inches = page.Columns / layout.Columns;
  for (const TLaidText& t : layout.Texts)
    for (std::size_t k = 0; k < t.Shown; ++k)
      if (t.Visible(k))
        inches = std::max(inches, t.End(k));
  const int lines = std::max(page.Lines, layout.Lines);
  const TRDMargens& m = settings.Margens;
  width = std::max(width, std::ceil((m.Esquerda + m.Direita) * kPointsPerMM + inches * 72.0));
  height =
      std::max(height, std::ceil((m.Superior + m.Inferior) * kPointsPerMM + lines * 72.0 / LinesPerInchOf(page.LPP)));
}

Ptr<PangoLayout> CreateLayout(cairo_t* cr) {
  const auto& cairo = sys::Cairo();
  const auto& pango = sys::Pango();
  Ptr<PangoLayout> layout = sys::CreateDrawingLayout(cr);
  // Unhinted metrics keep every advance at the font's design width, and glyph positions left unrounded keep
  // each character at its pitch: rounded to whole points, a 17 cpi advance of 4.24 points became 4.
  PangoContext* context = pango.layout_get_context(layout.get());
  Ptr<cairo_font_options_t> options(cairo.font_options_create());
  cairo.font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo.font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  pango.cairo_context_set_font_options(context, options.get());
  pango.context_set_round_glyph_positions(context, FALSE);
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
  // Every cell is measured and filled by this face: a stand-in face, or none, refuses the page.
  sys::RequireFace(pango.layout_get_context(layout), font.get());
  pango.font_description_set_absolute_size(font.get(), 1000.0 * PANGO_SCALE);
  pango.layout_set_font_description(layout, font.get());
  pango.layout_set_text(layout, "0000000000", -1);
  int width = 0, height = 0;
  pango.layout_get_size(layout, &width, &height);
  advance = width > 0 ? width / static_cast<double>(PANGO_SCALE) / 10000.0 : 0.6;
  return advance;
}

// Where a page is drawn on its sheet: its grid's origin, line height and the shrink of AjustaPagina.
struct TSheetGrid {
  double Left = 0, Top = 0, LineHeight = 0, Scale = 1;
};

TSheetGrid SheetGrid(const TRDPage& page, const TPageLayout& layout, const TRenderSettings& settings, double pageWidth,
                     double pageHeight) {
  TSheetGrid g;
  g.Left = settings.Margens.Esquerda * kPointsPerMM;
  g.Top = settings.Margens.Superior * kPointsPerMM;
  g.LineHeight = 72.0 / LinesPerInchOf(page.LPP);
  const double printableWidth = pageWidth - g.Left - settings.Margens.Direita * kPointsPerMM;
  const double printableHeight = pageHeight - g.Top - settings.Margens.Inferior * kPointsPerMM;
  const double gridWidth = page.Columns * 72.0 / layout.Columns;
  const double gridHeight = page.Lines * g.LineHeight;
  if (settings.AjustaPagina && gridWidth > 0 && gridHeight > 0)
    g.Scale = std::min({1.0, printableWidth / gridWidth, printableHeight / gridHeight});
  return g;
}

class TPageDrawer {
public:
  TPageDrawer(cairo_t* cr, const TSheetGrid& grid) : FCr(cr), FGrid(grid), FLayout(CreateLayout(cr)) {
    FAdvance = AdvancePerPoint(FLayout.get());
    FFont.reset(sys::Pango().font_description_from_string(kFontFamily));
  }

  // The runs of characters a text shows, each from its first character's place.
  void DrawText(const TRDTextItem& item, const TLaidText& text);

private:
  void Style(const TRDTextItem& item);
  // Draws the characters k to last (inclusive) of a text, from where its character k stands.
  void Show(const TRDTextItem& item, const TLaidText& text, std::size_t k, std::size_t last);

  cairo_t* FCr;
  TSheetGrid FGrid;
  Ptr<PangoLayout> FLayout;
  Ptr<PangoFontDescription> FFont;
  double FAdvance = 0.6;
  double FSize = 0;
};

void TPageDrawer::DrawText(const TRDTextItem& item, const TLaidText& text) {
  std::size_t k = 0;
  while (k < text.Shown) {
    if (!text.Visible(k)) {
      ++k;
      continue;
    }
    // A run: the characters shown from here, the blanks between them, up to one a later text hides.
    std::size_t last = k;
    for (std::size_t j = k + 1; j < text.Shown && !text.Hidden[j]; ++j)
      if (text.Visible(j))
        last = j;
    Show(item, text, k, last);
    k = last + 1;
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
  sys::RequireFace(pango.layout_get_context(FLayout.get()), FFont.get());
  pango.layout_set_font_description(FLayout.get(), FFont.get());
  if (item.Underline) {
    Ptr<PangoAttrList> attrs(pango.attr_list_new());
    pango.attr_list_insert(attrs.get(), pango.attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango.layout_set_attributes(FLayout.get(), attrs.get());
  } else {
    pango.layout_set_attributes(FLayout.get(), nullptr);
  }
}

void TPageDrawer::Show(const TRDTextItem& item, const TLaidText& text, std::size_t k, std::size_t last) {
  const auto& cairo = sys::Cairo();
  const auto& pango = sys::Pango();
  Style(item);
  std::string run;
  for (std::size_t j = k; j <= last; ++j)
    run += text.Visible(j) ? text.Chars[j] : std::string(" ");
  pango.layout_set_text(FLayout.get(), run.data(), static_cast<int>(run.size()));
  // The run takes exactly its characters' room at the text's pitch: the font's advance stretched to it.
  int width = 0, height = 0;
  pango.layout_get_size(FLayout.get(), &width, &height);
  const double room = static_cast<double>(last - k + 1) * 72.0 / item.Pitch;
  const double drawn = width > 0 ? width / static_cast<double>(PANGO_SCALE) : FAdvance * FSize;
  const double horizontal = room / drawn;
  const double s = FGrid.Scale;
  const double cellTop = FGrid.Top + (item.Line - 1) * FGrid.LineHeight * s;
  // Letters sit centred in their line: the baseline lies a third of the size below the cell's middle.
  const double baseline = cellTop + (FGrid.LineHeight / 2 + FSize * 0.35) * s;
  const double layoutBaseline = pango.layout_get_baseline(FLayout.get()) / static_cast<double>(PANGO_SCALE);

  cairo.save(FCr);
  if (item.Color == kRDDefaultColor)
    cairo.set_source_rgb(FCr, 0, 0, 0);
  else
    cairo.set_source_rgb(FCr, (item.Color & 0xFF) / 255.0, ((item.Color >> 8) & 0xFF) / 255.0,
                         ((item.Color >> 16) & 0xFF) / 255.0);
  cairo.translate(FCr, FGrid.Left + text.Start(k) * 72.0 * s, baseline);
  cairo.scale(FCr, horizontal * s, s);
  cairo.translate(FCr, 0, -layoutBaseline);
  pango.cairo_show_layout(FCr, FLayout.get());
  cairo.restore(FCr);
}

void DrawPage(cairo_t* cr, const TRDPage& page, const TPageLayout& layout, const TRenderSettings& settings) {
  double pageWidth = 0, pageHeight = 0;
  PageSize(settings, page, layout, pageWidth, pageHeight);
  TPageDrawer drawer(cr, SheetGrid(page, layout, settings, pageWidth, pageHeight));
  for (std::size_t i = 0; i < layout.Texts.size(); ++i)
    drawer.DrawText(page.Items[i], layout.Texts[i]);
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
  PageSize(settings, first, LayPage(first), width, height);
  WriteWholeFileWith(
      path,
      [&](const std::string& temporary) {
        Ptr<cairo_surface_t> surface(cairo.pdf_surface_create(temporary.c_str(), width, height));
        CheckWritten(cairo.surface_status(surface.get()), path);
        {
          Ptr<cairo_t> cr(cairo.create(surface.get()));
          for (const TRDPage& page : pages) {
            const TPageLayout layout = LayPage(page);
            PageSize(settings, page, layout, width, height);
            cairo.pdf_surface_set_size(surface.get(), width, height);
            DrawPage(cr.get(), page, layout, settings);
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
  const TPageLayout layout = LayPage(page);
  PageSize(settings, page, layout, width, height);
  const double zoom = dpi / 72.0;
  Ptr<cairo_surface_t> surface(cairo.image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(width * zoom)),
                                                          static_cast<int>(std::ceil(height * zoom))));
  CheckWritten(cairo.surface_status(surface.get()), path);
  {
    Ptr<cairo_t> cr(cairo.create(surface.get()));
    cairo.set_source_rgb(cr.get(), 1, 1, 1);
    cairo.paint(cr.get());
    cairo.scale(cr.get(), zoom, zoom);
    DrawPage(cr.get(), page, layout, settings);
  }
  WriteWholeFileWith(
      path,
      [&](const std::string& temporary) {
        CheckWritten(cairo.surface_write_to_png(surface.get(), temporary.c_str()), path);
      },
      "Não foi possível gravar o arquivo");
}

} // namespace kelda::rdprint_detail
