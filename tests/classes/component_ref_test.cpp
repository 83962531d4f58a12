#include "platform/classes/component_ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace kelda;

namespace {

// Counts what it is told, to show that a reference letting go of it tells it nothing.
class Target : public TComponent {
public:
  using TComponent::TComponent;
  int told = 0;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    ++told;
    TComponent::Notification(AComponent, Operation);
  }
};

// Holds a reference with no Notification of its own and records, as it goes, whether it still saw the target.
class RefHolder : public TComponent {
public:
  RefHolder(TComponent* owner, std::vector<std::string>& log) : TComponent(owner), log_(log) {}
  ~RefHolder() override { log_.push_back(ref ? "held" : "cleared"); }
  ComponentRef<Target> ref;

private:
  std::vector<std::string>& log_;
};

// A component that is not the first base of its class: the reference gives back the address it was given.
struct Interface {
  virtual ~Interface() = default;
  int tag = 7;
};
class Mixed : public Interface, public TComponent {
public:
  using TComponent::TComponent;
};

TEST(ComponentRef, TurnsNullHoweverItsComponentIsFreed) {
  struct Case {
    const char* how;
    std::function<void(TComponent* owner, Target* target)> free;
  };
  const Case cases[] = {
      {"Free", [](TComponent*, Target* t) { t->Free(); }},
      {"its owner freed", [](TComponent* owner, Target*) { owner->Free(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto* owner = new TComponent(nullptr);
    auto* target = new Target(owner);
    ComponentRef<Target> ref = target;
    ASSERT_EQ(ref.get(), target);
    c.free(owner, target);
    EXPECT_EQ(ref, nullptr);
    EXPECT_FALSE(ref);
    if (std::string(c.how) != "its owner freed")
      owner->Free();
  }
  ComponentRef<Target> ref;
  {
    Target scoped(nullptr);
    ref = &scoped;
    EXPECT_EQ(ref->Owner(), nullptr);
  }
  EXPECT_EQ(ref, nullptr);
}

TEST(ComponentRef, ASiblingHearsOfTheTargetWhileTheirOwnerFreesThemBoth) {
  // An owner that is going tells its components nothing of each other; the reference still clears.
  std::vector<std::string> log;
  auto* form = new TComponent(nullptr);
  auto* holder = new RefHolder(form, log);
  holder->ref = new Target(form); // created after the holder: freed before it
  form->Free();
  EXPECT_EQ(log, (std::vector<std::string>{"cleared"}));
}

TEST(ComponentRef, AHolderFreedFirstLeavesTheTargetUntouched) {
  std::vector<std::string> log;
  Target target(nullptr);
  auto* holder = new RefHolder(nullptr, log);
  holder->ref = &target;
  holder->Free();
  EXPECT_EQ(log, (std::vector<std::string>{"held"}));
  EXPECT_EQ(target.told, 0);
  // The target going later reaches no freed listener (the sanitizer build checks this).
}

TEST(ComponentRef, ReassignedItFollowsOnlyItsLatestComponent) {
  auto* a = new Target(nullptr);
  auto* b = new Target(nullptr);
  ComponentRef<Target> ref = a;
  ref = b;
  EXPECT_EQ(a->told, 0);
  a->Free();
  EXPECT_EQ(ref.get(), b);
  ref = b; // the same again keeps one registration
  ref = nullptr;
  b->Free();
  EXPECT_EQ(ref, nullptr);
  auto* c = new Target(nullptr);
  ref = c; // after a null, a new component is followed again
  c->Free();
  EXPECT_EQ(ref, nullptr);
}

TEST(ComponentRef, MovedOrCopiedEachCopyFollowsTheComponentOnItsOwn) {
  auto* a = new Target(nullptr);
  auto* b = new Target(nullptr);
  ComponentRef<Target> first = a;
  ComponentRef<Target> moved = std::move(first);
  EXPECT_EQ(first, nullptr); // NOLINT(bugprone-use-after-move): a moved-from reference is null
  EXPECT_EQ(moved.get(), a);
  ComponentRef<Target> copy = moved;
  ComponentRef<Target> other = b;
  other = std::move(moved); // lets go of b
  moved = nullptr;
  b->Free();
  EXPECT_EQ(other.get(), a);
  EXPECT_EQ(copy.get(), a);
  a->Free();
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(copy, nullptr);

  // In a vector that moves its elements as it grows, each reference still clears on its own component.
  std::vector<Target*> targets;
  std::vector<ComponentRef<Target>> refs;
  for (std::size_t i = 0; i < 9; ++i) {
    targets.push_back(new Target(nullptr));
    refs.emplace_back(targets.back());
  }
  targets[4]->Free();
  for (std::size_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(refs[i].get(), i == 4 ? nullptr : targets[i]);
    if (i != 4)
      targets[i]->Free();
  }
}

TEST(ComponentRef, GivesBackTheAddressItWasGiven) {
  Mixed mixed(nullptr);
  ComponentRef<Mixed> ref = &mixed;
  EXPECT_EQ(ref.get(), &mixed);
  EXPECT_EQ(ref->tag, 7);
  EXPECT_EQ(&*ref, &mixed);
}

} // namespace
