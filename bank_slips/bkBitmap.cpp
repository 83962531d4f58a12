/*
 * Holds a black-and-white bitmap as one byte per pixel in row-major order. It draws with clipped
 * pixel writes, full-height column fills and a small fixed glyph font. Both drawing routines go
 * through SetPixel, so out-of-range coordinates are dropped instead of failing.
 */
#include "bank_slips/bkBitmap.h"

#include <algorithm>
#include <array>

namespace kelda {

namespace {

struct Glifo {
  char Caractere;
  std::array<std::uint8_t, 7> Linhas; // five pixels each, the leftmost in bit 4
};

constexpr std::array<Glifo, 3> kGlifos{{
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'r', {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}},
    {'o', {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}},
}};

} // namespace

// Negative sizes become 0, which gives an empty buffer on which every read is false.
TbkBitmap::TbkBitmap(int AWidth, int AHeight)
    : FWidth(std::max(AWidth, 0)), FHeight(std::max(AHeight, 0)),
      FPixels(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), 0) {}

bool TbkBitmap::Pixel(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
    return false;
  return FPixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(X)] != 0;
}

void TbkBitmap::SetPixel(int X, int Y, bool APreto) {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
    return;
  FPixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(X)] =
      APreto ? 1 : 0;
}

void TbkBitmap::FillColumns(int X, int AWidth, bool APreto) {
  // Fills columns X through X+AWidth-1 over the full height. A width of 0 or less draws nothing.
  for (int y = 0; y < FHeight; ++y)
    for (int x = X; x < X + AWidth; ++x)
      SetPixel(x, y, APreto);
}

void TbkBitmap::TextOut(int X, int Y, std::string_view ATexto) {
  for (char c : ATexto) {
    const auto glifo = std::find_if(kGlifos.begin(), kGlifos.end(), [c](const Glifo& g) { return g.Caractere == c; });
    if (glifo != kGlifos.end()) {
      // Column 0 tests bit 4 and column 4 tests bit 0, so a row value of 0x18 sets columns 0 and
      // 1. Only black is written; no pixel is ever cleared.
      for (int linha = 0; linha < 7; ++linha)
        for (int coluna = 0; coluna < 5; ++coluna)
          if (glifo->Linhas[static_cast<std::size_t>(linha)] & (0x10 >> coluna))
            SetPixel(X + coluna, Y + linha, true);
    }
    // Every character advances 6 pixels, five of glyph and one gap, including a character with no
    // glyph.
    X += 6;
  }
}

} // namespace kelda
