#pragma once
// The detail form of one receiving order: it edits the list form's own header dataset (its controls are bound
// to the list's header source, the returns panel's to its returns source, both read through the
// TListaOrdemRecebimento its opener hands in) and saves through the detail base form. It enables its controls by the
// order's situation and the supplier's way of receiving, shows the reception or the returns panel by the order's type,
// and drives the order through its state actions: release and its reverse, close from the supplier's file and
// its undoing, each all or nothing. It also prints the pre-receiving report and shows the read-consistency and
// closing-conference tabs.

#include "framework/C_DetailGrid5.h"
#include "platform/sys/export.h"
#include "platform/sys/variant.h"
#include "platform/vcl/application.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelda {

class TcxGrid;
class TcxGridDBTableView;
class TDataSet;
class TDataSource;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBRadioGroup;
class TDBText;
class TField;
class TListaOrdemRecebimento;
class Exception;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TQuery;
class TRDBText;
class TReport;
class TRLabel;
class TSpeedButton;
class TTabSheet;
class TUpdateSQL;

// What the traceability tab's own unit (its rows, grid and buttons) offers the detail form. The unit attaches
// itself through TF_OrdemRecebimentoDetalhe::Rastreabilidade; until it does, the tab shows only the
// header's fields and the form skips the steps that concern the traced rows.
class TAbaRastreabilidade {
public:
  virtual ~TAbaRastreabilidade() = default;
  // The order's traced rows (KELDA_PCP.RECEPCAO_ITEM_RASTREADO), with ORIGEM and SELECIONA.
  virtual TDataSet* Itens() = 0;
  virtual void Reabre() = 0;
  // The tab's controls enabled and shown for traceability used or not.
  virtual void HabilitaRastreabilidade(bool Habilita) = 0;
  // Add, modify, delete, spreadsheet import and editing in the grid.
  virtual void HabilitaEdicao(bool Habilita) = 0;
  virtual void HabilitaAdicao(bool Habilita) = 0;
  virtual void HabilitaImportacao(bool Habilita) = 0;
  virtual void ExibeColunasSequenciaBanda(bool Exibe) = 0;
  virtual bool GradeEditavel() const = 0;
  // Posts a row in edit and applies the rows' cached updates; raises when the database refuses them.
  virtual void GravaPendente() = 0;
};

class KELDA_EXPORT TF_OrdemRecebimentoDetalhe : public TF_DetailGrid5 {
public:
  // The list is the form whose header dataset the controls edit; it outlives this form (it owns it).
  TF_OrdemRecebimentoDetalhe(TComponent* AOwner, TListaOrdemRecebimento& Lista);
  ~TF_OrdemRecebimentoDetalhe() override;
  const char* ClassName() const override { return "TF_OrdemRecebimentoDetalhe"; }

