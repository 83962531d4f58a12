#pragma once
// Text routines of the bank-slip component: every field of a bar code, a remittance record or a printed
// slip is built with them.

#include "platform/sys/export.h"

#include <string>
#include <string_view>

namespace kelda {

// Fits a text to a fixed width: upper case, accented letters reduced to their base letter, characters
// outside the allowed set turned into blanks, then cut or padded on the left (right-aligned) or on the
// right (left-aligned). The pad is kept when it is a digit or an ASCII letter, else it becomes a blank.
KELDA_EXPORT std::string AjustarTexto(std::string_view ATexto, int ATamanho, bool AAlinharEsquerda = false,
                                      char APreenchimento = '0');
// The cleaning of AjustarTexto alone: trimmed, upper case, one allowed ASCII character for each character.
std::string LimparTexto(std::string_view ATexto);

// Formats a text with an edit mask of the masked-edit syntax: the positions "0", "9", "#" and the other mask
// characters, "\" literals, plain literals, a leading "!" (a short text is placed from the right) and the
// fields ";0" (the text carries no literals, they are inserted) and the blank character. A mask without ";0"
// says the text already carries its literals, and the text comes back as it is.
std::string AplicarMascara(std::string_view ATexto, std::string_view AMascara);

// The text from its first minus sign or digit 1 to 9 on; empty when there is none.
std::string RemoverZerosEsquerda(std::string_view ATexto);

namespace bk_detail {
// Reads the UTF-8 code point at pos (advancing pos); a malformed byte reads as itself, one character.
KELDA_EXPORT char32_t LerCaractere(std::string_view texto, std::size_t& pos);
} // namespace bk_detail

} // namespace kelda
