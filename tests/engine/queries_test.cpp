// Queries and DML in Oracle form over a small plant: products, groups, items.

#include "engine_test_util.h"

#include <gtest/gtest.h>

namespace kelda {
namespace {

using test::ErrorCode;
using test::One;
using test::Rows;
using V = std::vector<std::string>;

// Fixture for the query tests. Each test gets a fresh Session s, a fixed clock, two groups, four
// products and four items, so a test may change rows without affecting the next one.
class QueryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // SYSDATE and anything else that reads the clock gets the same instant in every run, so
    // results involving the current time stay stable.
    s.SetClock(std::make_shared<FixedClock>(EncodeDateTime(2026, 12, 15, 10, 0, 0, 0)));
    // Group 1 is inserted without ATIVO, so it takes the DEFAULT 'S'. Group 2 sets 'N' explicitly,
    // which the outer join filter on ATIVO later relies on.
    s.Execute("CREATE TABLE KELDA_MAT.GRUPO (GRUPO NUMBER(4) NOT NULL PRIMARY KEY, NOME VARCHAR2(30), "
              "ATIVO CHAR(1) DEFAULT 'S')");
    // Written in lower case, while every later query names it in upper or mixed case, so unquoted
    // names must resolve in any case.
    s.Execute("CREATE TABLE kelda_ven.produto (sequencial_produto NUMBER(10) NOT NULL, codigo_produto VARCHAR2(20), "
              "descricao VARCHAR2(60), peso NUMBER(15,3), grupo NUMBER(4), "
              "CONSTRAINT pk_produto PRIMARY KEY (sequencial_produto))");
    s.Execute("CREATE TABLE KELDA_VEN.ITEM (SEQ NUMBER PRIMARY KEY, SEQUENCIAL_PRODUTO NUMBER(10), "
              "QUANTIDADE NUMBER(10), DATA DATE, OBS VARCHAR2(100))");
    // Product 40 has a null weight and a null group, so joins, grouping and sorting have a row
    // that matches nothing. Item quantities per product are 10 → 5+3, 20 → 2 and 30 → 7, 17 in
    // all. Item 3 carries a time of day and an empty OBS, and item 4 has no date.
    for (const char* sql : {
             "INSERT INTO KELDA_MAT.GRUPO (GRUPO, NOME) VALUES (1, 'Bovinos')",
             "INSERT INTO KELDA_MAT.GRUPO (GRUPO, NOME, ATIVO) VALUES (2, 'Suínos', 'N')",
             "INSERT INTO KELDA_VEN.PRODUTO VALUES (10, 'P10', 'Picanha', 1.5, 1)",
             "INSERT INTO KELDA_VEN.PRODUTO VALUES (20, 'P20', 'Costela', 12.25, 1)",
             "INSERT INTO KELDA_VEN.PRODUTO VALUES (30, 'P30', 'Pernil', 8, 2)",
             "INSERT INTO KELDA_VEN.PRODUTO VALUES (40, 'P40', 'Miúdos', NULL, NULL)",
             "INSERT INTO KELDA_VEN.ITEM VALUES (1, 10, 5, '01/12/2026', NULL)",
             "INSERT INTO KELDA_VEN.ITEM VALUES (2, 10, 3, '02/12/2026', 'urgente')",
             "INSERT INTO KELDA_VEN.ITEM VALUES (3, 20, 2, TO_DATE('03/12/2026 15:45', 'DD/MM/YYYY HH24:MI'), '')",
             "INSERT INTO KELDA_VEN.ITEM VALUES (4, 30, 7, NULL, NULL)",
         })
      s.Execute(sql);
  }
  // The session every test in this fixture works on. SetUp builds it up before each test.
  Session s;
};

// Unquoted names fold to upper case in result columns too. A double-quoted alias keeps its case
// and accents, and an unaliased aggregate is named by its own text.
TEST_F(QueryTest, NamesInAnyCaseAndResultColumnsInUpperCase) {
  ResultSet r = s.Query("select p.Codigo_Produto, P.descricao \"Descrição do item\", count(*) from Kelda_Ven.Produto p "
                        "where P.SEQUENCIAL_PRODUTO = 10 group by p.codigo_produto, p.descricao");
  ASSERT_EQ(r.Columns.size(), 3u);
  EXPECT_EQ(r.Columns[0].Name, "CODIGO_PRODUTO");
  EXPECT_EQ(r.Columns[1].Name, "Descrição do item");
  EXPECT_EQ(r.Columns[2].Name, "COUNT(*)");
  // Group 1 never received ATIVO, so its third field shows the column's DEFAULT.
  EXPECT_EQ(Rows(s, "SELECT * FROM KELDA_MAT.GRUPO WHERE GRUPO = 1"), V{"1|Bovinos|S"});
  ResultSet star = s.Query("SELECT * FROM KELDA_MAT.GRUPO");
  EXPECT_EQ(star.Columns[2].Name, "ATIVO");
  // Double quotes never make a string.
  EXPECT_EQ(ErrorCode(s, "SELECT \"abc\" FROM DUAL"), ora::MissingColumn);
}

