/*
 * Makes a commit that writes several attached database files come out whole after a crash. UndoLog
 * hooks SQLite's pre-update callback and, while recording inside a transaction, notes how to put
 * each row back: runs of inserted rowids, whole old rows for deletes and updates that move a row,
 * and only the changed columns for updates in place. Before the commit, Prepare stamps every
 * touched file with a random transaction id and writes the encoded log to an undo file; Finish
 * syncs the files and deletes it. Later, Pending lists leftover undo files and Recover decodes
 * one; if only some files carry the id, it replays the log backwards on those files with Restorer
 * and removes their marks.
 */
#include "platform/engine/internal/shared_commit.h"

#include "platform/engine/internal/engine_core.h"
#include "platform/engine/session.h"

// The library is built with the hook; its header declares it only when asked.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>

namespace kelda::engine {

namespace {

// Every undo file starts with these bytes; Decode rejects a file whose first bytes differ.
constexpr std::string_view UndoMagic = "KELDA-UNDO 1\n";
// An undo file's name is this prefix plus the transaction id in 16 hex digits, and Pending finds
// undo files by it.
constexpr std::string_view UndoPrefix = "kelda-undo-";

// Reports a failed system call with the path and errno's text, so it must be called right after
// the failing call, while errno still holds that call's error.
[[noreturn]] void RaiseSystem(const std::string& what, const std::string& path) {
  RaiseOracle(ora::Internal, "não foi possível " + what + " " + path + ": " + std::strerror(errno));
}

// ---- the undo file's bytes

class Writer {
public:
  // Integers go out low byte first: 258 becomes 02 01 followed by six zero bytes.
  void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
      out_.push_back(static_cast<char>(v >> (8 * i)));
  }
  // A negative value keeps its two's-complement bits, so -1 is eight 0xFF bytes and the reader's
  // I64 returns -1.
  void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
  // Length-prefixed: eight bytes of size, then the bytes themselves, so embedded zero bytes
  // survive.
  void Text(std::string_view s) {
    U64(s.size());
    out_.append(s);
  }
  // One type byte, then the payload; a null writes only its type byte.
  void Value(const UndoValue& v) {
    U8(static_cast<std::uint8_t>(v.Type));
    if (v.Type == SQLITE_INTEGER) {
      I64(v.Integer);
    } else if (v.Type == SQLITE_FLOAT) {
      // The double is stored as its exact bits, so -0.0 and NaN payloads come back unchanged.
      std::uint64_t bits;
      std::memcpy(&bits, &v.Real, sizeof bits);
      U64(bits);
    } else if (v.Type == SQLITE_TEXT || v.Type == SQLITE_BLOB) {
      Text(v.Bytes);
    }
  }
  // Returned by reference so Encode can append the magic directly and move the finished buffer
  // out.
  std::string& Bytes() { return out_; }

private:
  std::string out_;
};

class Reader {
public:
  // Keeps a reference to path, so that string must outlive the reader; the path is used only in
  // the error message.
  Reader(std::string_view in, const std::string& path) : in_(in), path_(path) {}
  std::uint8_t U8() {
    Need(1);
    return static_cast<std::uint8_t>(in_[at_++]);
  }
  // Each read checks the bytes that remain first, so a short file ends in Bad instead of reading
  // past the view.
  std::uint64_t U64() {
    Need(8);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
      v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in_[at_ + i])) << (8 * i);
    at_ += 8;
    return v;
  }
  std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
  std::string Text() {
    std::uint64_t size = U64();
    // A huge size read from a damaged file fails here, before any string is allocated.
    Need(size);
    std::string s(in_.substr(at_, size));
    at_ += size;
    return s;
  }
  UndoValue Value() {
    UndoValue v;
    v.Type = U8();
    if (v.Type == SQLITE_INTEGER) {
      v.Integer = I64();
    } else if (v.Type == SQLITE_FLOAT) {
      std::uint64_t bits = U64();
      std::memcpy(&v.Real, &bits, sizeof bits);
    } else if (v.Type == SQLITE_TEXT || v.Type == SQLITE_BLOB) {
      v.Bytes = Text();
    } else if (v.Type != SQLITE_NULL) {
      Bad();
    }
    return v;
  }
  // Compared as n > remaining rather than at_ + n > size, so a size near 2^64 cannot wrap the sum.
  void Need(std::uint64_t n) const {
    if (n > in_.size() - at_)
      Bad();
  }
  [[noreturn]] void Bad() const { RaiseOracle(ora::Internal, "o arquivo de desfazer " + path_ + " está danificado"); }

