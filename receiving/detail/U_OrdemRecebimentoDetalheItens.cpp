// The items of a receiving order on the detail form: the programmed items and the entry forms with their
// update statements, their grids on the reception and returns tabs, the add / modify / delete buttons, the
// insert defaults, the ordered checks before post and the header taking an item's destination. An item is
// saved by its editor and committed on its own; the header is saved apart.

#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"

#include "framework/U_Componentes.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/grid/cxgrid.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_design.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheConsultas.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheItemProgramado.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheItensSql.h"

#include <span>

namespace kelda {

namespace {

using namespace ordem_recebimento_detalhe;
using D = TF_OrdemRecebimentoDetalhe;

// The programmed-items grids show these columns. The reception tab and the returns tab use the
// same table, so both tabs list the same columns in the same order.
inline constexpr TColunaVisao ColunasProgramados[] = {{"Data Recepção", "DATA_RECEPCAO"},
                                                      {"Produto", "CODIGO_PRODUTO"},
                                                      {"Descrição", "DESCRICAO_PRODUTO"},
                                                      {"Forma", "DESCRICAO_FORMA_ENTRADA"},
                                                      {"Destino", "DESCRICAO_DESTINO"},
                                                      {"Endereço", "DESCRICAO_CAMARA_ENDERECO"},
                                                      {"Categoria Pesagem", "DESCRICAO_CATEGORIA"},
                                                      {"Qtde Programada", "QUANTIDADE_PROGRAMADA"}};
// The entry-form grids on both tabs use these columns. They have no date, product or quantity
// column, because an entry form has no product.
inline constexpr TColunaVisao ColunasNaoProgramados[] = {{"Forma Entrada", "DESCRICAO_FORMA_ENTRADA"},
                                                         {"Almoxarifado", "NOME_ALMOXARIFADO"},
                                                         {"Destino", "DESCRICAO_DESTINO"},
                                                         {"Endereço", "DESCRICAO_CAMARA_ENDERECO"},
                                                         {"Categoria Pesagem", "DESCRICAO_CATEGORIA"}};

// A grid view is owned by the detail form. The dynamic_cast to a reference throws std::bad_cast if
// the owner is some other class, so these builders only work on views the detail form created.
D& Formulario(TComponent& c) {
  return dynamic_cast<D&>(*c.Owner());
}
// The design table calls each builder through Ajusta. Each builder binds one view to its grid and
// data source. A programmed view and its returns twin get the same data source, so both tabs show
// the same rows.
void MontaProgramados(TcxGridDBTableView& v) {
  MontaVisao(v, Formulario(v).Grid_ItensProgramados, Formulario(v).DS_RecepcaoItemProgramado, ColunasProgramados);
}
void MontaNaoProgramados(TcxGridDBTableView& v) {
  MontaVisao(v, Formulario(v).Grid_ItensNaoProgramados, Formulario(v).DS_RecepcaoFormaEntrada, ColunasNaoProgramados);
}
void MontaProgramadosDev(TcxGridDBTableView& v) {
  MontaVisao(v, Formulario(v).Grid_ItensProgramadosDev, Formulario(v).DS_RecepcaoItemProgramado, ColunasProgramados);
}
void MontaNaoProgramadosDev(TcxGridDBTableView& v) {
  MontaVisao(v, Formulario(v).Grid_ItensNaoProgramadosDev, Formulario(v).DS_RecepcaoFormaEntrada,
             ColunasNaoProgramados);
}

// clang-format off
inline constexpr TComponenteDesenho DesenhoItens[] = {
    {.Classe = Membro<&D::Q_RecepcaoItemProgramado>, .Nome = "Q_RecepcaoItemProgramado", .DatabaseName = "Data_Base", .Linhas = SqlItemProgramado},
    {.Classe = Membro<&D::Upd_RecepcaoItemProgramado>, .Nome = "Upd_RecepcaoItemProgramado"},
    {.Classe = Membro<&D::DS_RecepcaoItemProgramado>, .Nome = "DS_RecepcaoItemProgramado", .DataSet = "Q_RecepcaoItemProgramado"},
    {.Classe = Membro<&D::Q_RecepcaoFormaEntrada>, .Nome = "Q_RecepcaoFormaEntrada", .DatabaseName = "Data_Base", .Linhas = SqlFormaEntrada},
    {.Classe = Membro<&D::Upd_RecepcaoFormaEntrada>, .Nome = "Upd_RecepcaoFormaEntrada"},
    {.Classe = Membro<&D::DS_RecepcaoFormaEntrada>, .Nome = "DS_RecepcaoFormaEntrada", .DataSet = "Q_RecepcaoFormaEntrada"},
    {.Classe = Membro<&D::Grid_ItensProgramados>, .Nome = "Grid_ItensProgramados", .Pai = "GB_ItensProgramados", .Limites = TLimites{4, 16, 740, 110}},
    {.Classe = Membro<&D::View_ItensProgramados>, .Nome = "View_ItensProgramados", .Ajuste = Ajusta<TcxGridDBTableView, MontaProgramados>},
    {.Classe = Membro<&D::Grid_ItensNaoProgramados>, .Nome = "Grid_ItensNaoProgramados", .Pai = "GB_ItensNaoProgramados", .Limites = TLimites{4, 36, 740, 60}},
    {.Classe = Membro<&D::View_ItensNaoProgramados>, .Nome = "View_ItensNaoProgramados", .Ajuste = Ajusta<TcxGridDBTableView, MontaNaoProgramados>},
    {.Classe = Membro<&D::Grid_ItensProgramadosDev>, .Nome = "Grid_ItensProgramadosDev", .Pai = "tbItensDevolucao", .Limites = TLimites{4, 76, 740, 126}},
    {.Classe = Membro<&D::View_ItensProgramadosDev>, .Nome = "View_ItensProgramadosDev", .Ajuste = Ajusta<TcxGridDBTableView, MontaProgramadosDev>},
    {.Classe = Membro<&D::Grid_ItensNaoProgramadosDev>, .Nome = "Grid_ItensNaoProgramadosDev", .Pai = "tbItensDevolucao", .Limites = TLimites{4, 230, 740, 80}},
    {.Classe = Membro<&D::View_ItensNaoProgramadosDev>, .Nome = "View_ItensNaoProgramadosDev", .Ajuste = Ajusta<TcxGridDBTableView, MontaNaoProgramadosDev>},
};
// clang-format on

void Escreve(TStringList* sql, std::span<const char* const> linhas) {
  // The list is cleared first, so any statement text already in it is replaced rather than
  // appended to.
  sql->Clear();
  for (const char* linha : linhas)
    sql->Add(linha);
}

bool Vazio(const TField* campo) {
  // A field that is null, or holds only blanks such as "  ", counts as empty.
  return campo->IsNull() || Trim(campo->AsString()).empty();
}

// A number of the row, 0 when empty.
double Numero(const TField* campo) {
  // An empty field gives 0 rather than a conversion of blank text. For example, a GANCHEIRA of ""
  // gives 0, so the hook-rack checks are skipped.
  return Vazio(campo) ? 0 : campo->AsFloat();
}

bool TemLinhas(TDataSet* itens) {
  // A closed dataset counts as having no rows, so IsEmpty is never asked of a dataset that is not
  // open.
  return itens->Active() && !itens->IsEmpty();
}

// The checks an entry form and a programmed item share: warehouse, destination, production order, programmed
// quantity and hook rack.
void VerificaFormaEntrada(TDataSet& item) {
  // The checks run in the order written, so the first one that fails is the one the clerk sees.
  // The warehouse is checked first, then the destination.
  const auto campo = [&item](const char* nome) { return item.FieldByName(nome); };
  static constexpr const char* OrdemProducao = "O campo Ordem Produção deve ser informado. Por favor, verifique!";
  if (Vazio(campo("CODIGO_ALMOXARIFADO")))
    Recusa("O campo Almoxarifado é obrigatório. Por favor, verifique!");
  if (Vazio(campo("CODIGO_DESTINO")))
    Recusa("O campo Destino é obrigatório. Por favor, verifique!");
  // A stock type of "P" needs a production order even when no quantity is programmed.
  if (campo("TIPO_ESTOQUE")->AsString() == "P" && Vazio(campo("ID_TABELA_PCP")))
    Recusa(OrdemProducao);
  // When a quantity is programmed, the quantity must be filled in and above zero, and a production
  // order is also required. For example, PROGRAMA_QUANTIDADE 1 with a quantity of 0 is refused.
  if (Numero(campo("PROGRAMA_QUANTIDADE")) > 0) {
    if (Vazio(campo("QUANTIDADE_PROGRAMADA")))
      Recusa("O campo Quantidade Programada deve ser informado. Por favor, verifique!");
    if (campo("QUANTIDADE_PROGRAMADA")->AsFloat() <= 0)
      Recusa("O campo Quantidade Programada deve ser maior que 0 (Zero). Por favor, verifique!");
    if (Vazio(campo("ID_TABELA_PCP")))
      Recusa(OrdemProducao);
  }
  // The hook-rack quantity is checked only when the GANCHEIRA flag is set.
  if (Numero(campo("GANCHEIRA")) > 0) {
    if (Vazio(campo("QUANTIDADE_GANCHEIRA")))
      Recusa("O campo Quantidade Gancheira deve ser informado. Por favor, verifique!");
    if (campo("QUANTIDADE_GANCHEIRA")->AsFloat() <= 0)
      Recusa("O campo Quantidade Gancheira deve ser maior que 0 (Zero). Por favor, verifique!");
  }
}

// The receiving-form rules of the product against the row's entry form and palletising.
void VerificaFormaRecebimento(TDataSet& item, const TField* paletizarOrdem) {
  // FORMA_RECEBIMENTO is the product's rule, which the product editor copies into the row.
  // FORMA_ENTRADA is the entry form chosen on the row. Each code of the rule requires one entry
  // form.
  const std::string recebimento = item.FieldByName("FORMA_RECEBIMENTO")->AsString();
  const std::string forma = item.FieldByName("FORMA_ENTRADA")->AsString();
  const bool paletizaItem = Numero(item.FieldByName("PALETIZAR")) == 1;
  // Each pair is compared as exact text. A rule code that matches none of these branches, or an
  // empty one, passes without any check.
  if (recebimento == "EI" && forma != "L")
    Recusa("O produto está marcado como Forma Entrada \"Etiqueta Individual\". É obrigatório marcar a Forma de "
           "Entrada como \"Leitor\"!");
  if (recebimento == "BA" && forma != "B")
    Recusa("O produto está marcado como Forma Entrada \"Balança\". É obrigatório marcar a Forma de Entrada como "
           "\"Balança\"!");
  if (recebimento == "SE" && forma != "M")
    Recusa("O produto está marcado como Forma Entrada \"Sem Etiqueta\". É obrigatório marcar a Forma de Entrada "
           "como \"Manual\"!");
  // For "SE", the row must be "M" and the order must not be palletised. For example, an order with
  // PALETIZAR 1 is refused even when the row's entry form is "M".
  if (recebimento == "SE" && Numero(paletizarOrdem) == 1)
    Recusa("O produto está marcado como Forma Entrada \"Sem Etiqueta\". A Ordem de Recebimento não pode estar "
           "marcado \"Paletizar\"!");
  if (recebimento == "EL") {
    if (forma != "M")
      Recusa("O produto está marcado como Forma Entrada \"Etiqueta Lote\". É obrigatório marcar a Forma de Entrada "
             "como \"Manual\"!");
    // For "EL", the row must palletise only when the row's PALETIZACAO_OBRIGATORIA is 1. For
    // example, EL with M, mandatory 1 and PALETIZAR 0 is refused.
    if (Numero(item.FieldByName("PALETIZACAO_OBRIGATORIA")) == 1 && !paletizaItem)
      Recusa("O produto está marcado como Forma Entrada \"Paletização Obrigatória\". É obrigatório marcar "
             "\"Paletizar\" na Ordem de Recebimento!");
  }
  // "EP" always requires both "M" and the row's own "Paletizar", whatever PALETIZACAO_OBRIGATORIA
  // holds.
  if (recebimento == "EP") {
    if (forma != "M")
      Recusa("O produto está marcado como Forma Entrada \"Etiqueta Pallet\". É obrigatório marcar a Forma de "
             "Entrada como \"Manual\"!");
    if (!paletizaItem)
      Recusa("O produto está marcado como Forma Entrada \"Etiqueta Pallet\". É obrigatório marcar \"Paletizar\" na "
             "Ordem de Recebimento!");
  }
}

} // namespace

namespace ordem_recebimento_detalhe {

// The caller owns the returned query, which is already open. Visao and ComAlmoxarifado choose the
// statement text, and the two parameters are filled by name.
Owned<TQuery> ConsultaDestino(const Variant& TipoRecepcao, const Variant& CodigoDestino, bool Visao,
                              bool ComAlmoxarifado) {
  auto query = NovaConsulta();
  // The text is set before the parameters, because the parameters by those names exist only once
  // this statement has been set.
  query->SQL()->SetText(SqlDestino(Visao, ComAlmoxarifado));
  query->ParamByName("codigo_destino")->SetValue(CodigoDestino);
  query->ParamByName("tipo_recepcao")->SetValue(TipoRecepcao);
  query->Open();
  return query;
}

} // namespace ordem_recebimento_detalhe

void TF_OrdemRecebimentoDetalhe::ConstroiItens() {
  // The design table is built first, because it creates the queries, update objects, data sources
  // and grids that the following lines configure.
  ConstroiDesenho(*this, DesenhoItens);
  // With cached updates, edits stay in the dataset until they are applied. The update object's
  // insert, modify and delete statements then write them, one statement list for each kind of
  // change.
  Q_RecepcaoItemProgramado->SetCachedUpdates(true);
  Q_RecepcaoItemProgramado->SetUpdateObject(Upd_RecepcaoItemProgramado);
  Escreve(Upd_RecepcaoItemProgramado->InsertSQL(), SqlInsereItemProgramado);
  Escreve(Upd_RecepcaoItemProgramado->ModifySQL(), SqlAlteraItemProgramado);
  Escreve(Upd_RecepcaoItemProgramado->DeleteSQL(), SqlExcluiItemProgramado);
  Q_RecepcaoFormaEntrada->SetCachedUpdates(true);
  Q_RecepcaoFormaEntrada->SetUpdateObject(Upd_RecepcaoFormaEntrada);
  Escreve(Upd_RecepcaoFormaEntrada->InsertSQL(), SqlInsereFormaEntrada);
  Escreve(Upd_RecepcaoFormaEntrada->ModifySQL(), SqlAlteraFormaEntrada);
  Escreve(Upd_RecepcaoFormaEntrada->DeleteSQL(), SqlExcluiFormaEntrada);
  // A row another clerk changed since it was read is never written over.
  Upd_RecepcaoItemProgramado->SetUpdateMode(upWhereWritten);
  Upd_RecepcaoItemProgramado->NotCompared("DATA_RECEPCAO"); // read as the order's date when the item has none
  Upd_RecepcaoFormaEntrada->SetUpdateMode(upWhereWritten);
}

void TF_OrdemRecebimentoDetalhe::LigaItens() {
  using H = void (D::*)(TObject*);
  // Each add, modify and delete action has two buttons, one on the reception tab and one on the
  // returns tab. Both buttons run the same handler on the same dataset.
  const std::pair<TSpeedButton*, H> botoes[] = {
      {Btn_AdicionaItensProgramados, &D::Btn_AdicionaItensProgramadosClick},
      {Btn_AdicionaItensProgramadosDev, &D::Btn_AdicionaItensProgramadosClick},
      {Btn_ModificaItensProgramados, &D::Btn_ModificaItensProgramadosClick},
      {Btn_ModificaItensProgramadosDev, &D::Btn_ModificaItensProgramadosClick},
      {Btn_ExcluirItensProgramados, &D::Btn_ExcluirItensProgramadosClick},
      {Btn_ExcluirItensProgramadosDev, &D::Btn_ExcluirItensProgramadosClick},
      {Btn_AdicionaItensNaoProgramados, &D::Btn_AdicionaItensNaoProgramadosClick},
      {Btn_AdicionaItensNaoProgramadosDev, &D::Btn_AdicionaItensNaoProgramadosClick},
      {Btn_ModificaItensNaoProgramados, &D::Btn_ModificaItensNaoProgramadosClick},
      {Btn_ModificaItensNaoProgramadosDev, &D::Btn_ModificaItensNaoProgramadosClick},
      {Btn_ExcluirItensNaoProgramados, &D::Btn_ExcluirItensNaoProgramadosClick},
      {Btn_ExcluirItensNaoProgramadosDev, &D::Btn_ExcluirItensNaoProgramadosClick}};
  for (const auto& [botao, handler] : botoes)
    botao->OnClick = [this, h = handler](TObject* Sender) { (this->*h)(Sender); };
  for (TcxGridDBTableView* view : {View_ItensProgramados, View_ItensProgramadosDev})
    view->OnDblClick = [this](TObject* Sender) { View_ItensProgramadosDblClick(Sender); };
  for (TcxGridDBTableView* view : {View_ItensNaoProgramados, View_ItensNaoProgramadosDev})
    view->OnDblClick = [this](TObject* Sender) { View_ItensNaoProgramadosDblClick(Sender); };
  ChkRecepcaoFormaEntrada->OnClick = [this](TObject* Sender) { ChkRecepcaoFormaEntradaClick(Sender); };
  ChkRecepcaoFormaEntradaDev->OnClick = [this](TObject* Sender) { ChkRecepcaoFormaEntradaDevClick(Sender); };
  rgFormaEntrada->OnClick = [this](TObject* Sender) { rgFormaEntradaClick(Sender); };

  TQuery* programados = Q_RecepcaoItemProgramado;
  programados->BeforeOpen = [this](TDataSet* d) { Q_RecepcaoItemProgramadoBeforeOpen(d); };
  programados->AfterOpen = [this](TDataSet* d) { Q_RecepcaoItemProgramadoAfterOpen(d); };
  programados->AfterInsert = [this](TDataSet* d) { Q_RecepcaoItemProgramadoAfterInsert(d); };
  programados->BeforePost = [this](TDataSet* d) { Q_RecepcaoItemProgramadoBeforePost(d); };
  programados->AfterPost = [this](TDataSet* d) { Q_RecepcaoItemProgramadoAfterPost(d); };
  TQuery* formas = Q_RecepcaoFormaEntrada;
  formas->BeforeOpen = [this](TDataSet* d) { Q_RecepcaoFormaEntradaBeforeOpen(d); };
  formas->AfterOpen = [this](TDataSet* d) { Q_RecepcaoFormaEntradaAfterOpen(d); };
  formas->AfterInsert = [this](TDataSet* d) { Q_RecepcaoFormaEntradaAfterInsert(d); };
  formas->BeforePost = [this](TDataSet* d) { Q_RecepcaoFormaEntradaBeforePost(d); };
  formas->AfterPost = [this](TDataSet* d) { Q_RecepcaoFormaEntradaAfterPost(d); };
}

// The datasets are closed and opened again, not refreshed, so that BeforeOpen reads the header's
// current ID_RECEPCAO_PRODUTO again. After the header moves to another order, the grids follow it.
void TF_OrdemRecebimentoDetalhe::ReabreItens() {
  for (TQuery* itens : {Q_RecepcaoItemProgramado, Q_RecepcaoFormaEntrada}) {
    itens->Close();
    itens->Open();
  }
}

// ---- button states ----------------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalhe::AtualizaBotoesItensProgramados() {
  // The add buttons stay as they are. Only modify and delete follow whether there are rows, and
  // HabilitaBotoesItens receives the same flag.
  const bool linhas = TemLinhas(Q_RecepcaoItemProgramado);
  for (TSpeedButton* botao : {Btn_ExcluirItensProgramados, Btn_ExcluirItensProgramadosDev, Btn_ModificaItensProgramados,
                              Btn_ModificaItensProgramadosDev})
    botao->SetEnabled(linhas);
  HabilitaBotoesItens(linhas);
}

