/*
 * Implements a data-aware grid with its columns and multi-row selection, plus a control grid that
 * pages records across panels. TDBGrid hears from its data source through an inner link whose
 * callbacks (LinkActive, LinkChanged, LinkScrolled, LinkLayout, UpdateData) rebuild automatic
 * columns, clamp the selected column, close the in-cell editor and prune selected bookmarks. Keys
 * and clicks move the dataset cursor and the selected column. Typed characters collect in
 * FEditText, and the grid calls FLink.UpdateRecord before leaving a cell, a row or the control, so
 * the link's UpdateData hook can write that text into the field. TBookmarkList keeps its bookmarks
 * sorted by the dataset's own comparison, so the selection follows record order.
 */
#include "platform/vcl/dbgrids.h"

#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"

#include <algorithm>

namespace kelda {

using namespace vcl_detail;

namespace {
// Shown by Ctrl+Delete only when dgConfirmDelete is set.
const char* const kDeleteRecordQuestion = "Delete record?";
}

// --- TColumn ---------------------------------------------------------------------------------------------------

int TColumn::Index() const {
  // Linear search by pointer identity; a column that its grid does not hold yields -1.
  for (int i = 0; i < FGrid->ColumnCount(); ++i)
    if (FGrid->Columns(i) == this)
      return i;
  return -1;
}

// The field is looked up by name on every call, so a column whose name the dataset lacks yields
// null instead of failing.
TField* TColumn::Field() const {
  TDataSet* ds = FGrid->DataSet();
  if (!ds || !ds->Active() || FFieldName.empty())
    return nullptr;
  return ds->FindField(FFieldName);
}

// --- TBookmarkList ---------------------------------------------------------------------------------------------

bool TBookmarkList::Find(const TBookmark& b) const {
  // Plain equality search over the list; it does not depend on the sort order.
  return std::find(FItems.begin(), FItems.end(), b) != FItems.end();
}

bool TBookmarkList::CurrentRowSelected() const {
  TDataSet* ds = FGrid->DataSet();
  // The dataset checks come first so that no bookmark is requested from a missing, closed or empty
  // dataset.
  return ds && ds->Active() && !ds->IsEmpty() && Find(ds->GetBookmark());
}

void TBookmarkList::SetCurrentRowSelected(bool v) {
  TDataSet* ds = FGrid->DataSet();
  if (!ds || !ds->Active() || ds->IsEmpty())
    return;
  TBookmark b = ds->GetBookmark();
  // A bookmark that tests false is never stored.
  if (!b)
    return;
  // Selecting a row that is already selected, or deselecting one that is not, leaves the list
  // unchanged, so no duplicates appear.
  auto it = std::find(FItems.begin(), FItems.end(), b);
  if (v && it == FItems.end()) {
    // Kept in the dataset's order, as the original's list compares bookmarks.
    auto at = std::lower_bound(FItems.begin(), FItems.end(), b,
                               [ds](const TBookmark& x, const TBookmark& y) { return ds->CompareBookmarks(x, y) < 0; });
    // Inserting at the lower_bound position under CompareBookmarks keeps FItems sorted, so
    // Items(i) walks the rows in record order.
    FItems.insert(at, b);
  } else if (!v && it != FItems.end()) {
    FItems.erase(it);
  }
}

void TBookmarkList::Refresh() {
  TDataSet* ds = FGrid->DataSet();
  // A detached or closed dataset empties the selection entirely.
  if (!ds || !ds->Active()) {
    FItems.clear();
    return;
  }
  // Bookmarks the dataset no longer accepts are dropped, and the rest are re-sorted, since a
  // dataset change may have reordered the records.
  FItems.erase(std::remove_if(FItems.begin(), FItems.end(), [ds](const TBookmark& b) { return !ds->BookmarkValid(b); }),
               FItems.end());
  std::sort(FItems.begin(), FItems.end(),
            [ds](const TBookmark& x, const TBookmark& y) { return ds->CompareBookmarks(x, y) < 0; });
}

// --- TDBGrid ---------------------------------------------------------------------------------------------------

TDBGrid::TDBGrid(TComponent* AOwner) : TCustomControl(AOwner), FLink(this), FSelectedRows(this) {
  SetTabStop(true);
  SetColor(clWindow);
}

TDBGrid::~TDBGrid() {
  // Detaching goes through the same path as any change of source before the link member is
  // destroyed.
  SetDataSource(nullptr);
}

void TDBGrid::SetDataSource(TDataSource* source) {
  // LinkActive runs only when LinkDataSource returns true, rebuilding columns and selection for
  // the new source.
  if (LinkDataSource(FLink, this, source))
    LinkActive();
}

void TDBGrid::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  // When the linked data source component is being removed, the link lets go of it so it holds no
  // dangling pointer, and the grid is rebuilt as for a closed dataset.
  if (Operation == TOperation::opRemove && AComponent && AComponent == FLink.DataSource()) {
    FLink.SetDataSource(nullptr);
    LinkActive();
  }
}

