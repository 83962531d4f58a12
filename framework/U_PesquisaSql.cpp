/*
 * The lookup dialogs' search. CarregaPesquisa wraps the lookup's SQL in an outer SELECT followed
 * by the WHERE and ORDER BY marker lines. AplicaPesquisa and AplicaOrdem then rewrite the lines at
 * those markers through the clausulas functions and reopen the query. CondicaoPesquisa turns a
 * column, a comparison, a value and a case option into a WHERE text with one parameter, plus that
 * parameter's value. CondicaoDaLista picks the comparison by its index in a list. OrdenaConsulta
 * applies the data screens' title sort in the same way.
 */
#include "framework/U_PesquisaSql.h"

#include "framework/U_ClausulasSql.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"

namespace kelda {
namespace {

const char* OperadorSql(TOperadorPesquisa operador) {
  switch (operador) {
  case TOperadorPesquisa::Iniciado:
  case TOperadorPesquisa::Finalizado:
  case TOperadorPesquisa::Contendo:
    return " LIKE ";
  case TOperadorPesquisa::Igual:
    return " = ";
  case TOperadorPesquisa::Menor:
    return " < ";
  case TOperadorPesquisa::MenorIgual:
    return " <= ";
  case TOperadorPesquisa::Maior:
    return " > ";
  case TOperadorPesquisa::MaiorIgual:
    return " >= ";
  case TOperadorPesquisa::Diferente:
    return " <> ";
  }
  // Reached only for a value outside the listed enumerators.
  return " = ";
}

std::string ComCaixa(const std::string& termo, TCaixaPesquisa caixa) {
  switch (caixa) {
  case TCaixaPesquisa::Maiuscula:
    return "Upper(" + termo + ")";
  case TCaixaPesquisa::Minuscula:
    return "Lower(" + termo + ")";
  case TCaixaPesquisa::Identico:
    break;
  }
  return termo;
}

} // namespace

TCondicaoPesquisa CondicaoPesquisa(const std::string& coluna, TOperadorPesquisa operador, const std::string& valor,
                                   TCaixaPesquisa caixa) {
  // For example, column NAME, Contendo, the value " 50% " and Maiuscula give Upper("NAME") LIKE
  // Upper(:name), where name is ParametroPesquisa, followed by EscapeLike and the value %50\%%.
  const std::string aparado = Trim(valor);
  TCondicaoPesquisa condicao;
  // The LIKE operators match the text as typed: a "%" or "_" in it is itself, not a wildcard.
  bool like = true;
  switch (operador) {
  case TOperadorPesquisa::Iniciado:
    condicao.Valor = clausulas::TextoLike(aparado) + "%";
    break;
  case TOperadorPesquisa::Finalizado:
    condicao.Valor = "%" + clausulas::TextoLike(aparado);
    break;
  case TOperadorPesquisa::Contendo:
    condicao.Valor = "%" + clausulas::TextoLike(aparado) + "%";
    break;
  default:
    condicao.Valor = aparado;
    like = false;
    break;
  }
  condicao.Texto = "WHERE " + ComCaixa(clausulas::NomeColuna(coluna), caixa) + OperadorSql(operador) +
                   ComCaixa(std::string(":") + ParametroPesquisa, caixa) +
                   (like ? std::string(clausulas::EscapeLike) : std::string());
  return condicao;
}

TCondicaoPesquisa CondicaoDaLista(const std::string& coluna, std::span<const TOperadorPesquisa> lista, int operador,
                                  const std::string& valor, bool maiusculas, bool minusculas) {
  // Upper case wins when both flags are set.
  const TCaixaPesquisa caixa = maiusculas   ? TCaixaPesquisa::Maiuscula
                               : minusculas ? TCaixaPesquisa::Minuscula
                                            : TCaixaPesquisa::Identico;
  // An index outside the list raises EListError before any SQL is built.
  if (operador < 0 || operador >= static_cast<int>(lista.size()))
    throw EListError("List index out of bounds (" + std::to_string(operador) + ")");
  return CondicaoPesquisa(coluna, lista[static_cast<std::size_t>(operador)], valor, caixa);
}

void CarregaPesquisa(TQuery& query, const std::string& sql, const std::string& colunaOrdem) {
  query.Close();
  query.SQL()->Clear();
  // The outer SELECT lets the condition and the order name the result's columns whatever the inner
  // SQL holds. The two marker lines are where TrocaCondicao and OrdenaPesquisa put them. The query
  // is left closed here.
  query.SQL()->Add("SELECT * FROM (");
  query.SQL()->Add(sql);
  query.SQL()->Add(")");
  query.SQL()->Add(std::string(clausulas::MarcaWhere));
  query.SQL()->Add(std::string(clausulas::MarcaOrderBy));
  if (!colunaOrdem.empty())
    query.SQL()->Add("ORDER BY \"" + Trim(colunaOrdem) + "\"");
}

TFechaPesquisa::~TFechaPesquisa() {
  // The query is closed when the holder leaves its scope, on a normal exit or an exception.
  query.Close();
}

void AplicaPesquisa(TQuery& query, const TCondicaoPesquisa& condicao) {
  // The lines are rewritten from the current SQL, and the parameter is set only after they are
  // assigned, so it applies to the new statement.
  const clausulas::Linhas linhas = clausulas::TrocaCondicao(clausulas::LinhasDe(*query.SQL()), condicao.Texto);
  query.Close();
  clausulas::AtribuiLinhas(*query.SQL(), linhas);
  query.ParamByName(ParametroPesquisa)->SetAsString(condicao.Valor);
  query.Open();
}

void AplicaOrdem(TQuery& query, const std::string& coluna) {
  const clausulas::Linhas linhas = clausulas::OrdenaPesquisa(clausulas::LinhasDe(*query.SQL()), coluna);
  query.Close();
  clausulas::AtribuiLinhas(*query.SQL(), linhas);
  query.Open();
}

void OrdenaConsulta(TQuery& query, const std::string& coluna, clausulas::MarcaWhereNaOrdem regra,
                    const std::string& direcao) {
  // The SQL is replaced while the query may still be open, and Close and Open then run it again
  // with the new order.
  clausulas::AtribuiLinhas(*query.SQL(),
                           clausulas::OrdenaPor(clausulas::LinhasDe(*query.SQL()), coluna, regra, direcao));
  query.Close();
  query.Open();
}

} // namespace kelda
