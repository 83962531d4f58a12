#include "printing/transit_guides/U_Impressao_Guia_Transito_Quelmar_Salbrino.h"

#include "printing/transit_guides/U_GuiaTransitoFamiliaA.h"

namespace kelda {

namespace {

namespace guia_quelmar_salbrino {

using namespace familia_a;
using namespace guia_familia_a;

constexpr TEntradaFamiliaA LinhaItem[] = {
    {.Coluna = 8, .Valor = Descricao},
    {.Coluna = 85, .Valor = PesoItem},
    {.Coluna = 106, .Valor = QuantidadeItem},
    {.Coluna = 130, .Valor = NaturezaVolume},
};

// The family's block with the right-hand column at 107.
constexpr TDiferencaFamiliaA BlocoComestivel[] = {
    {.Item = 7, .Coluna = 107},  // sender
    {.Item = 9, .Coluna = 107},  // consignee
    {.Item = 11, .Coluna = 107}, // shipper
    {.Item = 13, .Coluna = 107}, // destination
    {.Item = 15, .Coluna = 107}, // seal number
    {.Item = 20, .Quando = AnoNoLugar},
    {.Item = kItemAnoFinal, .Linha = 47, .Coluna = 148, .Valor = Ano, .Quando = AnoFinalDeslocado},
};

// Without edible products the vehicle stands at 37, except in the page blocks of the closing pass.
constexpr int kItemVeiculoFechamento = 22;
constexpr TDiferencaFamiliaA BlocoOutra[] = {
    {.Item = 7, .Coluna = 107},  // sender
    {.Item = 9, .Coluna = 107},  // consignee
    {.Item = 11, .Coluna = 107}, // shipper
    {.Item = 13, .Coluna = 107}, // destination
    {.Item = 15, .Coluna = 107}, // seal number
    {.Item = 12, .Coluna = 37, .Quando = ForaDoFechamento},
    {.Item = kItemVeiculoFechamento, .Linha = 39, .Coluna = 34, .Valor = VeiculoPlacaVeiculo, .Quando = DoFechamento},
};

constexpr TLayoutFamiliaA Layout{
    .Comestivel = {.Itens = {.Primeira = 17, .Linhas = 12},
                   .LinhaItem = LinhaItem,
                   .Bloco = BlocoFamiliaA,
                   .Diferencas = BlocoComestivel},
    .Outra = {.Itens = {.Primeira = 17, .Linhas = 12},
              .LinhaItem = LinhaItem,
              .Bloco = BlocoFamiliaA,
              .Diferencas = BlocoOutra},
    .DataEmissao = TDataEmissaoFamiliaA::Hoje,
    .TagMarcacaoSelecao = "",
    .MarcaAntes = true,
};

} // namespace guia_quelmar_salbrino

} // namespace

void ImprimeGuiaTransitoQuelmarSalbrino(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaA(Form, guia_quelmar_salbrino::Layout);
}

} // namespace kelda
