/*
 * Tests the detail dialog TF_DetailGrid5 against a real table. TLista supplies a cached-updates
 * query over KELDA.TESTE_DETALHE, and TF_DetalheTeste adds two data-aware edits and a grid bound
 * to that query's data source. NovoRegistro, AlteraRegistro and ConsultaRegistro show the dialog
 * modally. While it is shown, TInteractionScript handlers type into controls, press keys and
 * answer queued message boxes. Results are checked both in the cached query and, through the
 * fixture's own statements, in the table itself.
 */
#include "framework/C_DetailGrid5.h"

#include "erp/routines/routines.h"
#include "framework/U_Componentes.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/input.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/silang.h"
#include "tests/fixtures/erp_database.h"

#include <gtest/gtest.h>

using namespace kelda;

namespace {

// The list side: a query with cached updates written through an update object.
class TLista : public TComponent {
public:
  // Edits stay in the query until they are applied, because updates are cached. The update
  // object's UPDATE and DELETE find the stored row by :OLD_ID, so a changed ID still reaches it.
  // The two comment markers sit before the final ORDER BY line, and the title-sort test expects
  // that last line to be rewritten.
  TLista() : TComponent(nullptr) {
    MainTable = new TQuery(this);
    MainTable->SetDatabaseName("Data_Base");
    MainTable->SQL()->Add("SELECT ID, NOME FROM KELDA.TESTE_DETALHE");
    MainTable->SQL()->Add("/* Clausula WHERE */");
    MainTable->SQL()->Add("/* Clausula ORDER BY */");
    MainTable->SQL()->Add("ORDER BY ID");
    MainTable->SetCachedUpdates(true);
    auto* upd = new TUpdateSQL(this);
    upd->InsertSQL()->Add("INSERT INTO KELDA.TESTE_DETALHE (ID, NOME) VALUES (:ID, :NOME)");
    upd->ModifySQL()->Add("UPDATE KELDA.TESTE_DETALHE SET ID = :ID, NOME = :NOME WHERE ID = :OLD_ID");
    upd->DeleteSQL()->Add("DELETE FROM KELDA.TESTE_DETALHE WHERE ID = :OLD_ID");
    MainTable->SetUpdateObject(upd);
    DS = new TDataSource(this);
    DS->SetDataSet(MainTable);
  }
  TQuery* MainTable;
  TDataSource* DS;
};

// A descendant dialog as the workflow's have them: a data-aware edit that gets the focus and a grid.
class TF_DetalheTeste : public TF_DetailGrid5 {
public:
  // Both edits share the list's data source, so typing writes straight into the list's current
  // record. DBEdt_Nome starts as the active control. Its OnExit handler counts exits in saidas,
  // which the Novo-button test reads.
  TF_DetalheTeste(TComponent* owner, TDataSource* ds) : TF_DetailGrid5(owner) {
    SetName("F_DetalheTeste");
    DBEdt_Nome = NovoComponente<TDBEdit>(this, this, "DBEdt_Nome");
    DBEdt_Nome->SetDataSource(ds);
    DBEdt_Nome->SetDataField("NOME");
    DBEdt_Nome->SetTabStop(true);
    DBEdt_Id = NovoComponente<TDBEdit>(this, this, "DBEdt_Id");
    DBEdt_Id->SetDataSource(ds);
    DBEdt_Id->SetDataField("ID");
    DBEdt_Id->SetTabStop(true);
    Grade = NovoComponente<TDBGrid>(this, this, "Grade");
    Grade->SetDataSource(ds);
    SetActiveControl(DBEdt_Nome);
    DBEdt_Nome->OnExit = [this](TObject*) { ++saidas; };
  }
  const char* ClassName() const override { return "TF_DetalheTeste"; }
  TDBEdit* DBEdt_Nome;
  TDBEdit* DBEdt_Id;
  TDBGrid* Grade;
  // Number of times DBEdt_Nome lost focus; tests reset it before counting.
  int saidas = 0;
};

// Members are built in declaration order. erp therefore exists before lista's query is built and
// is destroyed after it.
class DetailGrid5 : public ::testing::Test {
protected:
  DetailGrid5() {
    // The primary key makes a second ID 2 fail, which is the error the failed-save test needs.
    erp.Run("CREATE TABLE KELDA.TESTE_DETALHE (ID NUMBER PRIMARY KEY, NOME VARCHAR2(30) NOT NULL)");
    erp.Run("INSERT INTO KELDA.TESTE_DETALHE VALUES (1, 'Boi')");
    erp.Run("INSERT INTO KELDA.TESTE_DETALHE VALUES (2, 'Suíno')");
    lista.MainTable->Open();
    // The dialog is owned by lista, so it is freed together with lista and never freed by the
    // test.
    dialogo = Create<TF_DetalheTeste>(&lista, lista.DS);
  }

