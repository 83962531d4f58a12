#pragma once
// What the toolkit adds to the component base of the data-access layer: the event types, and freeing
// objects the way their owner does (forms raise OnDestroy before their destructors run).

#include "platform/db/component.h"

#include <functional>
#include <memory>
#include <utility>

namespace kelda {

#ifndef KELDA_HAS_TOBJECT
// Interim: every object that sends events is a component until the component base gains its own root.
using TObject = TComponent;
#endif

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Frees an object as its owner would: a form first raises OnDestroy while the whole object is alive.
// Null is allowed, as in the original runtime.
void FreeObject(TObject* object);

// Frees the object after clearing the variable, so no one sees a pointer to a dying object.
template <class T> void FreeAndNil(T*& object) {
  T* dying = object;
  object = nullptr;
  FreeObject(dying);
}

struct FreeDeleter {
  void operator()(TObject* object) const { FreeObject(object); }
};

// An object created inside a routine and freed on every exit.
template <class T> using Owned = std::unique_ptr<T, FreeDeleter>;

template <class T, class... Args> Owned<T> MakeOwned(Args&&... args) {
  return Owned<T>(new T(std::forward<Args>(args)...));
}

} // namespace kelda
