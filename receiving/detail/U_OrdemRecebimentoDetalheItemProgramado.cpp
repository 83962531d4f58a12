// The programmed-item editor and, as its design with a table of differences and its own variant, the
// entry-form editor.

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
#include "platform/vcl/form_design.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/U_OrdemRecebimentoLista.h"
#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheConsultas.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheItensSql.h"

#include <cmath>

namespace kelda {

// Each constructor points its global at the new editor, and each destructor clears the global only
// if it still points at that editor. A newer editor therefore stays registered when an older one
// of the same kind is destroyed.
TF_OrdemRecebimentoDetalheItemProgramado* F_OrdemRecebimentoDetalheItemProgramado = nullptr;
TF_OrdemRecebimentoDetalheFormaEntrada* F_OrdemRecebimentoDetalheFormaEntrada = nullptr;

namespace {

using namespace ordem_recebimento_detalhe;
using I = TF_OrdemRecebimentoDetalheItem;
using P = TF_OrdemRecebimentoDetalheItemProgramado;
using F = TF_OrdemRecebimentoDetalheFormaEntrada;
using Pal = TRegraFormaEntrada::TPaletizar;

// The entry form adds "Paletizar" to the design without a product.
// clang-format off
inline constexpr TComponenteDesenho DiferencasFormaEntrada[] = {
    {.Classe = Membro<&F::DBCkBPaletizar>, .Nome = "DBCkBPaletizar", .Limites = TLimites{200, 362, 80, 17}, .Caption = "Paletizar", .DataField = "PALETIZAR"},
};

// AplicaFormaEntrada of each editor.
inline constexpr TRegraFormaEntrada FormasItemProgramado[] = {
    {.Formas = "LMP", .Categoria = false, .Gancheira = false, .QuantidadeGancheira = false, .Paletizar = Pal::SemEfeito, .LimpaCategoriaEGancheira = true},
    {.Formas = nullptr, .Categoria = true, .Gancheira = true, .QuantidadeGancheira = true, .Paletizar = Pal::SemEfeito, .LimpaCategoriaEGancheira = false},
};
// The entry form gives "L" and "P" separate rules that differ only in Paletizar, Habilita against
// Desabilita. The programmed item groups "LMP" under one rule with no effect on Paletizar. The
// rule without forms enables category here but leaves hook rack and its quantity off, and it uses
// HabilitaDesmarca.
inline constexpr TRegraFormaEntrada FormasFormaEntrada[] = {
    {.Formas = "L", .Categoria = false, .Gancheira = false, .QuantidadeGancheira = false, .Paletizar = Pal::Habilita, .LimpaCategoriaEGancheira = true},
    {.Formas = "P", .Categoria = false, .Gancheira = false, .QuantidadeGancheira = false, .Paletizar = Pal::Desabilita, .LimpaCategoriaEGancheira = true},
    {.Formas = nullptr, .Categoria = true, .Gancheira = false, .QuantidadeGancheira = false, .Paletizar = Pal::HabilitaDesmarca, .LimpaCategoriaEGancheira = false},
};
// clang-format on

const TVarianteEditorItem VarianteItemProgramado{
    .NomeFormulario = "F_OrdemRecebimentoDetalheItemProgramado",
    .Caption = "Detalhe Ordem de Recebimento Itens Programados",
    .Itens = &TF_OrdemRecebimentoDetalhe::Q_RecepcaoItemProgramado,
    .Fonte = &TF_OrdemRecebimentoDetalhe::DS_RecepcaoItemProgramado,
    .DestinoPelaVisaoNoTipoI = true,
    .CategoriaNaoLocalizada = "Categoria não localizada ou não Cadastrado. Por favor, verifique!",
    .OrdemProducaoNaoLocalizada = "Ordem Produção não localizada ou não Cadastrado. Por favor, verifique!",
    .CliqueGravaForma = true,
    .FormasEntrada = FormasItemProgramado};

// This variant differs from the programmed item in four ways: DestinoPelaVisaoNoTipoI and
// CliqueGravaForma are false, the two not-found messages are shorter, and it names its own query
// and source on the detail form.
const TVarianteEditorItem VarianteFormaEntrada{.NomeFormulario = "F_OrdemRecebimentoDetalheFormaEntrada",
                                               .Caption = "Detalhe Ordem de Recebimento Itens não programados",
                                               .Itens = &TF_OrdemRecebimentoDetalhe::Q_RecepcaoFormaEntrada,
                                               .Fonte = &TF_OrdemRecebimentoDetalhe::DS_RecepcaoFormaEntrada,
                                               .DestinoPelaVisaoNoTipoI = false,
                                               .CategoriaNaoLocalizada = "Categoria não localizada ou não Cadastrado!",
                                               .OrdemProducaoNaoLocalizada =
                                                   "Ordem Produção não localizada ou não Cadastrado!",
                                               .CliqueGravaForma = false,
                                               .FormasEntrada = FormasFormaEntrada};

} // namespace

// This variant reuses the programmed item's query, source, messages and entry-form rules, and
// switches off DestinoPelaVisaoNoTipoI, CliqueGravaForma and F3NaOrdemProducao. It copies members
// of VarianteItemProgramado, which is defined above it in this file, so that object is initialised
// first. Moving this definition above it could read the messages before they are set.
const TVarianteEditorItem VarianteGeracaoItens{.NomeFormulario = "F_OrdemRecebimentoDetalheGerarItens",
                                               .Caption = "Detalhe Ordem Recebimento - Gerar Itens",
                                               .Itens = &TF_OrdemRecebimentoDetalhe::Q_RecepcaoItemProgramado,
                                               .Fonte = &TF_OrdemRecebimentoDetalhe::DS_RecepcaoItemProgramado,
                                               .DestinoPelaVisaoNoTipoI = false,
                                               .CategoriaNaoLocalizada = VarianteItemProgramado.CategoriaNaoLocalizada,
                                               .OrdemProducaoNaoLocalizada =
                                                   VarianteItemProgramado.OrdemProducaoNaoLocalizada,
                                               .CliqueGravaForma = false,
                                               .FormasEntrada = FormasItemProgramado,
                                               .F3NaOrdemProducao = false};

namespace {

// A null field and a field holding only blanks both count as empty, so "  " is treated like no
// value.
bool Vazio(const TField* campo) {
  return campo->IsNull() || Trim(campo->AsString()).empty();
}

// A null or empty value gives "0". Any other value is rounded to the nearest whole number, halves
// away from zero: 15.5 gives "16" and -2.5 gives "-3". The result is spliced straight into SQL
// text.
std::string Inteiro(const Variant& valor) {
  return valor.IsNullOrEmpty() ? "0" : std::to_string(std::llround(valor.AsFloat()));
}

// Only data-bound edits are painted with the button face colour. Any other control is just
// disabled and keeps its colour.
void Desabilita(TControl* controle) {
  controle->SetEnabled(false);
  if (dynamic_cast<TDBEdit*>(controle) != nullptr)
    controle->SetColor(clBtnFace);
}

// The header's field written, the header put into edit for it.
void GravaNaOrdem(TListaOrdemRecebimento& lista, const char* nome, const Variant& valor) {
  // Edit is called only when the header is neither editing nor inserting, so a pending insert on
  // the order is kept and not switched to an edit.
  TQuery* ordem = lista.Cabecalho();
  if (ordem->State() != dsEdit && ordem->State() != dsInsert)
    ordem->Edit();
  ordem->FieldByName(nome)->SetValue(valor);
}

} // namespace

// ---- the programmed item ------------------------------------------------------------------------------------

TF_OrdemRecebimentoDetalheItemProgramado::TF_OrdemRecebimentoDetalheItemProgramado(TComponent* AOwner,
                                                                                   TListaOrdemRecebimento& Lista)
    : TF_OrdemRecebimentoDetalheItem(AOwner, Lista, VarianteItemProgramado) {
  // The size is set before the design is built. The focus and the four handlers are set after
  // Constroi, on controls that this class then uses by name.
  SetWidth(520);
  SetHeight(470);
  Constroi(TDesenhoItem::ComProduto);
  SetActiveControl(DBEdt_CodigoProduto);
  DBCkBImprimeEtiqueta->OnClick = [this](TObject* s) { DBCkBImprimeEtiquetaClick(s); };
  Btn_Produto->OnClick = [this](TObject* s) { Btn_ProdutoClick(s); };
  DBEdt_CodigoProduto->OnExit = [this](TObject* s) { DBEdt_CodigoProdutoExit(s); };
  DBEdt_CodigoProduto->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) {
    DBEdt_CodigoProdutoKeyDown(s, k, sh);
  };
  // Registers the editor last, once it is fully built.
  F_OrdemRecebimentoDetalheItemProgramado = this;
}

