// Where SQLite's own answer differs from Oracle's, the engine gives Oracle's: each statement here against
// what the server answers (its rows, or the error it raises).

#include "engine_test_util.h"
#include "platform/engine/internal/engine_core.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelda {
namespace {

using test::ErrorCode;
using test::One;
using test::Rows;
using V = std::vector<std::string>;

// A statement paired with the text of its result. An empty expected value means no rows, which is
// also what a statement that changes rows gives.
struct SemanticsCase {
  std::string sql;
  std::string expected; // "a|b" rows joined by ";", or "ORA-nnnnn"
};

class OracleSemanticsTest : public ::testing::Test {
protected:
  // Every test starts from five rows. TXT holds '01234', ' 1234', '77', '5' and '9'. CH holds
  // 'ab', 'x', NULL, 'abcd' and NULL. AMOUNT holds 1.5, 2.25, 0.1, 0.2 and 0.3, with D left null.
  // The clock and the fresh sequence SQ make dates and NEXTVAL values fixed.
  void SetUp() override {
    session.SetClock(std::make_shared<FixedClock>(EncodeDateTime(2026, 12, 15, 14, 30, 45, 0)));
    session.Execute("CREATE TABLE KELDA.T (ID NUMBER(5) NOT NULL, TXT VARCHAR2(10), CH CHAR(4), AMOUNT NUMBER(5,2), "
                    "D DATE)");
    for (const char* values : {"1, '01234', 'ab', 1.5", "2, ' 1234', 'x', 2.25", "3, '77', NULL, 0.1",
                               "4, '5', 'abcd', 0.2", "5, '9', NULL, 0.3"})
      session.Execute(std::string("INSERT INTO KELDA.T (ID, TXT, CH, AMOUNT) VALUES (") + values + ")");
    session.Execute("CREATE SEQUENCE KELDA.SQ");
  }
  // Runs each statement; a statement that changes rows is followed by the query in `then`.
  void Check(const std::vector<SemanticsCase>& cases) {
    // Rows are joined with ';'. An EOracleError becomes its code with five zero-padded digits, so
    // code 1722 reads "ORA-01722". Any other exception escapes and fails the test.
    for (const auto& c : cases) {
      SCOPED_TRACE(c.sql);
      std::string got;
      try {
        std::string joined;
        for (const auto& row : Rows(session, c.sql))
          joined += (joined.empty() ? "" : ";") + row;
        got = joined;
      } catch (const EOracleError& e) {
        char code[16];
        std::snprintf(code, sizeof code, "ORA-%05d", e.Code());
        got = code;
      }
      EXPECT_EQ(got, c.expected);
    }
  }
  Session session;
};

// A number written to a VARCHAR2 column is stored as Oracle's text for it, whether from a literal,
// a bind, an expression or a NUMBER column. 1.50 becomes "1.5", 0.5 becomes ".5", and the bound
// 20.0 becomes "20".
TEST_F(OracleSemanticsTest, NumbersWrittenToTextTakeOraclesTextForThem) {
  session.Execute("CREATE TABLE KELDA.W (S VARCHAR2(20), C CHAR(6))");
  session.Execute("INSERT INTO KELDA.W (S) VALUES (1.50)");
  session.Execute("INSERT INTO KELDA.W (S) VALUES (0.5)");
  session.Execute("INSERT INTO KELDA.W (S) VALUES (-0.25)");
  session.Execute("INSERT INTO KELDA.W (S) VALUES (:V)", {{"V", Variant(20.0)}});
  session.Execute("INSERT INTO KELDA.W (S) VALUES (:V)", {{"V", Variant(2.5)}});
  session.Execute("INSERT INTO KELDA.W (S) VALUES (3 * 0.5)");
  session.Execute("INSERT INTO KELDA.W (S) SELECT AMOUNT FROM KELDA.T WHERE ID = 1");
  EXPECT_EQ(Rows(session, "SELECT S FROM KELDA.W"), (V{"1.5", ".5", "-.25", "20", "2.5", "1.5", "1.5"}));
  // The later WHERE reads S back as '10' and '7.1', which proves UPDATE converts the same way
  // INSERT does, 7.10 included.
  session.Execute("UPDATE KELDA.W SET S = 10.0 WHERE S = '20'");
  session.Execute("UPDATE KELDA.W SET S = :V WHERE S = '2.5'", {{"V", Variant(7.10)}});
  EXPECT_EQ(Rows(session, "SELECT S FROM KELDA.W WHERE S IN ('10', '7.1')"), (V{"10", "7.1"}));
  // CHAR(n) is blank-padded, whatever writes it; a literal meets it blank-padded too.
  session.Execute("INSERT INTO KELDA.W (C) VALUES ('ab')");
  session.Execute("INSERT INTO KELDA.W (C) VALUES (:V)", {{"V", Variant("cd")}});
  session.Execute("INSERT INTO KELDA.W (C) VALUES ('e' || 'f')");
  // CHAR(6) pads to six characters, so 'ab' reads back as "ab    ". The literal 'ab' still equals
  // it because the comparison pads too.
  EXPECT_EQ(Rows(session, "SELECT '[' || C || ']' FROM KELDA.W WHERE C IS NOT NULL"),
            (V{"[ab    ]", "[cd    ]", "[ef    ]"}));
  EXPECT_EQ(One(session, "SELECT COUNT(*) FROM KELDA.W WHERE C = 'ab'"), "1");
}

// Text compared with a number is converted to a number. Both '01234' and ' 1234' equal 1234. TXT >
// ID * 10 keeps rows 1 to 3, since 5 > 40 and 9 > 50 fail. Text that is no number raises, as with
// CH's 'ab'. DECODE converts to the type of its first search value or first result, so '20' + 1 is
// 21 and 'x' raises.
TEST_F(OracleSemanticsTest, TextMeetingANumberIsConvertedToANumber) {
  Check({
      {"SELECT ID FROM KELDA.T WHERE TXT = 1234 ORDER BY ID", "1;2"},
      {"SELECT ID FROM KELDA.T WHERE 1234 = TXT ORDER BY ID", "1;2"},
      {"SELECT ID FROM KELDA.T WHERE TXT > ID * 10 ORDER BY ID", "1;2;3"},
      {"SELECT ID FROM KELDA.T WHERE ID = '3'", "3"},
      {"SELECT ID FROM KELDA.T WHERE ID IN ('2', 4) ORDER BY ID", "2;4"},
      {"SELECT CASE WHEN '10' = 10 THEN 'y' ELSE 'n' END FROM DUAL", "y"},
      {"SELECT ID FROM KELDA.T WHERE ID + 0 = '5'", "5"},
      {"SELECT 1 FROM DUAL WHERE 'abc' = 1", "ORA-01722"},
      {"SELECT ID FROM KELDA.T WHERE CH = 1", "ORA-01722"},
      // DECODE compares in the type of its first search value and answers in the type of its first result.
      {"SELECT DECODE(TXT, 1234, 'n', 'other') FROM KELDA.T WHERE ID = 1", "n"},
      {"SELECT DECODE(ID, '3', 'three', 'other') FROM KELDA.T WHERE ID = 3", "three"},
      {"SELECT DECODE(1, 1, 10, '20') + 1 FROM DUAL", "11"},
      {"SELECT DECODE(2, 1, 10, '20') + 1 FROM DUAL", "21"},
      {"SELECT DECODE(2, 1, 10, 'x') FROM DUAL", "ORA-01722"},
      {"SELECT DECODE('a', 1, 'one', 'other') FROM DUAL", "ORA-01722"},
  });
}

// A bind met by text is compared as Oracle compares it: a number converts the text ('01234' = 1234), a text is
// compared as text. One statement, run again with a value of the other type, takes the other comparison each
// time; the statement a text runs is the plain comparison, which an index on the column serves.
TEST_F(OracleSemanticsTest, ABindMetByTextIsComparedInTheTypeItHolds) {
  // The same SQL is checked three ways: run fresh, with the operands swapped, and through one
  // prepared statement bound again. Each must choose the comparison by the type of the current
  // value. Text "1234" matches no row, while the number 1234 matches rows 1 and 2, and a NULL key
  // matches nothing.
  const char* byText = "SELECT ID FROM KELDA.T WHERE TXT = :K ORDER BY ID";
  struct Bound {
    Variant key;
    const char* ids;
  };
  const Bound cases[] = {{Variant(1234.0), "1;2"}, {Variant("1234"), ""}, {Variant(77.0), "3"},
                         {Variant("77"), "3"},     {Variant(5), "4"},     {Variant(Currency(9)), "5"},
                         {Variant("01234"), "1"},  {Variant::Null(), ""}, {Variant(1234.5), ""}};
  auto joined = [](const std::vector<std::string>& rows) {
    std::string text;
    for (const auto& row : rows)
      text += (text.empty() ? "" : ";") + row;
    return text;
  };
  // Preparing before the loop means the later bindings reuse one statement across changes in value
  // type.
  auto statement = session.Prepare(byText);
  for (const Bound& c : cases) {
    SCOPED_TRACE(c.key.IsNull() ? std::string("null") : c.key.AsString());
    EXPECT_EQ(joined(Rows(session, byText, {{"K", c.key}})), c.ids);
    EXPECT_EQ(joined(Rows(session, "SELECT ID FROM KELDA.T WHERE :K = TXT ORDER BY ID", {{"K", c.key}})), c.ids);
    statement->Bind("K", c.key);
    std::vector<std::string> ids;
    // Reset must come before each run, or Next would continue from the previous binding's finished
    // cursor.
    for (statement->Reset(); statement->Next();)
      ids.push_back(statement->Value(0).AsString());
    EXPECT_EQ(joined(ids), c.ids) << "the same statement bound again";
  }
  // The translation of the text-bound statement must carry no ORA_NUM, so the column is compared
  // as it is stored.
  EXPECT_EQ(session.Translate(byText).find("ORA_NUM"), std::string::npos);
  EXPECT_EQ(Rows(session, "SELECT ID FROM KELDA.T WHERE CH = :K", {{"K", Variant("abcd")}}), V{"4"});
  // A numeric bind against CH converts every CH value. 'ab' is no number, so the bound form raises
  // 1722 just as the literal does.
  EXPECT_EQ(ErrorCode(session, "SELECT ID FROM KELDA.T WHERE CH = :K", {{"K", Variant(1)}}), 1722)
      << "as the literal: 'ab' is no number";
  EXPECT_EQ(Rows(session, "SELECT ID FROM KELDA.T WHERE TXT IN (:A, :B) ORDER BY ID",
                 {{"A", Variant(77.0)}, {"B", Variant(9.0)}}),
            (V{"3", "5"}));
}

// ROWNUM is given to rows as they pass the WHERE clause, before any grouping or ORDER BY. ROWNUM =
// 2 or > 1 returns nothing, because the first row is numbered 1, fails, and no later row ever
// reaches 2. With ROWNUM <= 3 ORDER BY AMOUNT, the first three rows (amounts 1.5, 2.25, 0.1) sort
// to 3;1;2.
TEST_F(OracleSemanticsTest, RownumFiltersRowsBeforeTheyAreGrouped) {
  Check({
      {"SELECT COUNT(*) FROM KELDA.T WHERE ROWNUM <= 2", "2"},
      {"SELECT MAX(ID) FROM KELDA.T WHERE ROWNUM <= 3", "3"},
      {"SELECT SUM(ID) FROM KELDA.T WHERE ID > 1 AND ROWNUM < 3", "5"},
      {"SELECT COUNT(*) FROM KELDA.T A, KELDA.T B WHERE A.ID = B.ID AND ROWNUM <= 4", "4"},
      {"SELECT COUNT(*) FROM (SELECT ID FROM KELDA.T) WHERE ROWNUM <= 2", "2"},
      {"SELECT COUNT(DISTINCT CH) FROM KELDA.T WHERE ROWNUM <= 2", "2"},
      {"SELECT ID FROM KELDA.T WHERE ROWNUM = 2", ""},
      {"SELECT ID FROM KELDA.T WHERE ROWNUM > 1", ""},
      {"SELECT ID FROM KELDA.T WHERE ROWNUM >= 2", ""},
      {"SELECT COUNT(*) FROM KELDA.T WHERE ROWNUM > 0", "5"},
      {"SELECT ID FROM KELDA.T WHERE ROWNUM = 1", "1"},
      {"SELECT ID FROM KELDA.T WHERE ROWNUM <> 3 ORDER BY ID", "1;2"},
      {"SELECT ID FROM KELDA.T WHERE 2 >= ROWNUM ORDER BY ID", "1;2"},
      {"SELECT ID FROM KELDA.T WHERE ROWNUM <= 2.5 ORDER BY ID", "1;2"},
      {"SELECT ID FROM KELDA.T WHERE ROWNUM <= 0", ""},
      // numbered before the sort: the first three rows, sorted
      {"SELECT ID FROM KELDA.T WHERE ROWNUM <= 3 ORDER BY AMOUNT", "3;1;2"},
      {"SELECT ID FROM KELDA.T WHERE ID > 1 AND ROWNUM < 3 ORDER BY AMOUNT DESC", "2;3"},
      {"SELECT ID FROM (SELECT ID, AMOUNT FROM KELDA.T) WHERE ROWNUM <= 2 ORDER BY AMOUNT", "1;2"},
  });
  // A bound ROWNUM limit must behave as the literal does, including the empty result for = 2.
  EXPECT_EQ(Rows(session, "SELECT ID FROM KELDA.T WHERE ROWNUM = :N", {{"N", Variant(2)}}), V{});
  EXPECT_EQ(Rows(session, "SELECT ID FROM KELDA.T WHERE ROWNUM = :N", {{"N", Variant(1)}}), V{"1"});
  EXPECT_EQ(Rows(session, "SELECT COUNT(*) FROM KELDA.T WHERE ROWNUM <= :N", {{"N", Variant(3)}}), V{"3"});
}

// Comparisons use exact decimals. Rows 3 to 5 sum to exactly 0.6 for HAVING, and AMOUNT + 0.1 =
// 0.4 matches only row 5, with 0.3. 1/3*3 stays short of 1, as the server's does.
TEST_F(OracleSemanticsTest, NumbersAreExactDecimalsInComparisons) {
  Check({
      {"SELECT 'equal' FROM DUAL WHERE 0.1 + 0.2 = 0.3", "equal"},
      {"SELECT 'equal' FROM DUAL WHERE 0.3 = 0.1 + 0.2", "equal"},
      {"SELECT 'equal' FROM DUAL WHERE 1 - 0.9 = 0.1", "equal"},
      {"SELECT 'equal' FROM DUAL WHERE 0.1 * 3 = 0.3", "equal"},
      {"SELECT 'between' FROM DUAL WHERE 0.1 + 0.2 BETWEEN 0.3 AND 0.3", "between"},
      {"SELECT 'equal' FROM DUAL WHERE 1 / 3 * 3 = 1", ""}, // .999999999999999, as the server's has 38 nines
      {"SELECT SUM(AMOUNT) FROM KELDA.T WHERE ID >= 3 HAVING SUM(AMOUNT) = 0.6", "0.6"},
      {"SELECT ID FROM KELDA.T WHERE AMOUNT + 0.1 = 0.4", "5"},
      {"SELECT 'different' FROM DUAL WHERE 0.1 + 0.2 > 0.3", ""},
  });
}

// Pallet ids have 20 positions: integers are kept exactly wherever they go, never through a double; one
// past 64 bits that a double cannot hold is refused rather than stored changed.
TEST_F(OracleSemanticsTest, IntegersStayExactThroughConversionsAndColumns) {
  // Integers must stay exact through every path. TO_NUMBER, '3789012345678901.24E2', masks with
  // group separators and text columns all yield 378901234567890124. Halving it gives
  // 189450617283945062 and MOD 10 gives 4. NUMBER(18) takes eighteen nines but refuses 10^18,
  // which has 19 digits. Values past 64 bits raise ORA-01426, while 10^20, which a double holds
  // exactly, is kept.
  session.Execute("CREATE TABLE KELDA.P (ID NUMBER(5), N NUMBER, P20 NUMBER(20), P18 NUMBER(18), TXT VARCHAR2(30))");
  Check({
      // text into a NUMBER column and TO_NUMBER
      {"INSERT INTO KELDA.P (ID, N) VALUES (1, '00378901234567890123')", ""},
      {"INSERT INTO KELDA.P (ID, N, TXT) VALUES (2, '00378901234567890124', '00378901234567890124')", ""},
      {"SELECT ID, N FROM KELDA.P ORDER BY ID", "1|378901234567890123;2|378901234567890124"},
      {"SELECT TO_NUMBER('00378901234567890124') FROM DUAL", "378901234567890124"},
      {"SELECT TO_NUMBER(' 378901234567890124.000 ') FROM DUAL", "378901234567890124"},
      {"SELECT TO_NUMBER('3789012345678901.24E2') FROM DUAL", "378901234567890124"},
      {"SELECT TO_NUMBER('378,901,234,567,890,124', '999,999,999,999,999,999') FROM DUAL", "378901234567890124"},
      {"SELECT TO_NUMBER(TXT) - 1 FROM KELDA.P WHERE ID = 2", "378901234567890123"},
      // comparisons, arithmetic that stays integral, and back to text
      {"SELECT ID FROM KELDA.P WHERE N = '00378901234567890124'", "2"},
      {"SELECT ID FROM KELDA.P WHERE N < '378901234567890124'", "1"},
      {"SELECT ID FROM KELDA.P WHERE N = TXT", "2"},
      {"SELECT ID FROM KELDA.P WHERE N + 1 = 378901234567890124", "1"},
      {"SELECT '378901234567890123' + 1, N / 2, MOD(N, 10) FROM KELDA.P WHERE ID = 2",
       "378901234567890124|189450617283945062|4"},
      {"SELECT GREATEST(N, 378901234567890124), LEAST(378901234567890124, N) FROM KELDA.P WHERE ID = 1",
       "378901234567890124|378901234567890123"},
      {"SELECT TO_CHAR(N), TO_CHAR(N, 'FM00000000000000000000'), N || '' FROM KELDA.P WHERE ID = 2",
       "378901234567890124|00378901234567890124|378901234567890124"},
      {"SELECT TO_CHAR(-9223372036854775808, '9999999999999999999') FROM DUAL", "-9223372036854775808"},
      // 19 and 20 digits: what fits 64 bits is kept, a column's precision counted in exact digits
      {"INSERT INTO KELDA.P (ID, P20) VALUES (3, 9223372036854775807)", ""},
      {"INSERT INTO KELDA.P (ID, P20) VALUES (4, '-9223372036854775808')", ""},
      {"INSERT INTO KELDA.P (ID, P18) VALUES (5, 999999999999999999)", ""},
      {"INSERT INTO KELDA.P (ID, P18) VALUES (6, '999999999999999999')", ""},
      {"SELECT P20 FROM KELDA.P WHERE ID IN (3, 4) ORDER BY ID", "9223372036854775807;-9223372036854775808"},
      {"SELECT COUNT(*) FROM KELDA.P WHERE P18 = 999999999999999999", "2"},
      {"INSERT INTO KELDA.P (ID, P18) VALUES (7, 1000000000000000000)", "ORA-01438"},
      {"INSERT INTO KELDA.P (ID, P18) VALUES (7, '-1000000000000000000')", "ORA-01438"},
      // beyond 64 bits: refused, never stored changed; a value a double holds exactly stays
      {"INSERT INTO KELDA.P (ID, P20) VALUES (8, 99999999999999999999)", "ORA-01426"},
      {"INSERT INTO KELDA.P (ID, P20) VALUES (8, '99999999999999999999')", "ORA-01426"},
      {"INSERT INTO KELDA.P (ID, N) VALUES (8, '9223372036854775808')", "ORA-01426"},
      {"SELECT TO_NUMBER('-9223372036854775809') FROM DUAL", "ORA-01426"},
      {"SELECT ID FROM KELDA.P WHERE N = '12345678901234567890123'", "ORA-01426"},
      {"SELECT COUNT(*) FROM KELDA.P WHERE ID >= 8", "0"},
      {"SELECT TO_CHAR(TO_NUMBER('100000000000000000000')) FROM DUAL", "100000000000000000000"},
  });
  // binds: text meeting a NUMBER column, an integer of 19 digits
  session.Execute("INSERT INTO KELDA.P (ID, N, P20) VALUES (:I, :N, :P)",
                  {{"I", Variant(9)},
                   {"N", Variant("00378901234567890125")},
                   {"P", Variant(static_cast<std::int64_t>(9223372036854775806LL))}});
  // Binding a text with leading zeros into NUMBER, and an int64 into NUMBER(20), must store both
  // exactly.
  EXPECT_EQ(Rows(session, "SELECT N, P20 FROM KELDA.P WHERE ID = 9"), V{"378901234567890125|9223372036854775806"});
  EXPECT_EQ(Rows(session, "SELECT ID FROM KELDA.P WHERE N = :N", {{"N", Variant("378901234567890124")}}), V{"2"});
  EXPECT_EQ(
      ErrorCode(session, "INSERT INTO KELDA.P (ID, P20) VALUES (10, :P)", {{"P", Variant("99999999999999999999")}}),
      ora::NumericOverflow);
  // the refusal names the value
  try {
    // The refusal message must quote the value as given, leading zero included, so the failing
    // input can be found.
    session.Execute("INSERT INTO KELDA.P (ID, P20) VALUES (10, '099999999999999999999')");
    ADD_FAILURE() << "stored";
  } catch (const EOracleError& e) {
    EXPECT_NE(e.Message.find("099999999999999999999"), std::string::npos) << e.Message;
  }
  // PL/SQL: text and literals into NUMBER variables, a NUMBER(p) variable's digits counted exactly
  session.Execute("DECLARE V NUMBER; W NUMBER(19); X NUMBER(18); BEGIN V := '00378901234567890126'; "
                  "W := 9223372036854775807; X := '999999999999999999'; "
                  "INSERT INTO KELDA.P (ID, N, P20, P18) VALUES (11, V, W, X); END;");
  EXPECT_EQ(Rows(session, "SELECT N, P20, P18 FROM KELDA.P WHERE ID = 11"),
            V{"378901234567890126|9223372036854775807|999999999999999999"});
  EXPECT_EQ(ErrorCode(session, "DECLARE X NUMBER(18); BEGIN X := 1000000000000000000; END;"), ora::ValueError);
}

// Rows 3 to 5 hold 0.1, 0.2 and 0.3: their sum is 0.6 by every road, as the server's decimals give it, not
// the 0.6000000000000001 of binary arithmetic.
TEST_F(OracleSemanticsTest, ComputedNumbersCompareOnTheirDecimalsByEveryRoad) {
  // U holds 0.6 to be joined against. V_SOMA sums rows 3 to 5. V_GRUPO groups by SIGN(ID - 2.5),
  // so IDs 1 and 2 form group -1 with total 3.75, and IDs 3 to 5 form group 1 with total 0.6.
  session.Execute("CREATE TABLE KELDA.U (X NUMBER)");
  session.Execute("INSERT INTO KELDA.U VALUES (0.6)");
  session.Execute("CREATE VIEW KELDA.V_SOMA AS SELECT SUM(AMOUNT) S, COUNT(*) N FROM KELDA.T WHERE ID >= 3");
  session.Execute("CREATE VIEW KELDA.V_GRUPO (G, TOTAL) AS SELECT SIGN(ID - 2.5), SUM(AMOUNT) FROM KELDA.T "
                  "GROUP BY SIGN(ID - 2.5)");
  // The summing subquery is reused as an inline view, a nested view, a WITH clause and a scalar,
  // so the decimal sum must survive each path before its comparison with 0.6.
  const std::string sum = "(SELECT SUM(AMOUNT) S FROM KELDA.T WHERE ID >= 3)";
  Check({
      // directly, as before
      {"SELECT CASE WHEN SUM(AMOUNT) = 0.6 THEN 1 ELSE 0 END FROM KELDA.T WHERE ID >= 3", "1"},
      {"SELECT CASE SUM(AMOUNT) WHEN 0.6 THEN 1 ELSE 0 END FROM KELDA.T WHERE ID >= 3", "1"},
      {"SELECT DECODE(SUM(AMOUNT), 0.6, 1, 0) FROM KELDA.T WHERE ID >= 3", "1"},
      {"SELECT COUNT(*) FROM KELDA.T WHERE ID = 3 HAVING MAX(AMOUNT * 3) = 0.3", "1"},
      // through an inline view, a nested one and a WITH
      {"SELECT COUNT(*) FROM " + sum + " WHERE S = 0.6", "1"},
      {"SELECT COUNT(*) FROM (SELECT S FROM " + sum + ") WHERE S = 0.6", "1"},
      {"WITH X AS " + sum + " SELECT COUNT(*) FROM X WHERE S = 0.6", "1"},
      {"SELECT COUNT(*) FROM (SELECT NVL(SUM(AMOUNT), 0) S FROM KELDA.T WHERE ID >= 3) WHERE S = 0.6", "1"},
      {"SELECT COUNT(*) FROM (SELECT MAX(AMOUNT * 3) M FROM KELDA.T WHERE ID = 3) WHERE M = 0.3", "1"},
      {"SELECT COUNT(*) FROM " + sum + " WHERE S IN (0.5, 0.6)", "1"},
      {"SELECT COUNT(*) FROM " + sum + " WHERE S BETWEEN 0.6 AND 0.6", "1"},
      {"SELECT COUNT(*) FROM DUAL WHERE " + sum + " = 0.6", "1"},
      {"SELECT CASE WHEN S = 0.6 THEN 1 ELSE 0 END, CASE S WHEN 0.6 THEN 1 ELSE 0 END, DECODE(S, 0.6, 1, 0) FROM " +
           sum,
       "1|1|1"},
      // through a view, its columns named by the select list or by the view
      {"SELECT N FROM KELDA.V_SOMA WHERE S = 0.6", "3"},
      {"SELECT DECODE(S, 0.6, 'igual', 'diferente') FROM KELDA.V_SOMA", "igual"},
      {"SELECT G FROM KELDA.V_GRUPO WHERE TOTAL = 0.6", "1"},
      // grouped results joined or compared later
      {"SELECT U.X FROM KELDA.V_GRUPO G, KELDA.U U WHERE G.TOTAL = U.X", "0.6"},
      {"SELECT A.G FROM (SELECT SIGN(ID - 2.5) G, SUM(AMOUNT) S FROM KELDA.T GROUP BY SIGN(ID - 2.5)) A, "
       "(SELECT 0.3 * 2 S FROM DUAL) B WHERE A.S = B.S",
       "1"},
      // what differs still differs
      {"SELECT COUNT(*) FROM " + sum + " WHERE S > 0.6", "0"},
      {"SELECT COUNT(*) FROM KELDA.V_SOMA WHERE S <> 0.6", "0"},
      {"SELECT COUNT(*) FROM " + sum + " WHERE S = 0.61", "0"},
  });
}

// NEXTVAL advances once per row, however often the row names it, so one row reads 1|1 and the next
// two rows get 2 and 3. NUMBER(5,2) rounds first and then checks: 999.994 is stored as 999.99,
// while 999.996 rounds to 1000.00 and is refused. VARCHAR2(10) counts the computed value, such as
// '01234' three times (15 characters) or '01234-------' (12).
TEST_F(OracleSemanticsTest, WritesKeepTheColumnsRules) {
  Check({
      // NEXTVAL steps once per row, however often the row names it.
      {"SELECT KELDA.SQ.NEXTVAL, KELDA.SQ.NEXTVAL FROM DUAL", "1|1"},
      {"SELECT KELDA.SQ.NEXTVAL A, KELDA.SQ.NEXTVAL + 100 B FROM KELDA.T WHERE ID <= 2", "2|102;3|103"},
      // NUMBER(p) and NUMBER(p,s) refuse values with more digits than they hold.
      {"INSERT INTO KELDA.T (ID) VALUES (123456)", "ORA-01438"},
      {"INSERT INTO KELDA.T (ID, AMOUNT) VALUES (6, 1000)", "ORA-01438"},
      {"INSERT INTO KELDA.T (ID, AMOUNT) VALUES (6, 999.994)", ""},
      {"INSERT INTO KELDA.T (ID, AMOUNT) VALUES (7, 999.996)", "ORA-01438"},
      {"UPDATE KELDA.T SET AMOUNT = AMOUNT * 1000 WHERE ID = 1", "ORA-01438"},
      {"INSERT INTO KELDA.T (ID) SELECT ID * 100000 FROM KELDA.T WHERE ID = 1", "ORA-01438"},
      // VARCHAR2(n) holds n characters, whatever computes the value.
      {"INSERT INTO KELDA.T (ID, TXT) VALUES (8, 'abcdef' || 'ghijk')", "ORA-12899"},
      {"UPDATE KELDA.T SET TXT = TXT || TXT || TXT WHERE ID = 1", "ORA-12899"},
      {"INSERT INTO KELDA.T (ID, TXT) SELECT 9, TXT || '-------' FROM KELDA.T WHERE ID = 1", "ORA-12899"},
      {"INSERT INTO KELDA.T (ID, TXT) VALUES (10, 12345678901)", "ORA-12899"},
      {"INSERT INTO KELDA.T (ID, CH) VALUES (11, 'abcde')", "ORA-12899"},
      // DATE + DATE has no meaning; a NOT NULL column updated to null; a view's name taken.
      {"SELECT SYSDATE + SYSDATE FROM DUAL", "ORA-00975"},
      {"UPDATE KELDA.T SET ID = NULL WHERE ID = 1", "ORA-01407"},
      {"INSERT INTO KELDA.T (ID) VALUES (NULL)", "ORA-01400"},
  });
  // Bound values go through the same precision checks as literals, so 123456 into NUMBER(5) and
  // 1000.5 into NUMBER(5,2) both raise ValueTooPrecise.
  Params big{{"A", Variant(123456)}};
  EXPECT_EQ(ErrorCode(session, "INSERT INTO KELDA.T (ID) VALUES (:A)", big), ora::ValueTooPrecise);
  Params wide{{"A", Variant(1000.5)}};
  EXPECT_EQ(ErrorCode(session, "UPDATE KELDA.T SET AMOUNT = :A WHERE ID = 1", wide), ora::ValueTooPrecise);

  session.Execute("CREATE VIEW KELDA.V_T AS SELECT ID FROM KELDA.T");
  // A view name already taken by a view or a table is refused. CREATE OR REPLACE replaces the
  // view, and the new view exposes TXT, which is non-null in the five original rows.
  EXPECT_EQ(ErrorCode(session, "CREATE VIEW KELDA.V_T AS SELECT TXT FROM KELDA.T"), ora::NameInUse);
  EXPECT_EQ(ErrorCode(session, "CREATE VIEW KELDA.T AS SELECT 1 X FROM DUAL"), ora::NameInUse);
  EXPECT_EQ(ErrorCode(session, "CREATE OR REPLACE VIEW KELDA.V_T AS SELECT TXT FROM KELDA.T"), 0);
  EXPECT_EQ(One(session, "SELECT COUNT(TXT) FROM KELDA.V_T"), "5");
}

// One prepared insert run again and again, each slot meeting values of every type in turn: each value is
// converted and checked as its column asks, whatever the slot held the run before.
TEST_F(OracleSemanticsTest, ValuesBoundForTypedColumnsKeepTheColumnsRules) {
  // X is NUMBER(2,4): four decimal places and two significant digits. It holds 0.0012 but not 0.01
  // or 1. The other columns cover integer, fixed-point, unbounded number, VARCHAR2, CHAR and DATE
  // rules.
  session.Execute("CREATE TABLE KELDA.B (K NUMBER(5), N5 NUMBER(5), A NUMBER(5,2), N NUMBER, S VARCHAR2(4), "
                  "C CHAR(3), D DATE, X NUMBER(2,4))");
  // A single prepared insert serves every case, so a slot's conversion must depend on the value
  // bound now, not on a type the slot held before.
  Statement insert(session, "INSERT INTO KELDA.B (K, N5, A, N, S, C, D, X) VALUES (:K, :N5, :A, :N, :S, :C, :D, :X)");
  const std::vector<std::string> columns{"N5", "A", "N", "S", "C", "D", "X"};
  const TDateTime day = EncodeDateTime(2026, 12, 15, 0, 0, 0, 0);
  struct {
    std::string column;
    Variant value;
    std::string expected; // the column read back, or "ORA-nnnnn"
  } cases[] = {
      {"N5", Variant(99999), "99999"},
      {"N5", Variant(std::int64_t{-99999}), "-99999"},
      {"N5", Variant(100000), "ORA-01438"},
      {"N5", Variant(std::int64_t{-100000}), "ORA-01438"},
      {"N5", Variant(12.5), "13"},
      {"N5", Variant(99999.4), "99999"},
      {"N5", Variant(99999.5), "ORA-01438"},
      {"N5", Variant("42"), "42"},
      {"N5", Variant("4x"), "ORA-01722"},
      {"N5", Variant::Null(), "NULL"},
      {"A", Variant(999), "999"},
      {"A", Variant(1000), "ORA-01438"},
      {"A", Variant(999.99), "999.99"},
      {"A", Variant(999.994), "999.99"},
      {"A", Variant(999.996), "ORA-01438"},
      {"A", Variant(1999 * 0.01), "19.99"},
      {"A", Variant(0.125), "0.13"},
      {"A", Variant(-0.125), "-0.13"},
      {"A", Variant(Currency::FromRaw(12345)), "1.23"},
      {"A", Variant("1.5"), "1.5"},
      {"N", Variant(0.1 + 0.2), "0.3"},
      {"N", Variant(1e300), "1e+300"},
      // No NUMBER holds a NaN or an infinity: refused, never stored as another number.
      {"N", Variant(std::nan("")), "ORA-01426"},
      {"N", Variant(HUGE_VAL), "ORA-01426"},
      {"A", Variant(std::nan("")), "ORA-01426"},
      {"N5", Variant(-HUGE_VAL), "ORA-01426"},
      {"N", Variant(std::int64_t{9223372036854775807}), "9223372036854775807"},
      {"N", Variant(""), "NULL"},
      {"S", Variant("abcd"), "abcd"},
      {"S", Variant("abcde"), "ORA-12899"},
      {"S", Variant("ação"), "ação"},
      {"S", Variant("açãoé"), "ORA-12899"},
      {"S", Variant(2.5), "2.5"},
      {"S", Variant(12345.5), "ORA-12899"},
      {"S", Variant(7), "7"},
      {"S", Variant(""), "NULL"},
      {"C", Variant("ab"), "ab "},
      {"C", Variant("abcd"), "ORA-12899"},
      {"C", Variant(1.5), "1.5"},
      {"D", Variant::FromDateTime(day), "2026-12-15 00:00:00"},
      {"D", Variant::FromDateTime(3000000), "ORA-01841"},
      {"D", Variant("16/12/2026"), "2026-12-16 00:00:00"},
      {"D", Variant(46000.5), "2025-12-09 12:00:00"}, // a day number
      {"X", Variant(0), "0"},
      {"X", Variant(1), "ORA-01438"},
      {"X", Variant(0.0012), "0.0012"},
      {"X", Variant(0.01), "ORA-01438"},
  };
  // Each case gets a new key even when its insert fails, so the read-back finds exactly that
  // case's row.
  int key = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column + " " + test::Cell(c.value));
    ++key;
    insert.Bind("K", Variant(key));
    // Every column other than the one under test is bound to NULL. No earlier value is left in a
    // slot, and no other column's rule can cause the error.
    for (const auto& column : columns)
      insert.Bind(column, column == c.column ? c.value : Variant::Null());
    std::string got;
    try {
      insert.Execute();
      // Reading back through One means dates compare as "YYYY-MM-DD HH:MM:SS". NUMBER(5) shows
      // 12.5 rounded to 13 and 99999.4 rounded to 99999, while 99999.5 rounds to 100000 and is
      // refused. A day number of 46000.5 reads as noon on 2025-12-09.
      got = One(session, "SELECT " + c.column + " FROM KELDA.B WHERE K = :K", {{"K", Variant(key)}});
    } catch (const EOracleError& e) {
      char code[16];
      std::snprintf(code, sizeof code, "ORA-%05d", e.Code());
      got = code;
    }
    EXPECT_EQ(got, c.expected);
  }
}

