#pragma once
// Text routines of the printing layouts: padding, trimming, repetition and justification for fixed columns,
// Portuguese month names, the parts of a date-time and the modulo-11 check digit. Lengths and widths count
// characters, and only the space character is a blank for the trimming routines here.

#include "platform/sys/datetime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelda {

// The parts filled by DecompoeDataHora, in the order the layouts read them.
struct TDataHora {
  std::uint16_t Ano = 0;
  std::uint16_t Mes = 0;
  std::uint16_t Dia = 0;
  std::uint16_t Hora = 0;
  std::uint16_t Minuto = 0;
  std::uint16_t Segundo = 0;
  std::uint16_t MiliSegundo = 0;
};

// The character (or text) repeated count times; "" for a count of 0 or less.
std::string ReplicaCaractere(char caractere, int quantidade);
std::string ReplicaCaractere(char32_t caractere, int quantidade);
std::string ReplicaTexto(std::string_view texto, int quantidade);

std::string TrimDireita(std::string_view texto);
std::string TrimEsquerda(std::string_view texto);
std::string TrimTexto(std::string_view texto);

// (width - length of the text as given) blanks or zeros, then the trimmed text: the padding counts the
// surrounding blanks that trimming then drops, and nothing is cut when the text is wider than the width.
std::string AlinhaDireita(std::string_view texto, int largura);
std::string ZerosEsquerda(std::string_view texto, int largura);

// "Janeiro" ... "Dezembro"; raises EInvalidArgument outside 1 to 12.
std::string NomeMes(int mes);

void DecompoeDataHora(TDataHora& partes, TDateTime data_hora);

// Weights 2, 3, ... up to peso_maximo from the last digit back, then 2 again. The check digit is
// 11 - (sum mod 11), "0" when that is 10 or 11; with somente_resto the result is (sum mod 11) itself.
// A character that is no digit raises EConvertError.
std::string Modulo11(std::string_view digitos, int peso_maximo, bool somente_resto);

// Cut to the width, or widened by extra blanks given to the gaps from the left, one each in turn, the last gap
// taking all that remain; a text without blanks is returned as it is.
std::string JustificaTexto(std::string_view texto, int largura);

} // namespace kelda
