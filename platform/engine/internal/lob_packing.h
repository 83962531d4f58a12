#pragma once
// A CLOB's large value is kept deflated in the database file. A stored supplier file is hundreds of megabytes of
// fixed-width text that deflates to a tenth or less, and WAL writes every page twice (the log, then the
// checkpoint): kept as it is, the copy alone would write twice its size to the disk.
//
// A packed value is a BLOB: the mark "\0KZ\1", a flags byte, the value's length in bytes (8 bytes, little
// endian), then the value as a zlib stream. Values under PackFrom bytes, and those that would not shrink, stay
// as they are, so a small CLOB reads the same from any tool. The translated text packs what it writes into a CLOB
// column (ORA_LOBPACK) and unpacks what it reads from one (ORA_LOB); the rest of the engine never sees the form.
// A reservation (Statement::BindReserved into a CLOB column) is the header and its length's complement, no
// stream: it reads as zeros of its length until a BlobWriter writes the value packed.
//
// Every value a CLOB column keeps that begins "\0KZ" was written packed (a text or bytes that begin so are packed
// whatever their size), so a header there that could not have been written (the mark's last byte, unknown flags,
// a length no stream of that size gives, a reservation whose check does not match) is damage: ORA-01578. A value
// of a CLOB column reads as text, whichever way it was written.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelda::engine {

inline constexpr std::size_t PackFrom = 4096;
inline constexpr std::size_t PackedHeaderSize = 13;
inline constexpr std::size_t ReservationSize = PackedHeaderSize + 8;

struct PackedHeader {
  bool Blob = false;     // the value was bound as bytes (it reads as text all the same)
  bool Reserved = false; // a reservation: no stream follows
  std::uint64_t Length = 0;
};

// The translated text of a value written into a CLOB column, and of a CLOB column read.
inline std::string PackedSql(const std::string& value) {
  return "ORA_LOBPACK(" + value + ")";
}
inline std::string UnpackedSql(const std::string& column) {
  return "ORA_LOB(" + column + ")";
}

// The header of a packed value or reservation of a CLOB column, nothing for a value kept as it stands; raises
// ORA-01578 for a damaged one. `stored` holds the value's first ReservationSize bytes at least (all of a shorter
// one), `size` is the whole value's size.
std::optional<PackedHeader> ReadPackedHeader(std::string_view stored, std::uint64_t size);
inline std::optional<PackedHeader> ReadPackedHeader(std::string_view stored) {
  return ReadPackedHeader(stored, stored.size());
}
// A packed value's header, or a whole reservation.
std::string PackedHeaderBytes(const PackedHeader& header);
// Exactly a reservation as a bind gives it: kept as it is by a CLOB column, where any other value that begins as
// a packed one is packed.
bool IsReservation(std::string_view value);

// Whether a value written into a CLOB column is kept packed: large enough, or (whatever its size) when it begins
// as a packed value does, so that no value stored as it stands is taken for one.
bool ShouldPack(std::string_view value);
bool BeginsAsPacked(std::string_view value);

// Deflates a value given in pieces into its packed form.
class LobPacker {
public:
  LobPacker(bool blob, std::uint64_t length);
  ~LobPacker();
  LobPacker(const LobPacker&) = delete;
  LobPacker& operator=(const LobPacker&) = delete;

  void Add(std::string_view piece);
  // The packed value (header and stream); raises when fewer or more bytes came than the length given.
  std::string Finish();

private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
  std::string out_;
  std::uint64_t length_;
};

// The packed form of a whole value.
std::string Pack(std::string_view value, bool blob);
// The value a packed one holds (not a reservation), into header.Length bytes at dest; raises ORA-01578 naming the
// damage when the stream does not give back exactly its length.
void UnpackInto(std::string_view stored, const PackedHeader& header, char* dest);

} // namespace kelda::engine
