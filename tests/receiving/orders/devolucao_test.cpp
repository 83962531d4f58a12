/*
 * Saves and deletes reception orders through the list's buttons. The modal detail form is driven
 * by handlers that script.OnModalOnce runs when it opens. The focus is the returns record in
 * LOTE_DEVOLUCAO that a return order carries: it is created with a new return, kept while the
 * order stays a return and removed with it. Injected database failures show that a refused save or
 * delete leaves order and returns record together and the forms still usable.
 */
#include "linhas.h"
#include "receiving_fixture.h"

#include "erp/routines/failures.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/input.h"

#include <gmock/gmock.h>

using namespace kelda;
using namespace kelda::testing_receiving;

namespace {

// Orders saved and deleted through the detail form, as the plant's office does it: Serra Alta's open purchase 501,
// Carnes do Sul's released 503, Serra Gaúcha's open return 508 with its returns record of bulletin 31 and Litoral
// Norte's closed return 509 with its closed record of bulletin 32; the bulletin 33 of Açougue Bom Corte waits for
// its physical reception. The bulletins return sales of the category "VENDA".
class Devolucao : public ListaOrdensNaBase {
public:
  // Seeds an open purchase, a released order, an open and a closed return, and three bulletins.
  // Bulletin 33 has no returns record, so a new return can take it.
  Devolucao() {
    Insere(session, LinhaCompraNfe45871{});
    Insere(session, LinhaOrdemEtiquetas{});
    Insere(session, LinhaDevolucaoAberta{});
    Insere(session, LinhaDevolucaoEncerrada{});
    InserePedidosVenda(session, {5001, 5002, 5003});
    // A single INSERT ... SELECT with UNION ALL writes all three bulletins.
    Run("INSERT INTO KELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, DATA, "
        "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, OPERACAO, GERA_RECEPCAO_FISICA) "
        "SELECT 31, 1, TRUNC(SYSDATE) - 2, 5001, 101, 'P', 1 FROM DUAL "
        "UNION ALL SELECT 32, 1, TRUNC(SYSDATE) - 8, 5003, 103, 'I', 1 FROM DUAL "
        "UNION ALL SELECT 33, 1, TRUNC(SYSDATE) - 1, 5002, 102, 'P', 1 FROM DUAL");
    // The returns records go in after the bulletins they refer to.
    InsereRegistroDevolucaoAberto(session);
    InsereRegistroDevolucaoEncerrado(session);
  }
  // Reads the query's first value as an integer.
  int Conta(const std::string& sql) { return Value(sql).AsInteger(); }
  int LotesDaOrdem(int ordem) {
    return Conta("SELECT COUNT(*) FROM KELDA_VEN.LOTE_DEVOLUCAO WHERE ID_RECEPCAO_PRODUTO = " + std::to_string(ordem));
  }
  // The detail form's part: change the header and the returns record, then "&Grava".
  void AoDetalhe(std::function<void(TF_OrdemRecebimentoDetalhe&)> altera) {
    // The handler runs once, when the detail form next opens modally. It checks that the detail is
    // the global form sharing the list's table, applies the changes and clicks Grava.
    script.OnModalOnce("TF_OrdemRecebimentoDetalhe", [this, altera](TCustomForm& f) {
      auto& detalhe = dynamic_cast<TF_OrdemRecebimentoDetalhe&>(f);
      EXPECT_EQ(F_OrdemRecebimentoDetalhe, &detalhe);
      EXPECT_EQ(detalhe.MainTable, form->MainTable) << "the detail edits the list's own header";
      altera(detalhe);
      input::Click(detalhe.B_Grava);
    });
  }
  void Define(const char* campo, const Variant& valor) { Lista().FieldByName(campo)->SetValue(valor); }
  void DefineDevolucao(const char* campo, const Variant& valor) {
    form->Q_DevolucaoFisica->FieldByName(campo)->SetValue(valor);
  }
};

TEST_F(Devolucao, ANewReturnOrderGetsItsReturnsRecordAndTakesItsData) {
  AoDetalhe([this](TF_OrdemRecebimentoDetalhe& detalhe) {
    Define("TIPO_RECEPCAO", Variant("D"));
    // After the type is set to "D", the close-up handler puts Q_DevolucaoFisica into insert, and
    // the returns record fields can then be set.
    detalhe.DBLookupComboBox1CloseUp(&detalhe);
    ASSERT_EQ(form->Q_DevolucaoFisica->State(), dsInsert);
    DefineDevolucao("ID_BOLETIM_OCORRENCIA_DEV", Variant(33));
    DefineDevolucao("CODIGO_CLIENTE", Variant(102));
    DefineDevolucao("SEQUENCIAL_TRANSPORTADORA", Variant(1));
    DefineDevolucao("PLACA_VEICULO", Variant("IJK3F45"));
  });
  // B_Novo opens the detail on a new order, and the handler registered above fills it.
  input::Click(form->B_Novo);
  EXPECT_TRUE(script.Dialogs().empty()) << UltimaMensagem();
  // The detail form is freed once it closes.
  EXPECT_EQ(F_OrdemRecebimentoDetalhe, nullptr);
  // The new order is taken to be the highest id, since it is the only order added.
  const int nova = Conta("SELECT MAX(ID_RECEPCAO_PRODUTO) FROM KELDA_VEN.RECEPCAO_PRODUTO");
  EXPECT_GE(nova, 1000);
  // One concatenated value checks four header fields at once; entity 102 and the vehicle come from
  // the returns record.
  EXPECT_EQ(Value("SELECT ID_ENTIDADE || '/' || PLACA_VEICULO || '/' || SEQUENCIAL_TRANSPORTADORA || '/' || "
                  "TIPO_RECEPCAO FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " +
                  std::to_string(nova))
                .AsString(),
            "102/IJK3F45/1/D");
  // Exactly one returns record for bulletin 33, linked to the new order, dated today, with its own
  // id drawn at 1000 or above.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.LOTE_DEVOLUCAO WHERE ID_BOLETIM_OCORRENCIA_DEV = 33 AND "
                  "ID_RECEPCAO_PRODUTO = " +
                  std::to_string(nova) + " AND DATA = TRUNC(SYSDATE) AND ID_LOTE_DEVOLUCAO >= 1000"),
            1);
  EXPECT_TRUE(
      Value("SELECT HORA_INICIO FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " + std::to_string(nova))
          .AsFloat() > 0);
  // The list was reopened and shows the new order.
  Posiciona(nova);
  EXPECT_EQ(Campo("NOME_ENTIDADE"), "Açougue Bom Corte Ltda");
}

