/*
 * Tests of the order detail form's "&Liberar Recepção" and "&Encerrar Recepção" buttons and their
 * reverses, run against a database seeded by `DetalheAberto` from `Semente::Base`. Each fixture
 * adds its own rows, in its constructor (and, for `Encerramento`, after the base `SetUp`), through
 * `Insere` and `Run`. A test opens an order with `Abre` and queues its dialog answers on `script`
 * before it calls the click handler directly. It then checks the stored columns through `DaOrdem`,
 * `Conta` and `Texto`, and the form through captions, `Enabled` and `Lista()`. Database failures
 * are injected per table and operation with `erp::InjectFailure` and must be cleared with
 * `erp::ClearInjectedFailures` before the checks, or those checks would also fail.
 */
#include "detalhe_fixture.h"
#include "linhas.h"

#include "erp/routines/failures.h"
#include "erp/routines/receiving_routines.h"
#include "platform/db/fields.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/input.h"

#include <gmock/gmock.h>

using namespace kelda;
using namespace kelda::testing_receiving;
using ::testing::HasSubstr;

namespace {

using D = TF_OrdemRecebimentoDetalhe;

// A sale's return bulletin with physical reception and the returns record of its order, received by carrier 1 on
// the order's day; closed or not.
void Devolucao(Session& session, int lote, int boletim, int ordem, int cliente, int dias, bool encerrado) {
  // `dias` dates both rows back from today, the bulletin one day before the returns record: with
  // `dias` = 1 the bulletin is dated TRUNC(SYSDATE) - 2 and the record TRUNC(SYSDATE) - 1.
  const std::string d = std::to_string(dias);
  // Operation 'P' and GERA_RECEPCAO_FISICA = 1 make this the bulletin whose physical reception the
  // order records.
  session.Execute("INSERT INTO KELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, DATA, "
                  "CODIGO_CLIENTE, OPERACAO, GERA_RECEPCAO_FISICA) VALUES (" +
                  std::to_string(boletim) + ", 1, TRUNC(SYSDATE) - " + d + " - 1, " + std::to_string(cliente) +
                  ", 'P', 1)");
  // The returns record points at the order through ID_RECEPCAO_PRODUTO. When `encerrado` is set it
  // is closed `dias` days ago by user 'RECEPCAO'; otherwise both closing columns stay NULL.
  session.Execute("INSERT INTO KELDA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, DATA, ID_BOLETIM_OCORRENCIA_DEV, "
                  "CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO, DATA_ENCERRAMENTO, USUARIO_ENCERRAMENTO, "
                  "ID_RECEPCAO_PRODUTO, GERADO_AUTOMATICAMENTE) VALUES (" +
                  std::to_string(lote) + ", TRUNC(SYSDATE) - " + d + ", " + std::to_string(boletim) + ", " +
                  std::to_string(cliente) + ", 1, 'IKS4B21', " + (encerrado ? "SYSDATE - " + d : "NULL") + ", " +
                  (encerrado ? "'RECEPCAO'" : "NULL") + ", " + std::to_string(ordem) + ", 0)");
}

// Release and its reverse, on Boa Vista's slaughter order 502 with its two programmed cuts, Boa Vista's 514
// without items, Carnes do Sul's released 503 read by its labels with the data of its processed import 1 (one of
// its two expected boxes read so far) and Serra Gaúcha's return 508 with its returns record.
class Liberacao : public DetalheAberto {
public:
  // The import is inserted with status 'I' and waybill 11 before order 503's labels refer to it,
  // and item 3 of 503 is its only programmed item.
  Liberacao() : DetalheAberto(Semente::Base) {
    Insere(session, LinhaOrdemAbate{.formasEntrada = false});
    Insere(session, LinhaItemProgramado{.id = 1, .ordem = 502, .produto = 5, .forma = "B"});
    Insere(session, LinhaItemProgramado{.id = 2, .ordem = 502, .produto = 6, .destino = 2, .forma = "M"});
    Insere(session, LinhaRemessaSemTransportadora{});
    Insere(session, LinhaRomaneio{.sequencial = 11});
    Insere(session, LinhaImportacao{.id = 1, .status = "I", .romaneio = 11, .fornecedor = 202, .layout = 2});
    Insere(session, LinhaOrdemEtiquetas{.importacao = 1});
    Insere(session, LinhaItemProgramado{.id = 3, .ordem = 503});
    InsereArquivoCarnesDoSul(session);
    // Two announced boxes, 0000088101 and 0000088102, in file 1 of the import, each a quantity of
    // one.
    Run("INSERT INTO KELDA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO, "
        "ID_CONSISTENCIA_ITEM_RECEPCAO, CODIGO_PRODUTO_ARQUIVO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, "
        "PESO_LIQUIDO) SELECT 1, 1, 1, 'PIC10', 1, '0000088101', 1, 20.1 FROM DUAL "
        "UNION ALL SELECT 2, 1, 2, 'PIC10', 1, '0000088102', 1, 19.9 FROM DUAL");
    // The two expected labels of document 88001: the first is already linked to received item 3
    // and the second is still unread (NULL), which gives "one of its two expected boxes read so
    // far".
    Run("INSERT INTO KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, CODIGO_EMPRESA_ORIGEM, "
        "CODIGO_EMPRESA_DESTINO, SEQUENCIAL_ROMANEIO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, TIPO_MOVIMENTO, "
        "ESPECIE_MOVIMENTO, QUANTIDADE, NUMERO_DOCUMENTO, SERIE, CODIGO_SIF, ID_ITEM_RECEPCAO_PRODUTO) "
        "SELECT 1, 1, 1, 11, '0000088101', 1, 20.1, 106, 'IMP', 1, 88001, 1, '2890', 3 FROM DUAL "
        "UNION ALL SELECT 2, 1, 1, 11, '0000088102', 1, 19.9, 106, 'IMP', 1, 88001, 1, '2890', NULL FROM DUAL");
    // The received box behind label 1, on order 503 with entry form 'L'.
    Run("INSERT INTO KELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
        "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, PESO, CODIGO_ALMOXARIFADO, FORMA_ENTRADA) "
        "VALUES (3, 503, 1, '0000088101', 1, 20.1, 10, 'L')");
    Insere(session, LinhaDevolucaoAberta{});
    Insere(session, LinhaItemProgramado{.id = 5, .ordem = 508});
    // Returns record 1 of bulletin 31 for client 101, one day old and still open, linked to order
    // 508.
    Devolucao(session, 1, 31, 508, 101, 1, false);
  }
};

// Both presses call the handler directly, each after its confirmation is queued, so the same form
// is judged before and after the release.
TEST_F(Liberacao, ReleasingWritesTheDateUserAndFlagAndCancellingClearsThem) {
  D& d = Abre(502);
  ASSERT_EQ(d.B_LiberarRecepcao->Caption(), "&Liberar Recepção");
  script.Answer(mrYes, "Confirma a Liberação para a Recepção?");
  d.B_LiberarRecepcaoClick(d.B_LiberarRecepcao);
  EXPECT_EQ(DaOrdem(502, "LIBERADA_RECEPCAO"), "1");
  EXPECT_EQ(DaOrdem(502, "USUARIO_LIBERACAO_RECEPCAO"), "KELDA");
  // The release date must fall within the last day; the test does not compare it exactly.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 502 "
                  "AND DATA_LIBERACAO_RECEPCAO > SYSDATE - 1"),
            1);
  EXPECT_EQ(d.B_LiberarRecepcao->Caption(), "&Desativar Recepção");
  EXPECT_FALSE(d.DBCkBPaletizar->Enabled());
  EXPECT_FALSE(d.B_Grava->Enabled()) << "a released order is no longer edited";
  // The release leaves the list in edit and its SITUACAO still "Aberta", since the list is not
  // read again.
  EXPECT_EQ(Lista().State(), dsEdit);
  EXPECT_EQ(Campo("SITUACAO"), "Aberta") << "the list is not reread by a release";

  // A second press on the same button, now captioned "&Desativar Recepção", asks a different
  // question and clears all three release columns.
  script.Answer(mrYes, "Confirma o cancelamento da Liberação para Recepção?");
  d.B_LiberarRecepcaoClick(d.B_LiberarRecepcao);
  EXPECT_EQ(DaOrdem(502, "LIBERADA_RECEPCAO"), "0");
  EXPECT_EQ(DaOrdem(502, "USUARIO_LIBERACAO_RECEPCAO"), "");
  EXPECT_EQ(DaOrdem(502, "DATA_LIBERACAO_RECEPCAO"), "");
  EXPECT_EQ(d.B_LiberarRecepcao->Caption(), "&Liberar Recepção");
  EXPECT_TRUE(d.DBCkBPaletizar->Enabled());
  EXPECT_TRUE(d.B_Grava->Enabled());
  // Zero pending answers shows that both confirmations were asked and used.
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

