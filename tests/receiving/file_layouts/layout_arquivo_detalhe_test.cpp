// The field editor of a file layout: adding fields and their order, removing and renumbering, the order
// buttons, the masks shown and edited, the filler masks' rules, the format box and the internal layouts.
#include "layout_arquivo_fixture.h"

#include "erp/routines/failures.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

#include <gmock/gmock.h>

namespace kelda::testing_receiving {
namespace {

using ::testing::ElementsAre;

// Layout 30, semicolon text for reception, without fields.
class EditorLayout : public Layouts {
public:
  // Layout 30 is inserted with SQL after the base SetUp and only then is AbreConsulta(0) called,
  // so the list is reopened on data that holds the row every test here edits through Edita(30,
  // ...).
  void SetUp() override {
    Layouts::SetUp();
    Run("INSERT INTO KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, RECEPCAO, "
        "FORMATO, ATIVO, USO_INTERNO) VALUES (30, 'Teste de Campos', 0, 1, 'P', 1, 0)");
    lista->AbreConsulta(0);
  }
  // Changes layout 30's format code straight in the database and reopens the list, so the next
  // Edita sees it; the tests pass "F", which the comment further down calls the layout of fixed
  // positions.
  void Formato(const char* codigo) {
    Run(std::string("UPDATE KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC SET FORMATO = '") + codigo +
        "' WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 30");
    lista->AbreConsulta(0);
  }
  // The masks the editor's grid shows, "CAMPO:MASK" in its order.
  std::vector<std::string> Grade() const {
    std::vector<std::string> linhas;
    TQuery& q = *Editor().Q_CamposSelecionados;
    // Walking the query leaves it at Eof, so each test that reads Grade() selects a cell again
    // before it relies on the current row.
    for (q.First(); !q.Eof(); q.Next())
      linhas.push_back(q.FieldByName("CAMPO")->AsString() + ":" + q.FieldByName("FORMATO")->AsString());
    return linhas;
  }
};

TEST_F(EditorLayout, FieldsAddedAreNumberedFromOneThenAfterTheHighest) {
  Edita(30, [&](TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e) {
    EXPECT_TRUE(e.DBCBX_TIPO->Enabled()) << "no fields yet";
    Adiciona({"NUMERO_CAIXA"});
    // Campos gives each stored row as field, stored mask and order; the first field of an empty
    // layout gets order 1 and the mask shown here.
    EXPECT_THAT(Campos(30), ElementsAre("NUMERO_CAIXA XXXXXXXXXX 1"));
    // The format box turns off once the layout has a field and turns on again when the last one is
    // removed.
    EXPECT_FALSE(e.DBCBX_TIPO->Enabled()) << "a layout with fields keeps its format";
    // Two at once, in the order they were selected; a field the layout has is added again.
    Adiciona({"PESO", "DATA_PRODUCAO", "NUMERO_CAIXA"});
    // Worked order: the highest was 1, so the three selected get 2, 3 and 4 in selection order,
    // and the repeated NUMERO_CAIXA is stored as a row of its own.
    EXPECT_THAT(Campos(30), ElementsAre("NUMERO_CAIXA XXXXXXXXXX 1", "PESO 000000.000 2", "DATA_PRODUCAO DDMMYYYY 3",
                                        "NUMERO_CAIXA XXXXXXXXXX 4"));
    // A double click adds the row it is on.
    input::DblClickCell(e.cxGrid_CampoDBTableView, LinhaDisponivel("BRANCOS"), 0);
    // The double-clicked BRANCOS follows the highest order, 4, so it gets 5.
    EXPECT_EQ(Campos(30).back(), "BRANCOS X 5");
  });
  // None of these additions, the duplicate included, raises a dialog.
  EXPECT_TRUE(script.Dialogs().empty());
}

TEST_F(EditorLayout, AllFieldsAreAppendedAgainAndAllCanBeRemoved) {
  // The available-fields view is counted before editing, so ">>" is checked against every field it
  // offers.
  const int oferecidos = Conta("SELECT COUNT(*) FROM KELDA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP");
  Edita(30, [&](TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e) {
    input::Click(e.BTN_TodosDireita);
    ASSERT_EQ(static_cast<int>(Campos(30).size()), oferecidos);
    input::Click(e.BTN_TodosDireita);
    const std::vector<std::string> campos = Campos(30);
    ASSERT_EQ(static_cast<int>(campos.size()), 2 * oferecidos);
    // The second ">>" appends after the first, so orders run to 2 * oferecidos; with 20 offered
    // the last row ends in " 40".
    EXPECT_THAT(campos.back(), ::testing::EndsWith(" " + std::to_string(2 * oferecidos)));
    input::Click(e.BTN_TodosEsquerda);
    EXPECT_TRUE(Campos(30).empty());
    EXPECT_TRUE(e.DBCBX_TIPO->Enabled()) << "without fields the format may change again";
  });
}

TEST_F(EditorLayout, RemovingFieldsFromTheMiddleRenumbersTheRest) {
  Edita(30, [&](TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e) {
    Adiciona({"NUMERO_CAIXA", "CODIGO_PRODUTO", "PESO", "DATA_PRODUCAO", "DATA_VALIDADE"});
    TcxGridDBTableView* v = e.cxGridDBTableViewSelecionado;
    input::ClickCell(v, LinhaSelecionada("CODIGO_PRODUTO"), 0);
    // ssCtrl adds DATA_PRODUCAO to the selection instead of replacing CODIGO_PRODUTO, so "<"
    // removes both.
    input::ClickCell(v, LinhaSelecionada("DATA_PRODUCAO"), 0, ssCtrl);
    input::Click(e.BTN_MoverEsquerda);
    // Orders 2 and 4 are removed and the remaining 1, 3 and 5 are renumbered to 1, 2 and 3 with no
    // gap.
    EXPECT_THAT(Campos(30), ElementsAre("NUMERO_CAIXA XXXXXXXXXX 1", "PESO 000000.000 2", "DATA_VALIDADE DDMMYYYY 3"));
  });
}

TEST_F(EditorLayout, TheOrderButtonsSwapNeighboursAndStopAtTheEnds) {
  Edita(30, [&](TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e) {
    Adiciona({"NUMERO_CAIXA", "PESO", "DATA_PRODUCAO"});
    const std::vector<std::string> inicio = Campos(30);
    TcxGridDBTableView* v = e.cxGridDBTableViewSelecionado;
    // Row 0 up and row 2 down are both checked to leave the stored rows untouched.
    input::ClickCell(v, 0, 0);
    input::Click(e.BTN_Acima);
    EXPECT_EQ(Campos(30), inicio) << "the first field cannot go up";
    input::ClickCell(v, 2, 0);
    input::Click(e.BTN_Abaixo);
    EXPECT_EQ(Campos(30), inicio) << "the last field cannot go down";
    input::ClickCell(v, 1, 0);
    input::Click(e.BTN_Acima);
    EXPECT_THAT(Campos(30), ElementsAre("PESO 000000.000 1", "NUMERO_CAIXA XXXXXXXXXX 2", "DATA_PRODUCAO DDMMYYYY 3"));
    EXPECT_EQ(e.Q_CamposSelecionados->FieldByName("CAMPO")->AsString(), "PESO") << "the moved field stays current";
    // Trace: after the swap PESO is at 1; the first down swaps it with NUMERO_CAIXA, the second
    // with DATA_PRODUCAO, ending at 3.
    input::Click(e.BTN_Abaixo);
    input::Click(e.BTN_Abaixo);
    EXPECT_THAT(Campos(30), ElementsAre("NUMERO_CAIXA XXXXXXXXXX 1", "DATA_PRODUCAO DDMMYYYY 2", "PESO 000000.000 3"));
  });
}

TEST_F(EditorLayout, MasksOfFieldsThatMayNotChangeAreHiddenAndKeptThroughAReorder) {
  Edita(30, [&](TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e) {
    Adiciona({"NUMERO_CAIXA", "SEQUENCIAL_PEDIDO"}); // the order's mask may not change ("N")
    // SEQUENCIAL_PEDIDO shows an empty mask in the grid although 0000000000 is stored, as the
    // reorder below shows.
    EXPECT_THAT(Grade(), ElementsAre("NUMERO_CAIXA:XXXXXXXXXX", "SEQUENCIAL_PEDIDO:"));
    input::ClickCell(e.cxGridDBTableViewSelecionado, 1, 1);
    EXPECT_FALSE(e.cxGridDBTableViewSelecionado->GetColumnByFieldName("FORMATO")->Options().Editing);
    input::Click(e.BTN_Acima);
    // Moving up the field whose mask is hidden keeps its stored mask rather than writing the empty
    // grid value.
    EXPECT_THAT(Campos(30), ElementsAre("SEQUENCIAL_PEDIDO 0000000000 1", "NUMERO_CAIXA XXXXXXXXXX 2"));
    input::ClickCell(e.cxGridDBTableViewSelecionado, 0, 0);
    // After the move row 0 is SEQUENCIAL_PEDIDO, so removing it leaves NUMERO_CAIXA renumbered
    // from 2 to 1.
    input::Click(e.BTN_MoverEsquerda);
    EXPECT_THAT(Campos(30), ElementsAre("NUMERO_CAIXA XXXXXXXXXX 1"));
  });
  // In a layout of fixed positions every mask is shown.
  Run("INSERT INTO KELDA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, "
      "FORMATO, ORDEM) VALUES (3001, 30, 'SEQUENCIAL_PEDIDO', '0000000000', 2)");
  // The field row 3001 is added with SQL at order 2 before the format switches, so the second
  // Edita opens on both fields.
  Formato("F");
  Edita(30, [&](TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e) {
    EXPECT_THAT(Grade(), ElementsAre("NUMERO_CAIXA:XXXXXXXXXX", "SEQUENCIAL_PEDIDO:0000000000"));
    input::ClickCell(e.cxGridDBTableViewSelecionado, 1, 1);
    EXPECT_TRUE(e.cxGridDBTableViewSelecionado->GetColumnByFieldName("FORMATO")->Options().Editing);
  });
}

TEST_F(EditorLayout, AnEditedMaskIsStoredAtOnce) {
  Edita(30, [&](TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e) {
    Adiciona({"NUMERO_CAIXA"});
    input::ClickCell(e.cxGridDBTableViewSelecionado, 0, 1);
    // The typed mask reaches the database on Enter, with no click on B_Grava.
    input::Type(e.cxGrid_Selecionado, "XXXXXXXX\r");
    EXPECT_THAT(Campos(30), ElementsAre("NUMERO_CAIXA XXXXXXXX 1"));
  });
}

TEST_F(EditorLayout, FillerMasksAreCheckedAsTheyAreTyped) {
  struct Caso {
    const char* Campo;
    const char* Mascara;
    const char* Recusa; // nullptr: accepted
  };
  const Caso casos[] = {
      {"BRANCOS", "XXXX", nullptr},
      {"BRANCOS", "XX0X", "Campo \"Brancos\" somente podem ser preenchidos com X."},
      {"BRANCOS", "XX9X", nullptr},
      {"ZEROS", "0000", nullptr},
      {"ZEROS", "00X0", "Campo \"Zeros\" somente podem ser preenchidos com 0."},
  };
  // The fixed-position format is set once, since under it the mask column is editable for every
  // field.
  Formato("F");
  for (const Caso& c : casos) {
    // Each case starts from an empty layout, so the single field added always sits at order 1.
    Run("DELETE FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 30");
    Edita(30, [&](TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e) {
      Adiciona({c.Campo});
      const std::string antes = Campos(30).at(0);
      input::ClickCell(e.cxGridDBTableViewSelecionado, 0, 1);
      // The refusal dialog is answered only for the refused cases; an accepted mask must raise
      // none.
      if (c.Recusa != nullptr)
        script.Answer(mrOk, c.Recusa);
      input::Type(e.cxGrid_Selecionado, std::string(c.Mascara) + "\r");
      // A refused mask leaves the stored row as it was before typing; an accepted one is stored
      // with order 1. BRANCOS refuses XX0X yet takes XX9X.
      EXPECT_EQ(Campos(30).at(0), c.Recusa ? antes : std::string(c.Campo) + " " + c.Mascara + " 1")
          << c.Campo << " " << c.Mascara;
    });
  }
  // Only the two refused cases produced a dialog over the whole loop.
  EXPECT_EQ(script.Dialogs().size(), 2U);
}

TEST_F(EditorLayout, TheFormatOfALayoutWithoutFieldsIsWrittenAtOnce) {
  Edita(30, [&](TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e) {
    input::Choose(e.DBCBX_TIPO, "JSON");
    EXPECT_EQ(
        Value("SELECT FORMATO FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 30").AsString(),
        "J");
    // Writing the format does not post the header; the list stays in dsEdit.
    EXPECT_EQ(Lista().State(), dsEdit) << "the header stays in edit";
    input::Choose(e.DBCBX_TIPO, "Texto delimitado por Pipe (|)");
    EXPECT_EQ(
        Value("SELECT FORMATO FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 30").AsString(),
        "I");
  });
}

TEST_F(EditorLayout, AFieldAddedToANewLayoutWritesTheLayoutFirstAndItsChecksStillHold) {
  // A new layout that fails its checks adds nothing.
  script.OnModalOnce("TF_LayoutArquivoExpedicaoRecepcaoDetalhe", [&](TCustomForm&) {
    TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e = Editor();
    input::Retype(e.DBEDT_DESCRICAO, "Sem tipo");
    // With a description but neither Expedição nor Recepção ticked, the first add is refused with
    // this message.
    script.Answer(mrOk, "Por Favor Informe a Expedição, Recepção ou Ambas Informações");
    Adiciona({"NUMERO_CAIXA"});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE DESCRICAO = 'Sem tipo'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS WHERE CAMPO = 'NUMERO_CAIXA' AND "
                    "ID_LAYOUT_ARQUIVO_EXP_REC >= 1000"),
              0);
    // Once it passes, the layout is written with its first field, before the header is saved.
    input::Tick(e.DBCHK_Expedicao, true);
    Adiciona({"NUMERO_CAIXA"});
    // The new layout's id is read from the list's current record, which holds it once the layout
    // is written.
    const int id = Lista().FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")->AsInteger();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = " +
                    std::to_string(id)),
              1);
    EXPECT_THAT(Campos(id), ElementsAre("NUMERO_CAIXA XXXXXXXXXX 1"));
    input::Retype(e.DBEDT_DESCRICAO, "Com tipo");
    input::Click(e.B_Grava);
  });
  input::Click(lista->B_Novo);
  // B_Grava after the early write leaves exactly one row with the new description.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE DESCRICAO = 'Com tipo'"), 1);
}

