/*
 * Prints the Quelmar sanitary certificate for Vaduna through the family A printer, from one page
 * geometry built out of the Quelmar edible parts.
 */
#include "printing/certificates/U_ImpressaoCertificadoSanitarioQuelmarVaduna.h"

#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar.h"

namespace kelda {

namespace {

namespace certificado_quelmar_vaduna {

// Both Comestivel and Outra take this one geometry, so edible and other products print on
// identical pages.
constexpr TGeometriaFamiliaA Pagina{.Itens = ItensQuelmarComestivel,
                                    .LinhaItem = ItemQuelmarComestivel,
                                    .Bloco = BlocoFamiliaA,
                                    .Diferencas = RodapeQuelmarComestivel};

// The selection tag and the update tag hold the same text; TDataEmissaoFamiliaA::Hoje picks the
// issue-date rule.
constexpr TLayoutFamiliaA Layout{
    .Comestivel = Pagina,
    .Outra = Pagina,
    .DataEmissao = TDataEmissaoFamiliaA::Hoje,
    .TagMarcacaoSelecao = "/*PRG# 8274*/",
    .TagMarcacaoAtualizacao = "/*PRG# 8274*/",
};

} // namespace certificado_quelmar_vaduna

} // namespace

void ImprimeCertificadoSanitarioQuelmarVaduna(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaA(Form, certificado_quelmar_vaduna::Layout);
}

} // namespace kelda
