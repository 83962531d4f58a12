// A refusal of the database, the sequences' store or a file names the system's cause as the operator can act on
// it: under a descriptor limit (a long-lived host holding many files meets one) the limit, never the permission
// advice that would send the operator the wrong way.
#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

class SystemCauses : public HostProgram {
protected:
  SystemCauses() : HostProgram("system-causes") {}

  // The program under a limit of `descriptors` open files (its three standard streams among them).
  Outcome Limited(int descriptors, const std::vector<std::string>& args) const {
    const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    // The streams are opened before the limit (the shell needs descriptors of its own to open them), and what the
    // test's process left open below it is closed: a limit bounds the numbers a new descriptor may take.
    std::string command = "exec >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) +
                          " 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-; ulimit -n " + std::to_string(descriptors) + "; exec " +
                          Quoted(KELDA_HOST_PROGRAM);
    for (const std::string& arg : args)
      command += " " + Quoted(arg);
    const int status = std::system(("sh -c " + Quoted(command)).c_str());
    Outcome run;
    run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadFile(out);
    run.Err = ReadFile(err);
    return run;
  }
};

TEST_F(SystemCauses, ADescriptorLimitIsNamedAsTheCause) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' runtime holds descriptors of its own";
#endif
  InitDemo();
  struct Case {
    int Descriptors;
    std::vector<std::string> Args;
    const char* Refused; // what the line names
  };
  const Case cases[] = {
      // One descriptor for the loader to open the libraries with, none left for the database's files.
      {4,
       {"sql", "--db", Db(), "INSERT INTO KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (9001, 1)"},
       "kelda.db"},
      // The walk's new order draws its number: none left for the sequences' store.
      {10, {"receiving", "--db", Db(), "--scenario", "serra-alta", "--out", Out()}, "kelda-sequences.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    const Outcome run = Limited(c.Descriptors, c.Args);
    EXPECT_EQ(run.Code, 1) << run.Out;
    EXPECT_THAT(run.Err, StartsWith("kelda-host: "));
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_THAT(run.Err, HasSubstr(c.Refused));
    EXPECT_THAT(run.Err, HasSubstr("arquivos demais (limite de arquivos abertos, ulimit -n)"));
    EXPECT_THAT(run.Err, Not(HasSubstr("permissão")));
  }
  // Nothing of either was stored.
  Sql("SELECT 1 FROM DUAL");
  Session session(Db());
  EXPECT_EQ(session.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9001").AsInteger(), 0);
  EXPECT_EQ(session.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE NUMERO_NOTA_ENTRADA = 45880")
                .AsInteger(),
            0);
}

} // namespace
