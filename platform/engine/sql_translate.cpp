// Oracle SQL to SQLite. A translating recursive-descent parser: every expression comes back as SQLite
// text plus what the translation needs to know of it (its type, whether it is a literal, a bind or a
// column, which FROM items it touches), so that Oracle's rules can be kept where SQLite's differ:
// '' is null, "||" ignores nulls, "/" is exact and raises on zero, DECODE matches nulls, text meets DATE
// and NUMBER columns by implicit conversion, "(+)" marks the optional side of an outer join, ROWNUM
// limits rows, and NULLs sort last.

#include "platform/engine/engine_core.h"
#include "platform/engine/oracle_format.h"
#include "platform/engine/plsql.h"
#include "platform/engine/sql_lexer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

namespace kelda::engine {

namespace {

bool IsAnyOf(std::string_view word, std::initializer_list<std::string_view> words) {
  for (auto w : words)
    if (w == word)
      return true;
  return false;
}

// Words that end a table reference or select item instead of naming its alias.
bool IsClauseWord(std::string_view w) {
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
  int size = 0;                    // width of a text when the text tells it (rpad(' ', 2) is 2)
  std::vector<std::string> concat; // the operands when this is a "||" chain
  std::set<int> outer;             // FROM items of the current block marked with (+)
  std::set<int> refs;              // FROM items of the current block referenced otherwise
  std::string name;                // default column name when selected
  bool rowid = false;
  bool computed = false;  // a number computed by arithmetic or SUM/AVG: compared on 15 significant digits
  bool aggregate = false; // holds an aggregate of its block (not of a subquery, not a window)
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
  bool columnsKnown = true;
  bool singleRow = false; // at most one row, whatever the data (an aggregate without GROUP BY, DUAL, ROWNUM = 1)
};

// ROWNUM <op> n, written with ROWNUM on the left, as the number of rows it lets through: "" for all of them.
// ROWNUM counts the rows that passed, so "ROWNUM = 2" and "ROWNUM > 1" let none through.
std::string RownumLimit(std::string op, const std::string& n, bool literal) {
  static const std::string All = "";
  if (literal) {
    double v = std::strtod(n.c_str(), nullptr);
    auto rows = [](double x) { return std::to_string(static_cast<long long>(std::clamp(x, 0.0, 9.0e18))); };
    if (op == "<=")
      return rows(std::floor(v));
    if (op == "<")
      return rows(std::ceil(v) - 1);
    if (op == "=")
      return v == 1 ? "1" : "0";
    if (op == ">")
      return v < 1 ? All : "0";
    if (op == ">=")
      return v <= 1 ? All : "0";
    // <>: the rows before the n-th
    return v >= 1 && v == std::floor(v) ? rows(v - 1) : All;
  }
  const std::string every = "9223372036854775807";
  if (op == "<=")
    return "CAST(floor(" + n + ") AS INTEGER)";
  if (op == "<")
    return "CAST(ceil(" + n + ") - 1 AS INTEGER)";
  if (op == "=")
    return "(CASE WHEN " + n + " = 1 THEN 1 ELSE 0 END)";
  if (op == ">")
    return "(CASE WHEN " + n + " < 1 THEN " + every + " ELSE 0 END)";
  if (op == ">=")
    return "(CASE WHEN " + n + " <= 1 THEN " + every + " ELSE 0 END)";
  return "(CASE WHEN " + n + " >= 1 AND " + n + " = floor(" + n + ") THEN CAST(" + n + " - 1 AS INTEGER) ELSE " +
         every + " END)";
}

// Both limits hold: the smaller one ("" lets every row through).
std::string CombineLimits(const std::string& a, const std::string& b) {
  if (a.empty())
    return b;
  if (b.empty())
    return a;
  return "MIN(" + a + ", " + b + ")";
}

std::string Mirrored(const std::string& op) {
  return op == "<" ? ">" : op == ">" ? "<" : op == "<=" ? ">=" : op == ">=" ? "<=" : op;
}

class Parser {
public:
  Parser(Session& session, std::string_view text, Translation& out)
      : session_(session), core_(session.Core()), text_(text), out_(out), toks_(Lex(text)) {}

