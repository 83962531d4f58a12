/*
 * Computes bank 329's slip fields with bank 237's default rules. The check digit is the modulo-11
 * digit with "P" from bkCob237.h, taken over the portfolio and an 11-digit number, and the free
 * field has the same 25-digit shape. No remittance or return is produced or read.
 */
#include "bank_slips/banks/bkCob329.h"

#include <algorithm>

#include "bank_slips/banks/bkCob237.h"
#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco329::GetNomeBanco() const {
  return "QI SCD";
}

std::string TbkBanco329::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  return CalcularDigitoModulo11P(Num(ATitulo.Carteira, 2) + Num(ATitulo.NossoNumero, 11));
}

std::string TbkBanco329::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  // Agency 4, portfolio 2, number 11, account 7 and a closing "0": 25 digits.
  return Num(conta.CodigoAgencia, 4) + Num(ATitulo.Carteira, 2) + Num(ATitulo.NossoNumero, 11) +
         Num(conta.NumeroConta, 7) + "0";
}

void TbkBanco329::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const TbkContaBancaria& conta = cedente.ContaBancaria;
  const int w = std::max(7, Length(cedente.CodigoCedente));
  AAgenciaCodigoCedente =
      Num(conta.CodigoAgencia, 4) + "/" + Num(cedente.CodigoCedente, w) + "-" + cedente.DigitoCodigoCedente;
  // Only the first 11 characters of the number are kept before padding, so a longer number is cut
  // rather than widened.
  ANossoNumero = Num(Copy(ATitulo.NossoNumero, 1, 11), 11) + "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 3);
  AEspecieDocumento = "DM";
  // The usage field is written only when the account has one; otherwise the caller's value stays.
  if (!EmBranco(conta.UsoBanco))
    AUsoBanco = Num(conta.UsoBanco, 7);
}

bool TbkBanco329::LerRetorno(TbkCobranca&, const TStringList&) const {
  return false;
}

bool TbkBanco329::GerarRemessa(TbkCobranca&, TStringList&) const {
  return false;
}

} // namespace kelda
