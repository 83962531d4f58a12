// Two clerks on one order: this clerk works through the library's screens, the other commits through a session of
// its own on the same database folder, between this clerk's presses. Whatever the other committed (a field, a
// release, an import's link, the order's deletion) is kept: this clerk's later save is refused naming the order,
// with nothing of it written and the form as it was.

#include "erp/demo/demo.h"
#include "erp/schema/schema.h"
#include "framework/U_Erro.h"
#include "host/U_Biblioteca.h"
#include "lista_no_disco.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/engine/session.h"
#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"
#include "receiving/orders/U_OrdemRecebimento.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelda {
namespace {

const std::string Alterada502 =
    "A ordem de recebimento 502 foi alterada por outro usuário; feche a tela e abra a ordem de novo.";

class DoisConferentes : public ListaNoDisco {
protected:
  DoisConferentes() : ListaNoDisco("dois_conferentes") {}

  // "&Altera" on the order in the list as it was read, the steps on its form, then "&Sair" (leaving drops what
  // a refused save left typed).
  void NaOrdem(int ordem, const std::function<void(TF_OrdemRecebimentoDetalhe&)>& passos) {
    TF_OrdemRecebimento& lista = *F_OrdemRecebimento;
    ASSERT_TRUE(lista.MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(ordem)));
    bool aberto = false;
    script.OnModalOnce("TF_OrdemRecebimentoDetalhe", [&](TCustomForm& f) {
      aberto = true;
      auto& detalhe = dynamic_cast<TF_OrdemRecebimentoDetalhe&>(f);
      input::SelectTab(detalhe.PageControl1, detalhe.TbSOutrasInformacoes);
      passos(detalhe);
      if (f.ModalResult() != mrNone)
        return; // saved and closed
      if (detalhe.MainTable->Modified())
        script.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
      input::Click(detalhe.B_Sair);
      EXPECT_NE(f.ModalResult(), mrNone) << "the form stayed open";
    });
    input::Click(lista.B_Altera);
    EXPECT_TRUE(aberto);
  }
  std::string DaOrdem(int ordem, const char* coluna) {
    const Variant v =
        outro->QueryValue(std::string("SELECT ") + coluna +
                          " FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " + std::to_string(ordem));
    return v.IsNullOrEmpty() ? "" : v.AsString();
  }
  // The refusal shown, the header left in edit with what the clerk typed and nothing of it in the cache.
  void EsperaRecusa(TF_OrdemRecebimentoDetalhe& d, const std::string& texto, const char* campo,
                    const std::string& digitado) {
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_THAT(erros.front(), ::testing::HasSubstr(texto));
    TQuery& cabecalho = *d.MainTable;
    EXPECT_EQ(cabecalho.State(), dsEdit);
    EXPECT_FALSE(cabecalho.UpdatesPending());
    if (campo != nullptr) {
      EXPECT_EQ(cabecalho.FieldByName(campo)->AsString(), digitado);
    }
  }

  const char* liberacao = "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET LIBERADA_RECEPCAO = 1, DATA_LIBERACAO_RECEPCAO = "
                          "SYSDATE, USUARIO_LIBERACAO_RECEPCAO = 'OUTRO' WHERE ID_RECEPCAO_PRODUTO = 502";
};

