/*
 * Edits one file layout's fields. The left grid lists the available fields, and the right grid
 * lists the layout's chosen fields, each with a position (ORDEM) and a format mask.
 * TransfereCampos adds or deletes rows with direct SQL, MoveCampo swaps two neighbouring positions
 * and RenumeraOrdem closes gaps, and each of them ends by refreshing both grids through
 * AtualizaCampos. Mask and position edits go through the selected query's cache and are applied on
 * every post, with NaTransacao grouping changes to several rows. The header controls edit the
 * owner list's DS_MainTable, and the format box is enabled only while the layout has no fields.
 */
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcaoDetalhe.h"

#include "framework/U_Componentes.h"
#include "framework/U_RotinasBanco.h"
#include "platform/classes/owned.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/grid/cxgrid.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form_design.h"
#include "platform/vcl/menus.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcao.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcaoSql.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kelda {

// Starts as null; this file never assigns it.
TF_LayoutArquivoExpedicaoRecepcaoDetalhe* F_LayoutArquivoExpedicaoRecepcaoDetalhe = nullptr;

// Shown in two places: as the selected grid's hint, set by AjustaTempoDica's long hint pause, and
// in the dialog opened by BTN_Informacao, which reads that hint back from the grid.
const char* const TextoAjudaFormato =
    "Os campos Numéricos deverão ser preenchidos com Zero (quando se deseja completar com Zeros)\n"
    "ou com Nove (quando se deseja completar com espaços em branco a esquerda).\n"
    "Utilizar vírgula para separador de milhar, e ponto para decimal. (Ex: FM999,999.999 ou FM000,000.000)\n"
    "\n"
    "Os campos Alfanuméricos deverão ser preenchidos com 'X' simbolizando o tamanho máximo da string.\n"
    "\n"
    "Para os campos de data utilizar 'DD' para dia, 'MM' para o mês e 'YYYY' para o Ano,\n"
    "podendo ou não fazer uso da barra. (Ex: DDMMYYYY, DD/MM/YYYY)\n"
    "\n"
    "E para os campos de hora, utilizar 'HH24' para formato 24 horas (padrão do Sistema)  ou 'HH' \n"
    "para formato 12 horas. Utilizar 'MI' para Minutos e 'SS' para segundos, podendo ou não fazer\n"
    "uso de dois pontos. (Ex: HHMISS, HH:MI:SS, HH24MISS, HH24:MI:SS)";

// Item i of the box is the i-th entry of FormatosLayout. DBCBX_TIPOChange passes that same index
// to CodigoFormato, so this order and that lookup must stay aligned.
void ListaFormatosLayout(TDBComboBox& combo) {
  // A drop-down list accepts only listed items. DBCBX_TIPOKeyPress also discards typed keys.
  combo.SetStyle(csDropDownList);
  for (const layout_arquivo::TFormatoLayout& formato : layout_arquivo::FormatosLayout)
    combo.Items().Add(formato.Descricao);
}

