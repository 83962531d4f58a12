#pragma once
// The grid pack's table view and banded table view over a data source, without pixels: columns (caption,
// field, width, visibility, sort order, editability and edit properties), bands, the focused column and
// row, the selection of several rows in selection order, footer summaries with format masks, and header,
// cell and double clicks. The data controller reads the dataset's records; focusing a row moves the
// dataset to it, and the dataset's moves move the focus.

#include "platform/classes/component_ref.h"
#include "platform/db/data_source.h"
#include "platform/grid/cxstyles.h"
#include "platform/sys/variant.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/stdctrls.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelda {

class TcxGrid;
class TcxCustomGridTableView;
class TcxGridDBColumn;

enum class TcxDataSortOrder { soNone, soAscending, soDescending };
using enum TcxDataSortOrder;

enum class TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };
using enum TcxSummaryKind;

// What a column edits its values with. A check box column shows ValueChecked / ValueUnchecked as ticks;
// with ImmediatePost a click writes and posts at once.
enum class TcxEditKind { Text, CheckBox, Date, Button, ComboBox, Currency, Memo };

struct TcxColumnProperties {
  TcxEditKind Kind = TcxEditKind::Text;
  std::string ValueChecked = "1";
  std::string ValueUnchecked = "0";
  bool ImmediatePost = false;
  bool ReadOnly = false;
  std::string DisplayFormat;      // numbers: FormatFloat mask
  std::vector<std::string> Items; // combo box
  TNotifyEvent OnButtonClick;     // button edit
  // After a typed text or a toggle reached the field (the view is the sender).
  TNotifyEvent OnEditValueChanged;
  // A typed text about to reach the field: raising refuses it (the typing is dropped, the field keeps its
  // value) and the exception goes on to the caller.
  std::function<void(TObject* Sender, const std::string& Text)> OnNewLookupDisplayText;
};

struct TcxColumnOptions {
  bool Editing = true;
  bool Focusing = true;
  bool Sorting = true;
  bool Moving = true;
};

class TcxGridBand {
public:
  std::string Caption;
  bool Visible = true;
  int Width = 0;
  TColor Color = clBtnFace;
  TColor TextColor = clWindowText;
};

class TcxGridDBColumn : public TComponent, public TTextProperties {
public:
  explicit TcxGridDBColumn(TComponent* AOwner);
  ~TcxGridDBColumn() override;
  const char* ClassName() const override { return "TcxGridDBColumn"; }

  TcxCustomGridTableView* GridView() const { return FView; }
  // Position among the view's columns.
  int Index() const;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; }
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& v);
  TField* Field() const;
  int Width() const { return FWidth; }
  void SetWidth(int v) { FWidth = v; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) { FVisible = v; }
  TcxDataSortOrder SortOrder() const { return FSortOrder; }
  void SetSortOrder(TcxDataSortOrder v);
  TAlignment HeaderAlignment() const { return FHeaderAlignment; }
  void SetHeaderAlignment(TAlignment v) { FHeaderAlignment = v; }
  TcxColumnOptions& Options() { return FOptions; }
  const TcxColumnOptions& Options() const { return FOptions; }
  TcxColumnProperties& Properties() { return FProperties; }
  const TcxColumnProperties& Properties() const { return FProperties; }
  // The background of the column's cells (its content style); clNone keeps the row's.
  TColor ContentColor() const { return FContentColor; }
  void SetContentColor(TColor v) { FContentColor = v; }
  // Banded views: the band the column sits in.
  int BandIndex() const { return FBandIndex; }
  void SetBandIndex(int v) { FBandIndex = v; }

  // The text a row of the view shows in this column.
  std::string DisplayText(int row) const;

  bool SetTextProp(const std::string& name, const std::string& value) override;
  bool GetTextProp(const std::string& name, std::string& value) const override;

private:
  friend class TcxCustomGridTableView;
  TcxCustomGridTableView* FView = nullptr;
  std::string FCaption;
  std::string FFieldName;
  // The field found last, and where: a grid reads it for every cell it shows.
  mutable const TDataSet* FFoundIn = nullptr;
  mutable TField* FFound = nullptr;
  mutable int FFoundAt = -1;
  int FWidth = 64;
  bool FVisible = true;
  TcxDataSortOrder FSortOrder = soNone;
  TAlignment FHeaderAlignment = taLeftJustify;
  TcxColumnOptions FOptions;
  TcxColumnProperties FProperties;
  TColor FContentColor = clNone;
  int FBandIndex = 0;
};

