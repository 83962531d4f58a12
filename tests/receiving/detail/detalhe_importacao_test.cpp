// The detail form's import buttons: "Importar" opening the order's supplier-file import through the import
// list (its refusals, a new import linked to the order, an existing one reopened) and the traced-items
// spreadsheet layout page of the tab "Rastreabilidade".

#include "detalhe_fixture.h"
#include "linhas.h"

#include "framework/U_Preview.h"
#include "platform/db/fields.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/import/U_OrdemRecebimentoImportarProduto.h"
#include "receiving/import/U_OrdemRecebimentoImportarProdutoDetalhe.h"

#include <gmock/gmock.h>

using namespace kelda;
using namespace kelda::testing_receiving;

namespace {

using D = TF_OrdemRecebimentoDetalhe;

// Serra Alta's open order 501 of its NF-e 45871, received from its file, and its pending import 3 with no file.
class Importar : public DetalheAberto {
public:
  // The base seed gets order 501's purchase row and a pending import row 3. Import 3 is linked to
  // order 501 only by the test that updates it.
  Importar() : DetalheAberto(Semente::Base) {
    Insere(session, LinhaCompraNfe45871{});
    Insere(session, LinhaImportacao{.id = 3});
  }
  // The import list forms the application holds (the import creates one and must release it).
  int ListasAbertas() const {
    // Scans every component the Application owns and adds one for each that casts to the import
    // list form. A list left behind after a click makes the count nonzero.
    int n = 0;
    for (int i = 0; i < Application->ComponentCount(); ++i)
      n += dynamic_cast<TF_OrdemRecebimentoImportarProduto*>(Application->Components(i)) != nullptr;
    return n;
  }
  // Clicks "Importar"; the import screen, when it opens, runs the action and is closed.
  void ClicaImportar(D& d, const std::function<void(TF_OrdemRecebimentoImportarProdutoDetalhe&)>& acao = {}) {
    // Without an action no modal handler is registered, so the click is expected to stop before
    // the import screen opens, as in the refusal cases.
    if (acao)
      script.OnModalOnce("TF_OrdemRecebimentoImportarProdutoDetalhe", [&](TCustomForm& f) {
        auto& tela = static_cast<TF_OrdemRecebimentoImportarProdutoDetalhe&>(f);
        acao(tela);
        // The action may already have closed the screen, for example by saving. Only a screen
        // still visible is left through B_Sair, which can raise the save question an action has
        // queued an answer for.
        if (tela.Visible())
          input::Click(tela.B_Sair);
      });
    // The Importar button sits on the read-consistency tab, so that tab is selected first. A
    // failed assertion returns from this helper before anything is clicked.
    ASSERT_TRUE(input::SelectTab(d.PageControl1, d.TbSConsistenciaLeitura));
    input::Click(d.btn_importar);
  }
  // Reads the stored order row, so it shows what reached the database, not the values still being
  // edited in the form.
  std::string Importacao(int ordem) { return DaOrdem(ordem, "ID_IMPORTACAO_PRODUTO"); }
};

// Every case first restores order 501 to a valid key, warehouse 10 and supplier layout 1, then
// breaks one requirement. Each refusal is therefore seen on its own.
TEST_F(Importar, RefusalsComeBeforeAnyImportAndReleaseTheList) {
  struct Caso {
    const char* Nome;
    const char* Preparo;
    const char* Mensagem;
  } casos[] = {
      {"no key", "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET CHAVE_ACESSO_NFE = '  ' WHERE ID_RECEPCAO_PRODUTO = 501",
       "Para Prosseguir a importação é necessário informar a Chave de Acesso NFe"},
      {"no warehouse",
       "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET CODIGO_ALMOXARIFADO = NULL WHERE ID_RECEPCAO_PRODUTO = 501",
       "Não é permitido acessar a importação porque o Almoxarifado Padrão não foi informado! Por favor, verifique a "
       "aba \"Itens a Receber\"."},
      {"no layout", "UPDATE KELDA_MAT.FORNECEDOR SET ID_LAYOUT_ARQUIVO_EXP_REC = NULL WHERE CODIGO_FORNECEDOR = 201",
       "É Necessário configurar um layout de arquivo no cadastro do fornecedor!"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    // The cases share one database, so the key and warehouse an earlier case cleared are put back
    // before the next case's change.
    Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET CHAVE_ACESSO_NFE = '43261256789012000143550010000458711104587122', "
        "CODIGO_ALMOXARIFADO = 10 WHERE ID_RECEPCAO_PRODUTO = 501");
    Run("UPDATE KELDA_MAT.FORNECEDOR SET ID_LAYOUT_ARQUIVO_EXP_REC = 1 WHERE CODIGO_FORNECEDOR = 201");
    Run(caso.Preparo);
    D& d = Abre(501);
    // The dialog count is taken before the click, so the check below sees exactly one new dialog
    // from this case.
    const std::size_t antes = script.Dialogs().size();
    script.Answer(IDOK, caso.Mensagem);
    ClicaImportar(d);
    ASSERT_EQ(script.Dialogs().size(), antes + 1);
    EXPECT_EQ(script.Dialogs().back().Text, caso.Mensagem);
    // A refusal must leave no import list alive, no import screen, no modal form and no import
    // linked to the order.
    EXPECT_EQ(ListasAbertas(), 0);
    EXPECT_EQ(F_OrdemRecebimentoImportarProdutoDetalhe, nullptr);
    EXPECT_THAT(script.ModalForms(), ::testing::IsEmpty());
    EXPECT_EQ(Importacao(501), "");
  }
}

TEST_F(Importar, ANewImportIsCreatedForTheOrderAndKeptOnIt) {
  D& d = Abre(501);
  ClicaImportar(d, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) {
    // The screen shows the order's company, supplier, layout, document and series.
    EXPECT_EQ(tela.TXT_FORNECEDOR->Caption(), "201 - Frigorífico Serra Alta Ltda");
    EXPECT_EQ(tela.TXT_LAYOUT->Caption(), "1 - Morvelin ERP");
    EXPECT_EQ(tela.TXT_DOCUMENTO->Caption(), "45871");
    EXPECT_EQ(tela.TXT_SERIE->Caption(), "1");
    EXPECT_EQ(tela.MainTable->FieldByName("ORIGEM")->AsString(), "R");
    input::Click(tela.B_Grava);
  });
  EXPECT_EQ(ListasAbertas(), 0);
  // The new id is read from the order row being edited in the list, since the database row is not
  // updated until B_Grava.
  const int nova = Lista().FieldByName("ID_IMPORTACAO_PRODUTO")->AsInteger();
  // Imports created by the screen get ids of at least 1000, above the seeded ones. The next test
  // counts created imports by this bound.
  EXPECT_GE(nova, 1000);
  EXPECT_EQ(Campo("ID_LAYOUT_ARQUIVO_EXP_REC"), "1");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = " +
                  std::to_string(nova) + " AND CODIGO_FORNECEDOR = 201 AND STATUS = 'P'"),
            1);
  // The order being edited keeps the link until it is saved with the rest of the header.
  EXPECT_EQ(Importacao(501), "");
  // Saving the header is what writes the import link into the stored order.
  input::Click(d.B_Grava);
  EXPECT_EQ(Importacao(501), std::to_string(nova));
}

