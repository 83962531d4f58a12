/*
 * Tests the text helpers over UTF-8 strings, where lengths and positions count characters from 1,
 * not bytes. It also covers trimming, case mapping done either for ASCII only or by the Ansi
 * versions across Latin letters, comparison, replacement, quoting, repetition, hex formatting and
 * splitting file names with either slash.
 */
#include "platform/sys/strutils.h"

#include <gtest/gtest.h>

using namespace kelda;

namespace {

TEST(StrUtils, PiecesCountCharactersNotBytes) {
  // "Março" is six bytes but five characters.
  EXPECT_EQ(Length("Março"), 5);
  EXPECT_EQ(Copy("Março de 2024", 1, 5), "Março");
  // Index 4 is "ç", the fourth character, so two characters give "ço".
  EXPECT_EQ(Copy("Março de 2024", 4, 2), "ço");
  EXPECT_EQ(Copy("abcdef", 0, 3), "abc"); // an index below 1 counts from the first
  EXPECT_EQ(Copy("abcdef", 5, 10), "ef");
  // A start past the end or a negative count gives "".
  EXPECT_EQ(Copy("abcdef", 7, 1), "");
  EXPECT_EQ(Copy("abcdef", 2, -1), "");
  EXPECT_EQ(LeftStr("ção", 2), "çã");
  EXPECT_EQ(RightStr("ação", 2), "ão");
  EXPECT_EQ(RightStr("ab", 5), "ab");
  // In "Inspeção" the "ç" is the sixth character.
  EXPECT_EQ(Pos("ção", "Inspeção"), 6);
  EXPECT_EQ(Pos("x", "abc"), 0);
  EXPECT_EQ(Pos("", "abc"), 0);
  // The search starts at character 3 of "banana" and finds the "a" at 4.
  EXPECT_EQ(PosEx("a", "banana", 3), 4);
  EXPECT_EQ(PosEx("a", "banana", 7), 0);
  // The last of either delimiter wins: "/" is character 7.
  EXPECT_EQ(LastDelimiter("/\\", "C:\\dir/file.txt"), 7);
  std::string s = "Açúcar";
  // Characters 2 and 3, "ç" and "ú", are removed.
  Delete(s, 2, 2);
  EXPECT_EQ(s, "Acar");
  Insert("çú", s, 2);
  EXPECT_EQ(s, "Açúcar");
  // An index past the end appends.
  Insert("!", s, 99);
  EXPECT_EQ(s, "Açúcar!");
  EXPECT_EQ(ReverseString("ação"), "oãça");
  EXPECT_EQ(Utf8Length("a\xFF"
                       "b"),
            3u); // a stray byte is one character
  EXPECT_TRUE(Utf8IsValid("ação"));
  EXPECT_FALSE(Utf8IsValid("a\xC3"));
}

TEST(StrUtils, TrimRemovesControlsAndSpaces) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a \n"), "  a");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("ção "), "ção");
}

TEST(StrUtils, CaseMapping) {
  // UpperCase maps only a to z, leaving "ç" and "ã".
  EXPECT_EQ(UpperCase("ação abc"), "AçãO ABC");
  EXPECT_EQ(LowerCase("AÇÃO ABC"), "aÇÃo abc");
  EXPECT_EQ(AnsiUpperCase("ação é ÿ œ"), "AÇÃO É Ÿ Œ");
  EXPECT_EQ(AnsiLowerCase("AÇÃO É Ÿ Œ × ß"), "ação é ÿ œ × ß");
  EXPECT_EQ(RemoveAccents("Açúcar Ñandú ×"), "Acucar Nandu ×");
  EXPECT_EQ(AnsiUpperCase("a\xFFz"), "A\xFFZ"); // bytes that are not UTF-8 stay
  // Latin Extended-A: the pairs, the shifted blocks (odd upper), and the two i's that pair with ASCII.
  EXPECT_EQ(AnsiUpperCase("ā ł ň ž ı ĸ ŉ ſ"), "Ā Ł Ň Ž I ĸ ŉ ſ");
  EXPECT_EQ(AnsiLowerCase("Ā Ł Ň Ž İ Ÿ"), "ā ł ň ž i ÿ");
  EXPECT_EQ(AnsiUpperChar(U'ç'), U'Ç');
  EXPECT_EQ(AnsiLowerChar(U'Ł'), U'ł');
}

