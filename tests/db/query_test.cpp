/*
 * Runs the query dataset against the fixture's KELDA.ITEM rows and against tables that some tests
 * create. It covers how fields get their types and sizes, navigation, Locate, bookmarks, the order
 * of dataset events, exceptions thrown from handlers, parameters of executed statements, and the
 * column-bound checks on typed numbers. Tests get their queries from ItemQuery, open or execute
 * them, and read results back through fields, parameters or Scalar. Tests that edit first turn on
 * cached updates and set an update object, because without both CanModify is false and Edit
 * raises.
 */
#include "db_fixture.h"

#include "platform/db/update_sql.h"
#include "platform/sys/exceptions.h"

using namespace kelda;
using kelda::testing::DbTest;
using kelda::testing::EventLog;
using QueryEvents = std::vector<std::string>;

// ID and PRICE come from declared columns, but ID still comes back as TFloatField. The literal
// 'xyz' and the expression ID * 2 have no column, so they are typed from their values: a
// three-character string and a float.
TEST_F(DbTest, FieldsTakeTheirTypesFromTheDeclaredColumnsElseFromTheValues) {
  auto q =
      ItemQuery("SELECT ID, CODE, NAME, PRICE, MADE, PHOTO, 'xyz' TAG, ID * 2 DOUBLED FROM KELDA.ITEM ORDER BY ID");
  q->Open();
  // The field count is eight, one for each expression in the select list, in the order the list
  // gives them.
  ASSERT_EQ(q->FieldCount(), 8);
  // Field names are matched without regard to case, so "id", "Code" and "CODE" all resolve.
  EXPECT_STREQ(q->FieldByName("id")->ClassName(), "TFloatField");
  EXPECT_STREQ(q->FieldByName("Code")->ClassName(), "TStringField");
  // CODE and NAME take their sizes, 10 and 40, from the declared column widths.
  EXPECT_EQ(q->FieldByName("CODE")->Size(), 10);
  EXPECT_EQ(q->FieldByName("NAME")->Size(), 40);
  EXPECT_STREQ(q->FieldByName("MADE")->ClassName(), "TDateTimeField");
  EXPECT_STREQ(q->FieldByName("PHOTO")->ClassName(), "TBlobField");
  EXPECT_EQ(q->FieldByName("TAG")->DataType(), ftString);
  EXPECT_EQ(q->FieldByName("TAG")->Size(), 3);
  EXPECT_EQ(q->FieldByName("DOUBLED")->DataType(), ftFloat);
  // FindField answers nullptr for an unknown name, while FieldByName raises EDatabaseError for the
  // same name.
  EXPECT_EQ(q->FindField("missing"), nullptr);
  EXPECT_THROW(q->FieldByName("missing"), EDatabaseError);
  EXPECT_EQ(q->Fields(1)->FieldName(), "CODE");

  // Text is produced with the format settings the fixture runs under, which use a comma as the
  // decimal separator.
  EXPECT_EQ(q->FieldByName("PRICE")->AsString(), "10,5");
  EXPECT_EQ(q->FieldByName("MADE")->AsString(), "01/02/2024");
  // ID is held as a double variant, yet AsInteger still reads it as 1.
  EXPECT_EQ(VarType(q->FieldByName("ID")->Value()), varDouble);
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 1);
  // The second row has no MADE value, so IsNull, the empty text and the null variant must all
  // agree.
  q->Next();
  EXPECT_TRUE(q->FieldByName("MADE")->IsNull());
  EXPECT_EQ(q->FieldByName("MADE")->AsString(), "");
  EXPECT_TRUE(q->FieldByName("MADE")->Value().IsNull());
}

// A double holds 15 digits exactly: wider whole-number columns come back as integers, bound and read unchanged.
TEST_F(DbTest, WholeNumberColumnsWiderThanADoubleAreReadAsIntegers) {
  // NUMBER(20) is a whole number wider than 15 digits and is read as TLargeintField. NUMBER(15)
  // fits a double and NUMBER(20,3) has decimals, so both of those stay TFloatField.
  session->Execute("CREATE TABLE KELDA.PALETE (ID NUMBER(20), CURTO NUMBER(15), PESO NUMBER(20,3))");
  auto insere = ItemQuery("INSERT INTO KELDA.PALETE (ID, CURTO, PESO) VALUES (:ID, 7, 1.5)");
  // Near 3.8e17 consecutive doubles are 64 apart, so these two keys, which differ by one, would
  // collapse into one double. They stay apart only on an int64 path.
  for (std::int64_t id : {378901234567890123LL, 378901234567890124LL}) {
    insere->ParamByName("ID")->SetValue(Variant(id));
    insere->ExecSQL();
  }
  auto q = ItemQuery("SELECT ID, CURTO, PESO FROM KELDA.PALETE ORDER BY ID");
  q->Open();
  EXPECT_STREQ(q->FieldByName("ID")->ClassName(), "TLargeintField");
  EXPECT_STREQ(q->FieldByName("CURTO")->ClassName(), "TFloatField");
  EXPECT_STREQ(q->FieldByName("PESO")->ClassName(), "TFloatField");
  // The value reads back exactly, and its text is the plain digits with no exponent.
  EXPECT_EQ(q->FieldByName("ID")->AsVariant().AsInt64(), 378901234567890123LL);
  EXPECT_EQ(q->FieldByName("ID")->AsString(), "378901234567890123");
  q->Next();
  EXPECT_EQ(q->FieldByName("ID")->AsVariant().AsInt64(), 378901234567890124LL);
}

