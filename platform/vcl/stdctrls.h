#pragma once
// The standard controls: labels, edits, memos, buttons, check boxes, radio buttons, group boxes, combo
// boxes and list boxes.

#include "platform/classes/component_ref.h"
#include "platform/db/line_list.h"
#include "platform/vcl/application.h"
#include "platform/vcl/controls.h"

#include <string>
#include <vector>

namespace kelda {

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
using enum TEditCharCase;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;

class TLabel : public TGraphicControl {
public:
  explicit TLabel(TComponent* AOwner);
  const char* ClassName() const override { return "TLabel"; }

  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* control);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment a) { FAlignment = a; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v) { FAutoSize = v; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v) { FWordWrap = v; }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v) { FTransparent = v; }

private:
  ComponentRef<TWinControl> FFocusControl;
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FTransparent = false;
};

// An edit's text with a caret and a selection, counted in characters (UTF-8 code points).
class TCustomEdit : public TWinControl {
public:
  explicit TCustomEdit(TComponent* AOwner);
  const char* ClassName() const override { return "TCustomEdit"; }

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int v) { FMaxLength = v; }
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase v);
  const std::string& PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(const std::string& v) { FPasswordChar = v; }
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool v) { FAutoSelect = v; }
  bool Modified() const { return FModified; }
  void SetModified(bool v) { FModified = v; }

  int SelStart() const { return FSelStart; }
  void SetSelStart(int v);
  int SelLength() const { return FSelLength; }
  void SetSelLength(int v);
  std::string SelText() const;
  // Replaces the selection by the text, as typing does (read-only is not checked here).
  void SetSelText(const std::string& text);
  void SelectAll();
  void Clear() { SetText(""); }
  int Length() const; // characters

  void SetText(const std::string& value) override;

  TNotifyEvent OnChange;

  void DoEnter() override;
  void DefaultKeyDown(Word& Key, TShiftState Shift) override;
  void DefaultKeyPress(TChar& Key) override;
  bool AcceptsText() const override { return true; }
  std::string DumpState() const override;

protected:
  void TextChanged() override;
  // Inserts a typed character; false when the edit refuses it (read-only, full, not allowed by a mask).
  virtual bool InsertChar(TChar c);
  virtual void DeleteBackward();
  virtual void DeleteForward();
  // Whether the user may change the text now (data-aware edits also ask their dataset).
  virtual bool CanEdit();
  // Called after the user changed the text by typing.
  virtual void UserChanged() {}
  std::string ApplyCase(const std::string& text) const;

  int FSelStart = 0;
  int FSelLength = 0;

private:
  bool FReadOnly = false;
  int FMaxLength = 0;
  TEditCharCase FCharCase = ecNormal;
  std::string FPasswordChar;
  bool FAutoSelect = true;
  bool FModified = false;
};

class TEdit : public TCustomEdit {
public:
  using TCustomEdit::TCustomEdit;
  const char* ClassName() const override { return "TEdit"; }
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A multi-line edit. Its text keeps the hard line breaks (CR LF) typed or set; Lines are the lines the
// control shows. With WordWrap on and a width, a hard line longer than the memo's line is wrapped: at the
// last blank that fits (the blanks after it hang at the end of the shown line, as the classic control
// leaves them), or, for a word longer than the line, after as many characters as fit. The characters a line
// holds come from the width and the font (CharsPerLine). Changing Lines changes the text as the classic
// control does: a line added or inserted is a hard line; a line deleted takes its characters and the
// break after it (for the last line, the break before it), so a wrapped paragraph joins up again.
class TMemo : public TCustomEdit {
public:
  explicit TMemo(TComponent* AOwner);
  const char* ClassName() const override { return "TMemo"; }

  // The lines as shown (wrapped when WordWrap is on); the text is the hard lines joined by CR LF.
  TLineList& Lines();
  const TLineList& Lines() const;
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool v) { FWantReturns = v; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool v) { FWantTabs = v; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v) { FWordWrap = v; }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle v) { FScrollBars = v; }

  // Characters of a shown line: the width inside the border, the edit's margins and a vertical scroll bar,
  // divided by the font's average character width at 96 pixels per inch (0.6 of the font's pixel height for
  // fixed-pitch families, 0.45 for the others). 0 (no wrapping) when WordWrap is off or the memo has no
  // width.
  int CharsPerLine() const;

  bool WantsReturn() const override { return FWantReturns; }
  bool WantsTab() const override { return FWantTabs; }
  void DefaultKeyPress(TChar& Key) override;
  std::string DumpState() const override;

protected:
  void TextChanged() override;

private:
  // Lays the text out again when the text or the line's width changed.
  void Wrap() const;
  // The text made of the shown lines after a change through Lines.
  std::string TextFromLines() const;

  mutable TLineList FLines;
  mutable std::vector<std::string> FShown; // the lines of the last layout
  mutable std::vector<bool> FSoft;         // a shown line that the next one continues (a wrapped line)
  mutable int FWrapWidth = -1;             // CharsPerLine of the last layout; -1 for none
  mutable bool FSyncing = false;
  bool FWantReturns = true;
  bool FWantTabs = false;
  bool FWordWrap = true;
  TScrollStyle FScrollBars = TScrollStyle::ssNone;
};

class TButtonControl : public TWinControl {
public:
  explicit TButtonControl(TComponent* AOwner);
  const char* ClassName() const override { return "TButtonControl"; }
};

