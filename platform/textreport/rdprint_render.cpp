// PDF and PNG output of the text-mode report: each text in Liberation Mono (metric-compatible with Courier
// New) at its own pitch, placed on the page's line and column grid inside the margins of an A4 sheet.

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
// the far end of every text, inside the margins.
void PageSize(const TRenderSettings& settings, const TRDPage& page, double& width, double& height) {
  width = kA4Width;
  height = kA4Height;
  if (settings.Orientacao == TOrientacao::poLandscape)
    std::swap(width, height);
  if (!settings.AmpliaPagina)
    return;
  double inches = page.Columns / PitchOf(page.DefaultPitch);
  int lines = page.Lines;
  for (const TRDTextItem& item : page.Items) {
    inches = std::max(inches, item.X() + static_cast<double>(Utf8Length(item.Text)) / item.Pitch);
    lines = std::max(lines, item.Line);
  }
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

void DrawPage(cairo_t* cr, const TRDPage& page, const TRenderSettings& settings) {
  const auto& cairo = sys::Cairo();
  const auto& pango = sys::Pango();
  double pageWidth = 0, pageHeight = 0;
  PageSize(settings, page, pageWidth, pageHeight);
  const double left = settings.Margens.Esquerda * kPointsPerMM;
  const double top = settings.Margens.Superior * kPointsPerMM;
  const double printableWidth = pageWidth - left - settings.Margens.Direita * kPointsPerMM;
  const double printableHeight = pageHeight - top - settings.Margens.Inferior * kPointsPerMM;
  const double lineHeight = 72.0 / LinesPerInchOf(page.LPP);
  const double gridWidth = page.Columns * 72.0 / PitchOf(page.DefaultPitch);
  const double gridHeight = page.Lines * lineHeight;
  double scale = 1;
  if (settings.AjustaPagina && gridWidth > 0 && gridHeight > 0)
    scale = std::min({1.0, printableWidth / gridWidth, printableHeight / gridHeight});

  Ptr<PangoLayout> layout = CreateLayout(cr);
  const double advance = AdvancePerPoint(layout.get());
  Ptr<PangoFontDescription> font(pango.font_description_from_string(kFontFamily));

  for (const TRDTextItem& item : page.Items) {
    // A dot-matrix printer keeps the glyph height of the base pitch and stretches expanded text sideways.
    const double basePitch = item.Expanded ? item.Pitch * 2 : item.Pitch;
    const double size = std::min(72.0 / (advance * basePitch), lineHeight);
    const double horizontal = (72.0 / item.Pitch) / (advance * size);
    pango.font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
    pango.font_description_set_weight(font.get(), item.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango.font_description_set_style(font.get(), item.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango.layout_set_font_description(layout.get(), font.get());
    if (item.Underline) {
      Ptr<PangoAttrList> attrs(pango.attr_list_new());
      pango.attr_list_insert(attrs.get(), pango.attr_underline_new(PANGO_UNDERLINE_SINGLE));
      pango.layout_set_attributes(layout.get(), attrs.get());
    } else {
      pango.layout_set_attributes(layout.get(), nullptr);
    }
    std::string text = item.Text;
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    pango.layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));

    const double x = left + item.X() * 72.0 * scale;
    const double cellTop = top + (item.Line - 1) * lineHeight * scale;
    // Letters sit centred in their line: the baseline lies a third of the size below the cell's middle.
    const double baseline = cellTop + (lineHeight / 2 + size * 0.35) * scale;
    const double layoutBaseline = pango.layout_get_baseline(layout.get()) / static_cast<double>(PANGO_SCALE);

    cairo.save(cr);
    if (item.Color == kRDDefaultColor)
      cairo.set_source_rgb(cr, 0, 0, 0);
    else
      cairo.set_source_rgb(cr, (item.Color & 0xFF) / 255.0, ((item.Color >> 8) & 0xFF) / 255.0,
                           ((item.Color >> 16) & 0xFF) / 255.0);
    cairo.translate(cr, x, baseline);
    cairo.scale(cr, horizontal * scale, scale);
    cairo.translate(cr, 0, -layoutBaseline);
    pango.cairo_show_layout(cr, layout.get());
    cairo.restore(cr);
  }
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
  PageSize(settings, pages.empty() ? TRDPage{} : pages.front(), width, height);
  WriteWholeFileWith(
      path,
      [&](const std::string& temporary) {
        Ptr<cairo_surface_t> surface(cairo.pdf_surface_create(temporary.c_str(), width, height));
        CheckWritten(cairo.surface_status(surface.get()), path);
        {
          Ptr<cairo_t> cr(cairo.create(surface.get()));
          for (const TRDPage& page : pages) {
            PageSize(settings, page, width, height);
            cairo.pdf_surface_set_size(surface.get(), width, height);
            DrawPage(cr.get(), page, settings);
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
  PageSize(settings, page, width, height);
  const double zoom = dpi / 72.0;
  Ptr<cairo_surface_t> surface(cairo.image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(width * zoom)),
                                                          static_cast<int>(std::ceil(height * zoom))));
  CheckWritten(cairo.surface_status(surface.get()), path);
  {
    Ptr<cairo_t> cr(cairo.create(surface.get()));
    cairo.set_source_rgb(cr.get(), 1, 1, 1);
    cairo.paint(cr.get());
    cairo.scale(cr.get(), zoom, zoom);
    DrawPage(cr.get(), page, settings);
  }
  WriteWholeFileWith(
      path,
      [&](const std::string& temporary) {
        CheckWritten(cairo.surface_write_to_png(surface.get(), temporary.c_str()), path);
      },
      "Não foi possível gravar o arquivo");
}

} // namespace kelda::rdprint_detail