// The database refuses the new layout's insert at the first ">": no field is written for a layout that is not
// stored, however often ">" is pressed, and once the database takes it the layout and its field are both written.
TEST_F(EditorLayout, ARefusedNewLayoutGetsNoFieldAndTheNextTransferWritesBoth) {
  // Counts field rows whose layout row does not exist.
  const char* orfaos =
      "SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS C WHERE NOT EXISTS (SELECT 1 FROM "
      "KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC L WHERE L.ID_LAYOUT_ARQUIVO_EXP_REC = C.ID_LAYOUT_ARQUIVO_EXP_REC)";
  const int campos = Conta("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS");
  erp::InjectFailure(session, "KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC", erp::Operation::Insert, 0, "disco cheio");
  script.OnModalOnce("TF_LayoutArquivoExpedicaoRecepcaoDetalhe", [&](TCustomForm&) {
    TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e = Editor();
    input::Retype(e.DBEDT_DESCRICAO, "Recusado");
    input::Tick(e.DBCHK_Recepcao, true);
    Seleciona({"NUMERO_CAIXA"});
    for (int vez = 1; vez <= 2; ++vez) {
      // The handler is called directly so the EDatabaseError reaches EXPECT_THROW; both attempts
      // must leave the field count at the baseline.
      EXPECT_THROW(e.BTN_MoverDireitaClick(e.BTN_MoverDireita), EDatabaseError) << vez;
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS"), campos) << vez;
    }
    erp::ClearInjectedFailures(session);
    // The field is selected again before the retry that runs with the failure cleared.
    Seleciona({"NUMERO_CAIXA"});
    input::Click(e.BTN_MoverDireita);
    const int id = Lista().FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")->AsInteger();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE DESCRICAO = 'Recusado' AND "
                    "ID_LAYOUT_ARQUIVO_EXP_REC = " +
                    std::to_string(id)),
              1);
    EXPECT_THAT(Campos(id), ElementsAre("NUMERO_CAIXA XXXXXXXXXX 1"));
    EXPECT_THAT(Grade(), ElementsAre("NUMERO_CAIXA:XXXXXXXXXX"));
    // B_Sair leaves without B_Grava, yet the orphan count below stays 0 since the layout and its
    // field were written together.
    input::Click(e.B_Sair);
  });
  input::Click(lista->B_Novo);
  EXPECT_EQ(Conta(orfaos), 0);
}

