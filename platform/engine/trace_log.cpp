#include "platform/engine/internal/engine_core.h"
#include "platform/engine/session.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kelda {

namespace {

// How a value is packed: a tag, then its payload (nothing, 4 or 8 bytes, or a length and the text's bytes).
enum class Tag : unsigned char { Empty, Null, False, True, Int32, Int64, Double, Currency, Date, Text, Masked, Blob };

constexpr std::size_t MinBytes = 4096;
constexpr std::size_t MaxReserved = 100000;               // slots set aside at once when the log starts to fill
constexpr std::size_t ShrinkAbove = std::size_t{1} << 20; // a log this large gives back what it no longer holds

std::size_t BlobSize(const Variant& v) {
  if (const std::string* bytes = v.StringIf())
    return bytes->size();
  return v.IsNullOrEmpty() ? 0 : v.AsString().size();
}

std::size_t PackedSize(const Param& p, bool masked) {
  if (masked)
    return 1;
  if (p.Blob)
    return 1 + sizeof(std::size_t);
  switch (p.Value.Type()) {
  case varEmpty:
  case varNull:
  case varBoolean:
    return 1;
  case varInteger:
    return 1 + sizeof(std::int32_t);
  case varInt64:
  case varDouble:
  case varCurrency:
  case varDate:
    return 1 + 8;
  default: {
    const std::string* text = p.Value.StringIf();
    return 1 + sizeof(std::size_t) + (text ? text->size() : p.Value.AsString().size());
  }
  }
}

template <class T> char* Put(char* out, const T& value) {
  std::memcpy(out, &value, sizeof value);
  return out + sizeof value;
}

template <class T> T Get(const char*& in) {
  T value;
  std::memcpy(&value, in, sizeof value);
  in += sizeof value;
  return value;
}

char* PutTag(char* out, Tag tag) {
  *out = static_cast<char>(tag);
  return out + 1;
}

char* PutText(char* out, std::string_view text) {
  out = Put(PutTag(out, Tag::Text), text.size());
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// A value of a kind the switch does not list, as its text (no such kind today).
[[gnu::cold, gnu::noinline]] char* PackConverted(char* out, const char* limit, const Variant& v) {
  const std::string text = v.AsString();
  if (static_cast<std::size_t>(limit - out) < 1 + sizeof(std::size_t) + text.size())
    return nullptr;
  return PutText(out, text);
}

// Writes a value's bytes at `out` when they fit below `limit` and answers the end of them, else nullptr. One
// pass over the values both sizes and writes an entry on the path every execution takes.
[[gnu::always_inline]] inline char* Pack(char* out, const char* limit, const Param& p) {
  const auto room = static_cast<std::size_t>(limit - out);
  if (room < 1 + 8 && room < PackedSize(p, false)) [[unlikely]] // 9: the largest fixed payload
    return nullptr;
  const Variant& v = p.Value;
  if (p.Blob) [[unlikely]] // the bytes themselves are not kept, only how many there were
    return Put(PutTag(out, Tag::Blob), BlobSize(v));
  switch (v.Type()) {
  case varEmpty:
    return PutTag(out, Tag::Empty);
  case varNull:
    return PutTag(out, Tag::Null);
  case varBoolean:
    return PutTag(out, v.AsBoolean() ? Tag::True : Tag::False);
  case varInteger:
    return Put(PutTag(out, Tag::Int32), static_cast<std::int32_t>(v.AsInt64())); // read inline
  case varInt64:
    return Put(PutTag(out, Tag::Int64), v.AsInt64());
  case varDouble:
    return Put(PutTag(out, Tag::Double), v.AsFloat());
  case varCurrency:
    return Put(PutTag(out, Tag::Currency), v.AsCurrency().Raw());
  case varDate:
    return Put(PutTag(out, Tag::Date), v.AsDateTime());
  default:
    const std::string* text = v.StringIf();
    if (!text) [[unlikely]]
      return PackConverted(out, limit, v);
    return room < 1 + sizeof(std::size_t) + text->size() ? nullptr : PutText(out, *text);
  }
}

Variant Unpack(const char*& in) {
  switch (static_cast<Tag>(*in++)) {
  case Tag::Empty:
    return Variant();
  case Tag::Null:
    return Variant::Null();
  case Tag::False:
    return Variant(false);
  case Tag::True:
    return Variant(true);
  case Tag::Int32:
    return Variant(static_cast<int>(Get<std::int32_t>(in)));
  case Tag::Int64:
    return Variant(Get<std::int64_t>(in));
  case Tag::Double:
    return Variant(Get<double>(in));
  case Tag::Currency:
    return Variant(Currency::FromRaw(Get<std::int64_t>(in)));
  case Tag::Date:
    return Variant::FromDateTime(Get<double>(in));
  case Tag::Text: {
    auto size = Get<std::size_t>(in);
    std::string text(in, size);
    in += size;
    return Variant(std::move(text));
  }
  case Tag::Masked:
    return Variant("***");
  case Tag::Blob:
    return Variant("<BLOB " + std::to_string(Get<std::size_t>(in)) + " bytes>");
  }
  return Variant();
}

} // namespace

const std::string& TraceEntry::Name(std::size_t index) const {
  static const std::string None;
  return Names && index < Names->size() ? (*Names)[index] : None;
}

std::vector<std::pair<std::string, std::string>> TraceEntry::Params() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(Values.size());
  for (std::size_t i = 0; i < Values.size(); ++i)
    out.emplace_back(Name(i), engine::TraceValue(Values[i]));
  return out;
}

