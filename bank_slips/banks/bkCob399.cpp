/*
 * Builds slips for bank 399 in two modes chosen by CobrancaRegistrada. Registered billing puts the
 * slip number, its check digit, the agency and the account into the free field. Unregistered
 * billing uses the issuer code, a shortened slip number and a day-of-year date. Account layout
 * depends on correspondent 637 and on the length of the account check digit.
 */
#include "bank_slips/banks/bkCob399.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

namespace {

// Any value but 0 is registered billing for the check digit and the free field.
bool Registrada(const TbkTitulo& ATitulo) {
  return ATitulo.CobrancaRegistrada != 0;
}

// Accounts at correspondent 637 may carry a six-digit number with a one-digit check digit.
bool ContaSeisDigitos(const TbkContaBancaria& AConta) {
  return AConta.BancoCorrespondente == "637" && Length(AConta.DigitoConta) == 1;
}

// A six-digit account gives the number, the separator and the single digit. Any other account
// gives five digits, the separator and the digit at two. Both forms carry seven digits.
std::string Conta(const TbkContaBancaria& AConta, const std::string& ASeparador) {
  if (ContaSeisDigitos(AConta))
    return Num(AConta.NumeroConta, 6) + ASeparador + AConta.DigitoConta;
  return Num(AConta.NumeroConta, 5) + ASeparador + Num(AConta.DigitoConta, 2);
}

} // namespace

std::string TbkBanco399::GetNomeBanco() const {
  return "HSBC";
}

std::string TbkBanco399::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  // Registered slips take the digit over the slip number at 10, with an extra argument of 7.
  // Unregistered slips pass the stored slip number unchanged.
  if (Registrada(ATitulo))
    return CalcularModulo11(Num(ATitulo.NossoNumero, 10), 7);
  return CalcularModulo11(ATitulo.NossoNumero);
}

std::string TbkBanco399::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const TbkContaBancaria& conta = cedente.ContaBancaria;
  if (!Registrada(ATitulo)) {
    const std::string& nosso = ATitulo.NossoNumero;
    // Unregistered field: issuer code at 7, the slip number without its last three characters at
    // 13, DataJuliana at 4 and a closing 2. A 16-character slip number keeps its first 13.
    return Num(cedente.CodigoCedente, 7) + Num(Copy(nosso, 1, Length(nosso) - 3), 13) + Num(ATitulo.DataJuliana, 4) +
           "2";
  }
  // At correspondent 637 a check digit of another length is taken as stored.
  const std::string contaCampo = conta.BancoCorrespondente == "637" && !ContaSeisDigitos(conta)
                                     ? Num(conta.NumeroConta, 5) + conta.DigitoConta
                                     : Conta(conta, "");
  return Num(ATitulo.NossoNumero, 10) + ATitulo.CalcularDigitoNossoNumero() + Num(conta.CodigoAgencia, 4) + contaCampo +
         "001";
}

void TbkBanco399::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string&, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  AEspecieDocumento.clear();
  // The species was already cleared above, so it is emptied for every title. The other outputs are
  // filled only when the flag is exactly 1. Other non-zero values count as registered elsewhere
  // but leave these outputs as the caller had them.
  if (ATitulo.CobrancaRegistrada != 1)
    return;
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  AAgenciaCodigoCedente = Num(conta.CodigoAgencia, 4) + "/" + Conta(conta, "-");
  ANossoNumero = Num(ATitulo.NossoNumero, 10) + "-" + ATitulo.CalcularDigitoNossoNumero();
  AUsoBanco = Trim(conta.UsoBanco);
}

bool TbkBanco399::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel();
}

bool TbkBanco399::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel();
}

int TbkBanco399::DataJuliano(TDateTime DT) const {
  int ano = 0, mes = 0, dia = 0;
  DecodeDate(DT, ano, mes, dia);
  const int diaDoAno = static_cast<int>(DateOf(DT) - EncodeDate(ano, 1, 1)) + 1;
  // Day of year times ten, plus the last digit of the year. The 32nd day of a year ending in 4
  // gives 324; 1 January of a year ending in 7 gives 17.
  return diaDoAno * 10 + ano % 10;
}

} // namespace kelda
