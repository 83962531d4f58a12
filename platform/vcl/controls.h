#pragma once
// Controls without pixels: parent chain, visibility, enabling, focus, tab order, fonts and colours, key
// events and the default key behaviour each kind of control has.

#include "platform/classes/component_ref.h"
#include "platform/classes/owned.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelda {

class TWinControl;
class TCustomForm;
class TPopupMenu;

using Word = std::uint16_t;

// Colours: RGB as 0x00BBGGRR, system colours with the high bit set.
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clScrollBar = static_cast<TColor>(0x80000000);
constexpr TColor clWindow = static_cast<TColor>(0x80000005);
constexpr TColor clWindowText = static_cast<TColor>(0x80000008);
constexpr TColor clHighlight = static_cast<TColor>(0x8000000D);
constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
constexpr TColor clInfoBk = static_cast<TColor>(0x80000018);
constexpr TColor clNone = 0x1FFFFFFF;
std::string ColorToString(TColor color); // "clNavy", "clBtnFace", else "$00BBGGRR"

enum class TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using enum TFontStyle;

struct TFont {
  std::string Name = "MS Sans Serif";
  int Size = 8;
  TColor Color = clWindowText;
  unsigned Style = 0; // TFontStyle bits
  bool Bold() const { return Style & static_cast<unsigned>(fsBold); }
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
using enum TAlign;

// Virtual keys.
constexpr Word VK_BACK = 0x08;
constexpr Word VK_TAB = 0x09;
constexpr Word VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10;
constexpr Word VK_CONTROL = 0x11;
constexpr Word VK_MENU = 0x12;
constexpr Word VK_ESCAPE = 0x1B;
constexpr Word VK_SPACE = 0x20;
constexpr Word VK_PRIOR = 0x21;
constexpr Word VK_NEXT = 0x22;
constexpr Word VK_END = 0x23;
constexpr Word VK_HOME = 0x24;
constexpr Word VK_LEFT = 0x25;
constexpr Word VK_UP = 0x26;
constexpr Word VK_RIGHT = 0x27;
constexpr Word VK_DOWN = 0x28;
constexpr Word VK_INSERT = 0x2D;
constexpr Word VK_DELETE = 0x2E;
constexpr Word VK_F1 = 0x70;
constexpr Word VK_F2 = 0x71;
constexpr Word VK_F3 = 0x72;
constexpr Word VK_F4 = 0x73;
constexpr Word VK_F5 = 0x74;
constexpr Word VK_F6 = 0x75;
constexpr Word VK_F7 = 0x76;
constexpr Word VK_F8 = 0x77;
constexpr Word VK_F9 = 0x78;
constexpr Word VK_F10 = 0x79;
constexpr Word VK_F11 = 0x7A;
constexpr Word VK_F12 = 0x7B;

// Shift state bits.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;

// Menu shortcuts: the key with the modifier bits of the original.
using TShortCut = Word;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut ShortCut(Word key, TShiftState shift) {
  return static_cast<TShortCut>(key | ((shift & ssShift) ? scShift : 0) | ((shift & ssCtrl) ? scCtrl : 0) |
                                ((shift & ssAlt) ? scAlt : 0));
}
// "Ctrl+S", "Esc", "Ins", "Alt+Enter", "Ctrl+Del", "F3"; 0 for a text that names no key.
TShortCut TextToShortCut(const std::string& text);
std::string ShortCutToText(TShortCut shortcut);

// The character a key press carries (a code point: 13 Enter, 27 Esc, 8 backspace).
using TChar = char32_t;

using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, TChar& Key)>;

// The texts of a component that a translation table or a dump can reach by property name
// ("Caption", "Hint", "Items", "Columns[2].Title.Caption" ...).
class TTextProperties {
public:
  virtual ~TTextProperties() = default;
  virtual bool SetTextProp(const std::string& name, const std::string& value);
  virtual bool GetTextProp(const std::string& name, std::string& value) const;
};

// Components that finish their set-up once the form that owns them is built (the original's Loaded).
class ILoaded {
public:
  virtual ~ILoaded() = default;
  virtual void Loaded() = 0;
};

