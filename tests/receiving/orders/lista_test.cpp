/*
 * Tests for the receiving orders list screen, run against a database seeded by the ListaComOrdens
 * fixture. They check which orders each filter lists, the situation worked out for each order, its
 * computed columns, its masks, the grid's layout and the plan of the list's query. Most tests
 * change rows with Run and then click B_Localiza to reopen the list. They then read the result
 * through the fixture's Lista, Posiciona, Campo and Numeros helpers. Several expected lists depend
 * on the list's order: newest date first, then number downwards.
 */
#include "linhas.h"
#include "receiving_fixture.h"

#include "platform/grid/cxgrid.h"
#include "platform/sys/datetime.h"
#include "platform/sys/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dump.h"
#include "platform/vcl/input.h"
#include "platform/vcl/mask.h"
#include "platform/vcl/stdctrls.h"

#include <gmock/gmock.h>

using namespace kelda;
using namespace kelda::testing_receiving;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

namespace {

// The orders of company 1 in every situation and of every type, and one of company 2, received over the last
// fifteen days: 501 and 502 open, 503 released, 504 closed with its NF-e open, 505 printed, 506 with its NF-e
// closed and 507 with its process ended (finished), the returns 508 (open) and 509 (closed), the cancelled NF-e
// 510 without carrier, the purchase 511 into the packaging warehouse, the branch's transfers 512 and 513 (the
// latter released), 514 without carrier and 515 without invoice or warehouse.
class ListaComOrdens : public ListaOrdensNaBase {
public:
  // Fields left out of each LinhaOrdem take that struct's defaults, so orders 501, 511 and 512,
  // which give no dias, share the newest date that the ordering tests rely on. Order 521 belongs
  // to company 2 and is never listed while company 1 is selected.
  ListaComOrdens() {
    for (const LinhaOrdem& ordem : {
             LinhaOrdem{.id = 501, .entidade = 201, .nota = 45871},
             LinhaOrdem{.id = 502, .entidade = 203, .nota = 9120, .serie = "2", .forma = "B", .dias = 1},
             LinhaOrdem{.id = 503, .entidade = 202, .nota = 88001, .liberada = true, .dias = 2},
             LinhaOrdem{.id = 504, .entidade = 201, .nota = 45870, .liberada = true, .encerrada = true, .dias = 5},
             LinhaOrdem{.id = 505,
             .entidade = 203,
             .nota = 9101,
             .liberada = true,
             .encerrada = true,
             .forma = "B",
             .dias = 8,
             .impresso = true},
             LinhaOrdem{.id = 506, .entidade = 202, .nota = 88000, .liberada = true, .encerrada = true, .dias = 12},
             LinhaOrdem{.id = 507,
             .entidade = 203,
             .nota = 9088,
             .liberada = true,
             .encerrada = true,
             .forma = "B",
             .dias = 15,
             .fimProcesso = true,
             .origem = "A"},
             LinhaOrdem{.id = 508, .entidade = 101, .nota = 0, .serie = "", .tipo = "D", .dias = 1, .motivo = 1},
             LinhaOrdem{.id = 509,
             .entidade = 103,
             .nota = 0,
             .serie = "",
             .liberada = true,
             .encerrada = true,
             .tipo = "D",
             .forma = "B",
             .dias = 7,
             .motivo = 2},
             LinhaOrdem{.id = 510,
             .entidade = 1,
             .nota = 120454,
             .tipo = "N",
             .dias = 3,
             .transportadora = 0,
             .placa = "",
             .notaSaida = 7004},
             LinhaOrdem{
                 .id = 511, .entidade = 204, .nota = 5120, .tipo = "I", .forma = "M", .almoxarifado = 11, .destino = 4},
             LinhaOrdem{.id = 512, .entidade = 2, .nota = 120460, .tipo = "E", .origem = "A"},
             LinhaOrdem{
                 .id = 513, .entidade = 2, .nota = 120458, .liberada = true, .tipo = "X", .dias = 4, .origem = "A"},
             LinhaOrdem{.id = 514,
             .entidade = 203,
             .nota = 9115,
             .tipo = "R",
             .forma = "M",
             .dias = 2,
             .transportadora = 0,
             .placa = ""},
             LinhaOrdem{.id = 515,
             .entidade = 1,
             .nota = 0,
             .serie = "",
             .tipo = "M",
             .forma = "M",
             .dias = 1,
             .almoxarifado = 0,
             .romaneio = 1},
             LinhaOrdem{
                 .id = 521, .empresa = 2, .entidade = 203, .nota = 9119, .forma = "B", .dias = 1, .almoxarifado = 20},
         })
      Insere(session, ordem);
    // The invoice of 504 is left open and the invoice of 506 is closed. That difference alone
    // makes 504 "Encerrada" and 506 "Finalizada" in SituationOfEveryOrder.
    Insere(session, LinhaNotaEntrada{.sequencial = 802, .nota = 45870, .fornecedor = 201, .dias = 5});
    Insere(session, LinhaNotaEntrada{.sequencial = 804, .nota = 88000, .fornecedor = 202, .dias = 12, .fechada = true});
    // The head office's NF-e to Bom Corte, cancelled: the goods of 510 come back.
    Run("INSERT INTO KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, CODIGO_CLIENTE, "
        "DATA_EMISSAO, SITUACAO) VALUES (7004, 1, 120454, '1', 102, TRUNC(SYSDATE) - 4, 'C')");
  }
};

// Each of company 1's fifteen orders is checked against its expected situation label. The record
// count proves that company 2's order 521 is left out.
TEST_F(ListaComOrdens, SituationOfEveryOrder) {
  struct Caso {
    int Numero;
    const char* Situacao;
  } casos[] = {{501, "Aberta"},     {502, "Aberta"},     {503, "Liberada"}, {504, "Encerrada"}, {505, "Finalizada"},
               {506, "Finalizada"}, {507, "Finalizada"}, {508, "Aberta"},   {509, "Encerrada"}, {510, "Aberta"},
               {511, "Aberta"},     {512, "Aberta"},     {513, "Liberada"}, {514, "Aberta"},    {515, "Aberta"}};
  // std::size(casos) is 15, one case per company-1 order, so any extra or missing row fails here
  // before the per-order checks run.
  EXPECT_EQ(Lista().RecordCount(), static_cast<int>(std::size(casos)));
  for (const Caso& caso : casos) {
    Posiciona(caso.Numero);
    EXPECT_EQ(Campo("SITUACAO"), caso.Situacao) << caso.Numero;
  }
  // Newest first, then by number downwards.
  const std::vector<int> numeros = Numeros();
  // Orders 512, 511 and 501 share the newest date, so the number breaks the tie and puts them in
  // descending order.
  EXPECT_EQ(std::vector<int>(numeros.begin(), numeros.begin() + 3), (std::vector<int>{512, 511, 501}));
}

TEST_F(ListaComOrdens, AClosedOrderIsFinishedForEachOfItsThreeReasons) {
  // 504 is closed; each reason alone makes it finished, and an unknown printed flag counts as printed.
  const char* razoes[] = {
      "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET IMPRESSO = 1 WHERE ID_RECEPCAO_PRODUTO = 504",
      "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET IMPRESSO = NULL WHERE ID_RECEPCAO_PRODUTO = 504",
      "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET DATA_FIM_PROCESSO = SYSDATE, USUARIO_FIM_PROCESSO = 'CUSTOS' "
      "WHERE ID_RECEPCAO_PRODUTO = 504",
      "UPDATE KELDA_MAT.NOTA_ENTRADA SET DATA_FECHAMENTO = TRUNC(SYSDATE), USUARIO_FECHAMENTO = 'FISCAL' "
      "WHERE NOTA_ENTRADA = 45870"};
  for (const char* razao : razoes) {
    // Both the printed flag and the process end are reset on every pass. The invoice closing is
    // cleared as well, so each reason is tested alone and none is left over from the previous
    // pass.
    Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET IMPRESSO = 0, DATA_FIM_PROCESSO = NULL, USUARIO_FIM_PROCESSO = NULL "
        "WHERE ID_RECEPCAO_PRODUTO = 504");
    Run("UPDATE KELDA_MAT.NOTA_ENTRADA SET DATA_FECHAMENTO = NULL, USUARIO_FECHAMENTO = NULL WHERE NOTA_ENTRADA = "
        "45870");
    // The list is reopened so that the situation read next reflects the reset rows rather than the
    // dataset's cached copy.
    input::Click(form->B_Localiza);
    Posiciona(504);
    EXPECT_EQ(Campo("SITUACAO"), "Encerrada");
    Run(razao);
    input::Click(form->B_Localiza);
    Posiciona(504);
    EXPECT_EQ(Campo("SITUACAO"), "Finalizada") << razao;
  }
  // The closing of the process shows in the "Finalização" band when the invoice has none.
  EXPECT_EQ(Campo("USUARIO_FECHAMENTO_NFE"), "FISCAL");
  // The invoice was closed with TRUNC(SYSDATE), so the band shows today's date in the dd/mm/yyyy
  // display format.
  EXPECT_EQ(Campo("DATA_FECHAMENTO_NFE"), FormatDateTime("dd/mm/yyyy", Date()));
}

