/*
 * Tests the scripted dialog driver. A TInteractionScript lives for its scope and answers
 * MessageDlg, MessageBox, ShowMessage, InputQuery and file dialogs from a queue, taking answers in
 * the order they were queued, and it records each dialog it sees. A dialog with no queued answer,
 * an answer whose text or button does not fit, or no driver at all throws UnexpectedInteraction.
 * Scripts nest, and each one restores the previous driver when it is destroyed.
 * TInteractionOperator answers by fixed rules instead of a queue and keeps the classes of modal
 * forms and the dialog texts it saw.
 */
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"

#include <gtest/gtest.h>

namespace kelda {
namespace {

TEST(Dialogs, AnswersComeInOrderAndEveryDialogIsRecorded) {
  TInteractionScript script;
  // Answers are used first in, first out. The optional second argument is text that must appear in
  // the dialog's message, so "gravar" matches "Deseja gravar?".
  script.Answer(mrYes).Answer(IDNO, "gravar").Answer(mrOk);

  EXPECT_EQ(mrYes, MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo));
  EXPECT_EQ(IDNO, MessageBox(0, "Deseja gravar?", "Atenção", MB_YESNO | MB_ICONQUESTION));
  ShowMessage("Concluído");

  ASSERT_EQ(3u, script.Dialogs().size());
  const DialogRecord& confirm = script.Dialogs()[0];
  EXPECT_EQ(DialogKind::MessageDlg, confirm.Kind);
  // MessageDlg takes its caption from its dialog type, since no caption is passed to it.
  EXPECT_EQ("Confirmação", confirm.Caption);
  EXPECT_EQ(mtConfirmation, confirm.Type);
  EXPECT_EQ(mbYesNo, confirm.Buttons);
  const DialogRecord& box = script.Dialogs()[1];
  EXPECT_EQ("Atenção", box.Caption);
  // MessageBox records are stored in MessageDlg terms: MB_ICONQUESTION becomes mtConfirmation and
  // MB_YESNO becomes mbYesNo, so both calls can be checked the same way.
  EXPECT_EQ(mtConfirmation, box.Type);
  EXPECT_EQ(mbYesNo, box.Buttons);
  EXPECT_EQ(DialogKind::ShowMessage, script.Dialogs()[2].Kind);
  // Every queued answer was used. PendingAnswers counts the answers left over.
  EXPECT_EQ(0u, script.PendingAnswers());
}

TEST(Dialogs, CaptionsByKindAndMessageBoxIcons) {
  struct Case {
    TMsgDlgType Type;
    const char* Caption;
  } cases[] = {{mtWarning, "Aviso"}, {mtError, "Erro"}, {mtInformation, "Informação"}, {mtConfirmation, "Confirmação"}};
  TInteractionScript script;
  for (const Case& c : cases) {
    // One answer is queued right before each call, so Dialogs().back() is always the dialog just
    // shown.
    script.Answer(mrOk);
    MessageDlg("x", c.Type, {mbOK});
    EXPECT_EQ(c.Caption, script.Dialogs().back().Caption);
  }
  struct Icon {
    unsigned Flags;
    TMsgDlgType Type;
  } icons[] = {
      {MB_ICONERROR, mtError}, {MB_ICONWARNING, mtWarning}, {MB_ICONINFORMATION, mtInformation}, {0, mtCustom}};
  for (const Icon& i : icons) {
    script.Answer(IDOK);
    EXPECT_EQ(IDOK, MessageBox(0, "t", "Erro", MB_OK | i.Flags));
    EXPECT_EQ(i.Type, script.Dialogs().back().Type);
    // MB_OK gives the single mbOK button, whatever icon flag is combined with it.
    EXPECT_EQ(TMsgDlgButtons{mbOK}, script.Dialogs().back().Buttons);
  }
}

TEST(Dialogs, UnexpectedOrMismatchedDialogsFailWithTheirText) {
  {
    TInteractionScript script;
    try {
      MessageDlg("Não há produtos para imprimir!", mtError, {mbOK});
      // This line is reached only if MessageDlg returned, which means the empty script answered.
      FAIL() << "no failure";
    } catch (const UnexpectedInteraction& e) {
      // The exception message carries the dialog's text, so a failing test shows which dialog came
      // unexpectedly.
      EXPECT_NE(std::string::npos, std::string(e.what()).find("Não há produtos para imprimir!"));
    }
    script.Answer(mrOk, "outro texto");
    EXPECT_THROW(MessageDlg("Texto", mtError, {mbOK}), UnexpectedInteraction);
    script.Answer(mrYes); // not a button of an OK box
    EXPECT_THROW(MessageDlg("Texto", mtError, {mbOK}), UnexpectedInteraction);
  }
  // With no script installed nobody answers.
  EXPECT_THROW(ShowMessage("x"), UnexpectedInteraction);
}

TEST(Dialogs, InputQueryAndFileDialogs) {
  TInteractionScript script;
  // Four answers in order: the first InputQuery gets "42", but only if its prompt contains
  // "Quantidade". The second InputQuery is cancelled. The first Execute gets the file, and the
  // second is cancelled.
  script.AnswerInput("42", "Quantidade").Cancel().AnswerFile("/tmp/a.csv").Cancel();
  std::string value = "1";
  EXPECT_TRUE(InputQuery("Pallets", "Quantidade:", value));
  EXPECT_EQ("42", value);
  // A cancel makes InputQuery return false and leaves the variable as it was.
  EXPECT_FALSE(InputQuery("Pallets", "Quantidade:", value));
  EXPECT_EQ("42", value);
  // Dialogs()[1] is the cancelled second query, and its record still shows "42", the value the
  // variable held.
  EXPECT_EQ("42", script.Dialogs()[1].Value);

  TOpenDialog dialog(nullptr);
  dialog.Filter = "CSV|*.csv";
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ("/tmp/a.csv", dialog.FileName);
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ("/tmp/a.csv", dialog.FileName);
  // Dialogs()[2] is the first Execute, the third dialog recorded, and the dialog's Filter is kept
  // in it.
  EXPECT_EQ("CSV|*.csv", script.Dialogs()[2].Filter);
}

TEST(Dialogs, ScriptsNestAndRestoreThePreviousDriver) {
  TInteractionScript outer;
  outer.Answer(mrOk);
  {
    TInteractionScript inner;
    inner.Answer(mrCancel);
    // While the inner script lives, only it answers. The outer mrOk stays queued for the call
    // after the block.
    EXPECT_EQ(mrCancel, MessageDlg("a", mtWarning, mbOKCancel));
  }
  EXPECT_EQ(mrOk, MessageDlg("b", mtWarning, mbOKCancel));
  // The outer script recorded only "b", so dialogs answered by the inner script are not added to
  // it.
  EXPECT_EQ(1u, outer.Dialogs().size());
}

TEST(Dialogs, OperatorAgreesClosesFormsAndRestoresTheDriver) {
  TInteractionScript outer;
  {
    TInteractionOperator operador;
    // The operator answers confirmations with mrYes until Confirmation is changed, and an error
    // box that has only OK with mrOk.
    EXPECT_EQ(mrYes, MessageDlg("Deseja importar o arquivo?", mtConfirmation, mbYesNo));
    EXPECT_EQ(mrOk, MessageDlg("Falha", mtError, {mbOK}));
    operador.Confirmation = mrNo;
    EXPECT_EQ(mrNo, MessageDlg("Deseja remover?", mtConfirmation, mbYesNo));
    std::string valor = "antes";
    EXPECT_FALSE(InputQuery("Busca", "Texto", valor)); // a text asked for is not given
    EXPECT_EQ(valor, "antes");

    TForm comAcao(nullptr), semAcao(nullptr);
    int vezes = 0;
    // The action runs for every modal TForm, but only its first run sets a modal result.
    operador.OnModal("TForm", [&](TCustomForm& f) {
      ++vezes;
      if (vezes == 1)
        f.SetModalResult(mrOk);
    });
    EXPECT_EQ(mrOk, comAcao.ShowModal());
    EXPECT_EQ(mrCancel, semAcao.ShowModal()); // closed after its action even when it left itself open
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(operador.ModalForms(), (std::vector<std::string>{"TForm", "TForm"}));
    // Texts holds each dialog's message in order. For InputQuery it holds the prompt, "Texto".
    EXPECT_EQ(operador.Texts(),
              (std::vector<std::string>{"Deseja importar o arquivo?", "Falha", "Deseja remover?", "Texto"}));
  }
  // The script is the driver again: an unexpected dialog fails.
  EXPECT_THROW(MessageDlg("x", mtWarning, {mbOK}), UnexpectedInteraction);
}

} // namespace

} // namespace kelda
