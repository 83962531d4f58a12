// kelda-host backup run as the program beside other processes on the folder: the copy holds every commit made
// before it began, opens with --db and passes the integrity check; a refused or failed backup leaves nothing.
#include "tests/fixtures/child_process.h"
#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>

namespace kelda::testing_host_tool {
namespace {

using ::testing::HasSubstr;

// A pipe from one process to another: "wait until the other side says so".
class BackupPipe {
public:
  // Creates the pipe before the processes that use it are started, and aborts on failure, since
  // without it no side could signal the other.
  BackupPipe() {
    if (::pipe(fds_) != 0)
      std::abort();
  }
  // Closes both ends in whichever process runs the destructor, so each process that holds a copy
  // closes its own.
  ~BackupPipe() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  // Copying is deleted so that two objects never close the same two descriptors.
  BackupPipe(const BackupPipe&) = delete;
  BackupPipe& operator=(const BackupPipe&) = delete;
  // Writes a single byte; one byte is one signal, and a short or failed write aborts rather than
  // leave the other side waiting.
  void Send() const {
    const char c = '.';
    if (::write(fds_[1], &c, 1) != 1)
      std::abort();
  }
  // Blocks until one byte can be read and returns true only when it was; the calls to Send and
  // Wait pair up one to one.
  bool Wait() const {
    char c = 0;
    return ::read(fds_[0], &c, 1) == 1;
  }

private:
  // As filled by pipe(): fds_[0] is the read end and fds_[1] the write end.
  int fds_[2];
};

// The names of every entry, folders and hidden entries included, sorted by the set so that two
// folders compare name for name.
std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Keeps the names that end in ".db": "kelda.db" stays and "kelda.db-wal" goes, so the set is the
// database files without their logs; a folder named so also counts.
std::set<std::string> DatabaseFileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const std::string& name : FileNames(folder))
    if (name.ends_with(".db"))
      names.insert(name);
  return names;
}

// Every file of a folder, name and bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  // The map lets a test compare a folder before and after byte for byte; subfolders are skipped
  // because only regular files are read.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && !entry.path().string().ends_with("-shm")) // every reading marks the index
      files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

// Opens the file read-write and concatenates every row of the integrity check, so the result
// equals "ok" only when the check returns that single row; otherwise it holds the check's findings
// or SQLite's error message.
std::string IntegrityOf(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    // When preparing fails, the statement stays null and the finalize below does nothing with it.
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK)
      while (sqlite3_step(statement) == SQLITE_ROW)
        result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    else
      result = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  } else {
    // A failed open still yields a handle whose error message is read here, and it is closed below
    // like a good one.
    result = sqlite3_errmsg(db);
  }
  sqlite3_close(db);
  return result;
}

// Parses leading digits and keeps -1 when there are none: "320" gives 320, while "" or "abc" give
// -1, so a failed query cannot pass a check such as committed >= 320.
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
    // The sql command prints a first line before the value, so the value is taken from the second
    // line: for "X\n3\n" this returns "3". Output with no newline gives "". When the second line
    // has no closing newline, find returns npos, the length becomes huge, and substr stops at the
    // end of the text.
    const Outcome run = Host({"sql", "--db", folder, statement});
    EXPECT_EQ(run.Code, 0) << statement << "\n" << run.Err;
    const std::size_t line = run.Out.find('\n');
    return line == std::string::npos ? std::string()
                                     : run.Out.substr(line + 1, run.Out.find('\n', line + 1) - line - 1);
  }

  // Nothing of a backup beside its target: neither the target nor a temporary folder.
  void ExpectNothingLeft(const fs::path& target) const {
    // The target must not exist, and no sibling may carry ".backup-" in its name, which is how the
    // temporary folders are recognised.
    EXPECT_FALSE(fs::exists(target)) << target;
    for (const std::string& name : FileNames(target.parent_path()))
      EXPECT_THAT(name, ::testing::Not(HasSubstr(".backup-"))) << target;
  }
};

