// JPEG pictures through libjpeg.

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include "platform/report/raster_image.h"
#include "platform/sys/exceptions.h"

namespace kelda::raster_detail {

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void Quiet(j_common_ptr, int) {}

// Decodes into RGB rows; false on a broken file. No C++ object lives across the jump.
bool Decode(const std::string& bytes, TRasterImage& image) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = Quiet;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
  if (width <= 0 || height <= 0 || width > 30000 || height > 30000 || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  image = TRasterImage(width, height);
  JSAMPLE* row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                           static_cast<JDIMENSION>(width * 3), 1)[0];
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    jpeg_read_scanlines(&info, &row, 1);
    for (int x = 0; x < width; ++x)
      image.SetPixel(x, y,
                     0xFF000000u | (static_cast<std::uint32_t>(row[x * 3]) << 16) |
                         (static_cast<std::uint32_t>(row[x * 3 + 1]) << 8) | row[x * 3 + 2]);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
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