// Order 508 keeps its returns record number 1 through an edit, and loses it when its type changes
// to "C".
TEST_F(Devolucao, TheReturnsRecordIsKeptWhileTheOrderStaysAReturnAndGoesWhenItStopsBeingOne) {
  Posiciona(508);
  AoDetalhe([this](TF_OrdemRecebimentoDetalhe&) {
    ASSERT_EQ(form->Q_DevolucaoFisica->State(), dsEdit);
    DefineDevolucao("PLACA_VEICULO", Variant("IJK3F45"));
    Define("OBSERVACAO", Variant("Conferido na doca 2"));
  });
  input::Click(form->B_Altera);
  EXPECT_TRUE(script.Dialogs().empty()) << UltimaMensagem();
  EXPECT_EQ(LotesDaOrdem(508), 1);
  EXPECT_EQ(Value("SELECT PLACA_VEICULO FROM KELDA_VEN.LOTE_DEVOLUCAO WHERE ID_LOTE_DEVOLUCAO = 1").AsString(),
            "IJK3F45");
  EXPECT_EQ(Value("SELECT PLACA_VEICULO FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 508").AsString(),
            "IJK3F45")
      << "the header takes the returns record's vehicle";
  EXPECT_EQ(Campo("ID_RECEPCAO_PRODUTO"), "508") << "the list is back on the order changed";

  // Allows releasing without an NF-e key, so the order that becomes a purchase can save without
  // one.
  Run("UPDATE KELDA_VEN.PARAMETROS SET PERMIT_LIBERAR_OR_SEM_CHAVE_NF = 1 WHERE CODIGO_EMPRESA = 1");
  // B_Localiza reloads the list before the order is found again.
  input::Click(form->B_Localiza);
  Posiciona(508);
  AoDetalhe([this](TF_OrdemRecebimentoDetalhe&) { Define("TIPO_RECEPCAO", Variant("C")); });
  input::Click(form->B_Altera);
  EXPECT_TRUE(script.Dialogs().empty()) << UltimaMensagem();
  EXPECT_EQ(LotesDaOrdem(508), 0);
  EXPECT_EQ(Campo("ID_RECEPCAO_PRODUTO"), "508");
  EXPECT_EQ(Campo("TIPO_RECEPCAO"), "C");
}

