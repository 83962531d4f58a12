// kelda-host on a database whose sequences' store is gone or damaged: whatever draws a number (a statement, the
// library's import) fails naming the file and saying what to do, reads go on, and no store is made again.
#include "tests/host_tool/host_program.h"
#include "tools/kelda-host/init_command.h"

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

// The store put back from an older backup after the clerks drew on (a file copied over by hand), or another folder's:
// whatever draws is refused naming the store and how to restore the pair, and no value already used is handed out.
TEST_F(HostSequenceStore, AnOlderOrAnotherFoldersStoreIsRefusedByNameAndHandsOutNoUsedValue) {
  const fs::path db = dir_ / "loja";
  fs::copy(dir_ / "modelo", db, fs::copy_options::recursive);
  const fs::path older = dir_ / "loja-ontem";
  ASSERT_EQ(RunHost(dir_, {"backup", "--db", db.string(), "--out", older.string()}).Code, 0);
  // The clerks go on: a supplier file imported and processed draws thousands of keys.
  const Outcome import = RunHost(dir_, {"import", "--db", db.string(), "--order", "501", "--file",
                                        Source() + "/erp/demo/fornecedores/SERRA_ALTA_45871.TXT", "--process"});
  ASSERT_EQ(import.Code, 0) << import.Err;
  const std::string keys = "SELECT COUNT(*) || ':' || MAX(ID_IMPORTACAO_PRODUTO_ITEM) N FROM "
                           "KELDA_VEN.IMPORTACAO_PRODUTO_ITEM";
  const std::string stored = RunHost(dir_, {"sql", "--db", db.string(), keys}).Out;
  const fs::path store = db / "kelda-sequences.db";
  // A folder made on its own has a store of its own, which a copy of the first folder's does not.
  std::ostringstream out, err;
  ASSERT_EQ(host_tool::RunInit((dir_ / "outra").string(), false, out, err), 0) << err.str();
  struct Case {
    const char* name;
    fs::path from;
    const char* says;
  };
  const Case cases[] = {
      {"older", older / "kelda-sequences.db", "está atrás do banco de dados"},
      {"another folder's", dir_ / "outra" / "kelda-sequences.db", "é de outro banco de dados"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* suffix : {"-wal", "-shm"})
      fs::remove(store.string() + suffix);
    fs::copy_file(c.from, store, fs::copy_options::overwrite_existing);
    const std::string before = testing_host_tool::ReadFile(store);
    const std::vector<std::vector<std::string>> draws = {
        {"sql", "--db", db.string(), "SELECT KELDA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM.NEXTVAL FROM DUAL"},
        {"import", "--db", db.string(), "--order", "502", "--file",
         Source() + "/erp/demo/fornecedores/BOA_VISTA_9120.TXT", "--process"},
    };
    for (const auto& args : draws) {
      const Outcome run = RunHost(dir_, args);
      EXPECT_EQ(run.Code, 1) << args[0] << ": " << run.Out << run.Err;
      EXPECT_THAT(run.Err, HasSubstr(store.string() + " " + c.says));
      EXPECT_THAT(run.Err, HasSubstr("kelda-host restore --from"));
    }
    EXPECT_TRUE(testing_host_tool::ReadFile(store) == before) << "the store was written";
    EXPECT_EQ(RunHost(dir_, {"sql", "--db", db.string(), keys}).Out, stored);
  }
}

} // namespace
