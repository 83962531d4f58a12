/*
 * Runs the host program as a process of its own and checks what its connect command prints and the
 * code it exits with. Executa hands a command line to the shell, reads everything the program
 * writes on both streams and keeps its exit code. Each test gets a temporary folder of its own,
 * removed before and after, and a database password in the environment for its life; it runs init
 * on that folder before connect.
 */
#include "host_fixture.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

using namespace kelda::testing_host;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct Saida {
  int Codigo = -1;
  std::string Texto;
};

Saida Executa(const std::string& argumentos) {
  Saida saida;
  // Only the program path is quoted here, so callers quote the folder themselves; 2>&1 puts the
  // error stream into Texto too.
  const std::string comando = std::string("'") + KELDA_HOST_PROGRAM + "' " + argumentos + " 2>&1";
  FILE* processo = ::popen(comando.c_str(), "r");
  if (processo == nullptr)
    return saida;
  std::array<char, 512> bloco{};
  // fgets reads at most 511 characters a call, so a longer line is joined across calls.
  while (std::fgets(bloco.data(), static_cast<int>(bloco.size()), processo) != nullptr)
    saida.Texto += bloco.data();
  const int estado = ::pclose(processo);
  // A process ended by a signal gives -1, as does one that never started.
  saida.Codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return saida;
}

class KeldaHostConnect : public ::testing::Test {
protected:
  KeldaHostConnect() {
    // The process id and test name keep parallel runs and tests off each other's folder.
    pasta = (std::filesystem::temp_directory_path() / ("kelda-connect-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
    std::filesystem::remove_all(pasta);
  }
  ~KeldaHostConnect() override { std::filesystem::remove_all(pasta); }

  std::string pasta;
  VariavelAmbiente senha{"KELDA_DB_PASSWORD", "SenhaDoHost42"};
};

TEST_F(KeldaHostConnect, HandsTheDatabaseToTheLibraryThroughDBSync) {
  ASSERT_EQ(Executa("init --db '" + pasta + "'").Codigo, 0);
  const Saida saida = Executa("connect --db '" + pasta + "' --language 2");
  EXPECT_EQ(saida.Codigo, 0) << saida.Texto;
  // The password reaches the library but is printed as asterisks; the next line checks the real
  // one never appears.
  EXPECT_EQ(saida.Texto, "language: 2\nSERVER NAME=" + pasta + "\nUSER NAME=KELDA\nPASSWORD=********\nLANGUAGE=2\n");
  EXPECT_THAT(saida.Texto, Not(HasSubstr("SenhaDoHost42")));
  // The library took the rows it was given.
  EXPECT_EQ(Executa("sql --db '" + pasta + "' \"select count(*) n from kelda.kelda_session\"").Texto, "N\n0\n");
}

TEST_F(KeldaHostConnect, DefaultLanguageAndMistakes) {
  ASSERT_EQ(Executa("init --db '" + pasta + "'").Codigo, 0);
  EXPECT_THAT(Executa("connect --db '" + pasta + "'").Texto, ::testing::StartsWith("language: 1\n"));
  // A language that is not a number and a missing --db both end with 2, while a folder that does
  // not exist ends with 1.
  EXPECT_EQ(Executa("connect --db '" + pasta + "' --language dois").Codigo, 2);
  EXPECT_EQ(Executa("connect").Codigo, 2);
  const Saida semBanco = Executa("connect --db '" + pasta + "-nada'");
  EXPECT_EQ(semBanco.Codigo, 1);
  EXPECT_THAT(semBanco.Texto, HasSubstr("a pasta " + pasta + "-nada não existe"));
  EXPECT_THAT(semBanco.Texto, ::testing::Not(HasSubstr("kelda-host init")));
}

} // namespace