// Statement exposes declared column metadata: kind, size, precision and scale come from the table
// definitions, and SYSDATE and MAX over a DATE column stay dates.
TEST_F(QueryTest, DeclaredTypesTellColumnsApart) {
  Statement st(s, "SELECT CODIGO_PRODUTO, PESO, P.SEQUENCIAL_PRODUTO, SYSDATE AGORA, TO_CHAR(PESO) TEXTO, "
                  "MAX(I.DATA) ULTIMA FROM KELDA_VEN.PRODUTO P, KELDA_VEN.ITEM I "
                  "WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO GROUP BY CODIGO_PRODUTO, PESO, "
                  "P.SEQUENCIAL_PRODUTO");
  // Products 10, 20 and 30 each have items, so the join yields rows and Value can be read
  // afterwards.
  ASSERT_TRUE(st.Next());
  EXPECT_EQ(st.Column(0).Kind, ColumnKind::Varchar);
  EXPECT_EQ(st.Column(0).Size, 20);
  EXPECT_EQ(st.Column(1).Kind, ColumnKind::Number);
  EXPECT_EQ(st.Column(1).Precision, 15);
  EXPECT_EQ(st.Column(1).Scale, 3);
  // SEQUENCIAL_PRODUTO is NUMBER(10), so its scale is 0 even though it is read through alias P.
  EXPECT_EQ(st.Column(2).Scale, 0);
  EXPECT_EQ(st.Column(3).Kind, ColumnKind::Date);
  EXPECT_EQ(st.Column(4).Kind, ColumnKind::Varchar);
  EXPECT_EQ(st.Column(5).Kind, ColumnKind::Date);
  // SYSDATE comes back as a date Variant, not as text.
  EXPECT_EQ(st.Value(3).Type(), varDate);
  // Text expressions tell their width when Oracle would: the empty criteria table of the filter dialog.
  Statement empty(s, "SELECT * FROM (select  rpad(' ',2) conector, \nrpad(' ',30) campo,\nrpad(' ',15) operador,\n"
                     "SUBSTR(DESCRICAO, 1, 40) valor1, 'abc' || 'de' valor2, CAST(NULL AS VARCHAR2(7)) valor3,\n"
                     "TO_CHAR(PESO, '990D00') valor4 from KELDA_VEN.PRODUTO\nwhere 1 = 0)");
  // WHERE 1 = 0 gives no row, yet the seven columns and their widths are still known.
  EXPECT_FALSE(empty.Next());
  ASSERT_EQ(empty.ColumnCount(), 7);
  // Widths come from the expressions: RPAD lengths 2, 30 and 15, SUBSTR length 40, and 3 + 2 = 5
  // for the concatenated literals. The CAST gives 7, and TO_CHAR with the six-character mask
  // '990D00' is expected to give 7.
  int sizes[] = {2, 30, 15, 40, 5, 7, 7};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(empty.Column(i).Kind, ColumnKind::Varchar) << i;
    EXPECT_EQ(empty.Column(i).Size, sizes[i]) << i;
  }
  // The alias written in lower case inside the inline view comes out upper case.
  EXPECT_EQ(empty.Column(0).Name, "CONECTOR");
  // The value of MAX(I.DATA) is a date at run time as well, matching Column(5).Kind.
  EXPECT_EQ(st.Value(5).Type(), varDate);
}

TEST_F(QueryTest, DatesStoreDayNumbersAndCompareWithText) {
  // A text compared with DATA is read in the session's day-first format. Item 4's null date is
  // left out, and item 3 keeps its time of day.
  EXPECT_EQ(Rows(s, "SELECT SEQ, DATA FROM KELDA_VEN.ITEM WHERE DATA >= '02/12/2026' ORDER BY SEQ"),
            (V{"2|2026-12-02 00:00:00", "3|2026-12-03 15:45:00"}));
  EXPECT_EQ(Rows(s, "SELECT SEQ FROM KELDA_VEN.ITEM WHERE DATA BETWEEN '01/12/2026' AND '02/12/2026' ORDER BY SEQ"),
            (V{"1", "2"}));
  // TRUNC drops item 3's 15:45, so it equals the midnight date read from the bound text.
  EXPECT_EQ(Rows(s, "SELECT SEQ FROM KELDA_VEN.ITEM WHERE TRUNC(DATA) = :D", {{"D", Variant("03/12/2026")}}), V{"3"});
  // Bound as a date Variant rather than text, only item 1 falls before day 2.
  EXPECT_EQ(Rows(s, "SELECT SEQ FROM KELDA_VEN.ITEM WHERE DATA < :D ORDER BY SEQ",
                 {{"D", Variant::FromDateTime(EncodeDate(2026, 12, 2))}}),
            V{"1"});
  // Subtracting dates gives days: items 1 and 2 are one day apart.
  EXPECT_EQ(One(s, "SELECT MAX(DATA) - MIN(DATA) FROM KELDA_VEN.ITEM WHERE SEQ IN (1, 2)"), "1");
  // Adding a number adds days. Item 1's day 1 plus 30 lands on day 31 of the same month, still at
  // midnight.
  EXPECT_EQ(One(s, "SELECT DATA + 30 FROM KELDA_VEN.ITEM WHERE SEQ = 1"), "2026-12-31 00:00:00");
  // Text functions and LIKE see a DATE as its text in the session's format.
  EXPECT_EQ(Rows(s, "SELECT SEQ FROM KELDA_VEN.ITEM WHERE DATA LIKE '02/%'"), V{"2"});
  // SUBSTR from position 4 of the day-first text drops the two-digit day and its slash.
  EXPECT_EQ(One(s, "SELECT SUBSTR(DATA, 4) FROM KELDA_VEN.ITEM WHERE SEQ = 1"), "12/2026");
  // A bound text meets the DATE column of an UPDATE and is converted by the session's format.
  s.Execute("UPDATE KELDA_VEN.ITEM SET DATA = :D WHERE SEQ = 4", {{"D", Variant("25/12/2026")}});
  EXPECT_EQ(One(s, "SELECT TO_CHAR(DATA, 'YYYY-MM-DD') FROM KELDA_VEN.ITEM WHERE SEQ = 4"), "2026-12-25");
  // From here on, texts assigned to DATE columns are read as YYYY-MM-DD. The day-first text that
  // worked above now fails, and month 13 is refused.
  s.SetNlsDateFormat("YYYY-MM-DD");
  s.Execute("UPDATE KELDA_VEN.ITEM SET DATA = '2027-01-02' WHERE SEQ = 4");
  // One renders the date in the same form as before the format change.
  EXPECT_EQ(One(s, "SELECT DATA FROM KELDA_VEN.ITEM WHERE SEQ = 4"), "2027-01-02 00:00:00");
  EXPECT_EQ(ErrorCode(s, "UPDATE KELDA_VEN.ITEM SET DATA = '31/12/2026' WHERE SEQ = 4"), 1830);
  EXPECT_EQ(ErrorCode(s, "UPDATE KELDA_VEN.ITEM SET DATA = '2026-13-01' WHERE SEQ = 4"), ora::InvalidMonth);
}

