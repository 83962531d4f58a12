/*
 * Row editor for one traced item of a receiving order, working on the tab's dataset through
 * DS_RastreabilidadeAbate. Its controls come from a layout table built at construction, and
 * FormShow shows either the slaughter panels (sequence, band, species, age, breed) or the
 * finished-product panel, according to the header's type of traceability. On exit, each code edit
 * fills in its description and key from a database lookup. Its button, or F3, opens the global
 * search, writes the chosen code and then runs that same exit handler. Saving goes through the
 * base grid form. After a save, if a copy count was typed, GeraCopiasRegistro inserts that many
 * clones of the saved row through the tab's Q_ImportaItens, numbered on from its sequence, in one
 * transaction.
 */
#include "receiving/traceability/U_OrdemRecebimentoDetalheRastreabilidadeAbate.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_NumEdit.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form_design.h"
#include "receiving/traceability/U_OrdemRecebimentoDetalheRastreabilidade.h"

namespace kelda {

// The open instance, if any. The destructor resets it only while it still points at the form being
// destroyed, so another instance's pointer is never cleared.
TF_OrdemRecebimentoDetalheRastreabilidadeAbate* F_OrdemRecebimentoDetalheRastreabilidadeAbate = nullptr;

namespace {

using A = TF_OrdemRecebimentoDetalheRastreabilidadeAbate;

// Height with every panel shown. FormShow subtracts the height of the panel that the type of
// traceability hides.
constexpr int AlturaProjetada = 592;

// Bold navy, used by every looked-up description and by the unit, so read-only values stand apart
// from the editable fields.
inline constexpr TFonteDesenho FonteDescricao{.Estilo = static_cast<unsigned>(TFontStyle::fsBold), .Cor = clNavy};
// The document types the TIPO combo offers, in this order.
inline constexpr const char* TiposDocumento[] = {"NF", "CSN", "GT", "DCPOA"};

// No decimals, because the copy count is a whole number that B_GravaClick truncates to int.
void EditCopias(TNumEdit& edit) {
  edit.SetDecimals(0);
  edit.SetShowSeparator(true);
  edit.SetAlignment(taRightJustify);
}

// The drop-down list style restricts TIPO to the entries of TiposDocumento; free text cannot be
// typed.
void ListaTiposDocumento(TDBComboBox& combo) {
  combo.SetStyle(csDropDownList);
}

// The header's sanitary body is shown beside the row's S.I.F.; every other edit shows the row.
inline constexpr TComponenteDesenho Desenho[] = {
    {.Classe = Membro<&A::DS_Cabecalho>, .Nome = "DS_Cabecalho"},
    {.Classe = Membro<&A::pnlTop>, .Nome = "pnlTop", .Limites = TLimites{0, 37, 560, 50}},
    {.Classe = Membro<&A::lblSequencial>,
     .Nome = "lblSequencial",
     .Pai = "pnlTop",
     .Limites = TLimites{8, 4, 60, 13},
     .Caption = "Sequencia"},
    {.Classe = Membro<&A::DBEdt_Sequencial>,
     .Nome = "DBEdt_Sequencial",
     .Pai = "pnlTop",
     .Limites = TLimites{8, 20, 80, 21},
     .DataField = "SEQUENCIA_ABATE"},
    {.Classe = Membro<&A::lblBanda>,
     .Nome = "lblBanda",
     .Pai = "pnlTop",
     .Limites = TLimites{96, 4, 40, 13},
     .Caption = "Banda"},
    {.Classe = Membro<&A::DBEdt_Banda>,
     .Nome = "DBEdt_Banda",
     .Pai = "pnlTop",
     .Limites = TLimites{96, 20, 40, 21},
     .DataField = "BANDA"},
    {.Classe = Membro<&A::Pnl_GeraCopias>,
     .Nome = "Pnl_GeraCopias",
     .Pai = "pnlTop",
     .Limites = TLimites{300, 14, 250, 30}},
    {.Classe = Membro<&A::lblGerar>,
     .Nome = "lblGerar",
     .Pai = "Pnl_GeraCopias",
     .Limites = TLimites{4, 8, 30, 13},
     .Caption = "Gerar"},
    {.Classe = Membro<&A::DBEdt_GerarCopia>,
     .Nome = "DBEdt_GerarCopia",
     .Pai = "Pnl_GeraCopias",
     .Limites = TLimites{38, 4, 70, 21},
     .Ajuste = Ajusta<TNumEdit, EditCopias>},
    {.Classe = Membro<&A::lblCopias>,
     .Nome = "lblCopias",
     .Pai = "Pnl_GeraCopias",
     .Limites = TLimites{114, 8, 120, 13},
     .Caption = "cópias deste registro"},
    {.Classe = Membro<&A::pnlProduto>, .Nome = "pnlProduto", .Limites = TLimites{0, 87, 560, 90}},
    {.Classe = Membro<&A::lblProduto>,
     .Nome = "lblProduto",
     .Pai = "pnlProduto",
     .Limites = TLimites{8, 4, 50, 13},
     .Caption = "Produto"},
    {.Classe = Membro<&A::DBEdt_CodigoProduto>,
     .Nome = "DBEdt_CodigoProduto",
     .Pai = "pnlProduto",
     .Limites = TLimites{8, 20, 80, 21},
     .DataField = "CODIGO_PRODUTO"},
    {.Classe = Membro<&A::Btn_Produto>,
     .Nome = "Btn_Produto",
     .Pai = "pnlProduto",
     .Limites = TLimites{90, 20, 21, 21}},
    {.Classe = Membro<&A::DBText_DescricaoProduto>,
     .Nome = "DBText_DescricaoProduto",
     .Pai = "pnlProduto",
     .Limites = TLimites{116, 24, 430, 13},
     .Fonte = FonteDescricao,
     .DataField = "DESCRICAO_PRODUTO"},
    {.Classe = Membro<&A::lblOrgaoSanitario>,
     .Nome = "lblOrgaoSanitario",
     .Pai = "pnlProduto",
     .Limites = TLimites{8, 46, 90, 13},
     .Caption = "Órgão Sanitário"},
    {.Classe = Membro<&A::DBEdt_OrgaoSanitario>,
     .Nome = "DBEdt_OrgaoSanitario",
     .Pai = "pnlProduto",
     .Limites = TLimites{8, 62, 60, 21},
     .DataField = "ORGAO_SANITARIO",
     .Enabled = false,
     .ReadOnly = true},
    {.Classe = Membro<&A::DBEdt_Sif>,
     .Nome = "DBEdt_Sif",
     .Pai = "pnlProduto",
     .Limites = TLimites{72, 62, 70, 21},
     .DataField = "SIF",
     .Enabled = false,
     .ReadOnly = true},
    {.Classe = Membro<&A::pnlRastreabAbate>, .Nome = "pnlRastreabAbate", .Limites = TLimites{0, 177, 560, 189}},
    {.Classe = Membro<&A::lblDataAbate>,
     .Nome = "lblDataAbate",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{8, 4, 60, 13},
     .Caption = "Data Abate"},
    {.Classe = Membro<&A::DBEdt_DataAbate>,
     .Nome = "DBEdt_DataAbate",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{8, 20, 90, 21},
     .DataField = "DATA_ABATE"},
    {.Classe = Membro<&A::lblEspecie>,
     .Nome = "lblEspecie",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{8, 46, 50, 13},
     .Caption = "Espécie"},
    {.Classe = Membro<&A::DBEdt_Especie>,
     .Nome = "DBEdt_Especie",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{8, 62, 60, 21},
     .DataField = "ID_ESPECIE"},
    {.Classe = Membro<&A::Btn_Especie>,
     .Nome = "Btn_Especie",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{70, 62, 21, 21}},
    {.Classe = Membro<&A::DBText_Especie>,
     .Nome = "DBText_Especie",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{96, 66, 200, 13},
     .Fonte = FonteDescricao,
     .DataField = "ESPECIE_GADO_DESCRICAO"},
    {.Classe = Membro<&A::lblSexo>,
     .Nome = "lblSexo",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{310, 46, 30, 13},
     .Caption = "Sexo"},
    {.Classe = Membro<&A::DBText_Sexo>,
     .Nome = "DBText_Sexo",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{310, 66, 80, 13},
     .Fonte = FonteDescricao,
     .DataField = "SEXO_DESCRICAO"},
    {.Classe = Membro<&A::lblIdade>,
     .Nome = "lblIdade",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{8, 88, 40, 13},
     .Caption = "Idade"},
    {.Classe = Membro<&A::DBEdt_Idade>,
     .Nome = "DBEdt_Idade",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{8, 104, 60, 21},
     .DataField = "CODIGO_IDADE"},
    {.Classe = Membro<&A::Btn_Idade>,
     .Nome = "Btn_Idade",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{70, 104, 21, 21}},
    {.Classe = Membro<&A::DBText_Idade>,
     .Nome = "DBText_Idade",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{96, 108, 200, 13},
     .Fonte = FonteDescricao,
     .DataField = "IDADE_DESCRICAO"},
    {.Classe = Membro<&A::lblRaca>,
     .Nome = "lblRaca",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{310, 88, 40, 13},
     .Caption = "Raça"},
    {.Classe = Membro<&A::DBEdt_Raca>,
     .Nome = "DBEdt_Raca",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{310, 104, 60, 21},
     .DataField = "CODIGO_RACA"},
    {.Classe = Membro<&A::Btn_Raca>,
     .Nome = "Btn_Raca",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{372, 104, 21, 21}},
    {.Classe = Membro<&A::DBText_Raca>,
     .Nome = "DBText_Raca",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{398, 108, 150, 13},
     .Fonte = FonteDescricao,
     .DataField = "DESCRICAO_RACA"},
    {.Classe = Membro<&A::lblDia>,
     .Nome = "lblDia",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{8, 130, 30, 13},
     .Caption = "DIA"},
    {.Classe = Membro<&A::DBEdt_Dia>,
     .Nome = "DBEdt_Dia",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{8, 146, 120, 21},
     .DataField = "DIA"},
    {.Classe = Membro<&A::lblPh>,
     .Nome = "lblPh",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{140, 130, 30, 13},
     .Caption = "pH"},
    {.Classe = Membro<&A::DBEdt_Ph>,
     .Nome = "DBEdt_Ph",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{140, 146, 60, 21},
     .DataField = "VALOR_PH"},
    {.Classe = Membro<&A::lblMaturacao>,
     .Nome = "lblMaturacao",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{212, 130, 60, 13},
     .Caption = "Maturação"},
    {.Classe = Membro<&A::DBEdt_Maturacao>,
     .Nome = "DBEdt_Maturacao",
     .Pai = "pnlRastreabAbate",
     .Limites = TLimites{212, 146, 60, 21},
     .DataField = "MATURACAO_SANITARIA"},
    {.Classe = Membro<&A::pnlRastreabProduto>, .Nome = "pnlRastreabProduto", .Limites = TLimites{0, 366, 560, 201}},
    {.Classe = Membro<&A::lblDocumento>,
     .Nome = "lblDocumento",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{8, 4, 60, 13},
     .Caption = "Documento"},
    {.Classe = Membro<&A::DBCmb_TipoDocumento>,
     .Nome = "DBCmb_TipoDocumento",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{8, 20, 70, 21},
     .DataField = "TIPO",
     .Linhas = TiposDocumento,
     .Ajuste = Ajusta<TDBComboBox, ListaTiposDocumento>},
    {.Classe = Membro<&A::DBEdt_Documento>,
     .Nome = "DBEdt_Documento",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{82, 20, 120, 21},
     .DataField = "DOCUMENTO"},
    {.Classe = Membro<&A::lblSifProduto>,
     .Nome = "lblSifProduto",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{214, 4, 30, 13},
     .Caption = "SIF"},
    {.Classe = Membro<&A::DBEdt_SifProduto>,
     .Nome = "DBEdt_SifProduto",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{214, 20, 70, 21},
     .DataField = "SIF"},
    {.Classe = Membro<&A::lblDataProducao>,
     .Nome = "lblDataProducao",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{8, 50, 80, 13},
     .Caption = "Data Produção"},
    {.Classe = Membro<&A::DBEdt_DataProducao>,
     .Nome = "DBEdt_DataProducao",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{8, 66, 90, 21},
     .DataField = "DATA_PRODUCAO"},
    {.Classe = Membro<&A::lblDataValidade>,
     .Nome = "lblDataValidade",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{110, 50, 80, 13},
     .Caption = "Data Validade"},
    {.Classe = Membro<&A::DBEdt_DataValidade>,
     .Nome = "DBEdt_DataValidade",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{110, 66, 90, 21},
     .DataField = "DATA_VALIDADE"},
    {.Classe = Membro<&A::lblLote>,
     .Nome = "lblLote",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{214, 50, 30, 13},
     .Caption = "Lote"},
    {.Classe = Membro<&A::DBEdt_Lote>,
     .Nome = "DBEdt_Lote",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{214, 66, 120, 21},
     .DataField = "LOTE"},
    {.Classe = Membro<&A::lblVolumes>,
     .Nome = "lblVolumes",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{8, 96, 50, 13},
     .Caption = "Volumes"},
    {.Classe = Membro<&A::DBEdt_Volumes>,
     .Nome = "DBEdt_Volumes",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{8, 112, 90, 21},
     .DataField = "QUANTIDADE"},
    {.Classe = Membro<&A::lblQuantidade>,
     .Nome = "lblQuantidade",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{110, 96, 60, 13},
     .Caption = "Quantidade"},
    {.Classe = Membro<&A::DBEdt_Quantidade>,
     .Nome = "DBEdt_Quantidade",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{110, 112, 90, 21},
     .DataField = "PESO"},
    {.Classe = Membro<&A::DBText_Unidade>,
     .Nome = "DBText_Unidade",
     .Pai = "pnlRastreabProduto",
     .Limites = TLimites{204, 116, 40, 13},
     .Fonte = FonteDescricao,
     .DataField = "UNIDADE"},
};

// Shared F3 shortcut of the code edits. It clicks the button, so F3 runs exactly the search a
// mouse click would, and a disabled button ignores the key.
void ClicaComF3(TSpeedButton* botao, Word Key) {
  if (Key == VK_F3 && botao->Enabled())
    botao->Click();
}

// A number of the saved row, or null when it has none greater than 0.
Variant PositivoOuNulo(const TField* campo) {
  // Example: a BANDA of 0 or -1 gives null and a BANDA of 2 gives 2.0, so a copy never stores a
  // zero or negative band, S.I.F., breed, pH or maturation.
  return campo->IsNull() || campo->AsFloat() <= 0 ? Variant::Null() : Variant(campo->AsFloat());
}

} // namespace

// Builds the layout, binds the data controls and wires the lookup handlers. Rastreabilidade is
// kept and read again on every show, lookup and save, for its host, flags, dataset and insert
// query.
TF_OrdemRecebimentoDetalheRastreabilidadeAbate::TF_OrdemRecebimentoDetalheRastreabilidadeAbate(
    TComponent* AOwner, TOrdemRecebimentoDetalheRastreabilidade* Rastreabilidade)
    : TF_DetailGrid5(AOwner), FRastreabilidade(Rastreabilidade) {
  SetName("F_OrdemRecebimentoDetalheRastreabilidadeAbate");
  SetCaption("Detalhe Ordem de Recebimento Rastreabilidade de Abate");
  SetWidth(568);
  SetHeight(AlturaProjetada);
  ConstroiDesenho(*this, Desenho);
  // The header dataset is the tab host's, so the sanitary body shown is that of the order the tab
  // is on.
  DS_Cabecalho->SetDataSet(FRastreabilidade->Host().Cabecalho);
  // Binding is done here instead of in the layout table. Each data-aware edit, label and combo
  // gets its source, and any other component falls through all three casts untouched.
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    TDataSource* fonte = c == DBEdt_OrgaoSanitario ? DS_Cabecalho : FRastreabilidade->DS_RastreabilidadeAbate;
    if (auto* edit = dynamic_cast<TDBEdit*>(c))
      edit->SetDataSource(fonte);
    else if (auto* texto = dynamic_cast<TDBText*>(c))
      texto->SetDataSource(fonte);
    else if (auto* combo = dynamic_cast<TDBComboBox*>(c))
      combo->SetDataSource(fonte);
  }
  // Default focus, for slaughter rows that use sequence and band. FormShow moves the focus to the
  // product code when they are not used.
  SetActiveControl(DBEdt_Sequencial);

