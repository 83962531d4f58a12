/*
 * Base of the record-editing dialogs: a list hands its query to NovoRegistro, AlteraRegistro,
 * ConsultaRegistro or ExcluiRegistro, which put MainTable into the needed state and show the
 * dialog modally. Saves and deletes go through AplicaNaTransacao, which makes the change, applies
 * the cached updates, runs OnCommit and commits, and on failure puts the record back. Without the
 * update right, FormActivate switches off the tool bar, menus and grids and records their old
 * state in SavedObjects. Slot 0 holds the form's OnShow, and RestauraObjetos gives everything
 * back.
 */
#include "framework/C_DetailGrid5.h"
#include "platform/sys/scope.h"

#include "framework/U_ClausulasSql.h"
#include "framework/U_Componentes.h"
#include "framework/U_PesquisaSql.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/silang.h"
#include "platform/vcl/stdctrls.h"

#include <cstring>

namespace kelda {

TDireitosUsuario LeDireitosUsuario() {
  // NVL turns a null from the package into 0, so only a 1 marks a right as missing.
  auto query =
      NovaConsulta({"SELECT NVL(kelda.pkg_kelda.get_NO_INSERT,0) NO_INSERT, NVL(kelda.pkg_kelda.get_NO_UPDATE,0) "
                    "NO_UPDATE, NVL(kelda.pkg_kelda.get_NO_DELETE,0) NO_DELETE from DUAL"});
  query->Open();
  TDireitosUsuario direitos;
  direitos.NO_Insert = query->FieldByName("NO_INSERT")->AsInteger() == 1;
  direitos.NO_Update = query->FieldByName("NO_UPDATE")->AsInteger() == 1;
  direitos.NO_Delete = query->FieldByName("NO_DELETE")->AsInteger() == 1;
  query->Close();
  return direitos;
}

namespace {

// Makes the change, sends the table's pending updates and runs the commit hook (told whether it was a
// delete) in one transaction. On an error the transaction is rolled back and `restaura` puts the form back
// into its working state; the error of the change is the one the user must see.
void AplicaNaTransacao(TQuery& tabela, const std::function<void()>& altera, const std::function<void(bool)>& aoGravar,
                       bool exclusao, const std::function<void()>& restaura) {
  // An open transaction is joined rather than started, and this call then commits or rolls it back
  // too.
  TDatabase* banco = tabela.Database();
  // A save refused (another session writing, a check of the database) leaves the record as it was before it: in
  // edit with what was typed, and nothing of it taken for a change waiting in the cache.
  const TDataSet::TEditMark antes = tabela.MarkEdit();
  try {
    if (!banco->InTransaction())
      banco->StartTransaction();
    altera();
    tabela.ApplyUpdates();
    aoGravar(exclusao);
    if (banco->InTransaction())
      banco->Commit();
  } catch (...) {
    if (banco->InTransaction())
      banco->Rollback();
    try {
      if (!tabela.RestoreEdit(antes))
        restaura();
    } catch (...) {
    }
    // The restoring errors are swallowed above so that this rethrow passes on the change's own
    // error.
    throw;
  }
  // The cache is cleared only after the commit has gone through; on an error it keeps the updates
  // for the next try.
  tabela.CommitUpdates();
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(TComponent* AOwner) : TForm(AOwner) {
  SetName("F_DetailGrid5");
  SetCaption("F_DetailGrid5");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  // Key preview lets FormKeyPress see Enter before the focused control does.
  SetKeyPreview(true);
  SetWidth(525);
  SetHeight(347);
  Font().Name = "MS Sans Serif";
  Font().Size = 8;

  Panel_ToolBar = NovoPainelBarra(this, this);
  std::tie(Panel_TopToolBar, ToolBar1, Bevel_Panel) = MontaBarraFerramentas(this, Panel_ToolBar);

  B_Novo = BotaoBarra(this, ToolBar1, "B_Novo", "&Novo", "Gravar e inserir um registro");
  B_Grava = BotaoBarra(this, ToolBar1, "B_Grava", "&Grava", "Gravar e fechar a tela");
  B_Sair = BotaoBarra(this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela");

  PopupMenu1 = NovoComponente<TPopupMenu>(this, nullptr, "PopupMenu1");
  Novo1 = PopupMenu1->AddItem("Novo1", "&Novo", TextToShortCut("Ins"));
  Grava1 = PopupMenu1->AddItem("Grava1", "&Grava", TextToShortCut("Ctrl+S"));
  Sair1 = PopupMenu1->AddItem("Sair1", "&Sair", TextToShortCut("Esc"));
  SetPopupMenu(PopupMenu1);

  PopupMenu2 = NovoComponente<TPopupMenu>(this, nullptr, "PopupMenu2");
  Adiciona1 = PopupMenu2->AddItem("Adiciona1", "&Adiciona", TextToShortCut("Ins"));
  Modifica1 = PopupMenu2->AddItem("Modifica1", "&Modifica", ShortCut(VK_RETURN, 0));
  Exclui1 = PopupMenu2->AddItem("Exclui1", "&Exclui", TextToShortCut("Ctrl+Del"));

  siLang_F_DetailGrid5 = NovoComponente<TsiLang>(this, nullptr, "siLang_F_DetailGrid5");
  siLang_F_DetailGrid5->AddString("IDS_0",
                                  {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
  siLang_F_DetailGrid5->AddString(
      "IDS_1", {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"});

  B_Novo->OnClick = [this](TObject* Sender) { B_NovoClick(Sender); };
  B_Grava->OnClick = [this](TObject* Sender) { B_GravaClick(Sender); };
  B_Sair->OnClick = [this](TObject* Sender) { B_SairClick(Sender); };
  Novo1->OnClick = [this](TObject* Sender) { Novo1Click(Sender); };
  Grava1->OnClick = [this](TObject* Sender) { Grava1Click(Sender); };
  Sair1->OnClick = [this](TObject* Sender) { Sair1Click(Sender); };
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  OnKeyPress = [this](TObject* Sender, TChar& Key) { FormKeyPress(Sender, Key); };
}

// ---- rights and the saved-objects table -------------------------------------------------------------------

void TF_DetailGrid5::LeDireitos() {
  const TDireitosUsuario direitos = LeDireitosUsuario();
  NO_Insert = direitos.NO_Insert;
  NO_Update = direitos.NO_Update;
  NO_Delete = direitos.NO_Delete;
}

// Slot 0 is the form's own entry, so the search starts at 1 and callers must fill slot 0 before
// the first call. That leaves 512 slots for controls.
void TF_DetailGrid5::DesativaObjeto(TComponent* component) {
  const std::string classe = component->ClassName();
  bool gravado = false;
  for (int i = 1; i < SavedObjectsCount && !gravado; ++i)
    gravado = SavedObjects[static_cast<std::size_t>(i)].SavedObject == component;
  // A component already recorded keeps its first state. For example, B_Novo switched off for a
  // missing insert right and again by FormActivate is given back as it was before either call.
  if (!gravado) {
    if (SavedObjectsCount >= MaxSavedObjects)
      throw EListError("F_DetailGrid5: mais de 512 controles para desativar");
    TSavedObject& entrada = SavedObjects[static_cast<std::size_t>(SavedObjectsCount++)];
    entrada = TSavedObject{};
    entrada.SavedObject = component;
    entrada.SavedClass = classe;
    if (auto* botao = dynamic_cast<TSpeedButton*>(component))
      entrada.Enabled = botao->Enabled();
    else if (auto* item = dynamic_cast<TMenuItem*>(component))
      entrada.Enabled = item->Enabled();
    else if (auto* grade = dynamic_cast<TDBGrid*>(component))
      entrada.ReadOnly = grade->ReadOnly();
  }
  if (auto* botao = dynamic_cast<TSpeedButton*>(component))
    botao->SetEnabled(false);
  else if (auto* item = dynamic_cast<TMenuItem*>(component))
    item->SetEnabled(false);
  else if (auto* grade = dynamic_cast<TDBGrid*>(component))
    grade->SetReadOnly(true);
}

// Switching happens by the saved class name, so each entry must have been recorded by
// DesativaObjeto.
void TF_DetailGrid5::RestauraObjetos() {
  if (SavedObjectsCount == 0)
    return;
  // FormActivate parked the form's OnShow in slot 0 and cleared it; it is put back first.
  OnShow = SavedObjects[0].OnShow;
  for (int i = 1; i < SavedObjectsCount; ++i) {
    TSavedObject& entrada = SavedObjects[static_cast<std::size_t>(i)];
    if (entrada.SavedClass == "TSpeedButton")
      static_cast<TSpeedButton*>(entrada.SavedObject)->SetEnabled(entrada.Enabled);
    else if (entrada.SavedClass == "TMenuItem")
      static_cast<TMenuItem*>(entrada.SavedObject)->SetEnabled(entrada.Enabled);
    else if (entrada.SavedClass == "TDBGrid")
      static_cast<TDBGrid*>(entrada.SavedObject)->SetReadOnly(entrada.ReadOnly);
    entrada = TSavedObject{};
  }
  SavedObjects[0] = TSavedObject{};
  SavedObjectsCount = 0;
}

void TF_DetailGrid5::CancelaPendente() {
  if (EmEdicao(MainTable))
    MainTable->Cancel();
}

// ---- record operations ------------------------------------------------------------------------------------

void TF_DetailGrid5::NovoRegistro(TQuery*& MTable) {
  // Insert always starts from a fully working dialog: RestauraObjetos gives back whatever an
  // earlier read-only display switched off.
  MainTable = MTable;
  LeDireitos();
  RestauraObjetos();
  SaveObjectsNow = false;
  Novo();
  ShowModal();
  // Leaving by Sair or a refused save must not leave the list's row half inserted in the dataset.
  CancelaPendente();
}

void TF_DetailGrid5::AlteraRegistro(TQuery*& MTable) {
  MainTable = MTable;
  LeDireitos();
  // An earlier read-only display left OnShow parked in slot 0; it is taken back so the dialog
  // focuses its first field again.
  if (!OnShow && SavedObjectsCount > 0)
    OnShow = SavedObjects[0].OnShow;
  // With no update right, FormActivate will switch the dialog to read-only once it is shown.
  SaveObjectsNow = NO_Update;
  if (NO_Insert) {
    // Without the right to insert, the change dialog must not offer "save and insert another".
    if (SavedObjectsCount == 0) {
      // Slot 0 must hold the form's entry before DesativaObjeto records anything at slot 1 and up.
      SavedObjects[0] = TSavedObject{};
      SavedObjects[0].SavedObject = this;
      SavedObjects[0].OnShow = OnShow;
      SavedObjectsCount = 1;
    }
    DesativaObjeto(B_Novo);
    DesativaObjeto(Novo1);
  }
  Altera();
  ShowModal();
  CancelaPendente();
}

// Viewing puts the record in no edit state, and only the save and insert commands are switched
// off.
void TF_DetailGrid5::ConsultaRegistro(TQuery*& MTable) {
  MainTable = MTable;
  const bool estados[] = {B_Grava->Enabled(), B_Novo->Enabled(), Grava1->Enabled(), Novo1->Enabled()};
  B_Grava->SetEnabled(false);
  B_Novo->SetEnabled(false);
  Grava1->SetEnabled(false);
  Novo1->SetEnabled(false);
  auto devolve = [&] {
    B_Grava->SetEnabled(estados[0]);
    B_Novo->SetEnabled(estados[1]);
    Grava1->SetEnabled(estados[2]);
    Novo1->SetEnabled(estados[3]);
  };
  // The four states are given back even if the modal dialog raises.
  TryFinally([this] { ShowModal(); }, devolve);
}

void TF_DetailGrid5::ExcluiRegistro(TQuery*& MTable, bool Pergunta, int Retorno) {
  // When asking, only the user's Yes deletes; otherwise the caller's Retorno decides.
  const int resposta = Pergunta
                           ? MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_0", "Deseja excluir registro?"),
                                        mtConfirmation, mbYesNo)
                           : Retorno;
  if (resposta != mrYes)
    return;
  // MainTable is taken only once the deletion is confirmed, so a No leaves the dialog's earlier
  // query in place.
  MainTable = MTable;
  AplicaNaTransacao(
      *MainTable, [this] { MainTable->Delete(); }, OnCommit, true, [this] { Cancela(); });
}

// ---- working operations -----------------------------------------------------------------------------------

void TF_DetailGrid5::Novo() {
  MainTable->Insert();
}

void TF_DetailGrid5::Altera() {
  MainTable->Edit();
}

void TF_DetailGrid5::Cancela() {
  MainTable->CancelUpdates();
}

void TF_DetailGrid5::Grava() {
  AplicaNaTransacao(
      *MainTable,
      [this] {
        // A record already posted, or never edited, is only applied.
        if (EmEdicao(MainTable))
          MainTable->Post();
      },
      OnCommit, false, [this] { Altera(); });
}

// Runs the active data edit's OnExit handler exactly once before a save or close.
void TF_DetailGrid5::ExecutaOnExit() {
  TWinControl* controle = ActiveControl();
  auto* edit = dynamic_cast<TDBEdit*>(controle);
  TNotifyEvent saida;
  if (edit != nullptr)
    std::swap(saida, edit->OnExit);
  // Handler and focus are given back even when the handler raises, for example on a value it
  // rejects.
  auto devolve = [&] {
    if (edit != nullptr)
      edit->OnExit = saida;
    if (controle != nullptr && controle->CanFocus())
      controle->SetFocus();
  };
  TryFinally(
      [&] {
        DefocusControl();
        if (edit != nullptr && saida)
          saida(edit);
      },
      devolve);
}

// ---- handlers ---------------------------------------------------------------------------------------------

void TF_DetailGrid5::FormCreate(TObject*) {
  // Empty hooks by default, so AplicaNaTransacao can call OnCommit without a check.
  OnCommit = [](bool) {};
  OnCancel = [] {};
  // The control focused at creation becomes the field FormShow returns to.
  FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(TObject*) {
  if (FirstTabField != nullptr && FirstTabField->CanFocus())
    FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(TObject*) {
  // Only set by AlteraRegistro without the update right, and cleared at the end, so the switch-off
  // runs once per call.
  if (!SaveObjectsNow)
    return;
  SetVisible(true);
  SavedObjects[0] = TSavedObject{};
  SavedObjects[0].SavedObject = this;
  SavedObjects[0].OnShow = std::move(OnShow);
  OnShow = nullptr;
  // A count already above 1 (B_Novo and Novo1 from AlteraRegistro) is kept, not reset.
  if (SavedObjectsCount == 0)
    SavedObjectsCount = 1;
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* componente = Components(i);
    const char* classe = componente->ClassName();
    // Matching is by exact class name. B_Sair and Sair1 stay enabled so the user can still leave.
    if ((std::strcmp(classe, "TSpeedButton") == 0 && componente != B_Sair) ||
        (std::strcmp(classe, "TMenuItem") == 0 && componente != Sair1) || std::strcmp(classe, "TDBGrid") == 0)
      DesativaObjeto(componente);
  }
  SaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(TObject*, TCloseAction& Action) {
  // A read-only dialog never asks to save.
  if (MainTable == nullptr || NO_Update)
    return;
  // Runs OnExit on the field being edited so that the last value typed counts in the check below.
  if (EmEdicao(MainTable))
    ExecutaOnExit();
  // Asks only when the query caches its updates and something is pending or the current record
  // differs.
  if (!MainTable->CachedUpdates() || !(MainTable->UpdatesPending() || RegistroAlterado(MainTable)))
    return;
  const std::string pergunta =
      siLang_F_DetailGrid5->GetTextOrDefault("IDS_1", "Dados alterados. Deseja gravar o registro?");
  switch (MessageDlg(pergunta, mtConfirmation, mbYesNoCancel)) {
  case mrYes:
    Grava();
    break;
  case mrNo:
    Cancela();
    break;
  default:
    // Cancel keeps the dialog open with the record still as typed.
    Action = caNone;
  }
}

void TF_DetailGrid5::FormKeyPress(TObject*, TChar& Key) {
  // Only Enter (13) is handled.
  if (Key != 13)
    return;
  TWinControl* ativo = ActiveControl();
  if (auto* grade = dynamic_cast<TDBGrid*>(ativo)) {
    const int proxima = grade->SelectedIndex() + 1;
    // The grid moves to its next column and wraps. For example, with 3 columns and index 2, index
    // 3 is not below 3, so it goes back to 0.
    grade->SetSelectedIndex(proxima < grade->ColumnCount() ? proxima : 0);
    return;
  }
  // A multi-line box keeps Enter for a new line.
  if (dynamic_cast<TMemo*>(ativo) != nullptr)
    return;
  // Swallowing the key stops the beep and the default button; the focus moves to the next control
  // instead.
  Key = 0;
  Perform(WM_NEXTDLGCTL, 0, 0);
}

void TF_DetailGrid5::B_NovoClick(TObject*) {
  ExecutaOnExit();
  Grava();
  Novo();
  // OnShow is called again so the new record starts at the first field; it is skipped while parked
  // by the read-only display.
  if (OnShow)
    OnShow(this);
}

void TF_DetailGrid5::B_GravaClick(TObject*) {
  ExecutaOnExit();
  Grava();
  Close();
}

void TF_DetailGrid5::B_SairClick(TObject*) {
  Close();
}

void TF_DetailGrid5::Novo1Click(TObject*) {
  B_Novo->Click();
}

void TF_DetailGrid5::Grava1Click(TObject*) {
  B_Grava->Click();
}

void TF_DetailGrid5::Sair1Click(TObject*) {
  B_Sair->Click();
}

void TF_DetailGrid5::CliqueTitulo(TColumn* Column) {
  TCursorGuard cursor(crHourGlass);
  // Only a grid fed by a query can be sorted; any other dataset leaves the click without effect.
  auto* query = dynamic_cast<TQuery*>(Column->Grid()->DataSet());
  if (query == nullptr)
    return;
  OrdenaConsulta(*query, Column->FieldName(), clausulas::MarcaWhereNaOrdem::SemOrderBy);
}

} // namespace kelda