void TF_OrdemRecebimentoDetalhe::AtualizaBotoesFormasEntrada() {
  const bool linhas = TemLinhas(Q_RecepcaoFormaEntrada);
  for (TSpeedButton* botao : {Btn_ModificaItensNaoProgramados, Btn_ModificaItensNaoProgramadosDev,
                              Btn_ExcluirItensNaoProgramados, Btn_ExcluirItensNaoProgramadosDev})
    botao->SetEnabled(linhas);
}

void TF_OrdemRecebimentoDetalhe::AtualizaBotoesAposModificar() {
  // An order is open for deletion while LIBERADA_RECEPCAO is 0. For example, a released order with
  // rows can still be modified in read-only mode, but its delete buttons are disabled.
  const bool aberta = Campo("LIBERADA_RECEPCAO")->AsInteger() == 0;
  const bool programados = TemLinhas(Q_RecepcaoItemProgramado);
  const bool formas = TemLinhas(Q_RecepcaoFormaEntrada);
  Btn_ModificaItensProgramados->SetEnabled(programados);
  Btn_ModificaItensProgramadosDev->SetEnabled(programados);
  Btn_ExcluirItensProgramados->SetEnabled(programados && aberta);
  Btn_ExcluirItensProgramadosDev->SetEnabled(programados && aberta);
  Btn_ModificaItensNaoProgramados->SetEnabled(formas);
  Btn_ModificaItensNaoProgramadosDev->SetEnabled(formas);
  Btn_ExcluirItensNaoProgramados->SetEnabled(formas && aberta);
  Btn_ExcluirItensNaoProgramadosDev->SetEnabled(formas && aberta);
}

