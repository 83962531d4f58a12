#pragma once
// The pieces the bank modules build their fields from: a property fitted to a width, right-aligned with
// zeros (the usual field), left-aligned, or right-aligned with blanks.

#include <string>
#include <string_view>

#include "bank_slips/model/bkCobranca.h"
#include "bank_slips/model/bkTexto.h"
#include "platform/sys/strutils.h"

namespace kelda::bk_campos {

// The value right-aligned with leading zeros: a longer value keeps its last characters.
inline std::string Num(std::string_view AValor, int ATamanho) {
  return AjustarTexto(AValor, ATamanho);
}

// The value left-aligned with the given pad.
inline std::string Esq(std::string_view AValor, int ATamanho, char APreenchimento = ' ') {
  return AjustarTexto(AValor, ATamanho, true, APreenchimento);
}

// The value right-aligned with blanks.
inline std::string DirBranco(std::string_view AValor, int ATamanho) {
  return AjustarTexto(AValor, ATamanho, false, ' ');
}

// True when nothing but blanks and control characters.
inline bool EmBranco(std::string_view AValor) {
  return Trim(AValor).empty();
}

// True for an amount above zero: a slip's discount, interest or rebate counts only then.
inline bool Positivo(Currency AValor) {
  return AValor > Currency();
}

// The slip's "agency-digit/code-digit" of the assignor: the agency in 4 positions, the code in ALargura.
inline std::string AgenciaCodigoCedente(const TbkCedente& ACedente, int ALargura) {
  const TbkContaBancaria& conta = ACedente.ContaBancaria;
  return Num(conta.CodigoAgencia, 4) + "-" + conta.DigitoAgencia + "/" + Num(ACedente.CodigoCedente, ALargura) + "-" +
         ACedente.DigitoCodigoCedente;
}

} // namespace kelda::bk_campos
