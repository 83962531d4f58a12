#pragma once
// The rewriting of list statements around their marker lines "/* Clausula WHERE */" and
// "/* Clausula ORDER BY */": filters and search conditions go after the first, the sort order replaces what
// follows the second. Pure functions on line lists, shared by the data-screen bases, the lookups and the
// filter dialog; the caller reads the lines from a query and gives them back.

#include <string>
#include <string_view>
#include <vector>

namespace kelda {

class TStrings;

namespace clausulas {

using Linhas = std::vector<std::string>;

inline constexpr std::string_view MarcaWhere = "/* Clausula WHERE */";
inline constexpr std::string_view MarcaOrderBy = "/* Clausula ORDER BY */";

// The last line that contains the marker; -1 when none does. With primeiraConta false a marker on the
// first line counts as absent.
int UltimaLinhaCom(const Linhas& linhas, std::string_view marca, bool primeiraConta = true);
bool ContemMarca(const Linhas& linhas, std::string_view marca);

// A column name as a quoted SQL identifier: "NAME", with a double quote inside it doubled.
std::string NomeColuna(std::string_view nome);

// When a sort adds the WHERE marker in front of its own lines.
enum class MarcaWhereNaOrdem {
  SemOrderBy,    // the ORDER BY marker was not found (the detail dialogs)
  AusenteNoTexto // the WHERE marker occurs nowhere in the text (the browse lists)
};

// The title sort of the data screens: the last ORDER BY marker line (unless on the first line) and every
// line after it go; the WHERE marker is added as the rule says; then the ORDER BY marker and
// "ORDER BY "NAME"", followed by " " and the direction when one is given.
Linhas OrdenaPor(Linhas linhas, std::string_view campo, MarcaWhereNaOrdem regra, std::string_view direcao = {});

// The lookup dialogs' sort: the last ORDER BY marker line wherever it is and every line after it go; then
// the ORDER BY marker and "ORDER BY "NAME"". Without an ORDER BY marker only the two lines are added.
Linhas OrdenaPesquisa(Linhas linhas, std::string_view campo);

// The lookup dialogs' search: the lines from the last WHERE marker up to, not including, the last ORDER BY
// marker are replaced by the WHERE marker and the condition. Without a WHERE marker, or with the ORDER BY
// marker before it, the marker and the condition go just before the ORDER BY marker (at the end when it
// is missing too).
Linhas TrocaCondicao(Linhas linhas, std::string_view condicao);

// The filter dialog's cut: the statement without its previous filter (the last WHERE marker line and
// everything after it go) and, apart, the tail from the last ORDER BY marker on. Markers on the first
// line count as absent. A statement without the ORDER BY marker that ends in its own ORDER BY gives that
// clause as the tail, so that a filter goes before it.
struct CorteFiltro {
  Linhas Corpo;
  Linhas Cauda;
};
CorteFiltro CortaFiltro(Linhas linhas);

// Whether the statement's own query (its last one, outside parentheses, strings, quoted names and comments)
// already has a WHERE: a filter then joins it with AND.
bool TemWhere(const Linhas& linhas);

// The statement's own WHERE condition in parentheses, unless it is one parenthesized group already: a
// condition joined after it by AND then applies to all of it. Unchanged without a WHERE.
Linhas AgrupaCondicao(Linhas linhas);

// A LIKE pattern for the text as typed: its "%", "_" and "\" stand for themselves, escaped with "\"; the
// condition says so with EscapeLike after the pattern.
std::string TextoLike(std::string_view texto);
inline constexpr std::string_view EscapeLike = " ESCAPE '\\'";

// The lines of a list of strings, and back (the list is cleared and refilled at once).
Linhas LinhasDe(const TStrings& lista);
void AtribuiLinhas(TStrings& lista, const Linhas& linhas);

} // namespace clausulas
} // namespace kelda
