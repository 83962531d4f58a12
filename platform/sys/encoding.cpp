/*
 * Converts text among UTF-8, Windows-1252 bytes and UTF-16, and puts UTF-8 into composed form.
 * Every conversion reads through Utf8Decode, which yields one code point per step and U+FFFD for a
 * malformed sequence, and writes through Utf8Append or AppendUtf16. The ANSI side uses
 * kHighControls in both directions for bytes 0x80 to 0x9F, and maps every other byte to the code
 * point of the same number. NormalizeNfc decomposes every code point, sorts each run of combining
 * marks by class, then recomposes pairs through kNfcPairs and Hangul arithmetic.
 */
#include "platform/sys/encoding.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kelda {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; the rest of the upper half is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code point every malformed UTF-8 sequence or unpaired surrogate becomes; on the way to ANSI
// it has no byte and turns into "?".
constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at i and moves past it; an invalid sequence yields U+FFFD and one byte.
} // namespace

char32_t Utf8Decode(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra;
  char32_t cp;
  // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 to 0xFF only
  // values past U+10FFFF, so they fall to the else branch together with stray continuation bytes.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return kReplacement;
  }
  // The last continuation byte sits at i + extra, so it must be below s.size(); a sequence cut off
  // by the end yields U+FFFD for its lead byte alone, and each byte after it is decoded on its
  // own.
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    // A byte that is not 10xxxxxx ends the sequence early; only the lead byte is consumed, so the
    // bytes after it are decoded afresh.
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Picks the byte count by range: U+00E3 gives 0xC0 | 0x03 and 0x80 | 0x23, that is C3 A3.
void Utf8Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

namespace {

// Any code point the code page lacks becomes "?", including the U+FFFD of a malformed sequence.
char AnsiByteOf(char32_t cp) {
  return AnsiByte(cp).value_or('?');
}

// U+1F600 less 0x10000 is 0xF600, giving 0xD800 + 0x3D = D83D and 0xDC00 + 0x200 = DE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

} // namespace

// Other code points are found by a linear scan of kHighControls, whose index is the byte less
// 0x80, so U+20AC gives 0x80. A code point from U+0080 to U+009F missing from the table, such as
// U+0082, has no byte.
std::optional<char> AnsiByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
    return static_cast<char>(cp);
  for (std::size_t k = 0; k < kHighControls.size(); ++k)
    if (kHighControls[k] == cp)
      return static_cast<char>(0x80 + k);
  return std::nullopt;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // The index advances inside the body, over the ASCII run and then over one decoded character, so
  // every pass consumes at least one byte.
  for (std::size_t i = 0; i < utf8.size();) {
    // Runs of ASCII are the same bytes in both: copied whole (record files are ASCII but for a few names).
    std::size_t fim = i;
    while (fim < utf8.size() && static_cast<unsigned char>(utf8[fim]) < 0x80)
      ++fim;
    out.append(utf8, i, fim - i);
    i = fim;
    if (i < utf8.size())
      out.push_back(AnsiByteOf(Utf8Decode(utf8, i)));
  }
  return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size() + ansi.size() / 8);
  // The loop's ++i steps past the high byte converted at the end of each pass; a text ending in
  // ASCII leaves by the break.
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    // Runs of ASCII are copied whole: supplier and bank files are ASCII but for a few names.
    std::size_t fim = i;
    while (fim < ansi.size() && static_cast<unsigned char>(ansi[fim]) < 0x80)
      ++fim;
    out.append(ansi, i, fim - i);
    if (fim == ansi.size())
      break;
    i = fim;
    const auto b = static_cast<unsigned char>(ansi[i]);
    // Bytes 0x80 to 0x9F index kHighControls; 0xA0 to 0xFF are the Latin-1 code points of the same
    // number, so 0xE3 becomes U+00E3.
    Utf8Append(out, b < 0xA0 ? kHighControls[b - 0x80] : b);
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();)
    AppendUtf16(out, Utf8Decode(utf8, i));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    // A high surrogate counts as a pair only when a low one follows: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = U+1F600 and consumes both units.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    Utf8Append(out, cp);
  }
  return out;
}

