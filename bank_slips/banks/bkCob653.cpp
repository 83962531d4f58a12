/*
 * Builds bank-653 slips and delegates return reading and remittance to the bk_cnab 341 routines,
 * passing code 653 and this bank's name. The free field has no check digit: 30000, slip number at
 * 8, company code at 8, then 0000. The modulo-10 digit is computed on request but is written into
 * neither the field nor the printed slip number.
 */
#include "bank_slips/banks/bkCob653.h"

#include "bank_slips/cnab/bkCnab341.h"
#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco653::GetNomeBanco() const {
  return "Banco Indusval S. A. - Voiter";
}

std::string TbkBanco653::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  return CalcularModulo10(Num(ATitulo.NossoNumero, 8));
}

std::string TbkBanco653::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  return "30000" + Num(ATitulo.NossoNumero, 8) + Num(ATitulo.Cedente.CodigoEmpresaBanco, 8) + "0000";
}

void TbkBanco653::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  AAgenciaCodigoCedente = Num(cedente.ContaBancaria.CodigoAgencia, 4) + "/" + Num(cedente.CodigoCedente, 9) + "-" +
                          cedente.DigitoCodigoCedente;
  ANossoNumero = Num(ATitulo.NossoNumero, 8);
  ACarteira = Num(ATitulo.Carteira, 3);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(cedente.ContaBancaria.UsoBanco);
}

bool TbkBanco653::LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const {
  // Wraps the string list in TbkLinhasDaLista, so both return entry points end in
  // LerRetornoLinhas.
  return LerRetornoLinhas(ACobranca, TbkLinhasDaLista(Retorno));
}

bool TbkBanco653::LerRetornoLinhas(TbkCobranca& ACobranca, const TbkLinhasRetorno& Retorno) const {
  return bk_cnab::LerRetorno341("653", GetNomeBanco(), ACobranca, Retorno);
}

bool TbkBanco653::GerarRemessa(TbkCobranca& ACobranca, TStringList& Remessa) const {
  return bk_cnab::GerarRemessa341("653", GetNomeBanco(), ACobranca, Remessa);
}

} // namespace kelda