// Cleared only when the global still names this editor; see the comment on the globals.
TF_OrdemRecebimentoDetalheItemProgramado::~TF_OrdemRecebimentoDetalheItemProgramado() {
  if (F_OrdemRecebimentoDetalheItemProgramado == this)
    F_OrdemRecebimentoDetalheItemProgramado = nullptr;
}

// On top of the base's disabling, it also turns off the product code, its lookup button, the
// reception date and the standard-weight exemption. DBEdit controls among them turn grey.
void TF_OrdemRecebimentoDetalheItemProgramado::DesabilitaTudo() {
  TF_OrdemRecebimentoDetalheItem::DesabilitaTudo();
  for (TControl* controle :
       std::initializer_list<TControl*>{DBEdt_CodigoProduto, Btn_Produto, DBEdt_DataRecepcao, chkIgnorarPesoPadrao})
    Desabilita(controle);
}

void TF_OrdemRecebimentoDetalheItemProgramado::FormShow(TObject* Sender) {
  // The item editor's show is skipped on purpose: it enables the warehouse at once, which this show does at its
  // step 2, after the BRC rule.
  TF_DetailGrid5::FormShow(Sender); // NOLINT(bugprone-parent-virtual-call)
  // Read once here; every later step branches on this value.
  const bool edicao = ItemEmEdicao();
  // 1. a BRC purchase is received by hand, without weighing category or hook rack
  if (TipoRecepcao() == "I") {
    // FORMA_ENTRADA is written only for an item being edited; a read-only BRC item keeps its
    // stored form.
    if (edicao)
      Campo("FORMA_ENTRADA")->SetAsString("M");
    for (TControl* controle : std::initializer_list<TControl*>{
             rgFormaEntrada, DBEdt_CategoriaPesagem, Btn_CategoriaPesagem, DBCkBGancheira, DBEdt_QuantidadeGancheira})
      Desabilita(controle);
    // GANCHEIRA is written only when it holds a non-zero value, so an item that already has none
    // is not written again.
    if (edicao && !Vazio(Campo("GANCHEIRA")) && Campo("GANCHEIRA")->AsInteger() != 0)
      Campo("GANCHEIRA")->SetAsInteger(0);
  }
  // 2. the order's default warehouse
  HabilitaAlmoxarifado();
  // 3. read-only, or the enabling of the row
  if (!edicao) {
    // DesabilitaTudo runs after HabilitaAlmoxarifado, so a read-only item also ends with its
    // warehouse disabled.
    DesabilitaTudo();
  } else {
    HabilitaLinha();
  }
  // 4. the product as shown
  vCodigoProdutoOLD = Campo("CODIGO_PRODUTO")->AsString();
  // 5. the standard-weight exemption
  chkIgnorarPesoPadrao->SetEnabled(Campo("PERMITE_PESO_PADRAO")->AsString() == "1" && DBEdt_CodigoProduto->Enabled());
  // Visibility depends only on the reception parameter equal to 1. Enabling also needs the product
  // to allow standard weight and the product code to be editable, so a visible box can still be
  // disabled.
  chkIgnorarPesoPadrao->SetVisible(ParametroRecepcao(Lista(), "PERMITE_REC_PROD_PESO_PADRAO") == 1);
  // 6. a supplier whose way of receiving fixes the entry form; a read-only item keeps its group disabled
  if (edicao) {
    // When the supplier's way of receiving fixes the form, the first option is forced and locked.
    // Otherwise the group is enabled again even if step 1 disabled it for a BRC purchase.
    if (Detalhe().VerificaFormaRecepcaoFornecedor()) {
      rgFormaEntrada->SetItemIndex(0);
      rgFormaEntrada->SetEnabled(false);
    } else {
      rgFormaEntrada->SetEnabled(true);
    }
  }
}

