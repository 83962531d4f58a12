/*
 * Checks the keyboard handling of the base single form through a descendant whose B_Sair handler
 * logs and then calls the base handler. Enter moves focus out of an edit, breaks the line in a
 * memo and steps a grid's selected column. Esc reaches the close handler through the virtual
 * override.
 */
#include "framework/C_Single_Form5.h"

#include "framework/U_Componentes.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"

#include <gtest/gtest.h>

using namespace kelda;

namespace {

// A descendant in the manner of the library's utility dialogs: its own B_Sair handler calls the base.
class TF_Ficha : public TF_Single_Form5 {
public:
  explicit TF_Ficha(TComponent* AOwner) : TF_Single_Form5(AOwner) {
    SetName("F_Ficha");
    Edit1 = NovoComponente<TEdit>(this, this, "Edit1");
    Edit2 = NovoComponente<TEdit>(this, this, "Edit2");
    Memo1 = NovoComponente<TMemo>(this, this, "Memo1");
    DBGrid1 = NovoComponente<TDBGrid>(this, this, "DBGrid1");
    // With three columns the selected index runs 0 to 2, and Enter on column 2 wraps to 0.
    for (const char* campo : {"CODIGO", "NOME", "CIDADE"})
      DBGrid1->AddColumn(campo, campo);
  }
  const char* ClassName() const override { return "TF_Ficha"; }

  void B_SairClick(TObject* Sender) override {
    log += "B_SairClick;";
    TF_Single_Form5::B_SairClick(Sender);
  }

  TEdit* Edit1;
  TEdit* Edit2;
  TMemo* Memo1;
  TDBGrid* DBGrid1;
  std::string log;
};

class SingleForm5 : public ::testing::Test {
protected:
  // Each test starts with the form shown, so focus and key routing behave as at run time.
  void SetUp() override { ficha->Show(); }
  Owned<TF_Ficha> ficha{Create<TF_Ficha>(nullptr)};
};

TEST_F(SingleForm5, EnterInAnEditMovesToTheNextControlAndInsertsNothing) {
  // The carriage return never reaches the edit's text; instead it moves focus to Edit2, the next
  // control.
  input::Type(ficha->Edit1, "abc\r");
  EXPECT_EQ(ficha->Edit1->Text(), "abc");
  EXPECT_EQ(ficha->ActiveControl(), ficha->Edit2);
}

TEST_F(SingleForm5, EnterInAMemoBreaksTheLine) {
  input::Type(ficha->Memo1, "a\rb");
  EXPECT_EQ(ficha->Memo1->Lines().Count(), 2);
  EXPECT_EQ(ficha->ActiveControl(), ficha->Memo1);
}

TEST_F(SingleForm5, EnterInAGridMovesItsColumnRightAndWrapsToTheFirst) {
  ASSERT_TRUE(input::Focus(ficha->DBGrid1));
  input::Key(ficha->DBGrid1, VK_RETURN);
  EXPECT_EQ(ficha->DBGrid1->SelectedIndex(), 1);
  ficha->DBGrid1->SetSelectedIndex(2);
  input::Key(ficha->DBGrid1, VK_RETURN);
  EXPECT_EQ(ficha->DBGrid1->SelectedIndex(), 0);
  EXPECT_EQ(ficha->ActiveControl(), ficha->DBGrid1);
}

TEST_F(SingleForm5, EscAnywhereRunsTheDescendantsCloseHandler) {
  input::Key(ficha->Edit2, VK_ESCAPE);
  // The override runs first, and the base handler it calls hides the form.
  EXPECT_EQ(ficha->log, "B_SairClick;");
  EXPECT_FALSE(ficha->Visible());
}

TEST(SingleForm5Create, TheCallersPendingWorkRunsBeforeTheDescendantsCreation) {
  bool feito = false;
  // Work posted before construction has already run when the constructor returns. The base class
  // sets the close button's caption and hint and turns on KeyPreview, which lets the form see
  // Enter and Esc before the focused control does.
  Application->Post([&] { feito = true; });
  auto ficha = CreateOwned<TF_Ficha>(nullptr);
  EXPECT_TRUE(feito);
  EXPECT_EQ(ficha->B_Sair->Caption(), "&Sair");
  EXPECT_EQ(ficha->B_Sair->Hint(), "Fechar a tela");
  EXPECT_TRUE(ficha->KeyPreview());
}

} // namespace
