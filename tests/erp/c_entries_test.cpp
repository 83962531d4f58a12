// The stand-in's C entries, as a host in C calls them: the demo database made whole in a new or empty folder, kept
// in one that holds it, refused anywhere else with nothing made; the routines registered and taken out again.
#include "erp/kelda_erp.h"

#include "platform/engine/routines.h"
#include "platform/engine/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Each test works in a folder named with the process id under the temp directory. It is removed
// before the test, in case an earlier run with the same id left it behind, and removed again
// after.
class CEntries : public ::testing::Test {
protected:
  CEntries() : dir_(fs::temp_directory_path() / ("kelda-c-entries-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~CEntries() override { fs::remove_all(dir_); }

  // Every name in the test's folder and below, but the database's own files.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    // Only paths whose file name contains ".kelda-demo-" are collected. An empty result means no
    // create call left such a name behind.
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
      if (entry.path().filename().string().find(".kelda-demo-") != std::string::npos)
        names.push_back(entry.path().string());
    return names;
  }

  fs::path dir_;
};

TEST_F(CEntries, TheDemoDatabaseIsMadeWholeInANewOrEmptyFolderAndKeptWhereItIs) {
  // The target sits two levels under folders that do not exist yet, so the call must create the
  // parents too.
  const fs::path nova = dir_ / "planta" / "erp";
  // A null result means success; on failure the call returns the message text.
  ASSERT_EQ(KeldaErpCreateDemoDatabase(nova.c_str()), nullptr);
  EXPECT_TRUE(Leftovers().empty());
  // The umask can only be read by setting it, so it is set to 0 and put back at once. The new
  // folder must carry 0777 less that mask: mask 022 gives 0755.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(fs::status(nova).permissions(), static_cast<fs::perms>(0777 & ~mask));
  {
    // The session is scoped so it is destroyed before the next create call opens the same folder.
    kelda::Session session(nova.string());
    EXPECT_EQ(session.QueryValue("SELECT COUNT(*) FROM KELDA_FIS.EMPRESA").AsInteger(), 2);
    session.Execute("UPDATE KELDA_FIS.EMPRESA SET RAZAO_SOCIAL = 'MANTIDA' WHERE CODIGO_EMPRESA = 1");
  }
  // Asked again, the folder keeps its database and what was written in it.
  ASSERT_EQ(KeldaErpCreateDemoDatabase((nova.string() + "/").c_str()), nullptr);
  {
    // Reading "MANTIDA" back shows that the second call, given the path with a trailing slash,
    // left the existing database and its written row in place.
    kelda::Session session(nova.string());
    EXPECT_EQ(session.QueryValue("SELECT RAZAO_SOCIAL FROM KELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").AsString(),
              "MANTIDA");
  }
  // A folder that already exists but is empty is taken like a new one and receives
  // DatabaseFileName.
  const fs::path vazia = dir_ / "vazia";
  fs::create_directories(vazia);
  ASSERT_EQ(KeldaErpCreateDemoDatabase(vazia.c_str()), nullptr);
  EXPECT_TRUE(fs::exists(vazia / kelda::DatabaseFileName));
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(CEntries, AnyOtherFolderIsRefusedAndNothingIsMade) {
  // These are the folders to refuse: one holding an unrelated file, a plain file where a folder
  // should be, and one holding only SequencesFileName, which the call reports as incomplete.
  const fs::path ocupada = dir_ / "ocupada", arquivo = dir_ / "arquivo", parte = dir_ / "parte";
  fs::create_directories(ocupada);
  std::ofstream(ocupada / "notas.txt") << "da planta";
  std::ofstream(arquivo) << "x";
  fs::create_directories(parte);
  std::ofstream(parte / kelda::SequencesFileName) << "";
  struct Caso {
    const char* Pasta;
    std::string Motivo;
  } casos[] = {
      {nullptr, "Nenhuma pasta indicada"},
      {"", "Nenhuma pasta indicada"},
      {ocupada.c_str(), "A pasta " + ocupada.string() + " não está vazia e não tem um banco de dados ERP"},
      {arquivo.c_str(), "Não foi possível criar o banco de dados em " + arquivo.string()},
      {parte.c_str(), "está incompleto"},
  };
  // A null path and an empty string give the same message.
  for (const Caso& caso : casos) {
    const char* falha = KeldaErpCreateDemoDatabase(caso.Pasta);
    ASSERT_NE(falha, nullptr) << caso.Motivo;
    EXPECT_THAT(std::string(falha), HasSubstr(caso.Motivo));
  }
  EXPECT_TRUE(Leftovers().empty());
  // The refused folder still holds only its one file, and the incomplete one was not completed.
  EXPECT_EQ(std::distance(fs::directory_iterator(ocupada), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::exists(parte / kelda::DatabaseFileName));
}

// This uses the process-wide registry rather than a fixture, so registrations persist between
// calls within the test.
TEST(CEntriesRoutines, RegisteredAndTakenOutOfTheProcessRegistry) {
  const char* routine = "KELDA.PKG_ERRO.MENSAGEM_ERRO";
  ASSERT_EQ(KeldaErpRegisterRoutines(), nullptr);
  ASSERT_NE(kelda::RoutineRegistry::Global().Find(routine), nullptr);
  {
    kelda::Session session;
    // The routine is reached through a session built with default options. It returns the text
    // after the "ORA-20001: " prefix, so 'ORA-20001: bloqueado' gives 'bloqueado'.
    EXPECT_EQ(session.QueryValue("SELECT KELDA.PKG_ERRO.MENSAGEM_ERRO('ORA-20001: bloqueado') FROM DUAL").AsString(),
              "bloqueado");
  }
  KeldaErpUnregisterRoutines();
  EXPECT_EQ(kelda::RoutineRegistry::Global().Find(routine), nullptr);
  // After unregistering, KELDA.PERMISSAO_EMPRESA is expected absent as well.
  EXPECT_EQ(kelda::RoutineRegistry::Global().Find("KELDA.PERMISSAO_EMPRESA"), nullptr);
  // Taken out twice, or registered again: as the first time.
  KeldaErpUnregisterRoutines();
  // A second unregister must not disturb anything, and registering again succeeds and restores the
  // routine.
  ASSERT_EQ(KeldaErpRegisterRoutines(), nullptr);
  EXPECT_NE(kelda::RoutineRegistry::Global().Find(routine), nullptr);
}

} // namespace
