/*
 * Runs PL/SQL blocks against a session. ExecuteBlock takes a parsed Program from a process-wide
 * cache keyed by the block text, opens a BlockTransaction, and has an Interpreter walk the
 * statement tree. The Interpreter first checks every procedure call against the session's
 * routines. It then runs declarations and statements, keeping variables, their types and
 * cursor-loop records in slots the parser counted. Each piece of SQL becomes a prepared statement,
 * cached per SqlText and use, bound from variables or the caller's Params and reset after each
 * use. The transaction is committed or released only when Run returns; an exception leaves it to
 * be undone.
 */
#include "platform/engine/internal/plsql.h"

#include "platform/engine/internal/engine_core.h"
#include "platform/engine/internal/oracle_format.h"
#include "platform/engine/internal/plsql_lexer.h"
#include "platform/engine/internal/plsql_parser.h"
#include "platform/sys/c_locale.h"
#include "platform/sys/scope.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace kelda::engine {

namespace {

using namespace plsql;

// ---- parsed blocks, by text ----------------------------------------------------------------------------------
// Parsing is a pure function of the text, so one cache serves every session. Reports run the same block
// once per printed row.
class ProgramCache {
public:
  // A hit moves to the front of order_. Parsing runs outside the lock, so one slow parse does not
  // hold up other sessions. A ParseError leaves the cache unchanged and propagates to the caller.
  std::shared_ptr<const Program> Get(std::string_view text) {
    std::string key(text);
    {
      std::lock_guard lock(mutex_);
      auto found = index_.find(key);
      if (found != index_.end()) {
        // splice relinks the node without invalidating the iterator kept in index_, so the map
        // stays valid.
        order_.splice(order_.begin(), order_, found->second);
        return found->second->second;
      }
    }
    auto program = std::make_shared<const Program>(Parse(text));
    std::lock_guard lock(mutex_);
    // Another thread may have parsed and stored the same text meanwhile. Its entry is returned and
    // this parse is dropped, so every caller shares one Program per text.
    if (index_.count(key))
      return index_[key]->second;
    order_.emplace_front(key, program);
    index_[key] = order_.begin();
    // The back of order_ is the least recently used entry. The 257th distinct text evicts it, and
    // it is erased from index_ before the node itself goes.
    if (order_.size() > kCapacity) {
      index_.erase(order_.back().first);
      order_.pop_back();
    }
    return program;
  }

private:
  static constexpr std::size_t kCapacity = 256;
  using Entry = std::pair<std::string, std::shared_ptr<const Program>>;
  std::mutex mutex_;
  // Most recently used first; index_ maps each text to its node here.
  std::list<Entry> order_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

ProgramCache& Programs() {
  // A function-local static is initialised once, even when first reached from several threads.
  static ProgramCache cache;
  return cache;
}

[[noreturn]] void CompileError(int line, int column, const std::string& message) {
  RaiseOracle(ora::BlockParse, "line " + std::to_string(line) + ", column " + std::to_string(column) + ":\n" + message);
}

[[noreturn]] void ValueError(std::string_view detail = {}) {
  std::string text = "PL/SQL: numeric or value error";
  if (!detail.empty())
    text += ": " + std::string(detail);
  RaiseOracle(ora::ValueError, text);
}

// A number of a PL/SQL literal: integers stay exact.
Variant NumberOf(const OracleNumber& number) {
  // Integer literals such as 42 keep an int64; others such as 1.5 become double.
  return number.integer ? Variant(static_cast<std::int64_t>(number.i)) : Variant(number.d);
}

Variant NumberLiteral(const std::string& text) {
  std::optional<OracleNumber> number = ParseOracleNumber(text);
  // Text that ParseOracleNumber refuses falls back to CStrToDouble.
  return number ? NumberOf(*number) : Variant(CStrToDouble(text.c_str()));
}

Variant NumberValue(double value) {
  // Whole values below 9.2e18 in magnitude, inside int64's range, become integers: 3.0 gives 3,
  // while 2.5 and 1e19 stay double.
  if (std::nearbyint(value) == value && std::fabs(value) < 9.2e18)
    return Variant(static_cast<std::int64_t>(value));
  return Variant(value);
}

bool Truthy(const Variant& v) {
  // Null or empty is false, booleans are themselves, numbers are true when nonzero, and any other
  // type (text, dates) is false.
  if (v.IsNullOrEmpty())
    return false;
  if (v.Type() == varBoolean)
    return v.AsBoolean();
  if (v.IsNumeric())
    return v.AsFloat() != 0;
  return false;
}

// A cursor loop's current row. columns is shared by every row of one pass, and row is indexed like
// columns.
struct Record {
  std::shared_ptr<const std::vector<ColumnInfo>> columns;
  std::vector<Variant> row;
};

// Exit rises through RunList until a loop consumes it and turns it back into Normal.
enum class Flow { Normal, Exit };

// The block runs under a savepoint: a failure undoes the block's own changes and nothing before it, as
// Oracle undoes a failed call. Outside an explicit transaction the savepoint is the transaction, and the
// block's success commits it.
class BlockTransaction {
public:
  // Whether a transaction was open before the savepoint decides whether Finish releases the
  // savepoint or commits.
  explicit BlockTransaction(Session& session) : session_(session), explicit_(session.InTransaction()) { Open(); }
  // Reached with open_ still set when Finish never ran, as when an exception leaves ExecuteBlock.
  ~BlockTransaction() {
    if (open_)
      Undo();
  }
  BlockTransaction(const BlockTransaction&) = delete;
  BlockTransaction& operator=(const BlockTransaction&) = delete;

