/*
 * Shared helpers for the detail form's units. DefineParametros copies the header's key values into
 * a query's parameters. ParametroRecepcao reads one reception parameter of the list form's
 * company. ContaItens counts the order's items of each kind with a short-lived query. MontaVisao
 * builds a read-only grid view from a column table.
 */
#include "receiving/detail/U_OrdemRecebimentoDetalheConsultas.h"

#include "framework/U_RotinasBanco.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/grid/cxgrid.h"
#include "platform/sys/strutils.h"
#include "receiving/U_OrdemRecebimentoLista.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheSql.h"

namespace kelda::ordem_recebimento_detalhe {

// The header's NUMERO_NOTA_ENTRADA goes to the parameter named numero_documento, so a query must
// use that name to receive the document.
void DefineParametros(TQuery& query, const TQuery& cabecalho) {
  DefineParametro(query, "id_recepcao_produto", cabecalho.FieldByName("ID_RECEPCAO_PRODUTO")->Value());
  DefineParametro(query, "serie", cabecalho.FieldByName("SERIE")->Value());
  DefineParametro(query, "numero_documento", cabecalho.FieldByName("NUMERO_NOTA_ENTRADA")->Value());
}

// The result falls back to 0 when the list's parameter query is closed or has no row.
int ParametroRecepcao(const TListaOrdemRecebimento& Lista, const char* coluna) {
  TQuery* parametros = Lista.Parametros();
  if (!parametros->Active() || parametros->IsEmpty())
    return 0;
  return parametros->FieldByName(coluna)->AsInteger();
}

// Opens one query for the order and reads its single row's three counts: programmed, not
// programmed and traced.
TContagemItens ContaItens(const Variant& IdRecepcaoProduto) {
  auto query = NovaConsulta(SqlContaItens);
  DefineParametro(*query, "id_recepcao_produto", IdRecepcaoProduto);
  query->Open();
  return {query->FieldByName("PROGRAMADOS")->AsInteger(), query->FieldByName("NAO_PROGRAMADOS")->AsInteger(),
          query->FieldByName("RASTREADOS")->AsInteger()};
}

// Each column is named after the view followed by the field, for example
// View_ConferenciaFechamentoPESO.
void MontaVisao(TcxGridDBTableView& view, TcxGrid* grade, TDataSource* fonte, std::span<const TColunaVisao> colunas) {
  grade->AddLevel(&view);
  view.DataController().SetDataSource(fonte);
  view.OptionsData().Editing = false;
  view.OptionsData().Inserting = false;
  view.OptionsData().Deleting = false;
  view.OptionsView().GroupByBox = false;
  for (const TColunaVisao& c : colunas) {
    TcxGridDBColumn* coluna = view.CreateColumn();
    coluna->SetName(view.Name() + c.Campo);
    coluna->SetCaption(c.Caption);
    coluna->SetFieldName(c.Campo);
  }
}

} // namespace kelda::ordem_recebimento_detalhe
