#include "platform/vcl/forms.h"

#include "platform/sys/scope.h"

#include <algorithm>

namespace kelda {

namespace {

// Once the whole design is built: the owned components hear Loaded, then OnCreate runs; only the first call
// counts.
void FinishCreation(TComponent& owner, bool& created, const TNotifyEvent& onCreate) {
  if (created)
    return;
  created = true;
  for (int i = 0; i < owner.ComponentCount(); ++i)
    if (auto* loaded = dynamic_cast<ILoaded*>(owner.Components(i)))
      loaded->Loaded();
  if (onCreate)
    onCreate(&owner);
}

// OnDestroy, then the owned components; only the first call counts.
void StartDestruction(TComponent& owner, bool& destroyed, const TNotifyEvent& onDestroy) {
  if (destroyed)
    return;
  destroyed = true;
  if (onDestroy)
    onDestroy(&owner);
  owner.DestroyComponents();
}

} // namespace

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  FVisible = false;
  SetTabStop(false);
}

TCustomForm::~TCustomForm() {
  // The controls go while the form is still a form, so its focus bookkeeping sees them leave.
  DestroyComponents();
  if (Screen->ActiveForm == this)
    Screen->ActiveForm = nullptr;
}

void TCustomForm::AfterConstruction() {
  FinishCreation(*this, FCreated, OnCreate);
}

void TCustomForm::BeforeDestruction() {
  // Owned components go while the whole form is alive: their notifications reach the form's overrides.
  StartDestruction(*this, FDestroyed, OnDestroy);
}

bool TCustomForm::Active() const {
  return FVisible && Screen->ActiveForm == this;
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == FActiveControl)
    return;
  if (control && (control == this || !ContainsControl(control)))
    throw EInvalidOperation("Invalid focus control");
  if (control && FCreated && !control->CanFocus())
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  // A form that is not active only notes its control; the focus arrives when it activates.
  if (!Active()) {
    FActiveControl = control;
    return;
  }
  // The old control's exit handler may refuse by raising: the focus stays where it was.
  if (TWinControl* old = FActiveControl)
    old->DoExit();
  FActiveControl = control;
  if (control)
    control->DoEnter();
}

void TCustomForm::DefocusControl() {
  if (TWinControl* old = FActiveControl) {
    if (Active())
      old->DoExit();
    FActiveControl = nullptr;
  }
}

void TCustomForm::Activate() {
  TCustomForm* previous = Screen->ActiveForm;
  if (previous == this)
    return;
  if (previous && previous->OnDeactivate)
    previous->OnDeactivate(previous);
  Screen->ActiveForm = this;
  // The window gets the focus first (its control's enter handler runs), then OnActivate, as the original.
  if (FActiveControl && FActiveControl->CanFocus())
    FActiveControl->DoEnter();
  else
    SelectFirst();
  if (OnActivate)
    OnActivate(this);
}

void TCustomForm::SetFocus() {
  if (!FVisible || !FEnabled)
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  Activate();
}

void TCustomForm::SelectFirst() {
  FActiveControl = FindNextControl(nullptr, true, true, false);
  if (FActiveControl)
    FActiveControl->DoEnter();
}

void TCustomForm::Show() {
  AfterConstruction(); // a form built without Create<T> is finished at the latest when it shows
  if (FVisible) {
    Activate();
    return;
  }
  FVisible = true;
  if (OnShow)
    OnShow(this);
  if (FVisible)
    Activate();
}

void TCustomForm::Hide() {
  if (!FVisible)
    return;
  FVisible = false;
  // A hidden form is never the active one, whichever handler raises.
  ScopeExit leave([this] {
    if (Screen->ActiveForm == this)
      Screen->ActiveForm = nullptr;
  });
  if (OnHide)
    OnHide(this);
  if (Screen->ActiveForm == this && OnDeactivate)
    OnDeactivate(this);
}

TModalResult TCustomForm::ShowModal() {
  if (FVisible || !FEnabled || FModal)
    throw EInvalidOperation("Cannot make a visible window modal");
  AfterConstruction();
  TCustomForm* previous = Screen->ActiveForm;
  FModal = true;
  FModalClosed = false;
  // The form hides before ShowModal returns or raises, not in a destructor: an exception from OnHide or
  // OnDeactivate reaches the caller. The modal state and the previous active form come back on every exit.
  auto endModal = [this, previous] {
    ScopeExit restore([this, previous] {
      FModal = false;
      if (previous && previous->Visible() && !Screen->ActiveForm)
        Screen->ActiveForm = previous;
    });
    Hide();
  };
  UndoOnFailure(
      [this] {
        Show();
        FModalResult = mrNone;
        Application->RunModal(*this);
      },
      endModal);
  endModal();
  return FModalResult;
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery)
    OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery())
    return;
  TCloseAction action = caHide;
  if (OnClose)
    OnClose(this, action);
  switch (action) {
  case caNone:
    break;
  case caHide:
    Hide();
    break;
  case caMinimize:
    FWindowState = wsMinimized;
    break;
  case caFree:
    Release();
    break;
  }
}

void TCustomForm::CloseModal() {
  try {
    TCloseAction action = caNone;
    if (CloseQuery()) {
      action = caHide;
      if (OnClose)
        OnClose(this, action);
    }
    if (action == caNone)
      FModalResult = mrNone;
    else if (action == caFree)
      Release();
  } catch (...) {
    FModalResult = mrNone;
    Application->HandleException(this);
  }
}

void TCustomForm::Release() {
  if (FReleased)
    return;
  FReleased = true;
  Application->Release(this);
}

std::intptr_t TCustomForm::Perform(unsigned Msg, std::uintptr_t wParam, std::intptr_t) {
  if (Msg == WM_NEXTDLGCTL)
    SelectNext(FActiveControl, wParam == 0, true);
  return 0;
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  FMenu = menu;
}

bool TCustomForm::IsShortCut(Word key, TShiftState shift) {
  bool handled = false;
  if (OnShortCut) {
    Word k = key;
    OnShortCut(k, shift, handled);
    if (handled)
      return true;
  }
  return FMenu && FMenu->IsShortCut(key, shift);
}

std::string TCustomForm::DumpState() const {
  std::string s;
  if (FModal)
    s += "Modal";
  if (FModalResult != mrNone)
    s += (s.empty() ? "" : " ") + std::string("ModalResult=") + std::to_string(FModalResult);
  return s;
}

void TDataModule::AfterConstruction() {
  FinishCreation(*this, FCreated, OnCreate);
}

void TDataModule::BeforeDestruction() {
  StartDestruction(*this, FDestroyed, OnDestroy);
}

} // namespace kelda
