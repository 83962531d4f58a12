// Expressions evaluated FROM DUAL, each against the result Oracle gives.

#include "engine_test_util.h"

#include <gtest/gtest.h>

namespace kelda {
namespace {

using test::One;

struct ExpressionCase {
  const char* sql;
  const char* expected;
};

class ExpressionTest : public ::testing::Test {
protected:
  // Pins the session clock at 2026-12-15 14:30:45. This fixes SYSDATE for the date tests, and it
  // fixes the year and month that TO_DATE fills in when a mask leaves them out. For example,
  // 'HH24MISS' reads '143000' as 2026-12-01 14:30:00, and 'DD/MM/YYYY' reads '14/01' in 2026.
  void SetUp() override { session.SetClock(std::make_shared<FixedClock>(EncodeDateTime(2026, 12, 15, 14, 30, 45, 0))); }
  // Runs each case on its own and records a failure instead of stopping. EXPECT_EQ lets every
  // later case run, and SCOPED_TRACE names the failing expression in the report.
  void Check(const std::vector<ExpressionCase>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.sql);
      std::string got;
      try {
        // One reads the single cell through Cell. Dates therefore come back as "YYYY-MM-DD
        // HH:MM:SS", nulls as "NULL", and doubles in their shortest std::to_chars form, which is
        // why 1/3*3 is written as fifteen nines.
        got = One(session, std::string("SELECT ") + c.sql + " FROM DUAL");
      } catch (const Exception& e) {
        // An error becomes an ordinary expected value ("raised " plus the message), so a case can
        // list the exact refusal text, as the overflow cases in NumericFunctions do.
        got = "raised " + e.Message;
      }
      EXPECT_EQ(got, c.expected);
    }
  }
  Session session;
};

// Oracle stores the empty string as NULL, and || treats a NULL operand as empty. 'a' || NULL ||
// 'b' is therefore "ab", while '' || '' is NULL again. A number joined to text takes Oracle's text
// for it, with no zero before the point: 0.5 gives ".5".
TEST_F(ExpressionTest, EmptyStringIsNullAndConcatenationSkipsNulls) {
  Check({
      {"''", "NULL"},
      {"NVL('', 'x')", "x"},
      {"'a' || NULL || 'b'", "ab"},
      {"NULL || NULL", "NULL"},
      {"'' || ''", "NULL"},
      {"'n=' || 3.5", "n=3.5"},
      {"'n=' || 0.5", "n=.5"},
      {"'n=' || -0.25", "n=-.25"},
      {"'n=' || 10/2", "n=5"},
      {"'x' || 2 * 3", "x6"},
      {"CASE WHEN '' IS NULL THEN 'null' ELSE 'text' END", "null"},
      {"LENGTH('')", "NULL"},
      {"SUBSTR('abc', 5)", "NULL"},
      {"REPLACE('aa', 'a', '')", "NULL"},
  });
}

// Operands are decimals, not binary doubles. 0.1 + 0.2 must read "0.3", with no
// 0.30000000000000004. Text operands convert by their digits, and surrounding blanks are allowed:
// '  12 ' * 2 is 24.
TEST_F(ExpressionTest, ArithmeticIsExactAndChecksItsOperands) {
  Check({
      {"7/2", "3.5"},
      {"6/3", "2"},
      {"1/3*3", "0.999999999999999"}, // a quotient keeps 15 digits, as the server's keeps 38: not 1
      {"'10' + 5", "15"},
      {"'  12 ' * 2", "24"},
      {"-(3)", "-3"},
      {"2 + 3 * 4", "14"},
      {"(2 + 3) * 4", "20"},
      {"10 - 2 - 3", "5"},
      {"100 / 10 / 2", "5"},
      {"0.1 + 0.2", "0.3"},
      {"ROUND(0.1 + 0.2, 10)", "0.3"},
  });
  EXPECT_EQ(test::ErrorCode(session, "SELECT 1/0 FROM DUAL"), ora::DivisionByZero);
  EXPECT_EQ(test::ErrorCode(session, "SELECT 'abc' + 1 FROM DUAL"), ora::InvalidNumber);
  EXPECT_EQ(test::ErrorCode(session, "SELECT TO_NUMBER('12x') FROM DUAL"), ora::InvalidNumber);
  // A NULL operand makes the whole quotient NULL before the divisor is looked at, so NULL / 0 runs
  // with no error while 1/0 raises.
  EXPECT_EQ(test::ErrorCode(session, "SELECT NULL / 0 FROM DUAL"), 0);
  // Each call has an argument count its function does not accept. Every one must raise code 909,
  // not run with a default or be passed on unchecked.
  for (const char* call : {"RTRIM()", "SUBSTR('a')", "MOD(1)", "CONCAT('a', 'b', 'c')", "NVL(1)", "COALESCE()"})
    EXPECT_EQ(test::ErrorCode(session, std::string("SELECT ") + call + " FROM DUAL"), 909) << call;
}

