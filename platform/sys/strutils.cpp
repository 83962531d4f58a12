/*
 * Implements the runtime's string routines over UTF-8 text. Character positions and counts become
 * byte offsets through Utf8Offset and become counts again through Utf8Length; both step over ASCII
 * bytes one at a time and decode the other bytes with Utf8Decode. Case mapping works per code
 * point through AnsiUpperChar/AnsiLowerChar and MapCodePoints, which copy bytes that do not decode
 * as UTF-8 unchanged, while UpperCase, LowerCase and CompareText touch ASCII letters only.
 * AnsiCompareText and AnsiCompareStr build a layered order from these: letters without accent or
 * case first, then accents, then case. File-name helpers treat "/" and "\" alike.
 */
#include "platform/sys/strutils.h"

#include "platform/sys/encoding.h"

#include <algorithm>
#include <cstdio>

namespace kelda {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool IsContinuation(char ch) {
  return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

char AsciiUpper(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
}
char AsciiLower(char ch) {
  return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch;
}

} // namespace

char32_t AnsiUpperChar(char32_t cp) {
  if (cp < 0x80)
    return cp >= 'a' && cp <= 'z' ? cp - 32 : cp;
  // Latin-1 lower-case letters sit 0x20 above their capitals; 0xF7 (the division sign) is not a
  // letter. 0xDF has no single capital and stays as it is.
  if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7))
    return cp - 0x20;
  // The Latin-1 y with diaeresis has its capital in Latin Extended-A.
  if (cp == 0xFF)
    return 0x178;
  if (cp == 0x131) // dotless i
    return 'I';
  // In these ranges a capital is even and its small letter odd: 0x107 gives 0x106.
  if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177))
    return cp & ~char32_t{1};
  // Here the pairing is shifted, with the capital odd: 0x13A gives 0x139.
  if (((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) && cp % 2 == 0)
    return cp - 1;
  return cp;
}

// Mirrors AnsiUpperChar: 0xD7 (the multiplication sign) is skipped, 0x106 gives 0x107, and 0x139
// gives 0x13A.
char32_t AnsiLowerChar(char32_t cp) {
  if (cp < 0x80)
    return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
    return cp + 0x20;
  if (cp == 0x178)
    return 0xFF;
  if (cp == 0x130) // capital I with dot
    return 'i';
  if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177))
    return cp | 1;
  if (((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) && cp % 2 == 1)
    return cp + 1;
  return cp;
}

namespace {

// The unaccented letter of a Latin-1 or Windows-1252 letter.
char32_t BaseLetter(char32_t cp) {
  if (cp < 0xC0)
    return cp;
  // One entry for each code point from 0xC0 to 0xFF; 0xC7 is index 7, which is 'C'. The '*' and
  // '/' entries mark the two non-letters, which come back unchanged.
  static constexpr char kLatin1[] = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
  if (cp <= 0xFF) {
    const char base = kLatin1[cp - 0xC0];
    return base == '*' || base == '/' ? cp : static_cast<char32_t>(base);
  }
  // Above Latin-1, only these five Windows-1252 letters lose their accent.
  switch (cp) {
  case 0x160:
    return 'S';
  case 0x161:
    return 's';
  case 0x17D:
    return 'Z';
  case 0x17E:
    return 'z';
  case 0x178:
    return 'Y';
  default:
    return cp;
  }
}

template <class F> std::string MapCodePoints(std::string_view s, F f) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      Utf8Append(out, f(static_cast<char32_t>(s[i++])));
      continue;
    }
    const std::size_t start = i;
    const char32_t cp = Utf8Decode(s, i);
    // A decode that consumes one byte and yields U+FFFD marks a byte that is not UTF-8. It is
    // copied raw, so single-byte code-page text survives case mapping. A real U+FFFD takes three
    // bytes and goes through f.
    if (cp == 0xFFFD && i == start + 1)
      out.push_back(s[start]); // keep bytes that are not UTF-8 as they are
    else
      Utf8Append(out, f(cp));
  }
  return out;
}

// Reduces compare's result to -1, 0 or 1.
int Sign(int v) {
  return v < 0 ? -1 : v > 0 ? 1 : 0;
}

int CompareBytes(std::string_view a, std::string_view b) {
  return Sign(a.compare(b));
}

bool IsPathDelimiter(char ch) {
  return ch == '/' || ch == '\\';
}

