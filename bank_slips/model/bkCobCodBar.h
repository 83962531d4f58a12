#pragma once
// The bar code of a slip: the 44 digits, the typeable line a payer keys in, and the interleaved 2 of 5
// symbol as a picture.

#include <memory>
#include <string>

#include "platform/report/raster_image.h"

namespace kelda {

class TbkCobCodBar {
public:
  static constexpr int kAltura = 50;
  static constexpr int kLarguraEstreita = 1;
  static constexpr int kLarguraLarga = 3;

  std::string Codigo;

  // Five fields joined by blanks: positions 1-4 and 20-24, 25-34 and 35-44 of the code, each with its
  // modulo-10 digit, then the general check digit and positions 6-19. The code is taken as it stands.
  std::string LinhaDigitavel() const;
  // A new black-and-white picture of the bars, 50 pixels high, owned by the caller: a narrow element is one
  // pixel wide, a wide one three. The text "Erro" in its top-left corner when the code is not all digits.
  std::unique_ptr<TRasterImage> Imagem() const;

  // The element string: "0" for a narrow and "1" for a wide element, bars and spaces alternating from a
  // bar, between the start "0000" and the stop "100"; "Erro" when a character is not a digit.
  std::string GerarBarras() const;
};

} // namespace kelda
