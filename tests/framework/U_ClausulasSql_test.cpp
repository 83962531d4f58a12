/*
 * Table tests for the functions that rewrite a SQL statement held as a list of lines, using two
 * comment markers to place the WHERE condition and the ORDER BY. Sorting replaces everything after
 * the last ORDER BY marker, and a search replaces the lines between the two markers. Cutting a
 * filter splits the statement into the part before the WHERE marker and the order tail. The
 * statement's own WHERE is looked for at the top level of its last query.
 */
#include "framework/U_ClausulasSql.h"

#include "platform/sys/string_list.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kelda;
using namespace kelda::clausulas;

namespace {

const std::string W = "/* Clausula WHERE */";
const std::string O = "/* Clausula ORDER BY */";

// Each case holds the input lines, the rewrite to apply and the lines expected back; nome is
// printed on failure.
struct CasoClausula {
  const char* nome;
  Linhas entrada;
  std::function<Linhas(Linhas)> acao;
  Linhas saida;
};

void Confere(const std::vector<CasoClausula>& casos) {
  for (const CasoClausula& caso : casos)
    EXPECT_EQ(caso.acao(caso.entrada), caso.saida) << caso.nome;
}

TEST(ClausulasSql, TitleSortOfTheDetailDialogs) {
  // Everything after the last ORDER BY marker becomes one ORDER BY line, so "ORDER BY 1" and
  // "DESC" both go. Markers are sought from the second line on, so a marker only on line one
  // counts as missing, and then both markers are appended.
  auto ordena = [](Linhas l) { return OrdenaPor(std::move(l), "NOME", MarcaWhereNaOrdem::SemOrderBy); };
  Confere({
      {"replaces the old order",
       {"SELECT *", "FROM T", W, "WHERE A = 1", O, "ORDER BY \"X\""},
       ordena,
       {"SELECT *", "FROM T", W, "WHERE A = 1", O, "ORDER BY \"NOME\""}},
      {"the last marker counts",
       {"SELECT *", O, "FROM T", O, "ORDER BY 1", "DESC"},
       ordena,
       {"SELECT *", O, "FROM T", O, "ORDER BY \"NOME\""}},
      {"no marker: the WHERE marker comes first",
       {"SELECT *", "FROM T"},
       ordena,
       {"SELECT *", "FROM T", W, O, "ORDER BY \"NOME\""}},
      {"a marker on the first line is not found",
       {O + " SELECT *", "FROM T"},
       ordena,
       {O + " SELECT *", "FROM T", W, O, "ORDER BY \"NOME\""}},
      {"an empty statement", {}, ordena, {W, O, "ORDER BY \"NOME\""}},
  });
  // A double quote in the name is doubled inside the quotes, so A"B becomes "A""B".
  EXPECT_EQ(OrdenaPor({"SELECT 1 FROM DUAL"}, "A\"B", MarcaWhereNaOrdem::SemOrderBy).back(), "ORDER BY \"A\"\"B\"");
}

TEST(ClausulasSql, TitleSortOfTheBrowseLists) {
  // With AusenteNoTexto the WHERE marker is sought anywhere in the text, even inside a line, and
  // added only when absent. The optional fourth argument follows the quoted name.
  auto ordena = [](Linhas l) { return OrdenaPor(std::move(l), "DATA", MarcaWhereNaOrdem::AusenteNoTexto); };
  auto desc = [](Linhas l) { return OrdenaPor(std::move(l), "DATA", MarcaWhereNaOrdem::AusenteNoTexto, "DESC"); };
  Confere({
      {"WHERE marker present, no ORDER BY marker",
       {"SELECT *", W, "WHERE 1=1"},
       ordena,
       {"SELECT *", W, "WHERE 1=1", O, "ORDER BY \"DATA\""}},
      {"neither marker", {"SELECT *"}, ordena, {"SELECT *", W, O, "ORDER BY \"DATA\""}},
      {"a WHERE marker inside a line is found", {"SELECT * " + W}, ordena, {"SELECT * " + W, O, "ORDER BY \"DATA\""}},
      {"both: only the order changes",
       {"SELECT *", W, "WHERE A = :A", O, "ORDER BY \"X\" ASC"},
       desc,
       {"SELECT *", W, "WHERE A = :A", O, "ORDER BY \"DATA\" DESC"}},
  });
}

TEST(ClausulasSql, LookupSortAndSearch) {
  // This is the wrapped form the lookup dialog builds: the caller's statement in parentheses, then
  // the markers and a default order.
  const Linhas base = {"SELECT * FROM (", "SELECT A, B FROM T", ")", W, O, "ORDER BY \"A\""};
  // TrocaCondicao replaces whatever lies between the markers, so a second search leaves one
  // condition. With no markers it appends the WHERE marker and the condition but no ORDER BY
  // marker.
  Confere({
      {"sort replaces the caller's order",
       base,
       [](Linhas l) { return OrdenaPesquisa(std::move(l), "B"); },
       {"SELECT * FROM (", "SELECT A, B FROM T", ")", W, O, "ORDER BY \"B\""}},
      {"search puts its condition after the WHERE marker",
       base,
       [](Linhas l) { return TrocaCondicao(std::move(l), "WHERE \"A\" LIKE :P"); },
       {"SELECT * FROM (", "SELECT A, B FROM T", ")", W, "WHERE \"A\" LIKE :P", O, "ORDER BY \"A\""}},
      {"a second search replaces the first",
       {"SELECT * FROM (", "X", ")", W, "WHERE \"A\" = :P", O, "ORDER BY \"A\""},
       [](Linhas l) { return TrocaCondicao(std::move(l), "WHERE \"B\" = :P"); },
       {"SELECT * FROM (", "X", ")", W, "WHERE \"B\" = :P", O, "ORDER BY \"A\""}},
      {"without markers the condition goes at the end",
       {"SELECT 1 FROM DUAL"},
       [](Linhas l) { return TrocaCondicao(std::move(l), "WHERE 1 = 1"); },
       {"SELECT 1 FROM DUAL", W, "WHERE 1 = 1"}},
  });
}

TEST(ClausulasSql, FilterCutKeepsTheOrderTail) {
  // Corpo is the statement before the WHERE marker, with the old filter dropped. Cauda runs from
  // the ORDER BY marker on, so a new filter can go between the two.
  struct CasoCorte {
    const char* nome;
    Linhas entrada;
    Linhas corpo;
    Linhas cauda;
  } casos[] = {
      {"previous filter and order",
       {"SELECT *", "FROM T", W, "WHERE", "  \"A\" = :F1", O, "ORDER BY \"A\""},
       {"SELECT *", "FROM T"},
       {O, "ORDER BY \"A\""}},
      {"no markers", {"SELECT *", "FROM T"}, {"SELECT *", "FROM T"}, {}},
      {"only the WHERE marker", {"SELECT *", W, "WHERE X = 1"}, {"SELECT *"}, {}},
      {"markers on the first line count as absent", {W + " " + O, "FROM T"}, {W + " " + O, "FROM T"}, {}},
      // Without the ORDER BY marker the statement's own ORDER BY is the tail, from where it starts.
      {"its own ORDER BY on a line", {"SELECT *", "FROM T", " ORDER BY A"}, {"SELECT *", "FROM T"}, {" ORDER BY A"}},
      {"its own ORDER BY within a line, after a filter",
       {"SELECT * FROM T", W, "WHERE ", "  \"A\" = :F1 order by A, B"},
       {"SELECT * FROM T"},
       {"order by A, B"}},
      {"an ORDER BY in parentheses, a string or a comment is the statement's",
       {"SELECT * FROM (SELECT A FROM T ORDER BY A) X", "WHERE B = 'ORDER BY' -- order by", "/* order by */"},
       {"SELECT * FROM (SELECT A FROM T ORDER BY A) X", "WHERE B = 'ORDER BY' -- order by", "/* order by */"},
       {}},
  };
  // In the mid-line case the filter line is dropped and only "order by A, B" is kept, cut where
  // those words start. An ORDER BY inside parentheses, a string or a comment is never taken as the
  // tail.
  for (const CasoCorte& caso : casos) {
    CorteFiltro corte = CortaFiltro(caso.entrada);
    EXPECT_EQ(corte.Corpo, caso.corpo) << caso.nome;
    EXPECT_EQ(corte.Cauda, caso.cauda) << caso.nome;
  }
}

// A statement's own WHERE is the one of its last query outside parentheses, strings, quoted names and comments;
// grouping puts its condition in parentheses once.
TEST(ClausulasSql, TheStatementsOwnWhereAndItsCondition) {
  const struct {
    const char* nome;
    Linhas entrada;
    bool temWhere;
    Linhas agrupada;
  } casos[] = {
      {"none", {"SELECT A FROM T"}, false, {"SELECT A FROM T"}},
      {"only inside parentheses",
       {"SELECT * FROM (SELECT A FROM T WHERE A = 1) X"},
       false,
       {"SELECT * FROM (SELECT A FROM T WHERE A = 1) X"}},
      {"only in a string, a quoted name or a comment",
       {"SELECT 'WHERE' \"WHERE\" FROM T -- WHERE", "/* WHERE */"},
       false,
       {"SELECT 'WHERE' \"WHERE\" FROM T -- WHERE", "/* WHERE */"}},
      {"a condition of one comparison",
       {"SELECT A", "  FROM T", " WHERE A = :P"},
       true,
       {"SELECT A", "  FROM T", " WHERE ( A = :P", ")"}},
      {"two conditions joined by OR",
       {"SELECT * FROM T WHERE (A = 1) OR (B = 2)"},
       true,
       {"SELECT * FROM T WHERE ( (A = 1) OR (B = 2)", ")"}},
      {"one group already",
       {"SELECT * FROM T", " WHERE ((A = 1) OR (B = 2))"},
       true,
       {"SELECT * FROM T", " WHERE ((A = 1) OR (B = 2))"}},
      {"a group, then a string", {"SELECT * FROM T WHERE (A) = 'x'"}, true, {"SELECT * FROM T WHERE ( (A) = 'x'", ")"}},
      {"the last query of a union",
       {"SELECT A FROM T WHERE A = 1", "UNION ALL", "SELECT A FROM U"},
       false,
       {"SELECT A FROM T WHERE A = 1", "UNION ALL", "SELECT A FROM U"}},
  };
  // AgrupaCondicao puts "( " right after the WHERE word and a ")" on a new line. A condition that
  // is already one parenthesized group is left alone, but "(A) = 'x'" is not one group and gets
  // wrapped. A statement without its own WHERE comes back unchanged.
  for (const auto& caso : casos) {
    EXPECT_EQ(TemWhere(caso.entrada), caso.temWhere) << caso.nome;
    EXPECT_EQ(AgrupaCondicao(caso.entrada), caso.agrupada) << caso.nome;
  }
  // TextoLike puts a backslash before %, _ and the backslash itself, matching the ESCAPE '\'
  // clause of the lookup search: 50%_a\b becomes 50\%\_a\\b.
  EXPECT_EQ(TextoLike("50%_a\\b"), "50\\%\\_a\\\\b");
  EXPECT_EQ(TextoLike("Boi"), "Boi");
}

TEST(ClausulasSql, LinesRoundTripThroughAStringList) {
  TStringList lista;
  lista.Add("velha");
  // The old line "velha" is replaced, not kept, and the empty line survives the round trip.
  AtribuiLinhas(lista, {"SELECT *", "", "FROM T"});
  EXPECT_EQ(LinhasDe(lista), (Linhas{"SELECT *", "", "FROM T"}));
}

} // namespace
