#include "platform/engine/whole_copy.h"

#include "platform/engine/internal/engine_core.h"
#include "platform/engine/internal/sequence_store.h"
#include "platform/engine/internal/sqlite_library.h"
#include "platform/engine/internal/store_identity.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/system_error.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <tuple>
#include <utility>

namespace kelda {

namespace {

namespace fs = std::filesystem;

// As long as a session waits for the writer's turn: a reader waits only while a session recovers or
// truncates a write-ahead log.
constexpr int CopySourceWaitMs = 300000;

// What went wrong on a connection, as the operator reads it: the system's cause when a file operation failed.
std::string CopyCause(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  const int error = db != nullptr ? sqlite3_system_errno(db) : 0;
  switch (primary) {
  case SQLITE_NOTADB:
    return "não é um banco de dados (danificado, ou de outro programa)";
  case SQLITE_CORRUPT:
    return "está danificado";
  case SQLITE_BUSY:
  case SQLITE_LOCKED:
    return "outra sessão o está usando";
  case SQLITE_FULL:
    return SystemCause(error != 0 ? error : ENOSPC);
  case SQLITE_IOERR:
  case SQLITE_CANTOPEN:
  case SQLITE_READONLY:
  case SQLITE_PERM:
    if (error != 0)
      return SystemCause(error);
    return primary == SQLITE_IOERR ? SystemCause(EIO) : SystemCause(EACCES);
  default:
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  }
}

// One connection of a copy or a restore, closed on every exit.
class FolderConnection {
public:
  FolderConnection(const std::string& path, int flags) : path_(path) {
    engine::RequireUsableSqlite();
    Open(path, flags);
  }
  ~FolderConnection() { sqlite3_close_v2(db_); }
  FolderConnection(const FolderConnection&) = delete;
  FolderConnection& operator=(const FolderConnection&) = delete;

  sqlite3* Handle() const { return db_; }
  const std::string& Path() const { return path_; }
  // Runs the text; answers SQLite's code, remembered for Fail.
  int TryExec(const char* sql) {
    rc_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc_;
  }
  void Exec(const char* sql, const char* what) {
    if (TryExec(sql) != SQLITE_OK)
      Fail(what);
  }
  // The one-row answer of a check ("ok"), or what it lists wrong.
  std::string Check(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string found;
    rc_ = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    while (rc_ == SQLITE_OK && (rc_ = sqlite3_step(stmt)) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      found += (found.empty() ? "" : "; ") + std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "");
      if (found.size() > 400)
        break;
      rc_ = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc_ != SQLITE_DONE && rc_ != SQLITE_ROW)
      Fail("ler");
    return found;
  }
  int Code() const { return rc_; }
  void Remember(int rc) { rc_ = rc; }
  [[noreturn]] void Fail(const std::string& what) const {
    throw EInOutError("não foi possível " + what + " " + path_ + ": " + CopyCause(db_, rc_));
  }

protected:
  void Open(const std::string& name, int flags) {
    sqlite3_close_v2(std::exchange(db_, nullptr));
    rc_ = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc_ != SQLITE_OK)
      Fail("abrir");
    sqlite3_extended_result_codes(db_, 1);
  }

private:
  std::string path_;
  sqlite3* db_ = nullptr;
  int rc_ = SQLITE_OK;
};

// A live folder's file (a backup's source) or a copy at rest (a restore's).
enum class Source { Live, AtRest };