std::string TraceEntry::ToString() const {
  std::string out = Sql ? *Sql : std::string();
  if (!Values.empty()) {
    out += " [";
    for (std::size_t i = 0; i < Values.size(); ++i) {
      if (i)
        out += ", ";
      out += ':';
      out += Name(i);
      out += '=';
      out += engine::TraceValue(Values[i]);
    }
    out += ']';
  }
  return out;
}

TraceEntry TraceLog::operator[](std::size_t index) const {
  const Slot& slot = slots_[Index(index)];
  TraceEntry entry{slot.Sql, slot.Names, {}};
  const char* in = bytes_.get() + slot.Offset;
  const char* end = in + slot.Size;
  while (in < end)
    entry.Values.push_back(Unpack(in));
  return entry;
}

TraceEntry TraceLog::at(std::size_t index) const {
  if (index >= count_)
    throw std::out_of_range("TraceLog::at");
  return (*this)[index];
}

void TraceLog::clear() {
  slots_.clear();
  head_ = count_ = 0;
  bytes_.reset();
  capacity_ = write_ = 0;
}

[[gnu::always_inline]] inline bool TraceLog::GivesBack(std::size_t used) const {
  return capacity_ > ShrinkAbove && used * 8 < capacity_;
}

// The slot of a new entry: a new one below the capacity, else the oldest one's, which keeps its shared
// text and names when the same statement runs again (no counts to touch).
[[gnu::always_inline]] inline TraceLog::Slot& TraceLog::NextSlot(std::size_t capacity) {
  if (count_ == capacity) [[likely]] { // full: the oldest makes room
    Slot& oldest = slots_[head_];
    head_ = head_ + 1 < count_ ? head_ + 1 : 0;
    return oldest;
  }
  if (head_ == 0 && count_ < capacity && count_ < slots_.capacity()) { // filling slots set aside
    ++count_;
    return slots_.emplace_back();
  }
  return Reshape(capacity);
}

// NextSlot when the capacity changed or the first slots are set aside.
[[gnu::cold, gnu::noinline]] TraceLog::Slot& TraceLog::Reshape(std::size_t capacity) {
  if (head_ != 0 && count_ != capacity) { // growing or shrinking: the oldest first in storage
    std::rotate(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(head_), slots_.end());
    head_ = 0;
  }
  if (count_ > capacity) { // the capacity went down: keep the newest
    slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(count_ - capacity));
    count_ = capacity;
  }
  if (count_ == capacity) {
    Slot& oldest = slots_[head_];
    head_ = head_ + 1 < slots_.size() ? head_ + 1 : 0;
    return oldest;
  }
  if (slots_.size() == slots_.capacity() && capacity <= MaxReserved)
    slots_.reserve(capacity); // once, untouched until used: no slots moved while the log fills
  ++count_;
  return slots_.emplace_back();
}

// Where the new (newest) entry's `size` bytes go. The kept values run from the oldest entry's Offset to
// write_, wrapping to the start of the buffer once; the new values must not reach into them.
std::size_t TraceLog::Place(std::size_t size) {
  if (count_ == 1) { // nothing else is kept
    write_ = 0;
    if (capacity_ < size || GivesBack(size))
      Repack(size);
  } else if (size > 0) {
    const std::size_t tail = slots_[head_].Offset;
    if (GivesBack(Kept(tail) + size))
      Repack(size); // large values have rolled out of a large buffer: give it back
    else if (tail <= write_) {
      if (write_ + size > capacity_) {
        if (size < tail)
          write_ = 0;
        else
          Repack(size);
      }
    } else if (write_ + size >= tail) { // wrapped: the free bytes are those before the oldest's
      Repack(size);
    }
  }
  std::size_t at = write_;
  write_ += size;
  return at;
}