// Answering No to the confirmation leaves the flag, the caption and the save button exactly as
// they were opened.
TEST_F(Liberacao, ANoChangesNothing) {
  D& d = Abre(502);
  script.Answer(mrNo, "Confirma a Liberação para a Recepção?");
  d.B_LiberarRecepcaoClick(d.B_LiberarRecepcao);
  EXPECT_EQ(DaOrdem(502, "LIBERADA_RECEPCAO"), "0");
  EXPECT_EQ(d.B_LiberarRecepcao->Caption(), "&Liberar Recepção");
  EXPECT_TRUE(d.B_Grava->Enabled());
}

TEST_F(Liberacao, RefusedWithoutItemsAndForATracedProductThatIsNotProgrammed) {
  // 514 has neither programmed nor non-programmed items.
  D& semItens = Abre(514);
  // No confirmation is queued for 514; the click itself must throw `Exception` with the
  // missing-items message.
  try {
    semItens.B_LiberarRecepcaoClick(semItens.B_LiberarRecepcao);
    FAIL() << "released";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "OPERAÇÃO NÃO PERMITIDA! É obrigatório informar ao menos um item programado ou um item não "
                         "programado.");
  }
  EXPECT_EQ(DaOrdem(514, "LIBERADA_RECEPCAO"), "0");

  // 502 traces finished products, one of picanha, which it does not program.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET TIPO_RASTREABILIDADE = 'P' WHERE ID_RECEPCAO_PRODUTO = 502");
  // The traced row names product 1 on 502, while the order's programmed items are products 5 and
  // 6. The release is refused naming that product, and the flag stays 0.
  Run("INSERT INTO KELDA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO, "
      "SEQUENCIAL_PRODUTO, SIF, ORIGEM) VALUES (90, 502, 1, 3456, 'M')");
  D& d = Abre(502);
  script.Answer(mrYes, "Confirma a Liberação para a Recepção?");
  try {
    d.B_LiberarRecepcaoClick(d.B_LiberarRecepcao);
    FAIL() << "released";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message,
              "OPERAÇÃO NÃO PERMITIDA! É obrigatório informar o produto ( PICANHA BOVINA RESFRIADA ) nos itens "
              "programados.Pois o mesmo se encontra nos produtos rastreados!");
  }
  EXPECT_EQ(DaOrdem(502, "LIBERADA_RECEPCAO"), "0");
}

