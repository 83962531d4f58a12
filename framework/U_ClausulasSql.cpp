#include "framework/U_ClausulasSql.h"

#include "platform/sys/string_list.h"

namespace kelda::clausulas {

int UltimaLinhaCom(const Linhas& linhas, std::string_view marca, bool primeiraConta) {
  const int primeira = primeiraConta ? 0 : 1;
  for (int i = static_cast<int>(linhas.size()) - 1; i >= primeira; --i)
    if (linhas[static_cast<std::size_t>(i)].find(marca) != std::string::npos)
      return i;
  return -1;
}

bool ContemMarca(const Linhas& linhas, std::string_view marca) {
  return UltimaLinhaCom(linhas, marca) >= 0;
}

std::string NomeColuna(std::string_view nome) {
  std::string resultado = "\"";
  for (char c : nome) {
    resultado += c;
    if (c == '"')
      resultado += '"';
  }
  resultado += '"';
  return resultado;
}

namespace {

void CortaDesde(Linhas& linhas, int indice) {
  if (indice >= 0)
    linhas.erase(linhas.begin() + indice, linhas.end());
}

void AcrescentaOrdem(Linhas& linhas, std::string_view campo, std::string_view direcao) {
  linhas.emplace_back(MarcaOrderBy);
  std::string ordem = "ORDER BY " + NomeColuna(campo);
  if (!direcao.empty()) {
    ordem += ' ';
    ordem += direcao;
  }
  linhas.push_back(std::move(ordem));
}

} // namespace

Linhas OrdenaPor(Linhas linhas, std::string_view campo, MarcaWhereNaOrdem regra, std::string_view direcao) {
  const int ordem = UltimaLinhaCom(linhas, MarcaOrderBy, false);
  const bool semWhere = regra == MarcaWhereNaOrdem::SemOrderBy ? ordem < 0 : !ContemMarca(linhas, MarcaWhere);
  CortaDesde(linhas, ordem);
  if (semWhere)
    linhas.emplace_back(MarcaWhere);
  AcrescentaOrdem(linhas, campo, direcao);
  return linhas;
}

Linhas OrdenaPesquisa(Linhas linhas, std::string_view campo) {
  CortaDesde(linhas, UltimaLinhaCom(linhas, MarcaOrderBy));
  AcrescentaOrdem(linhas, campo, {});
  return linhas;
}

Linhas TrocaCondicao(Linhas linhas, std::string_view condicao) {
  const int where = UltimaLinhaCom(linhas, MarcaWhere);
  int ordem = UltimaLinhaCom(linhas, MarcaOrderBy);
  if (ordem < 0)
    ordem = static_cast<int>(linhas.size());
  int inicio = ordem;
  if (where >= 0 && where < ordem) {
    inicio = where;
    linhas.erase(linhas.begin() + where, linhas.begin() + ordem);
  }
  linhas.insert(linhas.begin() + inicio, {std::string(MarcaWhere), std::string(condicao)});
  return linhas;
}

CorteFiltro CortaFiltro(Linhas linhas) {
  CorteFiltro corte;
  const int ordem = UltimaLinhaCom(linhas, MarcaOrderBy, false);
  if (ordem >= 0) {
    corte.Cauda.assign(linhas.begin() + ordem, linhas.end());
    linhas.erase(linhas.begin() + ordem, linhas.end());
  }
  CortaDesde(linhas, UltimaLinhaCom(linhas, MarcaWhere, false));
  corte.Corpo = std::move(linhas);
  return corte;
}

Linhas LinhasDe(const TStrings& lista) {
  return lista.Lines();
}

void AtribuiLinhas(TStrings& lista, const Linhas& linhas) {
  TStringList nova;
  for (const std::string& linha : linhas)
    nova.Add(linha);
  lista.Assign(nova);
}

} // namespace kelda::clausulas
