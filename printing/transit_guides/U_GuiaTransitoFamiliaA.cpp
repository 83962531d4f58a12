/*
 * Predicates that family A guide page-block entries use to place the year and to tell blocks of
 * the closing pass from the others. They read TPaginaFamiliaA's fields and the current row of
 * Q_Verifica_Imprime_Dados.
 */
#include "printing/transit_guides/U_GuiaTransitoFamiliaA.h"

#include "platform/db/fields.h"
#include "printing/U_CertificadoInspecao.h"

namespace kelda::guia_familia_a {

bool AnoFinalDeslocado(const TPaginaFamiliaA& p) {
  // All three must hold: an edible guide, the final block, and a company with
  // IMPRIME_DADOS_CERTIFICADO at 1.
  return p.Comestivel && p.Bloco == TBlocoFamiliaA::Final &&
         p.F.Q_Verifica_Imprime_Dados->FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsInteger() == 1;
}
bool AnoNoLugar(const TPaginaFamiliaA& p) {
  return !AnoFinalDeslocado(p);
}
bool DoFechamento(const TPaginaFamiliaA& p) {
  return p.Bloco == TBlocoFamiliaA::Fechamento;
}
bool ForaDoFechamento(const TPaginaFamiliaA& p) {
  return !DoFechamento(p);
}

} // namespace kelda::guia_familia_a