// 503 is seeded released, so it is set back to 0 here. With the import at status 'D', the queued
// mrOk meets the supplier warning and the click ends in `EAbort`.
TEST_F(Liberacao, SupplierChecksOfAPurchaseReceivedByReader) {
  // 503's supplier receives by its label with the imported file's data: the import must be processed.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET LIBERADA_RECEPCAO = 0 WHERE ID_RECEPCAO_PRODUTO = 503");
  Run("UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'D' WHERE ID_IMPORTACAO_PRODUTO = 1");
  D& d = Abre(503);
  script.Answer(mrYes, "Confirma a Liberação para a Recepção?");
  script.Answer(mrOk, "O fornecedor 202 está configurado para Recepcionar Materiais/Produtos pela Etiqueta  do "
                      "Fornecedor usando dados do arquivo, e o arquivo não foi importado! Para prosseguir, realize "
                      "a importação do arquivo");
  EXPECT_THROW(d.B_LiberarRecepcaoClick(d.B_LiberarRecepcao), EAbort);
  EXPECT_EQ(DaOrdem(503, "LIBERADA_RECEPCAO"), "0");

  // Processed, but every label of the document already received: a purchase read by the reader needs one.
  Run("UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'I' WHERE ID_IMPORTACAO_PRODUTO = 1");
  // With the import processed but both labels of document 88001 linked to a received item, no
  // label is left to read, so the reader refusal follows.
  Run("UPDATE KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO SET ID_ITEM_RECEPCAO_PRODUTO = 3 WHERE NUMERO_DOCUMENTO = 88001");
  script.Answer(mrYes, "Confirma a Liberação para a Recepção?");
  script.Answer(mrOk, "OPERAÇÃO NÃO PERMITIDA! Para Ordem de Recebimento de Compra de Produtos e que possuem itens "
                      "com forma de entrada leitor, é obrigatório a importação do arquivo de etiquetas. Por favor, "
                      "verifique!");
  EXPECT_THROW(d.B_LiberarRecepcaoClick(d.B_LiberarRecepcao), EAbort);

  // Freeing label 2 leaves one unread label, and the same form now releases 503.
  Run("UPDATE KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO SET ID_ITEM_RECEPCAO_PRODUTO = NULL "
      "WHERE ID_CONSISTENCIA_ITEM_RECEPCAO = 2");
  script.Answer(mrYes, "Confirma a Liberação para a Recepção?");
  d.B_LiberarRecepcaoClick(d.B_LiberarRecepcao);
  EXPECT_EQ(DaOrdem(503, "LIBERADA_RECEPCAO"), "1");
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

// Order 901 is seeded released and closed. Cancelling is confirmed, but it is then refused with an
// mtError dialog and `EAbort`, and both the flag and the caption stay.
TEST_F(Liberacao, CancellingIsRefusedOnceTheOrderIsClosed) {
  Insere(session, LinhaOrdem{.id = 901, .liberada = true, .encerrada = true});
  D& d = Abre(901);
  ASSERT_EQ(d.B_LiberarRecepcao->Caption(), "&Desativar Recepção");
  script.Answer(mrYes, "Confirma o cancelamento da Liberação para Recepção?");
  script.Answer(mrOk,
                "Atenção! Recepção encontra-se Encerrada, não é permitido Desativar Recepção. Por favor, verifique!");
  EXPECT_THROW(d.B_LiberarRecepcaoClick(d.B_LiberarRecepcao), EAbort);
  EXPECT_EQ(script.Dialogs().back().Type, mtError);
  EXPECT_EQ(DaOrdem(901, "LIBERADA_RECEPCAO"), "1");
  EXPECT_EQ(d.B_LiberarRecepcao->Caption(), "&Desativar Recepção");
}

// Order 508 carries the open returns record from the fixture, which must still be there after the
// failure.
TEST_F(Liberacao, ADatabaseErrorLeavesTheOrderAsSavedAndIsShown) {
  D& d = Abre(508);
  // The header's save before the release passes; the release's own update is refused.
  erp::InjectFailure(session, "KELDA_VEN.RECEPCAO_PRODUTO", erp::Operation::Update, 1, "registro bloqueado");
  script.Answer(mrYes, "Confirma a Liberação para a Recepção?");
  // The mrOk answers the error dialog that shows the database message before `EDatabaseError`
  // leaves the handler.
  script.Answer(mrOk);
  EXPECT_THROW(d.B_LiberarRecepcaoClick(d.B_LiberarRecepcao), EDatabaseError);
  ASSERT_FALSE(script.Dialogs().empty());
  EXPECT_EQ(script.Dialogs().back().Type, mtError);
  EXPECT_THAT(script.Dialogs().back().Text, HasSubstr("registro bloqueado"));
  EXPECT_EQ(DaOrdem(508, "LIBERADA_RECEPCAO"), "0");
  EXPECT_EQ(DaOrdem(508, "DATA_LIBERACAO_RECEPCAO"), "");
  // The form's field is back to 0 and the list is still in edit, so nothing of the failed release
  // is kept on screen.
  EXPECT_EQ(Campo("LIBERADA_RECEPCAO"), "0") << "the form shows the order as it is stored";
  EXPECT_EQ(Lista().State(), dsEdit);
  EXPECT_EQ(d.B_LiberarRecepcao->Caption(), "&Liberar Recepção");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.LOTE_DEVOLUCAO WHERE ID_RECEPCAO_PRODUTO = 508"), 1);
}

// Closing from the supplier's file and undoing it. Serra Alta's file for order 501 (NF-e 45871) announced three
// boxes: two of picanha and one of contrafilé, both programmed for the reader into the cold chamber; 501 is
// palletised. Order 504, closed from its file, keeps its two boxes; Litoral Norte's return 509 is closed with its
// returns record of two boxes.
class Encerramento : public DetalheAberto {
public:
  // Order 504 is closed five days ago with boxes 1 and 2. Return order 509 is closed seven days
  // ago, and its returns record 2 holds two boxes of product 4, six units each.
  Encerramento() : DetalheAberto(Semente::Base) {
    Insere(session, LinhaCompraNfe45871{.paletizar = true});
    Insere(session, LinhaOrdem{.id = 504, .nota = 45870, .liberada = true, .encerrada = true, .dias = 5});
    Run("INSERT INTO KELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
        "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, PESO, CODIGO_ALMOXARIFADO, FORMA_ENTRADA) "
        "SELECT 1, 504, 1, '0000045801', 1, 20.3, 10, 'L' FROM DUAL "
        "UNION ALL SELECT 2, 504, 1, '0000045802', 1, 19.5, 10, 'L' FROM DUAL");
    Insere(session, LinhaDevolucaoEncerrada{});
    Devolucao(session, 2, 32, 509, 103, 7, true);
    Run("INSERT INTO KELDA_VEN.ITEM_LOTE_DEVOLUCAO (ID_ITEM_LOTE_DEVOLUCAO, ID_LOTE_DEVOLUCAO, SEQUENCIAL_PRODUTO, "
        "NUMERO_CAIXA, QUANTIDADE, PESO, CODIGO_ALMOXARIFADO, ID_DESTINO_DEVOLUCAO, CODIGO_SIF) "
        "SELECT 1, 2, 4, '0000031001', 6, 4800, 10, 1, 1234 FROM DUAL "
        "UNION ALL SELECT 2, 2, 4, '0000031002', 6, 4800, 10, 1, 1234 FROM DUAL");
  }
  // Rows added after the base `SetUp`. Programmed item 91 (product 1, destination 1, no date) and
  // item 92 (product 2, destination 4, dated today) are both entry form 'L' into warehouse 10.
  // Then come the three labels of document 45871.
  void SetUp() override {
    DetalheAberto::SetUp();
    Run("INSERT INTO KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO (ID_RECEPCAO_ITEM_PROGRAMADO, ID_RECEPCAO_PRODUTO, "
        "SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, ID_DESTINO_RECEPCAO_PRODUTO, FORMA_ENTRADA, DATA_RECEPCAO) "
        "SELECT 91, 501, 1, 10, 1, 'L', NULL FROM DUAL UNION ALL SELECT 92, 501, 2, 10, 4, 'L', TRUNC(SYSDATE) FROM "
        "DUAL");
    // Two labels of product 1 and one of product 2. A close writes one box for each label.
    Etiqueta(901, "0000045901", 1, "20.5");
    Etiqueta(902, "0000045902", 1, "19.8");
    Etiqueta(903, "0000045903", 2, "25.1");
  }
  // An expected label of document 45871, series 1, SIF '2345'. Its tare totals 0.6, it was
  // produced three days ago and it is valid for 27 days more; the caller gives the weight as SQL
  // text.
  void Etiqueta(int id, const std::string& caixa, int produto, const std::string& peso) {
    Run("INSERT INTO KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, CODIGO_EMPRESA_DESTINO, "
        "NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, TARA_TOTAL, TARA_EMBALAGEM, TARA_CAIXA, DATA_PRODUCAO, "
        "DATA_VALIDADE, NUMERO_DOCUMENTO, SERIE, CODIGO_SIF) VALUES (" +
        std::to_string(id) + ", 1, '" + caixa + "', " + std::to_string(produto) + ", " + peso +
        ", 1, 0.6, 0.1, 0.5, TRUNC(SYSDATE) - 3, TRUNC(SYSDATE) + 27, 45871, 1, '2345')");
  }
  // Counts the received boxes of an order, 501 unless another is named.
  int Caixas(int ordem = 501) {
    return Conta("SELECT COUNT(*) FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " +
                 std::to_string(ordem));
  }
  // Counts log rows keyed by order '501' in process 'RECEPCAO', so rows for other orders never
  // count.
  int Registros() {
    return Conta("SELECT COUNT(*) FROM KELDA.LOG_LEITURA_ETIQUETA WHERE CHAVE = '501' AND PROCESSO = 'RECEPCAO'");
  }
  // Queues the close confirmation, then presses the button through its handler.
  void Encerra(D& d) {
    script.Answer(mrYes, "Confirma o Encerramento para da Recepção?");
    d.B_EncerrarRecepcaoClick(d.B_EncerrarRecepcao);
  }
  void ConfirmaDesfazer() { script.Answer(mrYes, "Deseja \"desfazer\" o Encerramento da Recepção?"); }
};

// Each of the three labels becomes a distinct box. The checks then cover the closed header, the
// list read again, the captions, and no transaction left open.
TEST_F(Encerramento, WritesOneReceivedBoxPerExpectedLabelAndClosesTheOrder) {
  D& d = Abre(501);
  ASSERT_TRUE(d.B_EncerrarRecepcao->Visible());
  ASSERT_EQ(d.B_EncerrarRecepcao->Caption(), "&Encerrar Recepção");
  Encerra(d);
  EXPECT_EQ(Caixas(), 3);
  EXPECT_EQ(Conta("SELECT COUNT(DISTINCT NUMERO_CAIXA) FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO "
                  "WHERE ID_RECEPCAO_PRODUTO = 501"),
            3);
  // The box takes the label's weights and dates and the header's warehouse, entry form and document.
  EXPECT_EQ(Texto("SELECT SEQUENCIAL_PRODUTO || '/' || PESO || '/' || TARA_TOTAL || '/' || CODIGO_ALMOXARIFADO || '/' "
                  "|| FORMA_ENTRADA || '/' || USUARIO || '/' || ID_DESTINO_RECEPCAO_PRODUTO || '/' || SIF || '/' || "
                  "NUMERO_NOTA_ENTRADA || '/' || TO_CHAR(DATA_PRODUCAO, 'DD/MM/YYYY') || '/' || "
                  "TO_CHAR(DATA_RECEPCIONADA, 'DD/MM/YYYY') FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO "
                  "WHERE NUMERO_CAIXA = '0000045903'"),
            "2/25.1/.6/10/L/KELDA/4/2345/45871/" + Texto("SELECT TO_CHAR(TRUNC(SYSDATE) - 3, 'DD/MM/YYYY') FROM DUAL") +
                "/" + Texto("SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') FROM DUAL"));
  // Label 901 is product 1, so it takes item 91's destination 1.
  EXPECT_EQ(Texto("SELECT ID_DESTINO_RECEPCAO_PRODUTO FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO "
                  "WHERE NUMERO_CAIXA = '0000045901'"),
            "1")
      << "an item without its own date takes the order's";
  EXPECT_EQ(Registros(), 3) << "the company logs every label read";
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA.LOG_LEITURA_ETIQUETA WHERE CODBAR = '0000045902' AND USUARIO = 'KELDA'"),
            1);
  EXPECT_EQ(DaOrdem(501, "LIBERADA_RECEPCAO"), "1");
  EXPECT_EQ(DaOrdem(501, "USUARIO_ENCERRAMENTO"), "KELDA");
  EXPECT_EQ(DaOrdem(501, "USUARIO_LIBERACAO_RECEPCAO"), "KELDA");
  EXPECT_NE(DaOrdem(501, "DATA_ENCERRAMENTO"), "");
  // The list was reread: the form shows the closed order, still on it, and offers the undo at once.
  EXPECT_EQ(Campo("ID_RECEPCAO_PRODUTO"), "501");
  EXPECT_EQ(Campo("SITUACAO"), "Encerrada");
  // The status text is painted in the colour the form gives the "Encerramento" band.
  EXPECT_EQ(d.DBText_SituacaoRecebimento->Color(), form->CorBanda("Encerramento"));
  EXPECT_EQ(d.B_EncerrarRecepcao->Caption(), "&Desfazer Encerramento");
  EXPECT_EQ(d.B_LiberarRecepcao->Caption(), "&Desativar Recepção");
  EXPECT_FALSE(d.B_Grava->Enabled());
  EXPECT_EQ(Lista().State(), dsEdit);
  EXPECT_FALSE(session.InTransaction());
}

