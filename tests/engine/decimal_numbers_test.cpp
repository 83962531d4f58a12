// Numbers are Oracle's decimals: what arithmetic, sums, functions and conversions make is the decimal the
// server gives (on 15 significant digits), so totals come out right where they are cut, compared, grouped
// or shown; a value handed in that a double would change is refused.

#include "engine_test_util.h"
#include "platform/engine/internal/decimal.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelda {
namespace {

using test::Rows;
using V = std::vector<std::string>;

struct DecimalCase {
  std::string sql;
  std::string expected; // "a|b" rows joined by ";", or "ORA-nnnnn"
};

std::string Outcome(Session& s, const std::string& sql, const Params& params = {}) {
  try {
    std::string joined;
    for (const auto& row : Rows(s, sql, params))
      joined += (joined.empty() ? "" : ";") + row;
    return joined;
  } catch (const EOracleError& e) {
    char code[16];
    std::snprintf(code, sizeof code, "ORA-%05d", e.Code());
    return code;
  }
}

class DecimalNumbersTest : public ::testing::Test {
protected:
  // Ten thousand amounts k * 1.225 in a NUMBER(15,2): each rounded to its cents, as a plant stores them.
  static void SetUpTestSuite() {
    shared = new Session();
    shared->SetTraceEnabled(false);
    shared->Execute("CREATE TABLE KELDA.V (K NUMBER(5), V NUMBER(15,2))");
    shared->StartTransaction();
    Statement insert(*shared, "INSERT INTO KELDA.V (K, V) VALUES (:K, :K * 1.225)");
    for (int k = 0; k < 10000; ++k) {
      insert.Bind("K", Variant(k));
      insert.Execute();
    }
    shared->Commit();
  }
  static void TearDownTestSuite() {
    delete shared;
    shared = nullptr;
  }
  void Check(Session& s, const std::vector<DecimalCase>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.sql);
      EXPECT_EQ(Outcome(s, c.sql), c.expected);
    }
  }
  static Session* shared;
};

Session* DecimalNumbersTest::shared = nullptr;

TEST_F(DecimalNumbersTest, SumsOverManyRowsAreExact) {
  Check(*shared,
        {
            {"SELECT SUM(V) FROM KELDA.V", "61243900"},
            {"SELECT TRUNC(SUM(V), 2), FLOOR(SUM(V)), CEIL(SUM(V)) FROM KELDA.V", "61243900|61243900|61243900"},
            {"SELECT SUM(V) FROM KELDA.V HAVING SUM(V) = 61243900", "61243900"},
            {"SELECT TO_CHAR(SUM(V), 'FM99999990.00') FROM KELDA.V", "61243900.00"},
            {"SELECT SUM(0.1), SUM(V * 1), SUM(-V) + SUM(V) FROM KELDA.V", "1000|61243900|0"},
            {"SELECT AVG(V) FROM KELDA.V", "6124.39"},
            {"SELECT SUM(V) FROM KELDA.V WHERE K < 3", "3.68"}, // 0 + 1.23 + 2.45
            {"SELECT AVG(V) FROM KELDA.V WHERE K BETWEEN 1 AND 3", "2.45333333333333"},
            {"SELECT MOD(K, 4), SUM(V) FROM KELDA.V WHERE K < 8 GROUP BY MOD(K, 4) ORDER BY 1",
             "0|4.9;1|7.36;2|9.8;3|12.26"},
            {"SELECT SUM(V) FROM KELDA.V WHERE K < 0", "NULL"},
        });
}

TEST_F(DecimalNumbersTest, WindowSumsTakeRowsAwayExactly) {
  Check(*shared, {
                     {"SELECT K, SUM(V) OVER (ORDER BY K ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM KELDA.V "
                      "WHERE K BETWEEN 1 AND 4 ORDER BY K",
                      "1|1.23;2|3.68;3|6.13;4|8.58"},
                     {"SELECT SUM(S) FROM (SELECT V - SUM(V) OVER (ORDER BY K ROWS BETWEEN 1 PRECEDING AND 1 "
                      "PRECEDING) S FROM KELDA.V)",
                      "12248.78"},
                 });
}

