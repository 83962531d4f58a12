/*
 * Shared check digit and free field for the classes that derive from this one. The digit covers
 * agency, portfolio and slip number but not the agreement code. The agreement code appears only in
 * the free field, between portfolio and slip number.
 */
#include "bank_slips/banks/bkCobAgenciaCarteira.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBancoAgenciaCarteira::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  return CalcularModulo10(Num(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) + Num(ATitulo.Carteira, 3) +
                          Num(ATitulo.NossoNumero, 10));
}

std::string TbkBancoAgenciaCarteira::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  return Num(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) + Num(ATitulo.Carteira, 3) +
         Num(ATitulo.Cedente.CodigoConvenio, 7) + Num(ATitulo.NossoNumero, 10) + ATitulo.CalcularDigitoNossoNumero();
}

} // namespace kelda
