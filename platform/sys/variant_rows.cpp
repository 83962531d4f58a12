/*
 * Packs each added row into a byte string and appends it to the last block, or to a new block when
 * the last one's reserved room is too small, and reads rows back in that order. A row is its value
 * count as a variable-length size, then each value as a tag byte and its bytes. Numbers are copied
 * raw in memory order; strings are a size and their bytes. Add reuses FRow as scratch, so a row is
 * packed whole before its length picks the block. TReader keeps a block index and an offset, and
 * relies on no row crossing a block end.
 */
#include "platform/sys/variant_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kelda {

namespace {

// A length or count: seven bits a byte, the high bit set on all but the last.
void PutSize(std::string& out, std::size_t n) {
  // Example: 300 (0x12C) goes out as 0xAC, then 0x02. The first byte is the low seven bits 0x2C
  // with the high bit set, and the second is 300 >> 7 = 2 with it clear.
  while (n >= 0x80) {
    out.push_back(static_cast<char>((n & 0x7F) | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<char>(n));
}

std::size_t GetSize(const std::string& in, std::size_t& at) {
  std::size_t n = 0;
  for (int shift = 0;; shift += 7) {
    const auto b = static_cast<unsigned char>(in[at++]);
    n |= static_cast<std::size_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0)
      return n;
  }
}

template <typename T> void PutRaw(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

template <typename T> T GetRaw(const std::string& in, std::size_t& at) {
  T value;
  std::memcpy(&value, in.data() + at, sizeof(T));
  at += sizeof(T);
  return value;
}

// The tag is the value's type code, cut to a byte that tells them apart.
char Tag(TVarType type) {
  return static_cast<char>(type == varString ? 0xFF : type);
}

void Put(std::string& out, const Variant& v) {
  const TVarType type = v.Type();
  out.push_back(Tag(type));
  switch (type) {
  case varBoolean:
    out.push_back(v.AsBoolean() ? 1 : 0);
    break;
  case varInteger:
    PutRaw(out, v.AsInteger());
    break;
  case varInt64:
    PutRaw(out, v.AsInt64());
    break;
  case varDouble:
    PutRaw(out, v.AsFloat());
    break;
  case varCurrency:
    PutRaw(out, v.AsCurrency().Raw());
    break;
  case varDate:
    PutRaw(out, v.AsDateTime());
    break;
  case varString: {
    const std::string& s = *v.StringIf();
    PutSize(out, s.size());
    out.append(s);
    break;
  }
  default: // Empty and Null are their tag alone
    break;
  }
}

Variant Get(const std::string& in, std::size_t& at) {
  const auto tag = static_cast<unsigned char>(in[at++]);
  switch (tag) {
  case varNull:
    return Variant::Null();
  case varBoolean:
    return Variant(in[at++] != 0);
  case varInteger:
    return Variant(static_cast<int>(GetRaw<std::int32_t>(in, at)));
  case varInt64:
    return Variant(GetRaw<std::int64_t>(in, at));
  case varDouble:
    return Variant(GetRaw<double>(in, at));
  case varCurrency:
    return Variant(Currency::FromRaw(GetRaw<std::int64_t>(in, at)));
  case varDate:
    return Variant::FromDateTime(GetRaw<TDateTime>(in, at));
  case 0xFF: {
    const std::size_t n = GetSize(in, at);
    std::string s(in, at, n);
    at += n;
    return Variant(std::move(s));
  }
  // Any other tag had no bytes after it and gives a default Variant.
  default:
    return Variant();
  }
}

} // namespace

void TVariantRows::Add(std::span<const Variant> Values) {
  FRow.clear();
  PutSize(FRow, Values.size());
  for (const Variant& v : Values)
    Put(FRow, v);
  // Room is judged by capacity, not BlockSize, so append never reallocates a block. A row longer
  // than BlockSize gets a block reserved to its own size.
  if (FBlocks.empty() || FBlocks.back().size() + FRow.size() > FBlocks.back().capacity())
    FBlocks.emplace_back().reserve(std::max(BlockSize, FRow.size()));
  FBlocks.back().append(FRow);
  ++FCount;
}

void TVariantRows::Clear() {
  FBlocks.clear();
  FCount = 0;
}

std::size_t TVariantRows::Capacity() const {
  std::size_t bytes = 0;
  for (const std::string& b : FBlocks)
    bytes += b.capacity();
  return bytes;
}

bool TVariantRows::TReader::Next(std::vector<Variant>& Values) {
  // A block is made only for the row appended next, so each holds at least one row. One step past
  // a finished block therefore lands on a row or past the last block.
  if (FBlock < FRows->FBlocks.size() && FOffset == FRows->FBlocks[FBlock].size()) {
    ++FBlock;
    FOffset = 0;
  }
  if (FBlock >= FRows->FBlocks.size())
    return false;
  const std::string& block = FRows->FBlocks[FBlock];
  Values.resize(GetSize(block, FOffset));
  for (Variant& v : Values)
    v = Get(block, FOffset);
  return true;
}

} // namespace kelda
