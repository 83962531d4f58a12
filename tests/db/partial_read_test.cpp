// A query on a database on disk read a few rows at a time, on a read-only connection of its session: the rows
// it gives against a reading of every row at once, its snapshot while this session and another process write,
// and an error that only a later row raises; rows let go past its row cache and read again, and a Locate far down
// that reads only the rows it finds.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"
#include "tests/fixtures/child_process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace kelda;

namespace {

// A database folder of its own with 1 200 items.
class PartialReadFolder : public ::testing::Test {
protected:
  static constexpr int Items = 1200;

  PartialReadFolder()
      : folder(std::filesystem::temp_directory_path() /
               ("kelda_partial_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(folder);
    auto setup = Open(30000);
    setup->SetTraceEnabled(false);
    setup->Execute("CREATE TABLE KELDA.ITEM (ID NUMBER PRIMARY KEY, CODE VARCHAR2(10), NAME VARCHAR2(40))");
    setup->StartTransaction();
    for (int i = 1; i <= Items; ++i)
      setup->Execute("INSERT INTO KELDA.ITEM VALUES (:ID, :CODE, :NAME)",
                     Params{{"ID", Variant(i)}, {"CODE", Variant("C" + std::to_string(i))}, {"NAME", Variant("n")}});
    setup->Commit();
  }
  ~PartialReadFolder() override {
    database.reset();
    session.reset();
    std::filesystem::remove_all(folder);
  }

  std::unique_ptr<Session> Open(int waitMs) const {
    SessionOptions options;
    options.Folder = folder.string();
    options.BusyTimeoutMs = waitMs;
    return std::make_unique<Session>(options);
  }
  // The session of the test, bound to the library's alias.
  void Connect() {
    session = Open(30000);
    session->SetTraceEnabled(false);
    database = std::make_unique<TDatabase>(nullptr);
    database->SetDatabaseName("Data_Base");
    database->SetHandle(session.get());
  }

  std::unique_ptr<TQuery> Query(const std::string& sql = "SELECT ID, CODE, NAME FROM KELDA.ITEM ORDER BY ID DESC") {
    auto q = std::make_unique<TQuery>(nullptr);
    q->SetDatabaseName("data_base");
    q->SQL()->SetText(sql);
    return q;
  }

  // Every row of the dataset from the first, walked as a loop over it walks it: "ID CODE NAME".
  static std::vector<std::string> Walk(TQuery& q) {
    std::vector<std::string> rows;
    for (q.First(); !q.Eof(); q.Next())
      rows.push_back(q.FieldByName("ID")->AsString() + " " + q.FieldByName("CODE")->AsString() + " " +
                     q.FieldByName("NAME")->AsString());
    return rows;
  }

  std::filesystem::path folder;
  std::unique_ptr<Session> session;
  std::unique_ptr<TDatabase> database;
};

class PartialRead : public PartialReadFolder {
protected:
  PartialRead() { Connect(); }
};

// A pipe from one process to the other: "wait until the other side says so".
class PartialReadSignal {
public:
  PartialReadSignal() {
    if (::pipe(fds_) != 0)
      std::abort();
  }
  ~PartialReadSignal() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  void Send() const {
    const char c = '.';
    if (::write(fds_[1], &c, 1) != 1)
      std::abort();
  }
  void Wait() const {
    char c = 0;
    if (::read(fds_[0], &c, 1) != 1)
      std::abort();
  }

private:
  int fds_[2];
};

TEST_F(PartialRead, AQueryReadsAFewRowsAtOpeningAndTheSameRowsAsAWholeReading) {
  auto whole = Query();
  session->StartTransaction();
  session->Execute("UPDATE KELDA.ITEM SET NAME = NAME WHERE ID = 1"); // written: every row is read at opening
  whole->Open();
  EXPECT_TRUE(whole->AllFetched());
  EXPECT_EQ(whole->RowCount(), Items);
  const std::vector<std::string> expected = Walk(*whole);
  whole->Close();
  session->Commit();

  auto q = Query();
  q->Open();
  EXPECT_FALSE(q->AllFetched());
  EXPECT_LT(q->RowCount(), Items);
  EXPECT_EQ(session->ReadConnections(), 1u);
  EXPECT_EQ(Walk(*q), expected);
  EXPECT_TRUE(q->AllFetched());
  EXPECT_EQ(q->RecordCount(), Items);

  // Each of what needs every row reads them all; a locate asks the reading where its record is and reads only that
  // record's rows.
  struct Case {
    const char* what;
    std::function<void(TQuery&)> act;
    bool all;
  };
  const Case cases[] = {
      {"RecordCount", [](TQuery& d) { EXPECT_EQ(d.RecordCount(), Items); }, true},
      {"Last",
       [](TQuery& d) {
         d.Last();
         EXPECT_EQ(d.FieldByName("ID")->AsInteger(), 1);
       },
       true},
      {"RecNo past the first rows",
       [](TQuery& d) {
         d.SetRecNo(700);
         EXPECT_EQ(d.FieldByName("ID")->AsInteger(), 501);
       },
       false},
      {"Locate past the first rows",
       [](TQuery& d) {
         EXPECT_TRUE(d.Locate("CODE", Variant("C600")));
         EXPECT_EQ(d.RecNo(), 601);
       },
       false},
      {"Locate of nothing", [](TQuery& d) { EXPECT_FALSE(d.Locate("CODE", Variant("C0"))); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    q->Close();
    q->Open();
    c.act(*q);
    EXPECT_EQ(q->AllFetched(), c.all);
    EXPECT_EQ(Walk(*q), expected);
  }
  q->Close();
  EXPECT_EQ(session->ReadConnections(), 1u) << "the idle connection is used again";
}

// Edits posted through the cache and applied on the session's own connection while the rest of the rows are still
// to be read: the rows read after them come from the latest commit, and a reopening shows the edits.
TEST_F(PartialRead, EditsAppliedWhileRowsAreLeftToReadAndTheListReopened) {
  TUpdateSQL upd(nullptr);
  upd.ModifySQL()->SetText("UPDATE KELDA.ITEM SET NAME = :NAME WHERE ID = :OLD_ID");
  upd.InsertSQL()->SetText("INSERT INTO KELDA.ITEM (ID, CODE, NAME) VALUES (:ID, :CODE, :NAME)");
  upd.DeleteSQL()->SetText("DELETE FROM KELDA.ITEM WHERE ID = :OLD_ID");
  auto q = Query();
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&upd);
  q->Open();
  q->Edit();
  q->FieldByName("NAME")->SetAsString("editado");
  q->Post();
  q->ApplyUpdates();
  q->CommitUpdates();
  q->Next();
  q->Delete();
  q->ApplyUpdates();
  q->CommitUpdates();
  q->Append(); // after every row
  q->FieldByName("ID")->SetAsInteger(5000);
  q->FieldByName("CODE")->SetAsString("N");
  q->Post();
  q->ApplyUpdates();
  q->CommitUpdates();
  EXPECT_TRUE(q->AllFetched());
  std::vector<std::string> rows = Walk(*q);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(Items));
  EXPECT_EQ(rows.front(), "1200 C1200 editado");
  EXPECT_EQ(rows[1], "1198 C1198 n");
  EXPECT_EQ(rows.back(), "5000 N ");
  q->Close();
  q->Open();
  EXPECT_TRUE(q->Locate("ID", Variant(5000)));
  EXPECT_EQ(q->RecNo(), 1);
  rows = Walk(*q);
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(Items));
  EXPECT_EQ(rows[1], "1200 C1200 editado");
}

// An open reading holds back neither this session's writes nor another process's, and keeps no snapshot between its
// turns: the rows it reads in a later turn come from the latest commit, as a reopening reads them, and every row it
// reads in one turn from one snapshot, whatever is committed meanwhile.
TEST_F(PartialReadFolder, AnOpenReadingHoldsBackNoWriteAndReadsTheLatestCommitInItsNextTurn) {
  // The other process starts before this one opens a session: SQLite's locks do not cross a fork.
  // The reading stays open until the writer has ended: a write it held back would wait out the writer's wait and
  // fail, whatever the machine's speed.
  PartialReadSignal reading;
  const pid_t writer = testing_process::Child([&] {
    reading.Wait();
    auto other = Open(30000);
    other->SetTraceEnabled(false);
    other->Execute("UPDATE KELDA.ITEM SET NAME = 'outro' WHERE ID = 1100");
    other->Execute("INSERT INTO KELDA.ITEM VALUES (2000, 'X', 'outro')");
  });
  Connect();
  auto q = Query("SELECT ID, CODE, NAME FROM KELDA.ITEM ORDER BY ID");
  q->Open();
  ASSERT_FALSE(q->AllFetched());
  EXPECT_TRUE(q->ReadingPaused()) << "the opening's snapshot is let go once it is read";
  EXPECT_EQ(TReadingTurn::Holding(), 0u);
  reading.Send();
  ASSERT_EQ(testing_process::ExitOf(writer), 0);
  // This session writes and commits, then in a transaction of its own (its wait, 30 s, ends in ORA-00054 if its
  // own reading holds it back).
  session->Execute("UPDATE KELDA.ITEM SET NAME = 'meu' WHERE ID = 1150");
  session->StartTransaction();
  session->Execute("DELETE FROM KELDA.ITEM WHERE ID = 1199");
  session->Commit();
  EXPECT_EQ(session->QueryValue("SELECT COUNT(*) FROM KELDA.ITEM").AsInteger(), Items);

  {
    TReadingTurn turn(q.get());
    EXPECT_EQ(TReadingTurn::Holding(), 1u);
    session->Execute("UPDATE KELDA.ITEM SET NAME = 'no meio' WHERE ID = 1100"); // after the turn's snapshot
    EXPECT_EQ(q->RecordCount(), Items);
    EXPECT_TRUE(q->Locate("ID", Variant(1100)));
    EXPECT_EQ(q->FieldByName("NAME")->AsString(), "outro");
    EXPECT_TRUE(q->Locate("ID", Variant(1150)));
    EXPECT_EQ(q->FieldByName("NAME")->AsString(), "meu");
    EXPECT_FALSE(q->Locate("ID", Variant(1199)));
    EXPECT_TRUE(q->Locate("ID", Variant(2000)));
  }
  EXPECT_EQ(TReadingTurn::Holding(), 0u);
  EXPECT_FALSE(q->ReadingPaused()) << "every row read and held: the reading is over";
  q->Close();
  q->Open();
  EXPECT_TRUE(q->Locate("ID", Variant(1100)));
  EXPECT_EQ(q->FieldByName("NAME")->AsString(), "no meio");
}

// A reading's next turn after another clerk's commit reads its rows again from the start, as a refresh reads them,
// and the record that was current is found again by its values; gone or changed, the first record is current and
// the dataset says it scrolled. With nothing committed in between, the reading goes on where it was.
TEST_F(PartialRead, ATurnAfterACommitReadsTheRowsAgainAndFindsTheCurrentRecordByItsValues) {
  auto other = Open(30000);
  other->SetTraceEnabled(false);
  struct Case {
    const char* commit; // the other clerk's, between the two turns (none when empty)
    int current;        // the ID current in the next turn
    bool scrolled;
  };
  const Case cases[] = {
      {"", 1100, false},
      {"UPDATE KELDA.ITEM SET NAME = 'outro' WHERE ID = 5", 1100, false},
      {"UPDATE KELDA.ITEM SET NAME = 'outro' WHERE ID = 1100", 1, true},
      {"DELETE FROM KELDA.ITEM WHERE ID = 1100", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commit);
    other->Execute("UPDATE KELDA.ITEM SET NAME = 'n' WHERE ID IN (5, 1100)");
    if (other->QueryValue("SELECT COUNT(*) FROM KELDA.ITEM WHERE ID = 1100").AsInteger() == 0)
      other->Execute("INSERT INTO KELDA.ITEM VALUES (1100, 'C1100', 'n')");
    auto q = Query("SELECT ID, CODE, NAME FROM KELDA.ITEM ORDER BY ID");
    q->Open();
    ASSERT_TRUE(q->Locate("ID", Variant(1100)));
    ASSERT_TRUE(q->ReadingPaused());
    int scrolls = 0;
    q->AfterScroll = [&](TDataSet*) { ++scrolls; };
    if (*c.commit != '\0')
      other->Execute(c.commit);

    const TReadingTurn turn(q.get());
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), c.current);
    EXPECT_EQ(q->RecNo(), c.current);
    EXPECT_EQ(scrolls, c.scrolled ? 1 : 0);
    ASSERT_TRUE(q->Locate("ID", Variant(5)));
    EXPECT_EQ(q->FieldByName("NAME")->AsString(),
              std::string(c.commit).find("ID = 5") != std::string::npos ? "outro" : "n");
    q->Last();
    EXPECT_EQ(q->RecordCount(), std::string(c.commit).starts_with("DELETE") ? Items - 1 : Items);
  }
}

