// Sessions of separate processes on one database on disk: readers and writers, the writers' turns, a crash in
// a commit across schemas, and sequences that no transaction takes back.

#include "engine_test_util.h"
#include "platform/engine/blob.h"
#include "tests/fixtures/child_process.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace kelda {
namespace {

using test::One;
using test::Rows;
using test::TempFolder;
using V = std::vector<std::string>;

SessionOptions On(const TempFolder& folder, int waitMs = 30000) {
  SessionOptions o;
  o.Folder = folder.str();
  o.BusyTimeoutMs = waitMs;
  return o;
}

// A pipe each way between the test and a child process: "wait until the other side says so".
class Signal {
public:
  Signal() {
    if (::pipe(fds_) != 0)
      std::abort();
  }
  ~Signal() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  void Send(char c = '.') const {
    if (::write(fds_[1], &c, 1) != 1)
      std::abort();
  }
  char Wait() const {
    char c = 0;
    return ::read(fds_[0], &c, 1) == 1 ? c : 0;
  }

private:
  int fds_[2];
};

void Require(bool condition, const char* what) {
  if (!condition)
    throw std::runtime_error(what);
}

// A child process forks before the test opens a session of its own: SQLite's locks do not cross a fork.
void MakeTable(const TempFolder& folder, const std::string& ddl, int rows = 0) {
  Session setup(On(folder));
  setup.Execute(ddl);
  for (int i = 1; i <= rows; ++i)
    setup.Execute("INSERT INTO KELDA_VEN.CAIXA VALUES (" + std::to_string(i) + ", 1.5)");
}

TEST(SharedDatabase, ReadersAndWritersDoNotWaitForEachOther) {
  TempFolder folder;
  MakeTable(folder, "CREATE TABLE KELDA_VEN.CAIXA (ID NUMBER PRIMARY KEY, PESO NUMBER(15,3))", 50);
  Signal reading, done;
  pid_t reader = testing_process::Child([&] {
    Session r(On(folder, 200));
    // A transaction that only reads, with a read still under way.
    r.StartTransaction();
    Require(One(r, "SELECT COUNT(*) FROM KELDA_VEN.CAIXA") == "50", "first read");
    Statement cursor(r, "SELECT ID FROM KELDA_VEN.CAIXA ORDER BY ID");
    Require(cursor.Next(), "cursor");
    reading.Send();
    done.Wait();
    Require(cursor.Next(), "cursor goes on");
    r.Commit();
  });
  reading.Wait();
  // Another session writes and commits while the reader reads ...
  Session w(On(folder, 200));
  w.StartTransaction();
  w.Execute("INSERT INTO KELDA_VEN.CAIXA VALUES (51, 2)");
  w.Execute("UPDATE KELDA_VEN.CAIXA SET PESO = 3 WHERE ID = 1");
  // ... and a third one reads while that write is open.
  Session other(On(folder, 200));
  EXPECT_EQ(One(other, "SELECT COUNT(*) FROM KELDA_VEN.CAIXA"), "50");
  EXPECT_NO_THROW(w.Commit());
  EXPECT_EQ(One(other, "SELECT COUNT(*) FROM KELDA_VEN.CAIXA"), "51");
  done.Send();
  EXPECT_EQ(testing_process::ExitOf(reader), 0);
}

TEST(SharedDatabase, ASecondWriterWaitsForTheFirstsTransactionAndThenWrites) {
  TempFolder folder;
  MakeTable(folder, "CREATE TABLE KELDA_VEN.PALETE (ID NUMBER PRIMARY KEY, DONO VARCHAR2(10))");
  Signal go, writing;
  pid_t second = testing_process::Child([&] {
    Session s(On(folder));
    go.Wait();
    s.StartTransaction();
    // It reads before it writes: the read finds the first one's work not yet committed.
    Require(One(s, "SELECT COUNT(*) FROM KELDA_VEN.PALETE") == "0", "read before the turn");
    writing.Send();
    s.Execute("INSERT INTO KELDA_VEN.PALETE SELECT MAX(ID) + 1, 'segundo' FROM KELDA_VEN.PALETE");
    s.Commit();
  });
  Session first(On(folder));
  first.StartTransaction();
  first.Execute("INSERT INTO KELDA_VEN.PALETE VALUES (1, 'primeiro')");
  go.Send();
  writing.Wait();
  // The first keeps its turn until the second is seen waiting for it: asleep again and again (each try is a
  // millisecond's sleep), neither ended nor written. However slowly the machine runs, the second's write comes
  // after the first's commit, and reads it.
  EXPECT_TRUE(testing_process::WaitUntilAsleep(second, testing_process::Sleeps(second), 20))
      << "the second writer ended instead of waiting";
  first.Execute("INSERT INTO KELDA_VEN.PALETE VALUES (2, 'primeiro')");
  first.Commit();
  EXPECT_EQ(testing_process::ExitOf(second), 0);
  EXPECT_EQ(Rows(first, "SELECT ID, DONO FROM KELDA_VEN.PALETE ORDER BY ID"),
            (V{"1|primeiro", "2|primeiro", "3|segundo"}));
}

TEST(SharedDatabase, AWriterThatWaitsTooLongFailsSayingAnotherSessionIsWriting) {
  TempFolder folder;
  MakeTable(folder, "CREATE TABLE KELDA_VEN.PALETE (ID NUMBER PRIMARY KEY)");
  Signal go;
  pid_t second = testing_process::Child([&] {
    Session s(On(folder, 300));
    go.Wait();
    for (const char* text : {"INSERT INTO KELDA_VEN.PALETE VALUES (2)", "BEGIN DELETE FROM KELDA_VEN.PALETE; END;"}) {
      try {
        s.Execute(text);
      } catch (const EOracleError& e) {
        Require(e.Code() == ora::ResourceBusy, "ORA-00054");
        Require(std::strstr(e.what(), "outra sessão está gravando no banco de dados e não terminou em 300 ms"),
                e.what());
        continue;
      }
      throw std::runtime_error(std::string("it wrote: ") + text);
    }
    Require(!s.InTransaction(), "nothing left open");
  });
  Session first(On(folder));
  first.StartTransaction();
  first.Execute("INSERT INTO KELDA_VEN.PALETE VALUES (1)");
  go.Send();
  EXPECT_EQ(testing_process::ExitOf(second), 0);
  first.Commit();
  EXPECT_EQ(One(first, "SELECT COUNT(*) FROM KELDA_VEN.PALETE"), "1");
}

// The library's after-connect blocks only read: they run while another session holds the writer turn, and each
// statement of a transaction before its first write reads the latest commit.
// A query read apart and those read alongside it see one snapshot, from the first read of either until the last
// of them goes, even once the first has read its last row; the session and another one go on writing meanwhile.
TEST(SharedDatabase, QueriesReadAlongsideAReadingApartSeeItsSnapshotUntilTheLastGoes) {
  TempFolder folder;
  MakeTable(folder, "CREATE TABLE KELDA_VEN.CAIXA (ID NUMBER PRIMARY KEY, PESO NUMBER(15,3))", 50);
  Session s(On(folder));
  Session other(On(folder, 200));
  std::unique_ptr<Statement> reading = s.PrepareApart("SELECT ID FROM KELDA_VEN.CAIXA ORDER BY ID");
  ASSERT_NE(reading, nullptr);
  ASSERT_TRUE(reading->Next());
  other.Execute("INSERT INTO KELDA_VEN.CAIXA VALUES (51, 2)");
  s.Execute("DELETE FROM KELDA_VEN.CAIXA WHERE ID = 50");
  int rows = 1;
  while (reading->Next())
    ++rows;
  EXPECT_EQ(rows, 50);
  std::unique_ptr<Statement> page =
      s.PrepareAlongside(*reading, "SELECT ID FROM KELDA_VEN.CAIXA ORDER BY ID OFFSET :DE ROWS");
  ASSERT_NE(page, nullptr);
  page->Bind("DE", Variant(48));
  EXPECT_EQ((std::vector<std::string>{page->Next() ? page->Value(0).AsString() : "",
                                      page->Next() ? page->Value(0).AsString() : "", page->Next() ? "more" : ""}),
            (V{"49", "50", ""}));
  reading.reset();
  std::unique_ptr<Statement> count = s.PrepareAlongside(*page, "SELECT COUNT(*) FROM KELDA_VEN.CAIXA");
  ASSERT_NE(count, nullptr);
  ASSERT_TRUE(count->Next());
  EXPECT_EQ(count->Value(0).AsString(), "50") << "the page still holds the snapshot";
  EXPECT_EQ(One(s, "SELECT COUNT(*) FROM KELDA_VEN.CAIXA"), "50") << "one deleted, one added since";
  EXPECT_EQ(s.ReadConnections(), 1u);
  page.reset();
  count.reset();
  std::unique_ptr<Statement> again = s.PrepareApart("SELECT MAX(ID) FROM KELDA_VEN.CAIXA");
  ASSERT_TRUE(again->Next());
  EXPECT_EQ(again->Value(0).AsString(), "51") << "a new reading, on the connection let go, sees the latest commit";
  EXPECT_EQ(s.ReadConnections(), 1u);
  Statement own(s, "SELECT 1 FROM DUAL");
  EXPECT_EQ(s.PrepareAlongside(own, "SELECT 1 FROM DUAL"), nullptr) << "nothing reads alongside the session's own";
}

TEST(SharedDatabase, ABlockThatOnlyReadsTakesNoWriterTurnAndItsReadsSeeTheLatestCommit) {
  TempFolder folder;
  MakeTable(folder, "CREATE TABLE KELDA_VEN.CAIXA (ID NUMBER PRIMARY KEY, PESO NUMBER(15,3))", 3);
  Signal holding, commit, committed;
  pid_t writer = testing_process::Child([&] {
    Session w(On(folder));
    w.StartTransaction();
    w.Execute("INSERT INTO KELDA_VEN.CAIXA VALUES (4, 1)");
    holding.Send();
    commit.Wait();
    w.Commit();
    committed.Send();
  });
  holding.Wait();
  Session s(On(folder, 200));
  const std::string count = "DECLARE N NUMBER; BEGIN SELECT COUNT(*) INTO N FROM KELDA_VEN.CAIXA; :N := N; END;";
  Params out{{"N", Variant::Null()}};
  EXPECT_NO_THROW(s.Execute(count, out));
  EXPECT_EQ(out[0].Value.AsString(), "3");
  EXPECT_FALSE(s.InTransaction());
  // A savepoint and a block inside a transaction that has only read wait for nothing either.
  s.StartTransaction();
  s.Savepoint("LEITURA");
  EXPECT_NO_THROW(s.Execute(count, out));
  s.RollbackTo("LEITURA");
  s.Release("LEITURA");
  EXPECT_TRUE(s.InTransaction());
  commit.Send();
  committed.Wait();
  // The next read of the same transaction sees the commit, and its first write, made after it, succeeds.
  EXPECT_NO_THROW(s.Execute(count, out));
  EXPECT_EQ(out[0].Value.AsString(), "4");
  EXPECT_NO_THROW(s.Execute("BEGIN UPDATE KELDA_VEN.CAIXA SET PESO = 2 WHERE ID = 4; END;"));
  s.Commit();
  EXPECT_EQ(testing_process::ExitOf(writer), 0);
  Session other(On(folder));
  EXPECT_EQ(One(other, "SELECT PESO FROM KELDA_VEN.CAIXA WHERE ID = 4"), "2");
}

// ---------------------------------------------------------------------------------------------------------
// A process killed in the middle of a commit across schemas. Every schema is in the one database file, so
// SQLite's commit keeps the transaction whole: this file system kills the process at a chosen write to the
// file's log, or at the log's sync, once the commit is under way.

struct CrashFile {
  sqlite3_file base;
  sqlite3_file* real;
  bool fatal;
};

sqlite3_vfs* RealVfs = nullptr;
std::string FatalSuffix;
bool Armed = false;
// The writes and syncs of the log let through before the kill (-1: any number).
int WritesBeforeKill = -1;
int SyncsBeforeKill = -1;

sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<CrashFile*>(f)->real;
}

