/*
 * Routes message boxes, input prompts and file dialogs through the application's driver as
 * DialogRecord requests, and provides two drivers. Each front-end call fills a record, holds a
 * TReadingWait while Application->Driver().Dialog runs, and then reads Result and Answer back.
 * TInteractionScript installs itself as the driver on construction, restores the previous one on
 * destruction, and replays queued answers in order, throwing UnexpectedInteraction when the next
 * one does not fit. TInteractionOperator installs itself the same way but answers without a
 * script: text dialogs are cancelled, messages get a default button, and modal forms end as
 * cancelled unless an action set a result.
 */
#include "platform/vcl/dialogs.h"

#include "platform/vcl/forms.h"

#include "platform/db/dataset.h"

namespace kelda {

// mtCustom falls through to the application title.
std::string MsgDlgCaption(TMsgDlgType type) {
  switch (type) {
  case mtWarning:
    return "Aviso";
  case mtError:
    return "Erro";
  case mtInformation:
    return "Informação";
  case mtConfirmation:
    return "Confirmação";
  case mtCustom:
    break;
  }
  return Application->Title;
}

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int) {
  DialogRecord r;
  r.Kind = DialogKind::MessageDlg;
  r.Caption = MsgDlgCaption(DlgType);
  r.Text = Msg;
  r.Type = DlgType;
  // An empty button set becomes OK, so the driver always has a button to answer with.
  r.Buttons = Buttons.Empty() ? TMsgDlgButtons{mbOK} : Buttons;
  TReadingWait wait; // the clerk answers: no reading keeps its snapshot meanwhile
  Application->Driver().Dialog(r);
  return r.Result;
}

void ShowMessage(const std::string& Msg) {
  DialogRecord r;
  r.Kind = DialogKind::ShowMessage;
  r.Caption = Application->Title;
  r.Text = Msg;
  r.Type = mtCustom;
  r.Buttons = TMsgDlgButtons{mbOK};
  TReadingWait wait;
  Application->Driver().Dialog(r);
}

bool InputQuery(const std::string& ACaption, const std::string& APrompt, std::string& Value) {
  DialogRecord r;
  r.Kind = DialogKind::InputQuery;
  r.Caption = ACaption;
  r.Text = APrompt;
  r.Value = Value;
  r.Buttons = mbOKCancel;
  TReadingWait wait;
  Application->Driver().Dialog(r);
  if (r.Result != mrOk)
    return false;
  Value = r.Answer;
  return true;
}

bool TOpenDialog::Execute() {
  DialogRecord r;
  r.Kind = Kind();
  // With an empty Title, the caption depends on the kind: save or open.
  r.Caption = Title.empty() ? (Kind() == DialogKind::SaveDialog ? "Salvar como" : "Abrir") : Title;
  r.Text = Title;
  r.Value = FileName;
  r.Filter = Filter;
  r.InitialDir = InitialDir;
  r.Flags = Options;
  r.Buttons = mbOKCancel;
  TReadingWait wait;
  Application->Driver().Dialog(r);
  if (r.Result != mrOk)
    return false;
  FileName = r.Answer;
  return true;
}

// FPrevious takes whatever SetDriver returns, and the destructor puts it back, so scripts must be
// created and destroyed in nested order.
TInteractionScript::TInteractionScript() : FPrevious(Application->SetDriver(this)) {}

TInteractionScript::~TInteractionScript() {
  Application->SetDriver(FPrevious);
}

TInteractionScript& TInteractionScript::OnModal(const std::string& className, ModalAction action) {
  // One repeatable action per form class; a later call replaces it.
  FModal[className] = std::move(action);
  return *this;
}

TInteractionScript& TInteractionScript::OnModalOnce(const std::string& className, ModalAction action) {
  // Once-actions queue per class and are used up in order, ahead of the repeatable action.
  FModalOnce[className].push_back(std::move(action));
  return *this;
}

TInteractionScript& TInteractionScript::Answer(int result, const std::string& expectText) {
  FAnswers.push_back({AnswerKind::Message, result, {}, expectText});
  return *this;
}

TInteractionScript& TInteractionScript::AnswerInput(const std::string& value, const std::string& expectPrompt) {
  FAnswers.push_back({AnswerKind::Input, mrOk, value, expectPrompt});
  return *this;
}

TInteractionScript& TInteractionScript::AnswerFile(const std::string& fileName) {
  FAnswers.push_back({AnswerKind::File, mrOk, fileName, {}});
  return *this;
}

TInteractionScript& TInteractionScript::Cancel() {
  FAnswers.push_back({AnswerKind::Cancel, mrCancel, {}, {}});
  return *this;
}

TInteractionScript& TInteractionScript::OnPreview(PreviewAction action) {
  FPreviewAction = std::move(action);
  return *this;
}

