/*
 * Packs rows of values into large memory blocks and reads single values back out of them. A row is
 * a varint count, one type byte per value (a text's byte also followed by a varint length), then
 * every value's bytes in order. Engine rows are sized first and written straight into space from
 * Reserve; Variant rows are built in the header_ and body_ scratch vectors and copied in by Store.
 * Reserve only ever adds blocks, so every returned row pointer stays valid until Clear. The free
 * functions read a row from that pointer, either indexed once with IndexPacked or walked for a
 * single value.
 */
#include "platform/db/row_block.h"

#include "platform/engine/session.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kelda::db {

namespace {

// Type bytes. Whole numbers from the engine are 64-bit; they take the fewest bytes that hold them.
enum : std::uint8_t {
  // The writers and every reader below switch on these names; tNull has no case of its own in the
  // readers, so it falls to their default branch.
  tEmpty,
  tNull,
  tFalse,
  tTrue,
  tInt32,
  tInt64Zero,
  tInt64In1,
  tInt64In2,
  tInt64In4,
  tInt64In8,
  tDouble,
  tCurrency,
  tDate,
  tText,
};

// Reserve starts at FirstBlockSize and doubles up to BlockSize, because each new block is sized
// from the bytes already held.
constexpr std::size_t FirstBlockSize = 4 * 1024;
constexpr std::size_t BlockSize = 64 * 1024;

// Seven bits per byte, low bits first, with the high bit marking that more follow: 300 becomes
// 0xAC 0x02, and anything below 128 takes one byte.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

// Advances p past the varint it reads, so callers can read the next header entry from the same
// pointer.
std::uint64_t GetVarint(const std::uint8_t*& p) {
  std::uint64_t v = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t b = *p++;
    v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80))
      return v;
  }
}

// Writes the value's bytes in the host's own byte order; GetRaw reads them back the same way, and
// memcpy avoids unaligned access.
template <typename T> void PutRaw(std::vector<std::uint8_t>& out, T value) {
  const std::size_t at = out.size();
  out.resize(at + sizeof(T));
  std::memcpy(out.data() + at, &value, sizeof(T));
}

template <typename T> T GetRaw(const std::uint8_t* p) {
  T value;
  std::memcpy(&value, p, sizeof(T));
  return value;
}

// The body bytes a type takes when that size is fixed. Text returns 0 because its length sits in
// the header, and empty, null, false, true and zero carry no body bytes.
std::uint32_t FixedSize(std::uint8_t type) {
  switch (type) {
  case tInt64In1:
    return 1;
  case tInt64In2:
    return 2;
  case tInt32:
  case tInt64In4:
    return 4;
  case tInt64In8:
  case tDouble:
  case tCurrency:
  case tDate:
    return 8;
  default:
    return 0;
  }
}

// Appends type bytes and text lengths to one buffer and value bytes to the other, so Store can
// join them into the row layout.
struct Packer {
  std::vector<std::uint8_t>& header;
  std::vector<std::uint8_t>& body;

  // Picks the narrowest signed width that holds v: 100 takes one byte, 200 exceeds int8's 127 and
  // takes two, and 0 takes none.
  void Int64(std::int64_t v) {
    if (v == 0) {
      header.push_back(tInt64Zero);
    } else if (v >= std::numeric_limits<std::int8_t>::min() && v <= std::numeric_limits<std::int8_t>::max()) {
      header.push_back(tInt64In1);
      PutRaw(body, static_cast<std::int8_t>(v));
    } else if (v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max()) {
      header.push_back(tInt64In2);
      PutRaw(body, static_cast<std::int16_t>(v));
    } else if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
      header.push_back(tInt64In4);
      PutRaw(body, static_cast<std::int32_t>(v));
    } else {
      header.push_back(tInt64In8);
      PutRaw(body, v);
    }
  }
  void Real(std::uint8_t type, double v) {
    header.push_back(type);
    PutRaw(body, v);
  }
  // The length goes into the header right after the type byte, and the characters go into the
  // body, with no terminator.
  void Text(std::string_view text) {
    header.push_back(tText);
    PutVarint(header, text.size());
    body.insert(body.end(), text.begin(), text.end());
  }
  // A boolean is stored entirely in its type byte. A varInteger keeps its own tInt32 type, so it
  // unpacks as varInteger and not as varInt64.
  void Value(const Variant& v) {
    switch (v.Type()) {
    case varEmpty:
      header.push_back(tEmpty);
      break;
    case varNull:
      header.push_back(tNull);
      break;
    case varBoolean:
      header.push_back(v.AsBoolean() ? tTrue : tFalse);
      break;
    case varInteger:
      header.push_back(tInt32);
      PutRaw(body, v.AsInteger());
      break;
    case varInt64:
      Int64(v.AsInt64());
      break;
    case varDouble:
      Real(tDouble, v.AsFloat());
      break;
    case varCurrency:
      header.push_back(tCurrency);
      PutRaw(body, v.AsCurrency().Raw());
      break;
    case varDate:
      Real(tDate, v.AsDateTime());
      break;
    case varString:
      Text(*v.StringIf());
      break;
    }
  }
};

} // namespace