const sqlite3_io_methods CrashMethods = {
    3,
    [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      if (Armed && reinterpret_cast<CrashFile*>(f)->fatal && WritesBeforeKill >= 0 && WritesBeforeKill-- == 0)
        ::kill(::getpid(), SIGKILL);
      return Real(f)->pMethods->xWrite(Real(f), b, n, o);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
    [](sqlite3_file* f, int flags) {
      if (Armed && reinterpret_cast<CrashFile*>(f)->fatal && SyncsBeforeKill >= 0 && SyncsBeforeKill-- == 0)
        ::kill(::getpid(), SIGKILL);
      return Real(f)->pMethods->xSync(Real(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
      return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), o, n, out); },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); },
};

int CrashOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* crash = reinterpret_cast<CrashFile*>(file);
  crash->real = reinterpret_cast<sqlite3_file*>(crash + 1);
  const std::string path = name ? name : "";
  crash->fatal = path.size() >= FatalSuffix.size() &&
                 path.compare(path.size() - FatalSuffix.size(), std::string::npos, FatalSuffix) == 0;
  int rc = RealVfs->xOpen(RealVfs, name, crash->real, flags, outFlags);
  file->pMethods = crash->real->pMethods ? &CrashMethods : nullptr;
  return rc;
}

// Made the process's default: the sessions the child opens write through it.
void InstallCrashingFiles(const std::string& fatalSuffix, int writesBeforeKill, int syncsBeforeKill = -1) {
  static sqlite3_vfs vfs;
  RealVfs = sqlite3_vfs_find(nullptr);
  vfs = *RealVfs;
  vfs.zName = "kelda-crash";
  vfs.szOsFile = static_cast<int>(sizeof(CrashFile)) + RealVfs->szOsFile;
  vfs.xOpen = CrashOpen;
  FatalSuffix = fatalSuffix;
  WritesBeforeKill = writesBeforeKill;
  SyncsBeforeKill = syncsBeforeKill;
  sqlite3_vfs_register(&vfs, 1);
}

