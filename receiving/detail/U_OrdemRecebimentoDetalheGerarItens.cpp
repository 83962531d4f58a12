#include "receiving/detail/U_OrdemRecebimentoDetalheGerarItens.h"

#include "framework/U_Componentes.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheSql.h"

namespace kelda {

namespace {

using namespace ordem_recebimento_detalhe;
using G = TF_OrdemRecebimentoDetalheGerarItens;

// Added to the design without a product: the query that only reaches the database connection for the
// transaction.
inline constexpr TComponenteDesenho Desenho[] = {
    {.Classe = Membro<&G::Q_Transacao>, .Nome = "Q_Transacao", .DatabaseName = "data_base", .Linhas = SqlTransacao},
};

// A template number read through its text: 0 when empty.
double Numero(const TField* Campo) {
  const std::string texto = Trim(Campo->AsString());
  return texto.empty() ? 0 : Campo->AsFloat();
}

} // namespace

TF_OrdemRecebimentoDetalheGerarItens::TF_OrdemRecebimentoDetalheGerarItens(TComponent* AOwner,
                                                                           TListaOrdemRecebimento& Lista)
    : TEditorItemRecepcao(AOwner, Lista, VarianteGeracaoItens) {
  SetWidth(520);
  SetHeight(440);
  btnGerar = BotaoBarra(this, ToolBar1, "btnGerar", "&Gerar", "Gerar");
  Constroi(TDesenhoItem::SemProduto, Desenho);
  btnGerar->OnClick = [this](TObject* Sender) { btnGerarClick(Sender); };
}

// ---- creating and showing ---------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalheGerarItens::FormCreate(TObject* Sender) {
  // A return is received by the reader or the scale only.
  if (TipoRecepcao() == "D") {
    rgFormaEntrada->Items().Delete(2);
    rgFormaEntrada->Values().Delete(2);
  }
  TF_Single_Form5::FormCreate(Sender);
}

void TF_OrdemRecebimentoDetalheGerarItens::FormShow(TObject* Sender) {
  // The editor's own show enables the fields of its record; this screen enables them once its template row is in
  // place, below.
  TF_Single_Form5::FormShow(Sender); // NOLINT(bugprone-parent-virtual-call)
  // 1. the template: a new item with the order's defaults
  if (ItemEmEdicao())
    Item().Cancel();
  Item().Insert();
  // 2. the order's default warehouse
  HabilitaAlmoxarifado();
  // 3. the enabling of the template
  HabilitaLinha();
}

// ---- generating -------------------------------------------------------------------------------------------

TF_OrdemRecebimentoDetalheGerarItens::TModelo TF_OrdemRecebimentoDetalheGerarItens::LeModelo() {
  TModelo m;
  m.FormaEntrada = Campo("FORMA_ENTRADA")->AsString();
  m.Almoxarifado = Numero(Campo("CODIGO_ALMOXARIFADO"));
  m.Destino = Numero(Campo("CODIGO_DESTINO"));
  m.Categoria = Numero(Campo("CODIGO_CATEGORIA"));
  m.OrdemProducao = Numero(Campo("ID_TABELA_PCP"));
  m.QuantidadeProgramada = Numero(Campo("QUANTIDADE_PROGRAMADA"));
  m.ProgramaQuantidade = Numero(Campo("PROGRAMA_QUANTIDADE"));
  m.ImprimirEtiqueta = Campo("IMPRIMIR_ETIQUETA")->Value();
  m.Gancheira = Campo("GANCHEIRA")->Value();
  m.QuantidadeGancheira = Numero(Campo("QUANTIDADE_GANCHEIRA"));
  m.Paletizar = Ordem("PALETIZAR")->Value();
  m.TipoPallet = Ordem("TIPO_PALLET")->Value();
  m.IdModeloPallet = Ordem("ID_MODELO_PALLET")->Value();
  return m;
}

// A later line takes the template's values in the order the user would type them, each through its exit.
void TF_OrdemRecebimentoDetalheGerarItens::AplicaModelo(const TModelo& m) {
  Campo("FORMA_ENTRADA")->SetAsString(m.FormaEntrada);
  Campo("CODIGO_ALMOXARIFADO")->SetAsFloat(m.Almoxarifado);
  DBEdt_AlmoxarifadoExit(DBEdt_Almoxarifado);
  if (m.Destino != 0)
    Campo("CODIGO_DESTINO")->SetAsFloat(m.Destino);
  DBEdt_DestinoExit(DBEdt_Destino);
  if (m.Categoria != 0)
    Campo("CODIGO_CATEGORIA")->SetAsFloat(m.Categoria);
  DBEdt_CategoriaPesagemExit(DBEdt_CategoriaPesagem);
  if (m.OrdemProducao != 0)
    Campo("ID_TABELA_PCP")->SetAsFloat(m.OrdemProducao);
  DBEdt_OrdemProducaoExit(DBEdt_OrdemProducao);
  if (m.QuantidadeProgramada != 0)
    Campo("QUANTIDADE_PROGRAMADA")->SetAsFloat(m.QuantidadeProgramada);
  if (m.ProgramaQuantidade != 0)
    Campo("PROGRAMA_QUANTIDADE")->SetAsFloat(m.ProgramaQuantidade);
  Campo("PALETIZAR")->SetValue(m.Paletizar);
  Campo("TIPO_PALLET")->SetValue(m.TipoPallet);
  Campo("ID_MODELO_PALLET")->SetValue(m.IdModeloPallet);
  Campo("IMPRIMIR_ETIQUETA")->SetValue(m.ImprimirEtiqueta);
  Campo("GANCHEIRA")->SetValue(m.Gancheira);
  if (m.QuantidadeGancheira != 0)
    Campo("QUANTIDADE_GANCHEIRA")->SetAsFloat(m.QuantidadeGancheira);
}

void TF_OrdemRecebimentoDetalheGerarItens::btnGerarClick(TObject*) {
  Q_Transacao->Close();
  Q_Transacao->Open();
  TDatabase* banco = Q_Transacao->Database();
  const bool devolucao = TipoRecepcao() == "D";
  if (MessageDlg(devolucao ? "Deseja gerar os itens programados conforme o Boletim de Ocorrência?"
                           : "Deseja gerar os itens programados conforme a Nota?",
                 mtConfirmation, mbYesNo) != mrYes)
    return;

  TQuery& linhas = *Detalhe().Q_BuscaItens;
  TModelo modelo;
  bool primeira = true;
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    try {
      if (!banco->InTransaction())
        banco->StartTransaction();
      if (!ItemEmEdicao())
        Item().Insert();
      if (primeira)
        modelo = LeModelo();
      else
        AplicaModelo(modelo);
      primeira = false;
      Campo("SEQUENCIAL_PRODUTO")->SetValue(linhas.FieldByName("SEQUENCIAL_PRODUTO")->Value());
      Item().Post();
      Item().ApplyUpdates();
    } catch (const EAbort&) {
      // A check of the item refused it and showed why: no second message naming the abort.
      if (banco->InTransaction())
        banco->Rollback();
      break;
    } catch (const Exception& e) {
      MessageDlg("Erro: " + e.Message, mtError, {mbOK});
      if (banco->InTransaction())
        banco->Rollback();
      break;
    }
  }
  if (banco->InTransaction())
    banco->Commit();
  Close();
}

} // namespace kelda