// Values are converted and checked by the target column's declared type, not kept as given.
TEST_F(QueryTest, ValuesKeepOracleTypes) {
  // Integer columns do not truncate a division; '' is stored as null; NUMBER(p,s) rounds to its scale.
  EXPECT_EQ(One(s, "SELECT QUANTIDADE / 2 FROM KELDA_VEN.ITEM WHERE SEQ = 1"), "2.5");
  // Items 1 and 4 hold NULL and item 3 was inserted with '', so three rows count as null.
  EXPECT_EQ(One(s, "SELECT COUNT(*) FROM KELDA_VEN.ITEM WHERE OBS IS NULL"), "3");
  // PESO is NUMBER(15,3): 2.00049 rounds to 2.000, shown as "2".
  s.Execute("UPDATE KELDA_VEN.PRODUTO SET PESO = :P WHERE SEQUENCIAL_PRODUTO = 10", {{"P", Variant(2.00049)}});
  EXPECT_EQ(One(s, "SELECT PESO FROM KELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 10"), "2");
  // Text converts to a number before rounding, so '3.1415' becomes 3.142.
  s.Execute("UPDATE KELDA_VEN.PRODUTO SET PESO = '3.1415' WHERE SEQUENCIAL_PRODUTO = 10");
  EXPECT_EQ(One(s, "SELECT PESO FROM KELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 10"), "3.142");
  // Bound text that reads as a number is accepted in a numeric column.
  s.Execute("UPDATE KELDA_VEN.PRODUTO SET GRUPO = :G WHERE SEQUENCIAL_PRODUTO = 40", {{"G", Variant("2")}});
  EXPECT_EQ(One(s, "SELECT GRUPO FROM KELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 40"), "2");
  EXPECT_EQ(ErrorCode(s, "UPDATE KELDA_VEN.PRODUTO SET GRUPO = 'dois' WHERE SEQUENCIAL_PRODUTO = 40"),
            ora::InvalidNumber);
  // With no WHERE clause, every product would be updated, and the non-numeric bound text makes the
  // statement fail.
  EXPECT_EQ(ErrorCode(s, "UPDATE KELDA_VEN.PRODUTO SET GRUPO = :G", {{"G", Variant("x1")}}), ora::InvalidNumber);
  // Comparing a numeric column with non-numeric text raises an error instead of matching nothing.
  EXPECT_EQ(ErrorCode(s, "SELECT 1 FROM KELDA_VEN.PRODUTO WHERE GRUPO = 'um'"), ora::InvalidNumber);
  // The numeric text '20' converts and finds product 20.
  EXPECT_EQ(Rows(s, "SELECT CODIGO_PRODUTO FROM KELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = '20'"), V{"P20"});
  // A text longer than its column is refused, as the server refuses it; accented letters count once.
  EXPECT_EQ(ErrorCode(s, "UPDATE KELDA_MAT.GRUPO SET ATIVO = 'SN' WHERE GRUPO = 1"), 12899);
  EXPECT_EQ(
      ErrorCode(s, "UPDATE KELDA_MAT.GRUPO SET NOME = :N WHERE GRUPO = 1", {{"N", Variant(std::string(31, 'x'))}}),
      12899);
  // Thirty accented letters fit in VARCHAR2(30) because length is counted in characters, as LENGTH
  // then confirms.
  s.Execute("UPDATE KELDA_MAT.GRUPO SET NOME = :N WHERE GRUPO = 1", {{"N", Variant("çççççççççççççççççççççççççççççç")}});
  EXPECT_EQ(One(s, "SELECT LENGTH(NOME) FROM KELDA_MAT.GRUPO WHERE GRUPO = 1"), "30");
  // A bound empty string is also stored as null, so NVL returns its fallback.
  s.Execute("UPDATE KELDA_VEN.ITEM SET OBS = :O WHERE SEQ = 1", {{"O", Variant("")}});
  EXPECT_EQ(One(s, "SELECT NVL(OBS, 'vazio') FROM KELDA_VEN.ITEM WHERE SEQ = 1"), "vazio");
}

