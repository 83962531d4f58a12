/*
 * Tests the error dialog's Translate against a seeded company, in a session that traces the SQL it
 * runs. A database message is shown without its code prefix and later lines, while the full text
 * is kept as the technical message, and both can be copied. A message holding the accounting
 * marker in capitals opens the inconsistency list for the staged rows instead, then clears them,
 * even when the list fails. OnModal handlers act as the user in each modal form.
 */
#include "framework/U_Erro.h"

#include "erp/routines/routines.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/query.h"
#include "platform/grid/cxgrid.h"
#include "platform/report/report.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/input.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"
#include "tests/fixtures/erp_database.h"

#include <gmock/gmock.h>

using namespace kelda;
using ::testing::HasSubstr;

namespace {

class Erro : public ::testing::Test {
protected:
  Erro() {
    // Company 1 becomes the current company, and its name is what the list and its report show in
    // capitals.
    erp.session.SetCurrentCompany(Variant(1));
    erp.Run("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Modelo')");
  }

  void Inconsistencia(const std::string& documento) {
    erp::StageAccountingInconsistency(erp.session, {1, 46000, "NF-" + documento, "NFE", documento, "Conta sem rateio"});
  }
  int Linhas(const char* tabela) {
    return erp.Value(std::string("select count(*) from kelda_fis.") + tabela).AsInteger();
  }
  // Searches the session's trace, so a test can tell whether Translate ran a statement holding
  // this text.
  bool Executou(const std::string& trecho) const {
    for (const TraceEntry& e : erp.session.Trace())
      if (e.Sql->find(trecho) != std::string::npos)
        return true;
    return false;
  }

