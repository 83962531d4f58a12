// Clerks on one database folder: kelda-host processes whose transactions write two schemas, side by side, some of
// them long-lived, some short, one killed again and again in the middle of its work. Afterwards the file passes
// SQLite's integrity check, every transaction is whole in both schemas, and no commit a clerk was told of is lost.
//
// The looping clerks run KELDA_CLERK_SECONDS (10 s here, so that the suite stays quick; 60 for the full run) and the
// long-lived host commits KELDA_CLERK_COMMITS transactions (2 000). No outcome depends on the machine's speed: a
// clerk that must see something happen beside it loops on until it has (to a limit of minutes, against a hang).

#include "host_program.h"
#include "tests/fixtures/child_process.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>

#include <chrono>
#include <random>
#include <thread>

namespace kelda {
namespace {

using testing_host_tool::ReadFile;

int Setting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

class Clerks : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kelda_clerks_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "logs");
    Session setup(Db());
    // A wide text, so that the transactions fill pages and the log checkpoints often.
    setup.Execute("CREATE TABLE KELDA_VEN.CLERK_CAIXA (CLERK VARCHAR2(2), RODADA NUMBER(6), N NUMBER(8), TEXTO "
                  "VARCHAR2(400), PRIMARY KEY (CLERK, RODADA, N))");
    setup.Execute("CREATE TABLE KELDA_PCP.CLERK_LOTE (CLERK VARCHAR2(2), RODADA NUMBER(6), N NUMBER(8), TEXTO "
                  "VARCHAR2(400), PRIMARY KEY (CLERK, RODADA, N))");
    setup.Execute("CREATE TABLE KELDA_VEN.CLERK_SALDO (ID NUMBER PRIMARY KEY, TOTAL NUMBER)");
    setup.Execute("INSERT INTO KELDA_VEN.CLERK_SALDO VALUES (1, 0)");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Db() const { return (dir_ / "db").string(); }

  // One transaction of a clerk: a row in each schema and the count every transaction adds to.
  static std::string Work(const std::string& clerk, const std::string& round, const std::string& n) {
    return "INSERT INTO KELDA_VEN.CLERK_CAIXA VALUES ('" + clerk + "', " + round + ", " + n +
           ", RPAD('v', 300, 'v')); INSERT INTO KELDA_PCP.CLERK_LOTE VALUES ('" + clerk + "', " + round + ", " + n +
           ", RPAD('p', 300, 'p')); UPDATE KELDA_VEN.CLERK_SALDO SET TOTAL = TOTAL + 1 WHERE ID = 1;";
  }
  // A long-lived clerk: a transaction after another until the seconds have passed.
  static std::string LoopFor(const std::string& clerk, int round, int seconds) {
    return "DECLARE FIM DATE := SYSDATE + " + std::to_string(seconds) +
           " / 86400; K NUMBER := 0; BEGIN WHILE SYSDATE < FIM LOOP K := K + 1; " +
           Work(clerk, std::to_string(round), "K") + " COMMIT; END LOOP; END;";
  }
  // A long-lived clerk beside another: a transaction after another for the seconds, and on until each of the two
  // has committed `turns` transactions of the round (or ten minutes more have passed: a clerk left without turns).
  static std::string LoopBeside(const std::string& clerk, const std::string& other, int seconds, int turns) {
    const std::string t = std::to_string(turns);
    return "DECLARE FIM DATE := SYSDATE + " + std::to_string(seconds) + " / 86400; LIMITE DATE := FIM + 600 / 86400; " +
           "K NUMBER := 0; OUTRO NUMBER := 0; BEGIN WHILE SYSDATE < LIMITE AND (SYSDATE < FIM OR K < " + t +
           " OR OUTRO < " + t + ") LOOP K := K + 1; " + Work(clerk, "1", "K") +
           " COMMIT; SELECT COUNT(*) INTO OUTRO FROM KELDA_VEN.CLERK_CAIXA WHERE CLERK = '" + other +
           "'; END LOOP; END;";
  }
  static std::string LoopTimes(const std::string& clerk, int round, int times) {
    return "BEGIN FOR K IN 1.." + std::to_string(times) + " LOOP " + Work(clerk, std::to_string(round), "K") +
           " COMMIT; END LOOP; END;";
  }
  static std::string Once(const std::string& clerk, int round) {
    return "BEGIN " + Work(clerk, std::to_string(round), "1") + " END;";
  }