// The (+) marks must give the same rows as ANSI left joins, including where a condition sits on
// the optional table.
TEST_F(QueryTest, OuterJoinMarksBecomeLeftJoins) {
  // One optional table, with a constant condition of its own.
  EXPECT_EQ(Rows(s, "SELECT P.CODIGO_PRODUTO, G.NOME FROM KELDA_VEN.PRODUTO P, KELDA_MAT.GRUPO G "
                    "WHERE P.GRUPO = G.GRUPO(+) AND G.ATIVO(+) = 'S' ORDER BY P.CODIGO_PRODUTO"),
            (V{"P10|Bovinos", "P20|Bovinos", "P30|NULL", "P40|NULL"}));
  // The optional table written first, and a filter on the required side that stays a filter.
  EXPECT_EQ(Rows(s, "SELECT P.CODIGO_PRODUTO, SUM(I.QUANTIDADE) FROM KELDA_VEN.ITEM I, KELDA_VEN.PRODUTO P "
                    "WHERE I.SEQUENCIAL_PRODUTO(+) = P.SEQUENCIAL_PRODUTO AND P.SEQUENCIAL_PRODUTO > 10 "
                    "GROUP BY P.CODIGO_PRODUTO ORDER BY 1"),
            (V{"P20|2", "P30|7", "P40|NULL"}));
  // A chain: item -> product(+) -> group(+), and a filter on the optional side that keeps Oracle's meaning.
  EXPECT_EQ(Rows(s, "SELECT I.SEQ, P.CODIGO_PRODUTO, G.NOME FROM KELDA_VEN.ITEM I, KELDA_VEN.PRODUTO P, "
                    "KELDA_MAT.GRUPO G WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO(+) "
                    "AND P.GRUPO = G.GRUPO(+) AND G.NOME IS NULL ORDER BY I.SEQ"),
            (V{}));
  // Item 5 points at product 99, which does not exist, so both optional tables in the chain come
  // back empty for it.
  s.Execute("INSERT INTO KELDA_VEN.ITEM VALUES (5, 99, 1, NULL, NULL)");
  // Same chain with its conditions in the other order. Item 4 reaches group 2 through product 30,
  // and item 5 keeps its row with nulls.
  EXPECT_EQ(Rows(s, "SELECT I.SEQ, P.CODIGO_PRODUTO, G.NOME FROM KELDA_VEN.ITEM I, KELDA_VEN.PRODUTO P, "
                    "KELDA_MAT.GRUPO G WHERE P.GRUPO = G.GRUPO(+) AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO(+) "
                    "ORDER BY I.SEQ"),
            (V{"1|P10|Bovinos", "2|P10|Bovinos", "3|P20|Bovinos", "4|P30|Suínos", "5|NULL|NULL"}));
  // Unqualified marked columns resolve through the tables' columns.
  EXPECT_EQ(Rows(s, "SELECT CODIGO_PRODUTO, NOME FROM KELDA_VEN.PRODUTO P, KELDA_MAT.GRUPO G "
                    "WHERE P.GRUPO = G.GRUPO(+) AND NOME(+) LIKE 'B%' ORDER BY 1"),
            (V{"P10|Bovinos", "P20|Bovinos", "P30|NULL", "P40|NULL"}));
  // A (+) mark inside an OR is rejected with 1719 rather than translated.
  EXPECT_EQ(ErrorCode(s, "SELECT 1 FROM KELDA_VEN.PRODUTO P, KELDA_MAT.GRUPO G "
                         "WHERE P.GRUPO(+) = G.GRUPO OR G.GRUPO(+) = 1"),
            1719);
}

TEST_F(QueryTest, RownumLimitsAndNumbersRows) {
  // ROWNUM = 1 stops after the first row produced.
  EXPECT_EQ(Rows(s, "SELECT CODIGO_PRODUTO FROM KELDA_VEN.PRODUTO WHERE ROWNUM = 1"), V{"P10"});
  // ROWNUM is applied to the already sorted inline view, so the top two in descending order
  // remain.
  EXPECT_EQ(Rows(s, "SELECT * FROM (SELECT CODIGO_PRODUTO FROM KELDA_VEN.PRODUTO ORDER BY CODIGO_PRODUTO DESC) "
                    "WHERE ROWNUM <= 2"),
            (V{"P40", "P30"}));
  EXPECT_EQ(Rows(s, "SELECT CODIGO_PRODUTO FROM KELDA_VEN.PRODUTO WHERE GRUPO = 1 AND ROWNUM < 2"), V{"P10"});
  // ROWNUM numbers only the rows that passed the other conditions: the two products of group 1 get
  // 1 and 2.
  EXPECT_EQ(Rows(s, "SELECT ROWNUM, CODIGO_PRODUTO FROM KELDA_VEN.PRODUTO WHERE GRUPO = 1"), (V{"1|P10", "2|P20"}));
  EXPECT_EQ(Rows(s, "SELECT 1 FROM KELDA_VEN.PRODUTO WHERE ROWNUM <= :N", {{"N", Variant(3)}}).size(), 3u);
}

