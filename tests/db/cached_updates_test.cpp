/*
 * Tests a query that keeps inserts, edits and deletes in a local cache and writes them through an
 * update object's insert, modify and delete statements only when ApplyUpdates runs; CommitUpdates
 * then marks the cache as written. Each test starts from the fixture's three items, with the query
 * open over them and the update object attached. The tests cover failed and rolled-back applies,
 * transactions ended on the session directly, taking back a post that could not be written, and
 * statements that touch no row.
 */
#include "db_fixture.h"

#include "platform/sys/exceptions.h"

#include <functional>

using namespace kelda;
using kelda::testing::DbTest;

namespace {

// Modify and delete find the row by OLD_ID, the key as read, so a cached change of ID still
// reaches the original row.
class CachedUpdatesTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    upd = std::make_unique<TUpdateSQL>(nullptr);
    // The statements name ID, CODE, NAME and PRICE only, so SHOUT, MADE and PHOTO are never
    // written from the cache.
    upd->InsertSQL()->SetText("INSERT INTO KELDA.ITEM (ID, CODE, NAME, PRICE)\nVALUES (:ID, :CODE, :NAME, :PRICE)");
    upd->ModifySQL()->SetText("UPDATE KELDA.ITEM SET ID = :ID, CODE = :CODE, NAME = :NAME, PRICE = :PRICE\n"
                              "WHERE ID = :OLD_ID");
    upd->DeleteSQL()->SetText("DELETE FROM KELDA.ITEM WHERE ID = :OLD_ID");
    // SHOUT is an expression column, not a table column; a later test relies on it being settable
    // in the cache even though no statement names it.
    q = ItemQuery("SELECT I.*, UPPER(I.NAME) || '!' SHOUT FROM KELDA.ITEM I ORDER BY I.ID");
    q->SetCachedUpdates(true);
    q->SetUpdateObject(upd.get());
    q->Open();
  }
  void TearDown() override {
    // The query is released before the update object it refers to, and both go before the fixture
    // drops the database and the session.
    q.reset();
    upd.reset();
    DbTest::TearDown();
  }

  // PRICE is left null; the row reaches only the cache, and nothing reaches the table until
  // ApplyUpdates.
  void AppendItem(int id, const std::string& code, const std::string& name) {
    q->Append();
    q->FieldByName("ID")->SetAsInteger(id);
    q->FieldByName("CODE")->SetAsString(code);
    q->FieldByName("NAME")->SetAsString(name);
    q->Post();
  }
  // Reads the table through the session, so it counts only what has been applied, never what is
  // still cached.
  int Count() { return Scalar("SELECT COUNT(*) FROM KELDA.ITEM").AsInteger(); }

  std::unique_ptr<TUpdateSQL> upd;
  std::unique_ptr<TQuery> q;
};

TEST_F(CachedUpdatesTest, PostsAndDeletesStayInTheCacheUntilApplied) {
  EXPECT_TRUE(q->CanModify());
  EXPECT_FALSE(q->UpdatesPending());
  q->Edit();
  q->FieldByName("NAME")->SetAsString("Acem");
  q->Post();
  EXPECT_EQ(q->UpdateStatus(), usModified);
  AppendItem(4, "D4", "Cupim");
  EXPECT_EQ(q->UpdateStatus(), usInserted);
  // After appending item 4 the cache holds ids 1, 2, 3 and 4, so record 3 is Costela: 3 read + 1
  // appended - 1 deleted leaves 3 in the cache, while the table still holds its original 3.
  q->SetRecNo(3);
  q->Delete();
  EXPECT_TRUE(q->UpdatesPending());
  EXPECT_EQ(q->RecordCount(), 3);
  EXPECT_EQ(Scalar("SELECT NAME FROM KELDA.ITEM WHERE ID = 1").AsString(), "Alcatra");
  EXPECT_EQ(Count(), 3);

  q->ApplyUpdates();
  EXPECT_EQ(Scalar("SELECT NAME FROM KELDA.ITEM WHERE ID = 1").AsString(), "Acem");
  EXPECT_EQ(Scalar("SELECT NAME FROM KELDA.ITEM WHERE ID = 4").AsString(), "Cupim");
  // No row matches, so the scalar comes back null.
  EXPECT_TRUE(Scalar("SELECT NAME FROM KELDA.ITEM WHERE ID = 3").IsNull());
  EXPECT_TRUE(q->UpdatesPending()); // until committed
  q->CommitUpdates();
  EXPECT_FALSE(q->UpdatesPending());
  // After CommitUpdates each record's status is back to usUnmodified.
  q->First();
  EXPECT_EQ(q->UpdateStatus(), usUnmodified);
}