// Index of the last "/" or "\", scanning from the end; npos when there is none.
std::size_t LastPathDelimiter(std::string_view s) {
  for (std::size_t i = s.size(); i > 0; --i)
    if (IsPathDelimiter(s[i - 1]))
      return i - 1;
  return std::string_view::npos;
}

// The byte range of count characters from the 1-based character index.
std::string_view Slice(std::string_view s, int index, int count) {
  // An index below 1 is clamped to the first character, and a start past the end gives an empty
  // view.
  if (index < 1)
    index = 1;
  if (count <= 0)
    return {};
  const std::size_t from = Utf8Offset(s, static_cast<std::size_t>(index - 1));
  if (from >= s.size())
    return {};
  const std::string_view rest = s.substr(from);
  // Utf8Offset stops at the end, so a count that runs past the text takes the rest. Slice("ação",
  // 2, 2): "a" is 1 byte, so the slice starts at byte 1, and "ç" and "ã" take 2 bytes each, giving
  // "çã".
  return rest.substr(0, Utf8Offset(rest, static_cast<std::size_t>(count)));
}

} // namespace

// An ASCII byte is one character of one byte: stepped over without decoding (record lines are ASCII).
std::size_t Utf8Length(std::string_view s) {
  // Each loop step consumes one character, however many bytes Utf8Decode advances.
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) {
    if (static_cast<unsigned char>(s[i]) < 0x80)
      ++i;
    else
      Utf8Decode(s, i);
  }
  return n;
}

std::size_t Utf8Offset(std::string_view s, std::size_t char_index) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < char_index && i < s.size(); ++n) {
    if (static_cast<unsigned char>(s[i]) < 0x80)
      ++i;
    else
      Utf8Decode(s, i);
  }
  return i;
}

bool Utf8IsValid(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    // Supplier files are ASCII but for a few letters: their runs need no decoding.
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    // The replacement character counts as valid only when the bytes consumed are U+FFFD itself
    // written in UTF-8.
    if (Utf8Decode(s, i) == 0xFFFD && !(i - start == 3 && s.substr(start, 3) == "\xEF\xBF\xBD"))
      return false;
  }
  return true;
}

std::string Utf8Encode(char32_t code_point) {
  std::string out;
  Utf8Append(out, code_point);
  return out;
}

std::string Copy(std::string_view s, int index, int count) {
  return std::string(Slice(s, index, count));
}

void Delete(std::string& s, int index, int count) {
  if (index < 1 || count <= 0)
    return;
  const std::string_view piece = Slice(s, index, count);
  if (piece.empty())
    return;
  // piece points into s, so the distance between the two pointers is the byte offset to erase
  // from.
  s.erase(static_cast<std::size_t>(piece.data() - s.data()), piece.size());
}

void Insert(std::string_view piece, std::string& s, int index) {
  // An index below 1 inserts at the front; an index past the end gives the byte size, so the piece
  // is appended.
  const std::size_t at = index < 1 ? 0 : Utf8Offset(s, static_cast<std::size_t>(index - 1));
  s.insert(at, piece);
}

std::string LeftStr(std::string_view s, int count) {
  return Copy(s, 1, count);
}

std::string RightStr(std::string_view s, int count) {
  const int length = Length(s);
  // Takes characters from length - count + 1: "ação" with count 2 starts at character 3 and gives
  // "ão". A count of zero or less gives "".
  return count >= length ? std::string(s) : Copy(s, length - count + 1, count);
}

std::string MidStr(std::string_view s, int index, int count) {
  return Copy(s, index, count);
}

int Pos(std::string_view sub, std::string_view s) {
  return PosEx(sub, s, 1);
}

int PosEx(std::string_view sub, std::string_view s, int offset) {
  if (sub.empty() || offset < 1)
    return 0;
  // The character offset becomes a byte offset for the search, and the byte position found becomes
  // a character position again: PosEx("o", "ação") finds byte 5, and the 3 characters before it
  // give 4.
  const std::size_t from = Utf8Offset(s, static_cast<std::size_t>(offset - 1));
  if (from >= s.size())
    return 0;
  const std::size_t at = s.find(sub, from);
  if (at == std::string_view::npos)
    return 0;
  return static_cast<int>(Utf8Length(s.substr(0, at))) + 1;
}

int LastDelimiter(std::string_view delimiters, std::string_view s) {
  // A byte search, so it matches single-byte delimiters; the byte position is turned into a
  // character position.
  const std::size_t at = s.find_last_of(delimiters);
  return at == std::string_view::npos ? 0 : static_cast<int>(Utf8Length(s.substr(0, at))) + 1;
}

