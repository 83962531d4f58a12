/*
 * Drives the detail window of one receiving order. Every control reads and writes the header row
 * owned by the list (FLista), through Cabecalho and Campo. The constructor builds the controls and
 * wires their events, then gives the traceability tab a host of shared controls and callbacks;
 * after that the form reaches the tab only through the TAbaRastreabilidade hook. FormShow reopens
 * the views and runs the enabling passes in a fixed order, ending with HabilitaControles, which
 * applies the ControlesPorEstado table from the order's situation, type and item counts. Grava
 * writes only a new or open order; otherwise it drops unsaved header edits and leaves the header
 * in edit. Handlers reopen queries, mark traced rows and open modal detail windows that are freed
 * whatever happens.
 */
#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"

#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/grid/cxgrid.h"
#include "platform/report/report.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/U_OrdemRecebimentoLista.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheConsistenciaItem.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheConsultas.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheFechamentoItem.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheSql.h"
#include "receiving/pallets/U_OrdemRecebimentoDetalhePallet.h"
#include "receiving/traceability/U_OrdemRecebimentoDetalheRastreabilidade.h"

namespace kelda {

// The destructor clears this pointer only while it still points at the instance being destroyed,
// so a newer window stored here is left alone.
TF_OrdemRecebimentoDetalhe* F_OrdemRecebimentoDetalhe = nullptr;

namespace {

using namespace ordem_recebimento_detalhe;

// Strips every ".", "/" and "-" and then trims, e.g. " 1.2/3-4 " becomes "1234";
// AtualizaDadosSanitariosEntidade uses it to store the entity's CNPJ without punctuation.
std::string SemPontuacao(std::string texto) {
  for (const char* sinal : {".", "/", "-"})
    texto = SubstituiTexto(texto, sinal, "");
  return Trim(texto);
}

// When a control of the enabling table is enabled.
enum class Regra {
  Habilita,                  // the order is "Aberta"
  CompraOuBrc,               // (Habilita and type <> "N") or type = "I"
  HabilitaComProgramados,    // Habilita and the order has programmed items
  ComProgramados,            // the order has programmed items
  HabilitaComFormaEntrada,   // Habilita and the header allows non-programmed items
  HabilitaSemRastreados,     // Habilita and the order has no traced row
  HabilitaFormaEntradaLivre, // Habilita and the supplier's way of receiving leaves the entry form free
  HabilitaAlmoxarifado,      // Habilita and the plant lets the order choose its own default warehouse
};

// One row of the enabling table: a component looked up by name on the form, and the rule that
// decides its Enabled.
struct TControleHabilitado {
  const char* Nome;
  Regra Quando;
  bool Pinta = false; // an edit painted with the window colour when enabled, else the button face
};

// clang-format off
inline constexpr TControleHabilitado ControlesPorEstado[] = {
    {"DBLookupComboBox1", Regra::Habilita},
    {"DBEdt_DataRecepcao", Regra::Habilita},
    {"DBEdt_AlmoxarifadoPadrao", Regra::HabilitaAlmoxarifado, true},
    {"Btn_AlmoxarifadoPadrao", Regra::HabilitaAlmoxarifado},
    {"DBEdt_AlmoxarifadoPadraoDev", Regra::HabilitaAlmoxarifado, true},
    {"Btn_AlmoxarifadoPadraoDev", Regra::HabilitaAlmoxarifado},
    {"DBEdt_OrdemCompraAno", Regra::CompraOuBrc, true},
    {"DBEdt_OrdemCompra", Regra::CompraOuBrc, true},
    {"Btn_OrdemCompra", Regra::CompraOuBrc},
    {"rgFormaEntrada", Regra::HabilitaFormaEntradaLivre},
    {"rgFormaEntradaDev", Regra::HabilitaFormaEntradaLivre},
    {"Btn_AdicionaItensProgramados", Regra::Habilita},
    {"Btn_AdicionaItensProgramadosDev", Regra::Habilita},
    {"ChkRecepcaoFormaEntrada", Regra::Habilita},
    {"ChkRecepcaoFormaEntradaDev", Regra::Habilita},
    {"Btn_ExcluirItensProgramados", Regra::HabilitaComProgramados},
    {"Btn_ExcluirItensProgramadosDev", Regra::HabilitaComProgramados},
    {"Btn_ModificaItensProgramados", Regra::ComProgramados},
    {"Btn_ModificaItensProgramadosDev", Regra::ComProgramados},
    {"Btn_AdicionaItensNaoProgramados", Regra::HabilitaComFormaEntrada},
    {"Btn_AdicionaItensNaoProgramadosDev", Regra::HabilitaComFormaEntrada},
    {"Btn_ExcluirItensNaoProgramados", Regra::HabilitaComFormaEntrada},
    {"Btn_ExcluirItensNaoProgramadosDev", Regra::HabilitaComFormaEntrada},
    {"DBEdt_Transportadora", Regra::Habilita, true},
    {"Btn_Transportadora", Regra::Habilita},
    {"DBEdt_PlacaVeiculo", Regra::Habilita, true},
    {"DBEdt_Observacoes", Regra::Habilita, true},
    {"DBEdt_NumeroCertificado", Regra::Habilita, true},
    {"cmbTipoCertificado", Regra::Habilita},
    {"ChkUtilizaRastreabilidade", Regra::Habilita},
    {"DBEdt_Habilitacao", Regra::Habilita, true},
    {"Btn_Habilitacao", Regra::Habilita},
    {"cmbTipoRastreabilidade", Regra::Habilita},
    {"DBCkBIdentificaSeqBanda", Regra::HabilitaSemRastreados},
    {"B_Grava", Regra::Habilita},
    {"edtDevolucaoData", Regra::Habilita},
    {"edtDevolucaoBO", Regra::Habilita},
    {"btnDevolucaoBO", Regra::Habilita},
    {"edtDevolucaoMotorista", Regra::Habilita},
    {"btnDevolucaoMotorista", Regra::Habilita},
    {"edtDevolucaoTranspontadora", Regra::Habilita},
    {"btnDevolucaoTransportadora", Regra::Habilita},
    {"edtDevolucaoVeiculo", Regra::Habilita},
    {"btnDevolucaoVeiculo", Regra::Habilita},
    {"edtDevolucaoPlaca", Regra::Habilita},
    {"DBCkBPaletizar", Regra::Habilita},
    {"cmbTipoPallet", Regra::Habilita},
    {"cmbModeloPallet", Regra::Habilita},
    {"btn_importar", Regra::Habilita},
    {"btn_layoutExp", Regra::Habilita},
};
// clang-format on

void Habilita(TControl* controle, bool habilitado, bool pinta = false) {
  // Only controls flagged to be painted change colour; the rest show their state through Enabled
  // alone.
  controle->SetEnabled(habilitado);
  if (pinta)
    controle->SetColor(habilitado ? clWindow : clBtnFace);
}

// The traceability tab's component seen through the hook the form calls; the form owns the component.
class TAbaRastreabilidadeDetalhe final : public TAbaRastreabilidade {
public:
  // Holds a reference, not ownership. The component is created with the form as owner in
  // LigaRastreabilidade, so the destructor resets this wrapper before the form's owned components
  // go.
  explicit TAbaRastreabilidadeDetalhe(TOrdemRecebimentoDetalheRastreabilidade& Aba) : FAba(Aba) {}
  TDataSet* Itens() override { return FAba.Q_RastreabilidadeAbate; }
  void Reabre() override { FAba.AbreRastreabilidade(); }
  void HabilitaRastreabilidade(bool Habilita_) override { FAba.HabilitaRastreabilidade(Habilita_); }
  // A released or closed order edits no traced row; an open one edits the grid while traceability is used, and
  // its buttons keep what the tab's own rules enabled.
  void HabilitaEdicao(bool Habilita_) override {
    // The finished-product grid edits the same rows: it follows the order's situation too.
    FAba.grdRastreabProdutoAcabado->OptionsData().Editing = Habilita_;
    // Returning early leaves the four action buttons as they are, so enabling never turns on a
    // button the tab itself switched off.
    if (Habilita_) {
      FAba.ViewRastreabilidade->OptionsData().Editing = FAba.UtilizaRastreabilidade();
      return;
    }
    // Disabling switches off every action button, import included, so a released or closed order
    // cannot add, change, delete or import traced rows.
    for (TSpeedButton* botao : {FAba.Btn_AdicionaRastreabilidade, FAba.Btn_ModificaRasteabilidade,
                                FAba.Btn_ExcluirRastreabilidade, FAba.Btn_ImportaExcel})
      botao->SetEnabled(false);
    FAba.ViewRastreabilidade->OptionsData().Editing = false;
  }
  void HabilitaAdicao(bool Habilita_) override { FAba.Btn_AdicionaRastreabilidade->SetEnabled(Habilita_); }
  void HabilitaImportacao(bool Habilita_) override { FAba.Btn_ImportaExcel->SetEnabled(Habilita_); }
  void ExibeColunasSequenciaBanda(bool Exibe) override { FAba.ExibeColunasSequenciaBanda(Exibe); }
  // The form's select-all, clear and invert buttons ask this first, so marking happens only while
  // the traced grid itself is editable.
  bool GradeEditavel() const override { return FAba.ViewRastreabilidade->OptionsData().Editing; }
  void GravaPendente() override {
    // Called from FormClose; an exception from Post or ApplyUpdates goes back to that caller,
    // which keeps the window open.
    TQuery* itens = FAba.Q_RastreabilidadeAbate;
    // A closed query has nothing to save.
    if (!itens->Active())
      return;
    // The post applies the row; what an earlier refused apply left in the cache goes with it.
    if (itens->State() == dsEdit || itens->State() == dsInsert)
      itens->Post();
    if (itens->UpdatesPending()) {
      // CommitUpdates runs only after ApplyUpdates returns, because an exception from ApplyUpdates
      // skips it.
      itens->ApplyUpdates();
      itens->CommitUpdates();
    }
  }

private:
  TOrdemRecebimentoDetalheRastreabilidade& FAba;
};

// The current row's value of a view's dataset; null when it is closed or empty.
Variant ValorCorrente(TDataSet& DataSet, const char* Campo) {
  // Lets the detail windows open from an empty or closed grid: the query parameter receives null
  // instead of a field of a row that does not exist.
  if (!DataSet.Active() || DataSet.IsEmpty())
    return Variant::Null();
  return DataSet.FieldByName(Campo)->Value();
}

} // namespace

// The order matters: the controls are built before the pages and the active control are set,
// events are wired after construction, and the order-type lookup opens last, once every handler is
// in place.
TF_OrdemRecebimentoDetalhe::TF_OrdemRecebimentoDetalhe(TComponent* AOwner, TListaOrdemRecebimento& Lista)
    : TF_DetailGrid5(AOwner), FLista(Lista) {
  SetName("F_OrdemRecebimentoDetalhe");
  SetCaption("Detalhe Ordem de Recebimento");
  SetWidth(788);
  SetHeight(560);
  ConstroiFormulario();
  ConstroiItens();
  ConstroiImportacao();
  PageControl1->SetActivePage(TbS_ItensReceber);
  pgFormaRecepcao->SetActivePage(tbRecepcao);
  pgDevolucao->SetActivePage(tbItensDevolucao);
  SetActiveControl(DBEdt_Entidade);
  LigaEventos();
  LigaItens();
  LigaPesquisas();
  LigaRastreabilidade();
  Q_Tipo_Ordem_Recebimento->Open();
}

void TF_OrdemRecebimentoDetalhe::LigaRastreabilidade() {
  // The host gives the tab the header query, the controls it shares with the form and two
  // callbacks back into the form.
  TRastreabilidadeHost host;
  host.Detalhe = this;
  host.Cabecalho = FLista.Cabecalho();
  host.Aba = TbSRastreabilidade;
  host.ChkUtilizaRastreabilidade = ChkUtilizaRastreabilidade;
  host.cmbTipoRastreabilidade = cmbTipoRastreabilidade;
  host.ChkIdentificaSeqBanda = DBCkBIdentificaSeqBanda;
  host.Pnl_UtilizaRastreabilidade = Pnl_UtilizaRastreabilidade;
  host.DBEdt_Habilitacao = DBEdt_Habilitacao;
  host.Btn_Habilitacao = Btn_Habilitacao;
  host.Btn_LayoutPlanilha = Btn_Layout;
  // Lets the tab save the header before its own work and then leaves the header in edit again, as
  // the rest of the form expects.
  host.GravaCabecalho = [this] {
    Grava();
    MainTable->Edit();
  };
  // The release button's caption carries the release state: while it reads CaptionLiberar, the
  // order is not yet released.
  host.RecepcaoNaoLiberada = [this] { return B_LiberarRecepcao->Caption() == CaptionLiberar; };
  // The form is the owner of the tab component; only the hook over it is held in a unique_ptr.
  auto* aba = new TOrdemRecebimentoDetalheRastreabilidade(this, std::move(host));
  Rastreabilidade = std::make_unique<TAbaRastreabilidadeDetalhe>(*aba);

  // These three controls sit on the form but their events belong to the tab, so their handlers
  // call straight into it.
  ChkUtilizaRastreabilidade->OnClick = [aba](TObject* Sender) { aba->ChkUtilizaRastreabilidadeClick(Sender); };
  cmbTipoRastreabilidade->OnCloseUp = [aba](TObject* Sender) { aba->cmbTipoRastreabilidadeCloseUp(Sender); };
  cmbTipoRastreabilidade->OnExit = [aba](TObject* Sender) { aba->cmbTipoRastreabilidadeExit(Sender); };
  // The tab's refresh and selection buttons are the form's: one set, run by the form's handlers.
  aba->Btn_AtualizaRastreabilidade->OnClick = [this](TObject* Sender) { btnRefreshClick(Sender); };
  aba->Btn_SelecionarTodos->OnClick = [this](TObject* Sender) { b_SelecionarTodosClick(Sender); };
  aba->Btn_DesmarcarTodos->OnClick = [this](TObject* Sender) { b_DesmarcarTodosClick(Sender); };
  aba->Btn_InverterSelecao->OnClick = [this](TObject* Sender) { b_InverterSelecaoClick(Sender); };
}

TF_OrdemRecebimentoDetalhe::~TF_OrdemRecebimentoDetalhe() {
  // The hook is dropped before the base destructor frees the owned components, so it never refers
  // to a freed tab.
  Rastreabilidade.reset();
  if (F_OrdemRecebimentoDetalhe == this)
    F_OrdemRecebimentoDetalhe = nullptr;
}

void TF_OrdemRecebimentoDetalhe::LigaEventos() {
  // Wires the handlers the form implements itself; the tab's events are wired in
  // LigaRastreabilidade.
  DBEdt_Entidade->OnExit = [this](TObject* Sender) { DBEdt_EntidadeExit(Sender); };
  DBEdt_ChaveAcessoNFe->OnExit = [this](TObject* Sender) { DBEdt_ChaveAcessoNFeExit(Sender); };
  DBLookupComboBox1->OnCloseUp = [this](TObject* Sender) { DBLookupComboBox1CloseUp(Sender); };
  PageControl1->OnChange = [this](TObject* Sender) { PageControl1Change(Sender); };
  pgDevolucao->OnChange = [this](TObject* Sender) { pgDevolucaoChange(Sender); };
  DBCkBPaletizar->OnClick = [this](TObject* Sender) { DBCkBPaletizarClick(Sender); };
  Q_TipoPallet->AfterScroll = [this](TDataSet* DataSet) { Q_TipoPalletAfterScroll(DataSet); };
  DBCkBIdentificaSeqBanda->OnClick = [this](TObject* Sender) { DBCkBIdentificaSeqBandaClick(Sender); };
  b_modifica->OnClick = [this](TObject* Sender) { b_modificaClick(Sender); };
  btnDetalhesConsistenciaLeitura->OnClick = [this](TObject* Sender) { btnDetalhesConsistenciaLeituraClick(Sender); };
  Btn_DetalheRecepcao->OnClick = [this](TObject* Sender) { Btn_DetalheRecepcaoClick(Sender); };
  // Both detail-reception buttons share one handler, which reads the same closing-check view for
  // either panel.
  Btn_DetalheRecepcaoDev->OnClick = [this](TObject* Sender) { Btn_DetalheRecepcaoClick(Sender); };
  btnGerarPallets->OnClick = [this](TObject* Sender) { btnGerarPalletsClick(Sender); };
  btn_layoutExp->OnClick = [this](TObject* Sender) { btn_layoutExpClick(Sender); };
  B_PreRecebimento->OnClick = [this](TObject* Sender) { B_PreRecebimentoClick(Sender); };
  B_LiberarRecepcao->OnClick = [this](TObject* Sender) { B_LiberarRecepcaoClick(Sender); };
  B_EncerrarRecepcao->OnClick = [this](TObject* Sender) { B_EncerrarRecepcaoClick(Sender); };
  // The BeforeOpen handlers set the parameters from the header, so every Close and Open pair
  // elsewhere reloads the current order's rows.
  Q_ConsistenciaLeitura->BeforeOpen = [this](TDataSet* DataSet) { Q_ConsistenciaLeituraBeforeOpen(DataSet); };
  Q_ConsistenciaLeitura->AfterOpen = [this](TDataSet* DataSet) { Q_ConsistenciaLeituraAfterOpen(DataSet); };
  Q_ConferenciaFechamento->BeforeOpen = [this](TDataSet* DataSet) { Q_ConferenciaFechamentoBeforeOpen(DataSet); };
  Q_ConferenciaFechamento->AfterOpen = [this](TDataSet* DataSet) { Q_ConferenciaFechamentoAfterOpen(DataSet); };
  Relatorio->BeforePrint = [this](TReport* Sender, bool& PrintReport) { RelatorioBeforePrint(Sender, PrintReport); };
}

TQuery& TF_OrdemRecebimentoDetalhe::Cabecalho() const {
  // The header query belongs to the list; every field the form reads or writes goes through it.
  return *FLista.Cabecalho();
}

TField* TF_OrdemRecebimentoDetalhe::Campo(const char* nome) const {
  return Cabecalho().FieldByName(nome);
}

bool TF_OrdemRecebimentoDetalhe::CabecalhoEmEdicao() const {
  // Edit and insert both count; callers write fields only when this holds, so showing a read-only
  // header never makes it dirty.
  return Cabecalho().State() == dsEdit || Cabecalho().State() == dsInsert;
}

void TF_OrdemRecebimentoDetalhe::SetformaRecepcaoFornecedor(double Value) {
  // Stored as a double; HabilitaControles compares it with the exact values 0, 1 and 4.
  FformaRecepcaoFornecedor = Value;
}

// ---- showing and closing ----------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalhe::FormCreate(TObject* Sender) {
  TF_DetailGrid5::FormCreate(Sender);
  PageControl1->SetActivePage(TbS_ItensReceber);
  // When this parameter is exactly 1, the warehouse panel and its button are disabled from
  // creation; FormShow repeats the check for the edit.
  const bool almoxarifadoPadrao = ParametroRecepcao(FLista, "UTILIZA_ALMOX_PADRAO_RECEPCAO") == 1;
  Pn_ItensReceberAlmoxarifado->SetEnabled(!almoxarifadoPadrao);
  Btn_AlmoxarifadoPadrao->SetEnabled(!almoxarifadoPadrao);
  GB_ItensNaoProgramados->SetVisible(false);
}

