// The state actions of the receiving-order detail form: release and its reverse, closing an order from its
// supplier's file and undoing the close, with the supplier checks they run. Each action writes all of its
// rows and the header's new state in one transaction, or nothing.

#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"

#include "framework/U_Componentes.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "receiving/U_OrdemRecebimentoLista.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheConsultas.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheSql.h"

#include <functional>
#include <map>

namespace kelda {

namespace {

using namespace ordem_recebimento_detalhe;

// Asks a yes/no question in a confirmation dialog. Only the Yes button counts as consent; any
// other way of closing the dialog reads as a refusal.
bool Confirma(const std::string& pergunta) {
  return MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}) == mrYes;
}

// Gives the field's text, or an empty string when the field is null, so the value can be joined
// into a message without reading a null.
std::string TextoCodigo(const TField* campo) {
  return campo->IsNull() ? std::string() : campo->AsString();
}

} // namespace

// The header's change posted (with the header checks), applied and committed in one transaction, and the
// header back in edit. A refused check leaves the header in edit with the new values; a database error
// rolls everything back, gives the header its saved values again and is shown before it passes on.
void TF_OrdemRecebimentoDetalhe::AplicaCabecalho() {
  TQuery& cabecalho = Cabecalho();
  TDatabase* banco = cabecalho.Database();
  // A transaction is started and committed here only when none is open yet. A transaction the
  // caller already holds is left for that caller to commit or roll back, and only the cached
  // header changes are dropped on failure.
  const bool propria = !banco->InTransaction();
  if (propria)
    banco->StartTransaction();
  try {
    cabecalho.Post();
    if (cabecalho.UpdatesPending())
      cabecalho.ApplyUpdates();
    if (propria)
      banco->Commit();
  } catch (const EAbort&) {
    if (propria && banco->InTransaction())
      banco->Rollback();
    throw;
  } catch (const Exception& e) {
    if (propria && banco->InTransaction())
      banco->Rollback();
    const std::string texto = TextoDaRecusa(e);
    if (cabecalho.State() != dsBrowse)
      cabecalho.Cancel();
    // CancelUpdates discards the cached header changes, so the following Edit starts again from
    // the values stored before this call.
    cabecalho.CancelUpdates();
    MessageDlg(texto, mtError, {mbOK});
    cabecalho.Edit();
    // When TextoDaRecusa produced different words from the error's own message, a new
    // EDatabaseError carries those words, so callers see what the dialog showed. Otherwise the
    // caught exception passes on unchanged.
    if (texto != e.Message)
      throw EDatabaseError(texto);
    throw;
  }
  // The update cache is cleared only after the commit, so a failure up to that point still has
  // cached changes for CancelUpdates to discard.
  cabecalho.CommitUpdates();
  cabecalho.Edit();
}

// ---- release ----------------------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalhe::B_LiberarRecepcaoClick(TObject*) {
  // The company check runs before either action is chosen. If it throws, AposLiberacao is skipped
  // too.
  VerificaEmpresaDaOrdem();
  // The button's caption holds the order's state. CaptionLiberar means not yet released; any other
  // caption means released.
  if (B_LiberarRecepcao->Caption() == CaptionLiberar)
    Libera();
  else
    CancelaLiberacao();
  // This also runs when the user declined the confirmation, and then it refreshes the controls
  // from the unchanged LIBERADA_RECEPCAO.
  AposLiberacao();
}

