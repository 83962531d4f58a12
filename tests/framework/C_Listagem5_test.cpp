/*
 * Tests TF_Listagem5.CriaRelatorio, which turns the columns of a grid into a printed listing bound
 * to the grid's dataset. Each column gives one bold header label and one data text, placed left to
 * right from x = 1 with a 10-unit gap; a column's own width is kept. The fixture creates a two-row
 * table and a company row, plus a query, data source and DBGrid all owned by dono. Tests add
 * columns with Coluna, call CriaRelatorio and inspect the bands, or call Prepare to render pages.
 * The page stays portrait while the last column ends within 718. Past that it turns landscape,
 * shifting the right-hand footer items by 328 and leaving out columns that do not fit.
 */
#include "framework/C_Listagem5.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/grid/cxgrid.h"
#include "platform/report/report.h"
#include "platform/vcl/dbgrids.h"
#include "tests/fixtures/erp_database.h"

#include <gtest/gtest.h>

using namespace kelda;

namespace {

class Listagem5 : public ::testing::Test {
protected:
  Listagem5() {
    erp.Run("CREATE TABLE KELDA.TESTE_LISTA (NOME VARCHAR2(30), PESO NUMBER(10,2), DATA DATE, CODIGO NUMBER(6))");
    erp.Run("INSERT INTO KELDA.TESTE_LISTA VALUES ('Boi', 450.5, TO_DATE('05/01/2024','DD/MM/YYYY'), 1)");
    erp.Run("INSERT INTO KELDA.TESTE_LISTA VALUES ('Suíno', 110, TO_DATE('10/02/2024','DD/MM/YYYY'), 2)");
    erp.Run("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico')");
    // Selects company 1 in the session, whose row supplies the logo read in the last test.
    erp.Run("BEGIN KELDA.PKG_KELDA.SET_EMPRESA(1); END;");
    query = new TQuery(&dono);
    query->SetDatabaseName("Data_Base");
    query->SQL()->Add("SELECT NOME, PESO, DATA, CODIGO FROM KELDA.TESTE_LISTA ORDER BY CODIGO");
    query->Open();
    ds = new TDataSource(&dono);
    ds->SetDataSet(query);
    grade = new TDBGrid(&dono);
    grade->SetDataSource(ds);
    listagem = Create<TF_Listagem5>(&dono);
  }

  // The grid column's title and width become the header label's caption and both elements' width.
  void Coluna(const std::string& campo, const std::string& titulo, int largura) {
    TColumn* coluna = grade->AddColumn(campo, titulo);
    coluna->SetWidth(largura);
  }
  const std::vector<TReportElement*>& Cabecalhos() const { return listagem->ColumnHeaderBand1->Elements(); }
  const std::vector<TReportElement*>& Detalhes() const { return listagem->DetailBand1->Elements(); }
  // at() throws when the band has fewer elements, and dynamic_cast yields null for an element of
  // another kind.
  TRLabel* Cabecalho(int i) const { return dynamic_cast<TRLabel*>(Cabecalhos().at(static_cast<std::size_t>(i))); }
  TRDBText* Detalhe(int i) const { return dynamic_cast<TRDBText*>(Detalhes().at(static_cast<std::size_t>(i))); }