// The database file's own check, read as SQLite finds it (the log included).
std::string IntegrityOf(const TempFolder& folder) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((folder.path() / "kelda.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* stmt = nullptr;
  std::string out = "?";
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out;
}

TEST(SharedDatabase, AKillInACommitAcrossSchemasLeavesAllOrNothing) {
  // Killed before the commit's last frame is in the log, nothing stays; once it is, all of it. A new log is
  // synced twice: its header before the frames (synchronous = FULL), then the frames with the commit's.
  struct Case {
    int writesBeforeKill, syncsBeforeKill;
    bool committed;
  } cases[] = {{0, -1, false}, {3, -1, false}, {60, -1, false}, {-1, 0, false}, {-1, 1, true}};
  const std::string wide(4000, 't');
  const std::string caixas = "SELECT ID, PESO, NOME, LENGTH(TEXTO) FROM KELDA_VEN.CAIXA ORDER BY ID";
  const std::string estoque = "SELECT ID, PESO FROM KELDA_MAT.ESTOQUE ORDER BY ID";
  for (const Case& c : cases) {
    TempFolder folder;
    V before, after;
    {
      Session setup(On(folder));
      setup.Execute("CREATE TABLE KELDA_VEN.CAIXA (ID NUMBER PRIMARY KEY, PESO NUMBER(15,3), NOME VARCHAR2(20), "
                    "TEXTO VARCHAR2(4000))");
      setup.Execute("CREATE TABLE KELDA_MAT.ESTOQUE (ID NUMBER PRIMARY KEY, PESO NUMBER(15,3))");
      setup.StartTransaction();
      for (int i = 1; i <= 100; ++i)
        setup.Execute("INSERT INTO KELDA_VEN.CAIXA VALUES (" + std::to_string(i) + ", " + std::to_string(i) +
                      ".25, 'caixa " + std::to_string(i) + "', '" + wide + "')");
      setup.Execute("INSERT INTO KELDA_MAT.ESTOQUE VALUES (1, 100)");
      setup.Commit();
      before = Rows(setup, caixas);
      before.push_back("|");
      for (const std::string& row : Rows(setup, estoque))
        before.push_back(row);
    }
    // The last session wrote its log back into the file as it closed: the commit starts a new log.
    std::filesystem::remove(folder.path() / "kelda.db-wal");
    std::filesystem::remove(folder.path() / "kelda.db-shm");
    // The same work in a session that is not killed: what a whole commit leaves.
    const auto work = [](Session& s) {
      s.StartTransaction();
      s.Execute("INSERT INTO KELDA_VEN.CAIXA VALUES (101, 4.5, 'nova', NULL)");
      s.Execute("UPDATE KELDA_VEN.CAIXA SET PESO = PESO * 2, NOME = NULL WHERE ID <= 50");
      s.Execute("DELETE FROM KELDA_VEN.CAIXA WHERE ID IN (2, 60)");
      s.Execute("UPDATE KELDA_VEN.CAIXA SET TEXTO = 'x' WHERE ID = 4");
      s.Execute("UPDATE KELDA_MAT.ESTOQUE SET PESO = PESO - 4.5");
      s.Execute("INSERT INTO KELDA_MAT.ESTOQUE VALUES (2, 4.5)");
    };
    {
      TempFolder whole;
      std::filesystem::copy(folder.path(), whole.path());
      Session s(On(whole));
      work(s);
      s.Commit();
      after = Rows(s, caixas);
      after.push_back("|");
      for (const std::string& row : Rows(s, estoque))
        after.push_back(row);
    }
    pid_t child = testing_process::Child([&] {
      InstallCrashingFiles("kelda.db-wal", c.writesBeforeKill, c.syncsBeforeKill);
      Session s(On(folder));
      work(s);
      Armed = true;
      s.Commit();
      throw std::runtime_error("the commit was not interrupted");
    });
    ASSERT_EQ(testing_process::ExitOf(child), 128 + SIGKILL) << c.writesBeforeKill << " " << c.syncsBeforeKill;
    // The next session opens on it as it is: SQLite recovers the log, no work of ours.
    Session next(On(folder));
    V found = Rows(next, caixas);
    found.push_back("|");
    for (const std::string& row : Rows(next, estoque))
      found.push_back(row);
    EXPECT_EQ(found, c.committed ? after : before) << c.writesBeforeKill << " " << c.syncsBeforeKill;
    EXPECT_EQ(IntegrityOf(folder), "ok");
    // And the database goes on: the same work commits whole.
    if (!c.committed) {
      work(next);
      next.Commit();
      EXPECT_EQ(One(next, "SELECT COUNT(*) FROM KELDA_VEN.CAIXA"), "99");
    }
  }
}

TEST(SharedDatabase, AKillInACommitOfAValueWrittenInPiecesLeavesTheOldValue) {
  TempFolder folder;
  const std::size_t size = std::size_t{1} << 20, piece = std::size_t{64} << 10;
  const std::string original(size, 'o'), written(size, 'w');
  {
    Session setup(On(folder));
    setup.Execute("CREATE TABLE KELDA_VEN.ARQUIVO (ID NUMBER PRIMARY KEY, TEXTO CLOB)");
    setup.Execute("CREATE TABLE KELDA_MAT.ESTOQUE (ID NUMBER PRIMARY KEY, PESO NUMBER(15,3))");
    setup.Execute("INSERT INTO KELDA_MAT.ESTOQUE VALUES (1, 100)");
    Statement insert(setup, "INSERT INTO KELDA_VEN.ARQUIVO (ID, TEXTO) VALUES (1, :TEXTO)");
    insert.Bind("TEXTO", Variant(original));
    insert.Execute();
  }
  pid_t child = testing_process::Child([&] {
    InstallCrashingFiles("kelda.db-wal", 10);
    Session s(On(folder));
    s.StartTransaction();
    // A stored row's value rewritten in pieces, and a new row's value written in pieces after its insert.
    const std::int64_t stored = std::stoll(One(s, "SELECT ROWID FROM KELDA_VEN.ARQUIVO WHERE ID = 1"));
    BlobWriter again(s, "KELDA_VEN.ARQUIVO", "TEXTO", stored);
    for (std::size_t at = 0; at < size; at += piece)
      again.Write(std::string_view(written).substr(at, piece));
    again.Close();
    Statement insert(s, "INSERT INTO KELDA_VEN.ARQUIVO (ID, TEXTO) VALUES (2, :TEXTO)");
    insert.BindReserved("TEXTO", std::int64_t(size));
    insert.Execute();
    BlobWriter fresh(s, "KELDA_VEN.ARQUIVO", "TEXTO", s.LastInsertRowid());
    for (std::size_t at = 0; at < size; at += piece)
      fresh.Write(std::string_view(written).substr(at, piece));
    fresh.Close();
    s.Execute("UPDATE KELDA_MAT.ESTOQUE SET PESO = 0");
    Armed = true;
    s.Commit();
    throw std::runtime_error("the commit was not interrupted");
  });
  ASSERT_EQ(testing_process::ExitOf(child), 128 + SIGKILL);
  Session after(On(folder));
  EXPECT_EQ(Rows(after, "SELECT ID, LENGTH(TEXTO) FROM KELDA_VEN.ARQUIVO"), V{"1|" + std::to_string(size)});
  EXPECT_EQ(One(after, "SELECT TEXTO FROM KELDA_VEN.ARQUIVO"), original);
  EXPECT_EQ(One(after, "SELECT PESO FROM KELDA_MAT.ESTOQUE"), "100");
  EXPECT_EQ(IntegrityOf(folder), "ok");
}

// ---------------------------------------------------------------------------------------------------------
// A folder the clerk may only read, and a disk that fills: the message names the file and says what to do.

TEST(SharedDatabase, AFolderTheClerkMayNotWriteIsReadAndOnlyItsWritesAreRefused) {
  TempFolder folder;
  MakeTable(folder, "CREATE TABLE KELDA_VEN.CAIXA (ID NUMBER PRIMARY KEY, PESO NUMBER(15,3))", 3);
  pid_t reader = testing_process::Child([&] {
    // As a user without write permission: root writes anywhere, so the child becomes nobody.
    if (::geteuid() == 0) {
      Require(::setgid(65534) == 0 && ::setuid(65534) == 0, "became nobody");
    } else {
      std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::remove);
      for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    }
    Session s(On(folder, 200));
    Require(One(s, "SELECT COUNT(*) FROM KELDA_VEN.CAIXA") == "3", "read");
    Params out{{"N", Variant::Null()}};
    s.Execute("DECLARE N NUMBER; BEGIN SELECT SUM(PESO) INTO N FROM KELDA_VEN.CAIXA; :N := N; END;", out);
    Require(out[0].Value.AsFloat() == 4.5, "a block that reads");
    for (const char* write : {"INSERT INTO KELDA_VEN.CAIXA VALUES (4, 1)", "BEGIN DELETE FROM KELDA_VEN.CAIXA; END;"}) {
      try {
        s.Execute(write);
      } catch (const EOracleError& e) {
        const std::string text = e.what();
        Require(e.Code() == ora::ReadOnlyDatabase, e.what());
        Require(text.find((folder.path() / "kelda.db").string()) != std::string::npos, e.what());
        Require(text.find("permissão de gravação na pasta " + folder.str()) != std::string::npos, e.what());
        continue;
      }
      throw std::runtime_error(std::string("it wrote: ") + write);
    }
    Require(!s.InTransaction(), "nothing left open");
  });
  EXPECT_EQ(testing_process::ExitOf(reader), 0);
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  Session after(On(folder));
  EXPECT_EQ(One(after, "SELECT COUNT(*) FROM KELDA_VEN.CAIXA"), "3");
}

