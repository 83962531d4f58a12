#pragma once
// The runtime's component base: a name, an owner that frees what it owns, and removal notifications so that
// components holding references to one another drop them when the other goes away.

#include <functional>
#include <string>
#include <vector>

namespace kelda {

class TObject;

// Receives an exception that BeforeDestruction raised inside Free (a form's OnDestroy handler). The toolkit
// installs Application->HandleException; with none installed Free raises it again once the object is freed.
using TFreeExceptionHandler = void (*)(TObject* Sender);
void SetFreeExceptionHandler(TFreeExceptionHandler Handler);

// The root of every object that sends events or is freed by an owner.
class TObject {
public:
  virtual ~TObject() = default;
  virtual const char* ClassName() const { return "TObject"; }
  // Runs while the whole object is still alive, before the destructors (forms raise OnDestroy there).
  virtual void BeforeDestruction() {}
  // BeforeDestruction, then the destructors. The object is freed even when BeforeDestruction raises: no user
  // handler runs inside a destructor, so nothing a handler raises can end the process.
  void Free();
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class TOperation { opInsert, opRemove };

class TComponent : public TObject {
public:
  explicit TComponent(TComponent* AOwner = nullptr);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const char* ClassName() const override { return "TComponent"; }

  const std::string& Name() const { return FName; }
  void SetName(const std::string& AName);
  int Tag() const { return FTag; }
  void SetTag(int ATag) { FTag = ATag; }

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const;
  // Owned components whose name matches, without regard to case; nullptr when none.
  TComponent* FindComponent(const std::string& AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  // Frees every owned component, last created first; only on the way out, as it marks this component and
  // what it owns as being destroyed. Descendants whose owned components reach back into them call this at
  // the start of their own destructor. Linear in the number of components: while their owner is going,
  // siblings are not told of each other (those linked by FreeNotification still are).
  void DestroyComponents();

  // AComponent is told (Notification opRemove) when this component is destroyed.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // The component, or an owner of it, is being destroyed: it raises no more events.
  bool Destroying() const { return FDestroying; }

protected:
  // Marks this component and everything it owns, at any depth, as being destroyed.
  void SetDestroying();
  // Called with opRemove when a component this one may refer to goes away (an owned component or a sibling
  // leaving the common owner, or one that was linked by FreeNotification), and with opInsert on the owner alone when
  // it takes a component.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
  void NotifyOwned(TComponent* AComponent, TOperation Operation);

  std::string FName;
  int FTag = 0;
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  bool FDestroying = false;
};

} // namespace kelda
