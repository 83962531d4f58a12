#include "platform/engine/internal/sequence_store.h"

#include "platform/engine/internal/engine_core.h"
#include "platform/engine/internal/folder_files.h"
#include "platform/sys/system_error.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

namespace kelda::engine {

namespace {
// NEXT_VALUE is the first value no session has reserved; CACHE_SIZE how many a block reserves.
constexpr const char* TableSql = "CREATE TABLE DRAWN (SCHEMA TEXT NOT NULL, NAME TEXT NOT NULL, NEXT_VALUE INTEGER "
                                 "NOT NULL, CACHE_SIZE INTEGER NOT NULL DEFAULT 20, PRIMARY KEY (SCHEMA, NAME))";
constexpr const char* ReadSql = "SELECT NEXT_VALUE, CACHE_SIZE FROM DRAWN WHERE SCHEMA = ?1 AND NAME = ?2";
constexpr const char* WriteSql = "INSERT INTO DRAWN (SCHEMA, NAME, NEXT_VALUE) VALUES (?1, ?2, ?3) ON CONFLICT "
                                 "(SCHEMA, NAME) DO UPDATE SET NEXT_VALUE = excluded.NEXT_VALUE";

constexpr const char* RestoreAdvice = "restaure-o da mesma cópia de segurança dos outros arquivos do banco";

// No cause from the system (SQLite's own refusal of a read-only file) is taken as the permission it reports.
bool PermissionRefused(int error) {
  return error == 0 || error == EACCES || error == EPERM;
}

void BindNames(sqlite3_stmt* stmt, std::string_view schema, std::string_view name) {
  sqlite3_bind_text(stmt, 1, schema.data(), static_cast<int>(schema.size()), SQLITE_STATIC);
  sqlite3_bind_text(stmt, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
}

std::string Key(std::string_view schema, std::string_view name) {
  std::string key;
  key.reserve(schema.size() + name.size() + 1);
  key.append(schema).append(".").append(name);
  return key;
}

// The store's log and index stay when the last connection closes, as the database's do, so that a user who may only
// read the folder reads it (and backs it up).
// Emptied as it is folded in: what it held is never applied to another file put in the store's place.
void KeepLogOnClose(sqlite3* db) {
  int persist = 1;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  sqlite3_exec(db, "PRAGMA journal_size_limit = 0", nullptr, nullptr, nullptr);
}

// The new name's directory entry reaches the disk with the file.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}
} // namespace

std::string SequenceStore::PathIn(const std::string& folder) {
  return (std::filesystem::path(folder) / FileName).string();
}

std::string SequenceStore::Create(const std::string& folder) {
  const std::string path = PathIn(folder);
  std::error_code ec;
  if (std::filesystem::exists(path, ec))
    return {};
  std::string identity = NewStoreIdentity();
  // Made under a name of its own and linked in complete, so no half-made store is ever taken for the real one.
  const std::string made = path + ".new-" + std::to_string(::getpid());
  std::filesystem::remove(made, ec);
  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(made.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::string message;
  int error = 0; // the system's cause, where it gave one
  if (rc == SQLITE_OK) {
    const std::string sql = std::string("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; BEGIN; ") + TableSql +
                            "; CREATE TABLE IDENTITY (ID TEXT NOT NULL); INSERT INTO IDENTITY VALUES (" +
                            QuoteLiteral(identity) + "); COMMIT";
    rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_system_errno(db) : 0;
    message = error != 0 ? SystemCause(error) : db ? sqlite3_errmsg(db) : "out of memory";
  }
  // The last connection's close folds the write-ahead log into the file and removes it.
  if (sqlite3_close(db) != SQLITE_OK && message.empty())
    message = "não foi possível fechá-lo";
  // link() never replaces a store another process made meanwhile; where the file system has no links, rename().
  if (message.empty() && ::link(made.c_str(), path.c_str()) != 0 && errno != EEXIST &&
      !std::filesystem::exists(path, ec) && ::rename(made.c_str(), path.c_str()) != 0) {
    error = errno;
    message = SystemCause(error);
  }
  std::filesystem::remove(made, ec);
  std::filesystem::remove(made + "-wal", ec);
  std::filesystem::remove(made + "-shm", ec);
  if (!message.empty())
    RaiseOracle(ora::CannotLockDataFile,
                "não foi possível criar o arquivo de sequências " + path + " (" + message + ")" +
                    (PermissionRefused(error) ? "; dê a este usuário permissão de gravação na pasta " + folder : ""));
  SyncFolder(folder);
  // Its log and index made once and kept, as a session keeps them: a user who may only read the folder reads it.
  sqlite3* kept = nullptr;
  if (sqlite3_open_v2(path.c_str(), &kept, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    KeepLogOnClose(kept);
    sqlite3_exec(kept, "SELECT COUNT(*) FROM DRAWN", nullptr, nullptr, nullptr);
  }
  sqlite3_close(kept);
  return identity;
}

SequenceStore::SequenceStore(const std::string& folder, sqlite3* database, int waitMs, FolderFiles* files)
    : path_(PathIn(folder)), waitMs_(waitMs), database_(database), files_(files) {
  if (files_)
    files_->BeforeOpen(FolderFiles::Store);
  struct stat info {};
  if (::stat(path_.c_str(), &info) != 0 && errno == ENOENT)
    RaiseOracle(
        ora::CannotLockDataFile,
        "o arquivo de sequências " + path_ +
            " não existe; sem ele as sequências voltariam ao início e repetiriam números já dados: " + RestoreAdvice);
  try {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      if (!db_)
        RaiseOracle(ora::Internal, "sem memória para abrir " + path_);
      Fail(rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    WaitForWriters(db_, waitMs);
    KeepLogOnClose(db_);
    if (sqlite3_db_readonly(db_, "main") == 1)
      Fail(SQLITE_READONLY, "só pode ser lido");
    // A block is on disk before its first value is handed out, power cut or not.
    Exec("PRAGMA synchronous = FULL");
    // Nothing is written before the file is known to be a whole store.
    bool table = false, cache = false;
    auto columns = [&] {
      sqlite3_stmt* stmt = nullptr;
      int step = sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('DRAWN')", -1, &stmt, nullptr);
      table = cache = false;
      while (step == SQLITE_OK || step == SQLITE_ROW) {
        if ((step = sqlite3_step(stmt)) != SQLITE_ROW)
          break;
        table = true;
        cache = cache || std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "CACHE_SIZE") == 0;
      }
      sqlite3_finalize(stmt);
      if (step != SQLITE_DONE)
        Fail(step);
    };
    columns();
    if (files_) // SQLite holds its files from that first read
      files_->Opened(FolderFiles::Store);
    if (!table)
      Fail(SQLITE_NOTADB, "não tem a tabela das sequências");
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    std::string check;
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
      check = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
      Fail(rc);
    if (check != "ok")
      Fail(SQLITE_CORRUPT, check);
    // A store of before the blocks: every sequence reserves the default block.
    if (!cache) {
      Exec("BEGIN IMMEDIATE");
      try {
        columns(); // another session may have added it meanwhile
        if (!cache)
          Exec("ALTER TABLE DRAWN ADD COLUMN CACHE_SIZE INTEGER NOT NULL DEFAULT 20");
        Exec("COMMIT");
      } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
      }
    }
    rc = sqlite3_prepare_v3(db_, ReadSql, -1, SQLITE_PREPARE_PERSISTENT, &read_, nullptr);
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v3(db_, WriteSql, -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr);
    if (rc != SQLITE_OK)
      Fail(rc);
    // Only the database's own store, never behind it, hands out a value.
    identity_ = StoreIdentity(db_);
    databaseIdentified_ = !DatabaseIdentity(database).empty();
    CheckStoreFile(path_, db_, database);
  } catch (...) {
    sqlite3_finalize(read_);
    sqlite3_finalize(write_);
    sqlite3_close(db_);
    throw;
  }
}

SequenceStore::~SequenceStore() {
  sqlite3_finalize(read_);
  sqlite3_finalize(write_);
  sqlite3_close(db_);
}

void SequenceStore::Exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK)
    Fail(rc);
}

void SequenceStore::Fail(int rc) {
  Fail(rc, db_ ? sqlite3_errmsg(db_) : "");
}

// Every failure names the file and says what to do about it.
void SequenceStore::Fail(int rc, const std::string& detail) {
  const std::string file = "o arquivo de sequências " + path_;
  switch (rc & 0xff) {
  case SQLITE_BUSY:
    RaiseOracle(ora::ResourceBusy, WriterBusyText(waitMs_));
  case SQLITE_NOTADB:
  case SQLITE_CORRUPT:
    RaiseOracle(ora::BlockCorrupted, file + " está danificado (" + detail + "); " + RestoreAdvice);
  case SQLITE_READONLY:
  case SQLITE_PERM:
  case SQLITE_CANTOPEN:
  case SQLITE_AUTH: {
    // The permission advice only where permission is the cause: a descriptor limit or a full disk says so.
    const int error = db_ ? sqlite3_system_errno(db_) : 0;
    if (!PermissionRefused(error))
      RaiseOracle(ora::CannotLockDataFile, file + " não pode ser aberto: " + SystemCause(error));
    RaiseOracle(ora::CannotLockDataFile,
                file + " não pode ser gravado (" + detail +
                    "); dê a este usuário permissão de leitura e gravação nele e na sua pasta");
  }
  case SQLITE_FULL:
    RaiseOracle(ora::IoErrorWriting, "não há espaço em disco para gravar " + file + "; libere espaço e tente de novo");
  case SQLITE_IOERR: {
    const int error = db_ ? sqlite3_system_errno(db_) : 0;
    RaiseOracle(ora::IoErrorWriting, "erro de leitura ou gravação no" + file.substr(1) + " (" +
                                         (error != 0 ? SystemCause(error) : detail) +
                                         "); verifique o disco e tente de novo");
  }
  default:
    RaiseOracle(ora::Internal, file + ": " + detail);
  }
}

SequenceStore::Block SequenceStore::Reserve(std::string_view schema, std::string_view name, std::int64_t start,
                                            std::int64_t increment) {
  if (increment == 0)
    RaiseOracle(ora::ZeroIncrement, "INCREMENT must be a non-zero integer");
  RequireOwnFile();
  Exec("BEGIN IMMEDIATE");
  try {
    BindNames(read_, schema, name);
    int rc = sqlite3_step(read_);
    std::int64_t first = start, cache = DefaultCache;
    if (rc == SQLITE_ROW) {
      const std::int64_t stored = sqlite3_column_int64(read_, 0);
      first = increment > 0 ? std::max(stored, start) : std::min(stored, start);
      cache = std::max<std::int64_t>(1, sqlite3_column_int64(read_, 1));
      rc = sqlite3_step(read_);
    }
    sqlite3_reset(read_);
    if (rc != SQLITE_DONE)
      Fail(rc);
    // Every value of the block and the one after it, which the store keeps, are integers of 64 bits.
    using U = std::uint64_t;
    const U room = increment > 0 ? (U(std::numeric_limits<std::int64_t>::max()) - U(first)) / U(increment)
                                 : (U(first) - U(std::numeric_limits<std::int64_t>::min())) / (U(0) - U(increment));
    if (room == 0)
      RaiseOracle(ora::SequenceExhausted, "sequence " + std::string(name) + ".NEXTVAL " +
                                              (increment > 0 ? "exceeds MAXVALUE" : "goes below MINVALUE") +
                                              " and cannot be instantiated");
    const U count = std::min(U(cache), room);
    const auto after = static_cast<std::int64_t>(U(first) + count * U(increment));
    BindNames(write_, schema, name);
    sqlite3_bind_int64(write_, 3, after);
    rc = sqlite3_step(write_);
    sqlite3_reset(write_);
    if (rc != SQLITE_DONE)
      Fail(rc);
    Exec("COMMIT");
    // The database learns of the block in the next commit that may hold its values.
    SequenceMark& mark = unrecorded_[Key(schema, name)];
    mark = {std::string(schema), std::string(name), after, increment, start};
    return Block{nullptr, first, static_cast<std::int64_t>(count), start, increment};
  } catch (...) {
    if (!sqlite3_get_autocommit(db_))
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void SequenceStore::RequireOwnFile() {
  if (!files_)
    return;
  if (const std::string& lost = files_->Lost(FolderFiles::Store); !lost.empty())
    RaiseOracle(ora::CannotLockDataFile, lost);
  if (files_->DataChanged(FolderFiles::Store))
    CheckStoreFile(path_, db_, database_);
}

std::int64_t SequenceStore::Take(Block& block) {
  const std::int64_t value = block.next;
  if (--block.left > 0)
    block.next += block.increment;
  return value;
}

const std::string* SequenceStore::Held(const std::string& called, std::int64_t& value) {
  auto it = called_.find(called);
  if (it == called_.end() || it->second->left == 0)
    return nullptr;
  value = Take(*it->second);
  return it->second->key;
}

std::int64_t SequenceStore::Next(std::string_view schema, std::string_view name, std::int64_t start,
                                 std::int64_t increment, const std::string& called) {
  auto& [key, block] = *blocks_.try_emplace(Key(schema, name)).first;
  // A block reserved under another definition (the sequence made again elsewhere) is left as a gap.
  if (block.left == 0 || block.start != start || block.increment != increment) {
    block.left = 0; // nothing of it is handed out, even when no new block can be had
    block = Reserve(schema, name, start, increment);
    block.key = &key;
  }
  called_[called] = &block;
  return Take(block);
}

// A definition of this session's own: what it holds of the sequence is left as a gap.
void SequenceStore::Drop(std::string_view schema, std::string_view name) {
  blocks_.erase(Key(schema, name));
  called_.clear();
  unrecorded_.erase(Key(schema, name));
}

void SequenceStore::Discard(std::string_view schema, std::string_view name) {
  Drop(schema, name);
}

void SequenceStore::RecordInto(sqlite3* database) {
  std::string identity;
  if (!databaseIdentified_) {
    // A pair of before the identity: the store's own is given to the database, a new one to both when it has none.
    identity = identity_.empty() ? SetStoreIdentity(db_, NewStoreIdentity()) : identity_;
    identity_ = identity;
    identifying_ = true;
  }
  std::vector<SequenceMark> marks;
  marks.reserve(unrecorded_.size());
  for (const auto& [key, mark] : unrecorded_)
    marks.push_back(mark);
  RecordMarks(database, identity, marks);
}

void SequenceStore::Recorded() {
  unrecorded_.clear();
  if (identifying_)
    databaseIdentified_ = true;
  identifying_ = false;
}

void SequenceStore::Define(std::string_view schema, std::string_view name, std::int64_t start, std::int64_t cache) {
  Drop(schema, name);
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_,
                              "INSERT INTO DRAWN (SCHEMA, NAME, NEXT_VALUE, CACHE_SIZE) VALUES (?1, ?2, ?3, ?4) ON "
                              "CONFLICT (SCHEMA, NAME) DO UPDATE SET NEXT_VALUE = excluded.NEXT_VALUE, CACHE_SIZE = "
                              "excluded.CACHE_SIZE",
                              -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    BindNames(stmt, schema, name);
    sqlite3_bind_int64(stmt, 3, start);
    sqlite3_bind_int64(stmt, 4, cache);
    rc = sqlite3_step(stmt);
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE)
    Fail(rc);
}

void SequenceStore::Forget(std::string_view schema, std::string_view name) {
  Drop(schema, name);
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "DELETE FROM DRAWN WHERE SCHEMA = ?1 AND NAME = ?2", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    BindNames(stmt, schema, name);
    rc = sqlite3_step(stmt);
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE)
    Fail(rc);
}

} // namespace kelda::engine
