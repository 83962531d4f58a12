// Expressions: operators, comparisons and the conversions where values of two types meet, CASE, names and
// literals. Oracle's rules kept here: '' is null, "||" ignores nulls, "/" is exact and raises on zero, text
// meets DATE and NUMBER values by implicit conversion, "(+)" marks the optional side of an outer join,
// ROWNUM limits rows.

#include "platform/engine/internal/lob_packing.h"
#include "platform/engine/internal/oracle_format.h"
#include "platform/engine/internal/sql_parser.h"
#include "platform/sys/c_locale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelda::engine::sql {

// ROWNUM <op> n, written with ROWNUM on the left, as the number of rows it lets through: "" for all of them.
// ROWNUM counts the rows that passed, so "ROWNUM = 2" and "ROWNUM > 1" let none through.
std::string RownumLimit(const std::string& op, const std::string& n, bool literal) {
  static const std::string All = "";
  if (literal) {
    double v = CStrToDouble(n.c_str());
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
    ColumnInfo& target = BindTarget(e.slot);
    if (target.Kind == ColumnKind::Unknown)
      target.Kind = ColumnKind::Number;
    return e.sql;
  }
  return "ORA_NUM(" + e.sql + ")";
}

// Oracle converts text that meets a DATE or NUMBER value; binds are converted when they are bound. A
// literal is converted on its side, so a column compared with it keeps its index; a text column that meets a
// number is converted itself ("01234" = 1234), as Oracle does. Whether a bind of no known type holds a number
// shows only when it is bound: the text it meets is marked, and takes its conversion then; a text bound keeps
// the plain comparison and the index.
void Parser::Meet(Ex& a, Ex& b) {
  if (a.shape == Ex::StringLit && b.shape == Ex::StringLit) { // two literals compare blank-padded: 'a ' = 'a'
    Ex& shorter = a.size < b.size ? a : b;
    const int wider = std::max(a.size, b.size);
    shorter.sql.insert(shorter.sql.size() - 1, static_cast<std::size_t>(wider - shorter.size), ' ');
    shorter.size = wider;
    return;
  }
  auto convert = [&](Ex& typed, Ex& other) {
    if (typed.kind == ColumnKind::Date) {
      if (other.shape == Ex::StringLit || other.kind == ColumnKind::Varchar || other.kind == ColumnKind::Char)
        other.sql = "ORA_ASDATE(" + other.sql + ")";
      else if (other.shape == Ex::Bind && BindTarget(other.slot).Kind == ColumnKind::Unknown)
        BindTarget(other.slot).Kind = ColumnKind::Date;
    } else if (typed.kind == ColumnKind::Number) {
      if (other.shape == Ex::StringLit || other.kind == ColumnKind::Varchar || other.kind == ColumnKind::Char)
        other.sql = "ORA_NUM(" + other.sql + ")";
      else if (other.shape == Ex::Bind && BindTarget(other.slot).Kind == ColumnKind::Unknown)
        BindTarget(other.slot).Kind = ColumnKind::Number;
    } else if (typed.kind == ColumnKind::Char && typed.shape == Ex::Column && typed.size > 0 &&
               other.shape == Ex::StringLit && other.size < typed.size) {
      // A CHAR column holds its text blank-padded; a literal is compared blank-padded too.
      std::string text = other.sql.substr(1, other.sql.size() - 2);
      other.sql = QuoteLiteral(text.substr(0, text.size()) + std::string(typed.size - other.size, ' '));
    } else if ((typed.kind == ColumnKind::Varchar || typed.kind == ColumnKind::Char) &&
               (typed.shape == Ex::Column || typed.shape == Ex::Other) && other.shape == Ex::Bind &&
               BindTarget(other.slot).Kind == ColumnKind::Unknown && Markable()) {
      typed.sql = MarkTextCompared(other.slot, typed.sql);
    }
  };
  convert(a, b);
  convert(b, a);
}

namespace {

// Whether a number is whole by its text: an integer literal, a NUMBER(p) column, arithmetic on those
// without a division.
bool Whole(const Ex& e) {
  if (e.shape == Ex::NumberLit)
    return e.sql.find_first_of(".eE") == std::string::npos;
  if (e.shape == Ex::Column)
    return e.column.Kind == ColumnKind::Number && e.column.Scale == 0;
  return e.whole;
}

} // namespace

