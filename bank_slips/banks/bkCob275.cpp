/*
 * Computes bank 275's check digit, free field and printed fields from the title and its account.
 * The file entry points call the unavailable helpers with the code 356.
 */
#include "bank_slips/banks/bkCob275.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco275::GetNomeBanco() const {
  return "Banco Real S.A.";
}

std::string TbkBanco275::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  // Modulo 10 over 26 digits: slip number 15, agency 4 and account 7.
  return CalcularModulo10(Num(ATitulo.NossoNumero, 15) + Num(conta.CodigoAgencia, 4) + Num(conta.NumeroConta, 7));
}

std::string TbkBanco275::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  // The free field is 25 digits: agency 4, account 7, account digit 1 and the slip number in 13,
  // not in the 15 used for the check digit.
  return Num(conta.CodigoAgencia, 4) + Num(conta.NumeroConta, 7) + Num(conta.DigitoConta, 1) +
         Num(ATitulo.NossoNumero, 13);
}

void TbkBanco275::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  AAgenciaCodigoCedente = Num(conta.CodigoAgencia, 4) + "/" + Num(conta.NumeroConta, 7) + "-" + conta.DigitoConta;
  ANossoNumero = Num(ATitulo.NossoNumero, 15) + "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 1);
  // No document species is printed for this bank, so the field is emptied rather than left as it
  // was given.
  AEspecieDocumento.clear();
  AUsoBanco = Trim(conta.UsoBanco);
}

// This module answers for its files with the code 356.
bool TbkBanco275::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel("retorno", "356");
}

bool TbkBanco275::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel("356");
}

} // namespace kelda
