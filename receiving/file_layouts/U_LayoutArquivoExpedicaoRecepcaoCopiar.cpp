/*
 * Copies an existing layout under a new description and format. The origin ID is either typed into
 * a whole-number edit or picked through the global search; its description is looked up and shown.
 * An ID that does not exist is reset to 0 and refused. Copiar checks, in order, that an origin is
 * given, that the destination description has at least three characters and that the origin still
 * exists. It then runs SqlCopiaLayout with the ID, the description and the format code, and
 * closes.
 */
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcaoCopiar.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Componentes.h"
#include "framework/U_NumEdit.h"
#include "framework/U_RotinasBanco.h"
#include "platform/classes/owned.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_design.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcao.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcaoDetalhe.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcaoSql.h"

#include <cmath>

namespace kelda {

namespace {

using namespace layout_arquivo;
using C = TF_LayoutArquivoExpedicaoRecepcaoCopiar;

// The edit shows whole numbers without separators, but Value() is still a double, which callers
// round with llround.
void NumeroInteiro(TNumEdit& edit) {
  edit.SetDecimals(0);
  edit.SetShowSeparator(false);
  edit.SetAlignment(taRightJustify);
}

void AzulMarinhoNegrito(TLabel& rotulo) {
  rotulo.Font().Color = clNavy;
  rotulo.Font().Style = static_cast<unsigned>(TFontStyle::fsBold);
}

// clang-format off
inline constexpr TComponenteDesenho Desenho[] = {
    {.Nome = "B_Novo", .Visible = false},
    {.Classe = Membro<&C::lblOrigem>, .Nome = "lblOrigem", .Limites = TLimites{8, 48, 80, 13}, .Caption = "Layout Origem"},
    {.Classe = Membro<&C::edtLayoutOrigem>, .Nome = "edtLayoutOrigem", .Limites = TLimites{8, 64, 70, 21}, .Ajuste = Ajusta<TNumEdit, NumeroInteiro>},
    {.Classe = Membro<&C::b_Agente>, .Nome = "b_Agente", .Limites = TLimites{80, 63, 23, 23}},
    {.Classe = Membro<&C::lblLayoutOrigem>, .Nome = "lblLayoutOrigem", .Limites = TLimites{108, 68, 400, 13}, .Caption = "", .Ajuste = Ajusta<TLabel, AzulMarinhoNegrito>},
    {.Classe = Membro<&C::lblDestino>, .Nome = "lblDestino", .Limites = TLimites{8, 92, 150, 13}, .Caption = "Descrição Layout Destino"},
    {.Classe = Membro<&C::DBEDT_DESCRICAO>, .Nome = "DBEDT_DESCRICAO", .Limites = TLimites{8, 108, 400, 21}},
    {.Classe = Membro<&C::lblFormato>, .Nome = "lblFormato", .Limites = TLimites{8, 136, 40, 13}, .Caption = "Formato"},
    {.Classe = Membro<&C::DBCBX_TIPO>, .Nome = "DBCBX_TIPO", .Limites = TLimites{8, 152, 250, 21}, .DataField = "DESC_FORMATO", .Ajuste = Ajusta<TDBComboBox, ListaFormatosLayout>},
};
// clang-format on

} // namespace

TF_LayoutArquivoExpedicaoRecepcaoCopiar::TF_LayoutArquivoExpedicaoRecepcaoCopiar(TComponent* AOwner)
    : TF_DetailGrid5(AOwner) {
  SetName("F_LayoutArquivoExpedicaoRecepcaoCopiar");
  SetCaption("Layout Arquivo Expedição/Recepção Copiar");
  SetWidth(520);
  SetHeight(220);
  ConstroiDesenho(*this, Desenho);
  B_Grava->SetCaption("&Copiar");
  B_Grava->SetHint("Copiar Layout Arquivo Expedição/Recepção Origem/Destino");
  // The format box is bound to the list's DS_MainTable only when the owner is the list form. The
  // format written by the copy always comes from the box's ItemIndex.
  if (auto* lista = dynamic_cast<TF_LayoutArquivoExpedicaoRecepcao*>(Owner()))
    DBCBX_TIPO->SetDataSource(lista->DS_MainTable);

  b_Agente->OnClick = [this](TObject* Sender) { b_AgenteClick(Sender); };
  edtLayoutOrigem->OnExit = [this](TObject* Sender) { edtLayoutOrigemExit(Sender); };
}

// Rounds the edit's value to the nearest integer before writing it out, e.g. 12.6 gives "13".
std::string TF_LayoutArquivoExpedicaoRecepcaoCopiar::TextoOrigem() const {
  return std::to_string(std::llround(edtLayoutOrigem->Value()));
}

// Looks up the origin's DESCRICAO by its rounded ID. A null or empty result is treated as "no such
// layout".
Variant TF_LayoutArquivoExpedicaoRecepcaoCopiar::DescricaoOrigem() const {
  return BuscaValor("KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO", "ID_LAYOUT_ARQUIVO_EXP_REC", "",
                    Variant(static_cast<std::int64_t>(std::llround(edtLayoutOrigem->Value()))));
}

// A null result means the search was closed without a choice, and the edit keeps its value.
void TF_LayoutArquivoExpedicaoRecepcaoCopiar::b_AgenteClick(TObject*) {
  Foca(edtLayoutOrigem);
  const Variant escolhido = F_PesquisaGlobal5->Open(SqlPesquisaLayout, 1, 2, 1, pgWordSearch, "");
  if (escolhido.IsNull())
    return;
  edtLayoutOrigem->SetValue(escolhido.AsFloat());
  // Runs the same check as leaving the edit, so a picked ID gets its description shown.
  edtLayoutOrigemExit(edtLayoutOrigem);
}

void TF_LayoutArquivoExpedicaoRecepcaoCopiar::edtLayoutOrigemExit(TObject*) {
  // 0 means no origin has been entered, so there is nothing to look up.
  if (edtLayoutOrigem->Value() == 0)
    return;
  const Variant descricao = DescricaoOrigem();
  if (descricao.IsNullOrEmpty()) {
    // The number is captured before the reset so the message shows what was entered, e.g. "Layout
    // Origem 99 não existe!".
    const std::string origem = TextoOrigem();
    edtLayoutOrigem->SetValue(0);
    lblLayoutOrigem->SetCaption("");
    Recusa("Layout Origem " + origem + " não existe!", mtInformation);
  }
  lblLayoutOrigem->SetCaption(descricao.AsString());
}

// Each failed check shows its message, moves focus to the field and calls Abort, which stops the
// copy.
void TF_LayoutArquivoExpedicaoRecepcaoCopiar::B_GravaClick(TObject*) {
  if (edtLayoutOrigem->Value() == 0) {
    MessageDlg("Campo Layout Origem, obrigatório informar", mtInformation, {mbOK});
    Foca(edtLayoutOrigem);
    Abort();
  }
  // A destination description of "AB" (two characters) is refused.
  if (Length(DBEDT_DESCRICAO->Text()) < 3) {
    MessageDlg("Campo Descrição Layout Destino, obrigatório ter no mínimo o tamanho de 3 caracteres.", mtInformation,
               {mbOK});
    Foca(DBEDT_DESCRICAO);
    Abort();
  }
  const std::string origem = TextoOrigem();
  // The origin is looked up again when saving, not only when the edit is left.
  if (DescricaoOrigem().IsNullOrEmpty()) {
    edtLayoutOrigem->SetValue(0);
    lblLayoutOrigem->SetCaption("");
    Recusa("Layout Origem " + origem + " não existe!", mtInformation);
  }
  auto copia = NovaConsulta(SqlCopiaLayout);
  copia->ParamByName("p_id_layout_arquivo_exp_rec")
      ->SetAsInteger(static_cast<int>(std::llround(edtLayoutOrigem->Value())));
  copia->ParamByName("p_descricao_layout_destino")->SetAsString(DBEDT_DESCRICAO->Text());
  // The format parameter is the code that CodigoFormato gives for the box's selected index.
  copia->ParamByName("p_formato")->SetAsString(std::string(CodigoFormato(DBCBX_TIPO->ItemIndex())));
  copia->ExecSQL();
  MessageDlg("Procedimento de cópia do Layout Arquivo Expedição/Recepção Nº " + origem + ", Concluído com sucesso!",
             mtInformation, {mbOK});
  // Closes only after the copy's SQL has run and the success message has been shown.
  Close();
}

} // namespace kelda