class TButton : public TButtonControl {
public:
  explicit TButton(TComponent* AOwner);
  const char* ClassName() const override { return "TButton"; }

  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult v) { FModalResult = v; }
  // Enter anywhere on the form clicks the default button; Esc the cancel button.
  bool Default() const { return FDefault; }
  void SetDefault(bool v) { FDefault = v; }
  bool Cancel() const { return FCancel; }
  void SetCancel(bool v) { FCancel = v; }

  // Gives the form the button's modal result (also mrNone), then runs OnClick.
  void Click() override;
  void DefaultKeyPress(TChar& Key) override;

private:
  TModalResult FModalResult = mrNone;
  bool FDefault = false;
  bool FCancel = false;
};

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
using enum TCheckBoxState;

class TCustomCheckBox : public TButtonControl {
public:
  explicit TCustomCheckBox(TComponent* AOwner);
  const char* ClassName() const override { return "TCustomCheckBox"; }

  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  // A change of state runs OnClick, as in the original (also when set by code, once the form is built).
  virtual void SetState(TCheckBoxState v);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool v) { FAllowGrayed = v; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment a) { FAlignment = a; }

  // What a person's click or space bar does: the next state.
  virtual void Toggle();
  void MouseClick() override { Toggle(); }
  void DefaultKeyPress(TChar& Key) override;
  std::string DumpState() const override;

private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
public:
  using TCustomCheckBox::TCustomCheckBox;
  const char* ClassName() const override { return "TCheckBox"; }
};

class TRadioButton : public TButtonControl {
public:
  explicit TRadioButton(TComponent* AOwner);
  const char* ClassName() const override { return "TRadioButton"; }

  bool Checked() const { return FChecked; }
  // Checking unchecks the radio buttons beside it (same parent) and runs OnClick.
  void SetChecked(bool v);
  std::string DumpState() const override;
  void DefaultKeyPress(TChar& Key) override;
  void MouseClick() override { SetChecked(true); }

private:
  bool FChecked = false;
};

class TGroupBox : public TCustomControl {
public:
  explicit TGroupBox(TComponent* AOwner);
  const char* ClassName() const override { return "TGroupBox"; }
};

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
using enum TComboBoxStyle;

class TCustomComboBox : public TWinControl {
public:
  explicit TCustomComboBox(TComponent* AOwner);
  const char* ClassName() const override { return "TCustomComboBox"; }

  TLineList& Items() { return FItems; }
  const TLineList& Items() const { return FItems; }
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle v) { FStyle = v; }
  int ItemIndex() const { return FItemIndex; }
  // Selects by code: the text follows; OnChange does not run.
  virtual void SetItemIndex(int index);
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int v) { FDropDownCount = v; }
  bool Sorted() const { return FSorted; }
  void SetSorted(bool v) { FSorted = v; }
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase v) { FCharCase = v; }
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int v) { FMaxLength = v; }
  bool DroppedDown() const { return FDroppedDown; }

  // A drop-down list takes only texts of its items (others clear the selection).
  void SetText(const std::string& value) override;

  // What a person does: open the list, pick an item (OnChange, OnSelect, OnCloseUp), close it.
  virtual void DropDown();
  virtual void Select(int index);
  virtual void CloseUp();

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

  void DefaultKeyDown(Word& Key, TShiftState Shift) override;
  void DefaultKeyPress(TChar& Key) override;
  bool AcceptsText() const override { return true; }
  std::string DumpState() const override;
  bool SetTextProp(const std::string& name, const std::string& value) override;
  bool GetTextProp(const std::string& name, std::string& value) const override;

protected:
  // The user changed the text or the selection.
  virtual void Change();
  // Whether the user may change the value now (data-aware combos also ask their dataset).
  virtual bool CanEdit() { return true; }

private:
  TLineList FItems;
  TComboBoxStyle FStyle = csDropDown;
  int FItemIndex = -1;
  int FDropDownCount = 8;
  bool FSorted = false;
  TEditCharCase FCharCase = ecNormal;
  int FMaxLength = 0;
  bool FDroppedDown = false;
};

class TComboBox : public TCustomComboBox {
public:
  using TCustomComboBox::TCustomComboBox;
  const char* ClassName() const override { return "TComboBox"; }
};

class TListBox : public TWinControl {
public:
  explicit TListBox(TComponent* AOwner);
  const char* ClassName() const override { return "TListBox"; }

  TLineList& Items() { return FItems; }
  const TLineList& Items() const { return FItems; }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int index);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool v) { FMultiSelect = v; }
  bool Selected(int index) const;
  void SetSelected(int index, bool v);
  int SelCount() const;
  bool Sorted() const { return FSorted; }
  void SetSorted(bool v) { FSorted = v; }

  // A person clicks an item: selects it (Ctrl toggles it in a multi-select list) and runs OnClick.
  void ClickItem(int index, TShiftState shift = 0);

  void DefaultKeyDown(Word& Key, TShiftState Shift) override;
  std::string DumpState() const override;
  bool SetTextProp(const std::string& name, const std::string& value) override;
  bool GetTextProp(const std::string& name, std::string& value) const override;

private:
  void Resize();
  TLineList FItems;
  std::vector<bool> FSelected;
  int FItemIndex = -1;
  bool FMultiSelect = false;
  bool FSorted = false;
};

namespace vcl_detail {
// UTF-8 helpers for the character-counted edit positions.
std::vector<std::string> SplitChars(const std::string& text);
std::string JoinChars(const std::vector<std::string>& chars, std::size_t from, std::size_t to);
std::string EncodeChar(TChar c);
TChar DecodeChar(const std::string& ch);    // one UTF-8 character, as SplitChars gives them
std::string Quote(const std::string& text); // 'text' with ' doubled, for dumps
} // namespace vcl_detail

} // namespace kelda