// A move or a mask edit the database refused leaves the grid as the database holds it, and is not sent with
// the next write.
TEST_F(EditorLayout, ARefusedFieldWriteIsNotSentLater) {
  Edita(30, [&](TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e) {
    Adiciona({"NUMERO_CAIXA", "PESO", "DATA_PRODUCAO"});
    TcxGridDBTableView* v = e.cxGridDBTableViewSelecionado;
    TQuery& q = *e.Q_CamposSelecionados;
    // ordens reads the orders from the grid's query, so the grid and the database (via Campos) are
    // checked apart.
    auto ordens = [&] {
      std::vector<std::string> linhas;
      for (q.First(); !q.Eof(); q.Next())
        linhas.push_back(q.FieldByName("CAMPO")->AsString() + " " + q.FieldByName("ORDEM")->AsString());
      return linhas;
    };

    // The move's first row is written, its second refused: the move is undone whole, and the retry moves the field.
    erp::InjectFailure(session, "KELDA_VEN.LAYOUT_EXP_REC_CAMPOS", erp::Operation::Update, 1, "registro em uso");
    input::ClickCell(v, 2, 0);
    EXPECT_THROW(e.BTN_AcimaClick(e.BTN_Acima), EDatabaseError);
    erp::ClearInjectedFailures(session);
    EXPECT_THAT(Campos(30), ElementsAre("NUMERO_CAIXA XXXXXXXXXX 1", "PESO 000000.000 2", "DATA_PRODUCAO DDMMYYYY 3"));
    EXPECT_THAT(ordens(), ElementsAre("NUMERO_CAIXA 1", "PESO 2", "DATA_PRODUCAO 3"));
    // No cached update is left on the query to go out with a later write.
    EXPECT_FALSE(q.UpdatesPending());
    // ordens() left the query at Eof, so DATA_PRODUCAO is made current again before the retry.
    ASSERT_TRUE(q.Locate("CAMPO", Variant("DATA_PRODUCAO")));
    input::Click(e.BTN_Acima);
    EXPECT_THAT(Campos(30), ElementsAre("NUMERO_CAIXA XXXXXXXXXX 1", "DATA_PRODUCAO DDMMYYYY 2", "PESO 000000.000 3"));
    // Another field's mask written: the refused order stays unsent.
    input::ClickCell(v, 0, 1);
    input::Type(e.cxGrid_Selecionado, "XXXXXXXX\r");
    // The mask write leaves the orders as the retry set them: no refused order from before is sent
    // with it.
    EXPECT_THAT(Campos(30), ElementsAre("NUMERO_CAIXA XXXXXXXX 1", "DATA_PRODUCAO DDMMYYYY 2", "PESO 000000.000 3"));

    // A refused mask edit, then a move: the mask is not stored with it.
    erp::InjectFailure(session, "KELDA_VEN.LAYOUT_EXP_REC_CAMPOS", erp::Operation::Update, 0, "registro em uso");
    input::ClickCell(v, 0, 1);
    q.Edit();
    q.FieldByName("FORMATO")->SetAsString("XXXX");
    // The field is set on the query and the value-changed handler is called directly, with a nil
    // sender, so the refused write throws here.
    EXPECT_THROW(e.cxGridDBTableViewSelecionadoColumn2PropertiesEditValueChanged(nullptr), EDatabaseError);
    erp::ClearInjectedFailures(session);
    // After the refusal the grid shows the stored XXXXXXXX, not the XXXX set above.
    EXPECT_EQ(q.FieldByName("FORMATO")->AsString(), "XXXXXXXX") << "the grid shows the stored mask";
    input::ClickCell(v, 2, 0);
    input::Click(e.BTN_Acima);
    // Moving PESO from 3 up to 2 keeps NUMERO_CAIXA's stored mask XXXXXXXX; the refused XXXX goes
    // nowhere.
    EXPECT_THAT(Campos(30), ElementsAre("NUMERO_CAIXA XXXXXXXX 1", "PESO 000000.000 2", "DATA_PRODUCAO DDMMYYYY 3"));

    // A removal whose renumbering is refused removes nothing; retried, it leaves 1..n.
    erp::InjectFailure(session, "KELDA_VEN.LAYOUT_EXP_REC_CAMPOS", erp::Operation::Update, 0, "registro em uso");
    input::ClickCell(v, 0, 0);
    // The refused renumbering removes nothing: all three rows keep their orders.
    EXPECT_THROW(e.BTN_MoverEsquerdaClick(e.BTN_MoverEsquerda), EDatabaseError);
    erp::ClearInjectedFailures(session);
    EXPECT_THAT(Campos(30), ElementsAre("NUMERO_CAIXA XXXXXXXX 1", "PESO 000000.000 2", "DATA_PRODUCAO DDMMYYYY 3"));
    input::ClickCell(v, 0, 0);
    input::Click(e.BTN_MoverEsquerda);
    // Retried, NUMERO_CAIXA goes and PESO and DATA_PRODUCAO move from 2 and 3 to 1 and 2.
    EXPECT_THAT(Campos(30), ElementsAre("PESO 000000.000 1", "DATA_PRODUCAO DDMMYYYY 2"));
  });
}

