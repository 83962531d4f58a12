/*
 * Simulates a person's input on forms: focusing, clicking, pressing keys, typing, and choosing in
 * combos, menus, tabs, grids and navigators. Each action first checks through CheckShowing that
 * the control is showing on a visible form and that no other modal form is on top, and activates
 * that form. It then runs the handlers through Dispatch, which reports exceptions to
 * Application->HandleException instead of raising them and then lets the modal loop check. Keys go
 * through Press, in three messages: key-down (menu shortcuts, dialog keys, the KeyPreview form,
 * the control), then the character, then key-up. The bool answers are false when a disabled
 * control or a refused focus stops the action.
 */
#include "platform/vcl/input.h"

#include "platform/db/dataset.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

namespace kelda::input {

namespace {

// Used only in the text of UnexpectedInteraction messages.
std::string Describe(const TControl* control) {
  return std::string(control->ClassName()) + " " + (control->Name().empty() ? "(unnamed)" : control->Name());
}

// The character a key produces, 0 when it produces none.
TChar CharOf(Word key, TShiftState shift) {
  // Ctrl with a letter gives its control character (Ctrl+C 3, Ctrl+V 22, Ctrl+X 24), as the system does.
  if ((shift & ssCtrl) && !(shift & ssAlt) && key >= 'A' && key <= 'Z')
    return static_cast<TChar>(key - 'A' + 1);
  // Any other Ctrl or Alt combination gives no character; Ctrl+Alt+A gives 0 because the first
  // test excludes Alt.
  if (shift & (ssCtrl | ssAlt))
    return 0;
  // Only these four keys produce a character, so Key with a plain letter sends no character
  // message; Type supplies the character itself.
  switch (key) {
  case VK_RETURN:
    return 13;
  case VK_ESCAPE:
    return 27;
  case VK_BACK:
    return 8;
  case VK_SPACE:
    return ' ';
  default:
    return 0;
  }
}

// The virtual key behind a typed character (letters and digits have their own; others none).
Word KeyOf(TChar c) {
  // A lower-case letter maps to its upper-case key: 'a' (97) minus 32 gives 'A' (65).
  if (c >= 'a' && c <= 'z')
    return static_cast<Word>(c - 32);
  // Any other character gets key 0, so Press sends it only as a character message, with no
  // key-down or key-up.
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
    return static_cast<Word>(c);
  return 0;
}

// Depth first over child controls in control order; the first default (or cancel) button that can
// take the focus wins.
TButton* FindButton(TWinControl* root, bool cancel) {
  for (int i = 0; i < root->ControlCount(); ++i) {
    TControl* c = root->Controls(i);
    if (auto* b = dynamic_cast<TButton*>(c); b && (cancel ? b->Cancel() : b->Default()) && b->CanFocus())
      return b;
    if (auto* w = dynamic_cast<TWinControl*>(c))
      if (TButton* b = FindButton(w, cancel))
        return b;
  }
  return nullptr;
}

// Shortcuts of popup menus from the control up to the form, then the form's own. True when consumed.
bool MenuKey(TCustomForm* form, TWinControl* target, Word key, TShiftState shift) {
  // Walks from the target up through its parents; the first popup menu that takes the shortcut
  // ends the search.
  for (TControl* c = target; c; c = c->Parent())
    if (c->PopupMenu() && c->PopupMenu()->IsShortCut(key, shift))
      return true;
  return form && form->IsShortCut(key, shift);
}

// The dialog keys the form handles itself when the control does not want them. True when consumed.
bool DialogKey(TCustomForm* form, TWinControl* target, Word key, TShiftState shift) {
  if (!form)
    return false;
  switch (key) {
  case VK_TAB:
    // Ctrl+Tab and Alt+Tab are left to the control.
    if (shift & (ssCtrl | ssAlt))
      return false;
    if (target && target->WantsTab())
      return false;
    // Without Shift the focus moves forward from the active control; Shift+Tab moves it backward.
    form->SelectNext(form->ActiveControl(), (shift & ssShift) == 0, true);
    return true;
  case VK_RETURN:
    if (target && target->WantsReturn())
      return false;
    if (dynamic_cast<TButton*>(target))
      return false; // a focused button takes Enter as its own click
    // Enter on any other control clicks the form's default button, if there is one.
    if (TButton* b = FindButton(form, false)) {
      b->Click();
      return true;
    }
    return false;
  case VK_ESCAPE:
    // Escape is offered to the cancel button even when the control wants Return.
    if (TButton* b = FindButton(form, true)) {
      b->Click();
      return true;
    }
    return false;
  default:
    return false;
  }
}

void Press(TCustomForm* form, TWinControl* target, Word key, TShiftState shift, TChar ch) {
  // With nothing focused the form itself has the key.
  if (!target)
    target = form;
  TObject* sender = target;
  bool consumed = false;
  // The key-down message: menu shortcuts, dialog keys, key events, default behaviour.
  Dispatch(sender, [&] {
    // Key 0 (a typed character without its own key) skips the shortcut and dialog handling.
    if (key && MenuKey(form, target, key, shift)) {
      consumed = true;
      return;
    }
    if (key && DialogKey(form, target, key, shift)) {
      consumed = true;
      return;
    }
    if (!key)
      return;
    Word k = key;
    // With KeyPreview the form sees the key first, and clearing it stops the control from seeing
    // it; the form != target test keeps the form from hearing the key twice.
    if (form && form != target && form->KeyPreview()) {
      form->KeyDown(k, shift);
      if (!k)
        return;
    }
    if (target) {
      target->KeyDown(k, shift);
      // The control's own default handling runs only when no KeyDown handler cleared the key.
      if (k)
        target->DefaultKeyDown(k, shift);
    }
  });
  // A key taken by a menu or a dialog key sends no character message and no key-up.
  if (consumed || !ch)
    return;
  // The character message comes even when a key-down handler cleared the key, as in the original.
  Dispatch(sender, [&] {
    TChar c = ch;
    if (form && form != target && form->KeyPreview()) {
      form->KeyPress(c);
      if (!c)
        return;
    }
    if (target) {
      target->KeyPress(c);
      if (c)
        target->DefaultKeyPress(c);
    }
  });
  // Key-up only follows a real key, not a character typed without one.
  if (!key)
    return;
  Dispatch(sender, [&] {
    Word k = key;
    if (form && form != target && form->KeyPreview()) {
      form->KeyUp(k, shift);
      if (!k)
        return;
    }
    if (target)
      target->KeyUp(k, shift);
  });
}

TCustomForm* FormOf(const TControl* control) {
  TCustomForm* form = control->ParentForm();
  if (!form)
    throw UnexpectedInteraction(Describe(control) + " sits on no form");
  return form;
}

} // namespace

// Each action runs in its own reading turn; CheckModal runs afterwards whether or not the action
// raised.
void Dispatch(TObject* sender, const std::function<void()>& action) {
  try {
    TReadingTurn turn; // an event: what it reads holds together, and nothing keeps a snapshot after it
    action();
  } catch (...) {
    Application->HandleException(sender);
  }
  Application->CheckModal();
}

void CheckShowing(const TControl* control, const char* what) {
  if (!control)
    throw UnexpectedInteraction(std::string("Cannot ") + what + " a null control");
  TCustomForm* form = control->ParentForm();
  // The control must be showing and its form visible.
  if (!control->Showing() || !form || !form->Visible())
    throw UnexpectedInteraction(std::string("Cannot ") + what + " " + Describe(control) + ": it is not showing");
  const auto& modal = Application->ModalForms();
  // While modal forms are open, only the topmost one accepts input.
  if (!modal.empty() && modal.back() != form)
    throw UnexpectedInteraction(std::string("Cannot ") + what + " " + Describe(control) + ": the modal form " +
                                modal.back()->ClassName() + " is showing");
  // A person's action on a window activates it first.
  if (!form->Active())
    form->SetFocus();
}

bool Focus(TWinControl* control) {
  CheckShowing(control, "focus");
  // A control that cannot take the focus answers false without any handler running.
  if (!control->CanFocus())
    return false;
  TCustomForm* form = FormOf(control);
  Dispatch(control, [&] { form->SetActiveControl(control); });
  // The answer is whether the focus really moved: when the old control's exit handler raises,
  // Dispatch reports the error and the focus stays put, so this is false.
  return form->ActiveControl() == control;
}

bool Click(TControl* control) {
  CheckShowing(control, "click");
  // A disabled control or any disabled parent blocks the click.
  for (const TControl* c = control; c; c = c->Parent())
    if (!c->Enabled())
      return false;
  // Controls that take the focus on a click get it first; when the focus is refused, the click is
  // dropped.
  if (control->FocusOnClick()) {
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win && !win->Focused() && !Focus(win))
      return false;
  }
  Dispatch(control, [&] { control->MouseClick(); });
  return true;
}

