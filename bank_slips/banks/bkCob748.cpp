/*
 * Builds bank-748 slips around agency, post and a five-digit beneficiary code that falls back to
 * the account number. The check digit is modulo 11 of agency, post, beneficiary and slip number.
 * The free field then gets its own modulo-11 digit over everything before it. Return reading and
 * remittance return false.
 */
#include "bank_slips/banks/bkCob748.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

namespace {

// The issuer code, or the account number when the issuer code is empty or all zeros.
std::string CodigoBeneficiario(const TbkTitulo& ATitulo) {
  const std::string cedente = Num(ATitulo.Cedente.CodigoCedente, 5);
  return cedente != "00000" ? cedente : Num(ATitulo.Cedente.ContaBancaria.NumeroConta, 5);
}

} // namespace

std::string TbkBanco748::GetNomeBanco() const {
  return "SICREDI";
}

std::string TbkBanco748::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  return CalcularModulo11(Num(conta.CodigoAgencia, 4) + Num(conta.PostoAgencia, 2) + CodigoBeneficiario(ATitulo) +
                          Num(ATitulo.NossoNumero, 8));
}

std::string TbkBanco748::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  // The field starts with 1 only when the flag is exactly 1, and with 3 otherwise. The slip number
  // and its digit are joined before Num, so 8 digits plus 1 fill the 9 positions. The field ends
  // in a constant 10.
  const std::string campo = (ATitulo.CobrancaRegistrada == 1 ? "1" : "3") + Num(ATitulo.Carteira, 1) +
                            Num(ATitulo.NossoNumero + ATitulo.CalcularDigitoNossoNumero(), 9) +
                            Num(conta.CodigoAgencia, 4) + Num(conta.PostoAgencia, 2) + CodigoBeneficiario(ATitulo) +
                            "10";
  return campo + CalcularModulo11(campo);
}

void TbkBanco748::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const TbkContaBancaria& conta = cedente.ContaBancaria;
  AAgenciaCodigoCedente = Num(conta.CodigoAgencia, 4) + "." + conta.PostoAgencia + "." + Num(cedente.CodigoCedente, 5);
  // The slip number is printed as its first two characters, "/", the next six, "-" and the digit.
  // For example, 24123456 prints as 24/123456-d.
  ANossoNumero = Num(Copy(ATitulo.NossoNumero, 1, 2), 2) + "/" + Num(Copy(ATitulo.NossoNumero, 3, 6), 6) + "-" +
                 ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 3);
  AEspecieDocumento = "DM";
  // A blank UsoBanco leaves the caller's value untouched.
  if (!EmBranco(conta.UsoBanco))
    AUsoBanco = Num(conta.UsoBanco, 7);
}

bool TbkBanco748::LerRetorno(TbkCobranca&, const TStringList&) const {
  return false;
}

bool TbkBanco748::GerarRemessa(TbkCobranca&, TStringList&) const {
  return false;
}

} // namespace kelda
