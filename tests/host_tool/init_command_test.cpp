// kelda-host init killed at any moment, then run again, as an operator re-runs a setup the machine cut short: the
// folder holds nothing of a database or a whole one, never a half-made one that a command would take for it, and the
// next init leaves a whole database.
#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace kelda::testing_host_tool {
namespace {

using ::testing::HasSubstr;

// The objects of a database file and its integrity, "" when it cannot be read.
std::string Objects(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT COUNT(*) || ':' || (SELECT integrity_check FROM pragma_integrity_check) FROM "
                           "sqlite_master",
                           -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

// What a folder shows the commands: nothing of a database, the whole of one, the store without the database file
// (which every command refuses, and the next init takes away), or half a database, which must never be.
enum class Seen { Nothing, Whole, StoreAlone, Half };

class Init : public HostProgram {
protected:
  Init() : HostProgram("init") {}

  Seen SeenIn(const fs::path& folder, const std::string& whole) const {
    std::error_code ec;
    const bool database = fs::exists(folder / "kelda.db", ec), store = fs::exists(folder / "kelda-sequences.db", ec);
    if (!database)
      return store ? Seen::StoreAlone : Seen::Nothing;
    return store && Objects(folder / "kelda.db") == whole ? Seen::Whole : Seen::Half;
  }

  // Nothing hidden an init left, beside the folder or in it.
  void ExpectNoTemporary(const fs::path& folder) const {
    for (const fs::path& place : {folder.parent_path(), folder}) {
      if (!fs::exists(place))
        continue;
      for (const auto& entry : fs::directory_iterator(place)) {
        EXPECT_EQ(entry.path().filename().string().find("init-"), std::string::npos) << entry.path();
      }
    }
  }
};

TEST_F(Init, KilledAtAnyMomentThenRunAgainLeavesAWholeDatabase) {
  const fs::path reference = dir_ / "referencia";
  ASSERT_EQ(Host({"init", "--db", reference.string(), "--demo"}).Code, 0);
  const std::string whole = Objects(reference / "kelda.db");
  ASSERT_THAT(whole, HasSubstr(":ok"));
  std::mt19937 random(7606);
  int half = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    // A folder to make, an empty one, and one that holds the operator's notes.
    const fs::path folder = dir_ / ("banco" + std::to_string(round));
    if (round % 3 >= 1)
      fs::create_directories(folder);
    if (round % 3 == 2)
      std::ofstream(folder / "notas.txt") << "instalação";
    const pid_t init = ::fork();
    if (init == 0) {
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      ::execl(KELDA_HOST_PROGRAM, KELDA_HOST_PROGRAM, "init", "--db", folder.c_str(), "--demo",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 500000));
    ::kill(init, SIGKILL);
    ::waitpid(init, nullptr, 0);
    const Seen seen = SeenIn(folder, whole);
    EXPECT_NE(seen, Seen::Half) << "a half-made database in the folder";
    half += seen == Seen::Half ? 1 : 0;
    if (seen == Seen::StoreAlone) {
      EXPECT_EQ(round % 3, 2) << "only into a folder of other files do the files move one by one";
    }
    if (seen == Seen::Nothing || seen == Seen::StoreAlone) {
      const Outcome sql = Host({"sql", "--db", folder.string(), "SELECT COUNT(*) FROM KELDA_FIS.EMPRESA"});
      EXPECT_EQ(sql.Code, 1) << "a command took the folder for a database";
    }
    const Outcome again = Host({"init", "--db", folder.string(), "--demo"});
    if (seen == Seen::Whole) {
      EXPECT_THAT(again.Err, HasSubstr("já contém um banco de dados ERP"));
    } else {
      EXPECT_EQ(again.Code, 0) << again.Err;
    }
    EXPECT_EQ(SeenIn(folder, whole), Seen::Whole);
    EXPECT_EQ(Host({"sql", "--db", folder.string(), "SELECT COUNT(*) FROM KELDA_FIS.EMPRESA"}).Out,
              Host({"sql", "--db", reference.string(), "SELECT COUNT(*) FROM KELDA_FIS.EMPRESA"}).Out);
    if (round % 3 == 2) {
      EXPECT_EQ(ReadFile(folder / "notas.txt"), "instalação");
    }
    ExpectNoTemporary(folder);
  }
  EXPECT_EQ(half, 0);
}

// Into a folder that holds other files the store takes its name before the database file: a kill between the two
// leaves the store alone, beside the init's temporary that still holds the database file; the next init takes both
// away and makes the database again.
TEST_F(Init, TheStoreAKilledInitLeftAloneGoesWithItsTemporary) {
  const fs::path folder = dir_ / "banco";
  fs::create_directories(folder);
  std::ofstream(folder / "notas.txt") << "instalação";
  // What the killed init left: its hidden temporary with the database, the store already moved beside it.
  const fs::path made = dir_ / "feito";
  ASSERT_EQ(Host({"init", "--db", made.string()}).Code, 0);
  const fs::path temporary = folder / ".kelda-init-AbCdEf";
  fs::create_directories(temporary);
  fs::copy_file(made / "kelda.db", temporary / "kelda.db");
  fs::copy_file(made / "kelda-sequences.db", folder / "kelda-sequences.db");
  const Outcome refused = Host({"sql", "--db", folder.string(), "SELECT 1 FROM DUAL"});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_THAT(refused.Err, HasSubstr("falta kelda.db"));

  const Outcome again = Host({"init", "--db", folder.string(), "--demo"});
  ASSERT_EQ(again.Code, 0) << again.Err;
  EXPECT_EQ(Host({"sql", "--db", folder.string(), "SELECT COUNT(*) FROM KELDA_FIS.EMPRESA"}).Code, 0);
  EXPECT_NE(Host({"sql", "--db", folder.string(), "SELECT KELDA_PCP.SQ_PALLET.NEXTVAL FROM DUAL"}).Code, 1);
  ExpectNoTemporary(folder);

  // A store that is no init's (its own database lost) is left for the operator to restore.
  fs::remove(folder / "kelda.db");
  const Outcome partial = Host({"init", "--db", folder.string()});
  EXPECT_EQ(partial.Code, 1);
  EXPECT_THAT(partial.Err, HasSubstr("contém parte de um banco de dados ERP (falta kelda.db)"));
  EXPECT_TRUE(fs::exists(folder / "kelda-sequences.db"));
}

} // namespace
} // namespace kelda::testing_host_tool