TEST(DecimalNumbers, ArithmeticGivesTheDecimalOracleGives) {
  Session s;
  std::vector<DecimalCase> cases = {
      {"SELECT 0.1 + 0.2 - 0.3, 1.1 * 1.1 - 1.21, 0.3 - 0.1 - 0.2 FROM DUAL", "0|0|0"},
      {"SELECT SIGN(0.1 + 0.2 - 0.3), SIGN(1.1 * 1.1 - 1.21) FROM DUAL", "0|0"},
      {"SELECT DECODE(0.1 + 0.2 - 0.3, 0, 'zero', 'other') FROM DUAL", "zero"},
      {"SELECT 'zero' FROM DUAL WHERE 1.1 * 1.1 - 1.21 = 0", "zero"},
      {"SELECT FLOOR(0.29 * 100), CEIL(0.07 * 100), TRUNC(0.29 * 100), ROUND(1.005 * 1, 2) FROM DUAL", "29|7|29|1.01"},
      {"SELECT MOD(0.3, 0.1), MOD(1, 0.3), MOD(-7.5, 2), MOD(7.5, -2), MOD(5.5, 0) FROM DUAL", "0|0.1|-1.5|1.5|5.5"},
      {"SELECT 1 / 3, 2 / 3, 10 / 4, 100 / 7 * 7 FROM DUAL", "0.333333333333333|0.666666666666667|2.5|100"},
      {"SELECT SQRT(2), POWER(1.1, 2) FROM DUAL", "1.4142135623731|1.21"},
      {"SELECT 9999999999999.99 + 0, 0.000000000000001 * 3 FROM DUAL", "9999999999999.99|3e-15"},
      // Whole numbers stay exact past 15 digits.
      {"SELECT 9007199254740993 + 1, 3037000499 * 3037000499 FROM DUAL", "9007199254740994|9223372030926249001"},
      {"SELECT SUM(X) FROM (SELECT 9007199254740993 X FROM DUAL UNION ALL SELECT 9007199254740993 FROM DUAL)",
       "18014398509481986"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(Outcome(s, c.sql), c.expected);
  }
}

// A computed value stored, grouped, set against another or joined on is one value with the literal.
TEST(DecimalNumbers, ComputedValuesGroupJoinAndStoreAsTheirDecimals) {
  Session s;
  s.Execute("CREATE TABLE KELDA.N (ID NUMBER(5), X NUMBER)");
  s.Execute("INSERT INTO KELDA.N VALUES (1, 0.1 + 0.2)");
  s.Execute("INSERT INTO KELDA.N VALUES (2, 0.3)");
  s.Execute("INSERT INTO KELDA.N VALUES (3, 1.1 * 1.1)");
  EXPECT_EQ(Outcome(s, "SELECT ID, X FROM KELDA.N ORDER BY ID"), "1|0.3;2|0.3;3|1.21");
  for (const DecimalCase& c : std::vector<DecimalCase>{
           {"SELECT ID FROM KELDA.N WHERE X = 0.3 ORDER BY ID", "1;2"},
           {"SELECT COUNT(DISTINCT X) FROM KELDA.N", "2"},
           {"SELECT X, COUNT(*) FROM KELDA.N GROUP BY X ORDER BY X", "0.3|2;1.21|1"},
           {"SELECT 0.1 + 0.2 FROM DUAL UNION SELECT 0.3 FROM DUAL", "0.3"},
           {"SELECT 0.1 + 0.2 FROM DUAL MINUS SELECT 0.3 FROM DUAL", ""},
           {"SELECT 1.1 * 1.1 FROM DUAL INTERSECT SELECT 1.21 FROM DUAL", "1.21"},
           {"SELECT A.ID, B.ID FROM KELDA.N A, KELDA.N B WHERE A.X = B.X - 0.1 + 0.1 AND A.ID < B.ID", "1|2"},
           {"SELECT COUNT(*) FROM (SELECT X * 3 / 3 Y FROM KELDA.N) WHERE Y IN (0.3, 1.21)", "3"},
       }) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(Outcome(s, c.sql), c.expected);
  }
}

