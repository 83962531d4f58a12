#include "platform/engine/whole_copy.h"

#include "platform/engine/internal/sqlite_library.h"
#include "platform/sys/exceptions.h"

#include <sqlite3.h>

namespace kelda {

namespace {

// As long as a session waits for the writer's turn: a reader waits only while a session recovers or
// truncates a write-ahead log.
constexpr int CopySourceWaitMs = 300000;

// One connection of the copy, closed on every exit.
class CopyConnection {
public:
  CopyConnection(const std::string& path, int flags) : path_(path) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
      throw EInOutError("cannot open " + path + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
  }
  ~CopyConnection() { sqlite3_close_v2(db_); }
  CopyConnection(const CopyConnection&) = delete;
  CopyConnection& operator=(const CopyConnection&) = delete;

  sqlite3* Handle() const { return db_; }
  void Exec(const char* sql) const {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string text = message != nullptr ? message : sqlite3_errmsg(db_);
      sqlite3_free(message);
      throw EInOutError(path_ + ": " + text);
    }
  }

private:
  std::string path_;
  sqlite3* db_ = nullptr;
};

} // namespace

void CopyDatabaseFile(const std::string& source, const std::string& copy) {
  engine::RequireUsableSqlite();
  // Read-write as every session opens it (a read-only connection cannot read a log it would have to recover),
  // and left as found: the last connection to close does not checkpoint the log into the file.
  CopyConnection from(source, SQLITE_OPEN_READWRITE);
  sqlite3_db_config(from.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(from.Handle(), CopySourceWaitMs);
  // The read transaction is the copy's snapshot: it waits as a session does, and holds back no writer.
  from.Exec("BEGIN; SELECT COUNT(*) FROM sqlite_schema");
  CopyConnection to(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  to.Exec("PRAGMA synchronous = FULL");
  sqlite3_backup* backup = sqlite3_backup_init(to.Handle(), "main", from.Handle(), "main");
  if (backup == nullptr)
    throw EInOutError(copy + ": " + sqlite3_errmsg(to.Handle()));
  // Every page in one step, so the copy is the one snapshot.
  const int step = sqlite3_backup_step(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  if (step != SQLITE_DONE || finish != SQLITE_OK)
    throw EInOutError(copy + ": " + sqlite3_errmsg(to.Handle()));
  from.Exec("COMMIT");
}

} // namespace kelda
