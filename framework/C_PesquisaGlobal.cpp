/*
 * A modal lookup dialog that shows the rows of a query in a read-only grid, narrows them with a
 * LIKE pattern typed by the user, and re-sorts them when a column title is clicked. The caller
 * sets ResultField and WordSearch and then calls Open. Showing the form clears the search box and
 * runs one search, so the query must already hold its SQL with a WordSearch parameter. On OK every
 * field of the current row is copied into Results, and Open returns the field at ResultField.
 * GetResults later reads those copies by 1-based column.
 */
#include "framework/C_PesquisaGlobal.h"

#include "framework/U_ClausulasSql.h"
#include "framework/U_Componentes.h"
#include "framework/U_PesquisaSql.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

namespace kelda {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

// The statement without its own order: the text before its last "order by", whatever the case.
std::string SemOrdem(const std::string& texto) {
  // The position is found in an upper-cased copy but applied to the original text, which holds
  // while upper-casing keeps the length. Because rfind takes the last occurrence, an "order by"
  // inside an earlier subquery is kept.
  const std::size_t ordem = UpperCase(texto).rfind("ORDER BY");
  return ordem == std::string::npos ? texto : texto.substr(0, ordem);
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent* AOwner) : TForm(AOwner) {
  SetName("F_PesquisaGlobal");
  SetCaption("Pesquisa");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);

  B_OK = NovoComponente<TSpeedButton>(this, this, "B_OK");
  B_OK->SetCaption("&OK");
  B_Cancela = NovoComponente<TSpeedButton>(this, this, "B_Cancela");
  B_Cancela->SetCaption("&Cancela");
  Panel1 = NovoComponente<TPanel>(this, this, "Panel1");
  Word_Search = NovoComponente<TEdit>(this, Panel1, "Word_Search");
  // FormShow replaces this text with an empty one before the first search runs.
  Word_Search->SetText("%");
  B_Pesquisa = NovoComponente<TSpeedButton>(this, Panel1, "B_Pesquisa");
  B_Pesquisa->SetCaption("&Pesquisar");
  RadioConteudo = NovoComponente<TRadioButton>(this, Panel1, "RadioConteudo");
  RadioConteudo->SetCaption("Conteúdo");
  RadioConteudo->SetChecked(true);
  RadioIniciado = NovoComponente<TRadioButton>(this, Panel1, "RadioIniciado");
  RadioIniciado->SetCaption("Iniciado por");
  RadioFinalizado = NovoComponente<TRadioButton>(this, Panel1, "RadioFinalizado");
  RadioFinalizado->SetCaption("Finalizado por");

  Query = NovoComponente<TQuery>(this, nullptr, "Query");
  Query->SetDatabaseName(AliasBanco);
  DataSource1 = NovoComponente<TDataSource>(this, nullptr, "DataSource1");
  DataSource1->SetDataSet(Query);
  DBGrid1 = NovoComponente<TDBGrid>(this, this, "DBGrid1");
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetDataSource(DataSource1);

  PopupMenu1 = NovoComponente<TPopupMenu>(this, nullptr, "PopupMenu1");
  Pesquisar1 = PopupMenu1->AddItem("Pesquisar1", "&Pesquisar", TextToShortCut("F3"));
  SetPopupMenu(PopupMenu1);

  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  B_Pesquisa->OnClick = [this](TObject* Sender) { B_PesquisaClick(Sender); };
  Pesquisar1->OnClick = [this](TObject*) { B_Pesquisa->Click(); };
  B_OK->OnClick = [this](TObject*) { SetModalResult(mrOk); };
  B_Cancela->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  DBGrid1->OnDblClick = [this](TObject*) { B_OK->Click(); };
  DBGrid1->OnTitleClick = [this](TColumn* Column) { DBGrid1TitleClick(Column); };
}

Variant TF_PesquisaGlobal::Open() {
  // The search panel and its F3 item show only when WordSearch is set. Without it, FormShow still
  // runs one search with an empty value, which with Conteúdo checked gives the pattern "%%".
  Panel1->SetVisible(WordSearch);
  Pesquisar1->SetEnabled(WordSearch);
  // Results is emptied first, so a cancelled dialog keeps no row from an earlier Open.
  Results.clear();
  if (ShowModal() != mrOk)
    return Variant::Null();
  for (int i = 0; i < Query->FieldCount(); ++i)
    Results.push_back(Query->Fields(i)->Value());
  // ResultField counts from 1, and the value is taken from the grid's current record.
  return Query->Fields(ResultField - 1)->Value();
}

Variant TF_PesquisaGlobal::GetResults(int Column) const {
  // Valid columns run from 1 to the number of fields copied in Open: 3 fields allow 1..3. Any
  // other column raises EListError, and after a cancel that means every column.
  if (Column < 1 || Column > static_cast<int>(Results.size()))
    throw EListError("List index out of bounds (" + std::to_string(Column) + ")");
  return Results[static_cast<std::size_t>(Column - 1)];
}

void TF_PesquisaGlobal::FormShow(TObject*) {
  Word_Search->SetText("");
  B_PesquisaClick(this);
  if (WordSearch && Word_Search->CanFocus())
    Word_Search->SetFocus();
}

void TF_PesquisaGlobal::B_PesquisaClick(TObject*) {
  // The text is trimmed and upper-cased before the wildcards are added. For example, " abc " with
  // "Iniciado por" checked gives "ABC%", with "Finalizado por" gives "%ABC", and otherwise gives
  // "%ABC%".
  const std::string valor = Trim(UpperCase(Word_Search->Text()));
  std::string padrao = "%" + valor + "%";
  if (RadioIniciado->Checked())
    padrao = valor + "%";
  else if (RadioFinalizado->Checked())
    padrao = "%" + valor;
  // The query is closed before its parameter changes and then reopened, so the grid shows the rows
  // for the new pattern.
  Query->Close();
  Query->ParamByName("WordSearch")->SetAsString(padrao);
  Query->Open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn* Column) {
  const std::string anterior = Query->SQL()->Text();
  // A second click on the same title flips the direction, and a click on a new column always
  // starts ascending.
  FDescendente = Column->FieldName() == FOrdem ? !FDescendente : false;
  FOrdem = Column->FieldName();
  try {
    Query->Close();
    // Any existing order clause is cut off and a new one appended. For example, "select * from t
    // order by a" clicked twice on b ends as "select * from t" followed by an order on b with "
    // desc".
    Query->SQL()->SetText(TrimRight(SemOrdem(anterior)) + "\r\norder by " + clausulas::NomeColuna(FOrdem) +
                          (FDescendente ? " desc" : ""));
    Query->Open();
  } catch (const Exception&) {
    ShowMessage("Erro no filtro!");
    Query->Close();
    Query->SQL()->SetText(anterior);
    Query->Open();
    Abort();
  }
}

} // namespace kelda
