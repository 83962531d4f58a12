/*
 * Data-aware controls tie a plain control to one dataset field through a TFieldDataLink. The link
 * calls DataChange when the record, the field or the dataset's activity changes, and UpdateData
 * when the record is written; each control turns these into its own text, check state, item index
 * or picture. Edits, memos and combo boxes mark the link modified as the user types and write the
 * record when the focus leaves. Check boxes, radio groups and the lookup combo write the field as
 * soon as a choice is made. TDBNavigator drives the dataset through a plain TDataLink and enables
 * its buttons from the dataset's state.
 */
#include "platform/vcl/dbctrls.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"

#include "platform/sys/format.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"

namespace kelda {

using namespace vcl_detail;

namespace {

// Short name of a dataset state for DumpState text; any state without a case of its own prints as
// "other".
const char* StateName(TDataSetState state) {
  switch (state) {
  case dsInactive:
    return "inactive";
  case dsBrowse:
    return "browse";
  case dsEdit:
    return "edit";
  case dsInsert:
    return "insert";
  default:
    return "other";
  }
}

// The values of a ";" list, for check boxes that accept several texts per state.
std::vector<std::string> Alternatives(const std::string& list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // Each ';' ends one value, so "a;b" gives "a","b", "a;" gives "a","" and "" gives one empty
  // value; the result is never empty, which UpdateData's [0] relies on.
  for (;;) {
    std::size_t p = list.find(';', start);
    out.push_back(list.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos)
      break;
    start = p + 1;
  }
  return out;
}

// What a numeric or date field accepts as a typed character. A whole-number field takes the separators too: a
// "10,4" typed there stays as typed, to be refused by the field with its name, never read as 104.
bool IsValidChar(const TField* field, TChar c) {
  // Control characters (below 32, such as backspace) and any character typed with no field bound
  // pass unchecked, so editing keys keep working.
  if (!field || c < 32)
    return true;
  switch (field->DataType()) {
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftLargeint:
  case ftAutoInc:
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == ',' || c == '.';
  case ftFloat:
  case ftCurrency:
  case ftBCD:
    // Float fields also take exponent letters, so "1.5e3" can be typed.
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == ',' || c == '.' || c == 'e' || c == 'E';
  default:
    return true;
  }
}

// A field's FocusControl: the control takes the focus when it can, and says whether it did.
std::function<bool()> TakesFocus(TWinControl* control) {
  // The link that calls this is a member of the same control, so the captured pointer lives as
  // long as the link does.
  return [control] {
    if (!control->CanFocus())
      return false;
    control->SetFocus();
    return true;
  };
}

} // namespace

// --- TFieldLinkedCore ------------------------------------------------------------------------------------------

template <class Base> TFieldLinkedCore<Base>::TFieldLinkedCore(TComponent* AOwner) : Base(AOwner) {
  // Data changes and activity changes both go to DataChange, so closing the dataset also refreshes
  // the control (for example to empty text).
  FDataLink.Control = this;
  auto changed = [this](TObject*) { DataChange(); };
  FDataLink.OnDataChange = changed;
  FDataLink.OnActiveChange = changed;
  FDataLink.OnUpdateData = [this](TObject*) { UpdateData(); };
}

template <class Base> void TFieldLinkedCore<Base>::SetDataSource(TDataSource* source) {
  LinkDataSource(FDataLink, this, source);
}

template <class Base> void TFieldLinkedCore<Base>::Notification(TComponent* AComponent, TOperation Operation) {
  Base::Notification(AComponent, Operation);
  // When the component being freed is this control's data source, the link is detached so it no
  // longer refers to it.
  if (Operation == TOperation::opRemove && AComponent && AComponent == FDataLink.DataSource())
    SetDataSource(nullptr);
}

template <class Base> std::string TFieldLinkedCore<Base>::DescribeLink() const {
  const std::string& name = FDataLink.FieldName();
  // For field "Price" with no TField found this gives "Field=Price (unbound)"; with the source
  // editing it ends in " edit".
  std::string s = "Field=" + (name.empty() ? std::string("(none)") : name);
  if (!FDataLink.Field() && !name.empty())
    s += " (unbound)";
  TDataSource* source = FDataLink.DataSource();
  if (source && (source->State() == dsEdit || source->State() == dsInsert))
    s += std::string(" ") + StateName(source->State());
  return s;
}

template class TFieldLinkedCore<TCustomMaskEdit>;
template class TFieldLinkedCore<TMemo>;
template class TFieldLinkedCore<TLabel>;
template class TFieldLinkedCore<TCustomCheckBox>;
template class TFieldLinkedCore<TCustomComboBox>;
template class TFieldLinkedCore<TCustomRadioGroup>;
template class TFieldLinkedCore<TWinControl>;

// --- TDBEdit ---------------------------------------------------------------------------------------------------

TDBEdit::TDBEdit(TComponent* AOwner) : TFieldLinked<TCustomMaskEdit>(AOwner) {
  FDataLink.OnFocusControl = TakesFocus(this);
}

void TDBEdit::DataChange() {
  TField* field = FDataLink.Field();
  // Without a field the text is cleared and the current mask is left as it is.
  if (!field) {
    TCustomMaskEdit::SetText("");
    return;
  }
  // The field's own mask wins over DefaultMask, and the mask is set only when it differs, so an
  // unchanged mask is not reapplied on every record.
  std::string mask = field->EditMask().empty() ? DefaultMask() : field->EditMask();
  if (mask != EditMask())
    SetEditMask(mask);
  // String fields cap the length at the field size only while MaxLength is still 0, so a length
  // set by hand is kept.
  if ((field->DataType() == ftString || field->DataType() == ftFixedChar || field->DataType() == ftWideString) &&
      MaxLength() == 0)
    SetMaxLength(field->Size());
  // While focused and editable the raw edit text is shown; otherwise the formatted display text is
  // shown.
  if (FFocused && FDataLink.CanModify())
    TCustomMaskEdit::SetText(field->Text());
  else
    TCustomMaskEdit::SetText(field->DisplayText());
  // The text now comes from the field, so it is not counted as a change by the user.
  SetModified(false);
}

void TDBEdit::UpdateData() {
  // The mask is checked before the field is written; if the check fails, the field keeps its old
  // value.
  ValidateEdit();
  if (TField* field = FDataLink.Field())
    field->SetText(Text());
}

bool TDBEdit::CanEdit() {
  if (ReadOnly())
    return false;
  TFieldDataLink& link = FDataLink;
  if (!link.Field() || !link.CanModify())
    return false;
  // Edit puts the dataset into edit state; a false result refuses the keystroke.
  return link.Edit();
}

bool TDBEdit::InsertChar(TChar c) {
  if (!IsValidChar(FDataLink.Field(), c))
    return false;
  return TCustomMaskEdit::InsertChar(c);
}

void TDBEdit::UserChanged() {
  FDataLink.Modified();
}

void TDBEdit::DoEnter() {
  // FFocused is set before DataChange so it shows the edit text; this runs only when nothing is
  // pending, so typed but unwritten input is not overwritten.
  FFocused = true;
  if (FDataLink.CanModify() && !FDataLink.IsModified())
    DataChange();
  TCustomMaskEdit::DoEnter();
}

void TDBEdit::DoExit() {
  // UpdateRecord writes pending input through UpdateData; the second action selects the text when
  // that write fails.
  UndoOnFailure([this] { FDataLink.UpdateRecord(); }, [this] { SelectAll(); });
  FFocused = false;
  // After the focus leaves, an unmodified edit switches back to the display text.
  if (!FDataLink.IsModified())
    DataChange();
  // The mask was validated with the record above.
  TCustomEdit::DoExit(); // NOLINT(bugprone-parent-virtual-call)
}

void TDBEdit::DefaultKeyPress(TChar& Key) {
  if (Key == 27) {
    // Esc gives back the field's value.
    FDataLink.Reset();
    // Key 27 is consumed after the reset, so the base class does not handle Esc again.
    SelectAll();
    Key = 0;
    return;
  }
  TCustomMaskEdit::DefaultKeyPress(Key);
}

std::string TDBEdit::DumpState() const {
  return TCustomMaskEdit::DumpState() + " " + DescribeLink();
}

TDBDateEdit::TDBDateEdit(TComponent* AOwner) : TDBEdit(AOwner) {
  // The date mask is there before any field is bound; DataChange later sets the field's mask or
  // DefaultMask, which is the same string.
  SetEditMask("!99/99/9999;1;_");
}

TDateTime TDBDateEdit::Date() const {
  TDateTime value = 0;
  std::string text = Text();
  // Empty or unparsable text, such as an unfilled mask, gives 0.
  return !text.empty() && TryStrToDate(text, value) ? value : 0;
}

// --- TDBMemo ---------------------------------------------------------------------------------------------------

TDBMemo::TDBMemo(TComponent* AOwner) : TFieldLinked<TMemo>(AOwner) {
  FDataLink.OnFocusControl = TakesFocus(this);
}

void TDBMemo::UpdateData() {
  // A memo stores its text with SetAsString, not SetText.
  if (TField* field = FDataLink.Field())
    field->SetAsString(Text());
}

void TDBMemo::DataChange() {
  TField* field = FDataLink.Field();
  TMemo::SetText(field ? field->AsString() : std::string());
  SetModified(false);
}

bool TDBMemo::CanEdit() {
  if (ReadOnly())
    return false;
  TFieldDataLink& link = FDataLink;
  return link.Field() && link.CanModify() && link.Edit();
}

void TDBMemo::UserChanged() {
  FDataLink.Modified();
}

void TDBMemo::DoExit() {
  // The record is written before the base OnExit runs.
  FDataLink.UpdateRecord();
  TMemo::DoExit();
}

void TDBMemo::DefaultKeyPress(TChar& Key) {
  if (Key == 27) {
    FDataLink.Reset();
    Key = 0;
    return;
  }
  TMemo::DefaultKeyPress(Key);
}

std::string TDBMemo::DumpState() const {
  return TMemo::DumpState() + " " + DescribeLink();
}

// --- TDBText ---------------------------------------------------------------------------------------------------

TDBText::TDBText(TComponent* AOwner) : TFieldLinked<TLabel>(AOwner) {}

void TDBText::DataChange() {
  TField* field = FDataLink.Field();
  SetCaption(field ? field->DisplayText() : std::string());
}

// --- TDBCheckBox -----------------------------------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(TComponent* AOwner) : TFieldLinked<TCustomCheckBox>(AOwner) {}

void TDBCheckBox::SetValueChecked(const std::string& v) {
  FValueChecked = v;
  // The field is read again so the new value takes effect at once.
  DataChange();
}

void TDBCheckBox::SetValueUnchecked(const std::string& v) {
  FValueUnchecked = v;
  DataChange();
}

void TDBCheckBox::DataChange() {
  TField* field = FDataLink.Field();
  // A missing or null field shows grayed when AllowGrayed is set, otherwise unchecked; text that
  // matches neither list also keeps this default.
  TCheckBoxState state = AllowGrayed() ? cbGrayed : cbUnchecked;
  if (field && !field->IsNull()) {
    if (field->DataType() == ftBoolean) {
      state = field->AsBoolean() ? cbChecked : cbUnchecked;
    } else {
      std::string text = field->Text();
      // Matching ignores case: with ValueChecked "Y;Yes", the text "yes" checks the box.
      for (const std::string& v : Alternatives(FValueChecked))
        if (AnsiSameText(text, v))
          state = cbChecked;
      // A text found in both lists counts as checked, because the unchecked list is searched only
      // when no checked value matched.
      if (state != cbChecked)
        for (const std::string& v : Alternatives(FValueUnchecked))
          if (AnsiSameText(text, v))
            state = cbUnchecked;
    }
  }
  SetState(state);
}

void TDBCheckBox::UpdateData() {
  TField* field = FDataLink.Field();
  if (!field)
    return;
  // Grayed writes null; otherwise the first alternative is written, so ValueChecked "Y;Yes" stores
  // "Y".
  if (State() == cbGrayed)
    field->Clear();
  else if (field->DataType() == ftBoolean)
    field->SetAsBoolean(Checked());
  else
    field->SetText(Alternatives(Checked() ? FValueChecked : FValueUnchecked)[0]);
}

void TDBCheckBox::Toggle() {
  TFieldDataLink& link = FDataLink;
  // With no field, a read-only link or a failed Edit, the toggle is refused with a beep and the
  // state stays as it was.
  if (!link.Field() || !link.CanModify() || !link.Edit()) {
    Beep();
    return;
  }
  TCustomCheckBox::Toggle();
  link.Modified();
  // UpdateRecord calls UpdateData at once, so the field takes the new state without waiting for
  // the focus to leave.
  link.UpdateRecord();
}

std::string TDBCheckBox::DumpState() const {
  return TCustomCheckBox::DumpState() + " " + DescribeLink();
}

// --- TDBComboBox -----------------------------------------------------------------------------------------------

TDBComboBox::TDBComboBox(TComponent* AOwner) : TFieldLinked<TCustomComboBox>(AOwner) {
  FDataLink.OnFocusControl = TakesFocus(this);
}

void TDBComboBox::UpdateData() {
  if (TField* field = FDataLink.Field())
    field->SetText(Text());
}

void TDBComboBox::DataChange() {
  TField* field = FDataLink.Field();
  // Text rather than DisplayText, so the combo shows the value that UpdateData writes back.
  TCustomComboBox::SetText(field ? field->Text() : std::string());
}

bool TDBComboBox::CanEdit() {
  TFieldDataLink& link = FDataLink;
  return link.Field() && link.CanModify() && link.Edit();
}

void TDBComboBox::Change() {
  // Every change to the text marks the link modified before the base Change handler runs.
  FDataLink.Modified();
  TCustomComboBox::Change();
}

void TDBComboBox::DoExit() {
  FDataLink.UpdateRecord();
  TCustomComboBox::DoExit();
}

std::string TDBComboBox::DumpState() const {
  return TCustomComboBox::DumpState() + " " + DescribeLink();
}

// --- TDBRadioGroup ---------------------------------------------------------------------------------------------

TDBRadioGroup::TDBRadioGroup(TComponent* AOwner) : TFieldLinked<TCustomRadioGroup>(AOwner) {}

void TDBRadioGroup::UpdateData() {
  if (TField* field = FDataLink.Field())
    field->SetText(Value());
}

std::string TDBRadioGroup::Value() const {
  // Index -1 gives "". An item past the end of Values uses its own text: with Values "M","F" and
  // three items, index 2 gives Items()[2].
  int i = ItemIndex();
  if (i < 0)
    return {};
  return i < FValues.Count() ? FValues[i] : Items()[i];
}

void TDBRadioGroup::DataChange() {
  TField* field = FDataLink.Field();
  int index = -1;
  if (field && !field->IsNull()) {
    std::string text = field->Text();
    // With any Values, only Values is searched; a text that is not found gives -1, which clears
    // the choice.
    const TLineList& keys = FValues.Count() > 0 ? FValues : Items();
    index = keys.IndexOf(text);
  }
  // FInDataChange stays set only while SetItemIndex runs, so Click stays quiet while the group
  // follows the record.
  ScopedValue inDataChange(FInDataChange, true);
  SetItemIndex(index);
}

bool TDBRadioGroup::CanModify() {
  TFieldDataLink& link = FDataLink;
  // Besides checking, this puts the dataset into edit state through Edit.
  return link.Field() && link.CanModify() && link.Edit();
}

void TDBRadioGroup::ClickItem(int index) {
  int before = ItemIndex();
  TCustomRadioGroup::ClickItem(index);
  // The record is written only when the base class actually moved the choice to the clicked item;
  // a refused click or a click on the current item writes nothing.
  if (ItemIndex() != before && ItemIndex() == index) {
    FDataLink.Modified();
    FDataLink.UpdateRecord();
  }
}

void TDBRadioGroup::Click() {
  if (!FInDataChange)
    TFieldLinked<TCustomRadioGroup>::Click();
}

std::string TDBRadioGroup::DumpState() const {
  return TCustomRadioGroup::DumpState() + " " + DescribeLink();
}

// --- TDBLookupComboBox -----------------------------------------------------------------------------------------

TDBLookupComboBox::TDBLookupComboBox(TComponent* AOwner) : TFieldLinked<TWinControl>(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
}

void TDBLookupComboBox::DataChange() {
  // Text is computed on each call, so a data change only has to tell OnChange; nothing fires while
  // loading.
  if (OnChange && !Loading())
    OnChange(this);
}

TDBLookupComboBox::~TDBLookupComboBox() {
  SetListSource(nullptr);
}

void TDBLookupComboBox::SetListSource(TDataSource* source) {
  FListSource = source;
}

TField* TDBLookupComboBox::ListFieldOf(int which) const {
  // No source, no dataset or an inactive one gives nullptr, which makes RowCount 0 and Text empty.
  if (!FListSource || !FListSource->DataSet() || !FListSource->DataSet()->Active())
    return nullptr;
  // For the list field, "Name;City" gives "Name"; an empty ListField falls back to the key field.
  std::string name = which == 0 ? FKeyField : FListField.substr(0, FListField.find(';'));
  if (name.empty() && which == 1)
    name = FKeyField;
  return FListSource->DataSet()->FindField(name);
}

Variant TDBLookupComboBox::KeyValue() const {
  if (TField* field = FDataLink.Field())
    return field->Value();
  return FKeyValue;
}

void TDBLookupComboBox::SetKeyValue(const Variant& value) {
  // With a data field bound, the key follows that field and a value set by code is ignored.
  if (FDataLink.Field())
    return; // follows its field
  FKeyValue = value;
  if (OnChange && !Loading())
    OnChange(this);
}

int TDBLookupComboBox::RowCount() const {
  TField* key = ListFieldOf(0);
  return key ? FListSource->DataSet()->RecordCount() : 0; // a list shows all of its rows
}

std::string TDBLookupComboBox::RowText(int row) const {
  TField* list = ListFieldOf(1);
  if (!list || row < 0 || row >= RowCount())
    return {};
  return FListSource->DataSet()->RowValue(row, list).AsString();
}

std::string TDBLookupComboBox::Text() const {
  TField* key = ListFieldOf(0);
  Variant wanted = KeyValue();
  // A null or empty key shows no text.
  if (!key || wanted.IsNull() || wanted.IsEmpty())
    return {};
  TDataSet* list = FListSource->DataSet();
  const TReadingTurn turn(list); // the rows looked through hang together
  for (int row = 0; row < list->RecordCount(); ++row) {
    const Variant& k = list->RowValue(row, key);
    // Keys are compared as strings, so a key of 7 matches "7"; the first matching row wins.
    if (!k.IsNull() && k.AsString() == wanted.AsString())
      return RowText(row);
  }
  return {};
}

void TDBLookupComboBox::DropDown() {
  if (OnDropDown)
    OnDropDown(this);
}

void TDBLookupComboBox::Select(int row) {
  // A row outside 0..RowCount()-1 throws EListError.
  if (row < 0 || row >= RowCount())
    throw EListError("List index out of bounds (" + std::to_string(row) + ")");
  Variant key = FListSource->DataSet()->RowValue(row, ListFieldOf(0));
  if (TField* field = FDataLink.Field()) {
    TFieldDataLink& link = FDataLink;
    // If the data field cannot be edited, the choice is refused with a beep and the list cursor
    // does not move.
    if (!link.CanModify() || !link.Edit()) {
      Beep();
      return;
    }
    field->SetValue(key);
    // RecNo counts from 1, so row 0 is record 1.
    FListSource->DataSet()->SetRecNo(row + 1);
    return;
  }
  FListSource->DataSet()->SetRecNo(row + 1);
  // Without a data field the cursor moves first, then SetKeyValue stores the key and fires
  // OnChange.
  SetKeyValue(key);
}

void TDBLookupComboBox::CloseUp() {
  if (OnCloseUp)
    OnCloseUp(this);
}

void TDBLookupComboBox::DefaultKeyDown(Word& Key, TShiftState Shift) {
  if (Key != VK_UP && Key != VK_DOWN)
    return;
  // Alt with an arrow opens the list instead of moving.
  if (Shift & ssAlt) {
    DropDown();
    Key = 0;
    return;
  }
  // The current row is found by its list text; if several rows match, the last one wins. With no
  // match it is -1, so Down picks row 0 and Up moves nowhere.
  int current = -1;
  std::string text = Text();
  for (int row = 0; row < RowCount(); ++row)
    if (RowText(row) == text)
      current = row;
  int next = current + (Key == VK_DOWN ? 1 : -1);
  // The key is consumed even when the move would go past either end.
  Key = 0;
  if (next >= 0 && next < RowCount())
    Select(next);
}

std::string TDBLookupComboBox::DumpState() const {
  return "Text=" + Quote(Text()) + " " + DescribeLink();
}

// --- TDBImage --------------------------------------------------------------------------------------------------

TDBImage::TDBImage(TComponent* AOwner) : TFieldLinked<TWinControl>(AOwner) {
  SetTabStop(true);
}

void TDBImage::DataChange() {
  TField* field = FDataLink.Field();
  // A null field clears the picture; otherwise the field's bytes, read as a string, are loaded.
  if (!field || field->IsNull())
    FPicture.Clear();
  else
    FPicture.LoadFromData(field->AsString());
}

std::string TDBImage::DumpState() const {
  // For example "1024 bytes Field=Photo", or "Empty Field=Photo".
  return (FPicture.Empty() ? std::string("Empty") : std::to_string(FPicture.Data().size()) + " bytes") + " " +
         DescribeLink();
}

// --- TDBNavigator ----------------------------------------------------------------------------------------------

TDBNavigator::TDBNavigator(TComponent* AOwner) : TCustomControl(AOwner) {}

TDBNavigator::~TDBNavigator() {
  SetDataSource(nullptr);
}

void TDBNavigator::SetDataSource(TDataSource* source) {
  LinkDataSource(FLink, this, source);
}

void TDBNavigator::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent && AComponent == FLink.DataSource())
    FLink.SetDataSource(nullptr);
}

