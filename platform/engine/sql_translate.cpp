// Oracle SQL to SQLite: the statements, and the entry points that translate a text or a catalog entry.

#include "platform/engine/internal/plsql.h"
#include "platform/engine/internal/sql_parser.h"

#include <algorithm>
#include <iterator>

namespace kelda::engine {

namespace sql {

void Parser::Query() {
  SelectResult r = Select(nullptr);
  out_.Sqlite = r.sql;
  out_.Kind = StatementKind::Query;
  out_.Inferred = r.columns; // all of them, or the leading ones known
  out_.SelectedBinds = r.binds;
}

// A statement with no effect here: the rest of its text is read and left.
void Parser::Ignored() {
  while (!AtEnd())
    Take();
  out_.Kind = StatementKind::Noop;
}

void Parser::Create() {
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
    Ignored(); // names resolve across the schemas without synonyms
  } else {
    Fail("invalid CREATE command");
  }
}

void Parser::Truncate() {
  ExpectWord("TABLE");
  ObjectName n = ParseObjectName();
  out_.Kind = StatementKind::Ddl;
  out_.Native.push_back("DELETE FROM " + TableRef(n));
}

void Parser::Commit() {
  Word("WORK");
  out_.Kind = StatementKind::Commit;
}

void Parser::Rollback() {
  Word("WORK");
  out_.Kind = StatementKind::Rollback;
}

// SET ROLE role IDENTIFIED BY password: the password is checked against the session's setting. Errors here
// never quote the text, which holds the password.
void Parser::SetRole() {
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
}

void Parser::Set() {
  if (Word("ROLE"))
    SetRole();
  else if (Word("TRANSACTION"))
    Ignored();
  else
    Fail("invalid SET command");
}

void Parser::TranslateStatement() {
  // Each statement by its first word, which its translation finds taken.
  struct Statement {
    std::string_view word;
    void (Parser::*translate)();
  };
  static const Statement statements[] = {
      {"INSERT", &Parser::Insert},     {"UPDATE", &Parser::Update},   {"DELETE", &Parser::Delete},
      {"CREATE", &Parser::Create},     {"DROP", &Parser::Drop},       {"ALTER", &Parser::Alter},
      {"TRUNCATE", &Parser::Truncate}, {"COMMENT", &Parser::Ignored}, {"GRANT", &Parser::Ignored},
      {"REVOKE", &Parser::Ignored},    {"ANALYZE", &Parser::Ignored}, {"COMMIT", &Parser::Commit},
      {"ROLLBACK", &Parser::Rollback}, {"SET", &Parser::Set},
  };
  const Token& first = Peek();
  if (first.kind != Tok::Ident)
    Fail("invalid SQL statement");
  if (first.value == "SELECT" || first.value == "WITH") {
    Query();
  } else {
    const auto* s = std::find_if(std::begin(statements), std::end(statements),
                                 [&](const Statement& st) { return st.word == first.value; });
    if (s == std::end(statements))
      Fail("invalid SQL statement");
    Take();
    (this->*s->translate)();
  }
  Sym(";");
  if (Peek().kind != Tok::End)
    RaiseOracle(ora::CommandNotEnded, "SQL command not properly ended");
}

} // namespace sql

// ---------------------------------------------------------------------------------------------------------

std::string MarkTextCompared(int slot, const std::string& text) {
  return TextMarkOpen + std::to_string(slot) + TextMarkSlot + text + TextMarkClose;
}

std::string UnmarkTextCompared(std::string_view marked, const std::vector<bool>& numeric) {
  std::string out;
  out.reserve(marked.size() + 16);
  std::vector<bool> open; // per mark still open: converted
  for (std::size_t i = 0; i < marked.size(); ++i) {
    const char c = marked[i];
    if (c == TextMarkOpen) {
      const std::size_t end = marked.find(TextMarkSlot, i);
      const auto slot = static_cast<std::size_t>(std::stoi(std::string(marked.substr(i + 1, end - i - 1))));
      open.push_back(slot < numeric.size() && numeric[slot]);
      if (open.back())
        out += "ORA_NUM(";
      i = end;
    } else if (c == TextMarkClose && !open.empty()) {
      if (open.back())
        out += ')';
      open.pop_back();
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

// Keeps the marked form for the binds whose type is still open once the whole text is read (one the text
// converts anyway is left to its conversion) and leaves the statement itself unmarked.
void SettleTextCompared(Translation& t) {
  // Oracle text that holds a mark byte itself (in a literal) is never marked: its bytes pass as they are.
  if (t.Oracle.find_first_of(std::string_view("\x01\x02\x03", 3)) != std::string::npos ||
      t.Sqlite.find(TextMarkOpen) == std::string::npos)
    return;
  std::vector<bool> seen(t.BindTargets.size());
  for (std::size_t at = t.Sqlite.find(TextMarkOpen); at != std::string::npos;
       at = t.Sqlite.find(TextMarkOpen, at + 1)) {
    const auto slot = static_cast<std::size_t>(std::stoi(t.Sqlite.substr(at + 1)));
    if (slot < seen.size() && !seen[slot] && t.BindTargets[slot].Kind == ColumnKind::Unknown) {
      seen[slot] = true;
      t.TextComparedSlots.push_back(static_cast<int>(slot));
    }
  }
  if (!t.TextComparedSlots.empty())
    t.TextCompared = t.Sqlite;
  t.Sqlite = UnmarkTextCompared(t.Sqlite, {});
}

} // namespace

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
  SettleTextCompared(*t);
  t->ClearsTemporary = t->Kind == StatementKind::Dml;
  return t;
}

std::string InstantiateTemp(Session& session, std::string_view oracleDdl) {
  Translation t;
  sql::Parser parser(session, oracleDdl, t);
  return parser.TempDdl();
}

} // namespace kelda::engine
