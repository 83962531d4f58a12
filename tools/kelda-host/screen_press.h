#pragma once
// kelda-host presses the library's controls as a person at its screens would: only a control that is showing
// and enabled, on the tab a person can choose, and through the input routes.

#include <string>

namespace kelda {
class TControl;
}

namespace kelda::host_tool {

// What keeps a person from pressing the control now, "" when nothing does, said of the control ("está desabilitado",
// "está em X, que está oculto"): it, or a panel or a tab it lies on, is hidden, or it is disabled.
std::string Impedimento(const TControl* control);

// The control, as a person names it: its caption, or its name when it has none.
std::string NomeControle(const TControl* control);

// A message of the library as the one line kelda-host prints: its line breaks become spaces.
std::string UmaLinha(std::string texto);

// A control a person could not press now (its name, then the reason, make the sentence).
struct ControleIndisponivel {
  std::string Controle;
  std::string Motivo;
};

// Brings the tabs the control lies on to the front and clicks it; throws ControleIndisponivel, having changed
// nothing, when a person could not press it.
void Pressiona(TControl* control);

} // namespace kelda::host_tool
