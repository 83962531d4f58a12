// The program's usage: each command's --help prints that command's own usage on standard output and succeeds,
// and the usage names every action and option the program takes.

#include "host_program.h"

#include <gmock/gmock.h>

namespace kelda::testing_host_tool {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class Usage : public HostProgram {
protected:
  Usage() : HostProgram("usage") {}
};

TEST_F(Usage, EachCommandsHelpPrintsItsOwnUsageOnStandardOutput) {
  for (const char* command : {"init", "sql", "backup", "connect", "listing", "certificate", "print", "receiving",
                              "import", "slips", "soap"}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{command, "--help"}, {command, "--db", Db(), "--help"}, {"help", command}}) {
      const Outcome run = Host(args);
      EXPECT_EQ(run.Code, 0) << command << "\n" << run.Err;
      EXPECT_THAT(run.Out, StartsWith(std::string("  ") + command + " ")) << command;
      EXPECT_EQ(run.Err, "") << command;
    }
  }
  // Only its own: the receiving usage does not list the slips.
  EXPECT_THAT(Host({"receiving", "--help"}).Out, ::testing::Not(HasSubstr("slips")));
}

TEST_F(Usage, TheWholeUsageListsEveryActionAndOption) {
  const Outcome run = Host({"--help"});
  EXPECT_EQ(run.Code, 0);
  for (const char* named : {"importar-itens", "layout-rastreados", "--destino", "--pdf OUT_DIR", "--scenario",
                            "--design-size", "--document-kind", "--set CONTROL=VALUE", "--process", "--layout ID",
                            "--language", "--list", "--remittance", "--report", "--modal", "--out NEW_DIR"})
    EXPECT_THAT(run.Out, HasSubstr(named)) << named;
  const Outcome none = Host({});
  EXPECT_EQ(none.Code, 2);
  EXPECT_THAT(none.Err, StartsWith("usage: kelda-host"));
}

TEST_F(Usage, AnOrderWithoutAnActionIsRefused) {
  InitDemo();
  for (const char* order : {"502", "x"}) {
    const Outcome run = Host({"receiving", "--db", Db(), "--order", order});
    EXPECT_EQ(run.Code, 2) << order;
    EXPECT_THAT(run.Err, StartsWith("kelda-host: receiving --order N needs --action")) << order;
    EXPECT_EQ(run.Out, "") << order;
  }
}

} // namespace

} // namespace kelda::testing_host_tool