  // kelda-host sql with the text, as a process of its own; its output goes to a log of the test's folder.
  pid_t Start(const std::string& text, const std::string& log) {
    const std::string path = (dir_ / "logs" / log).string();
    const std::string db = Db();
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, STDOUT_FILENO);
      ::dup2(fd, STDERR_FILENO);
      const char* argv[] = {KELDA_HOST_PROGRAM, "sql", "--db", db.c_str(), text.c_str(), nullptr};
      ::execv(KELDA_HOST_PROGRAM, const_cast<char* const*>(argv));
      ::_exit(127);
    }
    return pid;
  }
  static int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::string Log(const std::string& log) const { return ReadFile(dir_ / "logs" / log); }

  // What the folder holds once every clerk has ended.
  void CheckWhole() {
    Session s(Db());
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(s.Handle(), "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    // Every transaction in both schemas or in neither, and each one counted once.
    EXPECT_EQ(s.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.CLERK_CAIXA C WHERE NOT EXISTS (SELECT 1 FROM "
                           "KELDA_PCP.CLERK_LOTE L WHERE L.CLERK = C.CLERK AND L.RODADA = C.RODADA AND L.N = C.N)")
                  .AsString(),
              "0");
    EXPECT_EQ(s.QueryValue("SELECT COUNT(*) FROM KELDA_PCP.CLERK_LOTE L WHERE NOT EXISTS (SELECT 1 FROM "
                           "KELDA_VEN.CLERK_CAIXA C WHERE L.CLERK = C.CLERK AND L.RODADA = C.RODADA AND L.N = C.N)")
                  .AsString(),
              "0");
    EXPECT_EQ(s.QueryValue("SELECT TOTAL FROM KELDA_VEN.CLERK_SALDO WHERE ID = 1").AsString(),
              s.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.CLERK_CAIXA").AsString());
  }
  // The transactions a clerk committed and was told of, in order from 1: none missing.
  void CheckNoneLost(const std::string& clerk) {
    Session s(Db());
    const ResultSet gaps = s.Query("SELECT RODADA, COUNT(*), MAX(N) FROM KELDA_VEN.CLERK_CAIXA WHERE CLERK = '" +
                                   clerk + "' GROUP BY RODADA HAVING COUNT(*) <> MAX(N)");
    EXPECT_TRUE(gaps.Rows.empty()) << clerk << " round " << gaps.Rows[0][0].AsString();
  }
  std::string Count(const std::string& where) {
    Session s(Db());
    return s.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.CLERK_CAIXA WHERE " + where).AsString();
  }

  fs::path dir_;
};

// They take turns: whichever starts later (or is run less) gets fifty transactions in between the other's, which loops
// on until it has. A clerk that could not get in would leave the other looping to its limit, with fewer than fifty of
// its own. (How evenly they share the time is a benchmark's figure: bench_engine_storage's two writers.)
TEST_F(Clerks, TwoLoopingOverTwoSchemasKeepEveryTransactionWhole) {
  const int seconds = Setting("KELDA_CLERK_SECONDS", 10);
  const pid_t a = Start(LoopBeside("A", "B", seconds, 50), "a");
  const pid_t b = Start(LoopBeside("B", "A", seconds, 50), "b");
  EXPECT_EQ(Wait(a), 0) << Log("a");
  EXPECT_EQ(Wait(b), 0) << Log("b");
  CheckWhole();
  CheckNoneLost("A");
  CheckNoneLost("B");
  const int doneA = std::stoi(Count("CLERK = 'A'")), doneB = std::stoi(Count("CLERK = 'B'"));
  EXPECT_GE(doneA, 50) << doneA << " against " << doneB;
  EXPECT_GE(doneB, 50) << doneB << " against " << doneA;
}

// The plant's shape: the ERP host keeps its session for the whole run while clerks open, read or commit one
// transaction, and close, one after another. (Writers take turns with no queue: a waiting write tries again every
// millisecond and gets in between two of the host's transactions.) The host commits its transactions and goes on
// until five clerks have committed beside it, then writes how many it committed.
TEST_F(Clerks, ALongLivedHostBesideShortClerks) {
  const int commits = Setting("KELDA_CLERK_COMMITS", 2000);
  const pid_t host =
      Start("DECLARE K NUMBER := 0; C NUMBER := 0; LIMITE DATE := SYSDATE + 600 / 86400; BEGIN WHILE K < " +
                std::to_string(commits) + " OR C < 5 AND SYSDATE < LIMITE LOOP K := K + 1; " + Work("H", "1", "K") +
                " COMMIT; SELECT COUNT(*) INTO C FROM KELDA_VEN.CLERK_CAIXA WHERE CLERK = 'C'; END "
                "LOOP; INSERT INTO KELDA_VEN.CLERK_SALDO VALUES (2, K); COMMIT; END;",
            "host");
  int readers = 0;
  std::vector<pid_t> writers;
  for (;;) {
    int status = 0;
    if (::waitpid(host, &status, WNOHANG) == host) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Log("host");
      break;
    }
    if (readers % 4 == 0 && writers.size() < 20)
      writers.push_back(
          Start(Once("C", static_cast<int>(writers.size()) + 1), "clerk" + std::to_string(writers.size())));
    ++readers;
    const pid_t reader = Start("SELECT COUNT(*) FROM KELDA_PCP.CLERK_LOTE WHERE CLERK = 'H'", "reader");
    ASSERT_EQ(Wait(reader), 0) << Log("reader");
  }
  for (std::size_t i = 0; i < writers.size(); ++i)
    EXPECT_EQ(Wait(writers[i]), 0) << Log("clerk" + std::to_string(i));
  CheckWhole();
  Session s(Db());
  const std::string committed = s.QueryValue("SELECT TOTAL FROM KELDA_VEN.CLERK_SALDO WHERE ID = 2").AsString();
  EXPECT_GE(std::stoi(committed), commits);
  EXPECT_EQ(Count("CLERK = 'H'"), committed);
  EXPECT_EQ(Count("CLERK = 'C'"), std::to_string(writers.size()));
  EXPECT_GE(writers.size(), 5u); // clerks came and went beside the host
  EXPECT_GE(readers, 17);        // a clerk every fourth reader
}

