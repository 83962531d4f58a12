// "&Importar Itens" of the detail form and the bulk generation it opens: the product lines of the order's NF-e
// (incoming or outgoing) or return bulletin, one programmed item each from the template, all in one
// transaction.

#include "detalhe_fixture.h"
#include "framework/U_Erro.h"
#include "linhas.h"

#include "framework/C_PesquisaGlobal5.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/input.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheGerarItens.h"

#include <gmock/gmock.h>

using namespace kelda;
using namespace kelda::testing_receiving;

namespace {

using D = TF_OrdemRecebimentoDetalhe;
using G = TF_OrdemRecebimentoDetalheGerarItens;

constexpr const char* PerguntaNota = "Deseja gerar os itens programados conforme a Nota?";
constexpr const char* PerguntaBoletim = "Deseja gerar os itens programados conforme o Boletim de Ocorrência?";

// Serra Alta's palletised order 501 of its NF-e 45871 (picanha and contrafilé), with no item yet; Boa Vista's 502
// with its two programmed cuts; Serra Gaúcha's return 508 of bulletin 31 (sale 5001: picanha and contrafilé by
// weight) with a programmed item, and the bulletin 34 without items; the cancelled NF-e 120454's order 510 with a
// programmed item; and the production order 701 of the boning room.
class ImportarItens : public DetalheAberto {
public:
  ImportarItens() : DetalheAberto(Semente::Base) {
    InsereOrdemPaletizada(session);
    Insere(session, LinhaOrdemAbate{.formasEntrada = false});
    Insere(session, LinhaItemProgramado{.id = 1, .ordem = 502, .produto = 5, .forma = "B"});
    Insere(session, LinhaItemProgramado{.id = 2, .ordem = 502, .produto = 6, .destino = 2, .forma = "M"});
    Insere(session, LinhaDevolucaoAberta{});
    Insere(session, LinhaItemProgramado{.id = 5, .ordem = 508});
    InserePedidosVenda(session, {5001});
    Run("INSERT INTO KELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, DATA, "
        "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, OPERACAO, GERA_RECEPCAO_FISICA) "
        "SELECT 31, 1, TRUNC(SYSDATE) - 2, 5001, 101, 'P', 1 FROM DUAL "
        "UNION ALL SELECT 34, 1, TRUNC(SYSDATE) - 1, 5001, 101, 'P', 0 FROM DUAL");
    Run("INSERT INTO KELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) SELECT 311, 31, 1, 5, 101.5 FROM DUAL "
        "UNION ALL SELECT 312, 31, 2, 3, 72.3 FROM DUAL");
    Run("INSERT INTO KELDA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, DATA, ID_BOLETIM_OCORRENCIA_DEV, CODIGO_CLIENTE, "
        "SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO, ID_RECEPCAO_PRODUTO, GERADO_AUTOMATICAMENTE) "
        "VALUES (1, TRUNC(SYSDATE) - 1, 31, 101, 1, 'IKS4B21', 508, 0)");
    Insere(session, LinhaOrdemNotaCancelada{});
    Insere(session, LinhaItemProgramado{.id = 6, .ordem = 510, .produto = 2, .destino = 3});
    Insere(session, LinhaNotaSaidaCancelada{.pedido = 0});
    Run("INSERT INTO KELDA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DESCRICAO) VALUES (701, 1, "
        "'OP DESOSSA TRASEIRO')");
  }
  int Programados(int ordem) {
    return Conta("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = " +
                 std::to_string(ordem));
  }
  // Clicks the button of the order's kind (the returns tab's twin for type D).
  void Clica(D& d) {
    if (Campo("TIPO_RECEPCAO") == "D") {
      ASSERT_TRUE(input::Click(d.btnImportarItensDev));
    } else {
      ASSERT_TRUE(input::Click(d.btnImportarItens));
    }
  }

