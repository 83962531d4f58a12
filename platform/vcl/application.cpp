#include "platform/vcl/application.h"

#include "platform/vcl/forms.h"

#include "platform/db/dataset.h"

#include <dlfcn.h>

#include <algorithm>

namespace kelda {

namespace {

// Without a script every interaction is unexpected: nobody is there to answer.
class TUnattendedDriver : public TInteractionDriver {
public:
  void RunModal(TCustomForm& form) override {
    throw UnexpectedInteraction(std::string("Unexpected modal form ") + form.ClassName() + " \"" + form.Caption() +
                                "\"");
  }
  void Dialog(DialogRecord& request) override {
    throw UnexpectedInteraction("Unexpected " + request.Describe() + ActiveFormContext());
  }
  void Preview(const PreviewRequest&) override {}
  void Beep() override {}
};

// The application goes last: its owned forms may still reach the screen and the driver while they go.
TUnattendedDriver gUnattended;
TScreen gScreen;
TClipboard gClipboard;
TApplication gApplication;

} // namespace

TApplication* Application = &gApplication;
TScreen* Screen = &gScreen;

TClipboard* Clipboard() {
  return &gClipboard;
}

std::string ActiveFormContext() {
  TCustomForm* form = Screen->ActiveForm;
  return form ? std::string(" while ") + form->ClassName() + " is active" : std::string();
}

void Beep() {
  Application->Driver().Beep();
}

std::vector<TMsgDlgBtn> TMsgDlgButtons::List() const {
  std::vector<TMsgDlgBtn> out;
  for (unsigned b = 0; b <= static_cast<unsigned>(mbHelp); ++b)
    if (FBits & (1u << b))
      out.push_back(static_cast<TMsgDlgBtn>(b));
  return out;
}

std::string TMsgDlgButtons::ToString() const {
  std::string s = "[";
  for (TMsgDlgBtn b : List()) {
    if (s.size() > 1)
      s += ",";
    s += MsgDlgBtnName(b);
  }
  return s + "]";
}

const char* MsgDlgTypeName(TMsgDlgType type) {
  switch (type) {
  case mtWarning:
    return "mtWarning";
  case mtError:
    return "mtError";
  case mtInformation:
    return "mtInformation";
  case mtConfirmation:
    return "mtConfirmation";
  case mtCustom:
    break;
  }
  return "mtCustom";
}

const char* MsgDlgBtnName(TMsgDlgBtn button) {
  static const char* const names[] = {"mbYes",    "mbNo",  "mbOK",      "mbCancel",   "mbAbort", "mbRetry",
                                      "mbIgnore", "mbAll", "mbNoToAll", "mbYesToAll", "mbHelp"};
  return names[static_cast<unsigned>(button)];
}

TModalResult ModalResultOf(TMsgDlgBtn button) {
  switch (button) {
  case mbYes:
    return mrYes;
  case mbNo:
    return mrNo;
  case mbOK:
    return mrOk;
  case mbCancel:
    return mrCancel;
  case mbAbort:
    return mrAbort;
  case mbRetry:
    return mrRetry;
  case mbIgnore:
    return mrIgnore;
  case mbAll:
    return mrAll;
  case mbNoToAll:
    return mrNoToAll;
  case mbYesToAll:
    return mrYesToAll;
  case mbHelp:
    break;
  }
  return mrNone;
}

const char* DialogKindName(DialogKind kind) {
  switch (kind) {
  case DialogKind::MessageDlg:
    return "MessageDlg";
  case DialogKind::MessageBox:
    return "MessageBox";
  case DialogKind::ShowMessage:
    return "ShowMessage";
  case DialogKind::InputQuery:
    return "InputQuery";
  case DialogKind::OpenDialog:
    return "OpenDialog";
  case DialogKind::SaveDialog:
    break;
  }
  return "SaveDialog";
}

std::string DialogRecord::Describe() const {
  std::string s = DialogKindName(Kind);
  switch (Kind) {
  case DialogKind::MessageDlg:
  case DialogKind::MessageBox:
  case DialogKind::ShowMessage:
    s += std::string(" ") + MsgDlgTypeName(Type) + " " + Buttons.ToString();
    break;
  case DialogKind::InputQuery:
    s += " value \"" + Value + "\"";
    break;
  case DialogKind::OpenDialog:
  case DialogKind::SaveDialog:
    s += " filter \"" + Filter + "\" file \"" + Value + "\"";
    break;
  }
  return s + " \"" + Caption + "\": " + Text;
}

TApplication::TApplication() : TComponent(nullptr), FDriver(&gUnattended) {
  // An object freed after its OnDestroy raised is gone: the handler hears of the error without a sender.
  SetFreeExceptionHandler([](TObject* Sender) { Application->HandleException(Sender); });
}

TApplication::~TApplication() {
  FreeReleased();
  // Owned forms and data modules raise OnDestroy while whole, before the component base frees them.
  while (ComponentCount() > 0)
    FreeObject(Components(ComponentCount() - 1));
  SetFreeExceptionHandler(nullptr);
}

HWND TApplication::CreateHandle() {
  if (!Handle)
    Handle = reinterpret_cast<HWND>(this);
  return Handle;
}

void TApplication::HandleException(TObject* Sender) {
  if (!std::current_exception())
    return;
  try {
    throw;
  } catch (const UnexpectedInteraction&) {
    throw;
  } catch (EAbort&) {
    return;
  } catch (Exception& E) {
    if (OnException)
      OnException(Sender, E);
    else
      ShowException(E);
  } catch (const std::exception& e) {
    Exception E(e.what());
    if (OnException)
      OnException(Sender, E);
    else
      ShowException(E);
  }
}

void TApplication::ShowException(const Exception& E) {
  std::string msg = E.Message;
  if (!msg.empty() && msg.back() != '.')
    msg += '.';
  MessageBox(msg, Title, MB_OK | MB_ICONSTOP);
}

void TApplication::Post(std::function<void()> work) {
  FPosted.push_back(std::move(work));
}

void TApplication::ProcessMessages() {
  std::vector<std::function<void()>> batch;
  batch.swap(FPosted);
  for (auto& work : batch)
    work();
  FreeReleased();
}

void TApplication::Release(TComponent* component) {
  if (!component || std::find(FReleased.begin(), FReleased.end(), component) != FReleased.end())
    return;
  FReleased.push_back(component);
  component->FreeNotification(this);
}

namespace {

// The start of the loaded object that holds the address. The loader finds it by its map of address ranges, not by
// reading the object's symbols as dladdr does (thousands of them each time in a library this size).
const void* ModuleBase(const void* address) {
  dl_find_object found{};
  return _dl_find_object(const_cast<void*>(address), &found) == 0 ? found.dlfo_map_start : nullptr;
}

// The object whose virtual table the component points to: every polymorphic object starts with that pointer.
const void* ClassCode(const TComponent* component) {
  return *reinterpret_cast<const void* const*>(component);
}

} // namespace

int TApplication::FreeComponentsOfModule(const void* Address, const std::vector<const TComponent*>& Keep) {
  const void* module = ModuleBase(Address);
  if (module == nullptr)
    return 0;
  auto ofModule = [&](const TComponent* component) {
    return ModuleBase(ClassCode(component)) == module && std::find(Keep.begin(), Keep.end(), component) == Keep.end();
  };
  int freed = 0;
  // Freeing one may free others or create more: look again from the end after each.
  for (int i = ComponentCount() - 1; i >= 0; --i) {
    if (!ofModule(Components(i)))
      continue;
    FreeObject(Components(i));
    ++freed;
    i = ComponentCount();
  }
  return freed;
}

void TApplication::FreeReleased() {
  while (!FReleased.empty()) {
    TComponent* c = FReleased.front();
    FReleased.erase(FReleased.begin());
    c->RemoveFreeNotification(this);
    FreeObject(c);
  }
}

// The forms and modules the application owns are windows of their own: none hears of another's going but through a
// free notification (what refers to another form holds it so, as a ComponentRef), so that a form freed costs the
// same beside one kept form as beside 1 500.
void TApplication::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove) {
    RemoveFreeNotification(component);
    FReleased.erase(std::remove(FReleased.begin(), FReleased.end(), component), FReleased.end());
    FModalForms.erase(std::remove(FModalForms.begin(), FModalForms.end(), component), FModalForms.end());
    if (Screen->ActiveForm == component)
      Screen->ActiveForm = nullptr;
  }
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) {
  DialogRecord r;
  r.Kind = DialogKind::MessageBox;
  r.Text = Text;
  r.Caption = Caption;
  r.Flags = Flags;
  switch (Flags & MB_ICONMASK) {
  case MB_ICONHAND:
    r.Type = mtError;
    break;
  case MB_ICONQUESTION:
    r.Type = mtConfirmation;
    break;
  case MB_ICONEXCLAMATION:
    r.Type = mtWarning;
    break;
  case MB_ICONASTERISK:
    r.Type = mtInformation;
    break;
  default:
    r.Type = mtCustom;
  }
  switch (Flags & MB_TYPEMASK) {
  case MB_OKCANCEL:
    r.Buttons = mbOKCancel;
    break;
  case MB_ABORTRETRYIGNORE:
    r.Buttons = mbAbortRetryIgnore;
    break;
  case MB_YESNOCANCEL:
    r.Buttons = mbYesNoCancel;
    break;
  case MB_YESNO:
    r.Buttons = mbYesNo;
    break;
  case MB_RETRYCANCEL:
    r.Buttons = TMsgDlgButtons{mbRetry, mbCancel};
    break;
  default:
    r.Buttons = TMsgDlgButtons{mbOK};
  }
  TReadingWait wait; // the clerk answers: no reading keeps its snapshot meanwhile
  FDriver->Dialog(r);
  return r.Result;
}

