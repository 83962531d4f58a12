/*
 * Binds the drawing code to cairo and pango at run time through function tables. Each X-macro list
 * names every function once, KELDA_LIBRARY_TABLE turns the list into a table type tied to a
 * shared-object name, and Cairo() and Pango() hand the tables out through RequireLibrary.
 * GraphicsDeleter and GraphicsPtr free every owned handle through those same tables, so code that
 * creates an object with Cairo() or Pango() also releases it without linking to either library.
 * The headers are included only for the types, enums and constants the calls take. DrawingFontMap,
 * CreateDrawingLayout and RequireFace build the shared font setup on top of the two tables.
 */
#pragma once
// The drawing stack (cairo, and pango with the font libraries under it), opened when something is first drawn
// or measured: a process that never renders a page never maps it. Calls go through the tables, by the
// libraries' names without their prefix: cairo.move_to(cr, x, y) for cairo_move_to, pango.layout_set_text(...)
// for pango_layout_set_text.

#include "platform/sys/shared_library.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <memory>

namespace kelda::sys {

// Each entry gives the symbol's prefix and its bare name: F(cairo_, move_to) stands for the C
// function cairo_move_to and becomes the table member move_to. To use another cairo function, add
// one line here. The entries are kept in alphabetical order.
#define KELDA_CAIRO_FUNCTIONS(F)                                                                                       \
  F(cairo_, clip)                                                                                                      \
  F(cairo_, create)                                                                                                    \
  F(cairo_, destroy)                                                                                                   \
  F(cairo_, device_to_user)                                                                                            \
  F(cairo_, fill)                                                                                                      \
  F(cairo_, font_options_create)                                                                                       \
  F(cairo_, font_options_destroy)                                                                                      \
  F(cairo_, font_options_set_hint_metrics)                                                                             \
  F(cairo_, font_options_set_hint_style)                                                                               \
  F(cairo_, get_source)                                                                                                \
  F(cairo_, get_target)                                                                                                \
  F(cairo_, image_surface_create)                                                                                      \
  F(cairo_, image_surface_create_from_png_stream)                                                                      \
  F(cairo_, image_surface_get_data)                                                                                    \
  F(cairo_, image_surface_get_height)                                                                                  \
  F(cairo_, image_surface_get_stride)                                                                                  \
  F(cairo_, image_surface_get_width)                                                                                   \
  F(cairo_, line_to)                                                                                                   \
  F(cairo_, move_to)                                                                                                   \
  F(cairo_, paint)                                                                                                     \
  F(cairo_, pattern_set_extend)                                                                                        \
  F(cairo_, pattern_set_filter)                                                                                        \
  F(cairo_, pdf_surface_create)                                                                                        \
  F(cairo_, pdf_surface_create_for_stream)                                                                             \
  F(cairo_, pdf_surface_set_size)                                                                                      \
  F(cairo_, rectangle)                                                                                                 \
  F(cairo_, restore)                                                                                                   \
  F(cairo_, save)                                                                                                      \
  F(cairo_, scale)                                                                                                     \
  F(cairo_, set_dash)                                                                                                  \
  F(cairo_, set_line_width)                                                                                            \
  F(cairo_, set_operator)                                                                                              \
  F(cairo_, set_source_rgb)                                                                                            \
  F(cairo_, set_source_rgba)                                                                                           \
  F(cairo_, set_source_surface)                                                                                        \
  F(cairo_, show_page)                                                                                                 \
  F(cairo_, status_to_string)                                                                                          \
  F(cairo_, stroke)                                                                                                    \
  F(cairo_, surface_destroy)                                                                                           \
  F(cairo_, surface_finish)                                                                                            \
  F(cairo_, surface_flush)                                                                                             \
  F(cairo_, surface_get_type)                                                                                          \
  F(cairo_, surface_mark_dirty)                                                                                        \
  F(cairo_, surface_status)                                                                                            \
  F(cairo_, surface_write_to_png)                                                                                      \
  F(cairo_, surface_write_to_png_stream)                                                                               \
  F(cairo_, translate)                                                                                                 \
  F(cairo_, user_to_device)                                                                                            \
  F(cairo_, user_to_device_distance)
// The PDF surface functions declared in cairo-pdf.h live in libcairo itself, so they share this
// table and need no library of their own. The name carries the library's ABI major number,
// ".so.2", rather than the unversioned development link.
KELDA_LIBRARY_TABLE(CairoLibrary, "libcairo.so.2", KELDA_CAIRO_FUNCTIONS);

// Pango's cairo binding brings pango, its fontconfig font maps, fontconfig and GLib's object system with it; their
// functions are taken through it.
#define KELDA_PANGO_FUNCTIONS(F)                                                                                       \
  F(, FcConfigAppFontAddFile)                                                                                          \
  F(, FcConfigCreate)                                                                                                  \
  F(, FcConfigDestroy)                                                                                                 \
  F(, FcConfigGetFonts)                                                                                                \
  F(, g_object_unref)                                                                                                  \
  F(pango_, attr_list_insert)                                                                                          \
  F(pango_, attr_list_new)                                                                                             \
  F(pango_, attr_list_unref)                                                                                           \
  F(pango_, attr_underline_new)                                                                                        \
  F(pango_, cairo_context_set_font_options)                                                                            \
  F(pango_, cairo_context_set_resolution)                                                                              \
  F(pango_, cairo_font_map_get_default)                                                                                \
  F(pango_, cairo_font_map_new_for_font_type)                                                                          \
  F(pango_, cairo_show_layout)                                                                                         \
  F(pango_, cairo_update_context)                                                                                      \
  F(pango_, context_set_round_glyph_positions)                                                                         \
  F(pango_, fc_font_map_set_config)                                                                                    \
  F(pango_, font_describe)                                                                                             \
  F(pango_, font_description_copy)                                                                                     \
  F(pango_, font_description_free)                                                                                     \
  F(pango_, font_description_from_string)                                                                              \
  F(pango_, font_description_get_family)                                                                               \
  F(pango_, font_description_get_style)                                                                                \
  F(pango_, font_description_get_weight)                                                                               \
  F(pango_, font_description_new)                                                                                      \
  F(pango_, font_description_set_absolute_size)                                                                        \
  F(pango_, font_description_set_family)                                                                               \
  F(pango_, font_description_set_size)                                                                                 \
  F(pango_, font_description_set_style)                                                                                \
  F(pango_, font_description_set_weight)                                                                               \
  F(pango_, font_map_create_context)                                                                                   \
  F(pango_, font_map_load_font)                                                                                        \
  F(pango_, layout_context_changed)                                                                                    \
  F(pango_, layout_get_baseline)                                                                                       \
  F(pango_, layout_get_context)                                                                                        \
  F(pango_, layout_get_extents)                                                                                        \
  F(pango_, layout_get_size)                                                                                           \
  F(pango_, layout_new)                                                                                                \
  F(pango_, layout_set_alignment)                                                                                      \
  F(pango_, layout_set_attributes)                                                                                     \
  F(pango_, layout_set_font_description)                                                                               \
  F(pango_, layout_set_justify)                                                                                        \
  F(pango_, layout_set_text)                                                                                           \
  F(pango_, layout_set_width)                                                                                          \
  F(pango_, layout_set_wrap)
// Only libpangocairo is opened by name; the fontconfig and GObject symbols are reached through it.
// An empty prefix keeps the member's name equal to the full C symbol: F(, g_object_unref) becomes
// Pango().g_object_unref and F(, FcConfigCreate) becomes Pango().FcConfigCreate, unlike the pango_
// entries, which lose their prefix.
KELDA_LIBRARY_TABLE(PangoLibrary, "libpangocairo-1.0.so.0", KELDA_PANGO_FUNCTIONS);

#undef KELDA_CAIRO_FUNCTIONS
#undef KELDA_PANGO_FUNCTIONS

// The tables; each raises (EInOutError) when its library is not installed.
inline const CairoLibrary& Cairo() {
  // Every call goes through RequireLibrary, so any use such as Cairo().move_to(cr, x, y) can be
  // the first one and raise. The deleters below call it only for handles that the library has
  // already produced.
  return RequireLibrary<CairoLibrary>();
}
// Handles from pango, fontconfig and GObject all come from this one table, since the Fc and
// g_object entries are loaded with libpangocairo.
inline const PangoLibrary& Pango() {
  return RequireLibrary<PangoLibrary>();
}

// Frees what the drawing libraries hand out, as the owner of a std::unique_ptr.
struct GraphicsDeleter {
  // cairo_destroy drops one reference to the context, so the pointer must hold a reference it
  // owns, as cairo_create returns. A context borrowed from elsewhere must not be wrapped.
  void operator()(cairo_t* cr) const { Cairo().destroy(cr); }
  // Surfaces are reference counted too. For a PDF surface, surface_destroy on the last reference
  // also finishes the document, so any explicit surface_finish and its status check must come
  // before the pointer is reset.
  void operator()(cairo_surface_t* s) const { Cairo().surface_destroy(s); }
  // Font options are a plain allocation from font_options_create, released once.
  void operator()(cairo_font_options_t* o) const { Cairo().font_options_destroy(o); }
  // Layouts are GObjects, released by dropping one reference. Wrap only owned ones, such as those
  // from layout_new, never the result of a getter.
  void operator()(PangoLayout* l) const { Pango().g_object_unref(l); }
  // Only a context the caller owns, such as one from font_map_create_context, may be wrapped. The
  // one returned by layout_get_context belongs to its layout, and unref-ing it would free it under
  // the layout.
  void operator()(PangoContext* c) const { Pango().g_object_unref(c); }
  // font_map_load_font returns a new reference, which is what this drops; a null result from a
  // failed load never reaches the deleter, because unique_ptr skips null pointers.
  void operator()(PangoFont* f) const { Pango().g_object_unref(f); }
  // Font descriptions are plain structs, freed rather than unref-ed. Only copies made by new, copy
  // or from_string may be wrapped; a description read from a font or layout is not the caller's to
  // free.
  void operator()(PangoFontDescription* f) const { Pango().font_description_free(f); }
  // Attribute lists are reference counted, and layout_set_attributes takes its own reference. That
  // lets the wrapper release its reference right after handing the list to a layout.
  void operator()(PangoAttrList* a) const { Pango().attr_list_unref(a); }
};
// The deleter's overload is chosen by the pointee type, so GraphicsPtr of a type with no
// operator() above, such as PangoFontMap, fails to compile wherever it would be destroyed. That is
// why DrawingFontMap returns a raw pointer for its process-wide map.
template <class T> using GraphicsPtr = std::unique_ptr<T, GraphicsDeleter>;

// The font map every page is measured and drawn with, made once for the process: the faces the pages are laid out
// for, from the fonts folder the installation (or the build) carries, and nothing else; where that folder holds no
// font, the machine's own fontconfig, whose answers RequireFace checks. The host's own default font map is left
// as it is.
PangoFontMap* DrawingFontMap();
// A layout drawing on the cairo context with the drawing font map.
GraphicsPtr<PangoLayout> CreateDrawingLayout(cairo_t* cr);
// Refuses (EFontMissing) the font description when the face the font map gives for it is not of its family,
// weight and slant, or when it gives none: the page would show its texts in a stand-in face, or not at all.
// Checked once for each face; size and the rest of the description do not count.
void RequireFace(PangoContext* context, const PangoFontDescription* description);

} // namespace kelda::sys
