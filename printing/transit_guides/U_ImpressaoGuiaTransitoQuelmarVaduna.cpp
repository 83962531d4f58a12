#include "printing/transit_guides/U_ImpressaoGuiaTransitoQuelmarVaduna.h"

#include "printing/transit_guides/U_GuiaTransitoFamiliaA.h"

namespace kelda {

namespace {

namespace guia_quelmar_vaduna {

using namespace familia_a;
using namespace guia_familia_a;

// Passed unchanged as all three tags of the layout.
constexpr const char* kTag = "/*PRG# 8273*/";

constexpr TEntradaFamiliaA LinhaItem[] = {
    {.Coluna = 8, .Valor = Descricao},
    {.Coluna = 80, .Valor = PesoItem},
    {.Coluna = 103, .Valor = QuantidadeItem},
    {.Coluna = 122, .Valor = NaturezaVolume},
};

// One page block for both geometries.
constexpr TDiferencaFamiliaA Bloco[] = {
    {.Item = 1, .Linha = 35, .Coluna = 30},                          // invoices
    {.Item = 2, .Linha = 35, .Coluna = 60},                          // series
    {.Item = 3, .Linha = 35, .Coluna = 80},                          // page weight
    {.Item = 4, .Linha = 35, .Coluna = 103},                         // page quantity
    {.Item = 5, .Linha = 35, .Coluna = 122},                         // degrees
    {.Item = 6, .Linha = 37, .Coluna = 37},                          // shipping point
    {.Item = 7, .Linha = 37, .Coluna = 106},                         // sender
    {.Item = 8, .Linha = 39, .Coluna = 37},                          // brand
    {.Item = 9, .Linha = 39, .Coluna = 106},                         // consignee
    {.Item = 10, .Linha = 41, .Coluna = 49},                         // origin
    {.Item = 11, .Linha = 41, .Coluna = 106},                        // shipper
    {.Item = 12, .Linha = 43, .Coluna = 36, .Valor = VeiculoPlacas}, // vehicle: PLACAS
    {.Item = 13, .Linha = 43, .Coluna = 106},                        // destination
    {.Item = 14, .Linha = 45, .Coluna = 49},                         // seal time
    {.Item = 15, .Linha = 45, .Coluna = 106},                        // seal number
    {.Item = 16, .Linha = 47, .Coluna = 99},                         // copies
    {.Item = 17, .Linha = 50, .Coluna = 64},                         // company's city
    {.Item = 18, .Linha = 50, .Coluna = 101},                        // day
    {.Item = 19, .Linha = 50, .Coluna = 115},                        // month
    {.Item = 20, .Linha = 50, .Coluna = 150, .Quando = AnoNoLugar},  // year
    {.Item = kItemAnoFinal, .Linha = 50, .Coluna = 148, .Valor = Ano, .Quando = AnoFinalDeslocado},
};

// In the Bloco list, of items 1 to 20 only item 12 brings its own value, VeiculoPlacas. The year
// has two entries: column 150 under AnoNoLugar, or Ano at column 148 under AnoFinalDeslocado.
constexpr TLayoutFamiliaA Layout{
    .Comestivel = {.Itens = {.Primeira = 16, .Linhas = 18},
                   .LinhaItem = LinhaItem,
                   .Bloco = BlocoFamiliaA,
                   .Diferencas = Bloco},
    .Outra = {.Itens = {.Primeira = 16, .Linhas = 18},
              .LinhaItem = LinhaItem,
              .Bloco = BlocoFamiliaA,
              .Diferencas = Bloco},
    .DataEmissao = TDataEmissaoFamiliaA::Hoje,
    .TagProdutos = kTag,
    .TagMarcacaoSelecao = kTag,
    .TagMarcacaoAtualizacao = kTag,
    .MarcaAntes = true,
};

} // namespace guia_quelmar_vaduna

} // namespace

void ImprimeGuiaTransitoQuelmarVaduna(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaA(Form, guia_quelmar_vaduna::Layout);
}

} // namespace kelda