namespace {

// Must give exactly the byte count WriteVarint writes, since AppendRow reserves that count before
// writing.
std::size_t VarintSize(std::uint64_t v) {
  std::size_t n = 1;
  for (; v >= 0x80; v >>= 7)
    ++n;
  return n;
}

std::uint8_t* WriteVarint(std::uint8_t* out, std::uint64_t v) {
  while (v >= 0x80) {
    *out++ = static_cast<std::uint8_t>(v | 0x80);
    v >>= 7;
  }
  *out++ = static_cast<std::uint8_t>(v);
  return out;
}

// A whole number's type byte: the fewest bytes that hold it.
std::uint8_t IntegerType(std::int64_t v) {
  if (v == 0)
    return tInt64Zero;
  if (v >= std::numeric_limits<std::int8_t>::min() && v <= std::numeric_limits<std::int8_t>::max())
    return tInt64In1;
  if (v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max())
    return tInt64In2;
  if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
    return tInt64In4;
  return tInt64In8;
}

// Engine cells only yield whole numbers, doubles, dates, texts and nulls, so this path never
// writes currency, int32, booleans or empty.
std::uint8_t CellType(const Cell& cell) {
  switch (cell.Kind) {
  case CellKind::Integer:
    return IntegerType(cell.Integer);
  case CellKind::Real:
    return tDouble;
  case CellKind::Date:
    return tDate;
  case CellKind::Text:
    return tText;
  case CellKind::Null:
    break;
  }
  return tNull;
}

template <typename T> std::uint8_t* WriteRaw(std::uint8_t* out, T value) {
  std::memcpy(out, &value, sizeof(T));
  return out + sizeof(T);
}

} // namespace

// The engine's cells are packed straight into the block, their size counted first: a row read costs one pass
// over its values and one copy of their bytes.
const std::uint8_t* TRowBlocks::AppendRow(const Statement& statement, int columns) {
  // cells_ is kept between calls so its storage is reused for each row.
  cells_.resize(static_cast<std::size_t>(columns));
  std::size_t size = VarintSize(static_cast<std::uint64_t>(columns));
  for (int i = 0; i < columns; ++i) {
    Cell& cell = cells_[static_cast<std::size_t>(i)];
    cell = statement.CellAt(i);
    const std::uint8_t type = CellType(cell);
    // Example for an integer 5 and the text "abc": 1 for the count, 1 + 1 for the integer, 1 + 1 +
    // 3 for the text, 8 bytes in all.
    size += 1 + (type == tText ? VarintSize(cell.Bytes.size()) + cell.Bytes.size() : FixedSize(type));
  }
  std::uint8_t* row = Reserve(size);
  std::uint8_t* header = WriteVarint(row, static_cast<std::uint64_t>(columns));
  // The body starts after the whole header: one type byte per cell, plus a length varint for each
  // text.
  std::uint8_t* body = header;
  for (const Cell& cell : cells_)
    body += 1 + (cell.Kind == CellKind::Text ? VarintSize(cell.Bytes.size()) : 0);
  for (const Cell& cell : cells_) {
    const std::uint8_t type = CellType(cell);
    *header++ = type;
    // Each case advances body by the same width that CellType's type implies, so body ends exactly
    // at row + size.
    switch (type) {
    case tInt64In1:
      body = WriteRaw(body, static_cast<std::int8_t>(cell.Integer));
      break;
    case tInt64In2:
      body = WriteRaw(body, static_cast<std::int16_t>(cell.Integer));
      break;
    case tInt64In4:
      body = WriteRaw(body, static_cast<std::int32_t>(cell.Integer));
      break;
    case tInt64In8:
      body = WriteRaw(body, cell.Integer);
      break;
    case tDouble:
    case tDate:
      body = WriteRaw(body, cell.Real);
      break;
    case tText:
      header = WriteVarint(header, cell.Bytes.size());
      // An empty text's data pointer may be null, and memcpy must not be given one even for zero
      // bytes.
      if (!cell.Bytes.empty())
        std::memcpy(body, cell.Bytes.data(), cell.Bytes.size());
      body += cell.Bytes.size();
      break;
    default:
      break;
    }
  }
  return row;
}

