/*
 * Reads and writes text files in the encodings named by TextEncoding, holding all text in memory
 * as UTF-8. Reading goes through ReadFileBytes and then either the ASCII shortcut or DecodeText.
 * DecodeText picks the encoding from a byte-order mark and reports it through the optional
 * detected pointer, and ReadTextFileLines then splits with SplitLines. Writing joins lines with CR
 * LF, puts a mark in front where required, converts with Encode and hands the bytes to
 * WriteWholeFile.
 */
#include "platform/sys/textfile.h"

#include "platform/sys/encoding.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/sys/system_error.h"
#include "platform/sys/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kelda {
namespace {

[[noreturn]] void FileError(const char* what, const std::string& file_name) {
  // errno is read here, so nothing that may change it can run between the failing operation and
  // this call.
  throw EInOutError(std::string(what) + " \"" + file_name + "\": " + SystemCause(errno));
}

std::string Encode(std::string_view utf8, TextEncoding encoding) {
  switch (encoding) {
  case TextEncoding::Ansi:
    return Utf8ToAnsi(utf8);
  case TextEncoding::Utf16LE:
    return Utf8ToUtf16Bytes(utf8, false);
  case TextEncoding::Utf16BE:
    return Utf8ToUtf16Bytes(utf8, true);
  default:
    // Utf8 lands here: the text is already UTF-8 and is written unchanged.
    return std::string(utf8);
  }
}

std::string_view ByteOrderMark(TextEncoding encoding) {
  switch (encoding) {
  case TextEncoding::Utf8:
    return "\xEF\xBB\xBF";
  case TextEncoding::Utf16LE:
    return "\xFF\xFE";
  case TextEncoding::Utf16BE:
    return "\xFE\xFF";
  default:
    return {};
  }
}

} // namespace

std::string DecodeText(std::string_view bytes, TextEncoding* detected) {
  TextEncoding encoding = TextEncoding::Ansi;
  std::string text;
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    encoding = TextEncoding::Utf8;
    // The bytes after the UTF-8 mark are taken as they are, without validation.
    text = bytes.substr(3);
  } else if (bytes.starts_with("\xFF\xFE")) {
    encoding = TextEncoding::Utf16LE;
    text = Utf16BytesToUtf8(bytes.substr(2), false);
  } else if (bytes.starts_with("\xFE\xFF")) {
    encoding = TextEncoding::Utf16BE;
    text = Utf16BytesToUtf8(bytes.substr(2), true);
  } else {
    // No mark: encoding stays Ansi and every byte is converted from Windows-1252.
    text = AnsiToUtf8(bytes);
  }
  if (detected)
    *detected = encoding;
  return text;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  const std::size_t n = text.size();
  while (start < n) {
    std::size_t end = start;
    while (end < n && text[end] != '\r' && text[end] != '\n')
      ++end;
    // Example: "a\r\nb\n\nc" gives "a", "b", "", "c"; "\r\r" gives two empty lines, since each
    // lone CR ends one; empty text gives no lines.
    lines.emplace_back(text.substr(start, end - start));
    if (end < n && text[end] == '\r')
      ++end;
    // CR followed by LF is one break, but LF followed by CR is two, so "a\n\rb" gives "a", "",
    // "b".
    if (end < n && text[end] == '\n')
      ++end;
    start = end;
  }
  return lines;
}

std::string ReadFileBytes(const std::string& file_name) {
  std::ifstream in(file_name, std::ios::binary);
  if (!in)
    FileError("Não foi possível abrir o arquivo", file_name);
  // One read of the size the file has, then whatever the size did not tell (a pipe, a file still growing).
  std::string bytes;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file_name, error);
  // When the size is unknown or zero, as for a pipe, nothing is read here and the loop below reads
  // everything.
  if (!error && size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken yields fewer bytes; gcount trims the buffer to
    // what actually arrived.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  char block[1 << 16];
  // The last partial block fails the read but still leaves gcount bytes, hence the second
  // condition; a stream already at its end adds nothing.
  while (in.read(block, sizeof block) || in.gcount() > 0)
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
  // Reaching the end sets only failbit and eofbit; badbit marks a real read error.
  if (in.bad())
    FileError("Não foi possível ler o arquivo", file_name);
  return bytes;
}

void WriteFileBytes(const std::string& file_name, std::string_view bytes) {
  WriteWholeFile(file_name, bytes);
}

std::string ReadTextFile(const std::string& file_name, TextEncoding* detected) {
  std::string bytes = ReadFileBytes(file_name);
  // ASCII alone carries no mark and reads the same in every encoding: the bytes are the text.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    if (detected)
      *detected = TextEncoding::Ansi;
    return bytes;
  }
  return DecodeText(bytes, detected);
}

std::string ReadTextFileUtf8(const std::string& file_name, TextEncoding* detected) {
  std::string bytes = ReadFileBytes(file_name);
  const bool marked =
      bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  // A mark always decides; unmarked bytes that are not valid UTF-8 take DecodeText's no-mark
  // branch and are read as Windows-1252.
  if (marked || !Utf8IsValid(bytes))
    return DecodeText(bytes, detected);
  if (detected)
    *detected = TextEncoding::Utf8;
  return bytes;
}

std::vector<std::string> ReadTextFileLines(const std::string& file_name, TextEncoding* detected) {
  return SplitLines(ReadTextFile(file_name, detected));
}

void WriteTextFile(const std::string& file_name, const std::vector<std::string>& lines, TextEncoding encoding,
                   bool byte_order_mark) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  std::string bytes;
  // UTF-16 always gets its mark, whatever byte_order_mark says; for Ansi ByteOrderMark is empty,
  // so the flag adds nothing.
  if (byte_order_mark || encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE)
    bytes = ByteOrderMark(encoding);
  bytes += Encode(text, encoding);
  WriteFileBytes(file_name, bytes);
}

void WriteTextFile(const std::string& file_name, std::string_view text, TextEncoding encoding, bool byte_order_mark) {
  // Splitting and rejoining turns every break into CR LF and ends the last line with one: "a\nb"
  // is written as "a\r\nb\r\n".
  WriteTextFile(file_name, SplitLines(text), encoding, byte_order_mark);
}

} // namespace kelda