  // Reads from the table rather than the cached query, so it shows only what was actually applied.
  std::string Nome(int id) {
    return erp.Value("SELECT NOME FROM KELDA.TESTE_DETALHE WHERE ID = " + std::to_string(id)).AsString();
  }
  int Linhas() { return erp.Value("SELECT COUNT(*) FROM KELDA.TESTE_DETALHE").AsInteger(); }
  // Counts traced statements whose SQL starts with inicio; rfind(inicio, 0) == 0 is a prefix test.
  // For example, "UPDATE" counts every UPDATE in the trace.
  int Aplicados(const std::string& inicio) {
    int n = 0;
    for (const auto& e : erp.session.Trace())
      n += e.Sql->rfind(inicio, 0) == 0;
    return n;
  }

  fixtures::ErpDatabase erp;
  TLista lista;
  TF_DetalheTeste* dialogo;
  // Runs the handler given for the next modal showing of a named form, and answers message boxes
  // from a queue of (result, text) pairs.
  TInteractionScript script;
};

// ID 2 collides with a seeded row, so Grava must throw. Afterwards the record is still in edit
// with the typed name, no transaction is left open and the insert is still cached. A second Grava
// with ID 3 must then apply exactly one INSERT.
TEST_F(DetailGrid5, FailedSaveKeepsTheTypedRowInEditAndARetryAppliesOnce) {
  dialogo->MainTable = lista.MainTable;
  dialogo->Novo();
  lista.MainTable->FieldByName("ID")->SetAsInteger(2); // taken
  lista.MainTable->FieldByName("NOME")->SetAsString("Ovino");
  EXPECT_THROW(dialogo->Grava(), EDatabaseError);
  EXPECT_EQ(lista.MainTable->State(), dsEdit);
  EXPECT_EQ(lista.MainTable->FieldByName("NOME")->AsString(), "Ovino");
  EXPECT_FALSE(erp.database.InTransaction());
  EXPECT_TRUE(lista.MainTable->UpdatesPending());

  // Clearing the trace first means Aplicados sees only the retry's statements.
  erp.session.ClearTrace();
  lista.MainTable->FieldByName("ID")->SetAsInteger(3);
  dialogo->Grava();
  EXPECT_EQ(lista.MainTable->State(), dsBrowse);
  EXPECT_FALSE(lista.MainTable->UpdatesPending());
  EXPECT_FALSE(erp.database.InTransaction());
  EXPECT_EQ(Aplicados("INSERT INTO KELDA.TESTE_DETALHE"), 1);
  // Zero UPDATEs shows the retried row still went out as an insert, not as a change to an existing
  // row.
  EXPECT_EQ(Aplicados("UPDATE"), 0);
  EXPECT_EQ(Nome(3), "Ovino");
  EXPECT_EQ(Linhas(), 3);
}

// With a transaction already started by the caller, Grava must run OnCommit(false) while that
// transaction is open and must end it.
TEST_F(DetailGrid5, SaveCommitsATransactionTheCallerStartedAndCallsOnCommitInsideIt) {
  bool dentro = false;
  dialogo->OnCommit = [&](bool exclusao) {
    EXPECT_FALSE(exclusao);
    dentro = erp.database.InTransaction();
  };
  erp.database.StartTransaction();
  dialogo->MainTable = lista.MainTable;
  dialogo->Altera();
  lista.MainTable->FieldByName("NOME")->SetAsString("Boi gordo");
  dialogo->Grava();
  EXPECT_TRUE(dentro);
  EXPECT_FALSE(erp.database.InTransaction());
  EXPECT_EQ(Nome(1), "Boi gordo");
}

// With no update and no insert rights, the change dialog shows read-only. Then NovoRegistro, once
// the rights are restored, must give back the buttons, the menus and the show handler.
TEST_F(DetailGrid5, ReadOnlyDisplayWithoutUpdateRightAndItsUndoingByNovoRegistro) {
  erp::SetNoUpdate(erp.session, 1);
  erp::SetNoInsert(erp.session, 1);
  // The grid is made writable first, so seeing it read-only inside the dialog proves the dialog
  // set that.
  dialogo->Grade->SetReadOnly(false);
  script.OnModalOnce("TF_DetalheTeste", [&](TCustomForm& f) {
    for (TSpeedButton* b : {dialogo->B_Novo, dialogo->B_Grava})
      EXPECT_FALSE(b->Enabled()) << b->Name();
    EXPECT_TRUE(dialogo->B_Sair->Enabled());
    for (TMenuItem* m : {dialogo->Novo1, dialogo->Grava1, dialogo->Adiciona1, dialogo->Modifica1, dialogo->Exclui1})
      EXPECT_FALSE(m->Enabled()) << m->Name();
    EXPECT_TRUE(dialogo->Sair1->Enabled());
    EXPECT_TRUE(dialogo->Grade->ReadOnly());
    input::Retype(dialogo->DBEdt_Nome, "Mudado");
    input::Key(&f, VK_ESCAPE); // asks nothing: an unexpected dialog would fail the test
  });
  dialogo->AlteraRegistro(lista.MainTable);
  EXPECT_EQ(lista.MainTable->State(), dsBrowse);
  EXPECT_EQ(lista.MainTable->FieldByName("NOME")->AsString(), "Boi");
  EXPECT_EQ(Nome(1), "Boi");
  EXPECT_FALSE(dialogo->OnShow); // kept in the table until NovoRegistro

  erp::SetNoUpdate(erp.session, 0);
  erp::SetNoInsert(erp.session, 0);
  script.OnModalOnce("TF_DetalheTeste", [&](TCustomForm& f) {
    for (TSpeedButton* b : {dialogo->B_Novo, dialogo->B_Grava, dialogo->B_Sair})
      EXPECT_TRUE(b->Enabled()) << b->Name();
    for (TMenuItem* m : {dialogo->Novo1, dialogo->Grava1, dialogo->Adiciona1, dialogo->Sair1})
      EXPECT_TRUE(m->Enabled()) << m->Name();
    EXPECT_FALSE(dialogo->Grade->ReadOnly());
    EXPECT_EQ(f.ActiveControl(), dialogo->DBEdt_Nome); // the show handler is back
    input::Key(&f, VK_ESCAPE);
  });
  dialogo->NovoRegistro(lista.MainTable);
  EXPECT_TRUE(dialogo->OnShow);
  EXPECT_EQ(dialogo->SavedObjectsCount, 0);
  // Escape on an untouched new record leaves the query at its two seeded rows.
  EXPECT_EQ(lista.MainTable->RecordCount(), 2); // the empty insert was cancelled
}

// Without insert rights only the insert entries are off, while Grava stays usable. Once the right
// is back, NovoRegistro turns them on again.
TEST_F(DetailGrid5, ChangeDialogWithoutInsertRightOffersNoInsertAndNovoRegistroGivesItBack) {
  erp::SetNoInsert(erp.session, 1);
  script.OnModalOnce("TF_DetalheTeste", [&](TCustomForm& f) {
    EXPECT_FALSE(dialogo->B_Novo->Enabled());
    EXPECT_FALSE(dialogo->Novo1->Enabled());
    EXPECT_TRUE(dialogo->B_Grava->Enabled());
    input::Key(&f, VK_INSERT); // the shortcut of a disabled item does nothing
    EXPECT_EQ(lista.MainTable->State(), dsEdit);
    input::Key(&f, VK_ESCAPE);
  });
  dialogo->AlteraRegistro(lista.MainTable);
  // Two rows remain, so neither the disabled shortcut nor Escape added a record.
  EXPECT_EQ(lista.MainTable->RecordCount(), 2);

  erp::SetNoInsert(erp.session, 0);
  script.OnModalOnce("TF_DetalheTeste", [&](TCustomForm& f) {
    EXPECT_TRUE(dialogo->B_Novo->Enabled());
    EXPECT_TRUE(dialogo->Novo1->Enabled());
    input::Key(&f, VK_ESCAPE);
  });
  dialogo->NovoRegistro(lista.MainTable);
}

// While consulting, the query stays in browse and both save and insert are off. On return, each
// button and menu item must get back its own earlier state, so B_Grava stays disabled as the
// descendant set it.
TEST_F(DetailGrid5, ConsultaRegistroGivesEachButtonItsOwnState) {
  dialogo->B_Grava->SetEnabled(false); // a descendant's choice
  script.OnModalOnce("TF_DetalheTeste", [&](TCustomForm& f) {
    EXPECT_FALSE(dialogo->B_Grava->Enabled());
    EXPECT_FALSE(dialogo->B_Novo->Enabled());
    EXPECT_FALSE(dialogo->Grava1->Enabled());
    EXPECT_FALSE(dialogo->Novo1->Enabled());
    EXPECT_EQ(lista.MainTable->State(), dsBrowse);
    input::Key(&f, VK_ESCAPE);
  });
  dialogo->ConsultaRegistro(lista.MainTable);
  EXPECT_FALSE(dialogo->B_Grava->Enabled());
  EXPECT_TRUE(dialogo->B_Novo->Enabled());
  EXPECT_TRUE(dialogo->Grava1->Enabled());
  EXPECT_TRUE(dialogo->Novo1->Enabled());
  EXPECT_TRUE(script.Dialogs().empty());
}

TEST_F(DetailGrid5, CloseAsksOnlyWhenSomethingChanged) {
  const std::string pergunta = "Dados alterados. Deseja gravar o registro?";
  // Opens the change dialog, retypes the name and presses Escape. The caller queues the answer to
  // the save question before calling.
  auto altera = [&](const std::string& nome) {
    script.OnModalOnce("TF_DetalheTeste", [&, nome](TCustomForm& f) {
      input::Retype(dialogo->DBEdt_Nome, nome);
      input::Key(&f, VK_ESCAPE);
    });
    dialogo->AlteraRegistro(lista.MainTable);
  };

  // Unchanged: nothing asked.
  script.OnModalOnce("TF_DetalheTeste", [&](TCustomForm& f) { input::Key(&f, VK_ESCAPE); });
  dialogo->AlteraRegistro(lista.MainTable);
  EXPECT_TRUE(script.Dialogs().empty());

  // No: the change is dropped.
  script.Answer(mrNo, pergunta);
  // Answering No must drop the edit from both the record and the cache.
  altera("Vaca");
  EXPECT_EQ(Nome(1), "Boi");
  EXPECT_EQ(lista.MainTable->FieldByName("NOME")->AsString(), "Boi");
  EXPECT_FALSE(lista.MainTable->UpdatesPending());

  // Yes: saved through Grava; the value typed in the focused edit reached the record first.
  script.Answer(mrYes, pergunta);
  altera("Vaca");
  EXPECT_EQ(Nome(1), "Vaca");
  EXPECT_EQ(lista.MainTable->State(), dsBrowse);

  // Cancel keeps the dialog open; then No closes it.
  int vezes = 0;
  // The first Escape is answered Cancel, so the form must stay open with ModalResult still mrNone
  // and the record still in edit. The second Escape is answered No and closes it.
  script.OnModalOnce("TF_DetalheTeste", [&](TCustomForm& f) {
    input::Retype(dialogo->DBEdt_Nome, "Touro");
    input::Key(&f, VK_ESCAPE);
    vezes += f.ModalResult() == mrNone;
    EXPECT_EQ(lista.MainTable->State(), dsEdit);
    input::Key(&f, VK_ESCAPE);
  });
  script.Answer(mrCancel, pergunta).Answer(mrNo, pergunta);
  dialogo->AlteraRegistro(lista.MainTable);
  EXPECT_EQ(vezes, 1);
  EXPECT_EQ(Nome(1), "Vaca");
  // The unchanged close asked nothing; the No case, the Yes case and the Cancel-then-No sequence
  // asked 1 + 1 + 2 = 4 times.
  EXPECT_EQ(script.Dialogs().size(), 4u);
  EXPECT_EQ(script.Dialogs()[0].Buttons, mbYesNoCancel);
}

// B_Novo saves the typed record and starts another insert with focus back on DBEdt_Nome. Ctrl+S
// then saves the second record. Both rows must reach the table without any message box.
TEST_F(DetailGrid5, SaveButtonAndInsertButtonOfTheDialog) {
  script.OnModalOnce("TF_DetalheTeste", [&](TCustomForm& f) {
    input::Retype(dialogo->DBEdt_Id, "7");
    input::Retype(dialogo->DBEdt_Nome, "Caprino");
    dialogo->saidas = 0;
    input::Click(dialogo->B_Novo); // saves and starts the next one
    EXPECT_EQ(dialogo->saidas, 1); // the exit handler ran once for the focused edit
    EXPECT_EQ(lista.MainTable->State(), dsInsert);
    EXPECT_EQ(f.ActiveControl(), dialogo->DBEdt_Nome);
    input::Retype(dialogo->DBEdt_Id, "8");
    input::Retype(dialogo->DBEdt_Nome, "Bubalino");
    input::Key(&f, 'S', ssCtrl);
  });
  dialogo->NovoRegistro(lista.MainTable);
  EXPECT_EQ(Nome(7), "Caprino");
  EXPECT_EQ(Nome(8), "Bubalino");
  EXPECT_TRUE(script.Dialogs().empty());
}

// The second argument says whether to ask. The third is the answer used when not asking. Only
// mrYes, asked or given, deletes a row.
TEST_F(DetailGrid5, ExcluiRegistroWithAndWithoutAsking) {
  // Asked, No.
  script.Answer(mrNo, "Deseja excluir registro?");
  dialogo->ExcluiRegistro(lista.MainTable, true, mrNo);
  EXPECT_EQ(Linhas(), 2);
  // Not asked, the No code.
  dialogo->ExcluiRegistro(lista.MainTable, false, mrNo);
  EXPECT_EQ(Linhas(), 2);
  // Only the asked call showed a box, and that box offers just Yes and No.
  EXPECT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Dialogs()[0].Buttons, mbYesNo);
  // Asked, Yes: OnCommit(true) inside the transaction.
  bool exclusao = false;
  // The delete's commit callback gets true and must run while the transaction is still open.
  dialogo->OnCommit = [&](bool e) { exclusao = e && erp.database.InTransaction(); };
  script.Answer(mrYes, "Deseja excluir registro?");
  dialogo->ExcluiRegistro(lista.MainTable, true, mrNo);
  EXPECT_TRUE(exclusao);
  EXPECT_EQ(Linhas(), 1);
  // Not asked, the Yes code.
  dialogo->ExcluiRegistro(lista.MainTable, false, mrYes);
  // The two asked deletes give two boxes, and the cache is empty once each delete has been
  // applied.
  EXPECT_EQ(Linhas(), 0);
  EXPECT_EQ(script.Dialogs().size(), 2u);
  EXPECT_FALSE(lista.MainTable->UpdatesPending());
}