// Arithmetic on numbers as Oracle's, never SQLite's operators: integers exact and refused past 64 bits (SQLite
// would make them doubles), the rest the decimal on 15 significant digits (0.1 + 0.2 is 0.3).
std::string Parser::Arithmetic(const Ex& left, const std::string& op, const Ex& right, Ex& result) {
  result.whole = Whole(left) && Whole(right);
  const char* function = op == "+" ? "ORA_ADD(" : op == "-" ? "ORA_SUB(" : "ORA_MUL(";
  return function + AsNumber(left) + ", " + AsNumber(right) + ")";
}

// left <op> right; ROWNUM against a number becomes a limit on the rows of the block.
Ex Parser::Relational(Ex& left) {
  std::string op = Take().value;
  if (op == "!=" || op == "^=")
    op = "<>";
  // "x = ANY (...)" and "x = ALL (...)" are not used by the library.
  Ex right = Additive();
  Meet(left, right);
  Ex e;
  bool rownumLeft = left.shape == Ex::Rownum && (right.shape == Ex::NumberLit || right.shape == Ex::Bind);
  bool rownumRight = right.shape == Ex::Rownum && (left.shape == Ex::NumberLit || left.shape == Ex::Bind);
  if (rownumLeft || rownumRight) {
    const Ex& n = rownumLeft ? right : left;
    e.limit = RownumLimit(rownumLeft ? op : Mirrored(op), n.sql, n.shape == Ex::NumberLit);
    e.rownum = true;
    e.sql = "1";
  } else {
    e.sql = "(" + left.sql + " " + op + " " + right.sql + ")";
  }
  e.Merge(left);
  e.Merge(right);
  return e;
}

// left IS [NOT] NULL, IS already taken.
Ex Parser::NullTest(const Ex& left) {
  bool negated = Word("NOT");
  ExpectWord("NULL");
  Ex e;
  e.sql = "(" + left.sql + (negated ? " IS NOT NULL)" : " IS NULL)");
  e.Merge(left);
  return e;
}

// left [NOT] LIKE pattern [ESCAPE c], LIKE already taken.
Ex Parser::Like(const Ex& left, bool negated) {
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
  return e;
}

// left [NOT] BETWEEN low AND high, BETWEEN already taken: both bounds meet the left side.
Ex Parser::Between(Ex& left, bool negated) {
  Ex low = Additive();
  ExpectWord("AND");
  Ex high = Additive();
  Meet(left, low);
  Meet(left, high);
  Ex e;
  e.sql = "(" + left.sql + (negated ? " NOT BETWEEN " : " BETWEEN ") + low.sql + " AND " + high.sql + ")";
  e.Merge(left);
  e.Merge(low);
  e.Merge(high);
  return e;
}

// left [NOT] IN (...), IN already taken. A list of values meets the left side as a comparison does; a
// subquery's rows as they come.
Ex Parser::InList(Ex& left, bool negated) {
  ExpectSym("(");
  Ex e;
  e.Merge(left);
  std::string list;
  bool subquery = Peek().IsWord("SELECT") || Peek().IsWord("WITH");
  if (subquery) {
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
  return e;
}

Ex Parser::Comparison() {
  Ex left = Additive();
  for (;;) {
    const Token& t = Peek();
    if (t.kind == Tok::Symbol && IsAnyOf(t.value, {"=", "<>", "!=", "^=", "<", ">", "<=", ">="})) {
      left = Relational(left);
      continue;
    }
    if (Word("IS")) {
      left = NullTest(left);
      continue;
    }
    bool negated = false;
    if (t.IsWord("NOT") && (Peek(1).IsWord("LIKE") || Peek(1).IsWord("IN") || Peek(1).IsWord("BETWEEN"))) {
      Take();
      negated = true;
    }
    if (Word("LIKE"))
      left = Like(left, negated);
    else if (Word("BETWEEN"))
      left = Between(left, negated);
    else if (Word("IN"))
      left = InList(left, negated);
    else if (negated)
      Fail("invalid relational operator");
    else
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
      // A bind on one side only: a date bound to it makes this a date (n - date has no meaning).
      int leftBind = DateBindOf(left);
      int rightBind = DateBindOf(right);
      if ((leftBind >= 0) != (rightBind >= 0) && right.kind != ColumnKind::Date && left.kind != ColumnKind::Date)
        e.dateBind = leftBind >= 0 ? leftBind : op == "+" ? rightBind : -1;
      // DATE + n is a DATE; DATE - DATE is a number of days; DATE + DATE has no meaning.
      if (left.kind == ColumnKind::Date && right.kind == ColumnKind::Date && op == "+")
        RaiseOracle(ora::DatePlusDate, "date + date not allowed");
      if (left.kind == ColumnKind::Date && right.kind != ColumnKind::Date)
        e.kind = ColumnKind::Date;
      else if (op == "+" && right.kind == ColumnKind::Date)
        e.kind = ColumnKind::Date;
      else
        e.kind = ColumnKind::Number;
      if (e.kind == ColumnKind::Date) // a date moved past the years a DATE holds raises ORA-01841
        e.sql = "ORA_DATEVAL(" + AsNumber(left) + " " + op + " " + AsNumber(right) + ")";
      else
        e.sql = Arithmetic(left, op, right, e);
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
      if (op == "/")
        e.sql = "ORA_DIV(" + left.sql + ", " + right.sql + ")";
      else
        e.sql = Arithmetic(left, "*", right, e);
      e.Merge(left);
      e.Merge(right);
      left = std::move(e);
      continue;
    }
    break;
  }
  return left;
}

