// Function calls: aggregates and window functions, NVL, DECODE, CAST, TRIM, EXTRACT, the Oracle functions
// of the engine's table and the ERP's routines.

#include "platform/engine/internal/oracle_format.h"
#include "platform/engine/internal/sql_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelda::engine::sql {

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
      full += (full.empty() ? "" : ".") + UpperCase(p);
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
  name = UpperCase(name);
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
                            name == "FIRST_VALUE" || name == "LAST_VALUE")) {
        e.kind = args[0].kind;
        e.computed = args[0].computed; // one of the values, computed as they were
      }
    }
    ExpectSym(")");
    if (name == "COUNT" || name == "SUM" || name == "AVG" || name == "ROW_NUMBER" || name == "RANK" ||
        name == "DENSE_RANK")
      e.kind = ColumnKind::Number;
    e.computed = e.computed || name == "SUM" || name == "AVG";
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
      e.computed = e.computed || args[i].computed;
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
    // A computed number meets the search values on its 15 significant digits, as in a comparison.
    auto searched = [&](const Ex& a) { return a.computed && !isText(args[1]) ? Compared(a) : toKindOf(args[1], a); };
    std::string expr = searched(args[0]);
    e.sql = "(CASE";
    std::size_t i = 1;
    for (; i + 1 < args.size(); i += 2) {
      std::string result = toKindOf(args[firstResult], args[i + 1]);
      e.sql.append(" WHEN ").append(expr).append(" IS ");
      e.sql += args[i].shape == Ex::NullLit ? std::string("NULL") : searched(args[i]);
      e.sql.append(" THEN ").append(result);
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

} // namespace kelda::engine::sql