bool TDBNavigator::ButtonVisible(TNavigateBtn button) const {
  // One bit per button, by its position in the enum; the default 0x3FF sets all ten bits.
  return (FVisible >> static_cast<unsigned>(button)) & 1u;
}

void TDBNavigator::SetVisibleButtons(std::initializer_list<TNavigateBtn> buttons) {
  // The list replaces the set rather than adding to it; an empty list hides every button.
  FVisible = 0;
  for (TNavigateBtn b : buttons)
    FVisible |= 1u << static_cast<unsigned>(b);
}

bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const {
  TDataSet* ds = FLink.DataSet();
  // A hidden button, a disabled navigator, or a missing or inactive dataset disables every button.
  if (!ButtonVisible(button) || !Enabled() || !ds || !ds->Active())
    return false;
  bool editing = ds->State() == dsEdit || ds->State() == dsInsert;
  bool canModify = ds->CanModify() && !FLink.ReadOnly();
  switch (button) {
  case nbFirst:
  case nbPrior:
    // First and Prior are off at the beginning of the data, Next and Last at its end.
    return !ds->Bof();
  case nbNext:
  case nbLast:
    return !ds->Eof();
  case nbInsert:
    return canModify;
  case nbDelete:
    return canModify && !ds->IsEmpty();
  case nbEdit:
    // Edit is off while editing; Post and Cancel are on only while editing.
    return canModify && !editing;
  case nbPost:
  case nbCancel:
    return canModify && editing;
  case nbRefresh:
    return true;
  }
  return false;
}

