#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar_Salbrino.h"

namespace kelda {

namespace {

using namespace familia_a;

constexpr TEntradaFamiliaA BlocoComestivel[] = {
    {.Linha = 29, .Coluna = 30, .Valor = Notas},
    {.Linha = 29, .Coluna = 60, .Valor = Serie},
    {.Linha = 29, .Coluna = 85, .Valor = PesoPagina},
    {.Linha = 29, .Coluna = 106, .Valor = QuantidadePagina},
    {.Linha = 29, .Coluna = 132, .Valor = Graus, .Quando = GrauInformado},
    {.Linha = 33, .Coluna = 37, .Valor = PontoEmbarque},
    {.Linha = 33, .Coluna = 106, .Valor = Remetente},
    {.Linha = 35, .Coluna = 37, .Valor = Marca},
    {.Linha = 35, .Coluna = 106, .Valor = Consignatario},
    {.Linha = 37, .Coluna = 40, .Valor = Origem},
    {.Linha = 37, .Coluna = 106, .Valor = Embarcador},
    {.Linha = 39, .Coluna = 34, .Valor = VeiculoPlacaVeiculo},
    {.Linha = 39, .Coluna = 106, .Valor = Destino},
    {.Linha = 41, .Coluna = 49, .Valor = HoraLacre, .Quando = HoraLacreInformada},
    {.Linha = 41, .Coluna = 106, .Valor = NumeroLacre},
    {.Linha = 43, .Coluna = 85, .Valor = Vias, .Quando = ViasInformadas},
    {.Linha = 47, .Coluna = 64, .Valor = CidadeEmpresa},
    {.Linha = 47, .Coluna = 101, .Valor = Dia},
    {.Linha = 47, .Coluna = 117, .Valor = Mes},
    {.Linha = 47, .Coluna = 150, .Valor = Ano},
};

constexpr TEntradaFamiliaA BlocoOutra[] = {
    {.Linha = 29, .Coluna = 30, .Valor = Notas},
    {.Linha = 29, .Coluna = 60, .Valor = Serie},
    {.Linha = 29, .Coluna = 85, .Valor = PesoPagina},
    {.Linha = 29, .Coluna = 106, .Valor = QuantidadePagina},
    {.Linha = 29, .Coluna = 132, .Valor = Graus, .Quando = GrauInformado},
    {.Linha = 33, .Coluna = 37, .Valor = PontoEmbarque},
    {.Linha = 33, .Coluna = 106, .Valor = Remetente},
    {.Linha = 35, .Coluna = 37, .Valor = Marca},
    {.Linha = 35, .Coluna = 106, .Valor = Consignatario},
    {.Linha = 37, .Coluna = 40, .Valor = Origem},
    {.Linha = 37, .Coluna = 106, .Valor = Embarcador},
    {.Linha = 39, .Coluna = 34, .Valor = VeiculoPlacaVeiculo},
    {.Linha = 39, .Coluna = 106, .Valor = Destino},
    {.Linha = 41, .Coluna = 49, .Valor = HoraLacre, .Quando = HoraLacreInformada},
    {.Linha = 41, .Coluna = 106, .Valor = NumeroLacre},
    {.Linha = 43, .Coluna = 85, .Valor = Vias, .Quando = ViasInformadas},
    {.Linha = 47, .Coluna = 62, .Valor = CidadeEmpresa},
    {.Linha = 47, .Coluna = 101, .Valor = Dia},
    {.Linha = 47, .Coluna = 117, .Valor = Mes},
    {.Linha = 47, .Coluna = 150, .Valor = Ano},
};

constexpr TLayoutFamiliaA Layout{
    .Comestivel = {.PrimeiraLinha = 17,
                   .LinhasItens = 12,
                   .ColunaPeso = 85,
                   .ColunaQuantidade = 106,
                   .ColunaNatureza = 130,
                   .Bloco = BlocoComestivel},
    .Outra = {.PrimeiraLinha = 17,
              .LinhasItens = 12,
              .ColunaPeso = 85,
              .ColunaQuantidade = 106,
              .ColunaNatureza = 130,
              .Bloco = BlocoOutra},
    .DataEmissao = TDataEmissaoFamiliaA::Hoje,
};

} // namespace

const std::span<const TEntradaFamiliaA> BlocoPaginaQuelmarSalbrino = BlocoComestivel;

void ImprimeCertificadoSanitarioQuelmarSalbrino(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaA(Form, Layout);
}

} // namespace kelda
