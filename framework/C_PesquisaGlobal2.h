/*
 * Declares a lookup dialog whose Open takes the statement, the 1-based result column, the default
 * column and operator, and the display style. Open returns the chosen value, or Null when the user
 * cancels.
 */
#pragma once
// The second generation of the lookup dialog: no sort field, no ROWID handling, no automatic choice of a
// single row; its own order of comparisons.

#include "framework/U_PesquisaSql.h"
#include "platform/sys/variant.h"
#include "platform/vcl/forms.h"

#include <string>

namespace kelda {

class TComboBox;
class TColumn;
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

class TF_PesquisaGlobal2 : public TForm {
public:
  explicit TF_PesquisaGlobal2(TComponent* AOwner);
  const char* ClassName() const override { return "TF_PesquisaGlobal2"; }

  TPanel* Panel_ToolBar;
  TToolBar* ToolBar1;
  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;
  TSpeedButton* B_Pesquisa;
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

  Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

  void FormShow(TObject* Sender);
  void B_PesquisaClick(TObject* Sender);
  void DBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void DBGrid1TitleClick(TColumn* Column);
  // Operador is ComboBox2's 0-based index into the operator table of the implementation. Valor is
  // compared against the column chosen in ComboBox1.
  TCondicaoPesquisa Predicado(int Operador, const std::string& Valor) const;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

} // namespace kelda
