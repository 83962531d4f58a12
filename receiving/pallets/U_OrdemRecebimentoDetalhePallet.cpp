/*
 * Builds the form that turns a receiving order's products into pallets, and shows the products for
 * the chosen pallet model. ConstroiDesenho creates every member listed in Desenho, and each
 * entry's Ajuste function then finishes that component. The constructor connects the events.
 * FormShow first settles labels held by earlier generations, then lists the printers, reopens the
 * models, picks the order's model when it is to be palletized, and loads the products. The product
 * rows use cached updates with an update object whose statements are only comments. Ticks and
 * typed quantities therefore live in memory until a reload discards them.
 */
#include "receiving/pallets/U_OrdemRecebimentoDetalhePallet.h"

#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/grid/cxgrid.h"
#include "platform/sys/printers.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form_design.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/U_OrdemRecebimentoLista.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kelda {

namespace {

using F = TF_OrdemRecebimentoDetalhePallet;

// clang-format off
inline constexpr const char* SqlModelo[] = {
    "select id_modelo_pallet, descricao, quantidade_padrao, quantidade_minima, quantidade_maxima, codigo_cliente,",
    "       tara_pallet, tara_rack, tara_stretch, tara_cantoneira, desmontar_pallet, id_layout_pallet, id_layout_caixa",
    "  from kelda_pcp.modelo_pallet",
    " where tipo = 'P'",
    " order by id_modelo_pallet"};

// One row per product of the programmed items, with the quantity of the invoice's item of its material. The
// volumes of a product counted in kilograms are its weight over the net weight of one volume, rounded up (a
// zero net weight is Oracle's division error); the suggestion is the volumes over the model's volumes per
// pallet, rounded up.
inline constexpr const char* SqlProdutosPallet[] = {
    "select 0 gerar, x.codigo_produto, x.descricao_produto, x.quantidade, x.codigo_unidade_medida,",
    "       x.volumes_calculados,",
    "       round(x.volumes_calculados / x.quantidade_padrao + 0.499) pallets_sugeridos,",
    "       round(x.volumes_calculados / x.quantidade_padrao + 0.499) quantidade_impressao,",
    "       x.sequencial_produto, x.peso_liquido, x.codigo_almoxarifado, x.quantidade_padrao",
    "  from (select p.sequencial_produto, p.codigo_produto, p.descricao_faturamento descricao_produto,",
    "               ie.quantidade, ie.codigo_unidade_medida,",
    "               decode(ie.codigo_unidade_medida, 'KG', round(ie.quantidade / p.peso_liquido + 0.499),",
    "                      ie.quantidade) volumes_calculados,",
    "               p.peso_liquido, rip.codigo_almoxarifado,",
    "               (select m.quantidade_padrao from kelda_pcp.modelo_pallet m",
    "                 where m.id_modelo_pallet = :id_modelo_pallet) quantidade_padrao",
    "          from kelda_ven.recepcao_item_programado rip",
    "         inner join kelda_ven.produto p on p.sequencial_produto = rip.sequencial_produto",
    "          left join (select ie.codigo_material, ie.quantidade, ie.codigo_unidade_medida",
    "                       from kelda_mat.nota_entrada ne, kelda_mat.item_entrada ie",
    "                      where ne.chave_acesso_nfe = :chave_acesso",
    "                        and ie.sequencial_nota_entrada = ne.sequencial_nota_entrada) ie",
    "            on ie.codigo_material = p.codigo_material",
    "         where rip.id_recepcao_produto = :id_recepcao_produto) x",
    " order by x.codigo_produto"};

// The template is layout_etiqueta, or layout_etiqueta_300DPI when that is null; a layout whose
// novo_layout is not 1 gives no row, which AbreLayout reports as not found.
inline constexpr const char* SqlLayoutExp[] = {
    "select sql, nvl(layout_etiqueta,layout_etiqueta_300DPI) layout_etiqueta",
    ", id_idioma",
    "from kelda_ven.layout_exp l",
    "where l.id_layout_exp = :id_layout_exp",
    "and l.novo_layout = 1"};
// clang-format on

// The cached product rows are never applied: statements that are only comments.
inline constexpr const char* SemAtualizacao = "/* edits stay in the form */";

// One grid column: Caption is its header, Campo the Q_ProdutosPallet field it shows, Editavel lets
// the clerk type in it, and Marca draws it as a checkbox.
struct TColunaProduto {
  const char* Caption;
  const char* Campo;
  bool Editavel = false;
  bool Marca = false;
};
// The columns appear in this order; only GERAR and QUANTIDADE_IMPRESSAO can be edited, so the
// clerk changes only the tick and the number of pallets to generate.
inline constexpr TColunaProduto ColunasProduto[] = {
    {"Gerar", "GERAR", true, true},
    {"Produto", "CODIGO_PRODUTO"},
    {"Nome", "DESCRICAO_PRODUTO"},
    {"Quantidade Nota", "QUANTIDADE"},
    {"Und", "CODIGO_UNIDADE_MEDIDA"},
    {"Volumes Calculados", "VOLUMES_CALCULADOS"},
    {"Pallets Sugeridos", "PALLETS_SUGERIDOS"},
    {"Gerar Pallets", "QUANTIDADE_IMPRESSAO", true},
};

// Ajuste callback for the grid's view; the view's owner must be this form, or the reference
// dynamic_cast throws std::bad_cast. Each column is named after its field, e.g.
// grdProdutosPalletGERAR, and inserting and deleting are off so rows come only from the query.
void MontaGrade(TcxGridDBTableView& view) {
  auto& f = dynamic_cast<F&>(*view.Owner());
  f.grdProdutosPallet->AddLevel(&view);
  view.DataController().SetDataSource(f.DS_ProdutosPallet);
  view.OptionsData().Inserting = false;
  view.OptionsData().Deleting = false;
  view.OptionsView().GroupByBox = false;
  for (const TColunaProduto& c : ColunasProduto) {
    TcxGridDBColumn* coluna = view.CreateColumn();
    coluna->SetName(std::string("grdProdutosPallet") + c.Campo);
    coluna->SetCaption(c.Caption);
    coluna->SetFieldName(c.Campo);
    coluna->Options().Editing = c.Editavel;
    coluna->Properties().ReadOnly = !c.Editavel;
    if (c.Marca) {
      coluna->Properties().Kind = TcxEditKind::CheckBox;
      // A click on the checkbox is posted to the cached row at once, without waiting for the cell
      // to lose focus.
      coluna->Properties().ImmediatePost = true;
    }
  }
}

// The combo lists Q_Modelo's rows through DS_Modelo, shows DESCRICAO and keys on ID_MODELO_PALLET,
// the value FormShow sets with SetKeyValue.
void ListaModelos(TDBLookupComboBox& c) {
  c.SetListSource(dynamic_cast<F&>(*c.Owner()).DS_Modelo);
  c.SetKeyField("ID_MODELO_PALLET");
  c.SetListField("DESCRICAO");
}

// Only listed printers can be chosen; FormShow fills the items on each showing.
void ListaImpressoras(TComboBox& c) {
  c.SetStyle(csDropDownList);
}

// Modify, insert and delete each get SemAtualizacao, so applying the cache would run nothing but a
// comment.
void SemInstrucoes(TUpdateSQL& u) {
  for (TUpdateKind tipo : {ukModify, ukInsert, ukDelete})
    u.SQL(tipo)->SetText(SemAtualizacao);
}

// clang-format off
inline constexpr TComponenteDesenho Desenho[] = {
    {.Classe = Membro<&F::btnGerar>, .Nome = "btnGerar", .Pai = "ToolBar1", .Caption = "&Gerar"},
    {.Classe = Membro<&F::Q_Modelo>, .Nome = "Q_Modelo", .DatabaseName = "Data_Base", .Linhas = SqlModelo},
    {.Classe = Membro<&F::DS_Modelo>, .Nome = "DS_Modelo", .DataSet = "Q_Modelo"},
    {.Classe = Membro<&F::updProdutosPallets>, .Nome = "updProdutosPallets", .Ajuste = Ajusta<TUpdateSQL, SemInstrucoes>},
    {.Classe = Membro<&F::Q_ProdutosPallet>, .Nome = "Q_ProdutosPallet", .DatabaseName = "Data_Base", .Linhas = SqlProdutosPallet},
    {.Classe = Membro<&F::DS_ProdutosPallet>, .Nome = "DS_ProdutosPallet", .DataSet = "Q_ProdutosPallet"},
    {.Classe = Membro<&F::Q_LayoutExp>, .Nome = "Q_LayoutExp", .DatabaseName = "Data_Base", .Linhas = SqlLayoutExp},
    {.Classe = Membro<&F::Q_EtiquetaZPL>, .Nome = "Q_EtiquetaZPL", .DatabaseName = "Data_Base"},
    {.Classe = Membro<&F::pnlOpcoes>, .Nome = "pnlOpcoes", .Limites = TLimites{0, 37, 760, 56}},
    {.Classe = Membro<&F::lblImpressora>, .Nome = "lblImpressora", .Pai = "pnlOpcoes", .Limites = TLimites{8, 6, 60, 13}, .Caption = "Impressora"},
    {.Classe = Membro<&F::cmbImpressora>, .Nome = "cmbImpressora", .Pai = "pnlOpcoes", .Limites = TLimites{8, 22, 260, 21}, .Ajuste = Ajusta<TComboBox, ListaImpressoras>},
    {.Classe = Membro<&F::lblModeloPallet>, .Nome = "lblModeloPallet", .Pai = "pnlOpcoes", .Limites = TLimites{280, 6, 80, 13}, .Caption = "Modelo Pallet"},
    {.Classe = Membro<&F::cmbModeloPallet>, .Nome = "cmbModeloPallet", .Pai = "pnlOpcoes", .Limites = TLimites{280, 22, 260, 21}, .Ajuste = Ajusta<TDBLookupComboBox, ListaModelos>},
    {.Classe = Membro<&F::b_SelecionarTodos>, .Nome = "b_SelecionarTodos", .Pai = "pnlOpcoes", .Limites = TLimites{556, 20, 96, 25}, .Caption = "Selecionar Todos"},
    {.Classe = Membro<&F::b_DesmarcarTodos>, .Nome = "b_DesmarcarTodos", .Pai = "pnlOpcoes", .Limites = TLimites{656, 20, 96, 25}, .Caption = "Desmarcar Todos"},
    {.Classe = Membro<&F::grdProdutosPallet>, .Nome = "grdProdutosPallet", .Limites = TLimites{0, 93, 760, 320}},
    {.Classe = Membro<&F::grdProdutosPalletView>, .Nome = "grdProdutosPalletView", .Ajuste = Ajusta<TcxGridDBTableView, MontaGrade>},
};
// clang-format on

} // namespace

