/*
 * Prints the Quelmar sanitary certificate by handing family A's common printer one layout whose
 * two geometries each bring their own item area, item columns and footer differences, all declared
 * in the header.
 */
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar.h"

#include "printing/certificates/U_CertificadoFamiliaA.h"

namespace kelda {

namespace {

namespace certificado_quelmar {

// The other geometry starts its items three lines lower than the edible one (19 against 16) and
// holds four fewer lines (14 against 18).
constexpr TLayoutFamiliaA Layout{
    .Comestivel = {.Itens = ItensQuelmarComestivel,
                   .LinhaItem = ItemQuelmarComestivel,
                   .Bloco = BlocoFamiliaA,
                   .Diferencas = RodapeQuelmarComestivel},
    .Outra = {.Itens = {.Primeira = 19, .Linhas = 14},
              .LinhaItem = ItemQuelmarOutra,
              .Bloco = BlocoFamiliaA,
              .Diferencas = RodapeQuelmarOutra},
    .DataEmissao = TDataEmissaoFamiliaA::PrimeiraLinha,
};

} // namespace certificado_quelmar

} // namespace

void ImprimeCertificadoSanitarioQuelmar(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaA(Form, certificado_quelmar::Layout);
}

} // namespace kelda
