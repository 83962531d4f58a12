/*
 * Implements a list of strings paired with untyped object pointers, held in two parallel vectors
 * that every mutator changes together, so index i of one matches index i of the other. Each change
 * calls Changed, which raises OnChange unless a BeginUpdate/EndUpdate bracket (or UpdateGuard) is
 * open; then one notification comes at the closing EndUpdate. The list is read and written as a
 * whole through Text (CR LF lines), DelimitedText/CommaText (one quoted, delimited line) and the
 * NAME=VALUE accessors, which all compare through CompareStrings. TStringList adds a sorted mode:
 * AddObject places items by binary search through Find, and Insert and Put throw.
 */
#include "platform/sys/string_list.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/sys/textfile.h"

#include <algorithm>

namespace kelda {
namespace {

// True for control bytes and the space (1 to 32); a NUL byte is not blank, so it never ends an
// unquoted field.
bool IsBlank(char ch) {
  const auto b = static_cast<unsigned char>(ch);
  return b >= 1 && b <= ' ';
}

} // namespace

// Each initial line gets a null object so both vectors start the same length.
TStrings::TStrings(std::initializer_list<std::string> lines) : items_(lines), objects_(lines.size(), nullptr) {}

// OnChange is not copied and update_count_ starts at zero, so the copy begins with no handler and
// no open update.
TStrings::TStrings(const TStrings& other)
    : Delimiter(other.Delimiter), QuoteChar(other.QuoteChar), NameValueSeparator(other.NameValueSeparator),
      StrictDelimiter(other.StrictDelimiter), CaseSensitive(other.CaseSensitive), items_(other.items_),
      objects_(other.objects_) {}

// Assign leaves CaseSensitive alone, so it is copied here; the target's OnChange fires once, when
// Assign's guard closes.
TStrings& TStrings::operator=(const TStrings& other) {
  if (&other != this) {
    Assign(other);
    CaseSensitive = other.CaseSensitive;
  }
  return *this;
}

// Notifications are held back while any update bracket is open.
void TStrings::Changed() {
  if (update_count_ == 0 && OnChange)
    OnChange();
}

// An EndUpdate without a matching BeginUpdate does nothing. When the last bracket closes, Changed
// fires even if nothing changed inside it.
void TStrings::EndUpdate() {
  if (update_count_ > 0 && --update_count_ == 0)
    Changed();
}

void TStrings::CheckIndex(int index) const {
  if (index < 0 || index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

int TStrings::CompareStrings(std::string_view a, std::string_view b) const {
  return CaseSensitive ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

const std::string& TStrings::Strings(int index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)];
}

void TStrings::Put(int index, std::string value) {
  CheckIndex(index);
  items_[static_cast<std::size_t>(index)] = std::move(value);
  Changed();
}

void* TStrings::Objects(int index) const {
  CheckIndex(index);
  return objects_[static_cast<std::size_t>(index)];
}

void TStrings::PutObject(int index, void* object) {
  CheckIndex(index);
  objects_[static_cast<std::size_t>(index)] = object;
  Changed();
}

// Returns the new line's index, which is always the last one in the unsorted base list.
int TStrings::AddObject(std::string s, void* object) {
  items_.push_back(std::move(s));
  objects_.push_back(object);
  Changed();
  return Count() - 1;
}

void TStrings::AddStrings(const TStrings& other) {
  // Adding a list to itself would read other.Count() while the same vector grows, so it never
  // ends; a snapshot is appended instead.
  if (&other == this) {
    const TStrings copy(other); // NOLINT(performance-unnecessary-copy-initialization): other is this list
    AddStrings(copy);
    return;
  }
  // One notification for the whole batch rather than one per line.
  const UpdateGuard update(*this);
  for (int i = 0; i < other.Count(); ++i)
    AddObject(other.items_[static_cast<std::size_t>(i)], other.objects_[static_cast<std::size_t>(i)]);
}

void TStrings::Insert(int index, std::string s) {
  // Unlike CheckIndex, Count itself is allowed so that Insert can append.
  if (index < 0 || index > Count())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  items_.insert(items_.begin() + index, std::move(s));
  objects_.insert(objects_.begin() + index, nullptr);
  Changed();
}

void TStrings::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
  objects_.erase(objects_.begin() + index);
  Changed();
}

void TStrings::Clear() {
  // An empty list is left alone without raising OnChange.
  if (items_.empty())
    return;
  items_.clear();
  objects_.clear();
  Changed();
}

void TStrings::Exchange(int a, int b) {
  CheckIndex(a);
  CheckIndex(b);
  std::swap(items_[static_cast<std::size_t>(a)], items_[static_cast<std::size_t>(b)]);
  std::swap(objects_[static_cast<std::size_t>(a)], objects_[static_cast<std::size_t>(b)]);
  Changed();
}

// Erases first and then inserts at to in the shortened list: [a,b,c] with Move(0,2) gives [b,c]
// and then [b,c,a].
void TStrings::Move(int from, int to) {
  if (from == to)
    return;
  CheckIndex(from);
  CheckIndex(to);
  std::string s = std::move(items_[static_cast<std::size_t>(from)]);
  void* object = objects_[static_cast<std::size_t>(from)];
  items_.erase(items_.begin() + from);
  objects_.erase(objects_.begin() + from);
  items_.insert(items_.begin() + to, std::move(s));
  objects_.insert(objects_.begin() + to, object);
  Changed();
}

// Self-assignment returns early; otherwise the guard makes the clear and the re-adding raise
// OnChange once.
void TStrings::Assign(const TStrings& other) {
  if (&other == this)
    return;
  const UpdateGuard update(*this);
  items_.clear();
  objects_.clear();
  AddStrings(other);
  Delimiter = other.Delimiter;
  QuoteChar = other.QuoteChar;
  NameValueSeparator = other.NameValueSeparator;
  StrictDelimiter = other.StrictDelimiter;
}

int TStrings::IndexOf(std::string_view s) const {
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(items_[static_cast<std::size_t>(i)], s) == 0)
      return i;
  return -1;
}

