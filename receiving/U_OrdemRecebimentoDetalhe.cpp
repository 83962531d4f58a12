/*
 * This is the detail form of one receiving order. It builds its controls from the Desenho table
 * and binds every data-aware control to the header dataset of the list form. It then wires exit
 * and close-up events to checks that read and write that same dataset through F_OrdemRecebimento.
 * Leaving the entity fills its name, refuses inactive entities and copies sanitary data. Leaving
 * the NFe key hands it to the list form for validation. Showing the form, or closing the type list
 * on type "D", reopens the returns record.
 */
#include "receiving/U_OrdemRecebimentoDetalhe.h"

#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form_design.h"
#include "receiving/U_OrdemRecebimento.h"

namespace kelda {

// The destructor clears this only when it points at the instance being destroyed, so a newer
// instance stays registered.
TF_OrdemRecebimentoDetalhe* F_OrdemRecebimentoDetalhe = nullptr;

namespace {

using D = TF_OrdemRecebimentoDetalhe;

// These are the lines of the query that feeds the type combo's list, ordered by code.
inline constexpr const char* SqlTipoOrdem[] = {"SELECT CODIGO, DESCRICAO", "  FROM KELDA_VEN.V_TIPO_ORDEM_RECEBIMENTO",
                                               " ORDER BY CODIGO"};

// This hook runs on the type combo during the build. The combo lists DESCRICAO and looks up by
// CODIGO, so its data field TIPO_RECEPCAO holds the code. The cast to a reference throws
// std::bad_cast when the owner is not this form class.
void ListaTipos(TDBLookupComboBox& combo) {
  auto& form = dynamic_cast<D&>(*combo.Owner());
  combo.SetListSource(form.DS_Tipo_Ordem_Recebimento);
  combo.SetKeyField("CODIGO");
  combo.SetListField("DESCRICAO");
}

// The header's fields; every data-aware control is bound to the list form's DS_MainTable after the build.
inline constexpr TComponenteDesenho Desenho[] = {
    {.Classe = Membro<&D::Q_Tipo_Ordem_Recebimento>,
     .Nome = "Q_Tipo_Ordem_Recebimento",
     .DatabaseName = "Data_Base",
     .Linhas = SqlTipoOrdem},
    {.Classe = Membro<&D::DS_Tipo_Ordem_Recebimento>,
     .Nome = "DS_Tipo_Ordem_Recebimento",
     .DataSet = "Q_Tipo_Ordem_Recebimento"},
    {.Classe = Membro<&D::pnlTopo>, .Nome = "pnlTopo", .Limites = TLimites{0, 37, 760, 41}},
    {.Classe = Membro<&D::lblOrdemRecebimento>,
     .Nome = "lblOrdemRecebimento",
     .Pai = "pnlTopo",
     .Limites = TLimites{8, 4, 100, 13},
     .Caption = "Ordem Recebimento"},
    {.Classe = Membro<&D::DBEdt_OrdemRecebimento>,
     .Nome = "DBEdt_OrdemRecebimento",
     .Pai = "pnlTopo",
     .Limites = TLimites{8, 18, 80, 21},
     .DataField = "ID_RECEPCAO_PRODUTO",
     .Enabled = false},
    {.Classe = Membro<&D::lblTipo>,
     .Nome = "lblTipo",
     .Pai = "pnlTopo",
     .Limites = TLimites{96, 4, 30, 13},
     .Caption = "Tipo"},
    {.Classe = Membro<&D::DBLookupComboBox1>,
     .Nome = "DBLookupComboBox1",
     .Pai = "pnlTopo",
     .Limites = TLimites{96, 18, 220, 21},
     .DataField = "TIPO_RECEPCAO",
     .Ajuste = Ajusta<TDBLookupComboBox, ListaTipos>},
    {.Classe = Membro<&D::DBText_SituacaoRecebimento>,
     .Nome = "DBText_SituacaoRecebimento",
     .Pai = "pnlTopo",
     .Limites = TLimites{560, 8, 190, 25},
     .Fonte = TFonteDesenho{.Estilo = static_cast<unsigned>(TFontStyle::fsBold), .Cor = clWhite},
     .DataField = "SITUACAO"},
    {.Classe = Membro<&D::pnlRecepcao>, .Nome = "pnlRecepcao", .Limites = TLimites{0, 78, 760, 90}},
    {.Classe = Membro<&D::lblEntidade>,
     .Nome = "lblEntidade",
     .Pai = "pnlRecepcao",
     .Limites = TLimites{8, 4, 50, 13},
     .Caption = "Entidade"},
    {.Classe = Membro<&D::DBEdt_Entidade>,
     .Nome = "DBEdt_Entidade",
     .Pai = "pnlRecepcao",
     .Limites = TLimites{8, 18, 70, 21},
     .DataField = "CODIGO_ENTIDADE"},
    {.Classe = Membro<&D::DBText_NomeEntidade>,
     .Nome = "DBText_NomeEntidade",
     .Pai = "pnlRecepcao",
     .Limites = TLimites{84, 22, 300, 13},
     .DataField = "NOME_ENTIDADE"},
    {.Classe = Membro<&D::lblOrdemCompra>,
     .Nome = "lblOrdemCompra",
     .Pai = "pnlRecepcao",
     .Limites = TLimites{392, 4, 90, 13},
     .Caption = "Ordem de Compra"},
    {.Classe = Membro<&D::DBEdt_OrdemCompraAno>,
     .Nome = "DBEdt_OrdemCompraAno",
     .Pai = "pnlRecepcao",
     .Limites = TLimites{392, 18, 40, 21},
     .DataField = "ANO_ORDEM_COMPRA"},
    {.Classe = Membro<&D::DBEdt_OrdemCompra>,
     .Nome = "DBEdt_OrdemCompra",
     .Pai = "pnlRecepcao",
     .Limites = TLimites{436, 18, 70, 21},
     .DataField = "NUMERO_ORDEM_COMPRA"},
    {.Classe = Membro<&D::lblChaveAcessoNFe>,
     .Nome = "lblChaveAcessoNFe",
     .Pai = "pnlRecepcao",
     .Limites = TLimites{8, 44, 110, 13},
     .Caption = "Chave de Acesso NFe"},
    {.Classe = Membro<&D::DBEdt_ChaveAcessoNFe>,
     .Nome = "DBEdt_ChaveAcessoNFe",
     .Pai = "pnlRecepcao",
     .Limites = TLimites{8, 58, 330, 21},
     .DataField = "CHAVE_ACESSO_NFE"},
    {.Classe = Membro<&D::lblDocumento>,
     .Nome = "lblDocumento",
     .Pai = "pnlRecepcao",
     .Limites = TLimites{344, 44, 60, 13},
     .Caption = "Documento"},
    {.Classe = Membro<&D::DBEdt_Documento>,
     .Nome = "DBEdt_Documento",
     .Pai = "pnlRecepcao",
     .Limites = TLimites{344, 58, 80, 21},
     .DataField = "NUMERO_NOTA_ENTRADA",
     .ReadOnly = true},
    {.Classe = Membro<&D::lblSerie>,
     .Nome = "lblSerie",
     .Pai = "pnlRecepcao",
     .Limites = TLimites{430, 44, 30, 13},
     .Caption = "Série"},
    {.Classe = Membro<&D::DBEdt_Serie>,
     .Nome = "DBEdt_Serie",
     .Pai = "pnlRecepcao",
     .Limites = TLimites{430, 58, 40, 21},
     .DataField = "SERIE",
     .ReadOnly = true},
    {.Classe = Membro<&D::lblDataRecepcao>,
     .Nome = "lblDataRecepcao",
     .Pai = "pnlRecepcao",
     .Limites = TLimites{476, 44, 80, 13},
     .Caption = "Data Recepção"},
    {.Classe = Membro<&D::DBEdt_DataRecepcao>,
     .Nome = "DBEdt_DataRecepcao",
     .Pai = "pnlRecepcao",
     .Limites = TLimites{476, 58, 80, 21},
     .DataField = "DATA_RECEPCAO"},
    {.Classe = Membro<&D::PageControl1>, .Nome = "PageControl1", .Limites = TLimites{0, 168, 760, 300}},
    {.Classe = Membro<&D::TbS_ItensReceber>,
     .Nome = "TbS_ItensReceber",
     .Pai = "PageControl1",
     .Caption = "Itens a Receber"},
    {.Classe = Membro<&D::lblAlmoxarifadoPadrao>,
     .Nome = "lblAlmoxarifadoPadrao",
     .Pai = "TbS_ItensReceber",
     .Limites = TLimites{8, 4, 110, 13},
     .Caption = "Almoxarifado Padrão"},
    {.Classe = Membro<&D::DBEdt_AlmoxarifadoPadrao>,
     .Nome = "DBEdt_AlmoxarifadoPadrao",
     .Pai = "TbS_ItensReceber",
     .Limites = TLimites{8, 18, 60, 21},
     .DataField = "CODIGO_ALMOXARIFADO"},
    {.Classe = Membro<&D::DBText_NomeAlmoxarifado>,
     .Nome = "DBText_NomeAlmoxarifado",
     .Pai = "TbS_ItensReceber",
     .Limites = TLimites{74, 22, 250, 13},
     .DataField = "NOME_ALMOXARIFADO"},
    {.Classe = Membro<&D::DBCkBPaletizar>,
     .Nome = "DBCkBPaletizar",
     .Pai = "TbS_ItensReceber",
     .Limites = TLimites{340, 20, 80, 17},
     .Caption = "Paletizar",
     .DataField = "PALETIZAR"},
    {.Classe = Membro<&D::TbSOutrasInformacoes>,
     .Nome = "TbSOutrasInformacoes",
     .Pai = "PageControl1",
     .Caption = "Outras Informações"},
    {.Classe = Membro<&D::lblTransportadora>,
     .Nome = "lblTransportadora",
     .Pai = "TbSOutrasInformacoes",
     .Limites = TLimites{8, 4, 80, 13},
     .Caption = "Transportadora"},
    {.Classe = Membro<&D::DBEdt_Transportadora>,
     .Nome = "DBEdt_Transportadora",
     .Pai = "TbSOutrasInformacoes",
     .Limites = TLimites{8, 18, 60, 21},
     .DataField = "SEQUENCIAL_TRANSPORTADORA"},
    {.Classe = Membro<&D::DBText_RazaoTransportadora>,
     .Nome = "DBText_RazaoTransportadora",
     .Pai = "TbSOutrasInformacoes",
     .Limites = TLimites{74, 22, 300, 13},
     .DataField = "RAZAO_SOCIAL_TRANSPORTADORA"},
    {.Classe = Membro<&D::lblPlacaVeiculo>,
     .Nome = "lblPlacaVeiculo",
     .Pai = "TbSOutrasInformacoes",
     .Limites = TLimites{8, 44, 80, 13},
     .Caption = "Placa Veículo"},
    {.Classe = Membro<&D::DBEdt_PlacaVeiculo>,
     .Nome = "DBEdt_PlacaVeiculo",
     .Pai = "TbSOutrasInformacoes",
     .Limites = TLimites{8, 58, 80, 21},
     .DataField = "PLACA_VEICULO",
     .CharCase = TEditCharCase::ecUpperCase},
    {.Classe = Membro<&D::lblObservacoes>,
     .Nome = "lblObservacoes",
     .Pai = "TbSOutrasInformacoes",
     .Limites = TLimites{8, 84, 80, 13},
     .Caption = "Observações"},
    {.Classe = Membro<&D::DBEdt_Observacoes>,
     .Nome = "DBEdt_Observacoes",
     .Pai = "TbSOutrasInformacoes",
     .Limites = TLimites{8, 98, 600, 21},
     .DataField = "OBSERVACAO"},
    {.Classe = Membro<&D::TbSRastreabilidade>,
     .Nome = "TbSRastreabilidade",
     .Pai = "PageControl1",
     .Caption = "Rastreabilidade"},
    {.Classe = Membro<&D::lblHabilitacao>,
     .Nome = "lblHabilitacao",
     .Pai = "TbSRastreabilidade",
     .Limites = TLimites{8, 4, 70, 13},
     .Caption = "Habilitação"},
    {.Classe = Membro<&D::DBEdt_Habilitacao>,
     .Nome = "DBEdt_Habilitacao",
     .Pai = "TbSRastreabilidade",
     .Limites = TLimites{8, 18, 60, 21},
     .DataField = "ID_DESTINO_ABATE"},
    {.Classe = Membro<&D::DBText_Procedencia>,
     .Nome = "DBText_Procedencia",
     .Pai = "TbSRastreabilidade",
     .Limites = TLimites{74, 22, 300, 13},
     .DataField = "PROCEDENCIA"},
};

// This is true only while the dataset is editing or inserting. Writes into header fields are gated
// on it, so a browsing record is never changed.
bool EmEdicao(const TDataSet* tabela) {
  return tabela->State() == dsEdit || tabela->State() == dsInsert;
}

// Dots, slashes and hyphens are removed before trimming. For example, "12.345/6-7" becomes
// "1234567".
std::string SemPontuacao(std::string texto) {
  for (const char* sinal : {".", "/", "-"})
    texto = SubstituiTexto(texto, sinal, "");
  return Trim(texto);
}

} // namespace

TF_OrdemRecebimentoDetalhe::TF_OrdemRecebimentoDetalhe(TComponent* AOwner) : TF_DetailGrid5(AOwner) {
  SetName("F_OrdemRecebimentoDetalhe");
  SetCaption("Detalhe Ordem de Recebimento");
  SetWidth(768);
  SetHeight(520);
  // The controls must exist before the binding loop below walks the components.
  ConstroiDesenho(*this, Desenho);
  // The list form passed as owner takes precedence over the global list form. With neither, the
  // data source is null and the controls stay unbound.
  TDataSource* cabecalho = F_OrdemRecebimento != nullptr ? F_OrdemRecebimento->DS_MainTable : nullptr;
  if (auto* lista = dynamic_cast<TF_OrdemRecebimento*>(AOwner))
    cabecalho = lista->DS_MainTable;
  // Each of the four data-aware control kinds gets the header's data source. Labels, panels and
  // tabs are skipped. The lookup combo keeps the list source set by ListaTipos.
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (auto* edit = dynamic_cast<TDBEdit*>(c))
      edit->SetDataSource(cabecalho);
    else if (auto* texto = dynamic_cast<TDBText*>(c))
      texto->SetDataSource(cabecalho);
    else if (auto* caixa = dynamic_cast<TDBCheckBox*>(c))
      caixa->SetDataSource(cabecalho);
    else if (auto* combo = dynamic_cast<TDBLookupComboBox*>(c))
      combo->SetDataSource(cabecalho);
  }
  PageControl1->SetActivePage(TbS_ItensReceber);
  SetActiveControl(DBEdt_Entidade);
  DBEdt_Entidade->OnExit = [this](TObject* Sender) { DBEdt_EntidadeExit(Sender); };
  DBEdt_ChaveAcessoNFe->OnExit = [this](TObject* Sender) { DBEdt_ChaveAcessoNFeExit(Sender); };
  DBLookupComboBox1->OnCloseUp = [this](TObject* Sender) { DBLookupComboBox1CloseUp(Sender); };
  // The type query is opened after the build has given the combo its list source, so the combo can
  // show descriptions.
  Q_Tipo_Ordem_Recebimento->Open();
}

