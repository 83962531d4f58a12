#pragma once
// The base of the browse lists: the list's main query, the standard tool bar enabled from the list's
// content and the user's rights, the filter criteria kept between two uses of the filter dialog, and the
// printed listing of the grid. Descendants open a detail dialog on MainTable to insert, change or delete.

#include "platform/sys/export.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kelda {

class TBevel;
class TColumn;
class TDataSet;
class TDataSource;
class TDBGrid;
class TF_FiltroGlobal2;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolBar;
class TUpdateSQL;
class TcxCustomGridTableView;
class TcxGridDBBandedTableView;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TsiLang;

class KELDA_EXPORT TF_EntryGrid5 : public TForm {
public:
  explicit TF_EntryGrid5(TComponent* AOwner);
  const char* ClassName() const override { return "TF_EntryGrid5"; }

  TPanel* Template_Panel1;
  TPanel* Panel_ToolBar;
  TPanel* Panel_TopToolBar;
  TToolBar* ToolBar1;
  TBevel* Bevel_Panel;
  TSpeedButton* B_Novo;
  TSpeedButton* B_Altera;
  TSpeedButton* B_Exclui;
  TSpeedButton* B_Localiza;
  TSpeedButton* B_Pesquisa_Principal;
  TSpeedButton* B_Filtro;
  TSpeedButton* B_Print;
  TSpeedButton* B_Sair;
  TPopupMenu* PopupMenu1;
  TMenuItem* Novo1;
  TMenuItem* Altera1;
  TMenuItem* Exclui1;
  TMenuItem* Filtro1;
  TMenuItem* Imprime1;
  TMenuItem* Sair1;
  TQuery* MainTable;
  TUpdateSQL* UPD_MainTable;
  TDataSource* DS_MainTable;
  TQuery* Q_Criterio_Filtro2;
  TUpdateSQL* Upd_Criterio;
  TsiLang* siLang_F_EntryGrid5;

  // The filter dialog while it is open.
  TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  // The grid the listing prints from: a descendant sets the one its list uses.
  TDBGrid* Grid = nullptr;
  TcxGridDBTableView* cxGridTV = nullptr;
  TcxGridDBBandedTableView* cxGridBandTV = nullptr;

  virtual void Ativa_Desativa_Botoes();

  virtual void FormCreate(TObject* Sender);
  virtual void FormShow(TObject* Sender);
  virtual void FormClose(TObject* Sender, TCloseAction& Action);
  virtual void FormDestroy(TObject* Sender);
  virtual void FormKeyPress(TObject* Sender, TChar& Key);
  virtual void MainTableAfterOpen(TDataSet* DataSet);
  virtual void MainTableAfterPost(TDataSet* DataSet);
  virtual void MainTableAfterDelete(TDataSet* DataSet);
  virtual void B_LocalizaClick(TObject* Sender);
  virtual void B_AlteraClick(TObject* Sender);
  virtual void B_ExcluiClick(TObject* Sender);
  virtual void B_FiltroClick(TObject* Sender);
  virtual void B_PrintClick(TObject* Sender);
  virtual void B_SairClick(TObject* Sender);
  virtual void Novo1Click(TObject* Sender);
  virtual void Altera1Click(TObject* Sender);
  virtual void Exclui1Click(TObject* Sender);
  virtual void Filtro1Click(TObject* Sender);
  virtual void Imprime1Click(TObject* Sender);
  virtual void Sair1Click(TObject* Sender);
  virtual void CliqueTitulo(TColumn* Column);
  virtual void CliqueTituloCxGrid(TcxCustomGridTableView* View, TcxGridDBColumn* Column);
};

// Appends a copy of every row of the source to the destination, column by column by position.
void CopiaCriterios(TDataSet* origem, TDataSet* destino);

} // namespace kelda
