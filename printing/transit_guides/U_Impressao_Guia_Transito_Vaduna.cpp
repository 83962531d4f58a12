#include "printing/transit_guides/U_Impressao_Guia_Transito_Vaduna.h"

#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/transit_guides/U_GuiaTransitoBlocoPequeno.h"

namespace kelda {

namespace {

namespace guia_vaduna {

using namespace guia_transito;

constexpr TEntradaGuia LinhaItem[] = {
    {.Coluna = 7, .Valor = Descricao},
    {.Coluna = 80, .Valor = PesoItem},
    {.Coluna = 101, .Valor = QuantidadeItem},
    {.Coluna = 117, .Valor = NaturezaVolume},
};

void Bloco(TGuia& g) {
  ImprimeDadosGuiaLacre(g.F);
}

int LinhaBloco(const TGuia& /*g*/) {
  return PrimeiraLinhaDadosGuiaLacre();
}

// The body ends on line 26, above the block's first line (27): a thirteenth body line begins a new page.
// With an empty memo the closing row still needs fewer than nine item lines.
constexpr TLayoutBlocoPequeno Layout{
    .Corpo = {.Primeira = 15, .Linhas = 12},
    .LimiteFecho = 9,
    .LinhaItem = LinhaItem,
    .ColunaFecho = 6,
    .Consignatario = TConsignatarioBloco::EditAparado,
    .ObservacaoCertificado = true,
    .Bloco = Bloco,
    .LinhaBloco = LinhaBloco,
};

} // namespace guia_vaduna

} // namespace

void ImprimeGuiaTransitoVaduna(TF_CertificadoInspecao& Form) {
  guia_transito::ImprimeGuiaBlocoPequeno(Form, guia_vaduna::Layout);
}

} // namespace kelda
