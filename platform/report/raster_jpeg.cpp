// JPEG pictures through libjpeg.

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include "platform/report/raster_image.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/shared_library.h"

namespace kelda::raster_detail {

namespace {

// Opened when the first JPEG picture is read.
#define KELDA_JPEG_FUNCTIONS(F)                                                                                        \
  F(jpeg_, std_error)                                                                                                  \
  F(jpeg_, CreateDecompress)                                                                                           \
  F(jpeg_, destroy_decompress)                                                                                         \
  F(jpeg_, mem_src)                                                                                                    \
  F(jpeg_, read_header)                                                                                                \
  F(jpeg_, start_decompress)                                                                                           \
  F(jpeg_, read_scanlines)                                                                                             \
  F(jpeg_, finish_decompress)
KELDA_LIBRARY_TABLE(JpegLibrary, "libjpeg.so.62", KELDA_JPEG_FUNCTIONS);

// libjpeg's error struct comes first, so OnError can cast the err pointer back to the whole
// manager and reach its jump buffer.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// Replaces libjpeg's default error_exit, which would end the process, with a jump back to Decode's
// setjmp.
[[noreturn]] void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings and trace messages are dropped instead of being printed.
void Quiet(j_common_ptr, int) {}

// Decodes into RGB rows; false on a broken file. No C++ object lives across the jump.
bool Decode(const std::string& bytes, TRasterImage& image) {
  const JpegLibrary& jpeg = sys::RequireLibrary<JpegLibrary>();
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg.std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = Quiet;
  // Any later libjpeg failure lands here; the decompressor is destroyed and the bytes are reported
  // as broken.
  if (setjmp(errors.jump)) {
    jpeg.destroy_decompress(&info);
    return false;
  }
  jpeg.CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info); // what jpeg_create_decompress expands to
  jpeg.mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg.read_header(&info, TRUE);
  // Asks libjpeg to convert grayscale or YCbCr to three-component RGB; the output_components check
  // below rejects any other result.
  info.out_color_space = JCS_RGB;
  jpeg.start_decompress(&info);
  const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
  // The same 30000-pixel cap as the BMP reader, checked before the pixel buffer is allocated.
  if (width <= 0 || height <= 0 || width > 30000 || height > 30000 || info.output_components != 3) {
    jpeg.destroy_decompress(&info);
    return false;
  }
  image = TRasterImage(width, height);
  // The row buffer comes from libjpeg's per-image pool and is freed with the decompressor, so no
  // C++ object has to survive a longjmp.
  JSAMPLE* row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                           static_cast<JDIMENSION>(width * 3), 1)[0];
  while (info.output_scanline < info.output_height) {
    // output_scanline is read before the call because read_scanlines advances it.
    const int y = static_cast<int>(info.output_scanline);
    jpeg.read_scanlines(&info, &row, 1);
    for (int x = 0; x < width; ++x)
      image.SetPixel(x, y,
                     0xFF000000u | (static_cast<std::uint32_t>(row[x * 3]) << 16) |
                         (static_cast<std::uint32_t>(row[x * 3 + 1]) << 8) | row[x * 3 + 2]);
  }
  jpeg.finish_decompress(&info);
  jpeg.destroy_decompress(&info);
  return true;
}

} // namespace

TRasterImage LoadJPEG(const std::string& bytes) {
  TRasterImage image;
  if (!Decode(bytes, image))
    throw EInOutError("Formato de imagem inválido");
  return image;
}

} // namespace kelda::raster_detail
