#pragma once
// The base of the record-editing dialogs: a browse list hands over its query and calls one of the record
// operations (insert, change, view, delete); the dialog edits the list's current row in place and saves it
// by applying the query's cached updates inside a transaction. The user's missing rights come from the
// database; without the right to change, the dialog opens read-only.

#include "platform/sys/export.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

#include <array>
#include <functional>
#include <string>

namespace kelda {

class TColumn;
class TMenuItem;
class TPanel;
class TBevel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolBar;
class TsiLang;

// The user's missing rights, from kelda.pkg_kelda (a flag is true when its column is 1).
struct TDireitosUsuario {
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
};
TDireitosUsuario LeDireitosUsuario();

// A component switched off by the read-only display, with what it had before.
struct TSavedObject {
  TComponent* SavedObject = nullptr;
  std::string SavedClass;
  bool Enabled = false;
  bool ReadOnly = false;
  TNotifyEvent OnShow;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
};

class KELDA_EXPORT TF_DetailGrid5 : public TForm {
public:
  explicit TF_DetailGrid5(TComponent* AOwner);
  const char* ClassName() const override { return "TF_DetailGrid5"; }

  // Design.
  TPanel* Panel_ToolBar;
  TPanel* Panel_TopToolBar;
  TToolBar* ToolBar1;
  TBevel* Bevel_Panel;
  TSpeedButton* B_Novo;
  TSpeedButton* B_Grava;
  TSpeedButton* B_Sair;
  TPopupMenu* PopupMenu1;
  TMenuItem* Novo1;
  TMenuItem* Grava1;
  TMenuItem* Sair1;
  TPopupMenu* PopupMenu2;
  TMenuItem* Adiciona1;
  TMenuItem* Modifica1;
  TMenuItem* Exclui1;
  TsiLang* siLang_F_DetailGrid5;

  // The query being edited; the list owns it.
  TQuery* MainTable = nullptr;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  TWinControl* FirstTabField = nullptr;
  // Called inside the transaction just before its commit: true after a delete, false after a save.
  std::function<void(bool)> OnCommit;
  std::function<void()> OnCancel;

  static constexpr int MaxSavedObjects = 513;
  bool SaveObjectsNow = false;
  std::array<TSavedObject, MaxSavedObjects> SavedObjects;
  int SavedObjectsCount = 0;

  // Record operations; the argument is the caller's query variable.
  virtual void NovoRegistro(TQuery*& MTable);
  virtual void AlteraRegistro(TQuery*& MTable);
  virtual void ConsultaRegistro(TQuery*& MTable);
  // Pergunta false takes Retorno (mrYes deletes) as the answer instead of asking.
  virtual void ExcluiRegistro(TQuery*& MTable, bool Pergunta, int Retorno);

  // Working operations.
  virtual void Novo();
  virtual void Altera();
  virtual void Cancela();
  virtual void Grava();
  virtual void ExecutaOnExit();

  // Handlers bound by the design.
  virtual void FormCreate(TObject* Sender);
  virtual void FormShow(TObject* Sender);
  virtual void FormActivate(TObject* Sender);
  virtual void FormClose(TObject* Sender, TCloseAction& Action);
  virtual void FormKeyPress(TObject* Sender, TChar& Key);
  virtual void B_NovoClick(TObject* Sender);
  virtual void B_GravaClick(TObject* Sender);
  virtual void B_SairClick(TObject* Sender);
  virtual void Novo1Click(TObject* Sender);
  virtual void Grava1Click(TObject* Sender);
  virtual void Sair1Click(TObject* Sender);
  virtual void CliqueTitulo(TColumn* Column);

protected:
  // Gives back what the read-only display (and the missing insert right) switched off.
  void RestauraObjetos();
  // Records the component's state (once: the first state recorded is the one given back) and switches it off.
  void DesativaObjeto(TComponent* component);
  void LeDireitos();
  void CancelaPendente();
};

} // namespace kelda