// While the library waits on the clerk (a question, a modal form) in the middle of a turn, a reading lets go of its
// snapshot and takes the latest commit's when the turn goes on; a reading whose cached changes are not yet written,
// or whose record is in edit, keeps its snapshot past the end of its turns until they are written or given up.
TEST_F(PartialRead, AClerksWaitLetsGoOfTheSnapshotAndChangesNotWrittenKeepIt) {
  auto other = Open(30000);
  other->SetTraceEnabled(false);
  auto q = Query("SELECT ID, CODE, NAME FROM KELDA.ITEM ORDER BY ID");
  q->Open();
  {
    const TReadingTurn turn(q.get());
    ASSERT_TRUE(q->Locate("ID", Variant(700)));
    EXPECT_EQ(TReadingTurn::Holding(), 1u);
    {
      const TReadingWait clerk;
      EXPECT_EQ(TReadingTurn::Holding(), 0u);
      EXPECT_TRUE(q->ReadingPaused());
      other->Execute("UPDATE KELDA.ITEM SET NAME = 'outro' WHERE ID = 900");
    }
    ASSERT_TRUE(q->Locate("ID", Variant(900)));
    EXPECT_EQ(q->FieldByName("NAME")->AsString(), "outro") << "the turn goes on from the latest commit";
  }
  EXPECT_EQ(TReadingTurn::Holding(), 0u);

  // Changes cached and not yet written: a later turn after another clerk's commit reads on without reading the rows
  // again (which would lose them), and the reading keeps that snapshot until they are written or given up; so does a
  // reading whose record is in edit.
  TUpdateSQL upd(nullptr);
  upd.ModifySQL()->SetText("UPDATE KELDA.ITEM SET NAME = :NAME WHERE ID = :OLD_ID");
  for (const bool posted : {true, false}) {
    SCOPED_TRACE(posted ? "cached changes" : "in edit");
    auto k = Query("SELECT ID, CODE, NAME FROM KELDA.ITEM ORDER BY ID");
    k->SetCachedUpdates(true);
    k->SetUpdateObject(&upd);
    k->Open();
    ASSERT_TRUE(k->Locate("ID", Variant(300)));
    k->Edit();
    k->FieldByName("NAME")->SetAsString("meu");
    if (posted)
      k->Post();
    other->Execute("UPDATE KELDA.ITEM SET NAME = 'outro' WHERE ID = 1");
    ASSERT_TRUE(k->FetchRows(901)) << "rows not read yet, read on";
    EXPECT_EQ(k->RowValue(900, k->FieldByName("ID")).AsInteger(), 901);
    EXPECT_EQ(TReadingTurn::Holding(), 1u);
    EXPECT_FALSE(k->ReadingPaused());
    EXPECT_EQ(k->FieldByName("ID")->AsInteger(), 300);
    EXPECT_EQ(k->FieldByName("NAME")->AsString(), "meu");
    EXPECT_EQ(k->UpdatesPending(), posted);
    if (posted)
      k->CancelUpdates();
    else
      k->Cancel();
    { const TReadingTurn turn; }
    EXPECT_EQ(TReadingTurn::Holding(), 0u);
    EXPECT_TRUE(k->ReadingPaused());
  }
}