// Each function in the translator's list is called with NULL arguments: max(minArgs, 1) of them,
// capped by maxArgs when that is not negative. For example, minArgs 0 and maxArgs 0 gives F(),
// while minArgs 2 gives F(NULL, NULL). Each call must run without raising.
TEST_F(OracleSemanticsTest, EveryFunctionTheTranslatorNamesRuns) {
  for (const engine::OracleFunction& f : engine::OracleFunctions()) {
    SCOPED_TRACE(std::string(f.name));
    std::string call = std::string(f.name) + "(";
    for (int i = 0; i < std::max(f.minArgs, 1) && (f.maxArgs < 0 || i < f.maxArgs); ++i)
      call += std::string(i ? ", " : "") + "NULL";
    EXPECT_EQ(ErrorCode(session, "SELECT " + call + ") FROM DUAL"), 0);
  }
  // NEXT_DAY keeps the time of day and looks strictly after the date: from Tuesday the 15th, 'tue'
  // gives the 22nd. An unknown day name raises.
  Check({
      // 2026-12-15 is a Tuesday.
      {"SELECT TO_CHAR(NEXT_DAY(SYSDATE, 'FRIDAY'), 'YYYY-MM-DD HH24:MI') FROM DUAL", "2026-12-18 14:30"},
      {"SELECT TO_CHAR(NEXT_DAY(SYSDATE, 'tue'), 'YYYY-MM-DD') FROM DUAL", "2026-12-22"},
      {"SELECT NEXT_DAY(SYSDATE, 'someday') FROM DUAL", "ORA-01846"},
      {"SELECT MONTHS_BETWEEN(DATE '2026-03-31', DATE '2026-01-31') FROM DUAL", "2"},
      {"SELECT MONTHS_BETWEEN(DATE '2026-01-01', DATE '2026-02-01') FROM DUAL", "-1"},
      // Windows-1252 holds one byte per character.
      {"SELECT LENGTHB('ação'), SUBSTRB('ação', 2, 2) FROM DUAL", "4|çã"},
  });
}

