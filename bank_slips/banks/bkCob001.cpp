/*
 * Builds bank 001's slip data from a title. A stored agreement code of exactly seven characters
 * pads the slip number to seventeen digits, and any other code pads it to eleven. That width feeds
 * the modulo-11 check digit, the printed number and the choice of barcode free field. LerRetorno
 * and GerarRemessa only call RetornoIndisponivel and RemessaIndisponivel.
 */
#include "bank_slips/banks/bkCob001.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

namespace {

// Agreements of exactly seven characters, as stored, carry the seventeen-digit slip number.
bool ConvenioSeteCaracteres(const TbkTitulo& ATitulo) {
  return Length(ATitulo.Cedente.CodigoConvenio) == 7;
}

std::string NossoNumero(const TbkTitulo& ATitulo) {
  // Sharing this helper keeps the check digit and the printed number at the same width.
  return Num(ATitulo.NossoNumero, ConvenioSeteCaracteres(ATitulo) ? 17 : 11);
}

} // namespace

std::string TbkBanco001::GetNomeBanco() const {
  return "Banco do Brasil SA";
}

std::string TbkBanco001::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  return CalcularModulo11(NossoNumero(ATitulo));
}

std::string TbkBanco001::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  // Both branches give 25 positions: six zeros, seventeen digits of number and two of portfolio
  // (6+17+2), or number, agency, issuer code and portfolio (11+4+8+2).
  if (ConvenioSeteCaracteres(ATitulo))
    return "000000" + Num(ATitulo.NossoNumero, 17) + Num(ATitulo.Carteira, 2);
  return Num(ATitulo.NossoNumero, 11) + Num(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) +
         Num(ATitulo.Cedente.CodigoCedente, 8) + Num(ATitulo.Carteira, 2);
}

void TbkBanco001::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const TbkContaBancaria& conta = cedente.ContaBancaria;
  AAgenciaCodigoCedente = AgenciaCodigoCedente(cedente, 8);
  ANossoNumero = NossoNumero(ATitulo);
  // Only the value 1 prints the dash and check digit; any other value leaves the bare number.
  if (conta.ImprimirDigitoBoleto == 1)
    ANossoNumero += "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 2);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(conta.UsoBanco);
}

bool TbkBanco001::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel();
}

bool TbkBanco001::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel();
}

} // namespace kelda
