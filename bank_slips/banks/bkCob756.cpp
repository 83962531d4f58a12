/*
 * Builds bank-756 slips with a 3-1-9-7 weighted check digit over agency, issuer code with its
 * digit, and slip number. The free field carries the portfolio twice at different sizes, the
 * issuer code with leading zeros removed, the slip number with its digit, and the installment.
 * Whether the digit is printed next to the slip number is set per account.
 */
#include "bank_slips/banks/bkCob756.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco756::GetNomeBanco() const {
  return "SICOOB";
}

std::string TbkBanco756::CalcularDigitoSicoob(const std::string& AAgencia, const std::string& ACedente,
                                              const std::string& ANossoNumero) const {
  static constexpr int kPesos[] = {3, 1, 9, 7};
  const std::string digitos = AAgencia + ACedente + ANossoNumero;
  // Conversion first, as the other check-digit routines do.
  (void)CalcularModulo10(digitos);
  int soma = 0;
  // The weights cycle from the leftmost character. For 1234 the sum is 1*3 + 2*1 + 3*9 + 4*7 = 60.
  for (std::size_t i = 0; i < digitos.size(); ++i)
    soma += (digitos[i] - '0') * kPesos[i % 4];
  const int resto = soma % 11;
  // Remainders 0 and 1 give 0; any other remainder gives 11 minus it. For example, 60 % 11 = 5
  // gives 6.
  return std::to_string(resto <= 1 ? 0 : 11 - resto);
}

std::string TbkBanco756::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  // Here the issuer code keeps its leading zeros and is taken at 9. The free field and the printed
  // line strip the zeros before taking 6.
  return CalcularDigitoSicoob(Num(cedente.ContaBancaria.CodigoAgencia, 4),
                              Num(cedente.CodigoCedente, 9) + Num(cedente.DigitoCodigoCedente, 1),
                              Num(ATitulo.NossoNumero, 7));
}

std::string TbkBanco756::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  return Num(ATitulo.Carteira, 1) + Num(cedente.ContaBancaria.CodigoAgencia, 4) + Num(ATitulo.Carteira, 2) +
         Num(RemoverZerosEsquerda(cedente.CodigoCedente), 6) + Num(cedente.DigitoCodigoCedente, 1) +
         Num(ATitulo.NossoNumero, 7) + ATitulo.CalcularDigitoNossoNumero() +
         Num(ATitulo.Parcela, 3); // the installment right-aligned with zeros: "1" is "001"
}

void TbkBanco756::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const TbkContaBancaria& conta = cedente.ContaBancaria;
  AAgenciaCodigoCedente = Num(conta.CodigoAgencia, 4) + "/" + Num(RemoverZerosEsquerda(cedente.CodigoCedente), 6) +
                          cedente.DigitoCodigoCedente;
  ANossoNumero = Num(ATitulo.NossoNumero, 7);
  // The digit is appended only when ImprimirDigitoBoleto is exactly 1.
  if (conta.ImprimirDigitoBoleto == 1)
    ANossoNumero += "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 1);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(conta.UsoBanco);
}

bool TbkBanco756::LerRetorno(TbkCobranca&, const TStringList&) const {
  return false;
}

bool TbkBanco756::GerarRemessa(TbkCobranca&, TStringList&) const {
  return false;
}

} // namespace kelda
