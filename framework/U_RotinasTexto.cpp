/*
 * Implements the text routines the layouts use for fixed columns. Decode and Encode turn UTF-8
 * into code points and back, so that Modulo11 and JustificaTexto step, count and cut by character
 * rather than by byte. Pad serves both AlinhaDireita and ZerosEsquerda, and TrimTexto is built
 * from the two one-sided trims.
 */
#include "framework/U_RotinasTexto.h"

#include "platform/sys/encoding.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"

#include <array>

namespace kelda {
namespace {

constexpr std::array<const char*, 12> kMeses = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                                "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// There is no increment in the loop because Utf8Decode moves i past each code point it reads.
// Reserving by byte count is enough, since a text never has more code points than bytes.
std::u32string Decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();)
    out.push_back(Utf8Decode(s, i));
  return out;
}

std::string Encode(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t cp : s)
    Utf8Append(out, cp);
  return out;
}

// For example, ZerosEsquerda(" 42", 5) counts 3, pads 2 zeros and appends "42", giving "0042",
// which is one short of the width.
std::string Pad(std::string_view texto, int largura, char fill) {
  const int count = largura - Length(texto);
  return (count > 0 ? std::string(static_cast<std::size_t>(count), fill) : std::string()) + TrimTexto(texto);
}

} // namespace

std::string ReplicaCaractere(char caractere, int quantidade) {
  return StringOfChar(caractere, quantidade);
}

std::string ReplicaCaractere(char32_t caractere, int quantidade) {
  return ReplicaTexto(Utf8Encode(caractere), quantidade);
}

std::string ReplicaTexto(std::string_view texto, int quantidade) {
  return DupeString(texto, quantidade);
}

std::string TrimDireita(std::string_view texto) {
  // The result is npos both for an empty text and for one made only of blanks, and both give "".
  const std::size_t end = texto.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(texto.substr(0, end + 1));
}

std::string TrimEsquerda(std::string_view texto) {
  const std::size_t start = texto.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(texto.substr(start));
}

std::string TrimTexto(std::string_view texto) {
  return TrimEsquerda(TrimDireita(texto));
}

std::string AlinhaDireita(std::string_view texto, int largura) {
  return Pad(texto, largura, ' ');
}

std::string ZerosEsquerda(std::string_view texto, int largura) {
  return Pad(texto, largura, '0');
}

std::string NomeMes(int mes) {
  if (mes < 1 || mes > 12)
    throw EInvalidArgument("Mês inválido: " + std::to_string(mes));
  return kMeses[static_cast<std::size_t>(mes - 1)];
}

void DecompoeDataHora(TDataHora& partes, TDateTime data_hora) {
  int ano, mes, dia, hora, minuto, segundo, milissegundo;
  DecodeDateTime(data_hora, ano, mes, dia, hora, minuto, segundo, milissegundo);
  partes.Ano = static_cast<std::uint16_t>(ano);
  partes.Mes = static_cast<std::uint16_t>(mes);
  partes.Dia = static_cast<std::uint16_t>(dia);
  partes.Hora = static_cast<std::uint16_t>(hora);
  partes.Minuto = static_cast<std::uint16_t>(minuto);
  partes.Segundo = static_cast<std::uint16_t>(segundo);
  partes.MiliSegundo = static_cast<std::uint16_t>(milissegundo);
}

// For example, "123" with peso_maximo 9 sums 3*2 + 2*3 + 1*4 = 16, and 16 mod 11 = 5, so the
// result is "6" (or "5" with somente_resto).
std::string Modulo11(std::string_view digitos, int peso_maximo, bool somente_resto) {
  const std::u32string chars = Decode(digitos);
  long long soma = 0;
  int peso = 2;
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
    // Each character is read as a one-digit integer, with the runtime's conversion error for anything else.
    const int digito = StrToInt(Utf8Encode(*it));
    soma += static_cast<long long>(digito) * peso;
    if (++peso > peso_maximo)
      peso = 2;
  }
  const int resto = static_cast<int>(soma % 11);
  if (somente_resto)
    return std::to_string(resto);
  const int digito = 11 - resto;
  // A remainder of 0 gives 11 and a remainder of 1 gives 10, and both map to "0".
  return digito >= 10 ? "0" : std::to_string(digito);
}

std::string JustificaTexto(std::string_view texto, int largura) {
  std::u32string chars = Decode(texto);
  // A negative width is taken as 0, and that cuts any text to "".
  const auto width = static_cast<std::size_t>(largura < 0 ? 0 : largura);
  if (chars.size() >= width)
    return Encode(std::u32string_view(chars).substr(0, width));
  if (chars.find(U' ') == std::u32string::npos)
    return std::string(texto);
  std::size_t pos = 0;
  // For example, "a b" at width 6 needs 3 blanks. The first goes into the gap, giving "a  b" with
  // pos 3. No gap follows, so the else branch inserts at pos, giving "a   b" and then "a    b".
  // The extra blanks join the last gap and never land after the text.
  for (std::size_t faltam = width - chars.size(); faltam > 0; --faltam) {
    const std::size_t gap = chars.find(U' ', pos);
    if (gap != std::u32string::npos) {
      chars.insert(gap + 1, 1, U' ');
      pos = gap + 2;
    } else {
      chars.insert(pos, 1, U' ');
      ++pos;
    }
  }
  return Encode(chars);
}

} // namespace kelda
