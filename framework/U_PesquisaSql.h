#pragma once
// The search and sort of the lookup dialogs: the condition on one column for a comparison and a typed value,
// put after the marker line "/* Clausula WHERE */", and the order after "/* Clausula ORDER BY */".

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

// Runs the search on the query: rewrites its text once, binds the value and reopens it.
void AplicaPesquisa(TQuery& query, const TCondicaoPesquisa& condicao);
// Sorts the query by the column, keeping its condition, and reopens it.
void AplicaOrdem(TQuery& query, const std::string& coluna);

} // namespace kelda
