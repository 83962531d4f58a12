/*
 * Generates the receiving order's programmed items in bulk from one template row. The constructor
 * builds the controls from the Desenho table, binds every data-aware one to the detail form's item
 * source and wires the handlers. FormShow inserts the template into the detail form's
 * Q_RecepcaoItemProgramado with the order's defaults, and the check boxes, the entry form and the
 * exits keep that row's dependent fields and colours consistent while the user fills it.
 * btnGerarClick walks Q_BuscaItens: the template becomes the first item, LeModelo snapshots it,
 * and AplicaModelo replays it on each later row through the same exits, inside one transaction on
 * Q_Transacao's database.
 */
#include "receiving/U_OrdemRecebimentoDetalheGerarItens.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Componentes.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_design.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/U_OrdemRecebimento.h"
#include "receiving/U_OrdemRecebimentoDetalhe.h"
#include "receiving/U_OrdemRecebimentoDetalheConsultas.h"
#include "receiving/U_OrdemRecebimentoDetalheItensSql.h"
#include "receiving/U_OrdemRecebimentoDetalheSql.h"

#include <cmath>

namespace kelda {

namespace {

using namespace ordem_recebimento_detalhe;
using G = TF_OrdemRecebimentoDetalheGerarItens;

// Captions and stored codes are added in step, so an index means the same entry in both lists;
// FormCreate relies on "Manual" being index 2 when it removes it for returns.
void FormasEntrada(TDBRadioGroup& grupo) {
  for (const auto& [texto, valor] : {std::pair{"Leitor", "L"}, {"Balança", "B"}, {"Manual", "M"}}) {
    grupo.Items().Add(texto);
    grupo.Values().Add(valor);
  }
  grupo.SetColumns(3);
}

// One hint shared by the four look-up buttons.
inline constexpr TPropriedadeDesenho DicaPesquisa[] = {{"Hint", "Pesquisar"}};
// Bold navy text for the description labels the look-ups fill.
constexpr TFonteDesenho Destaque{.Estilo = static_cast<unsigned>(TFontStyle::fsBold), .Cor = clNavy};

// clang-format off
inline constexpr TComponenteDesenho Desenho[] = {
    {.Classe = Membro<&G::Q_Transacao>, .Nome = "Q_Transacao", .DatabaseName = "data_base", .Linhas = SqlTransacao},
    {.Classe = Membro<&G::rgFormaEntrada>, .Nome = "rgFormaEntrada", .Limites = TLimites{8, 44, 300, 38}, .Caption = "Forma Entrada", .DataField = "FORMA_ENTRADA", .Ajuste = Ajusta<TDBRadioGroup, FormasEntrada>},
    {.Classe = Membro<&G::lblAlmoxarifado>, .Nome = "lblAlmoxarifado", .Limites = TLimites{8, 88, 70, 13}, .Caption = "Almoxarifado"},
    {.Classe = Membro<&G::DBEdt_Almoxarifado>, .Nome = "DBEdt_Almoxarifado", .Limites = TLimites{8, 102, 60, 21}, .DataField = "CODIGO_ALMOXARIFADO"},
    {.Classe = Membro<&G::Btn_Almoxarifado>, .Nome = "Btn_Almoxarifado", .Limites = TLimites{70, 102, 22, 21}, .Propriedades = DicaPesquisa},
    {.Classe = Membro<&G::DBText_Almoxarifado>, .Nome = "DBText_Almoxarifado", .Limites = TLimites{96, 106, 300, 13}, .Fonte = Destaque, .DataField = "NOME_ALMOXARIFADO"},
    {.Classe = Membro<&G::lblDestino>, .Nome = "lblDestino", .Limites = TLimites{8, 128, 50, 13}, .Caption = "Destino"},
    {.Classe = Membro<&G::DBEdt_Destino>, .Nome = "DBEdt_Destino", .Limites = TLimites{8, 142, 60, 21}, .DataField = "CODIGO_DESTINO"},
    {.Classe = Membro<&G::Btn_Destino>, .Nome = "Btn_Destino", .Limites = TLimites{70, 142, 22, 21}, .Propriedades = DicaPesquisa},
    {.Classe = Membro<&G::DBText_Destino>, .Nome = "DBText_Destino", .Limites = TLimites{96, 146, 300, 13}, .Fonte = Destaque, .DataField = "DESCRICAO_DESTINO"},
    {.Classe = Membro<&G::lblCamara>, .Nome = "lblCamara", .Limites = TLimites{8, 168, 50, 13}, .Caption = "Câmara"},
    {.Classe = Membro<&G::DBText_Camara>, .Nome = "DBText_Camara", .Limites = TLimites{96, 168, 300, 13}, .Fonte = Destaque, .DataField = "DESCRICAO_CAMARA"},
    {.Classe = Membro<&G::lblEndereco>, .Nome = "lblEndereco", .Limites = TLimites{8, 186, 50, 13}, .Caption = "Endereço"},
    {.Classe = Membro<&G::DBText_Endereco>, .Nome = "DBText_Endereco", .Limites = TLimites{96, 186, 300, 13}, .Fonte = Destaque, .DataField = "DESCRICAO_ENDERECO"},
    {.Classe = Membro<&G::lblCategoriaPesagem>, .Nome = "lblCategoriaPesagem", .Limites = TLimites{8, 206, 100, 13}, .Caption = "Categoria Pesagem"},
    {.Classe = Membro<&G::DBEdt_CategoriaPesagem>, .Nome = "DBEdt_CategoriaPesagem", .Limites = TLimites{8, 220, 60, 21}, .DataField = "CODIGO_CATEGORIA"},
    {.Classe = Membro<&G::Btn_CategoriaPesagem>, .Nome = "Btn_CategoriaPesagem", .Limites = TLimites{70, 220, 22, 21}, .Propriedades = DicaPesquisa},
    {.Classe = Membro<&G::DBText_CategoriaPesagem>, .Nome = "DBText_CategoriaPesagem", .Limites = TLimites{96, 224, 300, 13}, .Fonte = Destaque, .DataField = "DESCRICAO_CATEGORIA"},
    {.Classe = Membro<&G::lblOrdemProducao>, .Nome = "lblOrdemProducao", .Limites = TLimites{8, 246, 90, 13}, .Caption = "Ordem Produção"},
    {.Classe = Membro<&G::DBEdt_OrdemProducao>, .Nome = "DBEdt_OrdemProducao", .Limites = TLimites{8, 260, 60, 21}, .DataField = "ID_TABELA_PCP"},
    {.Classe = Membro<&G::Btn_OrdemProducao>, .Nome = "Btn_OrdemProducao", .Limites = TLimites{70, 260, 22, 21}, .Enabled = false, .Propriedades = DicaPesquisa},
    {.Classe = Membro<&G::DBText_OrdemProducao>, .Nome = "DBText_OrdemProducao", .Limites = TLimites{96, 264, 300, 13}, .Fonte = Destaque, .DataField = "DESCRICAO_TABELA_PCP"},
    {.Classe = Membro<&G::DBCkBQuantidadeProgramada>, .Nome = "DBCkBQuantidadeProgramada", .Limites = TLimites{8, 290, 140, 17}, .Caption = "Quantidade Programada", .DataField = "PROGRAMA_QUANTIDADE", .Enabled = false},
    {.Classe = Membro<&G::DBEdt_QuantidadeProgramada>, .Nome = "DBEdt_QuantidadeProgramada", .Limites = TLimites{152, 288, 80, 21}, .DataField = "QUANTIDADE_PROGRAMADA", .Enabled = false},
    {.Classe = Membro<&G::DBCkBImprimeEtiqueta>, .Nome = "DBCkBImprimeEtiqueta", .Limites = TLimites{8, 314, 140, 17}, .Caption = "Imprime Etiqueta", .DataField = "IMPRIMIR_ETIQUETA"},
    {.Classe = Membro<&G::DBCkBGancheira>, .Nome = "DBCkBGancheira", .Limites = TLimites{8, 338, 140, 17}, .Caption = "Gancheira", .DataField = "GANCHEIRA"},
    {.Classe = Membro<&G::DBEdt_QuantidadeGancheira>, .Nome = "DBEdt_QuantidadeGancheira", .Limites = TLimites{152, 336, 80, 21}, .DataField = "QUANTIDADE_GANCHEIRA"},
};
// clang-format on

// A template number read through its text: 0 when empty.
double Numero(const TField* Campo) {
  // The text is checked first, so AsFloat is only read when the field holds something; a blank or
  // null field gives 0, and "3" gives 3.
  const std::string texto = Trim(Campo->AsString());
  return texto.empty() ? 0 : Campo->AsFloat();
}

// A whole number of the program's own (the company) as SQL text.
std::string Inteiro(const Variant& Valor) {
  // Rounds to the nearest whole number before turning it into text, so 12.6 becomes "13"; null or
  // empty gives "0", which the look-ups then append to their SQL as the company.
  return Valor.IsNullOrEmpty() ? "0" : std::to_string(std::llround(Valor.AsFloat()));
}

// A disabled control also takes the button-face colour, so locked edits look read-only.
void Pinta(TControl* Controle, bool Habilitado) {
  Controle->SetEnabled(Habilitado);
  Controle->SetColor(Habilitado ? clWindow : clBtnFace);
}

} // namespace

// The form only works with the detail form and the order list already created, since the binding
// and every field access go through them.
TF_OrdemRecebimentoDetalheGerarItens::TF_OrdemRecebimentoDetalheGerarItens(TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
  SetName("F_OrdemRecebimentoDetalheGerarItens");
  SetCaption("Detalhe Ordem Recebimento - Gerar Itens");
  SetWidth(420);
  SetHeight(400);
  // The Gerar button sits on the inherited toolbar, so it is not part of the design table.
  btnGerar = BotaoBarra(this, ToolBar1, "btnGerar", "&Gerar", "Gerar");
  // Creates the controls from Desenho; it must run before the binding loop and the handler wiring,
  // which use those controls.
  ConstroiDesenho(*this, Desenho);

  // Binding to the detail form's own item source means the controls edit the very rows the detail
  // form shows.
  TDataSource* itens = F_OrdemRecebimentoDetalhe->DS_RecepcaoItemProgramado;
  // Only edits, texts, check boxes and the radio group take the source; labels, buttons and the
  // query are left untouched.
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (auto* edit = dynamic_cast<TDBEdit*>(c))
      edit->SetDataSource(itens);
    else if (auto* texto = dynamic_cast<TDBText*>(c))
      texto->SetDataSource(itens);
    else if (auto* caixa = dynamic_cast<TDBCheckBox*>(c))
      caixa->SetDataSource(itens);
    else if (auto* grupo = dynamic_cast<TDBRadioGroup*>(c))
      grupo->SetDataSource(itens);
  }

