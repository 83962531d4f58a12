/*
 * Prints the Tivrano certificate through family S with a full footer table for the edible
 * geometry. The other geometry reuses that table and lists only what differs. The two geometries'
 * item columns differ by four, and the footer's weight, quantity and degrees columns follow them.
 * The layout also selects the Linha header, observation column 4, CONTINUA column 124 and the
 * products tag.
 */
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Tivrano.h"

#include "printing/certificates/U_CertificadoFamiliaS.h"

namespace kelda {

namespace {

namespace certificado_tivrano {

using namespace familia_s;

// Weight, quantity, package and degrees stand four columns to the left on the edible page.
constexpr TEntradaFamiliaS ItemComestivel[] = {
    {.Coluna = 4, .Valor = Descricao},
    {.Coluna = 72, .Valor = PesoItem},
    {.Coluna = 92, .Valor = QuantidadeItem},
    {.Coluna = 109, .Valor = NaturezaVolume},
};
// Each column stands four to the right of its edible counterpart (76, 96 and 113 against 72, 92
// and 109).
constexpr TEntradaFamiliaS ItemOutra[] = {
    {.Coluna = 4, .Valor = Descricao},
    {.Coluna = 76, .Valor = PesoItem},
    {.Coluna = 96, .Valor = QuantidadeItem},
    {.Coluna = 113, .Valor = NaturezaVolume},
};

// The footer of the edible page. Full pages end after their item lines, so the footer of both geometries
// stands at these lines (the other page's footer moves one line down from an item area one line shorter).
constexpr TEntradaFamiliaS RodapeComestivel[] = {
    {.Linha = 25, .Coluna = 22, .Valor = Notas, .Item = 1},
    {.Linha = 25, .Coluna = 55, .Valor = Serie, .Item = 2},
    {.Linha = 25, .Coluna = 72, .Valor = PesoPagina, .Item = 3},
    {.Linha = 25, .Coluna = 92, .Valor = QuantidadePagina, .Item = 4},
    {.Linha = 25, .Coluna = 109, .Valor = Graus, .Item = 5},
    {.Linha = 27, .Coluna = 33, .Valor = PontoEmbarque, .Item = 6},
    {.Linha = 28, .Coluna = 33, .Valor = Marca, .Item = 7},
    {.Linha = 29, .Coluna = 33, .Valor = Origem, .Item = 8},
    {.Linha = 30, .Coluna = 33, .Valor = Rodoviario, .Item = 9},
    {.Linha = 31, .Coluna = 33, .Valor = HoraLacre, .Quando = HoraLacreInformada, .Item = 10},
    {.Linha = 31, .Coluna = 89, .Valor = NumeroLacre, .Item = 11},
    {.Linha = 27, .Coluna = 89, .Valor = RemetenteLinha, .Item = 12},
    {.Linha = 28, .Coluna = 89, .Valor = Consignatario, .Item = 13},
    {.Linha = 29, .Coluna = 89, .Valor = EmbarcadorLinha, .Item = 14},
    {.Linha = 30, .Coluna = 89, .Valor = Destino, .Item = 15},
    {.Linha = 33, .Coluna = 71, .Valor = Vias, .Item = 16},
    {.Linha = 35, .Coluna = 62, .Valor = CidadeEmpresa, .Item = 17},
    {.Linha = 35, .Coluna = 94, .Valor = Dia, .Estilo = rdstyle::Normal, .Item = 18},
    {.Linha = 35, .Coluna = 107, .Valor = Mes, .Estilo = rdstyle::Normal, .Item = 19},
    {.Linha = 35, .Coluna = 130, .Valor = Ano, .Estilo = rdstyle::Normal, .Item = 20},
};
// Items 3 to 5 move to the other geometry's item columns, so the page totals stay under their
// items. Boarding point, brand, origin, road transport, copies and city are removed, and day,
// month and year shift left to 75, 103 and 121. Lines are not named, so each entry stays on its
// edible line.
constexpr TDiferencaFamiliaS RodapeOutra[] = {
    {.Item = 3, .Coluna = 76},   {.Item = 4, .Coluna = 96},    {.Item = 5, .Coluna = 113},
    {.Item = 6, .Remove = true}, {.Item = 7, .Remove = true},  {.Item = 8, .Remove = true},
    {.Item = 9, .Remove = true}, {.Item = 16, .Remove = true}, {.Item = 17, .Remove = true},
    {.Item = 18, .Coluna = 75},  {.Item = 19, .Coluna = 103},  {.Item = 20, .Coluna = 121},
};

constexpr TLayoutFamiliaS Layout{
    .TagProdutos = "/*PRG#8641*/",
    .Comestivel = {.Itens = {.Primeira = 15, .Linhas = 10}, .LinhaItem = ItemComestivel, .Bloco = RodapeComestivel},
    .Outra = {.Itens = {.Primeira = 12, .Linhas = 12},
              .LinhaItem = ItemOutra,
              .Bloco = RodapeComestivel,
              .Diferencas = RodapeOutra},
    .Cabecalho = TCabecalhoFamiliaS::Linha,
    .ColunaObservacao = 4,
    .ColunaContinua = 124,
};

} // namespace certificado_tivrano

} // namespace

void ImprimeCertificadoSanitarioTivrano(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaS(Form, certificado_tivrano::Layout);
}

} // namespace kelda
