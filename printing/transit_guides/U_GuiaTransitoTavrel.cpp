#include "printing/transit_guides/U_GuiaTransitoTavrel.h"

#include "printing/U_CertificadoInspecao.h"

namespace kelda::guia_transito {

std::string Notas(const TGuia& g) {
  return Coluna(g, "NOTAS");
}
std::string Placa(const TGuia& g) {
  return Coluna(g, "PLACA_VEICULO");
}
std::string LacreSIF(const TGuia& g) {
  return Coluna(g, "NUMERO_LACRE") + " / S.I.F " + Coluna(g, "SIF");
}
std::string ConsignatarioDiversos(const TGuia& g) {
  return DiversosOu(g, g.Consignatario);
}
std::string DestinoDiversos(const TGuia& g) {
  return DiversosOu(g, Coluna(g, "DESTINO"));
}
std::string RemetenteSIF(const TGuia& g) {
  return Transferencia(g, *g.F.edtRemetente, Coluna(g, "SIF_EMPRESA") + " - " + g.Remetente);
}
std::string EmbarcadorSIF(const TGuia& g) {
  return Transferencia(g, *g.F.edtEmbarcador, Coluna(g, "SIF_EMPRESA") + " - " + g.Embarcador);
}

} // namespace kelda::guia_transito