private:
  std::string_view in_;
  const std::string& path_;
  std::size_t at_ = 0;
};

// The decoded undo file: the id, the files to check for the mark, the tables that ops refer to by
// position, and the ops in the order they were recorded.
struct UndoFile {
  std::uint64_t txid = 0;
  std::vector<std::string> files;
  std::vector<std::pair<std::string, std::string>> tables;
  std::vector<UndoLog::Op> ops;
};

UndoFile Decode(std::string_view bytes, const std::string& path) {
  Reader r(bytes, path);
  // r is used only to raise Bad with the path; body starts reading after the magic.
  if (bytes.substr(0, UndoMagic.size()) != UndoMagic)
    r.Bad();
  Reader body(bytes.substr(UndoMagic.size()), path);
  UndoFile u;
  u.txid = body.U64();
  // Each section is a count followed by that many entries, in the order Encode wrote them.
  for (std::uint64_t n = body.U64(); n > 0; --n)
    u.files.push_back(body.Text());
  for (std::uint64_t n = body.U64(); n > 0; --n) {
    std::string file = body.Text();
    u.tables.emplace_back(std::move(file), body.Text());
  }
  for (std::uint64_t n = body.U64(); n > 0; --n) {
    UndoLog::Op op{static_cast<UndoLog::Kind>(body.U8()), static_cast<std::uint32_t>(body.U64()), 0, 0, {}};
    op.first = body.I64();
    op.last = body.I64();
    // The table index must name a decoded table and the kind must be within the enum's range
    // before Recover relies on either.
    if (op.table >= u.tables.size() || op.kind < UndoLog::Kind::Inserted || op.kind > UndoLog::Kind::Changed)
      body.Bad();
    for (std::uint64_t c = body.U64(); c > 0; --c) {
      // Only Changed values carry a column number; for the other kinds the values are the whole
      // row in column order.
      const std::uint64_t column = op.kind == UndoLog::Kind::Changed ? body.U64() : 0;
      // 32767 is SQLite's upper limit on the number of columns in a table.
      if (column > 32767) // SQLite's most columns
        body.Bad();
      op.old.push_back(body.Value());
      if (op.kind == UndoLog::Kind::Changed)
        op.old.back().Column = static_cast<int>(column);
    }
    u.ops.push_back(std::move(op));
  }
  return u;
}

// ---- files

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  // write may take fewer bytes than asked, so this loops until every byte is written; an
  // interrupted call is retried, and a failing or zero-byte write raises.
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      RaiseSystem("gravar", path);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Syncs a file or a directory by path, opened with the given flags; a path that cannot be opened
// is skipped.
void SyncPath(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0)
    return; // nothing there to sync
  ::fsync(fd);
  ::close(fd);
}

// The file appears whole, on disk, or not at all.
void WriteWhole(const std::string& path, std::string_view bytes) {
  // Writes to path.tmp, syncs it, then renames it over path, so a reader sees either the old file
  // or the complete new one.
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    RaiseSystem("criar", temp);
  try {
    WriteAll(fd, bytes, temp);
    if (::fsync(fd) != 0)
      RaiseSystem("gravar", temp);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    // The partial temporary file is removed before the error is passed on.
    throw;
  }
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    RaiseSystem("criar", path);
  }
  // Syncing the folder makes the rename itself last on disk, not only the file's bytes.
  SyncPath(std::filesystem::path(path).parent_path().string(), O_RDONLY | O_DIRECTORY);
}

// Returns false only when the file does not exist; any other open or read failure raises.
bool ReadWhole(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT)
      return false; // another session finished it
    RaiseSystem("ler", path);
  }
  // Reads in 64 KiB chunks until end of file, appending each chunk to out.
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      ::close(fd);
      RaiseSystem("ler", path);
    }
    if (n == 0)
      break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

std::uint64_t NewTransactionId() {
  // Seeded once per process from the random device mixed with the pid, so two processes are
  // unlikely to draw the same ids.
  static std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
  // The top bit is cleared so the id fits a signed 64-bit INTEGER, and Marked's cast back to
  // unsigned compares equal.
  return random() & 0x7fffffffffffffffULL; // an SQLite INTEGER
}

// ---- putting rows back

