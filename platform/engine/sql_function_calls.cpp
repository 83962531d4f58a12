// Function calls: aggregates and window functions, NVL, DECODE, CAST, TRIM, EXTRACT, the Oracle functions
// of the engine's table and the ERP's routines.

#include "platform/engine/internal/oracle_format.h"
#include "platform/engine/internal/sql_parser.h"
#include "platform/sys/c_locale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelda::engine::sql {

namespace {
// The kind a call answers, as its table entry says.
ColumnKind ResultKind(const OracleFunction& fn, const std::vector<Ex>& args) {
  switch (fn.result) {
  case FunctionResult::Number:
    return ColumnKind::Number;
  case FunctionResult::Varchar:
    return ColumnKind::Varchar;
  case FunctionResult::Date:
    return ColumnKind::Date;
  case FunctionResult::Blob:
    return ColumnKind::Blob;
  case FunctionResult::FirstArgument:
    return args.empty() ? ColumnKind::Unknown : args[0].kind;
  case FunctionResult::DateOrNumber:
    return !args.empty() && args[0].kind == ColumnKind::Date ? ColumnKind::Date : ColumnKind::Number;
  case FunctionResult::Unknown:
    break;
  }
  return ColumnKind::Unknown;
}

// The width of a text result, where the call's text tells it.
int TextWidthOf(const OracleFunction& fn, const std::vector<Ex>& args) {
  auto literal = [&](std::size_t i) {
    if (i >= args.size() || args[i].shape != Ex::NumberLit)
      return 0;
    double value = CStrToDouble(args[i].sql.c_str());
    return value > 0 ? static_cast<int>(std::min(value, 32767.0)) : 0;
  };
  switch (fn.width) {
  case TextWidth::SecondLiteral:
    return literal(1);
  case TextWidth::ThirdLiteral:
    return literal(2);
  case TextWidth::FirstArgument:
    return args.empty() ? 0 : args[0].size;
  case TextWidth::FormatMask:
    if (args.size() > 1 && args[1].shape == Ex::StringLit)
      return args[1].size + (IsNumberMask(args[1].sql.substr(1, args[1].sql.size() - 2)) ? 1 : 0);
    return 0;
  case TextWidth::Untold:
    break;
  }
  return 0;
}
} // namespace

Ex Parser::Function(const std::vector<std::string>& parts, bool) {
  // "(" already taken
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
    return RoutineCall(full, args);
  }
  std::string name = UpperCase(parts.back());
  if (const OracleFunction* fn = FindOracleFunction(name))
    return fn->translate ? (this->*fn->translate)(*fn) : PlainCall(*fn);
  std::vector<Ex> args = Args();
  ExpectSym(")");
  // A routine registered without a schema, or a function of SQLite's own (a "no such function" error
  // tells the caller otherwise).
  if (auto routine = session_.Routines().Find(name); routine && routine->IsFunction)
    return RoutineCall(name, args);
  Ex e;
  e.sql = QuoteId(name) + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    e.sql += (i ? ", " : "") + args[i].sql;
    e.Merge(args[i]);
  }
  e.sql += ")";
  return e;
}

Ex Parser::RoutineCall(const std::string& name, const std::vector<Ex>& args) {
  Ex e;
  e.sql = "ORA_CALL(" + QuoteLiteral(name);
  for (const auto& a : args) {
    e.sql += ", " + a.sql;
    e.Merge(a);
  }
  e.sql += ")";
  return e;
}

// The arguments through ")", as many as the function takes.
std::vector<Ex> Parser::CountedArgs(const OracleFunction& fn) {
  std::vector<Ex> args = Args();
  ExpectSym(")");
  int count = static_cast<int>(args.size());
  if (count < fn.minArgs || (fn.maxArgs >= 0 && count > fn.maxArgs))
    RaiseOracle(ora::InvalidArgumentCount, "invalid number of arguments");
  return args;
}

Ex Parser::PlainCall(const OracleFunction& fn) {
  std::vector<Ex> args = CountedArgs(fn);
  Ex e;
  e.sql = fn.implementation ? "ORA_" + std::string(fn.name) + "(" : std::string(fn.name) + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    e.sql += (i ? ", " : "") + (fn.arguments == ArgumentForm::Text ? Text(args[i]) : args[i].sql);
    e.Merge(args[i]);
  }
  // TO_CHAR needs to know whether its value is a date when no mask says so.
  if (fn.tellsDate)
    e.sql += std::string(", ") + (args.empty() ? "0" : args[0].kind == ColumnKind::Date ? "1" : "0");
  e.sql += ")";
  e.size = TextWidthOf(fn, args);
  e.kind = ResultKind(fn, args);
  return e;
}

Ex Parser::AggregateCall(const OracleFunction& fn) {
  Ex e;
  // SUM and AVG are the engine's own, exact in decimal.
  e.sql = (fn.arguments == ArgumentForm::Number ? "ORA_" : "") + std::string(fn.name) + "(";
  std::vector<Ex> args;
  if (Sym("*")) {
    e.sql += "*";
  } else {
    if (Word("DISTINCT"))
      e.sql += "DISTINCT ";
    else
      Word("ALL");
    args = Args();
    for (std::size_t i = 0; i < args.size(); ++i) {
      e.sql += (i ? ", " : "") + (fn.arguments == ArgumentForm::Number ? AsNumber(args[i]) : args[i].sql);
      e.Merge(args[i]);
    }
  }
  ExpectSym(")");
  e.sql += ")";
  e.kind = ResultKind(fn, args);
  return e;
}