void TF_OrdemRecebimentoDetalhe::FormShow(TObject* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  // Every Campo read below needs an open header; without one the window shows only what the base
  // class set up.
  if (!Cabecalho().Active())
    return;
  const std::string tipo = Campo("TIPO_RECEPCAO")->AsString();
  // 1. the situation
  DBText_SituacaoRecebimento->Font().Color = clWhite;
  // Reopened on each show, so the type list reflects the current rows.
  Q_Tipo_Ordem_Recebimento->Close();
  Q_Tipo_Ordem_Recebimento->Open();
  AtualizaCorSituacao();
  // 2. the item views
  ReabreItens();
  // Type "N" skips both views; for every other type they are reloaded for this order.
  if (tipo != "N") {
    Q_ConsistenciaLeitura->Close();
    Q_ConsistenciaLeitura->Open();
    if (Rastreabilidade != nullptr)
      Rastreabilidade->Reabre();
  }
  // 3. the default warehouse
  const bool almoxarifadoPadrao = ParametroRecepcao(FLista, "UTILIZA_ALMOX_PADRAO_RECEPCAO") == 1;
  // Only a parameter of exactly 1 locks the warehouse edit; it is painted with the button face
  // while locked.
  Habilita(DBEdt_AlmoxarifadoPadrao, !almoxarifadoPadrao, true);
  Habilita(Btn_AlmoxarifadoPadrao, !almoxarifadoPadrao);
  // 4. the type's tabs, traceability and non-programmed items
  ConfiguraTipoRecepcao(tipo);
  if (Rastreabilidade != nullptr)
    Rastreabilidade->HabilitaRastreabilidade(Campo("UTILIZA_RASTREABILIDADE_ABATE")->AsInteger() == 1);
  ExibeColunasSequenciaBanda(Campo("UTILIZA_SEQUENCIA_PECA_BANDA")->AsInteger() == 1);
  // Sets all six non-programmed item buttons; HabilitaControles later decides the add and delete
  // ones from its table, so only the two modify buttons keep this value.
  HabilitaItensNaoProgramados(Campo("UTILIZA_RECEPCAO_FORMA_ENTRADA")->AsInteger() == 1);
  // 5. the release button
  const bool liberada = Campo("LIBERADA_RECEPCAO")->AsInteger() != 0;
  B_LiberarRecepcao->SetCaption(liberada ? CaptionDesativar : CaptionLiberar);
  DBCkBPaletizar->SetEnabled(!liberada);
  // 6. the supplier's way of receiving
  if (!Campo("CODIGO_ENTIDADE")->IsNull())
    VerificaFormaRecepcaoFornecedor();
  // 7. the controls by the situation
  HabilitaControles(!liberada && Campo("DATA_ENCERRAMENTO")->IsNull());
  // 8. the item buttons
  HabilitaBotoesItens(ContaItens(Campo("ID_RECEPCAO_PRODUTO")->Value()).Programados > 0);
  // 9. lists, the panel of the order's kind and the pallet panel
  Q_TipoRastreabilidade->Close();
  Q_TipoRastreabilidade->Open();
  // Reparenting comes after the lists above are reopened, and for type "D" it also reloads the
  // returns record.
  AlternaPainelDevolucao(tipo);
  Q_ModeloPallet->Close();
  Q_ModeloPallet->Open();
  Q_TipoPallet->Close();
  Q_TipoPallet->Open();
  // Called directly so the pallet panel, the pallet type and the model combo match the header once
  // both pallet lists are open.
  DBCkBPaletizarClick(DBCkBPaletizar);
}

