/*
 * Only the name and the printed slip fields are set here. The check digit and the barcode come
 * from TbkBanco329.
 */
#include "bank_slips/banks/bkCob457.h"

#include <algorithm>

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco457::GetNomeBanco() const {
  return "UY3";
}

void TbkBanco457::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const TbkContaBancaria& conta = cedente.ContaBancaria;
  // The size is at least 7, or the code's own length when that is longer. A 9-character code gives
  // 9; a 5-character code gives 7.
  const int w = std::max(7, Length(cedente.CodigoCedente));
  AAgenciaCodigoCedente = AgenciaCodigoCedente(cedente, w);
  ANossoNumero =
      Num(ATitulo.Carteira, 2) + "/" + Num(ATitulo.NossoNumero, 11) + "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 2);
  AEspecieDocumento = "DM";
  // Copied without Trim, unlike most banks in these files.
  AUsoBanco = conta.UsoBanco;
}

} // namespace kelda