// DECODE treats NULL as matching NULL, unlike =. It evaluates only the result it picks: DECODE(0,
// 0, 0, 10 / 0) is 0 because the division is never reached. GREATEST(2, '10') converts '10' to the
// type of its first argument, so it compares 2 with 10 as numbers, not as text.
TEST_F(ExpressionTest, NullFunctionsAndDecode) {
  Check({
      {"NVL(NULL, 0)", "0"},
      {"NVL(5, 0)", "5"},
      {"NVL2(NULL, 'a', 'b')", "b"},
      {"NVL2(1, 'a', 'b')", "a"},
      {"COALESCE(NULL, NULL, 3)", "3"},
      {"DECODE(NULL, NULL, 'null matches', 'no')", "null matches"},
      {"DECODE(2, 1, 'one', 2, 'two', 3, 'three', 'other')", "two"},
      {"DECODE(9, 1, 'one', 2, 'two')", "NULL"},
      {"DECODE(9, 1, 'one', 'default')", "default"},
      {"DECODE(0, 0, 0, 10 / 0)", "0"},
      {"CASE 2 WHEN 1 THEN 'a' WHEN 2 THEN 'b' END", "b"},
      {"CASE WHEN 1 = 2 THEN 'a' ELSE 'c' END", "c"},
      {"GREATEST(3, 7, 5)", "7"},
      {"LEAST(3, 7, 5)", "3"},
      {"GREATEST(1, NULL)", "NULL"},
      {"GREATEST('abc', 'abd')", "abd"},
      {"GREATEST(2, '10')", "10"},
  });
}

TEST_F(ExpressionTest, NumbersToText) {
  Check({
      {"TO_CHAR(5)", "5"},
      {"TO_CHAR(5.0)", "5"},
      {"TO_CHAR(1234.5)", "1234.5"},
      {"TO_CHAR(0.75)", ".75"},
      {"TO_CHAR(-3)", "-3"},
      {"TO_CHAR(1, '09')", " 01"},
      {"TO_CHAR(12, '09')", " 12"},
      {"TO_CHAR(-7, '09')", "-07"},
      {"TO_CHAR(123, '09')", "###"},
      {"TO_CHAR(42, '0000')", " 0042"},
      {"TO_CHAR(1234567.891, '999G999G999D99')", "   1,234,567.89"},
      {"TO_CHAR(1234.5, '999,999.99')", "   1,234.50"},
      {"TO_CHAR(0.5, '990.00')", "   0.50"},
      {"TO_CHAR(0.5, '999.99')", "    .50"},
      {"TO_CHAR(0, '999')", "   0"},
      {"TO_CHAR(-1234.567, '9999.99')", "-1234.57"},
      {"TO_CHAR(1234.5, 'FM999,999.999')", "1,234.5"},
      {"TO_CHAR(1234.5, 'FM000,000.000')", "001,234.500"},
      {"TO_CHAR(7, 'FM09')", "07"},
      {"TO_CHAR(2.675, 'FM9.99')", "2.68"},
  });
}

