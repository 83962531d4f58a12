#pragma once
// The receiving-order list: the orders of a company and period in the situations ticked, and the owner of
// the header dataset that the whole receiving workflow edits (MainTable over KELDA_VEN.RECEPCAO_PRODUTO),
// of the header rules (the defaults of a new order and the checks before it is saved), of the physical
// return record of orders of type "D" and of the company's reception parameters.

#include "framework/C_EntryGrid5.h"
#include "platform/db/dataset.h"
#include "platform/sys/export.h"
#include "platform/sys/variant.h"
#include "receiving/U_OrdemRecebimentoLista.h"

#include <string>

namespace kelda {

class TCheckBox;
class TDataSource;
class TDateEdit;
class TDBLookupComboBox;
class TLabel;
class TPanel;
class TQuery;
class TUpdateSQL;
class TcxGrid;
class TcxGridDBBandedTableView;
class TF_OrdemRecebimentoDetalhe;

class KELDA_EXPORT TF_OrdemRecebimento : public TF_EntryGrid5, public TListaOrdemRecebimento {
public:
  explicit TF_OrdemRecebimento(TComponent* AOwner);
  ~TF_OrdemRecebimento() override;
  const char* ClassName() const override { return "TF_OrdemRecebimento"; }

  // Design.
  TQuery* Q_Empresa;
  TDataSource* DS_Empresa;
  TQuery* Q_Parametros;
  TQuery* Q_ParametroMateriais;
  TQuery* Q_NotaEntradaParametro;
  TQuery* Q_DevolucaoFisica;
  TUpdateSQL* UPD_DevolucaoFisica;
  TDataSource* DS_DevolucaoFisica;
  TPanel* pnlFiltro;
  TLabel* lblEmpresa;
  TDBLookupComboBox* cbEmpresas;
  TLabel* lblPeriodo;
  TDateEdit* EdtDataInicio;
  TLabel* lblA;
  TDateEdit* EdtDataFinal;
  TCheckBox* CbAbertos;
  TCheckBox* cbLiberadas;
  TCheckBox* CbEncerrada;
  TCheckBox* CbFinalizada;
  TcxGrid* Grid_OrdemRecebimento;
  TcxGridDBBandedTableView* View_OrdemRecebimento;

  // The configuration's CODIGO_PAIS_EMPRESA, read once the form is shown (Null before).
  Variant codigoPaisEmpresa;
  // The header's state just before its last post: insert or edit.
  TDataSetState StatusQuery = dsInactive;
  // The company the list's query last bound: the one chosen when the user may work in it, else Null.
  Variant EmpresaListada;

  void FormShow(TObject* Sender) override;
  void B_LocalizaClick(TObject* Sender) override;
  void B_AlteraClick(TObject* Sender) override;
  void B_ExcluiClick(TObject* Sender) override;
  void MainTableAfterOpen(TDataSet* DataSet) override;
  void Ativa_Desativa_Botoes() override;
  void MainTableAfterPost(TDataSet* DataSet) override;
  virtual void B_NovoClick(TObject* Sender);
  virtual void AtualizaSituacao(TObject* Sender);
  virtual void cbEmpresasCloseUp(TObject* Sender);
  virtual void View_OrdemRecebimentoDblClick(TObject* Sender);
  virtual void MainTableBeforeOpen(TDataSet* DataSet);
  virtual void MainTableAfterInsert(TDataSet* DataSet);
  virtual void MainTableBeforePost(TDataSet* DataSet);
  virtual void MainTableBeforeDelete(TDataSet* DataSet);
  void VerificaExclusao(const Variant& Id);
  virtual void MainTableBeforeClose(TDataSet* DataSet);
  virtual void Q_ParametrosBeforeOpen(TDataSet* DataSet);
  virtual void Q_NotaEntradaParametroBeforeOpen(TDataSet* DataSet);
  virtual void Q_DevolucaoFisicaAfterOpen(TDataSet* DataSet);
  virtual void Q_DevolucaoFisicaAfterInsert(TDataSet* DataSet);
  virtual void Q_DevolucaoFisicaAfterPost(TDataSet* DataSet);
  virtual void Q_DevolucaoFisicaBeforeDelete(TDataSet* DataSet);
  virtual void Q_DevolucaoFisicaAfterDelete(TDataSet* DataSet);

  // What the forms it opens read of it.
  TQuery* Cabecalho() const override { return MainTable; }
  TDataSource* FonteCabecalho() const override { return DS_MainTable; }
  TQuery* DevolucaoFisica() const override { return Q_DevolucaoFisica; }
  TDataSource* FonteDevolucaoFisica() const override { return DS_DevolucaoFisica; }
  TQuery* Parametros() const override { return Q_Parametros; }
  TQuery* NotaEntradaParametro() const override { return Q_NotaEntradaParametro; }

  // The check of an NF-e access key that the detail form runs on leaving the key edit: empty passes, else
  // its length and check digit.
  void ValidaChaveAcessoNFe(const std::string& ChaveAcesso) override;
  // Checks of MainTableBeforePost; each shows its message and aborts.
  void ValidarNotaEntrada();
  void ValidarConsistenciaEntrada();
  void ValidarOrdemProducao();

  // The company chosen in the filter (Null when none).
  Variant EmpresaSelecionada() const override;
  void VerificaPermissaoEmpresa(const Variant& Empresa) override;
  // The returns record of the current order, reopened.
  void ReabreDevolucaoFisica() override;
  void GravaDevolucaoFisica();
  // The colour of the list grid's band of that caption (the window colour when there is none).
  TColor CorBanda(const std::string& Caption) const override;

private:
  enum class Operacao { Novo, Altera, Exclui };
  // The detail form's road for the three operations: the list is reopened afterwards, also on failure.
  void ExecutaDetalhe(Operacao operacao);
  // The list reopened without the period checks.
  void ReabreLista();
  // Parameter values of the company's reception and material parameters (0 when absent or null).
  int Parametro(const char* coluna) const;
  int ParametroMaterial(const char* coluna) const;
  // The steps of MainTableBeforePost, in its order; a check that fails shows its message and aborts.
  void CopiaDevolucaoFisica(const std::string& tipo);
  void ValidaObrigatorios(const std::string& tipo);
  void ValidaTransporte(const std::string& tipo);
  void ValidaCadastros(const std::string& tipo);
  void ValidaRastreabilidade();
  void ValidaNormativaBrc(const std::string& tipo);
  void AjustaPaletizacao();
};

// The list form the export created last; cleared when the form it names is freed.
KELDA_EXPORT extern TF_OrdemRecebimento* F_OrdemRecebimento;

} // namespace kelda