void TF_OrdemRecebimentoDetalhe::FormClose(TObject* Sender, TCloseAction& Action) {
  // A traced row still in edit is saved before the form goes; when that fails the user sees why and the
  // form stays open with the edit.
  if (Rastreabilidade != nullptr) {
    try {
      Rastreabilidade->GravaPendente();
    } catch (const EAbort&) {
      // A silent abort shows no message of its own; only the close is cancelled.
      Action = caNone;
      return;
    } catch (const Exception& e) {
      MessageDlg(e.Message, mtError, {mbOK});
      Action = caNone;
      return;
    }
  }
  // The base close runs only after the traced rows were saved without error.
  TF_DetailGrid5::FormClose(Sender, Action);
}

void TF_OrdemRecebimentoDetalhe::VerificaEmpresaDaOrdem() {
  // The list checks the header's company; it runs before the actions that write.
  FLista.VerificaPermissaoEmpresa(Campo("CODIGO_EMPRESA")->Value());
}

void TF_OrdemRecebimentoDetalhe::B_GravaClick(TObject* Sender) {
  // Runs before anything is written, so a refused company stops the save with the header
  // unchanged.
  VerificaEmpresaDaOrdem();
  // The header is put in edit so the base save always finds it editable, even when no field was
  // touched.
  if (!CabecalhoEmEdicao())
    Cabecalho().Edit();
  TF_DetailGrid5::B_GravaClick(Sender);
}

