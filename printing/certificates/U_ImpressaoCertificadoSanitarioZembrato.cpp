/*
 * Prints the Zembrato sanitary certificate through the family S printer, from four item columns
 * and the shared BlocoZembrato block.
 */
#include "printing/certificates/U_ImpressaoCertificadoSanitarioZembrato.h"

#include "printing/certificates/U_CertificadoFamiliaS.h"

namespace kelda {

namespace {

namespace certificado_zembrato {

using namespace familia_s;

constexpr TEntradaFamiliaS Item[] = {
    {.Coluna = 5, .Valor = Descricao},
    {.Coluna = 78, .Valor = PesoItem},
    {.Coluna = 95, .Valor = QuantidadeItem},
    {.Coluna = 111, .Valor = NaturezaVolume},
};

// Only the edible page and the product tag are set. Every other field keeps TLayoutFamiliaS's
// default member value.
constexpr TLayoutFamiliaS Layout{
    .TagProdutos = "/*PRG#8936*/",
    .Comestivel = {.Itens = {.Primeira = 14, .Linhas = 10}, .LinhaItem = Item, .Bloco = BlocoZembrato},
};

} // namespace certificado_zembrato

} // namespace

void ImprimeCertificadoSanitarioZembrato(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaS(Form, certificado_zembrato::Layout);
}

} // namespace kelda
