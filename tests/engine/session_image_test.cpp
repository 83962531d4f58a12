// Images of an in-memory session: a new session loaded from one has the tables, rows, sequences and
// session-private tables of the original, and goes its own way from there.

#include "engine_test_util.h"

#include <gtest/gtest.h>

namespace kelda {
namespace {

TEST(SessionImage, ANewSessionStartsWhereTheImageWasTaken) {
  Session original;
  original.Execute("CREATE TABLE KELDA_VEN.PEDIDO (NUMERO NUMBER(6) PRIMARY KEY, CLIENTE VARCHAR2(20))");
  original.Execute("INSERT INTO KELDA_VEN.PEDIDO VALUES (1, 'Frigorífico')");
  original.Execute("CREATE SEQUENCE KELDA_VEN.SEQ_PEDIDO START WITH 10");
  original.Execute("CREATE GLOBAL TEMPORARY TABLE KELDA.LISTA (N NUMBER) ON COMMIT PRESERVE ROWS");
  original.Execute("INSERT INTO KELDA.LISTA VALUES (7)");
  const auto image = original.SaveImage();

  Session copy;
  copy.LoadImage(*image);
  EXPECT_EQ(copy.QueryValue("SELECT CLIENTE FROM KELDA_VEN.PEDIDO WHERE NUMERO = 1").AsString(), "Frigorífico");
  EXPECT_EQ(copy.QueryValue("SELECT KELDA_VEN.SEQ_PEDIDO.NEXTVAL FROM DUAL").AsInteger(), 10);
  // The private table exists in the copy, empty: its rows belonged to the other session.
  EXPECT_EQ(copy.QueryValue("SELECT COUNT(*) FROM KELDA.LISTA").AsInteger(), 0);

  copy.Execute("INSERT INTO KELDA_VEN.PEDIDO VALUES (2, 'Outro')");
  EXPECT_EQ(original.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.PEDIDO").AsInteger(), 1);
  EXPECT_EQ(copy.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.PEDIDO").AsInteger(), 2);
}

TEST(SessionImage, OnlyInMemoryAndOutsideATransaction) {
  Session s;
  s.Execute("CREATE TABLE KELDA.T (N NUMBER)");
  s.StartTransaction();
  EXPECT_THROW(s.SaveImage(), EOracleError);
  s.Rollback();
  EXPECT_NO_THROW(s.SaveImage());
}

} // namespace

} // namespace kelda
