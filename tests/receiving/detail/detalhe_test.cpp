#include "detalhe_fixture.h"
#include "linhas.h"

#include "framework/U_Preview.h"
#include "platform/db/fields.h"
#include "platform/db/update_sql.h"
#include "platform/grid/cxgrid.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/input.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/traceability/U_OrdemRecebimentoDetalheRastreabilidade.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

using namespace kelda;
using namespace kelda::testing_receiving;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

using D = TF_OrdemRecebimentoDetalhe;

// The head office's orders in every situation: Serra Alta's palletised purchase 501 of its NF-e 45871, without
// items; Boa Vista's slaughter order 502 by the scale with its two programmed cuts, an entry form and four half
// carcasses typed in; Carnes do Sul's released 503 read by its labels with the data of its processed import 1 (two
// boxes announced, one read); Serra Alta's 504 closed from its file with its two boxes; the finished 505 (printed),
// 506 (its NF-e 88000 closed) and 507 (its process ended outside the library); the returns 508 (open, bulletin 31)
// and 509 (closed, bulletin 32 of 12 pieces of tallow, two boxes returned); the cancelled NF-e 120454's order 510;
// Pampa's BRC purchase 511 of its order 2026/15; and the branch's released export transfer 513.
void InsereOrdensDoDetalhe(Session& s) {
  const auto run = [&s](const std::string& sql) { s.Execute(sql); };
  Insere(s, LinhaCompraNfe45871{.paletizar = true});
  Insere(s, LinhaOrdemAbate{.placa = "IJK3F45", .certificado = true, .observacao = true});
  InsereCortesAbate(s);
  InsereFormaEntradaAbate(s);
  InsereMeiasCarcacasAbate(s);

  Insere(s, LinhaRomaneio{.sequencial = 11});
  Insere(s, LinhaImportacao{.id = 1, .status = "I", .romaneio = 11, .fornecedor = 202, .layout = 2});
  Insere(s, LinhaOrdem{.id = 503,
                       .entidade = 202,
                       .nota = 88001,
                       .liberada = true,
                       .layout = 2,
                       .dias = 2,
                       .chave = "43261267890123000154550010000880011208800149",
                       .importacao = 1});
  run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET ID_LAYOUT_ETIQUETA_TERCEIROS = 1 WHERE ID_RECEPCAO_PRODUTO = 503");
  Insere(s, LinhaItemProgramado{.id = 3, .ordem = 503, .dias = 2});
  InsereArquivoCarnesDoSul(s);
  InsereCaixasCarnesDoSul(s);

  Insere(s, LinhaOrdem{.id = 504, .nota = 45870, .liberada = true, .encerrada = true, .dias = 5});
  Insere(s, LinhaItemProgramado{.id = 4, .ordem = 504, .dias = 5});
  Insere(s, LinhaNotaEntrada{.sequencial = 802, .nota = 45870, .fornecedor = 201, .dias = 5});
  run("INSERT INTO KELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
      "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, PESO, CODIGO_ALMOXARIFADO, FORMA_ENTRADA) "
      "SELECT 1, 504, 1, '0000045801', 1, 20.3, 10, 'L' FROM DUAL "
      "UNION ALL SELECT 2, 504, 1, '0000045802', 1, 19.5, 10, 'L' FROM DUAL");
  Insere(s, LinhaOrdem{.id = 505,
                       .entidade = 203,
                       .nota = 9101,
                       .liberada = true,
                       .encerrada = true,
                       .layout = 0,
                       .forma = "B",
                       .dias = 8,
                       .impresso = true});
  Insere(s,
         LinhaOrdem{
             .id = 506, .entidade = 202, .nota = 88000, .liberada = true, .encerrada = true, .layout = 0, .dias = 12});
  Insere(s, LinhaNotaEntrada{.sequencial = 804, .nota = 88000, .fornecedor = 202, .dias = 12, .fechada = true});
  Insere(s, LinhaOrdem{.id = 507,
                       .entidade = 203,
                       .nota = 9088,
                       .liberada = true,
                       .encerrada = true,
                       .layout = 0,
                       .forma = "B",
                       .dias = 15,
                       .fimProcesso = true,
                       .origem = "A"});

  InserePedidosVenda(s, {5001, 5002, 5003});
  run("INSERT INTO KELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, DATA, "
      "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, OPERACAO, GERA_RECEPCAO_FISICA) "
      "SELECT 31, 1, TRUNC(SYSDATE) - 2, 5001, 101, 'P', 1 FROM DUAL "
      "UNION ALL SELECT 32, 1, TRUNC(SYSDATE) - 8, 5003, 103, 'I', 1 FROM DUAL");
  run("INSERT INTO KELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
      "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) SELECT 311, 31, 1, 5, 101.5 FROM DUAL "
      "UNION ALL SELECT 312, 31, 2, 3, 72.3 FROM DUAL UNION ALL SELECT 321, 32, 4, 12, 9600 FROM DUAL");
  Insere(s, LinhaDevolucaoAberta{});
  Insere(s, LinhaItemProgramado{.id = 5, .ordem = 508, .dias = 1});
  Insere(s, LinhaDevolucaoEncerrada{});
  InsereRegistroDevolucaoAberto(s);
  InsereRegistroDevolucaoEncerrado(s);
  InsereItensDevolucaoEncerrada(s);

  Insere(s, LinhaOrdemNotaCancelada{});
  Insere(s, LinhaItemProgramado{.id = 6, .ordem = 510, .produto = 2, .destino = 3, .dias = 3});
  Insere(s, LinhaNotaSaidaCancelada{});
  Insere(s, LinhaOrdemCompraBrc{.placa = "IJK3F45"});
  Insere(s, LinhaItemProgramado{.id = 7, .ordem = 511, .produto = 8, .almoxarifado = 11, .destino = 4, .forma = "M"});
  InsereOrdemCompra15(s);
  Insere(s, LinhaOrdem{.id = 513,
                       .entidade = 2,
                       .nota = 120458,
                       .liberada = true,
                       .layout = 0,
                       .tipo = "X",
                       .dias = 4,
                       .origem = "A"});
  Insere(s, LinhaItemProgramado{.id = 8, .ordem = 513, .produto = 3, .dias = 4});
}