TEST_F(CachedUpdatesTest, OldParametersCarryTheValuesAsRead) {
  q->Edit();
  q->FieldByName("ID")->SetAsInteger(100); // the key itself changes: the statement finds the row by OLD_ID
  q->Post();
  // The second edit still carries OLD_ID = 1, because old values keep what was read and not what
  // was posted earlier.
  q->Edit();
  q->FieldByName("NAME")->SetAsString("Maminha");
  q->Post();
  q->ApplyUpdates();
  q->CommitUpdates();
  EXPECT_EQ(Scalar("SELECT NAME FROM KELDA.ITEM WHERE ID = 100").AsString(), "Maminha");
  EXPECT_TRUE(Scalar("SELECT NAME FROM KELDA.ITEM WHERE ID = 1").IsNull());
  // The trace must show the modify statement bound with OLD_ID=1, the key as read rather than the
  // posted 100.
  const auto& trace = session->Trace();
  bool seen = std::any_of(trace.begin(), trace.end(), [](const TraceEntry& e) {
    std::string t = e.ToString();
    return t.find("WHERE ID = :OLD_ID") != std::string::npos && t.find(":OLD_ID=1") != std::string::npos;
  });
  EXPECT_TRUE(seen);
}

TEST_F(CachedUpdatesTest, AFailedApplyLeavesTheWholeCachePendingAndAppliesOnceCorrected) {
  // The two passes use ids 10/11 and 20/21, so the rows committed by the first pass cannot clash
  // with the second.
  for (bool inTransaction : {false, true}) {
    SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside a transaction");
    int before = Count();
    int id = inTransaction ? 20 : 10;
    AppendItem(id, "N" + std::to_string(id), "first");
    AppendItem(id + 1, "A1", "clashes"); // CODE is unique: A1 exists
    if (inTransaction)
      database->StartTransaction();
    // Even outside a transaction the failed apply undoes the insert that succeeded, and it leaves
    // the database's transaction state as it found it.
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(q->RecordCount(), before + 2);
    EXPECT_EQ(Count(), before); // the first insert went back too
    EXPECT_EQ(database->InTransaction(), inTransaction);

    // The clashing row was appended last, so Last lands on it.
    q->Last();
    EXPECT_EQ(q->FieldByName("NAME")->AsString(), "clashes");
    q->Edit();
    // N11 or N21 is unused, so the corrected row no longer clashes.
    q->FieldByName("CODE")->SetAsString("N" + std::to_string(id + 1));
    q->Post();
    q->ApplyUpdates(); // applies both, once each
    if (inTransaction)
      database->Commit();
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    // First pass: 3 becomes 5; second pass: 5 becomes 7.
    EXPECT_EQ(Count(), before + 2);
  }
}

