#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar.h"

#include "printing/certificates/U_CertificadoFamiliaA.h"

namespace kelda {

namespace {

using namespace familia_a;

constexpr TEntradaFamiliaA RodapeComestivel[] = {
    {.Linha = 35, .Coluna = 30, .Valor = Notas},
    {.Linha = 35, .Coluna = 60, .Valor = Serie},
    {.Linha = 35, .Coluna = 80, .Valor = PesoPagina},
    {.Linha = 35, .Coluna = 103, .Valor = QuantidadePagina},
    {.Linha = 35, .Coluna = 122, .Valor = Graus, .Quando = GrauInformado},
    {.Linha = 37, .Coluna = 37, .Valor = PontoEmbarque},
    {.Linha = 37, .Coluna = 106, .Valor = Remetente},
    {.Linha = 39, .Coluna = 37, .Valor = Marca},
    {.Linha = 39, .Coluna = 106, .Valor = Consignatario},
    {.Linha = 41, .Coluna = 49, .Valor = Origem},
    {.Linha = 41, .Coluna = 106, .Valor = Embarcador},
    {.Linha = 43, .Coluna = 36, .Valor = VeiculoPlacas},
    {.Linha = 43, .Coluna = 106, .Valor = Destino},
    {.Linha = 45, .Coluna = 49, .Valor = HoraLacre, .Quando = HoraLacreInformada},
    {.Linha = 45, .Coluna = 106, .Valor = NumeroLacre},
    {.Linha = 47, .Coluna = 99, .Valor = Vias, .Quando = ViasInformadas},
    {.Linha = 50, .Coluna = 64, .Valor = CidadeEmpresa},
    {.Linha = 50, .Coluna = 101, .Valor = Dia},
    {.Linha = 50, .Coluna = 115, .Valor = Mes},
    {.Linha = 50, .Coluna = 150, .Valor = Ano},
};

constexpr TEntradaFamiliaA RodapeOutra[] = {
    {.Linha = 34, .Coluna = 30, .Valor = Notas},
    {.Linha = 34, .Coluna = 60, .Valor = Serie},
    {.Linha = 34, .Coluna = 78, .Valor = PesoPagina},
    {.Linha = 34, .Coluna = 100, .Valor = QuantidadePagina},
    {.Linha = 34, .Coluna = 120, .Valor = Graus, .Quando = GrauInformado},
    {.Linha = 36, .Coluna = 37, .Valor = PontoEmbarque},
    {.Linha = 36, .Coluna = 106, .Valor = Remetente},
    {.Linha = 38, .Coluna = 37, .Valor = Marca},
    {.Linha = 38, .Coluna = 106, .Valor = Consignatario},
    {.Linha = 40, .Coluna = 49, .Valor = Origem},
    {.Linha = 40, .Coluna = 106, .Valor = Embarcador},
    {.Linha = 42, .Coluna = 36, .Valor = VeiculoPlacas},
    {.Linha = 42, .Coluna = 106, .Valor = Destino},
    {.Linha = 45, .Coluna = 49, .Valor = HoraLacre, .Quando = HoraLacreInformada},
    {.Linha = 45, .Coluna = 106, .Valor = NumeroLacre},
    {.Linha = 47, .Coluna = 95, .Valor = Vias, .Quando = ViasInformadas},
    {.Linha = 49, .Coluna = 62, .Valor = CidadeEmpresa},
    {.Linha = 49, .Coluna = 101, .Valor = Dia},
    {.Linha = 49, .Coluna = 115, .Valor = Mes},
    {.Linha = 49, .Coluna = 150, .Valor = Ano},
};

constexpr TLayoutFamiliaA Layout{
    .Comestivel = {.PrimeiraLinha = 16,
                   .LinhasItens = 18,
                   .ColunaPeso = 80,
                   .ColunaQuantidade = 103,
                   .ColunaNatureza = 122,
                   .Bloco = RodapeComestivel},
    .Outra = {.PrimeiraLinha = 19,
              .LinhasItens = 14,
              .ColunaPeso = 78,
              .ColunaQuantidade = 100,
              .ColunaNatureza = 119,
              .Bloco = RodapeOutra},
    .DataEmissao = TDataEmissaoFamiliaA::PrimeiraLinha,
};

} // namespace

void ImprimeCertificadoSanitarioQuelmar(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaA(Form, Layout);
}

} // namespace kelda