TEST_F(ListaComOrdens, SituationBoxesEachKeepTheirOrders) {
  // All four boxes start checked, so one click on each unchecks it and leaves the list empty.
  TCheckBox* caixas[] = {form->CbAbertos, form->cbLiberadas, form->CbEncerrada, form->CbFinalizada};
  for (TCheckBox* caixa : caixas)
    input::Click(caixa);
  EXPECT_TRUE(Lista().IsEmpty());
  struct Caso {
    TCheckBox* Caixa;
    std::vector<int> Ordens;
  } casos[] = {{form->cbLiberadas, {503, 513}}, {form->CbEncerrada, {504, 509}}, {form->CbFinalizada, {505, 506, 507}}};
  // Each box is checked alone and then unchecked again, so the next case starts from an empty
  // list.
  for (const Caso& caso : casos) {
    input::Click(caso.Caixa);
    EXPECT_EQ(Numeros(), caso.Ordens) << caso.Caixa->Caption();
    input::Click(caso.Caixa);
  }
  input::Click(form->CbAbertos);
  // The open orders by date: 512, 511 and 501 are from today, then 515, 508 and 502 from one day
  // back, then 514 from two days back and 510 from three.
  EXPECT_EQ(Numeros(), (std::vector<int>{512, 511, 501, 515, 508, 502, 514, 510}));
}