TColumn* TDBGrid::AddColumn(const std::string& fieldName, const std::string& title) {
  // The first explicit column discards the automatic ones and leaves automatic mode, so
  // BuildDefaultColumns stops replacing columns.
  if (FDefaultColumns) {
    FColumns.clear();
    FDefaultColumns = false;
  }
  auto column = std::make_unique<TColumn>(this);
  column->SetFieldName(fieldName);
  // An empty title falls back to the field name: AddColumn("Name") gets the caption "Name".
  column->Title().Caption = title.empty() ? fieldName : title;
  FColumns.push_back(std::move(column));
  return FColumns.back().get();
}

void TDBGrid::ClearColumns() {
  FColumns.clear();
  // This returns to automatic mode, and the columns are rebuilt at once if the dataset is open.
  FDefaultColumns = true;
  BuildDefaultColumns();
}

void TDBGrid::BuildDefaultColumns() {
  // Explicit columns are never touched here.
  if (!FDefaultColumns)
    return;
  FColumns.clear();
  TDataSet* ds = DataSet();
  // A closed dataset leaves the grid with zero columns.
  if (!ds || !ds->Active())
    return;
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TField* f = ds->Fields(i);
    // Hidden fields get no column, so column and field indices can differ: fields A, B (hidden), C
    // give columns A and C at indices 0 and 1.
    if (!f->Visible())
      continue;
    auto column = std::make_unique<TColumn>(this);
    column->SetFieldName(f->FieldName());
    column->Title().Caption = f->DisplayLabel();
    FColumns.push_back(std::move(column));
  }
}

// Runs when the link opens, closes or changes source. The editor text belonged to the old data, so
// it is dropped.
void TDBGrid::LinkActive() {
  CloseEditor();
  BuildDefaultColumns();
  // Clamps the selected column: with 5 columns shrinking to 2, index 4 becomes 1; with no columns
  // it becomes 0.
  if (FSelectedIndex >= ColumnCount())
    FSelectedIndex = std::max(0, ColumnCount() - 1);
  FSelectedRows.Refresh();
}

void TDBGrid::LinkChanged() {
  TDataSet* ds = DataSet();
  // The editor closes only in browse state, so text typed during edit or insert survives dataset
  // notifications.
  if (ds && ds->State() == dsBrowse)
    CloseEditor();
  FSelectedRows.Refresh();
}

void TDBGrid::LinkScrolled() {
  // Any cursor move drops editor text that UpdateRecord has not already written.
  CloseEditor();
}

// A change of field layout rebuilds and clamps as LinkActive does, but keeps the editor and the
// row selection.
void TDBGrid::LinkLayout() {
  BuildDefaultColumns();
  if (FSelectedIndex >= ColumnCount())
    FSelectedIndex = std::max(0, ColumnCount() - 1);
}

// All three editor fields are reset together, so stale text cannot be written later.
void TDBGrid::CloseEditor() {
  FEditorMode = false;
  FEditModified = false;
  FEditText.clear();
}

TField* TDBGrid::SelectedField() const {
  // Null for an out-of-range index or for a column whose field is missing.
  if (FSelectedIndex < 0 || FSelectedIndex >= ColumnCount())
    return nullptr;
  return Columns(FSelectedIndex)->Field();
}

