/*
 * Tests the SQL parameter parser and the helpers built on it. ParseSQL turns statement text into
 * the text sent to the engine plus the parameter names it found, and TParams keeps a TParam for
 * each name. IsBlankSQL and IsPLSQLBlock sort text before it runs, and SplitUpdate breaks an
 * UPDATE into its table, its assignments and its WHERE.
 */
#include "platform/db/params.h"
#include "platform/db/sql_parser.h"
#include "platform/sys/exceptions.h"

#include <gtest/gtest.h>

using namespace kelda;

namespace {

// One parser input, the text expected back, and the names expected in order of first appearance.
struct ParseCase {
  const char* sql;
  const char* sent;
  std::vector<std::string> names;
};

// Markers inside quoted literals or double-quoted identifiers are not parameters, but markers in
// ordinary comments are. In a BLK comment "::" becomes ":" and names nothing. ":=" and a colon at
// the very end name nothing, and an apostrophe inside a comment opens no literal. Names match
// regardless of case and keep their first spelling, so Id, ID and id give just "Id".
TEST(SqlParameters, MarkersCommentsLiteralsAndDoubledColons) {
  const ParseCase cases[] = {
      {"SELECT * FROM T WHERE A = :A AND B = :b", "SELECT * FROM T WHERE A = :A AND B = :b", {"A", "b"}},
      {"WHERE X = :1 AND Y = :2", "WHERE X = :1 AND Y = :2", {"1", "2"}},
      {"WHERE A = :Id OR B = :ID OR C = :id", "WHERE A = :Id OR B = :ID OR C = :id", {"Id"}},
      {"WHERE A = ':NOT_A_PARAM' AND B = 'it''s :x'", "WHERE A = ':NOT_A_PARAM' AND B = 'it''s :x'", {}},
      {"SELECT 1 \"A:B\" FROM DUAL", "SELECT 1 \"A:B\" FROM DUAL", {}},
      {"/* AND A = :HIDDEN */ WHERE B = :B", "/* AND A = :HIDDEN */ WHERE B = :B", {"HIDDEN", "B"}},
      {"-- filter :LINE\nWHERE B = 1", "-- filter :LINE\nWHERE B = 1", {"LINE"}},
      {"/*BLK(R) AND A = ::P BLK(R)*/", "/*BLK(R) AND A = :P BLK(R)*/", {}},
      {"SELECT TO_CHAR(D, 'HH24::MI') FROM T", "SELECT TO_CHAR(D, 'HH24::MI') FROM T", {}},
      {"BEGIN X := :V; END;", "BEGIN X := :V; END;", {"V"}},
      {"/* don't */ WHERE A = :A", "/* don't */ WHERE A = :A", {"A"}},
      {"WHERE A = :", "WHERE A = :", {}},
  };
  for (const auto& c : cases) {
    // Labels any failure with the input, since every case runs inside one test.
    SCOPED_TRACE(c.sql);
    db::TParsedSQL parsed = db::ParseSQL(c.sql);
    EXPECT_EQ(parsed.Text, c.sent);
    EXPECT_EQ(parsed.Names, c.names);
  }
}

// Only whitespace and comments count as blank. A block is recognised by BEGIN or DECLARE after
// leading comments, in any case, but not by a column name that merely starts with BEGIN.
TEST(SqlParameters, BlankStatementsAndBlocks) {
  EXPECT_TRUE(db::IsBlankSQL(""));
  EXPECT_TRUE(db::IsBlankSQL("  /* inserido para permitir alterar */ \r\n"));
  EXPECT_TRUE(db::IsBlankSQL("-- nada\n/* nada */"));
  EXPECT_FALSE(db::IsBlankSQL("/* x */ DELETE T"));
  EXPECT_TRUE(db::IsPLSQLBlock("/*PRG# 1*/ begin null; end;"));
  EXPECT_TRUE(db::IsPLSQLBlock("DECLARE X NUMBER; BEGIN NULL; END;"));
  EXPECT_FALSE(db::IsPLSQLBlock("UPDATE T SET BEGIN_DATE = 1"));
}

// Names match regardless of case, so "b" keeps the string value and type given through "B" and
// takes the new spelling. C is new and unbound. A is gone, so FindParam answers null while
// ParamByName throws.
TEST(SqlParameters, ReparsingKeepsTheValuesOfNamesThatRemain) {
  TParams params;
  params.ParseSQL("WHERE A = :A AND B = :B", true);
  params.ParamByName("a")->SetAsInteger(7);
  params.ParamByName("B")->SetAsString("x");
  params.ParseSQL("WHERE B = :b AND C = :C", true);
  ASSERT_EQ(params.Count(), 2);
  EXPECT_EQ(params[0]->Name(), "b");
  EXPECT_EQ(params[0]->AsString(), "x");
  EXPECT_EQ(params[0]->DataType(), ftString);
  EXPECT_FALSE(params[1]->Bound());
  EXPECT_EQ(params.FindParam("A"), nullptr);
  EXPECT_THROW(params.ParamByName("A"), EDatabaseError);
}

TEST(SqlParameters, TypedValues) {
  TParam p("X");
  p.SetAsFloat(2.5);
  EXPECT_EQ(p.DataType(), ftFloat);
  // The float is rendered with a decimal comma.
  EXPECT_EQ(p.AsString(), "2,5");
  p.SetAsDateTime(EncodeDate(2024, 1, 31));
  EXPECT_EQ(VarType(p.Value()), varDate);
  p.SetAsBlob(std::string("\0\1\2", 3));
  EXPECT_TRUE(p.IsBlob());
  EXPECT_EQ(p.AsBlob().size(), 3u);
  p.Clear();
  EXPECT_TRUE(p.IsNull());
  TParam q("Y");
  q.SetValue(Variant(std::int64_t{5}));
  // An int64 value makes the parameter ftLargeint.
  EXPECT_EQ(q.DataType(), ftLargeint);
}

} // namespace

