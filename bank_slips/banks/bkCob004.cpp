/*
 * Builds bank 004's slip data. The slip number is always seven digits and takes a modulo-11 check
 * digit. The free field packs agency, account and account digit, that number and its digit, and
 * the portfolio. LerRetorno and GerarRemessa only call the base class's unavailability routines.
 */
#include "bank_slips/banks/bkCob004.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco004::GetNomeBanco() const {
  return "BANCO DO NORDESTE";
}

std::string TbkBanco004::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  return CalcularModulo11(Num(ATitulo.NossoNumero, 7));
}

std::string TbkBanco004::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  // With a one-character check digit the widths 4+7+1+7+1+2 give 22 positions, and the trailing
  // "000" brings the field to 25.
  return Num(conta.CodigoAgencia, 4) + Num(conta.NumeroConta, 7) + Num(conta.DigitoConta, 1) +
         Num(ATitulo.NossoNumero, 7) + ATitulo.CalcularDigitoNossoNumero() + Num(ATitulo.Carteira, 2) + "000";
}

void TbkBanco004::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const TbkContaBancaria& conta = cedente.ContaBancaria;
  AAgenciaCodigoCedente = AgenciaCodigoCedente(cedente, 7);
  ANossoNumero = Num(ATitulo.NossoNumero, 7) + "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 2);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(conta.UsoBanco);
}

bool TbkBanco004::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel();
}

bool TbkBanco004::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel();
}

} // namespace kelda
