#pragma once
// The sanitary certificate of the Quelmar plant: family A with an item area and a page footer of its own
// for each geometry (edible products or not).

#include "printing/certificates/U_CertificadoFamiliaA.h"

namespace kelda {

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioQuelmar(TF_CertificadoInspecao& Form);

// The edible geometry's item line, from line 16 in an area of 18 lines.
inline constexpr TGeometriaItens ItensQuelmarComestivel = {.Primeira = 16, .Linhas = 18};
inline constexpr TEntradaFamiliaA ItemQuelmarComestivel[] = {
    {.Coluna = 8, .Valor = familia_a::Descricao},
    {.Coluna = 80, .Valor = familia_a::PesoItem},
    {.Coluna = 103, .Valor = familia_a::QuantidadeItem},
    {.Coluna = 122, .Valor = familia_a::NaturezaVolume},
};

// The edible geometry's page footer: the family's block, every item at its place here and the vehicle with
// the trailers' plates. The Quelmar Vaduna certificate prints it in both geometries.
inline constexpr TDiferencaFamiliaA RodapeQuelmarComestivel[] = {
    {.Item = 1, .Linha = 35, .Coluna = 30},                                     // invoices
    {.Item = 2, .Linha = 35, .Coluna = 60},                                     // series
    {.Item = 3, .Linha = 35, .Coluna = 80},                                     // page weight
    {.Item = 4, .Linha = 35, .Coluna = 103},                                    // page quantity
    {.Item = 5, .Linha = 35, .Coluna = 122},                                    // degrees
    {.Item = 6, .Linha = 37, .Coluna = 37},                                     // boarding point
    {.Item = 7, .Linha = 37, .Coluna = 106},                                    // sender
    {.Item = 8, .Linha = 39, .Coluna = 37},                                     // brand
    {.Item = 9, .Linha = 39, .Coluna = 106},                                    // consignee
    {.Item = 10, .Linha = 41, .Coluna = 49},                                    // origin
    {.Item = 11, .Linha = 41, .Coluna = 106},                                   // shipper
    {.Item = 12, .Linha = 43, .Coluna = 36, .Valor = familia_a::VeiculoPlacas}, // vehicle: PLACAS
    {.Item = 13, .Linha = 43, .Coluna = 106},                                   // destination
    {.Item = 14, .Linha = 45, .Coluna = 49},                                    // seal time
    {.Item = 15, .Linha = 45, .Coluna = 106},                                   // seal number
    {.Item = 16, .Linha = 47, .Coluna = 99},                                    // copies
    {.Item = 17, .Linha = 50, .Coluna = 64},                                    // company's city
    {.Item = 18, .Linha = 50, .Coluna = 101},                                   // day
    {.Item = 19, .Linha = 50, .Coluna = 115},                                   // month
    {.Item = 20, .Linha = 50, .Coluna = 150},                                   // year
};

inline constexpr TEntradaFamiliaA ItemQuelmarOutra[] = {
    {.Coluna = 8, .Valor = familia_a::Descricao},
    {.Coluna = 78, .Valor = familia_a::PesoItem},
    {.Coluna = 100, .Valor = familia_a::QuantidadeItem},
    {.Coluna = 119, .Valor = familia_a::NaturezaVolume},
};

// The other geometry's item line and page footer, the vehicle with the trailers' plates.
inline constexpr TDiferencaFamiliaA RodapeQuelmarOutra[] = {
    {.Item = 1, .Linha = 34, .Coluna = 30},                                     // invoices
    {.Item = 2, .Linha = 34, .Coluna = 60},                                     // series
    {.Item = 3, .Linha = 34, .Coluna = 78},                                     // page weight
    {.Item = 4, .Linha = 34, .Coluna = 100},                                    // page quantity
    {.Item = 5, .Linha = 34, .Coluna = 120},                                    // degrees
    {.Item = 6, .Linha = 36, .Coluna = 37},                                     // boarding point
    {.Item = 7, .Linha = 36, .Coluna = 106},                                    // sender
    {.Item = 8, .Linha = 38, .Coluna = 37},                                     // brand
    {.Item = 9, .Linha = 38, .Coluna = 106},                                    // consignee
    {.Item = 10, .Linha = 40, .Coluna = 49},                                    // origin
    {.Item = 11, .Linha = 40, .Coluna = 106},                                   // shipper
    {.Item = 12, .Linha = 42, .Coluna = 36, .Valor = familia_a::VeiculoPlacas}, // vehicle: PLACAS
    {.Item = 13, .Linha = 42, .Coluna = 106},                                   // destination
    {.Item = 14, .Linha = 45, .Coluna = 49},                                    // seal time
    {.Item = 15, .Linha = 45, .Coluna = 106},                                   // seal number
    {.Item = 16, .Linha = 47, .Coluna = 95},                                    // copies
    {.Item = 17, .Linha = 49, .Coluna = 62},                                    // company's city
    {.Item = 18, .Linha = 49, .Coluna = 101},                                   // day
    {.Item = 19, .Linha = 49, .Coluna = 115},                                   // month
    {.Item = 20, .Linha = 49, .Coluna = 150},                                   // year
};

} // namespace kelda
