// Office Open XML workbooks (.xlsx, .xlsm): the parts of a zip package, each inflated a block at a time into the
// XML parser, so that no part is ever held whole and none may inflate past its bound.

#include "platform/sys/datetime.h"
#include "platform/sys/encoding.h"
#include "platform/sys/expat_library.h"
#include "platform/sys/shared_library.h"
#include "platform/sys/spreadsheet_builder.h"

#include <zip.h>

#include <charconv>
#include <exception>
#include <map>
#include <memory>

namespace kelda::sheet {

namespace {

using Builder = TSpreadsheet::Builder;
using TTextRef = Builder::TTextRef;

// No workbook part holds more entries than this (Excel's own limits are lower); more is a damaged file.
constexpr std::size_t MaxEntries = 65536;

// Reads one worksheet of an .xlsx or .xlsm package into the spreadsheet builder. ZipArchive opens
// the package through a libzip loaded at run time and streams each part, a block at a time, into
// an XmlParser that turns expat's callbacks into calls on one XmlHandler subclass. LoadXlsx
// follows the relationship parts from the package root to the workbook and then to one sheet. It
// parses the shared strings and styles before the sheet, because SheetCells reads the vectors
// those two handlers filled. Entry counts and inflated part sizes are checked against fixed
// bounds, and a breach is reported through the builder's Fail or Damaged.
#define KELDA_ZIP_FUNCTIONS(F)                                                                                         \
  F(, zip_open)                                                                                                        \
  F(, zip_discard)                                                                                                     \
  F(, zip_name_locate)                                                                                                 \
  F(, zip_fopen)                                                                                                       \
  F(, zip_fread)                                                                                                       \
  F(, zip_fclose)
// Binds the six libzip functions listed above from libzip.so.4 into a table type named Zip, which
// ZipArchive obtains through sys::RequireLibrary<Zip>.
KELDA_LIBRARY_TABLE(Zip, "libzip.so.4", KELDA_ZIP_FUNCTIONS);

// --- XML -----------------------------------------------------------------------------------------------------

class XmlHandler {
public:
  virtual ~XmlHandler() = default;
  // Names arrive with their namespace prefix already removed by XmlParser; attributes is expat's
  // null-terminated array of alternating names and values.
  virtual void Start(std::string_view name, const char** attributes) = 0;
  virtual void End(std::string_view name) = 0;
  // Expat may split one element's text over several calls, so handlers that keep text append to it
  // rather than replace it.
  virtual void Text(std::string_view) {}

  // Matches on the local name, so the prefixed "r:id" of a sheet element is found as "id"; the
  // first match wins, and a missing attribute gives nullptr.
  static const char* Attribute(const char** attributes, std::string_view name) {
    for (int i = 0; attributes[i]; i += 2)
      if (LocalName(attributes[i]) == name)
        return attributes[i + 1];
    return nullptr;
  }

  // Without a namespace prefix: "x:c" is "c".
  static std::string_view LocalName(const char* name) {
    std::string_view s(name);
    // The search runs from the end, so only the text after the last colon is kept.
    const std::size_t colon = s.rfind(':');
    return colon == std::string_view::npos ? s : s.substr(colon + 1);
  }
};

// One document fed in blocks. An exception in a handler stops the parser and is raised again once expat has
// returned: it never unwinds through the C library's frames.
class XmlParser {
public:
  XmlParser(XmlHandler& handler, const Builder& builder, const std::string& part)
      : FExpat(sys::Expat()), FParser(FExpat.ParserCreate("UTF-8"), FExpat.ParserFree), FHandler(handler),
        FBuilder(builder), FPart(part) {
    // The parser object itself is the user data, and each static callback casts it back to reach
    // the handler and the stored error.
    FExpat.SetUserData(FParser.get(), this);
    FExpat.SetElementHandler(
        FParser.get(),
        [](void* self, const XML_Char* name, const XML_Char** attributes) {
          // Every callback goes through Guard, so an exception from a handler is caught here and
          // never crosses expat's C frames.
          static_cast<XmlParser*>(self)->Guard(
              [&](XmlHandler& h) { h.Start(XmlHandler::LocalName(name), attributes); });
        },
        [](void* self, const XML_Char* name) {
          static_cast<XmlParser*>(self)->Guard([&](XmlHandler& h) { h.End(XmlHandler::LocalName(name)); });
        });
    FExpat.SetCharacterDataHandler(FParser.get(), [](void* self, const XML_Char* s, int length) {
      static_cast<XmlParser*>(self)->Guard(
          [&](XmlHandler& h) { h.Text(std::string_view(s, static_cast<std::size_t>(length))); });
    });
  }

