/*
 * A modal lookup dialog that opens any SELECT passed by the caller and lists its rows in a grid.
 * In word-search style it filters those rows by one column, an operator and a value, taken from
 * the panel built by MontaPainelPesquisa. Open loads and opens the statement, fills the column
 * list with the query's field names, preselects the column and operator, and then shows the form.
 * Searching goes through AplicaPesquisa and sorting by title click goes through AplicaOrdem. OK,
 * Enter in the grid, a double click and the OK menu item all end the dialog with mrOk.
 */
#include "framework/C_PesquisaGlobal2.h"

#include "framework/U_Componentes.h"
#include "framework/U_PainelPesquisa.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

namespace kelda {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {

// Maps ComboBox2's 0-based index to an operator. Its order must match the captions given to
// MontaPainelPesquisa in the constructor; for example, index 3 is "=" and Igual.
constexpr TOperadorPesquisa Operadores[] = {
    TOperadorPesquisa::Contendo, TOperadorPesquisa::Iniciado,   TOperadorPesquisa::Finalizado,
    TOperadorPesquisa::Igual,    TOperadorPesquisa::Menor,      TOperadorPesquisa::MenorIgual,
    TOperadorPesquisa::Maior,    TOperadorPesquisa::MaiorIgual, TOperadorPesquisa::Diferente};

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent* AOwner) : TForm(AOwner) {
  SetName("F_PesquisaGlobal2");
  SetCaption("Pesquisa ");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);

  Panel_ToolBar = NovoComponente<TPanel>(this, this, "Panel_ToolBar");
  Panel_ToolBar->SetAlign(alTop);
  Panel_ToolBar->SetColor(clWhite);
  ToolBar1 = NovoComponente<TToolBar>(this, Panel_ToolBar, "ToolBar1");
  B_OK = NovoComponente<TSpeedButton>(this, ToolBar1, "B_OK");
  B_OK->SetCaption("&OK");
  B_Cancela = NovoComponente<TSpeedButton>(this, ToolBar1, "B_Cancela");
  B_Cancela->SetCaption("&Cancela");
  B_Pesquisa = NovoComponente<TSpeedButton>(this, ToolBar1, "B_Pesquisa");
  B_Pesquisa->SetCaption("&Pesquisar");

  Panel1 = NovoComponente<TPanel>(this, this, "Panel1");
  Panel1->SetAlign(alTop);
  std::tie(Word_Search, ComboBox1, ComboBox2, RadioMaiuscula, RadioMinuscula, RadioIdentico) =
      MontaPainelPesquisa(this, Panel1, {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});

  std::tie(Query, DataSource1, DBGrid1) = MontaListaPesquisa(this, this);

  PopupMenu1 = NovoComponente<TPopupMenu>(this, nullptr, "PopupMenu1");
  Pesquisar1 = PopupMenu1->AddItem("Pesquisar1", "&Pesquisar", TextToShortCut("F3"));
  OK1 = PopupMenu1->AddItem("OK1", "OK");
  Cancela1 = PopupMenu1->AddItem("Cancela1", "Cancela", TextToShortCut("Esc"));
  SetPopupMenu(PopupMenu1);
  // The same menu is attached to the form and to the grid, so F3 and Esc also work while the grid
  // has focus.
  DBGrid1->SetPopupMenu(PopupMenu1);

  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  B_Pesquisa->OnClick = [this](TObject* Sender) { B_PesquisaClick(Sender); };
  Pesquisar1->OnClick = [this](TObject*) { B_Pesquisa->Click(); };
  OK1->OnClick = [this](TObject*) { B_OK->Click(); };
  Cancela1->OnClick = [this](TObject*) { B_Cancela->Click(); };
  DBGrid1->OnDblClick = [this](TObject*) { B_OK->Click(); };
  DBGrid1->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) { DBGrid1KeyDown(Sender, Key, Shift); };
  B_OK->OnClick = [this](TObject*) { SetModalResult(mrOk); };
  B_Cancela->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  DBGrid1->OnTitleClick = [this](TColumn* Column) { DBGrid1TitleClick(Column); };
}

Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style) {
  CarregaPesquisa(*Query, SQL);
  // This object is held for the rest of Open, across both of its return paths.
  TFechaPesquisa fecha{*Query};
  Query->Open();

  const bool pesquisa = Style == pgWordSearch;
  B_Pesquisa->SetVisible(pesquisa);
  Panel1->SetVisible(pesquisa);
  Pesquisar1->SetEnabled(pesquisa);
  if (pesquisa) {
    ComboBox1->Items().Clear();
    for (const std::string& nome : Query->GetFieldNames())
      ComboBox1->Items().Add(nome);
    // DefaultField and DefaultOperator count from 1, while the combo indexes count from 0.
    // DefaultField 2 selects the second field name, and 0 gives index -1, which means no
    // selection.
    ComboBox1->SetItemIndex(DefaultField - 1);
    ComboBox2->SetItemIndex(DefaultOperator - 1);
  }

  if (ShowModal() != mrOk)
    return Variant::Null();
  // The value comes from the current record, which is the row highlighted in the grid when OK was
  // pressed.
  return Query->Fields(ResultField - 1)->Value();
}

void TF_PesquisaGlobal2::FormShow(TObject*) {
  if (Word_Search->CanFocus())
    Word_Search->SetFocus();
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  // Enter is consumed so the grid does not also act on it, and then it confirms the current row.
  if (Key == VK_RETURN) {
    Key = 0;
    B_OK->Click();
  }
}

TCondicaoPesquisa TF_PesquisaGlobal2::Predicado(int Operador, const std::string& Valor) const {
  // Needs a column selected in ComboBox1. The Maiúscula and Minúscula radios are passed as two
  // flags, and both are false when neither of them is checked.
  return CondicaoDaLista(ComboBox1->Items()[ComboBox1->ItemIndex()], Operadores, Operador, Valor,
                         RadioMaiuscula->Checked(), RadioMinuscula->Checked());
}

void TF_PesquisaGlobal2::B_PesquisaClick(TObject*) {
  TCursorGuard cursor(crHourGlass);
  AplicaPesquisa(*Query, Predicado(ComboBox2->ItemIndex(), Word_Search->Text()));
  // First moves to the top row of the new result; it is skipped when the result is empty.
  if (!Query->IsEmpty())
    Query->First();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(TColumn* Column) {
  TCursorGuard cursor(crHourGlass);
  AplicaOrdem(*Query, Column->FieldName());
}

} // namespace kelda
