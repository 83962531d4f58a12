// The database folder as an operator handles it while a host keeps it open all day and clerks work beside it: a
// file of the folder deleted or replaced under the sessions is noticed before any commit is told done, so that every
// commit anyone was told of is kept (or, once the database file itself is gone, none is told done after), and the
// sequences' store a session draws from is always its database's own. The host is a process of its own that commits
// every few milliseconds and is killed at the end, the clerks are kelda-host processes.

#include "tests/fixtures/child_process.h"
#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;

namespace folder_under_sessions {

std::string Source() {
  const char* source = std::getenv("KELDA_SOURCE_DIR");
  return source != nullptr ? source : ".";
}

std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& start) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); }));
}

// The host: opens the folder, waits for `go` to exist (when given), then inserts a row a transaction into
// KELDA.VIGIA, numbered from 1, with a value of KELDA.SQ_VIGIA, and commits. Once it is told the commit is done it
// appends "ok N VALUE" to `log`; a refusal appends "refused MESSAGE". It goes on until it is killed.
pid_t StartAllDayHost(const std::string& db, const fs::path& log, const fs::path& go = {}) {
  return testing_process::Child([=] {
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    auto tell = [out](std::string line) {
      for (char& c : line)
        if (c == '\n')
          c = ' ';
      line += '\n';
      if (::write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        std::abort();
    };
    SessionOptions options;
    options.Folder = db;
    options.CreateMissing = false;
    Session session(options);
    tell("opened");
    while (!go.empty() && !fs::exists(go))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int n = 1;; ++n) {
      try {
        session.StartTransaction();
        const std::string value = session.QueryValue("SELECT KELDA.SQ_VIGIA.NEXTVAL FROM DUAL").AsString();
        session.Execute("INSERT INTO KELDA.VIGIA (N, VALOR, QUEM) VALUES (" + std::to_string(n) + ", " + value +
                        ", 'host')");
        session.Commit();
        tell("ok " + std::to_string(n) + " " + value);
      } catch (const Exception& e) {
        if (session.InTransaction())
          session.Rollback();
        tell("refused " + e.Message);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
}

// Waits until the host's log holds `count` lines beginning `start`; false if the host ended first.
bool WaitFor(pid_t host, const fs::path& log, const std::string& start, std::size_t count = 1) {
  return testing_process::PollUntil([&] { return Count(Lines(log), start) >= count; },
                                    [host] { return testing_process::Ended(host); });
}

// Waits until the host has tried `tries` more transactions, told done or refused, than its log held before.
bool WaitForTries(pid_t host, const fs::path& log, std::size_t before, std::size_t tries = 10) {
  return testing_process::PollUntil([&] { return Lines(log).size() >= before + tries; },
                                    [host] { return testing_process::Ended(host); });
}

int KillHost(pid_t host) {
  ::kill(host, SIGKILL);
  return testing_process::ExitOf(host);
}

std::string IntegrityOf(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "?";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

class FolderUnderSessions : public HostProgram {
protected:
  FolderUnderSessions() : HostProgram("under") {
    InitDemo();
    Sql("CREATE TABLE KELDA.VIGIA (N NUMBER, VALOR NUMBER, QUEM VARCHAR2(20))");
    Sql("CREATE SEQUENCE KELDA.SQ_VIGIA CACHE 3");
    log_ = dir_ / "host.log";
  }

  // A clerk's insert of row `n`, which draws a value too; its outcome.
  Outcome Clerk(int n) const {
    return Host({"sql", "--db", Db(),
                 "INSERT INTO KELDA.VIGIA (N, VALOR, QUEM) VALUES (" + std::to_string(n) +
                     ", KELDA.SQ_VIGIA.NEXTVAL, 'clerk')"});
  }

  // What the database holds of the rows, once every session is gone: "QUEM N" lines, and the values drawn.
  std::set<std::string> Rows(std::multiset<std::string>* values = nullptr) const {
    const Outcome run = Host({"sql", "--db", Db(), "SELECT QUEM || ' ' || N R, VALOR FROM KELDA.VIGIA"});
    EXPECT_EQ(run.Code, 0) << run.Err;
    std::set<std::string> rows;
    std::istringstream lines(run.Out);
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
      rows.insert(line.substr(0, line.find('\t')));
      if (values != nullptr)
        values->insert(line.substr(line.find('\t') + 1));
    }
    return rows;
  }

  fs::path log_;
};

// A file of the folder deleted while the host commits: the host's next commit is refused naming the file, clerks
// that open meanwhile are refused naming it (no second index made beside the host's), and once the host is killed
// every commit it or a clerk was told of is in the database, whole. The log's deletion is the one a power cut makes
// worst: the commits it held were passed into kelda.db by the refusal, so the kill loses none.
TEST_F(FolderUnderSessions, AFileDeletedUnderAHostIsNamedAndNoCommitToldDoneIsLost) {
  const char* parts[] = {"kelda.db-shm", "kelda.db-wal"};
  int clerk = 1000;
  std::set<std::string> told;
  for (const char* part : parts) {
    SCOPED_TRACE(part);
    fs::remove(log_);
    const pid_t host = StartAllDayHost(Db(), log_);
    ASSERT_TRUE(WaitFor(host, log_, "ok ", 5));
    const std::size_t before = Lines(log_).size();
    ASSERT_TRUE(fs::remove(fs::path(Db()) / part));
    std::vector<int> clerksTold;
    for (int i = 0; i < 2; ++i, ++clerk) {
      const Outcome run = Clerk(clerk);
      if (run.Code == 0) {
        clerksTold.push_back(clerk);
      } else {
        EXPECT_THAT(run.Err, HasSubstr((fs::path(Db()) / part).string())) << run.Err;
      }
    }
    // The library's import with its processing, as a clerk runs it.
    const Outcome import = Host({"import", "--db", Db(), "--order", "501", "--file",
                                 Source() + "/erp/demo/fornecedores/SERRA_ALTA_45871.TXT", "--process"});
    EXPECT_NE(import.Code, 0) << import.Out;
    EXPECT_THAT(import.Err, HasSubstr((fs::path(Db()) / part).string()));
    EXPECT_THAT(import.Err, HasSubstr("outras sessões estão com o banco aberto"));
    EXPECT_TRUE(clerksTold.empty()) << "a clerk opened beside the host's files";
    EXPECT_FALSE(fs::exists(fs::path(Db()) / part)) << "a clerk made a file of its own in its place";
    ASSERT_TRUE(WaitForTries(host, log_, before));
    EXPECT_EQ(KillHost(host), 128 + SIGKILL);
    const std::vector<std::string> lines = Lines(log_);
    EXPECT_GT(Count(lines, "refused "), 0u) << "the host went on committing as if nothing had happened";
    for (const std::string& line : lines) {
      if (line.starts_with("ok "))
        told.insert("host " + line.substr(3, line.find(' ', 3) - 3));
      if (line.starts_with("refused ")) {
        EXPECT_THAT(line, HasSubstr("ORA-01157"));
        EXPECT_THAT(line, HasSubstr((fs::path(Db()) / part).string() + " ("));
        EXPECT_THAT(line, HasSubstr("esta gravação não foi feita"));
      }
    }
    if (std::string(part) == "kelda.db-wal") {
      EXPECT_THAT(lines.back(), HasSubstr("foram passadas para " + (fs::path(Db()) / "kelda.db").string()));
    }
    // The next session opens as it would after a crash; what the host was told of is there.
    std::multiset<std::string> values;
    const std::set<std::string> rows = Rows(&values);
    for (const std::string& row : told)
      EXPECT_TRUE(rows.count(row)) << row << " was told committed and is not in the database";
    EXPECT_EQ(std::set<std::string>(values.begin(), values.end()).size(), values.size()) << "a value drawn twice";
    EXPECT_EQ(IntegrityOf(fs::path(Db()) / "kelda.db"), "ok");
    // And the folder works on: a clerk commits.
    EXPECT_EQ(Clerk(clerk++).Code, 0);
  }
}

// The database file itself deleted under the host: nothing the host commits after is told done (a commit on its way
// as the file went aside), each refusal names the file and sends the operator to put it back, and the clerks are
// refused naming it.
TEST_F(FolderUnderSessions, TheDatabaseFileDeletedUnderAHostLeavesNoCommitToldDoneAfter) {
  const pid_t host = StartAllDayHost(Db(), log_);
  ASSERT_TRUE(WaitFor(host, log_, "ok ", 5));
  const fs::path file = fs::path(Db()) / "kelda.db";
  const std::size_t before = Lines(log_).size();
  ASSERT_TRUE(fs::remove(file));
  const Outcome clerk = Clerk(1000);
  EXPECT_EQ(clerk.Code, 1);
  EXPECT_THAT(clerk.Err, HasSubstr("falta kelda.db"));
  ASSERT_TRUE(WaitForTries(host, log_, before));
  EXPECT_EQ(KillHost(host), 128 + SIGKILL);
  const std::vector<std::string> lines = Lines(log_);
  std::size_t after = 0;
  for (std::size_t i = before; i < lines.size(); ++i) {
    if (lines[i].starts_with("ok ")) {
      ++after;
    } else {
      EXPECT_THAT(lines[i], HasSubstr(file.string() + " (o banco de dados) foi apagado ou movido"));
    }
  }
  EXPECT_LE(after, 1u) << "commits were told done into a deleted file";
  EXPECT_THAT(lines.back(), HasSubstr("restaure a pasta da cópia de segurança (kelda-host restore"));
}

// The sequences' store deleted under the host (alone, or with its log and index) and put back from the folder's
// backup, as a refusal sends the operator to: the host draws no more from the file it held, the clerks draw nothing
// while it holds it, and no value is handed out twice, whoever drew it. Once the host is gone, the file put back alone
// reads through the log it was put beside; put back without one, it is refused for what it is, behind its database.
TEST_F(FolderUnderSessions, TheStoreDeletedAndPutBackUnderAHostHandsOutNoValueTwice) {
  const fs::path model = dir_ / "modelo";
  fs::copy(Db(), model, fs::copy_options::recursive);
  const fs::path store = fs::path(Db()) / "kelda-sequences.db";
  const std::vector<std::vector<std::string>> cases = {
      {"kelda-sequences.db"}, {"kelda-sequences.db", "kelda-sequences.db-wal", "kelda-sequences.db-shm"}};
  for (const std::vector<std::string>& deleted : cases) {
    SCOPED_TRACE(deleted.size());
    fs::remove_all(Db());
    fs::copy(model, Db(), fs::copy_options::recursive);
    fs::remove(log_);
    const fs::path copy = dir_ / "copia";
    fs::remove_all(copy);
    ASSERT_EQ(Host({"backup", "--db", Db(), "--out", copy.string()}).Code, 0);
    const pid_t host = StartAllDayHost(Db(), log_);
    ASSERT_TRUE(WaitFor(host, log_, "ok ", 10));
    const std::size_t before = Lines(log_).size();
    for (const std::string& name : deleted)
      ASSERT_TRUE(fs::remove(fs::path(Db()) / name));
    const Outcome gone = Clerk(1000);
    EXPECT_EQ(gone.Code, 1);
    EXPECT_THAT(gone.Err, HasSubstr(store.string()));
    fs::copy_file(copy / "kelda-sequences.db", store);
    // Values each was told of: the host's in its log, a clerk's by a draw it printed.
    std::multiset<std::string> handed;
    auto draw = [&] {
      const Outcome run = Host({"sql", "--db", Db(), "SELECT KELDA.SQ_VIGIA.NEXTVAL V FROM DUAL"});
      if (run.Code == 0)
        handed.insert(run.Out.substr(run.Out.find('\n') + 1, run.Out.rfind('\n') - run.Out.find('\n') - 1));
      return run;
    };
    for (int i = 0; i < 3; ++i) {
      const Outcome run = draw();
      EXPECT_EQ(run.Code, 1);
      EXPECT_THAT(run.Err, HasSubstr(store.string() + " foi trocado por outro enquanto outras sessões"));
    }
    ASSERT_TRUE(WaitForTries(host, log_, before));
    EXPECT_EQ(KillHost(host), 128 + SIGKILL);
    EXPECT_GT(Count(Lines(log_), "refused "), 0u) << "the host drew on from the file it held";
    for (const std::string& line : Lines(log_)) {
      if (line.starts_with("ok ")) {
        handed.insert(line.substr(line.rfind(' ') + 1));
      } else if (line.starts_with("refused ")) {
        EXPECT_THAT(line, HasSubstr("o arquivo de sequências " + store.string() + " foi"));
        EXPECT_THAT(line, HasSubstr("esta sessão não dá mais valores de sequência"));
      }
    }
    const Outcome later = draw();
    if (deleted.size() > 1) {
      EXPECT_EQ(later.Code, 1);
      EXPECT_THAT(later.Err, HasSubstr("está atrás do banco de dados"));
    }
    EXPECT_EQ(std::set<std::string>(handed.begin(), handed.end()).size(), handed.size()) << "a value handed out twice";
    std::multiset<std::string> values;
    Rows(&values);
    EXPECT_EQ(std::set<std::string>(values.begin(), values.end()).size(), values.size()) << "a value stored twice";
  }
}

// The folder moved away under a host that has not drawn yet and a new database made in its place: the host draws
// nothing from the new folder's store and commits nothing, naming the database file that is not its own any more;
// the new folder's clerks draw from their own store.
TEST_F(FolderUnderSessions, TheFolderSwappedForANewOneUnderAHostHandsOutNoValueOfTheNewStore) {
  const fs::path go = dir_ / "go";
  const pid_t host = StartAllDayHost(Db(), log_, go);
  ASSERT_TRUE(WaitFor(host, log_, "opened"));
  fs::rename(Db(), dir_ / "antiga");
  std::ostringstream out, err;
  ASSERT_EQ(host_tool::RunInit(Db(), false, out, err), 0) << err.str();
  Sql("CREATE TABLE KELDA.VIGIA (N NUMBER, VALOR NUMBER, QUEM VARCHAR2(20))");
  Sql("CREATE SEQUENCE KELDA.SQ_VIGIA NOCACHE");
  std::ofstream(go.string()) << "";
  ASSERT_TRUE(WaitForTries(host, log_, 1, 3));
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(Clerk(n).Code, 0);
  EXPECT_EQ(KillHost(host), 128 + SIGKILL);
  const std::vector<std::string> lines = Lines(log_);
  EXPECT_EQ(Count(lines, "ok "), 0u);
  for (const std::string& line : lines) {
    if (line.starts_with("refused ")) {
      EXPECT_THAT(line, HasSubstr(Db() + "/kelda.db (o banco de dados) foi trocado por outro"));
    }
  }
  std::multiset<std::string> values;
  EXPECT_EQ(Rows(&values), (std::set<std::string>{"clerk 1", "clerk 2", "clerk 3"}));
  EXPECT_EQ(values, (std::multiset<std::string>{"1", "2", "3"})) << "the host took values of the new store";
}

} // namespace folder_under_sessions