  fixtures::ErpDatabase erp;
  Owned<TF_Erro> dialogo{Create<TF_Erro>(nullptr)};
  TInteractionScript script;
};

TEST_F(Erro, ShowsTheDatabaseMessageAndCopiesBothMessages) {
  std::string mostrado;
  script.OnModal("TF_Erro", [&](TCustomForm&) {
    mostrado = dialogo->Memo1->Text();
    input::Click(dialogo->SpeedButton1);
  });
  EDatabaseError erro("ORA-20001: Pedido já faturado\nORA-06512: at line 3");
  dialogo->Translate(nullptr, erro);

  // Only the text after the code prefix, up to the first line break, is shown.
  EXPECT_EQ(mostrado, "Pedido já faturado");
  EXPECT_EQ(dialogo->sMensagemTecnica, "ORA-20001: Pedido já faturado\nORA-06512: at line 3");
  EXPECT_EQ(script.ModalForms(), std::vector<std::string>{"TF_Erro"});
  EXPECT_EQ(dialogo->ModalResult(), mrOk);

  dialogo->Copiarinformaestcnicas1->Click();
  // The copy joins the shown and the technical messages under headers, each ending in CRLF; the
  // technical one keeps its own line break.
  EXPECT_EQ(Clipboard()->AsText, "****** Mensagem Exibida ******\r\nPedido já faturado\r\n\r\n"
                                 "****** Mensagem Técnica ******\r\n"
                                 "ORA-20001: Pedido já faturado\nORA-06512: at line 3\r\n");
}

TEST_F(Erro, TheAccountingMarkerIsMatchedWithItsCase) {
  // The marker is matched only as "CTB_ONLINE", so this lowercase message takes the plain path:
  // the message is shown and grava_inconsistencia is never run.
  script.OnModal("TF_Erro", [&](TCustomForm&) { input::Key(dialogo->Memo1, VK_RETURN); }); // "Fechar"
  EDatabaseError erro("ORA-20100: ctb_online recusou o lançamento");
  dialogo->Translate(nullptr, erro);
  EXPECT_EQ(dialogo->Memo1->Text(), "ctb_online recusou o lançamento");
  EXPECT_FALSE(Executou("grava_inconsistencia"));
}

TEST_F(Erro, WithoutTheDatabaseTheRawMessageIsShown) {
  erp.database.SetHandle(static_cast<Session*>(nullptr)); // the connection broke
  script.OnModal("TF_Erro", [&](TCustomForm&) { input::Click(dialogo->SpeedButton1); });
  EDatabaseError erro("ORA-03113: end-of-file on communication channel");
  dialogo->Translate(nullptr, erro);
  // With the session handle gone, the whole text, code prefix included, is both shown and kept.
  EXPECT_EQ(dialogo->Memo1->Text(), "ORA-03113: end-of-file on communication channel");
  EXPECT_EQ(dialogo->sMensagemTecnica, "ORA-03113: end-of-file on communication channel");
}

TEST_F(Erro, AnAccountingErrorListsTheInconsistenciesThenClearsThem) {
  Inconsistencia("1001");
  Inconsistencia("1002");
  int linhas = -1;
  std::string empresa, periodo, rodape;
  // The list, not TF_Erro, is the only modal form. It gets both staged rows, the company name in
  // capitals with the accented í left as it was, a period in dd/mm/yyyy a dd/mm/yyyy form and the
  // row count in its footer.
  script.OnModal("TF_ProcessarContabilizacaoInconsistencia", [&](TCustomForm& form) {
    auto& lista = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
    linhas = lista.Q_Inconsistencia->RecordCount();
    empresa = lista.sEmpresaContabil;
    periodo = lista.sPeriodoContabil;
    rodape = lista.TotalRodape();
    input::Key(&form, VK_ESCAPE);
  });
  EDatabaseError erro("ORA-20200: CTB_ONLINE: lançamento contábil inconsistente");
  dialogo->Translate(nullptr, erro);

  EXPECT_EQ(script.ModalForms(), std::vector<std::string>{"TF_ProcessarContabilizacaoInconsistencia"});
  EXPECT_EQ(linhas, 2);
  EXPECT_EQ(empresa, "FRIGORíFICO MODELO");
  EXPECT_THAT(periodo, ::testing::MatchesRegex("[0-9]{2}/[0-9]{2}/[0-9]{4} a [0-9]{2}/[0-9]{2}/[0-9]{4}"));
  EXPECT_EQ(rodape, "Total:2");
  // After the list closes, both the recorded and the staged tables are empty.
  EXPECT_EQ(Linhas("inconsistencia_contabilizacao"), 0);
  EXPECT_EQ(Linhas("inconsistencia_pendente"), 0);
  EXPECT_TRUE(dialogo->sMensagemTecnica.empty()); // the raw text is never shown
}

TEST_F(Erro, AnAccountingErrorWithNothingRecordedShowsNothingAndStillClears) {
  // Clearing the trace leaves only what Translate runs. The check therefore sees
  // zera_inconsistencia called even though nothing was staged and no form was shown.
  erp.session.ClearTrace();
  EDatabaseError erro("CTB_ONLINE");
  dialogo->Translate(nullptr, erro);
  EXPECT_TRUE(script.ModalForms().empty());
  EXPECT_TRUE(Executou("zera_inconsistencia"));
}

TEST_F(Erro, TheClearingBlockAlsoRunsWhenTheListFails) {
  Inconsistencia("1003");
  script.OnModal("TF_ProcessarContabilizacaoInconsistencia",
                 [&](TCustomForm&) { throw EDatabaseError("ORA-01013: user requested cancel"); });
  EDatabaseError erro("CTB_ONLINE");
  // The list's exception reaches the caller, yet the recorded rows are still cleared.
  try {
    dialogo->Translate(nullptr, erro);
    FAIL() << "the failure of the list goes on to the caller";
  } catch (const EDatabaseError& e) {
    EXPECT_THAT(e.Message, HasSubstr("ORA-01013"));
  }
  EXPECT_EQ(Linhas("inconsistencia_contabilizacao"), 0);
}

TEST_F(Erro, TheInconsistencyListShowsItsColumnsAndReportsTheRows) {
  Inconsistencia("2001");
  // The recording procedure is run here by hand, since Translate is not involved and the list is
  // built directly.
  erp.Run("BEGIN KELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
  auto lista = CreateOwned<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
  EXPECT_EQ(lista->Caption(), "Inconsistências Contábeis");
  std::vector<std::string> titulos;
  for (int i = 0; i < lista->cxGrid1DBTableView1->ColumnCount(); ++i) {
    const TcxGridDBColumn* coluna = lista->cxGrid1DBTableView1->Columns(i);
    titulos.push_back(coluna->Caption() + "=" + coluna->FieldName());
    EXPECT_EQ(coluna->HeaderAlignment(), taCenter);
  }
  EXPECT_THAT(titulos, ::testing::ElementsAre("Empresa=CODIGO_EMPRESA", "Data=DATA", "Chave=CHAVE", "Espécie=ESPECIE",
                                              "Documento=DOCUMENTO", "Descrição=DESCRICAO"));
  // The prepared report fits on one page. That page holds the title, the company in capitals, the
  // row's key, document and description, and the page header and footer texts.
  lista->Relatorio->Prepare();
  ASSERT_EQ(lista->Relatorio->PageCount(), 1);
  const TPreparedPage& pagina = lista->Relatorio->Page(1);
  for (const char* texto : {"Relação Inconsistências Contabilização", "FRIGORíFICO MODELO", "NF-2001", "2001",
                            "Conta sem rateio", "Kelda - Sistemas Corporativos - RB", "Emissão:", "Pag.:"})
    EXPECT_NE(pagina.FindText(texto), nullptr) << texto;
}

} // namespace