// A writer across schemas killed at random moments (opening, between statements, inside its commit) while a
// second clerk writes and a third waits for its turn: each of theirs is kept, the killed one's all or nothing. Every
// other round the moment is counted from its first commit, so that however slowly the machine starts a process,
// half the kills fall inside its work.
TEST_F(Clerks, AWriterKilledFiftyTimesLeavesEveryTransactionWhole) {
  const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> moment(0, 400);
  int second = 0, third = 0;
  pid_t writer2 = Start(LoopTimes("B", ++second, 40), "b");
  pid_t writer3 = Start(Once("C", ++third), "c");
  for (int round = 1; round <= 50; ++round) {
    // It loops until it is killed.
    const pid_t killed = Start(LoopFor("W", round, 3600), "w");
    if (round % 2 == 0) {
      EXPECT_TRUE(
          testing_process::PollUntil([&] { return Count("CLERK = 'W' AND RODADA = " + std::to_string(round)) != "0"; },
                                     [&] { return testing_process::Ended(killed); }))
          << Log("w");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    ::kill(killed, SIGKILL);
    ASSERT_EQ(Wait(killed), 128 + SIGKILL) << Log("w") << " seed " << seed;
    // The other two go on meanwhile, a new process each time one ends.
    int status = 0;
    if (::waitpid(writer2, &status, WNOHANG) == writer2) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Log("b");
      writer2 = Start(LoopTimes("B", ++second, 40), "b");
    }
    if (::waitpid(writer3, &status, WNOHANG) == writer3) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Log("c");
      writer3 = Start(Once("C", ++third), "c");
    }
  }
  EXPECT_EQ(Wait(writer2), 0) << Log("b");
  EXPECT_EQ(Wait(writer3), 0) << Log("c");
  CheckWhole();
  CheckNoneLost("B");
  EXPECT_EQ(Count("CLERK = 'B'"), std::to_string(40 * second)) << "seed " << seed;
  EXPECT_EQ(Count("CLERK = 'C'"), std::to_string(third)) << "seed " << seed;
}

} // namespace

} // namespace kelda
