// Unicode's composed form (NFC) and the code page's exact bytes: what a label or a page prints is the letter
// typed, however it was typed, and a letter the code page lacks is known as lacking, never guessed.

#include "platform/sys/encoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace kelda;

namespace {

std::string U8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text)
    Utf8Append(out, c);
  return out;
}

TEST(Normalization, ComposesReordersAndLeavesWhatIsComposed) {
  struct Caso {
    const char* nome;
    std::u32string entrada, esperado;
  };
  const Caso casos[] = {
      {"a tilde typed after its letter", U"JOA\u0303O", U"JO\u00C3O"},
      {"a cedilla after S", U"S\u0327", U"\u015E"},
      {"marks in either order", U"a\u0323\u0302", U"\u1EAD"},
      {"marks in either order, reversed", U"a\u0302\u0323", U"\u1EAD"},
      {"a mark of the same class blocks the next", U"a\u0305\u0301", U"a\u0305\u0301"},
      {"two acutes: only the first joins", U"e\u0301\u0301", U"\u00E9\u0301"},
      {"the lower mark joins, the upper stays", U"\u1E0B\u0323", U"\u1E0D\u0307"},
      {"a letter without a composed form keeps its marks in order", U"q\u0307\u0323", U"q\u0323\u0307"},
      {"excluded from composition", U"\u0958", U"\u0915\u093C"},
      {"a singleton", U"\u212B\u2126", U"\u00C5\u03A9"},
      {"a mark that decomposes", U"\u0344", U"\u0308\u0301"},
      {"a leading mark composes with nothing", U"\u0301a", U"\u0301a"},
      {"a second part that is no mark", U"\u0B47\u0B3E", U"\u0B4B"},
      {"Hangul jamo", U"\u1100\u1161\u11A8", U"\uAC01"},
      {"a Hangul syllable and a final", U"\uAC00\u11A8", U"\uAC01"},
      {"beyond the first plane", U"\U0001D15E", U"\U0001D157\U0001D165"},
      {"composed text", U"A\u00C7\u00DACAR \u0141\u00F3d\u017A \u65E5\u672C",
       U"A\u00C7\u00DACAR \u0141\u00F3d\u017A \u65E5\u672C"},
      {"plain ASCII", U"PEITO 50% ^FS", U"PEITO 50% ^FS"},
      {"nothing", U"", U""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(NormalizeNfc(U8(c.entrada)), U8(c.esperado)) << c.nome;
  EXPECT_EQ(NormalizeNfc("a\xFF"), "a\xEF\xBF\xBD") << "an invalid byte";
}

// Over every character the tables know (the planes below U+30000 and the supplementary special plane), alone
// and after a letter: the composed form is its own composed form.
TEST(Normalization, TheComposedFormIsStableForEveryCharacter) {
  for (char32_t c = 0; c < 0xE1000; c = c == 0x2FFFF ? 0xE0000 : c + 1) {
    if (c >= 0xD800 && c <= 0xDFFF)
      continue;
    for (const std::u32string& texto : {std::u32string(1, c), std::u32string{U'a', c}}) {
      const std::string uma = NormalizeNfc(U8(texto));
      ASSERT_EQ(NormalizeNfc(uma), uma) << std::hex << static_cast<unsigned>(c);
    }
  }
}

TEST(Normalization, TheCodePagesExactBytes) {
  EXPECT_EQ(AnsiByte(U'A'), 'A');
  EXPECT_EQ(AnsiByte(U'\u00C3'), '\xC3');
  EXPECT_EQ(AnsiByte(U'\u20AC'), '\x80');
  EXPECT_EQ(AnsiByte(U'\u0161'), '\x9A');
  for (const char32_t ausente : {U'\u0141', U'\u015E', U'\u0303', U'\u65E5', U'\uFFFD', U'\U0001D157'})
    EXPECT_FALSE(AnsiByte(ausente).has_value()) << static_cast<unsigned>(ausente);
}

} // namespace
