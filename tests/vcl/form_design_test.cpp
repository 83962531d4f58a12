// Form designs: a base design and a variant given as its differences build the forms they describe; a
// design that names what is not there says which component and why.

#include "platform/classes/owned.h"
#include "platform/db/client_dataset.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dump.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form_design.h"
#include "platform/vcl/forms.h"

#include <gtest/gtest.h>

#include <span>

using namespace kelda;

namespace {

// Builds its components in the constructor from the Desenho table plus an optional list of
// differences. Each pointer field starts null and is filled by the design entry whose Classe is
// Membro of it, so the field of a removed component stays null.
class TF_Pedido : public TForm {
public:
  // Diferencas defaults to empty, which builds the base design unchanged.
  explicit TF_Pedido(TComponent* AOwner, std::span<const TComponenteDesenho> Diferencas = {});
  const char* ClassName() const override { return "TF_Pedido"; }

  TQuery* Q_Main = nullptr;
  TDataSource* DS_Main = nullptr;
  TPanel* Panel1 = nullptr;
  TLabel* Label1 = nullptr;
  TDBEdit* DBEdit1 = nullptr;
  TRadioGroup* RadioGroup1 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TMemo* Memo1 = nullptr;
};

// The query's SQL lines. BuildsTheBaseDesign shows they are joined with a CRLF after each line,
// the last one included.
constexpr const char* SqlMain[] = {"SELECT P.NUMERO_PEDIDO, P.SITUACAO", "  FROM KELDA_VEN.PEDIDO P"};
constexpr const char* Situacoes[] = {"Aberto", "Fechado"};
constexpr const char* Situacoes3[] = {"Aberto", "Fechado", "Cancelado"};
// Properties given by name, for settings that have no field of their own in a design entry.
constexpr TPropriedadeDesenho DicaPainel[] = {{"Hint", "Dados do pedido"}};

// Runs on the built memo through Ajusta<TMemo, MemoSomenteLeitura> in a variant, for a change the
// design fields do not cover.
void MemoSomenteLeitura(TMemo& memo) {
  memo.SetReadOnly(true);
}

using F = TF_Pedido;
// DS_Main refers to Q_Main, and DBEdit1 refers to DS_Main, by name. Pai names the parent control,
// and entries without Pai end up directly on the form, as the dump of the base design shows.
constexpr TComponenteDesenho Desenho[] = {
    {.Classe = Membro<&F::Q_Main>, .Nome = "Q_Main", .DatabaseName = "Data_Base", .Linhas = SqlMain},
    {.Classe = Membro<&F::DS_Main>, .Nome = "DS_Main", .DataSet = "Q_Main"},
    {.Classe = Membro<&F::Panel1>,
     .Nome = "Panel1",
     .Limites = TLimites{0, 0, 640, 41},
     .Caption = "",
     .Propriedades = DicaPainel},
    {.Classe = Membro<&F::Label1>,
     .Nome = "Label1",
     .Pai = "Panel1",
     .Limites = TLimites{8, 12, 60, 13},
     .Caption = "Pedido",
     .Fonte = TFonteDesenho{.Estilo = static_cast<unsigned>(fsBold)}},
    {.Classe = Membro<&F::DBEdit1>,
     .Nome = "DBEdit1",
     .Pai = "Panel1",
     .Limites = TLimites{72, 8, 120, 21},
     .DataSource = "DS_Main",
     .DataField = "NUMERO_PEDIDO"},
    {.Classe = Membro<&F::RadioGroup1>,
     .Nome = "RadioGroup1",
     .Caption = "Situação",
     .Linhas = Situacoes,
     .ItemIndex = 0},
    {.Classe = Membro<&F::CheckBox1>, .Nome = "CheckBox1", .Caption = "Urgente"},
    {.Classe = Membro<&F::Memo1>,
     .Nome = "Memo1",
     .Largura = 300,
     .Fonte = TFonteDesenho{.Nome = "Courier New"},
     .WordWrap = true},
};

// The expedition variant: another caption and field, a third situation chosen, no check box, a label of its
// own on the panel and the memo read-only.
constexpr TComponenteDesenho Expedicao[] = {
    {.Nome = "Label1", .Caption = "Expedição"},
    {.Nome = "DBEdit1", .DataField = "NUMERO_EXPEDICAO"},
    {.Nome = "RadioGroup1", .Linhas = Situacoes3, .ItemIndex = 2},
    {.Nome = "CheckBox1", .Remove = true},
    {.Nome = "Memo1", .Ajuste = Ajusta<TMemo, MemoSomenteLeitura>},
    {.Classe = Componente<TLabel>,
     .Nome = "Label2",
     .Pai = "Panel1",
     .Limites = TLimites{200, 12, 80, 13},
     .Caption = "Doca 3"},
};

// The caption is set first, then the base design and the differences are built in one call. A
// design error throws from here, so the constructor does not complete.
TF_Pedido::TF_Pedido(TComponent* AOwner, std::span<const TComponenteDesenho> Diferencas) : TForm(AOwner) {
  SetCaption("Pedido");
  ConstroiDesenho(*this, Desenho, Diferencas);
}

TEST(DesenhoFormulario, BuildsTheBaseDesign) {
  Owned<TF_Pedido> form(new TF_Pedido(nullptr));
  // DumpForm lists controls indented under their parent and then the non-visual components. The
  // values the dump leaves out are checked one by one below.
  EXPECT_EQ(DumpForm(form.get()), "TF_Pedido 'Pedido'\n"
                                  "  TPanel Panel1\n"
                                  "    TLabel Label1 'Pedido'\n"
                                  "    TDBEdit DBEdit1 Text='' Field=NUMERO_PEDIDO (unbound)\n"
                                  "  TRadioGroup RadioGroup1 'Situação' ItemIndex=0 (Aberto)\n"
                                  "  TCheckBox CheckBox1 'Urgente' Unchecked\n"
                                  "  TMemo Memo1 Lines=0 Text=''\n"
                                  "TQuery Q_Main State=inactive\n"
                                  "TDataSource DS_Main DataSet=Q_Main\n");
  // What the dump does not show.
  EXPECT_EQ(form->Q_Main->DatabaseName(), "Data_Base");
  // Every design line gets a CRLF ending, the last one included.
  EXPECT_EQ(form->Q_Main->SQL()->Text(), "SELECT P.NUMERO_PEDIDO, P.SITUACAO\r\n  FROM KELDA_VEN.PEDIDO P\r\n");
  // The name "DS_Main" from the design has been resolved to the component pointer.
  EXPECT_EQ(form->DBEdit1->DataSource(), form->DS_Main);
  EXPECT_EQ(form->Label1->Font().Style, static_cast<unsigned>(fsBold));
  EXPECT_EQ(form->Label1->Left(), 8);
  EXPECT_EQ(form->Label1->Width(), 60);
  EXPECT_EQ(form->Panel1->Hint(), "Dados do pedido");
  EXPECT_EQ(form->Memo1->Font().Name, "Courier New");
  EXPECT_EQ(form->Memo1->Width(), 300);
  EXPECT_TRUE(form->Memo1->WordWrap());
  // The memo is not read-only in the base design; only the variant's adjustment makes it so.
  EXPECT_FALSE(form->Memo1->ReadOnly());
}

TEST(DesenhoFormulario, BuildsTheVariantItsDifferencesDescribe) {
  // Expedicao entries without Classe change base components by Nome, while its entry with Classe
  // adds Label2.
  Owned<TF_Pedido> form(new TF_Pedido(nullptr, Expedicao));
  EXPECT_EQ(DumpForm(form.get()), "TF_Pedido 'Pedido'\n"
                                  "  TPanel Panel1\n"
                                  "    TLabel Label1 'Expedição'\n"
                                  "    TDBEdit DBEdit1 Text='' Field=NUMERO_EXPEDICAO (unbound)\n"
                                  "    TLabel Label2 'Doca 3'\n"
                                  "  TRadioGroup RadioGroup1 'Situação' ItemIndex=2 (Cancelado)\n"
                                  "  TMemo Memo1 Lines=0 Text='' ReadOnly\n"
                                  "TQuery Q_Main State=inactive\n"
                                  "TDataSource DS_Main DataSet=Q_Main\n");
  EXPECT_EQ(form->CheckBox1, nullptr);
  // A difference overrides only the fields it sets, so Label1's font and position still come from
  // the base entry.
  EXPECT_EQ(form->Label1->Font().Style, static_cast<unsigned>(fsBold)) << "what the difference leaves stays";
  EXPECT_EQ(form->Label1->Left(), 8);
  // Linhas replaces the radio group's items rather than adding to them. That gives three items,
  // and ItemIndex 2 picks "Cancelado".
  EXPECT_EQ(form->RadioGroup1->Items().Count(), 3);
  EXPECT_EQ(form->Memo1->Font().Name, "Courier New");
  // Label2 has no field in TF_Pedido, so it is reached by name. Componente<TLabel> gave it its
  // class.
  EXPECT_EQ(form->FindComponent("Label2")->ClassName(), std::string("TLabel"));
}

TEST(DesenhoFormulario, NamesTheComponentADesignCannotBuild) {
  // Each design below is wrong in exactly one way. Its message names the form class, the component
  // and the reason.
  static constexpr TComponenteDesenho PaiAusente[] = {{.Nome = "Label1", .Pai = "Panel9"}};
  // Whether a property is allowed is checked against the component's class: TLabel has no Checked.
  static constexpr TComponenteDesenho SemPropriedade[] = {{.Nome = "Label1", .Checked = true}};
  static constexpr TComponenteDesenho Repetido[] = {{.Classe = Componente<TLabel>, .Nome = "Label9"},
                                                    {.Classe = Componente<TLabel>, .Nome = "Label9"}};
  // Remove needs a base component of that name to remove.
  static constexpr TComponenteDesenho RemoveAusente[] = {{.Nome = "Label9", .Remove = true}};
  static constexpr TComponenteDesenho FonteAusente[] = {{.Nome = "DBEdit1", .DataSource = "DS_Outro"}};
  // An entry without Classe must name a component that already exists.
  static constexpr TComponenteDesenho SemClasse[] = {{.Nome = "Label9", .Caption = "?"}};
  struct Caso {
    std::span<const TComponenteDesenho> Diferencas;
    const char* Mensagem;
  };
  const Caso casos[] = {
      {PaiAusente, "Desenho de TF_Pedido: componente \"Label1\": pai \"Panel9\" não encontrado"},
      {SemPropriedade, "Desenho de TF_Pedido: componente \"Label1\": a classe TLabel não tem Checked"},
      {Repetido, "Desenho de TF_Pedido: componente \"Label9\": nome repetido"},
      {RemoveAusente, "Desenho de TF_Pedido: componente \"Label9\": removido, mas o desenho base não o tem"},
      {FonteAusente, "Desenho de TF_Pedido: componente \"DBEdit1\": fonte de dados \"DS_Outro\" não encontrado"},
      {SemClasse,
       "Desenho de TF_Pedido: componente \"Label9\": sem classe, e o formulário não tem um componente com esse nome"},
  };
  // Each case must throw EInvalidArgument from the constructor with exactly the expected message.
  // Reaching ADD_FAILURE means the design was accepted.
  for (const Caso& c : casos) {
    try {
      Owned<TF_Pedido> form(new TF_Pedido(nullptr, c.Diferencas));
      ADD_FAILURE() << c.Mensagem;
    } catch (const EInvalidArgument& e) {
      EXPECT_EQ(e.Message, c.Mensagem);
    }
  }
}

// A form derived from another sets properties of the components its base built, as an inherited form file.
TEST(DesenhoFormulario, ChangesTheComponentsItsBaseClassBuilt) {
  static constexpr const char* Sql[] = {"SELECT P.NUMERO_PEDIDO FROM KELDA_VEN.PEDIDO P"};
  static constexpr TComponenteDesenho Herdado[] = {
      {.Nome = "Label1", .Caption = "Pedido de compra", .Visible = false},
      {.Nome = "Q_Main", .Linhas = Sql},
      {.Nome = "Memo1", .Pai = "Panel1"},
  };
  Owned<TF_Pedido> form(new TF_Pedido(nullptr));
  // ConstroiDesenho runs on a form that is already built. Every entry names an existing component,
  // so each one changes that component instead of creating a new one.
  ConstroiDesenho(*form, Herdado);
  EXPECT_EQ(form->Label1->Caption(), "Pedido de compra");
  EXPECT_FALSE(form->Label1->Visible());
  // Label1's entry sets no Pai, so its parent stays Panel1.
  EXPECT_EQ(form->Label1->Parent(), form->Panel1) << "an inherited component stays where it was";
  EXPECT_EQ(form->Q_Main->SQL()->Text(), "SELECT P.NUMERO_PEDIDO FROM KELDA_VEN.PEDIDO P\r\n") << "lines are replaced";
  // A Pai given in a difference moves the memo from the form onto Panel1.
  EXPECT_EQ(form->Memo1->Parent(), form->Panel1);
  // The base design built 8 components (Q_Main, DS_Main, Panel1, Label1, DBEdit1, RadioGroup1,
  // CheckBox1, Memo1), and applying Herdado added or removed none.
  EXPECT_EQ(form->ComponentCount(), 8);
}

TEST(DesenhoFormulario, AFieldOfAnotherFormIsRefused) {
  // Membro<&F::Label1> names a field of TF_Pedido, so building it on a plain TForm is refused.
  static constexpr TComponenteDesenho Alheio[] = {{.Classe = Membro<&F::Label1>, .Nome = "Label1"}};
  Owned<TForm> form(new TForm(nullptr));
  EXPECT_THROW(ConstroiDesenho(*form, Alheio), EInvalidArgument);
  // The refusal leaves the form with no components.
  EXPECT_EQ(form->ComponentCount(), 0);
}

} // namespace