  // One trio per code (product, species, age, breed): a button that opens the search, an exit
  // handler that validates and fills, and an F3 key that clicks the button.
  Btn_Produto->OnClick = [this](TObject* s) { Btn_ProdutoClick(s); };
  Btn_Especie->OnClick = [this](TObject* s) { Btn_EspecieClick(s); };
  Btn_Idade->OnClick = [this](TObject* s) { Btn_IdadeClick(s); };
  Btn_Raca->OnClick = [this](TObject* s) { Btn_RacaClick(s); };
  DBEdt_CodigoProduto->OnExit = [this](TObject* s) { DBEdt_CodigoProdutoExit(s); };
  DBEdt_Especie->OnExit = [this](TObject* s) { DBEdt_EspecieExit(s); };
  DBEdt_Idade->OnExit = [this](TObject* s) { DBEdt_IdadeExit(s); };
  DBEdt_Raca->OnExit = [this](TObject* s) { DBEdt_RacaExit(s); };
  DBEdt_CodigoProduto->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) {
    DBEdt_CodigoProdutoKeyDown(s, k, sh);
  };
  DBEdt_Especie->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBEdt_EspecieKeyDown(s, k, sh); };
  DBEdt_Idade->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBEdt_IdadeKeyDown(s, k, sh); };
  DBEdt_Raca->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBEdt_RacaKeyDown(s, k, sh); };
}

