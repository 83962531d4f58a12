// The access layer on the ERP's own schema, as the library's connection and key-list routines use it.

#include "erp/schema/schema.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kelda;

namespace {

// Each test starts from a fresh session with the ERP schema created and a database named Data_Base
// bound to it by handle; connects counts AfterConnect calls.
class ErpSessionTest : public ::testing::Test {
protected:
  void SetUp() override {
    erp::CreateSchema(session);
    database.SetDatabaseName("Data_Base");
    // The handler is in place before SetHandle, so a connect raised by binding the handle would be
    // counted; the first test expects none.
    database.AfterConnect = [this](TObject*) { ++connects; };
    database.SetHandle(static_cast<void*>(&session));
  }

  Session session;
  TDatabase database{nullptr};
  int connects = 0;
};

TEST_F(ErpSessionTest, ReadsAndDeletesTheHostParametersOnOneQueryAndRebinds) {
  // The LIKE below matches only the two rows with the upper-case prefix, so '*bde*LOWER' and
  // 'OTHER' remain and the later count is 2.
  session.Execute("INSERT INTO KELDA.KELDA_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('*BDE*USER NAME', 2, 'kelda')");
  session.Execute("INSERT INTO KELDA.KELDA_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('*BDE*LANGUAGE', 1, '2')");
  session.Execute("INSERT INTO KELDA.KELDA_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('*bde*LOWER', 0, 'x')");
  session.Execute("INSERT INTO KELDA.KELDA_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('OTHER', 3, 'y')");

  TStringList lines;
  {
    TQuery q(nullptr);
    // The lower-case name still finds the database named Data_Base.
    q.SetDatabaseName("data_base");
    q.SQL()->Add("select * from kelda.kelda_session where name like '*BDE*%' order by n_value");
    q.Open();
    for (; !q.Eof(); q.Next()) {
      std::string name = q.FieldByName("name")->AsString();
      // substr(5) drops the five-character "*BDE*" prefix, so "*BDE*LANGUAGE" becomes "LANGUAGE";
      // rows are ordered by N_VALUE, so LANGUAGE (1) comes before USER NAME (2).
      lines.Add(name.substr(5) + "=" + q.FieldByName("c_value")->AsString());
    }
    q.Close();
    q.SQL()->Clear();
    q.SQL()->Add("delete kelda.kelda_session where name like '*BDE*%'");
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 2);
  }
  EXPECT_EQ(lines.Text(), "LANGUAGE=2\r\nUSER NAME=kelda\r\n");
  EXPECT_EQ(session.QueryValue("SELECT COUNT(*) FROM KELDA.KELDA_SESSION").AsInteger(), 2);

  // Params are replaced while no handle is bound, and the session is then bound again; connects
  // stays 0, and the CONFIG_KELDA row shows the host session's data is kept.
  database.SetHandle(static_cast<void*>(nullptr));
  database.Params()->Assign(lines);
  database.SetHandle(static_cast<void*>(&session));
  EXPECT_EQ(database.Params()->Values("LANGUAGE"), "2");
  EXPECT_EQ(connects, 0);
  EXPECT_EQ(session.QueryValue("SELECT COUNT(*) FROM KELDA.CONFIG_KELDA").AsInteger(), 1); // still the host's
}

TEST_F(ErpSessionTest, KeyListRowsTakeTheirColumnFromTheTextTheDatabaseConverts) {
  TQuery q(nullptr);
  q.SetDatabaseName("Data_Base");
  q.SQL()->Add("INSERT INTO KELDA.CLAUSULA_IN ( CHAVE , ");
  q.SQL()->Add("DATA )");
  q.SQL()->Add("VALUES ( :CHAVE , :DADOS )");
  q.ParamByName("CHAVE")->SetAsInteger(99);
  // The date is bound as text into DATA; reading it back as a TDateTimeField for 31 Dec 2024 shows
  // the database converted it day-first.
  q.ParamByName("DADOS")->SetAsString("31/12/2024");
  q.ExecSQL();

  TQuery read(nullptr);
  read.SetDatabaseName("Data_Base");
  read.SQL()->Add("SELECT DATA FROM KELDA.CLAUSULA_IN WHERE CHAVE = :Chave");
  read.ParamByName("Chave")->SetAsInteger(99);
  read.Open();
  ASSERT_EQ(read.RecordCount(), 1);
  EXPECT_STREQ(read.FieldByName("DATA")->ClassName(), "TDateTimeField");
  EXPECT_EQ(read.FieldByName("DATA")->AsDateTime(), EncodeDate(2024, 12, 31));
  EXPECT_EQ(read.FieldByName("DATA")->AsString(), "31/12/2024");
}

} // namespace
