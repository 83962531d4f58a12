/*
 * A modal lookup dialog that opens a caller's SELECT, optionally with an order column, and filters
 * it by one column, an operator and a value. A ROWID column is hidden from the grid and removed
 * from the column list, and a search that leaves exactly one row confirms that row at once. The
 * form's Tag carries the display style from Open to FormShow, which focuses either the search box
 * or the grid. The Localizar button stays disabled while the search box is empty; Enter in the
 * box, F3 and both Localizar menu items click it.
 */
#include "framework/C_PesquisaGlobal5.h"

#include "framework/U_Componentes.h"
#include "framework/U_PainelPesquisa.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

namespace kelda {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

// Operator table for ComboBox2's 0-based index, in the order of the captions given to
// MontaPainelPesquisa below: index 0 is Iniciado and index 2 is Contendo.
constexpr TOperadorPesquisa Operadores[] = {
    TOperadorPesquisa::Iniciado, TOperadorPesquisa::Finalizado, TOperadorPesquisa::Contendo,
    TOperadorPesquisa::Igual,    TOperadorPesquisa::Menor,      TOperadorPesquisa::MenorIgual,
    TOperadorPesquisa::Maior,    TOperadorPesquisa::MaiorIgual, TOperadorPesquisa::Diferente};

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(TComponent* AOwner) : TForm(AOwner) {
  SetName("F_PesquisaGlobal5");
  SetCaption("Pesquisa ");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetClientWidth(540);
  SetClientHeight(438);

  Panel_ToolBar = NovoComponente<TPanel>(this, this, "Panel_ToolBar");
  Panel_ToolBar->SetAlign(alTop);
  Panel_ToolBar->SetHeight(37);
  Panel_ToolBar->SetColor(clWhite);
  ToolBar1 = NovoComponente<TToolBar>(this, Panel_ToolBar, "ToolBar1");
  ToolBar1->SetColor(clWhite);
  B_OK = NovoComponente<TSpeedButton>(this, ToolBar1, "B_OK");
  B_OK->SetCaption("&OK");
  B_Cancela = NovoComponente<TSpeedButton>(this, ToolBar1, "B_Cancela");
  B_Cancela->SetCaption("&Cancela");
  B_Localiza = NovoComponente<TSpeedButton>(this, ToolBar1, "B_Localiza");
  B_Localiza->SetCaption("&Localizar");
  B_Localiza->SetHint("Localiza um registro");
  // Enabled only once the search box holds text; see Word_SearchChange.
  B_Localiza->SetEnabled(false);
  B_Tabela = NovoComponente<TSpeedButton>(this, ToolBar1, "B_Tabela");
  B_Tabela->SetCaption("&Tabela");
  B_Tabela->SetVisible(false);

  Panel1 = NovoComponente<TPanel>(this, this, "Panel1");
  Panel1->SetAlign(alTop);
  std::tie(Word_Search, ComboBox1, ComboBox2, RadioMaiuscula, RadioMinuscula, RadioIdentico) =
      MontaPainelPesquisa(this, Panel1, {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"});

  std::tie(Query, DataSource1, DBGrid1) = MontaListaPesquisa(this, this);

  PopupMenu1 = NovoComponente<TPopupMenu>(this, nullptr, "PopupMenu1");
  Pesquisar1 = PopupMenu1->AddItem("Pesquisar1", "&Localizar", TextToShortCut("F3"));
  OK1 = PopupMenu1->AddItem("OK1", "OK", TextToShortCut("Enter"));
  Cancela1 = PopupMenu1->AddItem("Cancela1", "Cancela", TextToShortCut("Esc"));
  SetPopupMenu(PopupMenu1);
  DBGrid1->SetPopupMenu(PopupMenu1);
  PopupMenu2 = NovoComponente<TPopupMenu>(this, nullptr, "PopupMenu2");
  Localizar1 = PopupMenu2->AddItem("Localizar1", "Localizar", TextToShortCut("Enter"));
  Word_Search->SetPopupMenu(PopupMenu2);

  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  // Fires on each opening of the query, so ROWID is hidden again whenever the query is opened.
  Query->AfterOpen = [this](TDataSet* DataSet) { QueryAfterOpen(DataSet); };
  Word_Search->OnChange = [this](TObject* Sender) { Word_SearchChange(Sender); };
  Word_Search->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
    Word_SearchKeyDown(Sender, Key, Shift);
  };
  B_Localiza->OnClick = [this](TObject* Sender) { B_LocalizaClick(Sender); };
  Localizar1->OnClick = [this](TObject* Sender) { Localizar1Click(Sender); };
  Pesquisar1->OnClick = [this](TObject*) { B_Localiza->Click(); };
  OK1->OnClick = [this](TObject*) { B_OK->Click(); };
  Cancela1->OnClick = [this](TObject*) { B_Cancela->Click(); };
  DBGrid1->OnDblClick = [this](TObject*) { B_OK->Click(); };
  B_OK->OnClick = [this](TObject* Sender) { B_OKClick(Sender); };
  B_Cancela->OnClick = [this](TObject* Sender) { B_CancelaClick(Sender); };
  DBGrid1->OnTitleClick = [this](TColumn* Column) { DBGrid1TitleClick(Column); };
}

Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const std::string& OrderField) {
  // OrderField is passed to CarregaPesquisa together with the statement.
  CarregaPesquisa(*Query, SQL, OrderField);
  TFechaPesquisa fecha{*Query};
  Query->Open();

  if (Style == pgWordSearch) {
    B_Localiza->SetVisible(true);
    Panel1->SetVisible(true);
    Pesquisar1->SetEnabled(true);
    ComboBox1->Items().Clear();
    for (const std::string& nome : Query->GetFieldNames())
      ComboBox1->Items().Add(nome);
    ComboBox1->SetItemIndex(DefaultField - 1);
    // The default column counts among all columns, ROWID included; ROWID is then taken out of the list.
    for (int i = 0; i < ComboBox1->Items().Count(); ++i) {
      if (UpperCase(ComboBox1->Items()[i]) != "ROWID")
        continue;
      const int escolhido = ComboBox1->ItemIndex();
      ComboBox1->Items().Delete(i);
      // For example, with fields A, ROWID and B and DefaultField 3, B is at index 2; deleting
      // ROWID at index 1 moves B to index 1. If ROWID itself was the default, no column stays
      // selected.
      ComboBox1->SetItemIndex(escolhido == i ? -1 : (escolhido > i ? escolhido - 1 : escolhido));
      break;
    }
    ComboBox2->SetItemIndex(DefaultOperator - 1);
    // Tag 1 tells FormShow to focus the search box, and Tag 0 sends focus to the grid.
    SetTag(1);
  } else {
    B_Localiza->SetVisible(false);
    Panel1->SetVisible(false);
    Pesquisar1->SetEnabled(false);
    SetTag(0);
  }

  if (ShowModal() != mrOk)
    return Variant::Null();
  // ResultField counts from 1 over all of the query's fields, the hidden ROWID included, and not
  // over the combo list.
  return Query->Fields(ResultField - 1)->Value();
}

void TF_PesquisaGlobal5::FormShow(TObject*) {
  if (Tag() == 1) {
    Word_Search->SetFocus();
    Word_Search->SelectAll();
  } else {
    DBGrid1->SetFocus();
  }
}

void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet*) {
  // Only the grid column is hidden; the field stays in the query and still counts for ResultField.
  for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
    if (UpperCase(DBGrid1->Columns(i)->FieldName()) == "ROWID")
      DBGrid1->Columns(i)->SetVisible(false);
}