TF_OrdemRecebimentoDetalheRastreabilidadeAbate::~TF_OrdemRecebimentoDetalheRastreabilidadeAbate() {
  if (F_OrdemRecebimentoDetalheRastreabilidadeAbate == this)
    F_OrdemRecebimentoDetalheRastreabilidadeAbate = nullptr;
}

// Runs on every show, so the layout follows the header's current flags. The base FormShow is
// called last, after the panels and the height are set.
void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::FormShow(TObject* Sender) {
  TDBEdit* const sequencia[] = {DBEdt_Sequencial, DBEdt_Banda, DBEdt_Dia};
  // Without Seq/Banda, the sequence, band and day edits are greyed out. Since the sequence edit is
  // then disabled, the copies panel is hidden further down.
  if (!FRastreabilidade->UtilizaSequenciaPecaBanda()) {
    SetActiveControl(DBEdt_CodigoProduto);
    for (TDBEdit* edit : sequencia) {
      edit->SetEnabled(false);
      edit->SetColor(clBtnFace);
    }
    // Blank text, so the count read by B_GravaClick for a row without sequence is 0 and no copies
    // follow.
    DBEdt_GerarCopia->SetText("");
    DBEdt_GerarCopia->SetColor(clBtnFace);
  } else {
    for (TDBEdit* edit : sequencia) {
      edit->SetEnabled(true);
      edit->SetColor(clWindow);
    }
    // Starts at zero, so a save makes no copies unless the user types a count.
    DBEdt_GerarCopia->SetValue(0);
    DBEdt_GerarCopia->SetColor(clWindow);
    // Only a new row gets the next sequence; editing keeps the row's own. Example: if the order's
    // highest stored sequence is 41, the new row gets 42.
    if (MainTable->State() == dsInsert)
      MainTable->FieldByName("SEQUENCIA_ABATE")
          ->SetAsFloat(FRastreabilidade->RetornaUltimoSequenciaRastreabilidade(
              MainTable->FieldByName("ID_RECEPCAO_PRODUTO")->Value()));
  }
  // The copies panel follows the sequence edit, because copies are numbered on from the row's
  // sequence.
  Pnl_GeraCopias->SetVisible(DBEdt_Sequencial->Enabled());
  // Type "P" shows only the product panel. Any other type, "A" included, shows the top and
  // slaughter panels.
  const bool produto = FRastreabilidade->TipoRastreabilidade() == "P";
  pnlTop->SetVisible(!produto);
  pnlRastreabAbate->SetVisible(!produto);
  pnlRastreabProduto->SetVisible(produto);
  // With the designed heights, a product row gives 592 - 189 = 403 and a slaughter row gives 592 -
  // 201 = 391.
  SetHeight(AlturaProjetada - (produto ? pnlRastreabAbate->Height() : pnlRastreabProduto->Height()));
  TF_DetailGrid5::FormShow(Sender);
}

