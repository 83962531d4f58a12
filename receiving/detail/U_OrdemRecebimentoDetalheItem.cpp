// What the item forms share: the programmed item's design, the look-ups and exits of warehouse, destination,
// category and production order, the check boxes of programmed quantity and hook rack, the enabling routines
// and the entry-form table.

#include "receiving/detail/U_OrdemRecebimentoDetalheItemProgramado.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Componentes.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/U_OrdemRecebimentoLista.h"
#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheConsultas.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheItensSql.h"

#include <cmath>
#include <cstring>

namespace kelda {

namespace {

using namespace ordem_recebimento_detalhe;
// Lets the design table name a member of either instantiation of the editor through one short
// alias, whichever base form it is built on.
template <class TBase> using Editor = TEditorItemRecepcao<TBase>;
using P = TF_OrdemRecebimentoDetalheItemProgramado;

// A field counts as empty when it is null or holds only blanks, so an edit left with spaces is
// treated like one never typed in.
bool Vazio(const TField* campo) {
  return campo->IsNull() || Trim(campo->AsString()).empty();
}

// Empty fields read as 0. The flag fields (GANCHEIRA, PROGRAMA_QUANTIDADE, PALETIZAR) are compared
// against this result, so a null flag behaves as unchecked.
double Numero(const TField* campo) {
  return Vazio(campo) ? 0 : campo->AsFloat();
}

// A whole number of the program's own (a company, an order's year) as SQL text.
std::string Inteiro(const Variant& valor) {
  // Rounds to the nearest whole number before turning it into text, so 12.6 gives "13". A null or
  // empty value gives "0", which keeps the appended SQL condition well formed.
  return valor.IsNullOrEmpty() ? "0" : std::to_string(std::llround(valor.AsFloat()));
}

// With pinta, an edit is also painted white when enabled and button-face grey when disabled.
// Buttons and check boxes are passed without it and keep their colour.
void Habilita(TControl* controle, bool habilitado, bool pinta = false) {
  controle->SetEnabled(habilitado);
  if (pinta)
    controle->SetColor(habilitado ? clWindow : clBtnFace);
}

// F3 opens a look-up only while its button is enabled. A search disabled by the enabling routines,
// such as the production order for stock other than "P", cannot be reached by the key either.
void ClicaComF3(TSpeedButton* botao, Word Key) {
  if (Key == VK_F3 && botao->Enabled())
    botao->Click();
}

// Returns whether c is a T. The chain in Prepara uses this to stop at the first data-aware type
// that matches, and leaves every other component untouched.
template <class T> bool Liga(TComponent* c, TDataSource* fonte) {
  auto* controle = dynamic_cast<T*>(c);
  if (controle != nullptr)
    controle->SetDataSource(fonte);
  return controle != nullptr;
}

// The bold navy font of the read-only description texts beside each code edit.
inline constexpr TFonteDesenho FonteDescricao{.Estilo = static_cast<unsigned>(TFontStyle::fsBold), .Cor = clNavy};

// Captions and values are added in the same order, so index i of one list pairs with index i of
// the other. A caller that drops an entry must drop it from both lists at the same index, as the
// generation form does for returns.
void FormasEntrada(TDBRadioGroup& grupo) {
  grupo.SetColumns(3);
  for (const auto& [texto, valor] : {std::pair{"Leitor", "L"}, {"Balança", "B"}, {"Manual", "M"}}) {
    grupo.Items().Add(texto);
    grupo.Values().Add(valor);
  }
}

// The programmed item's design: the controls of every form here, and the product, the reception date and the
// standard-weight exemption of the programmed item alone.
// clang-format off
template <class TBase> inline constexpr TComponenteDesenho DesenhoItemProgramado[] = {
    {.Classe = Membro<&Editor<TBase>::rgFormaEntrada>, .Nome = "rgFormaEntrada", .Limites = TLimites{8, 40, 300, 40}, .Caption = "Forma Entrada", .DataField = "FORMA_ENTRADA", .Ajuste = Ajusta<TDBRadioGroup, FormasEntrada>},
    {.Classe = Membro<&P::lblDataRecepcao>, .Nome = "lblDataRecepcao", .Limites = TLimites{320, 42, 80, 13}, .Caption = "Data Recepção"},
    {.Classe = Membro<&P::DBEdt_DataRecepcao>, .Nome = "DBEdt_DataRecepcao", .Limites = TLimites{320, 58, 90, 21}, .DataField = "DATA_RECEPCAO"},
    {.Classe = Membro<&P::lblProduto>, .Nome = "lblProduto", .Limites = TLimites{8, 86, 50, 13}, .Caption = "Produto"},
    {.Classe = Membro<&P::DBEdt_CodigoProduto>, .Nome = "DBEdt_CodigoProduto", .Limites = TLimites{8, 102, 80, 21}, .DataField = "CODIGO_PRODUTO"},
    {.Classe = Membro<&P::Btn_Produto>, .Nome = "Btn_Produto", .Limites = TLimites{90, 102, 21, 21}},
    {.Classe = Membro<&P::DBText_Produto>, .Nome = "DBText_Produto", .Limites = TLimites{116, 106, 380, 13}, .Fonte = FonteDescricao, .DataField = "DESCRICAO_PRODUTO"},
    {.Classe = Membro<&Editor<TBase>::lblAlmoxarifado>, .Nome = "lblAlmoxarifado", .Limites = TLimites{8, 128, 70, 13}, .Caption = "Almoxarifado"},
    {.Classe = Membro<&Editor<TBase>::DBEdt_Almoxarifado>, .Nome = "DBEdt_Almoxarifado", .Limites = TLimites{8, 144, 80, 21}, .DataField = "CODIGO_ALMOXARIFADO"},
    {.Classe = Membro<&Editor<TBase>::Btn_Almoxarifado>, .Nome = "Btn_Almoxarifado", .Limites = TLimites{90, 144, 21, 21}},
    {.Classe = Membro<&Editor<TBase>::DBText_Almoxarifado>, .Nome = "DBText_Almoxarifado", .Limites = TLimites{116, 148, 380, 13}, .Fonte = FonteDescricao, .DataField = "NOME_ALMOXARIFADO"},
    {.Classe = Membro<&Editor<TBase>::lblDestino>, .Nome = "lblDestino", .Limites = TLimites{8, 170, 50, 13}, .Caption = "Destino"},
    {.Classe = Membro<&Editor<TBase>::DBEdt_Destino>, .Nome = "DBEdt_Destino", .Limites = TLimites{8, 186, 80, 21}, .DataField = "CODIGO_DESTINO"},
    {.Classe = Membro<&Editor<TBase>::Btn_Destino>, .Nome = "Btn_Destino", .Limites = TLimites{90, 186, 21, 21}},
    {.Classe = Membro<&Editor<TBase>::DBText_Destino>, .Nome = "DBText_Destino", .Limites = TLimites{116, 190, 380, 13}, .Fonte = FonteDescricao, .DataField = "DESCRICAO_DESTINO"},
    {.Classe = Membro<&Editor<TBase>::lblCamara>, .Nome = "lblCamara", .Limites = TLimites{8, 212, 50, 13}, .Caption = "Câmara"},
    {.Classe = Membro<&Editor<TBase>::DBText_Camara>, .Nome = "DBText_Camara", .Limites = TLimites{8, 228, 230, 13}, .Fonte = FonteDescricao, .DataField = "DESCRICAO_CAMARA"},
    {.Classe = Membro<&Editor<TBase>::lblEndereco>, .Nome = "lblEndereco", .Limites = TLimites{250, 212, 50, 13}, .Caption = "Endereço"},
    {.Classe = Membro<&Editor<TBase>::DBText_Endereco>, .Nome = "DBText_Endereco", .Limites = TLimites{250, 228, 246, 13}, .Fonte = FonteDescricao, .DataField = "DESCRICAO_ENDERECO"},
    {.Classe = Membro<&Editor<TBase>::lblCategoriaPesagem>, .Nome = "lblCategoriaPesagem", .Limites = TLimites{8, 248, 100, 13}, .Caption = "Categoria Pesagem"},
    {.Classe = Membro<&Editor<TBase>::DBEdt_CategoriaPesagem>, .Nome = "DBEdt_CategoriaPesagem", .Limites = TLimites{8, 264, 80, 21}, .DataField = "CODIGO_CATEGORIA"},
    {.Classe = Membro<&Editor<TBase>::Btn_CategoriaPesagem>, .Nome = "Btn_CategoriaPesagem", .Limites = TLimites{90, 264, 21, 21}},
    {.Classe = Membro<&Editor<TBase>::DBText_CategoriaPesagem>, .Nome = "DBText_CategoriaPesagem", .Limites = TLimites{116, 268, 380, 13}, .Fonte = FonteDescricao, .DataField = "DESCRICAO_CATEGORIA"},
    {.Classe = Membro<&Editor<TBase>::lblOrdemProducao>, .Nome = "lblOrdemProducao", .Limites = TLimites{8, 290, 90, 13}, .Caption = "Ordem Produção"},
    {.Classe = Membro<&Editor<TBase>::DBEdt_OrdemProducao>, .Nome = "DBEdt_OrdemProducao", .Limites = TLimites{8, 306, 80, 21}, .DataField = "ID_TABELA_PCP"},
    {.Classe = Membro<&Editor<TBase>::Btn_OrdemProducao>, .Nome = "Btn_OrdemProducao", .Limites = TLimites{90, 306, 21, 21}, .Enabled = false},
    {.Classe = Membro<&Editor<TBase>::DBText_OrdemProducao>, .Nome = "DBText_OrdemProducao", .Limites = TLimites{116, 310, 380, 13}, .Fonte = FonteDescricao, .DataField = "DESCRICAO_TABELA_PCP"},
    {.Classe = Membro<&Editor<TBase>::DBCkBQuantidadeProgramada>, .Nome = "DBCkBQuantidadeProgramada", .Limites = TLimites{8, 336, 140, 17}, .Caption = "Quantidade Programada", .DataField = "PROGRAMA_QUANTIDADE", .Enabled = false},
    {.Classe = Membro<&Editor<TBase>::DBEdt_QuantidadeProgramada>, .Nome = "DBEdt_QuantidadeProgramada", .Limites = TLimites{152, 334, 80, 21}, .DataField = "QUANTIDADE_PROGRAMADA", .Enabled = false},
    {.Classe = Membro<&Editor<TBase>::DBCkBImprimeEtiqueta>, .Nome = "DBCkBImprimeEtiqueta", .Limites = TLimites{8, 362, 180, 17}, .Caption = "Imprimir Etiqueta do Produto", .DataField = "IMPRIMIR_ETIQUETA"},
    {.Classe = Membro<&Editor<TBase>::DBCkBGancheira>, .Nome = "DBCkBGancheira", .Limites = TLimites{8, 386, 80, 17}, .Caption = "Gancheira", .DataField = "GANCHEIRA"},
    {.Classe = Membro<&Editor<TBase>::DBEdt_QuantidadeGancheira>, .Nome = "DBEdt_QuantidadeGancheira", .Limites = TLimites{152, 384, 80, 21}, .DataField = "QUANTIDADE_GANCHEIRA"},
    {.Classe = Membro<&P::chkIgnorarPesoPadrao>, .Nome = "chkIgnorarPesoPadrao", .Limites = TLimites{8, 410, 200, 17}, .Caption = "Ignorar Peso Padrão do Produto", .DataField = "IGNORAR_PESO_PADRAO"},
};

// The forms without a product: no product, reception date or standard-weight exemption; the label box's own
// caption.
inline constexpr TComponenteDesenho SemProduto[] = {
    {.Nome = "lblDataRecepcao", .Remove = true},
    {.Nome = "DBEdt_DataRecepcao", .Remove = true},
    {.Nome = "lblProduto", .Remove = true},
    {.Nome = "DBEdt_CodigoProduto", .Remove = true},
    {.Nome = "Btn_Produto", .Remove = true},
    {.Nome = "DBText_Produto", .Remove = true},
    {.Nome = "chkIgnorarPesoPadrao", .Remove = true},
    {.Nome = "DBCkBImprimeEtiqueta", .Caption = "Imprime Etiqueta"},
};
// clang-format on

} // namespace

// The form's name and caption come from the variant, so each screen built on this editor is told
// apart by its variant rather than by its class.
template <class TBase>
TEditorItemRecepcao<TBase>::TEditorItemRecepcao(TComponent* AOwner, TListaOrdemRecebimento& Lista,
                                                const TVarianteEditorItem& Variante)
    : TBase(AOwner), FLista(Lista), FVariante(Variante) {
  this->SetName(Variante.NomeFormulario);
  this->SetCaption(Variante.Caption);
}

// ComProduto builds the full programmed-item design. Otherwise the design is joined with
// SemProduto, which removes the product, date and weight-exemption controls. The caller's own
// differences are applied last, over either result.
template <class TBase>
void TEditorItemRecepcao<TBase>::Constroi(TDesenhoItem Desenho, std::span<const TComponenteDesenho> Diferencas) {
  if (Desenho == TDesenhoItem::ComProduto)
    kelda::ConstroiDesenho(*this, DesenhoItemProgramado<TBase>, Diferencas);
  else
    kelda::ConstroiDesenho(*this, JuntaDesenho(DesenhoItemProgramado<TBase>, SemProduto, *this), Diferencas);
  // Prepara must run after the design is built, because it binds and wires the member controls the
  // design has just created.
  Prepara();
}

template <class TBase> void TEditorItemRecepcao<TBase>::Prepara() {
  // The data source is a member of the detail form picked by the variant. Detalhe must therefore
  // already resolve here: the owner must be the detail form, or the global detail form must be
  // open.
  TDataSource* fonte = Detalhe().*FVariante.Fonte;
  // Every component of the form is visited, so controls added through the caller's differences are
  // bound to the item's data source too.
  for (int i = 0; i < this->ComponentCount(); ++i) {
    TComponent* c = this->Components(i);
    // The || chain stops at the first type that matches, so each control gets SetDataSource once.
    Liga<TDBEdit>(c, fonte) || Liga<TDBText>(c, fonte) || Liga<TDBCheckBox>(c, fonte) || Liga<TDBRadioGroup>(c, fonte);
  }
  // The handlers are set in code, one lambda for each control event, each calling the matching
  // virtual method so a derived form can override it.
  rgFormaEntrada->OnClick = [this](TObject* s) { rgFormaEntradaClick(s); };
  DBCkBGancheira->OnClick = [this](TObject* s) { DBCkBGancheiraClick(s); };
  DBCkBQuantidadeProgramada->OnClick = [this](TObject* s) { DBCkBQuantidadeProgramadaClick(s); };
  Btn_Almoxarifado->OnClick = [this](TObject* s) { Btn_AlmoxarifadoClick(s); };
  Btn_Destino->OnClick = [this](TObject* s) { Btn_DestinoClick(s); };
  Btn_CategoriaPesagem->OnClick = [this](TObject* s) { Btn_CategoriaPesagemClick(s); };
  Btn_OrdemProducao->OnClick = [this](TObject* s) { Btn_OrdemProducaoClick(s); };
  DBEdt_Almoxarifado->OnExit = [this](TObject* s) { DBEdt_AlmoxarifadoExit(s); };
  DBEdt_Destino->OnExit = [this](TObject* s) { DBEdt_DestinoExit(s); };
  DBEdt_CategoriaPesagem->OnExit = [this](TObject* s) { DBEdt_CategoriaPesagemExit(s); };
  DBEdt_OrdemProducao->OnExit = [this](TObject* s) { DBEdt_OrdemProducaoExit(s); };
  DBEdt_Almoxarifado->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBEdt_AlmoxarifadoKeyDown(s, k, sh); };
  DBEdt_Destino->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBEdt_DestinoKeyDown(s, k, sh); };
  DBEdt_CategoriaPesagem->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) {
    DBEdt_CategoriaPesagemKeyDown(s, k, sh);
  };
  // F3 on the production-order edit is wired only for variants that ask for it. Otherwise that
  // edit has no key handler at all.
  if (FVariante.F3NaOrdemProducao)
    DBEdt_OrdemProducao->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) {
      DBEdt_OrdemProducaoKeyDown(s, k, sh);
    };
}

