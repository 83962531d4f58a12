// The look-ups of the receiving-order detail form: the header's fields and the returns record's, each a button
// that opens the lookup dialog, writes the chosen value and runs the field's exit check; F3 in the edit
// presses the button. The NF-e access key fills the sender, document and series.

#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Componentes.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "receiving/U_OrdemRecebimentoLista.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheConsultas.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheSql.h"

#include <cmath>

namespace kelda {

namespace {

using namespace ordem_recebimento_detalhe;

// A whole number of the program's own (a company or entity code) as SQL text.
std::string Numero(const Variant& valor) {
  // A null or empty value gives "0", so the appended condition stays valid SQL and matches code 0
  // instead of leaving a dangling "=".
  if (valor.IsNullOrEmpty())
    return "0";
  // Rounds to the nearest whole number, so 12.6 becomes "13" and 12.4 becomes "12". Only digits
  // and a sign reach the SQL text.
  return std::to_string(std::llround(valor.AsFloat()));
}

// Passes its three numbers through to the dialog unchanged, always with word search and an empty
// last argument.
Variant Pesquisa(const std::string& sql, int resultado, int campo, int operador) {
  return F_PesquisaGlobal5->Open(sql, resultado, campo, operador, pgWordSearch, "");
}

} // namespace

// Wires every look-up button's click and its edit's F3 key, then the exit checks. Both warehouse
// edits share one click handler, which tells them apart by Sender, and both purchase-order edits
// share one button.
void TF_OrdemRecebimentoDetalhe::LigaPesquisas() {
  struct TPesquisa {
    TDBEdit* Edit;
    TSpeedButton* Botao;
    void (TF_OrdemRecebimentoDetalhe::*Clique)(TObject*);
  };
  // Button and handler pairs; to add a look-up, add a row here and, if the field needs one, an
  // OnExit below.
  const TPesquisa pesquisas[] = {
      {DBEdt_Entidade, Btn_Entidade, &TF_OrdemRecebimentoDetalhe::Btn_EntidadeClick},
      {DBEdt_AlmoxarifadoPadrao, Btn_AlmoxarifadoPadrao, &TF_OrdemRecebimentoDetalhe::Btn_AlmoxarifadoPadraoClick},
      {DBEdt_AlmoxarifadoPadraoDev, Btn_AlmoxarifadoPadraoDev,
       &TF_OrdemRecebimentoDetalhe::Btn_AlmoxarifadoPadraoClick},
      {DBEdt_Transportadora, Btn_Transportadora, &TF_OrdemRecebimentoDetalhe::Btn_TransportadoraClick},
      {DBEdt_Habilitacao, Btn_Habilitacao, &TF_OrdemRecebimentoDetalhe::Btn_HabilitacaoClick},
      {DBEdt_OrdemCompraAno, Btn_OrdemCompra, &TF_OrdemRecebimentoDetalhe::Btn_OrdemCompraClick},
      {DBEdt_OrdemCompra, Btn_OrdemCompra, &TF_OrdemRecebimentoDetalhe::Btn_OrdemCompraClick},
      {edtDevolucaoBO, btnDevolucaoBO, &TF_OrdemRecebimentoDetalhe::btnDevolucaoBOClick},
      {edtDevolucaoCliente, btnDevolucaoCliente, &TF_OrdemRecebimentoDetalhe::btnDevolucaoClienteClick},
      {edtDevolucaoMotorista, btnDevolucaoMotorista, &TF_OrdemRecebimentoDetalhe::btnDevolucaoMotoristaClick},
      {edtDevolucaoTranspontadora, btnDevolucaoTransportadora,
       &TF_OrdemRecebimentoDetalhe::btnDevolucaoTransportadoraClick},
      {edtDevolucaoVeiculo, btnDevolucaoVeiculo, &TF_OrdemRecebimentoDetalhe::btnDevolucaoVeiculoClick},
  };
  for (const TPesquisa& p : pesquisas) {
    TSpeedButton* botao = p.Botao;
    auto clique = p.Clique;
    // The member pointer is copied into the closure because p refers into a local array that is
    // gone once this function returns.
    botao->OnClick = [this, clique](TObject* Sender) { (this->*clique)(Sender); };
    // F3 clicks only an enabled button, so the keyboard cannot open a look-up that the form has
    // switched off.
    p.Edit->OnKeyDown = [botao](TObject*, Word& Key, TShiftState) {
      if (Key == VK_F3 && botao->Enabled())
        botao->Click();
    };
  }
  // EscolheCabecalho and EscolheDevolucao call Edit->OnExit after a pick, so these assignments are
  // what check a picked value the same way as a typed one.
  DBEdt_AlmoxarifadoPadrao->OnExit = [this](TObject* Sender) { DBEdt_AlmoxarifadoPadraoExit(Sender); };
  DBEdt_AlmoxarifadoPadraoDev->OnExit = [this](TObject* Sender) { DBEdt_AlmoxarifadoPadraoExit(Sender); };
  DBEdt_Transportadora->OnExit = [this](TObject* Sender) { DBEdt_TransportadoraExit(Sender); };
  DBEdt_Habilitacao->OnExit = [this](TObject* Sender) { DBEdt_HabilitacaoExit(Sender); };
  edtDevolucaoBO->OnExit = [this](TObject* Sender) { edtDevolucaoBOExit(Sender); };
  edtDevolucaoCliente->OnExit = [this](TObject* Sender) { edtDevolucaoClienteExit(Sender); };
  edtDevolucaoMotorista->OnExit = [this](TObject* Sender) { edtDevolucaoMotoristaExit(Sender); };
  edtDevolucaoTranspontadora->OnExit = [this](TObject* Sender) { edtDevolucaoTranspontadoraExit(Sender); };
  edtDevolucaoVeiculo->OnExit = [this](TObject* Sender) { edtDevolucaoVeiculoExit(Sender); };
}

// ---- the header's look-ups --------------------------------------------------------------------------------

// The value chosen is written into the field and the edit's exit check runs on it.
void TF_OrdemRecebimentoDetalhe::EscolheCabecalho(TDBEdit* Edit, const char* CampoEscolhido, const Variant& Valor) {
  // A null result (nothing chosen) leaves the field and the header untouched.
  if (Valor.IsNullOrEmpty())
    return;
  // The header is put into edit mode first so that SetValue is accepted.
  if (!CabecalhoEmEdicao())
    Cabecalho().Edit();
  Campo(CampoEscolhido)->SetValue(Valor);
  if (Edit->OnExit)
    Edit->OnExit(Edit);
}

void TF_OrdemRecebimentoDetalhe::Btn_EntidadeClick(TObject*) {
  Foca(DBEdt_Entidade);
  EscolheCabecalho(DBEdt_Entidade, "CODIGO_ENTIDADE", Pesquisa(SqlPesquisaEntidade, 2, 1, 3));
}

void TF_OrdemRecebimentoDetalhe::Btn_AlmoxarifadoPadraoClick(TObject* Sender) {
  // Both warehouse buttons write the header's CODIGO_ALMOXARIFADO; Sender only decides which edit
  // gets focus and runs its exit check.
  TDBEdit* edit = Sender == Btn_AlmoxarifadoPadraoDev ? DBEdt_AlmoxarifadoPadraoDev : DBEdt_AlmoxarifadoPadrao;
  Foca(edit);
  // The selected company is appended as a number: company 3.0 ends the query with "= 3".
  const std::string sql = std::string(SqlPesquisaAlmoxarifado) + Numero(FLista.EmpresaSelecionada());
  EscolheCabecalho(edit, "CODIGO_ALMOXARIFADO", Pesquisa(sql, 2, 1, 1));
}

void TF_OrdemRecebimentoDetalhe::Btn_TransportadoraClick(TObject*) {
  Foca(DBEdt_Transportadora);
  EscolheCabecalho(DBEdt_Transportadora, "SEQUENCIAL_TRANSPORTADORA", Pesquisa(SqlPesquisaTransportadora, 2, 1, 1));
}

void TF_OrdemRecebimentoDetalhe::Btn_HabilitacaoClick(TObject*) {
  Foca(DBEdt_Habilitacao);
  EscolheCabecalho(DBEdt_Habilitacao, "ID_DESTINO_ABATE", Pesquisa(SqlPesquisaHabilitacao, 2, 1, 1));
}

void TF_OrdemRecebimentoDetalhe::Btn_OrdemCompraClick(TObject*) {
  Foca(DBEdt_OrdemCompra);
  const std::string entidade = Numero(Campo("CODIGO_ENTIDADE")->Value());
  // The entity number goes in twice, after the main look-up and after the head-office part, and
  // ")))" closes the groups those parts leave open.
  const std::string sql =
      std::string(SqlPesquisaOrdemCompra) + entidade + SqlPesquisaOrdemCompraMatriz + entidade + ")))";
  const Variant escolhida = Pesquisa(sql, 5, 1, 1);
  // A blank or whitespace-only choice ends quietly.
  if (escolhida.IsNullOrEmpty() || Trim(escolhida.AsString()).empty())
    return;
  // The chosen value is trimmed and used as a row id to read the order's year and number. An empty
  // read leaves the header unchanged.
  auto ordem = NovaConsulta(SqlOrdemCompraPorRowid);
  ordem->ParamByName("ROWID_ORDEM")->SetAsString(Trim(escolhida.AsString()));
  ordem->Open();
  if (ordem->IsEmpty())
    return;
  if (!CabecalhoEmEdicao())
    Cabecalho().Edit();
  Campo("ANO_ORDEM_COMPRA")->SetValue(ordem->FieldByName("ANO_ORDEM_COMPRA")->Value());
  Campo("NUMERO_ORDEM_COMPRA")->SetValue(ordem->FieldByName("NUMERO_ORDEM_COMPRA")->Value());
}

// ---- the header's exit checks -----------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalhe::DBEdt_AlmoxarifadoPadraoExit(TObject*) {
  // Acts only while the header is being edited. A blank code clears the name instead of searching.
  if (!CabecalhoEmEdicao())
    return;
  TField* codigo = Campo("CODIGO_ALMOXARIFADO");
  if (Trim(codigo->AsString()).empty()) {
    Campo("NOME_ALMOXARIFADO")->Clear();
    return;
  }
  // The look-up is limited to the selected company, so a warehouse of another company counts as
  // not found.
  const Variant nome = BuscaValor("kelda_mat.v_almoxarifado", "Nome", "Codigo_Almoxarifado",
                                  "CODIGO_EMPRESA = " + Numero(FLista.EmpresaSelecionada()), codigo->Value());
  // Not found: both fields are cleared, and Abort ends this handler and its caller, so a look-up
  // pick stops here too.
  if (nome.IsNullOrEmpty()) {
    MessageDlg("Atenção! Almoxarifado não cadastrado ou inativo no sistema! ", mtError, {mbOK});
    codigo->Clear();
    Campo("NOME_ALMOXARIFADO")->Clear();
    Abort();
  }
  Campo("NOME_ALMOXARIFADO")->SetValue(nome);
}