// Applying a delete for a row that no longer exists raises EDatabaseError. The transaction must be
// rolled back and the cached delete cancelled, so row 1 is still shown in the query.
TEST_F(DetailGrid5, FailedDeleteRollsBackAndCancelsTheCache) {
  erp.Run("DELETE FROM KELDA.TESTE_DETALHE WHERE ID = 1"); // the row went away behind the list's back
  EXPECT_THROW(dialogo->ExcluiRegistro(lista.MainTable, false, mrYes), EDatabaseError);
  EXPECT_FALSE(erp.database.InTransaction());
  EXPECT_FALSE(lista.MainTable->UpdatesPending());
  EXPECT_EQ(lista.MainTable->RecordCount(), 2);
  EXPECT_TRUE(lista.MainTable->Locate("ID", Variant(1)));
}

TEST_F(DetailGrid5, TitleSortReordersTheGridQuery) {
  // Column 1 of the grid is NOME. The click must replace the last SQL line with a quoted ORDER BY,
  // reopen the query and restore the default cursor. Ascending order by name puts "Boi" first.
  dialogo->CliqueTitulo(dialogo->Grade->Columns(1));
  EXPECT_EQ(lista.MainTable->SQL()->Strings(lista.MainTable->SQL()->Count() - 1), "ORDER BY \"NOME\"");
  EXPECT_TRUE(lista.MainTable->Active());
  lista.MainTable->First();
  EXPECT_EQ(lista.MainTable->FieldByName("NOME")->AsString(), "Boi");
  EXPECT_EQ(Screen->Cursor, crDefault);
}

