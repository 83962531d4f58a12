/*
 * Implements the behaviour of the standard controls. Text positions are counted in UTF-8
 * characters: the vcl_detail helpers split a string into one string per code point and join or
 * convert them back. In an edit, keystrokes arrive through DefaultKeyDown and DefaultKeyPress and
 * go to InsertChar, DeleteBackward and DeleteForward, which all end in SetSelText and then
 * SetText. TMemo keeps the shown, wrapped lines in FLines and keeps them and the text in step; the
 * FSyncing flag stops each side from re-entering the other. The combo and list boxes keep their
 * item index valid through handlers on their item lists.
 */
#include "platform/vcl/stdctrls.h"
#include "platform/sys/strutils.h"

#include "platform/vcl/application.h"
#include "platform/vcl/forms.h"

#include <algorithm>
#include <cmath>

namespace kelda {

namespace vcl_detail {

std::vector<std::string> SplitChars(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xxxxxxx is 1 byte, 110xxxxx is 2, 1110xxxx is 3 and
    // 11110xxx is 4. Any other byte is taken alone. For example, "é" is C3 A9, and C3 >> 5 is 6,
    // so it is 2 bytes.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off at the end of the text is taken as far as it goes, so substr never reads
    // past the end and the loop always advances.
    n = std::min(n, text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// A `to` past the end stops at the last character, and from >= to gives an empty string.
std::string JoinChars(const std::vector<std::string>& chars, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to && i < chars.size(); ++i)
    s += chars[i];
  return s;
}

// Example: U+00E9 gives 0xC0|(0xE9>>6) = C3, then 0x80|(0xE9&0x3F) = A9.
std::string EncodeChar(TChar c) {
  std::string s;
  auto u = static_cast<std::uint32_t>(c);
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | (u >> 6));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    s += static_cast<char>(0xE0 | (u >> 12));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (u >> 18));
    s += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
  return s;
}

TChar DecodeChar(const std::string& ch) {
  if (ch.empty())
    return 0;
  auto b = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 1)
    return b;
  // The lead byte's payload mask depends on the sequence length. Example: C3 A9 gives C3&0x1F = 3,
  // then (3<<6)|0x29 = 0xE9. A single byte is returned as it is.
  TChar c = b & (ch.size() == 2 ? 0x1F : ch.size() == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < ch.size(); ++i)
    c = (c << 6) | (static_cast<unsigned char>(ch[i]) & 0x3F);
  return c;
}

// Escaping CR and LF keeps a dump on one line.
std::string Quote(const std::string& text) {
  std::string s = "'";
  for (char c : text) {
    if (c == '\'')
      s += "''";
    else if (c == '\r')
      s += "\\r";
    else if (c == '\n')
      s += "\\n";
    else
      s += c;
  }
  return s + "'";
}

} // namespace vcl_detail

using namespace vcl_detail;

// --- TLabel ----------------------------------------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}

void TLabel::SetFocusControl(TWinControl* control) {
  FFocusControl = control;
}

// --- TCustomEdit -----------------------------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
}

// Only upper or lower case rewrites the current text. Going back to ecNormal keeps the text
// already converted.
void TCustomEdit::SetCharCase(TEditCharCase v) {
  FCharCase = v;
  if (v != ecNormal)
    SetText(ApplyCase(FText));
}

std::string TCustomEdit::ApplyCase(const std::string& text) const {
  switch (FCharCase) {
  case ecUpperCase:
    return AnsiUpperCase(text);
  case ecLowerCase:
    return AnsiLowerCase(text);
  case ecNormal:
    break;
  }
  return text;
}

// Splits the text on every call, so its cost grows with the text.
int TCustomEdit::Length() const {
  return static_cast<int>(SplitChars(FText).size());
}

void TCustomEdit::SetSelStart(int v) {
  // Setting the start collapses the selection, so callers must set SelStart before SelLength.
  FSelStart = std::clamp(v, 0, Length());
  FSelLength = 0;
}

void TCustomEdit::SetSelLength(int v) {
  // Clamped against the current start, so the selection never runs past the end.
  FSelLength = std::clamp(v, 0, Length() - FSelStart);
}