  void TranslateStatement();
  std::string TempDdl(); // for the catalog's session-private objects

private:
  // --- tokens
  const Token& Peek(int ahead = 0) const {
    if (ahead < 0 && pos_ < static_cast<std::size_t>(-ahead))
      return toks_.back();
    std::size_t i = static_cast<std::size_t>(static_cast<long long>(pos_) + ahead);
    return i < toks_.size() ? toks_[i] : toks_.back();
  }
  const Token& Take() {
    const Token& t = toks_[pos_];
    if (pos_ + 1 < toks_.size())
      ++pos_;
    return t;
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
    return n.schema.empty() ? core_.DefaultSchema() : Upper(n.schema);
  }
  bool IsTemp(const ObjectName& n) const {
    return !n.schema.empty() && core_.TempObjects.count(Upper(n.schema) + "." + Upper(n.name)) > 0;
  }
  std::string TableRef(const ObjectName& n) const {
    if (n.schema.empty())
      return QuoteId(n.name);
    if (IsTemp(n))
      return "temp." + QuoteId(n.name);
    return QuoteId(Upper(n.schema)) + "." + QuoteId(n.name);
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
  Ex Additive();
  Ex Multiplicative();
  Ex Unary();
  Ex Primary();
  Ex NameChain();
  Ex Function(const std::vector<std::string>& parts, bool quotedLast);
  Ex CaseExpr();
  std::vector<Ex> Args();
  std::string OverClause();
  std::string OrderByList();

  // Conversions where a value meets a typed column.
  std::string AsNumber(const Ex& e);
  void Meet(Ex& a, Ex& b);
  static std::string Compared(const Ex& e);
  std::string ConvertFor(const ColumnInfo& target, Ex& value);
  std::string Text(const Ex& e); // an operand of "||"
  static std::string JoinConcat(const std::vector<std::string>& operands);

  // --- queries
  SelectResult Select(Scope* parent);
  SelectResult SelectCore(Scope* parent, bool& hasLimit, std::string& limit);
  void FromList(Scope& scope, std::vector<std::string>& items, bool& ansi);
  ScopeItem TableItem(Scope& scope);
  Ex Condition(Scope& scope, std::vector<Ex>* terms);

  // --- statements
  void Insert();
  void Update();
  void Delete();
  ScopeItem DmlTarget(const ObjectName& n, std::string_view nextWord, std::string& sql);
  void CreateTable(bool temporary);
  void CreateView(bool replace);
  void CreateSequence();
  void CreateIndex(bool unique);
  void Drop();
  void Alter();
  std::string ColumnDefs(const std::string& forSchema, std::vector<std::string>* names);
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

// ---------------------------------------------------------------------------------------------------------
// Expressions

Ex Parser::Or() {
  Ex left = And();
  while (Peek().IsWord("OR")) {
    Take();
    Ex right = And();
    if (left.rownum || right.rownum)
      RaiseOracle(ora::InvalidSql, "ROWNUM is supported only in conditions joined by AND");
    Ex e;
    e.sql = "(" + left.sql + " OR " + right.sql + ")";
    e.Merge(left);
    e.Merge(right);
    left = std::move(e);
  }
  return left;
}

Ex Parser::And() {
  Ex left = Not();
  while (Peek().IsWord("AND")) {
    Take();
    Ex right = Not();
    Ex e;
    e.rownum = left.rownum || right.rownum;
    e.limit = CombineLimits(left.limit, right.limit);
    e.sql = "(" + left.sql + " AND " + right.sql + ")";
    e.Merge(left);
    e.Merge(right);
    left = std::move(e);
  }
  return left;
}

Ex Parser::Not() {
  if (Peek().IsWord("NOT")) {
    Nested guard(*this);
    Take();
    Ex inner = Not();
    if (inner.rownum)
      RaiseOracle(ora::InvalidSql, "ROWNUM is supported only in conditions joined by AND");
    Ex e;
    e.sql = "(NOT " + inner.sql + ")";
    e.Merge(inner);
    return e;
  }
  return Comparison();
}

std::string Parser::AsNumber(const Ex& e) {
  if (e.kind == ColumnKind::Number || e.kind == ColumnKind::Date || e.shape == Ex::NumberLit || e.shape == Ex::NullLit)
    return e.sql;
  if (e.shape == Ex::Bind) {
    ColumnInfo& target = out_.BindTargets[e.slot];
    if (target.Kind == ColumnKind::Unknown)
      target.Kind = ColumnKind::Number;
    return e.sql;
  }
  return "ORA_NUM(" + e.sql + ")";
}

// Oracle converts text that meets a DATE or NUMBER value; binds are converted when they are bound. A
// literal is converted on its side, so a column compared with it keeps its index; a text column that meets a
// number is converted itself ("01234" = 1234), as Oracle does.
void Parser::Meet(Ex& a, Ex& b) {
  auto convert = [&](Ex& typed, Ex& other) {
    if (typed.kind == ColumnKind::Date) {
      if (other.shape == Ex::StringLit || other.kind == ColumnKind::Varchar || other.kind == ColumnKind::Char)
        other.sql = "ORA_ASDATE(" + other.sql + ")";
      else if (other.shape == Ex::Bind && out_.BindTargets[other.slot].Kind == ColumnKind::Unknown)
        out_.BindTargets[other.slot].Kind = ColumnKind::Date;
    } else if (typed.kind == ColumnKind::Number) {
      if (other.shape == Ex::StringLit || other.kind == ColumnKind::Varchar || other.kind == ColumnKind::Char)
        other.sql = "ORA_NUM(" + other.sql + ")";
      else if (other.shape == Ex::Bind && out_.BindTargets[other.slot].Kind == ColumnKind::Unknown)
        out_.BindTargets[other.slot].Kind = ColumnKind::Number;
    } else if (typed.kind == ColumnKind::Char && typed.shape == Ex::Column && typed.size > 0 &&
               other.shape == Ex::StringLit && other.size < typed.size) {
      // A CHAR column holds its text blank-padded; a literal is compared blank-padded too.
      std::string text = other.sql.substr(1, other.sql.size() - 2);
      other.sql = QuoteLiteral(text.substr(0, text.size()) + std::string(typed.size - other.size, ' '));
    }
  };
  convert(a, b);
  convert(b, a);
}

// A computed number meets another value on its first 15 significant digits, as decimal arithmetic would
// leave it: 0.1 + 0.2 = 0.3. Columns, literals and binds are compared as they are, so indexes still serve.
std::string Parser::Compared(const Ex& e) {
  return e.computed && e.kind == ColumnKind::Number ? "ORA_R15(" + e.sql + ")" : e.sql;
}

Ex Parser::Comparison() {
  Ex left = Additive();
  for (;;) {
    const Token& t = Peek();
    if (t.kind == Tok::Symbol && IsAnyOf(t.value, {"=", "<>", "!=", "^=", "<", ">", "<=", ">="})) {
      std::string op = Take().value;
      if (op == "!=" || op == "^=")
        op = "<>";
      // "x = ANY (...)" and "x = ALL (...)" are not used by the library.
      Ex right = Additive();
      Meet(left, right);
      Ex e;
      // ROWNUM against a number: a limit on the rows of the block
      bool rownumLeft = left.shape == Ex::Rownum && (right.shape == Ex::NumberLit || right.shape == Ex::Bind);
      bool rownumRight = right.shape == Ex::Rownum && (left.shape == Ex::NumberLit || left.shape == Ex::Bind);
      if (rownumLeft || rownumRight) {
        const Ex& n = rownumLeft ? right : left;
        e.limit = RownumLimit(rownumLeft ? op : Mirrored(op), n.sql, n.shape == Ex::NumberLit);
        e.rownum = true;
        e.sql = "1";
        e.Merge(left);
        e.Merge(right);
        left = std::move(e);
        continue;
      }
      e.sql = "(" + Compared(left) + " " + op + " " + Compared(right) + ")";
      e.Merge(left);
      e.Merge(right);
      left = std::move(e);
      continue;
    }
    if (t.IsWord("IS")) {
      Take();
      bool negated = Word("NOT");
      ExpectWord("NULL");
      Ex e;
      e.sql = "(" + left.sql + (negated ? " IS NOT NULL)" : " IS NULL)");
      e.Merge(left);
      left = std::move(e);
      continue;
    }
    bool negated = false;
    if (t.IsWord("NOT") && (Peek(1).IsWord("LIKE") || Peek(1).IsWord("IN") || Peek(1).IsWord("BETWEEN"))) {
      Take();
      negated = true;
    }
    const Token& k = Peek();
    if (k.IsWord("LIKE")) {
      Take();
      Ex pattern = Additive();
      Ex e;
      e.sql = "(" + Text(left) + (negated ? " NOT LIKE " : " LIKE ") + Text(pattern);
      e.Merge(left);
      e.Merge(pattern);
      if (Word("ESCAPE")) {
        Ex esc = Additive();
        e.sql += " ESCAPE " + esc.sql;
        e.Merge(esc);
      }
      e.sql += ")";
      left = std::move(e);
      continue;
    }
    if (k.IsWord("BETWEEN")) {
      Take();
      Ex low = Additive();
      ExpectWord("AND");
      Ex high = Additive();
      Meet(left, low);
      Meet(left, high);
      Ex e;
      e.sql = "(" + Compared(left) + (negated ? " NOT BETWEEN " : " BETWEEN ") + Compared(low) + " AND " +
              Compared(high) + ")";
      e.Merge(left);
      e.Merge(low);
      e.Merge(high);
      left = std::move(e);
      continue;
    }
    if (k.IsWord("IN")) {
      Take();
      ExpectSym("(");
      Ex e;
      e.Merge(left);
      std::string list;
      if (Peek().IsWord("SELECT") || Peek().IsWord("WITH")) {
        SelectResult sub = Select(scope_);
        list = sub.sql;
      } else {
        for (;;) {
          Ex item = Expr();
          Meet(left, item);
          e.Merge(item);
          if (!list.empty())
            list += ", ";
          list += item.sql;
          if (!Sym(","))
            break;
        }
      }
      ExpectSym(")");
      e.sql = "(" + left.sql + (negated ? " NOT IN (" : " IN (") + list + "))";
      left = std::move(e);
      continue;
    }
    if (negated)
      Fail("invalid relational operator");
    break;
  }
  return left;
}

std::string Parser::JoinConcat(const std::vector<std::string>& operands) {
  std::string sql = "ORA_CONCAT(";
  for (std::size_t i = 0; i < operands.size(); ++i)
    sql += (i ? ", " : "") + operands[i];
  return sql + ")";
}

std::string Parser::Text(const Ex& e) {
  if (e.kind == ColumnKind::Date)
    return "ORA_DATETEXT(" + e.sql + ")";
  return e.sql;
}

Ex Parser::Additive() {
  Ex left = Multiplicative();
  for (;;) {
    const Token& t = Peek();
    if (t.IsSym("||")) {
      Take();
      Ex right = Multiplicative();
      Ex e;
      if (left.concat.empty())
        e.concat.push_back(Text(left));
      else
        e.concat = std::move(left.concat);
      e.concat.push_back(Text(right));
      // A function takes at most 127 arguments: a longer chain concatenates its first operands apart (null
      // stays empty in the chain, so the grouping changes nothing).
      static constexpr std::size_t MaxOperands = 100;
      if (e.concat.size() > MaxOperands) {
        std::string head = JoinConcat(e.concat);
        e.concat.clear();
        e.concat.push_back(std::move(head));
      }
      e.sql = JoinConcat(e.concat);
      e.kind = ColumnKind::Varchar;
      e.size = left.size > 0 && right.size > 0 ? left.size + right.size : 0;
      e.Merge(left);
      e.Merge(right);
      left = std::move(e);
      continue;
    }
    if (t.IsSym("+") || t.IsSym("-")) {
      std::string op = Take().value;
      Ex right = Multiplicative();
      Ex e;
      // DATE + n is a DATE; DATE - DATE is a number of days; DATE + DATE has no meaning.
      if (left.kind == ColumnKind::Date && right.kind == ColumnKind::Date && op == "+")
        RaiseOracle(ora::DatePlusDate, "date + date not allowed");
      if (left.kind == ColumnKind::Date && right.kind != ColumnKind::Date)
        e.kind = ColumnKind::Date;
      else if (op == "+" && right.kind == ColumnKind::Date)
        e.kind = ColumnKind::Date;
      else
        e.kind = ColumnKind::Number;
      e.sql = "(" + AsNumber(left) + " " + op + " " + AsNumber(right) + ")";
      e.computed = e.kind == ColumnKind::Number;
      if (e.kind == ColumnKind::Date) // a date moved past the years a DATE holds raises ORA-01841
        e.sql = "ORA_DATEVAL" + e.sql;
      e.Merge(left);
      e.Merge(right);
      left = std::move(e);
      continue;
    }
    break;
  }
  return left;
}

Ex Parser::Multiplicative() {
  Ex left = Unary();
  for (;;) {
    const Token& t = Peek();
    if (t.IsSym("*") || t.IsSym("/")) {
      std::string op = Take().value;
      Ex right = Unary();
      Ex e;
      e.kind = ColumnKind::Number;
      e.computed = true;
      if (op == "/")
        e.sql = "ORA_DIV(" + left.sql + ", " + right.sql + ")";
      else
        e.sql = "(" + AsNumber(left) + " * " + AsNumber(right) + ")";
      e.Merge(left);
      e.Merge(right);
      left = std::move(e);
      continue;
    }
    break;
  }
  return left;
}

Ex Parser::Unary() {
  if (Peek().IsSym("-") || Peek().IsSym("+")) {
    Nested guard(*this);
    std::string op = Take().value;
    Ex inner = Unary();
    if (inner.shape == Ex::NumberLit) {
      inner.sql = (op == "-" ? "-" : "") + inner.sql;
      return inner;
    }
    Ex e;
    e.kind = inner.kind == ColumnKind::Date ? ColumnKind::Date : ColumnKind::Number;
    e.computed = inner.computed;
    e.sql = "(" + op + AsNumber(inner) + ")";
    e.Merge(inner);
    return e;
  }
  return Primary();
}

std::vector<Ex> Parser::Args() {
  std::vector<Ex> args;
  if (Peek().IsSym(")"))
    return args;
  for (;;) {
    args.push_back(Expr());
    if (!Sym(","))
      break;
  }
  return args;
}

Ex Parser::CaseExpr() {
  // CASE already taken
  Ex e;
  e.sql = "CASE";
  std::optional<Ex> operand;
  if (!Peek().IsWord("WHEN")) {
    operand = Expr();
    e.sql += " " + operand->sql;
    e.Merge(*operand);
  }
  while (Word("WHEN")) {
    Ex when = Expr();
    if (operand)
      Meet(*operand, when);
    ExpectWord("THEN");
    Ex then = Expr();
    if (e.kind == ColumnKind::Unknown && then.shape != Ex::NullLit)
      e.kind = then.kind;
    e.size = std::max(e.size, then.size);
    e.sql += " WHEN " + when.sql + " THEN " + then.sql;
    e.Merge(when);
    e.Merge(then);
  }
  if (Word("ELSE")) {
    Ex other = Expr();
    if (e.kind == ColumnKind::Unknown && other.shape != Ex::NullLit)
      e.kind = other.kind;
    e.size = std::max(e.size, other.size);
    e.sql += " ELSE " + other.sql;
    e.Merge(other);
  }
  ExpectWord("END");
  e.sql += " END";
  return e;
}

std::string Parser::OrderByList() {
  std::string sql;
  for (;;) {
    Ex item = Expr();
    if (!sql.empty())
      sql += ", ";
    sql += item.sql;
    bool desc = false;
    if (Word("DESC"))
      desc = true;
    else
      Word("ASC");
    if (Word("NULLS")) {
      if (Word("FIRST"))
        sql += desc ? " DESC NULLS FIRST" : " NULLS FIRST";
      else {
        ExpectWord("LAST");
        sql += desc ? " DESC NULLS LAST" : " NULLS LAST";
      }
    } else {
      // Oracle puts nulls last going up and first going down.
      sql += desc ? " DESC NULLS FIRST" : " NULLS LAST";
    }
    if (!Sym(","))
      break;
  }
  return sql;
}

std::string Parser::OverClause() {
  // OVER already taken
  ExpectSym("(");
  std::string sql = "OVER (";
  bool space = false;
  if (Word("PARTITION")) {
    ExpectWord("BY");
    sql += "PARTITION BY ";
    for (bool first = true;; first = false) {
      Ex e = Expr();
      sql += (first ? "" : ", ") + e.sql;
      if (!Sym(","))
        break;
    }
    space = true;
  }
  if (Word("ORDER")) {
    ExpectWord("BY");
    sql += (space ? " " : "") + std::string("ORDER BY ") + OrderByList();
    space = true;
  }
  // A frame clause is written the same way in both dialects.
  int depth = 0;
  while (!(Peek().IsSym(")") && depth == 0)) {
    if (Peek().kind == Tok::End)
      RaiseOracle(ora::MissingRightParenthesis, "missing right parenthesis");
    const Token& t = Take();
    if (t.IsSym("("))
      ++depth;
    if (t.IsSym(")"))
      --depth;
    sql += (space ? " " : "") + (t.kind == Tok::String ? QuoteLiteral(t.value) : t.value);
    space = true;
  }
  ExpectSym(")");
  return sql + ")";
}

namespace {
bool IsAggregate(std::string_view n) {
  return IsAnyOf(n, {"COUNT", "SUM", "AVG", "MIN", "MAX", "ROW_NUMBER", "RANK", "DENSE_RANK", "LAG", "LEAD",
                     "FIRST_VALUE", "LAST_VALUE", "NTILE", "STDDEV", "VARIANCE", "LISTAGG"});
}
} // namespace

Ex Parser::Function(const std::vector<std::string>& parts, bool) {
  // "(" already taken
  std::string name = parts.back();
  Ex e;
  if (parts.size() > 1) {
    std::string full;
    for (const auto& p : parts)
      full += (full.empty() ? "" : ".") + Upper(p);
    auto routine = session_.Routines().Find(full);
    if (!routine)
      RaiseOracle(ora::MissingColumn, "\"" + full + "\": invalid identifier");
    if (!routine->IsFunction)
      RaiseOracle(ora::BlockParse, "'" + full + "' is not a procedure or is undefined");
    std::vector<Ex> args = Args();
    ExpectSym(")");
    e.sql = "ORA_CALL(" + QuoteLiteral(full);
    for (auto& a : args) {
      e.sql += ", " + a.sql;
      e.Merge(a);
    }
    e.sql += ")";
    return e;
  }
  name = Upper(name);
  if (IsAggregate(name)) {
    std::string sql = name + "(";
    if (Sym("*")) {
      sql += "*";
    } else {
      if (Word("DISTINCT"))
        sql += "DISTINCT ";
      else
        Word("ALL");
      std::vector<Ex> args = Args();
      for (std::size_t i = 0; i < args.size(); ++i) {
        sql += (i ? ", " : "") + (name == "SUM" || name == "AVG" ? AsNumber(args[i]) : args[i].sql);
        e.Merge(args[i]);
      }
      if (!args.empty() && (name == "MIN" || name == "MAX" || name == "LAG" || name == "LEAD" ||
                            name == "FIRST_VALUE" || name == "LAST_VALUE"))
        e.kind = args[0].kind;
    }
    ExpectSym(")");
    if (name == "COUNT" || name == "SUM" || name == "AVG" || name == "ROW_NUMBER" || name == "RANK" ||
        name == "DENSE_RANK")
      e.kind = ColumnKind::Number;
    e.computed = name == "SUM" || name == "AVG";
    if (name == "STDDEV" || name == "VARIANCE" || name == "LISTAGG")
      RaiseOracle(ora::MissingColumn, "\"" + name + "\": invalid identifier");
    e.sql = sql + ")";
    if (Word("OVER"))
      e.sql += " " + OverClause();
    else
      e.aggregate = true;
    return e;
  }
  if (name == "NVL" || name == "COALESCE") {
    std::vector<Ex> args = Args();
    ExpectSym(")");
    if ((name == "NVL" && args.size() != 2) || args.empty())
      RaiseOracle(ora::InvalidArgumentCount, "invalid number of arguments");
    e.sql = "COALESCE(";
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (e.kind == ColumnKind::Unknown && args[i].shape != Ex::NullLit)
        e.kind = args[i].kind;
      e.size = std::max(e.size, args[i].size);
      e.sql += (i ? ", " : "") + args[i].sql;
      e.Merge(args[i]);
    }
    if (args.size() == 1)
      e.sql += ", NULL";
    e.sql += ")";
    return e;
  }
  if (name == "NVL2") {
    std::vector<Ex> args = Args();
    ExpectSym(")");
    if (args.size() != 3)
      RaiseOracle(ora::InvalidArgumentCount, "invalid number of arguments");
    e.sql = "(CASE WHEN " + args[0].sql + " IS NOT NULL THEN " + args[1].sql + " ELSE " + args[2].sql + " END)";
    e.kind = args[1].shape != Ex::NullLit ? args[1].kind : args[2].kind;
    for (auto& a : args)
      e.Merge(a);
    return e;
  }
  if (name == "DECODE") {
    std::vector<Ex> args = Args();
    ExpectSym(")");
    if (args.size() < 3)
      RaiseOracle(ora::NotEnoughArguments, "not enough arguments for function");
    // The expression and the search values compare in the type of the first search value; the results come
    // back in the type of the first result (ORA-01722 where a text is no number).
    auto isText = [](const Ex& a) {
      return a.shape == Ex::StringLit || a.kind == ColumnKind::Varchar || a.kind == ColumnKind::Char;
    };
    auto toKindOf = [&](const Ex& model, const Ex& a) {
      if (a.shape == Ex::NullLit)
        return a.sql;
      if (model.kind == ColumnKind::Number && isText(a))
        return "ORA_NUM(" + a.sql + ")";
      if (isText(model) && a.kind == ColumnKind::Number)
        return "ORA_TEXT(" + a.sql + ")";
      return a.sql;
    };
    std::size_t firstResult = 2;
    if (args[0].kind == ColumnKind::Date || args[1].kind == ColumnKind::Date)
      Meet(args[0], args[1]);
    std::string expr = toKindOf(args[1], args[0]);
    e.sql = "(CASE";
    std::size_t i = 1;
    for (; i + 1 < args.size(); i += 2) {
      std::string result = toKindOf(args[firstResult], args[i + 1]);
      if (args[i].shape == Ex::NullLit)
        e.sql += " WHEN " + expr + " IS NULL THEN " + result;
      else
        e.sql += " WHEN " + expr + " IS " + toKindOf(args[1], args[i]) + " THEN " + result;
      if (e.kind == ColumnKind::Unknown && args[i + 1].shape != Ex::NullLit)
        e.kind = args[i + 1].kind;
      e.size = std::max(e.size, args[i + 1].size);
    }
    if (i < args.size()) {
      e.sql += " ELSE " + toKindOf(args[firstResult], args[i]);
      if (e.kind == ColumnKind::Unknown && args[i].shape != Ex::NullLit)
        e.kind = args[i].kind;
      e.size = std::max(e.size, args[i].size);
    }
    e.sql += " END)";
    for (auto& a : args)
      e.Merge(a);
    return e;
  }
  if (name == "CAST") {
    Ex value = Expr();
    ExpectWord("AS");
    std::string type = OracleType();
    ExpectSym(")");
    ColumnInfo info = ParseOracleType(type);
    e.Merge(value);
    e.kind = info.Kind;
    e.size = info.Size;
    switch (info.Kind) {
    case ColumnKind::Number:
      e.sql = info.Scale >= 0 ? "ORA_ROUND(ORA_TO_NUMBER(" + value.sql + "), " + std::to_string(info.Scale) + ")"
                              : "ORA_TO_NUMBER(" + value.sql + ")";
      break;
    case ColumnKind::Date:
      e.sql = "ORA_ASDATE(" + value.sql + ")";
      break;
    case ColumnKind::Varchar:
    case ColumnKind::Char:
    case ColumnKind::Clob:
      e.sql = "ORA_TEXT(" + Text(value) + ")";
      break;
    default:
      e.sql = value.sql;
    }
    return e;
  }
  if (name == "TRIM") {
    // TRIM([LEADING | TRAILING | BOTH] [c] FROM x) or TRIM(x)
    std::string mode = "BOTH";
    if (Peek().IsWord("LEADING") || Peek().IsWord("TRAILING") || Peek().IsWord("BOTH"))
      mode = Take().value;
    Ex first = Expr();
    std::string chars = "' '";
    Ex value = first;
    if (Word("FROM")) {
      chars = first.sql;
      value = Expr();
    }
    ExpectSym(")");
    e.sql = "ORA_TRIM(" + QuoteLiteral(mode) + ", " + chars + ", " + Text(value) + ")";
    e.kind = ColumnKind::Varchar;
    e.Merge(first);
    e.Merge(value);
    return e;
  }
  if (name == "EXTRACT") {
    if (!IsName(Peek()))
      Fail("missing field");
    std::string field = Take().value;
    ExpectWord("FROM");
    Ex value = Expr();
    ExpectSym(")");
    e.sql = "ORA_EXTRACT(" + QuoteLiteral(field) + ", " + value.sql + ")";
    e.kind = ColumnKind::Number;
    e.Merge(value);
    return e;
  }
  std::vector<Ex> args = Args();
  ExpectSym(")");
  for (auto& a : args)
    e.Merge(a);
  if (const OracleFunction* fn = FindOracleFunction(name)) {
    int count = static_cast<int>(args.size());
    if (count < fn->minArgs || (fn->maxArgs >= 0 && count > fn->maxArgs))
      RaiseOracle(ora::InvalidArgumentCount, "invalid number of arguments");
    e.sql = fn->implementation ? "ORA_" + name + "(" : name + "(";
    for (std::size_t i = 0; i < args.size(); ++i)
      e.sql += (i ? ", " : "") + (fn->textual ? Text(args[i]) : args[i].sql);
    // TO_CHAR needs to know whether its value is a date when no mask says so.
    if (name == "TO_CHAR" || name == "TO_DATE")
      e.sql += std::string(", ") + (args.empty() ? "0" : args[0].kind == ColumnKind::Date ? "1" : "0");
    e.sql += ")";
    auto literal = [&](std::size_t i) {
      if (i >= args.size() || args[i].shape != Ex::NumberLit)
        return 0;
      double value = std::strtod(args[i].sql.c_str(), nullptr);
      return value > 0 ? static_cast<int>(std::min(value, 32767.0)) : 0;
    };
    // The width of a text result, where the text tells it.
    if (name == "RPAD" || name == "LPAD")
      e.size = std::max(0, literal(1));
    else if (name == "SUBSTR" && args.size() > 2)
      e.size = std::max(0, literal(2));
    else if (IsAnyOf(name, {"UPPER", "LOWER", "INITCAP", "LTRIM", "RTRIM", "TRANSLATE"}) && !args.empty())
      e.size = args[0].size;
    else if (name == "TO_CHAR" && args.size() > 1 && args[1].shape == Ex::StringLit)
      e.size = args[1].size + (IsNumberMask(args[1].sql.substr(1, args[1].sql.size() - 2)) ? 1 : 0);
    switch (fn->result) {
    case FunctionResult::Number:
      e.kind = ColumnKind::Number;
      break;
    case FunctionResult::Varchar:
      e.kind = ColumnKind::Varchar;
      break;
    case FunctionResult::Date:
      e.kind = ColumnKind::Date;
      break;
    case FunctionResult::Blob:
      e.kind = ColumnKind::Blob;
      break;
    case FunctionResult::FirstArgument:
      e.kind = args.empty() ? ColumnKind::Unknown : args[0].kind;
      break;
    case FunctionResult::DateOrNumber:
      e.kind = !args.empty() && args[0].kind == ColumnKind::Date ? ColumnKind::Date : ColumnKind::Number;
      break;
    }
    return e;
  }
  // A routine registered without a schema, or a function of SQLite's own (a "no such function" error
  // tells the caller otherwise).
  if (auto routine = session_.Routines().Find(name); routine && routine->IsFunction) {
    e.sql = "ORA_CALL(" + QuoteLiteral(name);
    for (auto& a : args)
      e.sql += ", " + a.sql;
    e.sql += ")";
    return e;
  }
  e.sql = QuoteId(name) + "(";
  for (std::size_t i = 0; i < args.size(); ++i)
    e.sql += (i ? ", " : "") + args[i].sql;
  e.sql += ")";
  return e;
}

std::optional<ColumnInfo> Parser::Resolve(const std::vector<std::string>& parts, int& item, bool& found) {
  item = -1;
  found = false;
  std::string column = Upper(parts.back());
  int depth = 0;
  for (Scope* s = scope_; s; s = s->parent, ++depth) {
    for (std::size_t i = 0; i < s->items.size(); ++i) {
      ScopeItem& it = s->items[i];
      if (parts.size() == 2 && Upper(it.alias) != Upper(parts[0]))
        continue;
      if (parts.size() == 3 &&
          (Upper(it.table) != Upper(parts[1]) || (!it.schema.empty() && it.schema != Upper(parts[0]))))
        continue;
      if (parts.size() >= 2 && !it.known) {
        found = true;
        if (depth == 0)
          item = static_cast<int>(i);
        return std::nullopt;
      }
      const ColumnInfo* info = nullptr;
      if (it.shape) {
        if (auto* c = it.shape->Find(column))
          info = &c->Type;
      } else {
        for (const auto& c : it.columns)
          if (Upper(c.Name) == column)
            info = &c;
      }
      if (info) {
        found = true;
        if (depth == 0)
          item = static_cast<int>(i);
        return *info;
      }
    }
  }
  return std::nullopt;
}

Ex Parser::NameChain() {
  std::vector<std::string> parts;
  std::vector<bool> quoted;
  parts.push_back(Peek().value);
  quoted.push_back(Peek().kind == Tok::Quoted);
  Take();
  bool star = false;
  while (Peek().IsSym(".")) {
    if (IsName(Peek(1))) {
      Take();
      quoted.push_back(Peek().kind == Tok::Quoted);
      parts.push_back(Take().value);
    } else if (Peek(1).IsSym("*")) {
      Take();
      Take();
      star = true;
      break;
    } else {
      break;
    }
  }
  Ex e;
  if (star) {
    // t.* in a select list: expanded by the select list when the item is known
    std::string sql;
    for (std::size_t i = 0; i < parts.size(); ++i)
      sql += (i ? "." : "") + QuoteId(parts[i]);
    e.sql = sql + ".*";
    e.name = "*";
    return e;
  }
  const std::string last = quoted.back() ? parts.back() : Upper(parts.back());
  if (Peek().IsSym("(")) {
    Take();
    return Function(parts, quoted.back());
  }
  if (parts.size() == 1 && !quoted[0]) {
    const std::string& w = parts[0];
    if (w == "SYSDATE" || w == "CURRENT_DATE" || w == "SYSTIMESTAMP" || w == "CURRENT_TIMESTAMP") {
      e.sql = "ORA_SYSDATE()";
      e.kind = ColumnKind::Date;
      e.name = w;
      return e;
    }
    if (w == "USER") {
      e.sql = "ORA_USER()";
      e.kind = ColumnKind::Varchar;
      e.name = w;
      return e;
    }
    if (w == "NULL") {
      e.sql = "NULL";
      e.shape = Ex::NullLit;
      e.name = "NULL";
      return e;
    }
    if (w == "ROWNUM") {
      e.sql = "ROW_NUMBER() OVER ()";
      e.shape = Ex::Rownum;
      e.kind = ColumnKind::Number;
      e.name = "ROWNUM";
      return e;
    }
    if (w == "TRUE" || w == "FALSE") {
      e.sql = w == "TRUE" ? "1" : "0";
      return e;
    }
  }
  // seq.NEXTVAL, schema.seq.NEXTVAL
  if (parts.size() >= 2 && !quoted.back() && (last == "NEXTVAL" || last == "CURRVAL")) {
    std::string schema = parts.size() == 3 ? Upper(parts[0]) : std::string();
    std::string seq = quoted[parts.size() - 2] ? parts[parts.size() - 2] : Upper(parts[parts.size() - 2]);
    // NEXTVAL steps once per row: the statement's later references read the value its first one took
    // (SQLite computes a row's values in the order written).
    std::string function = last;
    if (last == "NEXTVAL" && !nextvals_.insert(schema + "." + seq).second)
      function = "CURRVAL";
    e.sql = "ORA_" + function + "(" + QuoteLiteral(schema) + ", " + QuoteLiteral(seq) + ")";
    e.kind = ColumnKind::Number;
    e.name = last;
    return e;
  }
  // ROWID as text
  if (!quoted.back() && last == "ROWID" && parts.size() <= 2) {
    std::string ref = parts.size() == 2 ? QuoteId(parts[0]) + ".rowid" : "rowid";
    int item = -1;
    if (parts.size() == 2) {
      bool found = false;
      Resolve({parts[0], "ROWID"}, item, found);
    } else if (scope_ && scope_->items.size() == 1) {
      item = 0;
    }
    if (item >= 0)
      e.refs.insert(item);
    e.sql = selectList_ ? "CAST(" + ref + " AS TEXT)" : ref;
    e.kind = ColumnKind::Varchar;
    e.rowid = true;
    e.name = "ROWID";
    return e;
  }
  // A routine without "()": schema.function or schema.package.function
  if (parts.size() >= 2) {
    std::string full;
    for (const auto& p : parts)
      full += (full.empty() ? "" : ".") + Upper(p);
    int item = -1;
    bool found = false;
    Resolve(parts, item, found);
    if (!found) {
      if (auto routine = session_.Routines().Find(full); routine && routine->IsFunction) {
        e.sql = "ORA_CALL(" + QuoteLiteral(full) + ")";
        e.name = Upper(parts.back());
        return e;
      }
    }
  }
  // A column.
  int item = -1;
  bool found = false;
  std::optional<ColumnInfo> info = Resolve(parts, item, found);
  std::string sql;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string part = parts[i];
    if (i == 0 && parts.size() == 3 && core_.TempObjects.count(Upper(parts[0]) + "." + Upper(parts[1])))
      sql += "temp";
    else
      sql += (i ? "." : "") + QuoteId(part);
  }
  e.sql = sql;
  e.shape = Ex::Column;
  e.name = last;
  if (info) {
    e.column = *info;
    e.kind = info->Kind;
    e.size = info->Size;
  }
  if (Peek().IsSym("(+)")) {
    Take();
    if (item < 0)
      RaiseOracle(ora::OuterJoinBothSides, "two tables cannot be outer-joined to each other");
    e.outer.insert(item);
  } else if (item >= 0) {
    e.refs.insert(item);
  }
  return e;
}

Ex Parser::Primary() {
  const Token& t = Peek();
  Ex e;
  switch (t.kind) {
  case Tok::Number:
    e.sql = Take().value;
    if (std::isinf(std::strtod(e.sql.c_str(), nullptr)))
      RaiseOracle(ora::NumericOverflow, "numeric overflow");
    if (e.sql.front() == '.')
      e.sql = "0" + e.sql;
    e.shape = Ex::NumberLit;
    e.kind = ColumnKind::Number;
    e.name = e.sql;
    return e;
  case Tok::String:
    e.name = "'" + t.value + "'";
    if (t.value.empty()) { // '' is null
      Take();
      e.sql = "NULL";
      e.shape = Ex::NullLit;
      return e;
    }
    e.sql = QuoteLiteral(Take().value);
    e.shape = Ex::StringLit;
    e.kind = ColumnKind::Varchar;
    e.size = static_cast<int>(CharCount(t.value));
    return e;
  case Tok::Bind: {
    std::string name = Take().value;
    e.slot = Slot(name);
    e.sql = "?" + std::to_string(e.slot + 1);
    e.shape = Ex::Bind;
    e.name = ":" + name;
    return e;
  }
  case Tok::Ident:
  case Tok::Quoted:
    if (t.kind == Tok::Ident) {
      if (t.value == "CASE") {
        Take();
        return CaseExpr();
      }
      if (t.value == "EXISTS" && Peek(1).IsSym("(")) {
        Take();
        Take();
        SelectResult sub = Select(scope_);
        ExpectSym(")");
        e.sql = "EXISTS (" + sub.sql + ")";
        return e;
      }
      if (t.value == "DATE" && Peek(1).kind == Tok::String) { // DATE '2020-01-31'
        Take();
        e.sql = "ORA_TO_DATE(" + QuoteLiteral(Take().value) + ", 'YYYY-MM-DD', 0)";
        e.kind = ColumnKind::Date;
        return e;
      }
      if (t.value == "PRIOR" || t.value == "LEVEL")
        Fail("hierarchical queries are not supported");
    }
    return NameChain();
  case Tok::Symbol:
    if (t.IsSym("(")) {
      Take();
      if (Peek().IsWord("SELECT") || Peek().IsWord("WITH")) {
        SelectResult sub = Select(scope_);
        ExpectSym(")");
        e.sql = "(" + sub.sql + ")";
        if (!sub.singleRow && sub.columnsKnown && sub.columns.size() == 1) {
          // A subquery that gives a value must give one row at most (ORA-01427), which SQLite does not check.
          e.sql = "(SELECT CASE WHEN COUNT(*) > 1 THEN ORA_RAISE(" + std::to_string(ora::SubqueryTooManyRows) +
                  ", 'single-row subquery returns more than one row') ELSE MIN(" + QuoteId(sub.columns[0].Name) +
                  ") END FROM (SELECT * FROM (" + sub.sql + ") LIMIT 2))";
        }
        if (!sub.columns.empty()) {
          e.kind = sub.columns[0].Kind;
          e.size = sub.columns[0].Size;
        }
        return e;
      }
      std::vector<Ex> items;
      for (;;) {
        items.push_back(Expr());
        if (!Sym(","))
          break;
      }
      ExpectSym(")");
      if (items.size() == 1) {
        Ex inner = std::move(items[0]);
        inner.sql = "(" + inner.sql + ")";
        if (inner.shape != Ex::Bind && inner.shape != Ex::StringLit && inner.shape != Ex::NumberLit &&
            inner.shape != Ex::Rownum)
          inner.shape = inner.shape == Ex::Column ? Ex::Column : Ex::Other;
        inner.concat.clear();
        return inner;
      }
      e.sql = "(";
      for (std::size_t i = 0; i < items.size(); ++i) {
        e.sql += (i ? ", " : "") + items[i].sql;
        e.Merge(items[i]);
      }
      e.sql += ")";
      return e;
    }
    break;
  default:
    break;
  }
  Fail("missing expression");
}

// ---------------------------------------------------------------------------------------------------------
// Queries

ScopeItem Parser::TableItem(Scope& scope) {
  ScopeItem item;
  if (Peek().IsSym("(")) {
    Take();
    if (!(Peek().IsWord("SELECT") || Peek().IsWord("WITH")))
      Fail("missing SELECT");
    SelectResult sub = Select(scope.parent);
    ExpectSym(")");
    item.sql = "(" + sub.sql + ")";
    item.columns = sub.columns;
    item.known = sub.columnsKnown;
  } else {
    ObjectName n = ParseObjectName();
    item.schema = n.schema.empty() ? std::string() : Upper(n.schema);
    item.table = n.name;
    item.alias = n.name;
    if (n.schema.empty() && ctes_.count(Upper(n.name))) {
      item.columns = ctes_[Upper(n.name)];
      item.known = !item.columns.empty();
      item.sql = QuoteId(n.name);
    } else if (Upper(n.name) == "DUAL" && n.schema.empty()) {
      item.sql = "temp.DUAL";
      item.columns = {ParseOracleType("VARCHAR2(1)")};
      item.columns[0].Name = "DUMMY";
      item.known = true;
    } else {
      item.sql = TableRef(n);
      item.shape = core_.Shape(IsTemp(n) ? Upper(n.schema) : item.schema, n.name);
      item.known = item.shape != nullptr;
    }
  }
  Word("AS");
  if ((Peek().kind == Tok::Ident && !IsClauseWord(Peek().value)) || Peek().kind == Tok::Quoted) {
    item.alias = Take().value;
    item.sql += " AS " + QuoteId(item.alias);
  } else if (!item.table.empty() && !item.schema.empty() && IsTemp({item.schema, item.table})) {
    item.sql += " AS " + QuoteId(item.table);
  }
  return item;
}

void Parser::FromList(Scope& scope, std::vector<std::string>& items, bool& ansi) {
  for (;;) {
    ScopeItem first = TableItem(scope);
    scope.items.push_back(first);
    std::string group = first.sql;
    for (;;) {
      std::string join;
      if (Word("JOIN") || (Word("INNER") && (ExpectWord("JOIN"), true))) {
        join = " JOIN ";
      } else if (Peek().IsWord("LEFT") || Peek().IsWord("RIGHT") || Peek().IsWord("FULL")) {
        std::string kind = Take().value;
        Word("OUTER");
        ExpectWord("JOIN");
        join = " " + kind + " JOIN ";
      } else if (Word("CROSS")) {
        ExpectWord("JOIN");
        join = " CROSS JOIN ";
      } else {
        break;
      }
      ansi = true;
      ScopeItem next = TableItem(scope);
      scope.items.push_back(next);
      group += join + next.sql;
      if (Word("ON")) {
        Scope* saved = scope_;
        scope_ = &scope;
        Ex on = Expr();
        scope_ = saved;
        group += " ON " + on.sql;
      } else if (Word("USING")) {
        ExpectSym("(");
        group += " USING (";
        for (bool first2 = true;; first2 = false) {
          if (!IsName(Peek()))
            Fail("missing column");
          group += (first2 ? "" : ", ") + QuoteId(Take().value);
          if (!Sym(","))
            break;
        }
        ExpectSym(")");
        group += ")";
      }
    }
    // An ANSI group counts as its first item for the comma list.
    items.push_back(group);
    if (!Sym(","))
      break;
  }
}

SelectResult Parser::SelectCore(Scope* parent, bool& hasLimit, std::string& limit) {
  if (Sym("(")) {
    // ( select ) in a compound
    SelectResult inner = Select(parent);
    ExpectSym(")");
    inner.sql = "SELECT * FROM (" + inner.sql + ")";
    return inner;
  }
  ExpectWord("SELECT");
  std::string head = "SELECT ";
  if (Word("DISTINCT") || Word("UNIQUE"))
    head += "DISTINCT ";
  else
    Word("ALL");

  // The FROM list first, so the select list can see its names.
  std::size_t listStart = pos_;
  int depth = 0;
  while (Peek().kind != Tok::End) {
    const Token& t = Peek();
    if (t.IsSym("("))
      ++depth;
    else if (t.IsSym(")")) {
      if (depth == 0)
        break;
      --depth;
    } else if (depth == 0 && t.IsWord("FROM"))
      break;
    else if (depth == 0 && (t.IsWord("UNION") || t.IsWord("MINUS") || t.IsWord("INTERSECT")))
      break;
    Take();
  }
  Scope scope;
  scope.parent = parent;
  std::vector<std::string> fromItems;
  bool ansi = false;
  std::size_t afterFrom = pos_;
  bool hasFrom = false;
  if (Peek().IsWord("FROM")) {
    Take();
    hasFrom = true;
    FromList(scope, fromItems, ansi);
    afterFrom = pos_;
  }

  // The select list.
  std::size_t listEnd = afterFrom;
  pos_ = listStart;
  Scope* saved = scope_;
  scope_ = &scope;
  SelectResult result;
  std::string list;
  bool anyAggregate = false;
  // "*" and "t.*" of an item whose columns are known: each column by name, so names come back in upper case.
  auto expand = [&](const ScopeItem& it) {
    std::string q = it.alias.empty() ? std::string() : QuoteId(it.alias) + ".";
    auto add = [&](const ColumnInfo& c) {
      list += (list.empty() ? "" : ", ") + q + QuoteId(c.Name) + " AS " + QuoteId(c.Name);
      result.columns.push_back(c);
    };
    if (it.shape)
      for (const auto& c : it.shape->Columns) {
        ColumnInfo ci = c.Type;
        ci.Name = c.Name;
        add(ci);
      }
    else
      for (const auto& c : it.columns)
        add(c);
  };
  for (;;) {
    std::size_t itemStart = pos_;
    if (Peek().IsSym("*")) {
      Take();
      // Expand in FROM order when every item is known, so names come back in upper case.
      bool allKnown = std::all_of(scope.items.begin(), scope.items.end(), [](const ScopeItem& i) { return i.known; });
      if (allKnown && !scope.items.empty()) {
        for (auto& it : scope.items)
          expand(it);
      } else {
        list += (list.empty() ? "" : ", ") + std::string("*");
        result.columnsKnown = false;
      }
    } else {
      selectList_ = true;
      Ex e = Expr();
      selectList_ = false;
      anyAggregate = anyAggregate || e.aggregate;
      if (e.name == "*") { // t.*
        std::string alias = toks_[itemStart].value;
        const ScopeItem* found = nullptr;
        for (auto& it : scope.items)
          if (Upper(it.alias) == Upper(alias) || (it.alias == alias))
            found = &it;
        if (found && found->known) {
          expand(*found);
        } else {
          list += (list.empty() ? "" : ", ") + e.sql;
          result.columnsKnown = false;
        }
      } else {
        std::string alias;
        bool hasAlias = false;
        if (Word("AS")) {
          if (!IsName(Peek()))
            Fail("missing alias");
          alias = Take().value;
          hasAlias = true;
        } else if (Peek().kind == Tok::Quoted || (Peek().kind == Tok::Ident && !IsClauseWord(Peek().value))) {
          alias = Take().value;
          hasAlias = true;
        }
        if (!hasAlias) {
          if (e.shape == Ex::Column || e.rowid || e.shape == Ex::Rownum || e.name == "SYSDATE" || e.name == "USER" ||
              e.name == "NEXTVAL" || e.name == "CURRVAL") {
            alias = e.shape == Ex::Column ? e.name : Upper(e.name);
            if (e.name == "NEXTVAL" || e.name == "CURRVAL") {
              // Oracle names it after the text: SEQ.NEXTVAL
              alias.clear();
            }
          }
          if (alias.empty()) {
            // Oracle names an expression after its text, upper case and without blanks.
            for (std::size_t i = itemStart; i < pos_; ++i) {
              const Token& t = toks_[i];
              if (t.kind == Tok::String)
                alias += "'" + t.value + "'";
              else if (t.kind == Tok::Quoted)
                alias += t.value;
              else if (t.kind == Tok::Bind)
                alias += ":" + t.value;
              else
                alias += t.value;
            }
          }
        }
        list += (list.empty() ? "" : ", ") + e.sql + " AS " + QuoteId(alias);
        ColumnInfo ci = e.shape == Ex::Column && e.column.Kind != ColumnKind::Unknown ? e.column : ColumnInfo{};
        if (ci.Kind == ColumnKind::Unknown) {
          ci.Kind = e.kind;
          if (e.kind == ColumnKind::Date)
            ci.DeclaredType = "DATE";
          if (e.kind == ColumnKind::Varchar && e.size > 0) {
            ci.Size = e.size;
            ci.DeclaredType = "VARCHAR2(" + std::to_string(e.size) + ")";
          }
        }
        ci.Name = alias;
        result.columns.push_back(ci);
      }
    }
    if (!Sym(","))
      break;
  }
  scope_ = saved;
  if (pos_ != listStart && pos_ < listEnd && !(Peek().IsWord("FROM")))
    Fail("FROM keyword not found where expected");
  pos_ = afterFrom;

  // WHERE: top-level AND terms, so (+) and ROWNUM can be taken out.
  std::vector<Ex> terms;
  if (Word("WHERE")) {
    scope_ = &scope;
    Condition(scope, &terms);
    scope_ = saved;
  }
  std::string where;
  std::map<int, std::vector<std::string>> onTerms;
  std::map<int, std::set<int>> deps;
  for (auto& term : terms) {
    if (term.rownum) {
      if (!term.limit.empty()) {
        hasLimit = true;
        limit = CombineLimits(limit, term.limit);
      }
      continue;
    }
    if (!term.outer.empty()) {
      if (term.outer.size() > 1)
        RaiseOracle(ora::OuterJoinOneTable, "a predicate may reference only one outer-joined table");
      int optional = *term.outer.begin();
      onTerms[optional].push_back(term.sql);
      for (int r : term.refs)
        if (r != optional)
          deps[optional].insert(r);
      continue;
    }
    where += (where.empty() ? "" : " AND ") + term.sql;
  }
  std::string from;
  if (!onTerms.empty()) {
    if (ansi)
      RaiseOracle(ora::AnsiWithOldOuterJoin, "old style outer join (+) cannot be used with ANSI joins");
    std::vector<bool> emitted(fromItems.size(), false);
    for (std::size_t i = 0; i < fromItems.size(); ++i) {
      if (onTerms.count(static_cast<int>(i)))
        continue;
      from += (from.empty() ? "" : ", ") + fromItems[i];
      emitted[i] = true;
    }
    std::size_t remaining = onTerms.size();
    while (remaining) {
      bool progress = false;
      for (auto& [optional, conditions] : onTerms) {
        if (emitted[optional])
          continue;
        bool ready = true;
        for (int d : deps[optional])
          if (!emitted[d])
            ready = false;
        if (!ready)
          continue;
        std::string on;
        for (auto& c : conditions)
          on += (on.empty() ? "" : " AND ") + c;
        from += (from.empty() ? "" : " ") + std::string(from.empty() ? "" : "LEFT JOIN ") + fromItems[optional];
        if (from != fromItems[optional])
          from += " ON " + on;
        else if (!on.empty())
          where = where.empty() ? on : on + " AND " + where;
        emitted[optional] = true;
        --remaining;
        progress = true;
      }
      if (!progress)
        RaiseOracle(ora::OuterJoinBothSides, "two tables cannot be outer-joined to each other");
    }
  } else {
    for (auto& item : fromItems)
      from += (from.empty() ? "" : ", ") + item;
  }

  // ROWNUM counts the rows before they are grouped or aggregated: with either, the limit picks the rows
  // themselves (by their rowids) and the grouping works on those.
  bool groupedBlock = Peek().IsWord("GROUP") || anyAggregate || head.find("DISTINCT") != std::string::npos;
  if (hasLimit && groupedBlock && hasFrom) {
    bool rowids = !scope.items.empty() && std::all_of(scope.items.begin(), scope.items.end(), [](const ScopeItem& i) {
      return (i.shape && !i.shape->View) || i.sql.rfind("temp.DUAL", 0) == 0;
    });
    if (scope.items.size() == 1 && !rowids) {
      // One view or inline view: its rows are limited first, under the name the block knows it by.
      const ScopeItem& item = scope.items[0];
      std::string name = item.alias.empty() ? item.table : item.alias;
      from = "(SELECT * FROM " + from + (where.empty() ? "" : " WHERE " + where) + " LIMIT " + limit + ")" +
             (name.empty() ? "" : " AS " + QuoteId(name));
      where.clear();
      hasLimit = false;
      limit.clear();
    } else if (rowids) {
      std::string keys;
      for (const auto& item : scope.items)
        keys += (keys.empty() ? "" : ", ") + QuoteId(item.alias.empty() ? item.table : item.alias) + ".rowid";
      if (scope.items.size() > 1)
        keys = "(" + keys + ")";
      std::string picked = "SELECT " + (scope.items.size() > 1 ? keys.substr(1, keys.size() - 2) : keys) + " FROM " +
                           from + (where.empty() ? "" : " WHERE " + where) + " LIMIT " + limit;
      where = (where.empty() ? "" : where + " AND ") + keys + " IN (" + picked + ")";
      hasLimit = false;
      limit.clear();
    }
  }
  std::string sql = head + list;
  if (hasFrom)
    sql += " FROM " + from;
  if (!where.empty())
    sql += " WHERE " + where;
  if (Peek().IsWord("CONNECT") || Peek().IsWord("START"))
    Fail("hierarchical queries are not supported");
  bool grouped = false;
  if (Word("GROUP")) {
    ExpectWord("BY");
    grouped = true;
    scope_ = &scope;
    sql += " GROUP BY ";
    for (bool first = true;; first = false) {
      Ex g = Expr();
      sql += (first ? "" : ", ") + g.sql;
      if (!Sym(","))
        break;
    }
    scope_ = saved;
  }
  if (Word("HAVING")) {
    scope_ = &scope;
    Ex h = Expr();
    scope_ = saved;
    sql += " HAVING " + h.sql;
  }
  result.sql = sql;
  bool dualOnly = scope.items.size() == 1 && scope.items[0].sql.rfind("temp.DUAL", 0) == 0;
  result.singleRow = (anyAggregate && !grouped) || dualOnly || (hasLimit && limit == "1");
  // ORDER BY belongs to the statement; keep the scope for it
  orderScope_ = std::make_unique<Scope>(std::move(scope));
  orderScope_->parent = parent;
  return result;
}

Ex Parser::Condition(Scope&, std::vector<Ex>* terms) {
  // A top-level OR makes the whole condition one term.
  std::vector<Ex> ands;
  ands.push_back(Not());
  while (Peek().IsWord("AND")) {
    Take();
    ands.push_back(Not());
  }
  if (Peek().IsWord("OR")) {
    Ex left;
    for (auto& a : ands) {
      left.sql = left.sql.empty() ? a.sql : "(" + left.sql + " AND " + a.sql + ")";
      left.Merge(a);
    }
    while (Word("OR")) {
      Ex right = And();
      Ex e;
      e.sql = "(" + left.sql + " OR " + right.sql + ")";
      e.Merge(left);
      e.Merge(right);
      left = std::move(e);
    }
    if (!left.outer.empty())
      RaiseOracle(ora::OuterJoinInOr, "outer join operator (+) not allowed in operand of OR or IN");
    terms->push_back(std::move(left));
  } else {
    for (auto& a : ands)
      terms->push_back(std::move(a));
  }
  return Ex{};
}

SelectResult Parser::Select(Scope* parent) {
  Nested guard(*this);
  std::string with;
  if (Word("WITH")) {
    for (;;) {
      if (!IsName(Peek()))
        Fail("missing name");
      std::string name = Take().value;
      ExpectWord("AS");
      ExpectSym("(");
      SelectResult sub = Select(parent);
      ExpectSym(")");
      ctes_[Upper(name)] = sub.columnsKnown ? sub.columns : std::vector<ColumnInfo>{};
      with += (with.empty() ? "WITH " : ", ") + QuoteId(name) + " AS (" + sub.sql + ")";
      if (!Sym(","))
        break;
    }
    with += " ";
  }
  struct Part {
    SelectResult core;
    bool hasLimit = false;
    std::string limit;
    std::string op; // before this part
  };
  std::vector<Part> parts;
  std::vector<std::string> ops;
  for (;;) {
    Part part;
    part.core = SelectCore(parent, part.hasLimit, part.limit);
    parts.push_back(std::move(part));
    std::string op;
    if (Word("UNION"))
      op = Word("ALL") ? "UNION ALL" : "UNION";
    else if (Word("MINUS") || Word("EXCEPT"))
      op = "EXCEPT";
    else if (Word("INTERSECT"))
      op = "INTERSECT";
    else
      break;
    ops.push_back(op);
  }
  SelectResult result;
  result.columns = parts.front().core.columns;
  result.columnsKnown = parts.front().core.columnsKnown;
  result.singleRow = parts.size() == 1 && parts.front().core.singleRow;
  std::string sql = with;
  bool compound = parts.size() > 1;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i)
      sql += " " + ops[i - 1] + " ";
    std::string core = parts[i].core.sql;
    if (parts[i].hasLimit && compound)
      core = "SELECT * FROM (" + core + " LIMIT " + parts[i].limit + ")";
    sql += core;
  }
  if (Word("ORDER")) {
    ExpectWord("BY");
    Scope* saved = scope_;
    std::unique_ptr<Scope> orderScope = std::move(orderScope_);
    if (!compound && orderScope)
      scope_ = orderScope.get();
    sql += " ORDER BY " + OrderByList();
    scope_ = saved;
  }
  if (!compound && parts[0].hasLimit)
    sql += " LIMIT " + parts[0].limit;
  if (Word("FOR")) { // FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED]: one connection locks nothing
    ExpectWord("UPDATE");
    if (Word("OF")) {
      for (;;) {
        Take();
        while (Sym("."))
          Take();
        if (!Sym(","))
          break;
      }
    }
    if (Word("WAIT"))
      Take();
    else if (Word("SKIP"))
      ExpectWord("LOCKED");
    else
      Word("NOWAIT");
  }
  result.sql = sql;
  return result;
}