  void Restart() {
    explicit_ = false; // COMMIT and ROLLBACK end the explicit transaction
    Open();
  }

  void Finish() {
    // Cleared first, so the destructor never undoes once Finish is entered, even if Release or
    // Commit throws.
    open_ = false;
    if (!session_.InTransaction())
      return; // a routine the block called ended the transaction
    if (explicit_)
      session_.Release(kName);
    else
      session_.Commit();
  }

private:
  static constexpr const char* kName = "KELDA_PLSQL_BLOCK";

  // On disk the block takes the writer turn at its first write: a block that only reads never waits for a
  // writer. Its cursors are read whole before its statements go on, so no read is open when the turn is taken.
  void Open() {
    session_.Savepoint(kName);
    open_ = true;
  }

  // Inside an explicit transaction only the work since the savepoint is rolled back, keeping the
  // caller's earlier changes. Otherwise the whole transaction goes. It is noexcept because it runs
  // from the destructor, possibly during unwinding.
  void Undo() noexcept {
    try {
      if (!session_.InTransaction())
        return;
      if (explicit_) {
        session_.RollbackTo(kName);
        session_.Release(kName);
      } else {
        session_.Rollback();
      }
    } catch (const Exception&) {
      // The error already ended the transaction: nothing is left to undo.
    }
  }

  Session& session_;
  bool explicit_;
  bool open_ = false;
};

// One run of one Program. Variables live in slots: scalars_ and types_ by scalar slot, records_ by
// record slot.
class Interpreter {
public:
  Interpreter(Session& session, const Program& program, Params& params, BlockTransaction& tx)
      : session_(session), program_(program), params_(params), tx_(tx), scalars_(program.scalarCount, Variant::Null()),
        types_(program.scalarCount), records_(program.recordCount) {}

  std::int64_t Run() {
    // The whole body is checked before anything runs, so a bad call fails with no statement
    // executed and no data changed. The result is the sum of the DML row counts.
    Check(program_.root->body);
    RunBlock(*program_.root);
    return rowsAffected_;
  }

private:
  // ---- checks before anything runs: what Oracle finds when it compiles the block ---------------------------
  void Check(const StmtList& list) {
    for (const StmtPtr& s : list)
      Check(*s);
  }

  // Only calls are checked. The routine must exist, be a procedure, and take between MinArgs and
  // MaxArgs arguments; a negative MaxArgs sets no upper limit. For example, MinArgs 1 and MaxArgs
  // 2 with three arguments gives PLS-00306. Any argument bound to a non-IN parameter must be
  // assignable.
  void Check(const Stmt& s) {
    switch (s.kind) {
    case StmtKind::If: {
      auto& x = static_cast<const IfStmt&>(s);
      for (const auto& b : x.branches)
        Check(b.body);
      Check(x.otherwise);
      break;
    }
    case StmtKind::Loop:
    case StmtKind::While:
      Check(static_cast<const LoopStmt&>(s).body);
      break;
    case StmtKind::ForRange:
      Check(static_cast<const ForRangeStmt&>(s).body);
      break;
    case StmtKind::ForQuery:
      Check(static_cast<const ForQueryStmt&>(s).body);
      break;
    case StmtKind::Block: {
      auto& b = static_cast<const BlockStmt&>(s);
      Check(b.body);
      for (const Handler& h : b.handlers)
        Check(h.body);
      break;
    }
    case StmtKind::Call: {
      auto& c = static_cast<const CallStmt&>(s);
      auto routine = session_.Routines().Find(c.routine);
      if (!routine)
        CompileError(s.line, s.column, "PLS-00201: identifier '" + c.routine + "' must be declared");
      if (routine->IsFunction)
        CompileError(s.line, s.column, "PLS-00221: '" + c.routine + "' is not a procedure or is undefined");
      int n = static_cast<int>(c.args.size());
      if (n < routine->MinArgs || (routine->MaxArgs >= 0 && n > routine->MaxArgs))
        CompileError(s.line, s.column, "PLS-00306: wrong number or types of arguments in call to '" + c.routine + "'");
      for (std::size_t i = 0; i < c.args.size(); ++i)
        if (routine->ModeOf(i) != ParamMode::In && !c.args[i].assignable)
          CompileError(c.args[i].value.sql.line, c.args[i].value.sql.column,
                       "PLS-00363: expression '" + c.args[i].value.source + "' cannot be used as an assignment target");
      break;
    }
    default:
      break;
    }
  }