  // The order's programmed items in key order, one line each: product, warehouse, destination, entry form,
  // category, production order, programmed (flag and quantity), pallet (flag, type, model), label, hook rack
  // (flag and quantity).
  std::vector<std::string> Itens(int ordem) {
    std::vector<std::string> linhas;
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL()->SetText(
        "SELECT SEQUENCIAL_PRODUTO || '|' || CODIGO_ALMOXARIFADO || '|' || ID_DESTINO_RECEPCAO_PRODUTO || '|' "
        "|| FORMA_ENTRADA || '|' || ID_CATEGORIA_RECEPCAO_PRODUTO || '|' || ID_TABELA_PCP || '|' || "
        "PROGRAMA_QUANTIDADE || '|' || QUANTIDADE_PROGRAMADA || '|' || PALETIZAR || '|' || TIPO_PALLET || "
        "'|' || ID_MODELO_PALLET || '|' || IMPRIMIR_ETIQUETA || '|' || GANCHEIRA || '|' || "
        "QUANTIDADE_GANCHEIRA LINHA FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = " +
        std::to_string(ordem) + " AND ID_RECEPCAO_ITEM_PROGRAMADO >= 1000 ORDER BY ID_RECEPCAO_ITEM_PROGRAMADO");
    q.Open();
    for (; !q.Eof(); q.Next())
      linhas.push_back(q.FieldByName("LINHA")->AsString());
    return linhas;
  }

  // "&Importar Itens" on the order: the generation form shows its template, the test fills it, and
  // "&Gerar" runs with Yes to the question; the messages expected after it are acknowledged (the form closes
  // itself after a run).
  void Gera(D& d, const std::function<void(G&)>& Preenche, std::initializer_list<const char*> Mensagens = {}) {
    script.OnModalOnce("TF_OrdemRecebimentoDetalheGerarItens", [&](TCustomForm& f) {
      auto& g = static_cast<G&>(f);
      Preenche(g);
      script.Answer(mrYes, Campo("TIPO_RECEPCAO") == "D" ? PerguntaBoletim : PerguntaNota);
      for (const char* mensagem : Mensagens)
        script.Answer(IDOK, mensagem);
      input::Click(g.btnGerar);
      if (g.Visible())
        input::Click(g.B_Sair);
    });
    Clica(d);
  }
  // Types the value into the edit and leaves it, as a person does.
  static void Digita(G& g, TDBEdit* edit, const std::string& valor) {
    input::Retype(edit, valor);
    ASSERT_TRUE(input::Focus(g.DBCkBImprimeEtiqueta));
  }
};

TEST_F(ImportarItens, StopsWithAWarningWhenTheOrderNamesNoLines) {
  struct Caso {
    int Ordem;
    const char* Preparo;
    const char* Mensagem;
  } casos[] = {
      {501, "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET CHAVE_ACESSO_NFE = NULL WHERE ID_RECEPCAO_PRODUTO = 501",
       "Atenção! É Necessário informar a chave de acesso! "},
      // A well-formed key of no invoice, incoming or outgoing.
      {501,
       "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET CHAVE_ACESSO_NFE = '43261256789012000143550010000458991104589920' "
       "WHERE ID_RECEPCAO_PRODUTO = 501",
       "Atenção! Não foi encontrado a NF para essa chave de Acesso! "},
      // The return's bulletin lists no item.
      {508, "UPDATE KELDA_VEN.LOTE_DEVOLUCAO SET ID_BOLETIM_OCORRENCIA_DEV = 34 WHERE ID_LOTE_DEVOLUCAO = 1",
       "Atenção! Não foi encontrado itens para o Boletim de Ocorrência informado! "},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Mensagem);
    Run(caso.Preparo);
    const int antes = Programados(caso.Ordem);
    D& d = Abre(caso.Ordem);
    d.btnImportarItens->SetEnabled(true);
    d.btnImportarItensDev->SetEnabled(true);
    script.Answer(IDOK, caso.Mensagem);
    Clica(d);
    ASSERT_FALSE(script.Dialogs().empty());
    EXPECT_EQ(script.Dialogs().back().Text, caso.Mensagem);
    EXPECT_EQ(script.Dialogs().back().Type, mtWarning);
    EXPECT_THAT(script.ModalForms(), ::testing::IsEmpty());
    EXPECT_EQ(Programados(caso.Ordem), antes);
  }
}

