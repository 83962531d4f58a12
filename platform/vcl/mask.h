#pragma once
// Edits with an input mask ("99-9999-99;0;_", "!99/99/9999;1;_"): typed characters fill the mask's slots,
// literals stay in place, and Text gives the value with or without the literals as the mask says. Date
// and time edits are masked edits with a value of their own.

#include "platform/sys/datetime.h"
#include "platform/vcl/stdctrls.h"

#include <string>
#include <vector>

namespace kelda {

class TCustomMaskEdit : public TCustomEdit {
public:
  explicit TCustomMaskEdit(TComponent* AOwner);
  const char* ClassName() const override { return "TCustomMaskEdit"; }

  const std::string& EditMask() const { return FEditMask; }
  void SetEditMask(const std::string& mask);
  bool IsMasked() const { return !FSlots.empty(); }
  // The text as shown: literals in place, the blank character where nothing was typed.
  std::string EditText() const { return FText; }
  // The value: with the literals when the mask saves them; empty when no slot is filled.
  std::string Text() const override;
  void SetText(const std::string& value) override;
  // Raises when some required slot is empty while others are filled; an untouched mask is valid.
  virtual void ValidateEdit();

  void DoExit() override;
  std::string DumpState() const override;

protected:
  bool InsertChar(TChar c) override;
  void DeleteBackward() override;
  void DeleteForward() override;

private:
  enum class SlotKind { Literal, Digit, DigitSign, Letter, AlphaNum, Any };
  struct Slot {
    SlotKind Kind;
    bool Required;
    int Case; // 0 none, 1 upper, -1 lower
    std::string Literal;
    std::string Value; // empty when blank
  };
  bool Accepts(const Slot& slot, TChar c) const;
  void Render();
  bool AllBlank() const;
  // A separator typed inside a field of digits closes it: "1/" in a date is "01/".
  bool CloseField(std::size_t pos, const std::string& typed);

  std::string FEditMask;
  std::vector<Slot> FSlots;
  bool FSaveLiterals = true;
  std::string FBlank = "_";
};

class TMaskEdit : public TCustomMaskEdit {
public:
  using TCustomMaskEdit::TCustomMaskEdit;
  const char* ClassName() const override { return "TMaskEdit"; }
};

// A date typed as dd/mm/yyyy; Date() is 0 while the text is empty or not a date.
class TDateEdit : public TCustomMaskEdit {
public:
  explicit TDateEdit(TComponent* AOwner);
  const char* ClassName() const override { return "TDateEdit"; }
  TDateTime Date() const;
  void SetDate(TDateTime value);
};

// A time typed as hh:nn; Time() is 0 while the text is empty or not a time.
class TTimeEdit : public TCustomMaskEdit {
public:
  explicit TTimeEdit(TComponent* AOwner);
  const char* ClassName() const override { return "TTimeEdit"; }
  TDateTime Time() const;
  void SetTime(TDateTime value);
};

} // namespace kelda