  // ---- blocks ---------------------------------------------------------------------------------------------
  Flow RunBlock(const BlockStmt& block) {
    // An error in the declarations is not the block's to handle: it goes to the enclosing one.
    for (const Variable& v : block.declarations) {
      // Declarations run in order, so an initialiser can read earlier ones. A boolean variable's
      // initialiser is evaluated as a condition.
      types_[v.slot] = Resolve(v);
      Variant value = v.init ? Evaluate(*v.init, types_[v.slot].type == ValueType::Boolean) : Variant::Null();
      scalars_[v.slot] = Coerce(value, types_[v.slot]);
      // Tested after coercion: an empty string fails NOT NULL too, since Coerce turns empty text
      // into null.
      if (v.notNull && scalars_[v.slot].IsNullOrEmpty())
        ValueError();
    }
    // Without handlers there is nothing to catch, so no try is set up.
    if (block.handlers.empty())
      return RunList(block.body);
    try {
      return RunList(block.body);
    } catch (const Exception& error) {
      // A non-Oracle error gives code 0, which only OTHERS matches. Handlers are tried in order
      // and the first that matches runs.
      int code = OracleCodeOf(error);
      for (const Handler& h : block.handlers) {
        bool catches = false;
        for (const std::string& name : h.exceptions)
          if (name == "OTHERS" || (code != 0 && PredefinedExceptionCode(name) == code))
            catches = true;
        if (!catches)
          continue;
        // handled_ holds this error for the handler's body and reverts afterwards, so SQLCODE and
        // SQLERRM outside any handler read as success. The exception_ptr is kept for a bare RAISE.
        ScopedValue<HandledError> restore(handled_, HandledError{std::current_exception(), code, error.Message});
        return RunList(h.body);
      }
      // No handler matched: the same exception goes on to the enclosing block.
      throw;
    }
  }

  Flow RunList(const StmtList& list) {
    for (const StmtPtr& s : list)
      if (Run(*s) == Flow::Exit)
        return Flow::Exit;
    return Flow::Normal;
  }

  Flow Run(const Stmt& s) {
    switch (s.kind) {
    case StmtKind::Null:
      return Flow::Normal;
    case StmtKind::Assign: {
      auto& a = static_cast<const AssignStmt&>(s);
      // Boolean variables evaluate their right side as a condition, so SQL such as "a > b" yields
      // a boolean. Bind targets evaluate as plain values.
      if (a.target.kind == Target::Kind::Scalar) {
        bool boolean = types_[a.target.slot].type == ValueType::Boolean;
        Store(a.target, Evaluate(a.value, boolean));
      } else {
        Store(a.target, Evaluate(a.value, false));
      }
      return Flow::Normal;
    }
    case StmtKind::If: {
      auto& x = static_cast<const IfStmt&>(s);
      for (const auto& b : x.branches)
        if (Condition(b.condition))
          return RunList(b.body);
      return RunList(x.otherwise);
    }
    case StmtKind::Loop: {
      auto& l = static_cast<const LoopStmt&>(s);
      // A bare LOOP ends only through EXIT. The Exit stops here and does not leave the enclosing
      // list.
      while (RunList(l.body) != Flow::Exit) {
      }
      return Flow::Normal;
    }
    case StmtKind::While: {
      auto& l = static_cast<const LoopStmt&>(s);
      // The condition is tested before each pass; a null condition counts as false through Truthy.
      while (Condition(l.condition))
        if (RunList(l.body) == Flow::Exit)
          break;
      return Flow::Normal;
    }
    case StmtKind::ForRange:
      return RunForRange(static_cast<const ForRangeStmt&>(s));
    case StmtKind::ForQuery:
      return RunForQuery(static_cast<const ForQueryStmt&>(s));
    case StmtKind::Exit: {
      auto& e = static_cast<const ExitStmt&>(s);
      // An unconditional EXIT, or EXIT WHEN with a true condition, leaves the innermost loop.
      return !e.conditional || Condition(e.condition) ? Flow::Exit : Flow::Normal;
    }
    case StmtKind::Dml: {
      auto& d = static_cast<const SqlStmt&>(s);
      Statement& stmt = Prepared(d.sql, Use::Statement);
      BindAll(stmt, d.sql);
      std::int64_t n = stmt.Execute();
      // Reset readies the cached statement for the next pass; SQL%ROWCOUNT and the block's total
      // then take the count.
      stmt.Reset();
      SetRowCount(n);
      rowsAffected_ += n;
      return Flow::Normal;
    }
    case StmtKind::SelectInto:
      RunSelectInto(static_cast<const SqlStmt&>(s));
      return Flow::Normal;
    case StmtKind::Commit:
    case StmtKind::Rollback:
      EndTransaction(s.kind == StmtKind::Commit);
      return Flow::Normal;
    case StmtKind::Call:
      RunCall(static_cast<const CallStmt&>(s));
      return Flow::Normal;
    case StmtKind::RaiseApplicationError: {
      auto& r = static_cast<const RaiseApplicationErrorStmt&>(s);
      Variant code = Evaluate(r.code, false);
      Variant message = Evaluate(r.message, false);
      // A null code counts as 0, which is out of range. The accepted range is -20999 through
      // -20000. For example, -19999.5 is above -20000 and is refused, the message showing the
      // truncated -19999.
      double n = code.IsNullOrEmpty() ? 0 : ToNumber(code).AsFloat();
      if (n > -20000 || n < -20999)
        RaiseOracle(ora::RaiseApplicationErrorRange, "error number argument to raise_application_error of " +
                                                         NumberValue(std::trunc(n)).AsString() + " is out of range");
      std::string text = message.IsNullOrEmpty() ? std::string() : ToText(message);
      // The message is cut to 2048 bytes.
      if (text.size() > 2048)
        text.resize(2048);
      // The sign is dropped and the fraction truncated toward zero: -20001.7 raises error 20001.
      RaiseOracle(static_cast<int>(-n), text);
    }
    case StmtKind::Raise: {
      auto& r = static_cast<const RaiseStmt&>(s);
      // A bare RAISE rethrows the error the current handler caught. A named one builds a new
      // error; both leave through an exception.
      if (r.exception.empty())
        std::rethrow_exception(handled_.error);
      RaisePredefined(r.exception);
    }
    case StmtKind::Block:
      return RunBlock(static_cast<const BlockStmt&>(s));
    }
    return Flow::Normal;
  }

