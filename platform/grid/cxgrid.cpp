/*
 * Binds a data-aware grid to a dataset: columns find their dataset field by name, and a view holds
 * the columns, maps view rows to dataset records, and tracks the focused record and column, a
 * multi-row selection and text typed into a cell. The data controller links the view to a data
 * source, and its link callbacks call Reload or SyncFocusFromDataSet when the dataset changes or
 * moves. When any column has a sort order, the view reads every row and keeps a sorted array of
 * record indexes; otherwise rows and records are the same numbers. Typed text stays in the view
 * until PostEditValue writes it into the focused column's field, so every focus move posts it
 * first. The grid forwards keys to the view of its first level, and a registered dump describer
 * reports views and columns.
 */
#include "platform/grid/cxgrid.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"

#include "platform/grid/cxlocalizer.h"

#include "platform/sys/format.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dump.h"
#include "platform/vcl/forms.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kelda {

using namespace vcl_detail;

namespace {

// Case-insensitive (AnsiSameText), so a field text "TRUE" counts as checked when ValueChecked is
// "True".
bool IsTrueText(const std::string& text, const std::string& checked) {
  return AnsiSameText(text, checked);
}

// Orders two cell values as the grid's sort does: empty first, numbers and dates by value, texts by text.
int CompareValues(const Variant& a, const Variant& b) {
  // Null or empty values sort before every other value, and two of them compare equal: null
  // against 5 gives -1.
  bool an = a.IsNullOrEmpty(), bn = b.IsNullOrEmpty();
  if (an || bn)
    return an == bn ? 0 : an ? -1 : 1;
  // Dates and booleans compare as numbers through AsFloat. A number against a text falls through
  // to a byte-wise comparison of their texts, so texts "10" and "9" give -1.
  bool anum = a.IsNumeric() || VarType(a) == varDate || VarType(a) == varBoolean;
  bool bnum = b.IsNumeric() || VarType(b) == varDate || VarType(b) == varBoolean;
  if (anum && bnum) {
    double x = a.AsFloat(), y = b.AsFloat();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  std::string x = a.AsString(), y = b.AsString();
  return x < y ? -1 : x > y ? 1 : 0;
}

// A static instance registers the describer during static initialisation; the describer returns
// true only for the two component types it recognises.
struct RegisterDump {
  RegisterDump() {
    RegisterDumpDescriber([](const TComponent* c, std::string& state) {
      if (auto* view = dynamic_cast<const TcxCustomGridTableView*>(c)) {
        state = view->Describe();
        return true;
      }
      if (auto* column = dynamic_cast<const TcxGridDBColumn*>(c)) {
        state = Quote(column->Caption()) + " Field=" + column->FieldName() + (column->Visible() ? "" : " hidden");
        if (column->SortOrder() != soNone)
          state += column->SortOrder() == soAscending ? " sorted asc" : " sorted desc";
        return true;
      }
      return false;
    });
  }
} gRegisterDump;

} // namespace

// --- TcxGridDBColumn -------------------------------------------------------------------------------------------

TcxGridDBColumn::TcxGridDBColumn(TComponent* AOwner) : TComponent(AOwner) {}

// Detaches from the view so that the view's column list never keeps a pointer to a destroyed
// column.
TcxGridDBColumn::~TcxGridDBColumn() {
  if (FView)
    FView->RemoveColumn(this);
}

// Position in the view's column list, which is the item index that DataController().Values takes;
// -1 when the column is in no view.
int TcxGridDBColumn::Index() const {
  if (!FView)
    return -1;
  auto& cols = FView->FColumns;
  return static_cast<int>(std::find(cols.begin(), cols.end(), this) - cols.begin());
}

// The caption follows only the first field name set: SetFieldName("Qty") on an empty caption gives
// "Qty", and a later SetFieldName("Price") keeps "Qty".
void TcxGridDBColumn::SetFieldName(const std::string& v) {
  FFieldName = v;
  if (FCaption.empty())
    FCaption = v;
}

// Returns null when there is no view, no active dataset or no field name. The cached field is
// reused only when it comes from the same dataset and still sits, under the same name, at the
// cached position; any other case searches by name.
TField* TcxGridDBColumn::Field() const {
  if (!FView)
    return nullptr;
  TDataSet* ds = FView->DataController().DataSet();
  if (!ds || !ds->Active() || FFieldName.empty())
    return nullptr;
  // Still the dataset's field of that name at that place (names are unique in a dataset): no search.
  if (FFoundIn == ds && FFoundAt >= 0 && FFoundAt < ds->FieldCount() && ds->Fields(FFoundAt) == FFound &&
      SameText(FFound->FieldName(), FFieldName))
    return FFound;
  // A miss stores -1 as the position, so the next call searches again rather than reusing the
  // miss.
  FFound = ds->FindField(FFieldName);
  FFoundIn = ds;
  FFoundAt = FFound ? FFound->Index() : -1;
  return FFound;
}

// Re-sorts at once. ClickHeader writes FSortOrder directly so that it can change several columns
// before running a single sort.
void TcxGridDBColumn::SetSortOrder(TcxDataSortOrder v) {
  FSortOrder = v;
  if (FView)
    FView->SortRows();
}

// `row` is a view row, translated through RowRecordIndex, so a sorted view shows the record at
// that sorted place. Checked in order: empty gives "", a checkbox gives "[x]" or "[ ]", a number
// with DisplayFormat is formatted, a date uses the field's mask or dd/mm/yyyy, and anything else
// gives AsString.
std::string TcxGridDBColumn::DisplayText(int row) const {
  if (!FView || row < 0 || row >= FView->RowCount())
    return {};
  Variant value = FView->DataController().Values(FView->RowRecordIndex(row), Index());
  if (value.IsNullOrEmpty())
    return {};
  if (FProperties.Kind == TcxEditKind::CheckBox)
    return IsTrueText(value.AsString(), FProperties.ValueChecked) ? "[x]" : "[ ]";
  if (!FProperties.DisplayFormat.empty() && value.IsNumeric())
    return FormatFloat(FProperties.DisplayFormat, value.AsFloat());
  if (TField* field = Field(); field && VarType(value) == varDate) {
    const std::string& mask = field->DisplayFormat();
    return FormatDateTime(mask.empty() ? "dd/mm/yyyy" : mask, value.AsDateTime());
  }
  return value.AsString();
}

// Only "Caption" is handled; returning false tells the caller the property name is not this
// column's.
bool TcxGridDBColumn::SetTextProp(const std::string& name, const std::string& value) {
  if (name != "Caption")
    return false;
  FCaption = value;
  return true;
}

bool TcxGridDBColumn::GetTextProp(const std::string& name, std::string& value) const {
  if (name != "Caption")
    return false;
  value = FCaption;
  return true;
}

// --- summaries -------------------------------------------------------------------------------------------------

TcxGridSummaryItem& TcxDataSummary::Add(TcxGridDBColumn* column, TcxSummaryKind kind, const std::string& format,
                                        const std::string& fieldName) {
  FItems.push_back({column, fieldName, kind, format});
  return FItems.back();
}

// Reads every record first, so the result covers the whole dataset and not only the rows read so
// far. skCount counts all records, empty ones included. The other kinds skip empty values: for 4,
// null and 8 the results are count 3, sum 12, average 6, min 4, max 8.
Variant TcxDataSummary::FooterSummaryValues(int index) const {
  const TcxGridSummaryItem& item = FItems.at(static_cast<std::size_t>(index));
  TDataSet* ds = FView->DataController().DataSet();
  const TReadingTurn turn(ds); // the rows summed hang together
  FView->FetchAllRecords();
  int count = FView->DataController().RecordCount();
  if (item.Kind == skCount)
    return Variant(count);
  // The item's own FieldName wins over its column's field name; an unknown name, or skNone, gives
  // Null.
  std::string name = !item.FieldName.empty() ? item.FieldName : item.Column ? item.Column->FieldName() : std::string();
  TField* field = ds && ds->Active() ? ds->FindField(name) : nullptr;
  if (!field || item.Kind == skNone)
    return Variant::Null();
  double sum = 0, best = 0;
  int n = 0;
  for (int r = 0; r < count; ++r) {
    const Variant& v = ds->RowValue(r, field);
    if (v.IsNullOrEmpty())
      continue;
    double x = v.AsFloat();
    // best starts from the first non-empty value, so the minimum of -3 and -7 is -7 and not a
    // starting 0.
    if (n == 0 || (item.Kind == skMin && x < best) || (item.Kind == skMax && x > best))
      best = x;
    sum += x;
    ++n;
  }
  // No non-empty value gives Null, which FooterSummaryTexts shows as an empty text.
  if (n == 0)
    return Variant::Null();
  switch (item.Kind) {
  case skSum:
    return Variant(sum);
  case skAverage:
    return Variant(sum / n);
  case skMin:
  case skMax:
    return Variant(best);
  default:
    return Variant::Null();
  }
}

// A format goes through FormatFloat, so a count formatted "0.00" shows, for example, "3.00".
std::string TcxDataSummary::FooterSummaryTexts(int index) const {
  const TcxGridSummaryItem& item = FItems.at(static_cast<std::size_t>(index));
  Variant v = FooterSummaryValues(index);
  if (v.IsNullOrEmpty())
    return {}; // a sum over no value shows nothing
  if (item.Format.empty())
    return v.AsString();
  return FormatFloat(item.Format, v.AsFloat());
}

// --- the data controller ---------------------------------------------------------------------------------------

void TcxGridDBDataController::SetDataSource(TDataSource* source) {
  // The view reloads only when LinkDataSource returns true.
  if (LinkDataSource(FLink, FView, source))
    FView->Reload();
}

// Zero without an active dataset; otherwise the dataset's current RowCount, which grows when
// FetchRecords reads more rows.
int TcxGridDBDataController::RecordCount() const {
  TDataSet* ds = FLink.DataSet();
  return ds && ds->Active() ? ds->RowCount() : 0;
}

// itemIndex is a view column index, not a dataset field index; the value comes through that
// column's Field. Out-of-range indexes and unbound columns give Null.
Variant TcxGridDBDataController::Values(int recordIndex, int itemIndex) const {
  TDataSet* ds = FLink.DataSet();
  if (!ds || !ds->Active() || recordIndex < 0 || recordIndex >= ds->RowCount() || itemIndex < 0 ||
      itemIndex >= FView->ColumnCount())
    return Variant::Null();
  TField* field = FView->Columns(itemIndex)->Field();
  return field ? ds->RowValue(recordIndex, field) : Variant::Null();
}

// A dataset record index (RecNo - 1), not a view row; FocusedRowIndex converts it.
int TcxGridDBDataController::FocusedRecordIndex() const {
  return FView->FFocusedRecord;
}

// An unknown record converts to row -1, which FocusRow ignores.
void TcxGridDBDataController::SetFocusedRecordIndex(int recordIndex) {
  FView->FocusRow(FView->RecordRow(recordIndex));
}

// Typed text is written into the field before the dataset posts; reversing the order would post
// the record without it.
void TcxGridDBDataController::Post() {
  FView->PostEditValue();
  if (TDataSet* ds = FLink.DataSet(); ds && (ds->State() == dsEdit || ds->State() == dsInsert))
    ds->Post();
}

// Drops the typed text without writing it, then cancels the dataset's edit or insert.
void TcxGridDBDataController::Cancel() {
  FView->FEditing = false;
  FView->FEditModified = false;
  if (TDataSet* ds = FLink.DataSet(); ds && (ds->State() == dsEdit || ds->State() == dsInsert))
    ds->Cancel();
}

void TcxGridDBDataController::TLink::ActiveChanged() {
  FView->Reload();
}
// FSyncing is set while FocusRow moves the dataset itself, so the view's own move neither reloads
// nor refocuses it.
void TcxGridDBDataController::TLink::DataSetChanged() {
  if (!FView->FSyncing)
    FView->Reload();
}
void TcxGridDBDataController::TLink::DataSetScrolled(int) {
  // Moving on may have read more rows: an unsorted view shows them as they are, a sorted one holds them all.
  if (!FView->FSyncing)
    FView->SyncFocusFromDataSet();
}
void TcxGridDBDataController::TLink::LayoutChanged() {
  FView->Reload();
}
// When the dataset asks for pending edits, the typed text is written into its field.
void TcxGridDBDataController::TLink::UpdateData() {
  FView->PostEditValue();
}

// --- TcxCustomGridTableView ------------------------------------------------------------------------------------

TcxCustomGridTableView::TcxCustomGridTableView(TComponent* AOwner) : TComponent(AOwner), FDataController(this) {
  // The summary needs the view for its columns, its dataset and FetchAllRecords.
  FDataController.FSummary.FView = this;
}

// Clears each column's back pointer first, so a column destroyed later does not call RemoveColumn
// on this view; the grid's levels and the data link are released as well.
TcxCustomGridTableView::~TcxCustomGridTableView() {
  for (TcxGridDBColumn* c : FColumns)
    c->FView = nullptr;
  FColumns.clear();
  if (FGrid)
    for (TcxGridLevel& level : FGrid->FLevels)
      if (level.GridView == this)
        level.GridView = nullptr;
  FDataController.FLink.SetDataSource(nullptr);
}

// When the linked data source is being removed, the link drops it before it goes, and the view
// reloads as empty.
void TcxCustomGridTableView::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove || !AComponent)
    return;
  if (AComponent == FDataController.DataSource()) {
    FDataController.FLink.SetDataSource(nullptr);
    Reload();
  }
}