// Always writes the count, so header_ is never empty, and Store copies it first.
const std::uint8_t* TRowBlocks::AppendRow(const std::vector<Variant>& values) {
  header_.clear();
  body_.clear();
  PutVarint(header_, values.size());
  Packer packer{header_, body_};
  for (const Variant& v : values)
    packer.Value(v);
  return Store();
}

// Hands out the next size bytes of the last block. When they do not fit, the rest of that block is
// left unused and a new block is started.
std::uint8_t* TRowBlocks::Reserve(std::size_t size) {
  if (blocks_.empty() || size_ - used_ < size) {
    // Blocks grow from a few KB to BlockSize, so a few rows cost a few KB; a row larger than a block gets a block
    // of its own.
    const std::size_t block = std::max(std::clamp(capacity_, FirstBlockSize, BlockSize), size);
    // The block's bytes are left uninitialized because each caller writes every byte it reserved.
    blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(block));
    used_ = 0;
    size_ = block;
    // capacity_ counts whole blocks, including abandoned tails. Sizes run 4 KB, 4 KB, 8 KB, 16 KB,
    // 32 KB, then 64 KB each, and a 100 KB row gets a 100 KB block.
    capacity_ += block;
  }
  std::uint8_t* row = blocks_.back().get() + used_;
  used_ += size;
  return row;
}

const std::uint8_t* TRowBlocks::Store() {
  // Header then body, back to back, which gives the same layout the engine path writes.
  std::uint8_t* row = Reserve(header_.size() + body_.size());
  std::memcpy(row, header_.data(), header_.size());
  if (!body_.empty())
    std::memcpy(row + header_.size(), body_.data(), body_.size());
  return row;
}

// Frees every block, so every row pointer handed out so far dangles from here on.
void TRowBlocks::Clear() {
  blocks_.clear();
  used_ = size_ = capacity_ = 0;
  header_ = {};
  body_ = {};
  cells_ = {};
}

int PackedCount(const std::uint8_t* row) {
  return static_cast<int>(GetVarint(row));
}

// Two passes are needed because the body's start is only known once the whole header, with its
// variable-length text lengths, has been read.
void IndexPacked(const std::uint8_t* row, std::vector<TPackedCell>& cells) {
  const std::uint8_t* p = row;
  const auto count = static_cast<std::size_t>(GetVarint(p));
  cells.resize(count);
  for (TPackedCell& cell : cells) {
    cell.Type = *p++;
    cell.Size = cell.Type == tText ? static_cast<std::uint32_t>(GetVarint(p)) : FixedSize(cell.Type);
  }
  // Offsets count from the row's first byte, including the count varint, so each can be added
  // straight to row.
  auto offset = static_cast<std::uint32_t>(p - row);
  for (TPackedCell& cell : cells) {
    cell.Offset = offset;
    offset += cell.Size;
  }
}