// "&Grava" is an open order's: on a released, closed or finished one no path to the save ("&Novo", its menu item
// and Insert key, the question on leaving, the buttons that save first) writes anything of it. The header and its
// returns record drop what they hold unsaved and stay in edit; the state actions write their own columns.
void TF_OrdemRecebimentoDetalhe::Grava() {
  // A row being inserted is always saved, whatever its state fields hold.
  if (MainTable->State() == dsInsert || OrdemAberta()) {
    TF_DetailGrid5::Grava();
    return;
  }
  // The returns record is cancelled first, then the header, then its cached updates, so nothing
  // unsaved survives to a later save.
  TQuery* devolucao = FLista.DevolucaoFisica();
  if (devolucao != nullptr && EmEdicao(devolucao))
    devolucao->Cancel();
  if (EmEdicao(MainTable))
    MainTable->Cancel();
  if (MainTable->UpdatesPending())
    MainTable->CancelUpdates();
  // Leaves the header in edit, the state the rest of the form expects after a save.
  MainTable->Edit();
}

// ---- the state of the controls ----------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalhe::HabilitaControles(bool Habilita_) {
  const std::string tipo = Campo("TIPO_RECEPCAO")->AsString();
  const TContagemItens itens = ContaItens(Campo("ID_RECEPCAO_PRODUTO")->Value());
  // Any supplier value other than 0, 1 and 4 leaves the entry-form radio groups free: 2 frees
  // them, 4 locks them.
  const bool formaEntradaLivre =
      FformaRecepcaoFornecedor != 0 && FformaRecepcaoFornecedor != 1 && FformaRecepcaoFornecedor != 4;
  const bool naoProgramados = Campo("UTILIZA_RECEPCAO_FORMA_ENTRADA")->AsInteger() == 1;
  // A released or closed order keeps its warehouse: the header is saved with it.
  const bool almoxarifadoLivre = ParametroRecepcao(FLista, "UTILIZA_ALMOX_PADRAO_RECEPCAO") != 1;
  auto vale = [&](Regra regra) {
    switch (regra) {
    case Regra::Habilita:
      return Habilita_;
    case Regra::CompraOuBrc:
      // Type "I" keeps the purchase-order fields enabled even on a released or closed order: a
      // closed "C" order gives false, a closed "I" order gives true.
      return (Habilita_ && tipo != "N") || tipo == "I";
    case Regra::HabilitaComProgramados:
      return Habilita_ && itens.Programados > 0;
    case Regra::ComProgramados:
      return itens.Programados > 0;
    case Regra::HabilitaComFormaEntrada:
      return Habilita_ && naoProgramados;
    case Regra::HabilitaSemRastreados:
      return Habilita_ && itens.Rastreados == 0;
    case Regra::HabilitaFormaEntradaLivre:
      return Habilita_ && formaEntradaLivre;
    case Regra::HabilitaAlmoxarifado:
      return Habilita_ && almoxarifadoLivre;
    }
    // Unreachable for the listed rules; it keeps the lambda's result defined for any other value.
    return false;
  };
  // Names are resolved with FindComponent on every call, so each entry must match a component name
  // on the form exactly.
  for (const TControleHabilitado& c : ControlesPorEstado)
    Habilita(dynamic_cast<TControl*>(FindComponent(c.Nome)), vale(c.Quando), c.Pinta);
  // Runs after the table because it sets DBEdt_ChaveAcessoNFe from the Enabled state the table
  // just gave DBLookupComboBox1.
  HabilitaChaveAcessoEntidade();
  if (Rastreabilidade != nullptr)
    Rastreabilidade->HabilitaEdicao(Habilita_);
  // The toolbar's save and its shortcut go together: Ctrl+S presses "&Grava" even when it is disabled.
  Grava1->SetEnabled(Habilita_);
  // The table does not cover import and pallet generation; they are set here from the programmed
  // count.
  HabilitaBotoesItens(itens.Programados > 0);
  HabilitaBotoesEstado();
}