TF_OrdemRecebimentoDetalhePallet::TF_OrdemRecebimentoDetalhePallet(TComponent* AOwner, TListaOrdemRecebimento& Lista)
    : TF_Single_Form5(AOwner), FLista(Lista) {
  SetName("F_OrdemRecebimentoDetalhePallet");
  SetCaption("Detalhe Ordem Recebimento - Gerar Pallets");
  SetWidth(760);
  SetHeight(450);
  // The members listed in Desenho exist only after this call, and every line below uses them.
  ConstroiDesenho(*this, Desenho);
  // With cached updates, grid edits and MarcaProdutos' Edit/Post change only the in-memory rows
  // and never the database.
  Q_ProdutosPallet->SetCachedUpdates(true);
  Q_ProdutosPallet->SetUpdateObject(updProdutosPallets);
  Q_ProdutosPallet->AfterOpen = [this](TDataSet* DataSet) { Q_ProdutosPalletAfterOpen(DataSet); };
  cmbModeloPallet->OnCloseUp = [this](TObject* Sender) { cmbModeloPalletCloseUp(Sender); };
  cmbModeloPallet->OnExit = [this](TObject* Sender) { cmbModeloPalletExit(Sender); };
  b_SelecionarTodos->OnClick = [this](TObject* Sender) { b_SelecionarTodosClick(Sender); };
  b_DesmarcarTodos->OnClick = [this](TObject* Sender) { b_DesmarcarTodosClick(Sender); };
  btnGerar->OnClick = [this](TObject* Sender) { btnGerarClick(Sender); };
}

