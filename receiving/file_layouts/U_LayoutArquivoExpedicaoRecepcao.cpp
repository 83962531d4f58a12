/*
 * Keeps the register of file layouts: a read-only grid of the layouts, filtered to active or
 * inactive ones by a radio group, with insert, change and delete handed to a detail form that
 * edits the list's current row. The constructor builds the design from the Desenho table, sets the
 * update SQL and wires every event to a virtual handler. FormCreate must run before any button,
 * since it creates the detail form that the New, Change and Delete handlers and BeforeDelete all
 * use. Each of those handlers reopens the list with the radio group's filter once it has finished.
 */
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcao.h"

#include "framework/U_NumEdit.h"
#include "framework/U_RotinasBanco.h"
#include "platform/classes/owned.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/grid/cxgrid.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form_design.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcaoCopiar.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcaoDetalhe.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcaoSql.h"

namespace kelda {

// Global instance pointer; it starts out null.
TF_LayoutArquivoExpedicaoRecepcao* F_LayoutArquivoExpedicaoRecepcao = nullptr;

namespace {

using namespace layout_arquivo;
using F = TF_LayoutArquivoExpedicaoRecepcao;

// One grid column: its header text, the dataset field it shows, and whether its header is
// right-aligned.
struct TColunaLista {
  const char* Caption;
  const char* Campo;
  bool Direita = false;
};
// Columns appear in this order, and only the ID header is right-aligned.
inline constexpr TColunaLista ColunasLista[] = {
    {"ID", "ID_LAYOUT_ARQUIVO_EXP_REC", true},
    {"Descrição", "DESCRICAO"},
    {"Tipo", "DESC_TIPO"},
    {"Formato", "DESC_FORMATO"},
    {"Uso Interno", "DESC_USO_INTERNO"},
};

// Runs as the Ajuste of the cxGrid1DBTableView1 entry, so it needs form.cxGrid1 to be set already;
// that entry comes earlier in Desenho. The dynamic_cast to a reference throws std::bad_cast if the
// view's owner is not this form.
void MontaGrade(TcxGridDBTableView& view) {
  auto& form = dynamic_cast<F&>(*view.Owner());
  form.cxGrid1->AddLevel(&view);
  view.DataController().SetDataSource(form.DS_MainTable);
  // The grid never edits; every change goes through the detail form.
  view.OptionsData().Editing = false;
  view.OptionsData().Inserting = false;
  view.OptionsData().Deleting = false;
  view.OptionsView().GroupByBox = false;
  for (const TColunaLista& coluna : ColunasLista) {
    TcxGridDBColumn* c = view.CreateColumn();
    // For example, the column for DESCRICAO is named "cxGrid1DBTableView1DESCRICAO".
    c->SetName(std::string("cxGrid1DBTableView1") + coluna.Campo);
    c->SetCaption(coluna.Caption);
    c->SetFieldName(coluna.Campo);
    if (coluna.Direita)
      c->SetHeaderAlignment(taRightJustify);
  }
}

void DuasColunas(TRadioGroup& grupo) {
  grupo.SetColumns(2);
}

inline constexpr const char* ItensControle[] = {"Ativos", "Inativos"};

// Entries without a Classe only set properties on the component named by Nome. Entries with one
// are tied to the member given by Membro. ItemIndex 0 ("Ativos") matches the PARAMETRO 1 that the
// constructor sets.
inline constexpr TComponenteDesenho Desenho[] = {
    {.Nome = "MainTable", .Linhas = SqlLista},
    {.Nome = "B_Localiza", .Visible = false},
    {.Nome = "B_Pesquisa_Principal", .Visible = true},
    {.Classe = Membro<&F::Q_ReatorioLayoutEtiqExpedRecp>,
     .Nome = "Q_ReatorioLayoutEtiqExpedRecp",
     .DatabaseName = "Data_Base",
     .Linhas = SqlRelatorioLayout},
    {.Classe = Membro<&F::RDG_Controle>,
     .Nome = "RDG_Controle",
     .Limites = TLimites{0, 37, 220, 37},
     .Linhas = ItensControle,
     .ItemIndex = 0,
     .Ajuste = Ajusta<TRadioGroup, DuasColunas>},
    {.Classe = Membro<&F::cxGrid1>, .Nome = "cxGrid1", .Limites = TLimites{0, 74, 760, 360}},
    {.Classe = Membro<&F::cxGrid1DBTableView1>,
     .Nome = "cxGrid1DBTableView1",
     .Ajuste = Ajusta<TcxGridDBTableView, MontaGrade>},
};

} // namespace

TF_LayoutArquivoExpedicaoRecepcao::TF_LayoutArquivoExpedicaoRecepcao(TComponent* AOwner) : TF_EntryGrid5(AOwner) {
  SetName("F_LayoutArquivoExpedicaoRecepcao");
  SetCaption("Layout Arquivo Expedição/Recepção");
  SetWidth(760);
  SetHeight(470);
  ConstroiDesenho(*this, Desenho);
  // The design's value, the filter of "Ativos", until the radio group's click sets it.
  MainTable->ParamByName("PARAMETRO")->SetAsInteger(1);
  B_Pesquisa_Principal->SetCaption("&Copiar");
  B_Pesquisa_Principal->SetHint("Botão para Copiar Layout Arquivo Origem/Destino");
  UPD_MainTable->InsertSQL()->SetText(SqlInsereLayout);
  UPD_MainTable->ModifySQL()->SetText(SqlAlteraLayout);
  UPD_MainTable->DeleteSQL()->SetText(SqlExcluiLayout);
  UPD_MainTable->SetUpdateMode(upWhereWritten); // another clerk's change since the read is never written over
  ConstroiRelatorio();

  // The lambdas forward to virtual members, so a subclass override is the one that runs.
  B_Novo->OnClick = [this](TObject* Sender) { B_NovoClick(Sender); };
  B_Pesquisa_Principal->OnClick = [this](TObject* Sender) { B_Pesquisa_PrincipalClick(Sender); };
  RDG_Controle->OnClick = [this](TObject* Sender) { RDG_ControleClick(Sender); };
  cxGrid1DBTableView1->OnDblClick = [this](TObject* Sender) { cxGrid1DBTableView1DblClick(Sender); };
  MainTable->AfterInsert = [this](TDataSet* DataSet) { MainTableAfterInsert(DataSet); };
  MainTable->BeforePost = [this](TDataSet* DataSet) { MainTableBeforePost(DataSet); };
  MainTable->BeforeDelete = [this](TDataSet* DataSet) { MainTableBeforeDelete(DataSet); };
}

// Close comes first so that Open runs the query again with the new PARAMETRO; setting it on an
// open query would not refresh the rows.
void TF_LayoutArquivoExpedicaoRecepcao::AbreConsulta(int Indice) {
  MainTable->Close();
  if (Indice == 0)
    MainTable->ParamByName("PARAMETRO")->SetAsInteger(1);
  else if (Indice == 1)
    MainTable->ParamByName("PARAMETRO")->SetAsInteger(0);
  MainTable->Open();
}

// The detail form is owned by this list and stored in the global pointer that the New, Change and
// Delete handlers and BeforeDelete read.
void TF_LayoutArquivoExpedicaoRecepcao::FormCreate(TObject* Sender) {
  TF_EntryGrid5::FormCreate(Sender);
  F_LayoutArquivoExpedicaoRecepcaoDetalhe = Create<TF_LayoutArquivoExpedicaoRecepcaoDetalhe>(this);
}

void TF_LayoutArquivoExpedicaoRecepcao::FormShow(TObject* Sender) {
  TF_EntryGrid5::FormShow(Sender);
  // Opens the list with the filter the radio group shows when the form appears.
  RDG_ControleClick(RDG_Controle);
}

void TF_LayoutArquivoExpedicaoRecepcao::FormDestroy(TObject* Sender) {
  TF_EntryGrid5::FormDestroy(Sender);
  // FreeAndNil also clears the global pointer, so nothing is left pointing at the freed detail
  // form.
  FreeAndNil(F_LayoutArquivoExpedicaoRecepcaoDetalhe);
}

void TF_LayoutArquivoExpedicaoRecepcao::RDG_ControleClick(TObject*) {
  AbreConsulta(RDG_Controle->ItemIndex());
}

// The detail form inserts on MainTable itself. The list is then reopened so the new row appears
// under the current filter.
void TF_LayoutArquivoExpedicaoRecepcao::B_NovoClick(TObject*) {
  F_LayoutArquivoExpedicaoRecepcaoDetalhe->NovoRegistro(MainTable);
  AbreConsulta(RDG_Controle->ItemIndex());
}

// The base handler runs before the detail form edits the current row.
void TF_LayoutArquivoExpedicaoRecepcao::B_AlteraClick(TObject* Sender) {
  TF_EntryGrid5::B_AlteraClick(Sender);
  F_LayoutArquivoExpedicaoRecepcaoDetalhe->AlteraRegistro(MainTable);
  AbreConsulta(RDG_Controle->ItemIndex());
}

// A double-click goes through the Alterar button, so it takes the same path as clicking it.
void TF_LayoutArquivoExpedicaoRecepcao::cxGrid1DBTableView1DblClick(TObject*) {
  B_Altera->Click();
}

void TF_LayoutArquivoExpedicaoRecepcao::B_ExcluiClick(TObject* Sender) {
  TF_EntryGrid5::B_ExcluiClick(Sender);
  F_LayoutArquivoExpedicaoRecepcaoDetalhe->ExcluiRegistro(MainTable, true, 0);
  AbreConsulta(RDG_Controle->ItemIndex());
}

// The dialog is owned by this list, which lets its constructor find the list and bind the format
// box to DS_MainTable.
void TF_LayoutArquivoExpedicaoRecepcao::B_Pesquisa_PrincipalClick(TObject*) {
  auto* copia = Create<TF_LayoutArquivoExpedicaoRecepcaoCopiar>(this);
  TryFinally(
      [&] {
        // The current row's ID becomes the origin, and its description fills both the origin label
        // and the new layout's description.
        copia->edtLayoutOrigem->SetValue(MainTable->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")->AsFloat());
        const std::string descricao = MainTable->FieldByName("DESCRICAO")->AsString();
        copia->lblLayoutOrigem->SetCaption(descricao);
        copia->DBEDT_DESCRICAO->SetText(descricao);
        copia->ShowModal();
      },
      [&] {
        // Runs even if the dialog throws: the dialog is freed and the list is reopened, so a
        // finished copy shows up.
        FreeObject(copia);
        AbreConsulta(RDG_Controle->ItemIndex());
      });
}

// The ID comes from the sequence as soon as the row is inserted. Expedition and reception both
// start at 0, so BeforePost refuses the row until one of them is set.
void TF_LayoutArquivoExpedicaoRecepcao::MainTableAfterInsert(TDataSet*) {
  MainTable->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")
      ->SetAsFloat(ProximoSequencial("KELDA_VEN.SQ_LAYOUT_ARQUIVO_EXP_REC"));
  MainTable->FieldByName("EXPEDICAO")->SetAsInteger(0);
  MainTable->FieldByName("RECEPCAO")->SetAsInteger(0);
  MainTable->FieldByName("FORMATO")->SetAsString("T");
  MainTable->FieldByName("ATIVO")->SetAsInteger(1);
  MainTable->FieldByName("USO_INTERNO")->SetAsInteger(0);
}

// recusa shows the message and then calls Abort, which cancels the post. Checks stop at the first
// failure; for example, EXPEDICAO 1 with DESCRICAO "  " trims to empty and is refused.
void TF_LayoutArquivoExpedicaoRecepcao::MainTableBeforePost(TDataSet*) {
  auto recusa = [](const char* mensagem) {
    MessageDlg(mensagem, mtInformation, {mbOK});
    Abort();
  };
  if (MainTable->FieldByName("EXPEDICAO")->AsInteger() == 0 && MainTable->FieldByName("RECEPCAO")->AsInteger() == 0)
    recusa("Por Favor Informe a Expedição, Recepção ou Ambas Informações");
  if (Trim(MainTable->FieldByName("DESCRICAO")->AsString()).empty())
    recusa("Por Favor Informe a Descrição");
}

// The detail form removes the layout's fields before the row itself is deleted; an exception there
// stops the delete.
void TF_LayoutArquivoExpedicaoRecepcao::MainTableBeforeDelete(TDataSet*) {
  F_LayoutArquivoExpedicaoRecepcaoDetalhe->acaoExcluirCamposSelecionados();
}

} // namespace kelda
