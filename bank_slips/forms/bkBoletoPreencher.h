#pragma once
// Writes one slip into a freshly built slip form: the bank module's texts, the instruction lines, the
// band switches, each band's logo and bank name, and every value label.

#include "bank_slips/forms/bkBoleto.h"
#include "bank_slips/forms/bkBoleto021.h"
#include "bank_slips/forms/bkBoleto104.h"
#include "bank_slips/forms/bkBoleto5SemRegistro.h"
#include "bank_slips/model/bkCobranca.h"
#include "platform/classes/owned.h"
#include "platform/sys/export.h"

#include <memory>
#include <string>
#include <vector>

namespace kelda {

// Raises "Nosso Número em branco ou Inválido (...)!" for an empty or zero slip number (EConvertError "'...' não é
// um número válido para o Nosso Número" for one that is not a number), followed by " - Nosso número: ... / Seu
// número: ...", before anything is written.
void PreencherBoleto(TbkTitulo& Titulo, TBoleto& Boleto);
// The variant forms' fill-ins: the same writing, with the rules of their banks.
void PreencherBoleto021(TbkTitulo& Titulo, TBoleto021& Boleto);
void PreencherBoleto104(TbkTitulo& Titulo, TBoleto104& Boleto);
void PreencherBoletoSemRegistro(TbkTitulo& Titulo, TBoletoSemRegistro& Boleto);

// The form fit for the slip's bank (unregistered bank 399, banks 104 and 021 on their own forms, the
// general form for the rest), filled.
KELDA_EXPORT Owned<TBoleto> BoletoPreenchido(TbkTitulo& Titulo);

// Renders the form to a PDF of A4 pages; unless OrigemGeracao is "A" the form renders on a PDF printer
// of the system when there is one, and gets its own printer back afterwards.
KELDA_EXPORT void RenderizarPDF(TReport& Form, const std::string& Caminho, const std::string& OrigemGeracao);

// Renders the form whole into a temporary file of the folder, then gives it pasta + nome (a name ending in
// ".pdf"), or the first free name with "_2", "_3"... before the extension, never replacing a file: a slip's
// name appears only for the whole slip. The path written; the folder ends in a delimiter.
KELDA_EXPORT std::string GravarPDFNovo(TReport& Form, const std::string& pasta, const std::string& nome,
                                       const std::string& OrigemGeracao);

// The instruction lines of the slip, in print order.
std::vector<std::string> InstrucoesBoleto(const TbkTitulo& Titulo);

} // namespace kelda