// ---- the rows and the order ---------------------------------------------------------------------------------

template <class TBase> TF_OrdemRecebimentoDetalhe& TEditorItemRecepcao<TBase>::Detalhe() const {
  // The owning detail form is tried first and the global one second. When neither exists, an
  // exception is thrown instead of returning an invalid reference.
  if (auto* detalhe = dynamic_cast<TF_OrdemRecebimentoDetalhe*>(this->Owner()))
    return *detalhe;
  if (F_OrdemRecebimentoDetalhe == nullptr)
    throw Exception("O detalhe da Ordem de Recebimento não está aberto.");
  return *F_OrdemRecebimentoDetalhe;
}

// The variant chooses which query of the detail form is the edited item. Every Campo, Insert and
// Post of the editor works on that query.
template <class TBase> TQuery& TEditorItemRecepcao<TBase>::Item() const {
  return *(Detalhe().*FVariante.Itens);
}

// Field names are looked up on the item query, so a name missing from its SQL fails here at run
// time.
template <class TBase> TField* TEditorItemRecepcao<TBase>::Campo(const char* Nome) const {
  return Item().FieldByName(Nome);
}

// Only dsEdit and dsInsert count as editing. The exits and the clearing steps write fields only in
// these two states.
template <class TBase> bool TEditorItemRecepcao<TBase>::ItemEmEdicao() const {
  return Item().State() == dsEdit || Item().State() == dsInsert;
}