TEST(SharedDatabase, AFullDiskFailsTheWriteNamingTheFileAndKeepsNothingOfIt) {
  TempFolder folder;
  MakeTable(folder, "CREATE TABLE KELDA_VEN.ARQUIVO (ID NUMBER PRIMARY KEY, TEXTO BLOB)");
  std::uintmax_t largest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    largest = std::max(largest, entry.file_size());
  pid_t writer = testing_process::Child([&] {
    // The files may grow a little and no more (a write past it fails with EFBIG, as on a full disk ENOSPC).
    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t room = static_cast<rlim_t>(largest + 256 * 1024);
    const rlimit limit{room, room};
    Require(::setrlimit(RLIMIT_FSIZE, &limit) == 0, "limit");
    Session s(On(folder));
    const std::string big(2 << 20, 'x');
    for (bool inTransaction : {false, true}) {
      try {
        if (inTransaction)
          s.StartTransaction();
        s.Execute("INSERT INTO KELDA_VEN.ARQUIVO VALUES (1, :T)", Params{{"T", Variant(big)}});
        if (inTransaction)
          s.Commit();
      } catch (const EOracleError& e) {
        const std::string text = e.what();
        Require(e.Code() == ora::IoErrorWriting, e.what());
        Require(text.find((folder.path() / "kelda.db").string()) != std::string::npos, e.what());
        Require(text.find("espaço") != std::string::npos && text.find("tente de novo") != std::string::npos, e.what());
        if (s.InTransaction())
          s.Rollback();
        continue;
      }
      throw std::runtime_error("it wrote");
    }
  });
  EXPECT_EQ(testing_process::ExitOf(writer), 0);
  Session after(On(folder));
  EXPECT_EQ(One(after, "SELECT COUNT(*) FROM KELDA_VEN.ARQUIVO"), "0");
  after.Execute("INSERT INTO KELDA_VEN.ARQUIVO VALUES (2, 'depois')");
  EXPECT_EQ(IntegrityOf(folder), "ok");
}

