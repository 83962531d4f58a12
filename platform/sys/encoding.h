#pragma once
// Conversions between the UTF-8 text used inside and the encodings met at file and device boundaries: the
// ANSI code page of the original (Windows-1252) and UTF-16.

#include <optional>
#include <string>
#include <string_view>

namespace kelda {

// The code point at byte i, moving i past it; an invalid sequence yields U+FFFD and moves one byte.
char32_t Utf8Decode(std::string_view s, std::size_t& i);
void Utf8Append(std::string& out, char32_t code_point);

// Characters without a Windows-1252 byte become "?", as the system's conversion does. Invalid UTF-8 bytes
// count as one unknown character each.
std::string Utf8ToAnsi(std::string_view utf8);
// The Windows-1252 byte of a character; none for a character the code page lacks (where a "?" would be a lie).
std::optional<char> AnsiByte(char32_t code_point);

// The text in Unicode's composed form (NFC): a letter typed as its base and a combining mark (a "~" after the
// "a", as pasted text often has it) becomes the one precomposed letter, marks stand in their canonical order,
// and text already composed is returned as it is. Invalid UTF-8 bytes become U+FFFD.
std::string NormalizeNfc(std::string_view utf8);
// Every byte has a character; the five bytes the code page leaves undefined map to the control characters of
// the same number.
std::string AnsiToUtf8(std::string_view ansi);

std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
// UTF-16 as bytes, little- or big-endian, without byte-order mark; an odd last byte is dropped.
std::string Utf16BytesToUtf8(std::string_view bytes, bool big_endian = false);
std::string Utf8ToUtf16Bytes(std::string_view utf8, bool big_endian = false);

} // namespace kelda
