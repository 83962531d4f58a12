/*
 * Builds bank-479 slips. The check digit is modulo 11 over the slip number at 8. The free field is
 * the issuer code at 9, the slip number at 14, the digit and a closing 8.
 */
#include "bank_slips/banks/bkCob479.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco479::GetNomeBanco() const {
  return "Bank Boston";
}

std::string TbkBanco479::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  return CalcularModulo11(Num(ATitulo.NossoNumero, 8));
}

std::string TbkBanco479::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  // The digit covers the slip number at 8, even though the field carries it at 14.
  return Num(ATitulo.Cedente.CodigoCedente, 9) + Num(ATitulo.NossoNumero, 14) + ATitulo.CalcularDigitoNossoNumero() +
         "8";
}

void TbkBanco479::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  // Agency and issuer code are joined as stored, without Num, so their lengths pass through
  // unchanged.
  AAgenciaCodigoCedente = cedente.ContaBancaria.CodigoAgencia + "/" + cedente.CodigoCedente;
  ANossoNumero = DirBranco(ATitulo.NossoNumero, 14) + "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Esq(ATitulo.Carteira, 3);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(cedente.ContaBancaria.UsoBanco);
}

bool TbkBanco479::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel();
}

bool TbkBanco479::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel();
}

} // namespace kelda