TEST_F(DbTest, TwoColumnsOfOneNameGetTwoFields) {
  // J.ID = I.ID + 1 pairs each item with the next one, so the first row pairs ID 1 with ID 2.
  auto q = ItemQuery("SELECT I.ID, J.ID FROM KELDA.ITEM I, KELDA.ITEM J WHERE J.ID = I.ID + 1 ORDER BY I.ID");
  q->Open();
  ASSERT_EQ(q->FieldCount(), 2);
  EXPECT_EQ(q->Fields(0)->FieldName(), "ID");
  // The second column of the same name gets the suffix "_1", so both columns can be reached by
  // name.
  EXPECT_EQ(q->Fields(1)->FieldName(), "ID_1");
  EXPECT_EQ(q->Fields(1)->AsInteger(), 2);
}

TEST_F(DbTest, DeclaredFieldsOverrideAResultWithoutRows) {
  // The rpad expressions read from dual, and where 1 = 0 ensures no row is returned. The declared
  // string fields set the shape instead.
  auto q = ItemQuery("select  rpad(' ',2) conector,\nrpad(' ',30) campo,\nrpad(' ',15) operador,\n"
                     "rpad(' ',40) valor1,\nrpad(' ',40) valor2\nfrom dual\nwhere 1 = 0");
  // These are the names and sizes each declared field must keep through Open, Post and a reopen.
  const std::pair<const char*, int> columns[] = {
      {"CONECTOR", 2}, {"CAMPO", 30}, {"OPERADOR", 15}, {"VALOR1", 40}, {"VALOR2", 40}};
  for (auto [name, size] : columns) {
    // Each field is created with the query as owner and joins it through SetDataSet before Open.
    auto* f = new TStringField(q.get());
    f->SetFieldName(name);
    f->SetSize(size);
    f->SetDataSet(q.get());
  }
  // Each update statement holds only a comment. Together with cached updates, this makes the query
  // modifiable, so Append and Post are allowed.
  TUpdateSQL upd(nullptr);
  upd.ModifySQL()->Add("/* inserido para permitir alterar */");
  upd.InsertSQL()->Add("/* inserido para permitir inserir */");
  upd.DeleteSQL()->Add("/* inserido para permitir excluir */");
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&upd);
  q->Open();
  EXPECT_TRUE(q->IsEmpty());
  ASSERT_EQ(q->FieldCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(q->Fields(i)->FieldName(), columns[i].first);
    EXPECT_EQ(q->Fields(i)->Size(), columns[i].second);
  }
  // An append that is posted, applied and committed must not replace the declared fields with ones
  // built from the result.
  q->Append();
  q->FieldByName("CAMPO")->SetAsString("NOME");
  q->Post();
  q->ApplyUpdates();
  q->CommitUpdates();
  q->Close();
  q->Open(); // the fields stay the declared ones
  // The lowercase lookup "valor2" still finds VALOR2 with its declared size of 40.
  EXPECT_EQ(q->FieldByName("valor2")->Size(), 40);
}

TEST_F(DbTest, ADeclaredFieldMissingFromTheResultIsRefused) {
  // Declaring a field named NOPE, which the result lacks, makes Open raise and leaves the query
  // closed.
  auto q = ItemQuery();
  auto* f = new TStringField(q.get());
  f->SetFieldName("NOPE");
  f->SetDataSet(q.get());
  EXPECT_THROW(q->Open(), EDatabaseError);
  EXPECT_FALSE(q->Active());
}