bool DblClick(TControl* control) {
  // A double click is a full click (focus and MouseClick) followed by DblClick.
  if (!Click(control))
    return false;
  Dispatch(control, [&] { control->DblClick(); });
  return true;
}

void Tab(TCustomForm* form, bool backward) {
  Key(form, VK_TAB, backward ? ssShift : 0);
}

void Key(TCustomForm* form, Word key, TShiftState shift) {
  if (!form)
    throw UnexpectedInteraction("Cannot press a key on a null form");
  CheckShowing(form, "press a key on");
  // The key goes to the form's active control, or to the form itself when it has none.
  Press(form, form->ActiveControl(), key, shift, CharOf(key, shift));
}

void Key(TWinControl* control, Word key, TShiftState shift) {
  CheckShowing(control, "press a key on");
  TCustomForm* form = FormOf(control);
  // A control other than the form is focused first; when the focus is refused, the key is dropped.
  if (control != form && !control->Focused() && !Focus(control))
    return;
  Press(form, control == form ? form->ActiveControl() : control, key, shift, CharOf(key, shift));
}

void Type(TWinControl* control, const std::string& text) {
  CheckShowing(control, "type into");
  TCustomForm* form = FormOf(control);
  if (!control->Focused() && !Focus(control))
    return;
  // The target is read again for each character, because an earlier Enter, Tab or handler may have
  // moved the focus.
  for (const std::string& ch : vcl_detail::SplitChars(text)) {
    TWinControl* target = form->ActiveControl();
    if (ch == "\r" || ch == "\n") {
      // CR and LF both become Enter with character 13; Tab carries no character.
      Press(form, target, VK_RETURN, 0, 13);
      continue;
    }
    if (ch == "\t") {
      Press(form, target, VK_TAB, 0, 0);
      continue;
    }
    TChar c = vcl_detail::DecodeChar(ch);
    Word key = KeyOf(c);
    Press(form, target, key, 0, c);
  }
}