void TDBNavigator::BtnClick(TNavigateBtn button) {
  TDataSet* ds = FLink.DataSet();
  // BtnClick needs only a dataset; it does not check ButtonEnabled, and Refresh runs no dataset
  // operation.
  if (!ds)
    return;
  if (BeforeAction)
    BeforeAction(this, button);
  switch (button) {
  case nbFirst:
    ds->First();
    break;
  case nbPrior:
    ds->Prior();
    break;
  case nbNext:
    ds->Next();
    break;
  case nbLast:
    ds->Last();
    break;
  case nbInsert:
    ds->Insert();
    break;
  case nbDelete:
    // Delete runs when confirmation is off or when the user does not choose Cancel.
    if (!FConfirmDelete || MessageDlg("Delete record?", mtConfirmation, mbOKCancel) != mrCancel)
      ds->Delete();
    break;
  case nbEdit:
    ds->Edit();
    break;
  case nbPost:
    ds->Post();
    break;
  case nbCancel:
    ds->Cancel();
    break;
  case nbRefresh:
    break;
  }
  if (OnClick)
    OnClick(this, button);
}

std::string TDBNavigator::DumpState() const {
  // The names follow the enum's order, which the loop below indexes by ordinal.
  static const char* const names[] = {"First",  "Prior", "Next", "Last",   "Insert",
                                      "Delete", "Edit",  "Post", "Cancel", "Refresh"};
  std::string s;
  for (unsigned b = 0; b < 10; ++b) {
    auto button = static_cast<TNavigateBtn>(b);
    if (!ButtonVisible(button))
      continue;
    // Disabled buttons are tagged, for example "First(off) Prior(off) Next Last".
    s += (s.empty() ? "" : " ") + std::string(names[b]) + (ButtonEnabled(button) ? "" : "(off)");
  }
  return s;
}

} // namespace kelda