TF_OrdemRecebimentoDetalhe::~TF_OrdemRecebimentoDetalhe() {
  if (F_OrdemRecebimentoDetalhe == this)
    F_OrdemRecebimentoDetalhe = nullptr;
}

// The base form's show runs first. After it, a return-type order, with its dataset open and the
// list form present, has its returns record reopened.
void TF_OrdemRecebimentoDetalhe::FormShow(TObject* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  if (MainTable != nullptr && MainTable->Active() && MainTable->FieldByName("TIPO_RECEPCAO")->AsString() == "D" &&
      F_OrdemRecebimento != nullptr)
    F_OrdemRecebimento->ReabreDevolucaoFisica();
}

// With no list form open, the handler returns without any check.
void TF_OrdemRecebimentoDetalhe::DBEdt_EntidadeExit(TObject*) {
  if (F_OrdemRecebimento == nullptr)
    return;
  TQuery* cabecalho = F_OrdemRecebimento->MainTable;
  const Variant codigo = cabecalho->FieldByName("CODIGO_ENTIDADE")->Value();
  // The name is looked up only while editing. While browsing, the stored name stands.
  if (EmEdicao(cabecalho))
    cabecalho->FieldByName("NOME_ENTIDADE")
        ->SetValue(BuscaValor("KELDA_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", codigo));
  // A blank name, from an empty or unknown code, skips the activity check, but the sanitary update
  // below still runs.
  if (!Trim(cabecalho->FieldByName("NOME_ENTIDADE")->AsString()).empty()) {
    const Variant id = BuscaValor("KELDA_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", "", codigo);
    // The entity counts as inactive when its id is not found or EntidadeAtiva returns 0. Abort
    // then cancels the exit and skips the sanitary update.
    if (id.IsNullOrEmpty() || EntidadeAtiva(id.AsFloat()) == 0) {
      MessageDlg("Atenção! Essa Entidade encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
                 mtError, {mbOK});
      Abort();
    }
  }
  AtualizaDadosSanitariosEntidade(codigo);
}