TEST_F(DbTest, NavigationBofEofRecNoAndMoveBy) {
  auto q = ItemQuery();
  q->Open();
  EXPECT_TRUE(q->Bof());
  EXPECT_FALSE(q->Eof());
  // The fixture holds three items, with codes A1, B2 and C3 in ID order.
  EXPECT_EQ(q->RecordCount(), 3);
  EXPECT_EQ(q->RecNo(), 1);
  q->Next();
  q->Next();
  EXPECT_EQ(q->FieldByName("CODE")->AsString(), "C3");
  EXPECT_FALSE(q->Eof());
  // Next on the last record sets Eof but stays on record 3.
  q->Next();
  EXPECT_TRUE(q->Eof());
  EXPECT_EQ(q->RecNo(), 3);
  // From record 3, MoveBy(-5) can only move two places back. It returns the -2 it actually moved
  // and sets Bof on record 1.
  EXPECT_EQ(q->MoveBy(-5), -2);
  EXPECT_TRUE(q->Bof());
  EXPECT_EQ(q->FieldByName("CODE")->AsString(), "A1");
  q->Last();
  EXPECT_TRUE(q->Eof());
  EXPECT_EQ(q->RecNo(), 3);
  q->SetRecNo(2);
  EXPECT_EQ(q->FieldByName("CODE")->AsString(), "B2");
  q->First();
  // This loop from First until Eof visits each record once, three in all.
  int seen = 0;
  while (!q->Eof()) {
    ++seen;
    q->Next();
  }
  EXPECT_EQ(seen, 3);

  // On an empty result, Bof and Eof are both true, RecNo is 0, and Delete has no record to remove,
  // so it raises.
  auto empty = ItemQuery("SELECT * FROM KELDA.ITEM WHERE 1 = 0");
  empty->Open();
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_TRUE(empty->Bof());
  EXPECT_TRUE(empty->Eof());
  EXPECT_EQ(empty->RecNo(), 0);
  EXPECT_THROW(empty->Delete(), EDatabaseError);
}

TEST_F(DbTest, LocateOnSeveralFieldsWithCaseAndPartialOptions) {
  auto q = ItemQuery();
  q->Open();
  EXPECT_TRUE(q->Locate("CODE", Variant("B2")));
  EXPECT_EQ(q->RecNo(), 2);
  // Matching is exact and case-sensitive by default, so "costela" misses "Costela".
  EXPECT_FALSE(q->Locate("NAME", Variant("costela")));
  EXPECT_EQ(q->RecNo(), 2); // a failed search stays where it was
  EXPECT_TRUE(q->Locate("NAME", Variant("costela"), loCaseInsensitive));
  EXPECT_EQ(q->RecNo(), 3);
  // loPartialKey matches a prefix: "Alc" finds Alcatra, but "alc" fails unless loCaseInsensitive
  // is also set.
  EXPECT_TRUE(q->Locate("NAME", Variant("Alc"), loPartialKey));
  EXPECT_EQ(q->RecNo(), 1);
  EXPECT_FALSE(q->Locate("NAME", Variant("alc"), loPartialKey));
  EXPECT_TRUE(q->Locate("NAME", Variant("bis"), loPartialKey | loCaseInsensitive));
  EXPECT_EQ(q->RecNo(), 2);
  // Several fields are named with semicolons and their values are given in the same order. Every
  // one of them must match, so the pair (3, "A1") finds nothing.
  EXPECT_TRUE(q->Locate("ID;CODE", {Variant(3), Variant("C3")}));
  EXPECT_EQ(q->RecNo(), 3);
  EXPECT_FALSE(q->Locate("ID;CODE", {Variant(3), Variant("A1")}));
  EXPECT_TRUE(q->Locate("PRICE", Variant("30,25"))); // a text key is read as a number for a number field
  EXPECT_EQ(q->RecNo(), 3);
  EXPECT_TRUE(q->Locate("MADE", Variant::Null())); // null matches null
  EXPECT_EQ(q->RecNo(), 2);
  // An unknown field in the key list raises EDatabaseError rather than reporting no match.
  EXPECT_THROW(q->Locate("NOPE", Variant(1)), EDatabaseError);
}

TEST_F(DbTest, BookmarksReturnToTheirRecordAndDieWithIt) {
  auto q = ItemQuery();
  TUpdateSQL upd(nullptr);
  // Bookmarks are only tested here, but the statement lets Delete be applied through the update
  // object with the old key.
  upd.DeleteSQL()->Add("DELETE FROM KELDA.ITEM WHERE ID = :OLD_ID");
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&upd);
  q->Open();
  q->Next();
  // This bookmark is taken on record 2, whose code is B2.
  TBookmark second = q->GetBookmark();
  q->First();
  q->Insert(); // a record inserted before the bookmarked one moves it down
  q->FieldByName("CODE")->SetAsString("N9");
  q->Post();
  TBookmark inserted = q->GetBookmark();
  EXPECT_GT(q->CompareBookmarks(second, inserted), 0); // places, not creation order
  EXPECT_LT(q->CompareBookmarks(inserted, second), 0);
  q->First();
  // GotoBookmark comes back to B2 even though the insert moved B2 one place down.
  q->GotoBookmark(second);
  EXPECT_EQ(q->FieldByName("CODE")->AsString(), "B2");
  EXPECT_TRUE(q->BookmarkValid(second));
  // Deleting the bookmarked record makes its bookmark invalid, and going to it then raises.
  q->Delete();
  EXPECT_FALSE(q->BookmarkValid(second));
  EXPECT_THROW(q->GotoBookmark(second), EDatabaseError);
}