TEST_F(ListaComOrdens, CompanyAndPeriodFilters) {
  // Index 1 of the box is company 2. Choosing it reopens the list on its own, with no click on
  // Localiza, so only 521 is listed.
  input::Choose(form->cbEmpresas, 1);
  EXPECT_EQ(form->cbEmpresas->Text(), "( 02) Frigorífico Vale do Taquari Ltda - Filial Estrela");
  EXPECT_THAT(Numeros(), ElementsAre(521));

  // SetKeyValue changes the company without reopening the list. The list is reopened only by the
  // click on Localiza after both dates are typed.
  form->cbEmpresas->SetKeyValue(Variant(1));
  input::Retype(form->EdtDataInicio, FormatDateTime("dd/mm/yyyy", Date() - 5));
  input::Retype(form->EdtDataFinal, FormatDateTime("dd/mm/yyyy", Date() - 2));
  input::Click(form->B_Localiza);
  // Both bounds are inclusive. The range of five days back to two days back yields 514 and 503
  // (two days), 510 (three), 513 (four) and 504 (five).
  EXPECT_EQ(Numeros(), (std::vector<int>{514, 503, 510, 513, 504}));
}

TEST_F(ListaComOrdens, PeriodMessagesLeaveTheListAsItWas) {
  const std::vector<int> antes = Numeros();
  // Moving 501 to an unlisted type means any reopening of the list would drop it. A list still
  // equal to antes therefore shows that it was not reopened.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET TIPO_RECEPCAO = 'Q' WHERE ID_RECEPCAO_PRODUTO = 501");
  const std::string hoje = FormatDateTime("dd/mm/yyyy", Date());
  const std::string ontem = FormatDateTime("dd/mm/yyyy", Date() - 1);
  struct Caso {
    std::string Inicio, Fim, Mensagem;
    TWinControl* Foco;
  } casos[] = {
      {"", hoje, "Data Início do Período deve ser informada. Por favor, verifique!", form->EdtDataInicio},
      {hoje, "", "Data Final do Período deve ser informada. Por favor, verifique!", form->EdtDataFinal},
      {hoje, ontem, "Data Início do Período deverá ser menor ou igual a Data Final. Por favor, verifique!",
       form->EdtDataInicio},
  };
  for (const Caso& caso : casos) {
    form->EdtDataInicio->SetText(caso.Inicio);
    form->EdtDataFinal->SetText(caso.Fim);
    // The expected warning is queued with its OK answer before the click, so the dialog the click
    // raises is answered with no user.
    script.Answer(mrOk, caso.Mensagem);
    input::Click(form->B_Localiza);
    EXPECT_EQ(script.Dialogs().back().Type, mtWarning);
    // Focus goes to the date field the message asks the user to correct.
    EXPECT_EQ(form->ActiveControl(), caso.Foco) << caso.Mensagem;
    EXPECT_EQ(Numeros(), antes) << "the list is not reopened";
  }
  // A situation box reopens without the checks, with the last 30 days in place of an unreadable period.
  form->EdtDataInicio->SetText("");
  form->EdtDataFinal->SetText("");
  input::Click(form->CbFinalizada);
  // Unchecking CbFinalizada reopens the list on the remaining three situations. The result is the
  // fifteen orders less the three finished ones and less 501, whose type is now unlisted: eleven
  // in all.
  EXPECT_EQ(Numeros(), (std::vector<int>{512, 511, 515, 508, 502, 514, 503, 510, 513, 504, 509}));
}