TEST_F(ExpressionTest, NumericCharactersOfTheSession) {
  // ",." makes ',' the decimal character and '.' the group character. D, G, TO_CHAR without a
  // mask, implicit number-to-text conversion in ||, and TO_NUMBER all follow the setting. A
  // literal ',' or '.' written in a mask stays as written.
  session.SetNlsNumericCharacters(",.");
  Check({
      {"TO_CHAR(1234.5, 'FM999G990D00')", "1.234,50"},
      {"TO_CHAR(0.5)", ",5"},
      {"'x' || 2.25", "x2,25"},
      {"TO_NUMBER('2,5') * 2", "5"},
      {"TO_CHAR(1234.5, '9,999.99')", " 1,234.50"},
  });
  // The same character for decimal and group is refused.
  EXPECT_THROW(session.SetNlsNumericCharacters(".."), EOracleError);
}

TEST_F(ExpressionTest, DatesToTextAndBack) {
  Check({
      {"TO_CHAR(TO_DATE('05/03/2026 08:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY')", "05/03/2026"},
      {"TO_CHAR(TO_DATE('05/03/2026 08:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'DDMMYY')", "050326"},
      {"TO_CHAR(TO_DATE('05/03/2026 18:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'HH24:MI')", "18:07"},
      {"TO_CHAR(TO_DATE('05/03/2026 18:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'HH:MI:SS AM')", "06:07:09 PM"},
      {"TO_CHAR(TO_DATE('05/03/2026', 'DD/MM/YYYY'), 'YYYY')", "2026"},
      {"TO_CHAR(TO_DATE('05/03/2026', 'DD/MM/YYYY'), 'MM')", "03"},
      {"TO_CHAR(TO_DATE('05/03/2026', 'DD/MM/YYYY'), 'DD')", "05"},
      {"TO_CHAR(TO_DATE('05/03/2026', 'DD/MM/YYYY'), 'DD-MON-YYYY')", "05-MAR-2026"},
      {"TO_CHAR(TO_DATE('05/03/2026', 'DD/MM/YYYY'))", "05/03/2026"},
      {"TO_DATE('05/03/2026', 'DD/MM/YYYY')", "2026-03-05 00:00:00"},
      {"TO_DATE('5/3/2026', 'DD/MM/YYYY')", "2026-03-05 00:00:00"},
      {"TO_DATE('05/03/26', 'DD/MM/RRRR')", "2026-03-05 00:00:00"},
      {"TO_DATE('05/03/98', 'DD/MM/RRRR')", "1998-03-05 00:00:00"},
      {"TO_DATE('05/03/1998', 'DD/MM/RRRR')", "1998-03-05 00:00:00"},
      // As the server: a year shorter than YYYY is that year, a missing one the current year's.
      {"TO_DATE('15/12/26', 'DD/MM/YYYY')", "0026-12-15 00:00:00"},
      {"TO_DATE('151226', 'DDMMYYYY')", "0026-12-15 00:00:00"},
      {"TO_DATE('14/01', 'DD/MM/YYYY')", "2026-01-14 00:00:00"},
      {"TO_DATE('31/12/2026 23:59:58', 'DD/MM/YYYY HH24:MI:SS')", "2026-12-31 23:59:58"},
      {"TO_DATE('20260131', 'YYYYMMDD')", "2026-01-31 00:00:00"},
      {"TO_DATE('143000', 'HH24MISS')", "2026-12-01 14:30:00"},
      {"TO_DATE('15/12/2026')", "2026-12-15 00:00:00"},
      {"TO_DATE(NULL, 'DD/MM/YYYY')", "NULL"},
  });
  // Each malformed date is checked against its own server code: month 13, 31 February, letters
  // where digits belong, and text left over after the mask ends.
  EXPECT_EQ(test::ErrorCode(session, "SELECT TO_DATE('13/13/2026', 'DD/MM/YYYY') FROM DUAL"), ora::InvalidMonth);
  EXPECT_EQ(test::ErrorCode(session, "SELECT TO_DATE('31/02/2026', 'DD/MM/YYYY') FROM DUAL"), 1839);
  EXPECT_EQ(test::ErrorCode(session, "SELECT TO_DATE('aa/02/2026', 'DD/MM/YYYY') FROM DUAL"), 1858);
  EXPECT_EQ(test::ErrorCode(session, "SELECT TO_DATE('01/02/2026 10', 'DD/MM/YYYY') FROM DUAL"), 1830);
  // Both the huge day offset and 108,000 months (9,000 years) past 2026 leave the range a date can
  // hold, so both raise the same code and give no wrapped-around date.
  EXPECT_EQ(test::ErrorCode(session, "SELECT TO_CHAR(SYSDATE + 1e300, 'DD/MM/YYYY') FROM DUAL"), 1841);
  EXPECT_EQ(test::ErrorCode(session, "SELECT ADD_MONTHS(SYSDATE, 12 * 9000) FROM DUAL"), 1841);
}

