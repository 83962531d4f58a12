// Blocks as the library's screens send them, line by line, through the session.
#include "platform/engine/session.h"

#include <gtest/gtest.h>

#include <string>

using namespace kelda;

namespace {

class LibraryBlocks : public ::testing::Test {
protected:
  LibraryBlocks() { session_.SetClock(std::make_shared<FixedClock>(EncodeDateTime(2026, 12, 15, 8, 30, 0, 0))); }
  std::int64_t Count(const std::string& table) {
    return session_.QueryValue("SELECT COUNT(*) FROM " + table).AsInt64();
  }
  Session session_;
};

// The pallet insert: a tagged INSERT with server values, then a COMMIT that ends the screen's transaction.
TEST_F(LibraryBlocks, InsertWithCommitEndsTheTransaction) {
  session_.Execute("CREATE TABLE KELDA_PCP.PALLET (ID_PALLET NUMBER PRIMARY KEY, SEQUENCIAL_PRODUTO NUMBER, "
                   "DATA_ABERTURA DATE, USUARIO_ABERTURA VARCHAR2(30), SITUACAO CHAR(1), CODIGO_CLIENTE NUMBER)");
  session_.Execute("CREATE TABLE KELDA_PCP.MARCA (ID NUMBER)");
  session_.StartTransaction();
  session_.Execute("INSERT INTO KELDA_PCP.MARCA VALUES (1)");
  const std::string block =
      " BEGIN  \n"
      " INSERT /*PRG# 7637*/ INTO kelda_pcp.pallet   \n"
      " (id_pallet, sequencial_produto, data_abertura, usuario_abertura, situacao, codigo_cliente)\n"
      " VALUES (:id_pallet, :sequencial_produto, sysdate, trim(user), 'I', :codigo_cliente);\n"
      " commit;                           \n"
      " end;                              ";
  Params params{{"id_pallet", Variant(10.0)}, {"sequencial_produto", Variant(77)}, {"codigo_cliente", Variant::Null()}};
  EXPECT_EQ(session_.Execute(block, params), 1);
  EXPECT_FALSE(session_.InTransaction());
  session_.Rollback(); // nothing left to undo: the block committed the marker row too
  EXPECT_EQ(Count("KELDA_PCP.MARCA"), 1);
  ResultSet r = session_.Query("SELECT DATA_ABERTURA, USUARIO_ABERTURA, CODIGO_CLIENTE FROM KELDA_PCP.PALLET");
  ASSERT_EQ(r.Rows.size(), 1u);
  EXPECT_DOUBLE_EQ(r.Rows[0][0].AsDateTime(), EncodeDateTime(2026, 12, 15, 8, 30, 0, 0));
  EXPECT_EQ(r.Rows[0][1], Variant(session_.UserName()));
  EXPECT_TRUE(r.Rows[0][2].IsNull());

  // The same key again: the unique error leaves the block, and the block leaves nothing.
  EXPECT_THROW(session_.Execute(block, params), EDatabaseError);
  EXPECT_EQ(Count("KELDA_PCP.PALLET"), 1);
}

// Removing an imported file: two deletes bound to the same parameter, in the connection's default mode.
TEST_F(LibraryBlocks, TwoStatementsShareOneBind) {
  session_.Execute("CREATE TABLE KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO (ID_IMPORTACAO_PRODUTO_ARQUIVO NUMBER)");
  session_.Execute("CREATE TABLE KELDA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ARQUIVO NUMBER)");
  for (int id : {1, 2}) {
    session_.Execute("INSERT INTO KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO VALUES (:id)", Params{{"id", Variant(id)}});
    session_.Execute("INSERT INTO KELDA_VEN.IMPORTACAO_PRODUTO_ITEM VALUES (:id)", Params{{"id", Variant(id)}});
    session_.Execute("INSERT INTO KELDA_VEN.IMPORTACAO_PRODUTO_ITEM VALUES (:id)", Params{{"id", Variant(id)}});
  }
  EXPECT_EQ(session_.Execute("BEGIN DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO "
                             "= :ID_IMPORTACAO_PRODUTO_ARQUIVO; DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE "
                             "ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID_IMPORTACAO_PRODUTO_ARQUIVO; END;",
                             Params{{"ID_IMPORTACAO_PRODUTO_ARQUIVO", Variant(2)}}),
            3);
  EXPECT_FALSE(session_.InTransaction());
  EXPECT_EQ(Count("KELDA_VEN.IMPORTACAO_PRODUTO_ITEM"), 2);
  EXPECT_EQ(Count("KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"), 1);
}

// The trace shows the block and then each statement it ran, with the values bound.
TEST_F(LibraryBlocks, TraceRecordsTheStatementsInsideABlock) {
  session_.Execute("CREATE TABLE KELDA.T (ID NUMBER)");
  session_.ClearTrace();
  session_.Execute("DECLARE n NUMBER := 41; BEGIN INSERT INTO KELDA.T VALUES (n + :um); END;",
                   Params{{"UM", Variant(1)}});
  ASSERT_GE(session_.Trace().size(), 2u);
  EXPECT_NE(session_.Trace().front().Sql->find("DECLARE"), std::string::npos);
  const TraceEntry& insert = session_.Trace().back();
  EXPECT_EQ(*insert.Sql, "INSERT INTO KELDA.T VALUES (:PLSQL_1 + :um)");
  EXPECT_NE(insert.ToString().find("41"), std::string::npos) << insert.ToString();
  EXPECT_EQ(session_.QueryValue("SELECT ID FROM KELDA.T").AsInteger(), 42);
}

} // namespace