// ---------------------------------------------------------------------------------------------------------
// DML

std::string Parser::ConvertFor(const ColumnInfo& target, Ex& value) {
  if (value.shape == Ex::NullLit)
    return value.sql;
  if (value.shape == Ex::Bind) {
    ColumnInfo& t = out_.BindTargets[value.slot];
    if (t.Kind == ColumnKind::Unknown)
      t = target;
    return value.sql;
  }
  switch (target.Kind) {
  case ColumnKind::Date:
    if (value.kind == ColumnKind::Date || value.shape == Ex::NumberLit)
      return value.sql;
    return "ORA_ASDATE(" + value.sql + ")";
  case ColumnKind::Number:
    if (target.Scale >= 0)
      return "ORA_NUMSCALE(" + value.sql + ", " + std::to_string(target.Scale) + ", " +
             std::to_string(target.Precision) + ")";
    if (value.kind == ColumnKind::Number && value.shape != Ex::StringLit)
      return value.sql;
    return "ORA_TO_NUMBER(" + value.sql + ")";
  case ColumnKind::Varchar:
  case ColumnKind::Char:
  case ColumnKind::Clob: {
    bool sized = target.Kind != ColumnKind::Clob && target.Size > 0;
    bool pad = target.Kind == ColumnKind::Char;
    if (value.shape == Ex::StringLit) {
      if (sized && value.size > target.Size)
        RaiseOracle(ora::ColumnValueTooLarge, "value too large for column \"" + target.Name +
                                                  "\" (actual: " + std::to_string(value.size) +
                                                  ", maximum: " + std::to_string(target.Size) + ")");
      if (pad && value.size < target.Size)
        return QuoteLiteral(value.sql.substr(1, value.sql.size() - 2) + std::string(target.Size - value.size, ' '));
      return value.sql;
    }
    // A number takes Oracle's text for it (1.50 is "1.5", 0.5 is ".5"), a date the session's format.
    std::string text = value.kind == ColumnKind::Date     ? "ORA_DATETEXT(" + value.sql + ")"
                       : value.kind == ColumnKind::Number ? "ORA_TEXT(" + value.sql + ")"
                                                          : value.sql;
    if (!sized)
      return text;
    return "ORA_FIT(" + text + ", " + std::to_string(target.Size) + ", " + QuoteLiteral(target.Name) + ", " +
           (pad ? "1" : "0") + ")";
  }
  default:
    return value.sql;
  }
}

