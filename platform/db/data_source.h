#pragma once
// The link between a dataset and the data-aware controls and grids that show it: the data source passes
// the dataset's state and data changes to every data link attached to it.

#include "platform/classes/component.h"
#include "platform/db/dataset.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelda {

class TDataLink;

using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

class TDataSource : public TComponent {
public:
  explicit TDataSource(TComponent* AOwner);
  ~TDataSource() override;
  const char* ClassName() const override { return "TDataSource"; }

  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // Controls put the dataset into edit state by themselves when the user changes a value.
  bool AutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool Value) { FAutoEdit = Value; }
  TDataSetState State() const { return FState; }
  // Puts the dataset into edit state when AutoEdit allows it and it is browsing.
  void Edit();
  bool IsLinkedTo(const TDataSet* DataSet) const { return FDataSet == DataSet; }

  TNotifyEvent OnStateChange;
  TDataChangeEvent OnDataChange;
  TNotifyEvent OnUpdateData;

  // Used by the dataset and the links.
  void DataEvent(TDataEvent Event, std::intptr_t Info);
  void AddDataLink(TDataLink* Link);
  void RemoveDataLink(TDataLink* Link);
  int DataLinkCount() const { return static_cast<int>(FDataLinks.size()); }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TDataSet;
  // Leaving: the dataset that was linked is being destroyed.
  void UpdateState(bool Leaving = false);
  // The source or its dataset is being destroyed (on its own or with an owner): a handler could reach
  // components already freed, so the source raises none of its events.
  bool Quiet() const;
  void NotifyDataLinks(TDataEvent Event, std::intptr_t Info);

  TDataSet* FDataSet = nullptr;
  bool FEnabled = true;
  bool FAutoEdit = true;
  TDataSetState FState = dsInactive;
  std::vector<TDataLink*> FDataLinks;
};

// What a data-aware control or grid attaches to a data source; it overrides the notifications it needs.
class TDataLink {
public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* Value);
  TDataSet* DataSet() const;
  // The data source is enabled and its dataset open.
  bool Active() const { return FActive; }
  // The dataset is editing or inserting.
  bool Editing() const { return FEditing; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Puts the dataset into edit state if allowed; answers whether it is editing.
  bool Edit();
  void UpdateRecord();

  void DataEvent(TDataEvent Event, std::intptr_t Info);

protected:
  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled(int /*Distance*/) { DataSetChanged(); }
  virtual void EditingChanged() {}
  virtual void FocusControl(TField** /*Field*/) {}
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField* /*Field*/) {}
  virtual void UpdateData() {}

private:
  friend class TDataSource;
  void UpdateState();
  void SetActive(bool Value);
  void SetEditing(bool Value);

  TDataSource* FDataSource = nullptr;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  bool FUpdating = false;
};

// The link of a control that shows one field.
class TFieldDataLink : public TDataLink {
public:
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& Value);
  // The field of that name in the open dataset; nullptr when closed or absent.
  TField* Field() const { return FField; }
  bool CanModify() const;
  // Puts the dataset into edit state only when the field can be changed.
  bool Edit() { return CanModify() ? TDataLink::Edit() : Editing(); }
  // The control has a value the field does not have yet; cleared by Reset and by each record change.
  void Modified() { FModified = true; }
  bool IsModified() const { return FModified; }
  void Reset();
  TObject* Control = nullptr;

  TNotifyEvent OnDataChange;
  TNotifyEvent OnEditingChange;
  TNotifyEvent OnUpdateData;
  TNotifyEvent OnActiveChange;
  // Asked to focus the control for its field; answers whether the control took the focus.
  std::function<bool()> OnFocusControl;

protected:
  void ActiveChanged() override;
  void EditingChanged() override;
  void FocusControl(TField** Field) override;
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;
  void UpdateData() override;

private:
  void UpdateField();

  std::string FFieldName;
  TField* FField = nullptr;
  bool FModified = false;
};

// Points a control's link at the source, the control told when the source is freed (and no longer told by
// the old one); false when the link was there already.
bool LinkDataSource(TDataLink& link, TComponent* control, TDataSource* source);

} // namespace kelda