// Language 3 gives the English texts and language 2 the Spanish delete question. The queued answer
// text must match exactly for the box to be answered.
TEST_F(DetailGrid5, MessagesFollowTheActiveLanguage) {
  dialogo->siLang_F_DetailGrid5->SetActiveLanguage(3);
  EXPECT_EQ(dialogo->siLang_F_DetailGrid5->GetTextOrDefault("IDS_0"), "Do you delete record?");
  EXPECT_EQ(dialogo->siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), "Do you save record?");
  dialogo->siLang_F_DetailGrid5->SetActiveLanguage(2);
  script.Answer(mrNo, "Desea borrar el registro?");
  dialogo->ExcluiRegistro(lista.MainTable, true, mrNo);
}

// Checks the base form's design-time settings with no descendant: form geometry, the three buttons
// with their menu twins, the extra menu shortcuts and the default-language texts.
TEST(DetailGrid5Design, ButtonsMenusAndTexts) {
  auto dialogo = CreateOwned<TF_DetailGrid5>(nullptr);
  EXPECT_EQ(dialogo->Caption(), "F_DetailGrid5");
  EXPECT_TRUE(dialogo->KeyPreview());
  EXPECT_EQ(dialogo->BorderStyle(), bsSingle);
  EXPECT_EQ(dialogo->Position(), poScreenCenter);
  EXPECT_EQ(dialogo->Width(), 525);
  EXPECT_EQ(dialogo->Height(), 347);
  struct {
    TSpeedButton* botao;
    const char* caption;
    const char* hint;
    TMenuItem* item;
    const char* atalho;
  } linhas[] = {{dialogo->B_Novo, "&Novo", "Gravar e inserir um registro", dialogo->Novo1, "Ins"},
                {dialogo->B_Grava, "&Grava", "Gravar e fechar a tela", dialogo->Grava1, "Ctrl+S"},
                {dialogo->B_Sair, "&Sair", "Fechar a janela", dialogo->Sair1, "Esc"}};
  // Each row pairs a button with its menu item, and both must share the caption. The EXPECT_NE
  // guards against TextToShortCut returning 0 for text it cannot parse, which would make both
  // sides equal.
  for (const auto& l : linhas) {
    EXPECT_EQ(l.botao->Caption(), l.caption);
    EXPECT_EQ(l.botao->Hint(), l.hint);
    EXPECT_TRUE(l.botao->Flat() && l.botao->Font().Bold());
    EXPECT_EQ(l.botao->Font().Color, clNavy);
    EXPECT_EQ(l.item->Caption(), l.caption);
    EXPECT_EQ(l.item->ShortCut(), TextToShortCut(l.atalho)) << l.atalho;
    EXPECT_NE(l.item->ShortCut(), 0) << l.atalho;
  }
  // Adiciona1 shares Novo1's Ins shortcut but has no click handler of its own.
  EXPECT_EQ(dialogo->Adiciona1->ShortCut(), TextToShortCut("Ins"));
  EXPECT_EQ(dialogo->Modifica1->ShortCut(), ShortCut(VK_RETURN, 0));
  EXPECT_EQ(dialogo->Exclui1->ShortCut(), TextToShortCut("Ctrl+Del"));
  EXPECT_FALSE(dialogo->Adiciona1->OnClick);
  EXPECT_EQ(dialogo->siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), "Dados alterados. Deseja gravar o registro?");
  dialogo->siLang_F_DetailGrid5->SetActiveLanguage(2);
  EXPECT_EQ(dialogo->siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), "Desea gravar el registro?");
  // Both callbacks are assigned by the base form itself, so a descendant need not set them.
  EXPECT_TRUE(dialogo->OnCommit);
  EXPECT_TRUE(dialogo->OnCancel);
}

} // namespace