void Parser::Insert() {
  ExpectWord("INTO");
  ObjectName n = ParseObjectName();
  Scope scope;
  ScopeItem item;
  item.schema = Upper(n.schema);
  item.table = n.name;
  item.alias = n.name;
  item.shape = core_.Shape(item.schema, n.name);
  item.known = item.shape != nullptr;
  if (Peek().kind == Tok::Ident && !IsClauseWord(Peek().value) && !Peek().IsWord("VALUES"))
    Take(); // an alias means nothing to INSERT
  scope.items.push_back(item);
  std::vector<ColumnInfo> targets;
  std::string columns;
  if (Peek().IsSym("(") && !(Peek(1).IsWord("SELECT") || Peek(1).IsWord("WITH"))) {
    Take();
    for (;;) {
      if (!IsName(Peek()))
        Fail("missing column");
      std::string c = Take().value;
      columns += (columns.empty() ? "" : ", ") + QuoteId(c);
      ColumnInfo info;
      if (item.shape) {
        const TableColumn* tc = item.shape->Find(Upper(c));
        if (!tc)
          RaiseOracle(ora::MissingColumn, "\"" + Upper(c) + "\": invalid identifier");
        info = tc->Type;
      }
      targets.push_back(info);
      if (!Sym(","))
        break;
    }
    ExpectSym(")");
  } else if (item.shape) {
    for (const auto& c : item.shape->Columns)
      targets.push_back(c.Type);
  }
  std::string sql = "INSERT INTO " + TableRef(n);
  if (!columns.empty())
    sql += " (" + columns + ")";
  if (Word("VALUES")) {
    ExpectSym("(");
    std::string values;
    std::size_t i = 0;
    for (;; ++i) {
      Ex v = Expr();
      std::string converted = i < targets.size() ? ConvertFor(targets[i], v) : v.sql;
      values += (values.empty() ? "" : ", ") + converted;
      if (!Sym(","))
        break;
    }
    ExpectSym(")");
    if (!targets.empty() && i + 1 != targets.size())
      RaiseOracle(i + 1 < targets.size() ? ora::NotEnoughValues : ora::TooManyValues,
                  i + 1 < targets.size() ? "not enough values" : "too many values");
    sql += " VALUES (" + values + ")";
  } else {
    bool paren = Sym("(");
    SelectResult sub = Select(nullptr);
    if (paren)
      ExpectSym(")");
    // Convert the selected values to the columns' types when the select's columns are known.
    bool convert = sub.columnsKnown && sub.columns.size() == targets.size() && !targets.empty();
    if (convert) {
      std::string list;
      for (std::size_t i = 0; i < targets.size(); ++i) {
        Ex v;
        v.sql = "\"$" + std::to_string(i + 1) + "\"";
        v.kind = sub.columns[i].Kind;
        list += (i ? ", " : "") + ConvertFor(targets[i], v);
      }
      std::string names;
      for (std::size_t i = 0; i < targets.size(); ++i)
        names += (i ? ", " : "") + std::string("\"$") + std::to_string(i + 1) + "\"";
      // The selected columns are named through a CTE (a derived table takes no column list); "WHERE 1" keeps
      // SQLite from reading a following word as an upsert clause.
      sql += " WITH \"$SRC\"(" + names + ") AS (" + sub.sql + ") SELECT " + list + " FROM \"$SRC\" WHERE 1";
    } else {
      sql += " " + sub.sql;
    }
  }
  out_.Sqlite = sql;
  out_.Kind = StatementKind::Dml;
}