// The detail form on the orders above.
class DetalheComOrdens : public DetalheAberto {
public:
  DetalheComOrdens() : DetalheAberto(Semente::Base) { InsereOrdensDoDetalhe(session); }
};

// What the form enables for an order by its situation and its supplier's way of receiving.
struct CasoEstado {
  int Ordem;
  const char* Situacao;
  bool Editavel;        // header, items, carrier, traceability, pallet and returns controls
  bool FormaEntrada;    // the entry form's radio group (locked for the ways 0, 1 and 4)
  bool Liberar;         // the release button
  const char* Legenda;  // its caption
  bool EncerrarVisivel; // the close button (way 4 only)
};

TEST_F(DetalheComOrdens, ControlsFollowTheSituationAndTheSuppliersWayOfReceiving) {
  // 501 Serra Alta (way 4), 502 Boa Vista (none), 503 Carnes do Sul (way 0), 504 Serra Alta closed, 506 with its
  // entry invoice closed.
  const CasoEstado casos[] = {
      {501, "Aberta", true, false, false, "&Liberar Recepção", true},
      {502, "Aberta", true, true, true, "&Liberar Recepção", false},
      {503, "Liberada", false, false, true, "&Desativar Recepção", false},
      {504, "Encerrada", false, false, false, "&Desativar Recepção", true},
      {506, "Finalizada", false, false, false, "&Desativar Recepção", false},
  };
  for (const CasoEstado& caso : casos) {
    SCOPED_TRACE(caso.Ordem);
    D& d = Abre(caso.Ordem);
    ASSERT_EQ(Campo("SITUACAO"), caso.Situacao);
    for (TControl* c : std::initializer_list<TControl*>{d.B_Grava,
                                                        d.DBLookupComboBox1,
                                                        d.DBEdt_DataRecepcao,
                                                        d.DBEdt_Transportadora,
                                                        d.Btn_Transportadora,
                                                        d.DBEdt_PlacaVeiculo,
                                                        d.DBEdt_Observacoes,
                                                        d.DBEdt_NumeroCertificado,
                                                        d.ChkUtilizaRastreabilidade,
                                                        d.DBEdt_Habilitacao,
                                                        d.Btn_Habilitacao,
                                                        d.cmbTipoRastreabilidade,
                                                        d.Btn_AdicionaItensProgramados,
                                                        d.Btn_AdicionaItensProgramadosDev,
                                                        d.ChkRecepcaoFormaEntrada,
                                                        d.DBCkBPaletizar,
                                                        d.cmbTipoPallet,
                                                        d.edtDevolucaoBO,
                                                        d.btnDevolucaoVeiculo,
                                                        d.edtDevolucaoPlaca,
                                                        d.btn_importar,
                                                        d.btn_layoutExp})
      EXPECT_EQ(c->Enabled(), caso.Editavel) << c->Name();
    EXPECT_EQ(d.DBEdt_Transportadora->Color(), caso.Editavel ? clWindow : clBtnFace);
    EXPECT_EQ(d.rgFormaEntrada->Enabled(), caso.FormaEntrada);
    EXPECT_EQ(d.B_LiberarRecepcao->Enabled(), caso.Liberar);
    EXPECT_EQ(d.B_LiberarRecepcao->Caption(), caso.Legenda);
    EXPECT_EQ(d.B_EncerrarRecepcao->Visible(), caso.EncerrarVisivel);
    EXPECT_EQ(d.edtDevolucaoCliente->Enabled(), false) << "the client always comes from the bulletin";
  }
}

TEST_F(DetalheComOrdens, ItemButtonsFollowTheOrdersItems) {
  D& semItens = Abre(501);
  EXPECT_TRUE(semItens.btnImportarItens->Enabled());
  EXPECT_FALSE(semItens.btnGerarPallets->Enabled());
  EXPECT_FALSE(semItens.Btn_ModificaItensProgramados->Enabled());
  EXPECT_FALSE(semItens.Btn_ExcluirItensProgramados->Enabled());
  EXPECT_FALSE(semItens.Btn_AdicionaItensNaoProgramados->Enabled()) << "501 allows no non-programmed items";
  EXPECT_TRUE(semItens.DBCkBIdentificaSeqBanda->Enabled()) << "no traced row yet";

  D& comItens = Abre(502);
  EXPECT_FALSE(comItens.btnImportarItens->Enabled());
  EXPECT_TRUE(comItens.btnGerarPallets->Enabled());
  EXPECT_TRUE(comItens.Btn_ModificaItensProgramados->Enabled());
  EXPECT_TRUE(comItens.Btn_ExcluirItensProgramadosDev->Enabled());
  EXPECT_TRUE(comItens.Btn_AdicionaItensNaoProgramados->Enabled());
  EXPECT_FALSE(comItens.DBCkBIdentificaSeqBanda->Enabled()) << "the mode is fixed once pieces are traced";

  // A released order can still open its items, not change them.
  D& liberada = Abre(503);
  EXPECT_TRUE(liberada.Btn_ModificaItensProgramados->Enabled());
  EXPECT_FALSE(liberada.Btn_ExcluirItensProgramados->Enabled());
}

