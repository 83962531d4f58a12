/*
 * Extends the global form with a flat, bold Sair button on the inherited toolbar and an Esc menu
 * item that clicks it, and it routes the form events to virtual handlers. FormKeyPress turns Enter
 * into a move to the next control, except in grids and memos. FormShow and FormDestroy do nothing
 * here.
 */
#include "framework/C_Single_Form5.h"

#include "framework/U_Componentes.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

namespace kelda {

TF_Single_Form5::TF_Single_Form5(TComponent* AOwner) : TF_Global_Form5(AOwner) {
  SetName("F_Single_Form5");
  SetBorderStyle(bsSizeable);
  Font().Color = clBlack;
  // KeyPreview lets FormKeyPress see each key before the focused control does.
  SetKeyPreview(true);

  B_Sair = NovoComponente<TSpeedButton>(this, ToolBar1, "B_Sair");
  B_Sair->SetCaption("&Sair");
  B_Sair->SetFlat(true);
  B_Sair->SetLayout(TButtonLayout::blGlyphTop);
  B_Sair->Font().Color = clNavy;
  B_Sair->Font().Style = static_cast<unsigned>(fsBold);
  B_Sair->SetHint("Fechar a tela");
  B_Sair->SetShowHint(true);

  PopupMenu3 = NovoComponente<TPopupMenu>(this, nullptr, "PopupMenu3");
  Sair1 = PopupMenu3->AddItem("Sair1", "&Sair", TextToShortCut("Esc"));
  SetPopupMenu(PopupMenu3);

  B_Sair->OnClick = [this](TObject* Sender) { B_SairClick(Sender); };
  Sair1->OnClick = [this](TObject* Sender) { Sair1Click(Sender); };
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnKeyPress = [this](TObject* Sender, TChar& Key) { FormKeyPress(Sender, Key); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
}

void TF_Single_Form5::B_SairClick(TObject*) {
  Close();
}

void TF_Single_Form5::Sair1Click(TObject*) {
  B_Sair->Click();
}

void TF_Single_Form5::FormCreate(TObject*) {
  // The caller's screen repaints before the descendant's own creation work.
  Application->ProcessMessages();
}

void TF_Single_Form5::FormKeyPress(TObject*, TChar& Key) {
  if (Key != 13)
    return;
  TWinControl* active = ActiveControl();
  if (auto* grid = dynamic_cast<TDBGrid*>(active)) {
    // The key goes on to the grid; the selection moves one column right, wrapping to the first.
    int next = grid->SelectedIndex() + 1;
    // For example, with 4 columns the next index after 3 is 4, which is out of range, so the
    // selection goes back to 0.
    grid->SetSelectedIndex(next < grid->ColumnCount() ? next : 0);
    return;
  }
  // A memo keeps Enter for its own line breaks.
  if (dynamic_cast<TMemo*>(active) != nullptr)
    return;
  // Setting Key to 0 stops the control from also receiving Enter. WM_NEXTDLGCTL with both
  // arguments 0 moves focus to the next control in tab order.
  Key = 0;
  Perform(WM_NEXTDLGCTL, 0, 0);
}

void TF_Single_Form5::FormShow(TObject*) {}

void TF_Single_Form5::FormDestroy(TObject*) {}

} // namespace kelda
