/*
 * Builds and queries one sheet's cells, each a compact record pointing into a pool of text blocks.
 * Load reads the file's first bytes, hands a Builder to the .xls or .xlsx reader, and then calls
 * Finish, which sorts the cells by row and column and merges duplicates. Find relies on that order
 * for its binary search. Each text and cell the Builder keeps is charged against
 * TSpreadsheetLimits::KeptBytes, and every refusal throws EInOutError naming the file. The sheet
 * helpers decide from a number format whether a number shows as a date, a time or a plain number,
 * and turn it into text.
 */
#include "platform/sys/spreadsheet.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/spreadsheet_builder.h"
#include "platform/sys/strutils.h"
#include "platform/sys/system_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>

namespace kelda {

namespace {

// Texts go into blocks of this size, reserved whole, so that the pool never moves what it holds.
constexpr std::size_t BlockBytes = std::size_t{1} << 20;
// BlockShift must stay the log2 of BlockBytes: a text reference keeps the block index above these
// 20 bits and the offset within the block below them.
constexpr unsigned BlockShift = 20;

// Every refusal becomes an EInOutError whose message names the file and gives the reason, so
// callers never see a return from here.
[[noreturn]] void Refuse(const std::string& file_name, const std::string& reason) {
  throw EInOutError("Não foi possível ler a planilha \"" + file_name + "\": " + reason + ".");
}

// Whole megabytes, rounded down: 32 << 20 bytes gives "32 MB".
std::string MegaBytes(std::size_t bytes) {
  return std::to_string(bytes >> 20) + " MB";
}

} // namespace

// --- the builder ---------------------------------------------------------------------------------------------

void TSpreadsheet::Builder::Fail(const std::string& reason) const {
  Refuse(FFileName, reason);
}

void TSpreadsheet::Builder::Damaged() const {
  Fail("o arquivo está danificado");
}

void TSpreadsheet::Builder::CheckLength(std::string_view text) const {
  // Bytes first: a text of no more bytes than the limit has no more characters either.
  if (text.size() > TSpreadsheetLimits::CellCharacters && Utf8Length(text) > TSpreadsheetLimits::CellCharacters)
    Fail("um texto da planilha passa de " + std::to_string(TSpreadsheetLimits::CellCharacters) +
         " caracteres, mais do que uma célula comporta; o arquivo está danificado");
}

// Running total of everything the builder keeps. The check comes after the addition, so the call
// that first pushes the total past KeptBytes is the one that throws.
void TSpreadsheet::Builder::Count(std::size_t bytes) {
  FKeptBytes += bytes;
  if (FKeptBytes > TSpreadsheetLimits::KeptBytes)
    Fail("os textos e as células da planilha passam de " + MegaBytes(TSpreadsheetLimits::KeptBytes) +
         ", mais do que se lê de uma planilha");
}

// The length check comes before anything else, so an overlong text is refused even when its column
// is not stored. An empty text gets {0, 0} without touching the pool, and TextOf maps Length 0
// back to an empty view.
TSpreadsheet::Builder::TTextRef TSpreadsheet::Builder::Keep(std::string_view text) {
  CheckLength(text);
  if (text.empty())
    return {};
  Count(text.size());
  std::vector<std::string>& pool = FSheet.FPool;
  // A text that would cross the last block's end starts a new block. Reserving the whole block up
  // front means later appends never reallocate it, so views and offsets into earlier texts stay
  // valid.
  if (pool.empty() || pool.back().size() + text.size() > BlockBytes) {
    pool.emplace_back().reserve(BlockBytes);
    Count(sizeof(std::string));
  }
  std::string& block = pool.back();
  // The offset stays below BlockBytes because a block never grows past it, so it fits the low 20
  // bits. For example, the third block (index 2) at offset 100 gives (2 << 20) | 100.
  const auto offset = static_cast<std::uint32_t>(block.size());
  block.append(text);
  return {static_cast<std::uint32_t>((pool.size() - 1) << BlockShift) | offset,
          static_cast<std::uint32_t>(text.size())};
}

void TSpreadsheet::Builder::CheckPlace(std::size_t row, std::size_t column) const {
  if (row >= FMaxRows || column >= FMaxColumns)
    Damaged();
}

// An empty plain value stores nothing and does not raise the row count, but an empty NoResult cell
// still counts. The row count grows before the column test, so cells right of the kept columns
// still extend RowCount.
void TSpreadsheet::Builder::Put(std::size_t row, std::size_t column, TTextRef text, TCellState state) {
  CheckPlace(row, column);
  if (text.Length == 0 && state == TCellState::Value)
    return;
  FSheet.FRowCount = std::max(FSheet.FRowCount, static_cast<std::uint32_t>(row + 1));
  if (!Kept(column))
    return;
  // Cells arrive in read order, which may be unsorted or repeat a place; Finish sorts and merges
  // them later.
  Count(sizeof(TStoredCell));
  FSheet.FCells.push_back(
      {static_cast<std::uint32_t>(row), static_cast<std::uint16_t>(column), state, text.Text, text.Length});
  FSheet.FColCount = std::max(FSheet.FColCount, static_cast<std::uint32_t>(column + 1));
}

// For a column that is not kept, the text is only length-checked and never pooled, yet it still
// extends the row count.
void TSpreadsheet::Builder::Put(std::size_t row, std::size_t column, std::string_view text, TCellState state) {
  CheckPlace(row, column);
  if (text.empty() && state == TCellState::Value)
    return;
  if (!Kept(column)) {
    CheckLength(text);
    FSheet.FRowCount = std::max(FSheet.FRowCount, static_cast<std::uint32_t>(row + 1));
    return;
  }
  Put(row, column, Keep(text), state);
}

// A column that is not kept only needs its row counted, so any non-empty text will do and the
// number is never converted.
void TSpreadsheet::Builder::PutNumber(std::size_t row, std::size_t column, double value, sheet::DateKind kind) {
  if (!Kept(column)) {
    Put(row, column, std::string_view("0"));
    return;
  }
  std::string text;
  try {
    text = sheet::CellNumberText(value, kind);
  } catch (const EConvertError&) {
    // Builds the column letters from the 0-based index in bijective base 26. Column 26 gives c =
    // 27 and 'A' for 26 % 26, then c = 1 and another 'A', so "AA". Row 0 becomes 1, and the cell
    // is named AA1.
    std::string name;
    for (std::size_t c = column + 1; c > 0; c = (c - 1) / 26)
      name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
    Fail("a célula " + name + std::to_string(row + 1) + " tem o número " + sheet::NumberText(value) +
         " num formato de data, e não há data com esse número");
  }
  Put(row, column, text);
}

// Must run once, after a reader has put every cell and before any lookup, since Find
// binary-searches FCells.
void TSpreadsheet::Builder::Finish() {
  auto& cells = FSheet.FCells;
  const auto before = [](const TStoredCell& a, const TStoredCell& b) {
    return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
  };
  // stable_sort keeps the cells at one place in the order they were read, which the merge below
  // needs so that the later one wins.
  if (!std::is_sorted(cells.begin(), cells.end(), before))
    std::stable_sort(cells.begin(), cells.end(), before);
  // Of the cells at one place, the last read stands.
  std::size_t kept = 0;
  // Two-index compaction: a cell that is not after the last kept one is at the same place, since
  // the order is sorted, so it overwrites it. For example, (0,0) "a", (0,0) "b", (0,1) "c" leaves
  // (0,0) "b" and (0,1) "c".
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (kept > 0 && !before(cells[kept - 1], cells[i]))
      cells[kept - 1] = cells[i];
    else
      cells[kept++] = cells[i];
  }
  cells.resize(kept);
  // ColCount is taken again from the cells that survive the merge.
  FSheet.FColCount = 0;
  for (const TStoredCell& cell : cells)
    FSheet.FColCount = std::max(FSheet.FColCount, static_cast<std::uint32_t>(cell.Column + 1));
}

