/*
 * Pairs a database with its sequences file (the store) so that sequences never hand out a number
 * twice. Each side keeps a random identity in a one-row table, and the database also keeps marks:
 * for each sequence, the value its reserved blocks reach (UNTIL). RecordMarks and SetStoreIdentity
 * write these, and DatabaseIdentity, DatabaseMarks and StoreIdentity read them. CheckStore refuses
 * a store whose identity differs from the database's, or whose next value for a marked sequence
 * falls short of its mark. CheckStoreFile feeds it from two open connections, reading the store's
 * DRAWN table through StoredNext, and PairStatement wraps each native statement.
 */
#include "platform/engine/internal/store_identity.h"

#include "platform/engine/internal/engine_core.h"

#include <sqlite3.h>

#include <sys/random.h>

#include <cerrno>

namespace kelda::engine {

// Ends every refusal RefuseStore raises; it tells the operator to restore the database and its
// sequences file together, from the same backup.
const char* const RestorePairAdvice = "restaure a pasta inteira da mesma cópia de segurança, com kelda-host restore "
                                      "--from CÓPIA --db PASTA (o banco e o seu arquivo de sequências juntos)";

namespace {

// The database's tables of the pair: its store's identity and the marks. Catalog names of the first schema, as
// the engine's other catalogs are.
std::string IdentityTable() {
  // SQL text uses StoredRef's form, while TableExists is given StoredName's form, which is matched
  // against sqlite_master's name column.
  return StoredRef("KELDA", "KELDA$STORE");
}
std::string MarksTable() {
  return StoredRef("KELDA", "KELDA$DRAWN");
}

// One native statement of the pair's, finalized on every exit.
class PairStatement {
public:
  PairStatement(sqlite3* db, const std::string& sql) : db_(db) {
    // When preparing fails, stmt_ stays null and rc_ keeps the failure code, so a later Check
    // raises with it; finalizing a null statement does nothing.
    rc_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr);
  }
  ~PairStatement() { sqlite3_finalize(stmt_); }
  PairStatement(const PairStatement&) = delete;
  PairStatement& operator=(const PairStatement&) = delete;

