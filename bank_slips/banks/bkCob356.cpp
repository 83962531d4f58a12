/*
 * Supplies the bank-356 rules for slips. The slip-number check digit is borrowed from the bank-275
 * rule. A separate modulo-10 digit over slip number, agency and account goes into the barcode free
 * field and onto the printed agency/account text. Return-file reading and remittance generation
 * are not provided.
 */
#include "bank_slips/banks/bkCob356.h"

#include "bank_slips/banks/bkCob275.h"
#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"

namespace kelda {

using namespace bk_campos;

namespace {

// Modulo-10 digit over slip number, agency at 4 and account at 7, in that order. The caller
// chooses the slip-number size: 13 for the barcode and 7 for the printed text.
std::string DigitoAgenciaConta(const TbkTitulo& ATitulo, int ATamanhoNossoNumero) {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  return CalcularModulo10(Num(ATitulo.NossoNumero, ATamanhoNossoNumero) + Num(conta.CodigoAgencia, 4) +
                          Num(conta.NumeroConta, 7));
}

} // namespace

std::string TbkBanco356::GetNomeBanco() const {
  return "Banco Real ABN AMRO";
}

std::string TbkBanco356::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  // Builds a temporary bank-275 object on each call and returns its digit as it is.
  return TbkBanco275().CalcularDigitoNossoNumero(ATitulo);
}

std::string TbkBanco356::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  return Num(conta.CodigoAgencia, 4) + Num(conta.NumeroConta, 7) + DigitoAgenciaConta(ATitulo, 13) +
         Num(ATitulo.NossoNumero, 13);
}

void TbkBanco356::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
  AAgenciaCodigoCedente =
      Num(conta.CodigoAgencia, 4) + "/" + Num(conta.NumeroConta, 7) + "-" + DigitoAgenciaConta(ATitulo, 7);
  ANossoNumero = Num(ATitulo.NossoNumero, 7);
  ACarteira = Num(ATitulo.Carteira, 2);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(conta.UsoBanco);
}

bool TbkBanco356::LerRetorno(TbkCobranca&, const TStringList&) const {
  RetornoIndisponivel();
}

bool TbkBanco356::GerarRemessa(TbkCobranca&, TStringList&) const {
  RemessaIndisponivel();
}

} // namespace kelda
