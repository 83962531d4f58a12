#pragma once
// The embedded ERP database: one SQLite connection that runs the library's Oracle text unchanged.
//
// A Session holds the nine ERP schemas in one database file, answers DUAL and sequences, keeps the
// session state the ERP packages read (user, current company, date format, clock, routine switches) and
// records a trace of every statement. Statements are translated once per text and prepared once.
//
// On disk many sessions share the file: a reader never waits; writers take turns, SQLite's "BEGIN IMMEDIATE"
// being the turn. A transaction takes it at its first write and keeps it to its end (Session::TransactionState
// states the rules); a write outside a transaction commits by itself.

#include "platform/engine/oracle_error.h"
#include "platform/engine/routines.h"
#include "platform/sys/datetime.h"
#include "platform/sys/variant.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kelda {

namespace engine {
struct Translation;
class SessionCore;
class SequenceStore;
struct WriterWait;
class ReadConnection;
class FolderFiles;
class StatementAccess;
} // namespace engine

// The schemas of the ERP. They live in one database file, each schema part of its objects' names there
// ("KELDA_VEN.PEDIDO"), so that every transaction commits whole.
inline constexpr const char* ErpSchemas[] = {"KELDA",     "KELDA_VEN", "KELDA_MAT", "KELDA_FIS", "KELDA_FIN",
                                             "KELDA_PCP", "KELDA_PEC", "KELDA_RH",  "KELDA_FRO"};

// A named bind value. Names are matched without regard to case and without the colon ("1" for ":1").
// A block writes OUT values back into Value.
struct Param {
  std::string Name;
  Variant Value;
  bool Blob = false; // bind the text's bytes as a BLOB
};
using Params = std::vector<Param>;

// One value of the current row as SQLite holds it, read without making a Variant: a dataset packs its rows
// straight from these. Bytes stay valid until the statement steps again.
enum class CellKind : std::uint8_t { Null, Integer, Real, Date, Text };
struct Cell {
  CellKind Kind = CellKind::Null;
  std::int64_t Integer = 0;
  double Real = 0; // Real and Date
  std::string_view Bytes;
};

// What the data layer needs to tell result columns apart.
enum class ColumnKind { Unknown, Number, Varchar, Char, Date, Clob, Blob };

struct ColumnInfo {
  std::string Name;         // upper case, unless a quoted alias gave it
  std::string DeclaredType; // Oracle type, "VARCHAR2(60)", "NUMBER(15,2)"; empty when the text does not tell
  ColumnKind Kind = ColumnKind::Unknown;
  int Size = 0;       // VARCHAR2(n) / CHAR(n)
  int Precision = -1; // NUMBER(p,s); -1 when not given
  int Scale = -1;
  bool NotNull = false; // never null: a NOT NULL column of a table that no outer join makes optional
};

// Parses an Oracle type name ("varchar2(20)", "NUMBER(15, 2)", "date") into its kind and sizes.
ColumnInfo ParseOracleType(std::string_view declared);

// One traced statement, as read back from the log: a copy that stays valid while the log moves on.
struct TraceEntry {
  std::shared_ptr<const std::string> Sql;                // the text as sent, secrets masked
  std::shared_ptr<const std::vector<std::string>> Names; // the bind names, shared with the statement's text
  std::vector<Variant> Values;                           // the bind values, secret ones masked
  const std::string& Name(std::size_t index) const;
  // The values as text: 'text', numbers, DATE'YYYY-MM-DD HH:MM:SS', NULL.
  std::vector<std::pair<std::string, std::string>> Params() const;
  // "text" or "text [:A=1, :B='x']"
  std::string ToString() const;
};

// The last statements run, oldest first. Recording is on every execution's path, so entries are packed:
// a ring of small fixed slots (the shared text and names, where the values lie) and the values encoded one
// after another in a ring of bytes. A statement writes two short runs of memory, each just past the last
// one, and once the log has filled it allocates nothing. Reading decodes an entry into a TraceEntry.
class TraceLog {
public:
  class const_iterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = TraceEntry;
    using difference_type = std::ptrdiff_t;
    using reference = TraceEntry; // entries are decoded on reading
    struct pointer {
      TraceEntry entry;
      const TraceEntry* operator->() const { return &entry; }
    };
    const_iterator(const TraceLog* log, std::size_t index) : log_(log), index_(index) {}
    TraceEntry operator*() const { return (*log_)[index_]; }
    pointer operator->() const { return {(*log_)[index_]}; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++index_;
      return was;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }

