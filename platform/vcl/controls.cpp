/*
 * Converts colours and menu shortcuts to and from text, and implements the control tree. Each
 * control points at its parent through FParent, and each window control lists its children in
 * FControls and its window children in FTabList. InsertControl and RemoveControl keep all three in
 * step, and SetParent and ~TControl call them. Focus belongs to the form at the root of the parent
 * chain: window controls ask it, and hiding or removing a control that holds the focus takes the
 * focus away. Tab order is the depth-first walk of the FTabList lists.
 */
#include "platform/vcl/controls.h"
#include "platform/sys/strutils.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"

#include <algorithm>
#include <cstdio>

namespace kelda {

namespace {

struct NamedColor {
  TColor Color;
  const char* Name;
};

// Lookups scan the table in order, so the first entry with a matching value gives the name.
constexpr NamedColor kColors[] = {{clBlack, "clBlack"},
                                  {clMaroon, "clMaroon"},
                                  {clGreen, "clGreen"},
                                  {clNavy, "clNavy"},
                                  {clGray, "clGray"},
                                  {clSilver, "clSilver"},
                                  {clRed, "clRed"},
                                  {clBlue, "clBlue"},
                                  {clYellow, "clYellow"},
                                  {clWhite, "clWhite"},
                                  {clWindow, "clWindow"},
                                  {clBtnFace, "clBtnFace"},
                                  {clWindowText, "clWindowText"},
                                  {clHighlight, "clHighlight"},
                                  {clInfoBk, "clInfoBk"},
                                  {clNone, "clNone"},
                                  {clScrollBar, "clScrollBar"}};

struct KeyName {
  Word Key;
  const char* Name;
};

// Both shortcut directions use these names; parsing also accepts Insert, Delete and Return.
constexpr KeyName kKeys[] = {{VK_BACK, "BkSp"},   {VK_TAB, "Tab"},    {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
                             {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},    {VK_END, "End"},
                             {VK_HOME, "Home"},   {VK_LEFT, "Left"},  {VK_UP, "Up"},        {VK_RIGHT, "Right"},
                             {VK_DOWN, "Down"},   {VK_INSERT, "Ins"}, {VK_DELETE, "Del"}};

} // namespace

std::string ColorToString(TColor color) {
  for (const NamedColor& c : kColors)
    if (c.Color == color)
      return c.Name;
  // Unnamed colours print as $ and eight uppercase hex digits of the unsigned value, so 0x00123456
  // gives $00123456 and 0x80000001 gives $80000001.
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(color));
  return buf;
}

TShortCut TextToShortCut(const std::string& text) {
  TShortCut modifiers = 0;
  std::string rest = text;
  // Strips modifier prefixes in any order and case until none matches: Ctrl+Shift+S leaves S with
  // scCtrl and scShift set.
  for (;;) {
    auto take = [&](const char* prefix, TShortCut bit) {
      std::string p = prefix;
      // The size check requires text after the prefix, so a bare Ctrl+ is left whole and then
      // names no key.
      if (rest.size() > p.size() && SameText(rest.substr(0, p.size()), p)) {
        rest = rest.substr(p.size());
        modifiers = static_cast<TShortCut>(modifiers | bit);
        return true;
      }
      return false;
    };
    if (!take("Shift+", scShift) && !take("Ctrl+", scCtrl) && !take("Alt+", scAlt))
      break;
  }
  Word key = 0;
  for (const KeyName& k : kKeys)
    if (SameText(rest, k.Name))
      key = k.Key;
  if (!key && (SameText(rest, "Insert")))
    key = VK_INSERT;
  if (!key && (SameText(rest, "Delete")))
    key = VK_DELETE;
  if (!key && (SameText(rest, "Return")))
    key = VK_RETURN;
  // A single letter is upper-cased to its key code: Ctrl+s gives 'S' 0x53 with scCtrl 0x4000, i.e.
  // 0x4053.
  if (!key && rest.size() == 1) {
    char c = rest[0];
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 32);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      key = static_cast<Word>(static_cast<unsigned char>(c));
  }
  // F followed only by digits names a function key F1 to F12; any other character after the F
  // makes the whole result 0, and numbers outside 1 to 12 leave no key.
  if (!key && rest.size() >= 2 && (rest[0] == 'F' || rest[0] == 'f')) {
    int n = 0;
    for (std::size_t i = 1; i < rest.size(); ++i) {
      if (rest[i] < '0' || rest[i] > '9')
        return 0;
      n = n * 10 + (rest[i] - '0');
    }
    if (n >= 1 && n <= 12)
      key = static_cast<Word>(VK_F1 + n - 1);
  }
  // Modifiers with no key give 0.
  return key ? static_cast<TShortCut>(key | modifiers) : 0;
}

