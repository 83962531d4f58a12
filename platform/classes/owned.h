#pragma once
// Freeing objects the way their owner does (BeforeDestruction first, so forms raise OnDestroy while whole)
// and RAII for objects that a routine creates.

#include "platform/classes/component.h"

#include <memory>
#include <utility>

namespace kelda {

// Frees an object as its owner would; null is allowed, as in the original runtime.
inline void FreeObject(TObject* object) {
  if (object)
    object->Free();
}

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
