/*
 * Computes bank 237's slip-number check digit, barcode free field and printed slip fields, each
 * choosing its form by the account's correspondent bank code (320, 422, 229 and 707, or none). The
 * forms for 422 add the two-digit year of the document date and the DigitoSafra digit, so those
 * titles need DataDocumento set before they are encoded or printed. CalcularDigitoModulo11P is
 * exported for use by other banks. Remittance and return are not handled: both return false.
 */
#include "bank_slips/banks/bkCob237.h"

#include <algorithm>

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"

namespace kelda {

using namespace bk_campos;

namespace {

// The last two digits of the year the title was issued: its number is the one the bank registered, whenever the
// slip is printed again (a reading of the clock would give a title issued in December another number in January).
std::string AnoDoTitulo(const TbkTitulo& ATitulo) {
  // A title without a document date is refused with an EConvertError naming its slip and own
  // numbers, before any digit is built.
  if (ATitulo.DataDocumento == 0)
    throw EConvertError("O título não tem data do documento, de onde vem o ano do nosso número (banco 237, "
                        "correspondente 422) - Nosso número: " +
                        ATitulo.NossoNumero + " / Seu número: " + ATitulo.SeuNumero);
  return FormatDateTime("yy", ATitulo.DataDocumento);
}

bool SemCorrespondente(const TbkContaBancaria& AConta) {
  return EmBranco(AConta.BancoCorrespondente);
}

std::string DigitoSafra(const TbkTitulo& ATitulo) {
  return CalcularModulo11Variante(Num(ATitulo.NossoNumero, 8));
}

} // namespace

// Example: remainder 3 gives "8", remainder 10 gives "1", and remainder 1 gives "P" instead of
// "10".
std::string CalcularDigitoModulo11P(std::string_view ABase) {
  const std::string resto = CalcularModulo11(ABase, 7, true);
  if (resto == "0")
    return "0";
  if (resto == "1")
    return "P";
  return std::to_string(11 - std::stoi(resto));
}

std::string TbkBanco237::GetNomeBanco() const {
  return "BRADESCO S.A.";
}

// Every base is 13 digits: the 2-digit portfolio plus correspondent agency 2 and number 9 for 320,
// plus year 2, number 8 and the DigitoSafra digit for 422, or plus number 11 otherwise.
std::string TbkBanco237::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  const std::string carteira = Num(ATitulo.Carteira, 2);
  if (conta.BancoCorrespondente == "320")
    return CalcularDigitoModulo11P(carteira + Num(conta.CodigoAgenciaCorrespondente, 2) + Num(ATitulo.NossoNumero, 9));
  if (conta.BancoCorrespondente == "422")
    return CalcularDigitoModulo11P(carteira + AnoDoTitulo(ATitulo) + Num(ATitulo.NossoNumero, 8) +
                                   DigitoSafra(ATitulo));
  return CalcularDigitoModulo11P(carteira + Num(ATitulo.NossoNumero, 11));
}

// The free field is always 25 characters: agency 4, portfolio 2, an 18-digit middle and a final
// "0". Each middle is 11 + 7, or 2 + 8 + 1 + 7 for 422.
std::string TbkBanco237::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const TbkContaBancaria& conta = cedente.ContaBancaria;
  std::string meio;
  if (conta.BancoCorrespondente == "229" || conta.BancoCorrespondente == "707")
    meio = Num(ATitulo.NossoNumero, 11) + Num(cedente.CodigoCedente, 7);
  else if (conta.BancoCorrespondente == "422")
    meio = AnoDoTitulo(ATitulo) + Num(ATitulo.NossoNumero, 8) + DigitoSafra(ATitulo) + Num(conta.NumeroConta, 7);
  else
    meio = Num(ATitulo.NossoNumero, 11) + Num(conta.NumeroConta, 7);
  return Num(conta.CodigoAgencia, 4) + Num(ATitulo.Carteira, 2) + meio + "0";
}

void TbkBanco237::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const TbkContaBancaria& conta = cedente.ContaBancaria;
  // The issuer code is shown with at least 7 positions; longer codes keep their own length.
  const int w = std::max(7, Length(cedente.CodigoCedente));
  AAgenciaCodigoCedente = AgenciaCodigoCedente(cedente, w);
  AEspecieDocumento = "DM";
  const std::string digito = ATitulo.CalcularDigitoNossoNumero();
  // The 3-digit portfolio form applies only with no correspondent and rule 1. Its usage field is
  // set only when the account has one, so otherwise the caller's value stays.
  if (SemCorrespondente(conta) && conta.NossoNumeroRegraPadrao == 1) {
    ANossoNumero = Num(ATitulo.Carteira, 3) + "/" + Num(Copy(ATitulo.NossoNumero, 1, 4), 4) + "/" +
                   Num(ATitulo.NossoNumero, 7) + "-" + digito;
    ACarteira = Num(ATitulo.Carteira, 3);
    if (!EmBranco(conta.UsoBanco))
      AUsoBanco = Num(conta.UsoBanco, 7);
  } else if (conta.BancoCorrespondente == "422") {
    ANossoNumero = Num(ATitulo.Carteira, 2) + "/" + AnoDoTitulo(ATitulo) + Num(ATitulo.NossoNumero, 8) +
                   CalcularModulo11Variante(ATitulo.NossoNumero) + "-" + digito;
    ACarteira = Num(ATitulo.Carteira, 2);
    // For this correspondent a blank usage field is printed as "CIP130".
    AUsoBanco = EmBranco(conta.UsoBanco) ? std::string("CIP130") : Trim(conta.UsoBanco);
  } else {
    ANossoNumero = Num(ATitulo.Carteira, 2) + "/" + Num(ATitulo.NossoNumero, 11) + "-" + digito;
    ACarteira = Num(ATitulo.Carteira, 2);
    AUsoBanco = conta.UsoBanco;
  }
}

bool TbkBanco237::LerRetorno(TbkCobranca&, const TStringList&) const {
  return false;
}

bool TbkBanco237::GerarRemessa(TbkCobranca&, TStringList&) const {
  return false;
}

} // namespace kelda
