/*
 * Computes bank 347's slip fields from the title, its issuer code and its agency. One modulo-10
 * digit, taken over number, agency and issuer, feeds both the free field and the printed issuer
 * text. Remittance and return go to the unavailable helpers.
 */
#include "bank_slips/banks/bkCob347.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

namespace {

std::string DigitoAgenciaCedente(const TbkTitulo& ATitulo) {
  // Modulo 10 over 24 digits: number 13, agency 4 and issuer code 7.
  return CalcularModulo10(Num(ATitulo.NossoNumero, 13) + Num(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) +
                          Num(ATitulo.Cedente.CodigoCedente, 7));
}

// Maps the document kind to this bank's two-digit species; any kind not listed yields an empty
// species.
std::string Especie(TEspecieDocumento AEspecie) {
  switch (AEspecie) {
  case edDuplicataMercantil:
  case edDuplicataMercantialIndicacao:
    return "01";
  case edDuplicataServico:
  case edDuplicataServicoIndicacao:
    return "08";
  case edNotaSeguro:
    return "03";
  case edRecibo:
    return "05";
  default:
    return {};
  }
}

} // namespace

std::string TbkBanco347::GetNomeBanco() const {
  return "SUDAMERIS";
}

std::string TbkBanco347::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  // Modulo 11 over 8 digits: portfolio 2 and number 6.
  return CalcularModulo11(Num(ATitulo.Carteira, 2) + Num(ATitulo.NossoNumero, 6));
}

std::string TbkBanco347::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  // 25 digits: agency 4, issuer code 7, the shared digit and the number in 13.
  return Num(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) + Num(ATitulo.Cedente.CodigoCedente, 7) +
         DigitoAgenciaCedente(ATitulo) + Num(ATitulo.NossoNumero, 13);
}

void TbkBanco347::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  ANossoNumero = Num(ATitulo.NossoNumero, 13);
  // Agency 12, issuer 345 and digit 9 print as "0012.0000345.9".
  AAgenciaCodigoCedente = Num(cedente.ContaBancaria.CodigoAgencia, 4) + "." + Num(cedente.CodigoCedente, 7) + "." +
                          DigitoAgenciaCedente(ATitulo);
  ACarteira = Esq(ATitulo.Carteira, 2);
  AEspecieDocumento = Especie(ATitulo.EspecieDocumento);
  AUsoBanco = Trim(cedente.ContaBancaria.UsoBanco);
}

bool TbkBanco347::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel("remessa");
}

bool TbkBanco347::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel();
}

} // namespace kelda
