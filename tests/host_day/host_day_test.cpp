// A host that keeps the library all day, as real processes on a database folder: one process (host/day_host.cpp)
// holds modeless lists of the plant's orders, one shown and the rest hidden, while this one writes. No list
// holds a snapshot while the host waits, so the log is folded into the database as it grows; and the lists a
// host opens over a day leave the descriptors it holds as they were after the first.

#include "erp/demo/demo.h"
#include "erp/schema/schema.h"
#include "platform/engine/session.h"
#include "tests/fixtures/heavy.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace kelda {
namespace {

constexpr std::uintmax_t MiB = 1024 * 1024;

// The demo plant on disk with its orders copied under new numbers, the same dates, to 1 500 orders.
class HostDay : public ::testing::Test {
protected:
  static constexpr int Orders = 1500;

  HostDay()
      : folder(std::filesystem::temp_directory_path() /
               ("kelda_host_day_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(folder);
    Session session(folder.string());
    session.SetTraceEnabled(false);
    erp::CreateSchema(session);
    erp::SeedDemo(session);
    std::string columns;
    for (const ColumnInfo& c : session.Query("SELECT * FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ROWNUM = 1").Columns)
      if (c.Name != "ID_RECEPCAO_PRODUTO")
        columns += ", " + c.Name;
    const int demo = session.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO").AsInteger();
    session.ExecNative("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                       std::to_string(Orders - 1) +
                       ") INSERT INTO \"KELDA_VEN.RECEPCAO_PRODUTO\" (ID_RECEPCAO_PRODUTO" + columns +
                       ") SELECT 1000000 + N.I" + columns +
                       " FROM N JOIN (SELECT *, ROW_NUMBER() OVER (ORDER BY ID_RECEPCAO_PRODUTO) - 1 AS K FROM "
                       "\"KELDA_VEN.RECEPCAO_PRODUTO\") S ON S.K = N.I % " +
                       std::to_string(demo));
    session.Execute("CREATE TABLE KELDA_VEN.CARGA_DIA (RODADA NUMBER, N NUMBER, TEXTO VARCHAR2(2000))");
  }
  ~HostDay() override {
    if (host > 0) {
      ::kill(host, SIGKILL);
      Ended();
    }
    if (toHost != nullptr)
      std::fclose(toHost);
    if (fromHost != nullptr)
      std::fclose(fromHost);
    std::filesystem::remove_all(folder);
  }

  // The host started on the folder with `lists` lists; its lines read up to "ready".
  void StartHost(int lists) {
    int in[2], out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    host = ::fork();
    if (host == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[0]);
      ::close(in[1]);
      ::close(out[0]);
      ::close(out[1]);
      const std::string count = std::to_string(lists);
      ::execl(KELDA_DAY_HOST, KELDA_DAY_HOST, folder.c_str(), count.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toHost = ::fdopen(in[1], "w");
    fromHost = ::fdopen(out[0], "r");
    for (std::string line = Line(); line != "ready"; line = Line()) {
      ASSERT_FALSE(line.empty()) << "the host ended before it was ready";
      const std::size_t space = line.find(' ');
      if (line.starts_with("first-descriptors "))
        firstDescriptors = std::stoi(line.substr(space + 1));
      else if (line.starts_with("last-descriptors "))
        lastDescriptors = std::stoi(line.substr(space + 1));
    }
  }

  // The host given its line: the rows its shown list gives then, and its exit status.
  int FinishHost(int& rows) {
    std::fputs("go\n", toHost);
    std::fflush(toHost);
    const std::string line = Line();
    rows = line.starts_with("rows ") ? std::stoi(line.substr(5)) : -1;
    return Ended();
  }

  std::string Line() {
    char buffer[256];
    if (std::fgets(buffer, sizeof buffer, fromHost) == nullptr)
      return {};
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n')
      line.pop_back();
    return line;
  }

  int Ended() {
    int status = 0;
    ::waitpid(host, &status, 0);
    host = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::uintmax_t Size(const char* name) const {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(folder / name, ec);
    return ec ? 0 : size;
  }

  std::filesystem::path folder;
  pid_t host = 0;
  FILE* toHost = nullptr;
  FILE* fromHost = nullptr;
  int firstDescriptors = -1, lastDescriptors = -1;
};

// Nine lists held, one shown and eight hidden, one screenful read each, while another process commits six
// transactions of about 20 MB each: the log is folded into the database once it holds 64 MB, so it never holds
// more than that and one commit, and the database file holds the rows.
TEST_F(HostDay, ListsHeldAllDayHoldBackNoFoldingOfTheLog) {
  KELDA_HEAVY_TEST_ONLY();
  StartHost(9);
  ASSERT_FALSE(HasFatalFailure());
  Session writer(folder.string());
  writer.SetTraceEnabled(false);
  constexpr int Rounds = 6, Rows = 19000;
  const std::uintmax_t start = Size("kelda.db-wal");
  std::uintmax_t commit = 0;
  for (int round = 0; round < Rounds; ++round) {
    writer.StartTransaction();
    writer.ExecNative("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                      std::to_string(Rows - 1) + ") INSERT INTO \"KELDA_VEN.CARGA_DIA\" SELECT " +
                      std::to_string(round) + ", I, printf('%04d', I) || hex(zeroblob(498)) FROM N");
    writer.Commit();
    const std::uintmax_t log = Size("kelda.db-wal");
    if (round == 0) {
      commit = log - start;
      ASSERT_GT(commit, 18 * MiB) << "a round's transaction is smaller than intended";
    }
    EXPECT_LE(log, 64 * MiB + commit + MiB) << "the log after commit " << round + 1 << " of " << Rounds;
  }
  EXPECT_EQ(writer.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.CARGA_DIA").AsInteger(), Rounds * Rows);
  EXPECT_GT(Size("kelda.db"), Rounds * commit - 64 * MiB - commit) << "the rows folded into the database";

  int rows = 0;
  EXPECT_EQ(FinishHost(rows), 0);
  EXPECT_EQ(rows, 60) << "the shown list read on after the writes";
}

// A list opened again and again over a day, every one but the last closed (hidden until LibExit), one screenful
// read each: the descriptors the host holds after the last opening are those after the first, give or take a few.
TEST_F(HostDay, ListsOpenedAllDayLeaveTheDescriptorsAsTheFirstLeftThem) {
  StartHost(test::HeavySize(500, 100));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GT(firstDescriptors, 0);
  EXPECT_LE(lastDescriptors, firstDescriptors + 4);
  int rows = 0;
  EXPECT_EQ(FinishHost(rows), 0);
  EXPECT_EQ(rows, 60);
}

} // namespace
} // namespace kelda