// GeraCopiasRegistro reads the values back from MainTable after the base save, so the copies
// repeat the row exactly as it was posted.
void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::B_GravaClick(TObject* Sender) {
  // The count is read before the save closes the form; a refused save raises and makes no copy.
  const int copias = static_cast<int>(DBEdt_GerarCopia->Value());
  TF_DetailGrid5::B_GravaClick(Sender);
  if (copias > 0)
    GeraCopiasRegistro(copias, MainTable);
}

// ---- lookups ------------------------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::Pesquisa(TDBEdit* Edit, const std::string& Sql, const char* Campo,
                                                              void (A::*Saida)(TObject*)) {
  // Focus goes to the code edit before the search opens. If the edit cannot take focus, the search
  // still opens.
  if (Edit->CanFocus())
    Edit->SetFocus();
  const Variant escolhido = F_PesquisaGlobal5->Open(Sql, 2, 1, 1, pgStyle::pgWordSearch, "");
  // A cancelled or empty choice, or a row that is not in insert or edit, leaves the field
  // unchanged.
  if (escolhido.IsNullOrEmpty() || !EmEdicao(MainTable))
    return;
  // The chosen code is written, then the edit's exit handler is called directly, so the
  // description and key fill at once, as they would on leaving the edit.
  MainTable->FieldByName(Campo)->SetValue(escolhido);
  (this->*Saida)(Edit);
}

