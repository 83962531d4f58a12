/*
 * The error dialog. Translate routes by the exception text: most messages go to MostraMensagem,
 * which asks the database function kelda.pkg_erro.mensagem_erro for the text to show and keeps the
 * raw message in sMensagemTecnica for the copy command. A message containing CTB_ONLINE instead
 * runs a PL/SQL block that records rows, lists them in TF_ProcessarContabilizacaoInconsistencia
 * when there are any, and clears them afterwards. Both the OK button and the Fechar menu item
 * close the modal dialog with mrOk.
 */
#include "framework/U_Erro.h"
#include "platform/sys/scope.h"

#include "framework/U_Componentes.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

namespace kelda {

TF_Erro* F_Erro = nullptr;

namespace {

// Each block runs in its own query, made with the block as its only line.
void ExecutaBloco(const std::string& bloco) {
  auto query = NovaConsulta({bloco});
  query->ExecSQL();
}

// The recorded rows are cleared for the whole table, shown or not.
void ZeraInconsistencias() {
  ExecutaBloco("BEGIN"
               "  KELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
               "  DELETE KELDA_FIS.INCONSISTENCIA_CONTABILIZACAO;"
               "END;");
}

} // namespace

TF_Erro::TF_Erro(TComponent* AOwner) : TForm(AOwner) {
  SetName("F_Erro");
  SetCaption("Mensagem");
  SetBorderStyle(bsNone);
  SetPosition(poScreenCenter);
  SetColor(clWhite);

  Memo1 = NovoComponente<TMemo>(this, this, "Memo1");
  Memo1->SetReadOnly(true);
  Memo1->Font().Color = clNavy;

  SpeedButton1 = NovoComponente<TSpeedButton>(this, this, "SpeedButton1");
  SpeedButton1->SetCaption("&OK");

  PopupMenu1 = NovoComponente<TPopupMenu>(this, nullptr, "PopupMenu1");
  Copiarinformaestcnicas1 = PopupMenu1->AddItem("Copiarinformaestcnicas1", "Copiar informações técnicas");
  Fechar1 = PopupMenu1->AddItem("Fechar1", "Fechar", TextToShortCut("Enter"));
  Memo1->SetPopupMenu(PopupMenu1);

  SpeedButton1->OnClick = [this](TObject* Sender) { SpeedButton1Click(Sender); };
  Fechar1->OnClick = [this](TObject* Sender) { SpeedButton1Click(Sender); };
  Copiarinformaestcnicas1->OnClick = [this](TObject* Sender) { Copiarinformaestcnicas1Click(Sender); };
}

void TF_Erro::Translate(TObject*, Exception& E) {
  const std::string mensagem = E.Message;
  if (mensagem.find("CTB_ONLINE") == std::string::npos)
    MostraMensagem(mensagem);
  else
    ProcessaInconsistenciaContabil();
}

void TF_Erro::MostraMensagem(const std::string& mensagem) {
  sMensagemTecnica = mensagem;
  std::string texto;
  try {
    // The raw message is bound as parameter :1, so quotes in it need no escaping.
    auto query = NovaConsulta({"select kelda.pkg_erro.mensagem_erro(:1) mensagem from dual"});
    query->ParamByName("1")->SetAsString(mensagem);
    query->Open();
    texto = query->FieldByName("mensagem")->AsString();
  } catch (const Exception&) {
    // Without the database (a broken connection) the user still reads the original error.
    texto = mensagem;
  }
  Memo1->SetText(texto);
  ShowModal();
}

void TF_Erro::ProcessaInconsistenciaContabil() {
  ExecutaBloco("BEGIN"
               "  KELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
               "END;");
  // TryFinally runs ZeraInconsistencias even when opening the list or showing the form throws, so
  // the rows recorded just before are cleared in either case.
  TryFinally(
      [] {
        auto form = CreateOwned<TF_ProcessarContabilizacaoInconsistencia>(Application);
        // Closing before opening makes the query read the rows just recorded, even if it was
        // already open.
        form->Q_Inconsistencia->Close();
        form->Q_Inconsistencia->Open();
        if (!form->Q_Inconsistencia->IsEmpty())
          form->ShowModal();
      },
      ZeraInconsistencias);
}

void TF_Erro::SpeedButton1Click(TObject*) {
  SetModalResult(mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click(TObject*) {
  // Both texts are copied, each under its own header and with CRLF line ends.
  Clipboard()->AsText = "****** Mensagem Exibida ******\r\n" + Memo1->Text() + "\r\n" + "\r\n" +
                        "****** Mensagem Técnica ******\r\n" + sMensagemTecnica + "\r\n";
}

} // namespace kelda