std::string ShortCutToText(TShortCut shortcut) {
  std::string s;
  if (shortcut & scShift)
    s += "Shift+";
  if (shortcut & scCtrl)
    s += "Ctrl+";
  if (shortcut & scAlt)
    s += "Alt+";
  // The low 13 bits hold the key; the three high bits are scShift, scCtrl and scAlt.
  Word key = shortcut & 0x1FFF;
  for (const KeyName& k : kKeys)
    if (k.Key == key)
      return s + k.Name;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return s + static_cast<char>(key);
  if (key >= VK_F1 && key <= VK_F12)
    return s + "F" + std::to_string(key - VK_F1 + 1);
  // Other keys print as # and the decimal code, e.g. #188; a zero key gives an empty text with the
  // modifiers dropped.
  return key ? s + "#" + std::to_string(key) : std::string();
}

bool TTextProperties::SetTextProp(const std::string&, const std::string&) {
  return false;
}
bool TTextProperties::GetTextProp(const std::string&, std::string&) const {
  return false;
}

// --- TControl --------------------------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  // Detaches from the parent so its lists hold no pointer to the freed control.
  if (FParent)
    FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent)
    return;
  // Refuses a parent that is this control or one of its descendants, which would make a cycle;
  // only window controls can have descendants, hence the cast.
  if (AParent == this ||
      (AParent && dynamic_cast<TWinControl*>(this) && static_cast<TWinControl*>(this)->ContainsControl(AParent)))
    throw EInvalidOperation("A control cannot have itself as its parent");
  // Removing from the old parent first may clear the form's active control.
  if (FParent)
    FParent->RemoveControl(this);
  if (AParent)
    AParent->InsertControl(this);
}

TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  // The root of the parent chain counts only when it is a form, so a control on a parentless panel
  // gets null.
  while (c->FParent)
    c = c->FParent;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::SetVisible(bool value) {
  if (FVisible == value)
    return;
  FVisible = value;
  // Hiding a window control that is, or contains, the form's active control drops the focus; a
  // form hiding itself keeps its active control.
  if (!value)
    if (TCustomForm* form = ParentForm(); form && form != this && form->ActiveControl()) {
      auto* self = dynamic_cast<TWinControl*>(this);
      if (self && self->ContainsControl(form->ActiveControl()))
        form->DefocusControl();
    }
}

void TControl::SetEnabled(bool value) {
  FEnabled = value;
}

bool TControl::Showing() const {
  // Walks to the root, the control itself included.
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FVisible)
      return false;
  return true;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
}

void TControl::SetText(const std::string& value) {
  if (FText == value)
    return;
  FText = value;
  TextChanged();
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  FPopupMenu = menu;
}

void TControl::Click() {
  if (OnClick)
    OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick)
    OnDblClick(this);
}

std::string TControl::DumpState() const {
  return {};
}

bool TControl::Loading() const {
  // Follows owners, not parents, and answers true at the first owning form not yet created.
  for (const TComponent* c = this; c; c = c->Owner())
    if (auto* form = dynamic_cast<const TCustomForm*>(c); form && !form->Created())
      return true;
  return false;
}

bool TControl::SetTextProp(const std::string& name, const std::string& value) {
  // Caption and Text both go through SetText, so TextChanged runs; Hint is written directly.
  if (name == "Caption" || name == "Text") {
    SetText(value);
    return true;
  }
  if (name == "Hint") {
    FHint = value;
    return true;
  }
  return false;
}

bool TControl::GetTextProp(const std::string& name, std::string& value) const {
  if (name == "Caption" || name == "Text") {
    value = FText;
    return true;
  }
  if (name == "Hint") {
    value = FHint;
    return true;
  }
  return false;
}