// The product rules run again on each activation. They can change the label check and the entry
// form on the item and on the order, and they can abort on mandatory palletising.
void TF_OrdemRecebimentoDetalheItemProgramado::FormActivate(TObject* Sender) {
  TF_DetailGrid5::FormActivate(Sender);
  // A read-only item changes nothing, neither here nor on the order.
  if (ItemEmEdicao())
    AplicaRegrasProduto(Campo("CODIGO_PRODUTO")->AsString());
}

// The click writes 1 or 0 only while the item is being edited; otherwise the field is left
// untouched.
void TF_OrdemRecebimentoDetalheItemProgramado::DBCkBImprimeEtiquetaClick(TObject*) {
  if (ItemEmEdicao())
    Campo("IMPRIMIR_ETIQUETA")->SetAsInteger(DBCkBImprimeEtiqueta->Checked() ? 1 : 0);
}

// The lookup SQL depends on the reception type. "I" adds the purchase order's year and number and
// a closing parenthesis; with year 3 and number 15.5 it appends " and ic.ano_ordem_compra = 3 and
// ic.numero_ordem_compra = 16)". "N" appends the outgoing invoice's sequence, and any other type
// uses the plain product lookup.
void TF_OrdemRecebimentoDetalheItemProgramado::Btn_ProdutoClick(TObject*) {
  const std::string tipo = TipoRecepcao();
  std::string sql;
  if (tipo == "I")
    sql = std::string(SqlPesquisaProdutoCompraBrc) +
          " and ic.ano_ordem_compra = " + Inteiro(Ordem("ANO_ORDEM_COMPRA")->Value()) +
          " and ic.numero_ordem_compra = " + Inteiro(Ordem("NUMERO_ORDEM_COMPRA")->Value()) + ")";
  else if (tipo == "N")
    sql = SqlPesquisaProdutoNotaSaida + Inteiro(Ordem("SEQUENCIAL_NOTA_SAIDA")->Value());
  else
    sql = SqlPesquisaProduto;
  // The exit handler is passed as a pointer to a base-class member, which static_cast allows
  // because P derives from I. Any call through that pointer must be made on a P object.
  Pesquisa(DBEdt_CodigoProduto, sql, 2, 1, 1, "CODIGO_PRODUTO",
           static_cast<void (I::*)(TObject*)>(&P::DBEdt_CodigoProdutoExit));
}

