#pragma once
// The list of supplier-file imports (KELDA_VEN.IMPORTACAO_PRODUTO): it owns the dataset the import screen
// edits, gives a new import its defaults, completes every import before it is saved, refuses to delete or
// cancel an import that is neither pending nor divergent, and colours the imports by status. The receiving
// order creates it unseen, fills DadosImportacao and opens the import screen through it.

#include "framework/C_EntryGrid5.h"
#include "platform/sys/export.h"

#include <string>

namespace kelda {

class TCheckBox;
class TComboBox;
class TDataSource;
class TDBLookupComboBox;
class TEdit;
class TLabel;
class TPanel;
class TQuery;
class TcxGrid;
class TcxGridDBTableView;
struct TcxGridCellDraw;
class TF_OrdemRecebimentoImportarProdutoDetalhe;

struct TDadosImportacao {
  double empresa = 0;
  double fornecedor = 0;
  double id_layout_arquivo_exp_rec = 0;
  double id_importacao_produto = 0;
  double documento = 0;
  double serie = 0;
  std::string origem;
  double id_entidade = 0;
  // The receiving order to link to the import inside each save of the import (0: none; the detail form's
  // "Importar" links it with the header's own save instead). An unattended host that has no header to save
  // gives it, so that no import of the order is ever stored unlinked.
  double id_recepcao_produto = 0;
};

class KELDA_EXPORT TF_OrdemRecebimentoImportarProduto : public TF_EntryGrid5 {
public:
  explicit TF_OrdemRecebimentoImportarProduto(TComponent* AOwner);
  const char* ClassName() const override { return "TF_OrdemRecebimentoImportarProduto"; }

  // Design.
  TQuery* Q_Empresa;
  TDataSource* DS_Empresa;
  TPanel* pnlFiltro;
  TLabel* lblEmpresa;
  TDBLookupComboBox* cmbEmpresa;
  TLabel* lblSituacao;
  TCheckBox* ckbPendentes;
  TCheckBox* ckbImportado;
  TCheckBox* ckbDivergente;
  TCheckBox* ckbCancelados;
  TLabel* lblCampo;
  TComboBox* cmbCampo;
  TLabel* lblOperador;
  TComboBox* cmbOperador;
  TLabel* lblConteudo;
  TEdit* edtConteudo;
  TcxGrid* cxGridPrincipal;
  TcxGridDBTableView* cxGridPrincipalDBTableView;

  TDadosImportacao DadosImportacao;
  // An order's import set up as its opener gives it, before the list is searched and the import opened: the data
  // the list and its screen save with, and the screen's header (company, supplier, layout, document, series).
  void PreparaImportacao(const TDadosImportacao& Dados);

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void FormDestroy(TObject* Sender) override;
  void B_LocalizaClick(TObject* Sender) override;
  void B_AlteraClick(TObject* Sender) override;
  void B_ExcluiClick(TObject* Sender) override;
  void B_FiltroClick(TObject* Sender) override;
  virtual void B_NovoClick(TObject* Sender);
  virtual void MainTableAfterInsert(TDataSet* DataSet);
  virtual void MainTableBeforePost(TDataSet* DataSet);
  // Links the receiving order to the import inside the transaction that saves the import.
  void VinculaOrdem();
  virtual void MainTableBeforeDelete(TDataSet* DataSet);
  virtual void cxGridPrincipalDBTableViewCustomDrawCell(TObject* Sender, TcxGridCellDraw& Cell, bool& Done);
};

} // namespace kelda