// The row limiting clause comes after the sort (ROWNUM before it); counts read as Oracle reads them.
TEST_F(QueryTest, OffsetAndFetchLimitTheSortedRows) {
  // Sorted descending, this gives P40, P30, P20, P10, which every case below slices.
  const std::string sorted = "SELECT CODIGO_PRODUTO FROM KELDA_VEN.PRODUTO ORDER BY CODIGO_PRODUTO DESC";
  struct Case {
    std::string limiting;
    Params binds;
    V rows;
  };
  // From these cases: a fractional offset is cut down (2.7 skips 2 rows), and a negative offset
  // counts as 0. A null offset returns no rows, as does a negative fetch count; an offset past the
  // end gives an empty result.
  const Case cases[] = {
      {" OFFSET 1 ROWS", {}, {"P30", "P20", "P10"}},
      {" OFFSET 1 ROW FETCH NEXT 2 ROWS ONLY", {}, {"P30", "P20"}},
      {" FETCH FIRST 1 ROW ONLY", {}, {"P40"}},
      {" FETCH FIRST ROWS ONLY", {}, {"P40"}},
      {" OFFSET :N ROWS", {{"N", Variant(3)}}, {"P10"}},
      {" OFFSET :N ROWS", {{"N", Variant(2.7)}}, {"P20", "P10"}},
      {" OFFSET :N ROWS", {{"N", Variant(-5)}}, {"P40", "P30", "P20", "P10"}},
      {" OFFSET :N ROWS", {{"N", Variant::Null()}}, {}},
      {" OFFSET 9 ROWS", {}, {}},
      {" FETCH NEXT :N ROWS ONLY", {{"N", Variant(-1)}}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Rows(s, sorted + c.limiting, c.binds), c.rows) << c.limiting;
  // The same query as an inline view, read from its third row; with ROWNUM, the rows it let through are sorted first.
  EXPECT_EQ(Rows(s, "SELECT * FROM (" + sorted + ") OFFSET 2 ROWS"), (V{"P20", "P10"}));
  // ROWNUM <= 3 first lets through three rows, which are then sorted descending to P30, P20, P10.
  // OFFSET 1 then skips P30.
  EXPECT_EQ(Rows(s, "SELECT CODIGO_PRODUTO FROM KELDA_VEN.PRODUTO WHERE ROWNUM <= 3 ORDER BY CODIGO_PRODUTO DESC "
                    "OFFSET 1 ROWS"),
            (V{"P20", "P10"}));
  // Percent fetching and WITH TIES are refused with InvalidSql rather than ignored.
  EXPECT_EQ(ErrorCode(s, sorted + " FETCH FIRST 50 PERCENT ROWS ONLY"), ora::InvalidSql);
  EXPECT_EQ(ErrorCode(s, sorted + " FETCH FIRST 1 ROWS WITH TIES"), ora::InvalidSql);
}

// A ROWID read back as a string Variant must locate the same row again, whether in a SELECT
// (qualified by alias) or an UPDATE.
TEST_F(QueryTest, RowidIsTextThatFindsTheRowAgain) {
  Statement st(s, "SELECT ROWID, CODIGO_PRODUTO FROM KELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 30");
  ASSERT_TRUE(st.Next());
  EXPECT_EQ(st.Column(0).Name, "ROWID");
  Variant rowid = st.Value(0);
  ASSERT_EQ(rowid.Type(), varString);
  EXPECT_EQ(Rows(s, "SELECT P.CODIGO_PRODUTO FROM KELDA_VEN.PRODUTO P WHERE P.ROWID = :R", {{"R", rowid}}), V{"P30"});
  s.Execute("UPDATE KELDA_VEN.PRODUTO SET DESCRICAO = 'Pernil suíno' WHERE ROWID = :R", {{"R", rowid}});
  EXPECT_EQ(One(s, "SELECT DESCRICAO FROM KELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 30"), "Pernil suíno");
}

// An aggregate nested in a window function is computed per group first. Groups are 10 → 8, 20 → 2
// and 30 → 7, so there are 3 groups, the overall sum is 17, and the item SEQ runs from 1 to 4.
TEST_F(QueryTest, WindowFunctionsOverAggregates) {
  EXPECT_EQ(Rows(s, "SELECT SEQUENCIAL_PRODUTO, SUM(QUANTIDADE), COUNT(*) OVER () TOTAL, "
                    "SUM(SUM(QUANTIDADE)) OVER () GERAL, MIN(MIN(SEQ)) OVER () PRIMEIRO, "
                    "MAX(MAX(SEQ)) OVER () ULTIMO FROM KELDA_VEN.ITEM GROUP BY SEQUENCIAL_PRODUTO ORDER BY 1"),
            (V{"10|8|3|17|1|4", "20|2|3|17|1|4", "30|7|3|17|1|4"}));
  // Without GROUP BY, each item counts the items of its own product: product 10 has two.
  EXPECT_EQ(Rows(s, "SELECT SEQ, COUNT(1) OVER(PARTITION BY SEQUENCIAL_PRODUTO) N FROM KELDA_VEN.ITEM ORDER BY SEQ"),
            (V{"1|2", "2|2", "3|1", "4|1"}));
  // NVL(NULL,0) is 0, so the inner DECODE returns the group's sum. No group sums to 0, so each of
  // the three rows shows 8 + 2 + 7 = 17.
  EXPECT_EQ(Rows(s, "SELECT SUM(DECODE(SUM(QUANTIDADE),0,0,DECODE(NVL(NULL,0),0, SUM(QUANTIDADE), "
                    "(SUM(QUANTIDADE) * 2)/100))) OVER() T FROM KELDA_VEN.ITEM GROUP BY SEQUENCIAL_PRODUTO"),
            (V{"17", "17", "17"}));
}

TEST_F(QueryTest, SetOperatorsSubqueriesAndGrouping) {
  // Groups {1, 2} minus the products' group 2 leaves 1.
  EXPECT_EQ(Rows(s, "SELECT GRUPO FROM KELDA_MAT.GRUPO MINUS SELECT GRUPO FROM KELDA_VEN.PRODUTO WHERE GRUPO = 2"),
            V{"1"});
  // Set operators apply left to right: UNION collapses the two 1s, then UNION ALL adds 2.
  EXPECT_EQ(Rows(s, "SELECT 1 X FROM DUAL UNION SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL"), (V{"1", "2"}));
  // Only item 1 (quantity 5, product 10) and item 4 (quantity 7, product 30) exceed 4.
  EXPECT_EQ(Rows(s, "SELECT CODIGO_PRODUTO FROM KELDA_VEN.PRODUTO P WHERE EXISTS (SELECT 1 FROM KELDA_VEN.ITEM I "
                    "WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND I.QUANTIDADE > 4) ORDER BY 1"),
            (V{"P10", "P30"}));
  // Every item has a non-null product, so NOT IN keeps only product 40, which has no items.
  EXPECT_EQ(Rows(s, "SELECT CODIGO_PRODUTO FROM KELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO NOT IN "
                    "(SELECT SEQUENCIAL_PRODUTO FROM KELDA_VEN.ITEM) ORDER BY 1"),
            V{"P40"});
  EXPECT_EQ(Rows(s, "SELECT DISTINCT GRUPO FROM KELDA_VEN.PRODUTO WHERE GRUPO IS NOT NULL ORDER BY GRUPO"),
            (V{"1", "2"}));
  // Concatenating product 40's null group yields 'P-', and 'P-' sorts before 'P-1'.
  EXPECT_EQ(Rows(s, "SELECT SUBSTR(CODIGO_PRODUTO, 1, 1) || '-' || GRUPO, COUNT(*) FROM KELDA_VEN.PRODUTO "
                    "GROUP BY SUBSTR(CODIGO_PRODUTO, 1, 1) || '-' || GRUPO ORDER BY 1"),
            (V{"P-|1", "P-1|2", "P-2|1"}));
  // Inline view without an alias, and nulls last going up, first going down.
  EXPECT_EQ(Rows(s, "SELECT PESO FROM (SELECT PESO FROM KELDA_VEN.PRODUTO) ORDER BY PESO"),
            (V{"1.5", "8", "12.25", "NULL"}));
  EXPECT_EQ(Rows(s, "SELECT PESO FROM KELDA_VEN.PRODUTO ORDER BY PESO DESC"), (V{"NULL", "12.25", "8", "1.5"}));
}

// Going down, nulls come first wherever a null may come, and a column that is never null takes the plain order,
// which an index on it gives without sorting: a NOT NULL column of a table joined inner, as it is or through an
// inline view; an outer join, (+) or a second set makes its nulls possible again.
TEST_F(QueryTest, NullsGoFirstGoingDownWhereverANullMayComeAndANeverNullColumnWalksItsIndex) {
  // Under the BETWEEN filter, neither indexed column can be null, so walking this index backwards
  // gives the requested order.
  s.Execute("CREATE INDEX KELDA_VEN.IX_PRODUTO_GRUPO_SEQ ON KELDA_VEN.PRODUTO (GRUPO, SEQUENCIAL_PRODUTO)");
  // BETWEEN leaves out product 40 with its null group.
  const std::string down = "SELECT SEQUENCIAL_PRODUTO FROM KELDA_VEN.PRODUTO WHERE GRUPO BETWEEN 1 AND 2 "
                           "ORDER BY GRUPO DESC, SEQUENCIAL_PRODUTO DESC";
  EXPECT_EQ(Rows(s, down), (V{"30", "20", "10"}));
  // The inner join through the inline view keeps P.SEQUENCIAL_PRODUTO never null, so descending
  // order needs no null handling.
  EXPECT_EQ(Rows(s, "SELECT * FROM (SELECT P.SEQUENCIAL_PRODUTO S FROM KELDA_VEN.PRODUTO P JOIN KELDA_MAT.GRUPO G "
                    "ON G.GRUPO = P.GRUPO) X ORDER BY X.S DESC"),
            (V{"30", "20", "10"}));
  // No plan line may show a TEMP B-TREE step, meaning the descending sort is served by the index.
  for (const std::string& plan : s.QueryPlan(down))
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
  // Each of these queries can produce a null, so the null must sort first going down.
  const struct {
    const char* sql;
    V rows;
  } nullable[] = {
      {"SELECT G.GRUPO FROM KELDA_VEN.PRODUTO P LEFT JOIN KELDA_MAT.GRUPO G ON G.GRUPO = P.GRUPO "
       "ORDER BY G.GRUPO DESC",
       {"NULL", "2", "1", "1"}},
      {"SELECT G.GRUPO FROM KELDA_VEN.PRODUTO P, KELDA_MAT.GRUPO G WHERE G.GRUPO(+) = P.GRUPO ORDER BY G.GRUPO DESC",
       {"NULL", "2", "1", "1"}},
      {"SELECT * FROM (SELECT G.GRUPO FROM KELDA_MAT.GRUPO G RIGHT JOIN KELDA_VEN.PRODUTO P ON G.GRUPO = P.GRUPO) X "
       "ORDER BY X.GRUPO DESC",
       {"NULL", "2", "1", "1"}},
      {"SELECT * FROM (SELECT GRUPO FROM KELDA_MAT.GRUPO UNION ALL SELECT NULL FROM DUAL) X ORDER BY X.GRUPO DESC",
       {"NULL", "2", "1"}},
  };
  // Product 40 has no group, so the outer joins give it a null, and the UNION ALL contributes one
  // explicitly.
  for (const auto& c : nullable)
    EXPECT_EQ(Rows(s, c.sql), c.rows) << c.sql;
}

// HAVING without GROUP BY makes the rows one group, whatever is selected: one row when its condition holds,
// none otherwise, an empty table too.
TEST_F(QueryTest, HavingWithoutGroupByMakesOneGroup) {
  // An empty table, so HAVING can be checked on a group with no rows.
  s.Execute("CREATE TABLE KELDA.VAZIA (X NUMBER)");
  struct Case {
    const char* sql;
    V rows;
  };
  // WHERE QUANTIDADE > 2 keeps items 1, 2 and 4, totalling 5 + 3 + 7 = 15. On the empty table,
  // COUNT(*) = 0 holds, but MAX(X) is null. ROWNUM <= 2 limits the rows before they form the
  // group. In the EXISTS case, only product 10 has more than one item.
  for (const Case& c : std::vector<Case>{
           {"SELECT 'x' K FROM KELDA_VEN.ITEM HAVING COUNT(*) = 4", {"x"}},
           {"SELECT 'x' K FROM KELDA_VEN.ITEM HAVING COUNT(*) = 10", {}},
           {"SELECT 'x' K, 2 FROM KELDA_VEN.ITEM WHERE QUANTIDADE > 2 HAVING SUM(QUANTIDADE) = 15", {"x|2"}},
           {"SELECT 'x' FROM KELDA.VAZIA HAVING COUNT(*) = 0", {"x"}},
           {"SELECT 'x' FROM KELDA.VAZIA HAVING MAX(X) IS NOT NULL", {}},
           {"SELECT 'x', COUNT(*) FROM KELDA_VEN.ITEM HAVING COUNT(*) > 1", {"x|4"}},
           {"SELECT 'x' FROM KELDA_VEN.ITEM WHERE ROWNUM <= 2 HAVING COUNT(*) = 2", {"x"}},
           {"SELECT DESCRICAO FROM KELDA_VEN.PRODUTO P WHERE EXISTS (SELECT 1 FROM KELDA_VEN.ITEM I "
            "WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO HAVING COUNT(*) > 1)",
            {"Picanha"}},
       }) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(Rows(s, c.sql), c.rows);
  }
  // The grouped result still takes its column name from the alias K.
  ResultSet r = s.Query("SELECT 'x' K FROM KELDA_VEN.ITEM HAVING COUNT(*) = 4");
  ASSERT_EQ(r.Columns.size(), 1u);
  EXPECT_EQ(r.Columns[0].Name, "K");
}