namespace {

// An update taken apart at its top level: commas, equal signs and keywords inside literals, comments and
// parentheses belong to the part that holds them; shapes with no single target per assignment are no such
// statement.
TEST(SqlUpdateStatement, TopLevelPartsAsWritten) {
  // The leading comment is skipped and the table keeps its alias. A comma, "=" or WHERE inside a
  // literal or parentheses stays in its value. Only the start of the third value is checked, and
  // the trailing semicolon does not reach Where.
  db::TUpdateStatement u = db::SplitUpdate(
      "  /* gravação */ UPDATE KELDA.ITEM I\n   SET I.NAME = 'a, b = c WHERE d',\n       PRICE = NVL(:PRICE, (SELECT "
      "MAX(P) FROM T WHERE X = 1)),\n       CODE = :CODE -- comentário, com vírgula\n WHERE ID = :OLD_ID OR ID = -1;");
  EXPECT_EQ(u.Table, "KELDA.ITEM I");
  ASSERT_EQ(u.Sets.size(), 3u);
  EXPECT_EQ(u.Sets[0].Target, "I.NAME");
  EXPECT_EQ(u.Sets[0].Value, "'a, b = c WHERE d'");
  EXPECT_EQ(u.Sets[1].Target, "PRICE");
  EXPECT_EQ(u.Sets[1].Value, "NVL(:PRICE, (SELECT MAX(P) FROM T WHERE X = 1))");
  EXPECT_EQ(u.Sets[2].Target, "CODE");
  EXPECT_EQ(u.Sets[2].Value.substr(0, 5), ":CODE");
  EXPECT_EQ(u.Where, "ID = :OLD_ID OR ID = -1");

  // Lowercase keywords are accepted, and a missing WHERE leaves Where empty.
  u = db::SplitUpdate("update t set a = :a");
  EXPECT_EQ(u.Table, "t");
  ASSERT_EQ(u.Sets.size(), 1u);
  EXPECT_EQ(u.Where, "");

  // An empty Table marks anything that is not a plain single-target update: a block, a tuple
  // assignment, RETURNING, DELETE, an unclosed parenthesis, a missing target or a SELECT.
  for (const char* other : {"BEGIN UPDATE T SET A = 1; END;", "UPDATE T SET (A, B) = (SELECT 1, 2 FROM DUAL)",
                            "UPDATE T SET A = 1 WHERE B = 2 RETURNING A INTO :X", "DELETE FROM T WHERE A = 1",
                            "UPDATE T SET A = (1", "UPDATE T SET = 1", "SELECT 1 FROM DUAL"})
    EXPECT_TRUE(db::SplitUpdate(other).Table.empty()) << other;
}

} // namespace