// A closed or finished order offers nothing that writes its header or its items: not the item generation (which
// saves the header), not the save's shortcut. Its items still open read-only; pallets may still be generated.
TEST_F(DetalheComOrdens, AClosedOrderOffersNoActionThatEditsIt) {
  // 504 closed from its file, 506 finished, 509 a closed return without programmed items.
  for (int ordem : {504, 506, 509}) {
    SCOPED_TRACE(ordem);
    D& d = Abre(ordem);
    auto* aba = dynamic_cast<TOrdemRecebimentoDetalheRastreabilidade*>(d.FindComponent("Rastreabilidade"));
    ASSERT_NE(aba, nullptr);
    for (TControl* c : std::initializer_list<TControl*>{
             d.btnImportarItens, d.btnImportarItensDev, d.B_Grava, d.Btn_AdicionaItensProgramados,
             d.Btn_AdicionaItensProgramadosDev, d.Btn_ExcluirItensProgramados, d.Btn_ExcluirItensProgramadosDev,
             d.Btn_AdicionaItensNaoProgramados, d.Btn_ExcluirItensNaoProgramados, d.DBEdt_Entidade, d.Btn_Entidade,
             d.DBEdt_ChaveAcessoNFe, d.DBEdt_OrdemCompra, d.rgFormaEntrada, d.DBCkBIdentificaSeqBanda,
             aba->Btn_AdicionaRastreabilidade, aba->Btn_ExcluirRastreabilidade, aba->Btn_ImportaExcel, d.btn_importar})
      EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_FALSE(d.Grava1->Enabled()) << "Ctrl+S would press the disabled save";
  }
  // Deleting the open order's items leaves it open: it may import them again; a released one may not.
  Run("DELETE FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = 503");
  D& liberada = Abre(503);
  EXPECT_FALSE(liberada.btnImportarItens->Enabled());
  D& aberta = Abre(501);
  EXPECT_TRUE(aberta.btnImportarItens->Enabled());
  EXPECT_TRUE(aberta.Grava1->Enabled());
}

TEST_F(DetalheComOrdens, PurchaseOrderAndNfeKeyControlsByTypeAndParameter) {
  // A purchase: purchase order open; the entity comes from the NF-e key while the plant requires one.
  D& compra = Abre(501);
  EXPECT_TRUE(compra.DBEdt_OrdemCompra->Enabled());
  EXPECT_EQ(compra.DBEdt_OrdemCompra->Color(), clWindow);
  EXPECT_TRUE(compra.DBEdt_ChaveAcessoNFe->Enabled());
  EXPECT_FALSE(compra.DBEdt_Entidade->Enabled());
  EXPECT_EQ(compra.DBEdt_Entidade->Color(), clBtnFace);
  EXPECT_FALSE(compra.Btn_Entidade->Enabled());
  EXPECT_TRUE(compra.TbSConsistenciaLeitura->TabVisible());

  // Releasing without a key allowed and the key cleared: the entity may be typed.
  Run("UPDATE KELDA_VEN.PARAMETROS SET PERMIT_LIBERAR_OR_SEM_CHAVE_NF = 1 WHERE CODIGO_EMPRESA = 1");
  D& semChave = Abre(501);
  Lista().FieldByName("CHAVE_ACESSO_NFE")->Clear();
  semChave.HabilitaChaveAcessoEntidade();
  EXPECT_TRUE(semChave.DBEdt_Entidade->Enabled());
  EXPECT_EQ(semChave.DBEdt_Entidade->Color(), clWindow);
  EXPECT_TRUE(semChave.Btn_Entidade->Enabled());

  // An NF-e cancellation has no purchase order, read consistency or traceability.
  D& cancelamento = Abre(510);
  EXPECT_FALSE(cancelamento.DBEdt_OrdemCompraAno->Enabled());
  EXPECT_EQ(cancelamento.DBEdt_OrdemCompraAno->Color(), clBtnFace);
  EXPECT_FALSE(cancelamento.TbSConsistenciaLeitura->TabVisible());
  EXPECT_FALSE(cancelamento.TbSRastreabilidade->TabVisible());
  // A BRC purchase keeps its purchase order open whatever its situation.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET LIBERADA_RECEPCAO = 1 WHERE ID_RECEPCAO_PRODUTO = 511");
  D& brc = Abre(511);
  EXPECT_FALSE(brc.B_Grava->Enabled());
  EXPECT_TRUE(brc.DBEdt_OrdemCompra->Enabled());
}