void TF_OrdemRecebimentoDetalhe::DBEdt_TransportadoraExit(TObject*) {
  if (!CabecalhoEmEdicao())
    return;
  const Variant codigo = Campo("SEQUENCIAL_TRANSPORTADORA")->Value();
  // The name is written even when the look-up finds nothing. An empty name ends the check with no
  // message.
  Campo("RAZAO_SOCIAL_TRANSPORTADORA")
      ->SetValue(BuscaValor("KELDA_VEN.Transportadora", "Razao_Social", "Sequencial_Transportadora", "", codigo));
  if (Trim(Campo("RAZAO_SOCIAL_TRANSPORTADORA")->AsString()).empty())
    return;
  const Variant id = BuscaValor("KELDA_VEN.TRANSPORTADORA", "id_entidade", "Sequencial_Transportadora", "", codigo);
  // A missing entity id, or an entity EntidadeAtiva reports as 0, is refused with Abort; the
  // carrier's code and name stay in the header.
  if (id.IsNullOrEmpty() || EntidadeAtiva(id.AsFloat()) == 0) {
    MessageDlg("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
               mtError, {mbOK});
    Abort();
  }
}

void TF_OrdemRecebimentoDetalhe::DBEdt_HabilitacaoExit(TObject*) {
  TField* habilitacao = Campo("ID_DESTINO_ABATE");
  // Null and zero both mean no habilitation, and PROCEDENCIA is cleared with it only while
  // editing.
  if (habilitacao->IsNull() || habilitacao->AsFloat() == 0) {
    if (CabecalhoEmEdicao()) {
      Campo("PROCEDENCIA")->Clear();
      habilitacao->Clear();
    }
    return;
  }
  auto destino = NovaConsulta(SqlHabilitacao);
  destino->ParamByName("ID_DESTINO_ABATE")->SetValue(habilitacao->Value());
  destino->Open();
  // Unknown or inactive: the message always shows, fields are cleared only in edit mode, and focus
  // returns to the edit before Abort.
  if (destino->IsEmpty()) {
    MessageDlg("Habilitação não cadastrada ou inativa. Por favor, verifique!", mtError, {mbOK});
    if (CabecalhoEmEdicao()) {
      Campo("PROCEDENCIA")->Clear();
      habilitacao->Clear();
    }
    Foca(DBEdt_Habilitacao);
    Abort();
  }
  // Outside edit mode the code is only validated; PROCEDENCIA is written only while editing.
  if (CabecalhoEmEdicao())
    Campo("PROCEDENCIA")->SetValue(destino->FieldByName("DESCRICAO")->Value());
}

