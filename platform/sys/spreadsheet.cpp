#include "platform/sys/spreadsheet.h"

#include "platform/sys/child_process.h"
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/expat_library.h"
#include "platform/sys/format.h"
#include "platform/sys/shared_library.h"

#include <freexl.h>
#include <zip.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace kelda {

// The largest sheets each format can hold; a cell past them is a damaged file, not a request for memory. Outside
// the anonymous namespace, as the builder that keeps them is the sheet's friend.
struct SheetLimits {
  std::size_t rows, columns;
};

namespace {

[[noreturn]] void LoadError(const std::string& file_name, const std::string& reason) {
  throw EInOutError("Cannot read spreadsheet \"" + file_name + "\". " + reason);
}

[[noreturn]] void DamagedError(const std::string& file_name) {
  LoadError(file_name, "The file is damaged.");
}

constexpr SheetLimits kXlsLimits{65536, 256};
constexpr SheetLimits kXlsxLimits{1048576, 16384};

} // namespace

class SpreadsheetBuilder {
public:
  SpreadsheetBuilder(TSpreadsheet& sheet, const std::string& file_name, SheetLimits limits)
      : sheet_(sheet), file_name_(file_name), limits_(limits) {}
  void Adopt(std::vector<std::vector<std::string>> rows) { sheet_.rows_ = std::move(rows); }
  // Rows and columns from 0.
  void Set(std::size_t row, std::size_t column, std::string text) {
    if (row >= limits_.rows || column >= limits_.columns)
      DamagedError(file_name_);
    if (text.empty())
      return;
    auto& rows = sheet_.rows_;
    if (rows.size() <= row)
      rows.resize(row + 1);
    if (rows[row].size() <= column)
      rows[row].resize(column + 1);
    rows[row][column] = std::move(text);
  }

private:
  TSpreadsheet& sheet_;
  const std::string& file_name_;
  SheetLimits limits_;
};

namespace {

std::string NumberText(double value) {
  return FloatToStr(value);
}

// How a cell's number format shows it: as a number, or as a date, a time or both.
enum class DateKind { None, Date, Time, DateTime };

// A date cell reaches the original as a date-time value, which turns into text as DateTimeToStr writes it
// (the time only when it is not midnight, a time of day on 30/12/1899).
std::string DateText(double serial) {
  return DateTimeToStr(serial);
}

// --- .xls through FreeXL --------------------------------------------------------------------------------------

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS" as FreeXL writes date cells.
bool ParseIsoStamp(const char* text, TDateTime& value) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  TDateTime date = 0, time = 0;
  if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) >= 3) {
    if (!TryEncodeDate(y, mo, d, date) || !TryEncodeTime(h, mi, s, 0, time))
      return false;
  } else if (std::sscanf(text, "%d:%d:%d", &h, &mi, &s) == 3) {
    if (!TryEncodeTime(h, mi, s, 0, time))
      return false;
  } else {
    return false;
  }
  value = date + time;
  return true;
}

// The spreadsheet readers are opened when a workbook is first read.
#define KELDA_FREEXL_FUNCTIONS(F)                                                                                      \
  F(, freexl_open)                                                                                                     \
  F(, freexl_close)                                                                                                    \
  F(, freexl_get_info)                                                                                                 \
  F(, freexl_select_active_worksheet)                                                                                  \
  F(, freexl_worksheet_dimensions)                                                                                     \
  F(, freexl_get_cell_value)
KELDA_LIBRARY_TABLE(FreeXL, "libfreexl.so.1", KELDA_FREEXL_FUNCTIONS);

#define KELDA_ZIP_FUNCTIONS(F)                                                                                         \
  F(, zip_open)                                                                                                        \
  F(, zip_discard)                                                                                                     \
  F(, zip_name_locate)                                                                                                 \
  F(, zip_stat_init)                                                                                                   \
  F(, zip_stat)                                                                                                        \
  F(, zip_fopen)                                                                                                       \
  F(, zip_fread)                                                                                                       \
  F(, zip_fclose)
KELDA_LIBRARY_TABLE(Zip, "libzip.so.4", KELDA_ZIP_FUNCTIONS);

