#pragma once
// A pointer to a component that turns null when the component is destroyed, whoever frees it (its owner,
// Free, the end of a scope). It listens through the component's free notification, so the class that holds
// it needs no Notification override to forget the component:
//
//   class TLabel : public TGraphicControl {
//     ComponentRef<TWinControl> FFocusControl; // null once the control is gone
//   };
//   FFocusControl = control;          // registers for the control's free notification
//   if (FFocusControl) FFocusControl->SetFocus();
//
// It reads like the raw pointer it replaces. Reading it needs only a declaration of T; setting it needs T
// whole, as it goes through TComponent.

#include "platform/classes/component.h"

#include <utility>

namespace kelda {

class ComponentRefBase {
public:
  ComponentRefBase(const ComponentRefBase& other);
  ComponentRefBase& operator=(const ComponentRefBase& other);
  ComponentRefBase(ComponentRefBase&& other) noexcept;
  ComponentRefBase& operator=(ComponentRefBase&& other) noexcept;

protected:
  ComponentRefBase() noexcept = default;
  ~ComponentRefBase();

  // The pointer as it was given (kept apart from the component, so reading it needs no cast through T).
  void* Pointer() const noexcept { return FPointer; }
  // Points at `pointer`, which is `component` seen as its own type; both null to let go.
  void Bind(void* pointer, TComponent* component);

private:
  class Listener;
  void Release() noexcept;

  void* FPointer = nullptr;
  // An ownerless component linked to the target by a free notification; made on the first binding and kept
  // for the next ones.
  Listener* FListener = nullptr;
};

template <class T> class ComponentRef : public ComponentRefBase {
public:
  ComponentRef() noexcept = default;
  ComponentRef(std::nullptr_t) noexcept {}
  // Implicit, as the pointer it stands for.
  ComponentRef(T* component) { *this = component; }

  ComponentRef& operator=(T* component) {
    Bind(component, component);
    return *this;
  }
  ComponentRef& operator=(std::nullptr_t) {
    Bind(nullptr, nullptr);
    return *this;
  }

  T* get() const noexcept { return static_cast<T*>(Pointer()); }
  operator T*() const noexcept { return get(); }
  T* operator->() const noexcept { return get(); }
  T& operator*() const noexcept { return *get(); }
};

} // namespace kelda