  void Feed(const char* data, std::size_t size, bool last) {
    // The int cast holds because ZipArchive feeds at most BlockBytes per call; last is set only by
    // the final empty call, which lets expat report an unclosed document.
    const XML_Status status = FExpat.Parse(FParser.get(), data, static_cast<int>(size), last ? 1 : 0);
    // The handler's own exception is checked first: StopParser also makes Parse return an error,
    // and the generic invalid-XML message must not replace the handler's.
    if (FError)
      std::rethrow_exception(FError);
    if (status == XML_STATUS_ERROR)
      FBuilder.Fail("o conteúdo de " + FPart + " não é um XML válido (linha " +
                    std::to_string(FExpat.GetCurrentLineNumber(FParser.get())) + ")");
  }

private:
  template <class F> void Guard(F&& f) {
    // After the first failure, any callbacks expat still delivers within the same Parse call are
    // skipped.
    if (FError)
      return;
    try {
      f(FHandler);
    } catch (...) {
      FError = std::current_exception();
      // XML_FALSE makes the stop final rather than resumable.
      FExpat.StopParser(FParser.get(), XML_FALSE);
    }
  }

  const sys::ExpatLibrary& FExpat;
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> FParser;
  XmlHandler& FHandler;
  const Builder& FBuilder;
  const std::string& FPart;
  std::exception_ptr FError;
};

// --- the package ---------------------------------------------------------------------------------------------

class ZipArchive {
public:
  explicit ZipArchive(const Builder& builder) : FBuilder(builder) {
    int error = 0;
    // The libzip error code is not used; any failure to open gets the same not-a-spreadsheet
    // message.
    FZip = FLib.zip_open(builder.FileName().c_str(), ZIP_RDONLY, &error);
    if (!FZip)
      builder.Fail("o arquivo não é uma planilha do Excel (.xlsx ou .xlsm) válida");
  }
  ~ZipArchive() { FLib.zip_discard(FZip); }
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // zip_name_locate gives -1 when the package has no entry with this name.
  bool Has(const std::string& name) const { return FLib.zip_name_locate(FZip, name.c_str(), 0) >= 0; }