TEST_F(QueryTest, ASubqueryThatGivesAValueGivesOneRow) {
  // Product 40's null group finds no row, so the scalar subquery gives NULL rather than dropping
  // the product.
  EXPECT_EQ(Rows(s, "SELECT P.CODIGO_PRODUTO, (SELECT G.NOME FROM KELDA_MAT.GRUPO G WHERE G.GRUPO = P.GRUPO) NOME "
                    "FROM KELDA_VEN.PRODUTO P ORDER BY 1"),
            (V{"P10|Bovinos", "P20|Bovinos", "P30|Suínos", "P40|NULL"}));
  EXPECT_EQ(One(s, "SELECT (SELECT SEQ FROM KELDA_VEN.ITEM WHERE SEQUENCIAL_PRODUTO = 20) FROM DUAL"), "3");
  // Product 10 has items 1 and 2, so the scalar subquery meets a second row and raises 1427. The
  // UPDATE below does the same over all four items.
  EXPECT_EQ(ErrorCode(s, "SELECT (SELECT SEQ FROM KELDA_VEN.ITEM WHERE SEQUENCIAL_PRODUTO = 10) FROM DUAL"), 1427);
  EXPECT_EQ(ErrorCode(s, "UPDATE KELDA_VEN.PRODUTO SET PESO = (SELECT QUANTIDADE FROM KELDA_VEN.ITEM)"), 1427);
  // What can only give one row is left as written.
  EXPECT_EQ(
      s.Translate("SELECT (SELECT MAX(SEQ) FROM KELDA_VEN.ITEM), (SELECT 1 FROM DUAL) FROM DUAL").find("ORA_RAISE"),
      std::string::npos);
}