// The new column is owned by the view's owner, or by the view when it has none.
TcxGridDBColumn* TcxCustomGridTableView::CreateColumn() {
  auto* column = new TcxGridDBColumn(Owner() ? Owner() : this);
  AddColumn(column);
  return column;
}

// Adding a column already in this view does nothing; a column from another view is moved here. The
// first column added becomes the focused column.
void TcxCustomGridTableView::AddColumn(TcxGridDBColumn* column) {
  if (column->FView == this)
    return;
  if (column->FView)
    column->FView->RemoveColumn(column);
  column->FView = this;
  FColumns.push_back(column);
  if (FFocusedColumn < 0)
    FFocusedColumn = 0;
}

// Keeps the same column focused when possible: with five columns, focused 3, removing index 1
// leaves focus at 2. Removing the focused column focuses the one after it, or the new last one;
// removing the only column leaves -1.
void TcxCustomGridTableView::RemoveColumn(TcxGridDBColumn* column) {
  auto it = std::find(FColumns.begin(), FColumns.end(), column);
  if (it == FColumns.end())
    return;
  int index = static_cast<int>(it - FColumns.begin());
  FColumns.erase(it);
  column->FView = nullptr;
  if (FFocusedColumn >= ColumnCount())
    FFocusedColumn = ColumnCount() - 1;
  else if (FFocusedColumn > index)
    --FFocusedColumn;
}