TEST_F(ImportarItens, EachLineOfTheInvoiceBecomesOneItemOfTheTemplate) {
  // Serra Alta's NF-e lists picanha twice.
  Run("INSERT INTO KELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
      "QUANTIDADE, CODIGO_UNIDADE_MEDIDA) VALUES (8013, 801, 1001, 12, 'KG')");
  D& d = Abre(501);
  EXPECT_TRUE(d.btnImportarItens->Enabled());
  EXPECT_TRUE(d.btnImportarItensDev->Enabled());
  EXPECT_FALSE(d.btnGerarPallets->Enabled());
  Gera(d, [](G& g) {
    EXPECT_EQ(g.rgFormaEntrada->Items().Count(), 3);
    // The template starts from the order: its warehouse, entry form and pallets.
    EXPECT_EQ(g.DBEdt_Almoxarifado->Text(), "10");
    Digita(g, g.DBEdt_Destino, "1");
    EXPECT_EQ(g.DBText_Destino->Text(), "Estoque Câmara Fria");
  });
  // Every line one item, in the lines' order, each with the template's values and the order's pallets.
  EXPECT_THAT(Itens(501), ::testing::ElementsAre("1|10|1|L|||0||1|M|1|0|0|", "2|10|1|L|||0||1|M|1|0|0|",
                                                 "1|10|1|L|||0||1|M|1|0|0|"));
  EXPECT_THAT(script.ModalForms(), ::testing::ElementsAre("TF_OrdemRecebimentoDetalheGerarItens"));
  // The list is read again and the buttons follow it.
  EXPECT_EQ(d.Q_RecepcaoItemProgramado->RecordCount(), 3);
  EXPECT_FALSE(d.btnImportarItens->Enabled());
  EXPECT_FALSE(d.btnImportarItensDev->Enabled());
  EXPECT_TRUE(d.btnGerarPallets->Enabled());
}

TEST_F(ImportarItens, LaterLinesTakeEveryTemplateValueThroughTheExits) {
  D& d = Abre(501);
  Gera(d, [](G& g) {
    ASSERT_TRUE(input::ClickItem(g.rgFormaEntrada, 1)); // Balança: category and hook rack offered
    Digita(g, g.DBEdt_Destino, "2");                    // production: the production order is asked for
    EXPECT_TRUE(g.DBEdt_OrdemProducao->Enabled());
    Digita(g, g.DBEdt_OrdemProducao, "701");
    input::Tick(g.DBCkBQuantidadeProgramada, true);
    Digita(g, g.DBEdt_QuantidadeProgramada, "40");
    Digita(g, g.DBEdt_CategoriaPesagem, "1");
    input::Tick(g.DBCkBGancheira, true);
    Digita(g, g.DBEdt_QuantidadeGancheira, "2");
    input::Tick(g.DBCkBImprimeEtiqueta, true);
  });
  EXPECT_THAT(Itens(501), ::testing::ElementsAre("1|10|2|B|1|701|1|40|1|M|1|1|1|2", "2|10|2|B|1|701|1|40|1|M|1|1|1|2"));
}

// A template quantity the columns would round is refused as it is typed, naming the field, and never reaches the
// items generated from it: each is the value the clerk fixed.
TEST_F(ImportarItens, ATemplateValueTheColumnWouldRoundIsRefusedBeforeAnyItemIsMade) {
  std::vector<std::string> erros;
  script.OnModal("TF_Erro", [&](TCustomForm&) {
    erros.push_back(F_Erro->Memo1->Text());
    input::Click(F_Erro->SpeedButton1);
  });
  D& d = Abre(501);
  Gera(d, [&](G& g) {
    ASSERT_TRUE(input::ClickItem(g.rgFormaEntrada, 1));
    Digita(g, g.DBEdt_Destino, "2");
    Digita(g, g.DBEdt_OrdemProducao, "701");
    input::Tick(g.DBCkBQuantidadeProgramada, true);
    input::Retype(g.DBEdt_QuantidadeProgramada, "1,2345");
    input::Focus(g.DBCkBImprimeEtiqueta);
    Digita(g, g.DBEdt_QuantidadeProgramada, "1,234");
    Digita(g, g.DBEdt_CategoriaPesagem, "1");
    input::Tick(g.DBCkBGancheira, true);
    input::Retype(g.DBEdt_QuantidadeGancheira, "2,5");
    input::Focus(g.DBCkBImprimeEtiqueta);
    Digita(g, g.DBEdt_QuantidadeGancheira, "3");
  });
  EXPECT_EQ(erros, (std::vector<std::string>{
                       "O valor '1,2345' do campo QUANTIDADE_PROGRAMADA tem mais de 3 casas decimais.",
                       "O valor '2,5' do campo QUANTIDADE_GANCHEIRA não é um número inteiro.",
                   }));
  EXPECT_THAT(Itens(501),
              ::testing::ElementsAre("1|10|2|B|1|701|1|1.234|1|M|1|0|1|3", "2|10|2|B|1|701|1|1.234|1|M|1|0|1|3"));
}