// ---- the NF-e access key ----------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalhe::DBEdt_ChaveAcessoNFeExit(TObject*) {
  // A blank key clears number and series. A filled key is validated first, then filled by the
  // cancellation path for type "N" and by the normal path for any other type.
  // HabilitaChaveAcessoEntidade runs after either branch unless something aborted first.
  const std::string chave = Trim(Campo("CHAVE_ACESSO_NFE")->AsString());
  if (chave.empty()) {
    if (CabecalhoEmEdicao()) {
      Campo("NUMERO_NOTA_ENTRADA")->Clear();
      Campo("SERIE")->Clear();
    }
  } else {
    FLista.ValidaChaveAcessoNFe(chave);
    if (Trim(Campo("TIPO_RECEPCAO")->AsString()) != "N")
      PreencheDadosChaveAcesso(chave);
    else
      PreencheDadosChaveCancelamento(chave);
  }
  HabilitaChaveAcessoEntidade();
}

Variant TF_OrdemRecebimentoDetalhe::BuscaEntidadePorDocumento(const std::string& Documento) {
  auto query = NovaConsulta(SqlEntidadePorDocumento);
  query->ParamByName("DOCUMENTO")->SetAsString(Documento);
  query->Open();
  // An empty read gives Null, which EmitenteDaChave treats as not found.
  return query->IsEmpty() ? Variant::Null() : query->FieldByName("CODIGO_ENTIDADE")->Value();
}