void TF_OrdemRecebimentoDetalhe::AtualizaDadosSanitariosEntidade(const Variant& CodigoEntidade) {
  TQuery* cabecalho = F_OrdemRecebimento->MainTable;
  auto query = MakeOwned<TQuery>(nullptr);
  query->SetDatabaseName(AliasBanco);
  // The sanitary body becomes 'SIF' when the supplier has a S.I.F. but no body. The CNPJ is the
  // supplier's, or the client's when the supplier has none.
  for (const char* linha :
       {"SELECT F.SIF, CASE WHEN F.SIF IS NOT NULL AND F.ORGAO_SANITARIO IS NULL THEN 'SIF' ELSE F.ORGAO_SANITARIO END",
        "       ORGAO_SANITARIO, NVL(F.CGC, C.CGC) CNPJ", "  FROM KELDA_VEN.ENTIDADE E",
        "  LEFT JOIN KELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE",
        "  LEFT JOIN KELDA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE", " WHERE E.CODIGO_ENTIDADE = :CODIGO"})
    query->SQL()->Add(linha);
  query->ParamByName("CODIGO")->SetValue(CodigoEntidade);
  query->Open();
  // Nothing is written when the code matches no entity or the header is not being edited.
  if (query->IsEmpty() || !EmEdicao(cabecalho))
    return;
  TField* sif = cabecalho->FieldByName("SIF");
  const TField* sifLido = query->FieldByName("SIF");
  // The fields are compared first by null state and then by integer value, so a null S.I.F. and a
  // 0 count as different. A field is written only when it differs.
  if (sif->IsNull() != sifLido->IsNull() || (!sif->IsNull() && sif->AsInteger() != sifLido->AsInteger()))
    sif->SetValue(sifLido->Value());
  TField* orgao = cabecalho->FieldByName("ORGAO_SANITARIO");
  if (orgao->AsString() != query->FieldByName("ORGAO_SANITARIO")->AsString())
    orgao->SetValue(query->FieldByName("ORGAO_SANITARIO")->Value());
  // The CNPJ is compared and stored without punctuation, so a formatted value that differs only in
  // dots or slashes leaves the field as it is.
  const std::string cnpj = SemPontuacao(query->FieldByName("CNPJ")->AsString());
  TField* campoCnpj = cabecalho->FieldByName("CNPJ");
  if (campoCnpj->AsString() != cnpj)
    campoCnpj->SetAsString(cnpj);
}

