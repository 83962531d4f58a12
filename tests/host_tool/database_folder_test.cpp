// kelda-host and the database folder: only init makes database files. Every other command refuses a folder that
// lost one of them, naming it, and makes nothing; init refuses what is left of a database. And the lines a
// command ends with when a folder or a setting is wrong: each the program's own, naming what to fix.

#include "host_program.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <set>

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

std::set<std::string> Files(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

std::string Source() {
  const char* source = std::getenv("KELDA_SOURCE_DIR");
  return source != nullptr ? source : ".";
}

// The one line a failed command ends with.
void ExpectOneLine(const Outcome& run, const std::string& part) {
  EXPECT_EQ(run.Code, 1) << run.Err;
  EXPECT_THAT(run.Err, StartsWith("kelda-host: "));
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  EXPECT_THAT(run.Err, HasSubstr(part));
}

class DatabaseFolder : public HostProgram {
protected:
  DatabaseFolder() : HostProgram("folder") { InitDemo(); }
};

TEST_F(DatabaseFolder, EveryCommandButInitRefusesAFolderMissingAFileAndMakesNothing) {
  // The last of the files the engine names (a schema's, whatever the layout).
  const std::string lost = DatabaseFileNames().back();
  fs::remove(fs::path(Db()) / lost);
  const std::set<std::string> before = Files(Db());
  const std::string out = (dir_ / "out").string();
  const std::vector<std::vector<std::string>> commands = {
      {"sql", "--db", Db(), "SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO"},
      {"connect", "--db", Db()},
      {"listing", "--db", Db(), "--out", out + "/listagem.pdf"},
      {"certificate", "--db", Db(), "--orders", "5001", "--out", out},
      {"print", "--db", Db(), "--layout", "ex_impressao_certificado_sanitario_quelmar", "--orders", "5001", "--out",
       out},
      {"receiving", "--db", Db()},
      {"receiving", "--db", Db(), "--order", "502", "--action", "itens"},
      {"receiving", "--db", Db(), "--scenario", "serra-alta", "--out", out},
      {"import", "--db", Db(), "--order", "501", "--file", Source() + "/erp/demo/fornecedores/SERRA_ALTA_45871.TXT"},
  };
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Outcome run = Host(args);
    ExpectOneLine(run, "ORA-12154");
    EXPECT_THAT(run.Err, HasSubstr("falta " + lost));
    EXPECT_EQ(Files(Db()), before) << "a database file was made";
  }
  // What is left is not completed either.
  const Outcome init = Host({"init", "--db", Db()});
  ExpectOneLine(init, "contém parte de um banco de dados ERP (falta " + lost + ")");
  EXPECT_EQ(Files(Db()), before);
}

TEST_F(DatabaseFolder, FailuresNameWhatToFix) {
  // A file that is not a database.
  const std::string damaged = DatabaseFileNames().front();
  const fs::path copy = dir_ / "damaged";
  fs::copy(Db(), copy);
  std::ofstream(copy / damaged, std::ios::trunc) << std::string(4096, 'x');
  ExpectOneLine(Host({"sql", "--db", copy.string(), "SELECT 1 FROM DUAL"}),
                "ORA-00600: o arquivo " + (copy / damaged).string() + " não é um banco de dados");

  // An output folder that cannot be made.
  ExpectOneLine(Host({"print", "--db", Db(), "--layout", "ex_impressao_certificado_sanitario_quelmar", "--orders",
                      "5001", "--out", "/proc/nope/out"}),
                "kelda-host: Não foi possível criar a pasta /proc/nope/out: ");
  ExpectOneLine(Host({"slips", "--bank", "341", "--titles", Source() + "/erp/demo/boletos/titulos-341.json", "--pdf",
                      "/proc/nope/boletos"}),
                "kelda-host: Não foi possível criar a pasta /proc/nope/boletos: ");

  // An order of the second company is listed in its own company's list; one that does not exist says so.
  const Outcome branch = Host({"receiving", "--db", Db(), "--order", "521", "--action", "itens"});
  EXPECT_EQ(branch.Code, 0) << branch.Err;
  ExpectOneLine(Host({"receiving", "--db", Db(), "--order", "99999", "--action", "itens"}),
                "kelda-host: a ordem 99999 não está na lista: não há ordem de recebimento 99999\n");
}