// The issuer of the key (positions 7 to 20); without one the document fields are cleared and the exit stops.
Variant TF_OrdemRecebimentoDetalhe::EmitenteDaChave(const std::string& Chave) {
  std::string cnpj = Chave.substr(6, 14);
  Variant entidade = BuscaEntidadePorDocumento(cnpj);
  // An entity code "0" counts as not found, like null.
  if (!entidade.IsNullOrEmpty() && entidade.AsString() != "0")
    return entidade;
  MessageDlg("Atenção! Não localizado uma entidade para o CNPJ/CPF da Chave de Acesso NFe (" + FormataCnpj(cnpj) +
                 "). Por favor, verifique!",
             mtError, {mbOK});
  for (const char* nome : {"NUMERO_NOTA_ENTRADA", "SERIE", "CODIGO_ENTIDADE"})
    Campo(nome)->Clear();
  // Abort raises, so this function never returns a value past this line; the three document fields
  // are cleared before it.
  Abort();
}

void TF_OrdemRecebimentoDetalhe::PreencheDadosChaveAcesso(const std::string& Chave) {
  // 34 characters are the least that hold the series (offset 22, 3 characters) and the number
  // (offset 25, 9 characters) in full.
  if (!CabecalhoEmEdicao() || Chave.size() < 34)
    return;
  const Variant entidade = EmitenteDaChave(Chave);
  const std::string numero = Chave.substr(25, 9);
  const std::string serie = Chave.substr(22, 3);
  Campo("NUMERO_NOTA_ENTRADA")->SetAsString(numero);
  int serieNumero = 0;
  // A numeric series loses its leading zeros ("001" is stored as "1"); a non-numeric one is kept
  // as written.
  Campo("SERIE")->SetAsString(TryStrToInt(serie, serieNumero) ? std::to_string(serieNumero) : serie);
  Campo("CODIGO_ENTIDADE")->SetValue(entidade);
  // Runs the entity edit's exit check on the code just taken from the key.
  DBEdt_EntidadeExit(DBEdt_Entidade);

  auto notas = NovaConsulta(SqlNotasEntradaDaChave);
  DefineParametro(*notas, "NOTA_ENTRADA", Campo("NUMERO_NOTA_ENTRADA")->Value());
  DefineParametro(*notas, "CODIGO_ENTIDADE", entidade);
  notas->Open();
  // No matching note, or the header left edit mode during the entity check: the values taken from
  // the key stay.
  if (notas->IsEmpty() || !CabecalhoEmEdicao())
    return;
  // Only a note with situation "F", physical receiving "O" and the physical-receiving flag 1 is
  // refused. The entity check runs again after clearing, then Abort.
  if (notas->FieldByName("SITUACAO")->AsString() == "F" && notas->FieldByName("RECEPCAO_FISICA")->AsString() == "O" &&
      notas->FieldByName("POSSUI_RECEPCAO_FISICA")->AsInteger() == 1) {
    MessageDlg("Documento Inválido! Nota Entrada informada já está Fechada. Por favor, verifique!", mtWarning, {mbOK});
    for (const char* nome : {"NUMERO_NOTA_ENTRADA", "SERIE", "CODIGO_ENTIDADE"})
      Campo(nome)->Clear();
    DBEdt_EntidadeExit(DBEdt_Entidade);
    Abort();
  }
  // The stored note's series replaces the one taken from the key.
  Campo("SERIE")->SetValue(notas->FieldByName("SERIE")->Value());
}