void TF_OrdemRecebimentoDetalheItemProgramado::DBEdt_CodigoProdutoKeyDown(TObject*, Word& Key, TShiftState) {
  // F3 works only while the lookup button is enabled, so a disabled lookup cannot be reached from
  // the keyboard.
  if (Key == VK_F3 && Btn_Produto->Enabled())
    Btn_Produto->Click();
}

// With MantemCodigo the typed code stays for the user to correct, and only the data looked up from
// it is cleared. The exemption is set to 0 rather than cleared.
void TF_OrdemRecebimentoDetalheItemProgramado::LimpaProduto(bool MantemCodigo) {
  if (!MantemCodigo)
    Campo("CODIGO_PRODUTO")->Clear();
  Limpa({"SEQUENCIAL_PRODUTO", "DESCRICAO_PRODUTO", "PERMITE_PESO_PADRAO", "MOVIMENTACAO_PRODUCAO",
         "FORMA_MOVIMENTACAO", "FORMA_RECEBIMENTO"});
  Campo("IGNORAR_PESO_PADRAO")->SetAsInteger(0);
}

void TF_OrdemRecebimentoDetalheItemProgramado::RecusaProduto(const std::string& Mensagem, bool MantemCodigo) {
  MessageDlg(Mensagem, mtWarning, {mbOK});
  Foca(DBEdt_CodigoProduto);
  // Forgetting the previous code makes the next exit check the same code again. Without it, step 3
  // of the exit would return early and leave the product data empty.
  vCodigoProdutoOLD.clear();
  LimpaProduto(MantemCodigo);
}

