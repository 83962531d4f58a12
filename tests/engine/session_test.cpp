// The session: schemas in files, session-private tables, transactions, errors, the trace, the cache.

#include "engine_test_util.h"
#include "platform/engine/internal/engine_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kelda {
namespace {

using test::ErrorCode;
using test::One;
using test::Rows;
using test::TempFolder;
using V = std::vector<std::string>;

// A session opened on a folder keeps its tables, rows and sequence positions on disk, so a second
// session opened on the same folder after the first is destroyed reads them back.
TEST(SessionFiles, SchemasLiveInOneFileAndOutliveTheSession) {
  TempFolder folder;
  {
    // The session lives only inside this block, so it is destroyed, and its files closed, before
    // the folder is listed and reopened below.
    Session s(folder.str());
    s.Execute("CREATE TABLE KELDA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(3) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60), "
              "LOGOTIPO BLOB)");
    // NOCACHE with no START WITH: the first NEXTVAL gives 1, and the value handed out is stored,
    // so the reopened session continues at 2 rather than starting again.
    s.Execute("CREATE SEQUENCE KELDA.SQ_TESTE NOCACHE");
    s.Execute("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico')");
    EXPECT_EQ(One(s, "SELECT KELDA.SQ_TESTE.NEXTVAL FROM DUAL"), "1");
  }
  // One database file holds every schema, its log and the log's index kept beside it for readers that may not
  // write, and the sequences' store with its own: nothing else is made.
  std::vector<std::string> files;
  // Only the file names are kept; the expected list holds the two databases, each with its -shm
  // and -wal companions.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    files.push_back(entry.path().filename().string());
  // directory_iterator yields entries in no set order, so the names are sorted before they are
  // compared.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (V{"kelda-sequences.db", "kelda-sequences.db-shm", "kelda-sequences.db-wal", "kelda.db",
                      "kelda.db-shm", "kelda.db-wal"}));
  Session again(folder.str());
  EXPECT_EQ(Rows(again, "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KELDA_FIS.EMPRESA"), V{"1|Frigorífico"});
  // 2, not 1: the sequence position written by the destroyed session is read back from the
  // sequences' store.
  EXPECT_EQ(One(again, "SELECT KELDA.SQ_TESTE.NEXTVAL FROM DUAL"), "2");
  // Names without a schema resolve across the schemas, as the ERP's public synonyms do.
  EXPECT_EQ(One(again, "SELECT RAZAO_SOCIAL FROM EMPRESA"), "Frigorífico");
}

// A name without a schema is looked up in the file's catalog as it is when the text runs: a table another
// session made since is found, the user's schema before the others.
TEST(SessionFiles, NamesWithoutASchemaFindTablesMadeSinceAndTheUsersSchemaFirst) {
  // All three sessions share one folder, so a table one of them creates is in the catalog the
  // others read.
  TempFolder folder;
  Session a(folder.str());
  Session b(folder.str());
  // At this point no schema holds a NOVA, so the bare name fails with MissingTable rather than an
  // empty result.
  EXPECT_EQ(ErrorCode(a, "SELECT COUNT(*) FROM NOVA"), ora::MissingTable);
  b.Execute("CREATE TABLE KELDA_PCP.NOVA (N NUMBER)");
  b.Execute("INSERT INTO KELDA_PCP.NOVA VALUES (1)");
  // a was opened before b created the table, and still finds it: the bare name is resolved when
  // the text runs, not when the session opened.
  EXPECT_EQ(One(a, "SELECT COUNT(*) FROM NOVA"), "1");
  // KELDA.NOVA is created empty, while KELDA_PCP.NOVA holds one row; the two counts below tell
  // which table a bare name picks.
  b.Execute("CREATE TABLE KELDA.NOVA (N NUMBER, M NUMBER)");
  Session c(folder.str());
  EXPECT_EQ(One(c, "SELECT COUNT(*) FROM NOVA"), "0"); // the user KELDA's own
  // A column qualified by the bare table name (NOVA.N) binds to the table named in FROM, so it
  // reads KELDA_PCP's row rather than resolving to KELDA's own NOVA.
  EXPECT_EQ(One(c, "SELECT NOVA.N FROM KELDA_PCP.NOVA"), "1");
  EXPECT_EQ(One(c, "SELECT KELDA_PCP.NOVA.N FROM KELDA_PCP.NOVA"), "1");
  // A missing table is named as the text names it.
  try {
    // No such table exists in any schema; the message below carries the name exactly as the
    // statement wrote it, schema included.
    c.Execute("INSERT INTO KELDA_VEN.NADA VALUES (1)");
    FAIL();
  } catch (const EOracleError& e) {
    EXPECT_EQ(e.Message, "ORA-00942: table or view does not exist (KELDA_VEN.NADA)");
  }
}

// A regular file sits where a folder has to be made, so creating the session's folder fails and
// the constructor throws.
TEST(SessionFiles, AFolderThatCannotBeCreatedRaises) {
  TempFolder folder;
  std::filesystem::create_directories(folder.str());
  // The path names a plain file, and the next line asks for a folder beneath it, which the file
  // system cannot create.
  std::string file = folder.str() + "/plain";
  { std::ofstream(file) << "x"; }
  // The Session is a temporary built inside EXPECT_THROW; only the constructor's throw is checked.
  EXPECT_THROW(Session(file + "/db"), EDatabaseError);
}

TEST(SessionFiles, BlobsKeepTheirBytes) {
  Session s;
  s.Execute("CREATE TABLE KELDA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(3), LOGOTIPO BLOB, NOTAS CLOB)");
  // The length argument keeps all 7 bytes; built from the literal alone, the string would stop at
  // the embedded NUL after the PNG signature.
  std::string bytes("\x89PNG\0\x01\xff", 7);
  // Only the L entry carries the third field set to true; C and N are plain values.
  Params p{{"C", Variant(1)}, {"L", Variant(bytes), true}, {"N", Variant("linha 1\nlinha 2")}};
  s.Execute("INSERT INTO KELDA_FIS.EMPRESA VALUES (:C, :L, :N)", p);
  Statement st(s, "SELECT LOGOTIPO, NOTAS FROM KELDA_FIS.EMPRESA");
  ASSERT_TRUE(st.Next());
  EXPECT_EQ(st.Column(0).Kind, ColumnKind::Blob);
  EXPECT_EQ(st.Column(1).Kind, ColumnKind::Clob);
  // Comparing with the 7-byte string checks that the NUL and the 0xff byte come back unchanged.
  EXPECT_EQ(st.Value(0).AsString(), bytes);
  EXPECT_EQ(st.Value(1).AsString(), "linha 1\nlinha 2");
}

