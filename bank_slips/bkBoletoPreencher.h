#pragma once
// Writes one slip into a freshly built slip form: the bank module's texts, the instruction lines, the
// band switches, each band's logo and bank name, and every value label.

#include "bank_slips/bkBoleto.h"
#include "bank_slips/bkCobranca.h"

#include <string>
#include <vector>

namespace kelda {

// Raises "Nosso Número em branco ou Inválido (...)!" for an empty or zero slip number (EConvertError for
// one that is not a number) before anything is written.
void PreencherBoleto(TbkTitulo& Titulo, TBoleto& Boleto);

// The instruction lines of the slip, in print order.
std::vector<std::string> InstrucoesBoleto(const TbkTitulo& Titulo);

} // namespace kelda
