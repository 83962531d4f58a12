/*
 * Turns SQL text into a vector of tokens, each holding its kind, value, offset and length in the
 * text. Lex alternates two steps: SkipBlank passes spaces and comments, then LexToken chooses a
 * lexer by the first character, and each lexer answers the position after its token. Unquoted
 * words and bind names are upper-cased, while quoted names and strings keep their case. Malformed
 * text raises an Oracle error through RaiseOracle. FirstWord uses the same blank skipping to
 * answer the first word in upper case.
 */
#include "platform/engine/internal/sql_lexer.h"

#include "platform/engine/oracle_error.h"
#include "platform/sys/c_locale.h"

namespace kelda::engine {

namespace {

// Skips blanks and comments from i; answers the new position.
std::size_t SkipBlank(std::string_view s, std::size_t i) {
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (IsAsciiSpace(c)) {
      ++i;
    } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      // A "--" comment runs up to the newline and leaves it for the space branch; at the text's
      // end the outer loop simply stops.
      while (i < s.size() && s[i] != '\n')
        ++i;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      std::size_t end = s.find("*/", i + 2);
      if (end == std::string_view::npos)
        RaiseOracle(ora::CommentNotTerminated, "comment not terminated properly");
      i = end + 2;
    } else {
      break;
    }
  }
  return i;
}
} // namespace

namespace {
// Each step lexes one kind of token starting at i into t, and answers the position after it.

std::size_t LexWord(std::string_view s, std::size_t i, Token& t) {
  std::size_t j = i + 1;
  while (j < s.size() && IsIdentPart(static_cast<unsigned char>(s[j])))
    ++j;
  t.kind = Tok::Ident;
  // Upper-casing makes "abc" and "Abc" lex to the same value, ABC.
  t.value = UpperCase(s.substr(i, j - i));
  return j;
}

std::size_t LexQuotedName(std::string_view s, std::size_t i, Token& t) {
  std::size_t end = s.find('"', i + 1);
  if (end == std::string_view::npos)
    RaiseOracle(ora::MissingQuote, "missing double quote in identifier");
  t.kind = Tok::Quoted;
  t.value = std::string(s.substr(i + 1, end - i - 1));
  return end + 1;
}

std::size_t LexString(std::string_view s, std::size_t i, Token& t) {
  std::string value;
  std::size_t j = i + 1;
  for (;;) {
    if (j >= s.size())
      RaiseOracle(ora::StringNotTerminated, "quoted string not properly terminated");
    if (s[j] == '\'') {
      // Two quotes in a row stand for one quote in the value: 'it''s' gives it's, and j moves past
      // both of them.
      if (j + 1 < s.size() && s[j + 1] == '\'') {
        value += '\'';
        j += 2;
        continue;
      }
      ++j;
      break;
    }
    value += s[j++];
  }
  t.kind = Tok::String;
  t.value = std::move(value);
  return j;
}

std::size_t SkipDigits(std::string_view s, std::size_t j) {
  while (j < s.size() && IsAsciiDigit(s[j]))
    ++j;
  return j;
}

std::size_t LexNumber(std::string_view s, std::size_t i, Token& t) {
  std::size_t j = SkipDigits(s, i);
  // "1..10" is a range in a block, not the number "1."
  if (j < s.size() && s[j] == '.' && !(j + 1 < s.size() && s[j + 1] == '.'))
    j = SkipDigits(s, j + 1);
  if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
    std::size_t k = j + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-'))
      ++k;
    // The exponent is taken only when a digit follows it, so "2e" lexes as "2" and leaves "e" to
    // start a word.
    if (k < s.size() && IsAsciiDigit(s[k]))
      j = SkipDigits(s, k);
  }
  t.kind = Tok::Number;
  t.value = std::string(s.substr(i, j - i));
  return j;
}

std::size_t LexBind(std::string_view s, std::size_t i, Token& t) {
  t.kind = Tok::Bind;
  // LexToken calls this only when i + 1 is inside the text, so s[i + 1] exists; :"x" gives the
  // value X.
  if (s[i + 1] == '"') {
    std::size_t end = s.find('"', i + 2);
    if (end == std::string_view::npos)
      RaiseOracle(ora::MissingQuote, "missing double quote in identifier");
    t.value = UpperCase(s.substr(i + 2, end - i - 2));
    return end + 1;
  }
  std::size_t j = i + 1;
  while (j < s.size() && IsIdentPart(static_cast<unsigned char>(s[j])))
    ++j;
  t.value = UpperCase(s.substr(i + 1, j - i - 1));
  return j;
}

std::size_t LexSymbol(std::string_view s, std::size_t i, Token& t) {
  t.kind = Tok::Symbol;
  // "(+)" with blanks allowed inside, as Oracle allows.
  if (s[i] == '(') {
    std::size_t j = SkipBlank(s, i + 1);
    if (j < s.size() && s[j] == '+') {
      std::size_t k = SkipBlank(s, j + 1);
      if (k < s.size() && s[k] == ')') {
        t.value = "(+)";
        return k + 1;
      }
    }
  }
  // Two-character operators are tried before single characters, so "<=" is not split into "<" and
  // "=".
  static constexpr std::string_view two[] = {"||", "<>", "!=", "^=", "<=", ">=", ":=", "..", "=>", "**"};
  for (auto op : two) {
    if (s.compare(i, 2, op) == 0) {
      t.value = std::string(op);
      return i + 2;
    }
  }
  static constexpr std::string_view one = "(),.+-*/=<>;%@:[]|&?!";
  if (one.find(s[i]) == std::string_view::npos)
    RaiseOracle(ora::InvalidCharacter, "invalid character");
  t.value = std::string(1, s[i]);
  return i + 1;
}

std::size_t LexToken(std::string_view s, std::size_t i, Token& t) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  bool more = i + 1 < s.size();
  if (IsIdentStart(c))
    return LexWord(s, i, t);
  if (c == '"')
    return LexQuotedName(s, i, t);
  if (c == '\'')
    return LexString(s, i, t);
  // A dot starts a number only before a digit; otherwise it lexes as the symbol "." or "..".
  if (IsAsciiDigit(c) || (c == '.' && more && IsAsciiDigit(s[i + 1])))
    return LexNumber(s, i, t);
  // A colon starts a bind only before a name character or a double quote; otherwise it is ":=" or
  // ":".
  if (c == ':' && more && (IsIdentPart(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '"'))
    return LexBind(s, i, t);
  return LexSymbol(s, i, t);
}
} // namespace

std::vector<Token> Lex(std::string_view s) {
  std::vector<Token> out;
  out.reserve(s.size() / 4 + 4);
  std::size_t i = 0;
  for (;;) {
    i = SkipBlank(s, i);
    if (i >= s.size())
      break;
    Token t;
    t.offset = i;
    i = LexToken(s, i, t);
    // The length spans the token's whole source text, quotes included, even where the value drops
    // or changes characters.
    t.length = i - t.offset;
    out.push_back(std::move(t));
  }
  // The End token comes last in every result, also for empty or all-blank text, where it is the
  // only token.
  Token end;
  end.kind = Tok::End;
  end.offset = s.size();
  out.push_back(end);
  return out;
}

std::string FirstWord(std::string_view text) {
  std::size_t i = SkipBlank(text, 0);
  std::size_t j = i;
  // For "  select x" this gives SELECT; when the first character is not an identifier character,
  // the answer is empty.
  while (j < text.size() && IsIdentPart(static_cast<unsigned char>(text[j])))
    ++j;
  return UpperCase(text.substr(i, j - i));
}

} // namespace kelda::engine
