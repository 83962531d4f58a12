/*
 * Drives the slaughter-traceability row editor opened from the tab's add and modify buttons: the
 * blocks and edits it shows by the order's flags, the product and species checks with their
 * warnings, the F3 lookup, the copies a save makes with the next sequences, and the refusal of
 * typed numbers a column would round. Each test builds the tab with Monta, opens the editor
 * through a modal hook that runs the test's action while the editor is shown, and reads order
 * 502's saved rows back from the database in id order.
 */
#include "rastreabilidade_fixture.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Erro.h"
#include "framework/U_NumEdit.h"
#include "framework/U_RotinasBanco.h"
#include "platform/sys/format.h"
#include "receiving/traceability/U_OrdemRecebimentoDetalheRastreabilidadeAbate.h"

#include <gmock/gmock.h>

#include <functional>

using namespace kelda;
using namespace kelda::testing_receiving;

namespace {

using Editor = TF_OrdemRecebimentoDetalheRastreabilidadeAbate;
constexpr const char* ClasseEditor = "TF_OrdemRecebimentoDetalheRastreabilidadeAbate";

class EditorRastreabilidade : public AbaRastreabilidade {
public:
  // Opens the row editor through the add (or modify) button; the action runs on it while it is shown.
  void Abre(const std::function<void(Editor&)>& acao, bool novo = true) {
    // The hook runs for the next modal form of that class alone; it captures acao by reference,
    // which outlives the click that shows the editor.
    script.OnModalOnce(ClasseEditor, [&](TCustomForm& shown) { acao(dynamic_cast<Editor&>(shown)); });
    input::Click(novo ? tab->Btn_AdicionaRastreabilidade : tab->Btn_ModificaRasteabilidade);
    // Once the modal closes, the global editor pointer is cleared.
    EXPECT_EQ(F_OrdemRecebimentoDetalheRastreabilidadeAbate, nullptr);
  }
  // A sound slaughter piece in the editor's row.
  static void Preenche(Editor& e) {
    // Moving focus to DBEdt_Especie after typing runs the product edit's exit, which fills the
    // product fields before the rest are set on the dataset.
    input::Type(e.DBEdt_CodigoProduto, "3001");
    input::Focus(e.DBEdt_Especie);
    TQuery* q = e.MainTable;
    q->FieldByName("ID_ESPECIE")->SetAsInteger(2);
    q->FieldByName("SEXO")->SetAsString("F");
    q->FieldByName("BANDA")->SetAsInteger(1);
    q->FieldByName("ID_IDADE")->SetAsInteger(3);
    q->FieldByName("ID_RACA")->SetAsInteger(2);
    q->FieldByName("VALOR_PH")->SetAsFloat(5.9);
    q->FieldByName("MATURACAO_SANITARIA")->SetAsInteger(24);
    q->FieldByName("DIA")->SetAsString("DIA-77");
    q->FieldByName("MOTIVO_DESCLASSIFICACAO")->SetAsString("HEM");
  }
  // Closes the editor without saving the row it holds.
  void Sai(Editor& e) {
    // Only a changed row makes the editor ask to save; answering mrNo to that prompt closes
    // without writing, and an answer queued when no prompt comes would stay pending for the
    // PendingAnswers checks.
    if (RegistroAlterado(e.MainTable))
      script.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
    input::Click(e.B_Sair);
  }
  // Reads 502's sequences through its own query, so it sees what the database holds rather than
  // the tab's dataset; a null prints as '-', so the seeded rows give "1 1 2 2".
  std::string Sequencias() {
    std::string texto;
    auto q = MakeOwned<TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    q->SQL()->Add("SELECT NVL(TO_CHAR(SEQUENCIA_ABATE), '-') S FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE "
                  "ID_RECEPCAO_PRODUTO = 502 ORDER BY ID_RECEPCAO_ITEM_RASTREADO");
    for (q->Open(); !q->Eof(); q->Next())
      texto += (texto.empty() ? "" : " ") + q->FieldByName("S")->AsString();
    return texto;
  }
};

TEST_F(EditorRastreabilidade, ASlaughterPieceShowsItsBlocksAndTheNextSequence) {
  Monta(502);
  Abre([&](Editor& e) {
    EXPECT_EQ(e.Caption(), "Detalhe Ordem de Recebimento Rastreabilidade de Abate");
    EXPECT_EQ(e.Height(), 391);
    EXPECT_TRUE(e.pnlTop->Visible());
    EXPECT_TRUE(e.pnlRastreabAbate->Visible());
    EXPECT_FALSE(e.pnlRastreabProduto->Visible());
    EXPECT_TRUE(e.Pnl_GeraCopias->Visible());
    EXPECT_TRUE(e.DBEdt_Sequencial->Enabled());
    EXPECT_EQ(e.DBEdt_Sequencial->Color(), clWindow);
    EXPECT_EQ(e.DBEdt_GerarCopia->Value(), 0);
    // The proposed 3 follows the highest seeded sequence, 2.
    EXPECT_EQ(e.MainTable->FieldByName("SEQUENCIA_ABATE")->AsInteger(), 3);
    Sai(e);
  });
  // Leaving without saving returns the tab's dataset to browse with its four rows.
  EXPECT_EQ(Q().State(), dsBrowse);
  EXPECT_EQ(Itens(502), 4);

  // Changing a row leaves its sequence as it is.
  Q().First();
  // Modifying the first row keeps its sequence 1 instead of proposing a new one.
  Abre(
      [&](Editor& e) {
        EXPECT_EQ(e.MainTable->FieldByName("SEQUENCIA_ABATE")->AsInteger(), 1);
        Sai(e);
      },
      false);
}

TEST_F(EditorRastreabilidade, WithoutSequenceAndBandTheSequenceAndCopiesAreOff) {
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET UTILIZA_SEQUENCIA_PECA_BANDA = 0 WHERE ID_RECEPCAO_PRODUTO = 502");
  // The list's main table is reopened so the changed flag is read before Monta builds the tab.
  form->MainTable->Close();
  form->MainTable->Open();
  Monta(502);
  Abre([&](Editor& e) {
    for (TDBEdit* edit : {e.DBEdt_Sequencial, e.DBEdt_Banda, e.DBEdt_Dia}) {
      EXPECT_FALSE(edit->Enabled()) << edit->Name();
      EXPECT_EQ(edit->Color(), clBtnFace) << edit->Name();
    }
    EXPECT_FALSE(e.Pnl_GeraCopias->Visible());
    EXPECT_EQ(e.DBEdt_GerarCopia->Text(), "");
    EXPECT_EQ(e.ActiveControl(), e.DBEdt_CodigoProduto);
    Sai(e);
  });
}

TEST_F(EditorRastreabilidade, AFinishedProductBatchShowsItsBlockAndTakesAnyProduct) {
  // 501 is flagged and the list reopened so the editor takes the finished-product layout, 403
  // high.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET UTILIZA_RASTREABILIDADE_ABATE = 1 WHERE ID_RECEPCAO_PRODUTO = 501");
  form->MainTable->Close();
  form->MainTable->Open();
  Monta(501);
  Abre([&](Editor& e) {
    EXPECT_EQ(e.Height(), 403);
    EXPECT_FALSE(e.pnlTop->Visible());
    EXPECT_FALSE(e.pnlRastreabAbate->Visible());
    EXPECT_TRUE(e.pnlRastreabProduto->Visible());
    // 8001 is no carcass cut: unknown to slaughter orders, accepted here.
    input::Type(e.DBEdt_CodigoProduto, "8001");
    input::Focus(e.DBEdt_Lote);
    EXPECT_EQ(e.MainTable->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger(), 8);
    EXPECT_EQ(e.MainTable->FieldByName("UNIDADE")->AsString(), "UN");
    Sai(e);
  });
}

TEST_F(EditorRastreabilidade, AnUnknownProductIsClearedWithAWarningAndF3OpensItsLookup) {
  Monta(502);
  Abre([&](Editor& e) {
    // The answer is queued before typing because the warning is modal and shows during the focus
    // change.
    script.Answer(mrOk, "Produto Não Localizado ou não Cadastrado!");
    input::Type(e.DBEdt_CodigoProduto, "8001");
    input::Focus(e.DBEdt_Especie);
    for (const char* campo : {"CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO", "DESCRICAO_PRODUTO", "UNIDADE"})
      EXPECT_TRUE(e.MainTable->FieldByName(campo)->IsNull()) << campo;
    EXPECT_EQ(e.ActiveControl(), e.DBEdt_CodigoProduto);
    EXPECT_EQ(script.Dialogs().back().Type, mtWarning);

    // The lookup hook locates Código "3" and confirms, so F3 on the breed edit fills ID_RACA and
    // its description.
    script.OnModalOnce("TF_PesquisaGlobal5", [](TCustomForm&) {
      ASSERT_TRUE(F_PesquisaGlobal5->Query->Locate("Código", Variant("3")));
      input::Click(F_PesquisaGlobal5->B_OK);
    });
    input::Key(e.DBEdt_Raca, VK_F3);
    EXPECT_EQ(e.MainTable->FieldByName("ID_RACA")->AsInteger(), 3);
    EXPECT_EQ(e.MainTable->FieldByName("DESCRICAO_RACA")->AsString(), "Nelore");

    script.Answer(mrOk, "Espécie Não Localizado ou não Cadastrado!");
    e.MainTable->FieldByName("ID_ESPECIE")->SetAsInteger(99);
    // An unknown species makes the exit handler warn, clear SEXO and abort with EAbort.
    EXPECT_THROW(e.DBEdt_EspecieExit(e.DBEdt_Especie), EAbort);
    EXPECT_TRUE(e.MainTable->FieldByName("SEXO")->IsNull());
    Sai(e);
  });
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

TEST_F(EditorRastreabilidade, CopiesTakeTheNextSequencesAndLeaveDayAndDisqualificationEmpty) {
  Monta(502);
  Abre([&](Editor& e) {
    Preenche(e);
    e.MainTable->FieldByName("SEQUENCIA_ABATE")->SetAsInteger(10);
    e.DBEdt_GerarCopia->SetValue(3);
    input::Click(e.B_Grava);
  });
  // Sequence 10 with three copies adds 10 to 13 after the seeded "1 1 2 2".
  EXPECT_EQ(Sequencias(), "1 1 2 2 10 11 12 13");
  EXPECT_EQ(Q().RecordCount(), 8); // the tab reopened
  const std::string copiados = "SEQUENCIAL_PRODUTO || '|' || BANDA || '|' || SIF || '|' || TO_CHAR(DATA_ABATE, "
                               "'DD/MM/YYYY') || '|' || ID_ESPECIE || '|' || SEXO || '|' || ID_IDADE || '|' || "
                               "ID_RACA || '|' || VALOR_PH || '|' || MATURACAO_SANITARIA || '|' || DIA || '|' || "
                               "MOTIVO_DESCLASSIFICACAO || '|' || ORIGEM";
  const auto linha = [&](int sequencia) {
    return Value("SELECT " + copiados +
                 " FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE SEQUENCIA_ABATE = " + std::to_string(sequencia))
        .AsString();
  };
  const std::string hoje = FormatDateTime("dd/mm/yyyy", DateOf(DataHoraServidor()));
  // The saved row keeps DIA and the disqualification; each copy has them empty, hence the "||" in
  // its line.
  EXPECT_EQ(linha(10), "5|1|3456|" + hoje + "|2|F|3|2|5.9|24|DIA-77|HEM|M");
  for (int sequencia : {11, 12, 13})
    EXPECT_EQ(linha(sequencia), "5|1|3456|" + hoje + "|2|F|3|2|5.9|24|||M") << sequencia;
}

TEST_F(EditorRastreabilidade, ARowWithoutSequenceGivesCopiesWithoutSequence) {
  Monta(502);
  Lista().Edit();
  Lista().FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA")->SetAsInteger(0);
  Q().Append();
  Q().FieldByName("SEQUENCIAL_PRODUTO")->SetAsInteger(5);
  Q().FieldByName("ID_ESPECIE")->SetAsInteger(1);
  Q().FieldByName("SEXO")->SetAsString("M");
  Q().Post();
  auto* editor = Create<Editor>(host, tab);
  // The copies are made directly, outside the modal: with the list row's
  // UTILIZA_SEQUENCIA_PECA_BANDA at 0 the appended row has no sequence, and its two copies have
  // none either, giving three '-'.
  editor->GeraCopiasRegistro(2, &Q());
  FreeObject(editor);
  EXPECT_EQ(Sequencias(), "1 1 2 2 - - -");
}

TEST_F(EditorRastreabilidade, NoCopyWhenTheSaveIsRefusedOrASequenceIsTaken) {
  Monta(502);
  Abre([&](Editor& e) {
    Preenche(e);
    e.MainTable->FieldByName("SEQUENCIA_ABATE")->SetAsInteger(10);
    e.MainTable->FieldByName("BANDA")->SetAsInteger(3);
    e.DBEdt_GerarCopia->SetValue(3);
    script.Answer(mrOk, "Valor inválido para campo Banda. Informar valor 1 ou 2. Por favor, verifique!");
    // Band 3 is refused with the message; the editor stays open and nothing is written.
    input::Click(e.B_Grava);
    EXPECT_TRUE(e.Visible());
    Sai(e);
  });
  EXPECT_EQ(Sequencias(), "1 1 2 2");

  // Piece 12 band 1 is already there: the saved row stays, and no copy is made.
  Run("INSERT INTO KELDA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO, "
      "SEQUENCIA_ABATE, "
      "BANDA, SEQUENCIAL_PRODUTO, ID_ESPECIE, SEXO, DATA_ABATE, ORIGEM) VALUES (50, 502, 12, 1, 5, 1, 'M', SYSDATE, "
      "'M')");
  // The tab is reopened so it reads row 50.
  tab->AbreRastreabilidade();
  Abre([&](Editor& e) {
    Preenche(e);
    e.MainTable->FieldByName("SEQUENCIA_ABATE")->SetAsInteger(10);
    e.DBEdt_GerarCopia->SetValue(3);
    script.Answer(mrOk, "A sequência 12 já existe nesta ordem de recebimento. Nenhuma cópia foi gerada.");
    input::Click(e.B_Grava);
  });
  // Row 50 (sequence 12) sorts before the newly saved row 10 by id; 10's copies would need 11 to
  // 13, and 12 is taken, so none is made.
  EXPECT_EQ(Sequencias(), "1 1 2 2 12 10");
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

// Each numeric edit of the row form given a decimal where its column keeps whole numbers, or more decimals or
// digits than it keeps: refused once, in Portuguese naming the field, and nothing stored (the column would have
// stored 10,4 as a second piece 10). A sequence 0,4, which the column would store as the 0 the save refuses, is
// refused as typed.
TEST_F(EditorRastreabilidade, ATypedValueTheColumnWouldRoundIsRefusedNamingTheField) {
  struct Caso {
    // A pointer to member lets each case pick its edit on whichever editor instance the hook is
    // given.
    TDBEdit* Editor::*Edit;
    const char* Texto;
    const char* Mensagem;
  };
  const Caso casos[] = {
      {&Editor::DBEdt_Sequencial, "10,4", "O valor '10,4' do campo SEQUENCIA_ABATE não é um número inteiro."},
      {&Editor::DBEdt_Sequencial, "0,4", "O valor '0,4' do campo SEQUENCIA_ABATE não é um número inteiro."},
      {&Editor::DBEdt_Banda, "1,5", "O valor '1,5' do campo BANDA não é um número inteiro."},
      {&Editor::DBEdt_Ph, "5,999", "O valor '5,999' do campo VALOR_PH tem mais de 2 casas decimais."},
      {&Editor::DBEdt_Ph, "1234,5", "O valor '1234,5' do campo VALOR_PH tem mais de 3 dígitos inteiros."},
      {&Editor::DBEdt_Maturacao, "24,6", "O valor '24,6' do campo MATURACAO_SANITARIA não é um número inteiro."},
  };
  Monta(502);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Texto);
    std::vector<std::string> erros;
    // OnModal, not OnModalOnce, collects every error form, so a second refusal would show as a
    // second entry.
    script.OnModal("TF_Erro", [&](TCustomForm&) {
      erros.push_back(F_Erro->Memo1->Text());
      input::Click(F_Erro->SpeedButton1);
    });
    Abre([&](Editor& e) {
      Preenche(e);
      TDBEdit* edit = e.*caso.Edit;
      TField* campo = e.MainTable->FieldByName(edit->DataField());
      const Variant antes = campo->Value();
      input::Type(edit, caso.Texto);
      EXPECT_EQ(edit->Text(), caso.Texto); // as typed: a separator is not swallowed
      input::Focus(e.DBEdt_Dia);
      EXPECT_EQ(erros, std::vector<std::string>{caso.Mensagem});
      // The field keeps the value Preenche set: the refused text never reached the column.
      EXPECT_EQ(campo->Value(), antes);
      EXPECT_EQ(e.ActiveControl(), edit); // the clerk stays on the value to mend it
      // The refused text is selected: what the clerk types next replaces it.
      input::Type(edit, "1");
      input::Focus(e.DBEdt_Dia);
      EXPECT_EQ(campo->AsString(), "1");
      EXPECT_EQ(erros.size(), 1u);
      Sai(e);
    });
    // Each case leaves without saving, so the order keeps its four seeded rows.
    EXPECT_EQ(Sequencias(), "1 1 2 2");
  }
}

} // namespace
