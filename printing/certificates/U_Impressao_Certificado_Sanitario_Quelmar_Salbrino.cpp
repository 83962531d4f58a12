#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar_Salbrino.h"

#include "printing/certificates/U_CertificadoFamiliaA.h"

namespace kelda {

namespace {

using namespace familia_a;

constexpr TEntradaFamiliaA LinhaItemCertificadoQuelmarSalbrino[] = {
    {.Coluna = 8, .Valor = Descricao},
    {.Coluna = 85, .Valor = PesoItem},
    {.Coluna = 106, .Valor = QuantidadeItem},
    {.Coluna = 130, .Valor = NaturezaVolume},
};

// Without edible products only the company's city moves.
constexpr TDiferencaFamiliaA BlocoOutraCertificadoQuelmarSalbrino[] = {
    {.Item = 17, .Coluna = 62},
};

constexpr TLayoutFamiliaA LayoutCertificadoQuelmarSalbrino{
    .Comestivel = {.Itens = {.Primeira = 17, .Linhas = 12},
                   .LinhaItem = LinhaItemCertificadoQuelmarSalbrino,
                   .Bloco = BlocoFamiliaA},
    .Outra = {.Itens = {.Primeira = 17, .Linhas = 12},
              .LinhaItem = LinhaItemCertificadoQuelmarSalbrino,
              .Bloco = BlocoFamiliaA,
              .Diferencas = BlocoOutraCertificadoQuelmarSalbrino},
    .DataEmissao = TDataEmissaoFamiliaA::Hoje,
};

} // namespace

void ImprimeCertificadoSanitarioQuelmarSalbrino(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaA(Form, LayoutCertificadoQuelmarSalbrino);
}

} // namespace kelda