// The log is folded into the database once it holds 64 MB; a transaction that wrote most of it leaves it to the
// next commit, of any session, so that the pages the next transaction changes again are copied in once. (BLOBs:
// a CLOB's text would be packed.)
TEST(SessionFiles, TheLogIsFoldedInAt64MegabytesAndNotByTheTransactionThatFilledIt) {
  // The second session exists to make the small commit that folds the log in, showing that any
  // session's commit can do it.
  TempFolder folder;
  Session s(folder.str());
  Session other(folder.str());
  s.Execute("CREATE TABLE KELDA.ARQUIVO (ID NUMBER(3), TEXTO BLOB)");
  s.Execute("CREATE TABLE KELDA.MARCA (N NUMBER(1))");
  // The main database file grows only when the log is folded into it, so its size tells whether
  // that has happened yet.
  const auto stored = [&] { return std::filesystem::file_size(folder.path() / "kelda.db"); };
  const auto before = stored();
  // Each insert writes megabytes << 20 bytes of one letter, 'a' + id, as a BLOB, so the log grows
  // by at least that much.
  const auto insert = [&](int id, std::size_t megabytes) {
    s.Execute("INSERT INTO KELDA.ARQUIVO (ID, TEXTO) VALUES (:ID, :TEXTO)",
              {{"ID", Variant(id)}, {"TEXTO", Variant(std::string(megabytes << 20, static_cast<char>('a' + id)))}});
  };
  // Four inserts of 2 MB each put 8 MB in the log, under the 64 MB threshold.
  for (int id = 1; id <= 4; ++id)
    insert(id, 2);
  EXPECT_EQ(stored(), before) << "folded in before the log held 64 MB";
  // 60 MB more brings the log to 68 MB, past 64 MB, but this transaction wrote most of it, so it
  // leaves the fold to the next commit.
  insert(5, 60);
  EXPECT_EQ(stored(), before) << "folded in by the transaction that wrote most of the log";
  // A one-row commit by the other session finds the log past the threshold and folds it in.
  other.Execute("INSERT INTO KELDA.MARCA VALUES (1)");
  // All 68 MB of BLOB bytes now sit in kelda.db, so it must have grown by more than that.
  EXPECT_GT(stored(), before + (std::uintmax_t{68} << 20));
  // 4 × 2 MB + 60 MB = 68 MB, that is 68 << 20 = 71303168 bytes across the five rows.
  EXPECT_EQ(One(other, "SELECT SUM(LENGTH(TEXTO)) FROM KELDA.ARQUIVO"), std::to_string(68 << 20));
}

// SQLite reads a bound text while the statement steps: what was bound for a run is what the whole run sees,
// whatever the caller binds meanwhile, and each slot keeps its own text from one execution to the next.
TEST(SessionBinds, EachRunSeesTheTextsBoundForIt) {
  Session s;
  s.Execute("CREATE TABLE KELDA.T (ID NUMBER(3), NOME VARCHAR2(5000), SIGLA CHAR(4))");
  // 4500 characters fits NOME's VARCHAR2(5000) while being the size the comment calls too large to
  // copy.
  const std::string large(4500, 'g'); // a text too large to copy: SQLite reads the bind's own value
  const std::vector<std::pair<std::string, std::string>> rows{
      {"Ana", "A"}, {"", "BB"}, {"Bartolomeu Dias de Novais", ""}, {large, "DDDD"}, {"Zé", "É"}};
  Statement insert(s, "INSERT INTO KELDA.T (ID, NOME, SIGLA) VALUES (:ID, :NOME, :SIGLA)");
  // One prepared statement serves every row: each pass rebinds all three names and executes again.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    insert.Bind("ID", Variant(static_cast<int>(i)));
    insert.Bind("NOME", Variant(rows[i].first));
    insert.Bind("SIGLA", Variant(rows[i].second));
    insert.Execute();
  }
  // ID 3 is left out here and checked on its own next, since its 4500-character name would swamp
  // the expected list.
  EXPECT_EQ(Rows(s, "SELECT ID, NVL(NOME, 'nulo'), NVL(SIGLA, 'nulo') || '|' FROM KELDA.T WHERE ID <> 3 ORDER BY ID"),
            (V{"0|Ana|A   |", "1|nulo|BB  |", "2|Bartolomeu Dias de Novais|nulo|", "4|Zé|É   |"}));
  EXPECT_EQ(One(s, "SELECT NOME FROM KELDA.T WHERE ID = 3"), large);

  // :NOME appears twice, so one bound text feeds both the selected column and the filter.
  Statement query(s, "SELECT ID, :NOME FROM KELDA.T WHERE :NOME IS NOT NULL ORDER BY ID");
  // Three lengths are tried: a short text, a longer one, and the 4500-character one the bind
  // itself holds.
  for (const std::string& bound : {std::string("curto"), std::string("um texto longo que não cabe em linha"), large}) {
    query.Bind("NOME", Variant(bound));
    ASSERT_TRUE(query.Next());
    EXPECT_EQ(query.Value(1).AsString(), bound);
    // The text is rebound while the run is still open, one row in.
    query.Bind("NOME", Variant("outro texto, também longo o bastante"));
    ASSERT_TRUE(query.Next());
    // The second row still returns the text bound when the run started, not the one bound a moment
    // ago.
    EXPECT_EQ(query.Value(1).AsString(), bound);
    // Reset starts a new run, which takes up the latest bound text.
    query.Reset();
    ASSERT_TRUE(query.Next());
    EXPECT_EQ(query.Value(1).AsString(), "outro texto, também longo o bastante");
    // Reset again so the next pass of the loop starts a fresh run with its own bind.
    query.Reset();
  }
}

