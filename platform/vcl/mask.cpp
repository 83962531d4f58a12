/*
 * Parses an edit mask into a vector of slots and keeps what is typed in those slots. SetEditMask
 * builds FSlots and pours the old value back in; SetText fills the slots from a value; InsertChar,
 * DeleteBackward and DeleteForward edit them at the caret. After each change Render writes the
 * shown text through the base edit. Text reads the slots back, with or without the literals, and
 * ValidateEdit, run on exit, refuses a half-filled mask. With no slots the edit is plain, and each
 * method then hands over to the base class.
 */
#include "platform/vcl/mask.h"
#include "platform/sys/strutils.h"

#include "platform/sys/format.h"
#include "platform/vcl/application.h"

namespace kelda {

using namespace vcl_detail;

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TCustomMaskEdit::SetEditMask(const std::string& mask) {
  // The value is read before the slots are rebuilt so it can be poured into the new mask at the
  // end; with no mask yet it is the shown text.
  std::string value = IsMasked() ? Text() : FText;
  FEditMask = mask;
  FSlots.clear();
  FSaveLiterals = true;
  FBlank = "_";
  // The mask's last two sections: whether literals are saved, and the blank character.
  std::string body = mask;
  std::vector<std::string> sections;
  // Splits on each ';' that is not escaped; a backslash skips the next character, so "\;" stays in
  // the body. "!99/99/9999;1;_" gives "!99/99/9999", "1" and "_".
  std::size_t start = 0;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] == '\\') {
      ++i;
      continue;
    }
    if (mask[i] == ';') {
      sections.push_back(mask.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(mask.substr(start));
  body = sections[0];
  // Only a second section of exactly "0" leaves the literals out of Text; any other non-empty
  // value keeps them.
  if (sections.size() >= 2 && !sections[1].empty())
    FSaveLiterals = sections[1] != "0";
  if (sections.size() >= 3 && !sections[2].empty())
    FBlank = SplitChars(sections[2])[0];

  // caseMode becomes 1 after '>', -1 after '<' and 0 after "><", and holds for every later slot;
  // '!' is dropped without effect.
  int caseMode = 0;
  auto chars = SplitChars(body);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::string& c = chars[i];
    Slot slot{SlotKind::Literal, false, caseMode, {}, {}};
    // A backslash makes the next character a literal; a trailing backslash fails this test and
    // becomes a literal itself in the final branch.
    if (c == "\\" && i + 1 < chars.size()) {
      slot.Literal = chars[++i];
    } else if (c == "!") {
      continue;
    } else if (c == ">") {
      if (i + 1 < chars.size() && chars[i + 1] == "<") {
        ++i;
        caseMode = 0;
      } else {
        caseMode = 1;
      }
      continue;
    } else if (c == "<") {
      caseMode = -1;
      continue;
    } else if (c == "0" || c == "9") {
      slot = {SlotKind::Digit, c == "0", caseMode, {}, {}};
    } else if (c == "#") {
      slot = {SlotKind::DigitSign, false, caseMode, {}, {}};
    } else if (c == "L" || c == "l") {
      slot = {SlotKind::Letter, c == "L", caseMode, {}, {}};
    } else if (c == "A" || c == "a") {
      slot = {SlotKind::AlphaNum, c == "A", caseMode, {}, {}};
    } else if (c == "C" || c == "c") {
      slot = {SlotKind::Any, c == "C", caseMode, {}, {}};
    } else if (c == "/") {
      // The separators are taken from the format settings when the mask is set, not when it is
      // typed.
      slot.Literal = std::string(1, FormatSettings.DateSeparator);
    } else if (c == ":") {
      slot.Literal = std::string(1, FormatSettings.TimeSeparator);
    } else {
      slot.Literal = c;
    }
    FSlots.push_back(slot);
  }
  // A mask whose body is empty leaves no slots, so the edit turns plain again and shows the old
  // value unchanged.
  if (!IsMasked()) {
    TCustomEdit::SetText(value);
    return;
  }
  SetText(value);
}

bool TCustomMaskEdit::Accepts(const Slot& slot, TChar c) const {
  bool digit = c >= '0' && c <= '9';
  // Letters are ASCII letters plus the range 0xC0 to 0xFF, except 0xD7 and 0xF7.
  bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
  switch (slot.Kind) {
  case SlotKind::Digit:
    return digit;
  case SlotKind::DigitSign:
    return digit || c == '+' || c == '-';
  case SlotKind::Letter:
    return letter;
  case SlotKind::AlphaNum:
    return letter || digit;
  case SlotKind::Any:
    // Any accepts every character from space up; a literal slot accepts nothing typed.
    return c >= 32;
  case SlotKind::Literal:
    break;
  }
  return false;
}

// Also true when there are no slots.
bool TCustomMaskEdit::AllBlank() const {
  for (const Slot& s : FSlots)
    if (s.Kind != SlotKind::Literal && !s.Value.empty())
      return false;
  return true;
}