// The session's views are read apart too, one made after the connection was opened as well; a query of the
// session's own rows (a temporary table, or a view over one) is read whole on the session's connection.
TEST_F(PartialRead, ViewsAreReadApartAndTheSessionsOwnRowsOnItsConnection) {
  session->Execute("CREATE VIEW KELDA.V_ITEM AS SELECT ID, CODE FROM KELDA.ITEM WHERE ID > 100");
  auto q = Query("SELECT ID, CODE FROM KELDA.V_ITEM ORDER BY ID");
  q->Open();
  EXPECT_FALSE(q->AllFetched());
  EXPECT_EQ(q->RecordCount(), Items - 100);
  q->Close();
  session->Execute("CREATE VIEW KELDA.V_CODE AS SELECT CODE FROM KELDA.V_ITEM WHERE ID <= 1000");
  auto later = Query("SELECT CODE FROM KELDA.V_CODE");
  later->Open();
  EXPECT_FALSE(later->AllFetched());
  EXPECT_EQ(later->RecordCount(), 900);
  later->Close();

  session->Execute("CREATE GLOBAL TEMPORARY TABLE KELDA.MARCA (ID NUMBER) ON COMMIT PRESERVE ROWS");
  session->Execute("CREATE VIEW KELDA.V_MARCA AS SELECT ID FROM KELDA.MARCA");
  session->Execute("INSERT INTO KELDA.MARCA SELECT ID FROM KELDA.ITEM");
  for (const char* sql :
       {"SELECT ID FROM KELDA.MARCA", "SELECT I.CODE FROM KELDA.ITEM I JOIN KELDA.V_MARCA M ON M.ID = I.ID"}) {
    auto own = Query(sql);
    own->Open();
    EXPECT_TRUE(own->AllFetched()) << sql;
    EXPECT_EQ(own->RowCount(), Items) << sql;
  }
  EXPECT_EQ(session->ReadConnections(), 1u);
}

