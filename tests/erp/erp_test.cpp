// The ERP stand-in: its schema, the package routines the library calls, and the demo plant.
#include "erp/demo/demo.h"
#include "erp/routines/routines.h"
#include "erp/schema/schema.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

using namespace kelda;
using ::testing::StartsWith;

namespace kelda {
// Google Test finds this overload by argument-dependent lookup, which is why it sits in namespace
// kelda beside Variant. Failure messages then show a Variant as its type name followed by its
// string form.
void PrintTo(const Variant& v, std::ostream* os) {
  *os << VarTypeName(v.Type()) << " " << v.AsString();
}
} // namespace kelda

namespace {

// A semicolon ends a statement only outside quoted strings, double-quoted identifiers and
// comments. The ending semicolon is dropped, and comments before a statement or after its
// semicolon on the same line are discarded.
TEST(SqlFiles, SplitIntoStatements) {
  // Tracing the input: the ';' in DEFAULT ';' and in 'it''s; ok' is quoted, and the one in the
  // block comment is commented out, so the first two statements end at the semicolons after them.
  // The third keeps its inner "-- no ; here" comment and the newline, because both lie inside its
  // text before the WHERE line's semicolon. The trailing comment line yields nothing.
  EXPECT_EQ(
      erp::SplitStatements("-- header\n"
                           "CREATE TABLE A (X VARCHAR2(3) DEFAULT ';'); -- after\n"
                           "/* a; comment */ INSERT INTO A VALUES ('it''s; ok');\n"
                           "SELECT \"a;b\" FROM A -- no ; here\n"
                           "WHERE 1 = 1;\n"
                           "-- trailing comment; no statement\n"),
      (std::vector<std::string>{"CREATE TABLE A (X VARCHAR2(3) DEFAULT ';')", "INSERT INTO A VALUES ('it''s; ok')",
                                "SELECT \"a;b\" FROM A -- no ; here\nWHERE 1 = 1"}));
  // Input holding only whitespace and comments gives an empty list, not a list with one empty
  // statement.
  EXPECT_TRUE(erp::SplitStatements("  -- nothing\n/* here */\n").empty());
}

// A table definition stores the rows inserted before it. A later failure in the file therefore
// loses only the rows written since the last CREATE TABLE.
TEST(SqlFiles, RowsBetweenDefinitionsAreStoredAllOrNone) {
  // The process id in the name keeps concurrent runs of the suite from writing the same file.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kelda-erp-file-" + std::to_string(::getpid()) + ".sql");
  // The temporary stream is destroyed at the end of the statement, so the text is flushed and the
  // file closed before RunSqlFile opens it. Binary mode writes each "\n" unchanged.
  auto write = [&](const char* text) { std::ofstream(file, std::ios::binary) << text; };
  Session session;
  // Trace: row 1 is inserted, and the CREATE of U stores it. Row 2 is inserted, then the NULL
  // breaks the NOT NULL rule on X. That failure takes row 2 with it but leaves row 1 and table U.
  write("CREATE TABLE KELDA.T (X NUMBER(3) NOT NULL);\n"
        "INSERT INTO KELDA.T VALUES (1);\n"
        "CREATE TABLE KELDA.U (Y NUMBER(3));\n"
        "INSERT INTO KELDA.T VALUES (2);\n"
        "INSERT INTO KELDA.T VALUES (NULL);\n");
  // The failing statement reaches the caller as EDatabaseError out of RunSqlFile.
  EXPECT_THROW(erp::RunSqlFile(session, file.string()), EDatabaseError);
  // The failure leaves no transaction open behind it.
  EXPECT_FALSE(session.InTransaction());
  // The rows before the last definition stay; those after it went with the failed statement.
  EXPECT_EQ(session.QueryValue("SELECT COUNT(*) FROM KELDA.T").AsInteger(), 1);
  // U exists although the file failed, and it holds no rows.
  EXPECT_EQ(session.QueryValue("SELECT COUNT(*) FROM KELDA.U").AsInteger(), 0);

  // Inside a caller's transaction the file commits nothing of its own.
  write("INSERT INTO KELDA.T VALUES (3);\n");
  // With a transaction already started by the caller, RunSqlFile runs inside it and leaves it
  // open.
  session.StartTransaction();
  erp::RunSqlFile(session, file.string());
  EXPECT_TRUE(session.InTransaction());
  // Rolling back the caller's transaction removes row 3, which shows that the file did not commit
  // it.
  session.Rollback();
  EXPECT_EQ(session.QueryValue("SELECT COUNT(*) FROM KELDA.T").AsInteger(), 1);
  std::filesystem::remove(file);
}

// The message is the text after the first code with a colon, up to the end of that line; "\r" also
// ends the line. The three-digit "ORA-123:" is not taken, so the later ORA-00904 is used. Without
// a code and colon, the whole input comes back unchanged.
TEST(MensagemErro, TakesTheTextAfterTheFirstOracleCodeToTheEndOfItsLine) {
  struct Case {
    const char* raw;
    const char* message;
  } cases[] = {
      {"ORA-20001: Pedido bloqueado\nORA-06512: at line 3", "Pedido bloqueado"},
      {"Erro ao gravar: ORA-00001: unique constraint (KELDA.PK) violated", "unique constraint (KELDA.PK) violated"},
      {"ORA-01403: no data found\r\nmais", "no data found"},
      {"ORA-123: curto ORA-00904: \"X\": invalid identifier", "\"X\": invalid identifier"},
      {"Falha sem código", "Falha sem código"},
      {"ORA-00942 sem dois pontos", "ORA-00942 sem dois pontos"},
  };
  // Streaming c.raw names the failing input in the report, since all the cases run in one test.
  for (const Case& c : cases)
    EXPECT_EQ(erp::MensagemErro(c.raw), c.message) << c.raw;
}

// Each test gets its own Session with the whole schema created, so no test sees another test's
// rows.
class Erp : public ::testing::Test {
protected:
  Erp() { erp::CreateSchema(session_); }
  Session session_;
};

TEST_F(Erp, CurrentCompanyThroughThePackage) {
  // The current company stays null until SET_EMPRESA is called in the session.
  EXPECT_TRUE(session_.QueryValue("select KELDA.PKG_KELDA.Get_Empresa EMPRESA from dual").IsNull());
  // The company is bound as the double 2.0 and read back as the integer 2.
  session_.Execute("BEGIN KELDA.PKG_KELDA.SET_EMPRESA(:empresa); END;", Params{{"empresa", Variant(2.0)}});
  Variant company = session_.QueryValue("select KELDA.PKG_KELDA.Get_Empresa EMPRESA from dual");
  EXPECT_EQ(company.AsInteger(), 2);
}

TEST_F(Erp, NationalLanguageSettingsOfTheSession) {
  // The session starts from another format, so the check below shows that the package call changed
  // it.
  session_.SetNlsDateFormat("YYYY-MM-DD");
  // SET_NLS_PARAMETERS sets the session's date format to DD/MM/YYYY, whatever it was before.
  session_.Execute("BEGIN KELDA.SET_NLS_PARAMETERS; END;");
  EXPECT_EQ(session_.NlsDateFormat(), "DD/MM/YYYY");
}

TEST_F(Erp, RightsAreNullUntilATestSetsThem) {
  // NVL turns each null right into 0, so rights that were never set read as 0.
  const char* rights = "SELECT NVL(kelda.pkg_kelda.get_NO_INSERT,0) NO_INSERT, NVL(kelda.pkg_kelda.get_NO_UPDATE,0) "
                       "NO_UPDATE, NVL(kelda.pkg_kelda.get_NO_DELETE,0) NO_DELETE from DUAL";
  ResultSet r = session_.Query(rights);
  ASSERT_EQ(r.Rows.size(), 1u);
  for (const Variant& v : r.Rows[0])
    EXPECT_EQ(v.AsInteger(), 0);
  // Setting only the no-update right changes only the middle column. The other two stay null and
  // read 0.
  erp::SetNoUpdate(session_, Variant(1));
  r = session_.Query(rights);
  EXPECT_EQ(r.Rows[0][0].AsInteger(), 0);
  EXPECT_EQ(r.Rows[0][1].AsInteger(), 1);
  EXPECT_EQ(r.Rows[0][2].AsInteger(), 0);
}

TEST_F(Erp, ErrorMessageFunctionInSql) {
  // The bind name "1" matches the placeholder :1. Only the first error's text comes back, and the
  // ORA-06512 line is dropped.
  EXPECT_EQ(session_.QueryValue("select kelda.pkg_erro.mensagem_erro(:1) mensagem from dual",
                                Params{{"1", Variant("ORA-20100: Lote encerrado\nORA-06512: at line 1")}}),
            Variant("Lote encerrado"));
}

TEST_F(Erp, AccountingInconsistenciesAreRecordedAndCleared) {
  // Staged inconsistencies are not in the table until grava_inconsistencia records them.
  erp::StageAccountingInconsistency(session_, {1, EncodeDate(2026, 12, 1), "NF 10", "NFE", "10", "CTB_ONLINE: conta"});
  erp::StageAccountingInconsistency(session_, {1, EncodeDate(2026, 12, 2), "NF 11", "NFE", "11", "CTB_ONLINE: centro"});
  session_.Execute("BEGIN  KELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  EXPECT_EQ(session_.QueryValue("SELECT COUNT(*) FROM kelda_fis.inconsistencia_contabilizacao").AsInteger(), 2);
  // Ordering by DATA descending puts the row dated 2 December first, so its DOCUMENTO "11" is
  // returned.
  EXPECT_EQ(session_.QueryValue("SELECT DOCUMENTO FROM KELDA_FIS.INCONSISTENCIA_CONTABILIZACAO ORDER BY DATA DESC"),
            Variant("11"));
  // zera_inconsistencia empties the staged list, and the DELETE in the same block removes the rows
  // already recorded.
  session_.Execute("BEGIN  KELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
                   "KELDA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
  EXPECT_EQ(session_.QueryValue("SELECT COUNT(*) FROM KELDA_FIS.INCONSISTENCIA_CONTABILIZACAO").AsInteger(), 0);
  // Nothing is left staged: recording again adds nothing.
  session_.Execute("BEGIN  KELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  EXPECT_EQ(session_.QueryValue("SELECT COUNT(*) FROM KELDA_FIS.INCONSISTENCIA_CONTABILIZACAO").AsInteger(), 0);
}

TEST_F(Erp, ConfigurationHasOneRow) {
  // The single configuration row exists from schema creation, with calculo_faturamento null.
  EXPECT_TRUE(session_.QueryValue("SELECT calculo_faturamento FROM KELDA.CONFIG_KELDA").IsNull());
  EXPECT_EQ(session_.QueryValue("SELECT COUNT(*) FROM KELDA.CONFIG_KELDA").AsInteger(), 1);
  // A second row with another key is refused, so the configuration stays at one row.
  EXPECT_THROW(session_.Execute("INSERT INTO KELDA.CONFIG_KELDA (ID_CONFIG_KELDA) VALUES (2)"), EDatabaseError);
  session_.Execute("UPDATE KELDA.CONFIG_KELDA SET CALCULO_FATURAMENTO = 'METODO_C'");
  EXPECT_EQ(session_.QueryValue("SELECT CALCULO_FATURAMENTO FROM KELDA.CONFIG_KELDA"), Variant("METODO_C"));
}

TEST_F(Erp, DemoPlantHasTwoCompaniesWithTheirInspectionNumbers) {
  // SeedDemo fills the demo plant on top of the schema the fixture created.
  erp::SeedDemo(session_);
  ResultSet r = session_.Query("SELECT CODIGO_EMPRESA, SIF, UF FROM KELDA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
  ASSERT_EQ(r.Rows.size(), 2u);
  EXPECT_EQ(r.Rows[0][1].AsInteger(), 1234);
  EXPECT_EQ(r.Rows[1][1].AsInteger(), 4321);
  EXPECT_EQ(r.Rows[0][2], Variant("RS"));
  // Each company has the group's logo, a Windows bitmap.
  std::string logo = session_.QueryValue("SELECT LOGOTIPO FROM KELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2").AsString();
  // A Windows bitmap starts with a 14-byte file header and a 40-byte info header, 54 bytes
  // together. A longer logo therefore carries data after them, and "BM" is the file header's
  // signature.
  ASSERT_GT(logo.size(), 54u);
  EXPECT_EQ(logo.substr(0, 2), "BM");
  // The company code is bound as a double.
  EXPECT_EQ(session_.QueryValue("select RAZAO_SOCIAL NOME from KELDA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
                                Params{{"empresa", Variant(2.0)}}),
            Variant("Frigorífico Vale do Taquari Ltda - Filial Estrela"));
  EXPECT_EQ(session_
                .QueryValue(" select ativa \n   from kelda_ven.entidade \n  where id_entidade = :id_entidade ",
                            Params{{"id_entidade", Variant(1.0)}})
                .AsInteger(),
            1);
  // Companies the user may not see drop out of the lists filtered through permissao_empresa.
  erp::SetCompanyPermission(session_, 1, false);
  // With company 1 switched off, only company 2 passes the permission filter.
  EXPECT_EQ(
      session_.QueryValue("SELECT COUNT(*) FROM KELDA_FIS.EMPRESA WHERE KELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1")
          .AsInteger(),
      1);
  // Switching company 1 back on lets both companies pass again.
  erp::SetCompanyPermission(session_, 1, true);
  EXPECT_EQ(
      session_.QueryValue("SELECT COUNT(*) FROM KELDA_FIS.EMPRESA WHERE KELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1")
          .AsInteger(),
      2);
}

// Each user sees the companies its rows of KELDA.USUARIO_EMPRESA name (a row without a company names them all), read
// at each call; the ERP's own user sees every company, a user without rows none.
TEST_F(Erp, EachUserSeesTheCompaniesItsRowsGrant) {
  // The grant rows refer to demo companies 1 and 2, and to a company 3 that the demo does not
  // have.
  erp::SeedDemo(session_);
  session_.Execute(
      "INSERT INTO KELDA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) "
      "SELECT 'ANA', 1 FROM DUAL UNION ALL SELECT 'BRUNO', 2 FROM DUAL UNION ALL SELECT 'CAIO', 1 FROM DUAL "
      "UNION ALL SELECT 'CAIO', 2 FROM DUAL UNION ALL SELECT 'DORA', NULL FROM DUAL "
      "UNION ALL SELECT 'EDU', 3 FROM DUAL");
  // Joins the codes of the companies the current user may see with commas, in code order. It gives
  // "" when none is visible.
  const auto vistas = [&] {
    std::string codigos;
    for (const auto& linha : session_
                                 .Query("SELECT CODIGO_EMPRESA FROM KELDA_FIS.EMPRESA "
                                        "WHERE KELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 1")
                                 .Rows)
      codigos += (codigos.empty() ? "" : ",") + linha[0].AsString();
    return codigos;
  };
  const struct {
    const char* Usuario;
    const char* Vistas;
  } casos[] = {
      {"KELDA", "1,2"}, {"ana", "1"},    {"BRUNO", "2"},
      {"CAIO", "1,2"},  {"DORA", "1,2"}, {"EDU", ""}, // a company that is not there
      {"FABIO", ""},
  };
  // User names match without regard to case: the lower-case name finds rows stored in upper case.
  // A row with a null company grants every company. A row for the missing company 3 grants
  // nothing, the same as having no rows.
  for (const auto& caso : casos) {
    // SetUserName changes the user that the permission function reads on its next call.
    session_.SetUserName(caso.Usuario);
    EXPECT_EQ(vistas(), caso.Vistas) << caso.Usuario;
  }
  // A revoked row counts at the next call; the session's switch denies on top of the rows.
  session_.SetUserName("CAIO");
  // Removing one grant row narrows the list at the very next call, with no session reset.
  session_.Execute("DELETE FROM KELDA.USUARIO_EMPRESA WHERE USUARIO = 'CAIO' AND CODIGO_EMPRESA = 2");
  EXPECT_EQ(vistas(), "1");
  session_.SetUserName("KELDA");
  // The session switch denies company 2 even to the ERP's own user, who otherwise sees every
  // company.
  erp::SetCompanyPermission(session_, 2, false);
  EXPECT_EQ(vistas(), "1");
  // A null company code is never permitted.
  EXPECT_EQ(session_.QueryValue("SELECT KELDA.PERMISSAO_EMPRESA(NULL) FROM DUAL").AsInteger(), 0);
}

// The base data holds the registers, layouts and settings a test builds its own rows on, and no movement; the
// movements then make the whole demo plant.
TEST_F(Erp, BaseDataHoldsNoMovementAndTheMovementsCompleteTheDemo) {
  // SeedBase writes registers, layouts and settings only, so every movement table below starts
  // empty.
  erp::SeedBase(session_);
  // The argument is pasted after FROM, so it may be a table name followed by a WHERE clause, as
  // used at the end of the test.
  const auto count = [&](const std::string& table) {
    return session_.QueryValue("SELECT COUNT(*) FROM " + table).AsInteger();
  };
  const char* movements[] = {"KELDA_VEN.RECEPCAO_PRODUTO",
                             "KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO",
                             "KELDA_VEN.IMPORTACAO_PRODUTO",
                             "KELDA_VEN.IMPORTACAO_PRODUTO_ITEM",
                             "KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO",
                             "KELDA_VEN.ITEM_RECEPCAO_PRODUTO",
                             "KELDA_VEN.ROMANEIO",
                             "KELDA_VEN.PEDIDO",
                             "KELDA_VEN.ITEM_PEDIDO",
                             "KELDA_PCP.LOTE_ENTRADA",
                             "KELDA_MAT.NOTA_ENTRADA",
                             "KELDA_MAT.NOTA_SAIDA",
                             "KELDA_VEN.LOTE_DEVOLUCAO",
                             "KELDA_VEN.BOLETIM_OCORRENCIA_DEV",
                             "KELDA_MAT.ORDEM_COMPRA",
                             "KELDA_PCP.TABELA_PCP",
                             "KELDA.LOG_LEITURA_ETIQUETA"};
  // Streaming the name reports which movement table was not empty.
  for (const char* table : movements)
    EXPECT_EQ(count(table), 0) << table;
  EXPECT_EQ(count("KELDA_FIS.EMPRESA"), 2);
  EXPECT_EQ(count("KELDA_VEN.PRODUTO"), 28);
  EXPECT_EQ(count("KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC"), 12);
  EXPECT_EQ(count("KELDA_MAT.FORNECEDOR"), 8);
  EXPECT_EQ(count("KELDA_PCP.PARAMETROS"), 2);
  // The default receiving warehouse of company 1 is part of the base settings.
  EXPECT_EQ(
      session_.QueryValue("SELECT ALMOXARIFADO_PADRAO_RECEPCAO FROM KELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")
          .AsInteger(),
      10);

  // SeedMovements runs after SeedBase and builds on its registers.
  erp::SeedMovements(session_);
  EXPECT_EQ(count("KELDA_VEN.RECEPCAO_PRODUTO"), 16);
  EXPECT_EQ(count("KELDA_VEN.IMPORTACAO_PRODUTO"), 5);
  EXPECT_EQ(count("KELDA_VEN.PEDIDO"), 4);
  // The movements' own update reaches the first load's orders, not the second load's, written after it.
  EXPECT_EQ(count("KELDA_VEN.PEDIDO WHERE CODIGO_CATEGORIA_PEDIDO = 1"), 3);
}

// Two sessions opened on the same directory share ordinary tables. Each keeps its own rows of the
// session-private tables.
TEST(ErpFiles, SessionPrivateTablesKeepEachWorkstationsRows) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kelda-erp-test-" + std::to_string(::getpid()));
  // Removes anything left by an earlier run with the same process id before the sessions open.
  std::filesystem::remove_all(dir);
  {
    // The inner scope closes both sessions before the directory is removed at the end.
    Session first(dir.string());
    erp::CreateSchema(first);
    erp::SeedDemo(first);
    Session second(dir.string());
    // For each private table, the first session writes a row and the second deletes everything it
    // sees. The delete must not reach the first session's row.
    for (const char* table : {"KELDA.CLAUSULA_IN", "KELDA.KELDA_SESSION"}) {
      first.Execute(std::string("INSERT INTO ") + table +
                    (std::string(table) == "KELDA.CLAUSULA_IN"
                         ? " (CHAVE, NUMERO) VALUES (0, 1)"
                         : " (NAME, N_VALUE, C_VALUE) VALUES ('*BDE*A', 1, 'x')"));
      // The statement is written without FROM, and the test runs it as a full-table delete.
      second.Execute(std::string("DELETE ") + table);
      EXPECT_EQ(first.QueryValue(std::string("SELECT COUNT(*) FROM ") + table).AsInteger(), 1) << table;
      EXPECT_EQ(second.QueryValue(std::string("SELECT COUNT(*) FROM ") + table).AsInteger(), 0) << table;
    }
    // Shared tables are shared.
    EXPECT_EQ(second.QueryValue("SELECT COUNT(*) FROM KELDA_FIS.EMPRESA").AsInteger(), 2);
  }
  // Runs only after both sessions have been destroyed with the scope above.
  std::filesystem::remove_all(dir);
}

} // namespace