// The table an UPDATE or DELETE writes: its scope entry, and its reference with the alias that follows it
// (a session-private table is always aliased by its own name).
ScopeItem Parser::DmlTarget(const ObjectName& n, std::string_view nextWord, std::string& sql) {
  ScopeItem item;
  item.schema = Upper(n.schema);
  item.table = n.name;
  item.alias = n.name;
  item.shape = core_.Shape(IsTemp(n) ? Upper(n.schema) : item.schema, n.name);
  item.known = item.shape != nullptr;
  sql += TableRef(n);
  if ((Peek().kind == Tok::Ident && !Peek().IsWord(nextWord)) || Peek().kind == Tok::Quoted) {
    item.alias = Take().value;
    sql += " AS " + QuoteId(item.alias);
  } else if (IsTemp(n)) {
    sql += " AS " + QuoteId(n.name);
  }
  return item;
}

void Parser::Update() {
  out_.Update = true;
  ObjectName n = ParseObjectName();
  Scope scope;
  std::string sql = "UPDATE ";
  const ScopeItem item = DmlTarget(n, "SET", sql);
  scope.items.push_back(item);
  scope_ = &scope;
  ExpectWord("SET");
  sql += " SET ";
  for (bool first = true;; first = false) {
    sql += first ? "" : ", ";
    if (Sym("(")) {
      std::string cols;
      for (;;) {
        if (!IsName(Peek()))
          Fail("missing column");
        cols += (cols.empty() ? "" : ", ") + QuoteId(Take().value);
        if (!Sym(","))
          break;
      }
      ExpectSym(")");
      ExpectSym("=");
      ExpectSym("(");
      SelectResult sub = Select(&scope);
      ExpectSym(")");
      sql += "(" + cols + ") = (" + sub.sql + ")";
    } else {
      if (!IsName(Peek()))
        Fail("missing column");
      std::string c = Take().value;
      if (Peek().IsSym(".") && IsName(Peek(1))) { // alias.column
        Take();
        c = Take().value;
      }
      ExpectSym("=");
      Ex v = Expr();
      ColumnInfo target;
      if (item.shape) {
        const TableColumn* tc = item.shape->Find(Upper(c));
        if (!tc)
          RaiseOracle(ora::MissingColumn, "\"" + Upper(c) + "\": invalid identifier");
        target = tc->Type;
      }
      sql += QuoteId(c) + " = " + ConvertFor(target, v);
    }
    if (!Sym(","))
      break;
  }
  if (Word("WHERE")) {
    Ex w = Expr();
    sql += " WHERE " + w.sql;
  }
  scope_ = nullptr;
  out_.Sqlite = sql;
  out_.Kind = StatementKind::Dml;
}

