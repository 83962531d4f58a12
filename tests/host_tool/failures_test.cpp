// kelda-host run as the program: every failure ends in one line on standard error and exit code 1, and no
// command makes database files where there is no ERP database.
#include "tests/host_tool/host_program.h"
#include "tools/kelda-host/commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kelda;
using testing_host_tool::Outcome;
using testing_host_tool::RunHost;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

class HostFailures : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("kelda-host-failures-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    std::ostringstream out, err;
    ASSERT_EQ(host_tool::RunInit((dir_ / "db").string(), true, out, err), 0) << err.str();
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  static std::string Db() { return (dir_ / "db").string(); }
  static inline fs::path dir_;
};

TEST_F(HostFailures, EndInOneLineAndExitCodeOne) {
  const fs::path empty = dir_ / "empty";
  fs::create_directories(empty);
  // A regular file where a folder is needed: nothing can be created below it.
  const fs::path blocker = dir_ / "blocker";
  std::ofstream(blocker) << "x";
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"sql", "--db", empty.string(), "SELECT 1 FROM DUAL"}, "kelda-host: no ERP database in"},
      {{"connect", "--db", empty.string()}, "kelda-host: no ERP database in"},
      {{"listing", "--db", empty.string()}, "kelda-host: no ERP database in"},
      {{"listing", "--db", Db(), "--out", (blocker / "list.pdf").string()}, "Não foi possível criar a pasta"},
      {{"listing", "--db", Db(), "--out", dir_.string()}, "Não foi possível gravar o arquivo"},
      {{"certificate", "--db", Db(), "--orders", "5001", "--out", (blocker / "out").string()},
       "Não foi possível criar a pasta"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunHost(dir_, c.args);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(run.Code, 1) << run.Err;
    // The failure is the last line (the certificate tells of the pages it refused before it).
    ASSERT_TRUE(run.Err.ends_with('\n')) << run.Err;
    const std::size_t start = run.Err.rfind('\n', run.Err.size() - 2);
    EXPECT_THAT(run.Err.substr(start == std::string::npos ? 0 : start + 1), HasSubstr(c.message)) << run.Err;
    if (c.args[0] != "certificate") {
      EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
  }
  EXPECT_TRUE(fs::is_empty(empty)) << "no database files are made in a folder without one";
}

TEST_F(HostFailures, AStatementStartingWithACommentIsAStatement) {
  const Outcome run = RunHost(dir_, {"sql", "--db", Db(), "-- the plants\nSELECT COUNT(*) N FROM KELDA_FIS.EMPRESA"});
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Out, "N\n2\n");
  const Outcome option = RunHost(dir_, {"sql", "--db", Db(), "--verbose", "SELECT 1 FROM DUAL"});
  EXPECT_EQ(option.Code, 2);
  EXPECT_THAT(option.Err, HasSubstr("unknown option '--verbose'"));
}

} // namespace
