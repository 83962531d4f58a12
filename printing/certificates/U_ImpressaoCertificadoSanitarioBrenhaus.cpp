#include "printing/certificates/U_ImpressaoCertificadoSanitarioBrenhaus.h"

#include "printing/certificates/U_CertificadoFamiliaS.h"

namespace kelda {

namespace {

namespace certificado_brenhaus {

using namespace familia_s;

// Columns are absolute: the plant's form stands five columns to the left of its nominal places.
constexpr TEntradaFamiliaS Item[] = {
    {.Coluna = 7, .Valor = Descricao},
    {.Coluna = 93, .Valor = PesoItem},
    {.Coluna = 113, .Valor = QuantidadeItem12},
    {.Coluna = 130, .Valor = NaturezaVolume},
};

// The block prints no quantity total and lies partly beyond the 136 columns and 44 lines of the host's
// page; the host must size the report for it.
constexpr TEntradaFamiliaS Bloco[] = {
    {.Linha = 38, .Coluna = 20, .Valor = Notas},
    {.Linha = 38, .Coluna = 78, .Valor = Serie},
    {.Linha = 38, .Coluna = 93, .Valor = PesoPagina},
    {.Linha = 38, .Coluna = 130, .Valor = Graus},
    {.Linha = 41, .Coluna = 29, .Valor = PontoEmbarque},
    {.Linha = 41, .Coluna = 96, .Valor = Remetente},
    {.Linha = 42, .Coluna = 28, .Valor = Marca},
    {.Linha = 42, .Coluna = 98, .Valor = Consignatario},
    {.Linha = 43, .Coluna = 35, .Valor = OrigemMetodoC},
    {.Linha = 43, .Coluna = 95, .Valor = Embarcador},
    {.Linha = 44, .Coluna = 28, .Valor = MeioTransporte},
    {.Linha = 44, .Coluna = 93, .Valor = Destino},
    {.Linha = 45, .Coluna = 43, .Valor = HoraLacre, .Quando = HoraLacreInformada},
    {.Linha = 46, .Coluna = 25, .Valor = NumeroLacre},
    {.Linha = 47, .Coluna = 94, .Valor = Vias, .Quando = ViasInformadas},
    {.Linha = 51, .Coluna = 67, .Valor = Cidade24, .Estilo = rdstyle::Normal},
    {.Linha = 51, .Coluna = 115, .Valor = Dia, .Estilo = rdstyle::Normal},
    {.Linha = 51, .Coluna = 124, .Valor = Mes, .Estilo = rdstyle::Normal},
    {.Linha = 51, .Coluna = 152, .Valor = AnoCompleto, .Estilo = rdstyle::Normal},
};

constexpr TLayoutFamiliaS Layout{
    .TagMarcacao = "/*PRG# 6111*/",
    .Comestivel = {.Itens = {.Primeira = 15, .Linhas = 22}, .LinhaItem = Item, .Bloco = Bloco},
    .LarguraObservacao = 150,
    .ColunaObservacao = 7,
    .Observacao = TFontesObservacaoFamiliaS::Memo1,
    .Validade = true,
    .Continua = TContinuaFamiliaS::Ultima,
    .ColunaContinua = 135,
};

} // namespace certificado_brenhaus

} // namespace

void ImprimeCertificadoSanitarioBrenhaus(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaS(Form, certificado_brenhaus::Layout);
}

} // namespace kelda