void Parser::Delete() {
  Word("FROM");
  ObjectName n = ParseObjectName();
  Scope scope;
  std::string sql = "DELETE FROM ";
  scope.items.push_back(DmlTarget(n, "WHERE", sql));
  scope_ = &scope;
  if (Word("WHERE")) {
    Ex w = Expr();
    sql += " WHERE " + w.sql;
  }
  scope_ = nullptr;
  out_.Sqlite = sql;
  out_.Kind = StatementKind::Dml;
}

// ---------------------------------------------------------------------------------------------------------
// DDL

std::string Parser::OracleType() {
  if (!IsName(Peek()))
    Fail("missing datatype");
  std::string base = Upper(Take().value);
  if (base == "LONG" && Peek().IsWord("RAW")) {
    Take();
    base = "LONG RAW";
  }
  if (base == "DOUBLE" && Peek().IsWord("PRECISION")) {
    Take();
  }
  std::string type = base;
  if (Sym("(")) {
    // Sizes are whole numbers in range: VARCHAR2 and CHAR lengths (ORA-00910), NUMBER precision and scale
    // (ORA-01727, ORA-01728).
    bool number = IsAnyOf(base, {"NUMBER", "NUMERIC", "DECIMAL", "FLOAT"});
    bool text = IsAnyOf(base, {"VARCHAR2", "VARCHAR", "NVARCHAR2", "CHAR", "NCHAR", "RAW"});
    auto bad = [&](int index) {
      if (number && index == 0)
        RaiseOracle(ora::PrecisionOutOfRange, "numeric precision specifier is out of range (1 to 38)");
      if (number)
        RaiseOracle(ora::ScaleOutOfRange, "numeric scale specifier is out of range (-84 to 127)");
      if (text)
        RaiseOracle(ora::ColumnTooLong, "specified length too long for its datatype");
      Fail("invalid size");
    };
    type += "(";
    int index = 0;
    while (!Peek().IsSym(")")) {
      if (Peek().kind == Tok::End)
        RaiseOracle(ora::MissingRightParenthesis, "missing right parenthesis");
      const Token& t = Take();
      if (t.IsSym(",")) {
        type += ",";
        ++index;
        continue;
      }
      if (t.IsSym("-") && number && index == 1 && Peek().kind == Tok::Number) {
        type += "-";
        continue;
      }
      if (t.kind == Tok::Number) {
        if (t.value.find_first_not_of("0123456789") != std::string::npos || t.value.size() > 5)
          bad(index);
        int size = std::stoi(t.value);
        if ((number && index == 0 && (size < 1 || size > 38)) || (number && index == 1 && size > 127) ||
            (text && (size < 1 || size > 32767)))
          bad(index);
        type += t.value;
      } else if (t.IsSym("*")) {
        type += t.value;
      }
      // BYTE / CHAR length semantics are dropped
    }
    ExpectSym(")");
    type += ")";
  }
  if (base == "TIMESTAMP" && Word("WITH")) {
    Word("LOCAL");
    ExpectWord("TIME");
    ExpectWord("ZONE");
  }
  return type;
}