TEST_F(ListaComOrdens, OrdersTheListLeavesOut) {
  // Each change drops one order for a different reason: an unknown entry form, an unknown type,
  // and a date one day older than the default 30-day period.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET FORMA_ENTRADA = 'X' WHERE ID_RECEPCAO_PRODUTO = 501");
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET TIPO_RECEPCAO = 'Q' WHERE ID_RECEPCAO_PRODUTO = 502");
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET DATA_RECEPCAO = TRUNC(SYSDATE) - 31 WHERE ID_RECEPCAO_PRODUTO = 503");
  // Company 2 loses its production parameters: its order goes too.
  Run("DELETE KELDA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = 2");
  input::Click(form->B_Localiza);
  const std::vector<int> numeros = Numeros();
  for (int fora : {501, 502, 503})
    EXPECT_EQ(std::count(numeros.begin(), numeros.end(), fora), 0) << fora;
  // 15 - 3 = 12 orders are left for company 1.
  EXPECT_EQ(numeros.size(), 12u);
  form->cbEmpresas->SetKeyValue(Variant(2));
  // The close-up handler is called directly so that the list reopens on company 2. Without that
  // company's parameters, order 521 is not listed either.
  form->cbEmpresasCloseUp(form->cbEmpresas);
  EXPECT_TRUE(Lista().IsEmpty());
}

TEST_F(ListaComOrdens, ComputedColumnsOfAnOrder) {
  Posiciona(510);
  EXPECT_EQ(Campo("DESC_ORIGEM"), "Manual");
  EXPECT_EQ(Campo("DESCRICAO_TIPO_RECEPCAO"), "Cancelamento de NF-e");
  EXPECT_EQ(Campo("DESCRICAO_FORMA_ENTRADA"), "Leitor");
  // 510 is a cancelled outgoing NF-e, so its outgoing invoice number is shown, and DOCUMENTO uses
  // that same number.
  EXPECT_EQ(Campo("NOTA_SAIDA"), "120454");
  EXPECT_EQ(Campo("TIPO_MOVIMENTO"), "105");
  EXPECT_EQ(Campo("ESPECIE_MOVIMENTO"), "CAN");
  EXPECT_EQ(Campo("DOCUMENTO"), "120454");
  Posiciona(515);
  // 515 has note 0, so DOCUMENTO falls back to its packing list number, 1.
  EXPECT_EQ(Campo("DOCUMENTO"), "1") << "the packing list when there is no invoice";
  EXPECT_EQ(Campo("DESCRICAO_FORMA_ENTRADA"), "Manual");
  Posiciona(501);
  EXPECT_EQ(Campo("CNPJ"), "56789012000143");
  EXPECT_EQ(Campo("ORGAO_SANITARIO"), "SIF") << "a supplier with a S.I.F. and no body";
  EXPECT_EQ(Campo("RAZAO_SOCIAL_TRANSPORTADORA"), "Transportes Rodofrio Ltda");
  EXPECT_EQ(Campo("NOME_ALMOXARIFADO"), "Câmara de Recepção");
  EXPECT_EQ(Campo("TIPO_MOVIMENTO"), "104");
  Posiciona(508);
  EXPECT_EQ(Campo("ESPECIE_MOVIMENTO"), "DEV");
  EXPECT_EQ(Campo("DESCRICAO_MOTIVO_DEVOLUCAO"), "Avaria no transporte");
}

