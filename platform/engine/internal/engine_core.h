#pragma once
// Internal to the engine (namespace kelda::engine): the rest of kelda uses session.h, routines.h and
// oracle_error.h only.
// The engine's private state behind a Session: translations by text, what it knows of the schemas (column
// types, session-private tables and views, sequences) and the error a C++ routine raised inside SQLite.

#include "platform/engine/session.h"
#include "platform/sys/strutils.h"

#include <exception>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3_context;
struct sqlite3_value;

namespace kelda::engine {

// SQLite text pieces: a quoted identifier ("A""B") and a quoted literal ('it''s').
std::string QuoteId(std::string_view name);
std::string QuoteLiteral(std::string_view text);

// Every schema lives in the one database file, the schema part of each object's name there: "KELDA_VEN.PEDIDO".
// "MAIN" (or "main") is no schema: the name as it is; "TEMP" is the session's own objects.
std::string StoredName(std::string_view schema, std::string_view name);
// The object's reference in SQLite text: "KELDA_VEN.PEDIDO", main."NAME" (of no schema), temp."NAME".
std::string StoredRef(std::string_view schema, std::string_view name);

namespace sql {
class Parser;
struct Ex;
} // namespace sql

enum class StatementKind { Query, Dml, Ddl, Block, SetRole, Commit, Rollback, Noop };

struct Translation {
  std::string Oracle;
  std::shared_ptr<const std::string> Masked; // for the trace
  StatementKind Kind = StatementKind::Query;
  std::string Sqlite;                             // the statement to prepare (Query, Dml)
  std::vector<std::string> Native;                // Ddl: native statements run in order
  std::vector<std::string> ParamNames;            // upper case; bind slot i + 1
  std::vector<ColumnInfo> Inferred;               // per result column where the text tells the type
  std::vector<std::pair<int, int>> SelectedBinds; // result columns that are a bare bind: column, bind slot
  std::vector<ColumnInfo> BindTargets;            // per bind slot: the column type the bind meets (conversions)
  std::string RolePassword;                       // SetRole
  bool ClearsTemporary = false;                   // ends with the session-private rows of ON COMMIT DELETE tables
  bool Update = false;                            // an UPDATE: a NOT NULL column set to null is ORA-01407
  std::pair<std::string, std::string> Sequence;   // CREATE or DROP SEQUENCE: its schema and name
  std::int64_t SequenceCache = 0;                 // CREATE SEQUENCE: the values a block reserves (0: DROP)
  bool LocksRows = false;                         // SELECT ... FOR UPDATE: takes the writer turn
  bool Unresolved = false;                        // names a table no schema held when translated
  // Texts compared with a bind whose type shows only when it is bound: Sqlite with those texts marked, and
  // the slots of the binds (empty when there are none). A number bound there takes the form in which the
  // text is converted to a number, as the server converts it.
  std::string TextCompared;
  std::vector<int> TextComparedSlots;
};

struct TableColumn {
  std::string Name; // upper case
  ColumnInfo Type;
};

struct TableShape {
  std::string Schema; // the ERP schema, "MAIN" for an object of none, "TEMP" for session-private objects
  std::string Name;
  std::vector<TableColumn> Columns;
  bool View = false; // no rowid
  const TableColumn* Find(std::string_view upperName) const;
};

// Prepared statements kept by their text, so a text run again is not prepared again. Past its capacity the whole
// pool is let go rather than ages tracked: texts in use come back at once.
class StatementPool {
public:
  explicit StatementPool(std::size_t capacity) : capacity_(capacity) {}
  ~StatementPool() { Clear(); }
  StatementPool(const StatementPool&) = delete;
  StatementPool& operator=(const StatementPool&) = delete;
  sqlite3_stmt* Take(const std::string& sql);
  // Reset, its bindings cleared (a read's snapshot goes with the reset).
  void Return(const std::string& sql, sqlite3_stmt* stmt);
  // Finalizes every statement kept.
  void Clear();

private:
  std::unordered_map<std::string, std::vector<sqlite3_stmt*>> pool_;
  std::size_t pooled_ = 0;
  std::size_t capacity_;
};

class SessionCore {
public:
  explicit SessionCore(Session& session) : session_(session) {}
  ~SessionCore();
  SessionCore(const SessionCore&) = delete;
  SessionCore& operator=(const SessionCore&) = delete;

  // Prepared statements kept for their text, so a text run again is not prepared again.
  sqlite3_stmt* TakeStatement(const std::string& sql) { return statements_.Take(sql); }
  void ReturnStatement(const std::string& sql, sqlite3_stmt* stmt) { statements_.Return(sql, stmt); }

