#include "framework/U_ClausulasSql.h"

#include "platform/sys/c_locale.h"
#include "platform/sys/string_list.h"
#include "platform/sys/strutils.h"

#include <algorithm>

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

namespace {

// What the statement is made of outside its strings, quoted names and comments: each word (upper case), each
// parenthesis and each other sign, with its place in the lines joined by "\n" and the depth of the
// parentheses around it (a parenthesis is at the depth outside it). A string or a quoted name is one
// element ("'" or "\"").
struct TElemento {
  std::size_t Inicio;
  std::size_t Fim;
  int Profundidade;
  std::string Texto;
};

struct TDeclaracao {
  std::string Texto;
  std::vector<std::size_t> Inicios; // where each line starts in the text
  std::vector<TElemento> Elementos;

  explicit TDeclaracao(const Linhas& linhas) {
    for (const std::string& linha : linhas) {
      Inicios.push_back(Texto.size());
      Texto += linha;
      Texto += '\n';
    }
    Percorre();
  }

  // The line of a place of the text, and the place within it.
  std::pair<std::size_t, std::size_t> Linha(std::size_t posicao) const {
    const auto depois = std::upper_bound(Inicios.begin(), Inicios.end(), posicao);
    const std::size_t linha = static_cast<std::size_t>(depois - Inicios.begin()) - 1;
    return {linha, posicao - Inicios[linha]};
  }

  // The elements of the statement's last query at the depth of the statement itself: from its last SELECT
  // outside parentheses on (the first element when there is none).
  std::size_t InicioUltimaConsulta() const {
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < Elementos.size(); ++i)
      if (Elementos[i].Profundidade == 0 && Elementos[i].Texto == "SELECT")
        inicio = i;
    return inicio;
  }

  // The last query's own WHERE; Elementos.size() when it has none.
  std::size_t Where() const {
    for (std::size_t i = InicioUltimaConsulta(); i < Elementos.size(); ++i)
      if (Elementos[i].Profundidade == 0 && Elementos[i].Texto == "WHERE")
        return i;
    return Elementos.size();
  }

  // The last query's own ORDER BY; Elementos.size() when it has none.
  std::size_t OrderBy() const {
    for (std::size_t i = InicioUltimaConsulta(); i + 1 < Elementos.size(); ++i)
      if (Elementos[i].Profundidade == 0 && Elementos[i].Texto == "ORDER" && Elementos[i + 1].Texto == "BY")
        return i;
    return Elementos.size();
  }

private:
  static bool Letra(char c) {
    return IsAsciiAlnum(c) || c == '_' || c == '$' || c == '#' || static_cast<unsigned char>(c) >= 0x80;
  }

  void Percorre() {
    const std::string_view t = Texto;
    int profundidade = 0;
    std::size_t i = 0;
    const auto ate = [&](std::size_t posicao) { return posicao == std::string_view::npos ? t.size() : posicao; };
    while (i < t.size()) {
      const char c = t[i];
      const std::size_t inicio = i;
      if (c == '\'') {
        for (++i; i < t.size(); ++i)
          if (t[i] == '\'') {
            if (i + 1 < t.size() && t[i + 1] == '\'') {
              ++i;
              continue;
            }
            ++i;
            break;
          }
        Elementos.push_back({inicio, i, profundidade, "'"});
      } else if (c == '"') {
        i = ate(t.find('"', i + 1)) + 1;
        i = std::min(i, t.size());
        Elementos.push_back({inicio, i, profundidade, "\""});
      } else if (c == '-' && i + 1 < t.size() && t[i + 1] == '-') {
        i = ate(t.find('\n', i));
      } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
        const std::size_t fim = t.find("*/", i + 2);
        i = fim == std::string_view::npos ? t.size() : fim + 2;
      } else if (Letra(c)) {
        while (i < t.size() && Letra(t[i]))
          ++i;
        Elementos.push_back({inicio, i, profundidade, UpperCase(std::string(t.substr(inicio, i - inicio)))});
      } else if (IsAsciiSpace(c)) {
        ++i;
      } else {
        if (c == ')')
          --profundidade;
        Elementos.push_back({inicio, ++i, profundidade, std::string(1, c)});
        if (c == '(')
          ++profundidade;
      }
    }
  }
};

} // namespace

CorteFiltro CortaFiltro(Linhas linhas) {
  CorteFiltro corte;
  const int ordem = UltimaLinhaCom(linhas, MarcaOrderBy, false);
  if (ordem >= 0) {
    corte.Cauda.assign(linhas.begin() + ordem, linhas.end());
    linhas.erase(linhas.begin() + ordem, linhas.end());
  } else {
    // The statement's own ORDER BY is its tail: from where it starts, on its line, to the end.
    const TDeclaracao declaracao(linhas);
    const std::size_t orderBy = declaracao.OrderBy();
    if (orderBy < declaracao.Elementos.size()) {
      const auto [linha, coluna] = declaracao.Linha(declaracao.Elementos[orderBy].Inicio);
      const std::string antes = linhas[linha].substr(0, coluna);
      const bool linhaInteira = Trim(antes).empty();
      corte.Cauda.push_back(linhaInteira ? linhas[linha] : linhas[linha].substr(coluna));
      corte.Cauda.insert(corte.Cauda.end(), linhas.begin() + static_cast<std::ptrdiff_t>(linha) + 1, linhas.end());
      linhas.erase(linhas.begin() + static_cast<std::ptrdiff_t>(linha), linhas.end());
      if (!linhaInteira)
        linhas.push_back(antes);
    }
  }
  CortaDesde(linhas, UltimaLinhaCom(linhas, MarcaWhere, false));
  corte.Corpo = std::move(linhas);
  return corte;
}

bool TemWhere(const Linhas& linhas) {
  const TDeclaracao declaracao(linhas);
  return declaracao.Where() < declaracao.Elementos.size();
}

Linhas AgrupaCondicao(Linhas linhas) {
  const TDeclaracao declaracao(linhas);
  const std::vector<TElemento>& e = declaracao.Elementos;
  const std::size_t where = declaracao.Where();
  if (where + 1 >= e.size())
    return linhas;
  // One group already: the condition opens with a parenthesis that closes at its end.
  if (e[where + 1].Texto == "(" && e[where + 1].Profundidade == 0) {
    std::size_t fecha = where + 2;
    while (fecha < e.size() && !(e[fecha].Texto == ")" && e[fecha].Profundidade == 0))
      ++fecha;
    if (fecha + 1 == e.size())
      return linhas;
  }
  const auto [linha, coluna] = declaracao.Linha(e[where].Fim);
  linhas[linha].insert(coluna, " (");
  linhas.emplace_back(")");
  return linhas;
}

std::string TextoLike(std::string_view texto) {
  std::string padrao;
  for (char c : texto) {
    if (c == '%' || c == '_' || c == '\\')
      padrao += '\\';
    padrao += c;
  }
  return padrao;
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