TEST_F(ListaComOrdens, NfeKeyMaskOnTheFirstOpeningThenTheCountrysRule) {
  const std::string mascaraChave = "99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_";
  // The mask formats the 44-digit NF-e access key, and the document number has no mask on this
  // opening.
  EXPECT_EQ(Lista().FieldByName("CHAVE_ACESSO_NFE")->EditMask(), mascaraChave);
  EXPECT_TRUE(Lista().FieldByName("NUMERO_NOTA_ENTRADA")->EditMask().empty());

  // A plant of country 5860 with a document-number mask: the opening at show still takes the key mask.
  Run("UPDATE KELDA.CONFIG_KELDA SET CODIGO_PAIS_EMPRESA = 5860");
  Run("UPDATE KELDA_MAT.NOTA_ENTRADA_PARAMETROS SET MASCARA_NUMERO_DOCUMENTO = '000000000' WHERE CODIGO_EMPRESA = 1");
  // The form is destroyed and created again so that the new country code and number mask are read
  // when the form is built.
  FreeObject(F_OrdemRecebimento);
  F_OrdemRecebimento = form = Create<TF_OrdemRecebimento>(Application);
  form->Show();
  EXPECT_EQ(form->codigoPaisEmpresa.AsInteger(), 5860);
  EXPECT_EQ(Lista().FieldByName("CHAVE_ACESSO_NFE")->EditMask(), mascaraChave);
  // The reopening caused by the box applies the country rule: the key mask is removed and the
  // document mask from the parameters is put in place.
  input::Click(form->CbAbertos);
  EXPECT_TRUE(Lista().FieldByName("CHAVE_ACESSO_NFE")->EditMask().empty());
  EXPECT_EQ(Lista().FieldByName("NUMERO_NOTA_ENTRADA")->EditMask(), "000000000");
  EXPECT_EQ(Lista().FieldByName("DOCUMENTO")->DisplayFormat(), "000000000");
  Posiciona(504);
  // The display format "000000000" pads 45870 to nine digits, giving "000045870".
  EXPECT_EQ(Lista().FieldByName("DOCUMENTO")->DisplayText(), "000045870");
}

TEST_F(ListaComOrdens, BandedGridWithColouredBandsAndAlternateRows) {
  TcxGridDBBandedTableView* view = form->View_OrdemRecebimento;
  // Three bands, in order: the order itself, its closing, and its finishing.
  ASSERT_EQ(view->Bands().size(), 3u);
  EXPECT_EQ(view->Bands()[0].Caption, "Ordem de Recebimento");
  EXPECT_EQ(view->Bands()[0].Color, 12369084);
  EXPECT_EQ(view->Bands()[1].Caption, "Encerramento");
  EXPECT_EQ(view->Bands()[1].Color, 14573611);
  EXPECT_EQ(view->Bands()[1].TextColor, clWhite);
  EXPECT_EQ(view->Bands()[2].Caption, "Finalização");
  EXPECT_EQ(view->Bands()[2].Color, 4488248);
  EXPECT_EQ(view->Bands()[2].TextColor, clWhite);
  std::vector<std::string> colunas;
  for (int i = 0; i < view->ColumnCount(); ++i)
    colunas.push_back(std::to_string(static_cast<TcxGridDBBandedColumn*>(view->Columns(i))->BandIndex()) + " " +
                      view->Columns(i)->Caption() + " " + view->Columns(i)->FieldName());
  EXPECT_THAT(colunas,
              ElementsAre("0 Número ID_RECEPCAO_PRODUTO", "0 Origem DESC_ORIGEM", "0 Data DATA_RECEPCAO",
                          "0 Entidade CODIGO_ENTIDADE", "0 Razão Social NOME_ENTIDADE", "0 Documento DOCUMENTO",
                          "0 Série SERIE", "0 Tipo DESCRICAO_TIPO_RECEPCAO", "0 Forma Entrada DESCRICAO_FORMA_ENTRADA",
                          "0 Transportadora RAZAO_SOCIAL_TRANSPORTADORA", "0 Placa PLACA_VEICULO",
                          "0 Situação SITUACAO", "1 Data DATA_ENCERRAMENTO", "1 Usuário USUARIO_ENCERRAMENTO",
                          "2 Data DATA_FECHAMENTO_NFE", "2 Usuário USUARIO_FECHAMENTO_NFE"));
  EXPECT_FALSE(view->OptionsData().Editing);
  // Row 0 has the focus; the others alternate white and the light band colour.
  EXPECT_EQ(view->CellDraw(1, 0).Color, 15593713);
  EXPECT_EQ(view->CellDraw(2, 0).Color, clWhite);
  EXPECT_EQ(view->CellDraw(3, 0).Color, 15593713);
  // Column 12 is DATA_ENCERRAMENTO, the first column of band 1. Its text in the last row has ten
  // characters, the length of dd/mm/yyyy.
  EXPECT_EQ(view->Columns(12)->DisplayText(view->RowCount() - 1).size(), 10u) << "closing date as dd/mm/yyyy";
}