  // Design: tool bar.
  TSpeedButton* B_PreRecebimento;
  TSpeedButton* B_LiberarRecepcao;
  TSpeedButton* B_EncerrarRecepcao;
  // Datasets.
  TQuery* Q_Tipo_Ordem_Recebimento;
  TDataSource* DS_Tipo_Ordem_Recebimento;
  TQuery* Q_TipoPallet;
  TDataSource* DS_TipoPallet;
  TQuery* Q_ModeloPallet;
  TDataSource* DS_ModeloPallet;
  TQuery* Q_TipoRastreabilidade;
  TDataSource* DS_TipoRastreabilidade;
  TQuery* Q_ConsistenciaLeitura;
  TDataSource* DS_ConsistenciaLeitura;
  TQuery* Q_ConferenciaFechamento;
  TDataSource* DS_ConferenciaFechamento;
  TQuery* Q_Relatorio;
  TQuery* Q_Item_Recepcao;
  TQuery* Q_DestinoRecepcao;
  TQuery* Q_Transacao;
  // Top panel.
  TPanel* pnlTopo;
  TLabel* lblOrdemRecebimento;
  TDBEdit* DBEdt_OrdemRecebimento;
  TLabel* lblTipo;
  TDBLookupComboBox* DBLookupComboBox1;
  TDBText* DBText_SituacaoRecebimento;
  // The always-visible area and the page control that keeps the panel of the other kind.
  TPanel* pnlFormaEntrada;
  TPageControl* pgFormaRecepcao;
  TTabSheet* tbRecepcao;
  TTabSheet* tbDevolucao;
  // Reception panel.
  TPanel* pnlRecepcao;
  TLabel* lblEntidade;
  TDBEdit* DBEdt_Entidade;
  TSpeedButton* Btn_Entidade;
  TDBText* DBText_NomeEntidade;
  TLabel* lblOrdemCompra;
  TDBEdit* DBEdt_OrdemCompraAno;
  TDBEdit* DBEdt_OrdemCompra;
  TSpeedButton* Btn_OrdemCompra;
  TLabel* lblChaveAcessoNFe;
  TDBEdit* DBEdt_ChaveAcessoNFe;
  TLabel* lblDocumento;
  TDBEdit* DBEdt_Documento;
  TLabel* lblSerie;
  TDBEdit* DBEdt_Serie;
  TLabel* lblDataRecepcao;
  TDBEdit* DBEdt_DataRecepcao;
  TPageControl* PageControl1;
  // Tab "Itens a Receber".
  TTabSheet* TbS_ItensReceber;
  TPanel* Pn_ItensReceberAlmoxarifado;
  TLabel* lblAlmoxarifadoPadrao;
  TDBEdit* DBEdt_AlmoxarifadoPadrao;
  TSpeedButton* Btn_AlmoxarifadoPadrao;
  TDBText* DBText_NomeAlmoxarifado;
  TDBRadioGroup* rgFormaEntrada;
  TDBCheckBox* DBCkBPaletizar;
  TPanel* pnlPalletizar;
  TDBLookupComboBox* cmbTipoPallet;
  TDBLookupComboBox* cmbModeloPallet;
  TSpeedButton* btnImportarItens;
  TSpeedButton* btnGerarPallets;
  TGroupBox* GB_ItensProgramados;
  TSpeedButton* Btn_AdicionaItensProgramados;
  TSpeedButton* Btn_ModificaItensProgramados;
  TSpeedButton* Btn_ExcluirItensProgramados;
  TGroupBox* GB_ItensNaoProgramados;
  TDBCheckBox* ChkRecepcaoFormaEntrada;
  TSpeedButton* Btn_AdicionaItensNaoProgramados;
  TSpeedButton* Btn_ModificaItensNaoProgramados;
  TSpeedButton* Btn_ExcluirItensNaoProgramados;
  // Tab "Outras Informações".
  TTabSheet* TbSOutrasInformacoes;
  TLabel* lblTransportadora;
  TDBEdit* DBEdt_Transportadora;
  TSpeedButton* Btn_Transportadora;
  TDBText* DBText_RazaoTransportadora;
  TLabel* lblPlacaVeiculo;
  TDBEdit* DBEdt_PlacaVeiculo;
  TLabel* lblObservacoes;
  TDBEdit* DBEdt_Observacoes;
  // Tab "Consistência Leitura".
  TTabSheet* TbSConsistenciaLeitura;
  TcxGrid* Grid_ConsistenciaLeitura;
  TcxGridDBTableView* View_ConsistenciaLeitura;
  TSpeedButton* b_modifica;
  TSpeedButton* btnDetalhesConsistenciaLeitura;
  TSpeedButton* btn_importar;
  TSpeedButton* btn_layoutExp;
  // Tab "Rastreabilidade": the header's fields on it; the traced rows belong to the tab's own unit.
  TTabSheet* TbSRastreabilidade;
  TLabel* lblOrgaoSanitario;
  TDBEdit* DBEdt_OrgaoSanitario;
  TDBEdit* DBEdt_SIF;
  TLabel* lblNumeroCertificado;
  TDBEdit* DBEdt_NumeroCertificado;
  TDBComboBox* cmbTipoCertificado;
  TDBCheckBox* ChkUtilizaRastreabilidade;
  TDBLookupComboBox* cmbTipoRastreabilidade;
  TPanel* Pnl_UtilizaRastreabilidade;
  TLabel* lblHabilitacao;
  TDBEdit* DBEdt_Habilitacao;
  TSpeedButton* Btn_Habilitacao;
  TDBText* DBText_Procedencia;
  TDBCheckBox* DBCkBIdentificaSeqBanda;
  // Tab "Fechamento".
  TTabSheet* TbSConsultaFechamento;
  TcxGrid* Grid_ConferenciaFechamento;
  TcxGridDBTableView* View_ConferenciaFechamento;
  TSpeedButton* Btn_DetalheRecepcao;
  // Returns panel.
  TPanel* pnlDevolucao;
  TDBEdit* edtDevolucaoData;
  TDBEdit* edtDevolucaoBO;
  TSpeedButton* btnDevolucaoBO;
  TDBText* DBText_DescBoletim;
  TDBEdit* edtDevolucaoCliente;
  TSpeedButton* btnDevolucaoCliente;
  TDBText* DBText_NomeCliente;
  TDBText* DBText_NotaDevolucao;
  TDBText* DBText_EspecieDevolucao;
  TDBText* DBText_SerieDevolucao;
  TPageControl* pgDevolucao;
  TTabSheet* tbItensDevolucao;
  TDBEdit* DBEdt_AlmoxarifadoPadraoDev;
  TSpeedButton* Btn_AlmoxarifadoPadraoDev;
  TDBRadioGroup* rgFormaEntradaDev;
  TSpeedButton* Btn_AdicionaItensProgramadosDev;
  TSpeedButton* Btn_ModificaItensProgramadosDev;
  TSpeedButton* Btn_ExcluirItensProgramadosDev;
  TDBCheckBox* ChkRecepcaoFormaEntradaDev;
  TSpeedButton* Btn_AdicionaItensNaoProgramadosDev;
  TSpeedButton* Btn_ModificaItensNaoProgramadosDev;
  TSpeedButton* Btn_ExcluirItensNaoProgramadosDev;
  TSpeedButton* btnImportarItensDev;
  TTabSheet* tbOutrasInformacoesDev;
  TDBEdit* edtDevolucaoMotorista;
  TSpeedButton* btnDevolucaoMotorista;
  TDBEdit* edtDevolucaoTranspontadora;
  TSpeedButton* btnDevolucaoTransportadora;
  TDBEdit* edtDevolucaoVeiculo;
  TSpeedButton* btnDevolucaoVeiculo;
  TDBEdit* edtDevolucaoPlaca;
  TTabSheet* tbFechamentoDev;
  TSpeedButton* Btn_DetalheRecepcaoDev;
  // The pre-receiving report.
  TReport* Relatorio;
  TRLabel* lblUsuario;

