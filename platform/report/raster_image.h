#pragma once
// A raster picture: what report images hold (logos, bar codes) and what a rendered page becomes. Pixels are
// 0xAARRGGBB, not premultiplied, row by row from the top.

#include <cstdint>
#include <string>
#include <vector>

namespace kelda {

class TRasterImage {
public:
  TRasterImage() = default;
  TRasterImage(int width, int height, std::uint32_t fill = 0xFFFFFFFF);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  // True once the picture has been reduced to one bit per pixel (black and white only).
  bool Monochrome() const { return FMonochrome; }

  std::uint32_t Pixel(int x, int y) const { return FPixels[Index(x, y)]; }
  void SetPixel(int x, int y, std::uint32_t argb) { FPixels[Index(x, y)] = argb; }
  const std::vector<std::uint32_t>& Pixels() const { return FPixels; }

  void Clear() { *this = TRasterImage(); }

  // PNG (through cairo), JPEG (through libjpeg) and uncompressed BMP of 24 or 32 bits or with a palette of 1, 4
  // or 8 bits; the kind is told by the file's signature. EInOutError when the file cannot be read or is of another
  // kind.
  void LoadFromFile(const std::string& path);
  void LoadFromBytes(const std::string& bytes);
  // Writes the picture as a PNG file (EInOutError when it cannot be written).
  void SaveToPNG(const std::string& path) const;
  // The PNG file's bytes (for a picture that keeps image files as bytes).
  std::string SaveToPNGBytes() const;

  // One bit per pixel: black where the luminance of the pixel laid over white is below the threshold
  // (0..255), white elsewhere.
  TRasterImage ToMonochrome(int threshold = 128) const;

  // The rectangle [x0, x1) x [y0, y1) of this picture, scaled to fill a new picture of width x height.
  TRasterImage CopyStretched(int x0, int y0, int x1, int y1, int width, int height) const;

  bool operator==(const TRasterImage&) const = default;

private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(x);
  }
  void LoadBMP(const std::string& bytes);
  void LoadPNG(const std::string& bytes);

  int FWidth = 0;
  int FHeight = 0;
  bool FMonochrome = false;
  std::vector<std::uint32_t> FPixels;
};

} // namespace kelda
