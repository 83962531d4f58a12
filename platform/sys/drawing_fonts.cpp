// The drawing font map and its check of the faces fontconfig gives (platform/sys/drawing_fonts.h).

#include "platform/sys/drawing_fonts.h"
#include "platform/sys/graphics_libraries.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/sys/strutils.h"

namespace kelda {

namespace sys {

namespace {

// The folder of the faces: KELDA_FONTS_DIR when set; installed, a fixed place from the folder of the shared library
// holding this code; else the build's copy.
std::string DrawingFontsFolder() {
  if (const char* dir = std::getenv("KELDA_FONTS_DIR"))
    return dir;
  Dl_info library{};
  if (dladdr(reinterpret_cast<const void*>(&DrawingFontsFolder), &library) != 0 && library.dli_fname != nullptr) {
    const std::filesystem::path installed =
        std::filesystem::path(library.dli_fname).parent_path() / KELDA_FONTS_INSTALLED_FROM_LIBRARY;
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec))
      return installed.lexically_normal().string();
  }
  return KELDA_FONTS_BUILD_DIR;
}

// A configuration of its own holding only the folder's fonts: neither the machine's fonts nor FONTCONFIG_FILE
// change what a page is drawn in. The font map keeps the configuration to the end of the process.
PangoFontMap* MakeDrawingFontMap() {
  const auto& pango = Pango();
  const std::string folder = DrawingFontsFolder();
  std::vector<std::string> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (SameText(it->path().extension().string(), ".ttf"))
      files.push_back(it->path().string());
  std::sort(files.begin(), files.end());
  // Each file added by itself: a folder would be scanned for a cache the configuration has no place to write.
  FcConfig* config = files.empty() ? nullptr : pango.FcConfigCreate();
  if (config != nullptr) {
    for (const std::string& file : files)
      pango.FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
    const FcFontSet* fonts = pango.FcConfigGetFonts(config, FcSetApplication);
    if (fonts != nullptr && fonts->nfont > 0) {
      if (PangoFontMap* map = pango.cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT)) {
        // PANGO_FC_FONT_MAP would call into GObject's type checks, which this library does not link.
        pango.fc_font_map_set_config(reinterpret_cast<PangoFcFontMap*>(map), config);
        return map;
      }
    }
  }
  if (config != nullptr)
    pango.FcConfigDestroy(config);
  return pango.cairo_font_map_get_default();
}

bool IsBold(PangoWeight weight) {
  return weight >= PANGO_WEIGHT_SEMIBOLD;
}

// The face's name as the fonts call it: the family, then Bold, Italic or both.
std::string FaceName(const std::string& family, bool bold, bool italic) {
  return family + (bold ? " Bold" : "") + (italic ? " Italic" : "");
}

} // namespace

PangoFontMap* DrawingFontMap() {
  static PangoFontMap* const map = MakeDrawingFontMap();
  return map;
}

GraphicsPtr<PangoLayout> CreateDrawingLayout(cairo_t* cr) {
  const auto& pango = Pango();
  GraphicsPtr<PangoContext> context(pango.font_map_create_context(DrawingFontMap()));
  pango.cairo_update_context(cr, context.get());
  return GraphicsPtr<PangoLayout>(pango.layout_new(context.get()));
}

void RequireFace(PangoContext* context, const PangoFontDescription* description) {
  const auto& pango = Pango();
  const char* asked = pango.font_description_get_family(description);
  const std::string family = asked != nullptr ? asked : "";
  const bool bold = IsBold(pango.font_description_get_weight(description));
  const bool italic = pango.font_description_get_style(description) != PANGO_STYLE_NORMAL;
  const std::string face = FaceName(family, bold, italic);
  static std::mutex mutex;
  static std::set<std::string> checked;
  const std::lock_guard<std::mutex> lock(mutex);
  if (checked.count(UpperCase(face)) != 0)
    return;
  GraphicsPtr<PangoFontDescription> sized(pango.font_description_copy(description));
  pango.font_description_set_size(sized.get(), 10 * PANGO_SCALE);
  const GraphicsPtr<PangoFont> font(pango.font_map_load_font(DrawingFontMap(), context, sized.get()));
  std::string given;
  if (font != nullptr) {
    const GraphicsPtr<PangoFontDescription> got(pango.font_describe(font.get()));
    const char* name = pango.font_description_get_family(got.get());
    const bool gotBold = IsBold(pango.font_description_get_weight(got.get()));
    const bool gotItalic = pango.font_description_get_style(got.get()) != PANGO_STYLE_NORMAL;
    given = FaceName(name != nullptr ? name : "", gotBold, gotItalic);
  }
  if (given.empty() || !SameText(given, face))
    throw EFontMissing("A fonte \"" + face + "\", para a qual as páginas são desenhadas, não está neste computador" +
                       (given.empty() ? std::string(", nem fonte alguma") : ": sairia \"" + given + "\" no lugar") +
                       ". Instale o pacote fonts-liberation, ou a pasta share/kelda/fonts da instalação; nada foi "
                       "impresso.");
  checked.insert(UpperCase(face));
}

} // namespace sys

void RequireDrawingFaces() {
  const auto& pango = sys::Pango();
  sys::GraphicsPtr<PangoContext> context(pango.font_map_create_context(sys::DrawingFontMap()));
  for (const char* family : {"Liberation Mono", "Liberation Sans", "Liberation Serif"})
    for (const PangoWeight weight : {PANGO_WEIGHT_NORMAL, PANGO_WEIGHT_BOLD})
      for (const PangoStyle style : {PANGO_STYLE_NORMAL, PANGO_STYLE_ITALIC}) {
        sys::GraphicsPtr<PangoFontDescription> description(pango.font_description_new());
        pango.font_description_set_family(description.get(), family);
        pango.font_description_set_weight(description.get(), weight);
        pango.font_description_set_style(description.get(), style);
        sys::RequireFace(context.get(), description.get());
      }
}

} // namespace kelda