  // Translations by text.
  std::unordered_map<std::string, std::shared_ptr<const Translation>> Cache;

  // Session-private objects (temporary tables, their indexes, views) by "SCHEMA.NAME", living in temp under
  // NAME. Each schema's catalog KELDA$OBJECTS keeps their Oracle definitions in creation order (SEQ); ON_COMMIT
  // holds a table's PRESERVE / DELETE and an index's table.
  std::set<std::string, std::less<>> TempObjects;
  bool HasDeleteRowsTables = false;
  std::vector<std::string> DeleteRowsTables;

  // Shape of a table or view: schema may be empty (resolved as Locate resolves it). nullptr when unknown.
  const TableShape* Shape(std::string_view schema, std::string_view name);
  void ForgetShapes() {
    shapes_.clear();
    stored_.clear();
    storedLoaded_ = false;
  }

  // Where an object named without a schema lives: the session's private objects, then the user's schema,
  // the objects of no schema, then the other schemas in their order. Indexes are looked for apart.
  struct Located {
    std::string Schema; // the ERP schema, "MAIN" or "TEMP"
    std::string Db;     // "main" or "temp"
    std::string Name;   // its name in the file
    std::string Ref() const { return Db == "main" && Schema != "MAIN" ? QuoteId(Name) : Db + "." + QuoteId(Name); }
  };
  std::optional<Located> Locate(std::string_view name, bool index = false);

  // The schema a name without one lives in: the user's schema when it is an ERP schema.
  std::string DefaultSchema() const;
  static bool IsErpSchema(std::string_view upperName);

  // Reloads the session-private objects from the schema catalogs.
  void LoadTempObjects();
  // Whether the catalogs name objects this session has not created yet.
  bool CatalogGrew();

  std::unordered_map<std::string, std::int64_t> CurrVals;

