/*
 * Tests of the traceability tab of a receiving order, run through the AbaRastreabilidade fixture.
 * Each test builds the tab for one order with Monta, then edits the traced-item query Q() or the
 * order header Lista(), and checks stored rows (Itens, Value), grid and button state, and the
 * dialogs the fixture's script records. A dialog's answer has to be queued with script.Answer
 * before the action that raises it. PendingAnswers() being zero afterwards shows that each queued
 * answer was used. Rows added by a test get IDs of 1000 and up, which lets a test remove them
 * without touching lower IDs.
 */
#include "rastreabilidade_fixture.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_RotinasBanco.h"
#include "platform/sys/format.h"

#include <gmock/gmock.h>

#include <functional>

using namespace kelda;
using namespace kelda::testing_receiving;

namespace {

using AjusteRastreado = std::function<void(TQuery&)>;

// Returns a closure that sets one named field of the query to the given value. It captures the
// name pointer and the Variant by value, so the name must outlive the closure; the string literals
// used here do.
AjusteRastreado Define(const char* nome, Variant valor) {
  return [nome, valor](TQuery& q) { q.FieldByName(nome)->SetValue(valor); };
}

// One row of the save-check table: the order to build, whether to switch off piece identification
// by sequence/band on the header first, a change applied over a valid row, and the error message
// Post must raise.
struct CasoGravacao {
  const char* Nome;
  int Ordem;
  bool SemSeqBanda; // the header's "Identificar peça por Seq/Banda" switched off
  AjusteRastreado Altera;
  const char* Mensagem; // null: the row is written
};

// 502 traces slaughter pieces by sequence and band; 501 traces finished-product batches.
void LinhaValida(TQuery& q, int ordem) {
  // Fills only the fields that the given order's checks need. 502 returns early, so the
  // finished-product fields stay empty, and 501 leaves species and sex empty; the case "produto
  // acabado válido" relies on this. DATA_ABATE is not set here because Append already gives it the
  // server date.
  q.FieldByName("SEQUENCIAL_PRODUTO")->SetAsInteger(5);
  if (ordem == 502) {
    q.FieldByName("SEQUENCIA_ABATE")->SetAsInteger(50);
    q.FieldByName("BANDA")->SetAsInteger(1);
    q.FieldByName("ID_ESPECIE")->SetAsInteger(1);
    q.FieldByName("SEXO")->SetAsString("M");
    return;
  }
  // Dates are relative to the server date: production 10 days back, validity 30 days ahead.
  // Production at hoje + 31 is therefore one day after validity, and validity at hoje is the
  // boundary that still passes.
  const TDateTime hoje = DateOf(DataHoraServidor());
  q.FieldByName("TIPO")->SetAsString("NF");
  q.FieldByName("LOTE")->SetAsString("L-77");
  q.FieldByName("DATA_PRODUCAO")->SetAsDateTime(hoje - 10);
  q.FieldByName("DATA_VALIDADE")->SetAsDateTime(hoje + 30);
  q.FieldByName("SIF")->SetAsInteger(1234);
  q.FieldByName("PESO")->SetAsFloat(12.5);
  q.FieldByName("QUANTIDADE")->SetAsInteger(2);
}

TEST_F(AbaRastreabilidade, EveryRowCheckInOrderWithItsMessage) {
  const Variant nulo = Variant::Null();
  const TDateTime hoje = DateOf(DataHoraServidor());
  // Each case breaks a single field of an otherwise valid row, so the message tells which check
  // fired. A null BANDA fails like BANDA 3, while PESO uses 0, not null. The two "sem seq/banda"
  // cases show that the band and sequence-zero checks are skipped when the header switch is 0.
  const CasoGravacao casos[] = {
      {"abate válido", 502, false, nullptr, nullptr},
      {"sem produto", 502, false, Define("SEQUENCIAL_PRODUTO", nulo),
       "O campo Produto é obrigatório. Por favor, verifique!"},
      {"sem data de abate", 502, false, Define("DATA_ABATE", nulo),
       "O campo Data Abate é obrigatório. Por favor, verifique!"},
      {"sem espécie", 502, false, Define("ID_ESPECIE", nulo), "O campo Espécie é obrigatório. Por favor, verifique!"},
      {"banda 3", 502, false, Define("BANDA", Variant(3)),
       "Valor inválido para campo Banda. Informar valor 1 ou 2. Por favor, verifique!"},
      {"sem banda", 502, false, Define("BANDA", nulo),
       "Valor inválido para campo Banda. Informar valor 1 ou 2. Por favor, verifique!"},
      {"banda 3 sem seq/banda", 502, true, Define("BANDA", Variant(3)), nullptr},
      {"sem sequência", 502, false, Define("SEQUENCIA_ABATE", nulo),
       "A Sequencia deve ser informada. Por favor, verifique!"},
      {"sequência zero", 502, false, Define("SEQUENCIA_ABATE", Variant(0)),
       "A Sequencia deve ser maior que zero. Por favor, verifique!"},
      {"sequência zero sem seq/banda", 502, true, Define("SEQUENCIA_ABATE", Variant(0)), nullptr},
      {"sem sexo", 502, false, Define("SEXO", nulo),
       "Valor inválido para campo Sexo. Informar valor M ou F. Por favor, verifique!"},
      {"sexo X", 502, false, Define("SEXO", Variant("X")),
       "Valor inválido para campo Sexo. Informar valor M ou F. Por favor, verifique!"},
      {"produto acabado válido, sem sexo nem espécie", 501, false, nullptr, nullptr},
      {"sem lote", 501, false, Define("LOTE", nulo), "É Necessário informar o Lote!"},
      {"sem produção", 501, false, Define("DATA_PRODUCAO", nulo), "É Necessário informar a Data de Produção!"},
      {"sem validade", 501, false, Define("DATA_VALIDADE", nulo), "É Necessário informar a Data de Validade!"},
      {"produção depois da validade", 501, false, Define("DATA_PRODUCAO", Variant::FromDateTime(hoje + 31)),
       "Data de Validade não pode ser menor que a Data de Produção!"},
      {"válido até hoje", 501, false, Define("DATA_VALIDADE", Variant::FromDateTime(hoje)), nullptr},
      {"válido até ontem", 501, false, Define("DATA_VALIDADE", Variant::FromDateTime(hoje - 1)),
       "Data de Validade não pode ser menor que a atual!"},
      {"sem SIF", 501, false, Define("SIF", nulo), "É Necessário informar o SIF!"},
      {"sem peso", 501, false, Define("PESO", Variant(0)), "É Necessário informar o Peso!"},
      {"sem volumes", 501, false, Define("QUANTIDADE", nulo), "É Necessário informar a Quantidade!"},
  };
  for (const CasoGravacao& caso : casos) {
    // Puts the case name into any failure reported inside this iteration.
    SCOPED_TRACE(caso.Nome);
    // Rebuilt for every case so that the query and header state of one case cannot leak into the
    // next.
    Monta(caso.Ordem);
    if (caso.SemSeqBanda) {
      // The header has to be in edit before the switch can be written. The edit is left open
      // during Post and is cancelled at the end of the iteration.
      Lista().Edit();
      Lista().FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA")->SetAsInteger(0);
    }
    // The row count is taken before the append, so the check stays relative to whatever rows the
    // order already holds.
    const int antes = Itens(caso.Ordem);
    Q().Append();
    LinhaValida(Q(), caso.Ordem);
    // The change runs after LinhaValida, so it overrides the valid value of that field.
    if (caso.Altera)
      caso.Altera(Q());
    if (caso.Mensagem == nullptr) {
      EXPECT_NO_THROW(Q().Post());
      EXPECT_EQ(Itens(caso.Ordem), antes + 1);
      // Removes the row the case just wrote, since new rows take IDs of 1000 or more. Later cases
      // then see the same starting count.
      Run("DELETE FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_ITEM_RASTREADO >= 1000");
    } else {
      // Queued before Post because the error dialog appears inside Post. Post then aborts with
      // EAbort and leaves the row in insert so it can be corrected. Cancel discards the row, and
      // the count must not change.
      script.Answer(mrOk, caso.Mensagem);
      EXPECT_THROW(Q().Post(), EAbort);
      EXPECT_EQ(Q().State(), dsInsert);
      EXPECT_EQ(script.Dialogs().back().Type, mtError);
      Q().Cancel();
      EXPECT_EQ(Itens(caso.Ordem), antes);
    }
    // Undoes the header edit made for the "sem seq/banda" cases.
    if (Lista().State() == dsEdit)
      Lista().Cancel();
  }
  // Every queued message was consumed, so each failing case did show its dialog.
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

TEST_F(AbaRastreabilidade, ANewRowTakesTheDefaultsAndNeedsTheHabilitacaoOnSlaughterOrders) {
  Monta(502);
  Q().Append();
  // A new row's key is drawn from 1000 upward, the range that the cleanup delete in the previous
  // test relies on.
  EXPECT_GE(Q().FieldByName("ID_RECEPCAO_ITEM_RASTREADO")->AsInteger(), 1000);
  EXPECT_EQ(Q().FieldByName("ID_RECEPCAO_PRODUTO")->AsInteger(), 502);
  // The default slaughter date is the server date with the time cut off.
  EXPECT_EQ(Q().FieldByName("DATA_ABATE")->AsDateTime(), DateOf(DataHoraServidor()));
  // "M" marks a row typed by hand; imported rows carry "I", as the ticking test checks.
  EXPECT_EQ(Q().FieldByName("ORIGEM")->AsString(), "M");
  EXPECT_EQ(Q().FieldByName("SIF")->AsInteger(), 3456);
  EXPECT_EQ(Q().FieldByName("SELECIONA")->AsInteger(), 0);
  // The defaulted row is discarded before the header is changed.
  Q().Cancel();

  // Without Habilitação the add button opens no editor and leaves nothing pending.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET ID_DESTINO_ABATE = NULL WHERE ID_RECEPCAO_PRODUTO = 502");
  // The main table is reopened so that the form reads the ID_DESTINO_ABATE just cleared in the
  // database.
  form->MainTable->Close();
  form->MainTable->Open();
  Monta(502);
  // Queued before the click because the add button checks the Habilitação first and shows this
  // message instead of opening the editor.
  script.Answer(mrOk, "O campo Habilitação é obrigatório. Por favor, verifique!");
  input::Click(tab->Btn_AdicionaRastreabilidade);
  EXPECT_EQ(script.PendingAnswers(), 0u);
  EXPECT_TRUE(script.ModalForms().empty());
  EXPECT_EQ(Q().State(), dsBrowse);
  // Still the order's four stored rows: the refused add wrote nothing.
  EXPECT_EQ(Itens(502), 4);
}

TEST_F(AbaRastreabilidade, TheButtonsFollowTheFirstRowsOriginAndTheTypeLocksOnceItemsExist) {
  // 501, made a slaughter order, traces nothing yet: add and import are offered, the type and the identification mode
  // can change.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET UTILIZA_RASTREABILIDADE_ABATE = 1, TIPO_RASTREABILIDADE = 'A', "
      "ID_DESTINO_ABATE = 1, UTILIZA_SEQUENCIA_PECA_BANDA = 1, LIBERADA_RECEPCAO = 0 WHERE ID_RECEPCAO_PRODUTO = 501");
  // Reopened so the form sees the header values updated above before the tab is built.
  form->MainTable->Close();
  form->MainTable->Open();
  Monta(501);
  EXPECT_TRUE(tab->Btn_AdicionaRastreabilidade->Enabled());
  EXPECT_TRUE(tab->Btn_ImportaExcel->Enabled());
  // With no rows yet, modify and delete stay off.
  EXPECT_FALSE(tab->Btn_ModificaRasteabilidade->Enabled());
  EXPECT_FALSE(tab->Btn_ExcluirRastreabilidade->Enabled());
  EXPECT_TRUE(cmbTipo->Enabled());
  EXPECT_TRUE(chkSeqBanda->Enabled());
  EXPECT_TRUE(tab->GrdRastreabilidade->Visible());
  EXPECT_FALSE(tab->grdProdutoAcabado->Visible());

  // An order whose first row was imported offers the import again but no manual row.
  Importados(501, {1});
  // The tab's handlers are called directly, in the order the form runs them: open the query,
  // enable the tab, then the after-open handler that looks at the first row's origin.
  tab->AbreRastreabilidade();
  tab->HabilitaRastreabilidade(true);
  // Once the order has items, the identification mode locks as soon as the tab is enabled, before
  // the after-open handler runs.
  EXPECT_FALSE(chkSeqBanda->Enabled());
  tab->Q_RastreabilidadeAbateAfterOpen(&Q());
  EXPECT_FALSE(tab->Btn_AdicionaRastreabilidade->Enabled());
  EXPECT_TRUE(tab->Btn_ImportaExcel->Enabled());
  EXPECT_TRUE(tab->Btn_ModificaRasteabilidade->Enabled());
  EXPECT_FALSE(cmbTipo->Enabled());
  EXPECT_FALSE(chkSeqBanda->Enabled());

  // Traceability switched off disables the tab.
  input::Tick(chkUtiliza, false);
  EXPECT_FALSE(painel->Enabled());
  EXPECT_FALSE(tab->Btn_AdicionaRastreabilidade->Enabled());
  EXPECT_FALSE(tab->Btn_ImportaExcel->Enabled());
  EXPECT_FALSE(tab->ViewRastreabilidade->OptionsData().Editing);
  EXPECT_EQ(habilitacao->Color(), clBtnFace);

  // Finished products: the slaughter grid, the import and the Habilitação go, the header loses them.
  input::Tick(chkUtiliza, true);
  // The field is set directly and the combo's close-up handler is then called, as a user choice
  // would do.
  Lista().FieldByName("TIPO_RASTREABILIDADE")->SetAsString("P");
  tab->cmbTipoRastreabilidadeCloseUp(cmbTipo);
  EXPECT_FALSE(tab->GrdRastreabilidade->Visible());
  EXPECT_TRUE(tab->grdProdutoAcabado->Visible());
  EXPECT_FALSE(tab->Btn_ImportaExcel->Visible());
  EXPECT_FALSE(painel->Visible());
  // Switching to finished products clears the header's Habilitação and sets identification by
  // sequence/band to 0.
  EXPECT_TRUE(Lista().FieldByName("ID_DESTINO_ABATE")->IsNull());
  EXPECT_EQ(Lista().FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA")->AsInteger(), 0);
  // Slaughter-only columns are hidden in the shared view.
  EXPECT_FALSE(tab->ViewRastreabilidade->GetColumnByFieldName("SEQUENCIA_ABATE")->Visible());
  EXPECT_FALSE(tab->ViewRastreabilidade->GetColumnByFieldName("DIA")->Visible());
}

// Ticking posts the row at once; an imported piece without sex is still ticked, and nothing stored changes.
TEST_F(AbaRastreabilidade, TickingARowRunsNoRowCheckAndWritesNothing) {
  // One imported piece is added after the four stored ones, so it becomes row 4 of the grid.
  Importados(502, {10});
  Monta(502);
  ASSERT_EQ(tab->ViewRastreabilidade->RowCount(), 5);
  // Clicking column 0 of row 4 ticks SELECIONA. The tick is posted at once without running the row
  // checks, so no dialog appears even though the piece has no sex.
  EXPECT_TRUE(input::ClickCell(tab->ViewRastreabilidade, 4, 0));
  EXPECT_TRUE(script.Dialogs().empty());
  EXPECT_EQ(Q().State(), dsBrowse);
  EXPECT_EQ(Q().FieldByName("SELECIONA")->AsInteger(), 1);
  // The stored imported row (ID 910) keeps its null SEXO, so the tick changed nothing stored.
  EXPECT_TRUE(
      Value("SELECT SEXO FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_ITEM_RASTREADO = 910").IsNull());
  EXPECT_EQ(Q().FieldByName("ORIGEM")->AsString(), "I");
  EXPECT_EQ(Q().FieldByName("DATA_ABATE")->DataType(), ftDateTime);
  // The imported slaughter date is stored two days before the server date, with a zero time part.
  EXPECT_EQ(Value("SELECT TO_CHAR(DATA_ABATE, 'DD/MM/YYYY HH24:MI') FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE "
                  "ID_RECEPCAO_ITEM_RASTREADO = 910")
                .AsString(),
            FormatDateTime("dd/mm/yyyy", DateOf(DataHoraServidor()) - 2) + " 00:00");
  // Imported rows are read-only in the grid, manual ones editable.
  EXPECT_FALSE(tab->ViewRastreabilidade->GetColumnByFieldName("SEQUENCIA_ABATE")->Options().Editing);
  // Moving the focus to manual row 0 makes the sequence column editable again, so editing follows
  // the focused row's origin.
  EXPECT_TRUE(input::ClickCell(tab->ViewRastreabilidade, 0, 1));
  EXPECT_TRUE(tab->ViewRastreabilidade->GetColumnByFieldName("SEQUENCIA_ABATE")->Options().Editing);
}

// One delete case: the grid rows to tick, the answer to the confirmation (0 when none is
// expected), the error expected instead, and how many rows of 502 must remain.
struct CasoExclusao {
  const char* Nome;
  std::vector<int> Marcadas; // rows of the grid ticked
  int Resposta;              // to the confirmation; 0: none is asked
  const char* Erro;          // null: no error
  int Restantes;
};

// Five cases, each starting from the same six rows. With two imported rows, only ticking both lets
// them be deleted. Every case, refused or not, must leave key list 99 empty.
TEST_F(AbaRastreabilidade, DeletingTakesImportedRowsAllOrNoneAndEmptiesKeyList99OnEveryRoad) {
  // 502: four typed pieces (rows 0 to 3) and two imported ones (rows 4 and 5).
  const CasoExclusao casos[] = {
      {"parte dos importados",
       {0, 4},
       0,
       "Atenção! Para os registros que foram importados, deve ser marcados todos para exclusão. Por Favor Verifique.!",
       6},
      {"nada marcado", {}, 0, "Por favor, selecione ao menos um registro para excluir!", 6},
      {"resposta não", {0, 1}, mrNo, nullptr, 6},
      {"só manuais", {0, 1}, mrYes, nullptr, 4},
      {"todos os importados e um manual", {2, 4, 5}, mrYes, nullptr, 3},
  };
  for (const CasoExclusao& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    // The order's rows are rebuilt from scratch each case, so the row numbers in Marcadas always
    // point to the same pieces.
    Run("DELETE FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_PRODUTO = 502");
    Manuais502();
    Importados(502, {10, 11});
    Monta(502);
    for (int linha : caso.Marcadas)
      ASSERT_TRUE(input::ClickCell(tab->ViewRastreabilidade, linha, 0));
    // An error case gets no confirmation, and a confirmation case gets no error. Answers are
    // queued before the click that raises them.
    if (caso.Erro != nullptr)
      script.Answer(mrOk, caso.Erro);
    if (caso.Resposta != 0)
      script.Answer(caso.Resposta, "Deseja remover o(s) registro(s) selecionado(s) ?");
    input::Click(tab->Btn_ExcluirRastreabilidade);
    EXPECT_EQ(script.PendingAnswers(), 0u);
    EXPECT_EQ(Itens(502), caso.Restantes);
    EXPECT_EQ(ChavesExclusao(), 0);
    EXPECT_EQ(Q().RecordCount(), caso.Restantes);
  }
}

TEST_F(AbaRastreabilidade, ImportedRowsAreYellowAndTheSelectedManualRowIsDarkBlue) {
  Importados(502, {10});
  Monta(502);
  TcxGridDBTableView* view = tab->ViewRastreabilidade;
  // Colours are read per cell, so the column indices are looked up by field name instead of being
  // fixed.
  const int seq = view->GetColumnByFieldName("SEQUENCIA_ABATE")->Index();
  const int origem = view->GetColumnByFieldName("ORIGEM")->Index();
  const int desclassificacao = view->GetColumnByFieldName("DESCLASSIFICACAO_DESCRICAO")->Index();
  const TColor amarelo = static_cast<TColor>(0xCEFFFF);
  // The imported row is painted yellow in the sequence column but not in the desclassification
  // column, and the manual row 0 is yellow in its origin column.
  EXPECT_EQ(view->CellDraw(4, seq).Color, amarelo);
  EXPECT_EQ(view->CellDraw(4, seq).TextColor, clBlack);
  EXPECT_NE(view->CellDraw(4, desclassificacao).Color, amarelo);
  EXPECT_EQ(view->CellDraw(0, origem).Color, amarelo);
  EXPECT_EQ(view->CellDraw(1, seq).TextColor, clBlack);
  // Multi-select is turned on so that clicking row 1 selects it. The selected manual row is then
  // painted with the selection colour and white text.
  view->OptionsSelection().MultiSelect = true;
  input::ClickCell(view, 1, seq);
  EXPECT_EQ(view->CellDraw(1, seq).Color, static_cast<TColor>(0x6A240A));
  EXPECT_EQ(view->CellDraw(1, seq).TextColor, clWhite);
}

TEST_F(AbaRastreabilidade, TheGridLookupsWriteTheKeysAndTheDescriptions) {
  Monta(502);
  // Registers a one-shot handler for the next search form to open. It finds the row whose "Código"
  // matches and clicks OK. It must be registered before the cell button that opens the search is
  // clicked.
  const auto escolhe = [this](const char* codigo) {
    script.OnModalOnce("TF_PesquisaGlobal5", [codigo](TCustomForm&) {
      TQuery* lista = F_PesquisaGlobal5->Query;
      ASSERT_TRUE(lista->Locate("Código", Variant(codigo)));
      input::Click(F_PesquisaGlobal5->B_OK);
    });
  };
  TcxGridDBTableView* view = tab->ViewRastreabilidade;
  escolhe("2");
  // Choosing species 2 fills its key and description, and also sets the sex to F with its
  // description.
  input::ClickCellButton(view, 0, view->GetColumnByFieldName("ESPECIE_GADO_DESCRICAO")->Index());
  EXPECT_EQ(Q().FieldByName("ID_ESPECIE")->AsInteger(), 2);
  EXPECT_EQ(Q().FieldByName("ESPECIE_GADO_DESCRICAO")->AsString(), "Vaca");
  EXPECT_EQ(Q().FieldByName("SEXO")->AsString(), "F");
  EXPECT_EQ(Q().FieldByName("SEXO_DESCRICAO")->AsString(), "FEMEA");
  escolhe("3002");
  // The product is chosen by code 3002, but the row stores the product's key 6.
  input::ClickCellButton(view, 0, view->GetColumnByFieldName("CODIGO_PRODUTO")->Index());
  EXPECT_EQ(Q().FieldByName("SEQUENCIAL_PRODUTO")->AsInteger(), 6);
  EXPECT_EQ(Q().FieldByName("DESCRICAO_PRODUTO")->AsString(), "QUARTO TRASEIRO BOVINO");
  escolhe("CON");
  input::ClickCellButton(view, 0, view->GetColumnByFieldName("DESCLASSIFICACAO_DESCRICAO")->Index());
  EXPECT_EQ(Q().FieldByName("MOTIVO_DESCLASSIFICACAO")->AsString(), "CON");
  // The first row of 502 is stored as ID 1. The concatenation checks all four keys together: 2, F,
  // 6 and CON give "2F6CON".
  Q().Post();
  EXPECT_EQ(Value("SELECT ID_ESPECIE || SEXO || SEQUENCIAL_PRODUTO || MOTIVO_DESCLASSIFICACAO FROM "
                  "KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_ITEM_RASTREADO = 1")
                .AsString(),
            "2F6CON");
}

TEST_F(AbaRastreabilidade, TheNextSequenceIsTheHighestStoredPlusOne) {
  Monta(502);
  // The result is the highest sequence stored for the order plus one. For 501 the result is 1, so
  // it has no sequence above zero stored.
  EXPECT_EQ(tab->RetornaUltimoSequenciaRastreabilidade(Variant(502)), 3);
  EXPECT_EQ(tab->RetornaUltimoSequenciaRastreabilidade(Variant(501)), 1);
}

// What was received for each batch: the boxes linked to it, their volumes for a product sold by the kilo, else
// their count, and one volume when none arrived.
TEST_F(AbaRastreabilidade, TheFinishedProductGridShowsWhatWasReceivedForEachBatch) {
  // Two batches for 501 are written: 61 for product 5 with a declared weight of 1234.5, and 62
  // with no received items.
  Run("INSERT INTO KELDA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO, "
      "SEQUENCIAL_PRODUTO, LOTE, PESO, QUANTIDADE, ORIGEM) SELECT 61, 501, 5, 'A', 1234.5, 2, 'M' FROM DUAL "
      "UNION ALL SELECT 62, 501, 8, 'B', 10, 1, 'M' FROM DUAL");
  // Two received items are linked to batch 61: quantities 3 and 4, weights 600.25 and 700.
  Run("INSERT INTO KELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, "
      "QUANTIDADE, PESO, ID_RECEPCAO_ITEM_RASTREADO) SELECT 71, 501, 5, 3, 600.25, 61 FROM DUAL "
      "UNION ALL SELECT 72, 501, 5, 4, 700, 61 FROM DUAL");
  Monta(501);
  ASSERT_TRUE(Q().Locate("ID_RECEPCAO_ITEM_RASTREADO", Variant(61)));
  // 600.25 + 700 = 1300.25, shown with a dot for thousands, a comma for decimals and three places.
  EXPECT_EQ(Q().FieldByName("PESO_RECEBIDO")->DisplayText(), "1.300,250");
  // Product 5 is sold by the kilo, so the volumes are summed: 3 + 4 = 7.
  EXPECT_EQ(Q().FieldByName("VOLUME_RECEBIDO")->AsInteger(), 7);
  EXPECT_EQ(Q().FieldByName("PESO")->DisplayText(), "1.234,500");
  ASSERT_TRUE(Q().Locate("ID_RECEPCAO_ITEM_RASTREADO", Variant(62)));
  // Batch 62 has nothing received and shows one volume.
  EXPECT_EQ(Q().FieldByName("VOLUME_RECEBIDO")->AsInteger(), 1);
  EXPECT_EQ(Q().FieldByName("UNIDADE")->AsString(), "UN");
}

} // namespace