std::string TCustomEdit::SelText() const {
  auto chars = SplitChars(FText);
  return JoinChars(chars, static_cast<std::size_t>(FSelStart), static_cast<std::size_t>(FSelStart + FSelLength));
}

void TCustomEdit::SetSelText(const std::string& text) {
  auto chars = SplitChars(FText);
  // Both ends are clamped to the character count, in case the selection is out of date.
  std::size_t from = std::min(chars.size(), static_cast<std::size_t>(FSelStart));
  std::size_t to = std::min(chars.size(), from + static_cast<std::size_t>(FSelLength));
  std::string inserted = ApplyCase(text);
  std::string value = JoinChars(chars, 0, from) + inserted + JoinChars(chars, to, chars.size());
  // The caret is worked out before SetText, because SetText resets the selection when the text
  // differs. Example: "abc" with start 1 and length 1, replaced by "XY", gives "aXYc" with the
  // caret at 3.
  int caret = static_cast<int>(from + SplitChars(inserted).size());
  SetText(value);
  FSelStart = std::min(caret, Length());
  FSelLength = 0;
}

void TCustomEdit::SelectAll() {
  FSelStart = 0;
  FSelLength = Length();
}

// Text set by code only moves the caret when it really changes. The clamps then keep start and
// length inside the new text.
void TCustomEdit::SetText(const std::string& value) {
  if (value != FText) {
    // New text from code puts the caret at the start, as the system edit does.
    FSelStart = 0;
    FSelLength = 0;
  }
  TWinControl::SetText(value);
  int n = Length();
  if (FSelStart > n)
    FSelStart = n;
  if (FSelStart + FSelLength > n)
    FSelLength = n - FSelStart;
}

void TCustomEdit::TextChanged() {
  // OnChange is held back while the form is being read.
  if (Loading())
    return;
  if (OnChange)
    OnChange(this);
}

void TCustomEdit::DoEnter() {
  // Entering by keyboard or by a person's click selects the whole text when AutoSelect is on, so what is
  // typed next replaces it.
  if (FAutoSelect)
    SelectAll();
  TWinControl::DoEnter();
}

bool TCustomEdit::CanEdit() {
  return !FReadOnly;
}

bool TCustomEdit::InsertChar(TChar c) {
  if (!CanEdit())
    return false;
  // A MaxLength of 0 means no limit. Selected characters are about to be replaced, so they do not
  // count. Example: max 5, text of 5 with 2 selected gives 3 < 5, so the character is accepted.
  if (FMaxLength > 0 && Length() - FSelLength >= FMaxLength)
    return false;
  SetSelText(EncodeChar(c));
  FModified = true;
  UserChanged();
  return true;
}

void TCustomEdit::DeleteBackward() {
  if (!CanEdit())
    return;
  // With no selection, Backspace selects the character before the caret and deletes it through
  // SetSelText. At the start of the text it does nothing.
  if (FSelLength == 0) {
    if (FSelStart == 0)
      return;
    --FSelStart;
    FSelLength = 1;
  }
  SetSelText("");
  FModified = true;
  UserChanged();
}

void TCustomEdit::DeleteForward() {
  if (!CanEdit())
    return;
  // With no selection, the character after the caret is selected. At the end of the text nothing
  // happens.
  if (FSelLength == 0) {
    if (FSelStart >= Length())
      return;
    FSelLength = 1;
  }
  SetSelText("");
  FModified = true;
  UserChanged();
}

void TCustomEdit::DefaultKeyDown(Word& Key, TShiftState Shift) {
  switch (Key) {
  case VK_DELETE:
    // Delete with any shift key does nothing here, but it is still consumed, because the code
    // reaches Key = 0.
    if (Shift == 0)
      DeleteForward();
    break;
  case VK_LEFT:
    // Left with a selection collapses it to its start. Otherwise the caret moves back one, and
    // SetSelStart clamps it at 0.
    SetSelStart(FSelStart - (FSelLength ? 0 : 1));
    break;
  case VK_RIGHT:
    // Right with a selection moves to its end. SetSelStart clamps past the end.
    SetSelStart(FSelStart + (FSelLength ? FSelLength : 1));
    break;
  case VK_HOME:
    SetSelStart(0);
    break;
  case VK_END:
    SetSelStart(Length());
    break;
  // Unhandled keys return before Key is zeroed, so they pass on.
  default:
    return;
  }
  Key = 0;
}

