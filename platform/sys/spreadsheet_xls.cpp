// Excel 97-2003 (BIFF8) and Excel 5.0/95 (BIFF5) workbooks: the workbook stream of a compound file, read as
// records. Every offset and count in the file is checked against what was read, so a damaged file is refused,
// never followed out of its buffers.

#include "platform/sys/encoding.h"
#include "platform/sys/spreadsheet_builder.h"
#include "platform/sys/system_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace kelda::sheet {

namespace {

using Builder = TSpreadsheet::Builder;
using TTextRef = Builder::TTextRef;

// Little-endian reads with no bounds check: each caller checks the record or buffer size first.
std::uint16_t U16(std::string_view s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8);
}

std::uint32_t U32(std::string_view s, std::size_t at) {
  return static_cast<std::uint32_t>(U16(s, at)) | static_cast<std::uint32_t>(U16(s, at + 2)) << 16;
}

// Eight little-endian bytes reinterpreted as an IEEE double through memcpy.
double F64(std::string_view s, std::size_t at) {
  const std::uint64_t bits = static_cast<std::uint64_t>(U32(s, at)) | static_cast<std::uint64_t>(U32(s, at + 4)) << 32;
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// --- the compound file ---------------------------------------------------------------------------------------

constexpr std::uint32_t EndOfChain = 0xFFFFFFFE;
constexpr std::size_t HeaderBytes = 512;
constexpr std::size_t MiniSectorBytes = 64;
// Caps the directory walk; ReadDirectory turns it into a limit of 65536 * 128 / sector-size
// sectors.
constexpr std::size_t MaxDirectoryEntries = 65536;

// One directory entry as read, with the name's NUL units dropped.
struct DirectoryEntry {
  std::u16string Name;
  std::uint8_t Type = 0; // 2 a stream, 5 the root
  std::uint32_t Start = 0;
  std::uint64_t Size = 0;
};

class CompoundFile {
public:
  // The three reads must run in this order. The header gives the sector size and the FAT's
  // location, the FAT links the directory's sectors, and Find and Read need the directory. The
  // file handle closes with the object.
  explicit CompoundFile(const Builder& builder)
      : FBuilder(builder), FHandle(std::fopen(builder.FileName().c_str(), "rb"), std::fclose) {
    FFile = FHandle.get();
    if (!FFile)
      builder.Fail(SystemCause(errno));
    ReadHeader();
    ReadFat();
    ReadDirectory();
  }

  // The stream of that name (ASCII letters in either case), in any storage.
  const DirectoryEntry* Find(std::u16string_view name) const {
    // Only stream entries match. The comparison folds ASCII units by setting bit 5 and compares
    // other units exactly.
    for (const DirectoryEntry& entry : FEntries)
      if (entry.Type == 2 && entry.Name.size() == name.size() &&
          std::equal(name.begin(), name.end(), entry.Name.begin(),
                     [](char16_t a, char16_t b) { return (a < 128 ? a | 0x20 : a) == (b < 128 ? b | 0x20 : b); }))
        return &entry;
    return nullptr;
  }

  std::string Read(const DirectoryEntry& entry) {
    if (entry.Size > TSpreadsheetLimits::PartBytes)
      FBuilder.Fail("a pasta de trabalho passa de " + std::to_string(TSpreadsheetLimits::PartBytes >> 20) +
                    " MB, mais do que se lê de uma planilha");
    const auto size = static_cast<std::size_t>(entry.Size);
    // A small stream lives in the mini stream; some writers put it in sectors of its own all the same.
    const bool mini = size < FMiniCutoff && !FEntries.empty() && FEntries[0].Type == 5 && FEntries[0].Size > 0;
    return mini ? ReadMini(entry.Start, size) : ReadChain(entry.Start, size);
  }

private:
  // The buffer is zeroed first, so a short read leaves zeros. Only a seek failure or a stream
  // error refuses the file.
  void ReadAt(std::uint64_t offset, char* out, std::size_t n) const {
    std::memset(out, 0, n);
    // The last sector may be cut short by the writer: what is missing reads as zeros.
    if (fseeko(FFile, static_cast<off_t>(offset), SEEK_SET) != 0)
      FBuilder.Damaged();
    (void)std::fread(out, 1, n, FFile);
    if (std::ferror(FFile))
      FBuilder.Fail(SystemCause(errno));
  }

  // Sector n sits at (n + 1) * sector size because the header occupies the first sector-sized
  // slot. A number past the file's sectors is damage.
  void Sector(std::uint32_t n, std::string& out) const {
    if (n >= FSectors)
      FBuilder.Damaged();
    out.resize(FSectorBytes);
    ReadAt((static_cast<std::uint64_t>(n) + 1) * FSectorBytes, out.data(), FSectorBytes);
  }

  void ReadHeader() {
    std::string h(HeaderBytes, '\0');
    ReadAt(0, h.data(), h.size());
    // Only 512- or 4096-byte sectors are accepted, and the value at 0x20 must be 6, since 1 << 6
    // equals MiniSectorBytes.
    const unsigned shift = U16(h, 0x1E);
    if ((shift != 9 && shift != 12) || U16(h, 0x20) != 6)
      FBuilder.Damaged();
    FSectorBytes = std::size_t{1} << shift;
    if (fseeko(FFile, 0, SEEK_END) != 0)
      FBuilder.Damaged();
    const auto file_size = static_cast<std::uint64_t>(ftello(FFile));
    // Counts the sectors after the header, rounding up so that a cut-short last sector still
    // counts. For example, 5220 bytes with 512-byte sectors gives (4708 + 511) / 512 = 10. The cap
    // keeps every valid sector number below 0xFFFFFFF0, so EndOfChain and the other values from
    // there up never name a sector.
    FSectors = file_size <= FSectorBytes
                   ? 0
                   : static_cast<std::uint32_t>(std::min<std::uint64_t>(
                         (file_size - FSectorBytes + FSectorBytes - 1) / FSectorBytes, 0xFFFFFFF0u));
    FFatSectors = U32(h, 0x2C);
    FDirectoryStart = U32(h, 0x30);
    FMiniCutoff = U32(h, 0x38);
    FMiniFatStart = U32(h, 0x3C);
    FMiniFatSectors = U32(h, 0x40);
    FDifatStart = U32(h, 0x44);
    FDifatSectors = U32(h, 0x48);
    // The header itself holds the first 109 FAT sector numbers; any further ones come from DIFAT
    // sectors.
    for (std::size_t i = 0; i < 109; ++i)
      FHeaderDifat[i] = U32(h, 0x4C + 4 * i);
  }

  // Only the FAT sectors that cover the file's own sectors are read: entries past them name nothing.
  void ReadFat() {
    const std::size_t per_sector = FSectorBytes / 4;
    // With 512-byte sectors a FAT sector holds 128 entries, so a file of 1000 sectors needs at
    // most 8 of them, whatever the header claims.
    const std::size_t needed = std::min<std::size_t>(FFatSectors, (FSectors + per_sector - 1) / per_sector);
    std::vector<std::uint32_t> fat_sectors;
    for (std::size_t i = 0; i < 109 && fat_sectors.size() < needed; ++i)
      fat_sectors.push_back(FHeaderDifat[i]);
    std::string buffer;
    std::uint32_t difat = FDifatStart;
    // Each DIFAT sector holds per_sector - 1 FAT sector numbers and keeps the next DIFAT sector in
    // its last slot. The k <= FSectors bound stops a looping DIFAT chain.
    for (std::uint32_t k = 0; k < FDifatSectors && fat_sectors.size() < needed && k <= FSectors; ++k) {
      Sector(difat, buffer);
      for (std::size_t i = 0; i + 1 < per_sector && fat_sectors.size() < needed; ++i)
        fat_sectors.push_back(U32(buffer, 4 * i));
      difat = U32(buffer, 4 * (per_sector - 1));
    }
    // Having fewer FAT sectors than the file's sectors need is damage.
    if (fat_sectors.size() < needed)
      FBuilder.Damaged();
    FFat.reserve(needed * per_sector);
    for (const std::uint32_t sector : fat_sectors) {
      Sector(sector, buffer);
      for (std::size_t i = 0; i < per_sector; ++i)
        FFat.push_back(U32(buffer, 4 * i));
    }
  }

  // The sectors of a chain, at most `limit` of them; a chain that loops or leaves the file is damage.
  std::vector<std::uint32_t> Chain(std::uint32_t start, std::size_t limit, const std::vector<std::uint32_t>& fat,
                                   std::uint32_t count) const {
    // Walks the FAT from start. A number outside the sectors or outside the FAT, free or other
    // special values included, is damage. A chain longer than count sectors must revisit one, so
    // it is treated as a loop.
    std::vector<std::uint32_t> chain;
    for (std::uint32_t at = start; at != EndOfChain && chain.size() < limit;) {
      if (at >= count || at >= fat.size() || chain.size() > count)
        FBuilder.Damaged();
      chain.push_back(at);
      at = fat[at];
    }
    return chain;
  }

  std::string ReadChain(std::uint32_t start, std::size_t size) const {
    // Rounds up to whole sectors, then trims to size. A size of 0 asks for no sectors and returns
    // an empty string.
    const std::size_t sectors = (size + FSectorBytes - 1) / FSectorBytes;
    const std::vector<std::uint32_t> chain = Chain(start, sectors, FFat, FSectors);
    if (chain.size() < sectors)
      FBuilder.Damaged();
    std::string data(sectors * FSectorBytes, '\0');
    for (std::size_t i = 0; i < sectors; ++i) {
      if (chain[i] >= FSectors)
        FBuilder.Damaged();
      ReadAt((static_cast<std::uint64_t>(chain[i]) + 1) * FSectorBytes, data.data() + i * FSectorBytes, FSectorBytes);
    }
    data.resize(size);
    return data;
  }

  // The mini stream and the mini FAT are loaded for the first small stream and kept for later
  // ones. The root's own chain gives the mini stream, and the mini FAT is an ordinary chain of
  // FMiniFatSectors sectors.
  std::string ReadMini(std::uint32_t start, std::size_t size) {
    if (!FMiniStream) {
      if (FEntries.empty() || FEntries[0].Type != 5 || FEntries[0].Size > TSpreadsheetLimits::PartBytes)
        FBuilder.Damaged();
      FMiniStream = ReadChain(FEntries[0].Start, static_cast<std::size_t>(FEntries[0].Size));
      std::string buffer;
      const auto minifat = Chain(FMiniFatStart, FMiniFatSectors, FFat, FSectors);
      for (const std::uint32_t sector : minifat) {
        Sector(sector, buffer);
        for (std::size_t i = 0; i < FSectorBytes / 4; ++i)
          FMiniFat.push_back(U32(buffer, 4 * i));
      }
    }
    const std::size_t sectors = (size + MiniSectorBytes - 1) / MiniSectorBytes;
    // count is the number of whole mini sectors in the mini stream. Every chained mini sector
    // therefore lies entirely inside it, and append copies a full 64 bytes.
    const auto count = static_cast<std::uint32_t>(FMiniStream->size() / MiniSectorBytes);
    const std::vector<std::uint32_t> chain = Chain(start, sectors, FMiniFat, count);
    if (chain.size() < sectors)
      FBuilder.Damaged();
    std::string data;
    for (const std::uint32_t sector : chain)
      data.append(*FMiniStream, sector * MiniSectorBytes, MiniSectorBytes);
    data.resize(size);
    return data;
  }

  void ReadDirectory() {
    // With 512-byte sectors this allows 16384 directory sectors of four 128-byte entries each.
    const std::size_t limit = MaxDirectoryEntries * 128 / FSectorBytes;
    std::string buffer;
    for (const std::uint32_t sector : Chain(FDirectoryStart, limit, FFat, FSectors)) {
      Sector(sector, buffer);
      for (std::size_t at = 0; at + 128 <= buffer.size(); at += 128) {
        DirectoryEntry entry;
        // The name's byte length is capped at 64, which is 32 UTF-16 units. NUL units, the
        // terminator included, are skipped.
        const std::size_t name_bytes = std::min<std::size_t>(U16(buffer, at + 0x40), 64);
        for (std::size_t i = 0; i + 1 < name_bytes; i += 2)
          if (const auto unit = static_cast<char16_t>(U16(buffer, at + i)); unit != 0)
            entry.Name.push_back(unit);
        entry.Type = static_cast<std::uint8_t>(buffer[at + 0x42]);
        entry.Start = U32(buffer, at + 0x74);
        // Version 3 files may leave junk in the size's high half.
        entry.Size = FSectorBytes == 512 ? U32(buffer, at + 0x78)
                                         : static_cast<std::uint64_t>(U32(buffer, at + 0x78)) |
                                               static_cast<std::uint64_t>(U32(buffer, at + 0x7C)) << 32;
        FEntries.push_back(std::move(entry));
      }
    }
  }

  const Builder& FBuilder;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> FHandle;
  std::FILE* FFile = nullptr;
  std::size_t FSectorBytes = 512;
  std::uint32_t FSectors = 0;
  std::uint32_t FFatSectors = 0, FDirectoryStart = 0, FMiniCutoff = 4096, FMiniFatStart = 0, FMiniFatSectors = 0;
  std::uint32_t FDifatStart = 0, FDifatSectors = 0;
  std::uint32_t FHeaderDifat[109] = {};
  std::vector<std::uint32_t> FFat;
  std::vector<std::uint32_t> FMiniFat;
  std::optional<std::string> FMiniStream;
  std::vector<DirectoryEntry> FEntries;
};

// --- records -------------------------------------------------------------------------------------------------

constexpr std::uint16_t RecFormula = 0x0006, RecEof = 0x000A, RecDateMode = 0x0022, RecFilePass = 0x002F,
                        RecContinue = 0x003C, RecWindow1 = 0x003D, RecBoundSheet = 0x0085, RecMulRk = 0x00BD,
                        RecRString = 0x00D6, RecXf = 0x00E0, RecSst = 0x00FC, RecLabelSst = 0x00FD, RecNumber = 0x0203,
                        RecLabel = 0x0204, RecBoolErr = 0x0205, RecString = 0x0207, RecRk = 0x027E, RecFormat = 0x041E,
                        RecBof = 0x0809;

struct Record {
  std::uint16_t Type = 0;
  std::string_view Data;
};

// Walks records, each a 2-byte type and a 2-byte length followed by that many bytes, from a
// starting offset. The views it hands out point into the stream, which must outlive them.
class Records {
public:
  Records(std::string_view stream, std::size_t at, const Builder& builder)
      : FStream(stream), FAt(at), FBuilder(builder) {}

  // False at the end of the stream.
  bool Next(Record& record) {
    // Fewer than four bytes left ends the walk quietly, while a length that runs past the end is
    // damage.
    if (FAt + 4 > FStream.size())
      return false;
    const std::uint16_t size = U16(FStream, FAt + 2);
    if (FAt + 4 + size > FStream.size())
      FBuilder.Damaged();
    record = {U16(FStream, FAt), FStream.substr(FAt + 4, size)};
    FAt += 4 + size;
    return true;
  }

  // The CONTINUE records right after the one just read.
  std::vector<std::string_view> Continues() {
    std::vector<std::string_view> parts;
    Record record;
    // Peeks at the next record's type, so a record that is not a CONTINUE is left for Next.
    while (FAt + 4 <= FStream.size() && U16(FStream, FAt) == RecContinue && Next(record))
      parts.push_back(record.Data);
    return parts;
  }

private:
  std::string_view FStream;
  std::size_t FAt;
  const Builder& FBuilder;
};

// A record's data and its continuations read as one, except that characters cut by a continuation go on
// after a new flags byte there.
class Segments {
public:
  Segments(std::vector<std::string_view> parts, const Builder& builder) : FParts(std::move(parts)), FBuilder(builder) {}

  // Moves past exhausted and empty parts, so reads resume at the start of the next part.
  bool AtEnd() {
    while (FPart < FParts.size() && FAt >= FParts[FPart].size())
      Advance();
    return FPart >= FParts.size();
  }
  std::uint8_t Byte() {
    if (AtEnd())
      FBuilder.Damaged();
    return static_cast<std::uint8_t>(FParts[FPart][FAt++]);
  }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(U16()) | static_cast<std::uint32_t>(U16()) << 16; }
  // Skip crosses part boundaries without reading a flags byte; only Chars does that.
  void Skip(std::size_t n) {
    while (n > 0) {
      if (AtEnd())
        FBuilder.Damaged();
      const std::size_t step = std::min(n, FParts[FPart].size() - FAt);
      FAt += step;
      n -= step;
    }
  }

  // `count` characters of one byte (Latin-1) or two (UTF-16) each, as UTF-8.
  std::string Chars(std::size_t count, bool wide) {
    std::string out;
    std::u16string units;
    while (count > 0) {
      // Reaching a part's end mid-string moves to the next part and reads its flags byte, whose
      // bit 0 sets the width for the rest. If no part follows, the next pass refuses the file.
      if (FPart < FParts.size() && FAt >= FParts[FPart].size()) {
        Advance();
        if (FPart < FParts.size())
          wide = (Byte() & 1) != 0;
        continue;
      }
      if (FPart >= FParts.size())
        FBuilder.Damaged();
      if (wide) {
        units.push_back(static_cast<char16_t>(U16()));
      } else {
        // UTF-16 units collect until a one-byte character or the end and then convert together, so
        // a surrogate pair within them stays whole.
        if (!units.empty()) {
          out += Utf16ToUtf8(units);
          units.clear();
        }
        // A one-byte character is taken as a Latin-1 code point and appended as UTF-8.
        Utf8Append(out, Byte());
      }
      --count;
    }
    return out + Utf16ToUtf8(units);
  }

private:
  void Advance() {
    ++FPart;
    FAt = 0;
  }

  std::vector<std::string_view> FParts;
  std::size_t FPart = 0;
  std::size_t FAt = 0;
  const Builder& FBuilder;
};