void ReadXls(const std::string& file_name, TSpreadsheet& sheet) {
  const FreeXL& xl = sys::RequireLibrary<FreeXL>();
  const void* handle = nullptr;
  if (xl.freexl_open(file_name.c_str(), &handle) != FREEXL_OK) {
    if (handle)
      xl.freexl_close(handle);
    LoadError(file_name, "The file is not a valid Excel 97-2003 workbook.");
  }
  const std::unique_ptr<const void, int (*)(const void*)> guard(handle, xl.freexl_close);
  unsigned int sheets = 0;
  if (xl.freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
    LoadError(file_name, "The workbook has no sheet.");
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (xl.freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
      xl.freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
    LoadError(file_name, "The first sheet cannot be read.");
  if (rows > kXlsLimits.rows || columns > kXlsLimits.columns)
    DamagedError(file_name);
  SpreadsheetBuilder builder(sheet, file_name, kXlsLimits);
  for (unsigned int r = 0; r < rows; ++r) {
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue cell;
      if (xl.freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
        continue;
      std::string text;
      switch (cell.type) {
      case FREEXL_CELL_INT:
        text = IntToStr(cell.value.int_value);
        break;
      case FREEXL_CELL_DOUBLE:
        text = NumberText(cell.value.double_value);
        break;
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
        text = cell.value.text_value ? cell.value.text_value : "";
        break;
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME:
      case FREEXL_CELL_TIME: {
        TDateTime value = 0;
        if (cell.value.text_value && ParseIsoStamp(cell.value.text_value, value))
          text = DateText(value);
        break;
      }
      default:
        break;
      }
      builder.Set(r, c, std::move(text));
    }
  }
}

// Rows as counted, length-prefixed texts, to carry a sheet read in a child process back to the host.
void PutCount(std::string& out, std::size_t n) {
  const auto v = static_cast<std::uint32_t>(n);
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

std::string EncodeRows(const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  PutCount(out, rows.size());
  for (const auto& row : rows) {
    PutCount(out, row.size());
    for (const auto& cell : row) {
      PutCount(out, cell.size());
      out += cell;
    }
  }
  return out;
}

std::vector<std::vector<std::string>> DecodeRows(std::string_view data) {
  const auto count = [&data] {
    std::uint32_t v = 0;
    if (data.size() < sizeof v)
      throw EInOutError("Truncated spreadsheet rows");
    std::memcpy(&v, data.data(), sizeof v);
    data.remove_prefix(sizeof v);
    return v;
  };
  std::vector<std::vector<std::string>> rows(count());
  for (auto& row : rows) {
    row.resize(count());
    for (auto& cell : row) {
      const std::uint32_t n = count();
      if (data.size() < n)
        throw EInOutError("Truncated spreadsheet rows");
      cell.assign(data.substr(0, n));
      data.remove_prefix(n);
    }
  }
  return rows;
}

// FreeXL reads past its buffers on some damaged files, so it reads in a child process: a fault there ends the
// child and reports the file as damaged, and the host carries on.
void LoadXls(const std::string& file_name, TSpreadsheet& sheet) {
  sys::RequireLibrary<FreeXL>(); // opened here, so that a missing library is not taken for a damaged file
  const std::string rows = RunInChildProcess(
      [&file_name] {
        TSpreadsheet read;
        ReadXls(file_name, read);
        return EncodeRows(read.Rows());
      },
      "Cannot read spreadsheet \"" + file_name + "\". The file is damaged.");
  SpreadsheetBuilder(sheet, file_name, kXlsLimits).Adopt(DecodeRows(rows));
}

// --- .xlsx / .xlsm through libzip and expat ------------------------------------------------------------------

class ZipArchive {
public:
  explicit ZipArchive(const std::string& file_name) : file_name_(file_name) {
    int error = 0;
    zip_ = lib_.zip_open(file_name.c_str(), ZIP_RDONLY, &error);
    if (!zip_)
      LoadError(file_name, "The file is not a valid Excel workbook.");
  }
  ~ZipArchive() { lib_.zip_discard(zip_); }
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  bool Has(const std::string& name) const { return lib_.zip_name_locate(zip_, name.c_str(), 0) >= 0; }

  std::string Read(const std::string& name) const {
    zip_stat_t st;
    lib_.zip_stat_init(&st);
    if (lib_.zip_stat(zip_, name.c_str(), 0, &st) != 0)
      LoadError(file_name_, "The workbook has no part " + name + ".");
    zip_file_t* file = lib_.zip_fopen(zip_, name.c_str(), 0);
    if (!file)
      LoadError(file_name_, "The part " + name + " cannot be opened.");
    std::string data;
    char buf[65536];
    zip_int64_t n;
    while ((n = lib_.zip_fread(file, buf, sizeof buf)) > 0)
      data.append(buf, static_cast<std::size_t>(n));
    lib_.zip_fclose(file);
    if (n < 0)
      LoadError(file_name_, "The part " + name + " cannot be read.");
    return data;
  }

private:
  const Zip& lib_ = sys::RequireLibrary<Zip>();
  std::string file_name_;
  zip_t* zip_ = nullptr;
};

// A numeric attribute as atoi reads it, but without wrapping: junk is 0, out of range is -1 (no style, no format).
int IntAttribute(std::string_view text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc::result_out_of_range ? -1 : ec != std::errc() ? 0 : n;
}

// Runs expat over a document, handing start tags, end tags and character data to a handler.
class XmlHandler {
public:
  virtual ~XmlHandler() = default;
  virtual void Start(std::string_view name, const char** attributes) = 0;
  virtual void End(std::string_view name) = 0;
  virtual void Text(std::string_view) {}

  void Parse(const std::string& file_name, const std::string& document) {
    const auto& expat = sys::Expat();
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser(expat.ParserCreate("UTF-8"),
                                                                                          expat.ParserFree);
    expat.SetUserData(parser.get(), this);
    expat.SetElementHandler(
        parser.get(),
        [](void* self, const XML_Char* name, const XML_Char** attributes) {
          static_cast<XmlHandler*>(self)->Start(LocalName(name), attributes);
        },
        [](void* self, const XML_Char* name) { static_cast<XmlHandler*>(self)->End(LocalName(name)); });
    expat.SetCharacterDataHandler(parser.get(), [](void* self, const XML_Char* s, int length) {
      static_cast<XmlHandler*>(self)->Text(std::string_view(s, static_cast<std::size_t>(length)));
    });
    if (expat.Parse(parser.get(), document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_ERROR)
      LoadError(file_name, std::string("Invalid XML: ") + expat.ErrorString(expat.GetErrorCode(parser.get())) + ".");
  }

  static const char* Attribute(const char** attributes, std::string_view name) {
    for (int i = 0; attributes[i]; i += 2)
      if (LocalName(attributes[i]) == name)
        return attributes[i + 1];
    return nullptr;
  }

private:
  // Without a namespace prefix: "x:c" is "c".
  static std::string_view LocalName(const char* name) {
    std::string_view s(name);
    const std::size_t colon = s.rfind(':');
    return colon == std::string_view::npos ? s : s.substr(colon + 1);
  }
};

class SharedStrings : public XmlHandler {
public:
  std::vector<std::string> strings;

  void Start(std::string_view name, const char**) override {
    if (name == "si")
      strings.emplace_back();
    else if (name == "t" && !in_phonetic_)
      in_text_ = true;
    else if (name == "rPh")
      in_phonetic_ = true;
  }
  void End(std::string_view name) override {
    if (name == "t")
      in_text_ = false;
    else if (name == "rPh")
      in_phonetic_ = false;
  }
  void Text(std::string_view s) override {
    if (in_text_ && !strings.empty())
      strings.back().append(s);
  }

private:
  bool in_text_ = false;
  bool in_phonetic_ = false;
};

// Which cell styles show their number as a date, a time or both.
class Styles : public XmlHandler {
public:
  std::vector<DateKind> cell_kinds;

  void Start(std::string_view name, const char** attributes) override {
    if (name == "numFmt") {
      const char* id = Attribute(attributes, "numFmtId");
      const char* code = Attribute(attributes, "formatCode");
      if (id && code)
        custom_[IntAttribute(id)] = KindOfCode(code);
    } else if (name == "cellXfs") {
      in_cell_xfs_ = true;
    } else if (name == "xf" && in_cell_xfs_) {
      const char* id = Attribute(attributes, "numFmtId");
      cell_kinds.push_back(KindOfFormat(id ? IntAttribute(id) : 0));
    }
  }
  void End(std::string_view name) override {
    if (name == "cellXfs")
      in_cell_xfs_ = false;
  }

private:
  DateKind KindOfFormat(int id) const {
    if (const auto it = custom_.find(id); it != custom_.end())
      return it->second;
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
      return DateKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47) || id == 32 || id == 33)
      return DateKind::Time;
    if (id == 22)
      return DateKind::DateTime;
    return DateKind::None;
  }

  // A format code shows a date when it has day, month or year letters, a time when it has hours or seconds,
  // outside quoted text, escapes and colour or condition brackets.
  static DateKind KindOfCode(std::string_view code) {
    bool date = false, time = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
      const char ch = code[i];
      if (ch == '"') {
        const std::size_t close = code.find('"', i + 1);
        i = close == std::string_view::npos ? code.size() : close;
      } else if (ch == '\\' || ch == '_' || ch == '*') {
        ++i;
      } else if (ch == '[') {
        const std::size_t close = code.find(']', i + 1);
        const std::string_view inside = code.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
        if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 'm' || inside[0] == 'M' ||
                                inside[0] == 's' || inside[0] == 'S'))
          time = true; // elapsed time: [h]:mm
        i = close == std::string_view::npos ? code.size() : close;
      } else if (ch == ';') {
        break; // the first section decides
      } else {
        switch (ch | 0x20) {
        case 'd':
        case 'y':
          date = true;
          break;
        case 'h':
        case 's':
          time = true;
          break;
        case 'm':
          break; // month or minute: decided by its neighbours above
        default:
          break;
        }
      }
    }
    if (date && time)
      return DateKind::DateTime;
    return date ? DateKind::Date : time ? DateKind::Time : DateKind::None;
  }

  std::map<int, DateKind> custom_;
  bool in_cell_xfs_ = false;
};

