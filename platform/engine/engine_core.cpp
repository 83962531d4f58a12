/*
 * Provides the SQL plumbing that the engine's sessions share over a SQLite connection. Objects of
 * an ERP schema live in main under a stored name "SCHEMA.NAME", while each session's temp objects
 * are rebuilt in SQLite's temp database from the KELDA$OBJECTS catalogs. Name lookup, table shapes
 * and prepared catalog statements are cached per session in SessionCore. SQLite result codes and
 * messages are turned into Oracle-style errors, waits on other writers retry every millisecond,
 * and NextVal either draws from a shared SequenceStore or updates the schema's KELDA$SEQUENCES
 * row, recording each value for CurrVal.
 */
#include "platform/engine/internal/engine_core.h"

#include "platform/engine/internal/sequence_store.h"
#include "platform/engine/internal/sql_lexer.h"
#include "platform/sys/c_locale.h"
#include "platform/sys/system_error.h"

#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kelda {
namespace engine {

namespace {

// A prepared native statement that finalizes itself.
class Native {
public:
  // A failed prepare leaves the object false. Callers test it before stepping, so a catalog table
  // that is not there reads as no rows.
  Native(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
      stmt_ = nullptr;
    }
  }
  ~Native() {
    if (stmt_)
      sqlite3_finalize(stmt_);
  }
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  // Any result other than a row, errors included, ends the caller's loop.
  bool Row() { return sqlite3_step(stmt_) == SQLITE_ROW; }
  std::string Text(int i) const {
    const unsigned char* t = sqlite3_column_text(stmt_, i);
    // A NULL column reads as empty text.
    return t ? reinterpret_cast<const char*>(t) : "";
  }

private:
  sqlite3_stmt* stmt_ = nullptr;
};

} // namespace