void TDBGrid::UpdateData() {
  // Writes only after typing. Clearing the flag afterwards stops a second call from writing again.
  if (!FEditModified)
    return;
  if (TField* field = SelectedField())
    field->SetText(FEditText);
  FEditModified = false;
}

bool TDBGrid::CanEditCell() const {
  // Editing needs dgEditing without dgRowSelect, and neither the grid nor the link may be
  // read-only.
  if (!(FOptions & dgEditing) || (FOptions & dgRowSelect) || FReadOnly || FLink.ReadOnly())
    return false;
  if (FSelectedIndex < 0 || FSelectedIndex >= ColumnCount() || Columns(FSelectedIndex)->ReadOnly())
    return false;
  TField* field = SelectedField();
  // DataSet() cannot be null here, because Field() returns a field only while the dataset is
  // active.
  return field && field->CanModify() && DataSet()->CanModify();
}

void TDBGrid::SetSelectedIndex(int index) {
  // An out-of-range or unchanged index fires no events.
  if (index < 0 || index >= ColumnCount() || index == FSelectedIndex)
    return;
  // The order matters. ColExit sees the old column, and pending text is written while
  // FSelectedIndex still names the old column, because UpdateData writes to SelectedField. Writing
  // after the index changed would put the text into the new column's field.
  if (OnColExit)
    OnColExit(this);
  if (FEditModified)
    FLink.UpdateRecord();
  CloseEditor();
  FSelectedIndex = index;
  if (OnColEnter)
    OnColEnter(this);
}

int TDBGrid::FirstVisibleColumn() const {
  // Returns -1 when every column is hidden; SetSelectedIndex ignores -1.
  for (int i = 0; i < ColumnCount(); ++i)
    if (Columns(i)->Visible())
      return i;
  return -1;
}

int TDBGrid::LastVisibleColumn() const {
  for (int i = ColumnCount() - 1; i >= 0; --i)
    if (Columns(i)->Visible())
      return i;
  return -1;
}

void TDBGrid::MoveColumn(int step, bool wrapRows) {
  int i = FSelectedIndex + step;
  // Steps over hidden columns: from column 1 with step 1, a hidden column 2 and a visible column 3
  // give 3.
  while (i >= 0 && i < ColumnCount() && !Columns(i)->Visible())
    i += step;
  if (i >= 0 && i < ColumnCount()) {
    SetSelectedIndex(i);
    return;
  }
  if (!wrapRows)
    return;
  // Tab past the last column goes to the first column of the next row, and back.
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active())
    return;
  MoveRow(step, false);
  // After the row move, going forward lands on the first visible column and going back on the last
  // one.
  SetSelectedIndex(step > 0 ? FirstVisibleColumn() : LastVisibleColumn());
}

void TDBGrid::MoveRow(int distance, bool shiftSelect) {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active())
    return;
  // Pending text is written before the move, because the scroll notification closes the editor.
  if (FEditModified)
    FLink.UpdateRecord();
  bool multi = (FOptions & dgMultiSelect) != 0;
  // With Shift, the row being left is marked here and the row reached is marked below, so both
  // ends join the selection.
  if (multi && shiftSelect)
    FSelectedRows.SetCurrentRowSelected(true);
  // An untouched new row at the end is not left by moving down, so no second empty record is
  // appended.
  if (distance > 0 && ds->State() == dsInsert && !ds->Modified() && ds->Eof())
    return;
  int before = ds->RecNo();
  ds->MoveBy(distance);
  // If moving down did not change RecNo at Eof, a new record is appended, provided editing is
  // allowed and the dataset is browsing and modifiable.
  if (distance > 0 && ds->RecNo() == before && ds->Eof() && (FOptions & dgEditing) && !FReadOnly && ds->CanModify() &&
      !FLink.ReadOnly() && ds->State() == dsBrowse)
    ds->Append();
  // A plain move without Shift clears the multi-selection.
  if (multi) {
    if (shiftSelect)
      FSelectedRows.SetCurrentRowSelected(true);
    else
      FSelectedRows.Clear();
  }
}

