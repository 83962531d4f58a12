/*
 * Base of the browse lists: it builds the tool bar and popup, the main query with cached updates,
 * and the filter criteria table. FormShow reads the user's rights before opening MainTable, and
 * Ativa_Desativa_Botoes enables the commands from those rights and from whether the query has
 * rows. It runs again after each open, post and delete. The filter dialog receives a copy of the
 * list's criteria and hands its own back on OK. The print command builds a listing from whichever
 * grid a descendant has set.
 */
#include "framework/C_EntryGrid5.h"

#include "framework/C_DetailGrid5.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/C_Listagem5.h"
#include "framework/U_ClausulasSql.h"
#include "framework/U_Componentes.h"
#include "framework/U_PesquisaSql.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/grid/cxgrid.h"
#include "platform/report/report.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/silang.h"

namespace kelda {

namespace {

// Frees the dialog or listing held in a variable on every exit, clearing the variable first.
template <class T> struct Liberacao {
  // A reference to the caller's own variable, so the member itself is freed and set to null, even
  // when the scope is left by an exception.
  T*& variavel;
  ~Liberacao() { FreeAndNil(variavel); }
};

} // namespace

void CopiaCriterios(TDataSet* origem, TDataSet* destino) {
  // A row still being typed is posted first so that it is copied too.
  if (origem->State() == dsInsert || origem->State() == dsEdit)
    origem->Post();
  // An empty source appends nothing; the source's cursor ends at Eof.
  for (origem->First(); !origem->Eof(); origem->Next()) {
    destino->Append();
    // Columns are matched by position up to the shorter row. For example, 4 source fields into 3
    // destination fields copy the first 3.
    for (int i = 0; i < origem->FieldCount() && i < destino->FieldCount(); ++i)
      destino->Fields(i)->SetValue(origem->Fields(i)->Value());
    destino->Post();
  }
}

TF_EntryGrid5::TF_EntryGrid5(TComponent* AOwner) : TForm(AOwner) {
  SetName("F_EntryGrid5");
  SetCaption("EntryGrid5");
  SetPosition(poScreenCenter);
  SetWidth(619);
  SetKeyPreview(true); // the Enter rule of FormKeyPress
  SetHeight(323);
  Font().Name = "MS Sans Serif";
  Font().Size = 8;
  Font().Color = clBlack;

  Template_Panel1 = NovoComponente<TPanel>(this, this, "Template_Panel1");
  Template_Panel1->SetAlign(alTop);
  Template_Panel1->SetHeight(37);
  Template_Panel1->SetBevelOuter(bvNone);
  Panel_ToolBar = NovoComponente<TPanel>(this, Template_Panel1, "Panel_ToolBar");
  Panel_ToolBar->SetAlign(alClient);
  Panel_ToolBar->SetColor(clWhite);
  Panel_ToolBar->SetBevelOuter(bvNone);
  std::tie(Panel_TopToolBar, ToolBar1, Bevel_Panel) = MontaBarraFerramentas(this, Panel_ToolBar);

  B_Novo = BotaoBarra(this, ToolBar1, "B_Novo", "&Novo", "Cria um novo registro");
  B_Altera = BotaoBarra(this, ToolBar1, "B_Altera", "&Altera", "Altera o registro corrente");
  B_Exclui = BotaoBarra(this, ToolBar1, "B_Exclui", "&Exclui", "Exclui o registro corrente");
  B_Localiza = BotaoBarra(this, ToolBar1, "B_Localiza", "&Localiza", "Localiza um registro");
  B_Pesquisa_Principal = BotaoBarra(this, ToolBar1, "B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro");
  B_Pesquisa_Principal->SetVisible(false);
  B_Filtro = BotaoBarra(this, ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados");
  B_Print = BotaoBarra(this, ToolBar1, "B_Print", "&Imprime", "Imprime relatório de conferência");
  B_Sair = BotaoBarra(this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela");

  PopupMenu1 = NovoComponente<TPopupMenu>(this, nullptr, "PopupMenu1");
  Novo1 = PopupMenu1->AddItem("Novo1", "&Novo", TextToShortCut("Ins"));
  Altera1 = PopupMenu1->AddItem("Altera1", "&Altera", TextToShortCut("Alt+Enter"));
  Exclui1 = PopupMenu1->AddItem("Exclui1", "&Exclui", TextToShortCut("Ctrl+Del"));
  Filtro1 = PopupMenu1->AddItem("Filtro1", "&Filtro", TextToShortCut("Ctrl+F"));
  Imprime1 = PopupMenu1->AddItem("Imprime1", "&Imprime", TextToShortCut("Ctrl+P"));
  Sair1 = PopupMenu1->AddItem("Sair1", "&Sair", TextToShortCut("Alt+F4"));
  SetPopupMenu(PopupMenu1);

  MainTable = NovoComponente<TQuery>(this, nullptr, "MainTable");
  MainTable->SetDatabaseName(AliasBanco);
  // Cached updates with an update object are what the detail dialog relies on: it applies them in
  // its transaction and asks on close only for a cached query.
  MainTable->SetCachedUpdates(true);
  UPD_MainTable = NovoComponente<TUpdateSQL>(this, nullptr, "UPD_MainTable");
  MainTable->SetUpdateObject(UPD_MainTable);
  DS_MainTable = NovoComponente<TDataSource>(this, nullptr, "DS_MainTable");
  DS_MainTable->SetDataSet(MainTable);
  Q_Criterio_Filtro2 = NovoComponente<TQuery>(this, nullptr, "Q_Criterio_Filtro2");
  Upd_Criterio = NovoComponente<TUpdateSQL>(this, nullptr, "Upd_Criterio");
  PreparaTabelaCriterios(Q_Criterio_Filtro2, Upd_Criterio);

  siLang_F_EntryGrid5 = NovoComponente<TsiLang>(this, nullptr, "siLang_F_EntryGrid5");
  siLang_F_EntryGrid5->AddString("IDS_0", {"Listagem ", "Listado", "Report"});

  B_Altera->OnClick = [this](TObject* Sender) { B_AlteraClick(Sender); };
  B_Exclui->OnClick = [this](TObject* Sender) { B_ExcluiClick(Sender); };
  B_Localiza->OnClick = [this](TObject* Sender) { B_LocalizaClick(Sender); };
  B_Filtro->OnClick = [this](TObject* Sender) { B_FiltroClick(Sender); };
  B_Print->OnClick = [this](TObject* Sender) { B_PrintClick(Sender); };
  B_Sair->OnClick = [this](TObject* Sender) { B_SairClick(Sender); };
  Novo1->OnClick = [this](TObject* Sender) { Novo1Click(Sender); };
  Altera1->OnClick = [this](TObject* Sender) { Altera1Click(Sender); };
  Exclui1->OnClick = [this](TObject* Sender) { Exclui1Click(Sender); };
  Filtro1->OnClick = [this](TObject* Sender) { Filtro1Click(Sender); };
  Imprime1->OnClick = [this](TObject* Sender) { Imprime1Click(Sender); };
  Sair1->OnClick = [this](TObject* Sender) { Sair1Click(Sender); };
  MainTable->AfterOpen = [this](TDataSet* DataSet) { MainTableAfterOpen(DataSet); };
  MainTable->AfterPost = [this](TDataSet* DataSet) { MainTableAfterPost(DataSet); };
  MainTable->AfterDelete = [this](TDataSet* DataSet) { MainTableAfterDelete(DataSet); };
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
  OnKeyPress = [this](TObject* Sender, TChar& Key) { FormKeyPress(Sender, Key); };
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
  // Insert depends only on the right, even on an empty or closed query.
  B_Novo->SetEnabled(!NO_Insert);
  const bool temLinhas = MainTable->Active() && !MainTable->IsEmpty();
  // Change stays enabled without the update right, because the detail dialog then opens read-only;
  // delete also needs the delete right.
  if (temLinhas) {
    if (B_Altera->Visible())
      B_Altera->SetEnabled(true);
    if (B_Print->Visible())
      B_Print->SetEnabled(true);
    if (B_Exclui->Visible())
      B_Exclui->SetEnabled(!NO_Delete);
  } else {
    // Buttons a descendant has hidden are left alone in both branches.
    for (TSpeedButton* botao : {B_Altera, B_Exclui, B_Print})
      if (botao->Visible())
        botao->SetEnabled(false);
  }
  // The popup items mirror the buttons so the shortcuts follow the same rules.
  Novo1->SetEnabled(B_Novo->Enabled());
  Altera1->SetEnabled(B_Altera->Enabled());
  Exclui1->SetEnabled(B_Exclui->Enabled());
  Imprime1->SetEnabled(B_Print->Enabled());
}

void TF_EntryGrid5::FormCreate(TObject*) {}

void TF_EntryGrid5::FormShow(TObject*) {
  Q_Criterio_Filtro2->Open();
  // Lets the form paint before the main query runs.
  Application->ProcessMessages();
  // The rights are read before Open so that the button refresh fired from AfterOpen already uses
  // them.
  const TDireitosUsuario direitos = LeDireitosUsuario();
  NO_Insert = direitos.NO_Insert;
  NO_Update = direitos.NO_Update;
  NO_Delete = direitos.NO_Delete;
  MainTable->Open();
  // Covers a query that was already open, where Open fires no AfterOpen.
  Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(TObject*, TCloseAction&) {
  // B_FiltroClick reopens the criteria table when it finds it closed.
  Q_Criterio_Filtro2->Close();
}

void TF_EntryGrid5::FormDestroy(TObject*) {
  MainTable->Close();
}

void TF_EntryGrid5::FormKeyPress(TObject*, TChar& Key) {
  if (Key != 13)
    return;
  if (auto* grade = dynamic_cast<TDBGrid*>(ActiveControl())) {
    const int proxima = grade->SelectedIndex() + 1;
    // Same wrap as in the dialogs: the last column goes back to 0.
    grade->SetSelectedIndex(proxima < grade->ColumnCount() ? proxima : 0);
    return;
  }
  // Unlike the dialogs, a list moves on from a multi-line box too.
  Key = 0;
  Perform(WM_NEXTDLGCTL, 0, 0);
}

void TF_EntryGrid5::MainTableAfterOpen(TDataSet*) {
  // Posts and deletes can turn an empty list into a filled one or back, so each refreshes the
  // buttons.
  Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost(TDataSet*) {
  Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete(TDataSet*) {
  Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::B_LocalizaClick(TObject*) {
  DefocusControl();
}

void TF_EntryGrid5::B_AlteraClick(TObject*) {}

void TF_EntryGrid5::B_ExcluiClick(TObject*) {}

void TF_EntryGrid5::B_FiltroClick(TObject*) {
  // The global dialog variable points at this dialog only while the click runs.
  F_FiltroGlobal2 = Create<TF_FiltroGlobal2>(this);
  Liberacao<TF_FiltroGlobal2> liberacao{F_FiltroGlobal2};
  // Reopening starts the dialog's criteria table empty before the list's criteria are copied in.
  F_FiltroGlobal2->Q_Criterio->Close();
  F_FiltroGlobal2->Q_Criterio->Open();
  if (!Q_Criterio_Filtro2->Active())
    Q_Criterio_Filtro2->Open();
  CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
  F_FiltroGlobal2->Filtro(MainTable);
  // Only an accepted filter replaces the list's criteria; after a cancel they stay as they were.
  if (F_FiltroGlobal2->OK) {
    Q_Criterio_Filtro2->Close();
    Q_Criterio_Filtro2->Open();
    CopiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
  }
}

void TF_EntryGrid5::B_PrintClick(TObject*) {
  // Without any grid there is nothing to lay out, so no listing is created.
  if (Grid == nullptr && cxGridTV == nullptr && cxGridBandTV == nullptr)
    return;
  F_Listagem5 = Create<TF_Listagem5>(Application);
  Liberacao<TF_Listagem5> liberacao{F_Listagem5};
  // Grid is used first, then cxGridTV, then cxGridBandTV; one set grid is enough.
  if (Grid != nullptr)
    F_Listagem5->CriaRelatorio(Grid);
  else if (cxGridTV != nullptr)
    F_Listagem5->CriaRelatorio(cxGridTV);
  else
    F_Listagem5->CriaRelatorio(cxGridBandTV);
  // The title is the translated prefix followed by the form's caption, for example "Listagem " +
  // "Clientes" gives "Listagem Clientes".
  F_Listagem5->QRLabel1->Caption = siLang_F_EntryGrid5->GetTextOrDefault("IDS_0", "Listagem ") + Caption();
  F_Listagem5->QuickRep->Preview();
}

void TF_EntryGrid5::B_SairClick(TObject*) {
  Close();
}

void TF_EntryGrid5::Novo1Click(TObject*) {
  B_Novo->Click();
}

void TF_EntryGrid5::Altera1Click(TObject*) {
  B_Altera->Click();
}

void TF_EntryGrid5::Exclui1Click(TObject*) {
  B_Exclui->Click();
}

void TF_EntryGrid5::Filtro1Click(TObject*) {
  B_Filtro->Click();
}

void TF_EntryGrid5::Imprime1Click(TObject*) {
  B_Print->Click();
}

void TF_EntryGrid5::Sair1Click(TObject*) {
  B_Sair->Click();
}

void TF_EntryGrid5::CliqueTitulo(TColumn* Column) {
  TCursorGuard cursor(crHourGlass);
  if (auto* query = dynamic_cast<TQuery*>(Column->Grid()->DataSet()))
    OrdenaConsulta(*query, Column->FieldName(), clausulas::MarcaWhereNaOrdem::AusenteNoTexto);
}

void TF_EntryGrid5::CliqueTituloCxGrid(TcxCustomGridTableView* View, TcxGridDBColumn*) {
  TCursorGuard cursor(crHourGlass);
  TcxGridDBColumn* focada = View->FocusedColumn();
  if (focada == nullptr)
    return;
  // Clicking flips the order: a column sorted ascending asks for DESC, and any other state asks
  // for ASC.
  const std::string direcao = focada->SortOrder() == soAscending ? "DESC" : "ASC";
  // The view is looked up among the form's components by name, and the sort uses the focused
  // column rather than the one the event passed.
  auto* visao = dynamic_cast<TcxCustomGridTableView*>(FindComponent(View->Name()));
  if (visao == nullptr)
    return;
  if (auto* query = dynamic_cast<TQuery*>(visao->DataController().DataSet()))
    OrdenaConsulta(*query, focada->FieldName(), clausulas::MarcaWhereNaOrdem::AusenteNoTexto, direcao);
}

} // namespace kelda