// A large text is read where the bind holds it: it serves every execution until bound again, and taking it
// back leaves the bind Null.
TEST(SessionBinds, ALargeTextServesEveryRunUntilTakenBack) {
  Session s;
  s.Execute("CREATE TABLE KELDA.NOTA (ID NUMBER(3), TEXTO CLOB)");
  // 100000 characters with a different last one, so SUBSTR(TEXTO, -1) proves the final byte was
  // stored.
  std::string large(100000, 'n');
  large.back() = 'z';
  // Prepared before the sequence exists; it is only executed after the next line creates it. The
  // bare KELDA_SQ resolves to KELDA's sequence.
  Statement insert(s, "INSERT INTO KELDA.NOTA (ID, TEXTO) VALUES (KELDA_SQ.NEXTVAL, :TEXTO)");
  s.Execute("CREATE SEQUENCE KELDA.KELDA_SQ");
  insert.Bind("TEXTO", Variant(large));
  // Two executions with no rebind between them both store the full text, giving rows 1 and 2.
  insert.Execute();
  insert.Execute();
  // The name is matched regardless of case; the value comes back whole and the bind is left Null.
  const Variant taken = insert.TakeBound("texto");
  EXPECT_EQ(taken.AsString(), large);
  // With the bind Null, row 3 gets a NULL TEXTO: LENGTH is NULL so NVL gives 0, and SUBSTR yields
  // NULL.
  insert.Execute();
  EXPECT_EQ(Rows(s, "SELECT ID, NVL(LENGTH(TEXTO), 0), SUBSTR(TEXTO, -1) FROM KELDA.NOTA ORDER BY ID"),
            (V{"1|100000|z", "2|100000|z", "3|0|NULL"}));
  // A name the statement does not have returns Null rather than throwing.
  EXPECT_TRUE(insert.TakeBound("NADA").IsNull());
}

// A text of megabytes (a stored supplier file), in a database on disk: every byte comes back, and SQL still
// works on it.
TEST(SessionBinds, AStoredFileOfMegabytesComesBackWhole) {
  TempFolder folder;
  std::string file;
  // Lines with CRLF endings and non-ASCII letters are appended until the text reaches 9 MB.
  for (int i = 0; file.size() < (std::size_t{9} << 20); ++i)
    file += "linha " + std::to_string(i) + " Inspeção\r\n";
  {
    Session s(folder.str());
    s.Execute("CREATE TABLE KELDA.ARQUIVO (ID NUMBER(3), TEXTO CLOB)");
    // Both inserts commit together, and the second reads the first's row before the commit.
    s.StartTransaction();
    s.Execute("INSERT INTO KELDA.ARQUIVO (ID, TEXTO) VALUES (1, :TEXTO)", {{"TEXTO", Variant(file)}});
    // The concatenation runs in SQL on the stored 9 MB value, so the second row is the file plus
    // "fim".
    s.Execute("INSERT INTO KELDA.ARQUIVO (ID, TEXTO) SELECT 2, TEXTO || 'fim' FROM KELDA.ARQUIVO WHERE ID = 1");
    s.Commit();
  }
  // A fresh session on the folder reads what the destroyed one committed.
  Session s(folder.str());
  EXPECT_EQ(One(s, "SELECT TEXTO FROM KELDA.ARQUIVO WHERE ID = 1"), file);
  EXPECT_EQ(One(s, "SELECT TEXTO FROM KELDA.ARQUIVO WHERE ID = 2"), file + "fim");
  // SUBSTR counts characters: "linha 0 " is 8 and "Inspeção" is 8, making 16 characters but 18
  // bytes in UTF-8, and the whole word comes back.
  EXPECT_EQ(One(s, "SELECT SUBSTR(TEXTO, 1, 16) FROM KELDA.ARQUIVO WHERE ID = 2"), "linha 0 Inspeção");
}

TEST(SessionPrivateTables, EachSessionSeesOnlyItsOwnRows) {
  TempFolder folder;
  Session a(folder.str());
  // The definition goes into the shared file; the rows each session inserts stay its own.
  a.Execute("CREATE GLOBAL TEMPORARY TABLE KELDA.CLAUSULA_IN (CHAVE NUMBER, NUMERO NUMBER, TEXTO VARCHAR2(100)) "
            "ON COMMIT PRESERVE ROWS");
  Session b(folder.str());
  a.Execute("INSERT INTO KELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 10)");
  // Lower-case names reach the same private table as the upper-case ones.
  a.Execute("INSERT INTO kelda.clausula_in (chave, numero) VALUES (0, 11)");
  b.Execute("INSERT INTO KELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 99)");
  // a sees only its own 10 and 11, not b's 99.
  EXPECT_EQ(Rows(a, "SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"), (V{"10", "11"}));
  EXPECT_EQ(Rows(b, "SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE=0"), V{"99"});
  // A delete in one session leaves the other's rows alone; the rows survive a commit.
  b.Execute("DELETE FROM KELDA.CLAUSULA_IN");
  // An empty transaction is committed so that ON COMMIT PRESERVE ROWS is put to the test: a's two
  // rows must outlast it.
  a.StartTransaction();
  a.Commit();
  // 2, not 0: b's unfiltered DELETE above removed only b's own row.
  EXPECT_EQ(One(a, "SELECT COUNT(*) FROM KELDA.CLAUSULA_IN"), "2");
  // Joined by its schema-qualified name and used in IN (subquery).
  a.Execute("CREATE TABLE KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER)");
  a.Execute("INSERT INTO KELDA_VEN.PEDIDO VALUES (10)");
  a.Execute("INSERT INTO KELDA_VEN.PEDIDO VALUES (12)");
  // Only 10 is in both: 11 has no order and 12 is not in the private table.
  EXPECT_EQ(Rows(a, "SELECT PED.SEQUENCIAL_PEDIDO FROM KELDA_VEN.PEDIDO PED WHERE PED.SEQUENCIAL_PEDIDO IN "
                    "(SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE=0)"),
            V{"10"});
  // The private table is named in full in both the select list and the join, without an alias.
  EXPECT_EQ(Rows(a, "SELECT KELDA.CLAUSULA_IN.NUMERO FROM KELDA.CLAUSULA_IN, KELDA_VEN.PEDIDO P "
                    "WHERE P.SEQUENCIAL_PEDIDO = KELDA.CLAUSULA_IN.NUMERO"),
            V{"10"});
  // An index on the private table is built by every session for its own rows.
  a.Execute("CREATE INDEX KELDA.IX_CLAUSULA_IN_CHAVE ON KELDA.CLAUSULA_IN (CHAVE)");
  {
    // A session opened after the index exists builds it in its own temp schema, as SQLite's temp
    // catalog shows.
    Session later(folder.str());
    EXPECT_EQ(One(later, "SELECT COUNT(*) FROM temp.sqlite_master WHERE name = 'IX_CLAUSULA_IN_CHAVE'"), "1");
  }
  // A session opened before the definition learns it on first use; one opened later finds it at once.
  Session early(folder.str());
  // early already exists when this definition is made; its first use of LISTA must still find the
  // table.
  a.Execute("CREATE GLOBAL TEMPORARY TABLE KELDA.LISTA (N NUMBER) ON COMMIT PRESERVE ROWS");
  EXPECT_EQ(One(early, "SELECT COUNT(*) FROM KELDA.LISTA"), "0");
  // c opens after a's inserts, but a private table starts empty in every session, so it counts 0.
  Session c(folder.str());
  EXPECT_EQ(One(c, "SELECT COUNT(*) FROM KELDA.CLAUSULA_IN"), "0");
}