class Restorer {
public:
  // One Restorer serves one recovery: it caches column lists per table and prepared statements by
  // SQL text, and finalizes the statements when it is destroyed.
  explicit Restorer(Session& session) : session_(session), db_(session.Handle()) {}
  ~Restorer() {
    for (auto& [key, stmt] : statements_)
      sqlite3_finalize(stmt);
  }
  // A copy would finalize the same statements a second time, so copying is not allowed.
  Restorer(const Restorer&) = delete;
  Restorer& operator=(const Restorer&) = delete;

  // Inserted deletes the whole rowid run; Changed resets the noted columns; Deleted and Updated
  // reinsert the old row under its old rowid, and an update that moved the row first deletes its
  // new rowid: an update from rowid 5 to 9 deletes 9, then writes the old values back at 5.
  void Undo(const UndoLog::Op& op, const std::pair<std::string, std::string>& table) {
    if (op.kind == UndoLog::Kind::Inserted) {
      Run(table, "DELETE FROM " + Name(table) + " WHERE rowid BETWEEN ?1 AND ?2", {op.first, op.last});
      return;
    }
    if (op.kind == UndoLog::Kind::Changed) {
      Change(table, op.first, op.old);
      return;
    }
    if (op.kind == UndoLog::Kind::Updated && op.first != op.last)
      Run(table, "DELETE FROM " + Name(table) + " WHERE rowid BETWEEN ?1 AND ?2", {op.last, op.last});
    Restore(table, op.first, op.old);
  }

private:
  struct Columns {
    std::vector<std::string> names;
    // -1 means no such column; otherwise this is the index of the column that is the rowid, which
    // Restore leaves out because the rowid is bound on its own.
    int rowidAlias = -1; // an INTEGER PRIMARY KEY is the rowid itself
  };

  static std::string Name(const std::pair<std::string, std::string>& table) {
    return QuoteId(table.first) + "." + QuoteId(table.second);
  }

  const Columns& ColumnsOf(const std::pair<std::string, std::string>& table) {
    auto it = columns_.find(table);
    if (it != columns_.end())
      return it->second;
    Columns c;
    sqlite3_stmt* info = Prepared("PRAGMA " + QuoteId(table.first) + ".table_info(" + QuoteId(table.second) + ")");
    int keys = 0, integerKey = -1;
    while (sqlite3_step(info) == SQLITE_ROW) {
      const char* type = reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
      if (sqlite3_column_int(info, 5) > 0) {
        ++keys;
        if (type && UpperCase(type) == "INTEGER")
          integerKey = static_cast<int>(c.names.size());
      }
      c.names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
    }
    // Reset so the cached statement is ready whenever Prepared hands it out again.
    sqlite3_reset(info);
    // Only a key of one column declared INTEGER is the rowid; a key over (a INTEGER, b) leaves -1.
    c.rowidAlias = keys == 1 ? integerKey : -1;
    return columns_.emplace(table, std::move(c)).first->second;
  }

  // The row as it was before the transaction, under its old rowid.
  void Restore(const std::pair<std::string, std::string>& table, std::int64_t rowid,
               const std::vector<UndoValue>& old) {
    const Columns& c = ColumnsOf(table);
    // The recorded row must have as many values as the table now has columns, or the values cannot
    // be placed.
    if (c.names.size() != old.size())
      Fail(table, "as colunas da tabela mudaram");
    // A slot is the column index plus 2, and the rowid column's slot is skipped: for (id INTEGER
    // PRIMARY KEY, a, b) the SQL names rowid, a, b with ?1, ?3, ?4.
    std::string names = "rowid", slots = "?1";
    for (std::size_t i = 0; i < c.names.size(); ++i)
      if (static_cast<int>(i) != c.rowidAlias) {
        names += ", " + QuoteId(c.names[i]);
        slots += ", ?" + std::to_string(i + 2);
      }
    // OR REPLACE overwrites a row that now holds the old rowid, and inserts the row if it was
    // deleted.
    sqlite3_stmt* stmt = Prepared("INSERT OR REPLACE INTO " + Name(table) + " (" + names + ") VALUES (" + slots + ")");
    sqlite3_bind_int64(stmt, 1, rowid);
    for (std::size_t i = 0; i < old.size(); ++i) {
      const int slot = static_cast<int>(i + 2);
      if (static_cast<int>(i) == c.rowidAlias)
        continue;
      Bind(stmt, slot, old[i]);
    }
    Step(table, stmt);
  }