// Inside a transaction that has written, the query reads on the session's connection and sees its rows.
TEST_F(PartialRead, InsideATransactionThatHasWrittenEveryRowIsReadWithItsOwnRows) {
  session->StartTransaction();
  auto q = Query();
  q->Open();
  EXPECT_FALSE(q->AllFetched()) << "a transaction that has not written reads apart";
  q->Close();
  session->Execute("INSERT INTO KELDA.ITEM VALUES (3000, 'T', 'da transação')");
  q->Open();
  EXPECT_TRUE(q->AllFetched());
  EXPECT_EQ(q->RowCount(), Items + 1);
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 3000);
  q->Close();
  session->Rollback();
}

// A row past those read at opening that fails raises, where it is read, what a whole reading raises, and ends the
// reading there: the rows before it stay.
TEST_F(PartialRead, AnErrorInALaterRowSurfacesWhereItIsRead) {
  const std::string sql = "SELECT ID, 10 / (ID - 900) Q FROM KELDA.ITEM ORDER BY ID";
  std::string whole;
  session->StartTransaction();
  session->Execute("UPDATE KELDA.ITEM SET NAME = NAME WHERE ID = 1");
  try {
    Query(sql)->Open();
  } catch (const EDatabaseError& e) {
    whole = e.what();
  }
  session->Rollback();
  ASSERT_NE(whole, "");
  EXPECT_NE(whole.find("ORA-01476"), std::string::npos) << whole;

  auto q = Query(sql);
  q->Open();
  EXPECT_FALSE(q->AllFetched());
  std::string late;
  try {
    while (!q->Eof())
      q->Next();
  } catch (const EOracleError& e) {
    late = e.what();
  }
  EXPECT_EQ(late, whole);
  EXPECT_TRUE(q->AllFetched());
  EXPECT_EQ(q->RowCount(), 899);
  q->Last();
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 899);
  q->Close();
  q->Open();
  EXPECT_THROW(q->RecordCount(), EOracleError);
}

