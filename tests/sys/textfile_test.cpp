#include "platform/sys/encoding.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/string_list.h"
#include "platform/sys/textfile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

using namespace kelda;

namespace {

TEST(Encoding, Windows1252BothWays) {
  EXPECT_EQ(Utf8ToAnsi("Inspeção € – “x”"), "Inspe\xE7\xE3o \x80 \x96 \x93x\x94");
  EXPECT_EQ(AnsiToUtf8("Inspe\xE7\xE3o \x80 \x96 \x93x\x94"), "Inspeção € – “x”");
  EXPECT_EQ(Utf8ToAnsi("日本 ok"), "?? ok");
  EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a?"); // a cut sequence
  EXPECT_EQ(AnsiToUtf8("\x81\x9D"), "\xC2\x81\xC2\x9D");
  for (int b = 0; b < 256; ++b) { // every byte survives the round trip
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(one)), one) << b;
  }
}

TEST(Encoding, Utf16WithSurrogates) {
  const std::string text = "Ação 😀";
  EXPECT_EQ(Utf8ToUtf16(text), u"Ação 😀");
  EXPECT_EQ(Utf16ToUtf8(u"Ação 😀"), text);
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  const std::string le = Utf8ToUtf16Bytes("Aç");
  EXPECT_EQ(le, std::string("A\0\xE7\0", 4));
  EXPECT_EQ(Utf16BytesToUtf8(le), "Aç");
  EXPECT_EQ(Utf16BytesToUtf8(Utf8ToUtf16Bytes(text, true), true), text);
}

TEST(TextFile, ByteOrderMarkSelectsTheEncoding) {
  struct Case {
    std::string bytes;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"Peça\r\n", TextEncoding::Ansi},
      {"Pe\xE7"
       "a\r\n",
       TextEncoding::Ansi},
      {"\xEF\xBB\xBFPeça\r\n", TextEncoding::Utf8},
      {"\xFF\xFE" + Utf8ToUtf16Bytes("Peça\r\n"), TextEncoding::Utf16LE},
      {"\xFE\xFF" + Utf8ToUtf16Bytes("Peça\r\n", true), TextEncoding::Utf16BE},
  };
  TextEncoding detected{};
  EXPECT_EQ(DecodeText(cases[1].bytes, &detected), "Peça\r\n");
  for (std::size_t i = 1; i < std::size(cases); ++i) {
    EXPECT_EQ(DecodeText(cases[i].bytes, &detected), "Peça\r\n") << i;
    EXPECT_EQ(detected, cases[i].encoding) << i;
  }
  // UTF-8 without a mark is read as Windows-1252, as the original did.
  EXPECT_EQ(DecodeText(cases[0].bytes), "PeÃ§a\r\n");
}

// For JSON: a mark decides as in every file; without one, valid UTF-8 is UTF-8 and anything else Windows-1252.
TEST(TextFile, Utf8ByDefaultWhenValid) {
  const auto arquivo = std::filesystem::temp_directory_path() / ("kelda_utf8_" + std::to_string(::getpid()));
  struct Caso {
    std::string bytes;
    std::string texto;
    TextEncoding encoding;
  };
  const Caso casos[] = {
      {"CX\xC3\x87-0001", "CXÇ-0001", TextEncoding::Utf8},
      {"CX\xC7-0001", "CXÇ-0001", TextEncoding::Ansi},
      {"CX\xC3\x87-\xC7", "CXÃ‡-Ç", TextEncoding::Ansi}, // one byte that is not UTF-8 makes the whole file ANSI
      {"\xC0\xAF", "À¯", TextEncoding::Ansi},            // an overlong form is no UTF-8
      {"\xED\xA0\x80", "í\xC2\xA0\xE2\x82\xAC", TextEncoding::Ansi}, // nor is a surrogate
      {"\xEF\xBB\xBF"
       "CX\xC3\x87",
       "CXÇ", TextEncoding::Utf8},
      {"\xFF\xFE" + Utf8ToUtf16Bytes("CXÇ"), "CXÇ", TextEncoding::Utf16LE},
      {"ascii", "ascii", TextEncoding::Utf8},
  };
  for (const Caso& c : casos) {
    WriteFileBytes(arquivo.string(), c.bytes);
    TextEncoding lido{};
    EXPECT_EQ(ReadTextFileUtf8(arquivo.string(), &lido), c.texto) << c.bytes;
    EXPECT_EQ(lido, c.encoding) << c.bytes;
  }
  std::filesystem::remove(arquivo);
}

TEST(TextFile, WritesCrLfAndReadsEveryLineEnd) {
  const auto dir = std::filesystem::temp_directory_path() / ("kelda_textfile_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string ansi = (dir / "ansi.txt").string();
  const std::string utf8 = (dir / "utf8.txt").string();
  WriteTextFile(ansi, std::vector<std::string>{"Inspeção", "", "fim"});
  EXPECT_EQ(ReadFileBytes(ansi), "Inspe\xE7\xE3o\r\n\r\nfim\r\n");
  EXPECT_EQ(ReadTextFileLines(ansi), (std::vector<std::string>{"Inspeção", "", "fim"}));
  WriteTextFile(utf8, "a\nç\r", TextEncoding::Utf8, true);
  EXPECT_EQ(ReadFileBytes(utf8), "\xEF\xBB\xBF"
                                 "a\r\nç\r\n");
  WriteFileBytes(utf8, "x\ry\n\nz");
  EXPECT_EQ(ReadTextFileLines(utf8), (std::vector<std::string>{"x", "y", "", "z"}));

  TStringList list{"um", "dois"};
  list.SaveToFile(ansi);
  TStringList loaded;
  loaded.LoadFromFile(ansi);
  EXPECT_EQ(loaded.Lines(), list.Lines());

  // A file past one read's block, byte for byte; ASCII alone is its own text.
  std::string grande;
  for (int i = 0; grande.size() < 200000; ++i)
    grande += "caixa " + std::to_string(i) + (i % 7 == 0 ? "\r" : "\r\n");
  WriteFileBytes(ansi, grande);
  TextEncoding detected = TextEncoding::Utf8;
  EXPECT_EQ(ReadTextFile(ansi, &detected), grande);
  EXPECT_EQ(detected, TextEncoding::Ansi);
  WriteFileBytes(ansi, grande + "\xE7");
  EXPECT_EQ(ReadTextFile(ansi), grande + "ç");
  // A file of megabytes comes back byte for byte, start and end included.
  std::string enorme;
  for (int i = 0; enorme.size() < (std::size_t{7} << 20) + 3; ++i)
    enorme += std::to_string(i) + ";";
  WriteFileBytes(ansi, enorme);
  EXPECT_EQ(ReadFileBytes(ansi), enorme);
  // A file whose size tells nothing is read to its end.
  EXPECT_THAT(ReadFileBytes("/proc/self/status"), ::testing::HasSubstr("Name:"));

  EXPECT_THROW(ReadTextFile((dir / "missing.txt").string()), EInOutError);
  EXPECT_THROW(WriteTextFile((dir / "no" / "such.txt").string(), "x"), EInOutError);
  std::filesystem::remove_all(dir);
}

} // namespace
