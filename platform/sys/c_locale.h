#pragma once
// Conversions that come out the same whatever locale the host's process runs in. The library runs inside the
// host's process, and a host that calls setlocale(LC_ALL, "") in Brazil switches the C library's reading and
// writing of numbers to the decimal comma, and its character classes and case to its code page; the engine's
// numbers, the files' formats and the classes of a text's bytes must not follow it. These hold the C locale
// explicitly; tests/sys/locale_free_test.cpp keeps the calls that follow the process's locale out of the tree.

#include <charconv>
#include <locale.h>
#include <string>

namespace kelda {

// --- one byte, as the C locale classes it: a byte of 0x80 or above (a piece of a UTF-8 character) has no class ---

constexpr bool IsAsciiDigit(int c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsAsciiUpper(int c) {
  return c >= 'A' && c <= 'Z';
}
constexpr bool IsAsciiLower(int c) {
  return c >= 'a' && c <= 'z';
}
constexpr bool IsAsciiAlpha(int c) {
  return IsAsciiUpper(c) || IsAsciiLower(c);
}
constexpr bool IsAsciiAlnum(int c) {
  return IsAsciiAlpha(c) || IsAsciiDigit(c);
}
// " ", "\t", "\n", "\v", "\f" and "\r".
constexpr bool IsAsciiSpace(int c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr char AsciiUpper(char c) {
  return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char AsciiLower(char c) {
  return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// --- numbers ------------------------------------------------------------------------------------------------------

// The C locale, made once and kept for the process's life.
locale_t CLocale();

// strtod as the C locale reads: spaces skipped, the longest number at the start of text ("." its decimal point),
// *end just past it.
double CStrToDouble(const char* text, char** end = nullptr);

// printf("%.*e", "%.*f" or "%.*g", precision, value) as the C locale writes it ("." the decimal point):
// std::chars_format::scientific, fixed or general.
std::string CFormatDouble(double value, std::chars_format format, int precision);

} // namespace kelda