// Copies the kept values, oldest first, to the start of a buffer that also has `room` bytes free after them.
void TraceLog::Repack(std::size_t room) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i + 1 < count_; ++i)
    kept += slots_[Index(i)].Size;
  std::size_t capacity = std::max({MinBytes, 2 * (kept + room), kept + room + 1});
  if (capacity < capacity_ && capacity_ <= 2 * capacity)
    capacity = capacity_; // not worth moving to a buffer nearly as large
  std::unique_ptr<char[]> bytes(new char[capacity]);
  std::size_t at = 0;
  for (std::size_t i = 0; i + 1 < count_; ++i) {
    Slot& slot = slots_[Index(i)];
    if (slot.Size)
      std::memcpy(bytes.get() + at, bytes_.get() + slot.Offset, slot.Size);
    slot.Offset = at;
    at += slot.Size;
  }
  bytes_ = std::move(bytes);
  capacity_ = capacity;
  write_ = at;
}

// The values go just past the newest entry's when they fit there, with no pass to size them first; else they
// are sized and placed (wrapping, growing or giving back the buffer) and written again.
void TraceLog::Append(std::size_t capacity, const std::shared_ptr<const std::string>& sql,
                      const std::shared_ptr<const std::vector<std::string>>& names, const std::vector<Param>& values,
                      const std::vector<bool>* secret) {
  if (capacity == 0)
    return;
  if (!secret) [[unlikely]]
    return AppendByNames(capacity, sql, names, values);
  Slot& slot = NextSlot(capacity);
  if (slot.Sql != sql || slot.Names != names) [[unlikely]] // a statement run again meets its own slot
    Share(slot, sql, names);
  slot.Size = 0;                                  // no values, should placing them fail
  if (count_ > 1 && secret->empty()) [[likely]] { // others kept, nothing to mask
    const std::size_t tail = slots_[head_].Offset;
    char* const start = bytes_.get() + write_;
    // The free bytes: up to the end of the buffer, or (wrapped) short of the oldest entry's.
    const char* const limit = bytes_.get() + (tail <= write_ ? capacity_ : tail - 1);
    char* out = start;
    for (const Param& p : values)
      if (!(out = Pack(out, limit, p)))
        break;
    if (out) [[likely]] {
      const auto size = static_cast<std::size_t>(out - start);
      if (!GivesBack(Kept(tail) + size)) [[likely]] {
        slot.Offset = write_;
        slot.Size = size;
        write_ += size;
        return;
      }
    }
  }
  AppendSized(slot, values, *secret);
}

// A slot takes another statement's text and names (the counts of both change hands).
[[gnu::noinline]] void TraceLog::Share(Slot& slot, const std::shared_ptr<const std::string>& sql,
                                       const std::shared_ptr<const std::vector<std::string>>& names) {
  slot.Sql = sql;
  slot.Names = names;
}

// Append where the values do not fit past the newest entry's, nothing else is kept, or some are masked.
[[gnu::cold, gnu::noinline]] void TraceLog::AppendSized(Slot& slot, const std::vector<Param>& values,
                                                        const std::vector<bool>& secret) {
  std::size_t size = 0;
  for (std::size_t i = 0; i < values.size(); ++i)
    size += PackedSize(values[i], i < secret.size() && secret[i]);
  slot.Offset = Place(size);
  slot.Size = size;
  char* out = bytes_.get() + slot.Offset;
  const char* const limit = out + size;
  for (std::size_t i = 0; i < values.size(); ++i)
    out = i < secret.size() && secret[i] ? PutTag(out, Tag::Masked) : Pack(out, limit, values[i]);
}

// Append with no flags given: the names tell which values are secret.
[[gnu::cold, gnu::noinline]] void TraceLog::AppendByNames(std::size_t capacity,
                                                          const std::shared_ptr<const std::string>& sql,
                                                          const std::shared_ptr<const std::vector<std::string>>& names,
                                                          const std::vector<Param>& values) {
  std::vector<bool> secret(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    secret[i] = engine::IsSecretName(values[i].Name);
  Append(capacity, sql, names, values, &secret);
}

} // namespace kelda
