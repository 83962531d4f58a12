#include "printing/transit_guides/U_Impressao_Guia_Transito_Felstona.h"

#include "platform/textreport/rdprint.h"
#include "printing/transit_guides/U_GuiaTransitoFamiliaA.h"

namespace kelda {

namespace {

namespace guia_felstona {

using namespace familia_a;

// Columns as written on the plant's form; the layout prints every text 7 columns to their left.
constexpr TEntradaFamiliaA LinhaItem[] = {
    {.Coluna = 8, .Valor = Descricao},
    {.Coluna = 75, .Valor = PesoItem},
    {.Coluna = 93, .Valor = QuantidadeItem},
    {.Coluna = 115, .Valor = NaturezaVolume},
};

constexpr TDiferencaFamiliaA Bloco[] = {
    {.Item = 1, .Linha = 33, .Coluna = 25},                          // invoices
    {.Item = 2, .Linha = 33, .Coluna = 48},                          // series
    {.Item = 3, .Linha = 33, .Coluna = 75},                          // page weight
    {.Item = 4, .Linha = 33, .Coluna = 93},                          // page quantity
    {.Item = 5, .Linha = 33, .Coluna = 122},                         // degrees
    {.Item = 6, .Linha = 36, .Coluna = 29},                          // shipping point
    {.Item = 7, .Linha = 36, .Coluna = 90},                          // sender
    {.Item = 8, .Linha = 38, .Coluna = 29},                          // brand
    {.Item = 9, .Linha = 38, .Coluna = 90},                          // consignee
    {.Item = 10, .Linha = 40, .Coluna = 39},                         // origin
    {.Item = 11, .Linha = 40, .Coluna = 90},                         // shipper
    {.Item = 12, .Linha = 42, .Coluna = 32, .Valor = VeiculoPlacas}, // vehicle: PLACAS
    {.Item = 13, .Linha = 42, .Coluna = 90},                         // destination
    {.Item = 14, .Linha = 44, .Coluna = 49},                         // seal time
    {.Item = 15, .Linha = 44, .Coluna = 90},                         // seal number
    {.Item = 16, .Linha = 46, .Coluna = 88},                         // copies
    {.Item = 17, .Linha = 49, .Coluna = 40},                         // company's city
    {.Item = 18, .Linha = 49, .Coluna = 80},                         // day
    {.Item = 19, .Linha = 49, .Coluna = 90},                         // month
    {.Item = 20, .Linha = 49, .Coluna = 130},                        // year
};

// The plant's form: 48 lines of 136 columns at eight lines per inch, 17 characters per inch. The settings
// stay on the host's component after the print.
void PreparaRelatorio(TRDprint& relatorio) {
  relatorio.TamanhoQteLPP = TLinhasPorPolegada::Oito;
  relatorio.TamanhoQteLinhas = 48;
  relatorio.TamanhoQteColunas = 136;
  relatorio.FonteTamanhoPadrao = TFonteTamanho::S17cpp;
}

constexpr TGeometriaFamiliaA Geometria{
    .Itens = {.Primeira = 17, .Linhas = 14}, .LinhaItem = LinhaItem, .Bloco = BlocoFamiliaA, .Diferencas = Bloco};

constexpr TLayoutFamiliaA Layout{
    .Comestivel = Geometria,
    .Outra = Geometria,
    .DataEmissao = TDataEmissaoFamiliaA::PrimeiraLinha,
    .LarguraObservacao = 131,
    .Deslocamento = -7,
    .TagMarcacaoSelecao = "",
    .MarcaAntes = true,
    .PreparaRelatorio = PreparaRelatorio,
};

} // namespace guia_felstona

} // namespace

void ImprimeGuiaTransitoFelstona(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaA(Form, guia_felstona::Layout);
}

} // namespace kelda
