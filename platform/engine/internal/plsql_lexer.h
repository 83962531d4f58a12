#pragma once
// Internal to the engine (namespace kelda::engine): the rest of kelda uses session.h, routines.h and
// oracle_error.h only.
// Tokens of PL/SQL text. The lexer keeps every token's place in the source so that the SQL inside a block
// can be handed to the engine as it was written, comments and spacing included, with only the variable
// references replaced.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelda::engine::plsql {

enum class TokenKind {
  Identifier, // unquoted: Text is upper case
  Quoted,     // "name": Text is the name as written
  Number,
  String, // Text is the value, quotes undone
  Bind,   // :name or :1; Text is the name without the colon
  Symbol, // operators and punctuation: ( ) , ; . % := .. => || <= >= <> != ^= ~= and single characters
  End,
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
  std::size_t begin = 0; // byte offsets in the source
  std::size_t end = 0;
  int line = 1; // 1-based, as Oracle reports them
  int column = 1;

  bool Is(TokenKind k, std::string_view t) const { return kind == k && text == t; }
  bool IsKeyword(std::string_view word) const { return kind == TokenKind::Identifier && text == word; }
  bool IsSymbol(std::string_view sym) const { return kind == TokenKind::Symbol && text == sym; }
};

// Raised for text that cannot be split into tokens (an unterminated string or comment).
struct LexError {
  std::string message;
  int line;
  int column;
};

// Splits the text; the last token is End. Throws LexError.
std::vector<Token> Tokenize(std::string_view source);

} // namespace kelda::engine::plsql