// A save that posts the edit and then cannot write it takes the Post back: the record in edit with what was typed,
// its cached change as before the Post (none, or the one made earlier), so that only what the clerk typed counts as
// changed.
TEST_F(CachedUpdatesTest, APostWhoseChangeCouldNotBeWrittenIsTakenBack) {
  struct Case {
    const char* what;
    const char* earlier; // a name posted to the cache before the edit, or none
  };
  for (const Case c : {Case{"a row as read", nullptr}, Case{"a row changed in the cache before", "Bife"}}) {
    SCOPED_TRACE(c.what);
    // Each case starts from the rows as read, dropping whatever the previous case left in the
    // cache.
    q->CancelUpdates();
    q->SetRecNo(2);
    if (c.earlier != nullptr) {
      q->Edit();
      q->FieldByName("NAME")->SetAsString(c.earlier);
      q->Post();
    }
    q->Edit();
    q->FieldByName("PRICE")->SetAsFloat(21);
    q->FieldByName("CODE")->SetAsString("A1"); // CODE is unique: A1 exists, the write fails
    // The mark is taken before Post, so it holds the edit buffer and the record's cached change as
    // they are then; RestoreEdit returns to exactly that state.
    const TDataSet::TEditMark mark = q->MarkEdit();
    q->Post();
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    ASSERT_TRUE(q->RestoreEdit(mark));
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->FieldByName("CODE")->AsString(), "A1");
    // The old value is still the one read from the table, not the one that failed to be written.
    EXPECT_EQ(q->FieldByName("CODE")->OldValue().AsString(), "B2");
    EXPECT_EQ(q->FieldByName("PRICE")->AsFloat(), 21);
    // Only the earlier posted name remains pending; the taken-back change counts for nothing.
    EXPECT_EQ(q->UpdatesPending(), c.earlier != nullptr);
    q->Cancel();
    EXPECT_EQ(q->FieldByName("CODE")->AsString(), "B2");
    // Cancel drops only what was typed in this edit, so the earlier cached name survives.
    EXPECT_EQ(q->FieldByName("NAME")->AsString(), c.earlier != nullptr ? c.earlier : "Bisteca");
    EXPECT_EQ(q->FieldByName("PRICE")->AsFloat(), 20);
  }
  // A mark taken while not editing cannot be restored.
  EXPECT_FALSE(q->RestoreEdit(q->MarkEdit())) << "no edit";
  EXPECT_EQ(Scalar("SELECT CODE FROM KELDA.ITEM WHERE ID = 2").AsString(), "B2");
}

TEST_F(CachedUpdatesTest, ARollbackAfterASuccessfulApplyKeepsTheCacheForAnotherTry) {
  AppendItem(7, "G7", "Paleta");
  database->StartTransaction();
  q->ApplyUpdates();
  // The rollback undoes the insert in the table, but the cache keeps it pending, so the second
  // apply writes it again outside a transaction.
  database->Rollback();
  EXPECT_TRUE(q->UpdatesPending());
  EXPECT_EQ(Count(), 3);
  q->ApplyUpdates();
  q->CommitUpdates();
  EXPECT_EQ(Count(), 4);
}

// However the session's transaction ends outside TDatabase, changes applied in it are pending again, so the
// next save writes them instead of failing on rows that never reached the table.
TEST_F(CachedUpdatesTest, ChangesAppliedInATransactionEndedOutsideTheDatabaseArePendingAgain) {
  // Each road ends the session's transaction without going through TDatabase.
  struct Road {
    const char* name;
    std::function<void(Session&)> end;
  };
  const Road roads[] = {
      {"a block's ROLLBACK", [](Session& s) { s.Execute("BEGIN ROLLBACK; END;"); }},
      {"ROLLBACK as a statement", [](Session& s) { s.Execute("ROLLBACK"); }},
      {"a rollback on the session", [](Session& s) { s.Rollback(); }},
  };
  // The id and code go up by one per road, so each appended row is new.
  int id = 30;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    int before = Count();
    q->First();
    q->Edit();
    q->FieldByName("NAME")->SetAsString(std::string("renamed by ") + road.name);
    q->Post();
    AppendItem(id, "R" + std::to_string(id), "kept");
    database->StartTransaction();
    q->ApplyUpdates();
    road.end(*session);
    EXPECT_FALSE(database->InTransaction());
    // Both the rename and the insert were undone by the session-side rollback.
    EXPECT_EQ(Count(), before);
    EXPECT_TRUE(q->UpdatesPending());
    q->ApplyUpdates(); // refused before: the cache thought both rows written
    q->CommitUpdates();
    EXPECT_EQ(Count(), before + 1);
    EXPECT_EQ(Scalar("SELECT NAME FROM KELDA.ITEM WHERE ID = 1").AsString(), std::string("renamed by ") + road.name);
    ++id;
  }
}

TEST_F(CachedUpdatesTest, ACommitOutsideTheDatabaseMakesTheAppliedChangesFinal) {
  AppendItem(40, "C40", "committed by a block");
  database->StartTransaction();
  q->ApplyUpdates();
  // The block commits on the session, and CommitUpdates then clears the cache: 3 rows + 1 = 4.
  session->Execute("BEGIN COMMIT; END;");
  q->CommitUpdates();
  EXPECT_FALSE(q->UpdatesPending());
  EXPECT_EQ(Count(), 4);
}

