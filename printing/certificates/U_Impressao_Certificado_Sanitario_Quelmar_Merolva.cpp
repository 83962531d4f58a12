#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar_Merolva.h"

#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_CertificadoFamiliaA.h"

namespace kelda {

namespace {

namespace certificado_quelmar_merolva {

using namespace familia_a;

constexpr int kLarguraConsignatario = 36;
constexpr int kColuna = 112;
constexpr int kColunaDeslocada = 115;

std::string Consignatario36(const TPaginaFamiliaA& p) {
  return LeftStr(Consignatario(p), kLarguraConsignatario);
}
std::string HoraLacreOuX(const TPaginaFamiliaA& p) {
  return HoraLacreInformada(p) ? HoraLacre(p) : "XXXXXX";
}
std::string AnoDoisDigitos(const TPaginaFamiliaA& p) {
  return FormatDateTime("YY", p.Emissao);
}

bool Final(const TPaginaFamiliaA& p) {
  return p.Bloco == TBlocoFamiliaA::Final;
}

// An item printed at 112, or at 115 where the page block moves it.
template <std::string (*Valor)(const TPaginaFamiliaA&), bool (*Desloca)(const TPaginaFamiliaA&)>
void Coluna112ou115(const TPaginaFamiliaA& p, const TEntradaFamiliaA& e, int deslocamento) {
  const int coluna = Desloca(p) ? kColunaDeslocada : kColuna;
  p.F.RDprint1->PrintTextStyled(e.Linha, coluna + deslocamento, Valor(p), e.Estilo);
}

// The final block of an order of other products moves "DIVERSOS" and the captured consignee, not the edit.
bool ConsignatarioOutraDesloca(const TPaginaFamiliaA& p) {
  return Final(p) && !ConsignatarioDigitado(p);
}
// The final block of an edible order moves "DIVERSOS" and DESTINO, not the edit.
bool DestinoComestivelDesloca(const TPaginaFamiliaA& p) {
  return Final(p) && !DestinoDigitado(p);
}
bool LacreOutraDesloca(const TPaginaFamiliaA& p) {
  return p.Bloco == TBlocoFamiliaA::Linhas;
}
bool Nunca(const TPaginaFamiliaA&) {
  return false;
}

constexpr TEntradaFamiliaA LinhaItem[] = {
    {.Coluna = 8, .Valor = Descricao},
    {.Coluna = 77, .Valor = PesoItem},
    {.Coluna = 100, .Valor = QuantidadeItem},
    {.Coluna = 130, .Valor = NaturezaVolume},
};

// The page block of each geometry; the other geometry differs in the degrees, the city and the blocks that
// move the consignee, destination and seal number to column 115.
constexpr TDiferencaFamiliaA BlocoComestivel[] = {
    {.Item = 1, .Linha = 38, .Coluna = 30},                                               // invoices
    {.Item = 2, .Linha = 38, .Coluna = 60},                                               // series
    {.Item = 3, .Linha = 38, .Coluna = 77},                                               // page weight
    {.Item = 4, .Linha = 38, .Coluna = 100},                                              // page quantity
    {.Item = 5, .Linha = 38, .Coluna = 132},                                              // degrees
    {.Item = 6, .Linha = 40, .Coluna = 37},                                               // boarding point
    {.Item = 7, .Linha = 40, .Coluna = 110},                                              // sender
    {.Item = 8, .Linha = 42, .Coluna = 37},                                               // brand
    {.Item = 9, .Linha = 42, .Acao = Coluna112ou115<Consignatario36, Nunca>},             // consignee
    {.Item = 10, .Linha = 44, .Coluna = 40},                                              // origin
    {.Item = 11, .Linha = 44, .Coluna = 112},                                             // shipper
    {.Item = 12, .Linha = 46, .Coluna = 34, .Valor = VeiculoPlacas},                      // vehicle: PLACAS
    {.Item = 13, .Linha = 46, .Acao = Coluna112ou115<Destino, DestinoComestivelDesloca>}, // destination
    {.Item = 14, .Linha = 48, .Coluna = 49, .Valor = HoraLacreOuX, .Sempre = true},       // seal time
    {.Item = 15, .Linha = 48, .Acao = Coluna112ou115<NumeroLacre, Final>},                // seal number
    {.Item = 16, .Linha = 50, .Coluna = 90},                                              // copies
    {.Item = 17, .Linha = 53, .Coluna = 64},                                              // company's city
    {.Item = 18, .Linha = 53, .Coluna = 101},                                             // day
    {.Item = 19, .Linha = 53, .Coluna = 117},                                             // month
    {.Item = 20, .Linha = 53, .Coluna = 150, .Valor = AnoDoisDigitos},                    // year, two digits
};

constexpr TDiferencaFamiliaA BlocoOutra[] = {
    {.Item = 1, .Linha = 38, .Coluna = 30},                                                       // invoices
    {.Item = 2, .Linha = 38, .Coluna = 60},                                                       // series
    {.Item = 3, .Linha = 38, .Coluna = 77},                                                       // page weight
    {.Item = 4, .Linha = 38, .Coluna = 100},                                                      // page quantity
    {.Item = 5, .Linha = 38, .Coluna = 130},                                                      // degrees
    {.Item = 6, .Linha = 40, .Coluna = 37},                                                       // boarding point
    {.Item = 7, .Linha = 40, .Coluna = 110},                                                      // sender
    {.Item = 8, .Linha = 42, .Coluna = 37},                                                       // brand
    {.Item = 9, .Linha = 42, .Acao = Coluna112ou115<Consignatario36, ConsignatarioOutraDesloca>}, // consignee
    {.Item = 10, .Linha = 44, .Coluna = 40},                                                      // origin
    {.Item = 11, .Linha = 44, .Coluna = 112},                                                     // shipper
    {.Item = 12, .Linha = 46, .Coluna = 34, .Valor = VeiculoPlacas},                              // vehicle: PLACAS
    {.Item = 13, .Linha = 46, .Acao = Coluna112ou115<Destino, Nunca>},                            // destination
    {.Item = 14, .Linha = 48, .Coluna = 49, .Valor = HoraLacreOuX, .Sempre = true},               // seal time
    {.Item = 15, .Linha = 48, .Acao = Coluna112ou115<NumeroLacre, LacreOutraDesloca>},            // seal number
    {.Item = 16, .Linha = 50, .Coluna = 90},                                                      // copies
    {.Item = 17, .Linha = 53, .Coluna = 62},                                                      // company's city
    {.Item = 18, .Linha = 53, .Coluna = 101},                                                     // day
    {.Item = 19, .Linha = 53, .Coluna = 117},                                                     // month
    {.Item = 20, .Linha = 53, .Coluna = 150, .Valor = AnoDoisDigitos},                            // year, two digits
};

constexpr TGeometriaItens Itens{.Primeira = 20, .Linhas = 16};

constexpr TLayoutFamiliaA Layout{
    .Comestivel = {.Itens = Itens, .LinhaItem = LinhaItem, .Bloco = BlocoFamiliaA, .Diferencas = BlocoComestivel},
    .Outra = {.Itens = Itens, .LinhaItem = LinhaItem, .Bloco = BlocoFamiliaA, .Diferencas = BlocoOutra},
    .DataEmissao = TDataEmissaoFamiliaA::Hoje,
};

} // namespace certificado_quelmar_merolva

} // namespace

void ImprimeCertificadoSanitarioQuelmarMerolva(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaA(Form, certificado_quelmar_merolva::Layout);
}

} // namespace kelda