TEST(SessionPrivateTables, DeleteRowsTablesEmptyAtCommit) {
  Session s;
  // No ON COMMIT clause is given; the counts below show the rows go at commit.
  s.Execute("CREATE GLOBAL TEMPORARY TABLE KELDA_FIS.INCONSISTENCIA_CONTABILIZACAO (MENSAGEM VARCHAR2(200))");
  s.StartTransaction();
  s.Execute("INSERT INTO KELDA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES ('x')");
  // Within the open transaction the row is visible.
  EXPECT_EQ(One(s, "SELECT COUNT(*) FROM KELDA_FIS.INCONSISTENCIA_CONTABILIZACAO"), "1");
  s.Commit();
  // After the commit the table is empty again; the definition stays until the DROP below.
  EXPECT_EQ(One(s, "SELECT COUNT(*) FROM KELDA_FIS.INCONSISTENCIA_CONTABILIZACAO"), "0");
  s.Execute("DROP TABLE KELDA_FIS.INCONSISTENCIA_CONTABILIZACAO");
  EXPECT_EQ(ErrorCode(s, "SELECT COUNT(*) FROM KELDA_FIS.INCONSISTENCIA_CONTABILIZACAO"), ora::MissingTable);
}

TEST(SessionViews, ViewsReadAcrossSchemas) {
  Session s;
  s.Execute("CREATE TABLE KELDA_VEN.A (ID NUMBER, NOME VARCHAR2(10), DIA DATE)");
  s.Execute("CREATE TABLE KELDA_MAT.B (ID NUMBER, VALOR NUMBER(10,2))");
  // The date literal is read day first, which is why the row below shows month 02, day 01.
  s.Execute("INSERT INTO KELDA_VEN.A VALUES (1, 'um', '01/02/2026')");
  s.Execute("INSERT INTO KELDA_MAT.B VALUES (1, 2.5)");
  // (+) makes B the optional side: an A row without a match would keep NULL in VALOR. NOME is the
  // concatenated A.NOME with '!'.
  s.Execute("CREATE OR REPLACE VIEW KELDA_VEN.V_AB AS SELECT A.ID, A.NOME || '!' NOME, A.DIA, B.VALOR "
            "FROM KELDA_VEN.A A, KELDA_MAT.B B WHERE A.ID = B.ID(+)");
  EXPECT_EQ(Rows(s, "SELECT * FROM KELDA_VEN.V_AB"), V{"1|um!|2026-02-01 00:00:00|2.5"});
  // CREATE OR REPLACE swaps the definition in place; the second query sees only ID.
  s.Execute("CREATE OR REPLACE VIEW KELDA_VEN.V_AB AS SELECT ID FROM KELDA_VEN.A");
  EXPECT_EQ(Rows(s, "SELECT * FROM kelda_ven.v_ab"), V{"1"});
  // An index is created and dropped by its schema-qualified name without error.
  s.Execute("CREATE INDEX KELDA_VEN.IX_A ON KELDA_VEN.A (NOME)");
  s.Execute("DROP INDEX KELDA_VEN.IX_A");
  s.Execute("DROP VIEW KELDA_VEN.V_AB");
  // Once the view is dropped, its name reports the same code as a missing table.
  EXPECT_EQ(ErrorCode(s, "SELECT * FROM KELDA_VEN.V_AB"), ora::MissingTable);
}