  private:
    const TraceLog* log_;
    std::size_t index_;
  };

  TraceLog() = default;
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  TraceEntry operator[](std::size_t index) const;
  TraceEntry at(std::size_t index) const;
  TraceEntry front() const { return (*this)[0]; }
  TraceEntry back() const { return (*this)[count_ - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }
  void clear();

  // Records a statement, keeping at most `capacity` entries (the oldest go first). `secret` (when given)
  // tells, per value, which ones are masked (none past its end), else the names tell. Secrets are masked
  // here: they never enter the log.
  void Append(std::size_t capacity, const std::shared_ptr<const std::string>& sql,
              const std::shared_ptr<const std::vector<std::string>>& names, const std::vector<Param>& values,
              const std::vector<bool>* secret);

private:
  struct Slot {
    std::shared_ptr<const std::string> Sql;
    std::shared_ptr<const std::vector<std::string>> Names;
    std::size_t Offset = 0; // the values' bytes in bytes_
    std::size_t Size = 0;
  };
  std::size_t Index(std::size_t index) const {
    std::size_t slot = head_ + index;
    return slot < slots_.size() ? slot : slot - slots_.size();
  }
  // The bytes from the oldest entry's (at `tail`) to write_ (at most: entries between may have gone).
  std::size_t Kept(std::size_t tail) const { return tail <= write_ ? write_ - tail : capacity_ - tail + write_; }
  // A large buffer that would hold only `used` bytes of values is given back (Repack).
  bool GivesBack(std::size_t used) const;
  Slot& NextSlot(std::size_t capacity);
  Slot& Reshape(std::size_t capacity);
  static void Share(Slot& slot, const std::shared_ptr<const std::string>& sql,
                    const std::shared_ptr<const std::vector<std::string>>& names);
  void AppendSized(Slot& slot, const std::vector<Param>& values, const std::vector<bool>& secret);
  void AppendByNames(std::size_t capacity, const std::shared_ptr<const std::string>& sql,
                     const std::shared_ptr<const std::vector<std::string>>& names, const std::vector<Param>& values);
  std::size_t Place(std::size_t size);
  void Repack(std::size_t room);

  std::vector<Slot> slots_;
  std::size_t head_ = 0; // the oldest entry
  std::size_t count_ = 0;
  std::unique_ptr<char[]> bytes_; // the values of the kept entries, from the oldest's Offset up to write_
  std::size_t capacity_ = 0;      // of bytes_
  std::size_t write_ = 0;         // where the next entry's values go
};

class Session;

// Where a reading apart stood (Statement::Snapshot): its read-only connection and the commits of others that
// connection had seen when the reading began. Two readings with one mark read the same state of the database; two
// marks that differ may still mean nothing was committed in between (another connection, or a checkpoint).
struct SnapshotMark {
  std::uint64_t Connection = 0; // 0: no reading apart
  std::int64_t Version = -1;
  bool operator==(const SnapshotMark&) const = default;
};

// One prepared statement: bind, step, read. A PL/SQL block runs as a whole on its first Next().
class Statement {
public:
  Statement(Session& session, std::string_view oracleText);
  // A query stepped on one of the session's read-only connections (Session::PrepareApart), which it shares with
  // the statements read alongside it.
  Statement(Session& session, std::string_view oracleText, std::shared_ptr<engine::ReadConnection> reader);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Session& Owner() const { return session_; }
  const std::string& Text() const;
  bool IsBlock() const;
  bool IsQuery() const; // returns rows
  // The bind names of the text, upper case, in order of first appearance.
  const std::vector<std::string>& ParamNames() const;

