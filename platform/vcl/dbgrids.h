#pragma once
// The data grid: one row per record of its data source's dataset, one column per field (the columns it
// was given, or one per visible field), a selected column, title clicks, typing into the current cell,
// and the selection of several rows.

#include "platform/db/data_source.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/stdctrls.h"

#include <string>
#include <vector>

namespace kelda {

class TDBGrid;

enum TDBGridOption : unsigned {
  dgEditing = 1u << 0,
  dgAlwaysShowEditor = 1u << 1,
  dgTitles = 1u << 2,
  dgIndicator = 1u << 3,
  dgColumnResize = 1u << 4,
  dgColLines = 1u << 5,
  dgRowLines = 1u << 6,
  dgTabs = 1u << 7,
  dgRowSelect = 1u << 8,
  dgAlwaysShowSelection = 1u << 9,
  dgConfirmDelete = 1u << 10,
  dgCancelOnExit = 1u << 11,
  dgMultiSelect = 1u << 12,
};
using TDBGridOptions = unsigned;

struct TColumnTitle {
  std::string Caption;
  TAlignment Alignment = taLeftJustify;
  TColor Color = clBtnFace;
  TFont Font;
};

class TColumn {
public:
  explicit TColumn(TDBGrid* grid) : FGrid(grid) {}
  TDBGrid* Grid() const { return FGrid; }
  int Index() const;

  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& v) { FFieldName = v; }
  // The grid's dataset field of that name; null when the dataset is closed or has none.
  TField* Field() const;
  TColumnTitle& Title() { return FTitle; }
  const TColumnTitle& Title() const { return FTitle; }
  int Width() const { return FWidth; }
  void SetWidth(int v) { FWidth = v; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) { FVisible = v; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) { FAlignment = v; }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; }
  TLineList& PickList() { return FPickList; }

private:
  TDBGrid* FGrid;
  std::string FFieldName;
  TColumnTitle FTitle;
  int FWidth = 64;
  bool FVisible = true;
  bool FReadOnly = false;
  TAlignment FAlignment = taLeftJustify;
  TColor FColor = clWindow;
  TLineList FPickList;
};

// The rows selected in a multi-select grid, by bookmark, in the dataset's order.
class TBookmarkList {
public:
  explicit TBookmarkList(TDBGrid* grid) : FGrid(grid) {}
  int Count() const { return static_cast<int>(FItems.size()); }
  const TBookmark& Items(int index) const { return FItems.at(static_cast<std::size_t>(index)); }
  bool CurrentRowSelected() const;
  void SetCurrentRowSelected(bool v);
  void Clear() { FItems.clear(); }
  // Drops bookmarks of records that are gone.
  void Refresh();
  bool Find(const TBookmark& b) const;

private:
  TDBGrid* FGrid;
  std::vector<TBookmark> FItems;
};

using TDBGridClickEvent = std::function<void(TColumn* Column)>;
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;

class TDBGrid : public TCustomControl {
public:
  explicit TDBGrid(TComponent* AOwner);
  ~TDBGrid() override;
  const char* ClassName() const override { return "TDBGrid"; }

  TDataSource* DataSource() const { return FLink.DataSource(); }
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const { return FLink.DataSet(); }

  TDBGridOptions Options() const { return FOptions; }
  void SetOptions(TDBGridOptions v) { FOptions = v; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }

  // The columns: those added at design, or (while none were added) one per visible field of the open
  // dataset, rebuilt when the dataset's fields change.
  int ColumnCount() const { return static_cast<int>(FColumns.size()); }
  TColumn* Columns(int index) const { return FColumns.at(static_cast<std::size_t>(index)).get(); }
  TColumn* AddColumn(const std::string& fieldName = {}, const std::string& title = {});
  void ClearColumns();
  bool DefaultColumns() const { return FDefaultColumns; }