void TCustomEdit::DefaultKeyPress(TChar& Key) {
  if (Key == 8) {
    DeleteBackward();
    Key = 0;
  } else if (Key == 1) { // Ctrl+A
    SelectAll();
    Key = 0;
  } else if (Key == 3 || Key == 24) { // Ctrl+C, Ctrl+X
    // A password edit never copies. Ctrl+X still deletes the selection, through DeleteForward.
    if (FSelLength > 0 && FPasswordChar.empty())
      Clipboard()->AsText = SelText();
    if (Key == 24 && FSelLength > 0)
      DeleteForward();
    Key = 0;
  } else if (Key == 22) { // Ctrl+V: the clipboard's text as if typed, up to its first line break
    // When there is no line break, find_first_of gives npos and substr keeps the whole text.
    std::string text = Clipboard()->AsText.substr(0, Clipboard()->AsText.find_first_of("\r\n"));
    for (const std::string& ch : SplitChars(text)) {
      // Each character goes through InsertChar, so read-only, MaxLength and case apply. The first
      // refusal beeps and drops the rest.
      if (!InsertChar(DecodeChar(ch))) {
        Beep();
        break;
      }
    }
    Key = 0;
  } else if (Key >= 32 && Key != 127) {
    if (!InsertChar(Key))
      Beep();
    Key = 0;
  }
}

std::string TCustomEdit::DumpState() const {
  // A password edit shows "***" for any non-empty text, so neither its content nor its length
  // appears.
  std::string s = "Text=" + Quote(FPasswordChar.empty() ? Text() : std::string(Text().empty() ? "" : "***"));
  if (FReadOnly)
    s += " ReadOnly";
  return s;
}

// --- TMemo -----------------------------------------------------------------------------------------------------

namespace {

// The hard lines of a text, split as the line list splits a text.
std::vector<std::string> HardLines(const std::string& text) {
  TLineList lines;
  lines.SetText(text);
  return lines.Lines();
}

bool FixedPitch(const std::string& family) {
  // Family names are compared case-insensitively against this fixed list.
  for (const char* name : {"Courier New", "Courier", "Lucida Console", "Consolas", "Fixedsys", "Terminal"})
    if (SameText(family, name))
      return true;
  return false;
}

} // namespace

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner) {
  // A memo does not select its whole text on entry.
  SetAutoSelect(false);
  // Runs when code changes Lines. Wrap sets FSyncing around its own Assign, so layouts do not loop
  // back here. The rebuilt text is set under FSyncing so TextChanged skips its relayout. Then the
  // -1 width forces Wrap to lay out again.
  FLines.OnChange = [this] {
    if (FSyncing)
      return;
    const std::string text = TextFromLines();
    FSyncing = true;
    TCustomEdit::SetText(text);
    FSyncing = false;
    FWrapWidth = -1;
    Wrap();
  };
}

TLineList& TMemo::Lines() {
  // Wraps on access, so a width or font change since the last layout shows up when Lines is read.
  Wrap();
  return FLines;
}

const TLineList& TMemo::Lines() const {
  Wrap();
  return FLines;
}

int TMemo::CharsPerLine() const {
  if (!FWordWrap || Width() <= 0)
    return 0;
  constexpr int Border = 2, Margin = 1, ScrollBar = 17;
  // Example: width 200 with no scroll bar gives 194. At font size 10, pixels = round(13.33) = 13.
  // Proportional: lround(5.85) = 6, so 194/6 = 32 characters. Fixed pitch: lround(7.8) = 8, so 24
  // characters.
  int inside = Width() - 2 * (Border + Margin);
  if (FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth)
    inside -= ScrollBar;
  const double pixels = std::round(Font().Size * 96.0 / 72.0);
  const int average = std::max(1, static_cast<int>(std::lround(pixels * (FixedPitch(Font().Name) ? 0.6 : 0.45))));
  return std::max(1, inside / average);
}

