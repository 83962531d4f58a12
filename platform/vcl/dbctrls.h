#pragma once
// Data-aware controls: they show their field, put the dataset into edit state when the user types or
// picks (when the data source allows it), write what the user entered into the field when the focus
// leaves (check boxes, radio groups and lookup combos at once), and follow the dataset's state.

#include "platform/classes/component_ref.h"
#include "platform/db/data_source.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/mask.h"
#include "platform/vcl/stdctrls.h"

#include <string>
#include <type_traits>
#include <vector>

namespace kelda {

// Marks a control that shows its dataset's field, whatever plain control it is built on: what it holds is
// set through the field, never by hand (a host asks `dynamic_cast<const TDataAwareControl*>`).
class TDataAwareControl {
public:
  virtual ~TDataAwareControl() = default;
};

// What every data-aware control shares: the field link, the data source it follows (let go when the source
// is freed) and the hooks the link calls. A control derives from TFieldLinked<its plain base> and overrides
// the hooks it needs.
template <class Base> class TFieldLinkedCore : public Base, public TDataAwareControl {
public:
  explicit TFieldLinkedCore(TComponent* AOwner);

  TDataSource* DataSource() const { return FDataLink.DataSource(); }
  void SetDataSource(TDataSource* source);
  const std::string& DataField() const { return FDataLink.FieldName(); }
  void SetDataField(const std::string& name) { FDataLink.SetFieldName(name); }
  TField* Field() const { return FDataLink.Field(); }
  TFieldDataLink& DataLink() { return FDataLink; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The record, the field or the dataset's activity changed: show the field.
  virtual void DataChange() {}
  // The dataset posts: write what the control holds into the field (only called with a field).
  virtual void UpdateData() {}
  // For DumpForm: "Field=NAME" and the dataset's state when it is editing.
  std::string DescribeLink() const;

  TFieldDataLink FDataLink;
};

// Controls without a read-only switch of their own (edits and memos have one) take the link's.
template <class Base> class TFieldLinkedReadOnly : public TFieldLinkedCore<Base> {
public:
  using TFieldLinkedCore<Base>::TFieldLinkedCore;
  bool ReadOnly() const { return this->FDataLink.ReadOnly(); }
  void SetReadOnly(bool v) { this->FDataLink.SetReadOnly(v); }
};

template <class Base>
concept HasOwnReadOnly = requires(const Base& control) {
  control.ReadOnly();
};

template <class Base>
using TFieldLinked = std::conditional_t<HasOwnReadOnly<Base>, TFieldLinkedCore<Base>, TFieldLinkedReadOnly<Base>>;

// Instantiated once, in dbctrls.cpp, for the bases below.
extern template class TFieldLinkedCore<TCustomMaskEdit>;
extern template class TFieldLinkedCore<TMemo>;
extern template class TFieldLinkedCore<TLabel>;
extern template class TFieldLinkedCore<TCustomCheckBox>;
extern template class TFieldLinkedCore<TCustomComboBox>;
extern template class TFieldLinkedCore<TCustomRadioGroup>;
extern template class TFieldLinkedCore<TWinControl>;

class TDBEdit : public TFieldLinked<TCustomMaskEdit> {
public:
  explicit TDBEdit(TComponent* AOwner);
  const char* ClassName() const override { return "TDBEdit"; }

  void DoEnter() override;
  // Writes the text into the field first (an error keeps the focus here), then runs OnExit.
  void DoExit() override;
  void DefaultKeyPress(TChar& Key) override;
  std::string DumpState() const override;

protected:
  bool CanEdit() override;
  bool InsertChar(TChar c) override;
  void UserChanged() override;
  // Shows the field: its edit text while focused and editable, else its display text.
  void DataChange() override;
  void UpdateData() override;
  // The mask used when the field has none.
  virtual std::string DefaultMask() const { return {}; }

private:
  bool FFocused = false;
};

// A date edit on a date field.
class TDBDateEdit : public TDBEdit {
public:
  explicit TDBDateEdit(TComponent* AOwner);
  const char* ClassName() const override { return "TDBDateEdit"; }
  TDateTime Date() const;

protected:
  std::string DefaultMask() const override { return "!99/99/9999;1;_"; }
};

class TDBMemo : public TFieldLinked<TMemo> {
public:
  explicit TDBMemo(TComponent* AOwner);
  const char* ClassName() const override { return "TDBMemo"; }

  void DoExit() override;
  void DefaultKeyPress(TChar& Key) override;
  std::string DumpState() const override;

protected:
  bool CanEdit() override;
  void UserChanged() override;
  void DataChange() override;
  void UpdateData() override;
};

class TDBText : public TFieldLinked<TLabel> {
public:
  explicit TDBText(TComponent* AOwner);
  const char* ClassName() const override { return "TDBText"; }

protected:
  void DataChange() override;
};

class TDBCheckBox : public TFieldLinked<TCustomCheckBox> {
public:
  explicit TDBCheckBox(TComponent* AOwner);
  const char* ClassName() const override { return "TDBCheckBox"; }

  // The field values of the two states; several values may be given separated by ";" (the first is
  // written). The library's check boxes store "1" and "0".
  const std::string& ValueChecked() const { return FValueChecked; }
  void SetValueChecked(const std::string& v);
  const std::string& ValueUnchecked() const { return FValueUnchecked; }
  void SetValueUnchecked(const std::string& v);

  // A person's toggle: only when the dataset can edit; the field takes the new value at once.
  void Toggle() override;
  std::string DumpState() const override;

protected:
  void DataChange() override;
  void UpdateData() override;

private:
  std::string FValueChecked = "1";
  std::string FValueUnchecked = "0";
};

class TDBComboBox : public TFieldLinked<TCustomComboBox> {
public:
  explicit TDBComboBox(TComponent* AOwner);
  const char* ClassName() const override { return "TDBComboBox"; }

  void DoExit() override;
  std::string DumpState() const override;

protected:
  bool CanEdit() override;
  void Change() override;
  void DataChange() override;
  void UpdateData() override;
};

class TDBRadioGroup : public TFieldLinked<TCustomRadioGroup> {
public:
  explicit TDBRadioGroup(TComponent* AOwner);
  const char* ClassName() const override { return "TDBRadioGroup"; }

  // The field value of each item; without values the item texts are stored.
  TLineList& Values() { return FValues; }
  const TLineList& Values() const { return FValues; }
  // The value of the chosen item ("" when none).
  std::string Value() const;

  // A person's choice: only when the dataset can edit; the field takes the item's value at once.
  void ClickItem(int index) override;
  std::string DumpState() const override;
  // OnClick answers a choice (a person's or the code's), not the group following the record.
  void Click() override;

protected:
  bool CanModify() override;
  void DataChange() override;
  void UpdateData() override;

private:
  TLineList FValues;
  bool FInDataChange = false;
};

// A combo over a list dataset: shows the list field of the row whose key field equals the data field's
// value, and writes the key of the row a person picks into the data field at once.
class TDBLookupComboBox : public TFieldLinked<TWinControl> {
public:
  explicit TDBLookupComboBox(TComponent* AOwner);
  ~TDBLookupComboBox() override;
  const char* ClassName() const override { return "TDBLookupComboBox"; }

  TDataSource* ListSource() const { return FListSource; }
  void SetListSource(TDataSource* source);
  const std::string& KeyField() const { return FKeyField; }
  void SetKeyField(const std::string& v) { FKeyField = v; }
  // One or more fields separated by ";": the first is shown.
  const std::string& ListField() const { return FListField; }
  void SetListField(const std::string& v) { FListField = v; }

  // The key shown: the data field's value, or the one set by code when there is no data field.
  Variant KeyValue() const;
  void SetKeyValue(const Variant& value);
  // The list text of the key shown; empty when no row has it.
  std::string Text() const override;

  // The rows of the list dataset, for a person to pick from.
  int RowCount() const;
  std::string RowText(int row) const;
  // A person opens the list, picks a row (by position or by its list text) and the list closes
  // (OnCloseUp). The choice is refused when the dataset cannot edit.
  void DropDown();
  void Select(int row);
  void CloseUp();

  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  TNotifyEvent OnChange;

  bool AcceptsText() const override { return false; }
  bool WantsArrows() const override { return true; }
  void DefaultKeyDown(Word& Key, TShiftState Shift) override;
  std::string DumpState() const override;

protected:
  void DataChange() override;

private:
  TField* ListFieldOf(int which) const; // 0 key, 1 list
  ComponentRef<TDataSource> FListSource;
  std::string FKeyField;
  std::string FListField;
  Variant FKeyValue;
};

class TDBImage : public TFieldLinked<TWinControl> {
public:
  explicit TDBImage(TComponent* AOwner);
  const char* ClassName() const override { return "TDBImage"; }

  // The field's bytes as a picture.
  TPicture& Picture() { return FPicture; }
  bool Stretch() const { return FStretch; }
  void SetStretch(bool v) { FStretch = v; }
  std::string DumpState() const override;

protected:
  void DataChange() override;

private:
  TPicture FPicture;
  bool FStretch = false;
};

enum class TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
using enum TNavigateBtn;

using TNavClickEvent = std::function<void(TObject* Sender, TNavigateBtn Button)>;

class TDBNavigator : public TCustomControl {
public:
  explicit TDBNavigator(TComponent* AOwner);
  ~TDBNavigator() override;
  const char* ClassName() const override { return "TDBNavigator"; }

  TDataSource* DataSource() const { return FLink.DataSource(); }
  void SetDataSource(TDataSource* source);
  // Which buttons show (all by default).
  bool ButtonVisible(TNavigateBtn button) const;
  void SetVisibleButtons(std::initializer_list<TNavigateBtn> buttons);
  // Whether the button can be pressed now (shown, the dataset in a state where it acts).
  bool ButtonEnabled(TNavigateBtn button) const;
  // Delete asks "Delete record?" (OK / Cancel) first.
  bool ConfirmDelete() const { return FConfirmDelete; }
  void SetConfirmDelete(bool v) { FConfirmDelete = v; }

  // Runs the button's action as its click does: BeforeAction, the dataset operation, OnClick.
  void BtnClick(TNavigateBtn button);

  TNavClickEvent BeforeAction;
  TNavClickEvent OnClick;

  std::string DumpState() const override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TDataLink FLink;
  unsigned FVisible = 0x3FF;
  bool FConfirmDelete = true;
};

} // namespace kelda