// --- TWinControl -----------------------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Owned components may sit on this control: free them while it is still a window control.
  DestroyComponents();
  while (!FControls.empty()) {
    FControls.back()->Free(); // takes itself out of FControls
  }
}

void TWinControl::InsertControl(TControl* control) {
  control->FParent = this;
  FControls.push_back(control);
  // Only window controls join the tab list, appended last in tab order.
  if (auto* win = dynamic_cast<TWinControl*>(control))
    FTabList.push_back(win);
}

void TWinControl::RemoveControl(TControl* control) {
  // Removing the focused control or an ancestor of it clears the form's active control directly,
  // without calling DoExit.
  if (TCustomForm* form = ParentForm(); form && form->FActiveControl) {
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win && (win == form->FActiveControl || win->ContainsControl(form->FActiveControl)))
      form->FActiveControl = nullptr;
  }
  // Controls mostly leave from the end (a parent frees the last first): search from there.
  auto eraseLast = [](auto& list, const TControl* item) {
    // std::next(it).base() turns the reverse iterator into a forward one at the same element.
    auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend())
      list.erase(std::next(it).base());
  };
  eraseLast(FControls, control);
  eraseLast(FTabList, control);
  control->FParent = nullptr;
}

bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this)
      return true;
  return false;
}

int TWinControl::TabOrder() const {
  if (!FParent)
    return -1;
  auto& list = FParent->FTabList;
  // The position in the parent's tab list; -1 without a parent.
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!FParent)
    return;
  auto& list = FParent->FTabList;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Negative orders go last and large ones are clamped to the end: with [A, B, C],
  // B.SetTabOrder(0) gives [B, A, C] and B.SetTabOrder(9) gives [A, C, B].
  std::size_t at = order < 0 ? list.size() : std::min<std::size_t>(static_cast<std::size_t>(order), list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

bool TWinControl::CanFocus() const {
  TCustomForm* form = ParentForm();
  if (!form)
    return false;
  // The form itself is not checked; a control without a form cannot focus.
  for (const TControl* c = this; c && c != form; c = c->Parent())
    if (!c->Visible() || !c->Enabled())
      return false;
  return true;
}

bool TWinControl::Focused() const {
  TCustomForm* form = ParentForm();
  // Also needs the form to be the active one.
  return form && form->ActiveControl() == this && form->Active();
}

void TWinControl::SetFocus() {
  TCustomForm* form = ParentForm();
  // Only a missing form is checked here; the rest is the form's SetActiveControl.
  if (!form)
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  form->SetActiveControl(this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  // Each child is followed at once by its own descendants, e.g. [Panel, Edit1, Edit2, Button] for
  // a panel holding two edits placed before a button.
  for (TWinControl* c : FTabList) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty())
    return nullptr;
  std::ptrdiff_t n = static_cast<std::ptrdiff_t>(list.size());
  std::ptrdiff_t start = std::find(list.begin(), list.end(), current) - list.begin();
  // A current control not in the list starts the walk at the first entry going forward, or at the
  // last going back.
  if (start == n)
    start = goForward ? n - 1 : 0;
  std::ptrdiff_t i = start;
  for (std::ptrdiff_t step = 0; step < n; ++step) {
    i = goForward ? (i + 1) % n : (i - 1 + n) % n;
    TWinControl* c = list[static_cast<std::size_t>(i)];
    // Coming back round to current ends the search, so current itself is never returned.
    if (c == current)
      break;
    // checkParent keeps only direct children of this control.
    if (c->CanFocus() && (c->TabStop() || !checkTabStop) && (!checkParent || c->Parent() == this))
      return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, false))
    next->SetFocus();
}

void TWinControl::DoEnter() {
  if (OnEnter)
    OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit)
    OnExit(this);
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown)
    OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(TChar& Key) {
  if (OnKeyPress)
    OnKeyPress(this, Key);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp)
    OnKeyUp(this, Key, Shift);
}

// Base window controls do nothing with unconsumed keys.
void TWinControl::DefaultKeyDown(Word&, TShiftState) {}
void TWinControl::DefaultKeyPress(TChar&) {}

} // namespace kelda
