// The application outlives a plug-in: what the plug-in created under it is freed by the module its classes come
// from, while that code is still mapped.

#include "platform/vcl/application.h"
#include "platform/vcl/forms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kelda {
namespace {

std::vector<std::string>& Freed() {
  static std::vector<std::string> freed;
  return freed;
}

class TF_DoModulo : public TForm {
public:
  TF_DoModulo(TComponent* owner, std::string name, bool makesAnother = false)
      : TForm(owner), FName(std::move(name)), FMakesAnother(makesAnother) {}
  ~TF_DoModulo() override {
    Freed().push_back(FName);
    // A form whose freeing creates another under the application: that one goes too.
    if (FMakesAnother)
      new TF_DoModulo(Application, FName + "+");
  }
  const char* ClassName() const override { return "TF_DoModulo"; }

private:
  std::string FName;
  bool FMakesAnother;
};

TEST(ApplicationModule, FreesTheModulesComponentsNewestFirstAndKeepsTheRest) {
  Freed().clear();
  new TF_DoModulo(Application, "a");
  auto* kept = new TF_DoModulo(Application, "kept");
  new TF_DoModulo(Application, "b", true);
  new TF_DoModulo(Application, "c");

  // An address in another module (the C library) frees nothing of this program's.
  EXPECT_EQ(Application->FreeComponentsOfModule(reinterpret_cast<const void*>(&std::abort)), 0);
  EXPECT_TRUE(Freed().empty());

  // This program's code: its components go, newest first, but the one kept.
  EXPECT_GE(Application->FreeComponentsOfModule(reinterpret_cast<const void*>(&Freed), {kept}), 4);
  EXPECT_EQ(Freed(), (std::vector<std::string>{"c", "b", "b+", "a"}));
  ASSERT_GE(Application->ComponentCount(), 1);
  EXPECT_EQ(kept->Owner(), Application);
  FreeObject(kept);
  EXPECT_EQ(Application->FreeComponentsOfModule(nullptr), 0);
}

} // namespace

} // namespace kelda
