/*
 * Builds bank-745 slips around the agreement code. The check digit is modulo 11 over the slip
 * number at 11. The free field is 3, portfolio at 3, agreement at 9, slip number at 11 and the
 * digit. Return reading and remittance are not provided.
 */
#include "bank_slips/banks/bkCob745.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco745::GetNomeBanco() const {
  return "CITIBANK";
}

std::string TbkBanco745::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  return CalcularModulo11(Num(ATitulo.NossoNumero, 11));
}

std::string TbkBanco745::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  return "3" + Num(ATitulo.Carteira, 3) + Num(ATitulo.Cedente.CodigoConvenio, 9) + Num(ATitulo.NossoNumero, 11) +
         ATitulo.CalcularDigitoNossoNumero();
}

// The portfolio is never written, and the species only for the two kinds of trade bill.
void TbkBanco745::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string&, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  // The agency at 4 is paired with the agreement code, not the issuer code.
  AAgenciaCodigoCedente = Num(cedente.ContaBancaria.CodigoAgencia, 4) + "/" + Num(cedente.CodigoConvenio, 9);
  // Printed at 10, although the digit is computed over 11 positions.
  ANossoNumero = Num(ATitulo.NossoNumero, 10) + "-" + ATitulo.CalcularDigitoNossoNumero();
  // Any other species leaves the caller's value in place.
  if (ATitulo.EspecieDocumento == edDuplicataMercantil)
    AEspecieDocumento = "DM";
  else if (ATitulo.EspecieDocumento == edDuplicataMercantialIndicacao)
    AEspecieDocumento = "DMI";
  AUsoBanco = Trim(cedente.ContaBancaria.UsoBanco);
}

bool TbkBanco745::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel();
}

bool TbkBanco745::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel();
}

} // namespace kelda