// cell.Offset must come from IndexPacked or an equal walk of the header; the function reads from
// it without checks.
Variant PackedValue(const std::uint8_t* row, const TPackedCell& cell) {
  const std::uint8_t* p = row + cell.Offset;
  switch (cell.Type) {
  case tEmpty:
    return Variant();
  case tFalse:
    return Variant(false);
  case tTrue:
    return Variant(true);
  case tInt32:
    return Variant(static_cast<int>(GetRaw<std::int32_t>(p)));
  case tInt64Zero:
    return Variant(std::int64_t{0});
  case tInt64In1:
    return Variant(static_cast<std::int64_t>(GetRaw<std::int8_t>(p)));
  case tInt64In2:
    return Variant(static_cast<std::int64_t>(GetRaw<std::int16_t>(p)));
  case tInt64In4:
    return Variant(static_cast<std::int64_t>(GetRaw<std::int32_t>(p)));
  case tInt64In8:
    return Variant(GetRaw<std::int64_t>(p));
  case tDouble:
    return Variant(GetRaw<double>(p));
  case tCurrency:
    return Variant(Currency::FromRaw(GetRaw<std::int64_t>(p)));
  case tDate:
    return Variant::FromDateTime(GetRaw<double>(p));
  case tText:
    // The text is copied into the Variant, so the result outlives the row.
    return Variant(std::string(reinterpret_cast<const char*>(p), cell.Size));
  default:
    return Variant::Null();
  }
}

bool PackedText(const std::uint8_t* row, const TPackedCell& cell, std::string_view& text) {
  if (cell.Type != tText)
    return false;
  text = {reinterpret_cast<const char*>(row + cell.Offset), cell.Size};
  return true;
}

// Reads any integer type or a double as a double. Currency, dates, texts, booleans and nulls give
// false and leave number unchanged.
bool PackedNumber(const std::uint8_t* row, const TPackedCell& cell, double& number) {
  const std::uint8_t* p = row + cell.Offset;
  switch (cell.Type) {
  case tInt64Zero:
    number = 0;
    return true;
  case tInt64In1:
    number = GetRaw<std::int8_t>(p);
    return true;
  case tInt64In2:
    number = GetRaw<std::int16_t>(p);
    return true;
  case tInt32:
  case tInt64In4:
    number = GetRaw<std::int32_t>(p);
    return true;
  case tInt64In8:
    // Whole numbers beyond 2^53 round to the nearest double here.
    number = static_cast<double>(GetRaw<std::int64_t>(p));
    return true;
  case tDouble:
    number = GetRaw<double>(p);
    return true;
  default:
    return false;
  }
}

bool PackedDate(const std::uint8_t* row, const TPackedCell& cell, double& date) {
  if (cell.Type != tDate)
    return false;
  date = GetRaw<double>(row + cell.Offset);
  return true;
}

// Reports the type PackedValue would return without building it; every integer width maps to
// varInt64, and tInt32 alone maps to varInteger.
TVarType PackedType(const TPackedCell& cell) {
  switch (cell.Type) {
  case tEmpty:
    return varEmpty;
  case tFalse:
  case tTrue:
    return varBoolean;
  case tInt32:
    return varInteger;
  case tInt64Zero:
  case tInt64In1:
  case tInt64In2:
  case tInt64In4:
  case tInt64In8:
    return varInt64;
  case tDouble:
    return varDouble;
  case tCurrency:
    return varCurrency;
  case tDate:
    return varDate;
  case tText:
    return varString;
  default:
    return varNull;
  }
}

// Costs a full header walk per call, so reading many values of one row is cheaper through
// IndexPacked.
Variant PackedValue(const std::uint8_t* row, int index) {
  const std::uint8_t* p = row;
  const auto count = static_cast<int>(GetVarint(p));
  if (index < 0 || index >= count)
    return Variant::Null();
  // Sum the sizes of the values before it; the header ends after `count` entries.
  std::uint32_t before = 0;
  TPackedCell cell;
  // The loop cannot stop at index, because the body starts only after the last header entry.
  for (int i = 0; i < count; ++i) {
    const std::uint8_t type = *p++;
    const std::uint32_t size = type == tText ? static_cast<std::uint32_t>(GetVarint(p)) : FixedSize(type);
    if (i < index)
      before += size;
    else if (i == index)
      cell = {type, 0, size};
  }
  // Example: types int8, text of length 3 and double with index 2 sum 1 + 3 before it. With a
  // 6-byte header that gives an offset of 10.
  cell.Offset = static_cast<std::uint32_t>(p - row) + before;
  return PackedValue(row, cell);
}

// Builds a fresh index and replaces the contents of values with one Variant per value, in column
// order.
void UnpackRow(const std::uint8_t* row, std::vector<Variant>& values) {
  std::vector<TPackedCell> cells;
  IndexPacked(row, cells);
  values.resize(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i)
    values[i] = PackedValue(row, cells[i]);
}

} // namespace kelda::db
