/*
 * Prints the Ostravel sanitary certificate through the family S printer. The file only supplies a
 * layout: an item line of four fields, and Zembrato's block with some of its entries moved.
 * ImprimeFamiliaS reads the layout and does the paging and data access.
 */
#include "printing/certificates/U_ImpressaoCertificadoSanitarioOstravel.h"

#include "printing/certificates/U_CertificadoFamiliaS.h"

namespace kelda {

namespace {

namespace certificado_ostravel {

using namespace familia_s;

// These are the four fields of each item line at absolute columns. The line number of each item
// comes from the item area in Layout.
constexpr TEntradaFamiliaS Item[] = {
    {.Coluna = 7, .Valor = Descricao},
    {.Coluna = 75, .Valor = PesoItem},
    {.Coluna = 95, .Valor = QuantidadeItem},
    {.Coluna = 120, .Valor = NaturezaVolume},
};

// Zembrato's block one line lower in its first row and at Ostravel's columns.
constexpr TDiferencaFamiliaS Bloco[] = {
    {.Item = 1, .Coluna = 25},
    {.Item = 2, .Coluna = 55},
    {.Item = 3, .Coluna = 75},
    {.Item = 4, .Coluna = 95},
    {.Item = 5, .Coluna = 120},
    {.Item = 7, .Coluna = 87},
    {.Item = 8, .Coluna = 23},
    {.Item = 9, .Coluna = 89},
    {.Item = 10, .Coluna = 32},
    {.Item = 11, .Coluna = 88},
    {.Item = 13, .Coluna = 84},
    {.Item = 14, .Coluna = 32},
    {.Item = 15, .Coluna = 87},
    {.Item = 16, .Coluna = 64},
    {.Item = 17, .Linha = 34, .Coluna = 87},
    {.Item = 18, .Linha = 34, .Coluna = 95},
    {.Item = 19, .Linha = 34, .Coluna = 132},
};

// Items 6 and 12 are not in Bloco, so those two entries keep BlocoZembrato's places. Observation
// lines start at column 7 and are 130 wide, so they reach column 136.
constexpr TLayoutFamiliaS Layout{
    .TagProdutos = "/*PRG#8992*/",
    .Comestivel = {.Itens = {.Primeira = 12, .Linhas = 11},
                   .LinhaItem = Item,
                   .Bloco = BlocoZembrato,
                   .Diferencas = Bloco},
    .LimiteConsignatario = 34,
    .LarguraObservacao = 130,
    .ColunaObservacao = 7,
};

} // namespace certificado_ostravel

} // namespace

void ImprimeCertificadoSanitarioOstravel(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaS(Form, certificado_ostravel::Layout);
}

} // namespace kelda
