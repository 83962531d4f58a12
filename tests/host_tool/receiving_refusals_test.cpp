// "kelda-host receiving --action" presses a control only when a person at the detail form could: a hidden or
// disabled control ends the command with one line naming the action, the order and the reason, and the
// database is as it was.

#include "host_program.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;

namespace {

class ReceivingRefusals : public HostProgram {
protected:
  ReceivingRefusals() : HostProgram("receiving-refusals") { InitDemo(); }

  Outcome Action(int order, const std::string& action, const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> args = {"receiving", "--db", Db(), "--order", std::to_string(order), "--action", action};
    args.insert(args.end(), extra.begin(), extra.end());
    return Host(args);
  }
  // What any action could change on the order: its state, its programmed items, its boxes.
  std::string Estado(int order) const {
    Session session(Db());
    const std::string id = std::to_string(order);
    return session
        .QueryValue(
            "SELECT NVL(LIBERADA_RECEPCAO, 0) || '/' || NVL(TO_CHAR(DATA_ENCERRAMENTO), '-') || '/' || "
            "(SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = " +
            id + ") || '/' || (SELECT COUNT(*) FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " + id +
            ") FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " + id)
        .AsString();
  }
};

TEST_F(ReceivingRefusals, AControlAPersonCannotPressIsRefusedAndChangesNothing) {
  // Items generated once: "&Importar Itens" is then disabled.
  ASSERT_EQ(Action(501, "importar-itens", {"--destino", "1"}).Code, 0);
  // A finished order of a supplier that receives by file: the close button is disabled once the invoice closed.
  Sql("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET DATA_FIM_PROCESSO = SYSDATE, USUARIO_FIM_PROCESSO = 'ERP' WHERE "
      "ID_RECEPCAO_PRODUTO = 504");
  struct Caso {
    int ordem;
    const char* acao;
    const char* mensagem;
  };
  const Caso casos[] = {
      {501, "importar-itens",
       "kelda-host: importar-itens recusada para a ordem 501 (Aberta): \"&Importar Itens\" está desabilitado\n"},
      {504, "desfazer", "kelda-host: desfazer recusada para a ordem 504 (Finalizada): \"&"},
      // Way 4: received by the supplier's file alone, never released.
      {501, "liberar",
       "kelda-host: liberar recusada para a ordem 501 (Aberta): \"&Liberar Recepção\" está desabilitado\n"},
      {504, "desativar", "kelda-host: desativar recusada para a ordem 504 (Finalizada): \"&"},
      // Way -1: the close button is not shown at all.
      {502, "encerrar",
       "kelda-host: encerrar recusada para a ordem 502 (Aberta): \"&Encerrar Recepção\" está oculto\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.acao);
    const std::string antes = Estado(c.ordem);
    const Outcome run = Action(c.ordem, c.acao);
    EXPECT_EQ(run.Code, 1);
    EXPECT_THAT(run.Err, HasSubstr(c.mensagem));
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_EQ(Estado(c.ordem), antes);
  }
  EXPECT_THAT(Estado(501), ::testing::EndsWith("/2/0")) << "two programmed items, not four";
}

// A closed order is not edited: the item generation, which would also save its header (plate, destination), is
// not offered, and nothing of the order changes.
TEST_F(ReceivingRefusals, AClosedOrderIsNotEdited) {
  const auto cabecalho = [this](int order) {
    Session session(Db());
    return session
        .QueryValue("SELECT PLACA_VEICULO || '/' || NVL(TO_CHAR(ID_DESTINO_RECEPCAO_PRODUTO), '-') || '/' || "
                    "NVL(TO_CHAR(ID_IMPORTACAO_PRODUTO), '-') FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE "
                    "ID_RECEPCAO_PRODUTO = " +
                    std::to_string(order))
        .AsString();
  };
  for (int order : {509, 504, 506}) {
    SCOPED_TRACE(order);
    const std::string antes = Estado(order) + " " + cabecalho(order);
    const Outcome run = Action(order, "importar-itens", {"--destino", "1"});
    EXPECT_EQ(run.Code, 1) << run.Out;
    EXPECT_THAT(run.Err,
                ::testing::MatchesRegex("kelda-host: importar-itens recusada para a ordem [0-9]+ "
                                        "\\((Encerrada|Finalizada)\\): \"&Importar Itens\" está desabilitado\n"));
    EXPECT_EQ(Estado(order) + " " + cabecalho(order), antes);
  }
}

// The items of a return's bulletin are generated on their own, as the order already exists; when the detail form
// then cannot be left saved (its products must be palletized and "Paletizar" is off) the command ends in one
// line with the library's reason, the items stay generated and the order is left as it was stored.
TEST_F(ReceivingRefusals, ItemsWhoseOrderCannotBeSavedAfterwardsEndInOneLine) {
  Sql("UPDATE KELDA_VEN.PRODUTO SET PALETIZACAO_OBRIGATORIA = 1");
  Sql("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET PALETIZAR = 0 WHERE ID_RECEPCAO_PRODUTO = 508");
  Sql("DELETE FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = 508");
  const Outcome run = Action(508, "importar-itens", {"--destino", "1"});
  EXPECT_EQ(run.Code, 1) << run.Out;
  EXPECT_THAT(run.Err, ::testing::StartsWith("kelda-host: Atenção! Não é possível desmarcar \"Paletizar\""));
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  EXPECT_EQ(Estado(508), "0/-/2/0");
  Session session(Db());
  EXPECT_EQ(session
                .QueryValue("SELECT NVL(PALETIZAR, 0) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = "
                            "508")
                .AsInteger(),
            0);
}

} // namespace
