/*
 * Describes the Quelmar transit guide as a family-A layout and leaves all the printing to
 * ImprimeFamiliaA. The layout carries two variants, Comestivel and Outra. Both share the item
 * columns and the family's base block. They differ in item count and in a table of differences
 * that moves block items, swaps a value or adds a condition. The issue date is today, the
 * selection tag is empty and MarcaAntes is set.
 */
#include "printing/transit_guides/U_Impressao_Guia_Transito_Quelmar.h"

#include "printing/transit_guides/U_GuiaTransitoFamiliaA.h"

namespace kelda {

namespace {

namespace guia_quelmar {

using namespace familia_a;
using namespace guia_familia_a;

// Item columns shared by both variants: description, weight, quantity and volume nature.
constexpr TEntradaFamiliaA LinhaItem[] = {
    {.Coluna = 8, .Valor = Descricao},
    {.Coluna = 80, .Valor = PesoItem},
    {.Coluna = 103, .Valor = QuantidadeItem},
    {.Coluna = 122, .Valor = NaturezaVolume},
};

constexpr TDiferencaFamiliaA BlocoComestivel[] = {
    {.Item = 1, .Linha = 36, .Coluna = 30},                          // invoices
    {.Item = 2, .Linha = 36, .Coluna = 60},                          // series
    {.Item = 3, .Linha = 36, .Coluna = 80},                          // page weight
    {.Item = 4, .Linha = 36, .Coluna = 103},                         // page quantity
    {.Item = 5, .Linha = 36, .Coluna = 122},                         // degrees
    {.Item = 6, .Linha = 38, .Coluna = 37},                          // shipping point
    {.Item = 7, .Linha = 38, .Coluna = 107},                         // sender
    {.Item = 8, .Linha = 40, .Coluna = 37},                          // brand
    {.Item = 9, .Linha = 40, .Coluna = 107},                         // consignee
    {.Item = 10, .Linha = 42, .Coluna = 49},                         // origin
    {.Item = 11, .Linha = 42, .Coluna = 107},                        // shipper
    {.Item = 12, .Linha = 44, .Coluna = 37, .Valor = VeiculoPlacas}, // vehicle: PLACAS
    {.Item = 13, .Linha = 44, .Coluna = 107},                        // destination
    {.Item = 14, .Linha = 47, .Coluna = 49},                         // seal time
    {.Item = 15, .Linha = 47, .Coluna = 107},                        // seal number
    {.Item = 16, .Linha = 49, .Coluna = 104},                        // copies
    {.Item = 17, .Linha = 51, .Coluna = 64},                         // company's city
    {.Item = 18, .Linha = 51, .Coluna = 101},                        // day
    {.Item = 19, .Linha = 51, .Coluna = 115},                        // month
    {.Item = 20, .Linha = 51, .Coluna = 150, .Quando = AnoNoLugar},
    {.Item = kItemAnoFinal, .Linha = 51, .Coluna = 148, .Valor = Ano, .Quando = AnoFinalDeslocado},
};

constexpr TDiferencaFamiliaA BlocoOutra[] = {
    {.Item = 1, .Linha = 35, .Coluna = 30},   {.Item = 2, .Linha = 35, .Coluna = 60},
    {.Item = 3, .Linha = 35, .Coluna = 80},   {.Item = 4, .Linha = 35, .Coluna = 103},
    {.Item = 5, .Linha = 35, .Coluna = 122},  {.Item = 6, .Linha = 37, .Coluna = 37},
    {.Item = 7, .Linha = 37, .Coluna = 107},  {.Item = 8, .Linha = 39, .Coluna = 37},
    {.Item = 9, .Linha = 39, .Coluna = 107},  {.Item = 10, .Linha = 42, .Coluna = 49},
    {.Item = 11, .Linha = 42, .Coluna = 107}, {.Item = 12, .Linha = 44, .Coluna = 36, .Valor = VeiculoPlacas},
    {.Item = 13, .Linha = 44, .Coluna = 107}, {.Item = 14, .Linha = 46, .Coluna = 49},
    {.Item = 15, .Linha = 46, .Coluna = 107}, {.Item = 16, .Linha = 48, .Coluna = 104},
    {.Item = 17, .Linha = 50, .Coluna = 64},  {.Item = 18, .Linha = 50, .Coluna = 101},
    {.Item = 19, .Linha = 50, .Coluna = 115}, {.Item = 20, .Linha = 50, .Coluna = 150},
};

constexpr TLayoutFamiliaA Layout{
    .Comestivel = {.Itens = {.Primeira = 17, .Linhas = 18},
                   .LinhaItem = LinhaItem,
                   .Bloco = BlocoFamiliaA,
                   .Diferencas = BlocoComestivel},
    .Outra = {.Itens = {.Primeira = 17, .Linhas = 17},
              .LinhaItem = LinhaItem,
              .Bloco = BlocoFamiliaA,
              .Diferencas = BlocoOutra},
    .DataEmissao = TDataEmissaoFamiliaA::Hoje,
    .TagMarcacaoSelecao = "",
    .MarcaAntes = true,
};

} // namespace guia_quelmar

} // namespace

void ImprimeGuiaTransitoQuelmar(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaA(Form, guia_quelmar::Layout);
}

} // namespace kelda
