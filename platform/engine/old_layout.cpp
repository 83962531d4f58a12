// The earlier layout of a database folder: "kelda.db" beside a file "<SCHEMA>.db" per schema. It is converted
// once into the one database file: a new file is written whole beside the old ones, in one transaction that
// holds the old files locked, and then renamed in place of "kelda.db"; the schema files go last.

#include "platform/engine/internal/engine_core.h"
#include "platform/engine/internal/sequence_store.h"
#include "platform/engine/session.h"
#include "platform/sys/system_error.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kelda {

namespace {

[[noreturn]] void RefuseConversion(const std::string& folder, const std::string& why) {
  throw EOracleError(ora::Internal, "não foi possível converter a pasta " + folder + ": " + why);
}

class OldDatabase {
public:
  OldDatabase(const std::string& folder, const std::string& file) : folder_(folder) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      Fail("abrir " + file);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
  }
  ~OldDatabase() { sqlite3_close_v2(db_); }
  OldDatabase(const OldDatabase&) = delete;
  OldDatabase& operator=(const OldDatabase&) = delete;

  void Exec(const std::string& sql, const std::string& what) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      Fail(what);
  }
  // The rows of a native query, each column as text.
  std::vector<std::vector<std::string>> Rows(const std::string& sql, const std::string& what) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
      Fail(what);
    std::vector<std::vector<std::string>> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const unsigned char* text = sqlite3_column_text(stmt, i);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
      Fail(what);
    return rows;
  }
  [[noreturn]] void Fail(const std::string& what) {
    const int rc = sqlite3_extended_errcode(db_);
    std::string why = what + ": " + sqlite3_errmsg(db_);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
      why += " (outra sessão está com o banco aberto: feche todas e converta de novo)";
    RefuseConversion(folder_, why);
  }

private:
  std::string folder_;
  sqlite3* db_ = nullptr;
};

// The text after a definition's name: "(...)" of a table, "(columns)" after ON of an index.
std::size_t ColumnsAt(const std::string& sql, bool index) {
  std::size_t from = 0;
  if (index) {
    const std::string upper = UpperCase(sql);
    from = upper.find(" ON ");
    if (from == std::string::npos)
      return std::string::npos;
  }
  return sql.find('(', from);
}

// One table (its rows too, counted again in the copy) or index of a schema's file into the new file; answers
// whether it was a table. The marks of the earlier commits across files are left behind.
bool CopyObject(OldDatabase& db, const std::string& folder, const std::string& schema,
                const std::vector<std::string>& row) {
  const std::string& type = row[0];
  const std::string& name = row[1];
  const std::string& sql = row[3];
  if (name == "KELDA$COMMIT")
    return false;
  if (type != "table" && type != "index")
    RefuseConversion(folder, "o esquema " + schema + " tem " + type + " " + name + ", que a conversão não sabe copiar");
  const std::size_t at = ColumnsAt(sql, type == "index");
  if (at == std::string::npos)
    RefuseConversion(folder, "a definição de " + schema + "." + name + " não foi entendida: " + sql);
  const std::string target = "kelda_novo." + engine::QuoteId(engine::StoredName(schema, name));
  const std::string source = engine::QuoteId(schema) + "." + engine::QuoteId(name);
  if (type == "index") {
    const bool unique = UpperCase(sql).rfind("CREATE UNIQUE", 0) == 0;
    db.Exec(std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + target + " ON " +
                engine::QuoteId(engine::StoredName(schema, row[2])) + " " + sql.substr(at),
            "criar o índice " + schema + "." + name);
    return false;
  }
  db.Exec("CREATE TABLE " + target + " " + sql.substr(at), "criar " + schema + "." + name);
  db.Exec("INSERT INTO " + target + " SELECT * FROM " + source + " ORDER BY rowid", "copiar " + schema + "." + name);
  const auto counts = db.Rows("SELECT (SELECT COUNT(*) FROM " + target + ") = (SELECT COUNT(*) FROM " + source + ")",
                              "contar " + schema + "." + name);
  if (counts.empty() || counts[0][0] != "1")
    RefuseConversion(folder, "a cópia de " + schema + "." + name + " não ficou com todas as linhas");
  return true;
}

void SyncPath(const std::filesystem::path& path, int flags) {
  // Only files no connection of this process has open are synced here: closing a descriptor drops the
  // process's locks on its file.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}

bool HoldsThisLayout(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return false;
  sqlite3* db = nullptr;
  bool holds = false;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT 1 FROM sqlite_master WHERE name = " +
                            engine::QuoteLiteral(engine::StoredName("KELDA", "KELDA$OBJECTS"));
    holds = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return holds;
}

void RemoveWithLogs(const std::string& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(file + suffix, ec);
}

} // namespace