  void Bind(std::string_view name, const Variant& value);
  // Inline: each bind of a repeated statement passes here, mostly by a name the caller writes as the text
  // does and in its order, so the slot after the last one bound is compared first, in place.
  void Bind(std::string_view name, Variant&& value) {
    Param* bind;
    if (bindCursor_ < binds_.size() && std::string_view(binds_[bindCursor_].Name) == name) {
      bind = &binds_[bindCursor_];
      bindCursor_ = bindCursor_ + 1 < binds_.size() ? bindCursor_ + 1 : 0;
    } else if (bind = FindBind(name); !bind) {
      return;
    }
    if (!lent_.empty() || !reserved_.empty()) [[unlikely]]
      Release(bind);
    bind->Value = std::move(value);
    bind->Blob = false;
  }
  void BindBlob(std::string_view name, std::string_view bytes);
  // A BLOB of this many zero bytes, reserved for a BlobWriter to fill once the row is written (platform/
  // engine/blob.h); no bytes are held for it. Zero bytes bind null, as an empty value does.
  void BindReserved(std::string_view name, std::int64_t bytes);
  void Bind(const Params& params);
  void ClearBindings();
  // The value of a bind after the statement ran (OUT parameters of a block).
  Variant BoundValue(std::string_view name) const;
  // Moves a bind's value back out (a large text lent for one execution), leaving it Null; a copy while the
  // statement is still stepping, since SQLite may read it then.
  Variant TakeBound(std::string_view name);

  // Advances to the next row; false at the end. A statement that returns no rows runs to completion on
  // the first call. Raises EOracleError.
  bool Next();
  // Runs to completion and answers the rows affected.
  std::int64_t Execute();
  // Back to before the first row, keeping the bindings.
  void Reset();

  int ColumnCount() const;
  const ColumnInfo& Column(int index) const;
  // Dates come back as date-time Variants, BLOB and CLOB as text holding the bytes.
  Variant Value(int index) const;
  bool IsNull(int index) const;
  // The same value as Value(index), as a cell: what the row path reads.
  Cell CellAt(int index) const;
  int ColumnIndex(std::string_view name) const; // -1 when absent

  std::int64_t RowsAffected() const { return rowsAffected_; }
  // The snapshot a statement read apart reads; none for one on the session's connection.
  SnapshotMark Snapshot() const;

private:
  friend class Session; // reads alongside a statement on its connection
  sqlite3* Db() const;
  void Construct(std::string_view oracleText);
  void Start(std::string_view oracleText);
  void Prepare();
  void GiveBack(const std::string& sql, sqlite3_stmt* stmt);
  void PrepareText(const std::string& sql);
  [[gnu::cold]] void ChooseTextComparedForm();
  void BindAll();
  bool BindSlot(std::size_t i);
  void PlanSlots();
  [[gnu::cold]] void RunWhole();
  void RunDefinition();
  [[noreturn, gnu::cold]] void Fail(int rc);
  // The autocommit write's own transaction: begun when the session has marks to record or the text draws
  // values, committed when the write is done.
  void BeginImplicit();
  void EndImplicit();
  void ResolveColumns();
  Param* FindBind(std::string_view name);
  Param* FindBindElsewhere(std::string_view key);
  void Unlend(const Param* bind);
  void Release(const Param* bind);
  void Unreserve(const Param* bind);

  Session& session_;
  std::shared_ptr<engine::ReadConnection> reader_; // the connection it steps on, when not the session's
  std::shared_ptr<const engine::Translation> translation_;
  sqlite3_stmt* stmt_ = nullptr;
  // The form of the statement stmt_ runs when a number is bound against a text (empty: the translation's own).
  std::string numericForm_;
  Params binds_;
  std::vector<std::string> held_; // per bind: the text SQLite reads, until the next execution binds again
  // Per bind: SQLite reads the large text in the bind's own value (empty: none lent). A value replaced while
  // the statement steps is retired, still alive, until the next execution binds again.
  std::vector<bool> lent_;
  std::vector<Variant> retired_;
  std::vector<std::int64_t> reserved_; // per bind: the zero bytes BindReserved asked for, else -1 (empty: none)
  std::shared_ptr<const std::vector<std::string>> names_; // the binds' names, for the trace
  std::vector<bool> secret_;                              // per bind: masked in the trace (empty: none)
  // Per bind: what the column its slot meets asks of a value, read from the translation once, so that an
  // execution binds the common values without looking the column's type up again.
  struct SlotPlan {
    enum class Target : std::uint8_t { Open, Number, Varchar, Char, Date } Kind = Target::Open;
    bool AnyInteger = true;       // Number: every 64-bit integer fits its digits
    std::uint64_t IntegerBound{}; // Number: else an integer fits when its magnitude is below this
    double DoubleBound{};         // Number: a double fits when its magnitude is below this
    double ScalePower{};          // Number: 10^scale for a scale of 0 to 9 (the decimals kept), else 0
    std::size_t Size{};           // Varchar: the characters it holds (0: unsized)
  };
  std::vector<SlotPlan> plans_;
  std::vector<ColumnInfo> columns_;
  bool columnsResolved_ = false;
  std::size_t bindCursor_ = 0; // where the next Bind looks first
  bool stepping_ = false;      // stepped and not yet reset
  bool started_ = false;
  std::optional<TDateTime> moment_; // this execution's SYSDATE, once read
  bool done_ = false;
  // An autocommit write on disk run in a transaction of its own, so that its commit records the sequences' marks
  // with the rows that may hold their values (engine/internal/store_identity.h).
  bool implicit_ = false;
  std::int64_t rowsAffected_ = 0;
  std::uint64_t schemaGeneration_ = 0;
};