  // Prepared: false when its table does not exist.
  bool Ready() const { return stmt_ != nullptr; }
  PairStatement& Text(int slot, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the viewed text need not outlive the
    // statement.
    sqlite3_bind_text(stmt_, slot, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  PairStatement& Integer(int slot, std::int64_t value) {
    sqlite3_bind_int64(stmt_, slot, value);
    return *this;
  }
  bool Row() {
    // rc_ keeps the step's code: SQLITE_DONE after the last row, or an error code that Check
    // reports.
    rc_ = sqlite3_step(stmt_);
    return rc_ == SQLITE_ROW;
  }
  // Runs it to its end; raises naming `what` when it fails.
  void Run(const char* what) {
    while (Row()) {
    }
    Check(what);
  }
  void Check(const char* what) const {
    // ROW and OK also pass, so a statement read only up to its first row, or never stepped, is no
    // failure.
    if (rc_ != SQLITE_DONE && rc_ != SQLITE_ROW && rc_ != SQLITE_OK)
      RaiseOracle(ora::IoErrorWriting, std::string("não foi possível ") + what + ": " + sqlite3_errmsg(db_));
  }
  std::string TextAt(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    // A NULL column reads as an empty string.
    return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
  }
  std::int64_t IntegerAt(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// A missing table is no identity and no marks; a file that cannot be read is the caller's to refuse.
bool TableExists(sqlite3* db, const std::string& name) {
  PairStatement find(db, "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?1");
  return find.Ready() && find.Text(1, name).Row();
}

// An empty answer means no identity: the table is missing, it cannot be read, or it has no row;
// only the first row is read.
std::string FirstIdentity(sqlite3* db, const std::string& table, const std::string& name) {
  if (!TableExists(db, name))
    return {};
  PairStatement read(db, "SELECT ID FROM " + table + " LIMIT 1");
  return read.Ready() && read.Row() ? read.TextAt(0) : std::string();
}

[[noreturn]] void RefuseStore(const std::string& storePath, const std::string& why) {
  RaiseOracle(ora::CannotLockDataFile, "o arquivo de sequências " + storePath + " " + why +
                                           ": com ele as sequências dariam de novo números já usados; " +
                                           RestorePairAdvice);
}

} // namespace

std::string NewStoreIdentity() {
  // Short reads continue where the last one stopped, and EINTR retries; any other failure, or a
  // read of zero bytes, raises.
  unsigned char bytes[16];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      RaiseOracle(ora::Internal, "o sistema não deu números aleatórios para a identidade do banco");
    got += static_cast<std::size_t>(n);
  }
  static constexpr char Digits[] = "0123456789abcdef";
  std::string identity;
  // Each byte becomes two lowercase hex digits, high nibble first (a byte 0xA3 gives "a3"), so the
  // identity has 32 characters.
  for (unsigned char b : bytes) {
    identity += Digits[b >> 4];
    identity += Digits[b & 15];
  }
  return identity;
}

std::string DatabaseIdentity(sqlite3* db) {
  return FirstIdentity(db, IdentityTable(), StoredName("KELDA", "KELDA$STORE"));
}

std::vector<SequenceMark> DatabaseMarks(sqlite3* db) {
  std::vector<SequenceMark> marks;
  if (!TableExists(db, StoredName("KELDA", "KELDA$DRAWN")))
    return marks;
  PairStatement read(db, "SELECT SCHEMA_NAME, NAME, UNTIL, INCREMENT_BY FROM " + MarksTable());
  // Start is left 0 here. If preparing failed, the loop stops at once and Check raises with the
  // preparing code.
  while (read.Ready() && read.Row())
    marks.push_back({read.TextAt(0), read.TextAt(1), read.IntegerAt(2), read.IntegerAt(3), 0});
  read.Check("ler as marcas das sequências do banco");
  return marks;
}

// The prefix names the schema, as "main."; the identity is inserted only into an empty table, so
// running the text twice keeps the first one.
std::string IdentityTableSql(const std::string& prefix, const std::string& identity) {
  const std::string table = prefix + QuoteId(StoredName("KELDA", "KELDA$STORE"));
  return "CREATE TABLE IF NOT EXISTS " + table + " (ID TEXT NOT NULL); INSERT INTO " + table + " (ID) SELECT " +
         QuoteLiteral(identity) + " WHERE NOT EXISTS (SELECT 1 FROM " + table + ")";
}

void RecordMarks(sqlite3* db, const std::string& identity, const std::vector<SequenceMark>& marks) {
  // An identity the database already has is never replaced, and an empty one is never written.
  if (!identity.empty() && DatabaseIdentity(db).empty()) {
    const std::string sql = IdentityTableSql("main.", identity);
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      RaiseOracle(ora::IoErrorWriting,
                  std::string("não foi possível gravar a identidade do banco: ") + sqlite3_errmsg(db));
  }
  // The marks table is created only when there is a mark to write.
  if (marks.empty())
    return;
  const std::string create = "CREATE TABLE IF NOT EXISTS " + MarksTable() +
                             " (SCHEMA_NAME TEXT NOT NULL, NAME TEXT NOT NULL, UNTIL INTEGER NOT NULL, INCREMENT_BY "
                             "INTEGER NOT NULL, PRIMARY KEY (SCHEMA_NAME, NAME))";
  if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    RaiseOracle(ora::IoErrorWriting,
                std::string("não foi possível gravar as marcas das sequências: ") + sqlite3_errmsg(db));
  // A mark is written only while the schema's catalog row still has NEXT_VALUE equal to mark.Start
  // and the same increment. A row already present moves only in the sequence's direction: with
  // increment 5, stored 100 and new 90, it stays 100; with a negative increment, the lower value
  // stays.
  for (const SequenceMark& mark : marks) {
    // Only while the catalog defines the sequence as when the block was reserved: a block of a definition made
    // again meanwhile is no mark of the new one.
    PairStatement write(db,
                        "INSERT INTO " + MarksTable() +
                            " (SCHEMA_NAME, NAME, UNTIL, INCREMENT_BY) SELECT ?1, ?2, ?3, ?4 WHERE EXISTS (SELECT 1 "
                            "FROM " +
                            StoredRef(mark.Schema, "KELDA$SEQUENCES") +
                            " WHERE NAME = ?2 AND NEXT_VALUE = ?5 AND INCREMENT_BY = ?4) ON CONFLICT (SCHEMA_NAME, "
                            "NAME) DO UPDATE SET UNTIL = CASE WHEN excluded.INCREMENT_BY > 0 THEN MAX(UNTIL, "
                            "excluded.UNTIL) ELSE MIN(UNTIL, excluded.UNTIL) END, INCREMENT_BY = "
                            "excluded.INCREMENT_BY");
    // Preparing fails when the schema has no sequences catalog, for example; Check then raises
    // with that code.
    if (!write.Ready())
      write.Check("gravar as marcas das sequências");
    write.Text(1, mark.Schema).Text(2, mark.Name).Integer(3, mark.Until).Integer(4, mark.Increment);
    write.Integer(5, mark.Start).Run("gravar as marcas das sequências");
  }
}

void ForgetMark(sqlite3* db, std::string_view schema, std::string_view name) {
  // Without the marks table, there is no mark to delete.
  if (!TableExists(db, StoredName("KELDA", "KELDA$DRAWN")))
    return;
  PairStatement forget(db, "DELETE FROM " + MarksTable() + " WHERE SCHEMA_NAME = ?1 AND NAME = ?2");
  forget.Text(1, schema).Text(2, name).Run("apagar a marca da sequência");
}

std::string StoreIdentity(sqlite3* store) {
  // The store keeps its identity under the plain name IDENTITY, not under a schema-qualified
  // catalog name.
  return FirstIdentity(store, "main.IDENTITY", "IDENTITY");
}

std::string SetStoreIdentity(sqlite3* store, const std::string& identity) {
  const std::string sql = "CREATE TABLE IF NOT EXISTS main.IDENTITY (ID TEXT NOT NULL); INSERT INTO main.IDENTITY "
                          "(ID) SELECT " +
                          QuoteLiteral(identity) + " WHERE NOT EXISTS (SELECT 1 FROM main.IDENTITY)";
  if (sqlite3_exec(store, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    RaiseOracle(ora::CannotLockDataFile,
                std::string("não foi possível gravar a identidade do arquivo de sequências: ") + sqlite3_errmsg(store));
  // Answers what the store holds afterwards, which is its earlier identity when it already had
  // one; the caller can compare it with what it gave.
  return StoreIdentity(store);
}

void CheckStore(const std::string& storePath, const std::string& storeIdentity, const std::string& databaseIdentity,
                const std::vector<SequenceMark>& marks, StoreValue valueOf, void* context) {
  // A database with no identity accepts any store here; its marks are still checked below.
  if (!databaseIdentity.empty() && storeIdentity != databaseIdentity)
    RefuseStore(storePath, storeIdentity.empty() ? "não traz a identidade deste banco (é de antes dele, ou de outro)"
                                                 : "é de outro banco de dados, não do que está nesta pasta");
  for (const SequenceMark& mark : marks) {
    std::int64_t next = 0;
    const bool known = valueOf(context, mark, next);
    // The store's next value must have reached the mark. With increment 10 and Until 120, a next
    // value of 100 is refused and reported as values given up to 110. A sequence the store does
    // not know (valueOf false) is refused too.
    if (known && (mark.Increment > 0 ? next >= mark.Until : next <= mark.Until))
      continue;
    const std::string sequence = mark.Schema + "." + mark.Name;
    RefuseStore(storePath, "está atrás do banco de dados: a sequência " + sequence + " já deu valores até " +
                               std::to_string(mark.Until - mark.Increment) +
                               (known ? ", e ele daria " + std::to_string(next) + " de novo"
                                      : ", e ele não a conhece (começaria do início)") +
                               " (é uma cópia mais antiga, ou perdeu o seu registro numa queda)");
  }
}

namespace {
bool StoredNext(void* context, const SequenceMark& mark, std::int64_t& next) {
  // Answers false when the store has no DRAWN table or no row for the sequence, which CheckStore
  // treats as unknown.
  PairStatement read(static_cast<sqlite3*>(context),
                     "SELECT NEXT_VALUE FROM main.DRAWN WHERE SCHEMA = ?1 AND NAME = ?2");
  if (!read.Ready() || !read.Text(1, mark.Schema).Text(2, mark.Name).Row())
    return false;
  next = read.IntegerAt(0);
  return true;
}
} // namespace

void CheckStoreFile(const std::string& storePath, sqlite3* store, sqlite3* db) {
  // The store connection is the context StoredNext casts back to read each sequence's next value.
  CheckStore(storePath, StoreIdentity(store), DatabaseIdentity(db), DatabaseMarks(db), StoredNext, store);
}

} // namespace kelda::engine