// TRUNC(SYSDATE) - 15 goes from 15 December back to 30 November. ADD_MONTHS keeps month ends: 31
// January plus one month is 28 February, and 28 February, being a last day, goes to 31 March.
// ROUND(SYSDATE) at 14:30 is past noon, so it moves to the next day. A date joined to text takes
// the default DD/MM/YYYY form.
TEST_F(ExpressionTest, DateArithmeticAndTruncation) {
  Check({
      {"SYSDATE", "2026-12-15 14:30:45"},
      {"TRUNC(SYSDATE)", "2026-12-15 00:00:00"},
      {"TRUNC(SYSDATE) + 1", "2026-12-16 00:00:00"},
      {"TRUNC(SYSDATE) - 15", "2026-11-30 00:00:00"},
      {"TRUNC(SYSDATE, 'MM')", "2026-12-01 00:00:00"},
      {"TRUNC(SYSDATE, 'YYYY')", "2026-01-01 00:00:00"},
      {"TO_DATE('10/01/2026', 'DD/MM/YYYY') - TO_DATE('01/01/2026', 'DD/MM/YYYY')", "9"},
      {"ADD_MONTHS(TO_DATE('31/01/2026', 'DD/MM/YYYY'), 1)", "2026-02-28 00:00:00"},
      {"ADD_MONTHS(TO_DATE('28/02/2026', 'DD/MM/YYYY'), 1)", "2026-03-31 00:00:00"},
      {"ADD_MONTHS(TO_DATE('15/03/2026', 'DD/MM/YYYY'), -3)", "2025-12-15 00:00:00"},
      {"LAST_DAY(TO_DATE('10/02/2024', 'DD/MM/YYYY'))", "2024-02-29 00:00:00"},
      {"CASE WHEN SYSDATE BETWEEN TRUNC(SYSDATE) AND TRUNC(SYSDATE) + 1 THEN 'in' END", "in"},
      {"TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS')", "15/12/2026 14:30:45"},
      {"'Hoje: ' || TRUNC(SYSDATE)", "Hoje: 15/12/2026"},
      {"ROUND(SYSDATE)", "2026-12-16 00:00:00"},
      {"ROUND(TO_DATE('16/12/2026', 'DD/MM/YYYY'), 'MM')", "2027-01-01 00:00:00"},
      {"TRUNC(SYSDATE, 'HH24')", "2026-12-15 14:00:00"},
      {"MONTHS_BETWEEN(TO_DATE('31/03/2026', 'DD/MM/YYYY'), TO_DATE('28/02/2026', 'DD/MM/YYYY'))", "1"},
      {"MONTHS_BETWEEN(TO_DATE('15/03/2026', 'DD/MM/YYYY'), TO_DATE('15/01/2026', 'DD/MM/YYYY'))", "2"},
      {"EXTRACT(YEAR FROM SYSDATE)", "2026"},
      {"EXTRACT(MONTH FROM SYSDATE)", "12"},
      {"GREATEST(SYSDATE, TRUNC(SYSDATE) + 1)", "2026-12-16 00:00:00"},
      {"NVL(NULL, SYSDATE)", "2026-12-15 14:30:45"},
      {"TO_CHAR(SYSDATE + 1/24, 'HH24:MI')", "15:30"},
      {"TO_CHAR(TO_DATE('01/02/2026', 'DD/MM/YYYY'), 'fmDD \"de\" Month')", "1 de February"},
  });
}

