/*
 * Shows the received boxes and returned items of one product on a receiving order in a read-only
 * grid, with totals and averages underneath. The constructor builds the form from the Desenho
 * table, which creates the components, binds the labels to DS_Item_Recepcao and has MontaGrade add
 * the grid columns from ColunasItem. Q_Item_Recepcao runs SqlItemRecepcao with the order id,
 * product and destination as parameters. Its AfterOpen hook formats the numbers. FormShow hides
 * optional columns according to Q_Parametros.
 */
#include "receiving/detail/U_OrdemRecebimentoDetalheFechamentoItem.h"

#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/grid/cxgrid.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form_design.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheSql.h"

namespace kelda {

namespace {

using F = TF_OrdemRecebimentoDetalheFechamentoItem;

// The received boxes and the returned items of the product, each part with its own totals; SEQUENCIA numbers
// the rows before the sort, which puts the boxes on pallets of situation I first.
// clang-format off
inline constexpr const char* SqlItemRecepcao[] = {
    "SELECT Y.*,",
    "       CASE WHEN Y.QUANTIDADE_PC_TOTAL = 0 THEN 0 ELSE Y.PESO_TOTAL / Y.QUANTIDADE_PC_TOTAL END PESO_MEDIO_PECA,",
    "       CASE WHEN Y.QUANTIDADE_CAIXA_TOTAL = 0 THEN 0 ELSE Y.PESO_TOTAL / Y.QUANTIDADE_CAIXA_TOTAL END PESO_MEDIO_CAIXA",
    "  FROM (SELECT ROWNUM SEQUENCIA, X.*",
    "          FROM (SELECT I.PESO,",
    "                       DECODE(PR.APURACAO_QUANTIDADE_EXPEDIDA, 1, I.QUANTIDADE, 1) QUANTIDADE_PC,",
    "                       1 QUANTIDADE_CAIXA, I.NUMERO_CAIXA, I.SEQUENCIAL_PRODUTO,",
    "                       PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO_FATURAMENTO CODIGO_DESCRICAO_PRODUTO,",
    "                       I.ID_RECEPCAO_PRODUTO, I.ID_ITEM_RECEPCAO_PRODUTO, I.CODIGO_ALMOXARIFADO,",
    "                       R.SEQUENCIAL_PEDIDO_EXPORTACAO,",
    "                       SUM(I.PESO) OVER () PESO_TOTAL,",
    "                       SUM(DECODE(PR.APURACAO_QUANTIDADE_EXPEDIDA, 1, I.QUANTIDADE, 1)) OVER () QUANTIDADE_PC_TOTAL,",
    "                       COUNT(*) OVER () QUANTIDADE_CAIXA_TOTAL,",
    "                       I.DATA_VALIDADE, I.NUMERO_LOTE, I.DATA_PRODUCAO, I.ID_DESTINO_RECEPCAO_PRODUTO,",
    "                       D.CODIGO_DESTINO, D.DESCRICAO DESCRICAO_DESTINO, I.ID_GANCHEIRA, TO_CHAR(I.SIF) SIF,",
    "                       I.ETIQUETA_FORNECEDOR, I.ID_PALLET, DECODE(P.SITUACAO, 'I', 0, 1) ORDEM",
    "                  FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO I",
    "                 INNER JOIN KELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
    "                 INNER JOIN KELDA_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = I.ID_RECEPCAO_PRODUTO",
    "                 INNER JOIN KELDA_VEN.DESTINO_RECEPCAO_PRODUTO D",
    "                    ON D.ID_DESTINO_RECEPCAO_PRODUTO = I.ID_DESTINO_RECEPCAO_PRODUTO",
    "                  LEFT JOIN KELDA_PCP.PALLET P ON P.ID_PALLET = I.ID_PALLET",
    "                 WHERE I.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO",
    "                   AND I.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
    "                   AND NVL(I.ID_DESTINO_RECEPCAO_PRODUTO, :ID_DESTINO_RECEPCAO_PRODUTO) = :ID_DESTINO_RECEPCAO_PRODUTO",
    "                UNION ALL",
    "                SELECT ILD.PESO,",
    "                       DECODE(PR.APURACAO_QUANTIDADE_EXPEDIDA, 1, ILD.QUANTIDADE, 1) QUANTIDADE_PC,",
    "                       1 QUANTIDADE_CAIXA, ILD.NUMERO_CAIXA, ILD.SEQUENCIAL_PRODUTO,",
    "                       PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO_FATURAMENTO CODIGO_DESCRICAO_PRODUTO,",
    "                       R.ID_RECEPCAO_PRODUTO, ILD.ID_ITEM_LOTE_DEVOLUCAO ID_ITEM_RECEPCAO_PRODUTO,",
    "                       ILD.CODIGO_ALMOXARIFADO, R.SEQUENCIAL_PEDIDO_EXPORTACAO,",
    "                       SUM(ILD.PESO) OVER () PESO_TOTAL,",
    "                       SUM(DECODE(PR.APURACAO_QUANTIDADE_EXPEDIDA, 1, ILD.QUANTIDADE, 1)) OVER () QUANTIDADE_PC_TOTAL,",
    "                       COUNT(*) OVER () QUANTIDADE_CAIXA_TOTAL,",
    "                       ILD.DATA_VALIDADE, NULL NUMERO_LOTE, ILD.DATA_PRODUCAO, ILD.ID_DESTINO_DEVOLUCAO,",
    "                       D.CODIGO_DESTINO, D.DESCRICAO DESCRICAO_DESTINO, 0 ID_GANCHEIRA, TO_CHAR(ILD.CODIGO_SIF) SIF,",
    "                       NULL ETIQUETA_FORNECEDOR, ILD.ID_PALLET, DECODE(P.SITUACAO, 'I', 0, 1) ORDEM",
    "                  FROM KELDA_VEN.ITEM_LOTE_DEVOLUCAO ILD",
    "                 INNER JOIN KELDA_VEN.LOTE_DEVOLUCAO L ON L.ID_LOTE_DEVOLUCAO = ILD.ID_LOTE_DEVOLUCAO",
    "                 INNER JOIN KELDA_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = L.ID_RECEPCAO_PRODUTO",
    "                 INNER JOIN KELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ILD.SEQUENCIAL_PRODUTO",
    "                  LEFT JOIN KELDA_VEN.DESTINO_RECEPCAO_PRODUTO D",
    "                    ON D.ID_DESTINO_RECEPCAO_PRODUTO = ILD.ID_DESTINO_DEVOLUCAO",
    "                  LEFT JOIN KELDA_PCP.PALLET P ON P.ID_PALLET = ILD.ID_PALLET",
    "                 WHERE L.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO",
    "                   AND ILD.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO) X) Y",
    " ORDER BY Y.ORDEM, Y.ID_ITEM_RECEPCAO_PRODUTO DESC"};
// clang-format on

struct TColunaItem {
  // The text shown in the column header.
  const char* Caption;
  // Must be a column of SqlItemRecepcao. It binds the column and forms its name, and FormShow
  // finds columns by it.
  const char* Campo;
  // Columns are visible unless set otherwise; in ColunasItem only QUANTIDADE_CAIXA starts hidden.
  // FormShow can hide four more.
  bool Visivel = true;
};
// The entry order here is the column order in the grid. The field names DATA_VALIDADE,
// NUMERO_LOTE, SIF and ETIQUETA_FORNECEDOR must stay, because FormShow looks them up by name.
inline constexpr TColunaItem ColunasItem[] = {
    {"Seq.", "SEQUENCIA"},
    {"Número Caixa", "NUMERO_CAIXA"},
    {"Peso", "PESO"},
    {"Qtd Cx", "QUANTIDADE_CAIXA", false},
    {"Volumes", "QUANTIDADE_PC"},
    {"Almoxarifado", "CODIGO_ALMOXARIFADO"},
    {"Data Produção", "DATA_PRODUCAO"},
    {"Data Validade", "DATA_VALIDADE"},
    {"Número Lote", "NUMERO_LOTE"},
    {"Destino", "DESCRICAO_DESTINO"},
    {"S.I.F", "SIF"},
    {"Etiqueta Fornecedor", "ETIQUETA_FORNECEDOR"},
    {"Pallet", "ID_PALLET"},
};

// The view's owner must be this form type; otherwise the reference dynamic_cast throws
// std::bad_cast. Column names join the view name and the field, e.g.
// View_ProdutosRecpcionadosPESO.
void MontaGrade(TcxGridDBTableView& view) {
  auto& f = dynamic_cast<F&>(*view.Owner());
  f.Grid_ProdutosRecepcionados->AddLevel(&view);
  view.DataController().SetDataSource(f.DS_Item_Recepcao);
  // Editing, inserting and deleting are all switched off, so the grid only displays rows.
  view.OptionsData().Editing = false;
  view.OptionsData().Inserting = false;
  view.OptionsData().Deleting = false;
  view.OptionsView().GroupByBox = false;
  for (const TColunaItem& c : ColunasItem) {
    TcxGridDBColumn* coluna = view.CreateColumn();
    coluna->SetName(std::string("View_ProdutosRecpcionados") + c.Campo);
    coluna->SetCaption(c.Caption);
    coluna->SetFieldName(c.Campo);
    coluna->SetVisible(c.Visivel);
  }
}

// The hint given to B_Altera, which Desenho keeps hidden.
inline constexpr TPropriedadeDesenho DicaAltera[] = {{"Hint", "Altera o registro corrente"}};

// clang-format off
inline constexpr TComponenteDesenho Desenho[] = {
    {.Nome = "B_Novo", .Visible = false},
    {.Nome = "B_Grava", .Visible = false},
    {.Classe = Membro<&F::B_Altera>, .Nome = "B_Altera", .Pai = "ToolBar1", .Caption = "&Altera", .Visible = false, .Propriedades = DicaAltera},
    {.Classe = Membro<&F::Q_Item_Recepcao>, .Nome = "Q_Item_Recepcao", .DatabaseName = "Data_Base", .Linhas = SqlItemRecepcao},
    {.Classe = Membro<&F::DS_Item_Recepcao>, .Nome = "DS_Item_Recepcao", .DataSet = "Q_Item_Recepcao"},
    {.Classe = Membro<&F::Q_Parametros>, .Nome = "Q_Parametros", .DatabaseName = "Data_Base", .Linhas = ordem_recebimento_detalhe::SqlParametrosItem},
    {.Classe = Membro<&F::pnlProduto>, .Nome = "pnlProduto", .Limites = TLimites{0, 37, 900, 28}},
    {.Classe = Membro<&F::lblProduto>, .Nome = "lblProduto", .Pai = "pnlProduto", .Limites = TLimites{8, 8, 50, 13}, .Caption = "Produto :"},
    {.Classe = Membro<&F::DBText_Produto>, .Nome = "DBText_Produto", .Pai = "pnlProduto", .Limites = TLimites{62, 8, 600, 13}, .DataSource = "DS_Item_Recepcao", .DataField = "CODIGO_DESCRICAO_PRODUTO"},
    {.Classe = Membro<&F::Grid_ProdutosRecepcionados>, .Nome = "Grid_ProdutosRecepcionados", .Limites = TLimites{0, 65, 900, 330}},
    {.Classe = Membro<&F::View_ProdutosRecpcionados>, .Nome = "View_ProdutosRecpcionados", .Ajuste = Ajusta<TcxGridDBTableView, MontaGrade>},
    {.Classe = Membro<&F::pnlTotais>, .Nome = "pnlTotais", .Limites = TLimites{0, 395, 900, 56}},
    {.Classe = Membro<&F::lblQuantidadeCaixaTotal>, .Nome = "lblQuantidadeCaixaTotal", .Pai = "pnlTotais", .Limites = TLimites{8, 8, 130, 13}, .Caption = "Quantidade Caixa Total :"},
    {.Classe = Membro<&F::DBText_QuantidadeCaixaTotal>, .Nome = "DBText_QuantidadeCaixaTotal", .Pai = "pnlTotais", .Limites = TLimites{140, 8, 80, 13}, .DataSource = "DS_Item_Recepcao", .DataField = "QUANTIDADE_CAIXA_TOTAL"},
    {.Classe = Membro<&F::lblQuantidadeVolumeTotal>, .Nome = "lblQuantidadeVolumeTotal", .Pai = "pnlTotais", .Limites = TLimites{8, 30, 130, 13}, .Caption = "Quantidade Volume Total :"},
    {.Classe = Membro<&F::DBText_QuantidadeVolumeTotal>, .Nome = "DBText_QuantidadeVolumeTotal", .Pai = "pnlTotais", .Limites = TLimites{140, 30, 80, 13}, .DataSource = "DS_Item_Recepcao", .DataField = "QUANTIDADE_PC_TOTAL"},
    {.Classe = Membro<&F::lblPesoTotal>, .Nome = "lblPesoTotal", .Pai = "pnlTotais", .Limites = TLimites{240, 8, 70, 13}, .Caption = "Peso Total :"},
    {.Classe = Membro<&F::DBText_PesoTotal>, .Nome = "DBText_PesoTotal", .Pai = "pnlTotais", .Limites = TLimites{312, 8, 90, 13}, .DataSource = "DS_Item_Recepcao", .DataField = "PESO_TOTAL"},
    {.Classe = Membro<&F::lblPesoMedioCaixa>, .Nome = "lblPesoMedioCaixa", .Pai = "pnlTotais", .Limites = TLimites{420, 8, 100, 13}, .Caption = "Peso Médio Caixa :"},
    {.Classe = Membro<&F::DBText_PesoMedioCaixa>, .Nome = "DBText_PesoMedioCaixa", .Pai = "pnlTotais", .Limites = TLimites{522, 8, 90, 13}, .DataSource = "DS_Item_Recepcao", .DataField = "PESO_MEDIO_CAIXA"},
    {.Classe = Membro<&F::lblPesoMedioVolume>, .Nome = "lblPesoMedioVolume", .Pai = "pnlTotais", .Limites = TLimites{420, 30, 100, 13}, .Caption = "Peso Médio Volume :"},
    {.Classe = Membro<&F::DBText_PesoMedioVolume>, .Nome = "DBText_PesoMedioVolume", .Pai = "pnlTotais", .Limites = TLimites{522, 30, 90, 13}, .DataSource = "DS_Item_Recepcao", .DataField = "PESO_MEDIO_PECA"},
};
// clang-format on

} // namespace

TF_OrdemRecebimentoDetalheFechamentoItem::TF_OrdemRecebimentoDetalheFechamentoItem(TComponent* AOwner)
    : TF_DetailGrid5(AOwner) {
  SetName("F_OrdemRecebimentoDetalheFechamentoItem");
  SetCaption("Detalhe Ordem de Recebimento Produtos Recepcionados");
  SetWidth(900);
  SetHeight(480);
  ConstroiDesenho(*this, Desenho);
  // The hook is assigned after ConstroiDesenho, which builds the members that Desenho lists,
  // Q_Item_Recepcao among them.
  Q_Item_Recepcao->AfterOpen = [this](TDataSet* DataSet) { Q_Item_RecepcaoAfterOpen(DataSet); };
}

void TF_OrdemRecebimentoDetalheFechamentoItem::FormShow(TObject* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  // True only when Q_Parametros is open, not empty and the field equals 1. A closed or empty query
  // hides every optional column.
  const auto parametro = [this](const char* campo) {
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(campo)->AsInteger() == 1;
  };
  // The SIF column needs both its parameter and a receiving type of C.
  const bool compra = Q_Parametros->Active() && Q_Parametros->FieldByName("TIPO_RECEPCAO")->AsString() == "C";
  TcxGridDBTableView& v = *View_ProdutosRecpcionados;
  // Visibility is set again on every show, so a column can reappear when the parameters change.
  v.GetColumnByFieldName("DATA_VALIDADE")->SetVisible(parametro("UTILIZA_DATA_VALIDADE_RECEPCAO"));
  v.GetColumnByFieldName("NUMERO_LOTE")->SetVisible(parametro("UTILIZA_NUMERO_LOTE_RECEPCAO"));
  v.GetColumnByFieldName("SIF")->SetVisible(parametro("SOLICITA_SIF_COMPRA_PRODUTOS") && compra);
  v.GetColumnByFieldName("ETIQUETA_FORNECEDOR")->SetVisible(parametro("UTILIZA_LEITURA_ETQ_FORNECEDOR"));
}

// The totals come from window functions within each part of the union, so a return row shows the
// returns' totals. The averages divide only by nonzero counts: 250 kg over 10 boxes gives
// PESO_MEDIO_CAIXA 25, and 0 boxes gives 0.
void TF_OrdemRecebimentoDetalheFechamentoItem::Q_Item_RecepcaoAfterOpen(TDataSet*) {
  // Weights are shown with three decimals and grouped thousands, e.g. 1234.5 appears as 1,234.500
  // where the comma is the group separator.
  for (const char* campo : {"PESO_MEDIO_PECA", "PESO_MEDIO_CAIXA", "PESO", "PESO_TOTAL"})
    Q_Item_Recepcao->FieldByName(campo)->SetDisplayFormat("###,###,##0.000");
  // Counts are shown without decimals, e.g. 1500 appears as 1,500.
  for (const char* campo : {"QUANTIDADE_PC", "QUANTIDADE_CAIXA", "QUANTIDADE_PC_TOTAL", "QUANTIDADE_CAIXA_TOTAL"})
    Q_Item_Recepcao->FieldByName(campo)->SetDisplayFormat("###,###,##0");
}

} // namespace kelda
