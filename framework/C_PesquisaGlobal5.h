#pragma once
// The lookup dialog of the receiving-order forms: the rows of any SELECT in a grid, narrowed by a search on
// one column and sorted by a title click; Open returns one column of the chosen row.

#include "framework/U_PesquisaSql.h"
#include "platform/sys/variant.h"
#include "platform/vcl/forms.h"

#include <string>

namespace kelda {

class TComboBox;
class TColumn;
class TDataSet;
class TDataSource;
class TDBGrid;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TRadioButton;
class TSpeedButton;
class TToolBar;

class TF_PesquisaGlobal5 : public TForm {
public:
  explicit TF_PesquisaGlobal5(TComponent* AOwner);
  const char* ClassName() const override { return "TF_PesquisaGlobal5"; }

  TPanel* Panel_ToolBar;
  TToolBar* ToolBar1;
  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;
  TSpeedButton* B_Localiza;
  TSpeedButton* B_Tabela;
  TPanel* Panel1;
  TEdit* Word_Search;
  TComboBox* ComboBox1;
  TComboBox* ComboBox2;
  TRadioButton* RadioMaiuscula;
  TRadioButton* RadioMinuscula;
  TRadioButton* RadioIdentico;
  TQuery* Query;
  TDataSource* DataSource1;
  TDBGrid* DBGrid1;
  TPopupMenu* PopupMenu1;
  TMenuItem* Pesquisar1;
  TMenuItem* OK1;
  TMenuItem* Cancela1;
  TPopupMenu* PopupMenu2;
  TMenuItem* Localizar1;

  // Fields and operators count from 1.
  Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
               const std::string& OrderField);

  void FormShow(TObject* Sender);
  void QueryAfterOpen(TDataSet* DataSet);
  void Word_SearchChange(TObject* Sender);
  void Word_SearchKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void B_LocalizaClick(TObject* Sender);
  void Localizar1Click(TObject* Sender);
  void B_OKClick(TObject* Sender);
  void B_CancelaClick(TObject* Sender);
  void DBGrid1TitleClick(TColumn* Column);
  // The comparison of the search for the chosen operator (counted from 0 in ComboBox2) and the value.
  TCondicaoPesquisa Predicado(int Operador, const std::string& Valor) const;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

} // namespace kelda