TEST_F(DbTest, EventOrderOfOpenEditPostInsertCancelDeleteAndClose) {
  auto q = ItemQuery();
  TUpdateSQL upd(nullptr);
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&upd);
  EventLog log;
  log.Attach(*q);
  q->Open();
  // Opening fires AfterScroll for the first record, but no BeforeScroll comes before it.
  EXPECT_EQ(log.Take(), (QueryEvents{"BeforeOpen", "AfterOpen", "AfterScroll"}));
  q->Next();
  EXPECT_EQ(log.Take(), (QueryEvents{"BeforeScroll", "AfterScroll"}));
  q->Edit();
  q->Edit(); // no-op while editing
  EXPECT_EQ(log.Take(), (QueryEvents{"BeforeEdit", "AfterEdit"}));
  q->FieldByName("NAME")->SetAsString("x");
  q->Post();
  EXPECT_EQ(log.Take(), (QueryEvents{"BeforePost", "AfterPost"}));
  q->Insert();
  // BeforeScroll comes after BeforeInsert, and OnNewRecord runs before AfterInsert, while the new
  // record is being filled.
  EXPECT_EQ(log.Take(), (QueryEvents{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}));
  q->Cancel();
  EXPECT_EQ(log.Take(), (QueryEvents{"BeforeCancel", "AfterCancel"}));
  EXPECT_EQ(q->FieldByName("CODE")->AsString(), "B2"); // back on the record it was on
  q->Delete();
  // Delete moves to a neighbouring record, so scroll events are wrapped around AfterDelete.
  EXPECT_EQ(log.Take(), (QueryEvents{"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
  q->Close();
  EXPECT_EQ(log.Take(), (QueryEvents{"BeforeClose", "AfterClose"}));
  q->Open();
  // Reopening fires its events again, and they are discarded so the destruction check starts from
  // an empty log.
  log.Take();
  q.reset(); // a dataset being destroyed closes silently
  EXPECT_TRUE(log.events.empty());
}

TEST_F(DbTest, MovingOffAChangedRecordPostsItAndOffAnUnchangedNewOneCancelsIt) {
  auto q = ItemQuery();
  TUpdateSQL upd(nullptr);
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&upd);
  q->Open();
  EventLog log;
  log.Attach(*q);
  q->Edit();
  q->FieldByName("NAME")->SetAsString("Picanha");
  // Next posts the pending edit implicitly: BeforePost and AfterPost come before the scroll
  // events.
  q->Next();
  EXPECT_EQ(log.Take(),
            (QueryEvents{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}));
  q->Insert();
  log.Take();
  // Leaving an unchanged inserted record cancels it instead of posting, so the record count stays
  // 3 and the earlier edit is kept.
  q->First();
  EXPECT_EQ(log.Take(), (QueryEvents{"BeforeCancel", "AfterCancel", "BeforeScroll", "AfterScroll"}));
  EXPECT_EQ(q->RecordCount(), 3);
  EXPECT_EQ(q->FieldByName("NAME")->AsString(), "Picanha");
}

TEST_F(DbTest, AnAbortInABeforeEventStopsTheOperationAndKeepsStateAndValues) {
  auto q = ItemQuery();
  TUpdateSQL upd(nullptr);
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&upd);
  q->Open();
  // Abort throws EAbort out of Post. The state stays dsEdit, the typed values remain, and nothing
  // is cached.
  q->BeforePost = [](TDataSet*) { Abort(); };
  q->Edit();
  q->FieldByName("NAME")->SetAsString("Fraldinha");
  q->FieldByName("PRICE")->SetAsFloat(12.75);
  EXPECT_THROW(q->Post(), EAbort);
  EXPECT_EQ(q->State(), dsEdit);
  EXPECT_EQ(q->FieldByName("NAME")->AsString(), "Fraldinha");
  EXPECT_DOUBLE_EQ(q->FieldByName("PRICE")->AsFloat(), 12.75);
  EXPECT_FALSE(q->UpdatesPending());

  // The handler is cleared first so that Cancel and the later steps are not blocked.
  q->BeforePost = nullptr;
  q->Cancel();
  q->BeforeDelete = [](TDataSet*) { Abort(); };
  EXPECT_THROW(q->Delete(), EAbort);
  EXPECT_EQ(q->RecordCount(), 3);
  // Any exception from a before-event stops the operation, not only Abort, and the dataset stays
  // in dsBrowse.
  q->BeforeInsert = [](TDataSet*) { throw EDatabaseError("no"); };
  EXPECT_THROW(q->Insert(), EDatabaseError);
  EXPECT_EQ(q->State(), dsBrowse);
  q->BeforeOpen = [](TDataSet*) { Abort(); };
  // Close must come first, because Open on a dataset that is already open would not run
  // BeforeOpen.
  q->Close();
  EXPECT_THROW(q->Open(), EAbort);
  EXPECT_FALSE(q->Active());
}