// With the company's label-log flag at 0 the close still writes its three boxes, but no log rows.
TEST_F(Encerramento, WithoutTheLogParameterNoLogRowIsWritten) {
  Run("UPDATE KELDA_VEN.PARAMETROS SET ATIVA_CONTROLE_LOG_ETIQUETA = 0 WHERE CODIGO_EMPRESA = 1");
  D& d = Abre(501);
  Encerra(d);
  EXPECT_EQ(Caixas(), 3);
  EXPECT_EQ(Registros(), 0);
}

TEST_F(Encerramento, AFailureAtAnyBoxLeavesNothingWrittenAndASecondCloseWritesEachBoxOnce) {
  struct Falha {
    const char* Tabela;
    erp::Operation Operacao;
    int Permitidas;
  };
  // The four cases fail the first box insert (0 allowed), the third box (2 allowed), the second
  // log row (1 allowed), and the header update after one update has passed.
  const Falha falhas[] = {{"KELDA_VEN.ITEM_RECEPCAO_PRODUTO", erp::Operation::Insert, 0},
                          {"KELDA_VEN.ITEM_RECEPCAO_PRODUTO", erp::Operation::Insert, 2},
                          {"KELDA.LOG_LEITURA_ETIQUETA", erp::Operation::Insert, 1},
                          {"KELDA_VEN.RECEPCAO_PRODUTO", erp::Operation::Update, 1}};
  for (const Falha& falha : falhas) {
    SCOPED_TRACE(std::string(falha.Tabela) + " after " + std::to_string(falha.Permitidas));
    // The form is opened again on each pass, so every case starts from the order as stored.
    D& d = Abre(501);
    erp::InjectFailure(session, falha.Tabela, falha.Operacao, falha.Permitidas, "disco cheio");
    script.Answer(mrYes, "Confirma o Encerramento para da Recepção?");
    EXPECT_THROW(d.B_EncerrarRecepcaoClick(d.B_EncerrarRecepcao), EDatabaseError);
    // The injection is cleared before the checks: no box, no log row, no closing date and no
    // release survive, and no transaction is left open.
    erp::ClearInjectedFailures(session);
    EXPECT_EQ(Caixas(), 0);
    EXPECT_EQ(Registros(), 0);
    EXPECT_EQ(DaOrdem(501, "DATA_ENCERRAMENTO"), "");
    EXPECT_EQ(DaOrdem(501, "LIBERADA_RECEPCAO"), "0");
    EXPECT_TRUE(Lista().FieldByName("DATA_ENCERRAMENTO")->IsNull()) << "the form shows the order as stored";
    EXPECT_EQ(Lista().State(), dsEdit);
    EXPECT_EQ(d.B_EncerrarRecepcao->Caption(), "&Encerrar Recepção");
    EXPECT_FALSE(session.InTransaction());
  }
  // A clean close after all the failures writes exactly three distinct boxes and three log rows,
  // so nothing from the failed runs is doubled.
  D& d = Abre(501);
  Encerra(d);
  EXPECT_EQ(Caixas(), 3);
  EXPECT_EQ(Conta("SELECT COUNT(DISTINCT NUMERO_CAIXA) FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO "
                  "WHERE ID_RECEPCAO_PRODUTO = 501"),
            3);
  EXPECT_EQ(Registros(), 3);
}