// Text literals: every byte passes as written, and two literals compare blank-padded as CHAR values do.
TEST_F(OracleSemanticsTest, TextLiteralsKeepTheirBytesAndCompareBlankPadded) {
  // The control bytes are split across separate C++ literals because \x takes every following hex
  // digit. "\x010" would otherwise be one byte, not \x01 followed by '0'.
  const std::string marks = std::string("a\x01") + "0\x02" + "b\x03";
  Check({
      {"SELECT '\x01' FROM DUAL", "\x01"},
      {"SELECT '" + marks + "' FROM DUAL", marks},
      {"SELECT 'equal' FROM DUAL WHERE 'a ' = 'a'", "equal"},
      {"SELECT 'equal' FROM DUAL WHERE 'a' = 'a   ' AND 'a' IN ('b', 'a ')", "equal"},
      {"SELECT 'equal' FROM DUAL WHERE 'a' = ' a' OR 'a' = 'b '", ""},
  });
  // The bind "77" selects row 3, and the literal's bytes join its text unchanged.
  EXPECT_EQ(Rows(session, "SELECT TXT || '" + marks + "' FROM KELDA.T WHERE TXT = :B", {{"B", Variant("77")}}),
            V{"77" + marks});
}

// NVL converts its second argument to the type of its first. NVL(1, 'x') raises because 'x' is no
// number, and NVL(AMOUNT, '7') + 1 on row 1 is 1.5 + 1 = 2.5.
TEST_F(OracleSemanticsTest, NvlTakesTheTypeOfItsFirstArgument) {
  Check({
      {"SELECT NVL(1, 'x') FROM DUAL", "ORA-01722"},
      {"SELECT NVL(ID, 'x') FROM KELDA.T WHERE ID = 1", "ORA-01722"},
      {"SELECT NVL(1, '2'), NVL(NULL, '2') || 'x', NVL(AMOUNT, '7') + 1 FROM KELDA.T WHERE ID = 1", "1|2x|2.5"},
      {"SELECT NVL(AMOUNT, TXT) FROM KELDA.T WHERE ID = 1", "1.5"},
  });
}

