/*
 * Prints the Quisbel certificate through family A, with block tables of its own for both
 * geometries and Quelmar's item lines. The layout also passes a 57-line by 155-column page format
 * and a selection tag, and sets MemoAparado to false. Its value functions name the plant as the
 * sender and read the origin from the form or the report row. On the edible block they switch the
 * day, month and year between the company's print parameters and the issue date, depending on the
 * page block.
 */
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quisbel.h"

#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_CertificadoFamiliaA.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar.h"

namespace kelda {

namespace {

namespace certificado_quisbel {

using namespace familia_a;

// The sender comes from Transferencia, given the form's sender edit and the plant's fixed name.
std::string RemetenteQuisbel(const TPaginaFamiliaA& p) {
  return Transferencia(p, p.F.edtRemetente, "FRIGORIFICO QUISBEL LTDA");
}
// ESTABELECIMENTO_ORIGEM, else the row's S.I.F.; the form's S.I.F. edit is not read.
std::string OrigemQuisbel(const TPaginaFamiliaA& p) {
  // With CheckBox2 checked, the origin edit's text is returned as it stands, even when it is
  // empty, and the report row is not read.
  if (p.F.CheckBox2->Checked())
    return p.F.edtEstabelecimentoOrigem->Text();
  // The current row's ESTABELECIMENTO_ORIGEM is used when it is not empty. Only an empty value
  // falls back to "SIF - " followed by the row's SIF, so SIF 123 gives "SIF - 123".
  const std::string origem = p.F.Q_Relatorio->FieldByName("ESTABELECIMENTO_ORIGEM")->AsString();
  return origem.empty() ? "SIF - " + p.F.Q_Relatorio->FieldByName("SIF")->AsString() : origem;
}

// The edible pages that break are dated by the company's print parameters; the last page by the issue date.
template <std::string (*Quebra)(const TPaginaFamiliaA&), std::string (*Final)(const TPaginaFamiliaA&)>
std::string DataComestivel(const TPaginaFamiliaA& p) {
  // Only the Final block takes the issue-date value. Every other block takes the Dados variant, so
  // on a Final block DataComestivel<DiaDados, Dia> prints Dia.
  return p.Bloco == TBlocoFamiliaA::Final ? Final(p) : Quebra(p);
}

constexpr TDiferencaFamiliaA BlocoComestivel[] = {
    {.Item = 1, .Linha = 37, .Coluna = 30},                                           // invoices
    {.Item = 2, .Linha = 37, .Coluna = 60},                                           // series
    {.Item = 3, .Linha = 37, .Coluna = 80},                                           // page weight
    {.Item = 4, .Linha = 37, .Coluna = 103},                                          // page quantity
    {.Item = 5, .Linha = 37, .Coluna = 122},                                          // degrees
    {.Item = 6, .Linha = 40, .Coluna = 37},                                           // boarding point
    {.Item = 7, .Linha = 40, .Coluna = 106, .Valor = RemetenteQuisbel},               // sender: the plant
    {.Item = 8, .Linha = 41, .Coluna = 37},                                           // brand
    {.Item = 9, .Linha = 41, .Coluna = 110},                                          // consignee
    {.Item = 10, .Linha = 43, .Coluna = 49, .Valor = OrigemQuisbel},                  // origin
    {.Item = 11, .Linha = 43, .Coluna = 110},                                         // shipper
    {.Item = 12, .Linha = 44, .Coluna = 36},                                          // vehicle
    {.Item = 13, .Linha = 44, .Coluna = 106},                                         // destination
    {.Item = 14, .Linha = 44, .Coluna = 49},                                          // seal time
    {.Item = 15, .Linha = 45, .Coluna = 106},                                         // seal number
    {.Item = 16, .Linha = 47, .Coluna = 88},                                          // copies
    {.Item = 17, .Linha = 53, .Coluna = 64},                                          // company's city
    {.Item = 18, .Linha = 53, .Coluna = 101, .Valor = DataComestivel<DiaDados, Dia>}, // day
    {.Item = 19, .Linha = 53, .Coluna = 115, .Valor = DataComestivel<MesDados, Mes>}, // month
    {.Item = 20, .Linha = 53, .Coluna = 150, .Valor = DataComestivel<AnoDados, Ano>}, // year
};

// Only the edible block routes the date through DataComestivel. Here day, month and year carry no
// value of their own, and they sit at columns 86, 105 and 140, with the city at 52.
constexpr TDiferencaFamiliaA BlocoOutra[] = {
    {.Item = 1, .Linha = 36, .Coluna = 30},                             // invoices
    {.Item = 2, .Linha = 36, .Coluna = 60},                             // series
    {.Item = 3, .Linha = 36, .Coluna = 78},                             // page weight
    {.Item = 4, .Linha = 36, .Coluna = 100},                            // page quantity
    {.Item = 5, .Linha = 39, .Coluna = 120},                            // degrees
    {.Item = 6, .Linha = 39, .Coluna = 37},                             // boarding point
    {.Item = 7, .Linha = 39, .Coluna = 106, .Valor = RemetenteQuisbel}, // sender: the plant
    {.Item = 8, .Linha = 41, .Coluna = 37},                             // brand
    {.Item = 9, .Linha = 41, .Coluna = 106},                            // consignee
    {.Item = 10, .Linha = 43, .Coluna = 49, .Valor = OrigemQuisbel},    // origin
    {.Item = 11, .Linha = 43, .Coluna = 106},                           // shipper
    {.Item = 12, .Linha = 45, .Coluna = 36},                            // vehicle
    {.Item = 13, .Linha = 45, .Coluna = 106},                           // destination
    {.Item = 14, .Linha = 45, .Coluna = 49},                            // seal time
    {.Item = 15, .Linha = 47, .Coluna = 110},                           // seal number
    {.Item = 16, .Linha = 50, .Coluna = 88},                            // copies
    {.Item = 17, .Linha = 53, .Coluna = 52},                            // company's city
    {.Item = 18, .Linha = 53, .Coluna = 86},                            // day
    {.Item = 19, .Linha = 53, .Coluna = 105},                           // month
    {.Item = 20, .Linha = 53, .Coluna = 140},                           // year
};

// The page is 57 lines of 155 columns at eight lines per inch, in the S20cpp font size. The layout
// hands it over through PaginaRelatorio.
constexpr TPaginaRelatorioFamiliaA PaginaQuisbel{
    .Linhas = 57, .Colunas = 155, .LinhasPorPolegada = TLinhasPorPolegada::Oito, .Fonte = TFonteTamanho::S20cpp};

constexpr TLayoutFamiliaA Layout{
    .Comestivel = {.Itens = {.Primeira = 20, .Linhas = 16},
                   .LinhaItem = ItemQuelmarComestivel,
                   .Bloco = BlocoFamiliaA,
                   .Diferencas = BlocoComestivel},
    .Outra = {.Itens = {.Primeira = 24, .Linhas = 11},
              .LinhaItem = ItemQuelmarOutra,
              .Bloco = BlocoFamiliaA,
              .Diferencas = BlocoOutra},
    .DataEmissao = TDataEmissaoFamiliaA::PrimeiraLinha,
    .MemoAparado = false,
    .TagMarcacaoSelecao = "/*PRG# 8165*/",
    .PaginaRelatorio = &PaginaQuisbel,
};

} // namespace certificado_quisbel

} // namespace

void ImprimeCertificadoSanitarioQuisbel(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaA(Form, certificado_quisbel::Layout);
}

} // namespace kelda