  // An exception a routine or function raised inside SQLite, rethrown when the step fails.
  std::exception_ptr Pending;

private:
  Session& session_;
  std::unordered_map<std::string, std::optional<TableShape>> shapes_;
  // The file's objects by upper-case name: their names as stored and whether each is an index.
  std::unordered_map<std::string, std::pair<std::string, bool>> stored_;
  bool storedLoaded_ = false;
  const std::pair<std::string, bool>* FindStored(const std::string& upperName);
  StatementPool statements_{256};
};

// A read-only connection of a session on its database file, with the session's functions and a DUAL of its
// own: where a query read a few rows at a time steps, holding its snapshot while the session goes on. Lent to a
// reading, it is in a read transaction, so that every statement on it sees the snapshot of the first read.
class ReadConnection {
public:
  explicit ReadConnection(Session& session);
  ~ReadConnection();
  ReadConnection(const ReadConnection&) = delete;
  ReadConnection& operator=(const ReadConnection&) = delete;
  sqlite3* Handle() const { return db_; }
  // Its prepared statements kept for their text, as the session keeps its own.
  sqlite3_stmt* TakeStatement(const std::string& sql) { return statements_.Take(sql); }
  void ReturnStatement(const std::string& sql, sqlite3_stmt* stmt) { statements_.Return(sql, stmt); }
  // Whether it has the session's views of these names (session-private objects of no rows of their own), made
  // again when the session's schema changed since.
  bool HasViews(Session& session, const std::vector<std::string>& names);
  // Whether it has views of these names now, made again or not: a statement alongside a reading reads the views that
  // reading read.
  bool HasViewsNow(const std::vector<std::string>& names) const;
  // The read transaction of a reading: begun when the connection is lent, ended when it comes back.
  void BeginReading();
  void EndReading();
  // Which connection it is, and the count of other connections' commits it had seen when its reading began (PRAGMA
  // data_version): two readings on one connection with one count read one state of the database.
  std::uint64_t Serial() const { return serial_; }
  std::int64_t Version() const { return version_; }

private:
  void MakeViews(Session& session);
  sqlite3* db_ = nullptr;
  std::uint64_t serial_ = 0;
  std::int64_t version_ = -1;
  std::uint64_t viewsGeneration_ = 0;
  std::set<std::string, std::less<>> views_;
  StatementPool statements_{64};
};

// Whether a translated query may be read on a read-only connection: a plain query that neither locks rows nor
// draws a sequence. `temp` gets the session-private objects it reads (DUAL aside), which must be views that such a
// connection has too.
bool ReadsApart(const Translation& translation, std::vector<std::string>& temp);
// The session-private objects a native text names ("temp.NAME"), DUAL aside.
std::vector<std::string> TempNames(std::string_view sql);

// The marks around a text compared with the bind of a slot: "\x01slot\x02text\x03". Oracle text that holds
// the mark characters itself is never marked.
constexpr char TextMarkOpen = '\x01', TextMarkSlot = '\x02', TextMarkClose = '\x03';
std::string MarkTextCompared(int slot, const std::string& text);
// The marked statement with the texts of the slots flagged in `numeric` converted to numbers, the other marks
// dropped.
std::string UnmarkTextCompared(std::string_view marked, const std::vector<bool>& numeric);

// Turns Oracle text into what the engine runs. Raises EOracleError on text it cannot parse.
std::shared_ptr<Translation> Translate(Session& session, std::string_view oracleText);

// The native statement that creates a session-private object from its Oracle DDL (catalog entry).
std::string InstantiateTemp(Session& session, std::string_view oracleDdl);

// What an Oracle function answers: a fixed kind, its first argument's (GREATEST, MIN), a DATE for a DATE
// argument and else a NUMBER (TRUNC, ROUND), or nothing the translator can tell (NTILE).
enum class FunctionResult { Number, Varchar, Date, Blob, FirstArgument, DateOrNumber, Unknown };

// How the call passes its arguments: as written, a DATE as its text in the session's format, or each one as
// a number (SUM and AVG, which are the engine's own exact sums).
enum class ArgumentForm { Given, Text, Number };

// The width of a text result, where the call's text tells it: a literal second (RPAD) or third (SUBSTR)
// argument, the first argument's width (UPPER), or the format mask's (TO_CHAR).
enum class TextWidth { Untold, SecondLiteral, ThirdLiteral, FirstArgument, FormatMask };

struct OracleFunction;
// The translation of a call that is no plain list of arguments or no plain call in the translated text (the
// aggregates, NVL, DECODE, CAST ...), with "(" already taken.
using CallTranslation = sql::Ex (sql::Parser::*)(const OracleFunction&);

struct OracleFunction {
  std::string_view name;
  int minArgs = 0;
  int maxArgs = 0; // -1: no upper bound
  FunctionResult result = FunctionResult::Unknown;
  ArgumentForm arguments = ArgumentForm::Given;
  TextWidth width = TextWidth::Untold;
  bool tellsDate = false; // gets one more argument: whether its value is a DATE (TO_CHAR without a mask)
  void (*implementation)(sqlite3_context*, int, sqlite3_value**) = nullptr;
  bool deterministic = true;
  CallTranslation translate = nullptr; // nullptr: a plain call of ORA_<name>, or of SQLite's function of that name
};

// The plain calls, which the translated text names as they are, and the one function of an upper-case name,
// plain or translated (nullptr when the engine has none).
std::span<const OracleFunction> OracleFunctions();
const OracleFunction* FindOracleFunction(std::string_view upperName);

// Installs the engine's SQL functions on the session's connection (or on another of its connections).
void RegisterFunctions(Session& session);
void RegisterFunctions(Session& session, sqlite3* db);

// A connection that finds the database locked by another's write tries again every millisecond for waitMs (none
// when 0), then reports SQLITE_BUSY.
void WaitForWriters(sqlite3* db, int waitMs);
// The same, telling `started` (when set) at the first try of each wait. Both must outlive the connection.
struct WriterWait {
  int Ms = 0;
  // Called at each try of a wait (0 the first) until it returns true: a wait is told of once, when its cause is
  // known.
  std::function<bool(int tries)> Started;
};
void WaitForWriters(sqlite3* db, const WriterWait* wait);
// The process holding the write lock of the database file (in WAL mode a lock on its "-shm" file), as the
// system's lock table tells it: its id and command line; 0 and empty when it does not tell.
std::pair<long, std::string> WriterOf(const std::string& databaseFile);

// What a write that waited its whole time for another session's transaction says.
std::string WriterBusyText(int waitMs);

// Raises the EOracleError for the connection's last error (or the pending routine error).
[[noreturn]] void RaiseFromSqlite(Session& session, int rc, std::string_view sqliteMessage);

// Mask of secrets in statement text: IDENTIFIED BY <x>, PASSWORD=<x>.
std::string MaskSecrets(std::string_view text);
bool IsSecretName(std::string_view paramName);

// Oracle's text of a value for the trace: 'text', numbers as the engine writes them, NULL.
std::string TraceValue(const Variant& value);

} // namespace kelda::engine
