#pragma once
// Internal to the engine (namespace kelda::engine): the rest of kelda uses session.h, routines.h and
// oracle_error.h only.
// The translator's parser of Oracle SQL, inside the engine: a translating recursive-descent parser. Every
// expression comes back as SQLite text plus what the translation needs to know of it (its type, whether it
// is a literal, a bind or a column, which FROM items it touches), so that Oracle's rules can be kept where
// SQLite's differ. Its parts live by concern: sql_expressions.cpp, sql_function_calls.cpp, sql_queries.cpp,
// sql_dml.cpp, sql_ddl.cpp; sql_translate.cpp holds the statements and the entry points.

#include "platform/engine/internal/engine_core.h"
#include "platform/engine/internal/sql_lexer.h"

#include <cassert>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelda::engine::sql {

inline bool IsAnyOf(std::string_view word, std::initializer_list<std::string_view> words) {
  for (auto w : words)
    if (w == word)
      return true;
  return false;
}

// Words that end a table reference or select item instead of naming its alias.
inline bool IsClauseWord(std::string_view w) {
  return IsAnyOf(w, {"FROM",    "WHERE",   "GROUP",  "ORDER", "HAVING", "UNION",  "MINUS",     "INTERSECT", "EXCEPT",
                     "CONNECT", "START",   "JOIN",   "INNER", "LEFT",   "RIGHT",  "FULL",      "CROSS",     "NATURAL",
                     "ON",      "USING",   "FOR",    "SET",   "VALUES", "WINDOW", "RETURNING", "LIMIT",     "OFFSET",
                     "FETCH",   "WITH",    "SELECT", "INTO",  "AND",    "OR",     "NOT",       "IS",        "IN",
                     "LIKE",    "BETWEEN", "WHEN",   "THEN",  "ELSE",   "END",    "AS"});
}

struct ScopeItem {
  std::string alias;  // how columns qualify it (alias, else the table name)
  std::string schema; // upper, "" when not given
  std::string table;  // upper or exact
  const TableShape* shape = nullptr;
  std::vector<ColumnInfo> columns; // inline views and CTEs
  bool known = false;              // columns known (shape or list)
  bool inner = false;              // a row of it is there in every row of its block (no outer join makes it optional)
  std::string sql;                 // emitted FROM text of the item
};

struct Scope {
  std::vector<ScopeItem> items;
  Scope* parent = nullptr;
};

struct Ex {
  enum Shape { Other, StringLit, NumberLit, NullLit, Bind, Column, Rownum };
  std::string sql;
  ColumnKind kind = ColumnKind::Unknown;
  Shape shape = Other;
  ColumnInfo column;               // Column: its type when known
  int slot = -1;                   // Bind: slot
  int dateBind = -1;               // the slot of a bind whose date value makes this a date (:D + 1)
  int size = 0;                    // width of a text when the text tells it (rpad(' ', 2) is 2)
  std::vector<std::string> concat; // the operands when this is a "||" chain
  std::set<int> outer;             // FROM items of the current block marked with (+)
  std::set<int> refs;              // FROM items of the current block referenced otherwise
  std::string name;                // default column name when selected
  bool rowid = false;
  bool aggregate = false; // holds an aggregate of its block (not of a subquery, not a window)
  bool whole = false;     // arithmetic of whole numbers only (no division): SQLite's integers keep it exact
  // ROWNUM <= n style limit: the rows it lets through ("" for all)
  std::string limit;
  bool rownum = false; // a ROWNUM condition, turned into `limit`

  void Merge(const Ex& o) {
    outer.insert(o.outer.begin(), o.outer.end());
    refs.insert(o.refs.begin(), o.refs.end());
    aggregate = aggregate || o.aggregate;
  }
};

struct SelectResult {
  std::string sql;
  std::vector<ColumnInfo> columns; // names and types of the result, when known
  // Result columns that are a bare bind or arithmetic on one (SELECT :D, :D + 1 ...): column index and bind
  // slot; a date value makes them dates.
  std::vector<std::pair<int, int>> binds;
  bool columnsKnown = true;
  bool singleRow = false; // at most one row, whatever the data (an aggregate without GROUP BY, DUAL, ROWNUM = 1)
};

