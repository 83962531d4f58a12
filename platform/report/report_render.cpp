// Drawing of prepared report pages with cairo and pango: PDF sheets of 595 x 842 points, page pictures and
// PNG files. Text is measured and drawn with the same unhinted metrics at 96 pixels per inch, so what
// Prepare measured is what the page shows.

#include "platform/db/dataset.h"
#include "platform/sys/font_leak_suppressions.h"
#include "platform/sys/graphics_libraries.h"
#include "platform/sys/strutils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

#include "platform/report/image_surface.h"
#include "platform/report/report.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/printers.h"
#include "platform/sys/whole_file.h"
#include "platform/vcl/application.h"

namespace kelda {

namespace {

template <class T> using GPtr = sys::GraphicsPtr<T>;

void Configure(PangoContext* context) {
  const auto& cairo = sys::Cairo();
  const auto& pango = sys::Pango();
  GPtr<cairo_font_options_t> options(cairo.font_options_create());
  cairo.font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo.font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  pango.cairo_context_set_font_options(context, options.get());
  // Font sizes are points; the user unit is the report pixel (96 per inch).
  pango.cairo_context_set_resolution(context, 96);
}

PangoContext* gMeasuring = nullptr;

PangoContext* MeasuringContext() {
  const auto& pango = sys::Pango();
  if (!gMeasuring) {
    gMeasuring = pango.font_map_create_context(sys::DrawingFontMap());
    Configure(gMeasuring);
  }
  return gMeasuring;
}

GPtr<PangoFontDescription> FontDescription(const TRFont& font) {
  const auto& pango = sys::Pango();
  GPtr<PangoFontDescription> desc(pango.font_description_new());
  pango.font_description_set_family(desc.get(), report_detail::PangoFamily(font.Name).c_str());
  pango.font_description_set_size(desc.get(), static_cast<int>(std::lround(font.Size * PANGO_SCALE)));
  pango.font_description_set_weight(desc.get(), font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango.font_description_set_style(desc.get(), font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // Boxes are fitted by this face's metrics: a stand-in face, or none, refuses the page before it is laid out.
  sys::RequireFace(MeasuringContext(), desc.get());
  return desc;
}

// Sets font, text, wrapping and alignment of a layout for an item (or a measurement).
void Shape(PangoLayout* layout, const std::string& text, const TRFont& font, double width, bool wordWrap, bool justify,
           TRAlignment alignment) {
  const auto& pango = sys::Pango();
  GPtr<PangoFontDescription> desc = FontDescription(font);
  pango.layout_set_font_description(layout, desc.get());
  if (font.Underline) {
    GPtr<PangoAttrList> attrs(pango.attr_list_new());
    pango.attr_list_insert(attrs.get(), pango.attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango.layout_set_attributes(layout, attrs.get());
  } else {
    pango.layout_set_attributes(layout, nullptr);
  }
  pango.layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  if (wordWrap && width > 0) {
    pango.layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango.layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango.layout_set_justify(layout, justify);
    pango.layout_set_alignment(layout, alignment == TRAlignment::Right    ? PANGO_ALIGN_RIGHT
                                       : alignment == TRAlignment::Center ? PANGO_ALIGN_CENTER
                                                                          : PANGO_ALIGN_LEFT);
  } else {
    pango.layout_set_width(layout, -1);
    pango.layout_set_justify(layout, false);
    pango.layout_set_alignment(layout, PANGO_ALIGN_LEFT);
  }
}

void SetColor(cairo_t* cr, std::uint32_t bgr) {
  const auto& cairo = sys::Cairo();
  cairo.set_source_rgb(cr, (bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0);
}

// The extent of the text the layout was shaped with.
report_detail::TTextExtent Extent(PangoLayout* layout) {
  PangoRectangle ink{}, logical{};
  sys::Pango().layout_get_extents(layout, &ink, &logical);
  const auto px = [](int units) { return units / static_cast<double>(PANGO_SCALE); };
  report_detail::TTextExtent e;
  e.Width = px(logical.width);
  e.Height = px(logical.height);
  const bool inked = ink.width > 0 && ink.height > 0;
  e.Left = px(std::min(logical.x, inked ? ink.x : logical.x));
  e.Right = px(std::max(logical.x + logical.width, inked ? ink.x + ink.width : 0));
  e.Top = px(std::min(logical.y, inked ? ink.y : logical.y));
  e.Bottom = px(std::max(logical.y + logical.height, inked ? ink.y + ink.height : 0));
  return e;
}

void DrawText(cairo_t* cr, PangoLayout* layout, const TPageItem& item) {
  const auto& cairo = sys::Cairo();
  const auto& pango = sys::Pango();
  report_detail::TTextExtent extent;
  if (!item.Text.empty()) {
    Shape(layout, item.Text, item.Font, item.W, item.WordWrap && !item.Whole, item.Justify, item.Alignment);
    extent = Extent(layout);
    // Prepare refused what does not fit; a page changed since is refused here, before any of it is drawn.
    if (item.Whole && !report_detail::FitsWhole(extent, item))
      throw EReportCut(item.ElementName, item.Text, {});
  }
  cairo.save(cr);
  if (item.Opaque) {
    SetColor(cr, item.Background);
    cairo.rectangle(cr, item.X, item.Y, item.W, item.H);
    cairo.fill(cr);
  }
  if (!item.Text.empty()) {
    cairo.rectangle(cr, item.X, item.Y, item.W, item.H);
    cairo.clip(cr);
    double x = item.X;
    if (!item.WordWrap || item.Whole) {
      if (item.Alignment == TRAlignment::Right)
        x = item.X + item.W - extent.Width;
      else if (item.Alignment == TRAlignment::Center)
        x = item.X + (item.W - extent.Width) / 2;
    }
    // A number's ink stays inside its box where a glyph's outline passes the line's edge.
    if (item.Whole)
      x = std::min(std::max(x, item.X - extent.Left), item.X + item.W - extent.Right);
    SetColor(cr, item.Font.Color);
    cairo.move_to(cr, x, item.Y);
    pango.cairo_show_layout(cr, layout);
  }
  cairo.restore(cr);
}

void Stroke(cairo_t* cr, const TPageItem& item) {
  const auto& cairo = sys::Cairo();
  cairo.set_line_width(cr, std::max(item.PenWidth, 0.5));
  if (item.Dotted) {
    const double dash[] = {item.PenWidth, 2 * item.PenWidth};
    cairo.set_dash(cr, dash, 2, 0);
  } else {
    cairo.set_dash(cr, nullptr, 0, 0);
  }
  SetColor(cr, item.PenColor);
  cairo.stroke(cr);
}

// On a raster page a level or upright line is laid on whole device pixels, so a 1-pixel rule stays one
// sharp pixel wide (and survives the monochrome conversion as such).
void StrokeLine(cairo_t* cr, const TPageItem& item) {
  const auto& cairo = sys::Cairo();
  double x0 = item.X, y0 = item.Y, x1 = item.X + item.W, y1 = item.Y + item.H;
  if (cairo.surface_get_type(cairo.get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE && (item.W == 0 || item.H == 0)) {
    double width = std::max(item.PenWidth, 0.5), unused = 0;
    cairo.user_to_device_distance(cr, &width, &unused);
    const long pixels = std::max(1L, std::lround(width));
    const double offset = pixels % 2 ? 0.5 : 0.0;
    cairo.user_to_device(cr, &x0, &y0);
    cairo.user_to_device(cr, &x1, &y1);
    if (item.H == 0)
      y0 = y1 = std::floor(y0) + offset;
    else
      x0 = x1 = std::floor(x0) + offset;
    cairo.device_to_user(cr, &x0, &y0);
    cairo.device_to_user(cr, &x1, &y1);
  }
  cairo.move_to(cr, x0, y0);
  cairo.line_to(cr, x1, y1);
  Stroke(cr, item);
}

// The picture as filled rectangles: a run of one colour along a row, as high as the rows below that repeat
// it. A bar code is one band of rows, so one rectangle a bar. On a picture each edge falls on a pixel's edge,
// so a bar is never greyed over two pixels: at the screen's resolution too it stays black and white.
// Transparent pixels are left out.
void FillPixels(cairo_t* cr, const TRasterImage& image) {
  const auto& cairo = sys::Cairo();
  const bool raster = cairo.surface_get_type(cairo.get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE;
  const auto rectangle = [&](double x0, double y0, double x1, double y1) {
    if (!raster) {
      cairo.rectangle(cr, x0, y0, x1 - x0, y1 - y0);
      return;
    }
    cairo.user_to_device(cr, &x0, &y0);
    cairo.user_to_device(cr, &x1, &y1);
    x0 = std::round(x0), y0 = std::round(y0), x1 = std::round(x1), y1 = std::round(y1);
    cairo.device_to_user(cr, &x0, &y0);
    cairo.device_to_user(cr, &x1, &y1);
    cairo.rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  };
  const int w = image.Width(), h = image.Height();
  const std::uint32_t* pixels = image.Pixels().data();
  auto row = [&](int y) { return pixels + static_cast<std::ptrdiff_t>(y) * w; };
  for (int y = 0; y < h;) {
    int below = y + 1;
    while (below < h && std::equal(row(y), row(y) + w, row(below)))
      ++below;
    for (int x = 0; x < w;) {
      const std::uint32_t argb = row(y)[x];
      int end = x + 1;
      while (end < w && row(y)[end] == argb)
        ++end;
      if (argb >> 24 != 0) {
        cairo.set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                              (argb >> 24) / 255.0);
        rectangle(x, y, end, below);
        cairo.fill(cr);
      }
      x = end;
    }
    y = below;
  }
}

void DrawImage(cairo_t* cr, const TPageItem& item) {
  const auto& cairo = sys::Cairo();
  if (!item.Image || item.Image->Empty())
    return;
  const double iw = item.Image->Width(), ih = item.Image->Height();
  cairo.save(cr);
  cairo.rectangle(cr, item.X, item.Y, item.W, item.H);
  cairo.clip(cr);
  if (item.ImageMode == TRImageMode::Stretch && item.KeepAspect) {
    const double scale = std::min(item.W / iw, item.H / ih);
    double x = item.X, y = item.Y;
    if (item.Center) {
      x += (item.W - iw * scale) / 2;
      y += (item.H - ih * scale) / 2;
    }
    cairo.translate(cr, x, y);
    cairo.scale(cr, scale, scale);
    cairo.rectangle(cr, 0, 0, iw, ih);
    cairo.clip(cr);
  } else if (item.ImageMode == TRImageMode::Stretch) {
    cairo.translate(cr, item.X, item.Y);
    cairo.scale(cr, item.W / iw, item.H / ih);
  } else {
    double x = item.X, y = item.Y;
    if (item.Center) {
      x += (item.W - iw) / 2;
      y += (item.H - ih) / 2;
    }
    cairo.translate(cr, x, y);
    cairo.rectangle(cr, 0, 0, iw, ih);
    cairo.clip(cr);
  }
  if (item.Sharp) {
    FillPixels(cr, *item.Image);
    cairo.restore(cr);
    return;
  }
  GPtr<cairo_surface_t> surface = report_detail::SurfaceOf(*item.Image);
  cairo.set_source_surface(cr, surface.get(), 0, 0);
  cairo.pattern_set_filter(cairo.get_source(cr), CAIRO_FILTER_GOOD);
  // Padding keeps a stretched picture sharp up to its frame instead of fading into it.
  cairo.pattern_set_extend(cairo.get_source(cr), CAIRO_EXTEND_PAD);
  cairo.paint(cr);
  cairo.restore(cr);
}

void CheckWritten(cairo_status_t status, const std::string& path) {
  const auto& cairo = sys::Cairo();
  if (status != CAIRO_STATUS_SUCCESS)
    throw EInOutError("Não foi possível gravar o arquivo \"" + path + "\": " + cairo.status_to_string(status));
}

} // namespace

namespace report_detail {

std::string PangoFamily(const std::string& fontName) {
  auto same = [&](const char* name) { return SameText(fontName, name); };
  if (same("arial") || same("ms sans serif") || same("tahoma") || same("verdana") || same("helvetica"))
    return "Liberation Sans";
  if (same("courier new") || same("courier"))
    return "Liberation Mono";
  if (same("times new roman") || same("times"))
    return "Liberation Serif";
  return fontName;
}

TTextExtent MeasureText(const std::string& text, const TRFont& font, double width, bool wordWrap, bool justify) {
  GPtr<PangoLayout> layout(sys::Pango().layout_new(MeasuringContext()));
  Shape(layout.get(), text, font, width, wordWrap, justify, TRAlignment::Left);
  return Extent(layout.get());
}

double TextWidth(const std::string& text, const TRFont& font) {
  return MeasureText(text, font).Width;
}

double TextHeight(const std::string& text, const TRFont& font, double width, bool wordWrap, bool justify) {
  return MeasureText(text, font, width, wordWrap, justify).Height;
}

bool FitsWhole(const TTextExtent& extent, const TPageItem& item) {
  // Pango's units are 1/1024 of a pixel: a text exactly as wide as its box fits.
  constexpr double kTolerance = 1.0 / 512;
  return extent.Right - extent.Left <= item.W + kTolerance && extent.Bottom - extent.Top <= item.H + kTolerance;
}

void DrawPage(void* cairoContext, const TPreparedPage& page) {
  const auto& cairo = sys::Cairo();
  const auto& pango = sys::Pango();
  auto* cr = static_cast<cairo_t*>(cairoContext);
  GPtr<PangoLayout> layout = sys::CreateDrawingLayout(cr);
  Configure(pango.layout_get_context(layout.get()));
  pango.layout_context_changed(layout.get());
  for (const TPageItem& item : page.Items) {
    switch (item.kind) {
    case TPageItem::Kind::Text:
      DrawText(cr, layout.get(), item);
      break;
    case TPageItem::Kind::Line:
      StrokeLine(cr, item);
      break;
    case TPageItem::Kind::Rectangle:
      if (item.Filled) {
        SetColor(cr, item.FillColor);
        cairo.rectangle(cr, item.X, item.Y, item.W, item.H);
        cairo.fill(cr);
      }
      cairo.rectangle(cr, item.X, item.Y, item.W, item.H);
      Stroke(cr, item);
      break;
    case TPageItem::Kind::Image:
      DrawImage(cr, item);
      break;
    }
  }
}

} // namespace report_detail

TRasterImage TReport::PagePicture(int number, double dpi) const {
  const auto& cairo = sys::Cairo();
  const TPreparedPage& page = Page(number);
  const double zoom = dpi / 96.0;
  const int width = static_cast<int>(std::lround(page.Width * zoom));
  const int height = static_cast<int>(std::lround(page.Height * zoom));
  GPtr<cairo_surface_t> surface(cairo.image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  {
    GPtr<cairo_t> cr(cairo.create(surface.get()));
    cairo.set_source_rgb(cr.get(), 1, 1, 1);
    cairo.paint(cr.get());
    cairo.scale(cr.get(), zoom, zoom);
    report_detail::DrawPage(cr.get(), page);
  }
  cairo.surface_flush(surface.get());
  TRasterImage picture(width, height);
  const unsigned char* data = cairo.image_surface_get_data(surface.get());
  const int stride = cairo.image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y, 0xFF000000u | (row[x] & 0x00FFFFFFu));
  }
  return picture;
}

namespace {

// The PDF's bytes on their way to the temporary file, in pieces of 64 KiB. A failed write is kept (cairo's
// callback cannot raise) and raised once cairo has finished: the drawing library's own file writes do not
// report every error, so it is handed no file of its own.
class PdfStream {
public:
  explicit PdfStream(TWholeFile& AFile) : FFile(AFile) {}
  static cairo_status_t Write(void* AClosure, const unsigned char* AData, unsigned int ALength) {
    auto* self = static_cast<PdfStream*>(AClosure);
    if (self->FError)
      return CAIRO_STATUS_WRITE_ERROR;
    self->FBuffer.append(reinterpret_cast<const char*>(AData), ALength);
    return self->FBuffer.size() >= kBuffer ? self->Flush() : CAIRO_STATUS_SUCCESS;
  }
  cairo_status_t Flush() {
    try {
      FFile.Write(FBuffer);
      FBuffer.clear();
      return CAIRO_STATUS_SUCCESS;
    } catch (...) {
      FError = std::current_exception();
      return CAIRO_STATUS_WRITE_ERROR;
    }
  }
  // After cairo's finish: the rest of the bytes written, or the first failure raised.
  void Close() {
    if (!FError)
      Flush();
    if (FError)
      std::rethrow_exception(FError);
  }

private:
  static constexpr std::size_t kBuffer = 64 * 1024;
  TWholeFile& FFile;
  std::string FBuffer;
  std::exception_ptr FError;
};

} // namespace

void TReport::SaveToPDF(const std::string& path) {
  TWholeFile file(path, "Não foi possível gravar o arquivo");
  SaveToPDF(file);
  // Renamed over the target only now: synced, closed, each step checked.
  file.Commit();
}

void TReport::SaveToPDF(TWholeFile& file) {
  const auto& cairo = sys::Cairo();
  if (!FPrepared)
    Prepare();
  const bool portrait = Orientation == TROrientation::Portrait;
  const double sheetWidth = portrait ? 595 : 842, sheetHeight = portrait ? 842 : 595;
  const std::string& path = file.Target();
  PdfStream stream(file);
  {
    GPtr<cairo_surface_t> surface(
        cairo.pdf_surface_create_for_stream(&PdfStream::Write, &stream, sheetWidth, sheetHeight));
    CheckWritten(cairo.surface_status(surface.get()), path);
    {
      GPtr<cairo_t> cr(cairo.create(surface.get()));
      for (const TPreparedPage& page : FPages) {
        cairo.save(cr.get());
        cairo.scale(cr.get(), 72.0 / 96.0, 72.0 / 96.0);
        report_detail::DrawPage(cr.get(), page);
        cairo.restore(cr.get());
        cairo.show_page(cr.get());
      }
    }
    cairo.surface_finish(surface.get());
    stream.Close();
    CheckWritten(cairo.surface_status(surface.get()), path);
  }
}

void TReport::SavePageToPNG(int number, const std::string& path, double dpi) {
  if (!FPrepared)
    Prepare();
  PagePicture(number, dpi).SaveToPNG(path);
}

void TReport::Print() {
  if (!FPrepared)
    Prepare();
  const std::string printer = !PrinterName.empty() ? PrinterName
                              : PrinterIndex >= 0  ? Printer().Printers()[PrinterIndex]
                                                   : Printer().PrinterName();
  // The pages travel as one PDF document per copy.
  PrintFileDocument(printer, ReportTitle.empty() ? "Relatório" : ReportTitle, Copies,
                    [this](const std::string& path) { SaveToPDF(path); });
}

void TReport::Preview() {
  Prepare();
  PreviewRequest request;
  request.Report = this;
  request.Caption = ReportTitle;
  request.PageCount = PageCount();
  request.Modal = true;
  TReadingWait wait; // the clerk reads the preview: no reading keeps its snapshot meanwhile
  Application->Driver().Preview(request);
}

} // namespace kelda
