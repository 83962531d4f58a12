// kelda-host on a database whose sequences' store is gone or damaged: whatever draws a number (a statement, the
// library's import) fails naming the file and saying what to do, reads go on, and no store is made again.
#include "tests/host_tool/host_program.h"
#include "tools/kelda-host/commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace kelda;
using ::testing::HasSubstr;
using testing_host_tool::Outcome;
using testing_host_tool::RunHost;

namespace {

namespace fs = std::filesystem;

std::string Source() {
  const char* source = std::getenv("KELDA_SOURCE_DIR");
  return source != nullptr ? source : ".";
}

class HostSequenceStore : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("kelda-host-sequences-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    std::ostringstream out, err;
    ASSERT_EQ(host_tool::RunInit((dir_ / "modelo").string(), true, out, err), 0) << err.str();
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  static inline fs::path dir_;
};

TEST_F(HostSequenceStore, AStoreGoneOrDamagedIsRefusedByNameAndNotMadeAgain) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> harm;
    const char* says;
  };
  const Case cases[] = {
      {"deleted", [](const fs::path& store) { fs::remove(store); }, "não existe"},
      {"damaged",
       [](const fs::path& store) {
         std::ofstream(store, std::ios::binary | std::ios::trunc) << std::string(4096, '\x01');
       },
       "está danificado"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path db = dir_ / c.name;
    fs::copy(dir_ / "modelo", db, fs::copy_options::recursive);
    const fs::path store = db / "kelda-sequences.db";
    c.harm(store);
    const std::string before = fs::exists(store) ? testing_host_tool::ReadFile(store) : "";
    const std::vector<std::vector<std::string>> draws = {
        {"sql", "--db", db.string(), "SELECT KELDA_PCP.SQ_PALLET.NEXTVAL FROM DUAL"},
        {"sql", "--db", db.string(), "CREATE SEQUENCE KELDA_PCP.SQ_NOVA"},
        {"import", "--db", db.string(), "--order", "501", "--file",
         Source() + "/erp/demo/fornecedores/SERRA_ALTA_45871.TXT"},
    };
    for (const auto& args : draws) {
      const Outcome run = RunHost(dir_, args);
      EXPECT_EQ(run.Code, 1) << args[0] << ": " << run.Out << run.Err;
      EXPECT_THAT(run.Err, HasSubstr("kelda-host: ORA-"));
      EXPECT_THAT(run.Err, HasSubstr(store.string() + " " + c.says));
      EXPECT_THAT(run.Err, HasSubstr("restaure-o"));
    }
    // Nothing was made or changed in its place, the import stored nothing, and reads still answer.
    EXPECT_EQ(fs::exists(store) ? testing_host_tool::ReadFile(store) : "", before);
    const Outcome read =
        RunHost(dir_, {"sql", "--db", db.string(), "SELECT COUNT(*) N FROM KELDA_VEN.IMPORTACAO_PRODUTO"});
    EXPECT_EQ(read.Code, 0) << read.Err;
    EXPECT_EQ(read.Out, RunHost(dir_, {"sql", "--db", (dir_ / "modelo").string(),
                                       "SELECT COUNT(*) N FROM KELDA_VEN.IMPORTACAO_PRODUTO"})
                            .Out);
    EXPECT_THAT(RunHost(dir_, {"sql", "--db", db.string(), "SELECT KELDA_PCP.SQ_NOVA.NEXTVAL FROM DUAL"}).Err,
                HasSubstr("ORA-02289"));
  }
}

} // namespace