  // The selected column, counted among all columns (hidden ones included).
  int SelectedIndex() const { return FSelectedIndex; }
  void SetSelectedIndex(int index);
  TField* SelectedField() const;
  TBookmarkList& SelectedRows() { return FSelectedRows; }
  const TBookmarkList& SelectedRows() const { return FSelectedRows; }
  bool EditorMode() const { return FEditorMode; }
  // The text being typed into the current cell, before it reaches the field.
  const std::string& EditText() const { return FEditText; }

  // What a person does with the mouse. Rows count from 0 in the dataset's order.
  void ClickTitle(int column);
  void ClickCell(int row, int column, TShiftState shift = 0);

  TDBGridClickEvent OnTitleClick;
  TDBGridClickEvent OnCellClick;
  TNotifyEvent OnColEnter;
  TNotifyEvent OnColExit;
  TNotifyEvent OnEditButtonClick;
  TMovedEvent OnColumnMoved;

  // The text a cell shows (display text of the column's field on that row).
  std::string CellText(int row, int column) const;

  bool FocusOnClick() const override { return true; }
  bool AcceptsText() const override { return true; }
  bool WantsArrows() const override { return true; }
  bool WantsTab() const override { return (FOptions & dgTabs) != 0; }
  void DefaultKeyDown(Word& Key, TShiftState Shift) override;
  void DefaultKeyPress(TChar& Key) override;
  void DoExit() override;
  std::string DumpState() const override;
  bool SetTextProp(const std::string& name, const std::string& value) override;
  bool GetTextProp(const std::string& name, std::string& value) const override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  class TGridDataLink : public TDataLink {
  public:
    explicit TGridDataLink(TDBGrid* grid) : FGrid(grid) {}

  protected:
    void ActiveChanged() override { FGrid->LinkActive(); }
    void DataSetChanged() override { FGrid->LinkChanged(); }
    void DataSetScrolled(int) override { FGrid->LinkScrolled(); }
    void LayoutChanged() override { FGrid->LinkLayout(); }
    void RecordChanged(TField*) override {}
    void UpdateData() override { FGrid->UpdateData(); }
    void EditingChanged() override {}

  private:
    TDBGrid* FGrid;
  };

  void LinkActive();
  void LinkChanged();
  void LinkScrolled();
  void LinkLayout();
  void BuildDefaultColumns();
  // Writes the edited cell into its field.
  void UpdateData();
  bool CanEditCell() const;
  void MoveColumn(int step, bool wrapRows);
  void MoveRow(int distance, bool shiftSelect);
  int FirstVisibleColumn() const;
  int LastVisibleColumn() const;
  void CloseEditor();

  TGridDataLink FLink;
  std::vector<std::unique_ptr<TColumn>> FColumns;
  bool FDefaultColumns = true;
  TDBGridOptions FOptions = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                            dgConfirmDelete | dgCancelOnExit;
  bool FReadOnly = false;
  int FSelectedIndex = 0;
  TBookmarkList FSelectedRows;
  bool FEditorMode = false;
  bool FEditModified = false;
  std::string FEditText;
  TBookmark FAnchor;
};

// The control grid: a panel of data-aware controls repeated for RowCount × ColCount records; the controls
// on it show the current record, and a person moves between records by clicking a panel.
class TDBCtrlGrid : public TWinControl {
public:
  explicit TDBCtrlGrid(TComponent* AOwner);
  ~TDBCtrlGrid() override;
  const char* ClassName() const override { return "TDBCtrlGrid"; }

  TDataSource* DataSource() const { return FLink.DataSource(); }
  void SetDataSource(TDataSource* source);
  int RowCount() const { return FRowCount; }
  void SetRowCount(int v) { FRowCount = v < 1 ? 1 : v; }
  int ColCount() const { return FColCount; }
  void SetColCount(int v) { FColCount = v < 1 ? 1 : v; }
  int PanelCount() const { return FRowCount * FColCount; }
  // The panel of the current record among those showing.
  int PanelIndex() const;
  // A person clicks the panel: the dataset moves to the record shown there.
  void ClickPanel(int index);
  std::string DumpState() const override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TDataLink FLink;
  int FRowCount = 3;
  int FColCount = 1;
};

} // namespace kelda