namespace {

// A number literal as SQLite reads it: an integer of up to 64 bits exact (written out where its text has a
// point or an exponent and a double would change it), past them refused (ORA-01426).
Ex NumberLiteral(const std::string& text, bool negative) {
  Ex e;
  e.sql = text;
  std::optional<OracleNumber> number = ParseOracleNumber(negative ? "-" + text : text);
  if (number && number->integer && text.find_first_of(".eE") != std::string::npos &&
      (number->i > (1LL << 53) || number->i < -(1LL << 53)))
    e.sql = std::to_string(negative ? 0 - static_cast<unsigned long long>(number->i) : number->i);
  if (e.sql.front() == '.')
    e.sql = "0" + e.sql;
  e.shape = Ex::NumberLit;
  e.kind = ColumnKind::Number;
  e.name = e.sql;
  if (negative)
    e.sql = "-" + e.sql;
  return e;
}

} // namespace

Ex Parser::Unary() {
  if (Peek().IsSym("-") || Peek().IsSym("+")) {
    Nested guard(*this);
    std::string op = Take().value;
    if (op == "-" && Peek().kind == Tok::Number) // its sign decides whether it fits 64 bits
      return NumberLiteral(Take().value, true);
    Ex inner = Unary();
    if (inner.shape == Ex::NumberLit) {
      inner.sql = (op == "-" ? "-" : "") + inner.sql;
      return inner;
    }
    Ex e;
    e.kind = inner.kind == ColumnKind::Date ? ColumnKind::Date : ColumnKind::Number;
    e.whole = Whole(inner);
    // -(-2^63) passes 64 bits: negation is a subtraction, refused as one.
    e.sql = op == "-" ? "ORA_SUB(0, " + AsNumber(inner) + ")" : "(+" + AsNumber(inner) + ")";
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
    } else if (item.shape == Ex::Column && item.column.NotNull) {
      // Where there is no null the plain order is Oracle's, and an index can give it.
      sql += desc ? " DESC" : "";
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

std::optional<ColumnInfo> Parser::Resolve(const std::vector<std::string>& parts, int& item, bool& found) {
  item = -1;
  found = false;
  std::string column = UpperCase(parts.back());
  int depth = 0;
  for (Scope* s = scope_; s; s = s->parent, ++depth) {
    for (std::size_t i = 0; i < s->items.size(); ++i) {
      ScopeItem& it = s->items[i];
      if (parts.size() == 2 && UpperCase(it.alias) != UpperCase(parts[0]))
        continue;
      if (parts.size() == 3 &&
          (UpperCase(it.table) != UpperCase(parts[1]) || (!it.schema.empty() && it.schema != UpperCase(parts[0]))))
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
          if (UpperCase(c.Name) == column)
            info = &c;
      }
      if (info) {
        found = true;
        if (depth == 0)
          item = static_cast<int>(i);
        ColumnInfo resolved = *info;
        resolved.NotNull = resolved.NotNull && it.inner;
        return resolved;
      }
    }
  }
  return std::nullopt;
}

// The names of a dotted chain, with whether each was quoted; true when it ends in ".*".
bool Parser::ReadNameChain(std::vector<std::string>& parts, std::vector<bool>& quoted) {
  quoted.push_back(Peek().kind == Tok::Quoted);
  parts.push_back(Take().value);
  while (Peek().IsSym(".")) {
    if (IsName(Peek(1))) {
      Take();
      quoted.push_back(Peek().kind == Tok::Quoted);
      parts.push_back(Take().value);
    } else if (Peek(1).IsSym("*")) {
      Take();
      Take();
      return true;
    } else {
      break;
    }
  }
  return false;
}

namespace {

// t.* in a select list: expanded by the select list when the item is known
Ex AllColumnsOf(const std::vector<std::string>& parts) {
  Ex e;
  for (std::size_t i = parts.size() == 2 ? 1 : 0; i < parts.size(); ++i) // schema.table.*: by the table's name
    e.sql += (e.sql.empty() ? "" : ".") + QuoteId(parts[i]);
  e.sql += ".*";
  e.name = "*";
  return e;
}

// The words that stand for a value of their own when not quoted nor qualified.
std::optional<Ex> PseudoColumn(const std::string& word) {
  struct Pseudo {
    std::string_view word;
    const char* sql;
    ColumnKind kind;
    Ex::Shape shape;
    bool named; // selected under its own name
  };
  static const Pseudo pseudos[] = {
      {"SYSDATE", "ORA_SYSDATE()", ColumnKind::Date, Ex::Other, true},
      {"CURRENT_DATE", "ORA_SYSDATE()", ColumnKind::Date, Ex::Other, true},
      {"SYSTIMESTAMP", "ORA_SYSDATE()", ColumnKind::Date, Ex::Other, true},
      {"CURRENT_TIMESTAMP", "ORA_SYSDATE()", ColumnKind::Date, Ex::Other, true},
      {"USER", "ORA_USER()", ColumnKind::Varchar, Ex::Other, true},
      {"NULL", "NULL", ColumnKind::Unknown, Ex::NullLit, true},
      {"ROWNUM", "ROW_NUMBER() OVER ()", ColumnKind::Number, Ex::Rownum, true},
      {"TRUE", "1", ColumnKind::Unknown, Ex::Other, false},
      {"FALSE", "0", ColumnKind::Unknown, Ex::Other, false},
  };
  for (const Pseudo& p : pseudos)
    if (p.word == word) {
      Ex e;
      e.sql = p.sql;
      e.kind = p.kind;
      e.shape = p.shape;
      if (p.named)
        e.name = word;
      return e;
    }
  return std::nullopt;
}

} // namespace

// seq.NEXTVAL, schema.seq.NEXTVAL (and CURRVAL)
Ex Parser::SequenceValue(const std::vector<std::string>& parts, const std::vector<bool>& quoted,
                         const std::string& last) {
  std::string schema = parts.size() == 3 ? UpperCase(parts[0]) : std::string();
  std::string seq = quoted[parts.size() - 2] ? parts[parts.size() - 2] : UpperCase(parts[parts.size() - 2]);
  // NEXTVAL steps once per row: the statement's later references read the value its first one took
  // (SQLite computes a row's values in the order written).
  std::string function = last;
  if (last == "NEXTVAL" && !nextvals_.insert(schema + "." + seq).second)
    function = "CURRVAL";
  Ex e;
  e.sql = "ORA_" + function + "(" + QuoteLiteral(schema) + ", " + QuoteLiteral(seq) + ")";
  e.kind = ColumnKind::Number;
  e.name = last;
  return e;
}

// ROWID or t.ROWID, as text
Ex Parser::RowidOf(const std::vector<std::string>& parts) {
  std::string ref = parts.size() == 2 ? QuoteId(parts[0]) + ".rowid" : "rowid";
  int item = -1;
  if (parts.size() == 2) {
    bool found = false;
    Resolve({parts[0], "ROWID"}, item, found);
  } else if (scope_ && scope_->items.size() == 1) {
    item = 0;
  }
  Ex e;
  if (item >= 0)
    e.refs.insert(item);
  e.sql = selectList_ ? "CAST(" + ref + " AS TEXT)" : ref;
  e.kind = ColumnKind::Varchar;
  e.rowid = true;
  e.name = "ROWID";
  return e;
}

// A routine without "()": schema.function or schema.package.function, where no column has that name.
std::optional<Ex> Parser::RoutineWithoutArgs(const std::vector<std::string>& parts) {
  std::string full;
  for (const auto& p : parts)
    full += (full.empty() ? "" : ".") + UpperCase(p);
  int item = -1;
  bool found = false;
  Resolve(parts, item, found);
  if (found)
    return std::nullopt;
  auto routine = session_.Routines().Find(full);
  if (!routine || !routine->IsFunction)
    return std::nullopt;
  Ex e;
  e.sql = "ORA_CALL(" + QuoteLiteral(full) + ")";
  e.name = UpperCase(parts.back());
  return e;
}

// A column, with its type when the scopes know it; "(+)" after it marks its item the optional side.
Ex Parser::ColumnRef(const std::vector<std::string>& parts, const std::string& last) {
  int item = -1;
  bool found = false;
  std::optional<ColumnInfo> info = Resolve(parts, item, found);
  Ex e;
  // schema.table.column: the table is named in the FROM list by its own name.
  for (std::size_t i = parts.size() == 3 ? 1 : 0; i < parts.size(); ++i)
    e.sql += (e.sql.empty() ? "" : ".") + QuoteId(parts[i]);
  e.shape = Ex::Column;
  e.name = last;
  if (info) {
    e.column = *info;
    e.kind = info->Kind;
    e.size = info->Size;
    if (info->Kind == ColumnKind::Clob) // a large value is kept packed
      e.sql = UnpackedSql(e.sql);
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

Ex Parser::NameChain() {
  std::vector<std::string> parts;
  std::vector<bool> quoted;
  if (ReadNameChain(parts, quoted))
    return AllColumnsOf(parts);
  const std::string last = quoted.back() ? parts.back() : UpperCase(parts.back());
  if (Sym("("))
    return Function(parts, quoted.back());
  if (parts.size() == 1 && !quoted[0])
    if (std::optional<Ex> pseudo = PseudoColumn(parts[0]))
      return *pseudo;
  if (parts.size() >= 2 && !quoted.back() && (last == "NEXTVAL" || last == "CURRVAL"))
    return SequenceValue(parts, quoted, last);
  if (!quoted.back() && last == "ROWID" && parts.size() <= 2)
    return RowidOf(parts);
  if (parts.size() >= 2)
    if (std::optional<Ex> routine = RoutineWithoutArgs(parts))
      return *routine;
  return ColumnRef(parts, last);
}

namespace {

// A text literal; '' is null.
Ex StringLiteral(const std::string& text) {
  Ex e;
  e.name = "'" + text + "'";
  if (text.empty()) {
    e.sql = "NULL";
    e.shape = Ex::NullLit;
    return e;
  }
  e.sql = QuoteLiteral(text);
  e.shape = Ex::StringLit;
  e.kind = ColumnKind::Varchar;
  e.size = static_cast<int>(Utf8Length(text));
  return e;
}

} // namespace

Ex Parser::BindRef(const std::string& name) {
  Ex e;
  e.slot = Slot(name);
  e.sql = "?" + std::to_string(e.slot + 1);
  e.shape = Ex::Bind;
  e.name = ":" + name;
  return e;
}

// A word that opens an expression of its own (CASE, EXISTS, a DATE literal), else a chain of names.
Ex Parser::WordPrimary() {
  const Token& t = Peek();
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
      Ex e;
      e.sql = "EXISTS (" + sub.sql + ")";
      return e;
    }
    if (t.value == "DATE" && Peek(1).kind == Tok::String) { // DATE '2020-01-31'
      Take();
      Ex e;
      e.sql = "ORA_TO_DATE(" + QuoteLiteral(Take().value) + ", 'YYYY-MM-DD', 0)";
      e.kind = ColumnKind::Date;
      return e;
    }
    if (t.value == "PRIOR" || t.value == "LEVEL")
      Fail("hierarchical queries are not supported");
  }
  return NameChain();
}

// (SELECT ...) as a value, "(" already taken.
Ex Parser::ScalarSubquery() {
  SelectResult sub = Select(scope_);
  ExpectSym(")");
  Ex e;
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

// "(" already taken: a subquery, an expression in parentheses, or a list of them.
Ex Parser::Parenthesized() {
  if (Peek().IsWord("SELECT") || Peek().IsWord("WITH"))
    return ScalarSubquery();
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
  Ex e;
  e.sql = "(";
  for (std::size_t i = 0; i < items.size(); ++i) {
    e.sql += (i ? ", " : "") + items[i].sql;
    e.Merge(items[i]);
  }
  e.sql += ")";
  return e;
}

Ex Parser::Primary() {
  const Token& t = Peek();
  switch (t.kind) {
  case Tok::Number:
    return NumberLiteral(Take().value, false);
  case Tok::String:
    return StringLiteral(Take().value);
  case Tok::Bind:
    return BindRef(Take().value);
  case Tok::Ident:
  case Tok::Quoted:
    return WordPrimary();
  case Tok::Symbol:
    if (Sym("("))
      return Parenthesized();
    break;
  default:
    break;
  }
  Fail("missing expression");
}

} // namespace kelda::engine::sql