TEST(StrUtils, Comparison) {
  EXPECT_TRUE(SameText("Abc", "aBC"));
  EXPECT_FALSE(SameText("ação", "AÇÃO")); // a to z only
  EXPECT_TRUE(AnsiSameText("ação", "AÇÃO"));
  EXPECT_LT(CompareText("abc", "ABD"), 0);
  EXPECT_EQ(CompareText("abc", "ABC"), 0);
  EXPECT_GT(CompareText("abcd", "ABC"), 0);
  // Accented letters sort with their base letter, after the plain letter, and case is ignored.
  EXPECT_LT(AnsiCompareText("Édson", "Fábio"), 0); // accents sort with their letter
  EXPECT_LT(AnsiCompareText("e", "é"), 0);
  EXPECT_EQ(AnsiCompareText("É", "é"), 0);
  // AnsiCompareStr sees case, and puts lowercase first.
  EXPECT_LT(AnsiCompareStr("a", "A"), 0);
  EXPECT_TRUE(StartsText("AÇ", "ação"));
  EXPECT_TRUE(EndsText("ÇÃO", "ação"));
  EXPECT_TRUE(ContainsText("Inspeção", "PEÇ"));
  EXPECT_FALSE(ContainsStr("Inspeção", "PEÇ"));
}

TEST(StrUtils, StringReplace) {
  struct Case {
    const char *s, *from, *to;
    TReplaceFlags flags;
    const char* expected;
  };
  // With no flags only the first match is replaced; "aaa" gives "ba" because the search resumes
  // after each replacement; an empty pattern changes nothing.
  const Case cases[] = {
      {"a-b-c", "-", "+", 0, "a+b-c"},
      {"a-b-c", "-", "+", rfReplaceAll, "a+b+c"},
      {"Ação AÇÃO", "ação", "x", rfReplaceAll | rfIgnoreCase, "x x"},
      {"Ação AÇÃO", "ação", "x", rfReplaceAll, "Ação AÇÃO"},
      {"aaa", "aa", "b", rfReplaceAll, "ba"},
      {"abc", "", "x", rfReplaceAll, "abc"},
      {"x'y", "'", "''", rfReplaceAll, "x''y"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringReplace(c.s, c.from, c.to, c.flags), c.expected) << c.s;
}

TEST(StrUtils, QuotingRepetitionAndHex) {
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_EQ(QuotedStr(""), "''");
  EXPECT_EQ(AnsiQuotedStr("a\"b", '"'), "\"a\"\"b\"");
  // Reading stops at the closing quote and drops the rest; text that does not start with the quote
  // comes back unchanged.
  EXPECT_EQ(AnsiDequotedStr("'it''s' rest", '\''), "it's");
  EXPECT_EQ(AnsiDequotedStr("plain", '\''), "plain");
  EXPECT_EQ(StringOfChar('-', 3), "---");
  EXPECT_EQ(StringOfChar('-', -1), "");
  EXPECT_EQ(StringOfChar("ç", 2), "çç");
  EXPECT_EQ(DupeString("ab", 3), "ababab");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(0xABCDE, 2), "ABCDE");
  // IntToHex pads to the asked width, keeps extra digits, and shows -1 as 16 digits of 64-bit
  // two's complement.
  EXPECT_EQ(IntToHex(-1, 1), "FFFFFFFFFFFFFFFF");
}

TEST(StrUtils, FileNames) {
  struct Case {
    const char *name, *path, *dir, *file, *ext;
  };
  // The path keeps its trailing separator while the directory drops it except for the root; the
  // extension comes only from the file name after the last dot.
  const Case cases[] = {
      {"/tmp/out/slip.pdf", "/tmp/out/", "/tmp/out", "slip.pdf", ".pdf"},
      {"C:\\Kelda\\layout.txt", "C:\\Kelda\\", "C:\\Kelda", "layout.txt", ".txt"},
      {"file", "", "", "file", ""},
      {"/dir.v2/file", "/dir.v2/", "/dir.v2", "file", ""},
      {"/root", "/", "/", "root", ""},
      {"a.tar.gz", "", "", "a.tar.gz", ".gz"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
    EXPECT_EQ(ExtractFileDir(c.name), c.dir) << c.name;
    EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
    EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
  }
  EXPECT_EQ(ChangeFileExt("/a/b.txt", ".csv"), "/a/b.csv");
  // With no extension in the file name the new one is appended; an empty one removes it.
  EXPECT_EQ(ChangeFileExt("/a.d/b", ".csv"), "/a.d/b.csv");
  EXPECT_EQ(ChangeFileExt("b.txt", ""), "b");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp"), "/tmp/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/"), "/tmp/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/tmp/"), "/tmp");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
}

} // namespace