  [[noreturn]] static void RaisePredefined(const std::string& name) {
    static const std::map<std::string, std::string, std::less<>> texts = {
        {"NO_DATA_FOUND", "no data found"},
        {"TOO_MANY_ROWS", "exact fetch returns more than requested number of rows"},
        {"DUP_VAL_ON_INDEX", "unique constraint violated"},
        {"ZERO_DIVIDE", "divisor is equal to zero"},
        {"INVALID_NUMBER", "invalid number"},
        {"VALUE_ERROR", "PL/SQL: numeric or value error"},
    };
    auto found = texts.find(name);
    // Unlisted names still get their code from PredefinedExceptionCode, with "PL/SQL: " and the
    // name as text.
    RaiseOracle(PredefinedExceptionCode(name), found != texts.end() ? found->second : "PL/SQL: " + name);
  }

  // A loop's counter is a PLS_INTEGER, as in Oracle: a bound rounded past its 32 bits is refused (ORA-01426)
  // by name, never wrapped.
  std::int64_t LoopBound(const Variant& bound) {
    // Integers are checked exactly. Other numbers are first rounded half away from zero:
    // 2147483647.4 becomes 2147483647 and passes, while 2147483647.5 becomes 2147483648 and is
    // refused.
    const Variant n = ToNumber(bound);
    const bool integer = n.Type() == varInteger || n.Type() == varInt64;
    const double rounded = integer ? 0 : std::round(n.AsFloat());
    if (integer ? n.AsInt64() >= -2147483648LL && n.AsInt64() <= 2147483647LL
                : rounded >= -2147483648.0 && rounded <= 2147483647.0)
      return integer ? n.AsInt64() : static_cast<std::int64_t>(rounded);
    RaiseOracle(ora::NumericOverflow,
                "numeric overflow: the loop bound " + bound.AsString() + " is past the 32 bits of a PLS_INTEGER");
  }

  Flow RunForRange(const ForRangeStmt& f) {
    Variant low = Evaluate(f.low, false), high = Evaluate(f.high, false);
    if (low.IsNullOrEmpty() || high.IsNullOrEmpty())
      ValueError();
    // PL/SQL rounds the bounds to integers once, before the first pass.
    const std::int64_t a = LoopBound(low), b = LoopBound(high);
    // A low bound above the high one runs no pass, with or without REVERSE. Because both bounds
    // fit 32 bits, the int64 counter cannot overflow stepping one past either end.
    if (a > b)
      return Flow::Normal;
    for (std::int64_t i = f.reverse ? b : a; f.reverse ? i >= a : i <= b; f.reverse ? --i : ++i) {
      // The counter is written afresh each pass, so the body changing it does not alter the count.
      scalars_[f.slot] = Variant(i);
      if (RunList(f.body) == Flow::Exit)
        break;
    }
    return Flow::Normal;
  }

  Flow RunForQuery(const ForQueryStmt& f) {
    // Oracle reads a cursor as of its opening: the rows are fetched before the body can change the tables.
    Statement& stmt = Prepared(f.query, Use::Statement);
    BindAll(stmt, f.query);
    auto columns = std::make_shared<std::vector<ColumnInfo>>();
    std::vector<std::vector<Variant>> rows;
    {
      struct ResetOnExit {
        Statement& s;
        ~ResetOnExit() { s.Reset(); }
      } reset{stmt};
      while (stmt.Next()) {
        std::vector<Variant> row;
        row.reserve(stmt.ColumnCount());
        for (int c = 0; c < stmt.ColumnCount(); ++c)
          row.push_back(stmt.Value(c));
        rows.push_back(std::move(row));
      }
      for (int c = 0; c < stmt.ColumnCount(); ++c)
        columns->push_back(stmt.Column(c));
    }
    Record& rec = records_[f.record];
    Record outer = rec; // a nested pass over the same loop reuses the slot
    for (auto& row : rows) {
      rec.columns = columns;
      rec.row = std::move(row);
      if (RunList(f.body) == Flow::Exit)
        break;
    }
    // The record takes back what it held before the loop, after a normal end or an EXIT. An
    // exception from the body skips this.
    rec = std::move(outer);
    return Flow::Normal;
  }

