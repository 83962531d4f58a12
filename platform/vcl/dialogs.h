#pragma once
// Message dialogs, input queries and file dialogs, all served by the application's interaction driver;
// and the interaction script that tests (and unattended hosts) install as that driver.

#include "platform/vcl/application.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kelda {

class TCustomForm;

// The message dialog: caption by kind ("Aviso", "Erro", "Informação", "Confirmação"; the application's
// title for mtCustom). Returns the modal result of the button chosen.
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
// An OK box captioned with the application's title.
void ShowMessage(const std::string& Msg);
// Asks for a text; true with the new value on OK, false with Value untouched on Cancel.
bool InputQuery(const std::string& ACaption, const std::string& APrompt, std::string& Value);
// The caption MessageDlg gives a kind of dialog.
std::string MsgDlgCaption(TMsgDlgType type);

enum class TOpenOption : unsigned {
  ofReadOnly = 1,
  ofOverwritePrompt = 2,
  ofHideReadOnly = 4,
  ofAllowMultiSelect = 8,
  ofPathMustExist = 16,
  ofFileMustExist = 32,
  ofEnableSizing = 64
};
using enum TOpenOption;

class TOpenDialog : public TComponent {
public:
  using TComponent::TComponent;
  const char* ClassName() const override { return "TOpenDialog"; }

  std::string FileName;
  std::string Filter; // "Texto (*.txt)|*.txt|Todos (*.*)|*.*"
  int FilterIndex = 1;
  std::string InitialDir;
  std::string Title;
  std::string DefaultExt;
  unsigned Options = static_cast<unsigned>(ofHideReadOnly) | static_cast<unsigned>(ofEnableSizing);

  // Shows the dialog; true with FileName set when a file was chosen.
  virtual bool Execute();

protected:
  virtual DialogKind Kind() const { return DialogKind::OpenDialog; }
};

class TSaveDialog : public TOpenDialog {
public:
  using TOpenDialog::TOpenDialog;
  const char* ClassName() const override { return "TSaveDialog"; }

protected:
  DialogKind Kind() const override { return DialogKind::SaveDialog; }
};

// An operator who agrees: every confirmation is answered with Yes (or the answer set), every other message
// with its first button; a modal form runs the action registered for its class and is then closed (a form
// without one, a preview for example, is closed at once); reports are looked at and closed. Everything shown
// is recorded. Installs itself as the application's driver for its lifetime, as the script does. Unattended
// hosts drive the library's screens with it.
class TInteractionOperator : public TInteractionDriver {
public:
  using ModalAction = std::function<void(TCustomForm& Form)>;

  TInteractionOperator();
  ~TInteractionOperator() override;
  TInteractionOperator(const TInteractionOperator&) = delete;
  TInteractionOperator& operator=(const TInteractionOperator&) = delete;

  TInteractionOperator& OnModal(const std::string& className, ModalAction action);
  // The answer to confirmations that offer Yes (mrYes unless changed).
  int Confirmation = mrYes;

  const std::vector<DialogRecord>& Dialogs() const { return FDialogs; }
  void ClearDialogs() { FDialogs.clear(); }
  // The texts of the dialogs shown, in order.
  std::vector<std::string> Texts() const;
  // Class names of the forms shown modally, in order.
  const std::vector<std::string>& ModalForms() const { return FModalForms; }
  int Previews() const { return FPreviews; }

  void RunModal(TCustomForm& form) override;
  void Dialog(DialogRecord& request) override;
  void Preview(const PreviewRequest& request) override;
  void Beep() override {}

private:
  TInteractionDriver* FPrevious;
  std::map<std::string, ModalAction> FModal;
  std::vector<DialogRecord> FDialogs;
  std::vector<std::string> FModalForms;
  int FPreviews = 0;
};

// The script of a test: what to do with each modal form by class name, the answers to the dialogs in the
// order they come, and the record of everything shown. Installs itself as the application's driver for
// its lifetime (scripts nest: the previous driver comes back at destruction). Anything that no entry
// expects raises UnexpectedInteraction with its text, which fails the test.
class TInteractionScript : public TInteractionDriver {
public:
  using ModalAction = std::function<void(TCustomForm& Form)>;
  using PreviewAction = std::function<void(const PreviewRequest& Request)>;

  TInteractionScript();
  ~TInteractionScript() override;
  TInteractionScript(const TInteractionScript&) = delete;
  TInteractionScript& operator=(const TInteractionScript&) = delete;

  // Every time a form of that class is shown modally the action runs on it (through the input routes);
  // it must leave the form closed (ModalResult set, e.g. by a button, Close or SetModalResult).
  TInteractionScript& OnModal(const std::string& className, ModalAction action);
  // The action for the next showing only; taken before any OnModal action of the same class.
  TInteractionScript& OnModalOnce(const std::string& className, ModalAction action);

  // The answer to the next message dialog or message box (mrYes, IDOK ...). With expectText, the dialog's
  // text must contain it, or the script fails with both texts.
  TInteractionScript& Answer(int result, const std::string& expectText = {});
  // The answer to the next input query: OK with that text.
  TInteractionScript& AnswerInput(const std::string& value, const std::string& expectPrompt = {});
  // The answer to the next file dialog: the file chosen.
  TInteractionScript& AnswerFile(const std::string& fileName);
  // The next input query or file dialog is cancelled.
  TInteractionScript& Cancel();

  // Previews are recorded; an action, when set, also runs while the report is alive.
  TInteractionScript& OnPreview(PreviewAction action);

  const std::vector<DialogRecord>& Dialogs() const { return FDialogs; }
  // Class names of the forms shown modally, in order.
  const std::vector<std::string>& ModalForms() const { return FModalForms; }
  struct PreviewRecord {
    std::string Caption;
    std::string ReportClass;
    int PageCount = -1;
  };
  const std::vector<PreviewRecord>& Previews() const { return FPreviews; }
  int Beeps() const { return FBeeps; }
  // Answers not used yet.
  std::size_t PendingAnswers() const { return FAnswers.size(); }
  // The record as text, one dialog a line.
  std::string Transcript() const;

  void RunModal(TCustomForm& form) override;
  void Dialog(DialogRecord& request) override;
  void Preview(const PreviewRequest& request) override;
  void Beep() override;

private:
  enum class AnswerKind { Message, Input, File, Cancel };
  struct PlannedAnswer {
    AnswerKind Kind;
    int Result;
    std::string Text;   // input value or file name
    std::string Expect; // text the dialog must contain
  };

  TInteractionDriver* FPrevious;
  std::map<std::string, ModalAction> FModal;
  std::map<std::string, std::deque<ModalAction>> FModalOnce;
  std::deque<PlannedAnswer> FAnswers;
  PreviewAction FPreviewAction;
  std::vector<DialogRecord> FDialogs;
  std::vector<std::string> FModalForms;
  std::vector<PreviewRecord> FPreviews;
  int FBeeps = 0;
};

} // namespace kelda
