// Reading the current row's values as cells: the same values Statement::Value gives, without a Variant.

#include "platform/engine/internal/oracle_format.h"
#include "platform/engine/session.h"

#include <sqlite3.h>

#include <cmath>

namespace kelda {

namespace {

// A value whose exact decimal has at most 15 significant digits is its own 15-digit form: a multiple of 1/256
// under 2^20 has at most 7 digits before the point and 8 after it. Weights and prices are read so without a
// round trip through text.
double Significant15Read(double value) {
  const double magnitude = std::fabs(value);
  if (magnitude > 0 && magnitude < 1048576.0) {
    const double scaled = magnitude * 256.0; // exact: a power of two
    if (scaled == std::floor(scaled))
      return value;
  }
  return engine::Significant15(value);
}

} // namespace

Cell Statement::CellAt(int index) const {
  const bool date = Column(index).Kind == ColumnKind::Date;
  Cell cell;
  switch (sqlite3_column_type(stmt_, index)) {
  case SQLITE_NULL:
    break;
  case SQLITE_INTEGER:
    if (date) {
      cell.Kind = CellKind::Date;
      cell.Real = static_cast<double>(sqlite3_column_int64(stmt_, index));
    } else {
      cell.Kind = CellKind::Integer;
      cell.Integer = sqlite3_column_int64(stmt_, index);
    }
    break;
  case SQLITE_FLOAT:
    cell.Kind = date ? CellKind::Date : CellKind::Real;
    cell.Real = date ? sqlite3_column_double(stmt_, index) : Significant15Read(sqlite3_column_double(stmt_, index));
    break;
  case SQLITE_BLOB: {
    const void* data = sqlite3_column_blob(stmt_, index);
    cell.Kind = CellKind::Text;
    cell.Bytes = {static_cast<const char*>(data), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index))};
    break;
  }
  default: {
    const unsigned char* text = sqlite3_column_text(stmt_, index);
    cell.Kind = CellKind::Text;
    cell.Bytes = {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index))};
    break;
  }
  }
  return cell;
}

} // namespace kelda
