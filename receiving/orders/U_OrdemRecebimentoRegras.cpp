// The header rules of the receiving orders: the defaults of a new order and the checks before one is saved.

#include "receiving/orders/U_OrdemRecebimento.h"

#include "framework/U_Componentes.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/application.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"
#include "receiving/orders/U_OrdemRecebimentoSql.h"

namespace kelda {

namespace {

using namespace ordem_recebimento;

TDataSetState EstadoCabecalho(const TDataSet* tabela) {
  return tabela->State();
}

// A control of the detail form, when it is open.
template <class T> T* NoDetalhe(T* TF_OrdemRecebimentoDetalhe::*membro) {
  // Follows a pointer to member of the detail form; while that form is closed
  // (F_OrdemRecebimentoDetalhe null) it yields nullptr, so the checks still run when an order is
  // saved with no detail form open.
  return F_OrdemRecebimentoDetalhe != nullptr ? F_OrdemRecebimentoDetalhe->*membro : nullptr;
}

// Null, or text that trims to nothing: a value of only spaces counts as empty here, though IsNull
// alone would let it pass.
bool Vazio(const TField* campo) {
  return campo->IsNull() || Trim(campo->AsString()).empty();
}

} // namespace

// Fills a new header with a key from the sequence KELDA_VEN.SQ_RECEPCAO_PRODUTO, the server's date
// with its time cut off, the filter's company, the database user and fixed starting values (type
// C, situation Aberta, traceability by product, no pallets); the document type is empty when the
// configuration holds null or empty.
void TF_OrdemRecebimento::MainTableAfterInsert(TDataSet*) {
  auto define = [this](const char* campo, const Variant& valor) { MainTable->FieldByName(campo)->SetValue(valor); };
  define("ID_RECEPCAO_PRODUTO", Variant(ProximoSequencial("KELDA_VEN.SQ_RECEPCAO_PRODUTO")));
  MainTable->FieldByName("DATA_RECEPCAO")->SetAsDateTime(DateOf(DataHoraServidor()));
  define("CODIGO_EMPRESA", EmpresaSelecionada());
  define("USUARIO_INICIO", Variant(UsuarioBanco()));
  define("TIPO_RECEPCAO", Variant("C"));
  define("IMPRESSO", Variant(0));
  define("FORMA_ENTRADA", Variant("L"));
  const Variant tipoDocumento = LeConfiguracao("TIPO_DOCUMENTO_RECEPCAO");
  MainTable->FieldByName("TIPO_DOCUMENTO")->SetAsString(tipoDocumento.IsNullOrEmpty() ? "" : tipoDocumento.AsString());
  define("UTILIZA_RECEPCAO_FORMA_ENTRADA", Variant(0));
  define("UTILIZA_RASTREABILIDADE_ABATE", Variant(0));
  define("UTILIZA_SEQUENCIA_PECA_BANDA", Variant(1));
  define("ORGAO_SANITARIO", Variant("SIF"));
  define("LIBERADA_RECEPCAO", Variant(0));
  define("SITUACAO", Variant("Aberta"));
  define("ORIGEM", Variant("M"));
  define("TIPO_RASTREABILIDADE", Variant("P"));
  define("PALETIZAR", Variant(0));

  Variant almoxarifado;
  // The store has two sources, in this order: the material store when the BRC standard is on and
  // that store is non-zero, else the reception default when UTILIZA_ALMOX_PADRAO_RECEPCAO is 1 and
  // the parameters have a row. With BRC on, material store 12 and the default flag 1, the order
  // gets 12; with neither source, CODIGO_ALMOXARIFADO stays unset.
  const bool almoxarifadoPadrao = Parametro("UTILIZA_ALMOX_PADRAO_RECEPCAO") == 1;
  const Variant padrao = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                             ? Q_Parametros->FieldByName("ALMOXARIFADO_PADRAO_RECEPCAO")->Value()
                             : Variant::Null();
  if (ParametroMaterial("UTILIZA_NORMATIVA_BRC") == 1 && ParametroMaterial("ALMOXARIFADO_RECEP_MATERIAL") != 0)
    almoxarifado = Variant(ParametroMaterial("ALMOXARIFADO_RECEP_MATERIAL"));
  else if (almoxarifadoPadrao)
    almoxarifado = padrao;
  if (!almoxarifado.IsNullOrEmpty()) {
    define("CODIGO_ALMOXARIFADO", almoxarifado);
    // The store's name is fetched with the filter's company added as a condition alongside the
    // store code.
    define("NOME_ALMOXARIFADO", BuscaValor("KELDA_MAT.ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO",
                                           "CODIGO_EMPRESA = " + EmpresaSelecionada().AsString(), almoxarifado));
  }
}

void TF_OrdemRecebimento::MainTableBeforePost(TDataSet*) {
  // Every path that saves an order (the save, the state actions, the saves before the item and pallet buttons)
  // saves only one of a company the user may work in now.
  VerificaPermissaoEmpresa(MainTable->FieldByName("CODIGO_EMPRESA")->Value());
  // Taken before the checks because ValidaCadastros reads it to tell a new order from an edited
  // one; an aborted post leaves it set as well.
  StatusQuery = EstadoCabecalho(MainTable);
  const std::string tipo = MainTable->FieldByName("TIPO_RECEPCAO")->AsString();
  // Runs first so a physical return's date and client are already in DATA_RECEPCAO and
  // CODIGO_ENTIDADE when ValidaObrigatorios requires them.
  CopiaDevolucaoFisica(tipo);
  ValidaObrigatorios(tipo);
  ValidaTransporte(tipo);
  ValidaCadastros(tipo);
  ValidaRastreabilidade();
  ValidaNormativaBrc(tipo);
  AjustaPaletizacao();
}

// A physical return's order takes its date, client, carrier and plate.
void TF_OrdemRecebimento::CopiaDevolucaoFisica(const std::string& tipo) {
  // Only an order of type D with an open, non-empty returns record is copied into; any other order
  // keeps its own date, client, carrier and plate.
  if (tipo != "D" || !Q_DevolucaoFisica->Active() || Q_DevolucaoFisica->IsEmpty())
    return;
  auto campo = [this](const char* nome) { return MainTable->FieldByName(nome); };
  auto devolucao = [this](const char* nome) { return Q_DevolucaoFisica->FieldByName(nome)->Value(); };
  campo("DATA_RECEPCAO")->SetValue(devolucao("DATA"));
  campo("CODIGO_ENTIDADE")->SetValue(devolucao("CODIGO_CLIENTE"));
  // With the detail form open, its entity-exit handler runs on the copied client, as if the user
  // had left the entity edit; the carrier and plate are copied after it.
  if (TF_OrdemRecebimentoDetalhe* detalhe = F_OrdemRecebimentoDetalhe)
    detalhe->DBEdt_EntidadeExit(detalhe->DBEdt_Entidade);
  campo("SEQUENCIAL_TRANSPORTADORA")->SetValue(devolucao("SEQUENCIAL_TRANSPORTADORA"));
  campo("PLACA_VEICULO")->SetValue(devolucao("PLACA_VEICULO"));
}

void TF_OrdemRecebimento::ValidaObrigatorios(const std::string& tipo) {
  using D = TF_OrdemRecebimentoDetalhe;
  auto campo = [this](const char* nome) { return MainTable->FieldByName(nome); };
  if (campo("DATA_RECEPCAO")->IsNull())
    Recusa("O campo Data Recepção é obrigatório. Por favor, verifique!", mtError, NoDetalhe(&D::DBEdt_DataRecepcao));
  if (campo("CODIGO_ENTIDADE")->IsNull())
    Recusa("O campo entidade é obrigatório. Por favor, verifique!", mtError, NoDetalhe(&D::DBEdt_Entidade));
  // The note check is skipped for physical returns, and for every type when
  // PERMIT_LIBERAR_OR_SEM_CHAVE_NF is non-zero; a missing parameter reads as 0, so the check then
  // applies. A blank note number is refused with the access-key message.
  if (tipo != "D" && Parametro("PERMIT_LIBERAR_OR_SEM_CHAVE_NF") == 0) {
    if (Vazio(campo("NUMERO_NOTA_ENTRADA")))
      Recusa("É necessário informar o número da Chave de Acesso NFe. Por favor, verifique!", mtError,
             NoDetalhe(&D::DBEdt_ChaveAcessoNFe));
    ValidarNotaEntrada();
  }
  // A purchase order counts as given when either its year or its number is set; only both null
  // fails, and types D and N are exempt.
  if (Parametro("OBRIGATORIO_ORDEM_COMPRA") == 1 && tipo != "D" && tipo != "N" && campo("ANO_ORDEM_COMPRA")->IsNull() &&
      campo("NUMERO_ORDEM_COMPRA")->IsNull())
    Recusa("A ordem de compra é campo obrigatório. Por favor, verifique!", mtError, NoDetalhe(&D::DBEdt_OrdemCompra));
  if (tipo != "M" && campo("CODIGO_ALMOXARIFADO")->IsNull())
    Recusa("O campo Almoxarifado é obrigatório. Por favor, verifique!", mtError,
           NoDetalhe(&D::DBEdt_AlmoxarifadoPadrao), NoDetalhe(&D::TbS_ItensReceber));
  // For type N the note's production lots must be closed first; ValidarOrdemProducao aborts when
  // it finds any.
  if (tipo == "N")
    ValidarOrdemProducao();
}

// The carrier and the vehicle's plate, where the parameters ask for them.
void TF_OrdemRecebimento::ValidaTransporte(const std::string& tipo) {
  using D = TF_OrdemRecebimentoDetalhe;
  // Types R and N skip this. A null or non-positive carrier is refused as missing first; a
  // positive code with no company name found is then refused as invalid.
  if (Parametro("OBRIG_INF_TRANSP_RECEPCAO") == 1 && tipo != "R" && tipo != "N") {
    const TField* transportadora = MainTable->FieldByName("SEQUENCIAL_TRANSPORTADORA");
    if (transportadora->IsNull() || transportadora->AsFloat() <= 0)
      Recusa("ATENÇÃO. É Obrigatório informar a Transportadora. Por favor, verifique!", mtWarning,
             NoDetalhe(&D::DBEdt_Transportadora), NoDetalhe(&D::TbSOutrasInformacoes));
    if (BuscaValor("KELDA_VEN.Transportadora", "Razao_Social", "Sequencial_Transportadora", "", transportadora->Value())
            .IsNullOrEmpty())
      Recusa("ATENÇÃO! Transportadora inválida. Por favor, verifique!", mtWarning, NoDetalhe(&D::DBEdt_Transportadora),
             NoDetalhe(&D::TbSOutrasInformacoes));
  }
  // The plate check has the same exemptions; a plate of only spaces counts as missing.
  if (Parametro("SOLICITA_PLACA_RECEPCAO") == 1 && tipo != "R" && tipo != "N" &&
      Vazio(MainTable->FieldByName("PLACA_VEICULO")))
    Recusa("É necessário informar a Placa Veículo. Por favor, verifique!", mtError, nullptr,
           NoDetalhe(&D::TbSOutrasInformacoes));
}

// The entity and the carrier active, and an entry's note consistent when its key fields are new.
void TF_OrdemRecebimento::ValidaCadastros(const std::string& tipo) {
  using D = TF_OrdemRecebimentoDetalhe;
  auto campo = [this](const char* nome) { return MainTable->FieldByName(nome); };
  // An entity or carrier code with no row is as invalid as an inactive one.
  if (!campo("CODIGO_ENTIDADE")->IsNull() && campo("CODIGO_ENTIDADE")->AsFloat() != 0) {
    const Variant id =
        BuscaValor("KELDA_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", "", campo("CODIGO_ENTIDADE")->Value());
    // The code is mapped to its entity id, and EntidadeAtiva returning 0 for that id refuses the
    // save; the carrier below is held to the same rule through its own entity id.
    if (id.IsNullOrEmpty() || EntidadeAtiva(id.AsFloat()) == 0)
      Recusa("Atenção! Essa Entidade encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ", mtError,
             NoDetalhe(&D::DBEdt_Entidade));
  }
  if (!campo("SEQUENCIAL_TRANSPORTADORA")->IsNull() && campo("SEQUENCIAL_TRANSPORTADORA")->AsFloat() != 0) {
    const Variant id = BuscaValor("KELDA_VEN.Transportadora", "id_entidade", "Sequencial_Transportadora", "",
                                  campo("SEQUENCIAL_TRANSPORTADORA")->Value());
    if (id.IsNullOrEmpty() || EntidadeAtiva(id.AsFloat()) == 0)
      Recusa("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
             mtError, NoDetalhe(&D::DBEdt_Transportadora), NoDetalhe(&D::TbSOutrasInformacoes));
  }
  // For type E with a positive entity and note, the consistency query runs only on a new order or
  // when entity, note, series or type differs from its saved value; editing only the plate of a
  // saved order skips it.
  if (tipo == "E" && campo("CODIGO_ENTIDADE")->AsFloat() > 0 && campo("NUMERO_NOTA_ENTRADA")->AsFloat() > 0) {
    bool consulta = StatusQuery == dsInsert;
    for (const char* nome : {"CODIGO_ENTIDADE", "NUMERO_NOTA_ENTRADA", "SERIE", "TIPO_RECEPCAO"})
      consulta = consulta || campo(nome)->Value() != campo(nome)->OldValue();
    if (consulta)
      ValidarConsistenciaEntrada();
  }
}

// Slaughter traceability: the sanitary registration and the qualification; by product it keeps neither.
void TF_OrdemRecebimento::ValidaRastreabilidade() {
  using D = TF_OrdemRecebimentoDetalhe;
  auto campo = [this](const char* nome) { return MainTable->FieldByName(nome); };
  // These checks apply only when slaughter traceability is on; the qualification is required just
  // for traceability type A.
  if (campo("UTILIZA_RASTREABILIDADE_ABATE")->AsInteger() == 1) {
    if (campo("SIF")->IsNull())
      Recusa("Atenção: É necessário que seja informado no cadastro do fornecedor o órgão sanitário e seu respectivo "
             "número (Ex. SIF)!",
             mtError, nullptr, NoDetalhe(&D::TbSRastreabilidade));
    if (campo("ID_DESTINO_ABATE")->IsNull() && campo("TIPO_RASTREABILIDADE")->AsString() == "A")
      Recusa("O campo Habilitação é obrigatório. Por favor, verifique!", mtError, nullptr,
             NoDetalhe(&D::TbSRastreabilidade));
  }
  // Clearing happens only while the detail form is open; a new order starts with type P and
  // UTILIZA_SEQUENCIA_PECA_BANDA 1, so saving it from that form stores 0.
  if (F_OrdemRecebimentoDetalhe != nullptr && campo("TIPO_RASTREABILIDADE")->AsString() == "P") {
    campo("ID_DESTINO_ABATE")->Clear();
    campo("PROCEDENCIA")->Clear();
    campo("UTILIZA_SEQUENCIA_PECA_BANDA")->SetAsInteger(0);
  }
}

// A BRC order: the standard enabled, the supplier approved under it, a purchase order named.
void TF_OrdemRecebimento::ValidaNormativaBrc(const std::string& tipo) {
  if (tipo != "I")
    return;
  if (ParametroMaterial("UTILIZA_NORMATIVA_BRC") == 0)
    Recusa("Atenção! É necessário informar o campo nos Parâmetros Materiais / Normativa BRC campo Utiliza Normativa "
           "BRC!",
           mtError);
  // Set before the supplier and purchase-order checks, so the edit buffer holds M even when one of
  // them aborts the post.
  MainTable->FieldByName("FORMA_ENTRADA")->SetAsString("M");
  // Any row for the order's entity counts as approval; no row refuses the save.
  auto homologacao = NovaConsulta(SqlHomologacaoBrc);
  homologacao->ParamByName("CODIGO_ENTIDADE")->SetValue(MainTable->FieldByName("CODIGO_ENTIDADE")->Value());
  homologacao->Open();
  if (homologacao->IsEmpty())
    Recusa("Fornecedor não Homologado nas Normativas BRC!", mtWarning);
  if (Vazio(MainTable->FieldByName("NUMERO_ORDEM_COMPRA")))
    Recusa("É Necessário informar a Ordem de Compra!", mtWarning);
}

void TF_OrdemRecebimento::AjustaPaletizacao() {
  auto campo = [this](const char* nome) { return MainTable->FieldByName(nome); };
  // With pallets on, type E has its model cleared, type M must have one, and any other pallet type
  // passes unchanged; with pallets off both pallet fields are cleared.
  if (campo("PALETIZAR")->AsInteger() != 0) {
    if (campo("TIPO_PALLET")->AsString() == "E")
      campo("ID_MODELO_PALLET")->Clear();
    else if (campo("TIPO_PALLET")->AsString() == "M" && Vazio(campo("ID_MODELO_PALLET")))
      Recusa("É necessário informar o Modelo do Pallet!", mtError);
  } else {
    campo("TIPO_PALLET")->Clear();
    campo("ID_MODELO_PALLET")->Clear();
  }
  // The detail form's own pallet check runs after these adjustments, and only while that form is
  // open.
  if (F_OrdemRecebimentoDetalhe != nullptr)
    F_OrdemRecebimentoDetalhe->VerificaPaletizacaoObrigatoria();
}

void TF_OrdemRecebimento::ValidarNotaEntrada() {
  using D = TF_OrdemRecebimentoDetalhe;
  // Finds the entry note by number, series and entity; when none exists the order passes, since
  // only an existing note is held to these rules.
  auto nota = NovaConsulta(SqlNotaEntrada);
  nota->ParamByName("NUMERO_NOTA_ENTRADA")->SetValue(MainTable->FieldByName("NUMERO_NOTA_ENTRADA")->Value());
  nota->ParamByName("SERIE")->SetValue(MainTable->FieldByName("SERIE")->Value());
  nota->ParamByName("CODIGO_ENTIDADE")->SetValue(MainTable->FieldByName("CODIGO_ENTIDADE")->Value());
  nota->Open();
  if (nota->IsEmpty())
    return;
  if (nota->FieldByName("SITUACAO")->AsString() == "F")
    Recusa("Documento Inválido! Nota Entrada informada já está Fechada. Por favor, verifique!", mtWarning,
           NoDetalhe(&D::DBEdt_ChaveAcessoNFe));
  const TField* entrada = nota->FieldByName("DATA_ENTRADA");
  const TField* recepcao = MainTable->FieldByName("DATA_RECEPCAO");
  // The dates agree when both are null or both hold the same date-time value; one null and one
  // set, or any difference in time of day, is refused.
  if (entrada->IsNull() != recepcao->IsNull() ||
      (!entrada->IsNull() && entrada->AsDateTime() != recepcao->AsDateTime()))
    Recusa("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das mercadorias! Nota Entrada "
           "no. " +
               MainTable->FieldByName("NUMERO_NOTA_ENTRADA")->AsString() +
               " com data de entrada: " + entrada->AsString() +
               "! A data de entrada da nota e a data da recepção física precisam ser as mesmas. Por favor, verifique!",
           mtError, NoDetalhe(&D::DBEdt_DataRecepcao));
}

void TF_OrdemRecebimento::ValidarConsistenciaEntrada() {
  // The order's note number is bound as NUMERO_DOCUMENTO; no consistency row for that number,
  // series and entity refuses the save.
  auto consistencia = NovaConsulta(SqlConsistenciaEntrada);
  consistencia->ParamByName("NUMERO_DOCUMENTO")->SetValue(MainTable->FieldByName("NUMERO_NOTA_ENTRADA")->Value());
  consistencia->ParamByName("SERIE")->SetValue(MainTable->FieldByName("SERIE")->Value());
  consistencia->ParamByName("CODIGO_ENTIDADE")->SetValue(MainTable->FieldByName("CODIGO_ENTIDADE")->Value());
  consistencia->Open();
  if (consistencia->IsEmpty())
    Recusa("Documento Inválido! Nota de Entrada não localizada na Consistência de Entrada para a Entidade Informada. "
           "Por favor, verifique!",
           mtWarning);
}

void TF_OrdemRecebimento::ValidarOrdemProducao() {
  // The order's note number is bound as NOTA_SAIDA; no row lets the order through, any row aborts.
  auto lotes = NovaConsulta(SqlOrdemProducao);
  lotes->ParamByName("NOTA_SAIDA")->SetValue(MainTable->FieldByName("NUMERO_NOTA_ENTRADA")->Value());
  lotes->ParamByName("SERIE")->SetValue(MainTable->FieldByName("SERIE")->Value());
  lotes->ParamByName("CODIGO_ENTIDADE")->SetValue(MainTable->FieldByName("CODIGO_ENTIDADE")->Value());
  lotes->Open();
  if (lotes->IsEmpty())
    return;
  const TField* op = lotes->FieldByName("ID_TABELA_PCP");
  // The message is built from the first row: the OP in ID_TABELA_PCP or, when that is null, the
  // note in NOTA.
  const std::string texto = op->IsNull() ? "Operação não permitida! É necessário primeiro encerrar a Nota de Entrada " +
                                               lotes->FieldByName("NOTA")->AsString() + ". Por favor, verifique!"
                                         : "Operação não permitida! É necessário primeiro encerrar a OP " +
                                               op->AsString() + ". Por favor, verifique!";
  // No detail control is focused here; the message box is followed by Abort, which stops the post.
  Application->MessageBox(texto, ".:: Advertência ::.", MB_ICONWARNING);
  Abort();
}

// Surrounding spaces are trimmed and a blank key passes; otherwise ConfereChaveAcessoNFe returns
// an error text, empty meaning the key is accepted.
void TF_OrdemRecebimento::ValidaChaveAcessoNFe(const std::string& ChaveAcesso) {
  const std::string chave = Trim(ChaveAcesso);
  if (chave.empty())
    return;
  const std::string erro = ConfereChaveAcessoNFe(chave, 0, "", Date(), 55, 0, 0, "");
  if (erro.empty())
    return;
  MessageDlg("Atenção! " + erro + ". Por favor, verifique!", mtError, {mbOK});
  // The key edit gets focus only when the detail form is open and the edit can take it; Abort runs
  // either way.
  if (TF_OrdemRecebimentoDetalhe* detalhe = F_OrdemRecebimentoDetalhe)
    if (detalhe->DBEdt_ChaveAcessoNFe->CanFocus())
      detalhe->DBEdt_ChaveAcessoNFe->SetFocus();
  Abort();
}

} // namespace kelda
