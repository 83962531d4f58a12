// kelda-host run as the program: every failure ends in one line on standard error and exit code 1, and no
// command makes database files where there is no ERP database.
#include "tests/host_tool/host_program.h"
#include "tools/kelda-host/init_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kelda;
using ::testing::HasSubstr;
using testing_host_tool::Outcome;
using testing_host_tool::RunHost;

namespace {

namespace fs = std::filesystem;

// Fixture shared by every test of the suite: one demo ERP database made once under a temporary
// folder, removed after the last test.
class HostFailures : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The process id in the folder name keeps runs of the test binary at the same time apart;
    // remove_all clears what an earlier run with the same id left, so RunInit starts from nothing.
    dir_ = fs::temp_directory_path() / ("kelda-host-failures-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    std::ostringstream out, err;
    // An ASSERT in SetUpTestSuite fails every test of the suite when the demo database cannot be
    // made.
    ASSERT_EQ(host_tool::RunInit((dir_ / "db").string(), true, out, err), 0) << err.str();
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  static std::string Db() { return (dir_ / "db").string(); }
  static inline fs::path dir_;
};

// Each case is a command that must fail: exit code 1, its message on the last line of standard
// error, and that line prefixed by the program's name.
TEST_F(HostFailures, EndInOneLineAndExitCodeOne) {
  const fs::path empty = dir_ / "empty";
  fs::create_directories(empty);
  // A regular file where a folder is needed: nothing can be created below it.
  const fs::path blocker = dir_ / "blocker";
  // Any folder path below this regular file cannot be created, which drives the "criar a pasta"
  // cases.
  std::ofstream(blocker) << "x";
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"sql", "--db", empty.string(), "SELECT 1 FROM DUAL"}, "kelda-host: não há banco de dados ERP em"},
      {{"connect", "--db", empty.string()}, "kelda-host: não há banco de dados ERP em"},
      {{"listing", "--db", empty.string()}, "kelda-host: não há banco de dados ERP em"},
      {{"listing", "--db", Db(), "--out", (blocker / "list.pdf").string()}, "Não foi possível criar a pasta"},
      {{"listing", "--db", Db(), "--out", dir_.string()}, "Não foi possível gravar o arquivo"},
      {{"certificate", "--db", Db(), "--orders", "5001", "--out", (blocker / "out").string()},
       "Não foi possível criar a pasta"},
      {{"sql", "--db", Db(), "SELECT * FROM KELDA_VEN.NAO_EXISTE"}, "kelda-host: ORA-00942"},
      {{"sql", "--db", Db(), "BEGIN RAISE_APPLICATION_ERROR(-20001, 'recusado'); END;"}, "kelda-host: ORA-20001"},
      {{"init", "--db", Db()}, "kelda-host: A pasta"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunHost(dir_, c.args);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(run.Code, 1) << run.Err;
    // The failure is the last line (the certificate tells of the pages it refused before it).
    ASSERT_TRUE(run.Err.ends_with('\n')) << run.Err;
    // Searching from size() - 2 skips the final break and finds the one before the last line; e.g.
    // "a\nb\n" gives 1 and the last line "b\n", while a single line gives npos and the whole text.
    const std::size_t start = run.Err.rfind('\n', run.Err.size() - 2);
    const std::string last = run.Err.substr(start == std::string::npos ? 0 : start + 1);
    EXPECT_THAT(last, HasSubstr(c.message)) << run.Err;
    // The program's own prefix, also on what the engine or the library raised.
    EXPECT_THAT(last, ::testing::StartsWith("kelda-host: ")) << run.Err;
    // The certificate may write lines for refused pages first, so only the other commands are held
    // to exactly one line.
    if (c.args[0] != "certificate") {
      EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
  }
  // The sql, connect and listing cases ran against this folder, so it staying empty shows none of
  // them made database files.
  EXPECT_TRUE(fs::is_empty(empty)) << "no database files are made in a folder without one";
}

