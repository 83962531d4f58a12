/*
 * Decodes PNG, BMP and JPEG bytes into a TRasterImage's straight-alpha 0xAARRGGBB pixels, and
 * turns pictures back into cairo surfaces for PNG output and page drawing. LoadFromBytes picks the
 * decoder by signature. PNG is read through a cairo stream and un-premultiplied, BMP is parsed by
 * hand from its header, and JPEG goes to raster_detail::LoadJPEG. SurfaceOf premultiplies pixels
 * into a fresh ARGB32 surface, and both save functions start from it. Each loader builds a
 * complete image before assigning it, so a throw leaves the old picture in place.
 */
#include "platform/report/raster_image.h"

#include "platform/report/image_surface.h"
#include "platform/sys/graphics_libraries.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/sys/exceptions.h"
#include "platform/sys/whole_file.h"

namespace kelda {

namespace raster_detail {
TRasterImage LoadJPEG(const std::string& bytes);
}

namespace {

using SurfacePtr = sys::GraphicsPtr<cairo_surface_t>;

// Cursor for cairo's PNG read callback: the bytes being read and how many have been handed out so
// far.
struct ByteReader {
  const std::string* bytes;
  std::size_t at = 0;
};

// Cairo asks for exact lengths; a request running past the end reports a read error instead of a
// short read, so cairo yields an error surface and LoadPNG ends in BadPicture.
cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<ByteReader*>(closure);
  if (reader->at + length > reader->bytes->size())
    return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes->data() + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// Little-endian readers for BMP header fields; the caller must keep at + 1 (or at + 3 for U32)
// inside b. Bytes 0x36 0x00 give 54.
std::uint32_t U16(const std::string& b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t U32(const std::string& b, std::size_t at) {
  return U16(b, at) | (U16(b, at + 2) << 16);
}

[[noreturn]] void BadPicture() {
  throw EInOutError("Formato de imagem inválido");
}

} // namespace

// Negative sizes clamp to zero, giving an empty picture; width times height is taken in size_t
// rather than int.
TRasterImage::TRasterImage(int width, int height, std::uint32_t fill)
    : FWidth(std::max(width, 0)), FHeight(std::max(height, 0)),
      FPixels(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), fill) {}

void TRasterImage::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw EInOutError("Não foi possível abrir o arquivo \"" + path + "\"");
  // The whole file is read into memory, and its kind is then decided from its content, not from
  // its name.
  LoadFromBytes(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

void TRasterImage::LoadFromBytes(const std::string& bytes) {
  // Checks the PNG signature, then the BMP magic, then the JPEG start-of-image marker; each size
  // test comes before that signature is looked at.
  if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
    LoadPNG(bytes);
  else if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
    LoadBMP(bytes);
  else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0)
    *this = raster_detail::LoadJPEG(bytes);
  else
    BadPicture();
}

void TRasterImage::LoadPNG(const std::string& bytes) {
  const auto& cairo = sys::Cairo();
  ByteReader reader{&bytes};
  // On bad data cairo returns an error surface, not null, so the status check is what detects it.
  SurfacePtr surface(cairo.image_surface_create_from_png_stream(ReadBytes, &reader));
  if (cairo.surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    BadPicture();
  // The decoded surface need not be ARGB32, so it is painted with OPERATOR_SOURCE into a fresh
  // ARGB32 surface to get one layout to read.
  SurfacePtr argb(cairo.image_surface_create(CAIRO_FORMAT_ARGB32, cairo.image_surface_get_width(surface.get()),
                                             cairo.image_surface_get_height(surface.get())));
  {
    cairo_t* cr = cairo.create(argb.get());
    cairo.set_source_surface(cr, surface.get(), 0, 0);
    cairo.set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo.paint(cr);
    cairo.destroy(cr);
  }
  // Flushed before the pixel data is read directly, as cairo requires.
  cairo.surface_flush(argb.get());
  TRasterImage image(cairo.image_surface_get_width(argb.get()), cairo.image_surface_get_height(argb.get()));
  const unsigned char* data = cairo.image_surface_get_data(argb.get());
  const int stride = cairo.image_surface_get_stride(argb.get());
  for (int y = 0; y < image.FHeight; ++y) {
    // Rows are stride bytes apart, and the stride may exceed width * 4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.FWidth; ++x) {
      const std::uint32_t p = row[x], a = p >> 24;
      // Un-premultiplies with rounding: c = 64 at a = 128 gives (16320 + 64) / 128 = 128. Fully
      // transparent pixels become 0 in every channel.
      auto un = [a](std::uint32_t c) { return a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
      image.SetPixel(x, y, (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF));
    }
  }
  *this = std::move(image);
}

void TRasterImage::LoadBMP(const std::string& b) {
  // 54 bytes is the 14-byte file header plus a 40-byte info header, enough for every field read
  // below except the palette.
  if (b.size() < 54)
    BadPicture();
  // Header fields: pixel-data offset at 10, info-header size at 14, width at 18, height at 22,
  // bits per pixel at 28, compression at 30.
  const std::uint32_t offset = U32(b, 10), dib = U32(b, 14);
  const auto width = static_cast<std::int32_t>(U32(b, 18));
  const auto rawHeight = static_cast<std::int32_t>(U32(b, 22));
  const std::uint32_t bpp = U16(b, 28), compression = U32(b, 30);
  // A negative height marks rows stored top-down; otherwise the first stored row is the bottom
  // one.
  const bool topDown = rawHeight < 0;
  const std::int32_t height = topDown ? -rawHeight : rawHeight;
  // Sizes are capped at 30000 each way. Only compression 0, or bitfields (3) at 32 bits, passes;
  // both are read in the same byte order.
  if (width <= 0 || height <= 0 || width > 30000 || height > 30000 ||
      !(compression == 0 || (compression == 3 && bpp == 32)) ||
      !(bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32))
    BadPicture();
  std::vector<std::uint32_t> palette;
  if (bpp <= 8) {
    // Colours used, at offset 46; zero means the full table of 2^bpp entries, for example 256 at 8
    // bits.
    std::uint32_t colors = U32(b, 46);
    if (colors == 0)
      colors = 1u << bpp;
    // The palette follows the info header, whose size dib is counted from byte 14. Each four-byte
    // entry becomes an opaque 0xFFRRGGBB.
    const std::size_t at = 14 + dib;
    if (at + colors * 4 > b.size())
      BadPicture();
    for (std::uint32_t i = 0; i < colors; ++i)
      palette.push_back(0xFF000000u | (U32(b, at + i * 4) & 0xFFFFFF));
  }
  // Rows are padded to a multiple of 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
  // bytes.
  const std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
  // All rows are checked to lie inside the data before any pixel is read, so the loop reads
  // through byte() unchecked.
  if (offset + stride * static_cast<std::size_t>(height) > b.size())
    BadPicture();
  TRasterImage image(width, height);
  for (std::int32_t row = 0; row < height; ++row) {
    const std::size_t base = offset + stride * static_cast<std::size_t>(row);
    const int y = topDown ? row : height - 1 - row;
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint32_t argb = 0xFF000000u;
      const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(b[base + i]); };
      if (bpp == 24 || bpp == 32) {
        const std::size_t i = static_cast<std::size_t>(x) * (bpp / 8);
        // Stored as B, G, R (plus a fourth byte at 32 bits, not read), always made opaque.
        argb |= (static_cast<std::uint32_t>(byte(i + 2)) << 16) | (byte(i + 1) << 8) | byte(i);
      } else {
        const std::size_t bit = static_cast<std::size_t>(x) * bpp;
        // The first pixel sits in the most significant bits: at 4 bpp, x = 3 gives bit 12, byte 1,
        // shift 8 - 4 - 4 = 0, the low nibble.
        const unsigned v = (byte(bit / 8) >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        // A palette with fewer entries than the bits can index rejects the picture rather than
        // read past it.
        if (v >= palette.size())
          BadPicture();
        argb = palette[v];
      }
      image.SetPixel(x, y, argb);
    }
  }
  *this = std::move(image);
}

SurfacePtr report_detail::SurfaceOf(const TRasterImage& image) {
  const auto& cairo = sys::Cairo();
  // An empty picture still yields a 1 x 1 surface; the loops then write nothing, leaving cairo's
  // initial transparent pixel.
  SurfacePtr surface(
      cairo.image_surface_create(CAIRO_FORMAT_ARGB32, std::max(image.Width(), 1), std::max(image.Height(), 1)));
  // Flushed before the data is written directly; mark_dirty afterwards tells cairo the pixels
  // changed.
  cairo.surface_flush(surface.get());
  unsigned char* data = cairo.image_surface_get_data(surface.get());
  const int stride = cairo.image_surface_get_stride(surface.get());
  for (int y = 0; y < image.Height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.Width(); ++x) {
      const std::uint32_t p = image.Pixel(x, y), a = p >> 24;
      // Premultiplies with rounding: c = 200 at a = 128 gives (25600 + 127) / 255 = 100.
      auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
    }
  }
  cairo.surface_mark_dirty(surface.get());
  return surface;
}

