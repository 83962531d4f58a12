#pragma once
// The cairo surface of a raster picture, for the code that saves pictures and the code that draws them on pages.

#include "platform/report/raster_image.h"
#include "platform/sys/graphics_libraries.h"

namespace kelda::report_detail {

// A new image surface with the picture's pixels, premultiplied as cairo keeps them; at least one pixel wide and
// high.
sys::GraphicsPtr<cairo_surface_t> SurfaceOf(const TRasterImage& image);

} // namespace kelda::report_detail