// Handled keys reach the end and set Key to 0. Unhandled or refused keys return early and keep
// their value.
void TDBGrid::DefaultKeyDown(Word& Key, TShiftState Shift) {
  TDataSet* ds = DataSet();
  bool active = ds && ds->Active();
  switch (Key) {
  case VK_LEFT:
    MoveColumn(-1, false);
    break;
  case VK_RIGHT:
    MoveColumn(1, false);
    break;
  case VK_HOME:
    // Ctrl+Home and Ctrl+End move between records; without Ctrl they move between columns.
    if ((Shift & ssCtrl) && active)
      ds->First();
    else
      SetSelectedIndex(FirstVisibleColumn());
    break;
  case VK_END:
    if ((Shift & ssCtrl) && active)
      ds->Last();
    else
      SetSelectedIndex(LastVisibleColumn());
    break;
  case VK_UP:
    MoveRow(-1, (Shift & ssShift) != 0);
    break;
  case VK_DOWN:
    MoveRow(1, (Shift & ssShift) != 0);
    break;
  case VK_PRIOR:
    // Page keys move a fixed 10 records and never extend the selection.
    MoveRow(-10, false);
    break;
  case VK_NEXT:
    MoveRow(10, false);
    break;
  case VK_TAB:
    // Without dgTabs, Tab is left for focus navigation.
    if (!(FOptions & dgTabs))
      return;
    MoveColumn((Shift & ssShift) ? -1 : 1, true);
    break;
  case VK_INSERT:
    // Only an unmodified Insert, with Shift equal to 0, inserts a record.
    if (Shift != 0 || !active || !(FOptions & dgEditing) || FReadOnly || !ds->CanModify())
      return;
    ds->Insert();
    break;
  case VK_DELETE:
    // Deleting requires Ctrl and a non-empty, modifiable dataset.
    if (!(Shift & ssCtrl) || !active || !(FOptions & dgEditing) || FReadOnly || !ds->CanModify() || ds->IsEmpty())
      return;
    // Without dgConfirmDelete the record is deleted at once; otherwise only an OK answer deletes
    // it.
    if (!(FOptions & dgConfirmDelete) || MessageDlg(kDeleteRecordQuestion, mtConfirmation, mbOKCancel) == mrOk)
      ds->Delete();
    break;
  case VK_F2:
    if (!CanEditCell())
      return;
    // F2 seeds the editor with the field's current text, whereas typing starts from empty text.
    FEditorMode = true;
    FEditText = SelectedField()->Text();
    break;
  case VK_ESCAPE:
    // Escape first discards the editor. A further Escape cancels the edit or insert, and otherwise
    // the key is left unconsumed.
    if (FEditorMode) {
      CloseEditor();
    } else if (active && (ds->State() == dsEdit || ds->State() == dsInsert)) {
      ds->Cancel();
    } else {
      return;
    }
    break;
  default:
    return;
  }
  Key = 0;
}

void TDBGrid::DefaultKeyPress(TChar& Key) {
  // 13 is carriage return (Enter).
  if (Key == 13) {
    // Enter writes the cell being edited; the dataset stays in its state.
    if (FEditModified)
      FLink.UpdateRecord();
    CloseEditor();
    Key = 0;
    return;
  }
  // Control characters other than backspace (8) pass through unhandled.
  if (Key != 8 && Key < 32)
    return;
  // Printable keys are swallowed on a cell that cannot be edited.
  if (!CanEditCell()) {
    Key = 0;
    return;
  }
  // The dataset is put into edit state before the first character; if that fails, the key is
  // swallowed.
  if (!FLink.Editing() && !FLink.Edit()) {
    Key = 0;
    return;
  }
  if (!FEditorMode) {
    // The editor opens with the cell's text selected: what is typed replaces it.
    FEditorMode = true;
    FEditText.clear();
    // Backspace as the first key empties the cell and counts as a change.
    if (Key == 8) {
      FEditModified = true;
      Key = 0;
      return;
    }
  }
  if (Key == 8) {
    // Backspace drops the last unit that SplitChars yields and rejoins the rest; empty text stays
    // empty.
    auto chars = SplitChars(FEditText);
    if (!chars.empty())
      chars.pop_back();
    FEditText = JoinChars(chars, 0, chars.size());
  } else {
    // The typed character is appended in the form EncodeChar gives it.
    FEditText += EncodeChar(Key);
  }
  FEditModified = true;
  Key = 0;
}

