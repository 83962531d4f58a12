/*
 * Builds bank-422 slips whose check digit is the modulo-11 variant over the slip number at 8. The
 * free field carries the account number, while the printed agency line carries the issuer code.
 * Both use the issuer code's check digit.
 */
#include "bank_slips/banks/bkCob422.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco422::GetNomeBanco() const {
  return "Banco Safra";
}

std::string TbkBanco422::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  return CalcularModulo11Variante(Num(ATitulo.NossoNumero, 8));
}

std::string TbkBanco422::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  // Layout: 7, agency at 5, account at 8, issuer digit, slip number at 8, its digit and a closing
  // 2. The agency takes five positions here, not four.
  return "7" + Num(cedente.ContaBancaria.CodigoAgencia, 5) + Num(cedente.ContaBancaria.NumeroConta, 8) +
         Num(cedente.DigitoCodigoCedente, 1) + Num(ATitulo.NossoNumero, 8) + ATitulo.CalcularDigitoNossoNumero() + "2";
}

void TbkBanco422::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  AAgenciaCodigoCedente = Num(cedente.ContaBancaria.CodigoAgencia, 5) + "/" + Num(cedente.CodigoCedente, 8) + "-" +
                          Num(cedente.DigitoCodigoCedente, 1);
  ANossoNumero = Num(ATitulo.NossoNumero, 8) + "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 2);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(cedente.ContaBancaria.UsoBanco);
}

bool TbkBanco422::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel();
}

bool TbkBanco422::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel();
}

} // namespace kelda