class TcxGridDBBandedColumn : public TcxGridDBColumn {
public:
  using TcxGridDBColumn::TcxGridDBColumn;
  const char* ClassName() const override { return "TcxGridDBBandedColumn"; }
};

struct TcxGridSummaryItem {
  TcxGridDBColumn* Column = nullptr; // where the footer shows it
  std::string FieldName;             // the field summed; the column's when empty
  TcxSummaryKind Kind = skCount;
  std::string Format; // FormatFloat mask ("Total:,0", "###,###,##0")
};

// The footer summaries of a view's data controller.
class TcxDataSummary {
public:
  std::vector<TcxGridSummaryItem>& FooterSummaryItems() { return FItems; }
  const std::vector<TcxGridSummaryItem>& FooterSummaryItems() const { return FItems; }
  TcxGridSummaryItem& Add(TcxGridDBColumn* column, TcxSummaryKind kind, const std::string& format,
                          const std::string& fieldName = {});
  // The computed value of each item (Null for a sum over no number), and its text through the mask.
  Variant FooterSummaryValues(int index) const;
  std::string FooterSummaryTexts(int index) const;

private:
  friend class TcxCustomGridTableView;
  TcxCustomGridTableView* FView = nullptr;
  std::vector<TcxGridSummaryItem> FItems;
};

// The records of the view's data source, in the dataset's order (record indexes count from 0).
class TcxGridDBDataController {
public:
  TDataSource* DataSource() const { return FLink.DataSource(); }
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const { return FLink.DataSet(); }
  const std::string& KeyFieldNames() const { return FKeyFieldNames; }
  void SetKeyFieldNames(const std::string& v) { FKeyFieldNames = v; }
  int RecordCount() const;
  // The value of a column (by its index in the view) on a record.
  Variant Values(int recordIndex, int itemIndex) const;
  int FocusedRecordIndex() const;
  void SetFocusedRecordIndex(int recordIndex);
  TcxDataSummary& Summary() { return FSummary; }
  const TcxDataSummary& Summary() const { return FSummary; }
  void Post();
  void Cancel();

private:
  friend class TcxCustomGridTableView;
  class TLink : public TDataLink {
  public:
    explicit TLink(TcxCustomGridTableView* view) : FView(view) {}

  protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int) override;
    void LayoutChanged() override;
    void UpdateData() override;

  private:
    TcxCustomGridTableView* FView;
  };
  explicit TcxGridDBDataController(TcxCustomGridTableView* view) : FView(view), FLink(view) {}
  TcxCustomGridTableView* FView;
  TLink FLink;
  std::string FKeyFieldNames;
  TcxDataSummary FSummary;
};

struct TcxGridOptionsData {
  bool Editing = true;
  bool Inserting = true;
  bool Deleting = true;
  bool DeletingConfirmation = true;
  bool Appending = false;
};

struct TcxGridOptionsSelection {
  bool MultiSelect = false;
  bool CellSelect = true;
  bool HideFocusRect = false;
};

struct TcxGridOptionsView {
  bool Footer = false;
  bool GroupByBox = true;
  bool Header = true;
  bool ColumnAutoWidth = false;
  bool Indicator = false;
};

struct TcxGridOptionsBehavior {
  bool FocusCellOnTab = false;
  bool GoToNextCellOnEnter = false;
  bool ImmediateEditor = true;
};

// The styles of a view's rows: the even rows (the first is row 0) and the odd ones; none keeps the window's
// colours.
struct TcxGridTableViewStyles {
  TcxStyle* ContentEven = nullptr;
  TcxStyle* ContentOdd = nullptr;
};

// A row of the view: its position in the view and the record it shows.
struct TcxGridRecord {
  int Index = -1;       // row in the view's (sorted) order
  int RecordIndex = -1; // record in the data controller
};

// A cell about to be drawn: a custom-draw handler may change its colours (or draw it itself: Done).
struct TcxGridCellDraw {
  int Row = -1;
  int RecordIndex = -1;
  TcxGridDBColumn* Column = nullptr;
  bool Selected = false;
  bool Focused = false;
  TColor Color = clWindow;
  TColor TextColor = clWindowText;
};