TEST_F(DatabaseFolder, ASettingsFileWithALineThatIsNoSettingStopsTheLibraryAndSaysWhichLine) {
  const fs::path settings = dir_ / "kelda.ini";
  std::ofstream(settings) << "# the plant's server\nKELDA_DB_SERVER " << Db() << "\n";
  ::setenv("KELDA_SETTINGS", settings.c_str(), 1);
  const Outcome soap = Host({"soap", "types"});
  const Outcome connect = Host({"connect", "--db", Db()});
  ::unsetenv("KELDA_SETTINGS");
  // A command that does not use the library says nothing of it.
  EXPECT_EQ(soap.Code, 0) << soap.Err;
  EXPECT_EQ(soap.Err, "");
  ExpectOneLine(connect, "kelda-host: A biblioteca não foi iniciada: A linha 2 do arquivo de configurações " +
                             settings.string() + " (KELDA_SETTINGS) não tem a forma NOME=VALOR; corrija-a");
  EXPECT_THAT(connect.Err, ::testing::Not(HasSubstr(Db()))) << "the line is not shown: it may hold a password";
}

// A database file that is empty (a copy a full disk cut short) or another program's is refused by every command that
// opens the folder, naming it, and left byte for byte as it was: nothing is written into it.
TEST_F(DatabaseFolder, AnEmptyOrAnotherProgramsDatabaseFileIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* name;
    const char* journal; // the other program's journal mode, or null for an empty file
    const char* says;
  };
  const Case cases[] = {
      {"empty", nullptr, "está vazio"},
      {"another program's", "DELETE", "não deste ERP"},
      {"another program's in WAL", "WAL", "não deste ERP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir_ / c.name;
    fs::copy(Db(), folder, fs::copy_options::recursive);
    for (const char* name : {"kelda.db", "kelda.db-wal", "kelda.db-shm"})
      fs::remove(folder / name);
    if (c.journal == nullptr) {
      std::ofstream(folder / "kelda.db");
    } else {
      sqlite3* other = nullptr;
      ASSERT_EQ(sqlite3_open((folder / "kelda.db").c_str(), &other), SQLITE_OK);
      const std::string sql = std::string("PRAGMA journal_mode = ") + c.journal +
                              "; CREATE TABLE CLIENTES (NOME TEXT); INSERT INTO CLIENTES VALUES ('Ana')";
      ASSERT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(other);
    }
    const std::string before = ReadFile(folder / "kelda.db");
    const std::vector<std::vector<std::string>> commands = {
        {"sql", "--db", folder.string(), "SELECT COUNT(*) FROM KELDA_FIS.EMPRESA"},
        {"sql", "--db", folder.string(), "CREATE TABLE KELDA.T (N NUMBER)"},
        {"connect", "--db", folder.string()},
        {"receiving", "--db", folder.string()},
        {"backup", "--db", folder.string(), "--out", (dir_ / "copia").string()},
    };
    for (const auto& args : commands) {
      SCOPED_TRACE(args[0]);
      const Outcome run = Host(args);
      ExpectOneLine(run, (folder / "kelda.db").string());
      EXPECT_THAT(run.Err, HasSubstr(c.says));
      EXPECT_TRUE(ReadFile(folder / "kelda.db") == before) << "the file was written";
      EXPECT_FALSE(fs::exists(dir_ / "copia"));
    }
    EXPECT_FALSE(fs::exists(folder / "kelda.db-journal"));
  }
}