// Both open 502; the other saves a plate (or releases it, or links an import to it) while this form is open; this
// clerk types into a column of its own and saves: refused, the other's change kept, nothing of this one written.
TEST_F(DoisConferentes, ASaveAfterAnotherClerksCommitIsRefusedNamingTheOrderAndWritesNothing) {
  struct Caso {
    const char* nome;
    std::string outroGrava;
    const char* coluna; // what the other's commit left there
    std::string valor;
  };
  const Caso casos[] = {
      {"a plate saved",
       "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET PLACA_VEICULO = 'AAA1A11' WHERE ID_RECEPCAO_PRODUTO = 502",
       "PLACA_VEICULO", "AAA1A11"},
      {"released", liberacao, "LIBERADA_RECEPCAO", "1"},
      {"an import linked",
       "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET ID_IMPORTACAO_PRODUTO = 77 WHERE ID_RECEPCAO_PRODUTO = 502",
       "ID_IMPORTACAO_PRODUTO", "77"},
      {"closed", "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET DATA_ENCERRAMENTO = SYSDATE WHERE ID_RECEPCAO_PRODUTO = 502",
       "NVL2(DATA_ENCERRAMENTO, 'S', 'N')", "S"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    erros.clear();
    const std::string observacao = DaOrdem(502, "OBSERVACAO");
    NaOrdem(502, [&](TF_OrdemRecebimentoDetalhe& d) {
      outro->Execute(c.outroGrava);
      input::Retype(d.DBEdt_Observacoes, "DIGITADA PELO CONFERENTE B");
      input::Click(d.B_Grava);
      EsperaRecusa(d, Alterada502, "OBSERVACAO", "DIGITADA PELO CONFERENTE B");
    });
    EXPECT_EQ(DaOrdem(502, c.coluna), c.valor);
    EXPECT_EQ(DaOrdem(502, "OBSERVACAO"), observacao);
    if (std::string(c.coluna) != "LIBERADA_RECEPCAO") {
      EXPECT_EQ(DaOrdem(502, "LIBERADA_RECEPCAO"), "0");
    }
    outro->Execute("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET PLACA_VEICULO = 'IJK3F45', LIBERADA_RECEPCAO = 0, "
                   "DATA_LIBERACAO_RECEPCAO = NULL, USUARIO_LIBERACAO_RECEPCAO = NULL, ID_IMPORTACAO_PRODUTO = NULL, "
                   "DATA_ENCERRAMENTO = NULL WHERE ID_RECEPCAO_PRODUTO = 502");
  }
}

// Both open 502; the other saves a plate; this clerk presses "&Liberar Recepção", which its form still offers: the
// release is refused with the header's save, and the other's plate stays.
TEST_F(DoisConferentes, AReleaseAfterAnotherClerksSaveIsRefusedAndKeepsTheirPlate) {
  NaOrdem(502, [&](TF_OrdemRecebimentoDetalhe& d) {
    outro->Execute("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET PLACA_VEICULO = 'AAA1A11' WHERE ID_RECEPCAO_PRODUTO = 502");
    ASSERT_EQ(d.B_LiberarRecepcao->Caption(), "&Liberar Recepção");
    script.Answer(mrYes, "Confirma a Liberação para a Recepção?");
    input::Click(d.B_LiberarRecepcao);
    ASSERT_FALSE(erros.empty());
    EXPECT_THAT(erros.back(), ::testing::HasSubstr(Alterada502));
    EXPECT_EQ(d.B_LiberarRecepcao->Caption(), "&Liberar Recepção");
    EXPECT_FALSE(d.MainTable->UpdatesPending());
  });
  EXPECT_EQ(DaOrdem(502, "PLACA_VEICULO"), "AAA1A11");
  EXPECT_EQ(DaOrdem(502, "LIBERADA_RECEPCAO"), "0");
  EXPECT_EQ(DaOrdem(502, "DATA_LIBERACAO_RECEPCAO"), "");
}

// The other deletes the order this clerk is editing: the save says so, in Portuguese, and writes nothing.
TEST_F(DoisConferentes, ASaveOfAnOrderAnotherClerkDeletedSaysItWasDeleted) {
  NaOrdem(501, [&](TF_OrdemRecebimentoDetalhe& d) {
    outro->Execute("DELETE FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 501");
    input::Retype(d.DBEdt_PlacaVeiculo, "BBB2B22");
    input::Click(d.B_Grava);
    EsperaRecusa(d, "A ordem de recebimento 501 foi excluída por outro usuário; feche a tela.", "PLACA_VEICULO",
                 "BBB2B22");
  });
  EXPECT_EQ(
      outro->QueryValue("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 501").AsInteger(),
      0);
}

// Saves of this clerk alone, one after the other in one form (a release and its reverse after a typed change) and
// across forms, are never taken for another's.
TEST_F(DoisConferentes, ThisClerksOwnSavesFollowOneAnother) {
  NaOrdem(502, [&](TF_OrdemRecebimentoDetalhe& d) {
    input::Retype(d.DBEdt_PlacaVeiculo, "CCC3C33");
    input::Click(d.B_Grava);
  });
  NaOrdem(502, [&](TF_OrdemRecebimentoDetalhe& d) {
    input::Retype(d.DBEdt_Observacoes, "PRIMEIRA");
    script.Answer(mrYes, "Confirma a Liberação para a Recepção?");
    input::Click(d.B_LiberarRecepcao);
    EXPECT_EQ(d.B_LiberarRecepcao->Caption(), "&Desativar Recepção");
    script.Answer(mrYes, "Confirma o cancelamento da Liberação para Recepção?");
    input::Click(d.B_LiberarRecepcao);
    EXPECT_EQ(d.B_LiberarRecepcao->Caption(), "&Liberar Recepção");
    input::Retype(d.DBEdt_Observacoes, "SEGUNDA");
    input::Click(d.B_Grava);
  });
  EXPECT_TRUE(erros.empty()) << erros.front();
  EXPECT_EQ(script.PendingAnswers(), 0u);
  EXPECT_EQ(DaOrdem(502, "PLACA_VEICULO"), "CCC3C33");
  EXPECT_EQ(DaOrdem(502, "OBSERVACAO"), "SEGUNDA");
  EXPECT_EQ(DaOrdem(502, "LIBERADA_RECEPCAO"), "0");
}

// The list was read before the other released 502; "&Altera" reads the order again, so the form judges the stored
// order: released, nothing of it to save, and the save writes nothing over the release.
TEST_F(DoisConferentes, AlteraShowsTheOrderAsStoredNotAsTheListReadIt) {
  outro->Execute(liberacao);
  const std::string observacao = DaOrdem(502, "OBSERVACAO");
  NaOrdem(502, [&](TF_OrdemRecebimentoDetalhe& d) {
    EXPECT_EQ(d.MainTable->FieldByName("LIBERADA_RECEPCAO")->AsInteger(), 1);
    EXPECT_EQ(d.MainTable->FieldByName("USUARIO_LIBERACAO_RECEPCAO")->AsString(), "OUTRO");
    EXPECT_EQ(d.B_LiberarRecepcao->Caption(), "&Desativar Recepção");
    EXPECT_FALSE(d.B_Grava->Enabled());
    input::Click(d.B_Grava);
  });
  EXPECT_TRUE(erros.empty());
  EXPECT_EQ(DaOrdem(502, "LIBERADA_RECEPCAO"), "1");
  EXPECT_EQ(DaOrdem(502, "USUARIO_LIBERACAO_RECEPCAO"), "OUTRO");
  EXPECT_EQ(DaOrdem(502, "OBSERVACAO"), observacao);
}

// 1 515 orders, the list open on its first rows; the other saves the plate of an order far down it; this clerk opens
// that order (read past the first rows, after the other's commit) and saves an observation: both kept.
TEST_F(DoisConferentes, AnOrderFarDownALongListIsSavedOverWhatIsStored) {
  session->StartTransaction();
  for (int id = 200001; id <= 201505; ++id)
    session->Execute("INSERT INTO KELDA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, ID_ENTIDADE, SERIE, "
                     "DATA_RECEPCAO, TIPO_RECEPCAO, FORMA_ENTRADA, NUMERO_NOTA_ENTRADA, HORA_INICIO, USUARIO_INICIO, "
                     "SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO, TIPO_DOCUMENTO, IMPRESSO, CODIGO_ALMOXARIFADO, "
                     "LIBERADA_RECEPCAO, ORIGEM, TIPO_RASTREABILIDADE, PALETIZAR, UTILIZA_SEQUENCIA_PECA_BANDA) "
                     "SELECT :ID, CODIGO_EMPRESA, ID_ENTIDADE, SERIE, DATA_RECEPCAO, TIPO_RECEPCAO, FORMA_ENTRADA, "
                     "NUMERO_NOTA_ENTRADA, HORA_INICIO, USUARIO_INICIO, SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO, "
                     "TIPO_DOCUMENTO, IMPRESSO, CODIGO_ALMOXARIFADO, LIBERADA_RECEPCAO, ORIGEM, TIPO_RASTREABILIDADE, "
                     "0, UTILIZA_SEQUENCIA_PECA_BANDA FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 501",
                     Params{{"ID", Variant(id), false}});
  session->Commit();
  TF_OrdemRecebimento& lista = *F_OrdemRecebimento;
  input::Click(lista.B_Localiza);
  ASSERT_GE(outro->QueryValue("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO").AsInteger(), 1515);
  outro->Execute("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET PLACA_VEICULO = 'DDD4D44' WHERE ID_RECEPCAO_PRODUTO = 200400");
  NaOrdem(200400, [&](TF_OrdemRecebimentoDetalhe& d) {
    EXPECT_GT(lista.MainTable->RecNo(), 500);
    input::Retype(d.DBEdt_Observacoes, "DO CONFERENTE A");
    input::Click(d.B_Grava);
  });
  EXPECT_TRUE(erros.empty()) << erros.front();
  EXPECT_EQ(DaOrdem(200400, "PLACA_VEICULO"), "DDD4D44");
  EXPECT_EQ(DaOrdem(200400, "OBSERVACAO"), "DO CONFERENTE A");
}

// Every other row the order's form saves from its copy follows the same rule: the other clerk's commit to a row
// this clerk has in edit refuses this clerk's post, and the other's value stays.
TEST_F(DoisConferentes, TheOrdersOtherRowsAreNeverWrittenOverEither) {
  struct Caso {
    const char* nome;
    TQuery* TF_OrdemRecebimentoDetalhe::*dados;
    const char* chave;
    int id;
    const char* nosso; // the column this clerk changes
    const char* tabela;
    const char* deles; // the column the other clerk changes
  };
  const Caso casos[] = {
      {"programmed item", &TF_OrdemRecebimentoDetalhe::Q_RecepcaoItemProgramado, "ID_RECEPCAO_ITEM_PROGRAMADO", 2,
       "QUANTIDADE_PROGRAMADA", "KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO", "PALETIZAR"},
      {"entry form", &TF_OrdemRecebimentoDetalhe::Q_RecepcaoFormaEntrada, "ID_RECEPCAO_FORMA_ENTRADA", 1, "PALETIZAR",
       "KELDA_VEN.RECEPCAO_FORMA_ENTRADA", "QUANTIDADE_PROGRAMADA"},
  };
  NaOrdem(502, [&](TF_OrdemRecebimentoDetalhe& d) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nome);
      TQuery& linhas = *(d.*c.dados);
      ASSERT_TRUE(linhas.Active());
      ASSERT_TRUE(linhas.Locate(c.chave, Variant(c.id)));
      const std::string onde = std::string(" FROM ") + c.tabela + " WHERE " + c.chave + " = " + std::to_string(c.id);
      const std::string antes = outro->QueryValue(std::string("SELECT NVL(") + c.nosso + ", 0)" + onde).AsString();
      linhas.Edit();
      linhas.FieldByName(c.nosso)->SetAsInteger(77);
      outro->Execute(std::string("UPDATE ") + c.tabela + " SET " + c.deles + " = 1" + onde.substr(onde.find(" WHERE")));
      bool recusado = false;
      try {
        linhas.Post();
        if (linhas.UpdatesPending())
          linhas.ApplyUpdates();
      } catch (const ERecordChanged& e) {
        recusado = true;
        EXPECT_EQ(e.DataSet, &linhas);
        EXPECT_FALSE(e.Deleted);
      }
      EXPECT_TRUE(recusado);
      if (linhas.State() == dsEdit)
        linhas.Cancel();
      linhas.CancelUpdates();
      EXPECT_EQ(outro->QueryValue(std::string("SELECT ") + c.deles + onde).AsString(), "1");
      EXPECT_EQ(outro->QueryValue(std::string("SELECT NVL(") + c.nosso + ", 0)" + onde).AsString(), antes);
    }
  });
}

} // namespace
} // namespace kelda