// A fully read result.
struct ResultSet {
  std::vector<ColumnInfo> Columns;
  std::vector<std::vector<Variant>> Rows;
  int ColumnIndex(std::string_view name) const;
};

// A copy of an in-memory session's whole database: every schema's tables, rows, sequences and catalogs.
// Loading one into a new session starts it on that schema without running the DDL again (test fixtures
// open hundreds of sessions on the ERP's schema).
struct SessionImage {
  std::vector<std::pair<std::string, std::string>> Schemas; // schema name, its database file's bytes
};

struct SessionOptions {
  std::string Folder;                  // empty: in memory
  std::string UserName = "KELDA";      // what USER answers
  std::string RolePassword = "kelda";  // what SET ROLE ... IDENTIFIED BY must match
  RoutineRegistry* Routines = nullptr; // nullptr: the process registry
  // How long a write waits for another session's transaction to end before it fails saying another session
  // is writing: long enough for the library's longest write (an import of half a million boxes).
  int BusyTimeoutMs = 300000;
  // false: a folder without the database file is refused and nothing is made in it; a connection opened from
  // settings must find a database, never start one.
  bool CreateMissing = true;
};

// A database folder holds the database file, every schema in it, and the sequences' store beside it.
inline constexpr const char* DatabaseFileName = "kelda.db";
inline constexpr const char* SequencesFileName = "kelda-sequences.db";
// The files of the database in a folder, the database file first (each with its "-wal" and "-shm" while in use).
std::vector<std::string> DatabaseFiles(const std::string& folder);
// The names of the files a session on disk needs to open a folder: the database file. The sequences' store is
// refused on its own, by whatever draws or defines a sequence, so that reads go on without it.
std::vector<std::string> DatabaseFileNames();
// Those of the files the folder lacks; empty when the database is whole.
std::vector<std::string> MissingDatabaseFiles(const std::string& folder);
// Whether the folder holds nothing of a database (neither its file nor the sequences' store).
bool HoldsNoDatabase(const std::string& folder);
// Refuses a folder that lacks any of the database's files with ORA-12154 naming them (or saying there is no
// database at all), and one of the earlier layout naming the command that converts it, touching nothing; what a
// session opened without CreateMissing checks first.
void RequireDatabaseFiles(const std::string& folder);
// A schema's table as native SQLite text names it (the schema part of its name in the file):
// main."KELDA_VEN.PEDIDO". For tests, tools and native comparisons that bypass the translator.
std::string NativeTableName(std::string_view schema, std::string_view table);
// The schema files of the earlier layout (a file "<SCHEMA>.db" per schema beside "kelda.db"): a folder that has
// any is converted with ConvertOldLayout (kelda-host convert) before a session opens it.
std::vector<std::string> OldLayoutFiles(const std::string& folder);
// Raises, naming the command that converts it, when the folder holds the earlier layout.
void RefuseOldLayout(const std::string& folder);
// Converts a folder of the earlier layout, once and whole: every schema file's tables, indexes and rows are
// copied, in one transaction that holds the old files locked, into a new database file that is then renamed in
// place of "kelda.db"; the schema files go after. Answers the tables copied (0: nothing to convert). Refused,
// with nothing changed, while another session has the folder open.
std::size_t ConvertOldLayout(const std::string& folder);

