#pragma once
// The base of the single-record and utility dialogs: the close button and menu item (Esc) and the Enter
// rule. Descendants override the handlers and call the base one first.

#include "framework/C_Global_Form5.h"
#include "platform/sys/export.h"

namespace kelda {

class TMenuItem;
class TPopupMenu;
class TSpeedButton;

class KELDA_EXPORT TF_Single_Form5 : public TF_Global_Form5 {
public:
  explicit TF_Single_Form5(TComponent* AOwner);
  const char* ClassName() const override { return "TF_Single_Form5"; }

  TSpeedButton* B_Sair;
  TPopupMenu* PopupMenu3;
  TMenuItem* Sair1;

  virtual void B_SairClick(TObject* Sender);
  virtual void Sair1Click(TObject* Sender);
  virtual void FormCreate(TObject* Sender);
  virtual void FormKeyPress(TObject* Sender, TChar& Key);
  virtual void FormShow(TObject* Sender);
  virtual void FormDestroy(TObject* Sender);
};

} // namespace kelda