TEST(SessionTransactions, StatementsCommitAloneUnlessATransactionIsOpen) {
  TempFolder folder;
  Session a(folder.str());
  a.Execute("CREATE TABLE KELDA.T (N NUMBER)");
  Session b(folder.str());
  a.Execute("INSERT INTO KELDA.T VALUES (1)");
  // With no transaction open, a's insert commits at once, so b already counts it.
  EXPECT_EQ(One(b, "SELECT COUNT(*) FROM KELDA.T"), "1");
  EXPECT_FALSE(a.InTransaction());
  a.StartTransaction();
  EXPECT_TRUE(a.InTransaction());
  // Only one transaction may be open at a time; a second start throws.
  EXPECT_THROW(a.StartTransaction(), EDatabaseError);
  a.Execute("INSERT INTO KELDA.T VALUES (2)");
  // The rollback undoes value 2, so the count stays at 1.
  a.Rollback();
  EXPECT_FALSE(a.InTransaction());
  EXPECT_EQ(One(a, "SELECT COUNT(*) FROM KELDA.T"), "1");
  a.StartTransaction();
  a.Execute("INSERT INTO KELDA.T VALUES (3)");
  // COMMIT sent as SQL text ends the transaction the same as the method does.
  a.Execute("COMMIT");
  EXPECT_FALSE(a.InTransaction());
  // 1 + 3 = 4: the rolled-back 2 never reached the table.
  EXPECT_EQ(One(b, "SELECT SUM(N) FROM KELDA.T"), "4");
  // DDL ends the open transaction, as the server commits before it.
  a.StartTransaction();
  a.Execute("INSERT INTO KELDA.T VALUES (5)");
  // The CREATE commits the pending insert of 5, so b sees 1 + 3 + 5 = 9.
  a.Execute("CREATE TABLE KELDA.U (N NUMBER)");
  EXPECT_FALSE(a.InTransaction());
  EXPECT_EQ(One(b, "SELECT SUM(N) FROM KELDA.T"), "9");
}

TEST(SessionTransactions, SavepointsUndoPartOfATransaction) {
  Session s;
  s.Execute("CREATE TABLE KELDA.T (N NUMBER)");
  s.StartTransaction();
  s.Execute("INSERT INTO KELDA.T VALUES (1)");
  // The savepoint sits after value 1, so rolling back to it keeps 1 and drops later inserts.
  s.Savepoint("before_two");
  s.Execute("INSERT INTO KELDA.T VALUES (2)");
  s.RollbackTo("before_two");
  s.Execute("INSERT INTO KELDA.T VALUES (3)");
  // The savepoint survives the first rollback to it, so this second one removes 3 as the first
  // removed 2.
  s.RollbackTo("before_two"); // the savepoint stays after a rollback to it
  s.Execute("INSERT INTO KELDA.T VALUES (4)");
  // Releasing the savepoint keeps 4 and leaves the transaction open, as the next line checks.
  s.Release("before_two");
  EXPECT_TRUE(s.InTransaction());
  s.Commit();
  // 2 and 3 were undone; 1 and 4 are committed.
  EXPECT_EQ(Rows(s, "SELECT N FROM KELDA.T ORDER BY N"), (V{"1", "4"}));
  // Rolling back to a name never made throws instead of doing nothing.
  EXPECT_THROW(s.RollbackTo("never_made"), EOracleError);
}

TEST(SessionTransactions, ListenersLearnOfEveryEndOfTheTransaction) {
  Session s;
  s.Execute("CREATE TABLE KELDA.T (N NUMBER PRIMARY KEY)");
  std::vector<std::string> ends;
  // The listener is told whether each end committed; the returned id is used to remove it later.
  auto id = s.AddTransactionListener([&](bool committed) { ends.push_back(committed ? "commit" : "rollback"); });
  // Five ways of ending a transaction through statement text, each paired with the outcome the
  // listener should hear first.
  const std::pair<const char*, const char*> roads[] = {
      {"COMMIT", "commit"},
      {"ROLLBACK", "rollback"},
      {"BEGIN COMMIT; END;", "commit"},
      {"BEGIN ROLLBACK; END;", "rollback"},
      {"CREATE TABLE KELDA.U (N NUMBER)", "commit"}, // DDL commits what came before it
  };
  for (const auto& [text, expected] : roads) {
    SCOPED_TRACE(text);
    ends.clear();
    // Each round opens a transaction and deletes rows so there is work for the ending statement to
    // commit or undo.
    s.StartTransaction();
    s.Execute("DELETE FROM KELDA.T");
    s.Execute(text);
    EXPECT_FALSE(s.InTransaction());
    ASSERT_FALSE(ends.empty());
    // Only the first notice is compared, so a road that sends more than one still passes if it
    // starts correctly.
    EXPECT_EQ(ends.front(), expected);
  }
  ends.clear();
  s.StartTransaction();
  s.Rollback();
  // A direct Rollback reports exactly one end.
  EXPECT_EQ(ends, (V{"rollback"}));
  s.RemoveTransactionListener(id);
  s.StartTransaction();
  // After removal, this commit no longer reaches the listener, so the list is unchanged.
  s.Commit();
  EXPECT_EQ(ends, (V{"rollback"}));
}

TEST(SessionTransactions, AnotherSessionsLockAnswersResourceBusy) {
  TempFolder folder;
  SessionOptions options;
  options.Folder = folder.str();
  // b waits only 20 ms for a's lock before failing, which keeps the test short.
  options.BusyTimeoutMs = 20;
  Session a(options);
  a.Execute("CREATE TABLE KELDA.T (N NUMBER)");
  Session b(options);
  a.StartTransaction();
  a.Execute("INSERT INTO KELDA.T VALUES (1)");
  // a's open transaction holds the lock, so b's insert fails with code 54 once the wait runs out.
  EXPECT_EQ(ErrorCode(b, "INSERT INTO KELDA.T VALUES (2)"), 54);
  a.Commit();
  // 0 means the statement ran: after a's commit the lock is free.
  EXPECT_EQ(ErrorCode(b, "INSERT INTO KELDA.T VALUES (2)"), 0);
  // 1 from a plus 2 from b.
  EXPECT_EQ(One(a, "SELECT SUM(N) FROM KELDA.T"), "3");
}