TEST_F(Encerramento, ALabelWithoutADestinationIsRefusedBeforeAnythingIsWritten) {
  // Product 3 has no programmed item on 501. The close must show a dialog naming it and throw
  // `EAbort` before any box or log row is written.
  Etiqueta(904, "0000045904", 3, "18.0"); // costela: not programmed on the order
  D& d = Abre(501);
  script.Answer(mrYes, "Confirma o Encerramento para da Recepção?");
  script.Answer(mrOk);
  EXPECT_THROW(d.B_EncerrarRecepcaoClick(d.B_EncerrarRecepcao), EAbort);
  ASSERT_FALSE(script.Dialogs().empty());
  EXPECT_THAT(script.Dialogs().back().Text, HasSubstr("2001 - COSTELA SUINA"));
  EXPECT_EQ(Caixas(), 0);
  EXPECT_EQ(Registros(), 0);
  EXPECT_EQ(DaOrdem(501, "DATA_ENCERRAMENTO"), "");
}

TEST_F(Encerramento, WithoutAnImportedFileNothingHappens) {
  // Removing the labels of note 45871 leaves nothing to close from. The click only warns
  // (mtWarning) and aborts, so no confirmation is queued.
  Run("DELETE FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE NUMERO_DOCUMENTO = 45871");
  D& d = Abre(501);
  script.Answer(mrOk, "Não foi importado um arquivo!");
  EXPECT_THROW(d.B_EncerrarRecepcaoClick(d.B_EncerrarRecepcao), EAbort);
  EXPECT_EQ(script.Dialogs().back().Type, mtWarning);
  EXPECT_EQ(Caixas(), 0);
}