TEST_F(DetalheComOrdens, AReturnOrderShowsTheReturnsPanelWithItsRecord) {
  D& devolucao = Abre(508);
  EXPECT_EQ(devolucao.pnlDevolucao->Parent(), devolucao.pnlFormaEntrada);
  EXPECT_EQ(devolucao.pnlRecepcao->Parent(), devolucao.tbRecepcao);
  EXPECT_FALSE(devolucao.pgFormaRecepcao->Visible()) << "the other kind's panel stays out of sight";
  ASSERT_TRUE(form->Q_DevolucaoFisica->Active());
  EXPECT_EQ(form->Q_DevolucaoFisica->State(), dsEdit);
  EXPECT_EQ(devolucao.edtDevolucaoBO->Text(), "31");
  EXPECT_EQ(devolucao.edtDevolucaoPlaca->Text(), "IKS4B21") << "bound to the returns record";
  EXPECT_TRUE(devolucao.Q_ConferenciaFechamento->Active());

  D& compra = Abre(501);
  EXPECT_EQ(compra.pnlRecepcao->Parent(), compra.pnlFormaEntrada);
  EXPECT_EQ(compra.pnlDevolucao->Parent(), compra.tbDevolucao);
  EXPECT_FALSE(form->Q_DevolucaoFisica->Active());

  // Choosing "D" in the type combo brings the returns panel and a new returns record.
  Lista().FieldByName("TIPO_RECEPCAO")->SetAsString("D");
  compra.DBLookupComboBox1CloseUp(compra.DBLookupComboBox1);
  EXPECT_EQ(compra.pnlDevolucao->Parent(), compra.pnlFormaEntrada);
  EXPECT_EQ(form->Q_DevolucaoFisica->State(), dsInsert);
  // And back.
  Lista().FieldByName("TIPO_RECEPCAO")->SetAsString("C");
  compra.DBLookupComboBox1CloseUp(compra.DBLookupComboBox1);
  EXPECT_EQ(compra.pnlRecepcao->Parent(), compra.pnlFormaEntrada);
  EXPECT_FALSE(form->Q_DevolucaoFisica->Active());
}

TEST_F(DetalheComOrdens, SituationColourAndPalletPanel) {
  D& aberta = Abre(501);
  EXPECT_EQ(aberta.DBText_SituacaoRecebimento->Color(), form->CorBanda("Ordem de Recebimento"));
  EXPECT_TRUE(aberta.pnlPalletizar->Visible());
  EXPECT_TRUE(aberta.cmbModeloPallet->Visible()) << "pallets by model";
  EXPECT_EQ(Campo("TIPO_PALLET"), "M");

  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET TIPO_PALLET = 'E', ID_MODELO_PALLET = NULL WHERE ID_RECEPCAO_PRODUTO = "
      "501");
  D& etiqueta = Abre(501);
  EXPECT_EQ(Campo("TIPO_PALLET"), "E") << "the list follows the order's own pallet type";
  EXPECT_FALSE(etiqueta.cmbModeloPallet->Visible());

  D& encerrada = Abre(504);
  EXPECT_EQ(encerrada.DBText_SituacaoRecebimento->Color(), form->CorBanda("Encerramento"));
  EXPECT_FALSE(encerrada.pnlPalletizar->Visible());
  D& finalizada = Abre(505);
  EXPECT_EQ(finalizada.DBText_SituacaoRecebimento->Color(), form->CorBanda("Finalização"));
  EXPECT_NE(form->CorBanda("Encerramento"), form->CorBanda("Finalização"));
}

