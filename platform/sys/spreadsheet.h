#pragma once
// The cells of a spreadsheet's first sheet as texts, as the spreadsheet application's cell values turned into
// text in the original: numbers with the format settings' decimal separator, cells formatted as dates or
// times as DateTimeToStr writes a date-time ("31/12/2024", "31/12/2024 12:00:00", "30/12/1899 18:00:00"),
// Booleans as "True" or "False". Reads ".xls" (BIFF) and ".xlsx"/".xlsm" (Office
// Open XML); the kind is found from the file's first bytes, not its name.

#include <string>
#include <vector>

namespace kelda {

class TSpreadsheet {
public:
  // Raises EInOutError when the file cannot be opened or is no spreadsheet of a known kind.
  static TSpreadsheet Load(const std::string& file_name);

  // Rows up to the last one with a value in any cell; columns up to the widest such row.
  int RowCount() const { return static_cast<int>(rows_.size()); }
  int ColCount() const;
  // The cell's text, rows and columns counted from 1; "" outside the used area.
  std::string Cell(int row, int column) const;
  const std::vector<std::vector<std::string>>& Rows() const { return rows_; }

private:
  friend class SpreadsheetBuilder;
  std::vector<std::vector<std::string>> rows_;
};

} // namespace kelda