// The earlier layout as the version before left it: kelda.db and a file per schema, each in WAL mode with its
// catalogs, one schema's rows.
void MakeEarlierLayout(const fs::path& folder) {
  fs::create_directories(folder);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "kelda.db").c_str(), &db), SQLITE_OK);
  std::string sql = "PRAGMA journal_mode = WAL; CREATE TABLE \"KELDA$COMMIT\"(ID INTEGER PRIMARY KEY, TXID INTEGER);";
  for (const char* schema : ErpSchemas) {
    const std::string s = std::string("\"") + schema + "\"";
    sql += "ATTACH DATABASE '" + (folder / (std::string(schema) + ".db")).string() + "' AS " + s + "; PRAGMA " + s +
           ".journal_mode = WAL; CREATE TABLE " + s +
           ".\"KELDA$SEQUENCES\"(NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL "
           "DEFAULT 1); CREATE TABLE " +
           s +
           ".\"KELDA$OBJECTS\"(NAME TEXT PRIMARY KEY, KIND TEXT NOT NULL, SQL TEXT NOT NULL, ON_COMMIT TEXT, SEQ "
           "INTEGER NOT NULL);";
  }
  sql += "CREATE TABLE \"KELDA_VEN\".\"PEDIDO\" (\"ID\" NUMBER(10) PRIMARY KEY, \"CLIENTE\" VARCHAR2(40)); "
         "INSERT INTO \"KELDA_VEN\".\"PEDIDO\" VALUES (1, 'Ana'), (2, 'Bruno'), (3, 'Carla');";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// An earlier folder that lost a schema file is refused naming it, nothing removed; once it is back the folder
// converts whole; a schema file restored from the old copy after the conversion is refused by name, never deleted.
TEST_F(DatabaseFolder, ConvertCopiesAWholeEarlierFolderOrNothingAndDeletesNoFileItDidNotCopy) {
  const fs::path old = dir_ / "antiga";
  MakeEarlierLayout(old);
  const fs::path kept = dir_ / "copia-antiga";
  fs::copy(old, kept, fs::copy_options::recursive);
  fs::rename(old / "KELDA_VEN.db", dir_ / "KELDA_VEN.db");
  const std::set<std::string> before = Files(old);
  const Outcome missing = Host({"convert", "--db", old.string()});
  ExpectOneLine(missing, "falta KELDA_VEN.db");
  EXPECT_THAT(missing.Err, HasSubstr("nada foi alterado"));
  EXPECT_EQ(Files(old), before);
  // Every other command sends the operator to convert; the file put back, it converts with every row.
  ExpectOneLine(Host({"sql", "--db", old.string(), "SELECT 1 FROM DUAL"}), "kelda-host convert --db " + old.string());
  fs::rename(dir_ / "KELDA_VEN.db", old / "KELDA_VEN.db");
  const Outcome converted = Host({"convert", "--db", old.string()});
  ASSERT_EQ(converted.Code, 0) << converted.Err;
  EXPECT_THAT(converted.Out, HasSubstr("converted: "));
  EXPECT_EQ(Host({"sql", "--db", old.string(), "SELECT COUNT(*) N FROM KELDA_VEN.PEDIDO"}).Out, "N\n3\n");
  // The operator restores KELDA_VEN.db from the old copy and runs convert again.
  fs::copy_file(kept / "KELDA_VEN.db", old / "KELDA_VEN.db");
  const std::string restored = ReadFile(old / "KELDA_VEN.db");
  const Outcome again = Host({"convert", "--db", old.string()});
  ExpectOneLine(again, "KELDA_VEN.db tem o nome de um arquivo do formato antigo");
  EXPECT_THAT(again.Err, HasSubstr("nada foi apagado"));
  EXPECT_TRUE(ReadFile(old / "KELDA_VEN.db") == restored) << "the old file was changed";
  // Nothing to convert in a folder that is not there, nor in one that holds no database.
  ExpectOneLine(Host({"convert", "--db", (dir_ / "nenhuma").string()}), "a pasta não existe");
  fs::create_directories(dir_ / "vazia");
  ExpectOneLine(Host({"convert", "--db", (dir_ / "vazia").string()}), "não há banco de dados nela");
}

} // namespace