namespace {

// Appends each chunk cairo emits to the string passed as closure and always reports success.
cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::string TRasterImage::SaveToPNGBytes() const {
  const auto& cairo = sys::Cairo();
  SurfacePtr surface = report_detail::SurfaceOf(*this);
  std::string bytes;
  if (cairo.surface_write_to_png_stream(surface.get(), WriteBytes, &bytes) != CAIRO_STATUS_SUCCESS)
    throw EInOutError("Não foi possível gerar a imagem PNG");
  return bytes;
}

void TRasterImage::SaveToPNG(const std::string& path) const {
  const auto& cairo = sys::Cairo();
  SurfacePtr surface = report_detail::SurfaceOf(*this);
  // WriteWholeFileWith hands the callback a temporary path; cairo writes the PNG there, and a
  // failure throws with cairo's status text.
  WriteWholeFileWith(
      path,
      [&](const std::string& temporary) {
        const cairo_status_t status = cairo.surface_write_to_png(surface.get(), temporary.c_str());
        if (status != CAIRO_STATUS_SUCCESS)
          throw EInOutError("Não foi possível gravar o arquivo \"" + path + "\": " + cairo.status_to_string(status));
      },
      "Não foi possível gravar o arquivo");
}

TRasterImage TRasterImage::ToMonochrome(int threshold) const {
  TRasterImage out(FWidth, FHeight);
  out.FMonochrome = true;
  for (std::size_t i = 0; i < FPixels.size(); ++i) {
    const std::uint32_t p = FPixels[i], a = p >> 24;
    // Composite over white, then compare the luminance.
    auto over = [a](std::uint32_t c) { return (c * a + 255 * (255 - a)) / 255; };
    // Luma weights; opaque pure red gives 0.299 * 255 = 76.2, below the default 128, so it turns
    // black.
    const double luminance = 0.299 * over((p >> 16) & 0xFF) + 0.587 * over((p >> 8) & 0xFF) + 0.114 * over(p & 0xFF);
    out.FPixels[i] = luminance < threshold ? 0xFF000000u : 0xFFFFFFFFu;
  }
  return out;
}

TRasterImage TRasterImage::CopyStretched(int x0, int y0, int x1, int y1, int width, int height) const {
  TRasterImage out(width, height);
  out.FMonochrome = FMonochrome;
  // Source pixels per output pixel; max(width, 1) keeps an empty target from dividing by zero.
  const double sx = static_cast<double>(x1 - x0) / std::max(width, 1);
  const double sy = static_cast<double>(y1 - y0) / std::max(height, 1);
  for (int y = 0; y < out.FHeight; ++y) {
    // Nearest-neighbour sampling at each output pixel's centre: with sy = 2, rows y0 + 1, y0 + 3
    // and so on are taken.
    const int srcY = y0 + static_cast<int>((y + 0.5) * sy);
    for (int x = 0; x < out.FWidth; ++x) {
      const int srcX = x0 + static_cast<int>((x + 0.5) * sx);
      // Samples falling outside this picture leave the output's white fill.
      if (srcX >= 0 && srcX < FWidth && srcY >= 0 && srcY < FHeight)
        out.SetPixel(x, y, Pixel(srcX, srcY));
    }
  }
  return out;
}

} // namespace kelda
