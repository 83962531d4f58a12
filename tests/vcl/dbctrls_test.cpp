/*
 * Tests the data-aware controls, the data grid and the navigator against one form, TF_Itens, that
 * holds two in-memory client datasets with a data source each. Each test builds its own form with
 * CreateOwned, shows it, drives it through the input helpers and then checks the dataset's state
 * and values against what the controls display. Where a test counts beeps or has to answer a
 * dialog, it declares a TInteractionScript first. The constructor's order matters: field
 * definitions come first, then the control links, then CreateDataSet and the rows, and only then
 * the move back to the first row.
 */
#include "platform/db/client_dataset.h"
#include "platform/db/data_source.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dump.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/input.h"

#include <gtest/gtest.h>

namespace kelda {
namespace {

// Makes a component owned by owner, which frees it, names it and parents it in one step; the
// caller gets a raw pointer it must not delete.
template <class T> T* Place(TComponent* owner, TWinControl* parent, const std::string& name) {
  T* c = new T(owner);
  c->SetName(name);
  c->SetParent(parent);
  return c;
}

// A form over an in-memory table of items: code, description, quantity, date, a "1"/"0" flag and an entry
// form code, with one control of each data-aware kind.
class TF_Itens : public TForm {
public:
  const char* ClassName() const override { return "TF_Itens"; }
  // KeyPreview lets the form's OnKeyPress see keys before the focused control does, and the Enter
  // rule set at the end of this constructor depends on it.
  explicit TF_Itens(TComponent* owner) : TForm(owner) {
    SetName("F_Itens");
    SetKeyPreview(true);
    Itens = new TClientDataSet(this);
    Itens->SetName("Itens");
    Itens->FieldDefs().Add("CODIGO", ftInteger);
    // DESCRICAO holds at most 10 characters, which is enough for every text the tests type.
    Itens->FieldDefs().Add("DESCRICAO", ftString, 10);
    Itens->FieldDefs().Add("DATA", ftDateTime);
    Itens->FieldDefs().Add("PALETIZAR", ftString, 1);
    Itens->FieldDefs().Add("FORMA", ftString, 1);
    Itens->FieldDefs().Add("MODELO", ftInteger);
    DS_Itens = new TDataSource(this);
    DS_Itens->SetName("DS_Itens");
    DS_Itens->SetDataSet(Itens);
    Modelos = new TClientDataSet(this);
    Modelos->SetName("Modelos");
    Modelos->FieldDefs().Add("ID_MODELO", ftInteger);
    Modelos->FieldDefs().Add("DESCRICAO", ftString, 20);
    DS_Modelos = new TDataSource(this);
    DS_Modelos->SetDataSet(Modelos);

    DBEdt_Codigo = Place<TDBEdit>(this, this, "DBEdt_Codigo");
    DBEdt_Codigo->SetDataSource(DS_Itens);
    DBEdt_Codigo->SetDataField("CODIGO");
    DBEdt_Descricao = Place<TDBEdit>(this, this, "DBEdt_Descricao");
    DBEdt_Descricao->SetDataSource(DS_Itens);
    DBEdt_Descricao->SetDataField("DESCRICAO");
    DBEdt_Data = Place<TDBDateEdit>(this, this, "DBEdt_Data");
    DBEdt_Data->SetDataSource(DS_Itens);
    DBEdt_Data->SetDataField("DATA");
    DBCkB_Paletizar = Place<TDBCheckBox>(this, this, "DBCkB_Paletizar");
    DBCkB_Paletizar->SetCaption("Paletizar");
    DBCkB_Paletizar->SetDataSource(DS_Itens);
    DBCkB_Paletizar->SetDataField("PALETIZAR");
    rgFormaEntrada = Place<TDBRadioGroup>(this, this, "rgFormaEntrada");
    // Items and Values are parallel lists: the field stores the value, so a record with FORMA "B"
    // shows ItemIndex 1 ("Balança").
    rgFormaEntrada->Items().Assign(std::vector<std::string>{"Leitor", "Balança", "Manual"});
    rgFormaEntrada->Values().Assign(std::vector<std::string>{"L", "B", "M"});
    rgFormaEntrada->SetDataSource(DS_Itens);
    rgFormaEntrada->SetDataField("FORMA");
    cmbModelo = Place<TDBLookupComboBox>(this, this, "cmbModelo");
    cmbModelo->SetDataSource(DS_Itens);
    cmbModelo->SetDataField("MODELO");
    // The field MODELO stores the ID_MODELO key of the picked Modelos row, while the combo
    // displays that row's DESCRICAO; for example, picking "Plástico" writes 20.
    cmbModelo->SetListSource(DS_Modelos);
    cmbModelo->SetKeyField("ID_MODELO");
    cmbModelo->SetListField("DESCRICAO");
    Grid = Place<TDBGrid>(this, this, "Grid");
    Grid->SetDataSource(DS_Itens);
    Nav = Place<TDBNavigator>(this, this, "Nav");
    Nav->SetDataSource(DS_Itens);
    // Only Insert and Delete are visible, and ConfirmDelete false makes Delete act without any
    // dialog.
    Nav->SetVisibleButtons({nbInsert, nbDelete});
    Nav->SetConfirmDelete(false);

    // CreateDataSet has to come after the FieldDefs and before any Append. The rows added below
    // leave DATA and MODELO null, so the lookup combo starts out empty.
    Itens->CreateDataSet();
    AddItem(1, "Carne", "1", "L");
    AddItem(2, "Osso", "0", "B");
    AddItem(3, "Couro", "0", "M");
    // Each Append leaves the cursor on the newest row; First puts it back on code 1 ("Carne"),
    // which the tests expect to see on Show.
    Itens->First();
    Modelos->CreateDataSet();
    for (auto [id, text] : {std::pair{10, "Madeira"}, std::pair{20, "Plástico"}}) {
      Modelos->Append();
      Modelos->FieldByName("ID_MODELO")->SetAsInteger(id);
      Modelos->FieldByName("DESCRICAO")->SetAsString(text);
      Modelos->Post();
    }
    // The Enter rule of the library's list forms.
    OnKeyPress = [this](TObject*, TChar& key) {
      // 13 is Enter; every other key passes through untouched.
      if (key != 13)
        return;
      // On the grid, Enter steps the selected column right and wraps from the last one to the
      // first: with 6 columns, index 5 goes to 0.
      if (auto* grid = dynamic_cast<TDBGrid*>(ActiveControl())) {
        grid->SetSelectedIndex(grid->SelectedIndex() < grid->ColumnCount() - 1 ? grid->SelectedIndex() + 1 : 0);
        return;
      }
      // Clearing the key keeps the focused control from handling Enter. WM_NEXTDLGCTL with wParam
      // 0 and lParam 0 moves the focus to the next control in tab order.
      key = 0;
      Perform(WM_NEXTDLGCTL, 0, 0);
    };
  }

