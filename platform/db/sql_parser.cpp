/*
 * Reads SQL text one character at a time, skipping quoted literals, quoted identifiers and
 * comments with the same helpers. ParseSQL copies the text while collecting parameter markers;
 * unlike the other scans, it still finds markers inside comments. IsBlankSQL and IsPLSQLBlock look
 * only past leading blanks and comments via FirstCode. SplitUpdate relies on ScanTopLevel, which
 * records words, commas and equal signs found outside parentheses, so nested expressions never
 * split an assignment.
 */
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
  // Example: 'it''s' is skipped whole; an unterminated literal runs to the text's end.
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
  // Inside a comment, a quote or comment opener is copied as plain text, but the colon check below
  // still runs.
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
        // Only the two opener characters are copied here; the rest of the comment goes through the
        // loop character by character, so markers in it are found.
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
        // Names compare case-insensitively and keep the first spelling: ":X ... :x" records only
        // "X". A marker like ":1" counts too, since digits are name characters.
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
  // FirstCode works on the remaining text, so i is added back to get a position in s. Any run of
  // semicolons between blanks and comments counts as blank.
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
  // The first word ends at the first non-name character, so "BEGINX" does not match; text starting
  // with a symbol gives an empty word.
  while (j < s.size() && IsNameChar(s[j]))
    ++j;
  std::string_view word = s.substr(i, j - i);
  return SameText(word, "BEGIN") || SameText(word, "DECLARE");
}

namespace {

std::string Trimmed(std::string_view s) {
  size_t b = FirstCode(s);
  size_t e = s.size();
  // Trailing blanks and semicolons are dropped, but a trailing comment is kept.
  while (e > b && (IsAsciiSpace(static_cast<unsigned char>(s[e - 1])) || s[e - 1] == ';'))
    --e;
  return std::string(s.substr(b, e - b));
}

// The top-level pieces of a statement: words, and the places of its commas and equal signs, outside literals,
// comments and parentheses.
struct TTopLevel {
  struct TWord {
    size_t Begin, End;
  };
  std::vector<TWord> Words;
  std::vector<size_t> Commas, Equals;
  bool Balanced = true;
};

// Words may contain dots, so "T.COL" is one word. A ":NAME" marker is skipped whole and never
// recorded, so a parameter named WHERE is not taken for the keyword.
TTopLevel ScanTopLevel(std::string_view s) {
  TTopLevel out;
  int depth = 0;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\'' || c == '"') {
      i = SkipQuoted(s, i);
    } else if (CommentStart(s, i)) {
      i = SkipComment(s, i);
    } else if (c == '(') {
      ++depth;
      ++i;
    } else if (c == ')') {
      // A ')' with no open '(' makes the text unbalanced even if the counts even out later.
      out.Balanced = out.Balanced && depth > 0;
      --depth;
      ++i;
    } else if (IsNameChar(c) || c == ':') {
      size_t j = i + 1;
      while (j < s.size() && (IsNameChar(s[j]) || s[j] == '.'))
        ++j;
      if (depth == 0 && c != ':')
        out.Words.push_back({i, j});
      i = j;
    } else {
      // Equal signs after '<', '>', '!' or '^' belong to comparison operators and are not
      // recorded.
      if (depth == 0 && c == ',')
        out.Commas.push_back(i);
      else if (depth == 0 && c == '=' && i > 0 && s[i - 1] != '<' && s[i - 1] != '>' && s[i - 1] != '!' &&
               s[i - 1] != '^')
        out.Equals.push_back(i);
      ++i;
    }
  }
  out.Balanced = out.Balanced && depth == 0;
  return out;
}

} // namespace

// Every early return happens before Table is set, so an empty Table reliably means the text was
// refused. Sets may hold some entries in that case.
TUpdateStatement SplitUpdate(std::string_view s) {
  TUpdateStatement out;
  const TTopLevel top = ScanTopLevel(s);
  auto word = [&](size_t k) { return s.substr(top.Words[k].Begin, top.Words[k].End - top.Words[k].Begin); };
  if (!top.Balanced || top.Words.empty() || !SameText(word(0), "UPDATE"))
    return out;
  size_t set = 0, where = 0;
  // Only the first SET and the first WHERE after it count, and a top-level RETURNING or RETURN
  // anywhere refuses the statement.
  for (size_t k = 1; k < top.Words.size(); ++k) {
    if (SameText(word(k), "RETURNING") || SameText(word(k), "RETURN"))
      return out;
    if (set == 0 && SameText(word(k), "SET"))
      set = k;
    else if (set != 0 && where == 0 && SameText(word(k), "WHERE"))
      where = k;
  }
  if (set == 0)
    return out;
  const size_t setsBegin = top.Words[set].End;
  const size_t setsEnd = where != 0 ? top.Words[where].Begin : s.size();
  // Each assignment runs from one cut to just before the next. Adding 1 to setsEnd makes the last
  // one end at setsEnd, as comma positions end the others.
  std::vector<size_t> cuts{setsBegin};
  for (size_t c : top.Commas)
    if (c > setsBegin && c < setsEnd)
      cuts.push_back(c + 1);
  cuts.push_back(setsEnd + 1);
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    const size_t begin = cuts[k], end = cuts[k + 1] - 1;
    // The first top-level '=' inside the assignment splits it, so "A = B = C" gives target A and
    // value "B = C".
    auto eq = std::find_if(top.Equals.begin(), top.Equals.end(), [&](size_t e) { return e > begin && e < end; });
    if (eq == top.Equals.end())
      return out; // "(A, B) = (SELECT ...)" and the like
    TUpdateStatement::TAssignment a{Trimmed(s.substr(begin, *eq - begin)), Trimmed(s.substr(*eq + 1, end - *eq - 1))};
    if (a.Target.empty() ||
        !std::all_of(a.Target.begin(), a.Target.end(), [](char c) { return IsNameChar(c) || c == '.'; }))
      return out;
    out.Sets.push_back(std::move(a));
  }
  out.SetText = Trimmed(s.substr(setsBegin, setsEnd - setsBegin));
  if (where != 0)
    out.Where = Trimmed(s.substr(top.Words[where].End));
  out.Table = Trimmed(s.substr(top.Words[0].End, top.Words[set].Begin - top.Words[0].End));
  return out;
}

} // namespace kelda::db
