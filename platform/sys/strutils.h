#pragma once
// The runtime's string routines over UTF-8 text. Positions, counts and lengths are in characters (code
// points), as the original counted them in its one-byte code page, so fixed columns stay where they were for
// accented text too. Routines named after "letters a to z" (UpperCase, SameText, CompareText) touch those
// letters only; the Ansi* ones know the accented Latin letters as well.

#include "platform/sys/string_list.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelda {

// --- UTF-8 -------------------------------------------------------------------------------------------------------

// Characters in the text (a byte that is not valid UTF-8 counts as one character).
std::size_t Utf8Length(std::string_view s);
// Byte offset of the character with the 0-based index; the text's size when past its end.
std::size_t Utf8Offset(std::string_view s, std::size_t char_index);
bool Utf8IsValid(std::string_view s);
// The UTF-8 encoding of a code point.
std::string Utf8Encode(char32_t code_point);

// --- lengths, pieces and search ---------------------------------------------------------------------------------

inline int Length(std::string_view s) {
  return static_cast<int>(Utf8Length(s));
}
// Count characters from the 1-based index; an index below 1 counts from the first, one past the end gives "".
std::string Copy(std::string_view s, int index, int count);
// Removes count characters from the 1-based index; inserts before the 1-based index (past the end appends).
void Delete(std::string& s, int index, int count);
void Insert(std::string_view piece, std::string& s, int index);
std::string LeftStr(std::string_view s, int count);
std::string RightStr(std::string_view s, int count);
std::string MidStr(std::string_view s, int index, int count);

// 1-based character position of the first occurrence of sub in s at or after offset; 0 when absent or sub is "".
int Pos(std::string_view sub, std::string_view s);
int PosEx(std::string_view sub, std::string_view s, int offset = 1);
inline int AnsiPos(std::string_view sub, std::string_view s) {
  return Pos(sub, s);
}
// 1-based position of the last character of s that is one of delimiters (ASCII delimiters); 0 when none.
int LastDelimiter(std::string_view delimiters, std::string_view s);

// --- trimming, case and comparison ----------------------------------------------------------------------------------

// Remove control characters and spaces (every byte up to " ") at the ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
// One code point's case (Latin-1 and Latin Extended-A letters included); others come back unchanged.
char32_t AnsiUpperChar(char32_t cp);
char32_t AnsiLowerChar(char32_t cp);
// The letter without its accent ("Ç" gives "C"), other characters unchanged.
std::string RemoveAccents(std::string_view s);

int CompareStr(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b); // a to z without regard to case
bool SameStr(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
// Accent- and case-insensitive order with accents and then case breaking ties, as a Portuguese collation;
// AnsiSameText is equality of AnsiUpperCase.
int AnsiCompareStr(std::string_view a, std::string_view b);
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);

bool StartsStr(std::string_view prefix, std::string_view s);
bool EndsStr(std::string_view suffix, std::string_view s);
bool ContainsStr(std::string_view s, std::string_view sub);
bool StartsText(std::string_view prefix, std::string_view s);
bool EndsText(std::string_view suffix, std::string_view s);
bool ContainsText(std::string_view s, std::string_view sub);

// --- building text ---------------------------------------------------------------------------------------------

enum TReplaceFlag : unsigned { rfReplaceAll = 1, rfIgnoreCase = 2 };
using TReplaceFlags = unsigned;

std::string StringReplace(std::string_view s, std::string_view old_pattern, std::string_view new_pattern,
                          TReplaceFlags flags = 0);
std::string QuotedStr(std::string_view s); // 'it''s'
std::string AnsiQuotedStr(std::string_view s, char quote);
// The text between quotes with doubled quotes made single; the text itself when it does not start with one.
std::string AnsiDequotedStr(std::string_view s, char quote);
std::string StringOfChar(char ch, int count);
std::string StringOfChar(std::string_view utf8_char, int count);
std::string DupeString(std::string_view s, int count);
std::string ReverseString(std::string_view s);
// Upper-case hexadecimal with at least digits digits: IntToHex(255, 4) is "00FF".
std::string IntToHex(std::int64_t value, int digits);

// --- file names (both "/" and "\" separate folders) -----------------------------------------------------------

inline constexpr char PathDelim = '/';

std::string ExtractFilePath(std::string_view file_name); // with the trailing delimiter
std::string ExtractFileDir(std::string_view file_name);  // without it
std::string ExtractFileName(std::string_view file_name);
std::string ExtractFileExt(std::string_view file_name); // with the dot: ".txt"
std::string ChangeFileExt(std::string_view file_name, std::string_view extension);
std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);

} // namespace kelda