// One SELECT block of a query, with the ROWNUM limit its WHERE held ("" for none) taken out.
struct CompoundPart {
  SelectResult core;
  bool hasLimit = false;
  std::string limit;
};
// The blocks of a compound query joined by their operators (ops[i] stands before parts[i + 1]); a block's limit
// stays its own.
std::string CompoundSql(const std::vector<CompoundPart>& parts, const std::vector<std::string>& ops);

// ROWNUM <op> n, written with ROWNUM on the left, as the number of rows it lets through: "" for all of them.
std::string RownumLimit(const std::string& op, const std::string& n, bool literal);
// Both limits hold: the smaller one ("" lets every row through).
std::string CombineLimits(const std::string& a, const std::string& b);
// The operator with its operands swapped ("<" for ">").
std::string Mirrored(const std::string& op);

class Parser {
public:
  Parser(Session& session, std::string_view text, Translation& out)
      : session_(session), core_(session.Core()), text_(text), out_(out), toks_(Lex(text)) {}

  void TranslateStatement();
  std::string TempDdl(); // for the catalog's session-private objects

  // The calls the function table translates itself, "(" already taken (see OracleFunction::translate).
  Ex Aggregate(const OracleFunction& fn);        // an aggregate, or a window function with OVER
  Ex RefusedAggregate(const OracleFunction& fn); // one the engine has not: an unknown name
  Ex Coalesce(const OracleFunction& fn);         // NVL, COALESCE
  Ex Nvl2(const OracleFunction& fn);
  Ex Decode(const OracleFunction& fn);
  Ex Cast(const OracleFunction& fn);
  Ex Trim(const OracleFunction& fn);
  Ex Extract(const OracleFunction& fn);

private:
  // Whether a text compared with a bind may be marked: the text holds none of the marks itself.
  bool Markable() const { return text_.find_first_of(std::string_view("\x01\x02\x03", 3)) == std::string_view::npos; }
  // --- tokens
  const Token& Peek(int ahead = 0) const {
    if (ahead < 0 && pos_ < static_cast<std::size_t>(-ahead))
      return toks_.back();
    std::size_t i = static_cast<std::size_t>(static_cast<long long>(pos_) + ahead);
    return i < toks_.size() ? toks_[i] : toks_.back();
  }
  const Token& Take() {
    // The lexer ends every text with an End token, which Take never passes.
    assert(!toks_.empty() && toks_.back().kind == Tok::End && pos_ < toks_.size());
    const Token& t = toks_[pos_];
    if (pos_ + 1 < toks_.size())
      ++pos_;
    return t;
  }
  // The column type a bind meets, by the slot Slot() gave it.
  ColumnInfo& BindTarget(int slot) {
    assert(slot >= 0 && static_cast<std::size_t>(slot) < out_.BindTargets.size());
    return out_.BindTargets[static_cast<std::size_t>(slot)];
  }
  bool AtEnd() const { return Peek().kind == Tok::End || (Peek().IsSym(";") && Peek(1).kind == Tok::End); }
  bool Word(std::string_view w) {
    if (Peek().IsWord(w)) {
      Take();
      return true;
    }
    return false;
  }
  bool Sym(std::string_view s) {
    if (Peek().IsSym(s)) {
      Take();
      return true;
    }
    return false;
  }
  void ExpectWord(std::string_view w) {
    if (!Word(w))
      Fail("missing keyword " + std::string(w));
  }
  void ExpectSym(std::string_view s) {
    if (!Sym(s)) {
      if (s == ")")
        RaiseOracle(ora::MissingRightParenthesis, "missing right parenthesis");
      Fail("missing " + std::string(s));
    }
  }
  [[noreturn]] void Fail(const std::string& what) const {
    const Token& t = Peek();
    std::string near = t.kind == Tok::End ? std::string("end of text") : std::string(text_.substr(t.offset, t.length));
    RaiseOracle(ora::InvalidSql, what + " near \"" + near + "\"");
  }
  bool IsName(const Token& t) const { return t.kind == Tok::Ident || t.kind == Tok::Quoted; }
  std::string NameOf(const Token& t) const { return t.value; }

