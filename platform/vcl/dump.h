#pragma once
// A screen as text: the form's control tree (by parent) with captions, values, states and the enabled,
// visible and focus flags, followed by its other components (menus with their items, datasets ...) in
// creation order. Tests compare parts of it; people read it to see a screen.
//
//   TF_Exemplo F_Exemplo 'Exemplo' Modal
//     TPanel Panel_ToolBar
//       TSpeedButton B_Novo '&Novo' disabled
//     TEdit Edit1 Text='abc' focused
//   TPopupMenu PopupMenu1
//     TMenuItem Sair1 '&Sair' Esc

#include "platform/vcl/controls.h"

#include <functional>
#include <string>

namespace kelda {

class TCustomForm;

std::string DumpForm(const TCustomForm* form);
// The line of one component, without indentation.
std::string DumpComponent(const TComponent* component);

// Other areas teach the dump the state of their non-visual components (grids, datasets ...): the
// describer returns true when it wrote the state of the component.
using TDumpDescriber = std::function<bool(const TComponent* component, std::string& state)>;
void RegisterDumpDescriber(TDumpDescriber describer);

} // namespace kelda
