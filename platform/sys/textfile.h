#pragma once
// Text files as the original read and wrote them. Reading: a byte-order mark selects UTF-8 or UTF-16 (either
// byte order), anything else is Windows-1252; CR LF, CR or LF end a line, and a line break at the end opens
// no further line. Writing: every line ends with CR LF, in Windows-1252 or UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace kelda {

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// Decodes file bytes by the byte-order-mark rule; the mark itself is dropped.
std::string DecodeText(std::string_view bytes, TextEncoding* detected = nullptr);
std::vector<std::string> SplitLines(std::string_view text);

// Raise EInOutError naming the file when it cannot be read or written. Writing replaces the file whole or
// leaves it as it was (platform/sys/whole_file.h).
std::string ReadFileBytes(const std::string& file_name);
void WriteFileBytes(const std::string& file_name, std::string_view bytes);
std::string ReadTextFile(const std::string& file_name, TextEncoding* detected = nullptr);
// For files that come in UTF-8 as well as in Windows-1252 (JSON, supplier files): a byte-order mark decides as
// above; without one, bytes that are valid UTF-8 are read as UTF-8 and any others as Windows-1252.
std::string ReadTextFileUtf8(const std::string& file_name, TextEncoding* detected = nullptr);
std::vector<std::string> ReadTextFileLines(const std::string& file_name, TextEncoding* detected = nullptr);
// UTF-8 is written with a byte-order mark only when asked; Windows-1252 never has one.
void WriteTextFile(const std::string& file_name, const std::vector<std::string>& lines,
                   TextEncoding encoding = TextEncoding::Ansi, bool byte_order_mark = false);
void WriteTextFile(const std::string& file_name, std::string_view text, TextEncoding encoding = TextEncoding::Ansi,
                   bool byte_order_mark = false);

} // namespace kelda
