/*
 * Tests the text helpers: repeating, trimming, padding, month names, splitting a date-time,
 * modulus-11 check digits and justifying text to a width. Each test feeds fixed inputs, including
 * empty and out-of-range ones, and compares against literal results.
 */
#include "framework/U_RotinasTexto.h"

#include "platform/sys/exceptions.h"

#include <gtest/gtest.h>

#include <array>

using namespace kelda;

namespace {

TEST(RotinasTexto, Replication) {
  EXPECT_EQ(ReplicaCaractere('*', 5), "*****");
  // A char32_t character comes back as its UTF-8 text, and a count of zero or less gives an empty
  // string.
  EXPECT_EQ(ReplicaCaractere(U'ç', 3), "ççç");
  EXPECT_EQ(ReplicaCaractere('x', 0), "");
  EXPECT_EQ(ReplicaCaractere('x', -2), "");
  EXPECT_EQ(ReplicaTexto("ab", 3), "ababab");
  EXPECT_EQ(ReplicaTexto("ab", 0), "");
  EXPECT_EQ(ReplicaTexto("*", 126).size(), 126u);
}

TEST(RotinasTexto, TrimmingTouchesSpacesOnly) {
  const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
      // text, TrimEsquerda, TrimDireita, TrimTexto
      {"    abc", "abc", "    abc", "abc"},
      {"abc   ", "abc   ", "abc", "abc"},
      {"  a b  ", "a b  ", "  a b", "a b"},
      {"\tabc\n", "\tabc\n", "\tabc\n", "\tabc\n"}, // a tab or line break is an ordinary character
      {" \nabc\n ", "\nabc\n ", " \nabc\n", "\nabc\n"},
      {"     ", "", "", ""},
      {"", "", "", ""},
  };
  for (const auto& [text, left, right, both] : cases) {
    EXPECT_EQ(TrimEsquerda(text), left) << '[' << text << ']';
    EXPECT_EQ(TrimDireita(text), right) << '[' << text << ']';
    EXPECT_EQ(TrimTexto(text), both) << '[' << text << ']';
  }
}

TEST(RotinasTexto, PaddingCountsTheUntrimmedText) {
  // The padding is the width minus the untrimmed length, and the trimmed text follows it. For
  // example, "12,50  " is 7 characters, so 8 - 7 gives one space before "12,50".
  EXPECT_EQ(AlinhaDireita("12,50", 8), "   12,50");
  EXPECT_EQ(AlinhaDireita("12,50  ", 8), " 12,50"); // 6 characters
  EXPECT_EQ(AlinhaDireita("1.234,500", 15), "      1.234,500");
  EXPECT_EQ(AlinhaDireita("123456789", 4), "123456789");
  EXPECT_EQ(AlinhaDireita(" 12 ", 2), "12");
  EXPECT_EQ(AlinhaDireita("São Paulo", 12), "   São Paulo"); // width in characters
  EXPECT_EQ(ZerosEsquerda("123", 6), "000123");
  EXPECT_EQ(ZerosEsquerda("123", 2), "123");
  // The same rule applies: " 12" has 3 characters, so 5 - 3 gives two zeros before "12".
  EXPECT_EQ(ZerosEsquerda(" 12", 5), "0012");
  EXPECT_EQ(ZerosEsquerda("", 3), "000");
}

TEST(RotinasTexto, MonthNames) {
  const char* expected[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                            "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(NomeMes(m), expected[m - 1]);
  // A month outside 1 to 12 raises EInvalidArgument.
  EXPECT_THROW(NomeMes(0), EInvalidArgument);
  EXPECT_THROW(NomeMes(13), EInvalidArgument);
}

TEST(RotinasTexto, DecomposesADateTime) {
  TDataHora p;
  DecompoeDataHora(p, EncodeDateTime(2024, 12, 31, 23, 59, 58, 500));
  EXPECT_EQ(p.Ano, 2024);
  EXPECT_EQ(p.Mes, 12);
  EXPECT_EQ(p.Dia, 31);
  EXPECT_EQ(p.Hora, 23);
  EXPECT_EQ(p.Minuto, 59);
  EXPECT_EQ(p.Segundo, 58);
  EXPECT_EQ(p.MiliSegundo, 500);
  // A date without a time gives zero in every time part.
  DecompoeDataHora(p, EncodeDate(1999, 1, 2));
  EXPECT_EQ((std::array<int, 7>{p.Ano, p.Mes, p.Dia, p.Hora, p.Minuto, p.Segundo, p.MiliSegundo}),
            (std::array<int, 7>{1999, 1, 2, 0, 0, 0, 0}));
}

TEST(RotinasTexto, Modulo11) {
  struct Case {
    const char* digits;
    int highest_weight;
    bool remainder_only;
    const char* expected;
  };
  // With remainder_only false, the result is 11 minus the remainder, or 0 for a remainder of 0 or
  // 1. For example, remainder 6 gives 5.
  const Case cases[] = {
      // An NF-e access key: its first 43 digits give the 44th.
      {"5206043300991100250655012000000780026730161", 9, false, "5"},
      {"5206043300991100250655012000000780026730161", 9, true, "6"},
      {"3524061234567800019555001000001234123456701", 9, true, "1"},
      {"3524061234567800019555001000001234123456701", 9, false, "0"}, // remainder 1
      {"3524061234567800019555001000001234123456706", 9, true, "0"},
      {"3524061234567800019555001000001234123456706", 9, false, "0"}, // remainder 0
      {"11111", 4, false, "8"},                                       // weights 2 3 4 2 3: sum 14
      {"11111", 9, false, "2"},                                       // weights 2 3 4 5 6: sum 20, remainder 9
      {"", 9, false, "0"},
      {"", 9, true, "0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Modulo11(c.digits, c.highest_weight, c.remainder_only), c.expected) << c.digits;
  // Any character that is not a digit, including a space, a sign or a point, raises EConvertError.
  for (const char* bad : {"12a4", "12 4", "-1", "1.2"}) {
    EXPECT_THROW(Modulo11(bad, 9, false), EConvertError) << bad;
  }
  try {
    Modulo11("12a4", 9, false);
  } catch (const EConvertError& e) {
    // The message quotes the first offending character.
    EXPECT_EQ(e.Message, "'a' is not a valid integer value");
  }
}

TEST(RotinasTexto, JustifiesToTheWidth) {
  // In these cases, each gap gets one extra space and the last gap takes the rest. For example, "a
  // b c" at 9 has 4 spare, giving gaps of 2 and 4. Text longer than the width is cut, and text
  // with no gap is not padded.
  const std::tuple<const char*, int, const char*> cases[] = {
      {"a b c", 9, "a  b    c"},
      {"ab cdef ghij klmnop", 30, "ab  cdef  ghij          klmnop"},
      {"abcdefghijkl", 10, "abcdefghij"},
      {"abc def ghij", 10, "abc def gh"},
      {"palavra", 12, "palavra"},
      {"a  b", 6, "a    b"}, // two adjacent blanks are two gaps
      {"ab ", 6, "ab    "},
      {"ação é", 8, "ação   é"},
      {"a b", 3, "a b"},
      {"a b", 0, ""},
  };
  for (const auto& [text, width, expected] : cases)
    EXPECT_EQ(JustificaTexto(text, width), expected) << text << " / " << width;
}

} // namespace