bool TF_OrdemRecebimentoDetalhe::OrdemAberta() const {
  // Any non-zero release flag or a closing date makes the order not open.
  return Campo("LIBERADA_RECEPCAO")->AsInteger() == 0 && Campo("DATA_ENCERRAMENTO")->IsNull();
}

// Importing items writes items and the header, so only an open order offers it. Pallets and their labels are
// rows of their own, generated for any order with programmed items (a closed one too).
void TF_OrdemRecebimentoDetalhe::HabilitaBotoesItens(bool ComProgramados) {
  // Import is offered only on an open order with no programmed items yet; e.g. 3 programmed items
  // on an open order disable import and enable pallet generation.
  btnImportarItens->SetEnabled(!ComProgramados && OrdemAberta());
  btnImportarItensDev->SetEnabled(!ComProgramados && OrdemAberta());
  btnGerarPallets->SetEnabled(ComProgramados);
}

void TF_OrdemRecebimentoDetalhe::HabilitaChaveAcessoEntidade() {
  const std::string situacao = Campo("SITUACAO")->AsString();
  // The entity can be typed only when the parameter is non-zero, the order is "Aberta" or
  // "Liberada" and the key is blank after trimming. With the parameter at 1, a "Liberada" order
  // and a key of spaces, the entity stays editable even though the order is released.
  const bool digitaEntidade = ParametroRecepcao(FLista, "PERMIT_LIBERAR_OR_SEM_CHAVE_NF") != 0 &&
                              (situacao == "Aberta" || situacao == "Liberada") &&
                              Trim(Campo("CHAVE_ACESSO_NFE")->AsString()).empty();
  if (digitaEntidade) {
    DBEdt_ChaveAcessoNFe->SetEnabled(true);
    Habilita(DBEdt_Entidade, true, true);
    Btn_Entidade->SetEnabled(true);
  } else {
    // Otherwise the key edit follows the type combo, and the entity and its button stay locked.
    DBEdt_ChaveAcessoNFe->SetEnabled(DBLookupComboBox1->Enabled());
    Habilita(DBEdt_Entidade, false, true);
    Btn_Entidade->SetEnabled(false);
  }
}