  // ---- Items: the programmed items and the entry forms of the order (U_OrdemRecebimentoDetalheItens.cpp) ----
  TQuery* Q_RecepcaoItemProgramado;
  TUpdateSQL* Upd_RecepcaoItemProgramado;
  TDataSource* DS_RecepcaoItemProgramado;
  TQuery* Q_RecepcaoFormaEntrada;
  TUpdateSQL* Upd_RecepcaoFormaEntrada;
  TDataSource* DS_RecepcaoFormaEntrada;
  TcxGrid* Grid_ItensProgramados;
  TcxGridDBTableView* View_ItensProgramados;
  TcxGrid* Grid_ItensNaoProgramados;
  TcxGridDBTableView* View_ItensNaoProgramados;
  TcxGrid* Grid_ItensProgramadosDev;
  TcxGridDBTableView* View_ItensProgramadosDev;
  TcxGrid* Grid_ItensNaoProgramadosDev;
  TcxGridDBTableView* View_ItensNaoProgramadosDev;
  virtual void Btn_AdicionaItensProgramadosClick(TObject* Sender);
  virtual void Btn_ModificaItensProgramadosClick(TObject* Sender);
  virtual void Btn_ExcluirItensProgramadosClick(TObject* Sender);
  virtual void Btn_AdicionaItensNaoProgramadosClick(TObject* Sender);
  virtual void Btn_ModificaItensNaoProgramadosClick(TObject* Sender);
  virtual void Btn_ExcluirItensNaoProgramadosClick(TObject* Sender);
  virtual void View_ItensProgramadosDblClick(TObject* Sender);
  virtual void View_ItensNaoProgramadosDblClick(TObject* Sender);
  virtual void ChkRecepcaoFormaEntradaClick(TObject* Sender);
  virtual void ChkRecepcaoFormaEntradaDevClick(TObject* Sender);
  virtual void rgFormaEntradaClick(TObject* Sender);
  virtual void Q_RecepcaoItemProgramadoBeforeOpen(TDataSet* DataSet);
  virtual void Q_RecepcaoItemProgramadoAfterOpen(TDataSet* DataSet);
  virtual void Q_RecepcaoItemProgramadoAfterInsert(TDataSet* DataSet);
  virtual void Q_RecepcaoItemProgramadoBeforePost(TDataSet* DataSet);
  virtual void Q_RecepcaoItemProgramadoAfterPost(TDataSet* DataSet);
  virtual void Q_RecepcaoFormaEntradaBeforeOpen(TDataSet* DataSet);
  virtual void Q_RecepcaoFormaEntradaAfterOpen(TDataSet* DataSet);
  virtual void Q_RecepcaoFormaEntradaAfterInsert(TDataSet* DataSet);
  virtual void Q_RecepcaoFormaEntradaBeforePost(TDataSet* DataSet);
  virtual void Q_RecepcaoFormaEntradaAfterPost(TDataSet* DataSet);
  // True when the product is an automatic standard-weight one (false for a code no product has).
  bool ValidaProdutoPesoPadraoAutomatico(const std::string& P_CodigoProduto);
  // True when the product is NOT an automatic standard-weight one.
  bool VerificaFormaEntradaPesoPadrao(const std::string& P_CodigoProduto);
  // Both item lists reread; the buttons follow.
  void ReabreItens();
  // The item buttons after an add or a delete of programmed items (and after a bulk generation).
  void AtualizaBotoesItensProgramados();
  bool OrdemAberta() const;
  void HabilitaBotoesItens(bool ComProgramados);
  // ---- end of the items ----
  // The item and supplier-file imports: the product lines of the order's invoice or bulletin, the order's
  // import record, and the page describing the traced-items spreadsheet with its button on "Rastreabilidade".
  TQuery* Q_BuscaItens;
  TQuery* Q_DadosImportacao;
  TDataSource* DS_DadosImportacao;
  TSpeedButton* Btn_Layout;
  TReport* ppLayout;
  virtual void btnImportarItensClick(TObject* Sender);
  virtual void btn_importarClick(TObject* Sender);
  virtual void Btn_LayoutClick(TObject* Sender);

