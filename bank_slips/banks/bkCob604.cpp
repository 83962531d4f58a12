/*
 * Sets only bank 604's name and printed fields. The check digit behind
 * ATitulo.CalcularDigitoNossoNumero and the free field are not defined here. Return reading and
 * remittance report themselves unavailable.
 */
#include "bank_slips/banks/bkCob604.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco604::GetNomeBanco() const {
  return "BANCO INDUSTRIAL DO BRASIL";
}

void TbkBanco604::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const TbkContaBancaria& conta = cedente.ContaBancaria;
  AAgenciaCodigoCedente = Num(conta.CodigoAgencia, 4) + Num(conta.DigitoAgencia, 1) + "/" +
                          Num(cedente.CodigoCedente, 8) + Num(cedente.DigitoCodigoCedente, 1);
  // The printed slip number repeats the agency and its digit, then the portfolio at 3 and the slip
  // number at 10, separated by "/". It ends with "-" and the check digit.
  ANossoNumero = Num(conta.CodigoAgencia, 4) + Num(conta.DigitoAgencia, 1) + "/" + Num(ATitulo.Carteira, 3) + "/" +
                 Num(ATitulo.NossoNumero, 10) + "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 3);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(conta.UsoBanco);
}

bool TbkBanco604::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel("remessa");
}

bool TbkBanco604::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel();
}

} // namespace kelda
