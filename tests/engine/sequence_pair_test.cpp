// A database and its sequences' store as a pair: a store that is not the database's own, or is behind a value its
// rows may hold, is refused by name and hands out nothing; the marks that tell it are committed with the rows, by
// whatever road the rows were written (autocommit, a transaction, a block); a pair of before the identity takes one.

#include "engine_test_util.h"
#include "tests/fixtures/child_process.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace kelda::sequence_pair_tests {

using test::One;
using test::TempFolder;
namespace fs = std::filesystem;

SessionOptions At(const fs::path& folder) {
  SessionOptions o;
  o.Folder = folder.string();
  o.BusyTimeoutMs = 30000;
  return o;
}

fs::path StoreOf(const fs::path& folder) {
  return folder / "kelda-sequences.db";
}

void CopyStore(const fs::path& from, const fs::path& to) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    fs::remove(StoreOf(to).string() + suffix);
    if (fs::exists(StoreOf(from).string() + suffix))
      fs::copy_file(StoreOf(from).string() + suffix, StoreOf(to).string() + suffix);
  }
}

std::string NativeOne(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW &&
        sqlite3_column_text(stmt, 0) != nullptr)
      value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

// A folder whose pallets are keyed by a sequence of blocks of 5, the first 3 keys stored; another sequence, drawn
// only here, comes first among the marks.
void MakeFolder(const fs::path& folder) {
  Session s(At(folder));
  s.Execute("CREATE SEQUENCE KELDA_PCP.SQ_ANTES START WITH 1 CACHE 5");
  s.QueryValue("SELECT KELDA_PCP.SQ_ANTES.NEXTVAL FROM DUAL");
  s.Execute("CREATE TABLE KELDA_PCP.PALLET (ID_PALLET NUMBER PRIMARY KEY, ORIGEM VARCHAR2(20))");
  s.Execute("CREATE SEQUENCE KELDA_PCP.SQ_PALLET START WITH 1 CACHE 5");
  for (int i = 0; i < 3; ++i)
    s.Execute("INSERT INTO KELDA_PCP.PALLET VALUES (KELDA_PCP.SQ_PALLET.NEXTVAL, 'inicio')");
}

// A clerk stores pallets keyed past the first block by one road and dies without closing anything: its store's
// log holds blocks the database's rows now use.
using Road = std::function<void(Session&)>;
void StoreAndDie(const fs::path& folder, const Road& road) {
  const pid_t child = testing_process::Child([&] {
    Session s(At(folder));
    road(s);
    ::_exit(0); // as a kill does: no session closed, the store's log not folded into it
  });
  ASSERT_EQ(testing_process::ExitOf(child), 0);
}

