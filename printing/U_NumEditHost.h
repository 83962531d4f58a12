#pragma once
// The numeric edit of the host's certificate form, as far as the printing code reads it: the number its text
// holds. Stands in until the framework's numeric edit can be compiled by the host.

#include "platform/sys/format.h"
#include "platform/vcl/stdctrls.h"

#include <cctype>
#include <string>

namespace kelda::provisorio {

class TNumEdit : public TCustomEdit {
public:
  explicit TNumEdit(TComponent* AOwner) : TCustomEdit(AOwner) { SetValue(0); }
  const char* ClassName() const override { return "TNumEdit"; }

  int Decimals() const { return FDecimals; }
  void SetDecimals(int value) {
    FDecimals = value;
    SetValue(Value());
  }

  // The digits of the text and its first decimal separator; negative when the text begins with "-"; 0 when
  // the text is the control's own name.
  double Value() const {
    const std::string text = Text();
    if (text == Name())
      return 0;
    std::string number = "0";
    bool separator = false;
    for (char c : text) {
      if (std::isdigit(static_cast<unsigned char>(c)))
        number += c;
      else if (c == FormatSettings.DecimalSeparator && !separator) {
        number += c;
        separator = true;
      }
    }
    double value = StrToFloatDef(number, 0);
    if (value != 0 && !text.empty() && text[0] == '-')
      value = -value;
    return value;
  }
  void SetValue(double value) { SetText(FloatToStrF(value, TFloatFormat::ffFixed, 18, FDecimals)); }

private:
  int FDecimals = 2;
};

} // namespace kelda::provisorio