void TF_OrdemRecebimentoDetalhe::Libera() {
  // Pending header edits are saved first, so the checks below read stored values.
  if (CabecalhoEmEdicao())
    Grava();
  const TField* entidade = Campo("CODIGO_ENTIDADE");
  // A supplier code of 0 is refused the same way as a null one.
  if (entidade->IsNull() || entidade->AsFloat() == 0)
    throw Exception("É Necessário preencher o fornecedor para poder liberar o recebimento");
  const Variant id = Campo("ID_RECEPCAO_PRODUTO")->Value();
  const TContagemItens itens = ContaItens(id);
  // At least one item in either group is enough. For example, 0 scheduled and 2 unscheduled items
  // pass; 0 and 0 stop here.
  if (itens.Programados == 0 && itens.NaoProgramados == 0)
    throw Exception("OPERAÇÃO NÃO PERMITIDA! É obrigatório informar ao menos um item programado ou um item não "
                    "programado.");
  // The checks above run before the question, so a refused order never asks it. Declining returns
  // without writing anything.
  if (!Confirma("Confirma a Liberação para a Recepção?"))
    return;
  // VerificaFormaRecepcaoFornecedor runs first because it sets FformaRecepcaoFornecedor, which
  // both this test and ValidarConsistenciaEntradaCompra read. The imported-file check applies only
  // when the supplier's form was accepted and equals 0.
  if (VerificaFormaRecepcaoFornecedor() && FformaRecepcaoFornecedor == 0)
    VerificaArquivoImportado(entidade->Value(), id);
  ValidarConsistenciaEntradaCompra();
  // With traceability type P, each traced product must also be among the scheduled items. The
  // first product that is missing stops the release and is named in the message.
  if (Campo("TIPO_RASTREABILIDADE")->AsString() == "P") {
    auto rastreados = NovaConsulta(SqlProdutosRastreados);
    DefineParametro(*rastreados, "id_recepcao_produto", id);
    rastreados->Open();
    auto programado = NovaConsulta(SqlProdutoProgramado);
    for (; !rastreados->Eof(); rastreados->Next()) {
      // One query object serves every traced product: it is closed, given the product's parameters
      // and reopened on each pass.
      programado->Close();
      DefineParametro(*programado, "id_recepcao_produto", id);
      DefineParametro(*programado, "sequencial_produto", rastreados->FieldByName("SEQUENCIAL_PRODUTO")->Value());
      programado->Open();
      if (programado->IsEmpty())
        throw Exception("OPERAÇÃO NÃO PERMITIDA! É obrigatório informar o produto ( " +
                        rastreados->FieldByName("DESCRICAO_PRODUTO")->AsString() +
                        " ) nos itens programados.Pois o mesmo se encontra nos produtos rastreados!");
    }
  }
  // Grava or the checks may have taken the header out of edit, so it is put back in edit before
  // the release fields are written.
  if (!CabecalhoEmEdicao())
    Cabecalho().Edit();
  // The release stamp, the user and the flag are saved together by AplicaCabecalho. The caption
  // and the pallet checkbox change only if that call returns without throwing.
  Campo("DATA_LIBERACAO_RECEPCAO")->SetAsDateTime(DataHoraServidor());
  Campo("USUARIO_LIBERACAO_RECEPCAO")->SetAsString(UsuarioBanco());
  Campo("LIBERADA_RECEPCAO")->SetAsInteger(1);
  AplicaCabecalho();
  B_LiberarRecepcao->SetCaption(CaptionDesativar);
  DBCkBPaletizar->SetEnabled(false);
}

void TF_OrdemRecebimentoDetalhe::CancelaLiberacao() {
  if (!Confirma("Confirma o cancelamento da Liberação para Recepção?"))
    return;
  // A closed order, one with DATA_ENCERRAMENTO set, is refused only after the user has confirmed.
  if (!Campo("DATA_ENCERRAMENTO")->IsNull())
    Recusa("Atenção! Recepção encontra-se Encerrada, não é permitido Desativar Recepção. Por favor, verifique!",
           mtError);
  if (!CabecalhoEmEdicao())
    Cabecalho().Edit();
  // Clearing the stamp and the user and setting the flag to 0 reverses exactly what Libera wrote.
  Campo("DATA_LIBERACAO_RECEPCAO")->Clear();
  Campo("USUARIO_LIBERACAO_RECEPCAO")->Clear();
  Campo("LIBERADA_RECEPCAO")->SetAsInteger(0);
  AplicaCabecalho();
  B_LiberarRecepcao->SetCaption(CaptionLiberar);
  DBCkBPaletizar->SetEnabled(true);
}

void TF_OrdemRecebimentoDetalhe::AposLiberacao() {
  // Controls stay editable only while LIBERADA_RECEPCAO is 0.
  HabilitaControles(Campo("LIBERADA_RECEPCAO")->AsInteger() == 0);
  AtualizaCorSituacao();
  // The traceability panel is reset only for orders of type C, and only when the panel exists.
  if (Campo("TIPO_RECEPCAO")->AsString() != "C" || Rastreabilidade == nullptr)
    return;
  Rastreabilidade->Reabre();
  TDataSet* itens = Rastreabilidade->Itens();
  // The origin is read from the current item row. With no open dataset or no rows it is empty,
  // which blocks neither adding nor importing.
  const std::string origem =
      itens != nullptr && itens->Active() && !itens->IsEmpty() ? itens->FieldByName("ORIGEM")->AsString() : "";
  const bool utiliza = Campo("UTILIZA_RASTREABILIDADE_ABATE")->AsInteger() == 1;
  // The caption was already set by Libera or CancelaLiberacao, so this reflects the state after
  // the action.
  const bool aberta = B_LiberarRecepcao->Caption() == CaptionLiberar;
  Rastreabilidade->HabilitaAdicao(origem != "I" && utiliza && aberta);
  Rastreabilidade->HabilitaImportacao(origem != "M" && utiliza && aberta);
}