// The first sheet's part: the first sheet of workbook.xml through the workbook's relationships.
class Workbook : public XmlHandler {
public:
  std::string first_sheet_id;
  bool date1904 = false;

  void Start(std::string_view name, const char** attributes) override {
    if (name == "sheet" && first_sheet_id.empty()) {
      if (const char* id = Attribute(attributes, "id"))
        first_sheet_id = id;
    } else if (name == "workbookPr") {
      const char* d = Attribute(attributes, "date1904");
      date1904 = d && (std::string_view(d) == "1" || std::string_view(d) == "true");
    }
  }
  void End(std::string_view) override {}
};

class Relationships : public XmlHandler {
public:
  std::map<std::string, std::string> targets;

  void Start(std::string_view name, const char** attributes) override {
    if (name != "Relationship")
      return;
    const char* id = Attribute(attributes, "Id");
    const char* target = Attribute(attributes, "Target");
    if (id && target)
      targets[id] = target;
  }
  void End(std::string_view) override {}
};

// "BC12" to the column 54 and row 11, both from 0.
bool ParseReference(std::string_view ref, std::size_t& row, std::size_t& column) {
  std::size_t i = 0;
  std::size_t col = 0;
  // Saturates past the widest sheet, which the builder then refuses.
  for (; i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z')); ++i)
    col = std::min(col * 26 + static_cast<std::size_t>((ref[i] | 0x20) - 'a' + 1), kXlsxLimits.columns + 1);
  std::size_t r = 0;
  auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
  if (ec == std::errc::result_out_of_range) {
    r = kXlsxLimits.rows + 1;
    ec = std::errc();
  }
  if (col == 0 || r == 0 || ec != std::errc() || end != ref.data() + ref.size())
    return false;
  row = r - 1;
  column = col - 1;
  return true;
}

// A row's "r" attribute to a row from 0: out of range saturates (and is refused), junk counts as the first.
std::size_t RowIndex(std::string_view text) {
  std::size_t r = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), r);
  if (ec == std::errc::result_out_of_range)
    return kXlsxLimits.rows;
  return ec != std::errc() || r == 0 ? 0 : r - 1;
}

