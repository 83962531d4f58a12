#pragma once
// The application object: exception handling for the input routes, posted work, the screen cursor, the
// clipboard, the window handle, the interaction driver that serves modal forms and dialogs, and the hook
// through which forms find the translation dispatcher.

#include "platform/classes/owned.h"
#include "platform/sys/exceptions.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelda {

class TCustomForm;
class TsiLangDispatcher;

using HWND = std::uintptr_t;

// Modal results, equal to the message-box answers of the same meaning (IDOK == mrOk ...).
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;
constexpr TModalResult mrClose = 11;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using enum TMsgDlgType;

enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using enum TMsgDlgBtn;

// A set of dialog buttons: TMsgDlgButtons{mbYes, mbNo}.
class TMsgDlgButtons {
public:
  constexpr TMsgDlgButtons() = default;
  constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
    for (TMsgDlgBtn b : buttons)
      FBits |= Bit(b);
  }
  constexpr bool Contains(TMsgDlgBtn b) const { return (FBits & Bit(b)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr TMsgDlgButtons& operator<<(TMsgDlgBtn b) {
    FBits |= Bit(b);
    return *this;
  }
  constexpr bool operator==(const TMsgDlgButtons&) const = default;
  // The buttons in the order a dialog shows them.
  std::vector<TMsgDlgBtn> List() const;
  // "[mbYes,mbNo]", for records and failure texts.
  std::string ToString() const;

private:
  static constexpr unsigned Bit(TMsgDlgBtn b) { return 1u << static_cast<unsigned>(b); }
  unsigned FBits = 0;
};

inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
inline constexpr TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};

const char* MsgDlgTypeName(TMsgDlgType type);  // "mtWarning" ...
const char* MsgDlgBtnName(TMsgDlgBtn button);  // "mbOK" ...
TModalResult ModalResultOf(TMsgDlgBtn button); // mbYes -> mrYes ...

// The flags and answers of the system message box.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONERROR = MB_ICONHAND;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONASTERISK = 0x40;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_APPLMODAL = 0x0000;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;
constexpr unsigned MB_TASKMODAL = 0x2000;
constexpr unsigned MB_TYPEMASK = 0xF;
constexpr unsigned MB_ICONMASK = 0xF0;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Screen cursors.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHandPoint = -21;

// What a person is asked or shown: every dialog goes through the driver as one of these, and the script
// keeps them as the record of the dialogs shown.
enum class DialogKind { MessageDlg, MessageBox, ShowMessage, InputQuery, OpenDialog, SaveDialog };
const char* DialogKindName(DialogKind kind);

struct DialogRecord {
  DialogKind Kind = DialogKind::MessageDlg;
  std::string Caption;
  std::string Text;               // the message, or the prompt of an input query, or the file dialog's title
  TMsgDlgType Type = mtCustom;    // for message boxes: from the icon flags
  TMsgDlgButtons Buttons;         // for message boxes: from the button flags
  unsigned Flags = 0;             // the message box's flags as given
  std::string Value;              // input query: the value offered; file dialogs: the file name offered
  std::string Filter, InitialDir; // file dialogs
  int Result = 0;                 // the answer given: mr* / ID*, or mrOk / mrCancel for input and files
  std::string Answer;             // input query and file dialogs: the text or file name chosen

  // One line for failure texts: `MessageDlg mtError [mbOK] "Erro": Não há produtos para imprimir!`.
  std::string Describe() const;
};

// A prepared report handed to a preview window. Report is valid only during the call.
struct PreviewRequest {
  TObject* Report = nullptr;
  std::string Caption;
  int PageCount = -1;
  bool Modal = true;
};

// A modal form or a dialog that nothing expected: raised by the driver so the test that caused it fails
// with the text. It is no Exception of the library's own, so no handler of the library swallows it.
class UnexpectedInteraction : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

// " while TF_X is active", for the texts of unexpected interactions; empty when no form is active.
std::string ActiveFormContext();