// ---- closing from the supplier's file ---------------------------------------------------------------------

void TF_OrdemRecebimentoDetalhe::ReabreItemRecepcao() {
  // The item query is reopened with the header's current parameters, so it holds the rows stored
  // for this order right now.
  Q_Item_Recepcao->Close();
  DefineParametros(*Q_Item_Recepcao, Cabecalho());
  Q_Item_Recepcao->Open();
}

void TF_OrdemRecebimentoDetalhe::B_EncerrarRecepcaoClick(TObject*) {
  VerificaEmpresaDaOrdem();
  ReabreItemRecepcao();
  // Closing and undoing both work on the imported rows, so an empty list is refused before the
  // caption is read.
  if (Q_Item_Recepcao->IsEmpty())
    Recusa("Não foi importado um arquivo!", mtWarning);
  // As with release, the caption tells which of the two actions is due.
  if (B_EncerrarRecepcao->Caption() == CaptionEncerrar)
    Encerra();
  else
    DesfazEncerramento();
}

// Returns one destination per item row, in row order, so that Encerra can index the list by row
// position. The lookup runs once per distinct product: rows for products 10, 10 and 12 run it
// twice and yield three entries.
std::vector<Variant> TF_OrdemRecebimentoDetalhe::DestinosDasEtiquetas() {
  std::map<double, Variant> porProduto;
  std::vector<Variant> destinos;
  for (Q_Item_Recepcao->First(); !Q_Item_Recepcao->Eof(); Q_Item_Recepcao->Next()) {
    const double produto = Q_Item_Recepcao->FieldByName("SEQUENCIAL_PRODUTO")->AsFloat();
    auto achado = porProduto.find(produto);
    if (achado == porProduto.end()) {
      Q_DestinoRecepcao->Close();
      DefineParametro(*Q_DestinoRecepcao, "id_recepcao_produto", Campo("ID_RECEPCAO_PRODUTO")->Value());
      DefineParametro(*Q_DestinoRecepcao, "forma_entrada", Campo("FORMA_ENTRADA")->Value());
      DefineParametro(*Q_DestinoRecepcao, "data_recepcao", Campo("DATA_RECEPCAO")->Value());
      DefineParametro(*Q_DestinoRecepcao, "sequencial_produto", Variant(produto));
      Q_DestinoRecepcao->Open();
      if (Q_DestinoRecepcao->IsEmpty())
        Recusa("Atenção! Não foi encontrado destino de recepção para o produto " +
                   Q_Item_Recepcao->FieldByName("DESCRICAO_PRODUTO")->AsString() +
                   " na forma de entrada e data da recepção. Verifique os itens programados!",
               mtWarning);
      // emplace returns the new entry, so the push below treats a first and a repeated product the
      // same way.
      achado =
          porProduto.emplace(produto, Q_DestinoRecepcao->FieldByName("ID_DESTINO_RECEPCAO_PRODUTO")->Value()).first;
    }
    destinos.push_back(achado->second);
  }
  return destinos;
}

