#pragma once
// Builds a named component of a form's design, placed on its parent control, as the form file did; and the
// pieces of design the screens share.

#include "platform/vcl/application.h"
#include "platform/vcl/controls.h"

#include <string>
#include <tuple>
#include <type_traits>

namespace kelda {

class TBevel;
class TPanel;
class TSpeedButton;
class TTabSheet;
class TToolBar;

template <class T> T* NovoComponente(TComponent* owner, TWinControl* parent, const std::string& name) {
  T* component = new T(owner);
  component->SetName(name);
  if constexpr (std::is_base_of_v<TControl, T>)
    if (parent != nullptr)
      component->SetParent(parent);
  return component;
}

// A flat button with the screens' navy bold caption; its hint, when it has one, is shown.
TSpeedButton* BotaoPlano(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& caption,
                         const std::string& hint = {});
// A toolbar button: a flat button with its glyph above the caption.
TSpeedButton* BotaoBarra(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& caption,
                         const std::string& hint = {});

// The white panel across the top of a screen that holds its tool bar (Panel_ToolBar of the designs).
TPanel* NovoPainelBarra(TComponent* owner, TWinControl* form);
// The white tool bar of the screens on its panel: a thin margin on top, the bar, and a line at the bottom
// (Panel_TopToolBar, ToolBar1 and Bevel_Panel of the designs).
std::tuple<TPanel*, TToolBar*, TBevel*> MontaBarraFerramentas(TComponent* owner, TPanel* painel);

// Moves the focus to the control when it can take it (shown and enabled), as the screens do after a refusal.
inline void Foca(TWinControl* controle) {
  if (controle->CanFocus())
    controle->SetFocus();
}

// A refused check, as the screens say it: the message in its dialog, then the tab and the control that hold the
// wrong value (when given; the control when it can take the focus), then the silent abort that stops what the
// screen was doing and leaves it as it was.
[[noreturn]] void Recusa(const std::string& Mensagem, TMsgDlgType Tipo = mtError, TWinControl* Controle = nullptr,
                         TTabSheet* Aba = nullptr);

} // namespace kelda
