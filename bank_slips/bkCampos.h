#pragma once
// The pieces the bank modules build their fields from: a property fitted to a width, trimmed, or cut by
// position as the runtime's Copy does.

#include <string>
#include <string_view>

#include "bank_slips/bkTexto.h"

namespace kelda::bk_campos {

// The value right-aligned with leading zeros: a longer value keeps its last characters.
inline std::string Num(std::string_view AValor, int ATamanho) {
  return AjustarTexto(AValor, ATamanho);
}

// The value left-aligned with the given pad.
inline std::string Esq(std::string_view AValor, int ATamanho, char APreenchimento = ' ') {
  return AjustarTexto(AValor, ATamanho, true, APreenchimento);
}

// The value right-aligned with blanks.
inline std::string DirBranco(std::string_view AValor, int ATamanho) {
  return AjustarTexto(AValor, ATamanho, false, ' ');
}

// Without leading and trailing blanks and control characters.
inline std::string Aparar(std::string_view AValor) {
  std::size_t inicio = 0;
  std::size_t fim = AValor.size();
  while (inicio < fim && static_cast<unsigned char>(AValor[inicio]) <= ' ')
    ++inicio;
  while (fim > inicio && static_cast<unsigned char>(AValor[fim - 1]) <= ' ')
    --fim;
  return std::string(AValor.substr(inicio, fim - inicio));
}

inline bool EmBranco(std::string_view AValor) {
  return Aparar(AValor).empty();
}

// ATamanho characters from the 1-based position AInicio, clipped to the text.
inline std::string Copiar(std::string_view AValor, std::size_t AInicio, std::size_t ATamanho) {
  if (AInicio < 1 || AInicio > AValor.size())
    return {};
  return std::string(AValor.substr(AInicio - 1, ATamanho));
}

} // namespace kelda::bk_campos