// ---- the buttons ------------------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalhe::GravaCabecalhoEmEdicao() {
  // When the header is not being edited, nothing is saved. When it is, it is saved and put back
  // into edit, so the clerk can keep editing it after the item.
  if (!CabecalhoEmEdicao())
    return;
  Grava();
  Cabecalho().Edit();
}

void TF_OrdemRecebimentoDetalhe::Btn_AdicionaItensProgramadosClick(TObject*) {
  VerificaEmpresaDaOrdem();
  // A new item takes CODIGO_ALMOXARIFADO and NOME_ALMOXARIFADO from the header in AfterInsert. An
  // item is therefore not added until the default warehouse is filled in, and the focus goes back
  // to it.
  if (Trim(DBEdt_AlmoxarifadoPadrao->Text()).empty()) {
    MessageDlg("Atenção! Informe o Almoxarifado Padrão! ", mtWarning, {mbOK});
    if (DBEdt_AlmoxarifadoPadrao->CanFocus())
      DBEdt_AlmoxarifadoPadrao->SetFocus();
    return;
  }
  // Pending header changes are saved before the item editor opens and saves its item apart.
  GravaCabecalhoEmEdicao();
  auto* editor = Create<TF_OrdemRecebimentoDetalheItemProgramado>(this, FLista);
  // The editor is freed whether NovoRegistro returns or throws.
  TryFinally([&] { editor->NovoRegistro(Q_RecepcaoItemProgramado); }, [&] { FreeObject(editor); });
  AtualizaBotoesItensProgramados();
  // The item's post may have given the header its destination.
  GravaCabecalhoEmEdicao();
}