TEST_F(ListaComOrdens, TheScreenAsThePlantSeesIt) {
  // The default screen: all four situation boxes checked, a period of the last 30 days ending
  // today, and company 1 selected. Print stays hidden.
  EXPECT_EQ(form->Caption(), "Ordem de Recebimento");
  EXPECT_FALSE(form->B_Print->Visible());
  EXPECT_FALSE(form->Imprime1->Visible());
  const std::string tela = DumpForm(form);
  for (const char* texto : {"'Abertos' Checked", "'Liberadas' Checked", "'Recepção Encerrada' Checked",
                            "'Finalizadas' Checked", "'Período'", "Text='( 01) Frigorífico Vale do Taquari Ltda'",
                            "&Novo", "&Altera", "&Exclui", "&Localiza", "&Filtro", "&Sair"})
    EXPECT_THAT(tela, HasSubstr(texto));
  EXPECT_EQ(form->EdtDataInicio->Text(), FormatDateTime("dd/mm/yyyy", Date() - 30));
  EXPECT_EQ(form->EdtDataFinal->Text(), FormatDateTime("dd/mm/yyyy", Date()));
  EXPECT_EQ(form->cbEmpresas->KeyValue().AsInteger(), 1);
}

// The list's query reads each order once, every table by an index: the types' view is read by its key, not
// as eight rows joined by UNION ALL (which would run the whole join once for each).
TEST_F(ListaComOrdens, TheListsQueryReadsEachOrderOnceAndEveryTableByAnIndex) {
  // The plan is read for the very SQL text the list runs, so changes to that query are caught
  // here.
  const std::vector<std::string> plano = session.QueryPlan(Lista().SQL()->Text());
  ASSERT_FALSE(plano.empty());
  int ordens = 0;
  bool tipo = false;
  for (const std::string& passo : plano) {
    EXPECT_THAT(passo, Not(HasSubstr("UNION"))) << passo;
    // A step starting with "SCAN" would read a whole table instead of going through an index.
    EXPECT_THAT(passo, Not(::testing::StartsWith("SCAN"))) << passo;
    // Each step that searches RP counts once, and exactly one is allowed, so the orders table is
    // never read twice.
    ordens += passo.starts_with("SEARCH RP ");
    if (passo.find("TIPO_ORDEM_RECEBIMENTO") != std::string::npos) {
      tipo = true;
      // The types' view must be looked up by its CODIGO key for each order.
      EXPECT_THAT(passo, HasSubstr("(CODIGO=?)"));
    }
  }
  EXPECT_EQ(ordens, 1);
  EXPECT_TRUE(tipo);
}

// The list walks the company's orders newest first along the index of company, date and number, so that its
// first screen is read without sorting every order of the period first.
TEST_F(ListaComOrdens, TheListWalksTheOrdersInItsOrderWithoutSortingThem) {
  const std::vector<std::string> plano = session.QueryPlan(Lista().SQL()->Text());
  ASSERT_FALSE(plano.empty());
  // A temporary B-tree step would be a sort of every order in the period, which this test forbids.
  EXPECT_THAT(plano, Not(::testing::Contains(HasSubstr("TEMP B-TREE")))) << ::testing::PrintToString(plano);
  // The list's order must come from walking the company-and-date index, with CODIGO_EMPRESA fixed
  // and DATA_RECEPCAO ranged.
  EXPECT_THAT(plano,
              ::testing::Contains(::testing::StartsWith(
                  "SEARCH RP USING INDEX KELDA_VEN.IX_RECEPCAO_PRODUTO_DATA (CODIGO_EMPRESA=? AND DATA_RECEPCAO")))
      << ::testing::PrintToString(plano);
}

} // namespace