std::size_t ConvertOldLayout(const std::string& folder) {
  const std::vector<std::string> old = OldLayoutFiles(folder);
  if (old.empty())
    return 0;
  const std::filesystem::path dir(folder);
  const std::filesystem::path main = DatabaseFiles(folder).front();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().filename().string().rfind("kelda-undo-", 0) == 0)
      RefuseConversion(folder, "um commit interrompido deixou " + entry.path().filename().string() +
                                   "; abra a pasta uma vez com a versão anterior do kelda-host, que o desfaz, e "
                                   "converta-a depois");
  if (HoldsThisLayout(main)) {
    // A conversion that ended before the schema files went: they are what it copied.
    for (const std::string& file : old)
      RemoveWithLogs(file);
    return 0;
  }
  const std::filesystem::path fresh = dir / (std::string(DatabaseFileName) + ".convertendo");
  RemoveWithLogs(fresh.string());
  std::size_t tables = 0;
  {
    OldDatabase db(folder, main.string());
    std::vector<std::string> schemas{"main"};
    for (const std::string& file : old) {
      const std::string schema = std::filesystem::path(file).stem().string();
      char* sql = sqlite3_mprintf("ATTACH DATABASE %Q AS \"%w\"", file.c_str(), schema.c_str());
      const std::string text = sql;
      sqlite3_free(sql);
      db.Exec(text, "anexar " + file);
      schemas.push_back(schema);
    }
    // Out of WAL, each file's log is written back and goes; it cannot while another session has the file open.
    for (const std::string& schema : schemas) {
      const auto mode =
          db.Rows("PRAGMA " + engine::QuoteId(schema) + ".journal_mode = DELETE", "ler o registro de " + schema);
      if (mode.empty() || mode[0].empty() || mode[0][0] != "delete")
        RefuseConversion(folder, "outra sessão está com o banco aberto: feche todas e converta de novo");
    }
    char* attach = sqlite3_mprintf("ATTACH DATABASE %Q AS kelda_novo", fresh.c_str());
    const std::string text = attach;
    sqlite3_free(attach);
    db.Exec(text, "criar " + fresh.string());
    db.Exec("BEGIN EXCLUSIVE", "reservar o banco");
    for (const std::string& schema : schemas) {
      const std::string from = engine::QuoteId(schema);
      for (const auto& row : db.Rows("SELECT type, name, tbl_name, sql FROM " + from +
                                         ".sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' "
                                         "ESCAPE '\\' ORDER BY type = 'index', rowid",
                                     "ler o catálogo de " + schema)) {
        tables += CopyObject(db, folder, schema, row) ? 1 : 0;
      }
    }
    // Every schema's catalogs, for a schema the earlier layout had no file of.
    for (const char* schema : ErpSchemas) {
      db.Exec("CREATE TABLE IF NOT EXISTS kelda_novo." +
                  engine::QuoteId(engine::StoredName(schema, "KELDA$SEQUENCES")) +
                  "(NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL DEFAULT 1)",
              "criar os catálogos");
      db.Exec(
          "CREATE TABLE IF NOT EXISTS kelda_novo." + engine::QuoteId(engine::StoredName(schema, "KELDA$OBJECTS")) +
              "(NAME TEXT PRIMARY KEY, KIND TEXT NOT NULL, SQL TEXT NOT NULL, ON_COMMIT TEXT, SEQ INTEGER NOT NULL)",
          "criar os catálogos");
    }
    db.Exec("COMMIT", "gravar " + fresh.string());
  }
  // The old main file's log is gone with its WAL mode; none may stay beside the new file.
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    std::filesystem::remove(main.string() + suffix, ec);
  SyncPath(fresh, O_RDONLY);
  // The earlier layout made the sequences' store at a sequence's first draw: a folder that never drew has none,
  // and its catalog holds every sequence's next value.
  engine::SequenceStore::Create(folder);
  if (::rename(fresh.c_str(), main.c_str()) != 0)
    RefuseConversion(folder, "não foi possível pôr " + fresh.string() + " no lugar de " + main.string() + ": " +
                                 SystemCause(errno));
  SyncPath(dir, O_RDONLY | O_DIRECTORY);
  for (const std::string& file : old)
    RemoveWithLogs(file);
  SyncPath(dir, O_RDONLY | O_DIRECTORY);
  return tables;
}

} // namespace kelda