void TF_OrdemRecebimentoDetalhe::Encerra() {
  if (!Confirma("Confirma o Encerramento para da Recepção?"))
    return;
  // Pending header edits are saved first, so that a failed close gives back exactly the saved order.
  if (CabecalhoEmEdicao())
    Grava();
  // Every label needs its destination: nothing is written when one has none.
  const std::vector<Variant> destinos = DestinosDasEtiquetas();
  // These values are read once, before the transaction, so every row written inside it shares the
  // same terminal, user and log setting.
  const bool registraLeitura = ParametroRecepcao(FLista, "ATIVA_CONTROLE_LOG_ETIQUETA") == 1;
  const std::string terminal = NomeTerminal();
  const std::string usuario = UsuarioBanco();
  const std::string chave = Campo("ID_RECEPCAO_PRODUTO")->AsString();

  EscreveNaTransacao(
      [&] {
        auto insere = NovaConsulta(SqlInsereItemRecepcao);
        // n counts every row, skipped ones included, because the loop's increment also runs on
        // continue. This keeps destinos[n] matched to the current row.
        std::size_t n = 0;
        for (Q_Item_Recepcao->First(); !Q_Item_Recepcao->Eof(); Q_Item_Recepcao->Next(), ++n) {
          // Reads a field of the current label row. It is used for the values copied straight into
          // the insert.
          auto etiqueta = [this](const char* nome) { return Q_Item_Recepcao->FieldByName(nome)->Value(); };
          // A label already received on this order keeps its one box.
          if (!Q_Item_Recepcao->FieldByName("ID_ITEM_RECEBIDO")->IsNull())
            continue;
          // When the parameter equals 1, each label that gets inserted also gets one log row with
          // its box number.
          if (registraLeitura)
            GravaLogLeituraEtiqueta(chave, Q_Item_Recepcao->FieldByName("NUMERO_CAIXA")->AsString(), "RECEPCAO",
                                    terminal);
          // Each new row takes the next value of the sequence, inside the same transaction as the
          // insert.
          DefineParametro(*insere, "ID_ITEM_RECEPCAO_PRODUTO",
                          Variant(ProximoSequencial("KELDA_VEN.SQ_ITEM_RECEPCAO_PRODUTO")));
          DefineParametro(*insere, "ID_RECEPCAO_PRODUTO", Campo("ID_RECEPCAO_PRODUTO")->Value());
          for (const char* nome : {"SEQUENCIAL_PRODUTO", "NUMERO_CAIXA", "QUANTIDADE", "PESO", "TARA_TOTAL",
                                   "TARA_EMBALAGEM", "TARA_CAIXA", "DATA_PRODUCAO", "DATA_ABATE", "DATA_VALIDADE"})
            DefineParametro(*insere, nome, etiqueta(nome));
          DefineParametro(*insere, "CODIGO_ALMOXARIFADO", Campo("CODIGO_ALMOXARIFADO")->Value());
          DefineParametro(*insere, "FORMA_ENTRADA", Campo("FORMA_ENTRADA")->Value());
          DefineParametro(*insere, "USUARIO", Variant(usuario));
          DefineParametro(*insere, "ID_DESTINO_RECEPCAO_PRODUTO", destinos[n]);
          DefineParametro(*insere, "SIF", etiqueta("CODIGO_SIF"));
          DefineParametro(*insere, "NUMERO_NOTA_ENTRADA", Campo("NUMERO_NOTA_ENTRADA")->Value());
          DefineParametro(*insere, "NOME_TERMINAL", Variant(terminal));
          DefineParametro(*insere, "DATA_RECEPCIONADA", Campo("DATA_RECEPCAO")->Value());
          insere->ExecSQL();
        }
        // After the inserts, the header is marked both released and closed with the same user.
        // EscreveNaTransacao posts it together with the rows.
        Cabecalho().Edit();
        Campo("DATA_LIBERACAO_RECEPCAO")->SetAsDateTime(DataHoraServidor());
        Campo("DATA_ENCERRAMENTO")->SetAsDateTime(DataHoraServidor());
        Campo("USUARIO_LIBERACAO_RECEPCAO")->SetAsString(usuario);
        Campo("USUARIO_ENCERRAMENTO")->SetAsString(usuario);
        Campo("LIBERADA_RECEPCAO")->SetAsInteger(1);
      },
      CaptionEncerrar);
  // The undo is offered at once, whether or not the database made batches of the boxes yet.
  B_LiberarRecepcao->SetCaption(CaptionDesativar);
  B_EncerrarRecepcao->SetCaption(CaptionDesfazer);
}

