/*
 * TNumEdit keeps its value only as text. GetValue parses the value back from the digits and the
 * first decimal separator, and SetValue writes it in fixed notation with FDecimals places. DoEnter
 * turns the shown text into the plain number, and DoExit checks the range and aborts to keep the
 * focus. DefaultKeyPress checks every typed key against the text, caret and selection before
 * passing it on. PaintText shows the raw text while focused and the value formatted with
 * separators otherwise.
 */
#include "framework/U_NumEdit.h"

#include "platform/sys/c_locale.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/application.h"

#include <algorithm>

namespace kelda {

namespace {

// Mascara(2, true) gives "#,##0.00"; Mascara(0, false) gives "0".
std::string Mascara(int decimals, bool separators) {
  std::string mask = separators ? "#,##0" : "0";
  if (decimals > 0)
    mask += "." + std::string(static_cast<std::size_t>(decimals), '0');
  return mask;
}

constexpr TChar Backspace = 8;
constexpr TChar CtrlC = 3;
constexpr TChar CtrlV = 22;
constexpr TChar CtrlX = 24;

} // namespace

TNumEdit::TNumEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  SetTabStop(true);
  SetValue(0);
}

std::string TNumEdit::TextoFixo(double value) const {
  return FormatFloat(Mascara(FDecimals, false), value);
}

double TNumEdit::GetValue() const {
  const std::string text = Text();
  if (text == Name())
    return 0;
  // Starting from "0" keeps the string parseable when the text has no digits, so "" or "-" gives
  // 0. With a comma as the separator, "1.234,5" becomes "01234,5", which is 1234.5.
  std::string number = "0";
  bool separator = false;
  for (char c : text) {
    if (IsAsciiDigit(c)) {
      number += c;
    } else if (c == FormatSettings.DecimalSeparator && !separator) {
      number += c;
      separator = true;
    }
  }
  double value = StrToFloatDef(number, 0);
  // The sign comes only from the first character.
  if (value != 0 && !text.empty() && text[0] == '-')
    value = -value;
  return value;
}

void TNumEdit::SetValue(double value) {
  SetText(TextoFixo(value));
  if (Focused())
    SelectAll();
}

void TNumEdit::SetDecimals(int value) {
  // SetValue(GetValue()) rewrites the current text at the new length: "1,50" becomes "1,500" with
  // 3 decimals.
  FDecimals = std::clamp(value, 0, 255);
  SetValue(GetValue());
}

void TNumEdit::SetAlignment(TAlignment value) {
  if (value == FAlignment)
    return;
  FAlignment = value;
  if (Focused())
    SelectAll();
}

std::string TNumEdit::PaintText() const {
  if (Focused())
    return Text();
  return FormatFloat(Mascara(FDecimals, FShowSeparator), GetValue());
}

std::string TNumEdit::DumpState() const {
  std::string s = "Text=" + vcl_detail::Quote(PaintText());
  if (ReadOnly())
    s += " ReadOnly";
  return s;
}

void TNumEdit::DoEnter() {
  SetText(TextoFixo(GetValue()));
  SelectAll();
  TCustomEdit::DoEnter();
}

void TNumEdit::DoExit() {
  const double value = GetValue();
  if ((FMinValue == 0 && FMaxValue == 0) || (FMinValue <= value && value <= FMaxValue)) {
    TCustomEdit::DoExit();
    return;
  }
  if (OnOutOfRange)
    OnOutOfRange(this);
  else
    Beep();
  SelectAll();
  Abort(); // the focus stays here
}

void TNumEdit::DefaultKeyPress(TChar& Key) {
  if (ReadOnly()) {
    TCustomEdit::DefaultKeyPress(Key);
    return;
  }
  const TChar decimal = static_cast<unsigned char>(FormatSettings.DecimalSeparator);
  // Both ',' and '.' become the locale's separator, so either key types it.
  TChar key = Key == ',' || Key == '.' ? decimal : Key;

  std::string text = Text();
  int length = Length();
  int caret = SelStart();
  const bool everything = SelLength() == length;
  bool accepted = (key >= '0' && key <= '9') || key == '-' || key == ',' || key == '.' || key == Backspace ||
                  key == CtrlC || key == CtrlV || key == CtrlX;
  if (accepted && key != '-' && caret == 0 && SelLength() == 0 && GetValue() < 0)
    accepted = false; // nothing goes before the minus sign
  if (accepted && key == decimal && FDecimals == 0)
    accepted = false;
  if (!accepted) {
    Beep();
    Key = 0;
    return;
  }

  // When the whole text is selected, a minus is typed as an ordinary key. Otherwise it toggles the
  // sign and keeps the caret on the same digit: "12" with the caret at 1 becomes "-12" with the
  // caret at 2. At value 0 nothing changes, but the key is still swallowed.
  if (key == '-' && !everything) {
    const double value = GetValue();
    if (value > 0) {
      SetText("-" + text);
      SetSelStart(caret + 1);
    } else if (value < 0) {
      SetText(text.substr(1));
      SetSelStart(std::max(caret - 1, 0));
    }
    Key = 0;
    return;
  }

  // Positions in characters, as the caret counts them: pasted text may hold letters of more than one byte.
  int separator = Pos(std::string(1, static_cast<char>(decimal)), text) - 1;
  if (key == decimal && !everything) {
    if (separator >= 0) {
      SetSelLength(0);
      SetSelStart(separator + 1);
      Key = 0;
      return;
    }
    // If more than FDecimals characters follow the caret, the text is cut so the decimal part
    // fits. With 2 decimals, "12345" and the caret at 2 become "1234", and the separator typed at
    // 2 gives "12,34".
    if (length - caret > FDecimals) {
      SetText(Copy(text, 1, caret + FDecimals));
      SetSelStart(caret);
    }
  }

  text = Text();
  length = Length();
  caret = SelStart();
  separator = Pos(std::string(1, static_cast<char>(decimal)), text) - 1;
  // The decimal part is already full and nothing is selected. A key typed inside it drops the last
  // character first, so with 2 decimals, "1,23" and the caret at 2 give "1,52" when 5 is typed. At
  // the end of the text only Backspace passes.
  if (separator >= 0 && caret > separator && length - separator - 1 >= FDecimals && SelLength() == 0) {
    if (caret < length) {
      // Typing overwrites the decimal part from the right.
      SetText(Copy(text, 1, length - 1));
      SetSelStart(caret);
    } else if (key != Backspace) {
      Beep();
      Key = 0;
      return;
    }
  }
  Key = key;
  TCustomEdit::DefaultKeyPress(Key);
}

} // namespace kelda
