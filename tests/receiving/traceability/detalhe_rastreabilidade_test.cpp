// The traceability tab as the detail form shows it: its grid by the order's type of traceability, its buttons
// by the order's state, the form's selection buttons on its rows and the close that saves a pending row.

#include "detalhe_fixture.h"
#include "linhas.h"

#include "platform/db/fields.h"
#include "platform/db/update_sql.h"
#include "platform/grid/cxgrid.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/input.h"
#include "receiving/traceability/U_OrdemRecebimentoDetalheRastreabilidade.h"

#include <gmock/gmock.h>

using namespace kelda;
using namespace kelda::testing_receiving;
using ::testing::HasSubstr;

namespace {

using D = TF_OrdemRecebimentoDetalhe;
using R = TOrdemRecebimentoDetalheRastreabilidade;

// The orders of the traceability tab (see AbaRastreabilidade) and Carnes do Sul's released 503 with its item 3.
class DetalheRastreabilidade : public DetalheAberto {
public:
  // The constructor seeds only the base data, then adds the traceability orders, a default labels
  // order and item 3 of order 503 with two days, so orders 501, 502 and 503 exist before SetUp
  // shows the list form the tests open them from.
  DetalheRastreabilidade() : DetalheAberto(Semente::Base) {
    InsereOrdensRastreabilidade(session);
    Insere(session, LinhaOrdemEtiquetas{});
    Insere(session, LinhaItemProgramado{.id = 3, .ordem = 503, .dias = 2});
  }
  // Finds the tab by its component name on the detail form and casts it to the tab type; the check
  // records a failure when no component of that name and type exists.
  R& Aba(D& d) {
    auto* aba = dynamic_cast<R*>(d.FindComponent("Rastreabilidade"));
    EXPECT_NE(aba, nullptr);
    return *aba;
  }
  // Concatenates each row's SELECIONA in dataset order, so four selected rows read "1111" and four
  // cleared ones "0000"; it leaves the cursor past the last row.
  std::string Selecao(TQuery& q) {
    std::string s;
    for (q.First(); !q.Eof(); q.Next())
      s += q.FieldByName("SELECIONA")->AsString();
    return s;
  }
};

TEST_F(DetalheRastreabilidade, TheTabShowsTheGridOfTheOrdersTypeOfTraceability) {
  // 502: slaughter pieces, traceability used, four typed rows.
  D& d = Abre(502);
  ASSERT_NE(d.Rastreabilidade, nullptr);
  R& a = Aba(d);
  // The grid's parent's parent being the tab sheet shows the tab was built inside
  // TbSRastreabilidade on the detail form.
  EXPECT_EQ(a.GrdRastreabilidade->Parent()->Parent(), d.TbSRastreabilidade) << "built on the tab";
  EXPECT_TRUE(a.GrdRastreabilidade->Visible());
  EXPECT_FALSE(a.grdProdutoAcabado->Visible());
  EXPECT_TRUE(d.Pnl_UtilizaRastreabilidade->Visible());
  EXPECT_TRUE(a.Btn_ImportaExcel->Visible());
  EXPECT_EQ(d.Rastreabilidade->Itens()->RecordCount(), 4);
  EXPECT_TRUE(a.ViewRastreabilidade->GetColumnByFieldName("BANDA")->Visible()) << "sequence and band used";

  // 501: finished-product batches.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET UTILIZA_RASTREABILIDADE_ABATE = 1 WHERE ID_RECEPCAO_PRODUTO = 501");
  // Flagging 501 with UTILIZA_RASTREABILIDADE_ABATE = 1 before opening it switches the tab to the
  // finished-product grid: the slaughter grid, its panel and the import button hide, and with no
  // rows add is enabled but modify is not.
  D& p = Abre(501);
  R& b = Aba(p);
  EXPECT_FALSE(b.GrdRastreabilidade->Visible());
  EXPECT_TRUE(b.grdProdutoAcabado->Visible());
  EXPECT_FALSE(p.Pnl_UtilizaRastreabilidade->Visible());
  EXPECT_FALSE(b.Btn_ImportaExcel->Visible());
  EXPECT_TRUE(b.Btn_AdicionaRastreabilidade->Enabled());
  EXPECT_FALSE(b.Btn_ModificaRasteabilidade->Enabled()) << "no row to modify";
  EXPECT_TRUE(p.Rastreabilidade->Itens()->IsEmpty());
}

TEST_F(DetalheRastreabilidade, ButtonsFollowTheOrdersStateAndTheFormsSelectionButtonsMarkTheRows) {
  D& d = Abre(502);
  R& a = Aba(d);
  // The tab is selected first so the buttons are checked as the clerk sees them on that page.
  ASSERT_TRUE(input::SelectTab(d.PageControl1, d.TbSRastreabilidade));
  EXPECT_TRUE(a.Btn_AdicionaRastreabilidade->Enabled());
  EXPECT_TRUE(a.Btn_ModificaRasteabilidade->Enabled());
  EXPECT_TRUE(a.Btn_ExcluirRastreabilidade->Enabled());
  EXPECT_FALSE(a.Btn_ImportaExcel->Enabled()) << "typed rows: no import";
  EXPECT_FALSE(d.cmbTipoRastreabilidade->Enabled()) << "the type is fixed once rows exist";
  EXPECT_TRUE(d.Rastreabilidade->GradeEditavel());

  TQuery& q = *a.Q_RastreabilidadeAbate;
  // Inverting from the state the order opens in gives "1111", so all four rows start unselected;
  // clearing then selecting all walk the same four rows.
  input::Click(a.Btn_InverterSelecao);
  EXPECT_EQ(Selecao(q), "1111");
  input::Click(a.Btn_DesmarcarTodos);
  EXPECT_EQ(Selecao(q), "0000");
  input::Click(a.Btn_SelecionarTodos);
  EXPECT_EQ(Selecao(q), "1111");

  // Released and released back (the state actions' enabling): the grid edits again.
  d.HabilitaControles(false);
  // HabilitaControles(false) is the released state's enabling: the grid stops being editable and
  // modify is disabled; true gives editing back.
  EXPECT_FALSE(d.Rastreabilidade->GradeEditavel());
  EXPECT_FALSE(a.Btn_ModificaRasteabilidade->Enabled());
  d.HabilitaControles(true);
  EXPECT_TRUE(d.Rastreabilidade->GradeEditavel());

  // Unticking "Utilizar Rastreabilidade" disables the grid and its buttons at once.
  input::Click(d.ChkUtilizaRastreabilidade);
  // After the checkbox is unticked, clearing the selection leaves "1111", since the selection
  // buttons act only on an editable grid.
  EXPECT_FALSE(a.Btn_AdicionaRastreabilidade->Enabled());
  EXPECT_FALSE(d.Rastreabilidade->GradeEditavel());
  input::Click(a.Btn_DesmarcarTodos);
  EXPECT_EQ(Selecao(q), "1111") << "the selection buttons do nothing on a grid not editable";

  // 503 is released: nothing of its traced rows is editable.
  Run("INSERT INTO KELDA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO, "
      "SEQUENCIAL_PRODUTO, SIF, DATA_ABATE, LOTE, ORIGEM) VALUES (70, 503, 5, 3456, TRUNC(SYSDATE), 'L1', 'M')");
  // Row 70 is inserted and 503 flagged before opening it, so the tab shows one traced row on a
  // released order: every button is disabled and select-all leaves its "0".
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET UTILIZA_RASTREABILIDADE_ABATE = 1 WHERE ID_RECEPCAO_PRODUTO = 503");
  D& l = Abre(503);
  R& b = Aba(l);
  ASSERT_TRUE(input::SelectTab(l.PageControl1, l.TbSRastreabilidade));
  EXPECT_EQ(l.Rastreabilidade->Itens()->RecordCount(), 1);
  for (TSpeedButton* botao :
       {b.Btn_AdicionaRastreabilidade, b.Btn_ModificaRasteabilidade, b.Btn_ExcluirRastreabilidade, b.Btn_ImportaExcel})
    EXPECT_FALSE(botao->Enabled()) << botao->Name();
  EXPECT_FALSE(l.Rastreabilidade->GradeEditavel());
  input::Click(b.Btn_SelecionarTodos);
  EXPECT_EQ(Selecao(*b.Q_RastreabilidadeAbate), "0");
}

TEST_F(DetalheRastreabilidade, ClosingWithARowTheDatabaseRefusesShowsTheErrorAndStaysOpen) {
  D& d = Abre(502);
  R& a = Aba(d);
  TQuery& q = *a.Q_RastreabilidadeAbate;
  // The original modify SQL is kept so the second close can save with it.
  const std::string modifica = a.Upd_RastreabilidadeAbate->ModifySQL()->Text();
  // The replacement names a column the table lacks, so the database refuses the update with
  // ORA-00904 when the close saves the pending row.
  a.Upd_RastreabilidadeAbate->ModifySQL()->SetText(
      "UPDATE KELDA_PCP.RECEPCAO_ITEM_RASTREADO SET COLUNA_AUSENTE = :SIF "
      "WHERE ID_RECEPCAO_ITEM_RASTREADO = :OLD_ID_RECEPCAO_ITEM_RASTREADO");
  q.First();
  q.Edit();
  // Editing the first row's pH leaves one update pending for the close to save.
  q.FieldByName("VALOR_PH")->SetAsFloat(6.4);

  // The queued mrOk answers the error dialog the refused save shows.
  script.Answer(mrOk);
  input::Click(d.B_Sair);
  ASSERT_FALSE(script.Dialogs().empty());
  EXPECT_EQ(script.Dialogs().back().Type, mtError);
  EXPECT_THAT(script.Dialogs().back().Text, HasSubstr("ORA-00904"));
  EXPECT_TRUE(d.Visible()) << "the form stays open";
  EXPECT_TRUE(q.UpdatesPending()) << "the edit is not lost";

  // With the original SQL back, the same close saves the kept edit, closes the form and writes 6.4
  // to row 1.
  a.Upd_RastreabilidadeAbate->ModifySQL()->SetText(modifica);
  input::Click(d.B_Sair);
  EXPECT_FALSE(d.Visible());
  EXPECT_DOUBLE_EQ(
      Value("SELECT VALOR_PH FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_ITEM_RASTREADO = 1").AsFloat(),
      6.4);
  // No queued answer is left: the one mrOk went to the error dialog and the successful close asked
  // nothing.
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

// Another writer changed the traced row after the tab read it: closing, which saves the pending row, is refused in
// Portuguese; the other's value stays, nothing of this clerk's is written, and the edit is kept.
TEST_F(DetalheRastreabilidade, ClosingOverAnotherWritersChangeOfTheRowIsRefusedAndWritesNothing) {
  D& d = Abre(502);
  R& a = Aba(d);
  TQuery& q = *a.Q_RastreabilidadeAbate;
  q.First();
  // The FROM and WHERE suffix carries the first row's id; the reads reuse it whole and the other
  // writer's update takes it from " WHERE" on.
  const std::string onde = " FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_ITEM_RASTREADO = " +
                           q.FieldByName("ID_RECEPCAO_ITEM_RASTREADO")->AsString();
  // The pH as stored before the edit, to show the refused save wrote nothing.
  const double ph = Value("SELECT VALOR_PH" + onde).AsFloat();
  q.Edit();
  q.FieldByName("VALOR_PH")->SetAsFloat(6.4);
  // This update goes through the session after the tab read the row, playing the other writer
  // whose change makes the close's save refused.
  Run("UPDATE KELDA_PCP.RECEPCAO_ITEM_RASTREADO SET SIF = 9999" + onde.substr(onde.find(" WHERE")));

  script.Answer(mrOk);
  input::Click(d.B_Sair);
  ASSERT_FALSE(script.Dialogs().empty());
  EXPECT_EQ(script.Dialogs().back().Type, mtError);
  EXPECT_THAT(script.Dialogs().back().Text, HasSubstr("outro usuário o alterou"));
  EXPECT_TRUE(d.Visible()) << "the form stays open";
  EXPECT_TRUE(q.UpdatesPending()) << "the edit is not lost";
  // The other writer's SIF 9999 stays and the pH keeps its old value.
  EXPECT_EQ(Value("SELECT SIF" + onde).AsInteger(), 9999);
  EXPECT_DOUBLE_EQ(Value("SELECT VALOR_PH" + onde).AsFloat(), ph);

  // Cancelling the pending edit leaves nothing to save, so the second close shuts the form without
  // a dialog.
  q.CancelUpdates();
  input::Click(d.B_Sair);
  EXPECT_FALSE(d.Visible());
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

} // namespace