Ex Parser::Aggregate(const OracleFunction& fn) {
  Ex e = AggregateCall(fn);
  if (Word("OVER"))
    e.sql += " " + OverClause();
  else
    e.aggregate = true;
  return e;
}

Ex Parser::RefusedAggregate(const OracleFunction& fn) {
  AggregateCall(fn);
  RaiseOracle(ora::MissingColumn, "\"" + std::string(fn.name) + "\": invalid identifier");
}

// NVL and COALESCE: the first value that is not null, in the kind of the first that is no null literal.
// A text after a number becomes a number (ORA-01722 where it is none: NVL(1, 'x')).
Ex Parser::Coalesce(const OracleFunction& fn) {
  std::vector<Ex> args = CountedArgs(fn);
  Ex e;
  e.sql = "COALESCE(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (e.kind == ColumnKind::Unknown && args[i].shape != Ex::NullLit)
      e.kind = args[i].kind;
    e.size = std::max(e.size, args[i].size);
    std::string arg = args[i].sql;
    if (e.kind == ColumnKind::Number && i > 0)
      arg = NumberArgument(args[i]);
    e.sql += (i ? ", " : "") + arg;
    e.Merge(args[i]);
  }
  if (args.size() == 1)
    e.sql += ", NULL";
  e.sql += ")";
  return e;
}

// A later argument of NVL or COALESCE after a number: a literal that is no number fails as the statement is
// read, any other text converts as it is taken.
std::string Parser::NumberArgument(const Ex& a) {
  if (a.shape == Ex::StringLit) {
    std::string text = a.sql.substr(1, a.sql.size() - 2);
    if (!ParseOracleNumber(text))
      RaiseOracle(ora::InvalidNumber, "invalid number");
    return "ORA_NUM(" + a.sql + ")";
  }
  if (a.kind == ColumnKind::Varchar || a.kind == ColumnKind::Char)
    return "ORA_NUM(" + a.sql + ")";
  return a.sql;
}

Ex Parser::Nvl2(const OracleFunction& fn) {
  std::vector<Ex> args = CountedArgs(fn);
  Ex e;
  e.sql = "(CASE WHEN " + args[0].sql + " IS NOT NULL THEN " + args[1].sql + " ELSE " + args[2].sql + " END)";
  e.kind = args[1].shape != Ex::NullLit ? args[1].kind : args[2].kind;
  for (auto& a : args)
    e.Merge(a);
  return e;
}

Ex Parser::Decode(const OracleFunction& fn) {
  std::vector<Ex> args = Args();
  ExpectSym(")");
  if (args.size() < static_cast<std::size_t>(fn.minArgs))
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
  Ex e;
  auto takeResult = [&](const Ex& a) {
    if (e.kind == ColumnKind::Unknown && a.shape != Ex::NullLit)
      e.kind = a.kind;
    e.size = std::max(e.size, a.size);
    return toKindOf(args[2], a);
  };
  if (args[0].kind == ColumnKind::Date || args[1].kind == ColumnKind::Date)
    Meet(args[0], args[1]);
  std::string expr = toKindOf(args[1], args[0]);
  e.sql = "(CASE";
  std::size_t i = 1;
  for (; i + 1 < args.size(); i += 2) {
    e.sql.append(" WHEN ").append(expr).append(" IS ");
    e.sql += args[i].shape == Ex::NullLit ? std::string("NULL") : toKindOf(args[1], args[i]);
    e.sql.append(" THEN ").append(takeResult(args[i + 1]));
  }
  if (i < args.size())
    e.sql += " ELSE " + takeResult(args[i]);
  e.sql += " END)";
  for (auto& a : args)
    e.Merge(a);
  return e;
}

Ex Parser::Cast(const OracleFunction&) {
  Ex value = Expr();
  ExpectWord("AS");
  std::string type = OracleType();
  ExpectSym(")");
  ColumnInfo info = ParseOracleType(type);
  Ex e;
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

// TRIM([LEADING | TRAILING | BOTH] [c] FROM x) or TRIM(x)
Ex Parser::Trim(const OracleFunction& fn) {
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
  Ex e;
  e.sql = "ORA_TRIM(" + QuoteLiteral(mode) + ", " + chars + ", " + Text(value) + ")";
  e.kind = ResultKind(fn, {});
  e.Merge(first);
  e.Merge(value);
  return e;
}

// EXTRACT(field FROM x)
Ex Parser::Extract(const OracleFunction& fn) {
  if (!IsName(Peek()))
    Fail("missing field");
  std::string field = Take().value;
  ExpectWord("FROM");
  Ex value = Expr();
  ExpectSym(")");
  Ex e;
  e.sql = "ORA_EXTRACT(" + QuoteLiteral(field) + ", " + value.sql + ")";
  e.kind = ResultKind(fn, {});
  e.Merge(value);
  return e;
}

} // namespace kelda::engine::sql