  // The traceability tab's unit, once attached (see TAbaRastreabilidade).
  std::unique_ptr<TAbaRastreabilidade> Rastreabilidade;

  // The list form this one edits; the companions it opens are handed it.
  TListaOrdemRecebimento& Lista() const { return FLista; }

  // The supplier's way of receiving: 0, 1 or 4, else -1.
  double formaRecepcaoFornecedor() const { return FformaRecepcaoFornecedor; }
  void SetformaRecepcaoFornecedor(double Value);
  double idLayoutArquivo = 0;
  double idLayoutEtiqueta = 0;

  // Handlers.
  virtual void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void FormClose(TObject* Sender, TCloseAction& Action) override;
  void B_GravaClick(TObject* Sender) override;
  void Grava() override;
  virtual void DBEdt_EntidadeExit(TObject* Sender);
  virtual void DBEdt_ChaveAcessoNFeExit(TObject* Sender);
  virtual void DBLookupComboBox1CloseUp(TObject* Sender);
  virtual void PageControl1Change(TObject* Sender);
  virtual void pgDevolucaoChange(TObject* Sender);
  virtual void DBCkBPaletizarClick(TObject* Sender);
  virtual void Q_TipoPalletAfterScroll(TDataSet* DataSet);
  virtual void DBCkBIdentificaSeqBandaClick(TObject* Sender);
  virtual void b_SelecionarTodosClick(TObject* Sender);
  virtual void b_DesmarcarTodosClick(TObject* Sender);
  virtual void b_InverterSelecaoClick(TObject* Sender);
  virtual void btnRefreshClick(TObject* Sender);
  virtual void b_modificaClick(TObject* Sender);
  virtual void btnDetalhesConsistenciaLeituraClick(TObject* Sender);
  virtual void Btn_DetalheRecepcaoClick(TObject* Sender);
  virtual void btnGerarPalletsClick(TObject* Sender);
  virtual void B_PreRecebimentoClick(TObject* Sender);
  virtual void RelatorioBeforePrint(TReport* Sender, bool& PrintReport);
  virtual void B_LiberarRecepcaoClick(TObject* Sender);
  virtual void B_EncerrarRecepcaoClick(TObject* Sender);
  virtual void Q_ConsistenciaLeituraBeforeOpen(TDataSet* DataSet);
  virtual void Q_ConferenciaFechamentoBeforeOpen(TDataSet* DataSet);
  virtual void Q_ConsistenciaLeituraAfterOpen(TDataSet* DataSet);
  virtual void Q_ConferenciaFechamentoAfterOpen(TDataSet* DataSet);