std::string Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  // Strips every byte up to 0x20, control characters included; bytes of multi-byte characters are
  // never removed.
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
    ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
    --e;
  return std::string(s.substr(b, e - b));
}

std::string TrimLeft(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && static_cast<unsigned char>(s[b]) <= ' ')
    ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && static_cast<unsigned char>(s[e - 1]) <= ' ')
    --e;
  return std::string(s.substr(0, e));
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), AsciiUpper);
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
  return out;
}

std::string AnsiUpperCase(std::string_view s) {
  return MapCodePoints(s, AnsiUpperChar);
}
std::string AnsiLowerCase(std::string_view s) {
  return MapCodePoints(s, AnsiLowerChar);
}
std::string RemoveAccents(std::string_view s) {
  return MapCodePoints(s, BaseLetter);
}

int CompareStr(std::string_view a, std::string_view b) {
  return CompareBytes(a, b);
}

// Compares bytes after ASCII upper-casing, so '_' (0x5F) sorts after every letter:
// CompareText("a_", "aa") returns 1.
int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(AsciiUpper(a[i]));
    const auto cb = static_cast<unsigned char>(AsciiUpper(b[i]));
    if (ca != cb)
      return ca < cb ? -1 : 1;
  }
  // On a common prefix the shorter string sorts first.
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool SameStr(std::string_view a, std::string_view b) {
  return a == b;
}
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

int AnsiCompareText(std::string_view a, std::string_view b) {
  const auto ascii = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
  };
  // Pure ASCII takes the quick byte comparison; the accent layers apply only when a byte of 0x80
  // or more is present.
  if (ascii(a) && ascii(b))
    return CompareText(a, b);
  // Primary key: letters without accent or case, so "é" and "E" tie here.
  if (const int primary = CompareBytes(UpperCase(RemoveAccents(a)), UpperCase(RemoveAccents(b))))
    return primary;
  // Ties are broken on the upper-cased text with accents kept. UTF-8 bytes of accented letters
  // exceed ASCII, so "e" sorts before "é".
  return CompareBytes(AnsiUpperCase(a), AnsiUpperCase(b));
}

int AnsiCompareStr(std::string_view a, std::string_view b) {
  // Only strings equal without regard to case reach the byte comparison. Its sign is flipped
  // because small ASCII letters have higher bytes: "a" and "A" give -1, so "a" comes first.
  if (const int text = AnsiCompareText(a, b))
    return text;
  // Same letters and accents: lower case sorts first.
  return -CompareBytes(a, b);
}

bool AnsiSameText(std::string_view a, std::string_view b) {
  return AnsiUpperCase(a) == AnsiUpperCase(b);
}

bool StartsStr(std::string_view prefix, std::string_view s) {
  return s.starts_with(prefix);
}
bool EndsStr(std::string_view suffix, std::string_view s) {
  return s.ends_with(suffix);
}
bool ContainsStr(std::string_view s, std::string_view sub) {
  return s.find(sub) != std::string_view::npos;
}
bool StartsText(std::string_view prefix, std::string_view s) {
  return AnsiUpperCase(s).starts_with(AnsiUpperCase(prefix));
}
bool EndsText(std::string_view suffix, std::string_view s) {
  return AnsiUpperCase(s).ends_with(AnsiUpperCase(suffix));
}
bool ContainsText(std::string_view s, std::string_view sub) {
  return AnsiUpperCase(s).find(AnsiUpperCase(sub)) != std::string::npos;
}

std::string StringReplace(std::string_view s, std::string_view old_pattern, std::string_view new_pattern,
                          TReplaceFlags flags) {
  if (old_pattern.empty())
    return std::string(s);
  // Case folding keeps every letter's byte length, so positions in the folded text are positions in s.
  std::string folded_s;
  std::string folded_pattern;
  std::string_view hay = s;
  std::string_view needle = old_pattern;
  if (flags & rfIgnoreCase) {
    folded_s = AnsiUpperCase(s);
    folded_pattern = AnsiUpperCase(old_pattern);
    // Folding changes byte lengths for some letters ("ı" becomes "I"). Then positions in the
    // folded text would not match s, so the search falls back to the unfolded text and matches
    // case exactly.
    if (folded_s.size() == s.size() && folded_pattern.size() == old_pattern.size()) {
      hay = folded_s;
      needle = folded_pattern;
    }
  }
  std::string out;
  std::size_t from = 0;
  while (true) {
    // Matches do not overlap, and the text between them is copied from s, so unmatched text keeps
    // its case: "aXbx" with "x", rfReplaceAll and rfIgnoreCase gives "a-b-".
    const std::size_t at = hay.find(needle, from);
    if (at == std::string_view::npos)
      break;
    out.append(s.substr(from, at - from));
    out.append(new_pattern);
    from = at + needle.size();
    // Without rfReplaceAll only the first match is replaced.
    if (!(flags & rfReplaceAll))
      break;
  }
  out.append(s.substr(from));
  return out;
}

