/*
 * Builds the word-search lookups' design with NovoComponente, under the names the lookups use. The
 * panel's controls are placed on the given panel, while the query and the data source are not
 * controls and get no parent. The grid reads the query through the data source, so once the query
 * is opened its rows show in the grid.
 */
#include "framework/U_PainelPesquisa.h"

#include "framework/U_Componentes.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

namespace kelda {

std::tuple<TEdit*, TComboBox*, TComboBox*, TRadioButton*, TRadioButton*, TRadioButton*>
MontaPainelPesquisa(TComponent* owner, TPanel* painel, std::initializer_list<const char*> comparacoes) {
  auto* valor = NovoComponente<TEdit>(owner, painel, "Word_Search");
  auto* colunas = NovoComponente<TComboBox>(owner, painel, "ComboBox1");
  colunas->SetStyle(csDropDownList);
  auto* operadores = NovoComponente<TComboBox>(owner, painel, "ComboBox2");
  // As drop-down lists, the column and comparison boxes only take listed items. The comparison
  // captions are added in the given order, so the item at index i is the i-th caption.
  operadores->SetStyle(csDropDownList);
  for (const char* item : comparacoes)
    operadores->Items().Add(item);
  auto* maiusculas = NovoComponente<TRadioButton>(owner, painel, "RadioMaiuscula");
  maiusculas->SetCaption("&Maiúsculas");
  // Only the upper-case option starts checked.
  maiusculas->SetChecked(true);
  auto* minusculas = NovoComponente<TRadioButton>(owner, painel, "RadioMinuscula");
  minusculas->SetCaption("Mi&núsculas");
  auto* identico = NovoComponente<TRadioButton>(owner, painel, "RadioIdentico");
  identico->SetCaption("&Idêntico");
  return {valor, colunas, operadores, maiusculas, minusculas, identico};
}

std::tuple<TQuery*, TDataSource*, TDBGrid*> MontaListaPesquisa(TComponent* owner, TWinControl* form) {
  auto* query = NovoComponente<TQuery>(owner, nullptr, "Query");
  query->SetDatabaseName(AliasBanco);
  auto* fonte = NovoComponente<TDataSource>(owner, nullptr, "DataSource1");
  fonte->SetDataSet(query);
  auto* grade = NovoComponente<TDBGrid>(owner, form, "DBGrid1");
  grade->SetAlign(alClient);
  grade->SetReadOnly(true);
  grade->SetDataSource(fonte);
  return {query, fonte, grade};
}

} // namespace kelda