// Order fields come from the list's header dataset, not from the item. This is how the type of
// reception and the pallet settings reach the item.
template <class TBase> TField* TEditorItemRecepcao<TBase>::Ordem(const char* Nome) const {
  return FLista.Cabecalho()->FieldByName(Nome);
}

// Trimmed so that a padded code such as "D " still compares equal to "D".
template <class TBase> std::string TEditorItemRecepcao<TBase>::TipoRecepcao() const {
  return Trim(Ordem("TIPO_RECEPCAO")->AsString());
}

// The selected company as whole-number text, appended to the warehouse and production-order search
// SQL and to the warehouse look-up condition.
template <class TBase> std::string TEditorItemRecepcao<TBase>::Empresa() const {
  return Inteiro(FLista.EmpresaSelecionada());
}

// Clears each named field in the order given. Clearing a field sets it to null, so Vazio then
// reports it as empty.
template <class TBase> void TEditorItemRecepcao<TBase>::Limpa(std::initializer_list<const char*> Campos) {
  for (const char* nome : Campos)
    Campo(nome)->Clear();
}

// ---- show and the enabling routines -------------------------------------------------------------------------

template <class TBase> void TEditorItemRecepcao<TBase>::FormShow(TObject* Sender) {
  // The base show runs first, then the warehouse enabling. The generation form calls its base's
  // FormShow directly to skip this step, and enables the warehouse itself once its template row
  // exists.
  TBase::FormShow(Sender);
  HabilitaAlmoxarifado();
}