void TCustomMaskEdit::Render() {
  std::string edit;
  for (const Slot& s : FSlots)
    edit += s.Kind == SlotKind::Literal ? s.Literal : s.Value.empty() ? FBlank : s.Value;
  TCustomEdit::SetText(edit);
}

std::string TCustomMaskEdit::Text() const {
  if (!IsMasked())
    return FText;
  // An untouched mask reads as an empty string, not as blanks and literals.
  if (AllBlank())
    return {};
  std::string out;
  for (const Slot& s : FSlots) {
    if (s.Kind == SlotKind::Literal) {
      if (FSaveLiterals)
        out += s.Literal;
    } else {
      // An empty slot inside a partly filled value reads as a space: with literals saved,
      // "12/3_/____" gives "12/3 /    ".
      out += s.Value.empty() ? " " : s.Value;
    }
  }
  return out;
}

void TCustomMaskEdit::SetText(const std::string& value) {
  if (!IsMasked()) {
    TCustomEdit::SetText(value);
    return;
  }
  for (Slot& s : FSlots)
    s.Value.clear();
  auto chars = SplitChars(value);
  // A text as long as the mask with the literals in place is taken position by position; any other is
  // poured into the input slots in order, skipping literals it repeats.
  bool positional = chars.size() == FSlots.size();
  if (positional)
    for (std::size_t i = 0; i < FSlots.size(); ++i)
      if (FSlots[i].Kind == SlotKind::Literal && chars[i] != FSlots[i].Literal)
        positional = false;
  // Example with "99/99": "12/34" is positional, while "1234" fills slots 0 and 1, skips the '/'
  // and fills slots 3 and 4.
  std::size_t slot = 0;
  for (std::size_t i = 0; i < chars.size() && slot < FSlots.size(); ++i) {
    if (positional) {
      slot = i;
      // In positional mode a space or the blank character leaves the slot empty, and no case
      // conversion is applied.
      if (FSlots[slot].Kind != SlotKind::Literal && chars[i] != " " && chars[i] != FBlank)
        FSlots[slot].Value = chars[i];
      ++slot;
      continue;
    }
    // Literals are skipped until one equals the character; a matching literal then consumes that
    // character without storing it.
    while (slot < FSlots.size() && FSlots[slot].Kind == SlotKind::Literal) {
      if (FSlots[slot].Literal == chars[i])
        break;
      ++slot;
    }
    // Characters left over after the last slot are dropped; characters are not checked against the
    // slot kind here.
    if (slot >= FSlots.size())
      break;
    if (FSlots[slot].Kind != SlotKind::Literal && chars[i] != " ")
      FSlots[slot].Value = FSlots[slot].Case > 0   ? AnsiUpperCase(chars[i])
                           : FSlots[slot].Case < 0 ? AnsiLowerCase(chars[i])
                                                   : chars[i];
    ++slot;
  }
  Render();
}

// The literal typed must be the one that ends the field the caret is in, and the field must hold digits typed
// before the caret and nothing after it: they move to the field's end behind zeros, and the caret past the
// literal, as a person writes 1/1/26 for 01/01/26. Anything else is refused as before.
bool TCustomMaskEdit::CloseField(std::size_t pos, const std::string& typed) {
  std::size_t end = pos;
  while (end < FSlots.size() && FSlots[end].Kind != SlotKind::Literal)
    ++end;
  if (end >= FSlots.size() || FSlots[end].Literal != typed)
    return false;
  std::size_t start = pos;
  while (start > 0 && FSlots[start - 1].Kind != SlotKind::Literal)
    --start;
  std::vector<std::string> digits;
  for (std::size_t i = start; i < end; ++i) {
    // A field containing any slot other than a plain digit, '#' included, is never closed.
    if (FSlots[i].Kind != SlotKind::Digit)
      return false;
    if (i < pos && FSlots[i].Value.empty())
      return false;
    if (i >= pos && !FSlots[i].Value.empty())
      return false;
    if (i < pos)
      digits.push_back(FSlots[i].Value);
  }
  if (digits.empty())
    return false;
  // Example: in "99/99/9999" with "1" in slot 0, typing '/' at slot 1 gives start 0, end 2, one
  // digit and one zero. The slots become "0" and "1", and the caret moves to 3.
  const std::size_t zeros = (end - start) - digits.size();
  for (std::size_t i = start; i < end; ++i)
    FSlots[i].Value = i - start < zeros ? "0" : digits[i - start - zeros];
  Render();
  FSelStart = static_cast<int>(end + 1);
  FSelLength = 0;
  SetModified(true);
  UserChanged();
  return true;
}