  void Parse(const std::string& name, XmlHandler& handler) const {
    // zip_fclose is the deleter, so the entry is closed whether parsing returns or throws.
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(FLib.zip_fopen(FZip, name.c_str(), 0),
                                                                 FLib.zip_fclose);
    if (!file)
      FBuilder.Fail("a planilha não tem a parte " + name + "; o arquivo está danificado");
    XmlParser parser(handler, FBuilder, name);
    std::unique_ptr<char[]> block(new char[BlockBytes]);
    std::size_t total = 0;
    zip_int64_t n = 0;
    while ((n = FLib.zip_fread(file.get(), block.get(), BlockBytes)) > 0) {
      // total counts inflated bytes, and it is checked before the block is fed, so no block that
      // crosses PartBytes ever reaches the parser.
      total += static_cast<std::size_t>(n);
      if (total > TSpreadsheetLimits::PartBytes)
        FBuilder.Fail("o conteúdo de " + name + " passa de " + std::to_string(TSpreadsheetLimits::PartBytes >> 20) +
                      " MB descompactado, mais do que se lê de uma planilha");
      parser.Feed(block.get(), static_cast<std::size_t>(n), false);
    }
    // A negative read means libzip could not inflate or verify the entry.
    if (n < 0)
      FBuilder.Damaged();
    // The closing empty call tells expat the document has ended, so a truncated part is reported
    // as invalid XML.
    parser.Feed(nullptr, 0, true);
  }

private:
  static constexpr std::size_t BlockBytes = 65536;
  // Members start in declaration order, so FLib is bound before the constructor body calls
  // zip_open.
  const Zip& FLib = sys::RequireLibrary<Zip>();
  const Builder& FBuilder;
  zip_t* FZip = nullptr;
};

// A numeric attribute: junk is 0, out of range is -1 (no style, no format).
int IntAttribute(std::string_view text) {
  int n = 0;
  // The end pointer is not checked, so "12x" gives 12 and "abc" gives 0; a value beyond int gives
  // -1, which matches no style index.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc::result_out_of_range ? -1 : ec != std::errc() ? 0 : n;
}

bool Ends(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The format's escapes of characters XML cannot carry: "_x000D_" is a carriage return, "_x005F_" the "_" that
// keeps a literal "_x000D_" from being read as one.
std::string Unescape(std::string text) {
  // Text with no "_x" cannot hold an escape and is returned unchanged.
  if (text.find("_x") == std::string::npos)
    return text;
  // Requires exactly four hex digits, all consumed; either case of letter is accepted.
  const auto hex = [](std::string_view s, char32_t& value) {
    if (s.size() != 4)
      return false;
    unsigned number = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + 4, number, 16);
    value = static_cast<char32_t>(number);
    return ec == std::errc() && end == s.data() + 4;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t unit = 0;
    // An escape takes seven bytes: "_x", four hex digits and a closing "_".
    if (text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_' &&
        hex(std::string_view(text).substr(i + 2, 4), unit)) {
      char32_t low = 0;
      // A high surrogate escape directly followed by a low one becomes a single code point:
      // "_xD83D__xDE00_" is 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      if (unit >= 0xD800 && unit < 0xDC00 && text.compare(i + 7, 2, "_x") == 0 && i + 14 <= text.size() &&
          text[i + 13] == '_' && hex(std::string_view(text).substr(i + 9, 4), low) && low >= 0xDC00 && low < 0xE000) {
        Utf8Append(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 14;
        continue;
      }
      // A lone surrogate is not encoded; it falls through and its seven bytes are copied one at a
      // time as plain text.
      if (unit < 0xD800 || unit >= 0xE000) {
        Utf8Append(out, unit);
        i += 7;
        continue;
      }
    }
    // After "_x005F_" is decoded to "_", copying resumes at the next byte, so "_x005F_x000D_"
    // comes out as "_x000D_" and not as a carriage return.
    out += text[i++];
  }
  return out;
}

// --- the parts -----------------------------------------------------------------------------------------------

struct Relationship {
  std::string Target;
  std::string Type;
};

// Reads a .rels part into a map from each relationship's Id to its target and type; an element
// without an Id or Target is ignored.
class Relationships : public XmlHandler {
public:
  explicit Relationships(const Builder& builder) : FBuilder(builder) {}
  std::map<std::string, Relationship> Items;

  void Start(std::string_view name, const char** attributes) override {
    if (name != "Relationship")
      return;
    const char* id = Attribute(attributes, "Id");
    const char* target = Attribute(attributes, "Target");
    const char* type = Attribute(attributes, "Type");
    if (!id || !target)
      return;
    // The count is checked before inserting; an Id seen again overwrites the earlier entry.
    if (Items.size() >= MaxEntries)
      FBuilder.Damaged();
    Items[id] = {target, type ? type : ""};
  }
  void End(std::string_view) override {}

  // Returns the first match in Id order, because the map sorts by Id, not in the order the part
  // lists them.
  const Relationship* OfType(std::string_view tail) const {
    for (const auto& [id, rel] : Items)
      if (Ends(rel.Type, tail))
        return &rel;
    return nullptr;
  }

private:
  const Builder& FBuilder;
};

// Reads the workbook part: each tab's relationship id, the active tab from the first view, and
// whether dates use the 1904 system.
class Workbook : public XmlHandler {
public:
  explicit Workbook(const Builder& builder) : FBuilder(builder) {}
  std::vector<std::string> SheetIds; // in the order of the tabs
  std::size_t ActiveTab = 0;
  bool Date1904 = false;

  void Start(std::string_view name, const char** attributes) override {
    if (name == "sheet") {
      if (SheetIds.size() >= MaxEntries)
        FBuilder.Damaged();
      const char* id = Attribute(attributes, "id");
      // A sheet without an id keeps its place with an empty string, so tab positions stay aligned
      // with ActiveTab.
      SheetIds.emplace_back(id ? id : "");
    } else if (name == "workbookView" && !FViewSeen) {
      FViewSeen = true;
      if (const char* tab = Attribute(attributes, "activeTab"))
        ActiveTab = static_cast<std::size_t>(std::max(0, IntAttribute(tab)));
    } else if (name == "workbookPr") {
      const char* d = Attribute(attributes, "date1904");
      Date1904 = d && (std::string_view(d) == "1" || std::string_view(d) == "true");
    }
  }
  void End(std::string_view) override {}

private:
  const Builder& FBuilder;
  bool FViewSeen = false;
};

// Each string once in the sheet's pool; cells point at it.
class SharedStrings : public XmlHandler {
public:
  explicit SharedStrings(Builder& builder) : FBuilder(builder) {}
  std::vector<TTextRef> Strings;