  // The lambdas call the virtual handlers, so an override in a descendant is the one that runs.
  btnGerar->OnClick = [this](TObject* Sender) { btnGerarClick(Sender); };
  rgFormaEntrada->OnClick = [this](TObject* Sender) { rgFormaEntradaClick(Sender); };
  DBCkBGancheira->OnClick = [this](TObject* Sender) { DBCkBGancheiraClick(Sender); };
  DBCkBQuantidadeProgramada->OnClick = [this](TObject* Sender) { DBCkBQuantidadeProgramadaClick(Sender); };
  Btn_Almoxarifado->OnClick = [this](TObject* Sender) { Btn_AlmoxarifadoClick(Sender); };
  Btn_Destino->OnClick = [this](TObject* Sender) { Btn_DestinoClick(Sender); };
  Btn_CategoriaPesagem->OnClick = [this](TObject* Sender) { Btn_CategoriaPesagemClick(Sender); };
  Btn_OrdemProducao->OnClick = [this](TObject* Sender) { Btn_OrdemProducaoClick(Sender); };
  DBEdt_Almoxarifado->OnExit = [this](TObject* Sender) { DBEdt_AlmoxarifadoExit(Sender); };
  DBEdt_Destino->OnExit = [this](TObject* Sender) { DBEdt_DestinoExit(Sender); };
  DBEdt_CategoriaPesagem->OnExit = [this](TObject* Sender) { DBEdt_CategoriaPesagemExit(Sender); };
  DBEdt_OrdemProducao->OnExit = [this](TObject* Sender) { DBEdt_OrdemProducaoExit(Sender); };
  // Only three edits open their look-up on F3; the production-order edit has no key handler.
  DBEdt_Almoxarifado->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
    DBEdt_AlmoxarifadoKeyDown(Sender, Key, Shift);
  };
  DBEdt_Destino->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
    DBEdt_DestinoKeyDown(Sender, Key, Shift);
  };
  DBEdt_CategoriaPesagem->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
    DBEdt_CategoriaPesagemKeyDown(Sender, Key, Shift);
  };
}