void TF_OrdemRecebimentoDetalhe::ConfiguraTipoRecepcao(const std::string& Tipo) {
  // Only type "C" enables the purchase-order fields here; types "N" and "I" hide the consistency
  // and traceability tabs.
  const bool compra = Tipo == "C";
  Habilita(DBEdt_OrdemCompraAno, compra, true);
  Habilita(DBEdt_OrdemCompra, compra, true);
  Btn_OrdemCompra->SetEnabled(compra);
  const bool consulta = Tipo != "N" && Tipo != "I";
  TbSConsistenciaLeitura->SetTabVisible(consulta);
  TbSRastreabilidade->SetTabVisible(consulta);
}

void TF_OrdemRecebimentoDetalhe::AlternaPainelDevolucao(const std::string& Tipo) {
  // Swaps which panel sits in pnlFormaEntrada by reparenting. For any type but "D" the reception
  // panel moves in and the physical returns record is closed; for "D" the returns panel moves in
  // and its record is reopened.
  if (Tipo != "D") {
    pnlRecepcao->SetParent(pnlFormaEntrada);
    pnlDevolucao->SetParent(tbDevolucao);
    FLista.DevolucaoFisica()->Close();
  } else {
    pnlDevolucao->SetParent(pnlFormaEntrada);
    pnlRecepcao->SetParent(tbRecepcao);
    FLista.ReabreDevolucaoFisica();
    // Reopened so the returns closing tab shows this order's rows.
    Q_ConferenciaFechamento->Close();
    Q_ConferenciaFechamento->Open();
  }
}

void TF_OrdemRecebimentoDetalhe::AtualizaCorSituacao() {
  const std::string situacao = Campo("SITUACAO")->AsString();
  // "Encerrada" and "Finalizada" each take the colour of their own band; every other situation
  // uses the order's band.
  const char* banda = situacao == "Encerrada"    ? "Encerramento"
                      : situacao == "Finalizada" ? "Finalização"
                                                 : "Ordem de Recebimento";
  DBText_SituacaoRecebimento->SetColor(FLista.CorBanda(banda));
}

void TF_OrdemRecebimentoDetalhe::ExibeColunasSequenciaBanda(bool Exibe) {
  // The check lets this run from events that may fire before LigaRastreabilidade has created the
  // hook.
  if (Rastreabilidade != nullptr)
    Rastreabilidade->ExibeColunasSequenciaBanda(Exibe);
}

void TF_OrdemRecebimentoDetalhe::HabilitaIdentificaSeqBanda(bool Habilita_) {
  DBCkBIdentificaSeqBanda->SetEnabled(Habilita_);
}

void TF_OrdemRecebimentoDetalhe::HabilitaItensNaoProgramados(bool Habilita_) {
  // The Dev buttons belong to the returns panel; both panels are set alike, whichever one is
  // shown.
  for (TSpeedButton* botao :
       {Btn_AdicionaItensNaoProgramados, Btn_ModificaItensNaoProgramados, Btn_ExcluirItensNaoProgramados,
        Btn_AdicionaItensNaoProgramadosDev, Btn_ModificaItensNaoProgramadosDev, Btn_ExcluirItensNaoProgramadosDev})
    botao->SetEnabled(Habilita_);
}

// ---- handlers ---------------------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalhe::DBLookupComboBox1CloseUp(TObject*) {
  // After the user picks a type, the panels, the type fields and then the table are redone in that
  // order, so the table has the final say.
  const std::string tipo = Campo("TIPO_RECEPCAO")->AsString();
  AlternaPainelDevolucao(tipo);
  ConfiguraTipoRecepcao(tipo);
  HabilitaControles(Campo("LIBERADA_RECEPCAO")->AsInteger() == 0 && Campo("DATA_ENCERRAMENTO")->IsNull());
}

void TF_OrdemRecebimentoDetalhe::PageControl1Change(TObject*) {
  TTabSheet* aba = PageControl1->ActivePage();
  // Only an open order recomputes the tab's buttons on entry. The current traced row's ORIGEM
  // decides: "I" blocks adding by hand, "M" blocks importing, and an empty list allows both while
  // traceability is used.
  if (aba == TbSRastreabilidade && Campo("SITUACAO")->AsString() == "Aberta" && Rastreabilidade != nullptr) {
    const bool utiliza = Campo("UTILIZA_RASTREABILIDADE_ABATE")->AsInteger() == 1;
    Rastreabilidade->HabilitaRastreabilidade(utiliza);
    TDataSet* itens = Rastreabilidade->Itens();
    const std::string origem =
        itens != nullptr && itens->Active() && !itens->IsEmpty() ? itens->FieldByName("ORIGEM")->AsString() : "";
    Rastreabilidade->HabilitaAdicao(origem != "I" && utiliza);
    Rastreabilidade->HabilitaImportacao(origem != "M" && utiliza);
  } else if (aba == TbSConsultaFechamento) {
    // Reopened on each visit, so the closing check reflects readings taken since the last visit.
    Q_ConferenciaFechamento->Close();
    Q_ConferenciaFechamento->Open();
  }
}

void TF_OrdemRecebimentoDetalhe::pgDevolucaoChange(TObject*) {
  // The returns panel has its own closing tab, which reads the same view.
  if (pgDevolucao->ActivePage() == tbFechamentoDev) {
    Q_ConferenciaFechamento->Close();
    Q_ConferenciaFechamento->Open();
  }
}

