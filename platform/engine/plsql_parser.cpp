/*
 * Parses one anonymous PL/SQL block into a Program by recursive descent over the tokens from
 * Tokenize. A stack of scopes maps names to symbols: scalar slots are numbered program-wide, and
 * record slots are only made by cursor FOR loops. Expressions and embedded SQL are not parsed into
 * trees. BuildSql copies their source text back out and replaces references to block variables,
 * record fields, SQLCODE, SQLERRM and SQL% attributes with binds named PLSQL_n, noting where each
 * stands. Every error is thrown as ParseError with a line, a column and a PLS-coded message. A
 * Parser is used once, since Run moves its Program out.
 */
#include "platform/engine/internal/plsql_parser.h"

#include "platform/engine/internal/plsql_lexer.h"

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <map>
#include <set>

namespace kelda::engine::plsql {

namespace {

// Slot indexes the program's scalars for Kind::Scalar and its records for Kind::Record. A scalar's
// type is copied out for a %TYPE anchor, and constant forbids assignment and INTO targets.
struct Symbol {
  enum class Kind { Scalar, Record };
  Kind kind = Kind::Scalar;
  int slot = -1;
  TypeSpec type;
  bool constant = false;
};

// Only identifier tokens match. Since the lexer upper-cases them, the words must be upper-case,
// and quoted identifiers never match.
bool IsOneOf(const Token& t, std::initializer_list<std::string_view> words) {
  if (t.kind != TokenKind::Identifier)
    return false;
  return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return t.text == w; });
}

// Words that can never name a variable, so a declaration or an assignment cannot start with them.
bool IsReserved(const Token& t) {
  return IsOneOf(t,
                 {"BEGIN", "END", "DECLARE", "EXCEPTION", "WHEN",   "THEN",   "ELSE",   "ELSIF",  "IF",     "LOOP",
                  "WHILE", "FOR", "EXIT",    "NULL",      "SELECT", "INSERT", "UPDATE", "DELETE", "COMMIT", "ROLLBACK",
                  "RAISE", "IN",  "IS",      "NOT",       "AND",    "OR",     "FROM",   "WHERE",  "INTO",   "VALUES"});
}

// Renders a token for error messages: strings get their quotes back and binds their colon.
std::string Describe(const Token& t) {
  switch (t.kind) {
  case TokenKind::End:
    return "end-of-file";
  case TokenKind::String:
    return "'" + t.text + "'";
  case TokenKind::Bind:
    return ":" + t.text;
  default:
    return t.text;
  }
}

class Parser {
public:
  explicit Parser(std::string_view source) : src_(source) {}

  // Lexer errors are rewrapped as ParseError, so callers handle one exception type. One trailing
  // "/" after the block is accepted; anything else before the end token is an error.
  Program Run() {
    try {
      tokens_ = Tokenize(src_);
    } catch (const LexError& e) {
      throw ParseError{e.line, e.column, e.message};
    }
    if (!IsOneOf(Peek(), {"BEGIN", "DECLARE"}))
      Fail(Peek(), "begin declare");
    program_.root = ParseBlock();
    if (Peek().IsSymbol("/"))
      Next();
    if (Peek().kind != TokenKind::End)
      Fail(Peek(), "end-of-file");
    return std::move(program_);
  }

private:
  // ---- tokens ---------------------------------------------------------------------------------------------
  const Token& Peek(std::size_t ahead = 0) const {
    // Clamps to the last token, the end token, so looking past the end answers it again; tokens_
    // must not be empty.
    std::size_t i = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[i];
  }
  // The returned reference stays valid because tokens_ is not changed after Run fills it.
  const Token& Next() {
    // The lexer ends every text with an End token, which Next never passes.
    assert(!tokens_.empty() && tokens_.back().kind == TokenKind::End && pos_ < tokens_.size());
    const Token& t = tokens_[pos_];
    if (pos_ + 1 < tokens_.size())
      ++pos_;
    return t;
  }

  // Formats an unexpected-token error in the PLS-00103 style, with the expected words listed after
  // a blank line.
  [[noreturn]] void Fail(const Token& t, std::string_view expecting) const {
    throw ParseError{t.line, t.column,
                     "PLS-00103: Encountered the symbol \"" + Describe(t) +
                         "\" when expecting one of the following:\n\n   " + std::string(expecting)};
  }
  [[noreturn]] void FailAt(const Token& t, std::string message) const {
    throw ParseError{t.line, t.column, std::move(message)};
  }

  void ExpectSymbol(std::string_view sym) {
    if (!Peek().IsSymbol(sym))
      Fail(Peek(), sym);
    Next();
  }
  void ExpectKeyword(std::string_view word) {
    if (!Peek().IsKeyword(word))
      Fail(Peek(), word);
    Next();
  }