TEST_F(QueryTest, DmlInOracleForm) {
  // Starts at 100 and steps by 10, so the INSERT takes 100 and the two SELECTs take 110 and 120.
  s.Execute("CREATE SEQUENCE KELDA_VEN.SQ_ITEM START WITH 100 INCREMENT BY 10");
  EXPECT_EQ(s.Execute("INSERT INTO KELDA_VEN.ITEM (SEQ, SEQUENCIAL_PRODUTO, QUANTIDADE) "
                      "VALUES (KELDA_VEN.SQ_ITEM.NEXTVAL, 40, 1)"),
            1);
  // The sequence is also found by its name alone and in lower case.
  EXPECT_EQ(One(s, "SELECT SQ_ITEM.NEXTVAL SEQUENCIAL FROM DUAL"), "110");
  EXPECT_EQ(One(s, "SELECT kelda_ven.sq_item.nextval FROM dual"), "120");
  // CURRVAL repeats the last NEXTVAL without advancing it.
  EXPECT_EQ(One(s, "SELECT KELDA_VEN.SQ_ITEM.CURRVAL FROM DUAL"), "120");
  // Only the INSERT stored a value; the SELECTs that called NEXTVAL add no rows.
  EXPECT_EQ(One(s, "SELECT MAX(SEQ) FROM KELDA_VEN.ITEM"), "100");
  EXPECT_EQ(ErrorCode(s, "SELECT KELDA_VEN.SQ_NADA.NEXTVAL FROM DUAL"), ora::MissingSequence);

  // Items 1 and 2 are copied with SEQ + 1000 and doubled quantities (5 → 10, 3 → 6). The date text
  // is converted by the session format.
  EXPECT_EQ(s.Execute("INSERT INTO KELDA_VEN.ITEM (SEQ, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA) "
                      "SELECT SEQ + 1000, SEQUENCIAL_PRODUTO, QUANTIDADE * 2, '31/12/2026' FROM KELDA_VEN.ITEM "
                      "WHERE SEQ < 3"),
            2);
  EXPECT_EQ(Rows(s, "SELECT SEQ, QUANTIDADE, DATA FROM KELDA_VEN.ITEM WHERE SEQ > 1000 ORDER BY SEQ"),
            (V{"1001|10|2026-12-31 00:00:00", "1002|6|2026-12-31 00:00:00"}));
  EXPECT_EQ(s.Execute("UPDATE KELDA_VEN.ITEM I SET I.QUANTIDADE = I.QUANTIDADE + 1 WHERE I.SEQ > 1000"), 2);
  // DELETE without FROM is accepted, as is an alias on the table.
  EXPECT_EQ(s.Execute("DELETE KELDA_VEN.ITEM WHERE SEQ > 1000"), 2);
  EXPECT_EQ(s.Execute("DELETE FROM KELDA_VEN.ITEM X WHERE X.SEQ = 100"), 1);
  // The subquery's two columns are assigned in order: product 30's group 2 gives its name to
  // DESCRICAO and the number 2 to PESO.
  EXPECT_EQ(s.Execute("UPDATE KELDA_VEN.PRODUTO P SET (DESCRICAO, PESO) = (SELECT NOME, GRUPO FROM "
                      "KELDA_MAT.GRUPO G WHERE G.GRUPO = P.GRUPO) WHERE P.SEQUENCIAL_PRODUTO = 30"),
            1);
  EXPECT_EQ(Rows(s, "SELECT DESCRICAO, PESO FROM KELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 30"), V{"Suínos|2"});
  // Two target columns with one value are refused with 947.
  EXPECT_EQ(ErrorCode(s, "INSERT INTO KELDA_VEN.ITEM (SEQ, QUANTIDADE) VALUES (9)"), 947);
}