// ROUND goes half away from zero on the exact decimal, so ROUND(1.005, 2) is 1.01. A scale of
// ±1e10 is accepted: rounding keeps 2.5 whole, truncation leaves 0. MOD with divisor 0 returns the
// dividend. MOD(-2^63, -1) is 0 with no overflow, while ABS and the division of the same value
// have no 64-bit answer and raise.
TEST_F(ExpressionTest, NumericFunctions) {
  Check({
      {"TRUNC(15.79)", "15"},
      {"TRUNC(15.79, 1)", "15.7"},
      {"TRUNC(-15.79)", "-15"},
      {"TRUNC(1579, -2)", "1500"},
      {"ROUND(15.5)", "16"},
      {"ROUND(-15.5)", "-16"},
      {"ROUND(2.675, 2)", "2.68"},
      {"ROUND(1.005, 2)", "1.01"},
      {"ROUND(1575, -2)", "1600"},
      {"ROUND(2.5, 1e10)", "2.5"},
      {"TRUNC(2.5, -1e10)", "0"},
      {"ABS(-4.5)", "4.5"},
      {"MOD(11, 4)", "3"},
      {"MOD(-11, 4)", "-3"},
      {"MOD(11, 0)", "11"},
      {"MOD(5.5, 2)", "1.5"},
      {"MOD(-9223372036854775807 - 1, -1)", "0"},
      // 2^63 is past 64 bits, with more digits than 15: refused.
      {"ABS(-9223372036854775807 - 1)",
       "raised ORA-01426: numeric overflow: 9223372036854775808 is an integer past 64 bits"},
      {"(-9223372036854775807 - 1) / -1",
       "raised ORA-01426: numeric overflow: 9223372036854775808 is an integer past 64 bits"},
      {"TO_NUMBER('1,234.5', '9,999.9')", "1234.5"},
      {"TO_NUMBER(' 42 ')", "42"},
      {"CAST('00012' AS NUMBER)", "12"},
      {"CAST((SUBSTR(REPLACE('9999','9','0'),1,LENGTH(REPLACE('9999','9','0'))-1)||1) AS NUMBER)", "1"},
      {"FLOOR(-2.5)", "-3"},
      {"CEIL(2.1)", "3"},
      {"POWER(2, 10)", "1024"},
  });
}

