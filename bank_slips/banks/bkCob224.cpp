/*
 * Builds the printed fields of bank 224's slips from the title, its issuer and the bank account.
 * Both file entry points return false, so no remittance or return is produced or read here.
 */
#include "bank_slips/banks/bkCob224.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

std::string TbkBanco224::GetNomeBanco() const {
  return "BANCO FIBRA";
}

void TbkBanco224::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const TbkContaBancaria& conta = cedente.ContaBancaria;
  // The agency takes 4 digits and the issuer code 9, followed directly by its digit: agency 12 and
  // code 345 with digit 6 give "0012/0000003456".
  AAgenciaCodigoCedente =
      Num(conta.CodigoAgencia, 4) + "/" + Num(cedente.CodigoCedente, 9) + cedente.DigitoCodigoCedente;
  ANossoNumero = Num(conta.CodigoAgencia, 4) + "/" + Num(ATitulo.Carteira, 3) + "/" + Num(ATitulo.NossoNumero, 10) +
                 "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Num(ATitulo.Carteira, 3);
  AEspecieDocumento = "DM";
  AUsoBanco = conta.UsoBanco;
}

bool TbkBanco224::LerRetorno(TbkCobranca&, const TStringList&) const {
  return false;
}

bool TbkBanco224::GerarRemessa(TbkCobranca&, TStringList&) const {
  return false;
}

} // namespace kelda