  void RunSelectInto(const SqlStmt& s) {
    Statement& stmt = Prepared(s.sql, Use::Statement);
    BindAll(stmt, s.sql);
    struct ResetOnExit {
      Statement& s;
      ~ResetOnExit() { s.Reset(); }
    } reset{stmt};
    // No row sets SQL%ROWCOUNT to 0 before NO_DATA_FOUND, so a handler reads 0.
    if (!stmt.Next()) {
      SetRowCount(0);
      RaiseOracle(ora::NoDataFound, "no data found");
    }
    if (stmt.ColumnCount() < static_cast<int>(s.into.size()))
      RaiseOracle(ora::NotEnoughValues, "not enough values");
    if (stmt.ColumnCount() > static_cast<int>(s.into.size()))
      RaiseOracle(ora::TooManyValues, "too many values");
    // The values are copied before the second Next, which moves the statement off the first row.
    std::vector<Variant> values;
    values.reserve(static_cast<std::size_t>(stmt.ColumnCount()));
    for (int c = 0; c < stmt.ColumnCount(); ++c)
      values.push_back(stmt.Value(c));
    // A second row sets SQL%ROWCOUNT to 2 and raises TOO_MANY_ROWS without counting further. The
    // INTO targets are left untouched.
    if (stmt.Next()) {
      SetRowCount(2);
      RaiseOracle(ora::TooManyRows, "exact fetch returns more than requested number of rows");
    }
    for (std::size_t i = 0; i < s.into.size(); ++i)
      Store(s.into[i], values[i]);
    SetRowCount(1);
  }

  void RunCall(const CallStmt& c) {
    // The result of Find is used unchecked; it relies on Check having refused unknown routines
    // before the run.
    auto routine = session_.Routines().Find(c.routine);
    std::vector<Variant> args;
    args.reserve(c.args.size());
    for (std::size_t i = 0; i < c.args.size(); ++i)
      args.push_back(routine->ModeOf(i) == ParamMode::Out ? Variant::Null() : Evaluate(c.args[i].value, false));
    routine->Procedure(session_, args);
    for (std::size_t i = 0; i < c.args.size(); ++i)
      if (routine->ModeOf(i) != ParamMode::In)
        Store(c.args[i].target, args[i]);
  }

  // ---- transactions ---------------------------------------------------------------------------------------
  // COMMIT and ROLLBACK end the session's transaction, explicit or the block's own; what follows runs under
  // a fresh savepoint, so a later failure undoes only the work after them.
  void EndTransaction(bool commit) {
    // Ends the session's transaction, explicit or not, before a fresh savepoint is opened.
    commit ? session_.Commit() : session_.Rollback();
    tx_.Restart();
  }

  // ---- values ---------------------------------------------------------------------------------------------
  TypeSpec Resolve(const Variable& v) {
    // An anchored %TYPE names "table.column" or "schema.table.column". The column comes after the
    // last dot and the schema before the first: "HR.EMP.SALARY" gives schema HR, table EMP and
    // column SALARY.
    if (v.type.anchor.empty())
      return v.type;
    std::string anchor = v.type.anchor;
    std::size_t dot = anchor.rfind('.');
    std::string table = anchor.substr(0, dot), column = anchor.substr(dot + 1);
    std::string schema;
    if (std::size_t d = table.find('.'); d != std::string::npos) {
      schema = table.substr(0, d);
      table = table.substr(d + 1);
    }
    const TableShape* shape = session_.Core().Shape(schema, table);
    if (!shape)
      CompileError(v.line, v.column, "PLS-00201: identifier '" + v.type.anchor.substr(0, dot) + "' must be declared");
    const TableColumn* col = shape->Find(column);
    if (!col)
      CompileError(v.line, v.column, "PLS-00302: component '" + column + "' must be declared");
    TypeSpec spec;
    const ColumnInfo& info = col->Type;
    switch (info.Kind) {
    case ColumnKind::Number:
      spec.type = ValueType::Number;
      spec.precision = info.Precision;
      spec.scale = info.Scale;
      break;
    case ColumnKind::Varchar:
      spec.type = ValueType::Varchar;
      // A varchar column without a size gets length -1, which Coerce treats as no limit. A char
      // column without one gets length 1.
      spec.length = info.Size > 0 ? info.Size : -1;
      break;
    case ColumnKind::Char:
      spec.type = ValueType::Char;
      spec.length = info.Size > 0 ? info.Size : 1;
      break;
    case ColumnKind::Date:
      spec.type = ValueType::Date;
      break;
    case ColumnKind::Clob:
    case ColumnKind::Blob:
      spec.type = ValueType::Clob;
      break;
    default:
      spec.type = ValueType::Any;
      break;
    }
    return spec;
  }

