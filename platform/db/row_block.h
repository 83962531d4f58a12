#pragma once
// Rows as a dataset keeps them once read: packed one after another into blocks that never move (a few KB first,
// growing to 64 KB), each costing about its values' own bytes. A row is a count, one type byte a value (with the
// length of a text), then the values' bytes. Records point at their row; a changed record leaves it for Variants.

#include "platform/engine/session.h"
#include "platform/sys/variant.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kelda {

namespace db {

// Where one value of a packed row lies.
struct TPackedCell {
  std::uint8_t Type = 0;
  std::uint32_t Offset = 0; // from the row's start
  std::uint32_t Size = 0;   // a text's length
};

class TRowBlocks {
public:
  TRowBlocks() = default;
  TRowBlocks(const TRowBlocks&) = delete;
  TRowBlocks& operator=(const TRowBlocks&) = delete;

  // Packs the statement's current row (its first `columns` values); the row stays where it is until Clear.
  const std::uint8_t* AppendRow(const Statement& statement, int columns);
  // Packs values given as Variants.
  const std::uint8_t* AppendRow(const std::vector<Variant>& values);
  void Clear();
  // The bytes the blocks hold (what the rows cost).
  std::size_t Capacity() const { return capacity_; }

private:
  std::uint8_t* Reserve(std::size_t size); // room for a row of this size
  const std::uint8_t* Store();
  std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
  std::size_t used_ = 0; // in the last block
  std::size_t size_ = 0; // of the last block
  std::size_t capacity_ = 0;
  // The row being packed: its header and its values' bytes, joined when stored.
  std::vector<std::uint8_t> header_;
  std::vector<std::uint8_t> body_;
  std::vector<Cell> cells_; // the engine's row being packed
};

// The values of a packed row: how many, where each lies, and each as a Variant.
int PackedCount(const std::uint8_t* row);
void IndexPacked(const std::uint8_t* row, std::vector<TPackedCell>& cells);
Variant PackedValue(const std::uint8_t* row, const TPackedCell& cell);
// A cell read in place, without a Variant: false when the cell holds another type.
bool PackedText(const std::uint8_t* row, const TPackedCell& cell, std::string_view& text);
bool PackedNumber(const std::uint8_t* row, const TPackedCell& cell, double& number); // whole numbers, doubles
bool PackedDate(const std::uint8_t* row, const TPackedCell& cell, double& date);
// The type of the Variant a cell unpacks into.
TVarType PackedType(const TPackedCell& cell);
// One value without an index (walks the header); Null past the row's end.
Variant PackedValue(const std::uint8_t* row, int index);
void UnpackRow(const std::uint8_t* row, std::vector<Variant>& values);

} // namespace db
} // namespace kelda