int TcxCustomGridTableView::VisibleColumnCount() const {
  return static_cast<int>(std::count_if(FColumns.begin(), FColumns.end(), [](auto* c) { return c->Visible(); }));
}

// Counts visible columns only: with A hidden, B and C shown, index 1 gives C. An index past the
// visible ones throws EListError.
TcxGridDBColumn* TcxCustomGridTableView::VisibleColumns(int index) const {
  for (TcxGridDBColumn* c : FColumns)
    if (c->Visible() && index-- == 0)
      return c;
  throw EListError("List index out of bounds");
}

// First column whose field name matches, ignoring case; null when none does.
TcxGridDBColumn* TcxCustomGridTableView::GetColumnByFieldName(const std::string& fieldName) const {
  for (TcxGridDBColumn* c : FColumns)
    if (AnsiSameText(c->FieldName(), fieldName))
      return c;
  return nullptr;
}

// A sorted view counts the record indexes taken at its last sort; an unsorted view counts the
// dataset's current records.
int TcxCustomGridTableView::RowCount() const {
  return FSorted ? static_cast<int>(FRows.size()) : FDataController.RecordCount();
}

// Unsorted, row and record are the same number; sorted, the row indexes FRows. Out of range gives
// -1.
int TcxCustomGridTableView::RowRecordIndex(int row) const {
  if (row < 0 || row >= RowCount())
    return -1;
  return FSorted ? FRows[static_cast<std::size_t>(row)] : row;
}