void Retype(TWinControl* control, const std::string& text) {
  CheckShowing(control, "type into");
  if (!control->Focused() && !Focus(control))
    return;
  // So the typed text replaces the old: an edit selects everything, an editable combo is emptied,
  // and a drop-down list combo keeps its text.
  if (auto* edit = dynamic_cast<TCustomEdit*>(control))
    edit->SelectAll();
  else if (auto* combo = dynamic_cast<TCustomComboBox*>(control); combo && combo->Style() != csDropDownList)
    Dispatch(control, [&] { combo->SetText(""); });
  Type(control, text);
}

void Choose(TCustomComboBox* combo, int index) {
  CheckShowing(combo, "choose in");
  if (!combo->Enabled() || (!combo->Focused() && !Focus(combo)))
    return;
  // Three separate events; an exception from one is reported and the next still runs.
  Dispatch(combo, [&] { combo->DropDown(); });
  Dispatch(combo, [&] { combo->Select(index); });
  Dispatch(combo, [&] { combo->CloseUp(); });
}

void Choose(TCustomComboBox* combo, const std::string& item) {
  // An item text that is not in the list raises rather than choosing nothing.
  int index = combo->Items().IndexOf(item);
  if (index < 0)
    throw UnexpectedInteraction("The combo box " + combo->Name() + " has no item '" + item + "'");
  Choose(combo, index);
}

