#pragma once
// Internal to the engine (namespace kelda::engine): the rest of kelda uses session.h, routines.h and
// oracle_error.h only.
// Tokens of Oracle SQL text. Comments (tag comments "/*PRG# 6111*/" and "--" lines) are dropped; a
// "(+)" outer-join marker is one token.

#include "platform/sys/c_locale.h"
#include "platform/sys/strutils.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelda::engine {

enum class Tok {
  Ident,  // unquoted name; Value is upper case
  Quoted, // "name"; Value is the exact text between the quotes
  String, // 'text'; Value has the doubled quotes undone
  Number, // as written
  Bind,   // :name or :1; Value is the upper-case name without the colon
  Symbol, // ( ) , . + - * / || = <> != ^= < > <= >= ; (+) and others
  End,
};

struct Token {
  Tok kind = Tok::End;
  std::string value;
  std::size_t offset = 0; // in the source text
  std::size_t length = 0;

  bool Is(Tok k, std::string_view v) const { return kind == k && value == v; }
  bool IsWord(std::string_view v) const { return kind == Tok::Ident && value == v; }
  bool IsSym(std::string_view v) const { return kind == Tok::Symbol && value == v; }
};

// The characters of an unquoted name, in SQL and in PL/SQL alike.
inline bool IsIdentStart(unsigned char c) {
  return IsAsciiAlpha(c) || c >= 0x80;
}
inline bool IsIdentPart(unsigned char c) {
  return IsAsciiAlnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80;
}

// Raises EOracleError (ORA-01756, ORA-00911) on an unterminated literal or a character SQL has no use for.
std::vector<Token> Lex(std::string_view text);

// The first word of the text after blanks and comments, upper case ("" when none).
std::string FirstWord(std::string_view text);

} // namespace kelda::engine