// Rows let go past a cache of nothing but the rows in use, read again from the opening's snapshot wherever the
// cursor goes: the same rows as a reading that keeps them all, and a cached change is kept whatever is let go.
TEST_F(PartialRead, RowsLetGoPastTheCacheAreReadAgainFromTheSnapshot) {
  TUpdateSQL upd(nullptr);
  upd.ModifySQL()->SetText("UPDATE KELDA.ITEM SET NAME = :NAME WHERE ID = :OLD_ID");
  upd.DeleteSQL()->SetText("DELETE FROM KELDA.ITEM WHERE ID = :OLD_ID");
  auto kept = Query();
  kept->Open();
  const std::vector<std::string> expected = Walk(*kept);
  const std::size_t all = kept->HeldRowBytes();
  kept->Close();

  auto q = Query();
  q->SetRowCacheBytes(1);
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&upd);
  q->Open();
  q->SetRecNo(3);
  q->Edit();
  q->FieldByName("NAME")->SetAsString("editado"); // 1198, kept as its own values
  q->Post();
  q->SetRecNo(700);
  const TBookmark far = q->GetBookmark();
  q->Delete(); // 501 gone from the list
  // Written meanwhile by the session: the reading goes on with the rows as they stood.
  session->Execute("UPDATE KELDA.ITEM SET NAME = 'depois'");
  std::vector<std::string> changed = expected;
  changed[2] = "1198 C1198 editado";
  changed.erase(changed.begin() + 699);

  std::size_t most = 0;
  std::vector<std::string> forward;
  for (q->First(); !q->Eof(); q->Next()) {
    forward.push_back(q->FieldByName("ID")->AsString() + " " + q->FieldByName("CODE")->AsString() + " " +
                      q->FieldByName("NAME")->AsString());
    most = std::max(most, q->HeldRowBytes());
  }
  EXPECT_EQ(forward, changed);
  EXPECT_LT(most, all) << "rows were let go";
  std::vector<std::string> backward;
  for (q->Last(); !q->Bof(); q->Prior())
    backward.push_back(q->FieldByName("ID")->AsString() + " " + q->FieldByName("NAME")->AsString());
  ASSERT_EQ(backward.size(), changed.size());
  EXPECT_EQ(backward.back(), "1200 n");
  EXPECT_EQ(backward[backward.size() - 3], "1198 editado");
  EXPECT_EQ(backward.front(), "1 n");
  EXPECT_EQ(q->RecordCount(), Items - 1);

  // Back to a row let go, by bookmark, number and Locate, and on from it.
  EXPECT_FALSE(q->BookmarkValid(far)) << "its record was deleted";
  q->SetRecNo(1000);
  const TBookmark mark = q->GetBookmark();
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 200);
  q->First();
  q->GotoBookmark(mark);
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 200);
  q->Next();
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 199);
  EXPECT_TRUE(q->Locate("CODE", Variant("C1198")));
  EXPECT_EQ(q->FieldByName("NAME")->AsString(), "editado");
  EXPECT_FALSE(q->Locate("ID", Variant(501)));
  EXPECT_TRUE(q->Locate("ID", Variant(500)));
  EXPECT_EQ(q->RecNo(), 700);
  q->Prior();
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 502);
  EXPECT_EQ(q->FieldByName("NAME")->AsString(), "n");

  q->ApplyUpdates();
  q->CommitUpdates();
  q->Close();
  q->Open();
  EXPECT_EQ(q->RecordCount(), Items - 1);
  EXPECT_TRUE(q->Locate("ID", Variant(1198)));
  EXPECT_EQ(q->FieldByName("NAME")->AsString(), "editado");
  EXPECT_FALSE(q->Locate("ID", Variant(501)));
  EXPECT_TRUE(q->Locate("ID", Variant(500)));
  EXPECT_EQ(q->FieldByName("NAME")->AsString(), "depois");
  q->Close();
  EXPECT_LE(session->ReadConnections(), 2u);
}

