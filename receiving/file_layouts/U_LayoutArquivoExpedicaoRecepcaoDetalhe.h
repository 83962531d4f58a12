#pragma once
// The field editor of one file layout: the layout's header (bound to the list form's DS_MainTable) and its
// ordered fields, chosen from the available fields and given a format mask each. Every change of the fields
// (adding, removing, reordering, a mask, the format) is written at once; the tool bar's save writes the
// header. A layout that has fields keeps its format, and an internal layout is read-only.

#include "framework/C_DetailGrid5.h"

#include <string>

namespace kelda {

class TcxCustomGridTableView;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TDataSet;
class TDataSource;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBText;
class TGroupBox;
class TLabel;
class TPanel;
class TQuery;
class TUpdateSQL;

class TF_LayoutArquivoExpedicaoRecepcaoDetalhe : public TF_DetailGrid5 {
public:
  // The owner is the layout list, whose DS_MainTable the header controls edit.
  explicit TF_LayoutArquivoExpedicaoRecepcaoDetalhe(TComponent* AOwner);
  const char* ClassName() const override { return "TF_LayoutArquivoExpedicaoRecepcaoDetalhe"; }

  // Design.
  TQuery* Q_CamposDisponiveis;
  TDataSource* DS_CamposDisponiveis;
  TQuery* Q_CamposSelecionados;
  TUpdateSQL* UPD_CamposSelecionado;
  TDataSource* DS_CamposSelecionados;
  TPanel* pnl_Header;
  TLabel* lblID;
  TDBText* DBTXT_ID;
  TLabel* lblDescricao;
  TDBEdit* DBEDT_DESCRICAO;
  TGroupBox* GB_Tipo;
  TDBCheckBox* DBCHK_Expedicao;
  TDBCheckBox* DBCHK_Recepcao;
  TLabel* lblFormato;
  TDBComboBox* DBCBX_TIPO;
  TDBCheckBox* DBCHK_Ativo;
  TDBCheckBox* DBCHK_UsoInterno;
  TGroupBox* GB_CamposDisponiveis;
  TcxGrid* cxGrid_Campo;
  TcxGridDBTableView* cxGrid_CampoDBTableView;
  TPanel* pnl_Operacoes;
  TSpeedButton* BTN_MoverDireita;
  TSpeedButton* BTN_TodosDireita;
  TSpeedButton* BTN_MoverEsquerda;
  TSpeedButton* BTN_TodosEsquerda;
  TGroupBox* GB_CamposSelecionados;
  TcxGrid* cxGrid_Selecionado;
  TcxGridDBTableView* cxGridDBTableViewSelecionado;
  TPanel* pnl_Operacoes2;
  TSpeedButton* BTN_Acima;
  TSpeedButton* BTN_Abaixo;
  TSpeedButton* BTN_Informacao;

  // Routines.
  void acaoExcluirCamposSelecionados();
  void AtualizaCampos();
  void HabilitaEdicao();
  bool LayoutSemCampos();
  void AjustaTempoDica();
  void InsereCampo(const std::string& Campo, const std::string& Formato, double Layout, int Ordem);
  // Modo "U" the rows selected in the view, "T" all; Acao "A" adds (View: the available fields), "D" deletes
  // (View: the selected fields).
  void TransfereCampos(TcxGridDBTableView* View, const std::string& Modo, const std::string& Acao);
  void RenumeraOrdem();
  int ProximaOrdem(double Layout);

  // Handlers.
  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void B_GravaClick(TObject* Sender) override;
  virtual void DBCBX_TIPOChange(TObject* Sender);
  virtual void DBCBX_TIPOKeyPress(TObject* Sender, TChar& Key);
  virtual void BTN_MoverDireitaClick(TObject* Sender);
  virtual void BTN_TodosDireitaClick(TObject* Sender);
  virtual void BTN_MoverEsquerdaClick(TObject* Sender);
  virtual void BTN_TodosEsquerdaClick(TObject* Sender);
  virtual void cxGrid_CampoDBTableViewCellDblClick(TObject* Sender, TcxGridDBColumn* Column, TShiftState Shift,
                                                   bool& Handled);
  virtual void BTN_AcimaClick(TObject* Sender);
  virtual void BTN_AbaixoClick(TObject* Sender);
  virtual void BTN_InformacaoClick(TObject* Sender);
  virtual void cxGridDBTableViewSelecionadoCellClick(TObject* Sender, TcxGridDBColumn* Column, TShiftState Shift,
                                                     bool& Handled);
  virtual void cxGridDBTableViewSelecionadoColumn2PropertiesEditValueChanged(TObject* Sender);
  virtual void cxGridDBTableViewSelecionadoColumn2PropertiesNewLookupDisplayText(TObject* Sender,
                                                                                 const std::string& Text);
  virtual void Q_CamposSelecionadosAfterPost(TDataSet* DataSet);

private:
  double LayoutAtual() const;
  // Moves the current field one place up (-1) or down (+1).
  void MoveCampo(int Passo);
};

extern TF_LayoutArquivoExpedicaoRecepcaoDetalhe* F_LayoutArquivoExpedicaoRecepcaoDetalhe;

// The mask help text of the selected fields' grid.
extern const char* const TextoAjudaFormato;

// A fixed list of the layout formats in their index order, as every format box shows them.
void ListaFormatosLayout(TDBComboBox& combo);

} // namespace kelda
