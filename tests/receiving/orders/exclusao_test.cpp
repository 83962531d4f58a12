// "&Exclui" on the demo plant's orders: an order that is no longer open, or that boxes were received on, keeps
// everything; an open one takes with it what it holds of its own, and nothing is left pointing at it.
#include "receiving_fixture.h"

#include "platform/vcl/buttons.h"
#include "platform/vcl/input.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace kelda;
using namespace kelda::testing_receiving;

namespace {

class Exclusao : public ListaOrdens {
public:
  Exclusao() : ListaOrdens(Semente::Demo) {}
  // Every row that names an order, with the order it names (but the orders left out), and the returned items of
  // each returns record.
  std::string Retrato(const std::vector<int>& fora = {}) {
    std::string texto;
    for (const char* sql : {
             "SELECT ID_RECEPCAO_PRODUTO || ':' || NVL(LIBERADA_RECEPCAO, 0) || ':' || "
             "TO_CHAR(DATA_ENCERRAMENTO, 'DD/MM/YYYY HH24:MI:SS') || ':' || PLACA_VEICULO FROM "
             "KELDA_VEN.RECEPCAO_PRODUTO ORDER BY 1",
             "SELECT ID_RECEPCAO_PRODUTO || ':' || ID_RECEPCAO_ITEM_PROGRAMADO FROM "
             "KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO ORDER BY 1",
             "SELECT ID_RECEPCAO_PRODUTO || ':' || ID_RECEPCAO_FORMA_ENTRADA FROM KELDA_VEN.RECEPCAO_FORMA_ENTRADA "
             "ORDER BY 1",
             "SELECT ID_RECEPCAO_PRODUTO || ':' || ID_RECEPCAO_ITEM_RASTREADO FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO "
             "ORDER BY 1",
             "SELECT ID_RECEPCAO_PRODUTO || ':' || ID_ITEM_RECEPCAO_PRODUTO FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO "
             "ORDER BY 1",
             "SELECT ID_RECEPCAO_PRODUTO || ':' || ID_LOTE_DEVOLUCAO FROM KELDA_VEN.LOTE_DEVOLUCAO ORDER BY 1",
             "SELECT ID_LOTE_DEVOLUCAO || ':' || ID_ITEM_LOTE_DEVOLUCAO FROM KELDA_VEN.ITEM_LOTE_DEVOLUCAO ORDER BY 1",
         }) {
      for (const auto& linha : session.Query(sql).Rows) {
        const std::string valor = linha[0].AsString();
        if (std::none_of(fora.begin(), fora.end(), [&](int o) { return valor.rfind(std::to_string(o) + ":", 0) == 0; }))
          texto += valor + " ";
      }
      texto += "\n";
    }
    return texto;
  }
  // The rows of every table that name the order.
  int Apontam(int ordem) {
    const std::string id = std::to_string(ordem);
    int n = 0;
    for (const char* tabela :
         {"KELDA_VEN.RECEPCAO_PRODUTO", "KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO", "KELDA_VEN.RECEPCAO_FORMA_ENTRADA",
          "KELDA_PCP.RECEPCAO_ITEM_RASTREADO", "KELDA_VEN.ITEM_RECEPCAO_PRODUTO", "KELDA_VEN.LOTE_DEVOLUCAO"})
      n += Value(std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE ID_RECEPCAO_PRODUTO = " + id).AsInteger();
    return n;
  }
  // "&Exclui" on the order, answering Yes and then OK to the refusal expected, if any.
  void Exclui(int ordem, const char* recusa = nullptr) {
    Posiciona(ordem);
    script.Answer(mrYes, "Deseja excluir registro?");
    if (recusa != nullptr)
      script.Answer(mrOk, recusa);
    input::Click(form->B_Exclui);
  }
};

TEST_F(Exclusao, AnOrderThatIsNoLongerOpenIsNotDeleted) {
  const std::string antes = Retrato();
  const struct {
    int Ordem;
    const char* Mensagem;
  } casos[] = {
      {503, "Não é permitido excluir uma Ordem de Recebimento já liberada!"},
      {513, "Não é permitido excluir uma Ordem de Recebimento já liberada!"},
      {504, "Não é permitido excluir uma Ordem de Recebimento já encerrada!"},
      {505, "Não é permitido excluir uma Ordem de Recebimento já encerrada!"},
      {507, "Não é permitido excluir uma Ordem de Recebimento já encerrada!"},
      // A closed return says so of its returns record first.
      {509, "Não é permitido excluir uma Entrada Física de Devolução já encerrada!"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Ordem);
    Exclui(caso.Ordem, caso.Mensagem);
    ASSERT_FALSE(script.Dialogs().empty());
    EXPECT_EQ(script.Dialogs().back().Text, caso.Mensagem);
    EXPECT_EQ(script.Dialogs().back().Type, mtError);
    EXPECT_EQ(Retrato(), antes);
    EXPECT_EQ(F_OrdemRecebimentoDetalhe, nullptr);
    Posiciona(caso.Ordem);
  }
}

TEST_F(Exclusao, AnOpenOrderGoesWithWhatItHoldsOfItsOwnAndLeavesNothingPointingAtIt) {
  ASSERT_GT(Apontam(502), 1);
  ASSERT_GT(Apontam(508), 1);
  const std::string outras = Retrato({502, 508});
  for (int ordem : {502, 508}) {
    SCOPED_TRACE(ordem);
    const std::size_t vistos = script.Dialogs().size();
    Exclui(ordem);
    EXPECT_EQ(script.Dialogs().size(), vistos + 1) << UltimaMensagem(); // the question alone
    EXPECT_EQ(Apontam(ordem), 0);
    const std::vector<int> numeros = Numeros();
    EXPECT_EQ(std::count(numeros.begin(), numeros.end(), ordem), 0);
  }
  // Every other order keeps all it had: the rows gone are 502's and 508's alone.
  EXPECT_EQ(Retrato(), Retrato({502, 508}));
  EXPECT_EQ(Retrato(), outras);
}

// The order as stored decides: boxes received on an open order, a returns record with items received back, or a
// release by another clerk since the list was read keep the order and all it holds.
TEST_F(Exclusao, WhatWasReceivedOnAnOpenOrderOrAReleaseSinceTheListKeepsIt) {
  const struct {
    int Ordem;
    const char* Sql;
    const char* Mensagem;
  } casos[] = {
      {502,
       "INSERT INTO KELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
       "SEQUENCIAL_PRODUTO, NUMERO_CAIXA) SELECT 990001, 502, MIN(SEQUENCIAL_PRODUTO), '0000912001' FROM "
       "KELDA_VEN.PRODUTO",
       "Não é permitido excluir uma Ordem de Recebimento com caixas recebidas!"},
      {508,
       "INSERT INTO KELDA_VEN.ITEM_LOTE_DEVOLUCAO (ID_ITEM_LOTE_DEVOLUCAO, ID_LOTE_DEVOLUCAO, SEQUENCIAL_PRODUTO) "
       "SELECT 990002, ID_LOTE_DEVOLUCAO, (SELECT MIN(SEQUENCIAL_PRODUTO) FROM KELDA_VEN.PRODUTO) FROM "
       "KELDA_VEN.LOTE_DEVOLUCAO WHERE ID_RECEPCAO_PRODUTO = 508",
       "Não é permitido excluir uma Ordem de Recebimento com itens devolvidos recebidos!"},
      {501, "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET LIBERADA_RECEPCAO = 1 WHERE ID_RECEPCAO_PRODUTO = 501",
       "Não é permitido excluir uma Ordem de Recebimento já liberada!"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Ordem);
    Run(caso.Sql);
    const std::string antes = Retrato();
    Exclui(caso.Ordem, caso.Mensagem);
    EXPECT_EQ(UltimaMensagem(), caso.Mensagem);
    EXPECT_EQ(Retrato(), antes);
  }
}

} // namespace
