// kelda-host backup run as the program beside other processes on the folder: the copy holds every commit made
// before it began, opens with --db and passes the integrity check; a refused or failed backup leaves nothing.
#include "tests/fixtures/child_process.h"
#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

namespace kelda::testing_host_tool {
namespace {

using ::testing::HasSubstr;

// A pipe from one process to another: "wait until the other side says so".
class BackupPipe {
public:
  BackupPipe() {
    if (::pipe(fds_) != 0)
      std::abort();
  }
  ~BackupPipe() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  BackupPipe(const BackupPipe&) = delete;
  BackupPipe& operator=(const BackupPipe&) = delete;
  void Send() const {
    const char c = '.';
    if (::write(fds_[1], &c, 1) != 1)
      std::abort();
  }
  bool Wait() const {
    char c = 0;
    return ::read(fds_[0], &c, 1) == 1;
  }

private:
  int fds_[2];
};

std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

std::set<std::string> DatabaseFileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const std::string& name : FileNames(folder))
    if (name.ends_with(".db"))
      names.insert(name);
  return names;
}

std::string IntegrityOf(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK)
      while (sqlite3_step(statement) == SQLITE_ROW)
        result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    else
      result = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  } else {
    result = sqlite3_errmsg(db);
  }
  sqlite3_close(db);
  return result;
}