TInteractionDriver* TApplication::SetDriver(TInteractionDriver* driver) {
  TInteractionDriver* previous = FDriver == &gUnattended ? nullptr : FDriver;
  FDriver = driver ? driver : &gUnattended;
  return previous;
}

void TApplication::RunModal(TCustomForm& form) {
  FModalForms.push_back(&form);
  form.FreeNotification(this);
  struct Pop {
    TApplication* app;
    TCustomForm* form;
    ~Pop() {
      auto& v = app->FModalForms;
      auto it = std::find(v.begin(), v.end(), form);
      if (it != v.end()) {
        v.erase(it);
        form->RemoveFreeNotification(app);
      }
    }
  } pop{this, &form};
  {
    TReadingWait wait; // the form waits on the clerk: no reading keeps its snapshot meanwhile
    FDriver->RunModal(form);
  }
  if (std::find(FModalForms.begin(), FModalForms.end(), &form) == FModalForms.end())
    throw UnexpectedInteraction(std::string("The modal form ") + form.ClassName() + " was freed while showing");
  CheckModal();
  if (form.ModalResult() == mrNone)
    throw UnexpectedInteraction(std::string("The modal form ") + form.ClassName() + " \"" + form.Caption() +
                                "\" was left open by the script");
}

void TApplication::CheckModal() {
  if (FModalForms.empty())
    return;
  TCustomForm* form = FModalForms.back();
  if (form->ModalResult() != mrNone && !form->FModalClosed) {
    form->CloseModal();
    form->FModalClosed = form->ModalResult() != mrNone;
  }
}

int MessageBox(HWND, const std::string& Text, const std::string& Caption, unsigned Flags) {
  return Application->MessageBox(Text, Caption, Flags);
}

} // namespace kelda