  // The columns a change in place gave new values, given their old ones back.
  void Change(const std::pair<std::string, std::string>& table, std::int64_t rowid, const std::vector<UndoValue>& old) {
    // A Changed op with no columns needs no statement.
    if (old.empty())
      return;
    const Columns& c = ColumnsOf(table);
    std::string sets;
    for (const UndoValue& v : old) {
      if (v.Column < 0 || static_cast<std::size_t>(v.Column) >= c.names.size())
        Fail(table, "as colunas da tabela mudaram");
      // Each value's slot is its place in old plus 2, matching the bind loop below: old values for
      // columns 3 and 1 give SET col3 = ?2, col1 = ?3.
      sets += (sets.empty() ? "" : ", ") + QuoteId(c.names[static_cast<std::size_t>(v.Column)]) + " = ?" +
              std::to_string(&v - old.data() + 2);
    }
    sqlite3_stmt* stmt = Prepared("UPDATE " + Name(table) + " SET " + sets + " WHERE rowid = ?1");
    sqlite3_bind_int64(stmt, 1, rowid);
    for (std::size_t i = 0; i < old.size(); ++i)
      Bind(stmt, static_cast<int>(i + 2), old[i]);
    Step(table, stmt);
  }

  // SQLITE_STATIC means SQLite does not copy the bytes, so the UndoValue must stay alive until
  // Step has run the statement and cleared its bindings.
  static void Bind(sqlite3_stmt* stmt, int slot, const UndoValue& v) {
    if (v.Type == SQLITE_INTEGER)
      sqlite3_bind_int64(stmt, slot, v.Integer);
    else if (v.Type == SQLITE_FLOAT)
      sqlite3_bind_double(stmt, slot, v.Real);
    else if (v.Type == SQLITE_TEXT)
      sqlite3_bind_text64(stmt, slot, v.Bytes.data(), v.Bytes.size(), SQLITE_STATIC, SQLITE_UTF8);
    else if (v.Type == SQLITE_BLOB)
      sqlite3_bind_blob64(stmt, slot, v.Bytes.data(), v.Bytes.size(), SQLITE_STATIC);
    else
      sqlite3_bind_null(stmt, slot);
  }

  void Run(const std::pair<std::string, std::string>& table, const std::string& sql,
           std::initializer_list<std::int64_t> values) {
    // The values are bound to ?1, ?2 and so on, in order.
    sqlite3_stmt* stmt = Prepared(sql);
    int slot = 1;
    for (std::int64_t v : values)
      sqlite3_bind_int64(stmt, slot++, v);
    Step(table, stmt);
  }

  // The statement is reset and its bindings cleared even when the step fails, so the cached
  // statement keeps no pointers into values after Step returns.
  void Step(const std::pair<std::string, std::string>& table, sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE)
      Fail(table, sqlite3_errmsg(db_));
  }

  // Statements are cached by their exact SQL, so a table's DELETE or INSERT is prepared once
  // however many ops use it.
  sqlite3_stmt* Prepared(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end())
      return it->second;
    sqlite3_stmt* stmt = nullptr;
    // If a statement cannot be prepared, for example because the table is gone, the whole recovery
    // stops.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      std::string message = sqlite3_errmsg(db_);
      sqlite3_finalize(stmt);
      RaiseOracle(ora::Internal, "não foi possível desfazer a gravação interrompida: " + message);
    }
    return statements_.emplace(sql, stmt).first->second;
  }

  [[noreturn]] void Fail(const std::pair<std::string, std::string>& table, const std::string& why) {
    RaiseOracle(ora::Internal, "não foi possível desfazer a gravação interrompida em " + table.first + "." +
                                   table.second + ": " + why);
  }

  Session& session_;
  sqlite3* db_;
  std::map<std::pair<std::string, std::string>, Columns> columns_;
  std::map<std::string, sqlite3_stmt*> statements_;
};

