#include "platform/engine/internal/sequence_store.h"

#include "platform/engine/internal/engine_core.h"

#include <sqlite3.h>

#include <filesystem>

namespace kelda::engine {

namespace {
constexpr const char* DrawSql =
    "INSERT INTO DRAWN (SCHEMA, NAME, NEXT_VALUE) VALUES (?1, ?2, ?3 + ?4) ON CONFLICT (SCHEMA, NAME) DO UPDATE "
    "SET NEXT_VALUE = (CASE WHEN ?4 > 0 THEN MAX(NEXT_VALUE, ?3) ELSE MIN(NEXT_VALUE, ?3) END) + ?4 "
    "RETURNING NEXT_VALUE - ?4";
}

SequenceStore::SequenceStore(const std::string& folder, int waitMs) : waitMs_(waitMs) {
  const std::string path = (std::filesystem::path(folder) / "kelda-sequences.db").string();
  int rc =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw EOracleError(ora::Internal, "não foi possível abrir " + path + ": " + message);
  }
  sqlite3_busy_timeout(db_, waitMs);
  rc = sqlite3_exec(db_,
                    "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; CREATE TABLE IF NOT EXISTS DRAWN "
                    "(SCHEMA TEXT NOT NULL, NAME TEXT NOT NULL, NEXT_VALUE INTEGER NOT NULL, PRIMARY KEY (SCHEMA, "
                    "NAME))",
                    nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v3(db_, DrawSql, -1, SQLITE_PREPARE_PERSISTENT, &next_, nullptr);
  if (rc != SQLITE_OK) {
    try {
      Fail(rc);
    } catch (...) {
      sqlite3_finalize(next_);
      sqlite3_close(db_);
      throw;
    }
  }
}

SequenceStore::~SequenceStore() {
  sqlite3_finalize(next_);
  sqlite3_close(db_);
}

void SequenceStore::Fail(int rc) {
  std::string message = sqlite3_errmsg(db_);
  if ((rc & 0xff) == SQLITE_BUSY)
    RaiseOracle(ora::ResourceBusy, WriterBusyText(waitMs_));
  RaiseOracle(ora::Internal, "sequências: " + message);
}

std::int64_t SequenceStore::Next(std::string_view schema, std::string_view name, std::int64_t start,
                                 std::int64_t increment) {
  sqlite3_bind_text(next_, 1, schema.data(), static_cast<int>(schema.size()), SQLITE_STATIC);
  sqlite3_bind_text(next_, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
  sqlite3_bind_int64(next_, 3, start);
  sqlite3_bind_int64(next_, 4, increment);
  int rc = sqlite3_step(next_);
  std::int64_t value = rc == SQLITE_ROW ? sqlite3_column_int64(next_, 0) : 0;
  while (rc == SQLITE_ROW)
    rc = sqlite3_step(next_);
  if (rc != SQLITE_DONE) {
    sqlite3_reset(next_);
    Fail(rc);
  }
  sqlite3_reset(next_);
  return value;
}

void SequenceStore::Forget(std::string_view schema, std::string_view name) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "DELETE FROM DRAWN WHERE SCHEMA = ?1 AND NAME = ?2", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, schema.data(), static_cast<int>(schema.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    rc = sqlite3_step(stmt);
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE)
    Fail(rc);
}

} // namespace kelda::engine