  fixtures::ErpDatabase erp;
  TComponent dono{nullptr};
  TQuery* query;
  TDataSource* ds;
  TDBGrid* grade;
  TF_Listagem5* listagem;
};

TEST_F(Listagem5, ColumnsThatFitPrintInPortrait) {
  Coluna("NOME", "Nome", 300);
  Coluna("PESO", "Peso", 100);
  Coluna("DATA", "Data", 150);
  listagem->CriaRelatorio(grade);

  EXPECT_EQ(listagem->QuickRep->Orientation, TROrientation::Portrait);
  EXPECT_EQ(listagem->QuickRep->DataSet, query);
  ASSERT_EQ(Cabecalhos().size(), 3u);
  struct Esperado {
    double left, width;
    const char* titulo;
    TRAlignment alinhamento;
  } esperados[] = {{1, 300, "Nome", TRAlignment::Left},
                   {311, 100, "Peso", TRAlignment::Right},
                   {421, 150, "Data", TRAlignment::Left}};
  // Lefts follow from widths plus the 10-unit gap: 1 + 300 + 10 = 311, and 311 + 100 + 10 = 421.
  // The number column PESO is right-aligned, while text and date columns stay left.
  for (int i = 0; i < 3; ++i) {
    const Esperado& e = esperados[i];
    EXPECT_EQ(Cabecalho(i)->Left, e.left) << i;
    EXPECT_EQ(Cabecalho(i)->Width, e.width) << i;
    EXPECT_EQ(Cabecalho(i)->Caption, e.titulo) << i;
    EXPECT_TRUE(Cabecalho(i)->Font.Bold && Cabecalho(i)->Transparent && !Cabecalho(i)->AutoSize) << i;
    EXPECT_EQ(Cabecalho(i)->Alignment, e.alinhamento) << i;
    EXPECT_EQ(Detalhe(i)->Left, e.left) << i;
    EXPECT_EQ(Detalhe(i)->Width, e.width) << i;
    EXPECT_EQ(Detalhe(i)->Alignment, e.alinhamento) << i;
    EXPECT_EQ(Detalhe(i)->DataSet, query) << i;
  }
  EXPECT_EQ(Detalhe(1)->DataField, "PESO");
  // In portrait the page number's right edge sits at 718, the width the columns must end within to
  // stay portrait.
  EXPECT_EQ(listagem->QRSysData2->Left + listagem->QRSysData2->Width, 718);

  listagem->QuickRep->Prepare();
  ASSERT_EQ(listagem->QuickRep->PageCount(), 1);
  const TPreparedPage& pagina = listagem->QuickRep->Page(1);
  for (const char* texto : {"Nome", "Peso", "Data", "Boi", "Suíno", " KELDA - Sistemas Corporativos",
                            "Emissão:", "Página:", "Título do Relatório"})
    EXPECT_NE(pagina.FindText(texto), nullptr) << texto;
  // The listing has no header or footer lines.
  for (const TPageItem& item : pagina.Items)
    EXPECT_NE(item.kind, TPageItem::Kind::Line);
}

// A number or date its column cannot hold whole refuses the listing, naming the column by its title and the
// line; a text that does not fit ends at its column.
TEST_F(Listagem5, ANumberItsColumnCannotHoldRefusesTheListingNamingTheColumnAndTheLine) {
  // "450,5" needs more than 25 units, so Prepare throws and keeps no page. "Suíno" in 20 units is
  // cut without an error. Widening the detail text to 60 lets the same report prepare.
  Coluna("NOME", "Nome", 20);
  Coluna("PESO", "Peso", 25);
  listagem->CriaRelatorio(grade);
  try {
    listagem->QuickRep->Prepare();
    ADD_FAILURE() << "a weight was printed cut";
  } catch (const EReportCut& e) {
    EXPECT_EQ(e.Message, "O valor \"450,5\" não cabe inteiro no campo \"Peso\" (um número ou código nunca é "
                         "impresso cortado) - linha 1");
  }
  EXPECT_EQ(listagem->QuickRep->PageCount(), 0);
  Detalhe(1)->Width = 60;
  listagem->QuickRep->Prepare();
  EXPECT_NE(listagem->QuickRep->Page(1).FindText("Suíno"), nullptr);
}

TEST_F(Listagem5, AWideColumnTurnsThePageAndMovesTheFooter) {
  // Footer positions are saved before the layout, so the landscape shift can be measured against
  // them.
  const double emissao = listagem->QRLabel5->Left, data = listagem->QRSysData1->Left;
  const double pagina = listagem->QRLabel6->Left, numero = listagem->QRSysData2->Left;
  const double sistema = listagem->QRLabel4->Left;
  Coluna("NOME", "Nome", 300);
  Coluna("PESO", "Peso", 300);
  Coluna("DATA", "Data", 300); // ends at 921: past 718, within landscape
  listagem->CriaRelatorio(grade);
  EXPECT_EQ(listagem->QuickRep->Orientation, TROrientation::Landscape);
  EXPECT_EQ(Cabecalhos().size(), 3u);
  EXPECT_EQ(listagem->QRLabel5->Left, emissao + 328);
  EXPECT_EQ(listagem->QRSysData1->Left, data + 328);
  EXPECT_EQ(listagem->QRLabel6->Left, pagina + 328);
  EXPECT_EQ(listagem->QRSysData2->Left, numero + 328);
  // Only the right-hand footer items move; QRLabel4 keeps its place.
  EXPECT_EQ(listagem->QRLabel4->Left, sistema);
}

TEST_F(Listagem5, ColumnsBeyondTheLandscapeWidthAreLeftOut) {
  Coluna("NOME", "Nome", 500);
  Coluna("PESO", "Peso", 400);    // 511..911: landscape
  Coluna("DATA", "Data", 300);    // 921..1221: does not fit, left out
  Coluna("CODIGO", "Código", 60); // 921..981 fits after the last kept one
  listagem->CriaRelatorio(grade);
  EXPECT_EQ(listagem->QuickRep->Orientation, TROrientation::Landscape);
  // DATA is skipped, and CODIGO takes the next position, 911 + 10 = 921, right after PESO.
  ASSERT_EQ(Cabecalhos().size(), 3u);
  ASSERT_EQ(Detalhes().size(), 3u);
  EXPECT_EQ(Cabecalho(2)->Caption, "Código");
  EXPECT_EQ(Cabecalho(2)->Left, 921);
  EXPECT_EQ(Detalhe(2)->DataField, "CODIGO");
  // The footer moved once only.
  EXPECT_EQ(listagem->QRSysData2->Left, 668 + 328);
}

TEST_F(Listagem5, GridViewsAlignTextToTheRightAndTheBandedOneSkipsHiddenColumns) {
  auto* visao = new TcxGridDBTableView(&dono);
  visao->DataController().SetDataSource(ds);
  auto* bandada = new TcxGridDBBandedTableView(&dono);
  bandada->DataController().SetDataSource(ds);
  for (TcxCustomGridTableView* v :
       {static_cast<TcxCustomGridTableView*>(visao), static_cast<TcxCustomGridTableView*>(bandada)}) {
    for (const char* campo : {"NOME", "DATA", "CODIGO"}) {
      TcxGridDBColumn* coluna = v->CreateColumn();
      coluna->SetFieldName(campo);
      coluna->SetCaption(std::string("T_") + campo);
      coluna->SetWidth(100);
    }
    v->Columns(1)->SetVisible(false);
  }

  listagem->CriaRelatorio(visao);
  // In the plain table view the hidden DATA column is still printed. For these views even the text
  // and date headers are right-aligned.
  ASSERT_EQ(Cabecalhos().size(), 3u); // hidden ones too
  EXPECT_EQ(Cabecalho(0)->Alignment, TRAlignment::Right);
  EXPECT_EQ(Cabecalho(1)->Alignment, TRAlignment::Right);
  EXPECT_EQ(Cabecalho(1)->Caption, "T_DATA");

  auto outra = CreateOwned<TF_Listagem5>(nullptr);
  outra->CriaRelatorio(bandada);
  // The banded view skips the hidden column, so CODIGO moves up to 1 + 100 + 10 = 111.
  ASSERT_EQ(outra->ColumnHeaderBand1->Elements().size(), 2u);
  EXPECT_EQ(static_cast<TRLabel*>(outra->ColumnHeaderBand1->Elements()[1])->Caption, "T_CODIGO");
  EXPECT_EQ(static_cast<TRLabel*>(outra->ColumnHeaderBand1->Elements()[1])->Left, 111);
}

// With no data source, nothing is added and the report's DataSet stays null.
TEST_F(Listagem5, GridWithoutDataSetAddsNothing) {
  auto* solta = new TDBGrid(&dono);
  listagem->CriaRelatorio(solta);
  EXPECT_TRUE(Cabecalhos().empty());
  EXPECT_EQ(listagem->QuickRep->DataSet, nullptr);
}

// Company 1 has no logo yet, so the picture stays empty while Tag is set to 1 after the lookup.
TEST_F(Listagem5, LogoIsReadOnceAndACompanyWithoutOneLeavesThePictureEmpty) {
  Coluna("NOME", "Nome", 100);
  listagem->CriaRelatorio(grade);
  listagem->QuickRep->Prepare();
  EXPECT_TRUE(listagem->QRImage1->Picture.Empty());
  EXPECT_EQ(listagem->QRImage1->Tag(), 1);

  // Once a PNG logo is stored, a new listing prepared twice reads LOGOTIPO only once, counted in
  // the session trace cleared just before.
  TRasterImage logo(4, 2, 0xFF102030);
  Params p{{"LOGO", Variant(logo.SaveToPNGBytes()), true}};
  erp.session.Execute("UPDATE KELDA_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 1", p);
  auto outra = CreateOwned<TF_Listagem5>(nullptr);
  erp.session.ClearTrace();
  outra->QuickRep->Prepare();
  outra->QuickRep->Prepare();
  EXPECT_EQ(outra->QRImage1->Picture.Width(), 4);
  int leituras = 0;
  for (const auto& e : erp.session.Trace())
    leituras += e.Sql->find("LOGOTIPO") != std::string::npos;
  EXPECT_EQ(leituras, 1);
}

} // namespace
