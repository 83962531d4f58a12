#pragma once
// The cells of one sheet of a workbook as texts, as the spreadsheet application's cell values turned into text
// in the original: numbers with the format settings' decimal separator, cells formatted as dates or times (and
// the date cells some writers store as ISO texts) as DateTimeToStr writes a date-time ("31/12/2024",
// "31/12/2024 12:00:00", "30/12/1899 18:00:00"), Booleans as "True" or "False", a formula as the result the
// application calculated and saved with it. Reads ".xls" (Excel 97-2003 and Excel 5.0/95 workbooks) and
// ".xlsx"/".xlsm" (Office Open XML); the kind is found from the file's first bytes, not its name.
//
// What is read is bounded (TSpreadsheetLimits), so that a damaged or hostile file is refused by name instead of
// taking the memory of the host the library runs in.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kelda {

// Which sheet of the workbook is read: the first worksheet, or the one that was active when it was saved.
enum class TSheetChoice { First, Active };

// What a cell holds besides its text.
enum class TCellState : std::uint8_t {
  Value,    // a value, or nothing
  Error,    // an error value; the cell's text is the error's (#DIV/0!, #N/A, ...)
  NoResult, // a formula saved without its calculated result: the value the application would show is unknown
};

struct TSpreadsheetLimits {
  // An .xlsx part once inflated; an .xls workbook stream.
  static constexpr std::size_t PartBytes = std::size_t{32} << 20;
  // Everything kept of the sheet: the texts (each shared string once) and the cells holding them.
  static constexpr std::size_t KeptBytes = std::size_t{32} << 20;
  // One text, as the spreadsheet applications themselves bound a cell.
  static constexpr std::size_t CellCharacters = 32767;
};

class TSpreadsheet {
public:
  // `columns` > 0 keeps the cells of the columns 1 to `columns` only (a cell further right still counts for
  // RowCount). Raises EInOutError, in Portuguese and naming the file, when it cannot be opened, is no workbook
  // of a known kind, is damaged or protected, has no worksheet, or passes the limits above.
  static TSpreadsheet Load(const std::string& file_name, TSheetChoice sheet = TSheetChoice::First, int columns = 0);

  // Rows up to the last one with a value (or an error, or a formula) in any cell.
  int RowCount() const { return static_cast<int>(FRowCount); }
  // Columns up to the rightmost kept cell with a value.
  int ColCount() const { return static_cast<int>(FColCount); }
  // The cell's text, rows and columns counted from 1; "" outside the used area and for a formula without result.
  std::string Cell(int row, int column) const;
  TCellState State(int row, int column) const;
  // The kept cells as rows of texts.
  std::vector<std::vector<std::string>> Rows() const;

  // One kept cell, rows and columns from 0; its text is Length bytes at Text in the pool (see Builder).
  struct TStoredCell {
    std::uint32_t Row;
    std::uint16_t Column;
    TCellState State;
    std::uint32_t Text;
    std::uint32_t Length;
  };
  class Builder;

private:
  const TStoredCell* Find(int row, int column) const;
  std::string_view TextOf(const TStoredCell& cell) const;

  std::deque<TStoredCell> FCells; // by row, then column
  std::vector<std::string> FPool; // blocks of texts; a text never spans two
  std::uint32_t FRowCount = 0;
  std::uint32_t FColCount = 0;
};

} // namespace kelda