// --- what both readers share --------------------------------------------------------------------------------

namespace sheet {

// Built-in format ids map to a kind by fixed ranges; any other id is a plain number.
DateKind KindOfBuiltInFormat(int id) {
  if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
    return DateKind::Date;
  if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47) || id == 32 || id == 33)
    return DateKind::Time;
  if (id == 22)
    return DateKind::DateTime;
  return DateKind::None;
}

// Scans only the first section of a format code, case-insensitively. A d or y sets the date flag,
// and an h or s sets the time flag. For example, "dd/mm/yyyy hh:mm" gives DateTime, "mm:ss" gives
// Time and "[Red]0.00" gives None.
DateKind KindOfFormatCode(std::string_view code) {
  bool date = false, time = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char ch = code[i];
    if (ch == '"') {
      // An unclosed quote consumes the rest of the code. Otherwise i lands on the closing quote
      // and the loop's ++i steps past it.
      const std::size_t close = code.find('"', i + 1);
      i = close == std::string_view::npos ? code.size() : close;
    } else if (ch == '\\' || ch == '_' || ch == '*') {
      // The character after a backslash, underscore or asterisk is skipped, so a letter there
      // cannot count.
      ++i;
    } else if (ch == '[') {
      const std::size_t close = code.find(']', i + 1);
      // An unclosed bracket yields an empty inside and ends the scan.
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
      default:
        break; // "m" is a month or a minute: its neighbours above decide
      }
    }
  }
  if (date && time)
    return DateKind::DateTime;
  return date ? DateKind::Date : time ? DateKind::Time : DateKind::None;
}