// The database refuses the returns record once: the save is rolled back whole, and the next "&Grava" writes the
// header and the returns record together, once.
TEST_F(Devolucao, AReturnsRecordRefusedOnceIsSavedByTheNextGrava) {
  struct Caso {
    const char* nome;
    int ordem; // 0: a new order made a return
    erp::Operation operacao;
  };
  const Caso casos[] = {{"an existing return order", 508, erp::Operation::Update},
                        {"a new return order", 0, erp::Operation::Insert}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    int ordem = c.ordem;
    // Captured by reference so that the id of the new order, known only inside the handler,
    // reaches the checks after the modal.
    script.OnModalOnce("TF_OrdemRecebimentoDetalhe", [&](TCustomForm& f) {
      auto& detalhe = dynamic_cast<TF_OrdemRecebimentoDetalhe&>(f);
      if (c.ordem == 0) {
        ordem = Lista().FieldByName("ID_RECEPCAO_PRODUTO")->AsInteger();
        Define("TIPO_RECEPCAO", Variant("D"));
        detalhe.DBLookupComboBox1CloseUp(&detalhe);
        DefineDevolucao("ID_BOLETIM_OCORRENCIA_DEV", Variant(33));
        DefineDevolucao("CODIGO_CLIENTE", Variant(102));
        DefineDevolucao("SEQUENCIAL_TRANSPORTADORA", Variant(1));
      }
      DefineDevolucao("PLACA_VEICULO", Variant("IJK3F45"));
      // The save fails when it writes the returns record with the case's operation, update for 508
      // and insert for the new order.
      erp::InjectFailure(session, "KELDA_VEN.LOTE_DEVOLUCAO", c.operacao, 0, "disco cheio");
      // Called directly so that EXPECT_THROW sees the EDatabaseError it raises.
      EXPECT_THROW(detalhe.B_GravaClick(detalhe.B_Grava), EDatabaseError);
      // Cleared before the second Grava, which must succeed.
      erp::ClearInjectedFailures(session);
      EXPECT_TRUE(detalhe.Visible());
      EXPECT_TRUE(form->Q_DevolucaoFisica->State() == dsEdit || form->Q_DevolucaoFisica->State() == dsInsert)
          << "the returns record is back in edit with its change";
      EXPECT_EQ(form->Q_DevolucaoFisica->FieldByName("PLACA_VEICULO")->AsString(), "IJK3F45");
      // The header's plate was not stored either, so the rollback undid the header together with
      // the returns record.
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " +
                      std::to_string(ordem) + " AND PLACA_VEICULO = 'IJK3F45'"),
                0)
          << "nothing of the refused save stayed";
      input::Click(detalhe.B_Grava);
    });
    if (c.ordem == 0) {
      input::Click(form->B_Novo);
    } else {
      Posiciona(c.ordem);
      input::Click(form->B_Altera);
    }
    EXPECT_TRUE(script.Dialogs().empty()) << UltimaMensagem();
    EXPECT_EQ(F_OrdemRecebimentoDetalhe, nullptr);
    // One returns record, not two: the refused attempt left no row behind.
    EXPECT_EQ(LotesDaOrdem(ordem), 1);
    EXPECT_EQ(Value("SELECT L.PLACA_VEICULO || '/' || R.PLACA_VEICULO FROM KELDA_VEN.LOTE_DEVOLUCAO L, "
                    "KELDA_VEN.RECEPCAO_PRODUTO R WHERE R.ID_RECEPCAO_PRODUTO = L.ID_RECEPCAO_PRODUTO AND "
                    "R.ID_RECEPCAO_PRODUTO = " +
                    std::to_string(ordem))
                  .AsString(),
              "IJK3F45/IJK3F45");
  }
}

