#pragma once
// What the Tavrel and Lumbeto layouts share: the item line and the footer values.

#include "printing/transit_guides/U_GuiaTransitoComum.h"

namespace kelda::guia_transito {

std::string Notas(const TGuia& g);
std::string Placa(const TGuia& g);
std::string LacreSIF(const TGuia& g); // NUMERO_LACRE + " / S.I.F " + SIF
// "DIVERSOS" when the form says so, else the print's consignee or DESTINO.
std::string ConsignatarioDiversos(const TGuia& g);
std::string DestinoDiversos(const TGuia& g);
// The transfer edit, else SIF_EMPRESA + " - " + the print's sender or shipper.
std::string RemetenteSIF(const TGuia& g);
std::string EmbarcadorSIF(const TGuia& g);

inline constexpr TEntradaGuia LinhaItemTavrel[] = {
    {.Coluna = 6, .Valor = Descricao},
    {.Coluna = 70, .Valor = PesoItem},
    {.Coluna = 90, .Valor = QuantidadeItem},
    {.Coluna = 110, .Valor = NaturezaVolume},
};

} // namespace kelda::guia_transito