TEST_F(DbTest, AnErrorInOnNewRecordAbandonsTheInsertAndOneInAfterInsertLeavesItInserting) {
  auto q = ItemQuery();
  TUpdateSQL upd(nullptr);
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&upd);
  q->Open();
  q->Next();
  const std::string current = q->FieldByName("CODE")->AsString();
  // The handler changes CODE and then throws, which shows that the half-filled value does not leak
  // into the current record.
  q->OnNewRecord = [](TDataSet* d) {
    d->FieldByName("CODE")->SetAsString("NEW");
    throw EDatabaseError("default failed");
  };
  // Insert and Append both recover the same way. Append does not leave the dataset at Eof, because
  // the record that was current, B2, stays current.
  for (const bool append : {false, true}) {
    EXPECT_THROW(append ? q->Append() : q->Insert(), EDatabaseError);
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(q->FieldByName("CODE")->AsString(), current) << "the record that was current stays current";
    EXPECT_FALSE(q->Eof());
  }
  // Moving off saves nothing: the half-made record is gone.
  q->First();
  EXPECT_EQ(q->RecordCount(), 3);
  EXPECT_FALSE(q->UpdatesPending());
  q->OnNewRecord = nullptr;
  q->AfterInsert = [](TDataSet*) { Abort(); };
  // An exception in AfterInsert comes after the new record exists, so the dataset remains in
  // dsInsert.
  EXPECT_THROW(q->Insert(), EAbort);
  EXPECT_EQ(q->State(), dsInsert);
}

TEST_F(DbTest, SettingAFieldOutsideEditingRaisesAndReadOnlyQueriesRefuseEditing) {
  auto q = ItemQuery();
  q->Open();
  EXPECT_FALSE(q->CanModify()); // no cache, no update object
  EXPECT_THROW(q->Edit(), EDatabaseError);
  // The field raises as soon as a value is set in browse mode, before any Post.
  try {
    q->FieldByName("NAME")->SetAsString("x");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Dataset not in edit or insert mode");
  }
  EXPECT_THROW(q->Post(), EDatabaseError);
  // Once the dataset has a name, the error message is prefixed with that name and a colon.
  q->SetName("Q_Item");
  try {
    q->FieldByName("NAME")->Clear();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Q_Item: Dataset not in edit or insert mode");
  }
}

TEST_F(DbTest, EditOnAnEmptyDatasetInserts) {
  auto q = ItemQuery("SELECT * FROM KELDA.ITEM WHERE ID < 0");
  TUpdateSQL upd(nullptr);
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&upd);
  q->Open();
  // Edit on a dataset with no records switches to inserting a new one.
  q->Edit();
  EXPECT_EQ(q->State(), dsInsert);
}

TEST_F(DbTest, ExecSqlWithTypedParametersThatPersistBetweenRuns) {
  auto q = ItemQuery("INSERT INTO KELDA.ITEM (ID, CODE, NAME, PRICE, MADE) VALUES (:ID, :CODE, :NAME, :PRICE, :MADE)");
  ASSERT_EQ(q->ParamCount(), 5);
  // Parameter names are matched without regard to case.
  q->ParamByName("id")->SetAsInteger(10);
  q->ParamByName("CODE")->SetAsString("X10");
  // Clear together with SetBound(true) binds NAME as a null value, not as a missing one.
  q->ParamByName("NAME")->Clear();
  q->ParamByName("NAME")->SetBound(true);
  q->ParamByName("PRICE")->SetAsCurrency(Currency::FromRaw(12345)); // 1,2345
  q->ParamByName("MADE")->SetAsDateTime(EncodeDate(2024, 3, 31));
  q->ExecSQL();
  EXPECT_EQ(q->RowsAffected(), 1);
  // Setting ID as a float is accepted. The other four parameters keep their earlier values for the
  // second run.
  q->ParamByName("ID")->SetAsFloat(11);
  q->ParamByName("CODE")->SetAsString("X11");
  q->ExecSQL(); // the other values are still there
  auto check = ItemQuery("SELECT * FROM KELDA.ITEM WHERE ID = :ID");
  check->ParamByName("ID")->SetAsInteger(11);
  check->Open();
  EXPECT_EQ(check->FieldByName("CODE")->AsString(), "X11");
  EXPECT_TRUE(check->FieldByName("NAME")->IsNull());
  EXPECT_DOUBLE_EQ(check->FieldByName("PRICE")->AsFloat(), 1.23); // NUMBER(15,2) keeps two decimals
  EXPECT_EQ(check->FieldByName("MADE")->AsDateTime(), EncodeDate(2024, 3, 31));

  // The positional placeholder :1 becomes a parameter that is reached by index.
  auto upd = ItemQuery("UPDATE KELDA.ITEM SET PRICE = PRICE + 1 WHERE ID >= :1");
  upd->Params()->Items(0)->SetAsInteger(2);
  upd->ExecSQL();
  // After the two inserts, IDs 2, 3, 10 and 11 satisfy ID >= 2, so four rows change.
  EXPECT_EQ(upd->RowsAffected(), 4);
}