// Length and position count characters, not bytes: LENGTH('ação') is 4 and LPAD pads it to 6
// characters. An empty result is NULL, as with RPAD('x', 0) or a start past the end. A start of 0
// counts as 1, and a negative start counts from the end.
TEST_F(ExpressionTest, TextFunctions) {
  Check({
      {"RPAD('ab', 5, '*')", "ab***"},
      {"RPAD('abcdef', 3)", "abc"},
      {"'[' || RPAD(' ', 2) || ']'", "[  ]"},
      {"LPAD('7', 3, '0')", "007"},
      {"LPAD('ação', 6, '.')", "..ação"},
      {"LPAD(5, 3, 0)", "005"},
      {"RPAD('x', 0)", "NULL"},
      {"SUBSTR('abcdef', 2, 3)", "bcd"},
      {"SUBSTR('abcdef', 0, 2)", "ab"},
      {"SUBSTR('abcdef', -3)", "def"},
      {"SUBSTR('abcdef', -3, 2)", "de"},
      {"SUBSTR('açúcar', 2, 3)", "çúc"},
      {"SUBSTR(12345, 2, 2)", "23"},
      {"SUBSTR('abc', 2, 1e300)", "bc"},
      {"SUBSTR('abc', -1e300)", "NULL"},
      {"INSTR('banana', 'an')", "2"},
      {"INSTR('banana', 'an', 3)", "4"},
      {"INSTR('banana', 'an', 1, 2)", "4"},
      {"INSTR('banana', 'an', -1)", "4"},
      {"INSTR('banana', 'x')", "0"},
      {"LENGTH('ação')", "4"},
      {"TRIM('  a b  ')", "a b"},
      {"TRIM(LEADING '0' FROM '00120')", "120"},
      {"TRIM(TRAILING '0' FROM '00120')", "0012"},
      {"TRIM(BOTH 'x' FROM 'xxaxx')", "a"},
      {"LTRIM('  ab ')", "ab "},
      {"RTRIM('xxabxx', 'x')", "xxab"},
      {"LTRIM('0012', '0')", "12"},
      {"REPLACE('a-b-c', '-', '/')", "a/b/c"},
      {"REPLACE('a-b-c', '-')", "abc"},
      {"TRANSLATE('ação', 'çã', 'ca')", "acao"},
      {"TRANSLATE('12-34', '0123456789-', '0123456789')", "1234"},
      {"UPPER('ação é ótima ñ')", "AÇÃO É ÓTIMA Ñ"},
      {"LOWER('AÇÃO É ÓTIMA Ü')", "ação é ótima ü"},
      {"UPPER('ı ł') || LOWER('İ Ł')", "I Łi ł"},
      {"INITCAP('joão DA silva')", "João Da Silva"},
      {"CHR(65) || CHR(231)", "Aç"},
      {"ASCII('A')", "65"},
      {"CONCAT('a', NULL)", "a"},
      {"USER", "KELDA"},
  });
}

// LIKE compares characters exactly with no case folding. _ matches one multibyte character, as in
// 'a_ão'. After the ESCAPE character, % is a literal percent sign. NULL LIKE '%' is not true.
TEST_F(ExpressionTest, LikeIsCaseSensitiveWithEscape) {
  Check({
      {"CASE WHEN 'Abc' LIKE 'A%' THEN 1 ELSE 0 END", "1"},
      {"CASE WHEN 'Abc' LIKE 'a%' THEN 1 ELSE 0 END", "0"},
      {"CASE WHEN 'ação' LIKE 'a_ão' THEN 1 ELSE 0 END", "1"},
      {"CASE WHEN 'ação' LIKE 'AÇÃO' THEN 1 ELSE 0 END", "0"},
      {"CASE WHEN '50%' LIKE '50\\%' ESCAPE '\\' THEN 1 ELSE 0 END", "1"},
      {"CASE WHEN '501' LIKE '50\\%' ESCAPE '\\' THEN 1 ELSE 0 END", "0"},
      {"CASE WHEN '*BDE*x' LIKE '*BDE*%' THEN 1 ELSE 0 END", "1"},
      {"CASE WHEN 'abc' NOT LIKE '%b%' THEN 1 ELSE 0 END", "0"},
      {"CASE WHEN NULL LIKE '%' THEN 1 ELSE 0 END", "0"},
  });
}

TEST_F(ExpressionTest, CommentsAndBlanksAnywhere) {
  // Block comments, a line comment that ends at the newline, and the unary minus that follows +
  // must all be read as blanks or operators, giving 1 + 2.
  EXPECT_EQ(One(session, "SELECT /*PRG# 6111*/ 1 /* marker */ + -- line comment\n 2 FROM DUAL"), "3");
  // Keywords and function names are read in any case, with blanks allowed inside the call.
  EXPECT_EQ(One(session, "select nvl ( null , 'x' ) from dual"), "x");
}

} // namespace

} // namespace kelda