void TMemo::Wrap() const {
  const int width = CharsPerLine();
  // The width is cached. Text changes set FWrapWidth to -1 so this check cannot skip them.
  if (width == FWrapWidth)
    return;
  std::vector<std::string> shown;
  std::vector<bool> soft;
  for (const std::string& hard : HardLines(Text())) {
    // With a width of 0, each hard line is shown whole and is never soft.
    if (width == 0) {
      shown.push_back(hard);
      soft.push_back(false);
      continue;
    }
    const std::vector<std::string> chars = vcl_detail::SplitChars(hard);
    const std::size_t n = chars.size(), w = static_cast<std::size_t>(width);
    const std::size_t first = shown.size();
    std::size_t pos = 0;
    // Lines are cut while more than w characters remain, so a remainder of exactly w stays on one
    // line.
    while (n - pos > w) {
      std::size_t end = pos + w; // a word longer than the line breaks here
      // Searches back from index pos+w, the first character that does not fit. A blank there means
      // the first w characters fit exactly. Blanks after the chosen one are taken into the same
      // line. Example: w = 5 and "hello world" gives "hello " then "world".
      for (std::size_t j = pos + w; j > pos; --j)
        if (chars[j] == " ") {
          end = j + 1;
          while (end < n && chars[end] == " ")
            ++end;
          break;
        }
      shown.push_back(vcl_detail::JoinChars(chars, pos, end));
      soft.push_back(true);
      pos = end;
    }
    // Leftover characters, or an empty hard line, make the final hard line. When hanging blanks
    // used up the rest, no empty line is added; the last soft line is turned hard instead.
    if (pos < n || shown.size() == first) {
      shown.push_back(vcl_detail::JoinChars(chars, pos, n));
      soft.push_back(false);
    } else {
      soft.back() = false; // the hanging blanks ended the line
    }
  }
  // FSyncing keeps the OnChange handler from treating this Assign as a user edit.
  FSyncing = true;
  FLines.Assign(shown);
  FSyncing = false;
  // Keeps the layout that TextFromLines compares against.
  FShown = std::move(shown);
  FSoft = std::move(soft);
  FWrapWidth = width;
}

// The lines kept from the last layout at the start and at the end keep their breaks; between them, every
// line given is a hard line. The break after the last kept line at the start stays as it was; the break
// after the last changed line is that of the last line it replaced, or a hard one when lines were only added.
std::string TMemo::TextFromLines() const {
  const std::vector<std::string>& now = FLines.Lines();
  const std::size_t before = FShown.size(), after = now.size();
  // k counts the leading lines unchanged since the last layout, and s counts the trailing ones.
  // The bounds keep s from overlapping k.
  std::size_t k = 0;
  while (k < before && k < after && FShown[k] == now[k])
    ++k;
  std::size_t s = 0;
  while (s < before - k && s < after - k && FShown[before - 1 - s] == now[after - 1 - s])
    ++s;
  // The number of old lines that were replaced. Example: old {"a ", "b", "c"} with "a " soft, and
  // new {"a ", "c"}, gives k = 1, s = 1 and removed = 1. The kept soft break then joins the lines
  // into "a c".
  const std::size_t removed = before - k - s;
  std::string text;
  for (std::size_t i = 0; i < after; ++i) {
    text += now[i];
    if (i + 1 == after)
      break;
    bool soft = false;
    // Prefix lines keep their own breaks. Suffix lines map to the old index i + before - after.
    if (i + 1 <= k)
      soft = FSoft[i];
    else if (i >= after - s)
      soft = FSoft[i + before - after];
    else if (i + 1 == after - s)
      soft = removed > 0 && FSoft[before - s - 1];
    if (!soft)
      text += "\r\n";
  }
  return text;
}

