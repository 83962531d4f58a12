/*
 * Runs the traceability tab of a receiving order. It builds its queries, update object, grids and
 * buttons from a static design, moves the panels onto the host's tab and wires the dataset and
 * button events. A single cached-update query, Q_RastreabilidadeAbate, feeds both grids: the
 * slaughter view for header type "A" and the banded finished-product view for type "P". Header
 * state comes from FHost, whose query, optional controls and callbacks are checked for null before
 * use. Rows are added or changed in an editor form, written as soon as they are posted, and
 * deleted in bulk through a list of ids stored under key 99. HabilitaRastreabilidade recomputes
 * what is enabled and visible after each of these actions.
 */
#include "receiving/traceability/U_OrdemRecebimentoDetalheRastreabilidade.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Componentes.h"
#include "framework/U_NumEdit.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/grid/cxgrid.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/scope.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form_design.h"
#include "receiving/traceability/U_OrdemRecebimentoDetalheRastreabilidadeAbate.h"

#include <array>

namespace kelda {

namespace {

using R = TOrdemRecebimentoDetalheRastreabilidade;

// Key under which the ids of the rows ticked for deletion are listed in KELDA.CLAUSULA_IN; the
// deletion routine clears this list before and after use.
constexpr int ChaveExclusao = 99;
// CorImportado fills the origin column and, on imported rows, the columns only manual rows may
// edit; CorSelecionado is the background of the selected cell on manual rows.
constexpr TColor CorImportado = static_cast<TColor>(0xCEFFFF);
constexpr TColor CorSelecionado = static_cast<TColor>(0x6A240A);

// SELECIONA is a constant 0 that gives both grids a tick-box column; it is not among the written
// columns, so it is never stored. QTD_IMPORTADO counts the rows with ORIGEM 'I' for the whole
// receiving product, so every row carries the same total. VOLUME_RECEBIDO sums quantities for KG
// products; otherwise it counts the received items, with DECODE turning a count of 0 into 1.
inline constexpr const char* SqlRastreabilidade[] = {
    "SELECT 0 SELECIONA, ITEM.ID_RECEPCAO_ITEM_RASTREADO, ITEM.ID_RECEPCAO_PRODUTO, ITEM.SEQUENCIA_ABATE, ITEM.BANDA,",
    "       ITEM.DIA, ITEM.SEQUENCIAL_PRODUTO, ITEM.SIF, to_date(item.data_abate,'dd/mm/rrrr') DATA_ABATE,",
    "       ITEM.ID_ESPECIE, ITEM.SEXO, ITEM.ID_IDADE, ITEM.VALOR_PH, ITEM.ID_RACA, ITEM.MATURACAO_SANITARIA,",
    "       ITEM.RESULTADO_CLASSIFICACAO, ITEM.MOTIVO_DESCLASSIFICACAO, ITEM.ORIGEM, ITEM.TIPO, ITEM.DOCUMENTO,",
    "       ITEM.LOTE, ITEM.DATA_PRODUCAO, ITEM.DATA_VALIDADE, ITEM.QUANTIDADE, ITEM.PESO,",
    "       ITEM.ID_CONSISTENCIA_ITEM_RECEPCAO,",
    "       P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO, P.CODIGO_UNIDADE_MEDIDA UNIDADE, P.PESO_LIQUIDO,",
    "       E.DESCRICAO ESPECIE_GADO_DESCRICAO, E.SEXO especie_gado_sexo,",
    "       DECODE(E.SEXO,'F','FEMEA','MACHO') SEXO_DESCRICAO,",
    "       I.CODIGO_IDADE, I.DESCRICAO IDADE_DESCRICAO, R.CODIGO_RACA, R.DESCRICAO DESCRICAO_RACA,",
    "       M.DESCRICAO DESCLASSIFICACAO_DESCRICAO,",
    "       (SELECT COUNT(*) FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO X",
    "         WHERE X.ID_RECEPCAO_PRODUTO = ITEM.ID_RECEPCAO_PRODUTO AND X.ORIGEM = 'I') QTD_IMPORTADO,",
    "       (SELECT SUM(IR.PESO) FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO IR",
    "         WHERE IR.ID_RECEPCAO_PRODUTO = ITEM.ID_RECEPCAO_PRODUTO",
    "           AND IR.ID_RECEPCAO_ITEM_RASTREADO = ITEM.ID_RECEPCAO_ITEM_RASTREADO) PESO_RECEBIDO,",
    "       CASE WHEN P.CODIGO_UNIDADE_MEDIDA = 'KG' THEN",
    "            (SELECT SUM(IR.QUANTIDADE) FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO IR",
    "              WHERE IR.ID_RECEPCAO_PRODUTO = ITEM.ID_RECEPCAO_PRODUTO",
    "                AND IR.ID_RECEPCAO_ITEM_RASTREADO = ITEM.ID_RECEPCAO_ITEM_RASTREADO)",
    "       ELSE (SELECT DECODE(COUNT(*), 0, 1, COUNT(*)) FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO IR",
    "              WHERE IR.ID_RECEPCAO_PRODUTO = ITEM.ID_RECEPCAO_PRODUTO",
    "                AND IR.ID_RECEPCAO_ITEM_RASTREADO = ITEM.ID_RECEPCAO_ITEM_RASTREADO) END VOLUME_RECEBIDO",
    "  FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO ITEM",
    " INNER JOIN KELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO",
    " INNER JOIN KELDA_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = ITEM.ID_RECEPCAO_PRODUTO",
    "  LEFT JOIN KELDA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = ITEM.ID_ESPECIE",
    "  LEFT JOIN KELDA_PEC.IDADE I ON I.ID_IDADE = ITEM.ID_IDADE",
    "  LEFT JOIN KELDA_PEC.RACA R ON R.ID_RACA = ITEM.ID_RACA",
    "  LEFT JOIN KELDA_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = ITEM.MOTIVO_DESCLASSIFICACAO",
    " WHERE ITEM.ID_RECEPCAO_PRODUTO = :id_recepcao_produto",
    " ORDER BY ITEM.SEQUENCIA_ABATE, ITEM.BANDA, P.CODIGO_PRODUTO"};

// The columns the modify statement writes; the insert adds the key, the order and the origin.
inline constexpr const char* ColunasGravadas[] = {"SIF",
                                                  "DATA_ABATE",
                                                  "SEQUENCIA_ABATE",
                                                  "ID_ESPECIE",
                                                  "SEXO",
                                                  "ID_IDADE",
                                                  "RESULTADO_CLASSIFICACAO",
                                                  "MATURACAO_SANITARIA",
                                                  "SEQUENCIAL_PRODUTO",
                                                  "DIA",
                                                  "BANDA",
                                                  "ID_RACA",
                                                  "MOTIVO_DESCLASSIFICACAO",
                                                  "VALOR_PH",
                                                  "LOTE",
                                                  "DATA_PRODUCAO",
                                                  "DATA_VALIDADE",
                                                  "TIPO",
                                                  "DOCUMENTO",
                                                  "QUANTIDADE",
                                                  "PESO"};

// Insert with one parameter per column; RESULTADO_CLASSIFICACAO is written as NULL, and batch,
// dates, document and quantities are not inserted at all.
inline constexpr const char* SqlImportaItens[] = {
    "INSERT INTO KELDA_PCP.RECEPCAO_ITEM_RASTREADO",
    "  (ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO, SIF, DATA_ABATE, SEQUENCIA_ABATE, ID_ESPECIE, SEXO, ID_IDADE,",
    "   RESULTADO_CLASSIFICACAO, MATURACAO_SANITARIA, SEQUENCIAL_PRODUTO, DIA, BANDA, ID_RACA,",
    "   MOTIVO_DESCLASSIFICACAO, VALOR_PH, ORIGEM)",
    "VALUES",
    "  (:ID_RECEPCAO_ITEM_RASTREADO, :ID_RECEPCAO_PRODUTO, :SIF, :DATA_ABATE, :SEQUENCIA_ABATE, :ID_ESPECIE, :SEXO,",
    "   :ID_IDADE, NULL, :MATURACAO_SANITARIA, :SEQUENCIAL_PRODUTO, :DIA, :BANDA, :ID_RACA,",
    "   :MOTIVO_DESCLASSIFICACAO, :VALOR_PH, :ORIGEM)"};

inline constexpr const char* SqlTransacao[] = {"select 1 from dual"};

// Lookup list that shows "SIGLA-DESCRICAO" and then the code; a reason with a null ATIVO counts as
// active.
inline constexpr const char* SqlDesclassificacao = "SELECT SIGLA || '-' || DESCRICAO \"Descrição\", SIGLA \"Código\"\n"
                                                   "  FROM KELDA_PEC.MOTIVO_DESCLASSIFICACAO\n"
                                                   " WHERE nvl(ATIVO, 1) = 1";

// The slaughter view: caption, field, how it edits. Seq to Maturação are the columns only manual rows edit.
struct TColunaGrade {
  const char* Caption;
  const char* Campo;
  // Which editor the column uses; Button columns receive an OnButtonClick handler in the
  // constructor.
  TcxEditKind Editor = TcxEditKind::Text;
  // Marks the columns that AjustaEdicaoPorOrigem locks on imported rows and that the cell painter
  // colours for them.
  bool PorOrigem = false;
};

// The field names must match the query's column aliases. SELECIONA and Desclassificação are not
// marked PorOrigem, so they stay editable on rows of either origin, while Origem is made read-only
// in MontaGradeAbate.
inline constexpr TColunaGrade ColunasAbate[] = {
    {"", "SELECIONA", TcxEditKind::CheckBox},
    {"Seq", "SEQUENCIA_ABATE", TcxEditKind::Text, true},
    {"Banda", "BANDA", TcxEditKind::Text, true},
    {"DIA", "DIA", TcxEditKind::Text, true},
    {"Produto", "CODIGO_PRODUTO", TcxEditKind::Button, true},
    {"Decrição", "DESCRICAO_PRODUTO", TcxEditKind::Text, true},
    {"SIF", "SIF", TcxEditKind::Text, true},
    {"Data Abate", "DATA_ABATE", TcxEditKind::Date, true},
    {"Espécie", "ESPECIE_GADO_DESCRICAO", TcxEditKind::Button, true},
    {"Sexo", "SEXO", TcxEditKind::ComboBox, true},
    {"Idade", "IDADE_DESCRICAO", TcxEditKind::Button, true},
    {"pH", "VALOR_PH", TcxEditKind::Text, true},
    {"Raça", "DESCRICAO_RACA", TcxEditKind::Button, true},
    {"Maturação", "MATURACAO_SANITARIA", TcxEditKind::Text, true},
    {"Desclassificação Manual", "DESCLASSIFICACAO_DESCRICAO", TcxEditKind::Button},
    {"Origem", "ORIGEM"},
};

// Banda is an index into BandasProdutoAcabado.
struct TColunaBanda {
  int Banda;
  const char* Caption;
  const char* Campo;
};

// There are six bands, 0 to 5, created in this order; the columns refer to them by index, so
// reordering this list moves columns between bands.
inline constexpr const char* BandasProdutoAcabado[] = {"", "Documento", "", "Programado", "Recebido", ""};
inline constexpr TColunaBanda ColunasProdutoAcabado[] = {
    {0, "..", "SELECIONA"},
    {0, "Produto", "CODIGO_PRODUTO"},
    {0, "Descrição", "DESCRICAO_PRODUTO"},
    {0, "ID Rastr.", "ID_RECEPCAO_ITEM_RASTREADO"},
    {0, "SIF", "SIF"},
    {1, "Tipo", "TIPO"},
    {1, "Número", "DOCUMENTO"},
    {2, "Data Produção", "DATA_PRODUCAO"},
    {2, "Data Validade", "DATA_VALIDADE"},
    {2, "Lote", "LOTE"},
    {3, "Quantidade", "PESO"},
    {3, "Und.", "UNIDADE"},
    {3, "Volumes", "QUANTIDADE"},
    {4, "Quantidade", "PESO_RECEBIDO"},
    {4, "Und.", "UNIDADE"},
    {4, "Volumes", "VOLUME_RECEBIDO"},
    {5, "Origem", "ORIGEM"},
};

// Runs as the Ajuste of ViewRastreabilidade. The view's owner must be the traceability component,
// or the reference dynamic_cast throws std::bad_cast. GrdRastreabilidade and
// DS_RastreabilidadeAbate come earlier in Desenho, so they already exist at this point.
void MontaGradeAbate(TcxGridDBTableView& view) {
  auto& r = dynamic_cast<R&>(*view.Owner());
  r.GrdRastreabilidade->AddLevel(&view);
  view.DataController().SetDataSource(r.DS_RastreabilidadeAbate);
  view.OptionsData().Inserting = false;
  view.OptionsData().Deleting = false;
  view.OptionsView().GroupByBox = false;
  for (const TColunaGrade& coluna : ColunasAbate) {
    TcxGridDBColumn* c = view.CreateColumn();
    // Each column gets a name from the field, for example "ViewRastreabilidadeSEXO".
    c->SetName(std::string("ViewRastreabilidade") + coluna.Campo);
    c->SetCaption(coluna.Caption);
    c->SetFieldName(coluna.Campo);
    c->Properties().Kind = coluna.Editor;
  }
  TcxGridDBColumn* selecao = view.GetColumnByFieldName("SELECIONA");
  // The tick is stored as "1" or "0". ImmediatePost posts it at once, and BeforePost then skips
  // validation through SoSelecaoAlterada.
  selecao->Properties().ValueChecked = "1";
  selecao->Properties().ValueUnchecked = "0";
  selecao->Properties().ImmediatePost = true;
  view.GetColumnByFieldName("SEXO")->Properties().Items = {"M", "F"};
  TcxGridDBColumn* origem = view.GetColumnByFieldName("ORIGEM");
  origem->Options().Editing = false;
  origem->Options().Focusing = false;
}

// Same dataset as the slaughter view; every column is read-only except the tick box.
void MontaGradeProdutoAcabado(TcxGridDBBandedTableView& view) {
  auto& r = dynamic_cast<R&>(*view.Owner());
  r.grdProdutoAcabado->AddLevel(&view);
  view.DataController().SetDataSource(r.DS_RastreabilidadeAbate);
  view.OptionsData().Inserting = false;
  view.OptionsData().Deleting = false;
  view.OptionsView().GroupByBox = false;
  for (const char* banda : BandasProdutoAcabado)
    view.AddBand(banda);
  for (const TColunaBanda& coluna : ColunasProdutoAcabado) {
    TcxGridDBBandedColumn* c = view.CreateColumn(coluna.Banda);
    // The band index in the name keeps the two UNIDADE columns distinct: ...UNIDADE3 and
    // ...UNIDADE4.
    c->SetName(std::string("grdRastreabProdutoAcabado") + coluna.Campo + std::to_string(coluna.Banda));
    c->SetCaption(coluna.Caption);
    c->SetFieldName(coluna.Campo);
    c->Options().Editing = false;
  }
  TcxGridDBColumn* selecao = view.GetColumnByFieldName("SELECIONA");
  selecao->Options().Editing = true;
  selecao->Properties().Kind = TcxEditKind::CheckBox;
  selecao->Properties().ImmediatePost = true;
}

// Ajuste applied to each toolbar speed button.
void BotaoPlano(TSpeedButton& botao) {
  botao.SetFlat(true);
}

// Order matters here. The datasets come before DS_RastreabilidadeAbate, which names its dataset;
// each panel comes before its children; and each grid comes before the view whose Ajuste adds
// itself to that grid. Top-level panels have no parent and are moved by the constructor. The
// panels stack vertically: buttons 48–78, grids 78–258, selection 258–286.
inline constexpr TComponenteDesenho Desenho[] = {
    {.Classe = Membro<&R::Q_RastreabilidadeAbate>,
     .Nome = "Q_RastreabilidadeAbate",
     .DatabaseName = "Data_Base",
     .Linhas = SqlRastreabilidade},
    {.Classe = Membro<&R::Upd_RastreabilidadeAbate>, .Nome = "Upd_RastreabilidadeAbate"},
    {.Classe = Membro<&R::DS_RastreabilidadeAbate>,
     .Nome = "DS_RastreabilidadeAbate",
     .DataSet = "Q_RastreabilidadeAbate"},
    {.Classe = Membro<&R::Q_ImportaItens>,
     .Nome = "Q_ImportaItens",
     .DatabaseName = "Data_Base",
     .Linhas = SqlImportaItens},
    {.Classe = Membro<&R::Q_Transacao>, .Nome = "Q_Transacao", .DatabaseName = "Data_Base", .Linhas = SqlTransacao},
    {.Classe = Membro<&R::Dlg_ImportaExcel>, .Nome = "Dlg_ImportaExcel"},
    {.Classe = Membro<&R::Pnl_BotoesRastreabilidade>,
     .Nome = "Pnl_BotoesRastreabilidade",
     .Limites = TLimites{0, 48, 760, 30}},
    {.Classe = Membro<&R::Btn_AdicionaRastreabilidade>,
     .Nome = "Btn_AdicionaRastreabilidade",
     .Pai = "Pnl_BotoesRastreabilidade",
     .Limites = TLimites{4, 3, 25, 25},
     .Ajuste = Ajusta<TSpeedButton, BotaoPlano>},
    {.Classe = Membro<&R::Btn_ModificaRasteabilidade>,
     .Nome = "Btn_ModificaRasteabilidade",
     .Pai = "Pnl_BotoesRastreabilidade",
     .Limites = TLimites{30, 3, 25, 25},
     .Ajuste = Ajusta<TSpeedButton, BotaoPlano>},
    {.Classe = Membro<&R::Btn_ExcluirRastreabilidade>,
     .Nome = "Btn_ExcluirRastreabilidade",
     .Pai = "Pnl_BotoesRastreabilidade",
     .Limites = TLimites{56, 3, 25, 25},
     .Ajuste = Ajusta<TSpeedButton, BotaoPlano>},
    {.Classe = Membro<&R::Btn_ImportaExcel>,
     .Nome = "Btn_ImportaExcel",
     .Pai = "Pnl_BotoesRastreabilidade",
     .Limites = TLimites{90, 3, 25, 25},
     .Ajuste = Ajusta<TSpeedButton, BotaoPlano>},
    {.Classe = Membro<&R::Btn_AtualizaRastreabilidade>,
     .Nome = "Btn_AtualizaRastreabilidade",
     .Pai = "Pnl_BotoesRastreabilidade",
     .Limites = TLimites{124, 3, 75, 25},
     .Caption = "Atualizar"},
    {.Classe = Membro<&R::Pnl_Grades>, .Nome = "Pnl_Grades", .Limites = TLimites{0, 78, 760, 180}},
    {.Classe = Membro<&R::GrdRastreabilidade>, .Nome = "GrdRastreabilidade", .Pai = "Pnl_Grades"},
    {.Classe = Membro<&R::ViewRastreabilidade>,
     .Nome = "ViewRastreabilidade",
     .Ajuste = Ajusta<TcxGridDBTableView, MontaGradeAbate>},
    {.Classe = Membro<&R::grdProdutoAcabado>, .Nome = "grdProdutoAcabado", .Pai = "Pnl_Grades"},
    {.Classe = Membro<&R::grdRastreabProdutoAcabado>,
     .Nome = "grdRastreabProdutoAcabado",
     .Ajuste = Ajusta<TcxGridDBBandedTableView, MontaGradeProdutoAcabado>},
    {.Classe = Membro<&R::Pnl_Selecao>, .Nome = "Pnl_Selecao", .Limites = TLimites{0, 258, 760, 28}},
    {.Classe = Membro<&R::Btn_SelecionarTodos>,
     .Nome = "Btn_SelecionarTodos",
     .Pai = "Pnl_Selecao",
     .Limites = TLimites{4, 2, 110, 24},
     .Caption = "Selecionar Todos"},
    {.Classe = Membro<&R::Btn_DesmarcarTodos>,
     .Nome = "Btn_DesmarcarTodos",
     .Pai = "Pnl_Selecao",
     .Limites = TLimites{118, 2, 110, 24},
     .Caption = "Desmarcar Todos"},
    {.Classe = Membro<&R::Btn_InverterSelecao>,
     .Nome = "Btn_InverterSelecao",
     .Pai = "Pnl_Selecao",
     .Limites = TLimites{232, 2, 110, 24},
     .Caption = "Inverter Seleção"},
};

// Host controls are optional, so both helpers do nothing when given null.
void Habilita(TControl* controle, bool habilitado) {
  if (controle != nullptr)
    controle->SetEnabled(habilitado);
}

void Exibe(TControl* controle, bool visivel) {
  if (controle != nullptr)
    controle->SetVisible(visivel);
}

// A post that only ticked or unticked the row changes nothing stored: the row checks are not for it.
bool SoSelecaoAlterada(const TDataSet& tabela) {
  // Only edits qualify; an inserted row is always validated.
  if (tabela.State() != dsEdit)
    return false;
  bool selecao = false;
  for (int i = 0; i < tabela.FieldCount(); ++i) {
    const TField* campo = tabela.Fields(i);
    // Calculated and lookup fields, and fields whose value has not changed, are skipped.
    if (campo->FieldKind() != fkData || campo->Value() == campo->OldValue())
      continue;
    // Any other changed data field means full validation. So ticking alone returns true, ticking
    // while also changing SIF returns false, and an edit that changed nothing returns false.
    if (campo->FieldName() != "SELECIONA")
      return false;
    selecao = true;
  }
  return selecao;
}

} // namespace

// With Abate set, the list is limited to products with TIPO_CLASSIFICACAO 'CCO'; otherwise it
// lists every product.
std::string SqlPesquisaProduto(bool Abate) {
  return std::string("SELECT DESCRICAO_FATURAMENTO \"Produto\", CODIGO_PRODUTO \"Código\"\n"
                     "  FROM KELDA_VEN.PRODUTO\n") +
         (Abate ? " WHERE TIPO_CLASSIFICACAO = 'CCO'\n" : "") + " ORDER BY DESCRICAO_FATURAMENTO";
}

TOrdemRecebimentoDetalheRastreabilidade::TOrdemRecebimentoDetalheRastreabilidade(TComponent* AOwner,
                                                                                 TRastreabilidadeHost Host)
    : TComponent(AOwner), FHost(std::move(Host)) {
  SetName("Rastreabilidade");
  // The members are null until the design is built, which is why reparenting onto the host's tab
  // comes after this call.
  ConstroiDesenho(*this, Desenho);
  for (TControl* painel : std::array<TControl*, 3>{Pnl_BotoesRastreabilidade, Pnl_Grades, Pnl_Selecao})
    painel->SetParent(FHost.Aba);
  Btn_AdicionaRastreabilidade->SetHint("Adicionar Item Rastreado");
  Btn_ModificaRasteabilidade->SetHint("Modificar Item Rastreado");
  Btn_ExcluirRastreabilidade->SetHint("Excluir Itens Rastreados Selecionados");
  Btn_ImportaExcel->SetHint("Importação dos Itens Rastreados");
  Dlg_ImportaExcel->Filter = "Arquivos do Excel 97-2003|*.xls|Arquivos do Excel|*.xlsm";

  // Edits stay cached until ApplyUpdates in AfterPost, which uses the statements set up below.
  Q_RastreabilidadeAbate->SetCachedUpdates(true);
  Q_RastreabilidadeAbate->SetUpdateObject(Upd_RastreabilidadeAbate);
  // For two columns the loop would give the SET clause "SIF = :SIF,\n       DATA_ABATE =
  // :DATA_ABATE". With all 21 written columns, the insert lists 24: the key, the product and the
  // origin first.
  std::string sets, colunas = "ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO, ORIGEM",
                    valores = ":ID_RECEPCAO_ITEM_RASTREADO, :ID_RECEPCAO_PRODUTO, :ORIGEM";
  for (const char* coluna : ColunasGravadas) {
    sets += (sets.empty() ? "" : ",\n       ") + std::string(coluna) + " = :" + coluna;
    colunas += std::string(", ") + coluna;
    valores += std::string(", :") + coluna;
  }
  // Rows are found by their id as it was read, the OLD_ parameter.
  Upd_RastreabilidadeAbate->ModifySQL()->SetText(
      "UPDATE KELDA_PCP.RECEPCAO_ITEM_RASTREADO\n   SET " + sets +
      "\n WHERE ID_RECEPCAO_ITEM_RASTREADO = :OLD_ID_RECEPCAO_ITEM_RASTREADO");
  Upd_RastreabilidadeAbate->InsertSQL()->SetText("INSERT INTO KELDA_PCP.RECEPCAO_ITEM_RASTREADO (" + colunas +
                                                 ")\nVALUES (" + valores + ")");
  Upd_RastreabilidadeAbate->DeleteSQL()->SetText("DELETE FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE "
                                                 "ID_RECEPCAO_ITEM_RASTREADO = :OLD_ID_RECEPCAO_ITEM_RASTREADO");
  Upd_RastreabilidadeAbate->SetUpdateMode(upWhereWritten); // another clerk's change is never written over
  Upd_RastreabilidadeAbate->NotCompared("DATA_ABATE");     // read through TO_DATE

  // Events are wired after the design is built, because the handlers use its members.
  Q_RastreabilidadeAbate->BeforeOpen = [this](TDataSet* d) { Q_RastreabilidadeAbateBeforeOpen(d); };
  Q_RastreabilidadeAbate->AfterOpen = [this](TDataSet* d) { Q_RastreabilidadeAbateAfterOpen(d); };
  Q_RastreabilidadeAbate->AfterInsert = [this](TDataSet* d) { Q_RastreabilidadeAbateAfterInsert(d); };
  Q_RastreabilidadeAbate->BeforePost = [this](TDataSet* d) { Q_RastreabilidadeAbateBeforePost(d); };
  Q_RastreabilidadeAbate->AfterPost = [this](TDataSet* d) { Q_RastreabilidadeAbateAfterPost(d); };
  Q_RastreabilidadeAbate->AfterDelete = [this](TDataSet* d) { Q_RastreabilidadeAbateAfterDelete(d); };
  Q_RastreabilidadeAbate->AfterScroll = [this](TDataSet* d) { Q_RastreabilidadeAbateAfterScroll(d); };

  Btn_AdicionaRastreabilidade->OnClick = [this](TObject* s) { Btn_AdicionaRastreabilidadeClick(s); };
  Btn_ModificaRasteabilidade->OnClick = [this](TObject* s) { Btn_ModificaRasteabilidadeClick(s); };
  Btn_ExcluirRastreabilidade->OnClick = [this](TObject* s) { Btn_ExcluirRastreabilidadeClick(s); };
  Btn_ImportaExcel->OnClick = [this](TObject* s) { Btn_ImportaExcelClick(s); };
  Btn_AtualizaRastreabilidade->OnClick = [this](TObject* s) { Btn_AtualizaRastreabilidadeClick(s); };
  grdRastreabProdutoAcabado->OnDblClick = [this](TObject* s) { grdRastreabProdutoAcabadoDblClick(s); };
  ViewRastreabilidade->OnCustomDrawCell = [this](TObject* s, TcxGridCellDraw& c, bool& d) {
    ViewRastreabilidadeCustomDrawCell(s, c, d);
  };
  // Maps each button column to its handler; each lambda captures its own member pointer by value.
  const std::pair<const char*, void (R::*)(TObject*)> botoes[] = {
      {"CODIGO_PRODUTO", &R::ViewRastreabilidadeProdutoButtonClick},
      {"ESPECIE_GADO_DESCRICAO", &R::ViewRastreabilidadeEspecieButtonClick},
      {"IDADE_DESCRICAO", &R::ViewRastreabilidadeIdadeButtonClick},
      {"DESCRICAO_RACA", &R::ViewRastreabilidadeRacaButtonClick},
      {"DESCLASSIFICACAO_DESCRICAO", &R::ViewRastreabilidadeDesclassificacaoButtonClick}};
  for (const auto& botao : botoes)
    ViewRastreabilidade->GetColumnByFieldName(botao.first)->Properties().OnButtonClick =
        [this, handler = botao.second](TObject* s) { (this->*handler)(s); };
}

TOrdemRecebimentoDetalheRastreabilidade::~TOrdemRecebimentoDetalheRastreabilidade() = default;

// ---- the header ---------------------------------------------------------------------------------------------

std::string TOrdemRecebimentoDetalheRastreabilidade::TipoRastreabilidade() const {
  // "A" shows the slaughter grid and "P" the finished-product grid; any other value hides both.
  return FHost.Cabecalho->FieldByName("TIPO_RASTREABILIDADE")->AsString();
}

bool TOrdemRecebimentoDetalheRastreabilidade::UtilizaSequenciaPecaBanda() const {
  return FHost.Cabecalho->FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA")->AsInteger() == 1;
}

// A host callback, when given, takes precedence; otherwise the reception counts as not released
// while LIBERADA_RECEPCAO is 0.
bool TOrdemRecebimentoDetalheRastreabilidade::RecepcaoNaoLiberada() const {
  if (FHost.RecepcaoNaoLiberada)
    return FHost.RecepcaoNaoLiberada();
  return FHost.Cabecalho->FieldByName("LIBERADA_RECEPCAO")->AsInteger() == 0;
}

// Prefers the host's checkbox, which shows the current tick on screen, and falls back to the
// stored field when the host has none.
bool TOrdemRecebimentoDetalheRastreabilidade::UtilizaRastreabilidade() const {
  if (FHost.ChkUtilizaRastreabilidade != nullptr)
    return FHost.ChkUtilizaRastreabilidade->Checked();
  return FHost.Cabecalho->FieldByName("UTILIZA_RASTREABILIDADE_ABATE")->AsInteger() == 1;
}

// Called before the editor opens, so a header still in edit is posted first; it does nothing
// without the host callback.
void TOrdemRecebimentoDetalheRastreabilidade::GravaCabecalhoEmEdicao() {
  if (EmEdicao(FHost.Cabecalho) && FHost.GravaCabecalho)
    FHost.GravaCabecalho();
}

// ---- routines -----------------------------------------------------------------------------------------------

void TOrdemRecebimentoDetalheRastreabilidade::AbreRastreabilidade() {
  ReabreRastreabilidade();
}

void TOrdemRecebimentoDetalheRastreabilidade::ReabreRastreabilidade() {
  // Closing and reopening reruns BeforeOpen, which sets the parameter, and AfterOpen, which
  // recomputes the buttons.
  Q_RastreabilidadeAbate->Close();
  Q_RastreabilidadeAbate->Open();
}

void TOrdemRecebimentoDetalheRastreabilidade::HabilitaRastreabilidade(bool Utiliza) {
  GrdRastreabilidade->SetAlign(TAlign::alClient);
  grdProdutoAcabado->SetAlign(TAlign::alClient);
  Habilita(FHost.Pnl_UtilizaRastreabilidade, Utiliza);
  Btn_AtualizaRastreabilidade->SetEnabled(Utiliza);
  ViewRastreabilidade->OptionsData().Editing = Utiliza;
  Btn_AdicionaRastreabilidade->SetEnabled(Utiliza);
  // When the host has a panel, its Enabled state, just set from Utiliza, decides; otherwise
  // Utiliza does.
  const bool painel =
      FHost.Pnl_UtilizaRastreabilidade != nullptr ? FHost.Pnl_UtilizaRastreabilidade->Enabled() : Utiliza;
  // A closed query counts as empty, so Modify and Delete stay disabled until there are rows.
  const bool vazio = !Q_RastreabilidadeAbate->Active() || Q_RastreabilidadeAbate->IsEmpty();
  Btn_ModificaRasteabilidade->SetEnabled(painel && !vazio);
  Btn_ExcluirRastreabilidade->SetEnabled(painel && !vazio);
  Btn_ImportaExcel->SetEnabled(painel);
  Habilita(FHost.DBEdt_Habilitacao, painel);
  Habilita(FHost.Btn_Habilitacao, painel);
  if (FHost.DBEdt_Habilitacao != nullptr)
    FHost.DBEdt_Habilitacao->SetColor(Utiliza ? clWindow : clBtnFace);
  // The traceability type and the sequence/band option can be changed only while there are no
  // rows.
  Habilita(FHost.cmbTipoRastreabilidade, painel && vazio);
  Habilita(FHost.ChkIdentificaSeqBanda, painel && vazio);

  const std::string tipo = TipoRastreabilidade();
  Exibe(FHost.Pnl_UtilizaRastreabilidade, tipo == "A");
  Btn_ImportaExcel->SetVisible(tipo == "A");
  Exibe(FHost.Btn_LayoutPlanilha, tipo == "A");
  GrdRastreabilidade->SetVisible(tipo == "A");
  grdProdutoAcabado->SetVisible(tipo == "P");
  // For finished products the header is put into edit and its slaughter-only fields are cleared.
  // It is left in edit, and GravaCabecalhoEmEdicao posts it when the editor next opens.
  if (tipo == "P") {
    TQuery* cabecalho = FHost.Cabecalho;
    if (!EmEdicao(cabecalho))
      cabecalho->Edit();
    cabecalho->FieldByName("ID_DESTINO_ABATE")->Clear();
    cabecalho->FieldByName("PROCEDENCIA")->Clear();
    cabecalho->FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA")->SetAsInteger(0);
    ExibeColunasSequenciaBanda(false);
  }
}

void TOrdemRecebimentoDetalheRastreabilidade::ExibeColunasSequenciaBanda(bool Exibe) {
  for (const char* campo : {"SEQUENCIA_ABATE", "BANDA", "DIA"})
    ViewRastreabilidade->GetColumnByFieldName(campo)->SetVisible(Exibe);
}

void TOrdemRecebimentoDetalheRastreabilidade::HabilitaIdentificaSeqBanda(bool Habilita) {
  if (FHost.ChkIdentificaSeqBanda != nullptr)
    FHost.ChkIdentificaSeqBanda->SetEnabled(Habilita);
}

double
TOrdemRecebimentoDetalheRastreabilidade::RetornaUltimoSequenciaRastreabilidade(const Variant& P_Id_Recepcao_Produto) {
  auto query =
      NovaConsulta({"SELECT NVL(MAX(SEQUENCIA_ABATE),0)+1 SEQUENCIA_ABATE ",
                    "  FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO ", " WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO "});
  query->ParamByName("ID_RECEPCAO_PRODUTO")->SetValue(P_Id_Recepcao_Produto);
  query->Open();
  return query->IsEmpty() ? 1 : query->FieldByName("SEQUENCIA_ABATE")->AsFloat();
}

// ---- dataset events -----------------------------------------------------------------------------------------

void TOrdemRecebimentoDetalheRastreabilidade::Q_RastreabilidadeAbateBeforeOpen(TDataSet*) {
  // Takes the id from the header's current record, so the header must be positioned before any
  // open or reopen.
  Q_RastreabilidadeAbate->ParamByName("id_recepcao_produto")
      ->SetValue(FHost.Cabecalho->FieldByName("ID_RECEPCAO_PRODUTO")->Value());
}

void TOrdemRecebimentoDetalheRastreabilidade::Q_RastreabilidadeAbateAfterOpen(TDataSet*) {
  TQuery* q = Q_RastreabilidadeAbate;
  const bool vazio = q->IsEmpty();
  HabilitaIdentificaSeqBanda(vazio);
  // The origin read here is the first row's after the open, or empty when there are none. An
  // imported first row disables Add, a manual one disables Import, and an empty set allows both.
  const std::string origem = q->FieldByName("ORIGEM")->AsString();
  const bool utiliza = FHost.Cabecalho->FieldByName("UTILIZA_RASTREABILIDADE_ABATE")->AsInteger() == 1;
  const bool aberta = RecepcaoNaoLiberada();
  Btn_AdicionaRastreabilidade->SetEnabled(origem != "I" && utiliza && aberta);
  Btn_ModificaRasteabilidade->SetEnabled(!vazio && aberta);
  Btn_ExcluirRastreabilidade->SetEnabled(Btn_ModificaRasteabilidade->Enabled());
  const bool painel = FHost.Pnl_UtilizaRastreabilidade == nullptr || FHost.Pnl_UtilizaRastreabilidade->Enabled();
  Btn_ImportaExcel->SetEnabled(origem != "M" && painel && utiliza && aberta);
  // Three decimals with grouping for weights, so 1234.5 shows as 1,234.500; volumes and quantities
  // are shown as whole numbers with grouping.
  for (const char* campo : {"PESO_RECEBIDO", "PESO"})
    q->FieldByName(campo)->SetDisplayFormat(",0.000");
  for (const char* campo : {"QUANTIDADE", "VOLUME_RECEBIDO"})
    q->FieldByName(campo)->SetDisplayFormat("###,###,##0");
}

void TOrdemRecebimentoDetalheRastreabilidade::Q_RastreabilidadeAbateAfterInsert(TDataSet*) {
  TQuery* q = Q_RastreabilidadeAbate;
  TQuery* cabecalho = FHost.Cabecalho;
  // For slaughter traceability, a header without a Habilitação (ID_DESTINO_ABATE) is refused
  // before any field is filled.
  if (cabecalho->FieldByName("ID_DESTINO_ABATE")->IsNull() && TipoRastreabilidade() == "A")
    Recusa("O campo Habilitação é obrigatório. Por favor, verifique!");
  // Each new row takes its key from the sequence, the server's date with no time, origin "M" and
  // no tick.
  q->FieldByName("ID_RECEPCAO_ITEM_RASTREADO")->SetAsFloat(ProximoSequencial("KELDA_PCP.SQ_RECEPCAO_ITEM_RASTREADO"));
  q->FieldByName("ID_RECEPCAO_PRODUTO")->SetValue(cabecalho->FieldByName("ID_RECEPCAO_PRODUTO")->Value());
  q->FieldByName("DATA_ABATE")->SetAsDateTime(DateOf(DataHoraServidor()));
  q->FieldByName("ORIGEM")->SetAsString("M");
  const TField* sif = cabecalho->FieldByName("SIF");
  // SIF is copied from the header only when it is positive; otherwise it is left null.
  if (!sif->IsNull() && sif->AsFloat() > 0)
    q->FieldByName("SIF")->SetValue(sif->Value());
  else
    q->FieldByName("SIF")->Clear();
  q->FieldByName("SELECIONA")->SetAsInteger(0);
}

void TOrdemRecebimentoDetalheRastreabilidade::Q_RastreabilidadeAbateBeforePost(TDataSet*) {
  TQuery* q = Q_RastreabilidadeAbate;
  // A post that only ticked a row skips every check below.
  if (SoSelecaoAlterada(*q))
    return;
  const auto campo = [q](const char* nome) { return q->FieldByName(nome); };
  const bool abate = TipoRastreabilidade() == "A";
  const bool produto = TipoRastreabilidade() == "P";
  const bool seqBanda = UtilizaSequenciaPecaBanda() && abate;
  // Checks run in order and the first failure refuses the post. Product and date apply to every
  // type; species and sex M/F apply to slaughter; band 1 or 2 and a positive sequence apply only
  // with sequence/band identification on.
  if (campo("SEQUENCIAL_PRODUTO")->IsNull())
    Recusa("O campo Produto é obrigatório. Por favor, verifique!");
  if (campo("DATA_ABATE")->IsNull())
    Recusa("O campo Data Abate é obrigatório. Por favor, verifique!");
  if (campo("ID_ESPECIE")->IsNull() && abate)
    Recusa("O campo Espécie é obrigatório. Por favor, verifique!");
  if (seqBanda && campo("BANDA")->AsInteger() != 1 && campo("BANDA")->AsInteger() != 2)
    Recusa("Valor inválido para campo Banda. Informar valor 1 ou 2. Por favor, verifique!");
  if (seqBanda && campo("SEQUENCIA_ABATE")->IsNull())
    Recusa("A Sequencia deve ser informada. Por favor, verifique!");
  if (seqBanda && campo("SEQUENCIA_ABATE")->AsFloat() <= 0)
    Recusa("A Sequencia deve ser maior que zero. Por favor, verifique!");
  if (abate && campo("SEXO")->AsString() != "M" && campo("SEXO")->AsString() != "F")
    Recusa("Valor inválido para campo Sexo. Informar valor M ou F. Por favor, verifique!");
  // Any type other than "P" stops here.
  if (!produto)
    return;
  if (campo("LOTE")->AsString().empty())
    Recusa("É Necessário informar o Lote!");
  if (campo("DATA_PRODUCAO")->IsNull())
    Recusa("É Necessário informar a Data de Produção!");
  if (campo("DATA_VALIDADE")->IsNull())
    Recusa("É Necessário informar a Data de Validade!");
  // Production on the 10th with validity on the 5th is refused; equal dates pass.
  if (campo("DATA_PRODUCAO")->AsDateTime() > campo("DATA_VALIDADE")->AsDateTime())
    Recusa("Data de Validade não pode ser menor que a Data de Produção!");
  // A batch is valid through its whole last day: the server's date, not its time, is what it must reach.
  if (DateOf(DataHoraServidor()) > campo("DATA_VALIDADE")->AsDateTime())
    Recusa("Data de Validade não pode ser menor que a atual!");
  if (campo("SIF")->AsString().empty())
    Recusa("É Necessário informar o SIF!");
  if (campo("PESO")->AsFloat() <= 0)
    Recusa("É Necessário informar o Peso!");
  if (campo("QUANTIDADE")->AsFloat() <= 0)
    Recusa("É Necessário informar a Quantidade!");
}

void TOrdemRecebimentoDetalheRastreabilidade::Q_RastreabilidadeAbateAfterPost(TDataSet*) {
  TQuery* q = Q_RastreabilidadeAbate;
  // Buttons are recomputed from the posted row's origin.
  const bool vazio = q->IsEmpty();
  HabilitaIdentificaSeqBanda(vazio);
  const std::string origem = q->FieldByName("ORIGEM")->AsString();
  const bool utiliza = FHost.Cabecalho->FieldByName("UTILIZA_RASTREABILIDADE_ABATE")->AsInteger() == 1;
  Btn_AdicionaRastreabilidade->SetEnabled(origem != "I" && utiliza);
  Btn_ImportaExcel->SetEnabled(origem != "M" && utiliza);
  Btn_ModificaRasteabilidade->SetEnabled(!vazio);
  Btn_ExcluirRastreabilidade->SetEnabled(!vazio);
  // Every posted row is written at once; inside the row editor's save, its transaction commits it.
  q->ApplyUpdates();
  if (!q->Database()->InTransaction())
    q->CommitUpdates();
}

void TOrdemRecebimentoDetalheRastreabilidade::Q_RastreabilidadeAbateAfterDelete(TDataSet*) {
  HabilitaIdentificaSeqBanda(Q_RastreabilidadeAbate->IsEmpty());
}

// Editability by origin is adjusted only while the reception is not released; for released
// receptions the columns are left as they are.
void TOrdemRecebimentoDetalheRastreabilidade::Q_RastreabilidadeAbateAfterScroll(TDataSet*) {
  if (FHost.Cabecalho->FieldByName("LIBERADA_RECEPCAO")->AsInteger() != 0)
    return;
  AjustaEdicaoPorOrigem();
}

void TOrdemRecebimentoDetalheRastreabilidade::AjustaEdicaoPorOrigem() {
  // Manual rows may edit the PorOrigem columns and imported rows may not.
  const bool manual = Q_RastreabilidadeAbate->FieldByName("ORIGEM")->AsString() == "M";
  for (const TColunaGrade& coluna : ColunasAbate)
    if (coluna.PorOrigem)
      ViewRastreabilidade->GetColumnByFieldName(coluna.Campo)->Options().Editing = manual;
}

// ---- buttons ------------------------------------------------------------------------------------------------

void TOrdemRecebimentoDetalheRastreabilidade::AbreEditor(bool Novo) {
  GravaCabecalhoEmEdicao();
  // The editor is owned by the host's detail form and is referenced by the member only while it is
  // open.
  auto* editor = Create<TF_OrdemRecebimentoDetalheRastreabilidadeAbate>(FHost.Detalhe, this);
  F_OrdemRecebimentoDetalheRastreabilidadeAbate = editor;
  TryFinally(
      [&] {
        if (Novo)
          editor->NovoRegistro(Q_RastreabilidadeAbate);
        else
          editor->AlteraRegistro(Q_RastreabilidadeAbate);
      },
      [&] {
        // A row refused before the editor opened (no Habilitação) leaves nothing pending.
        if (EmEdicao(Q_RastreabilidadeAbate))
          Q_RastreabilidadeAbate->Cancel();
        // Read before FreeObject below, since the editor is gone afterwards. A positive copy count
        // reopens the query so the generated copies appear.
        if (editor->DBEdt_GerarCopia->Value() > 0)
          ReabreRastreabilidade();
        FreeObject(editor);
        F_OrdemRecebimentoDetalheRastreabilidadeAbate = nullptr;
        // Runs even when the editor raised, so the buttons always reflect the final state.
        HabilitaRastreabilidade(UtilizaRastreabilidade());
      });
}

void TOrdemRecebimentoDetalheRastreabilidade::Btn_AdicionaRastreabilidadeClick(TObject*) {
  AbreEditor(true);
}

void TOrdemRecebimentoDetalheRastreabilidade::Btn_ModificaRasteabilidadeClick(TObject*) {
  AbreEditor(false);
}

void TOrdemRecebimentoDetalheRastreabilidade::grdRastreabProdutoAcabadoDblClick(TObject*) {
  // Reuses Modify's click only when that button is enabled.
  if (Btn_ModificaRasteabilidade->Enabled())
    Btn_ModificaRasteabilidade->Click();
}

void TOrdemRecebimentoDetalheRastreabilidade::Btn_ExcluirRastreabilidadeClick(TObject*) {
  TQuery* q = Q_RastreabilidadeAbate;
  if (q->IsEmpty())
    return;
  // Clears ids left under this key by an earlier run so they are not deleted along with the new
  // ones.
  LimpaClausulaIn(ChaveExclusao);
  // The key list is emptied and the grid repainted on every road out, a database error's too.
  bool repintando = false;
  // Scrolling through every row in the loop would otherwise repaint the grid for each row. The
  // flag in repinta makes the single DisableControls get exactly one EnableControls, whichever
  // exit runs first.
  q->DisableControls();
  const auto repinta = [&] {
    if (!repintando) {
      repintando = true;
      q->EnableControls();
    }
  };
  UndoOnFailure(
      [&] {
        int selecionados = 0;
        int importados = 0;
        // Posts a pending tick first, so the scan sees it.
        q->CheckBrowseMode();
        // Read from the current row, which is enough because the query gives every row the same
        // total.
        const int totalImportados = q->FieldByName("QTD_IMPORTADO")->AsInteger();
        for (q->First(); !q->Eof(); q->Next()) {
          if (q->FieldByName("SELECIONA")->AsInteger() != 1)
            continue;
          InsereClausulaIn(ChaveExclusao, q->FieldByName("ID_RECEPCAO_ITEM_RASTREADO")->Value());
          ++selecionados;
          if (q->FieldByName("ORIGEM")->AsString() == "I")
            ++importados;
        }
        // Imported rows go all together or not at all: with 3 imported rows, ticking 2 is refused,
        // while ticking 0 or all 3 passes.
        if (importados > 0 && importados != totalImportados) {
          MessageDlg("Atenção! Para os registros que foram importados, deve ser marcados todos para exclusão. Por "
                     "Favor Verifique.!",
                     mtError, {mbOK});
          LimpaClausulaIn(ChaveExclusao);
          repinta();
          // Abort leaves through the failure handler, which repaints and clears again; the flag
          // keeps the second repaint from running.
          Abort();
        }
        if (selecionados == 0) {
          MessageDlg("Por favor, selecione ao menos um registro para excluir!", mtError, {mbOK});
          repinta();
          LimpaClausulaIn(ChaveExclusao);
          Abort();
        }
        // Answering No deletes nothing, but the query is still reopened, which clears the ticks
        // because SELECIONA comes back as 0.
        if (MessageDlg("Deseja remover o(s) registro(s) selecionado(s) ?", mtConfirmation, mbYesNo) == mrYes) {
          auto exclusao = NovaConsulta({" DELETE FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO ",
                                        "  WHERE ID_RECEPCAO_ITEM_RASTREADO  IN (SELECT NUMERO FROM KELDA.CLAUSULA_IN "
                                        "WHERE CHAVE = 99) "});
          exclusao->ExecSQL();
        }
        repinta();
        ReabreRastreabilidade();
        LimpaClausulaIn(ChaveExclusao);
        HabilitaRastreabilidade(UtilizaRastreabilidade());
      },
      [&] {
        repinta();
        LimpaClausulaIn(ChaveExclusao);
      });
}

void TOrdemRecebimentoDetalheRastreabilidade::Btn_AtualizaRastreabilidadeClick(TObject*) {
  ReabreRastreabilidade();
}

void TOrdemRecebimentoDetalheRastreabilidade::ChkUtilizaRastreabilidadeClick(TObject*) {
  HabilitaRastreabilidade(UtilizaRastreabilidade());
}

void TOrdemRecebimentoDetalheRastreabilidade::cmbTipoRastreabilidadeCloseUp(TObject*) {
  HabilitaRastreabilidade(UtilizaRastreabilidade());
}

void TOrdemRecebimentoDetalheRastreabilidade::cmbTipoRastreabilidadeExit(TObject*) {
  HabilitaRastreabilidade(UtilizaRastreabilidade());
}

// ---- in-place lookups and colours ---------------------------------------------------------------------------

void TOrdemRecebimentoDetalheRastreabilidade::LookupGrade(const std::string& Sql,
                                                          const std::function<void(const Variant&)>& Preenche) {
  // An empty choice leaves the row untouched. Otherwise the row is put into edit and filled, and
  // the grid posts it later.
  const Variant escolhido = F_PesquisaGlobal5->Open(Sql, 2, 1, 1, pgStyle::pgWordSearch, "");
  if (escolhido.IsNullOrEmpty())
    return;
  if (!EmEdicao(Q_RastreabilidadeAbate))
    Q_RastreabilidadeAbate->Edit();
  Preenche(escolhido);
}

void TOrdemRecebimentoDetalheRastreabilidade::ViewRastreabilidadeProdutoButtonClick(TObject*) {
  LookupGrade(SqlPesquisaProduto(TipoRastreabilidade() == "A"), [this](const Variant& codigo) {
    TQuery* q = Q_RastreabilidadeAbate;
    // If the code matches no product, the description and the sequential become null, and
    // BeforePost then refuses the missing product.
    q->FieldByName("CODIGO_PRODUTO")->SetValue(codigo);
    const auto registro =
        BuscaRegistro("KELDA_VEN.PRODUTO", "DESCRICAO,SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "", codigo);
    q->FieldByName("DESCRICAO_PRODUTO")
        ->SetValue(registro ? registro->ParamByName("DESCRICAO")->Value() : Variant::Null());
    q->FieldByName("SEQUENCIAL_PRODUTO")
        ->SetValue(registro ? registro->ParamByName("SEQUENCIAL_PRODUTO")->Value() : Variant::Null());
  });
}

void TOrdemRecebimentoDetalheRastreabilidade::ViewRastreabilidadeEspecieButtonClick(TObject*) {
  LookupGrade(SqlPesquisaEspecie, [this](const Variant& chave) {
    TQuery* q = Q_RastreabilidadeAbate;
    q->FieldByName("ID_ESPECIE")->SetValue(chave);
    const auto valor = [&](const char* coluna) {
      return BuscaValor("KELDA_PEC.ESPECIE_GADO", coluna, "ID_ESPECIE_GADO", "", chave);
    };
    q->FieldByName("ESPECIE_GADO_DESCRICAO")->SetValue(valor("DESCRICAO"));
    // Choosing a species overwrites the row's sex with that species' sex.
    q->FieldByName("SEXO")->SetValue(valor("SEXO"));
    q->FieldByName("SEXO_DESCRICAO")->SetValue(valor("DECODE(SEXO,'F','FEMEA','MACHO')SEXO"));
  });
}

void TOrdemRecebimentoDetalheRastreabilidade::ViewRastreabilidadeIdadeButtonClick(TObject*) {
  LookupGrade(SqlPesquisaIdade, [this](const Variant& codigo) {
    TQuery* q = Q_RastreabilidadeAbate;
    // The choice is the age code, so the id and the description are looked up from it separately.
    q->FieldByName("CODIGO_IDADE")->SetValue(codigo);
    q->FieldByName("IDADE_DESCRICAO")->SetValue(BuscaValor("KELDA_PEC.IDADE", "DESCRICAO", "CODIGO_IDADE", "", codigo));
    q->FieldByName("ID_IDADE")->SetValue(BuscaValor("KELDA_PEC.IDADE", "ID_IDADE", "CODIGO_IDADE", "", codigo));
  });
}

void TOrdemRecebimentoDetalheRastreabilidade::ViewRastreabilidadeRacaButtonClick(TObject*) {
  LookupGrade(SqlPesquisaRaca, [this](const Variant& codigo) {
    TQuery* q = Q_RastreabilidadeAbate;
    q->FieldByName("CODIGO_RACA")->SetValue(codigo);
    q->FieldByName("DESCRICAO_RACA")->SetValue(BuscaValor("KELDA_PEC.RACA", "DESCRICAO", "CODIGO_RACA", "", codigo));
    q->FieldByName("ID_RACA")->SetValue(BuscaValor("KELDA_PEC.RACA", "ID_RACA", "CODIGO_RACA", "", codigo));
  });
}

void TOrdemRecebimentoDetalheRastreabilidade::ViewRastreabilidadeDesclassificacaoButtonClick(TObject*) {
  LookupGrade(SqlDesclassificacao, [this](const Variant& sigla) {
    TQuery* q = Q_RastreabilidadeAbate;
    // Stores the abbreviation itself; the grid shows its description.
    q->FieldByName("MOTIVO_DESCLASSIFICACAO")->SetValue(sigla);
    q->FieldByName("DESCLASSIFICACAO_DESCRICAO")
        ->SetValue(BuscaValor("KELDA_PEC.MOTIVO_DESCLASSIFICACAO", "DESCRICAO", "SIGLA", "", sigla));
  });
}

void TOrdemRecebimentoDetalheRastreabilidade::ViewRastreabilidadeCustomDrawCell(TObject*, TcxGridCellDraw& Cell,
                                                                                bool&) {
  const std::string campo = Cell.Column->FieldName();
  // The origin column is light yellow on every row, the selected one too.
  const ScopeExit origemAmarela([&] {
    if (campo == "ORIGEM")
      Cell.Color = CorImportado;
  });
  const int origem = ViewRastreabilidade->GetColumnByFieldName("ORIGEM")->Index();
  // The origin is read from the record being drawn, through the view's data controller, not from
  // the dataset's current row.
  if (ViewRastreabilidade->DataController().Values(Cell.RecordIndex, origem).AsString() == "I") {
    bool marcada = campo == "ORIGEM";
    for (const TColunaGrade& coluna : ColunasAbate)
      marcada = marcada || (coluna.PorOrigem && campo == coluna.Campo);
    // On imported rows only the locked columns and the origin are filled, and the return skips the
    // selection colours.
    if (marcada) {
      Cell.Color = CorImportado;
      Cell.TextColor = clBlack;
    }
    return;
  }
  Cell.TextColor = clBlack;
  // On manual rows, only the selected cell gets white text on CorSelecionado.
  if (Cell.Selected) {
    Cell.TextColor = clWhite;
    Cell.Color = CorSelecionado;
  }
}

} // namespace kelda
