/*
 * Out-of-line helpers for the record fields: the cleaning routine that text fields are given, and
 * whole-number parsing whose failure names the field.
 */
#include "bank_slips/cnab/bkRegistro.h"

#include "platform/sys/format.h"

namespace kelda::bk_cnab {

std::string bk_registro::Limpa(std::string_view ATexto) {
  return LimparTexto(ATexto);
}

int NumeroDoCampo(std::string_view ATexto, const char* ANome, int AInicio, int ATamanho) {
  int numero = 0;
  // The error reports the field's span as first and last position, e.g. start 395 and size 6 give
  // 395 to 400.
  if (!TryStrToInt(ATexto, numero))
    throw ERegistroInvalido(ANome, AInicio, AInicio + ATamanho - 1, std::string(ATexto), "não é um número válido.");
  return numero;
}

} // namespace kelda::bk_cnab
