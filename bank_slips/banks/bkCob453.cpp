/*
 * Builds bank-453 slips whose check digit covers the contract as well as the slip number. Agency,
 * contract type, contract number, contract digit and slip number are passed through
 * CalcularDigitoPesos1973. The free field repeats the contract parts, while the printed agency
 * line uses the account type and number instead.
 */
#include "bank_slips/banks/bkCob453.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco453::GetNomeBanco() const {
  return "BANCO RURAL";
}

std::string TbkBanco453::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  const std::string resto =
      CalcularDigitoPesos1973(Num(conta.CodigoAgencia, 4) + Num(conta.TipoContrato, 2) + Num(conta.NumeroContrato, 7) +
                              Num(conta.DigitoContrato, 1) + Num(ATitulo.NossoNumero, 7));
  // A result of "0" stays 0. Otherwise the first character is subtracted from 10, so "3" becomes
  // 7.
  return resto == "0" ? resto : std::to_string(10 - (resto[0] - '0'));
}

std::string TbkBanco453::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  // The agency is taken at 3 here but at 4 inside the check digit. The field ends in a constant
  // 000.
  return "0" + Num(conta.CodigoAgencia, 3) + Num(conta.TipoContrato, 2) + Num(conta.NumeroContrato, 7) +
         Num(conta.DigitoContrato, 1) + Num(ATitulo.NossoNumero, 7) + ATitulo.CalcularDigitoNossoNumero() + "000";
}

void TbkBanco453::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  AAgenciaCodigoCedente = Num(conta.CodigoAgencia, 4) + " " + Num(conta.TipoConta, 2) + "." +
                          Num(conta.NumeroConta, 7) + "-" + conta.DigitoConta;
  ANossoNumero = Num(ATitulo.NossoNumero, 7) + "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = "CV";
  AEspecieDocumento = "DM";
  AUsoBanco = Num(conta.UsoBanco, 10);
}

bool TbkBanco453::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel();
}

bool TbkBanco453::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel();
}

} // namespace kelda
