#include "printing/transit_guides/U_ImpressaoGuiaTransitoTernil.h"

#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/transit_guides/U_GuiaTransitoBlocoPequeno.h"

namespace kelda {

namespace {

using namespace guia_transito;

constexpr TEntradaGuia LinhaItemGuiaTernil[] = {
    {.Coluna = 10, .Valor = Descricao},
    {.Coluna = 68, .Valor = PesoItem},
    {.Coluna = 92, .Valor = QuantidadeItem},
    {.Coluna = 108, .Valor = NaturezaVolume},
};

void BlocoGuiaTernil(TGuia& g) {
  BlocoEscolhido(g, ImprimeDadosGuia);
}

constexpr TLayoutBlocoPequeno LayoutGuiaTernil{
    .Corpo = {.Primeira = 11, .Linhas = 12},
    .LimiteFecho = 12,
    .LinhaItem = LinhaItemGuiaTernil,
    .Bloco = BlocoGuiaTernil,
};

} // namespace

void ImprimeGuiaTransitoTernil(TF_CertificadoInspecao& Form) {
  ImprimeGuiaBlocoPequeno(Form, LayoutGuiaTernil);
}

} // namespace kelda
