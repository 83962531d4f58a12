/*
 * The list screen of product imports: a read-only grid over the import rows, one line per document
 * of their items, with each row's text coloured by status. Buttons hand the current row to the
 * detail screen for new, change and delete. The constructor builds the controls from the Desenho
 * table, writes MainTable's update statements and hooks the grid and dataset events; FormCreate
 * creates the detail screen, whose commits link the receiving order. PreparaImportacao stores the
 * import data that B_LocalizaClick, the insert and post events and VinculaOrdem read, so it must
 * be called before them. Cancel and delete are refused unless the import is pending or divergent.
 */
#include "receiving/import/U_OrdemRecebimentoImportarProduto.h"

#include "framework/U_RotinasBanco.h"
#include "platform/classes/owned.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/grid/cxgrid.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form_design.h"
#include "platform/vcl/menus.h"
#include "receiving/import/U_ImportacaoProdutoSql.h"
#include "receiving/import/U_OrdemRecebimentoImportarProdutoDetalhe.h"

namespace kelda {

namespace {

using namespace importacao_produto;
using F = TF_OrdemRecebimentoImportarProduto;

// One column of the list grid: its caption, the dataset field it shows, and whether it is visible.
struct TColunaLista {
  const char* Caption;
  const char* Campo;
  bool Visivel = true;
};
// The grid's columns, in this order. FormShow lists these captions in cmbCampo, where index 1 is
// Documento. STATUS stays hidden but present, because the cell drawing reads its text by field
// name.
inline constexpr TColunaLista ColunasLista[] = {
    {"Código", "ID_IMPORTACAO_PRODUTO"},
    {"Documento", "NUMERO_DOCUMENTO"},
    {"Série", "SERIE"},
    {"Empresa", "CODIGO_EMPRESA"},
    {"Descrição", "RAZAO_SOCIAL_EMPRESA"},
    {"Fornecedor", "CODIGO_FORNECEDOR"},
    {"Descrição", "RAZAO_SOCIAL_FORNECEDOR"},
    {"Data Criação", "DATA_CRIACAO"},
    {"Usuário Criação", "USUARIO_CRIACAO"},
    {"Data Importação", "DATA_IMPORTACAO"},
    {"Usuário Processamento", "USUARIO_PROCESSAMENTO"},
    {"STATUS", "STATUS", false},
};

// The selected row's background (#0A246A) and the status colours of the others.
constexpr TColor CorSelecao = static_cast<TColor>(6956042);
// Purple, used both for the Divergente checkbox and for the text of divergent rows.
constexpr TColor CorDivergente = static_cast<TColor>(0x800080);

// Called while the Desenho table adjusts the view. The view's owner must be the form, or the
// reference cast throws. Each column is named after the view plus its field, such as
// cxGridPrincipalDBTableViewSERIE. Editing, inserting and deleting in the grid are off, so every
// change goes through the buttons.
void MontaGrade(TcxGridDBTableView& view) {
  auto& form = dynamic_cast<F&>(*view.Owner());
  form.cxGridPrincipal->AddLevel(&view);
  view.DataController().SetDataSource(form.DS_MainTable);
  view.OptionsData().Editing = false;
  view.OptionsData().Inserting = false;
  view.OptionsData().Deleting = false;
  view.OptionsView().GroupByBox = false;
  view.OptionsSelection().CellSelect = false;
  for (const TColunaLista& coluna : ColunasLista) {
    TcxGridDBColumn* c = view.CreateColumn();
    c->SetName(std::string("cxGridPrincipalDBTableView") + coluna.Campo);
    c->SetCaption(coluna.Caption);
    c->SetFieldName(coluna.Campo);
    c->SetVisible(coluna.Visivel);
  }
}

// The lookup shows the bracketed company label and returns its code, which is 0 for all companies.
void ListaEmpresas(TDBLookupComboBox& combo) {
  auto& form = dynamic_cast<F&>(*combo.Owner());
  combo.SetListSource(form.DS_Empresa);
  combo.SetKeyField("CODIGO_EMPRESA");
  combo.SetListField("RAZAO_SOCIAL");
}

inline constexpr const char* Operadores[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

// Read by ConstroiDesenho in the constructor. MainTable gets the list's SQL, the filter controls
// sit on pnlFiltro at their bounds, and the grid view and company combo are finished by their
// Ajusta callbacks.
inline constexpr TComponenteDesenho Desenho[] = {
    {.Nome = "MainTable", .Linhas = SqlLista},
    {.Nome = "B_Print", .Visible = false},
    {.Classe = Membro<&F::Q_Empresa>, .Nome = "Q_Empresa", .DatabaseName = "Data_Base", .Linhas = SqlEmpresa},
    {.Classe = Membro<&F::DS_Empresa>, .Nome = "DS_Empresa", .DataSet = "Q_Empresa"},
    {.Classe = Membro<&F::pnlFiltro>, .Nome = "pnlFiltro", .Limites = TLimites{0, 37, 1000, 49}},
    {.Classe = Membro<&F::lblEmpresa>,
     .Nome = "lblEmpresa",
     .Pai = "pnlFiltro",
     .Limites = TLimites{8, 4, 45, 13},
     .Caption = "Empresa"},
    {.Classe = Membro<&F::cmbEmpresa>,
     .Nome = "cmbEmpresa",
     .Pai = "pnlFiltro",
     .Limites = TLimites{8, 20, 260, 21},
     .Ajuste = Ajusta<TDBLookupComboBox, ListaEmpresas>},
    {.Classe = Membro<&F::lblSituacao>,
     .Nome = "lblSituacao",
     .Pai = "pnlFiltro",
     .Limites = TLimites{276, 4, 50, 13},
     .Caption = "Situação"},
    {.Classe = Membro<&F::ckbPendentes>,
     .Nome = "ckbPendentes",
     .Pai = "pnlFiltro",
     .Limites = TLimites{276, 20, 75, 17},
     .Caption = "Pendentes",
     .Checked = true},
    {.Classe = Membro<&F::ckbImportado>,
     .Nome = "ckbImportado",
     .Pai = "pnlFiltro",
     .Limites = TLimites{352, 20, 75, 17},
     .Caption = "Importado",
     .Fonte = TFonteDesenho{.Cor = clBlue}},
    {.Classe = Membro<&F::ckbDivergente>,
     .Nome = "ckbDivergente",
     .Pai = "pnlFiltro",
     .Limites = TLimites{428, 20, 75, 17},
     .Caption = "Divergente",
     .Fonte = TFonteDesenho{.Cor = CorDivergente},
     .Checked = true},
    {.Classe = Membro<&F::ckbCancelados>,
     .Nome = "ckbCancelados",
     .Pai = "pnlFiltro",
     .Limites = TLimites{504, 20, 75, 17},
     .Caption = "Cancelados",
     .Fonte = TFonteDesenho{.Cor = clRed}},
    {.Classe = Membro<&F::lblCampo>,
     .Nome = "lblCampo",
     .Pai = "pnlFiltro",
     .Limites = TLimites{584, 4, 40, 13},
     .Caption = "&Campo"},
    {.Classe = Membro<&F::cmbCampo>, .Nome = "cmbCampo", .Pai = "pnlFiltro", .Limites = TLimites{584, 20, 130, 21}},
    {.Classe = Membro<&F::lblOperador>,
     .Nome = "lblOperador",
     .Pai = "pnlFiltro",
     .Limites = TLimites{720, 4, 50, 13},
     .Caption = "&Operador"},
    {.Classe = Membro<&F::cmbOperador>,
     .Nome = "cmbOperador",
     .Pai = "pnlFiltro",
     .Limites = TLimites{720, 20, 90, 21},
     .Linhas = Operadores},
    {.Classe = Membro<&F::lblConteudo>,
     .Nome = "lblConteudo",
     .Pai = "pnlFiltro",
     .Limites = TLimites{816, 4, 50, 13},
     .Caption = "Co&nteúdo"},
    {.Classe = Membro<&F::edtConteudo>,
     .Nome = "edtConteudo",
     .Pai = "pnlFiltro",
     .Limites = TLimites{816, 20, 170, 21},
     .CharCase = TEditCharCase::ecUpperCase},
    {.Classe = Membro<&F::cxGridPrincipal>, .Nome = "cxGridPrincipal", .Limites = TLimites{0, 86, 1000, 480}},
    {.Classe = Membro<&F::cxGridPrincipalDBTableView>,
     .Nome = "cxGridPrincipalDBTableView",
     .Ajuste = Ajusta<TcxGridDBTableView, MontaGrade>},
};

// Builds the three lists from ColunasGravadas, adding a separator only once a list is non-empty.
// For the first two columns, nomes is ID_IMPORTACAO_PRODUTO, DATA_CRIACAO and valores is
// :ID_IMPORTACAO_PRODUTO, :DATA_CRIACAO.
void EscreveAtualizacoes(TUpdateSQL& atualizacao) {
  std::string sets, nomes, valores;
  for (const char* c : ColunasGravadas) {
    nomes += (nomes.empty() ? "" : ", ") + std::string(c);
    valores += (valores.empty() ? ":" : ", :") + std::string(c);
    sets += (sets.empty() ? "" : ",\n       ") + std::string(c) + " = :" + c;
  }
  // In the update's checks, a null status compares as '-' and a null romaneio as -1, so two nulls
  // match. A stored 'D' against an old 'P' both become 'P', so the row is written; a stored 'I'
  // against an old 'P' updates no row.
  const std::string tabela = "KELDA_VEN.IMPORTACAO_PRODUTO";
  // The row is written only as this screen read it: a status or romaneio another session's processing gave it
  // is never overwritten by a copy read before (the update then fails and the screen keeps its changes). Pending
  // and divergent count as one: both are an import not processed, which another clerk's refused file may have
  // turned from one into the other.
  atualizacao.ModifySQL()->SetText("UPDATE " + tabela + "\n   SET " + sets +
                                   "\n WHERE ID_IMPORTACAO_PRODUTO = :OLD_ID_IMPORTACAO_PRODUTO"
                                   "\n   AND DECODE(NVL(STATUS, '-'), 'D', 'P', NVL(STATUS, '-')) ="
                                   " DECODE(NVL(:OLD_STATUS, '-'), 'D', 'P', NVL(:OLD_STATUS, '-'))"
                                   "\n   AND NVL(SEQUENCIAL_ROMANEIO, -1) = NVL(:OLD_SEQUENCIAL_ROMANEIO, -1)");
  atualizacao.InsertSQL()->SetText("INSERT INTO " + tabela + " (" + nomes + ")\nVALUES (" + valores + ")");
  // The delete is keyed on the old id alone; MainTableBeforeDelete enforces the status rule for it
  // on the cached row.
  atualizacao.DeleteSQL()->SetText("DELETE FROM " + tabela +
                                   " WHERE ID_IMPORTACAO_PRODUTO = :OLD_ID_IMPORTACAO_PRODUTO");
}

// True only for 'D' or 'P'; any other status, including an empty one, gives false.
bool PendenteOuDivergente(const TDataSet& tabela) {
  const std::string status = tabela.FieldByName("STATUS")->AsString();
  return status == "D" || status == "P";
}

} // namespace

TF_OrdemRecebimentoImportarProduto::TF_OrdemRecebimentoImportarProduto(TComponent* AOwner) : TF_EntryGrid5(AOwner) {
  SetName("F_OrdemRecebimentoImportarProduto");
  SetCaption("Importação de Produtos");
  SetWidth(1000);
  SetHeight(600);
  // Builds every component named in Desenho; the grid view hooked below exists only after this
  // call.
  ConstroiDesenho(*this, Desenho);
  Imprime1->SetVisible(false);
  cxGridTV = cxGridPrincipalDBTableView;
  // The inherited filter button is relabelled as the cancel action.
  B_Filtro->SetCaption("&Cancelar");
  B_Filtro->SetHint("Cancelar o Registro Selecionado");
  EscreveAtualizacoes(*UPD_MainTable);

  B_Novo->OnClick = [this](TObject* Sender) { B_NovoClick(Sender); };
  // A double click in the grid opens the selected import for change, as the change button does.
  cxGridPrincipalDBTableView->OnDblClick = [this](TObject* Sender) { B_AlteraClick(Sender); };
  cxGridPrincipalDBTableView->OnCustomDrawCell = [this](TObject* Sender, TcxGridCellDraw& Cell, bool& Done) {
    cxGridPrincipalDBTableViewCustomDrawCell(Sender, Cell, Done);
  };
  MainTable->AfterInsert = [this](TDataSet* DataSet) { MainTableAfterInsert(DataSet); };
  MainTable->BeforePost = [this](TDataSet* DataSet) { MainTableBeforePost(DataSet); };
  MainTable->BeforeDelete = [this](TDataSet* DataSet) { MainTableBeforeDelete(DataSet); };
}

void TF_OrdemRecebimentoImportarProduto::FormCreate(TObject* Sender) {
  TF_EntryGrid5::FormCreate(Sender);
  // Owned by this form and freed in FormDestroy.
  F_OrdemRecebimentoImportarProdutoDetalhe = Create<TF_OrdemRecebimentoImportarProdutoDetalhe>(this);
  // An import made for a receiving order is never stored without the order knowing it: a refused link
  // refuses the save.
  F_OrdemRecebimentoImportarProdutoDetalhe->OnCommit = [this](bool Exclusao) {
    // OnCommit passes true for a delete; only other commits link the receiving order.
    if (!Exclusao)
      VinculaOrdem();
  };
}

void TF_OrdemRecebimentoImportarProduto::VinculaOrdem() {
  // Does nothing unless the import came from a receiving order (origem R) with a positive
  // reception id. The update finds no row when the order holds another import, or when the order
  // does not exist. For example, order 55 holding import 10 refuses import 12 with an error naming
  // 55 and 12.
  if (DadosImportacao.origem != "R" || DadosImportacao.id_recepcao_produto <= 0)
    return;
  auto vincula = NovaConsulta();
  // An order that another session linked to an import of its own meanwhile keeps it: this save is refused.
  vincula->SQL()->SetText("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO, "
                          "ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT_ARQUIVO_EXP_REC WHERE ID_RECEPCAO_PRODUTO = "
                          ":ID_RECEPCAO_PRODUTO AND (ID_IMPORTACAO_PRODUTO IS NULL OR ID_IMPORTACAO_PRODUTO = "
                          ":ID_IMPORTACAO_PRODUTO)");
  // Read from MainTable's current row, which must be the saved import. It is bound as it stands
  // and printed as 0 in the error if null.
  const Variant importacao = MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->Value();
  vincula->ParamByName("ID_IMPORTACAO_PRODUTO")->SetValue(importacao);
  vincula->ParamByName("ID_LAYOUT_ARQUIVO_EXP_REC")->SetAsFloat(DadosImportacao.id_layout_arquivo_exp_rec);
  vincula->ParamByName("ID_RECEPCAO_PRODUTO")->SetAsFloat(DadosImportacao.id_recepcao_produto);
  vincula->ExecSQL();
  if (vincula->RowsAffected() == 0)
    throw Exception("ATENÇÃO! A Ordem de Recebimento " + FormatFloat("0", DadosImportacao.id_recepcao_produto) +
                    " já possui outra importação de produtos, gravada em outra sessão.\r\nA importação " +
                    FormatFloat("0", importacao.IsNullOrEmpty() ? 0 : importacao.AsFloat()) +
                    " não foi gravada. Por favor verifique.");
}

// Fills cmbCampo with the grid's captions in column order and selects Documento and Contendo. The
// company query is reopened on each show, and the combo starts on the current company.
void TF_OrdemRecebimentoImportarProduto::FormShow(TObject* Sender) {
  TF_EntryGrid5::FormShow(Sender);
  SetWindowState(TWindowState::wsMaximized);
  cmbCampo->Items().Clear();
  for (int i = 0; i < cxGridPrincipalDBTableView->ColumnCount(); ++i)
    cmbCampo->Items().Add(cxGridPrincipalDBTableView->Columns(i)->Caption());
  cmbCampo->SetItemIndex(1);
  cmbOperador->SetItemIndex(0);
  Q_Empresa->Close();
  Q_Empresa->Open();
  cmbEmpresa->SetKeyValue(EmpresaAtual());
}

void TF_OrdemRecebimentoImportarProduto::FormDestroy(TObject* Sender) {
  TF_EntryGrid5::FormDestroy(Sender);
  // The base's destroy runs first. FreeAndNil also clears the pointer, which MainTableAfterInsert
  // checks.
  FreeAndNil(F_OrdemRecebimentoImportarProdutoDetalhe);
}

// Keeps a copy of the import data for the later events, then gives the detail screen the header of
// a new import (id 0) before it draws it.
void TF_OrdemRecebimentoImportarProduto::PreparaImportacao(const TDadosImportacao& Dados) {
  DadosImportacao = Dados;
  TF_OrdemRecebimentoImportarProdutoDetalhe& tela = *F_OrdemRecebimentoImportarProdutoDetalhe;
  tela.DadosArquivoHeader = {.empresa = Dados.empresa,
                             .fornecedor = Dados.fornecedor,
                             .id_layout_arquivo_exp_rec = Dados.id_layout_arquivo_exp_rec,
                             .id_importacao_produto = 0,
                             .documento = Dados.documento,
                             .serie = Dados.serie};
  tela.montaCabecalhoArquivo();
}

void TF_OrdemRecebimentoImportarProduto::B_LocalizaClick(TObject* Sender) {
  TF_EntryGrid5::B_LocalizaClick(Sender);
  // The block is switched off first, so an earlier call's state never carries over. It is switched
  // on only when an import id is known, and the list then holds that import alone. A company of 0
  // lists every allowed company.
  AlternaBlocosSql(*MainTable, {"CRITERIO-IMPORTADO"}, false);
  MainTable->Close();
  MainTable->ParamByName("CODIGO_EMPRESA")->SetAsFloat(DadosImportacao.empresa);
  if (DadosImportacao.id_importacao_produto != 0) {
    AlternaBlocosSql(*MainTable, {"CRITERIO-IMPORTADO"}, true);
    MainTable->ParamByName("ID_IMPORTACAO_PRODUTO")->SetAsFloat(DadosImportacao.id_importacao_produto);
  }
  // All four status parameters are set to 1, so every status is listed.
  for (const char* status : {"PENDENTES", "IMPORTADOS", "DIVERGENTES", "CANCELADOS"})
    MainTable->ParamByName(status)->SetAsInteger(1);
  MainTable->Open();
}

void TF_OrdemRecebimentoImportarProduto::B_NovoClick(TObject*) {
  F_OrdemRecebimentoImportarProdutoDetalhe->NovoRegistro(MainTable);
}

void TF_OrdemRecebimentoImportarProduto::B_AlteraClick(TObject* Sender) {
  TF_EntryGrid5::B_AlteraClick(Sender);
  F_OrdemRecebimentoImportarProdutoDetalhe->AlteraRegistro(MainTable);
}

void TF_OrdemRecebimentoImportarProduto::B_ExcluiClick(TObject* Sender) {
  TF_EntryGrid5::B_ExcluiClick(Sender);
  F_OrdemRecebimentoImportarProdutoDetalhe->ExcluiRegistro(MainTable, true, 0);
}

// Cancels the selected import. Returns at once when the button is disabled, when the user says no,
// or when the status is neither P nor D.
void TF_OrdemRecebimentoImportarProduto::B_FiltroClick(TObject*) {
  if (!B_Filtro->Enabled())
    return;
  if (MessageDlg("Deseja cancelar o registro selecionado?", mtConfirmation, mbYesNo) != mrYes)
    return;
  if (!PendenteOuDivergente(*MainTable)) {
    MessageDlg("ATENÇÃO! O Cancelamento poderá ser feita somente para registros \"Pendentes\" e \"Divergentes\". "
               "Por favor verifique.",
               mtWarning, {mbOK});
    return;
  }
  MainTable->Edit();
  MainTable->FieldByName("STATUS")->SetAsString("C");
  // The romaneio is kept before the field is cleared, because it is deleted after the save.
  const Variant romaneio = MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->AsVariant();
  MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->Clear();
  MainTable->Post();
  // ApplyUpdates runs the update written in EscreveAtualizacoes. Its old values still carry the
  // romaneio that was read, so a row another session processed meanwhile is not overwritten.
  MainTable->ApplyUpdates();
  MainTable->CommitUpdates();
  // The romaneio is deleted only when there was one, and only after the import no longer refers to
  // it.
  if (!romaneio.IsNullOrEmpty()) {
    auto apaga = NovaConsulta({SqlDeleteRomaneio[0]});
    apaga->ParamByName("SEQUENCIAL_ROMANEIO")->SetValue(romaneio);
    apaga->ExecSQL();
  }
  // Searches again so the grid shows the cancelled status.
  B_LocalizaClick(this);
}

void TF_OrdemRecebimentoImportarProduto::MainTableAfterInsert(TDataSet*) {
  // Each new import takes its id from the sequence and its defaults from DadosImportacao, and
  // starts as pending ('P'). The id is also stored back in DadosImportacao, so a later
  // B_LocalizaClick lists only this import.
  const double id = ProximoSequencial("KELDA_VEN.SQ_IMPORTACAO_PRODUTO");
  MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->SetAsFloat(id);
  MainTable->FieldByName("CODIGO_EMPRESA")->SetAsFloat(DadosImportacao.empresa);
  MainTable->FieldByName("DATA_CRIACAO")->SetValue(Variant::FromDateTime(DataHoraServidor()));
  MainTable->FieldByName("USUARIO_CRIACAO")->SetAsString(UsuarioBanco());
  MainTable->FieldByName("STATUS")->SetAsString("P");
  MainTable->FieldByName("CODIGO_FORNECEDOR")->SetAsFloat(DadosImportacao.fornecedor);
  MainTable->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")->SetAsFloat(DadosImportacao.id_layout_arquivo_exp_rec);
  MainTable->FieldByName("ORIGEM")->SetAsString(DadosImportacao.origem);
  DadosImportacao.id_importacao_produto = id;
  // Skipped when the detail screen does not exist; otherwise its controls are set for a pending
  // import.
  if (F_OrdemRecebimentoImportarProdutoDetalhe != nullptr)
    F_OrdemRecebimentoImportarProdutoDetalhe->habilitaControles('P');
}

void TF_OrdemRecebimentoImportarProduto::MainTableBeforePost(TDataSet*) {
  // On every post, edits included, the layout id is taken again from DadosImportacao. LAYOUT is
  // set to 206 for any origin other than R, and to null for R.
  MainTable->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")->SetAsFloat(DadosImportacao.id_layout_arquivo_exp_rec);
  if (MainTable->FieldByName("ORIGEM")->AsString() != "R")
    MainTable->FieldByName("LAYOUT")->SetAsString("206");
  else
    MainTable->FieldByName("LAYOUT")->Clear();
}

void TF_OrdemRecebimentoImportarProduto::MainTableBeforeDelete(TDataSet*) {
  // A pending or divergent import may be deleted. Any other status shows the warning, and Abort
  // stops the delete.
  if (PendenteOuDivergente(*MainTable))
    return;
  MessageDlg("ATENÇÃO! A Exclusão poderá ser feita somente para registros \"Pendentes\" e \"Divergentes\". Por favor "
             "verifique.",
             mtWarning, {mbOK});
  Abort();
}

void TF_OrdemRecebimentoImportarProduto::cxGridPrincipalDBTableViewCustomDrawCell(TObject*, TcxGridCellDraw& Cell,
                                                                                  bool&) {
  // A selected row is drawn white on CorSelecao, whatever its status.
  if (Cell.Selected) {
    Cell.TextColor = clWhite;
    Cell.Color = CorSelecao;
    return;
  }
  TcxGridDBColumn* status = cxGridPrincipalDBTableView->GetColumnByFieldName("STATUS");
  const std::string valor =
      cxGridPrincipalDBTableView->DataController().DataSet() != nullptr ? status->DisplayText(Cell.Row) : std::string();
  if (valor == "P")
    Cell.TextColor = clBlack;
  else if (valor == "C")
    Cell.TextColor = clRed;
  else if (valor == "I")
    Cell.TextColor = clBlue;
  else if (valor == "D")
    Cell.TextColor = CorDivergente;
}

} // namespace kelda
