// Oracle SQL to SQLite: the statements, and the entry points that translate a text or a catalog entry.

#include "platform/engine/internal/plsql.h"
#include "platform/engine/internal/sql_parser.h"

namespace kelda::engine {

namespace sql {

void Parser::TranslateStatement() {
  const Token& first = Peek();
  if (first.kind != Tok::Ident)
    Fail("invalid SQL statement");
  std::string w = first.value;
  if (w == "SELECT" || w == "WITH") {
    SelectResult r = Select(nullptr);
    out_.Sqlite = r.sql;
    out_.Kind = StatementKind::Query;
    out_.Inferred = r.columnsKnown ? r.columns : std::vector<ColumnInfo>{};
    if (!r.columnsKnown)
      out_.Inferred = r.columns; // the leading known ones still hold
    out_.SelectedBinds = r.binds;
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

} // namespace sql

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
  sql::Parser parser(session, oracleText, *t);
  parser.TranslateStatement();
  t->ClearsTemporary = t->Kind == StatementKind::Dml;
  return t;
}

std::vector<bool> ComputedViewColumns(Session& session, std::string_view oracleDdl) {
  Translation t;
  sql::Parser parser(session, oracleDdl, t);
  parser.TranslateStatement();
  return t.Computed;
}

std::string InstantiateTemp(Session& session, std::string_view oracleDdl) {
  Translation t;
  sql::Parser parser(session, oracleDdl, t);
  return parser.TempDdl();
}

} // namespace kelda::engine
