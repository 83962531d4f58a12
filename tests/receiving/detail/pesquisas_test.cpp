/*
 * These tests drive the detail form's look-ups. They cover the NF-e access key filling sender,
 * document and series, and its refusal of closed invoices, unknown issuers and bad keys. They also
 * cover the supplier's way of receiving locking the entry form, the returns record's bulletin and
 * vehicle checks, and the search dialog behind each look-up button. The fixture seeds the orders
 * and documents once. Each test opens an order with Abre, calls one exit handler or clicks one
 * button, and reads the header through Cab or the returns record through Dev. Each dialog is
 * answered by a scripted OK queued just before the call that raises it, and each refusal surfaces
 * as EAbort.
 */
#include "detalhe_fixture.h"
#include "linhas.h"

#include "framework/C_PesquisaGlobal5.h"
#include "platform/db/fields.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"

#include <gmock/gmock.h>

using namespace kelda;
using namespace kelda::testing_receiving;
using ::testing::HasSubstr;

namespace {

using D = TF_OrdemRecebimentoDetalhe;

// Boa Vista's slaughter order 502 by the scale; Carnes do Sul's released 503 with its import 1 of one file;
// Serra Gaúcha's return 508 with its returns record of bulletin 31 (sale 5001, with the return invoice 3310), and
// the bulletins 32 (already received by 509's record), 33 (waiting) and 34 (without physical reception); the
// cancelled NF-e 120454's order 510; Pampa's BRC purchase 511 with its approved order 2026/15 and the unapproved
// 2026/16; and the entry invoices the NF-e keys name: Serra Alta's 45871 and Carnes do Sul's closed 88000.
class Pesquisas : public DetalheAberto {
public:
  Pesquisas() : DetalheAberto(Semente::Base) {
    // Order 502 is seeded without its entry form, since none of these tests read one.
    Insere(session, LinhaOrdemAbate{.formasEntrada = false});
    Insere(session, LinhaRomaneio{.sequencial = 11});
    Insere(session, LinhaImportacao{.id = 1, .status = "I", .romaneio = 11, .fornecedor = 202, .layout = 2});
    InsereArquivoCarnesDoSul(session);
    Insere(session, LinhaOrdemEtiquetas{.importacao = 1});
    Insere(session, LinhaDevolucaoAberta{});
    // Entry invoice 805, number 3310, is the return invoice that bulletin 31 points at. It fills
    // the returns record when that record has no invoice typed.
    Run("INSERT INTO KELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, "
        "CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_ENTRADA, SITUACAO, DATA_EMISSAO, DATA_ENTRADA) VALUES (805, 1, 3310, "
        "'1', "
        "'NFE', 101, 1, 'A', TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) - 1)");
    // The sales the bulletins return, of the category "VENDA".
    InserePedidosVenda(session, {5001, 5002, 5003});
    // Bulletins 31, 32 and 33 generate a physical reception and 34 does not. Only 31 names an
    // entry invoice (805).
    Run("INSERT INTO KELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, DATA, "
        "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, OPERACAO, GERA_RECEPCAO_FISICA, SEQUENCIAL_NOTA_ENTRADA) "
        "SELECT 31, 1, TRUNC(SYSDATE) - 2, 5001, 101, 'P', 1, 805 FROM DUAL "
        "UNION ALL SELECT 32, 1, TRUNC(SYSDATE) - 8, 5003, 103, 'I', 1, NULL FROM DUAL "
        "UNION ALL SELECT 33, 1, TRUNC(SYSDATE) - 1, 5002, 102, 'P', 1, NULL FROM DUAL "
        "UNION ALL SELECT 34, 1, TRUNC(SYSDATE) - 1, 5002, 102, 'P', 0, NULL FROM DUAL");
    // Lot 1 ties bulletin 31 to order 508, the record under test. Lot 2 ties bulletin 32 to order
    // 509, so 32 already has a returns record of its own.
    Run("INSERT INTO KELDA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, DATA, ID_BOLETIM_OCORRENCIA_DEV, CODIGO_CLIENTE, "
        "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MOTORISTA, SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, PLACA_VEICULO, "
        "DATA_ENCERRAMENTO, USUARIO_ENCERRAMENTO, ID_RECEPCAO_PRODUTO, GERADO_AUTOMATICAMENTE) "
        "SELECT 1, TRUNC(SYSDATE) - 1, 31, 101, 805, 501, 1, 7, 'IKS4B21', NULL, NULL, 508, 0 FROM DUAL "
        "UNION ALL SELECT 2, TRUNC(SYSDATE) - 7, 32, 103, NULL, 502, 1, 8, 'IJK3F45', SYSDATE - 7, 'RECEPCAO', 509, 0 "
        "FROM DUAL");
    // Order 510 is seeded without its key, so the cancellation test types it.
    Insere(session, LinhaOrdemNotaCancelada{.chave = false});
    Insere(session, LinhaNotaSaidaCancelada{});
    // Order 511 is seeded without purchase orders. The two inserted next differ only in APROVADO,
    // and both have a null DATA_BAIXA.
    Insere(session, LinhaOrdemCompraBrc{.ordemCompra = false});
    Run("INSERT INTO KELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, "
        "CODIGO_FORNECEDOR, DATA_EMISSAO, APROVADO, DATA_BAIXA) "
        "SELECT 2026, 15, '2026/15', 1, 204, TRUNC(SYSDATE) - 15, 'S', NULL FROM DUAL "
        "UNION ALL SELECT 2026, 16, '2026/16', 1, 204, TRUNC(SYSDATE) - 15, 'N', NULL FROM DUAL");
    Run("INSERT INTO KELDA_MAT.ITEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, ITEM, CODIGO_MATERIAL, QUANTIDADE) "
        "VALUES (2026, 15, 1, 8001, 5000)");
    Insere(session, LinhaNotaEntrada{.sequencial = 801, .nota = 45871, .fornecedor = 201});
    // Invoice 804 (number 88000) is the closed one that the closed-invoice test uses.
    Insere(session, LinhaNotaEntrada{.sequencial = 804, .nota = 88000, .fornecedor = 202, .dias = 12, .fechada = true});
  }
  // Cab reads a header field through Campo. Dev reads one from the returns query; both return
  // strings, and a null field reads as "".
  std::string Cab(const char* campo) { return Campo(campo); }
  std::string Dev(const char* campo) { return form->Q_DevolucaoFisica->FieldByName(campo)->AsString(); }
  void DefineDev(const char* campo, const Variant& valor) {
    form->Q_DevolucaoFisica->FieldByName(campo)->SetValue(valor);
  }
};

// ---- the NF-e key -----------------------------------------------------------------------------------------

TEST_F(Pesquisas, TheNfeKeyFillsSenderDocumentAndSeries) {
  D& d = Abre(502);
  // Serra Alta's NF-e 45871, series "001".
  Lista().FieldByName("CHAVE_ACESSO_NFE")->SetAsString("43261256789012000143550010000458711104587122");
  // The exit handler is called directly, as leaving the key's edit does. It fills every field
  // checked below from the key alone.
  d.DBEdt_ChaveAcessoNFeExit(d.DBEdt_ChaveAcessoNFe);
  EXPECT_EQ(Cab("CODIGO_ENTIDADE"), "201");
  EXPECT_EQ(Cab("NOME_ENTIDADE"), "Frigorífico Serra Alta Ltda");
  EXPECT_EQ(Cab("NUMERO_NOTA_ENTRADA"), "45871");
  EXPECT_EQ(Cab("SERIE"), "1") << "the series without its zeros, then the entry invoice's own";
  EXPECT_EQ(Cab("SIF"), "2345") << "the sender's sanitary data";
  // Way 4 is this supplier's. The way test shows it shows B_EncerrarRecepcao and disables
  // B_LiberarRecepcao.
  EXPECT_EQ(d.formaRecepcaoFornecedor(), 4);

  // The key cleared: document and series go, the entity stays.
  Lista().FieldByName("CHAVE_ACESSO_NFE")->Clear();
  d.DBEdt_ChaveAcessoNFeExit(d.DBEdt_ChaveAcessoNFe);
  EXPECT_EQ(Cab("NUMERO_NOTA_ENTRADA"), "");
  EXPECT_EQ(Cab("SERIE"), "");
  EXPECT_EQ(Cab("CODIGO_ENTIDADE"), "201");
}

TEST_F(Pesquisas, AClosedEntryInvoiceIsRefusedOnlyWhereTheCompanyReceivesPhysically) {
  const std::string chave = "43261267890123000154550010000880001208800052"; // Carnes do Sul's 88000, closed
  D& d = Abre(502);
  Lista().FieldByName("CHAVE_ACESSO_NFE")->SetAsString(chave);
  script.Answer(mrOk, "Documento Inválido! Nota Entrada informada já está Fechada. Por favor, verifique!");
  // Refusing the closed invoice also empties the document, series and entity.
  EXPECT_THROW(d.DBEdt_ChaveAcessoNFeExit(d.DBEdt_ChaveAcessoNFe), EAbort);
  EXPECT_EQ(script.Dialogs().back().Type, mtWarning);
  EXPECT_EQ(Cab("NUMERO_NOTA_ENTRADA"), "");
  EXPECT_EQ(Cab("SERIE"), "");
  EXPECT_EQ(Cab("CODIGO_ENTIDADE"), "");

  // Each pass turns physical reception off one way: first the company's parameter, then every
  // entry category. The closed invoice is then accepted.
  for (const char* caso :
       {"UPDATE KELDA_MAT.NOTA_ENTRADA_PARAMETROS SET RECEPCAO_FISICA = 'N' WHERE CODIGO_EMPRESA = 1",
        "UPDATE KELDA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_RECEPCAO_FISICA = 0"}) {
    SCOPED_TRACE(caso);
    Run(caso);
    Lista().FieldByName("CHAVE_ACESSO_NFE")->SetAsString(chave);
    d.DBEdt_ChaveAcessoNFeExit(d.DBEdt_ChaveAcessoNFe);
    EXPECT_EQ(Cab("NUMERO_NOTA_ENTRADA"), "88000");
    EXPECT_EQ(Cab("SERIE"), "1");
    EXPECT_EQ(Cab("CODIGO_ENTIDADE"), "202");
    // Restores the parameter after each pass. The second pass, with only the categories turned
    // off, shows that that setting is enough on its own. The category UPDATE is never undone.
    Run("UPDATE KELDA_MAT.NOTA_ENTRADA_PARAMETROS SET RECEPCAO_FISICA = 'O' WHERE CODIGO_EMPRESA = 1");
  }
}

TEST_F(Pesquisas, AKeyOfAnUnknownIssuerOrWithABadDigitIsRefused) {
  D& d = Abre(502);
  script.Answer(mrOk, "Atenção! Não localizado uma entidade para o CNPJ/CPF da Chave de Acesso NFe "
                      "(99.888.777/0001-66). Por favor, verifique!");
  // Called directly with a key whose issuer has no entity. The refusal is an error, not a warning,
  // and leaves the entity and document empty.
  EXPECT_THROW(d.PreencheDadosChaveAcesso("43261299888777000166550010000012341000012345"), EAbort);
  EXPECT_EQ(script.Dialogs().back().Type, mtError);
  EXPECT_EQ(Cab("CODIGO_ENTIDADE"), "");
  EXPECT_EQ(Cab("NUMERO_NOTA_ENTRADA"), "");

  // Differs from the key accepted by the first test only in its last digit.
  Lista().FieldByName("CHAVE_ACESSO_NFE")->SetAsString("43261256789012000143550010000458711104587123");
  script.Answer(mrOk, "Atenção! Chave de Acesso Inválida!");
  EXPECT_THROW(d.DBEdt_ChaveAcessoNFeExit(d.DBEdt_ChaveAcessoNFe), EAbort);
  EXPECT_EQ(Cab("NUMERO_NOTA_ENTRADA"), "") << "nothing taken from a bad key";
}

TEST_F(Pesquisas, AnNfeCancellationTakesTheCompanysOwnExitInvoiceByTheParameter) {
  const std::string chave = "43261212345678000195550010001204541301204540"; // the head office's NF-e 120454
  // Cancelled invoices, when the plant does not receive before cancelling.
  D& d = Abre(510);
  Lista().FieldByName("CHAVE_ACESSO_NFE")->SetAsString(chave);
  d.DBEdt_ChaveAcessoNFeExit(d.DBEdt_ChaveAcessoNFe);
  // Entity 1 is the company itself. The lookup switches to the company's own exit invoice 7004 for
  // the document.
  EXPECT_EQ(Cab("CODIGO_ENTIDADE"), "1");
  EXPECT_EQ(Cab("SEQUENCIAL_NOTA_SAIDA"), "7004");
  EXPECT_EQ(Cab("NUMERO_NOTA_ENTRADA"), "120454");
  EXPECT_EQ(Cab("SERIE"), "1") << "the exit invoice's own series replaces the key's 001";
  EXPECT_EQ(Cab("SERIE_NOTA_SAIDA"), "1");

  // Authorised or denied ones otherwise: the cancelled one is not found.
  Run("UPDATE KELDA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
  // Opens the order again after the parameter change. The refusal below is matched on only part of
  // its text.
  D& exige = Abre(510);
  Lista().FieldByName("CHAVE_ACESSO_NFE")->SetAsString(chave);
  script.Answer(mrOk, "não localizado. O Documento deverá estar Autorizado ou Denegado.");
  EXPECT_THROW(exige.DBEdt_ChaveAcessoNFeExit(exige.DBEdt_ChaveAcessoNFe), EAbort);
  EXPECT_EQ(Cab("SERIE"), "001") << "the key's series stands until an invoice replaces it";
  // With invoice 7004's situation changed to 'I', the same key passes on the next exit without the
  // order being reopened.
  Run("UPDATE KELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 7004");
  exige.DBEdt_ChaveAcessoNFeExit(exige.DBEdt_ChaveAcessoNFe);
  EXPECT_EQ(Cab("SEQUENCIAL_NOTA_SAIDA"), "7004");
}

// ---- the supplier's way of receiving ----------------------------------------------------------------------

TEST_F(Pesquisas, WaysZeroOneAndFourLockTheReaderAndTheLayoutComesFromTheImportsOnlyFile) {
  // Supplier 102 is added with way 1 and third-party label layout 1. Together with the seeded 202,
  // 201 and 203 it gives one case per way.
  Run("INSERT INTO KELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, FORMA_RECEPCAO_PROD_MAT, "
      "ID_LAYOUT_ETIQUETA_TERCEIROS) SELECT 102, 102, 'Açougue Bom Corte Ltda', 1, 1 FROM DUAL");
  struct Caso {
    int Entidade;
    double Forma;
    bool Travada;
  };
  // Ways 0, 1 and 4 lock the entry form on the reader ("L"). Supplier 203 reads -1 and leaves the
  // order's scale ("B") selectable. For example, 201 gives 4, locks the choice, shows the close
  // button and disables release.
  for (const Caso& caso : {Caso{202, 0, true}, Caso{102, 1, true}, Caso{201, 4, true}, Caso{203, -1, false}}) {
    SCOPED_TRACE(caso.Entidade);
    D& d = Abre(502);
    ASSERT_EQ(Cab("FORMA_ENTRADA"), "B");
    Lista().FieldByName("CODIGO_ENTIDADE")->SetAsInteger(caso.Entidade);
    // The entity exit handler recomputes the supplier's way and the entry-form controls from the
    // typed code.
    d.DBEdt_EntidadeExit(d.DBEdt_Entidade);
    EXPECT_EQ(d.formaRecepcaoFornecedor(), caso.Forma);
    EXPECT_EQ(d.rgFormaEntrada->Enabled(), !caso.Travada);
    EXPECT_EQ(Cab("FORMA_ENTRADA"), caso.Travada ? "L" : "B");
    EXPECT_EQ(d.B_EncerrarRecepcao->Visible(), caso.Forma == 4);
    EXPECT_EQ(d.B_LiberarRecepcao->Enabled(), caso.Forma != 4);
  }

  // 503's import has one file: the order's own layout; with a second file the supplier's.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET ID_LAYOUT_ARQUIVO_EXP_REC = 5 WHERE ID_RECEPCAO_PRODUTO = 503");
  // With a single file the order's own layout, 5, wins. The label layout read right after comes
  // from the same opening.
  EXPECT_EQ(Abre(503).idLayoutArquivo, 5);
  EXPECT_EQ(detalhe->idLayoutEtiqueta, 1);
  Run("INSERT INTO KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO (ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, "
      "NOME_ARQUIVO, ID_LAYOUT_ARQUIVO_EXP_REC) VALUES (9, 1, 'SEGUNDO.CSV', 2)");
  // The order is opened again after the second file is added, and the layout is then read from
  // elsewhere.
  EXPECT_EQ(Abre(503).idLayoutArquivo, 2);
}

// ---- the returns record -----------------------------------------------------------------------------------

TEST_F(Pesquisas, TheBulletinMustExistHavePhysicalReceptionAndNoOtherReturnsRecord) {
  D& d = Abre(508);
  struct Caso {
    int Boletim;
    const char* Mensagem;
  };
  // Bulletin 34 is matched on part of its message only. Bulletin 32 is refused because order 509's
  // record already holds it.
  const Caso recusados[] = {
      {99, "Atenção! Boletim de Ocorrência não encontrado ou não esta marcado que possui Recepção Física. Por favor, "
           "verifique!"},
      {34, "não encontrado"},                                                  // no physical reception
      {32, "Recepção Física já cadastrada para este Boletim de Ocorrência!"}}; // 509's
  for (const Caso& caso : recusados) {
    SCOPED_TRACE(caso.Boletim);
    DefineDev("ID_BOLETIM_OCORRENCIA_DEV", Variant(caso.Boletim));
    script.Answer(mrOk, caso.Mensagem);
    // Each refusal is a warning ending in EAbort, and it leaves the typed bulletin in the field.
    EXPECT_THROW(d.edtDevolucaoBOExit(d.edtDevolucaoBO), EAbort);
    EXPECT_EQ(script.Dialogs().back().Type, mtWarning);
    EXPECT_EQ(Dev("ID_BOLETIM_OCORRENCIA_DEV"), std::to_string(caso.Boletim)) << "the typed value stays";
  }
  // This record's own bulletin, with a return invoice already: the invoice is kept.
  DefineDev("ID_BOLETIM_OCORRENCIA_DEV", Variant(31));
  // A typed return invoice, 9999, must survive the bulletin's exit even though bulletin 31 names
  // invoice 3310.
  DefineDev("NOTA_ENTRADA", Variant(9999));
  d.edtDevolucaoBOExit(d.edtDevolucaoBO);
  EXPECT_EQ(Dev("DESC_BOLETIM_OCORRENCIA"), "Pedido: 5001 - Parcial");
  EXPECT_EQ(Dev("CODIGO_CLIENTE"), "101");
  EXPECT_EQ(Dev("NOME_FANTASIA_CLIENTE"), "Serra Gaúcha");
  EXPECT_EQ(Dev("NOTA_ENTRADA"), "9999");
  // Without one, the bulletin's invoice fills it.
  form->Q_DevolucaoFisica->FieldByName("NOTA_ENTRADA")->Clear();
  // With the invoice cleared, the same exit copies invoice 805's sequence, number, kind and series
  // into the record.
  d.edtDevolucaoBOExit(d.edtDevolucaoBO);
  EXPECT_EQ(Dev("SEQUENCIAL_NOTA_ENTRADA"), "805");
  EXPECT_EQ(Dev("NOTA_ENTRADA"), "3310");
  EXPECT_EQ(Dev("ESPECIE"), "NFE");
  EXPECT_EQ(Dev("SERIE"), "1");
}

TEST_F(Pesquisas, TheVehicleIsCheckedAndClearingItClearsItsPlate) {
  D& d = Abre(508);
  DefineDev("CODIGO_VEICULO", Variant(8));
  // Vehicle 8 fills a description cut to 30 characters and its plate.
  d.edtDevolucaoVeiculoExit(d.edtDevolucaoVeiculo);
  EXPECT_EQ(Dev("DESCRICAO_EQUIPAMENTO"), "CAMINHAO BAU FRIGORIFICO MERCE") << "its first 30 characters";
  EXPECT_EQ(Dev("PLACA_VEICULO"), "IJK3F45");

  DefineDev("CODIGO_VEICULO", Variant(9));
  script.Answer(mrOk, "Atenção! Veículo encontra-se Inativo no sistema. Verifique!");
  // An inactive vehicle is refused with an information dialog, while an unknown code gets a
  // warning. The types differ, so each is checked.
  EXPECT_THROW(d.edtDevolucaoVeiculoExit(d.edtDevolucaoVeiculo), EAbort);
  EXPECT_EQ(script.Dialogs().back().Type, mtInformation);
  DefineDev("CODIGO_VEICULO", Variant(77));
  script.Answer(mrOk, "Atenção! Veículo não localizado. Verifique!");
  EXPECT_THROW(d.edtDevolucaoVeiculoExit(d.edtDevolucaoVeiculo), EAbort);
  EXPECT_EQ(script.Dialogs().back().Type, mtWarning);

  form->Q_DevolucaoFisica->FieldByName("CODIGO_VEICULO")->Clear();
  // With the code cleared the exit raises nothing and empties both the description and the plate.
  d.edtDevolucaoVeiculoExit(d.edtDevolucaoVeiculo);
  EXPECT_EQ(Dev("DESCRICAO_EQUIPAMENTO"), "");
  EXPECT_EQ(Dev("PLACA_VEICULO"), "");
}

// ---- every look-up, with a quote and an accented letter typed ---------------------------------------------

TEST_F(Pesquisas, EveryLookupFindsWhatIsTypedWithAQuoteAndAnAccentAndRunsTheExit) {
  // Every inserted name holds an apostrophe and an accented letter. One typed text, "D'Ávila",
  // then finds a row in each look-up.
  Run("INSERT INTO KELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, NOME_FANTASIA, CPF_CNPJ, ATIVA) "
      "VALUES (601, 601, 'Frigorífico D''Ávila Ltda', 'D''Ávila', '01.234.567/0001-89', 1)");
  Run("INSERT INTO KELDA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (601, 1)");
  Run("INSERT INTO KELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, NOME, ATIVO) "
      "VALUES (61, 1, 'D''Ávila Câmara', 1)");
  Run("INSERT INTO KELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
      "VALUES (61, 'D''Ávila Transportes', 601)");
  Run("INSERT INTO KELDA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, TIPO_DESTINO, ATIVO) "
      "VALUES (61, 'D''Ávila Habilitação', 'P', 1)");
  Run("INSERT INTO KELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (61, 'D''Ávila Motorista')");
  Run("INSERT INTO KELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, NUMERO_PLACA, ATIVO_INATIVO) "
      "VALUES (61, 'D''ÁVILA CAMINHAO', 'DAV1A23', 'DAV1A23', 'A')");
  struct Caso {
    int Ordem;
    // A pointer to the form member, so one loop can click a different button on whichever form
    // Abre returned.
    TSpeedButton* D::*Botao;
    const char* Coluna; // searched
    bool Devolucao;
    const char* Campo;
    const char* Esperado;
    const char* Descricao; // what the exit filled
    const char* Valor;
  };
  const Caso casos[] = {
      {502, &D::Btn_Entidade, "Razão Social", false, "CODIGO_ENTIDADE", "601", "NOME_ENTIDADE",
       "Frigorífico D'Ávila Ltda"},
      {502, &D::Btn_AlmoxarifadoPadrao, "Nome", false, "CODIGO_ALMOXARIFADO", "61", "NOME_ALMOXARIFADO",
       "D'Ávila Câmara"},
      {502, &D::Btn_Transportadora, "Razão Social", false, "SEQUENCIAL_TRANSPORTADORA", "61",
       "RAZAO_SOCIAL_TRANSPORTADORA", "D'Ávila Transportes"},
      {502, &D::Btn_Habilitacao, "Descrição", false, "ID_DESTINO_ABATE", "61", "PROCEDENCIA", "D'Ávila Habilitação"},
      {508, &D::btnDevolucaoMotorista, "Nome", true, "CODIGO_MOTORISTA", "61", "NOME_MOTORISTA", "D'Ávila Motorista"},
      {508, &D::btnDevolucaoTransportadora, "Razão Social", true, "SEQUENCIAL_TRANSPORTADORA", "61",
       "RAZAO_TRANSPORTADORA", "D'Ávila Transportes"},
      {508, &D::btnDevolucaoVeiculo, "Descrição", true, "CODIGO_VEICULO", "61", "PLACA_VEICULO", "DAV1A23"},
  };
  // Changed once for all cases, before any order is opened. Order 502's key is also cleared.
  Run("UPDATE KELDA_VEN.PARAMETROS SET UTILIZA_ALMOX_PADRAO_RECEPCAO = 0, PERMIT_LIBERAR_OR_SEM_CHAVE_NF = 1 "
      "WHERE CODIGO_EMPRESA = 1");
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET CHAVE_ACESSO_NFE = NULL WHERE ID_RECEPCAO_PRODUTO = 502");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Campo);
    D& d = Abre(caso.Ordem);
    if (caso.Devolucao)
      d.pgDevolucao->SetActivePage(d.tbOutrasInformacoesDev);
    std::string sql;
    // Handles the next search dialog only. It picks the column, a "contains" match, types the text
    // and confirms with Enter, then keeps the query's SQL for the bound-value check.
    script.OnModalOnce("TF_PesquisaGlobal5", [&](TCustomForm&) {
      input::Choose(F_PesquisaGlobal5->ComboBox1, caso.Coluna);
      input::Choose(F_PesquisaGlobal5->ComboBox2, "Contendo");
      input::Retype(F_PesquisaGlobal5->Word_Search, "D'Ávila");
      input::Key(F_PesquisaGlobal5->Word_Search, VK_RETURN);
      sql = F_PesquisaGlobal5->Query->SQL()->Text();
    });
    (d.*caso.Botao)->Click();
    EXPECT_THAT(sql, ::testing::Not(HasSubstr("D'Ávila"))) << "the typed text is a bound value";
    const std::string campo = caso.Devolucao ? Dev(caso.Campo) : Cab(caso.Campo);
    EXPECT_EQ(campo, caso.Esperado);
    EXPECT_EQ(caso.Devolucao ? Dev(caso.Descricao) : Cab(caso.Descricao), caso.Valor);
  }
}

TEST_F(Pesquisas, F3PressesTheLookupButtonOnlyWhileItIsEnabled) {
  D& d = Abre(502);
  int aberturas = 0;
  // Every search dialog is closed with Escape, so only the count of openings changes.
  script.OnModal("TF_PesquisaGlobal5", [&](TCustomForm& f) {
    ++aberturas;
    input::Key(&f, VK_ESCAPE);
  });
  // The carrier's edit sits on this page, which is made active before F3 is pressed on it.
  d.PageControl1->SetActivePage(d.TbSOutrasInformacoes);
  input::Key(d.DBEdt_Transportadora, VK_F3);
  EXPECT_EQ(aberturas, 1);
  EXPECT_EQ(Cab("SEQUENCIAL_TRANSPORTADORA"), "1") << "a cancelled look-up writes nothing";
  d.Btn_Transportadora->SetEnabled(false);
  Word tecla = VK_F3;
  // The key handler is called directly because the button is now disabled. Since the count stays
  // 1, F3 opened nothing.
  d.DBEdt_Transportadora->OnKeyDown(d.DBEdt_Transportadora, tecla, 0);
  EXPECT_EQ(aberturas, 1);
}

TEST_F(Pesquisas, ThePurchaseOrderIsChosenByItsRowAndReadBack) {
  // 511 buys packaging from Pampa under the BRC norm; only its approved, open order 2026/15 is offered.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET ANO_ORDEM_COMPRA = NULL, NUMERO_ORDEM_COMPRA = NULL "
      "WHERE ID_RECEPCAO_PRODUTO = 511");
  D& d = Abre(511);
  int linhas = -1;
  // Counts the offered rows, then takes the current one with Enter.
  script.OnModalOnce("TF_PesquisaGlobal5", [&](TCustomForm& f) {
    linhas = F_PesquisaGlobal5->Query->RecordCount();
    input::Key(&f, VK_RETURN);
  });
  d.Btn_OrdemCompra->Click();
  // One row: the unapproved 2026/16 is not offered.
  EXPECT_EQ(linhas, 1);
  // The chosen row's year and number land in their two header fields.
  EXPECT_EQ(Cab("ANO_ORDEM_COMPRA"), "2026");
  EXPECT_EQ(Cab("NUMERO_ORDEM_COMPRA"), "15");
}

} // namespace