// Commits rows 1 to 300 in one transaction before anything runs beside the backup, each with its M
// drawn from the sequence.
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
  // A file rather than a pipe tells the writer to stop, because the writer checks it between
  // inserts and must never block.
  const fs::path stop = dir_ / "stop";
  // reading: the reader holds its first row; release: the parent lets the reader finish; writing:
  // the writer has inserted row 320.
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
    // Keeps inserting rows from 301 up until the stop file appears, so commits continue while the
    // backup runs.
    for (int n = 301; !fs::exists(stop); ++n) {
      session.Execute("INSERT INTO KELDA_VEN.BK VALUES (:N, KELDA_VEN.SQ_BK.NEXTVAL)", {{"N", Variant(n)}});
      // Signals only once rows 301 to 320 are in, which is why committed must be at least 320
      // further on.
      if (n == 320)
        writing.Send();
    }
  });
  // Waits for both children, so the backup below starts with the read open and the writer running.
  ASSERT_TRUE(reading.Wait());
  ASSERT_TRUE(writing.Wait());
  // What was committed before the backup began.
  const long long committed = Number(Value(Db(), "SELECT MAX(N) FROM KELDA_VEN.BK"));
  // The copy lands in a new folder beside the database folder.
  const fs::path copy = dir_ / "copia";
  // The writer is still committing during this call, so rows newer than committed may or may not
  // be in the copy.
  const Outcome backup = Host({"backup", "--db", Db(), "--out", copy.string()});
  // The writer and the reader are stopped only after the backup has returned, so both were active
  // for its whole run.
  std::ofstream(stop) << "stop";
  release.Send();
  EXPECT_EQ(testing_process::ExitOf(writer), 0);
  EXPECT_EQ(testing_process::ExitOf(reader), 0);
  ASSERT_EQ(backup.Code, 0) << backup.Err;
  EXPECT_EQ(backup.Err, "");
  EXPECT_THAT(backup.Out, HasSubstr("copied kelda-sequences.db\n"));
  // Guards the later comparisons: a smaller value would mean the writer's signal came before its
  // rows were readable.
  ASSERT_GE(committed, 320);

  // Every database file, and nothing but them: no log of a session.
  const std::set<std::string> files = FileNames(copy);
  // The copy holds exactly the source's .db files, so no -wal or -journal file is carried over.
  EXPECT_EQ(files, DatabaseFileNames(Db()));
  EXPECT_TRUE(files.contains("kelda-sequences.db"));
  // No temporary folder remains beside the copy.
  EXPECT_THAT(FileNames(dir_), ::testing::Not(::testing::Contains(HasSubstr(".backup-"))));
  for (const std::string& file : files)
    EXPECT_EQ(IntegrityOf(copy / file), "ok") << file;

  // The rows committed before it began, each whole, and no value of the sequence handed out again.
  EXPECT_EQ(Value(copy.string(), "SELECT COUNT(*) - MAX(N) FROM KELDA_VEN.BK"), "0");
  // At least, and not equal, because commits made during the backup may have been included.
  EXPECT_GE(Number(Value(copy.string(), "SELECT MAX(N) FROM KELDA_VEN.BK")), committed);
  EXPECT_EQ(Value(copy.string(), "SELECT COUNT(*) FROM KELDA_VEN.BK WHERE M IS NULL"), "0");
  // Every M already drawn in the copy must be below the copy's next sequence value, so the copied
  // sequence store is not older than the copied rows; this NEXTVAL advances only the copy.
  const long long drawn = Number(Value(copy.string(), "SELECT MAX(M) FROM KELDA_VEN.BK"));
  EXPECT_GT(Number(Value(copy.string(), "SELECT KELDA_VEN.SQ_BK.NEXTVAL FROM DUAL")), drawn);
  // The demo plant's own rows came along.
  EXPECT_EQ(Value(copy.string(), "SELECT COUNT(*) FROM KELDA_FIS.EMPRESA"),
            Value(Db(), "SELECT COUNT(*) FROM KELDA_FIS.EMPRESA"));
}