TEST_F(CachedUpdatesTest, AStatementThatTouchesNoRowFails) {
  // Removing row 2 behind the query makes the modify's WHERE ID = :OLD_ID match nothing, and Next
  // puts the cursor on that row.
  session->Execute("DELETE FROM KELDA.ITEM WHERE ID = 2");
  q->Next();
  q->Edit();
  q->FieldByName("NAME")->SetAsString("gone");
  q->Post();
  try {
    q->ApplyUpdates();
    FAIL();
  } catch (const EDatabaseError& e) {
    // The message must match exactly, word for word.
    EXPECT_STREQ(e.what(), "O registro não foi gravado: ele foi alterado ou excluído desde que foi lido. Por favor "
                           "verifique.");
  }
  // The failed change stays in the cache.
  EXPECT_TRUE(q->UpdatesPending());
}

TEST_F(CachedUpdatesTest, ApplyingWithNothingPendingDoesNothing) {
  // The trace is cleared so that any statement sent would show.
  session->ClearTrace();
  q->ApplyUpdates();
  EXPECT_TRUE(session->Trace().empty());
}

TEST_F(CachedUpdatesTest, ApplyPostsTheRecordBeingEdited) {
  q->Edit();
  q->FieldByName("PRICE")->SetAsFloat(99);
  // The open edit is posted first, then applied.
  q->ApplyUpdates();
  EXPECT_EQ(q->State(), dsBrowse);
  EXPECT_EQ(Scalar("SELECT PRICE FROM KELDA.ITEM WHERE ID = 1").AsFloat(), 99);
}

TEST_F(CachedUpdatesTest, ComputedColumnsAreSettableInTheCacheAndWrittenOnlyWhenNamed) {
  q->Edit();
  q->FieldByName("SHOUT")->SetAsString("typed by a form");
  q->Post();
  EXPECT_EQ(q->FieldByName("SHOUT")->AsString(), "typed by a form");
  q->ApplyUpdates(); // the modify statement does not name SHOUT
  q->CommitUpdates();
  // The cache keeps the typed value after commit, while the table's NAME stays as read.
  EXPECT_EQ(q->FieldByName("SHOUT")->AsString(), "typed by a form");
  EXPECT_EQ(Scalar("SELECT NAME FROM KELDA.ITEM WHERE ID = 1").AsString(), "Alcatra");
}

TEST_F(CachedUpdatesTest, CancelUpdatesRevertsEveryCachedChange) {
  q->Edit();
  q->FieldByName("NAME")->SetAsString("changed");
  q->Post();
  AppendItem(5, "E5", "added");
  q->First();
  // Next lands on ID 2, the row deleted here; after CancelUpdates, the appended row 5 is gone too.
  q->Next();
  q->Delete();
  q->CancelUpdates();
  EXPECT_FALSE(q->UpdatesPending());
  ASSERT_EQ(q->RecordCount(), 3);
  std::vector<std::string> names;
  for (q->First(); !q->Eof(); q->Next())
    names.push_back(q->FieldByName("NAME")->AsString());
  EXPECT_EQ(names, (std::vector<std::string>{"Alcatra", "Bisteca", "Costela"}));
}

TEST_F(CachedUpdatesTest, InsertedThenDeletedLeavesNothingToApply) {
  AppendItem(6, "F6", "temp");
  q->Delete();
  // An insert removed before it is applied leaves nothing pending.
  EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(DbTest, CommentOnlyUpdateStatementsKeepRowsInTheCache) {
  TUpdateSQL upd(nullptr);
  // Add appends a line; each statement is only a comment or a line comment.
  upd.ModifySQL()->Add("/* inserido para permitir alterar */");
  upd.InsertSQL()->Add("/* inserido para permitir inserir */");
  upd.DeleteSQL()->Add("-- inserido para permitir excluir");
  // WHERE 1 = 0 opens the query empty, so every row comes from Append.
  auto q = ItemQuery("SELECT 'x' CAMPO, 1 VALOR FROM DUAL WHERE 1 = 0");
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&upd);
  q->Open();
  for (int i = 0; i < 3; ++i) {
    q->Append();
    q->FieldByName("CAMPO")->SetAsString("row" + std::to_string(i));
    q->Post();
  }
  q->First();
  q->Delete();
  session->ClearTrace();
  q->ApplyUpdates();
  // Comment-only statements send nothing to the session, yet the rows are still treated as
  // applied.
  EXPECT_TRUE(session->Trace().empty());
  q->CommitUpdates();
  // Three appended minus the deleted first row leaves 2, with row1 now first.
  EXPECT_EQ(q->RecordCount(), 2);
  EXPECT_EQ(q->FieldByName("CAMPO")->AsString(), "row1");
}

