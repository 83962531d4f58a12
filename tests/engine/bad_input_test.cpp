// Text no caller should send: the engine answers an Oracle error, never crashes, hangs or lets another
// exception out. The shapes here are the ones fuzzing found.

#include "engine_test_util.h"

#include <gtest/gtest.h>

#include <string>

namespace kelda {
namespace {

using test::ErrorCode;

// Concatenates piece the given number of times. Zero or fewer times gives an empty string.
std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += piece;
  return out;
}

// The code a statement or block raises; 0 when it runs; -1 when something other than an EOracleError leaves.
int ErrorNumber(Session& s, const std::string& text) {
  // Any exception other than the Oracle error that ErrorCode turns into a code becomes -1, so the
  // case fails on its own instead of aborting the test.
  try {
    return ErrorCode(s, text);
  } catch (...) {
    return -1;
  }
}

// The statement text and the code expected from it, with 0 meaning it must run.
struct BadInputCase {
  std::string text;
  int code;
};

class BadInputTest : public ::testing::Test {
protected:
  // Each test gets a fresh session and a table with narrow columns, three digits and three
  // characters.
  void SetUp() override { session.Execute("CREATE TABLE KELDA.T (N NUMBER(3), S VARCHAR2(3), D DATE)"); }
  void Check(const std::vector<BadInputCase>& cases) {
    for (const auto& c : cases) {
      // Cases run to thousands of characters, so only the first 120 label a failure.
      SCOPED_TRACE(c.text.substr(0, 120));
      EXPECT_EQ(ErrorNumber(session, c.text), c.code);
    }
  }
  Session session;
};

// Expressions, subqueries, CASE, unary minus, NOT, and blocks, IF and LOOP nested thousands deep
// are refused, with InvalidSql for SQL and BlockParse for blocks. Nesting of 20 to 40 must still
// run, so the limit sits between these depths.
TEST_F(BadInputTest, DeepNestingIsRefusedBeforeTheStackEnds) {
  auto select = [](const std::string& expression) { return "SELECT " + expression + " FROM DUAL"; };
  Check({
      {select(Repeat("(", 3000) + "1" + Repeat(")", 3000)), ora::InvalidSql},
      {select(Repeat("NVL(", 2000) + "1" + Repeat(", 2)", 2000)), ora::InvalidSql},
      {select(Repeat("(SELECT ", 1500) + "1" + Repeat(" FROM DUAL)", 1500)), ora::InvalidSql},
      {select(Repeat("CASE WHEN 1 = 1 THEN ", 2000) + "1" + Repeat(" END", 2000)), ora::InvalidSql},
      {select(Repeat("- ", 5000) + "1"), ora::InvalidSql},
      {"SELECT 1 FROM DUAL WHERE " + Repeat("NOT ", 5000) + "1 = 1", ora::InvalidSql},
      {Repeat("BEGIN ", 3000) + "NULL;" + Repeat(" END;", 3000), ora::BlockParse},
      {"BEGIN " + Repeat("IF 1 = 1 THEN ", 3000) + "NULL;" + Repeat(" END IF;", 3000) + " END;", ora::BlockParse},
      {"BEGIN " + Repeat("LOOP ", 3000) + "EXIT;" + Repeat(" END LOOP;", 3000) + " END;", ora::BlockParse},
      // What works today keeps working: modest nesting.
      {select(Repeat("(", 40) + "1" + Repeat(")", 40)), 0},
      {select(Repeat("NVL(", 30) + "1" + Repeat(", 2)", 30)), 0},
      {Repeat("BEGIN ", 20) + "NULL;" + Repeat(" END;", 20), 0},
  });
}

// Huge or fractional lengths, precision 39 and scale 200 each get their own code. Sequence bounds
// with too many digits or in exponent form are invalid numbers, and 1e400 overflows. Pad strings
// made only of UTF-8 continuation bytes still run.
TEST_F(BadInputTest, SizesAndNumbersOutOfRange) {
  Check({
      {"CREATE TABLE KELDA.A (C VARCHAR2(99999999999))", ora::ColumnTooLong},
      {"CREATE TABLE KELDA.A (C VARCHAR2(.5))", ora::ColumnTooLong},
      {"CREATE TABLE KELDA.A (C NUMBER(99999999999))", ora::PrecisionOutOfRange},
      {"CREATE TABLE KELDA.A (C NUMBER(39))", ora::PrecisionOutOfRange},
      {"CREATE TABLE KELDA.A (C NUMBER(10, 200))", ora::ScaleOutOfRange},
      {"CREATE SEQUENCE KELDA.SQ START WITH 99999999999999999999999", ora::InvalidNumber},
      {"CREATE SEQUENCE KELDA.SQ MAXVALUE 1e5", ora::InvalidNumber},
      {"DECLARE V VARCHAR2(99999999999); BEGIN NULL; END;", ora::BlockParse},
      {"DECLARE V NUMBER(99999999999); BEGIN NULL; END;", ora::BlockParse},
      {"DECLARE V NUMBER(.5); BEGIN NULL; END;", ora::BlockParse},
      {"SELECT '1e400' + 1 FROM DUAL", ora::NumericOverflow},
      {"SELECT 1e400 FROM DUAL", ora::NumericOverflow},
      {"SELECT RPAD('x', 100000000000000000000) FROM DUAL", ora::ColumnTooLong},
      {"SELECT RPAD('x', 99999999999999999999) FROM DUAL", ora::NumericOverflow}, // past what is kept exactly
      {"SELECT RPAD('x', 5, '\x80\x80') FROM DUAL", 0},
      {"SELECT LPAD('x', 5, '\xbf') FROM DUAL", 0},
  });
}

// Date arithmetic past the years a date holds is refused whether selected, formatted or inserted.
TEST_F(BadInputTest, DatesLeavingTheYearsADateHolds) {
  Check({
      {"SELECT SYSDATE + 5000000 FROM DUAL", ora::YearOutOfRange},
      {"SELECT SYSDATE + 1e300 FROM DUAL", ora::YearOutOfRange},
      {"SELECT SYSDATE - 1e300 FROM DUAL", ora::YearOutOfRange},
      {"SELECT TO_CHAR(SYSDATE + 5000000, 'YYYY') FROM DUAL", ora::YearOutOfRange},
      {"INSERT INTO KELDA.T (D) VALUES (SYSDATE + 3000000)", ora::YearOutOfRange},
      {"SELECT SYSDATE + 1 FROM DUAL", 0},
  });
  // A bound date 400 days past 31 December 9999 is refused too, so the check does not depend on
  // SQL arithmetic.
  Params beyond{{"D", Variant::FromDateTime(EncodeDate(9999, 12, 31) + 400)}};
  EXPECT_EQ(ErrorCode(session, "INSERT INTO KELDA.T (D) VALUES (:D)", beyond), ora::YearOutOfRange);
}

// A comment left open at the end, or standing alone, is refused. A chain of 300 concatenations
// runs.
TEST_F(BadInputTest, TextTheLexerAndTheFunctionsRefuse) {
  Check({
      {"SELECT 1 FROM DUAL /*", ora::CommentNotTerminated},
      {"/* nothing after", ora::CommentNotTerminated},
      {"SELECT 1 /* closed */ FROM DUAL", 0},
      {"SELECT " + Repeat("'a' || ", 300) + "'b' FROM DUAL", 0},
  });
  // NULL concatenates as empty, so the length is 200 times "ab" plus "c": 2 × 200 + 1 = 401.
  EXPECT_EQ(test::One(session, "SELECT LENGTH(" + Repeat("'ab' || NULL || ", 200) + "'c') FROM DUAL"), "401");
}

// A registered routine whose body cannot read its text argument as a number is reported as
// ValueError, both in a query and in a PL/SQL assignment.
TEST_F(BadInputTest, ARoutineGivenTextThatIsNoNumberRaisesAValueError) {
  RoutineRegistry registry;
  registry.RegisterFunction(
      "PKG.TWICE", [](Session&, const std::vector<Variant>& a) { return a[0].AsFloat() * 2; }, 1, 1);
  SessionOptions options;
  options.Routines = &registry;
  Session s(options);
  // With a number the routine runs normally: 4 × 2 gives 8.
  EXPECT_EQ(test::One(s, "SELECT PKG.TWICE(4) FROM DUAL"), "8");
  EXPECT_EQ(ErrorCode(s, "SELECT PKG.TWICE('four') FROM DUAL"), ora::ValueError);
  EXPECT_EQ(ErrorCode(s, "DECLARE X NUMBER; BEGIN X := PKG.TWICE('four'); END;"), ora::ValueError);
}

} // namespace

} // namespace kelda