// A sorted view searches FRows linearly, so this costs one pass over the rows.
int TcxCustomGridTableView::RecordRow(int recordIndex) const {
  if (!FSorted)
    return recordIndex >= 0 && recordIndex < RowCount() ? recordIndex : -1;
  auto it = std::find(FRows.begin(), FRows.end(), recordIndex);
  return it == FRows.end() ? -1 : static_cast<int>(it - FRows.begin());
}

// Rows are fetched only when fewer than `count` have been read; the result tells whether `count`
// rows now exist.
bool TcxCustomGridTableView::FetchRecords(int count) {
  // The rows read show as they come (a sorted view holds every row already).
  if (TDataSet* ds = FDataController.DataSet(); ds && ds->Active() && !ds->AllFetched() && ds->RowCount() < count)
    ds->FetchRows(count);
  return RowCount() >= count;
}

// Asking for the largest int reads every remaining row.
void TcxCustomGridTableView::FetchAllRecords() {
  FetchRecords(std::numeric_limits<int>::max());
}

void TcxCustomGridTableView::Reload() {
  // Records that came or went shift the record indexes: the selection would point at other records. Rows read on
  // come after the others and shift none.
  TDataSet* ds = FDataController.DataSet();
  const bool active = ds && ds->Active();
  const std::uint64_t moves = active ? ds->RecordMoves() : 0;
  // The selection also goes when the dataset is missing or closed; rows appended by reading on
  // leave RecordMoves unchanged and keep it.
  if (!active || moves != FRecordMoves) {
    FSelected.clear();
    FAnchorRecord = -1;
  }
  FRecordMoves = moves;
  // Sorting comes before the focus sync, because SyncFocusFromDataSet checks the focused record
  // against RowCount, which a sorted view takes from FRows.
  SortRows();
  if (FEditing) {
    // Typed text is dropped once the dataset has left edit or insert mode, as it no longer has a
    // record to go into.
    if (!ds || ds->State() == dsBrowse || ds->State() == dsInactive) {
      FEditing = false;
      FEditModified = false;
    }
  }
  SyncFocusFromDataSet();
}

// Sort keys are taken in column order, not in the order they were set: with column 0 ascending and
// column 2 descending, rows sort by column 0, then by column 2 descending.
void TcxCustomGridTableView::SortRows() {
  std::vector<int> keys;
  for (int i = 0; i < ColumnCount(); ++i)
    if (FColumns[static_cast<std::size_t>(i)]->SortOrder() != soNone)
      keys.push_back(i);
  FSorted = !keys.empty();
  if (!FSorted) {
    FRows = {};
    return;
  }
  // Rows in another order than the dataset's are all of its rows; each row's sort values are read once, in the
  // dataset's order (a dataset that let rows go reads each chunk of them once), in one turn of reading.
  TDataSet* ds = FDataController.DataSet();
  const TReadingTurn turn(ds && ds->Active() ? ds : nullptr);
  if (ds && ds->Active() && !ds->AllFetched())
    ds->FetchAll();
  const int count = FDataController.RecordCount();
  const std::size_t width = keys.size();
  // A flat table of row × key: with two keys, record 3's second key is at 3 × 2 + 1 = 7.
  std::vector<Variant> values(static_cast<std::size_t>(count) * width);
  for (int r = 0; r < count; ++r)
    for (std::size_t k = 0; k < width; ++k)
      values[static_cast<std::size_t>(r) * width + k] = FDataController.Values(r, keys[k]);
  FRows.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    FRows[static_cast<std::size_t>(i)] = i;
  // Stable, and ties fall back to the record index, so equal rows keep the dataset's order.
  std::stable_sort(FRows.begin(), FRows.end(), [&](int a, int b) {
    for (std::size_t k = 0; k < width; ++k) {
      const int c = CompareValues(values[static_cast<std::size_t>(a) * width + k],
                                  values[static_cast<std::size_t>(b) * width + k]);
      if (c != 0)
        return FColumns[static_cast<std::size_t>(keys[k])]->SortOrder() == soAscending ? c < 0 : c > 0;
    }
    return a < b;
  });
}