void TF_OrdemRecebimentoDetalhe::DesfazEncerramento() {
  if (!Confirma("Deseja \"desfazer\" o Encerramento da Recepção?"))
    return;
  if (CabecalhoEmEdicao())
    Grava();
  // The type is read once, outside the loop, and passed to every reversal.
  const std::string tipo = Campo("TIPO_RECEPCAO")->AsString();
  EscreveNaTransacao(
      [&] {
        // Every item row is reversed, including those that already had ID_ITEM_RECEBIDO when the
        // order was closed.
        for (Q_Item_Recepcao->First(); !Q_Item_Recepcao->Eof(); Q_Item_Recepcao->Next())
          EstornaItemRecepcao(tipo, Campo("ID_RECEPCAO_PRODUTO")->Value(),
                              Q_Item_Recepcao->FieldByName("NUMERO_CAIXA")->AsString(),
                              Campo("CODIGO_EMPRESA")->Value());
        // Clearing all four stamps and setting the flag to 0 leaves the order neither released nor
        // closed.
        Cabecalho().Edit();
        for (const char* nome :
             {"DATA_LIBERACAO_RECEPCAO", "USUARIO_LIBERACAO_RECEPCAO", "DATA_ENCERRAMENTO", "USUARIO_ENCERRAMENTO"})
          Campo(nome)->Clear();
        Campo("LIBERADA_RECEPCAO")->SetAsInteger(0);
      },
      CaptionDesfazer);
  // These captions change only after a successful write. On failure, EscreveNaTransacao has
  // already set the close button back to CaptionDesfazer.
  B_LiberarRecepcao->SetCaption(CaptionLiberar);
  B_EncerrarRecepcao->SetCaption(CaptionEncerrar);
}

// The rows and the header's new state in one transaction: on any failure everything is rolled back, the
// header shows the order as stored again and the close button keeps the caption of the action that failed.
void TF_OrdemRecebimentoDetalhe::EscreveNaTransacao(const std::function<void()>& Escreve, const char* LegendaFalha) {
  TQuery& cabecalho = Cabecalho();
  // Q_Transacao is opened only to reach its database; the transaction runs on that database.
  Q_Transacao->Open();
  TDatabase* banco = Q_Transacao->Database();
  // An open transaction is joined, but unlike in AplicaCabecalho it is still committed or rolled
  // back here.
  if (!banco->InTransaction())
    banco->StartTransaction();
  try {
    Escreve();
    cabecalho.Post();
    if (cabecalho.UpdatesPending())
      cabecalho.ApplyUpdates();
    banco->Commit();
  } catch (...) {
    if (banco->InTransaction())
      banco->Rollback();
    Q_Transacao->Close();
    B_EncerrarRecepcao->SetCaption(LegendaFalha);
    if (cabecalho.State() != dsBrowse)
      cabecalho.Cancel();
    cabecalho.CancelUpdates();
    // Cancel and CancelUpdates bring back the stored values, and Edit leaves the form ready for
    // another try.
    cabecalho.Edit();
    throw;
  }
  // The header cache is cleared only after the commit; AtualizaRecepcao then reloads the order as
  // stored.
  cabecalho.CommitUpdates();
  Q_Transacao->Close();
  AtualizaRecepcao();
}

void TF_OrdemRecebimentoDetalhe::EstornaItemRecepcao(const std::string& TipoRecepcao, const Variant& IdRecepcaoProduto,
                                                     const std::string& NumeroCaixa, const Variant& CodigoEmpresa) {
  // The consumption is reversed before the item row is deleted. Both statements use the same order
  // and box number.
  auto estorno = NovaConsulta(SqlEstornaConsumo);
  DefineParametro(*estorno, "ID_RECEPCAO_PRODUTO", IdRecepcaoProduto);
  DefineParametro(*estorno, "NUMERO_CAIXA", Variant(NumeroCaixa));
  estorno->ExecSQL();
  auto exclusao = NovaConsulta(SqlExcluiItemRecepcao);
  DefineParametro(*exclusao, "CODIGO_EMPRESA", CodigoEmpresa);
  DefineParametro(*exclusao, "ID_RECEPCAO_PRODUTO", IdRecepcaoProduto);
  DefineParametro(*exclusao, "NUMERO_CAIXA", Variant(NumeroCaixa));
  DefineParametro(*exclusao, "TIPO_RECEPCAO", Variant(TipoRecepcao));
  exclusao->ExecSQL();
}

void TF_OrdemRecebimentoDetalhe::GravaLogLeituraEtiqueta(const std::string& chave, const std::string& codbar,
                                                         const std::string& processo, const std::string& terminal) {
  // Writes one log row with the given values; it runs inside whatever transaction its caller
  // holds.
  auto log = NovaConsulta(SqlLogLeituraEtiqueta);
  DefineParametro(*log, "TERMINAL", Variant(terminal));
  DefineParametro(*log, "CODBAR", Variant(codbar));
  DefineParametro(*log, "CHAVE", Variant(chave));
  DefineParametro(*log, "PROCESSO", Variant(processo));
  log->ExecSQL();
}