TEST_F(ImportarItens, AFailureOnAnyLineLeavesNoItemOfTheRun) {
  // The contrafilé asks for its label; the template does not print it: the second line is refused.
  Run("UPDATE KELDA_VEN.PRODUTO SET IMPRIMIR_ETIQUETA_PRODUTO = 1 WHERE SEQUENCIAL_PRODUTO = 2");
  D& d = Abre(501);
  Gera(d, [](G& g) { Digita(g, g.DBEdt_Destino, "1"); },
       {"O produto está marcado para \"Imprimir a Etiqueta\". É obrigatório marcar \"Imprimir Etiqueta do Produto\"!"});
  // The check's own message is the last word: the abort that carried it is not shown as an error.
  ASSERT_FALSE(script.Dialogs().empty());
  EXPECT_EQ(
      script.Dialogs().back().Text,
      "O produto está marcado para \"Imprimir a Etiqueta\". É obrigatório marcar \"Imprimir Etiqueta do Produto\"!");
  EXPECT_THAT(Itens(501), ::testing::IsEmpty());
  EXPECT_EQ(d.Q_RecepcaoItemProgramado->RecordCount(), 0);
  EXPECT_TRUE(d.btnImportarItens->Enabled());
  EXPECT_FALSE(d.btnGerarPallets->Enabled());
}

TEST_F(ImportarItens, ATemplateWithoutDestinationIsRefusedAtTheFirstLine) {
  D& d = Abre(501);
  Gera(d, [](G&) {}, {"O campo Destino é obrigatório. Por favor, verifique!"});
  EXPECT_EQ(script.Dialogs().back().Text, "O campo Destino é obrigatório. Por favor, verifique!");
  EXPECT_THAT(Itens(501), ::testing::IsEmpty());
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

TEST_F(ImportarItens, AnsweringNoKeepsTheTemplateUntilTheFormCloses) {
  D& d = Abre(501);
  script.OnModalOnce("TF_OrdemRecebimentoDetalheGerarItens", [&](TCustomForm& f) {
    auto& g = static_cast<G&>(f);
    script.Answer(mrNo, PerguntaNota);
    input::Click(g.btnGerar);
    EXPECT_TRUE(g.Visible());
    EXPECT_EQ(d.Q_RecepcaoItemProgramado->State(), dsInsert);
    input::Click(g.B_Sair);
  });
  Clica(d);
  EXPECT_EQ(d.Q_RecepcaoItemProgramado->RecordCount(), 0);
  EXPECT_THAT(Itens(501), ::testing::IsEmpty());
}

TEST_F(ImportarItens, AReturnIsGeneratedFromItsBulletinWithoutManualEntry) {
  // Bulletin 31 of order 508: picanha and contrafilé by weight, and the peso-padrão filé (boxes) in two lines.
  Run("INSERT INTO KELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
      "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) SELECT 313, 31, 7, 4, 50 FROM DUAL UNION ALL "
      "SELECT 314, 31, 7, 6, 75 FROM DUAL");
  Run("DELETE FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = 508");
  D& d = Abre(508);
  std::vector<std::string> linhas;
  Gera(d, [&](G& g) {
    EXPECT_THAT(g.rgFormaEntrada->Items().Lines(), ::testing::ElementsAre("Leitor", "Balança"));
    TQuery& busca = *d.Q_BuscaItens;
    for (busca.First(); !busca.Eof(); busca.Next())
      linhas.push_back(busca.FieldByName("SEQUENCIAL_PRODUTO")->AsString() + ":" +
                       busca.FieldByName("QUANTIDADE")->AsString() + " " +
                       busca.FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString());
    Digita(g, g.DBEdt_Destino, "1");
  });
  // Summed per product and unit: the weight for products sold by the kilo, the quantity for the others.
  EXPECT_THAT(linhas, ::testing::UnorderedElementsAre("1:101,5 KG", "2:72,3 KG", "7:10 CX"));
  EXPECT_EQ(Itens(508).size(), 3u);
}

TEST_F(ImportarItens, TheOutgoingInvoiceOfTheKeyGivesItsLines) {
  // Order 510 brings back the goods of the head office's cancelled NF-e 7004.
  Run("INSERT INTO KELDA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
      "QUANTIDADE, PESO) SELECT 70041, 7004, 1, 8, 160 FROM DUAL UNION ALL SELECT 70042, 7004, 3, 5, 90 FROM DUAL");
  Run("DELETE FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = 510");
  D& d = Abre(510);
  std::vector<std::string> produtos;
  script.OnModalOnce("TF_OrdemRecebimentoDetalheGerarItens", [&](TCustomForm& f) {
    TQuery& busca = *d.Q_BuscaItens;
    for (busca.First(); !busca.Eof(); busca.Next())
      produtos.push_back(busca.FieldByName("CODIGO_PRODUTO")->AsString() + " x" +
                         busca.FieldByName("QUANTIDADE")->AsString());
    input::Click(static_cast<G&>(f).B_Sair);
  });
  Clica(d);
  EXPECT_THAT(produtos, ::testing::UnorderedElementsAre(Texto("SELECT CODIGO_PRODUTO FROM KELDA_VEN.PRODUTO WHERE "
                                                              "SEQUENCIAL_PRODUTO = 1") +
                                                            " x8",
                                                        Texto("SELECT CODIGO_PRODUTO FROM KELDA_VEN.PRODUTO WHERE "
                                                              "SEQUENCIAL_PRODUTO = 3") +
                                                            " x5"));
}

TEST_F(ImportarItens, TheButtonsFollowTheProgrammedItemsOnOpening) {
  struct Caso {
    int Ordem;
    bool Importar;
  } casos[] = {{501, true}, {502, false}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Ordem);
    D& d = Abre(caso.Ordem);
    EXPECT_EQ(d.btnImportarItens->Enabled(), caso.Importar);
    EXPECT_EQ(d.btnImportarItensDev->Enabled(), caso.Importar);
    EXPECT_EQ(d.btnGerarPallets->Enabled(), !caso.Importar);
  }
}