  // The supplier's file layout ("Layout" of the consistency tab): previews the layout report.
  virtual void btn_layoutExpClick(TObject* Sender);

  // Look-ups: the button opens the lookup dialog, writes the value chosen and runs the edit's exit check.
  virtual void Btn_EntidadeClick(TObject* Sender);
  virtual void Btn_AlmoxarifadoPadraoClick(TObject* Sender);
  virtual void Btn_TransportadoraClick(TObject* Sender);
  virtual void Btn_HabilitacaoClick(TObject* Sender);
  virtual void Btn_OrdemCompraClick(TObject* Sender);
  virtual void DBEdt_AlmoxarifadoPadraoExit(TObject* Sender);
  virtual void DBEdt_TransportadoraExit(TObject* Sender);
  virtual void DBEdt_HabilitacaoExit(TObject* Sender);
  virtual void btnDevolucaoBOClick(TObject* Sender);
  virtual void btnDevolucaoClienteClick(TObject* Sender);
  virtual void btnDevolucaoMotoristaClick(TObject* Sender);
  virtual void btnDevolucaoTransportadoraClick(TObject* Sender);
  virtual void btnDevolucaoVeiculoClick(TObject* Sender);
  // The returns record's checks: the bulletin, the descriptions and the vehicle.
  virtual void edtDevolucaoBOExit(TObject* Sender);
  virtual void edtDevolucaoClienteExit(TObject* Sender);
  virtual void edtDevolucaoMotoristaExit(TObject* Sender);
  virtual void edtDevolucaoTranspontadoraExit(TObject* Sender);
  virtual void edtDevolucaoVeiculoExit(TObject* Sender);

  // The NF-e key: the sender by the key's CNPJ, the document and series, the entry invoice's state; for an
  // NF-e cancellation the company's own exit invoice.
  Variant BuscaEntidadePorDocumento(const std::string& Documento);
  void PreencheDadosChaveAcesso(const std::string& Chave);
  void PreencheDadosChaveCancelamento(const std::string& Chave);

