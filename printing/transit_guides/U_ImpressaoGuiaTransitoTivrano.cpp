#include "printing/transit_guides/U_ImpressaoGuiaTransitoTivrano.h"

#include "printing/certificates/U_CertificadoFamiliaS.h"

namespace kelda {

namespace {

namespace guia_tivrano {

using namespace familia_s;

constexpr TEntradaFamiliaS Item[] = {
    {.Coluna = 5, .Valor = Descricao},
    {.Coluna = 77, .Valor = PesoItem},
    {.Coluna = 97, .Valor = QuantidadeItem},
    {.Coluna = 114, .Valor = NaturezaVolume},
};

// Sender and shipper of the row the block stands on; copies always; today's date.
constexpr TEntradaFamiliaS Bloco[] = {
    {.Linha = 26, .Coluna = 20, .Valor = Notas},
    {.Linha = 26, .Coluna = 53, .Valor = Serie},
    {.Linha = 26, .Coluna = 77, .Valor = PesoPagina},
    {.Linha = 26, .Coluna = 97, .Valor = QuantidadePagina},
    {.Linha = 26, .Coluna = 114, .Valor = Graus},
    {.Linha = 28, .Coluna = 34, .Valor = PontoEmbarque},
    {.Linha = 28, .Coluna = 90, .Valor = RemetenteLinha},
    {.Linha = 29, .Coluna = 34, .Valor = Marca},
    {.Linha = 29, .Coluna = 90, .Valor = Consignatario},
    {.Linha = 30, .Coluna = 34, .Valor = Origem},
    {.Linha = 30, .Coluna = 90, .Valor = EmbarcadorLinha},
    {.Linha = 31, .Coluna = 34, .Valor = Rodoviario},
    {.Linha = 31, .Coluna = 90, .Valor = Destino},
    {.Linha = 32, .Coluna = 34, .Valor = HoraLacre, .Quando = HoraLacreInformada},
    {.Linha = 32, .Coluna = 90, .Valor = NumeroLacre},
    {.Linha = 34, .Coluna = 70, .Valor = Vias},
    {.Linha = 36, .Coluna = 95, .Valor = Dia, .Estilo = rdstyle::Normal},
    {.Linha = 36, .Coluna = 108, .Valor = Mes, .Estilo = rdstyle::Normal},
    {.Linha = 36, .Coluna = 131, .Valor = Ano, .Estilo = rdstyle::Normal},
};

// Only the Comestivel geometry is given, and the product tag string is passed as it stands; the
// seal time in the block prints only under HoraLacreInformada.
constexpr TLayoutFamiliaS Layout{
    .TagProdutos = "/*PRG#8637*/",
    .Comestivel = {.Itens = {.Primeira = 15, .Linhas = 10}, .LinhaItem = Item, .Bloco = Bloco},
    .Cabecalho = TCabecalhoFamiliaS::Linha,
    .Observacao = TFontesObservacaoFamiliaS::TresJuntas,
    .LinhaContinua = 26,
};

} // namespace guia_tivrano

} // namespace

void ImprimeGuiaTransitoTivrano(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaS(Form, guia_tivrano::Layout);
}

} // namespace kelda