// ---- what the form works on -------------------------------------------------------------------------------

TQuery& TF_OrdemRecebimentoDetalheGerarItens::Item() const {
  // The template row and every generated item live in this dataset.
  return *F_OrdemRecebimentoDetalhe->Q_RecepcaoItemProgramado;
}

TField* TF_OrdemRecebimentoDetalheGerarItens::Campo(const char* Nome) const {
  return Item().FieldByName(Nome);
}

bool TF_OrdemRecebimentoDetalheGerarItens::ItemEmEdicao() const {
  // Both edit and insert count, since the template is an inserted row and a look-up may put a
  // browsed row into edit.
  return Item().State() == dsEdit || Item().State() == dsInsert;
}

TField* TF_OrdemRecebimentoDetalheGerarItens::Ordem(const char* Nome) const {
  // Reads the order's header row on the list form, not the item.
  return F_OrdemRecebimento->MainTable->FieldByName(Nome);
}

void TF_OrdemRecebimentoDetalheGerarItens::Limpa(std::initializer_list<const char*> Campos) {
  // Clears each named field of the current item in the order given.
  for (const char* nome : Campos)
    Campo(nome)->Clear();
}

// The exits also run from the generation loop, with the focus elsewhere: they move it only when they can.
void TF_OrdemRecebimentoDetalheGerarItens::Foca(TWinControl* Controle) {
  if (Controle->CanFocus())
    Controle->SetFocus();
}