void TF_OrdemRecebimentoDetalhe::PreencheDadosChaveCancelamento(const std::string& Chave) {
  if (!CabecalhoEmEdicao() || Chave.size() < 34)
    return;
  const Variant entidade = EmitenteDaChave(Chave);
  // Number and series are written exactly as they stand in the key, without the numeric trimming
  // of the normal path.
  Campo("NOTA_SAIDA")->SetAsString(Chave.substr(25, 9));
  Campo("SERIE")->SetAsString(Chave.substr(22, 3));
  Campo("CODIGO_ENTIDADE")->SetValue(entidade);
  DBEdt_EntidadeExit(DBEdt_Entidade);
  if (Trim(Campo("NOTA_SAIDA")->AsString()).empty())
    return;
  // A parameter value of 1 requires the invoice to be authorised or denied, and the message
  // wording follows the same flag.
  const bool exigeAutorizada = ParametroRecepcao(FLista, "EXIGE_RECEPCAO_CANCELAMENTO") == 1;
  auto nota = NovaConsulta(SqlNotaSaidaCancelamento);
  DefineParametro(*nota, "EXIGE_AUTORIZADA", Variant(exigeAutorizada ? 1 : 0));
  DefineParametro(*nota, "SERIE", Campo("SERIE")->Value());
  DefineParametro(*nota, "NOTA_SAIDA", Campo("NOTA_SAIDA")->Value());
  DefineParametro(*nota, "CODIGO_ENTIDADE", Campo("CODIGO_ENTIDADE")->Value());
  nota->Open();
  if (nota->IsEmpty()) {
    MessageDlg("Documento Fiscal " + Campo("NOTA_SAIDA")->AsString() + ", não localizado. O Documento deverá estar " +
                   (exigeAutorizada ? "Autorizado ou Denegado." : "Cancelado."),
               mtError, {mbOK});
    Abort();
  }
  // Outside edit mode the invoice is only checked, not copied.
  if (!CabecalhoEmEdicao())
    return;
  Campo("SERIE_NOTA_SAIDA")->SetValue(nota->FieldByName("SERIE")->Value());
  Campo("SEQUENCIAL_NOTA_SAIDA")->SetValue(nota->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value());
  // The invoice number also goes into NUMERO_NOTA_ENTRADA and DOCUMENTO, and the stored series
  // replaces the key's.
  Campo("NUMERO_NOTA_ENTRADA")->SetValue(nota->FieldByName("NOTA_SAIDA")->Value());
  Campo("DOCUMENTO")->SetValue(nota->FieldByName("NOTA_SAIDA")->Value());
  Campo("SERIE")->SetValue(nota->FieldByName("SERIE")->Value());
}

// ---- the returns record -----------------------------------------------------------------------------------

TQuery& TF_OrdemRecebimentoDetalhe::Devolucao() const {
  // The returns dataset belongs to FLista; the pointer is dereferenced, so FLista must already
  // hold it.
  return *FLista.DevolucaoFisica();
}

// The same steps as EscolheCabecalho, applied to the returns dataset.
void TF_OrdemRecebimentoDetalhe::EscolheDevolucao(TDBEdit* Edit, const char* CampoEscolhido, const Variant& Valor) {
  if (Valor.IsNullOrEmpty())
    return;
  if (!EmEdicao(&Devolucao()))
    Devolucao().Edit();
  Devolucao().FieldByName(CampoEscolhido)->SetValue(Valor);
  if (Edit->OnExit)
    Edit->OnExit(Edit);
}