class TControl : public TComponent, public TTextProperties {
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;
  const char* ClassName() const override { return "TControl"; }

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  // The form the control sits on, through its parents; null when it sits on none.
  TCustomForm* ParentForm() const;

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool value);
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool value);
  // Visible up the parent chain (a control on a hidden tab sheet is not showing).
  bool Showing() const;

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int v) { FLeft = v; }
  void SetTop(int v) { FTop = v; }
  void SetWidth(int v) { FWidth = v; }
  void SetHeight(int v) { FHeight = v; }
  void SetBounds(int left, int top, int width, int height);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign a) { FAlign = a; }

  // Caption and Text share one value, as in the original.
  const std::string& Caption() const { return FText; }
  void SetCaption(const std::string& value) { SetText(value); }
  virtual std::string Text() const { return FText; }
  virtual void SetText(const std::string& value);

  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& v) { FHint = v; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool v) { FShowHint = v; }
  TColor Color() const { return FColor; }
  void SetColor(TColor c) { FColor = c; }
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  int Cursor() const { return FCursor; }
  void SetCursor(int c) { FCursor = c; }

  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* menu);

  // Focus is a window-control matter; plain controls never take it.
  virtual bool CanFocus() const { return false; }
  virtual bool Focused() const { return false; }

  // Runs the click behaviour (and OnClick). Input routes call it; code may call it as the original's Click.
  virtual void Click();
  virtual void DblClick();
  // What a person's mouse click does (a check box toggles, a radio button checks itself); Click by default.
  virtual void MouseClick() { Click(); }
  // Whether a click moves the focus here first (buttons, edits, grids do; speed buttons and labels do not).
  virtual bool FocusOnClick() const { return false; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

  // True while the form that owns the control is still being built: settings made by its design raise no
  // change or click events, as the original's form loading did not.
  bool Loading() const;

  // One line of state for DumpForm ("Text='abc'", "Checked" ...); empty when there is nothing to add.
  virtual std::string DumpState() const;

  bool SetTextProp(const std::string& name, const std::string& value) override;
  bool GetTextProp(const std::string& name, std::string& value) const override;

protected:
  friend class TWinControl;
  // Called after the text changed (edits raise OnChange here).
  virtual void TextChanged() {}

  TWinControl* FParent = nullptr;
  bool FVisible = true;
  bool FEnabled = true;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = alNone;
  std::string FText;
  std::string FHint;
  bool FShowHint = false;
  TColor FColor = clBtnFace;
  TFont FFont;
  int FCursor = 0;
  ComponentRef<TPopupMenu> FPopupMenu;
};

class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  const char* ClassName() const override { return "TWinControl"; }

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int index) const { return FControls.at(static_cast<std::size_t>(index)); }
  bool ContainsControl(const TControl* control) const; // itself or any descendant

  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool v) { FTabStop = v; }

  // Visible and enabled up the parent chain to its form (inactive tab sheets are hidden).
  bool CanFocus() const override;
  bool Focused() const override;
  // Moves the form's focus here: the previous control's exit handlers run first, and an exception there
  // keeps the focus where it was.
  virtual void SetFocus();

  // The controls in tab order, depth first (containers before their children).
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

  // Focus changes, raised by the form. Data-aware controls write their field on exit.
  virtual void DoEnter();
  virtual void DoExit();

  // Key handling, in the order input routes use them. Each returns with Key 0 when the key was consumed.
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(TChar& Key);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  // What the control does with a key nobody consumed: an edit inserts a character, a grid moves its column.
  virtual void DefaultKeyDown(Word& Key, TShiftState Shift);
  virtual void DefaultKeyPress(TChar& Key);
  // True when the control wants Enter for itself (a memo breaks the line), so no default button runs.
  virtual bool WantsReturn() const { return false; }
  virtual bool WantsTab() const { return false; }
  // True when the control takes characters (edits, memos, combos).
  virtual bool AcceptsText() const { return false; }
  // True when the control uses the arrow keys itself (edits, combos, grids) instead of the dialog.
  virtual bool WantsArrows() const { return AcceptsText(); }
  bool FocusOnClick() const override { return true; }

private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);

  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList; // window children in tab order
  bool FTabStop = false;
};

class TGraphicControl : public TControl {
public:
  using TControl::TControl;
  const char* ClassName() const override { return "TGraphicControl"; }
};

class TCustomControl : public TWinControl {
public:
  using TWinControl::TWinControl;
  const char* ClassName() const override { return "TCustomControl"; }
  bool FocusOnClick() const override { return false; }
};

} // namespace kelda