// Warns, puts the focus back and raises a silent abort. The calling exit handler stops at this
// call, and none of its later statements run.
void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::NaoLocalizado(TDBEdit* Edit, const char* Mensagem) {
  MessageDlg(Mensagem, mtWarning, {mbOK});
  if (Edit->CanFocus())
    Edit->SetFocus();
  // Refusing the exit is what keeps the focus on the edit.
  Abort();
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::Btn_ProdutoClick(TObject*) {
  // Passes true only for slaughter orders, which restricts the search list to carcass cuts. The
  // exit check below applies the same filter.
  Pesquisa(DBEdt_CodigoProduto, SqlPesquisaProduto(FRastreabilidade->TipoRastreabilidade() == "A"), "CODIGO_PRODUTO",
           &A::DBEdt_CodigoProdutoExit);
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::Btn_EspecieClick(TObject*) {
  Pesquisa(DBEdt_Especie, SqlPesquisaEspecie, "ID_ESPECIE", &A::DBEdt_EspecieExit);
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::Btn_IdadeClick(TObject*) {
  Pesquisa(DBEdt_Idade, SqlPesquisaIdade, "CODIGO_IDADE", &A::DBEdt_IdadeExit);
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::Btn_RacaClick(TObject*) {
  Pesquisa(DBEdt_Raca, SqlPesquisaRaca, "CODIGO_RACA", &A::DBEdt_RacaExit);
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_CodigoProdutoExit(TObject*) {
  // Outside insert or edit the handler does nothing, so moving through the form never writes to
  // the row.
  if (!EmEdicao(MainTable))
    return;
  const auto campo = [this](const char* nome) { return MainTable->FieldByName(nome); };
  // A blanked code clears the product, and the handler then returns at the null check below.
  if (Trim(DBEdt_CodigoProduto->Text()).empty())
    for (const char* nome : {"CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO", "DESCRICAO_PRODUTO"})
      campo(nome)->Clear();
  if (campo("CODIGO_PRODUTO")->IsNull())
    return;
  const bool abate = FRastreabilidade->TipoRastreabilidade() == "A";
  // For slaughter orders only products with classification CCO are found, matching the search
  // list. Otherwise any product code is accepted.
  const auto produto =
      BuscaRegistro("KELDA_VEN.PRODUTO", "DESCRICAO,SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA", "CODIGO_PRODUTO",
                    abate ? "TIPO_CLASSIFICACAO = 'CCO'" : "", campo("CODIGO_PRODUTO")->Value());
  // An unknown code clears the product and its unit, then raises through NaoLocalizado. The three
  // assignments below are therefore only reached with a record found.
  if (produto == nullptr) {
    for (const char* nome : {"CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO", "DESCRICAO_PRODUTO", "UNIDADE"})
      campo(nome)->Clear();
    NaoLocalizado(DBEdt_CodigoProduto, "Produto Não Localizado ou não Cadastrado!");
  }
  campo("DESCRICAO_PRODUTO")->SetAsString(produto->ParamByName("DESCRICAO")->AsString());
  campo("SEQUENCIAL_PRODUTO")->SetAsString(produto->ParamByName("SEQUENCIAL_PRODUTO")->AsString());
  campo("UNIDADE")->SetAsString(produto->ParamByName("CODIGO_UNIDADE_MEDIDA")->AsString());
}

// Generic exit for species, age and breed. It returns false when the row is not being edited or
// has no code, and true only after a fill. The species exit relies on that result to add the sex
// afterwards.
bool TF_OrdemRecebimentoDetalheRastreabilidadeAbate::SaidaRegistro(TDBEdit* Edit, const TRegistroPesquisa& Registro) {
  if (!EmEdicao(MainTable))
    return false;
  const auto campo = [this](const char* nome) { return MainTable->FieldByName(nome); };
  const auto limpa = [&] {
    for (const char* nome :
         {Registro.CampoCodigo, Registro.CampoChave, Registro.CampoDescricao, Registro.Extras[0], Registro.Extras[1]})
      if (nome != nullptr)
        campo(nome)->Clear();
  };
  // Blank text clears the code as well, so the null check below then returns false.
  if (Trim(Edit->Text()).empty())
    limpa();
  if (campo(Registro.CampoCodigo)->IsNull())
    return false;
  const Variant codigo = campo(Registro.CampoCodigo)->Value();
  // An empty description counts as not found, the same as a code with no row in the table.
  const Variant descricao = BuscaValor(Registro.Tabela, "DESCRICAO", Registro.ColunaCodigo, "", codigo);
  if (descricao.IsNullOrEmpty()) {
    limpa();
    NaoLocalizado(Edit, Registro.Mensagem);
  }
  campo(Registro.CampoDescricao)->SetValue(descricao);
  // Age and breed also store a key (ID_IDADE, ID_RACA), read from the same table row by the same
  // code. Species passes none, because its code is already its ID.
  if (Registro.CampoChave != nullptr)
    campo(Registro.CampoChave)
        ->SetValue(BuscaValor(Registro.Tabela, Registro.CampoChave, Registro.ColunaCodigo, "", codigo));
  return true;
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_EspecieExit(TObject*) {
  static constexpr TRegistroPesquisa Especie{"KELDA_PEC.ESPECIE_GADO",
                                             "ID_ESPECIE",
                                             "ID_ESPECIE_GADO",
                                             "ESPECIE_GADO_DESCRICAO",
                                             nullptr,
                                             {"SEXO_DESCRICAO", "SEXO"},
                                             "Espécie Não Localizado ou não Cadastrado!"};
  // The sex is the species': it is cleared with it and filled from it.
  if (!SaidaRegistro(DBEdt_Especie, Especie))
    return;
  // Reads both SEXO and its decoded label by the species code just validated, with the same
  // decoding as the species search list.
  const Variant chave = MainTable->FieldByName("ID_ESPECIE")->Value();
  MainTable->FieldByName("SEXO")->SetValue(BuscaValor(Especie.Tabela, "SEXO", Especie.ColunaCodigo, "", chave));
  MainTable->FieldByName("SEXO_DESCRICAO")
      ->SetValue(BuscaValor(Especie.Tabela, "DECODE(SEXO,'F','FEMEA','MACHO')SEXO", Especie.ColunaCodigo, "", chave));
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_IdadeExit(TObject*) {
  // The age code is both the row's field and the table's column. The key it fills, ID_IDADE, is
  // what a copy stores.
  SaidaRegistro(DBEdt_Idade, {"KELDA_PEC.IDADE",
                              "CODIGO_IDADE",
                              "CODIGO_IDADE",
                              "IDADE_DESCRICAO",
                              "ID_IDADE",
                              {},
                              "Idade Não Localizado ou não Cadastrado!"});
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_RacaExit(TObject*) {
  // The breed key it fills, ID_RACA, is what a copy stores; the breed code and description are not
  // passed to the insert.
  SaidaRegistro(DBEdt_Raca, {"KELDA_PEC.RACA",
                             "CODIGO_RACA",
                             "CODIGO_RACA",
                             "DESCRICAO_RACA",
                             "ID_RACA",
                             {},
                             "Raça Não Localizado ou não Cadastrado!"});
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_CodigoProdutoKeyDown(TObject*, Word& Key, TShiftState) {
  ClicaComF3(Btn_Produto, Key);
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_EspecieKeyDown(TObject*, Word& Key, TShiftState) {
  ClicaComF3(Btn_Especie, Key);
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_IdadeKeyDown(TObject*, Word& Key, TShiftState) {
  ClicaComF3(Btn_Idade, Key);
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_RacaKeyDown(TObject*, Word& Key, TShiftState) {
  ClicaComF3(Btn_Raca, Key);
}

// ---- copies -------------------------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::GeraCopiasRegistro(int Copias, TQuery* Rastreabilidade) {
  // Inserts Copias clones of the current row of Rastreabilidade. Every parameter of the tab's
  // insert query is set once before the loop; only the sequence and the new ID change per copy.
  const auto campo = [Rastreabilidade](const char* nome) { return Rastreabilidade->FieldByName(nome); };
  // A null sequence reads as 0. That skips the duplicate check and makes every copy store a null
  // sequence.
  const double sequencia = campo("SEQUENCIA_ABATE")->IsNull() ? 0 : campo("SEQUENCIA_ABATE")->AsFloat();
  const Variant banda = PositivoOuNulo(campo("BANDA"));
  const Variant recepcao = campo("ID_RECEPCAO_PRODUTO")->Value();

  // A piece is its sequence and band: a copy must not take one the order already holds.
  if (sequencia > 0) {
    // Example: sequence 10 with 3 copies checks 11 to 13 in the same band. NVL makes a null band
    // match a null or zero stored band, and MIN reports the lowest clashing sequence.
    auto existente =
        NovaConsulta({"SELECT MIN(SEQUENCIA_ABATE) SEQUENCIA_ABATE", "  FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO",
                      " WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO",
                      "   AND SEQUENCIA_ABATE BETWEEN :PRIMEIRA AND :ULTIMA", "   AND NVL(BANDA, 0) = NVL(:BANDA, 0)"});
    existente->ParamByName("ID_RECEPCAO_PRODUTO")->SetValue(recepcao);
    existente->ParamByName("PRIMEIRA")->SetAsFloat(sequencia + 1);
    existente->ParamByName("ULTIMA")->SetAsFloat(sequencia + Copias);
    existente->ParamByName("BANDA")->SetValue(banda);
    existente->Open();
    if (!existente->FieldByName("SEQUENCIA_ABATE")->IsNull()) {
      MessageDlg("A sequência " + existente->FieldByName("SEQUENCIA_ABATE")->AsString() +
                     " já existe nesta ordem de recebimento. Nenhuma cópia foi gerada.",
                 mtError, {mbOK});
      // Abort leaves before any insert, so a clash produces no copies at all.
      Abort();
    }
  }

  // Q_ImportaItens is the tab's query, which the spreadsheet import also fills. Its parameters
  // keep whatever values were set last.
  TQuery* insercao = FRastreabilidade->Q_ImportaItens;
  const auto parametro = [insercao](const char* nome, const Variant& valor) {
    insercao->ParamByName(nome)->SetValue(valor);
  };
  parametro("BANDA", banda);
  // Zero or negative values in these fields are passed as null.
  for (const char* nome : {"SIF", "ID_RACA", "VALOR_PH", "MATURACAO_SANITARIA"})
    parametro(nome, PositivoOuNulo(campo(nome)));
  parametro("SEQUENCIAL_PRODUTO",
            campo("SEQUENCIAL_PRODUTO")->IsNull() ? Variant::Null() : Variant(campo("SEQUENCIAL_PRODUTO")->AsFloat()));
  // The type is set before the value, so a null date still binds as a date-time.
  insercao->ParamByName("DATA_ABATE")->SetDataType(ftDateTime);
  parametro("DATA_ABATE",
            campo("DATA_ABATE")->IsNull() ? Variant::Null() : Variant::FromDateTime(campo("DATA_ABATE")->AsDateTime()));
  parametro("ID_ESPECIE", campo("ID_ESPECIE")->Value());
  parametro("ID_IDADE", campo("ID_IDADE")->Value());
  parametro("SEXO", campo("SEXO")->IsNull() ? Variant::Null() : Variant(campo("SEXO")->AsString()));
  // Day and disqualification reason are not carried over, and every copy gets ORIGEM "M".
  parametro("DIA", Variant::Null());
  parametro("MOTIVO_DESCLASSIFICACAO", Variant::Null());
  parametro("ID_RECEPCAO_PRODUTO", recepcao);
  parametro("ORIGEM", Variant("M"));

  TDatabase* banco = insercao->Database();
  // An already open transaction is joined. Only a transaction opened here is committed or rolled
  // back here.
  const bool propria = !banco->InTransaction();
  if (propria)
    banco->StartTransaction();
  // All copies go in as one unit. If an insert fails, the undo lambda rolls back the earlier
  // inserts when the transaction is this method's own.
  UndoOnFailure(
      [&] {
        for (int i = 1; i <= Copias; ++i) {
          // Example: sequence 10 with 3 copies gives 11, 12 and 13. Each copy takes a fresh ID
          // from SQ_RECEPCAO_ITEM_RASTREADO.
          parametro("SEQUENCIA_ABATE", sequencia <= 0 ? Variant::Null() : Variant(sequencia + i));
          parametro("ID_RECEPCAO_ITEM_RASTREADO", Variant(ProximoSequencial("KELDA_PCP.SQ_RECEPCAO_ITEM_RASTREADO")));
          insercao->ExecSQL();
        }
        if (propria)
          banco->Commit();
      },
      [&] {
        // InTransaction is checked again because the transaction may already be closed by the time
        // the failure is handled.
        if (propria && banco->InTransaction())
          banco->Rollback();
      });
}

} // namespace kelda
