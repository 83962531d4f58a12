#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar_Salbrino.h"

#include "printing/certificates/U_CertificadoFamiliaA.h"

namespace kelda {

namespace {

namespace certificado_quelmar_salbrino {

using namespace familia_a;

// The description starts at column 8, then weight, quantity and package at 85, 106 and 130.
constexpr TEntradaFamiliaA LinhaItem[] = {
    {.Coluna = 8, .Valor = Descricao},
    {.Coluna = 85, .Valor = PesoItem},
    {.Coluna = 106, .Valor = QuantidadeItem},
    {.Coluna = 130, .Valor = NaturezaVolume},
};

// Without edible products only the company's city moves.
constexpr TDiferencaFamiliaA BlocoOutra[] = {
    {.Item = 17, .Coluna = 62},
};

// The edible geometry names no differences, so it prints BlocoFamiliaA unchanged.
constexpr TLayoutFamiliaA Layout{
    .Comestivel = {.Itens = {.Primeira = 17, .Linhas = 12}, .LinhaItem = LinhaItem, .Bloco = BlocoFamiliaA},
    .Outra = {.Itens = {.Primeira = 17, .Linhas = 12},
              .LinhaItem = LinhaItem,
              .Bloco = BlocoFamiliaA,
              .Diferencas = BlocoOutra},
    .DataEmissao = TDataEmissaoFamiliaA::Hoje,
};

} // namespace certificado_quelmar_salbrino

} // namespace

void ImprimeCertificadoSanitarioQuelmarSalbrino(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaA(Form, certificado_quelmar_salbrino::Layout);
}

} // namespace kelda