// True when row 1 of the file's KELDA$COMMIT table holds txid; a file that lacks that table fails
// to prepare and counts as unmarked.
bool Marked(Session& session, const std::string& file, std::uint64_t txid) {
  Variant mark;
  sqlite3_stmt* stmt = nullptr;
  std::string sql = "SELECT TXID FROM " + QuoteId(file) + ".\"KELDA$COMMIT\" WHERE ID = 1";
  if (sqlite3_prepare_v2(session.Handle(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return false; // a file that never took a mark
  }
  // The stored signed INTEGER is cast back to unsigned to compare with the id, which
  // NewTransactionId keeps below 2^63.
  bool marked = sqlite3_step(stmt) == SQLITE_ROW && static_cast<std::uint64_t>(sqlite3_column_int64(stmt, 0)) == txid;
  sqlite3_finalize(stmt);
  return marked;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// UndoLog

UndoLog::UndoLog(sqlite3* db) : db_(db) {
  // Registers this object as the hook's context, so the UndoLog must stay at one address while it
  // is registered.
  sqlite3_preupdate_hook(db_, &UndoLog::Hook, this);
}

UndoLog::~UndoLog() {
  // Unhooked so SQLite never calls Hook on a destroyed log.
  sqlite3_preupdate_hook(db_, nullptr, nullptr);
}

// The table list is cleared together with the ops, because ops refer to tables by index.
void UndoLog::Clear() {
  ops_.clear();
  ops_.shrink_to_fit(); // a large import's log goes back
  tables_.clear();
  tableIndex_.clear();
  lastFile_.clear();
  lastTable_.clear();
  mergeFloor_ = 0;
}

// Keeps only the first size ops and sets the merge floor at the new end, so no later insert
// extends an op kept here.
void UndoLog::Truncate(std::size_t size) {
  if (size < ops_.size())
    ops_.resize(size);
  mergeFloor_ = ops_.size();
}

// The distinct files the ops touch, sorted by name.
std::vector<std::string> UndoLog::Files() const {
  std::set<std::string> files;
  for (const Op& op : ops_)
    files.insert(tables_[op.table].first);
  return {files.begin(), files.end()};
}

void UndoLog::Hook(void* self, sqlite3* db, int op, const char* schema, const char* table, long long oldKey,
                   long long newKey) {
  auto* log = static_cast<UndoLog*>(self);
  // Outside a transaction a statement writes one file, and WAL commits that whole.
  if (!log->recording_ || sqlite3_get_autocommit(db))
    return;
  // The temp schema, the engine's own KELDA$ tables and SQLite's internal tables are never noted,
  // so writing the commit mark is not noted either.
  if (std::strcmp(schema, "temp") == 0 || std::strncmp(table, "KELDA$", 6) == 0 ||
      std::strncmp(table, "sqlite_", 7) == 0)
    return;
  log->Record(op, schema, table, oldKey, newKey);
}

// Maps a schema and table to a fixed index into tables_; the last pair is remembered, so a run of
// writes to one table skips the map lookup.
std::uint32_t UndoLog::TableIndex(const char* schema, const char* table) {
  // The emptiness check covers the first call, before any pair has been remembered.
  if (!tables_.empty() && lastFile_ == schema && lastTable_ == table)
    return lastIndex_;
  lastFile_ = schema;
  lastTable_ = table;
  auto key = std::make_pair(lastFile_, lastTable_);
  auto it = tableIndex_.find(key);
  if (it == tableIndex_.end()) {
    it = tableIndex_.emplace(key, static_cast<std::uint32_t>(tables_.size())).first;
    tables_.push_back(key);
  }
  lastIndex_ = it->second;
  return lastIndex_;
}

// Whether the last note already puts the row back as the transaction found it: a row it inserted goes by its
// deletion whatever it holds, a row noted changed or deleted by the values it had before. Later notes of that
// row would be undone first and then overwritten by it; and no savepoint rolled back drops it without them.
bool UndoLog::Noted(std::uint32_t table, std::int64_t rowid) const {
  if (ops_.empty() || ops_.back().table != table)
    return false;
  const Op& last = ops_.back();
  switch (last.kind) {
  case Kind::Inserted:
    // An op for rowids 10 to 14 already covers a write to row 12.
    return last.first <= rowid && rowid <= last.last;
  case Kind::Deleted: // a row noted deleted that is there to change is one whose value is written in pieces
    return last.first == rowid;
  case Kind::Updated:
    return last.last == rowid;
  case Kind::Changed: // the columns of one change alone
    return false;
  }
  return false;
}

namespace {

// Copies the value out of SQLite so it outlives the hook; text and blob are copied by byte length,
// so embedded zeros stay.
UndoValue Copied(sqlite3_value* v) {
  UndoValue out;
  out.Type = sqlite3_value_type(v);
  if (out.Type == SQLITE_INTEGER) {
    out.Integer = sqlite3_value_int64(v);
  } else if (out.Type == SQLITE_FLOAT) {
    out.Real = sqlite3_value_double(v);
  } else if (out.Type == SQLITE_TEXT || out.Type == SQLITE_BLOB) {
    const void* bytes =
        out.Type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
    out.Bytes.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(sqlite3_value_bytes(v)));
  }
  return out;
}

// The same value to the bit: a change of 0.0 to -0.0 or of 1 to 1.0 is a change.
bool Same(sqlite3_value* a, sqlite3_value* b) {
  const int type = sqlite3_value_type(a);
  if (type != sqlite3_value_type(b))
    return false;
  if (type == SQLITE_INTEGER)
    return sqlite3_value_int64(a) == sqlite3_value_int64(b);
  if (type == SQLITE_FLOAT) {
    return std::bit_cast<std::uint64_t>(sqlite3_value_double(a)) ==
           std::bit_cast<std::uint64_t>(sqlite3_value_double(b));
  }
  if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
    const void* x = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(a)) : sqlite3_value_blob(a);
    const void* y = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(b)) : sqlite3_value_blob(b);
    const int n = sqlite3_value_bytes(a);
    // With n == 0 the pointers may be null, so memcmp is skipped.
    return n == sqlite3_value_bytes(b) && (n == 0 || std::memcmp(x, y, static_cast<std::size_t>(n)) == 0);
  }
  return true; // both null
}

} // namespace