// ---- creating and showing ---------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalheGerarItens::FormCreate(TObject* Sender) {
  // A return is received by the reader or the scale only.
  if (Ordem("TIPO_RECEPCAO")->AsString() == "D") {
    // Items and Values are deleted at the same index so captions and codes stay aligned; this runs
    // before the inherited FormCreate.
    rgFormaEntrada->Items().Delete(2);
    rgFormaEntrada->Values().Delete(2);
  }
  TF_Single_Form5::FormCreate(Sender);
}

void TF_OrdemRecebimentoDetalheGerarItens::FormShow(TObject* Sender) {
  // The inherited show runs first, before the template row exists.
  TF_Single_Form5::FormShow(Sender);
  // The template: a new item with the order's defaults.
  if (ItemEmEdicao())
    Item().Cancel();
  // Cancelling first discards any edit left pending on the detail form's item, so the template
  // always starts as a fresh row with the dataset's defaults.
  Item().Insert();
  // Only a parameter of exactly 1 locks the warehouse; ParametroRecepcao gives 0 when it is
  // absent, which leaves the edit and button open.
  const bool almoxarifadoPadrao = ParametroRecepcao("UTILIZA_ALMOX_PADRAO_RECEPCAO") == 1;
  Pinta(DBEdt_Almoxarifado, !almoxarifadoPadrao);
  Btn_Almoxarifado->SetEnabled(!almoxarifadoPadrao);
  // The production-order controls follow the new row's default stock type: open only for "P".
  HabilitaOrdemProducao(Campo("TIPO_ESTOQUE")->AsString() == "P");
  // The new row's default entry form sets which category and hook-rack controls are open.
  AplicaFormaEntrada(Campo("FORMA_ENTRADA")->AsString());
}

// ---- generating -------------------------------------------------------------------------------------------

TF_OrdemRecebimentoDetalheGerarItens::TModelo TF_OrdemRecebimentoDetalheGerarItens::LeModelo() {
  // Snapshots the template after the user has filled it and the first item has taken it; numbers
  // come through Numero, so empty fields become 0, which AplicaModelo reads as "keep the new row's
  // own value".
  TModelo m;
  m.FormaEntrada = Campo("FORMA_ENTRADA")->AsString();
  m.Almoxarifado = Numero(Campo("CODIGO_ALMOXARIFADO"));
  m.Destino = Numero(Campo("CODIGO_DESTINO"));
  m.Categoria = Numero(Campo("CODIGO_CATEGORIA"));
  m.OrdemProducao = Numero(Campo("ID_TABELA_PCP"));
  m.QuantidadeProgramada = Numero(Campo("QUANTIDADE_PROGRAMADA"));
  m.ProgramaQuantidade = Numero(Campo("PROGRAMA_QUANTIDADE"));
  m.ImprimirEtiqueta = Campo("IMPRIMIR_ETIQUETA")->Value();
  m.Gancheira = Campo("GANCHEIRA")->Value();
  m.QuantidadeGancheira = Numero(Campo("QUANTIDADE_GANCHEIRA"));
  // The pallet settings come from the order header, not from the template row, so every item
  // carries the order's values.
  m.Paletizar = Ordem("PALETIZAR")->Value();
  m.TipoPallet = Ordem("TIPO_PALLET")->Value();
  m.IdModeloPallet = Ordem("ID_MODELO_PALLET")->Value();
  return m;
}

// A later line takes the template's values in the order the user would type them, each through its exit.
void TF_OrdemRecebimentoDetalheGerarItens::AplicaModelo(const TModelo& m) {
  Campo("FORMA_ENTRADA")->SetAsString(m.FormaEntrada);
  // The warehouse is written even when 0, unlike the fields below, which are written only when the
  // template held a value.
  Campo("CODIGO_ALMOXARIFADO")->SetAsFloat(m.Almoxarifado);
  DBEdt_AlmoxarifadoExit(DBEdt_Almoxarifado);
  if (m.Destino != 0)
    Campo("CODIGO_DESTINO")->SetAsFloat(m.Destino);
  // The destination goes in before the production order because its exit clears ID_TABELA_PCP for
  // an "E" destination and sets which controls are open.
  DBEdt_DestinoExit(DBEdt_Destino);
  if (m.Categoria != 0)
    Campo("CODIGO_CATEGORIA")->SetAsFloat(m.Categoria);
  DBEdt_CategoriaPesagemExit(DBEdt_CategoriaPesagem);
  // Written after the destination exit, so the template's production order survives that exit's
  // clearing.
  if (m.OrdemProducao != 0)
    Campo("ID_TABELA_PCP")->SetAsFloat(m.OrdemProducao);
  DBEdt_OrdemProducaoExit(DBEdt_OrdemProducao);
  if (m.QuantidadeProgramada != 0)
    Campo("QUANTIDADE_PROGRAMADA")->SetAsFloat(m.QuantidadeProgramada);
  if (m.ProgramaQuantidade != 0)
    Campo("PROGRAMA_QUANTIDADE")->SetAsFloat(m.ProgramaQuantidade);
  // Written after all exits, so none of them can overwrite these plain copies.
  Campo("PALETIZAR")->SetValue(m.Paletizar);
  Campo("TIPO_PALLET")->SetValue(m.TipoPallet);
  Campo("ID_MODELO_PALLET")->SetValue(m.IdModeloPallet);
  Campo("IMPRIMIR_ETIQUETA")->SetValue(m.ImprimirEtiqueta);
  Campo("GANCHEIRA")->SetValue(m.Gancheira);
  if (m.QuantidadeGancheira != 0)
    Campo("QUANTIDADE_GANCHEIRA")->SetAsFloat(m.QuantidadeGancheira);
}

