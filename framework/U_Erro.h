#pragma once
// The library's error dialog. Translate is the application's exception handler: it shows the message the
// database gives for the raw error and keeps the raw text for the copy command; accounting-posting errors
// are recorded and listed instead.

#include "platform/sys/export.h"
#include "platform/vcl/forms.h"

#include <string>

namespace kelda {

class TMemo;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;

class KELDA_EXPORT TF_Erro : public TForm {
public:
  explicit TF_Erro(TComponent* AOwner);
  const char* ClassName() const override { return "TF_Erro"; }

  TMemo* Memo1;
  TSpeedButton* SpeedButton1;
  TPopupMenu* PopupMenu1;
  TMenuItem* Copiarinformaestcnicas1;
  TMenuItem* Fechar1;

  // The raw message of the last exception shown.
  std::string sMensagemTecnica;

  void Translate(TObject* Sender, Exception& E);
  void SpeedButton1Click(TObject* Sender);
  void Copiarinformaestcnicas1Click(TObject* Sender);

private:
  void MostraMensagem(const std::string& mensagem);
  void ProcessaInconsistenciaContabil();
};

extern TF_Erro* F_Erro;

} // namespace kelda