  // ---- scopes ---------------------------------------------------------------------------------------------
  const Symbol* Lookup(const std::string& name) const {
    // Searches from the innermost scope outwards, so an inner declaration shadows an outer one of
    // the same name.
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
      auto found = scope->find(name);
      if (found != scope->end())
        return &found->second;
    }
    return nullptr;
  }

  // Duplicates are only checked against the innermost scope, so a nested block may redeclare an
  // outer name. Slots come from program_.scalarCount in declaration order and are never reused, so
  // scalarNames[slot] is the name. Constant slots are recorded so ParseCall can refuse them as OUT
  // arguments.
  int DeclareScalar(const Token& at, const std::string& name, const TypeSpec& type, bool constant) {
    auto& scope = scopes_.back();
    if (scope.count(name))
      FailAt(at, "PLS-00371: at most one declaration for '" + name + "' is permitted");
    Symbol s;
    s.kind = Symbol::Kind::Scalar;
    s.slot = program_.scalarCount++;
    s.type = type;
    s.constant = constant;
    program_.scalarNames.push_back(name);
    if (constant)
      constantSlots_.insert(s.slot);
    scope[name] = s;
    return s.slot;
  }

  // ---- blocks ---------------------------------------------------------------------------------------------
  std::unique_ptr<BlockStmt> ParseBlock() {
    auto block = std::make_unique<BlockStmt>();
    block->line = Peek().line;
    block->column = Peek().column;
    scopes_.emplace_back();
    if (Peek().IsKeyword("DECLARE")) {
      Next();
      while (!Peek().IsKeyword("BEGIN"))
        block->declarations.push_back(ParseDeclaration());
    }
    ExpectKeyword("BEGIN");
    block->body = ParseStatements({"END", "EXCEPTION"});
    if (Peek().IsKeyword("EXCEPTION")) {
      Next();
      if (!Peek().IsKeyword("WHEN"))
        Fail(Peek(), "when");
      while (Peek().IsKeyword("WHEN"))
        block->handlers.push_back(ParseHandler());
    }
    ExpectKeyword("END");
    if (Peek().kind == TokenKind::Identifier && !IsReserved(Peek()))
      Next(); // END label
    ExpectSymbol(";");
    scopes_.pop_back();
    return block;
  }

  // Each name must be OTHERS or a predefined exception, as in "WHEN NO_DATA_FOUND OR TOO_MANY_ROWS
  // THEN". The handler body is parsed with handlerDepth_ raised so a bare RAISE is allowed there.
  Handler ParseHandler() {
    ExpectKeyword("WHEN");
    Handler h;
    for (;;) {
      const Token& name = Peek();
      if (name.kind != TokenKind::Identifier)
        Fail(name, "an exception name");
      if (name.text != "OTHERS" && PredefinedExceptionCode(name.text) == 0)
        FailAt(name, "PLS-00201: identifier '" + name.text + "' must be declared");
      h.exceptions.push_back(name.text);
      Next();
      if (!Peek().IsKeyword("OR"))
        break;
      Next();
    }
    ExpectKeyword("THEN");
    ++handlerDepth_;
    h.body = ParseStatements({"WHEN", "END"});
    --handlerDepth_;
    return h;
  }

  // ":=" and DEFAULT are both accepted. A CONSTANT or NOT NULL declaration without one fails. The
  // variable is declared only after its initializer is parsed, so "x NUMBER := x" does not resolve
  // to the new x itself.
  Variable ParseDeclaration() {
    const Token& nameToken = Peek();
    if (nameToken.kind != TokenKind::Identifier || IsReserved(nameToken))
      Fail(nameToken, "begin function pragma procedure subtype type <an identifier>");
    Next();
    Variable v;
    v.name = nameToken.text;
    v.line = nameToken.line;
    v.column = nameToken.column;
    if (Peek().IsKeyword("CONSTANT")) {
      Next();
      v.constant = true;
    }
    v.type = ParseType();
    if (Peek().IsKeyword("NOT")) {
      Next();
      ExpectKeyword("NULL");
      v.notNull = true;
    }
    if (Peek().IsSymbol(":=") || Peek().IsKeyword("DEFAULT")) {
      Next();
      v.init = std::make_unique<Expr>(ParseExpr([](const Token& t) { return t.IsSymbol(";"); }));
    } else if (v.constant || v.notNull) {
      FailAt(Peek(), "PLS-00218: a variable declared NOT NULL must have an initialization assignment");
    }
    ExpectSymbol(";");
    v.slot = DeclareScalar(nameToken, v.name, v.type, v.constant);
    return v;
  }

  // t stays valid after Next because tokens_ does not change. Digits only, so "1.5" fails. The
  // running value stops at 1000000 before it can overflow, and ParseType then bounds it further:
  // VARCHAR2(40000) passes here but fails the 32767 check.
  int ParseInt() {
    const Token& t = Peek();
    if (t.kind != TokenKind::Number)
      Fail(t, "an integer");
    Next();
    // A size or precision: digits only, and small (PL/SQL's longest text is 32767).
    int value = 0;
    for (char c : t.text) {
      if (c < '0' || c > '9')
        Fail(t, "an integer");
      value = value * 10 + (c - '0');
      if (value > 1000000)
        FailAt(t, "PLS-00215: String length constraints must be in range (1 .. 32767)");
    }
    return value;
  }

  // A %TYPE anchor is tried first and the cursor rewound to save if none follows. A single name
  // copies that scalar's declared TypeSpec. A dotted anchor such as emp.sal%TYPE is only recorded
  // in spec.anchor and is not resolved here.
  TypeSpec ParseType() {
    const Token& first = Peek();
    if (first.kind != TokenKind::Identifier)
      Fail(first, "a type name");
    // name%TYPE, table.column%TYPE, schema.table.column%TYPE
    std::size_t save = pos_;
    std::string dotted = first.text;
    Next();
    int parts = 1;
    while (Peek().IsSymbol(".") && Peek(1).kind == TokenKind::Identifier) {
      Next();
      dotted += "." + Next().text;
      ++parts;
    }
    if (Peek().IsSymbol("%")) {
      Next();
      if (!Peek().IsKeyword("TYPE"))
        FailAt(Peek(), "PLS-00999: implementation restriction: only %TYPE anchors are supported");
      Next();
      if (parts == 1) {
        const Symbol* s = Lookup(dotted);
        if (!s || s->kind != Symbol::Kind::Scalar)
          FailAt(first, "PLS-00201: identifier '" + dotted + "' must be declared");
        return s->type;
      }
      TypeSpec spec;
      spec.anchor = dotted;
      return spec;
    }
    pos_ = save;
    Next();
    TypeSpec spec;
    const std::string& n = first.text;
    if (n == "NUMBER" || n == "NUMERIC" || n == "DECIMAL" || n == "DEC") {
      spec.type = ValueType::Number;
      if (Peek().IsSymbol("(")) {
        Next();
        if (Peek().IsSymbol("*"))
          Next();
        else
          spec.precision = ParseInt();
        if (Peek().IsSymbol(",")) {
          Next();
          spec.scale = ParseInt();
        }
        // Precision must lie in 1 .. 38: NUMBER(39) and NUMBER(0) both fail.
        if (spec.precision == 0 || spec.precision > 38)
          FailAt(first, "PLS-00216: NUMBER precision constraint must be in range (1 .. 38)");
        ExpectSymbol(")");
      }
    } else if (n == "INTEGER" || n == "INT" || n == "SMALLINT" || n == "PLS_INTEGER" || n == "BINARY_INTEGER" ||
               n == "NATURAL" || n == "POSITIVE" || n == "SIMPLE_INTEGER") {
      // The integer family is a NUMBER with scale 0.
      spec.type = ValueType::Number;
      spec.scale = 0;
    } else if (n == "FLOAT" || n == "REAL" || n == "BINARY_DOUBLE" || n == "BINARY_FLOAT") {
      spec.type = ValueType::Number;
    } else if (n == "DOUBLE") {
      ExpectKeyword("PRECISION");
      spec.type = ValueType::Number;
    } else if (n == "VARCHAR2" || n == "VARCHAR" || n == "NVARCHAR2" || n == "STRING") {
      // VARCHAR2 needs an explicit length. A CHAR or BYTE length qualifier is accepted and
      // discarded.
      spec.type = ValueType::Varchar;
      if (!Peek().IsSymbol("("))
        FailAt(Peek(), "PLS-00215: String length constraints must be in range (1 .. 32767)");
      Next();
      spec.length = ParseInt();
      if (IsOneOf(Peek(), {"CHAR", "BYTE"}))
        Next();
      ExpectSymbol(")");
    } else if (n == "CHAR" || n == "NCHAR" || n == "CHARACTER") {
      // A bare CHAR has length 1, as in CHAR(1).
      spec.type = ValueType::Char;
      spec.length = 1;
      if (Peek().IsSymbol("(")) {
        Next();
        spec.length = ParseInt();
        if (IsOneOf(Peek(), {"CHAR", "BYTE"}))
          Next();
        ExpectSymbol(")");
      }
    } else if (n == "DATE" || n == "TIMESTAMP") {
      spec.type = ValueType::Date;
    } else if (n == "BOOLEAN") {
      spec.type = ValueType::Boolean;
    } else if (n == "CLOB" || n == "NCLOB" || n == "LONG") {
      spec.type = ValueType::Clob;
    } else {
      FailAt(first, "PLS-00201: identifier '" + n + "' must be declared");
    }
    // Checked once after every branch: for the string types it bounds the parsed length to 1 ..
    // 32767.
    if (spec.length == 0 || spec.length > 32767)
      FailAt(first, "PLS-00215: String length constraints must be in range (1 .. 32767)");
    return spec;
  }

  // ---- statements -----------------------------------------------------------------------------------------
  StmtList ParseStatements(std::initializer_list<std::string_view> stops) {
    // Blocks, IFs and loops nest by recursion here (and again when the block runs): bounded well inside a
    // small thread stack. Oracle itself refuses programs nested this deep.
    static constexpr int MaxNesting = 64;
    // The destructor lowers the depth again even when a nested parse throws, so nesting_ always
    // matches the live recursion.
    struct Nesting {
      int& depth;
      explicit Nesting(int& d) : depth(d) { ++depth; }
      ~Nesting() { --depth; }
    } nesting(nesting_);
    if (nesting_ > MaxNesting)
      FailAt(Peek(), "PLS-00123: program too large (nesting deeper than " + std::to_string(MaxNesting) + " levels)");
    // Stops at a caller's stop word or at the end token. An empty list is an error, because a body
    // needs at least one statement (NULL; at the least).
    StmtList list;
    while (!IsOneOf(Peek(), stops) && Peek().kind != TokenKind::End)
      list.push_back(ParseStatement());
    if (list.empty())
      Fail(Peek(), "begin case declare exit for goto if loop mod null raise return select update while with "
                   "<an identifier> <a bind variable> close current delete fetch lock insert open rollback "
                   "savepoint set sql execute commit forall merge");
    return list;
  }

  // Stamps the statement with the position of the token that begins it, for runtime error reports.
  template <typename T> std::unique_ptr<T> Start(const Token& at, std::unique_ptr<T> s) {
    s->line = at.line;
    s->column = at.column;
    return s;
  }

  // The order matters. A bind assignment is checked first, because a bind is not an identifier.
  // Reserved words are refused before the ":=" test, so a stray keyword is not taken for a call.
  // Any other identifier is an assignment when ":=" follows it and a procedure call otherwise.
  StmtPtr ParseStatement() {
    const Token& t = Peek();
    if (t.kind == TokenKind::Bind && Peek(1).IsSymbol(":="))
      return ParseAssignment();
    if (t.kind != TokenKind::Identifier)
      Fail(t, "begin case declare exit for if loop null raise select update while <an identifier>");
    const std::string& w = t.text;
    if (w == "NULL") {
      auto s = Start(t, std::make_unique<Stmt>(StmtKind::Null));
      Next();
      ExpectSymbol(";");
      return s;
    }
    if (w == "BEGIN" || w == "DECLARE")
      return ParseBlock();
    if (w == "IF")
      return ParseIf();
    if (w == "LOOP" || w == "WHILE")
      return ParseLoop();
    if (w == "FOR")
      return ParseFor();
    if (w == "EXIT")
      return ParseExit();
    if (w == "COMMIT" || w == "ROLLBACK") {
      auto s = Start(t, std::make_unique<Stmt>(w == "COMMIT" ? StmtKind::Commit : StmtKind::Rollback));
      Next();
      if (Peek().IsKeyword("WORK"))
        Next();
      ExpectSymbol(";");
      return s;
    }
    if (w == "RAISE")
      return ParseRaise();
    if (w == "RAISE_APPLICATION_ERROR")
      return ParseRaiseApplicationError();
    if (w == "SELECT" || w == "WITH")
      return ParseSelectInto();
    if (w == "INSERT" || w == "UPDATE" || w == "DELETE" || w == "MERGE") {
      auto s = Start(t, std::make_unique<SqlStmt>(StmtKind::Dml));
      // The hole is placed at to, so it is empty and nothing is left out. The DML text runs up to
      // but not including its ";".
      std::size_t from = pos_, to = StatementEnd();
      s->sql = BuildSql(from, to, to, to, false);
      pos_ = to;
      ExpectSymbol(";");
      return s;
    }
    if (IsReserved(t))
      Fail(t, "begin case declare exit for if loop null raise select update while <an identifier>");
    if (Peek(1).IsSymbol(":="))
      return ParseAssignment();
    return ParseCall();
  }

  // The target must be a declared, non-constant scalar. FOR counters are declared constant, so "i
  // := 0" inside a numeric FOR loop fails with PLS-00363. A record cannot be assigned whole.
  StmtPtr ParseAssignment() {
    const Token& t = Next();
    auto s = Start(t, std::make_unique<AssignStmt>());
    if (t.kind == TokenKind::Bind) {
      s->target.kind = Target::Kind::Bind;
      s->target.bind = t.text;
    } else {
      const Symbol* sym = Lookup(t.text);
      if (!sym || sym->kind != Symbol::Kind::Scalar)
        FailAt(t, "PLS-00201: identifier '" + t.text + "' must be declared");
      if (sym->constant)
        FailAt(t, "PLS-00363: expression '" + t.text + "' cannot be used as an assignment target");
      s->target.slot = sym->slot;
    }
    ExpectSymbol(":=");
    s->value = ParseExpr([](const Token& x) { return x.IsSymbol(";"); });
    ExpectSymbol(";");
    return s;
  }

  StmtPtr ParseIf() {
    auto s = Start(Peek(), std::make_unique<IfStmt>());
    Next();
    for (;;) {
      IfStmt::Branch b;
      // The condition ends at THEN; ParseExpr's THEN boundary and CASE counting keep a CASE ...
      // THEN inside it from cutting it short.
      b.condition = ParseExpr([](const Token& x) { return x.IsKeyword("THEN"); });
      ExpectKeyword("THEN");
      b.body = ParseStatements({"ELSIF", "ELSE", "END"});
      s->branches.push_back(std::move(b));
      if (!Peek().IsKeyword("ELSIF"))
        break;
      Next();
    }
    if (Peek().IsKeyword("ELSE")) {
      Next();
      s->otherwise = ParseStatements({"END"});
    }
    ExpectKeyword("END");
    ExpectKeyword("IF");
    ExpectSymbol(";");
    return s;
  }

  // loopDepth_ is raised only around the body, so EXIT is legal inside it and in any block nested
  // there. An optional label after END LOOP is skipped.
  StmtList ParseLoopBody() {
    ExpectKeyword("LOOP");
    ++loopDepth_;
    StmtList body = ParseStatements({"END"});
    --loopDepth_;
    ExpectKeyword("END");
    ExpectKeyword("LOOP");
    if (Peek().kind == TokenKind::Identifier && !IsReserved(Peek()))
      Next(); // END LOOP label
    ExpectSymbol(";");
    return body;
  }

  StmtPtr ParseLoop() {
    bool isWhile = Peek().IsKeyword("WHILE");
    auto s = Start(Peek(), std::make_unique<LoopStmt>(isWhile ? StmtKind::While : StmtKind::Loop));
    if (isWhile) {
      Next();
      s->condition = ParseExpr([](const Token& x) { return x.IsKeyword("LOOP"); });
    }
    s->body = ParseLoopBody();
    return s;
  }

  // "(" followed by SELECT or WITH makes a cursor FOR loop; REVERSE rules that out. The record
  // lives in its own scope holding only the loop variable. For a numeric range the counter is
  // declared after both bounds are parsed, so "FOR i IN 1..i" reads an outer i. The counter is a
  // constant with scale 0 in a scope of its own.
  StmtPtr ParseFor() {
    const Token& forToken = Next();
    const Token& var = Peek();
    if (var.kind != TokenKind::Identifier || IsReserved(var))
      Fail(var, "an identifier");
    Next();
    ExpectKeyword("IN");
    bool reverse = false;
    if (Peek().IsKeyword("REVERSE")) {
      Next();
      reverse = true;
    }
    // The query's text is everything strictly inside the parentheses. pos_ is then set on the ")"
    // and Next steps past it before LOOP is expected.
    if (!reverse && Peek().IsSymbol("(") && IsOneOf(Peek(1), {"SELECT", "WITH"})) {
      auto s = Start(forToken, std::make_unique<ForQueryStmt>());
      std::size_t open = pos_;
      std::size_t close = MatchingParen(open);
      s->query = BuildSql(open + 1, close, close, close, false);
      pos_ = close;
      Next();
      s->record = program_.recordCount++;
      scopes_.emplace_back();
      Symbol rec;
      rec.kind = Symbol::Kind::Record;
      rec.slot = s->record;
      scopes_.back()[var.text] = rec;
      s->body = ParseLoopBody();
      scopes_.pop_back();
      return s;
    }
    auto s = Start(forToken, std::make_unique<ForRangeStmt>());
    s->reverse = reverse;
    // The lexer has already split "1..10" into 1, "..", 10, so the low bound ends at "..".
    s->low = ParseExpr([](const Token& x) { return x.IsSymbol(".."); });
    ExpectSymbol("..");
    s->high = ParseExpr([](const Token& x) { return x.IsKeyword("LOOP"); });
    scopes_.emplace_back();
    TypeSpec counter;
    counter.scale = 0;
    s->slot = DeclareScalar(var, var.text, counter, true);
    s->body = ParseLoopBody();
    scopes_.pop_back();
    return s;
  }

  // Only legal inside a loop body, counted by loopDepth_. "EXIT WHEN cond;" is stored as
  // conditional with the condition running to ";".
  StmtPtr ParseExit() {
    const Token& t = Next();
    if (loopDepth_ == 0)
      FailAt(t, "PLS-00376: illegal EXIT/CONTINUE statement; it must appear inside a loop");
    auto s = Start(t, std::make_unique<ExitStmt>());
    if (Peek().IsKeyword("WHEN")) {
      Next();
      s->conditional = true;
      s->condition = ParseExpr([](const Token& x) { return x.IsSymbol(";"); });
    }
    ExpectSymbol(";");
    return s;
  }

  // A named exception must be predefined, since user-declared exceptions are not supported. A bare
  // RAISE, which re-raises, is only accepted somewhere inside a handler body, nested blocks
  // included.
  StmtPtr ParseRaise() {
    const Token& t = Next();
    auto s = Start(t, std::make_unique<RaiseStmt>());
    if (Peek().kind == TokenKind::Identifier) {
      if (PredefinedExceptionCode(Peek().text) == 0)
        FailAt(Peek(), "PLS-00201: identifier '" + Peek().text + "' must be declared");
      s->exception = Next().text;
    } else if (handlerDepth_ == 0) {
      FailAt(t, "PLS-00367: a RAISE statement with no exception name must be inside an exception handler");
    }
    ExpectSymbol(";");
    return s;
  }

  // Code and message are each read up to "," or ")". An optional third argument is parsed for
  // syntax and then dropped.
  StmtPtr ParseRaiseApplicationError() {
    auto s = Start(Next(), std::make_unique<RaiseApplicationErrorStmt>());
    ExpectSymbol("(");
    auto argEnd = [](const Token& x) { return x.IsSymbol(",") || x.IsSymbol(")"); };
    s->code = ParseExpr(argEnd);
    ExpectSymbol(",");
    s->message = ParseExpr(argEnd);
    if (Peek().IsSymbol(",")) { // keep-errors flag: the error stack is not kept here
      Next();
      ParseExpr(argEnd);
    }
    ExpectSymbol(")");
    ExpectSymbol(";");
    return s;
  }

  // Finds, at parenthesis depth 0, the first INTO and then the first FROM after it; an INTO inside
  // a subquery is not taken. The targets between them are removed from the SQL by the hole. For
  // example, "SELECT a INTO x FROM t" becomes "SELECT a", a space, then "FROM t", with x bound to
  // the first column.
  StmtPtr ParseSelectInto() {
    auto s = Start(Peek(), std::make_unique<SqlStmt>(StmtKind::SelectInto));
    std::size_t from = pos_, to = StatementEnd();
    std::size_t into = to, fromKeyword = to;
    int depth = 0;
    for (std::size_t i = from; i < to; ++i) {
      const Token& t = tokens_[i];
      if (t.IsSymbol("("))
        ++depth;
      else if (t.IsSymbol(")"))
        --depth;
      else if (depth == 0 && into == to && t.IsKeyword("INTO"))
        into = i;
      else if (depth == 0 && into != to && t.IsKeyword("FROM")) {
        fromKeyword = i;
        break;
      }
    }
    if (into == to)
      FailAt(tokens_[from], "PLS-00428: an INTO clause is expected in this SELECT statement");
    if (fromKeyword == to)
      Fail(tokens_[to], "from");
    // The tokens after INTO must alternate target and comma. Each target is a bind or a
    // non-constant scalar, so a record or a FOR counter is refused with PLS-00403.
    for (std::size_t i = into + 1; i < fromKeyword; ++i) {
      const Token& t = tokens_[i];
      if (t.kind == TokenKind::Bind) {
        s->into.push_back(Target{Target::Kind::Bind, -1, t.text});
      } else if (t.kind == TokenKind::Identifier && !IsReserved(t)) {
        const Symbol* sym = Lookup(t.text);
        if (!sym)
          FailAt(t, "PLS-00201: identifier '" + t.text + "' must be declared");
        if (sym->kind != Symbol::Kind::Scalar || sym->constant)
          FailAt(t, "PLS-00403: expression '" + t.text +
                        "' cannot be used as an INTO-target of a SELECT/FETCH "
                        "statement");
        s->into.push_back(Target{Target::Kind::Scalar, sym->slot, {}});
      } else {
        Fail(t, "an identifier");
      }
      if (i + 1 < fromKeyword) {
        ++i;
        if (!tokens_[i].IsSymbol(","))
          Fail(tokens_[i], ", from");
      }
    }
    if (s->into.empty())
      Fail(tokens_[fromKeyword], "an identifier");
    s->sql = BuildSql(from, to, into, fromKeyword, false);
    pos_ = to;
    ExpectSymbol(";");
    return s;
  }

  // The routine name may be dotted, as in pkg.proc. A name that resolves to a declared symbol
  // cannot be called. Named arguments ("p => v") may follow positional ones but not the other way
  // round.
  StmtPtr ParseCall() {
    const Token& first = Peek();
    auto s = Start(first, std::make_unique<CallStmt>());
    s->routine = Next().text;
    while (Peek().IsSymbol(".")) {
      Next();
      const Token& part = Peek();
      if (part.kind != TokenKind::Identifier)
        Fail(part, "an identifier");
      s->routine += "." + Next().text;
    }
    if (Lookup(s->routine))
      FailAt(first, "PLS-00221: '" + s->routine + "' is not a procedure or is undefined");
    if (Peek().IsSymbol("(")) {
      Next();
      auto argEnd = [](const Token& x) { return x.IsSymbol(",") || x.IsSymbol(")"); };
      if (!Peek().IsSymbol(")")) {
        for (;;) {
          CallStmt::Arg arg;
          if (Peek().kind == TokenKind::Identifier && Peek(1).IsSymbol("=>")) {
            arg.name = Next().text;
            Next();
          } else if (!s->args.empty() && !s->args.back().name.empty()) {
            FailAt(Peek(), "PLS-00312: a positional parameter association may not follow a named association");
          }
          arg.value = ParseExpr(argEnd);
          // An argument that is only a bind, or only a non-constant scalar variable, is marked
          // assignable and given a target, so an OUT parameter can write back into it.
          if (arg.value.shape == Expr::Shape::Bind) {
            arg.assignable = true;
            arg.target = Target{Target::Kind::Bind, -1, arg.value.literal};
          } else if (arg.value.shape == Expr::Shape::Ref && arg.value.ref.kind == Ref::Kind::Scalar &&
                     !constantSlots_.count(arg.value.ref.slot)) {
            arg.assignable = true;
            arg.target = Target{Target::Kind::Scalar, arg.value.ref.slot, {}};
          }
          s->args.push_back(std::move(arg));
          if (!Peek().IsSymbol(","))
            break;
          Next();
        }
      }
      ExpectSymbol(")");
    }
    ExpectSymbol(";");
    return s;
  }

  // ---- SQL text -------------------------------------------------------------------------------------------
  // The token after the last one of the statement that starts here: its ";" at depth 0.
  std::size_t StatementEnd() const {
    // Only parentheses are counted, so a ";" inside a subquery's parentheses is skipped. A ";"
    // inside a string is part of a String token and never seen as a symbol.
    int depth = 0;
    for (std::size_t i = pos_; i < tokens_.size(); ++i) {
      const Token& t = tokens_[i];
      if (t.kind == TokenKind::End)
        Fail(t, ";");
      if (t.IsSymbol("("))
        ++depth;
      else if (t.IsSymbol(")"))
        --depth;
      else if (depth == 0 && t.IsSymbol(";"))
        return i;
    }
    Fail(tokens_.back(), ";");
  }

  // open must index a "(". For "( a ( b ) )" the count goes 1, 2, 1, 0 and the last ")" is
  // returned. An unmatched "(" fails at the end token.
  std::size_t MatchingParen(std::size_t open) const {
    int depth = 0;
    for (std::size_t i = open; i < tokens_.size(); ++i) {
      if (tokens_[i].IsSymbol("("))
        ++depth;
      else if (tokens_[i].IsSymbol(")") && --depth == 0)
        return i;
      else if (tokens_[i].kind == TokenKind::End)
        Fail(tokens_[i], ")");
    }
    Fail(tokens_.back(), ")");
  }

  // An expression from here to the first token at depth 0 (parentheses and CASE ... END) that `stop` accepts.
  template <typename Stop> Expr ParseExpr(Stop stop) {
    // The scan runs ahead without moving pos_ and sets it only once the expression is accepted. An
    // unmatched ")" at depth 0 ends an argument. ";", LOOP and THEN at depth 0 always end the
    // expression, even when stop does not accept them.
    std::size_t from = pos_;
    int depth = 0, cases = 0;
    std::size_t i = pos_;
    for (;; ++i) {
      const Token& t = tokens_[i];
      if (t.kind == TokenKind::End)
        break;
      if (depth == 0 && cases == 0 && stop(t))
        break;
      if (t.IsSymbol("("))
        ++depth;
      else if (t.IsSymbol(")")) {
        if (depth == 0)
          break;
        --depth;
      } else if (t.IsKeyword("CASE"))
        ++cases;
      else if (t.IsKeyword("END") && cases > 0)
        --cases;
      else if (depth == 0 && cases == 0 && (t.IsSymbol(";") || t.IsKeyword("LOOP") || t.IsKeyword("THEN")))
        break; // a statement boundary the expression may not cross
    }
    // An empty expression fails, and so does one cut off by the end token unless stop accepts that
    // token.
    if (i == from || (tokens_[i].kind == TokenKind::End && !stop(tokens_[i])))
      Fail(tokens_[i], "( - + case mod new not null <an identifier> <a double-quoted delimited-identifier> "
                       "<a bind variable> <a number> <a single-quoted SQL string>");
    pos_ = i;
    Expr e;
    e.sql = BuildSql(from, i, i, i, true);
    // source is the expression exactly as written, from its first token's start to its last
    // token's end.
    e.source = std::string(src_.substr(tokens_[from].begin, tokens_[i - 1].end - tokens_[from].begin));
    std::size_t n = i - from;
    const Token& a = tokens_[from];
    // Simple shapes are recognised so they can be used without running SQL. A single literal, a
    // bind, NULL, or TRUE/FALSE (left without refs because ResolveName rewrote them to 1/0). A
    // lone identifier becomes a Ref when BuildSql turned it into exactly one bind: a variable,
    // SQLCODE or SQLERRM. '' gives the Null shape, as in Oracle. "-5" is a negative Number.
    if (n == 1) {
      if (a.kind == TokenKind::Number) {
        e.shape = Expr::Shape::Number;
        e.literal = a.text;
      } else if (a.kind == TokenKind::String) {
        e.shape = a.text.empty() ? Expr::Shape::Null : Expr::Shape::String;
        e.literal = a.text;
      } else if (a.kind == TokenKind::Bind) {
        e.shape = Expr::Shape::Bind;
        e.literal = a.text;
      } else if (a.IsKeyword("NULL")) {
        e.shape = Expr::Shape::Null;
      } else if (a.kind == TokenKind::Identifier && e.sql.refs.size() == 1) {
        e.shape = Expr::Shape::Ref;
        e.ref = e.sql.refs[0].ref;
      } else if ((a.IsKeyword("TRUE") || a.IsKeyword("FALSE")) && e.sql.refs.empty()) {
        e.shape = Expr::Shape::Boolean;
        e.boolean = a.IsKeyword("TRUE");
      }
    } else if (n == 2 && a.IsSymbol("-") && tokens_[from + 1].kind == TokenKind::Number) {
      e.shape = Expr::Shape::Number;
      e.literal = "-" + tokens_[from + 1].text;
    } else if (n == 3 && e.sql.refs.size() == 1 && e.sql.text == ":" + e.sql.refs[0].bind) {
      e.shape = Expr::Shape::Ref; // rec.column or SQL%ROWCOUNT
      e.ref = e.sql.refs[0].ref;
    }
    return e;
  }

  // SQL text being written from the source: what lies between replaced tokens is copied as written, and
  // each reference gets one bind however often it is named.
  struct SqlWriter {
    const std::vector<Token>& tokens;
    std::string_view src;
    SqlText out;
    std::size_t cursor;

    // Tokens [i, j) replaced; answers where the replacement stands in the text.
    std::size_t Emit(std::size_t i, std::size_t j, const std::string& replacement) {
      out.text.append(src.substr(cursor, tokens[i].begin - cursor));
      std::size_t at = out.text.size();
      out.text += replacement;
      cursor = tokens[j - 1].end;
      return at;
    }
    // Each distinct reference gets one bind, numbered by first appearance: "x + x + y" becomes
    // ":PLSQL_1 + :PLSQL_1 + :PLSQL_2".
    std::string BindFor(const Ref& ref) {
      for (const BoundRef& b : out.refs)
        if (b.ref == ref)
          return ":" + b.bind;
      out.refs.push_back(BoundRef{"PLSQL_" + std::to_string(out.refs.size() + 1), ref});
      return ":" + out.refs.back().bind;
    }
    // Tokens [i, j) replaced by the bind of a variable or a field, its place kept for the interpreter.
    void EmitUse(std::size_t i, std::size_t j, const Ref& ref, std::string written) {
      std::string bind = BindFor(ref);
      std::size_t at = Emit(i, j, bind);
      std::size_t k = 0;
      while (k < out.refs.size() && ":" + out.refs[k].bind != bind)
        ++k;
      out.uses.push_back({at, bind.size(), k, std::move(written)});
    }
  };

  // The text of tokens [from, to) with tokens [holeFrom, holeTo) left out, names resolved to binds.
  SqlText BuildSql(std::size_t from, std::size_t to, std::size_t holeFrom, std::size_t holeTo, bool expression) {
    // Tokens [holeFrom, holeTo) are replaced by one space. Binds written in the source are kept in
    // the text as they are and listed once each in blockBinds. Identifiers go to ResolveName,
    // except the columns of an INSERT's column list.
    SqlWriter w{tokens_, src_, {}, tokens_[from].begin};
    w.out.line = tokens_[from].line;
    w.out.column = tokens_[from].column;
    const bool isInsert = !expression && tokens_[from].IsKeyword("INSERT");
    const bool isUpdate = !expression && tokens_[from].IsKeyword("UPDATE");
    std::size_t keepFrom = to, keepTo = to; // an INSERT's column list: names of columns, never variables
    bool inSet = false;
    int depth = 0;
    for (std::size_t i = from; i < to; ++i) {
      if (i == holeFrom) {
        w.Emit(i, holeTo, " ");
        // Jumps to the last hole token; the loop's ++i then resumes right after the hole.
        i = holeTo - 1;
        continue;
      }
      const Token& t = tokens_[i];
      if (t.IsSymbol("("))
        ++depth;
      else if (t.IsSymbol(")"))
        --depth;
      if (t.kind == TokenKind::Bind) {
        if (std::find(w.out.blockBinds.begin(), w.out.blockBinds.end(), t.text) == w.out.blockBinds.end())
          w.out.blockBinds.push_back(t.text);
        continue;
      }
      if (t.kind != TokenKind::Identifier)
        continue;
      // Found once, at the first INTO. keepFrom is the "(" of the column list, so only tokens
      // strictly between it and keepTo are spared.
      if (isInsert && keepFrom == to && t.IsKeyword("INTO"))
        keepFrom = InsertColumnList(i, to, keepTo);
      // Only depth-0 SET and WHERE switch modes. Inside SET, "col =" names a target column and is
      // not resolved.
      if (isUpdate && depth == 0 && (t.IsKeyword("SET") || t.IsKeyword("WHERE")))
        inSet = t.IsKeyword("SET");
      if (!(i > keepFrom && i < keepTo))
        i = ResolveName(w, i, i > from ? &tokens_[i - 1] : nullptr, to, inSet);
    }
    // Copies the rest up to the end of the last token; text after it, such as the ";", is not
    // included.
    w.out.text.append(src_.substr(w.cursor, tokens_[to - 1].end - w.cursor));
    // Table names are gathered only when at least one variable or field was bound.
    if (!w.out.uses.empty())
      w.out.tables = Tables(from, to, holeFrom, holeTo);
    return std::move(w.out);
  }

  // The identifier at i within a statement's text, as a bind when it names something of the block's;
  // answers the last token it took.
  std::size_t ResolveName(SqlWriter& w, std::size_t i, const Token* prev, std::size_t to, bool inSet) {
    const Token& t = tokens_[i];
    const Token& next = tokens_[i + 1];
    if (prev && prev->IsSymbol("."))
      return i;
    if (next.IsSymbol("."))
      return RecordField(w, i, to);
    if (t.text == "SQL" && next.IsSymbol("%") && i + 2 < to)
      return CursorAttribute(w, i);
    // a function's name, an UPDATE's target column, an alias
    if (next.IsSymbol("(") ||
        (next.IsSymbol("=") && inSet && prev && (prev->IsKeyword("SET") || prev->IsSymbol(","))) ||
        (prev && prev->IsKeyword("AS")))
      return i;
    if (const Symbol* s = Lookup(t.text)) {
      if (s->kind == Symbol::Kind::Scalar)
        w.EmitUse(i, i + 1, Ref{Ref::Kind::Scalar, s->slot, {}}, std::string(src_.substr(t.begin, t.end - t.begin)));
      return i;
    }
    // SQLCODE and SQLERRM are bound only when no block symbol has that name, as the lookup above
    // returns first.
    if (t.text == "SQLCODE")
      w.Emit(i, i + 1, w.BindFor(Ref{Ref::Kind::SqlCode, -1, {}}));
    else if (t.text == "SQLERRM")
      w.Emit(i, i + 1, w.BindFor(Ref{Ref::Kind::SqlErrm, -1, {}}));
    else if (t.text == "TRUE")
      w.Emit(i, i + 1, "1");
    else if (t.text == "FALSE")
      w.Emit(i, i + 1, "0");
    return i;
  }

  // rec.field of a record of the block, at i; anything else dotted stays as written.
  std::size_t RecordField(SqlWriter& w, std::size_t i, std::size_t to) {
    const Symbol* s = Lookup(tokens_[i].text);
    const Token& field = tokens_[i + 2];
    if (!(s && s->kind == Symbol::Kind::Record && i + 2 < to &&
          (field.kind == TokenKind::Identifier || field.kind == TokenKind::Quoted)))
      return i;
    w.EmitUse(i, i + 3, Ref{Ref::Kind::Field, s->slot, field.text}, {});
    return i + 2;
  }

  // SQL%ROWCOUNT, SQL%FOUND, SQL%NOTFOUND, SQL%ISOPEN at i.
  std::size_t CursorAttribute(SqlWriter& w, std::size_t i) {
    const std::string& attr = tokens_[i + 2].text;
    Ref::Kind kind;
    if (attr == "ROWCOUNT")
      kind = Ref::Kind::RowCount;
    else if (attr == "FOUND")
      kind = Ref::Kind::Found;
    else if (attr == "NOTFOUND")
      kind = Ref::Kind::NotFound;
    else if (attr == "ISOPEN") {
      w.Emit(i, i + 3, "0"); // the implicit cursor is always closed
      return i + 2;
    } else
      FailAt(tokens_[i + 2], "PLS-00208: identifier '" + attr + "' is not a legal cursor attribute");
    w.Emit(i, i + 3, w.BindFor(Ref{kind, -1, {}}));
    return i + 2;
  }

  // The tables named after FROM and JOIN, and the target of an UPDATE or a DELETE, in tokens [from, to).
  std::vector<std::string> Tables(std::size_t from, std::size_t to, std::size_t holeFrom, std::size_t holeTo) const {
    std::vector<std::string> tables;
    auto ends = [](const Token& t) {
      return IsOneOf(t, {"WHERE", "GROUP", "ORDER", "HAVING", "UNION",     "MINUS",  "INTERSECT", "CONNECT",
                         "START", "JOIN",  "INNER", "LEFT",   "RIGHT",     "FULL",   "CROSS",     "NATURAL",
                         "ON",    "USING", "SET",   "FOR",    "RETURNING", "VALUES", "SELECT",    "FROM"});
    };
    // One item at i: a (qualified) name or a parenthesized query, then an optional alias; answers the next token.
    auto item = [&](std::size_t i) {
      // A parenthesised subquery is skipped whole and records no name; its own FROM is still
      // visited by the outer loop.
      if (i >= to)
        return i;
      if (tokens_[i].IsSymbol("("))
        i = MatchingParen(i) + 1;
      else if (tokens_[i].kind == TokenKind::Identifier || tokens_[i].kind == TokenKind::Quoted) {
        std::string name = tokens_[i++].text;
        while (i + 1 < to && tokens_[i].IsSymbol(".") &&
               (tokens_[i + 1].kind == TokenKind::Identifier || tokens_[i + 1].kind == TokenKind::Quoted)) {
          name += "." + tokens_[i + 1].text;
          i += 2;
        }
        tables.push_back(std::move(name));
      }
      if (i < to && (tokens_[i].kind == TokenKind::Identifier || tokens_[i].kind == TokenKind::Quoted) &&
          !ends(tokens_[i]))
        ++i; // alias
      return i;
    };
    for (std::size_t i = from; i < to; ++i) {
      if (i >= holeFrom && i < holeTo)
        continue;
      const Token& t = tokens_[i];
      if (t.IsKeyword("FROM")) {
        std::size_t j = item(i + 1);
        while (j < to && tokens_[j].IsSymbol(","))
          j = item(j + 1);
      } else if (t.IsKeyword("JOIN") || (i == from && (t.IsKeyword("UPDATE") || t.IsKeyword("DELETE")))) {
        if (!tokens_[i + 1].IsKeyword("FROM"))
          item(i + 1);
      }
    }
    return tables;
  }

  // After INSERT ... INTO at `into`: the "(" of the column list (its tokens run to `close`), or `to`.
  std::size_t InsertColumnList(std::size_t into, std::size_t to, std::size_t& close) const {
    std::size_t i = into + 1;
    if (i < to && (tokens_[i].kind == TokenKind::Identifier || tokens_[i].kind == TokenKind::Quoted))
      ++i;
    while (i + 1 < to && tokens_[i].IsSymbol(".")) // schema.table
      i += 2;
    if (i < to && tokens_[i].kind == TokenKind::Identifier && !IsOneOf(tokens_[i], {"VALUES", "SELECT", "WITH"}))
      ++i; // alias
    if (i < to && tokens_[i].IsSymbol("(") && !IsOneOf(tokens_[i + 1], {"SELECT", "WITH"})) {
      close = MatchingParen(i);
      return i;
    }
    return to;
  }

  // A view of the caller's source: the token offsets and the copied SQL text rely on it staying
  // alive during Run.
  std::string_view src_;
  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  Program program_;
  // One map per open block or FOR loop, innermost last. Pushes and pops pair up in ParseBlock and
  // ParseFor.
  std::vector<std::map<std::string, Symbol>> scopes_;
  std::set<int> constantSlots_;
  // Counts the open loop bodies; EXIT is legal only while it is above zero.
  int loopDepth_ = 0;
  // Counts the ParseStatements frames currently open, limited to MaxNesting.
  int nesting_ = 0;
  // Counts the handler bodies being parsed, so a bare RAISE can be accepted inside one.
  int handlerDepth_ = 0;
};

} // namespace

// Throws ParseError for lexical and syntax errors alike.
Program Parse(std::string_view source) {
  return Parser(source).Run();
}

// 0 means the name is not predefined, and ParseHandler and ParseRaise rely on that. The lookup
// matches exact upper-case names, as the lexer produces them.
int PredefinedExceptionCode(std::string_view name) {
  static const std::map<std::string_view, int> codes = {
      {"NO_DATA_FOUND", 1403},  {"TOO_MANY_ROWS", 1422},    {"DUP_VAL_ON_INDEX", 1},     {"ZERO_DIVIDE", 1476},
      {"INVALID_NUMBER", 1722}, {"VALUE_ERROR", 6502},      {"INVALID_CURSOR", 1001},    {"CURSOR_ALREADY_OPEN", 6511},
      {"PROGRAM_ERROR", 6501},  {"STORAGE_ERROR", 6500},    {"TIMEOUT_ON_RESOURCE", 51}, {"LOGIN_DENIED", 1017},
      {"NOT_LOGGED_ON", 1012},  {"ROWTYPE_MISMATCH", 6504}, {"CASE_NOT_FOUND", 6592},
  };
  auto found = codes.find(name);
  return found == codes.end() ? 0 : found->second;
}

} // namespace kelda::engine::plsql
