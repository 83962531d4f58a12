#pragma once
// The preview of a banded report: the viewer generates the report once, when the page box first takes the
// focus; page buttons, a page box with its keys, zoom choices and printing.

#include "platform/sys/export.h"
#include "platform/vcl/forms.h"

namespace kelda {

class TComboBox;
class TGroupBox;
class TLabel;
class TMenuItem;
class TNumEdit;
class TPanel;
class TPopupMenu;
class TReport;
class TReportViewer;
class TSpeedButton;
class TToolBar;

class KELDA_EXPORT TF_Preview : public TForm {
public:
  explicit TF_Preview(TComponent* AOwner);
  const char* ClassName() const override { return "TF_Preview"; }

  TPanel* Panel_ToolBar;
  TToolBar* ToolBar1;
  TSpeedButton* B_Sair;
  TSpeedButton* B_Imprime;
  TGroupBox* GroupBox_Paginacao;
  TSpeedButton* B_Primeira;
  TSpeedButton* B_Anterior;
  TSpeedButton* B_Proxima;
  TSpeedButton* B_Ultima;
  TNumEdit* NumEdit1;
  TGroupBox* GroupBox_Zoom;
  TComboBox* AdrockComboBox1;
  TPanel* Panel_Status;
  TLabel* L_Status;
  TReportViewer* ppViewer1;
  TPopupMenu* PopupMenu1;
  TMenuItem* Imprime1;
  TMenuItem* IrParaPagina1;
  TMenuItem* Zoom1;
  TMenuItem* Sair1;

  // Whether the report has been generated into the viewer.
  bool Executed = false;

  // Gives the report to the viewer and shows the preview modally.
  virtual void Execute(TReport* Report);

  virtual void FormShow(TObject* Sender);
  virtual void NumEdit1Enter(TObject* Sender);
  virtual void NumEdit1Exit(TObject* Sender);
  virtual void NumEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void ppViewer1PageChange(TObject* Sender);
  virtual void ppViewer1StatusChange(TObject* Sender);
  virtual void AdrockComboBox1Change(TObject* Sender);
  virtual void B_PrimeiraClick(TObject* Sender);
  virtual void B_AnteriorClick(TObject* Sender);
  virtual void B_ProximaClick(TObject* Sender);
  virtual void B_UltimaClick(TObject* Sender);
  virtual void B_ImprimeClick(TObject* Sender);
  virtual void B_SairClick(TObject* Sender);
  virtual void Imprime1Click(TObject* Sender);
  virtual void IrParaPagina1Click(TObject* Sender);
  virtual void Zoom1Click(TObject* Sender);
  virtual void Sair1Click(TObject* Sender);
};

// The preview while a form shows a report in it.
extern TF_Preview* F_Preview;

} // namespace kelda