std::string Utf16BytesToUtf8(std::string_view bytes, bool big_endian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // Each pair of bytes makes one unit; with big_endian the first byte of the pair is the high one,
  // so 00 41 is U+0041 big-endian and U+4100 little-endian.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(bytes[big_endian ? i + 1 : i]);
    const auto hi = static_cast<unsigned char>(bytes[big_endian ? i : i + 1]);
    units.push_back(static_cast<char16_t>(lo | (hi << 8)));
  }
  return Utf16ToUtf8(units);
}

std::string Utf8ToUtf16Bytes(std::string_view utf8, bool big_endian) {
  const std::u16string units = Utf8ToUtf16(utf8);
  std::string out;
  out.reserve(units.size() * 2);
  for (char16_t u : units) {
    const char lo = static_cast<char>(u & 0xFF);
    const char hi = static_cast<char>(u >> 8);
    out.push_back(big_endian ? hi : lo);
    out.push_back(big_endian ? lo : hi);
  }
  return out;
}

// --- NFC ---------------------------------------------------------------------------------------------------------

namespace {

// Ranges of code points sharing one canonical combining class; CombiningClass needs kNfcClasses
// sorted by first, with no overlaps.
struct NfcClassRange {
  char32_t first, last;
  unsigned char ccc;
};
// One decomposition step; Decompose applies it again to both parts, and its binary search needs
// kNfcDecompositions sorted by cp.
struct NfcDecomposition {
  char32_t cp, first, second; // second 0: a single character
};
// A starter and a following character that compose; kNfcPairs is searched by (first, second), so
// it must be sorted on that pair.
struct NfcPair {
  char32_t first, second, composite;
};

#include "platform/sys/nfc_tables.inc"

// Hangul syllables decompose and compose by arithmetic, not by table.
constexpr char32_t kHangulS = 0xAC00, kHangulL = 0x1100, kHangulV = 0x1161, kHangulT = 0x11A7;
constexpr char32_t kHangulLCount = 19, kHangulVCount = 21, kHangulTCount = 28;
// kHangulN, 588, is the syllables per leading consonant; kHangulSCount, 11172, is the whole
// syllable block from U+AC00.
constexpr char32_t kHangulN = kHangulVCount * kHangulTCount, kHangulSCount = kHangulLCount * kHangulN;

// Takes the last range starting at or before cp; cp gets that range's class only when it lies
// inside it.
unsigned CombiningClass(char32_t cp) {
  if (cp < kNfcQuickBelow)
    return 0;
  const auto* it = std::upper_bound(std::begin(kNfcClasses), std::end(kNfcClasses), cp,
                                    [](char32_t c, const NfcClassRange& r) { return c < r.first; });
  return it != std::begin(kNfcClasses) && cp <= (it - 1)->last ? (it - 1)->ccc : 0;
}

// U+AC01 is s = 1, giving U+1100 + 1 / 588 = U+1100, U+1161 + (1 % 588) / 28 = U+1161 and, since 1
// % 28 is 1, U+11A7 + 1 = U+11A8.
void Decompose(char32_t cp, std::vector<char32_t>& out) {
  if (cp >= kHangulS && cp < kHangulS + kHangulSCount) {
    const char32_t s = cp - kHangulS;
    out.push_back(kHangulL + s / kHangulN);
    out.push_back(kHangulV + (s % kHangulN) / kHangulTCount);
    if (s % kHangulTCount != 0)
      out.push_back(kHangulT + s % kHangulTCount);
    return;
  }
  const auto* it = std::lower_bound(std::begin(kNfcDecompositions), std::end(kNfcDecompositions), cp,
                                    [](const NfcDecomposition& d, char32_t c) { return d.cp < c; });
  if (it == std::end(kNfcDecompositions) || it->cp != cp) {
    out.push_back(cp);
    return;
  }
  Decompose(it->first, out);
  if (it->second != 0)
    Decompose(it->second, out);
}

// The character the two compose to; 0 when they do not.
char32_t Compose(char32_t a, char32_t b) {
  // The reverse of Decompose: U+1100 with U+1161 gives U+AC00, and U+AC00, having no final
  // consonant, with U+11A8 gives U+AC01. kHangulT itself is excluded, as it stands for no final
  // consonant.
  if (a >= kHangulL && a < kHangulL + kHangulLCount && b >= kHangulV && b < kHangulV + kHangulVCount)
    return kHangulS + ((a - kHangulL) * kHangulVCount + (b - kHangulV)) * kHangulTCount;
  if (a >= kHangulS && a < kHangulS + kHangulSCount && (a - kHangulS) % kHangulTCount == 0 && b > kHangulT &&
      b < kHangulT + kHangulTCount)
    return a + (b - kHangulT);
  const auto* it = std::lower_bound(std::begin(kNfcPairs), std::end(kNfcPairs), std::pair(a, b),
                                    [](const NfcPair& p, const std::pair<char32_t, char32_t>& k) {
                                      return p.first != k.first ? p.first < k.first : p.second < k.second;
                                    });
  return it != std::end(kNfcPairs) && it->first == a && it->second == b ? it->composite : 0;
}

} // namespace