TEST_F(EditorLayout, AnInternalLayoutIsReadOnlyButItsMasksAreShown) {
  Edita(1, [&](TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e) {
    EXPECT_FALSE(e.B_Grava->Enabled());
    for (TControl* c :
         std::initializer_list<TControl*>{e.DBEDT_DESCRICAO, e.DBCHK_Expedicao, e.DBCHK_Recepcao, e.DBCHK_Ativo,
                                          e.DBCHK_UsoInterno, e.pnl_Operacoes, e.pnl_Operacoes2})
      EXPECT_FALSE(c->Enabled()) << c->Name();
    // Layout 1 has no fields, so its format box stays on while everything else is off.
    EXPECT_TRUE(e.DBCBX_TIPO->Enabled()) << "the built-in layout has no fields here";
  });
  Run("INSERT INTO KELDA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, "
      "FORMATO, ORDEM) VALUES (3002, 2, 'SEQUENCIAL_PEDIDO', '0000000000', 1)");
  Edita(2, [&](TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e) {
    // Layout 2 now has a field, so its format box turns off; the mask is shown but not editable.
    EXPECT_FALSE(e.DBCBX_TIPO->Enabled());
    EXPECT_THAT(Grade(), ElementsAre("SEQUENCIAL_PEDIDO:0000000000"));
    input::ClickCell(e.cxGridDBTableViewSelecionado, 0, 1);
    EXPECT_FALSE(e.cxGridDBTableViewSelecionado->GetColumnByFieldName("FORMATO")->Options().Editing);
  });
}