TEST_F(Importar, AnImportLeftWithoutSavingIsNotLinked) {
  D& d = Abre(501);
  ClicaImportar(
      d, [this](TF_OrdemRecebimentoImportarProdutoDetalhe&) { script.Answer(mrNo, "Deseja gravar o registro?"); });
  EXPECT_TRUE(Lista().FieldByName("ID_IMPORTACAO_PRODUTO")->IsNull());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO >= 1000"), 0);
  EXPECT_EQ(ListasAbertas(), 0);
}

TEST_F(Importar, AnOrderBeingInsertedIsSavedWithItsNewImport) {
  Abre(501);
  // The edit of 501 is cancelled so that a fresh order can be inserted in the same list.
  Lista().Cancel();
  Lista().Insert();
  for (const auto& [campo, valor] : {std::pair{"CODIGO_ENTIDADE", "201"},
                                     {"ID_ENTIDADE", "201"},
                                     {"NUMERO_NOTA_ENTRADA", "45871"},
                                     {"SERIE", "1"},
                                     {"CHAVE_ACESSO_NFE", "43261256789012000143550010000458711104587122"},
                                     {"SEQUENCIAL_TRANSPORTADORA", "1"},
                                     {"PLACA_VEICULO", "IKS4B21"}})
    Lista().FieldByName(campo)->SetAsString(valor);
  // The id of the new row is read before the import so that the order can be looked up in the
  // database afterwards.
  const int ordem = Lista().FieldByName("ID_RECEPCAO_PRODUTO")->AsInteger();
  // The fixture's detail form is used here because the form stays open on the inserted row.
  ClicaImportar(*detalhe, [](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) { input::Click(tela.B_Grava); });
  const std::string importacao = Importacao(ordem);
  // Unlike an order being edited, an order being inserted is written at once together with its new
  // import.
  ASSERT_FALSE(importacao.empty()) << "the order was saved with its import";
  EXPECT_EQ(DaOrdem(ordem, "ID_LAYOUT_ARQUIVO_EXP_REC"), "1");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = " + importacao), 1);
  EXPECT_EQ(detalhe->Q_DadosImportacao->FieldByName("STATUS")->AsString(), "P");
}