TEST(SessionErrors, MapToOracleCodes) {
  Session s;
  s.Execute("CREATE TABLE KELDA.T (ID NUMBER PRIMARY KEY, NOME VARCHAR2(10) NOT NULL, COD VARCHAR2(5) UNIQUE)");
  s.Execute("INSERT INTO KELDA.T VALUES (1, 'a', 'x')");
  // Each case pairs a statement with the code ErrorCode should report; 0 means it must succeed.
  // The cases run in order on one session.
  struct Case {
    const char* sql;
    int code;
  } cases[] = {
      {"INSERT INTO KELDA.T VALUES (1, 'b', 'y')", ora::UniqueConstraint},
      {"INSERT INTO KELDA.T VALUES (2, 'b', 'x')", ora::UniqueConstraint},
      {"INSERT INTO KELDA.T VALUES (2, '', 'y')", ora::NotNull},
      {"INSERT INTO KELDA.T (ID) VALUES (3)", ora::NotNull},
      {"SELECT * FROM KELDA.NADA", ora::MissingTable},
      {"SELECT NADA FROM KELDA.T", ora::MissingColumn},
      {"SELECT KELDA.SQ_NADA.NEXTVAL FROM DUAL", ora::MissingSequence},
      {"INSERT INTO KELDA.T VALUES ('dois', 'b', 'y')", ora::InvalidNumber},
      {"SELECT ID / 0 FROM KELDA.T", ora::DivisionByZero},
      {"SELECT FROM WHERE", ora::InvalidSql},
      {"SELECT 1 FROM DUAL WHERE (1 = 1", 907},
      {"SELECT 'x FROM DUAL", 1756},
      {"CREATE TABLE KELDA.T (X NUMBER)", 955},
      {"CREATE SEQUENCE KELDA.SQ_T", 0},
      {"CREATE SEQUENCE KELDA.SQ_T START WITH 5", 955},
      {"SELECT 1 FROM DUAL;", 0},
      {"SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", 933},
  };
  // The first CREATE SEQUENCE KELDA.SQ_T succeeds, so the next case, which repeats the name, is a
  // duplicate.
  for (const auto& c : cases)
    EXPECT_EQ(ErrorCode(s, c.sql), c.code) << c.sql;
  try {
    // The message names the column in quoted schema, table and column form.
    s.Execute("INSERT INTO KELDA.T VALUES (2, NULL, 'z')");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, "ORA-01400: cannot insert NULL into (\"KELDA\".\"T\".\"NOME\")");
  }
  // Nothing of a failed statement stays, and an open transaction goes on without it.
  EXPECT_EQ(One(s, "SELECT COUNT(*) FROM KELDA.T"), "1");
  // COD '1' converts to a number; the next row's 'x3' does not, which the failing UPDATE below
  // relies on.
  s.Execute("INSERT INTO KELDA.T VALUES (2, 'b', '1')");
  s.Execute("INSERT INTO KELDA.T VALUES (3, 'c', 'x3')");
  s.StartTransaction();
  s.Execute("UPDATE KELDA.T SET NOME = 'novo' WHERE ID = 1");
  // ID 2 converts and ID 3 fails, so the whole statement is undone and ID 2 keeps 'b', while ID
  // 1's earlier update in the same transaction stays.
  EXPECT_EQ(ErrorCode(s, "UPDATE KELDA.T SET NOME = 'n' || TO_NUMBER(COD) WHERE ID > 1"), ora::InvalidNumber);
  EXPECT_TRUE(s.InTransaction());
  EXPECT_EQ(Rows(s, "SELECT ID, NOME FROM KELDA.T ORDER BY ID"), (V{"1|novo", "2|b", "3|c"}));
  // Rolling back the transaction also undoes ID 1's update, restoring 'a'.
  s.Rollback();
  EXPECT_EQ(One(s, "SELECT NOME FROM KELDA.T WHERE ID = 1"), "a");
  // The code is read from the ORA- prefix of a message; text without one gives 0.
  EXPECT_EQ(OracleCodeOf(std::string_view("ORA-01403: no data found")), ora::NoDataFound);
  EXPECT_EQ(OracleCodeOf(std::string_view("no code")), 0);
}

TEST(SessionTrace, RecordsStatementsWithTheirValuesAndMasksSecrets) {
  Session s;
  // The password the session will accept for SET ROLE is set first.
  s.SetRolePassword("segredo");
  s.Execute("SET ROLE KELDA_USER IDENTIFIED BY segredo");
  EXPECT_EQ(ErrorCode(s, "SET ROLE KELDA_USER IDENTIFIED BY errada"), ora::InvalidPassword);
  try {
    // Without BY the statement fails to parse, and the thrown text must still not echo the
    // password.
    s.Execute("SET ROLE KELDA_USER IDENTIFIED segredo");
    FAIL();
  } catch (const EOracleError& e) {
    EXPECT_EQ(std::string(e.what()).find("segredo"), std::string::npos) << e.what();
  }
  s.Execute("CREATE TABLE KELDA.U (NOME VARCHAR2(10), SENHA VARCHAR2(10), DIA DATE)");
  // The lower-case "senha" still matches :SENHA, and its value is masked in the trace by that
  // name.
  s.Execute("INSERT INTO KELDA.U VALUES (:NOME, :SENHA, :DIA)",
            Params{{"NOME", Variant("O'Brien")},
                   {"senha", Variant("abc123")},
                   {"DIA", Variant::FromDateTime(EncodeDate(2026, 1, 2))}});
  std::vector<std::string> lines;
  for (const auto& e : s.Trace())
    lines.push_back(e.ToString());
  // The four are the correct SET ROLE, the wrong-password one, the CREATE TABLE and the INSERT.
  ASSERT_EQ(lines.size(), 4u); // the statement that does not parse is not traced
  EXPECT_EQ(lines[0], "SET ROLE KELDA_USER IDENTIFIED BY ***");
  // The failed attempt is traced too, with its wrong password masked the same way.
  EXPECT_EQ(lines[1], "SET ROLE KELDA_USER IDENTIFIED BY ***");
  // Values follow the text in brackets: the quote in O'Brien is doubled, and the date is shown as
  // a DATE literal.
  EXPECT_EQ(lines[3], "INSERT INTO KELDA.U VALUES (:NOME, :SENHA, :DIA) [:NOME='O''Brien', :SENHA='***', "
                      ":DIA=DATE'2026-01-02 00:00:00']");
  for (const auto& line : lines) {
    EXPECT_EQ(line.find("segredo"), std::string::npos);
    EXPECT_EQ(line.find("errada"), std::string::npos);
    EXPECT_EQ(line.find("abc123"), std::string::npos);
  }
  // Masking reaches past a line break and swallows a quoted password with a space in it, stopping
  // before the semicolon.
  EXPECT_EQ(engine::MaskSecrets("SET ROLE R IDENTIFIED\n  BY \"Seg Redo\";"), "SET ROLE R IDENTIFIED\n  BY ***;");
  // A PASSWORD= value is masked up to the semicolon, leaving the rest of the text.
  EXPECT_EQ(engine::MaskSecrets("USER NAME=kelda PASSWORD=abc;x"), "USER NAME=kelda PASSWORD=***;x");
  s.ClearTrace();
  EXPECT_TRUE(s.Trace().empty());
  // With room for 2 entries, the 5 queries keep only the last two, so the newest is the one with N
  // = 4.
  s.SetTraceCapacity(2);
  for (int i = 0; i < 5; ++i)
    s.QueryValue("SELECT :N FROM DUAL", {{"N", Variant(i)}});
  ASSERT_EQ(s.Trace().size(), 2u);
  EXPECT_EQ(s.Trace().back().ToString(), "SELECT :N FROM DUAL [:N=4]");
}