  // An item's text is the concatenation of every t element inside its si, such as the runs of rich
  // text, except the phonetic readings under rPh.
  void Start(std::string_view name, const char**) override {
    if (name == "si") {
      FText.clear();
      FInItem = true;
    } else if (name == "t" && !FInPhonetic) {
      FInText = true;
    } else if (name == "rPh") {
      FInPhonetic = true;
    }
  }
  void End(std::string_view name) override {
    if (name == "t") {
      FInText = false;
    } else if (name == "rPh") {
      FInPhonetic = false;
    } else if (name == "si" && FInItem) {
      FInItem = false;
      FBuilder.Count(sizeof(TTextRef));
      // Every si pushes one entry, even one with no text, so a cell's shared-string index is the
      // position of its si in the part.
      Strings.push_back(FBuilder.Keep(Unescape(std::move(FText))));
      FText.clear();
    }
  }
  void Text(std::string_view s) override {
    if (!FInText || !FInItem)
      return;
    FText.append(s);
    // Escapes take seven bytes for a character; anything longer than that could hold is refused already here.
    if (FText.size() > 7 * TSpreadsheetLimits::CellCharacters)
      FBuilder.CheckLength(FText);
  }

private:
  Builder& FBuilder;
  std::string FText;
  bool FInItem = false, FInText = false, FInPhonetic = false;
};

// Which cell styles show their number as a date, a time or both.
class Styles : public XmlHandler {
public:
  // Reads the styles part; CellKinds gives, for each cell style in order, the date kind of its
  // number format.
  explicit Styles(const Builder& builder) : FBuilder(builder) {}
  std::vector<DateKind> CellKinds;

  void Start(std::string_view name, const char** attributes) override {
    if (name == "numFmt") {
      const char* id = Attribute(attributes, "numFmtId");
      const char* code = Attribute(attributes, "formatCode");
      if (!id || !code)
        return;
      if (FCustom.size() >= MaxEntries)
        FBuilder.Damaged();
      // A custom format overrides a built-in one with the same id, and a later numFmt with that id
      // replaces an earlier one.
      FCustom[IntAttribute(id)] = KindOfFormatCode(code);
    } else if (name == "cellXfs") {
      // Only xf elements inside cellXfs are counted, since xf also appears in other lists and the
      // cell's "s" attribute indexes this list alone.
      FInCellXfs = true;
    } else if (name == "xf" && FInCellXfs) {
      if (CellKinds.size() >= MaxEntries)
        FBuilder.Damaged();
      const char* id = Attribute(attributes, "numFmtId");
      // The kind is fixed when the xf is read, so only numFmt elements seen earlier in the part
      // can affect it; a missing numFmtId is format 0.
      CellKinds.push_back(KindOf(id ? IntAttribute(id) : 0));
    }
  }
  void End(std::string_view name) override {
    if (name == "cellXfs")
      FInCellXfs = false;
  }

private:
  DateKind KindOf(int id) const {
    if (const auto it = FCustom.find(id); it != FCustom.end())
      return it->second;
    return KindOfBuiltInFormat(id);
  }