long long Number(const std::string& text) {
  long long value = -1;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

class Backup : public HostProgram {
protected:
  Backup() : HostProgram("backup") {}

  // The value of a one-value query on the folder, read by the program itself.
  std::string Value(const std::string& folder, const std::string& statement) const {
    const Outcome run = Host({"sql", "--db", folder, statement});
    EXPECT_EQ(run.Code, 0) << statement << "\n" << run.Err;
    const std::size_t line = run.Out.find('\n');
    return line == std::string::npos ? std::string()
                                     : run.Out.substr(line + 1, run.Out.find('\n', line + 1) - line - 1);
  }

  // Nothing of a backup beside its target: neither the target nor a temporary folder.
  void ExpectNothingLeft(const fs::path& target) const {
    EXPECT_FALSE(fs::exists(target)) << target;
    for (const std::string& name : FileNames(target.parent_path()))
      EXPECT_THAT(name, ::testing::Not(HasSubstr(".backup-"))) << target;
  }
};

TEST_F(Backup, TakenWhileOneSessionReadsAndAnotherWritesHoldsEveryEarlierCommit) {
  InitDemo();
  Sql("CREATE TABLE KELDA_VEN.BK (N NUMBER(10) PRIMARY KEY, M NUMBER(10))");
  Sql("CREATE SEQUENCE KELDA_VEN.SQ_BK START WITH 1");
  {
    Session session(Db());
    session.StartTransaction();
    for (int n = 1; n <= 300; ++n)
      session.Execute("INSERT INTO KELDA_VEN.BK VALUES (:N, KELDA_VEN.SQ_BK.NEXTVAL)", {{"N", Variant(n)}});
    session.Commit();
  }
  const fs::path stop = dir_ / "stop";
  BackupPipe reading, release, writing;
  // A read held open part-way through its rows for the whole backup.
  const pid_t reader = testing_process::Child([&] {
    Session session(Db());
    auto statement = session.Prepare("SELECT N FROM KELDA_VEN.BK ORDER BY N");
    if (!statement->Next())
      throw std::runtime_error("no rows");
    reading.Send();
    release.Wait();
    while (statement->Next()) {
    }
  });
  // A clerk committing one row at a time, each with the next value of the sequence, until told to stop.
  const pid_t writer = testing_process::Child([&] {
    Session session(Db());
    for (int n = 301; !fs::exists(stop); ++n) {
      session.Execute("INSERT INTO KELDA_VEN.BK VALUES (:N, KELDA_VEN.SQ_BK.NEXTVAL)", {{"N", Variant(n)}});
      if (n == 320)
        writing.Send();
    }
  });
  ASSERT_TRUE(reading.Wait());
  ASSERT_TRUE(writing.Wait());
  // What was committed before the backup began.
  const long long committed = Number(Value(Db(), "SELECT MAX(N) FROM KELDA_VEN.BK"));
  const fs::path copy = dir_ / "copia";
  const Outcome backup = Host({"backup", "--db", Db(), "--out", copy.string()});
  std::ofstream(stop) << "stop";
  release.Send();
  EXPECT_EQ(testing_process::ExitOf(writer), 0);
  EXPECT_EQ(testing_process::ExitOf(reader), 0);
  ASSERT_EQ(backup.Code, 0) << backup.Err;
  EXPECT_EQ(backup.Err, "");
  EXPECT_THAT(backup.Out, HasSubstr("copied kelda-sequences.db\n"));
  ASSERT_GE(committed, 320);

  // Every database file, and nothing but them: no log of a session.
  const std::set<std::string> files = FileNames(copy);
  EXPECT_EQ(files, DatabaseFileNames(Db()));
  EXPECT_TRUE(files.contains("kelda-sequences.db"));
  EXPECT_THAT(FileNames(dir_), ::testing::Not(::testing::Contains(HasSubstr(".backup-"))));
  for (const std::string& file : files)
    EXPECT_EQ(IntegrityOf(copy / file), "ok") << file;

  // The rows committed before it began, each whole, and no value of the sequence handed out again.
  EXPECT_EQ(Value(copy.string(), "SELECT COUNT(*) - MAX(N) FROM KELDA_VEN.BK"), "0");
  EXPECT_GE(Number(Value(copy.string(), "SELECT MAX(N) FROM KELDA_VEN.BK")), committed);
  EXPECT_EQ(Value(copy.string(), "SELECT COUNT(*) FROM KELDA_VEN.BK WHERE M IS NULL"), "0");
  const long long drawn = Number(Value(copy.string(), "SELECT MAX(M) FROM KELDA_VEN.BK"));
  EXPECT_GT(Number(Value(copy.string(), "SELECT KELDA_VEN.SQ_BK.NEXTVAL FROM DUAL")), drawn);
  // The demo plant's own rows came along.
  EXPECT_EQ(Value(copy.string(), "SELECT COUNT(*) FROM KELDA_FIS.EMPRESA"),
            Value(Db(), "SELECT COUNT(*) FROM KELDA_FIS.EMPRESA"));
}

TEST_F(Backup, ARefusedOrFailedBackupLeavesNothing) {
  InitDemo();
  const fs::path existing = dir_ / "existente";
  fs::create_directories(existing);
  const fs::path blocker = dir_ / "bloqueio";
  std::ofstream(blocker) << "x";
  const fs::path empty = dir_ / "vazia";
  fs::create_directories(empty);
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* message;
    fs::path target; // left as it was: absent, or the empty folder that was there
  };
  const std::vector<Case> cases = {
      {{"--db", Db(), "--out", existing.string()}, 1, "already exists", existing},
      {{"--db", Db(), "--out", Db()}, 1, "already exists", Db()},
      {{"--db", Db(), "--out", (blocker / "copia").string()}, 1, "cannot create the backup", blocker / "copia"},
      {{"--db", empty.string(), "--out", (dir_ / "copia").string()}, 1, "não há banco de dados ERP em", dir_ / "copia"},
      {{"--db", Db()}, 2, "backup needs --db DIR and --out DIR", {}},
      {{"--db", Db(), "--out", (dir_ / "copia").string(), "--demo"}, 2, "backup does not take '--demo'", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"backup"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(::testing::PrintToString(args));
    const Outcome run = Host(args);
    EXPECT_EQ(run.Code, c.code) << run.Err;
    EXPECT_THAT(run.Err, ::testing::StartsWith("kelda-host: "));
    EXPECT_THAT(run.Err, HasSubstr(c.message));
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
  EXPECT_TRUE(fs::is_empty(existing));
  ExpectNothingLeft(dir_ / "copia");

  // A disk that fills part-way through the copy.
  const fs::path copy = dir_ / "copia";
  const std::string command = "ulimit -f 64; exec " + Quoted(KELDA_HOST_PROGRAM) + " backup --db " + Quoted(Db()) +
                              " --out " + Quoted(copy.string()) + " 2>" + Quoted((dir_ / "stderr").string());
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  EXPECT_THAT(ReadFile(dir_ / "stderr"), HasSubstr("kelda-host: backup failed: "));
  ExpectNothingLeft(copy);

  // A file of the folder that is no database.
  std::ofstream(fs::path(Db()) / "danificado.db") << std::string(4096, 'x');
  const Outcome damaged = Host({"backup", "--db", Db(), "--out", copy.string()});
  EXPECT_EQ(damaged.Code, 1);
  EXPECT_THAT(damaged.Err, HasSubstr("danificado.db"));
  ExpectNothingLeft(copy);
}

} // namespace

} // namespace kelda::testing_host_tool