TEST(SessionSequences, ARolledBackValueIsNotHandedOutAgain) {
  Session s;
  // NOCACHE and START WITH 7: the first NEXTVAL is 7.
  s.Execute("CREATE SEQUENCE KELDA_VEN.SQ_ARQUIVO START WITH 7 INCREMENT BY 1 NOCACHE");
  s.StartTransaction();
  EXPECT_EQ(One(s, "SELECT KELDA_VEN.SQ_ARQUIVO.NEXTVAL FROM DUAL"), "7");
  // The rollback does not give 7 back: the next NEXTVAL is 8.
  s.Rollback();
  EXPECT_EQ(One(s, "SELECT KELDA_VEN.SQ_ARQUIVO.NEXTVAL FROM DUAL"), "8");
  // The bare name resolves to KELDA_VEN's sequence and CURRVAL repeats the last value taken.
  EXPECT_EQ(One(s, "SELECT SQ_ARQUIVO.CURRVAL FROM DUAL"), "8");
  // The sequence exists only in KELDA_VEN, so the KELDA-qualified name is missing.
  EXPECT_EQ(ErrorCode(s, "SELECT KELDA.SQ_ARQUIVO.NEXTVAL FROM DUAL"), ora::MissingSequence);
}

TEST(SessionCache, RepeatingATextTranslatesItOnce) {
  Session s;
  // The count is taken first, since other work of the session may already have raised it.
  std::uint64_t before = s.TranslationCount();
  for (int i = 0; i < 5; ++i)
    s.QueryValue("SELECT :N + 1 FROM DUAL", {{"N", Variant(i)}});
  // Five runs of one text with different binds translate it once; the other four hit the cache.
  EXPECT_EQ(s.TranslationCount(), before + 1);
  EXPECT_GE(s.CacheHits(), 4u);
  // The cached translation still uses the new bind: 41 + 1.
  EXPECT_EQ(One(s, "SELECT :N + 1 FROM DUAL", {{"N", Variant(41)}}), "42");
}

TEST(SessionState, LiveSessionsAreKnownByTheirAddress) {
  int notASession = 0;
  const void* gone = nullptr;
  {
    Session s;
    // The registry knows a session by its address while it is alive.
    EXPECT_TRUE(Session::IsSession(&s));
    gone = &s;
  }
  // After the destructor ran, the same address is no longer known.
  EXPECT_FALSE(Session::IsSession(gone));
  EXPECT_FALSE(Session::IsSession(&notASession));
  EXPECT_FALSE(Session::IsSession(nullptr));
}

TEST(SessionState, HoldsWhatTheErpRoutinesRead) {
  Session s;
  // A session opened with no user reports KELDA.
  EXPECT_EQ(s.UserName(), "KELDA");
  EXPECT_TRUE(s.GetState("get_no_insert").IsNull());
  // State names match regardless of case: set in upper case, read in mixed case, cleared in lower
  // case.
  s.SetState("GET_NO_INSERT", Variant(1));
  EXPECT_EQ(s.GetState("get_No_Insert").AsInteger(), 1);
  s.ClearState("get_no_insert");
  EXPECT_TRUE(s.GetState("GET_NO_INSERT").IsNull());
  // The number 2 is turned to text by ||, giving "x2".
  EXPECT_EQ(s.Evaluate(":A || :B", {{"A", Variant("x")}, {"B", Variant(2)}}).AsString(), "x2");
}

TEST(OracleTypes, DeclaredTypeNamesParse) {
  struct Case {
    const char* text;
    ColumnKind kind;
    // Fields not given in the type text are -1; Size is 0 for types that have no length.
    int size, precision, scale;
  } cases[] = {
      {"VARCHAR2(60)", ColumnKind::Varchar, 60, -1, -1},
      {"varchar2(20 byte)", ColumnKind::Varchar, 20, -1, -1},
      {"CHAR(1)", ColumnKind::Char, 1, -1, -1},
      {"NUMBER", ColumnKind::Number, 0, -1, -1},
      {"NUMBER(15,2)", ColumnKind::Number, 0, 15, 2},
      {"NUMBER(10)", ColumnKind::Number, 0, 10, 0},
      {"DATE", ColumnKind::Date, 0, -1, -1},
      {"CLOB", ColumnKind::Clob, 0, -1, -1},
      {"BLOB", ColumnKind::Blob, 0, -1, -1},
  };
  for (const auto& c : cases) {
    ColumnInfo info = ParseOracleType(c.text);
    EXPECT_EQ(info.Kind, c.kind) << c.text;
    EXPECT_EQ(info.Size, c.size) << c.text;
    EXPECT_EQ(info.Precision, c.precision) << c.text;
    EXPECT_EQ(info.Scale, c.scale) << c.text;
  }
}

} // namespace
} // namespace kelda