void TF_OrdemRecebimentoDetalheGerarItens::btnGerarClick(TObject*) {
  // Reopening the query gives access to its database, whose transaction wraps the whole
  // generation.
  Q_Transacao->Close();
  Q_Transacao->Open();
  TDatabase* banco = Q_Transacao->Database();
  const bool devolucao = Ordem("TIPO_RECEPCAO")->AsString() == "D";
  // Answering No returns before any row is touched; the template stays in insert.
  if (MessageDlg(devolucao ? "Deseja gerar os itens programados conforme o Boletim de Ocorrência?"
                           : "Deseja gerar os itens programados conforme a Nota?",
                 mtConfirmation, mbYesNo) != mrYes)
    return;

  TQuery& linhas = *F_OrdemRecebimentoDetalhe->Q_BuscaItens;
  TModelo modelo;
  bool primeira = true;
  // Example with lines A, B and C: A is the template itself plus A's product sequence; B and C
  // each get a fresh insert, the replayed template and their own sequence.
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    try {
      // The transaction starts on the first line only and stays open across the later ones until
      // the commit below.
      if (!banco->InTransaction())
        banco->StartTransaction();
      // On the first pass the template is still in insert and becomes that item; after a post the
      // dataset is browsing, so later lines insert a new row.
      if (!ItemEmEdicao())
        Item().Insert();
      // The first line reads the template before anything else changes it; every later line
      // replays that snapshot.
      if (primeira)
        modelo = LeModelo();
      else
        AplicaModelo(modelo);
      primeira = false;
      // The product sequence is the only value taken from the line itself.
      Campo("SEQUENCIAL_PRODUTO")->SetValue(linhas.FieldByName("SEQUENCIAL_PRODUTO")->Value());
      // Each row is posted and then applied before the next line is inserted.
      Item().Post();
      Item().ApplyUpdates();
    } catch (const Exception& e) {
      MessageDlg("Erro: " + e.Message, mtError, {mbOK});
      if (banco->InTransaction())
        banco->Rollback();
      break;
    }
  }
  // After a rollback no transaction is open, so only a run without failures commits; with no lines
  // at all none was started.
  if (banco->InTransaction())
    banco->Commit();
  // The form closes whether the run succeeded or not.
  Close();
}

// ---- the entry form and the check boxes -------------------------------------------------------------------

void TF_OrdemRecebimentoDetalheGerarItens::rgFormaEntradaClick(TObject*) {
  AplicaFormaEntrada(rgFormaEntrada->Value());
  // ItemIndex is -1 when nothing is chosen; otherwise the caption at that index, such as "Balança"
  // for 1, becomes the stored description, and only while the row is being edited.
  const int indice = rgFormaEntrada->ItemIndex();
  if (indice >= 0 && ItemEmEdicao())
    Campo("DESCRICAO_FORMA_ENTRADA")->SetAsString(rgFormaEntrada->Items()[indice]);
}

void TF_OrdemRecebimentoDetalheGerarItens::AplicaFormaEntrada(const std::string& Forma) {
  // The reader, manual and standard-weight entries weigh nothing by category and hang nothing on hooks.
  const bool balanca = Forma != "L" && Forma != "M" && Forma != "P";
  DBEdt_CategoriaPesagem->SetEnabled(balanca);
  Btn_CategoriaPesagem->SetEnabled(balanca);
  DBCkBGancheira->SetEnabled(balanca);
  DBEdt_QuantidadeGancheira->SetEnabled(balanca);
  // Fields are cleared only while the row is editable; a browsed row just has its controls locked.
  if (!balanca && ItemEmEdicao()) {
    Campo("GANCHEIRA")->SetAsInteger(0);
    // The category's code, id and description are cleared together, and only when a code is set.
    if (Numero(Campo("CODIGO_CATEGORIA")) > 0)
      Limpa({"CODIGO_CATEGORIA", "ID_CATEGORIA_RECEPCAO_PRODUTO", "DESCRICAO_CATEGORIA"});
    if (Numero(Campo("QUANTIDADE_GANCHEIRA")) > 0)
      Limpa({"QUANTIDADE_GANCHEIRA"});
  }
  // The hook-rack quantity's colour follows the check box's state, not the entry form.
  DBEdt_QuantidadeGancheira->SetColor(DBCkBGancheira->Checked() ? clWindow : clBtnFace);
}