template <class TBase> void TEditorItemRecepcao<TBase>::HabilitaAlmoxarifado() {
  // Only a parameter value of exactly 1 locks the warehouse edit and its button, so the order's
  // default warehouse is used. Any other value, including a missing one, leaves both enabled.
  const bool almoxarifadoPadrao = ParametroRecepcao(FLista, "UTILIZA_ALMOX_PADRAO_RECEPCAO") == 1;
  Habilita(DBEdt_Almoxarifado, !almoxarifadoPadrao, true);
  Habilita(Btn_Almoxarifado, !almoxarifadoPadrao);
}

template <class TBase> void TEditorItemRecepcao<TBase>::HabilitaLinha() {
  // Applies the current row's state to the controls: the production order follows TIPO_ESTOQUE
  // being "P", and the entry-form rules follow FORMA_ENTRADA.
  HabilitaOrdemProducao(Campo("TIPO_ESTOQUE")->AsString() == "P");
  AplicaFormaEntrada(Campo("FORMA_ENTRADA")->AsString());
}

// Makes the editor read-only. The edits are disabled and greyed, while the buttons and check boxes
// are only disabled.
template <class TBase> void TEditorItemRecepcao<TBase>::DesabilitaTudo() {
  rgFormaEntrada->SetEnabled(false);
  for (TDBEdit* edit : {DBEdt_Almoxarifado, DBEdt_Destino, DBEdt_CategoriaPesagem, DBEdt_OrdemProducao,
                        DBEdt_QuantidadeProgramada, DBEdt_QuantidadeGancheira})
    Habilita(edit, false, true);
  for (TControl* controle :
       std::initializer_list<TControl*>{Btn_Almoxarifado, Btn_Destino, Btn_CategoriaPesagem, Btn_OrdemProducao,
                                        DBCkBQuantidadeProgramada, DBCkBImprimeEtiqueta, DBCkBGancheira})
    controle->SetEnabled(false);
}

