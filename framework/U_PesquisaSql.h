#pragma once
// The statement rewrites that the lookup dialogs share: the search condition after the marker line
// "/* Clausula WHERE */" and the sort order after "/* Clausula ORDER BY */".

#include <string>
#include <vector>

namespace kelda {

class TQuery;

inline constexpr const char* MarcadorWhere = "/* Clausula WHERE */";
inline constexpr const char* MarcadorOrderBy = "/* Clausula ORDER BY */";
// The bind parameter that carries the typed value; never written into the statement.
inline constexpr const char* ParametroPesquisa = "PESQUISA_VALOR";

// The display style of a lookup: the list only, or the list with the search panel.
enum class pgStyle { pgSingle, pgWordSearch };
using enum pgStyle;

enum class TCaixaPesquisa { Maiuscula, Minuscula, Identico };

// The comparisons of the search, named as the lookup's list shows them.
enum class TOperadorPesquisa { Iniciado, Finalizado, Contendo, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };

// A column name in double quotes, an inner double quote doubled.
std::string NomeColunaSql(const std::string& coluna);

struct TCondicaoPesquisa {
  std::string Texto; // "WHERE ..." with the parameter
  std::string Valor; // the value bound to the parameter
};

// The condition on the column for the comparison and the value (trimmed). The value goes through the same
// database function as the column, so accented letters compare alike on both sides.
TCondicaoPesquisa CondicaoPesquisa(const std::string& coluna, TOperadorPesquisa operador, const std::string& valor,
                                   TCaixaPesquisa caixa);

// Replaces what stands between the last WHERE marker and the last ORDER BY marker by the condition.
void TrocaCondicao(std::vector<std::string>& linhas, const std::string& condicao);
// Replaces the last ORDER BY marker and everything after it by the marker and the ascending order.
void TrocaOrdem(std::vector<std::string>& linhas, const std::string& coluna);

// Runs the search on the query: rewrites its text once, binds the value and reopens it.
void AplicaPesquisa(TQuery& query, const TCondicaoPesquisa& condicao);
// Sorts the query by the column, keeping its condition, and reopens it.
void AplicaOrdem(TQuery& query, const std::string& coluna);

} // namespace kelda
