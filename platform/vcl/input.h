#pragma once
// What a person does to a screen: click, double click, type, press keys, move the focus, pick combo
// items, tick check boxes, choose menu items and tabs. Each route runs the handlers the original's message
// loop ran, in its order; an exception that escapes a handler goes to Application->HandleException (EAbort
// silently), and afterwards a modal form whose ModalResult was set closes.
//
// A key goes to the popup-menu shortcuts of the focused control and its parents up to the form, then the
// form's own shortcuts (main menu); then dialog keys (Tab moves the focus, Enter the default button, Esc
// the cancel button) unless the control wants them; then the form's OnKeyDown when KeyPreview is on, the
// control's OnKeyDown and the control's default key behaviour; then the character (Enter is 13, Esc 27)
// through the form's OnKeyPress (KeyPreview), the control's OnKeyPress and the control's default; then
// key-up.

#include "platform/vcl/controls.h"

#include <string>

namespace kelda {

class TCustomComboBox;
class TCustomCheckBox;
class TMenuItem;
class TPageControl;
class TTabSheet;
class TCustomForm;
class TCustomRadioGroup;
class TDBGrid;
class TDBCtrlGrid;
class TDBLookupComboBox;
class TDBNavigator;
class TListBox;
enum class TNavigateBtn;

namespace input {

// Clicks the control: a control that takes the focus on a click gets it first (exit handlers run; an
// error there stops the click). A disabled control ignores the click: the answer is false. Clicking a
// control that is not showing is a fault of the test (UnexpectedInteraction).
bool Click(TControl* control);
// A click followed by a double click.
bool DblClick(TControl* control);

// Moves the focus to the control, as a person clicking into it; false when it cannot take it or an exit
// handler refused.
bool Focus(TWinControl* control);
// Tab (or Shift+Tab) on the form.
void Tab(TCustomForm* form, bool backward = false);

// Presses a key on the focused control of the form (or on the form when nothing has the focus).
void Key(TCustomForm* form, Word key, TShiftState shift = 0);
// Focuses the control (when it is not focused) and presses the key there.
void Key(TWinControl* control, Word key, TShiftState shift = 0);
// Types the text into the control, one character at a time; "\r" or "\n" presses Enter, "\t" Tab. An edit
// that gets the focus first selects its whole text (AutoSelect), so the typing replaces it; in an edit
// that has the focus already the typing goes where the caret stands.
void Type(TWinControl* control, const std::string& text);
// Focuses the control, selects its whole text and types the new one.
void Retype(TWinControl* control, const std::string& text);

// Picks a combo item by index or by text (as choosing it in the opened list).
void Choose(TCustomComboBox* combo, int index);
void Choose(TCustomComboBox* combo, const std::string& item);
// Clicks the check box when its state differs.
void Tick(TCustomCheckBox* box, bool checked);
// Chooses the menu item as a person does from an opened menu: runs its click when enabled and visible.
bool ChooseMenu(TMenuItem* item);
// Clicks the sheet's tab: OnChanging may refuse, then the page changes and OnChange runs.
bool SelectTab(TPageControl* pages, TTabSheet* sheet);

// Clicks the item of a radio group.
bool ClickItem(TCustomRadioGroup* group, int index);
// Clicks an item of a list box (Ctrl adds to a multiple selection).
bool ClickItem(TListBox* list, int index, TShiftState shift = 0);
// Clicks a grid title (columns count from 0 among all columns).
bool ClickTitle(TDBGrid* grid, int column);
// Clicks a grid cell (rows count from 0 in the dataset's order); Ctrl and Shift extend a multi-selection.
bool ClickCell(TDBGrid* grid, int row, int column, TShiftState shift = 0);
bool DblClickCell(TDBGrid* grid, int row, int column);
// Picks a row of a lookup combo by position or by its list text.
void Choose(TDBLookupComboBox* combo, int row);
void Choose(TDBLookupComboBox* combo, const std::string& text);
// Clicks a navigator button when it is shown and enabled.
bool ClickButton(TDBNavigator* navigator, TNavigateBtn button);
// Clicks a panel of a control grid.
bool ClickPanel(TDBCtrlGrid* grid, int index);

// Runs what a message loop runs for one event: the action, exceptions to the application, then the modal
// check. For routes of other areas (grids).
void Dispatch(TObject* sender, const std::function<void()>& action);
// Raises UnexpectedInteraction when a person could not reach the control (not showing, or on a form behind
// the modal form that is showing); then activates the control's form, as a person's action on a window does.
void CheckShowing(const TControl* control, const char* what);

} // namespace input
} // namespace kelda
