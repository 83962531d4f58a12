/*
 * Tests a data source that passes a dataset's state and data changes on to listeners, and a field
 * link that acts as a single-field control. Names gives a three-row dataset placed on its first
 * row. EditControl copies the field into text on each data change and writes text back into the
 * field when the record is updated, so a typed value reaches the field only on Post.
 */
#include "db_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/db/data_source.h"
#include "platform/sys/exceptions.h"

using namespace kelda;

namespace {

std::unique_ptr<TClientDataSet> Names() {
  auto cds = std::make_unique<TClientDataSet>(nullptr);
  cds->FieldDefs().Add("NOME", ftString, 20);
  cds->CreateDataSet();
  for (const char* n : {"a", "b", "c"}) {
    cds->Append();
    cds->FieldByName("NOME")->SetAsString(n);
    cds->Post();
  }
  cds->First();
  return cds;
}

// A control showing one field: what it holds is written into the field when the record is saved.
struct EditControl : TFieldDataLink {
  std::string text;
  int dataChanges = 0;
  int editingChanges = 0;
  EditControl() {
    OnDataChange = [this](TObject*) {
      ++dataChanges;
      // An inactive link has no field, and the text is then empty.
      text = Field() ? Field()->AsString() : "";
    };
    OnEditingChange = [this](TObject*) { ++editingChanges; };
    // Assumes the link is bound to a field when the record is updated.
    OnUpdateData = [this](TObject*) { Field()->SetAsString(text); };
  }
  // Edit enters edit mode only when the source allows AutoEdit; Modified marks the link so that
  // Post asks for its data.
  void Type(const std::string& s) {
    Edit();
    text = s;
    Modified();
  }
};

TEST(DataSource, TellsStateAndDataChanges) {
  auto cds = Names();
  TDataSource ds(nullptr);
  std::vector<TDataSetState> states;
  int dataChanges = 0;
  ds.OnStateChange = [&](TObject*) { states.push_back(ds.State()); };
  ds.OnDataChange = [&](TObject*, TField*) { ++dataChanges; };
  ds.SetDataSet(cds.get());
  EXPECT_EQ(ds.State(), dsBrowse);
  cds->Next();
  cds->Edit();
  cds->FieldByName("NOME")->SetAsString("x");
  cds->Post();
  // The first dsBrowse is reported when the source is attached to the already open dataset.
  EXPECT_EQ(states, (std::vector<TDataSetState>{dsBrowse, dsEdit, dsBrowse}));
  EXPECT_GE(dataChanges, 3);
  cds->Close();
  EXPECT_EQ(ds.State(), dsInactive);
}

TEST(DataSource, DisabledControlsHearOneChangeWhenEnabledAgain) {
  auto cds = Names();
  TDataSource ds(nullptr);
  ds.SetDataSet(cds.get());
  int dataChanges = 0;
  ds.OnDataChange = [&](TObject*, TField*) { ++dataChanges; };
  int scrolls = 0;
  cds->AfterScroll = [&](TDataSet*) { ++scrolls; };
  cds->DisableControls();
  // Disabled twice, the dataset needs two EnableControls; only the last one sends a single data
  // change.
  cds->DisableControls();
  for (cds->First(); !cds->Eof(); cds->Next()) {
  }
  cds->EnableControls();
  EXPECT_EQ(dataChanges, 0);
  cds->EnableControls();
  EXPECT_EQ(dataChanges, 1);
  EXPECT_EQ(scrolls, 4); // the dataset's own events still run
}

TEST(DataSource, AFieldLinkWritesWhatTheControlHoldsWhenTheRecordIsPosted) {
  auto cds = Names();
  TDataSource ds(nullptr);
  ds.SetDataSet(cds.get());
  EditControl edit;
  edit.SetFieldName("NOME");
  edit.SetDataSource(&ds);
  EXPECT_EQ(edit.Field(), cds->FieldByName("NOME"));
  EXPECT_EQ(edit.text, "a");
  edit.Type("typed");
  EXPECT_EQ(cds->State(), dsEdit); // AutoEdit
  EXPECT_TRUE(edit.Editing());
  // Until Post, the field still holds what was read; the typed text is written by OnUpdateData.
  EXPECT_EQ(cds->FieldByName("NOME")->AsString(), "a");
  cds->Post();
  EXPECT_EQ(cds->FieldByName("NOME")->AsString(), "typed");
  cds->Next();
  EXPECT_EQ(edit.text, "b");

  // With AutoEdit off, Type's Edit leaves the dataset browsing.
  ds.SetAutoEdit(false);
  edit.Type("nope");
  EXPECT_EQ(cds->State(), dsBrowse);
  cds->Close();
  // Closing deactivates the link and unbinds its field.
  EXPECT_EQ(edit.Field(), nullptr);
  EXPECT_FALSE(edit.Active());
}

TEST(DataSource, GridsReadTheDisplayTextOfAnyRowWithoutMovingTheCursor) {
  TClientDataSet cds(nullptr);
  cds.FieldDefs().Add("PESO", ftFloat);
  cds.CreateDataSet();
  for (double w : {1.5, 1234.0}) {
    cds.Append();
    cds.FieldByName("PESO")->SetAsFloat(w);
    cds.Post();
  }
  cds.First();
  TField* peso = cds.FieldByName("PESO");
  peso->SetDisplayFormat("#,##0.000");
  // The display format groups thousands with a dot and decimals with a comma: 1234 gives
  // "1.234,000".
  EXPECT_EQ(cds.RowDisplayText(1, peso), "1.234,000");
  EXPECT_EQ(cds.RowDisplayText(0, peso), "1,500");
  // Row 2 is past the two rows, so there is no text.
  EXPECT_EQ(cds.RowDisplayText(2, peso), "");
  EXPECT_EQ(cds.RecNo(), 1);
  EXPECT_DOUBLE_EQ(peso->AsFloat(), 1.5);
  EXPECT_EQ(peso->TypedValue(cds.RowValue(1, peso)).AsFloat(), 1234.0);
}

TEST(DataSource, ForgetsADatasetThatIsFreed) {
  TComponent form(nullptr);
  auto* cds = new TClientDataSet(&form);
  auto* ds = new TDataSource(&form);
  ds->SetDataSet(cds);
  // Freeing the dataset clears the source's reference to it.
  delete cds;
  EXPECT_EQ(ds->DataSet(), nullptr);
  EXPECT_EQ(ds->State(), dsInactive);
}

} // namespace