void TF_PesquisaGlobal5::Word_SearchChange(TObject*) {
  // Any text, even spaces alone, enables the button.
  B_Localiza->SetEnabled(!Word_Search->Text().empty());
}

void TF_PesquisaGlobal5::Word_SearchKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_RETURN)
    B_Localiza->Click();
}

TCondicaoPesquisa TF_PesquisaGlobal5::Predicado(int Operador, const std::string& Valor) const {
  return CondicaoDaLista(ComboBox1->Items()[ComboBox1->ItemIndex()], Operadores, Operador, Valor,
                         RadioMaiuscula->Checked(), RadioMinuscula->Checked());
}

void TF_PesquisaGlobal5::B_LocalizaClick(TObject*) {
  TCursorGuard cursor(crHourGlass);
  AplicaPesquisa(*Query, Predicado(ComboBox2->ItemIndex(), Word_Search->Text()));
  // With exactly one row left, the dialog closes at once as if OK were pressed. Two or more rows
  // move to the first one, and no rows leave the empty grid showing.
  const int linhas = Query->RecordCount();
  if (linhas == 1)
    B_OK->Click();
  else if (linhas >= 2)
    Query->First();
}

void TF_PesquisaGlobal5::Localizar1Click(TObject*) {
  // After the search, focus is handed to the grid when the grid can take it.
  B_Localiza->Click();
  if (DBGrid1->CanFocus())
    DBGrid1->SetFocus();
}

void TF_PesquisaGlobal5::B_OKClick(TObject*) {
  SetModalResult(mrOk);
}

void TF_PesquisaGlobal5::B_CancelaClick(TObject*) {
  SetModalResult(mrCancel);
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(TColumn* Column) {
  TCursorGuard cursor(crHourGlass);
  AplicaOrdem(*Query, Column->FieldName());
}

} // namespace kelda
