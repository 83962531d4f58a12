#include "bank_slips/model/bkTexto.h"

#include "platform/sys/encoding.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace kelda {

namespace bk_detail {

char32_t LerCaractere(std::string_view texto, std::size_t& pos) {
  const std::size_t inicio = pos;
  const char32_t cp = Utf8Decode(texto, pos);
  // A genuine U+FFFD takes three bytes; one byte read as U+FFFD is a malformed one.
  if (cp == 0xFFFD && pos == inicio + 1)
    return static_cast<unsigned char>(texto[inicio]);
  return cp;
}

} // namespace bk_detail

namespace {

bool DigitoOuLetraAscii(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Upper case of a code point, accented Latin letters included (the rest of the alphabet is turned into a
// blank by the caller anyway).
char32_t Maiuscula(char32_t c) {
  if (c >= U'a' && c <= U'z')
    return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
    return c - 0x20;
  return c;
}

// The allowed character a code point (already upper case) becomes.
char Permitido(char32_t c) {
  if (c >= 0x20 && c <= 0x7E && c != U'?')
    return static_cast<char>(c);
  if (c >= 0xC0 && c <= 0xC4)
    return 'A';
  if (c == 0xC7)
    return 'C';
  if (c >= 0xC8 && c <= 0xCB)
    return 'E';
  if (c >= 0xCC && c <= 0xCF)
    return 'I';
  if (c == 0xD1)
    return 'N';
  if (c >= 0xD2 && c <= 0xD6)
    return 'O';
  if (c >= 0xD9 && c <= 0xDC)
    return 'U';
  return ' ';
}

char MaiusculaAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
}

} // namespace

std::string LimparTexto(std::string_view ATexto) {
  // Trimming acts on blanks and control characters, which are single bytes in UTF-8.
  std::size_t inicio = 0;
  std::size_t fim = ATexto.size();
  while (inicio < fim && static_cast<unsigned char>(ATexto[inicio]) <= ' ')
    ++inicio;
  while (fim > inicio && static_cast<unsigned char>(ATexto[fim - 1]) <= ' ')
    --fim;
  const std::string_view texto = ATexto.substr(inicio, fim - inicio);

  // Every character of the cleaned text is one ASCII byte.
  std::string limpo;
  limpo.reserve(texto.size());
  for (std::size_t pos = 0; pos < texto.size();) {
    const auto byte = static_cast<unsigned char>(texto[pos]);
    if (byte < 0x80) {
      ++pos;
      limpo += Permitido(Maiuscula(byte));
    } else {
      limpo += Permitido(Maiuscula(bk_detail::LerCaractere(texto, pos)));
    }
  }
  return limpo;
}

std::string AjustarTexto(std::string_view ATexto, int ATamanho, bool AAlinharEsquerda, char APreenchimento) {
  const char pad = DigitoOuLetraAscii(APreenchimento) ? APreenchimento : ' ';
  const std::string limpo = LimparTexto(ATexto);

  const std::size_t largura = ATamanho > 0 ? static_cast<std::size_t>(ATamanho) : 0;
  const std::size_t n = limpo.size();
  const std::size_t preenchimento = largura > n ? largura - n : 0;
  std::string resultado;
  resultado.reserve(largura);
  if (AAlinharEsquerda) {
    resultado.append(limpo, 0, std::min(largura, n));
    resultado.append(preenchimento, pad);
  } else {
    resultado.append(preenchimento, pad);
    resultado.append(limpo, n - std::min(largura, n), std::string::npos);
  }
  for (char& c : resultado)
    c = MaiusculaAscii(c);
  return resultado;
}

std::string AplicarMascara(std::string_view ATexto, std::string_view AMascara) {
  // The mask proper ends at the first ";" that is not a literal; the fields after it say whether the text
  // carries the literals and which character stands for an empty position.
  struct Elemento {
    bool posicao;
    std::string_view literal;
  };
  std::vector<Elemento> elementos;
  bool reverso = false;
  bool salvaLiterais = true;
  std::string_view branco = "_";
  std::size_t i = 0;
  if (!AMascara.empty() && AMascara[0] == '!') {
    reverso = true;
    i = 1;
  }
  for (; i < AMascara.size(); ++i) {
    const char c = AMascara[i];
    if (c == '\\' && i + 1 < AMascara.size()) {
      elementos.push_back({false, AMascara.substr(++i, 1)});
    } else if (c == ';') {
      const std::string_view resto = AMascara.substr(i + 1);
      const std::size_t separador = resto.find(';');
      const std::string_view salva = resto.substr(0, separador);
      salvaLiterais = !(salva.size() == 1 && salva[0] == '0');
      if (separador != std::string_view::npos && separador + 1 < resto.size())
        branco = resto.substr(separador + 1, 1);
      break;
    } else if (c == '0' || c == '9' || c == '#' || c == 'L' || c == 'l' || c == 'A' || c == 'a' || c == 'C' ||
               c == 'c') {
      elementos.push_back({true, {}});
    } else if (c == '>' || c == '<') {
      // case directives take no position
    } else {
      elementos.push_back({false, AMascara.substr(i, 1)});
    }
  }
  if (salvaLiterais)
    return std::string(ATexto);

  // Fill the positions with the text's characters, from the left, or from the right under "!"; characters
  // left over stay outside the mask, on the side where the filling ended.
  std::vector<std::string_view> caracteres;
  for (std::size_t pos = 0; pos < ATexto.size();) {
    const std::size_t inicio = pos;
    bk_detail::LerCaractere(ATexto, pos);
    caracteres.push_back(ATexto.substr(inicio, pos - inicio));
  }
  std::vector<std::string_view> saida;
  if (!reverso) {
    std::size_t k = 0;
    for (const Elemento& e : elementos) {
      if (!e.posicao)
        saida.push_back(e.literal);
      else
        saida.push_back(k < caracteres.size() ? caracteres[k++] : branco);
    }
    saida.insert(saida.end(), caracteres.begin() + static_cast<std::ptrdiff_t>(k), caracteres.end());
  } else {
    std::size_t k = caracteres.size();
    for (auto it = elementos.rbegin(); it != elementos.rend(); ++it) {
      if (!it->posicao)
        saida.push_back(it->literal);
      else
        saida.push_back(k > 0 ? caracteres[--k] : branco);
    }
    saida.insert(saida.end(), std::make_reverse_iterator(caracteres.begin() + static_cast<std::ptrdiff_t>(k)),
                 caracteres.rend());
    std::reverse(saida.begin(), saida.end());
  }
  std::string resultado;
  for (std::string_view c : saida)
    resultado += c;
  return resultado;
}

std::string RemoverZerosEsquerda(std::string_view ATexto) {
  for (std::size_t i = 0; i < ATexto.size(); ++i) {
    const char c = ATexto[i];
    if (c == '-' || (c >= '1' && c <= '9'))
      return std::string(ATexto.substr(i));
  }
  return {};
}

} // namespace kelda