// RecNo is 1-based, giving record RecNo - 1. A record past RowCount, or an inactive dataset, gives
// -1. The event fires only when the value changes.
void TcxCustomGridTableView::SyncFocusFromDataSet() {
  TDataSet* ds = FDataController.DataSet();
  int before = FFocusedRecord;
  FFocusedRecord = ds && ds->Active() && ds->RecNo() > 0 ? ds->RecNo() - 1 : -1;
  if (FFocusedRecord >= RowCount())
    FFocusedRecord = -1;
  if (before != FFocusedRecord && OnFocusedRecordChanged)
    OnFocusedRecordChanged(this, before, FFocusedRecord);
}

TcxGridDBColumn* TcxCustomGridTableView::FocusedColumn() const {
  return FFocusedColumn >= 0 && FFocusedColumn < ColumnCount() ? FColumns[static_cast<std::size_t>(FFocusedColumn)]
                                                               : nullptr;
}

void TcxCustomGridTableView::SetFocusedColumn(TcxGridDBColumn* column) {
  SetFocusedColumnIndex(column ? column->Index() : -1);
}

// Out-of-range indexes and the current index are ignored. The typed text is posted before focus
// moves, because PostEditValue writes into the focused column's field.
void TcxCustomGridTableView::SetFocusedColumnIndex(int index) {
  if (index < 0 || index >= ColumnCount() || index == FFocusedColumn)
    return;
  PostEditValue();
  FEditing = false;
  FFocusedColumn = index;
  if (OnFocusedItemChanged)
    OnFocusedItemChanged(this, FocusedColumn());
}

int TcxCustomGridTableView::FocusedRowIndex() const {
  return RecordRow(FFocusedRecord);
}

void TcxCustomGridTableView::SetFocusedRowIndex(int row) {
  FocusRow(row);
}

// Typed text is posted before the dataset moves. The focused record is read back from RecNo
// afterwards rather than assumed, so it is whatever record the dataset reports after the move.
void TcxCustomGridTableView::FocusRow(int row) {
  if (row < 0 || row >= RowCount())
    return;
  int record = RowRecordIndex(row);
  if (record == FFocusedRecord)
    return;
  TDataSet* ds = FDataController.DataSet();
  PostEditValue();
  FEditing = false;
  int before = FFocusedRecord;
  {
    ScopedValue syncing(FSyncing, true);
    ds->SetRecNo(record + 1); // posts an edited record first
  }
  FFocusedRecord = ds->RecNo() - 1;
  if (before != FFocusedRecord && OnFocusedRecordChanged)
    OnFocusedRecordChanged(this, before, FFocusedRecord);
}

// Entries follow selection order; the row is -1 when the record is no longer among the view's
// rows.
TcxGridRecord TcxCustomGridTableView::SelectedRecords(int index) const {
  int record = FSelected.at(static_cast<std::size_t>(index));
  return {RecordRow(record), record};
}

// An out-of-range row maps to record -1, which is never selected, so the answer is false.
bool TcxCustomGridTableView::IsRowSelected(int row) const {
  int record = RowRecordIndex(row);
  return std::find(FSelected.begin(), FSelected.end(), record) != FSelected.end();
}

// Selection holds record indexes, so it survives a re-sort; a record is never added twice.
void TcxCustomGridTableView::SelectRow(int row, bool on) {
  int record = RowRecordIndex(row);
  if (record < 0)
    return;
  auto it = std::find(FSelected.begin(), FSelected.end(), record);
  if (on && it == FSelected.end())
    FSelected.push_back(record);
  else if (!on && it != FSelected.end())
    FSelected.erase(it);
}

// The event fires only when something was actually deselected.
void TcxCustomGridTableView::ClearSelection() {
  if (FSelected.empty())
    return;
  FSelected.clear();
  if (OnSelectionChanged)
    OnSelectionChanged(this);
}

// Reads every record first so that all of them are selected; the event fires even when there are
// no rows.
void TcxCustomGridTableView::SelectAll() {
  FetchAllRecords();
  FSelected.clear();
  for (int row = 0; row < RowCount(); ++row)
    SelectRow(row, true);
  if (OnSelectionChanged)
    OnSelectionChanged(this);
}

// Every gate must allow editing: the view options, the column options, the column properties, the
// field, the dataset and the data link.
bool TcxCustomGridTableView::CanEditColumn(const TcxGridDBColumn* column) const {
  if (!column || !FOptionsData.Editing || !column->Options().Editing || column->Properties().ReadOnly)
    return false;
  TField* field = column->Field();
  TDataSet* ds = FDataController.DataSet();
  return field && field->CanModify() && ds && ds->CanModify() && !FDataController.FLink.ReadOnly();
}

// The column turns ascending unless it is ascending already. Without Shift, every other column's
// sort is cleared; with Shift it is added as a further key, but key order stays column order, so
// Shift-clicking column 0 after column 2 makes column 0 the primary key.
void TcxCustomGridTableView::ClickHeader(int column, TShiftState shift) {
  if (column < 0 || column >= ColumnCount())
    throw EListError("List index out of bounds (" + std::to_string(column) + ")");
  TcxGridDBColumn* c = Columns(column);
  if (c->Options().Sorting) {
    TcxDataSortOrder next = c->SortOrder() == soAscending ? soDescending : soAscending;
    if (!(shift & ssShift))
      for (TcxGridDBColumn* other : FColumns)
        other->FSortOrder = soNone;
    c->FSortOrder = next;
    SortRows();
  }
  if (OnColumnHeaderClick)
    OnColumnHeaderClick(this, c);
}