void TF_OrdemRecebimentoDetalhe::DBCkBPaletizarClick(TObject*) {
  const bool paletiza = DBCkBPaletizar->Checked();
  pnlPalletizar->SetVisible(paletiza);
  // The panel follows the box; with the pallet list closed, only its visibility changes.
  if (!paletiza || !Q_TipoPallet->Active())
    return;
  // The list follows the header's pallet type, as the combo keeps it on the row it shows.
  if (!Campo("TIPO_PALLET")->IsNull())
    Q_TipoPallet->Locate("CODIGO", Campo("TIPO_PALLET")->Value());
  const Variant codigo = Q_TipoPallet->FieldByName("CODIGO")->Value();
  // The combo is set from the list's current row, which falls back to whatever row Locate left
  // when the header has no pallet type or no match.
  cmbTipoPallet->SetKeyValue(codigo);
  // The code is written back only while the header is in edit, so showing a read-only order never
  // dirties it.
  if (CabecalhoEmEdicao())
    Campo("TIPO_PALLET")->SetValue(codigo);
  // Called directly so the model combo follows the type even when Locate left the cursor where it
  // was.
  Q_TipoPalletAfterScroll(Q_TipoPallet);
}

void TF_OrdemRecebimentoDetalhe::Q_TipoPalletAfterScroll(TDataSet*) {
  // The model combo is shown only for pallet type code "M".
  cmbModeloPallet->SetVisible(Q_TipoPallet->Active() && Q_TipoPallet->FieldByName("CODIGO")->AsString() == "M");
}

void TF_OrdemRecebimentoDetalhe::DBCkBIdentificaSeqBandaClick(TObject*) {
  ExibeColunasSequenciaBanda(DBCkBIdentificaSeqBanda->Checked());
}

// Mode 0 clears and mode 1 sets SELECIONA on every row; mode 2 inverts it, reading null as 0, so
// rows holding 1, 0 and null become 0, 1 and 1.
void TF_OrdemRecebimentoDetalhe::MarcaSelecao(int Modo, TDataSet* DataSet) {
  if (DataSet == nullptr || !DataSet->Active())
    return;
  // The controls are frozen and the cursor bookmarked, so the grid does not repaint on each row
  // and ends on the row the user was on.
  DataSet->DisableControls();
  const TBookmark posicao = DataSet->GetBookmark();
  TryFinally(
      [&] {
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
          TField* seleciona = DataSet->FieldByName("SELECIONA");
          const int atual = seleciona->IsNull() ? 0 : seleciona->AsInteger();
          DataSet->Edit();
          seleciona->SetAsInteger(Modo == 2 ? (atual == 1 ? 0 : 1) : Modo);
          DataSet->Post();
        }
      },
      [&] {
        // The cleanup also runs when a Post fails partway, and it moves back only while the
        // bookmark still points at a row.
        if (DataSet->BookmarkValid(posicao))
          DataSet->GotoBookmark(posicao);
        DataSet->EnableControls();
      });
}

void TF_OrdemRecebimentoDetalhe::b_SelecionarTodosClick(TObject*) {
  // Gated by GradeEditavel, so the traced rows of a released or closed order are never marked.
  if (Rastreabilidade != nullptr && Rastreabilidade->GradeEditavel())
    MarcaSelecao(1, Rastreabilidade->Itens());
}

void TF_OrdemRecebimentoDetalhe::b_DesmarcarTodosClick(TObject*) {
  if (Rastreabilidade != nullptr && Rastreabilidade->GradeEditavel())
    MarcaSelecao(0, Rastreabilidade->Itens());
}

void TF_OrdemRecebimentoDetalhe::b_InverterSelecaoClick(TObject*) {
  if (Rastreabilidade != nullptr && Rastreabilidade->GradeEditavel())
    MarcaSelecao(2, Rastreabilidade->Itens());
}

void TF_OrdemRecebimentoDetalhe::btnRefreshClick(TObject*) {
  if (Rastreabilidade != nullptr)
    Rastreabilidade->Reabre();
}

void TF_OrdemRecebimentoDetalhe::b_modificaClick(TObject*) {
  // Reopening is enough: BeforeOpen reloads the parameters from the current header.
  Q_ConsistenciaLeitura->Close();
  Q_ConsistenciaLeitura->Open();
}

void TF_OrdemRecebimentoDetalhe::btnDetalhesConsistenciaLeituraClick(TObject*) {
  // The window is freed by the cleanup even when opening its query fails, and the product sequence
  // is null when the consistency grid has no row.
  auto* detalhe = Create<TF_OrdemRecebimentoDetalheConsistenciaItem>(this, FLista);
  TryFinally(
      [&] {
        TQuery& q = *detalhe->Q_Item_Recepcao;
        q.ParamByName("ID_RECEPCAO_PRODUTO")->SetValue(Campo("ID_RECEPCAO_PRODUTO")->Value());
        q.ParamByName("SERIE")->SetValue(Campo("SERIE")->Value());
        q.ParamByName("NUMERO_DOCUMENTO")->SetValue(Campo("NUMERO_NOTA_ENTRADA")->Value());
        q.ParamByName("SEQUENCIAL_PRODUTO")->SetValue(ValorCorrente(*Q_ConsistenciaLeitura, "SEQUENCIAL_PRODUTO"));
        q.Open();
        detalhe->ShowModal();
      },
      [&] { FreeObject(detalhe); });
}

void TF_OrdemRecebimentoDetalhe::Btn_DetalheRecepcaoClick(TObject*) {
  // Q_Parametros opens first with the selected company and the order's type. The item query then
  // takes the header's id and the closing-check row's destination and sequence, both null when
  // that grid is empty.
  auto* detalhe = Create<TF_OrdemRecebimentoDetalheFechamentoItem>(this);
  TryFinally(
      [&] {
        TQuery& parametros = *detalhe->Q_Parametros;
        parametros.ParamByName("CODIGO_EMPRESA")->SetValue(FLista.EmpresaSelecionada());
        parametros.ParamByName("TIPO_RECEPCAO")->SetValue(Campo("TIPO_RECEPCAO")->Value());
        parametros.Open();
        TQuery& q = *detalhe->Q_Item_Recepcao;
        q.ParamByName("ID_RECEPCAO_PRODUTO")->SetValue(Campo("ID_RECEPCAO_PRODUTO")->Value());
        for (const char* campo : {"ID_DESTINO_RECEPCAO_PRODUTO", "SEQUENCIAL_PRODUTO"})
          q.ParamByName(campo)->SetValue(ValorCorrente(*Q_ConferenciaFechamento, campo));
        q.Open();
        detalhe->ShowModal();
      },
      [&] { FreeObject(detalhe); });
}