// A stored file's text runs without a copy and is the parameter's value again after each run, failed or not.
TEST_F(DbTest, ALargeTextParameterKeepsItsValueThroughEveryRun) {
  session->Execute("CREATE TABLE KELDA.NOTE (ID NUMBER PRIMARY KEY, BODY CLOB)");
  auto q = ItemQuery("INSERT INTO KELDA.NOTE (ID, BODY) VALUES (:ID, :BODY)");
  // The text is 200000 characters long, and its first character is changed so a mismatch would
  // show.
  std::string large(200000, 'x');
  large.front() = 'a';
  q->ParamByName("BODY")->SetAsMemo(std::string(large));
  // The address of the parameter's string storage is kept, so later checks can prove that runs
  // neither copy nor replace it.
  const char* const buffer = q->ParamByName("BODY")->Value().StringIf()->data();
  const std::pair<int, bool> runs[] = {{1, true}, {1, false}, {2, true}}; // the same key twice fails
  for (auto [id, stored] : runs) {
    q->ParamByName("ID")->SetAsInteger(id);
    if (stored)
      q->ExecSQL();
    else
      EXPECT_THROW(q->ExecSQL(), EDatabaseError);
    ASSERT_NE(q->ParamByName("BODY")->Value().StringIf(), nullptr);
    // The same storage is back after each run, including the failed duplicate-key run.
    EXPECT_EQ(q->ParamByName("BODY")->Value().StringIf()->data(), buffer);
    EXPECT_EQ(q->ParamByName("BODY")->AsString(), large);
  }
  // Rows 1 and 2 hold the text, so comparing against the same memo counts 2.
  auto check = ItemQuery("SELECT COUNT(*) N FROM KELDA.NOTE WHERE BODY = :BODY");
  check->ParamByName("BODY")->SetAsMemo(large);
  check->Open();
  EXPECT_EQ(check->FieldByName("N")->AsInteger(), 2);
}

// A value reserved by its parameter is written in pieces into the inserted row; a value set later on the
// parameter ends the reservation.
TEST_F(DbTest, AReservedParameterIsFilledInPiecesAfterTheInsert) {
  session->Execute("CREATE TABLE KELDA.NOTE (ID NUMBER PRIMARY KEY, BODY CLOB)");
  auto q = ItemQuery("INSERT INTO KELDA.NOTE (ID, BODY) VALUES (:ID, :BODY)");
  q->ParamByName("ID")->SetAsInteger(1);
  // Nine characters are reserved, which is exactly the length of "Alcatra 1" once both pieces are
  // written.
  q->ParamByName("BODY")->SetAsReserved(9);
  q->ExecSQL();
  // The blob is opened on the BODY column of the row this query has just inserted, and it is
  // written in pieces until Close.
  auto blob = q->OpenInsertedBlob("KELDA.NOTE", "BODY");
  blob->Write("Alcatra");
  blob->Write(" 1");
  blob->Close();
  q->ParamByName("ID")->SetAsInteger(2);
  // Setting an ordinary value ends the reservation, so row 2 gets the plain text.
  q->ParamByName("BODY")->SetAsMemo("Bisteca");
  q->ExecSQL();
  EXPECT_EQ(Scalar("SELECT BODY FROM KELDA.NOTE WHERE ID = 1").AsString(), "Alcatra 1");
  EXPECT_EQ(Scalar("SELECT BODY FROM KELDA.NOTE WHERE ID = 2").AsString(), "Bisteca");
  TParam copy;
  q->ParamByName("BODY")->SetAsReserved(4);
  // Assign carries the reservation of 4 into the copy, and setting any value on the copy resets it
  // to 0.
  copy.Assign(*q->ParamByName("BODY"));
  EXPECT_EQ(copy.Reserved(), 4);
  copy.SetValue(Variant(1));
  EXPECT_EQ(copy.Reserved(), 0);
}

