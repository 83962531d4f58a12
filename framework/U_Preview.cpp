/*
 * Builds the report preview form in code: a toolbar with exit and print buttons, a pagination
 * group around a numeric page box, a zoom list, a status line, the report viewer, and a popup menu
 * whose items repeat the buttons. Execute gives the report to the viewer and shows the form
 * modally. FormShow clears Executed, and the report is generated only when the page box first
 * takes the focus. Viewer events write the current page into the box and the viewer's status into
 * the label; buttons, keys and menu items drive the viewer.
 */
#include "framework/U_Preview.h"

#include "framework/U_Componentes.h"
#include "framework/U_NumEdit.h"
#include "platform/report/report_viewer.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

#include <string>

namespace kelda {

TF_Preview* F_Preview = nullptr;

namespace {

// The order matters: AdrockComboBox1Change maps the first three entries to fixed viewer settings
// by index, and reads every later entry as a percentage from its leading digits. Moving or
// inserting items before "10%" changes which setting each index selects.
const char* const ItensZoom[] = {
    "Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%", "100%", "150%"};

} // namespace

TF_Preview::TF_Preview(TComponent* AOwner) : TForm(AOwner) {
  SetName("F_Preview");
  SetCaption("Visualização");
  SetWindowState(wsMaximized);

  Panel_ToolBar = NovoComponente<TPanel>(this, this, "Panel_ToolBar");
  Panel_ToolBar->SetAlign(alTop);
  Panel_ToolBar->SetHeight(45);
  Panel_ToolBar->SetColor(clWhite);
  Panel_ToolBar->SetBevelOuter(bvNone);
  ToolBar1 = NovoComponente<TToolBar>(this, Panel_ToolBar, "ToolBar1");
  ToolBar1->SetAlign(alClient);
  ToolBar1->SetColor(clWhite);
  B_Sair = BotaoBarra(this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
  B_Imprime = BotaoBarra(this, ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");

  GroupBox_Paginacao = NovoComponente<TGroupBox>(this, ToolBar1, "GroupBox_Paginacao");
  GroupBox_Paginacao->SetCaption("Paginação");
  B_Primeira = BotaoPlano(this, GroupBox_Paginacao, "B_Primeira", "", "Primeira página");
  B_Anterior = BotaoPlano(this, GroupBox_Paginacao, "B_Anterior", "", "Página anterior");
  NumEdit1 = NovoComponente<TNumEdit>(this, GroupBox_Paginacao, "NumEdit1");
  NumEdit1->SetAlignment(taCenter);
  NumEdit1->SetDecimals(0);
  NumEdit1->SetValue(1);
  NumEdit1->SetHint("Ir para a página ...");
  NumEdit1->SetShowHint(true);
  NumEdit1->SetTabOrder(0);
  B_Proxima = BotaoPlano(this, GroupBox_Paginacao, "B_Proxima", "", "Próxima página");
  B_Ultima = BotaoPlano(this, GroupBox_Paginacao, "B_Ultima", "", "Última página");

  GroupBox_Zoom = NovoComponente<TGroupBox>(this, ToolBar1, "GroupBox_Zoom");
  GroupBox_Zoom->SetCaption("Zoom");
  AdrockComboBox1 = NovoComponente<TComboBox>(this, GroupBox_Zoom, "AdrockComboBox1");
  AdrockComboBox1->SetStyle(csDropDownList);
  AdrockComboBox1->SetTabStop(true);
  for (const char* item : ItensZoom)
    AdrockComboBox1->Items().Add(item);

  Panel_Status = NovoComponente<TPanel>(this, this, "Panel_Status");
  Panel_Status->SetAlign(alBottom);
  Panel_Status->SetHeight(19);
  L_Status = NovoComponente<TLabel>(this, Panel_Status, "L_Status");
  L_Status->SetCaption("");

  ppViewer1 = NovoComponente<TReportViewer>(this, nullptr, "ppViewer1");
  // Page width matches entry 0, which FormShow selects.
  ppViewer1->SetZoomSetting(TZoomSetting::zsPageWidth);
  ppViewer1->DeadSpace = 30;

  PopupMenu1 = NovoComponente<TPopupMenu>(this, nullptr, "PopupMenu1");
  Imprime1 = PopupMenu1->AddItem("Imprime1", "Imprime", TextToShortCut("Ctrl+P"));
  IrParaPagina1 = PopupMenu1->AddItem("IrParaPagina1", "Ir para página ...", TextToShortCut("Ctrl+G"));
  Zoom1 = PopupMenu1->AddItem("Zoom1", "Zoom", TextToShortCut("Ctrl+Z"));
  Sair1 = PopupMenu1->AddItem("Sair1", "Sair", TextToShortCut("Esc"));
  SetPopupMenu(PopupMenu1);

  // Each event goes through a lambda to a virtual method, so a derived form that overrides a
  // handler has its version called.
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  NumEdit1->OnEnter = [this](TObject* Sender) { NumEdit1Enter(Sender); };
  NumEdit1->OnExit = [this](TObject* Sender) { NumEdit1Exit(Sender); };
  NumEdit1->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) { NumEdit1KeyDown(Sender, Key, Shift); };
  ppViewer1->OnPageChange = [this](TObject* Sender) { ppViewer1PageChange(Sender); };
  ppViewer1->OnStatusChange = [this](TObject* Sender) { ppViewer1StatusChange(Sender); };
  AdrockComboBox1->OnChange = [this](TObject* Sender) { AdrockComboBox1Change(Sender); };
  B_Primeira->OnClick = [this](TObject* Sender) { B_PrimeiraClick(Sender); };
  B_Anterior->OnClick = [this](TObject* Sender) { B_AnteriorClick(Sender); };
  B_Proxima->OnClick = [this](TObject* Sender) { B_ProximaClick(Sender); };
  B_Ultima->OnClick = [this](TObject* Sender) { B_UltimaClick(Sender); };
  B_Imprime->OnClick = [this](TObject* Sender) { B_ImprimeClick(Sender); };
  B_Sair->OnClick = [this](TObject* Sender) { B_SairClick(Sender); };
  Imprime1->OnClick = [this](TObject* Sender) { Imprime1Click(Sender); };
  IrParaPagina1->OnClick = [this](TObject* Sender) { IrParaPagina1Click(Sender); };
  Zoom1->OnClick = [this](TObject* Sender) { Zoom1Click(Sender); };
  Sair1->OnClick = [this](TObject* Sender) { Sair1Click(Sender); };
}

void TF_Preview::Execute(TReport* Report) {
  ppViewer1->SetReport(Report);
  ShowModal();
}

void TF_Preview::FormShow(TObject*) {
  // Reset on every show, so a form reused for another Execute generates the new report when the
  // page box next takes the focus.
  Executed = false;
  AdrockComboBox1->SetItemIndex(0);
}

void TF_Preview::NumEdit1Enter(TObject*) {
  if (Executed)
    return;
  // Generation waits for the page box's first focus, and the flag stops later focus changes from
  // regenerating the report.
  ppViewer1->Generate();
  Executed = true;
}

void TF_Preview::NumEdit1Exit(TObject*) {
  // Leaving the box, or pressing Enter (see the key handler), jumps to the typed page; the value
  // is truncated to int.
  ppViewer1->GotoPage(static_cast<int>(NumEdit1->Value()));
}

void TF_Preview::NumEdit1KeyDown(TObject*, Word& Key, TShiftState Shift) {
  TReportViewer& viewer = *ppViewer1;
  // True only when Ctrl is the sole modifier, so Ctrl+Shift+Home scrolls to the top instead of
  // going to the first page.
  const bool soCtrl = Shift == ssCtrl;
  switch (Key) {
  case VK_RETURN:
    NumEdit1Exit(NumEdit1);
    break;
  case VK_PRIOR:
    // PageUp scrolls up 10 within the page; at the top it moves to the previous page and shows its
    // bottom, so reading carries on upward.
    if (!viewer.AtTop()) {
      viewer.ScrollVert(-10);
    } else if (viewer.AbsolutePageNo() > 1) {
      // At the top of the first page there is nothing above to show.
      viewer.PriorPage();
      viewer.ScrollToBottom();
    }
    break;
  case VK_NEXT:
    // PageDown mirrors PageUp: at the bottom it opens the next page at its top, and does nothing
    // at the bottom of the last page.
    if (!viewer.AtBottom()) {
      viewer.ScrollVert(10);
    } else if (viewer.AbsolutePageNo() < viewer.PageCount()) {
      viewer.NextPage();
      viewer.ScrollToTop();
    }
    break;
  case VK_HOME:
    if (soCtrl)
      viewer.FirstPage();
    else
      viewer.ScrollToTop();
    break;
  case VK_END:
    if (soCtrl)
      viewer.LastPage();
    else
      viewer.ScrollToBottom();
    break;
  case VK_LEFT:
    viewer.ScrollHorz(-1);
    break;
  case VK_RIGHT:
    viewer.ScrollHorz(1);
    break;
  case VK_UP:
    viewer.ScrollVert(-1);
    break;
  case VK_DOWN:
    viewer.ScrollVert(1);
    break;
  default:
    // Unhandled keys leave Key untouched, so digits and editing keys still reach the box.
    return;
  }
  // Zeroing a handled key keeps the box from acting on it as well, for example moving its caret on
  // the arrows.
  Key = 0;
}

void TF_Preview::ppViewer1PageChange(TObject*) {
  // Keeps the box in step when buttons, keys or the menu change the page.
  NumEdit1->SetValue(ppViewer1->AbsolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(TObject*) {
  L_Status->SetCaption(ppViewer1->Status());
}

void TF_Preview::AdrockComboBox1Change(TObject*) {
  const int item = AdrockComboBox1->ItemIndex();
  if (item == 0)
    ppViewer1->SetZoomSetting(TZoomSetting::zsPageWidth);
  else if (item == 1)
    ppViewer1->SetZoomSetting(TZoomSetting::zsWholePage);
  else if (item == 2)
    ppViewer1->SetZoomSetting(TZoomSetting::zs100Percent);
  else if (item > 2)
    ppViewer1->SetZoomPercentage(std::stoi(AdrockComboBox1->Items()[item]));
  // Returns the focus to the page box so the navigation keys keep working; if the report was not
  // yet generated, this focus also generates it.
  if (NumEdit1->CanFocus())
    NumEdit1->SetFocus();
}

void TF_Preview::B_PrimeiraClick(TObject*) {
  ppViewer1->FirstPage();
}

void TF_Preview::B_AnteriorClick(TObject*) {
  ppViewer1->PriorPage();
}

void TF_Preview::B_ProximaClick(TObject*) {
  ppViewer1->NextPage();
}

void TF_Preview::B_UltimaClick(TObject*) {
  ppViewer1->LastPage();
}

void TF_Preview::B_ImprimeClick(TObject*) {
  ppViewer1->Print();
}

void TF_Preview::B_SairClick(TObject*) {
  Close();
}

void TF_Preview::Imprime1Click(TObject*) {
  // Menu items go through the button's Click, so they run whatever the button's OnClick does,
  // including an override of B_ImprimeClick.
  B_Imprime->Click();
}

void TF_Preview::IrParaPagina1Click(TObject*) {
  if (NumEdit1->CanFocus())
    NumEdit1->SetFocus();
}

void TF_Preview::Zoom1Click(TObject*) {
  if (AdrockComboBox1->CanFocus())
    AdrockComboBox1->SetFocus();
}

void TF_Preview::Sair1Click(TObject*) {
  B_Sair->Click();
}

} // namespace kelda