void Tick(TCustomCheckBox* box, bool checked) {
  // Clicks only when the state differs; the answer of Click is ignored, so a disabled box simply
  // stays as it is.
  if (box->Checked() != checked)
    Click(box);
}

bool ChooseMenu(TMenuItem* item) {
  if (!item)
    throw UnexpectedInteraction("Cannot choose a null menu item");
  // The item and every menu above it must be enabled and visible.
  for (TMenuItem* i = item; i; i = i->Parent())
    if (!i->Enabled() || !i->Visible())
      return false;
  bool ran = false;
  Dispatch(item, [&] {
    item->Click();
    // Stays false when the item's Click raised, since Dispatch reported the exception.
    ran = true;
  });
  return ran;
}

bool SelectTab(TPageControl* pages, TTabSheet* sheet) {
  CheckShowing(pages, "choose a tab of");
  if (!pages->Enabled())
    return false;
  bool changed = false;
  // The answer is ChoosePage's own, and it stays false when ChoosePage raises.
  Dispatch(pages, [&] { changed = pages->ChoosePage(sheet); });
  return changed;
}

namespace {
// The checks of Click: showing, an enabled chain of parents, and the focus first for controls that
// take it on a click.
bool Reachable(TControl* control, const char* what) {
  CheckShowing(control, what);
  for (const TControl* c = control; c; c = c->Parent())
    if (!c->Enabled())
      return false;
  if (auto* win = dynamic_cast<TWinControl*>(control); win && control->FocusOnClick() && !win->Focused())
    return Focus(win);
  return true;
}
} // namespace

bool ClickItem(TCustomRadioGroup* group, int index) {
  if (!Reachable(group, "click"))
    return false;
  Dispatch(group, [&] { group->ClickItem(index); });
  return true;
}

bool ClickItem(TListBox* list, int index, TShiftState shift) {
  if (!Reachable(list, "click"))
    return false;
  Dispatch(list, [&] { list->ClickItem(index, shift); });
  return true;
}

bool ClickTitle(TDBGrid* grid, int column) {
  // A title click checks only the grid's own Enabled, with no focus step.
  CheckShowing(grid, "click");
  if (!grid->Enabled())
    return false;
  Dispatch(grid, [&] { grid->ClickTitle(column); });
  return true;
}

bool ClickCell(TDBGrid* grid, int row, int column, TShiftState shift) {
  if (!Reachable(grid, "click"))
    return false;
  Dispatch(grid, [&] { grid->ClickCell(row, column, shift); });
  return true;
}

bool DblClickCell(TDBGrid* grid, int row, int column) {
  if (!ClickCell(grid, row, column))
    return false;
  // Runs only after ClickCell has focused the grid and clicked the same cell.
  Dispatch(grid, [&] { grid->DblClick(); });
  return true;
}

void Choose(TDBLookupComboBox* combo, int row) {
  if (!Reachable(combo, "choose in"))
    return;
  Dispatch(combo, [&] { combo->DropDown(); });
  Dispatch(combo, [&] { combo->Select(row); });
  Dispatch(combo, [&] { combo->CloseUp(); });
}

void Choose(TDBLookupComboBox* combo, const std::string& text) {
  // Linear search by row text; the first matching row is chosen.
  for (int row = 0; row < combo->RowCount(); ++row)
    if (combo->RowText(row) == text) {
      Choose(combo, row);
      return;
    }
  throw UnexpectedInteraction("The lookup combo " + combo->Name() + " has no row '" + text + "'");
}

bool ClickButton(TDBNavigator* navigator, TNavigateBtn button) {
  CheckShowing(navigator, "click");
  // The navigator button must itself be enabled; the navigator's parents are not checked.
  if (!navigator->ButtonEnabled(button))
    return false;
  Dispatch(navigator, [&] { navigator->BtnClick(button); });
  return true;
}

bool ClickPanel(TDBCtrlGrid* grid, int index) {
  if (!Reachable(grid, "click"))
    return false;
  Dispatch(grid, [&] { grid->ClickPanel(index); });
  return true;
}

} // namespace kelda::input
