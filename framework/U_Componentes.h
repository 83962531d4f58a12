#pragma once
// Builds a named component of a form's design, placed on its parent control, as the form file did.

#include "platform/vcl/controls.h"

#include <string>
#include <type_traits>

namespace kelda {

template <class T> T* NovoComponente(TComponent* owner, TWinControl* parent, const std::string& name) {
  T* component = new T(owner);
  component->SetName(name);
  if constexpr (std::is_base_of_v<TControl, T>)
    if (parent != nullptr)
      component->SetParent(parent);
  return component;
}

} // namespace kelda
