/*
 * Computes bank 341's digit, free field and printed fields, and passes remittance and return work
 * to the bk_cnab 341 routines with the code "341" and this bank's name. Both return entry points
 * end in LerRetornoLinhas; the string-list one wraps its list first.
 */
#include "bank_slips/banks/bkCob341.h"

#include "bank_slips/cnab/bkCnab341.h"
#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco341::GetNomeBanco() const {
  return "Banco Itaú S.A.";
}

std::string TbkBanco341::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  // Modulo 10 over 20 digits: agency 4, account 5, portfolio 3 and number 8.
  return CalcularModulo10(Num(conta.CodigoAgencia, 4) + Num(conta.NumeroConta, 5) + Num(ATitulo.Carteira, 3) +
                          Num(ATitulo.NossoNumero, 8));
}

std::string TbkBanco341::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  const std::string agenciaConta = Num(conta.CodigoAgencia, 4) + Num(conta.NumeroConta, 5);
  // 25 characters: portfolio 3, number 8, its digit, agency and account in 9, a modulo-10 digit of
  // those 9, then "000".
  return Num(ATitulo.Carteira, 3) + Num(ATitulo.NossoNumero, 8) + ATitulo.CalcularDigitoNossoNumero() + agenciaConta +
         CalcularModulo10(agenciaConta) + "000";
}

void TbkBanco341::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  // The printed issuer uses the 5-digit issuer code, not the account that the digit and the free
  // field use.
  AAgenciaCodigoCedente = Num(cedente.ContaBancaria.CodigoAgencia, 4) + "/" + Num(cedente.CodigoCedente, 5) + "-" +
                          cedente.DigitoCodigoCedente;
  ANossoNumero =
      Num(ATitulo.Carteira, 3) + "/" + Num(ATitulo.NossoNumero, 8) + "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 3);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(cedente.ContaBancaria.UsoBanco);
}

bool TbkBanco341::LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const {
  // Wrapping the list in TbkLinhasDaLista lets both entry points share one reading path.
  return LerRetornoLinhas(ACobranca, TbkLinhasDaLista(Retorno));
}

bool TbkBanco341::LerRetornoLinhas(TbkCobranca& ACobranca, const TbkLinhasRetorno& Retorno) const {
  return bk_cnab::LerRetorno341("341", GetNomeBanco(), ACobranca, Retorno);
}

bool TbkBanco341::GerarRemessa(TbkCobranca& ACobranca, TStringList& Remessa) const {
  return bk_cnab::GerarRemessa341("341", GetNomeBanco(), ACobranca, Remessa);
}

} // namespace kelda
