/*
 * Decides whether a person could press a control now, and presses it. Impedimento walks from the
 * control up through its parents and returns a one-line reason, or an empty string when nothing
 * stops it. Pressiona raises ControleIndisponivel on any such reason, brings the enclosing tabs to
 * the front and then clicks.
 */
#include "tools/kelda-host/screen_press.h"

#include "platform/sys/strutils.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/input.h"

#include <vector>

namespace kelda::host_tool {

std::string Impedimento(const TControl* control) {
  // Visibility is checked over the whole parent chain before enablement, so a hidden control
  // inside a disabled panel is reported as hidden.
  for (const TControl* c = control; c != nullptr; c = c->Parent()) {
    if (const auto* aba = dynamic_cast<const TTabSheet*>(c); aba != nullptr) {
      // Any tab whose tab is visible can be chosen; only the active one is showing.
      if (!aba->TabVisible())
        return "está na aba \"" + aba->Caption() + "\", que está oculta";
    } else if (!c->Visible()) {
      return c == control ? "está oculto" : "está em " + NomeControle(c) + ", que está oculto";
    }
  }
  for (const TControl* c = control; c != nullptr; c = c->Parent())
    if (!c->Enabled())
      return c == control ? "está desabilitado" : "está em " + NomeControle(c) + ", que está desabilitado";
  return {};
}

std::string UmaLinha(std::string texto) {
  for (char& c : texto)
    if (c == '\r' || c == '\n')
      c = ' ';
  return Trim(texto);
}

std::string NomeControle(const TControl* control) {
  return control->Caption().empty() ? control->Name() : "\"" + control->Caption() + "\"";
}

void Pressiona(TControl* control) {
  if (std::string motivo = Impedimento(control); !motivo.empty())
    throw ControleIndisponivel{NomeControle(control), std::move(motivo)};
  std::vector<TTabSheet*> abas;
  // Tabs are gathered from the control outward and inserted at the front, so the outermost is
  // selected first: with tab B inside tab A, A is chosen before B.
  for (TControl* c = control; c != nullptr; c = c->Parent())
    if (auto* aba = dynamic_cast<TTabSheet*>(c); aba != nullptr && aba->PageControl() != nullptr)
      abas.insert(abas.begin(), aba);
  for (TTabSheet* aba : abas)
    if (aba->PageControl()->ActivePage() != aba && !input::SelectTab(aba->PageControl(), aba))
      throw ControleIndisponivel{NomeControle(control),
                                 "não pode ser alcançado: a sua aba \"" + aba->Caption() + "\" não pode ser escolhida"};
  // A click that input::Click refuses is reported as disabled.
  if (!input::Click(control))
    throw ControleIndisponivel{NomeControle(control), "está desabilitado"};
}

} // namespace kelda::host_tool
