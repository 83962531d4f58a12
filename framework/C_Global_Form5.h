#pragma once
// The top of the library's form family: a plain window with a white tool-bar strip.

#include "platform/vcl/forms.h"

namespace kelda {

class TBevel;
class TPanel;
class TToolBar;

class TF_Global_Form5 : public TForm {
public:
  explicit TF_Global_Form5(TComponent* AOwner);
  const char* ClassName() const override { return "TF_Global_Form5"; }

  TPanel* Panel_ToolBar;
  TPanel* Panel_TopToolBar;
  TToolBar* ToolBar1;
  TPanel* Panel_Separator_1;
  TBevel* Bevel_Panel;
};

} // namespace kelda