class SheetCells : public XmlHandler {
public:
  SheetCells(SpreadsheetBuilder& builder, const std::vector<std::string>& strings, const std::vector<DateKind>& kinds,
             bool date1904)
      : builder_(builder), strings_(strings), kinds_(kinds), date1904_(date1904) {}

  void Start(std::string_view name, const char** attributes) override {
    if (name == "row") {
      const char* r = Attribute(attributes, "r");
      row_ = r ? RowIndex(r) : row_ + 1;
      column_ = static_cast<std::size_t>(-1);
      in_row_ = true;
    } else if (name == "c") {
      const char* ref = Attribute(attributes, "r");
      std::size_t row = row_, column = column_ + 1;
      if (ref)
        ParseReference(ref, row, column);
      row_ = row;
      column_ = column;
      const char* t = Attribute(attributes, "t");
      type_ = t ? t : "n";
      const char* s = Attribute(attributes, "s");
      style_ = s ? IntAttribute(s) : 0;
      value_.clear();
      inline_.clear();
    } else if (name == "v") {
      in_value_ = true;
    } else if (name == "is") {
      in_inline_ = true;
    } else if (name == "t" && in_inline_) {
      in_inline_text_ = true;
    } else if (name == "rPh") {
      in_phonetic_ = true;
    }
  }

  void End(std::string_view name) override {
    if (name == "v") {
      in_value_ = false;
    } else if (name == "t") {
      in_inline_text_ = false;
    } else if (name == "rPh") {
      in_phonetic_ = false;
    } else if (name == "is") {
      in_inline_ = false;
    } else if (name == "c") {
      builder_.Set(row_, column_, CellText());
    } else if (name == "row") {
      in_row_ = false;
    }
  }