// Works on the dataset's current record, which ClickCell has focused beforehand. Anything other
// than ValueChecked, empty included, becomes ValueChecked. ImmediatePost posts the record at once.
void TcxCustomGridTableView::ToggleCheck(int row, int column) {
  TcxGridDBColumn* c = Columns(column);
  TField* field = c->Field();
  if (!CanEditColumn(c) || !field)
    return;
  TDataSet* ds = FDataController.DataSet();
  (void)row;
  if (ds->State() == dsBrowse)
    ds->Edit();
  bool checked = IsTrueText(field->Text(), c->Properties().ValueChecked);
  field->SetText(checked ? c->Properties().ValueUnchecked : c->Properties().ValueChecked);
  if (c->Properties().OnEditValueChanged)
    c->Properties().OnEditValueChanged(this);
  if (c->Properties().ImmediatePost && (ds->State() == dsEdit || ds->State() == dsInsert))
    ds->Post();
}

// The row is focused first, so pending text is posted and the dataset moved before selection,
// column focus and handlers run. An OnCellClick that sets handled stops the checkbox toggle.
void TcxCustomGridTableView::ClickCell(int row, int column, TShiftState shift) {
  if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount())
    throw EListError("List index out of bounds (" + std::to_string(row) + ", " + std::to_string(column) + ")");
  bool handled = false;
  FocusRow(row);
  if (FOptionsSelection.MultiSelect) {
    if (shift & ssCtrl) {
      SelectRow(row, !IsRowSelected(row));
    } else if ((shift & ssShift) && FAnchorRecord >= 0 && RecordRow(FAnchorRecord) >= 0) {
      int from = RecordRow(FAnchorRecord);
      FSelected.clear();
      for (int r = from; r != row; r += from < row ? 1 : -1)
        SelectRow(r, true);
      SelectRow(row, true);
    } else {
      FSelected.clear();
      SelectRow(row, true);
    }
    // Shift-clicks keep the anchor, so repeated Shift-clicks all extend from the same start.
    if (!(shift & ssShift))
      FAnchorRecord = RowRecordIndex(row);
    if (OnSelectionChanged)
      OnSelectionChanged(this);
  }
  if (Columns(column)->Options().Focusing)
    SetFocusedColumnIndex(column);
  if (OnCellClick)
    OnCellClick(this, Columns(column), shift, handled);
  if (!handled && Columns(column)->Properties().Kind == TcxEditKind::CheckBox)
    ToggleCheck(row, column);
}

void TcxCustomGridTableView::DblClickCell(int row, int column) {
  ClickCell(row, column);
  bool handled = false;
  // OnDblClick runs only when OnCellDblClick has not set handled.
  if (OnCellDblClick)
    OnCellDblClick(this, Columns(column), 0, handled);
  if (!handled && OnDblClick)
    OnDblClick(this);
}

// Colours apply in order: the even or odd row style, then the column's ContentColor, then the
// selection highlight. OnCustomDrawCell sees the result last. Without MultiSelect, the focused row
// counts as selected.
TcxGridCellDraw TcxCustomGridTableView::CellDraw(int row, int column) {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
    throw EListError("List index out of bounds (" + std::to_string(row) + ", " + std::to_string(column) + ")");
  TcxGridCellDraw cell;
  cell.Row = row;
  cell.RecordIndex = RowRecordIndex(row);
  cell.Column = Columns(column);
  cell.Focused = cell.RecordIndex == FFocusedRecord;
  cell.Selected = FOptionsSelection.MultiSelect ? IsRowSelected(row) : cell.Focused;
  // Parity follows the view row, so row 0 uses ContentEven whatever record is sorted there.
  if (const TcxStyle* linha = row % 2 == 0 ? FStyles.ContentEven : FStyles.ContentOdd) {
    cell.Color = linha->Color();
    cell.TextColor = linha->TextColor();
  }
  if (cell.Column->ContentColor() != clNone)
    cell.Color = cell.Column->ContentColor();
  if (cell.Selected) {
    cell.Color = clHighlight;
    cell.TextColor = clWhite;
  }
  bool done = false;
  if (OnCustomDrawCell)
    OnCustomDrawCell(this, cell, done);
  return cell;
}

void TcxCustomGridTableView::ClickCellButton(int row, int column) {
  ClickCell(row, column);
  TcxGridDBColumn* c = Columns(column);
  // The button handler runs only when the column can be edited.
  if (c->Properties().Kind == TcxEditKind::Button && c->Properties().OnButtonClick && CanEditColumn(c))
    c->Properties().OnButtonClick(c);
}