void TF_OrdemRecebimentoDetalhe::btnDevolucaoBOClick(TObject*) {
  Foca(edtDevolucaoBO);
  // The header's company number goes between the two parts of the bulletin look-up.
  const std::string sql =
      std::string(SqlPesquisaBoletim) + Numero(Campo("CODIGO_EMPRESA")->Value()) + SqlPesquisaBoletimSemRecepcao;
  EscolheDevolucao(edtDevolucaoBO, "ID_BOLETIM_OCORRENCIA_DEV", Pesquisa(sql, 1, 2, 3));
}

void TF_OrdemRecebimentoDetalhe::btnDevolucaoClienteClick(TObject*) {
  Foca(edtDevolucaoCliente);
  EscolheDevolucao(edtDevolucaoCliente, "CODIGO_CLIENTE", Pesquisa(SqlPesquisaCliente, 1, 2, 3));
}

void TF_OrdemRecebimentoDetalhe::btnDevolucaoMotoristaClick(TObject*) {
  Foca(edtDevolucaoMotorista);
  EscolheDevolucao(edtDevolucaoMotorista, "CODIGO_MOTORISTA", Pesquisa(SqlPesquisaMotorista, 2, 1, 1));
}

void TF_OrdemRecebimentoDetalhe::btnDevolucaoTransportadoraClick(TObject*) {
  Foca(edtDevolucaoTranspontadora);
  EscolheDevolucao(edtDevolucaoTranspontadora, "SEQUENCIAL_TRANSPORTADORA",
                   Pesquisa(SqlPesquisaTransportadoraDevolucao, 2, 1, 1));
}

void TF_OrdemRecebimentoDetalhe::btnDevolucaoVeiculoClick(TObject*) {
  Foca(edtDevolucaoVeiculo);
  EscolheDevolucao(edtDevolucaoVeiculo, "CODIGO_VEICULO", Pesquisa(SqlPesquisaVeiculo, 2, 1, 1));
}

void TF_OrdemRecebimentoDetalhe::edtDevolucaoBOExit(TObject*) {
  TQuery& devolucao = Devolucao();
  // Does nothing when the returns dataset is closed or has no bulletin.
  if (!devolucao.Active() || devolucao.FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->IsNull())
    return;
  if (!EmEdicao(&devolucao))
    devolucao.Edit();
  auto boletim = NovaConsulta(SqlBoletim);
  DefineParametro(*boletim, "ID_BOLETIM_OCORRENCIA_DEV", devolucao.FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->Value());
  DefineParametro(*boletim, "CODIGO_EMPRESA", Campo("CODIGO_EMPRESA")->Value());
  boletim->Open();
  // A bulletin that is not found, or not marked for physical receiving, is refused with focus back
  // on the edit.
  if (boletim->IsEmpty()) {
    MessageDlg("Atenção! Boletim de Ocorrência não encontrado ou não esta marcado que possui Recepção Física. Por "
               "favor, verifique!",
               mtWarning, {mbOK});
    Foca(edtDevolucaoBO);
    Abort();
  }
  const TField* outro = boletim->FieldByName("ID_LOTE_DEVOLUCAO");
  // A bulletin already tied to another lot is refused. The same lot, or none, passes: 12 against
  // 12 passes, 12 against 15 is refused.
  if (!outro->IsNull() && outro->AsFloat() != devolucao.FieldByName("ID_LOTE_DEVOLUCAO")->AsFloat()) {
    MessageDlg("Recepção Física já cadastrada para este Boletim de Ocorrência!", mtWarning, {mbOK});
    Foca(edtDevolucaoBO);
    Abort();
  }
  devolucao.FieldByName("DESC_BOLETIM_OCORRENCIA")->SetValue(boletim->FieldByName("DESC_BOLETIM_OCORRENCIA")->Value());
  const Variant cliente = boletim->FieldByName("CODIGO_CLIENTE")->Value();
  devolucao.FieldByName("CODIGO_CLIENTE")->SetValue(cliente);
  // The client's name is looked up only when the bulletin carries a client.
  if (!cliente.IsNullOrEmpty())
    devolucao.FieldByName("NOME_FANTASIA_CLIENTE")
        ->SetValue(BuscaValor("kelda_fin.cliente", "nome_fantazia", "codigo_cliente", "", cliente));
  devolucao.FieldByName("SEQUENCIAL_PEDIDO")->SetValue(boletim->FieldByName("SEQUENCIAL_PEDIDO")->Value());
  devolucao.FieldByName("REFATURAMENTO")->SetValue(boletim->FieldByName("REFATURAMENTO")->Value());
  const Variant nota = boletim->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
  // Invoice data is filled only when NOTA_ENTRADA is still empty, so an invoice already on the
  // record is kept.
  if (EmEdicao(&devolucao) && devolucao.FieldByName("NOTA_ENTRADA")->IsNull() && !nota.IsNullOrEmpty()) {
    devolucao.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetValue(nota);
    auto entrada = NovaConsulta(SqlNotaDevolucao);
    // The sequential number is rounded to an integer parameter.
    entrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(static_cast<int>(std::llround(nota.AsFloat())));
    entrada->Open();
    if (!entrada->IsEmpty())
      for (const char* nome : {"NOTA_ENTRADA", "ESPECIE", "SERIE"})
        devolucao.FieldByName(nome)->SetValue(entrada->FieldByName(nome)->Value());
  }
}

