/*
 * Checks that a language dispatcher rewrites form texts through each form's translation component,
 * and that the form dump prints a component tree. The test form registers one text per language
 * for each component and property, three languages in all. Switching the dispatcher's active
 * language sets the matching text on every registered property. Language numbers run from 1 in the
 * order the texts are listed, and an empty text falls back to the first.
 */
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/dump.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/silang.h"
#include "platform/vcl/stdctrls.h"

#include <gtest/gtest.h>

namespace kelda {
namespace {

// A form whose controls and menu item each have translation entries under their component name,
// plus two free strings read by id.
class TF_Traduzida : public TForm {
public:
  const char* ClassName() const override { return "TF_Traduzida"; }
  explicit TF_Traduzida(TComponent* owner) : TForm(owner) {
    SetName("F_Traduzida");
    SetCaption("Pedidos");
    B_Novo = new TSpeedButton(this);
    B_Novo->SetName("B_Novo");
    B_Novo->SetParent(this);
    B_Novo->SetCaption("&Novo");
    rgSituacao = new TRadioGroup(this);
    rgSituacao->SetName("rgSituacao");
    rgSituacao->SetParent(this);
    rgSituacao->SetCaption("Situação");
    rgSituacao->Items().SetText("Ativos\r\nInativos");
    rgSituacao->SetItemIndex(0);
    Grid = new TDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->AddColumn("DESCRICAO", "Descrição");
    Menu1 = new TPopupMenu(this);
    Menu1->SetName("Menu1");
    Sair1 = Menu1->AddItem("Sair1", "&Sair", TextToShortCut("Esc"));
    siLang_F_Traduzida = new TsiLang(this);
    siLang_F_Traduzida->SetName("siLang_F_Traduzida");
    // An empty component name stands for the form itself, as the Caption check after the switch
    // shows.
    siLang_F_Traduzida->AddTranslation("", "Caption", {"Pedidos", "Pedidos", "Orders"});
    siLang_F_Traduzida->AddTranslation("B_Novo", "Caption", {"&Novo", "&Nuevo", "&New"});
    siLang_F_Traduzida->AddTranslation("B_Novo", "Hint", {"Cria um registro", "", "Creates a record"});
    // Items are translated as one text with CRLF breaks, each line becoming an item.
    siLang_F_Traduzida->AddTranslation("rgSituacao", "Items",
                                       {"Ativos\r\nInativos", "Activos\r\nInactivos", "Active\r\nInactive"});
    siLang_F_Traduzida->AddTranslation("Sair1", "Caption", {"&Sair", "&Salir", "E&xit"});
    // A property path can reach inside a component, here the title of the grid's first column.
    siLang_F_Traduzida->AddTranslation("Grid", "Columns[0].Title.Caption", {"Descrição", "Descripción", "Description"});
    siLang_F_Traduzida->AddString("IDS_0",
                                  {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    siLang_F_Traduzida->AddString("IDS_1", {"Listagem ", "", ""});
  }
  TSpeedButton* B_Novo;
  TRadioGroup* rgSituacao;
  TDBGrid* Grid;
  TPopupMenu* Menu1;
  TMenuItem* Sair1;
  TsiLang* siLang_F_Traduzida;
};

// Constructing the dispatcher makes it the application's dispatcher. SetActiveLanguage(3) then
// applies the third text of each entry to a form already open, and a form built afterwards starts
// in the language active at that moment.
TEST(Translation, ALanguageSwitchChangesTheTextsOfOpenFormsAndOfFormsBuiltLater) {
  TsiLangDispatcher dispatcher(nullptr);
  ASSERT_EQ(&dispatcher, Application->LangDispatcher);
  auto open = CreateOwned<TF_Traduzida>(nullptr);
  EXPECT_EQ("&Novo", open->B_Novo->Caption());

  dispatcher.SetActiveLanguage(3);
  EXPECT_EQ("Orders", open->Caption());
  EXPECT_EQ("&New", open->B_Novo->Caption());
  EXPECT_EQ("Creates a record", open->B_Novo->Hint());
  EXPECT_EQ("Inactive", open->rgSituacao->Items()[1]);
  EXPECT_EQ(0, open->rgSituacao->ItemIndex()); // the choice survives the new texts
  EXPECT_EQ("E&xit", open->Sair1->Caption());
  EXPECT_EQ("Description", open->Grid->Columns(0)->Title().Caption);
  EXPECT_EQ("Do you delete record?", open->siLang_F_Traduzida->GetTextOrDefault("IDS_0"));

  auto later = CreateOwned<TF_Traduzida>(nullptr);
  EXPECT_EQ("&New", later->B_Novo->Caption());

  dispatcher.SetActiveLanguage(2);
  EXPECT_EQ("&Nuevo", later->B_Novo->Caption());
  EXPECT_EQ("Cria um registro", later->B_Novo->Hint()); // no Spanish text: the first language's
  EXPECT_EQ("Listagem ", later->siLang_F_Traduzida->GetTextOrDefault("IDS_1"));
  // An id with no entry returns the default passed in.
  EXPECT_EQ("padrão", later->siLang_F_Traduzida->GetTextOrDefault("IDS_9", "padrão"));

  dispatcher.SetActiveLanguage(7); // not a language: nothing changes
  EXPECT_EQ(2, dispatcher.ActiveLanguage());
  dispatcher.SetActiveLanguage(1);
  EXPECT_EQ("&Novo", open->B_Novo->Caption());
}

// When the dispatcher is destroyed at the end of its block, the form's translation component and
// the application both let go of it, holding null rather than a dangling pointer.
TEST(Translation, FormsOutliveTheDispatcherSafely) {
  auto form = CreateOwned<TF_Traduzida>(nullptr);
  {
    TsiLangDispatcher dispatcher(nullptr);
    form->siLang_F_Traduzida->SetLangDispatcher(&dispatcher);
  }
  EXPECT_EQ(nullptr, form->siLang_F_Traduzida->LangDispatcher());
  EXPECT_EQ(nullptr, Application->LangDispatcher);
}

// The dump prints one line per component: class, name, quoted caption, then values and flags.
// Controls are indented two spaces under their parent. The popup menu and the translation
// component, never given a parent, start at column zero, with the menu item indented under its
// menu.
TEST(Dump, ShowsTheTreeWithCaptionsValuesAndFlags) {
  auto form = CreateOwned<TF_Traduzida>(nullptr);
  auto* edit = new TEdit(form.get());
  edit->SetName("Edit1");
  edit->SetParent(form.get());
  edit->SetText("abc");
  auto* check = new TCheckBox(form.get());
  check->SetName("Check1");
  check->SetParent(form.get());
  check->SetCaption("Paletizar");
  check->SetChecked(true);
  form->B_Novo->SetEnabled(false);
  form->Sair1->SetEnabled(false);
  form->Show();
  EXPECT_EQ("TF_Traduzida F_Traduzida 'Pedidos' Visible\n"
            "  TSpeedButton B_Novo '&Novo' disabled\n"
            "  TRadioGroup rgSituacao 'Situação' ItemIndex=0 (Ativos) focused\n"
            "  TDBGrid Grid Columns=Descrição SelectedIndex=0\n"
            "  TEdit Edit1 Text='abc'\n"
            "  TCheckBox Check1 'Paletizar' Checked\n"
            "TPopupMenu Menu1\n"
            "  TMenuItem Sair1 '&Sair' Esc disabled\n"
            "TsiLang siLang_F_Traduzida\n",
            DumpForm(form.get()));
}

} // namespace

} // namespace kelda
