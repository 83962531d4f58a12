/*
 * Implements the line list over a vector of strings. Every change goes through Changed, which
 * calls OnChange at once, or marks a change as pending between BeginUpdate and EndUpdate so that
 * EndUpdate reports it once when the outermost bracket closes. Indexed access throws EListError
 * for any index outside 0..Count()-1. The NAME=VALUE helpers split each line at its first equals
 * sign.
 */
#include "platform/db/line_list.h"
#include "platform/sys/strutils.h"

#include "platform/db/sql_parser.h"
#include "platform/sys/exceptions.h"

namespace kelda {

namespace {
[[noreturn]] void IndexError(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}
} // namespace

const std::string& TLineList::Strings(int Index) const {
  if (Index < 0 || Index >= Count())
    IndexError(Index);
  return FLines[static_cast<size_t>(Index)];
}

void TLineList::SetStrings(int Index, const std::string& S) {
  if (Index < 0 || Index >= Count())
    IndexError(Index);
  FLines[static_cast<size_t>(Index)] = S;
  Changed();
}

int TLineList::Add(const std::string& S) {
  FLines.push_back(S);
  Changed();
  return Count() - 1;
}

void TLineList::Insert(int Index, const std::string& S) {
  // Index may equal Count(), which appends after the last line.
  if (Index < 0 || Index > Count())
    IndexError(Index);
  FLines.insert(FLines.begin() + Index, S);
  Changed();
}

void TLineList::Delete(int Index) {
  if (Index < 0 || Index >= Count())
    IndexError(Index);
  FLines.erase(FLines.begin() + Index);
  Changed();
}

// Clearing an already empty list reports no change.
void TLineList::Clear() {
  if (FLines.empty())
    return;
  FLines.clear();
  Changed();
}

int TLineList::IndexOf(std::string_view S) const {
  for (int i = 0; i < Count(); ++i)
    if (FLines[static_cast<size_t>(i)] == S)
      return i;
  return -1;
}

std::string TLineList::Text() const {
  std::string r;
  for (const auto& l : FLines) {
    r += l;
    r += "\r\n";
  }
  return r;
}

std::string TLineList::Joined() const {
  std::string r;
  for (size_t i = 0; i < FLines.size(); ++i) {
    if (i)
      r += '\n';
    r += FLines[i];
  }
  return r;
}

// Lines are collected apart and then swapped in. "a\r\nb\n" gives the two lines "a" and "b",
// because a final line ending adds no empty line, while "a\n\nb" keeps the empty middle line. An
// empty text gives an empty list and still reports a change.
void TLineList::SetText(std::string_view Text) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < Text.size()) {
    size_t j = i;
    while (j < Text.size() && Text[j] != '\r' && Text[j] != '\n')
      ++j;
    lines.emplace_back(Text.substr(i, j - i));
    if (j < Text.size() && Text[j] == '\r')
      ++j;
    if (j < Text.size() && Text[j] == '\n')
      ++j;
    i = j;
  }
  FLines = std::move(lines);
  Changed();
}

void TLineList::Assign(const TLineList& Source) {
  // Assigning a list to itself returns without reporting a change.
  if (&Source == this)
    return;
  FLines = Source.FLines;
  Changed();
}

void TLineList::Assign(const std::vector<std::string>& Lines) {
  FLines = Lines;
  Changed();
}

std::string TLineList::Names(int Index) const {
  const std::string& l = Strings(Index);
  // Only the first '=' splits, so "A=B=C" gives the name "A" and the value "B=C". A line without
  // '=' has an empty name and an empty value.
  size_t eq = l.find('=');
  return eq == std::string::npos ? std::string() : l.substr(0, eq);
}

std::string TLineList::ValueFromIndex(int Index) const {
  const std::string& l = Strings(Index);
  size_t eq = l.find('=');
  return eq == std::string::npos ? std::string() : l.substr(eq + 1);
}

int TLineList::IndexOfName(std::string_view Name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& l = FLines[static_cast<size_t>(i)];
    size_t eq = l.find('=');
    if (eq != std::string::npos && SameText(std::string_view(l).substr(0, eq), Name))
      return i;
  }
  return -1;
}

std::string TLineList::Values(std::string_view Name) const {
  int i = IndexOfName(Name);
  return i < 0 ? std::string() : ValueFromIndex(i);
}

// A matched line is rewritten with Name as the caller spelled it, so a line "user=x" set through
// "USER" becomes "USER=...".
void TLineList::SetValues(std::string_view Name, const std::string& Value) {
  int i = IndexOfName(Name);
  if (Value.empty()) {
    if (i >= 0)
      Delete(i);
    return;
  }
  std::string line = std::string(Name) + "=" + Value;
  if (i < 0)
    Add(line);
  else
    SetStrings(i, line);
}

void TLineList::EndUpdate() {
  // An EndUpdate with no open bracket is ignored. OnChange fires only when the count falls to zero
  // and something changed inside the bracket.
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FPendingChange) {
    FPendingChange = false;
    if (OnChange)
      OnChange();
  }
}

void TLineList::Changed() {
  if (FUpdateCount > 0) {
    FPendingChange = true;
    return;
  }
  if (OnChange)
    OnChange();
}

} // namespace kelda