void TF_OrdemRecebimentoDetalhe::btnGerarPalletsClick(TObject*) {
  // Pending header edits go through Grava first, which discards them on a non-open order. The
  // header is put back in edit before the pallet window opens.
  VerificaEmpresaDaOrdem();
  if (CabecalhoEmEdicao())
    Grava();
  Cabecalho().Edit();
  auto* pallets = Create<TF_OrdemRecebimentoDetalhePallet>(this, FLista);
  TryFinally([&] { pallets->ShowModal(); }, [&] { FreeObject(pallets); });
}

void TF_OrdemRecebimentoDetalhe::Q_ConsistenciaLeituraBeforeOpen(TDataSet*) {
  // Both views take their parameters from the current header row, so reopening always targets the
  // order on screen.
  DefineParametros(*Q_ConsistenciaLeitura, Cabecalho());
}

void TF_OrdemRecebimentoDetalhe::Q_ConferenciaFechamentoBeforeOpen(TDataSet*) {
  DefineParametros(*Q_ConferenciaFechamento, Cabecalho());
}

void TF_OrdemRecebimentoDetalhe::Q_ConsistenciaLeituraAfterOpen(TDataSet*) {
  // Weights show three decimals and quantities whole numbers, both grouped in thousands; e.g.
  // 1234567.8 shows as 1,234,567.800 with the default separators.
  for (const char* campo : {"PESO_CONS", "PESO_REC"})
    Q_ConsistenciaLeitura->FieldByName(campo)->SetDisplayFormat("###,###,##0.000");
  for (const char* campo : {"QUANTIDADE_CONS", "QUANTIDADE_REC"})
    Q_ConsistenciaLeitura->FieldByName(campo)->SetDisplayFormat("###,###,##0");
}

void TF_OrdemRecebimentoDetalhe::Q_ConferenciaFechamentoAfterOpen(TDataSet*) {
  // Every one of these fields must exist in the query, since FieldByName is called for each after
  // every open.
  for (const char* campo : {"PESO_PROGRAMADO", "PESO", "PESO_ITEM"})
    Q_ConferenciaFechamento->FieldByName(campo)->SetDisplayFormat("###,###,##0.000");
  for (const char* campo : {"QUANTIDADE_PROGRAMADA", "QUANTIDADE"})
    Q_ConferenciaFechamento->FieldByName(campo)->SetDisplayFormat("###,###,##0");
}

// ---- header checks ----------------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalhe::DBEdt_EntidadeExit(TObject*) {
  const Variant codigo = Campo("CODIGO_ENTIDADE")->Value();
  // The name is refreshed from the entity table only while the header is in edit; a non-blank name
  // then leads to the active check.
  if (CabecalhoEmEdicao())
    Campo("NOME_ENTIDADE")->SetValue(BuscaValor("KELDA_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", codigo));
  if (!Trim(Campo("NOME_ENTIDADE")->AsString()).empty()) {
    const Variant id = BuscaValor("KELDA_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", "", codigo);
    // A missing id or an inactive entity stops the exit with a message and Abort, so the two steps
    // below are skipped.
    if (id.IsNullOrEmpty() || EntidadeAtiva(id.AsFloat()) == 0) {
      MessageDlg("Atenção! Essa Entidade encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
                 mtError, {mbOK});
      Abort();
    }
  }
  AtualizaDadosSanitariosEntidade(codigo);
  VerificaFormaRecepcaoFornecedor();
}

void TF_OrdemRecebimentoDetalhe::AtualizaDadosSanitariosEntidade(const Variant& CodigoEntidade) {
  // Copies the entity's SIF, health agency and unpunctuated CNPJ into the header, each only when
  // it differs, so unchanged values do not dirty the row.
  auto query = NovaConsulta(SqlDadosSanitarios);
  query->ParamByName("CODIGO")->SetValue(CodigoEntidade);
  query->Open();
  // No entity row, or a header not in edit, leaves the header untouched.
  if (query->IsEmpty() || !CabecalhoEmEdicao())
    return;
  TField* sif = Campo("SIF");
  const TField* sifLido = query->FieldByName("SIF");
  // Null-ness is compared first so null and zero are told apart: a null header value and a
  // looked-up 0 still write.
  if (sif->IsNull() != sifLido->IsNull() || (!sif->IsNull() && sif->AsInteger() != sifLido->AsInteger()))
    sif->SetValue(sifLido->Value());
  TField* orgao = Campo("ORGAO_SANITARIO");
  if (orgao->AsString() != query->FieldByName("ORGAO_SANITARIO")->AsString())
    orgao->SetValue(query->FieldByName("ORGAO_SANITARIO")->Value());
  const std::string cnpj = SemPontuacao(query->FieldByName("CNPJ")->AsString());
  TField* campoCnpj = Campo("CNPJ");
  if (campoCnpj->AsString() != cnpj)
    campoCnpj->SetAsString(cnpj);
}

void TF_OrdemRecebimentoDetalhe::VerificaPaletizacaoObrigatoria() {
  // The check runs only when PALETIZAR is not 1, that is while the box is being cleared.
  if (Campo("PALETIZAR")->AsInteger() == 1)
    return;
  auto query = NovaConsulta(SqlPaletizacaoObrigatoria);
  query->ParamByName("ID_RECEPCAO_PRODUTO")->SetValue(Campo("ID_RECEPCAO_PRODUTO")->Value());
  query->Open();
  // Any positive count blocks clearing the box, with a warning and Abort.
  if (query->FieldByName("QUANTIDADE")->AsInteger() > 0) {
    MessageDlg("Atenção! Não é possível desmarcar \"Paletizar\" porque existem produtos lançados nos \"Ítens "
               "Programados\" que não estão marcados como \"Paletização Obrigatória\" no cadastro.",
               mtWarning, {mbOK});
    Abort();
  }
}

} // namespace kelda