// A leading "--" SQL comment must not hide the statement after it; an unknown option is a usage
// error with exit code 2, not 1.
TEST_F(HostFailures, AStatementStartingWithACommentIsAStatement) {
  const Outcome run = RunHost(dir_, {"sql", "--db", Db(), "-- the plants\nSELECT COUNT(*) N FROM KELDA_FIS.EMPRESA"});
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Out, "N\n2\n");
  const Outcome option = RunHost(dir_, {"sql", "--db", Db(), "--verbose", "SELECT 1 FROM DUAL"});
  EXPECT_EQ(option.Code, 2);
  EXPECT_THAT(option.Err, HasSubstr("opção desconhecida '--verbose'"));
}

// kelda-host run as the program in a child whose files may grow to `limit` bytes (RLIMIT_FSIZE, as
// `ulimit -f` sets it); its output streams are captured in the folder before the limit is set.
Outcome RunLimited(const fs::path& dir, const std::vector<std::string>& args, rlim_t limit) {
  const fs::path out = dir / "stdout", err = dir / "stderr";
  const pid_t child = ::fork();
  // Only the child runs this branch; it redirects its output streams to the files before lowering
  // the size limit.
  if (child == 0) {
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(o, STDOUT_FILENO);
    ::dup2(e, STDERR_FILENO);
    // The soft and hard limits are both set, so the unprivileged child cannot raise the soft one
    // back.
    const rlimit size{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &size);
    // execv takes non-const strings; argv[0] is the program path, and the argument strings live on
    // in the child until exec.
    std::vector<char*> argv{const_cast<char*>(KELDA_HOST_PROGRAM)};
    for (const std::string& arg : args)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(KELDA_HOST_PROGRAM, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Outcome run;
  run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1; // -1 when the program died of a signal
  run.Out = testing_host_tool::ReadFile(out);
  run.Err = testing_host_tool::ReadFile(err);
  return run;
}

// Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. A code of -1
// here means the program died of it instead of reporting the failed write.
TEST_F(HostFailures, AWriteCutByTheFileSizeLimitFailsAndLeavesNoTemporary) {
  const char* source = std::getenv("KELDA_SOURCE_DIR");
  const std::string boletos = std::string(source != nullptr ? source : ".") + "/erp/demo/boletos/";
  struct Case {
    std::vector<std::string> args;
    rlim_t limit;
  };
  const fs::path outputs = dir_ / "limited";
  // The test expects both commands to fail, so each limit must be below the size of what the
  // command writes.
  const Case cases[] = {
      {{"slips", "--bank", "104", "--titles", boletos + "titulos-104.json", "--remittance",
        (outputs / "remessa.rem").string()},
       256},
      {{"slips", "--bank", "341", "--titles", boletos + "titulos-341.json", "--pdf", (outputs / "boletos").string()},
       4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // Emptied for each case, so anything found afterwards was left by that case alone.
    fs::remove_all(outputs);
    fs::create_directories(outputs);
    const Outcome run = RunLimited(dir_, c.args, c.limit);
    EXPECT_NE(run.Code, 0) << run.Err;
    EXPECT_NE(run.Code, -1) << "the limit's signal ended the program";
    EXPECT_THAT(run.Err, ::testing::StartsWith("kelda-host: ")) << run.Err;
    EXPECT_THAT(run.Err, HasSubstr("\": o arquivo passou do tamanho máximo que o sistema permite a este usuário "
                                   "(ulimit -f)\n"))
        << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    std::vector<std::string> left;
    // Every regular file counts, whatever its name, so a leftover temporary fails the check just
    // as a cut-off output file does.
    for (const auto& entry : fs::recursive_directory_iterator(outputs))
      if (entry.is_regular_file())
        left.push_back(entry.path().filename().string());
    EXPECT_THAT(left, ::testing::IsEmpty()) << "no temporary and no part of a file is left";
  }
}

} // namespace