// Unlike a programmed item, an entry form is added without checking the default warehouse.
void TF_OrdemRecebimentoDetalhe::Btn_AdicionaItensNaoProgramadosClick(TObject*) {
  VerificaEmpresaDaOrdem();
  GravaCabecalhoEmEdicao();
  auto* editor = Create<TF_OrdemRecebimentoDetalheFormaEntrada>(this, FLista);
  TryFinally([&] { editor->NovoRegistro(Q_RecepcaoFormaEntrada); }, [&] { FreeObject(editor); });
  AtualizaBotoesFormasEntrada();
  GravaCabecalhoEmEdicao();
}

namespace {

// A released or closed order shows its items read-only.
template <class Editor> void Modifica(D& detalhe, TQuery*& itens, bool consulta) {
  // The editor is owned by the detail form and gets the order's list, which is the same list the
  // add buttons pass.
  auto* editor = Create<Editor>(&detalhe, detalhe.Lista());
  TryFinally(
      [&] {
        // In read-only mode the row is only shown; otherwise it opens for change.
        if (consulta)
          editor->ConsultaRegistro(itens);
        else
          editor->AlteraRegistro(itens);
      },
      [&] { FreeObject(editor); });
}

template <class Editor> void Exclui(D& detalhe, TQuery*& itens) {
  auto* editor = Create<Editor>(&detalhe, detalhe.Lista());
  // Deletion goes through the editor, like adding and changing, and the editor is freed afterwards
  // in the same way.
  TryFinally([&] { editor->ExcluiRegistro(itens, true, 0); }, [&] { FreeObject(editor); });
}

} // namespace

