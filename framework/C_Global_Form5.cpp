/*
 * Builds the shared base window in code: a fixed single border, centred, with a 398 by 210 client
 * area. Its tool-bar strip holds a white 5-pixel top panel, a white tool bar with 70 by 26 buttons
 * and a 1-pixel separator, and a bottom-line bevel 3 high.
 */
#include "framework/C_Global_Form5.h"

#include "framework/U_Componentes.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/extctrls.h"

namespace kelda {

TF_Global_Form5::TF_Global_Form5(TComponent* AOwner) : TForm(AOwner) {
  SetName("F_Global_Form5");
  SetCaption("<Inserir um Título>");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetClientWidth(398);
  SetClientHeight(210);
  Font().Name = "MS Sans Serif";
  Font().Size = 8;

  // The strip's panel comes from NovoPainelBarra; the parts below are placed in it or in the tool
  // bar, and all are owned by the form.
  Panel_ToolBar = NovoPainelBarra(this, this);

  Panel_TopToolBar = NovoComponente<TPanel>(this, Panel_ToolBar, "Panel_TopToolBar");
  Panel_TopToolBar->SetAlign(alTop);
  Panel_TopToolBar->SetHeight(5);
  Panel_TopToolBar->SetColor(clWhite);
  Panel_TopToolBar->SetBevelOuter(TPanelBevel::bvNone);

  ToolBar1 = NovoComponente<TToolBar>(this, Panel_ToolBar, "ToolBar1");
  ToolBar1->SetAlign(alClient);
  ToolBar1->SetColor(clWhite);
  ToolBar1->SetButtonWidth(70);
  ToolBar1->SetButtonHeight(26);

  Panel_Separator_1 = NovoComponente<TPanel>(this, ToolBar1, "Panel_Separator_1");
  Panel_Separator_1->SetWidth(1);
  Panel_Separator_1->SetColor(clWhite);
  Panel_Separator_1->SetBevelOuter(TPanelBevel::bvNone);

  Bevel_Panel = NovoComponente<TBevel>(this, Panel_ToolBar, "Bevel_Panel");
  Bevel_Panel->SetAlign(alBottom);
  Bevel_Panel->SetHeight(3);
  Bevel_Panel->SetShape(TBevelShape::bsBottomLine);
}

} // namespace kelda
