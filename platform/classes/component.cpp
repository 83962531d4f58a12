#include "platform/classes/component.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"

#include <algorithm>
#include <exception>

namespace kelda {

namespace {

TFreeExceptionHandler freeExceptionHandler = nullptr;

// Components leave their lists mostly from the end (an owner frees the last created first): search from there.
void Erase(std::vector<TComponent*>& list, TComponent* item) {
  auto it = std::find(list.rbegin(), list.rend(), item);
  if (it != list.rend())
    list.erase(std::next(it).base());
}

} // namespace

void SetFreeExceptionHandler(TFreeExceptionHandler Handler) {
  freeExceptionHandler = Handler;
}

void TObject::Free() {
  std::exception_ptr failure;
  try {
    BeforeDestruction();
  } catch (...) {
    failure = std::current_exception();
  }
  delete this;
  if (!failure)
    return;
  if (!freeExceptionHandler)
    std::rethrow_exception(failure);
  try {
    std::rethrow_exception(failure);
  } catch (...) {
    freeExceptionHandler(nullptr); // the sender is gone
  }
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner)
    AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  SetDestroying();
  // Tell every component linked to this one before anything is freed, so none keeps a dangling pointer.
  // The base Notification unlinks the two (both near the end of their lists); an override that skips it is
  // unlinked here.
  while (!FFreeNotifies.empty()) {
    TComponent* other = FFreeNotifies.back();
    other->Notification(this, TOperation::opRemove);
    if (!FFreeNotifies.empty() && FFreeNotifies.back() == other) {
      FFreeNotifies.pop_back();
      Erase(other->FFreeNotifies, this);
    }
  }
  DestroyComponents();
  if (FOwner)
    FOwner->RemoveComponent(this);
}

void TComponent::SetDestroying() {
  if (FDestroying)
    return; // what it owns was marked with it
  FDestroying = true;
  for (TComponent* c : FComponents)
    c->SetDestroying();
}

void TComponent::SetName(const std::string& AName) {
  if (AName == FName)
    return;
  if (FOwner && !AName.empty()) {
    TComponent* same = FOwner->FindComponent(AName);
    if (same && same != this)
      throw EInvalidOperation("A component named " + AName + " already exists");
  }
  FName = AName;
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FComponents[static_cast<size_t>(Index)];
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  if (AName.empty())
    return nullptr;
  for (TComponent* c : FComponents)
    if (SameText(c->FName, AName))
      return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent->FOwner)
    AComponent->FOwner->RemoveComponent(AComponent);
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  Notification(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent->FOwner != this)
    return;
  Notification(AComponent, TOperation::opRemove);
  Erase(FComponents, AComponent);
  AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  SetDestroying();
  while (!FComponents.empty())
    FComponents.back()->Free(); // its destructor removes it from this list
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this)
    return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent)
    return;
  Erase(FFreeNotifies, AComponent);
  Erase(AComponent->FFreeNotifies, this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == TOperation::opRemove && AComponent)
    RemoveFreeNotification(AComponent);
  NotifyOwned(AComponent, Operation);
}

void TComponent::NotifyOwned(TComponent* AComponent, TOperation Operation) {
  if (FDestroying)
    return; // the siblings go too; those that must hear it asked for a free notification
  // No component acts on another's arrival: only a departure is passed on, so that adding a component costs the
  // same however many its owner holds.
  if (Operation == TOperation::opInsert)
    return;
  // Last first, by index, as the original: a handler that frees components shortens the list under the loop,
  // and an index past its end is skipped rather than followed.
  for (std::size_t i = FComponents.size(); i-- > 0;)
    if (i < FComponents.size() && FComponents[i] != AComponent)
      FComponents[i]->Notification(AComponent, Operation);
}

} // namespace kelda