// Enables the edit, the button and the check box together. The programmed-quantity edit opens only
// when the box is also checked.
template <class TBase> void TEditorItemRecepcao<TBase>::HabilitaOrdemProducao(bool Habilita_) {
  Habilita(DBEdt_OrdemProducao, Habilita_, true);
  Habilita(Btn_OrdemProducao, Habilita_);
  Habilita(DBCkBQuantidadeProgramada, Habilita_);
  HabilitaQuantidadeProgramada(Habilita_ && DBCkBQuantidadeProgramada->Checked());
  // When the box ends up disabled on a row being edited, a set flag is undone. For example, moving
  // to a destination whose stock type is "E" with PROGRAMA_QUANTIDADE at 1 sets the flag to 0 and
  // clears the quantity, so no programmed quantity outlives the production order.
  if (!DBCkBQuantidadeProgramada->Enabled() && ItemEmEdicao() && Numero(Campo("PROGRAMA_QUANTIDADE")) == 1) {
    Campo("PROGRAMA_QUANTIDADE")->SetAsInteger(0);
    Campo("QUANTIDADE_PROGRAMADA")->Clear();
  }
}

template <class TBase> void TEditorItemRecepcao<TBase>::HabilitaQuantidadeGancheira(bool Habilita_) {
  Habilita(DBEdt_QuantidadeGancheira, Habilita_, true);
}

template <class TBase> void TEditorItemRecepcao<TBase>::HabilitaQuantidadeProgramada(bool Habilita_) {
  Habilita(DBEdt_QuantidadeProgramada, Habilita_, true);
}

// The first rule of the variant whose Formas is null, which matches every form, or whose Formas
// contains the single-character form is applied. An empty or multi-character form matches only a
// null rule; with no match, the controls stay as they are.
template <class TBase> void TEditorItemRecepcao<TBase>::AplicaFormaEntrada(const std::string& Forma) {
  const TRegraFormaEntrada* regra = nullptr;
  for (const TRegraFormaEntrada& r : FVariante.FormasEntrada)
    if (r.Formas == nullptr || (Forma.size() == 1 && std::strchr(r.Formas, Forma[0]) != nullptr)) {
      regra = &r;
      break;
    }
  if (regra == nullptr)
    return;
  const bool edicao = ItemEmEdicao();
  // The rule decides whether the weighing category can be typed in and searched.
  Habilita(DBEdt_CategoriaPesagem, regra->Categoria, true);
  Habilita(Btn_CategoriaPesagem, regra->Categoria);
  DBCkBGancheira->SetEnabled(regra->Gancheira);
  // When the rule disallows the hook rack on a row being edited, a set GANCHEIRA flag is reset to
  // 0.
  if (!regra->Gancheira && edicao && Numero(Campo("GANCHEIRA")) != 0)
    Campo("GANCHEIRA")->SetAsInteger(0);
  DBEdt_QuantidadeGancheira->SetEnabled(regra->QuantidadeGancheira);
  // The quantity edit's enabled state follows the rule alone, but it is painted white only when
  // the rule allows it and the hook-rack box is checked.
  DBEdt_QuantidadeGancheira->SetColor(regra->QuantidadeGancheira && DBCkBGancheira->Checked() ? clWindow : clBtnFace);
  // Variants without a palletizing box get null here and skip this part. SemEfeito leaves the
  // box's enabled state alone; Desabilita disables it; the other values enable it.
  if (TDBCheckBox* paletizar = Paletizar()) {
    using Regra = TRegraFormaEntrada::TPaletizar;
    if (regra->Paletizar != Regra::SemEfeito)
      paletizar->SetEnabled(regra->Paletizar != Regra::Desabilita);
    // HabilitaDesmarca also clears a set PALETIZAR flag, but only while the row is being edited.
    if (regra->Paletizar == Regra::HabilitaDesmarca && edicao && Numero(Campo("PALETIZAR")) != 0)
      Campo("PALETIZAR")->SetAsInteger(0);
  }
  // Forms whose rule asks for it drop any category already chosen (code, key and description) and
  // any hook-rack quantity, but only on a row being edited.
  if (regra->LimpaCategoriaEGancheira && edicao) {
    if (Numero(Campo("CODIGO_CATEGORIA")) > 0)
      Limpa({"CODIGO_CATEGORIA", "ID_CATEGORIA_RECEPCAO_PRODUTO", "DESCRICAO_CATEGORIA"});
    if (Numero(Campo("QUANTIDADE_GANCHEIRA")) > 0)
      Campo("QUANTIDADE_GANCHEIRA")->Clear();
  }
}