// An update under the row's own rowid: the old values of the columns it changes. False when SQLite cannot
// tell a column's values (nothing noted then: the caller notes the whole row).
bool UndoLog::NoteChanged(std::uint32_t table, std::int64_t rowid) {
  // first and last are both the rowid; Noted never treats a Changed op as covering a row, so each
  // later update notes its own columns.
  Op o{Kind::Changed, table, rowid, rowid, {}};
  const int n = sqlite3_preupdate_count(db_);
  for (int i = 0; i < n; ++i) {
    sqlite3_value *before = nullptr, *after = nullptr;
    // If any column's old or new value cannot be read, nothing is pushed and false tells Record to
    // copy the whole row.
    if (sqlite3_preupdate_old(db_, i, &before) != SQLITE_OK || sqlite3_preupdate_new(db_, i, &after) != SQLITE_OK ||
        !before || !after)
      return false;
    if (Same(before, after))
      continue;
    o.old.push_back(Copied(before));
    o.old.back().Column = i;
  }
  // An update that changed no column leaves no op.
  if (!o.old.empty())
    ops_.push_back(std::move(o));
  return true;
}

// Inserts merge into runs, a row just noted is skipped, updates in place keep only the columns
// they change, and every other write copies each old column.
void UndoLog::Record(int op, const char* schema, const char* table, std::int64_t oldKey, std::int64_t newKey) {
  const std::uint32_t t = TableIndex(schema, table);
  if (op == SQLITE_INSERT) {
    // An import inserts rowids one after another: one op for the run.
    if (ops_.size() > mergeFloor_ && ops_.back().kind == Kind::Inserted && ops_.back().table == t &&
        ops_.back().last + 1 == newKey) {
      ops_.back().last = newKey;
      return;
    }
    ops_.push_back({Kind::Inserted, t, newKey, newKey, {}});
    return;
  }
  // A large value written in pieces changes its row once a piece: noted once, not a copy of the row each time.
  if (oldKey == newKey && Noted(t, oldKey))
    return;
  if (op == SQLITE_UPDATE && oldKey == newKey && NoteChanged(t, oldKey))
    return;
  // Reached by deletes, by updates that move a row to a new rowid, and by updates in place when
  // NoteChanged returned false.
  Op o{op == SQLITE_DELETE ? Kind::Deleted : Kind::Updated, t, oldKey, newKey, {}};
  const int n = sqlite3_preupdate_count(db_);
  o.old.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    sqlite3_value* v = nullptr;
    if (sqlite3_preupdate_old(db_, i, &v) == SQLITE_OK && v)
      o.old[static_cast<std::size_t>(i)] = Copied(v);
  }
  ops_.push_back(std::move(o));
}