// A value of 16 or more significant digits that is no integer would be changed by a double: refused by name.
TEST(DecimalNumbers, ValuesHandedInThatNeedMoreDigitsAreRefused) {
  Session s;
  s.Execute("CREATE TABLE KELDA.M (A NUMBER(18,2), B NUMBER)");
  for (const DecimalCase& c : std::vector<DecimalCase>{
           {"SELECT 99999999999999.99 FROM DUAL", "ORA-01426"},
           {"SELECT 12345678901234.56 + 0.01 FROM DUAL", "ORA-01426"},
           {"SELECT TO_NUMBER('1.234567890123456') FROM DUAL", "ORA-01426"},
           {"SELECT '0.1000000000000001' + 0 FROM DUAL", "ORA-01426"},
           {"SELECT 99999999999999.9 + 0, 1234567890123456789 + 0, 1.5e20 FROM DUAL",
            "99999999999999.9|1234567890123456789|1.5e+20"},
       }) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(Outcome(s, c.sql), c.expected);
  }
  try {
    s.Execute("INSERT INTO KELDA.M (A) VALUES (:V)", {{"V", Variant(Currency::FromRaw(123456789012345600LL))}});
    ADD_FAILURE() << "a 16-digit amount was stored";
  } catch (const EOracleError& e) {
    EXPECT_NE(e.Message.find("12345678901234.56"), std::string::npos) << e.Message;
  }
  s.Execute("INSERT INTO KELDA.M (A, B) VALUES (:A, :B)",
            {{"A", Variant(Currency::FromRaw(99999999999999900LL))}, {"B", Variant(1e17)}});
  EXPECT_EQ(Outcome(s, "SELECT A, B FROM KELDA.M"), "9999999999999.99|100000000000000000");
}

// An integer an operation makes past 64 bits would be changed by a double: refused with ORA-01426 naming it,
// on every path that adds, subtracts, multiplies, negates, divides, sums or raises; one 15 digits hold whole
// (10^20) is that decimal, and a result back within 64 bits is exact whatever it passed through.
TEST(DecimalNumbers, IntegersPastSixtyFourBitsAreRefusedNamingThem) {
  Session s;
  s.Execute("CREATE TABLE KELDA.I (A NUMBER(19), B NUMBER)");
  s.Execute("INSERT INTO KELDA.I VALUES (9223372036854775807, 9223372036854775807)");
  s.Execute("INSERT INTO KELDA.I VALUES (1, -9223372036854775807)");
  struct Refused {
    std::string sql;
    std::string named; // the exact value the message names
  };
  for (const Refused& c : std::vector<Refused>{
           {"SELECT 9223372036854775807 * 2 FROM DUAL", "18446744073709551614"},
           {"SELECT 9223372036854775807 + 1 FROM DUAL", "9223372036854775808"},
           {"SELECT -9223372036854775807 - 2 FROM DUAL", "-9223372036854775809"},
           {"SELECT -(B - 1) FROM KELDA.I WHERE A = 1", "9223372036854775808"},
           {"SELECT A * 2 FROM KELDA.I WHERE A > 1", "18446744073709551614"},
           {"SELECT B * 2 FROM KELDA.I WHERE A > 1", "18446744073709551614"}, // a NUMBER of no scale
           {"SELECT A + :N FROM KELDA.I WHERE A > 1", "9223372036854775817"},
           {"SELECT SUM(A) FROM KELDA.I", "9223372036854775808"},
           {"SELECT SUM(X) FROM (SELECT 9223372036854775807 X FROM DUAL UNION ALL SELECT 1 FROM DUAL)",
            "9223372036854775808"},
           {"SELECT SUM(A) OVER () FROM KELDA.I", "9223372036854775808"},
           {"SELECT ABS(B - 1) FROM KELDA.I WHERE A = 1", "9223372036854775808"},
           {"SELECT (B - 1) / -1 FROM KELDA.I WHERE A = 1", "9223372036854775808"},
           {"SELECT POWER(2, 64) FROM DUAL", "18446744073709551616"},
           {"SELECT POWER(3, 100) FROM DUAL", "POWER(3, 100)"},
           {"SELECT ROUND(9223372036854775807, -1) FROM DUAL", "9223372036854775810"},
           {"SELECT 1e20 + 1 FROM DUAL", "100000000000000000001"},
           {"DECLARE N NUMBER := 9223372036854775807; BEGIN N := N * 3; END;", "27670116110564327421"},
           // A loop's counter is a PLS_INTEGER.
           {"BEGIN FOR I IN 1..2147483648 LOOP NULL; END LOOP; END;", "2147483648"},
           {"BEGIN FOR I IN REVERSE -9223372036854775807..0 LOOP NULL; END LOOP; END;", "-9223372036854775807"},
       }) {
    SCOPED_TRACE(c.sql);
    try {
      if (c.sql.starts_with("DECLARE") || c.sql.starts_with("BEGIN"))
        s.Execute(c.sql);
      else
        test::Rows(s, c.sql, c.sql.find(":N") != std::string::npos ? Params{{"N", Variant(10)}} : Params{});
      ADD_FAILURE() << "not refused";
    } catch (const EOracleError& e) {
      EXPECT_EQ(e.Code(), 1426) << e.Message;
      EXPECT_NE(e.Message.find(c.named), std::string::npos) << e.Message;
    }
  }
  for (const DecimalCase& c : std::vector<DecimalCase>{
           {"SELECT 9223372036854775807 + 0, 9223372036854775807 - 1, -9223372036854775807 - 1 FROM DUAL",
            "9223372036854775807|9223372036854775806|-9223372036854775808"},
           {"SELECT 10000000000 * 10000000000, POWER(10, 50), ROUND(-9223372036854775807, -19) FROM DUAL",
            "1e+20|1e+50|-1e+19"},
           {"SELECT POWER(2, 62), ROUND(9223372036854775807, -18), TRUNC(1234567890123456789, -2) FROM DUAL",
            "4611686018427387904|9000000000000000000|1234567890123456700"},
           {"SELECT ROUND(1234567890123456789, -2), ABS(B) FROM KELDA.I WHERE A = 1",
            "1234567890123456800|9223372036854775807"},
           {"SELECT SUM(A + B) - SUM(B), SUM(A) - SUM(A) FROM KELDA.I WHERE A = 1", "1|0"},
           {"SELECT 9007199254740993 + 0.0, 1e19 - 1e18 - 1, 2.0 * 4611686018427387903 FROM DUAL",
            "9007199254740993|8999999999999999999|9223372036854775806"},
           {"SELECT SUM(X) FROM (SELECT 9223372036854775807 X FROM DUAL UNION ALL SELECT 1 FROM DUAL "
            "UNION ALL SELECT -2 FROM DUAL)",
            "9223372036854775806"},
           // Not an integer: the decimal on 15 significant digits.
           {"SELECT 9223372036854775807 * 1.5, 9223372036854775807 + 0.5 FROM DUAL",
            "13835058055282200576|9223372036854779904"}, // the doubles of 1.38350580552822e19, 9.22337203685478e18
       }) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(Outcome(s, c.sql), c.expected);
  }
}