// ---- handlers -----------------------------------------------------------------------------------------------

template <class TBase> void TEditorItemRecepcao<TBase>::rgFormaEntradaClick(TObject*) {
  // The form is read from the radio group's value list, so it is one of the codes added by
  // FormasEntrada, not the caption shown.
  const std::string forma = rgFormaEntrada->Value();
  AplicaFormaEntrada(forma);
  // With CliqueGravaForma the click puts the row into edit mode and writes the form itself.
  // Otherwise only the caption of the selected entry is copied into DESCRICAO_FORMA_ENTRADA, and
  // only while editing with an entry selected.
  if (FVariante.CliqueGravaForma) {
    if (!ItemEmEdicao())
      Item().Edit();
    Campo("FORMA_ENTRADA")->SetAsString(forma);
  } else if (ItemEmEdicao() && rgFormaEntrada->ItemIndex() >= 0) {
    Campo("DESCRICAO_FORMA_ENTRADA")->SetAsString(rgFormaEntrada->Items()[rgFormaEntrada->ItemIndex()]);
  }
}

// The quantity edit follows the box. Unchecking it on an edited row whose flag is 1 sets the flag
// to 0 and clears the quantity, so no orphan hook-rack count is saved.
template <class TBase> void TEditorItemRecepcao<TBase>::DBCkBGancheiraClick(TObject*) {
  const bool marcado = DBCkBGancheira->Checked();
  HabilitaQuantidadeGancheira(marcado);
  if (!marcado && ItemEmEdicao() && Numero(Campo("GANCHEIRA")) == 1) {
    Campo("GANCHEIRA")->SetAsInteger(0);
    Campo("QUANTIDADE_GANCHEIRA")->Clear();
  }
}

// Same rule as the hook rack: unchecking with PROGRAMA_QUANTIDADE at 1 sets the flag to 0 and
// clears QUANTIDADE_PROGRAMADA.
template <class TBase> void TEditorItemRecepcao<TBase>::DBCkBQuantidadeProgramadaClick(TObject*) {
  const bool marcado = DBCkBQuantidadeProgramada->Checked();
  HabilitaQuantidadeProgramada(marcado);
  if (!marcado && ItemEmEdicao() && Numero(Campo("PROGRAMA_QUANTIDADE")) == 1) {
    Campo("PROGRAMA_QUANTIDADE")->SetAsInteger(0);
    Campo("QUANTIDADE_PROGRAMADA")->Clear();
  }
}

// Focuses the edit and opens the global search on the given SQL and columns. Nothing is written
// when the user picks nothing or the row is not being edited. Otherwise the chosen value is
// written and the edit's exit runs, exactly as if the user had typed the code and left the field.
template <class TBase>
void TEditorItemRecepcao<TBase>::Pesquisa(TDBEdit* Edit, const std::string& Sql, int Resultado, int Campo_,
                                          int Operador, const char* NomeCampo,
                                          void (TEditorItemRecepcao::*Saida)(TObject*)) {
  Foca(Edit);
  const Variant escolhido = F_PesquisaGlobal5->Open(Sql, Resultado, Campo_, Operador, pgStyle::pgWordSearch, "");
  if (escolhido.IsNullOrEmpty() || !ItemEmEdicao())
    return;
  Campo(NomeCampo)->SetValue(escolhido);
  (this->*Saida)(Edit);
}

// The warehouse search is limited to the selected company by appending its number to the SQL text.
template <class TBase> void TEditorItemRecepcao<TBase>::Btn_AlmoxarifadoClick(TObject*) {
  Pesquisa(DBEdt_Almoxarifado, SqlPesquisaAlmoxarifadoItem + Empresa(), 2, 1, 1, "CODIGO_ALMOXARIFADO",
           &TEditorItemRecepcao::DBEdt_AlmoxarifadoExit);
}

