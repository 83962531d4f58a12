#pragma once
// The search and sort of the lookup dialogs: the condition on one column for a comparison and a typed value,
// put after the marker line "/* Clausula WHERE */", and the order after "/* Clausula ORDER BY */"; and the
// title sort of the data screens.

#include "framework/U_ClausulasSql.h"

#include <span>
#include <string>

namespace kelda {

class TQuery;

// The bind parameter that carries the typed value; never written into the statement.
inline constexpr const char* ParametroPesquisa = "PESQUISA_VALOR";

// The display style of a lookup: the list only, or the list with the search panel.
enum class pgStyle { pgSingle, pgWordSearch };
using enum pgStyle;

enum class TCaixaPesquisa { Maiuscula, Minuscula, Identico };

// The comparisons of the search, named as the lookup's list shows them.
enum class TOperadorPesquisa { Iniciado, Finalizado, Contendo, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };

struct TCondicaoPesquisa {
  std::string Texto; // "WHERE ..." with the parameter
  std::string Valor; // the value bound to the parameter
};

// The condition on the column for the comparison and the value (trimmed). The value goes through the same
// database function as the column, so accented letters compare alike on both sides.
TCondicaoPesquisa CondicaoPesquisa(const std::string& coluna, TOperadorPesquisa operador, const std::string& valor,
                                   TCaixaPesquisa caixa);

// The condition for the entry at index `operador` of a lookup's list of comparisons (EListError outside the
// list), under the case rule of its three option buttons: upper case, lower case, or else as typed.
TCondicaoPesquisa CondicaoDaLista(const std::string& coluna, std::span<const TOperadorPesquisa> lista, int operador,
                                  const std::string& valor, bool maiusculas, bool minusculas);

// Loads a lookup's statement: the caller's query wrapped so that the search and the sort have their marker
// lines, sorted by the column when one is given.
void CarregaPesquisa(TQuery& query, const std::string& sql, const std::string& colunaOrdem = {});
// Closes a lookup's query on every way out of the dialog.
struct TFechaPesquisa {
  TQuery& query;
  ~TFechaPesquisa();
};

// Runs the search on the query: rewrites its text once, binds the value and reopens it.
void AplicaPesquisa(TQuery& query, const TCondicaoPesquisa& condicao);
// Sorts the query by the column, keeping its condition, and reopens it.
void AplicaOrdem(TQuery& query, const std::string& coluna);
// The title sort of the data screens: the query's text sorted by the column under the rule, then reopened.
void OrdenaConsulta(TQuery& query, const std::string& coluna, clausulas::MarcaWhereNaOrdem regra,
                    const std::string& direcao = {});

} // namespace kelda
