#include "platform/classes/component_ref.h"

#include "platform/classes/owned.h"

namespace kelda {

// Hears the target's removal and clears the reference it serves. It has no owner, so it is in no
// component list and no owner tells it of its siblings.
class ComponentRefBase::Listener : public TComponent {
public:
  explicit Listener(ComponentRefBase* ref) : TComponent(nullptr), FRef(ref) {}
  // Unlinked first, so the target is not told that the listener goes.
  ~Listener() override { Watch(nullptr); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  TComponent* Target() const { return FTarget; }
  void Serve(ComponentRefBase* ref) { FRef = ref; }

  void Watch(TComponent* target) {
    if (target == FTarget)
      return;
    if (FTarget)
      RemoveFreeNotification(FTarget);
    FTarget = target;
    if (FTarget)
      FreeNotification(FTarget);
  }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == TOperation::opRemove && AComponent && AComponent == FTarget) {
      FTarget = nullptr;
      FRef->FPointer = nullptr;
    }
    TComponent::Notification(AComponent, Operation);
  }

private:
  ComponentRefBase* FRef;
  TComponent* FTarget = nullptr;
};

ComponentRefBase::~ComponentRefBase() {
  Release();
}

ComponentRefBase::ComponentRefBase(const ComponentRefBase& other) {
  *this = other;
}

ComponentRefBase& ComponentRefBase::operator=(const ComponentRefBase& other) {
  if (this != &other) {
    TComponent* target = other.FListener ? other.FListener->Target() : nullptr;
    Bind(target ? other.FPointer : nullptr, target);
  }
  return *this;
}

ComponentRefBase::ComponentRefBase(ComponentRefBase&& other) noexcept
    : FPointer(std::exchange(other.FPointer, nullptr)), FListener(std::exchange(other.FListener, nullptr)) {
  if (FListener)
    FListener->Serve(this);
}

ComponentRefBase& ComponentRefBase::operator=(ComponentRefBase&& other) noexcept {
  if (this != &other) {
    Release();
    FPointer = std::exchange(other.FPointer, nullptr);
    FListener = std::exchange(other.FListener, nullptr);
    if (FListener)
      FListener->Serve(this);
  }
  return *this;
}

void ComponentRefBase::Bind(void* pointer, TComponent* component) {
  if (!component) {
    if (FListener)
      FListener->Watch(nullptr);
    FPointer = nullptr;
    return;
  }
  if (!FListener)
    FListener = new Listener(this); // freed by Release, through Free
  FListener->Watch(component);
  FPointer = pointer;
}

void ComponentRefBase::Release() noexcept {
  FreeObject(FListener);
  FListener = nullptr;
  FPointer = nullptr;
}

} // namespace kelda