// The delete is confirmed and then refused for the closed returns record, and both rows of 509
// stay.
TEST_F(Devolucao, DeletingAnOrderWithAClosedReturnsRecordIsRefusedWhole) {
  Posiciona(509);
  script.Answer(mrYes, "Deseja excluir registro?");
  script.Answer(mrOk, "Não é permitido excluir uma Entrada Física de Devolução já encerrada!");
  input::Click(form->B_Exclui);
  EXPECT_EQ(script.Dialogs().back().Type, mtError);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 509"), 1);
  EXPECT_EQ(LotesDaOrdem(509), 1);
  EXPECT_EQ(F_OrdemRecebimentoDetalhe, nullptr);
  // Finding 509 again shows it is still in the list.
  Posiciona(509);

  // An open one goes with its order, in one transaction.
  Posiciona(508);
  script.Answer(mrYes, "Deseja excluir registro?");
  input::Click(form->B_Exclui);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 508"), 0);
  EXPECT_EQ(LotesDaOrdem(508), 0);
  const std::vector<int> numeros = Numeros();
  // The deleted order is gone from the reopened list too.
  EXPECT_EQ(std::count(numeros.begin(), numeros.end(), 508), 0);
}

TEST_F(Devolucao, ADeleteTheDatabaseRefusesLeavesOrderAndReturnsRecord) {
  // The delete of the order itself is refused. Both counts staying at 1 show the returns record's
  // delete was undone with it.
  erp::InjectFailure(session, "KELDA_VEN.RECEPCAO_PRODUTO", erp::Operation::Delete, 0, "registro em uso");
  Posiciona(508);
  script.Answer(mrYes, "Deseja excluir registro?");
  EXPECT_THROW(form->B_ExcluiClick(form->B_Exclui), EDatabaseError);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 508"), 1);
  EXPECT_EQ(LotesDaOrdem(508), 1);
  EXPECT_EQ(F_OrdemRecebimentoDetalhe, nullptr);
  Posiciona(508);
}

TEST_F(Devolucao, WhenTheDetailCallFailsTheListIsReopenedOnTheSameOrder) {
  Posiciona(503);
  // Changed outside the form, so only a reopened list can show the new observation.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET OBSERVACAO = 'alterado fora' WHERE ID_RECEPCAO_PRODUTO = 503");
  script.OnModalOnce("TF_OrdemRecebimentoDetalhe",
                     [](TCustomForm&) { throw EDatabaseError("ORA-03113: end-of-file on communication channel"); });
  EXPECT_THROW(form->B_AlteraClick(form->B_Altera), EDatabaseError);
  EXPECT_EQ(F_OrdemRecebimentoDetalhe, nullptr);
  EXPECT_EQ(Lista().State(), dsBrowse);
  EXPECT_EQ(Campo("ID_RECEPCAO_PRODUTO"), "503");
  // The list is in browse on 503 and shows the outside change, so it was reopened and not just
  // cancelled.
  EXPECT_EQ(Campo("OBSERVACAO"), "alterado fora") << "reopened";
}

TEST_F(Devolucao, AFailedCheckKeepsTheDetailFormOpenInEdit) {
  // The warehouse is typed on the order, so its edit can take the focus.
  Run("UPDATE KELDA_VEN.PARAMETROS SET UTILIZA_ALMOX_PADRAO_RECEPCAO = 0 WHERE CODIGO_EMPRESA = 1");
  form->Q_Parametros->Close();
  form->Q_Parametros->Open();
  Posiciona(501);
  script.OnModalOnce("TF_OrdemRecebimentoDetalhe", [this](TCustomForm& f) {
    auto& detalhe = dynamic_cast<TF_OrdemRecebimentoDetalhe&>(f);
    // Clearing the warehouse is a change, so leaving the form later asks whether to save it.
    Define("CODIGO_ALMOXARIFADO", Variant::Null());
    script.Answer(mrOk, "O campo Almoxarifado é obrigatório. Por favor, verifique!");
    input::Click(detalhe.B_Grava);
    EXPECT_TRUE(detalhe.Visible());
    EXPECT_EQ(Lista().State(), dsEdit);
    EXPECT_EQ(detalhe.PageControl1->ActivePage(), detalhe.TbS_ItensReceber);
    EXPECT_EQ(detalhe.ActiveControl(), static_cast<TWinControl*>(detalhe.DBEdt_AlmoxarifadoPadrao));
    // Answering mrNo to the save question discards the change, and the stored warehouse stays 10.
    script.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
    input::Click(detalhe.B_Sair);
  });
  input::Click(form->B_Altera);
  EXPECT_EQ(
      Value("SELECT CODIGO_ALMOXARIFADO FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 501").AsInteger(),
      10);
  // Both queued answers were used, so both dialogs appeared.
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

} // namespace