// Every draw and every insert that draws is refused naming the store and why; nothing was handed out, the store is
// as it was, and reads go on.
void ExpectRefused(const fs::path& folder, const std::string& says) {
  const std::string before = NativeOne(StoreOf(folder), "SELECT group_concat(NEXT_VALUE) FROM DRAWN");
  Session s(At(folder));
  for (const std::string& sql :
       {std::string("SELECT KELDA_PCP.SQ_PALLET.NEXTVAL FROM DUAL"),
        std::string("INSERT INTO KELDA_PCP.PALLET VALUES (KELDA_PCP.SQ_PALLET.NEXTVAL, 'x')")}) {
    try {
      s.Execute(sql);
      ADD_FAILURE() << "not refused: " << sql;
    } catch (const EOracleError& e) {
      EXPECT_EQ(e.Code(), ora::CannotLockDataFile) << e.what();
      EXPECT_NE(e.Message.find(StoreOf(folder).string() + " " + says), std::string::npos) << e.what();
      EXPECT_NE(e.Message.find("kelda-host restore --from"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(One(s, "SELECT COUNT(*) FROM KELDA_PCP.PALLET WHERE ORIGEM = 'x'"), "0");
  EXPECT_EQ(NativeOne(StoreOf(folder), "SELECT group_concat(NEXT_VALUE) FROM DRAWN"), before);
}

TEST(SequencePair, AStoreBehindTheRowsOfItsDatabaseIsRefusedWhateverRoadStoredThem) {
  struct Case {
    const char* road;
    Road store;
  };
  const Case cases[] = {
      {"autocommit inserts that draw",
       [](Session& s) {
         for (int i = 0; i < 6; ++i)
           s.Execute("INSERT INTO KELDA_PCP.PALLET VALUES (KELDA_PCP.SQ_PALLET.NEXTVAL, 'depois')");
       }},
      {"a value drawn alone, then an autocommit insert of it",
       [](Session& s) {
         for (int i = 0; i < 6; ++i) {
           const Variant key = s.QueryValue("SELECT KELDA_PCP.SQ_PALLET.NEXTVAL FROM DUAL");
           s.Execute("INSERT INTO KELDA_PCP.PALLET VALUES (:K, 'depois')", {{"K", key}});
         }
       }},
      {"a transaction",
       [](Session& s) {
         s.StartTransaction();
         for (int i = 0; i < 6; ++i)
           s.Execute("INSERT INTO KELDA_PCP.PALLET VALUES (KELDA_PCP.SQ_PALLET.NEXTVAL, 'depois')");
         s.Commit();
       }},
      {"a block",
       [](Session& s) {
         s.Execute("BEGIN FOR I IN 1..6 LOOP INSERT INTO KELDA_PCP.PALLET VALUES (KELDA_PCP.SQ_PALLET.NEXTVAL, "
                   "'depois'); END LOOP; END;");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    TempFolder folder;
    MakeFolder(folder.path());
    // The store as a copy taken now would hold it, then the rows stored past it, then the copy put back.
    TempFolder saved;
    fs::create_directories(saved.path());
    CopyStore(folder.path(), saved.path());
    StoreAndDie(folder.path(), c.store);
    {
      Session s(At(folder.path()));
      ASSERT_EQ(One(s, "SELECT MAX(ID_PALLET) FROM KELDA_PCP.PALLET"), "11"); // the second process began at 6
    }
    // Its log lost, as after a crash: the store is back where the copy was.
    TempFolder crashed;
    fs::copy(folder.path(), crashed.path(), fs::copy_options::recursive);
    fs::remove(StoreOf(crashed.path()).string() + "-wal");
    fs::remove(StoreOf(crashed.path()).string() + "-shm");
    ExpectRefused(crashed.path(), "está atrás do banco de dados: a sequência KELDA_PCP.SQ_PALLET já deu valores até");
    // An older copy put back.
    CopyStore(saved.path(), folder.path());
    ExpectRefused(folder.path(), "está atrás do banco de dados");
  }
}

TEST(SequencePair, AnotherDatabasesStoreIsRefusedAndTheirOwnPairGoesOn) {
  TempFolder ours, theirs;
  MakeFolder(ours.path());
  MakeFolder(theirs.path());
  {
    // Theirs is far ahead: values ours has not used, yet not its own.
    Session s(At(theirs.path()));
    for (int i = 0; i < 40; ++i)
      s.Execute("INSERT INTO KELDA_PCP.PALLET VALUES (KELDA_PCP.SQ_PALLET.NEXTVAL, 'deles')");
  }
  TempFolder saved;
  fs::create_directories(saved.path());
  CopyStore(ours.path(), saved.path());
  CopyStore(theirs.path(), ours.path());
  ExpectRefused(ours.path(), "é de outro banco de dados");
  // Its own store back, the pair goes on past every key it holds.
  CopyStore(saved.path(), ours.path());
  Session s(At(ours.path()));
  EXPECT_GT(s.NextVal("KELDA_PCP", "SQ_PALLET"), 3);
}

TEST(SequencePair, DefiningASequenceAgainTakesItsMarkAwayAndAStoreAheadOnlyLeavesGaps) {
  TempFolder folder;
  MakeFolder(folder.path());
  {
    Session s(At(folder.path()));
    s.Execute("DELETE FROM KELDA_PCP.PALLET");
    s.Execute("DROP SEQUENCE KELDA_PCP.SQ_PALLET");
    s.Execute("CREATE SEQUENCE KELDA_PCP.SQ_PALLET START WITH 1 CACHE 5");
  }
  {
    // Started again from 1, under no mark of its old values.
    Session s(At(folder.path()));
    EXPECT_EQ(s.NextVal("KELDA_PCP", "SQ_PALLET"), 1);
    s.Execute("INSERT INTO KELDA_PCP.PALLET VALUES (1, 'de novo')");
  }
  // A store a block ahead (a session that drew and stored nothing) opens and leaves a gap.
  {
    Session s(At(folder.path()));
    for (int i = 0; i < 7; ++i)
      s.NextVal("KELDA_PCP", "SQ_PALLET");
  }
  Session s(At(folder.path()));
  EXPECT_EQ(s.NextVal("KELDA_PCP", "SQ_PALLET"), 16);
}

TEST(SequencePair, APairOfBeforeTheIdentityTakesOneAtItsFirstCommitThatDraws) {
  TempFolder folder;
  MakeFolder(folder.path());
  // Neither file carries an identity, as a folder made before it.
  for (const auto& [file, sql] : {std::pair{folder.path() / "kelda.db", "DROP TABLE \"KELDA.KELDA$STORE\""},
                                  std::pair{StoreOf(folder.path()), "DROP TABLE IDENTITY"}}) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  {
    Session s(At(folder.path()));
    EXPECT_EQ(One(s, "SELECT COUNT(*) FROM KELDA_PCP.PALLET"), "3");
    s.Execute("INSERT INTO KELDA_PCP.PALLET VALUES (KELDA_PCP.SQ_PALLET.NEXTVAL, 'depois')");
  }
  const std::string identity = NativeOne(StoreOf(folder.path()), "SELECT ID FROM IDENTITY");
  EXPECT_EQ(identity.size(), 32u);
  EXPECT_EQ(NativeOne(folder.path() / "kelda.db", "SELECT ID FROM \"KELDA.KELDA$STORE\""), identity);
  // From then on another folder's store is refused.
  TempFolder other;
  MakeFolder(other.path());
  CopyStore(other.path(), folder.path());
  ExpectRefused(folder.path(), "é de outro banco de dados");
}

} // namespace kelda::sequence_pair_tests