// Returns column R of the query's first row as text. HabilitaBotoesEstado compares it with "D".
std::string TF_OrdemRecebimentoDetalhe::ModoEncerramento(const Variant& IdRecepcaoProduto) {
  auto query = NovaConsulta(SqlModoEncerramento);
  DefineParametro(*query, "id_recepcao_produto", IdRecepcaoProduto);
  query->Open();
  return query->FieldByName("R")->AsString();
}

void TF_OrdemRecebimentoDetalhe::AtualizaRecepcao() {
  FLista.NotaEntradaParametro()->Close();
  FLista.NotaEntradaParametro()->Open();
  TQuery& cabecalho = Cabecalho();
  // The id is kept before Close so that Locate can find the same order after the reopen.
  const Variant id = Campo("ID_RECEPCAO_PRODUTO")->Value();
  // DisableControls stops bound controls from following the reload. TryFinally re-enables them
  // even when a reopen throws.
  cabecalho.DisableControls();
  TryFinally(
      [&] {
        cabecalho.Close();
        cabecalho.Open();
        cabecalho.Locate("ID_RECEPCAO_PRODUTO", id);
        Q_ConsistenciaLeitura->Close();
        Q_ConsistenciaLeitura->Open();
      },
      [&] { cabecalho.EnableControls(); });
  // The order's new situation is shown at once and the form goes on editing it.
  AtualizaCorSituacao();
  // Controls are editable only when the order is neither released nor closed.
  HabilitaControles(Campo("LIBERADA_RECEPCAO")->AsInteger() == 0 && Campo("DATA_ENCERRAMENTO")->IsNull());
  cabecalho.Edit();
}

// The release button while the entry invoice is open and the supplier does not receive by file; the close
// button for those that do, offering the undo once the order's boxes have batches.
void TF_OrdemRecebimentoDetalhe::HabilitaBotoesEstado() {
  // Both buttons stay disabled once the entry invoice has a closing date.
  const bool notaAberta = Campo("DATA_FECHAMENTO_NFE")->IsNull();
  B_LiberarRecepcao->SetEnabled(notaAberta && FformaRecepcaoFornecedor != 4);
  B_EncerrarRecepcao->SetVisible(FformaRecepcaoFornecedor == 4);
  B_EncerrarRecepcao->SetEnabled(notaAberta);
  // The close caption comes from the database rather than from the last action, so a reopened form
  // shows the right one.
  const bool desfaz = ModoEncerramento(Campo("ID_RECEPCAO_PRODUTO")->Value()) == "D";
  B_EncerrarRecepcao->SetCaption(desfaz ? CaptionDesfazer : CaptionEncerrar);
}

// ---- the supplier's way of receiving ----------------------------------------------------------------------

bool TF_OrdemRecebimentoDetalhe::VerificaFormaRecepcaoFornecedor() {
  // State is reset before the query. A supplier that is not found therefore leaves the form at -1,
  // zero layouts and a hidden close button.
  FformaRecepcaoFornecedor = -1;
  idLayoutArquivo = 0;
  idLayoutEtiqueta = 0;
  B_EncerrarRecepcao->SetVisible(false);
  bool resultado = false;
  auto fornecedor = NovaConsulta(SqlFornecedor);
  fornecedor->ParamByName("CODIGO_ENTIDADE")->SetValue(Campo("CODIGO_ENTIDADE")->Value());
  fornecedor->Open();
  Variant forma;
  if (!fornecedor->IsEmpty()) {
    idLayoutArquivo = fornecedor->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")->AsFloat();
    idLayoutEtiqueta = fornecedor->FieldByName("ID_LAYOUT_ETIQUETA_TERCEIROS")->AsFloat();
    forma = fornecedor->FieldByName("FORMA_RECEPCAO_PROD_MAT")->Value();
  }
  // Only forms 0, 1 and 4 are accepted. A null form or, for example, 2 leaves
  // FformaRecepcaoFornecedor at -1 and the entry-form radio group enabled.
  if (!forma.IsNullOrEmpty() && (forma.AsFloat() == 0 || forma.AsFloat() == 1 || forma.AsFloat() == 4)) {
    FformaRecepcaoFornecedor = forma.AsFloat();
    // The entry form is forced to L only while the header is in edit. A header that is not in edit
    // keeps its stored value.
    if (CabecalhoEmEdicao() && Campo("FORMA_ENTRADA")->AsString() != "L")
      Campo("FORMA_ENTRADA")->SetAsString("L");
    rgFormaEntrada->SetEnabled(false);
    resultado = true;
  } else {
    rgFormaEntrada->SetEnabled(true);
  }
  // When the order's import has items, the order's own file layout replaces the supplier's.
  if (!Campo("ID_IMPORTACAO_PRODUTO")->IsNull()) {
    auto arquivos = NovaConsulta(SqlArquivosImportacao);
    DefineParametro(*arquivos, "id_importacao_produto", Campo("ID_IMPORTACAO_PRODUTO")->Value());
    arquivos->Open();
    if (arquivos->FieldByName("EXISTE_ITEM")->AsInteger() == 1)
      idLayoutArquivo = Campo("ID_LAYOUT_ARQUIVO_EXP_REC")->AsFloat();
  }
  // The buttons follow the new form, so the close button is shown again only for form 4.
  HabilitaBotoesEstado();
  return resultado;
}