std::string Parser::ColumnDefs(const std::string&, std::vector<std::string>* names) {
  ExpectSym("(");
  std::string defs;
  for (;;) {
    std::string def;
    bool constraint = false;
    std::string constraintName;
    if (Word("CONSTRAINT")) {
      if (!IsName(Peek()))
        Fail("missing constraint name");
      constraintName = Take().value;
      constraint = true;
    }
    auto columnList = [&]() {
      ExpectSym("(");
      std::string cols;
      for (;;) {
        if (!IsName(Peek()))
          Fail("missing column");
        cols += (cols.empty() ? "" : ", ") + QuoteId(Upper(Take().value));
        Word("ASC");
        Word("DESC");
        if (!Sym(","))
          break;
      }
      ExpectSym(")");
      return cols;
    };
    // USING INDEX [TABLESPACE x], ENABLE, DEFERRABLE ...: storage and checking modes mean nothing here
    auto skipUsingIndex = [&]() {
      for (;;) {
        if (Word("TABLESPACE")) {
          Take();
          continue;
        }
        if (Word("USING") || Word("INDEX") || Word("ENABLE") || Word("DISABLE") || Word("VALIDATE") ||
            Word("NOVALIDATE") || Word("DEFERRABLE") || Word("INITIALLY") || Word("DEFERRED") || Word("IMMEDIATE"))
          continue;
        break;
      }
    };
    // REFERENCES t [(columns)] [ON DELETE CASCADE | SET NULL]: foreign keys across the attached files cannot be
    // declared; the ERP's rows are trusted here.
    auto references = [&]() {
      ParseObjectName();
      if (Peek().IsSym("("))
        columnList();
      if (Word("ON")) {
        ExpectWord("DELETE");
        if (!Word("CASCADE")) {
          ExpectWord("SET");
          ExpectWord("NULL");
        }
      }
    };
    // CHECK (condition), CHECK already taken
    auto check = [&]() {
      ExpectSym("(");
      Scope scope;
      scope_ = &scope;
      Ex c = Expr();
      scope_ = nullptr;
      ExpectSym(")");
      return "CHECK (" + c.sql + ")";
    };
    if (Peek().IsWord("PRIMARY") || Peek().IsWord("UNIQUE") || Peek().IsWord("FOREIGN") || Peek().IsWord("CHECK")) {
      constraint = true;
    }
    if (constraint) {
      std::string named = constraintName.empty() ? "" : "CONSTRAINT " + QuoteId(Upper(constraintName)) + " ";
      if (Word("PRIMARY")) {
        ExpectWord("KEY");
        def = named + "PRIMARY KEY (" + columnList() + ")";
        skipUsingIndex();
      } else if (Word("UNIQUE")) {
        def = named + "UNIQUE (" + columnList() + ")";
        skipUsingIndex();
      } else if (Word("FOREIGN")) {
        ExpectWord("KEY");
        columnList();
        ExpectWord("REFERENCES");
        references();
        skipUsingIndex();
      } else if (Word("CHECK")) {
        def = named + check();
        skipUsingIndex();
      } else {
        Fail("missing constraint");
      }
    } else {
      if (!IsName(Peek()))
        Fail("missing column name");
      const Token& nameTok = Take();
      std::string name = nameTok.kind == Tok::Quoted ? nameTok.value : Upper(nameTok.value);
      if (names)
        names->push_back(name);
      std::string type = OracleType();
      def = QuoteId(name) + " " + type;
      for (;;) {
        if (Word("DEFAULT")) {
          Ex d = Additive();
          def += d.shape == Ex::NullLit ? " DEFAULT NULL" : " DEFAULT (" + d.sql + ")";
        } else if (Word("CONSTRAINT")) {
          Take(); // the name of an inline constraint
        } else if (Word("NOT")) {
          ExpectWord("NULL");
          def += " NOT NULL";
        } else if (Word("NULL")) {
        } else if (Word("PRIMARY")) {
          ExpectWord("KEY");
          def += " PRIMARY KEY";
          skipUsingIndex();
        } else if (Word("UNIQUE")) {
          def += " UNIQUE";
          skipUsingIndex();
        } else if (Word("REFERENCES")) {
          references();
        } else if (Word("CHECK")) {
          def += " " + check();
        } else if (Word("ENABLE") || Word("DISABLE")) {
        } else {
          break;
        }
      }
    }
    if (!def.empty())
      defs += (defs.empty() ? "" : ", ") + def;
    if (!Sym(","))
      break;
  }
  ExpectSym(")");
  return "(" + defs + ")";
}

// The catalog row that keeps a session-private object's Oracle definition (this statement's text), after
// the schema's others.
std::string Parser::CatalogEntry(const std::string& schema, const std::string& name, std::string_view kind,
                                 const std::string& onCommitSql) const {
  std::string catalog = QuoteId(schema) + ".\"KELDA$OBJECTS\"";
  return "INSERT INTO " + catalog + " (NAME, KIND, SQL, ON_COMMIT, SEQ) VALUES (" + QuoteLiteral(name) + ", " +
         QuoteLiteral(kind) + ", " + QuoteLiteral(text_) + ", " + onCommitSql +
         ", (SELECT COALESCE(MAX(SEQ), 0) + 1 FROM " + catalog + "))";
}

void Parser::CreateTable(bool temporary) {
  ObjectName n = ParseObjectName();
  std::string schema = SchemaFor(n);
  if (Peek().IsWord("AS")) {
    Take();
    if (temporary)
      Fail("CREATE GLOBAL TEMPORARY TABLE ... AS SELECT is not supported");
    SelectResult sub = Select(nullptr);
    out_.Native.push_back("CREATE TABLE " + QuoteId(schema) + "." + QuoteId(n.name) + " AS " + sub.sql);
    out_.Kind = StatementKind::Ddl;
    return;
  }
  std::string defs = ColumnDefs(schema, nullptr);
  std::string onCommit = "DELETE";
  while (!AtEnd()) {
    if (Word("ON")) {
      ExpectWord("COMMIT");
      if (Word("PRESERVE"))
        onCommit = "PRESERVE";
      else
        ExpectWord("DELETE");
      ExpectWord("ROWS");
      continue;
    }
    // TABLESPACE x, PCTFREE n, STORAGE (...), LOGGING, NOCOMPRESS, CACHE ...
    const Token& t = Take();
    if (Peek().IsSym("(") && (t.IsWord("STORAGE") || t.IsWord("LOB"))) {
      int depth = 0;
      do {
        if (Peek().IsSym("("))
          ++depth;
        if (Peek().IsSym(")"))
          --depth;
        Take();
      } while (depth > 0 && Peek().kind != Tok::End);
    }
  }
  out_.Kind = StatementKind::Ddl;
  if (temporary) {
    // The definition lives in the schema's catalog; each session creates its own rows' table in temp.
    out_.Native.push_back("CREATE TEMP TABLE " + QuoteId(n.name) + " " + defs);
    out_.Native.push_back(CatalogEntry(schema, n.name, "TABLE", QuoteLiteral(onCommit)));
    return;
  }
  out_.Native.push_back("CREATE TABLE " + QuoteId(schema) + "." + QuoteId(n.name) + " " + defs);
}

void Parser::CreateView(bool replace) {
  ObjectName n = ParseObjectName();
  std::string schema = SchemaFor(n);
  if (!replace) // the name may be another session's view (in the catalog) or a table of the schema
    out_.Native.push_back("SELECT CASE WHEN EXISTS (SELECT 1 FROM " + QuoteId(schema) +
                          ".\"KELDA$OBJECTS\" WHERE NAME = " + QuoteLiteral(n.name) +
                          " COLLATE NOCASE) OR EXISTS (SELECT 1 FROM " + QuoteId(schema) +
                          ".sqlite_master WHERE name = " + QuoteLiteral(n.name) + " COLLATE NOCASE) THEN ORA_RAISE(" +
                          std::to_string(ora::NameInUse) + ", 'name is already used by an existing object') END");
  std::string columns;
  if (Sym("(")) {
    for (;;) {
      if (!IsName(Peek()))
        Fail("missing column");
      columns += (columns.empty() ? "" : ", ") + QuoteId(Upper(Take().value));
      if (!Sym(","))
        break;
    }
    ExpectSym(")");
  }
  ExpectWord("AS");
  SelectResult sub = Select(nullptr);
  if (Word("WITH")) {
    if (Word("READ"))
      ExpectWord("ONLY");
    else {
      ExpectWord("CHECK");
      ExpectWord("OPTION");
    }
  }
  out_.Kind = StatementKind::Ddl;
  // Views are kept in the catalog and created in temp by each session, so they may read any schema and
  // the session's private tables.
  std::string key = QuoteLiteral(n.name);
  out_.Native.push_back("DELETE FROM " + QuoteId(schema) + ".\"KELDA$OBJECTS\" WHERE NAME = " + key);
  out_.Native.push_back("DROP VIEW IF EXISTS temp." + QuoteId(n.name));
  out_.Native.push_back(CatalogEntry(schema, n.name, "VIEW", "NULL"));
  viewSql_ = "CREATE TEMP VIEW " + QuoteId(n.name) + (columns.empty() ? "" : " (" + columns + ")") + " AS " + sub.sql;
  out_.Native.insert(out_.Native.end() - 1, viewSql_);
}

std::string Parser::TempDdl() {
  ExpectWord("CREATE");
  if (Word("OR"))
    ExpectWord("REPLACE");
  Word("FORCE");
  if (Word("GLOBAL")) {
    ExpectWord("TEMPORARY");
    ExpectWord("TABLE");
    ObjectName n = ParseObjectName();
    return "CREATE TEMP TABLE " + QuoteId(n.name) + " " + ColumnDefs(SchemaFor(n), nullptr);
  }
  bool unique = Word("UNIQUE");
  if (Word("INDEX")) {
    CreateIndex(unique);
    return out_.Native.front();
  }
  ExpectWord("VIEW");
  CreateView(true);
  return viewSql_;
}