// A source file of a copy, read as every session opens it: read-write where this user may (a read-only connection
// cannot read a log it would have to recover), else read-only. A live file is left as found (the last connection
// to close does not fold the log into it); a copy at rest is left as it was, the log and index its reading made
// removed as it closes, and on a medium this user may not write (where SQLite cannot make the log's index) it is
// read as the unchanging file it is.
class CopySource : public FolderConnection {
public:
  CopySource(const std::string& path, Source kind) : FolderConnection(path, SQLITE_OPEN_READWRITE) {
    if (kind == Source::Live)
      sqlite3_db_config(Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(Handle(), CopySourceWaitMs);
    if (kind == Source::AtRest && TryExec("SELECT COUNT(*) FROM sqlite_schema") == SQLITE_READONLY_CANTINIT) {
      char* uri = sqlite3_mprintf("file:%q?immutable=1", fs::absolute(path).c_str());
      const std::string name = uri;
      sqlite3_free(uri);
      Open(name, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }
  }
  // The read transaction is the copy's snapshot: it waits as a session does, and holds back no writer.
  void BeginSnapshot() { Exec("BEGIN; SELECT COUNT(*) FROM sqlite_schema", "ler"); }
  void EndSnapshot() { TryExec("COMMIT"); }
};

// Every page of `from` into `to`'s main database in one step, so that the copy is the one snapshot, in one
// transaction of `to`.
void CopyPages(CopySource& from, FolderConnection& to) {
  sqlite3_backup* backup = sqlite3_backup_init(to.Handle(), "main", from.Handle(), "main");
  if (backup == nullptr) {
    to.Remember(sqlite3_errcode(to.Handle()));
    to.Fail("gravar");
  }
  const int step = sqlite3_backup_step(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  if (step != SQLITE_DONE) {
    // The side that failed: a source that cannot be read names the source.
    if (sqlite3_errcode(from.Handle()) != SQLITE_OK && (step & 0xff) != SQLITE_FULL && (step & 0xff) != SQLITE_IOERR) {
      from.Remember(step);
      from.Fail("ler");
    }
    to.Remember(step);
    to.Fail("gravar");
  }
  if (finish != SQLITE_OK) {
    to.Remember(finish);
    to.Fail("gravar");
  }
}

void SyncPath(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0)
    throw EInOutError("não foi possível abrir " + path + " para o gravar no disco: " + SystemCause(errno));
  const int rc = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (rc != 0)
    throw EInOutError("não foi possível gravar " + path + " no disco: " + SystemCause(error));
}

std::string FileIn(const std::string& folder, const char* name) {
  return (fs::path(folder) / name).string();
}

} // namespace

void CopyDatabaseFile(const std::string& source, const std::string& copy, mode_t mode) {
  CopySource from(source, Source::Live);
  from.BeginSnapshot();
  // The copy's mode is its caller's (never more readable than the source): SQLite opens the file made with it, and
  // its journal takes the same mode.
  const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0)
    throw EInOutError("não foi possível criar " + copy + ": " + SystemCause(errno));
  ::close(fd);
  FolderConnection to(copy, SQLITE_OPEN_READWRITE);
  to.Exec("PRAGMA synchronous = FULL", "gravar");
  CopyPages(from, to);
  from.EndSnapshot();
}

namespace {
std::string CatalogCount() {
  return "SELECT COUNT(*) FROM main.sqlite_master WHERE name = " +
         engine::QuoteLiteral(engine::StoredName(ErpSchemas[0], "KELDA$OBJECTS"));
}
} // namespace

void RequireErpDatabaseFile(const std::string& file) {
  CopySource db(file, Source::Live);
  if (db.Check(CatalogCount().c_str()) != "0")
    return;
  std::error_code ec;
  const bool empty = fs::file_size(file, ec) == 0 && !ec;
  throw EInOutError("o arquivo " + file +
                    (empty ? " está vazio (uma cópia que não terminou, um disco cheio)"
                           : " é um banco de dados SQLite, mas não deste ERP (não tem o seu catálogo)") +
                    "; restaure a pasta da cópia de segurança com kelda-host restore");
}

bool BelongTogether(const std::string& databaseFile, const std::string& storeFile) {
  try {
    CopySource db(databaseFile, Source::AtRest);
    CopySource store(storeFile, Source::AtRest);
    const std::string identity = engine::DatabaseIdentity(db.Handle());
    return !identity.empty() && identity == engine::StoreIdentity(store.Handle());
  } catch (const EInOutError&) {
    return false;
  }
}

