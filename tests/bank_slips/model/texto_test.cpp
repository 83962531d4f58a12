#include <gtest/gtest.h>

#include "bank_slips/model/bkTexto.h"

namespace kelda {
namespace {

struct CasoAjuste {
  std::string texto;
  int largura;
  bool esquerda;
  char pad;
  std::string esperado;
};

TEST(AjustarTexto, FitsCleansAndPads) {
  const CasoAjuste casos[] = {
      {"12", 4, false, '0', "0012"},
      {"12345", 4, false, '0', "2345"}, // a longer text loses its leftmost characters
      {"12345", 3, true, ' ', "123"},   // left-aligned keeps the first ones
      {"ação", 6, true, ' ', "ACAO  "}, // accents and case
      {"ab?c", 4, false, '0', "AB C"},  // a disallowed character becomes a blank
      {"", 3, false, '0', "000"},
      {"7", 3, false, '-', "  7"},              // a pad that is no digit or letter pads with blanks
      {"7", 3, true, 'x', "7XX"},               // a letter pad is kept, then upper-cased
      {"  \t 42 \r\n", 4, false, '0', "0042"},  // blanks and control characters trimmed
      {"a\tb", 3, false, '0', "A B"},           // a control character inside becomes a blank
      {"ÀÁÂÃÄ Åæø", 9, true, ' ', "AAAAA    "}, // Å, Æ, Ø have no base letter here
      {"çÇèéêëìíîïñòóôõöùúûü", 20, true, ' ', "CCEEEEIIIINOOOOOUUUU"},
      {"º1ª", 3, false, '0', " 1 "},
      {"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>", 31, true, ' ', "`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>"},
      {"Rua São João, 12", 16, true, ' ', "RUA SAO JOAO, 12"},
      {"-1", 4, false, '0', "00-1"},     // the factor of the day before 1997-10-07
      {"-35710", 4, false, '0', "5710"}, // the factor of a title without a due date
      {"abc", 0, false, '0', ""},
      {"abc", -2, true, '0', ""},
  };
  for (const CasoAjuste& c : casos)
    EXPECT_EQ(AjustarTexto(c.texto, c.largura, c.esquerda, c.pad), c.esperado) << '"' << c.texto << '"';
}

TEST(AjustarTexto, OneBlankPerCharacterOutsideTheAlphabet) {
  // "€" is three bytes in UTF-8 but one character of the text.
  EXPECT_EQ(AjustarTexto("1€2", 3), "1 2");
  EXPECT_EQ(AjustarTexto("Ωmega", 5, true, ' '), " MEGA");
}

TEST(AplicarMascara, InsertsTheLiteralsOfTheMask) {
  struct Caso {
    std::string texto, mascara, esperado;
  } casos[] = {
      {"12345678901", "!000\\.000\\.000\\-00;0; ", "123.456.789-01"},
      {"12345678000195", "!00\\.000\\.000\\/0000\\-00;0; ", "12.345.678/0001-95"},
      // "!" places a short text from the right, the empty places show as the blank character
      {"12345678901", "!###\\.###\\.###\\.###\\-##;0; ", "   .123.456.789-01"},
      {"12345678000195", "!##\\.###\\.###\\/####\\-##;0; ", "12.345.678/0001-95"},
      // without "!" a short text fills from the left
      {"123456", "#####\\-##;0; ", "12345-6 "},
      {"12345678", "#####\\-##;0; ", "12345-678"},
      {"", "#####\\-##;0;_", "_____-__"},
      // characters beyond the mask stay on the side where the filling ended
      {"1234567890", "#####\\-##;0; ", "12345-67890"},
      {"123456789012", "!000\\.000\\.000\\-00;0; ", "1234.567.890-12"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(AplicarMascara(c.texto, c.mascara), c.esperado) << c.texto << " " << c.mascara;
}

TEST(RemoverZerosEsquerda, KeepsFromTheFirstSignificantCharacter) {
  const std::pair<std::string, std::string> casos[] = {
      {"000123", "123"}, {"0", ""}, {"", ""}, {"0000", ""}, {"00-12", "-12"}, {"0a05", "5"}, {"1000", "1000"},
  };
  for (const auto& [texto, esperado] : casos)
    EXPECT_EQ(RemoverZerosEsquerda(texto), esperado) << texto;
}

} // namespace

} // namespace kelda