TEST_F(ImportarItens, TheTemplatesLookupsAndExitsCheckWhatIsTyped) {
  // Order 510 (type N) brings back the goods of NF-e 7004: only destinations that move no stock are offered.
  Run("DELETE FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = 510");
  Run("INSERT INTO KELDA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
      "QUANTIDADE, PESO) VALUES (70041, 7004, 1, 8, 160)");
  D& d = Abre(510);
  script.OnModalOnce("TF_OrdemRecebimentoDetalheGerarItens", [&](TCustomForm& f) {
    auto& g = static_cast<G&>(f);
    TQuery& item = *d.Q_RecepcaoItemProgramado;
    int oferecidos = -1;
    script.OnModalOnce("TF_PesquisaGlobal5", [&](TCustomForm& p) {
      oferecidos = F_PesquisaGlobal5->Query->RecordCount();
      input::Key(&p, VK_RETURN);
    });
    input::Key(g.DBEdt_Destino, VK_F3);
    EXPECT_EQ(oferecidos, 1);
    EXPECT_EQ(item.FieldByName("CODIGO_DESTINO")->AsString(), "3");
    EXPECT_EQ(g.DBText_Destino->Text(), "Retorno de NF-e Cancelada");
    EXPECT_EQ(g.DBText_Camara->Text(), "Câmara Fria 01");
    EXPECT_EQ(g.DBText_Endereco->Text(), "Rua A - Posição 01");

    // An inactive destination is refused and cleared; the focus stays on the edit.
    script.Answer(IDOK, "Destino Inválido !");
    input::Retype(g.DBEdt_Destino, "5");
    input::Focus(g.DBCkBImprimeEtiqueta);
    EXPECT_EQ(g.ActiveControl(), g.DBEdt_Destino);
    EXPECT_TRUE(item.FieldByName("CODIGO_DESTINO")->IsNull());
    EXPECT_EQ(g.DBText_Camara->Text(), "");

    // The category is offered on the scale only; an unknown one is cleared with a warning.
    EXPECT_FALSE(g.DBEdt_CategoriaPesagem->Enabled());
    ASSERT_TRUE(input::ClickItem(g.rgFormaEntrada, 1));
    EXPECT_EQ(item.FieldByName("DESCRICAO_FORMA_ENTRADA")->AsString(), "Balança");
    script.Answer(IDOK, "Categoria não localizada ou não Cadastrado. Por favor, verifique!");
    Digita(g, g.DBEdt_CategoriaPesagem, "9");
    EXPECT_TRUE(item.FieldByName("ID_CATEGORIA_RECEPCAO_PRODUTO")->IsNull());
    Digita(g, g.DBEdt_CategoriaPesagem, "1");
    EXPECT_EQ(g.DBText_CategoriaPesagem->Text(), "Carcaça Inteira");
    // Back to the reader: the category goes.
    ASSERT_TRUE(input::ClickItem(g.rgFormaEntrada, 0));
    EXPECT_TRUE(item.FieldByName("CODIGO_CATEGORIA")->IsNull());
    input::Click(g.B_Sair);
  });
  Clica(d);
  EXPECT_THAT(Itens(510), ::testing::IsEmpty());
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

TEST_F(ImportarItens, TheTemplateIsTheProgrammedItemWithoutItsProduct) {
  D& d = Abre(501);
  script.OnModalOnce("TF_OrdemRecebimentoDetalheGerarItens", [&](TCustomForm& f) {
    auto& g = static_cast<G&>(f);
    TQuery& item = *d.Q_RecepcaoItemProgramado;
    EXPECT_EQ(g.Name(), "F_OrdemRecebimentoDetalheGerarItens");
    EXPECT_EQ(g.Caption(), "Detalhe Ordem Recebimento - Gerar Itens");
    for (const char* nome : {"lblProduto", "DBEdt_CodigoProduto", "Btn_Produto", "DBText_Produto", "lblDataRecepcao",
                             "DBEdt_DataRecepcao", "chkIgnorarPesoPadrao", "DBCkBPaletizar"})
      EXPECT_EQ(g.FindComponent(nome), nullptr) << nome;
    EXPECT_EQ(g.DBCkBImprimeEtiqueta->Caption(), "Imprime Etiqueta");

    // The programmed item's entry-form table: the scale offers the category and the hook rack, painted.
    ASSERT_TRUE(input::ClickItem(g.rgFormaEntrada, 1));
    EXPECT_TRUE(g.DBEdt_CategoriaPesagem->Enabled());
    EXPECT_EQ(g.DBEdt_CategoriaPesagem->Color(), clWindow);
    EXPECT_TRUE(g.DBCkBGancheira->Enabled());
    EXPECT_TRUE(g.DBEdt_QuantidadeGancheira->Enabled());
    ASSERT_TRUE(input::ClickItem(g.rgFormaEntrada, 0));
    EXPECT_FALSE(g.DBEdt_CategoriaPesagem->Enabled());
    EXPECT_EQ(g.DBEdt_CategoriaPesagem->Color(), clBtnFace);
    EXPECT_FALSE(g.DBCkBGancheira->Enabled());

    // The programmed quantity goes with the production order: a stock destination disables and clears it.
    Digita(g, g.DBEdt_Destino, "2");
    input::Tick(g.DBCkBQuantidadeProgramada, true);
    EXPECT_TRUE(g.DBEdt_QuantidadeProgramada->Enabled());
    Digita(g, g.DBEdt_QuantidadeProgramada, "40");
    Digita(g, g.DBEdt_Destino, "1");
    EXPECT_FALSE(g.DBEdt_OrdemProducao->Enabled());
    EXPECT_FALSE(g.DBCkBQuantidadeProgramada->Enabled());
    EXPECT_FALSE(g.DBEdt_QuantidadeProgramada->Enabled());
    EXPECT_EQ(g.DBEdt_QuantidadeProgramada->Color(), clBtnFace);
    EXPECT_EQ(item.FieldByName("PROGRAMA_QUANTIDADE")->AsInteger(), 0);
    EXPECT_TRUE(item.FieldByName("QUANTIDADE_PROGRAMADA")->IsNull());

    // F3 opens no look-up from the production-order edit, enabled or not.
    Digita(g, g.DBEdt_Destino, "2");
    ASSERT_TRUE(g.DBEdt_OrdemProducao->Enabled());
    input::Key(g.DBEdt_OrdemProducao, VK_F3);
    input::Click(g.B_Sair);
  });
  Clica(d);
  EXPECT_THAT(script.ModalForms(), ::testing::ElementsAre("TF_OrdemRecebimentoDetalheGerarItens"));
  EXPECT_THAT(Itens(501), ::testing::IsEmpty());
}

} // namespace