  const Builder& FBuilder;
  std::map<int, DateKind> FCustom;
  bool FInCellXfs = false;
};

constexpr std::size_t XlsxRows = 1048576;
constexpr std::size_t XlsxColumns = 16384;

// "BC12" to the column 54 and row 11, both from 0; past the widest sheet saturates, which the builder refuses.
bool ParseReference(std::string_view ref, std::size_t& row, std::size_t& column) {
  std::size_t i = 0;
  std::size_t col = 0;
  // Letters are read in either case through the 0x20 bit; "BC" is 2 and then 2 * 26 + 3 = 55,
  // column 54 from 0; the cap at XlsxColumns + 1 keeps long runs of letters from overflowing.
  for (; i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z')); ++i)
    col = std::min(col * 26 + static_cast<std::size_t>((ref[i] | 0x20) - 'a' + 1), XlsxColumns + 1);
  std::size_t r = 0;
  // No digits gives invalid_argument and so a false result; too many digits saturates to one past
  // the last row.
  auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
  if (ec == std::errc::result_out_of_range) {
    r = XlsxRows + 1;
    ec = std::errc();
  }
  // On failure row and column are left as passed, so the caller keeps the position it had assumed.
  if (col == 0 || r == 0 || ec != std::errc() || end != ref.data() + ref.size())
    return false;
  row = r - 1;
  column = col - 1;
  return true;
}

// A row's "r" attribute to a row from 0: out of range saturates (and is refused), junk counts as the first.
std::size_t RowIndex(std::string_view text) {
  std::size_t r = 0;
  // The end is not checked, so "12x" is row 11; out of range gives XlsxRows, one past the last row
  // index.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), r);
  if (ec == std::errc::result_out_of_range)
    return XlsxRows;
  return ec != std::errc() || r == 0 ? 0 : r - 1;
}

// An ISO 8601 date, date-time or time ("2024-12-30", "2024-12-30T10:15:00.5Z", "T10:15") as a serial day.
bool ParseIsoDate(std::string_view text, double& serial) {
  // Reads exactly the given number of characters as a number and consumes them only on success.
  const auto number = [&text](std::size_t digits, int& value) {
    if (text.size() < digits)
      return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + digits, value);
    if (ec != std::errc() || end != text.data() + digits)
      return false;
    text.remove_prefix(digits);
    return true;
  };
  const auto skip = [&text](char c) {
    if (text.empty() || text[0] != c)
      return false;
    text.remove_prefix(1);
    return true;
  };
  // Without a date the day defaults to 1899-12-30, so a plain time encodes as a fraction of a day.
  int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0, ms = 0;
  const bool has_date = text.size() >= 10 && text[4] == '-';
  if (has_date && !(number(4, y) && skip('-') && number(2, mo) && skip('-') && number(2, d)))
    return false;
  // A time follows "T", a space after a date, or makes up the whole text when there is no date.
  if (skip('T') || (has_date && skip(' ')) || (!has_date && !text.empty())) {
    if (!(number(2, h) && skip(':') && number(2, mi)))
      return false;
    if (skip(':') && !number(2, s))
      return false;
    // Only the first three fraction digits count: ".5" is 500 ms and ".1234" is 123 ms.
    if (skip('.') || skip(',')) {
      std::size_t digits = 0;
      int scale = 100;
      for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits, scale /= 10)
        ms += scale > 0 ? (text[digits] - '0') * scale : 0;
      text.remove_prefix(digits);
    }
  }
  // A zone ("Z", "+03:00") says where the time was taken; the cell shows it as written.
  if (!text.empty() && text[0] != 'Z' && text[0] != '+' && text[0] != '-')
    return false;
  TDateTime date = 0, time = 0;
  if (!TryEncodeDate(y, mo, d, date) || !TryEncodeTime(h, mi, s, ms, time))
    return false;
  // For a day before the serial's zero the time is subtracted, so the fraction keeps the same sign
  // as the day.
  serial = date < 0 ? date - time : date + time;
  return true;
}

// Reads a worksheet cell by cell and hands each cell to the builder, resolving shared strings and
// date styles through the vectors it was given.
class SheetCells : public XmlHandler {
public:
  SheetCells(Builder& builder, const std::vector<TTextRef>& strings, const std::vector<DateKind>& kinds, bool date1904)
      : FBuilder(builder), FStrings(strings), FKinds(kinds), FDate1904(date1904) {}

