#pragma once
// Check-digit routines of the bank-slip component and the due-date factor of the bar code. Each routine
// reads its text one character at a time; a character that is not a digit raises EConvertError.

#include <string>
#include <string_view>

#include "platform/sys/datetime.h"

namespace kelda {

// Weights 2, 1, 2, 1 ... from the right, the digits of the products added; 10 - (sum mod 10), 0 for a
// multiple of 10.
std::string CalcularModulo10(std::string_view AValor);

// Weights 2, 3 ... ABase from the right, then again from 2; r = sum mod 11. With AResto the result is r,
// else 11 - r, or 0 when r is 0 or 1.
std::string CalcularModulo11(std::string_view AValor, int ABase = 9, bool AResto = false);

// The same weights and remainder; the digit is 1 when r is 0, 0 when r is 1, else 11 - r.
std::string CalcularModulo11Variante(std::string_view AValor, int ABase = 9, bool AResto = false);

// The i-th character times the i-th digit of "019731973197319731973", summed, mod 10 (up to 21 digits).
std::string CalcularDigitoPesos1973(std::string_view AValor);

// Days from 1997-10-07 to the due date as decimal text. From 2025-02-22 on the factor starts again at 1000
// (and again after every 9999), as the banks read it.
std::string CalcularFatorVencimento(TDateTime ADataVencimento);

namespace bk_detail {
// The value of one digit character, raising the runtime's conversion error for anything else.
int ValorDigito(std::string_view texto, std::size_t& pos);
} // namespace bk_detail

} // namespace kelda
