/*
 * Builds the pieces of design the screens share, each through NovoComponente: flat buttons with
 * the navy bold caption, the white top panel and, on a panel, the margin, tool bar and bottom
 * line. Recusa is the refusal: it shows a message, points the user at the wrong value and aborts.
 * BotaoBarra reuses BotaoPlano and only changes the glyph layout.
 */
#include "framework/U_Componentes.h"

#include "platform/sys/exceptions.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"

namespace kelda {

TSpeedButton* BotaoPlano(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& caption,
                         const std::string& hint) {
  auto* botao = NovoComponente<TSpeedButton>(owner, parent, name);
  botao->SetCaption(caption);
  // With an empty hint the button's hint is neither set nor shown.
  if (!hint.empty()) {
    botao->SetHint(hint);
    botao->SetShowHint(true);
  }
  botao->SetFlat(true);
  botao->Font().Color = clNavy;
  botao->Font().Style = static_cast<unsigned>(fsBold);
  return botao;
}

TSpeedButton* BotaoBarra(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& caption,
                         const std::string& hint) {
  TSpeedButton* botao = BotaoPlano(owner, parent, name, caption, hint);
  botao->SetLayout(blGlyphTop);
  return botao;
}

TPanel* NovoPainelBarra(TComponent* owner, TWinControl* form) {
  auto* painel = NovoComponente<TPanel>(owner, form, "Panel_ToolBar");
  painel->SetAlign(alTop);
  painel->SetHeight(37);
  painel->SetColor(clWhite);
  painel->SetBevelOuter(bvNone);
  return painel;
}

std::tuple<TPanel*, TToolBar*, TBevel*> MontaBarraFerramentas(TComponent* owner, TPanel* painel) {
  auto* topo = NovoComponente<TPanel>(owner, painel, "Panel_TopToolBar");
  topo->SetAlign(alTop);
  topo->SetHeight(5);
  topo->SetColor(clWhite);
  topo->SetBevelOuter(bvNone);
  auto* barra = NovoComponente<TToolBar>(owner, painel, "ToolBar1");
  barra->SetAlign(alClient);
  barra->SetColor(clWhite);
  barra->SetButtonWidth(70);
  barra->SetButtonHeight(26);
  auto* linha = NovoComponente<TBevel>(owner, painel, "Bevel_Panel");
  linha->SetAlign(alBottom);
  linha->SetHeight(3);
  linha->SetShape(TBevelShape::bsBottomLine);
  return {topo, barra, linha};
}

void Recusa(const std::string& Mensagem, TMsgDlgType Tipo, TWinControl* Controle, TTabSheet* Aba) {
  MessageDlg(Mensagem, Tipo, {mbOK});
  // The tab is activated before the control is focused, because Foca only moves the focus when
  // CanFocus allows it. Abort then raises the silent exception, so no code after a Recusa call
  // runs.
  if (Aba != nullptr)
    Aba->PageControl()->SetActivePage(Aba);
  if (Controle != nullptr)
    Foca(Controle);
  Abort();
}

} // namespace kelda