bool TCustomMaskEdit::InsertChar(TChar c) {
  if (!IsMasked())
    return TCustomEdit::InsertChar(c);
  if (!CanEdit())
    return false;
  std::size_t pos = static_cast<std::size_t>(FSelStart);
  // A typed literal jumps over the literal at the caret.
  std::string typed = EncodeChar(c);
  // The caret first moves over any literals to the next input slot; only when a passed literal
  // equals the typed character does the caret alone move.
  while (pos < FSlots.size() && FSlots[pos].Kind == SlotKind::Literal) {
    if (FSlots[pos].Literal == typed) {
      FSelStart = static_cast<int>(pos + 1);
      FSelLength = 0;
      return true;
    }
    ++pos;
  }
  // A character the slot refuses may still be the separator that closes the field.
  if (pos < FSlots.size() && !Accepts(FSlots[pos], c) && CloseField(pos, typed))
    return true;
  if (pos >= FSlots.size() || !Accepts(FSlots[pos], c))
    return false;
  // A selection is cleared first, but the character goes into the first input slot found from the
  // caret.
  if (FSelLength > 0)
    for (std::size_t i = static_cast<std::size_t>(FSelStart);
         i < FSlots.size() && i < static_cast<std::size_t>(FSelStart + FSelLength); ++i)
      FSlots[i].Value.clear();
  Slot& slot = FSlots[pos];
  slot.Value = slot.Case > 0 ? AnsiUpperCase(typed) : slot.Case < 0 ? AnsiLowerCase(typed) : typed;
  Render();
  // The caret then passes any following literals, so the next character lands on an input slot.
  ++pos;
  while (pos < FSlots.size() && FSlots[pos].Kind == SlotKind::Literal)
    ++pos;
  FSelStart = static_cast<int>(pos);
  FSelLength = 0;
  SetModified(true);
  UserChanged();
  return true;
}

void TCustomMaskEdit::DeleteBackward() {
  if (!IsMasked()) {
    TCustomEdit::DeleteBackward();
    return;
  }
  if (!CanEdit())
    return;
  // With a selection, Backspace clears it exactly as Delete does.
  if (FSelLength > 0) {
    DeleteForward();
    return;
  }
  std::size_t pos = static_cast<std::size_t>(FSelStart);
  // Walks back over literals and clears the nearest input slot before the caret; at caret 0
  // nothing is cleared, but Modified is still set.
  while (pos > 0) {
    --pos;
    if (FSlots[pos].Kind != SlotKind::Literal) {
      FSlots[pos].Value.clear();
      break;
    }
  }
  Render();
  FSelStart = static_cast<int>(pos);
  SetModified(true);
  UserChanged();
}

void TCustomMaskEdit::DeleteForward() {
  if (!IsMasked()) {
    TCustomEdit::DeleteForward();
    return;
  }
  if (!CanEdit())
    return;
  std::size_t from = static_cast<std::size_t>(FSelStart);
  // With no selection one slot is cleared; literal slots in the range hold no value, so clearing
  // them changes nothing.
  std::size_t to = from + static_cast<std::size_t>(std::max(1, FSelLength));
  for (std::size_t i = from; i < to && i < FSlots.size(); ++i)
    FSlots[i].Value.clear();
  Render();
  FSelStart = static_cast<int>(from);
  FSelLength = 0;
  SetModified(true);
  UserChanged();
}

void TCustomMaskEdit::ValidateEdit() {
  if (!IsMasked() || AllBlank())
    return;
  // The caret goes to the first empty required slot before the error is raised.
  for (std::size_t i = 0; i < FSlots.size(); ++i)
    if (FSlots[i].Required && FSlots[i].Value.empty()) {
      FSelStart = static_cast<int>(i);
      FSelLength = 0;
      throw EInvalidArgument("Invalid input value.  Use escape key to abandon changes");
    }
}

void TCustomMaskEdit::DoExit() {
  // Validation runs first, so an invalid value raises before the base exit handling runs.
  ValidateEdit();
  TCustomEdit::DoExit();
}

std::string TCustomMaskEdit::DumpState() const {
  std::string s = TCustomEdit::DumpState();
  if (IsMasked())
    s += " EditText=" + Quote(FText);
  return s;
}

TDateEdit::TDateEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
  // Every digit in this mask is optional, so ValidateEdit never refuses a date; the literals are
  // saved in Text.
  SetEditMask("!99/99/9999;1;_");
}

TDateTime TDateEdit::Date() const {
  TDateTime value = 0;
  std::string text = Text();
  // A text that does not convert also gives 0.
  return !text.empty() && TryStrToDate(text, value) ? value : 0;
}

void TDateEdit::SetDate(TDateTime value) {
  SetText(value == 0 ? std::string() : FormatDateTime("dd/mm/yyyy", value));
}

TTimeEdit::TTimeEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
  // Only the first hour digit is optional, so a partly typed time such as "1_:__" is refused on
  // exit.
  SetEditMask("!90:00;1;_");
}

TDateTime TTimeEdit::Time() const {
  TDateTime value = 0;
  std::string text = Text();
  return !text.empty() && TryStrToTime(text, value) ? value : 0;
}

void TTimeEdit::SetTime(TDateTime value) {
  // Unlike SetDate, a value of 0 is formatted rather than clearing the edit.
  SetText(FormatDateTime("hh:nn", value));
}

} // namespace kelda
