/*
 * Tests the browse list TF_EntryGrid5 through TF_ListaTeste over KELDA.TESTE_LISTA. The fixture
 * seeds two rows, Boi at 450 and Suíno at 110, before the list is created, and frees the list
 * afterwards. The tests check button and menu enablement against content and rights, and filter
 * criteria that survive between filter dialogs until the list closes. They also check printing
 * through F_Listagem5, Enter navigation, and title sorting for a DBGrid and a cx grid view.
 */
#include "framework/C_EntryGrid5.h"

#include "erp/routines/routines.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/C_Listagem5.h"
#include "framework/U_Componentes.h"
#include "platform/db/query.h"
#include "platform/grid/cxgrid.h"
#include "platform/report/report.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/input.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/silang.h"
#include "platform/vcl/stdctrls.h"
#include "tests/fixtures/erp_database.h"

#include <gtest/gtest.h>

using namespace kelda;

namespace {

// A browse list as the workflow's are: a grid over MainTable, a search edit and a memo.
class TF_ListaTeste : public TF_EntryGrid5 {
public:
  // The base SELECT is wrapped in a subselect, followed by the WHERE and ORDER BY markers and a
  // default ORDER BY, six lines in all. Grid points at DBGrid1, and the print test relies on that
  // pointer. Memo1 and Edit_Fim are created in that order, and the Enter test expects focus to
  // move from the memo to Edit_Fim.
  explicit TF_ListaTeste(TComponent* owner) : TF_EntryGrid5(owner) {
    SetName("F_ListaTeste");
    SetCaption("Espécies");
    for (const char* linha : {"SELECT * FROM (", "SELECT NOME, PESO FROM KELDA.TESTE_LISTA", ")",
                              "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY NOME"})
      MainTable->SQL()->Add(linha);
    DBGrid1 = NovoComponente<TDBGrid>(this, this, "DBGrid1");
    DBGrid1->SetDataSource(DS_MainTable);
    DBGrid1->SetTabStop(true);
    Edit_Busca = NovoComponente<TEdit>(this, this, "Edit_Busca");
    Edit_Busca->SetTabStop(true);
    Memo1 = NovoComponente<TMemo>(this, this, "Memo1");
    Memo1->SetTabStop(true);
    Edit_Fim = NovoComponente<TEdit>(this, this, "Edit_Fim");
    Edit_Fim->SetTabStop(true);
    Grid = DBGrid1;
  }
  const char* ClassName() const override { return "TF_ListaTeste"; }
  TDBGrid* DBGrid1;
  TEdit* Edit_Busca;
  TMemo* Memo1;
  TEdit* Edit_Fim;
};

class EntryGrid5 : public ::testing::Test {
protected:
  EntryGrid5() {
    erp.Run("CREATE TABLE KELDA.TESTE_LISTA (NOME VARCHAR2(30), PESO NUMBER)");
    erp.Run("INSERT INTO KELDA.TESTE_LISTA VALUES ('Boi', 450)");
    erp.Run("INSERT INTO KELDA.TESTE_LISTA VALUES ('Suíno', 110)");
    // The list has no owner, so the destructor must free it.
    lista = Create<TF_ListaTeste>(nullptr);
  }
  ~EntryGrid5() override { FreeObject(lista); }

  // Flags in the order new, change, delete, print, filled the same way from buttons and from
  // menus.
  struct Estado {
    bool novo, altera, exclui, print;
  };
  Estado Botoes() const {
    return {lista->B_Novo->Enabled(), lista->B_Altera->Enabled(), lista->B_Exclui->Enabled(),
            lista->B_Print->Enabled()};
  }
  Estado Menus() const {
    return {lista->Novo1->Enabled(), lista->Altera1->Enabled(), lista->Exclui1->Enabled(), lista->Imprime1->Enabled()};
  }

