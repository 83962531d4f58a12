#pragma once
// The base of the library's banded reports: an A4 page whose header shows the company logo and a title,
// and whose footer shows the system name, the time of printing and the page number.

#include "platform/vcl/forms.h"

namespace kelda {

class TRImage;
class TRLabel;
class TRShape;
class TRSysData;
class TReport;
class TReportBand;

class TF_Relatorio_Default5 : public TForm {
public:
  explicit TF_Relatorio_Default5(TComponent* AOwner);
  const char* ClassName() const override { return "TF_Relatorio_Default5"; }

  TReport* QuickRep;
  TReportBand* QRBand2;
  TRImage* QRImage1;
  TRLabel* QRLabel1;
  TRShape* QRShape2;
  TReportBand* QRBand4;
  TRLabel* QRLabel4;
  TRLabel* QRLabel5;
  TRSysData* QRSysData1;
  TRLabel* QRLabel6;
  TRSysData* QRSysData2;
  TRShape* ShapeRodape;

  virtual void QuickRepBeforePrint(TReport* Sender, bool& PrintReport);
  virtual void QRBand2BeforePrint(TReportBand* Sender, bool& PrintBand);

protected:
  // The company logo, read once per report (the picture's tag remembers it); a company without a logo
  // gets an empty picture, and a failure leaves the header without it.
  void CarregaLogotipo();
};

} // namespace kelda
