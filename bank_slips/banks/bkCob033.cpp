/*
 * Builds bank 033's slip data. The slip number is seven digits, or twelve when it is stored with
 * more than seven characters, and that width drives the check digit and the printed number. The
 * barcode free field always uses twelve digits: "9", the seven-digit issuer code, the number, its
 * check digit, "0" and the three-digit portfolio.
 */
#include "bank_slips/banks/bkCob033.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

namespace {

// Slip numbers of more than seven characters are printed and checked with twelve digits.
std::string NossoNumero(const TbkTitulo& ATitulo) {
  return Num(ATitulo.NossoNumero, Length(ATitulo.NossoNumero) > 7 ? 12 : 7);
}

} // namespace

std::string TbkBanco033::GetNomeBanco() const {
  return "Santander";
}

std::string TbkBanco033::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  return CalcularModulo11(NossoNumero(ATitulo));
}

std::string TbkBanco033::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  // With a one-character check digit, the widths 1+7+12+1+1+3 make 25 positions.
  return "9" + Num(ATitulo.Cedente.CodigoCedente, 7) + Num(ATitulo.NossoNumero, 12) +
         ATitulo.CalcularDigitoNossoNumero() + "0" + Num(ATitulo.Carteira, 3);
}

void TbkBanco033::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  AAgenciaCodigoCedente = Num(cedente.ContaBancaria.CodigoAgencia, 4) + "/" +
                          Num(cedente.CodigoCedente, Length(cedente.CodigoCedente) > 7 ? 9 : 7);
  ANossoNumero = NossoNumero(ATitulo) + "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 3);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(cedente.ContaBancaria.UsoBanco);
}

bool TbkBanco033::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel();
}

bool TbkBanco033::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel();
}

} // namespace kelda
