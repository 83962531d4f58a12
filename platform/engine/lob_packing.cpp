/*
 * Packs large values as a header followed by a zlib deflate stream, and checks and unpacks them
 * again. The header is the four-byte mark, one flag byte and the value's length in eight
 * little-endian bytes; a reservation adds that length's complement in eight more bytes and carries
 * no stream. LobPacker writes the header first and then appends deflate output piece by piece,
 * with Finish closing the stream. ReadPackedHeader turns any value that begins like a packed one
 * but cannot have been written so into a corruption error, and UnpackInto inflates into a buffer
 * of exactly the header's length.
 */
#include "platform/engine/internal/lob_packing.h"

#include "platform/engine/oracle_error.h"
#include "platform/sys/shared_library.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace kelda::engine {

namespace {

// zlib is opened at the first large value: most sessions never pack one.
#define KELDA_ZLIB_FUNCTIONS(F)                                                                                        \
  F(, deflateInit_)                                                                                                    \
  F(, deflate)                                                                                                         \
  F(, deflateEnd)                                                                                                      \
  F(, inflateInit_)                                                                                                    \
  F(, inflate)                                                                                                         \
  F(, inflateEnd)
KELDA_LIBRARY_TABLE(ZlibLibrary, "libz.so.1", KELDA_ZLIB_FUNCTIONS);
#undef KELDA_ZLIB_FUNCTIONS

// Each packing and unpacking step fetches the library through here rather than holding it.
const ZlibLibrary& Zlib() {
  return sys::RequireLibrary<ZlibLibrary>();
}

// Every packed value starts with these four bytes; the fourth is checked apart from the first
// three.
constexpr char Mark[4] = {'\0', 'K', 'Z', '\1'};
// What a value is known packed by: its last byte damaged is damage, not a value of its own.
constexpr std::size_t MarkPrefix = 3;
// Any other bit set in the flag byte is damage.
constexpr unsigned char BlobFlag = 1, ReservedFlag = 2;
// Deflate's best ratio is about 1032 to 1: a stated length past that of the stream is damage, not a value.
constexpr std::uint64_t MostInflation = 1100;
// Drain grows its output by this or by a quarter of what it already holds, whichever is more: with
// 8 MiB written, the next step adds 2 MiB.
constexpr std::size_t OutputStep = std::size_t{1} << 20;

// zlib counts in uInt: larger inputs go in pieces.
uInt PieceOf(std::size_t bytes) {
  // A 5 GiB input is given as UINT_MAX bytes, and the remainder goes in the next pass.
  return static_cast<uInt>(std::min<std::size_t>(bytes, UINT_MAX));
}

[[noreturn]] void Damaged(const std::string& detail) {
  RaiseOracle(ora::BlockCorrupted, "valor grande danificado na base de dados (" + detail +
                                       "); restaure a cópia de segurança da pasta da base");
}

// Reads eight bytes at `at`, least significant first: bytes 01 02 00 00 00 00 00 00 give 513.
std::uint64_t PackedLengthAt(std::string_view bytes, std::size_t at) {
  std::uint64_t length = 0;
  for (std::size_t i = 0; i < 8; ++i)
    length |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return length;
}

void AppendPackedLength(std::string& bytes, std::uint64_t length) {
  for (int i = 0; i < 8; ++i)
    bytes += static_cast<char>((length >> (8 * i)) & 0xff);
}

} // namespace

// `stored` may be only the first bytes of a value whose full size is `size`, so it need hold only
// the header or reservation. A plain value returns nullopt.
std::optional<PackedHeader> ReadPackedHeader(std::string_view stored, std::uint64_t size) {
  if (!BeginsAsPacked(stored))
    return std::nullopt;
  // Every value stored beginning so was written packed: a header that could not have been written is damage.
  if (size < PackedHeaderSize || stored.size() < std::min<std::uint64_t>(size, ReservationSize))
    Damaged("cabeçalho de " + std::to_string(size) + " bytes");
  if (stored[3] != Mark[3])
    Damaged("marca do valor compactado");
  const auto flags = static_cast<unsigned char>(stored[4]);
  if ((flags & ~(BlobFlag | ReservedFlag)) != 0)
    Damaged("indicadores " + std::to_string(flags) + " do valor compactado");
  PackedHeader h;
  h.Blob = (flags & BlobFlag) != 0;
  h.Reserved = (flags & ReservedFlag) != 0;
  h.Length = PackedLengthAt(stored, 5);
  if (h.Reserved) {
    // A reservation is the header and its length's complement (the header alone before the check came).
    if (size != PackedHeaderSize && (size != ReservationSize || PackedLengthAt(stored, PackedHeaderSize) != ~h.Length))
      Damaged("reserva de " + std::to_string(h.Length) + " bytes em " + std::to_string(size));
    return h;
  }
  // size was checked to be at least PackedHeaderSize, so this cannot wrap.
  const std::uint64_t stream = size - PackedHeaderSize;
  // The 64 gives slack to tiny streams: a 100-byte stream may state up to 164 × 1100 = 180400
  // bytes.
  if (h.Length > (stream + 64) * MostInflation)
    Damaged("comprimento " + std::to_string(h.Length) + " para " + std::to_string(stream) + " bytes");
  return h;
}

std::string PackedHeaderBytes(const PackedHeader& header) {
  std::string bytes(Mark, sizeof Mark);
  bytes += static_cast<char>((header.Blob ? BlobFlag : 0) | (header.Reserved ? ReservedFlag : 0));
  AppendPackedLength(bytes, header.Length);
  if (header.Reserved)
    AppendPackedLength(bytes, ~header.Length);
  return bytes;
}