class Session {
public:
  // In memory.
  Session();
  // A folder of files, created on first use: "kelda.db" (and "kelda-sequences.db" at the first sequence).
  explicit Session(const std::string& folder);
  explicit Session(const SessionOptions& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Whether a handle is a live Session of this process (a host hands the library an untyped handle).
  static bool IsSession(const void* handle);

  // --- statements
  std::unique_ptr<Statement> Prepare(std::string_view oracleText);
  // Runs one statement or block; answers the rows affected. OUT binds of a block are written back.
  std::int64_t Execute(std::string_view oracleText);
  std::int64_t Execute(std::string_view oracleText, const Params& params);
  std::int64_t Execute(std::string_view oracleText, Params& params);
  ResultSet Query(std::string_view oracleText, const Params& params = {});
  // The first column of the first row; null when there is no row.
  Variant QueryValue(std::string_view oracleText, const Params& params = {});
  // "SELECT <expression> FROM DUAL" with the binds.
  Variant Evaluate(std::string_view oracleExpression, const Params& params = {});
  // The SQLite text a statement becomes (for tests and diagnostics).
  std::string Translate(std::string_view oracleText);
  // The plan SQLite makes for that text, a line a step as EXPLAIN QUERY PLAN words it ("SEARCH IP USING
  // INDEX ..."); empty for a block, DDL or any other statement that is not one query or DML.
  std::vector<std::string> QueryPlan(std::string_view oracleText);
  // A query read apart, on a read-only connection of the session's own on the same file (opened on first use,
  // kept for reuse while idle), so that it can be read a few rows at a time: from its first row it keeps the
  // snapshot it began on, as a server's cursor keeps read consistency, holding back no write of this session
  // or another, while the session's own statements go on seeing the latest commits. nullptr where it cannot
  // read apart and must be read on the session's connection: in memory, while the session's transaction has
  // written (its rows must be seen), or for a text that is no plain query (it locks rows, draws a sequence or
  // reads the session's private objects).
  std::unique_ptr<Statement> PrepareApart(std::string_view oracleText);
  // Another query on the snapshot a statement read apart reads (a page of its rows again, its keys alone): on the
  // same read-only connection, which holds that snapshot from the first read of either until the last statement on
  // it goes. nullptr when `reading` is not read apart or the text cannot be read apart.
  std::unique_ptr<Statement> PrepareAlongside(const Statement& reading, std::string_view oracleText);
  // A reading apart that let go of its snapshot goes on: the text read apart on a new snapshot of the latest commit,
  // whatever the session's own transaction holds (the reading began before it). nullptr where it cannot be read
  // apart.
  std::unique_ptr<Statement> PrepareResumed(std::string_view oracleText);
  // The read-only connections opened, idle or reading (for tests).
  std::size_t ReadConnections() const { return readersOpened_; }

  // --- transactions: outside an explicit one each statement commits by itself
  // On disk many sessions share the database: a reader never waits, writers take turns. A transaction (a block,
  // a savepoint) takes the writer turn at its first write and keeps it to its end; its reads before that see
  // what each statement finds committed, as the server's do, so a transaction that only reads never waits.
  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const;
  // Savepoints inside the current transaction (names are the caller's identifiers).
  void Savepoint(std::string_view name);
  void RollbackTo(std::string_view name); // the savepoint stays, as in Oracle
  void Release(std::string_view name);
  // Told of every end of the session's transaction (true: committed), by whatever road it ended: Commit,
  // Rollback, a block's COMMIT or ROLLBACK, DDL's implicit commit, the rollback of a failed statement.
  using TransactionListener = std::function<void(bool committed)>;
  std::uint64_t AddTransactionListener(TransactionListener listener);
  void RemoveTransactionListener(std::uint64_t id);
  // Before the transaction's first write: takes its writer turn, waiting while another session writes; from here
  // its reads see the latest commit and it holds the turn to its end. Nothing outside a transaction (a statement
  // there commits by itself), in memory, or once the turn is taken.
  void TakeWriterTurn();
  int WriterWaitMs() const { return writerWaitMs_; }
  // Told at the start of each wait of this session's writes for another session's transaction, with the process
  // that writes as the system tells it (its id and command line; 0 and empty when it does not tell).
  using WriterWaitListener = std::function<void(long pid, const std::string& command)>;
  void SetWriterWaitListener(WriterWaitListener listener);
  // Told once when the session closes, before its statements are finalized, so that whoever holds statements
  // on it (a plug-in's queries on its host's session) releases them while they can be.
  using CloseListener = std::function<void()>;
  std::uint64_t AddCloseListener(CloseListener listener);
  void RemoveCloseListener(std::uint64_t id);

  // --- images (in-memory sessions only, outside a transaction)
  std::shared_ptr<const SessionImage> SaveImage() const;
  // Replaces this session's database with the image; its session-private objects are made again.
  void LoadImage(const SessionImage& image);

  // --- session state
  const std::string& UserName() const { return userName_; }
  void SetUserName(std::string name) { userName_ = std::move(name); }
  const Variant& CurrentCompany() const { return company_; }
  void SetCurrentCompany(const Variant& company) { company_ = company; }
  // Oracle date mask used for implicit text-to-date and date-to-text ("DD/MM/YYYY").
  const std::string& NlsDateFormat() const { return nlsDateFormat_; }
  void SetNlsDateFormat(std::string mask) { nlsDateFormat_ = std::move(mask); }
  // The decimal and group characters of implicit number-text conversions and of D and G in masks (".,").
  const std::string& NlsNumericCharacters() const { return nlsNumericCharacters_; }
  void SetNlsNumericCharacters(std::string chars);
  // SYSDATE reads this clock; nullptr (the default) follows kelda's process clock.
  void SetClock(std::shared_ptr<const Clock> clock) { clock_ = std::move(clock); }
  // SYSDATE and the other clock functions, in whole seconds: while a statement runs, one moment of its execution
  // for all its rows (as the server gives), else the clock's.
  TDateTime SysDate() const;
  // Free per-session storage for ERP routines and their test switches (keys without regard to case).
  Variant GetState(std::string_view key) const;
  void SetState(std::string_view key, const Variant& value);
  void ClearState(std::string_view key);
  void SetRolePassword(std::string password) { rolePassword_ = std::move(password); }
  const std::string& RolePassword() const { return rolePassword_; }
  RoutineRegistry& Routines() const { return *routines_; }

  // --- sequences
  std::int64_t NextVal(std::string_view schema, std::string_view sequence);
  std::int64_t CurrVal(std::string_view schema, std::string_view sequence);

  // --- trace of every statement with its parameter values, secrets masked
  const TraceLog& Trace() const { return trace_; }
  void ClearTrace() { trace_.clear(); }
  void SetTraceEnabled(bool enabled) { traceEnabled_ = enabled; }
  bool TraceEnabled() const { return traceEnabled_; }
  void SetTraceCapacity(std::size_t entries) { traceCapacity_ = entries; }
  // `names` are the parameters' names in order; `secret` (when given) tells, per parameter, which ones are
  // masked (none past its end), else their names tell.
  // Inline: every execution of a statement passes here.
  void RecordTrace(const std::shared_ptr<const std::string>& maskedSql,
                   const std::shared_ptr<const std::vector<std::string>>& names, const Params& params,
                   const std::vector<bool>* secret = nullptr) {
    if (traceEnabled_)
      trace_.Append(traceCapacity_, maskedSql, names, params, secret);
  }

  // --- translation cache
  std::uint64_t TranslationCount() const { return translations_; }
  std::uint64_t CacheHits() const { return cacheHits_; }

  // --- the connection, for the engine's own parts and native comparisons
  sqlite3* Handle() const { return db_; }
  const std::string& Folder() const { return folder_; }
  engine::SessionCore& Core() const { return *core_; }
  std::shared_ptr<const engine::Translation> Translated(std::string_view oracleText);
  std::uint64_t SchemaGeneration() const { return schemaGeneration_; }
  void SchemaChanged();
  // A sequence created (reserving `cache` values a block) or dropped (0) draws again from its definition.
  void SequenceDefined(const std::string& schema, const std::string& name, std::int64_t cache);
  // Runs native SQLite text (no translation, no trace); raises EOracleError.
  void ExecNative(const std::string& sqliteText);
  // The rowid of the row the last INSERT of this session wrote (where a reserved value is to be filled).
  std::int64_t LastInsertRowid() const;
  // Raises the refusal of a write once a file of the session's database is no longer the folder's (deleted or
  // replaced under it); nothing while they all are.
  void RequireFolderFiles();

private:
  // What a statement reaches of the session's insides (session.cpp).
  friend class engine::StatementAccess;

  // The transaction, one state:
  //   None      each statement commits by itself. On disk a write may still hold SQLite's transaction for that
  //             one statement (a write that records the sequences' marks, a definition), outside this state.
  //   Deferred  on disk, started and not written yet: no SQLite transaction and no writer turn, so each read
  //             sees the latest commit; its savepoints are kept and not yet set in SQLite.
  //   Writing   SQLite's transaction is open for it, in memory from its start, on disk from the writer turn its
  //             first write took, to its end.
  // Every end (a commit, a rollback, a failure SQLite rolled back, a DDL's commit) passes through
  // TransactionEnded, which tells the listeners and returns to None. CheckTransaction asserts the rules after
  // each step: Writing holds SQLite's transaction, Deferred does not and is on disk; the savepoints set in SQLite
  // are never more than those kept, and none while Deferred.
  enum class TransactionState : std::uint8_t { None, Deferred, Writing };
  struct Transaction {
    TransactionState State = TransactionState::None;
    std::vector<std::string> Savepoints; // oldest first
    std::size_t Issued = 0;              // the first Issued of them are set in SQLite
    bool OpenedBySavepoint = false;      // the first savepoint opened the transaction: releasing it commits
  };
  void CheckTransaction() const;
  // On disk: SQLite's transaction in the writer turn ("BEGIN IMMEDIATE", which waits while another session
  // writes); a session whose files are no longer the folder's lets it go and refuses. The one place the turn is
  // taken, for the transaction or for one statement's own.
  void BeginWrite();
  void TransactionEnded(bool committed);
  // The SQLite transaction's end: a commit that fails is rolled back.
  void CommitWork();

  // The clock's moment in whole seconds, whatever statement runs.
  TDateTime ClockDate() const;
  void Open(const SessionOptions& options);
  void RequireErpCatalog(const std::string& file);
  void Close();
  // Passes the commits of a log the folder lost into the database file; what became of them, for the refusal.
  std::string PassLostLogIn();
  engine::SequenceStore& Sequences();
  friend class engine::ReadConnection;
  // A statement lets go of its connection; the last one to go ends the connection's snapshot.
  void ReturnReader(std::shared_ptr<engine::ReadConnection> reader);
  std::unique_ptr<Statement> PrepareReading(std::string_view oracleText);

  sqlite3* db_ = nullptr;
  std::string folder_;
  std::unique_ptr<engine::SessionCore> core_;
  RoutineRegistry* routines_ = nullptr;
  std::string userName_;
  std::string rolePassword_;
  Variant company_;
  std::string nlsDateFormat_ = "DD/MM/YYYY";
  std::string nlsNumericCharacters_ = ".,";
  std::shared_ptr<const Clock> clock_;
  // The moment of the statement being stepped, read from the clock at its first SYSDATE; a statement run inside
  // another (a routine's) has its own.
  std::optional<TDateTime>* statementMoment_ = nullptr;
  std::map<std::string, Variant, std::less<>> state_;
  TraceLog trace_;
  bool traceEnabled_ = true;
  std::size_t traceCapacity_ = 10000;
  std::uint64_t translations_ = 0;
  std::uint64_t cacheHits_ = 0;
  std::uint64_t schemaGeneration_ = 1;
  std::vector<std::pair<std::uint64_t, TransactionListener>> listeners_;
  std::vector<std::pair<std::uint64_t, CloseListener>> closeListeners_;
  std::uint64_t nextListener_ = 1;
  Transaction transaction_;
  bool shared_ = false; // on disk, where other sessions may be
  int writerWaitMs_ = 300000;
  std::unique_ptr<engine::WriterWait> writerWait_; // how the session's connection waits, where its handler finds it
  WriterWaitListener writerWaitListener_;
  std::unique_ptr<engine::SequenceStore> sequences_;
  std::unique_ptr<engine::FolderFiles> folderFiles_; // on disk: the files the session holds are the folder's
  std::vector<std::shared_ptr<engine::ReadConnection>> idleReaders_;
  std::size_t readersOpened_ = 0;
};

} // namespace kelda