void TDBGrid::DoExit() {
  TDataSet* ds = DataSet();
  if (ds && ds->Active()) {
    // With dgCancelOnExit, leaving an untouched inserted row cancels it instead of posting a blank
    // record; otherwise pending text is written.
    if ((FOptions & dgCancelOnExit) && ds->State() == dsInsert && !ds->Modified() && !FEditModified)
      ds->Cancel();
    else if (FEditModified)
      FLink.UpdateRecord();
  }
  CloseEditor();
  TCustomControl::DoExit();
}

void TDBGrid::ClickTitle(int column) {
  // A bad index throws even when titles are off; the event fires only with dgTitles.
  if (column < 0 || column >= ColumnCount())
    throw EListError("List index out of bounds (" + std::to_string(column) + ")");
  if ((FOptions & dgTitles) && OnTitleClick)
    OnTitleClick(Columns(column));
}

void TDBGrid::ClickCell(int row, int column, TShiftState shift) {
  TDataSet* ds = DataSet();
  // The column is checked first; the row is checked only while the dataset is active.
  if (column < 0 || column >= ColumnCount())
    throw EListError("List index out of bounds (" + std::to_string(column) + ")");
  if (ds && ds->Active()) {
    if (row < 0 || row >= ds->RecordCount())
      throw EListError("List index out of bounds (" + std::to_string(row) + ")");
    if (FEditModified)
      FLink.UpdateRecord();
    // Rows count from 0 and RecNo from 1, so row 2 is RecNo 3. The move is skipped when the cursor
    // is already there.
    if (ds->RecNo() != row + 1)
      ds->SetRecNo(row + 1);
    if (FOptions & dgMultiSelect) {
      if (shift & ssCtrl) {
        // Ctrl toggles just the clicked row.
        FSelectedRows.SetCurrentRowSelected(!FSelectedRows.CurrentRowSelected());
      } else if ((shift & ssShift) && FAnchor && ds->BookmarkValid(FAnchor)) {
        // A range from the anchor row to this one.
        TBookmark here = ds->GetBookmark();
        // The anchor's RecNo is found by visiting it and coming back.
        ds->GotoBookmark(FAnchor);
        int from = ds->RecNo();
        ds->GotoBookmark(here);
        int to = ds->RecNo();
        FSelectedRows.Clear();
        // With the anchor at RecNo 2 and a click at RecNo 5, the old selection is cleared and rows
        // 2 through 5 are selected, then the cursor returns to the clicked row.
        for (int r = std::min(from, to); r <= std::max(from, to); ++r) {
          ds->SetRecNo(r);
          FSelectedRows.SetCurrentRowSelected(true);
        }
        ds->GotoBookmark(here);
      } else {
        FSelectedRows.Clear();
        FSelectedRows.SetCurrentRowSelected(true);
      }
      // Plain and Ctrl clicks reset the anchor. Shift clicks keep it, so successive Shift clicks
      // all extend from the same row.
      if (!(shift & ssShift))
        FAnchor = ds->GetBookmark();
    }
  }
  // The column changes after the row move, so ColExit and ColEnter see the clicked record.
  SetSelectedIndex(column);
  if (OnCellClick)
    OnCellClick(Columns(column));
}

// Reads any row without moving the cursor.
std::string TDBGrid::CellText(int row, int column) const {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active() || column < 0 || column >= ColumnCount())
    return {};
  TField* field = Columns(column)->Field();
  // FetchRows(row + 1) is asked for enough rows; when it returns false, the cell shows empty text.
  if (!field || row < 0 || !ds->FetchRows(row + 1))
    return {};
  return ds->RowValue(row, field).AsString();
}

