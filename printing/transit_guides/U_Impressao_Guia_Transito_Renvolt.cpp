#include "printing/transit_guides/U_Impressao_Guia_Transito_Renvolt.h"

#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/transit_guides/U_GuiaTransitoBlocoPequeno.h"

namespace kelda {

namespace {

using namespace guia_transito;

constexpr TEntradaGuia LinhaItemGuiaRenvolt[] = {
    {.Coluna = 10, .Valor = Descricao},
    {.Coluna = 71, .Valor = PesoItem},
    {.Coluna = 92, .Valor = QuantidadeItem},
    {.Coluna = 108, .Valor = NaturezaVolume},
};

void BlocoGuiaRenvolt(TGuia& g) {
  BlocoEscolhido(g, ImprimeDadosGuiaRenvolt);
}

constexpr TLayoutBlocoPequeno LayoutGuiaRenvolt{
    .Corpo = {.Primeira = 13, .Linhas = 9},
    .LimiteFecho = 9,
    .LinhaItem = LinhaItemGuiaRenvolt,
    .Consignatario = TConsignatarioBloco::Edit,
    .Bloco = BlocoGuiaRenvolt,
};

} // namespace

void ImprimeGuiaTransitoRenvolt(TF_CertificadoInspecao& Form) {
  ImprimeGuiaBlocoPequeno(Form, LayoutGuiaRenvolt);
}

} // namespace kelda
