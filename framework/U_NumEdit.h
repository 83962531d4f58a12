#pragma once
// The numeric edit: a one-line box for a number with a fixed count of decimals. With the focus the user
// edits the plain number; without it the box shows the number formatted (thousands separators when
// wanted). Typed keys are filtered so the text stays a number with its decimal part at its length, and the
// range is checked when the focus leaves.

#include "platform/sys/export.h"
#include "platform/vcl/stdctrls.h"

#include <string>

namespace kelda {

class KELDA_EXPORT TNumEdit : public TCustomEdit {
public:
  explicit TNumEdit(TComponent* AOwner);
  const char* ClassName() const override { return "TNumEdit"; }

  int Decimals() const { return FDecimals; }
  // Rewrites the current value with the new count of decimals.
  void SetDecimals(int value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  bool ShowSeparator() const { return FShowSeparator; }
  void SetShowSeparator(bool value) { FShowSeparator = value; }
  // Both 0: no range check.
  double MinValue() const { return FMinValue; }
  void SetMinValue(double value) { FMinValue = value; }
  double MaxValue() const { return FMaxValue; }
  void SetMaxValue(double value) { FMaxValue = value; }

  // The digits of the text with its first decimal separator, negative when the text begins with "-"; 0 when
  // the text is the control's own name (a design-time placeholder).
  double Value() const { return GetValue(); }
  double GetValue() const;
  // The value in fixed notation with Decimals places, without separators; all selected when focused.
  void SetValue(double value);

  // Called when the focus leaves with a value out of range; without it the control beeps. Either way the
  // focus stays.
  TNotifyEvent OnOutOfRange;

  // What the control shows: its text while focused, else the value formatted.
  std::string PaintText() const;

  void DoEnter() override;
  void DoExit() override;
  void DefaultKeyPress(TChar& Key) override;
  std::string DumpState() const override;

private:
  std::string TextoFixo(double value) const;
  int FDecimals = 2;
  TAlignment FAlignment = taRightJustify;
  bool FShowSeparator = true;
  double FMinValue = 0;
  double FMaxValue = 0;
};

} // namespace kelda
