#pragma once
// A black-and-white picture: the bar code of a slip is drawn into one.

#include <cstdint>
#include <string_view>
#include <vector>

namespace kelda {

class TbkBitmap {
public:
  // A white picture of the given size.
  TbkBitmap(int AWidth, int AHeight);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // True for a black pixel; pixels outside the picture read as white.
  bool Pixel(int X, int Y) const;
  void SetPixel(int X, int Y, bool APreto);
  // Columns X to X + AWidth - 1 over the full height.
  void FillColumns(int X, int AWidth, bool APreto);
  // Writes a text in a 5 x 7 pixel font (the letters of the error text) with its top-left corner at X, Y.
  void TextOut(int X, int Y, std::string_view ATexto);

private:
  int FWidth;
  int FHeight;
  std::vector<std::uint8_t> FPixels;
};

} // namespace kelda
