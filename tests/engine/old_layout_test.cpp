// A database folder of the earlier layout (a file per schema beside kelda.db): refused by name until it is
// converted, then converted once with every row, index and catalog entry kept.

#include "engine_test_util.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace kelda {
namespace {

using test::One;
using test::Rows;
using test::TempFolder;
using V = std::vector<std::string>;

// Runs SQL straight through SQLite, bypassing the engine, to build files as the earlier layout
// wrote them. The ASSERT returns from this helper only, so the calling test continues after a
// failed statement, with the error text and the SQL in the report.
void Native(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
}

// The files as the earlier sessions left them: WAL, the catalogs and commit marks of every schema, two schemas'
// tables with rows, an index, a sequence and a session-private table's definition.
void MakeOldLayout(const TempFolder& folder) {
  // kelda.db holds only the main commit table. Each name in ErpSchemas is attached as its own
  // <schema>.db with WAL and its own catalogs, which is the per-schema layout that conversion must
  // merge.
  std::filesystem::create_directories(folder.path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.path() / "kelda.db").c_str(), &db), SQLITE_OK);
  Native(db, "PRAGMA journal_mode = WAL; CREATE TABLE \"KELDA$COMMIT\"(ID INTEGER PRIMARY KEY, TXID INTEGER NOT NULL)");
  for (const char* schema : ErpSchemas) {
    const std::string s = std::string("\"") + schema + "\"";
    // The schema name is quoted as an identifier so uppercase names with '_' keep their exact
    // spelling as the attached database's name.
    Native(db, "ATTACH DATABASE '" + (folder.path() / (std::string(schema) + ".db")).string() + "' AS " + s);
    Native(db, "PRAGMA " + s + ".journal_mode = WAL");
    Native(db, "CREATE TABLE " + s +
                   ".\"KELDA$SEQUENCES\"(NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER "
                   "NOT NULL DEFAULT 1)");
    Native(db, "CREATE TABLE " + s +
                   ".\"KELDA$OBJECTS\"(NAME TEXT PRIMARY KEY, KIND TEXT NOT NULL, SQL TEXT NOT NULL, ON_COMMIT TEXT, "
                   "SEQ INTEGER NOT NULL)");
    Native(db, "CREATE TABLE " + s + ".\"KELDA$COMMIT\"(ID INTEGER PRIMARY KEY, TXID INTEGER NOT NULL)");
  }
  // The Oracle-style column types are accepted by SQLite as declared affinities. The primary key
  // is what later makes a repeated ID 7 raise UniqueConstraint after conversion.
  Native(db, "CREATE TABLE \"KELDA_VEN\".\"CAIXA\" (\"ID\" NUMBER(10) NOT NULL, \"PESO\" NUMBER(15,3), "
             "\"NOME\" VARCHAR2(20), PRIMARY KEY (\"ID\"))");
  // The index is created in schema KELDA_VEN, and its unqualified table name resolves within that
  // same attached file. The post-conversion plan must still name it.
  Native(db, "CREATE INDEX \"KELDA_VEN\".\"IX_CAIXA_PESO\" ON \"CAIXA\" (\"PESO\")");
  Native(db, "CREATE TABLE \"KELDA_MAT\".\"ESTOQUE\" (\"ID\" NUMBER(10), \"PESO\" NUMBER(15,3))");
  // Makes 500 rows: IDs 1 to 500, PESO = ID * 0.5, NOME 'caixa ' || ID. This gives SUM(PESO) = 0.5
  // * 500 * 501 / 2 = 62625, and MAX(NOME) compared as text is 'caixa 99'.
  Native(db, "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 500) INSERT INTO "
             "\"KELDA_VEN\".\"CAIXA\" SELECT I, I * 0.5, 'caixa ' || I FROM N");
  Native(db, "INSERT INTO \"KELDA_MAT\".\"ESTOQUE\" VALUES (1, 100), (2, NULL)");
  // The sequence's stored next value of 501 is what the first NEXTVAL after conversion must
  // return.
  Native(db, "INSERT INTO \"KELDA_VEN\".\"KELDA$SEQUENCES\" VALUES ('SQ_CAIXA', 501, 1)");
  // Only a catalog entry exists for the temporary table, with no table behind it. After conversion
  // the session must still be able to create it from this definition and use it.
  Native(db, "INSERT INTO \"KELDA_VEN\".\"KELDA$OBJECTS\" VALUES ('TMP_CAIXA', 'TABLE', 'CREATE GLOBAL TEMPORARY "
             "TABLE KELDA_VEN.TMP_CAIXA (ID NUMBER) ON COMMIT PRESERVE ROWS', 'PRESERVE', 1)");
  sqlite3_close(db);
}