  void Text(std::string_view s) override {
    if (in_value_)
      value_.append(s);
    else if (in_inline_text_ && !in_phonetic_)
      inline_.append(s);
  }

private:
  std::string CellText() const {
    if (type_ == "s") {
      std::size_t index = 0;
      const auto [end, ec] = std::from_chars(value_.data(), value_.data() + value_.size(), index);
      return ec == std::errc() && index < strings_.size() ? strings_[index] : std::string();
    }
    if (type_ == "inlineStr")
      return inline_;
    if (type_ == "str" || type_ == "e")
      return value_;
    if (type_ == "b")
      return value_.empty() ? std::string() : value_ == "1" ? "True" : "False";
    if (value_.empty())
      return {};
    double number = 0;
    const auto [end, ec] = std::from_chars(value_.data(), value_.data() + value_.size(), number);
    if (ec != std::errc())
      return value_;
    const DateKind kind = style_ >= 0 && static_cast<std::size_t>(style_) < kinds_.size()
                              ? kinds_[static_cast<std::size_t>(style_)]
                              : DateKind::None;
    if (kind != DateKind::None)
      return DateText(date1904_ ? number + 1462 : number);
    return NumberText(number);
  }

  SpreadsheetBuilder& builder_;
  const std::vector<std::string>& strings_;
  const std::vector<DateKind>& kinds_;
  bool date1904_;
  std::size_t row_ = static_cast<std::size_t>(-1);
  std::size_t column_ = static_cast<std::size_t>(-1);
  std::string type_;
  int style_ = 0;
  std::string value_;
  std::string inline_;
  bool in_row_ = false, in_value_ = false, in_inline_ = false, in_inline_text_ = false, in_phonetic_ = false;
};

// A relationship target relative to the folder "xl/", or absolute from the package root.
std::string PartName(const std::string& target) {
  if (!target.empty() && target[0] == '/')
    return target.substr(1);
  return "xl/" + target;
}

void LoadXlsx(const std::string& file_name, TSpreadsheet& sheet) {
  const ZipArchive zip(file_name);
  if (!zip.Has("xl/workbook.xml"))
    LoadError(file_name, "The file is not a valid Excel workbook.");
  Workbook workbook;
  workbook.Parse(file_name, zip.Read("xl/workbook.xml"));
  std::string sheet_part = "xl/worksheets/sheet1.xml";
  if (zip.Has("xl/_rels/workbook.xml.rels")) {
    Relationships rels;
    rels.Parse(file_name, zip.Read("xl/_rels/workbook.xml.rels"));
    if (const auto it = rels.targets.find(workbook.first_sheet_id); it != rels.targets.end())
      sheet_part = PartName(it->second);
  }
  SharedStrings strings;
  if (zip.Has("xl/sharedStrings.xml"))
    strings.Parse(file_name, zip.Read("xl/sharedStrings.xml"));
  Styles styles;
  if (zip.Has("xl/styles.xml"))
    styles.Parse(file_name, zip.Read("xl/styles.xml"));
  SpreadsheetBuilder builder(sheet, file_name, kXlsxLimits);
  SheetCells cells(builder, strings.strings, styles.cell_kinds, workbook.date1904);
  cells.Parse(file_name, zip.Read(sheet_part));
}

} // namespace

TSpreadsheet TSpreadsheet::Load(const std::string& file_name) {
  std::string head;
  {
    std::FILE* f = std::fopen(file_name.c_str(), "rb");
    if (!f)
      LoadError(file_name, "The file cannot be opened.");
    char buf[8] = {};
    const std::size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    head.assign(buf, n);
  }
  TSpreadsheet sheet;
  if (head.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
    LoadXls(file_name, sheet);
  else if (head.starts_with("PK"))
    LoadXlsx(file_name, sheet);
  else
    LoadError(file_name, "The file is not a spreadsheet.");
  return sheet;
}

int TSpreadsheet::ColCount() const {
  std::size_t n = 0;
  for (const auto& row : rows_)
    n = std::max(n, row.size());
  return static_cast<int>(n);
}

std::string TSpreadsheet::Cell(int row, int column) const {
  if (row < 1 || column < 1 || static_cast<std::size_t>(row) > rows_.size())
    return {};
  const auto& cells = rows_[static_cast<std::size_t>(row - 1)];
  return static_cast<std::size_t>(column) > cells.size() ? std::string() : cells[static_cast<std::size_t>(column - 1)];
}

} // namespace kelda