// Each embedded double quote is doubled: a"b becomes "a""b".
std::string QuoteId(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"')
      out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// Each embedded single quote is doubled: it's becomes 'it''s'.
std::string QuoteLiteral(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

namespace {
bool IsNoSchema(std::string_view schema) {
  return schema.empty() || SameText(schema, "main");
}
} // namespace

std::string StoredName(std::string_view schema, std::string_view name) {
  // The main schema (empty or "main", in any case) and temp keep the bare name. Any other schema
  // becomes an upper-cased prefix, so schema x with name T gives X.T.
  if (IsNoSchema(schema) || SameText(schema, "temp"))
    return std::string(name);
  std::string stored = UpperCase(schema);
  stored += '.';
  stored += name;
  return stored;
}

std::string StoredRef(std::string_view schema, std::string_view name) {
  // A temp object is referenced as temp."T".
  if (SameText(schema, "temp"))
    return "temp." + QuoteId(name);
  // A schema's object needs no "main.": no session-private object has a dot in its name, and SQLite's messages
  // then name it as the server does ("no such table: KELDA_VEN.PEDIDO").
  if (!IsNoSchema(schema))
    return QuoteId(StoredName(schema, name));
  return "main." + QuoteId(name);
}

SessionCore::~SessionCore() {
  statements_.Clear();
}

// Hands out a pooled statement of exactly this text and removes it from the pool. nullptr tells
// the caller to prepare a new one.
sqlite3_stmt* StatementPool::Take(const std::string& sql) {
  auto it = pool_.find(sql);
  if (it == pool_.end() || it->second.empty())
    return nullptr;
  sqlite3_stmt* stmt = it->second.back();
  it->second.pop_back();
  --pooled_;
  return stmt;
}

void StatementPool::Return(const std::string& sql, sqlite3_stmt* stmt) {
  // Reset and cleared before pooling, so the next taker sees no leftover row or bindings.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  // A full pool is emptied whole rather than trimmed; this statement is then kept.
  if (pooled_ >= capacity_)
    Clear();
  pool_[sql].push_back(stmt);
  ++pooled_;
}

void StatementPool::Clear() {
  // Finalizes every pooled statement; statements taken out and not yet returned are not in the
  // pool.
  for (auto& [text, statements] : pool_)
    for (sqlite3_stmt* each : statements)
      sqlite3_finalize(each);
  pool_.clear();
  pooled_ = 0;
}

// The caller passes the name already upper-cased, the form in which Shape stores column names.
const TableColumn* TableShape::Find(std::string_view upperName) const {
  for (const auto& c : Columns)
    if (c.Name == upperName)
      return &c;
  return nullptr;
}

bool SessionCore::IsErpSchema(std::string_view upperName) {
  for (const char* s : ErpSchemas)
    if (upperName == s)
      return true;
  return false;
}

std::string SessionCore::DefaultSchema() const {
  // A user whose name is an ERP schema defaults to that schema; any other user defaults to main.
  std::string user = UpperCase(session_.UserName());
  return IsErpSchema(user) ? user : std::string("main");
}

const std::pair<std::string, bool>* SessionCore::FindStored(const std::string& upperName) {
  // Two passes: a miss on an already loaded list forces exactly one reload.
  for (int pass = 0; pass < 2; ++pass) {
    if (!storedLoaded_) {
      // Read again on a name not found: another session may have made it since.
      stored_.clear();
      Native list(session_.Handle(), "SELECT name, type = 'index' FROM main.sqlite_master WHERE type IN ('table', "
                                     "'view', 'index')");
      while (list && list.Row())
        stored_.emplace(UpperCase(list.Text(0)), std::make_pair(list.Text(0), sqlite3_column_int(list.get(), 1) != 0));
      storedLoaded_ = true;
    }
    auto it = stored_.find(upperName);
    if (it != stored_.end())
      return &it->second;
    if (pass == 0)
      storedLoaded_ = false;
  }
  return nullptr;
}

std::optional<SessionCore::Located> SessionCore::Locate(std::string_view name, bool index) {
  const std::string upper = UpperCase(name);
  {
    // Temp objects are searched first and shadow stored ones. The name is matched without case,
    // and the index flag must agree, so a table lookup never returns an index.
    Native temp(session_.Handle(), "SELECT name FROM temp.sqlite_master WHERE name = " + QuoteLiteral(name) +
                                       " COLLATE NOCASE AND (type = 'index') = " + (index ? "1" : "0"));
    if (temp && temp.Row())
      return Located{"TEMP", "temp", temp.Text(0)};
  }
  // Search order: the user's default schema, then main, then the remaining ERP schemas in
  // ErpSchemas order, skipping the default.
  std::vector<std::string> schemas;
  const std::string user = DefaultSchema();
  if (user != "main")
    schemas.push_back(user);
  schemas.emplace_back("MAIN");
  for (const char* s : ErpSchemas)
    if (user != s)
      schemas.emplace_back(s);
  for (const auto& schema : schemas) {
    const auto* found = FindStored(UpperCase(StoredName(schema, upper)));
    // A stored object of the other kind, an index when a table was asked for or the reverse, does
    // not stop the search.
    if (found && found->second == index)
      return Located{schema, "main", found->first};
  }
  return std::nullopt;
}

const TableShape* SessionCore::Shape(std::string_view schemaText, std::string_view name) {
  // Names are matched without regard to case, as SQLite matches them.
  std::string schema = UpperCase(schemaText);
  // The cache key is "SCHEMA.NAME" upper-cased; an empty schema gives ".NAME".
  std::string key = schema + "." + UpperCase(name);
  auto it = shapes_.find(key);
  if (it != shapes_.end())
    return it->second ? &*it->second : nullptr;

  std::optional<Located> at;
  // Without a schema, the name is located. A schema whose object is a loaded temp object, or TEMP
  // itself, reads from temp. Otherwise the stored name in main is used without checking that it
  // exists.
  if (schema.empty())
    at = Locate(name);
  else if (TempObjects.count(key) || schema == "TEMP")
    at = Located{"TEMP", "temp", std::string(name)};
  else
    at = Located{schema, "main", StoredName(schema, name)};
  std::optional<TableShape> found;
  if (at) {
    Native info(session_.Handle(), "PRAGMA " + at->Db + ".table_info(" + QuoteId(at->Name) + ")");
    TableShape shape;
    shape.Schema = at->Schema;
    shape.Name = std::string(name);
    while (info && info.Row()) {
      TableColumn column;
      column.Name = UpperCase(info.Text(1));
      column.Type = ParseOracleType(info.Text(2));
      column.Type.Name = column.Name;
      // table_info's fourth column is the not-null flag, compared here as text.
      column.Type.NotNull = info.Text(3) == "1";
      shape.Columns.push_back(std::move(column));
    }
    // No columns means there is no such table or view; the miss is cached.
    if (!shape.Columns.empty()) {
      Native kind(session_.Handle(), "SELECT type FROM " + at->Db +
                                         ".sqlite_master WHERE name = " + QuoteLiteral(at->Name) + " COLLATE NOCASE");
      // Only a view sets View; a failed query leaves it false.
      shape.View = kind && kind.Row() && kind.Text(0) == "view";
      found = std::move(shape);
    }
  }
  auto [pos, inserted] = shapes_.emplace(std::move(key), std::move(found));
  return pos->second ? &*pos->second : nullptr;
}

void SessionCore::LoadTempObjects() {
  // All three sets are rebuilt from scratch on each call.
  HasDeleteRowsTables = false;
  DeleteRowsTables.clear();
  TempObjects.clear();
  for (const char* schema : ErpSchemas) {
    Native list(session_.Handle(),
                "SELECT NAME, KIND, SQL, ON_COMMIT FROM " + StoredRef(schema, "KELDA$OBJECTS") + " ORDER BY SEQ");
    if (!list)
      continue;
    while (list.Row()) {
      std::string name = list.Text(0);
      if (list.Text(1) == "TABLE" && list.Text(3) == "DELETE") {
        HasDeleteRowsTables = true;
        DeleteRowsTables.push_back(name);
      }
      // An object already in this session's temp database is not created again, but it still
      // counts as loaded.
      Native exists(session_.Handle(), "SELECT 1 FROM temp.sqlite_master WHERE name = " + QuoteLiteral(name));
      if (!(exists && exists.Row())) {
        // An object whose definition no longer translates stays out of this session; its name then
        // answers ORA-00942 as a missing table would.
        try {
          std::string native = InstantiateTemp(session_, list.Text(2));
          if (sqlite3_exec(session_.Handle(), native.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            continue;
        } catch (const Exception&) {
          continue;
        }
      }
      // Keyed SCHEMA.UPPERNAME, the form that Shape looks up.
      TempObjects.insert(std::string(schema) + "." + UpperCase(name));
    }
  }
}

bool SessionCore::CatalogGrew() {
  // Builds one SELECT that adds up every schema's catalog count: SELECT (SELECT COUNT(*) FROM a) +
  // (SELECT COUNT(*) FROM b).
  std::string sql;
  for (const char* schema : ErpSchemas)
    sql += (sql.empty() ? "SELECT " : " + ") + std::string("(SELECT COUNT(*) FROM ") +
           StoredRef(schema, "KELDA$OBJECTS") + ")";
  Native n(session_.Handle(), sql);
  // A failed query counts 0 and never reports growth. Catalog rows whose object failed to
  // instantiate are counted here but not in TempObjects, so they keep the answer true.
  std::size_t count = n && n.Row() ? static_cast<std::size_t>(sqlite3_column_int64(n.get(), 0)) : 0;
  return count > TempObjects.size();
}

// ---------------------------------------------------------------------------------------------------------
// Errors

namespace {

// "UNIQUE constraint failed: T.C" -> "T.C"
std::string After(std::string_view message, std::string_view prefix) {
  // Everything after the first occurrence of the prefix, or empty when the prefix is absent.
  auto pos = message.find(prefix);
  if (pos == std::string_view::npos)
    return std::string();
  return std::string(message.substr(pos + prefix.size()));
}

bool StartsWith(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.compare(0, p.size(), p) == 0;
}

} // namespace

// The database's file could not be written or opened: the message names it and says what to do.
[[noreturn]] static void RaiseStorageError(Session& session, int primary, std::string_view message) {
  // An in-memory session has no file to name.
  const std::string file =
      session.Folder().empty() ? std::string("(em memória)") : DatabaseFiles(session.Folder()).front();
  // The system errno behind the failure, when SQLite recorded one. A zero falls back to SQLite's
  // own message.
  const int error = sqlite3_system_errno(session.Handle());
  const std::string cause = error != 0 ? SystemCause(error) : std::string(message);
  // The advice on the folder and its permission only where they are the cause: a descriptor limit or a read-only
  // disk says so.
  const bool permission = error == 0 || error == EACCES || error == EPERM;
  const bool folder = permission || error == ENOENT || error == ENOTDIR;
  // READONLY with EROFS, or CANTOPEN with EMFILE, gives the plain message without the folder
  // advice.
  if ((primary == SQLITE_READONLY && !permission) || (primary == SQLITE_CANTOPEN && !folder))
    RaiseOracle(primary == SQLITE_READONLY ? ora::ReadOnlyDatabase : ora::IoErrorWriting,
                "não foi possível abrir o banco " + file + ": " + cause);
  if (primary == SQLITE_READONLY)
    RaiseOracle(ora::ReadOnlyDatabase, "o banco " + file + " não pode ser gravado por este usuário (" + cause +
                                           "); para gravar, dê a ele permissão de gravação na pasta " +
                                           session.Folder() +
                                           " e nos seus arquivos kelda.db*; o que só lê não precisa dela");
  if (primary == SQLITE_CANTOPEN)
    RaiseOracle(ora::IoErrorWriting, "não foi possível abrir o banco " + file + " (" + cause +
                                         "); verifique se a pasta existe e se este usuário pode lê-la e gravá-la");
  // Reached for FULL and IOERR, and for a space errno under any code; so ENOSPC under IOERR
  // reports lack of space.
  if (primary == SQLITE_FULL || error == ENOSPC || error == EFBIG || error == EDQUOT)
    RaiseOracle(ora::IoErrorWriting,
                "não há espaço para gravar no banco " + file + " (" + cause +
                    "); nada desta gravação ficou no banco: libere espaço no disco e tente de novo");
  RaiseOracle(ora::IoErrorWriting, "erro de disco ao gravar no banco " + file + " (" + cause +
                                       "); nada desta gravação ficou no banco: verifique se o disco tem espaço livre "
                                       "e está em ordem e tente de novo");
}

namespace {
// SQLite's own busy wait sleeps longer and longer, up to 100 ms between tries: beside a writer that commits one
// transaction after another it gets in only when a try happens to fall in the short gap between two of them, and a
// clerk could wait out the other's whole loop. Tries a millisecond apart meet one of those gaps within a few.
int TryAgainShortly(void* waitMs, int tries) {
  using Clock = std::chrono::steady_clock;
  // since holds the time of the first try. A new wait starts again at tries 0, which resets it.
  thread_local Clock::time_point since; // one wait at a time on a thread: the handler only sleeps
  const Clock::time_point now = Clock::now();
  if (tries == 0)
    since = now;
  // Gives up once the whole wait reaches waitMs, sleeping a millisecond between tries.
  if (now - since >= std::chrono::milliseconds(reinterpret_cast<std::intptr_t>(waitMs)))
    return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}
} // namespace

void WaitForWriters(sqlite3* db, int waitMs) {
  // The wait in milliseconds travels in the handler's pointer argument. Zero or less removes the
  // handler, so a busy database fails at once.
  sqlite3_busy_handler(db, waitMs > 0 ? TryAgainShortly : nullptr,
                       reinterpret_cast<void*>(static_cast<std::intptr_t>(waitMs)));
}

namespace {
int TryAgainTelling(void* wait, int tries) {
  // Only the WriterWait's address is registered, so it must outlive the connection's use of this
  // handler.
  const auto& w = *static_cast<const WriterWait*>(wait);
  thread_local bool told = false; // one wait at a time on a thread
  if (tries == 0)
    told = false;
  // Started is called on each retry until it returns true, and then not again during this wait.
  if (!told && w.Started)
    told = w.Started(tries);
  return TryAgainShortly(reinterpret_cast<void*>(static_cast<std::intptr_t>(w.Ms)), tries);
}
} // namespace

void WaitForWriters(sqlite3* db, const WriterWait* wait) {
  sqlite3_busy_handler(db, wait->Ms > 0 ? TryAgainTelling : nullptr, const_cast<WriterWait*>(wait));
}

// SQLite's WAL write lock is a POSIX lock of one byte at offset 120 of the "-shm" file. /proc/locks lists
// "N: POSIX  ADVISORY  WRITE PID MAJ:MIN:INODE START END" (the device in hex); only read, never opening the
// file, since closing any descriptor of it would drop this process's own locks on it.
std::pair<long, std::string> WriterOf(const std::string& databaseFile) {
  struct stat st {};
  // No -shm file means there is no WAL writer to find.
  if (::stat((databaseFile + "-shm").c_str(), &st) != 0)
    return {0, {}};
  std::FILE* locks = std::fopen("/proc/locks", "re");
  if (locks == nullptr)
    return {0, {}};
  long pid = 0;
  char line[256];
  while (pid == 0 && std::fgets(line, sizeof line, locks) != nullptr) {
    char kind[16], mode[16], access[16], end[32];
    long holder = 0;
    unsigned deviceMajor = 0, deviceMinor = 0;
    unsigned long long inode = 0, start = 0;
    // Skips the lock number, then reads kind, mode, access, pid, device in hex, inode, start and
    // end. Lines of any other shape are skipped.
    if (std::sscanf(line, "%*[^:]: %15s %15s %15s %ld %x:%x:%llu %llu %31s", kind, mode, access, &holder, &deviceMajor,
                    &deviceMinor, &inode, &start, end) != 9)
      continue;
    // An end of EOF means the lock runs to the end of the file.
    const unsigned long long last = std::strcmp(end, "EOF") == 0 ? ~0ULL : std::strtoull(end, nullptr, 10);
    // The lock must be a POSIX write lock on this very inode and device, cover byte 120, and be
    // held by another process. The first match ends the scan.
    if (std::strcmp(kind, "POSIX") == 0 && std::strcmp(access, "WRITE") == 0 && inode == st.st_ino &&
        deviceMajor == major(st.st_dev) && deviceMinor == minor(st.st_dev) && start <= 120 && 120 <= last &&
        holder > 0 && holder != ::getpid())
      pid = holder;
  }
  std::fclose(locks);
  if (pid == 0)
    return {0, {}};
  std::string command;
  // cmdline separates arguments with NUL bytes; these become spaces and trailing ones are dropped.
  // Only the first 512 bytes are read.
  if (std::FILE* cmdline = std::fopen(("/proc/" + std::to_string(pid) + "/cmdline").c_str(), "re")) {
    char buffer[512];
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, cmdline);
    std::fclose(cmdline);
    for (std::size_t i = 0; i < n; ++i)
      command += buffer[i] == '\0' ? ' ' : buffer[i];
    while (!command.empty() && command.back() == ' ')
      command.pop_back();
  }
  return {pid, command};
}

std::string WriterBusyText(int waitMs) {
  std::string wait =
      waitMs >= 1000 && waitMs % 1000 == 0 ? std::to_string(waitMs / 1000) + " s" : std::to_string(waitMs) + " ms";
  return "outra sessão está gravando no banco de dados e não terminou em " + wait +
         "; tente de novo quando ela terminar";
}

void RaiseFromSqlite(Session& session, int rc, std::string_view message) {
  SessionCore& core = session.Core();
  // An exception that a routine left pending during the statement takes precedence over SQLite's
  // code. It is cleared so that it raises only once.
  if (core.Pending) {
    std::exception_ptr pending = core.Pending;
    core.Pending = nullptr;
    // A database error goes on as it was raised; anything else a routine raised becomes one.
    try {
      std::rethrow_exception(pending);
    } catch (const EDatabaseError&) {
      throw;
    } catch (const std::exception& e) {
      RaiseOracle(ora::Internal, e.what());
    }
  }
  // A commit turned into a rollback because a file the session holds is no longer the folder's.
  if (rc == SQLITE_CONSTRAINT_COMMITHOOK)
    session.RequireFolderFiles();
  if (StartsWith(message, "ORA-")) {
    int code = OracleCodeOf(message);
    if (code)
      throw EOracleError(code, message.substr(11));
  }
  // Extended result codes keep the primary code in their low byte: SQLITE_IOERR_WRITE gives
  // SQLITE_IOERR.
  int primary = rc & 0xff;
  if (primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN)
    RaiseStorageError(session, primary, message);
  if (primary == SQLITE_BUSY)
    RaiseOracle(ora::ResourceBusy, WriterBusyText(session.WriterWaitMs()));
  if (primary == SQLITE_LOCKED)
    RaiseOracle(ora::ResourceBusy, "resource busy and acquire with NOWAIT specified or timeout expired");
  // Checked before the constraint cases, so a constraint failure that names a KELDA$ catalog
  // reports the name as taken.
  if (message.find("already exists") != std::string_view::npos ||
      (primary == SQLITE_CONSTRAINT && message.find("KELDA$") != std::string_view::npos))
    RaiseOracle(ora::NameInUse, "name is already used by an existing object");
  if (primary == SQLITE_CONSTRAINT) {
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
      RaiseOracle(ora::UniqueConstraint, "unique constraint (" + After(message, "failed: ") + ") violated");
    if (rc == SQLITE_CONSTRAINT_NOTNULL) {
      // The failing column t.c becomes "T"."C": each dotted part is upper-cased and quoted.
      std::string where = After(message, "failed: ");
      std::string quoted;
      std::size_t start = 0;
      while (start <= where.size()) {
        std::size_t dot = where.find('.', start);
        std::string part = where.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!quoted.empty())
          quoted += '.';
        quoted += '"' + UpperCase(part) + '"';
        if (dot == std::string::npos)
          break;
        start = dot + 1;
      }
      RaiseOracle(ora::NotNull, "cannot insert NULL into (" + quoted + ")");
    }
    if (rc == SQLITE_CONSTRAINT_CHECK)
      RaiseOracle(ora::CheckConstraint, "check constraint (" + After(message, "failed: ") + ") violated");
  }
  if (StartsWith(message, "no such table: ") || StartsWith(message, "no such view: "))
    RaiseOracle(ora::MissingTable, "table or view does not exist (" + After(message, ": ") + ")");
  if (StartsWith(message, "no such column: "))
    RaiseOracle(ora::MissingColumn, "\"" + UpperCase(After(message, ": ")) + "\": invalid identifier");
  if (StartsWith(message, "ambiguous column name: "))
    RaiseOracle(ora::AmbiguousColumn, "column ambiguously defined (" + UpperCase(After(message, ": ")) + ")");
  // An unknown function reads as an invalid identifier, as an unknown column does.
  if (StartsWith(message, "no such function: "))
    RaiseOracle(ora::MissingColumn, "\"" + UpperCase(After(message, ": ")) + "\": invalid identifier");
  if (message.find("syntax error") != std::string_view::npos || StartsWith(message, "incomplete input"))
    RaiseOracle(ora::InvalidSql, message);
  // Anything not recognized above raises as an internal error with SQLite's own message.
  RaiseOracle(ora::Internal, message);
}

// ---------------------------------------------------------------------------------------------------------
// Trace

std::string MaskSecrets(std::string_view text) {
  std::string out(text);
  std::string upper = UpperCase(text);
  // Skips blanks, then replaces the next word, or a whole quoted string, with ***. upper is
  // changed the same way, so later finds stay aligned with out.
  auto maskAfter = [&](std::size_t from) {
    std::size_t i = from;
    while (i < out.size() && (out[i] == ' ' || out[i] == '\t' || out[i] == '\n' || out[i] == '\r'))
      ++i;
    std::size_t j = i;
    if (j < out.size() && (out[j] == '"' || out[j] == '\'')) {
      char q = out[j];
      std::size_t end = out.find(q, j + 1);
      j = end == std::string::npos ? out.size() : end + 1;
    } else {
      // An unquoted secret ends at a blank, semicolon, comma or closing parenthesis.
      while (j < out.size() && out[j] != ' ' && out[j] != ';' && out[j] != '\t' && out[j] != '\n' && out[j] != '\r' &&
             out[j] != ',' && out[j] != ')')
        ++j;
    }
    if (j > i) {
      out.replace(i, j - i, "***");
      upper.replace(i, j - i, "***");
    }
  };
  for (std::string_view key : {std::string_view("IDENTIFIED BY"), std::string_view("PASSWORD=")}) {
    std::size_t pos = 0;
    while ((pos = upper.find(key, pos)) != std::string::npos) {
      maskAfter(pos + key.size());
      // The search goes on after the key, and the *** put in cannot match a key.
      pos += key.size();
    }
  }
  // "IDENTIFIED   BY" with other blanks
  std::size_t pos = 0;
  while ((pos = upper.find("IDENTIFIED", pos)) != std::string::npos) {
    std::size_t i = pos + 10;
    while (i < upper.size() && IsAsciiSpace(upper[i]))
      ++i;
    // Needs at least one blank between the words, so IDENTIFIEDBY is left alone. A single space
    // that was already masked above is masked again to the same ***.
    if (upper.compare(i, 2, "BY") == 0 && i > pos + 10)
      maskAfter(i + 2);
    pos += 10;
  }
  return out;
}

bool IsSecretName(std::string_view paramName) {
  // A name containing any of these words anywhere, such as P_SENHA_NOVA, counts as secret.
  std::string upper = UpperCase(paramName);
  for (std::string_view word : {"SENHA", "PASSWORD", "PASSWD", "PWD", "SECRET"})
    if (upper.find(word) != std::string::npos)
      return true;
  return false;
}

// Renders a bound value as literal text for the trace. Dates print without milliseconds, and other
// values are quoted with doubled quotes.
std::string TraceValue(const Variant& value) {
  switch (value.Type()) {
  case varEmpty:
  case varNull:
    return "NULL";
  case varBoolean:
    return value.AsBoolean() ? "1" : "0";
  case varInteger:
  case varInt64:
    return std::to_string(value.AsInt64());
  case varDouble:
  case varCurrency: {
    char buf[40];
    // to_chars gives the shortest text that reads back as the same double.
    auto r = std::to_chars(buf, buf + sizeof buf, value.AsFloat());
    return std::string(buf, r.ptr);
  }
  case varDate: {
    int y, m, d, h, mi, s, ms;
    DecodeDateTime(value.AsDateTime(), y, m, d, h, mi, s, ms);
    char buf[40];
    std::snprintf(buf, sizeof buf, "DATE'%04d-%02d-%02d %02d:%02d:%02d'", y, m, d, h, mi, s);
    return buf;
  }
  default: {
    std::string text = value.AsString();
    std::string out = "'";
    for (char c : text) {
      if (c == '\'')
        out += '\'';
      out += c;
    }
    out += '\'';
    return out;
  }
  }
}

} // namespace engine

// ---------------------------------------------------------------------------------------------------------
// Sequences

namespace {
// The session's prepared statement of a catalog text, kept across calls (given back with ReturnStatement).
sqlite3_stmt* CatalogStatement(Session& session, const std::string& sql) {
  // A pooled statement of this text is reused. Otherwise one is prepared as persistent, since it
  // is kept across calls.
  sqlite3_stmt* stmt = session.Core().TakeStatement(sql);
  if (!stmt &&
      sqlite3_prepare_v3(session.Handle(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    std::string message = sqlite3_errmsg(session.Handle());
    if (stmt)
      sqlite3_finalize(stmt);
    // The code passed is SQLITE_ERROR whatever prepare returned, so the message decides the
    // translation.
    engine::RaiseFromSqlite(session, SQLITE_ERROR, message);
  }
  return stmt;
}

// Takes the next value; `floor` (when given) is the least value this session may be handed, so a rolled-back
// transaction never makes the session hand out a number twice (sequences are not transactional).
bool TryNext(Session& session, const std::string& schema, const std::string& name, const std::int64_t* floor,
             std::int64_t& value) {
  // The value after the one handed out is kept, so it must be an integer of 64 bits too (SQLite would make it a
  // floating-point number).
  const std::string from =
      "(CASE WHEN INCREMENT_BY > 0 AND ?2 IS NOT NULL THEN MAX(NEXT_VALUE, ?2) ELSE NEXT_VALUE END)";
  // With a floor, an ascending sequence continues from no less than it. If this session drew 10
  // and the transaction rolled back, floor 11 stores 12 and hands out 11. The guard raises before
  // the increment could pass the 64-bit range. RETURNING gives the value drawn: the stored next
  // value minus the increment.
  std::string sql =
      "UPDATE " + engine::StoredRef(schema, "KELDA$SEQUENCES") +
      " SET NEXT_VALUE = CASE WHEN INCREMENT_BY = 0 THEN ORA_RAISE(" + std::to_string(ora::ZeroIncrement) +
      ", 'INCREMENT must be a non-zero integer') WHEN (INCREMENT_BY > 0 AND " + from +
      " > 9223372036854775807 - INCREMENT_BY) OR (INCREMENT_BY < 0 AND " + from +
      " < (-9223372036854775807 - 1) - INCREMENT_BY) THEN ORA_RAISE(" + std::to_string(ora::SequenceExhausted) +
      ", 'sequence ' || ?1 || '.NEXTVAL ' || CASE WHEN INCREMENT_BY > 0 THEN 'exceeds MAXVALUE' ELSE "
      "'goes below MINVALUE' END || ' and cannot be instantiated') ELSE " +
      from + " + INCREMENT_BY END WHERE NAME = ?1 RETURNING NEXT_VALUE - INCREMENT_BY";
  engine::SessionCore& core = session.Core();
  sqlite3_stmt* stmt = CatalogStatement(session, sql);
  sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  // Without a floor, ?2 stays NULL (the pool cleared its bindings), so plain NEXT_VALUE is used.
  if (floor)
    sqlite3_bind_int64(stmt, 2, *floor);
  int rc = sqlite3_step(stmt);
  bool found = rc == SQLITE_ROW;
  if (found)
    value = sqlite3_column_int64(stmt, 0);
  // Stepped to the end so the UPDATE finishes and any error surfaces before the statement is
  // pooled.
  while (rc == SQLITE_ROW)
    rc = sqlite3_step(stmt);
  std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(session.Handle());
  // Given back before raising, so the pooled statement is not lost.
  core.ReturnStatement(sql, stmt);
  if (!message.empty())
    engine::RaiseFromSqlite(session, rc, message);
  return found;
}
} // namespace

namespace {
// A sequence's definition in its schema's catalog: where it starts and how it moves.
bool Definition(Session& session, const std::string& schema, const std::string& name, std::int64_t& start,
                std::int64_t& increment) {
  std::string sql =
      "SELECT NEXT_VALUE, INCREMENT_BY FROM " + engine::StoredRef(schema, "KELDA$SEQUENCES") + " WHERE NAME = ?1";
  engine::SessionCore& core = session.Core();
  sqlite3_stmt* stmt = CatalogStatement(session, sql);
  sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  int rc = sqlite3_step(stmt);
  bool found = rc == SQLITE_ROW;
  if (found) {
    start = sqlite3_column_int64(stmt, 0);
    increment = sqlite3_column_int64(stmt, 1);
  }
  // Only one row is read; the name picks the sequence.
  std::string message = rc == SQLITE_ROW || rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(session.Handle());
  core.ReturnStatement(sql, stmt);
  if (!message.empty())
    engine::RaiseFromSqlite(session, rc, message);
  return found;
}
} // namespace

engine::SequenceStore& Session::Sequences() {
  // Opened by its path only while the session's database is still the folder's: the store there is its own.
  if (!sequences_) {
    // Checked before opening, so the store is opened only against the folder's own files.
    RequireFolderFiles();
    sequences_ = std::make_unique<engine::SequenceStore>(folder_, db_, writerWaitMs_, folderFiles_.get());
  }
  return *sequences_;
}

void Session::SequenceDefined(const std::string& schema, const std::string& name, std::int64_t cache) {
  // Only a shared session keeps a store; other sessions update the catalog row on each NextVal.
  if (!shared_)
    return;
  std::int64_t start = 0, increment = 1;
  // A positive cache with a definition found registers the block from the catalog's NEXT_VALUE.
  // Otherwise the store forgets the sequence.
  if (cache > 0 && Definition(*this, schema, name, start, increment))
    Sequences().Define(schema, name, start, cache);
  else
    Sequences().Forget(schema, name);
}

std::int64_t Session::NextVal(std::string_view schema, std::string_view sequence) {
  std::string s = UpperCase(schema);
  std::string name = UpperCase(sequence);
  std::int64_t value = 0;
  // On disk the drawn values are the store's, committed at once whatever this transaction does; a value of a
  // block this session holds is handed out without reading the catalog, as the server's cache does.
  const std::string called = s.empty() ? name : s + "." + name;
  // A value from a block already held skips the catalog. CURRVAL is recorded under the key the
  // store returns and under the bare name.
  if (const std::string* key = sequences_ ? sequences_->Held(called, value) : nullptr) {
    core_->CurrVals[*key] = value;
    core_->CurrVals[name] = value;
    return value;
  }
  std::vector<std::string> schemas;
  if (!s.empty()) {
    schemas.push_back(s);
  } else {
    // Without a schema, the default schema comes first, then each other ERP schema; a default of
    // main is skipped by the ERP check below.
    schemas.push_back(core_->DefaultSchema());
    for (const char* each : ErpSchemas)
      if (schemas.front() != each)
        schemas.emplace_back(each);
  }
  for (const auto& each : schemas) {
    if (!engine::SessionCore::IsErpSchema(each))
      continue;
    std::string key = std::string(each).append(".").append(name);
    if (shared_) {
      // Shared: the definition must exist, and the store draws the value outside this transaction.
      std::int64_t start = 0, increment = 1;
      if (!Definition(*this, each, name, start, increment))
        continue;
      value = Sequences().Next(each, name, start, increment, called);
      core_->CurrVals[key] = value;
      core_->CurrVals[name] = value;
      return value;
    }
    auto last = core_->CurrVals.find(key);
    // The floor is one past the last value this session drew from this sequence; the first draw
    // has none.
    std::int64_t floor = last == core_->CurrVals.end() ? 0 : last->second + 1;
    if (TryNext(*this, each, name, last == core_->CurrVals.end() ? nullptr : &floor, value)) {
      core_->CurrVals[key] = value;
      core_->CurrVals[name] = value;
      return value;
    }
  }
  // None of the ERP schemas searched has the sequence.
  RaiseOracle(ora::MissingSequence, "sequence does not exist");
}

std::int64_t Session::CurrVal(std::string_view schema, std::string_view sequence) {
  // CurrVals holds both the qualified and the bare name, so CURRVAL answers with or without a
  // schema after a NEXTVAL.
  std::string key = schema.empty() ? UpperCase(sequence) : UpperCase(schema) + "." + UpperCase(sequence);
  auto it = core_->CurrVals.find(key);
  if (it == core_->CurrVals.end())
    RaiseOracle(ora::CurrValUndefined,
                "sequence " + UpperCase(sequence) + ".CURRVAL is not yet defined in this session");
  return it->second;
}

} // namespace kelda