  void Start(std::string_view name, const char** attributes) override {
    if (name == "row") {
      const char* r = Attribute(attributes, "r");
      // A row without "r" follows the previous one; FRow starts at the largest size_t, so the
      // first such row wraps to 0.
      FRow = r ? RowIndex(r) : FRow + 1;
      FColumn = static_cast<std::size_t>(-1);
    } else if (name == "c") {
      const char* ref = Attribute(attributes, "r");
      // A cell without a valid "r" sits one column right of the previous cell, or in column 0
      // after the row start resets FColumn.
      std::size_t row = FRow, column = FColumn + 1;
      if (ref)
        ParseReference(ref, row, column);
      FRow = row;
      FColumn = column;
      const char* t = Attribute(attributes, "t");
      FType = t ? t : "n";
      const char* s = Attribute(attributes, "s");
      FStyle = s ? IntAttribute(s) : 0;
      FValue.clear();
      FInline.clear();
      FHasFormula = FHasValue = false;
    } else if (name == "v") {
      // Entering v also records that the cell has a cached value, even one that turns out empty.
      FInValue = FHasValue = true;
    } else if (name == "f") {
      FHasFormula = true;
    } else if (name == "is") {
      FInInline = true;
    } else if (name == "t" && FInInline) {
      FInInlineText = true;
    } else if (name == "rPh") {
      FInPhonetic = true;
    }
  }

  void End(std::string_view name) override {
    if (name == "v")
      FInValue = false;
    else if (name == "t")
      FInInlineText = false;
    else if (name == "rPh")
      FInPhonetic = false;
    else if (name == "is")
      FInInline = false;
    else if (name == "c")
      PutCell();
  }

  void Text(std::string_view s) override {
    // Text lands in the value inside v, or in the inline text inside is/t outside rPh; all other
    // text is ignored.
    std::string* into = FInValue ? &FValue : FInInlineText && !FInPhonetic ? &FInline : nullptr;
    if (!into)
      return;
    into->append(s);
    if (into->size() > 7 * TSpreadsheetLimits::CellCharacters)
      FBuilder.CheckLength(*into);
  }

private:
  DateKind KindOfStyle() const {
    return FStyle >= 0 && static_cast<std::size_t>(FStyle) < FKinds.size() ? FKinds[static_cast<std::size_t>(FStyle)]
                                                                           : DateKind::None;
  }

  void PutCell() {
    // A formula written without its result: what the application would show is not in the file.
    if (FHasFormula && (!FHasValue || (FValue.empty() && FType != "str")))
      return FBuilder.Put(FRow, FColumn, std::string_view(), TCellState::NoResult);
    if (FType == "s") {
      // A shared-string cell with no index is not written at all.
      if (FValue.empty())
        return;
      std::size_t index = 0;
      const auto [end, ec] = std::from_chars(FValue.data(), FValue.data() + FValue.size(), index);
      if (ec != std::errc() || index >= FStrings.size())
        FBuilder.Damaged();
      return FBuilder.Put(FRow, FColumn, FStrings[index]);
    }
    if (FType == "inlineStr")
      return FBuilder.Put(FRow, FColumn, Unescape(std::move(FInline)));
    if (FType == "str")
      return FBuilder.Put(FRow, FColumn, Unescape(std::move(FValue)));
    if (FType == "e")
      return FBuilder.Put(FRow, FColumn, FValue, TCellState::Error);
    if (FType == "b")
      return FBuilder.Put(FRow, FColumn, FValue.empty() ? "" : FValue == "1" || FValue == "true" ? "True" : "False");
    if (FValue.empty())
      return FBuilder.Put(FRow, FColumn, std::string_view());
    double number = 0;
    if (FType == "d") {
      if (!ParseIsoDate(FValue, number))
        FBuilder.Damaged();
      return FBuilder.Put(FRow, FColumn, DateText(number));
    }
    const auto [end, ec] = std::from_chars(FValue.data(), FValue.data() + FValue.size(), number);
    // A value that is not a whole number from start to end is kept as text.
    if (ec != std::errc() || end != FValue.data() + FValue.size())
      return FBuilder.Put(FRow, FColumn, FValue);
    const DateKind kind = KindOfStyle();
    // A 1904-system date is moved to the 1900-based count by 1462 days, so 0 becomes 1462; numbers
    // without a date style are left unchanged.
    FBuilder.PutNumber(FRow, FColumn, kind != DateKind::None && FDate1904 ? number + 1462 : number, kind);
  }