// A Locate far down finds where its record is without reading the rows before it: they are read when reached, the
// rows read and those skipped making up the list as a whole reading does; a Locate of the same keys again is
// answered from the records as they stand, changed or not.
TEST_F(PartialRead, ALocateFarDownReadsTheRowsItFindsAndTheOthersWhenReached) {
  const std::string sql = "SELECT ID, CODE, NAME, CASE WHEN ID <= 300 AND MOD(ID, 2) = 0 THEN 'x' END FLAG "
                          "FROM KELDA.ITEM ORDER BY ID DESC";
  auto whole = Query(sql);
  whole->Open();
  const std::vector<std::string> expected = Walk(*whole);
  whole->Close();

  TUpdateSQL upd(nullptr);
  upd.ModifySQL()->SetText("UPDATE KELDA.ITEM SET ID = :ID WHERE ID = :OLD_ID");
  upd.DeleteSQL()->SetText("DELETE FROM KELDA.ITEM WHERE ID = :OLD_ID");
  auto q = Query(sql);
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&upd);
  q->Open();
  const std::size_t opening = q->HeldRowBytes();
  ASSERT_TRUE(q->Locate("ID", Variant(100))); // the only row with it: read alone
  EXPECT_EQ(q->RecNo(), 1101);
  EXPECT_EQ(q->FieldByName("CODE")->AsString(), "C100");
  EXPECT_FALSE(q->AllFetched());
  EXPECT_LE(q->HeldRowBytes(), opening + 4096) << "its row alone";
  q->Prior();
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 101);
  q->MoveBy(2);
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 99);
  ASSERT_TRUE(q->Locate("FLAG", Variant("x"))); // rows that share it: the first
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 300);
  EXPECT_FALSE(q->Locate("CODE", Variant("C0")));
  EXPECT_EQ(Walk(*q), expected);

  // Found again after the records changed in the cache: the one found, then another taking its keys first.
  q->Close();
  q->Open();
  ASSERT_TRUE(q->Locate("ID", Variant(100)));
  q->Edit();
  q->FieldByName("ID")->SetAsInteger(5000);
  q->Post();
  EXPECT_FALSE(q->Locate("ID", Variant(100)));
  EXPECT_TRUE(q->Locate("ID", Variant(5000)));
  q->Edit();
  q->FieldByName("ID")->SetAsInteger(100);
  q->Post();
  q->First();
  q->Next();
  q->Edit();
  q->FieldByName("ID")->SetAsInteger(100);
  q->Post();
  ASSERT_TRUE(q->Locate("ID", Variant(100)));
  EXPECT_EQ(q->RecNo(), 2);
  q->Delete();
  ASSERT_TRUE(q->Locate("ID", Variant(100)));
  EXPECT_EQ(q->RecNo(), 1100);
  q->Delete();
  EXPECT_FALSE(q->Locate("ID", Variant(100)));
  q->CancelUpdates();
  ASSERT_TRUE(q->Locate("ID", Variant(100)));
  EXPECT_EQ(q->RecNo(), 1101);
}

} // namespace