TEST_F(DbTest, AParameterWithoutValueOrTypeIsRefused) {
  auto q = ItemQuery("SELECT * FROM KELDA.ITEM WHERE ID = :ID");
  // A parameter with neither a value nor a type makes Open raise. A null value is enough to open,
  // and ID = NULL matches no row.
  EXPECT_THROW(q->Open(), EDatabaseError);
  q->ParamByName("ID")->SetValue(Variant::Null());
  q->Open();
  EXPECT_TRUE(q->IsEmpty());
}

TEST_F(DbTest, ChangingTheSqlClosesTheQueryAndKeepsTheValuesOfRemainingParameters) {
  auto q = ItemQuery("SELECT * FROM KELDA.ITEM WHERE ID = :ID AND CODE <> :CODE");
  q->ParamByName("ID")->SetAsInteger(2);
  q->ParamByName("CODE")->SetAsString("zz");
  q->Open();
  EXPECT_EQ(q->RecordCount(), 1);
  q->SQL()->Put(0, "SELECT * FROM KELDA.ITEM WHERE ID >= :id AND NAME <> :NAME");
  EXPECT_FALSE(q->Active());
  ASSERT_EQ(q->ParamCount(), 2);
  EXPECT_EQ(q->ParamByName("ID")->AsInteger(), 2);
  EXPECT_FALSE(q->ParamByName("NAME")->Bound());
  EXPECT_EQ(q->Params()->FindParam("CODE"), nullptr);
  q->ParamByName("NAME")->SetAsString("Bisteca");
  q->Open();
  // ID >= 2 leaves B2 and C3, and NAME <> 'Bisteca' leaves only C3.
  EXPECT_EQ(q->RecordCount(), 1);
  EXPECT_EQ(q->FieldByName("CODE")->AsString(), "C3");
}

TEST_F(DbTest, RewritingTheSqlLineByLineKeepsTheValuesOfParametersOfLaterLines) {
  auto q = ItemQuery("SELECT * FROM KELDA.ITEM\nWHERE ID >= :ID\n/* Clausula ORDER BY */\nORDER BY ID");
  q->ParamByName("ID")->SetAsInteger(2);
  TStringList work;
  work.Assign(*q->SQL());
  work.Delete(3);
  work.Add("ORDER BY \"CODE\" DESC");
  q->SQL()->Assign(work);
  q->Open();
  // ID >= 2 gives two rows, and the descending order puts C3 first.
  EXPECT_EQ(q->RecordCount(), 2);
  EXPECT_EQ(q->FieldByName("CODE")->AsString(), "C3");
}

TEST_F(DbTest, OpeningAStatementThatReturnsNoRowsIsAnError) {
  auto q = ItemQuery("UPDATE KELDA.ITEM SET NAME = NAME WHERE 1 = 0");
  // An UPDATE returns no rows, so Open raises and the query stays closed. A text that is only a
  // comment has nothing to execute.
  EXPECT_THROW(q->Open(), EDatabaseError);
  EXPECT_FALSE(q->Active());
  auto blank = ItemQuery("/* nothing */");
  EXPECT_THROW(blank->ExecSQL(), EDatabaseError);
}

TEST_F(DbTest, OutputParametersOfABlockReceiveTheirValues) {
  auto q = ItemQuery("BEGIN\n  SELECT NAME INTO :NOME FROM KELDA.ITEM WHERE ID = :ID;\nEND;");
  q->ParamByName("ID")->SetAsInteger(3);
  // The parameter type and data type are set before the run, because the block has no input value
  // to type NOME from.
  q->ParamByName("NOME")->SetParamType(ptOutput);
  q->ParamByName("NOME")->SetDataType(ftString);
  q->ExecSQL();
  // With ID 3 bound, the block writes the name of item 3 into NOME.
  EXPECT_EQ(q->ParamByName("NOME")->AsString(), "Costela");
  EXPECT_EQ(q->ParamByName("NOME")->DataType(), ftString);
}