namespace {

using namespace layout_arquivo;
using D = TF_LayoutArquivoExpedicaoRecepcaoDetalhe;

// Positions of the grids' columns: the transfer reads the hidden values by position.
constexpr int ColunaCampo = 1;
// Both indices are 2, but they apply to different views. In the available view the columns are
// DESCRICAO(0), CAMPO(1) and FORMATO_PADRAO(2). In the selected view they are DESCRICAO(0),
// FORMATO(1), ID_LAYOUT_EXP_REC_CAMPOS(2) and ORDEM(3). Reordering the TColuna lists or the
// CriaColuna calls below shifts these positions.
constexpr int ColunaFormatoPadrao = 2;
constexpr int ColunaIdCampo = 2;

// One grid column: component name, header caption, dataset field and whether the column is shown.
// Hidden columns still carry the values that TransfereCampos reads by position.
struct TColuna {
  const char* Nome;
  const char* Caption;
  const char* Campo;
  bool Visivel;
};

// Columns are created in call order, and that order fixes the index each one has in
// DataController().Values.
TcxGridDBColumn* CriaColuna(TcxGridDBTableView& view, const TColuna& coluna) {
  TcxGridDBColumn* c = view.CreateColumn();
  c->SetName(coluna.Nome);
  c->SetCaption(coluna.Caption);
  c->SetFieldName(coluna.Campo);
  c->SetVisible(coluna.Visivel);
  return c;
}

void MontaCamposDisponiveis(TcxGridDBTableView& view) {
  // The view's owner must be this form. Otherwise the reference dynamic_cast throws std::bad_cast
  // while the design is being built.
  auto& form = dynamic_cast<D&>(*view.Owner());
  form.cxGrid_Campo->AddLevel(&view);
  view.DataController().SetDataSource(form.DS_CamposDisponiveis);
  // The available list is read-only. Multi-row selection without cell selection is what makes
  // SelectedRecords return whole rows for the "U" transfer.
  view.OptionsData().Editing = false;
  view.OptionsData().Inserting = false;
  view.OptionsData().Deleting = false;
  view.OptionsView().GroupByBox = false;
  view.OptionsSelection().MultiSelect = true;
  view.OptionsSelection().CellSelect = false;
  for (const TColuna& coluna :
       {TColuna{"cxGrid_CampoDBTableViewDESCRICAO", "Campo", "DESCRICAO", true},
        TColuna{"cxGrid_CampoDBTableViewCAMPO", "CAMPO", "CAMPO", false},
        TColuna{"cxGrid_CampoDBTableViewFORMATO_PADRAO", "FORMATO_PADRAO", "FORMATO_PADRAO", false}})
    CriaColuna(view, coluna);
}

void MontaCamposSelecionados(TcxGridDBTableView& view) {
  auto& form = dynamic_cast<D&>(*view.Owner());
  form.cxGrid_Selecionado->AddLevel(&view);
  view.DataController().SetDataSource(form.DS_CamposSelecionados);
  // Editing stays on at view level so that the FORMATO column can be switched editable per row by
  // cxGridDBTableViewSelecionadoCellClick. Every column is created with editing off.
  view.OptionsData().Inserting = false;
  view.OptionsData().Deleting = false;
  view.OptionsView().GroupByBox = false;
  view.OptionsSelection().MultiSelect = true;
  view.OptionsBehavior().FocusCellOnTab = true;
  view.OptionsBehavior().GoToNextCellOnEnter = true;
  TcxGridDBColumn* campo = CriaColuna(view, {"cxGridDBTableViewSelecionadoColumn1", "Campo", "DESCRICAO", true});
  campo->Options().Editing = false;
  campo->Options().Sorting = false;
  TcxGridDBColumn* mascara = CriaColuna(view, {"cxGridDBTableViewSelecionadoColumn2", "Formato", "FORMATO", true});
  mascara->Options().Editing = false;
  // FORMATO is the only column that can become editable, and the info colour marks it.
  mascara->SetContentColor(clInfoBk);
  CriaColuna(view,
             {"cxGridDBTableViewSelecionadoColumn3", "ID_LAYOUT_EXP_REC_CAMPOS", "ID_LAYOUT_EXP_REC_CAMPOS", false});
  CriaColuna(view, {"cxGridDBTableViewSelecionadoColumn4", "ORDEM", "ORDEM", false});
}

void AzulNegrito(TDBText& texto) {
  texto.Font().Color = clBlue;
  texto.Font().Style = static_cast<unsigned>(TFontStyle::fsBold);
}

// The hint holds the mask rules, and BTN_InformacaoClick shows the same text in a dialog.
void AjudaFormato(TcxGrid& grade) {
  grade.SetHint(TextoAjudaFormato);
  grade.SetShowHint(true);
}

inline constexpr TPropriedadeDesenho DicaMoverDireita[] = {
    {"Hint", "Transfere para o Grid da direita somente as linhas selecionadas"}};
inline constexpr TPropriedadeDesenho DicaTodosDireita[] = {
    {"Hint", "Transfere todas as linhas da esquerda para direita"}};
inline constexpr TPropriedadeDesenho DicaMoverEsquerda[] = {
    {"Hint", "Transfere para o Grid da esquerda somente as linhas selecionadas"}};
inline constexpr TPropriedadeDesenho DicaTodosEsquerda[] = {
    {"Hint", "Transfere todas as linhas da direita para esquerda"}};
inline constexpr TPropriedadeDesenho DicaAcima[] = {{"Hint", "Mover Acima"}};
inline constexpr TPropriedadeDesenho DicaAbaixo[] = {{"Hint", "Mover Abaixo"}};
inline constexpr TPropriedadeDesenho DicaInformacao[] = {{"Hint", "Informações Preenchimento coluna \"Formato\""}};

// clang-format off
inline constexpr TComponenteDesenho Desenho[] = {
    {.Classe = Membro<&D::Q_CamposDisponiveis>, .Nome = "Q_CamposDisponiveis", .DatabaseName = "Data_Base", .Linhas = SqlCamposDisponiveis},
    {.Classe = Membro<&D::DS_CamposDisponiveis>, .Nome = "DS_CamposDisponiveis", .DataSet = "Q_CamposDisponiveis"},
    {.Classe = Membro<&D::Q_CamposSelecionados>, .Nome = "Q_CamposSelecionados", .DatabaseName = "Data_Base", .Linhas = SqlCamposSelecionados},
    {.Classe = Membro<&D::UPD_CamposSelecionado>, .Nome = "UPD_CamposSelecionado"},
    {.Classe = Membro<&D::DS_CamposSelecionados>, .Nome = "DS_CamposSelecionados", .DataSet = "Q_CamposSelecionados"},
    {.Classe = Membro<&D::pnl_Header>, .Nome = "pnl_Header", .Limites = TLimites{0, 41, 760, 64}},
    {.Classe = Membro<&D::lblID>, .Nome = "lblID", .Pai = "pnl_Header", .Limites = TLimites{8, 6, 12, 13}, .Caption = "ID"},
    {.Classe = Membro<&D::DBTXT_ID>, .Nome = "DBTXT_ID", .Pai = "pnl_Header", .Limites = TLimites{8, 24, 60, 17}, .DataField = "ID_LAYOUT_ARQUIVO_EXP_REC", .Ajuste = Ajusta<TDBText, AzulNegrito>},
    {.Classe = Membro<&D::lblDescricao>, .Nome = "lblDescricao", .Pai = "pnl_Header", .Limites = TLimites{76, 6, 50, 13}, .Caption = "Descrição"},
    {.Classe = Membro<&D::DBEDT_DESCRICAO>, .Nome = "DBEDT_DESCRICAO", .Pai = "pnl_Header", .Limites = TLimites{76, 22, 300, 21}, .DataField = "DESCRICAO"},
    {.Classe = Membro<&D::GB_Tipo>, .Nome = "GB_Tipo", .Pai = "pnl_Header", .Limites = TLimites{384, 2, 170, 44}, .Caption = "Tipo"},
    {.Classe = Membro<&D::DBCHK_Expedicao>, .Nome = "DBCHK_Expedicao", .Pai = "GB_Tipo", .Limites = TLimites{8, 18, 75, 17}, .Caption = "Expedição", .DataField = "EXPEDICAO"},
    {.Classe = Membro<&D::DBCHK_Recepcao>, .Nome = "DBCHK_Recepcao", .Pai = "GB_Tipo", .Limites = TLimites{88, 18, 75, 17}, .Caption = "Recepção", .DataField = "RECEPCAO"},
    {.Classe = Membro<&D::lblFormato>, .Nome = "lblFormato", .Pai = "pnl_Header", .Limites = TLimites{562, 6, 40, 13}, .Caption = "Formato"},
    {.Classe = Membro<&D::DBCBX_TIPO>, .Nome = "DBCBX_TIPO", .Pai = "pnl_Header", .Limites = TLimites{562, 22, 190, 21}, .DataField = "DESC_FORMATO", .Ajuste = Ajusta<TDBComboBox, ListaFormatosLayout>},
    {.Classe = Membro<&D::DBCHK_Ativo>, .Nome = "DBCHK_Ativo", .Pai = "pnl_Header", .Limites = TLimites{76, 46, 60, 17}, .Caption = "Ativo", .DataField = "ATIVO"},
    {.Classe = Membro<&D::DBCHK_UsoInterno>, .Nome = "DBCHK_UsoInterno", .Pai = "pnl_Header", .Limites = TLimites{150, 46, 90, 17}, .Caption = "Uso Interno", .DataField = "USO_INTERNO", .Enabled = false},
    {.Classe = Membro<&D::GB_CamposDisponiveis>, .Nome = "GB_CamposDisponiveis", .Limites = TLimites{0, 105, 340, 360}, .Caption = "Campos Disponíveis"},
    {.Classe = Membro<&D::cxGrid_Campo>, .Nome = "cxGrid_Campo", .Pai = "GB_CamposDisponiveis", .Limites = TLimites{2, 15, 336, 343}},
    {.Classe = Membro<&D::cxGrid_CampoDBTableView>, .Nome = "cxGrid_CampoDBTableView", .Ajuste = Ajusta<TcxGridDBTableView, MontaCamposDisponiveis>},
    {.Classe = Membro<&D::pnl_Operacoes>, .Nome = "pnl_Operacoes", .Limites = TLimites{340, 105, 40, 360}},
    {.Classe = Membro<&D::BTN_MoverDireita>, .Nome = "BTN_MoverDireita", .Pai = "pnl_Operacoes", .Limites = TLimites{6, 110, 28, 26}, .Caption = ">", .Propriedades = DicaMoverDireita},
    {.Classe = Membro<&D::BTN_TodosDireita>, .Nome = "BTN_TodosDireita", .Pai = "pnl_Operacoes", .Limites = TLimites{6, 140, 28, 26}, .Caption = ">>", .Propriedades = DicaTodosDireita},
    {.Classe = Membro<&D::BTN_MoverEsquerda>, .Nome = "BTN_MoverEsquerda", .Pai = "pnl_Operacoes", .Limites = TLimites{6, 180, 28, 26}, .Caption = "<", .Propriedades = DicaMoverEsquerda},
    {.Classe = Membro<&D::BTN_TodosEsquerda>, .Nome = "BTN_TodosEsquerda", .Pai = "pnl_Operacoes", .Limites = TLimites{6, 210, 28, 26}, .Caption = "<<", .Propriedades = DicaTodosEsquerda},
    {.Classe = Membro<&D::GB_CamposSelecionados>, .Nome = "GB_CamposSelecionados", .Limites = TLimites{380, 105, 340, 360}, .Caption = "Campos Selecionados"},
    {.Classe = Membro<&D::cxGrid_Selecionado>, .Nome = "cxGrid_Selecionado", .Pai = "GB_CamposSelecionados", .Limites = TLimites{2, 15, 336, 343}, .Ajuste = Ajusta<TcxGrid, AjudaFormato>},
    {.Classe = Membro<&D::cxGridDBTableViewSelecionado>, .Nome = "cxGridDBTableViewSelecionado", .Ajuste = Ajusta<TcxGridDBTableView, MontaCamposSelecionados>},
    {.Classe = Membro<&D::pnl_Operacoes2>, .Nome = "pnl_Operacoes2", .Limites = TLimites{720, 105, 40, 360}},
    {.Classe = Membro<&D::BTN_Acima>, .Nome = "BTN_Acima", .Pai = "pnl_Operacoes2", .Limites = TLimites{6, 140, 28, 26}, .Propriedades = DicaAcima},
    {.Classe = Membro<&D::BTN_Abaixo>, .Nome = "BTN_Abaixo", .Pai = "pnl_Operacoes2", .Limites = TLimites{6, 180, 28, 26}, .Propriedades = DicaAbaixo},
    {.Classe = Membro<&D::BTN_Informacao>, .Nome = "BTN_Informacao", .Pai = "pnl_Operacoes2", .Limites = TLimites{6, 328, 28, 26}, .Propriedades = DicaInformacao},
};
// clang-format on

bool Editando(const TDataSet& tabela) {
  // Both edit and insert count, because either state must be posted or cancelled before the
  // dataset moves on.
  return tabela.State() == dsEdit || tabela.State() == dsInsert;
}

// Sends the dataset's cached changes and clears them.
void Aplica(TQuery& tabela) {
  // ApplyUpdates writes the cached changes. CommitUpdates then empties the cache, so they are not
  // sent a second time.
  tabela.ApplyUpdates();
  tabela.CommitUpdates();
}

// The field rows are written one change at a time: a change the database refused is dropped from the cache, so
// the grid shows what is stored and the refused change does not go out with the next write.
void AplicaCampos(TQuery& campos) {
  try {
    Aplica(campos);
  } catch (...) {
    // Runs only when the apply throws. The exception is rethrown after the cache is emptied.
    campos.CancelUpdates();
    throw;
  }
}

// A change of several field rows is one transaction: a row the database refuses undoes the rows already written,
// and the grid is read again, so the positions stay 1..n, each held once, and a retry starts from what is stored.
void NaTransacao(TQuery& campos, const std::function<void()>& altera) {
  TDatabase* banco = campos.Database();
  // The current row's key is taken before the change runs, because that row may be deleted or
  // moved. It is empty when the query is closed or empty, and then no relocation is done.
  const Variant chave =
      campos.Active() && !campos.IsEmpty() ? campos.FieldByName("ID_LAYOUT_EXP_REC_CAMPOS")->AsVariant() : Variant();
  // The transaction is opened and closed here only when none is already open. Inside an outer
  // transaction, commit and rollback are left to its owner, but the dataset is still reset on
  // failure.
  const bool propria = !banco->InTransaction();
  if (propria)
    banco->StartTransaction();
  try {
    altera();
    if (propria)
      banco->Commit();
  } catch (...) {
    // InTransaction is checked again because the failure may come after the transaction has
    // already ended, for example in Commit itself.
    if (propria && banco->InTransaction())
      banco->Rollback();
    // The pending edit is cancelled before the cache is dropped. Close and Open then reread the
    // stored rows, so the grid does not show the rolled-back changes.
    if (campos.State() != dsBrowse)
      campos.Cancel();
    campos.CancelUpdates();
    campos.Close();
    campos.Open();
    if (!chave.IsNullOrEmpty())
      campos.Locate("ID_LAYOUT_EXP_REC_CAMPOS", chave);
    throw;
  }
}

// Empty text yields true, so an empty mask passes both checks in the lookup handler.
bool SomenteCom(const std::string& texto, char c) {
  return std::all_of(texto.begin(), texto.end(), [c](char x) { return x == c; });
}

} // namespace