void TF_OrdemRecebimentoDetalhe::VerificaArquivoImportado(const Variant& CodigoEntidade,
                                                          const Variant& IdRecepcaoProduto) {
  // The check passes only when a file row exists with STATUS I. The supplier code serves only the
  // message.
  auto query = NovaConsulta(SqlArquivoImportado);
  DefineParametro(*query, "id_recepcao_produto", IdRecepcaoProduto);
  query->Open();
  if (!query->IsEmpty() && query->FieldByName("STATUS")->AsString() == "I")
    return;
  Recusa("O fornecedor " + (CodigoEntidade.IsNullOrEmpty() ? std::string() : CodigoEntidade.AsString()) +
             " está configurado para Recepcionar Materiais/Produtos pela Etiqueta  do Fornecedor usando dados do "
             "arquivo, e o arquivo não foi importado! Para prosseguir, realize a importação do arquivo",
         mtError);
}

void TF_OrdemRecebimentoDetalhe::ValidarConsistenciaEntradaCompra() {
  // Only orders of type C with a nonzero reader quantity are checked; all others pass at once.
  if (Campo("TIPO_RECEPCAO")->AsString() != "C")
    return;
  auto leitor = NovaConsulta(SqlItensLeitor);
  DefineParametro(*leitor, "id_recepcao_produto", Campo("ID_RECEPCAO_PRODUTO")->Value());
  leitor->Open();
  if (leitor->FieldByName("QUANTIDADE")->AsInteger() == 0)
    return;
  const std::string entidade = TextoCodigo(Campo("CODIGO_ENTIDADE"));
  // Any form other than 1, the reset value -1 included, requires imported labels for the invoice
  // number, series and supplier.
  if (FformaRecepcaoFornecedor != 1) {
    auto etiquetas = NovaConsulta(SqlEtiquetasImportadas);
    DefineParametro(*etiquetas, "NUMERO_DOCUMENTO", Campo("NUMERO_NOTA_ENTRADA")->Value());
    DefineParametro(*etiquetas, "SERIE", Campo("SERIE")->Value());
    DefineParametro(*etiquetas, "CODIGO_ENTIDADE", Campo("CODIGO_ENTIDADE")->Value());
    etiquetas->Open();
    if (etiquetas->IsEmpty())
      Recusa("OPERAÇÃO NÃO PERMITIDA! Para Ordem de Recebimento de Compra de Produtos e que possuem itens com forma "
             "de entrada leitor, é obrigatório a importação do arquivo de etiquetas. Por favor, verifique!",
             mtWarning);
    return;
  }
  // With form 1, the label layout read by VerificaFormaRecepcaoFornecedor must have the field
  // NUMERO_CAIXA set up.
  auto campo = NovaConsulta(SqlCampoEtiqueta);
  DefineParametro(*campo, "ID_LAYOUT", Variant(idLayoutEtiqueta));
  DefineParametro(*campo, "CAMPO", Variant("NUMERO_CAIXA"));
  campo->Open();
  if (campo->IsEmpty())
    Recusa("O Fornecedor " + entidade +
               " está configurado para \"Recepcionar pela etiqueta do fornecedor usando dados do codbar\", e o Layout "
               "da etiqueta não possui o campo Número Caixa parametrizado. Por favor, verifique o Cadastro de Layout "
               "de Etiqueta de Terceiro!",
           mtWarning);
}

} // namespace kelda