// Unlike ReadPackedHeader, this answers false instead of raising, and it requires the full mark
// and the exact reservation size.
bool IsReservation(std::string_view value) {
  if (value.size() != ReservationSize || std::memcmp(value.data(), Mark, sizeof Mark) != 0)
    return false;
  const auto flags = static_cast<unsigned char>(value[4]);
  return (flags & ReservedFlag) != 0 && (flags & ~(BlobFlag | ReservedFlag)) == 0 &&
         PackedLengthAt(value, PackedHeaderSize) == ~PackedLengthAt(value, 5);
}

bool BeginsAsPacked(std::string_view value) {
  return value.size() >= MarkPrefix && std::memcmp(value.data(), Mark, MarkPrefix) == 0;
}

// A short value that begins like a packed one is packed too, so that reading never takes a plain
// value for a packed one.
bool ShouldPack(std::string_view value) {
  return value.size() >= PackFrom || BeginsAsPacked(value);
}

struct LobPacker::Stream {
  z_stream z{};
};

// The header, with its final length, is written before any data, so Finish must see exactly
// `length` bytes.
LobPacker::LobPacker(bool blob, std::uint64_t length) : stream_(std::make_unique<Stream>()), length_(length) {
  const ZlibLibrary& zlib = Zlib();
  // The fastest level: supplier files deflate well at any level, and the import waits for it.
  if (zlib.deflateInit_(&stream_->z, Z_BEST_SPEED, ZLIB_VERSION, static_cast<int>(sizeof(z_stream))) != Z_OK)
    RaiseOracle(ora::Internal, "não foi possível iniciar a compactação de um valor grande");
  PackedHeader header;
  header.Blob = blob;
  header.Length = length;
  out_ = PackedHeaderBytes(header);
}

// Ends the deflate stream even when Finish never ran, as after an error raised during Add.
LobPacker::~LobPacker() {
  Zlib().deflateEnd(&stream_->z);
}

namespace {
// Runs deflate over what the stream holds, the output growing as it fills.
void Drain(const ZlibLibrary& zlib, z_stream& z, std::string& out, int flush) {
  int rc = Z_OK;
  do {
    const std::size_t used = out.size();
    out.resize(used + std::max(OutputStep, used / 4));
    z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
    z.avail_out = PieceOf(out.size() - used);
    const uInt room = z.avail_out;
    rc = zlib.deflate(&z, flush);
    // Trims the output back to what deflate wrote, leaving no unused growth behind.
    out.resize(used + (room - z.avail_out));
    if (rc == Z_STREAM_ERROR)
      RaiseOracle(ora::Internal, "falha na compactação de um valor grande");
  } while (z.avail_in > 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
}
} // namespace

// May be called any number of times; each call's bytes go to deflate in chunks no larger than uInt
// counts.
void LobPacker::Add(std::string_view piece) {
  const ZlibLibrary& zlib = Zlib();
  z_stream& z = stream_->z;
  while (!piece.empty()) {
    const uInt n = PieceOf(piece.size());
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    z.avail_in = n;
    Drain(zlib, z, out_, Z_NO_FLUSH);
    piece.remove_prefix(n);
  }
}

std::string LobPacker::Finish() {
  z_stream& z = stream_->z;
  // The header already states length_, so a different count of bytes added is refused here.
  if (z.total_in != length_)
    RaiseOracle(ora::Internal,
                "valor grande incompleto: " + std::to_string(z.total_in) + " bytes de " + std::to_string(length_));
  z.next_in = nullptr;
  z.avail_in = 0;
  Drain(Zlib(), z, out_, Z_FINISH);
  out_.shrink_to_fit();
  return std::move(out_);
}

std::string Pack(std::string_view value, bool blob) {
  LobPacker packer(blob, value.size());
  packer.Add(value);
  return packer.Finish();
}

// `dest` must have room for header.Length bytes; `header` is what ReadPackedHeader gave for
// `stored`.
void UnpackInto(std::string_view stored, const PackedHeader& header, char* dest) {
  const std::string_view stream = stored.substr(PackedHeaderSize);
  const ZlibLibrary& zlib = Zlib();
  z_stream z{};
  if (zlib.inflateInit_(&z, ZLIB_VERSION, static_cast<int>(sizeof(z_stream))) != Z_OK)
    RaiseOracle(ora::Internal, "não foi possível iniciar a descompactação de um valor grande");
  const std::size_t length = static_cast<std::size_t>(header.Length);
  std::size_t in = 0, out = 0;
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data() + in));
    z.avail_in = PieceOf(stream.size() - in);
    z.next_out = reinterpret_cast<Bytef*>(dest + out);
    // Limits inflate's output to what remains of the stated length, so it never writes past
    // `dest`.
    z.avail_out = PieceOf(length - out);
    const uInt gaveIn = z.avail_in, gaveOut = z.avail_out;
    rc = zlib.inflate(&z, Z_NO_FLUSH);
    in += gaveIn - z.avail_in;
    out += gaveOut - z.avail_out;
    if (rc == Z_OK && gaveIn == z.avail_in && gaveOut == z.avail_out)
      rc = Z_BUF_ERROR; // no progress: the stream ends early or runs past the length
  }
  zlib.inflateEnd(&z);
  // Damage unless the stream ended, gave exactly the stated length and used every stored byte:
  // trailing bytes are refused too.
  if (rc != Z_STREAM_END || out != length || in != stream.size())
    Damaged("o texto compactado não dá os " + std::to_string(header.Length) + " bytes guardados");
}

} // namespace kelda::engine
