// INSERT, UPDATE and DELETE, with every written value converted and checked for its column.

#include "platform/engine/internal/lob_packing.h"
#include "platform/engine/internal/oracle_format.h"
#include "platform/engine/internal/sql_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelda::engine::sql {

// ---------------------------------------------------------------------------------------------------------
// DML

std::string Parser::ConvertFor(const ColumnInfo& target, Ex& value) {
  // A null literal goes into any column unchanged.
  if (value.shape == Ex::NullLit)
    return value.sql;
  if (value.shape == Ex::Bind) {
    // A bind's slot takes the first column type it is written to, so its value can be converted
    // when it is bound; a later write of the same bind keeps the type already recorded.
    ColumnInfo& t = BindTarget(value.slot);
    if (t.Kind == ColumnKind::Unknown)
      t = target;
    // A bind into a CLOB column is wrapped in PackedSql, whatever it holds; into any other column
    // it is left as written.
    return target.Kind == ColumnKind::Clob ? PackedSql(value.sql) : value.sql;
  }
  switch (target.Kind) {
  case ColumnKind::Date:
    // A date value or a number literal goes into a DATE as written; anything else, text included,
    // passes through ORA_ASDATE.
    if (value.kind == ColumnKind::Date || value.shape == Ex::NumberLit)
      return value.sql;
    return "ORA_ASDATE(" + value.sql + ")";
  case ColumnKind::Number:
    // A column with a scale of zero or more gets every value through ORA_NUMSCALE, with its scale
    // first and then its precision, whatever the value's kind; only a negative scale reaches the
    // checks below.
    if (target.Scale >= 0)
      return "ORA_NUMSCALE(" + value.sql + ", " + std::to_string(target.Scale) + ", " +
             std::to_string(target.Precision) + ")";
    // A string literal is always converted, even one holding digits: '12' becomes
    // ORA_TO_NUMBER('12').
    if (value.kind == ColumnKind::Number && value.shape != Ex::StringLit)
      return value.sql;
    return "ORA_TO_NUMBER(" + value.sql + ")";
  case ColumnKind::Varchar:
  case ColumnKind::Char:
  case ColumnKind::Clob: {
    // Only VARCHAR and CHAR columns of positive size are length-checked; a CLOB never is.
    bool sized = target.Kind != ColumnKind::Clob && target.Size > 0;
    bool pad = target.Kind == ColumnKind::Char;
    if (value.shape == Ex::StringLit && target.Kind == ColumnKind::Clob)
      return static_cast<std::size_t>(value.size) < PackFrom ? value.sql : PackedSql(value.sql);
    if (value.shape == Ex::StringLit) {
      // A literal's length is known while parsing, so the error is raised here: 'abcde' (size 5)
      // into a VARCHAR of size 3 fails at once.
      if (sized && value.size > target.Size)
        RaiseOracle(ora::ColumnValueTooLarge, "value too large for column \"" + target.Name +
                                                  "\" (actual: " + std::to_string(value.size) +
                                                  ", maximum: " + std::to_string(target.Size) + ")");
      // The quotes are stripped, blanks appended and the text quoted again: 'ab' into CHAR(4) is
      // written as 'ab  '.
      if (pad && value.size < target.Size)
        return QuoteLiteral(value.sql.substr(1, value.sql.size() - 2) + std::string(target.Size - value.size, ' '));
      return value.sql;
    }
    // A number takes Oracle's text for it (1.50 is "1.5", 0.5 is ".5"), a date the session's format.
    std::string text = value.kind == ColumnKind::Date     ? "ORA_DATETEXT(" + value.sql + ")"
                       : value.kind == ColumnKind::Number ? "ORA_TEXT(" + value.sql + ")"
                                                          : value.sql;
    // Text made from a date or a number goes into a CLOB unpacked; other text is packed.
    if (target.Kind == ColumnKind::Clob)
      return value.kind == ColumnKind::Date || value.kind == ColumnKind::Number ? text : PackedSql(text);
    if (!sized)
      return text;
    // The length of a computed value shows only at run time, so ORA_FIT gets the size, the column
    // name for its error and a flag that asks for blank padding.
    return "ORA_FIT(" + text + ", " + std::to_string(target.Size) + ", " + QuoteLiteral(target.Name) + ", " +
           (pad ? "1" : "0") + ")";
  }
  default:
    // A value into a column of any other kind, or of unknown kind, is left unchanged.
    return value.sql;
  }
}