  Variant ToNumber(const Variant& v) {
    if (v.IsNullOrEmpty())
      return Variant::Null();
    switch (v.Type()) {
    case varInteger:
    case varInt64:
    case varDouble:
    case varCurrency:
      return v;
    case varBoolean:
      ValueError();
    case varString: {
      std::string text = v.AsString();
      // Text that is only whitespace counts as null, like an empty string.
      if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return Variant::Null();
      std::optional<OracleNumber> number = ParseOracleNumber(text);
      if (!number)
        ValueError("character to number conversion error");
      return NumberOf(*number);
    }
    default:
      ValueError();
    }
  }

  // Number and date to text as Oracle's implicit conversion writes them: the default number text, the
  // session's date format.
  std::string ToText(const Variant& v) {
    // Booleans cannot become text and raise a value error.
    switch (v.Type()) {
    case varString:
      return v.AsString();
    case varBoolean:
      ValueError();
    case varDate:
      return FormatDateMask(v.AsDateTime(), session_.NlsDateFormat());
    case varInteger:
    case varInt64:
      return OracleNumberText(static_cast<long long>(v.AsInt64()));
    default:
      return OracleNumberText(v.AsFloat());
    }
  }

  Variant Coerce(const Variant& value, const TypeSpec& type) {
    // Null passes through as null for every type, before any type check.
    if (value.IsNullOrEmpty())
      return Variant::Null();
    switch (type.type) {
    case ValueType::Any:
      return value;
    case ValueType::Boolean:
      if (value.Type() == varBoolean)
        return value;
      if (value.IsNumeric())
        return Variant(value.AsFloat() != 0);
      ValueError();
    case ValueType::Number: {
      if (value.Type() == varDate)
        ValueError();
      Variant n = ToNumber(value);
      // A NUMBER with neither precision nor scale keeps any value, exact or not.
      if (n.IsNull() || (type.scale < 0 && type.precision < 0))
        return n;
      int scale = type.scale < 0 ? 0 : type.scale;
      if (n.Type() == varInteger || n.Type() == varInt64) { // on its exact digits
        if (!IntegerFitsPrecision(n.AsInt64(), type.precision, scale))
          ValueError("number precision too large");
        return n;
      }
      double d = n.AsFloat();
      d = DecimalRound(d, scale); // on the decimal digits: 1.005 becomes 1.01
      // For NUMBER(5,2), 123.456 rounds to 123.46, under the limit of 10^(5-2) = 1000, and is
      // kept; 1234.5 rounds to 1234.5, which is at least 1000, and is refused.
      if (type.precision > 0 && std::fabs(d) >= std::pow(10.0, type.precision - scale))
        ValueError("number precision too large");
      return NumberValue(d);
    }
    case ValueType::Varchar:
    case ValueType::Char:
    case ValueType::Clob: {
      std::string text = ToText(value);
      // Empty text becomes null, as in Oracle.
      if (text.empty())
        return Variant::Null();
      if (type.length > 0) {
        // Lengths count UTF-8 characters, not bytes. CHAR(5) pads 'ab' to 'ab' plus three spaces,
        // and a value longer than its declared length is refused for CHAR and VARCHAR alike.
        std::size_t length = Utf8Length(text);
        if (type.type == ValueType::Char && length < static_cast<std::size_t>(type.length))
          text.append(type.length - length, ' ');
        else if (length > static_cast<std::size_t>(type.length))
          ValueError("character string buffer too small");
      }
      return Variant(std::move(text));
    }
    case ValueType::Date:
      if (value.Type() == varDate)
        return value;
      if (value.Type() == varString)
        return Variant::FromDateTime(ParseDateMask(value.AsString(), session_.NlsDateFormat(), session_.SysDate()));
      if (value.IsNumeric()) // the engine keeps dates as day numbers
        return Variant::FromDateTime(value.AsFloat());
      ValueError();
    }
    return value;
  }

  void Store(const Target& target, const Variant& value) {
    if (target.kind == Target::Kind::Scalar) {
      assert(target.slot >= 0 && static_cast<std::size_t>(target.slot) < scalars_.size()); // slots the parser counted
      // A scalar target is coerced to its declared type; a violation raises here and the old value
      // stays.
      scalars_[target.slot] = Coerce(value, types_[target.slot]);
      return;
    }
    // A bind target matches a caller parameter case-insensitively and stores the value uncoerced.
    // An unknown name raises ORA "not all variables bound".
    for (Param& p : params_)
      if (SameText(p.Name, target.bind)) {
        p.Value = value;
        return;
      }
    RaiseOracle(ora::NotAllBound, "not all variables bound");
  }

  const Variant& BindValue(const std::string& name) const {
    for (const Param& p : params_)
      if (SameText(p.Name, name))
        return p.Value;
    RaiseOracle(ora::NotAllBound, "not all variables bound");
  }