TEST_F(DetalheComOrdens, ConsistencyAndClosingConferenceSumTheFilesLabelsAgainstTheReadBoxes) {
  // Order 503: Carnes do Sul's file announced two boxes of picanha (20.1 and 19.9 kg); one was read.
  D& d = Abre(503);
  TQuery& consistencia = *d.Q_ConsistenciaLeitura;
  ASSERT_TRUE(consistencia.Active());
  ASSERT_EQ(consistencia.RecordCount(), 1);
  EXPECT_EQ(consistencia.FieldByName("CODIGO_PRODUTO")->AsString(), "1001");
  EXPECT_DOUBLE_EQ(consistencia.FieldByName("PESO_CONS")->AsFloat(), 40.0);
  EXPECT_EQ(consistencia.FieldByName("QUANTIDADE_CONS")->AsInteger(), 2);
  EXPECT_DOUBLE_EQ(consistencia.FieldByName("PESO_REC")->AsFloat(), 20.1);
  EXPECT_EQ(consistencia.FieldByName("QUANTIDADE_REC")->AsInteger(), 1);
  EXPECT_EQ(consistencia.FieldByName("PESO_CONS")->DisplayText(), "40,000");

  // A second box read of a product the order does not program for the reader is no reading of the file.
  Run("INSERT INTO KELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, "
      "NUMERO_CAIXA, QUANTIDADE, PESO, ID_DESTINO_RECEPCAO_PRODUTO, FORMA_ENTRADA) "
      "VALUES (90, 503, 3, 'X1', 1, 17.5, 1, 'B')");
  Run("INSERT INTO KELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, "
      "NUMERO_CAIXA, QUANTIDADE, PESO, ID_DESTINO_RECEPCAO_PRODUTO, FORMA_ENTRADA) "
      "VALUES (91, 503, 1, '0000088102', NULL, 19.8, 1, 'L')");
  d.PageControl1->SetActivePage(d.TbSConsistenciaLeitura);
  input::Click(d.b_modifica);
  ASSERT_EQ(consistencia.RecordCount(), 1);
  EXPECT_DOUBLE_EQ(consistencia.FieldByName("PESO_REC")->AsFloat(), 39.9);
  EXPECT_EQ(consistencia.FieldByName("QUANTIDADE_REC")->AsInteger(), 2) << "a box without quantity counts one";

  // The conference: per product, entry form and destination, programmed against received.
  d.PageControl1->SetActivePage(d.TbSConsultaFechamento);
  d.PageControl1Change(d.PageControl1);
  TQuery& fechamento = *d.Q_ConferenciaFechamento;
  ASSERT_TRUE(fechamento.Active());
  ASSERT_EQ(fechamento.RecordCount(), 2);
  // Ordered by description: COSTELA before PICANHA.
  EXPECT_EQ(fechamento.FieldByName("CODIGO_PRODUTO")->AsString(), "2001");
  EXPECT_EQ(fechamento.FieldByName("DESCRICAO_FORMA_ENTRADA")->AsString(), "Balança");
  EXPECT_DOUBLE_EQ(fechamento.FieldByName("PESO_PROGRAMADO")->AsFloat(), 0);
  EXPECT_DOUBLE_EQ(fechamento.FieldByName("PESO")->AsFloat(), 17.5);
  fechamento.Next();
  EXPECT_EQ(fechamento.FieldByName("CODIGO_PRODUTO")->AsString(), "1001");
  EXPECT_EQ(fechamento.FieldByName("DESCRICAO_FORMA_ENTRADA")->AsString(), "Leitor");
  EXPECT_EQ(fechamento.FieldByName("DESCRICAO_CAMARA_ENDERECO")->AsString(), "Câmara Fria 01");
  EXPECT_DOUBLE_EQ(fechamento.FieldByName("PESO_PROGRAMADO")->AsFloat(), 40.0);
  EXPECT_EQ(fechamento.FieldByName("QUANTIDADE_PROGRAMADA")->AsInteger(), 2);
  EXPECT_DOUBLE_EQ(fechamento.FieldByName("PESO")->AsFloat(), 39.9);
  EXPECT_EQ(fechamento.FieldByName("QUANTIDADE")->AsInteger(), 2) << "boxes counted for a product weighed by box";
  EXPECT_DOUBLE_EQ(fechamento.FieldByName("PESO_ITEM")->AsFloat(), 39.9) << "one quantity of 1 and one empty";
  EXPECT_EQ(fechamento.FieldByName("PESO")->DisplayText(), "39,900");
}

TEST_F(DetalheComOrdens, ClosingConferenceOfAReturnWeighsTheBulletinAgainstTheReturnedBoxes) {
  // 509 returns sebo (product 4): its bulletin announced 12 pieces, 9600 kg; two boxes of 6 came back.
  Run("INSERT INTO KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO (ID_RECEPCAO_ITEM_PROGRAMADO, ID_RECEPCAO_PRODUTO, "
      "SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, ID_DESTINO_RECEPCAO_PRODUTO, FORMA_ENTRADA, QUANTIDADE_PROGRAMADA) "
      "VALUES (95, 509, 4, 10, 1, 'B', 12)");
  D& d = Abre(509);
  TQuery& fechamento = *d.Q_ConferenciaFechamento;
  ASSERT_TRUE(fechamento.Active());
  ASSERT_EQ(fechamento.RecordCount(), 1);
  EXPECT_DOUBLE_EQ(fechamento.FieldByName("PESO_PROGRAMADO")->AsFloat(), 9600);
  EXPECT_EQ(fechamento.FieldByName("QUANTIDADE_PROGRAMADA")->AsInteger(), 1) << "bulletin items counted";
  EXPECT_DOUBLE_EQ(fechamento.FieldByName("PESO")->AsFloat(), 9600);
  EXPECT_EQ(fechamento.FieldByName("QUANTIDADE")->AsInteger(), 2) << "returned boxes counted";

  // A product whose quantity is measured sums the quantities instead.
  Run("UPDATE KELDA_VEN.PRODUTO SET APURACAO_QUANTIDADE_EXPEDIDA = 1 WHERE SEQUENCIAL_PRODUTO = 4");
  fechamento.Close();
  fechamento.Open();
  EXPECT_EQ(fechamento.FieldByName("QUANTIDADE_PROGRAMADA")->AsInteger(), 12);
  EXPECT_EQ(fechamento.FieldByName("QUANTIDADE")->AsInteger(), 12);
}

TEST_F(DetalheComOrdens, MarcaSelecaoSetsClearsAndTurnsOverEveryRowKeepingThePlace) {
  D& d = Abre(502);
  TQuery rastreados(nullptr);
  rastreados.SetDatabaseName("Data_Base");
  rastreados.SQL()->Add("SELECT ID_RECEPCAO_ITEM_RASTREADO, DECODE(ID_RECEPCAO_ITEM_RASTREADO, 1, 1, 2, 0, 3, 5) "
                        "SELECIONA FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_PRODUTO = 502 "
                        "ORDER BY ID_RECEPCAO_ITEM_RASTREADO");
  // The rows live in the cache alone.
  TUpdateSQL cache(nullptr);
  cache.ModifySQL()->SetText("/* nothing */");
  rastreados.SetCachedUpdates(true);
  rastreados.SetUpdateObject(&cache);
  rastreados.Open();
  rastreados.Next();
  auto selecao = [&] {
    std::string s;
    for (rastreados.First(); !rastreados.Eof(); rastreados.Next())
      s += rastreados.FieldByName("SELECIONA")->AsString() + " ";
    rastreados.First();
    rastreados.Next();
    return s;
  };
  d.MarcaSelecao(2, &rastreados);
  EXPECT_EQ(rastreados.RecNo(), 2) << "the position is kept";
  EXPECT_EQ(selecao(), "0 1 1 1 ") << "1 turns to 0, anything else to 1";
  d.MarcaSelecao(0, &rastreados);
  EXPECT_EQ(selecao(), "0 0 0 0 ");
  d.MarcaSelecao(1, &rastreados);
  EXPECT_EQ(selecao(), "1 1 1 1 ");
  rastreados.CancelUpdates();
}