// ConstroiDesenho builds the components listed in Desenho into the design members, so it runs
// before any of them is touched below.
TF_LayoutArquivoExpedicaoRecepcaoDetalhe::TF_LayoutArquivoExpedicaoRecepcaoDetalhe(TComponent* AOwner)
    : TF_DetailGrid5(AOwner) {
  SetName("F_LayoutArquivoExpedicaoRecepcaoDetalhe");
  SetCaption("Detalhes Layout Arquivo Expedição/Recepção");
  SetBorderStyle(bsSizeable);
  SetWidth(768);
  SetHeight(500);
  ConstroiDesenho(*this, Desenho);
  // Field-row edits (masks, positions) stay in the cache until applied.
  // Q_CamposSelecionadosAfterPost applies them after each post. New rows and deletions use
  // SqlSemOperacao through the cache, while real inserts and deletes run as separate statements in
  // InsereCampo and TransfereCampos.
  Q_CamposSelecionados->SetCachedUpdates(true);
  Q_CamposSelecionados->SetUpdateObject(UPD_CamposSelecionado);
  UPD_CamposSelecionado->ModifySQL()->SetText(SqlAlteraCampo);
  UPD_CamposSelecionado->InsertSQL()->SetText(SqlSemOperacao);
  UPD_CamposSelecionado->DeleteSQL()->SetText(SqlSemOperacao);
  UPD_CamposSelecionado->SetUpdateMode(upWhereWritten);

  // The header is the list's current row.
  if (auto* lista = dynamic_cast<TF_LayoutArquivoExpedicaoRecepcao*>(Owner())) {
    // When the owner is not the layout list, the header controls stay without a data source.
    TDataSource* cabecalho = lista->DS_MainTable;
    DBTXT_ID->SetDataSource(cabecalho);
    DBEDT_DESCRICAO->SetDataSource(cabecalho);
    DBCBX_TIPO->SetDataSource(cabecalho);
    for (TDBCheckBox* check : {DBCHK_Expedicao, DBCHK_Recepcao, DBCHK_Ativo, DBCHK_UsoInterno})
      check->SetDataSource(cabecalho);
  }

  DBCBX_TIPO->OnChange = [this](TObject* Sender) { DBCBX_TIPOChange(Sender); };
  DBCBX_TIPO->OnKeyPress = [this](TObject* Sender, TChar& Key) { DBCBX_TIPOKeyPress(Sender, Key); };
  BTN_MoverDireita->OnClick = [this](TObject* Sender) { BTN_MoverDireitaClick(Sender); };
  BTN_TodosDireita->OnClick = [this](TObject* Sender) { BTN_TodosDireitaClick(Sender); };
  BTN_MoverEsquerda->OnClick = [this](TObject* Sender) { BTN_MoverEsquerdaClick(Sender); };
  BTN_TodosEsquerda->OnClick = [this](TObject* Sender) { BTN_TodosEsquerdaClick(Sender); };
  BTN_Acima->OnClick = [this](TObject* Sender) { BTN_AcimaClick(Sender); };
  BTN_Abaixo->OnClick = [this](TObject* Sender) { BTN_AbaixoClick(Sender); };
  BTN_Informacao->OnClick = [this](TObject* Sender) { BTN_InformacaoClick(Sender); };
  cxGrid_CampoDBTableView->OnCellDblClick = [this](TObject* Sender, TcxGridDBColumn* Column, TShiftState Shift,
                                                   bool& Handled) {
    cxGrid_CampoDBTableViewCellDblClick(Sender, Column, Shift, Handled);
  };
  cxGridDBTableViewSelecionado->OnCellClick = [this](TObject* Sender, TcxGridDBColumn* Column, TShiftState Shift,
                                                     bool& Handled) {
    cxGridDBTableViewSelecionadoCellClick(Sender, Column, Shift, Handled);
  };
  // The mask column is found by field name, not by position, so it does not depend on column
  // order.
  TcxColumnProperties& mascara = cxGridDBTableViewSelecionado->GetColumnByFieldName("FORMATO")->Properties();
  mascara.OnEditValueChanged = [this](TObject* Sender) {
    cxGridDBTableViewSelecionadoColumn2PropertiesEditValueChanged(Sender);
  };
  mascara.OnNewLookupDisplayText = [this](TObject* Sender, const std::string& Text) {
    cxGridDBTableViewSelecionadoColumn2PropertiesNewLookupDisplayText(Sender, Text);
  };
  Q_CamposSelecionados->AfterPost = [this](TDataSet* DataSet) { Q_CamposSelecionadosAfterPost(DataSet); };
}

