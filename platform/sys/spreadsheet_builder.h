#pragma once
// Inside the spreadsheet readers: the sheet being built, within its bounds, and what the .xls and .xlsx
// readers share (number formats that show dates, values as texts, refusals).

#include "platform/sys/spreadsheet.h"

#include <string>
#include <string_view>

namespace kelda {

namespace sheet {
enum class DateKind : std::uint8_t;
}

class TSpreadsheet::Builder {
public:
  // Where a text kept in the pool is (TStoredCell's Text and Length).
  struct TTextRef {
    std::uint32_t Text = 0;
    std::uint32_t Length = 0;
  };

  Builder(TSpreadsheet& sheet, const std::string& file_name, int kept_columns)
      : FSheet(sheet), FFileName(file_name), FKeptColumns(kept_columns) {}

  const std::string& FileName() const { return FFileName; }
  // "Não foi possível ler a planilha "name": reason."
  [[noreturn]] void Fail(const std::string& reason) const;
  [[noreturn]] void Damaged() const;

  // The largest sheet of the file's format: a cell past it is a damaged file, not a request for memory.
  void SetSheetLimits(std::size_t rows, std::size_t columns) {
    FMaxRows = rows;
    FMaxColumns = columns;
  }
  // Refuses a text longer than a cell can hold.
  void CheckLength(std::string_view text) const;
  // A text kept once, for the cells that share it to point at.
  TTextRef Keep(std::string_view text);
  bool Kept(std::size_t column) const { return FKeptColumns <= 0 || column < static_cast<std::size_t>(FKeptColumns); }
  // Rows and columns from 0. An empty value is no cell; a cell of a column not kept only counts for the rows.
  void Put(std::size_t row, std::size_t column, TTextRef text, TCellState state = TCellState::Value);
  void Put(std::size_t row, std::size_t column, std::string_view text, TCellState state = TCellState::Value);
  // A number cell as its format shows it (sheet::CellNumberText); a date past the calendar refuses the file,
  // naming the cell, as the spreadsheet program shows no date there either.
  void PutNumber(std::size_t row, std::size_t column, double value, sheet::DateKind kind);
  // Cells in order of row and column; of two at one place the later read stands.
  void Finish();
  // Memory a reader keeps besides the cells and texts (a table of shared strings), counted within the bound.
  void Count(std::size_t bytes);

private:
  void CheckPlace(std::size_t row, std::size_t column) const;

  TSpreadsheet& FSheet;
  const std::string& FFileName;
  int FKeptColumns;
  std::size_t FMaxRows = 0;
  std::size_t FMaxColumns = 0;
  std::size_t FKeptBytes = 0;
};

namespace sheet {

// How a cell's number format shows its number: as a number, or as a date, a time or both.
enum class DateKind : std::uint8_t { None, Date, Time, DateTime };
// The formats both file kinds number alike (14 to 22, 45 to 47 ...).
DateKind KindOfBuiltInFormat(int id);
// A format code shows a date when it has day, month or year letters, a time when it has hours or seconds,
// outside quoted text, escapes and colour or condition brackets.
DateKind KindOfFormatCode(std::string_view code);

// A number as the application turns it into text: with the format settings' decimal separator, or a date-time
// for a cell formatted as a date or time (a serial day number from 30/12/1899).
std::string NumberText(double value);
std::string DateText(double serial);
std::string CellNumberText(double value, DateKind kind);

// The readers of the two kinds; the sheet chosen goes into the builder.
void LoadXls(TSpreadsheet::Builder& builder, TSheetChoice choice);
void LoadXlsx(TSpreadsheet::Builder& builder, TSheetChoice choice);

} // namespace sheet

} // namespace kelda