TEST_F(Importar, AnOrderWithAnImportReopensItAndSavesTheSuppliersLayout) {
  // Order 501 keeps Serra Alta's pending import 3, which holds no file yet, under an older layout.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET ID_IMPORTACAO_PRODUTO = 3, ID_LAYOUT_ARQUIVO_EXP_REC = 2 "
      "WHERE ID_RECEPCAO_PRODUTO = 501");
  D& d = Abre(501);
  // Starts at -1, so a screen that never opened fails the comparison with 3.
  double aberta = -1;
  ClicaImportar(d, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) {
    aberta = tela.MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsFloat();
  });
  EXPECT_EQ(aberta, 3);
  // Saved at once with the supplier's layout, and the order's import read again.
  EXPECT_EQ(DaOrdem(501, "ID_LAYOUT_ARQUIVO_EXP_REC"), "1");
  EXPECT_EQ(DaOrdem(501, "ID_IMPORTACAO_PRODUTO"), "3");
  // The detail form reopens its import query, which now shows import 3 and its pending status.
  ASSERT_TRUE(d.Q_DadosImportacao->Active());
  EXPECT_EQ(d.Q_DadosImportacao->FieldByName("ID_IMPORTACAO_PRODUTO")->AsInteger(), 3);
  EXPECT_EQ(d.Q_DadosImportacao->FieldByName("STATUS")->AsString(), "P");
  EXPECT_EQ(ListasAbertas(), 0);
}

// ---- the traced-items spreadsheet layout ------------------------------------------------------------------

// Boa Vista's open order 502 of slaughter pieces, traced by sequence and band.
class RastreadosLayout : public DetalheAberto {
public:
  // The slaughter order is seeded without entry forms; the import tests do not use it.
  RastreadosLayout() : DetalheAberto(Semente::Base) { Insere(session, LinhaOrdemAbate{.formasEntrada = false}); }
};

