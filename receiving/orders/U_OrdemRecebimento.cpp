/*
 * The list form of receiving orders builds its controls from the Desenho table, then lists orders
 * from MainTable filtered by the chosen company, a period and four situation boxes. New, change
 * and delete go through ExecutaDetalhe, which opens the detail form on MainTable and reopens the
 * list when it is done. MainTableBeforeOpen records the company actually listed in EmpresaListada,
 * which also decides whether a new order may be made. Orders of type "D" carry a returns record in
 * Q_DevolucaoFisica, a cached dataset whose edits are applied right after each post or delete. The
 * header's post and delete keep that record in step.
 */
#include "receiving/orders/U_OrdemRecebimento.h"

#include "framework/C_DetailGrid5.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/grid/cxgrid.h"
#include "platform/grid/cxstyles.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form_design.h"
#include "platform/vcl/mask.h"
#include "platform/vcl/menus.h"
#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"
#include "receiving/orders/U_OrdemRecebimentoSql.h"

#include <set>
#include <string>

namespace kelda {

// The latest list made by the export; the destructor clears it only while it still points at that
// instance.
TF_OrdemRecebimento* F_OrdemRecebimento = nullptr;

namespace {

using namespace ordem_recebimento;
using F = TF_OrdemRecebimento;

// The grid's bands and columns, in the order the list shows them.
struct TBandaLista {
  // Band header text, also the key CorBanda looks colors up by.
  const char* Caption;
  TColor Cor;
  TColor CorTexto;
};
// The position in this table is the band index that ColunasLista refers to: 0 for the order, 1 for
// closing, 2 for finalization.
inline constexpr TBandaLista BandasLista[] = {
    {"Ordem de Recebimento", 12369084, clWindowText},
    {"Encerramento", 14573611, clWhite},
    {"Finalização", 4488248, clWhite},
};

// Banda indexes BandasLista; Campo is both the dataset field shown and the suffix of the column's
// component name.
struct TColunaLista {
  int Banda;
  const char* Caption;
  const char* Campo;
};
// Columns are created in this order, each in the band its index names.
inline constexpr TColunaLista ColunasLista[] = {
    {0, "Número", "ID_RECEPCAO_PRODUTO"},
    {0, "Origem", "DESC_ORIGEM"},
    {0, "Data", "DATA_RECEPCAO"},
    {0, "Entidade", "CODIGO_ENTIDADE"},
    {0, "Razão Social", "NOME_ENTIDADE"},
    {0, "Documento", "DOCUMENTO"},
    {0, "Série", "SERIE"},
    {0, "Tipo", "DESCRICAO_TIPO_RECEPCAO"},
    {0, "Forma Entrada", "DESCRICAO_FORMA_ENTRADA"},
    {0, "Transportadora", "RAZAO_SOCIAL_TRANSPORTADORA"},
    {0, "Placa", "PLACA_VEICULO"},
    {0, "Situação", "SITUACAO"},
    {1, "Data", "DATA_ENCERRAMENTO"},
    {1, "Usuário", "USUARIO_ENCERRAMENTO"},
    {2, "Data", "DATA_FECHAMENTO_NFE"},
    {2, "Usuário", "USUARIO_FECHAMENTO_NFE"},
};

// Background of odd rows; even rows are white.
constexpr TColor CorLinhaAlternada = 15593713;

// Runs as the Ajuste of the View_OrdemRecebimento entry. The view's owner must be this form, since
// the dynamic_cast to a reference throws on any other owner. The list is read-only; the detail
// form does all editing.
void MontaGrade(TcxGridDBBandedTableView& view) {
  auto& form = dynamic_cast<F&>(*view.Owner());
  form.Grid_OrdemRecebimento->AddLevel(&view);
  view.DataController().SetDataSource(form.DS_MainTable);
  view.OptionsData().Editing = false;
  view.OptionsData().Inserting = false;
  view.OptionsData().Deleting = false;
  view.OptionsView().GroupByBox = false;
  // Bands are added before columns because each column is placed by its band's index.
  for (const TBandaLista& banda : BandasLista) {
    TcxGridBand& b = view.AddBand(banda.Caption);
    b.Color = banda.Cor;
    b.TextColor = banda.CorTexto;
  }
  for (const TColunaLista& coluna : ColunasLista) {
    TcxGridDBBandedColumn* c = view.CreateColumn(coluna.Banda);
    // For example, the field SERIE gives the column name "View_OrdemRecebimentoSERIE".
    c->SetName(std::string("View_OrdemRecebimento") + coluna.Campo);
    c->SetCaption(coluna.Caption);
    c->SetFieldName(coluna.Campo);
  }
  // The repository is owned by the form, so it is freed with it.
  auto* estilos = new TcxStyleRepository(&form);
  estilos->SetName("cxStyleRepository1");
  TcxStyle* par = estilos->CreateStyle("cxStyleLinhaPar");
  par->SetColor(clWhite);
  TcxStyle* impar = estilos->CreateStyle("cxStyleLinhaImpar");
  impar->SetColor(CorLinhaAlternada);
  view.Styles().ContentEven = par;
  view.Styles().ContentOdd = impar;
}

// Runs as the Ajuste of cbEmpresas. The key is CODIGO_EMPRESA, which EmpresaSelecionada reads back
// as the combo's KeyValue. The text shown is the company's RAZAO_SOCIAL.
void ListaEmpresas(TDBLookupComboBox& combo) {
  auto& form = dynamic_cast<F&>(*combo.Owner());
  combo.SetListSource(form.DS_Empresa);
  combo.SetKeyField("CODIGO_EMPRESA");
  combo.SetListField("RAZAO_SOCIAL");
}

// The first two entries name no class: they only give MainTable its SQL and hide B_Print. Other
// entries link to each other by name, such as DS_Empresa to Q_Empresa and every filter control to
// pnlFiltro. All four situation boxes start checked, so the first list shows every situation.
inline constexpr TComponenteDesenho Desenho[] = {
    {.Nome = "MainTable", .Linhas = SqlMainTable},
    {.Nome = "B_Print", .Visible = false},
    {.Classe = Membro<&F::Q_Empresa>, .Nome = "Q_Empresa", .DatabaseName = "Data_Base", .Linhas = SqlEmpresa},
    {.Classe = Membro<&F::DS_Empresa>, .Nome = "DS_Empresa", .DataSet = "Q_Empresa"},
    {.Classe = Membro<&F::Q_Parametros>, .Nome = "Q_Parametros", .DatabaseName = "Data_Base", .Linhas = SqlParametros},
    {.Classe = Membro<&F::Q_ParametroMateriais>,
     .Nome = "Q_ParametroMateriais",
     .DatabaseName = "Data_Base",
     .Linhas = SqlParametroMateriais},
    {.Classe = Membro<&F::Q_NotaEntradaParametro>,
     .Nome = "Q_NotaEntradaParametro",
     .DatabaseName = "Data_Base",
     .Linhas = SqlNotaEntradaParametro},
    {.Classe = Membro<&F::Q_DevolucaoFisica>,
     .Nome = "Q_DevolucaoFisica",
     .DatabaseName = "Data_Base",
     .Linhas = SqlDevolucaoFisica},
    {.Classe = Membro<&F::UPD_DevolucaoFisica>, .Nome = "UPD_DevolucaoFisica"},
    {.Classe = Membro<&F::DS_DevolucaoFisica>, .Nome = "DS_DevolucaoFisica", .DataSet = "Q_DevolucaoFisica"},
    {.Classe = Membro<&F::pnlFiltro>, .Nome = "pnlFiltro", .Limites = TLimites{0, 37, 1000, 49}},
    {.Classe = Membro<&F::lblEmpresa>,
     .Nome = "lblEmpresa",
     .Pai = "pnlFiltro",
     .Limites = TLimites{8, 4, 45, 13},
     .Caption = "Empresa"},
    {.Classe = Membro<&F::cbEmpresas>,
     .Nome = "cbEmpresas",
     .Pai = "pnlFiltro",
     .Limites = TLimites{8, 20, 300, 21},
     .Ajuste = Ajusta<TDBLookupComboBox, ListaEmpresas>},
    {.Classe = Membro<&F::lblPeriodo>,
     .Nome = "lblPeriodo",
     .Pai = "pnlFiltro",
     .Limites = TLimites{316, 4, 40, 13},
     .Caption = "Período"},
    {.Classe = Membro<&F::EdtDataInicio>,
     .Nome = "EdtDataInicio",
     .Pai = "pnlFiltro",
     .Limites = TLimites{316, 20, 85, 21}},
    {.Classe = Membro<&F::lblA>,
     .Nome = "lblA",
     .Pai = "pnlFiltro",
     .Limites = TLimites{405, 24, 8, 13},
     .Caption = "a"},
    {.Classe = Membro<&F::EdtDataFinal>,
     .Nome = "EdtDataFinal",
     .Pai = "pnlFiltro",
     .Limites = TLimites{416, 20, 85, 21}},
    {.Classe = Membro<&F::CbAbertos>,
     .Nome = "CbAbertos",
     .Pai = "pnlFiltro",
     .Limites = TLimites{512, 4, 70, 17},
     .Caption = "Abertos",
     .Checked = true},
    {.Classe = Membro<&F::cbLiberadas>,
     .Nome = "cbLiberadas",
     .Pai = "pnlFiltro",
     .Limites = TLimites{512, 24, 70, 17},
     .Caption = "Liberadas",
     .Checked = true},
    {.Classe = Membro<&F::CbEncerrada>,
     .Nome = "CbEncerrada",
     .Pai = "pnlFiltro",
     .Limites = TLimites{590, 4, 130, 17},
     .Caption = "Recepção Encerrada",
     .Checked = true},
    {.Classe = Membro<&F::CbFinalizada>,
     .Nome = "CbFinalizada",
     .Pai = "pnlFiltro",
     .Limites = TLimites{590, 24, 130, 17},
     .Caption = "Finalizadas",
     .Checked = true},
    {.Classe = Membro<&F::Grid_OrdemRecebimento>,
     .Nome = "Grid_OrdemRecebimento",
     .Limites = TLimites{0, 86, 1000, 480}},
    {.Classe = Membro<&F::View_OrdemRecebimento>,
     .Nome = "View_OrdemRecebimento",
     .Ajuste = Ajusta<TcxGridDBBandedTableView, MontaGrade>},
};

// The update statements of a cached dataset from its column list.
void EscreveAtualizacoes(TUpdateSQL& atualizacao, const std::string& tabela, const std::string& chave,
                         std::span<const TColunaCabecalho> colunas) {
  // Builds all three statements in one pass. For example, table T, key K, column X, and column Y
  // marked SoNaInclusao give "UPDATE T SET X = :X WHERE K = :OLD_K", "INSERT INTO T (X, Y) VALUES
  // (:X, :Y)" and "DELETE FROM T WHERE K = :OLD_K".
  std::string sets, nomes, valores;
  for (const TColunaCabecalho& c : colunas) {
    // A column with a Valor writes that text in place of its ":COLUNA" parameter, in both the
    // insert and the update.
    const std::string valor = c.Valor != nullptr ? c.Valor : std::string(":") + c.Coluna;
    nomes += (nomes.empty() ? "" : ", ") + std::string(c.Coluna);
    valores += (valores.empty() ? "" : ", ") + valor;
    // SoNaInclusao columns appear in the INSERT but never in the SET list.
    if (!c.SoNaInclusao)
      sets += (sets.empty() ? "" : ",\n       ") + std::string(c.Coluna) + " = " + valor;
  }
  // The key is matched on its old value, so a row is still found after its key changes in the
  // cache.
  atualizacao.ModifySQL()->SetText("UPDATE " + tabela + "\n   SET " + sets + "\n WHERE " + chave + " = :OLD_" + chave);
  atualizacao.InsertSQL()->SetText("INSERT INTO " + tabela + " (" + nomes + ")\nVALUES (" + valores + ")");
  atualizacao.DeleteSQL()->SetText("DELETE FROM " + tabela + " WHERE " + chave + " = :OLD_" + chave);
}

// Each name becomes a column with only Coluna given.
std::vector<TColunaCabecalho> ColunasSimples(std::span<const char* const> nomes) {
  std::vector<TColunaCabecalho> colunas;
  for (const char* nome : nomes)
    colunas.push_back({nome});
  return colunas;
}

// The text of a period edit as a date; the fallback when it is not one.
TDateTime DataPeriodo(const TDateEdit& edit, TDateTime padrao) {
  // An empty or unreadable edit gives the fallback. For example, a blank start date lists from
  // today minus 30.
  TDateTime data = 0;
  return TryStrToDate(edit.Text(), data) ? data : padrao;
}

// What the clerk reads when the user may not work in the company: its code as the ERP keeps it.
std::string SemPermissao(const Variant& empresa) {
  // FormatFloat with "0" prints the code without decimals: 12.0 becomes "12".
  return "O usuário não tem permissão para a empresa " + FormatFloat("0", empresa.AsFloat());
}

// Every call ends in Abort, so the caller never goes past a failed check. Focus moves only when
// the edit can take it.
[[noreturn]] void AvisoPeriodo(const std::string& texto, TDateEdit* foco) {
  MessageDlg(texto, mtWarning, {mbOK});
  if (foco->CanFocus())
    foco->SetFocus();
  Abort();
}

} // namespace

TF_OrdemRecebimento::TF_OrdemRecebimento(TComponent* AOwner) : TF_EntryGrid5(AOwner) {
  // Each call of the export creates another list beside the ones still open: the later ones take the name
  // with the first number free, as a form file read twice under one owner does. The names taken are gathered in one
  // pass, so that the 1 500th list kept is named as fast as the second.
  std::string nome = "F_OrdemRecebimento";
  // Names are compared in upper case, and StartsText matches the prefix without regard to case.
  std::set<std::string> tomados;
  for (int i = 0; AOwner != nullptr && i < AOwner->ComponentCount(); ++i)
    if (const std::string& outro = AOwner->Components(i)->Name(); StartsText(nome, outro))
      tomados.insert(UpperCase(outro));
  // For example, with "F_OrdemRecebimento" and "F_OrdemRecebimento_1" both taken, n climbs to 2
  // and the new form becomes "F_OrdemRecebimento_2".
  for (int n = 1; tomados.count(UpperCase(nome)) > 0; ++n)
    nome = "F_OrdemRecebimento_" + std::to_string(n);
  SetName(nome);
  SetCaption("Ordem de Recebimento");
  SetWidth(1000);
  SetHeight(600);
  // The members used from here on, such as cbEmpresas, Q_DevolucaoFisica and UPD_DevolucaoFisica,
  // come from this call, so it must come first.
  ConstroiDesenho(*this, Desenho);
  Imprime1->SetVisible(false);
  // Points the base grid form at this view.
  cxGridBandTV = View_OrdemRecebimento;
  // The header's statements come from ColunasCabecalho, so inclusion-only columns and fixed values
  // apply to it.
  EscreveAtualizacoes(*UPD_MainTable, "KELDA_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO", ColunasCabecalho);
  // The returns record holds its changes in a cache, which Q_DevolucaoFisicaAfterPost and
  // AfterDelete apply at once.
  Q_DevolucaoFisica->SetCachedUpdates(true);
  Q_DevolucaoFisica->SetUpdateObject(UPD_DevolucaoFisica);
  EscreveAtualizacoes(*UPD_DevolucaoFisica, "KELDA_VEN.LOTE_DEVOLUCAO", "ID_LOTE_DEVOLUCAO",
                      ColunasSimples(ColunasDevolucao));

  B_Novo->OnClick = [this](TObject* Sender) { B_NovoClick(Sender); };
  // Ticking or clearing any situation box reopens the list with the new filter.
  for (TCheckBox* caixa : {CbAbertos, cbLiberadas, CbEncerrada, CbFinalizada})
    caixa->OnClick = [this](TObject* Sender) { AtualizaSituacao(Sender); };
  cbEmpresas->OnCloseUp = [this](TObject* Sender) { cbEmpresasCloseUp(Sender); };
  View_OrdemRecebimento->OnDblClick = [this](TObject* Sender) { View_OrdemRecebimentoDblClick(Sender); };
  MainTable->BeforeOpen = [this](TDataSet* DataSet) { MainTableBeforeOpen(DataSet); };
  MainTable->AfterInsert = [this](TDataSet* DataSet) { MainTableAfterInsert(DataSet); };
  MainTable->BeforePost = [this](TDataSet* DataSet) { MainTableBeforePost(DataSet); };
  MainTable->BeforeDelete = [this](TDataSet* DataSet) { MainTableBeforeDelete(DataSet); };
  MainTable->BeforeClose = [this](TDataSet* DataSet) { MainTableBeforeClose(DataSet); };
  Q_Parametros->BeforeOpen = [this](TDataSet* DataSet) { Q_ParametrosBeforeOpen(DataSet); };
  Q_NotaEntradaParametro->BeforeOpen = [this](TDataSet* DataSet) { Q_NotaEntradaParametroBeforeOpen(DataSet); };
  Q_DevolucaoFisica->AfterOpen = [this](TDataSet* DataSet) { Q_DevolucaoFisicaAfterOpen(DataSet); };
  Q_DevolucaoFisica->AfterInsert = [this](TDataSet* DataSet) { Q_DevolucaoFisicaAfterInsert(DataSet); };
  Q_DevolucaoFisica->AfterPost = [this](TDataSet* DataSet) { Q_DevolucaoFisicaAfterPost(DataSet); };
  Q_DevolucaoFisica->BeforeDelete = [this](TDataSet* DataSet) { Q_DevolucaoFisicaBeforeDelete(DataSet); };
  Q_DevolucaoFisica->AfterDelete = [this](TDataSet* DataSet) { Q_DevolucaoFisicaAfterDelete(DataSet); };
}

// A list made later and still open keeps the global pointer to itself.
TF_OrdemRecebimento::~TF_OrdemRecebimento() {
  if (F_OrdemRecebimento == this)
    F_OrdemRecebimento = nullptr;
}

// Null while the combo shows no company.
Variant TF_OrdemRecebimento::EmpresaSelecionada() const {
  return cbEmpresas->KeyValue();
}

// An empty company gets the "required" message and any other refused company gets the permission
// message. Either way Abort stops the caller.
void TF_OrdemRecebimento::VerificaPermissaoEmpresa(const Variant& Empresa) {
  if (EmpresaPermitida(Empresa))
    return;
  MessageDlg(Empresa.IsNullOrEmpty() ? std::string("O campo Empresa é obrigatório. Por favor, verifique!")
                                     : SemPermissao(Empresa),
             mtError, {mbOK});
  Abort();
}

// Gives 0 while the query is closed or has no row, so callers need not test for either. For
// example, this happens after MainTableBeforeClose.
int TF_OrdemRecebimento::Parametro(const char* coluna) const {
  if (!Q_Parametros->Active() || Q_Parametros->IsEmpty())
    return 0;
  return Q_Parametros->FieldByName(coluna)->AsInteger();
}

int TF_OrdemRecebimento::ParametroMaterial(const char* coluna) const {
  if (!Q_ParametroMateriais->Active() || Q_ParametroMateriais->IsEmpty())
    return 0;
  return Q_ParametroMateriais->FieldByName(coluna)->AsInteger();
}

// ---- the list ---------------------------------------------------------------------------------------------

void TF_OrdemRecebimento::FormShow(TObject* Sender) {
  // The period defaults to the last 30 days, ending today.
  EdtDataInicio->SetDate(Date() - 30);
  EdtDataFinal->SetDate(Date());
  // Q_Empresa must be open before Locate can search it.
  Q_Empresa->Open();
  // The list opens on the session's company where the box offers it, else on none: it then lists nothing and says
  // why.
  const Variant atual = EmpresaAtual();
  // The session's company is used only if the lookup's own list holds it.
  const bool oferecida = !atual.IsNullOrEmpty() && Q_Empresa->Locate("CODIGO_EMPRESA", atual);
  cbEmpresas->SetKeyValue(oferecida ? atual : Variant::Null());
  TF_EntryGrid5::FormShow(Sender);
  codigoPaisEmpresa = LeConfiguracao("CODIGO_PAIS_EMPRESA");
  // The warning comes only after the form is set up, and only when a company existed and was
  // refused.
  if (!atual.IsNullOrEmpty() && !oferecida)
    MessageDlg(SemPermissao(atual), mtWarning, {mbOK});
}

// The base search runs first. Each failed check aborts through AvisoPeriodo, so the list is
// reopened only on a valid period. For example, a start of 10/05 with an end of 01/05 warns and
// focuses the start.
void TF_OrdemRecebimento::B_LocalizaClick(TObject* Sender) {
  TF_EntryGrid5::B_LocalizaClick(Sender);
  TDateTime inicio = 0;
  TDateTime fim = 0;
  if (!TryStrToDate(EdtDataInicio->Text(), inicio))
    AvisoPeriodo("Data Início do Período deve ser informada. Por favor, verifique!", EdtDataInicio);
  if (!TryStrToDate(EdtDataFinal->Text(), fim))
    AvisoPeriodo("Data Final do Período deve ser informada. Por favor, verifique!", EdtDataFinal);
  if (fim < inicio)
    AvisoPeriodo("Data Início do Período deverá ser menor ou igual a Data Final. Por favor, verifique!", EdtDataInicio);
  ReabreLista();
}

// Q_NotaEntradaParametro is reopened first, because MainTableAfterOpen reads its mask for the
// company now chosen.
void TF_OrdemRecebimento::ReabreLista() {
  Q_NotaEntradaParametro->Close();
  Q_NotaEntradaParametro->Open();
  MainTable->Close();
  MainTable->Open();
}

void TF_OrdemRecebimento::AtualizaSituacao(TObject*) {
  ReabreLista();
}

void TF_OrdemRecebimento::cbEmpresasCloseUp(TObject*) {
  ReabreLista();
}

void TF_OrdemRecebimento::MainTableBeforeOpen(TDataSet*) {
  const TDateTime hoje = Date();
  // Only a company the user may work in now is listed: one the box holds that the ERP no longer allows (a right
  // revoked since the box was read, a key set by code) lists nothing, and the list says why.
  EmpresaListada = EmpresaSelecionada();
  // EmpresaListada left Null both lists nothing and disables a new order in Ativa_Desativa_Botoes.
  if (!EmpresaListada.IsNullOrEmpty() && !EmpresaPermitida(EmpresaListada)) {
    MessageDlg(SemPermissao(EmpresaListada), mtWarning, {mbOK});
    EmpresaListada = Variant::Null();
  }
  DefineParametro(*MainTable, "codigo_empresa", EmpresaListada);
  // Each box goes to the query as 1 when checked and 0 when not.
  DefineParametro(*MainTable, "abertos", Variant(CbAbertos->Checked() ? 1 : 0));
  DefineParametro(*MainTable, "encerrados", Variant(CbEncerrada->Checked() ? 1 : 0));
  DefineParametro(*MainTable, "finalizados", Variant(CbFinalizada->Checked() ? 1 : 0));
  DefineParametro(*MainTable, "liberadas", Variant(cbLiberadas->Checked() ? 1 : 0));
  // The list is also reopened by the boxes and the combo, which skip B_LocalizaClick's checks.
  // Here an unreadable date falls back to the default period instead.
  MainTable->ParamByName("data_inicial")->SetAsDateTime(DataPeriodo(*EdtDataInicio, hoje - 30));
  MainTable->ParamByName("data_final")->SetAsDateTime(DataPeriodo(*EdtDataFinal, hoje));
}

void TF_OrdemRecebimento::MainTableAfterOpen(TDataSet* DataSet) {
  TF_EntryGrid5::MainTableAfterOpen(DataSet);
  MainTable->FieldByName("DATA_ENCERRAMENTO")->SetDisplayFormat("dd/mm/yyyy");
  MainTable->FieldByName("DATA_FECHAMENTO_NFE")->SetDisplayFormat("dd/mm/yyyy");
  // With no country code, or with any code other than this one, the access key gets a fixed mask.
  // With this code, the document fields take the company's mask.
  if (codigoPaisEmpresa.IsNullOrEmpty() || codigoPaisEmpresa.AsFloat() != 5860) {
    MainTable->FieldByName("CHAVE_ACESSO_NFE")
        ->SetEditMask("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_");
  } else {
    // With no parameter row the mask is empty.
    const std::string mascara = Q_NotaEntradaParametro->Active() && !Q_NotaEntradaParametro->IsEmpty()
                                    ? Q_NotaEntradaParametro->FieldByName("MASCARA_NUMERO_DOCUMENTO")->AsString()
                                    : std::string();
    MainTable->FieldByName("NUMERO_NOTA_ENTRADA")->SetDisplayFormat(mascara);
    MainTable->FieldByName("DOCUMENTO")->SetDisplayFormat(mascara);
    MainTable->FieldByName("NUMERO_NOTA_ENTRADA")->SetEditMask(mascara);
  }
  // Parameters are reread for the company now chosen. Q_Parametros gets the company in its
  // BeforeOpen, while Q_ParametroMateriais gets it here.
  Q_Parametros->Close();
  Q_Parametros->Open();
  Q_ParametroMateriais->Close();
  Q_ParametroMateriais->ParamByName("CODIGO_EMPRESA")->SetValue(EmpresaSelecionada());
  Q_ParametroMateriais->Open();
}

// A new order takes the company listed: without one, there is none to make.
void TF_OrdemRecebimento::Ativa_Desativa_Botoes() {
  // The base enables the buttons first; this override can only disable them.
  TF_EntryGrid5::Ativa_Desativa_Botoes();
  if (EmpresaListada.IsNullOrEmpty()) {
    B_Novo->SetEnabled(false);
    Novo1->SetEnabled(false);
  }
}

// While the list is closed, Parametro returns 0.
void TF_OrdemRecebimento::MainTableBeforeClose(TDataSet*) {
  Q_Parametros->Close();
}

void TF_OrdemRecebimento::Q_ParametrosBeforeOpen(TDataSet*) {
  Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetValue(EmpresaSelecionada());
}

void TF_OrdemRecebimento::Q_NotaEntradaParametroBeforeOpen(TDataSet*) {
  Q_NotaEntradaParametro->ParamByName("CODIGO_EMPRESA")->SetValue(EmpresaSelecionada());
}

// ---- the detail form's road -------------------------------------------------------------------------------

void TF_OrdemRecebimento::ExecutaDetalhe(Operacao operacao) {
  // The company of the order acted on (a new one's: the company chosen), as the ERP allows it now.
  if (operacao == Operacao::Novo)
    VerificaPermissaoEmpresa(EmpresaSelecionada());
  else if (MainTable->Active() && !MainTable->IsEmpty())
    VerificaPermissaoEmpresa(MainTable->FieldByName("CODIGO_EMPRESA")->Value());
  // The detail form is owned by this list and also receives the list itself.
  F_OrdemRecebimentoDetalhe = Create<TF_OrdemRecebimentoDetalhe>(this, *this);
  // The global pointer is cleared before the form is freed. The list is then reopened through
  // B_LocalizaClick, which can itself abort on a bad period.
  auto encerra = [this] {
    TF_OrdemRecebimentoDetalhe* detalhe = F_OrdemRecebimentoDetalhe;
    F_OrdemRecebimentoDetalhe = nullptr;
    FreeAndNil(detalhe);
    B_LocalizaClick(this);
  };
  try {
    // An edit left open on MainTable is cancelled before the detail form takes the dataset.
    if (EmEdicao(MainTable))
      MainTable->Cancel();
    switch (operacao) {
    case Operacao::Novo:
      F_OrdemRecebimentoDetalhe->NovoRegistro(MainTable);
      break;
    case Operacao::Altera:
      F_OrdemRecebimentoDetalhe->AlteraRegistro(MainTable);
      break;
    case Operacao::Exclui:
      F_OrdemRecebimentoDetalhe->ExcluiRegistro(MainTable, true, 0);
      break;
    }
  } catch (...) {
    encerra();
    throw;
  }
  encerra();
}

void TF_OrdemRecebimento::B_NovoClick(TObject*) {
  ExecutaDetalhe(Operacao::Novo);
}

void TF_OrdemRecebimento::B_AlteraClick(TObject*) {
  // The order's id is read before the list is reopened, so that Locate can put the cursor back on
  // it whether the change succeeds or fails.
  const Variant id = MainTable->FieldByName("ID_RECEPCAO_PRODUTO")->Value();
  try {
    ExecutaDetalhe(Operacao::Altera);
  } catch (...) {
    MainTable->Locate("ID_RECEPCAO_PRODUTO", id);
    throw;
  }
  MainTable->Locate("ID_RECEPCAO_PRODUTO", id);
}

void TF_OrdemRecebimento::View_OrdemRecebimentoDblClick(TObject* Sender) {
  B_AlteraClick(Sender);
}

void TF_OrdemRecebimento::B_ExcluiClick(TObject*) {
  ExecutaDetalhe(Operacao::Exclui);
}

// The match on caption is exact. For example, "Encerramento" gives that band's color, and a
// caption not in the table gives clWindow.
TColor TF_OrdemRecebimento::CorBanda(const std::string& Caption) const {
  for (const TBandaLista& banda : BandasLista)
    if (Caption == banda.Caption)
      return banda.Cor;
  return clWindow;
}

// ---- the returns record ------------------------------------------------------------------------------------

void TF_OrdemRecebimento::ReabreDevolucaoFisica() {
  // Reads the returns record of the header row now current.
  Q_DevolucaoFisica->Close();
  Q_DevolucaoFisica->ParamByName("id_recepcao_produto")
      ->SetValue(MainTable->FieldByName("ID_RECEPCAO_PRODUTO")->Value());
  Q_DevolucaoFisica->Open();
}

void TF_OrdemRecebimento::Q_DevolucaoFisicaAfterOpen(TDataSet*) {
  // Only return orders (TIPO_RECEPCAO "D") put the record into edit.
  if (MainTable->FieldByName("TIPO_RECEPCAO")->AsString() != "D")
    return;
  // A header in edit edits its record, or inserts one when none exists yet. A header being
  // inserted always gets a new record. A header in browse leaves the record alone.
  if (MainTable->State() == dsEdit) {
    if (Q_DevolucaoFisica->IsEmpty())
      Q_DevolucaoFisica->Insert();
    else
      Q_DevolucaoFisica->Edit();
  } else if (MainTable->State() == dsInsert) {
    Q_DevolucaoFisica->Insert();
  }
}

void TF_OrdemRecebimento::Q_DevolucaoFisicaAfterInsert(TDataSet*) {
  // A new record takes its id from the sequence, the date part of the server's clock, and the
  // header's id as its link.
  Q_DevolucaoFisica->FieldByName("ID_LOTE_DEVOLUCAO")->SetAsFloat(ProximoSequencial("KELDA_VEN.SQ_LOTE_DEVOLUCAO"));
  Q_DevolucaoFisica->FieldByName("DATA")->SetAsDateTime(DateOf(DataHoraServidor()));
  Q_DevolucaoFisica->FieldByName("ID_RECEPCAO_PRODUTO")
      ->SetValue(MainTable->FieldByName("ID_RECEPCAO_PRODUTO")->Value());
}

void TF_OrdemRecebimento::Q_DevolucaoFisicaAfterPost(TDataSet*) {
  // Applying after each post sends every change to the database at once, rather than holding it in
  // the cache.
  Q_DevolucaoFisica->ApplyUpdates();
}

void TF_OrdemRecebimento::Q_DevolucaoFisicaBeforeDelete(TDataSet*) {
  // OldValue tests the closing date as stored, so an edit in progress cannot clear it and let the
  // delete through.
  if (!Q_DevolucaoFisica->FieldByName("DATA_ENCERRAMENTO")->OldValue().IsNullOrEmpty()) {
    MessageDlg("Não é permitido excluir uma Entrada Física de Devolução já encerrada!", mtError, {mbOK});
    Abort();
  }
}

void TF_OrdemRecebimento::Q_DevolucaoFisicaAfterDelete(TDataSet*) {
  Q_DevolucaoFisica->ApplyUpdates();
}

void TF_OrdemRecebimento::MainTableAfterPost(TDataSet* DataSet) {
  TF_EntryGrid5::MainTableAfterPost(DataSet);
  // The header's cache is applied first, and the returns record is handled only afterwards.
  MainTable->ApplyUpdates();
  // The returns record is touched only when the header was inserted or edited.
  if (StatusQuery != dsInsert && StatusQuery != dsEdit)
    return;
  if (MainTable->FieldByName("TIPO_RECEPCAO")->AsString() != "D") {
    // An order that is no longer a return loses its returns record.
    ReabreDevolucaoFisica();
    // The delete goes through Q_DevolucaoFisicaBeforeDelete and AfterDelete, so a closed record
    // refuses it and an open one is applied at once.
    if (!Q_DevolucaoFisica->IsEmpty())
      Q_DevolucaoFisica->Delete();
  } else if (Q_DevolucaoFisica->Active()) {
    GravaDevolucaoFisica();
  }
}

// Posts and applies the returns record with the header. A change posted by a save that then failed (and was
// rolled back) is still pending in the cache: it is applied by the next save, and whatever fails leaves the
// record in edit again, as the header goes back into edit.
void TF_OrdemRecebimento::GravaDevolucaoFisica() {
  // Puts the record back into edit so the user can correct it and save again.
  auto reedita = [this] {
    if (!EmEdicao(Q_DevolucaoFisica) && !Q_DevolucaoFisica->IsEmpty())
      Q_DevolucaoFisica->Edit();
  };
  try {
    if (EmEdicao(Q_DevolucaoFisica))
      Q_DevolucaoFisica->Post();
    else if (Q_DevolucaoFisica->UpdatesPending())
      Q_DevolucaoFisica->ApplyUpdates();
  } catch (...) {
    // An error while going back into edit is dropped, so the save's own error is the one that goes
    // on.
    try {
      reedita();
    } catch (...) {
    }
    throw;
  }
  reedita();
}

// Permission is checked on the order's own company, not on the one chosen in the combo.
void TF_OrdemRecebimento::MainTableBeforeDelete(TDataSet*) {
  VerificaPermissaoEmpresa(MainTable->FieldByName("CODIGO_EMPRESA")->Value());
  ReabreDevolucaoFisica();
  // An edit opened by Q_DevolucaoFisicaAfterOpen is dropped before the record is deleted.
  if (EmEdicao(Q_DevolucaoFisica))
    Q_DevolucaoFisica->Cancel();
  const Variant id = MainTable->FieldByName("ID_RECEPCAO_PRODUTO")->Value();
  // A closed returns record refuses the delete by its own message.
  if (Q_DevolucaoFisica->IsEmpty() || Q_DevolucaoFisica->FieldByName("DATA_ENCERRAMENTO")->OldValue().IsNullOrEmpty())
    VerificaExclusao(id);
  if (!Q_DevolucaoFisica->IsEmpty())
    Q_DevolucaoFisica->Delete();
  // What an open order holds of its own goes with it.
  auto exclui = NovaConsulta(SqlExcluiDependentes);
  DefineParametro(*exclui, "ID_RECEPCAO_PRODUTO", id);
  exclui->ExecSQL();
}

// Inside the delete's transaction, the order as stored (another clerk may have released it since the list read
// it): one that is no longer open, or that boxes were received on (or returned to), keeps everything.
void TF_OrdemRecebimento::VerificaExclusao(const Variant& Id) {
  // The first reason found wins, in this order: closed, released, boxes received, returned items
  // received. An order not found gives no reason and does not block the delete.
  auto impede = NovaConsulta(SqlImpedeExclusao);
  DefineParametro(*impede, "ID_RECEPCAO_PRODUTO", Id);
  impede->Open();
  const char* motivo = nullptr;
  if (!impede->IsEmpty()) {
    if (!impede->FieldByName("DATA_ENCERRAMENTO")->IsNull())
      motivo = "Não é permitido excluir uma Ordem de Recebimento já encerrada!";
    else if (impede->FieldByName("LIBERADA")->AsInteger() != 0)
      motivo = "Não é permitido excluir uma Ordem de Recebimento já liberada!";
    else if (impede->FieldByName("CAIXAS")->AsInteger() > 0)
      motivo = "Não é permitido excluir uma Ordem de Recebimento com caixas recebidas!";
    else if (impede->FieldByName("DEVOLVIDOS")->AsInteger() > 0)
      motivo = "Não é permitido excluir uma Ordem de Recebimento com itens devolvidos recebidos!";
  }
  // The query is closed before the message, whether or not a reason was found.
  impede->Close();
  if (motivo != nullptr) {
    MessageDlg(motivo, mtError, {mbOK});
    Abort();
  }
}

} // namespace kelda
