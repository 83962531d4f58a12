#include "framework/U_PesquisaSql.h"

#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/sys/strutils.h"

namespace kelda {
namespace {

int UltimaLinhaCom(const std::vector<std::string>& linhas, const std::string& marcador) {
  for (int i = static_cast<int>(linhas.size()) - 1; i >= 0; --i)
    if (linhas[static_cast<std::size_t>(i)].find(marcador) != std::string::npos)
      return i;
  return -1;
}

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

void TrocaTexto(TQuery& query, const std::vector<std::string>& linhas) {
  query.Close();
  query.SQL()->Clear();
  for (const std::string& linha : linhas)
    query.SQL()->Add(linha);
}

} // namespace

std::string NomeColunaSql(const std::string& coluna) {
  return "\"" + StringReplace(coluna, "\"", "\"\"", rfReplaceAll) + "\"";
}

TCondicaoPesquisa CondicaoPesquisa(const std::string& coluna, TOperadorPesquisa operador, const std::string& valor,
                                   TCaixaPesquisa caixa) {
  const std::string aparado = Trim(valor);
  TCondicaoPesquisa condicao;
  switch (operador) {
  case TOperadorPesquisa::Iniciado:
    condicao.Valor = aparado + "%";
    break;
  case TOperadorPesquisa::Finalizado:
    condicao.Valor = "%" + aparado;
    break;
  case TOperadorPesquisa::Contendo:
    condicao.Valor = "%" + aparado + "%";
    break;
  default:
    condicao.Valor = aparado;
    break;
  }
  condicao.Texto = "WHERE " + ComCaixa(NomeColunaSql(coluna), caixa) + OperadorSql(operador) +
                   ComCaixa(std::string(":") + ParametroPesquisa, caixa);
  return condicao;
}

void TrocaCondicao(std::vector<std::string>& linhas, const std::string& condicao) {
  const int where = UltimaLinhaCom(linhas, MarcadorWhere);
  const int orderBy = UltimaLinhaCom(linhas, MarcadorOrderBy);
  if (where < 0 || orderBy < where)
    return;
  const std::string marcador = linhas[static_cast<std::size_t>(where)];
  linhas.erase(linhas.begin() + where, linhas.begin() + orderBy);
  linhas.insert(linhas.begin() + where, {marcador, condicao});
}

void TrocaOrdem(std::vector<std::string>& linhas, const std::string& coluna) {
  const int orderBy = UltimaLinhaCom(linhas, MarcadorOrderBy);
  if (orderBy >= 0)
    linhas.erase(linhas.begin() + orderBy, linhas.end());
  linhas.push_back(MarcadorOrderBy);
  linhas.push_back("ORDER BY " + NomeColunaSql(coluna));
}

void AplicaPesquisa(TQuery& query, const TCondicaoPesquisa& condicao) {
  std::vector<std::string> linhas = query.SQL()->Lines();
  TrocaCondicao(linhas, condicao.Texto);
  TrocaTexto(query, linhas);
  query.ParamByName(ParametroPesquisa)->SetAsString(condicao.Valor);
  query.Open();
}

void AplicaOrdem(TQuery& query, const std::string& coluna) {
  std::vector<std::string> linhas = query.SQL()->Lines();
  TrocaOrdem(linhas, coluna);
  TrocaTexto(query, linhas);
  query.Open();
}

} // namespace kelda