// Any code not listed becomes "#ERR!".
const char* ErrorText(std::uint8_t code) {
  switch (code) {
  case 0x00:
    return "#NULL!";
  case 0x07:
    return "#DIV/0!";
  case 0x0F:
    return "#VALUE!";
  case 0x17:
    return "#REF!";
  case 0x1D:
    return "#NAME?";
  case 0x24:
    return "#NUM!";
  case 0x2A:
    return "#N/A";
  default:
    return "#ERR!";
  }
}

// Bit 1 marks a 30-bit signed integer in the upper bits, shifted down with its sign. Otherwise
// those bits are the top of a double whose low 32 bits are zero. Bit 0 divides the value by 100.
// For example, 0x192 has bit 1 set and bit 0 clear and gives 100; 0x193 gives 1.
double RkValue(std::uint32_t rk) {
  double value = 0;
  if (rk & 2) {
    value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return rk & 1 ? value / 100 : value;
}

struct BoundSheet {
  std::uint32_t Position;
  std::uint8_t Kind; // 0 a worksheet
};

// What the workbook's globals tell about its sheets and cells.
struct Globals {
  bool Biff8 = true;
  bool Date1904 = false;
  std::optional<std::uint16_t> ActiveTab;
  std::vector<BoundSheet> Sheets;
  // Maps a format id to the kind its FORMAT record's code shows; ids without a record fall back to
  // KindOfBuiltInFormat.
  std::map<std::uint16_t, DateKind> Formats;
  // One format id per XF record, in record order, so a cell's XF number indexes it.
  std::vector<std::uint16_t> XfFormats;
  // The shared strings in SST order, which LABELSST indices refer to.
  std::vector<TTextRef> Strings;
};

// Reads the globals substream up to its EOF, then the chosen sheet's substream at the offset its
// BOUNDSHEET record gives.
class XlsReader {
public:
  XlsReader(Builder& builder, std::string stream) : FBuilder(builder), FStream(std::move(stream)) {}

  // The globals must come first, because sheet cells refer to the XF table, the formats and the
  // shared strings.
  void Read(TSheetChoice choice) {
    ReadGlobals();
    const BoundSheet* sheet = Choose(choice);
    if (!sheet)
      FBuilder.Fail("a pasta de trabalho não tem nenhuma planilha");
    ReadSheet(sheet->Position);
  }

private:
  // BIFF8 strings are UTF-16 or Latin-1 by a flags byte; BIFF5 ones are in the workbook's code page (Windows-1252).
  std::string String(Segments& in, bool long_count) {
    // The count is in characters: 16 bits when long_count is set, 8 bits otherwise.
    const std::size_t count = long_count ? in.U16() : in.Byte();
    // BIFF5 strings have no flags byte and take one byte per character.
    if (!FGlobals.Biff8) {
      std::string bytes;
      for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<char>(in.Byte()));
      return AnsiToUtf8(bytes);
    }
    const std::uint8_t flags = in.Byte();
    return in.Chars(count, (flags & 1) != 0);
  }

  // Reads the record's data from at, then any continuation parts, as one string. An at equal to
  // the data size leaves an empty first part, so the string starts in the continuation.
  std::string StringAt(const Record& record, std::size_t at, bool long_count, std::vector<std::string_view> more = {}) {
    if (at > record.Data.size())
      FBuilder.Damaged();
    more.insert(more.begin(), record.Data.substr(at));
    Segments in(std::move(more), FBuilder);
    return String(in, long_count);
  }

  void ReadSharedStrings(const Record& record, Records& records) {
    std::vector<std::string_view> parts = records.Continues();
    parts.insert(parts.begin(), record.Data);
    Segments in(std::move(parts), FBuilder);
    in.Skip(8); // total and unique counts: the strings themselves say how many there are
    while (!in.AtEnd()) {
      // Each entry has a character count and a flags byte: bit 0 for wide characters, bit 3 for a
      // 16-bit run count, bit 2 for a 32-bit extension size. After the characters come 4 bytes per
      // run and then the extension bytes, both skipped.
      const std::size_t count = in.U16();
      const std::uint8_t flags = in.Byte();
      const std::size_t runs = flags & 8 ? in.U16() : 0;
      const std::size_t extension = flags & 4 ? in.U32() : 0;
      const std::string text = in.Chars(count, (flags & 1) != 0);
      in.Skip(4 * runs);
      in.Skip(extension);
      // The reference itself is counted too, besides the text bytes that Keep counts.
      FBuilder.Count(sizeof(TTextRef));
      FGlobals.Strings.push_back(FBuilder.Keep(text));
    }
  }

  void ReadGlobals() {
    Records records(FStream, 0, FBuilder);
    Record record;
    if (!records.Next(record) || record.Type != RecBof || record.Data.size() < 4)
      FBuilder.Fail("o arquivo não é uma planilha do Excel 97-2003 nem do Excel 5.0/95");
    // A BOF version of 0x0600 means BIFF8; any other version is read with BIFF5 strings.
    FGlobals.Biff8 = U16(record.Data, 0) == 0x0600;
    while (records.Next(record) && record.Type != RecEof) {
      const std::string_view d = record.Data;
      switch (record.Type) {
      case RecFilePass:
        // Fail never returns, so no break follows.
        FBuilder.Fail("a planilha está protegida por senha: abra-a no programa de planilhas, retire a senha e "
                      "salve-a de novo");
      case RecDateMode:
        if (d.size() >= 2)
          FGlobals.Date1904 = U16(d, 0) == 1;
        break;
      case RecWindow1:
        // Only the first WINDOW1 record's active tab, at offset 10, is taken.
        if (d.size() >= 12 && !FGlobals.ActiveTab)
          FGlobals.ActiveTab = U16(d, 10);
        break;
      case RecBoundSheet:
        if (d.size() < 6)
          FBuilder.Damaged();
        FBuilder.Count(sizeof(BoundSheet));
        // Offset 0 is the sheet's BOF position in the stream, and byte 5 is its kind.
        FGlobals.Sheets.push_back({U32(d, 0), static_cast<std::uint8_t>(d[5])});
        break;
      case RecFormat:
        if (d.size() < 3)
          FBuilder.Damaged();
        // The id sits at 0 and the code at 2, with a 16-bit count in BIFF8 and an 8-bit one
        // otherwise. A later record with the same id replaces the earlier kind.
        FGlobals.Formats[U16(d, 0)] = KindOfFormatCode(StringAt(record, 2, FGlobals.Biff8));
        break;
      case RecXf:
        if (d.size() < 4)
          FBuilder.Damaged();
        FBuilder.Count(sizeof(std::uint16_t));
        // An XF's format id is at offset 2.
        FGlobals.XfFormats.push_back(U16(d, 2));
        break;
      case RecSst:
        ReadSharedStrings(record, records);
        break;
      default:
        break;
      }
    }
  }

  const BoundSheet* Choose(TSheetChoice choice) const {
    const auto& sheets = FGlobals.Sheets;
    // The active tab wins only when it names an existing worksheet. Otherwise, and always for
    // First, the first worksheet is read.
    if (choice == TSheetChoice::Active && FGlobals.ActiveTab && *FGlobals.ActiveTab < sheets.size() &&
        sheets[*FGlobals.ActiveTab].Kind == 0)
      return &sheets[*FGlobals.ActiveTab];
    for (const BoundSheet& sheet : sheets)
      if (sheet.Kind == 0)
        return &sheet;
    return nullptr;
  }

  // An XF number past the table reads as a plain number. A FORMAT record's kind overrides the
  // built-in meaning of its id.
  DateKind KindOfXf(std::uint16_t xf) const {
    if (xf >= FGlobals.XfFormats.size())
      return DateKind::None;
    const std::uint16_t format = FGlobals.XfFormats[xf];
    if (const auto it = FGlobals.Formats.find(format); it != FGlobals.Formats.end())
      return it->second;
    return KindOfBuiltInFormat(format);
  }

  void Number(std::size_t row, std::size_t column, std::uint16_t xf, double value) {
    const DateKind kind = KindOfXf(xf);
    // Only date-formatted cells are shifted when the workbook uses the 1904 date mode, so plain
    // numbers keep their values.
    FBuilder.PutNumber(row, column, kind != DateKind::None && FGlobals.Date1904 ? value + 1462 : value, kind);
  }

  // A formula's cached result: a number, or (marked by 0xFFFF in its last two bytes) a text that follows in a
  // STRING record, a Boolean, an error or an empty text.
  void Formula(const Record& record, std::optional<std::pair<std::size_t, std::size_t>>& pending) {
    const std::string_view d = record.Data;
    if (d.size() < 14)
      FBuilder.Damaged();
    const std::size_t row = U16(d, 0), column = U16(d, 2);
    // When bytes 12 and 13 are not 0xFFFF, bytes 6 to 13 hold the result as a double, which is put
    // like a NUMBER with the XF at 4.
    if (U16(d, 12) != 0xFFFF) {
      Number(row, column, U16(d, 4), F64(d, 6));
      return;
    }
    // Byte 6 gives the result's kind and byte 8 its value. A text result waits for the STRING
    // record, and any other kind puts an empty Value, which the builder drops.
    switch (static_cast<std::uint8_t>(d[6])) {
    case 0:
      pending.emplace(row, column);
      break;
    case 1:
      FBuilder.Put(row, column, d[8] ? "True" : "False");
      break;
    case 2:
      FBuilder.Put(row, column, ErrorText(static_cast<std::uint8_t>(d[8])), TCellState::Error);
      break;
    default:
      FBuilder.Put(row, column, std::string_view(), TCellState::Value);
      break;
    }
  }

  void ReadSheet(std::uint32_t position) {
    Records records(FStream, position, FBuilder);
    Record record;
    // The offset comes from the file, so it is checked against the stream first, and the record
    // there must be a BOF.
    if (position >= FStream.size() || !records.Next(record) || record.Type != RecBof)
      FBuilder.Damaged();
    // Cells past 65536 rows or 256 columns are treated as damage rather than growth.
    FBuilder.SetSheetLimits(65536, 256);
    // A string formula whose text is still to come.
    std::optional<std::pair<std::size_t, std::size_t>> pending;
    // A string formula whose STRING record has not come by the next cell record is stored as
    // NoResult with empty text. Records that are not cells leave it pending.
    const auto unresolved = [&] {
      if (pending)
        FBuilder.Put(pending->first, pending->second, std::string_view(), TCellState::NoResult);
      pending.reset();
    };
    int depth = 1; // embedded charts are substreams of their own, with cells of their own
    while (depth > 0 && records.Next(record)) {
      const std::string_view d = record.Data;
      // The BOF and EOF records of embedded substreams only adjust the depth; they neither settle
      // nor cancel a pending formula.
      if (record.Type == RecBof) {
        ++depth;
        continue;
      }
      if (record.Type == RecEof) {
        --depth;
        continue;
      }
      if (depth != 1)
        continue;
      switch (record.Type) {
      case RecNumber:
        if (d.size() < 14)
          FBuilder.Damaged();
        unresolved();
        Number(U16(d, 0), U16(d, 2), U16(d, 4), F64(d, 6));
        break;
      case RecRk:
        if (d.size() < 10)
          FBuilder.Damaged();
        unresolved();
        Number(U16(d, 0), U16(d, 2), U16(d, 4), RkValue(U32(d, 6)));
        break;
      case RecMulRk: {
        // The layout is row, first column, then 6 bytes of XF and RK per cell, and finally a
        // 2-byte last column that is not used. For example, 18 bytes hold (18 - 6) / 6 = 2 cells,
        // at columns first and first + 1.
        if (d.size() < 6 || (d.size() - 6) % 6 != 0)
          FBuilder.Damaged();
        unresolved();
        const std::size_t row = U16(d, 0), first = U16(d, 2);
        for (std::size_t i = 0; 4 + 6 * i + 6 <= d.size() - 2; ++i)
          Number(row, first + i, U16(d, 4 + 6 * i), RkValue(U32(d, 6 + 6 * i)));
        break;
      }
      case RecLabelSst: {
        if (d.size() < 10)
          FBuilder.Damaged();
        unresolved();
        // The index refers to the SST read with the globals; without an SST, any index is damage.
        const std::uint32_t index = U32(d, 6);
        if (index >= FGlobals.Strings.size())
          FBuilder.Damaged();
        FBuilder.Put(U16(d, 0), U16(d, 2), FGlobals.Strings[index]);
        break;
      }
      case RecLabel:
      case RecRString:
        if (d.size() < 8)
          FBuilder.Damaged();
        unresolved();
        // The text has a 16-bit count at offset 6 and may continue across CONTINUE records. For
        // RSTRING, whatever follows the text is not read.
        FBuilder.Put(U16(d, 0), U16(d, 2), StringAt(record, 6, true, records.Continues()));
        break;
      case RecBoolErr:
        if (d.size() < 8)
          FBuilder.Damaged();
        unresolved();
        // A set byte 7 means byte 6 is an error code; otherwise byte 6 is a Boolean.
        if (d[7])
          FBuilder.Put(U16(d, 0), U16(d, 2), ErrorText(static_cast<std::uint8_t>(d[6])), TCellState::Error);
        else
          FBuilder.Put(U16(d, 0), U16(d, 2), d[6] ? "True" : "False");
        break;
      case RecFormula:
        // A new formula first settles any older pending one.
        unresolved();
        Formula(record, pending);
        break;
      case RecString:
        // A STRING record without a pending formula is ignored.
        if (pending) {
          FBuilder.Put(pending->first, pending->second, StringAt(record, 0, true, records.Continues()));
          pending.reset();
        }
        break;
      default:
        break;
      }
    }
    // A formula still pending at the sheet's end also becomes NoResult.
    unresolved();
  }

  Builder& FBuilder;
  std::string FStream;
  Globals FGlobals;
};

} // namespace

// The compound file lives only inside the block, so the file is closed before the records are
// parsed from the stream copy.
void LoadXls(Builder& builder, TSheetChoice choice) {
  std::string stream;
  {
    CompoundFile file(builder);
    // An EncryptedPackage stream is refused as password protection before any workbook stream is
    // looked for.
    if (file.Find(u"EncryptedPackage"))
      builder.Fail("a planilha está protegida por senha: abra-a no programa de planilhas, retire a senha e salve-a "
                   "de novo");
    // The stream named "Workbook" is tried first, then "Book".
    const DirectoryEntry* workbook = file.Find(u"Workbook");
    if (!workbook)
      workbook = file.Find(u"Book");
    if (!workbook)
      builder.Fail("o arquivo não é uma planilha do Excel (.xls, .xlsx ou .xlsm)");
    stream = file.Read(*workbook);
  }
  XlsReader(builder, std::move(stream)).Read(choice);
}

} // namespace kelda::sheet
