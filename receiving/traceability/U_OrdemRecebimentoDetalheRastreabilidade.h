#pragma once
// The tab "Rastreabilidade" of the receiving-order detail form: the traced items of the order (slaughter pieces
// or finished-product batches) in the dataset Q_RastreabilidadeAbate, its two grids, the add, change, delete and
// import buttons and the rules that enable them. The tab is a component given its host: the order's header
// dataset, the tab sheet it builds its controls on and the header controls it enables; the detail form creates
// it once and calls HabilitaRastreabilidade and AbreRastreabilidade as the order is shown.

#include "platform/sys/variant.h"
#include "platform/vcl/controls.h"

#include <functional>
#include <string>

namespace kelda {

class TCustomCheckBox;
class TDataSet;
class TDataSource;
class TForm;
class TOpenDialog;
class TPanel;
class TQuery;
class TSpeedButton;
class TSpreadsheet;
class TUpdateSQL;
class TcxGrid;
class TcxGridDBBandedTableView;
class TcxGridDBColumn;
class TcxGridDBTableView;
struct TcxGridCellDraw;

// The lookup statements of the product, species, age band and breed ("Código" is the second column of each),
// shared by the grid's button columns and the row editor. Slaughter orders name carcass cuts only.
std::string SqlPesquisaProduto(bool Abate);
inline constexpr const char* SqlPesquisaEspecie = "SELECT DESCRICAO \"Descrição\", ID_ESPECIE_GADO \"Código\",\n"
                                                  "       DECODE(SEXO,'F','FEMEA','MACHO') \"Sexo\"\n"
                                                  "  FROM KELDA_PEC.ESPECIE_GADO\n"
                                                  " ORDER BY DESCRICAO";
inline constexpr const char* SqlPesquisaIdade = "SELECT DESCRICAO \"Descrição\", CODIGO_IDADE \"Código\"\n"
                                                "  FROM KELDA_PEC.IDADE\n"
                                                " ORDER BY DESCRICAO";
inline constexpr const char* SqlPesquisaRaca = "SELECT DESCRICAO \"Descrição\", CODIGO_RACA \"Código\"\n"
                                               "  FROM KELDA_PEC.RACA\n"
                                               " ORDER BY DESCRICAO";

// What the tab needs of the detail form. Controls left null are skipped.
struct TRastreabilidadeHost {
  // Owner of the row editor.
  TForm* Detalhe = nullptr;
  // The order's header (the list form's MainTable).
  TQuery* Cabecalho = nullptr;
  // TbSRastreabilidade: the parent of the tab's own controls.
  TWinControl* Aba = nullptr;
  // "Utilizar Rastreabilidade" (UTILIZA_RASTREABILIDADE_ABATE).
  TCustomCheckBox* ChkUtilizaRastreabilidade = nullptr;
  // "Tipo de Rastreabilidade" (TIPO_RASTREABILIDADE).
  TControl* cmbTipoRastreabilidade = nullptr;
  // "Identificar peça por Seq/Banda" (UTILIZA_SEQUENCIA_PECA_BANDA).
  TControl* ChkIdentificaSeqBanda = nullptr;
  // The Habilitação panel, its edit and lookup button, and the layout button of the spreadsheet.
  TControl* Pnl_UtilizaRastreabilidade = nullptr;
  TControl* DBEdt_Habilitacao = nullptr;
  TControl* Btn_Habilitacao = nullptr;
  TControl* Btn_LayoutPlanilha = nullptr;
  // The header saved (the detail form's Grava) and put back into editing; called when the header is being
  // edited or inserted before a traced item is written.
  std::function<void()> GravaCabecalho;
  // True while the release button reads "&Liberar Recepção"; without it, while LIBERADA_RECEPCAO is 0.
  std::function<bool()> RecepcaoNaoLiberada;
};

class TOrdemRecebimentoDetalheRastreabilidade : public TComponent {
public:
  // The owner is the detail form; the controls are built on the host's tab sheet.
  TOrdemRecebimentoDetalheRastreabilidade(TComponent* AOwner, TRastreabilidadeHost Host);
  ~TOrdemRecebimentoDetalheRastreabilidade() override;
  const char* ClassName() const override { return "TOrdemRecebimentoDetalheRastreabilidade"; }

  const TRastreabilidadeHost& Host() const { return FHost; }