void TF_OrdemRecebimentoDetalhe::Btn_ModificaItensProgramadosClick(TObject*) {
  if (!TemLinhas(Q_RecepcaoItemProgramado))
    return;
  // An order is read-only when it is released (LIBERADA_RECEPCAO not 0) or closed
  // (DATA_ENCERRAMENTO set). For example, LIBERADA_RECEPCAO 0 with a closing date still opens the
  // item read-only.
  const bool consulta = Campo("LIBERADA_RECEPCAO")->AsInteger() != 0 || !Campo("DATA_ENCERRAMENTO")->IsNull();
  // The order's company is checked only when the item can be changed, so a read-only view needs no
  // such check.
  if (!consulta)
    VerificaEmpresaDaOrdem();
  Modifica<TF_OrdemRecebimentoDetalheItemProgramado>(*this, Q_RecepcaoItemProgramado, consulta);
  AtualizaBotoesAposModificar();
}

void TF_OrdemRecebimentoDetalhe::Btn_ModificaItensNaoProgramadosClick(TObject*) {
  if (!TemLinhas(Q_RecepcaoFormaEntrada))
    return;
  const bool consulta = Campo("LIBERADA_RECEPCAO")->AsInteger() != 0 || !Campo("DATA_ENCERRAMENTO")->IsNull();
  if (!consulta)
    VerificaEmpresaDaOrdem();
  Modifica<TF_OrdemRecebimentoDetalheFormaEntrada>(*this, Q_RecepcaoFormaEntrada, consulta);
  AtualizaBotoesAposModificar();
}