void TF_OrdemRecebimentoDetalheGerarItens::HabilitaOrdemProducao(bool Habilita) {
  Pinta(DBEdt_OrdemProducao, Habilita);
  Btn_OrdemProducao->SetEnabled(Habilita);
  DBCkBQuantidadeProgramada->SetEnabled(Habilita);
  // The programmed quantity's colour follows its check box, whatever Habilita says.
  DBEdt_QuantidadeProgramada->SetColor(DBCkBQuantidadeProgramada->Checked() ? clWindow : clBtnFace);
  // Turning the production order off also drops a programmed quantity, but only when the flag was
  // 1 on an editable row.
  if (!Habilita && ItemEmEdicao() && Campo("PROGRAMA_QUANTIDADE")->AsInteger() == 1) {
    Campo("PROGRAMA_QUANTIDADE")->SetAsInteger(0);
    Limpa({"QUANTIDADE_PROGRAMADA"});
  }
}

void TF_OrdemRecebimentoDetalheGerarItens::HabilitaQuantidadeProgramada(bool Habilita) {
  Pinta(DBEdt_QuantidadeProgramada, Habilita);
}

void TF_OrdemRecebimentoDetalheGerarItens::HabilitaQuantidadeGancheira(bool Habilita) {
  Pinta(DBEdt_QuantidadeGancheira, Habilita);
}

void TF_OrdemRecebimentoDetalheGerarItens::DBCkBGancheiraClick(TObject*) {
  const bool marcada = DBCkBGancheira->Checked();
  // The quantity edit opens with the box checked and locks when it is cleared.
  HabilitaQuantidadeGancheira(marcada);
  // Unchecking resets the flag to 0 and clears the quantity only when the row is editable and held
  // 1.
  if (!marcada && ItemEmEdicao() && Campo("GANCHEIRA")->AsInteger() == 1) {
    Campo("GANCHEIRA")->SetAsInteger(0);
    Limpa({"QUANTIDADE_GANCHEIRA"});
  }
}

void TF_OrdemRecebimentoDetalheGerarItens::DBCkBQuantidadeProgramadaClick(TObject*) {
  const bool marcada = DBCkBQuantidadeProgramada->Checked();
  HabilitaQuantidadeProgramada(marcada);
  // Same rule as the hook rack: unchecking drops the programmed quantity only from an editable row
  // that held 1.
  if (!marcada && ItemEmEdicao() && Campo("PROGRAMA_QUANTIDADE")->AsInteger() == 1) {
    Campo("PROGRAMA_QUANTIDADE")->SetAsInteger(0);
    Limpa({"QUANTIDADE_PROGRAMADA"});
  }
}

// ---- look-ups ---------------------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalheGerarItens::Pesquisa(TDBEdit* Edit, const std::string& Sql, int Resultado,
                                                    int CampoPadrao, int Operador, const char* NomeCampo,
                                                    void (TF_OrdemRecebimentoDetalheGerarItens::*Saida)(TObject*)) {
  // The edit takes the focus first, when it can, so its exit belongs to the look-up's result.
  Foca(Edit);
  // Resultado, CampoPadrao and Operador pass straight to the global look-up with word search.
  const Variant escolhido = F_PesquisaGlobal5->Open(Sql, Resultado, CampoPadrao, Operador, pgWordSearch, "");
  // A cancelled or empty choice leaves the row and its fields untouched.
  if (escolhido.IsNullOrEmpty())
    return;
  // A browsing row is put into edit so the chosen value can be written.
  if (!ItemEmEdicao())
    Item().Edit();
  // The exit then runs through the member pointer, filling the descriptions exactly as typing and
  // leaving would.
  Campo(NomeCampo)->SetValue(escolhido);
  (this->*Saida)(Edit);
}

void TF_OrdemRecebimentoDetalheGerarItens::Btn_AlmoxarifadoClick(TObject*) {
  // Warehouses are filtered by the company chosen in the list; "0" is appended when none is
  // chosen.
  Pesquisa(DBEdt_Almoxarifado, SqlPesquisaAlmoxarifadoItem + Inteiro(F_OrdemRecebimento->EmpresaSelecionada()), 2, 1, 1,
           "CODIGO_ALMOXARIFADO", &G::DBEdt_AlmoxarifadoExit);
}