void TF_OrdemRecebimentoDetalheItemProgramado::PreencheProduto(const Variant& Descricao, const Variant& Sequencial,
                                                               const Variant& PermitePesoPadrao,
                                                               const Variant& Movimentacao,
                                                               const Variant& FormaMovimentacao,
                                                               const Variant& FormaRecebimento) {
  Campo("DESCRICAO_PRODUTO")->SetValue(Descricao);
  Campo("SEQUENCIAL_PRODUTO")->SetValue(Sequencial);
  Campo("PERMITE_PESO_PADRAO")->SetValue(PermitePesoPadrao);
  Campo("MOVIMENTACAO_PRODUCAO")->SetValue(Movimentacao);
  Campo("FORMA_MOVIMENTACAO")->SetValue(FormaMovimentacao);
  Campo("FORMA_RECEBIMENTO")->SetValue(FormaRecebimento);
  // The exemption needs both the product's permission "1" and an editable code. When it ends up
  // disabled, the stored flag is forced to 0 so no hidden exemption is kept.
  chkIgnorarPesoPadrao->SetEnabled(Campo("PERMITE_PESO_PADRAO")->AsString() == "1" && DBEdt_CodigoProduto->Enabled());
  if (!chkIgnorarPesoPadrao->Enabled())
    Campo("IGNORAR_PESO_PADRAO")->SetAsInteger(0);
}

