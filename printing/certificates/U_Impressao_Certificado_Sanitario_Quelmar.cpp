#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar.h"

#include "printing/certificates/U_CertificadoFamiliaA.h"

namespace kelda {

namespace {

using namespace familia_a;

constexpr TEntradaFamiliaA ItemOutra[] = {
    {.Coluna = 8, .Valor = Descricao},
    {.Coluna = 78, .Valor = PesoItem},
    {.Coluna = 100, .Valor = QuantidadeItem},
    {.Coluna = 119, .Valor = NaturezaVolume},
};

// The page footer of the other geometry: the family's block, every item at its place here and the vehicle
// with the trailers' plates.
constexpr TDiferencaFamiliaA RodapeOutra[] = {
    {.Item = 1, .Linha = 34, .Coluna = 30},                          // invoices
    {.Item = 2, .Linha = 34, .Coluna = 60},                          // series
    {.Item = 3, .Linha = 34, .Coluna = 78},                          // page weight
    {.Item = 4, .Linha = 34, .Coluna = 100},                         // page quantity
    {.Item = 5, .Linha = 34, .Coluna = 120},                         // degrees
    {.Item = 6, .Linha = 36, .Coluna = 37},                          // boarding point
    {.Item = 7, .Linha = 36, .Coluna = 106},                         // sender
    {.Item = 8, .Linha = 38, .Coluna = 37},                          // brand
    {.Item = 9, .Linha = 38, .Coluna = 106},                         // consignee
    {.Item = 10, .Linha = 40, .Coluna = 49},                         // origin
    {.Item = 11, .Linha = 40, .Coluna = 106},                        // shipper
    {.Item = 12, .Linha = 42, .Coluna = 36, .Valor = VeiculoPlacas}, // vehicle: PLACAS
    {.Item = 13, .Linha = 42, .Coluna = 106},                        // destination
    {.Item = 14, .Linha = 45, .Coluna = 49},                         // seal time
    {.Item = 15, .Linha = 45, .Coluna = 106},                        // seal number
    {.Item = 16, .Linha = 47, .Coluna = 95},                         // copies
    {.Item = 17, .Linha = 49, .Coluna = 62},                         // company's city
    {.Item = 18, .Linha = 49, .Coluna = 101},                        // day
    {.Item = 19, .Linha = 49, .Coluna = 115},                        // month
    {.Item = 20, .Linha = 49, .Coluna = 150},                        // year
};

constexpr TLayoutFamiliaA Layout{
    .Comestivel = {.Itens = ItensQuelmarComestivel,
                   .LinhaItem = ItemQuelmarComestivel,
                   .Bloco = BlocoFamiliaA,
                   .Diferencas = RodapeQuelmarComestivel},
    .Outra = {.Itens = {.Primeira = 19, .Linhas = 14},
              .LinhaItem = ItemOutra,
              .Bloco = BlocoFamiliaA,
              .Diferencas = RodapeOutra},
    .DataEmissao = TDataEmissaoFamiliaA::PrimeiraLinha,
};

} // namespace

void ImprimeCertificadoSanitarioQuelmar(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaA(Form, Layout);
}

} // namespace kelda
