#include "printing/transit_guides/U_ImpressaoGuiaTransitoTernil.h"

#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/transit_guides/U_GuiaTransitoBlocoPequeno.h"

namespace kelda {

namespace {

namespace guia_ternil {

using namespace guia_transito;

constexpr TEntradaGuia LinhaItem[] = {
    {.Coluna = 10, .Valor = Descricao},
    {.Coluna = 68, .Valor = PesoItem},
    {.Coluna = 92, .Valor = QuantidadeItem},
    {.Coluna = 108, .Valor = NaturezaVolume},
};

// Bloco and LinhaBloco pass the same common block, so what is printed and the line reported for it
// stay in step.
void Bloco(TGuia& g) {
  BlocoEscolhido(g, ImprimeDadosGuia);
}

int LinhaBloco(const TGuia& g) {
  return LinhaBlocoEscolhido(g, PrimeiraLinhaDadosGuia());
}

constexpr TLayoutBlocoPequeno Layout{
    .Corpo = {.Primeira = 11, .Linhas = 12},
    .LimiteFecho = 12,
    .LinhaItem = LinhaItem,
    .Bloco = Bloco,
    .LinhaBloco = LinhaBloco,
};

} // namespace guia_ternil

} // namespace

void ImprimeGuiaTransitoTernil(TF_CertificadoInspecao& Form) {
  guia_transito::ImprimeGuiaBlocoPequeno(Form, guia_ternil::Layout);
}

} // namespace kelda