// Each case below must fail before anything is written, and the database folder must stay
// unchanged across all of them.
TEST_F(Backup, ARefusedOrFailedBackupLeavesNothing) {
  InitDemo();
  const fs::path existing = dir_ / "existente";
  fs::create_directories(existing);
  const fs::path blocker = dir_ / "bloqueio";
  std::ofstream(blocker) << "x";
  const fs::path empty = dir_ / "vazia";
  fs::create_directories(empty);
  // A link to the database folder, so that a path through it is refused as the folder itself.
  fs::create_directory_symlink(Db(), dir_ / "atalho");
  const std::string itself = "é a pasta do banco de dados de --db (" + Db() + ")";
  const std::string file = "é o arquivo kelda.db do banco de dados de --db (" + Db() + ")";
  const std::string journal = "é o arquivo kelda.db-journal do banco de dados de --db (" + Db() + ")";
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* message;
  };
  // Each case gives the arguments after "backup", the exit code (2 for bad arguments, 1 for a
  // refused target or source) and a piece of the message.
  const std::vector<Case> cases = {
      {{"--db", Db(), "--out", existing.string()}, 1, "existente já existe: a cópia vai para uma pasta nova"},
      {{"--db", Db(), "--out", Db()}, 1, itself.c_str()},
      {{"--db", Db(), "--out", Db() + "/."}, 1, itself.c_str()},
      {{"--db", Db(), "--out", (dir_ / "atalho").string() + "/"}, 1, itself.c_str()},
      {{"--db", Db(), "--out", Db() + "/kelda.db"}, 1, file.c_str()},
      {{"--db", Db(), "--out", (dir_ / "atalho" / "kelda.db-journal").string()}, 1, journal.c_str()},
      {{"--db", Db(), "--out", (blocker / "copia").string()}, 1, "uma parte do caminho não é uma pasta"},
      {{"--db", empty.string(), "--out", (dir_ / "copia").string()}, 1, "não há banco de dados ERP em"},
      {{"--db", Db()}, 2, "backup precisa de --db DIR e --out DIR"},
      {{"--db", Db(), "--out", (dir_ / "copia").string(), "--demo"}, 2, "backup não aceita '--demo'"},
  };
  // Taken once, before every case, so the check at the end covers all of them together.
  const std::map<std::string, std::string> before = Contents(Db());
  for (const Case& c : cases) {
    std::vector<std::string> args = {"backup"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(::testing::PrintToString(args));
    const Outcome run = Host(args);
    EXPECT_EQ(run.Code, c.code) << run.Err;
    // A refusal writes exactly one prefixed line to stderr and nothing to stdout.
    EXPECT_THAT(run.Err, ::testing::StartsWith("kelda-host: "));
    EXPECT_THAT(run.Err, HasSubstr(c.message));
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
  EXPECT_TRUE(Contents(Db()) == before) << "the database folder changed";
  // The existing folder that was refused must not have received anything.
  EXPECT_TRUE(fs::is_empty(existing));
  ExpectNothingLeft(dir_ / "copia");

  // A disk that fills part-way through the copy: the cause in Portuguese.
  const fs::path copy = dir_ / "copia";
  // ulimit -f caps the size of the files the shell's children may write, so the copy fails
  // part-way; exec replaces the shell, so the status is the program's own.
  const std::string command = "ulimit -f 64; exec " + Quoted(KELDA_HOST_PROGRAM) + " backup --db " + Quoted(Db()) +
                              " --out " + Quoted(copy.string()) + " 2>" + Quoted((dir_ / "stderr").string());
  const int status = std::system(command.c_str());
  // A program killed by a signal yields -1 here and fails the check; only a normal exit with code
  // 1 passes.
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  EXPECT_THAT(ReadFile(dir_ / "stderr"), HasSubstr("kelda-host: a cópia de segurança falhou: "));
  EXPECT_THAT(ReadFile(dir_ / "stderr"), HasSubstr("o arquivo passou do tamanho máximo"));
  ExpectNothingLeft(copy);
}

// The database's own files and nothing else of the folder; a folder that is not a whole database of this system is
// refused by name, whatever else it holds.
TEST_F(Backup, CopiesTheDatabasesOwnFilesAndRefusesAFolderThatIsNoWholeDatabase) {
  InitDemo();
  // A regular file that ends in ".db" but is not a database, and a folder with that ending:
  // neither may be copied.
  std::ofstream(fs::path(Db()) / "anotacoes.db") << "as notas do operador, não um banco";
  fs::create_directories(fs::path(Db()) / "antigos.db");
  const fs::path copy = dir_ / "copia";
  const Outcome run = Host({"backup", "--db", Db(), "--out", copy.string()});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(FileNames(copy), (std::set<std::string>{"kelda-sequences.db", "kelda.db"}));
  EXPECT_THAT(run.Out, HasSubstr("(2 files)"));

  struct Case {
    const char* name;
    std::function<void(const fs::path&)> harm;
    const char* says;
  };
  // Each case damages its own fresh copy of the demo folder, so one case's damage never reaches
  // the next.
  const Case cases[] = {
      {"without its store", [](const fs::path& db) { fs::remove(db / "kelda-sequences.db"); },
       "não tem kelda-sequences.db, o arquivo de sequências do banco"},
      {"an empty database file", [](const fs::path& db) { std::ofstream(db / "kelda.db", std::ios::trunc); },
       "kelda.db está vazio"},
      {"another program's database file",
       [](const fs::path& db) {
         // The old log files are removed too, so the new database is not opened together with the
         // previous database's logs.
         fs::remove(db / "kelda.db");
         fs::remove(db / "kelda.db-wal");
         fs::remove(db / "kelda.db-shm");
         sqlite3* other = nullptr;
         sqlite3_open((db / "kelda.db").c_str(), &other);
         sqlite3_exec(other, "CREATE TABLE NOTAS (T TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(other);
       },
       "não deste ERP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path db = dir_ / c.name;
    fs::copy(Db(), db, fs::copy_options::recursive);
    c.harm(db);
    // Taken after the damage, so the unchanged check below concerns the backup alone.
    const std::map<std::string, std::string> before = Contents(db);
    const Outcome refused = Host({"backup", "--db", db.string(), "--out", (dir_ / "outra").string()});
    EXPECT_EQ(refused.Code, 1) << refused.Err;
    EXPECT_THAT(refused.Err, HasSubstr(c.says));
    EXPECT_THAT(refused.Err, HasSubstr("nada foi gravado"));
    ExpectNothingLeft(dir_ / "outra");
    EXPECT_TRUE(Contents(db) == before) << "the folder changed";
  }
}

// Each file of the copy no more readable than its source, and new ones by the umask; the folder too.
TEST_F(Backup, ACopyIsNeverMoreReadableThanItsSource) {
  InitDemo();
  struct Case {
    mode_t files;
    mode_t umask;
    mode_t copied, folder;
  };
  // Fields: source mode, umask, expected mode of each copied file, expected folder mode. Files get
  // source & ~umask: 0644 under 077 gives 0600. The folder gets 0755 & ~umask: 077 gives 0700,
  // while 002 still gives 0755.
  const Case cases[] = {
      {0600, 022, 0600, 0755},
      {0644, 022, 0644, 0755},
      {0644, 077, 0600, 0700},
      {0640, 002, 0640, 0755},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>{int(c.files), int(c.umask)}));
    for (const char* name : {"kelda.db", "kelda-sequences.db"})
      ASSERT_EQ(::chmod((fs::path(Db()) / name).c_str(), c.files), 0);
    const fs::path copy = dir_ / ("copia" + std::to_string(n++));
    // Writes the umask as three octal digits: 077 is 63, giving "0", "7", "7".
    const std::string command = "umask " + std::to_string(c.umask / 64) + std::to_string(c.umask / 8 % 8) +
                                std::to_string(c.umask % 8) + "; exec " + Quoted(KELDA_HOST_PROGRAM) + " backup --db " +
                                Quoted(Db()) + " --out " + Quoted(copy.string()) + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"kelda.db", "kelda-sequences.db"}) {
      struct stat info {};
      ASSERT_EQ(::stat((copy / name).c_str(), &info), 0) << name;
      // 07777 keeps the permission bits and drops the file-type bits.
      EXPECT_EQ(info.st_mode & 07777, c.copied) << name;
    }
    struct stat info {};
    ASSERT_EQ(::stat(copy.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.folder);
  }
}