using TcxGridColumnEvent = std::function<void(TObject* Sender, TcxGridDBColumn* Column)>;
using TcxGridCustomDrawCellEvent = std::function<void(TObject* Sender, TcxGridCellDraw& Cell, bool& Done)>;
using TcxGridCellClickEvent =
    std::function<void(TObject* Sender, TcxGridDBColumn* Column, TShiftState Shift, bool& Handled)>;
using TcxGridFocusedRecordChangedEvent =
    std::function<void(TObject* Sender, int PrevRecordIndex, int FocusedRecordIndex)>;

class TcxCustomGridTableView : public TComponent {
public:
  explicit TcxCustomGridTableView(TComponent* AOwner);
  ~TcxCustomGridTableView() override;
  const char* ClassName() const override { return "TcxCustomGridTableView"; }

  TcxGrid* Control() const { return FGrid; }
  TcxGridDBDataController& DataController() { return FDataController; }
  const TcxGridDBDataController& DataController() const { return FDataController; }
  TcxGridOptionsData& OptionsData() { return FOptionsData; }
  TcxGridOptionsSelection& OptionsSelection() { return FOptionsSelection; }
  TcxGridOptionsView& OptionsView() { return FOptionsView; }
  TcxGridOptionsBehavior& OptionsBehavior() { return FOptionsBehavior; }
  const TcxGridOptionsData& OptionsData() const { return FOptionsData; }
  const TcxGridOptionsSelection& OptionsSelection() const { return FOptionsSelection; }
  const TcxGridOptionsView& OptionsView() const { return FOptionsView; }
  TcxGridTableViewStyles& Styles() { return FStyles; }
  const TcxGridTableViewStyles& Styles() const { return FStyles; }

  // Columns, owned by the view's owner (the form), in the view's order.
  int ColumnCount() const { return static_cast<int>(FColumns.size()); }
  TcxGridDBColumn* Columns(int index) const { return FColumns.at(static_cast<std::size_t>(index)); }
  int VisibleColumnCount() const;
  TcxGridDBColumn* VisibleColumns(int index) const;
  TcxGridDBColumn* CreateColumn();
  TcxGridDBColumn* GetColumnByFieldName(const std::string& fieldName) const;
  void AddColumn(TcxGridDBColumn* column);
  void RemoveColumn(TcxGridDBColumn* column);

  // Rows in the view's order (sorted by the columns' sort orders, else the dataset's order): the records the
  // dataset has, whoever read them and however; of a dataset that reads its rows as they are needed, those it has
  // read so far (moving down past the last reads more; a sort, a footer summary, selecting all and Ctrl+End read
  // them all).
  int RowCount() const;
  // Reads rows of the dataset until the view has `count` (false when it has fewer), or every row, for whoever
  // goes through them.
  bool FetchRecords(int count);
  void FetchAllRecords();
  int RowRecordIndex(int row) const;
  int RecordRow(int recordIndex) const;

  // The controller: focus and selection.
  TcxGridDBColumn* FocusedColumn() const;
  int FocusedColumnIndex() const { return FFocusedColumn; }
  void SetFocusedColumn(TcxGridDBColumn* column);
  void SetFocusedColumnIndex(int index);
  int FocusedRowIndex() const;
  void SetFocusedRowIndex(int row);
  int SelectedRecordCount() const { return static_cast<int>(FSelected.size()); }
  // The selected rows in the order they were selected.
  TcxGridRecord SelectedRecords(int index) const;
  int SelectedRowCount() const { return SelectedRecordCount(); }
  bool IsRowSelected(int row) const;
  void ClearSelection();
  void SelectAll();

  // What a person does. Header clicks sort by the column (ascending, then alternating) unless the column
  // or view forbids it, and raise OnColumnHeaderClick. A cell click focuses the row and column, extends the
  // selection with Ctrl (toggle) or Shift (range), and toggles a check box column.
  void ClickHeader(int column, TShiftState shift = 0);
  void ClickCell(int row, int column, TShiftState shift = 0);
  void DblClickCell(int row, int column);
  // Clicks the button of a button-edit cell: the cell takes the focus, then the column's OnButtonClick
  // runs (with the column as sender) when the cell may be edited.
  void ClickCellButton(int row, int column);

