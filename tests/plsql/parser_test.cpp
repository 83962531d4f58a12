// What the parser hands the engine: the block's SQL as written, with only the references made binds.
#include "platform/engine/internal/plsql_parser.h"

#include <gtest/gtest.h>

#include <string>

using namespace kelda::engine::plsql;

namespace {

// The SQL of the last statement of the block's body (inside a cursor loop, of its body; with `query`, the
// loop's query).
SqlText LastSql(const std::string& block, bool query = false) {
  Program p = Parse(block);
  const Stmt* s = p.root->body.back().get();
  while (s->kind == StmtKind::ForQuery) {
    auto& loop = static_cast<const ForQueryStmt&>(*s);
    if (query)
      return loop.query;
    s = loop.body.back().get();
  }
  return static_cast<const SqlStmt&>(*s).sql;
}

TEST(ParsedSql, OnlyReferencesBecomeBinds) {
  struct Case {
    const char* block;
    const char* sql;
  } cases[] = {
      // variables anywhere in expressions; strings, comments and qualified names untouched
      {"DECLARE v NUMBER; BEGIN UPDATE /*PRG# 6111*/ T SET C = v + 1 WHERE X = 'v' AND T.V = v -- v\n; END;",
       "UPDATE /*PRG# 6111*/ T SET C = :PLSQL_1 + 1 WHERE X = 'v' AND T.V = :PLSQL_1"},
      // column lists and SET targets name columns; function names and aliases are not variables
      {"DECLARE codigo NUMBER; nvl NUMBER; BEGIN INSERT INTO S.T (CODIGO, NOME) VALUES (codigo, NVL(codigo, 0)); "
       "END;",
       "INSERT INTO S.T (CODIGO, NOME) VALUES (:PLSQL_1, NVL(:PLSQL_1, 0))"},
      {"DECLARE nome VARCHAR2(9); BEGIN UPDATE T SET NOME = nome, X = (SELECT nome AS nome FROM DUAL) WHERE 1 = 1; "
       "END;",
       "UPDATE T SET NOME = :PLSQL_1, X = (SELECT :PLSQL_1 AS nome FROM DUAL) WHERE 1 = 1"},
      // record fields, the block's own binds, implicit-cursor attributes
      {"BEGIN FOR r IN (SELECT A FROM T) LOOP DELETE T WHERE A = r.a AND B = :b AND C = SQL%ROWCOUNT; END LOOP; END;",
       "DELETE T WHERE A = :PLSQL_1 AND B = :b AND C = :PLSQL_2"},
      // SELECT ... INTO loses its INTO clause
      {"DECLARE a NUMBER; b NUMBER; BEGIN SELECT X, Y INTO a, b FROM T WHERE Z = a; END;",
       "SELECT X, Y   FROM T WHERE Z = :PLSQL_1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LastSql(c.block).text, c.sql) << c.block;
  // a cursor loop's query sees the variables of the enclosing block, not the record it defines
  EXPECT_EQ(
      LastSql("DECLARE r NUMBER := 1; BEGIN FOR r IN (SELECT A FROM T WHERE B = r) LOOP NULL; END LOOP; END;", true)
          .text,
      "SELECT A FROM T WHERE B = :PLSQL_1");
}

TEST(ParsedSql, RemembersWhatEachBindStandsFor) {
  SqlText sql = LastSql("DECLARE x NUMBER; y NUMBER; BEGIN FOR r IN (SELECT 1 A FROM DUAL) LOOP "
                        "UPDATE T SET A = y WHERE B = r.\"Campo\" AND C = x AND D = y AND E = :Emp; END LOOP; END;");
  ASSERT_EQ(sql.refs.size(), 3u);
  EXPECT_EQ(sql.refs[0].ref.kind, Ref::Kind::Scalar);
  EXPECT_EQ(sql.refs[0].ref.slot, 1);
  EXPECT_EQ(sql.refs[1].ref.kind, Ref::Kind::Field);
  EXPECT_EQ(sql.refs[1].ref.field, "Campo");
  EXPECT_EQ(sql.refs[2].ref.slot, 0);
  EXPECT_EQ(sql.blockBinds, std::vector<std::string>{"Emp"});
}

TEST(ParsedSql, ScopesEndWithTheirBlock) {
  // The inner block's x hides the outer one, and is gone after its END.
  Program p = Parse("DECLARE x NUMBER; BEGIN DECLARE x NUMBER; BEGIN DELETE T WHERE A = x; END; "
                    "DELETE T WHERE A = x; END;");
  auto& inner = static_cast<const BlockStmt&>(*p.root->body[0]);
  auto& innerDelete = static_cast<const SqlStmt&>(*inner.body[0]);
  auto& outerDelete = static_cast<const SqlStmt&>(*p.root->body[1]);
  EXPECT_EQ(innerDelete.sql.refs[0].ref.slot, 1);
  EXPECT_EQ(outerDelete.sql.refs[0].ref.slot, 0);
  EXPECT_THROW(Parse("BEGIN DECLARE y NUMBER; BEGIN NULL; END; y := 1; END;"), ParseError);
}

TEST(ParsedSql, ExpressionsEndAtTheirKeywordOutsideParenthesesAndCase) {
  Program p = Parse("BEGIN IF CASE WHEN :a > 0 THEN 1 ELSE 0 END = 1 AND (SELECT 1 FROM DUAL) = 1 THEN NULL; END IF; "
                    "END;");
  auto& s = static_cast<const IfStmt&>(*p.root->body[0]);
  EXPECT_EQ(s.branches[0].condition.sql.text, "CASE WHEN :a > 0 THEN 1 ELSE 0 END = 1 AND (SELECT 1 FROM DUAL) = 1");
  EXPECT_EQ(s.branches[0].condition.shape, Expr::Shape::Sql);
}

TEST(ParsedSql, LiteralsAndLoneReferencesSkipTheEngine) {
  Program p = Parse("DECLARE v NUMBER; BEGIN v := -2.5; v := 'x'; v := ''; v := NULL; v := v; v := :b; v := TRUE; "
                    "v := v + 1; END;");
  const Expr::Shape shapes[] = {Expr::Shape::Number, Expr::Shape::String, Expr::Shape::Null,    Expr::Shape::Null,
                                Expr::Shape::Ref,    Expr::Shape::Bind,   Expr::Shape::Boolean, Expr::Shape::Sql};
  ASSERT_EQ(p.root->body.size(), std::size(shapes));
  for (std::size_t i = 0; i < std::size(shapes); ++i)
    EXPECT_EQ(static_cast<const AssignStmt&>(*p.root->body[i]).value.shape, shapes[i]) << i;
  EXPECT_EQ(static_cast<const AssignStmt&>(*p.root->body[0]).value.literal, "-2.5");
}

} // namespace
