/*
 * Builds bank 104's slip data and dispatches its remittance and return files. The slip number is
 * always seventeen digits. The barcode free field interleaves it with a seven-character issuer
 * code and ends with a modulo-11 digit over the whole field. GerarRemessa picks the writer from
 * the component's layout. The return reader measures the first record to choose the 240- or
 * 400-position reader, and it stores that layout on the component before reading.
 */
#include "bank_slips/banks/bkCob104.h"

#include <array>
#include <utility>

#include "bank_slips/cnab/bkCnab.h"
#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"
#include "platform/sys/exceptions.h"

namespace kelda {

using namespace bk_campos;

namespace {

// Maps document kinds to the letters printed in the slip's kind field; Especie returns an empty
// string for a kind that is not listed.
constexpr std::array<std::pair<TEspecieDocumento, const char*>, 22> kEspecies{{
    {edApoliceSeguro, "AP"},
    {edCheque, "CH"},
    {edDuplicataMercantil, "DM"},
    {edDuplicataMercantialIndicacao, "DMI"},
    {edDuplicataRural, "DR"},
    {edDuplicataServico, "DS"},
    {edDuplicataServicoIndicacao, "DSI"},
    {edFatura, "FAT"},
    {edLetraCambio, "LC"},
    {edMensalidadeEscolar, "ME"},
    {edNotaCreditoComercial, "NCC"},
    {edNotaCreditoExportacao, "NCE"},
    {edNotaCreditoIndustrial, "NCI"},
    {edNotaCreditoRural, "NCR"},
    {edNotaDebito, "ND"},
    {edNotaPromissoria, "NP"},
    {edNotaPromissoriaRural, "NPR"},
    {edNotaSeguro, "NS"},
    {edParcelaConsorcio, "PC"},
    {edRecibo, "RC"},
    {edTriplicataMercantil, "TM"},
    {edTriplicataServico, "TS"},
}};

std::string Especie(TEspecieDocumento AEspecie) {
  for (const auto& [especie, texto] : kEspecies)
    if (especie == AEspecie)
      return texto;
  return {};
}

} // namespace

std::string TbkBanco104::GetNomeBanco() const {
  return "Caixa Econ. Federal";
}

std::string TbkBanco104::CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const {
  return CalcularModulo11(Num(ATitulo.NossoNumero, 17));
}

std::string TbkBanco104::GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  const std::string n = Num(ATitulo.NossoNumero, 17);
  // With Cedente7posicoes the code fills all seven positions; otherwise it fills six, followed by
  // its one-digit check digit.
  const std::string cedente7 = cedente.Cedente7posicoes
                                   ? Num(cedente.CodigoCedente, 7)
                                   : Num(cedente.CodigoCedente, 6) + Num(cedente.DigitoCodigoCedente, 1);
  // The slip number is spread over the field: its first two digits tell the kind of billing and issuer.
  const std::string campo =
      cedente7 + n.substr(2, 3) + n.substr(0, 1) + n.substr(5, 3) + n.substr(1, 1) + n.substr(8, 9);
  return campo + CalcularModulo11(campo);
}

void TbkBanco104::FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
  const TbkCedente& cedente = ATitulo.Cedente;
  AAgenciaCodigoCedente = Num(cedente.ContaBancaria.CodigoAgencia, 4) + "/" +
                          Num(cedente.CodigoCedente, cedente.Cedente7posicoes ? 7 : 6) + "-" +
                          cedente.DigitoCodigoCedente;
  ANossoNumero = Num(ATitulo.NossoNumero, 17) + "-" + ATitulo.CalcularDigitoNossoNumero();
  ACarteira = Esq(ATitulo.Carteira, 2);
  AEspecieDocumento = Especie(ATitulo.EspecieDocumento);
  AUsoBanco = Trim(cedente.ContaBancaria.UsoBanco);
}

bool TbkBanco104::GerarRemessa(TbkCobranca& ACobranca, TStringList& Remessa) const {
  switch (ACobranca.LayoutArquivo) {
  case laCNAB240:
    return GerarRemessaCNAB240(ACobranca, Remessa);
  case laCNAB400:
    return GerarRemessaCNAB400(ACobranca, Remessa);
  default:
    return false;
  }
}

bool TbkBanco104::LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const {
  return LerRetornoLinhas(ACobranca, TbkLinhasDaLista(Retorno));
}

bool TbkBanco104::LerRetornoLinhas(TbkCobranca& ACobranca, const TbkLinhasRetorno& Retorno) const {
  // Only lengths 240 and 400 are accepted; the layout is set on the component before its reader
  // runs.
  const int tamanho = Length(bk_cnab::PrimeiroRegistroRetorno(ACobranca, Retorno));
  if (tamanho == 240) {
    ACobranca.LayoutArquivo = laCNAB240;
    return LerRetornoCNAB240(ACobranca, Retorno);
  }
  if (tamanho == 400) {
    ACobranca.LayoutArquivo = laCNAB400;
    return LerRetornoCNAB400(ACobranca, Retorno);
  }
  // An unknown length leaves laOutro on the component, and then the exception reports the length
  // it found.
  ACobranca.LayoutArquivo = laOutro;
  throw Exception("Tamanho de registro inválido: " + std::to_string(tamanho));
}

} // namespace kelda