// Produces text such as "Columns=Name|Code(hidden) SelectedIndex=0 Rows=3 RecNo=1".
std::string TDBGrid::DumpState() const {
  std::string s = "Columns=";
  for (int i = 0; i < ColumnCount(); ++i) {
    const TColumn* c = Columns(i);
    s += (i ? "|" : "") + c->Title().Caption + (c->Visible() ? "" : "(hidden)");
  }
  s += " SelectedIndex=" + std::to_string(FSelectedIndex);
  TDataSet* ds = DataSet();
  if (ds && ds->Active())
    s += " Rows=" + std::to_string(ds->RecordCount()) + " RecNo=" + std::to_string(ds->RecNo());
  if (FOptions & dgMultiSelect)
    s += " SelectedRows=" + std::to_string(FSelectedRows.Count());
  if (FReadOnly)
    s += " ReadOnly";
  return s;
}

// For "Columns[2].Title.Caption", the prefix is 8 characters and ']' sits at 9, so substr(8, 1) is
// "2" and the rest must be exactly ".Title.Caption". Other names go to the base class.
bool TDBGrid::SetTextProp(const std::string& name, const std::string& value) {
  // "Columns[2].Title.Caption"
  if (name.rfind("Columns[", 0) == 0) {
    std::size_t close = name.find(']');
    if (close == std::string::npos)
      return false;
    int index = std::atoi(name.substr(8, close - 8).c_str());
    if (index < 0 || index >= ColumnCount() || name.substr(close + 1) != ".Title.Caption")
      return false;
    Columns(index)->Title().Caption = value;
    return true;
  }
  return TCustomControl::SetTextProp(name, value);
}

// Accepts the same names as SetTextProp, reading the caption instead of writing it.
bool TDBGrid::GetTextProp(const std::string& name, std::string& value) const {
  if (name.rfind("Columns[", 0) == 0) {
    std::size_t close = name.find(']');
    if (close == std::string::npos)
      return false;
    int index = std::atoi(name.substr(8, close - 8).c_str());
    if (index < 0 || index >= ColumnCount() || name.substr(close + 1) != ".Title.Caption")
      return false;
    value = Columns(index)->Title().Caption;
    return true;
  }
  return TCustomControl::GetTextProp(name, value);
}

// --- TDBCtrlGrid -----------------------------------------------------------------------------------------------

TDBCtrlGrid::TDBCtrlGrid(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
}

TDBCtrlGrid::~TDBCtrlGrid() {
  SetDataSource(nullptr);
}

void TDBCtrlGrid::SetDataSource(TDataSource* source) {
  // Unlike TDBGrid, nothing is rebuilt on a change of source.
  LinkDataSource(FLink, this, source);
}

void TDBCtrlGrid::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  // Drops the link when its data source component is removed, so no dangling pointer remains.
  if (Operation == TOperation::opRemove && AComponent && AComponent == FLink.DataSource())
    FLink.SetDataSource(nullptr);
}

// PanelCount is at least 1 because both setters clamp, so the modulo is safe. With RecNo 5 and 3
// panels, (5 - 1) % 3 gives panel 1. A closed dataset or a RecNo below 1 gives 0.
int TDBCtrlGrid::PanelIndex() const {
  TDataSet* ds = FLink.DataSet();
  if (!ds || !ds->Active() || ds->RecNo() < 1)
    return 0;
  return (ds->RecNo() - 1) % PanelCount();
}

void TDBCtrlGrid::ClickPanel(int index) {
  TDataSet* ds = FLink.DataSet();
  if (!ds || !ds->Active() || index < 0 || index >= PanelCount())
    return;
  // top is the 0-based first record on the page. With RecNo 5 and PanelIndex 1, top is 3; clicking
  // panel 2 targets 5, which is RecNo 6, only if RecordCount exceeds 5.
  int top = ds->RecNo() - 1 - PanelIndex();
  int target = top + index;
  if (target >= 0 && target < ds->RecordCount())
    ds->SetRecNo(target + 1);
}

std::string TDBCtrlGrid::DumpState() const {
  TDataSet* ds = FLink.DataSet();
  std::string s = "Panels=" + std::to_string(PanelCount()) + " PanelIndex=" + std::to_string(PanelIndex());
  if (ds && ds->Active())
    s += " Rows=" + std::to_string(ds->RecordCount());
  return s;
}

} // namespace kelda
