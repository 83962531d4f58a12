#pragma once
// The register of file layouts (KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC): the active or the inactive layouts in a
// read-only grid, a new layout's defaults, the checks before one is saved, the delete of a layout with its
// fields in one transaction, the copy dialog, and the layout report. The field editor is created with the
// list and edits its current row; other screens create the list only to print a layout's report
// (ImprimeLayoutArquivo).

#include "framework/C_EntryGrid5.h"
#include "platform/sys/export.h"

namespace kelda {

class TcxGrid;
class TcxGridDBTableView;
class TQuery;
class TRadioGroup;
class TRCheckBox;
class TReport;

class KELDA_EXPORT TF_LayoutArquivoExpedicaoRecepcao : public TF_EntryGrid5 {
public:
  explicit TF_LayoutArquivoExpedicaoRecepcao(TComponent* AOwner);
  const char* ClassName() const override { return "TF_LayoutArquivoExpedicaoRecepcao"; }

  // Design.
  TRadioGroup* RDG_Controle;
  TcxGrid* cxGrid1;
  TcxGridDBTableView* cxGrid1DBTableView1;
  TQuery* Q_ReatorioLayoutEtiqExpedRecp;
  TReport* RelLayoutEtiqExpedRecp;

  // Closes the list and opens it again: index 0 the active layouts, 1 the inactive ones; any other index
  // keeps the filter it had.
  void AbreConsulta(int Indice);

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void FormDestroy(TObject* Sender) override;
  void B_AlteraClick(TObject* Sender) override;
  void B_ExcluiClick(TObject* Sender) override;
  void B_PrintClick(TObject* Sender) override;
  virtual void B_NovoClick(TObject* Sender);
  virtual void B_Pesquisa_PrincipalClick(TObject* Sender);
  virtual void RDG_ControleClick(TObject* Sender);
  virtual void cxGrid1DBTableView1DblClick(TObject* Sender);
  virtual void MainTableAfterInsert(TDataSet* DataSet);
  virtual void MainTableBeforePost(TDataSet* DataSet);
  virtual void MainTableBeforeDelete(TDataSet* DataSet);
  virtual void RelLayoutEtiqExpedRecpBeforePrint(TReport* Sender, bool& PrintReport);

private:
  void ConstroiRelatorio();
};

KELDA_EXPORT extern TF_LayoutArquivoExpedicaoRecepcao* F_LayoutArquivoExpedicaoRecepcao;

// The layout report of a layout previewed for another screen (the preview owned by it): the list form is
// created into F_LayoutArquivoExpedicaoRecepcao for the time of the preview and disposed of afterwards, also
// on an error.
void ImprimeLayoutArquivo(TComponent* Dono, double IdLayout);

} // namespace kelda
