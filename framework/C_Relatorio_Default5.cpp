/*
 * Builds a banded A4 portrait report, measured in millimetres, with a page header and a page
 * footer. The header holds a logo picture, a right-aligned bold title and a rule; the footer holds
 * a rule, the system name, the emission date and time, and the page number. Small helpers create
 * each element on its band and apply the geometry shared by the footer texts. Before the report
 * prints and before each header band prints, CarregaLogotipo tries to load the company logo. The
 * image's tag limits that to one attempt per form.
 */
#include "framework/C_Relatorio_Default5.h"

#include "framework/U_RotinasBanco.h"
#include "platform/report/report.h"
#include "platform/vcl/graphics.h"

namespace kelda {

namespace {

template <class T> T* Elemento(TReportBand* band, const std::string& name) {
  T* element = new T(band);
  element->SetName(name);
  return element;
}

// A text of the header line: 14 high at 4 from the band's top, transparent, in 8 points.
template <class T> T* TextoCabecalho(TReportBand* band, const std::string& name, double left, double width) {
  T* text = Elemento<T>(band, name);
  text->Left = left;
  text->Top = 4;
  text->Width = width;
  text->Height = 14;
  text->Transparent = true;
  text->Font.Size = 8;
  return text;
}

TRLabel* Rotulo(TReportBand* band, const std::string& name, const std::string& caption, double left, double width) {
  auto* label = TextoCabecalho<TRLabel>(band, name, left, width);
  label->Caption = caption;
  return label;
}

TRSysData* DadoSistema(TReportBand* band, const std::string& name, TRSysDataKind kind, double left, double width) {
  auto* data = TextoCabecalho<TRSysData>(band, name, left, width);
  data->Data = kind;
  return data;
}

TRShape* Linha(TReportBand* band, const std::string& name, double top) {
  auto* shape = Elemento<TRShape>(band, name);
  shape->Shape = TRShapeType::HorLine;
  shape->Left = 0;
  shape->Top = top;
  // A width of 718 from left 0 ends at the same edge as the title (160 + 558) and the page number
  // (668 + 50).
  shape->Width = 718;
  shape->Height = 4;
  return shape;
}

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5(TComponent* AOwner) : TForm(AOwner) {
  SetName("F_Relatorio_Default5");
  QuickRep = new TReport(this);
  QuickRep->SetName("QuickRep");
  QuickRep->PaperSize = TRPaperSize::A4;
  QuickRep->Orientation = TROrientation::Portrait;
  QuickRep->Units = TRUnits::MM;
  QuickRep->Options.FirstPageHeader = true;
  QuickRep->Options.LastPageFooter = true;
  QuickRep->PrintIfEmpty = true;
  QuickRep->ReportTitle = "Visualização";
  QuickRep->PreviewOptions.Maximized = true;
  QuickRep->PreviewOptions.ZoomToFit = true;

  QRBand2 = QuickRep->CreateBand(TBandType::PageHeader, "QRBand2", 56);
  QRImage1 = Elemento<TRImage>(QRBand2, "QRImage1");
  QRImage1->Left = 0;
  QRImage1->Top = 0;
  QRImage1->Width = 145;
  QRImage1->Height = 47;
  QRImage1->Stretch = true;
  QRLabel1 = Rotulo(QRBand2, "QRLabel1", "Título do Relatório", 160, 558);
  // Overrides the header-line defaults so the title sits lower and is taller and larger than the
  // footer texts.
  QRLabel1->Top = 16;
  QRLabel1->Height = 20;
  QRLabel1->Alignment = TRAlignment::Right;
  QRLabel1->Font.Size = 12;
  QRLabel1->Font.Bold = true;
  // At 49, the rule sits just below the 47-high logo and inside the 56-high band.
  QRShape2 = Linha(QRBand2, "QRShape2", 49);

  QRBand4 = QuickRep->CreateBand(TBandType::PageFooter, "QRBand4", 22);
  // The footer rule sits at the top of the band, above the texts placed at 4.
  ShapeRodape = Linha(QRBand4, "ShapeRodape", 0);
  QRLabel4 = Rotulo(QRBand4, "QRLabel4", " KELDA - Sistemas Corporativos", 0, 200);
  QRLabel5 = Rotulo(QRBand4, "QRLabel5", "Emissão:", 452, 46);
  QRSysData1 = DadoSistema(QRBand4, "QRSysData1", TRSysDataKind::DateTime, 500, 110);
  QRLabel6 = Rotulo(QRBand4, "QRLabel6", "Página:", 626, 40);
  QRSysData2 = DadoSistema(QRBand4, "QRSysData2", TRSysDataKind::PageNumber, 668, 50);

  QuickRep->BeforePrint = [this](TReport* Sender, bool& PrintReport) { QuickRepBeforePrint(Sender, PrintReport); };
  QRBand2->BeforePrint = [this](TReportBand* Sender, bool& PrintBand) { QRBand2BeforePrint(Sender, PrintBand); };
}

void TF_Relatorio_Default5::CarregaLogotipo() {
  // A disabled image or a non-zero tag skips the load. The tag is set before reading, so even a
  // failed read is not tried again.
  if (!QRImage1->Enabled || QRImage1->Tag() != 0)
    return;
  QRImage1->SetTag(1);
  try {
    std::unique_ptr<TPicture> logotipo = LogotipoEmpresa();
    // A null or empty picture clears the image, so no earlier picture remains in the header.
    if (logotipo != nullptr && !logotipo->Empty())
      QRImage1->Picture.LoadFromBytes(logotipo->Data());
    else
      QRImage1->Picture.Clear();
  } catch (...) {
    // A picture that cannot be read leaves the header without a logo.
  }
}

void TF_Relatorio_Default5::QuickRepBeforePrint(TReport*, bool&) {
  // Both print hooks call the same loader. Whichever fires first makes the attempt, and the other
  // then returns at once.
  CarregaLogotipo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint(TReportBand*, bool&) {
  CarregaLogotipo();
}

} // namespace kelda
