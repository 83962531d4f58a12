// The memo's word wrap: lines as the control shows them, from its width and font, while the text keeps its
// hard breaks; changes through the lines reach the text as the classic control makes them.

#include "platform/vcl/stdctrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelda {
namespace {

// A memo in Courier New 8 (7 pixels a character) whose lines hold the given number of characters.
std::unique_ptr<TMemo> Memo(int characters) {
  auto memo = std::make_unique<TMemo>(nullptr);
  memo->Font().Name = "Courier New";
  memo->SetWidth(characters * 7 + 6);
  return memo;
}

std::vector<std::string> Shown(const TMemo& memo) {
  return memo.Lines().Lines();
}

TEST(Memo, CharactersOfALineFollowTheWidthTheFontAndTheScrollBar) {
  TMemo memo(nullptr);
  EXPECT_EQ(memo.CharsPerLine(), 0) << "no width, no wrapping";
  memo.Font().Name = "Courier New";
  memo.SetWidth(450);
  EXPECT_EQ(memo.CharsPerLine(), 63); // (450 - 6) / 7
  memo.SetScrollBars(TScrollStyle::ssVertical);
  EXPECT_EQ(memo.CharsPerLine(), 61); // the bar's 17 pixels
  memo.SetScrollBars(TScrollStyle::ssNone);
  memo.Font().Size = 10;
  EXPECT_EQ(memo.CharsPerLine(), 55); // 13 pixels high, 8 wide
  memo.Font() = TFont{};
  memo.SetWidth(100);
  EXPECT_EQ(memo.CharsPerLine(), 18); // MS Sans Serif 8: 5 pixels on average
  memo.SetWordWrap(false);
  EXPECT_EQ(memo.CharsPerLine(), 0);
}

TEST(Memo, WrapsAtTheLastBlankThatFitsAndKeepsTheHardBreaks) {
  struct Caso {
    std::string Texto;
    std::vector<std::string> Linhas;
  };
  const Caso casos[] = {
      {"abc def ghi jkl", {"abc def ", "ghi jkl"}},
      {"abcdefghij klm", {"abcdefghij ", "klm"}},     // the blank after a full line hangs on it
      {"abcdefghij   ", {"abcdefghij   "}},           // so do the blanks that end the text
      {"abcdefghijklmnop", {"abcdefghij", "klmnop"}}, // a word longer than the line is cut
      {"ab\r\n\r\ncd efgh ijkl", {"ab", "", "cd efgh ", "ijkl"}},
      {"ação é já sábado", {"ação é já ", "sábado"}}, // characters, not bytes
      {"", {}},
  };
  for (const Caso& c : casos) {
    auto memo = Memo(10);
    memo->SetText(c.Texto);
    EXPECT_EQ(Shown(*memo), c.Linhas) << c.Texto;
    EXPECT_EQ(memo->Text(), c.Texto) << "the text keeps its own breaks";
  }
}

TEST(Memo, ANewWidthOrWordWrapOffLaysTheLinesOutAgain) {
  auto memo = Memo(10);
  memo->SetText("aaaa bbbb cccc dddd\r\neeee");
  EXPECT_EQ(memo->Lines().Count(), 3);
  memo->SetWidth(20 * 7 + 6);
  EXPECT_EQ(Shown(*memo), (std::vector<std::string>{"aaaa bbbb cccc dddd", "eeee"}));
  memo->SetWidth(10 * 7 + 6);
  memo->SetWordWrap(false);
  EXPECT_EQ(Shown(*memo), (std::vector<std::string>{"aaaa bbbb cccc dddd", "eeee"}));
}

TEST(Memo, ChangesThroughTheLinesReachTheText) {
  struct Caso {
    const char* Nome;
    std::string Texto;
    void (*Muda)(TLineList&);
    std::string Depois;
    std::vector<std::string> Linhas;
  };
  const Caso casos[] = {
      {"last wrapped line deleted",
       "aaaa bbbb cccc dddd",
       [](TLineList& l) { l.Delete(1); },
       "aaaa bbbb ",
       {"aaaa bbbb "}},
      {"wrapped line in the middle deleted",
       "aaaa bbbb cccc dddd eeee",
       [](TLineList& l) { l.Delete(1); },
       "aaaa bbbb eeee",
       {"aaaa bbbb ", "eeee"}},
      {"hard line deleted with its break", "a\r\nb\r\nc", [](TLineList& l) { l.Delete(1); }, "a\r\nc", {"a", "c"}},
      {"last hard line deleted with the break before it", "a\r\nb", [](TLineList& l) { l.Delete(1); }, "a", {"a"}},
      {"a line added is a hard line",
       "aaaa bbbb cccc",
       [](TLineList& l) { l.Add("zz"); },
       "aaaa bbbb cccc\r\nzz",
       {"aaaa bbbb ", "cccc", "zz"}},
      {"a line inserted is a hard line",
       "a\r\nb",
       [](TLineList& l) { l.Insert(1, "x"); },
       "a\r\nx\r\nb",
       {"a", "x", "b"}},
      {"a long line added is wrapped",
       "",
       [](TLineList& l) { l.Add("aaaa bbbb cccc"); },
       "aaaa bbbb cccc",
       {"aaaa bbbb ", "cccc"}},
      {"cleared", "aaaa bbbb cccc", [](TLineList& l) { l.Clear(); }, "", {}},
  };
  for (const Caso& c : casos) {
    auto memo = Memo(10);
    memo->SetText(c.Texto);
    c.Muda(memo->Lines());
    EXPECT_EQ(memo->Text(), c.Depois) << c.Nome;
    EXPECT_EQ(Shown(*memo), c.Linhas) << c.Nome;
  }
}

TEST(Memo, DeletingFromTheLastLineBackKeepsTheFirstLinesAsShown) {
  auto memo = Memo(10);
  std::string texto = "OBS ABC";
  for (int i = 0; i < 40; ++i)
    texto += " X";
  memo->SetText(texto);
  ASSERT_GT(memo->Lines().Count(), 3);
  const std::vector<std::string> antes = Shown(*memo);
  for (int i = memo->Lines().Count() - 1; i >= 3; --i)
    memo->Lines().Delete(i);
  EXPECT_EQ(Shown(*memo), (std::vector<std::string>{antes[0], antes[1], antes[2]}));
  EXPECT_EQ(memo->Text(), antes[0] + antes[1] + antes[2]) << "wrapped lines join without breaks";
}

} // namespace

} // namespace kelda
