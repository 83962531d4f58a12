/*
 * Sets bank 707's name and printed fields. Return reading and remittance return false without
 * reading or changing their arguments.
 */
#include "bank_slips/banks/bkCob707.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco707::GetNomeBanco() const {
  return "DAYCOVAL";
}

void TbkBanco707::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const TbkContaBancaria& conta = cedente.ContaBancaria;
  AAgenciaCodigoCedente = AgenciaCodigoCedente(cedente, 7);
  // The agency digit is appended as stored. The portfolio at 3 and the slip number at 10 follow,
  // each after "/", then the check digit after "-".
  ANossoNumero = Num(conta.CodigoAgencia, 4) + conta.DigitoAgencia + "/" + Num(ATitulo.Carteira, 3) + "/" +
                 Num(ATitulo.NossoNumero, 10) + "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 3);
  AEspecieDocumento = "DM";
  // UsoBanco is copied untrimmed, unlike the Trim used by most banks here.
  AUsoBanco = conta.UsoBanco;
}

bool TbkBanco707::LerRetorno(TbkCobranca&, const TStringList&) const {
  return false;
}

bool TbkBanco707::GerarRemessa(TbkCobranca&, TStringList&) const {
  return false;
}

} // namespace kelda