void TF_OrdemRecebimentoDetalheItemProgramado::DBEdt_CodigoProdutoExit(TObject*) {
  if (!ItemEmEdicao())
    return;
  // 1. an empty edit leaves no product
  if (Vazio(Campo("CODIGO_PRODUTO")))
    LimpaProduto(false);
  // 2. the product's rules, every time
  AplicaRegrasProduto(Campo("CODIGO_PRODUTO")->AsString());
  // 3. the same product as before is not looked up again
  const std::string codigo = Campo("CODIGO_PRODUTO")->AsString();
  // The rules in step 2 run on every exit, but an unchanged code skips the lookup and keeps the
  // filled product data.
  if (vCodigoProdutoOLD == codigo)
    return;
  vCodigoProdutoOLD = codigo;
  // The exemption stays disabled unless PreencheProduto enables it again after a successful
  // lookup.
  chkIgnorarPesoPadrao->SetEnabled(false);
  if (Vazio(Campo("CODIGO_PRODUTO")))
    return;
  const std::string forma = Campo("FORMA_ENTRADA")->AsString();
  const std::string tipo = TipoRecepcao();
  // 4. an automatic standard-weight product is received by standard weight or by hand
  if (forma != "P" && forma != "M" && tipo == "C" && Detalhe().ValidaProdutoPesoPadraoAutomatico(codigo)) {
    RecusaProduto("Esse produto está configurado como Peso Padrão Automático. Não é permitido fazer a entrada com "
                  "uma forma diferente de Peso Padrão! Verifique as Informações Complementares do Produto. Por favor, "
                  "verifique!",
                  true);
    return;
  }
  // Every type except "N" is looked up in the product table; "N" is checked against the outgoing
  // invoice below.
  if (tipo != "N") {
    // 5. a standard-weight entry needs an automatic standard-weight product
    if (forma == "P" && Detalhe().VerificaFormaEntradaPesoPadrao(codigo)) {
      RecusaProduto("Este Produto não está marcado como Peso Padrão Automático! Verifique as Informações "
                    "Complementares no Cadastro do Produto. Por favor, verifique!",
                    true);
      return;
    }
    // For "I" the product must move by production 'A' and its material must appear on the order's
    // purchase items. Other types only need production 'A'.
    const auto produto =
        tipo == "I"
            ? BuscaRegistro("KELDA_VEN.PRODUTO P",
                            "P.DESCRICAO, P.SEQUENCIAL_PRODUTO, P.PERMITE_PESO_PADRAO, P.MOVIMENTACAO_PRODUCAO, "
                            "P.FORMA_MOVIMENTACAO, P.FORMA_RECEBIMENTO",
                            "P.CODIGO_PRODUTO",
                            "P.movimentacao_producao = 'A' and exists (select 1 from kelda_mat.item_compra ic "
                            "where ic.codigo_material = p.codigo_material and ic.ano_ordem_compra = " +
                                Inteiro(Ordem("ANO_ORDEM_COMPRA")->Value()) +
                                " and ic.numero_ordem_compra = " + Inteiro(Ordem("NUMERO_ORDEM_COMPRA")->Value()) + ")",
                            Variant(codigo))
            : BuscaRegistro("KELDA_VEN.PRODUTO",
                            "DESCRICAO, SEQUENCIAL_PRODUTO, PERMITE_PESO_PADRAO, MOVIMENTACAO_PRODUCAO, "
                            "FORMA_MOVIMENTACAO, FORMA_RECEBIMENTO",
                            "CODIGO_PRODUTO", "movimentacao_producao = 'A'", Variant(codigo));
    // No matching record clears the typed code as well.
    if (produto == nullptr) {
      RecusaProduto("Produto Não Localizado ou não Cadastrado. Por favor, verifique!", false);
      return;
    }
    // The fields found are read through the returned object's ParamByName, by the names of the
    // selected columns.
    const auto valor = [&produto](const char* nome) { return produto->ParamByName(nome)->Value(); };
    PreencheProduto(valor("DESCRICAO"), valor("SEQUENCIAL_PRODUTO"), valor("PERMITE_PESO_PADRAO"),
                    valor("MOVIMENTACAO_PRODUCAO"), valor("FORMA_MOVIMENTACAO"), valor("FORMA_RECEBIMENTO"));
    return;
  }
  // 6. an NF-e cancellation takes back only what its outgoing invoice shipped
  const std::string nota = Ordem("NOTA_SAIDA")->AsString();
  // Without an invoice number the product cannot be checked, so it is refused and the code is
  // kept.
  if (Trim(nota).empty()) {
    RecusaProduto("ATENÇÃO! É necessário informar o Número do Documento. Por favor, verifique!", true);
    return;
  }
  // The query is bound to the invoice's sequence and the typed code. An empty result means that
  // product was not shipped on that invoice.
  auto expedido = NovaConsulta(SqlProdutoNotaSaida);
  expedido->ParamByName("sequencial_nota_saida")->SetValue(Ordem("SEQUENCIAL_NOTA_SAIDA")->Value());
  expedido->ParamByName("codigo_produto")->SetAsString(codigo);
  expedido->Open();
  if (expedido->IsEmpty()) {
    RecusaProduto("O Produto informado não foi expedido no documento " + nota + ". Por favor, verifique!", true);
    return;
  }
  const auto valor = [&expedido](const char* nome) { return expedido->FieldByName(nome)->Value(); };
  PreencheProduto(valor("descricao"), valor("sequencial_produto"), valor("PERMITE_PESO_PADRAO"),
                  valor("MOVIMENTACAO_PRODUCAO"), valor("FORMA_MOVIMENTACAO"), valor("FORMA_RECEBIMENTO"));
}