void Parser::Insert() {
  ExpectWord("INTO");
  ObjectName n = ParseObjectName();
  Scope scope;
  ScopeItem item;
  item.schema = UpperCase(n.schema);
  item.table = n.name;
  item.alias = n.name;
  item.shape = core_.Shape(item.schema, n.name);
  item.known = item.shape != nullptr;
  // The alias is read and dropped, so it cannot be mistaken for the column list or the query.
  if (Peek().kind == Tok::Ident && !IsClauseWord(Peek().value) && !Peek().IsWord("VALUES"))
    Take(); // an alias means nothing to INSERT
  scope.items.push_back(item);
  std::vector<ColumnInfo> targets;
  std::string columns;
  // A parenthesis that opens SELECT or WITH is the query itself, as in INSERT INTO t (SELECT ...),
  // not a column list.
  if (Peek().IsSym("(") && !(Peek(1).IsWord("SELECT") || Peek(1).IsWord("WITH"))) {
    Take();
    for (;;) {
      if (!IsName(Peek()))
        Fail("missing column");
      std::string c = Take().value;
      columns += (columns.empty() ? "" : ", ") + QuoteId(c);
      ColumnInfo info;
      // In a table whose shape is unknown, each named column stays a default ColumnInfo and is not
      // checked.
      if (item.shape) {
        const TableColumn* tc = item.shape->Find(UpperCase(c));
        if (!tc)
          RaiseOracle(ora::MissingColumn, "\"" + UpperCase(c) + "\": invalid identifier");
        info = tc->Type;
      }
      targets.push_back(info);
      if (!Sym(","))
        break;
    }
    ExpectSym(")");
  } else if (item.shape) {
    // With no column list, the table's columns are the targets in their declared order.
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
      // Values past the last target are written unconverted; the count check below refuses them.
      std::string converted = i < targets.size() ? ConvertFor(targets[i], v) : v.sql;
      values += (values.empty() ? "" : ", ") + converted;
      if (!Sym(","))
        break;
    }
    ExpectSym(")");
    // i ends on the index of the last value, so there are i + 1 values: with 3 targets and 2
    // values i is 1, which raises "not enough values". With no known targets nothing is counted.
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
        // Each selected value is read through the CTE's column "$n", typed with the kind the
        // select reports.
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
  item.schema = UpperCase(n.schema);
  item.table = n.name;
  item.alias = n.name;
  item.shape = core_.Shape(IsTemp(n) ? UpperCase(n.schema) : item.schema, n.name);
  item.known = item.shape != nullptr;
  sql += TableRef(n);
  // An identifier other than the clause word that follows, or any quoted name, is an alias: in
  // UPDATE t x SET, x is one.
  if ((Peek().kind == Tok::Ident && !Peek().IsWord(nextWord)) || Peek().kind == Tok::Quoted) {
    item.alias = Take().value;
    sql += " AS " + QuoteId(item.alias);
  } else {
    // A table without an alias is still aliased by its own name, so references qualified by that
    // name work.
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
  // scope_ points at this local scope, and FinishDml clears it before the scope goes away.
  scope_ = &scope;
  ExpectWord("SET");
  sql += " SET ";
  for (bool first = true;; first = false) {
    sql += first ? "" : ", ";
    // In the (a, b) = (SELECT ...) form, the columns are neither checked against the table nor
    // converted.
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
      // The qualifier is dropped without being compared to the target's alias.
      if (Peek().IsSym(".") && IsName(Peek(1))) { // alias.column
        Take();
        c = Take().value;
      }
      ExpectSym("=");
      Ex v = Expr();
      ColumnInfo target;
      if (item.shape) {
        const TableColumn* tc = item.shape->Find(UpperCase(c));
        if (!tc)
          RaiseOracle(ora::MissingColumn, "\"" + UpperCase(c) + "\": invalid identifier");
        target = tc->Type;
      }
      sql += QuoteId(c) + " = " + ConvertFor(target, v);
    }
    if (!Sym(","))
      break;
  }
  FinishDml(sql);
}

// The WHERE of an UPDATE or DELETE, in the target's scope, and the statement done.
void Parser::FinishDml(std::string& sql) {
  if (Word("WHERE")) {
    Ex w = Expr();
    sql += " WHERE " + w.sql;
  }
  // scope_ points at a Scope local to the caller, so it is cleared before that caller returns.
  scope_ = nullptr;
  out_.Sqlite = sql;
  out_.Kind = StatementKind::Dml;
}

void Parser::Delete() {
  // FROM is optional: DELETE t and DELETE FROM t are read the same way.
  Word("FROM");
  ObjectName n = ParseObjectName();
  Scope scope;
  std::string sql = "DELETE FROM ";
  scope.items.push_back(DmlTarget(n, "WHERE", sql));
  scope_ = &scope;
  FinishDml(sql);
}

} // namespace kelda::engine::sql