  // --- names
  std::string Id(const Token& t) const { return QuoteId(t.value); }
  int Slot(const std::string& name) {
    for (std::size_t i = 0; i < out_.ParamNames.size(); ++i)
      if (out_.ParamNames[i] == name)
        return static_cast<int>(i);
    out_.ParamNames.push_back(name);
    out_.BindTargets.emplace_back();
    return static_cast<int>(out_.ParamNames.size() - 1);
  }
  // [schema.]name of a table, view or sequence.
  struct ObjectName {
    std::string schema; // upper or exact
    std::string name;
  };
  ObjectName ParseObjectName() {
    if (!IsName(Peek()))
      Fail("missing name");
    ObjectName n;
    n.name = Take().value;
    if (Peek().IsSym(".") && IsName(Peek(1))) {
      Take();
      n.schema = n.name;
      n.name = Take().value;
    }
    if (Peek().IsSym("@")) // database links have no meaning here
      Fail("database links are not supported");
    return n;
  }
  std::string SchemaFor(const ObjectName& n) const {
    return n.schema.empty() ? core_.DefaultSchema() : UpperCase(n.schema);
  }
  bool IsTemp(const ObjectName& n) const {
    return !n.schema.empty() && core_.TempObjects.count(UpperCase(n.schema) + "." + UpperCase(n.name)) > 0;
  }
  // The table's reference in the one file; a name no schema holds stays as written (SQLite then says it is
  // missing), and the translation is marked to be made again once the name may exist.
  std::string TableRef(const ObjectName& n) const {
    if (n.schema.empty()) {
      if (auto at = core_.Locate(n.name))
        return at->Ref();
      out_.Unresolved = true;
      return QuoteId(n.name);
    }
    if (IsTemp(n))
      return "temp." + QuoteId(n.name);
    return StoredRef(UpperCase(n.schema), n.name);
  }

  // --- nesting: expressions and queries recurse; bounded well inside a small thread stack (SQLite refuses
  // deeper expressions anyway), so that no text can exhaust it.
  static constexpr int MaxNesting = 90;
  struct Nested {
    Parser& p;
    explicit Nested(Parser& parser) : p(parser) {
      if (++p.nesting_ > MaxNesting) {
        --p.nesting_;
        RaiseOracle(ora::InvalidSql,
                    "statement nested too deeply (more than " + std::to_string(MaxNesting) + " levels)");
      }
    }
    ~Nested() { --p.nesting_; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;
  };
  int nesting_ = 0;

  // --- expressions
  Ex Expr() {
    Nested guard(*this);
    return Or();
  }
  Ex Or();
  Ex And();
  Ex Not();
  Ex Comparison();
  // The steps of a comparison, each given its left side (which meeting the right side may convert).
  Ex Relational(Ex& left);
  Ex NullTest(const Ex& left);
  Ex Like(const Ex& left, bool negated);
  Ex Between(Ex& left, bool negated);
  Ex InList(Ex& left, bool negated);
  Ex Additive();
  Ex Multiplicative();
  Ex Unary();
  Ex Primary();
  Ex BindRef(const std::string& name);
  Ex WordPrimary();
  Ex ScalarSubquery();
  Ex Parenthesized();
  Ex NameChain();
  // The forms a chain of names takes: a sequence's value, a ROWID, a routine called without "()", a column.
  bool ReadNameChain(std::vector<std::string>& parts, std::vector<bool>& quoted);
  Ex SequenceValue(const std::vector<std::string>& parts, const std::vector<bool>& quoted, const std::string& last);
  Ex RowidOf(const std::vector<std::string>& parts);
  std::optional<Ex> RoutineWithoutArgs(const std::vector<std::string>& parts);
  Ex ColumnRef(const std::vector<std::string>& parts, const std::string& last);
  Ex Function(const std::vector<std::string>& parts, bool quotedLast);
  Ex AggregateCall(const OracleFunction& fn); // through ")", before any OVER
  std::vector<Ex> CountedArgs(const OracleFunction& fn);
  Ex PlainCall(const OracleFunction& fn);
  Ex RoutineCall(const std::string& name, const std::vector<Ex>& args);
  Ex CaseExpr();
  std::vector<Ex> Args();
  std::string OverClause();
  std::string OrderByList();

  // Conversions where a value meets a typed column.
  std::string AsNumber(const Ex& e);
  std::string NumberArgument(const Ex& a);
  std::string Arithmetic(const Ex& left, const std::string& op, const Ex& right, Ex& result);
  // The slot of the bind whose value's type decides whether the value is a date: a bind, or arithmetic on
  // one; -1 for none.
  static int DateBindOf(const Ex& e) { return e.shape == Ex::Bind ? e.slot : e.dateBind; }
  void Meet(Ex& a, Ex& b);
  std::string ConvertFor(const ColumnInfo& target, Ex& value);
  std::string Text(const Ex& e); // an operand of "||"
  static std::string JoinConcat(const std::vector<std::string>& operands);

