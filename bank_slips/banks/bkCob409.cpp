/*
 * Builds bank-409 slips that carry two check digits. The first is modulo 11 over the slip number.
 * The second is modulo 11 over "1", the slip number and the first digit, so the first must exist
 * before the second can be computed. Both the free field and the printed slip number follow this
 * order.
 */
#include "bank_slips/banks/bkCob409.h"

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"
#include "platform/sys/format.h"

namespace kelda {

using namespace bk_campos;

namespace {

// The second check digit: modulo 11 of "1", the slip number and its digit.
std::string SegundoDigito(const TbkTitulo& ATitulo, const std::string& ADigito) {
  return CalcularModulo11("1" + Num(ATitulo.NossoNumero, 10) + ADigito);
}

} // namespace

std::string TbkBanco409::GetNomeBanco() const {
  return "UNIBANCO";
}

std::string TbkBanco409::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  return CalcularModulo11(Num(ATitulo.NossoNumero, 10));
}

std::string TbkBanco409::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  // Computed once and reused: it is written into the field and is also the input to the second
  // digit.
  const std::string digito = ATitulo.CalcularDigitoNossoNumero();
  // Layout: a fixed 04, the due date as yymmdd, the agency at 4 with its digit, the slip number at
  // 10, then the two digits.
  return "04" + FormatDateTime("yymmdd", ATitulo.DataVencimento) + Num(conta.CodigoAgencia, 4) +
         Num(conta.DigitoAgencia, 1) + Num(ATitulo.NossoNumero, 10) + digito + SegundoDigito(ATitulo, digito);
}

void TbkBanco409::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const TbkContaBancaria& conta = cedente.ContaBancaria;
  const std::string digito = ATitulo.CalcularDigitoNossoNumero();
  AAgenciaCodigoCedente = DirBranco(conta.CodigoAgencia, 4) + "-" + Num(conta.DigitoAgencia, 1) + "/" +
                          Num(cedente.CodigoCedente, 6) + "-" + Num(cedente.DigitoCodigoCedente, 1);
  // Printed as "1/", then the slip number and first digit run together, then "/" and the second
  // digit.
  ANossoNumero = "1/" + Num(ATitulo.NossoNumero, 10) + digito + "/" + SegundoDigito(ATitulo, digito);
  ACarteira = Esq(ATitulo.Carteira, 3);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(conta.UsoBanco);
}

bool TbkBanco409::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel();
}

bool TbkBanco409::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel();
}

} // namespace kelda