// Only modified typed text is written. The flag is cleared before the handlers run, so a throwing
// OnNewLookupDisplayText ends editing, discards the text and rethrows, with nothing written.
// FEditing stays true afterwards; callers clear it.
void TcxCustomGridTableView::PostEditValue() {
  if (!FEditing || !FEditModified)
    return;
  FEditModified = false;
  TcxGridDBColumn* c = FocusedColumn();
  TField* field = c ? c->Field() : nullptr;
  if (!field)
    return;
  if (c->Properties().OnNewLookupDisplayText) {
    try {
      c->Properties().OnNewLookupDisplayText(this, FEditText);
    } catch (...) {
      FEditing = false;
      FEditText.clear();
      throw;
    }
  }
  field->SetText(FEditText);
  if (c->Properties().OnEditValueChanged)
    c->Properties().OnEditValueChanged(this);
}

// A handled key is set to 0; keys returned early stay unchanged for the caller.
void TcxCustomGridTableView::KeyDown(Word& Key, TShiftState Shift) {
  TDataSet* ds = FDataController.DataSet();
  int row = FocusedRowIndex();
  // Skips hidden and non-focusable columns; returns false when no such column is left in that
  // direction.
  auto moveColumn = [&](int step) {
    int i = FFocusedColumn + step;
    while (i >= 0 && i < ColumnCount() && (!Columns(i)->Visible() || !Columns(i)->Options().Focusing))
      i += step;
    if (i >= 0 && i < ColumnCount()) {
      SetFocusedColumnIndex(i);
      return true;
    }
    return false;
  };
  switch (Key) {
  case VK_LEFT:
    moveColumn(-1);
    break;
  case VK_RIGHT:
    moveColumn(1);
    break;
  case VK_UP:
  case VK_DOWN:
  case VK_PRIOR:
  case VK_NEXT: {
    // Page up and down move 10 rows. Moving down first reads rows up to the target: Down from row
    // 4 fetches 6 rows, so row 5 exists.
    int step = Key == VK_UP ? -1 : Key == VK_DOWN ? 1 : Key == VK_PRIOR ? -10 : 10;
    if (step > 0)
      FetchRecords(row + step + 1);
    // Clamped to the rows present; with no focused row (-1), both Up and Down land on row 0.
    int target = std::clamp(row + step, 0, std::max(0, RowCount() - 1));
    // Shift selects only the rows moved from and to, not the rows between them on a page move.
    if (FOptionsSelection.MultiSelect && (Shift & ssShift) && row >= 0) {
      SelectRow(row, true);
      SelectRow(target, true);
    }
    PostEditValue();
    FEditing = false;
    if (target != row)
      FocusRow(target);
    break;
  }
  case VK_HOME:
    if (Shift & ssCtrl)
      FocusRow(0);
    else
      SetFocusedColumnIndex(0);
    break;
  case VK_END:
    if (Shift & ssCtrl) {
      FetchAllRecords();
      FocusRow(RowCount() - 1);
    } else
      SetFocusedColumnIndex(ColumnCount() - 1);
    break;
  case VK_TAB:
    if (!FOptionsBehavior.FocusCellOnTab)
      return;
    // Tab past the last focusable column moves to the next row, when one exists after reading, and
    // sets column 0 directly, without OnFocusedItemChanged. Shift+Tab stops at the first column.
    if (!moveColumn((Shift & ssShift) ? -1 : 1) && !(Shift & ssShift) && FetchRecords(row + 2)) {
      FocusRow(row + 1);
      FFocusedColumn = 0;
    }
    break;
  case VK_INSERT:
    // Inserting needs the view option and an active, modifiable dataset; otherwise the key stays
    // unhandled.
    if (!FOptionsData.Inserting || !ds || !ds->Active() || !ds->CanModify())
      return;
    ds->Insert();
    break;
  case VK_DELETE:
    // Deleting needs Ctrl+Delete and a non-empty dataset; with DeletingConfirmation on, only OK on
    // the dialog deletes.
    if (!(Shift & ssCtrl) || !FOptionsData.Deleting || !ds || !ds->Active() || ds->IsEmpty())
      return;
    if (!FOptionsData.DeletingConfirmation ||
        MessageDlg(cxGetResourceString("scxGridDeletingFocusedConfirmationText"), mtConfirmation, mbOKCancel) == mrOk)
      ds->Delete();
    break;
  // The first Escape drops typed text; the next one cancels the dataset's edit or insert. With
  // neither pending, the key stays unhandled.
  case VK_ESCAPE:
    if (FEditing) {
      FEditing = false;
      FEditModified = false;
    } else if (ds && (ds->State() == dsEdit || ds->State() == dsInsert)) {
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

// Enter posts the typed text and, with GoToNextCellOnEnter, acts as Tab; this also leaves
// FocusCellOnTab set to true for later keys. Space toggles a checkbox column. Other control
// characters except backspace pass through unhandled.
void TcxCustomGridTableView::KeyPress(TChar& Key) {
  TcxGridDBColumn* column = FocusedColumn();
  if (Key == 13) {
    PostEditValue();
    FEditing = false;
    if (FOptionsBehavior.GoToNextCellOnEnter) {
      Word k = VK_TAB;
      FOptionsBehavior.FocusCellOnTab = true;
      KeyDown(k, 0);
    }
    Key = 0;
    return;
  }
  if (Key == ' ' && column && column->Properties().Kind == TcxEditKind::CheckBox) {
    ToggleCheck(FocusedRowIndex(), FFocusedColumn);
    Key = 0;
    return;
  }
  if (Key < 32 && Key != 8)
    return;
  // A printable key on a column that cannot be edited is swallowed.
  if (!CanEditColumn(column)) {
    Key = 0;
    return;
  }
  TDataSet* ds = FDataController.DataSet();
  // An empty dataset appends a record for the first key; otherwise the current record goes into
  // edit.
  if (ds->State() == dsBrowse) {
    if (ds->IsEmpty())
      ds->Append();
    else
      ds->Edit();
  }
  // The first key starts new text that replaces the field's value rather than extending it.
  if (!FEditing) {
    FEditing = true;
    FEditText.clear();
  }
  if (Key == 8) {
    // Backspace removes one whole character through SplitChars, not one byte.
    auto chars = SplitChars(FEditText);
    if (!chars.empty())
      chars.pop_back();
    FEditText = JoinChars(chars, 0, chars.size());
  } else {
    FEditText += EncodeChar(Key);
  }
  FEditModified = true;
  Key = 0;
}

// Gives one line such as "Columns=Name|Qty(hidden) Rows=3 FocusedColumn=Name FocusedRow=0". Footer
// texts are included only when the footer is shown, and computing them reads every record.
std::string TcxCustomGridTableView::Describe() const {
  std::string s = "Columns=";
  for (int i = 0; i < ColumnCount(); ++i) {
    const TcxGridDBColumn* c = Columns(i);
    s += (i ? "|" : "") + c->Caption() + (c->Visible() ? "" : "(hidden)");
  }
  s += " Rows=" + std::to_string(RowCount());
  if (RowCount() == 0)
    s += " " + cxGetResourceString("scxGridNoDataInfoText");
  if (FocusedColumn())
    s += " FocusedColumn=" + FocusedColumn()->Caption();
  s += " FocusedRow=" + std::to_string(FocusedRowIndex());
  if (FOptionsSelection.MultiSelect)
    s += " Selected=" + std::to_string(SelectedRecordCount());
  if (FOptionsView.Footer && !FDataController.Summary().FooterSummaryItems().empty()) {
    s += " Footer=";
    for (int i = 0; i < static_cast<int>(FDataController.Summary().FooterSummaryItems().size()); ++i)
      s += (i ? "|" : "") + FDataController.Summary().FooterSummaryTexts(i);
  }
  return s;
}

// --- banded view -----------------------------------------------------------------------------------------------

TcxGridBand& TcxGridDBBandedTableView::AddBand(const std::string& caption) {
  // A band starts with the given caption, the value true, 0, clBtnFace and clWindowText.
  FBands.push_back(TcxGridBand{caption, true, 0, clBtnFace, clWindowText});
  return FBands.back();
}

// The band index is set before the column joins the view.
TcxGridDBBandedColumn* TcxGridDBBandedTableView::CreateColumn(int bandIndex) {
  auto* column = new TcxGridDBBandedColumn(Owner() ? Owner() : this);
  column->SetBandIndex(bandIndex);
  AddColumn(column);
  return column;
}

// --- TcxGrid ---------------------------------------------------------------------------------------------------

TcxGrid::TcxGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
}

// Clears each view's grid pointer so a view destroyed later does not touch this grid's levels.
TcxGrid::~TcxGrid() {
  for (TcxGridLevel& level : FLevels)
    if (level.GridView)
      level.GridView->FGrid = nullptr;
}

// A level may hold no view; a given view is tied back to this grid.
TcxGridLevel& TcxGrid::AddLevel(TcxCustomGridTableView* view) {
  FLevels.push_back(TcxGridLevel{view, {}});
  if (view)
    view->FGrid = this;
  return FLevels.back();
}

// The first level that has a view; the grid's keys, exits and dumps all go to it.
TcxCustomGridTableView* TcxGrid::ActiveView() const {
  for (const TcxGridLevel& level : FLevels)
    if (level.GridView)
      return level.GridView;
  return nullptr;
}

// The grid takes the Tab key for itself only when its view moves between cells on Tab.
bool TcxGrid::WantsTab() const {
  TcxCustomGridTableView* view = ActiveView();
  return view && view->OptionsBehavior().FocusCellOnTab;
}

void TcxGrid::DefaultKeyDown(Word& Key, TShiftState Shift) {
  if (TcxCustomGridTableView* view = ActiveView())
    view->KeyDown(Key, Shift);
}

void TcxGrid::DefaultKeyPress(TChar& Key) {
  if (TcxCustomGridTableView* view = ActiveView())
    view->KeyPress(Key);
}

// Leaving the grid writes the typed text into its field before the base exit handling runs.
void TcxGrid::DoExit() {
  if (TcxCustomGridTableView* view = ActiveView()) {
    view->PostEditValue();
    view->FEditing = false;
  }
  TCustomControl::DoExit();
}

void TcxGrid::DblClick() {
  TCustomControl::DblClick();
  if (TcxCustomGridTableView* view = ActiveView(); view && view->OnDblClick)
    view->OnDblClick(view);
}

std::string TcxGrid::DumpState() const {
  TcxCustomGridTableView* view = ActiveView();
  return view ? "View=" + view->Name() : std::string("View=(none)");
}

} // namespace kelda