// Writes what Decode reads: the magic, the id, the files, the tables, then each op as kind, table
// index, first, last and value count, followed by its values, each Changed value preceded by its
// column number.
std::string UndoLog::Encode(std::uint64_t txid) const {
  Writer w;
  w.Bytes().append(UndoMagic);
  w.U64(txid);
  // Recover checks these files for the mark, and Prepare marks the same list, since both come from
  // Files().
  std::vector<std::string> files = Files();
  w.U64(files.size());
  for (const auto& f : files)
    w.Text(f);
  w.U64(tables_.size());
  for (const auto& [file, table] : tables_) {
    w.Text(file);
    w.Text(table);
  }
  w.U64(ops_.size());
  for (const Op& op : ops_) {
    w.U8(static_cast<std::uint8_t>(op.kind));
    w.U64(op.table);
    w.I64(op.first);
    w.I64(op.last);
    w.U64(op.old.size());
    for (const auto& v : op.old) {
      if (op.kind == Kind::Changed)
        w.U64(static_cast<std::uint64_t>(v.Column));
      w.Value(v);
    }
  }
  return std::move(w.Bytes());
}

// Returns false and writes nothing when fewer than two files were touched or the session has no
// folder.
bool UndoLog::Prepare(Session& session) {
  const std::vector<std::string> files = Files();
  if (files.size() < 2 || session.Folder().empty())
    return false;
  // The mark is written inside the transaction, so it reaches each file with that file's part of
  // the commit.
  const std::uint64_t txid = NewTransactionId();
  for (const auto& file : files)
    session.ExecNative("INSERT OR REPLACE INTO " + QuoteId(file) + ".\"KELDA$COMMIT\" (ID, TXID) VALUES (1, " +
                       std::to_string(txid) + ")");
  char name[40];
  // txid 255 gives the name kelda-undo-00000000000000ff.
  std::snprintf(name, sizeof name, "%s%016llx", std::string(UndoPrefix).c_str(), static_cast<unsigned long long>(txid));
  undoPath_ = (std::filesystem::path(session.Folder()) / name).string();
  // The undo file is whole on disk before the commit starts, so Recover finds it if the process
  // stops partway.
  WriteWhole(undoPath_, Encode(txid));
  return true;
}

void UndoLog::Finish() {
  // The files' commits reach the disk before the undo that could put them back goes.
  for (const auto& file : Files()) {
    // A file with no name on disk is skipped.
    const char* path = sqlite3_db_filename(db_, file.c_str());
    if (path && *path) {
      SyncPath(std::string(path) + "-wal", O_RDONLY);
      SyncPath(path, O_RDONLY);
    }
  }
  if (!undoPath_.empty())
    ::unlink(undoPath_.c_str());
  undoPath_.clear();
  // Clearing also empties the table list, so the log starts fresh for the next transaction.
  Clear();
}

// Lists undo files in folder; names containing a dot, such as a .tmp left by WriteWhole, are
// skipped, and a folder that cannot be opened gives an empty list.
std::vector<std::string> UndoLog::Pending(const std::string& folder) {
  std::vector<std::string> found;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir)
    return found;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.substr(0, UndoPrefix.size()) == UndoPrefix && name.find('.') == std::string_view::npos)
      found.push_back((std::filesystem::path(folder) / std::string(name)).string());
  }
  ::closedir(dir);
  // Sorted by name, so the order does not depend on readdir.
  std::sort(found.begin(), found.end());
  return found;
}

void UndoLog::Recover(Session& session, const std::string& undoPath) {
  std::string bytes;
  // A file that is already gone leaves nothing to recover.
  if (!ReadWhole(undoPath, bytes))
    return;
  UndoFile undo = Decode(bytes, undoPath);
  std::set<std::string> marked;
  for (const auto& file : undo.files)
    if (Marked(session, file, undo.txid))
      marked.insert(file);
  // Every file took its mark: the commit was whole. None did: nothing of it reached the files.
  if (marked.empty() || marked.size() == undo.files.size())
    return;
  Restorer restorer(session);
  // Ops run newest first, so each row passes back through its states in reverse and ends as the
  // transaction found it; only marked files are touched, because the others never took the commit.
  for (auto op = undo.ops.rbegin(); op != undo.ops.rend(); ++op)
    if (marked.count(undo.tables[op->table].first))
      restorer.Undo(*op, undo.tables[op->table]);
  // A file put back loses its mark in the same commit, so a crash now leaves a state this undoes again.
  for (const auto& file : marked)
    session.ExecNative("DELETE FROM " + QuoteId(file) + ".\"KELDA$COMMIT\"");
}

} // namespace kelda::engine