  // --- queries
  // A query: WITH, its blocks joined by set operators, ORDER BY, a ROWNUM limit, the row limiting clause, FOR
  // UPDATE.
  SelectResult Select(Scope* parent);
  std::string WithClause(Scope* parent); // "WITH name AS (query), ... " or ""
  std::string SetOperator();             // the operator after a block as SQLite writes it; "" after the last
  std::string OrderBy(bool compound);    // " ORDER BY ..." or ""; a single block's order sees its names
  std::string RowLimiting();             // OFFSET n ROWS, FETCH FIRST n ROWS ONLY: " LIMIT ... OFFSET ..." or ""
  void ForUpdate(); // FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED]: the rows are the writer turn's
  // One SELECT block, in its phases: FROM first (so the select list can see its names), the select list,
  // WHERE with the outer-join and ROWNUM rules, ROWNUM before grouping, GROUP BY and HAVING.
  SelectResult SelectCore(Scope* parent, bool& hasLimit, std::string& limit);
  std::string SelectList(Scope& scope, std::size_t listStart, std::size_t listEnd, SelectResult& result,
                         bool& anyAggregate);
  void SelectAll(const Scope& scope, std::string& list, SelectResult& result);
  void SelectAllOf(const Scope& scope, const Ex& e, std::size_t itemStart, std::string& list, SelectResult& result);
  std::string ItemAlias(const Ex& e, std::size_t itemStart);
  void SelectItem(const Ex& e, std::size_t itemStart, std::string& list, SelectResult& result);
  std::string JoinedFrom(const std::vector<std::string>& fromItems, bool ansi, const std::vector<Ex>& terms,
                         std::string& where, bool& hasLimit, std::string& limit);
  void LimitBeforeGrouping(const Scope& scope, std::string& from, std::string& where, bool& hasLimit,
                           std::string& limit);
  bool GroupByHaving(Scope& scope, std::string& sql);
  void SkipSelectList();
  bool FromClause(Scope& scope, std::vector<std::string>& items, bool& ansi);
  void FromList(Scope& scope, std::vector<std::string>& items, bool& ansi);
  ScopeItem TableItem(Scope& scope);
  Ex Condition(std::vector<Ex>* terms);

  // --- statements
  void Query();
  void Ignored();
  void Create();
  void Truncate();
  void Commit();
  void Rollback();
  void Set();
  void SetRole();
  void Insert();
  void Update();
  void Delete();
  void FinishDml(std::string& sql);
  ScopeItem DmlTarget(const ObjectName& n, std::string_view nextWord, std::string& sql);
  void CreateTable(bool temporary);
  void CreateView(bool replace);
  void CreateSequence();
  void CreateIndex(bool unique);
  void Drop();
  void Alter();
  std::string ColumnDefs(const std::string& forSchema, std::vector<std::string>* names);
  std::string ColumnDef(std::vector<std::string>* names);
  std::string TableConstraint(const std::string& constraintName);
  std::string ConstraintColumns();
  void SkipConstraintState();
  void SkipReferences();
  std::string CheckConstraint();
  std::string CatalogEntry(const std::string& schema, const std::string& name, std::string_view kind,
                           const std::string& onCommitSql) const;
  std::string OracleType();

  // Column lookup in the scopes: type, and which item of the current block.
  std::optional<ColumnInfo> Resolve(const std::vector<std::string>& parts, int& item, bool& found);

  Session& session_;
  SessionCore& core_;
  std::string_view text_;
  Translation& out_;
  std::vector<Token> toks_;
  std::size_t pos_ = 0;
  Scope* scope_ = nullptr;
  std::map<std::string, std::vector<ColumnInfo>> ctes_;
  bool selectList_ = false;           // parsing a select list: ROWNUM and ROWID take their selected forms
  std::unique_ptr<Scope> orderScope_; // the FROM names of the last block, for its ORDER BY
  std::string viewSql_;
  std::set<std::string> nextvals_; // sequences whose NEXTVAL the statement already took
};

} // namespace kelda::engine::sql