// A line matches when the text before its first separator compares equal to name under
// CompareStrings, so "HOST=x" matches "host" by default; lines without a separator never match.
int TStrings::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& line = items_[static_cast<std::size_t>(i)];
    const std::size_t at = line.find(NameValueSeparator);
    if (at != std::string::npos && CompareStrings(std::string_view(line).substr(0, at), name) == 0)
      return i;
  }
  return -1;
}

int TStrings::IndexOfObject(const void* object) const {
  const auto it = std::find(objects_.begin(), objects_.end(), object);
  return it == objects_.end() ? -1 : static_cast<int>(it - objects_.begin());
}

// Splits at the first separator: "a=b=c" has the name "a" and ValueFromIndex gives "b=c". A line
// without one gives "" for both.
std::string TStrings::Names(int index) const {
  const std::string& line = Strings(index);
  const std::size_t at = line.find(NameValueSeparator);
  return at == std::string::npos ? std::string() : line.substr(0, at);
}

std::string TStrings::ValueFromIndex(int index) const {
  const std::string& line = Strings(index);
  const std::size_t at = line.find(NameValueSeparator);
  return at == std::string::npos ? std::string() : line.substr(at + 1);
}

std::string TStrings::Values(std::string_view name) const {
  const int i = IndexOfName(name);
  return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStrings::SetValue(std::string_view name, std::string_view value) {
  const int i = IndexOfName(name);
  // An empty value deletes the first matching line, or does nothing if there is none.
  if (value.empty()) {
    if (i >= 0)
      Delete(i);
    return;
  }
  // Keeps the line's position when the name exists; otherwise the line goes through Add, which in
  // a sorted TStringList places it in order.
  std::string line = std::string(name) + NameValueSeparator + std::string(value);
  if (i >= 0)
    Put(i, std::move(line));
  else
    Add(std::move(line));
}

// Every line, the last included, is followed by CR LF; an empty list gives "".
std::string TStrings::Text() const {
  std::string out;
  for (const std::string& line : items_) {
    out += line;
    out += "\r\n";
  }
  return out;
}

// Object pointers are all reset to null, and OnChange fires even when the text is empty.
void TStrings::SetText(std::string_view text) {
  items_.clear();
  objects_.clear();
  for (std::string& line : SplitLines(text)) {
    items_.push_back(std::move(line));
    objects_.push_back(nullptr);
  }
  Changed();
}

std::string TStrings::DelimitedText() const {
  // A lone empty line becomes two quote characters; an empty result would parse back as no lines
  // at all.
  if (Count() == 1 && items_[0].empty())
    return std::string(2, QuoteChar);
  std::string out;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const std::string& s = items_[i];
    const bool quote = std::any_of(s.begin(), s.end(), [&](char ch) {
      // Unless StrictDelimiter is set, any byte up to a space (control characters included) forces
      // quoting, because the parser would otherwise end the field there. ["a b","c"] gives "\"a
      // b\",c".
      return ch == QuoteChar || ch == Delimiter || (!StrictDelimiter && static_cast<unsigned char>(ch) <= ' ');
    });
    if (i > 0)
      out.push_back(Delimiter);
    out += quote ? AnsiQuotedStr(s, QuoteChar) : s;
  }
  return out;
}