void TMemo::TextChanged() {
  // Text set directly, rather than through Lines, forces a fresh layout.
  if (!FSyncing) {
    FWrapWidth = -1;
    Wrap();
  }
  TCustomEdit::TextChanged();
}

void TMemo::DefaultKeyPress(TChar& Key) {
  // Enter is always consumed. Only with WantReturns and CanEdit does it insert CR LF, which goes
  // straight to SetSelText rather than through InsertChar.
  if (Key == 13) {
    if (FWantReturns) {
      if (CanEdit()) {
        SetSelText("\r\n");
        SetModified(true);
        UserChanged();
      }
    }
    Key = 0;
    return;
  }
  // Without WantTabs, a Tab goes to the base handler, which leaves codes below 32 untouched.
  if (Key == 9 && FWantTabs) {
    InsertChar(9);
    Key = 0;
    return;
  }
  TCustomEdit::DefaultKeyPress(Key);
}

std::string TMemo::DumpState() const {
  // Lines() lays the text out first, so the count is of shown, wrapped lines.
  std::string s = "Lines=" + std::to_string(Lines().Count()) + " Text=" + Quote(Text());
  if (ReadOnly())
    s += " ReadOnly";
  return s;
}

// --- buttons ---------------------------------------------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {}

void TButton::Click() {
  // The form gets the result before OnClick runs, even when the result is mrNone.
  if (TCustomForm* form = ParentForm())
    form->SetModalResult(FModalResult);
  TButtonControl::Click();
}

void TButton::DefaultKeyPress(TChar& Key) {
  if (Key == ' ' || Key == 13) {
    Key = 0;
    Click();
  }
}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {}

void TCustomCheckBox::SetState(TCheckBoxState v) {
  // Same state is a no-op, so Click runs only on a real change.
  if (FState == v)
    return;
  FState = v;
  if (!Loading())
    Click();
}

void TCustomCheckBox::Toggle() {
  switch (FState) {
  case cbUnchecked:
    SetState(cbChecked);
    break;
  case cbChecked:
    // The cycle is unchecked, checked, then grayed if AllowGrayed, then unchecked again.
    SetState(FAllowGrayed ? cbGrayed : cbUnchecked);
    break;
  case cbGrayed:
    SetState(cbUnchecked);
    break;
  }
}

void TCustomCheckBox::DefaultKeyPress(TChar& Key) {
  if (Key == ' ') {
    Key = 0;
    Toggle();
  }
}

std::string TCustomCheckBox::DumpState() const {
  return FState == cbChecked ? "Checked" : FState == cbGrayed ? "Grayed" : "Unchecked";
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {}

void TRadioButton::SetChecked(bool v) {
  if (FChecked == v)
    return;
  FChecked = v;
  // Unchecking touches no siblings and runs no Click.
  if (!v)
    return;
  // Each sibling's SetChecked(false) returns early without Click. A button with no parent has no
  // group.
  if (TWinControl* parent = Parent())
    for (int i = 0; i < parent->ControlCount(); ++i)
      if (auto* other = dynamic_cast<TRadioButton*>(parent->Controls(i)); other && other != this)
        other->SetChecked(false);
  if (!Loading())
    Click();
}

void TRadioButton::DefaultKeyPress(TChar& Key) {
  if (Key == ' ') {
    Key = 0;
    SetChecked(true);
  }
}

std::string TRadioButton::DumpState() const {
  return FChecked ? "Checked" : "Unchecked";
}

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {}

// --- TCustomComboBox -------------------------------------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
  FItems.OnChange = [this] {
    // Keeps the index within the items. A drop-down list with no selection must show no text.
    if (FItemIndex >= FItems.Count())
      FItemIndex = -1;
    if (FStyle == csDropDownList && FItemIndex < 0 && !Text().empty())
      TWinControl::SetText("");
  };
}

void TCustomComboBox::SetItemIndex(int index) {
  // An out-of-range index becomes -1 and clears the text, with no Change.
  if (index < -1 || index >= FItems.Count())
    index = -1;
  FItemIndex = index;
  TWinControl::SetText(index >= 0 ? FItems[index] : std::string());
}