TEST_F(QueryTest, RoutinesAreCalledByTheirFullNames) {
  RoutineRegistry registry;
  // The function takes no arguments and returns whatever company the calling session holds.
  registry.RegisterFunction("KELDA.PKG_KELDA.GET_EMPRESA",
                            [](Session& session, const std::vector<Variant>&) { return session.CurrentCompany(); });
  // Registered with 1, 1 after the callback; a call with two arguments is refused, as tested
  // below.
  registry.RegisterFunction(
      "KELDA_FRO.DESCRICAO_EQUIPAMENTO",
      [](Session&, const std::vector<Variant>& args) { return Variant("Caminhão " + args.at(0).AsString()); }, 1, 1);
  SessionOptions options;
  // The session keeps a pointer to the registry, so the registry must outlive local. Functions
  // registered after the session is built are still found.
  options.Routines = &registry;
  Session local(options);
  local.SetCurrentCompany(Variant(3));
  // A routine without arguments is callable without parentheses, and its name is matched in any
  // case.
  EXPECT_EQ(One(local, "select KELDA.PKG_KELDA.Get_Empresa EMPRESA from dual"), "3");
  EXPECT_EQ(One(local, "select kelda.pkg_kelda.get_empresa() from dual"), "3");
  // The routine's result feeds ordinary expressions: 3 + 1 = 4.
  EXPECT_EQ(One(local, "SELECT NVL(kelda.pkg_kelda.get_EMPRESA, 0) + 1 FROM DUAL"), "4");
  EXPECT_EQ(One(local, "SELECT SUBSTR(KELDA_FRO.DESCRICAO_EQUIPAMENTO(7),1,100)||' PLACA: '||'ABC' FROM DUAL"),
            "Caminhão 7 PLACA: ABC");
  // An unknown routine is reported as a missing column.
  EXPECT_EQ(ErrorCode(local, "SELECT KELDA.PKG_NADA.X(1) FROM DUAL"), ora::MissingColumn);
  EXPECT_EQ(ErrorCode(local, "SELECT KELDA_FRO.DESCRICAO_EQUIPAMENTO(1, 2) FROM DUAL"), ora::BlockParse);
  // An error a routine raises reaches the caller with its code.
  registry.RegisterFunction("KELDA.FALHA", [](Session&, const std::vector<Variant>&) -> Variant {
    // RaiseOracle's code 20001 passes through the query unchanged.
    RaiseOracle(20001, "Empresa não permitida");
  });
  EXPECT_EQ(ErrorCode(local, "SELECT KELDA.FALHA FROM DUAL"), 20001);
  registry.RegisterFunction("KELDA.QUEBRA", [](Session&, const std::vector<Variant>&) -> Variant {
    // A conversion error that is not an Oracle error reaches the caller as EOracleError with the
    // ORA-00600 prefix and the original message.
    throw EConvertError("'x' is not a valid integer value");
  });
  try {
    local.QueryValue("SELECT KELDA.QUEBRA FROM DUAL");
    // Reached only if the query did not throw.
    FAIL();
  } catch (const EOracleError& e) {
    EXPECT_EQ(e.Message, "ORA-00600: 'x' is not a valid integer value");
  }
}

} // namespace
} // namespace kelda

namespace kelda {
namespace {

// Cut anywhere, a text either translates or raises the engine's error: nothing else escapes, nothing hangs.
TEST(Translation, TextCutAnywhereRaisesOnlyOracleErrors) {
  // A fresh session without the fixture; only table T exists.
  Session s;
  s.Execute("CREATE TABLE KELDA.T (A NUMBER(10) DEFAULT 0 NOT NULL, B VARCHAR2(10), D DATE)");
  // Each text mixes many constructs (outer joins, window functions, subqueries, set operators,
  // binds, DDL constraints), so prefixes end inside many different parse states.
  const std::string texts[] = {
      "SELECT DECODE(T.A, 1, 'a', NULL, 'n', 'z') || TO_CHAR(T.D, 'DD/MM/YYYY') X, COUNT(*) OVER () N, "
      "(SELECT MAX(B) FROM KELDA.T) M FROM KELDA.T T, KELDA.T U WHERE T.A = U.A(+) AND U.B(+) LIKE 'x%' "
      "AND T.A IN (SELECT A FROM KELDA.T MINUS SELECT 2 FROM DUAL) AND ROWNUM <= :N ORDER BY 1 DESC",
      "INSERT INTO KELDA.T (A, B, D) SELECT NVL(MAX(A), 0) + 1, SUBSTR('abc', -2), '01/01/2026' FROM KELDA.T",
      "UPDATE KELDA.T X SET (A, B) = (SELECT 1, 'x' FROM DUAL) WHERE X.ROWID = :R",
      "CREATE TABLE KELDA.U (A NUMBER(10) CONSTRAINT PK PRIMARY KEY, B CHAR(1) DEFAULT 'S' CHECK (B IN ('S','N')))",
  };
  for (const auto& text : texts) {
    // Every prefix is tried, from empty to the full text, hence the <= bound.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      try {
        // Only the translation runs. Any exception other than EOracleError escapes and fails the
        // test, and a prefix that loops would stall it.
        s.Translate(text.substr(0, cut));
      } catch (const EOracleError&) {
      }
    }
  }
}

} // namespace
} // namespace kelda