namespace kelda {
namespace {

TEST(SessionBlocks, BindsReachTheBlockAndOutValuesComeBack) {
  Session s;
  // "y" is bound to :Y regardless of case; X starts Null and receives the block's result.
  Params p{{"y", Variant(41)}, {"X", Variant::Null()}};
  s.Execute("BEGIN :X := :Y + 1; END;", p);
  // p[1] is X, written back by the block: 41 + 1.
  EXPECT_EQ(p[1].Value.AsInteger(), 42);
  Statement st(s, "DECLARE v NUMBER; BEGIN v := :entrada * 2; :saida := v; END;");
  EXPECT_TRUE(st.IsBlock());
  // The names come upper-cased, in the order they first appear in the block.
  EXPECT_EQ(st.ParamNames(), (std::vector<std::string>{"ENTRADA", "SAIDA"}));
  st.Bind("entrada", Variant(5));
  st.Execute();
  // The out value is read back from the statement's own bind after Execute.
  EXPECT_EQ(st.BoundValue("SAIDA").AsInteger(), 10);
}

} // namespace
} // namespace kelda

namespace kelda {
namespace {

TEST(SessionDdl, OracleDefinitionsRunAsWritten) {
  Session s;
  // The fixed clock makes DEFAULT SYSDATE yield the known value that the expected row below shows.
  s.SetClock(std::make_shared<FixedClock>(EncodeDateTime(2026, 12, 15, 9, 0, 0, 0)));
  // Storage, tablespace and USING INDEX clauses, named constraints and a CHECK are all accepted in
  // one Oracle-style definition.
  s.Execute(R"(CREATE TABLE kelda.config_kelda (
                 id NUMBER(10) CONSTRAINT pk_config PRIMARY KEY USING INDEX TABLESPACE idx,
                 calculo_faturamento CHAR(1) DEFAULT 'N' NOT NULL CHECK (calculo_faturamento IN ('S', 'N')),
                 descricao VARCHAR2(100 BYTE),
                 criado DATE DEFAULT SYSDATE,
                 usuario VARCHAR2(30) DEFAULT USER,
                 valor NUMBER(15,2) DEFAULT 0,
                 texto CLOB,
                 imagem BLOB,
                 codigo VARCHAR2(10),
                 CONSTRAINT uk_config UNIQUE (codigo),
                 CONSTRAINT fk_config FOREIGN KEY (id) REFERENCES kelda_fis.empresa (codigo_empresa)
               ) TABLESPACE dados PCTFREE 10 STORAGE (INITIAL 64K NEXT 64K))");
  // COMMENT, GRANT and CREATE PUBLIC SYNONYM each run without error.
  s.Execute("COMMENT ON TABLE KELDA.CONFIG_KELDA IS 'Configuração'");
  s.Execute("GRANT SELECT ON KELDA.CONFIG_KELDA TO PUBLIC");
  s.Execute("CREATE PUBLIC SYNONYM CONFIG_KELDA FOR KELDA.CONFIG_KELDA");
  s.Execute("INSERT INTO KELDA.CONFIG_KELDA (ID, CODIGO) VALUES (1, 'A')");
  // Unnamed columns take their defaults: 'N', the fixed clock's time, the user KELDA and 0.
  EXPECT_EQ(test::Rows(s, "SELECT ID, CALCULO_FATURAMENTO, CRIADO, USUARIO, VALOR FROM KELDA.CONFIG_KELDA"),
            (std::vector<std::string>{"1|N|2026-12-15 09:00:00|KELDA|0"}));
  // Code 'A' is already taken by ID 1, so uk_config rejects the row.
  EXPECT_EQ(test::ErrorCode(s, "INSERT INTO KELDA.CONFIG_KELDA (ID, CODIGO) VALUES (2, 'A')"), ora::UniqueConstraint);
  // 'X' is outside ('S', 'N'), so the CHECK rejects it.
  EXPECT_EQ(test::ErrorCode(s, "INSERT INTO KELDA.CONFIG_KELDA (ID, CALCULO_FATURAMENTO) VALUES (3, 'X')"),
            ora::CheckConstraint);
  // Adding a column with DEFAULT 7 fills it for the row already there, as the next query shows.
  s.Execute("ALTER TABLE KELDA.CONFIG_KELDA ADD (NOVA NUMBER(3) DEFAULT 7, OUTRA VARCHAR2(5))");
  s.Execute("ALTER TABLE KELDA.CONFIG_KELDA ADD TERCEIRA DATE");
  EXPECT_EQ(test::One(s, "SELECT NOVA FROM KELDA.CONFIG_KELDA"), "7");
  Statement st(s, "SELECT DESCRICAO, TEXTO, IMAGEM, TERCEIRA FROM KELDA.CONFIG_KELDA");
  // "100 BYTE" gives a size of 100.
  EXPECT_EQ(st.Column(0).Size, 100);
  EXPECT_EQ(st.Column(1).Kind, ColumnKind::Clob);
  EXPECT_EQ(st.Column(2).Kind, ColumnKind::Blob);
  EXPECT_EQ(st.Column(3).Kind, ColumnKind::Date);
  s.Execute("TRUNCATE TABLE KELDA.CONFIG_KELDA");
  EXPECT_EQ(test::One(s, "SELECT COUNT(*) FROM KELDA.CONFIG_KELDA"), "0");
  // The table is empty after the TRUNCATE, so the copy is made with no rows.
  s.Execute("CREATE TABLE KELDA.COPIA AS SELECT ID, CODIGO FROM KELDA.CONFIG_KELDA");
  s.Execute("DROP TABLE KELDA.COPIA CASCADE CONSTRAINTS PURGE");
  // Dropping a sequence that does not exist reports MissingSequence.
  EXPECT_EQ(test::ErrorCode(s, "DROP SEQUENCE KELDA.SQ_NENHUMA"), ora::MissingSequence);
  s.Execute("CREATE SEQUENCE KELDA.SQ_UMA");
  s.Execute("DROP SEQUENCE KELDA.SQ_UMA");
  // The copy dropped with CASCADE CONSTRAINTS PURGE is gone.
  EXPECT_EQ(test::ErrorCode(s, "SELECT * FROM KELDA.COPIA"), ora::MissingTable);
}

} // namespace
} // namespace kelda