void TF_OrdemRecebimentoDetalhe::Btn_ExcluirItensProgramadosClick(TObject*) {
  if (!TemLinhas(Q_RecepcaoItemProgramado))
    return;
  VerificaEmpresaDaOrdem();
  // Delete has no read-only case, so the company is always checked first.
  Exclui<TF_OrdemRecebimentoDetalheItemProgramado>(*this, Q_RecepcaoItemProgramado);
  AtualizaBotoesItensProgramados();
}

void TF_OrdemRecebimentoDetalhe::Btn_ExcluirItensNaoProgramadosClick(TObject*) {
  if (!TemLinhas(Q_RecepcaoFormaEntrada))
    return;
  VerificaEmpresaDaOrdem();
  Exclui<TF_OrdemRecebimentoDetalheFormaEntrada>(*this, Q_RecepcaoFormaEntrada);
  AtualizaBotoesFormasEntrada();
}

// A double click follows the modify button's path, including its return when there are no rows and
// its read-only rule.
void TF_OrdemRecebimentoDetalhe::View_ItensProgramadosDblClick(TObject* Sender) {
  Btn_ModificaItensProgramadosClick(Sender);
}

void TF_OrdemRecebimentoDetalhe::View_ItensNaoProgramadosDblClick(TObject* Sender) {
  Btn_ModificaItensNaoProgramadosClick(Sender);
}

// The reception-tab and returns-tab check boxes each enable the entry-form items from their own
// ticked state.
void TF_OrdemRecebimentoDetalhe::ChkRecepcaoFormaEntradaClick(TObject*) {
  HabilitaItensNaoProgramados(ChkRecepcaoFormaEntrada->Checked());
}

void TF_OrdemRecebimentoDetalhe::ChkRecepcaoFormaEntradaDevClick(TObject*) {
  HabilitaItensNaoProgramados(ChkRecepcaoFormaEntradaDev->Checked());
}

void TF_OrdemRecebimentoDetalhe::rgFormaEntradaClick(TObject*) {}

// ---- dataset events ---------------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalhe::Q_RecepcaoItemProgramadoBeforeOpen(TDataSet*) {
  // Each open loads only the items of the header's current order.
  Q_RecepcaoItemProgramado->ParamByName("id_recepcao_produto")->SetValue(Campo("ID_RECEPCAO_PRODUTO")->Value());
}

void TF_OrdemRecebimentoDetalhe::Q_RecepcaoFormaEntradaBeforeOpen(TDataSet*) {
  Q_RecepcaoFormaEntrada->ParamByName("id_recepcao_produto")->SetValue(Campo("ID_RECEPCAO_PRODUTO")->Value());
}

void TF_OrdemRecebimentoDetalhe::Q_RecepcaoItemProgramadoAfterOpen(TDataSet*) {
  // After opening, only the delete buttons follow the rows here, whereas the entry forms update
  // their modify and delete buttons as well.
  const bool linhas = TemLinhas(Q_RecepcaoItemProgramado);
  Btn_ExcluirItensProgramados->SetEnabled(linhas);
  Btn_ExcluirItensProgramadosDev->SetEnabled(linhas);
}

void TF_OrdemRecebimentoDetalhe::Q_RecepcaoFormaEntradaAfterOpen(TDataSet*) {
  AtualizaBotoesFormasEntrada();
}