// A value typed into a field of a number column is read as the clerk writes it and refused, in Portuguese and
// naming the field, when it has more decimals or more digits than the column keeps: the column would round it
// (a sequence 10,4 stored as 10) or refuse it without naming the field.
TEST_F(DbTest, ATypedNumberThatDoesNotFitItsColumnIsRefusedNamingTheField) {
  session->Execute("CREATE TABLE KELDA.PECA (ID NUMBER(10), BANDA NUMBER(1), ANO NUMBER(4), SEQUENCIA NUMBER(10), "
                   "QUANTIDADE NUMBER(15,3), PH NUMBER(5,2), CONTAGEM INTEGER, LIVRE NUMBER)");
  session->Execute("INSERT INTO KELDA.PECA (ID) VALUES (1)");
  auto q = ItemQuery("SELECT * FROM KELDA.PECA");
  TUpdateSQL nothing(nullptr); // edits kept in the cache: the fields are what is looked at
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&nothing);
  q->Open();
  // NUMBER(1) and NUMBER(4) are read as TIntegerField.
  EXPECT_STREQ(q->FieldByName("BANDA")->ClassName(), "TIntegerField");
  EXPECT_STREQ(q->FieldByName("ANO")->ClassName(), "TIntegerField");
  // Wider whole numbers stay doubles, as the routines that look at a value's type expect them.
  EXPECT_STREQ(q->FieldByName("SEQUENCIA")->ClassName(), "TFloatField");
  struct Case {
    const char* Field;
    const char* Text;
    // Stored is either the expected AsString of the field or the message of the EConvertError it
    // raised.
    const char* Stored; // the value kept, as text; or the refusal
  };
  // The dot is read only as a thousands separator and the comma as the decimal mark, so "1.5" is
  // refused. NUMBER(15,3) leaves 12 integer digits, so 13 digits are refused, and NUMBER(1)
  // refuses "12" with the singular "dígito". LIVRE has no precision and keeps eight decimals.
  const Case cases[] = {
      {"SEQUENCIA", "10", "10"},
      {"SEQUENCIA", "1.234", "1234"},
      {"SEQUENCIA", "10,0", "10"},
      {"SEQUENCIA", "10,4", "O valor '10,4' do campo SEQUENCIA não é um número inteiro."},
      {"SEQUENCIA", "0,4", "O valor '0,4' do campo SEQUENCIA não é um número inteiro."},
      {"SEQUENCIA", "12345678901", "O valor '12345678901' do campo SEQUENCIA tem mais de 10 dígitos."},
      {"BANDA", "1,5", "O valor '1,5' do campo BANDA não é um número inteiro."},
      {"BANDA", "12", "O valor '12' do campo BANDA tem mais de 1 dígito."},
      {"ANO", "1234,5", "O valor '1234,5' do campo ANO não é um número inteiro."},
      {"ANO", "2.026", "2026"},
      {"CONTAGEM", "24,6", "O valor '24,6' do campo CONTAGEM não é um número inteiro."},
      {"QUANTIDADE", "1.234,5", "1234,5"},
      {"QUANTIDADE", "1,2345", "O valor '1,2345' do campo QUANTIDADE tem mais de 3 casas decimais."},
      {"QUANTIDADE", "99999,9999", "O valor '99999,9999' do campo QUANTIDADE tem mais de 3 casas decimais."},
      {"QUANTIDADE", "0,0004", "O valor '0,0004' do campo QUANTIDADE tem mais de 3 casas decimais."},
      {"QUANTIDADE", "1234567890123",
       "O valor '1234567890123' do campo QUANTIDADE tem mais de 12 dígitos "
       "inteiros."},
      {"PH", "5,999", "O valor '5,999' do campo PH tem mais de 2 casas decimais."},
      {"PH", "1.5", "O valor '1.5' do campo PH não é um número válido."},
      {"PH", "ácido", "O valor 'ácido' do campo PH não é um número válido."},
      {"LIVRE", "1,23456789", "1,23456789"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Field) + " " + c.Text);
    // Each case edits and then cancels, so no value carries over to the next case.
    q->Edit();
    TField* field = q->FieldByName(c.Field);
    // The field is cleared first, so the IsNull check after a refusal shows that nothing of the
    // new text was kept.
    field->Clear();
    std::string outcome;
    try {
      field->SetText(c.Text);
      outcome = field->AsString();
    } catch (const EConvertError& e) {
      outcome = e.Message;
      EXPECT_TRUE(field->IsNull()); // nothing of it kept
    }
    EXPECT_EQ(outcome, c.Stored);
    q->Cancel();
  }
  // The checks are the column's, whoever hands the value in: code with a number of decimals for a whole-number
  // column is refused too; an in-memory dataset's field, of no column, rounds as the runtime does.
  q->Edit();
  // SetAsFloat goes through the same column checks, so 10.4 and 1.5 are refused while 2 is
  // accepted.
  EXPECT_THROW(q->FieldByName("SEQUENCIA")->SetAsFloat(10.4), EConvertError);
  EXPECT_THROW(q->FieldByName("BANDA")->SetAsFloat(1.5), EConvertError);
  q->FieldByName("BANDA")->SetAsFloat(2);
  EXPECT_EQ(q->FieldByName("BANDA")->AsInteger(), 2);
  q->Cancel();
}