template <class TBase> void TEditorItemRecepcao<TBase>::Btn_DestinoClick(TObject*) {
  const std::string tipo = TipoRecepcao();
  // The destination view is used only for type "I" and only in variants that ask for it; otherwise
  // the base table is searched. Either way, only active destinations are listed.
  const bool visao = FVariante.DestinoPelaVisaoNoTipoI && tipo == "I";
  std::string sql = std::string(SqlPesquisaDestino) +
                    (visao ? "kelda_ven.v_destino_recepcao_produto" : "kelda_ven.destino_recepcao_produto") +
                    " where ativo = 1";
  // For reception type "N", only destinations that do not update stock are offered.
  if (tipo == "N")
    sql += " and atualiza_estoque = 0";
  Pesquisa(DBEdt_Destino, sql, 2, 1, 1, "CODIGO_DESTINO", &TEditorItemRecepcao::DBEdt_DestinoExit);
}

template <class TBase> void TEditorItemRecepcao<TBase>::Btn_CategoriaPesagemClick(TObject*) {
  Pesquisa(DBEdt_CategoriaPesagem, SqlPesquisaCategoria, 1, 2, 1, "CODIGO_CATEGORIA",
           &TEditorItemRecepcao::DBEdt_CategoriaPesagemExit);
}

template <class TBase> void TEditorItemRecepcao<TBase>::Btn_OrdemProducaoClick(TObject*) {
  Pesquisa(DBEdt_OrdemProducao, SqlPesquisaOrdemProducao + Empresa(), 1, 2, 3, "ID_TABELA_PCP",
           &TEditorItemRecepcao::DBEdt_OrdemProducaoExit);
}

// Nothing happens outside edit mode. An empty code clears only the name shown.
template <class TBase> void TEditorItemRecepcao<TBase>::DBEdt_AlmoxarifadoExit(TObject*) {
  if (!ItemEmEdicao())
    return;
  if (Vazio(Campo("CODIGO_ALMOXARIFADO"))) {
    Campo("NOME_ALMOXARIFADO")->Clear();
    return;
  }
  // The code must exist in the warehouse view for the selected company. The company is part of the
  // condition, so a code from another company counts as not found.
  const Variant nome = BuscaValor("kelda_mat.v_almoxarifado", "Nome", "Codigo_Almoxarifado",
                                  "CODIGO_EMPRESA = " + Empresa(), Campo("CODIGO_ALMOXARIFADO")->Value());
  if (nome.IsNullOrEmpty()) {
    MessageDlg("Atenção! Almoxarifado não cadastrado ou inativo no sistema! ", mtError, {mbOK});
    Limpa({"CODIGO_ALMOXARIFADO", "NOME_ALMOXARIFADO"});
    // The abort stops whatever triggered the exit, such as a post in progress or the generation
    // loop, which catches EAbort without showing a second message.
    Abort();
  }
  Campo("NOME_ALMOXARIFADO")->SetValue(nome);
}

// Only an edited row is looked up or cleared. The production-order enabling at the end still runs
// in every state, from the TIPO_ESTOQUE already on the row.
template <class TBase> void TEditorItemRecepcao<TBase>::DBEdt_DestinoExit(TObject*) {
  if (ItemEmEdicao()) {
    const auto limpa = [this] {
      Limpa({"CODIGO_DESTINO", "DESCRICAO_DESTINO", "DESCRICAO_CAMARA", "DESCRICAO_ENDERECO",
             "DESCRICAO_CAMARA_ENDERECO", "TIPO_ESTOQUE"});
    };
    // After the clear, the code is empty, so the look-up below is skipped. The two checks never
    // both run their bodies.
    if (Vazio(Campo("CODIGO_DESTINO")))
      limpa();
    if (!Vazio(Campo("CODIGO_DESTINO"))) {
      const std::string tipo = TipoRecepcao();
      auto destino = ConsultaDestino(Variant(tipo), Campo("CODIGO_DESTINO")->Value(),
                                     FVariante.DestinoPelaVisaoNoTipoI && tipo == "I", false);
      // An unknown destination is cleared and focused, and the abort stops the caller just as the
      // warehouse exit's does.
      if (destino->IsEmpty()) {
        MessageDlg("Destino Inválido !", mtError, {mbOK});
        limpa();
        Foca(DBEdt_Destino);
        Abort();
      }
      const std::string estoque = destino->FieldByName("tipo_estoque")->AsString();
      Campo("ID_DESTINO_RECEPCAO_PRODUTO")->SetValue(destino->FieldByName("id_destino_recepcao_produto")->Value());
      Campo("TIPO_ESTOQUE")->SetValue(destino->FieldByName("tipo_estoque")->Value());
      Campo("DESCRICAO_DESTINO")->SetValue(destino->FieldByName("descricao")->Value());
      // Stock type "E" shows the chamber and address and drops any production order. Every other
      // type clears the chamber and address instead.
      if (estoque == "E") {
        Campo("DESCRICAO_CAMARA")->SetValue(destino->FieldByName("descricao_camara")->Value());
        Campo("DESCRICAO_ENDERECO")->SetValue(destino->FieldByName("descricao_endereco")->Value());
        Campo("DESCRICAO_CAMARA_ENDERECO")->SetValue(destino->FieldByName("descricao_endereco")->Value());
        Limpa({"ID_TABELA_PCP", "DESCRICAO_TABELA_PCP"});
      } else {
        Limpa({"DESCRICAO_CAMARA", "DESCRICAO_ENDERECO", "DESCRICAO_CAMARA_ENDERECO"});
      }
      HabilitaOrdemProducao(estoque == "P");
    }
  }
  // Re-applied from the row so the controls also match when the exit is reached outside edit mode.
  HabilitaOrdemProducao(Campo("TIPO_ESTOQUE")->AsString() == "P");
}

