#pragma once
// The first generation of the lookup dialog: the caller prepares the statement, which holds the text
// parameter WordSearch, and sets ResultField and WordSearch before Open; the whole chosen row is kept.

#include "platform/sys/variant.h"
#include "platform/vcl/forms.h"

#include <string>
#include <vector>

namespace kelda {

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

class TF_PesquisaGlobal : public TForm {
public:
  explicit TF_PesquisaGlobal(TComponent* AOwner);
  const char* ClassName() const override { return "TF_PesquisaGlobal"; }

  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;
  TSpeedButton* B_Pesquisa;
  TPanel* Panel1;
  TEdit* Word_Search;
  TRadioButton* RadioConteudo;
  TRadioButton* RadioIniciado;
  TRadioButton* RadioFinalizado;
  TQuery* Query;
  TDataSource* DataSource1;
  TDBGrid* DBGrid1;
  TPopupMenu* PopupMenu1;
  TMenuItem* Pesquisar1;

  int ResultField = 1;
  bool WordSearch = false;
  // The chosen row, one value per column.
  std::vector<Variant> Results;

  Variant Open();
  // A column of the chosen row, counted from 1.
  Variant GetResults(int Column) const;

  void FormShow(TObject* Sender);
  void B_PesquisaClick(TObject* Sender);
  void DBGrid1TitleClick(TColumn* Column);

private:
  std::string FOrdem;
  bool FDescendente = false;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

} // namespace kelda