void FoldLog(const std::string& databaseFile) {
  FolderConnection db(databaseFile, SQLITE_OPEN_READWRITE);
  int persist = 1; // the log and its index stay, empty, as a session leaves them
  sqlite3_file_control(db.Handle(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  db.Exec("PRAGMA wal_checkpoint(TRUNCATE)", "gravar");
}

void CheckDatabaseCopy(const std::string& folder) {
  const std::string database = FileIn(folder, DatabaseFileName);
  const std::string store = FileIn(folder, SequencesFileName);
  for (const std::string& file : {database, store}) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
      throw EInOutError("a cópia em " + folder + " não tem " + fs::path(file).filename().string() +
                        ": uma cópia de segurança traz o banco e o seu arquivo de sequências juntos");
  }
  CopySource db(database, Source::AtRest);
  CopySource sequences(store, Source::AtRest);
  for (CopySource* file : {&db, &sequences}) {
    const std::string check = file->Check("PRAGMA integrity_check");
    if (check != "ok")
      throw EInOutError("a cópia " + file->Path() + " está danificada (" + check + "); use outra cópia de segurança");
  }
  if (db.Check(CatalogCount().c_str()) == "0")
    throw EInOutError("a cópia " + database + " não é um banco de dados deste ERP (não tem o seu catálogo)");
  try {
    engine::CheckStoreFile(store, sequences.Handle(), db.Handle());
  } catch (const EOracleError& e) {
    throw EInOutError("a cópia em " + folder + " não serve: " + e.Text());
  }
}

namespace {

// A database file of the folder held with SQLite's exclusive lock until it is closed, the way SQLite itself sees an
// open session: every session holds a shared lock on its files for as long as it is open.
class HeldFile : public FolderConnection {
public:
  explicit HeldFile(const std::string& path) : FolderConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    // Kept to the end, with no wait: an open session is a refusal, not a queue.
    Exec("PRAGMA locking_mode = EXCLUSIVE", "abrir");
    held_ = TryExec("BEGIN EXCLUSIVE; COMMIT") == SQLITE_OK;
    const int primary = Code() & 0xff;
    if (held_)
      return;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
      throw EInOutError("outra sessão está com o banco " + path +
                        " aberto (um kelda-host, o ERP): feche todas as sessões da pasta e restaure de novo; nada foi "
                        "alterado");
    if (primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT)
      Fail("abrir");
  }
  // Whether the file is a database SQLite holds; else it is no database at all and is replaced whole.
  bool Held() const { return held_; }

private:
  bool held_ = false;
};

// The folder's file replaced by the copy's through a rename: only for a file that is no database (no session can
// have it open), its earlier log removed first so that it is never applied to the copy.
void ReplaceWhole(const std::string& source, const std::string& target) {
  std::string temporary = target + ".restaurando-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0)
    throw EInOutError("não foi possível criar " + temporary + ": " + SystemCause(errno));
  ::close(fd);
  ::unlink(temporary.c_str());
  try {
    CopyDatabaseFile(source, temporary, 0600);
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0)
      ::chmod(temporary.c_str(), old.st_mode & 07777);
    for (const char* suffix : {"-wal", "-shm", "-journal"})
      if (::unlink((target + suffix).c_str()) != 0 && errno != ENOENT)
        throw EInOutError("não foi possível remover " + target + suffix + ": " + SystemCause(errno));
    if (::rename(temporary.c_str(), target.c_str()) != 0)
      throw EInOutError("não foi possível pôr a cópia no lugar de " + target + ": " + SystemCause(errno));
  } catch (...) {
    ::unlink(temporary.c_str());
    ::unlink((temporary + "-journal").c_str());
    throw;
  }
}

// Leaves the file's log and its index as a session leaves them when it closes last, so that a user who may only
// read the folder reads it.
void KeepLog(const std::string& file) {
  FolderConnection connection(file, SQLITE_OPEN_READWRITE);
  int persist = 1;
  sqlite3_file_control(connection.Handle(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  connection.Exec("PRAGMA journal_mode = WAL; SELECT COUNT(*) FROM sqlite_schema", "abrir");
}

} // namespace

void RestoreDatabaseCopy(const std::string& copy, const std::string& folder) {
  CheckDatabaseCopy(copy);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec)
    throw EInOutError("não foi possível criar a pasta " + folder + ": " + SystemCause(ec.value()));
  const std::string database = FileIn(folder, DatabaseFileName);
  const std::string store = FileIn(folder, SequencesFileName);
  {
    // Both held before anything is written: a session on either refuses the restore whole.
    HeldFile heldDatabase(database);
    HeldFile heldStore(store);
    // Held, the folder is this restore's alone: a file an earlier one left part-way is no one else's.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().filename().string().find(".restaurando-") != std::string::npos)
        fs::remove(it->path(), ec);
    for (auto [held, source, target] : {std::tuple{&heldDatabase, FileIn(copy, DatabaseFileName), database},
                                        std::tuple{&heldStore, FileIn(copy, SequencesFileName), store}}) {
      CopySource from(source, Source::AtRest);
      from.BeginSnapshot();
      if (held->Held()) {
        held->Exec("PRAGMA synchronous = FULL", "gravar");
        CopyPages(from, *held);
        // What the log holds goes into the file now, while the file is held.
        if (held->TryExec("PRAGMA wal_checkpoint(TRUNCATE)") != SQLITE_OK)
          held->Fail("gravar");
      } else {
        ReplaceWhole(source, target);
      }
      from.EndSnapshot();
    }
    // The earlier index goes while nobody can use it; the logs go with the connections that hold them.
    for (const std::string& file : {database, store})
      if (::unlink((file + "-shm").c_str()) != 0 && errno != ENOENT)
        throw EInOutError("não foi possível remover " + file + "-shm: " + SystemCause(errno));
  }
  KeepLog(database);
  SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

} // namespace kelda
