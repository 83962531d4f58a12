// Calculated fields, the required check, parameter columns and field conversions as the classic components
// behave.
#include "db_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"

#include <string>
#include <vector>

using namespace kelda;
using kelda::testing::DbTest;

namespace {

// The items query with a calculated field "LABEL" (code and name) and a count of the handler's runs.
struct Calculated {
  // The three data fields are declared as strings of size 40, so ID is read as text here. The
  // handler captures this, so a Calculated object must stay at its address while its query can
  // still calculate.
  explicit Calculated(std::unique_ptr<TQuery> query) : q(std::move(query)) {
    auto* label = new TStringField(q.get());
    label->SetFieldName("LABEL");
    label->SetFieldKind(fkCalculated);
    label->SetSize(60);
    for (const char* name : {"ID", "CODE", "NAME"}) {
      auto* f = new TStringField(q.get());
      f->SetFieldName(name);
      f->SetSize(40);
      f->SetDataSet(q.get());
    }
    label->SetDataSet(q.get());
    q->OnCalcFields = [this](TDataSet* d) {
      // runs counts every calculation, which lets the grid test count how many times a row was
      // calculated.
      ++runs;
      d->FieldByName("LABEL")->SetAsString(d->FieldByName("CODE")->AsString() + " " +
                                           d->FieldByName("NAME")->AsString());
    };
  }
  // The label is read from the current record, or from the edit buffer while editing.
  std::string Label() const { return q->FieldByName("LABEL")->AsString(); }
  std::unique_ptr<TQuery> q;
  int runs = 0;
};

TEST_F(DbTest, CalculatedFieldsFollowTheCurrentRecord) {
  Calculated c(ItemQuery("SELECT ID, CODE, NAME FROM KELDA.ITEM ORDER BY ID"));
  TUpdateSQL upd(nullptr);
  c.q->SetCachedUpdates(true);
  c.q->SetUpdateObject(&upd);
  c.q->Open();
  EXPECT_EQ(c.Label(), "A1 Alcatra");
  c.q->Next();
  EXPECT_EQ(c.Label(), "B2 Bisteca");
  c.q->Last();
  EXPECT_EQ(c.Label(), "C3 Costela");
  // Locate and SetRecNo recalculate just as Next and Last do.
  c.q->Locate("CODE", Variant("A1"));
  EXPECT_EQ(c.Label(), "A1 Alcatra");
  c.q->SetRecNo(2);
  EXPECT_EQ(c.Label(), "B2 Bisteca");
  // Editing recalculates from the edit buffer; cancel and post show the record's own values again.
  c.q->Edit();
  c.q->FieldByName("NAME")->SetAsString("Picanha");
  EXPECT_EQ(c.Label(), "B2 Picanha");
  c.q->Cancel();
  EXPECT_EQ(c.Label(), "B2 Bisteca");
  c.q->Edit();
  c.q->FieldByName("NAME")->SetAsString("Cupim");
  c.q->Post();
  EXPECT_EQ(c.Label(), "B2 Cupim");
  c.q->Append();
  // A new record has empty CODE and NAME, so its label is only the joining space.
  EXPECT_EQ(c.Label(), " ");
  c.q->Cancel();
  // Cancelling the append returns to C3, the record that was current before the append.
  EXPECT_EQ(c.Label(), "C3 Costela");
  // Moving with the controls disabled still calculates: a loop reads each record's values.
  std::vector<std::string> labels;
  c.q->DisableControls();
  for (c.q->First(); !c.q->Eof(); c.q->Next())
    labels.push_back(c.Label());
  c.q->EnableControls();
  EXPECT_EQ(labels, (std::vector<std::string>{"A1 Alcatra", "B2 Cupim", "C3 Costela"}));
}

TEST_F(DbTest, GridRowsHaveTheirOwnCalculatedValuesAsTheyAreRead) {
  Calculated c(ItemQuery("SELECT ID, CODE, NAME FROM KELDA.ITEM ORDER BY ID"));
  // Only reading is done here, so the query needs no update object.
  c.q->Open();
  TField* label = c.q->FieldByName("LABEL");
  const std::vector<std::string> expected = {"A1 Alcatra", "B2 Bisteca", "C3 Costela"};
  // Rows are read from last to first, which shows that each row is calculated from its own values
  // rather than carried forward.
  for (int row = 2; row >= 0; --row) {
    EXPECT_EQ(c.q->RowDisplayText(row, label), expected[static_cast<size_t>(row)]);
    EXPECT_EQ(c.q->RowValue(row, label).AsString(), expected[static_cast<size_t>(row)]);
  }
  // Reading rows leaves the current record and its values alone.
  EXPECT_EQ(c.q->RecNo(), 1);
  EXPECT_EQ(c.Label(), "A1 Alcatra");
  // A row read twice in a row is calculated once.
  const int runs = c.runs;
  c.q->RowDisplayText(1, label);
  c.q->RowDisplayText(1, c.q->FieldByName("CODE"));
  c.q->RowDisplayText(1, label);
  EXPECT_EQ(c.runs, runs + 1);
}

TEST_F(DbTest, RequiredReadOnlyFieldsAreLeftToTheDatabase) {
  TClientDataSet cds(nullptr);
  cds.FieldDefs().Add("ID", ftInteger, 0, true);
  cds.FieldDefs().Add("NOME", ftString, 20, true);
  cds.CreateDataSet();
  // The required check skips a read-only field, while the empty NOME is still refused on Post.
  cds.FieldByName("ID")->SetReadOnly(true); // filled by a sequence on insert
  cds.Append();
  EXPECT_THROW(cds.Post(), EDatabaseError) << "NOME is required and the user's to fill";
  cds.FieldByName("NOME")->SetAsString("Alcatra");
  cds.Post();
  EXPECT_EQ(cds.RecordCount(), 1);
}

TEST_F(DbTest, ABareDateParameterInTheSelectListGivesADateTimeField) {
  // A bare parameter in the select list is typed from its value: a date-time value gives a
  // date-time field and a float value gives a float field.
  auto q = ItemQuery("SELECT :D D, :N N, ID FROM KELDA.ITEM WHERE ID = 1");
  q->ParamByName("D")->SetAsDateTime(EncodeDateTime(2024, 3, 15, 10, 30, 0, 0));
  q->ParamByName("N")->SetAsFloat(2.5);
  q->Open();
  EXPECT_EQ(q->FieldByName("D")->DataType(), ftDateTime);
  EXPECT_EQ(q->FieldByName("D")->AsDateTime(), EncodeDateTime(2024, 3, 15, 10, 30, 0, 0));
  EXPECT_EQ(q->FieldByName("N")->DataType(), ftFloat);
}

TEST_F(DbTest, DateArithmeticOnAParameterInTheSelectListGivesADateTimeField) {
  // Adding or subtracting a number on either side of the date keeps a date-time. N + 1 is the
  // float 3.5, and the difference :D - :D is the float 0.
  auto q = ItemQuery("SELECT :D + 1 E, 1 + :D F, :D - 0.5 G, :N + 1 M, :D - :D H FROM KELDA.ITEM WHERE ID = 1");
  const TDateTime d = EncodeDateTime(2024, 3, 15, 10, 30, 0, 0);
  q->ParamByName("D")->SetAsDateTime(d);
  q->ParamByName("N")->SetAsFloat(2.5);
  q->Open();
  const struct {
    const char* field;
    TFieldType type;
    double value;
  } expected[] = {{"E", ftDateTime, d + 1},
                  {"F", ftDateTime, d + 1},
                  {"G", ftDateTime, d - 0.5},
                  {"M", ftFloat, 3.5},
                  {"H", ftFloat, 0}};
  for (const auto& e : expected) {
    EXPECT_EQ(q->FieldByName(e.field)->DataType(), e.type) << e.field;
    EXPECT_DOUBLE_EQ(q->FieldByName(e.field)->AsFloat(), e.value) << e.field;
  }
}

TEST_F(DbTest, ADataSourceTellsADataChangeAfterTheStateChangeWhenItsDatasetOpens) {
  // A result with rows and one without must give the same order of notifications.
  for (const char* sql : {"SELECT * FROM KELDA.ITEM ORDER BY ID", "SELECT * FROM KELDA.ITEM WHERE ID = 0"}) {
    SCOPED_TRACE(sql);
    auto q = ItemQuery(sql);
    TDataSource ds(nullptr);
    ds.SetDataSet(q.get());
    std::vector<std::string> events;
    ds.OnStateChange = [&](TObject*) { events.emplace_back("StateChange"); };
    ds.OnDataChange = [&](TObject*, TField* f) { events.emplace_back(f ? "DataChange field" : "DataChange"); };
    q->AfterOpen = [&](TDataSet*) { events.emplace_back("AfterOpen"); };
    q->Open();
    EXPECT_EQ(events, (std::vector<std::string>{"StateChange", "DataChange", "AfterOpen"}));
    events.clear();
    q->Close();
    // Closing sends only a state change, with no data change.
    EXPECT_EQ(events, std::vector<std::string>{"StateChange"});
    // A source pointed at an open dataset, or enabled again, sees its data appear the same way.
    q->Open();
    // Turning the source off and on again on an open dataset repeats the state change followed by
    // the data change.
    ds.SetEnabled(false);
    events.clear();
    ds.SetEnabled(true);
    EXPECT_EQ(events, (std::vector<std::string>{"StateChange", "DataChange"}));
  }
}

TEST(FieldConversions, ACurrencyFieldIsEditedWithTheCurrencysDecimals) {
  TClientDataSet cds(nullptr);
  cds.FieldDefs().Add("C", ftCurrency);
  cds.CreateDataSet();
  cds.Append();
  TField* c = cds.FieldByName("C");
  const struct {
    double value;
    const char* edit;
  } cases[] = {{10.5, "10,50"}, {1234.5, "1234,50"}, {20, "20,00"}, {-3.456, "-3,46"}, {0, "0,00"}};
  for (const auto& k : cases) {
    c->SetAsFloat(k.value);
    EXPECT_EQ(c->Text(), k.edit) << k.value;
  }
  c->SetAsFloat(1234.5);
  // DisplayText uses the currency format from the format settings, not the edit text.
  EXPECT_EQ(c->DisplayText(), FloatToStrF(1234.5, ffCurrency, 15, FormatSettings.CurrencyDecimals));
  c->Clear();
  EXPECT_EQ(c->Text(), "");
}

TEST_F(DbTest, NoBookmarkSortsAfterEveryOther) {
  auto q = ItemQuery();
  q->Open();
  TBookmark first = q->GetBookmark();
  q->Last();
  TBookmark last = q->GetBookmark();
  const TBookmark none;
  const struct {
    TBookmark a, b;
    int order;
  } cases[] = {{none, first, 1},  {none, last, 1},  {last, none, -1}, {none, none, 0},
               {first, last, -1}, {last, first, 1}, {first, first, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(q->CompareBookmarks(c.a, c.b), c.order) << c.a.Id << " against " << c.b.Id;
}

TEST(FieldConversions, IntegerRoundsHalfToEvenAndDateDropsTheTime) {
  TClientDataSet cds(nullptr);
  cds.FieldDefs().Add("I", ftInteger);
  cds.FieldDefs().Add("D", ftDate);
  cds.FieldDefs().Add("DT", ftDateTime);
  cds.CreateDataSet();
  cds.Append();
  TField* i = cds.FieldByName("I");
  const struct {
    double set;
    int got;
  } rounding[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {0.5, 0}, {1.5, 2}};
  for (const auto& r : rounding) {
    i->SetAsFloat(r.set);
    EXPECT_EQ(i->AsInteger(), r.got) << r.set;
  }
  // 2147483647.5 rounds to the even value 2147483648, which is above the largest integer, so the
  // conversion raises.
  EXPECT_THROW(i->SetAsFloat(2147483647.5), EConvertError);
  const TDateTime stamp = EncodeDateTime(2024, 3, 15, 10, 30, 0, 0);
  cds.FieldByName("D")->SetAsDateTime(stamp);
  cds.FieldByName("DT")->SetAsDateTime(stamp);
  // A date field drops the time of day, while a date-time field keeps it.
  EXPECT_EQ(cds.FieldByName("D")->AsDateTime(), EncodeDate(2024, 3, 15));
  EXPECT_EQ(cds.FieldByName("DT")->AsDateTime(), stamp);
  cds.FieldByName("D")->SetAsFloat(-1.25); // before day 0 the time counts away from zero
  EXPECT_EQ(cds.FieldByName("D")->AsDateTime(), -1.0);
  // Posting keeps the -1.0 date the field was given.
  cds.Post();
  EXPECT_EQ(cds.FieldByName("D")->AsDateTime(), -1.0);
}

} // namespace