  // Routines.
  void HabilitaControles(bool Habilita);
  void HabilitaChaveAcessoEntidade();
  void ConfiguraTipoRecepcao(const std::string& Tipo);
  void AlternaPainelDevolucao(const std::string& Tipo);
  void AtualizaCorSituacao();
  void ExibeColunasSequenciaBanda(bool Exibe);
  void HabilitaIdentificaSeqBanda(bool Habilita);
  void HabilitaItensNaoProgramados(bool Habilita);
  // SELECIONA of every row: 0 (mode 0), 1 (mode 1), or turned over (mode 2: 1 becomes 0, anything else 1).
  void MarcaSelecao(int Modo, TDataSet* DataSet);
  // "D" when a production batch exists for a received box of the order, else "E".
  std::string ModoEncerramento(const Variant& IdRecepcaoProduto);
  // One label-reading log row, inside the caller's transaction.
  void GravaLogLeituraEtiqueta(const std::string& chave, const std::string& codbar, const std::string& processo,
                               const std::string& terminal);
  // Reverses the order's received box of that number (its batches' consumption, then the box); for a return
  // order also the return item of that number. Inside the caller's transaction.
  void EstornaItemRecepcao(const std::string& TipoRecepcao, const Variant& IdRecepcaoProduto,
                           const std::string& NumeroCaixa, const Variant& CodigoEmpresa);
  void AtualizaRecepcao();
  // The entity check: its name, its activity and its sanitary data.
  void AtualizaDadosSanitariosEntidade(const Variant& CodigoEntidade);
  // Refuses to leave "Paletizar" unticked while programmed items of the order must be palletised.
  void VerificaPaletizacaoObrigatoria();
  // The supplier's way of receiving and layouts; true for the ways 0, 1 and 4.
  bool VerificaFormaRecepcaoFornecedor();
  void VerificaArquivoImportado(const Variant& CodigoEntidade, const Variant& IdRecepcaoProduto);
  void ValidarConsistenciaEntradaCompra();

private:
  TListaOrdemRecebimento& FLista;
  double FformaRecepcaoFornecedor = -1;
  bool FLogotipoCarregado = false;

  TQuery& Cabecalho() const;
  TField* Campo(const char* nome) const;
  bool CabecalhoEmEdicao() const;
  void ConstroiFormulario();
  void LigaEventos();
  void AplicaCabecalho();
  // The text of a refused save: by the order's number when another clerk changed or deleted the order (its header
  // or its returns record) since the form read it, else the error's own.
  std::string TextoDaRecusa(const Exception& Erro) const;
  void AposLiberacao();
  void Libera();
  void CancelaLiberacao();
  void Encerra();
  void DesfazEncerramento();
  // The reception destination of each expected label, checked before anything is written.
  std::vector<Variant> DestinosDasEtiquetas();
  void ReabreItemRecepcao();
  void EscreveNaTransacao(const std::function<void()>& Escreve, const char* LegendaFalha);
  void HabilitaBotoesEstado();
  void LigaPesquisas();
  // The import queries, the layout button and report, and their handlers.
  void ConstroiImportacao();
  // The report shown in the preview (owned by this form), released afterwards.
  void MostraNoPreview(TReport& Report);
  // The traceability tab's component created on TbSRastreabilidade and attached as Rastreabilidade.
  void LigaRastreabilidade();
  void EscolheCabecalho(TDBEdit* Edit, const char* CampoEscolhido, const Variant& Valor);
  void EscolheDevolucao(TDBEdit* Edit, const char* CampoEscolhido, const Variant& Valor);
  TQuery& Devolucao() const;
  Variant EmitenteDaChave(const std::string& Chave);
  // The buttons that write the order ask first whether the user may still work in its company.
  void VerificaEmpresaDaOrdem();
  // ---- items (U_OrdemRecebimentoDetalheItens.cpp) ----
  void ConstroiItens();
  void LigaItens();
  void AtualizaBotoesFormasEntrada();
  void AtualizaBotoesAposModificar();
  // Saves the header when it is being edited or inserted, and puts it back into edit.
  void GravaCabecalhoEmEdicao();
};

// The detail form the list form has open; null otherwise.
extern TF_OrdemRecebimentoDetalhe* F_OrdemRecebimentoDetalhe;

} // namespace kelda