void TInteractionScript::RunModal(TCustomForm& form) {
  const std::string cls = form.ClassName();
  ModalAction action;
  // The once-queue is tried first, then the repeatable action. A class with neither throws, naming
  // the class and caption.
  if (auto once = FModalOnce.find(cls); once != FModalOnce.end() && !once->second.empty()) {
    action = std::move(once->second.front());
    once->second.pop_front();
  } else if (auto it = FModal.find(cls); it != FModal.end()) {
    action = it->second; // a copy: the action may change the script while it runs
  } else {
    throw UnexpectedInteraction("Unexpected modal form " + cls + " \"" + form.Caption() + "\"");
  }
  // The class is recorded before the action runs.
  FModalForms.push_back(cls);
  action(form);
}

void TInteractionScript::Dialog(DialogRecord& request) {
  // textual marks dialogs whose answer is a string.
  const bool textual = request.Kind == DialogKind::InputQuery || request.Kind == DialogKind::OpenDialog ||
                       request.Kind == DialogKind::SaveDialog;
  if (FAnswers.empty())
    throw UnexpectedInteraction("Unexpected " + request.Describe() + ActiveFormContext());
  PlannedAnswer answer = FAnswers.front();
  bool fits = false;
  // An answer fits only its kinds of dialog. For example, a queued Answer(mrOk) meeting an
  // InputQuery throws.
  switch (answer.Kind) {
  case AnswerKind::Message:
    fits = !textual;
    break;
  case AnswerKind::Input:
    fits = request.Kind == DialogKind::InputQuery;
    break;
  case AnswerKind::File:
    fits = request.Kind == DialogKind::OpenDialog || request.Kind == DialogKind::SaveDialog;
    break;
  case AnswerKind::Cancel:
    fits = textual;
    break;
  }
  if (!fits)
    throw UnexpectedInteraction("The next scripted answer does not fit " + request.Describe());
  // Expect is a substring of the dialog text; an empty Expect matches any dialog.
  if (!answer.Expect.empty() && request.Text.find(answer.Expect) == std::string::npos)
    throw UnexpectedInteraction("Expected a dialog with \"" + answer.Expect + "\", got " + request.Describe());
  // A message answer must match an offered button: Answer(mrYes) against OK and Cancel throws.
  if (answer.Kind == AnswerKind::Message && !request.Buttons.Empty()) {
    bool offered = false;
    for (TMsgDlgBtn b : request.Buttons.List())
      offered = offered || ModalResultOf(b) == answer.Result;
    if (!offered)
      throw UnexpectedInteraction("Scripted answer " + std::to_string(answer.Result) + " is not a button of " +
                                  request.Describe());
  }
  // The answer is popped only after every check passes, so a throw leaves the queue intact.
  FAnswers.pop_front();
  request.Result = answer.Result;
  request.Answer = answer.Text;
  FDialogs.push_back(request);
}

void TInteractionScript::Preview(const PreviewRequest& request) {
  // A request without a report records an empty class name.
  FPreviews.push_back({request.Caption, request.Report ? request.Report->ClassName() : "", request.PageCount});
  if (FPreviewAction)
    FPreviewAction(request);
}

void TInteractionScript::Beep() {
  ++FBeeps;
}

// One line per answered dialog, in the form "description -> result".
std::string TInteractionScript::Transcript() const {
  std::string out;
  for (const DialogRecord& d : FDialogs)
    out += d.Describe() + " -> " + std::to_string(d.Result) + "\n";
  return out;
}

} // namespace kelda

namespace kelda {

TInteractionOperator::TInteractionOperator() : FPrevious(Application->SetDriver(this)) {}

TInteractionOperator::~TInteractionOperator() {
  Application->SetDriver(FPrevious);
}

TInteractionOperator& TInteractionOperator::OnModal(const std::string& className, ModalAction action) {
  FModal[className] = std::move(action);
  return *this;
}

std::vector<std::string> TInteractionOperator::Texts() const {
  std::vector<std::string> texts;
  for (const DialogRecord& d : FDialogs)
    texts.push_back(d.Text);
  return texts;
}

// The form is recorded even without an action.
void TInteractionOperator::RunModal(TCustomForm& form) {
  FModalForms.push_back(form.ClassName());
  if (auto it = FModal.find(form.ClassName()); it != FModal.end()) {
    ModalAction action = it->second; // a copy: the action may register others while it runs
    action(form);
  }
  // A form that nothing closed ends as mrCancel.
  if (form.ModalResult() == mrNone)
    form.SetModalResult(mrCancel);
}

void TInteractionOperator::Dialog(DialogRecord& request) {
  switch (request.Kind) {
  case DialogKind::InputQuery:
  case DialogKind::OpenDialog:
  case DialogKind::SaveDialog:
    // Text dialogs are cancelled, so callers keep their current value.
    request.Result = mrCancel;
    break;
  default:
    // Messages offering Yes get the operator's Confirmation value; otherwise the first button's
    // result; with no buttons, mrOk.
    if (request.Buttons.Contains(mbYes))
      request.Result = Confirmation;
    else if (!request.Buttons.Empty())
      request.Result = ModalResultOf(request.Buttons.List().front());
    else
      request.Result = mrOk;
  }
  FDialogs.push_back(request);
}

void TInteractionOperator::Preview(const PreviewRequest&) {
  // Previews are only counted.
  ++FPreviews;
}

} // namespace kelda