// Serves ShowModal, the dialogs, previews and beeps. Without a script the application's driver refuses
// every interaction with UnexpectedInteraction.
class TInteractionDriver {
public:
  virtual ~TInteractionDriver() = default;
  // Acts on the form, which is visible and modal, until its ModalResult is set.
  virtual void RunModal(TCustomForm& form) = 0;
  // Fills request.Result (and request.Answer for input queries and file dialogs).
  virtual void Dialog(DialogRecord& request) = 0;
  virtual void Preview(const PreviewRequest& request) = 0;
  virtual void Beep() = 0;
};

using TExceptionEvent = std::function<void(TObject* Sender, Exception& E)>;

class TApplication : public TComponent {
public:
  TApplication();
  ~TApplication() override;
  const char* ClassName() const override { return "TApplication"; }

  std::string Title;
  TExceptionEvent OnException;
  // How long a hint stays shown, in milliseconds.
  int HintHidePause = 2500;

  // The main window handle; zero until created.
  HWND Handle = 0;
  HWND CreateHandle();

  // Must be called inside a catch block, as a message loop does with what escapes a handler: EAbort is
  // dropped silently, any other exception goes to OnException or, when none is set, to ShowException.
  // UnexpectedInteraction passes on untouched.
  void HandleException(TObject* Sender);
  void ShowException(const Exception& E);

  // Runs the work posted so far once (work posted meanwhile waits for the next call), and frees the
  // forms released since the last call.
  void ProcessMessages();
  void Post(std::function<void()> work);
  // Frees the component at the next ProcessMessages (or when the application ends).
  void Release(TComponent* component);
  // Frees, newest first, every component the application owns whose class is defined in the program or shared
  // object that holds Address (a function of it): what a plug-in created goes while its code is still mapped,
  // since the application outlives the plug-in. Those in Keep stay. Answers how many were freed.
  int FreeComponentsOfModule(const void* Address, const std::vector<const TComponent*>& Keep = {});

  int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags = MB_OK);

  TInteractionDriver& Driver() const { return *FDriver; }
  // Installs a driver and returns the previous one; null restores the default, which refuses everything.
  TInteractionDriver* SetDriver(TInteractionDriver* driver);

  // The modal forms now showing, innermost last.
  const std::vector<TCustomForm*>& ModalForms() const { return FModalForms; }
  // Called by input routes after each action a person takes: ends the innermost modal form's loop when
  // its ModalResult was set (the form may refuse, which clears ModalResult again).
  void CheckModal();

  // The translation dispatcher the forms attach to; the dispatcher registers itself here.
  TsiLangDispatcher* LangDispatcher = nullptr;

  // Runs the modal loop of the form (used by TCustomForm::ShowModal).
  void RunModal(TCustomForm& form);

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  void FreeReleased();

  TInteractionDriver* FDriver;
  std::vector<std::function<void()>> FPosted;
  std::vector<TComponent*> FReleased;
  std::vector<TCustomForm*> FModalForms;
};

extern TApplication* Application;

class TScreen {
public:
  TCursor Cursor = crDefault;
  // The form that last became active; cleared when it goes away.
  TCustomForm* ActiveForm = nullptr;
};

extern TScreen* Screen;

// Shows a cursor while a routine runs and sets a given one again on every exit, as the original's
// try/finally around Screen.Cursor did.
class TCursorGuard {
public:
  explicit TCursorGuard(TCursor during, TCursor after = crDefault) : FAfter(after) { Screen->Cursor = during; }
  ~TCursorGuard() { Screen->Cursor = FAfter; }
  TCursorGuard(const TCursorGuard&) = delete;
  TCursorGuard& operator=(const TCursorGuard&) = delete;

private:
  TCursor FAfter;
};

class TClipboard {
public:
  std::string AsText;
  void Clear() { AsText.clear(); }
};

TClipboard* Clipboard();

// The system beep; the driver counts it.
void Beep();

// The system message box, as the Windows call (the owner window is not used).
int MessageBox(HWND Owner, const std::string& Text, const std::string& Caption, unsigned Flags);

} // namespace kelda