std::string NumberText(double value) {
  return FloatToStr(value);
}

// A date cell reaches the original as a date-time value, which turns into text as DateTimeToStr writes it
// (the time only when it is not midnight, a time of day on 30/12/1899).
std::string DateText(double serial) {
  return DateTimeToStr(serial);
}

// Every date kind, Time alone included, goes through DateText, so a time-only cell is also shown
// as a date-time.
std::string CellNumberText(double value, DateKind kind) {
  return kind == DateKind::None ? NumberText(value) : DateText(value);
}

} // namespace sheet

// --- the sheet -------------------------------------------------------------------------------------------------

TSpreadsheet TSpreadsheet::Load(const std::string& file_name, TSheetChoice sheet, int columns) {
  // The file is opened only to read up to eight bytes and is closed before a reader runs.
  try {
    std::string head;
    {
      std::FILE* f = std::fopen(file_name.c_str(), "rb");
      if (!f)
        Refuse(file_name, SystemCause(errno));
      // A file shorter than eight bytes yields a shorter head, which matches neither prefix and is
      // refused.
      char buf[8] = {};
      const std::size_t n = std::fread(buf, 1, sizeof buf, f);
      std::fclose(f);
      head.assign(buf, n);
    }
    TSpreadsheet result;
    Builder builder(result, file_name, columns);
    // The kind comes from the first bytes: the eight fixed bytes select the .xls reader, and "PK"
    // selects the .xlsx reader.
    if (head.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
      sheet::LoadXls(builder, sheet);
    else if (head.starts_with("PK"))
      sheet::LoadXlsx(builder, sheet);
    else
      Refuse(file_name, "o arquivo não é uma planilha do Excel (.xls, .xlsx ou .xlsm)");
    builder.Finish();
    return result;
  } catch (const std::bad_alloc&) {
    // An allocation failure anywhere in reading becomes the same kind of refusal. An EInOutError
    // thrown by the readers is not a bad_alloc, so it passes through unchanged.
    Refuse(file_name, "não há memória suficiente para lê-la");
  }
}

// Lookup is 1-based, and zero or negative positions find nothing. lower_bound needs FCells in the
// order Finish left them.
const TSpreadsheet::TStoredCell* TSpreadsheet::Find(int row, int column) const {
  if (row < 1 || column < 1)
    return nullptr;
  const auto r = static_cast<std::uint32_t>(row - 1);
  const auto c = static_cast<std::uint32_t>(column - 1);
  const auto it = std::lower_bound(FCells.begin(), FCells.end(), std::pair{r, c},
                                   [](const TStoredCell& cell, const std::pair<std::uint32_t, std::uint32_t>& at) {
                                     return cell.Row != at.first ? cell.Row < at.first : cell.Column < at.second;
                                   });
  // lower_bound gives the first cell not before the place, so only an exact match counts.
  return it != FCells.end() && it->Row == r && it->Column == c ? &*it : nullptr;
}

std::string_view TSpreadsheet::TextOf(const TStoredCell& cell) const {
  if (cell.Length == 0)
    return {};
  // The inverse of Keep: Text's high bits pick the block and its low 20 bits give the offset.
  const std::string& block = FPool[cell.Text >> BlockShift];
  return std::string_view(block).substr(cell.Text & (BlockBytes - 1), cell.Length);
}

std::string TSpreadsheet::Cell(int row, int column) const {
  const TStoredCell* cell = Find(row, column);
  return cell ? std::string(TextOf(*cell)) : std::string();
}

TCellState TSpreadsheet::State(int row, int column) const {
  const TStoredCell* cell = Find(row, column);
  // A cell that was never stored reads as an empty Value.
  return cell ? cell->State : TCellState::Value;
}

// Rows grow as needed, so each row is only as long as its rightmost kept cell, and gaps stay empty
// strings.
std::vector<std::vector<std::string>> TSpreadsheet::Rows() const {
  std::vector<std::vector<std::string>> rows;
  for (const TStoredCell& cell : FCells) {
    if (rows.size() <= cell.Row)
      rows.resize(cell.Row + 1);
    auto& row = rows[cell.Row];
    if (row.size() <= cell.Column)
      row.resize(cell.Column + 1);
    row[cell.Column] = TextOf(cell);
  }
  // The final resize pads to RowCount, which also counts rows whose only cells lay outside the
  // kept columns, so trailing rows may be empty.
  rows.resize(FRowCount);
  return rows;
}

} // namespace kelda
