/*
 * Lists every box the supplier's file announces for one product of a receiving order, each beside
 * the box of the same number read into the order, in a read-only banded grid. The constructor
 * builds the query, its data source, the product caption and the grid from the design table. While
 * that table is built, MontaGrade adds the three bands and the columns with their footers. The
 * query's AfterOpen then sets the display formats of the measured fields. The query takes the
 * order's id, the document, the series and the product's sequence as its parameters.
 */
#include "receiving/detail/U_OrdemRecebimentoDetalheConsistenciaItem.h"

#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/grid/cxgrid.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form_design.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/U_OrdemRecebimentoLista.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheSql.h"

namespace kelda {

namespace {

using F = TF_OrdemRecebimentoDetalheConsistenciaItem;

// Every box the file announces for the product, with the box of the same number read into the order, if any.
inline constexpr const char* SqlItemRecepcao[] = {
    "select p.sequencial_produto, p.codigo_produto, p.descricao_faturamento,",
    "       p.codigo_produto || ' - ' || p.descricao_faturamento descricao_produto,",
    "       cir.numero_caixa, cir.quantidade, cir.peso peso_consistencia,",
    "       irp.quantidade quantidade_recepcao, irp.peso peso_recepcao",
    "  from kelda_ven.consistencia_item_recepcao cir, kelda_ven.produto p, kelda_ven.item_recepcao_produto irp",
    " where p.sequencial_produto = cir.sequencial_produto",
    "   and irp.numero_caixa(+) = cir.numero_caixa",
    "   and irp.id_recepcao_produto(+) = :id_recepcao_produto",
    "   and cir.numero_documento = :numero_documento",
    "   and cir.serie = :serie",
    "   and cir.sequencial_produto = :sequencial_produto",
    " order by cir.numero_caixa"};

// One grid column. Banda is the index of its band in Bandas, Campo is a column of the item query,
// and Rodape and Formato give the footer summary and its mask. The outer join keeps a box that the
// file announces but nobody read, with empty read fields. With 10 boxes announced and 8 read, the
// box count shows 10 and the read sums cover only the 8.
struct TColunaConsistencia {
  int Banda;
  const char* Caption;
  const char* Campo;
  TcxSummaryKind Rodape;
  const char* Formato;
};
// Band 0 has no caption and holds the box number. Bandas and EstiloBandas are read with the same
// index in MontaGrade, so they must keep the same length and order.
inline constexpr const char* Bandas[] = {"", "Etiquetas Esperadas", "Leituras"};
// The list form's header styles of the two measured bands.
inline constexpr const char* EstiloBandas[] = {nullptr, "Encerramento", "Finalização"};
// Each column's Banda must be a valid index into Bandas, because MontaGrade creates the bands
// before it creates the columns.
inline constexpr TColunaConsistencia Colunas[] = {
    {0, "Número Caixa", "NUMERO_CAIXA", skCount, "###,###,##0"},
    {1, "Peso", "PESO_CONSISTENCIA", skSum, "###,###,##0.000"},
    {1, "Volumes", "QUANTIDADE", skSum, "###,###,##0"},
    {2, "Peso", "PESO_RECEPCAO", skSum, "###,###,##0.000"},
    {2, "Volumes", "QUANTIDADE_RECEPCAO", skSum, "###,###,##0"},
};

// The view's owner must be this form: the reference dynamic_cast throws std::bad_cast otherwise.
// The view becomes the grid's level on DS_Item_Recepcao and is read-only, with no cell selection
// and no group box. Its footer is shown so that the summaries added below are visible.
void MontaGrade(TcxGridDBBandedTableView& view) {
  auto& f = dynamic_cast<F&>(*view.Owner());
  f.Grid_ConsistenciaLeitura->AddLevel(&view);
  view.DataController().SetDataSource(f.DS_Item_Recepcao);
  view.OptionsData().Editing = false;
  view.OptionsData().Inserting = false;
  view.OptionsData().Deleting = false;
  view.OptionsSelection().CellSelect = false;
  view.OptionsView().GroupByBox = false;
  view.OptionsView().Footer = true;
  // The bands are added in array order, so band i of the view is Bandas[i], which is the index
  // that Colunas' Banda refers to.
  for (std::size_t i = 0; i < std::size(Bandas); ++i) {
    TcxGridBand& banda = view.AddBand(Bandas[i]);
    // Only bands 1 and 2 (the expected labels and the readings) take the list form's colour for
    // the named style, with white text. Band 0 keeps the grid's default look.
    if (EstiloBandas[i] != nullptr) {
      banda.Color = f.Lista().CorBanda(EstiloBandas[i]);
      banda.TextColor = clWhite;
    }
  }
  for (const TColunaConsistencia& c : Colunas) {
    TcxGridDBBandedColumn* coluna = view.CreateColumn(c.Banda);
    // The column name is the view's name followed by the field, for example
    // View_ConsistenciaLeituraNUMERO_CAIXA, so it is unique among the form's components.
    coluna->SetName(std::string("View_ConsistenciaLeitura") + c.Campo);
    coluna->SetCaption(c.Caption);
    coluna->SetFieldName(c.Campo);
    view.DataController().Summary().Add(coluna, c.Rodape, c.Formato);
  }
}

// clang-format off
inline constexpr TComponenteDesenho Desenho[] = {
    {.Classe = Membro<&F::Q_Item_Recepcao>, .Nome = "Q_Item_Recepcao", .DatabaseName = "Data_Base", .Linhas = SqlItemRecepcao},
    {.Classe = Membro<&F::DS_Item_Recepcao>, .Nome = "DS_Item_Recepcao", .DataSet = "Q_Item_Recepcao"},
    {.Classe = Membro<&F::Q_Parametros>, .Nome = "Q_Parametros", .DatabaseName = "Data_Base", .Linhas = ordem_recebimento_detalhe::SqlParametrosItem},
    {.Classe = Membro<&F::pnlProduto>, .Nome = "pnlProduto", .Limites = TLimites{0, 37, 560, 28}},
    {.Classe = Membro<&F::lblProduto>, .Nome = "lblProduto", .Pai = "pnlProduto", .Limites = TLimites{8, 8, 50, 13}, .Caption = "Produto :"},
    {.Classe = Membro<&F::DBText_Produto>, .Nome = "DBText_Produto", .Pai = "pnlProduto", .Limites = TLimites{62, 8, 480, 13}, .DataSource = "DS_Item_Recepcao", .DataField = "DESCRICAO_PRODUTO"},
    {.Classe = Membro<&F::Grid_ConsistenciaLeitura>, .Nome = "Grid_ConsistenciaLeitura", .Limites = TLimites{0, 65, 560, 360}},
    {.Classe = Membro<&F::View_ConsistenciaLeitura>, .Nome = "View_ConsistenciaLeitura", .Ajuste = Ajusta<TcxGridDBBandedTableView, MontaGrade>},
};
// clang-format on

} // namespace

// The width and height match the design's limits: the product panel and the grid are both 560
// wide, and the grid ends at 65 + 360 = 425, inside the 460 height.
TF_OrdemRecebimentoDetalheConsistenciaItem::TF_OrdemRecebimentoDetalheConsistenciaItem(TComponent* AOwner,
                                                                                       TListaOrdemRecebimento& Lista)
    : TF_Single_Form5(AOwner), FLista(Lista) {
  SetName("F_OrdemRecebimentoDetalheConsistenciaItem");
  SetCaption("Detalhe Ordem de Recebimento Consistência Leitura");
  SetWidth(560);
  SetHeight(460);
  // The query member exists only once the design has been built, so its AfterOpen handler is
  // hooked after this call.
  ConstroiDesenho(*this, Desenho);
  Q_Item_Recepcao->AfterOpen = [this](TDataSet* DataSet) { Q_Item_RecepcaoAfterOpen(DataSet); };
}

void TF_OrdemRecebimentoDetalheConsistenciaItem::B_SairClick(TObject* Sender) {
  // The base's exit closes the form.
  TF_Single_Form5::B_SairClick(Sender);
}

// The formats are set on the query's fields each time it opens. They therefore reach both the grid
// cells and the bound product text, while the footers use their own masks from Colunas.
void TF_OrdemRecebimentoDetalheConsistenciaItem::Q_Item_RecepcaoAfterOpen(TDataSet*) {
  // Weights are shown with three decimals, so 12.5 appears as 12.500.
  for (const char* campo : {"PESO_CONSISTENCIA", "PESO_RECEPCAO"})
    Q_Item_Recepcao->FieldByName(campo)->SetDisplayFormat("###,###,##0.000");
  // Volumes are shown as whole numbers with grouping.
  for (const char* campo : {"QUANTIDADE_RECEPCAO", "QUANTIDADE"})
    Q_Item_Recepcao->FieldByName(campo)->SetDisplayFormat("###,###,##0");
}

} // namespace kelda
