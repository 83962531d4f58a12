/*
 * Builds the printed fields of bank 246's slips, which bank 212 inherits. Remittance and return
 * are routed to RemessaIndisponivel and RetornoIndisponivel.
 */
#include "bank_slips/banks/bkCob246.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco246::GetNomeBanco() const {
  return "ABC do Brasil";
}

void TbkBanco246::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const TbkContaBancaria& conta = cedente.ContaBancaria;
  // Both texts start with 5 agency characters, built differently: agency 123 with digit 7 gives
  // "00123/" here and "01237/" at the front of the slip number below.
  AAgenciaCodigoCedente =
      Num(conta.CodigoAgencia, 5) + "/" + Num(cedente.CodigoCedente, 8) + cedente.DigitoCodigoCedente;
  ANossoNumero = Num(conta.CodigoAgencia, 4) + Num(conta.DigitoAgencia, 1) + "/" + Num(ATitulo.Carteira, 3) + "/" +
                 Num(ATitulo.NossoNumero, 10) + "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 3);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(conta.UsoBanco);
}

bool TbkBanco246::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel();
}

bool TbkBanco246::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel();
}

} // namespace kelda