// Unlike the warehouse and destination exits, an unknown category only warns, clears the category
// and returns. There is no abort, so a post may go on with no category.
template <class TBase> void TEditorItemRecepcao<TBase>::DBEdt_CategoriaPesagemExit(TObject*) {
  if (!ItemEmEdicao())
    return;
  const auto limpa = [this] { Limpa({"CODIGO_CATEGORIA", "ID_CATEGORIA_RECEPCAO_PRODUTO", "DESCRICAO_CATEGORIA"}); };
  if (Vazio(Campo("CODIGO_CATEGORIA"))) {
    limpa();
    return;
  }
  const Variant codigo = Campo("CODIGO_CATEGORIA")->Value();
  const char* tabela = "KELDA_VEN.CATEGORIA_RECEPCAO_PRODUTO";
  // Two look-ups on the same code: the key is read first, and the description only after the key
  // has been found.
  const Variant chave = BuscaValor(tabela, "ID_CATEGORIA_RECEPCAO_PRODUTO", "CODIGO_CATEGORIA", "", codigo);
  if (chave.IsNullOrEmpty()) {
    MessageDlg(FVariante.CategoriaNaoLocalizada, mtWarning, {mbOK});
    limpa();
    Foca(DBEdt_CategoriaPesagem);
    return;
  }
  Campo("ID_CATEGORIA_RECEPCAO_PRODUTO")->SetValue(chave);
  Campo("DESCRICAO_CATEGORIA")->SetValue(BuscaValor(tabela, "DESCRICAO_CATEGORIA", "CODIGO_CATEGORIA", "", codigo));
}

// Only production orders that are still open, with no closing date, are accepted. An unknown or
// closed number warns and clears the fields without aborting.
template <class TBase> void TEditorItemRecepcao<TBase>::DBEdt_OrdemProducaoExit(TObject*) {
  if (!ItemEmEdicao())
    return;
  const auto limpa = [this] { Limpa({"ID_TABELA_PCP", "DESCRICAO_TABELA_PCP", "DESCRICAO_CAMARA_ENDERECO"}); };
  if (Vazio(Campo("ID_TABELA_PCP"))) {
    limpa();
    return;
  }
  const Variant numero = Campo("ID_TABELA_PCP")->Value();
  const Variant descricao =
      BuscaValor("KELDA_PCP.TABELA_PCP", "DESCRICAO", "ID_TABELA_PCP", "data_encerramento is null", numero);
  if (descricao.IsNullOrEmpty()) {
    MessageDlg(FVariante.OrdemProducaoNaoLocalizada, mtWarning, {mbOK});
    limpa();
    Foca(DBEdt_OrdemProducao);
    return;
  }
  Campo("DESCRICAO_TABELA_PCP")->SetValue(descricao);
  // The address shown becomes "OP" plus the rounded number. For example, 1234.0 gives "OP 1234".
  Campo("DESCRICAO_CAMARA_ENDERECO")->SetAsString("OP " + Inteiro(numero));
}

// Forwards F3 to the warehouse search while its button is enabled.
template <class TBase> void TEditorItemRecepcao<TBase>::DBEdt_AlmoxarifadoKeyDown(TObject*, Word& Key, TShiftState) {
  ClicaComF3(Btn_Almoxarifado, Key);
}

// Forwards F3 to the destination search while its button is enabled.
template <class TBase> void TEditorItemRecepcao<TBase>::DBEdt_DestinoKeyDown(TObject*, Word& Key, TShiftState) {
  ClicaComF3(Btn_Destino, Key);
}

template <class TBase>
void TEditorItemRecepcao<TBase>::DBEdt_CategoriaPesagemKeyDown(TObject*, Word& Key, TShiftState) {
  ClicaComF3(Btn_CategoriaPesagem, Key);
}

// Forwards F3 to the production-order search. It is wired only when the variant sets
// F3NaOrdemProducao.
template <class TBase> void TEditorItemRecepcao<TBase>::DBEdt_OrdemProducaoKeyDown(TObject*, Word& Key, TShiftState) {
  ClicaComF3(Btn_OrdemProducao, Key);
}

// The template's members are defined in this file, so each base form it is used with is
// instantiated here: the grid base is this one, the single-record base the next line.
template class TEditorItemRecepcao<TF_DetailGrid5>;
template class TEditorItemRecepcao<TF_Single_Form5>;

} // namespace kelda