  Builder& FBuilder;
  const std::vector<TTextRef>& FStrings;
  const std::vector<DateKind>& FKinds;
  bool FDate1904;
  std::size_t FRow = static_cast<std::size_t>(-1);
  std::size_t FColumn = static_cast<std::size_t>(-1);
  std::string FType;
  int FStyle = 0;
  std::string FValue;
  std::string FInline;
  bool FHasFormula = false, FHasValue = false;
  bool FInValue = false, FInInline = false, FInInlineText = false, FInPhonetic = false;
};

// A relationship's target: relative to the folder of the part that names it, or absolute from the package root.
std::string PartName(const std::string& folder, const std::string& target) {
  std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
  // "xl/worksheets/../sharedStrings.xml" is "xl/sharedStrings.xml".
  for (std::size_t up; (up = path.find("/../")) != std::string::npos;) {
    // For "xl/worksheets/../sharedStrings.xml", up is 13 and the slash before it is at 2, so the
    // 14 bytes "worksheets/../" are erased.
    const std::size_t start = path.rfind('/', up == 0 ? 0 : up - 1);
    path.erase(start == std::string::npos ? 0 : start + 1, up + 4 - (start == std::string::npos ? 0 : start + 1));
  }
  return path;
}

std::string FolderOf(const std::string& part) {
  const std::size_t slash = part.rfind('/');
  // The folder keeps its trailing slash and is empty for a part at the package root.
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// The rels part beside a part: "xl/workbook.xml" has "xl/_rels/workbook.xml.rels".
std::string RelsOf(const std::string& part) {
  return FolderOf(part) + "_rels/" + part.substr(FolderOf(part).size()) + ".rels";
}

} // namespace

void LoadXlsx(Builder& builder, TSheetChoice choice) {
  const ZipArchive zip(builder);
  std::string workbook_part = "xl/workbook.xml";
  // The root relationships are optional; without them, or without an officeDocument entry, the
  // usual workbook path is kept.
  if (zip.Has("_rels/.rels")) {
    Relationships root(builder);
    zip.Parse("_rels/.rels", root);
    if (const Relationship* office = root.OfType("/officeDocument"))
      workbook_part = PartName("", office->Target);
  }
  if (!zip.Has(workbook_part))
    builder.Fail("o arquivo não é uma planilha do Excel (.xlsx ou .xlsm) válida");
  Workbook workbook(builder);
  zip.Parse(workbook_part, workbook);

  const std::string folder = FolderOf(workbook_part);
  Relationships rels(builder);
  // Without the workbook's relationships no tab resolves, and the sheet falls back to
  // worksheets/sheet1.xml beside the workbook.
  if (zip.Has(RelsOf(workbook_part)))
    zip.Parse(RelsOf(workbook_part), rels);
  const auto worksheet = [&](std::size_t tab) -> const Relationship* {
    if (tab >= workbook.SheetIds.size())
      return nullptr;
    const auto it = rels.Items.find(workbook.SheetIds[tab]);
    return it != rels.Items.end() && Ends(it->second.Type, "/worksheet") ? &it->second : nullptr;
  };
  // Active tries the active tab first; if that is not a worksheet, or the choice is not Active,
  // the tabs are scanned in order for the first worksheet.
  const Relationship* sheet = choice == TSheetChoice::Active ? worksheet(workbook.ActiveTab) : nullptr;
  for (std::size_t tab = 0; !sheet && tab < workbook.SheetIds.size(); ++tab)
    sheet = worksheet(tab);
  std::string sheet_part = sheet ? PartName(folder, sheet->Target) : folder + "worksheets/sheet1.xml";
  if (!zip.Has(sheet_part))
    builder.Fail("a pasta de trabalho não tem nenhuma planilha");

  const auto part_of = [&](std::string_view type, const char* fallback) {
    const Relationship* rel = rels.OfType(type);
    return rel ? PartName(folder, rel->Target) : folder + fallback;
  };
  // Both parts are optional and are parsed before the sheet, since SheetCells keeps references to
  // their vectors; without them every shared-string cell is damaged and no style is a date.
  SharedStrings strings(builder);
  if (const std::string part = part_of("/sharedStrings", "sharedStrings.xml"); zip.Has(part))
    zip.Parse(part, strings);
  Styles styles(builder);
  if (const std::string part = part_of("/styles", "styles.xml"); zip.Has(part))
    zip.Parse(part, styles);
  // The limits are set before any cell is put, so saturated references from ParseReference and
  // RowIndex exceed them.
  builder.SetSheetLimits(XlsxRows, XlsxColumns);
  SheetCells cells(builder, strings.Strings, styles.CellKinds, workbook.Date1904);
  zip.Parse(sheet_part, cells);
}

} // namespace kelda::sheet