// The list's header query, not a copy: if the list's current row moves, so does the order this
// form reads.
TQuery& TF_OrdemRecebimentoDetalhePallet::Ordem() const {
  return *FLista.Cabecalho();
}

void TF_OrdemRecebimentoDetalhePallet::FormShow(TObject* Sender) {
  TF_Single_Form5::FormShow(Sender);
  // The list as the system has it now, and the printer the application last printed on.
  Printer().Refresh();
  cmbImpressora->Items().Clear();
  const TStringList& impressoras = Printer().Printers();
  for (int i = 0; i < impressoras.Count(); ++i)
    cmbImpressora->Items().Add(impressoras[i]);
  // Items are copied in the system's order, so the application's printer index selects the same
  // name in the combo.
  cmbImpressora->SetItemIndex(Printer().PrinterIndex());
  // Runs before the models and products load, so any message about held labels comes first.
  RecuperaTodasEtiquetas();
  // Close then Open reloads the models on every showing; after Open the current row is the first
  // by id.
  Q_Modelo->Close();
  Q_Modelo->Open();
  // If the order is not to be palletized, or Locate finds no such model, the first model stays
  // current.
  if (Ordem().FieldByName("PALETIZAR")->AsInteger() == 1)
    Q_Modelo->Locate("ID_MODELO_PALLET", Ordem().FieldByName("ID_MODELO_PALLET")->Value());
  cmbModeloPallet->SetKeyValue(Q_Modelo->FieldByName("ID_MODELO_PALLET")->Value());
  // Loads the products for whatever model is current after the lines above.
  CarregaProdutos();
}

