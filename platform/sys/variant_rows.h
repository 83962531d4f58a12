#pragma once
// Rows of values kept packed one after another and read back in the order they were written: a tag byte and
// the value's own bytes each, in blocks of their own, so that many short rows cost what their values hold
// rather than a Variant and a record each. What is read back is the value written: same type, same bits.
//
//   TVariantRows rows;
//   rows.Add({Variant("0000001234"), Variant(20.5)});
//   std::vector<Variant> row;
//   for (TVariantRows::TReader r = rows.Reader(); r.Next(row);)
//     ...

#include "platform/sys/variant.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace kelda {

class TVariantRows {
public:
  // A row's values, packed at the end.
  void Add(std::span<const Variant> Values);
  void Clear();
  std::size_t Count() const { return FCount; }
  // The bytes the blocks hold (what the rows cost, but for the blocks' unused ends).
  std::size_t Capacity() const;

  class TReader {
  public:
    // The next row into Values (replacing what it held); false after the last.
    bool Next(std::vector<Variant>& Values);

  private:
    friend class TVariantRows;
    explicit TReader(const TVariantRows& Rows) : FRows(&Rows) {}
    const TVariantRows* FRows;
    std::size_t FBlock = 0;
    std::size_t FOffset = 0;
  };
  // Reads the rows from the first; the rows must not change while it reads.
  TReader Reader() const { return TReader(*this); }

private:
  // A row begins with its count of values and never spans two blocks; a row longer than a block has one of
  // its own.
  static constexpr std::size_t BlockSize = 64 * 1024;
  std::vector<std::string> FBlocks;
  std::string FRow; // the row being packed
  std::size_t FCount = 0;
};

} // namespace kelda