  TcxGridColumnEvent OnColumnHeaderClick;
  TcxGridCellClickEvent OnCellClick;
  TcxGridCellClickEvent OnCellDblClick;
  TNotifyEvent OnDblClick;
  TcxGridFocusedRecordChangedEvent OnFocusedRecordChanged;
  TNotifyEvent OnSelectionChanged;
  TcxGridColumnEvent OnFocusedItemChanged;
  TcxGridCustomDrawCellEvent OnCustomDrawCell;

  // How a cell is drawn: selected rows in the highlight colours, then what OnCustomDrawCell makes of it.
  TcxGridCellDraw CellDraw(int row, int column);

  // Key behaviour while the grid has the focus.
  void KeyDown(Word& Key, TShiftState Shift);
  void KeyPress(TChar& Key);
  // The text being typed into the focused cell, before it reaches the field.
  bool Editing() const { return FEditing; }
  const std::string& EditText() const { return FEditText; }
  // Writes the cell being edited into its field.
  void PostEditValue();

  std::string Describe() const;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TcxGrid;
  friend class TcxGridDBDataController;
  friend class TcxDataSummary;
  friend class TcxGridDBColumn;
  void Reload();
  void SortRows();
  void SyncFocusFromDataSet();
  void FocusRow(int row);
  void ToggleCheck(int row, int column);
  bool CanEditColumn(const TcxGridDBColumn* column) const;
  void SelectRow(int row, bool on);

  ComponentRef<TcxGrid> FGrid;
  TcxGridDBDataController FDataController;
  TcxGridOptionsData FOptionsData;
  TcxGridOptionsSelection FOptionsSelection;
  TcxGridOptionsView FOptionsView;
  TcxGridOptionsBehavior FOptionsBehavior;
  TcxGridTableViewStyles FStyles;
  std::vector<TcxGridDBColumn*> FColumns;
  // Sorted: the record index of each row; else the rows are the dataset's records in its order.
  bool FSorted = false;
  std::vector<int> FRows;
  std::uint64_t FRecordMoves = 0; // the dataset's, when the rows were last laid out
  int FFocusedColumn = -1;
  int FFocusedRecord = -1;
  std::vector<int> FSelected; // record indexes in selection order
  int FAnchorRecord = -1;
  bool FEditing = false;
  bool FEditModified = false;
  std::string FEditText;
  bool FSyncing = false;
};

class TcxGridDBTableView : public TcxCustomGridTableView {
public:
  using TcxCustomGridTableView::TcxCustomGridTableView;
  const char* ClassName() const override { return "TcxGridDBTableView"; }
};

class TcxGridDBBandedTableView : public TcxCustomGridTableView {
public:
  using TcxCustomGridTableView::TcxCustomGridTableView;
  const char* ClassName() const override { return "TcxGridDBBandedTableView"; }

  std::vector<TcxGridBand>& Bands() { return FBands; }
  const std::vector<TcxGridBand>& Bands() const { return FBands; }
  TcxGridBand& AddBand(const std::string& caption);
  TcxGridDBBandedColumn* CreateColumn(int bandIndex = 0);

private:
  std::vector<TcxGridBand> FBands;
};

class TcxGridLevel {
public:
  ComponentRef<TcxCustomGridTableView> GridView;
  std::string Caption;
};

// The grid control: it shows its active level's view and passes the keys it gets to that view.
class TcxGrid : public TCustomControl {
public:
  explicit TcxGrid(TComponent* AOwner);
  ~TcxGrid() override;
  const char* ClassName() const override { return "TcxGrid"; }

  TcxGridLevel& AddLevel(TcxCustomGridTableView* view);
  int LevelCount() const { return static_cast<int>(FLevels.size()); }
  TcxGridLevel& Levels(int index) { return FLevels.at(static_cast<std::size_t>(index)); }
  TcxCustomGridTableView* ActiveView() const;
  TcxCustomGridTableView* FocusedView() const { return ActiveView(); }

  bool FocusOnClick() const override { return true; }
  bool AcceptsText() const override { return true; }
  bool WantsArrows() const override { return true; }
  bool WantsTab() const override;
  void DefaultKeyDown(Word& Key, TShiftState Shift) override;
  void DefaultKeyPress(TChar& Key) override;
  void DoExit() override;
  void DblClick() override;
  std::string DumpState() const override;

private:
  friend class TcxCustomGridTableView;
  std::vector<TcxGridLevel> FLevels;
};

} // namespace kelda