// A traceability tab whose pending rows the database refuses.
class RastreabilidadeRecusada : public TAbaRastreabilidade {
public:
  TDataSet* Itens() override { return nullptr; }
  void Reabre() override {}
  void HabilitaRastreabilidade(bool) override {}
  void HabilitaEdicao(bool) override {}
  void HabilitaAdicao(bool) override {}
  void HabilitaImportacao(bool) override {}
  void ExibeColunasSequenciaBanda(bool) override {}
  bool GradeEditavel() const override { return false; }
  void GravaPendente() override {
    ++Tentativas;
    if (Recusa)
      throw EDatabaseError("ORA-01400: cannot insert NULL into (\"KELDA_PCP\".\"RECEPCAO_ITEM_RASTREADO\".\"SIF\")");
  }
  bool Recusa = true;
  int Tentativas = 0;
};

TEST_F(DetalheComOrdens, ClosingWithTracedRowsTheDatabaseRefusesShowsWhyAndKeepsTheFormOpen) {
  Posiciona(502);
  script.OnModalOnce("TF_OrdemRecebimentoDetalhe", [this](TCustomForm& f) {
    auto& d = dynamic_cast<D&>(f);
    auto aba = std::make_unique<RastreabilidadeRecusada>();
    RastreabilidadeRecusada* rastreabilidade = aba.get();
    d.Rastreabilidade = std::move(aba);
    script.Answer(mrOk);
    input::Click(d.B_Sair);
    ASSERT_FALSE(script.Dialogs().empty());
    EXPECT_EQ(script.Dialogs().back().Type, mtError);
    EXPECT_THAT(script.Dialogs().back().Text, HasSubstr("ORA-01400"));
    EXPECT_TRUE(d.Visible()) << "the edit is not lost";
    rastreabilidade->Recusa = false;
    input::Click(d.B_Sair);
    EXPECT_EQ(rastreabilidade->Tentativas, 2);
  });
  input::Click(form->B_Altera);
  EXPECT_EQ(F_OrdemRecebimentoDetalhe, nullptr);
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

// ---- the pre-receiving report -----------------------------------------------------------------------------

class PreRecebimento : public DetalheAberto {
public:
  PreRecebimento() : DetalheAberto(Semente::Base) { InsereOrdensDoDetalhe(session); }
  // Shows the report of the order and keeps what the preview held: its first page and its PDF.
  void Imprime(int ordem) {
    D& d = Abre(ordem);
    script.OnModalOnce("TF_Preview", [this, &d](TCustomForm& f) {
      EXPECT_EQ(&f, F_Preview);
      auto& preview = static_cast<TF_Preview&>(f);
      preview.ppViewer1->Generate();
      TReport& relatorio = *d.Relatorio;
      ASSERT_GE(relatorio.PageCount(), 1);
      pagina = relatorio.Page(1);
      const std::string pdf = (std::filesystem::temp_directory_path() /
                               ("kelda_pre_recebimento_test_" + std::to_string(::getpid()) + ".pdf"))
                                  .string();
      relatorio.SaveToPDF(pdf);
      std::ifstream arquivo(pdf, std::ios::binary);
      cabecalhoPdf.assign(4, '\0');
      arquivo.read(cabecalhoPdf.data(), 4);
      std::remove(pdf.c_str());
      preview.Close();
    });
    input::Click(d.B_PreRecebimento);
    EXPECT_EQ(F_Preview, nullptr) << "the preview is released";
  }
  int Imagens() const {
    int n = 0;
    for (const TPageItem& item : pagina.Items)
      n += item.kind == TPageItem::Kind::Image && item.Image != nullptr && !item.Image->Empty();
    return n;
  }

  TPreparedPage pagina;
  std::string cabecalhoPdf;
};

TEST_F(PreRecebimento, PrintsTheSenderDocumentCarrierAndProgrammedProductsWithTheLogo) {
  Imprime(502);
  EXPECT_EQ(cabecalhoPdf, "%PDF");
  const std::vector<std::string> textos = pagina.Texts();
  for (const char* esperado :
       {"Pré-Recebimento", "Remetente:", "203 - Abatedouro Boa Vista Ltda", "Documento:", "9120 - 2",
        "Transportadora:", "1 - Transportes Rodofrio Ltda", "Placa:", "IJK3F45", "3001", "MEIA CARCACA BOVINA", "3002",
        "QUARTO TRASEIRO BOVINO", "MORVELIN Software", "Usuário: KELDA", "Página: 1"})
    EXPECT_THAT(textos, Contains(esperado));
  const TPageItem* emissao = nullptr;
  for (const TPageItem& item : pagina.Items)
    if (item.kind == TPageItem::Kind::Text && item.Text.rfind("Emissão: ", 0) == 0)
      emissao = &item;
  ASSERT_NE(emissao, nullptr);
  EXPECT_EQ(emissao->Text.size(), std::string("Emissão: dd/mm/yyyy hh:nn").size());
  EXPECT_EQ(Imagens(), 1) << "the company's logo";
  EXPECT_TRUE(script.Dialogs().empty());
}

TEST_F(PreRecebimento, WithoutALogoTheHeaderHasNoPicture) {
  // A report with the logo first, so that nothing of it can be carried into the next.
  Imprime(502);
  ASSERT_EQ(Imagens(), 1);
  Run("UPDATE KELDA_FIS.EMPRESA SET LOGOTIPO = NULL");
  Imprime(502);
  EXPECT_EQ(cabecalhoPdf, "%PDF");
  EXPECT_EQ(Imagens(), 0);
  EXPECT_THAT(pagina.Texts(), Contains("Pré-Recebimento"));
}

TEST_F(PreRecebimento, AFailureIsShownAsAWarningAndNothingElseHappens) {
  D& d = Abre(502);
  script.OnModalOnce("TF_Preview", [](TCustomForm&) { throw EDatabaseError("ORA-03113: end-of-file"); });
  script.Answer(mrOk, "Falha na geração do Relatório. (ORA-03113: end-of-file).");
  EXPECT_NO_THROW(d.B_PreRecebimentoClick(d.B_PreRecebimento));
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Dialogs().back().Type, mtWarning);
  EXPECT_EQ(F_Preview, nullptr);
  EXPECT_EQ(Lista().State(), dsEdit);
}

