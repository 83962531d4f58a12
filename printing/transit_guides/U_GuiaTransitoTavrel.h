#pragma once
// The footer values the two Tavrel layouts share.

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

} // namespace kelda::guia_transito