  Variant RefValue(const Ref& ref, int line, int column) const {
    switch (ref.kind) {
    case Ref::Kind::Scalar: {
      assert(ref.slot >= 0 && static_cast<std::size_t>(ref.slot) < scalars_.size());
      const Variant& v = scalars_[ref.slot];
      // Booleans go to SQL as 1 or 0.
      return v.Type() == varBoolean ? Variant(v.AsBoolean() ? 1 : 0) : v;
    }
    case Ref::Kind::Field: {
      assert(ref.slot >= 0 && static_cast<std::size_t>(ref.slot) < records_.size());
      const Record& rec = records_[ref.slot];
      // A field is found by exact column name in the current row. Before the loop's first row,
      // columns is empty and the same PLS-00302 is raised at run time.
      if (rec.columns)
        for (std::size_t c = 0; c < rec.columns->size(); ++c)
          if ((*rec.columns)[c].Name == ref.field)
            return rec.row[c];
      CompileError(line, column, "PLS-00302: component '" + ref.field + "' must be declared");
    }
    case Ref::Kind::RowCount:
      // rowCount_ is -1 until the first SQL statement, so the cursor attributes read null until
      // then.
      return rowCount_ < 0 ? Variant::Null() : Variant(rowCount_);
    case Ref::Kind::Found:
      return rowCount_ < 0 ? Variant::Null() : Variant(rowCount_ > 0 ? 1 : 0);
    case Ref::Kind::NotFound:
      return rowCount_ < 0 ? Variant::Null() : Variant(rowCount_ > 0 ? 0 : 1);
    case Ref::Kind::SqlCode:
      // SQLCODE is 0 outside a handler, 100 for NO_DATA_FOUND, and minus the code otherwise. A
      // non-Oracle error reads as -1.
      if (!handled_.error)
        return Variant(0);
      if (handled_.code == ora::NoDataFound)
        return Variant(100);
      return Variant(handled_.code == 0 ? -1 : -handled_.code);
    case Ref::Kind::SqlErrm:
      return handled_.error ? Variant(handled_.message) : Variant("ORA-0000: normal, successful completion");
    }
    return Variant::Null();
  }

  void SetRowCount(std::int64_t n) { rowCount_ = n; }

  // ---- SQL through the session ----------------------------------------------------------------------------
  // One prepared statement per piece of SQL and use (a statement, an expression's value or its truth).
  enum class Use { Statement, Value, Condition };
  Statement& Prepared(const SqlText& sql, Use use) {
    // The key is the SqlText's address inside the Program, which ExecuteBlock keeps alive for the
    // whole run. The text is fixed at first preparation, so Effective sees the records and types
    // as they were then.
    auto key = std::make_pair(&sql, use);
    auto found = statements_.find(key);
    if (found != statements_.end())
      return *found->second;
    std::string text = Effective(sql);
    if (use == Use::Value)
      text = "SELECT " + text + " FROM DUAL";
    else if (use == Use::Condition) // three-valued: 1, 0 or null when unknown
      text = "SELECT CASE WHEN " + text + " THEN 1 WHEN NOT (" + text + ") THEN 0 END FROM DUAL";
    auto stmt = session_.Prepare(text);
    Statement& ref = *stmt;
    statements_.emplace(key, std::move(stmt));
    return ref;
  }

  // The text to prepare: the name of every variable that is also a column of the statement's tables put
  // back (the column wins, as Oracle resolves names), and the binds of dates marked as dates.
  std::string Effective(const SqlText& sql) {
    if (sql.uses.empty())
      return sql.text;
    std::vector<const TableShape*> shapes;
    // Tables that have no shape in the session are skipped and resolve no names.
    for (const std::string& table : sql.tables) {
      std::size_t dot = table.rfind('.');
      const TableShape* shape = dot == std::string::npos
                                    ? session_.Core().Shape("", table)
                                    : session_.Core().Shape(table.substr(0, dot), table.substr(dot + 1));
      if (shape)
        shapes.push_back(shape);
    }
    std::string text;
    std::size_t cursor = 0;
    for (const SqlText::Use& use : sql.uses) {
      std::string replacement;
      if (!use.name.empty()) {
        std::string upper = UpperCase(use.name);
        // A use whose upper-cased name is a column of any listed table gets its name back in place
        // of the bind. For example, variable id against a table with an ID column leaves ID to the
        // column.
        if (std::any_of(shapes.begin(), shapes.end(), [&](const TableShape* s) { return s->Find(upper); }))
          replacement = use.name;
      }
      // Otherwise a date variable or date field keeps its bind, wrapped as CAST(... AS DATE).
      if (replacement.empty() && IsDate(sql.refs[use.ref].ref))
        replacement = "CAST(" + sql.text.substr(use.offset, use.length) + " AS DATE)";
      if (replacement.empty())
        continue;
      // uses are copied in order from cursor. Uses that need no change stay inside the copied
      // spans untouched.
      text.append(sql.text, cursor, use.offset - cursor);
      text += replacement;
      cursor = use.offset + use.length;
    }
    text.append(sql.text, cursor, std::string::npos);
    return text;
  }

