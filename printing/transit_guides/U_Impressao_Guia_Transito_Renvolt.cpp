#include "printing/transit_guides/U_Impressao_Guia_Transito_Renvolt.h"

#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/transit_guides/U_GuiaTransitoBlocoPequeno.h"

namespace kelda {

namespace {

namespace guia_renvolt {

using namespace guia_transito;

constexpr TEntradaGuia LinhaItem[] = {
    {.Coluna = 10, .Valor = Descricao},
    {.Coluna = 71, .Valor = PesoItem},
    {.Coluna = 92, .Valor = QuantidadeItem},
    {.Coluna = 108, .Valor = NaturezaVolume},
};

void Bloco(TGuia& g) {
  BlocoEscolhido(g, ImprimeDadosGuiaRenvolt);
}

int LinhaBloco(const TGuia& g) {
  return LinhaBlocoEscolhido(g, PrimeiraLinhaDadosGuiaRenvolt());
}

constexpr TLayoutBlocoPequeno Layout{
    .Corpo = {.Primeira = 13, .Linhas = 9},
    .LimiteFecho = 9,
    .LinhaItem = LinhaItem,
    .Consignatario = TConsignatarioBloco::Edit,
    .Bloco = Bloco,
    .LinhaBloco = LinhaBloco,
};

} // namespace guia_renvolt

} // namespace

void ImprimeGuiaTransitoRenvolt(TF_CertificadoInspecao& Form) {
  guia_transito::ImprimeGuiaBlocoPequeno(Form, guia_renvolt::Layout);
}

} // namespace kelda
