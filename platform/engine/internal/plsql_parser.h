#pragma once
// Internal to the engine (namespace kelda::engine): the rest of kelda uses session.h, routines.h and
// oracle_error.h only.
// The tree of a PL/SQL anonymous block. Parsing resolves every name against the declarations in scope, so
// the SQL of each statement and expression is kept as text in which references to variables, loop records
// and implicit-cursor attributes have become binds; the interpreter binds their values when it runs them.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelda::engine::plsql {

// Any: a %TYPE anchor whose column has no declared type; values are kept as they come.
enum class ValueType { Number, Varchar, Char, Date, Boolean, Clob, Any };

struct TypeSpec {
  ValueType type = ValueType::Number;
  int precision = -1; // NUMBER(p,s); -1 when not given
  int scale = -1;
  int length = -1; // VARCHAR2(n), CHAR(n); -1 when not given
  // table.column%TYPE (schema-qualified or not), resolved against the database when the block runs.
  std::string anchor;
};

// A value the SQL text refers to, known only at run time.
struct Ref {
  enum class Kind { Scalar, Field, RowCount, Found, NotFound, SqlCode, SqlErrm };
  Kind kind = Kind::Scalar;
  int slot = -1;     // scalar slot, or record slot for Field
  std::string field; // upper-case column name for Field

  bool operator==(const Ref&) const = default;
};

struct BoundRef {
  std::string bind; // bind name in the text, without the colon
  Ref ref;
};

// SQL text ready for the engine: the block's own binds stay as written, references are binds of ours.
struct SqlText {
  std::string text;
  std::vector<BoundRef> refs;
  std::vector<std::string> blockBinds; // binds of the caller that the text names, as written, no duplicates
  int line = 1;
  int column = 1;
  // Where each variable's or record field's bind stands in the text. Oracle resolves a name in SQL as a
  // column before a variable: with the tables the text reads or changes (an INSERT's target aside),
  // "SCHEMA.TABLE" or "TABLE", the interpreter puts a column's name back when a variable is named like one
  // of their columns; and it marks the binds of dates, which the engine cannot tell from numbers.
  std::vector<std::string> tables;
  struct Use {
    std::size_t offset = 0; // of the bind in text
    std::size_t length = 0;
    std::size_t ref = 0; // index in refs
    std::string name;    // a variable's name as written; empty for a record field
  };
  std::vector<Use> uses;
};

struct Expr {
  // A literal or a single reference is evaluated without a round trip to the engine.
  enum class Shape { Sql, Null, Number, String, Boolean, Ref, Bind };
  Shape shape = Shape::Sql;
  SqlText sql;          // the expression itself (what "SELECT <text> FROM DUAL" would evaluate)
  std::string source;   // as written, for messages
  std::string literal;  // Number (as written), String, Bind name
  bool boolean = false; // Boolean literal
  Ref ref;              // Ref
};

// Where a value is stored: a scalar variable or a bind of the caller.
struct Target {
  enum class Kind { Scalar, Bind };
  Kind kind = Kind::Scalar;
  int slot = -1;
  std::string bind;
};

struct Variable {
  std::string name;
  TypeSpec type;
  bool constant = false;
  bool notNull = false;
  std::unique_ptr<Expr> init; // null: starts as NULL
  int slot = -1;
  int line = 1;
  int column = 1;
};

enum class StmtKind {
  Null,
  Assign,
  If,
  Loop,
  While,
  ForRange,
  ForQuery,
  Exit,
  Dml,
  SelectInto,
  Commit,
  Rollback,
  Call,
  RaiseApplicationError,
  Raise,
  Block,
};

struct Stmt {
  explicit Stmt(StmtKind k) : kind(k) {}
  virtual ~Stmt() = default;
  StmtKind kind;
  int line = 1;
  int column = 1;
};
using StmtPtr = std::unique_ptr<Stmt>;
using StmtList = std::vector<StmtPtr>;

struct AssignStmt : Stmt {
  AssignStmt() : Stmt(StmtKind::Assign) {}
  Target target;
  Expr value;
};

struct IfStmt : Stmt {
  IfStmt() : Stmt(StmtKind::If) {}
  struct Branch {
    Expr condition;
    StmtList body;
  };
  std::vector<Branch> branches; // IF and every ELSIF
  StmtList otherwise;
};

struct LoopStmt : Stmt { // LOOP and WHILE
  explicit LoopStmt(StmtKind k) : Stmt(k) {}
  Expr condition; // WHILE only
  StmtList body;
};

struct ForRangeStmt : Stmt {
  ForRangeStmt() : Stmt(StmtKind::ForRange) {}
  int slot = -1;
  bool reverse = false;
  Expr low;
  Expr high;
  StmtList body;
};

struct ForQueryStmt : Stmt {
  ForQueryStmt() : Stmt(StmtKind::ForQuery) {}
  int record = -1;
  SqlText query;
  StmtList body;
};

struct ExitStmt : Stmt {
  ExitStmt() : Stmt(StmtKind::Exit) {}
  bool conditional = false;
  Expr condition;
};

struct SqlStmt : Stmt { // DML and SELECT ... INTO
  explicit SqlStmt(StmtKind k) : Stmt(k) {}
  SqlText sql;
  std::vector<Target> into; // SELECT ... INTO only
};

struct CallStmt : Stmt {
  CallStmt() : Stmt(StmtKind::Call) {}
  struct Arg {
    std::string name; // named notation (upper case), empty for positional
    Expr value;
    bool assignable = false; // a plain variable or bind: can receive an OUT value
    Target target;
  };
  std::string routine; // dotted name, upper case
  std::vector<Arg> args;
};

struct RaiseApplicationErrorStmt : Stmt {
  RaiseApplicationErrorStmt() : Stmt(StmtKind::RaiseApplicationError) {}
  Expr code;
  Expr message;
};

struct RaiseStmt : Stmt {
  RaiseStmt() : Stmt(StmtKind::Raise) {}
  std::string exception; // predefined exception name; empty re-raises the one being handled
};

struct Handler {
  std::vector<std::string> exceptions; // upper case; OTHERS catches all
  StmtList body;
};

struct BlockStmt : Stmt {
  BlockStmt() : Stmt(StmtKind::Block) {}
  std::vector<Variable> declarations;
  StmtList body;
  std::vector<Handler> handlers;
};

struct Program {
  std::unique_ptr<BlockStmt> root;
  int scalarCount = 0;
  int recordCount = 0;
  std::vector<std::string> scalarNames; // by slot, for messages
};

// A block that does not parse: Oracle reports it as ORA-06550 with the place and a PLS- message.
struct ParseError {
  int line;
  int column;
  std::string message; // "PLS-00103: Encountered the symbol ..."
};

// Parses "BEGIN ... END;" or "DECLARE ... BEGIN ... END;". Throws ParseError.
Program Parse(std::string_view source);

// Oracle's predefined exception names and the error codes they catch; 0 for an unknown name.
int PredefinedExceptionCode(std::string_view name);

} // namespace kelda::engine::plsql
