// kelda-host restore as the operator runs it after the README: a backup put back over a folder a killed clerk left
// with its log, refused while a session has the folder open, and refused, changing nothing, for anything that is not
// a whole, sound backup of a database.
#include "tests/fixtures/child_process.h"
#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace kelda::testing_host_tool {
namespace {

using ::testing::HasSubstr;

std::string NativeValue(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
      while (sqlite3_step(stmt) == SQLITE_ROW)
        value += (value.empty() ? "" : ";") +
                 std::string(sqlite3_column_text(stmt, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                                                          : "");
    else
      value = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

// The database's own files, name and bytes (the log's index aside: every reading marks it).
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && !entry.path().string().ends_with("-shm"))
      files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

class Restore : public HostProgram {
protected:
  Restore() : HostProgram("restore") {}

  // The folder with a table of 100 rows keyed by a sequence, and its backup.
  void FolderAndBackup() const {
    InitDemo();
    Sql("CREATE TABLE KELDA_VEN.RT (N NUMBER(10) PRIMARY KEY)");
    Sql("CREATE SEQUENCE KELDA_VEN.SQ_RT START WITH 1");
    Sql("BEGIN FOR I IN 1..100 LOOP INSERT INTO KELDA_VEN.RT VALUES (KELDA_VEN.SQ_RT.NEXTVAL); END LOOP; END;");
    const Outcome backup = Host({"backup", "--db", Db(), "--out", Copy()});
    ASSERT_EQ(backup.Code, 0) << backup.Err;
  }
  std::string Copy() const { return (dir_ / "copia").string(); }
  std::string One(const std::string& folder, const std::string& statement) const {
    const Outcome run = Host({"sql", "--db", folder, statement});
    EXPECT_EQ(run.Code, 0) << statement << "\n" << run.Err;
    const std::size_t line = run.Out.find('\n');
    return line == std::string::npos ? run.Out : run.Out.substr(line + 1, run.Out.find('\n', line + 1) - line - 1);
  }
};

TEST_F(Restore, OverAFolderAKilledClerkLeftWithItsLogPutsTheCopyBackWhole) {
  FolderAndBackup();
  // A clerk commits many rows and is killed: its commits sit in the folder's log, never folded into the file.
  const pid_t clerk = testing_process::Child([&] {
    Session session(Db());
    for (int i = 0; i < 40; ++i)
      session.Execute("BEGIN FOR I IN 1..50 LOOP INSERT INTO KELDA_VEN.RT VALUES (KELDA_VEN.SQ_RT.NEXTVAL); END LOOP; "
                      "END;");
    ::_exit(0);
  });
  ASSERT_EQ(testing_process::ExitOf(clerk), 0);
  ASSERT_GT(fs::file_size(fs::path(Db()) / "kelda.db-wal"), 100000u) << "the clerk's commits are in the log";

  const Outcome run = Host({"restore", "--from", Copy(), "--db", Db()});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_THAT(run.Out, HasSubstr("restored"));
  for (const char* name : {"kelda.db", "kelda-sequences.db"})
    EXPECT_EQ(NativeValue(fs::path(Db()) / name, "PRAGMA integrity_check"), "ok") << name;
  // The copy's rows, none of the killed clerk's, and the folder works on: no key handed out again.
  EXPECT_EQ(One(Db(), "SELECT COUNT(*) || ':' || MAX(N) FROM KELDA_VEN.RT"), "100:100");
  EXPECT_EQ(fs::file_size(fs::path(Db()) / "kelda.db-wal"), 0u);
  EXPECT_EQ(One(Db(), "SELECT COUNT(*) FROM KELDA_FIS.EMPRESA"), One(Copy(), "SELECT COUNT(*) FROM KELDA_FIS.EMPRESA"));
  EXPECT_EQ(Host({"sql", "--db", Db(), "INSERT INTO KELDA_VEN.RT VALUES (KELDA_VEN.SQ_RT.NEXTVAL)"}).Code, 0);
  EXPECT_EQ(One(Db(), "SELECT COUNT(*) FROM KELDA_VEN.RT"), "101");
  // The copy is as it was.
  EXPECT_EQ(One(Copy(), "SELECT COUNT(*) FROM KELDA_VEN.RT"), "100");
}

TEST_F(Restore, IsRefusedWhileAnySessionHasTheFolderOpen) {
  FolderAndBackup();
  Sql("INSERT INTO KELDA_VEN.RT VALUES (5000)");
  int opened[2], release[2];
  ASSERT_EQ(::pipe(opened), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t clerk = testing_process::Child([&] {
    Session session(Db());
    session.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.RT");
    char c = '.';
    if (::write(opened[1], &c, 1) != 1 || ::read(release[0], &c, 1) != 1)
      throw std::runtime_error("pipe");
  });
  char c = 0;
  ASSERT_EQ(::read(opened[0], &c, 1), 1);
  const std::map<std::string, std::string> before = Contents(Db());
  const Outcome refused = Host({"restore", "--from", Copy(), "--db", Db()});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_THAT(refused.Err, HasSubstr("outra sessão está com o banco"));
  EXPECT_THAT(refused.Err, HasSubstr("nada foi alterado"));
  EXPECT_TRUE(Contents(Db()) == before) << "the folder changed";
  ASSERT_EQ(::write(release[1], &c, 1), 1);
  EXPECT_EQ(testing_process::ExitOf(clerk), 0);
  for (int fd : {opened[0], opened[1], release[0], release[1]})
    ::close(fd);
  // Once the clerk closed, the copy goes back.
  EXPECT_EQ(Host({"restore", "--from", Copy(), "--db", Db()}).Code, 0);
  EXPECT_EQ(One(Db(), "SELECT COUNT(*) FROM KELDA_VEN.RT"), "100");
}

TEST_F(Restore, RefusesWhatIsNoWholeSoundBackupAndChangesNothing) {
  FolderAndBackup();
  Sql("INSERT INTO KELDA_VEN.RT VALUES (5000)");
  {
    std::ostringstream out, err;
    ASSERT_EQ(host_tool::RunInit((dir_ / "outro").string(), false, out, err), 0) << err.str();
  }
  fs::create_directory_symlink(Db(), dir_ / "atalho");
  struct Case {
    const char* name;
    std::function<std::string()> copy; // the --from given
    const char* says;
  };
  const auto broken = [&](const char* name, const std::function<void(const fs::path&)>& harm) {
    const fs::path copy = dir_ / name;
    fs::copy(Copy(), copy, fs::copy_options::recursive);
    harm(copy);
    return copy.string();
  };
  const Case cases[] = {
      {"the folder itself", [&] { return Db() + "/."; }, "são a mesma pasta"},
      {"a link to the folder", [&] { return (dir_ / "atalho").string(); }, "são a mesma pasta"},
      {"no folder", [&] { return (dir_ / "nenhuma").string(); }, "não existe"},
      {"without its store",
       [&] { return broken("sem-sequencias", [](const fs::path& c) { fs::remove(c / "kelda-sequences.db"); }); },
       "não tem kelda-sequences.db"},
      {"a damaged page",
       [&] {
         return broken("danificada", [](const fs::path& c) {
           std::fstream file(c / "kelda.db", std::ios::binary | std::ios::in | std::ios::out);
           file.seekp(2 * 4096); // the third page: a table's, its header and cells
           file << std::string(600, '\x5a');
         });
       },
       "está danificad"},
      {"another folder's store",
       [&] {
         return broken("misturada", [&](const fs::path& c) {
           fs::copy_file(dir_ / "outro" / "kelda-sequences.db", c / "kelda-sequences.db",
                         fs::copy_options::overwrite_existing);
         });
       },
       "é de outro banco de dados"},
  };
  const std::map<std::string, std::string> before = Contents(Db());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Host({"restore", "--from", c.copy(), "--db", Db()});
    EXPECT_EQ(run.Code, 1) << run.Out;
    EXPECT_THAT(run.Err, ::testing::StartsWith("kelda-host: a restauração falhou: "));
    EXPECT_THAT(run.Err, HasSubstr(c.says));
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_TRUE(Contents(Db()) == before) << "the folder changed";
  }
  EXPECT_EQ(One(Db(), "SELECT COUNT(*) FROM KELDA_VEN.RT"), "101");
}

TEST_F(Restore, MakesAFolderThatIsGoneAndReplacesADatabaseFileThatIsNoDatabase) {
  FolderAndBackup();
  const fs::path gone = dir_ / "nova";
  ASSERT_EQ(Host({"restore", "--from", Copy(), "--db", gone.string()}).Code, 0);
  EXPECT_EQ(One(gone.string(), "SELECT COUNT(*) FROM KELDA_VEN.RT"), "100");
  // A database file a full disk cut short, and its store lost: both come back from the copy.
  std::ofstream(fs::path(Db()) / "kelda.db", std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
  fs::remove(fs::path(Db()) / "kelda-sequences.db");
  const Outcome run = Host({"restore", "--from", Copy(), "--db", Db()});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(NativeValue(fs::path(Db()) / "kelda.db", "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(One(Db(), "SELECT COUNT(*) FROM KELDA_VEN.RT"), "100");
  EXPECT_EQ(Host({"sql", "--db", Db(), "INSERT INTO KELDA_VEN.RT VALUES (KELDA_VEN.SQ_RT.NEXTVAL)"}).Code, 0);
  for (const auto& entry : fs::directory_iterator(Db()))
    EXPECT_EQ(entry.path().filename().string().find("restaurando"), std::string::npos) << entry.path();
}

} // namespace
} // namespace kelda::testing_host_tool
