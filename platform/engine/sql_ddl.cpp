// Definitions: tables (session-private ones through the schema's catalog), views, sequences, indexes,
// DROP and ALTER TABLE ... ADD.

#include "platform/engine/internal/oracle_format.h"
#include "platform/engine/internal/sequence_store.h"
#include "platform/engine/internal/sql_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kelda::engine::sql {

// ---------------------------------------------------------------------------------------------------------
// DDL

std::string Parser::OracleType() {
  // Reads a datatype and returns it with its sizes, e.g. "number ( 10 , - 2 )" gives
  // "NUMBER(10,-2)". LONG RAW is kept as two words, while DOUBLE PRECISION becomes just "DOUBLE".
  // Sizes are copied only after their range checks pass.
  if (!IsName(Peek()))
    Fail("missing datatype");
  std::string base = UpperCase(Take().value);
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
    // bad picks the error by which size failed: the first size of a numeric type gets the
    // precision error, a later one gets the scale error, and any size of a text type gets the
    // length error. Other types get a generic failure.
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
    // index counts the commas seen so far, so 0 is the precision or length and 1 is the scale.
    while (!Peek().IsSym(")")) {
      if (Peek().kind == Tok::End)
        RaiseOracle(ora::MissingRightParenthesis, "missing right parenthesis");
      const Token& t = Take();
      if (t.IsSym(",")) {
        type += ",";
        ++index;
        continue;
      }
      // A minus is kept only when it comes right before a number in the scale position of a
      // numeric type. Any other minus, and words such as BYTE or CHAR, fall through every branch
      // and are dropped.
      if (t.IsSym("-") && number && index == 1 && Peek().kind == Tok::Number) {
        type += "-";
        continue;
      }
      if (t.kind == Tok::Number) {
        // Only digits, and at most five of them, reach std::stoi, so the conversion cannot throw
        // or overflow; "123456" is rejected without being converted.
        if (t.value.find_first_not_of("0123456789") != std::string::npos || t.value.size() > 5)
          bad(index);
        int size = std::stoi(t.value);
        // Precision must be 1 to 38 and text lengths 1 to 32767. The scale's minus was appended on
        // its own, so "-2" is checked here as 2 against the limit of 127.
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
  // WITH [LOCAL] TIME ZONE is consumed but not added to the result, so the type stays plain
  // TIMESTAMP.
  if (base == "TIMESTAMP" && Word("WITH")) {
    Word("LOCAL");
    ExpectWord("TIME");
    ExpectWord("ZONE");
  }
  return type;
}

// "(a, b DESC)": the quoted names, the order of an index's columns dropped.
std::string Parser::ConstraintColumns() {
  // Every name is upper-cased and then quoted, whether or not it was written in quotes. ASC and
  // DESC are accepted and discarded.
  ExpectSym("(");
  std::string cols;
  for (;;) {
    if (!IsName(Peek()))
      Fail("missing column");
    cols += (cols.empty() ? "" : ", ") + QuoteId(UpperCase(Take().value));
    Word("ASC");
    Word("DESC");
    if (!Sym(","))
      break;
  }
  ExpectSym(")");
  return cols;
}

// USING INDEX [TABLESPACE x], ENABLE, DEFERRABLE ...: storage and checking modes mean nothing here
void Parser::SkipConstraintState() {
  // Loops until the next token is none of these words, so the words may come in any order and may
  // repeat. TABLESPACE also swallows the token after it, which is taken as its name.
  for (;;) {
    if (Word("TABLESPACE")) {
      Take();
      continue;
    }
    if (Word("USING") || Word("INDEX") || Word("ENABLE") || Word("DISABLE") || Word("VALIDATE") || Word("NOVALIDATE") ||
        Word("DEFERRABLE") || Word("INITIALLY") || Word("DEFERRED") || Word("IMMEDIATE"))
      continue;
    break;
  }
}

// REFERENCES t [(columns)] [ON DELETE CASCADE | SET NULL], REFERENCES already taken: foreign keys are not
// declared; the ERP's rows are trusted here.
void Parser::SkipReferences() {
  // Consumes the referenced table, its optional column list and the ON DELETE action, which must
  // be CASCADE or SET NULL; nothing is emitted.
  ParseObjectName();
  if (Peek().IsSym("("))
    ConstraintColumns();
  if (Word("ON")) {
    ExpectWord("DELETE");
    if (!Word("CASCADE")) {
      ExpectWord("SET");
      ExpectWord("NULL");
    }
  }
}

// CHECK (condition), CHECK already taken
std::string Parser::CheckConstraint() {
  ExpectSym("(");
  // The condition is parsed against a fresh, empty Scope. scope_ points at this local, so it must
  // be cleared before the function returns.
  Scope scope;
  scope_ = &scope;
  Ex c = Expr();
  scope_ = nullptr;
  ExpectSym(")");
  return "CHECK (" + c.sql + ")";
}

// A constraint of the table, after its optional CONSTRAINT name; a foreign key answers nothing.
std::string Parser::TableConstraint(const std::string& constraintName) {
  // A given name is upper-cased and quoted. An empty name means no CONSTRAINT prefix is written.
  std::string named = constraintName.empty() ? "" : "CONSTRAINT " + QuoteId(UpperCase(constraintName)) + " ";
  std::string def;
  if (Word("PRIMARY")) {
    ExpectWord("KEY");
    def = named + "PRIMARY KEY (" + ConstraintColumns() + ")";
  } else if (Word("UNIQUE")) {
    def = named + "UNIQUE (" + ConstraintColumns() + ")";
  } else if (Word("FOREIGN")) {
    ExpectWord("KEY");
    ConstraintColumns();
    ExpectWord("REFERENCES");
    SkipReferences();
  } else if (Word("CHECK")) {
    def = named + CheckConstraint();
  } else {
    Fail("missing constraint");
  }
  // Trailing state words such as ENABLE or DEFERRABLE are skipped after every kind of constraint,
  // foreign keys included.
  SkipConstraintState();
  return def;
}

// A column: its name, its type, then its default and inline constraints in any order.
std::string Parser::ColumnDef(std::vector<std::string>* names) {
  if (!IsName(Peek()))
    Fail("missing column name");
  const Token& nameTok = Take();
  // A quoted name keeps its case; a bare one is upper-cased. The unquoted form is what the
  // caller's list receives.
  std::string name = nameTok.kind == Tok::Quoted ? nameTok.value : UpperCase(nameTok.value);
  if (names)
    names->push_back(name);
  std::string def = QuoteId(name) + " " + OracleType();
  for (;;) {
    if (Word("DEFAULT")) {
      Ex d = Additive();
      // An explicit NULL default is written bare. Any other default is wrapped in parentheses,
      // because SQLite accepts an expression as a default only in that form.
      def += d.shape == Ex::NullLit ? " DEFAULT NULL" : " DEFAULT (" + d.sql + ")";
    } else if (Word("CONSTRAINT")) {
      // The inline constraint's name is discarded, so the constraint that follows is emitted
      // without a name.
      Take(); // the name of an inline constraint
    } else if (Word("NOT")) {
      ExpectWord("NULL");
      def += " NOT NULL";
    } else if (Word("NULL")) {
    } else if (Word("PRIMARY")) {
      ExpectWord("KEY");
      def += " PRIMARY KEY";
      SkipConstraintState();
    } else if (Word("UNIQUE")) {
      def += " UNIQUE";
      SkipConstraintState();
    } else if (Word("REFERENCES")) {
      SkipReferences();
    } else if (Word("CHECK")) {
      def += " " + CheckConstraint();
    } else if (Word("ENABLE") || Word("DISABLE")) {
    } else {
      // Stops at the first token it does not recognise, normally "," or ")", and leaves it for
      // ColumnDefs.
      break;
    }
  }
  return def;
}

// Each item is a table constraint (with or without a CONSTRAINT name) or a column. The constraint
// keywords are only peeked here, so TableConstraint consumes them itself. Empty results are
// skipped, so foreign keys leave no stray comma.
std::string Parser::ColumnDefs(const std::string&, std::vector<std::string>* names) {
  ExpectSym("(");
  std::string defs;
  for (;;) {
    std::string def;
    if (Word("CONSTRAINT")) {
      if (!IsName(Peek()))
        Fail("missing constraint name");
      def = TableConstraint(Take().value);
    } else if (Peek().IsWord("PRIMARY") || Peek().IsWord("UNIQUE") || Peek().IsWord("FOREIGN") ||
               Peek().IsWord("CHECK")) {
      def = TableConstraint({});
    } else {
      def = ColumnDef(names);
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
  // SEQ is one more than the catalog's current maximum, so an empty catalog gives 1 and the rows
  // keep the order they were created in. onCommitSql is pasted in verbatim, so callers pass a
  // quoted literal or NULL. text_ stores the whole statement.
  std::string catalog = StoredRef(schema, "KELDA$OBJECTS");
  return "INSERT INTO " + catalog + " (NAME, KIND, SQL, ON_COMMIT, SEQ) VALUES (" + QuoteLiteral(name) + ", " +
         QuoteLiteral(kind) + ", " + QuoteLiteral(text_) + ", " + onCommitSql +
         ", (SELECT COALESCE(MAX(SEQ), 0) + 1 FROM " + catalog + "))";
}

void Parser::CreateTable(bool temporary) {
  ObjectName n = ParseObjectName();
  std::string schema = SchemaFor(n);
  // CREATE TABLE ... AS SELECT builds a stored table straight from the query; no column list or
  // options are parsed.
  if (Peek().IsWord("AS")) {
    Take();
    if (temporary)
      Fail("CREATE GLOBAL TEMPORARY TABLE ... AS SELECT is not supported");
    SelectResult sub = Select(nullptr);
    out_.Native.push_back("CREATE TABLE " + StoredRef(schema, n.name) + " AS " + sub.sql);
    out_.Kind = StatementKind::Ddl;
    return;
  }
  std::string defs = ColumnDefs(schema, nullptr);
  // Temporary tables delete their rows on commit unless ON COMMIT PRESERVE ROWS is given.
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
    // After STORAGE or LOB, a parenthesised group is skipped whole by counting depth. For "STORAGE
    // (A (B))" the depth goes 1, 2, 1, 0, and the loop stops after taking the last ")".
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
  // For a session-private table, the ON COMMIT choice is recorded only in the catalog row. For a
  // stored table it is parsed and then ignored.
  if (temporary) {
    // The definition lives in the schema's catalog; each session creates its own rows' table in temp.
    out_.Native.push_back("CREATE TEMP TABLE " + QuoteId(n.name) + " " + defs);
    out_.Native.push_back(CatalogEntry(schema, n.name, "TABLE", QuoteLiteral(onCommit)));
    return;
  }
  out_.Native.push_back("CREATE TABLE " + StoredRef(schema, n.name) + " " + defs);
}

void Parser::CreateView(bool replace) {
  ObjectName n = ParseObjectName();
  std::string schema = SchemaFor(n);
  // Without OR REPLACE, this first statement raises NameInUse when it runs if the name matches,
  // case-insensitively, a catalog entry or a stored object of the schema.
  if (!replace) // the name may be another session's view (in the catalog) or a table of the schema
    out_.Native.push_back("SELECT CASE WHEN EXISTS (SELECT 1 FROM " + StoredRef(schema, "KELDA$OBJECTS") +
                          " WHERE NAME = " + QuoteLiteral(n.name) +
                          " COLLATE NOCASE) OR EXISTS (SELECT 1 FROM main.sqlite_master WHERE name = " +
                          QuoteLiteral(StoredName(schema, n.name)) + " COLLATE NOCASE) THEN ORA_RAISE(" +
                          std::to_string(ora::NameInUse) + ", 'name is already used by an existing object') END");
  std::string columns;
  if (Sym("(")) {
    for (;;) {
      if (!IsName(Peek()))
        Fail("missing column");
      columns += (columns.empty() ? "" : ", ") + QuoteId(UpperCase(Take().value));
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
  // The statements end up in this order: delete the old catalog row, drop any temp view, create
  // the view, then record it. The insert before the last element places the CREATE ahead of
  // CatalogEntry.
  out_.Native.push_back("DELETE FROM " + StoredRef(schema, "KELDA$OBJECTS") + " WHERE NAME = " + key);
  out_.Native.push_back("DROP VIEW IF EXISTS temp." + QuoteId(n.name));
  out_.Native.push_back(CatalogEntry(schema, n.name, "VIEW", "NULL"));
  // viewSql_ is kept so that TempDdl can return the view's creating statement.
  viewSql_ = "CREATE TEMP VIEW " + QuoteId(n.name) + (columns.empty() ? "" : " (" + columns + ")") + " AS " + sub.sql;
  out_.Native.insert(out_.Native.end() - 1, viewSql_);
}

// Returns the statement that creates a session's temp object from its definition. OR REPLACE and
// FORCE are optional and ignored. Views are parsed as replace, so no name check is emitted. For an
// index, front() is the CREATE INDEX only if out_.Native was empty on entry.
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
  long long start = 1, increment = 1, cache = engine::SequenceStore::DefaultCache;
  bool startGiven = false;
  while (!AtEnd()) {
    // Sequence bounds are integers of up to 28 digits in Oracle; here they must fit 64 bits.
    auto integer = [&]() {
      // Reads an optional minus, then needs the whole token to convert to a 64-bit value. Overflow
      // such as "9223372036854775808", or trailing characters, raises InvalidNumber.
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
      // START WITH always overrides MINVALUE, whichever comes first. MINVALUE 5 START WITH 10
      // gives 10, START WITH 10 MINVALUE 5 gives 10, and MINVALUE 5 alone gives 5.
      if (!startGiven) // a sequence starts at its minimum unless told otherwise
        start = minimum;
    } else if (Word("CACHE")) {
      cache = integer();
      // CACHE 0 and CACHE 1 are rejected here, while NOCACHE sets 1 directly. With neither,
      // SequenceStore's default cache is used.
      if (cache < 2)
        RaiseOracle(ora::CacheTooSmall, "the number of values to CACHE must be greater than 1");
    } else if (Word("NOCACHE")) {
      cache = 1;
    } else if (Word("MAXVALUE")) {
      // MAXVALUE's number is read, so a bad value still fails, but it is not stored.
      integer();
    } else {
      Take(); // NOCYCLE, ORDER, NOORDER, NOMAXVALUE ...
    }
  }
  // Zero increment is checked after every option is read, so the option order does not matter.
  if (increment == 0)
    RaiseOracle(ora::ZeroIncrement, "INCREMENT must be a non-zero integer");
  out_.Kind = StatementKind::Ddl;
  // The name and cache are handed out through out_. Only NAME, NEXT_VALUE and INCREMENT_BY are
  // stored, and the start becomes the first NEXT_VALUE.
  out_.Sequence = {schema, UpperCase(n.name)};
  out_.SequenceCache = cache;
  out_.Native.push_back("INSERT INTO " + StoredRef(schema, "KELDA$SEQUENCES") +
                        " (NAME, NEXT_VALUE, INCREMENT_BY) VALUES (" + QuoteLiteral(n.name) + ", " +
                        std::to_string(start) + ", " + std::to_string(increment) + ")");
}

void Parser::CreateIndex(bool unique) {
  ObjectName index = ParseObjectName();
  ExpectWord("ON");
  ObjectName table = ParseObjectName();
  // The schema is the table's explicit schema if given, otherwise the schema resolved for the
  // index's name.
  std::string schema = table.schema.empty() ? SchemaFor(index) : UpperCase(table.schema);
  Scope scope;
  ScopeItem item;
  item.schema = schema;
  item.table = table.name;
  item.alias = table.name;
  // The scope holds the table alone, so column expressions resolve against it. known is false when
  // Shape finds no layout.
  item.shape = core_.Shape(schema, table.name);
  item.known = item.shape != nullptr;
  scope.items.push_back(item);
  scope_ = &scope;
  ExpectSym("(");
  std::string cols;
  for (;;) {
    // Each key is a full expression, so expression indexes pass. DESC is kept and ASC is dropped.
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
  // An index is session-private when TempObjects has "SCHEMA.TABLE" for its table.
  bool temp = core_.TempObjects.count(schema + "." + UpperCase(table.name)) > 0;
  // An index's name is its schema's, as a table's is; SQLite finds its table in the index's file.
  out_.Native.push_back(std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " +
                        (temp ? "temp." + QuoteId(index.name) : StoredRef(schema, index.name)) + " ON " +
                        QuoteId(temp ? std::string(table.name) : StoredName(schema, table.name)) + " (" + cols + ")");
  if (temp) {
    // Each session builds the index on its own rows; the catalog keeps it with its table's name.
    out_.Native.push_back(CatalogEntry(schema, index.name, "INDEX", QuoteLiteral(UpperCase(table.name))));
  }
}

void Parser::Drop() {
  out_.Kind = StatementKind::Ddl;
  if (Word("TABLE")) {
    ObjectName n = ParseObjectName();
    std::string schema = SchemaFor(n);
    while (!AtEnd())
      Take(); // CASCADE CONSTRAINTS, PURGE
    // Dropping a session-private table removes its catalog row, then its indexes' rows (matched
    // through ON_COMMIT), then the temp table itself.
    if (core_.TempObjects.count(schema + "." + UpperCase(n.name))) {
      out_.Native.push_back("DELETE FROM " + StoredRef(schema, "KELDA$OBJECTS") +
                            " WHERE NAME = " + QuoteLiteral(n.name));
      out_.Native.push_back("DELETE FROM " + StoredRef(schema, "KELDA$OBJECTS") +
                            " WHERE KIND = 'INDEX' AND ON_COMMIT = " + QuoteLiteral(UpperCase(n.name)));
      out_.Native.push_back("DROP TABLE temp." + QuoteId(n.name));
    } else {
      out_.Native.push_back("DROP TABLE " + StoredRef(schema, n.name));
    }
  } else if (Word("VIEW")) {
    ObjectName n = ParseObjectName();
    std::string schema = SchemaFor(n);
    // Only session-private views can be dropped. Any other name raises MissingTable at parse time,
    // before anything runs.
    if (!core_.TempObjects.count(schema + "." + UpperCase(n.name)))
      RaiseOracle(ora::MissingTable, "table or view does not exist");
    out_.Native.push_back("DELETE FROM " + StoredRef(schema, "KELDA$OBJECTS") +
                          " WHERE NAME = " + QuoteLiteral(n.name));
    out_.Native.push_back("DROP VIEW temp." + QuoteId(n.name));
  } else if (Word("SEQUENCE")) {
    ObjectName n = ParseObjectName();
    std::string schema = SchemaFor(n);
    out_.Sequence = {schema, UpperCase(n.name)};
    out_.Native.push_back("DELETE FROM " + StoredRef(schema, "KELDA$SEQUENCES") +
                          " WHERE NAME = " + QuoteLiteral(n.name));
    // changes() counts the rows removed by the DELETE just before it, so zero means no such
    // sequence existed. This needs both statements to run in order on one connection.
    out_.Native.push_back("SELECT CASE WHEN changes() = 0 THEN ORA_RAISE(" + std::to_string(ora::MissingSequence) +
                          ", 'sequence does not exist') END");
  } else if (Word("INDEX")) {
    ObjectName n = ParseObjectName();
    std::string schema = SchemaFor(n);
    if (core_.TempObjects.count(schema + "." + UpperCase(n.name))) {
      out_.Native.push_back("DELETE FROM " + StoredRef(schema, "KELDA$OBJECTS") +
                            " WHERE NAME = " + QuoteLiteral(n.name));
      out_.Native.push_back("DROP INDEX temp." + QuoteId(n.name));
    } else if (!n.schema.empty()) {
      out_.Native.push_back("DROP INDEX " + StoredRef(schema, n.name));
    } else {
      // An unqualified index that is not session-private is looked up through Locate. If it is not
      // found, the bare quoted name is used.
      auto at = core_.Locate(n.name, true);
      out_.Native.push_back("DROP INDEX " + (at ? at->Ref() : QuoteId(n.name)));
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
  std::string target = StoredRef(schema, n.name);
  std::vector<std::string> names;
  // SQLite's ADD COLUMN takes one column at a time, so the list is built whole and then split at
  // commas of depth 0. In "\"A\" NUMBER(10,2), \"B\" DATE", the comma inside NUMBER sits at depth
  // 1 and stays.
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
        out_.Native.push_back(std::string("ALTER TABLE ").append(target).append(" ADD COLUMN ").append(current));
        current.clear();
        continue;
      }
      // Drops the space that ColumnDefs puts after each joining comma, so every part starts at its
      // name.
      if (!(current.empty() && c == ' '))
        current += c;
    }
    if (!current.empty())
      out_.Native.push_back("ALTER TABLE " + target + " ADD COLUMN " + current);
  } else {
    // ADD column type ... as one definition
    if (!IsName(Peek()))
      Fail("missing column");
    std::string name = UpperCase(Take().value);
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

} // namespace kelda::engine::sql