TEST_F(EditorLayout, TheDesignOfTheEditor) {
  Edita(30, [&](TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e) {
    EXPECT_EQ(e.Caption(), "Detalhes Layout Arquivo Expedição/Recepção");
    EXPECT_EQ(e.DBTXT_ID->Caption(), "30");
    EXPECT_EQ(e.DBEDT_DESCRICAO->Text(), "Teste de Campos");
    EXPECT_EQ(e.DBCBX_TIPO->Text(), "Texto delimitado por ponto e vírgula");
    EXPECT_EQ(e.DBCBX_TIPO->Items().Count(), 6);
    // HintHidePause is an Application-wide value in milliseconds, 300000 being five minutes,
    // checked while the editor is open.
    EXPECT_EQ(Application->HintHidePause, 300000);
    EXPECT_EQ(e.cxGridDBTableViewSelecionado->GetColumnByFieldName("FORMATO")->ContentColor(), clInfoBk);
    for (TMenuItem* item : {e.Novo1, e.Grava1, e.Sair1, e.Adiciona1, e.Modifica1, e.Exclui1})
      EXPECT_FALSE(item->Visible());
    std::vector<std::string> hints;
    for (TSpeedButton* b : {e.BTN_MoverDireita, e.BTN_TodosDireita, e.BTN_MoverEsquerda, e.BTN_TodosEsquerda})
      hints.push_back(b->Caption() + " " + b->Hint());
    EXPECT_THAT(hints, ElementsAre("> Transfere para o Grid da direita somente as linhas selecionadas",
                                   ">> Transfere todas as linhas da esquerda para direita",
                                   "< Transfere para o Grid da esquerda somente as linhas selecionadas",
                                   "<< Transfere todas as linhas da direita para esquerda"));
    // The help text of the masks, shown in full by the information button.
    script.Answer(mrOk, "Os campos Numéricos deverão ser preenchidos com Zero");
    input::Click(e.BTN_Informacao);
    const std::string ajuda = script.Dialogs().back().Text;
    EXPECT_THAT(ajuda, ::testing::HasSubstr("(Ex: FM999,999.999 ou FM000,000.000)\n\nOs campos Alfanuméricos"));
    EXPECT_THAT(ajuda, ::testing::EndsWith("uso de dois pontos. (Ex: HHMISS, HH:MI:SS, HH24MISS, HH24:MI:SS)"));
    // The help dialog shows the same text as the selected-fields grid's hint.
    EXPECT_EQ(ajuda, e.cxGrid_Selecionado->Hint());
  });
}

} // namespace

} // namespace kelda::testing_receiving
