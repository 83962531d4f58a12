// Queries: FROM items, the select list, WHERE with the outer-join and ROWNUM rules, GROUP BY and HAVING,
// compounds, ORDER BY (nulls last going up, as Oracle sorts).

#include "platform/engine/internal/lob_packing.h"
#include "platform/engine/internal/oracle_format.h"
#include "platform/engine/internal/sql_parser.h"
#include "platform/sys/scope.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelda::engine::sql {

// ---------------------------------------------------------------------------------------------------------
// Queries

ScopeItem Parser::TableItem(Scope& scope) {
  ScopeItem item;
  bool stored = false; // a table or view of the file: its name there holds its schema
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
    item.schema = n.schema.empty() ? std::string() : UpperCase(n.schema);
    item.table = n.name;
    item.alias = n.name;
    stored = true;
    if (n.schema.empty() && ctes_.count(UpperCase(n.name))) {
      stored = false;
      item.columns = ctes_[UpperCase(n.name)];
      item.known = !item.columns.empty();
      item.sql = QuoteId(n.name);
    } else if (UpperCase(n.name) == "DUAL" && n.schema.empty()) {
      stored = false;
      item.sql = "temp.DUAL";
      item.columns = {ParseOracleType("VARCHAR2(1)")};
      item.columns[0].Name = "DUMMY";
      item.known = true;
    } else {
      item.sql = TableRef(n);
      item.shape = core_.Shape(IsTemp(n) ? UpperCase(n.schema) : item.schema, n.name);
      item.known = item.shape != nullptr;
    }
  }
  Word("AS");
  if ((Peek().kind == Tok::Ident && !IsClauseWord(Peek().value)) || Peek().kind == Tok::Quoted) {
    item.alias = Take().value;
    item.sql += " AS " + QuoteId(item.alias);
  } else if (stored) {
    item.sql += " AS " + QuoteId(item.table); // columns qualify it by its own name, as the server's do
  }
  return item;
}

