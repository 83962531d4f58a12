// The host stand-in's database commands.
#include "tools/kelda-host/init_command.h"
#include "tools/kelda-host/sql_command.h"

#include "erp/schema/schema.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

using namespace kelda;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Null prints as an empty field, a whole double drops its fraction and 1e20 prints every digit,
// and a currency's raw value is shown divided by 10 000 (123450 reads 12.345, -20000 reads -2).
TEST(FormatValue, PrintsValuesInTheToolsPlainForm) {
  struct Case {
    Variant value;
    const char* text;
  } cases[] = {
      {Variant::Null(), ""},
      {Variant(std::int64_t{42}), "42"},
      {Variant(-7), "-7"},
      {Variant(3.0), "3"},
      {Variant(3.5), "3.5"},
      {Variant(0.1), "0.1"},
      {Variant(-1234.125), "-1234.125"},
      {Variant(1e20), "100000000000000000000"},
      {Variant(Currency::FromRaw(123450)), "12.345"},
      {Variant(Currency::FromRaw(-20000)), "-2"},
      {Variant::FromDateTime(EncodeDateTime(2026, 12, 15, 21, 5, 9, 0)), "2026-12-15 21:05:09"},
      {Variant::FromDateTime(EncodeDate(1999, 1, 2)), "1999-01-02 00:00:00"},
      // Each control character and backslash by its escape, so that a text reads back exactly as it was.
      {Variant("a\tb\nc\r\nd"), "a\\tb\\nc\\r\\nd"},
      {Variant("C:\\ODS\\n"), "C:\\\\ODS\\\\n"},
  };
  // Streaming the expected text makes a failing case name itself.
  for (const Case& c : cases)
    EXPECT_EQ(host_tool::FormatValue(c.value), c.text) << c.text;
}

class SqlCommand : public ::testing::Test {
protected:
  // Both streams are cleared first, so each check sees only this call's output, not an earlier
  // Run's.
  int Run(const std::string& text) {
    out_.str("");
    err_.str("");
    return host_tool::RunSql(session_, text, out_, err_);
  }
  Session session_;
  std::ostringstream out_, err_;
};

// The header takes the column names in upper case though the query is written in lower case, a
// NULL is an empty field between tabs, and a query with no rows still prints its header.
TEST_F(SqlCommand, QueryPrintsAHeaderAndTabSeparatedRows) {
  session_.Execute("CREATE TABLE KELDA.T (ID NUMBER, NOME VARCHAR2(20), DATA DATE)");
  session_.Execute("INSERT INTO KELDA.T VALUES (1, 'um', NULL)");
  session_.Execute("INSERT INTO KELDA.T (ID, NOME, DATA) VALUES (2.5, NULL, :d)",
                   Params{{"d", Variant::FromDateTime(EncodeDateTime(2026, 3, 4, 5, 6, 7, 0))}});
  EXPECT_EQ(Run("select id, nome, data from kelda.t order by id"), 0);
  EXPECT_EQ(out_.str(), "ID\tNOME\tDATA\n1\tum\t\n2.5\t\t2026-03-04 05:06:07\n");
  EXPECT_EQ(Run("SELECT ID FROM KELDA.T WHERE ID > 9"), 0);
  EXPECT_EQ(out_.str(), "ID\n");
}

// A block reports the sum over its statements: the insert adds 1 row and the update then touches
// both rows, so 1 + 2 = 3.
TEST_F(SqlCommand, StatementsAndBlocksPrintTheRowsAffected) {
  session_.Execute("CREATE TABLE KELDA.T (ID NUMBER)");
  EXPECT_EQ(Run("INSERT INTO KELDA.T VALUES (1)"), 0);
  EXPECT_EQ(out_.str(), "1 rows\n");
  EXPECT_EQ(Run("BEGIN INSERT INTO KELDA.T VALUES (2); UPDATE KELDA.T SET ID = ID + 1; END;"), 0);
  EXPECT_EQ(out_.str(), "3 rows\n");
}

// A failure writes nothing to standard output, and the error text starts with its ORA code.
TEST_F(SqlCommand, AnErrorGoesToStandardErrorWithExitCodeOne) {
  EXPECT_EQ(Run("SELECT * FROM KELDA.NAO_EXISTE"), 1);
  EXPECT_EQ(out_.str(), "");
  EXPECT_THAT(err_.str(), StartsWith("ORA-00942"));
  EXPECT_EQ(Run("BEGIN NULL END;"), 1);
  EXPECT_THAT(err_.str(), StartsWith("ORA-06550"));
}

TEST(InitCommand, CreatesTheSchemaAndTheDemoPlant) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kelda-host-init-" + std::to_string(::getpid())) / "db";
  // The parent is removed first, so a folder left by an earlier run with the same process id
  // cannot make this init fail.
  std::filesystem::remove_all(dir.parent_path());
  std::ostringstream out, err;
  ASSERT_EQ(host_tool::RunInit(dir.string(), true, out, err), 0) << err.str();
  {
    Session session(dir.string());
    std::ostringstream rows, errors;
    EXPECT_EQ(host_tool::RunSql(session, "SELECT CODIGO_EMPRESA, SIF FROM KELDA_FIS.EMPRESA ORDER BY 1", rows, errors),
              0)
        << errors.str();
    EXPECT_EQ(rows.str(), "CODIGO_EMPRESA\tSIF\n1\t1234\n2\t4321\n");
  }
  // A second init finds the objects there and fails without touching them.
  EXPECT_EQ(host_tool::RunInit(dir.string(), false, out, err), 1);
  EXPECT_THAT(err.str(), HasSubstr("já contém um banco de dados ERP"));
  // The whole parent folder goes, not just the database folder inside it.
  std::filesystem::remove_all(dir.parent_path());
}

} // namespace