TEST_F(DbTest, AnUpdateObjectFreedFirstIsForgottenByItsQuery) {
  auto q = ItemQuery();
  auto* upd = new TUpdateSQL(nullptr);
  q->SetCachedUpdates(true);
  q->SetUpdateObject(upd);
  EXPECT_EQ(upd->DataSet(), q.get());
  // Deleting the update object clears the query's reference to it, and without one the opened
  // query cannot be modified.
  delete upd;
  EXPECT_EQ(q->UpdateObject(), nullptr);
  q->Open();
  EXPECT_FALSE(q->CanModify());
}

TEST_F(CachedUpdatesTest, ApplyingAgainBeforeTheCacheIsCommittedWritesNothingTwice) {
  // As a header form does: its after-post event applies, then the save applies again and commits.
  q->AfterPost = [](TDataSet* d) { static_cast<TQuery*>(d)->ApplyUpdates(); };
  database->StartTransaction();
  AppendItem(8, "H8", "Lagarto");
  // The AfterPost already applied the insert, so this apply writes nothing again; the count of 4
  // shows a single insert.
  q->ApplyUpdates();
  database->Commit();
  q->CommitUpdates();
  EXPECT_EQ(Count(), 4);
  EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(CachedUpdatesTest, ARecordAppliedAndChangedAgainIsWrittenAsAChangeOfWhatWasApplied) {
  database->StartTransaction();
  AppendItem(9, "I9", "Patinho");
  q->ApplyUpdates();
  q->Edit();
  q->FieldByName("NAME")->SetAsString("Coxao");
  q->Post();
  q->ApplyUpdates(); // a modify of the inserted row, not a second insert
  database->Commit();
  q->CommitUpdates();
  EXPECT_EQ(Scalar("SELECT NAME FROM KELDA.ITEM WHERE ID = 9").AsString(), "Coxao");
  // 4 rows confirm a single insert, later modified.
  EXPECT_EQ(Count(), 4);
}

TEST_F(CachedUpdatesTest, ARolledBackApplyMakesItsChangesPendingAgainEvenAfterFurtherEdits) {
  database->StartTransaction();
  AppendItem(9, "I9", "Patinho");
  q->ApplyUpdates();
  q->Edit();
  q->FieldByName("NAME")->SetAsString("Coxao");
  q->Post();
  database->Rollback(); // the save failed after applying
  // The later edit is folded into the pending insert, so the next apply inserts the row with the
  // name Coxao.
  EXPECT_EQ(q->UpdateStatus(), usInserted);
  database->StartTransaction();
  q->ApplyUpdates();
  database->Commit();
  q->CommitUpdates();
  EXPECT_EQ(Scalar("SELECT NAME FROM KELDA.ITEM WHERE ID = 9").AsString(), "Coxao");
}

TEST_F(CachedUpdatesTest, ABlockThatCommitsByItselfIsAnUpdateStatementToo) {
  // The modify statement is a block that commits by itself, and the database ends with no open
  // transaction.
  upd->ModifySQL()->SetText("BEGIN\n  UPDATE KELDA.ITEM SET NAME = :NAME WHERE ID = :OLD_ID;\n  COMMIT;\nEND;");
  q->Edit();
  q->FieldByName("NAME")->SetAsString("Contrafile");
  q->Post();
  q->ApplyUpdates();
  q->CommitUpdates();
  EXPECT_FALSE(database->InTransaction());
  EXPECT_EQ(Scalar("SELECT NAME FROM KELDA.ITEM WHERE ID = 1").AsString(), "Contrafile");
}

} // namespace