void TF_OrdemRecebimentoDetalhe::Q_RecepcaoItemProgramadoAfterInsert(TDataSet*) {
  TQuery& item = *Q_RecepcaoItemProgramado;
  // The key comes from the sequence when the row is inserted, before the editor fills anything in.
  // A row abandoned without posting still uses up a number.
  item.FieldByName("ID_RECEPCAO_ITEM_PROGRAMADO")
      ->SetAsFloat(ProximoSequencial("KELDA_VEN.SQ_RECEPCAO_ITEM_PROGRAMADO"));
  // The new item starts with the order's key, entry form, palletising, pallet type and model, and
  // warehouse copied from the header.
  for (const char* nome : {"ID_RECEPCAO_PRODUTO", "FORMA_ENTRADA", "DESCRICAO_FORMA_ENTRADA", "PALETIZAR",
                           "TIPO_PALLET", "ID_MODELO_PALLET", "CODIGO_ALMOXARIFADO", "NOME_ALMOXARIFADO"})
    item.FieldByName(nome)->SetValue(Campo(nome)->Value());
  // The date is cut to the day. For example, a header time of 14:30 on a date becomes 00:00 of
  // that date. A header with no date leaves the item's date empty, which BeforePost will then
  // refuse.
  const TField* data = Campo("DATA_RECEPCAO");
  if (data->IsNull())
    item.FieldByName("DATA_RECEPCAO")->Clear();
  else
    item.FieldByName("DATA_RECEPCAO")->SetAsDateTime(DateOf(data->AsDateTime()));
  // Every flag starts as 0 so that the numeric checks before post find a value rather than null.
  for (const char* nome : {"PROGRAMA_QUANTIDADE", "IMPRIMIR_ETIQUETA", "GANCHEIRA", "IGNORAR_PESO_PADRAO",
                           "IMPRIMIR_ETIQUETA_PRODUTO", "PALETIZACAO_OBRIGATORIA"})
    item.FieldByName(nome)->SetAsInteger(0);
}

void TF_OrdemRecebimentoDetalhe::Q_RecepcaoFormaEntradaAfterInsert(TDataSet*) {
  TQuery& forma = *Q_RecepcaoFormaEntrada;
  forma.FieldByName("ID_RECEPCAO_FORMA_ENTRADA")->SetAsFloat(ProximoSequencial("KELDA_VEN.SQ_RECEPCAO_FORMA_ENTRADA"));
  // An entry form copies fewer header fields than a programmed item: it takes no pallet type or
  // model, and no date.
  for (const char* nome : {"ID_RECEPCAO_PRODUTO", "FORMA_ENTRADA", "DESCRICAO_FORMA_ENTRADA", "PALETIZAR",
                           "CODIGO_ALMOXARIFADO", "NOME_ALMOXARIFADO"})
    forma.FieldByName(nome)->SetValue(Campo(nome)->Value());
  // Only these three flags exist on an entry form, and each starts at 0.
  for (const char* nome : {"PROGRAMA_QUANTIDADE", "IMPRIMIR_ETIQUETA", "GANCHEIRA"})
    forma.FieldByName(nome)->SetAsInteger(0);
}

void TF_OrdemRecebimentoDetalhe::Q_RecepcaoFormaEntradaBeforePost(TDataSet*) {
  // An entry form has no product, so only the shared checks run before it is posted.
  VerificaFormaEntrada(*Q_RecepcaoFormaEntrada);
}