// Controls that show or hold others and take no action of their own.
bool Passivo(const TControl* c) {
  static const std::set<std::string> passivos = {"TLabel",     "TDBText",      "TPanel",   "TGroupBox",
                                                 "TTabSheet",  "TBevel",       "TImage",   "TSplitter",
                                                 "TStatusBar", "TProgressBar", "TToolBar", "TPageControl"};
  return passivos.contains(c->ClassName());
}

// A data control (or grid) a person cannot change through.
bool SoLeitura(const TControl* c) {
  if (const auto* edit = dynamic_cast<const TCustomEdit*>(c))
    return edit->ReadOnly();
  if (const auto* box = dynamic_cast<const TDBCheckBox*>(c))
    return box->ReadOnly();
  if (const auto* combo = dynamic_cast<const TDBComboBox*>(c))
    return combo->ReadOnly();
  if (const auto* grupo = dynamic_cast<const TDBRadioGroup*>(c))
    return grupo->ReadOnly();
  if (const auto* lookup = dynamic_cast<const TDBLookupComboBox*>(c))
    return lookup->ReadOnly();
  if (const auto* grade = dynamic_cast<const TDBGrid*>(c))
    return grade->ReadOnly();
  if (const auto* grade = dynamic_cast<const TcxGrid*>(c)) {
    for (int i = 0; i < grade->LevelCount(); ++i)
      if (const TcxCustomGridTableView* view = const_cast<TcxGrid*>(grade)->Levels(i).GridView.get();
          view != nullptr && view->OptionsData().Editing)
        return false;
    return true;
  }
  return false;
}

// What a person can act on, on any tab they may choose: shown and enabled up its parents to the form (a tab
// sheet counts as shown while its tab is), and not read-only.
void Usaveis(const TWinControl* pai, const TCustomForm* form, std::set<std::string>& nomes) {
  for (int i = 0; i < pai->ControlCount(); ++i) {
    const TControl* c = pai->Controls(i);
    const auto* aba = dynamic_cast<const TTabSheet*>(c);
    if (!(aba != nullptr ? aba->TabVisible() : c->Visible()) || !c->Enabled())
      continue;
    if (!Passivo(c) && !SoLeitura(c))
      nomes.insert(c->Name());
    if (const auto* w = dynamic_cast<const TWinControl*>(c))
      Usaveis(w, form, nomes);
  }
}

std::set<std::string> Usaveis(const TCustomForm& form) {
  std::set<std::string> nomes;
  Usaveis(&form, &form, nomes);
  return nomes;
}