  fixtures::ErpDatabase erp;
  TF_ListaTeste* lista;
  TInteractionScript script;
};

TEST_F(EntryGrid5, ButtonsFollowTheContentAndTheRights) {
  struct Caso {
    const char* nome;
    bool vazia;
    int noInsert, noUpdate, noDelete;
    Estado esperado;
  } casos[] = {
      {"empty list, all rights", true, 0, 0, 0, {true, false, false, false}},
      {"rows, all rights", false, 0, 0, 0, {true, true, true, true}},
      {"rows, no delete", false, 0, 0, 1, {true, true, false, true}},
      {"rows, no insert", false, 1, 0, 0, {false, true, true, true}},
      {"rows, no update keeps the change button", false, 0, 1, 0, {true, true, true, true}},
      {"empty list, no rights", true, 1, 1, 1, {false, false, false, false}},
  };
  for (const Caso& caso : casos) {
    // Either empties the table or inserts one row only when the table is empty. Each case
    // therefore starts with rows or with none, whatever the previous case left.
    erp.Run(caso.vazia ? "DELETE FROM KELDA.TESTE_LISTA WHERE PESO > 0"
                       : "INSERT INTO KELDA.TESTE_LISTA SELECT 'Ovino', 40 FROM DUAL WHERE NOT EXISTS "
                         "(SELECT 1 FROM KELDA.TESTE_LISTA)");
    erp::SetNoInsert(erp.session, caso.noInsert);
    erp::SetNoUpdate(erp.session, caso.noUpdate);
    erp::SetNoDelete(erp.session, caso.noDelete);
    // Closing MainTable first lets Show start from a closed query under the current rows and
    // rights.
    lista->MainTable->Close();
    lista->Show();
    const Estado b = Botoes(), m = Menus();
    EXPECT_EQ(b.novo, caso.esperado.novo) << caso.nome;
    EXPECT_EQ(b.altera, caso.esperado.altera) << caso.nome;
    EXPECT_EQ(b.exclui, caso.esperado.exclui) << caso.nome;
    EXPECT_EQ(b.print, caso.esperado.print) << caso.nome;
    // Each menu item must match its button in every case.
    EXPECT_EQ(m.novo, b.novo) << caso.nome;
    EXPECT_EQ(m.altera, b.altera) << caso.nome;
    EXPECT_EQ(m.exclui, b.exclui) << caso.nome;
    EXPECT_EQ(m.print, b.print) << caso.nome;
    lista->Close();
  }
}

TEST_F(EntryGrid5, AHiddenButtonKeepsItsStateAndDeletingTheLastRowDisablesTheOthers) {
  // The button is hidden and disabled before Show, and Show must leave it disabled.
  lista->B_Exclui->SetVisible(false);
  lista->B_Exclui->SetEnabled(false);
  lista->Show();
  EXPECT_FALSE(lista->B_Exclui->Enabled());
  lista->B_Exclui->SetEnabled(true);
  lista->MainTable->First();
  // Deleting both rows must disable change and print, while the delete button keeps the enabled
  // state just set by hand.
  lista->MainTable->Delete();
  lista->MainTable->Delete();
  EXPECT_TRUE(lista->B_Exclui->Enabled());
  EXPECT_FALSE(lista->B_Altera->Enabled());
  EXPECT_FALSE(lista->B_Print->Enabled());
  EXPECT_FALSE(lista->Altera1->Enabled());
}

TEST_F(EntryGrid5, CriteriaAreKeptAfterOkUnchangedAfterCancelAndDroppedAtClose) {
  lista->Show();
  script.OnModalOnce("TF_FiltroGlobal2", [&](TCustomForm& f) {
    auto& filtro = static_cast<TF_FiltroGlobal2&>(f);
    EXPECT_TRUE(filtro.Q_Criterio->IsEmpty());
    // One criterion, PESO greater than 200, leaves only Boi (450), so one row.
    input::ClickButton(filtro.DBNavigator1, nbInsert);
    input::Choose(filtro.DBComboBox1, "PESO");
    input::Choose(filtro.DBComboBox2, "MAIOR");
    input::Retype(filtro.DBEdit1, "200");
    input::Click(filtro.B_OK);
  });
  input::Click(lista->B_Filtro);
  // The filter form is released after use, and the kept criterion is copied into
  // Q_Criterio_Filtro2.
  EXPECT_EQ(lista->F_FiltroGlobal2, nullptr);
  EXPECT_EQ(lista->MainTable->RecordCount(), 1);
  ASSERT_EQ(lista->Q_Criterio_Filtro2->RecordCount(), 1);

  // Offered again; edited and cancelled: the saved criteria stay as they were.
  script.OnModalOnce("TF_FiltroGlobal2", [&](TCustomForm& f) {
    auto& filtro = static_cast<TF_FiltroGlobal2&>(f);
    ASSERT_EQ(filtro.Q_Criterio->RecordCount(), 1);
    EXPECT_EQ(filtro.Q_Criterio->FieldByName("CAMPO")->AsString(), "PESO");
    EXPECT_EQ(filtro.Q_Criterio->FieldByName("OPERADOR")->AsString(), "MAIOR");
    EXPECT_EQ(filtro.Q_Criterio->FieldByName("VALOR1")->AsString(), "200");
    input::Retype(filtro.DBEdit1, "1");
    input::Click(filtro.B_Cancela);
  });
  // Ctrl+F opens the filter again with the saved criterion. Cancelling after editing must leave
  // both the row count and the stored value "200" unchanged.
  input::Key(lista, 'F', ssCtrl);
  EXPECT_EQ(lista->MainTable->RecordCount(), 1);
  lista->Q_Criterio_Filtro2->First();
  EXPECT_EQ(lista->Q_Criterio_Filtro2->FieldByName("VALOR1")->AsString(), "200");

  // Closing the list closes the criteria query, so the next filter dialog starts empty.
  lista->Close();
  EXPECT_FALSE(lista->Q_Criterio_Filtro2->Active());
  lista->Show();
  script.OnModalOnce("TF_FiltroGlobal2", [&](TCustomForm& f) {
    EXPECT_TRUE(static_cast<TF_FiltroGlobal2&>(f).Q_Criterio->IsEmpty());
    input::Click(static_cast<TF_FiltroGlobal2&>(f).B_Cancela);
  });
  input::Click(lista->B_Filtro);
  // The filter was shown three times: by button, by Ctrl+F and by button again after reopening.
  EXPECT_EQ(script.ModalForms().size(), 3u);
}

TEST_F(EntryGrid5, ListingTitleFollowsTheLanguage) {
  lista->Show();
  std::vector<std::string> titulos;
  // Every preview must come from F_Listagem5's report, and its QRLabel1 caption is recorded. The
  // first page must hold more than four texts.
  script.OnPreview([&](const PreviewRequest& pedido) {
    auto* relatorio = dynamic_cast<TReport*>(pedido.Report);
    ASSERT_NE(relatorio, nullptr);
    EXPECT_EQ(relatorio, F_Listagem5->QuickRep);
    titulos.push_back(relatorio->Element<TRLabel>("QRLabel1")->Caption);
    EXPECT_EQ(relatorio->Page(1).Texts().size() > 4, true);
  });
  input::Click(lista->B_Print);
  lista->siLang_F_EntryGrid5->SetActiveLanguage(3);
  input::Key(lista, 'P', ssCtrl);
  // The first print uses the default language's title and the second, after switching to language
  // 3, uses that language's prefix. Both are joined to the list caption.
  EXPECT_EQ(titulos, (std::vector<std::string>{"Listagem Espécies", "ReportEspécies"}));
  // The listing form is released after each print.
  EXPECT_EQ(F_Listagem5, nullptr);
  ASSERT_EQ(script.Previews().size(), 2u);
  EXPECT_EQ(script.Previews()[0].Caption, "Visualização");

  lista->Grid = nullptr; // no grid: nothing prints
  input::Click(lista->B_Print);
  EXPECT_EQ(script.Previews().size(), 2u);
}

// Enter in the memo must move focus to Edit_Fim without adding text.
TEST_F(EntryGrid5, EnterMovesOnFromAMemoAndAcrossGridColumns) {
  lista->Show();
  input::Focus(lista->Memo1);
  input::Key(lista, VK_RETURN);
  EXPECT_EQ(lista->ActiveControl(), lista->Edit_Fim);
  EXPECT_EQ(lista->Memo1->Text(), "");

  input::Focus(lista->DBGrid1);
  // In the grid, Enter from index 1, the last of the two columns, gives index 0 with focus kept in
  // the grid.
  lista->DBGrid1->SetSelectedIndex(1);
  input::Key(lista, VK_RETURN);
  EXPECT_EQ(lista->DBGrid1->SelectedIndex(), 0);
  EXPECT_EQ(lista->ActiveControl(), lista->DBGrid1);
}

TEST_F(EntryGrid5, TitleSortsOfTheGridAndOfAGridView) {
  lista->Show();
  // Column 1 is PESO, so ascending weight puts Suíno (110) first. The count of six lines shows the
  // ORDER BY line was replaced, not appended.
  lista->CliqueTitulo(lista->DBGrid1->Columns(1));
  EXPECT_EQ(lista->MainTable->SQL()->Lines().back(), "ORDER BY \"PESO\"");
  EXPECT_EQ(lista->MainTable->SQL()->Count(), 6); // the WHERE marker was there already
  lista->MainTable->First();
  EXPECT_EQ(lista->MainTable->FieldByName("NOME")->AsString(), "Suíno");

  auto* visao = new TcxGridDBTableView(lista);
  visao->SetName("cxGrid1DBTableView1");
  visao->DataController().SetDataSource(lista->DS_MainTable);
  TcxGridDBColumn* nome = visao->CreateColumn();
  nome->SetFieldName("NOME");
  visao->SetFocusedColumn(nome);
  // The column currently sorted ascending must be re-sorted descending, which puts Suíno ahead of
  // Boi. A descending column then switches to ASC.
  nome->SetSortOrder(soAscending);
  lista->CliqueTituloCxGrid(visao, nome);
  EXPECT_EQ(lista->MainTable->SQL()->Lines().back(), "ORDER BY \"NOME\" DESC");
  lista->MainTable->First();
  EXPECT_EQ(lista->MainTable->FieldByName("NOME")->AsString(), "Suíno");
  nome->SetSortOrder(soDescending);
  lista->CliqueTituloCxGrid(visao, nome);
  EXPECT_EQ(lista->MainTable->SQL()->Lines().back(), "ORDER BY \"NOME\" ASC");
  EXPECT_EQ(Screen->Cursor, crDefault);
}

// Checks the base list's design: captions, hints and shortcuts of the eight buttons, with menu
// twins where they exist, and the setup of both queries.
TEST(EntryGrid5Design, ButtonsMenusAndTheCriteriaTable) {
  auto lista = CreateOwned<TF_EntryGrid5>(nullptr);
  EXPECT_EQ(lista->Caption(), "EntryGrid5");
  EXPECT_EQ(lista->Width(), 619);
  EXPECT_EQ(lista->Height(), 323);
  struct {
    TSpeedButton* botao;
    const char* caption;
    const char* hint;
    TMenuItem* item;
    const char* atalho;
  } linhas[] = {{lista->B_Novo, "&Novo", "Cria um novo registro", lista->Novo1, "Ins"},
                {lista->B_Altera, "&Altera", "Altera o registro corrente", lista->Altera1, "Alt+Enter"},
                {lista->B_Exclui, "&Exclui", "Exclui o registro corrente", lista->Exclui1, "Ctrl+Del"},
                {lista->B_Localiza, "&Localiza", "Localiza um registro", nullptr, ""},
                {lista->B_Pesquisa_Principal, "&Pesquisa", "Localiza um registro", nullptr, ""},
                {lista->B_Filtro, "&Filtro", "Filtra os dados", lista->Filtro1, "Ctrl+F"},
                {lista->B_Print, "&Imprime", "Imprime relatório de conferência", lista->Imprime1, "Ctrl+P"},
                {lista->B_Sair, "&Sair", "Fechar a janela", lista->Sair1, "Alt+F4"}};
  for (const auto& l : linhas) {
    EXPECT_EQ(l.botao->Caption(), l.caption);
    EXPECT_EQ(l.botao->Hint(), l.hint);
    if (l.item != nullptr) {
      EXPECT_EQ(l.item->Caption(), l.caption);
      EXPECT_EQ(l.item->ShortCut(), TextToShortCut(l.atalho)) << l.atalho;
      EXPECT_NE(l.item->ShortCut(), 0) << l.atalho;
    }
  }
  EXPECT_FALSE(lista->B_Pesquisa_Principal->Visible());
  EXPECT_FALSE(lista->B_Novo->OnClick); // the descendant binds it
  // The criteria query selects from dual under a false condition. This yields an empty result
  // whose five columns are padded to widths 2, 30, 15, 40 and 40.
  EXPECT_EQ(lista->Q_Criterio_Filtro2->SQL()->Lines(),
            (std::vector<std::string>{"select  rpad(' ',2) conector, ", "rpad(' ',30) campo,", "rpad(' ',15) operador,",
                                      "rpad(' ',40) valor1,", "rpad(' ',40) valor2", "from dual", "where 1 = 0"}));
  EXPECT_TRUE(lista->Q_Criterio_Filtro2->CachedUpdates());
  EXPECT_TRUE(lista->MainTable->CachedUpdates());
  EXPECT_EQ(lista->MainTable->DatabaseName(), "Data_Base");
}

} // namespace