void TF_OrdemRecebimentoDetalhe::Q_RecepcaoItemProgramadoBeforePost(TDataSet*) {
  TQuery& item = *Q_RecepcaoItemProgramado;
  const auto campo = [&item](const char* nome) { return item.FieldByName(nome); };
  // The order's type is trimmed, so a padded "C " still matches "C" below, and "I " still matches
  // "I" below.
  const std::string tipo = Trim(Campo("TIPO_RECEPCAO")->AsString());
  // 1. the product
  if (Vazio(campo("SEQUENCIAL_PRODUTO")))
    Recusa("O campo Produto é obrigatório. Por favor, verifique!");
  // 2. standard weight, for a new product only: a product changed since is not judged again
  const TField* codigo = campo("CODIGO_PRODUTO");
  // On insert the product always counts as new. On edit it counts as new only when its code
  // differs from the value read. For example, a change from "100" to "200" counts, while an
  // unchanged "100" skips the standard-weight checks.
  const bool produtoNovo =
      item.State() == dsInsert || (item.State() == dsEdit && codigo->AsString() != codigo->OldValue().AsString());
  if (produtoNovo) {
    const std::string forma = campo("FORMA_ENTRADA")->AsString();
    const std::string produto = codigo->AsString();
    // The rule applies only to an order of type "C". A product with automatic standard weight
    // there must use entry form "P" or "M". Any other form shows the warning, clears the product
    // and stops the post without a second message.
    if (forma != "P" && forma != "M" && tipo == "C" && ValidaProdutoPesoPadraoAutomatico(produto)) {
      MessageDlg("Esse produto está configurado como Peso Padrão Automático. Não é permitido fazer a entrada com uma "
                 "forma diferente de Peso Padrão! Verifique as Informações Complementares do Produto. Por favor, "
                 "verifique!",
                 mtWarning, {mbOK});
      campo("SEQUENCIAL_PRODUTO")->Clear();
      campo("DESCRICAO_PRODUTO")->Clear();
      Abort();
    }
    // VerificaFormaEntradaPesoPadrao is true when its query finds no row, so form "P" is refused
    // for a product that query does not return.
    if (forma == "P" && VerificaFormaEntradaPesoPadrao(produto))
      Recusa("Este Produto não está marcado como Peso Padrão Automático! Verifique as Informações Complementares no "
             "Cadastro do Produto. Por favor, verifique!",
             mtWarning);
  }
  // 3. what an entry form checks
  VerificaFormaEntrada(item);
  // 4. the reception date
  if (campo("DATA_RECEPCAO")->IsNull())
    Recusa("O campo Data Recepção é obrigatório. Por favor, verifique!");
  // 5. the product's label, 6. its receiving form
  auto produto = NovaConsulta(SqlRegrasProdutoPorSequencial);
  // The rules are looked up by the row's SEQUENCIAL_PRODUTO, which check 1 has already required.
  produto->ParamByName("sequencial_produto")->SetValue(campo("SEQUENCIAL_PRODUTO")->Value());
  produto->Open();
  // A product that is not found asks for no label.
  const bool pedeEtiqueta = !produto->IsEmpty() && produto->FieldByName("imprimir_etiqueta_produto")->AsString() == "1";
  // The header's PALETIZAR is the one passed in, so the "SE" rule is judged against the order's
  // palletising.
  VerificaFormaRecebimento(item, Campo("PALETIZAR"));
  // 7. the label
  if (pedeEtiqueta && Numero(campo("IMPRIMIR_ETIQUETA")) != 1)
    Recusa("O produto está marcado para \"Imprimir a Etiqueta\". É obrigatório marcar \"Imprimir Etiqueta do "
           "Produto\"!");
  // 8. the destination's warehouse against the order's
  const double almoxarifadoOrdem = Numero(Campo("CODIGO_ALMOXARIFADO"));
  // An order without a warehouse skips the warehouse match.
  if (almoxarifadoOrdem != 0) {
    // The destination lookup for an order of type "I" runs with Visao set, and it always includes
    // the warehouse column.
    auto destino = ConsultaDestino(Variant(tipo), campo("CODIGO_DESTINO")->Value(), tipo == "I", true);
    // A destination that is not found, or that has no warehouse, gives 0 and passes the check.
    const double almoxarifadoDestino = destino->IsEmpty() ? 0 : Numero(destino->FieldByName("codigo_almoxarifado"));
    // For example, an order with warehouse 3 and a destination with warehouse 5 is refused, while
    // a destination with warehouse 3 or 0 passes.
    if (almoxarifadoDestino != 0 && almoxarifadoDestino != almoxarifadoOrdem)
      Recusa("Destino informado não confere com o Almoxarifado da Ordem de Recebimento!");
  }
}

void TF_OrdemRecebimentoDetalhe::Q_RecepcaoItemProgramadoAfterPost(TDataSet*) {
  // Once the header has a destination, later items leave it alone, so the header keeps the first
  // destination posted.
  if (!Campo("ID_DESTINO_RECEPCAO_PRODUTO")->IsNull())
    return;
  // The header takes the first destination of its items; it is saved with the header.
  if (!CabecalhoEmEdicao())
    Cabecalho().Edit();
  // This leaves the header in edit. The add buttons save it with their second
  // GravaCabecalhoEmEdicao call; after a change through the modify button, it waits for the
  // header's own save.
  Campo("ID_DESTINO_RECEPCAO_PRODUTO")
      ->SetValue(Q_RecepcaoItemProgramado->FieldByName("ID_DESTINO_RECEPCAO_PRODUTO")->Value());
}

void TF_OrdemRecebimentoDetalhe::Q_RecepcaoFormaEntradaAfterPost(TDataSet*) {
  // An entry form gives the header its destination only when the header is already in edit; unlike
  // a programmed item, it never puts the header into edit itself.
  if (!CabecalhoEmEdicao() || !Campo("ID_DESTINO_RECEPCAO_PRODUTO")->IsNull())
    return;
  Campo("ID_DESTINO_RECEPCAO_PRODUTO")
      ->SetValue(Q_RecepcaoFormaEntrada->FieldByName("ID_DESTINO_RECEPCAO_PRODUTO")->Value());
}

// ---- the product's standard weight ------------------------------------------------------------------------

bool TF_OrdemRecebimentoDetalhe::ValidaProdutoPesoPadraoAutomatico(const std::string& P_CodigoProduto) {
  auto query = NovaConsulta(SqlProdutoPesoPadrao);
  query->ParamByName("codigo_produto")->SetAsString(P_CodigoProduto);
  query->Open();
  // The result is true only when a row exists, permite_peso_padrao is 1 and tipo_peso_padrao is
  // "A"; in every other case it is false.
  return !query->IsEmpty() && query->FieldByName("permite_peso_padrao")->AsInteger() == 1 &&
         query->FieldByName("tipo_peso_padrao")->AsString() == "A";
}

bool TF_OrdemRecebimentoDetalhe::VerificaFormaEntradaPesoPadrao(const std::string& P_CodigoProduto) {
  auto query = NovaConsulta(SqlProdutoPesoPadraoAutomatico);
  query->ParamByName("codigo_produto")->SetAsString(P_CodigoProduto);
  query->Open();
  // The result is true when no row matches the code.
  return query->IsEmpty();
}

} // namespace kelda
