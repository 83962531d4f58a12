// No user handler runs inside a destructor: what OnHide, OnDeactivate and OnDestroy raise reaches the caller
// or the application's handler, never std::terminate.

#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelda {
namespace {

// A dialog with one button whose modal result is mrOk, so a click on B_OK ends ShowModal with
// mrOk. When a counter is given, the destructor increments it, so a test can count how many
// instances were actually destroyed.
class TF_Janela : public TForm {
public:
  const char* ClassName() const override { return "TF_Janela"; }
  explicit TF_Janela(TComponent* owner, int* freed = nullptr) : TForm(owner), FFreed(freed) {
    B_OK = new TButton(this);
    B_OK->SetName("B_OK");
    B_OK->SetParent(this);
    B_OK->SetModalResult(mrOk);
  }
  ~TF_Janela() override {
    if (FFreed)
      ++*FFreed;
  }
  TButton* B_OK;

private:
  // nullptr means nothing is counted. Otherwise it points at a counter that must outlive the form.
  int* FFreed;
};

// Installs an Application->OnException that collects each message for the life of this object, and
// removes the handler again when the object is destroyed.
struct HandledErrors {
  std::vector<std::string> messages;
  HandledErrors() {
    Application->OnException = [this](TObject*, Exception& e) { messages.push_back(e.Message); };
  }
  ~HandledErrors() { Application->OnException = nullptr; }
};

TEST(Destruction, AHideHandlerThatRaisesLeavesShowModalForTheCaller) {
  struct Case {
    const char* handler;
    bool onHide;
  };
  // The same scenario runs with the raising handler on OnHide and then on OnDeactivate, since both
  // events fire while a modal form closes.
  for (const Case& c : {Case{"OnHide", true}, Case{"OnDeactivate", false}}) {
    SCOPED_TRACE(c.handler);
    TInteractionScript script;
    // The form behind the dialog is the one that must become active again after the dialog closes,
    // even though the handler raised.
    auto behind = CreateOwned<TF_Janela>(nullptr);
    behind->Show();
    auto dialog = CreateOwned<TF_Janela>(nullptr);
    auto raise = [](TObject*) { throw EDatabaseError("ORA-20001: falhou ao fechar"); };
    (c.onHide ? dialog->OnHide : dialog->OnDeactivate) = raise;
    script.OnModal("TF_Janela", [](TCustomForm& f) { input::Click(dynamic_cast<TF_Janela&>(f).B_OK); });
    // The click closes the dialog and the handler's exception comes out of ShowModal. The checks
    // after it show that the dialog was still hidden and left its modal state.
    EXPECT_THROW(dialog->ShowModal(), EDatabaseError);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(dialog->Modal());
    EXPECT_EQ(behind.get(), Screen->ActiveForm); // the form behind is active again
    // The form can be shown modally again once the handler behaves.
    (c.onHide ? dialog->OnHide : dialog->OnDeactivate) = nullptr;
    // A second ShowModal runs the scripted click again and returns mrOk, so the failed close left
    // no modal state behind.
    EXPECT_EQ(mrOk, dialog->ShowModal());
  }
}

TEST(Destruction, AModalLoopThatFailsStillHidesTheFormAndKeepsItsError) {
  TInteractionScript script;
  auto dialog = CreateOwned<TF_Janela>(nullptr);
  bool hidden = false;
  dialog->OnHide = [&](TObject*) { hidden = true; };
  // The scripted action itself throws, which stands for a failure inside the modal loop. ShowModal
  // must still hide the form (setting hidden) before the error reaches the caller.
  script.OnModal("TF_Janela", [](TCustomForm&) { throw EConvertError("'x' is not a valid integer value"); });
  EXPECT_THROW(dialog->ShowModal(), EConvertError);
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(dialog->Modal());
}

// Each form raises from OnDestroy as it is destroyed. Every error must reach the application
// handler and every destructor must still finish. The forms are freed in three ways: by Free, by
// going out of scope, and by their owner.
TEST(Destruction, AnOnDestroyErrorGoesToTheApplicationAndTheFormIsFreedAllTheSame) {
  TInteractionScript script;
  HandledErrors handled;
  int freed = 0;
  auto raise = [](TObject*) { throw EDatabaseError("ORA-00942: table or view does not exist"); };

  // Freed by code, by an Owned variable, and by an owner that is a plain component being destroyed.
  auto* byCode = Create<TF_Janela>(nullptr, &freed);
  byCode->OnDestroy = raise;
  byCode->Free();
  {
    auto owned = CreateOwned<TF_Janela>(nullptr, &freed);
    owned->OnDestroy = raise;
  }
  {
    // A plain TComponent frees the two forms it owns at the end of this block. The first form's
    // error must not stop the second form from being freed.
    TComponent owner(nullptr);
    auto* first = Create<TF_Janela>(&owner, &freed);
    auto* second = Create<TF_Janela>(&owner, &freed);
    first->OnDestroy = raise;
    second->OnDestroy = raise;
  }
  // Four forms in total: one by Free, one by the Owned variable and two by the owner.
  EXPECT_EQ(4, freed);
  EXPECT_EQ(4u, handled.messages.size());
  for (const std::string& m : handled.messages)
    EXPECT_EQ("ORA-00942: table or view does not exist", m);
}

} // namespace

} // namespace kelda
