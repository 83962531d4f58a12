// The item editors: the programmed item and the entry form opened by the detail form's buttons, their
// product exit by order type, the product's rules on the editor and on the order, both entry-form tables,
// the read-only display, and an item committed on its own while the header is being edited.

#include "detalhe_fixture.h"
#include "linhas.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Erro.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/input.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheItemProgramado.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

using namespace kelda;
using namespace kelda::testing_receiving;
using ::testing::HasSubstr;

namespace {

using D = TF_OrdemRecebimentoDetalhe;
using Programado = TF_OrdemRecebimentoDetalheItemProgramado;
using FormaEntrada = TF_OrdemRecebimentoDetalheFormaEntrada;

// Serra Alta's purchase 501 read by its file; Boa Vista's slaughter order 502 by the scale with its two programmed
// cuts; Carnes do Sul's released 503 with its item 3; the cancelled NF-e 120454's order 510 (the invoice of the sale
// 5002 of contrafilé and costela, each in its batch group); and Pampa's BRC purchase 511 of its order 2026/15 of
// cardboard boxes.
class Editores : public DetalheAberto {
public:
  Editores() : DetalheAberto(Semente::Base) {
    Insere(session, LinhaCompraNfe45871{});
    Insere(session, LinhaOrdemAbate{.observacao = true});
    InsereCortesAbate(session);
    Insere(session, LinhaOrdemEtiquetas{});
    Insere(session, LinhaItemProgramado{.id = 3, .ordem = 503, .dias = 2});
    Insere(session, LinhaOrdemNotaCancelada{});
    Run("INSERT INTO KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE) "
        "VALUES (5002, 1, 31002, 102)");
    Run("INSERT INTO KELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "PESO) SELECT 50021, 5002, 2, 10, 240.4 FROM DUAL UNION ALL SELECT 50022, 5002, 3, 30, 555 FROM DUAL");
    Run("INSERT INTO KELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO) "
        "SELECT 3, 50021, 10, 240.4 FROM DUAL UNION ALL SELECT 4, 50022, 30, 555 FROM DUAL");
    Insere(session, LinhaNotaSaidaCancelada{});
    Insere(session, LinhaOrdemCompraBrc{});
    InsereOrdemCompra15(session);
  }
  void TearDown() override {
    Fecha();
    DetalheAberto::TearDown();
  }
  // The editors go before the detail form that owns them.
  void Fecha() {
    FreeAndNil(programado);
    FreeAndNil(forma);
  }
  TQuery& Programados() { return *detalhe->Q_RecepcaoItemProgramado; }
  TQuery& Formas() { return *detalhe->Q_RecepcaoFormaEntrada; }
  std::string Item(const char* campo) { return Programados().FieldByName(campo)->AsString(); }
  // The programmed-item editor on a new row of the order, shown (without the modal loop).
  Programado& NovoProgramado(int ordem) {
    Fecha();
    Abre(ordem);
    programado = Create<Programado>(detalhe, detalhe->Lista());
    programado->MainTable = detalhe->Q_RecepcaoItemProgramado;
    Programados().Insert();
    programado->FormShow(programado);
    return *programado;
  }
  FormaEntrada& NovaForma(int ordem) {
    Fecha();
    Abre(ordem);
    forma = Create<FormaEntrada>(detalhe, detalhe->Lista());
    forma->MainTable = detalhe->Q_RecepcaoFormaEntrada;
    Formas().Insert();
    forma->FormShow(forma);
    return *forma;
  }
  // The product typed and the edit left.
  void Produto(const char* codigo) {
    Programados().FieldByName("CODIGO_PRODUTO")->SetAsString(codigo);
    programado->DBEdt_CodigoProdutoExit(programado->DBEdt_CodigoProduto);
  }
  int Lidos() {
    int n = 0;
    for (const TraceEntry& entrada : session.Trace())
      n += entrada.Sql->find("DESCRICAO, SEQUENCIAL_PRODUTO") != std::string::npos ? 1 : 0;
    return n;
  }

