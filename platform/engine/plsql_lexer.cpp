/*
 * Turns PL/SQL source text into a flat list of tokens, each holding its byte range, 1-based line
 * and column, kind and text. Run repeatedly skips whitespace and comments, then lets Scan pick a
 * token kind from the first character. At end of input it appends one empty token and stops. An
 * unterminated comment, string or quoted identifier throws LexError, positioned where that
 * construct began. Tokenize is the only entry point; it builds a fresh Lexer for every call.
 */
#include "platform/engine/internal/plsql_lexer.h"
#include "platform/engine/internal/sql_lexer.h"

#include "platform/sys/c_locale.h"
#include "platform/sys/strutils.h"

namespace kelda::engine::plsql {

namespace {

// Holds a cursor over the source plus the current line and the offset where that line starts.
// Every character is consumed through Advance, so line and column stay correct for each token.
class Lexer {
public:
  explicit Lexer(std::string_view src) : src_(src) {}

  // Each token's begin, line and column are taken after blanks are skipped and before Scan runs,
  // so they point at its first character. The closing token has begin == end == size and marks the
  // end for the parser.
  std::vector<Token> Run() {
    std::vector<Token> tokens;
    for (;;) {
      SkipBlanks();
      Token t;
      t.begin = pos_;
      t.line = line_;
      t.column = Column();
      if (pos_ >= src_.size()) {
        t.end = pos_;
        tokens.push_back(std::move(t));
        return tokens;
      }
      Scan(t);
      t.end = pos_;
      tokens.push_back(std::move(t));
    }
  }

private:
  // Column is 1-based: the first character of a line, where pos_ == lineStart_, gives 1.
  int Column() const { return static_cast<int>(pos_ - lineStart_) + 1; }
  // Returns '\0' past the end, so the one- and two-character lookaheads below never read out of
  // range.
  char At(std::size_t i) const { return i < src_.size() ? src_[i] : '\0'; }

  // Must only be called while pos_ < size. Passing a newline moves line_ on and starts the next
  // line just after it.
  void Advance() {
    if (src_[pos_] == '\n') {
      ++line_;
      lineStart_ = pos_ + 1;
    }
    ++pos_;
  }

  void SkipBlanks() {
    while (pos_ < src_.size()) {
      char c = src_[pos_];
      if (IsAsciiSpace(c)) {
        Advance();
      } else if (c == '-' && At(pos_ + 1) == '-') {
        // A "--" comment runs up to the newline but leaves it in place, so the next round advances
        // over it through Advance and counts the line.
        while (pos_ < src_.size() && src_[pos_] != '\n')
          Advance();
      } else if (c == '/' && At(pos_ + 1) == '*') {
        // The comment's own start is saved, so an unterminated comment is reported where it
        // opened, not at end of input.
        int line = line_, column = Column();
        Advance();
        Advance();
        while (pos_ < src_.size() && !(src_[pos_] == '*' && At(pos_ + 1) == '/'))
          Advance();
        if (pos_ >= src_.size())
          throw LexError{"PLS-00103: Encountered the symbol \"end-of-file\" inside a comment", line, column};
        Advance();
        Advance();
      } else {
        return;
      }
    }
  }

  void Scan(Token& t) {
    unsigned char c = static_cast<unsigned char>(src_[pos_]);
    // Identifier text is upper-cased, so later keyword and name comparisons ignore case; begin and
    // end still span the text as written.
    if (IsIdentStart(c)) {
      std::size_t b = pos_;
      while (pos_ < src_.size() && IsIdentPart(static_cast<unsigned char>(src_[pos_])))
        Advance();
      t.kind = TokenKind::Identifier;
      t.text = UpperCase(src_.substr(b, pos_ - b));
    } else if (IsAsciiDigit(c) || (c == '.' && IsAsciiDigit(At(pos_ + 1)))) {
      ScanNumber(t);
    } else if (c == '\'') {
      ScanString(t);
    } else if (c == '"') {
      // A double-quoted identifier keeps its case and has no escape for a doubled quote; the
      // closing quote is consumed after the text is cut.
      Advance();
      std::size_t b = pos_;
      while (pos_ < src_.size() && src_[pos_] != '"')
        Advance();
      if (pos_ >= src_.size())
        throw LexError{"PLS-00112: end-of-file in quoted identifier", t.line, t.column};
      t.kind = TokenKind::Quoted;
      t.text = std::string(src_.substr(b, pos_ - b));
      Advance();
    } else if (c == ':' && (IsIdentPart(static_cast<unsigned char>(At(pos_ + 1))))) {
      Advance();
      std::size_t b = pos_;
      while (pos_ < src_.size() && IsIdentPart(static_cast<unsigned char>(src_[pos_])))
        Advance();
      t.kind = TokenKind::Bind;
      t.text = std::string(src_.substr(b, pos_ - b));
    } else {
      // Two-character symbols are tried before single characters, so "x:=1" gives ":=", not ":"
      // then "=". Any character that matches nothing becomes a one-character symbol.
      static constexpr std::string_view kPairs[] = {":=", "..", "=>", "||", "<=", ">=", "<>", "!=", "^=", "~=", "**"};
      t.kind = TokenKind::Symbol;
      for (std::string_view p : kPairs) {
        if (src_.substr(pos_, 2) == p) {
          t.text = std::string(p);
          Advance();
          Advance();
          return;
        }
      }
      t.text = std::string(1, static_cast<char>(c));
      Advance();
    }
  }

  // "1.5e-3" is read whole. An 'e' not followed by a digit or a signed digit is left alone, so
  // "2e" gives the number "2" and then the identifier "E".
  void ScanNumber(Token& t) {
    std::size_t b = pos_;
    auto digits = [&] {
      while (pos_ < src_.size() && IsAsciiDigit(src_[pos_]))
        Advance();
    };
    digits();
    // "1..10" is a range, not the number "1."
    if (At(pos_) == '.' && At(pos_ + 1) != '.') {
      Advance();
      digits();
    }
    if ((At(pos_) == 'e' || At(pos_) == 'E') &&
        (IsAsciiDigit(At(pos_ + 1)) || ((At(pos_ + 1) == '+' || At(pos_ + 1) == '-') && IsAsciiDigit(At(pos_ + 2))))) {
      Advance();
      if (src_[pos_] == '+' || src_[pos_] == '-')
        Advance();
      digits();
    }
    t.kind = TokenKind::Number;
    t.text = std::string(src_.substr(b, pos_ - b));
  }

  // The stored text is the unquoted value with each doubled quote folded: 'it''s' gives it's, and
  // '' gives empty text. An unterminated string is reported at its opening quote.
  void ScanString(Token& t) {
    Advance();
    std::string value;
    for (;;) {
      if (pos_ >= src_.size())
        throw LexError{"PLS-00103: Encountered the symbol \"end-of-file\" inside a quoted string", t.line, t.column};
      if (src_[pos_] == '\'') {
        if (At(pos_ + 1) == '\'') {
          value += '\'';
          Advance();
          Advance();
          continue;
        }
        Advance();
        break;
      }
      value += src_[pos_];
      Advance();
    }
    t.kind = TokenKind::String;
    t.text = std::move(value);
  }

  // A view only: the caller's source must outlive the lexer and its tokens' offsets.
  std::string_view src_;
  std::size_t pos_ = 0;
  std::size_t lineStart_ = 0;
  int line_ = 1;
};

} // namespace

// Any LexError from Run propagates to the caller.
std::vector<Token> Tokenize(std::string_view source) {
  return Lexer(source).Run();
}

} // namespace kelda::engine::plsql
