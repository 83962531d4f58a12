/*
 * Tests TComponent ownership and lifetime. An owner frees what it owns, the last created first.
 * Names are looked up without regard to case and must be unique under one owner. A freed component
 * is forgotten both by its siblings and by components that asked to hear of it. Everything owned
 * at any depth is marked Destroying before any part is destroyed, and Free destroys the object
 * even when BeforeDestruction raises. freedNames is shared by every Holder; only the first test
 * clears it and checks it.
 */
#include "platform/classes/component.h"
#include "platform/sys/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelda;

namespace {

std::vector<std::string> freedNames;

// Remembers one other component and forgets it when that one goes away.
class Holder : public TComponent {
public:
  using TComponent::TComponent;
  ~Holder() override { freedNames.push_back(Name()); }
  // A null component is stored but not registered for notification.
  void Hold(TComponent* c) {
    held = c;
    if (c)
      c->FreeNotification(this);
  }
  TComponent* held = nullptr;

protected:
  // The base runs first; after that, only a removal of the held component clears it.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == held)
      held = nullptr;
  }
};

TEST(Component, AnOwnerFreesWhatItOwnsLastCreatedFirst) {
  freedNames.clear();
  {
    TComponent form(nullptr);
    auto* a = new Holder(&form);
    a->SetName("A");
    auto* b = new Holder(&form);
    b->SetName("B");
    EXPECT_EQ(form.ComponentCount(), 2);
    EXPECT_EQ(form.Components(0), a);
    // "b" finds the component named "B", so lookup ignores case.
    EXPECT_EQ(form.FindComponent("b"), b);
    EXPECT_EQ(form.FindComponent("c"), nullptr);
    // "a" clashes with the sibling "A", since names are compared without regard to case.
    EXPECT_THROW(b->SetName("a"), EInvalidOperation);
    // With two components, index 2 is out of range.
    EXPECT_THROW(form.Components(2), EListError);
  }
  EXPECT_EQ(freedNames, (std::vector<std::string>{"B", "A"}));
}

TEST(Component, SiblingsAndLinkedComponentsForgetOneThatIsFreed) {
  TComponent form(nullptr);
  auto* sibling = new Holder(&form);
  auto* target = new Holder(&form);
  sibling->held = target; // siblings hear of each other without a free notification
  Holder elsewhere(nullptr);
  elsewhere.Hold(target);
  // delete, like Free, takes the component out of its owner, which leaves one.
  delete target;
  EXPECT_EQ(sibling->held, nullptr);
  EXPECT_EQ(elsewhere.held, nullptr);
  EXPECT_EQ(form.ComponentCount(), 1);

  auto* other = new Holder(nullptr);
  elsewhere.Hold(other);
  // other has no owner, so elsewhere hears of it only through Hold's free notification.
  other->Free();
  EXPECT_EQ(elsewhere.held, nullptr);
}

// Records whether it was told, while still alive, that it is going with its owner.
class Watcher : public TComponent {
public:
  Watcher(TComponent* owner, std::vector<bool>& seen) : TComponent(owner), seen_(seen) {}
  // Records whether the component was already marked as going when its destructor ran.
  ~Watcher() override { seen_.push_back(Destroying()); }

private:
  std::vector<bool>& seen_;
};

class FailsBeforeDestruction : public TComponent {
public:
  FailsBeforeDestruction(TComponent* owner, int& count) : TComponent(owner), freed_(count) {}
  ~FailsBeforeDestruction() override { ++freed_; }
  void BeforeDestruction() override { throw EInvalidOperation("Cannot close"); }

private:
  int& freed_;
};

TEST(Component, WhatAnOwnerOwnsAtAnyDepthIsMarkedDestroyingBeforeAnyOfItGoes) {
  std::vector<bool> seen;
  {
    TComponent owner(nullptr);
    auto* panel = new Watcher(&owner, seen);
    new Watcher(panel, seen);
    new Watcher(&owner, seen);
    EXPECT_FALSE(panel->Destroying());
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
  TComponent alone(nullptr);
  EXPECT_FALSE(alone.Destroying());
}

TEST(Component, FreeFreesTheObjectEvenWhenBeforeDestructionRaises) {
  // With no handler installed (the toolkit installs the application's), the error goes on to the caller.
  int freed = 0;
  auto* c = new FailsBeforeDestruction(nullptr, freed);
  // The error reaches the caller, yet the destructor has already run once.
  EXPECT_THROW(c->Free(), EInvalidOperation);
  EXPECT_EQ(freed, 1);

  // Static so that the lambda, which captures nothing, can still count.
  static int handled = 0;
  SetFreeExceptionHandler([](TObject* sender) {
    EXPECT_EQ(sender, nullptr);
    ++handled;
  });
  (new FailsBeforeDestruction(nullptr, freed))->Free();
  // Reset so that later code sees the default behaviour again.
  SetFreeExceptionHandler(nullptr);
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(handled, 1);
}

} // namespace
