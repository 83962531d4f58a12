// The earlier layout of a database folder: "kelda.db" beside a file "<SCHEMA>.db" per schema. It is converted
// once into the one database file, whole or not at all: a folder missing any of its files is refused before
// anything is written; a new file is written whole beside the old ones (only it is written: the old ones are read
// through read-only attachments, in one read transaction that holds them still), every table's rows counted again
// in the copy, with a record of the files it copied; then it is renamed in place of "kelda.db", and only the files
// that record names (the same files, unchanged) go. A file of the old naming that is not one of them is refused by
// name and never deleted.

#include "platform/engine/internal/engine_core.h"
#include "platform/engine/internal/sequence_store.h"
#include "platform/engine/internal/sqlite_library.h"
#include "platform/engine/internal/store_identity.h"
#include "platform/engine/session.h"
#include "platform/sys/system_error.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

namespace kelda {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void RefuseConversion(const std::string& folder, const std::string& why) {
  throw EOracleError(ora::Internal, "não foi possível converter a pasta " + folder + ": " + why);
}

// The connection of a conversion: the new file is its main database, the only one it writes.
class OldDatabase {
public:
  OldDatabase(const std::string& folder, const std::string& file, int flags) : folder_(folder) {
    if (sqlite3_open_v2(file.c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
      Fail("abrir " + file);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
  }
  ~OldDatabase() { sqlite3_close_v2(db_); }
  OldDatabase(const OldDatabase&) = delete;
  OldDatabase& operator=(const OldDatabase&) = delete;

  sqlite3* Handle() const { return db_; }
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
    const int error = sqlite3_system_errno(db_);
    std::string why = what + ": " +
                      ((rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_CANTOPEN ||
                               (rc & 0xff) == SQLITE_READONLY
                           ? SystemCause(error != 0 ? error : ((rc & 0xff) == SQLITE_FULL ? ENOSPC : EIO))
                           : std::string(sqlite3_errmsg(db_)));
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
      why += " (outra sessão está com o banco aberto: feche todas e converta de novo)";
    RefuseConversion(folder_, why + "; nada foi alterado");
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

// One table (its rows too, counted again in the copy) or index of a schema's file (attached as `source`) into the
// new file; answers whether it was a table. The marks of the earlier commits across files are left behind.
bool CopyObject(OldDatabase& db, const std::string& folder, const std::string& schema, const std::string& attached,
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
  const std::string target = "main." + engine::QuoteId(engine::StoredName(schema, name));
  const std::string source = engine::QuoteId(attached) + "." + engine::QuoteId(name);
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
    RefuseConversion(folder, "a cópia de " + schema + "." + name + " não ficou com todas as linhas; nada foi alterado");
  return true;
}

void SyncPath(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}

// A look at a file of the folder that leaves it as it was: read as a session reads it, so that the log and index a
// reading makes go when it closes (a read-only connection would leave them), or stay as a session leaves them.
sqlite3* Look(const fs::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  if (std::error_code ec; fs::exists(file.string() + "-wal", ec)) {
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  }
  return db;
}

bool HoldsThisLayout(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec))
    return false;
  sqlite3* db = nullptr;
  bool holds = false;
  if ((db = Look(file)) != nullptr) {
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
    fs::remove(file + suffix, ec);
}

// A file as the conversion finds it: the same name, inode, size and time of change are the same file, unchanged.
struct FileStamp {
  std::string Name;
  std::int64_t Device = 0, Inode = 0, Size = 0, Changed = 0;
  bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0)
    return std::nullopt;
  return FileStamp{fs::path(file).filename().string(), static_cast<std::int64_t>(info.st_dev),
                   static_cast<std::int64_t>(info.st_ino), static_cast<std::int64_t>(info.st_size),
                   static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

std::string ConvertedTable() {
  return engine::StoredRef("KELDA", "KELDA$CONVERTED");
}

// The files a conversion copied, as the converted database recorded them.
std::vector<FileStamp> ConvertedFiles(const fs::path& database) {
  std::vector<FileStamp> files;
  if (sqlite3* db = Look(database); db != nullptr) {
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT NAME, DEVICE, INODE, SIZE, CHANGED FROM " + ConvertedTable();
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
      while (sqlite3_step(stmt) == SQLITE_ROW)
        files.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_int64(stmt, 1),
                         sqlite3_column_int64(stmt, 2), sqlite3_column_int64(stmt, 3), sqlite3_column_int64(stmt, 4)});
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
  return files;
}

std::string NamesOf(const std::vector<std::string>& files) {
  std::string names;
  for (const std::string& file : files)
    names += (names.empty() ? "" : ", ") + fs::path(file).filename().string();
  return names;
}

// A converted folder beside files of the old naming: those the conversion copied (a conversion cut short after its
// rename) go; any other is refused by name and kept.
void SettleConverted(const std::string& folder, const fs::path& main, const std::vector<std::string>& old) {
  const std::vector<FileStamp> converted = ConvertedFiles(main);
  std::vector<std::string> foreign;
  for (const std::string& file : old) {
    const std::optional<FileStamp> stamp = StampOf(file);
    if (!stamp || std::find(converted.begin(), converted.end(), *stamp) == converted.end())
      foreign.push_back(file);
  }
  if (!foreign.empty())
    throw EOracleError(ora::CannotResolveConnect,
                       "a pasta " + folder + " já foi convertida, mas " + NamesOf(foreign) +
                           (foreign.size() > 1 ? " têm" : " tem") +
                           " o nome de um arquivo do formato antigo e não é o que a conversão copiou (voltou de uma "
                           "cópia, ou foi posto depois): os seus dados não estão no banco convertido; mova-" +
                           (foreign.size() > 1 ? "os" : "o") +
                           " para fora da pasta (para os converter, numa pasta à parte com os outros arquivos da "
                           "mesma cópia); nada foi apagado");
  for (const std::string& file : old)
    RemoveWithLogs(file);
  SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

// Every file of the earlier layout must be there, or nothing is converted: the conversion copies the folder whole.
void RequireWholeLayout(const std::string& folder, const fs::path& main) {
  std::vector<std::string> missing;
  std::error_code ec;
  if (!fs::is_regular_file(main, ec))
    missing.push_back(main.string());
  for (const char* schema : ErpSchemas)
    if (const fs::path file = fs::path(folder) / (std::string(schema) + ".db"); !fs::is_regular_file(file, ec))
      missing.push_back(file.string());
  if (missing.empty())
    return;
  RefuseConversion(folder, std::string("falta") + (missing.size() > 1 ? "m " : " ") + NamesOf(missing) +
                               " do formato antigo (um arquivo por esquema, ao lado de kelda.db); restaure-" +
                               (missing.size() > 1 ? "os" : "o") +
                               " da cópia de segurança tirada antes da conversão e converta de novo: a conversão "
                               "copia a pasta inteira ou nada; nada foi alterado");
}

// Out of WAL, each file's log is written back into it and goes; it cannot while another session has the file open,
// which is how SQLite itself tells that one does.
void RequireNoSession(const std::string& folder, const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    OldDatabase db(folder, file, SQLITE_OPEN_READWRITE);
    const auto mode = db.Rows("PRAGMA main.journal_mode = DELETE", "ler o registro de " + file);
    if (mode.empty() || mode[0].empty() || mode[0][0] != "delete")
      RefuseConversion(folder,
                       "outra sessão está com o banco aberto: feche todas e converta de novo; nada foi alterado");
  }
}

// The pair's identity for the converted database: the store's, given one when it has none (a store of the earlier
// layout), or a new store's.
std::string StoreIdentityFor(const std::string& folder) {
  std::string made = engine::SequenceStore::Create(folder);
  if (!made.empty())
    return made;
  sqlite3* store = nullptr;
  const std::string path = engine::SequenceStore::PathIn(folder);
  if (sqlite3_open_v2(path.c_str(), &store, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(store);
    RefuseConversion(folder, "não foi possível abrir o arquivo de sequências " + path + "; nada foi alterado");
  }
  try {
    std::string identity = engine::StoreIdentity(store);
    if (identity.empty())
      identity = engine::SetStoreIdentity(store, engine::NewStoreIdentity());
    sqlite3_close(store);
    return identity;
  } catch (...) {
    sqlite3_close(store);
    throw;
  }
}

} // namespace

std::size_t ConvertOldLayout(const std::string& folder) {
  engine::RequireUsableSqlite();
  const fs::path dir(folder);
  std::error_code ec;
  if (!fs::is_directory(dir, ec))
    RefuseConversion(folder, "a pasta não existe");
  const std::vector<std::string> old = OldLayoutFiles(folder);
  const fs::path main = DatabaseFiles(folder).front();
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().filename().string().rfind("kelda-undo-", 0) == 0)
      RefuseConversion(folder, "um commit interrompido deixou " + entry.path().filename().string() +
                                   "; abra a pasta uma vez com a versão anterior do kelda-host, que o desfaz, e "
                                   "converta-a depois");
  if (HoldsThisLayout(main)) {
    SettleConverted(folder, main, old);
    return 0;
  }
  if (old.empty() && !fs::exists(main, ec))
    RefuseConversion(folder, "não há banco de dados nela");
  RequireWholeLayout(folder, main);
  // What a conversion cut short before its rename left is its own: no other program writes it.
  const fs::path fresh = dir / (std::string(DatabaseFileName) + ".convertendo");
  RemoveWithLogs(fresh.string());
  std::vector<std::string> sources = old;
  sources.push_back(main.string());
  RequireNoSession(folder, sources);
  const std::string identity = StoreIdentityFor(folder);
  std::size_t tables = 0;
  {
    OldDatabase db(folder, fresh.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db.Exec("PRAGMA synchronous = FULL", "criar " + fresh.string());
    std::vector<std::pair<std::string, std::string>> schemas{{"main", "kelda_antigo"}};
    for (const std::string& file : old)
      schemas.emplace_back(fs::path(file).stem().string(), fs::path(file).stem().string());
    for (std::size_t i = 0; i < schemas.size(); ++i) {
      const std::string& file = i == 0 ? main.string() : old[i - 1];
      char* sql = sqlite3_mprintf("ATTACH DATABASE 'file:%q?mode=ro' AS \"%w\"", fs::absolute(file).c_str(),
                                  schemas[i].second.c_str());
      const std::string text = sql;
      sqlite3_free(sql);
      db.Exec(text, "anexar " + file);
    }
    // One read transaction over every old file holds them still while they are copied and stamped.
    db.Exec("BEGIN IMMEDIATE", "reservar o banco");
    for (const auto& [schema, attached] : schemas) {
      for (const auto& row : db.Rows("SELECT type, name, tbl_name, sql FROM " + engine::QuoteId(attached) +
                                         ".sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' "
                                         "ESCAPE '\\' ORDER BY type = 'index', rowid",
                                     "ler o catálogo de " + schema)) {
        tables += CopyObject(db, folder, schema, attached, row) ? 1 : 0;
      }
    }
    // Every schema's catalogs, for a schema the earlier layout had no file of.
    for (const char* schema : ErpSchemas) {
      db.Exec("CREATE TABLE IF NOT EXISTS main." + engine::QuoteId(engine::StoredName(schema, "KELDA$SEQUENCES")) +
                  "(NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL DEFAULT 1)",
              "criar os catálogos");
      db.Exec(
          "CREATE TABLE IF NOT EXISTS main." + engine::QuoteId(engine::StoredName(schema, "KELDA$OBJECTS")) +
              "(NAME TEXT PRIMARY KEY, KIND TEXT NOT NULL, SQL TEXT NOT NULL, ON_COMMIT TEXT, SEQ INTEGER NOT NULL)",
          "criar os catálogos");
    }
    db.Exec(engine::IdentityTableSql("main.", identity), "gravar a identidade do banco");
    // What was copied, so that only those files go, now or after a conversion cut short after its rename.
    db.Exec("CREATE TABLE " + ConvertedTable() +
                " (NAME TEXT NOT NULL, DEVICE INTEGER, INODE INTEGER, SIZE INTEGER, CHANGED INTEGER)",
            "gravar os arquivos convertidos");
    for (const std::string& file : old) {
      const std::optional<FileStamp> stamp = StampOf(file);
      if (!stamp)
        RefuseConversion(folder, "o arquivo " + file + " sumiu durante a conversão; nada foi alterado");
      char* sql = sqlite3_mprintf("INSERT INTO %s VALUES (%Q, %lld, %lld, %lld, %lld)", ConvertedTable().c_str(),
                                  stamp->Name.c_str(), static_cast<long long>(stamp->Device),
                                  static_cast<long long>(stamp->Inode), static_cast<long long>(stamp->Size),
                                  static_cast<long long>(stamp->Changed));
      const std::string text = sql;
      sqlite3_free(sql);
      db.Exec(text, "gravar os arquivos convertidos");
    }
    db.Exec("COMMIT", "gravar " + fresh.string());
  }
  // The old main file's log is gone with its WAL mode; none may stay beside the new file.
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    fs::remove(main.string() + suffix, ec);
  SyncPath(fresh, O_RDONLY);
  if (::rename(fresh.c_str(), main.c_str()) != 0)
    RefuseConversion(folder, "não foi possível pôr " + fresh.string() + " no lugar de " + main.string() + ": " +
                                 SystemCause(errno));
  SyncPath(dir, O_RDONLY | O_DIRECTORY);
  SettleConverted(folder, main, old);
  return tables;
}

} // namespace kelda
