#include "platform/db/sql_parser.h"
#include "platform/sys/c_locale.h"
#include "platform/sys/strutils.h"

#include <algorithm>

namespace kelda::db {

namespace {

bool IsNameChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return IsAsciiAlnum(u) || c == '_' || c == '$' || c == '#';
}

// Position just past the comment starting at i (which holds "--" or "/*").
size_t SkipComment(std::string_view s, size_t i) {
  if (s[i] == '-') {
    size_t end = s.find('\n', i);
    return end == std::string_view::npos ? s.size() : end + 1;
  }
  size_t end = s.find("*/", i + 2);
  return end == std::string_view::npos ? s.size() : end + 2;
}

bool CommentStart(std::string_view s, size_t i) {
  return i + 1 < s.size() && ((s[i] == '-' && s[i + 1] == '-') || (s[i] == '/' && s[i + 1] == '*'));
}

// Position just past the literal or quoted identifier starting at i; a doubled quote stays inside.
size_t SkipQuoted(std::string_view s, size_t i) {
  char q = s[i];
  size_t j = i + 1;
  while (j < s.size()) {
    if (s[j] == q) {
      if (j + 1 < s.size() && s[j + 1] == q) {
        j += 2;
        continue;
      }
      return j + 1;
    }
    ++j;
  }
  return s.size();
}

} // namespace

TParsedSQL ParseSQL(std::string_view s) {
  TParsedSQL out;
  out.Text.reserve(s.size());
  size_t commentEnd = 0; // inside a comment while i < commentEnd
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    bool inComment = i < commentEnd;
    if (!inComment) {
      if (c == '\'' || c == '"') {
        size_t end = SkipQuoted(s, i);
        out.Text.append(s.substr(i, end - i));
        i = end;
        continue;
      }
      if (CommentStart(s, i)) {
        commentEnd = SkipComment(s, i);
        out.Text.append(s.substr(i, 2));
        i += 2;
        continue;
      }
    }
    if (c == ':' && i + 1 < s.size()) {
      if (s[i + 1] == ':') {
        out.Text.push_back(':');
        i += 2;
        continue;
      }
      if (IsNameChar(s[i + 1])) {
        size_t j = i + 1;
        while (j < s.size() && IsNameChar(s[j]))
          ++j;
        std::string_view name = s.substr(i + 1, j - i - 1);
        if (std::none_of(out.Names.begin(), out.Names.end(), [&](const std::string& n) { return SameText(n, name); }))
          out.Names.emplace_back(name);
        out.Text.append(s.substr(i, j - i));
        i = j;
        continue;
      }
    }
    out.Text.push_back(c);
    ++i;
  }
  return out;
}

namespace {

// Position of the first character that is neither blank nor part of a comment.
size_t FirstCode(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    if (IsAsciiSpace(s[i]))
      ++i;
    else if (CommentStart(s, i))
      i = SkipComment(s, i);
    else
      break;
  }
  return i;
}

} // namespace

bool IsBlankSQL(std::string_view s) {
  size_t i = 0;
  while ((i = FirstCode(s.substr(i)) + i) < s.size()) {
    if (s[i] != ';')
      return false;
    ++i;
  }
  return true;
}

bool IsPLSQLBlock(std::string_view s) {
  size_t i = FirstCode(s);
  size_t j = i;
  while (j < s.size() && IsNameChar(s[j]))
    ++j;
  std::string_view word = s.substr(i, j - i);
  return SameText(word, "BEGIN") || SameText(word, "DECLARE");
}

} // namespace kelda::db
