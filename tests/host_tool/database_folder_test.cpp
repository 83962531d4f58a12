// kelda-host and the database folder: only init makes database files. Every other command refuses a folder that
// lost one of them, naming it, and makes nothing; init refuses what is left of a database. And the lines a
// command ends with when a folder or a setting is wrong: each the program's own, naming what to fix.

#include "host_program.h"

#include <gmock/gmock.h>

#include <cstdlib>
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

} // namespace