// ---------------------------------------------------------------------------------------------------------
// Sequences

TEST(SharedSequences, AValueDrawnInATransactionRolledBackIsNeverHandedOutAgain) {
  TempFolder folder;
  {
    Session a(On(folder));
    a.Execute("CREATE TABLE KELDA_VEN.PALETE (ID NUMBER PRIMARY KEY)");
    a.Execute("CREATE SEQUENCE KELDA_VEN.SQ_PALETE START WITH 1000 NOCACHE");
    a.StartTransaction();
    a.Execute("INSERT INTO KELDA_VEN.PALETE VALUES (KELDA_VEN.SQ_PALETE.NEXTVAL)");
    EXPECT_EQ(One(a, "SELECT KELDA_VEN.SQ_PALETE.CURRVAL FROM DUAL"), "1000");
    a.Rollback();
  }
  // Another process draws while a third holds the writer turn: it neither waits nor gets 1000 again.
  Signal holding, release;
  pid_t holder = testing_process::Child([&] {
    Session h(On(folder));
    h.StartTransaction();
    h.Execute("INSERT INTO KELDA_VEN.PALETE VALUES (1)");
    holding.Send();
    release.Wait();
    h.Rollback();
  });
  holding.Wait();
  pid_t drawer = testing_process::Child([&] {
    Session b(On(folder, 100));
    Require(One(b, "SELECT KELDA_VEN.SQ_PALETE.NEXTVAL FROM DUAL") == "1001", "the next value");
    b.StartTransaction();
    Require(b.NextVal("KELDA_VEN", "SQ_PALETE") == 1002, "drawn in a transaction");
    b.Rollback();
  });
  EXPECT_EQ(testing_process::ExitOf(drawer), 0);
  release.Send();
  EXPECT_EQ(testing_process::ExitOf(holder), 0);
  // A process killed after drawing gives nothing back either.
  pid_t killed = testing_process::Child([&] {
    Session c(On(folder));
    c.StartTransaction();
    c.Execute("INSERT INTO KELDA_VEN.PALETE VALUES (KELDA_VEN.SQ_PALETE.NEXTVAL)");
    ::kill(::getpid(), SIGKILL);
  });
  EXPECT_EQ(testing_process::ExitOf(killed), 128 + SIGKILL);
  Session a(On(folder));
  EXPECT_EQ(One(a, "SELECT KELDA_VEN.SQ_PALETE.NEXTVAL FROM DUAL"), "1004");
  EXPECT_EQ(One(a, "SELECT COUNT(*) FROM KELDA_VEN.PALETE"), "0");
}