void TCustomComboBox::SetText(const std::string& value) {
  // A drop-down list accepts only an item's text. Any other text clears both the text and the
  // index.
  int index = FItems.IndexOf(value);
  if (FStyle == csDropDownList) {
    FItemIndex = index;
    TWinControl::SetText(index >= 0 ? value : std::string());
    return;
  }
  FItemIndex = index;
  TWinControl::SetText(value);
}

void TCustomComboBox::Change() {
  if (OnChange)
    OnChange(this);
}

void TCustomComboBox::DropDown() {
  FDroppedDown = true;
  if (OnDropDown)
    OnDropDown(this);
}

void TCustomComboBox::Select(int index) {
  // Unlike SetItemIndex, a bad index throws here.
  if (index < 0 || index >= FItems.Count())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  if (!CanEdit()) {
    Beep();
    return;
  }
  // Worked out before SetItemIndex changes the index. OnChange runs only on a difference, while
  // OnSelect always runs.
  bool changed = index != FItemIndex || Text() != FItems[index];
  SetItemIndex(index);
  if (changed)
    Change();
  if (OnSelect)
    OnSelect(this);
}

void TCustomComboBox::CloseUp() {
  FDroppedDown = false;
  if (OnCloseUp)
    OnCloseUp(this);
}

void TCustomComboBox::DefaultKeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_DOWN && (Shift & ssAlt)) {
    DropDown();
  } else if (Key == VK_DOWN || Key == VK_UP) {
    // An empty list, or a step past either end, returns without consuming the key. There is no
    // wrap-around.
    if (FItems.Count() == 0)
      return;
    int next = FItemIndex + (Key == VK_DOWN ? 1 : -1);
    if (next < 0 || next >= FItems.Count())
      return;
    Select(next);
  } else {
    return;
  }
  Key = 0;
}

void TCustomComboBox::DefaultKeyPress(TChar& Key) {
  // Control codes other than Backspace pass through.
  if (Key < 32 && Key != 8)
    return;
  if (FStyle == csDropDownList) {
    // A drop-down list takes no text: a letter selects the next item starting with it.
    if (Key == 8) {
      Key = 0;
      return;
    }
    std::string typed = AnsiUpperCase(EncodeChar(Key));
    int n = FItems.Count();
    for (int step = 1; step <= n; ++step) {
      // The search starts after the current item and wraps round. Example: 3 items with index 2
      // tries items 0, 1, 2. With index -1 it starts at 0.
      int i = (FItemIndex + step + n) % n;
      // rfind at position 0 tests for a prefix. Both sides are upper-cased, so matching ignores
      // case.
      if (AnsiUpperCase(FItems[i]).rfind(typed, 0) == 0) {
        Select(i);
        break;
      }
    }
    Key = 0;
    return;
  }
  if (!CanEdit()) {
    Beep();
    Key = 0;
    return;
  }
  std::string text = Text();
  // Backspace always removes the last character. The combo keeps no caret here.
  if (Key == 8) {
    auto chars = SplitChars(text);
    if (!chars.empty())
      chars.pop_back();
    text = JoinChars(chars, 0, chars.size());
  } else {
    // A full combo drops the character silently, with no beep.
    if (FMaxLength > 0 && static_cast<int>(SplitChars(text).size()) >= FMaxLength) {
      Key = 0;
      return;
    }
    std::string c = EncodeChar(Key);
    text += FCharCase == ecUpperCase ? AnsiUpperCase(c) : FCharCase == ecLowerCase ? AnsiLowerCase(c) : c;
  }
  Key = 0;
  // SetText matches the new text against the items, and Change runs even when Backspace had
  // nothing to remove.
  SetText(text);
  Change();
}

std::string TCustomComboBox::DumpState() const {
  return "ItemIndex=" + std::to_string(FItemIndex) + " Text=" + Quote(Text()) +
         " Items=" + std::to_string(FItems.Count());
}