// A user who may only read the folder (and its files, and the log a session left) backs it up.
TEST_F(Backup, AUserWhoMayOnlyReadTheFolderBacksItUp) {
  InitDemo();
  // A row that exists only in this database, read back from the copy to show the data came along.
  Sql("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (77, 'LEITURA')");
  const fs::path out = dir_ / "saida";
  fs::create_directories(out);
  // The output parent is world-writable, so an unprivileged user can create the copy inside it.
  ASSERT_EQ(::chmod(out.c_str(), 0777), 0);
  for (const auto& entry : fs::directory_iterator(Db()))
    ASSERT_EQ(::chmod(entry.path().c_str(), 0644), 0);
  // With the folder at 0555, a user who is not root cannot create any file in the database folder.
  ASSERT_EQ(::chmod(Db().c_str(), 0555), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const fs::path copy = out / "copia";
  const pid_t child = testing_process::Child([&] {
    // When run as root, the child drops to an unprivileged id; the group is set first, because
    // after setuid the process may no longer change it.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      throw std::runtime_error("setuid");
    const std::string command = Quoted(KELDA_HOST_PROGRAM) + " backup --db " + Quoted(Db()) + " --out " +
                                Quoted(copy.string()) + " >" + Quoted((out / "stdout").string()) + " 2>" +
                                Quoted((out / "stderr").string());
    if (std::system(command.c_str()) != 0)
      throw std::runtime_error("backup: " + ReadFile(out / "stderr"));
  });
  EXPECT_EQ(testing_process::ExitOf(child), 0);
  ASSERT_EQ(::chmod(Db().c_str(), 0755), 0);
  EXPECT_EQ(FileNames(copy), (std::set<std::string>{"kelda-sequences.db", "kelda.db"}));
  for (const char* name : {"kelda.db", "kelda-sequences.db"})
    EXPECT_EQ(IntegrityOf(copy / name), "ok") << name;
  EXPECT_EQ(Value(copy.string(), "SELECT RAZAO_SOCIAL FROM KELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 77"), "LEITURA");
}

// A backup killed at any moment leaves its hidden folder, which the next backup beside it removes; a temporary a
// running backup holds is never touched.
TEST_F(Backup, TheNextBackupRemovesWhatKilledBackupsLeftAndNothingARunningOneHolds) {
  InitDemo();
  // A fixed seed makes the kill delays repeat from run to run.
  std::mt19937 random(20240611);
  // Six backups, each killed after a delay under 40000 microseconds, so they stop at different
  // points of their work.
  for (int round = 0; round < 6; ++round) {
    const pid_t backup = ::fork();
    if (backup == 0) {
      // The child's output goes to /dev/null; _exit(127) runs only if execl fails, and it skips
      // the parent's exit handlers.
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      ::execl(KELDA_HOST_PROGRAM, KELDA_HOST_PROGRAM, "backup", "--db", Db().c_str(), "--out",
              (dir_ / ("morta" + std::to_string(round))).c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
    ::kill(backup, SIGKILL);
    ::waitpid(backup, nullptr, 0);
  }
  // What a backup killed while its folder was being written leaves, and what a running one holds.
  const fs::path left = dir_ / ".morta.backup-AbCdEf";
  fs::create_directories(left);
  std::ofstream(left / "kelda.db") << "parte";
  const fs::path held = dir_ / ".viva.backup-GhIjKl";
  fs::create_directories(held);
  BackupPipe holding, done;
  const pid_t holder = testing_process::Child([&] {
    // An exclusive flock on the directory stands for a running backup; the lock lasts until done
    // arrives.
    const int fd = ::open(held.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
      throw std::runtime_error("flock");
    holding.Send();
    done.Wait();
  });
  ASSERT_TRUE(holding.Wait());
  const fs::path copy = dir_ / "copia";
  const Outcome run = Host({"backup", "--db", Db(), "--out", copy.string()});
  ASSERT_EQ(run.Code, 0) << run.Err;
  done.Send();
  EXPECT_EQ(testing_process::ExitOf(holder), 0);
  std::set<std::string> hidden;
  for (const std::string& name : FileNames(dir_))
    if (name.find(".backup-") != std::string::npos)
      hidden.insert(name);
  // Only the locked folder survives, so the folders left by the killed rounds and the hand-made
  // one were all removed.
  EXPECT_EQ(hidden, (std::set<std::string>{".viva.backup-GhIjKl"}));
  for (const char* name : {"kelda.db", "kelda-sequences.db"})
    EXPECT_EQ(IntegrityOf(copy / name), "ok") << name;
  // A killed backup that had already taken its name left a whole copy.
  for (int round = 0; round < 6; ++round) {
    // morta<round> exists only when a killed backup had already reached its final name, and then
    // it must be whole.
    if (const fs::path taken = dir_ / ("morta" + std::to_string(round)); fs::exists(taken)) {
      EXPECT_EQ(IntegrityOf(taken / "kelda.db"), "ok") << taken;
    }
  }
}

} // namespace

} // namespace kelda::testing_host_tool
