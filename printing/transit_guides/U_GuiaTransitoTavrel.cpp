/*
 * Value functions for the item and footer tables, each reading a report column of the form's
 * current row or a value TGuia captured for the whole print.
 */
#include "printing/transit_guides/U_GuiaTransitoTavrel.h"

#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_RotinasInspecao.h"

namespace kelda::guia_transito {

std::string Notas(const TGuia& g) {
  return Coluna(g.F, "NOTAS");
}
std::string Placa(const TGuia& g) {
  return Coluna(g.F, "PLACA_VEICULO");
}
std::string LacreSIF(const TGuia& g) {
  return Coluna(g.F, "NUMERO_LACRE") + " / S.I.F " + Coluna(g.F, "SIF");
}
std::string ConsignatarioDiversos(const TGuia& g) {
  return DiversosOu(g, g.Consignatario);
}
std::string DestinoDiversos(const TGuia& g) {
  // DESTINO is read from the row that is current when the block prints, while the consignee uses
  // the value captured at the start.
  return DiversosOu(g, Coluna(g.F, "DESTINO"));
}
std::string RemetenteSIF(const TGuia& g) {
  return Transferencia(g, *g.F.edtRemetente, Coluna(g.F, "SIF_EMPRESA") + " - " + g.Remetente);
}
std::string EmbarcadorSIF(const TGuia& g) {
  return Transferencia(g, *g.F.edtEmbarcador, Coluna(g.F, "SIF_EMPRESA") + " - " + g.Embarcador);
}

} // namespace kelda::guia_transito