void TF_OrdemRecebimentoDetalheItemProgramado::AplicaRegrasProduto(const std::string& CodigoProduto) {
  // An empty or blank code changes nothing, neither the label nor the entry form.
  if (Trim(CodigoProduto).empty())
    return;
  TF_OrdemRecebimentoDetalhe& detalhe = Detalhe();
  auto produto = NovaConsulta(SqlRegrasProdutoPorCodigo);
  produto->ParamByName("codigo_produto")->SetAsString(CodigoProduto);
  produto->Open();
  const std::string etiqueta = produto->FieldByName("imprimir_etiqueta_produto")->AsString();
  const std::string recebimento = produto->FieldByName("FORMA_RECEBIMENTO")->AsString();
  // 1. mandatory palletising needs the order's "Paletizar"
  if (produto->FieldByName("PALETIZACAO_OBRIGATORIA")->AsString() == "1" && !detalhe.DBCkBPaletizar->Checked()) {
    MessageDlg("Atenção! O produto selecionado está marcado como \"Paletização Obrigatória\" no cadastro. Por Favor "
               "Verifique!",
               mtError, {mbOK});
    if (ItemEmEdicao())
      Campo("CODIGO_PRODUTO")->Clear();
    Foca(DBEdt_CodigoProduto);
    Abort();
  }
  // 2. the product's label
  DBCkBImprimeEtiqueta->SetChecked(etiqueta == "1");
  // 3. the entry form the product is received by, on the item and on the order
  int indice = -1;
  // EI gives index 0 and BA gives 1; SE, EL and EP give 2. Any other value leaves both radio
  // groups as they were.
  if (recebimento == "EI")
    indice = 0;
  else if (recebimento == "BA")
    indice = 1;
  else if (recebimento == "SE" || recebimento == "EL" || recebimento == "EP")
    indice = 2;
  // SE turns the label off and locks it, and writes PALETIZAR 0 on the order even when no item is
  // being edited.
  if (recebimento == "SE") {
    DBCkBImprimeEtiqueta->SetChecked(false);
    DBCkBImprimeEtiqueta->SetEnabled(false);
    GravaNaOrdem(Lista(), "PALETIZAR", Variant(0));
  }
  if (indice >= 0) {
    rgFormaEntrada->SetItemIndex(indice);
    detalhe.rgFormaEntrada->SetItemIndex(indice);
    // The order stores the value behind the chosen index in the detail's group, not the index
    // itself.
    GravaNaOrdem(Lista(), "FORMA_ENTRADA", Variant(detalhe.rgFormaEntrada->Values()[indice]));
  }
  // EP without "Paletizar" on the order only warns, unlike mandatory palletising, which aborts.
  if (recebimento == "EP" && !detalhe.DBCkBPaletizar->Checked())
    MessageDlg("O produto está marcado como Forma Entrada \"Etiqueta Pallet\". É obrigatório selecionar \"Paletizar\" "
               "na Ordem de Recebimento!",
               mtError, {mbOK});
  // 4. the description of the entry form chosen
  if (ItemEmEdicao() && rgFormaEntrada->ItemIndex() >= 0)
    Campo("DESCRICAO_FORMA_ENTRADA")->SetAsString(rgFormaEntrada->Items()[rgFormaEntrada->ItemIndex()]);
}

// ---- the entry form -----------------------------------------------------------------------------------------

TF_OrdemRecebimentoDetalheFormaEntrada::TF_OrdemRecebimentoDetalheFormaEntrada(TComponent* AOwner,
                                                                               TListaOrdemRecebimento& Lista)
    : TF_OrdemRecebimentoDetalheItem(AOwner, Lista, VarianteFormaEntrada) {
  SetWidth(520);
  SetHeight(440);
  // Built without a product, so the focus starts on the warehouse. The differences table adds the
  // Paletizar check box bound to PALETIZAR.
  Constroi(TDesenhoItem::SemProduto, DiferencasFormaEntrada);
  SetActiveControl(DBEdt_Almoxarifado);
  F_OrdemRecebimentoDetalheFormaEntrada = this;
}

TF_OrdemRecebimentoDetalheFormaEntrada::~TF_OrdemRecebimentoDetalheFormaEntrada() {
  if (F_OrdemRecebimentoDetalheFormaEntrada == this)
    F_OrdemRecebimentoDetalheFormaEntrada = nullptr;
}

// Also disables the Paletizar check box, which only this variant adds to the design.
void TF_OrdemRecebimentoDetalheFormaEntrada::DesabilitaTudo() {
  TF_OrdemRecebimentoDetalheItem::DesabilitaTudo();
  DBCkBPaletizar->SetEnabled(false);
}

// Unlike the programmed item, this show calls the item editor's own show, which enables the
// default warehouse before the row is enabled or disabled.
void TF_OrdemRecebimentoDetalheFormaEntrada::FormShow(TObject* Sender) {
  // 1. the order's default warehouse
  TF_OrdemRecebimentoDetalheItem::FormShow(Sender);
  if (ItemEmEdicao()) {
    // 2. the enabling of the row
    HabilitaLinha();
    return;
  }
  // 3. read-only
  DesabilitaTudo();
}

} // namespace kelda