// A double bound by the program is the decimal it holds: the binary error of its own arithmetic goes, so
// it meets the literal, groups with it and is stored as it.
TEST(DecimalNumbers, DoublesBoundAreTheDecimalTheyHold) {
  Session s;
  s.Execute("CREATE TABLE KELDA.M (A NUMBER(18,2), B NUMBER)");
  const double peso = 1999 * 0.01; // 19.990000000000002
  s.Execute("INSERT INTO KELDA.M (A, B) VALUES (:V, :V)", {{"V", Variant(peso)}});
  s.Execute("INSERT INTO KELDA.M (A, B) VALUES (:V, :W)", {{"V", Variant(0.1 * 3)}, {"W", Variant(0.1 * 3)}});
  EXPECT_EQ(Outcome(s, "SELECT A, B FROM KELDA.M ORDER BY A"), "0.3|0.3;19.99|19.99");
  EXPECT_EQ(Outcome(s, "SELECT COUNT(*) FROM KELDA.M WHERE B = :V OR B = 19.99", {{"V", Variant(0.1 + 0.2)}}), "2");
}

// The canonical double of a value, on the roads its computation takes (the fast scaling, the exact text).
TEST(DecimalNumbers, CanonicalDoubles) {
  struct {
    double value, canonical;
  } cases[] = {
      {0.1 + 0.2, 0.3},
      {1.1 * 1.1, 1.21},
      {28.999999999999996, 29},
      {123456789012345.67, 123456789012346},
      {0.1234567890123454999, 0.123456789012345},
      {2.0 / 3, 0.666666666666667},
      {-2.0 / 3, -0.666666666666667},
      {999999999999999.5, 1e15},
      {1e-20 / 3, 3.33333333333333e-21},
      {7e30 / 3, 2.33333333333333e30},
      {42, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(engine::Canonical(c.value), c.canonical);
  }
  EXPECT_TRUE(std::isnan(engine::Canonical(std::nan(""))));
}

} // namespace

} // namespace kelda
