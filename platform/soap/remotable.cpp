/*
 * Tracks the remotable objects created on each thread while a data context is active.
 * DataContextScope installs the context, each TRemotable constructor enrols itself with it, and
 * the destructor withdraws it. Object and context point at each other, so whichever dies first
 * unlinks the other.
 */
#include "platform/soap/remotable.h"

#include <algorithm>

namespace kelda::soap {

namespace {
// Each thread has its own active context, so scopes on different threads never see each other's.
thread_local TDataContext* activeContext = nullptr;
} // namespace

TRemotable::TRemotable() {
  if (activeContext != nullptr)
    activeContext->AddObjectToDestroy(this);
}

TRemotable::~TRemotable() {
  if (context_ != nullptr)
    context_->RemoveObjectToDestroy(this);
}

constinit const TRemotableClass TRemotable::ClassInfo{"TRemotable", nullptr, {}, nullptr};

TDataContext::~TDataContext() {
  // Objects that outlive the context no longer belong to it.
  for (TRemotable* object : objects_)
    object->context_ = nullptr;
}

void TDataContext::AddObjectToDestroy(TRemotable* object) {
  if (object == nullptr || object->context_ == this)
    return;
  // An object is listed by at most one context, so moving it drops it from the old list first.
  if (object->context_ != nullptr)
    object->context_->RemoveObjectToDestroy(object);
  objects_.push_back(object);
  object->context_ = this;
}

void TDataContext::RemoveObjectToDestroy(TRemotable* object) {
  if (object == nullptr || object->context_ != this)
    return;
  // The latest objects are the likeliest to go first: nested objects die before their holders' siblings.
  auto it = std::find(objects_.rbegin(), objects_.rend(), object);
  if (it != objects_.rend())
    objects_.erase(std::next(it).base());
  object->context_ = nullptr;
}

bool TDataContext::Contains(const TRemotable* object) const {
  return object != nullptr && object->context_ == this;
}

TDataContext* ActiveDataContext() {
  return activeContext;
}

DataContextScope::DataContextScope(TDataContext& context) : previous_(activeContext) {
  activeContext = &context;
}

DataContextScope::~DataContextScope() {
  activeContext = previous_;
}

} // namespace kelda::soap