  // Design.
  TQuery* Q_RastreabilidadeAbate;
  TUpdateSQL* Upd_RastreabilidadeAbate;
  TDataSource* DS_RastreabilidadeAbate;
  TQuery* Q_ImportaItens;
  TQuery* Q_Transacao;
  TOpenDialog* Dlg_ImportaExcel;
  TPanel* Pnl_BotoesRastreabilidade;
  TSpeedButton* Btn_AdicionaRastreabilidade;
  TSpeedButton* Btn_ModificaRasteabilidade;
  TSpeedButton* Btn_ExcluirRastreabilidade;
  TSpeedButton* Btn_ImportaExcel;
  TSpeedButton* Btn_AtualizaRastreabilidade;
  TPanel* Pnl_Grades;
  TcxGrid* GrdRastreabilidade;
  TcxGridDBTableView* ViewRastreabilidade;
  TcxGrid* grdProdutoAcabado;
  TcxGridDBBandedTableView* grdRastreabProdutoAcabado;
  // The refresh and selection buttons: the detail form gives them their handlers.
  TPanel* Pnl_Selecao;
  TSpeedButton* Btn_SelecionarTodos;
  TSpeedButton* Btn_DesmarcarTodos;
  TSpeedButton* Btn_InverterSelecao;

  // The dataset opened (or reopened) on the header's order.
  void AbreRastreabilidade();
  // Enabled state and visibility of the tab's controls; the argument says whether traceability is used.
  void HabilitaRastreabilidade(bool Utiliza);
  // The next slaughter sequence of the order: its highest stored sequence plus 1.
  double RetornaUltimoSequenciaRastreabilidade(const Variant& P_Id_Recepcao_Produto);
  // Shows or hides the sequence, band and day columns of the slaughter grid.
  void ExibeColunasSequenciaBanda(bool Exibe);
  // Enables "Identificar peça por Seq/Banda".
  void HabilitaIdentificaSeqBanda(bool Habilita);

  // Dataset events.
  void Q_RastreabilidadeAbateBeforeOpen(TDataSet* DataSet);
  void Q_RastreabilidadeAbateAfterOpen(TDataSet* DataSet);
  void Q_RastreabilidadeAbateAfterInsert(TDataSet* DataSet);
  void Q_RastreabilidadeAbateBeforePost(TDataSet* DataSet);
  void Q_RastreabilidadeAbateAfterPost(TDataSet* DataSet);
  void Q_RastreabilidadeAbateAfterDelete(TDataSet* DataSet);
  void Q_RastreabilidadeAbateAfterScroll(TDataSet* DataSet);

  // Buttons and header controls.
  void Btn_AdicionaRastreabilidadeClick(TObject* Sender);
  void Btn_ModificaRasteabilidadeClick(TObject* Sender);
  void Btn_ExcluirRastreabilidadeClick(TObject* Sender);
  void Btn_AtualizaRastreabilidadeClick(TObject* Sender);
  void grdRastreabProdutoAcabadoDblClick(TObject* Sender);
  void ChkUtilizaRastreabilidadeClick(TObject* Sender);
  void cmbTipoRastreabilidadeCloseUp(TObject* Sender);
  void cmbTipoRastreabilidadeExit(TObject* Sender);

  // The in-place lookups of the slaughter grid.
  void ViewRastreabilidadeProdutoButtonClick(TObject* Sender);
  void ViewRastreabilidadeEspecieButtonClick(TObject* Sender);
  void ViewRastreabilidadeIdadeButtonClick(TObject* Sender);
  void ViewRastreabilidadeRacaButtonClick(TObject* Sender);
  void ViewRastreabilidadeDesclassificacaoButtonClick(TObject* Sender);
  void ViewRastreabilidadeCustomDrawCell(TObject* Sender, TcxGridCellDraw& Cell, bool& Done);

  // The spreadsheet import (its own unit).
  void Btn_ImportaExcelClick(TObject* Sender);
  // "Excel", "OpenOffice" or "NENHUM".
  std::string RetornaSoftwarePlanilha();
  void ImportaPlanilhaExcel(const std::string& Arquivo, const Variant& IdRecepcaoProduto);
  void ImportaPlanilhaOpenOffice(const std::string& Arquivo, const Variant& IdRecepcaoProduto);

  // The header's type of traceability ("A", "P") and its flags.
  std::string TipoRastreabilidade() const;
  bool UtilizaSequenciaPecaBanda() const;
  bool RecepcaoNaoLiberada() const;
  // The state of "Utilizar Rastreabilidade".
  bool UtilizaRastreabilidade() const;

private:
  enum class TLeitorPlanilha { Excel, OpenOffice };
  void ImportaPlanilha(const std::string& Arquivo, const Variant& IdRecepcaoProduto, TLeitorPlanilha Leitor);
  // One data row of the sheet checked, mapped and inserted; a refused cell raises with its message.
  void ImportaLinha(const TSpreadsheet& Planilha, int Linha, bool Excel, const Variant& IdRecepcaoProduto,
                    double SifOrdem);
  void AbreEditor(bool Novo);
  void ReabreRastreabilidade();
  void GravaCabecalhoEmEdicao();
  void LookupGrade(const std::string& Sql, const std::function<void(const Variant&)>& Preenche);
  // The slaughter view's columns that only manual rows may edit.
  void AjustaEdicaoPorOrigem();

  TRastreabilidadeHost FHost;
};

} // namespace kelda