// The date reader refuses what the server refuses, and reads every element the writer formats.
TEST_F(OracleSemanticsTest, DateAndNumberMasks) {
  // SSSSS runs from 0 to 86399, so 86400 is refused. A day name that is no day raises one code,
  // and a real one that contradicts the date (MON for a Tuesday) raises another. DDD 060 of leap
  // 2024 is 29 February, and 366 in 2025 is refused. B blanks a zero, and FMB999 of 0 leaves empty
  // text, which is NULL.
  Check({
      {"SELECT TO_DATE('86400', 'SSSSS') FROM DUAL", "ORA-01853"},
      {"SELECT TO_CHAR(TO_DATE('15/12/2026 86399', 'DD/MM/YYYY SSSSS'), 'DD/MM/YYYY HH24:MI:SS') FROM DUAL",
       "15/12/2026 23:59:59"},
      {"SELECT TO_DATE('XYZ 15/12/2026', 'DY DD/MM/YYYY') FROM DUAL", "ORA-01846"},
      {"SELECT TO_DATE('MON 15/12/2026', 'DY DD/MM/YYYY') FROM DUAL", "ORA-01835"},
      {"SELECT TO_CHAR(TO_DATE('tuesday 15/12/2026', 'DAY DD/MM/YYYY'), 'DD/MM/YYYY') FROM DUAL", "15/12/2026"},
      {"SELECT TO_CHAR(TO_DATE('2024 060', 'YYYY DDD'), 'DD/MM/YYYY') FROM DUAL", "29/02/2024"},
      {"SELECT TO_CHAR(TO_DATE(TO_CHAR(D, 'YYYYDDD'), 'YYYYDDD'), 'DD/MM/YYYY') FROM (SELECT "
       "TO_DATE('31/12/2024', 'DD/MM/YYYY') D FROM DUAL)",
       "31/12/2024"},
      {"SELECT TO_DATE('2025 366', 'YYYY DDD') FROM DUAL", "ORA-01848"},
      {"SELECT TO_DATE('2025 000', 'YYYY DDD') FROM DUAL", "ORA-01848"},
      {"SELECT '[' || TO_CHAR(0, 'B9999') || ']', '[' || TO_CHAR(12, 'B9999') || ']' FROM DUAL", "[     ]|[   12]"},
      {"SELECT '[' || TO_CHAR(0.5, 'B90.99') || ']', '[' || TO_CHAR(0.5, '90.99') || ']' FROM DUAL",
       "[   .50]|[  0.50]"},
      {"SELECT TO_CHAR(0, 'FMB999') FROM DUAL", "NULL"},
  });
}