// The current key text is passed to the list form's validation. Nothing is checked when no list
// form is open.
void TF_OrdemRecebimentoDetalhe::DBEdt_ChaveAcessoNFeExit(TObject*) {
  if (F_OrdemRecebimento != nullptr)
    F_OrdemRecebimento->ValidaChaveAcessoNFe(
        F_OrdemRecebimento->MainTable->FieldByName("CHAVE_ACESSO_NFE")->AsString());
}

void TF_OrdemRecebimentoDetalhe::DBLookupComboBox1CloseUp(TObject*) {
  // An order that becomes a return gets its returns record.
  if (F_OrdemRecebimento != nullptr && F_OrdemRecebimento->MainTable->FieldByName("TIPO_RECEPCAO")->AsString() == "D")
    F_OrdemRecebimento->ReabreDevolucaoFisica();
}

// The check returns at once when PALETIZAR is 1. Otherwise it counts the order's programmed items
// whose product has PALETIZACAO_OBRIGATORIA equal to 1.
void TF_OrdemRecebimentoDetalhe::VerificaPaletizacaoObrigatoria() {
  TQuery* cabecalho = F_OrdemRecebimento->MainTable;
  if (cabecalho->FieldByName("PALETIZAR")->AsInteger() == 1)
    return;
  auto query = MakeOwned<TQuery>(nullptr);
  query->SetDatabaseName(AliasBanco);
  for (const char* linha :
       {"SELECT COUNT(*) QUANTIDADE", "  FROM KELDA_VEN.PRODUTO P, KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO IP",
        " WHERE IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO", "   AND IP.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO",
        "   AND NVL(P.PALETIZACAO_OBRIGATORIA, 0) = 1"})
    query->SQL()->Add(linha);
  query->ParamByName("ID_RECEPCAO_PRODUTO")->SetValue(cabecalho->FieldByName("ID_RECEPCAO_PRODUTO")->Value());
  query->Open();
  // COUNT(*) always yields one row, so the field is read without an empty check. Any count above
  // zero shows the warning, and then Abort stops the caller's step.
  if (query->FieldByName("QUANTIDADE")->AsInteger() > 0) {
    MessageDlg("Atenção! Não é possível desmarcar \"Paletizar\" porque existem produtos lançados nos \"Ítens "
               "Programados\" que não estão marcados como \"Paletização Obrigatória\" no cadastro.",
               mtWarning, {mbOK});
    Abort();
  }
}

} // namespace kelda