  // Appends and posts one row, filling only CODIGO, DESCRICAO, PALETIZAR and FORMA.
  void AddItem(int code, const char* text, const char* flag, const char* form) {
    Itens->Append();
    Itens->FieldByName("CODIGO")->SetAsInteger(code);
    Itens->FieldByName("DESCRICAO")->SetAsString(text);
    Itens->FieldByName("PALETIZAR")->SetAsString(flag);
    Itens->FieldByName("FORMA")->SetAsString(form);
    Itens->Post();
  }

  TClientDataSet* Itens;
  TDataSource* DS_Itens;
  TClientDataSet* Modelos;
  TDataSource* DS_Modelos;
  TDBEdit* DBEdt_Codigo;
  TDBEdit* DBEdt_Descricao;
  TDBDateEdit* DBEdt_Data;
  TDBCheckBox* DBCkB_Paletizar;
  TDBRadioGroup* rgFormaEntrada;
  TDBLookupComboBox* cmbModelo;
  TDBGrid* Grid;
  TDBNavigator* Nav;
};

TEST(DataAware, AnEditShowsItsFieldEditsTheDatasetWhenTypedIntoAndWritesWhenLeft) {
  auto form = CreateOwned<TF_Itens>(nullptr);
  form->Show();
  EXPECT_EQ("Carne", form->DBEdt_Descricao->Text());
  input::Type(form->DBEdt_Descricao, "Miúdo");
  // Typing puts the dataset into edit mode because the source edits by itself by default, but the
  // field keeps its old value for now.
  EXPECT_EQ(dsEdit, form->Itens->State());
  EXPECT_EQ("Carne", form->Itens->FieldByName("DESCRICAO")->AsString()); // not before leaving
  input::Tab(form.get());
  EXPECT_EQ("Miúdo", form->Itens->FieldByName("DESCRICAO")->AsString());
  form->Itens->Post();
  // After the post, moving to the next record refreshes the edit from the new row ("Osso").
  form->Itens->Next();
  EXPECT_EQ("Osso", form->DBEdt_Descricao->Text());
  // What is being typed also reaches the field when the dataset posts without the focus moving.
  input::Type(form->DBEdt_Descricao, "Tripa");
  form->Itens->Post();
  EXPECT_EQ("Tripa", form->Itens->FieldByName("DESCRICAO")->AsString());
}

TEST(DataAware, KeysAFieldRefusesAreDroppedAndABadValueKeepsTheFocus) {
  TInteractionScript script;
  std::vector<std::string> errors;
  // Records the class name of each exception the application reports; it is reset at the end
  // because Application is shared across tests.
  Application->OnException = [&](TObject*, Exception& e) { errors.push_back(e.ClassName()); };
  auto form = CreateOwned<TF_Itens>(nullptr);
  form->Show();
  input::Type(form->DBEdt_Codigo, "7x");
  // The integer field refuses 'x', so only "7" is kept and one beep is counted.
  EXPECT_EQ("7", form->DBEdt_Codigo->Text());
  EXPECT_EQ(1, script.Beeps());
  input::Type(form->DBEdt_Data, "31022024");
  // The date edit formats the raw digits as dd/mm/yyyy. 31/02/2024 is no real date, so leaving the
  // edit fails with EConvertError and the focus stays.
  EXPECT_EQ("31/02/2024", form->DBEdt_Data->Text());
  input::Tab(form.get());
  EXPECT_EQ(form->DBEdt_Data, form->ActiveControl());
  ASSERT_EQ(1u, errors.size());
  EXPECT_EQ("EConvertError", errors[0]);
  // 29/02/2024 is valid because 2024 is a leap year, so Tab now writes the field and the focus
  // moves on.
  input::Retype(form->DBEdt_Data, "29022024");
  input::Tab(form.get());
  EXPECT_NE(form->DBEdt_Data, form->ActiveControl());
  EXPECT_EQ("29/02/2024", form->Itens->FieldByName("DATA")->AsString());
  Application->OnException = nullptr;
}

TEST(DataAware, NothingCanBeTypedWhenTheSourceDoesNotEditByItself) {
  TInteractionScript script;
  auto form = CreateOwned<TF_Itens>(nullptr);
  // With AutoEdit off, nothing puts the dataset into edit, so typing and clicks leave both the
  // controls and the record unchanged.
  form->DS_Itens->SetAutoEdit(false);
  form->Show();
  input::Type(form->DBEdt_Descricao, "X");
  EXPECT_EQ("Carne", form->DBEdt_Descricao->Text());
  EXPECT_EQ(dsBrowse, form->Itens->State());
  input::Click(form->DBCkB_Paletizar);
  // The box stays checked because Carne's PALETIZAR is "1".
  EXPECT_TRUE(form->DBCkB_Paletizar->Checked());
  input::ClickItem(form->rgFormaEntrada, 2);
  EXPECT_EQ(0, form->rgFormaEntrada->ItemIndex());
}

TEST(DataAware, CheckBoxesAndRadioGroupsWriteAtOnceAndFollowTheRecord) {
  auto form = CreateOwned<TF_Itens>(nullptr);
  form->Show();
  EXPECT_TRUE(form->DBCkB_Paletizar->Checked());
  EXPECT_EQ("Leitor", form->rgFormaEntrada->Items()[form->rgFormaEntrada->ItemIndex()]);
  // A click writes the field at once and needs no leaving: here "1" becomes "0".
  input::Click(form->DBCkB_Paletizar);
  EXPECT_EQ(dsEdit, form->Itens->State());
  EXPECT_EQ("0", form->Itens->FieldByName("PALETIZAR")->AsString());
  input::ClickItem(form->rgFormaEntrada, 2);
  EXPECT_EQ("M", form->Itens->FieldByName("FORMA")->AsString());
  form->Itens->Post();
  form->Itens->Next();
  // Osso has PALETIZAR "0" and FORMA "B", so the box is unchecked and ItemIndex is 1.
  EXPECT_FALSE(form->DBCkB_Paletizar->Checked());
  EXPECT_EQ(1, form->rgFormaEntrada->ItemIndex());
  form->Itens->Edit();
  form->Itens->FieldByName("FORMA")->Clear();
  // A null field matches no value, so no item is selected.
  EXPECT_EQ(-1, form->rgFormaEntrada->ItemIndex());
}

TEST(DataAware, ARadioGroupRunsOnClickForAChoiceNotForTheRecordItFollows) {
  auto form = CreateOwned<TF_Itens>(nullptr);
  int cliques = 0;
  form->rgFormaEntrada->OnClick = [&](TObject*) { ++cliques; };
  form->Show();
  form->Itens->Next();
  form->Itens->Edit();
  form->Itens->FieldByName("FORMA")->SetAsString("M");
  EXPECT_EQ(2, form->rgFormaEntrada->ItemIndex());
  EXPECT_EQ(0, cliques) << "moving to a row or changing the field is no choice";
  input::ClickItem(form->rgFormaEntrada, 0);
  // The user's click and a set ItemIndex each count as a choice, which makes two.
  form->rgFormaEntrada->SetItemIndex(1);
  EXPECT_EQ(2, cliques);
}

TEST(DataAware, ALookupComboWritesTheKeyOfThePickedRow) {
  auto form = CreateOwned<TF_Itens>(nullptr);
  int closeUps = 0;
  form->cmbModelo->OnCloseUp = [&](TObject*) { ++closeUps; };
  form->Show();
  // MODELO starts out null, so no Modelos row matches and the text is empty.
  EXPECT_EQ("", form->cmbModelo->Text());
  input::Choose(form->cmbModelo, "Plástico");
  EXPECT_EQ(20, form->Itens->FieldByName("MODELO")->AsInteger());
  EXPECT_EQ("Plástico", form->cmbModelo->Text());
  EXPECT_EQ(1, closeUps);
  // The dataset is still in edit mode from the choice, so setting the key straight away updates
  // the displayed text to the matching row.
  form->Itens->FieldByName("MODELO")->SetAsInteger(10);
  EXPECT_EQ("Madeira", form->cmbModelo->Text());
}

TEST(DataGrid, ColumnsMoveWithTheKeysAndEnterWrapsThroughTheFormsRule) {
  auto form = CreateOwned<TF_Itens>(nullptr);
  form->Show();
  TDBGrid* grid = form->Grid;
  // The columns follow the field definition order, so DESCRICAO is at index 1.
  ASSERT_EQ(6, grid->ColumnCount()); // one per field
  EXPECT_EQ("DESCRICAO", grid->Columns(1)->Title().Caption);
  input::Focus(grid);
  input::Key(grid, VK_RIGHT);
  EXPECT_EQ(1, grid->SelectedIndex());
  input::Key(grid, VK_LEFT);
  input::Key(grid, VK_LEFT); // no column before the first
  EXPECT_EQ(0, grid->SelectedIndex());
  // Five presses of Enter walk from column 0 to column 5; the sixth wraps back to 0 through the
  // form's key rule, and the grid keeps the focus.
  for (int i = 0; i < 5; ++i)
    input::Key(grid, VK_RETURN);
  EXPECT_EQ(5, grid->SelectedIndex());
  input::Key(grid, VK_RETURN); // from the last column to the first
  EXPECT_EQ(0, grid->SelectedIndex());
  EXPECT_EQ(form->Grid, form->ActiveControl());
  // Tab past the last column goes on to the next row.
  grid->SetSelectedIndex(5);
  input::Key(grid, VK_TAB);
  EXPECT_EQ(0, grid->SelectedIndex());
  // Tab past column 5 moves from record 1 to record 2 and back to column 0.
  EXPECT_EQ(2, form->Itens->RecNo());
  input::Key(grid, VK_DOWN);
  EXPECT_EQ(3, form->Itens->RecNo());
}

TEST(DataGrid, TitleClicksCellTypingAndReadOnly) {
  auto form = CreateOwned<TF_Itens>(nullptr);
  form->Show();
  TDBGrid* grid = form->Grid;
  std::string clicked;
  grid->OnTitleClick = [&](TColumn* column) { clicked += column->FieldName() + ";"; };
  input::ClickTitle(grid, 1);
  EXPECT_EQ("DESCRICAO;", clicked);
  // The arguments are a zero-based row and then a column, so row 2 is record 3 ("Couro").
  input::ClickCell(grid, 2, 1);
  EXPECT_EQ(3, form->Itens->RecNo());
  input::Type(grid, "Pele");
  EXPECT_EQ(dsEdit, form->Itens->State());
  input::Key(grid, VK_DOWN); // leaving the row writes the cell and posts
  form->Itens->SetRecNo(3);
  EXPECT_EQ("Pele", form->Itens->FieldByName("DESCRICAO")->AsString());
  grid->SetReadOnly(true);
  // Once the grid is read-only, typing in a cell neither starts an edit nor changes the field.
  input::ClickCell(grid, 0, 1);
  input::Type(grid, "Z");
  EXPECT_EQ(dsBrowse, form->Itens->State());
  EXPECT_EQ("Carne", form->Itens->FieldByName("DESCRICAO")->AsString());
}

TEST(DataGrid, MultiSelectionAndDeleteWithConfirmation) {
  TInteractionScript script;
  auto form = CreateOwned<TF_Itens>(nullptr);
  form->Grid->SetOptions(form->Grid->Options() | dgMultiSelect);
  form->Show();
  TDBGrid* grid = form->Grid;
  // Row 2 is clicked first and row 0 is added with Ctrl, yet the bookmarks read back in row order:
  // codes 1 then 3.
  input::ClickCell(grid, 2, 0);
  input::ClickCell(grid, 0, 0, ssCtrl);
  ASSERT_EQ(2, grid->SelectedRows().Count());
  std::vector<int> codes;
  for (int i = 0; i < grid->SelectedRows().Count(); ++i) {
    form->Itens->GotoBookmark(grid->SelectedRows().Items(i));
    codes.push_back(form->Itens->FieldByName("CODIGO")->AsInteger());
  }
  EXPECT_EQ((std::vector<int>{1, 3}), codes);
  input::ClickCell(grid, 0, 0, ssCtrl); // toggles it off again
  EXPECT_EQ(1, grid->SelectedRows().Count());
  // A click without Ctrl replaces the whole selection with that one row.
  input::ClickCell(grid, 1, 0);
  EXPECT_EQ(1, grid->SelectedRows().Count());

  // The first delete prompt, which must read "Delete record?", gets Cancel and the second gets Ok.
  // It is the grid that asks here; the navigator's ConfirmDelete setting does not apply.
  script.Answer(mrCancel, "Delete record?").Answer(mrOk);
  input::Key(grid, VK_DELETE, ssCtrl);
  EXPECT_EQ(3, form->Itens->RecordCount());
  input::Key(grid, VK_DELETE, ssCtrl);
  EXPECT_EQ(2, form->Itens->RecordCount());
}

TEST(DataGrid, SelectedRowsFollowTheRowOrderNotTheOrderOfCreation) {
  auto form = CreateOwned<TF_Itens>(nullptr);
  form->Grid->SetOptions(form->Grid->Options() | dgMultiSelect);
  form->Itens->First();
  // The record inserted at the first position puts code 9 ahead of 1, so the rows read 9, 1, 2, 3.
  form->Itens->Insert(); // a record made last, standing first
  form->Itens->FieldByName("CODIGO")->SetAsInteger(9);
  form->Itens->Post();
  form->Show();
  input::ClickCell(form->Grid, 3, 0);
  input::ClickCell(form->Grid, 0, 0, ssCtrl);
  std::vector<int> codes;
  for (int i = 0; i < form->Grid->SelectedRows().Count(); ++i) {
    form->Itens->GotoBookmark(form->Grid->SelectedRows().Items(i));
    codes.push_back(form->Itens->FieldByName("CODIGO")->AsInteger());
  }
  // Row 3 (code 3) was selected before row 0 (code 9), but the list follows row order.
  EXPECT_EQ((std::vector<int>{9, 3}), codes);
}

TEST(Navigator, InsertAndDeleteButtonsFollowTheDataset) {
  auto form = CreateOwned<TF_Itens>(nullptr);
  form->Show();
  EXPECT_FALSE(form->Nav->ButtonVisible(nbPost));
  EXPECT_TRUE(input::ClickButton(form->Nav, nbInsert));
  EXPECT_EQ(dsInsert, form->Itens->State());
  // ClickButton reports false for a hidden button and does nothing.
  EXPECT_FALSE(input::ClickButton(form->Nav, nbPost)); // not shown
  form->Itens->Cancel();
  EXPECT_TRUE(input::ClickButton(form->Nav, nbDelete)); // asks nothing
  EXPECT_EQ(2, form->Itens->RecordCount());
  form->Itens->Close();
  // Closing the dataset disables the navigator's buttons.
  EXPECT_FALSE(form->Nav->ButtonEnabled(nbInsert));
}

TEST(DataAware, TheDumpShowsFieldsAndStates) {
  auto form = CreateOwned<TF_Itens>(nullptr);
  form->Show();
  input::Type(form->DBEdt_Descricao, "X");
  std::string dump = DumpForm(form.get());
  // The dump lists each control with its text, field, dataset state and focus, and each dataset
  // with its state, record count and current record.
  EXPECT_NE(std::string::npos, dump.find("  TDBEdit DBEdt_Descricao Text='X' Field=DESCRICAO edit focused\n")) << dump;
  EXPECT_NE(std::string::npos, dump.find("TClientDataSet Itens State=edit RecordCount=3 RecNo=1\n")) << dump;
}

// A host that sets controls by hand tells the field-linked ones by what they are, not by their class names: a
// class of a form's own built on a data-aware control is one too, a plain control of the same base is not.
TEST(DataAware, EveryFieldLinkedControlIsMarkedAndNoPlainOneIs) {
  // A subclass with its own class name must still count as field-linked, because the test asks
  // dynamic_cast and not ClassName.
  class TDescricao : public TDBEdit {
  public:
    using TDBEdit::TDBEdit;
    const char* ClassName() const override { return "TDescricao"; }
  };
  auto form = CreateOwned<TF_Itens>(nullptr);
  auto* own = Place<TDescricao>(form.get(), form.get(), "edDescricao");
  auto* memo = Place<TDBMemo>(form.get(), form.get(), "DBMemo1");
  auto* label = Place<TDBText>(form.get(), form.get(), "DBText1");
  auto* combo = Place<TDBComboBox>(form.get(), form.get(), "DBCmb1");
  auto* image = Place<TDBImage>(form.get(), form.get(), "DBImg1");
  for (TComponent* linked :
       std::initializer_list<TComponent*>{form->DBEdt_Codigo, form->DBEdt_Data, form->DBCkB_Paletizar,
                                          form->rgFormaEntrada, form->cmbModelo, own, memo, label, combo, image})
    EXPECT_NE(nullptr, dynamic_cast<const TDataAwareControl*>(linked)) << linked->Name();
  auto* plainEdit = Place<TEdit>(form.get(), form.get(), "edPlain");
  auto* plainBox = Place<TCheckBox>(form.get(), form.get(), "ckPlain");
  auto* plainMemo = Place<TMemo>(form.get(), form.get(), "mmPlain");
  // The dataset itself is included to show that components which are not controls are not marked
  // either.
  for (TComponent* plain : std::initializer_list<TComponent*>{plainEdit, plainBox, plainMemo, form->Itens})
    EXPECT_EQ(nullptr, dynamic_cast<const TDataAwareControl*>(plain)) << plain->Name();
}

} // namespace

} // namespace kelda
