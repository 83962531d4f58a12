#pragma once
// Forms and data modules. A form's design (its components and their settings) is built in its constructor,
// like the original's form file; descendants add theirs after the base's. Create<T>(Owner) builds a form
// and then raises OnCreate, as the original did once the whole design was loaded. Forms go through Free()
// (their owner, Release, FreeAndNil and Owned<T> use it), which raises OnDestroy while the form is whole; a
// plain delete skips OnDestroy.

#include "platform/classes/component_ref.h"
#include "platform/vcl/application.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/menus.h"

#include <string>
#include <type_traits>

namespace kelda {

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using enum TCloseAction;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using enum TFormBorderStyle;

enum class TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
using enum TPosition;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
using enum TWindowState;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// The message that moves a dialog's focus to its next control.
constexpr unsigned WM_NEXTDLGCTL = 0x0028;

class TCustomForm : public TWinControl {
public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;
  const char* ClassName() const override { return "TCustomForm"; }

  // Raises OnCreate; Create<T> calls it once the whole design is built.
  virtual void AfterConstruction();
  // Raises OnDestroy and frees the owned components while the whole form is alive.
  void BeforeDestruction() override;

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle v) { FBorderStyle = v; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition v) { FPosition = v; }
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState v) { FWindowState = v; }
  int ClientWidth() const { return FClientWidth; }
  int ClientHeight() const { return FClientHeight; }
  void SetClientWidth(int v) { FClientWidth = v; }
  void SetClientHeight(int v) { FClientHeight = v; }

  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool v) { FKeyPreview = v; }

  TWinControl* ActiveControl() const { return FActiveControl; }
  // On a showing form the focus moves (exit and enter handlers run); on a hidden one it is only noted.
  void SetActiveControl(TWinControl* control);
  // Takes the focus off every control (their exit handlers run); the form keeps no active control.
  void DefocusControl();
  void FocusControl(TWinControl* control) { SetActiveControl(control); }
  bool Active() const;

  bool Created() const { return FCreated; }

  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* menu);
  // The form's own shortcuts: OnShortCut, then the main menu.
  bool IsShortCut(Word key, TShiftState shift);
  std::function<void(Word& Key, TShiftState Shift, bool& Handled)> OnShortCut;

  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }
  bool Modal() const { return FModal; }

  void Show();
  void Hide();
  TModalResult ShowModal();
  // Modal: sets ModalResult to mrCancel, so the modal loop closes the form. Modeless: asks OnCloseQuery,
  // raises OnClose and hides or releases the form as the close action says.
  void Close();
  bool CloseQuery();
  // Frees the form once the current handler is done (at the next ProcessMessages).
  void Release();
  // The modal loop's close: OnCloseQuery and OnClose, ModalResult cleared when the form stays open.
  void CloseModal();

  // WM_NEXTDLGCTL moves the focus to the next control in tab order (wParam != 0: the previous one).
  std::intptr_t Perform(unsigned Msg, std::uintptr_t wParam, std::intptr_t lParam);

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnDestroy;

  bool CanFocus() const override { return FVisible && FEnabled; }
  // Activates the form (a person clicking on its window); its control gets the focus.
  void SetFocus() override;
  std::string DumpState() const override;

private:
  friend class TWinControl;
  friend class TApplication;
  void Activate();
  void SelectFirst();

  TFormBorderStyle FBorderStyle = bsSizeable;
  TPosition FPosition = poDesigned;
  TWindowState FWindowState = wsNormal;
  int FClientWidth = 0, FClientHeight = 0;
  bool FKeyPreview = false;
  ComponentRef<TWinControl> FActiveControl;
  ComponentRef<TMainMenu> FMenu;
  TModalResult FModalResult = mrNone;
  bool FModal = false;
  bool FCreated = false;
  bool FDestroyed = false;
  bool FReleased = false;
  bool FModalClosed = false;
};

class TForm : public TCustomForm {
public:
  using TCustomForm::TCustomForm;
  const char* ClassName() const override { return "TForm"; }
};

class TDataModule : public TComponent {
public:
  using TComponent::TComponent;
  const char* ClassName() const override { return "TDataModule"; }
  virtual void AfterConstruction();
  void BeforeDestruction() override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;

private:
  bool FCreated = false;
  bool FDestroyed = false;
};

// Builds a component and finishes its construction: forms and data modules raise OnCreate. When OnCreate
// fails the object is freed and the error goes on, as in the original.
template <class T, class... Args> T* Create(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  if constexpr (requires { object->AfterConstruction(); }) {
    try {
      object->AfterConstruction();
    } catch (...) {
      FreeObject(object);
      throw;
    }
  }
  return object;
}

// Create<T> for an object freed on every exit of the routine that creates it.
template <class T, class... Args> Owned<T> CreateOwned(Args&&... args) {
  return Owned<T>(Create<T>(std::forward<Args>(args)...));
}

} // namespace kelda