// "&Novo" saves the order and starts another: on an order that is no longer open, neither it, its menu item, its
// Insert key nor any other path to the save writes anything of the order (the closed return 509 would take its
// returns record's plate); on an open one it saves as before.
TEST_F(DetalheComOrdens, NoPathToTheSaveWritesAnOrderThatIsNoLongerOpen) {
  const auto guardado = [this](int ordem) {
    std::string texto;
    for (const std::string tabela : {"KELDA_VEN.RECEPCAO_PRODUTO", "KELDA_VEN.LOTE_DEVOLUCAO"})
      for (const auto& linha :
           session.Query("SELECT * FROM " + tabela + " WHERE ID_RECEPCAO_PRODUTO = " + std::to_string(ordem)).Rows)
        for (const Variant& v : linha)
          texto += (v.IsNullOrEmpty() ? std::string("-") : v.AsString()) + "|";
    return texto;
  };
  const auto contagem = [this] { return Conta("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO"); };
  const int ordens = contagem();
  ASSERT_EQ(DaOrdem(509, "PLACA_VEICULO"), "IKS4B21");
  const std::function<void(D&)> caminhos[] = {
      [](D& d) { input::Click(d.B_Novo); },
      [](D& d) { input::ChooseMenu(d.Novo1); },
      [](D& d) { input::Key(&d, VK_INSERT); },
      [this](D& d) {
        if (!d.btnGerarPallets->Enabled())
          return;
        script.OnModalOnce("TF_OrdemRecebimentoDetalhePallet", [](TCustomForm& f) { f.SetModalResult(mrCancel); });
        input::Click(d.btnGerarPallets);
      },
      [](D& d) { input::Click(d.B_Sair); },
  };
  for (int ordem : {509, 503, 504, 505}) {
    const std::string antes = guardado(ordem);
    for (std::size_t i = 0; i < std::size(caminhos); ++i) {
      SCOPED_TRACE(std::to_string(ordem) + " path " + std::to_string(i));
      caminhos[i](Abre(ordem));
      EXPECT_EQ(guardado(ordem), antes);
      EXPECT_EQ(contagem(), ordens);
    }
  }
  EXPECT_EQ(DaOrdem(509, "PLACA_VEICULO"), "IKS4B21");

  // "&Novo" on an open order saves it and starts another.
  D& d = Abre(502);
  Lista().FieldByName("OBSERVACAO")->SetAsString("salva pelo Novo");
  input::Click(d.B_Novo);
  EXPECT_EQ(DaOrdem(502, "OBSERVACAO"), "salva pelo Novo");
  EXPECT_EQ(Lista().State(), dsInsert);
}

// Every control a person can use on a released, closed or finished order, on every tab, must be one that only
// shows (views, details, reports, the tabs), generates pallets, or runs the state action that order offers. An
// open order offers what the situation table enables, so the walk sees every tab.
TEST_F(DetalheComOrdens, EveryUsableControlOfEachSituationIsOneTheSituationOffers) {
  // "&Novo" starts another order; the selection buttons do nothing while the grid is not editable; cancelling the
  // release of a closed order is refused with its message.
  const std::set<std::string> consulta = {"B_Novo",
                                          "Btn_SelecionarTodos",
                                          "Btn_DesmarcarTodos",
                                          "Btn_InverterSelecao",
                                          "B_LiberarRecepcao",
                                          "B_Sair",
                                          "B_PreRecebimento",
                                          "Btn_ModificaItensProgramados",
                                          "Btn_ModificaItensProgramadosDev",
                                          "b_modifica",
                                          "btnDetalhesConsistenciaLeitura",
                                          "Btn_DetalheRecepcao",
                                          "Btn_DetalheRecepcaoDev",
                                          "btnGerarPallets"};
  struct Caso {
    int Ordem;
    const char* Situacao;
    std::set<std::string> Acao; // the state action offered besides viewing
  };
  const Caso casos[] = {
      {503, "Liberada", {}},   {513, "Liberada", {}},   {504, "Encerrada", {"B_EncerrarRecepcao"}},
      {509, "Encerrada", {}},  {505, "Finalizada", {}}, {506, "Finalizada", {}},
      {507, "Finalizada", {}},
  };
  // The plant's default warehouse locks the warehouse edits of every order; without it only the situation does.
  for (int almoxarifadoPadrao : {1, 0}) {
    Run("UPDATE KELDA_VEN.PARAMETROS SET UTILIZA_ALMOX_PADRAO_RECEPCAO = " + std::to_string(almoxarifadoPadrao));
    for (const Caso& caso : casos) {
      SCOPED_TRACE(std::to_string(caso.Ordem) +
                   " UTILIZA_ALMOX_PADRAO_RECEPCAO = " + std::to_string(almoxarifadoPadrao));
      D& d = Abre(caso.Ordem);
      ASSERT_EQ(Campo("SITUACAO"), caso.Situacao);
      for (const std::string& nome : Usaveis(d))
        EXPECT_TRUE(consulta.contains(nome) || caso.Acao.contains(nome)) << nome << " is usable";
    }
  }

  // An open purchase with items and a return: every control of the table is there to use (the warehouse while
  // the plant lets the order choose it).
  const std::set<std::string> compra = Usaveis(Abre(502));
  for (const char* nome : {"B_Grava",
                           "DBLookupComboBox1",
                           "DBEdt_DataRecepcao",
                           "DBEdt_OrdemCompra",
                           "DBEdt_AlmoxarifadoPadrao",
                           "Btn_AlmoxarifadoPadrao",
                           "rgFormaEntrada",
                           "Btn_AdicionaItensProgramados",
                           "Btn_ExcluirItensProgramados",
                           "DBCkBPaletizar",
                           "DBEdt_Transportadora",
                           "Btn_Transportadora",
                           "DBEdt_PlacaVeiculo",
                           "DBEdt_Observacoes",
                           "btn_importar",
                           "btn_layoutExp",
                           "DBEdt_NumeroCertificado",
                           "cmbTipoCertificado",
                           "DBEdt_Habilitacao",
                           "Btn_Habilitacao"})
    EXPECT_TRUE(compra.contains(nome)) << nome;
  const std::set<std::string> devolucao = Usaveis(Abre(508));
  for (const char* nome :
       {"DBEdt_AlmoxarifadoPadraoDev", "Btn_AlmoxarifadoPadraoDev", "Btn_AdicionaItensProgramadosDev", "edtDevolucaoBO",
        "btnDevolucaoBO", "edtDevolucaoPlaca", "btnDevolucaoVeiculo"})
    EXPECT_TRUE(devolucao.contains(nome)) << nome;
}

} // namespace