TEST_F(RastreadosLayout, TheTracedItemsLayoutPageDescribesEveryColumnOfTheSpreadsheet) {
  D& d = Abre(502);
  EXPECT_EQ(d.Btn_Layout->Hint(), "Visualizar Layout de Importação dos Itens Rastreados");
  // The traceability tab shows the button for slaughter pieces only.
  EXPECT_TRUE(d.Btn_Layout->Visible());
  // The page is copied inside the handler because both the preview and its pages are released once
  // the click returns.
  TPreparedPage pagina;
  script.OnModalOnce("TF_Preview", [&](TCustomForm& f) {
    auto& preview = static_cast<TF_Preview&>(f);
    // Generate builds the report's pages so that the page count and page 1 can be read.
    preview.ppViewer1->Generate();
    ASSERT_EQ(d.ppLayout->PageCount(), 1);
    pagina = d.ppLayout->Page(1);
    preview.Close();
  });
  // Btn_Layout is clicked on the traceability tab, where it is shown for slaughter pieces.
  ASSERT_TRUE(input::SelectTab(d.PageControl1, d.TbSRastreabilidade));
  input::Click(d.Btn_Layout);
  EXPECT_EQ(F_Preview, nullptr) << "the preview is released";

  const std::vector<std::string> textos = pagina.Texts();
  ASSERT_GE(textos.size(), 3u);
  EXPECT_EQ(textos[0], "Layout Importação Itens Rastreados");
  EXPECT_EQ(textos[1], "O arquivo deverá ser uma Planinha Excel e possuir Dados dos Itens Rastreados\n"
                       "organizados conforme tabela abaixo.");
  EXPECT_THAT(textos[2], ::testing::HasSubstr("Morvelin ERP"));
  // The table: its heading, then one row per column in the file's order (column, type, description,
  // restriction), each row below the one before and every cell under its heading.
  const std::vector<std::vector<std::string>> tabela = {
      {"Coluna", "Tipo", "Descrição", "Restrição"},
      {"Sequencia", "Numérico", "Deverá iniciar do 1, sequencial e não\npoderá ser repetido", "Obrigatório"},
      {"Banda", "Numérico", "Número da Banda", ""},
      {"Produto", "Numérico", "Código do Produto", ""},
      {"SIF", "Numérico", "Número do SIF", ""},
      {"Data Abate", "Data", "Data do Abate (dd/mm/yyyy)", ""},
      {"Espécie", "Alfa-Numérico", "Descrição da Espécie conforme cadastro", ""},
      {"Idade", "Alfa-Numérico", "Descrição da Idade conforme cadastro", ""},
      {"PH", "Numérico", "", ""},
      {"Raça", "Alfa-Numérico", "Descrição da Raça conforme cadastro", ""},
      {"Sexo", "Alfa-Numérico(1)", "F ou M", ""},
      {"DIA", "Alfa-Numérico", "Campo descritivo", ""},
      {"Maturação", "Numérico", "", ""},
      {"Desclassificação", "Numérico", "Descrição do Motivo de Desclassificação conforme cadastro", ""},
  };
  // Each text at or below the "Coluna" heading is taken in page order and grouped four at a time,
  // so rows come only from the item order. For example, the 14 expected rows need 56 texts; one
  // missing cell shifts every later cell and the checks fail.
  std::vector<std::vector<const TPageItem*>> celulas;
  for (const TPageItem& item : pagina.Items) {
    if (item.kind == TPageItem::Kind::Text && item.Y >= pagina.FindText("Coluna")->Y) {
      if (celulas.empty() || celulas.back().size() == 4) {
        celulas.emplace_back();
      }
      celulas.back().push_back(&item);
    }
  }
  ASSERT_EQ(celulas.size(), tabela.size());
  for (std::size_t linha = 0; linha < tabela.size(); ++linha)
    for (std::size_t coluna = 0; coluna < 4; ++coluna) {
      SCOPED_TRACE(tabela[linha][0] + " / " + std::to_string(coluna));
      EXPECT_EQ(celulas[linha][coluna]->Text, tabela[linha][coluna]);
      // Each cell must share the X of its column's heading cell.
      EXPECT_EQ(celulas[linha][coluna]->X, celulas[0][coluna]->X);
      // Each cell must share the Y of its row's first cell, so the four cells of a row line up.
      EXPECT_EQ(celulas[linha][coluna]->Y, celulas[linha][0]->Y);
      if (linha > 0) {
        // Each row starts no higher than the bottom of the cell above it. For example, if
        // "Sequencia" sits at Y=100 with a two-line description of H=24, the next row must be at
        // Y≥124.
        EXPECT_GE(celulas[linha][coluna]->Y, celulas[linha - 1][coluna]->Y + celulas[linha - 1][coluna]->H);
      }
    }
}

} // namespace