void TStrings::SetDelimitedText(std::string_view text) {
  std::vector<std::string> fields;
  std::size_t p = 0;
  const std::size_t n = text.size();
  // With StrictDelimiter, blanks are field content and are never skipped.
  const auto skip_blanks = [&] {
    if (!StrictDelimiter)
      while (p < n && IsBlank(text[p]))
        ++p;
  };
  skip_blanks();
  while (p < n) {
    if (text[p] == QuoteChar) {
      // Quoted field: doubled quotes stand for one; an unclosed quote runs to the end.
      std::string field;
      for (++p; p < n; ++p) {
        if (text[p] == QuoteChar) {
          if (p + 1 < n && text[p + 1] == QuoteChar) {
            field.push_back(QuoteChar);
            ++p;
            continue;
          }
          ++p;
          break;
        }
        field.push_back(text[p]);
      }
      fields.push_back(std::move(field));
    } else {
      const std::size_t start = p;
      while (p < n && text[p] != Delimiter && (StrictDelimiter || !IsBlank(text[p])))
        ++p;
      fields.emplace_back(text.substr(start, p - start));
    }
    // Text left after a closing quote, as in "\"a\"x,b", is not joined to the field: the loop
    // starts a new field "x" with it.
    skip_blanks();
    if (p < n && text[p] == Delimiter) {
      // A delimiter that is the last byte adds a trailing empty field: "a,b," gives [a,b,""].
      if (p + 1 == n)
        fields.emplace_back();
      ++p;
      skip_blanks();
    }
  }
  // The parsed fields replace the whole list, with null objects.
  items_ = std::move(fields);
  objects_.assign(items_.size(), nullptr);
  Changed();
}

std::string TStrings::CommaText() const {
  // A default-constructed list has ',' and '"' and is not strict, so this list's Delimiter,
  // QuoteChar and StrictDelimiter do not affect the output.
  TStrings copy;
  copy.items_ = items_;
  copy.objects_ = objects_;
  return copy.DelimitedText();
}

// Parsed with the default properties, and this list's own Delimiter and QuoteChar are left
// unchanged.
void TStrings::SetCommaText(std::string_view text) {
  TStrings parsed;
  parsed.SetDelimitedText(text);
  items_ = std::move(parsed.items_);
  objects_ = std::move(parsed.objects_);
  Changed();
}

void TStrings::LoadFromFile(const std::string& file_name) {
  SetText(ReadTextFile(file_name));
}

void TStrings::SaveToFile(const std::string& file_name) const {
  WriteTextFile(file_name, items_);
}

// --- TStringList -------------------------------------------------------------------------------------------------

void TStringList::SetSorted(bool sorted) {
  // Sorts only on the switch from unsorted to sorted; switching off keeps the current order.
  if (sorted && !sorted_)
    Sort();
  sorted_ = sorted;
}

void TStringList::Sort() {
  // Sorts a vector of indices so that each string and its object move as a pair; stable_sort keeps
  // equal strings in their old order.
  std::vector<std::size_t> order(items_.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return CompareStrings(items_[a], items_[b]) < 0; });
  std::vector<std::string> items;
  std::vector<void*> objects;
  items.reserve(order.size());
  objects.reserve(order.size());
  for (std::size_t i : order) {
    items.push_back(std::move(items_[i]));
    objects.push_back(objects_[i]);
  }
  items_ = std::move(items);
  objects_ = std::move(objects);
  Changed();
}

// Binary search that sets index to the match or to the insertion point. The result is only right
// while the items are in CompareStrings order.
bool TStringList::Find(std::string_view s, int& index) const {
  int lo = 0;
  int hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = CompareStrings(items_[static_cast<std::size_t>(mid)], s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // Outside dupAccept the first match seen ends the search (lo = mid passes hi). With
        // dupAccept the search goes on left to the first equal item: in [a,b,b,c], finding b gives
        // index 1 both ways, but in longer runs dupAccept lands on the leftmost.
        if (Duplicates != dupAccept)
          lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

int TStringList::AddObject(std::string s, void* object) {
  if (!sorted_)
    return TStrings::AddObject(std::move(s), object);
  int index = 0;
  // Find supplies the insertion point. dupIgnore returns the existing index without adding,
  // dupError throws, and dupAccept inserts before the equal run.
  if (Find(s, index)) {
    if (Duplicates == dupIgnore)
      return index;
    if (Duplicates == dupError)
      throw EListError("String list does not allow duplicates");
  }
  items_.insert(items_.begin() + index, std::move(s));
  objects_.insert(objects_.begin() + index, object);
  Changed();
  return index;
}

void TStringList::Insert(int index, std::string s) {
  if (sorted_)
    throw EListError("Operation not allowed on sorted list");
  TStrings::Insert(index, std::move(s));
}

void TStringList::Put(int index, std::string value) {
  if (sorted_)
    throw EListError("Operation not allowed on sorted list");
  TStrings::Put(index, std::move(value));
}

// A sorted list uses the binary search; the base class compares linearly.
int TStringList::IndexOf(std::string_view s) const {
  if (!sorted_)
    return TStrings::IndexOf(s);
  int index = 0;
  return Find(s, index) ? index : -1;
}

} // namespace kelda