void TF_OrdemRecebimentoDetalheGerarItens::Btn_DestinoClick(TObject*) {
  // Only active destinations are offered.
  std::string sql = SqlPesquisaDestino + std::string("kelda_ven.destino_recepcao_produto where ativo = 1");
  // For an order of type "N" the choice narrows further to destinations with atualiza_estoque = 0.
  if (Trim(Ordem("TIPO_RECEPCAO")->AsString()) == "N")
    sql += " and atualiza_estoque = 0";
  Pesquisa(DBEdt_Destino, sql, 2, 1, 1, "CODIGO_DESTINO", &G::DBEdt_DestinoExit);
}

void TF_OrdemRecebimentoDetalheGerarItens::Btn_CategoriaPesagemClick(TObject*) {
  Pesquisa(DBEdt_CategoriaPesagem, SqlPesquisaCategoria, 1, 2, 1, "CODIGO_CATEGORIA", &G::DBEdt_CategoriaPesagemExit);
}

void TF_OrdemRecebimentoDetalheGerarItens::Btn_OrdemProducaoClick(TObject*) {
  // Production orders are filtered by the chosen company, with "0" when none is chosen.
  Pesquisa(DBEdt_OrdemProducao, SqlPesquisaOrdemProducao + Inteiro(F_OrdemRecebimento->EmpresaSelecionada()), 1, 2, 3,
           "ID_TABELA_PCP", &G::DBEdt_OrdemProducaoExit);
}

void TF_OrdemRecebimentoDetalheGerarItens::DBEdt_AlmoxarifadoKeyDown(TObject*, Word& Key, TShiftState) {
  // F3 opens the look-up only while its button is enabled, so the locks set elsewhere also hold
  // for the keyboard.
  if (Key == VK_F3 && Btn_Almoxarifado->Enabled())
    Btn_Almoxarifado->Click();
}

void TF_OrdemRecebimentoDetalheGerarItens::DBEdt_DestinoKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_F3 && Btn_Destino->Enabled())
    Btn_Destino->Click();
}

void TF_OrdemRecebimentoDetalheGerarItens::DBEdt_CategoriaPesagemKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_F3 && Btn_CategoriaPesagem->Enabled())
    Btn_CategoriaPesagem->Click();
}

// ---- exits ------------------------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalheGerarItens::DBEdt_AlmoxarifadoExit(TObject*) {
  // Outside edit the warehouse exit does nothing, not even a check.
  if (!ItemEmEdicao())
    return;
  // An emptied code only clears the name.
  if (Campo("CODIGO_ALMOXARIFADO")->IsNull()) {
    Limpa({"NOME_ALMOXARIFADO"});
    return;
  }
  // The warehouse must exist for the chosen company in v_almoxarifado; its name comes back.
  const Variant nome = BuscaValor("kelda_mat.v_almoxarifado", "Nome", "Codigo_Almoxarifado",
                                  "CODIGO_EMPRESA = " + Inteiro(F_OrdemRecebimento->EmpresaSelecionada()),
                                  Campo("CODIGO_ALMOXARIFADO")->Value());
  // An unknown warehouse clears code and name and aborts, which interrupts the caller,
  // AplicaModelo included.
  if (nome.IsNullOrEmpty()) {
    MessageDlg("Atenção! Almoxarifado não cadastrado ou inativo no sistema! ", mtError, {mbOK});
    Limpa({"CODIGO_ALMOXARIFADO", "NOME_ALMOXARIFADO"});
    Abort();
  }
  Campo("NOME_ALMOXARIFADO")->SetValue(nome);
}

void TF_OrdemRecebimentoDetalheGerarItens::DBEdt_DestinoExit(TObject*) {
  // Clears the destination and everything derived from it, stock type included.
  const auto limpa = [this] {
    Limpa({"CODIGO_DESTINO", "DESCRICAO_DESTINO", "DESCRICAO_CAMARA", "DESCRICAO_ENDERECO", "DESCRICAO_CAMARA_ENDERECO",
           "TIPO_ESTOQUE"});
  };
  // An empty code clears only an editable row; the stock-type check at the end then closes the
  // production order.
  if (Campo("CODIGO_DESTINO")->IsNull()) {
    if (ItemEmEdicao())
      limpa();
  } else {
    // The generation always reads the destination table, whatever the order's type.
    auto destino = NovaConsulta({});
    destino->SQL()->SetText(SqlDestino(false, false));
    // The order's reception type and the typed code fill every parameter of those names.
    DefineParametro(*destino, "tipo_recepcao", Ordem("TIPO_RECEPCAO")->Value());
    DefineParametro(*destino, "codigo_destino", Campo("CODIGO_DESTINO")->Value());
    destino->Open();
    // An unknown destination clears its fields, returns the focus to the edit and aborts.
    if (destino->IsEmpty()) {
      MessageDlg("Destino Inválido !", mtError, {mbOK});
      limpa();
      Foca(DBEdt_Destino);
      Abort();
    }
    const std::string tipo = destino->FieldByName("TIPO_ESTOQUE")->AsString();
    Campo("ID_DESTINO_RECEPCAO_PRODUTO")->SetValue(destino->FieldByName("ID_DESTINO_RECEPCAO_PRODUTO")->Value());
    Campo("TIPO_ESTOQUE")->SetAsString(tipo);
    Campo("DESCRICAO_DESTINO")->SetValue(destino->FieldByName("DESCRICAO")->Value());
    // A destination of stock type "E" brings its chamber and address, and the combined
    // chamber-address field takes the address; the production order is cleared.
    if (tipo == "E") {
      Campo("DESCRICAO_CAMARA")->SetValue(destino->FieldByName("DESCRICAO_CAMARA")->Value());
      Campo("DESCRICAO_ENDERECO")->SetValue(destino->FieldByName("DESCRICAO_ENDERECO")->Value());
      Campo("DESCRICAO_CAMARA_ENDERECO")->SetValue(destino->FieldByName("DESCRICAO_ENDERECO")->Value());
      Limpa({"ID_TABELA_PCP", "DESCRICAO_TABELA_PCP"});
    } else {
      // Any other stock type keeps no chamber or address.
      Limpa({"DESCRICAO_CAMARA", "DESCRICAO_ENDERECO", "DESCRICAO_CAMARA_ENDERECO"});
    }
    HabilitaOrdemProducao(tipo == "P");
  }
  // Runs on both branches so the production-order controls always match the stock type left in the
  // row.
  HabilitaOrdemProducao(Campo("TIPO_ESTOQUE")->AsString() == "P");
}