void Parser::FromList(Scope& scope, std::vector<std::string>& items, bool& ansi) {
  for (;;) {
    ScopeItem first = TableItem(scope);
    first.inner = true;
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
      next.inner = join == " JOIN " || join == " CROSS JOIN ";
      // The items before a RIGHT or FULL join are optional from there on.
      if (join == " RIGHT JOIN " || join == " FULL JOIN ")
        for (ScopeItem& before : scope.items)
          before.inner = false;
      scope.items.push_back(next);
      group += join + next.sql;
      if (Word("ON")) {
        const ScopedValue<Scope*> inJoin(scope_, &scope);
        group += " ON " + Expr().sql;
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

namespace {

// "*" and "t.*" of an item whose columns are known: each column by name, so names come back in upper case.
void ExpandColumns(const ScopeItem& it, std::string& list, SelectResult& result) {
  std::string q = it.alias.empty() ? std::string() : QuoteId(it.alias) + ".";
  auto add = [&](const ColumnInfo& c) {
    const std::string column = q + QuoteId(c.Name);
    list += (list.empty() ? "" : ", ") + (c.Kind == ColumnKind::Clob ? UnpackedSql(column) : column) + " AS " +
            QuoteId(c.Name);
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
}

// A selected column of a known type, or of the type the expression tells.
ColumnInfo SelectedColumn(const Ex& e, const std::string& alias) {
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
  return ci;
}

} // namespace

// "*": every item's columns in FROM order when every item is known.
void Parser::SelectAll(const Scope& scope, std::string& list, SelectResult& result) {
  bool allKnown = std::all_of(scope.items.begin(), scope.items.end(), [](const ScopeItem& i) { return i.known; });
  if (allKnown && !scope.items.empty()) {
    for (auto& it : scope.items)
      ExpandColumns(it, list, result);
  } else {
    list += (list.empty() ? "" : ", ") + std::string("*");
    result.columnsKnown = false;
  }
}

// "t.*", the alias its first token.
void Parser::SelectAllOf(const Scope& scope, const Ex& e, std::size_t itemStart, std::string& list,
                         SelectResult& result) {
  std::string alias = toks_[itemStart].value;
  const ScopeItem* found = nullptr;
  for (auto& it : scope.items)
    if (UpperCase(it.alias) == UpperCase(alias) || (it.alias == alias))
      found = &it;
  if (found && found->known) {
    ExpandColumns(*found, list, result);
  } else {
    list += (list.empty() ? "" : ", ") + e.sql;
    result.columnsKnown = false;
  }
}

// The name of a select item: its alias, else a column's or pseudo-column's name, else (as Oracle names an
// expression) its text, upper case and without blanks.
std::string Parser::ItemAlias(const Ex& e, std::size_t itemStart) {
  if (Word("AS")) {
    if (!IsName(Peek()))
      Fail("missing alias");
    return Take().value;
  }
  if (Peek().kind == Tok::Quoted || (Peek().kind == Tok::Ident && !IsClauseWord(Peek().value)))
    return Take().value;
  // Oracle names a sequence's value after its text: SEQ.NEXTVAL
  bool sequence = e.name == "NEXTVAL" || e.name == "CURRVAL";
  if (!sequence &&
      (e.shape == Ex::Column || e.rowid || e.shape == Ex::Rownum || e.name == "SYSDATE" || e.name == "USER"))
    if (std::string alias = e.shape == Ex::Column ? e.name : UpperCase(e.name); !alias.empty())
      return alias;
  std::string alias;
  for (std::size_t i = itemStart; i < pos_; ++i) {
    const Token& t = toks_[i];
    if (t.kind == Tok::String)
      alias += "'" + t.value + "'";
    else if (t.kind == Tok::Bind)
      alias += ":" + t.value;
    else
      alias += t.value;
  }
  return alias;
}

// An expression of the select list, with its alias.
void Parser::SelectItem(const Ex& e, std::size_t itemStart, std::string& list, SelectResult& result) {
  std::string alias = ItemAlias(e, itemStart);
  list += (list.empty() ? "" : ", ") + e.sql + " AS " + QuoteId(alias);
  if ((e.shape == Ex::Bind || e.dateBind >= 0) && result.columnsKnown)
    result.binds.emplace_back(static_cast<int>(result.columns.size()), e.shape == Ex::Bind ? e.slot : e.dateBind);
  result.columns.push_back(SelectedColumn(e, alias));
}

// The select list, from listStart (the FROM items already in the scope): its text, and its columns into
// `result`.
std::string Parser::SelectList(Scope& scope, std::size_t listStart, std::size_t listEnd, SelectResult& result,
                               bool& anyAggregate) {
  std::string list;
  {
    const ScopedValue<Scope*> inList(scope_, &scope);
    for (;;) {
      std::size_t itemStart = pos_;
      if (Sym("*")) {
        SelectAll(scope, list, result);
      } else {
        selectList_ = true;
        Ex e = Expr();
        selectList_ = false;
        anyAggregate = anyAggregate || e.aggregate;
        if (e.name == "*")
          SelectAllOf(scope, e, itemStart, list, result);
        else
          SelectItem(e, itemStart, list, result);
      }
      if (!Sym(","))
        break;
    }
  }
  if (pos_ != listStart && pos_ < listEnd && !(Peek().IsWord("FROM")))
    Fail("FROM keyword not found where expected");
  return list;
}

// WHERE's top-level AND terms: ROWNUM conditions become the block's limit, "(+)" ones the ON conditions of
// LEFT JOINs in an order that keeps each optional item after the items it depends on; the rest stay WHERE.
// Answers the FROM text.
std::string Parser::JoinedFrom(const std::vector<std::string>& fromItems, bool ansi, const std::vector<Ex>& terms,
                               std::string& where, bool& hasLimit, std::string& limit) {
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
          on.append(on.empty() ? "" : " AND ").append(c);
        from.append(from.empty() ? "" : " LEFT JOIN ").append(fromItems[optional]);
        if (from != fromItems[optional])
          from.append(" ON ").append(on);
        else if (!on.empty())
          where = where.empty() ? on : on.append(" AND ").append(where);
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
  return from;
}

// ROWNUM counts the rows before they are grouped, aggregated or sorted: the limit picks the rows themselves (by
// their rowids, or a single view's rows first) and the grouping and the sort work on those.
void Parser::LimitBeforeGrouping(const Scope& scope, std::string& from, std::string& where, bool& hasLimit,
                                 std::string& limit) {
  bool rowids = !scope.items.empty() && std::all_of(scope.items.begin(), scope.items.end(), [](const ScopeItem& i) {
    return (i.shape && !i.shape->View) || i.sql.rfind("temp.DUAL", 0) == 0;
  });
  if (scope.items.size() == 1 && !rowids) {
    // One view or inline view: its rows are limited first, under the name the block knows it by. OFFSET 0
    // keeps SQLite from folding the limited rows into the block, where its sort would choose them.
    const ScopeItem& item = scope.items[0];
    std::string name = item.alias.empty() ? item.table : item.alias;
    from = "(SELECT * FROM " + from + (where.empty() ? "" : " WHERE " + where) + " LIMIT " + limit + " OFFSET 0)" +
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

// GROUP BY and HAVING, appended to sql; answers whether the block groups.
bool Parser::GroupByHaving(Scope& scope, std::string& sql) {
  const ScopedValue<Scope*> inBlock(scope_, &scope);
  bool grouped = false;
  if (Word("GROUP")) {
    ExpectWord("BY");
    grouped = true;
    sql += " GROUP BY ";
    for (bool first = true;; first = false) {
      Ex g = Expr();
      sql += (first ? "" : ", ") + g.sql;
      if (!Sym(","))
        break;
    }
  }
  if (Word("HAVING"))
    sql += " HAVING " + Expr().sql;
  return grouped;
}

// Passes over the select list, to the block's FROM (or to its end: a ")", a set operator or the text's end).
void Parser::SkipSelectList() {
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
}

// The FROM list, when there is one, into the scope and `items`; answers whether there was.
bool Parser::FromClause(Scope& scope, std::vector<std::string>& items, bool& ansi) {
  if (!Peek().IsWord("FROM"))
    return false;
  Take();
  FromList(scope, items, ansi);
  // Items joined by commas may be outer-joined with (+) further on.
  if (!ansi && items.size() > 1)
    for (ScopeItem& item : scope.items)
      item.inner = false;
  return true;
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
  SkipSelectList();
  Scope scope;
  scope.parent = parent;
  std::vector<std::string> fromItems;
  bool ansi = false;
  const bool hasFrom = FromClause(scope, fromItems, ansi);
  std::size_t afterFrom = pos_;

  // The select list.
  std::size_t listEnd = afterFrom;
  pos_ = listStart;
  SelectResult result;
  bool anyAggregate = false;
  std::string list = SelectList(scope, listStart, listEnd, result, anyAggregate);
  pos_ = afterFrom;

  // WHERE: top-level AND terms, so (+) and ROWNUM can be taken out.
  std::vector<Ex> terms;
  if (Word("WHERE")) {
    const ScopedValue<Scope*> inWhere(scope_, &scope);
    Condition(&terms);
  }
  std::string where;
  std::string from = JoinedFrom(fromItems, ansi, terms, where, hasLimit, limit);
  // HAVING without GROUP BY makes the rows one group, as in Oracle, also when only constants are selected,
  // which SQLite takes for a query without a group: there the group and its condition are a query of their own,
  // of one row when the condition holds and none otherwise.
  const bool havingAlone = hasFrom && !anyAggregate && Peek().IsWord("HAVING");
  // ROWNUM numbers the rows before they are grouped or sorted.
  bool groupedBlock = Peek().IsWord("GROUP") || Peek().IsWord("ORDER") || anyAggregate || havingAlone ||
                      head.find("DISTINCT") != std::string::npos;
  if (hasLimit && groupedBlock && hasFrom)
    LimitBeforeGrouping(scope, from, where, hasLimit, limit);
  std::string rows;
  if (hasFrom)
    rows += " FROM " + from;
  if (!where.empty())
    rows += " WHERE " + where;
  if (Peek().IsWord("CONNECT") || Peek().IsWord("START"))
    Fail("hierarchical queries are not supported");
  std::string sql = head + list + rows;
  bool grouped = false;
  if (havingAlone) {
    std::string group = "SELECT COUNT(*)" + rows;
    GroupByHaving(scope, group);
    sql = head + list + " FROM (" + group + ")";
  } else {
    grouped = GroupByHaving(scope, sql);
  }
  result.sql = sql;
  bool dualOnly = scope.items.size() == 1 && scope.items[0].sql.rfind("temp.DUAL", 0) == 0;
  result.singleRow = (anyAggregate && !grouped) || havingAlone || dualOnly || (hasLimit && limit == "1");
  // ORDER BY belongs to the statement; keep the scope for it
  orderScope_ = std::make_unique<Scope>(std::move(scope));
  orderScope_->parent = parent;
  return result;
}

Ex Parser::Condition(std::vector<Ex>* terms) {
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

std::string Parser::WithClause(Scope* parent) {
  if (!Word("WITH"))
    return "";
  std::string with;
  for (;;) {
    if (!IsName(Peek()))
      Fail("missing name");
    std::string name = Take().value;
    ExpectWord("AS");
    ExpectSym("(");
    SelectResult sub = Select(parent);
    ExpectSym(")");
    ctes_[UpperCase(name)] = sub.columnsKnown ? sub.columns : std::vector<ColumnInfo>{};
    with += (with.empty() ? "WITH " : ", ") + QuoteId(name) + " AS (" + sub.sql + ")";
    if (!Sym(","))
      break;
  }
  return with + " ";
}

std::string Parser::SetOperator() {
  if (Word("UNION"))
    return Word("ALL") ? "UNION ALL" : "UNION";
  if (Word("MINUS") || Word("EXCEPT"))
    return "EXCEPT";
  if (Word("INTERSECT"))
    return "INTERSECT";
  return "";
}

std::string CompoundSql(const std::vector<CompoundPart>& parts, const std::vector<std::string>& ops) {
  std::string sql;
  bool compound = parts.size() > 1;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i)
      sql.append(" ").append(ops[i - 1]).append(" ");
    std::string core = parts[i].core.sql;
    if (parts[i].hasLimit && compound)
      core = std::string("SELECT * FROM (").append(core).append(" LIMIT ").append(parts[i].limit).append(")");
    sql += core;
  }
  return sql;
}

std::string Parser::OrderBy(bool compound) {
  if (!Word("ORDER"))
    return "";
  ExpectWord("BY");
  const std::unique_ptr<Scope> orderScope = std::move(orderScope_);
  const ScopedValue<Scope*> inOrder(scope_, !compound && orderScope ? orderScope.get() : scope_);
  return " ORDER BY " + OrderByList();
}

// Oracle's row limiting clause, after the sort: OFFSET n {ROW | ROWS} and FETCH {FIRST | NEXT} [n] {ROW | ROWS}
// ONLY. A negative count is none and a fraction is cut, as Oracle reads them; a null offset leaves no row, a null
// count none either.
std::string Parser::RowLimiting() {
  static constexpr const char* NoRow = "9223372036854775807";
  const auto rowsWord = [this] {
    if (!Word("ROWS"))
      ExpectWord("ROW");
  };
  const auto count = [](const Ex& n, const char* ifNull) {
    return "COALESCE(MAX(CAST(" + n.sql + " AS INTEGER), 0), " + ifNull + ")";
  };
  std::string offset, fetch;
  if (Word("OFFSET")) {
    offset = count(Additive(), NoRow);
    rowsWord();
  }
  if (Word("FETCH")) {
    if (!Word("FIRST"))
      ExpectWord("NEXT");
    fetch = Peek().IsWord("ROW") || Peek().IsWord("ROWS") ? "1" : count(Additive(), "0");
    if (Peek().IsWord("PERCENT"))
      Fail("FETCH ... PERCENT is not supported");
    rowsWord();
    if (!Word("ONLY"))
      Fail("FETCH ... WITH TIES is not supported");
  }
  if (offset.empty() && fetch.empty())
    return "";
  return " LIMIT " + (fetch.empty() ? std::string("-1") : fetch) + (offset.empty() ? "" : " OFFSET " + offset);
}

void Parser::ForUpdate() {
  if (!Word("FOR"))
    return;
  ExpectWord("UPDATE");
  out_.LocksRows = true;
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

SelectResult Parser::Select(Scope* parent) {
  Nested guard(*this);
  std::string with = WithClause(parent);
  std::vector<CompoundPart> parts;
  std::vector<std::string> ops;
  for (;;) {
    CompoundPart part;
    part.core = SelectCore(parent, part.hasLimit, part.limit);
    parts.push_back(std::move(part));
    std::string op = SetOperator();
    if (op.empty())
      break;
    ops.push_back(std::move(op));
  }
  SelectResult result;
  result.columns = parts.front().core.columns;
  if (parts.size() > 1) // another part's rows may be null there
    for (ColumnInfo& column : result.columns)
      column.NotNull = false;
  result.binds = parts.front().core.binds;
  result.columnsKnown = parts.front().core.columnsKnown;
  result.singleRow = parts.size() == 1 && parts.front().core.singleRow;
  bool compound = parts.size() > 1;
  result.sql = with + CompoundSql(parts, ops);
  result.sql += OrderBy(compound);
  const std::string rows = RowLimiting();
  if (!compound && parts[0].hasLimit) {
    result.sql += " LIMIT " + parts[0].limit;
    if (!rows.empty()) // ROWNUM limits the rows before the sort, the row limiting clause after it
      result.sql = "SELECT * FROM (" + result.sql + ")";
  }
  result.sql += rows;
  ForUpdate();
  return result;
}

} // namespace kelda::engine::sql