  bool IsDate(const Ref& ref) const {
    if (ref.kind == Ref::Kind::Scalar)
      return types_[ref.slot].type == ValueType::Date;
    // A field counts as a date only while its record has columns, that is, inside a loop pass.
    if (ref.kind == Ref::Kind::Field && records_[ref.slot].columns)
      for (const ColumnInfo& c : *records_[ref.slot].columns)
        if (c.Name == ref.field)
          return c.Kind == ColumnKind::Date;
    return false;
  }

  void BindAll(Statement& stmt, const SqlText& sql) {
    // Each parameter of the prepared text binds from the parser's refs, the last matching ref
    // winning. A name with no ref binds from the caller's Params.
    for (const std::string& name : stmt.ParamNames()) {
      const BoundRef* ref = nullptr;
      for (const BoundRef& r : sql.refs)
        if (r.bind == name)
          ref = &r;
      if (ref)
        stmt.Bind(name, RefValue(ref->ref, sql.line, sql.column));
      else
        stmt.Bind(name, BindValue(name));
    }
  }

  Variant Evaluate(const Expr& e, bool asCondition) {
    switch (e.shape) {
    case Expr::Shape::Null:
      return Variant::Null();
    case Expr::Shape::Number:
      return NumberLiteral(e.literal);
    case Expr::Shape::String:
      return Variant(e.literal);
    case Expr::Shape::Boolean:
      return Variant(e.boolean);
    case Expr::Shape::Ref: {
      if (e.ref.kind == Ref::Kind::Scalar)
        return scalars_[e.ref.slot];
      Variant v = RefValue(e.ref, e.sql.line, e.sql.column);
      // As a condition, %FOUND and %NOTFOUND become booleans; null stays null.
      if (asCondition && (e.ref.kind == Ref::Kind::Found || e.ref.kind == Ref::Kind::NotFound) && !v.IsNull())
        return Variant(v.AsInteger() != 0);
      return v;
    }
    case Expr::Shape::Bind:
      return BindValue(e.literal);
    case Expr::Shape::Sql:
      break;
    }
    if (asCondition) {
      Statement& stmt = Prepared(e.sql, Use::Condition);
      Variant v = Scalar(stmt, e.sql);
      // The CASE form yields 1, 0 or null, so a true, false or unknown comparison maps to true,
      // false or null.
      return v.IsNullOrEmpty() ? Variant::Null() : Variant(v.AsInteger() != 0);
    }
    Statement& stmt = Prepared(e.sql, Use::Value);
    return Scalar(stmt, e.sql);
  }

  bool Condition(const Expr& e) { return Truthy(Evaluate(e, true)); }

  Variant Scalar(Statement& stmt, const SqlText& sql) {
    BindAll(stmt, sql);
    struct ResetOnExit {
      Statement& s;
      ~ResetOnExit() { s.Reset(); }
    } reset{stmt};
    // A query with no row yields null. ResetOnExit resets the statement on every way out.
    if (!stmt.Next())
      return Variant::Null();
    return stmt.Value(0);
  }

  struct HandledError {
    // Null outside any handler; RefValue and a bare RAISE test it.
    std::exception_ptr error;
    int code = 0;
    std::string message;
  };

  Session& session_;
  const Program& program_;
  Params& params_;
  BlockTransaction& tx_;
  std::vector<Variant> scalars_;
  std::vector<TypeSpec> types_;
  std::vector<Record> records_;
  HandledError handled_;
  // Counts from the last SQL statement; -1 until one has run.
  std::int64_t rowCount_ = -1;
  std::int64_t rowsAffected_ = 0;
  // Lives as long as the Interpreter, so each cached statement is prepared at most once per run.
  std::map<std::pair<const SqlText*, Use>, std::unique_ptr<Statement>> statements_;
};

} // namespace

std::int64_t ExecuteBlock(Session& session, std::string_view text, Params& params) {
  std::shared_ptr<const Program> program;
  try {
    // A parse fault is reported as a compile error before any transaction opens, so it changes
    // nothing.
    program = Programs().Get(text);
  } catch (const ParseError& e) {
    CompileError(e.line, e.column, e.message);
  }
  BlockTransaction tx(session);
  // The Interpreter is a temporary, destroyed with its prepared statements before Finish commits
  // or releases. An exception here leaves tx to undo the block in its destructor.
  std::int64_t rows = Interpreter(session, *program, params, tx).Run();
  tx.Finish();
  return rows;
}

std::vector<std::string> BlockBindNames(std::string_view text) {
  // A text that fails to lex yields an empty list. Bind names are upper-cased and kept once each
  // in first-seen order: binds spelled b, a and B give B then A.
  std::vector<std::string> names;
  std::vector<plsql::Token> tokens;
  try {
    tokens = Tokenize(text);
  } catch (const LexError&) {
    return names; // running the block reports the fault
  }
  for (const plsql::Token& t : tokens) {
    if (t.kind != TokenKind::Bind)
      continue;
    std::string name = UpperCase(t.text);
    if (std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(std::move(name));
  }
  return names;
}

} // namespace kelda::engine