void TF_OrdemRecebimentoDetalhe::edtDevolucaoClienteExit(TObject*) {
  TQuery& devolucao = Devolucao();
  // Outside edit mode nothing is looked up; the name is replaced even when the code is blank.
  if (!EmEdicao(&devolucao))
    return;
  devolucao.FieldByName("NOME_FANTASIA_CLIENTE")
      ->SetValue(BuscaValor("kelda_fin.cliente", "nome_fantazia", "codigo_cliente", "",
                            devolucao.FieldByName("CODIGO_CLIENTE")->Value()));
}

void TF_OrdemRecebimentoDetalhe::edtDevolucaoMotoristaExit(TObject*) {
  TQuery& devolucao = Devolucao();
  if (!EmEdicao(&devolucao))
    return;
  devolucao.FieldByName("NOME_MOTORISTA")
      ->SetValue(BuscaValor("KELDA_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO", "",
                            devolucao.FieldByName("CODIGO_MOTORISTA")->Value()));
}

void TF_OrdemRecebimentoDetalhe::edtDevolucaoTranspontadoraExit(TObject*) {
  TQuery& devolucao = Devolucao();
  if (!EmEdicao(&devolucao))
    return;
  devolucao.FieldByName("RAZAO_TRANSPORTADORA")
      ->SetValue(BuscaValor("KELDA_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA", "",
                            devolucao.FieldByName("SEQUENCIAL_TRANSPORTADORA")->Value()));
}

void TF_OrdemRecebimentoDetalhe::edtDevolucaoVeiculoExit(TObject*) {
  TQuery& devolucao = Devolucao();
  // Closed dataset: nothing. Otherwise the record is put into edit mode, even just to clear it.
  if (!devolucao.Active())
    return;
  if (!EmEdicao(&devolucao))
    devolucao.Edit();
  // No vehicle code clears the description and plate instead of searching.
  if (devolucao.FieldByName("CODIGO_VEICULO")->IsNull()) {
    devolucao.FieldByName("DESCRICAO_EQUIPAMENTO")->Clear();
    devolucao.FieldByName("PLACA_VEICULO")->Clear();
    return;
  }
  auto veiculo = NovaConsulta(SqlVeiculo);
  veiculo->ParamByName("CODIGO_EQUIPAMENTO")
      ->SetAsInteger(static_cast<int>(std::llround(devolucao.FieldByName("CODIGO_VEICULO")->AsFloat())));
  veiculo->Open();
  // An empty read and an inactive vehicle each go to Recusa with their own message type; only "A"
  // counts as active.
  if (veiculo->IsEmpty())
    Recusa("Atenção! Veículo não localizado. Verifique!", mtWarning);
  if (veiculo->FieldByName("ATIVO_INATIVO")->AsString() != "A")
    Recusa("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", mtInformation);
  devolucao.FieldByName("DESCRICAO_EQUIPAMENTO")->SetValue(veiculo->FieldByName("DESCRICAO")->Value());
  devolucao.FieldByName("PLACA_VEICULO")->SetValue(veiculo->FieldByName("NUMERO_PLACA")->Value());
}

} // namespace kelda