std::string QuotedStr(std::string_view s) {
  return AnsiQuotedStr(s, '\'');
}

std::string AnsiQuotedStr(std::string_view s, char quote) {
  // Each quote character inside is doubled: a"b with '"' gives "a""b".
  std::string out(1, quote);
  for (char ch : s) {
    out.push_back(ch);
    if (ch == quote)
      out.push_back(quote);
  }
  out.push_back(quote);
  return out;
}

std::string AnsiDequotedStr(std::string_view s, char quote) {
  if (s.empty() || s[0] != quote)
    return std::string(s);
  std::string out;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] == quote) {
      if (i + 1 < s.size() && s[i + 1] == quote) {
        out.push_back(quote);
        ++i;
        continue;
      }
      // The first lone quote ends the text, and anything after it is dropped; without a closing
      // quote the rest of s is returned.
      return out;
    }
    out.push_back(s[i]);
  }
  return out;
}

std::string StringOfChar(char ch, int count) {
  return count > 0 ? std::string(static_cast<std::size_t>(count), ch) : std::string();
}

std::string StringOfChar(std::string_view utf8_char, int count) {
  return DupeString(utf8_char, count);
}

std::string DupeString(std::string_view s, int count) {
  std::string out;
  if (count <= 0)
    return out;
  out.reserve(s.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    out.append(s);
  return out;
}

std::string ReverseString(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t end = s.size();
  while (end > 0) {
    std::size_t start = end - 1;
    // Walks back over continuation bytes to each character's lead byte, so multi-byte characters
    // keep their byte order: "aç" gives "ça".
    while (start > 0 && IsContinuation(s[start]))
      --start;
    out.append(s.substr(start, end - start));
    end = start;
  }
  return out;
}

std::string IntToHex(std::int64_t value, int digits) {
  char buf[32];
  // A negative value prints as its 64-bit two's complement: -1 gives sixteen F digits, which fits
  // the buffer.
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(value));
  std::string out = buf;
  // digits only pads with zeros; a longer number is never cut short.
  if (digits > static_cast<int>(out.size()))
    out.insert(0, static_cast<std::size_t>(digits) - out.size(), '0');
  return out;
}

std::string ExtractFilePath(std::string_view file_name) {
  const std::size_t at = LastPathDelimiter(file_name);
  return at == std::string_view::npos ? std::string() : std::string(file_name.substr(0, at + 1));
}

std::string ExtractFileDir(std::string_view file_name) {
  const std::size_t at = LastPathDelimiter(file_name);
  if (at == std::string_view::npos)
    return {};
  // "/x" gives "/" rather than "".
  return std::string(file_name.substr(0, at == 0 ? 1 : at)); // the root keeps its delimiter
}

std::string ExtractFileName(std::string_view file_name) {
  const std::size_t at = LastPathDelimiter(file_name);
  return std::string(at == std::string_view::npos ? file_name : file_name.substr(at + 1));
}

std::string ExtractFileExt(std::string_view file_name) {
  // An extension counts only if the last dot comes after the last delimiter: "a.b/c" has none.
  const std::size_t at = file_name.find_last_of("./\\");
  if (at == std::string_view::npos || file_name[at] != '.')
    return {};
  return std::string(file_name.substr(at));
}

// The old extension, found by the same rule as ExtractFileExt, is dropped before the new one is
// appended, and extension must carry its own dot.
std::string ChangeFileExt(std::string_view file_name, std::string_view extension) {
  const std::size_t at = file_name.find_last_of("./\\");
  const std::string_view stem =
      at != std::string_view::npos && file_name[at] == '.' ? file_name.substr(0, at) : file_name;
  return std::string(stem) + std::string(extension);
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
  if (!path.empty() && IsPathDelimiter(path.back()))
    return std::string(path);
  return std::string(path) + PathDelim;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
  // A lone "/" is kept as the root.
  if (path.size() > 1 && IsPathDelimiter(path.back()))
    path.remove_suffix(1);
  return std::string(path);
}

} // namespace kelda
