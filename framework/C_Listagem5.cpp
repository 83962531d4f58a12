/*
 * Builds a listing report at run time from a grid's columns. Each CriaRelatorio overload points
 * the report at the grid's dataset and calls AdicionaColuna once per column, in grid order.
 * AdicionaColuna puts a bold title in the header band and a field text in the detail band, at the
 * same left and width, to the right of the furthest element so far. The page turns to landscape at
 * most once, and a column still too wide is removed.
 */
#include "framework/C_Listagem5.h"

#include "platform/db/dataset.h"
#include "platform/grid/cxgrid.h"
#include "platform/report/report.h"
#include "platform/vcl/dbgrids.h"

#include <algorithm>

namespace kelda {

TF_Listagem5* F_Listagem5 = nullptr;

// Numeric types go right; ftString and ftDateTime go right only for grid views; every other type,
// ftDate and ftTime included, goes left.
TRAlignment AlinhamentoColuna(TFieldType tipo, bool deVisaoGrade) {
  switch (tipo) {
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftFloat:
  case ftCurrency:
  case ftBCD:
  case ftLargeint:
    return TRAlignment::Right;
  case ftString:
  case ftDateTime:
    return deVisaoGrade ? TRAlignment::Right : TRAlignment::Left;
  default:
    return TRAlignment::Left;
  }
}

TF_Listagem5::TF_Listagem5(TComponent* AOwner) : TF_Relatorio_Default5(AOwner) {
  SetName("F_Listagem5");
  QRShape2->Enabled = false;
  ShapeRodape->Enabled = false;
  // Band heights: 20 for the titles, 17 for each record line.
  ColumnHeaderBand1 = QuickRep->CreateBand(TBandType::ColumnHeader, "ColumnHeaderBand1", 20);
  DetailBand1 = QuickRep->CreateBand(TBandType::Detail, "DetailBand1", 17);
}

namespace {

TFieldType TipoDoCampo(TDataSet* dataSet, const std::string& campo) {
  const TField* field = dataSet->FindField(campo);
  return field != nullptr ? field->DataType() : ftUnknown;
}

} // namespace

void TF_Listagem5::AdicionaColuna(TDataSet* DataSet, const std::string& Campo, const std::string& Titulo, int Largura,
                                  TRAlignment Alinhamento) {
  double direita = 0;
  for (const TReportElement* element : ColumnHeaderBand1->Elements())
    direita = std::max(direita, element->Left + element->Width);
  // A new column starts 10 to the right of the furthest right edge in the header band, or at 1
  // when the band is empty: after a column at 1 of width 80, the next starts at 91.
  const double esquerda = ColumnHeaderBand1->Elements().empty() ? 1 : direita + 10;

  auto* rotulo = new TRLabel(ColumnHeaderBand1);
  rotulo->AutoSize = false;
  rotulo->Caption = Titulo;
  rotulo->Left = esquerda;
  rotulo->Top = 2;
  rotulo->Width = Largura;
  rotulo->Height = 16;
  rotulo->Font.Bold = true;
  rotulo->Transparent = true;
  rotulo->Alignment = Alinhamento;

  auto* texto = new TRDBText(DetailBand1);
  texto->DataSet = DataSet;
  texto->DataField = Campo;
  texto->Left = rotulo->Left;
  texto->Top = 1;
  texto->Width = rotulo->Width;
  texto->Height = 15;
  texto->Transparent = true;
  texto->Alignment = Alinhamento;
  // A number or date the column cannot hold whole refuses the listing naming the column and the line.
  texto->Description = Titulo;

  // The orientation check makes the turn happen once, so the four footer items move by
  // DeslocamentoPaisagem only once.
  if (texto->Left + texto->Width > DetailBand1->Width() && QuickRep->Orientation == TROrientation::Portrait) {
    QuickRep->Orientation = TROrientation::Landscape;
    for (TReportElement* element : std::initializer_list<TReportElement*>{QRLabel5, QRSysData1, QRLabel6, QRSysData2})
      element->Left += DeslocamentoPaisagem;
  }
  // The band width is read again after any turn. A column still past the edge is freed, and since
  // placement reads the elements that remain, a later narrower column can still fit.
  if (texto->Left + texto->Width > DetailBand1->Width()) {
    FreeObject(rotulo);
    FreeObject(texto);
  }
}

void TF_Listagem5::CriaRelatorio(TDBGrid* Grid) {
  TDataSet* dataSet = Grid->DataSet();
  // Without a dataset nothing is added and the report's dataset stays as it was.
  if (dataSet == nullptr)
    return;
  QuickRep->DataSet = dataSet;
  for (int i = 0; i < Grid->ColumnCount(); ++i) {
    TColumn* coluna = Grid->Columns(i);
    // TDBGrid columns use the title caption and the non-view alignment, so text and date-time
    // fields stay left.
    AdicionaColuna(dataSet, coluna->FieldName(), coluna->Title().Caption, coluna->Width(),
                   AlinhamentoColuna(TipoDoCampo(dataSet, coluna->FieldName()), false));
  }
}

void TF_Listagem5::CriaRelatorio(TcxGridDBTableView* View) {
  TDataSet* dataSet = View->DataController().DataSet();
  if (dataSet == nullptr)
    return;
  QuickRep->DataSet = dataSet;
  for (int i = 0; i < View->ColumnCount(); ++i) {
    TcxGridDBColumn* coluna = View->Columns(i);
    AdicionaColuna(dataSet, coluna->FieldName(), coluna->Caption(), coluna->Width(),
                   AlinhamentoColuna(TipoDoCampo(dataSet, coluna->FieldName()), true));
  }
}

void TF_Listagem5::CriaRelatorio(TcxGridDBBandedTableView* View) {
  TDataSet* dataSet = View->DataController().DataSet();
  if (dataSet == nullptr)
    return;
  QuickRep->DataSet = dataSet;
  for (int i = 0; i < View->VisibleColumnCount(); ++i) {
    TcxGridDBColumn* coluna = View->VisibleColumns(i);
    AdicionaColuna(dataSet, coluna->FieldName(), coluna->Caption(), coluna->Width(),
                   AlinhamentoColuna(TipoDoCampo(dataSet, coluna->FieldName()), true));
  }
}

} // namespace kelda