// Sorted names only, one level deep. Tests compare folder contents regardless of directory order.
std::vector<std::string> FilesIn(const TempFolder& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Opening must fail with CreateMissing both on and off. With it on, a session must not quietly
// start a new database beside the old files. The message must name the convert command with this
// folder.
TEST(OldLayout, IsRefusedNamingTheCommandThatConvertsIt) {
  TempFolder folder;
  MakeOldLayout(folder);
  const V before = FilesIn(folder);
  for (bool createMissing : {true, false}) {
    SessionOptions options;
    options.Folder = folder.str();
    options.CreateMissing = createMissing;
    try {
      Session s(options);
      FAIL() << "opened";
    } catch (const EOracleError& e) {
      EXPECT_NE(std::string(e.what()).find("kelda-host convert --db " + folder.str()), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(RequireDatabaseFiles(folder.str()), EOracleError);
  // Neither the refused sessions nor RequireDatabaseFiles may add, remove or rename any file.
  EXPECT_EQ(FilesIn(folder), before);
}

TEST(OldLayout, IsNotConvertedWhileAnotherSessionHasItOpen) {
  TempFolder folder;
  MakeOldLayout(folder);
  sqlite3* open = nullptr;
  ASSERT_EQ(sqlite3_open((folder.path() / "KELDA_VEN.db").c_str(), &open), SQLITE_OK);
  // A query on the connection makes it actually read the schema file while the conversion runs.
  Native(open, "SELECT COUNT(*) FROM CAIXA");
  const V before = FilesIn(folder);
  try {
    ConvertOldLayout(folder.str());
    FAIL() << "converted";
  } catch (const EOracleError& e) {
    EXPECT_NE(std::string(e.what()).find("outra sessão está com o banco aberto"), std::string::npos) << e.what();
  }
  sqlite3_close(open);
  // The refusal leaves every old schema file in place, and no work file with "convertendo" in its
  // name remains.
  EXPECT_EQ(OldLayoutFiles(folder.str()).size(), std::size(ErpSchemas));
  for (const std::string& file : FilesIn(folder))
    EXPECT_EQ(file.find("convertendo"), std::string::npos) << file;
}

TEST(OldLayout, IsConvertedOnceKeepingEveryRowIndexAndCatalogEntry) {
  TempFolder folder;
  MakeOldLayout(folder);
  // The count is the two user tables plus two catalog tables per schema. Afterwards only kelda.db
  // and the sequence store, with its WAL files, remain in the folder.
  EXPECT_EQ(ConvertOldLayout(folder.str()), 2u + 2 * std::size(ErpSchemas)); // two tables and the catalogs
  // The earlier layout made the sequences' store at its first draw: one that drew nothing gets it now.
  EXPECT_EQ(FilesIn(folder), (V{"kelda-sequences.db", "kelda-sequences.db-shm", "kelda-sequences.db-wal", "kelda.db"}));
  {
    Session s(folder.str());
    // 500 rows, PESO summing to 62625 and 'caixa 99' as the text maximum prove that every row and
    // every decimal value came across.
    EXPECT_EQ(One(s, "SELECT COUNT(*) || ':' || SUM(PESO) || ':' || MAX(NOME) FROM KELDA_VEN.CAIXA"),
              "500:62625:caixa 99");
    EXPECT_EQ(Rows(s, "SELECT ID, PESO FROM KELDA_MAT.ESTOQUE ORDER BY ID"), (V{"1|100", "2|NULL"}));
    // The unqualified name CAIXA must still resolve to KELDA_VEN's table once the schemas share
    // one file.
    EXPECT_EQ(One(s, "SELECT NOME FROM CAIXA WHERE ID = 7"), "caixa 7"); // found without its schema
    // The first plan line must name IX_CAIXA_PESO, which shows the index was carried over and is
    // used for an equality on PESO.
    const std::vector<std::string> plan = s.QueryPlan("SELECT ID FROM KELDA_VEN.CAIXA WHERE PESO = 2");
    ASSERT_FALSE(plan.empty());
    EXPECT_NE(plan[0].find("IX_CAIXA_PESO"), std::string::npos) << plan[0];
    EXPECT_EQ(One(s, "SELECT KELDA_VEN.SQ_CAIXA.NEXTVAL FROM DUAL"), "501");
    s.Execute("INSERT INTO KELDA_VEN.TMP_CAIXA VALUES (1)");
    EXPECT_EQ(One(s, "SELECT COUNT(*) FROM KELDA_VEN.TMP_CAIXA"), "1");
    EXPECT_EQ(test::ErrorCode(s, "INSERT INTO KELDA_VEN.CAIXA (ID) VALUES (7)"), ora::UniqueConstraint);
  }
  // Once converted there is nothing more to do. A file of the old naming that appears afterwards (put back from a
  // copy) is refused by name and kept: its rows are in no converted file.
  EXPECT_EQ(ConvertOldLayout(folder.str()), 0u);
  {
    sqlite3* stale = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() / "KELDA_PCP.db").c_str(), &stale), SQLITE_OK);
    // A file with an old schema name but unrelated contents appears after conversion.
    Native(stale, "CREATE TABLE X (N); INSERT INTO X VALUES (42)");
    sqlite3_close(stale);
  }
  // Opening must refuse as long as this file sits in the folder. Converting again must also
  // refuse, naming the file and saying nothing was deleted, since its rows exist in no converted
  // file.
  EXPECT_THROW(Session{folder.str()}, EOracleError);
  try {
    ConvertOldLayout(folder.str());
    FAIL() << "converted";
  } catch (const EOracleError& e) {
    EXPECT_NE(std::string(e.what()).find("KELDA_PCP.db tem o nome de um arquivo do formato antigo"), std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("nada foi apagado"), std::string::npos) << e.what();
  }
  ASSERT_TRUE(std::filesystem::exists(folder.path() / "KELDA_PCP.db"));
  // The file is moved outside the TempFolder to clear the folder. It is removed by hand at the
  // end, because the TempFolder's destructor deletes only its own folder.
  std::filesystem::rename(folder.path() / "KELDA_PCP.db", folder.path().parent_path() / "KELDA_PCP.db.guardado");
  Session again(folder.str());
  EXPECT_EQ(One(again, "SELECT COUNT(*) FROM KELDA_VEN.CAIXA"), "500");
  std::filesystem::remove(folder.path().parent_path() / "KELDA_PCP.db.guardado");
}

// Reads a file's full bytes, so a refused conversion can be checked for any change in content, not
// only in names.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder that is not a whole earlier layout is refused before anything is written, naming what is missing; the
// file put back, it is converted whole.
TEST(OldLayout, AFolderMissingAnyOfItsFilesIsRefusedAndConvertedOnceWhole) {
  // Three incomplete folders are tried: one schema file missing, the main kelda.db missing, and
  // two schema files missing at once, so the error must list every absent name.
  const std::vector<std::vector<std::string>> lost = {{"KELDA_VEN.db"}, {"kelda.db"}, {"KELDA_PCP.db", "KELDA_RH.db"}};
  for (const auto& names : lost) {
    SCOPED_TRACE(names.front());
    TempFolder folder;
    MakeOldLayout(folder);
    // The moved files go to a sibling folder, which is outside TempFolder's cleanup, so it is
    // removed by hand once they are restored.
    const std::filesystem::path aside = folder.path().string() + "-fora";
    std::filesystem::create_directories(aside);
    for (const std::string& name : names)
      std::filesystem::rename(folder.path() / name, aside / name);
    std::map<std::string, std::string> before;
    for (const std::string& name : FilesIn(folder))
      before[name] = Bytes(folder.path() / name);
    try {
      ConvertOldLayout(folder.str());
      FAIL() << "converted";
    } catch (const EOracleError& e) {
      for (const std::string& name : names)
        EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("restaure"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("nada foi alterado"), std::string::npos) << e.what();
    }
    std::map<std::string, std::string> after;
    for (const std::string& name : FilesIn(folder))
      after[name] = Bytes(folder.path() / name);
    // Files are keyed by name, so the comparison catches a file added, removed or changed by even
    // one byte.
    EXPECT_TRUE(after == before) << "a file was changed, made or removed";
    // Put back, the folder converts with every row.
    for (const std::string& name : names)
      std::filesystem::rename(aside / name, folder.path() / name);
    std::filesystem::remove_all(aside);
    // Once the files are restored, the same folder converts fully, with the same count and rows as
    // a folder that was never incomplete.
    EXPECT_EQ(ConvertOldLayout(folder.str()), 2u + 2 * std::size(ErpSchemas));
    Session s(folder.str());
    EXPECT_EQ(One(s, "SELECT COUNT(*) FROM KELDA_VEN.CAIXA"), "500");
    EXPECT_EQ(Rows(s, "SELECT ID, PESO FROM KELDA_MAT.ESTOQUE ORDER BY ID"), (V{"1|100", "2|NULL"}));
  }
  // A folder that does not exist is refused, not created.
  EXPECT_THROW(ConvertOldLayout((std::filesystem::temp_directory_path() / "kelda-nenhuma-pasta").string()),
               EOracleError);
}

// A conversion cut short after its rename left the files it copied: the next one removes those, the very files,
// unchanged, and only them.
TEST(OldLayout, TheFilesACutShortConversionCopiedGoWithTheNextOne) {
  TempFolder folder;
  MakeOldLayout(folder);
  // Hard links outside the folder keep the old files' contents alive after conversion removes
  // them. Linking them back then recreates what a conversion interrupted after its rename would
  // leave behind.
  const std::filesystem::path kept = folder.path().string() + "-ligacoes";
  std::filesystem::create_directories(kept);
  for (const std::string& file : OldLayoutFiles(folder.str()))
    std::filesystem::create_hard_link(file, kept / std::filesystem::path(file).filename());
  // OldLayoutFiles returns full paths, which is why the links take only the filename part.
  ASSERT_GT(ConvertOldLayout(folder.str()), 0u);
  for (const auto& entry : std::filesystem::directory_iterator(kept))
    std::filesystem::create_hard_link(entry.path(), folder.path() / entry.path().filename());
  std::filesystem::remove_all(kept);
  ASSERT_EQ(OldLayoutFiles(folder.str()).size(), std::size(ErpSchemas));
  // The leftover copies are removed, not converted: the count is 0 and the folder ends with only
  // the converted files, holding all 500 rows.
  EXPECT_EQ(ConvertOldLayout(folder.str()), 0u);
  EXPECT_EQ(FilesIn(folder), (V{"kelda-sequences.db", "kelda-sequences.db-shm", "kelda-sequences.db-wal", "kelda.db"}));
  Session s(folder.str());
  EXPECT_EQ(One(s, "SELECT COUNT(*) FROM KELDA_VEN.CAIXA"), "500");
}

} // namespace

} // namespace kelda