  Programado* programado = nullptr;
  FormaEntrada* forma = nullptr;
};

TEST_F(Editores, TheExitsCheckTheCodesAndFillWhatTheyName) {
  Programado& p = NovoProgramado(502);
  const auto define = [this](const char* campo, const Variant& valor) {
    Programados().FieldByName(campo)->SetValue(valor);
  };
  // Warehouse: the selected company's active warehouses only; a refusal keeps the focus (aborts).
  define("CODIGO_ALMOXARIFADO", Variant(11));
  p.DBEdt_AlmoxarifadoExit(nullptr);
  EXPECT_EQ(Item("NOME_ALMOXARIFADO"), "Almoxarifado de Embalagens");
  for (int codigo : {12, 20}) {
    SCOPED_TRACE(codigo);
    define("CODIGO_ALMOXARIFADO", Variant(codigo));
    script.Answer(mrOk, "Atenção! Almoxarifado não cadastrado ou inativo no sistema! ");
    EXPECT_THROW(p.DBEdt_AlmoxarifadoExit(nullptr), EAbort);
    EXPECT_EQ(Item("CODIGO_ALMOXARIFADO") + Item("NOME_ALMOXARIFADO"), "");
  }

  // Destination: production (P) opens the production order and has no chamber or address; stock (E) fills
  // them and drops a production order; an inactive code is refused and leaves no destination.
  define("ID_TABELA_PCP", Variant(701));
  define("CODIGO_DESTINO", Variant(2));
  p.DBEdt_DestinoExit(nullptr);
  EXPECT_EQ(Item("ID_DESTINO_RECEPCAO_PRODUTO"), "2");
  EXPECT_EQ(Item("TIPO_ESTOQUE"), "P");
  EXPECT_EQ(Item("DESCRICAO_DESTINO"), "Produção - Desossa");
  EXPECT_EQ(Item("DESCRICAO_CAMARA") + Item("DESCRICAO_ENDERECO") + Item("DESCRICAO_CAMARA_ENDERECO"), "");
  EXPECT_TRUE(p.DBEdt_OrdemProducao->Enabled());
  EXPECT_TRUE(p.DBCkBQuantidadeProgramada->Enabled());
  define("CODIGO_DESTINO", Variant(1));
  p.DBEdt_DestinoExit(nullptr);
  EXPECT_EQ(Item("DESCRICAO_CAMARA"), "Câmara Fria 01");
  EXPECT_EQ(Item("DESCRICAO_ENDERECO"), "Rua A - Posição 01");
  EXPECT_EQ(Item("DESCRICAO_CAMARA_ENDERECO"), "Rua A - Posição 01");
  EXPECT_EQ(Item("ID_TABELA_PCP"), "");
  EXPECT_FALSE(p.DBEdt_OrdemProducao->Enabled());
  EXPECT_EQ(p.DBEdt_OrdemProducao->Color(), clBtnFace);
  define("CODIGO_DESTINO", Variant(5));
  script.Answer(mrOk, "Destino Inválido !");
  EXPECT_THROW(p.DBEdt_DestinoExit(nullptr), EAbort);
  EXPECT_EQ(Item("CODIGO_DESTINO") + Item("DESCRICAO_DESTINO") + Item("DESCRICAO_CAMARA") + Item("TIPO_ESTOQUE"), "");

  // Category and production order: a code not found warns and leaves nothing, without refusing the exit.
  define("CODIGO_CATEGORIA", Variant(2));
  p.DBEdt_CategoriaPesagemExit(nullptr);
  EXPECT_EQ(Item("ID_CATEGORIA_RECEPCAO_PRODUTO"), "2");
  EXPECT_EQ(Item("DESCRICAO_CATEGORIA"), "Quarto Dianteiro");
  define("CODIGO_CATEGORIA", Variant(9));
  script.Answer(mrOk, "Categoria não localizada ou não Cadastrado. Por favor, verifique!");
  p.DBEdt_CategoriaPesagemExit(nullptr);
  EXPECT_EQ(Item("CODIGO_CATEGORIA") + Item("ID_CATEGORIA_RECEPCAO_PRODUTO") + Item("DESCRICAO_CATEGORIA"), "");
  define("ID_TABELA_PCP", Variant(701));
  p.DBEdt_OrdemProducaoExit(nullptr);
  EXPECT_EQ(Item("DESCRICAO_TABELA_PCP"), "OP DESOSSA TRASEIRO");
  EXPECT_EQ(Item("DESCRICAO_CAMARA_ENDERECO"), "OP 701");
  define("ID_TABELA_PCP", Variant(702));
  script.Answer(mrOk, "Ordem Produção não localizada ou não Cadastrado. Por favor, verifique!");
  p.DBEdt_OrdemProducaoExit(nullptr); // a closed production order
  EXPECT_EQ(Item("ID_TABELA_PCP") + Item("DESCRICAO_TABELA_PCP") + Item("DESCRICAO_CAMARA_ENDERECO"), "");

  // The entry form's own messages.
  FormaEntrada& f = NovaForma(502);
  Formas().FieldByName("CODIGO_CATEGORIA")->SetAsInteger(9);
  script.Answer(mrOk, "Categoria não localizada ou não Cadastrado!");
  f.DBEdt_CategoriaPesagemExit(nullptr);
  Formas().FieldByName("ID_TABELA_PCP")->SetAsInteger(702);
  script.Answer(mrOk, "Ordem Produção não localizada ou não Cadastrado!");
  f.DBEdt_OrdemProducaoExit(nullptr);
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

TEST_F(Editores, ABrcPurchaseReadsDestinationsFromTheViewOnlyOnTheProgrammedItem) {
  // Destination 2 is a production one: not in the BRC view, so the programmed item of order 511 (type I)
  // refuses it, while the entry form always reads the table.
  Programado& p = NovoProgramado(511);
  Programados().FieldByName("CODIGO_DESTINO")->SetAsInteger(2);
  script.Answer(mrOk, "Destino Inválido !");
  EXPECT_THROW(p.DBEdt_DestinoExit(nullptr), EAbort);
  FormaEntrada& f = NovaForma(511);
  Formas().FieldByName("CODIGO_DESTINO")->SetAsInteger(2);
  f.DBEdt_DestinoExit(nullptr);
  EXPECT_EQ(Formas().FieldByName("TIPO_ESTOQUE")->AsString(), "P");
}

TEST_F(Editores, TheProductLookupListsWhatTheOrderTypeAllows) {
  const auto codigos = [this](int ordem) {
    std::vector<std::string> lista;
    Programado& p = NovoProgramado(ordem);
    script.OnModalOnce("TF_PesquisaGlobal5", [&](TCustomForm& f) {
      TQuery* q = F_PesquisaGlobal5->Query;
      const char* coluna = q->FindField("Código") != nullptr ? "Código" : "Produto";
      for (q->First(); !q->Eof(); q->Next())
        lista.push_back(q->FieldByName(coluna)->AsString());
      input::Key(&f, VK_ESCAPE);
    });
    p.Btn_ProdutoClick(nullptr);
    std::sort(lista.begin(), lista.end());
    return lista;
  };
  EXPECT_THAT(codigos(511), ::testing::ElementsAre("8001")) << "what the purchase order buys";
  EXPECT_THAT(codigos(510), ::testing::ElementsAre("1002", "2001")) << "what the cancelled invoice shipped";
  Run("UPDATE KELDA_VEN.PRODUTO SET MOVIMENTACAO_PRODUCAO = 'N' WHERE SEQUENCIAL_PRODUTO = 4");
  const std::vector<std::string> compra = codigos(502);
  EXPECT_EQ(compra.size(), static_cast<std::size_t>(
                               Conta("SELECT COUNT(*) FROM KELDA_VEN.PRODUTO WHERE MOVIMENTACAO_PRODUCAO = 'A'")));
  EXPECT_THAT(compra, ::testing::Not(::testing::Contains("9001"))) << "only products moved in production";
}

TEST_F(Editores, TheShowFollowsTheOrderTheParametersAndTheSupplier) {
  // 501: Serra Alta fixes the entry form (reader); the head office receives into its default warehouse and
  // allows standard-weight exemptions.
  Programado& p = NovoProgramado(501);
  EXPECT_EQ(p.rgFormaEntrada->ItemIndex(), 0);
  EXPECT_FALSE(p.rgFormaEntrada->Enabled());
  EXPECT_FALSE(p.DBEdt_Almoxarifado->Enabled());
  EXPECT_FALSE(p.Btn_Almoxarifado->Enabled());
  EXPECT_TRUE(p.chkIgnorarPesoPadrao->Visible());
  EXPECT_FALSE(p.chkIgnorarPesoPadrao->Enabled()) << "no product yet";
  EXPECT_FALSE(p.DBEdt_CategoriaPesagem->Enabled()) << "reader: no weighing category";

  // 511, a BRC purchase: "Manual", no weighing category nor hook rack; the branch's parameters leave the
  // warehouse free.
  Run("UPDATE KELDA_VEN.PARAMETROS SET UTILIZA_ALMOX_PADRAO_RECEPCAO = 0, PERMITE_REC_PROD_PESO_PADRAO = 0 "
      "WHERE CODIGO_EMPRESA = 1");
  Programado& brc = NovoProgramado(511);
  EXPECT_EQ(Item("FORMA_ENTRADA"), "M");
  EXPECT_FALSE(brc.DBCkBGancheira->Enabled());
  EXPECT_FALSE(brc.DBEdt_CategoriaPesagem->Enabled());
  EXPECT_TRUE(brc.DBEdt_Almoxarifado->Enabled());
  EXPECT_FALSE(brc.chkIgnorarPesoPadrao->Visible());

  // Activation applies the product's rules again: the tallow makes the item "Manual".
  Programados().FieldByName("FORMA_ENTRADA")->SetAsString("B");
  Programados().FieldByName("CODIGO_PRODUTO")->SetAsString("9001");
  brc.FormActivate(&brc);
  EXPECT_EQ(Item("FORMA_ENTRADA"), "M");
}

TEST_F(Editores, TheProductExitReadsTheProductByOrderType) {
  // A purchase (C): any product moved in production.
  NovoProgramado(502);
  Produto("2001");
  EXPECT_EQ(Item("SEQUENCIAL_PRODUTO"), "3");
  EXPECT_EQ(Item("DESCRICAO_PRODUTO"), "COSTELA SUINA CONGELADA");
  EXPECT_EQ(Item("FORMA_RECEBIMENTO"), "BA");
  EXPECT_EQ(programado->vCodigoProdutoOLD, "2001");
  script.Answer(mrOk, "Produto Não Localizado ou não Cadastrado. Por favor, verifique!");
  Produto("7777");
  EXPECT_EQ(Item("CODIGO_PRODUTO"), "") << "the code goes too";
  EXPECT_EQ(Item("SEQUENCIAL_PRODUTO"), "");
  EXPECT_EQ(programado->vCodigoProdutoOLD, "");
  FreeAndNil(programado);

  // A BRC purchase (I): only what the order's purchase order buys.
  NovoProgramado(511);
  EXPECT_EQ(Item("FORMA_ENTRADA"), "M") << "a BRC purchase is received by hand";
  Produto("8001");
  EXPECT_EQ(Item("SEQUENCIAL_PRODUTO"), "8");
  script.Answer(mrOk, "Produto Não Localizado ou não Cadastrado.");
  Produto("2001");
  EXPECT_EQ(Item("SEQUENCIAL_PRODUTO"), "");
  FreeAndNil(programado);

  // An NF-e cancellation (N): only what the outgoing invoice shipped; the typed code stays when refused.
  NovoProgramado(510);
  Programados().FieldByName("FORMA_ENTRADA")->SetAsString("B");
  Produto("2001");
  EXPECT_EQ(Item("SEQUENCIAL_PRODUTO"), "3");
  script.Answer(mrOk, "O Produto informado não foi expedido no documento 120454. Por favor, verifique!");
  Produto("1001");
  EXPECT_EQ(Item("CODIGO_PRODUTO"), "1001");
  EXPECT_EQ(Item("SEQUENCIAL_PRODUTO"), "");
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

TEST_F(Editores, LeavingTheProductWithTheSameCodeLooksNothingUpAgain) {
  // The automatic standard-weight fillet, without a receiving form of its own.
  Run("UPDATE KELDA_VEN.PRODUTO SET FORMA_RECEBIMENTO = NULL WHERE SEQUENCIAL_PRODUTO = 7");
  NovoProgramado(502);
  Programados().FieldByName("FORMA_ENTRADA")->SetAsString("L");
  // By reader on a purchase it is refused, the code kept and nothing remembered.
  script.Answer(mrOk, "Esse produto está configurado como Peso Padrão Automático.");
  Produto("1003");
  EXPECT_EQ(Item("CODIGO_PRODUTO"), "1003");
  EXPECT_EQ(Item("SEQUENCIAL_PRODUTO"), "");
  EXPECT_EQ(programado->vCodigoProdutoOLD, "");
  Programados().FieldByName("FORMA_ENTRADA")->SetAsString("M");
  Produto("1003");
  EXPECT_EQ(Item("SEQUENCIAL_PRODUTO"), "7") << "looked up again after the refusal";
  EXPECT_TRUE(programado->chkIgnorarPesoPadrao->Enabled()) << "a standard-weight product may be exempted";
  // The same code again, even by reader: no lookup and no message.
  const std::size_t dialogos = script.Dialogs().size();
  const int lidos = Lidos();
  Programados().FieldByName("FORMA_ENTRADA")->SetAsString("L");
  Produto("1003");
  EXPECT_EQ(script.Dialogs().size(), dialogos) << "no message repeated";
  EXPECT_EQ(Lidos(), lidos) << "no new lookup";
  EXPECT_EQ(Item("SEQUENCIAL_PRODUTO"), "7");
}

TEST_F(Editores, TheProductRulesActOnTheEditorAndOnTheOrder) {
  // SE (tallow): the item and the order become "Manual", the label box is unticked and locked, the order is
  // no longer palletised.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET PALETIZAR = 1 WHERE ID_RECEPCAO_PRODUTO = 502");
  Programado& p = NovoProgramado(502);
  Programados().FieldByName("IMPRIMIR_ETIQUETA")->SetAsInteger(1);
  p.AplicaRegrasProduto("9001");
  EXPECT_EQ(Item("FORMA_ENTRADA"), "M");
  EXPECT_EQ(Item("DESCRICAO_FORMA_ENTRADA"), "Manual");
  EXPECT_EQ(Lista().FieldByName("FORMA_ENTRADA")->AsString(), "M");
  EXPECT_EQ(detalhe->rgFormaEntrada->ItemIndex(), 2);
  EXPECT_FALSE(p.DBCkBImprimeEtiqueta->Checked());
  EXPECT_FALSE(p.DBCkBImprimeEtiqueta->Enabled());
  EXPECT_EQ(Item("IMPRIMIR_ETIQUETA"), "0");
  EXPECT_EQ(Lista().FieldByName("PALETIZAR")->AsInteger(), 0);

  // BA with its own label (half carcass): "Balança" on both forms, the label ticked.
  p.AplicaRegrasProduto("3001");
  EXPECT_EQ(Item("FORMA_ENTRADA"), "B");
  EXPECT_EQ(Item("DESCRICAO_FORMA_ENTRADA"), "Balança");
  EXPECT_EQ(Lista().FieldByName("FORMA_ENTRADA")->AsString(), "B");
  EXPECT_EQ(Item("IMPRIMIR_ETIQUETA"), "1");

  // EP on an order not palletised: the message, and the exit goes on with "Manual".
  script.Answer(mrOk, "O produto está marcado como Forma Entrada \"Etiqueta Pallet\". É obrigatório selecionar "
                      "\"Paletizar\" na Ordem de Recebimento!");
  Run("UPDATE KELDA_VEN.PRODUTO SET PALETIZACAO_OBRIGATORIA = 0 WHERE SEQUENCIAL_PRODUTO = 2");
  p.AplicaRegrasProduto("1002");
  EXPECT_EQ(Item("FORMA_ENTRADA"), "M");

  // Mandatory palletising on an order not palletised: refused, the code cleared.
  Run("UPDATE KELDA_VEN.PRODUTO SET PALETIZACAO_OBRIGATORIA = 1 WHERE SEQUENCIAL_PRODUTO = 2");
  Programados().FieldByName("CODIGO_PRODUTO")->SetAsString("1002");
  script.Answer(mrOk, "Atenção! O produto selecionado está marcado como \"Paletização Obrigatória\" no cadastro.");
  EXPECT_THROW(p.AplicaRegrasProduto("1002"), EAbort);
  EXPECT_TRUE(Programados().FieldByName("CODIGO_PRODUTO")->IsNull());
  EXPECT_EQ(script.Dialogs().back().Type, mtError);

  // An empty code changes nothing.
  const std::size_t dialogos = script.Dialogs().size();
  p.AplicaRegrasProduto("  ");
  EXPECT_EQ(script.Dialogs().size(), dialogos);
}

// What an entry-form code leaves enabled and what it clears, for one editor.
struct CasoForma {
  const char* Forma;
  bool Categoria;
  bool Gancheira;
  bool QuantidadeGancheira;
  bool Limpa;
  int Paletizar; // -1: no such box; else 0 disabled, 1 enabled, 2 enabled and unticked
};

template <class Editor> void ConfereFormas(Editor& editor, TQuery& linhas, std::initializer_list<CasoForma> casos) {
  for (const CasoForma& caso : casos) {
    SCOPED_TRACE(caso.Forma);
    for (const auto& [campo, valor] : {std::pair{"CODIGO_CATEGORIA", Variant(1)},
                                       {"ID_CATEGORIA_RECEPCAO_PRODUTO", Variant(1)},
                                       {"DESCRICAO_CATEGORIA", Variant("Carcaça Inteira")},
                                       {"QUANTIDADE_GANCHEIRA", Variant(4)},
                                       {"GANCHEIRA", Variant(1)},
                                       {"PALETIZAR", Variant(1)}})
      linhas.FieldByName(campo)->SetValue(valor);
    editor.AplicaFormaEntrada(caso.Forma);
    EXPECT_EQ(editor.DBEdt_CategoriaPesagem->Enabled(), caso.Categoria);
    EXPECT_EQ(editor.DBEdt_CategoriaPesagem->Color(), caso.Categoria ? clWindow : clBtnFace);
    EXPECT_EQ(editor.Btn_CategoriaPesagem->Enabled(), caso.Categoria);
    EXPECT_EQ(editor.DBCkBGancheira->Enabled(), caso.Gancheira);
    EXPECT_EQ(linhas.FieldByName("GANCHEIRA")->AsInteger(), caso.Gancheira ? 1 : 0) << "unticked when disabled";
    EXPECT_EQ(editor.DBEdt_QuantidadeGancheira->Enabled(), caso.QuantidadeGancheira);
    EXPECT_EQ(linhas.FieldByName("CODIGO_CATEGORIA")->IsNull(), caso.Limpa);
    EXPECT_EQ(linhas.FieldByName("ID_CATEGORIA_RECEPCAO_PRODUTO")->IsNull(), caso.Limpa);
    EXPECT_EQ(linhas.FieldByName("DESCRICAO_CATEGORIA")->IsNull(), caso.Limpa);
    EXPECT_EQ(linhas.FieldByName("QUANTIDADE_GANCHEIRA")->IsNull(), caso.Limpa);
    if constexpr (requires { editor.DBCkBPaletizar; }) {
      EXPECT_EQ(editor.DBCkBPaletizar->Enabled(), caso.Paletizar != 0);
      EXPECT_EQ(linhas.FieldByName("PALETIZAR")->AsInteger(), caso.Paletizar == 2 ? 0 : 1);
    }
  }
}

TEST_F(Editores, BothEntryFormTables) {
  Programado& p = NovoProgramado(502);
  ConfereFormas(p, Programados(),
                {{"L", false, false, false, true, -1},
                 {"M", false, false, false, true, -1},
                 {"P", false, false, false, true, -1},
                 {"B", true, true, true, false, -1},
                 {"X", true, true, true, false, -1}});
  EXPECT_EQ(p.DBEdt_QuantidadeGancheira->Color(), clWindow) << "painted while the hook rack is ticked";

  // The entry form never offers the hook rack; B and M untick "Paletizar", P disables it, L keeps it.
  FormaEntrada& f = NovaForma(502);
  ConfereFormas(f, Formas(),
                {{"L", false, false, false, true, 1},
                 {"P", false, false, false, true, 0},
                 {"B", true, false, false, false, 2},
                 {"M", true, false, false, false, 2}});

  // The radio click: the entry form's binding writes the code and the click the caption.
  f.Show();
  input::ClickItem(f.rgFormaEntrada, 0);
  EXPECT_EQ(Formas().FieldByName("FORMA_ENTRADA")->AsString(), "L");
  EXPECT_EQ(Formas().FieldByName("DESCRICAO_FORMA_ENTRADA")->AsString(), "Leitor");
  EXPECT_TRUE(f.DBCkBPaletizar->Enabled());
}

TEST_F(Editores, AReleasedOrderShowsItsItemsWithEverythingDisabled) {
  // 503 is released; its item 3 opens read-only, and showing it changes neither the item nor the order.
  Abre(503);
  ASSERT_FALSE(Programados().IsEmpty());
  bool visto = false;
  script.OnModalOnce("TF_OrdemRecebimentoDetalheItemProgramado", [&](TCustomForm& shown) {
    auto& p = dynamic_cast<Programado&>(shown);
    for (TControl* c : std::initializer_list<TControl*>{
             p.rgFormaEntrada, p.DBEdt_CodigoProduto, p.Btn_Produto, p.DBEdt_Almoxarifado, p.Btn_Almoxarifado,
             p.DBEdt_Destino, p.Btn_Destino, p.DBEdt_CategoriaPesagem, p.Btn_CategoriaPesagem, p.DBEdt_OrdemProducao,
             p.Btn_OrdemProducao, p.DBCkBQuantidadeProgramada, p.DBEdt_QuantidadeProgramada, p.DBCkBImprimeEtiqueta,
             p.DBCkBGancheira, p.DBEdt_QuantidadeGancheira, p.DBEdt_DataRecepcao, p.chkIgnorarPesoPadrao, p.B_Grava})
      EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_EQ(p.DBEdt_Destino->Color(), clBtnFace);
    EXPECT_EQ(Programados().State(), dsBrowse);
    visto = true;
    input::Click(p.B_Sair);
  });
  input::Click(detalhe->Btn_ModificaItensProgramados);
  EXPECT_TRUE(visto);
  EXPECT_FALSE(Programados().UpdatesPending());

  script.OnModalOnce("TF_OrdemRecebimentoDetalheFormaEntrada", [&](TCustomForm& shown) {
    auto& f = dynamic_cast<FormaEntrada&>(shown);
    for (TControl* c : std::initializer_list<TControl*>{
             f.rgFormaEntrada, f.DBEdt_Almoxarifado, f.Btn_Almoxarifado, f.DBEdt_Destino, f.Btn_Destino,
             f.DBEdt_CategoriaPesagem, f.Btn_CategoriaPesagem, f.DBEdt_OrdemProducao, f.Btn_OrdemProducao,
             f.DBCkBQuantidadeProgramada, f.DBEdt_QuantidadeProgramada, f.DBCkBPaletizar, f.DBCkBImprimeEtiqueta,
             f.DBCkBGancheira, f.DBEdt_QuantidadeGancheira})
      EXPECT_FALSE(c->Enabled()) << c->Name();
    input::Click(f.B_Sair);
  });
  Run("INSERT INTO KELDA_VEN.RECEPCAO_FORMA_ENTRADA (ID_RECEPCAO_FORMA_ENTRADA, ID_RECEPCAO_PRODUTO, "
      "CODIGO_ALMOXARIFADO, ID_DESTINO_RECEPCAO_PRODUTO, FORMA_ENTRADA) VALUES (9, 503, 10, 1, 'B')");
  detalhe->ReabreItens();
  detalhe->Btn_ModificaItensNaoProgramadosClick(detalhe->Btn_ModificaItensNaoProgramados);
  EXPECT_TRUE(script.ModalForms().size() >= 2);
}

TEST_F(Editores, AnItemIsCommittedOnItsOwnWhileTheHeaderIsBeingEdited) {
  Abre(502);
  Lista().FieldByName("OBSERVACAO")->SetAsString("Carcaças conferidas na doca.");
  ASSERT_TRUE(Programados().Locate("ID_RECEPCAO_ITEM_PROGRAMADO", Variant(2)));
  script.OnModalOnce("TF_OrdemRecebimentoDetalheItemProgramado", [&](TCustomForm& shown) {
    auto& p = dynamic_cast<Programado&>(shown);
    EXPECT_EQ(Programados().State(), dsEdit);
    Programados().FieldByName("QUANTIDADE_PROGRAMADA")->SetAsInteger(55);
    input::Click(p.B_Grava);
  });
  input::Click(detalhe->Btn_ModificaItensProgramados);
  EXPECT_EQ(Conta("SELECT QUANTIDADE_PROGRAMADA FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO "
                  "WHERE ID_RECEPCAO_ITEM_PROGRAMADO = 2"),
            55);
  EXPECT_EQ(DaOrdem(502, "OBSERVACAO"), "Carcaças do abate de ontem.") << "the header is saved apart";
  EXPECT_EQ(Lista().State(), dsEdit);
  EXPECT_EQ(Campo("OBSERVACAO"), "Carcaças conferidas na doca.");
  EXPECT_TRUE(detalhe->Btn_ExcluirItensProgramados->Enabled());

  // Adding saves the header first, so the order row exists with its changes before its item is written.
  script.OnModalOnce("TF_OrdemRecebimentoDetalheItemProgramado", [&](TCustomForm& shown) {
    auto& p = dynamic_cast<Programado&>(shown);
    EXPECT_EQ(DaOrdem(502, "OBSERVACAO"), "Carcaças conferidas na doca.");
    input::Click(p.B_Sair);
  });
  script.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
  input::Click(detalhe->Btn_AdicionaItensProgramados);
  EXPECT_EQ(Lista().State(), dsEdit);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = 502"), 2);
}

// The programmed item's quantities and the header's purchase-order year, typed with more decimals or digits than
// their columns keep: refused once as they leave their edit, in Portuguese naming the field, and nothing stored
// (the columns would have stored 1,2345 as 1,235, 99999,9999 as 100 000 and a hook rack of 0,4 as the 0 the
// save refuses).
TEST_F(Editores, ATypedValueTheColumnWouldRoundIsRefusedNamingTheField) {
  struct Caso {
    TDBEdit* Programado::*Edit;
    const char* Texto;
    const char* Mensagem;
  };
  const Caso casos[] = {
      {&Programado::DBEdt_QuantidadeProgramada, "1,2345",
       "O valor '1,2345' do campo QUANTIDADE_PROGRAMADA tem mais de 3 casas decimais."},
      {&Programado::DBEdt_QuantidadeProgramada, "99999,9999",
       "O valor '99999,9999' do campo QUANTIDADE_PROGRAMADA tem mais de 3 casas decimais."},
      {&Programado::DBEdt_QuantidadeProgramada, "0,0004",
       "O valor '0,0004' do campo QUANTIDADE_PROGRAMADA tem mais de 3 casas decimais."},
      {&Programado::DBEdt_QuantidadeGancheira, "1234,5",
       "O valor '1234,5' do campo QUANTIDADE_GANCHEIRA não é um número inteiro."},
      {&Programado::DBEdt_QuantidadeGancheira, "0,4",
       "O valor '0,4' do campo QUANTIDADE_GANCHEIRA não é um número inteiro."},
  };
  std::vector<std::string> erros;
  script.OnModal("TF_Erro", [&](TCustomForm&) {
    erros.push_back(F_Erro->Memo1->Text());
    input::Click(F_Erro->SpeedButton1);
  });
  Run("UPDATE KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO SET QUANTIDADE_GANCHEIRA = 2, PROGRAMA_QUANTIDADE = 1 "
      "WHERE ID_RECEPCAO_ITEM_PROGRAMADO = 2");
  const std::string guardado = "SELECT QUANTIDADE_PROGRAMADA || '|' || QUANTIDADE_GANCHEIRA FROM "
                               "KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_ITEM_PROGRAMADO = 2";
  Abre(502);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Texto);
    erros.clear();
    ASSERT_TRUE(Programados().Locate("ID_RECEPCAO_ITEM_PROGRAMADO", Variant(2)));
    script.OnModalOnce("TF_OrdemRecebimentoDetalheItemProgramado", [&](TCustomForm& shown) {
      auto& p = dynamic_cast<Programado&>(shown);
      TDBEdit* edit = p.*caso.Edit;
      if (edit == p.DBEdt_QuantidadeGancheira) { // by the scale, with the hook rack ticked
        input::ClickItem(p.rgFormaEntrada, 1);
        input::Tick(p.DBCkBGancheira, true);
      }
      ASSERT_TRUE(edit->Enabled());
      input::Type(edit, caso.Texto);
      EXPECT_EQ(edit->Text(), caso.Texto);
      input::Focus(p.DBCkBImprimeEtiqueta);
      EXPECT_EQ(erros, std::vector<std::string>{caso.Mensagem});
      EXPECT_EQ(p.ActiveControl(), edit);
      // Saving does not pass the refused text either.
      input::Click(p.B_Grava);
      EXPECT_EQ(erros.size(), 2u);
      EXPECT_TRUE(p.Visible());
      input::Type(edit, "5");
      input::Focus(p.DBCkBImprimeEtiqueta);
      script.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
      input::Click(p.B_Sair);
    });
    input::Click(detalhe->Btn_ModificaItensProgramados);
    EXPECT_EQ(Texto(guardado), "40|2");
  }

  // The header's purchase-order year, a whole number of four digits.
  erros.clear();
  input::Type(detalhe->DBEdt_OrdemCompraAno, "1234,5");
  input::Focus(detalhe->DBEdt_OrdemCompra);
  EXPECT_EQ(erros, std::vector<std::string>{"O valor '1234,5' do campo ANO_ORDEM_COMPRA não é um número inteiro."});
  EXPECT_TRUE(Lista().FieldByName("ANO_ORDEM_COMPRA")->IsNull());
}

} // namespace
