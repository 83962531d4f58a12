#pragma once
// The fuzz input of the text-report targets read as a little program: numbers and texts taken from the front,
// zeros once the bytes run out.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelda::fuzzing {

struct FuzzBytes {
  const std::uint8_t* Data;
  std::size_t Size;

  bool Empty() const { return Size == 0; }
  std::uint8_t Byte() {
    if (Size == 0)
      return 0;
    --Size;
    return *Data++;
  }
  // A number from -8 to 247: the edges of a page and past them.
  int Small() { return static_cast<int>(Byte()) - 8; }
  std::uint32_t Word() {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i)
      w = (w << 8) | Byte();
    return w;
  }
  // A text of up to 63 bytes, any bytes at all.
  std::string Text() {
    std::size_t n = Byte() % 64;
    n = n < Size ? n : Size;
    std::string text(reinterpret_cast<const char*>(Data), n);
    Data += n;
    Size -= n;
    return text;
  }
};

} // namespace kelda::fuzzing