void Parser::CreateSequence() {
  ObjectName n = ParseObjectName();
  std::string schema = SchemaFor(n);
  long long start = 1, increment = 1;
  bool startGiven = false;
  while (!AtEnd()) {
    // Sequence bounds are integers of up to 28 digits in Oracle; here they must fit 64 bits.
    auto integer = [&]() {
      bool negative = Sym("-");
      if (Peek().kind != Tok::Number)
        Fail("missing number");
      const std::string& digits = Take().value;
      long long value = 0;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (ec != std::errc() || end != digits.data() + digits.size())
        RaiseOracle(ora::InvalidNumber, "invalid number");
      return negative ? -value : value;
    };
    if (Word("START")) {
      ExpectWord("WITH");
      start = integer();
      startGiven = true;
    } else if (Word("INCREMENT")) {
      ExpectWord("BY");
      increment = integer();
    } else if (Word("MINVALUE")) {
      long long minimum = integer();
      if (!startGiven) // a sequence starts at its minimum unless told otherwise
        start = minimum;
    } else if (Word("MAXVALUE") || Word("CACHE")) {
      integer();
    } else {
      Take(); // NOCACHE, NOCYCLE, ORDER, NOORDER, NOMAXVALUE ...
    }
  }
  out_.Kind = StatementKind::Ddl;
  out_.Native.push_back("INSERT INTO " + QuoteId(schema) +
                        ".\"KELDA$SEQUENCES\" (NAME, NEXT_VALUE, INCREMENT_BY) VALUES (" + QuoteLiteral(n.name) + ", " +
                        std::to_string(start) + ", " + std::to_string(increment) + ")");
}

void Parser::CreateIndex(bool unique) {
  ObjectName index = ParseObjectName();
  ExpectWord("ON");
  ObjectName table = ParseObjectName();
  std::string schema = table.schema.empty() ? SchemaFor(index) : Upper(table.schema);
  Scope scope;
  ScopeItem item;
  item.schema = schema;
  item.table = table.name;
  item.alias = table.name;
  item.shape = core_.Shape(schema, table.name);
  item.known = item.shape != nullptr;
  scope.items.push_back(item);
  scope_ = &scope;
  ExpectSym("(");
  std::string cols;
  for (;;) {
    Ex e = Expr();
    cols += (cols.empty() ? "" : ", ") + e.sql;
    if (Word("DESC"))
      cols += " DESC";
    else
      Word("ASC");
    if (!Sym(","))
      break;
  }
  ExpectSym(")");
  scope_ = nullptr;
  while (!AtEnd())
    Take(); // TABLESPACE, storage
  out_.Kind = StatementKind::Ddl;
  bool temp = core_.TempObjects.count(schema + "." + Upper(table.name)) > 0;
  out_.Native.push_back(std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " +
                        (temp ? std::string("temp") : QuoteId(schema)) + "." + QuoteId(index.name) + " ON " +
                        QuoteId(table.name) + " (" + cols + ")");
  if (temp) {
    // Each session builds the index on its own rows; the catalog keeps it with its table's name.
    out_.Native.push_back(CatalogEntry(schema, index.name, "INDEX", QuoteLiteral(Upper(table.name))));
  }
}

void Parser::Drop() {
  out_.Kind = StatementKind::Ddl;
  if (Word("TABLE")) {
    ObjectName n = ParseObjectName();
    std::string schema = SchemaFor(n);
    while (!AtEnd())
      Take(); // CASCADE CONSTRAINTS, PURGE
    if (core_.TempObjects.count(schema + "." + Upper(n.name))) {
      out_.Native.push_back("DELETE FROM " + QuoteId(schema) +
                            ".\"KELDA$OBJECTS\" WHERE NAME = " + QuoteLiteral(n.name));
      out_.Native.push_back("DELETE FROM " + QuoteId(schema) +
                            ".\"KELDA$OBJECTS\" WHERE KIND = 'INDEX' AND ON_COMMIT = " + QuoteLiteral(Upper(n.name)));
      out_.Native.push_back("DROP TABLE temp." + QuoteId(n.name));
    } else {
      out_.Native.push_back("DROP TABLE " + QuoteId(schema) + "." + QuoteId(n.name));
    }
  } else if (Word("VIEW")) {
    ObjectName n = ParseObjectName();
    std::string schema = SchemaFor(n);
    if (!core_.TempObjects.count(schema + "." + Upper(n.name)))
      RaiseOracle(ora::MissingTable, "table or view does not exist");
    out_.Native.push_back("DELETE FROM " + QuoteId(schema) + ".\"KELDA$OBJECTS\" WHERE NAME = " + QuoteLiteral(n.name));
    out_.Native.push_back("DROP VIEW temp." + QuoteId(n.name));
  } else if (Word("SEQUENCE")) {
    ObjectName n = ParseObjectName();
    std::string schema = SchemaFor(n);
    out_.Native.push_back("DELETE FROM " + QuoteId(schema) +
                          ".\"KELDA$SEQUENCES\" WHERE NAME = " + QuoteLiteral(n.name));
    out_.Native.push_back("SELECT CASE WHEN changes() = 0 THEN ORA_RAISE(" + std::to_string(ora::MissingSequence) +
                          ", 'sequence does not exist') END");
  } else if (Word("INDEX")) {
    ObjectName n = ParseObjectName();
    std::string schema = SchemaFor(n);
    if (core_.TempObjects.count(schema + "." + Upper(n.name))) {
      out_.Native.push_back("DELETE FROM " + QuoteId(schema) +
                            ".\"KELDA$OBJECTS\" WHERE NAME = " + QuoteLiteral(n.name));
      out_.Native.push_back("DROP INDEX temp." + QuoteId(n.name));
    } else {
      out_.Native.push_back("DROP INDEX " + (n.schema.empty() ? std::string() : QuoteId(Upper(n.schema)) + ".") +
                            QuoteId(n.name));
    }
  } else {
    Fail("invalid DROP option");
  }
}

void Parser::Alter() {
  ExpectWord("TABLE");
  ObjectName n = ParseObjectName();
  std::string schema = SchemaFor(n);
  out_.Kind = StatementKind::Ddl;
  if (!Word("ADD"))
    Fail("only ALTER TABLE ... ADD is supported");
  std::string target = QuoteId(schema) + "." + QuoteId(n.name);
  std::vector<std::string> names;
  if (Peek().IsSym("(")) {
    std::string defs = ColumnDefs(schema, &names);
    // split "(a ..., b ...)" back into one ADD COLUMN each
    std::string inner = defs.substr(1, defs.size() - 2);
    int depth = 0;
    std::string current;
    for (char c : inner) {
      if (c == '(')
        ++depth;
      if (c == ')')
        --depth;
      if (c == ',' && depth == 0) {
        out_.Native.push_back("ALTER TABLE " + target + " ADD COLUMN " + current);
        current.clear();
        continue;
      }
      if (!(current.empty() && c == ' '))
        current += c;
    }
    if (!current.empty())
      out_.Native.push_back("ALTER TABLE " + target + " ADD COLUMN " + current);
  } else {
    // ADD column type ... as one definition
    if (!IsName(Peek()))
      Fail("missing column");
    std::string name = Upper(Take().value);
    std::string type = OracleType();
    std::string def = QuoteId(name) + " " + type;
    if (Word("DEFAULT")) {
      Ex d = Additive();
      def += " DEFAULT (" + d.sql + ")";
    }
    if (Word("NOT")) {
      ExpectWord("NULL");
      def += " NOT NULL";
    }
    out_.Native.push_back("ALTER TABLE " + target + " ADD COLUMN " + def);
  }
}

void Parser::TranslateStatement() {
  const Token& first = Peek();
  if (first.kind != Tok::Ident)
    Fail("invalid SQL statement");
  std::string w = first.value;
  if (w == "SELECT" || w == "WITH" || (w == "(" && false)) {
    SelectResult r = Select(nullptr);
    out_.Sqlite = r.sql;
    out_.Kind = StatementKind::Query;
    out_.Inferred = r.columnsKnown ? r.columns : std::vector<ColumnInfo>{};
    if (!r.columnsKnown)
      out_.Inferred = r.columns; // the leading known ones still hold
  } else if (w == "INSERT") {
    Take();
    Insert();
  } else if (w == "UPDATE") {
    Take();
    Update();
  } else if (w == "DELETE") {
    Take();
    Delete();
  } else if (w == "CREATE") {
    Take();
    bool replace = false;
    if (Word("OR")) {
      ExpectWord("REPLACE");
      replace = true;
    }
    Word("FORCE");
    if (Word("GLOBAL")) {
      ExpectWord("TEMPORARY");
      ExpectWord("TABLE");
      CreateTable(true);
    } else if (Word("TABLE")) {
      CreateTable(false);
    } else if (Word("VIEW")) {
      CreateView(replace);
    } else if (Word("SEQUENCE")) {
      CreateSequence();
    } else if (Word("UNIQUE")) {
      ExpectWord("INDEX");
      CreateIndex(true);
    } else if (Word("INDEX")) {
      CreateIndex(false);
    } else if (Word("SYNONYM") || Word("PUBLIC")) {
      // Names resolve across the attached schemas without synonyms.
      while (!AtEnd())
        Take();
      out_.Kind = StatementKind::Noop;
    } else {
      Fail("invalid CREATE command");
    }
  } else if (w == "DROP") {
    Take();
    Drop();
  } else if (w == "ALTER") {
    Take();
    Alter();
  } else if (w == "TRUNCATE") {
    Take();
    ExpectWord("TABLE");
    ObjectName n = ParseObjectName();
    out_.Kind = StatementKind::Ddl;
    out_.Native.push_back("DELETE FROM " + TableRef(n));
  } else if (w == "COMMENT" || w == "GRANT" || w == "REVOKE" || w == "ANALYZE") {
    while (!AtEnd())
      Take();
    out_.Kind = StatementKind::Noop;
  } else if (w == "COMMIT") {
    Take();
    Word("WORK");
    out_.Kind = StatementKind::Commit;
  } else if (w == "ROLLBACK") {
    Take();
    Word("WORK");
    out_.Kind = StatementKind::Rollback;
  } else if (w == "SET") {
    Take();
    if (Word("ROLE")) {
      // SET ROLE role IDENTIFIED BY password: the password is checked against the session's setting. Errors
      // here never quote the text, which holds the password.
      auto invalid = [] { RaiseOracle(ora::InvalidSql, "invalid SET ROLE statement"); };
      if (!IsName(Peek()))
        invalid();
      Take();
      if (!Word("IDENTIFIED") || !Word("BY"))
        invalid();
      if (!IsName(Peek()) && Peek().kind != Tok::Number && Peek().kind != Tok::String)
        invalid();
      // Passwords keep their letter case, as the server compares them.
      const Token& password = Take();
      out_.RolePassword =
          password.kind == Tok::Ident ? std::string(text_.substr(password.offset, password.length)) : password.value;
      out_.Kind = StatementKind::SetRole;
    } else if (Word("TRANSACTION")) {
      while (!AtEnd())
        Take();
      out_.Kind = StatementKind::Noop;
    } else {
      Fail("invalid SET command");
    }
  } else {
    Fail("invalid SQL statement");
  }
  Sym(";");
  if (Peek().kind != Tok::End)
    RaiseOracle(ora::CommandNotEnded, "SQL command not properly ended");
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

std::shared_ptr<Translation> Translate(Session& session, std::string_view oracleText) {
  auto t = std::make_shared<Translation>();
  t->Oracle = std::string(oracleText);
  t->Masked = std::make_shared<const std::string>(MaskSecrets(oracleText));
  std::string first = FirstWord(oracleText);
  if (first == "BEGIN" || first == "DECLARE") {
    t->Kind = StatementKind::Block;
    // The block's binds, so the caller's values reach it.
    t->ParamNames = BlockBindNames(oracleText);
    t->BindTargets.resize(t->ParamNames.size());
    return t;
  }
  Parser parser(session, oracleText, *t);
  parser.TranslateStatement();
  t->ClearsTemporary = t->Kind == StatementKind::Dml;
  return t;
}

std::string InstantiateTemp(Session& session, std::string_view oracleDdl) {
  Translation t;
  Parser parser(session, oracleDdl, t);
  return parser.TempDdl();
}

} // namespace kelda::engine