std::string NormalizeNfc(std::string_view utf8) {
  // Nearly every text is composed already and below the first combining mark: it is returned untouched.
  std::size_t i = 0;
  // Only when the scan reaches the end without a code point at or above kNfcQuickBelow is the text
  // returned as it was.
  while (i < utf8.size()) {
    std::size_t next = i;
    if (Utf8Decode(utf8, next) >= kNfcQuickBelow)
      break;
    i = next;
  }
  if (i == utf8.size())
    return std::string(utf8);

  std::vector<char32_t> text;
  text.reserve(utf8.size());
  for (std::size_t k = 0; k < utf8.size();)
    Decompose(Utf8Decode(utf8, k), text);
  // Canonical order: each run of marks sorted by class, stably.
  for (std::size_t k = 0; k < text.size();) {
    if (CombiningClass(text[k]) == 0) {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < text.size() && CombiningClass(text[end]) != 0)
      ++end;
    // Stable, because marks of equal class keep their order: swapping them would make a different
    // text.
    std::stable_sort(text.begin() + static_cast<std::ptrdiff_t>(k), text.begin() + static_cast<std::ptrdiff_t>(end),
                     [](char32_t a, char32_t b) { return CombiningClass(a) < CombiningClass(b); });
    k = end;
  }
  // Each character joins the last starter when nothing between them blocks it: no starter, and no mark of its
  // class or higher.
  std::size_t starter = 0, kept = text.empty() ? 0 : 1;
  // A text opening with a mark has no starter, so nothing composes until a starter is kept.
  bool hasStarter = !text.empty() && CombiningClass(text[0]) == 0;
  unsigned lastClass = hasStarter ? 0 : 256;
  for (std::size_t k = 1; k < text.size(); ++k) {
    const char32_t c = text[k];
    const unsigned cc = CombiningClass(c);
    // lastClass is the class of the last character kept; with the marks sorted it is the highest
    // since the starter, so lastClass < cc means nothing blocks, and lastClass == 0 means c
    // follows the starter directly, as a Hangul V follows an L.
    if (hasStarter && (lastClass < cc || lastClass == 0))
      if (const char32_t composite = Compose(text[starter], c); composite != 0) {
        // The starter is replaced and c dropped, leaving lastClass as it was, so later marks test
        // against the same characters: "a" followed by U+0303 becomes one character when kNfcPairs
        // holds the pair.
        text[starter] = composite;
        continue;
      }
    if (cc == 0) {
      starter = kept;
      hasStarter = true;
    }
    lastClass = cc;
    // kept compacts the array in place over the characters composed away; only the first kept
    // entries are written out.
    text[kept++] = c;
  }
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t k = 0; k < kept; ++k)
    Utf8Append(out, text[k]);
  return out;
}

} // namespace kelda