void TF_OrdemRecebimentoDetalheGerarItens::DBEdt_CategoriaPesagemExit(TObject*) {
  // An empty code clears the category's three fields on an editable row and stops.
  if (Campo("CODIGO_CATEGORIA")->IsNull()) {
    if (ItemEmEdicao())
      Limpa({"CODIGO_CATEGORIA", "ID_CATEGORIA_RECEPCAO_PRODUTO", "DESCRICAO_CATEGORIA"});
    return;
  }
  const Variant codigo = Campo("CODIGO_CATEGORIA")->Value();
  // The code must exist in CATEGORIA_RECEPCAO_PRODUTO, with no extra filter; its id comes back.
  const Variant id = BuscaValor("KELDA_VEN.CATEGORIA_RECEPCAO_PRODUTO", "ID_CATEGORIA_RECEPCAO_PRODUTO",
                                "CODIGO_CATEGORIA", "", codigo);
  // An unknown category warns, clears and refocuses but does not abort, so a caller such as
  // AplicaModelo goes on.
  if (id.IsNullOrEmpty()) {
    MessageDlg("Categoria não localizada ou não Cadastrado. Por favor, verifique!", mtWarning, {mbOK});
    Limpa({"CODIGO_CATEGORIA", "ID_CATEGORIA_RECEPCAO_PRODUTO", "DESCRICAO_CATEGORIA"});
    Foca(DBEdt_CategoriaPesagem);
    return;
  }
  Campo("ID_CATEGORIA_RECEPCAO_PRODUTO")->SetValue(id);
  // The description is read by a second look-up on the same code.
  Campo("DESCRICAO_CATEGORIA")
      ->SetValue(
          BuscaValor("KELDA_VEN.CATEGORIA_RECEPCAO_PRODUTO", "DESCRICAO_CATEGORIA", "CODIGO_CATEGORIA", "", codigo));
}

void TF_OrdemRecebimentoDetalheGerarItens::DBEdt_OrdemProducaoExit(TObject*) {
  if (Campo("ID_TABELA_PCP")->IsNull()) {
    if (ItemEmEdicao())
      Limpa({"ID_TABELA_PCP", "DESCRICAO_TABELA_PCP", "DESCRICAO_CAMARA_ENDERECO"});
    return;
  }
  // Only production orders with no closing date are accepted.
  const Variant descricao = BuscaValor("KELDA_PCP.TABELA_PCP", "DESCRICAO", "ID_TABELA_PCP",
                                       "data_encerramento is null", Campo("ID_TABELA_PCP")->Value());
  // Like the category, an unknown production order warns and clears without aborting.
  if (descricao.IsNullOrEmpty()) {
    MessageDlg("Ordem Produção não localizada ou não Cadastrado. Por favor, verifique!", mtWarning, {mbOK});
    Limpa({"ID_TABELA_PCP", "DESCRICAO_TABELA_PCP", "DESCRICAO_CAMARA_ENDERECO"});
    Foca(DBEdt_OrdemProducao);
    return;
  }
  Campo("DESCRICAO_TABELA_PCP")->SetValue(descricao);
  // The chamber-address field shows the production order, so ID 123 gives "OP 123".
  Campo("DESCRICAO_CAMARA_ENDERECO")->SetAsString("OP " + Campo("ID_TABELA_PCP")->AsString());
}

} // namespace kelda