// Layout keys are handled as floating-point numbers throughout, and are passed to the parameters
// with SetAsFloat.
double TF_LayoutArquivoExpedicaoRecepcaoDetalhe::LayoutAtual() const {
  return MainTable->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")->AsFloat();
}

// ---- routines ---------------------------------------------------------------------------------------------

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::acaoExcluirCamposSelecionados() {
  // Deletes all fields of the layout ("T", "D"), in the same way as the "<<" button.
  TransfereCampos(cxGridDBTableViewSelecionado, "T", "D");
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::AtualizaCampos() {
  // Controls are disabled so the grids are not redrawn between Close and Open. TryFinally
  // re-enables them even when an Open throws.
  Q_CamposDisponiveis->DisableControls();
  Q_CamposSelecionados->DisableControls();
  TryFinally(
      [&] {
        Q_CamposDisponiveis->Close();
        Q_CamposDisponiveis->Open();
        Q_CamposSelecionados->Close();
        // The selected fields follow the header's current layout, so a header change is shown only
        // after this refresh.
        Q_CamposSelecionados->ParamByName("ID_LAYOUT")->SetAsFloat(LayoutAtual());
        Q_CamposSelecionados->Open();
      },
      [&] {
        Q_CamposDisponiveis->EnableControls();
        Q_CamposSelecionados->EnableControls();
      });
  // The format can be changed only while the layout has no fields. This check runs on every
  // refresh.
  DBCBX_TIPO->SetEnabled(LayoutSemCampos());
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::HabilitaEdicao() {
  // An internal layout (DBCHK_UsoInterno checked) disables the save, the header controls and both
  // button panels. Disabling the panels also disables their buttons.
  const bool habilita = !DBCHK_UsoInterno->Checked();
  B_Grava->SetEnabled(habilita);
  for (TControl* controle : std::initializer_list<TControl*>{DBEDT_DESCRICAO, DBCHK_Expedicao, DBCHK_Recepcao,
                                                             DBCBX_TIPO, DBCHK_Ativo, pnl_Operacoes, pnl_Operacoes2})
    controle->SetEnabled(habilita);
}

bool TF_LayoutArquivoExpedicaoRecepcaoDetalhe::LayoutSemCampos() {
  auto consulta = NovaConsulta(SqlLayoutSemCampos);
  consulta->ParamByName("ID_LAYOUT_ARQUIVO_EXP_REC")->SetAsFloat(LayoutAtual());
  consulta->Open();
  // True when SqlLayoutSemCampos returns no row for the current layout.
  return consulta->IsEmpty();
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::AjustaTempoDica() {
  // HintHidePause is in milliseconds, so the long mask help stays visible for 300000 ms, which is
  // five minutes.
  Application->HintHidePause = 300000;
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::InsereCampo(const std::string& Campo, const std::string& Formato,
                                                           double Layout, int Ordem) {
  auto insere = NovaConsulta(SqlInsereCampo);
  // The key comes from the sequence through ProximoSequencial. The row is inserted by its own
  // statement, outside the selected query's cache, so it appears in the grid only after
  // AtualizaCampos.
  insere->ParamByName("ID_LAYOUT_EXP_REC_CAMPOS")->SetAsFloat(ProximoSequencial("KELDA_VEN.SQ_LAYOUT_EXP_REC_CAMPOS"));
  insere->ParamByName("ID_LAYOUT_ARQUIVO_EXP_REC")->SetAsFloat(Layout);
  insere->ParamByName("CAMPO")->SetAsString(Campo);
  insere->ParamByName("FORMATO")->SetAsString(Formato);
  insere->ParamByName("ORDEM")->SetAsInteger(Ordem);
  insere->ExecSQL();
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::TransfereCampos(TcxGridDBTableView* View, const std::string& Modo,
                                                               const std::string& Acao) {
  // A new layout is stored before its fields; an insert the database refused is still pending, and is sent
  // again, so that no field is written for a layout that is not stored.
  if (MainTable->State() == dsInsert)
    MainTable->Post();
  // UpdateStatus stays usInserted until an apply succeeds. A header whose earlier apply failed is
  // therefore applied again before any field refers to it.
  if (MainTable->UpdateStatus() == usInserted)
    Aplica(*MainTable);
  // Only Modo is case-folded; Acao must be exactly "A" or "D". Any other pair changes no rows but
  // still refreshes the grids below.
  const std::string modo = UpperCase(Modo);
  const double layout = LayoutAtual();
  auto adiciona = [&](const Variant& campo, const Variant& formato) {
    // ProximaOrdem is queried once per row, after the previous row's insert has run. A result of 0
    // is stored as position 1.
    const int ordem = ProximaOrdem(layout);
    InsereCampo(campo.IsNullOrEmpty() ? "" : campo.AsString(), formato.IsNullOrEmpty() ? "" : formato.AsString(),
                layout, ordem == 0 ? 1 : ordem);
  };
  if (Acao == "A" && modo == "U") {
    for (int i = 0; i < View->SelectedRecordCount(); ++i) {
      // SelectedRecords gives view positions. RecordIndex turns each into the data row that Values
      // reads.
      const int registro = View->SelectedRecords(i).RecordIndex;
      adiciona(View->DataController().Values(registro, ColunaCampo),
               View->DataController().Values(registro, ColunaFormatoPadrao));
    }
  } else if (Acao == "A" && modo == "T") {
    // Walks the whole available query, which moves its cursor. Every available field is added,
    // including any already chosen.
    for (Q_CamposDisponiveis->First(); !Q_CamposDisponiveis->Eof(); Q_CamposDisponiveis->Next())
      adiciona(Q_CamposDisponiveis->FieldByName("CAMPO")->AsVariant(),
               Q_CamposDisponiveis->FieldByName("FORMATO_PADRAO")->AsVariant());
  } else if (Acao == "D" && modo == "U") {
    // The deletes and the renumbering go together: no gap is left when a renumbered row is refused.
    NaTransacao(*Q_CamposSelecionados, [&] {
      // Each selected row is deleted by its ID_LAYOUT_EXP_REC_CAMPOS, read from column
      // ColunaIdCampo of the selected view, and passed through the parameter named ID_LAYOUT.
      for (int i = 0; i < View->SelectedRecordCount(); ++i) {
        auto exclui = NovaConsulta(SqlExcluiCampo);
        exclui->ParamByName("ID_LAYOUT")
            ->SetValue(View->DataController().Values(View->SelectedRecords(i).RecordIndex, ColunaIdCampo));
        exclui->ExecSQL();
      }
      // The query is reopened before renumbering so that only the remaining rows are walked. For
      // example, deleting position 2 from 1,2,3,4 leaves 1,3,4, which become 1,2,3.
      Q_CamposSelecionados->Close();
      Q_CamposSelecionados->ParamByName("ID_LAYOUT")->SetAsFloat(layout);
      Q_CamposSelecionados->Open();
      RenumeraOrdem();
    });
  } else if (Acao == "D" && modo == "T") {
    // Deletes every field of the layout in one statement. No renumbering is needed because no row
    // is left.
    auto exclui = NovaConsulta(SqlExcluiCamposLayout);
    exclui->ParamByName("ID_LAYOUT")->SetAsFloat(layout);
    exclui->ExecSQL();
  }
  if (View != cxGrid_CampoDBTableView) {
    // For the selected grid, a refresh is enough; no cursor position is restored.
    AtualizaCampos();
    return;
  }
  // Stores the available grid's row number so the cursor does not jump to the top after the
  // refresh. For example, with the cursor on row 5, RecNo is set back to 5 when more than one row
  // is read again.
  const int posicao = Q_CamposDisponiveis->IsEmpty() ? 0 : Q_CamposDisponiveis->RecNo();
  AtualizaCampos();
  if (posicao > 0 && Q_CamposDisponiveis->RecordCount() > 1)
    Q_CamposDisponiveis->SetRecNo(posicao);
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::RenumeraOrdem() {
  int ordem = 1;
  // Each row is numbered 1..n in the query's order. Every Post fires
  // Q_CamposSelecionadosAfterPost, which applies that row at once.
  for (Q_CamposSelecionados->First(); !Q_CamposSelecionados->Eof(); Q_CamposSelecionados->Next()) {
    Q_CamposSelecionados->Edit();
    Q_CamposSelecionados->FieldByName("ORDEM")->SetAsInteger(ordem++);
    Q_CamposSelecionados->Post();
  }
  // Sends whatever is still cached after the walk. An empty cache makes this a no-op apply.
  AplicaCampos(*Q_CamposSelecionados);
}

int TF_LayoutArquivoExpedicaoRecepcaoDetalhe::ProximaOrdem(double Layout) {
  auto consulta = NovaConsulta(SqlProximaOrdem);
  consulta->ParamByName("ID_LAYOUT_ARQUIVO_EXP_REC")->SetAsFloat(Layout);
  consulta->Open();
  // The caller turns 0 into 1, so this result is not used as-is for the first position.
  return consulta->FieldByName("ORDEM")->AsInteger();
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::MoveCampo(int Passo) {
  TQuery& campos = *Q_CamposSelecionados;
  // Nothing to move on a closed or empty query.
  if (!campos.Active() || campos.IsEmpty())
    return;
  Variant chave;
  campos.DisableControls();
  TryFinally(
      [&] {
        NaTransacao(campos, [&] {
          // The moved row's number is kept so the cursor can return to it after the neighbour is
          // edited.
          const int atual = campos.RecNo();
          if (Passo < 0)
            campos.Prior();
          else
            campos.Next();
          campos.Edit();
          // Swaps the two positions. Moving up (Passo -1) from ORDEM 3, the row above goes from 2
          // to 3 here, and the current row goes from 3 to 2 below.
          campos.FieldByName("ORDEM")->SetAsInteger(campos.FieldByName("ORDEM")->AsInteger() - Passo);
          campos.Post();
          campos.SetRecNo(atual);
          campos.Edit();
          campos.FieldByName("ORDEM")->SetAsInteger(campos.FieldByName("ORDEM")->AsInteger() + Passo);
          // The moved row's key is read before Post so the same row can be found after the query
          // is reread.
          chave = campos.FieldByName("ID_LAYOUT_EXP_REC_CAMPOS")->AsVariant();
          campos.Post();
          AplicaCampos(campos);
        });
        // Rereads the stored order and puts the cursor back on the moved row. When NaTransacao
        // throws, these lines are skipped, because NaTransacao has already reread the query
        // itself.
        campos.Close();
        campos.Open();
        campos.Locate("ID_LAYOUT_EXP_REC_CAMPOS", chave);
      },
      [&] { campos.EnableControls(); });
}

// ---- handlers ---------------------------------------------------------------------------------------------

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::FormCreate(TObject* Sender) {
  TF_DetailGrid5::FormCreate(Sender);
  // These base-class menu actions are hidden. The only save left is the B_Grava button.
  for (TMenuItem* item : {Novo1, Grava1, Sair1, Adiciona1, Modifica1, Exclui1})
    item->SetVisible(false);
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::FormShow(TObject* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  AtualizaCampos();
  HabilitaEdicao();
  AjustaTempoDica();
  // Runs again after HabilitaEdicao, which sets the box's state without looking at the fields. The
  // box ends up enabled only when the layout has no fields.
  DBCBX_TIPO->SetEnabled(LayoutSemCampos());
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::B_GravaClick(TObject* Sender) {
  // The base save is always reached with the header in edit or insert state, never in browse.
  if (MainTable->State() == dsBrowse)
    MainTable->Edit();
  TF_DetailGrid5::B_GravaClick(Sender);
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::DBCBX_TIPOChange(TObject*) {
  // The code is taken by the box's index into the format list. An empty code leaves FORMATO
  // unchanged.
  const std::string_view codigo = CodigoFormato(DBCBX_TIPO->ItemIndex());
  if (!codigo.empty()) {
    if (!Editando(*MainTable))
      MainTable->Edit();
    MainTable->FieldByName("FORMATO")->SetAsString(std::string(codigo));
  }
  // Only an edited header is written at once, then put back into edit so the header controls stay
  // editable. A header still in insert is not posted here.
  if (MainTable->State() == dsEdit) {
    MainTable->Post();
    Aplica(*MainTable);
    MainTable->Edit();
  }
  // The refresh also re-evaluates whether the format box stays enabled.
  AtualizaCampos();
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::DBCBX_TIPOKeyPress(TObject*, TChar& Key) {
  // Every typed character is discarded, so a format can only be chosen from the list.
  Key = 0;
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::BTN_MoverDireitaClick(TObject*) {
  TransfereCampos(cxGrid_CampoDBTableView, "U", "A");
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::BTN_TodosDireitaClick(TObject*) {
  TransfereCampos(cxGrid_CampoDBTableView, "T", "A");
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::BTN_MoverEsquerdaClick(TObject*) {
  TransfereCampos(cxGridDBTableViewSelecionado, "U", "D");
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::BTN_TodosEsquerdaClick(TObject*) {
  TransfereCampos(cxGridDBTableViewSelecionado, "T", "D");
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::cxGrid_CampoDBTableViewCellDblClick(TObject*, TcxGridDBColumn*,
                                                                                   TShiftState, bool&) {
  TransfereCampos(cxGrid_CampoDBTableView, "U", "A");
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::BTN_AcimaClick(TObject*) {
  MoveCampo(-1);
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::BTN_AbaixoClick(TObject*) {
  MoveCampo(1);
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::BTN_InformacaoClick(TObject*) {
  // The dialog is shown only while the mask column is visible. The text is the grid's hint, set by
  // AjudaFormato.
  if (cxGridDBTableViewSelecionado->GetColumnByFieldName("FORMATO")->Visible())
    MessageDlg(cxGrid_Selecionado->Hint(), mtInformation, {mbOK});
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::cxGridDBTableViewSelecionadoCellClick(TObject*, TcxGridDBColumn*,
                                                                                     TShiftState, bool&) {
  // The mask is editable only when the layout is not internal (USO_INTERNO is not 1) and either
  // the field row allows editing ("S") or the layout's FORMATO is "F". The rule is checked again
  // on each click, because it depends on the clicked row.
  const bool editavel = MainTable->FieldByName("USO_INTERNO")->AsInteger() != 1 &&
                        (Q_CamposSelecionados->FieldByName("PERMITE_EDICAO")->AsString() == "S" ||
                         MainTable->FieldByName("FORMATO")->AsString() == "F");
  cxGridDBTableViewSelecionado->GetColumnByFieldName("FORMATO")->Options().Editing = editavel;
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::cxGridDBTableViewSelecionadoColumn2PropertiesEditValueChanged(TObject*) {
  // A changed mask is posted right away, and AfterPost then writes it, so each mask edit is stored
  // immediately.
  if (Editando(*Q_CamposSelecionados))
    Q_CamposSelecionados->Post();
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::cxGridDBTableViewSelecionadoColumn2PropertiesNewLookupDisplayText(
    TObject*, const std::string& Text) {
  const std::string campo = Q_CamposSelecionados->FieldByName("CAMPO")->AsString();
  const char* recusa = nullptr;
  // For BRANCOS, any '0' refuses the mask, because a text containing '0' is never all 'X'. "XX0"
  // is refused, while "99" and an empty mask pass. ZEROS is checked the same way with 'X' and '0'.
  if (campo == "BRANCOS" && Text.find('0') != std::string::npos && !SomenteCom(Text, 'X'))
    recusa = "Campo \"Brancos\" somente podem ser preenchidos com X.";
  else if (campo == "ZEROS" && Text.find('X') != std::string::npos && !SomenteCom(Text, '0'))
    recusa = "Campo \"Zeros\" somente podem ser preenchidos com 0.";
  if (recusa == nullptr)
    return;
  // The typed mask is dropped before the message, so the row keeps its stored value.
  if (Editando(*Q_CamposSelecionados))
    Q_CamposSelecionados->Cancel();
  Recusa(recusa, mtInformation);
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::Q_CamposSelecionadosAfterPost(TDataSet*) {
  // Every post of a field row is applied at once. A refused change is dropped from the cache, and
  // the exception goes to the caller.
  AplicaCampos(*Q_CamposSelecionados);
}

} // namespace kelda