TEST(SharedSequences, ASequenceMadeAgainStartsFromItsDefinition) {
  TempFolder folder;
  Session a(On(folder));
  a.Execute("CREATE SEQUENCE KELDA.SQ_T INCREMENT BY 10 NOCACHE");
  EXPECT_EQ(a.NextVal("KELDA", "SQ_T"), 1);
  EXPECT_EQ(a.NextVal("", "SQ_T"), 11);
  a.Execute("DROP SEQUENCE KELDA.SQ_T");
  a.Execute("CREATE SEQUENCE KELDA.SQ_T START WITH 5 INCREMENT BY -1 NOCACHE");
  Session b(On(folder));
  EXPECT_EQ(b.NextVal("KELDA", "SQ_T"), 5);
  EXPECT_EQ(a.NextVal("KELDA", "SQ_T"), 4);
}

// ---------------------------------------------------------------------------------------------------------
// One session on disk: the roads of a transaction whose writer turn is taken at its first write.

TEST(SharedTransactions, SavepointsBlocksAndDefinitionsOnDisk) {
  TempFolder folder;
  Session s(On(folder));
  Session other(On(folder, 200));
  s.Execute("CREATE TABLE KELDA.T (N NUMBER PRIMARY KEY)");
  s.Execute("CREATE TABLE KELDA_VEN.U (N NUMBER PRIMARY KEY)");
  s.StartTransaction();
  s.Execute("INSERT INTO KELDA.T VALUES (1)");
  s.Savepoint("antes");
  s.Execute("INSERT INTO KELDA_VEN.U VALUES (2)");
  s.RollbackTo("antes");
  s.Execute("INSERT INTO KELDA_VEN.U VALUES (3)");
  // A block that fails undoes its own work and nothing before it.
  EXPECT_EQ(test::ErrorCode(s, "BEGIN INSERT INTO KELDA.T VALUES (4); INSERT INTO KELDA.T VALUES (1); END;"),
            ora::UniqueConstraint);
  s.Release("antes");
  EXPECT_TRUE(s.InTransaction());
  s.Commit();
  EXPECT_EQ(Rows(other, "SELECT N FROM KELDA.T UNION ALL SELECT N FROM KELDA_VEN.U"), (V{"1", "3"}));
  // A savepoint outside a transaction opens one; releasing it commits.
  s.Savepoint("so");
  s.Execute("INSERT INTO KELDA.T VALUES (5)");
  s.Release("so");
  EXPECT_FALSE(s.InTransaction());
  EXPECT_EQ(One(other, "SELECT COUNT(*) FROM KELDA.T"), "2");
  // A transaction that has only read holds no turn: another session writes meanwhile.
  s.StartTransaction();
  EXPECT_EQ(One(s, "SELECT COUNT(*) FROM KELDA.T"), "2");
  EXPECT_NO_THROW(other.Execute("INSERT INTO KELDA.T VALUES (6)"));
  s.Execute("INSERT INTO KELDA.T VALUES (7)");
  // DDL commits the transaction before it.
  s.Execute("CREATE TABLE KELDA.V (N NUMBER)");
  EXPECT_FALSE(s.InTransaction());
  EXPECT_EQ(One(other, "SELECT SUM(N) FROM KELDA.T"), "19");
  // A read FOR UPDATE takes the turn: the rows it read are the transaction's until it ends.
  s.StartTransaction();
  EXPECT_EQ(Rows(s, "SELECT N FROM KELDA.T WHERE N = 1 FOR UPDATE"), V{"1"});
  EXPECT_EQ(test::ErrorCode(other, "UPDATE KELDA.T SET N = 8 WHERE N = 1"), ora::ResourceBusy);
  s.Rollback();
  EXPECT_EQ(test::ErrorCode(other, "UPDATE KELDA.T SET N = 8 WHERE N = 1"), 0);
  // The turn taken by hand: nothing outside a transaction; inside one that has not written, held to its end, with
  // the savepoints set before it.
  s.TakeWriterTurn();
  EXPECT_FALSE(s.InTransaction());
  EXPECT_EQ(test::ErrorCode(other, "INSERT INTO KELDA.T VALUES (9)"), 0);
  s.StartTransaction();
  s.Savepoint("cedo");
  s.TakeWriterTurn();
  EXPECT_EQ(test::ErrorCode(other, "INSERT INTO KELDA.T VALUES (10)"), ora::ResourceBusy);
  s.Execute("INSERT INTO KELDA.T VALUES (11)");
  s.RollbackTo("cedo");
  s.Execute("INSERT INTO KELDA.T VALUES (12)");
  s.Commit();
  EXPECT_EQ(Rows(other, "SELECT N FROM KELDA.T WHERE N > 8 ORDER BY N"), (V{"9", "12"}));
}

} // namespace

} // namespace kelda