// Every element of a date model, written from one date-time and read back on its own (with what it needs
// beside it); TO_DATE takes the year and month it leaves out from the clock (December 2026), the day as 1.
TEST_F(OracleSemanticsTest, EachDateElementIsWrittenAndRead) {
  // One mask, the text it writes from 2024-02-29 13:05:09, and what TO_DATE reads from that text.
  // Fields the mask leaves out take December 2026 from the clock and day 1. DDD 060 read in 2026,
  // not a leap year, is therefore 1 March, and HH12 01 with no meridian is 01:00.
  struct Element {
    const char* mask;
    const char* written; // of 2024-02-29 13:05:09, a Thursday
    const char* read;    // YYYY-MM-DD HH24:MI:SS, or the error
  };
  const Element elements[] = {
      {"SSSSS", "47109", "2026-12-01 13:05:09"},
      {"YYYY", "2024", "2024-12-01 00:00:00"},
      {"RRRR", "2024", "2024-12-01 00:00:00"},
      {"YYY", "024", "2024-12-01 00:00:00"},
      {"YY", "24", "2024-12-01 00:00:00"},
      {"RR", "24", "2024-12-01 00:00:00"},
      {"Y", "4", "2024-12-01 00:00:00"},
      {"MM", "02", "2026-02-01 00:00:00"},
      {"MONTH", "FEBRUARY ", "2026-02-01 00:00:00"},
      {"Month", "February ", "2026-02-01 00:00:00"},
      {"MON", "FEB", "2026-02-01 00:00:00"},
      {"mon", "feb", "2026-02-01 00:00:00"},
      {"DD", "29", "2026-12-29 00:00:00"},
      {"DDD", "060", "2026-03-01 00:00:00"},
      {"DAY DD/MM/YYYY", "THURSDAY  29/02/2024", "2024-02-29 00:00:00"},
      {"DY DD/MM/YYYY", "THU 29/02/2024", "2024-02-29 00:00:00"},
      {"D", "5", "2026-12-01 00:00:00"},
      {"HH24", "13", "2026-12-01 13:00:00"},
      {"HH12", "01", "2026-12-01 01:00:00"},
      {"HH", "01", "2026-12-01 01:00:00"},
      {"MI", "05", "2026-12-01 00:05:00"},
      {"SS", "09", "2026-12-01 00:00:09"},
      {"HH AM", "01 PM", "2026-12-01 13:00:00"},
      {"HH PM", "01 PM", "2026-12-01 13:00:00"},
      {"HH:MI A.M.", "01:05 P.M.", "2026-12-01 13:05:00"},
      {"HH P.M.", "01 P.M.", "2026-12-01 13:00:00"},
      {"J", "2460370", "2024-02-29 00:00:00"},
      {"FMMM/YYYY", "2/2024", "2024-02-01 00:00:00"},
      {"FXDD", "29", "2026-12-29 00:00:00"},
      // TO_DATE refuses the elements it has no field for.
      {"Q", "1", "ORA-01821"},
      {"WW", "09", "ORA-01821"},
      {"W", "5", "ORA-01821"},
  };
  std::vector<SemanticsCase> cases;
  for (const Element& e : elements) {
    // The brackets make the trailing blanks visible, which MONTH and DAY add to pad names to their
    // longest width.
    cases.push_back({std::string("SELECT '[' || TO_CHAR(D, '") + e.mask +
                         "') || ']' FROM (SELECT TO_DATE('2024-02-29 13:05:09', 'YYYY-MM-DD HH24:MI:SS') D FROM DUAL)",
                     std::string("[") + e.written + "]"});
    // The written text is read back with the same mask, so each element is checked both ways. Q,
    // WW and W write but are refused on reading.
    cases.push_back({std::string("SELECT TO_CHAR(TO_DATE('") + e.written + "', '" + e.mask +
                         "'), 'YYYY-MM-DD HH24:MI:SS') FROM DUAL",
                     e.read});
  }
  Check(cases);
}

} // namespace

} // namespace kelda