// Closing the list reloads the products even when the same model is chosen again.
void TF_OrdemRecebimentoDetalhePallet::cmbModeloPalletCloseUp(TObject*) {
  CarregaProdutos();
}

// Leaving the combo also reloads, so any tick or typed quantity is lost on exit.
void TF_OrdemRecebimentoDetalhePallet::cmbModeloPalletExit(TObject*) {
  CarregaProdutos();
}

void TF_OrdemRecebimentoDetalhePallet::b_SelecionarTodosClick(TObject*) {
  MarcaProdutos(1);
}

void TF_OrdemRecebimentoDetalhePallet::b_DesmarcarTodosClick(TObject*) {
  MarcaProdutos(0);
}

// Set on every opening, since CarregaProdutos reopens the query: 1234.5 shows as 1,234.500, and
// counts show no decimals.
void TF_OrdemRecebimentoDetalhePallet::Q_ProdutosPalletAfterOpen(TDataSet*) {
  Q_ProdutosPallet->FieldByName("QUANTIDADE")->SetDisplayFormat("###,###,##0.000");
  for (const char* campo : {"VOLUMES_CALCULADOS", "PALLETS_SUGERIDOS", "QUANTIDADE_IMPRESSAO"})
    Q_ProdutosPallet->FieldByName(campo)->SetDisplayFormat("###,###,##0");
}

void TF_OrdemRecebimentoDetalhePallet::CarregaProdutos() {
  Q_ProdutosPallet->Close();
  // With Q_Modelo closed the model id is null; the subquery's quantidade_padrao is then null, and
  // so are the suggested pallets.
  DefineParametro(*Q_ProdutosPallet, "id_modelo_pallet",
                  Q_Modelo->Active() ? Q_Modelo->FieldByName("ID_MODELO_PALLET")->Value() : Variant::Null());
  DefineParametro(*Q_ProdutosPallet, "chave_acesso", Ordem().FieldByName("CHAVE_ACESSO_NFE")->Value());
  DefineParametro(*Q_ProdutosPallet, "id_recepcao_produto", Ordem().FieldByName("ID_RECEPCAO_PRODUTO")->Value());
  // Open replaces the cached rows, which is why earlier ticks and quantities vanish.
  Q_ProdutosPallet->Open();
}

void TF_OrdemRecebimentoDetalhePallet::MarcaProdutos(int Valor) {
  // The grid's records name the products; each finds the first product row of its code.
  TcxGridDBTableView& view = *grdProdutosPalletView;
  // Without fetching, RowCount would cover only the records loaded so far.
  view.FetchAllRecords();
  const TcxGridDBColumn* produto = view.GetColumnByFieldName("CODIGO_PRODUTO");
  // The codes are read in full before the first Locate moves the dataset that the grid follows.
  std::vector<std::string> codigos;
  codigos.reserve(static_cast<std::size_t>(std::max(view.RowCount(), 0)));
  for (int linha = 0; linha < view.RowCount(); ++linha)
    codigos.push_back(produto->DisplayText(linha));
  for (const std::string& codigo : codigos)
    if (Q_ProdutosPallet->Locate("CODIGO_PRODUTO", Variant(codigo))) {
      Q_ProdutosPallet->Edit();
      // Post writes to the cache only; GERAR is 1 for select all and 0 for deselect all.
      Q_ProdutosPallet->FieldByName("GERAR")->SetAsInteger(Valor);
      Q_ProdutosPallet->Post();
    }
}

} // namespace kelda