// Box 0000045901 gets production batch 95001 after the close. The reopened form offers the undo,
// which then removes all three boxes and that batch and clears the release and closing columns.
TEST_F(Encerramento, UndoingReversesTheBoxesAndReturnsTheOrderToAberta) {
  D& d = Abre(501);
  Encerra(d);
  ASSERT_EQ(Caixas(), 3);
  // A production batch was made from one box.
  Run("INSERT INTO KELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_RECEPCAO_PRODUTO) SELECT 95001, "
      "ID_ITEM_RECEPCAO_PRODUTO FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO WHERE NUMERO_CAIXA = '0000045901'");
  // Opened again, the form offers the undo because the order's boxes have batches.
  D& denovo = Abre(501);
  ASSERT_EQ(denovo.B_EncerrarRecepcao->Caption(), "&Desfazer Encerramento");
  ConfirmaDesfazer();
  denovo.B_EncerrarRecepcaoClick(denovo.B_EncerrarRecepcao);
  EXPECT_EQ(Caixas(), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 95001"), 0);
  EXPECT_EQ(DaOrdem(501, "LIBERADA_RECEPCAO"), "0");
  EXPECT_EQ(DaOrdem(501, "DATA_ENCERRAMENTO"), "");
  EXPECT_EQ(DaOrdem(501, "USUARIO_ENCERRAMENTO"), "");
  EXPECT_EQ(DaOrdem(501, "DATA_LIBERACAO_RECEPCAO"), "");
  // The undo's own date and user columns are left empty.
  EXPECT_EQ(DaOrdem(501, "DATA_DESFAZ_ENCERRAMENTO"), "") << "not written";
  EXPECT_EQ(DaOrdem(501, "USUARIO_DESFAZ_ENCERRAMENTO"), "");
  EXPECT_EQ(Campo("SITUACAO"), "Aberta");
  EXPECT_EQ(denovo.B_EncerrarRecepcao->Caption(), "&Encerrar Recepção");
  EXPECT_EQ(denovo.B_LiberarRecepcao->Caption(), "&Liberar Recepção");
  EXPECT_TRUE(denovo.B_Grava->Enabled());
  // Boxes of other orders stay.
  EXPECT_EQ(Caixas(504), 2);
}

// First case: the box delete fails after one has passed. Second case: the header update fails at
// once. Either way all three boxes and the closed header stay, and the form still offers the undo.
TEST_F(Encerramento, AFailedUndoLeavesEveryBoxAndTheClosedOrder) {
  D& d = Abre(501);
  Encerra(d);
  ASSERT_EQ(d.B_EncerrarRecepcao->Caption(), "&Desfazer Encerramento");
  struct Falha {
    const char* Tabela;
    erp::Operation Operacao;
    int Permitidas;
  };
  for (const Falha& falha : {Falha{"KELDA_VEN.ITEM_RECEPCAO_PRODUTO", erp::Operation::Delete, 1},
                             Falha{"KELDA_VEN.RECEPCAO_PRODUTO", erp::Operation::Update, 0}}) {
    SCOPED_TRACE(falha.Tabela);
    erp::InjectFailure(session, falha.Tabela, falha.Operacao, falha.Permitidas, "registro em uso");
    ConfirmaDesfazer();
    EXPECT_THROW(d.B_EncerrarRecepcaoClick(d.B_EncerrarRecepcao), EDatabaseError);
    erp::ClearInjectedFailures(session);
    EXPECT_EQ(Caixas(), 3);
    EXPECT_NE(DaOrdem(501, "DATA_ENCERRAMENTO"), "");
    EXPECT_EQ(DaOrdem(501, "LIBERADA_RECEPCAO"), "1");
    EXPECT_FALSE(Lista().FieldByName("DATA_ENCERRAMENTO")->IsNull());
    EXPECT_EQ(d.B_EncerrarRecepcao->Caption(), "&Desfazer Encerramento");
    EXPECT_FALSE(session.InTransaction());
  }
  // The batch reversal refused: nothing goes either.
  erp::SetRoutineFailure(session, "KELDA_PCP.PKG_LOTE_ENTRADA.ESTORNA_CONSUMO_OORDEM_CARGMTO", "lote consumido");
  ConfirmaDesfazer();
  EXPECT_THROW(d.B_EncerrarRecepcaoClick(d.B_EncerrarRecepcao), EDatabaseError);
  erp::SetRoutineFailure(session, "KELDA_PCP.PKG_LOTE_ENTRADA.ESTORNA_CONSUMO_OORDEM_CARGMTO", "");
  EXPECT_EQ(Caixas(), 3);
  ConfirmaDesfazer();
  d.B_EncerrarRecepcaoClick(d.B_EncerrarRecepcao);
  EXPECT_EQ(Caixas(), 0);
}

// Return order 509 gets note 3310 with two labels of that note. The labels' item ids, 1 and 2, are
// those of order 504's boxes, while 509's own boxes are 81 and 82, and box 81 has batch 95002.
TEST_F(Encerramento, UndoingAReturnOrderRemovesItsReturnedItems) {
  // 509, a closed return: its two returned boxes were also received on the order from the client's file.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET NUMERO_NOTA_ENTRADA = 3310, SERIE = '1' WHERE ID_RECEPCAO_PRODUTO = 509");
  Run("INSERT INTO KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, NUMERO_CAIXA, "
      "SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, NUMERO_DOCUMENTO, SERIE, ID_ITEM_RECEPCAO_PRODUTO) "
      "SELECT 911, '0000031001', 4, 4800, 6, 3310, 1, 1 FROM DUAL "
      "UNION ALL SELECT 912, '0000031002', 4, 4800, 6, 3310, 1, 2 FROM DUAL");
  Run("INSERT INTO KELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, "
      "NUMERO_CAIXA, QUANTIDADE, PESO) SELECT 81, 509, 4, '0000031001', 6, 4800 FROM DUAL "
      "UNION ALL SELECT 82, 509, 4, '0000031002', 6, 4800 FROM DUAL");
  Run("INSERT INTO KELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_RECEPCAO_PRODUTO) VALUES (95002, 81)");
  D& d = Abre(509);
  ASSERT_EQ(d.B_EncerrarRecepcao->Caption(), "&Desfazer Encerramento");
  ConfirmaDesfazer();
  d.B_EncerrarRecepcaoClick(d.B_EncerrarRecepcao);
  // The undo removes returns record 2's items, 509's boxes and the batch, and it reopens 509.
  // Order 504's boxes, named by the labels, stay.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.ITEM_LOTE_DEVOLUCAO WHERE ID_LOTE_DEVOLUCAO = 2"), 0);
  EXPECT_EQ(Caixas(509), 0);
  // The expected labels' ids name boxes of order 504, which stay.
  EXPECT_EQ(Caixas(504), 2);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 95002"), 0);
  EXPECT_EQ(DaOrdem(509, "LIBERADA_RECEPCAO"), "0");
  EXPECT_EQ(DaOrdem(509, "DATA_ENCERRAMENTO"), "");
}

} // namespace
