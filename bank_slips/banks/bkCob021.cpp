/*
 * Builds bank 021's slip data and the ASBACE key that closes its barcode free field. The slip
 * number gets two check digits: a modulo 11 over its eight digits, then another over those eight
 * digits and the first one. The free field is the number, the account with its digit in eleven
 * positions, then "4" and "021", which is 23 characters before the key.
 */
#include "bank_slips/banks/bkCob021.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string CalcularDigito1Asbace(std::string_view ACampo) {
  // Conversion first, as the other check-digit routines do.
  (void)CalcularModulo10(ACampo);
  int soma = 0;
  int peso = 2;
  // Weights alternate 2, 1, 2… from the rightmost digit, and a product above 9 loses 9. Example:
  // "12" gives 2×2=4 and 1×1=1, sum 5, remainder 5, digit 10−5=5.
  for (std::size_t i = ACampo.size(); i-- > 0;) {
    int produto = (ACampo[i] - '0') * peso;
    if (produto > 9)
      produto -= 9;
    soma += produto;
    peso = 3 - peso;
  }
  const int resto = soma % 10;
  return std::to_string(resto == 0 ? 0 : 10 - resto);
}

std::string CalcularDigito2Asbace(std::string_view ACampo, int ADigito1) {
  const std::string campo(ACampo);
  int resto = std::stoi(CalcularModulo11(campo + std::to_string(ADigito1), 7, true));
  // When the routine yields 1, the first digit is raised by one, with 9 wrapping to 0, and the
  // call is repeated over the new digit. The second digit is then 0 for a result of 0 and 11 minus
  // the result otherwise.
  if (resto == 1) {
    ADigito1 = (ADigito1 + 1) % 10;
    resto = std::stoi(CalcularModulo11(campo + std::to_string(ADigito1), 7, true));
  }
  return std::to_string(ADigito1) + std::to_string(resto == 0 ? 0 : 11 - resto);
}

std::string CalcularChaveAsbace(std::string_view ACampo) {
  return CalcularDigito2Asbace(ACampo, std::stoi(CalcularDigito1Asbace(ACampo)));
}

std::string TbkBanco021::GetNomeBanco() const {
  return "BANESTES";
}

std::string TbkBanco021::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  const std::string nosso = Num(ATitulo.NossoNumero, 8);
  const std::string d1 = CalcularModulo11(nosso);
  return d1 + CalcularModulo11(nosso + d1, 10);
}

std::string TbkBanco021::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  const std::string campo =
      Num(ATitulo.NossoNumero, 8) + Num(Copy(conta.NumeroConta, 1, 11) + conta.DigitoConta, 11) + "4" + "021";
  // The two-character key makes the free field 25 characters.
  return campo + CalcularChaveAsbace(campo);
}

void TbkBanco021::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  AAgenciaCodigoCedente = Num(cedente.ContaBancaria.CodigoAgencia, 4) + "/" + Num(cedente.CodigoCedente, 11) + "-" +
                          cedente.DigitoCodigoCedente;
  ANossoNumero = Num(ATitulo.NossoNumero, 8) + "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 2);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(cedente.ContaBancaria.UsoBanco);
}

bool TbkBanco021::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel();
}

bool TbkBanco021::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel();
}

} // namespace kelda