bool TCustomComboBox::SetTextProp(const std::string& name, const std::string& value) {
  if (name == "Items") {
    // Loading the items may reset the index through the OnChange handler. SetItemIndex then
    // restores it if it is still in range, and the text follows the item now at that position.
    int index = FItemIndex;
    FItems.SetText(value);
    if (index >= 0 && index < FItems.Count())
      SetItemIndex(index);
    return true;
  }
  return TWinControl::SetTextProp(name, value);
}

bool TCustomComboBox::GetTextProp(const std::string& name, std::string& value) const {
  if (name == "Items") {
    value = FItems.Text();
    return true;
  }
  return TWinControl::GetTextProp(name, value);
}

// --- TListBox --------------------------------------------------------------------------------------------------

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
  FItems.OnChange = [this] { Resize(); };
}

void TListBox::Resize() {
  // Flags are by position. New items get false, and flags past the count are dropped.
  FSelected.resize(static_cast<std::size_t>(FItems.Count()), false);
  if (FItemIndex >= FItems.Count())
    FItemIndex = -1;
}

void TListBox::SetItemIndex(int index) {
  Resize();
  if (index < -1 || index >= FItems.Count())
    index = -1;
  FItemIndex = index;
  // In a single-select list the flags mirror the index. In a multi-select list the index only
  // marks the focused item.
  if (!FMultiSelect) {
    std::fill(FSelected.begin(), FSelected.end(), false);
    if (index >= 0)
      FSelected[static_cast<std::size_t>(index)] = true;
  }
}

bool TListBox::Selected(int index) const {
  if (index < 0 || index >= FItems.Count())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  // Resize is not called here, so a flag vector shorter than the items reads as unselected.
  return static_cast<std::size_t>(index) < FSelected.size() && FSelected[static_cast<std::size_t>(index)];
}

void TListBox::SetSelected(int index, bool v) {
  Resize();
  if (index < 0 || index >= FItems.Count())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  // In a single-select list, selecting goes through SetItemIndex. Deselecting only clears the flag
  // and leaves ItemIndex.
  if (!FMultiSelect && v) {
    SetItemIndex(index);
    return;
  }
  FSelected[static_cast<std::size_t>(index)] = v;
}

int TListBox::SelCount() const {
  if (!FMultiSelect)
    return -1;
  return static_cast<int>(std::count(FSelected.begin(), FSelected.end(), true));
}

void TListBox::ClickItem(int index, TShiftState shift) {
  Resize();
  if (index < 0 || index >= FItems.Count())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  if (FMultiSelect && (shift & ssCtrl)) {
    FSelected[static_cast<std::size_t>(index)] = !FSelected[static_cast<std::size_t>(index)];
    FItemIndex = index;
  } else {
    std::fill(FSelected.begin(), FSelected.end(), false);
    FItemIndex = -1;
    SetItemIndex(index);
    // Needed for multi-select lists, where SetItemIndex sets no flags.
    FSelected[static_cast<std::size_t>(index)] = true;
  }
  Click();
}

void TListBox::DefaultKeyDown(Word& Key, TShiftState) {
  if (Key != VK_UP && Key != VK_DOWN)
    return;
  int next = FItemIndex + (Key == VK_DOWN ? 1 : -1);
  // Up and Down are consumed even at the ends. The combo does not consume them there.
  Key = 0;
  if (next >= 0 && next < FItems.Count()) {
    SetItemIndex(next);
    Click();
  }
}

std::string TListBox::DumpState() const {
  std::string s = "ItemIndex=" + std::to_string(FItemIndex) + " Items=" + std::to_string(FItems.Count());
  if (FMultiSelect)
    s += " SelCount=" + std::to_string(SelCount());
  return s;
}

bool TListBox::SetTextProp(const std::string& name, const std::string& value) {
  if (name == "Items") {
    // The OnChange handler on FItems resizes the flags and drops an index past the new count.
    FItems.SetText(value);
    return true;
  }
  return TWinControl::SetTextProp(name, value);
}

bool TListBox::GetTextProp(const std::string& name, std::string& value) const {
  if (name == "Items") {
    value = FItems.Text();
    return true;
  }
  return TWinControl::GetTextProp(name, value);
}

} // namespace kelda
